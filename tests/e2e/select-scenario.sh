#!/usr/bin/env bash
# The odd-one-out exercise end to end, on the X server that run-e2e.sh
# started.
#
#   select-scenario.sh RIVO INSTALLATION REVIEW SIZE MODE
#
# The demo installation with the module SelectDrill (RIVO_E2E_SELECT_MODULE)
# in its "Plugins", the random seed set, the previous selection "predef"
# seeded with four demo words and their pictures, a 3 × 2 board, one odd
# tile, the default picture matching row, "ps", "pdzw" and "pwiz" on.
# MODE "full": the first demo patient chosen on "Pacjent", the exercise's
# row on "Dodatki", started by a double click on "Start" (its second click
# comes as the exercise's window does and answers nothing: no tile has its
# turn before the first deliberate click). The tiles and their items read from
# the dump: five of one item, one of another. An ordinary tile (red mark),
# then the odd one (green mark, smiley); in the second round the odd tile
# at once; the material then runs out: the results without a question,
# the end button, "Zapisanie wyników." answered Yes; "Wyniki" lists the
# task, finished. Then, with two-switch scanning ("ss", "p2s", "zss"), a
# second task by the keys "e" and "w": the odd tile of each round (between
# the two the pointer stops the scanning and "Skanuj" starts it again, after
# which Esc still asks "Zakończenie.", answered No), the end button, the box
# answered by its key. A
# third task by mouse: the odd tile of the first round, Esc in the second,
# "Zakończenie." Yes, the results with one round, the end button,
# "Zapisanie wyników." No. The database after each run (the program holds
# it while it runs): the first task of kind 6 with col1 2, poprawne 2 and
# bledy 1, the scanned one with col1 2, poprawne 2 and bledy 0, none for
# the third; each of the four words shown once in every task.
# RIVO_E2E_SELECT_RUNS=zoo runs instead the task on "Zwierzęta" by the
# surroundings sounds that several of its words share (below).
# MODE "short": started by a double click on "Start" and left with Esc
# before any click of its own: no tile took the second click, nor did the
# main window (one launch: the round's two words counted once each), back
# at once, no question, nothing stored.
set -uo pipefail

mode=$5
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=e2e-common.sh
. "$here/e2e-common.sh"
# shellcheck source=resources-tab.sh
. "$here/resources-tab.sh"

db="$inst/home/rivo.od"
# rivo-admin links every built module into the installation.
[ -e "$inst/home/Plugins/$(basename "$RIVO_E2E_SELECT_MODULE")" ] || { fail "no module SelectDrill in the installation"; exit 1; }
seed_four_word_selection
set_setting 'Options\choose' gcrm32 1
set_setting 'Options\choose' ps 1
set_setting 'Options\choose' lini 0
set_setting 'Options\main' pdzw 1
set_setting 'Options\main' pwiz 1
patient=$(sqlite3 "$db" "select idPacjenta from Pacjenci order by idPacjenta limit 1")
surname=$(sqlite3 "$db" "select nazwisko from Pacjenci where idPacjenta = $patient")
title="Rivo. Wersja Lumira."

# The visible tiles of the exercise's window: "left top width height item".
tiles() {
  awk -F '\t' '$1 == "comp" && $3 == "CCard" && $4 ~ /^tile / { split($4, n, " "); print $9, $10, $11, $12, n[2] }' \
    "$UI_DUMP"
}
# The item shown on exactly one tile, and the rectangle of one tile with
# the other item.
odd_item() { tiles | awk '{print $5}' | sort | uniq -c | awk '$1 == 1 {print $2}'; }
tile_of() { tiles | awk -v item="$1" -v want="$2" '(want == "odd") == ($5 == item) {print; exit}'; }
click_tile() {
  local left top w h rest
  read -r left top w h rest <<<"$1"
  ui_send mousemove $((left + w / 2)) $((top + h / 2)) click 1 || fail "the click on a tile was not handled"
}
# Whether a tile's click is having its turn (its name ends in " turn"); in
# the program's log: whether one had since the start.
in_turn() { awk -F '\t' '$1 == "comp" && $3 == "CCard" && $4 ~ /^tile .* turn$/ { f = 1 } END { exit !f }' "$UI_DUMP"; }
turn_logged() { awk -F '\t' '$1 == "comp" && $3 == "CCard" && $4 ~ /^tile .* turn$/ { f = 1 } END { exit !f }' "$UI_LOG"; }
# Waits for a round whose tiles are not those of $1.
await_new_round() { wait_for "[ \"\$(tiles | sort)\" != \"$1\" ] && [ \$(tiles | wc -l) = 6 ]" "$2"; }
tasks() { sqlite3 "$db" "select count(*) from ZadaniePacjenta where idZadania = 6"; }

