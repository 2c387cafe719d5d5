#!/usr/bin/env bash
# The "Wyniki" tab end to end, on the X server that run-e2e.sh started.
#
#   results-scenario.sh RIVO INSTALLATION REVIEW SIZE MODE
#
# On the small demo with a memory, an exercise, an open test, a caption and
# a choose task stored for the first patient (the exercise with its
# template, the template's file, its options and resource rows): the list
# shows them newest first with their texts; a click on the "Zadanie"
# header orders them by name; the open test shows the orange "X" and
# "lTestNiezakonczony"; the caption and choose tasks show their panels;
# deleting the memory task (Yes) removes its row from the list and from
# `ZadaniePacjenta`; deleting the exercise task also removes its options,
# resource rows, template row and file; No keeps the test.
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=e2e-common.sh
. "$here/e2e-common.sh"
# shellcheck source=resources-tab.sh
. "$here/resources-tab.sh"
db="$inst/home/rivo.od"
sh="$inst/home/data/sh"

# The program holds its database exclusively while it runs: a query reads
# a copy of the file with its write-ahead log, taken between steps.
query() {
  local copy="$inst/snapshot.od"
  rm -f "$copy" "$copy-wal"
  cp "$db" "$copy"
  [ -f "$db-wal" ] && cp "$db-wal" "$copy-wal"
  sqlite3 "$copy" "$1"
}

