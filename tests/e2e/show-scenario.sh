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
# window, the show gone soon after), and the manual show again with
# krowa's pictures missing ("Błąd pliku", then krowa's entry with none of
# kot's pictures or letter tiles). With RIVO_E2E_SHOW_RUNS=box, "full"
# runs instead the show in the multimedia box (kot's elements one by one,
# its scene video playing in the box, back paused on the first entry);
# with RIVO_E2E_SHOW_RUNS=scan the manual show by two switches alone ("e"
# steps, "w" presses; the pointer never moved after the start): kot's
# video and narrator, next, exit. MODE "short": a launch and Esc. The database's tasks and counts
# stay as they were.
set -uo pipefail

mode=$5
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

# Starts the program and the show from "Dodatki" with the settings given
# as name=value.
launch_show() {
  local setting
  for setting in "$@"; do set_setting 'Options\pokaz' "${setting%=*}" "${setting#*=}"; done
  start_rivo
  wait_main_window || return 1
  open_addons || return 1
  ui_click CGraphicListCell Pokaz || return 1
  start_show
}

# The show started again from the "Pokaz" row left selected on "Dodatki".
start_show() {
  ui_click CGraphicButton bStart || return 1
  wait_for "window_of '$show_window'" 100 || { fail "no show window"; return 1; }
  # The main window goes half a second after the show comes (later on a
  # busy machine), and stays away.
  wait_for "! window_of Rivo" 100 || fail "the main window stayed beside the show"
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
  wait_for "! window_of '$show_window'" 100 || fail "the show window is still there 10 s after Esc"
  return 0
}

# The tasks and the counts as they were before the show; the end.
finish() {
  [ "$(sqlite3 "$db" "select count(*) from ZadaniePacjenta; select count(*), coalesce(sum(liczba), 0) from LiczbaWystapien")" = "$tasks_before" ] ||
    fail "the show changed the tasks or the counts"
  echo "took $SECONDS s"
  [ $failures -eq 0 ] && echo "ok: $size $mode ${RIVO_E2E_SHOW_RUNS:-}"
  exit $((failures > 0))
}

# The components on the multimedia box now, "class text" a line.
box_components() {
  awk -F '\t' '$1 == "window" { box = $3 == "Rivo Msg" } box && $1 == "comp" && $2 > 0 { print $3, $5 }' "$UI_DUMP"
}
# The box's video player as "left top width height".
box_player() {
  awk -F '\t' '$1 == "window" { box = $3 == "Rivo Msg" }
    box && $1 == "comp" && $3 == "CGraphicVideoPlayer" { print $9, $10, $11, $12; f = 1 } END { exit !f }' "$UI_DUMP"
}
# The frame the box's video player shows ("frame N"), or nothing.
box_frame() {
  awk -F '\t' '$1 == "window" { box = $3 == "Rivo Msg" } box && $1 == "comp" && $3 == "CGraphicVideoPlayer" { print $5 }' "$UI_DUMP"
}
# The box's picture as "left top width height".
box_image() {
  awk -F '\t' '$1 == "window" { box = $3 == "Rivo Msg" }
    box && $1 == "comp" && $3 == "CGraphicImage" { print $9, $10, $11, $12; f = 1 } END { exit !f }' "$UI_DUMP"
}
# How many different frames the box's player showed (the program's log).
box_frames_logged() {
  awk -F '\t' '$1 == "window" { box = $3 == "Rivo Msg" } box && $1 == "comp" && $3 == "CGraphicVideoPlayer" && $5 != "" { print $5 }' \
    "$UI_LOG" | sort -u | wc -l
}
# A screen rectangle's pixels as a checksum.
pixels_at() { import -window root -crop "${3}x${4}+${1}+${2}" rgb:- 2>/dev/null | md5sum | cut -d' ' -f1; }
# The same of a rectangle of screenshot $1.
shot_pixels() {
  convert "$review/e2e-$size-$1.png" -crop "${4}x${5}+${2}+${3}" +repage rgb:- 2>/dev/null | md5sum | cut -d' ' -f1
}
# A playing video: screenshot $1-1, then screenshots $1-2 until the
# rectangle ($2 $3 $4 $5) differs from the first one's (up to $6 tries,
# while the test $7 holds: the player is still shown). The screenshots
# themselves are compared: a capture on a busy machine can come after a
# short clip's last frame.
video_moves() {
  local a b i
  shot "$1-1"
  a=$(shot_pixels "$1-1" "$2" "$3" "$4" "$5")
  for ((i = 0; i < $6; ++i)); do
    eval "$7" >/dev/null 2>&1 || return 1
    shot "$1-2"
    b=$(shot_pixels "$1-2" "$2" "$3" "$4" "$5")
    [ "$a" != "$b" ] && return 0
  done
  return 1
}
# Whether the box ("Rivo Msg") showed a picture at any time (the log).
box_logged_picture() {
  awk -F '\t' '$1 == "window" { box = $3 == "Rivo Msg" } box && $1 == "comp" && $3 == "CGraphicImage" { f = 1; exit }
    END { exit !f }' "$UI_LOG" 2>/dev/null
}

