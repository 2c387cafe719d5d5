// What runs killed midway left in the installation, removed at the next
// start: the temporary of a database backup copy, the media files (and
// their temporaries) of a word save or a package import that never
// committed, and the files of a template save that never committed. Nothing
// a stored row names is touched.
#pragma once

class CDBF;

namespace shell {

// In the program folder (the current one); failures are left for the next
// start. Returns how many files went.
int RemoveInterruptedWrites(CDBF& database) noexcept;

}  // namespace shell
