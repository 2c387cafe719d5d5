// The failing disk: an SQLite VFS that hands every call to the default one
// and fails the armed operation once with the engine's I/O error codes.
#include "tests/support/FailingDisk.h"

#include <sqlite3.h>

#include <cstring>
#include <stdexcept>

namespace rivo::test {

namespace {

using Fault = FailingDisk::Fault;

// The one state of the process, shared by the FailingDisk object and the callbacks SQLite calls.
// SQLite keeps pointers to shim and to this record, so neither may move or go away while a
// connection uses them.
struct State {
  // Kept after the layer is taken down: a connection closing later still
  // reaches the real layer through the shim.
  sqlite3_vfs* real = nullptr;
  // Guards the single shim: a second registration would overwrite the record the first still uses.
  bool registered = false;
  sqlite3_vfs shim{};
  Fault armed = Fault::kNone;
  FailingDisk::Cue cue = nullptr;
  // Set when a fault strikes and cleared only by arming again or by a new FailingDisk, so a test
  // can ask after the failing call has returned.
  bool struck = false;
};

State& Disk() {
  static State state;
  return state;
}

// Settled once at open, because later calls bring only the file record and no flags.
enum class Kind { kDatabase, kLog, kOther };

// A write-ahead log begins with a 32-byte header; its frames follow from offset 32.
constexpr sqlite3_int64 kLogHeaderSize = 32;

// The engine's file record, then the real layer's record of the same file.
struct ShimFile {
  // Has to stay the first member: SQLite passes a pointer to it, and Shim casts that back to the
  // whole record.
  sqlite3_file base;
  Kind kind;
  // A log's frames written since its last sync (not only its header).
  bool framesWritten;
  // The real record starts directly behind this one, in the extra room that szOsFile asks SQLite
  // to allocate.
  sqlite3_file* Real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

ShimFile* Shim(sqlite3_file* f) { return reinterpret_cast<ShimFile*>(f); }
sqlite3_file* Real(sqlite3_file* f) { return Shim(f)->Real(); }

// Whether this call is the armed fault's: it then strikes and disarms.
bool Strikes(sqlite3_file* f, Fault fault) {
  // Checks the armed fault, then the file's kind, then for a sync whether frames are waiting. An
  // armed kLogSync therefore ignores syncs of the database file.
  State& s = Disk();
  const Kind wanted = fault == Fault::kDatabaseWrite ? Kind::kDatabase : Kind::kLog;
  if (s.armed != fault || Shim(f)->kind != wanted) return false;
  // A log's header is synced on its own when the log starts again; the
  // fault is the sync that would make a commit's frames durable.
  if (fault == Fault::kLogSync && !Shim(f)->framesWritten) return false;
  // The cue is asked last, so calls that could not strike anyway do not use up its answer. With a
  // cue the fault stays armed; without one it disarms here, and a retry of the same operation goes
  // through.
  if (s.cue) {
    if (!s.cue()) return false;
  } else {
    s.armed = Fault::kNone;
  }
  s.struck = true;
  return true;
}

int Close(sqlite3_file* f) {
  const int rc = Real(f)->pMethods ? Real(f)->pMethods->xClose(Real(f)) : SQLITE_OK;
  // Clears the methods so that the record no longer counts as an open file.
  f->pMethods = nullptr;
  return rc;
}
int Read(sqlite3_file* f, void* buffer, int amount, sqlite3_int64 offset) {
  return Real(f)->pMethods->xRead(Real(f), buffer, amount, offset);
}
int Write(sqlite3_file* f, const void* buffer, int amount, sqlite3_int64 offset) {
  // Returns before the real write, so nothing reaches the file. Each check matches its own fault
  // and file kind, so at most one of them can strike.
  if (Strikes(f, Fault::kLogWrite) || Strikes(f, Fault::kDatabaseWrite)) return SQLITE_IOERR_WRITE;
  // A header write at offset 0 leaves the mark alone; the first frame, at offset 32, sets it.
  if (offset >= kLogHeaderSize) Shim(f)->framesWritten = true;
  return Real(f)->pMethods->xWrite(Real(f), buffer, amount, offset);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) { return Real(f)->pMethods->xTruncate(Real(f), size); }
int Sync(sqlite3_file* f, int flags) {
  // When it strikes, the real sync is skipped but the frames already written stay in the file, and
  // framesWritten stays set because they are still unsynced.
  if (Strikes(f, Fault::kLogSync)) return SQLITE_IOERR_FSYNC;
  Shim(f)->framesWritten = false;
  return Real(f)->pMethods->xSync(Real(f), flags);
}
int FileSize(sqlite3_file* f, sqlite3_int64* size) { return Real(f)->pMethods->xFileSize(Real(f), size); }
int Lock(sqlite3_file* f, int level) { return Real(f)->pMethods->xLock(Real(f), level); }
int Unlock(sqlite3_file* f, int level) { return Real(f)->pMethods->xUnlock(Real(f), level); }
int CheckReservedLock(sqlite3_file* f, int* out) { return Real(f)->pMethods->xCheckReservedLock(Real(f), out); }
int FileControl(sqlite3_file* f, int op, void* arg) { return Real(f)->pMethods->xFileControl(Real(f), op, arg); }
int SectorSize(sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); }
int DeviceCharacteristics(sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); }
int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
  return Real(f)->pMethods->xShmMap(Real(f), region, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
  return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
}
void ShmBarrier(sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); }
int ShmUnmap(sqlite3_file* f, int remove) { return Real(f)->pMethods->xShmUnmap(Real(f), remove); }
int Fetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
  return Real(f)->pMethods->xFetch(Real(f), offset, amount, out);
}
int Unfetch(sqlite3_file* f, sqlite3_int64 offset, void* page) {
  return Real(f)->pMethods->xUnfetch(Real(f), offset, page);
}

