#!/usr/bin/env bash
# The patient dialog with a box over it, on the X server that run-e2e.sh
# started, the program on the failing disk (RIVO_E2E_FAILING_SYNC,
# preloaded), which refuses the next commit while a flag file exists.
#
#   patient-box-scenario.sh RIVO INSTALLATION REVIEW SIZE MODE
#
# A demo patient selected; "Dodaj", a new patient typed, "Zapisz" with the
# commit refused: the error box comes over the dialog. A second copy started
# then ends with 0 and brings the box to the front, above the dialog and the
# main window (or the dialog, when the start-up window's moment with the
# keyboard closed the box as Cancel, as a box that loses it does). Once the
# box is gone the dialog stays open and the main window behind it stays
# dark: a click on its "Edytuj" does nothing, the
# dialog keeps the typed new patient. A second copy started now brings the
# dialog to the front, and it takes the keys: the first click on it since
# the refused "Zapisz" lands on the edit clicked; "Zapisz" stores the new
# patient. After the exit: the new patient's row once, with what was typed
# after the second copy, the selected demo patient's row as it was, and the
# new patient selected in the settings file.
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=e2e-common.sh
. "$here/e2e-common.sh"

db="$inst/home/rivo.od"
flag="$inst/refuse-commit"
[ -f "${RIVO_E2E_FAILING_SYNC:-}" ] || { fail "no failing-disk library (RIVO_E2E_FAILING_SYNC)"; exit 1; }

# The program's viewable top-level windows, topmost first as the server
# stacks them (xwininfo lists them so): "id title|width height" a line.
stacked() {
  xwininfo -root -children 2>/dev/null | sed -n 's/^ *\(0x[0-9a-f]*\) "\(Rivo[^"]*\)": .*  \([0-9]*\)x\([0-9]*\)+.*/\1 \2|\3 \4/p' |
    while IFS='|' read -r head dims; do
      xwininfo -id "${head%% *}" 2>/dev/null | grep -q IsViewable && echo "$head|$dims"
    done
}

# The dialog's window: titled "Rivo" as the main window, but not the whole
# screen.
dialog_window() { stacked | awk -F '|' -v s="$width $height" '$1 ~ / Rivo$/ && $2 != s { split($1, w, " "); print w[1] }'; }

# A second copy of the program, as a therapist who starts it again: it must
# end with 0 within 30 s, the first copy's window that takes input raised.
second_copy() {
  local second status
  env HOME="$inst/home-dir" XDG_RUNTIME_DIR="$inst/run" RIVO_HOME="$inst/home" RIVO_REGISTRY="$inst/registry.ini" \
    RIVO_MIXER=null SDL_AUDIODRIVER=dummy "$rivo" >"$inst/second.out" 2>&1 &
  second=$!
  wait_for "! kill -0 $second" 300 || { kill -KILL "$second"; fail "the second copy did not end"; return 1; }
  wait "$second"
  status=$?
  [ "$status" = 0 ] || fail "the second copy ended with $status"
}

# The window $1 is the topmost of the program's and has the keyboard.
in_front() {
  [ "$(stacked | head -n 1 | cut -d' ' -f1)" = "$1" ] && [ "$(printf '0x%x' "$(xdotool getwindowfocus)")" = "$1" ]
}

# The database is the program's alone while it runs: read before and after.
first=$(sqlite3 "$db" "select idPacjenta from Pacjenci order by idPacjenta limit 1")
first_row=$(sqlite3 "$db" "select * from Pacjenci where idPacjenta = $first")
first_name=$(sqlite3 "$db" "select nazwisko from Pacjenci where idPacjenta = $first")
patients=$(sqlite3 "$db" "select count(*) from Pacjenci")

start_rivo LD_PRELOAD="$RIVO_E2E_FAILING_SYNC" RIVO_FAILING_SYNC_FLAG="$flag" \
  ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0"
wait_main_window || exit 1
ui_click CGraphicListCell "$first_name" || fail "the demo patient is not listed"

ui_click CGraphicButton bAdd && ui_wait CGraphicButton bSave 100 || { fail "bAdd opened no dialog"; exit 1; }
ui_click CGraphicEdit imie && ui_type "Halina"
ui_click CGraphicEdit nazwisko && ui_type "Odmowna"
: >"$flag"
ui_click CGraphicButton bSave
wait_for "window_in_dump 'Rivo Msg'" 100 || { fail "the refused commit brought no box"; exit 1; }
[ -e "$flag" ] && fail "the commit was not the one refused (the flag is still there)"
dialog=$(dialog_window)
box=$(window_of 'Rivo Msg')
second_copy
# The second copy's start-up window takes the keyboard for a moment, and a
# box that loses it closes as Cancel: then the dialog is the window that
# takes input. The main window never comes above either.
wait_for "in_front $box || { ! window_of 'Rivo Msg' && in_front $dialog; }" 50 ||
  fail "the second copy did not bring the box or the dialog to the front: $(stacked | tr '\n' ';')"
shot patient-box-second-copy
if window_of 'Rivo Msg' >/dev/null; then
  answer 'Rivo Msg' Return
else
  echo "the box closed as Cancel when the second copy took the keyboard"
fi
wait_for "! window_in_dump 'Rivo Msg'" 50 || fail "the box stayed"
ui_find CGraphicButton bSave >/dev/null || fail "the dialog closed with the box"

# The main window behind the open dialog: dark, and its "Edytuj" does
# nothing (the click is dropped; a Shift after it is handled after it).
read -r left top w h _ < <(ui_find CGraphicButton bEdit)
xdotool mousemove $((left + w / 2)) $((top + h / 2)) click 1
ui_settle
[ "$(ui_find CGraphicEdit imie | cut -d' ' -f7-)" = Halina ] ||
  fail "the dialog no longer holds the typed patient after a click on bEdit behind it"
[ "$(pixel $((width - 20)) $((height - 20)))" = 000000 ] || fail "the main window behind the dialog is not dark"
shot patient-box-after-box

# A second copy with the dialog open brings the dialog up; it takes the keys.
xdotool mousemove $((width - 20)) $((height - 20))
second_copy
wait_for "in_front $dialog" 50 || fail "the second copy did not bring the dialog to the front: $(stacked | tr '\n' ';')"
ui_click CGraphicEdit telefon && ui_type "123"
[ "$(ui_find CGraphicEdit telefon | cut -d' ' -f7-)" = 123 ] || fail "the dialog takes no keys after the second copy"
ui_click CGraphicButton bSave
wait_for "ui_find CGraphicEdit 'Halina Odmowna'" 50 || fail "the top bar does not show the new patient"
quit_rivo

rows=$(sqlite3 -separator ' ' "$db" "select imie, nazwisko, telefon from Pacjenci where nazwisko = 'Odmowna'")
[ "$rows" = "Halina Odmowna 123" ] || fail "the new patient is stored as \"$rows\""
[ "$(sqlite3 "$db" "select count(*) from Pacjenci")" = $((patients + 1)) ] || fail "not one patient more"
[ "$(sqlite3 "$db" "select * from Pacjenci where idPacjenta = $first")" = "$first_row" ] ||
  fail "the selected demo patient's row changed"
added=$(sqlite3 "$db" "select idPacjenta from Pacjenci where nazwisko = 'Odmowna'")
grep -qx "$(printf '"selPac"=dword:%08x' "${added:-0}")" "$inst/registry.ini" ||
  fail "the settings file does not select the new patient"

[ $failures -eq 0 ] && echo "ok: $size"
exit $((failures > 0))
