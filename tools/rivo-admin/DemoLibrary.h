// Writes the demo library into an installation's database through the
// system's own writers, in one shared transaction, as the resource manager
// saves a new word: the local author, the groups, the words with their
// media items (each tied to the word and to the author, plus the word's
// letter and caption items that have no file), and two sample patients.
#pragma once

#include <vector>

#include "shared/db/DBF.h"
#include "tools/rivo-admin/DemoMedia.h"

namespace admin {

struct DemoCounts {
  int words = 0, groups = 0, media = 0, patients = 0, authors = 0, templates = 0;
};

// Everything in one transaction: the author, groups, words, media items,
// patients and the two templates (file, row and mirror rows). Rolls back and
// raises again on any failure.
DemoCounts WriteDemoLibrary(CDBF& database, const std::vector<DemoEntry>& entries, const DemoFiles& files);

}  // namespace admin
