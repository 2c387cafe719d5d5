#!/usr/bin/env bash
# The exercise, test, caption and choose panels end to end, on the X server
# that run-e2e.sh started, with the recording fixture plug-in under every
# identifier and four seeded words as the previous selection; each panel's
# matching row is set to every type through its boxes.
#
#   setup-panels-scenario.sh RIVO INSTALLATION REVIEW SIZE MODE
#
# Each panel is set as a therapist would, started, and its settings read
# back from the plug-in's report; too much asked shows "Mało zasobów." (the
# main window's box, for the exercise as for the caption). At
# the exit the settings file holds what was set, and the next start shows
# every panel as it was left.
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=e2e-common.sh
. "$here/e2e-common.sh"

install_fixture_plugins
seed_four_word_selection
set_setting 'Options\main' d 1

# The text of the visible edit named $1.
edit_text() { ui_find CGraphicEdit "$1" | cut -d' ' -f7-; }
enabled_of() { ui_find "$1" "$2" | awk '{print $5}'; }

# Replaces the text of the word-count edit with $1, as typed.
type_word_count() {
  ui_click CGraphicEdit lSl
  xdotool key End BackSpace BackSpace BackSpace
  ui_type "$1"
  [ "$(edit_text lSl)" = "$1" ] || fail "the word count reads \"$(edit_text lSl)\" after typing $1"
}

# Opens the combo box $1 and picks its row $2; the box then shows it.
pick() {
  ui_click CGraphicComboBox "$1"
  ui_click CGraphicListCell "$2"
  wait_for "[ \"\$(combo_text $1)\" = '$2' ]" 30 || fail "the box $1 shows \"$(combo_text "$1")\", not \"$2\""
}
combo_text() { ui_find CGraphicComboBox "$1" | cut -d' ' -f7-; }

# One matching row in use on the shown panel, offering every type in each
# of the boxes named (so that the four pictures are enough material), set
# as the therapist sets it.
one_row_of_all_types() {
  local box
  [ "$(combo_text ldop)" = "  1" ] || pick ldop "  1"
  for box in "$@"; do
    [ "$(combo_text "$box")" = wszystkie ] || pick "$box" wszystkie
  done
}

start_rivo RIVO_FIXTURE_REPORT="$report"
wait_main_window || exit 1
open_addons || exit 1

# The exercise: praise, random order, 3 words, 9 choices.
ui_wait CGraphicCheckRadio poch 50 || fail "the exercise panel is not shown"
[ "$(checked_of CGraphicListCell Cwiczenia)" = 1 ] || fail "the exercise row is not selected (\"d\" 1)"
shot exercise-first
one_row_of_all_types dopa1 dopb1
ui_click CGraphicCheckRadio poch
ui_click CGraphicCheckRadio los
ui_click CGraphicCheckRadio nwsz
type_word_count 3
ui_click CGraphicButton bPlusWyb
[ "$(edit_text lWyb)" = 9 ] || fail "the choices read \"$(edit_text lWyb)\", not 9"
shot exercise
if start_exercise cwiczenia.1; then
  for pair in IsPraiseOn=1 IsRandomOrder=1 GetQuestionCount=3 GetChoiceCount=9 taskId=-1; do
    [ "$(report_value "${pair%=*}")" = "${pair#*=}" ] || fail "the exercise got ${pair%=*} $(report_value "${pair%=*}")"
  done
  leave_exercise cwiczenia.1
fi
: >"$report"
type_word_count 999
ui_click CGraphicButton bStart
if wait_for "window_of 'Rivo Msg'" 100; then
  ui_wait CGraphicLabel "Mało zasobów." 50 || fail "the box is not \"Mało zasobów.\""
  shot exercise-too-little
  ui_click CGraphicButton msgok
  wait_for "! window_of 'Rivo Msg'" 50 || fail "OK did not close \"Mało zasobów.\""
else
  fail "999 words started without a message"
fi
[ -s "$report" ] && fail "the exercise was started with 999 words"

# The test: advance on.
select_addon Test
one_row_of_all_types dopa1 dopb1
ui_click CGraphicCheckRadio aPrz
shot test
if start_exercise test.1; then
  [ "$(report_value mode)" = 1 ] || fail "the test got mode $(report_value mode)"
  [ "$(report_value IsAutoAdvance)" = 1 ] || fail "the test does not advance"
  leave_exercise test.1
fi

# The caption: a test in printed capitals with two letters at the beginning.
select_addon Podpisywanie
one_row_of_all_types dopa1
ui_click CGraphicCheckRadio tes
[ "$(enabled_of CGraphicCheckRadio ps)" = 0 ] || fail "praise stays enabled in a caption test"
ui_click CGraphicCheckRadio drdu
pick pocz 2
shot caption
if start_exercise podpisywanie.1; then
  pairs=$(report_value matchingPairs)
  echo "$pairs" | grep -Eq '^([0-9]+);\1;' || fail "the caption got the pairs \"$pairs\""
  options=$(report_value options)
  [ "${options:9:1}" = 1 ] || fail "the caption is not a test (options $options)"
  [ "$(report_value hints)" = "2,0,0" ] || fail "the caption got the hints $(report_value hints)"
  leave_exercise podpisywanie.1
