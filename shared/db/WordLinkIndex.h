// The index of the word-media links by word, priority and item, added to
// version-10 data files made before it (new files are made with it). The
// structure number stays 10, so the start-up looks for the index itself.
// Every statement orders its rows itself, so the index changes how fast the
// start-up reads the links, never what it reads.
#pragma once

class CDBF;

namespace db {

// Creates the index when the file lacks it and drops the two-column index
// of word and priority that it replaces, in one transaction of its own (a
// savepoint inside an open shared one). Returns whether anything changed;
// on an engine error the change is rolled back and the error passes on.
bool AddWordLinkIndex(CDBF& dbf);

}  // namespace db
