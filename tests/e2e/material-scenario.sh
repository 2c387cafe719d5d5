#!/usr/bin/env bash
# The "Zasoby" tab end to end, on the X server that run-e2e.sh started.
#
#   material-scenario.sh RIVO INSTALLATION REVIEW SIZE MODE
#
# On the small demo with no previous selection: the three groups and both
# templates listed; the "Zwierzęta" row listing kot and krowa, its box
# checking both, Up listing "Pojazdy", samochód's picture cell checking it
# and leaving "Pojazdy" partly checked; the selection's list and a drag
# reordering it; a display-mode change both ways keeping it; in the limited
# mode kot counting only what it shows (its letters hidden) and leaving the
# selection when that is unchecked, and back in the full mode the group's
# box still working; the preview of kot with its picture, narrator, scene video
# and large view; the "Grupy" section collapsed; the settings and the kept
# selection "predef" after the exit; the next start as it was left; and a
# start with samochód's picture and krowa's recording gone, which shows the
# file messages and keeps the selection; a right click on a word's box that
# leaves nothing for the next left click, and a failed picture that leaves
# no other word's picture in its box.
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=e2e-common.sh
. "$here/e2e-common.sh"
db="$inst/home/rivo.od"

# shellcheck source=resources-tab.sh
. "$here/resources-tab.sh"

# Waits up to 5 s for the title to read $1.
expect_title() {
  wait_for "[ \"\$(title)\" = \"$1\" ]" 50 || fail "$2: the list's title reads \"$(title)\", not \"$1\""
}

start_rivo
wait_main_window || exit 1
open_resources || exit 1

# 1. The groups in Polish order and both demo templates.
[ "$(texts_of groupTree)" = "Owoce|Pojazdy|Zwierzęta" ] || fail "the group tree reads \"$(texts_of groupTree)\""
[ "$(texts_of templateTree)" = "Owoce i pojazdy: zdjęcia i podpisy|Zwierzęta: obrazki i lektor" ] ||
  fail "the template tree reads \"$(texts_of templateTree)\""
shot resources

# 2. The row lists its words, its box checks them; Up lists the next group
# above; an item's cell checks its word and leaves its group partly checked.
click_cell groupTree Zwierzęta
wait_for '[ "$(listed)" = "kot|krowa" ]' 50 || fail "the \"Zwierzęta\" row lists \"$(listed)\""
click_cell groupTree Zwierzęta box
expect_title "Słowa z grupy [ 2 - 2 ]" "the group's box"
[ "$(state_of groupTree Zwierzęta)" = 1 ] || fail "\"Zwierzęta\" is not checked"
ui_send key Up
wait_for '[ "$(listed)" = "samochód" ]' 50 || fail "Up lists \"$(listed)\", not samochód"
expect_title "Słowa z grupy [ 0 - 2 ]" "Up"
click_item samochód Obr.
expect_title "Słowa z grupy [ 1 - 3 ]" "samochód's picture"
[ "$(state_of groupTree Pojazdy)" = 2 ] || fail "\"Pojazdy\" is in state $(state_of groupTree Pojazdy), not partly checked"
shot groups

# 2b. The display mode changed both ways keeps the selection: the groups'
# states and the selection's count stay, in either mode.
for mode in smLimited smFull; do
  set_display_mode "$mode" || break
  wait_for '[ "$(state_of groupTree Zwierzęta)" = 1 ]' 30 ||
    fail "after $mode \"Zwierzęta\" is in state $(state_of groupTree Zwierzęta)"
  [ "$(state_of groupTree Pojazdy)" = 2 ] || fail "after $mode \"Pojazdy\" is in state $(state_of groupTree Pojazdy)"
  [[ "$(title)" =~ \ -\ 3\ \]$ ]] || fail "after $mode the list's title reads \"$(title)\""
  shot "mode-$mode"
done

# 2c. The limited mode hides kot's letters, still checked: kot's state and
# the count are what the therapist sees there. Back in the full mode the
# letters count again, and the group's box takes every click. A mode change
# builds the page anew, with no group listed.
list_animals() {
  click_cell groupTree Zwierzęta
  wait_for '[ "$(listed)" = "kot|krowa" ]' 50 || fail "$1: the \"Zwierzęta\" row lists \"$(listed)\""
}
set_display_mode smLimited
list_animals "the limited mode"
click_item kot Obr.
wait_for '[ "$(state_of chosenWords kot)" = 2 ]' 30 ||
  fail "in the limited mode kot with its picture unchecked is in state $(state_of chosenWords kot)"
