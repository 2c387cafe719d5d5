// The master style sheet the help pages are laid out with: the display
// kinds, margins and faces of the elements our pages use. litehtml has
// none built in; a page's own styles come after it.
#pragma once

namespace platform {

// Gives each element the look it has before a page's own styles apply; the container's constructor
// loads it into the litehtml context. An element without a display rule here stays inline, the CSS
// initial value, so a new block element must join the first list. Sizes in em build on the body's
// 16px: h1 at 2em is 32px, and its 0.6em margins, counted from its own size, are 19.2px. Nested
// lists go from disc to circle to square because the longer selectors are more specific. The raw
// string ends at its closing css delimiter, so that sequence cannot appear inside the sheet.
inline constexpr char kHtmlMasterStyle[] = R"css(
html, address, blockquote, body, dd, div, dl, dt, fieldset, form, frame, frameset,
h1, h2, h3, h4, h5, h6, noframes, ol, p, ul, center, dir, hr, menu, pre,
header, footer, section, article, nav, aside, main, figure, figcaption { display: block; }
head, style, script, title, link, meta, base, noscript, template { display: none; }
html { background-color: white; }
body { margin: 8px; color: black; font-family: Tahoma; font-size: 16px; line-height: 1.3; }
li { display: list-item; }
ul, ol, dir, menu { margin-top: 0.6em; margin-bottom: 0.6em; padding-left: 32px; }
ul { list-style-type: disc; }
ol { list-style-type: decimal; }
ul ul { list-style-type: circle; }
ul ul ul { list-style-type: square; }
dd { margin-left: 32px; }
p, blockquote, dl, pre, figure { margin-top: 0.8em; margin-bottom: 0.8em; }
blockquote { margin-left: 32px; margin-right: 32px; }
h1 { font-size: 2em; margin-top: 0.6em; margin-bottom: 0.6em; }
h2 { font-size: 1.5em; margin-top: 0.8em; margin-bottom: 0.6em; }
h3 { font-size: 1.2em; margin-top: 0.8em; margin-bottom: 0.5em; }
h4, h5, h6 { font-size: 1em; margin-top: 0.8em; margin-bottom: 0.5em; }
h1, h2, h3, h4, h5, h6, b, strong, th { font-weight: bold; }
i, em, cite, var, dfn { font-style: italic; }
u, ins { text-decoration: underline; }
s, strike, del { text-decoration: line-through; }
pre, code, kbd, samp, tt { font-family: "Courier New"; }
pre { white-space: pre; }
center { text-align: center; }
small { font-size: 0.85em; }
big { font-size: 1.2em; }
sub { vertical-align: sub; font-size: 0.85em; }
sup { vertical-align: super; font-size: 0.85em; }
a:link, a:visited { color: #1a4fa0; text-decoration: underline; }
img { display: inline-block; }
hr { border-top: 1px solid gray; margin-top: 0.6em; margin-bottom: 0.6em; }
table { display: table; border-collapse: separate; border-spacing: 2px; }
thead { display: table-header-group; }
tbody { display: table-row-group; }
tfoot { display: table-footer-group; }
tr { display: table-row; }
td, th { display: table-cell; padding: 2px 4px; vertical-align: inherit; }
caption { display: table-caption; text-align: center; }
)css";

}  // namespace platform
