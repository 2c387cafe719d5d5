#!/usr/bin/env bash
# The caption exercise end to end, on the X server that run-e2e.sh started.
#
#   caption-scenario.sh RIVO INSTALLATION REVIEW SIZE MODE
#
# The demo installation with the module CaptionDrill in its "Plugins", the
# random seed set, the sound written to a file (SDL's disk driver), the
# first demo patient chosen on "Pacjent" and "Podpisywanie" started from
# "Dodatki". RIVO_E2E_CAPTION picks the run:
#
# (unset) The previous selection "predef" seeded with four demo words and
# their pictures; the "\podpis" settings: captioning, exercise, printed lower
# case, hints begin 1 and end 1, "ps" and "pa" on, random order, 3 words;
# "pdzw" and "pwiz" on in the main settings. Word 1 completed from the
# board by mouse (the smiling picture, the next word about 3 s later); word
# 2 filled wrong (the error sound, the sad picture, the word stays), emptied
# by a slot click and filled right; word 3 given a letter by Help for 2 s and left unfinished
# with Next: the summary shows three different marks. Esc, Yes: the task of
# kind 5, its words, working state, options and counts in the database.
# Continued from "Wyniki": the summary opens, Previous shows word 3 as it
# was left; finished, the summary marks it solved; Esc, Yes: the same task
# updated, its rows replaced.
#
# "arrange" The four demo words with media, one shown by its video, letter
# pictures, caption and sound (the drill shows pictures), arranged as a
# test, handwritten, in list order (every word of the list) on a
# "wszystkie" row, with "ps" and "pa" on: each word screen photographed; the
# board holds the word's own letters, in the same order when the word is
# shown again; words answered right, wrong, not at all and right; no sound
# plays. The open summary has two marks, the closed test three. Saved,
# continued from "Wyniki": read only, no question, the database unchanged.
#
# "scan" The first run's settings with two-switch scanning ("ss", "p2s"):
# the caption window's keys alone ("w" steps, "q" steps back, "e"
# activates) go to Next and Previous over the media view; letters by mouse;
# the exit by its key asks the save question, Cancel goes on; Esc asks
# too; left with No, nothing is stored.
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=e2e-common.sh
. "$here/e2e-common.sh"
# shellcheck source=resources-tab.sh
. "$here/resources-tab.sh"

