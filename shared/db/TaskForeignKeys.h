// The foreign keys of a patient task's option and resource rows, added to
// version-10 data files made before they were declared. The structure
// number stays 10, so the start-up looks for the keys themselves.
#pragma once

class CDBF;

namespace db {

// Rebuilds OpcjeZadaniaPacjenta and ZasobyZadania with their keys to
// ZadaniePacjenta when a table lacks its key, inside one shared transaction
// of dbf: rows are copied with their ids, the id sequences are kept, and
// the rows of tasks deleted earlier (which no screen can reach any more)
// are dropped. Returns whether anything was rebuilt; on an engine error the
// transaction is rolled back and the error passes on.
bool AddTaskForeignKeys(CDBF& dbf);

}  // namespace db