fi
: >"$report"
ui_click CGraphicCheckRadio los
ui_click CGraphicCheckRadio nwsz
type_word_count 999
ui_click CGraphicButton bStart
if wait_for "window_of 'Rivo Msg'" 100; then
  ui_wait CGraphicLabel "Mało zasobów." 50 || fail "the caption's box is not \"Mało zasobów.\""
  shot caption-too-little
  ui_click CGraphicButton msgok
  wait_for "! window_of 'Rivo Msg'" 50 || fail "OK did not close the caption's \"Mało zasobów.\""
else
  fail "the caption with 999 words showed no box"
fi
[ -s "$report" ] && fail "the caption was started with 999 words"
# A display-mode change keeps the matching types: "Zdjęcie" picked, the
# limited mode and back, and the box still shows it (and keeps it saved).
pick dopa1 Zdjęcie
for mode in smLimited smFull; do
  ui_click CGraphicButton bOptions
  ui_wait CGraphicCheckRadio "$mode" 50 || fail "the options panel shows no \"$mode\""
  ui_click CGraphicCheckRadio "$mode"
  wait_for "[ \"\$(checked_of CGraphicCheckRadio $mode)\" = 1 ]" 30 || fail "\"$mode\" is not checked"
  ui_click CGraphicButton bCofnij
  ui_wait CGraphicComboBox dopa1 50 || fail "the caption panel did not come back after \"$mode\""
  [ "$(combo_text dopa1)" = Zdjęcie ] || fail "after \"$mode\" the caption's first type reads \"$(combo_text dopa1)\""
done
shot caption-types-after-mode-change

# The choose: 16 × 16 with 5 odd tiles.
select_addon Wybieranie
one_row_of_all_types dopa1
ui_click CGraphicCheckRadio gcrm1616
pick lini "  5"
shot choose
if start_exercise choose.1; then
  [ "$(report_value GetColumns)x$(report_value GetRows)" = 16x16 ] || fail "the choose board is not 16 × 16"
  [ "$(report_value lini)" = 5 ] || fail "the choose got $(report_value lini) odd tiles"
  leave_exercise choose.1
fi

quit_rivo
# Each line "name"=value is in the settings file's key $1.
holds() {
  local key=$1 line
  shift
  for line in "$@"; do
    setting_lines "$key" | grep -qxF -- "$line" || fail "$key lacks $line ($(setting_lines "$key" | paste -sd ' '))"
  done
}
holds 'Options\cw' '"poch"=dword:00000001' '"los"=dword:00000001' '"lSl"="999"' '"lWyb"="9"'
holds 'Options\test' '"aPrz"=dword:00000001' '"los"=dword:00000000' '"pok"=dword:00000001' '"wsz"=dword:00000001' \
  '"lSl"="10"' '"lWyb"="8"'
holds 'Options\podpis' '"tes"=dword:00000001' '"drdu"=dword:00000001' '"pocz"=dword:00000002'
# The picked type is saved as its place in the box, not reset to the first.
dopa=$(setting_lines 'Options\podpis' | sed -n 's/^"dopa"="\([0-9]*\) .*/\1/p')
[ -n "$dopa" ] && [ "$dopa" != 0 ] || fail "the caption's first matching type is saved as \"$dopa\" after the mode changes"
holds 'Options\choose' '"gcrm1616"=dword:00000001' '"lini"=dword:00000004'

# The next start: every panel as it was left.
start_rivo RIVO_FIXTURE_REPORT="$report"
wait_main_window || exit 1
open_addons || exit 1
ui_wait CGraphicCheckRadio gcrm1616 50 || fail "the choose panel is not shown at the next start"
[ "$(checked_of CGraphicListCell Wybieranie)" = 1 ] || fail "the choose row is not selected at the next start"
[ "$(checked_of CGraphicCheckRadio gcrm1616)" = 1 ] || fail "the choose board is not 16 × 16 at the next start"
[ "$(combo_text lini)" = "  5" ] || fail "the choose shows \"$(combo_text lini)\" odd tiles at the next start"
shot restart-choose
select_addon Cwiczenia
[ "$(checked_of CGraphicCheckRadio poch)$(checked_of CGraphicCheckRadio los)$(edit_text lSl)$(edit_text lWyb)" = 119999 ] ||
  fail "the exercise is not as left at the next start"
shot restart-exercise
select_addon Test
[ "$(checked_of CGraphicCheckRadio aPrz)$(checked_of CGraphicCheckRadio pok)$(edit_text lWyb)" = 118 ] ||
  fail "the test is not as left at the next start"
shot restart-test
select_addon Podpisywanie
[ "$(checked_of CGraphicCheckRadio tes)$(checked_of CGraphicCheckRadio drdu)" = 11 ] ||
  fail "the caption is not as left at the next start"
[ "$(enabled_of CGraphicCheckRadio ps)" = 0 ] || fail "the caption's praise is enabled at the next start"
[ "$(combo_text pocz)" = 2 ] || fail "the caption's beginning hint reads \"$(combo_text pocz)\" at the next start"
[ "$(combo_text dopa1)" = Zdjęcie ] || fail "the caption's first type reads \"$(combo_text dopa1)\" at the next start"
shot restart-caption
quit_rivo

[ $failures -eq 0 ] && echo "ok: $size"
exit $((failures > 0))
