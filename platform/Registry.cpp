#include "platform/Registry.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <mutex>
#include <sstream>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "platform/Exception.h"
#include "platform/ReplacementFile.h"
#include "platform/Text.h"

namespace fs = std::filesystem;

namespace platform {
namespace {

struct Value {
  std::string name;
  RegValue data;
};

struct Key {
  std::string path;  // with the root's name in front
  std::vector<Value> values;
};

struct FileStamp {
  bool exists = false;
  dev_t dev = 0;
  ino_t ino = 0;
  off_t size = 0;
  timespec mtime{};
  bool operator==(const FileStamp& o) const {
    return exists == o.exists && dev == o.dev && ino == o.ino && size == o.size &&
           mtime.tv_sec == o.mtime.tv_sec && mtime.tv_nsec == o.mtime.tv_nsec;
  }
};

std::string RootName(HKEY root) {
  switch (root) {
    case HKEY_LOCAL_MACHINE: return "HKEY_LOCAL_MACHINE";
    case HKEY_CURRENT_USER: return "HKEY_CURRENT_USER";
    default: return {};
  }
}

std::string NormaliseKey(HKEY root, std::string_view key) {
  std::string r = RootName(root);
  std::string part;
  auto flush = [&] {
    if (!part.empty()) r += "\\" + part;
    part.clear();
  };
  for (char c : key) {
    if (c == '\\' || c == '/') flush();
    else part += c;
  }
  flush();
  return r;
}

std::string Escape(std::string_view s) {
  std::string out;
  for (char c : s) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '"': out += "\\\""; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      default: out += c;
    }
  }
  return out;
}

// Reads a quoted text starting at s[i] == '"'; leaves i after the closing quote.
bool ReadQuoted(const std::string& s, size_t& i, std::string& out) {
  if (i >= s.size() || s[i] != '"') return false;
  for (++i; i < s.size(); ++i) {
    char c = s[i];
    if (c == '"') {
      ++i;
      return true;
    }
    if (c == '\\' && i + 1 < s.size()) {
      char n = s[++i];
      out += n == 'n' ? '\n' : n == 'r' ? '\r' : n;
    } else {
      out += c;
    }
  }
  return false;
}

// The settings hold the password: a folder made for them is the user's own
// (0700 whatever the umask).
void MakeStoreFolder(const fs::path& file) {
  std::error_code ec;
  if (file.parent_path().empty() || fs::exists(file.parent_path(), ec)) return;
  fs::create_directories(file.parent_path(), ec);
  fs::permissions(file.parent_path(), fs::perms::owner_all, ec);
}

class Store {
 public:
  Key* FindKey(const std::string& path) {
    Refresh();
    for (Key& k : keys_)
      if (EqualsNoCaseUtf8(k.path, path)) return &k;
    return nullptr;
  }

  // Creates the key and every missing key above it (below the root).
  bool CreateKey(const std::string& path) {
    RegistryLock lock;
    if (FindKey(path)) return true;
    if (unreadable_) return false;
    size_t added = 0;
    size_t pos = path.find('\\');
    while (pos != std::string::npos) {
      pos = path.find('\\', pos + 1);
      std::string prefix = path.substr(0, pos);
      if (!FindKey(prefix)) {
        keys_.push_back({prefix, {}});
        ++added;
      }
    }
    if (Written()) return true;
    keys_.resize(keys_.size() - added);
    return false;
  }

  bool SetValue(const std::string& path, std::string_view name, RegValue v) {
    RegistryLock lock;
    Key* k = FindKey(path);
    if (!k || unreadable_) return false;
    // The program writes its settings over and over unchanged (the options
    // at every exit); each save rewrites and syncs the whole file.
    if (AlreadyStored(*k, name, v)) return true;
    std::vector<Value> before = k->values;
    bool found = false;
    for (Value& val : k->values) {
      if (EqualsNoCaseUtf8(val.name, name)) {
        val.data = v;
        found = true;
      }
    }
    if (!found) k->values.push_back({std::string(name), std::move(v)});
    if (Written()) return true;
    k->values = std::move(before);
    return false;
  }

  bool KeyExists(const std::string& path) { return FindKey(path) != nullptr; }

  void BeginBatch() { ++batchDepth_; }
  void EndBatch() {
    if (--batchDepth_ > 0 || !pending_) return;
    pending_ = false;
    // What could not be written is not kept as if it were stored.
    if (!Save()) loaded_ = false;
  }

