// Naming an escaped exception for the therapist and showing it.
#include "app/shell/AppErrorHandler.h"

#include "app/shell/MainMessages.h"
#include "app/shell/MasterVolume.h"
#include "platform/window/WindowSystem.h"

namespace shell {

namespace {

struct KnownClass {
  const wchar_t* className;
  bool innermost;  // matched against the end of the inner chain
  const wchar_t* caption;
  const wchar_t* text;
};

// First match wins. A template that cannot be written is reported as one
// that cannot be read: the therapist's remedy is the same.
constexpr KnownClass kKnownClasses[] = {
    {L"EFOpenError", false, L"Plik nieistnieje", L"Próba otwarcia pliku niepowiodła się, brak zasobu"},
    {L"EReadSzablon", false, L"Błąd szablonu", L"Błąd odczytu szablonu"},
    {L"EWriteSzablon", false, L"Błąd szablonu", L"Błąd odczytu szablonu"},
    {L"ENoFound", false, L"Brak zasobów.", L"Brak zasobów. Wybierz więcej zasobów."},
    {L"ENoFound", true, L"Brak zasobów.", L"Brak zasobów. Wybierz więcej zasobów."},
};

}  // namespace

ErrorMessage ChooseErrorMessage(const Exception& error) {
  const UnicodeString own = error.ClassName();
  const UnicodeString innermost = error.InnermostException().ClassName();
  for (const KnownClass& known : kKnownClasses) {
    if ((known.innermost ? innermost : own) == known.className) return {known.caption, known.text};
  }
  return {L"Błąd aplikacji", L"Błąd aplikacji. Uruchom ponownie aplikacje.\r\nMsg: " + error.Message()};
}

void OnAppException(const Exception& error) {
  const ErrorMessage message = ChooseErrorMessage(error);
  RestoreMutedVolume();
  ShowMainMessage(message.caption, message.text, platform::kMbOk);
}

void InstallAppExceptionHandler() { platform::SetLoopExceptionHook(&OnAppException); }

}  // namespace shell
