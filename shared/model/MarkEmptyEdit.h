// Marks a required text field left empty: the patient dialog calls it for
// each required field before it saves, so every empty field shows in light
// red in one pass and the collected flag refuses the save.
#pragma once

class CGraphicEdit;

// The light red of a marked field (red 255, green 128, blue 128).
inline constexpr int kEmptyEditColor = 0x8080FF;

// True when the edit holds no text: the edit is then coloured and repainted
// and the flag set. A filled edit (blanks count as text) and the flag stay
// as they were. The colour is never restored here.
bool MarkEmptyEdit(CGraphicEdit* edit, bool& flag);
