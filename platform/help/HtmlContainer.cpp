// Drawing litehtml's boxes with our canvas and fonts.
#include "platform/help/HtmlContainer.h"

#include <algorithm>
#include <cctype>

#include "platform/Paths.h"
#include "platform/Stream.h"
#include "platform/graphics/FontEngine.h"
#include "platform/graphics/Jpeg.h"
#include "platform/help/HtmlMasterStyle.h"

namespace platform {

// Gives litehtml its fonts, text widths, pictures and style sheets, and draws its boxes on a
// TCanvas. Parse builds the document, which calls back into the container for what it needs, so
// the container has to outlive it. Painting runs between BeginDraw and EndDraw, with litehtml's
// nested clips kept as a stack over the canvas bounds. A font handle is a pointer to an entry of
// fonts_, and a canvas handle is a pointer to a TCanvas. Picture and style sheet names go through
// Resolve, and a clicked link is only stored until HtmlPage takes it.
struct HtmlPage::Container::Font {
  TFont font;
  FontInstance* instance = nullptr;
};

namespace {

// Size and face agree with the body rule of the master style sheet; change both together.
constexpr int kDefaultFontSize = 16;
constexpr char kDefaultFace[] = "Tahoma";

// Packs red into the lowest byte: #1a4fa0 becomes 0x00A04F1A. Alpha is dropped, so a caller that
// cares about it tests it first, as draw_background does.
TColor ToColor(const litehtml::web_color& c) {
  return static_cast<TColor>(c.red | (c.green << 8) | (c.blue << 16));
}

TRect ToRect(const litehtml::position& p) { return TRect{p.x, p.y, p.x + p.width, p.y + p.height}; }

std::string Trim(std::string_view s) {
  size_t b = 0;
  size_t e = s.size();
  while (b < e && (std::isspace(static_cast<unsigned char>(s[b])) || s[b] == '"' || s[b] == '\'')) ++b;
  while (e > b && (std::isspace(static_cast<unsigned char>(s[e - 1])) || s[e - 1] == '"' || s[e - 1] == '\'')) --e;
  return std::string(s.substr(b, e - b));
}

// The first face of a CSS family list, the generic families given the
// faces our font mapping knows.
std::string FirstFace(const char* list) {
  std::string_view all = list ? list : "";
  // Without a comma, find gives npos and substr keeps the whole list. The list "Segoe UI", Arial
  // gives Segoe UI, its quotes removed by Trim. The generic names below match in lower case only.
  const std::string first = Trim(all.substr(0, all.find(',')));
  if (first.empty() || first == "sans-serif") return kDefaultFace;
  if (first == "serif") return "Times New Roman";
  if (first == "monospace") return "Courier New";
  return first;
}

std::vector<uint8_t> ReadFileBytes(const std::filesystem::path& file) {
  TMemoryStream stream;
  stream.LoadFromFile(file);
  // The stream is local, so its buffer can be moved out instead of copied.
  return std::move(stream.Bytes());
}

}  // namespace

HtmlPage::Container::Container(std::filesystem::path folder) : folder_(std::move(folder)) {
  // The context keeps the master sheet for each later Parse, so it is loaded once, before any
  // document exists.
  context_.load_master_stylesheet(kHtmlMasterStyle);
}

// Members are destroyed in reverse order, so fonts_ would go before document_, and the document's
// delete_font calls would then reach a destroyed vector.
HtmlPage::Container::~Container() {
  // The document frees its fonts through this container.
  document_.reset();
}

void HtmlPage::Container::Parse(const std::string& utf8) {
  // The old document goes first, while its fonts are still listed. The title must be cleared
  // before the new document is created, because set_caption fills it during parsing.
  document_.reset();
  images_.clear();
  title_.clear();
  clicked_.reset();
  document_ = litehtml::document::createFromUTF8(utf8.c_str(), this, &context_);
}

// Clips left from an earlier drawing are dropped, so the first clip set is the whole of bounds.
void HtmlPage::Container::BeginDraw(TCanvas* canvas, const TRect& bounds) {
  canvas_ = canvas;
  bounds_ = bounds;
  clips_.clear();
  ApplyClip();
}

void HtmlPage::Container::EndDraw() {
  if (canvas_) canvas_->ClearClip();
  // With no canvas ApplyClip does nothing, so clip calls outside a drawing cannot touch a canvas
  // that may be gone.
  canvas_ = nullptr;
  clips_.clear();
}

std::optional<std::string> HtmlPage::Container::TakeClickedLink() { return std::exchange(clicked_, std::nullopt); }

std::filesystem::path HtmlPage::Container::Resolve(const std::string& name) const {
  if (name.empty() || !HtmlPage::ParseLink(name)) return {};
  // Cuts the query and the anchor: "style.css?v=2" gives "style.css", and "#top" gives an empty
  // name, which is no file.
  std::string file = name.substr(0, name.find_first_of("#?"));
  if (file.empty()) return {};
  try {
    // ParseLink has refused schemes and absolute names; a name that climbs out of the folder by
    // ".." is caught here and answered with an empty path.
    std::filesystem::path path = ResolveInside(folder_, Utf8ToWide(file));
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return {};
    return path;
  } catch (const EPathOutside&) {
    return {};
  }
}

// --- Fonts and text.

litehtml::uint_ptr HtmlPage::Container::create_font(const litehtml::tchar_t* faceName, int size, int weight,
                                                    litehtml::font_style italic, unsigned int decoration,
                                                    litehtml::font_metrics* fm) {
  auto font = std::make_unique<Font>();
  font->font.Name = Utf8ToWide(FirstFace(faceName));
  // Negative as in GDI, where it means the height of the characters and not of the whole cell. The
  // minimum of 1 avoids zero, which GDI reads as a default size.
  font->font.Height = -std::max(1, size);
  TFontStyles style = 0;
  // Only two weights exist here: 600 and above is bold, so 500 is drawn as normal text.
  if (weight >= 600) style |= fsBold;
  if (italic == litehtml::fontStyleItalic) style |= fsItalic;
  if (decoration & litehtml::font_decoration_underline) style |= fsUnderline;
  if (decoration & litehtml::font_decoration_linethrough) style |= fsStrikeOut;
  font->font.Style = style;
  font->instance = &AcquireFont(font->font);
  if (fm) {
    const TTextMetric& m = font->instance->Metrics();
    fm->ascent = m.tmAscent;
    fm->descent = m.tmDescent;
    fm->height = m.tmHeight;
    const Glyph& x = font->instance->GetGlyph(U'x');
    // If the glyph gives no height, half the ascent stands for it: an ascent of 15 gives 7.
    fm->x_height = x.top > 0 ? x.top : m.tmAscent / 2;
    // Spaces must be drawn for underlined or struck-out text, or the line would break between
    // words.
    fm->draw_spaces = (style & (fsUnderline | fsStrikeOut)) != 0;
  }
  // The vector holds pointers, so a handle stays valid when the vector grows or other fonts are
  // erased.
  fonts_.push_back(std::move(font));
  return reinterpret_cast<litehtml::uint_ptr>(fonts_.back().get());
}

// The handle is only compared, never followed, so one that is not in the list removes nothing.
void HtmlPage::Container::delete_font(litehtml::uint_ptr font) {
  auto* f = reinterpret_cast<Font*>(font);
  std::erase_if(fonts_, [f](const std::unique_ptr<Font>& p) { return p.get() == f; });
}

// Adds up the advance of each character, and litehtml breaks lines by the result. It must use the
// same font that draw_text selects, or words would overlap or drift apart.
int HtmlPage::Container::text_width(const litehtml::tchar_t* text, litehtml::uint_ptr font) {
  auto* f = reinterpret_cast<Font*>(font);
  if (!f || !text) return 0;
  int width = 0;
  for (wchar_t c : Utf8ToWide(text)) width += f->instance->Advance(static_cast<char32_t>(c));
  return width;
}

void HtmlPage::Container::draw_text(litehtml::uint_ptr hdc, const litehtml::tchar_t* text, litehtml::uint_ptr font,
                                    litehtml::web_color color, const litehtml::position& pos) {
  auto* f = reinterpret_cast<Font*>(font);
  if (!f || !text) return;
  TCanvas& canvas = CanvasOf(hdc);
  // The whole font is assigned before its colour, since the assignment would overwrite a colour
  // set earlier.
  canvas.Font = f->font;
  canvas.Font.Color = ToColor(color);
  // A clear brush keeps the background already painted visible between the letters.
  canvas.Brush.Style = bsClear;
  canvas.TextOut(pos.x, pos.y, Utf8ToWide(text));
}

// Multiplies before dividing, because 96 / 72 alone is 1 in integers: 12 pt gives 16 px, and 10 pt
// gives 13.
int HtmlPage::Container::pt_to_px(int pt) const { return pt * 96 / 72; }
int HtmlPage::Container::get_default_font_size() const { return kDefaultFontSize; }
const litehtml::tchar_t* HtmlPage::Container::get_default_font_name() const { return kDefaultFace; }

void HtmlPage::Container::transform_text(litehtml::tstring& text, litehtml::text_transform tt) {
  std::wstring wide = Utf8ToWide(text);
  if (tt == litehtml::text_transform_uppercase) {
    for (wchar_t& c : wide) c = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(c)));
  } else if (tt == litehtml::text_transform_lowercase) {
    wide = LowerCase(wide);
  } else if (tt == litehtml::text_transform_capitalize && !wide.empty()) {
    // Only the first character of the text passed in is raised; the others keep their case.
    wide[0] = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(wide[0])));
  }
  text = WideToUtf8(wide);
}

