// The plug-in object of the small drills (select, pairs, show): the two
// flags, the eight operations of the boundary and the registration of the
// drill's task kind, the same for every one of them. What differs between
// the drills is data (TTaskKind below) and the window each one makes.
#pragma once

#include <cstdint>

#include "plugins/common/ExternTab.h"
#include "shared/model/TaskKindIds.h"

class CDBFExtended;
class CScreen;

namespace plugin {

// A task kind as the drill registers it in `Zadania`; an empty text is
// stored as NULL.
struct TTaskKind {
  int32_t idZadania;
  const wchar_t* nazwa;
  const wchar_t* nazwaWyswietlana;
  const wchar_t* opis;
  const wchar_t* uwagi;
  int32_t typ;
};

inline constexpr TTaskKind kChooseTaskKind{
    kTaskChoose, L"Wybieranie", L"Wybieranie", L"Wybieranie niepasującego elementu.", L"", 6};
inline constexpr TTaskKind kMemoryTaskKind{kTaskMemory, L"Memory", L"Memory", L"Gra memory", L"", 1};

// Looks the kind up and inserts it, in its own transaction, when it is
// missing. 1, or -1 after any failure (nothing is shown).
int RegisterTaskKind(CDBFExtended* db, const TTaskKind& kind);

// The window side of one drill: made once by CreateForm, then driven by
// the host through the plug-in object.
class ISmallDrillWindow {
 public:
  virtual ~ISmallDrillWindow() = default;
  virtual void Start(TComponent* caller, IParams* params) = 0;
  virtual void Stop() = 0;
};

class CSmallPlugin : public IExternTab {
 public:
  bool Init() override;
  bool IsInitialized() override { return initialised_; }
  bool IsDatabaseReady() override { return databaseReady_; }
  // Copies *screen into the module's screen copy (null keeps it), then
  // makes the window at the monitor's left and top, hidden.
  int CreateForm(TComponent* owner, const CScreen* screen) override;
  // The drill's kind; a drill without one only sets the flag.
  int RegisterTask(CDBFExtended* db) override;
  int DestroyForm() override;
  int Start(TComponent* caller, IParams* params) override;
  int Stop() override;

 protected:
  // kind: null for a drill that stores nothing; screen: the module's copy.
  CSmallPlugin(const TTaskKind* kind, CScreen& screen) : kind_(kind), screen_(screen) {}
  ~CSmallPlugin() = default;
  // Makes the drill's window; the object keeps it.
  virtual ISmallDrillWindow* MakeWindow(TComponent* owner, CScreen& screen) = 0;
  // What a drill registers beyond its kind, once the kind is there: 1, or
  // -1 after a failure (the drill is then not ready).
  virtual int RegisterMore(CDBFExtended* db);

 private:
  const TTaskKind* kind_;
  CScreen& screen_;
  ISmallDrillWindow* window_ = nullptr;
  bool initialised_ = false;
  bool databaseReady_ = false;
};

// The plug-in object of a drill whose window is TWindow: each window made
// is built and fitted to the screen at once.
template <class TWindow>
class CSmallPluginOf : public CSmallPlugin {
 protected:
  using CSmallPlugin::CSmallPlugin;
  ~CSmallPluginOf() = default;

 private:
  ISmallDrillWindow* MakeWindow(TComponent* owner, CScreen& screen) override {
    auto* form = new TWindow(owner, screen);
    form->BuildScreen();
    form->FitToScreen();
    return form;
  }
};

}  // namespace plugin
