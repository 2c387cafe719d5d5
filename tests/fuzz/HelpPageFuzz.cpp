// Help pages: any bytes as the page (and as its style sheet) parse, lay out
// at two widths, draw, find anchors and take clicks without a crash, and
// nothing they name outside the help folder is read.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/graphics/Bitmap.h"
#include "platform/help/HtmlPage.h"
#include "tests/fuzz/FuzzTargets.h"

int FuzzHelpPage(const uint8_t* data, size_t size) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("rivo-fuzz-help-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  for (const char* name : {"help.html", "styl.css"})
    std::ofstream(folder / name, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  {
    platform::HtmlPage page(folder);
    page.Open(L"help.html");
    TBitmap target(160, 120, pf32bit);
    for (int width : {640, 90}) {
      const int height = page.Layout(width, 120);
      if (height < 0 || page.Height() != height) __builtin_trap();
      page.Draw(target, 0);
      page.Draw(target, height / 2);
      page.AnchorTop("a");
      page.FirstAnchorIn(0, height + 1);
      for (int y : {0, 5, height / 2}) page.Click(10, y);
    }
  }
  std::filesystem::remove_all(folder);
  return 0;
}