// Version 3 tells SQLite that the shared-memory entries, which a write-ahead log needs, and the
// Fetch pair are present. The entries must keep the order of SQLite's struct.
const sqlite3_io_methods kMethods = {3,
                                     Close,
                                     Read,
                                     Write,
                                     Truncate,
                                     Sync,
                                     FileSize,
                                     Lock,
                                     Unlock,
                                     CheckReservedLock,
                                     FileControl,
                                     SectorSize,
                                     DeviceCharacteristics,
                                     ShmMap,
                                     ShmLock,
                                     ShmBarrier,
                                     ShmUnmap,
                                     Fetch,
                                     Unfetch};

int Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* f, int flags, int* outFlags) {
  // The real layer comes from the record in pAppData, which remains filled in after the
  // FailingDisk object is gone.
  sqlite3_vfs* real = static_cast<State*>(vfs->pAppData)->real;
  ShimFile* file = Shim(f);
  // Cleared first, so that an open which fails without setting the real methods leaves nothing for
  // SQLite to close.
  file->base.pMethods = nullptr;
  file->framesWritten = false;
  // Rollback journals, temporary files and the rest become kOther, which no fault matches.
  file->kind = (flags & SQLITE_OPEN_MAIN_DB) ? Kind::kDatabase : (flags & SQLITE_OPEN_WAL) ? Kind::kLog : Kind::kOther;
  const int rc = real->xOpen(real, name, file->Real(), flags, outFlags);
  // The engine closes a file whose methods are set, even after a failed open.
  if (file->Real()->pMethods) file->base.pMethods = &kMethods;
  return rc;
}
int Delete(sqlite3_vfs* vfs, const char* name, int syncDir) {
  // This and the calls below pass the real layer as the first argument instead of the shim, since
  // a layer may look up its own data through that pointer.
  sqlite3_vfs* real = static_cast<State*>(vfs->pAppData)->real;
  return real->xDelete(real, name, syncDir);
}
int Access(sqlite3_vfs* vfs, const char* name, int flags, int* out) {
  sqlite3_vfs* real = static_cast<State*>(vfs->pAppData)->real;
  return real->xAccess(real, name, flags, out);
}
int FullPathname(sqlite3_vfs* vfs, const char* name, int size, char* out) {
  sqlite3_vfs* real = static_cast<State*>(vfs->pAppData)->real;
  return real->xFullPathname(real, name, size, out);
}
int Randomness(sqlite3_vfs* vfs, int size, char* out) {
  sqlite3_vfs* real = static_cast<State*>(vfs->pAppData)->real;
  return real->xRandomness(real, size, out);
}
int SleepFor(sqlite3_vfs* vfs, int microseconds) {
  sqlite3_vfs* real = static_cast<State*>(vfs->pAppData)->real;
  return real->xSleep(real, microseconds);
}
int CurrentTime(sqlite3_vfs* vfs, double* out) {
  sqlite3_vfs* real = static_cast<State*>(vfs->pAppData)->real;
  return real->xCurrentTime(real, out);
}
int LastError(sqlite3_vfs* vfs, int size, char* out) {
  sqlite3_vfs* real = static_cast<State*>(vfs->pAppData)->real;
  return real->xGetLastError(real, size, out);
}
int CurrentTimeInt64(sqlite3_vfs* vfs, sqlite3_int64* out) {
  sqlite3_vfs* real = static_cast<State*>(vfs->pAppData)->real;
  return real->xCurrentTimeInt64(real, out);
}

}  // namespace

