# Helpers of the real-window scenarios on the "Zasoby" tab: the cells of its
# trees and lists as the component-tree dump gives them, the list's title,
# clicking a cell or an item's check cell, opening the tab and changing the
# display mode on the options panel. Source this
# file after e2e-common.sh.

# The cells of the list named $1 ("chosenWords.header" for its header), of
# both cell classes, as "class left top width height checked text", in the
# dump's order.
cells_of() {
  awk -F '\t' -v key="$1" '$1 == "comp" && $3 ~ /^CGraphicListCell/ && $4 == key {
    print $3, $9, $10, $11, $12, $7, $5 }' "$UI_DUMP"
}

# The texts of that list's cells that have one, joined by "|".
texts_of() { cells_of "$1" | cut -d' ' -f7- | grep -v '^$' | paste -sd '|'; }

# The shown cells of the row of list $1 whose first matching cell reads $2,
# joined by "|".
row_of_list() {
  cells_of "$1" | awk -v t="$2" '{ s = $0; for (i = 1; i < 7; ++i) sub(/^[^ ]* /, "", s) }
    { text[NR] = s; top[NR] = $3 } s == t && !found { found = $3 }
    END { for (i = 1; i <= NR; ++i) if (top[i] == found) out = out (out == "" ? "" : "|") text[i]; print out }'
}

# The field $2 (as cells_of numbers them) of the cell of list $1 reading $3.
cell_field() { cells_of "$1" | awk -v t="$3" -v f="$2" '{ s = $0; for (i = 1; i < 7; ++i) sub(/^[^ ]* /, "", s) } s == t { print $f; exit }'; }

# The state (0, 1, 2) of the check cell reading $2 in list $1; of a text
# cell, 1 when its row is selected.
state_of() { cell_field "$1" 6 "$2"; }

# The chosen-words list's title ("Wybrane słowa [ 3 - 3 ]").
title() { cells_of chosenWords.header | head -n 1 | cut -d' ' -f7-; }

# The words listed, in order, joined by "|".
listed() { cells_of chosenWords | awk '$1 == "CGraphicListCellCheck" && NF >= 7' | cut -d' ' -f7- | grep -v '^$' | paste -sd '|'; }

# Moves the pointer onto the text of the cell reading $2 in list $1, or
# with $3 = box, onto the check box at the cell's left.
point_cell() {
  local line left top w h
  line=$(cells_of "$1" | awk -v t="$2" '{ s = $0; for (i = 1; i < 7; ++i) sub(/^[^ ]* /, "", s) } s == t { print; exit }')
  [ -n "$line" ] || { fail "no cell \"$2\" in $1"; return 1; }
  read -r _ left top w h _ <<<"$line"
  if [ "${3:-}" = box ]; then
    xdotool mousemove $((left + 8)) $((top + h / 2))
  else
    xdotool mousemove $((left + w / 2)) $((top + h / 2))
  fi
}

# Clicks the text of the tree's (or list's) cell reading $2 (selecting its
# row), or with $3 = box, the check box at the cell's left.
click_cell() {
  point_cell "$@" || return 1
  ui_send click 1
}

# Clicks the check cell of word $1 under the header column $2 ("Obr.").
click_item() {
  local top h left
  read -r _ _ top _ h _ <<<"$(cells_of chosenWords | awk -v t="$1" '{ s = $0; for (i = 1; i < 7; ++i) sub(/^[^ ]* /, "", s) } s == t { print; exit }')"
  left=$(cell_field chosenWords.header 2 "$2")
  [ -n "$top" ] && [ -n "$left" ] || { fail "no cell of $1 under $2"; return 1; }
  ui_send mousemove $((left + 8)) $((top + h / 2)) click 1
}

# The "Zasoby" tab, clicked by its caption; its group tree shows.
open_resources() {
  ui_click_tab Zasoby || { fail "no \"Zasoby\" tab in the dump"; return 1; }
  ui_wait CGraphicTreeView groupTree 50 || { fail "the \"Zasoby\" tab shows no group tree"; return 1; }
}

# The number of colours in a component's rectangle on the screen.
colours_of() {
  local left top w h rest
  read -r left top w h rest < <(ui_find "$1" "$2") || { echo 0; return 1; }
  import -window root -crop "${w}x${h}+${left}+${top}" -format %k info: 2>/dev/null
}

# The pixels of a component's rectangle on the screen, as a checksum.
pixels_of() {
  local left top w h rest
  read -r left top w h rest < <(ui_find "$1" "$2") || return 1
  import -window root -crop "${w}x${h}+${left}+${top}" rgb:- 2>/dev/null | md5sum | cut -d' ' -f1
}

# The display mode on the options panel: $1 smLimited or smFull; back on the
# "Zasoby" tab once the tab has been built anew.
set_display_mode() {
  ui_click CGraphicButton bOptions
  ui_wait CGraphicCheckRadio "$1" 50 || { fail "the options panel shows no \"$1\""; return 1; }
  ui_click CGraphicCheckRadio "$1"
  wait_for "[ \"\$(checked_of CGraphicCheckRadio $1)\" = 1 ]" 30 || fail "\"$1\" is not checked"
  ui_click CGraphicButton bCofnij
  ui_wait CGraphicTreeView groupTree 50 || { fail "the group tree did not come back after \"$1\""; return 1; }
}