# Starts the exercise from its panel (with "double", by a double click) and
# waits for a board of six tiles and for the main window to give way to it.
launch() {
  if [ "${1:-}" = double ]; then
    local left top w h rest
    ui_wait CGraphicButton bStart 600 || { fail "no start button"; return 1; }
    read -r left top w h rest < <(ui_find CGraphicButton bStart)
    xdotool mousemove $((left + w / 2)) $((top + h / 2)) click --repeat 2 --delay 120 1
  else
    ui_click CGraphicButton bStart
  fi
  wait_for "window_of '$title'" 100 || { fail "no exercise window"; return 1; }
  wait_for "[ \$(tiles | wc -l) = 6 ]" 100 || { fail "the board has $(tiles | wc -l) tiles, not 6"; return 1; }
  wait_for "! window_of Rivo" 100 || fail "the main window stayed beside the exercise"
}

# --- With RIVO_E2E_SELECT_RUNS=zoo (on the full demo), in place of the
# rest: "Zwierzęta" by its surroundings sounds (the fifth type of the row's
# list). Five of its words share "podworko" and two "staw"; a word drawn
# sets aside every word that shares its sound, so each round shows two
# different sounds and can be solved, the odd tile each time; the task ends
# in its results with no error when no pair of sounds is left; No to
# saving. The tiles showed surroundings sounds only.
zoo_run() {
  local zoo shown="" round counts odd board shown_errors ids kinds
  zoo=$(sqlite3 -separator ' ' "$db" "select ms.idSlowa, ms.idMultimedia from MultimediaSlowa ms
    join Slowa s on s.idSlowa = ms.idSlowa join Multimedia m on m.idMultimedia = ms.idMultimedia
    join PrzynaleznosciDoGrupy p on p.idSlowa = s.idSlowa join Grupy g on g.idGrupy = p.idGrupy
    where g.nazwa || '' = 'Zwierzęta' and s.dostepny = 1 and m.dostepny = 1 order by ms.idSlowa, ms.idMultimedia")
  [ -n "$zoo" ] || { fail "the demo has no words in \"Zwierzęta\""; return; }
  seed_selection "$zoo" "$(sqlite3 "$db" "select min(idSzablonu) from Szablony where nazwa = 'predef' and typ = 3")"
  set_setting 'Options\choose' ldop 0
  set_text_setting 'Options\choose' dopa "5 0 0 0 "
  start_rivo RIVO_RANDOM_SEED=7
  wait_main_window || return
  ui_click CGraphicListCell "$surname" || { fail "the patient $surname is not listed"; return; }
  open_addons || return
  ui_click CGraphicListCell Wybieranie || { fail "no row \"Wybieranie\""; return; }
  if launch; then
    for round in 1 2 3 4; do
      counts=$(tiles | awk '{print $5}' | sort | uniq -c | awk '{print $1}' | sort -n | paste -sd ' ')
      [ "$counts" = "1 5" ] || { fail "round $round on \"Zwierzęta\" shows its items \"$counts\" times: it cannot be solved"; break; }
      shown="$shown $(tiles | awk '{print $5}' | sort -u | paste -sd ' ')"
      [ "$round" = 1 ] && shot select-zoo
      odd=$(odd_item)
      board=$(tiles | sort)
      click_tile "$(tile_of "$odd" odd)"
      wait_for "ui_find CGraphicGroup results >/dev/null || { [ \"\$(tiles | sort)\" != \"$board\" ] && [ \$(tiles | wc -l) = 6 ]; }" 80 ||
        { fail "neither a new round nor the results after round $round on \"Zwierzęta\""; break; }
      ui_find CGraphicGroup results >/dev/null && break
    done
    if ui_find CGraphicGroup results >/dev/null; then
      shown_errors=$(ui_find CGraphicLabel errors | awk '{print $NF}')
      [ "$shown_errors" = 0 ] || fail "the task on \"Zwierzęta\" shows errors \"$shown_errors\", not 0"
      shot select-zoo-results
      ui_click CGraphicButton bStop
      if wait_for "window_of 'Rivo Msg'" 50; then
        answer 'Rivo Msg' n
      else
        fail "the end button asked nothing after the task on \"Zwierzęta\""
      fi
      wait_for "window_of Rivo && ! window_of '$title'" 50 || fail "the main window did not come back after \"Zwierzęta\""
    else
      fail "the task on \"Zwierzęta\" did not end in its results"
    fi
  fi
  quit_rivo
  [ -n "${shown// /}" ] || return
  ids=$(echo $shown | tr ' ' ',')
  kinds=$(sqlite3 "$db" "select group_concat(distinct idTypu) from Multimedia where idMultimedia in ($ids)")
  [ "$kinds" = 5 ] || fail "the tiles on \"Zwierzęta\" showed media of the types \"$kinds\", not surroundings sounds only"
}

if [ "${RIVO_E2E_SELECT_RUNS:-}" = zoo ]; then
  zoo_run
  echo "took $SECONDS s"
  [ $failures -eq 0 ] && echo "ok: $size zoo"
  exit $((failures > 0))
fi

before=$(tasks)
# How many showings of words the patient has, all words together.
shown_total() { sqlite3 "$db" "select coalesce(sum(liczba), 0) from LiczbaWystapien where idPacjenta = $patient"; }
shown_before=$(shown_total)
start_rivo RIVO_RANDOM_SEED=7
wait_main_window || exit 1
ui_click CGraphicListCell "$surname" || fail "the patient $surname is not listed"
open_addons || exit 1
ui_click CGraphicListCell Wybieranie || fail "no row \"Wybieranie\""

if [ "$mode" = short ]; then
  if launch double; then
    ui_settle
    turn_logged && fail "the double click on \"Start\" answered a tile"
    shot select-board
    xdotool key --window "$(window_of "$title")" Escape
    wait_for "window_of Rivo" 30 || fail "Esc before any click did not bring the main window back"
    window_of 'Rivo Msg' >/dev/null && fail "Esc before any click asked a question"
  fi
  quit_rivo
  [ "$(tasks)" = "$before" ] || fail "Esc before any click stored a task"
  # One launch, one round: its two words were shown once each.
  [ $(($(shown_total) - shown_before)) = 2 ] ||
    fail "the double click counted $(($(shown_total) - shown_before)) showings of words, not the 2 of one round"
  [ $failures -eq 0 ] && echo "ok: $size $mode"
  exit $((failures > 0))
fi

# --- The first task, by mouse, to its end; started by a double click.
if launch double; then
  # The second click was given to the main window: the board is whole and
  # no tile took it.
  ui_settle
  turn_logged && fail "the double click on \"Start\" answered a tile"
  counts=$(tiles | awk '{print $5}' | sort | uniq -c | awk '{print $1}' | sort -n | paste -sd ' ')
  [ "$counts" = "1 5" ] || fail "the tiles show their items \"$counts\" times, not once and five times"
  odd=$(odd_item)
  board=$(tiles | sort)
  # The click is handled once its mark is painted.
  wrong=$(tile_of "$odd" other)
  click_tile "$wrong"
  shot select-wrong
  # With feedback on, a click while a tile's 3 s turn runs is not taken:
  # the dump names the tile "tile ITEM turn" until the turn is over.
  ui_logged CCard "tile ${wrong##* } turn" || fail "the wrong tile's turn is not in the program's log"
  wait_for "! in_turn" 100 || fail "the wrong tile's turn did not end"
  click_tile "$(tile_of "$odd" odd)"
  # The praise face comes a second after the click.
  ui_wait CGraphicImage feedback 30 || fail "no praise face after the odd tile"
  shot select-praise
  await_new_round "$board" 80 || fail "no second round after the odd tile"
  odd=$(odd_item)
  [ -n "$odd" ] || fail "the second round has no odd tile"
  click_tile "$(tile_of "$odd" odd)"
  # The material runs out: the results, without a question.
  wait_for "ui_find CGraphicGroup results" 80 || fail "no results after the second round"
  for value in "rounds 2" "correct 2" "errors 1"; do
    shown=$(ui_find CGraphicLabel "${value% *}" | awk '{print $NF}')
    [ "$shown" = "${value#* }" ] || fail "the results show ${value% *} \"$shown\", not ${value#* }"
  done
  shot select-results
  # No box at any time before the end button (the program's log).
  window_logged 'Rivo Msg' && fail "the results came with a question"
  ui_click CGraphicButton bStop
  if wait_for "window_of 'Rivo Msg'" 50; then
    wait_for "ui_find CGraphicLabel 'Zapisanie wyników.'" 50 || fail "the box is not \"Zapisanie wyników.\""
    answer 'Rivo Msg' t
  else
    fail "the end button asked nothing"
  fi
  wait_for "window_of Rivo && ! window_of '$title'" 50 || fail "the main window did not come back"
  await_main_painted
  # The stored task is listed at once on "Wyniki", finished.
  ui_click_tab Wyniki || fail "no \"Wyniki\" tab in the dump"
  ui_wait CGraphicListView results 50 || fail "the \"Wyniki\" tab shows no results list"
  listed=$(row_of_list results Wybieranie)
  case "$listed" in
    "Wybieranie|zakończone|"*) ;;
    *) fail "\"Wyniki\" does not list the finished task: \"$listed\"" ;;
  esac
  shot select-results-tab