db="$inst/home/rivo.od"
run=${RIVO_E2E_CAPTION:-drill}
[ -e "$inst/home/Plugins/CaptionDrill.so" ] || { fail "no module CaptionDrill in the installation"; exit 1; }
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
audio="$inst/audio.raw"
tasks() { sqlite3 "$db" "select count(*) from ZadaniePacjenta where idZadania = 5"; }
last_task() { sqlite3 "$db" "select coalesce(max(idZadaniaPacjenta), 0) from ZadaniePacjenta where idZadania = 5"; }
counts_of() { sqlite3 "$db" "select idSlowa || ':' || liczba from LiczbaWystapien where idPacjenta = $patient order by idSlowa"; }
stamp() { echo "$SECONDS s: $*"; }
start_caption_rivo() {
  stamp "start"
  start_rivo RIVO_RANDOM_SEED=7 SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$audio" "$@"; }
# The bytes of sound that are not silence written so far (a few stray
# ones come with the device; a sound of 10 ms at 44.1 kHz is 1764).
loud() { tr -d '\000' <"$audio" 2>/dev/null | wc -c; }
# The caption run started from "Dodatki" for the first patient.
start_and_launch() {
  start_caption_rivo
  wait_main_window || return 1
  ui_click CGraphicListCell "$surname" || fail "the patient $surname is not listed"
  open_addons || return 1
  launch
}

# --- The caption window as the component-tree dump shows it.
window_comps() { awk -F '\t' -v t="$title" '$1 == "window" { w = ($3 == t) } w && $1 == "comp"' "$UI_DUMP"; }
# The word screen's pieces whose dump name begins with $1 ("slot", "hint",
# "tile", "media"), as "left top width height rest-of-name", in order.
pieces() {
  window_comps | awk -F '\t' -v k="$1 " 'index($4, k) == 1 { print $9, $10, $11, $12, substr($4, length(k) + 1) }'
}
# The caption the answer row spells (its slots' and hints' letters).
word() {
  window_comps | awk -F '\t' '$4 ~ /^(slot|hint) / { n = $4; sub(/ help$/, "", n); printf "%s", substr(n, 6) } END { print "" }'
}
# Whether the dump or log $1 names a slot that shows Help's letter.
helped() { awk -F '\t' '$1 == "comp" && $4 ~ /^slot .* help$/ { f = 1; exit } END { exit !f }' "$1" 2>/dev/null; }
# The board's letters in order.
board() { pieces tile | cut -d' ' -f5 | paste -sd ''; }
media_kind() { pieces media | cut -d' ' -f5; }
click_box() { ui_send mousemove $(($1 + $3 / 2)) $(($2 + $4 / 2)) click 1; }
# Clicks the first board tile of the letter $1.
click_tile() {
  local l t w h
  read -r l t w h _ < <(pieces tile | awk -v c="$1" '$5 == c' | head -n 1)
  [ -n "${h:-}" ] || { fail "no tile \"$1\" on the board of \"$(word)\""; return 1; }
  click_box "$l" "$t" "$w" "$h"
}
# Fills the open slots from the board, right or with "wrong" letters.
fill_word() {
  local letter other
  for letter in $(pieces slot | cut -d' ' -f5); do
    if [ "${1:-}" = wrong ]; then
      other=$(pieces tile | cut -d' ' -f5 | grep -vxF "$letter" | tail -n 1)
      click_tile "$other" || return 1
    else
      click_tile "$letter" || return 1
    fi
  done
}
# The pointer parked off the caption window's pieces, and what its leaving
# changed painted.
park() { xdotool mousemove $((width - 2)) $((height - 2)); ui_settle "$gid"; }
# A checksum of the pixels of the rectangle "left top width height" on the
# screen, or in the screenshot $5.
pixels_at() {
  if [ -n "${5:-}" ]; then
    convert "$5" -crop "${3}x${4}+${1}+${2}" +repage rgb:- 2>/dev/null | md5sum | cut -d' ' -f1
  else
    import -window root -crop "${3}x${4}+${1}+${2}" rgb:- 2>/dev/null | md5sum | cut -d' ' -f1
  fi
}
# The work area as shown (the pointer parked off it).
work_area() {
  local l t w h
  park
  read -r l t w h _ < <(ui_find CGraphicGroup contentGroup) || return 1
  pixels_at "$l" "$t" "$w" "$h"
}
# The answer row as shown, or in the screenshot $1.
answer_row() {
  local box
  box=$(window_comps | awk -F '\t' '$4 ~ /^(slot|hint) / { if (!n++ || $9 < l) l = $9; if (n == 1 || $10 < t) t = $10
    if ($9 + $11 > r) r = $9 + $11; if ($10 + $12 > b) b = $10 + $12 } END { if (n) print l, t, r - l, b - t }')
  [ -n "$box" ] || return 1
  # shellcheck disable=SC2086
  pixels_at $box "${1:-}"
}
# The summary's marks as a pattern: each row's mark is named by the first
# row showing the same picture ("ABA": rows 1 and 3 alike).
marks() {
  park
  cells_of resultsList | awk '$1 == "CGraphicListCellCheck" { print $2, $3, $4, $5 }' | while read -r l t w h; do
    pixels_at "$l" "$t" "$w" "$h"
  done | awk '{ if (!($1 in name)) name[$1] = sprintf("%c", 65 + n++); printf "%s", name[$1] } END { print "" }'
}
await_word_change() { wait_for "[ \"\$(word)\" != '$1' ]" "$2"; }
# From the program's log: the milliseconds from the first state with the
# smiling picture to the first later state whose word is not $1.
praise_to_next_word_ms() {
  awk -F '\t' -v t="$title" -v first="$1" '
    $1 == "seq" { now = $3; w = ""; good = 0; on = 0; next }
    $1 == "window" { on = $3 == t; next }
    on && $1 == "comp" && $4 ~ /^(slot|hint) / { n = $4; sub(/ help$/, "", n); w = w substr(n, 6) }
    on && $1 == "comp" && $4 == "praise good" { good = 1 }
    $1 == "end" { if (shown == "" && good) shown = now; else if (shown != "" && w != "" && w != first) { print now - shown; f = 1; exit } }
    END { if (!f) print -1 }' "$UI_LOG"
}
summary_shown() { ui_find CGraphicListView resultsList >/dev/null; }

# The caption window has taken over: the main window gone, the caption
# window painted.
await_caption_window() {
  wait_for "! window_of Rivo" 100 || fail "the main window stayed beside the caption window"
  wait_for "painted_in_dump '$title'" 100 || fail "the caption window is not in the dump"
  gid=$(window_of "$title")
}
# Starts the exercise from the "Dodatki" tab and waits for its window.
launch() {
  ui_click CGraphicListCell Podpisywanie || { fail "no row \"Podpisywanie\""; return 1; }
  # A click on the row right after the tab's click was seen to bring the
  # exercise's window up by itself: Start is clicked only while the panel
  # still shows.
  wait_for "window_of '$title' || ui_find CGraphicButton bStart" 100
  window_of "$title" >/dev/null || ui_click CGraphicButton bStart || { fail "no Start on the caption panel"; return 1; }
  wait_for "window_of '$title'" 100 || { fail "no caption window"; return 1; }
  await_caption_window
  stamp "caption window"
  return 0
}
# The stored caption task listed as $1 continued from "Wyniki" (by Continue
# or Preview).
continue_task() {
  ui_click CGraphicListCell "$surname" || fail "the patient $surname is not listed"
  ui_click_tab Wyniki || { fail "no \"Wyniki\" tab in the dump"; return 1; }
  ui_wait CGraphicListView results 50 || { fail "the \"Wyniki\" tab shows no results list"; return 1; }
  click_cell results "$1" || return 1
  if ui_find CGraphicButton bContinue >/dev/null; then ui_click CGraphicButton bContinue; else ui_click CGraphicButton bPreview; fi
  wait_for "window_of '$title'" 100 || { fail "continuing opened no caption window"; return 1; }
  await_caption_window
}
# Esc on the exercise window, the save question answered by its key $1;
# the pointer parked first, unless $2 is "still"; the box held up $3
# milliseconds of the program's clock and photographed as $4 where a step
# checks that nothing moves under it.
esc_answer() {
  local i
  [ "${2:-}" = still ] || park
  for ((i = 0; i < 5; ++i)); do
    xdotool key --window "$gid" Escape
    wait_for "window_of 'Rivo Msg'" 20 && break
  done
  xdotool keyup Escape 2>/dev/null
  window_of 'Rivo Msg' >/dev/null || { fail "Esc asked no question"; return 1; }
  [ -z "${3:-}" ] || ui_await_program_ms "$(window_of 'Rivo Msg')" "$3" || fail "the program's clock was not read"
  [ -z "${4:-}" ] || shot "$4"
  answer 'Rivo Msg' "$1" || fail "the save question was not answered"
  wait_for "! window_in_dump 'Rivo Msg'" 50
}
# The question answered so that the run ends: the main window comes back.
leave_with() {
  stamp "leaving with $1"
  esc_answer "$1" || return 1
  wait_for "window_of Rivo && ! window_of '$title'" 50 || fail "the main window did not come back alone"
}
# The task's working-state rows per word, "krok kind count", joined by ",",
# and those its words' captions call for (one word row, one row per letter
# slot, 33 board rows; the board of an arranged word holds its letters).
state_rows() {
  sqlite3 -separator ' ' "$db" "select col7, col1, count(*) from DodatkoweZasobyZadania where idZadaniaPacjenta = $1
    group by col7, col1 order by col7, col1" | paste -sd ','
}
state_rows_expected() {
  sqlite3 -separator ' ' "$db" "select z.krok, length(replace(s.napis, ' ', '')) from ZasobyZadania z
    join Slowa s on s.idSlowa = z.idSlowa where z.idZadaniaPacjenta = $1 order by z.krok" |
    while read -r k n; do echo "$k 0 1,$k 1 $n,$k 2 ${2:-$n}"; done | paste -sd ','
}
check_options() {
  local options
  options=$(sqlite3 "$db" "select group_concat(idOpcjiZadania) from (select idOpcjiZadania from OpcjeZadaniaPacjenta
    where idZadaniaPacjenta = $1 order by idOpcjiZadania)")
  [ "$options" = "28,29,30,31,32,33,34,35,36,37,38,39,40,41" ] || fail "the options stored are $options"
}
# The stored task $1 whole, to compare.
snapshot() {
  sqlite3 "$db" "select * from ZadaniePacjenta where idZadaniaPacjenta = $1;
    select * from ZasobyZadania where idZadaniaPacjenta = $1 order by krok;
    select * from DodatkoweZasobyZadania where idZadaniaPacjenta = $1 order by col7, col1, col6;
    select * from OpcjeZadaniaPacjenta where idZadaniaPacjenta = $1 order by idOpcjiZadania"
}

# ---------------------------------------------------------------------------
# The drill: a run of three words saved, continued and saved again.
drill() {
  local before counts first second third t0 waited row kinds expected task shown l t w h id now was
  seed_four_word_selection
  before=$(tasks)
  counts=$(counts_of)
  start_and_launch || return 1
  [ "$(media_kind)" = picture ] || fail "the first word shows \"$(media_kind)\", not its picture"
  shot caption-word

  # Word 1, right: the smiling picture, the next word about 3 s later.
  first=$(word)
  [ -n "$first" ] || { fail "no answer row in the dump"; shot caption-no-word; return 1; }
  fill_word
  ui_wait CGraphicImage "praise good" 10 || fail "no smiling picture after \"$first\""
  shot caption-praise
  await_word_change "$first" 80 || fail "the word \"$first\" stayed"
  # Timed by the program's clock (its log), not by how fast this machine
  # lets a script look.
  waited=$(praise_to_next_word_ms "$first")
  echo "word 2 came $waited ms after word 1 was completed"
  ((waited >= 2500 && waited < 6000)) || fail "word 2 came $waited ms after word 1, not about 3 s"

  # Word 2, wrong: the error sound, the sad picture, the word stays; a slot
  # click empties the row, which is then filled right.
  second=$(word)
  ui_settle "$gid"
  local empty quiet
  empty=$(answer_row)
  quiet=$(loud)
  fill_word wrong
  ui_wait CGraphicImage "praise bad" 10 || fail "no sad picture after a wrong \"$second\""
  shot caption-wrong
  # A right row moves on about 3 s later: 3.5 s by the program's clock.
  ui_await_program_ms "$gid" 3500 || fail "the program's clock was not read"
  [ "$(word)" = "$second" ] || fail "a wrong row moved on from \"$second\" to \"$(word)\""
  echo "the wrong row: $(($(loud) - quiet)) bytes of sound"
  [ "$(loud)" -gt $((quiet + 1764)) ] || fail "the wrong row played no error sound"
  read -r l t w h _ < <(pieces slot | head -n 1)
  click_box "$l" "$t" "$w" "$h"
  [ "$(answer_row)" = "$empty" ] || fail "the slot click did not empty the row of \"$second\""
  fill_word
  ui_wait CGraphicImage "praise good" 10 || fail "no smiling picture after \"$second\" was mended"
  # The save question at once, up for 2.5 s of the program's clock: the
  # smiling picture is ended before it (the box's shot shows the word, not
  # the picture), and Cancel keeps the word; Next goes on.
  esc_answer c still 2500 caption-save-question
  [ "$(word)" = "$second" ] || fail "Cancel in the save question left \"$second\" for \"$(word)\""
  ui_click CGraphicButton bNext
  await_word_change "$second" 80 || fail "the word \"$second\" stayed"

  # Word 3: Help shows a letter for 2 s; left unfinished with Next. The
  # dump names its slot "slot <letter> help" meanwhile.
  third=$(word)
  ui_settle "$gid"
  shot caption-before-help
  empty=$(answer_row "$review/e2e-$size-caption-before-help.png")
  ui_click CGraphicButton bHelp || fail "no Help button"
  shot caption-help
  helped "$UI_LOG" || fail "Help showed no letter in \"$third\" (the program's log)"
  # The shot shows the letter when the dump still named it after the shot
  # (a busy machine may take the shot once the 2 s are over).
  if helped "$UI_DUMP"; then
    [ "$(answer_row "$review/e2e-$size-caption-help.png")" != "$empty" ] || fail "Help showed no letter in \"$third\""
  fi
  # The letter goes after its 2 s: the row is as it was before Help.
  wait_for '! helped "$UI_DUMP"' 100 || fail "Help's letter stayed in \"$third\""
  shot caption-after-help
  [ "$(answer_row "$review/e2e-$size-caption-after-help.png")" = "$empty" ] ||
    fail "Help's letter stayed in \"$third\" after 2 s"
  rm -f "$review/e2e-$size-caption-before-help.png" "$review/e2e-$size-caption-after-help.png"
  local left_as
  left_as=$(work_area)
  ui_click CGraphicButton bNext
  ui_wait CGraphicListView resultsList 50 || fail "Next after word 3 showed no summary"
  shot caption-summary
  [ "$(marks)" = ABC ] || fail "the summary's marks read \"$(marks)\", not three different (right, mended, none)"
  # Help on the summary judges no word: the marks and the stored counts stay.
  ui_click CGraphicButton bHelp
  [ "$(marks)" = ABC ] || fail "Help on the summary changed its marks to \"$(marks)\""
  for text in "prawidłowa odpowiedź (bez poprawek)" "prawidłowa odpowiedź (z poprawkami)" "brak odpowiedzi"; do
    ui_find CGraphicLabel "$text" >/dev/null || fail "the summary's legend lacks \"$text\""
  done
  leave_with t
  window_of "$title" >/dev/null && fail "the caption window is still shown at the quit"
  quit_rivo

  [ "$(tasks)" = $((before + 1)) ] || fail "Yes stored $(($(tasks) - before)) tasks, not one"
  task=$(last_task)
  row=$(sqlite3 -separator ' ' "$db" "select idPacjenta, col5, poprawne, col1, bledy, niewykonane, col3, col4
    from ZadaniePacjenta where idZadaniaPacjenta = $task")
  [ "$row" = "$patient 1 1 1 0 1 1 3" ] || fail "the task row is \"$row\", not \"$patient 1 1 1 0 1 1 3\""
  [ "$(sqlite3 "$db" "select group_concat(krok) from (select krok from ZasobyZadania where idZadaniaPacjenta = $task
    order by krok)")" = 0,1,2 ] || fail "the word rows are not krok 0, 1, 2"
  kinds=$(state_rows "$task")
  expected=$(state_rows_expected "$task" 33)
  [ "$kinds" = "$expected" ] || fail "the working-state rows are \"$kinds\", not \"$expected\""
  check_options "$task"
  for id in $(sqlite3 "$db" "select idSlowa from ZasobyZadania where idZadaniaPacjenta = $task"); do
    now=$(counts_of | grep "^$id:" | cut -d: -f2)
    was=$(echo "$counts" | grep "^$id:" | cut -d: -f2)
    [ "${now:-0}" -gt "${was:-0}" ] || fail "the count of word $id was not raised (${was:-0}, then ${now:-0})"
  done

  # Continued from "Wyniki": the summary, Previous shows word 3 as left;
  # finished, saved over the same task.
  start_caption_rivo
  wait_main_window || return 1
  continue_task "Podpisywanie ( ćw. )" || return 1
  summary_shown || fail "the continued task did not open on its summary"
  [ "$(marks)" = ABC ] || fail "the continued summary's marks read \"$(marks)\", not ABC"
  ui_click CGraphicButton bPrv || fail "no Previous button"
  wait_for "[ \"\$(word)\" = '$third' ]" 30 || fail "Previous from the summary showed \"$(word)\", not \"$third\""
  [ "$(work_area)" = "$left_as" ] || { fail "word 3 does not show as it was left"; shot caption-resumed; }
  fill_word
  ui_wait CGraphicImage "praise good" 10 || fail "no smiling picture after \"$third\""
  wait_for summary_shown 80 || fail "finishing word 3 did not bring the summary"
  shot caption-summary-solved
  [ "$(marks)" = ABA ] || fail "the solved summary's marks read \"$(marks)\", not ABA"
  # Solved, the run is closed: a slot click changes nothing.
  click_cell resultsList 3
  wait_for "[ \"\$(word)\" = '$third' ]" 30 || fail "row 3 did not show \"$third\""
  shown=$(answer_row)
  read -r l t w h _ < <(pieces slot | head -n 1)
  click_box "$l" "$t" "$w" "$h"
  [ "$(answer_row)" = "$shown" ] || fail "a slot click changed a word of the closed run"
  leave_with t
  quit_rivo
  [ "$(tasks)" = $((before + 1)) ] || fail "the save after continuing added a task"
  row=$(sqlite3 -separator ' ' "$db" "select poprawne, col1, bledy, niewykonane from ZadaniePacjenta
    where idZadaniaPacjenta = $task")
  [ "$row" = "2 1 0 0" ] || fail "the updated task reads \"$row\", not \"2 1 0 0\""
  kinds=$(state_rows "$task")
  [ "$kinds" = "$expected" ] || fail "after the second save the working-state rows are \"$kinds\", not \"$expected\""
  [ "$(sqlite3 "$db" "select count(*) from ZasobyZadania where idZadaniaPacjenta = $task")" = 3 ] ||
    fail "the second save did not replace the word rows"
  [ "$(sqlite3 "$db" "select col9 from DodatkoweZasobyZadania where idZadaniaPacjenta = $task and col1 = 0
    and col7 = 2")" = 1 ] || fail "word 3 is not stored solved"
}

# ---------------------------------------------------------------------------
# Arranging as a test: a word of each media kind but pictures, then the
# closed task continued read only.
# The letters of $1, sorted.
sorted_letters() { echo "$1" | LC_ALL=C.UTF-8 grep -o . | LC_ALL=C.UTF-8 sort | paste -sd ''; }
arrange() {
  local pairs="" picked=0 type pair i kind shots boards=() shuffled=0 before task stored l t w h shown current
  # The demo has four words with media, and few videos: the rarest first.
  for type in 12 9 13 4; do
    pair=$(sqlite3 -separator ' ' "$db" "select ms.idSlowa, min(ms.idMultimedia) from MultimediaSlowa ms
      join Slowa s on s.idSlowa = ms.idSlowa join Multimedia m on m.idMultimedia = ms.idMultimedia
      where s.dostepny = 1 and m.dostepny = 1 and m.idTypu = $type and ms.idSlowa not in ($picked)
      group by ms.idSlowa order by ms.idSlowa limit 1")
    [ -n "$pair" ] || { fail "the demo has no further word with an item of type $type"; return 1; }
    pairs+="$pair"$'\n'
    picked+=",${pair%% *}"
  done
  seed_selection "${pairs%$'\n'}"
  for name in ukl tes pima pok wsz; do set_setting 'Options\podpis' "$name" 1; done
  for name in pod cwi drma los nwsz; do set_setting 'Options\podpis' "$name" 0; done
  set_setting 'Options\podpis' ldop 0
  set_text_setting 'Options\podpis' dopa "0 0 0 0 "
  before=$(last_task)
  start_and_launch || return 1
  kinds=(video letters text sound)
  shots=(video letters caption sound)
  # Words 1 and 4 answered right, 2 wrong, 3 not at all.
  for ((i = 0; i < 4; ++i)); do
    wait_for "[ \"\$(media_kind)\" = ${kinds[i]} ]" 50 || fail "word $((i + 1)) shows \"$(media_kind)\", not ${kinds[i]}"
    park
    shot "caption-${shots[i]}"
    boards[i]=$(board)
    [ "$(sorted_letters "${boards[i]}")" = "$(sorted_letters "$(word)")" ] ||
      fail "the board \"${boards[i]}\" does not hold the letters of \"$(word)\""
    [ "${boards[i]}" != "$(word)" ] && shuffled=$((shuffled + 1))
    current=$(word)
    case $i in
      0)
        fill_word
        # A right row in a test does not move on (3.5 s by the program's
        # clock, as the exercise's right row would).
        ui_await_program_ms "$gid" 3500 || fail "the program's clock was not read"
        [ "$(word)" = "$current" ] || fail "a right row moved the test on from \"$current\""
        ui_click CGraphicButton bNext ;;
      1)
        # A wrong full row starts the advance.
        fill_word wrong
        await_word_change "$current" 60 || fail "a wrong row in the test did not move on from \"$current\"" ;;
      2) ui_click CGraphicButton bNext ;;
      3)
        # Right, then both words shown again: the same boards.
        fill_word
        ui_click CGraphicButton bPrv
        wait_for "[ \"\$(media_kind)\" = text ]" 30 || fail "Previous from word 4 did not show word 3"
        [ "$(board)" = "${boards[2]}" ] || fail "word 3's board came back as \"$(board)\", not \"${boards[2]}\""
        ui_click CGraphicButton bNext
        wait_for "[ \"\$(media_kind)\" = sound ]" 30 || fail "Next from word 3 did not show word 4"
        [ "$(board)" = "${boards[3]}" ] || fail "word 4's board came back as \"$(board)\", not \"${boards[3]}\""
        ui_click CGraphicButton bNext ;;
    esac
    ((i == 3)) || await_word_change "$current" 30 || fail "word $((i + 1)) stayed"
  done
  ((shuffled > 0)) || fail "no board showed its letters shuffled"
  ui_wait CGraphicListView resultsList 50 || { fail "no summary after the last word"; return 1; }
  shot caption-test-open
  for text in "udzielono odpowiedzi" "brak odpowiedzi (wróć do zadania i uzupełnij)"; do
    ui_find CGraphicLabel "$text" >/dev/null || fail "the open test's legend lacks \"$text\""
  done
  [ "$(marks)" = AABA ] || fail "the open test's marks read \"$(marks)\", not AABA (answered, no answer)"
  ui_click CGraphicButton bEndTest || fail "no button closing the test"
  ui_wait CGraphicLabel "odpowiedź prawidłowa" 30 || fail "closing the test showed no closed legend"
  ui_find CGraphicButton bEndTest >/dev/null && fail "the button closing the test stayed"
  shot caption-test-closed
  [ "$(marks)" = ABCA ] || fail "the closed test's marks read \"$(marks)\", not ABCA (right, wrong, none)"
  leave_with t
  quit_rivo
  echo "the test: $(loud) bytes of sound"
  [ "$(loud)" -lt 1764 ] || fail "the test played sound ($(loud) bytes)"
  task=$(last_task)
  [ "$task" -gt "$before" ] || { fail "the test was not stored"; return 1; }
  [ "$(sqlite3 "$db" "select col5 from ZadaniePacjenta where idZadaniaPacjenta = $task")" = 0 ] ||
    fail "the test is not stored with col5 0"
  [ "$(state_rows "$task")" = "$(state_rows_expected "$task")" ] ||
    fail "the test's working-state rows are \"$(state_rows "$task")\", not \"$(state_rows_expected "$task")\""
  stored=$(snapshot "$task")

  # The closed task continued: its summary, its words read only, no
  # question at the end, nothing written.
  start_caption_rivo
  wait_main_window || return 1
  continue_task "Podpisywanie ( t. )" || return 1
  summary_shown || fail "the closed test did not open on its summary"
  ui_find CGraphicLabel "odpowiedź prawidłowa" >/dev/null || fail "the continued test shows no closed legend"
  [ "$(marks)" = ABCA ] || fail "the continued test's marks read \"$(marks)\", not ABCA"
  click_cell resultsList 3
  wait_for "[ \"\$(media_kind)\" = text ]" 30 || fail "row 3 did not show word 3"
  shown=$(work_area)
  read -r l t w h _ < <(pieces slot | head -n 1)
  click_box "$l" "$t" "$w" "$h"
  read -r l t w h _ < <(pieces tile | head -n 1)
  click_box "$l" "$t" "$w" "$h"
  [ "$(work_area)" = "$shown" ] || fail "clicks changed a word of the closed test"
  shot caption-test-read-only
  park
  xdotool key --window "$gid" Escape
  wait_for "window_of Rivo && ! window_of '$title'" 50 || fail "Esc did not end the continued test"
  window_of 'Rivo Msg' >/dev/null && fail "Esc on the closed test asked a question"
  xdotool keyup Escape 2>/dev/null
  quit_rivo
  [ "$(snapshot "$task")" = "$stored" ] || fail "continuing the closed test changed the database"
}

