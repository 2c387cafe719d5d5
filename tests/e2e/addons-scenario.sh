#!/usr/bin/env bash
# The "Dodatki" tab end to end, on the X server that run-e2e.sh started.
#
#   addons-scenario.sh RIVO INSTALLATION REVIEW SIZE MODE
#
# The recording fixture plug-in stands in for all six exercises (the folder
# RIVO_E2E_PLUGINS holds it under each identifier); it appends what it reads
# at its start to a report file and shows its own window until Esc.
# MODE "full": four seeded words with their pictures as the previous
# selection and "d" 3 kept: the six rows in slot order with the memory game
# selected at 4 × 4; 16 × 16 refused with "Mało zasobów."; 3 × 2 started
# with the patient, the board, the words under the picture pair and the
# folders; the show started automatic at 3 seconds with the four words; the
# settings as kept at the exit, and both panels as left at the next start.
# MODE "short": the list's rectangle on the smaller screen.
set -uo pipefail

mode=$5
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=e2e-common.sh
. "$here/e2e-common.sh"

install_fixture_plugins

if [ "$mode" = full ]; then
  seed_four_word_selection
  set_setting 'Options\main' d 3
fi

start_rivo RIVO_FIXTURE_REPORT="$report"
wait_main_window || exit 1
open_addons || exit 1

if [ "$mode" = short ]; then
  # The list at the patient list's place, 500 design units wide.
  rect=$(ui_find CGraphicListView addons | cut -d' ' -f1-4)
  [ "$rect" = "29 136 400 604" ] || fail "the add-ons list stands at \"$rect\", not 29 136 400 604"
  shot addons
  quit_rivo
  [ $failures -eq 0 ] && echo "ok: $size $mode"
  exit $((failures > 0))
fi

rect=$(ui_find CGraphicListView addons | cut -d' ' -f1-4)
[ "$rect" = "37 164 500 824" ] || fail "the add-ons list stands at \"$rect\", not 37 164 500 824"
names=$(ui_texts CGraphicListCell addons | awk 'NR % 2 == 1' | paste -sd '|')
[ "$names" = "Pokaz|Cwiczenia|Test|Memory|Podpisywanie|Wybieranie" ] || fail "the rows read \"$names\""
[ "$(checked_of CGraphicListCell Memory)" = 1 ] || fail "the memory row is not selected (\"d\" 3)"
[ "$(checked_of CGraphicCheckRadio gcrm44)" = 1 ] || fail "the memory game is not at 4 × 4"
shot addons-memory

# 16 × 16 asks for 128 pairs: refused, no plug-in window.
ui_click CGraphicCheckRadio gcrm1616
ui_click CGraphicButton bStart
if wait_for "window_of 'Rivo Msg'" 100; then
  wait_for "ui_find CGraphicLabel 'Mało zasobów.'" 50 || fail "the box is not \"Mało zasobów.\""
  shot too-little
  # OK, with the pointer.
  ui_click CGraphicButton msgok
  wait_for "! window_of 'Rivo Msg'" 50 || fail "OK did not close \"Mało zasobów.\""
else
  fail "16 × 16 started without a message"
fi
window_of memory.1 >/dev/null && fail "the memory game started at 16 × 16"
[ -s "$report" ] && fail "the plug-in was started at 16 × 16"

# 3 × 2: the game starts in place of the main window.
ui_click CGraphicCheckRadio gcrm32
if start_exercise memory.1; then
  shot memory-started
  [ "$(report_value patient)" != "(nil)" ] && [ -n "$(report_value patient)" ] || fail "the game got no patient"
  [ "$(report_value GetColumns)x$(report_value GetRows)" = 3x2 ] || fail "the board is not 3 × 2"
  words=$(report_value selectionIndex | tr ';' '\n' | awk -F: '$1 == "1/1" {print $2}' | tr ',' '\n' | grep -c x1)
  [ "$words" = 4 ] || fail "the game got $words words under (1, 1), not 4"
  [ "$(report_value folders)" = 'data\obr\;data\zd\;;data\lek\;data\oto\;data\ono\;' ] ||
    fail "the game got the folders \"$(report_value folders)\""
  leave_exercise memory.1
fi

# The show: automatic, plus twice, start.
: >"$report"
ui_click CGraphicListCell Pokaz
ui_click CGraphicCheckRadio as
ui_click CGraphicButton bPlus
ui_click CGraphicButton bPlus
shown=$(ui_find CGraphicEdit psek | cut -d' ' -f7-)
[ "$shown" = 3 ] || fail "the seconds read \"$shown\", not 3"
shot show
if start_exercise pokaz.1; then
  [ "$(report_value seconds)" = 3 ] || fail "the show got $(report_value seconds) seconds"
  count=$(report_value words | tr ';' '\n' | grep -c .)
  [ "$count" = 4 ] || fail "the show got $count words, not 4"
  leave_exercise pokaz.1
fi

quit_rivo
memory=$(setting_lines 'Options\memory' | grep -E '^"(gcrm32|asd1|asd2)"=' | paste -sd ' ')
[ "$memory" = '"asd1"=dword:00000003 "asd2"=dword:00000002 "gcrm32"=dword:00000001' ] ||
  fail "Options\\memory holds \"$memory\""
pokaz=$(setting_lines 'Options\pokaz' | grep -E '^"(psek|as|rs)"=' | paste -sd ' ')
[ "$pokaz" = '"as"=dword:00000001 "psek"=dword:00000003 "rs"=dword:00000000' ] || fail "Options\\pokaz holds \"$pokaz\""
d=$(setting_lines 'Options\main' | grep '^"d"=')
[ "$d" = '"d"=dword:00000000' ] || fail "Options\\main holds $d"

# The next start: both panels as they were left.
start_rivo RIVO_FIXTURE_REPORT="$report"
wait_main_window || exit 1
open_addons || exit 1
[ "$(checked_of CGraphicListCell Pokaz)" = 1 ] || fail "the show row is not selected at the next start"
[ "$(checked_of CGraphicCheckRadio as)" = 1 ] || fail "the show is not automatic at the next start"
shown=$(ui_find CGraphicEdit psek | cut -d' ' -f7-)
[ "$shown" = 3 ] || fail "the seconds read \"$shown\" at the next start"
shot restart-show
ui_click CGraphicListCell Memory
[ "$(checked_of CGraphicCheckRadio gcrm32)" = 1 ] || fail "the memory game is not at 3 × 2 at the next start"
shot restart-memory
quit_rivo

[ $failures -eq 0 ] && echo "ok: $size $mode"
exit $((failures > 0))