FailingDisk::FailingDisk() {
  State& s = Disk();
  if (s.registered) throw std::logic_error("one failing disk at a time");
  // Looked up before the shim is registered as the default; afterwards the same call would return
  // the shim itself. Later objects reuse the pointer.
  if (!s.real) s.real = sqlite3_vfs_find(nullptr);
  s.shim = sqlite3_vfs{};
  // Version 2 is the one that adds xCurrentTimeInt64, set below.
  s.shim.iVersion = 2;
  // SQLite allocates this many bytes per file. If ShimFile took 16 and the real record 120, it
  // would allocate 136, with Real() pointing at byte 16.
  s.shim.szOsFile = static_cast<int>(sizeof(ShimFile)) + s.real->szOsFile;
  s.shim.mxPathname = s.real->mxPathname;
  s.shim.zName = "rivo-failing-disk";
  s.shim.pAppData = &s;
  s.shim.xOpen = Open;
  s.shim.xDelete = Delete;
  s.shim.xAccess = Access;
  s.shim.xFullPathname = FullPathname;
  s.shim.xRandomness = Randomness;
  s.shim.xSleep = SleepFor;
  s.shim.xCurrentTime = CurrentTime;
  s.shim.xGetLastError = LastError;
  s.shim.xCurrentTimeInt64 = CurrentTimeInt64;
  s.armed = Fault::kNone;
  s.cue = nullptr;
  s.struck = false;
  // The 1 makes the shim the default, so connections that name no layer of their own go through
  // it.
  sqlite3_vfs_register(&s.shim, 1);
  s.registered = true;
}

FailingDisk::~FailingDisk() {
  State& s = Disk();
  sqlite3_vfs_unregister(&s.shim);
  // Registering a layer that is already known only makes it the default again.
  sqlite3_vfs_register(s.real, 1);
  s.registered = false;
}

// A null cue is what marks the fault as striking once.
void FailingDisk::Arm(Fault fault) { ArmOnCue(fault, nullptr); }

void FailingDisk::ArmOnCue(Fault fault, Cue cue) {
  // Replaces whatever was armed before. Arming kNone disarms, since no callback asks Strikes about
  // kNone.
  Disk().armed = fault;
  Disk().cue = cue;
  Disk().struck = false;
}

bool FailingDisk::Struck() const { return Disk().struck; }

}  // namespace rivo::test