# ---------------------------------------------------------------------------
# Two-switch scanning with the caption window's keys, the pointer still.
# scan_press steps with "e" and presses with "w": the caption window steps
# with "w" and activates with "e".
scan_key() {
  local key=$1
  case $1 in e) key=w ;; w) key=e ;; esac
  ui_send key --window "$gid" "$key"
}
scan() {
  local first second third before
  seed_four_word_selection
  set_setting 'Options\main' ss 1
  set_setting 'Options\main' p1s 0
  set_setting 'Options\main' p2s 1
  before=$(last_task)
  start_and_launch || return 1
  first=$(word)
  # A key the window ignores first: a first press under Xvfb can be lost.
  ui_send key --window "$gid" x
  scan_press bNext
  await_word_change "$first" 30 || fail "the scanned Next did not leave \"$first\""
  second=$(word)
  scan_press bPrv
  wait_for "[ \"\$(word)\" = '$first' ]" 30 || fail "the scanned Previous did not bring \"$first\" back"
  # Back over the exit to Next with "q".
  scan_key q
  scan_key q
  scan_key w
  wait_for "[ \"\$(word)\" = '$second' ]" 30 || fail "\"q\", \"q\", \"e\" did not go on to \"$second\""
  shot caption-scanned
  # The exit by its key asks; Cancel goes on, and the keys still work.
  scan_press bStop
  wait_for "window_of 'Rivo Msg'" 30 || fail "the scanned exit asked no question"
  answer 'Rivo Msg' c
  wait_for "! window_in_dump 'Rivo Msg'" 50
  window_of "$title" >/dev/null || { fail "Cancel ended the run"; return 1; }
  scan_press bNext
  await_word_change "$second" 30 || fail "after Cancel the scanned Next did not leave \"$second\""
  third=$(word)
  # Esc while scanning runs asks too.
  esc_answer c still
  window_of "$title" >/dev/null || { fail "Cancel after Esc ended the run"; return 1; }
  # Letters by mouse.
  fill_word
  ui_wait CGraphicImage "praise good" 10 || fail "letters by mouse did not complete \"$third\""
  wait_for summary_shown 80 || fail "no summary after word 3"
  leave_with n
  quit_rivo
  [ "$(last_task)" = "$before" ] || fail "the run left with No was stored"
}

