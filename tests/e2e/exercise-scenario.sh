#!/usr/bin/env bash
# The question-and-answer exercise end to end, on the X server that
# run-e2e.sh started, with the ExerciseDrill module that rivo-admin linked
# into the demo installation.
#
#   exercise-scenario.sh RIVO INSTALLATION REVIEW SIZE MODE
#
# The previous selection holds four demo words with a picture and a narrator
# recording each; the exercise is set to one row picture → narrator
# recording, 3 candidates, 3 words in random order (a given number of words needs it), praise and the automatic
# advance on; the main settings turn the sound and picture praise on.
# MODE "full": the patient chosen, the exercise started from "Dodatki"; a
# wrong candidate brings the sad picture and no advance, the right one the
# next step; Help marks the right candidate; the results page after step 3;
# the save question held up 2 s right after step 3's answer, Cancel: step 3
# stays until the advance after the box; Esc with Cancel goes on, Esc with
# Yes saves; the row and its resources are checked in the database; the task
# continued from "Wyniki" opens on its results page and leaves with Esc
# storing nothing. Then every word in list order with one word's narrator
# recording taken away after step 1: one "Plik nieistnieje" box, that word
# never shown again, the run of three stored without it; continued after its
# question's word is put outside its material, "Brak zasobu…" and back on
# the main window; before that, the same with every word of the task's
# selection made unavailable (see continue_without_words).
# MODE "short": the exercise started on the smaller screen ("1024_" skin),
# its first step and the results page photographed, left with Esc and Yes;
# then one start each for the other question kinds (caption, narrator
# recording, scene video, letters, photo), their first step photographed
# and checked, left with Esc and No; then nineteen words, more steps than
# that results page holds, which its list scrolls to with the wheel; then
# the stored task continued after every word of its selection was made
# unavailable: "Brak zasobu…", no exercise window, its rows unchanged.
# With RIVO_E2E_EXERCISE=test the test build instead: a choice changed and
# step 2 left open, saved open; continued, step 2 answered, End test, saved.
# With RIVO_E2E_EXERCISE=scan the run by switch scanning alone (see there);
# with RIVO_E2E_EXERCISE=retry a commit the disk refuses, then Yes again.
# Each run reads its first step from the dump: the question and the 3
# candidates inside the window, nothing outside the screen.
set -uo pipefail

mode=$5
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=e2e-common.sh
. "$here/e2e-common.sh"
# shellcheck source=resources-tab.sh
. "$here/resources-tab.sh"

exercise='Rivo. Wersja Lumira.'
db="$inst/home/rivo.od"

[ -e "$inst/home/Plugins/ExerciseDrill.so" ] || { fail "the installation has no ExerciseDrill module"; exit 1; }

