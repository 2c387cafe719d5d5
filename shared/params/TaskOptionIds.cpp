// A stored task's options read back for continuing it.
#include "shared/params/TaskOptionIds.h"

#include "shared/db/DBFExtended.h"
#include "shared/model/OpcjaZadaniaPacjenta.h"

namespace params {

// Reads a task's options into one map and looks single values up in it. LoadTaskOptions gives an
// empty map instead of null, so its result can go straight to OptionText.
std::unique_ptr<THmOpcjeZadaniaPacjenta> LoadTaskOptions(CDBFExtended* database, int32_t idZadaniaPacjenta) {
  std::unique_ptr<THmOpcjeZadaniaPacjenta> options =
      database ? database->LoadPatientTaskOptions(idZadaniaPacjenta) : nullptr;
  return options ? std::move(options) : std::make_unique<THmOpcjeZadaniaPacjenta>();
}

std::optional<UnicodeString> OptionText(const THmOpcjeZadaniaPacjenta& options, int32_t id) {
  auto it = options.find(id);
  // An option that was not stored stays distinct from one stored with an empty text.
  if (it == options.end()) return std::nullopt;
  return it->second->wartosc.AsString();
}

}  // namespace params
