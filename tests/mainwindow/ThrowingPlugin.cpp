// A plug-in whose operations raise, each a different kind of exception, from
// the plug-in's own code: its own copies of the program's exception classes
// (known to the program only by their names) and a plain standard one.
#include <memory>
#include <stdexcept>

#include "platform/Exception.h"
#include "plugins/common/PluginExports.h"

namespace {

// The word drawer's "nothing to draw", as a plug-in's copy of it.
class ENoFound : public Exception {
 public:
  ENoFound() : Exception(L"Nie znaleziono słów do losowania") {}
  UnicodeString ClassName() const override { return L"ENoFound"; }
};

class EWriteSzablon : public Exception {
 public:
  EWriteSzablon() : Exception(L"Błąd zapisu szablonu") {}
  UnicodeString ClassName() const override { return L"EWriteSzablon"; }
};

// A failure of the run that carries the drawer's failure as its cause.
class EPluginRun : public Exception {
 public:
  using Exception::Exception;
  UnicodeString ClassName() const override { return L"EPluginRun"; }
};

class ThrowingTab final : public IExternTab {
 public:
  virtual ~ThrowingTab() = default;
  bool Init() override { return initialised_ = true; }
  bool IsInitialized() override { return initialised_; }
  bool IsDatabaseReady() override { return true; }
  int CreateForm(TComponent*, const CScreen*) override { throw EWriteSzablon(); }
  int RegisterTask(CDBFExtended*) override { return 1; }
  int DestroyForm() override { throw std::runtime_error("zepsuty plugin"); }
  int Start(TComponent*, IParams*) override {
    throw EPluginRun(L"Nie można rozpocząć ćwiczenia", std::make_unique<ENoFound>());
  }
  int Stop() override { throw ENoFound(); }

 private:
  bool initialised_ = false;
};

}  // namespace

RIVO_PLUGIN_EXPORTS(L"MEMORY.1", ThrowingTab)