# --- The stored tasks, the exercise's template with its file.
patient=$(sqlite3 "$db" "select idPacjenta from Pacjenci where nazwisko = 'Kowalski'")
[ -n "$patient" ] || fail "the demo has no patient Kowalski"
pairs=$(sqlite3 -separator ' ' "$db" "select ms.idSlowa, min(ms.idMultimedia) from MultimediaSlowa ms
  join Slowa s on s.idSlowa = ms.idSlowa join Multimedia m on m.idMultimedia = ms.idMultimedia
  where s.dostepny = 1 and m.dostepny = 1 and m.idTypu = 1 group by ms.idSlowa order by ms.idSlowa limit 2")
template=$(sqlite3 "$db" "insert into Szablony (nazwa, typ, opis, wpisano) values (NULL, 1, NULL, 3);
  select last_insert_rowid();")
: >"$sh/$template"
while read -r word item; do
  le32 "$word" >>"$sh/$template"
  le32 "$item" >>"$sh/$template"
done <<<"$pairs"
sqlite3 "$db" "
insert into ZadaniePacjenta (idZadaniaPacjenta, idSzablonu, idZadania, idPacjenta, dataRozpoczecia,
  dataZakonczenia, czasWykonania, poprawne, bledy, niewykonane, col1, col2, col3, col4, col5) values
  (51, NULL, 1, $patient, '2026-01-05 10:00:00.000', '2026-01-05 10:02:05.000', 125000, 7, 3, 0, NULL, NULL, NULL, NULL, NULL),
  (52, $template, 3, $patient, '2026-01-06 10:00:00.000', '2026-01-06 10:12:05.000', 725000, 3, 1, 0, 1, 0, 0, 10, NULL),
  (53, $template, 4, $patient, '2026-01-07 10:00:00.000', '2026-01-07 11:15:00.000', 4500000, 3, 1, 0, 0, 0, 0, 10, NULL),
  (54, $template, 5, $patient, '2026-01-08 10:00:00.000', '2026-01-08 10:03:00.000', 180000, 4, 1, 1, 1, 1, 0, 6, 0),
  (55, NULL, 6, $patient, '2026-01-09 10:00:00.000', '2026-01-09 10:00:59.999', 59999, 4, 1, 0, 9, NULL, NULL, NULL, NULL);
insert into OpcjeZadaniaPacjenta (idZadaniaPacjenta, idOpcjiZadania, wartosc) values (52, 9, '7');
insert into ZasobyZadania (idZadaniaPacjenta, idSlowa, krok, kolejnosc, stan) values (52, 1, 1, 1, 1);" ||
  fail "the tasks could not be seeded"

start_rivo
wait_main_window || exit 1

# The "Wyniki" tab, clicked by its caption; its results list shows.
open_results() {
  ui_click_tab Wyniki || { fail "no \"Wyniki\" tab in the dump"; return 1; }
  ui_wait CGraphicListView results 50 || { fail "the \"Wyniki\" tab shows no results list"; return 1; }
}
open_results || exit 1

# The name cell of each row, in list order: the cells at the first cell's
# left.
names() { cells_of results | awk 'NR == 1 { left = $2 } $2 == left' | cut -d' ' -f7- | paste -sd '|'; }
# The shown cells of the row whose name cell reads $1, joined by "|".
row_of() { row_of_list results "$1"; }
# The list is filled again after the paint that took a box away: the rows
# are awaited, not read at once.
expect_names() {
  local want=$1
  wait_for '[ "$(names)" = "$want" ]' 100 || fail "$2: the rows read \"$(names)\", not \"$1\""
}

expect_names "Wybieranie|Podpisywanie ( t. )|Test|Cwiczenia|Memory" "newest first"
for expected in "Wybieranie|zakończone|2026-01-09 10:00:00" "Test|przerwane|2026-01-07 10:00:00" \
  "Cwiczenia|przerwane|2026-01-06 10:00:00" "Memory|zakończone|2026-01-05 10:00:00"; do
  row=$(row_of "${expected%%|*}" | cut -d'|' -f1-3)
  [ "$row" = "$expected" ] || fail "the row reads \"$row\", not \"$expected\""
done
shot "results-list"
# Every column stands in the list as it opens: each row shows its five
# cells, the duration's right edge inside the list beside its vertical bar.
read -r list_left _ list_width _ < <(ui_find CGraphicListView results)
cut_rows=$(cells_of results | awk -v right=$((list_left + list_width - 24)) '
  { cells[$3]++; if ($2 + $4 > right) cut[$3] = 1 }
  END { n = 0; for (top in cells) if (cells[top] != 5 || cut[top]) ++n; print n }')
[ "$cut_rows" = 0 ] || fail "$cut_rows rows of the results list do not show their five cells whole"

click_cell results.header Zadanie
expect_names "Cwiczenia|Memory|Podpisywanie ( t. )|Test|Wybieranie" "by name"
shot "results-by-name"

# The open test: its counts hidden behind an orange "X".
click_cell results Test
ui_wait CGraphicImage lTestNiezakonczony 50 || fail "the open test shows no lTestNiezakonczony"
[ "$(ui_find CGraphicLabel correct | cut -d' ' -f7-)" = X ] || fail "the open test's count is not X"
shot "results-open-test"
# The style "wyniki.orange.label" draws in 0x0AA4CB (#CBA40A).
read -r left top w h _ < <(ui_find CGraphicLabel correct)
orange=$(convert "$review/e2e-$size-results-open-test.png" -crop "${w}x${h}+${left}+${top}" txt:- 2>/dev/null |
  grep -ci '#CBA40A')
[ "${orange:-0}" -gt 0 ] || fail "no orange pixel in the open test's X (${w}x${h}+${left}+${top})"

click_cell results "Podpisywanie ( t. )"
ui_wait CGraphicGroup captionResults 50 || fail "the caption task shows no panel"
shot "results-caption"
click_cell results Wybieranie
ui_wait CGraphicGroup chooseResults 50 || fail "the choose task shows no panel"
shot "results-choose"

# Deleting: the memory task with Yes.
click_cell results Memory
ui_wait CGraphicGroup pairsResults 50 || fail "the memory task shows no panel"
shot "results-memory"
ui_click CGraphicButton bDelete
if wait_for "window_of 'Rivo Msg' && painted_in_dump 'Rivo Msg'" 50; then
  shot "results-delete-question"
  answer 'Rivo Msg' t
  wait_for "! window_of 'Rivo Msg'" 50 || fail "the delete question did not close"
  wait_for "! window_in_dump 'Rivo Msg'" 50
else
  fail "no delete question"
fi
expect_names "Cwiczenia|Podpisywanie ( t. )|Test|Wybieranie" "after the memory task's delete"
[ "$(query "select count(*) from ZadaniePacjenta where idZadaniaPacjenta = 51")" = 0 ] ||
  fail "the memory task's row is still stored"

# The exercise task with Yes: its options, resources and template go too.
click_cell results Cwiczenia
ui_click CGraphicButton bDelete
wait_for "window_of 'Rivo Msg'" 50 && { answer 'Rivo Msg' t; wait_for "! window_in_dump 'Rivo Msg'" 50; } ||
  fail "no delete question for the exercise"
expect_names "Podpisywanie ( t. )|Test|Wybieranie" "after the exercise task's delete"
[ "$(query "select (select count(*) from ZadaniePacjenta where idZadaniaPacjenta = 52) +
  (select count(*) from OpcjeZadaniaPacjenta where idZadaniaPacjenta = 52) +
  (select count(*) from ZasobyZadania where idZadaniaPacjenta = 52) +
  (select count(*) from Szablony where idSzablonu = $template)")" = 0 ] ||
  fail "rows of the exercise task are still stored"
[ -e "$sh/$template" ] && fail "the exercise task's template file is still there"

# No keeps the test.
click_cell results Test
ui_click CGraphicButton bDelete
wait_for "window_of 'Rivo Msg'" 50 && { answer 'Rivo Msg' n; wait_for "! window_in_dump 'Rivo Msg'" 50; } ||
  fail "no delete question for the test"
expect_names "Podpisywanie ( t. )|Test|Wybieranie" "after No"
[ "$(query "select count(*) from ZadaniePacjenta where idZadaniaPacjenta = 53")" = 1 ] || fail "No deleted the test"
shot "results-after-deletes"

quit_rivo
exit $((failures > 0))
