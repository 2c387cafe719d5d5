// What the patients tab and the patient dialog ask of the main window's
// data: the register of patients, the database it is written through, the
// patient selected in the previous run, and the per-patient data (the
// patient's tasks, each attached to its kind, and the word occurrence
// counts) that follows the current patient.
#pragma once

#include <cstdint>

#include "shared/model/Forward.h"

class CDBFExtended;

namespace shell {

class IPatientRegister {
 public:
  virtual ~IPatientRegister() = default;

  // The register (id → record, owned by the map); null before the load.
  virtual THmPacjenci* Patients() = 0;
  virtual CDBFExtended* Database() = 0;
  // "selPac" as read at start-up; not updated while the program runs.
  virtual int32_t StartupPatient() const = 0;
  // Frees the previous patient's tasks and counts (no word keeps a link to
  // a freed count), then loads this patient's counts onto every word and
  // its tasks onto their kinds. What the database raises passes on.
  virtual void SelectPatient(int32_t idPacjenta) = 0;
  // Frees the current patient's tasks and counts; the words keep none.
  virtual void ReleasePatientData() = 0;
  // The current patient's tasks; null before the first selection.
  virtual THmZadaniaPacjenta* PatientTasks() = 0;
};

}  // namespace shell