# The multimedia box: each element of kot alone and enlarged, then krowa's;
# the box gone at the end (111) and the window paused on kot's first entry.
box_run() {
  launch_show as=1 rs=0 cvs=1 psek=1 || return
  wait_for "window_of 'Rivo Msg'" 50 || { fail "the multimedia box did not come up"; return; }
  local left top w h
  # The box's first element and its first picture photographed for the
  # review as soon as a dump shows each (an element lasts a second: one
  # missed by a busy machine is only a screenshot fewer).
  wait_for '[ -n "$(box_components)" ]' 50 && shot show-box-first
  wait_for 'box_components | grep -q "^CGraphicImage"' 100 && shot show-box-picture
  # The video plays in the box: two screenshots of its player differ.
  # (It comes after kot's pictures and captions, a second each; the box's
  # window may go for a moment between two elements, so its end is the
  # show paused after it.)
  wait_for "box_player || ui_find CGraphicButton bStart" 1000
  if read -r left top w h < <(box_player); then
    # The dump gives the frame the player shows ("frame N"): a screenshot
    # once it shows one, another once it shows a later one. Taken while the
    # frame stood still (the same before and after each grab), their
    # pictures differ; the clip is short, and a busy machine may grab the
    # screen after its last frame: the frames the program's log shows in
    # the box tell then that it played.
    local f1 g1 f2 g2 frames
    wait_for '[ -n "$(box_frame)" ]' 50
    f1=$(box_frame)
    shot show-box-video-1
    g1=$(box_frame)
    [ -n "$g1" ] && wait_for '[ "$(box_frame)" != "$g1" ]' 50
    f2=$(box_frame)
    shot show-box-video-2
    g2=$(box_frame)
    if [ -n "$f1" ] && [ "$f1" = "$g1" ] && [ -n "$f2" ] && [ "$f2" = "$g2" ] && [ "$f1" != "$f2" ]; then
      [ "$(shot_pixels show-box-video-1 "$left" "$top" "$w" "$h")" != "$(shot_pixels show-box-video-2 "$left" "$top" "$w" "$h")" ] ||
        fail "the box's video shows the same picture at $f1 and at $f2"
    else
      echo "note: the box's video moved during its screenshots ($f1/$g1, $f2/$g2): judged by the program's log"
    fi
  else
    fail "the box played no video"
  fi
  # After the videos, kot's recordings: each a speaker on a rounded card,
  # whose corners show the darkened (black) screen behind the box, not a
  # square of the box's colour.
  if wait_for 'read -r left top w h < <(box_image) && ((w < 2 * h))' 300 && read -r left top w h < <(box_image); then
    shot show-box-speaker
    corner=$(convert "$review/e2e-$size-show-box-speaker.png" -crop "1x1+$((left + 1))+$((top + 1))" \
      -format '%[fx:int(255*r)] %[fx:int(255*g)] %[fx:int(255*b)]' info: 2>/dev/null)
    [ "$corner" = "0 0 0" ] || fail "the box's speaker card stands on a square of $corner, not on the darkened screen"
  else
    echo "note: no speaker card seen in the box"
  fi
  wait_for "! window_of 'Rivo Msg'" 1000 || fail "the multimedia box did not close at the end of the show"
  # What the box showed comes from the program's own log: a caption lasts
  # a second, less than a screenshot can take on a busy machine.
  frames=$(box_frames_logged)
  ((frames >= 2)) || fail "the box's video showed $frames frames"
  ui_logged CGraphicLabel KOT "Rivo Msg" || fail "the box showed no caption KOT"
  ui_logged CGraphicLabel KROWA "Rivo Msg" || fail "the box did not go on to krowa"
  box_logged_picture || fail "the box showed no picture"
  if ui_wait CGraphicButton bStart 50; then
    shot show-box-paused
    [ "$(ui_texts CGraphicLabel caption)" = KOT ] || fail "after the box the show is not on kot's first entry"
  else
    fail "after the box the show is not paused"
  fi
  esc_show
}

# Manual, by two switches alone: e2e-common.sh steps and presses
# (scan_press) by the scanner's highlight.
scan_key() { ui_send key --window "$sid" "$1"; }

