# Helpers of the real-window scenarios that read the program's component-tree
# dump (the file RIVO_UI_DUMP names; see platform/UiDump.h): find a visible
# component by class and dump name or text, wait for it, and click it.
# Source this file; set UI_DUMP to the dump's path first.
#
# A component line: comp depth class name text enabled checked colour left top width height

# The component of class $1 whose name or text is $2, as "left top width
# height enabled checked text". Of several, the last in the dump: the
# windows come in the order they were made, so a dialog's edit comes after
# the main window's edit of the same name.
ui_find() {
  [ -f "$UI_DUMP" ] || return 1
  awk -F '\t' -v cls="$1" -v key="$2" '
    $1 == "comp" && $3 == cls && ($4 == key || $5 == key) { line = $9 " " $10 " " $11 " " $12 " " $6 " " $7 " " $5 }
    END { if (line == "") exit 1; print line }' "$UI_DUMP"
}

# Every text of the components of class $1 named $2, one a line, in the
# dump's order.
ui_texts() {
  awk -F '\t' -v cls="$1" -v key="$2" '$1 == "comp" && $3 == cls && $4 == key { print $5 }' "$UI_DUMP"
}

# Waits up to $3 tenths of a second for that component to be shown.
ui_wait() {
  local i
  for ((i = 0; i < $3; ++i)); do
    ui_find "$1" "$2" >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  echo "no $1 \"$2\" in the dump" >&2
  return 1
}

# Clicks the middle of that component (waiting up to 10 s for it).
ui_click() {
  ui_wait "$1" "$2" 100 || return 1
  local left top width height rest
  read -r left top width height rest < <(ui_find "$1" "$2")
  xdotool mousemove $((left + width / 2)) $((top + height / 2)) click 1
  sleep 0.3
}

# Clicks the main window's tab captioned $1 (the dump lists each tab).
ui_click_tab() { ui_click 'CGraphicTabControl::CTab' "$1"; }

# Types $1 into the window under the pointer, as xdotool maps each letter
# (the Polish ones to a spare key for the moment).
ui_type() {
  xdotool type --delay 80 -- "$1"
  sleep 0.3
}

# Waits up to 5 s for the slide of the resources tab's switches to end: the
# chosen-words list reads the same place and size in two dumps 0.3 s apart.
await_slide() {
  local i last now
  last=$(ui_find CGraphicListView chosenWords | cut -d' ' -f1-4)
  for ((i = 0; i < 17; ++i)); do
    sleep 0.3
    now=$(ui_find CGraphicListView chosenWords | cut -d' ' -f1-4)
    [ "$now" = "$last" ] && return 0
    last=$now
  done
  return 1
}
