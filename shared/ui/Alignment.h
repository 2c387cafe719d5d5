// The alignment flags of the toolkit's texts and pictures (labels, list
// cells, edits, images): one horizontal and one vertical part or'ed
// together. 0 means left and top; a control fills a missing part as its
// header says.
#pragma once

enum : int {
  kAlignCenter = 1,
  kAlignLeft = 2,
  kAlignRight = 4,
  kAlignMiddle = 0x10,
  kAlignTop = 0x20,
  kAlignBottom = 0x40,
  // A list cell's text wraps at word ends (kept once set).
  kAlignWordWrap = 0x80,
};
