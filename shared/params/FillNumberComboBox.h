// Makes a combo box list the numbers 1 to n, the choose panel's number of
// odd tiles. Each row shows two blanks and its number and carries the
// number both as its integer and as a CTInteger data object, which the box
// frees with the row: the rows of such a box are this function's alone.
#pragma once

class CGraphicComboBox;

void FillNumberComboBox(CGraphicComboBox* box, int n);
// Makes the box free each row's CTInteger data object with the row, however
// the row goes; for boxes filled elsewhere with CTInteger data.
void OwnRowIntegers(CGraphicComboBox* box);