// --- Boxes.

void HtmlPage::Container::draw_list_marker(litehtml::uint_ptr hdc, const litehtml::list_marker& marker) {
  TCanvas& canvas = CanvasOf(hdc);
  const TRect box = ToRect(marker.pos);
  const TColor colour = ToColor(marker.color);
  // Pen and brush get the same colour, so a disc's outline does not show; a circle uses the pen
  // alone.
  canvas.Pen.Color = colour;
  canvas.Pen.Width = 1;
  canvas.Pen.Style = psSolid;
  canvas.Brush.Color = colour;
  switch (marker.marker_type) {
    case litehtml::list_style_type_disc:
      canvas.Brush.Style = bsSolid;
      canvas.Ellipse(box);
      break;
    case litehtml::list_style_type_circle:
      canvas.Brush.Style = bsClear;
      canvas.Ellipse(box);
      break;
    case litehtml::list_style_type_square:
      canvas.Brush.Style = bsSolid;
      canvas.FillRect(box);
      break;
    default:
      // Numbered markers are text, which the library draws itself.
      break;
  }
}

void HtmlPage::Container::draw_background(litehtml::uint_ptr hdc, const litehtml::background_paint& bg) {
  TCanvas& canvas = CanvasOf(hdc);
  const TRect clip = ToRect(bg.clip_box);
  // Zero alpha means no background colour; any other value is painted solid. The colour goes
  // first, so that the picture lies over it.
  if (bg.color.alpha > 0) {
    canvas.Brush.Style = bsSolid;
    canvas.Brush.Color = ToColor(bg.color);
    canvas.FillRect(clip);
  }
  if (bg.image.empty()) return;
  const TBitmap* picture = Image(bg.image);
  // A size of zero would divide by zero in the tiling below and keep its loops from advancing.
  if (!picture || bg.image_size.width <= 0 || bg.image_size.height <= 0) return;
  const int w = bg.image_size.width;
  const int h = bg.image_size.height;
  auto place = [&](int x, int y) {
    const TRect dest{x, y, x + w, y + h};
    if (dest.Intersect(clip).IsEmpty()) return;
    if (w == picture->Width() && h == picture->Height()) {
      canvas.Draw(x, y, *picture);
    } else {
      canvas.StretchDraw(dest, *picture);
    }
  };
  // The picture stays inside the box it belongs to.
  clips_.push_back(clip);
  ApplyClip();
  const bool repeatX = bg.repeat == litehtml::background_repeat_repeat || bg.repeat == litehtml::background_repeat_repeat_x;
  const bool repeatY = bg.repeat == litehtml::background_repeat_repeat || bg.repeat == litehtml::background_repeat_repeat_y;
  int x0 = bg.position_x;
  int y0 = bg.position_y;
  // Moves the start back to the last tile edge at or before the clip's left. The added w is needed
  // because % keeps the sign: with Left 10, x0 35 and w 20, -25 % 20 is -5, which becomes 15, so
  // tiles start at -5, 15 and 35.
  if (repeatX) x0 = clip.Left - ((clip.Left - x0) % w + w) % w;
  if (repeatY) y0 = clip.Top - ((clip.Top - y0) % h + h) % h;
  // Without repetition the bound is one past the start, so the loop runs exactly once.
  for (int y = y0; y < (repeatY ? clip.Bottom : y0 + 1); y += h) {
    for (int x = x0; x < (repeatX ? clip.Right : x0 + 1); x += w) place(x, y);
  }
  // Takes off the clip pushed above, so that litehtml's own clips are again the top of the stack.
  clips_.pop_back();
  ApplyClip();
}