# ---------------------------------------------------------------------------
# A missing file: the four words in list order; once the first stands,
# another word's picture is taken away. Next over the words passes that one
# over with one "Plik nieistnieje" box and never shows it; the run is
# stored with the other three.
missing_file() {
  local ids first id napis gone picture boxes=0 shown="" w before task rows i
  local -A caption_of picture_of
  seed_four_word_selection
  for name in pok wsz; do set_setting 'Options\podpis' "$name" 1; done
  for name in los nwsz pa; do set_setting 'Options\podpis' "$name" 0; done
  # Read before the start: the running program holds the database.
  ids=$(sqlite3 "$db" "select ms.idSlowa from MultimediaSlowa ms join Slowa s on s.idSlowa = ms.idSlowa
    join Multimedia m on m.idMultimedia = ms.idMultimedia where s.dostepny = 1 and m.dostepny = 1 and m.idTypu = 1
    group by ms.idSlowa order by ms.idSlowa limit 4")
  for id in $ids; do
    napis=$(sqlite3 "$db" "select napis from Slowa where idSlowa = $id")
    napis=${napis,,}
    caption_of[$id]=${napis// /}
    picture_of[$id]=$(find "$inst/home/data" -ipath "*/obr/$(sqlite3 "$db" "select uri from Multimedia
      where idMultimedia = (select min(ms.idMultimedia) from MultimediaSlowa ms
      join Multimedia m on m.idMultimedia = ms.idMultimedia where ms.idSlowa = $id and m.idTypu = 1)")" | head -n 1)
  done
  before=$(last_task)
  start_and_launch || return 1
  first=$(word)
  for id in $ids; do
    [ "${caption_of[$id]}" != "$first" ] && { gone=$id; break; }
  done
  picture=${picture_of[${gone:-0}]:-}
  [ -n "$picture" ] && mv "$picture" "$picture.gone" || fail "no picture of word ${gone:-?} on disk"
  shown=$first
  for ((i = 0; i < 4; ++i)); do
    w=$(word)
    ui_click CGraphicButton bNext
    wait_for "window_of 'Rivo Msg' || summary_shown || [ \"\$(word)\" != '$w' ]" 60
    if window_of 'Rivo Msg' >/dev/null; then
      wait_for "ui_find CGraphicLabel 'Plik nieistnieje' >/dev/null" 100 || fail "the box for the missing file is not \"Plik nieistnieje\""
      shot caption-missing-file
      answer 'Rivo Msg' o
      boxes=$((boxes + 1))
      wait_for "summary_shown || [ \"\$(word)\" != '$w' ]" 60
    fi
    summary_shown && break
    shown="$shown $(word)"
  done
  summary_shown || fail "Next over the words brought no summary"
  [ "$boxes" = 1 ] || fail "$boxes boxes for the missing picture, not 1"
  leave_with t
  quit_rivo
  [ -n "$picture" ] && mv "$picture.gone" "$picture"
  task=$(last_task)
  [ "$task" != "$before" ] || { fail "the run without the picture was not stored"; return 1; }
  rows=$(sqlite3 -separator ' ' "$db" "select count(*), sum(idSlowa = ${gone:-0}) from ZasobyZadania
    where idZadaniaPacjenta = $task")
  [ "$rows" = "3 0" ] || fail "the run without the picture stored \"$rows\" (word rows, rows of word $gone), not \"3 0\""
  echo " $shown " | grep -q " ${caption_of[${gone:-0}]:-?} " && fail "the word without its picture was shown"
  echo "words shown without word ${gone:-?}: $shown"
}

case $run in
  drill) drill; missing_file ;;
  arrange) arrange ;;
  scan) scan ;;
  *) fail "no caption run \"$run\"" ;;
esac
echo "took $SECONDS s"
[ $failures -eq 0 ] && echo "ok: $size $run"
exit $((failures > 0))
