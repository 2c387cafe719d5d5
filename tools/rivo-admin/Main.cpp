// rivo-admin: the command dispatch.
#include <cstdio>
#include <cstring>
#include <exception>
#include <map>

#include "platform/Exception.h"
#include "tools/rivo-admin/Command.h"

namespace admin {
namespace {

// Each command registers its handler in a shared table by constructing a static AdminCommand. main
// looks up the first argument there, hands the handler the remaining ones and returns its result
// as the exit status, turning exceptions into a message and status 1.
struct Entry {
  const char* usage;
  Handler handler;
};

// Built on the first call, so a command registered during static initialisation finds the map
// ready, whichever source file is initialised first.
std::map<std::string, Entry>& Commands() {
  static std::map<std::string, Entry> commands;
  return commands;
}

int Usage() {
  std::fprintf(stderr, "Użycie:\n");
  for (const auto& [name, entry] : Commands()) std::fprintf(stderr, "  rivo-admin %s %s\n", name.c_str(), entry.usage);
  return 2;
}

}  // namespace

AdminCommand::AdminCommand(const char* name, const char* usage, Handler handler) {
  Commands()[name] = Entry{usage, handler};
}

// Major in the high 16 bits, minor in the low: 2.1 would give 0x20001.
int32_t ProgramVersion() { return RIVO_VERSION_MAJOR << 16 | RIVO_VERSION_MINOR; }

int Fail(const UnicodeString& line) {
  std::fprintf(stderr, "rivo-admin: %s\n", platform::WideToUtf8(line).c_str());
  return 1;
}

}  // namespace admin

int main(int argc, char** argv) {
  if (argc < 2) return admin::Usage();
  auto it = admin::Commands().find(argv[1]);
  if (it == admin::Commands().end()) return admin::Usage();
  admin::Arguments arguments(argv + 2, argv + argc);
  try {
    return it->second.handler(arguments);
  } catch (const Exception& e) {
    return admin::Fail(e.Message());
  } catch (const std::exception& e) {
    return admin::Fail(platform::Utf8ToWide(e.what()));
  }
}