fi
quit_rivo
[ "$(tasks)" = $((before + 1)) ] || fail "$(($(tasks) - before)) tasks of kind 6 stored by the first task, not 1"
row=$(sqlite3 -separator ' ' "$db" "select idPacjenta, col1, poprawne, bledy, czasWykonania > 0 from ZadaniePacjenta
  where idZadania = 6 order by idZadaniaPacjenta desc limit 1")
[ "$row" = "$patient 2 2 1 1" ] || fail "the stored task reads \"$row\", not \"$patient 2 2 1 1\""
words=$(od -An -tu4 -w8 -v "$inst/predef.seeded" | awk '{print $1}' | paste -sd ,)
# How often the patient was shown each of the four words, in word order.
counts() {
  sqlite3 "$db" "select group_concat(liczba, ' ') from (select liczba from LiczbaWystapien
    where idPacjenta = $patient and idSlowa in ($words) order by idSlowa)"
}
[ "$(counts)" = "1 1 1 1" ] || fail "after the first task the four words count \"$(counts)\", not once each"

# The patient chosen on "Pacjent", the exercise's row on "Dodatki".
choose_row() {
  wait_main_window || return 1
  ui_click CGraphicListCell "$surname" || { fail "the patient $surname is not listed"; return 1; }
  open_addons || return 1
  ui_click CGraphicListCell Wybieranie || { fail "no row \"Wybieranie\""; return 1; }
}