# Four words with a picture and a narrator recording (types 1 and 4).
pairs=$(sqlite3 -separator ' ' "$db" "select ms.idSlowa, ms.idMultimedia from MultimediaSlowa ms
  join Multimedia m on m.idMultimedia = ms.idMultimedia join Slowa s on s.idSlowa = ms.idSlowa
  where s.dostepny = 1 and m.dostepny = 1 and m.idTypu in (1, 4) and ms.idSlowa in (
    select a.idSlowa from MultimediaSlowa a join Multimedia ma on ma.idMultimedia = a.idMultimedia
    join MultimediaSlowa b on b.idSlowa = a.idSlowa join Multimedia mb on mb.idMultimedia = b.idMultimedia
    where ma.idTypu = 1 and mb.idTypu = 4 group by a.idSlowa order by a.idSlowa limit 4)
  order by ms.idSlowa, ms.idMultimedia")
[ "$(echo "$pairs" | cut -d' ' -f1 | sort -u | wc -l)" = 4 ] ||
  { fail "the demo has fewer than four words with a picture and a recording"; exit 1; }
seed_selection "$pairs"
# The type boxes list "wszystkie", then caption, picture, photo, narrator…
set_setting 'Options\cw' ldop 0
set_text_setting 'Options\cw' dopa "2 0 0 0 "
set_text_setting 'Options\cw' dopb "4 0 0 0 "
set_text_setting 'Options\cw' lWyb 3
set_text_setting 'Options\cw' lSl 3
set_setting 'Options\cw' wsz 0
set_setting 'Options\cw' nwsz 1
# A given number of words needs the random order: list order takes them all.
set_setting 'Options\cw' pok 0
set_setting 'Options\cw' los 1
set_setting 'Options\cw' poch 1
set_setting 'Options\cw' aPrz 1
set_setting 'Options\main' pdzw 1
set_setting 'Options\main' pwiz 1

patient=$(sqlite3 "$db" "select idPacjenta from Pacjenci order by idPacjenta limit 1")
surname=$(sqlite3 "$db" "select nazwisko from Pacjenci where idPacjenta = $patient")

# Steps with w until the highlight stands on the item named $1.
scan_to() {
  local i
  for ((i = 0; i < 10; ++i)); do
    [ "$(scan_marked)" = "$1" ] && return 0
    scan_key w
  done
  fail "w never reached \"$1\" (mark: \"$(scan_marked)\")"
  return 1
}
# Steps with w to a candidate of another word than $1.
scan_to_wrong() {
  local i mark
  for ((i = 0; i < 10; ++i)); do
    scan_key w
    mark=$(scan_marked)
    [ "${mark#answer }" != "$mark" ] && [ "$mark" != "answer $1" ] && return 0
  done
  fail "w never reached a wrong candidate (mark: \"$(scan_marked)\")"
  return 1
}
# The words of the candidates Help marks in the dump or log $1.
hinted() { awk -F '\t' '$1 == "comp" && $4 ~ /^answer [0-9]+ hint$/ { split($4, w, " "); print w[2] }' "$1" 2>/dev/null; }
# The candidates, "left top width height word", in the dump's order.
answers() { awk -F '\t' '$1 == "comp" && $4 ~ /^answer / { split($4, w, " "); print $9, $10, $11, $12, w[2] }' "$UI_DUMP"; }
# Clicks the candidate of the word $1, or with "wrong" one of another word.
click_answer() {
  local left top w h word
  while read -r left top w h word; do
    if { [ "$1" = wrong ] && [ "$word" != "$(question)" ]; } || [ "$word" = "$1" ]; then
      ui_send mousemove $((left + w / 2)) $((top + h / 2)) click 1
      return 0
    fi
  done < <(answers)
  fail "no candidate \"$1\" on the step of word $(question)"
  return 1
}
# The exercise window's own component lines (the hidden main window may
# list a control of the same name).
window_comps() { awk -F '\t' -v t="$exercise" '$1 == "window" { w = ($3 == t) } w && $1 == "comp"' "$UI_DUMP"; }
# The step read from the dump: its question and its 3 candidates inside the
# exercise window, and no component of that window outside the screen.
check_step_dump() {
  local box
  box=$(awk -F '\t' -v t="$exercise" '$1 == "window" && $3 == t { print $4, $5, $6, $7 }' "$UI_DUMP")
  [ -n "$box" ] || { fail "the exercise window is not in the dump"; return 1; }
  window_comps | awk -F '\t' -v box="$box" -v sw="$width" -v sh="$height" '
    BEGIN { split(box, b, " "); r = b[1] + b[3]; d = b[2] + b[4] }
    function inside(l, t, w, h) { return l >= b[1] && t >= b[2] && l + w <= r && t + h <= d }
    $4 ~ /^question / && inside($9, $10, $11, $12) { q++ }
    $4 ~ /^answer / && inside($9, $10, $11, $12) { a++ }
    $9 < 0 || $10 < 0 || $9 + $11 > sw || $10 + $12 > sh { print "outside the screen: " $3 " " $4 " " $9 " " $10 " " $11 " " $12; bad = 1 }
    END { if (q != 1) { print "questions inside the window: " q + 0; bad = 1 }
          if (a != 3) { print "candidates inside the window: " a + 0; bad = 1 }
          exit bad }' || { fail "the step of word $(question) does not stand in the window"; return 1; }
}
# Waits up to 4 s for the question to change from $1.
await_next() { wait_for "[ \"\$(question)\" != '$1' ]" 40 || fail "the step of word $1 stayed"; }

# The hand-over from the window $1 to the window $2 within 5 s.
handover() {
  local i
  for ((i = 0; i < 100; ++i)); do
    window_of "$2" >/dev/null && ! window_of "$1" >/dev/null && return 0
    sleep 0.05
  done
  fail "\"$1\" did not give way to \"$2\""
  return 1
}

last_task() { sqlite3 "$db" "select coalesce(max(idZadaniaPacjenta), 0) from ZadaniePacjenta"; }

# The program started on the patient's "Wyniki" tab, an exercise row chosen.
open_exercise_result() {
  start_rivo
  wait_main_window || exit 1
  ui_click CGraphicListCell "$surname" || fail "the patient $surname is not listed"
  ui_click_tab Wyniki || fail "no \"Wyniki\" tab in the dump"
  ui_wait CGraphicListView results 50 || fail "the \"Wyniki\" tab shows no results list"
  click_cell results Cwiczenia
}

# The stored task $1 after every word of its selection was made unavailable
# (Slowa.dostepny 0, as the manager's switch stores it): continued, its
# selection is empty. The program's box says the material is missing, no
# exercise window comes, the main window takes the next click, and the
# task's rows stay as they were. The words are made available again after.
continue_without_words() {
  local task=${1:-0} template unavailable stored after
  template=$(sqlite3 "$db" "select idSzablonu from ZadaniePacjenta where idZadaniaPacjenta = $task")
  unavailable=$({
    [ -n "$template" ] && od -An -tu4 -w8 -v "$inst/home/data/sh/$template" 2>/dev/null | awk '{print $1}'
    sqlite3 "$db" "select idSlowa from ZasobyZadania where idZadaniaPacjenta = $task"
  } | sort -un | paste -sd, -)
  sqlite3 "$db" "update Slowa set dostepny = 0 where idSlowa in (${unavailable:-0})"
  stored=$(sqlite3 "$db" "select * from ZadaniePacjenta where idZadaniaPacjenta = $task;
    select * from ZasobyZadania where idZadaniaPacjenta = $task order by krok, kolejnosc")
  open_exercise_result
  wait_for "ui_find CGraphicButton bPreview >/dev/null || ui_find CGraphicButton bContinue >/dev/null" 30
  if ui_find CGraphicButton bPreview >/dev/null; then ui_click CGraphicButton bPreview; else ui_click CGraphicButton bContinue; fi ||
    fail "no Continue or Preview button"
  if wait_for "ui_find CGraphicLabel 'Brak zasobu wykorzystywanego w wybranym zadaniu.' >/dev/null" 100; then
    [ -z "$(question)" ] || fail "a step stands behind the box of a task without any of its words"
    answer_box 'Rivo Msg' o "$review/e2e-$size-exercise-all-words-unavailable.png"
    handover "$exercise" Rivo
    wait_for "! window_of 'Rivo Msg' >/dev/null" 50 || fail "the box stayed"
    wait_for "painted_in_dump Rivo" 50 || fail "the main window is not painted again"
    ui_click_tab Pacjent || fail "the main window takes no click after the box"
  else
    shot exercise-all-words-unavailable-failed
    fail "continuing the task whose words are all unavailable showed no \"Brak zasobu…\" box"
  fi
  quit_rivo
  after=$(sqlite3 "$db" "select * from ZadaniePacjenta where idZadaniaPacjenta = $task;
    select * from ZasobyZadania where idZadaniaPacjenta = $task order by krok, kolejnosc")
  [ -n "$stored" ] && [ "$after" = "$stored" ] || fail "continuing the task whose words are all unavailable changed its stored rows"
  sqlite3 "$db" "update Slowa set dostepny = 1 where idSlowa in (${unavailable:-0})"
}

# The patient, "Dodatki", the row $1 (Cwiczenia by default) and its start.
launch() {
  ui_click CGraphicListCell "$surname" || { fail "the patient $surname is not listed"; return 1; }
  open_addons || return 1
  ui_click CGraphicListCell "${1:-Cwiczenia}" || { fail "no row \"${1:-Cwiczenia}\""; return 1; }
  ui_click CGraphicButton bStart
  wait_for "window_of '$exercise'" 100 || { fail "no exercise window"; return 1; }
  handover Rivo "$exercise" || { shot exercise-launch-failed; return 1; }
  gid=$(window_of "$exercise")
  ui_wait CGraphicGroup contentGroup 50 || fail "the exercise window is not in the dump"
  wait_for "[ -n \"\$(question)\" ]" 50 || fail "no step shown"
}

# Esc on the exercise window, answered with the key $1 of the box; the box
# held up $2 milliseconds of the program's clock where asked and
# photographed as $3 when named.
esc_answer() {
  local i
  for ((i = 0; i < 5; ++i)); do
    xdotool key --window "$gid" Escape
    wait_for "window_of 'Rivo Msg'" 20 && break
  done
  window_of 'Rivo Msg' >/dev/null || { fail "Esc brought no question"; return 1; }
  # A hold is asked only where the step checks that nothing moves under the box.
  [ -z "${2:-}" ] || ui_await_program_ms "$(window_of 'Rivo Msg')" "$2" || fail "the program's clock was not read"
  [ -z "${3:-}" ] || shot "$3"
  answer 'Rivo Msg' "$1"
  xdotool keyup Escape 2>/dev/null
  wait_for "! window_in_dump 'Rivo Msg'" 50
}

# --- The test build (RIVO_E2E_EXERCISE=test): choices changed and one step
# left open, saved; continued, completed and closed with End test, saved.
if [ "${RIVO_E2E_EXERCISE:-}" = test ]; then
  set_setting 'Options\test' ldop 0
  set_text_setting 'Options\test' dopa "2 0 0 0 "
  set_text_setting 'Options\test' dopb "4 0 0 0 "
  set_text_setting 'Options\test' lWyb 3
  set_text_setting 'Options\test' lSl 3
  set_setting 'Options\test' wsz 0
  set_setting 'Options\test' nwsz 1
  set_setting 'Options\test' pok 0
  set_setting 'Options\test' los 1
  set_setting 'Options\test' aPrz 0
  before=$(last_task)
  start_rivo
  wait_main_window || exit 1
  launch Test || { quit_rivo; exit 1; }
  [ -z "$(window_comps | awk -F '\t' '$4 == "bHelp"')" ] || fail "the test shows a Help button"
  check_step_dump
  s1=$(question)
  click_answer wrong
  click_answer "$s1"  # the choice changed
  shot exercise-test-choice
  ui_click CGraphicButton bNext
  await_next "$s1"
  s2=$(question)  # left without an answer
  ui_click CGraphicButton bNext
  await_next "$s2"
  s3=$(question)
  click_answer "$s3"
  # Next past the last step opens the results page (Results is only
  # offered once every step has been reached); a test whose last step is
  # answered opens there again when continued.
  ui_click CGraphicButton bNext
  ui_wait CGraphicListView resultsList 50 || fail "Next on the last step showed no results page"
  shot exercise-test-results-open
  for text in "udzielono odpowiedzi" "brak odpowiedzi (wróć do zadania i uzupełnij)"; do
    ui_find CGraphicLabel "$text" >/dev/null || fail "the open test's legend lacks \"$text\""
  done
  esc_answer t
  handover "$exercise" Rivo
  quit_rivo
  task=$(sqlite3 "$db" "select max(idZadaniaPacjenta) from ZadaniePacjenta where idZadaniaPacjenta > $before")
  [ "$(sqlite3 "$db" "select idZadania, col2 from ZadaniePacjenta where idZadaniaPacjenta = ${task:-0}")" = "4|0" ] ||
    fail "the open test was not stored as kind 4 with col2 0"

  start_rivo
  wait_main_window || exit 1
  ui_click CGraphicListCell "$surname" || fail "the patient $surname is not listed"
  ui_click_tab Wyniki || fail "no \"Wyniki\" tab in the dump"
  ui_wait CGraphicListView results 50 || fail "the \"Wyniki\" tab shows no results list"
  click_cell results Test
  ui_click CGraphicButton bContinue || fail "no Continue button"
  wait_for "window_of '$exercise'" 100 || { fail "Continue opened no test window"; quit_rivo; exit 1; }
  gid=$(window_of "$exercise")
  ui_wait CGraphicListView resultsList 50 || fail "the continued test did not open on its results page"
  click_cell resultsList 2
  wait_for "[ \"\$(question)\" = '$s2' ]" 30 || fail "row 2 did not show step 2"
  click_answer "$s2"
  ui_click CGraphicButton bResults
  ui_wait CGraphicButton bEndTest 50 || fail "no End test button"
  ui_click CGraphicButton bEndTest
  ui_wait CGraphicLabel "odpowiedź prawidłowa" 30 || fail "End test showed no closed legend"
  ui_find CGraphicButton bEndTest >/dev/null && fail "End test stayed"
  shot exercise-test-results-closed
  click_cell resultsList 1
  ui_wait CGraphicGroup testClosedBand 30 || fail "the closed test's step shows no band"
  shot exercise-test-closed-step
  esc_answer t
  handover "$exercise" Rivo
  quit_rivo
  row=$(sqlite3 -separator ' ' "$db" "select idZadania, col2, poprawne + bledy + niewykonane from ZadaniePacjenta
    where idZadaniaPacjenta = ${task:-0}")
  [ "$row" = "4 1 3" ] || fail "the closed test reads \"$row\", not \"4 1 3\""
  echo "took $SECONDS s"
  [ $failures -eq 0 ] && echo "ok: $size test"
  exit $((failures > 0))
fi

# --- A commit the disk refuses, then "Tak" again (RIVO_E2E_EXERCISE=retry):
# the program runs on the failing disk (RIVO_E2E_FAILING_SYNC, preloaded),
# which refuses the next commit while a flag file exists. The first "Tak"
# says the results were not saved and the run goes on; the second stores
# the task once, under a template row of its own that holds this run's
# material (its file and its mirror rows), not "predef" nor an id the
# rolled-back try had and the exit gave away.
if [ "${RIVO_E2E_EXERCISE:-}" = retry ]; then
  [ -f "${RIVO_E2E_FAILING_SYNC:-}" ] || { fail "no failing-disk library (RIVO_E2E_FAILING_SYNC)"; exit 1; }
  flag="$inst/refuse-commit"
  before=$(last_task)
  # The preloaded library comes before the sanitizer's run time.
  start_rivo LD_PRELOAD="$RIVO_E2E_FAILING_SYNC" RIVO_FAILING_SYNC_FLAG="$flag" \
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0"
  wait_main_window || exit 1
  launch || { quit_rivo; exit 1; }
  s1=$(question)
  click_answer "$s1" && await_next "$s1"
  for ((i = 0; i < 5; ++i)); do
    xdotool key --window "$gid" Escape
    wait_for "window_of 'Rivo Msg'" 20 && break
  done
  wait_for "ui_find CGraphicLabel 'Czy chcesz zapisać wyniki ?' >/dev/null" 50 || fail "Esc brought no save question"
  : >"$flag"
  answer 'Rivo Msg' t
  xdotool keyup Escape 2>/dev/null
  if wait_for "ui_text_starting CGraphicLabel 'Nie udało się zapisać wyników.' >/dev/null" 100; then
    [ -e "$flag" ] && fail "the commit was not the one refused (the flag is still there)"
    # The box says why, naming the database.
    ui_text_starting CGraphicLabel 'Nie udało się zapisać wyników.' |
      grep -qF 'Błąd odczytu lub zapisu pliku bazy danych (baza danych "rivo.od")' ||
      fail "the failure box gave no reason: $(ui_text_starting CGraphicLabel 'Nie udało się zapisać wyników.')"
    shot exercise-commit-refused
    answer 'Rivo Msg' o
    wait_for "! window_in_dump 'Rivo Msg'" 50 || fail "the failure box stayed"
    window_of "$exercise" >/dev/null || fail "the refused save ended the run"
    esc_answer t
    handover "$exercise" Rivo
  else
    fail "the refused commit brought no \"Nie udało się zapisać wyników.\""
    shot exercise-commit-not-refused
  fi
  quit_rivo
  rm -f "$flag"
  [ "$(sqlite3 "$db" "select count(*) from ZadaniePacjenta where idZadaniaPacjenta > $before")" = 1 ] ||
    fail "the second \"Tak\" did not store one task"
  task=$(sqlite3 "$db" "select max(idZadaniaPacjenta) from ZadaniePacjenta where idZadaniaPacjenta > $before")
  template=$(sqlite3 "$db" "select idSzablonu from ZadaniePacjenta where idZadaniaPacjenta = ${task:-0}")
  row=$(sqlite3 -separator ' ' "$db" "select nazwa, typ from Szablony where idSzablonu = ${template:-0}")
  [ "$row" = "nazwa 1" ] || fail "the task's template ${template:-none} reads \"$row\", not \"nazwa 1\""
  # The material of this run: the seeded selection's pairs, in any order.
  material=$(od -An -tu4 -w8 -v "$inst/predef.seeded" | awk '{print $1, $2}' | sort)
  file=$(find "$inst/home" -ipath "*/data/sh/${template:-0}" | head -n 1)
  [ -n "$file" ] && [ "$(od -An -tu4 -w8 -v "$file" | awk '{print $1, $2}' | sort)" = "$material" ] ||
    fail "the template file of ${template:-none} does not hold the run's material"
  mirror=$(find "$inst/home" -ipath "*/data/sh/szablony.de" | head -n 1)
  [ -n "$mirror" ] && [ "$(sqlite3 -separator ' ' "$mirror" "select idSlowa, idMultimedia from SlowaWSzablonie
    where idSzablonu = ${template:-0}" | sort)" = "$material" ] ||
    fail "the mirror rows of template ${template:-none} are not the run's material"
  echo "took $SECONDS s"
  [ $failures -eq 0 ] && echo "ok: $size retry"
  exit $((failures > 0))
fi

# --- By switch scanning alone (RIVO_E2E_EXERCISE=scan): a narrator
# recording asks, three pictures answer. The mouse ends the scanning that
# the run starts with and clicks the scan button once; from then on only the
# keys w (next), q (back), e (answer) and p (enlarge) and Esc are used, and
# the pointer never moves. Before that click, Esc works with scanning ended
# by the pointer. The dump's scan mark shows where the highlight
# stands.
if [ "${RIVO_E2E_EXERCISE:-}" = scan ]; then
  set_text_setting 'Options\cw' dopa "4 0 0 0 "
  set_text_setting 'Options\cw' dopb "2 0 0 0 "
  set_setting 'Options\main' ss 1
  set_setting 'Options\main' p1s 0
  set_setting 'Options\main' p2s 1
  set_setting 'Options\main' zss 1
  before=$(last_task)
  start_rivo
  wait_main_window || exit 1
  launch || { quit_rivo; exit 1; }
  # The run starts scanning on its first step: the question is highlighted
  # and the scan button hidden.
  wait_for "[ \"\$(scan_marked)\" = \"question \$(question)\" ]" 30 ||
    fail "the first step's question is not highlighted (mark: \"$(scan_marked)\")"
  ui_find CGraphicButton bStartSkan >/dev/null && fail "the scan button is shown while scanning runs"
  # Two movements within the guard end scanning and bring the button back;
  # Esc still asks (Cancel goes on, scanning again), and so does the pointer.
  # The second is sent once the first has been handled: two moves the
  # program reads in one go count as one.
  end_scanning() {
    xdotool mousemove_relative -- -40 -40
    ui_settle "$gid" || fail "the first movement was not handled"
    xdotool mousemove_relative -- -40 -40
    ui_wait CGraphicButton bStartSkan 30 || fail "two movements did not end scanning"
  }
  end_scanning
  [ -z "$(scan_marked)" ] || fail "the highlight stayed after scanning ended"
  esc_answer c
  window_of "$exercise" >/dev/null || fail "Cancel ended the run"
  wait_for "! ui_find CGraphicButton bStartSkan" 30 || fail "Cancel did not resume scanning"
  end_scanning
  ui_click CGraphicButton bStartSkan
  wait_for "! ui_find CGraphicButton bStartSkan" 30 || fail "the scan button's click did not start scanning"
  scan_key() { ui_send key --window "$gid" "$1"; }
  # A first key under Xvfb can be lost: one the window ignores.
  scan_key x
  for step in 1 2 3; do
    word=$(question)
    [ -n "$word" ] || { fail "no step $step"; break; }
    if [ "$step" = 1 ]; then
      # Back and forth: w twice, q once stands on the first candidate again.
      scan_key w
      first=$(scan_marked)
      scan_key w
      scan_key q
      [ "$(scan_marked)" = "$first" ] || fail "q did not go back to $first (mark: \"$(scan_marked)\")"
      shot exercise-scan-step
      # p on a wrong candidate opens its picture enlarged; it answers nothing.
      scan_to_wrong "$word" && scan_key p
      if wait_for "window_of 'Rivo Msg'" 30 && wait_for "painted_in_dump 'Rivo Msg'" 50; then
        shot exercise-scan-enlarged
        box=$(window_of 'Rivo Msg')
        xdotool key --window "$box" e
        wait_for "! window_of 'Rivo Msg'" 30 || fail "the switch key did not close the enlarged picture"
        # The release went to the closed box: the server would drop the
        # next "e" (see answer-box.sh).
        xdotool keyup e 2>/dev/null
        wait_for "! window_in_dump 'Rivo Msg'" 50
      else
        fail "p opened no enlarged picture"
      fi
      [ "$(question)" = "$word" ] || fail "the enlarged picture answered the step"
    fi
    scan_to "answer $word" || break
    scan_key e
    [ "$step" = 3 ] || { await_next "$word"; wait_for "[ \"\$(scan_marked)\" = \"question \$(question)\" ]" 30 ||
      fail "step $((step + 1)) does not start on its question (mark: \"$(scan_marked)\")"; }
  done
  ui_wait CGraphicListView resultsList 60 || fail "no results page after the scanned steps"
  shot exercise-scan-results
  [ "$(scan_marked)" = bExit ] || fail "the results page does not start on Exit (mark: \"$(scan_marked)\")"
  # Nothing the program did (the enlarged picture confines the pointer)
  # counted as the mouse moving: scanning still runs.
  ui_find CGraphicButton bStartSkan >/dev/null && fail "scanning ended during the scanned run"
  xdotool key --window "$gid" Escape
  if wait_for "window_of 'Rivo Msg'" 30 && wait_for "painted_in_dump 'Rivo Msg'" 50; then
    xdotool keyup Escape 2>/dev/null
    xdotool key --window "$(window_of 'Rivo Msg')" t
    handover "$exercise" Rivo
    xdotool keyup t 2>/dev/null
  else
    fail "Esc on the scanned results page brought no question"
  fi
  quit_rivo
  row=$(sqlite3 -separator ' ' "$db" "select idZadania, poprawne, bledy, niewykonane from ZadaniePacjenta
    where idZadaniaPacjenta > $before")
  [ "$row" = "3 3 0 0" ] || fail "the scanned run stored \"$row\", not \"3 3 0 0\""
  echo "took $SECONDS s"
  [ $failures -eq 0 ] && echo "ok: $size scan"
  exit $((failures > 0))
fi

if [ "$mode" = short ]; then
  before=$(last_task)
  start_rivo
  wait_main_window || exit 1
  if launch; then
    content=$(ui_find CGraphicGroup contentGroup | cut -d' ' -f1-4)
    echo "the content group stands at $content"
    shot exercise-picture-step
    check_step_dump
    first=$(question)
    click_answer "$first" && await_next "$first"
    for _ in 1 2; do
      q=$(question)
      click_answer "$q" && await_next "$q"
    done
    ui_wait CGraphicListView resultsList 50 || {
      fail "no results page after three steps"
      shot exercise-no-results
      awk -F '\t' '$1 == "comp" && $4 != "" { print $3, $4 }' "$UI_DUMP" | sort | uniq -c
    }
    shot exercise-results
    esc_answer t
    handover "$exercise" Rivo
  fi
  quit_rivo
  saved=$(last_task)
  [ "$saved" -gt "$before" ] || fail "Yes after the three steps stored no task"
  echo "picture → narrator took $SECONDS s"
  # The other question kinds, each on its first step, with the answer kinds
  # varied among them: "kind question-box answer-box" (box entries as above:
  # 1 caption, 2 picture, 3 photo, 4 narrator, 9 scene video, 10 letters).
  # The selection holds every item of those kinds; only kot and samochód
  # have a scene.
  pairs=$(sqlite3 -separator ' ' "$db" "select ms.idSlowa, ms.idMultimedia from MultimediaSlowa ms
    join Multimedia m on m.idMultimedia = ms.idMultimedia join Slowa s on s.idSlowa = ms.idSlowa
    where s.dostepny = 1 and m.dostepny = 1 and m.idTypu in (1, 2, 4, 9, 12, 13) order by ms.idSlowa, ms.idMultimedia")
  seed_selection "$pairs" "$(sqlite3 "$db" "select min(idSzablonu) from Szablony where nazwa = 'predef' and typ = 3")"
  # A given number of words needs that many words with both kinds: 2 for
  # the scene.
  set_text_setting 'Options\cw' lSl 2
  while read -r kind left right; do
    set_text_setting 'Options\cw' dopa "$left 0 0 0 "
    set_text_setting 'Options\cw' dopb "$right 0 0 0 "
    start=$SECONDS
    start_rivo
    wait_main_window || break
    # Stopped on a failed start: a box left up would hold the quit.
    launch || { shot "exercise-$kind-failed"; stop_rivo; continue; }
    # The pointer on the first candidate: letters, captions and videos
    # answer as numbered tiles that show their candidate while pointed at.
    read -r l t w h _ < <(answers)
    xdotool mousemove $((l + w / 2)) $((t + h / 2))
    ui_settle "$gid"
    shot "exercise-$kind-step"
    check_step_dump
    esc_answer n
    handover "$exercise" Rivo
    quit_rivo
    echo "$kind took $((SECONDS - start)) s"
  done <<'KINDS'
caption 1 10
sound 4 2
video 9 3
letters 10 3
photo 3 1
KINDS
  # Nineteen steps, more than the smaller screen's results page holds: the
  # list scrolls, and the wheel brings the last step's row into sight.
  # Fifteen more words, each with the picture and the recording of one of
  # the four.
  for ((n = 1; n <= 15; ++n)); do
    from=$(echo "$pairs" | cut -d' ' -f1 | sort -un | sed -n "$(((n - 1) % 4 + 1))p")
    sqlite3 "$db" "insert into Slowa (idTworcy, powiazanie, opcjeSlowa, nazwa, napis, napisBezOgonkow, liczbaSylab,
        przesylabowane, opis, uwagi, predefiniowane, dataDodania, dataEdycji, dostepny)
      select idTworcy, powiazanie, opcjeSlowa, nazwa || '$n', napis || '$n', napisBezOgonkow || '$n', liczbaSylab,
        przesylabowane, opis, uwagi, predefiniowane, dataDodania, dataEdycji, dostepny from Slowa where idSlowa = $from;
      insert into MultimediaSlowa select last_insert_rowid(), ms.idMultimedia, ms.piorytet from MultimediaSlowa ms
        join Multimedia m on m.idMultimedia = ms.idMultimedia where ms.idSlowa = $from and m.idTypu in (1, 4);"
  done
  many=$(sqlite3 -separator ' ' "$db" "select ms.idSlowa, ms.idMultimedia from MultimediaSlowa ms
    join Multimedia m on m.idMultimedia = ms.idMultimedia join Slowa s on s.idSlowa = ms.idSlowa
    where s.dostepny = 1 and m.dostepny = 1 and m.idTypu in (1, 4) order by ms.idSlowa, ms.idMultimedia")
  [ "$(echo "$many" | cut -d' ' -f1 | sort -u | wc -l)" = 19 ] || fail "the library has not 19 words with both kinds"
  seed_selection "$many" "$(sqlite3 "$db" "select min(idSzablonu) from Szablony where nazwa = 'predef' and typ = 3")"
  set_text_setting 'Options\cw' dopa "2 0 0 0 "
  set_text_setting 'Options\cw' dopb "4 0 0 0 "
  set_text_setting 'Options\cw' lSl 19
  start_rivo
  wait_main_window || exit 1
  if launch; then
    for ((n = 1; n <= 19; ++n)); do
      q=$(question)
      ui_click CGraphicButton bNext
      [ $n -eq 19 ] || await_next "$q"
    done
    ui_wait CGraphicListView resultsList 50 || fail "no results page after nineteen steps"
    read -r ll lt lw lh _ < <(ui_find CGraphicListView resultsList)
    # The bottom edge of the row of step 19 on the screen, when it is in
    # the dump; it lies below the list until the list is scrolled.
    last_row() { cells_of resultsList | awk '$1 == "CGraphicListCell" && $7 == "19" { print $3 + $5; exit }'; }
    shot exercise-results-19-steps
    xdotool mousemove $((ll + lw / 2)) $((lt + lh / 2)) click --repeat 10 5
    ui_settle "$gid"
    wait_for "b=\$(last_row); [ -n \"\$b\" ] && [ \"\$b\" -le $((lt + lh)) ]" 50 ||
      fail "the wheel did not bring step 19 into the results list (its row ends at \"$(last_row)\", the list at $((lt + lh)))"
    shot exercise-results-19-steps-scrolled
    esc_answer n
    handover "$exercise" Rivo
  fi
  quit_rivo
  [ "$(last_task)" = "$saved" ] || fail "leaving with No stored a task"
  # The task stored first, continued after its words were made unavailable.
  continue_without_words "$saved"
  echo "took $SECONDS s"
  [ $failures -eq 0 ] && echo "ok: $size $mode"
  exit $((failures > 0))
fi

# --- The exercise run, by mouse.
before=$(last_task)
start_rivo
wait_main_window || exit 1
launch || { quit_rivo; exit 1; }
[ "$(answers | wc -l)" = 3 ] || fail "step 1 shows $(answers | wc -l) candidates, not 3"
check_step_dump
shot exercise-picture-step
step1=$(question)
# A wrong candidate: the sad picture, no advance.
click_answer wrong
ui_wait CGraphicImage praise 20 || fail "no picture after the wrong answer"
shot exercise-wrong
# The picture's time over, the step is still there.
wait_for "! ui_find CGraphicImage praise" 50 || fail "the picture after the wrong answer stayed"
[ "$(question)" = "$step1" ] || fail "a wrong answer moved on"
# The right one: the next step about 1 s later, not at once (the dump read
# once the click has been handled and repainted).
click_answer "$step1"
[ "$(question)" = "$step1" ] || fail "the right answer moved on at once"
shot exercise-right
await_next "$step1"
# Step 2: Help marks the right candidate for 2 s.
step2=$(question)
ui_click CGraphicButton bHelp || fail "no Help button"
shot exercise-help
# The mark's 2 s over before the answer: the dump names the marked
# candidate "answer WORD hint" while the mark shows.
hinted "$UI_LOG" | grep -qx "$step2" || fail "Help did not mark the right candidate of $step2"
wait_for '[ -z "$(hinted "$UI_DUMP")" ]' 100 || fail "Help's mark stayed on $step2"
wait_for "! ui_find CGraphicImage praise" 30
click_answer "$step2" && await_next "$step2"
# Step 3, then the results page.
step3=$(question)
wait_for "! ui_find CGraphicImage praise" 30
click_answer "$step3"
# The save question at once, up for 2 s: the advance waits for it, the
# praise picture is ended before it, and Cancel keeps step 3 on screen; the
# results page follows about 1 s after the box.
esc_answer c 2000 exercise-save-question
[ "$(question)" = "$step3" ] || fail "the advance went on under the save question"
ui_wait CGraphicListView resultsList 60 || fail "no results page after step 3"
shot exercise-results
legend=$(ui_texts CGraphicLabel '' | paste -sd '|')
for text in "prawidłowa odpowiedź (bez poprawek)" "prawidłowa odpowiedź (z poprawkami)"; do
  echo "$legend" | grep -qF "$text" || ui_find CGraphicLabel "$text" >/dev/null || fail "the legend lacks \"$text\""
done
[ "$(cells_of resultsList | awk '$1 == "CGraphicListCellCheck"' | wc -l)" = 3 ] ||
  fail "the results list shows $(cells_of resultsList | awk '$1 == "CGraphicListCellCheck"' | wc -l) marks, not 3"
# Row 1 shows step 1.
click_cell resultsList 1
wait_for "[ \"\$(question)\" = '$step1' ]" 30 || fail "row 1 did not show step 1"
ui_click CGraphicButton bResults
ui_wait CGraphicListView resultsList 30 || fail "Results did not bring the page back"
# Esc with Cancel: the run goes on; Esc with Yes: saved, the main window back.
esc_answer c
window_of "$exercise" >/dev/null || fail "Cancel ended the run"
esc_answer t
handover "$exercise" Rivo
await_main_painted
ui_click_tab Wyniki || fail "no \"Wyniki\" tab in the dump"
ui_wait CGraphicListView results 50 || fail "the \"Wyniki\" tab shows no results list"
listed=$(row_of_list results Cwiczenia)
[ -n "$listed" ] || fail "\"Wyniki\" does not list the exercise"
shot exercise-results-tab
quit_rivo

# The stored row, its resources and options.
task=$(sqlite3 "$db" "select max(idZadaniaPacjenta) from ZadaniePacjenta where idZadaniaPacjenta > $before")
[ -n "$task" ] || fail "no task row stored"
row=$(sqlite3 -separator ' ' "$db" "select idZadania, poprawne, col1, bledy, niewykonane, col3, col4,
  czasWykonania > 0, (select typ from Szablony where idSzablonu = z.idSzablonu)
  from ZadaniePacjenta z where idZadaniaPacjenta = $task")
[ "$row" = "3 2 1 0 0 1 3 1 1" ] || fail "the row reads \"$row\", not \"3 2 1 0 0 1 3 1 1\""
resources=$(sqlite3 "$db" "select count(*) from ZasobyZadania where idZadaniaPacjenta = $task")
[ "$resources" = 12 ] || fail "$resources resource rows, not 12"
tried=$(sqlite3 -separator ' ' "$db" "select krok, kolejnosc, coalesce(stan, '-') from ZasobyZadania
  where idZadaniaPacjenta = $task order by krok, kolejnosc" | paste -sd ',')
echo "resources: $tried"
options=$(sqlite3 -separator '=' "$db" "select idOpcjiZadania, wartosc from OpcjeZadaniaPacjenta
  where idZadaniaPacjenta = $task order by idOpcjiZadania" | paste -sd ' ')
echo "options: $options"
for id in 1 2 9 11 12 13 14; do
  echo " $options " | grep -q " $id=" || fail "option $id is not stored ($options)"
done
snapshot=$(sqlite3 "$db" "select * from ZadaniePacjenta where idZadaniaPacjenta = $task;
  select * from ZasobyZadania where idZadaniaPacjenta = $task order by krok, kolejnosc;
  select * from OpcjeZadaniaPacjenta where idZadaniaPacjenta = $task order by idOpcjiZadania")

# --- The finished task continued from "Wyniki": its results page, Esc asks
# nothing, the database stays as it was.
open_exercise_result
# A finished task offers its preview in place of Continue.
ui_wait CGraphicButton bPreview 30 && ui_click CGraphicButton bPreview || fail "no Preview button"
if wait_for "window_of '$exercise'" 100; then
  gid=$(window_of "$exercise")
  ui_wait CGraphicListView resultsList 50 || fail "the continued task did not open on its results page"
  shot exercise-continued
  xdotool key --window "$gid" Escape
  wait_for "window_of Rivo" 50 || fail "Esc did not end the continued task"
  window_of 'Rivo Msg' >/dev/null && fail "Esc on the finished task asked a question"
  xdotool keyup Escape 2>/dev/null
else
  fail "Continue opened no exercise window"
fi
quit_rivo
after=$(sqlite3 "$db" "select * from ZadaniePacjenta where idZadaniaPacjenta = $task;
  select * from ZasobyZadania where idZadaniaPacjenta = $task order by krok, kolejnosc;
  select * from OpcjeZadaniaPacjenta where idZadaniaPacjenta = $task order by idOpcjiZadania")
[ "$after" = "$snapshot" ] || fail "continuing the finished task changed the database"

# --- A missing file: every word in list order; once step 1 stands, another
# word's narrator recording is taken away. That word is passed over with
# one "Plik nieistnieje" box and is never shown, as question or candidate;
# the other three make the run, stored without it.
set_setting 'Options\cw' pok 1
set_setting 'Options\cw' los 0
set_setting 'Options\cw' wsz 1
set_setting 'Options\cw' nwsz 0
before=$(last_task)
# Read before the start: the running program holds the database.
declare -A recording_of
for id in $(echo "$pairs" | cut -d' ' -f1 | sort -un); do
  recording_of[$id]=$(find "$inst/home/data" -ipath "*/lek/$(sqlite3 "$db" "select m.uri from Multimedia m
    join MultimediaSlowa ms on ms.idMultimedia = m.idMultimedia where ms.idSlowa = $id and m.idTypu = 4
    limit 1")" | head -n 1)
done
start_rivo
wait_main_window || exit 1
if launch; then
  s1=$(question)
  gone=$(echo "$pairs" | cut -d' ' -f1 | sort -un | grep -vx "$s1" | head -n 1)
  recording=${recording_of[$gone]:-}
  [ -n "$recording" ] && mv "$recording" "$recording.gone" || fail "no recording of word $gone on disk"
  boxes=0
  shown=$s1
  for _ in 1 2 3; do
    q=$(question)
    [ -n "$q" ] || break
    click_answer "$q"
    wait_for "window_of 'Rivo Msg' || [ \"\$(question)\" != '$q' ]" 60
    if window_of 'Rivo Msg' >/dev/null; then
      wait_for "ui_find CGraphicLabel 'Plik nieistnieje' >/dev/null" 100 || fail "the box for the missing file is not \"Plik nieistnieje\""
      shot exercise-missing-file
      answer 'Rivo Msg' o
      boxes=$((boxes + 1))
      await_next "$q"
    fi
    answers | grep -q " $gone\$" && fail "word $gone stands as a candidate"
    [ -n "$(question)" ] && shown="$shown $(question)"
  done
  [ "$boxes" = 1 ] || fail "$boxes boxes for the missing recording, not 1"
  echo " $shown " | grep -q " $gone " && fail "word $gone was shown without its recording"
  ui_wait CGraphicListView resultsList 60 || fail "no results page after the three words"
  esc_answer t
  handover "$exercise" Rivo
fi
quit_rivo
[ -n "${recording:-}" ] && mv "$recording.gone" "$recording"
task=$(sqlite3 "$db" "select max(idZadaniaPacjenta) from ZadaniePacjenta where idZadaniaPacjenta > $before")
# Step 1 was made before the recording went: only the later steps count.
rows=$(sqlite3 -separator ' ' "$db" "select max(krok), sum(idSlowa = ${gone:-0} and krok > 1) from ZasobyZadania
  where idZadaniaPacjenta = ${task:-0}")
[ "$rows" = "3 0" ] || fail "the run without the recording stored \"$rows\" (last step, rows of word $gone after step 1), not \"3 0\""

# --- The same task after every word of its selection was made unavailable.
continue_without_words "$task"

# --- A stored task whose first question names a word the library does not
# have (gone since): continued, it says so in the program's box
# and ends back on the main window, which takes the next click.
outside=$(sqlite3 "$db" "select max(idSlowa) + 1000 from Slowa")
sqlite3 "$db" "update ZasobyZadania set idSlowa = $outside where kolejnosc = 1 and krok = 1 and idZadaniaPacjenta in
  (select idZadaniaPacjenta from ZadaniePacjenta where idPacjenta = $patient and idZadania = 3)"
open_exercise_result
# A finished task offers Preview, an open one Continue: both continue it.
# The one shown is clicked: a click waits a minute for its button to come.
wait_for "ui_find CGraphicButton bPreview >/dev/null || ui_find CGraphicButton bContinue >/dev/null" 30
if ui_find CGraphicButton bPreview >/dev/null; then ui_click CGraphicButton bPreview; else ui_click CGraphicButton bContinue; fi ||
  fail "no Continue or Preview button"
if wait_for "ui_find CGraphicLabel 'Brak zasobu wykorzystywanego w wybranym zadaniu.' >/dev/null" 100; then
  shot exercise-material-gone
  answer 'Rivo Msg' o
  handover "$exercise" Rivo
  wait_for "! window_of 'Rivo Msg' >/dev/null" 50 || fail "the box stayed"
  wait_for "painted_in_dump Rivo" 50 || fail "the main window is not painted again"
  ui_click_tab Pacjent || fail "the main window takes no click after the box"
else
  fail "continuing the task without its word showed no \"Brak zasobu…\" box"
fi
quit_rivo

echo "took $SECONDS s"
[ $failures -eq 0 ] && echo "ok: $size $mode"
exit $((failures > 0))