  bool Readable() {
    Refresh();
    return !unreadable_;
  }

 private:
  static bool SameData(const RegValue& a, const RegValue& b) {
    if (a.type != b.type) return false;
    return a.type == kRegSz ? a.text == b.text : a.number == b.number;
  }

  // True when the key holds the value under that name with that type and
  // data (every entry of the name, should the file hold several).
  static bool AlreadyStored(const Key& k, std::string_view name, const RegValue& v) {
    bool found = false;
    for (const Value& val : k.values) {
      if (!EqualsNoCaseUtf8(val.name, name)) continue;
      if (!SameData(val.data, v)) return false;
      found = true;
    }
    return found;
  }

  FileStamp Stamp() const {
    FileStamp st;
    struct stat s {};
    if (::stat(RegistryFile().c_str(), &s) == 0) {
      st.exists = true;
      st.dev = s.st_dev;
      st.ino = s.st_ino;
      st.size = s.st_size;
      st.mtime = s.st_mtim;
    }
    return st;
  }

  // Saves now, or at the end of the open batch.
  bool Written() {
    if (batchDepth_ == 0) return Save();
    pending_ = true;
    return true;
  }

  void Refresh() {
    // Pending changes are newer than the file; the lock keeps other writers out.
    if (pending_) return;
    fs::path file = RegistryFile();
    if (loaded_ && file == file_ && Stamp() == stamp_) return;
    if (!loaded_ || file != file_) RemoveStaleTemporaries(file);
    file_ = file;
    stamp_ = Stamp();
    loaded_ = true;
    keys_.clear();
    // A store that is there but cannot be read is no empty one: nothing is
    // written over it, the only copy of the database password may be in it.
    unreadable_ = false;
    std::string content;
    if (!ReadWhole(file, content)) {
      unreadable_ = true;
      return;
    }
    std::istringstream in(content);
    std::string line;
    Key* cur = nullptr;
    while (std::getline(in, line)) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (line.empty() || line[0] == ';') continue;
      if (line[0] == '[') {
        size_t end = line.rfind(']');
        if (end == std::string::npos) continue;
        keys_.push_back({line.substr(1, end - 1), {}});
        cur = &keys_.back();
        continue;
      }
      if (!cur || line[0] != '"') continue;
      size_t i = 0;
      Value v;
      if (!ReadQuoted(line, i, v.name) || i >= line.size() || line[i] != '=') continue;
      ++i;
      if (i < line.size() && line[i] == '"') {
        v.data.type = kRegSz;
        if (!ReadQuoted(line, i, v.data.text)) continue;
      } else if (line.compare(i, 6, "dword:") == 0) {
        v.data.type = kRegDword;
        v.data.number = static_cast<uint32_t>(std::strtoul(line.c_str() + i + 6, nullptr, 16));
      } else {
        continue;
      }
      cur->values.push_back(std::move(v));
    }
  }

  bool Save() {
    std::ostringstream out;
    out << "; Rivo settings store. Written by the program; edit only while it is not running.\n";
    for (const Key& k : keys_) {
      out << "[" << k.path << "]\n";
      for (const Value& v : k.values) {
        out << "\"" << Escape(v.name) << "\"=";
        if (v.data.type == kRegSz) {
          out << "\"" << Escape(v.data.text) << "\"\n";
        } else {
          char hex[16];
          std::snprintf(hex, sizeof hex, "%08x", v.data.number);
          out << "dword:" << hex << "\n";
        }
      }
    }
    const std::string text = out.str();
    MakeStoreFolder(file_);
    try {
      // A name of its own, made new (never a file or link already there).
      TReplacementFile tmp(file_, 0600, file_.filename().string() + kTemporaryInfix + std::to_string(::getpid()) + ".");
      tmp.Write(text.data(), text.size());
      tmp.Commit();
    } catch (const Exception&) {
      return false;
    }
    stamp_ = Stamp();
    return true;
  }

  // A writer's temporary file is "<store>.tmp.<pid>.<random>" ("<store>.tmp"
  // before): one a killed writer left holds the settings, passwords too, so
  // the first read in a process removes every one whose writer is gone.
  static constexpr const char* kTemporaryInfix = ".tmp.";

  static void RemoveStaleTemporaries(const fs::path& file) {
    const std::string own = file.filename().string() + ".tmp";
    std::error_code ec;
    for (fs::directory_iterator it(file.parent_path().empty() ? fs::path(".") : file.parent_path(), ec), end;
         !ec && it != end; it.increment(ec)) {
      const std::string name = it->path().filename().string();
      if (name.compare(0, own.size(), own) != 0) continue;
      bool stale = name.size() == own.size();
      if (name.size() > own.size() + 1 && name[own.size()] == '.') {
        const long pid = std::strtol(name.c_str() + own.size() + 1, nullptr, 10);
        stale = pid > 0 && !ProcessRunning(pid);
      }
      if (stale) ::unlink(it->path().c_str());
    }
  }

  // True with the whole content, or with none for a missing file (an empty
  // store); false for a file that is there and could not be read whole.
  static bool ReadWhole(const fs::path& file, std::string& content) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return errno == ENOENT;
    char buffer[8192];
    bool ok = true;
    for (;;) {
      const ssize_t n = ::read(fd, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) ok = false;
      if (n <= 0) break;
      content.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return ok;
  }

  bool loaded_ = false;
  bool unreadable_ = false;
  int batchDepth_ = 0;
  bool pending_ = false;
  fs::path file_;
  FileStamp stamp_;
  std::vector<Key> keys_;
};