// Each visible side is a filled strip inside the box, whatever its line style. Left and right are
// painted last, so their colours win in the corners.
void HtmlPage::Container::draw_borders(litehtml::uint_ptr hdc, const litehtml::borders& borders,
                                       const litehtml::position& draw_pos, bool) {
  TCanvas& canvas = CanvasOf(hdc);
  const TRect r = ToRect(draw_pos);
  auto side = [&](const litehtml::border& b, const TRect& area) {
    if (b.width <= 0 || b.style == litehtml::border_style_none || b.style == litehtml::border_style_hidden) return;
    canvas.Brush.Style = bsSolid;
    canvas.Brush.Color = ToColor(b.color);
    canvas.FillRect(area);
  };
  side(borders.top, TRect{r.Left, r.Top, r.Right, r.Top + borders.top.width});
  side(borders.bottom, TRect{r.Left, r.Bottom - borders.bottom.width, r.Right, r.Bottom});
  side(borders.left, TRect{r.Left, r.Top, r.Left + borders.left.width, r.Bottom});
  side(borders.right, TRect{r.Right - borders.right.width, r.Top, r.Right, r.Bottom});
}

// An axis that is not valid gets the full extent of the drawing bounds and so is not limited. Each
// call pushes one entry, which del_clip takes off again.
void HtmlPage::Container::set_clip(const litehtml::position& pos, const litehtml::border_radiuses&, bool valid_x,
                                   bool valid_y) {
  TRect r = ToRect(pos);
  if (!valid_x) {
    r.Left = bounds_.Left;
    r.Right = bounds_.Right;
  }
  if (!valid_y) {
    r.Top = bounds_.Top;
    r.Bottom = bounds_.Bottom;
  }
  clips_.push_back(r);
  ApplyClip();
}

