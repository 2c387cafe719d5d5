// Reading, laying out, painting and clicking one help page.
#include "platform/help/HtmlPage.h"

#include <algorithm>
#include <cctype>
#include <functional>

#include "platform/Paths.h"
#include "platform/Stream.h"
#include "platform/graphics/Canvas.h"
#include "platform/help/HtmlContainer.h"

namespace platform {

namespace {

// Loads one help page and answers questions about its layout. Open reads a file from the help
// folder, turns it into UTF-8 and parses it in a new Container; Layout then gives the page a
// width. Until then width_ is 0, and Draw paints only white while the height, anchor and click
// methods answer with nothing. Anchors and clicks use page coordinates, and Draw alone shifts the
// page by the scroll position.
std::string Lower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

// True when the page's head declares Windows-1250 ("charset=windows-1250",
// "cp1250"). Only the first kilobytes are looked at, as a browser does.
bool DeclaresWindows1250(const std::vector<uint8_t>& bytes) {
  const size_t n = std::min<size_t>(bytes.size(), 4096);
  const std::string head = Lower(std::string_view(reinterpret_cast<const char*>(bytes.data()), n));
  // The first charset with a name after it decides. In charset=windows-1250" the skip passes the
  // equals sign and the name ends at the quote. A bare "charset" is passed over and the search
  // goes on.
  for (size_t at = head.find("charset"); at != std::string::npos; at = head.find("charset", at + 1)) {
    size_t p = at + 7;
    while (p < head.size() && (head[p] == ' ' || head[p] == '=' || head[p] == '"' || head[p] == '\'')) ++p;
    size_t e = p;
    while (e < head.size() && (std::isalnum(static_cast<unsigned char>(head[e])) || head[e] == '-' || head[e] == '_'))
      ++e;
    const std::string name = head.substr(p, e - p);
    if (name.empty()) continue;
    return name == "windows-1250" || name == "cp1250" || name == "x-cp1250";
  }
  return false;
}

// Every anchor of the laid-out tree in page order: elements with an `id`,
// and `a` elements with a `name`.
void CollectAnchors(const litehtml::element::ptr& el,
                    const std::function<void(const char* name, const litehtml::element::ptr&)>& found) {
  if (!el) return;
  // An element is reported before its children, which gives page order. An anchor with both id and
  // name is reported twice, once for each.
  if (const char* id = el->get_attr("id")) found(id, el);
  const char* tag = el->get_tagName();
  if (tag && std::string_view(tag) == "a") {
    if (const char* name = el->get_attr("name")) found(name, el);
  }
  const size_t count = el->get_children_count();
  for (size_t i = 0; i < count; ++i) CollectAnchors(el->get_child(static_cast<int>(i)), found);
}

}  // namespace

HtmlPage::HtmlPage(std::filesystem::path folder) : folder_(std::move(folder)) {}

HtmlPage::~HtmlPage() = default;

bool HtmlPage::Loaded() const { return container_ && container_->Document(); }

const UnicodeString& HtmlPage::Title() const {
  // The static string gives the returned reference something to refer to when no page is open. A
  // title from the container is valid only until the next Open.
  static const UnicodeString empty;
  return container_ ? container_->Title() : empty;
}

void HtmlPage::Open(std::wstring_view name) {
  const std::filesystem::path file = ResolveInside(folder_, name);
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error))
    throw EFOpenError(L"Nie można otworzyć pliku \"" + PathToWide(file) + L"\".");
  TMemoryStream stream;
  stream.LoadFromFile(file);
  const std::vector<uint8_t>& bytes = stream.Bytes();
  std::string text(bytes.begin(), bytes.end());
  // Text without that declaration goes to the parser as it is, as UTF-8.
  if (DeclaresWindows1250(bytes)) text = AnsiToUtf8(text);
  // The new page is parsed in its own container and swapped in only afterwards, so an exception on
  // the way leaves the old page in place.
  auto container = std::make_unique<Container>(folder_);
  container->Parse(text);
  container_ = std::move(container);
  name_ = std::wstring(name);
  // The new document has no layout yet, and zero makes the other methods wait for Layout.
  width_ = 0;
}