scan_run() {
  set_setting 'Options\main' ss 1
  set_setting 'Options\main' p1s 0
  set_setting 'Options\main' p2s 1
  set_setting 'Options\main' zss 1
  launch_show as=0 rs=1 cvs=0 psek=1 || return
  sid=$(window_of "$show_window")
  # Kot's entry painted; a first key under Xvfb can be lost: one the show
  # ignores.
  wait_for "ui_find CGraphicVideoPlayer scene" 100 || { fail "kot's entry has no scene player"; return; }
  scan_key x
  shot show-scan-kot
  local left top w h rest a
  read -r left top w h rest < <(ui_find CGraphicVideoPlayer scene)
  a=$(pixels_at "$left" "$top" "$w" "$h")
  scan_press bMiniPlay.scene || return
  # The video plays: its pixels change.
  wait_for "[ \"\$(pixels_at $left $top $w $h)\" != $a ]" 50 || fail "kot's video did not play by the switches"
  shot show-scan-video
  scan_press bLektor || return
  shot show-scan-narrator
  scan_press bNext || return
  wait_for '[ "$(ui_find CGraphicButton bPrv | cut -d" " -f5)" = 1 ]' 50 || fail "next by the switches did not move on"
  shot show-scan-next
  scan_press bStop || return
  wait_for "window_of Rivo" 30 || { fail "exit by the switches did not bring the main window back"; return; }
  wait_for "! window_of '$show_window'" 100 || fail "the show window is still there after exit by the switches"
}

case "$mode ${RIVO_E2E_SHOW_RUNS:-}" in
  "full box") box_run; quit_rivo; finish ;;
  "full scan") scan_run; quit_rivo; finish ;;
esac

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
  # The show runs on its own clock: what it showed is read from the
  # program's log once it has paused, so nothing here samples the screen
  # while it runs. Its first box and first picture are photographed for the
  # review as soon as a dump shows each.
  wait_for "window_in_dump 'Rivo Msg'" 100 && shot show-auto-box
  wait_for "ui_find CGraphicImage picture" 100 && shot show-auto-picture
  if wait_for "ui_find CGraphicButton bStart" 600; then
    shot show-auto-paused
    [ "$(ui_texts CGraphicLabel caption)" = KROWA ] || fail "the show did not pause on krowa"
  else
    fail "the automatic show did not pause at its end"
  fi
  # The letter box: the tiles span the screen's width, lower than a picture
  # (the sizes of the boxes come from the program's log: a box lasts one
  # second and may fall between two looks).
  awk -F '\t' -v w="$width" '$1 == "window" && $3 == "Rivo Msg" && $6 >= w * 9 / 10 && $7 * 10 < $6 * 7 { found = 1 }
    END { exit !found }' "$UI_LOG" || fail "the automatic show showed no letter box"
  esc_show
fi
quit_rivo

