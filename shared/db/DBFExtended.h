// The system's database object: the table layer with the operations that
// load whole records with their relations, templates and occurrence counts.
// It adds no members, so its layout is that of CDBF.
#pragma once

#include <cstdint>
#include <memory>

#include "shared/db/DBF.h"

class CDBFExtended : public CDBF {
 public:
  using CDBF::CDBF;

  // The patient's occurrence counts, one record per word (the first row of
  // a word and patient wins); null when not connected. Database errors pass
  // to the caller.
  std::unique_ptr<THmLiczbyWystapienExt> LoadOccurrenceCounts(int32_t idPacjenta);
};

static_assert(sizeof(CDBFExtended) == sizeof(CDBF), "CDBFExtended adds no members");
