// The plug-in host: module discovery, the two exports and the slot table.
#include "app/shell/PluginHost.h"

#include <dlfcn.h>

#include <cwchar>
#include <system_error>

#include "platform/Paths.h"
#include "platform/PlainMessage.h"
#include "platform/PluginModules.h"
#include "shared/skin/AppBitmaps.h"

namespace shell {

namespace {

// Room for the identifier a module writes; longer ones are cut and then
// match no slot.
constexpr size_t kIdentifierCapacity = 256;

constexpr const wchar_t* kSlotIdentifiers[kPluginSlotCount] = {
    L"pokaz.1", L"cwiczenia.1", L"test.1", L"memory.1", L"podpisywanie.1", L"choose.1",
};

UnicodeString ReadIdentifier(TGetDllVersion getDllVersion) {
  wchar_t buffer[kIdentifierCapacity] = {};
  const wchar_t* written = getDllVersion(buffer, kIdentifierCapacity);
  // Only the host's own buffer is read, whatever pointer comes back.
  (void)written;
  buffer[kIdentifierCapacity - 1] = L'\0';
  return platform::LowerCase(std::wstring_view(buffer, std::wcslen(buffer)));
}

// Every object a module created, also one a later module replaced in its
// slot: they stay to the end of the process and are never deleted.
std::vector<IExternTab*>& LoadedObjects() {
  // Never destroyed either, so the list outlives every exit handler.
  static auto* objects = new std::vector<IExternTab*>;
  return *objects;
}

// The module files of the program's Plugins folder; none when the folder
// cannot be named.
std::vector<std::filesystem::path> ModuleFiles(const std::filesystem::path& programFolder) {
  std::error_code error;
  auto folder = std::filesystem::absolute(programFolder / "Plugins", error);
  if (error) return {};
  return platform::PluginModuleFiles(folder);
}

// Never closed: the objects and their code stay to the end of the process.
void* OpenModule(const std::filesystem::path& file) { return dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL); }

}  // namespace

int SlotOfIdentifier(const UnicodeString& lowerCaseIdentifier) {
  for (int slot = 0; slot < kPluginSlotCount; ++slot) {
    if (lowerCaseIdentifier == kSlotIdentifiers[slot]) return slot;
  }
  return -1;
}

PluginScan LoadPlugins(const std::filesystem::path& programFolder, CDBFExtended* db, const PluginHostHooks& hooks) {
  PluginScan scan;
  for (const auto& file : ModuleFiles(programFolder)) {
    const UnicodeString name = platform::PathToWide(file.filename());
    void* module = OpenModule(file);
    if (hooks.status) hooks.status(L"Ładowanie plugin'ów. " + name);
    if (module == nullptr) {
      scan.errors.push_back(L"Nie można załadować Pluginu " + name);
      continue;
    }
    auto getDllVersion = reinterpret_cast<TGetDllVersion>(dlsym(module, kGetDllVersionName));
    if (getDllVersion == nullptr) {
      scan.errors.push_back(L"Nie można sprawdzić wersji pluginu " + name);
      continue;
    }
    const int slot = SlotOfIdentifier(ReadIdentifier(getDllVersion));
    if (slot < 0) {
      scan.errors.push_back(L"Nieobsługiwana wersja pluginu " + name);
      continue;
    }
    if (hooks.loadSkin) hooks.loadSkin(slot);
    auto getInterface = reinterpret_cast<TGetInterface>(dlsym(module, kGetInterfaceName));
    IExternTab* plugin = getInterface != nullptr ? getInterface() : nullptr;
    // A module that gives no object is refused like one without the export;
    // the slot keeps what it had.
    if (plugin == nullptr) {
      scan.errors.push_back(L"Nie można załadować interfejsu obsługującego plugin " + name);
      continue;
    }
    LoadedObjects().push_back(plugin);
    scan.slots[static_cast<size_t>(slot)] = plugin;
    plugin->Init();
    plugin->RegisterTask(db);
  }
  return scan;
}

void LoadPluginModulesAhead(const std::filesystem::path& programFolder) {
  for (const auto& file : ModuleFiles(programFolder)) OpenModule(file);
}

void ShowPluginErrors(const std::vector<UnicodeString>& errors) {
  for (const auto& text : errors) platform::ShowPlainMessage(L"Plugin Error", text, platform::kMbOk);
}

void LoadPluginSkin(int slot) {
  if (AppBit == nullptr) return;
  switch (slot) {
    case kSlotPokaz: AppBit->LoadShowBitmaps(); break;
    case kSlotCwiczenia: AppBit->LoadExerciseBitmaps(); break;
    case kSlotTest: AppBit->LoadTestBitmaps(); break;
    case kSlotMemory: AppBit->LoadPairsBitmaps(); break;
    case kSlotPodpisywanie: AppBit->LoadCaptionBitmaps(); break;
    // The odd-one-out exercise draws with the pairs game's pictures.
    case kSlotChoose: AppBit->LoadPairsBitmaps(); break;
    default: break;
  }
}

}  // namespace shell
