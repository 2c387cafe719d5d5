// The system's database object: the table layer with the operations that
// load whole records with their relations, templates and occurrence counts.
// It adds no members, so its layout is that of CDBF.
#pragma once

#include "shared/db/DBF.h"

class CDBFExtended : public CDBF {
 public:
  using CDBF::CDBF;
};

static_assert(sizeof(CDBFExtended) == sizeof(CDBF), "CDBFExtended adds no members");
