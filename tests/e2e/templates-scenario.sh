#!/usr/bin/env bash
# Templates on the "Zasoby" tab end to end, on the X server that run-e2e.sh
# started.
#
#   templates-scenario.sh RIVO INSTALLATION REVIEW SIZE MODE
#
# On the small demo: "Zwierzęta" saved as the new template "Zwierzątka" with
# notes, the tabs disabled while the panel is open, its row, file and no
# mirror rows; "Odznacz" and the template's box bringing the selection back,
# and its notes shown after the pointer rests on its row; "ZWIERZĄTKA"
# replacing it with samochód's picture added; the templates button selecting
# it, the unsaved-notes question, and an edit that changes the row and not
# the file; both templates deleted with their rows, files and mirror rows;
# the preview's slide ending at rest; and the next start listing neither
# them nor "predef", with the selection back.
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=e2e-common.sh
. "$here/e2e-common.sh"
# shellcheck source=resources-tab.sh
. "$here/resources-tab.sh"
db="$inst/home/rivo.od"
sh="$inst/home/data/sh"

# Waits up to 5 s for the list's title to end in $1 ("[ 2 - 2 ]").
expect_counts() {
  wait_for "[[ \"\$(title)\" == *\"$1\" ]]" 50 || fail "$2: the list's title reads \"$(title)\", not \"… $1\""
}

panel_shown() { ui_find CGraphicGroup templatesPanel >/dev/null 2>&1; }

# The box titled $1 is shown: photographed as $2, then answered with $3.
expect_box() {
  if wait_for "window_of 'Rivo Msg'" 50; then
    wait_for "ui_find CGraphicLabel '$1'" 50 || fail "the $2 box is not \"$1\""
    shot "templates-$2"
    answer 'Rivo Msg' "$3"
    wait_for "! window_of 'Rivo Msg'" 50 || fail "the $2 box did not close"
    wait_for "! window_in_dump 'Rivo Msg'" 50
  else
    fail "no \"$1\" box ($2)"
  fi
}

# The program holds its databases exclusively while it runs: a query reads
# a copy of the file $1 with its write-ahead log, taken between steps.
query() {
  local copy="$inst/snapshot/$(basename "$1")"
  mkdir -p "$inst/snapshot"
  rm -f "$copy" "$copy-wal"
  cp "$1" "$copy"
  [ -f "$1-wal" ] && cp "$1-wal" "$copy-wal"
  sqlite3 "${@:3}" "$copy" "$2"
}

# The template's row as "typ|opis|wpisano", its mirror rows' count and its
# file's pairs, "idSlowa idMultimedia" a line.
template_row() { query "$db" "select typ, ifnull(opis, 'NULL'), wpisano from Szablony where idSzablonu = $1"; }
mirror_rows() { query "$sh/szablony.de" "select count(*) from SlowaWSzablonie where idSzablonu = $1"; }
file_pairs() { od -An -tu4 -w8 -v "$sh/$1" | awk '{print $1, $2}'; }

# The pairs of the words $1 (an SQL list), every item, in the words' order
# given, then those of picture type of the words $2.
pairs_of() {
  query "$db" "select ms.idSlowa, ms.idMultimedia from MultimediaSlowa ms
    join Slowa s on s.idSlowa = ms.idSlowa join Multimedia m on m.idMultimedia = ms.idMultimedia
    where s.napis || '' in ($1) or (s.napis || '' in (${2:-''}) and m.idTypu = 1)
    order by case when s.napis || '' in ($1) then 0 else 1 end, s.napis || '' = 'krowa', ms.idMultimedia" -separator ' '
}

start_rivo
wait_main_window || exit 1
open_resources || exit 1
tabs_before=$(pixels_of CGraphicTabControl "")