click_cell chosenWords kot box
wait_for '[ "$(state_of chosenWords kot)" = 0 ]' 30 ||
  fail "in the limited mode kot unchecked is in state $(state_of chosenWords kot)"
expect_title "Słowa z grupy [ 1 - 2 ]" "kot unchecked in the limited mode"
[ "$(state_of groupTree Zwierzęta)" = 2 ] || fail "\"Zwierzęta\" is in state $(state_of groupTree Zwierzęta), not partly checked"
shot limited-unchecked
set_display_mode smFull
list_animals "the full mode"
wait_for '[ "$(state_of chosenWords kot)" = 2 ]' 30 ||
  fail "back in the full mode kot with its letters checked is in state $(state_of chosenWords kot)"
expect_title "Słowa z grupy [ 2 - 3 ]" "kot's letters shown again"
click_cell chosenWords kot box
wait_for '[ "$(state_of chosenWords kot)" = 0 ]' 30 || fail "kot unchecked is in state $(state_of chosenWords kot)"
for want in 0 1; do
  click_cell groupTree Zwierzęta box
  wait_for "[ \"\$(state_of groupTree Zwierzęta)\" = $want ]" 30 ||
    fail "the group's box gives state $(state_of groupTree Zwierzęta), not $want"
done
expect_title "Słowa z grupy [ 2 - 3 ]" "the group checked again"
shot full-regrouped
click_cell groupTree Pojazdy
# samochód, unchecked and checked again, goes back after kot and krowa.
wait_for '[ "$(listed)" = "samochód" ]' 50 || fail "the \"Pojazdy\" row lists \"$(listed)\""
click_item samochód Obr.
expect_title "Słowa z grupy [ 0 - 2 ]" "samochód's picture unchecked"
click_item samochód Obr.
expect_title "Słowa z grupy [ 1 - 3 ]" "samochód's picture checked again"

# 3. The selection, and samochód dragged above kot.
ui_click CGraphicCheckRadio bSl_wyb
await_slide
expect_title "Wybrane słowa [ 3 - 3 ]" "the selection radio"
[ "$(listed)" = "kot|krowa|samochód" ] || fail "the selection lists \"$(listed)\""
# A right click on kot's word box leaves nothing for the next left click:
# krowa's picture box unchecks her picture only, and checks it again.
point_cell chosenWords kot box && ui_send click 3
click_item krowa Obr.
wait_for '[ "$(state_of chosenWords krowa)" = 2 ]' 30 ||
  fail "after a right click on kot, krowa's picture box left krowa in state $(state_of chosenWords krowa)"
expect_title "Wybrane słowa [ 3 - 3 ]" "krowa's picture unchecked"
click_item krowa Obr.
wait_for '[ "$(state_of chosenWords krowa)" = 1 ]' 30 || fail "krowa's picture box did not check it again"
read -r _ l1 t1 w1 h1 _ <<<"$(cells_of chosenWords | grep ' samochód$')"
read -r _ l2 t2 w2 h2 _ <<<"$(cells_of chosenWords | grep ' kot$')"
inputs=$(ui_inputs)
xdotool mousemove $((l1 + w1 / 2)) $((t1 + h1 / 2)) mousedown 1
ui_handled $((inputs + 1)) || fail "the press on samochód was not handled"
# Each step of the drag handled before the next.
for step in 1 2 3 4; do
  xdotool mousemove $((l1 + w1 / 2)) $((t1 + h1 / 2 + (t2 - t1) * step / 4))
  ui_settle
done
inputs=$(ui_inputs)
xdotool mouseup 1
ui_handled $((inputs + 1)) || fail "the release over kot was not handled"
wait_for '[ "$(listed)" = "samochód|kot|krowa" ]' 30
[ "$(listed)" = "samochód|kot|krowa" ] || fail "after the drag the selection lists \"$(listed)\""
shot selection

