# Helpers of the real-window scenarios that start the Rivo program on the X
# server run-e2e.sh started: the windows by title, waiting, screenshots,
# starting and ending the program. A scenario is called RIVO INSTALLATION
# REVIEW SIZE [its own arguments]; sourced, this file reads the four (rivo,
# inst — home/, registry.ini, home-dir/, run/ —, review, size with its width
# and height) and sources ui-dump.sh with the dump in the installation.

rivo=$1
inst=$2
review=$3
size=$4
width=${size%x*}
height=${size#*x}
failures=0
pid=
UI_DUMP="$inst/ui.dump"
# Every state the program showed since it started, for states too short to
# be caught by looking (ui_logged).
UI_LOG="$inst/ui.log"
# shellcheck source=ui-dump.sh
. "$(dirname "${BASH_SOURCE[0]}")/ui-dump.sh"

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

shot() { import -window root "$review/e2e-$size-$1.png" 2>/dev/null || fail "screenshot $1"; }

# One screen pixel as RRGGBB (hex).
pixel() { import -window root -depth 8 -crop "1x1+$1+$2" rgb:- 2>/dev/null | od -An -tx1 | tr -d ' \n'; }

# The viewable top-level window titled exactly $1, as a hex id, or nothing.
window_of() {
  local line id
  while read -r line; do
    id=${line%% *}
    xwininfo -id "$id" 2>/dev/null | grep -q IsViewable && { echo "$id"; return 0; }
  done < <(xwininfo -root -children 2>/dev/null | grep -F " \"$1\": " | sed 's/^ *//')
  return 1
}

# Whether the dump lists a window titled $1: it is shown and was painted.
window_in_dump() { awk -F '\t' -v t="$1" '$1 == "window" && $3 == t { f = 1; exit } END { exit !f }' "$UI_DUMP" 2>/dev/null; }

# Whether a window titled $1 was shown at any time since the program
# started (the dump log).
window_logged() { awk -F '\t' -v t="$1" '$1 == "window" && $3 == t { f = 1; exit } END { exit !f }' "$UI_LOG" 2>/dev/null; }

# Whether the dump lists the window titled $1 with components of its own.
painted_in_dump() {
  awk -F '\t' -v t="$1" '$1 == "window" { on = $3 == t } on && $1 == "comp" { f = 1; exit } END { exit !f }' "$UI_DUMP" 2>/dev/null
}

# Waits up to $2 tenths of a second for the command $1 to succeed.
wait_for() {
  local i
  for ((i = 0; i < $2; ++i)); do
    eval "$1" >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  return 1
}

# Starts the program with the extra environment given as arguments; those
# after "--" are the program's own ("manage").
start_rivo() {
  local settings=()
  while [ $# -gt 0 ] && [ "$1" != -- ]; do settings+=("$1"); shift; done
  [ $# -gt 0 ] && shift
  : >"$inst/status.log"
  # A dump left by the last run would answer for this one.
  rm -f "$UI_DUMP" "$UI_LOG"
  env HOME="$inst/home-dir" XDG_RUNTIME_DIR="$inst/run" RIVO_HOME="$inst/home" RIVO_REGISTRY="$inst/registry.ini" \
    RIVO_STATUS_LOG="$inst/status.log" RIVO_UI_DUMP="$UI_DUMP" RIVO_UI_DUMP_LOG="$UI_LOG" RIVO_MIXER=null \
    SDL_AUDIODRIVER=dummy "${settings[@]}" \
    "$rivo" "$@" >"$inst/rivo.out" 2>&1 &
  pid=$!
}

running() { kill -0 "$pid" 2>/dev/null; }

# The exit status, in `code`, once the program has ended within $1 tenths,
# else "none".
await_exit() {
  code=none
  wait_for "! running" "$1" || return
  wait "$pid"
  code=$?
  pid=
}

stop_rivo() {
  if [ -n "$pid" ] && running; then
    kill -KILL "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
  fi
}
trap stop_rivo EXIT

# The main window is up and the start-up window gone.
wait_main_window() {
  if ! wait_for "window_of Rivo && ! window_of 'Rivo Splash'" 600; then
    fail "no main window within 60 s (status: $(tail -n 1 "$inst/status.log"))"
    cat "$inst/rivo.out"
    return 1
  fi
  # The first paint: the main window's components are in the dump.
  wait_for "painted_in_dump Rivo" 300 || { fail "the main window's components are not in the dump"; return 1; }
}

# Back from a plug-in's window: the main window is painted again.
await_main_painted() { wait_for "painted_in_dump Rivo" 100 || fail "the main window was not painted again"; }

# Answers the box titled $1 with its key $2 (Return OK, n No, t Yes).
answer() { answer_box "$1" "$2"; }
# The same, the box photographed as $3 once the dump shows it painted.
answer_box() { RIVO_UI_DUMP="$UI_DUMP" "$(dirname "${BASH_SOURCE[0]}")/../window/answer-box.sh" "$@"; }

# Esc on the main window, then Yes: the program ends within 30 s.
quit_rivo() {
  local i
  xdotool mousemove $((width / 2)) $((height / 2))
  # Under Xvfb a first key press can be lost: Esc again until it is seen.
  for ((i = 0; i < 5; ++i)); do
    xdotool key Escape
    wait_for "window_of 'Rivo Msg'" 20 && break
  done
  window_of 'Rivo Msg' >/dev/null || { fail "Esc brought no quit question"; return 1; }
  answer 'Rivo Msg' t
  await_exit 300
  [ "$code" = 0 ] || { fail "the program ended with status $code after Yes"; tail -n 30 "$inst/rivo.out"; }
}

# Sets the number value $2 of the key $1 (below the program's key) in the
# settings file before the program starts.
set_setting() { set_setting_line "$1" "$2" "$(printf '"%s"=dword:%08x' "$2" "$3")"; }

# The same with the text value $3.
set_text_setting() { set_setting_line "$1" "$2" "$(printf '"%s"="%s"' "$2" "$3")"; }

# Puts the line $3 for the value $2 into the key $1.
set_setting_line() {
  local key="[HKEY_LOCAL_MACHINE\\SOFTWARE\\Vantrel\\Rivo.Zenara\\$1]" line=$3
  if grep -qxF "$key" "$inst/registry.ini"; then
    K="$key" L="$line" N="\"$2\"=" awk '
      BEGIN {key = ENVIRON["K"]; line = ENVIRON["L"]; name = ENVIRON["N"]}
      $0 == key {print; print line; on = 1; next} /^\[/ {on = 0} on && index($0, name) == 1 {next} {print}' \
      "$inst/registry.ini" >"$inst/registry.new" && mv "$inst/registry.new" "$inst/registry.ini"
  else
    printf '%s\n%s\n' "$key" "$line" >>"$inst/registry.ini"
  fi
}

# The lines of the settings file's key $1 (below the program's key), sorted.
setting_lines() {
  local key="[HKEY_LOCAL_MACHINE\\SOFTWARE\\Vantrel\\Rivo.Zenara\\$1]"
  K="$key" awk 'BEGIN {key = ENVIRON["K"]} $0 == key {on = 1; next} /^\[/ {on = 0} on' "$inst/registry.ini" | sort
}

# The "Dodatki" scenarios: the recording fixture plug-in (RIVO_E2E_PLUGINS)
# under all six identifiers, appending what it reads at each start to
# $report. It is the installation's only plug-in: the built modules that
# rivo-admin linked into its "Plugins" are taken out (the links only).
report="$inst/report.txt"
install_fixture_plugins() {
  local id
  rm -rf "$inst/home/Plugins"
  mkdir -p "$inst/home/Plugins"
  for id in pokaz cwiczenia test memory podpisywanie choose; do
    cp "$RIVO_E2E_PLUGINS/recording_$id.so" "$inst/home/Plugins/" || fail "no fixture plug-in $id"
  done
}

# The previous selection "predef" as the program stores it (a row of kind
# 3 and its file of 32-bit pairs): the pairs "word item", one a line, of $1;
# written over the "predef" row $2 when given (the program reads the oldest).
le32() { printf "%b" "$(printf "\\\\x%02x\\\\x%02x\\\\x%02x\\\\x%02x" $(($1 & 255)) $((($1 >> 8) & 255)) $((($1 >> 16) & 255)) $((($1 >> 24) & 255)))"; }
seed_selection() {
  local db="$inst/home/rivo.od" predef=${2:-} word item
  [ -n "$predef" ] || predef=$(sqlite3 "$db" "insert into Szablony (nazwa, typ, opis, wpisano) values ('predef', 3, 'predef', 3);
    select last_insert_rowid();")
  : >"$inst/predef.seeded"
  while read -r word item; do
    le32 "$word" >>"$inst/predef.seeded"
    le32 "$item" >>"$inst/predef.seeded"
  done <<<"$1"
  cp "$inst/predef.seeded" "$inst/home/data/sh/$predef"
}

# Four words, each with its first picture.
seed_four_word_selection() {
  local pairs
  pairs=$(sqlite3 -separator ' ' "$inst/home/rivo.od" "select ms.idSlowa, min(ms.idMultimedia) from MultimediaSlowa ms
    join Slowa s on s.idSlowa = ms.idSlowa join Multimedia m on m.idMultimedia = ms.idMultimedia
    where s.dostepny = 1 and m.dostepny = 1 and m.idTypu = 1 group by ms.idSlowa order by ms.idSlowa limit 4")
  [ "$(echo "$pairs" | wc -l)" = 4 ] || fail "the demo has fewer than four words with pictures"
  seed_selection "$pairs"
}

# The "Dodatki" tab, clicked by its caption; its add-ons list shows.
open_addons() {
  ui_click_tab Dodatki || { fail "no \"Dodatki\" tab in the dump"; return 1; }
  ui_wait CGraphicListView addons 50 || { fail "the \"Dodatki\" tab shows no add-ons list"; return 1; }
}

# The checked state of that component (-1 for none).
checked_of() { ui_find "$1" "$2" | awk '{print $6}'; }

# Selects the add-on row $1 by one click.
select_addon() {
  ui_click CGraphicListCell "$1"
  wait_for "[ \"\$(checked_of CGraphicListCell $1)\" = 1 ]" 20 && return 0
  fail "the add-on row $1 is not selected"
  return 1
}

# A report line's value, of the last start.
report_value() { awk -v name="$1=" 'index($0, name) == 1 {v = substr($0, length(name) + 1)} END {print v}' "$report"; }

# Starts with the button shown and waits for the plug-in's window $1.
start_exercise() {
  ui_click CGraphicButton bStart
  wait_for "window_of $1" 100 || { fail "no $1 window"; return 1; }
  window_of Rivo >/dev/null && fail "the main window stayed beside $1"
  wait_for "window_in_dump '$1'" 100 || fail "the $1 window is not in the dump"
}

# Esc on the plug-in's window brings the main window back.
leave_exercise() {
  local id
  local i
  id=$(window_of "$1")
  xdotool mousemove $((width / 2)) $((height / 2))
  # Under Xvfb a first key press can be lost: Esc again until it is seen.
  for ((i = 0; i < 5; ++i)); do
    xdotool key --window "$id" Escape
    wait_for "window_of Rivo" 20 && break
  done
  window_of Rivo >/dev/null || fail "Esc on $1 did not bring the main window back"
  # The release went to the closed window and the server still holds Esc,
  # so it would drop the next press (see answer-box.sh): release it.
  xdotool keyup Escape 2>/dev/null
  # Repainted: the "Dodatki" tab's list is in the dump again.
  wait_for "ui_find CGraphicListView addons" 50 || fail "the \"Dodatki\" tab is not shown after $1"
}

# Switch scanning by two keys ("e" steps, "w" presses; the scenario defines
# scan_key KEY), read from the scanner's own mark in the dump: the item a
# key lands on can change while the key is on its way (a video ending
# disables its stop button), so the steps follow the highlight, not a
# model of the scanner's list.
# The dump name of the item the switch scanner highlights ("" for none).
scan_marked() { ui_find CSkanGraphicObject scan | cut -d' ' -f7-; }
# Whether the highlighted item's dump name $2 is the item $1; a scenario
# whose items are named otherwise redefines it.
scan_is() { [ "$2" = "$1" ]; }
# Steps with "e" until the highlight stands on the item $1, then presses it
# with "w". Each step waits for the highlight to move: a busy machine may
# repaint later than the pause after a key.
scan_press() {
  local s mark
  for ((s = 0; s < 60; ++s)); do
    mark=$(scan_marked)
    if scan_is "$1" "$mark"; then
      scan_key w
      return 0
    fi
    scan_key e
    wait_for '[ "$(scan_marked)" != "$mark" ]' 30
  done
  fail "the steps never reached $1 (mark: \"$(scan_marked)\")"
  return 1
}

# The word of the question-and-answer drill's step ("question WORD" in the
# dump; "" on its results page).
question() { awk -F '\t' '$1 == "comp" && $4 ~ /^question / { split($4, w, " "); q = w[2] } END { print q }' "$UI_DUMP"; }

# Clicks the edit named $1, deletes its text from the end and types $2.
retype() {
  ui_click CGraphicEdit "$1" || return 1
  xdotool key End
  xdotool key --repeat 40 --delay 20 BackSpace
  ui_type "$2"
}

# The file chooser that is up reads its title $1 (the folder $2, when
# given) and lists no hidden entry.
chooser_shows() {
  local title folder hidden
  title=$(ui_find CGraphicLabel OpenDialog.title | cut -d' ' -f7-)
  [ "$title" = "$1" ] || fail "the chooser's title reads \"$title\", not \"$1\""
  if [ -n "${2:-}" ]; then
    folder=$(ui_find CGraphicLabel OpenDialog.folder | cut -d' ' -f7-)
    [ "$folder" = "$2" ] || fail "the chooser shows the folder \"$folder\", not \"$2\""
  fi
  hidden=$(awk -F '\t' '$1 == "comp" && $4 == "OpenDialog.list" && $5 ~ /^\./ && $5 != ".."' "$UI_DUMP" | wc -l)
  [ "$hidden" = 0 ] || fail "the chooser lists $hidden hidden entries"
}

# Loads the file $2 into the word editor's media slot $1 through the
# program's file chooser: its path typed, then Enter; the chooser is
# photographed as $3 when given.
load_slot() {
  ui_click CGraphicButton "slot$1.load" || return 1
  wait_for "window_of 'Rivo Otwórz'" 50 || { fail "no chooser for slot $1"; tail -n 40 "$inst/rivo.out"; return 1; }
  wait_for "painted_in_dump 'Rivo Otwórz'" 50 || { fail "the chooser for slot $1 is not in the dump"; return 1; }
  chooser_shows "Wczytywanie multimedium"
  [ -n "${3:-}" ] && shot "$3"
  local id cw ch
  id=$(window_of 'Rivo Otwórz')
  read -r cw ch < <(xwininfo -id "$id" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4}
    /Width:/ {w=$2} /Height:/ {h=$2} END {print x + w / 2, y + h / 2}')
  xdotool mousemove "$cw" "$ch"
  xdotool type --delay 20 -- "$2"
  xdotool key Return
  wait_for "! window_of 'Rivo Otwórz'" 50 || { fail "the chooser stayed after Enter"; return 1; }
  wait_for "! window_in_dump 'Rivo Otwórz'" 50 || fail "the dump still shows the chooser"
}
