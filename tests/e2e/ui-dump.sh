# Helpers of the real-window scenarios that read the program's component-tree
# dump (the file RIVO_UI_DUMP names; see platform/UiDump.h): find a visible
# component by class and dump name or text, wait for it, and click it.
# Source this file; set UI_DUMP to the dump's path first, and pid to the
# program's process while it runs (a wait for an input to be handled ends
# when the program has gone).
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

# The text of the component of class $1 whose text begins with $2 (a box's
# message followed by its reason); fails when there is none.
ui_text_starting() {
  [ -f "$UI_DUMP" ] || return 1
  awk -F '\t' -v cls="$1" -v key="$2" '
    $1 == "comp" && $3 == cls && index($5, key) == 1 { text = $5 }
    END { if (text == "") exit 1; print text }' "$UI_DUMP"
}

# Every text of the components of class $1 named $2, one a line, in the
# dump's order.
ui_texts() {
  awk -F '\t' -v cls="$1" -v key="$2" '$1 == "comp" && $3 == cls && $4 == key { print $5 }' "$UI_DUMP"
}

# Whether the component of class $1 whose name or text is $2 was shown at
# any time since the program started (the dump log, UI_LOG), on a window
# titled $3 when given.
ui_logged() {
  [ -f "$UI_LOG" ] || return 1
  awk -F '\t' -v cls="$1" -v key="$2" -v title="${3-}" '
    $1 == "window" { on = title == "" || $3 == title }
    on && $1 == "comp" && $3 == cls && ($4 == key || $5 == key) { found = 1; exit }
    END { exit !found }' "$UI_LOG"
}

# From the program's log: for how many milliseconds of the program's clock
# the component of class $1 whose name or text is $2 was away the last time
# it went and came back (-1 when it never did), however fast or slow this
# machine let a script look.
ui_gone_ms() {
  [ -f "$UI_LOG" ] || { echo -1; return 1; }
  awk -F '\t' -v cls="$1" -v key="$2" '
    $1 == "seq" { now = $3; here = 0; next }
    $1 == "comp" && $3 == cls && ($4 == key || $5 == key) { here = 1; next }
    $1 == "end" { if (here && !was && went != "") span = now - went; if (!here && was) went = now; was = here }
    END { print span == "" ? -1 : span }' "$UI_LOG"
}

# The same for how long it was shown the last time it came and went.
ui_shown_ms() {
  [ -f "$UI_LOG" ] || { echo -1; return 1; }
  awk -F '\t' -v cls="$1" -v key="$2" '
    $1 == "seq" { now = $3; here = 0; next }
    $1 == "comp" && $3 == cls && ($4 == key || $5 == key) { here = 1; next }
    $1 == "end" { if (!here && was && came != "") span = now - came; if (here && !was) came = now; was = here }
    END { print span == "" ? -1 : span }' "$UI_LOG"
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

# The number of key and mouse button events the program has handled (the
# dump's input line); 0 before its first dump.
ui_inputs() {
  local n
  n=$(awk -F '\t' '$1 == "input" { print $2; exit }' "$UI_DUMP" 2>/dev/null)
  echo "${n:-0}"
}

# Waits up to $2 tenths of a second (default 100) until the program has
# handled $1 events in all: a click or a key it was sent has been handled.
ui_handled() {
  local i
  for ((i = 0; i < ${2:-100}; ++i)); do
    [ "$(ui_inputs)" -ge "$1" ] && return 0
    sleep 0.1
  done
  return 1
}

# Waits until the program has handled what was sent to it before (a move
# or a turn of the wheel, which it does not count) and painted what that
# changed: a Shift, which no window takes, sent to the window $1 (without
# it, the one under the pointer) and handled after them.
ui_settle() {
  if [ -n "${1:-}" ]; then ui_send key --window "$1" shift; else ui_send key shift; fi
}

# The program's clock (milliseconds) when it wrote the dump.
ui_clock() { awk -F '\t' '$1 == "seq" { print $3; exit }' "$UI_DUMP" 2>/dev/null; }

# Waits until the program's clock has gone $2 milliseconds past its time
# now, however slowly this machine runs it: a Shift sent to the window $1,
# which ignores it, is handled again and again, and the dump written after
# each gives the time. What the program would have done by then on a timer
# (the timers run before the later event) has been done: a step that must
# not come is judged by the program's time, not the script's.
ui_await_program_ms() {
  local start now i
  ui_settle "$1" || return 1
  start=$(ui_clock)
  for ((i = 0; i < 300; ++i)); do
    sleep 0.2
    ui_settle "$1" || return 1
    now=$(ui_clock)
    ((now - start >= $2)) && return 0
  done
  return 1
}

# Runs the xdotool command $@ that sends one press and release (a click or
# a key) and waits until the program has handled both. A press that brings
# up a box has its release held back from the window beneath (the box
# takes the input): the press handled with the box shown is enough then.
# A key's release then went to the window beneath as a synthetic event,
# which the server does not count: the key stays held there and the server
# drops its next press (the switch pressed again after the box is answered),
# so it is released through the server. A program that has ended (the close
# button) handles nothing more.
ui_send() {
  local before i n
  before=$(ui_inputs)
  xdotool "$@"
  for ((i = 0; i < 100; ++i)); do
    n=$(ui_inputs)
    [ "$n" -ge $((before + 2)) ] && return 0
    if [ "$n" -ge $((before + 1)) ] && awk -F '\t' '$1 == "window" && $3 == "Rivo Msg" { f = 1 } END { exit !f }' "$UI_DUMP"; then
      [ "$1" = key ] && xdotool keyup "${@: -1}" 2>/dev/null
      return 0
    fi
    [ -n "${pid:-}" ] && ! kill -0 "$pid" 2>/dev/null && return 1
    sleep 0.1
  done
  return 1
}

# Clicks the middle of that component (waiting up to 60 s for it), then
# waits until the program has handled the click.
ui_click() {
  # A screen that follows a long step (a library refreshed after an import,
  # on a loaded machine) may take a while to come: the wait ends as soon as
  # the component is there.
  ui_wait "$1" "$2" 600 || return 1
  local left top width height rest
  read -r left top width height rest < <(ui_find "$1" "$2")
  ui_send mousemove $((left + width / 2)) $((top + height / 2)) click 1
}

# Clicks the screen point ($1, $2) and waits until the program has handled
# the click.
click_at() { ui_send mousemove "$1" "$2" click 1; }

# Clicks the main window's tab captioned $1 (the dump lists each tab).
ui_click_tab() { ui_click 'CGraphicTabControl::CTab' "$1"; }

# Types $1 into the window under the pointer and waits until the program has
# handled every letter. A Polish letter comes to the program as a character
# alone, with no key press it counts: the wait is for a Shift after them.
ui_type() {
  xdotool type --delay 80 -- "$1"
  ui_settle
}

# Waits up to 10 s for the slide of the resources tab's switches to end:
# the program names the tab's page "sliding" in the dump while it runs.
await_slide() { wait_for "! ui_find CGraphicGroup sliding" 100; }
