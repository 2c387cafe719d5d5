// The application error handler: the Polish message chosen by class name,
// the inner-chain rule of the "nothing to draw" error, the full fallback
// text, the un-muted volume, and that the loop goes on after an error it
// showed, also when the exception comes from a plug-in's own code.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "app/shell/AppErrorHandler.h"
#include "app/shell/PluginHost.h"
#include "platform/Mixer.h"
#include "platform/window/WindowSystem.h"
#include "shared/params/EReadSzablon.h"
#include "tests/support/MessageRecorder.h"

namespace {

// Exceptions of the program's other subsystems, known to the handler only by name.
class Named : public Exception {
 public:
  // The handler picks its message through ClassName(), so a name given here is enough to stand for
  // another subsystem's exception. The inner exception is moved in and owned by this one.
  Named(UnicodeString className, UnicodeString message, std::unique_ptr<Exception> inner = nullptr)
      : Exception(std::move(message), std::move(inner)), name_(std::move(className)) {}
  UnicodeString ClassName() const override { return name_; }

 private:
  UnicodeString name_;
};

// Calls nest from the outside in: Make(L"EPluginRun", L"x", Make(L"ENoFound")) is an EPluginRun
// whose cause is ENoFound. The default message "m" suits the rows whose expected text is fixed and
// never shows it.
std::unique_ptr<Exception> Make(const wchar_t* className, const wchar_t* message = L"m",
                                std::unique_ptr<Exception> inner = nullptr) {
  return std::make_unique<Named>(className, message, std::move(inner));
}

// Only the start of the text: the exception's own message follows directly, so an empty message
// leaves exactly this string.
const UnicodeString kFallback = L"Błąd aplikacji. Uruchom ponownie aplikacje.\r\nMsg: ";

TEST(AppErrorHandler, MessagesByClassName) {
  // Each row owns its exception. Where the chain matters, the outer message differs from the inner
  // ones, so the expected text also shows that the fallback quotes the outermost exception:
  // "bieg", not "y".
  const struct {
    const char* what;
    std::unique_ptr<Exception> error;
    UnicodeString caption, text;
  } cases[] = {
      {"file open", std::make_unique<EFOpenError>(L"brak pliku"), L"Plik nieistnieje",
       L"Próba otwarcia pliku niepowiodła się, brak zasobu"},
      {"template read", std::make_unique<EReadSzablon>(), L"Błąd szablonu", L"Błąd odczytu szablonu"},
      {"template write", Make(L"EWriteSzablon"), L"Błąd szablonu", L"Błąd odczytu szablonu"},
      {"nothing to draw", Make(L"ENoFound"), L"Brak zasobów.", L"Brak zasobów. Wybierz więcej zasobów."},
      {"nothing to draw, innermost of two", Make(L"EPluginRun", L"x", Make(L"EDatabase", L"y", Make(L"ENoFound"))),
       L"Brak zasobów.", L"Brak zasobów. Wybierz więcej zasobów."},
      {"nothing to draw in the middle of the chain only",
       Make(L"EPluginRun", L"bieg", Make(L"ENoFound", L"y", Make(L"EDatabase"))), L"Błąd aplikacji",
       kFallback + L"bieg"},
      {"own class wins over the chain", Make(L"EFOpenError", L"x", Make(L"ENoFound")), L"Plik nieistnieje",
       L"Próba otwarcia pliku niepowiodła się, brak zasobu"},
      {"only the drawer's error looks inside", Make(L"EPluginRun", L"bieg", std::make_unique<EFOpenError>(L"x")),
       L"Błąd aplikacji", kFallback + L"bieg"},
      {"names are exact", Make(L"ENoFoundX", L"a"), L"Błąd aplikacji", kFallback + L"a"},
      {"names are case-sensitive", Make(L"enofound", L"b"), L"Błąd aplikacji", kFallback + L"b"},
      {"the base class name", std::make_unique<Exception>(L"Connection have to be open !"), L"Błąd aplikacji",
       kFallback + L"Connection have to be open !"},
      {"empty message", Make(L"EDatabase", L""), L"Błąd aplikacji", kFallback},
  };
  // By reference, because the unique_ptr in a row makes it impossible to copy. The row's
  // description is printed on failure, as the loop gives no other hint which case it was.
  for (const auto& c : cases) {
    const shell::ErrorMessage m = shell::ChooseErrorMessage(*c.error);
    EXPECT_EQ(m.caption, c.caption) << c.what;
    EXPECT_EQ(m.text, c.text) << c.what;
  }
}

class AppErrorHandlerLoop : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::StartWindowSystem(platform::WindowBackend::Headless);
    shell::InstallAppExceptionHandler();
  }
  // The hook belongs to the platform and not to this fixture, so it is emptied here; otherwise the
  // handler would stay installed for whatever test runs next in the process.
  void TearDown() override { platform::SetLoopExceptionHook({}); }
  rivo::test::MessageRecorder messages;
};