void HtmlPage::Container::del_clip() {
  if (!clips_.empty()) clips_.pop_back();
  ApplyClip();
}

// Starts again from the bounds on every change, because a removed clip cannot be undone from the
// narrowed result. Bounds (0,0,600,400) with clips (10,10,200,300) and (50,0,400,100) give
// (50,10,200,100).
void HtmlPage::Container::ApplyClip() {
  if (!canvas_) return;
  TRect r = bounds_;
  for (const TRect& c : clips_) r = r.Intersect(c);
  canvas_->SetClipRect(r);
}

// --- Pictures.

const TBitmap* HtmlPage::Container::Image(const std::string& src) {
  auto found = images_.find(src);
  if (found != images_.end()) return found->second.get();
  std::unique_ptr<TBitmap> picture;
  const std::filesystem::path file = Resolve(src);
  if (!file.empty()) {
    std::string ext = file.extension().string();
    // Lower case lets "PHOTO.JPG" match the names below.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    try {
      auto bitmap = std::make_unique<TBitmap>();
      if (ext == ".jpg" || ext == ".jpeg") {
        TJPEGImage jpeg;
        jpeg.LoadFromFile(file);
        bitmap->Assign(jpeg);
      } else if (ext == ".bmp") {
        bitmap->LoadFromFile(file);
      } else {
        bitmap.reset();
      }
      picture = std::move(bitmap);
    } catch (const Exception&) {
      // A picture that cannot be read is left out of the page.
      picture.reset();
    }
  }
  // A failure is stored too, as null, so a missing picture is not looked for again on every paint.
  // The returned pointer holds until the next Parse clears the map.
  return (images_[src] = std::move(picture)).get();
}