int HtmlPage::Layout(int width, int viewportHeight) {
  if (!Loaded()) return 0;
  // At least 1, because 0 is the mark for a page that is not laid out. The viewport is set before
  // render, since litehtml asks the container for it.
  width_ = std::max(1, width);
  container_->SetViewport(width_, std::max(1, viewportHeight));
  container_->Document()->render(width_);
  return Height();
}

int HtmlPage::Height() const { return Loaded() && width_ > 0 ? container_->Document()->height() : 0; }

void HtmlPage::Draw(TBitmap& target, int top) {
  TCanvas& canvas = *target.Canvas();
  const TRect whole{0, 0, target.Width(), target.Height()};
  // A clip or origin left from earlier drawing would keep the white fill from covering the whole
  // bitmap.
  canvas.ClearClip();
  canvas.SetOrigin(0, 0);
  canvas.Brush.Style = bsSolid;
  canvas.Brush.Color = clWhite;
  canvas.FillRect(whole);
  if (!Loaded() || width_ <= 0) return;
  container_->BeginDraw(&canvas, whole);
  // The clip is in the target's coordinates, where the page is drawn moved up by `top`.
  const litehtml::position clip(0, 0, whole.Width(), whole.Height());
  // With top at 300, a box at 320 on the page is painted at 20 in the bitmap.
  container_->Document()->draw(reinterpret_cast<litehtml::uint_ptr>(&canvas), 0, -top, &clip);
  container_->EndDraw();
}

std::optional<int> HtmlPage::AnchorTop(std::string_view name) const {
  if (!Loaded() || width_ <= 0 || name.empty()) return std::nullopt;
  std::optional<int> top;
  CollectAnchors(container_->Document()->root(), [&](const char* anchor, const litehtml::element::ptr& el) {
    // The walk cannot stop early, so the test on top keeps the first of several anchors with the
    // same name.
    if (!top && name == anchor) top = el->get_placement().y;
  });
  return top;
}

std::string HtmlPage::FirstAnchorIn(int top, int height) const {
  if (!Loaded() || width_ <= 0) return {};
  std::string first;
  int firstTop = 0;
  CollectAnchors(container_->Document()->root(), [&](const char* anchor, const litehtml::element::ptr& el) {
    const int y = el->get_placement().y;
    // The range is half open: top 100 and height 50 take 100 to 149. Among these the smallest y
    // wins, and on a tie the one met first.
    if (y < top || y >= top + height) return;
    if (first.empty() || y < firstTop) {
      first = anchor;
      firstTop = y;
    }
  });
  return first;
}

std::optional<std::string> HtmlPage::Click(int x, int y) {
  if (!Loaded() || width_ <= 0) return std::nullopt;
  litehtml::position::vector redraw;
  litehtml::document* doc = container_->Document();
  // The move comes first so that litehtml knows the element under the pointer. The redraw boxes
  // are dropped, and the link is taken after the release, once on_anchor_click may have stored it.
  doc->on_mouse_over(x, y, x, y, redraw);
  doc->on_lbutton_down(x, y, x, y, redraw);
  doc->on_lbutton_up(x, y, x, y, redraw);
  return container_->TakeClickedLink();
}

std::optional<HtmlPage::Target> HtmlPage::ParseLink(std::string_view href) {
  const size_t hash = href.find('#');
  const std::string_view file = href.substr(0, hash);
  const std::string_view anchor = hash == std::string_view::npos ? std::string_view{} : href.substr(hash + 1);
  // A scheme ("http:", "javascript:", "file:") or an absolute path leaves
  // the help folder.
  const size_t colon = file.find(':');
  // Only the part before the hash is tested, so "#a:b" is accepted. "page.htm#x" gives file
  // page.htm and anchor x; "#x" gives an empty file. A ".." passes here and is left to
  // ResolveInside.
  if (colon != std::string_view::npos) return std::nullopt;
  if (!file.empty() && (file.front() == '/' || file.front() == '\\')) return std::nullopt;
  return Target{std::string(file), std::string(anchor)};
}

}  // namespace platform
