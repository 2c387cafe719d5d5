#!/usr/bin/env bash
# The caption exercise end to end, on the X server that run-e2e.sh started.
#
#   caption-scenario.sh RIVO INSTALLATION REVIEW SIZE MODE
#
# The demo installation with the module CaptionDrill in its "Plugins", the
# random seed set, the previous selection "predef" seeded with four demo
# words and their pictures, the "\podpis" settings: captioning, exercise,
# printed lower case, hints begin 1 and end 1, "ps" and "pa" on, random
# order, 3 words; "pdzw" and "pwiz" on in the main settings. The first demo
# patient chosen on "Pacjent", "Podpisywanie" on "Dodatki", started by
# mouse: the word screen shows (screenshot). Esc, "No": the main window
# comes back. Started again, Esc, "Yes". After the quit: one task of
# kind 5 for the patient, an exercise (col5 1), its first word's rows (one
# word row, one kind-0 row, one kind-1 row per letter slot, 33 kind-2 rows)
# and the options 28 to 41; the word's count raised.
set -uo pipefail

rivo=$1
inst=$2
review=$3
size=$4
width=${size%x*}
height=${size#*x}
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=e2e-common.sh
. "$here/e2e-common.sh"
# shellcheck source=resources-tab.sh
. "$here/resources-tab.sh"

db="$inst/home/rivo.od"
[ -e "$inst/home/Plugins/CaptionDrill.so" ] || { fail "no module CaptionDrill in the installation"; exit 1; }
seed_four_word_selection
for name in pod cwi drma ps pa los nwsz; do set_setting 'Options\podpis' "$name" 1; done
for name in ukl tes drdu pima pok wsz; do set_setting 'Options\podpis' "$name" 0; done
set_setting 'Options\podpis' pocz 1
set_setting 'Options\podpis' srod 0
set_setting 'Options\podpis' koni 1
set_text_setting 'Options\podpis' lSl 3
set_setting 'Options\main' pdzw 1
set_setting 'Options\main' pwiz 1
patient=$(sqlite3 "$db" "select idPacjenta from Pacjenci order by idPacjenta limit 1")
surname=$(sqlite3 "$db" "select nazwisko from Pacjenci where idPacjenta = $patient")
title="Rivo. Wersja Lumira."
tasks() { sqlite3 "$db" "select count(*) from ZadaniePacjenta where idZadania = 5"; }
shown() { sqlite3 "$db" "select coalesce(sum(liczba), 0) from LiczbaWystapien where idPacjenta = $patient"; }

# Starts the exercise from the "Dodatki" tab and waits for its window.
launch() {
  sleep 0.7
  ui_click CGraphicListCell Podpisywanie || { fail "no row \"Podpisywanie\""; return 1; }
  # A click on the row right after the tab's click was seen to bring the
  # exercise's window up by itself: Start is clicked only while the panel
  # still shows.
  wait_for "window_of '$title' || ui_find CGraphicButton bStart" 100
  window_of "$title" >/dev/null || ui_click CGraphicButton bStart || { fail "no Start on the caption panel"; return 1; }
  wait_for "window_of '$title'" 100 || { fail "no caption window"; return 1; }
  sleep 1.5
  if window_of Rivo >/dev/null; then fail "the main window stayed beside the caption window"; fi
  return 0
}
# Esc on the exercise window and the save question answered by its key.
leave_with() {
  local id i
  id=$(window_of "$title")
  xdotool mousemove $((width / 2)) $((height / 2))
  for ((i = 0; i < 5; ++i)); do
    xdotool key --window "$id" Escape
    wait_for "window_of 'Rivo Msg'" 20 && break
  done
  xdotool keyup Escape 2>/dev/null
  window_of 'Rivo Msg' >/dev/null || { fail "Esc asked no question"; return 1; }
  answer 'Rivo Msg' "$1" || fail "the save question was not answered"
  wait_for "window_of Rivo && ! window_of '$title'" 50 || fail "the main window did not come back alone"
}

# The program holds the database while it runs: it is read before and after.
before=$(tasks)
counts=$(shown)
start_rivo RIVO_RANDOM_SEED=7
wait_main_window || exit 1
ui_click CGraphicListCell "$surname" || fail "the patient $surname is not listed"
open_addons || exit 1

# The board's tile of letter $1 (its place in the alphabet, 0-based): the
# board's 33 tiles follow the media view's two pictures, the answer row's
# frame, its three slots and the board's frame in the dump.
tile_of() { grep -P '^comp\t4\tCGraphicImage\t' "$UI_DUMP" | sed -n "$(($1 + 5))p" | cut -f9-12; }
if launch; then
  shot caption-word
  # With the seed the first word is "kot", hinted "k-t": its "o" (19th
  # letter) completes it, and the smiling picture shows.
  read -r left top w h < <(tile_of 19)
  if [ -n "${h:-}" ]; then
    xdotool mousemove $((left + w / 2)) $((top + h / 2)) click 1
    sleep 1
    shot caption-praise
  else
    fail "no board tiles in the dump"
  fi
  leave_with n
fi
if launch; then
  leave_with t
fi
window_of "$title" >/dev/null && fail "the caption window is still shown at the quit"
quit_rivo
# No stored nothing, Yes one task.
[ "$(tasks)" = $((before + 1)) ] || fail "No and Yes stored $(($(tasks) - before)) tasks, not one"
task=$(sqlite3 "$db" "select max(idZadaniaPacjenta) from ZadaniePacjenta where idZadania = 5")
row=$(sqlite3 -separator ' ' "$db" "select idPacjenta, col5, col4 from ZadaniePacjenta where idZadaniaPacjenta = $task")
[ "$row" = "$patient 1 3" ] || fail "the task row is \"$row\", not \"$patient 1 3\""
words=$(sqlite3 "$db" "select count(*) from ZasobyZadania where idZadaniaPacjenta = $task")
[ "$words" = 1 ] || fail "$words word rows, not one"
letters=$(sqlite3 "$db" "select length(replace(s.napis, ' ', '')) from ZasobyZadania z join Slowa s
  on s.idSlowa = z.idSlowa where z.idZadaniaPacjenta = $task")
kinds=$(sqlite3 -separator ' ' "$db" "select col1, count(*) from DodatkoweZasobyZadania where idZadaniaPacjenta = $task
  group by col1 order by col1" | paste -sd ',')
[ "$kinds" = "0 1,1 $letters,2 33" ] || fail "the working-state rows are \"$kinds\", not \"0 1,1 $letters,2 33\""
options=$(sqlite3 "$db" "select group_concat(idOpcjiZadania) from (select idOpcjiZadania from OpcjeZadaniaPacjenta
  where idZadaniaPacjenta = $task order by idOpcjiZadania)")
[ "$options" = "28,29,30,31,32,33,34,35,36,37,38,39,40,41" ] || fail "the options stored are $options"
[ "$(shown)" -gt "$counts" ] || fail "the patient's counts were not raised"
[ $failures -eq 0 ] && echo "ok: $size"
exit $((failures > 0))