# --- A second task by two switches alone: "e" steps, "w" presses; the
# pointer never moves.
set_setting 'Options\main' ss 1
set_setting 'Options\main' p1s 0
set_setting 'Options\main' p2s 1
set_setting 'Options\main' wss 0
set_setting 'Options\main' zss 1
start_rivo RIVO_RANDOM_SEED=7
if choose_row && launch; then
  gid=$(window_of "$title")
  key() { ui_send key --window "$gid" "$1"; }
  # The scanner starts each round before its list: the two buttons ("zss"),
  # then the tiles column by column. Steps with "e" to the entry $1 (from 0)
  # and presses it with "w".
  press_at() {
    local s
    for ((s = 0; s <= $1; ++s)); do key e; done
    key w
  }
  # The pointer moved stops the scanning and shows "Skanuj"; clicked, it
  # starts the scanning again, and the window's own keys still work: Esc
  # in a task begun asks to end, answered No.
  restart_scanning() {
    xdotool mousemove $((width / 3)) $((height / 3)) sleep 0.2 mousemove $((width / 3 + 20)) $((height / 3 + 20))
    if ui_wait CGraphicButton bStartSkan 50; then
      ui_click CGraphicButton bStartSkan || fail "the click on \"Skanuj\" was not handled"
      wait_for "! ui_find CGraphicButton bStartSkan" 50 || fail "\"Skanuj\" did not start the scanning again"
      key Escape
      if wait_for "ui_find CGraphicLabel 'Zakończenie.'" 50; then
        shot select-scan-restarted-esc
        xdotool key --window "$(window_of 'Rivo Msg')" n
        wait_for "! window_of 'Rivo Msg' && [ \$(tiles | wc -l) = 6 ]" 50 || fail "No to \"Zakończenie.\" did not give the board back"
      else
        fail "Esc after \"Skanuj\" asked nothing"
      fi
    else
      fail "moving the pointer did not stop the scanning"
    fi
  }
  # A key press the scanner ignores first: a first press under Xvfb can be lost.
  key x
  for round in 1 2; do
    odd=$(odd_item)
    [ -n "$odd" ] || { fail "round $round of the scanned task has no odd tile"; break; }
    board=$(tiles | sort)
    at=$(tiles | sort -n -k1,1 -k2,2 | awk -v item="$odd" '$5 == item {print NR + 1; exit}')
    [ "$round" = 1 ] && shot select-scanned-board
    press_at "$at"
    if [ "$round" = 1 ]; then
      await_new_round "$board" 80 || { fail "no second round in the scanned task"; break; }
      restart_scanning
    fi
  done
  wait_for "ui_find CGraphicGroup results" 80 || fail "no results after the scanned task"
  shown=$(ui_find CGraphicLabel errors | awk '{print $NF}')
  [ "$shown" = 0 ] || fail "the scanned task shows errors \"$shown\", not 0"
  shot select-scanned-results
  # On the results the list holds the end button first.
  press_at 0
  if wait_for "window_of 'Rivo Msg'" 50; then
    wait_for "ui_find CGraphicLabel 'Zapisanie wyników.'" 50 || fail "the box is not \"Zapisanie wyników.\""
    xdotool key --window "$(window_of 'Rivo Msg')" t
  else
    fail "the end button pressed by the switch asked nothing"
  fi
  wait_for "window_of Rivo && ! window_of '$title'" 50 || fail "the main window did not come back after the scanned task"
