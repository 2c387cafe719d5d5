// The system's database object: the table layer with the operations that
// load whole records with their relations, templates and occurrence counts.
// It adds no members, so its layout is that of CDBF.
#pragma once

#include <cstdint>
#include <memory>

#include "shared/db/DBF.h"
#include "shared/model/SelectionIndex.h"

class CDBFExtended : public CDBF {
 public:
  using CDBF::CDBF;

  // The patient's occurrence counts, one record per word (the first row of
  // a word and patient wins); null when not connected. Database errors pass
  // to the caller.
  std::unique_ptr<THmLiczbyWystapienExt> LoadOccurrenceCounts(int32_t idPacjenta);
  // Sets the count of every word of the set that carries a record to the
  // value, in the table and then in memory: one transaction, so all rows
  // change or none, and the records change only once it has committed. The
  // rows go in statements of a bounded number of words each, since the
  // engine refuses a condition of thousands of terms. Nothing happens for a
  // set without records.
  void ResetOccurrenceCounts(const TSlowoExt1Wymiar& words, int32_t value);
};

static_assert(sizeof(CDBFExtended) == sizeof(CDBF), "CDBFExtended adds no members");