# 1. "Zwierzęta" checked and saved as a new template with notes.
click_cell groupTree Zwierzęta box
expect_counts "[ 2 - 2 ]" "the group's box"
ui_click CGraphicButton bAddSzablony
wait_for panel_shown 50 || fail "the new-template button opened no panel"
ui_click CGraphicEdit nazwa
ui_type "Zwierzątka"
ui_click CGraphicEdit opis
ui_type "Do ćwiczeń"
[ "$(ui_find CGraphicEdit nazwa | cut -d' ' -f7-)" = "Zwierzątka" ] || fail "the name reads \"$(ui_find CGraphicEdit nazwa | cut -d' ' -f7-)\""
[ "$(ui_find CGraphicButton bSave | cut -d' ' -f5)" = 1 ] || fail "save is disabled with a name typed"
[ "$(pixels_of CGraphicTabControl "")" != "$tabs_before" ] || fail "the tabs look the same with the panel open"
shot templates-new-template
# A disabled tab's click changes nothing.
read -r tl tt tw th _ < <(ui_find CGraphicTabControl "")
for ((x = tl + 20; x < tl + tw; x += 40)); do ui_send mousemove "$x" $((tt + th / 2)) click 1; done
panel_shown || fail "a click on the tab strip closed the panel"
ui_click CGraphicButton bSave
wait_for "! panel_shown" 50 || fail "save did not close the panel"
[ "$(pixels_of CGraphicTabControl "")" = "$tabs_before" ] || fail "the tabs look changed after the panel closed"
id=$(query "$db" "select idSzablonu from Szablony where nazwa = 'Zwierzątka'")
[ "$(query "$db" "select count(*) from Szablony where nazwa = 'Zwierzątka'")" = 1 ] || fail "not one \"Zwierzątka\" row"
[ "$(template_row "$id")" = "0|Do ćwiczeń|3" ] || fail "the new template's row reads \"$(template_row "$id")\""
[ "$(mirror_rows "$id")" = 0 ] || fail "the new template has $(mirror_rows "$id") mirror rows"
animals=$(pairs_of "'kot', 'krowa'")
[ -f "$sh/$id" ] && [ "$(file_pairs "$id")" = "$animals" ] ||
  fail "the template's file holds \"$(echo $(file_pairs "$id"))\", not \"$(echo $animals)\""
shot templates-saved

# 2. "Odznacz" empties the selection, the template's box brings it back,
# and resting on its row shows its notes.
ui_click CGraphicButton bOdznacz
expect_counts "[ 0 - 0 ]" "Odznacz"
click_cell templateTree Zwierzątka box
expect_counts "[ 2 - 2 ]" "the template's box"
[ "$(state_of templateTree Zwierzątka)" = 1 ] || fail "\"Zwierzątka\" is not checked"
xdotool mousemove $((width / 2)) $((height - 5))
point_cell templateTree Zwierzątka
# The description comes after a second's rest on the row.
wait_for "ui_find CGraphicLabel 'Do ćwiczeń'" 50 || fail "resting on the row shows no \"Do ćwiczeń\""
shot templates-description
xdotool mousemove $((width / 2)) $((height - 5))

# 3. Samochód's picture added and saved under the name in capitals: the
# replace question, then the same id, the capitals and the pair added.
click_cell groupTree Pojazdy
wait_for '[ "$(listed)" = "samochód" ]' 50 || fail "the \"Pojazdy\" row lists \"$(listed)\""
click_item samochód Obr.
expect_counts "[ 1 - 3 ]" "samochód's picture"
ui_click CGraphicButton bAddSzablony
wait_for panel_shown 50 || fail "the new-template button opened no panel"
ui_click CGraphicEdit nazwa
ui_type "ZWIERZĄTKA"
ui_click CGraphicButton bSave
expect_box "Zastąpienie szablonu." replace t
wait_for "! panel_shown" 50 || fail "the replace did not close the panel"
[ "$(query "$db" "select nazwa from Szablony where idSzablonu = $id")" = ZWIERZĄTKA ] ||
  fail "the template is named \"$(query "$db" "select nazwa from Szablony where idSzablonu = $id")\""
[ "$(query "$db" "select count(*) from Szablony where nazwa like 'Zwierz%tka'")" = 1 ] || fail "the replace added a row"
all=$(pairs_of "'kot', 'krowa'" "'samochód'")
[ "$(file_pairs "$id")" = "$all" ] || fail "the replaced file holds \"$(echo $(file_pairs "$id"))\", not \"$(echo $all)\""

# 4. The templates button selects it; changed notes ask before back, No
# keeps the panel; save stores them in the row and leaves the file.
ui_click CGraphicButton bSzablony
wait_for panel_shown 50 || fail "the templates button opened no panel"
ui_wait CGraphicListView templateList 50 || fail "the panel shows no list"
[ "$(state_of templateList ZWIERZĄTKA)" = 1 ] || fail "the list does not select \"ZWIERZĄTKA\""
[ "$(ui_find CGraphicEdit nazwa | cut -d' ' -f7-)" = ZWIERZĄTKA ] || fail "the name field reads \"$(ui_find CGraphicEdit nazwa | cut -d' ' -f7-)\""
shot templates-templates
cp "$sh/$id" "$inst/file-before"
ui_click CGraphicEdit opis
ui_type "Zmienione"
ui_click CGraphicButton bWroc
expect_box "Niezapisano zmian." unsaved-notes n
panel_shown || fail "No closed the panel"
ui_click CGraphicButton bSave
wait_for "[ \"\$(template_row $id)\" = '0|Zmienione|3' ]" 30 || fail "the edited row reads \"$(template_row "$id")\""
cmp -s "$sh/$id" "$inst/file-before" || fail "the edit rewrote the template's file"
panel_shown || fail "saving an edit closed the panel"