fi
quit_rivo
[ "$(tasks)" = $((before + 2)) ] || fail "$(($(tasks) - before)) tasks of kind 6 stored after the scanned task, not 2"
row=$(sqlite3 -separator ' ' "$db" "select idPacjenta, col1, poprawne, bledy from ZadaniePacjenta
  where idZadania = 6 order by idZadaniaPacjenta desc limit 1")
[ "$row" = "$patient 2 2 0" ] || fail "the scanned task reads \"$row\", not \"$patient 2 2 0\""
[ "$(counts)" = "2 2 2 2" ] || fail "after the scanned task the four words count \"$(counts)\", not twice each"

# --- A third task, by mouse again: Esc in its second round, then No to saving.
set_setting 'Options\main' ss 0
start_rivo RIVO_RANDOM_SEED=7
if choose_row && launch; then
  odd=$(odd_item)
  board=$(tiles | sort)
  click_tile "$(tile_of "$odd" odd)"
  await_new_round "$board" 80 || fail "no second round in the second task"
  xdotool key --window "$(window_of "$title")" Escape
  if wait_for "window_of 'Rivo Msg'" 50; then
    wait_for "ui_find CGraphicLabel 'Zakończenie.'" 50 || fail "Esc did not ask \"Zakończenie.\""
    answer 'Rivo Msg' t
  else
    fail "Esc in a running task asked nothing"
  fi
  wait_for "ui_find CGraphicGroup results" 50 || fail "no results after ending the task"
  shown=$(ui_find CGraphicLabel rounds | awk '{print $NF}')
  [ "$shown" = 1 ] || fail "the ended task shows $shown rounds, not 1"
  shot select-ended
  ui_click CGraphicButton bStop
  if wait_for "window_of 'Rivo Msg'" 50; then
    answer 'Rivo Msg' n
  else
    fail "the end button asked nothing after the ended task"
  fi
  wait_for "window_of Rivo && ! window_of '$title'" 50 || fail "the main window did not come back after No"
fi

quit_rivo
[ "$(tasks)" = $((before + 2)) ] || fail "the task answered No stored a row"
[ "$(counts)" = "3 3 3 3" ] || fail "after the third task the four words count \"$(counts)\", not three times each"

echo "took $SECONDS s"
[ $failures -eq 0 ] && echo "ok: $size $mode"
exit $((failures > 0))
