// The bridge between litehtml and our graphics: fonts from the font engine,
// text, boxes, borders and list bullets drawn on a TCanvas, pictures from
// the BMP and JPEG readers, style sheets read from the help folder. Only
// HtmlPage uses it; it keeps litehtml's headers out of every other file.
#pragma once

#include <litehtml.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/graphics/Canvas.h"
#include "platform/help/HtmlPage.h"

namespace platform {

class HtmlPage::Container : public litehtml::document_container {
 public:
  explicit Container(std::filesystem::path folder);
  virtual ~Container();
  Container(const Container&) = delete;
  Container& operator=(const Container&) = delete;

  // Parses UTF-8 text into a new document, dropping the one before.
  void Parse(const std::string& utf8);
  litehtml::document* Document() const { return document_.get(); }
  const UnicodeString& Title() const { return title_; }
  void SetViewport(int width, int height) {
    viewportWidth_ = width;
    viewportHeight_ = height;
  }
  // The canvas drawing goes to while the document draws, and its bounds.
  void BeginDraw(TCanvas* canvas, const TRect& bounds);
  void EndDraw();
  // The link the last click followed, taken out.
  std::optional<std::string> TakeClickedLink();

  // A file of the folder by a name from the page: empty when the name leaves
  // the folder, is absolute, carries a scheme or does not exist.
  std::filesystem::path Resolve(const std::string& name) const;

  // --- litehtml::document_container
  litehtml::uint_ptr create_font(const litehtml::tchar_t* faceName, int size, int weight, litehtml::font_style italic,
                                 unsigned int decoration, litehtml::font_metrics* fm) override;
  void delete_font(litehtml::uint_ptr font) override;
  int text_width(const litehtml::tchar_t* text, litehtml::uint_ptr font) override;
  void draw_text(litehtml::uint_ptr hdc, const litehtml::tchar_t* text, litehtml::uint_ptr font,
                 litehtml::web_color color, const litehtml::position& pos) override;
  int pt_to_px(int pt) const override;
  int get_default_font_size() const override;
  const litehtml::tchar_t* get_default_font_name() const override;
  void draw_list_marker(litehtml::uint_ptr hdc, const litehtml::list_marker& marker) override;
  void load_image(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl, bool redraw_on_ready) override;
  void get_image_size(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl, litehtml::size& sz) override;
  void draw_background(litehtml::uint_ptr hdc, const litehtml::background_paint& bg) override;
  void draw_borders(litehtml::uint_ptr hdc, const litehtml::borders& borders, const litehtml::position& draw_pos,
                    bool root) override;
  void set_caption(const litehtml::tchar_t* caption) override;
  void set_base_url(const litehtml::tchar_t* base_url) override;
  void link(const std::shared_ptr<litehtml::document>& doc, const litehtml::element::ptr& el) override;
  void on_anchor_click(const litehtml::tchar_t* url, const litehtml::element::ptr& el) override;
  void set_cursor(const litehtml::tchar_t* cursor) override;
  void transform_text(litehtml::tstring& text, litehtml::text_transform tt) override;
  void import_css(litehtml::tstring& text, const litehtml::tstring& url, litehtml::tstring& baseurl) override;
  void set_clip(const litehtml::position& pos, const litehtml::border_radiuses& bdr_radius, bool valid_x,
                bool valid_y) override;
  void del_clip() override;
  void get_client_rect(litehtml::position& client) const override;
  std::shared_ptr<litehtml::element> create_element(const litehtml::tchar_t* tag_name,
                                                    const litehtml::string_map& attributes,
                                                    const std::shared_ptr<litehtml::document>& doc) override;
  void get_media_features(litehtml::media_features& media) const override;
  void get_language(litehtml::tstring& language, litehtml::tstring& culture) const override;

 private:
  struct Font;
  // The picture of a source, loaded on first use; null when it cannot be.
  const TBitmap* Image(const std::string& src);
  void ApplyClip();
  static TCanvas& CanvasOf(litehtml::uint_ptr hdc) { return *reinterpret_cast<TCanvas*>(hdc); }

  std::filesystem::path folder_;
  litehtml::context context_;
  std::shared_ptr<litehtml::document> document_;
  std::vector<std::unique_ptr<Font>> fonts_;
  std::map<std::string, std::unique_ptr<TBitmap>> images_;
  UnicodeString title_;
  int viewportWidth_ = 0;
  int viewportHeight_ = 0;
  TCanvas* canvas_ = nullptr;
  TRect bounds_;
  std::vector<TRect> clips_;
  std::optional<std::string> clicked_;
};

}  // namespace platform