# Krowa's pictures, read while the program is not running (it holds the
# database).
away=$(sqlite3 "$db" "select m.uri from Multimedia m join MultimediaSlowa ms on ms.idMultimedia = m.idMultimedia
  join Slowa s on s.idSlowa = ms.idSlowa where s.napis collate binary = 'krowa' and m.idTypu = 1")

# Manual: the moves, a right press on the picture, kot's video. The same
# start serves the manual show with krowa's pictures missing (below).
manual=no
if launch_show as=0 rs=1 cvs=0 psek=1; then
  manual=yes
  [ "$(ui_find CGraphicButton bPrv | cut -d' ' -f5)" = 0 ] || fail "previous is enabled at the start"
  shot show-manual-kot
  if read -r left top w h rest < <(ui_find CGraphicVideoPlayer scene); then
    ui_click CGraphicButton bMiniPlay.scene
    video_moves show-manual-video "$left" "$top" "$w" "$h" 20 "ui_find CGraphicVideoPlayer scene" ||
      fail "kot's video shows the same picture while it plays"
  else
    fail "kot's entry has no scene player"
  fi
  read -r left top w h rest < <(ui_find CGraphicImage picture) || fail "no picture on kot's entry"
  ui_send mousemove $((left + w / 2)) $((top + h / 2)) click 3
  wait_for "window_of 'Rivo Msg' && painted_in_dump 'Rivo Msg'" 50 || fail "a right press on the picture opened no box"
  shot show-manual-picture-box
  xdotool click 1
  wait_for "! window_of 'Rivo Msg'" 50 || fail "a click did not close the picture's box"
  ui_click CGraphicButton bNext
  wait_for '[ "$(ui_find CGraphicButton bPrv | cut -d" " -f5)" = 1 ]' 50 || fail "previous is not enabled after next"
  shot show-manual-next
  ui_click CGraphicButton bPrv
  esc_show || manual=no
fi

# Manual, with krowa's pictures missing: next from kot's last entry brings
# "Błąd pliku"; krowa's entry then shows none of kot's media under its
# caption: its picture cell is left empty (a few colours where kot's
# picture had many), while its photo and its own letter tiles (five, wider
# than kot's three) are shown. The files go while the program runs: the
# show reads them when it comes to the entry.
colours_of() {
  local left top w h rest
  read -r left top w h rest < <(ui_find CGraphicImage "$1") || { echo 0; return 1; }
  import -window root -crop "${w}x${h}+${left}+${top}" -format %k info: 2>/dev/null
}
for uri in $away; do
  find "$inst/home/data/obr" -maxdepth 1 -iname "$uri" -exec mv {} {}.away \;
done
# Again from the panel where the first run left it; from a new start when
# that run could not be left.
if [ "$manual" = yes ]; then
  start_show
else
  quit_rivo
  launch_show as=0 rs=1 cvs=0 psek=1
fi
started=$?
if [ $started = 0 ] && [ -n "$away" ]; then
  wait_for "ui_find CGraphicImage picture && ui_find CGraphicImage letters" 50 || fail "kot's entry is not painted"
  kot_picture=$(colours_of picture)
  read -r _ _ kot_letters _ < <(ui_find CGraphicImage letters)
  for ((i = 0; i < 10; ++i)); do
    window_of 'Rivo Msg' >/dev/null && break
    ui_click CGraphicButton bNext
    wait_for "window_of 'Rivo Msg' || [ \"\$(ui_texts CGraphicLabel caption)\" = KROWA ]" 20
  done
  if wait_for "window_of 'Rivo Msg'" 50; then
    wait_for "ui_find CGraphicLabel 'Błąd pliku'" 50 || fail "the box for krowa's missing picture is not \"Błąd pliku\""
    shot show-missing-box
    answer 'Rivo Msg' o
    wait_for "! window_of 'Rivo Msg'" 50
    # Krowa's entry painted: its caption and its photo in the dump.
    wait_for '[ "$(ui_texts CGraphicLabel caption)" = KROWA ] && ui_find CGraphicImage photo' 50
    shot show-missing-entry
    [ "$(ui_texts CGraphicLabel caption)" = KROWA ] || fail "after \"Błąd pliku\" the caption reads \"$(ui_texts CGraphicLabel caption)\", not KROWA"
    picture=$(colours_of picture)
    photo=$(colours_of photo)
    read -r _ _ letters _ < <(ui_find CGraphicImage letters)
    echo "kot: picture $kot_picture colours, tiles $kot_letters wide; krowa: picture $picture, photo $photo colours, tiles $letters wide"
    # The failed cell: framed as the photo beside it (the same pixels down
    # their left edges), the skin's placeholder inside it (its red cross at
    # the middle), not another word's picture.
    read -r pl pt pw ph _ < <(ui_find CGraphicImage picture)
    read -r fl ft _ fh _ < <(ui_find CGraphicImage photo)
    [ "$ph" = "$fh" ] && [ "$(shot_pixels show-missing-entry "$pl" "$pt" 3 "$ph")" = "$(shot_pixels show-missing-entry "$fl" "$ft" 3 "$fh")" ] ||
      fail "krowa's failed picture cell has not the frame its photo has"
    middle=$(convert "$review/e2e-$size-show-missing-entry.png" -crop "1x1+$((pl + pw / 2))+$((pt + ph / 2))" \
      -format '%[fx:int(255*r)] %[fx:int(255*g)] %[fx:int(255*b)]' info: 2>/dev/null)
    read -r red green blue <<<"$middle"
    [ "${red:-0}" -gt 160 ] && [ "${green:-255}" -lt 130 ] && [ "${blue:-255}" -lt 130 ] ||
      fail "krowa's failed picture cell does not show the placeholder (its middle is $middle; kot's picture had $kot_picture colours, the cell $picture)"
    [ "$photo" -gt $((kot_picture / 4)) ] || fail "krowa's photo shows $photo colours: it was not loaded after the failed picture"
    [ "${letters:-0}" -gt "${kot_letters:-0}" ] || fail "krowa's letter tiles are $letters wide, not wider than kot's $kot_letters: not its own"
  else
    fail "no \"Błąd pliku\" box for krowa's missing picture"
  fi
  esc_show
fi
quit_rivo
for uri in $away; do
  find "$inst/home/data/obr" -maxdepth 1 -iname "$uri.away" -exec sh -c 'mv "$1" "${1%.away}"' _ {} \;
done

finish
