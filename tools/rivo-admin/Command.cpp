// The argument reading that the commands share.
#include "tools/rivo-admin/Command.h"

namespace admin {

// `given` is only ever set to true, so the caller must start it as false; `folder` is written only
// on success.
int FlagAndFolder(const Arguments& arguments, const char* command, const char* flag, bool& given,
                  std::string& folder) {
  const UnicodeString usage = L"rivo-admin " + platform::Utf8ToWide(command) + L" [" + platform::Utf8ToWide(flag) +
                              L"] FOLDER";
  std::vector<std::string> rest;
  for (const std::string& a : arguments) {
    // The flag is compared before IsOption, which would otherwise refuse it for its dash. It may
    // stand before or after the folder.
    if (a == flag)
      given = true;
    else if (IsOption(a))
      return Fail(L"Nieznana opcja " + platform::Utf8ToWide(a) + L". Użycie: " + usage);
    else
      rest.push_back(a);
  }
  if (rest.size() != 1) return Fail(L"użycie: " + usage);
  folder = rest[0];
  return 0;
}

}  // namespace admin