TEST_F(AppErrorHandlerLoop, AnErrorIsShownOnceWithOkAndTheLoopGoesOn) {
  bool later = false;
  // The throwing call is posted ahead of the one that sets the flag. In the opposite order the
  // flag would be set before the error and would prove nothing about the loop going on.
  platform::PostCall(0, {}, [] { throw Named(L"EDatabase", L"dysk pełny"); });
  platform::PostCall(0, {}, [&] { later = true; });
  platform::ProcessMessages();
  ASSERT_EQ(messages.Messages().size(), 1u);
  EXPECT_EQ(messages.Messages()[0].caption, L"Błąd aplikacji");
  EXPECT_EQ(messages.Messages()[0].text, kFallback + L"dysk pełny");
  EXPECT_EQ(messages.Messages()[0].flags, platform::kMbOk);
  EXPECT_TRUE(later);
}

TEST_F(AppErrorHandlerLoop, AMutedVolumeIsSetToFullBeforeTheMessage) {
  ASSERT_TRUE(platform::MixerSetVolume(0));
  // Starts at the muted value, so the check at the end also fails if the message handler is never
  // called.
  uint32_t atMessage = 0;
  // The volume is read while the message is being shown, not after the loop returns. That is what
  // proves the order: a volume raised only after the message would still read 0 here.
  platform::SetPlainMessageHandler([&](const UnicodeString&, const UnicodeString&, unsigned) {
    platform::MixerGetVolume(atMessage);
    return platform::kIdOk;
  });
  platform::PostCall(0, {}, [] { throw EFOpenError(L"x"); });
  platform::ProcessMessages();
  EXPECT_EQ(atMessage, 0xFFFFFFFFu);
}

TEST_F(AppErrorHandlerLoop, ExceptionsRaisedInAPluginsOwnCode) {
  const shell::PluginScan scan = shell::LoadPlugins(MAINWINDOW_FIXTURE_FOLDER, nullptr, {});
  // Checked before the slot is used, so a plug-in that failed to load stops the test here and not
  // at a null pointer below.
  ASSERT_TRUE(scan.errors.empty());
  IExternTab* plugin = scan.slots[shell::kSlotMemory];
  ASSERT_NE(plugin, nullptr);
  // Each operation of the fixture raises a different exception of its own.
  platform::PostCall(0, {}, [plugin] { plugin->Start(nullptr, nullptr); });
  platform::PostCall(0, {}, [plugin] { plugin->Stop(); });
  platform::PostCall(0, {}, [plugin] { plugin->CreateForm(nullptr, nullptr); });
  platform::PostCall(0, {}, [plugin] { plugin->DestroyForm(); });
  // One pass runs all four posted calls. Each of them throws, so four texts can only appear if the
  // loop survives every error before the last.
  platform::ProcessMessages();
  // In posting order: Start, Stop, CreateForm, DestroyForm. The comparison covers count and order
  // as well as the texts.
  const std::vector<UnicodeString> expected = {
      L"Brak zasobów. Wybierz więcej zasobów.",  // the drawer's error as the inner cause
      L"Brak zasobów. Wybierz więcej zasobów.",  // the drawer's error itself
      L"Błąd odczytu szablonu",
      kFallback + L"zepsuty plugin",  // a standard exception keeps its text
  };
  EXPECT_EQ(messages.Texts(), expected);
}

}  // namespace
