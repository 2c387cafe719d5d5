// The boundary between the program and its plug-in modules: the interface
// every plug-in object implements and the two functions every module
// exports. Host and plug-ins call it as an ordinary virtual class, so the
// order of the eight operations is the order of their table slots and must
// never change. There is no virtual destructor (it would add slots): the
// host never deletes a plug-in object, which lives on the plug-in's heap
// until the process ends; the protected destructor keeps anyone from trying.
#pragma once

#include <cstddef>

class TComponent;  // the class library's component (owner of windows)
class CScreen;
class CDBFExtended;
class IParams;

class IExternTab {
 public:
  // Sets the initialised flag; always true.
  virtual bool Init() = 0;
  virtual bool IsInitialized() = 0;
  virtual bool IsDatabaseReady() = 0;
  // Creates the exercise window, owned by owner and hidden, with its left
  // and top edge at the screen record's left and top. The exercise and the
  // test name it "Cwiczenia" or "Test" and lay it out from each run's own
  // copy of the record; the other plug-ins keep a copy of *screen. Returns 1.
  virtual int CreateForm(TComponent* owner, const CScreen* screen) = 0;
  // Makes sure the plug-in's task kind exists in the database; 1, or -1
  // after any failure (database-ready is then false).
  virtual int RegisterTask(CDBFExtended* db) = 0;
  virtual int DestroyForm() = 0;
  // Runs the exercise with the settings object of its slot; it ends itself
  // and shows caller again.
  virtual int Start(TComponent* caller, IParams* params) = 0;
  virtual int Stop() = 0;

 protected:
  IExternTab() = default;
  IExternTab(const IExternTab&) = default;
  IExternTab& operator=(const IExternTab&) = default;
  ~IExternTab() = default;
};

// The exports, by their undecorated names. Each module has its own heap, so
// no string crosses: getDllVersion writes the identifier, cut to
// capacity - 1 characters and always terminated, into the caller's buffer
// and returns that buffer; the host copies it. getInterface creates a new
// plug-in object on each call; the caller keeps it and never frees it.
extern "C" {
using TGetDllVersion = wchar_t* (*)(wchar_t* buffer, std::size_t capacity);
using TGetInterface = IExternTab* (*)();
}

inline constexpr const char* kGetDllVersionName = "getDllVersion";
inline constexpr const char* kGetInterfaceName = "getInterface";