# 5. It and the demo's "Zwierzęta: obrazki i lektor" deleted: rows, files
# and mirror rows gone, the selection kept.
demo=$(query "$db" "select idSzablonu from Szablony where nazwa = 'Zwierzęta: obrazki i lektor'")
[ "$(mirror_rows "$demo")" -gt 0 ] || fail "the demo template has no mirror rows to delete"
ui_click CGraphicButton bDelete
expect_box "Usunięcie szablonu." delete t
# The answer's state first: the deleted row gone, the rows below it moved up.
wait_for '[[ "|$(texts_of templateList)|" != *"|ZWIERZĄTKA|"* ]]' 50 || fail "the deleted template is still listed"
click_cell templateList "Zwierzęta: obrazki i lektor"
wait_for '[ "$(state_of templateList "Zwierzęta: obrazki i lektor")" = 1 ]' 50 || fail "the demo template is not selected"
ui_click CGraphicButton bDelete
expect_box "Usunięcie szablonu." delete-demo t
for t in "$id" "$demo"; do
  [ "$(query "$db" "select count(*) from Szablony where idSzablonu = $t")" = 0 ] || fail "template $t keeps its row"
  [ ! -e "$sh/$t" ] || fail "template $t keeps its file"
  [ "$(mirror_rows "$t")" = 0 ] || fail "template $t keeps $(mirror_rows "$t") mirror rows"
done
[ "$(texts_of templateList)" = "Owoce i pojazdy: zdjęcia i podpisy" ] || fail "the list reads \"$(texts_of templateList)\""
shot templates-deleted

# 6. Closed, the selection as it was; the preview's slide over within a
# second of its ticks.
ui_click CGraphicButton bWroc
wait_for "! panel_shown" 50 || fail "back did not close the panel"
expect_counts "[ 1 - 3 ]" "after the deletes"
[ "$(texts_of templateTree)" = "Owoce i pojazdy: zdjęcia i podpisy" ] || fail "the template tree reads \"$(texts_of templateTree)\""
before=$(ui_find CGraphicListView chosenWords | cut -d' ' -f1-4)
ui_click CGraphicCheckRadio bRollLeft
geometry() { ui_find CGraphicListView chosenWords | cut -d' ' -f1-4; }
await_slide || fail "the preview's slide did not end"
ui_logged CGraphicGroup sliding || fail "the preview check did not start a slide"
at_rest=$(geometry)
ui_find CGraphicGroup wordPreview >/dev/null || fail "no preview after the slide"
[ "$at_rest" != "$before" ] || fail "the list did not move for the preview"
# The slide's steps come at 20 ms ticks, each painted (the program's log
# holds every state it showed): 50 of them are a second of ticks, more is
# a slide that does not end. Its length by the program's clock grows with
# the time a busy machine takes to paint a step: noted, not judged.
steps=$(awk -F '\t' '$1 == "seq" { here = 0; next }
  $1 == "comp" && $3 == "CGraphicGroup" && $4 == "sliding" { here = 1 }
  $1 == "end" { if (here) n++; if (here && !was) n = 1; was = here } END { print n + 0 }' "$UI_LOG")
echo "the preview's slide took $steps steps, $(ui_shown_ms CGraphicGroup sliding) ms by the program's clock"
((steps >= 1 && steps <= 50)) || fail "the preview's slide took $steps steps, not up to a second of 20 ms ticks"
shot templates-preview
quit_rivo

# 7. The next start lists neither deleted template nor "predef", and the
# selection is back.
start_rivo
wait_main_window || exit 1
open_resources || exit 1
[ "$(texts_of templateTree)" = "Owoce i pojazdy: zdjęcia i podpisy" ] || fail "at the next start the template tree reads \"$(texts_of templateTree)\""
ui_click CGraphicCheckRadio bSl_wyb
await_slide
expect_counts "[ 3 - 3 ]" "the next start"
[ "$(listed)" = "kot|krowa|samochód" ] || fail "at the next start the selection lists \"$(listed)\""
shot templates-restart
quit_rivo
[ $failures -eq 0 ] && echo "ok: $size"
exit $((failures > 0))