Store& TheStore() {
  static Store store;
  return store;
}

// The lock of this process: held by one thread at a time, any depth.
std::recursive_mutex& LockMutex() {
  static std::recursive_mutex mutex;
  return mutex;
}
int lockDepth = 0;
int lockFd = -1;

}  // namespace

RegistryLock::RegistryLock() {
  LockMutex().lock();
  if (lockDepth++ > 0) return;
  const fs::path file = RegistryFile();
  MakeStoreFolder(file);
  const std::string name = file.string() + ".lock";
  lockFd = ::open(name.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  // Without a lock file (a read-only folder) nothing can be written anyway.
  if (lockFd >= 0)
    while (::flock(lockFd, LOCK_EX) != 0 && errno == EINTR) {
    }
}

RegistryLock::~RegistryLock() {
  if (--lockDepth == 0 && lockFd >= 0) {
    ::close(lockFd);  // releases the flock
    lockFd = -1;
  }
  LockMutex().unlock();
}

RegistryBatch::RegistryBatch() { TheStore().BeginBatch(); }

RegistryBatch::~RegistryBatch() { TheStore().EndBatch(); }

bool RegStoreReadable() { return TheStore().Readable(); }

fs::path RegistryFile() {
  if (const char* f = std::getenv("RIVO_REGISTRY"); f && *f) return fs::path(f);
  if (const char* x = std::getenv("XDG_CONFIG_HOME"); x && *x) return fs::path(x) / "rivo" / "registry.ini";
  const char* home = std::getenv("HOME");
  return fs::path(home && *home ? home : "/tmp") / ".config" / "rivo" / "registry.ini";
}

bool RegCreateKey(HKEY root, std::string_view key) {
  if (RootName(root).empty()) return false;
  return TheStore().CreateKey(NormaliseKey(root, key));
}

bool RegKeyExists(HKEY root, std::string_view key) {
  if (RootName(root).empty()) return false;
  return TheStore().KeyExists(NormaliseKey(root, key));
}

bool RegSetString(HKEY root, std::string_view key, std::string_view name, std::string_view value) {
  if (RootName(root).empty()) return false;
  RegValue v;
  v.type = kRegSz;
  v.text = std::string(value);
  return TheStore().SetValue(NormaliseKey(root, key), name, std::move(v));
}

bool RegSetDword(HKEY root, std::string_view key, std::string_view name, uint32_t value) {
  if (RootName(root).empty()) return false;
  RegValue v;
  v.type = kRegDword;
  v.number = value;
  return TheStore().SetValue(NormaliseKey(root, key), name, std::move(v));
}

std::optional<RegValue> RegQuery(HKEY root, std::string_view key, std::string_view name) {
  if (RootName(root).empty()) return std::nullopt;
  Key* k = TheStore().FindKey(NormaliseKey(root, key));
  if (!k) return std::nullopt;
  for (const Value& v : k->values)
    if (EqualsNoCaseUtf8(v.name, name)) return v.data;
  return std::nullopt;
}

}  // namespace platform
