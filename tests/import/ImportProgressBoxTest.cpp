// The import's progress on the real progress box, on the headless clock:
// the box repaints its message line at most once a second while the import
// throttles, and what it shows comes in the import's order.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/manager/BoxProgress.h"
#include "app/manager/PackageImport.h"
#include "app/shell/ProgressBox.h"
#include "platform/Paths.h"
#include "platform/window/Headless.h"
#include "platform/window/WindowSystem.h"
#include "shared/db/DBFExtended.h"
#include "shared/ui/GraphicLabel.h"
#include "tests/support/DatabaseFixture.h"
#include "tests/support/PackageBuilder.h"
#include "tests/support/TempDir.h"
#include "tests/ui/ControlsFixture.h"

namespace fs = std::filesystem;
using namespace rivo::test;

namespace {

constexpr uint64_t kStepMs = 300;  // what every throttled text costs here

// Lies over the message line: each repaint of the line paints it too.
class PaintProbe : public CGraphicComponent {
 public:
  PaintProbe(CGraphicComponent* parent, std::function<void()> painted)
      : CGraphicComponent(parent), painted_(std::move(painted)) {
    SetTransparent(true);
  }
  void Paint(CGraphicCanvas&) override { painted_(); }

 private:
  std::function<void()> painted_;
};

struct ShownText {
  uint64_t at;
  std::string text;
};

class ImportProgressBoxTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    db_ = fixture_.Open();
    for (const char* folder : {"obr", "zd", "mig", "lek", "oto", "ono", "pal", "fon", "pic", "sce"})
      fs::create_directories(fixture_.Folder() / "data" / folder);
    settings_.programFolder = fixture_.Folder();
    settings_.freeSpace = [](const fs::path&) { return std::optional<uint64_t>(uint64_t{1} << 40); };
  }

  DatabaseFixture fixture_;
  std::unique_ptr<CDBFExtended> db_;
  TempDir packages_;
  manager::ImportSettings settings_;
};

TEST_F(ImportProgressBoxTest, TheBoxRepaintsItsMessageAtMostOnceASecond) {
  Show();
  ProgressBox box;
  box.Build(host.get(), form.get(), nullptr, TRect{0, 0, 0, 0}, clWhite, 400, 150, L"def.label", L"def.label", -60,
            1000);
  // The box's clock is the headless one; every look at it costs a step.
  int looks = 0;
  box.clock = [&looks] {
    ++looks;
    platform::headless::AdvanceClock(kStepMs);
    return static_cast<TDateTime>(platform::TickCount()) / 86400000.0;
  };
  std::vector<ShownText> shown;
  CGraphicLabel* message = box.MessageLabel();
  auto* probe = new PaintProbe(box.BoxForm(), [&] {
    const std::string text = platform::WideToUtf8(message->Text);
    if (!text.empty() && (shown.empty() || shown.back().text != text)) shown.push_back({platform::TickCount(), text});
  });
  probe->SetBounds(message->Left(), message->Top(), message->Width(), message->Height());

  PackageBuilder p = PackageBuilder::Sample();
  for (int i = 0; i < 40; ++i) p.root.Add("slowo").Set("napis", "słowo " + std::to_string(i)).Set("dostepny", "1");
  const fs::path xml = p.Write(packages_.Path() / "duzy");
  box.Show();
  manager::BoxProgress progress(box);
  manager::ImportedData imported;
  ASSERT_FALSE(manager::ImportResourcePackage(*db_, platform::PathToWide(xml), settings_, progress, imported));
  box.Hide();

  // Every phase shows its own text; a counted text is shown only a second
  // after the last one (or after the phase turned the throttle on).
  std::vector<std::string> phases;
  uint64_t last = 0;
  int counted = 0;
  int lastWord = 0;
  for (const ShownText& s : shown) {
    SCOPED_TRACE(s.text);
    // The counted texts: "…: 3/42", and the groups' growing dots.
    if (s.text.find(':') == std::string::npos && !s.text.ends_with("..")) {
      phases.push_back(s.text);
      last = s.at;
      continue;
    }
    ++counted;
    EXPECT_GE(s.at - last, 1000u);
    last = s.at;
    if (s.text.starts_with("Zapisywanie słów: ")) {
      const int word = std::stoi(s.text.substr(std::string("Zapisywanie słów: ").size()));
      EXPECT_GT(word, lastWord);
      lastWord = word;
    }
  }
  EXPECT_EQ(phases, (std::vector<std::string>{"Zapisywanie twórców.", "Zapisywanie grup.", "Zapisywanie słów.",
                                              "Zapisywanie plików."}));
  // At 300 ms a text about one in four is shown, never more than the time
  // spent allows.
  EXPECT_GT(counted, 5);
  EXPECT_LE(counted, (looks * static_cast<int>(kStepMs)) / 1000 + 1);
}

}  // namespace
