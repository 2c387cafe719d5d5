// Stands in for the embedded web browser (TWebBrowser) that shows the help
// pages: one HTML page parsed and laid out by litehtml and drawn through our
// own canvas and font engine.
// Supports: a page read as UTF-8, or as Windows-1250 when its meta charset
// says so; CSS from the page and from linked style sheets; BMP and JPEG
// images; anchors (an element's `id` or `a name`) and links; a small master
// style sheet of our own (the library ships none).
// Leaves out: scripts, network access, forms, frames, printing.
//
// Everything the page reaches (style sheets, images, other pages) must lie
// in the page's folder (the help folder): a name that leaves it, an absolute
// path or a URL with a scheme loads nothing.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Api.h"
#include "platform/Text.h"
#include "platform/graphics/Bitmap.h"

namespace platform {

class RIVO_API HtmlPage {
 public:
  // `folder` holds the pages and everything they may load.
  explicit HtmlPage(std::filesystem::path folder);
  ~HtmlPage();
  HtmlPage(const HtmlPage&) = delete;
  HtmlPage& operator=(const HtmlPage&) = delete;

  // Reads and parses a page of the folder by its relative name
  // ("help.html"). Raises EPathOutside for a name out of the folder and
  // EFOpenError for a file that cannot be read; the page held before stays
  // then.
  void Open(std::wstring_view name);
  bool Loaded() const;
  // The relative name of the open page, as given to Open.
  const UnicodeString& Name() const { return name_; }
  // The page's <title>.
  const UnicodeString& Title() const;

  // Lays the page out for a viewport of that size; returns the page height.
  int Layout(int width, int viewportHeight);
  int Height() const;
  int LayoutWidth() const { return width_; }

  // Paints the page into the whole target from page row `top`: white first,
  // then what the page draws. Nothing else of the target changes.
  void Draw(TBitmap& target, int top);

  // The page row of an anchor's top (an element with that `id`, or an `a`
  // with that `name`); nothing when the page has no such anchor or is not
  // laid out.
  std::optional<int> AnchorTop(std::string_view name) const;
  // The first anchor, in page order, whose top lies at or below `top` and
  // above `top + height`; empty when none does.
  std::string FirstAnchorIn(int top, int height) const;

  // A click at page coordinates: the `href` of the link clicked (as
  // written), or nothing when no link was hit.
  std::optional<std::string> Click(int x, int y);

  // Splits a link into the page name and the anchor: "#a" is ("", "a"),
  // "p.html#a" is ("p.html", "a"). Nothing for a link out of the folder's
  // reach (a scheme such as "http:" or "javascript:", an absolute path).
  struct Target {
    std::string page;
    std::string anchor;
  };
  static std::optional<Target> ParseLink(std::string_view href);

  class Container;

 private:
  std::filesystem::path folder_;
  UnicodeString name_;
  int width_ = 0;
  std::unique_ptr<Container> container_;
};

}  // namespace platform
