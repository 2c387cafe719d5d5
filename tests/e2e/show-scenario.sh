#!/usr/bin/env bash
# The timed show end to end, on the X server that run-e2e.sh started.
#
#   show-scenario.sh RIVO INSTALLATION REVIEW SIZE MODE
#
# The module ShowcaseDrill (RIVO_E2E_SHOW_MODULE), linked into the demo installation,
# the previous selection "predef" seeded with "kot" and "krowa" and all
# their items. MODE "full": the automatic show without the box at one
# second an element (screenshots of its boxes and of the next word; it
# pauses on the last entry), then the manual show (next and previous, a
# right press on the picture, kot's video played, Esc back to the main
# window, the show gone soon after). MODE "short": a launch
# and Esc. The database's tasks and counts stay as they were.
set -uo pipefail

rivo=$1
inst=$2
review=$3
size=$4
mode=$5
width=${size%x*}
height=${size#*x}
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=e2e-common.sh
. "$here/e2e-common.sh"

show_window="Rivo. Wersja Lumira."
db="$inst/home/rivo.od"
# rivo-admin links every built module into the installation.
[ -e "$inst/home/Plugins/$(basename "$RIVO_E2E_SHOW_MODULE")" ] || fail "no ShowcaseDrill module in the installation"

# "predef": every item of kot, then every item of krowa.
pairs=$(sqlite3 -separator ' ' "$db" "select ms.idSlowa, ms.idMultimedia from MultimediaSlowa ms
  join Slowa s on s.idSlowa = ms.idSlowa where s.napis collate binary in ('kot', 'krowa')
  order by case when s.napis collate binary = 'kot' then 0 else 1 end, ms.idMultimedia")
[ -n "$pairs" ] || fail "the demo has no kot and krowa"
predef=$(sqlite3 "$db" "insert into Szablony (nazwa, typ, opis, wpisano) values ('predef', 3, 'predef', 3);
  select last_insert_rowid();")
: >"$inst/predef.seeded"
while read -r word item; do
  le32 "$word" >>"$inst/predef.seeded"
  le32 "$item" >>"$inst/predef.seeded"
done <<<"$pairs"
cp "$inst/predef.seeded" "$inst/home/data/sh/$predef"
tasks_before=$(sqlite3 "$db" "select count(*) from ZadaniePacjenta; select count(*), coalesce(sum(liczba), 0) from LiczbaWystapien")

# Starts the show from "Dodatki" with the settings given as name=value.
launch_show() {
  local setting
  for setting in "$@"; do set_setting 'Options\pokaz' "${setting%=*}" "${setting#*=}"; done
  start_rivo
  wait_main_window || return 1
  open_addons || return 1
  ui_click CGraphicListCell Pokaz || return 1
  ui_click CGraphicButton bStart || return 1
  wait_for "window_of '$show_window'" 100 || { fail "no show window"; return 1; }
  sleep 0.7
  window_of Rivo >/dev/null && fail "the main window stayed beside the show"
  return 0
}

# Esc on the show: the main window at once, the show gone 500 ms later.
esc_show() {
  local id i
  id=$(window_of "$show_window")
  for ((i = 0; i < 5; ++i)); do
    xdotool key --window "$id" Escape
    wait_for "window_of Rivo" 3 && break
  done
  window_of Rivo >/dev/null || { fail "Esc on the show did not bring the main window back"; return 1; }
  # The 500 ms in between are the headless tests' (a key can be lost here).
  sleep 0.8
  window_of "$show_window" >/dev/null && fail "the show window is still there 800 ms after Esc"
  return 0
}

if [ "$mode" = short ]; then
  launch_show as=1 rs=0 cvs=0 psek=1 && shot show-start
  esc_show
  quit_rivo
  [ $failures -eq 0 ] && echo "ok: $size $mode"
  exit $((failures > 0))
fi

# Automatic without the box: the caption, the pictures, the letters, the
# next word; it ends paused on krowa's last entry.
if launch_show as=1 rs=0 cvs=0 psek=1; then
  # The sizes of the boxes shown, every tenth of a second: a box lasts one
  # second and may fall between two screenshots.
  while :; do
    id=$(window_of "Rivo Msg") && xwininfo -id "$id" | awk '/Width:/ {w = $2} /Height:/ {h = $2} END {print w, h}'
    sleep 0.1
  done >"$inst/boxes.seen" 2>/dev/null &
  watcher=$!
  for i in 1 2 3 4 5 6 7 8 9 10 11 12; do
    shot "show-auto-$i"
    sleep 0.9
  done
  if wait_for "ui_find CGraphicButton bStart" 300; then
    shot show-auto-paused
    [ "$(ui_texts CGraphicLabel caption)" = KROWA ] || fail "the show did not pause on krowa"
  else
    fail "the automatic show did not pause at its end"
  fi
  kill "$watcher"
  # The letter box: the tiles span the screen's width, lower than a picture.
  awk -v w="$width" '$1 >= w * 9 / 10 && $2 * 10 < $1 * 7 { found = 1 } END { exit !found }' "$inst/boxes.seen" ||
    fail "the automatic show showed no letter box"
  esc_show
fi
quit_rivo

# Manual: the moves, a right press on the picture, kot's video.
if launch_show as=0 rs=1 cvs=0 psek=1; then
  [ "$(ui_find CGraphicButton bPrv | cut -d' ' -f5)" = 0 ] || fail "previous is enabled at the start"
  shot show-manual-kot
  if ui_find CGraphicVideoPlayer scene >/dev/null; then
    ui_click CGraphicButton bMiniPlay.scene
    sleep 0.4
    shot show-manual-video-1
    sleep 0.6
    shot show-manual-video-2
    cmp -s "$review/e2e-$size-show-manual-video-1.png" "$review/e2e-$size-show-manual-video-2.png" &&
      fail "kot's video shows the same picture twice"
  else
    fail "kot's entry has no scene player"
  fi
  read -r left top w h rest < <(ui_find CGraphicImage picture) || fail "no picture on kot's entry"
  xdotool mousemove $((left + w / 2)) $((top + h / 2)) click 3
  sleep 0.8
  shot show-manual-picture-box
  window_of "Rivo Msg" >/dev/null || fail "a right press on the picture opened no box"
  xdotool click 1
  sleep 0.5
  ui_click CGraphicButton bNext
  sleep 0.3
  shot show-manual-next
  [ "$(ui_find CGraphicButton bPrv | cut -d' ' -f5)" = 1 ] || fail "previous is not enabled after next"
  ui_click CGraphicButton bPrv
  esc_show
fi
quit_rivo

[ "$(sqlite3 "$db" "select count(*) from ZadaniePacjenta; select count(*), coalesce(sum(liczba), 0) from LiczbaWystapien")" = "$tasks_before" ] ||
  fail "the show changed the tasks or the counts"
[ $failures -eq 0 ] && echo "ok: $size $mode"
exit $((failures > 0))