# 4. The preview of kot: its caption and picture, the narrator, the scene
# video played to its end, and the large view on the right button.
ui_click CGraphicCheckRadio bRollLeft
await_slide
click_cell chosenWords kot
ui_wait CGraphicLabel KOT 50 || fail "the preview does not read \"KOT\""
# The picture is decoded and drawn after its caption: wait for it.
wait_for '[ "$(colours_of CGraphicImage previewPicture)" -gt 100 ]' 100
colours=$(colours_of CGraphicImage previewPicture)
[ "${colours:-0}" -gt 100 ] || fail "the preview's picture has $colours colours: not the drawing"
shot preview
# A box the press brought would be up once it is handled (the box is
# painted before the release's count is written).
ui_click CGraphicButton bLektor
{ window_in_dump 'Rivo Msg' || window_of 'Rivo Msg' >/dev/null; } && { fail "the narrator brought a box"; shot narrator-box; answer 'Rivo Msg' o; }
read -r scene_left _ scene_width _ < <(ui_find CGraphicVideoPlayer previewSce)
# The enabled state of the scene's own button $1, below it.
scene_button() {
  awk -F '\t' -v n="$1" -v l="$scene_left" -v w="$scene_width" '
    $1 == "comp" && $4 == n && $9 >= l && $9 < l + w { print $6; f = 1 } END { exit !f }' "$UI_DUMP"
}
before=$(pixels_of CGraphicVideoPlayer previewSce)
read -r pl pt pw ph < <(awk -F '\t' -v l="$scene_left" '$1 == "comp" && $4 == "bMiniPlay" && $9 == l { print $9, $10, $11, $12 }' "$UI_DUMP")
xdotool mousemove $((pl + pw / 2)) $((pt + ph / 2)) click 1
# The clip lasts 2 s: its buttons are probed first, as soon as a dump shows
# them, since on a busy machine the two screen grabs that follow can take
# longer than the clip itself.
wait_for '[ "$(scene_button bMiniPause)" = 1 ] && [ "$(scene_button bMiniStop)" = 1 ]' 15 ||
  fail "the playing scene shows no pause button"
shot scene-playing
[ "$before" != "$(pixels_of CGraphicVideoPlayer previewSce)" ] || fail "the scene video did not change its pixels"
wait_for '[ "$(scene_button bMiniPlay)" = 1 ] && [ "$(scene_button bMiniStop)" = 0 ]' 100 ||
  fail "the scene video did not end with play shown and stop disabled"
read -r il it iw ih _ < <(ui_find CGraphicImage previewPicture)
xdotool mousemove $((il + iw / 2)) $((it + ih / 2)) click 3
if wait_for "window_of 'Rivo Msg'" 50; then
  wait_for "window_in_dump 'Rivo Msg'" 50 || fail "the large view is not in the dump"
  shot large-view
  # It closes on a click.
  xdotool mousemove $((width / 2)) $((height / 2)) click 1
  wait_for "! window_of 'Rivo Msg'" 50 || fail "a click did not close the large view"
else
  fail "the right button on the picture opened no large view"
fi

# 5. With the preview off and the groups' mode back, "Grupy" collapses its
# section; the exit keeps it and the selection.
ui_click CGraphicCheckRadio bRollLeft
ui_click CGraphicCheckRadio bSl_wsz
await_slide
ui_wait CGraphicTreeView groupTree 50 || fail "the trees did not come back in the groups' mode"
click_cell groupTree.header Grupy box
wait_for '[ -z "$(texts_of groupTree)" ]' 30 || fail "\"Grupy\" did not collapse the group tree"
[ "$(state_of groupTree.header Grupy)" = 0 ] || fail "the \"Grupy\" header is in state $(state_of groupTree.header Grupy)"
shot collapsed
quit_rivo
[ "$(setting_lines 'Options\main' | grep '^"gState"=')" = '"gState"=dword:00000000' ] ||
  fail "the settings hold $(setting_lines 'Options\main' | grep '^"gState"=')"
