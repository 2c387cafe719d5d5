// The plug-in host: finds the plug-in modules in the program's "Plugins"
// folder, binds their two exports and fills the six slots of the exercises.
#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <vector>

#include "platform/Text.h"
#include "plugins/common/ExternTab.h"

namespace shell {

// Slots by the identifier a module reports (compared in lower case).
enum PluginSlot : int {
  kSlotPokaz = 0,
  kSlotCwiczenia = 1,
  kSlotTest = 2,
  kSlotMemory = 3,
  kSlotPodpisywanie = 4,
  kSlotChoose = 5,
  kPluginSlotCount = 6,
};

// The slot of a lower-cased identifier, or -1 for one outside the table.
int SlotOfIdentifier(const UnicodeString& lowerCaseIdentifier);

struct PluginScan {
  // The objects the modules created; null where no module filled a slot.
  // They and their modules stay until the process ends.
  std::array<IExternTab*, kPluginSlotCount> slots{};
  // The load errors in the order they arose.
  std::vector<UnicodeString> errors;
};

struct PluginHostHooks {
  // Shows one status text on the start-up window.
  std::function<void(const UnicodeString&)> status;
  // The extra skin step of a slot, run for every module with a known
  // identifier before its interface is looked up.
  std::function<void(int slot)> loadSkin;
};

// Loads every "*.so" file of programFolder/"Plugins" in name order (no
// folder: nothing, no error), calls Init and RegisterTask(db) on each
// created object, and returns the slots with the collected errors.
PluginScan LoadPlugins(const std::filesystem::path& programFolder, CDBFExtended* db, const PluginHostHooks& hooks);

// Maps the plug-in modules' code ahead of LoadPlugins, which then finds each
// module loaded; nothing of a module is called, and a module that cannot be
// loaded is left for LoadPlugins to report.
void LoadPluginModulesAhead(const std::filesystem::path& programFolder);

// Shows each load error, one by one, under the caption "Plugin Error".
void ShowPluginErrors(const std::vector<UnicodeString>& errors);

// The extra skin step of a slot: loads that exercise's pictures into the
// program's skin AppBit (nothing while there is no skin). The files are
// named below the program folder; a missing one raises the skin's error.
void LoadPluginSkin(int slot);

}  // namespace shell