// Loads at once into the map, where get_image_size and draw_background find the picture.
void HtmlPage::Container::load_image(const litehtml::tchar_t* src, const litehtml::tchar_t*, bool) {
  if (src) Image(src);
}

// A picture that cannot be loaded is reported as 0 x 0 and takes no room of its own.
void HtmlPage::Container::get_image_size(const litehtml::tchar_t* src, const litehtml::tchar_t*, litehtml::size& sz) {
  const TBitmap* picture = src ? Image(src) : nullptr;
  sz.width = picture ? picture->Width() : 0;
  sz.height = picture ? picture->Height() : 0;
}

// --- The document's surroundings.

void HtmlPage::Container::set_caption(const litehtml::tchar_t* caption) { title_ = caption ? Utf8ToWide(caption) : L""; }
// Nothing to keep: Resolve takes every name relative to the help folder.
void HtmlPage::Container::set_base_url(const litehtml::tchar_t*) {}
void HtmlPage::Container::link(const std::shared_ptr<litehtml::document>&, const litehtml::element::ptr&) {}

// The link is not followed here, because the document is still handling the click; HtmlPage::Click
// takes it afterwards.
void HtmlPage::Container::on_anchor_click(const litehtml::tchar_t* url, const litehtml::element::ptr&) {
  if (url) clicked_ = url;
}

void HtmlPage::Container::set_cursor(const litehtml::tchar_t*) {}

void HtmlPage::Container::import_css(litehtml::tstring& text, const litehtml::tstring& url, litehtml::tstring&) {
  // An empty text is the answer for every failure, so the page is still laid out without that
  // sheet.
  text.clear();
  const std::filesystem::path file = Resolve(url);
  if (file.empty()) return;
  try {
    const std::vector<uint8_t> bytes = ReadFileBytes(file);
    text.assign(bytes.begin(), bytes.end());
  } catch (const Exception&) {
    text.clear();
  }
}

void HtmlPage::Container::get_client_rect(litehtml::position& client) const {
  client = litehtml::position(0, 0, viewportWidth_, viewportHeight_);
}

std::shared_ptr<litehtml::element> HtmlPage::Container::create_element(const litehtml::tchar_t*,
                                                                       const litehtml::string_map&,
                                                                       const std::shared_ptr<litehtml::document>&) {
  // Null tells litehtml to create its own element for the tag.
  return nullptr;
}

// Media queries see the viewport as the whole device. The resolution of 96 agrees with pt_to_px.
void HtmlPage::Container::get_media_features(litehtml::media_features& media) const {
  media.type = litehtml::media_type_screen;
  media.width = viewportWidth_;
  media.height = viewportHeight_;
  media.device_width = viewportWidth_;
  media.device_height = viewportHeight_;
  media.color = 8;
  media.color_index = 256;
  media.monochrome = 0;
  media.resolution = 96;
}

void HtmlPage::Container::get_language(litehtml::tstring& language, litehtml::tstring& culture) const {
  language = "pl";
  culture = "PL";
}

}  // namespace platform