# "predef": samochód with its picture, then every item of kot and krowa.
predef_pairs() {
  local id
  id=$(sqlite3 "$db" "select idSzablonu from Szablony where nazwa = 'predef' and typ = 3")
  [ -n "$id" ] && od -An -tu4 -w8 -v "$inst/home/data/sh/$id" | awk '{print $1, $2}'
}
expected=$(sqlite3 -separator ' ' "$db" "select ms.idSlowa, ms.idMultimedia from MultimediaSlowa ms
  join Slowa s on s.idSlowa = ms.idSlowa join Multimedia m on m.idMultimedia = ms.idMultimedia
  where s.napis || '' in ('kot', 'krowa') or (s.napis || '' = 'samochód' and m.idTypu = 1)
  order by case s.napis || '' when 'samochód' then 0 when 'kot' then 1 else 2 end, ms.idMultimedia")
# The words in their order; a word's items by id, since the display-mode
# change of step 2b puts back the items it left out after the others.
by_word() { awk '{ if (!($1 in at)) at[$1] = ++n; print at[$1], $1, $2 }' | sort -k1,1n -k3,3n | cut -d' ' -f2-; }
kept=$(predef_pairs | by_word)
expected=$(echo "$expected" | by_word)
[ -n "$kept" ] && [ "$kept" = "$expected" ] || fail "\"predef\" holds \"$(echo $kept)\", not \"$(echo $expected)\""

# 6. The next start: the selection under "Słowa z grupy", the section
# collapsed; expanded, the groups checked as they were left.
start_rivo
wait_main_window || exit 1
open_resources || exit 1
expect_title "Słowa z grupy [ 3 - 3 ]" "the next start"
[ -z "$(texts_of groupTree)" ] || fail "the group tree is not collapsed at the next start"
shot restart
click_cell groupTree.header Grupy box
wait_for '[ -n "$(texts_of groupTree)" ]' 30 || fail "\"Grupy\" did not expand the group tree"
[ "$(state_of groupTree Zwierzęta)" = 1 ] || fail "\"Zwierzęta\" is in state $(state_of groupTree Zwierzęta) at the next start"
[ "$(state_of groupTree Pojazdy)" = 2 ] || fail "\"Pojazdy\" is in state $(state_of groupTree Pojazdy) at the next start"
shot restart-expanded
quit_rivo

# 7. Samochód's picture and krowa's recording gone: their messages, and
# the selection kept.
uri() {
  sqlite3 "$db" "select m.uri from Multimedia m join MultimediaSlowa ms on ms.idMultimedia = m.idMultimedia
    join Slowa s on s.idSlowa = ms.idSlowa where s.napis || '' = '$1' and m.idTypu = $2"
}
rm -f "$inst/home/data/obr/$(uri samochód 1)" "$inst/home/data/lek/$(uri krowa 4)"
start_rivo
wait_main_window || exit 1
open_resources || exit 1
# The box titled $1 is shown: photographed as $2, then answered OK.
expect_box() {
  if wait_for "window_of 'Rivo Msg'" 50; then
    ui_wait CGraphicLabel "$1" 50 || fail "the $2 box is not \"$1\""
    shot "$2"
    answer 'Rivo Msg' o
  else
    fail "no \"$1\" box ($2)"
  fi
}

# The preview opens on the first row, samochód. The box stands before the
# tab has placed its controls for the preview: until a dump written after
# the box shows the preview, the list's rows stand where they stood in the
# groups' mode, and a click there would land on the preview.
ui_click CGraphicCheckRadio bRollLeft
await_slide
expect_box "Błąd pliku" missing-picture
wait_for "! window_in_dump 'Rivo Msg' && ui_find CGraphicImage previewPicture" 50 ||
  fail "after \"Błąd pliku\" the dump does not show the preview"
click_cell chosenWords krowa
ui_wait CGraphicLabel KROWA 20 || { fail "the preview does not read \"KROWA\""; shot no-krowa; }
ui_click CGraphicButton bLektor
expect_box "Plik nieistnieje" missing-recording
# Back to samochód: after its "Błąd pliku" the picture box shows nothing of
# krowa's picture.
wait_for '[ "$(colours_of CGraphicImage previewPicture)" -gt 100 ]' 100 || fail "krowa's picture is not drawn"
krowa_picture=$(pixels_of CGraphicImage previewPicture)
click_cell chosenWords samochód
expect_box "Błąd pliku" missing-picture-again
ui_wait CGraphicLabel SAMOCHÓD 50 || fail "the preview does not read \"SAMOCHÓD\""
wait_for '[ "$(pixels_of CGraphicImage previewPicture)" != "$krowa_picture" ]' 50 ||
  fail "after \"Błąd pliku\" samochód's picture box still shows krowa's picture"
shot missing-picture-placeholder
expect_title "Słowa z grupy [ 3 - 3 ]" "after the missing files"
quit_rivo
[ "$(predef_pairs)" = "$expected" ] || fail "after the missing files \"predef\" holds \"$(echo $(predef_pairs))\""
[ $failures -eq 0 ] && echo "ok: $size"
exit $((failures > 0))
