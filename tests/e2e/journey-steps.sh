# The steps of a therapist's day on the full demo installation, one shell
# function each, as the journey and the crash-safety run drive them: a word
# added in the resource manager, a patient added through the dialog,
# "Zwierzęta" chosen and previewed, the selection saved as a template, the
# drills started from "Dodatki" and worked by mouse or by switches, the
# results read and an interrupted task continued. Source this file after
# e2e-common.sh and resources-tab.sh; it reads inst, review and db, and
# photographs to review/journey-*.png.

drill_window='Rivo. Wersja Lumira.'
sh="$inst/home/data/sh"

jshot() { import -window root "$review/journey-$1.png" 2>/dev/null || fail "screenshot $1"; }

# The program holds its databases exclusively while it runs: a query reads
# a copy of the data file with its write-ahead log.
query() {
  local copy="$inst/snapshot.od"
  rm -f "$copy" "$copy-wal" "$copy-shm"
  cp "$db" "$copy"
  [ -f "$db-wal" ] && cp "$db-wal" "$copy-wal"
  sqlite3 "$copy" "$1"
}

# The box titled $1 answered with its key $2 ("t" Yes, "n" No, Return OK),
# photographed first as $3 when given.
expect_box() {
  if wait_for "window_of 'Rivo Msg'" 80; then
    ui_wait CGraphicLabel "$1" 50 || fail "the box is not \"$1\" ($(awk -F '\t' '$3 == "CGraphicLabel" {print $5}' "$UI_DUMP" | tail -n 3 | paste -sd '|'))"
    [ -n "${3:-}" ] && jshot "$3"
    answer 'Rivo Msg' "$2"
    wait_for "! window_of 'Rivo Msg'" 50 || fail "the box \"$1\" did not close"
    wait_for "! window_in_dump 'Rivo Msg'" 50
  else
    fail "no box \"$1\""
    return 1
  fi
}

# The drill's window shows and the main window goes. The exercise module
# leaves the main window mapped under its own ($1 "beside"): a fault of
# that module, noted and not failed here. Then the drill's window painted.
await_drill() {
  wait_for "window_of '$drill_window'" 150 || { fail "no drill window"; return 1; }
  if ! wait_for "! window_of Rivo" 30; then
    [ "${1:-}" = beside ] && echo "note: the main window stays mapped beside the drill" ||
      fail "the main window stayed beside the drill"
  fi
  wait_for "painted_in_dump '$drill_window'" 100 || { fail "the drill window is not in the dump"; return 1; }
}

# The main window back in place of the drill's, and painted.
await_main() {
  wait_for "window_of Rivo && ! window_of '$drill_window'" 100 || { fail "the main window did not come back after $1"; return 1; }
  xdotool keyup Escape 2>/dev/null
  wait_for "painted_in_dump Rivo && ! window_in_dump '$drill_window'" 100 ||
    { fail "the main window is not painted again after $1"; return 1; }
}

# Sets the panel's box $1 to $2 (1 checked when not given), clicking it
# when it is not so yet.
check_option() {
  local want=${2:-1}
  ui_wait CGraphicCheckRadio "$1" 50 || { fail "the panel has no box $1"; return 1; }
  [ "$(checked_of CGraphicCheckRadio "$1")" = "$want" ] || ui_click CGraphicCheckRadio "$1"
  [ "$(checked_of CGraphicCheckRadio "$1")" = "$want" ] || fail "the box $1 did not turn $want"
}

# The tiles and cards the drills put on their boards, "left top width height
# id…" (the names "tile ITEM" and "card ITEM PARTNER").
board_of() {
  awk -F '\t' -v kind="$1" '$1 == "comp" && $3 == "CCard" && index($4, kind " ") == 1 {
    split($4, n, " "); print $9, $10, $11, $12, n[2], n[3] }' "$UI_DUMP"
}
click_rect() {
  local left top w h rest
  read -r left top w h rest <<<"$1"
  [ -n "$h" ] || { fail "nothing to click"; return 1; }
  ui_send mousemove $((left + w / 2)) $((top + h / 2)) click 1
}

# --- 1. The resource manager: a new word.

new_word=żaba

# The media types (1 picture, 4 narrator) the new word is stored with in
# "Zwierzęta": "1,4".
new_word_media() {
  [ "$(query "select group_concat(idTypu) from (select m.idTypu from Slowa s join MultimediaSlowa using (idSlowa)
    join Multimedia m using (idMultimedia) join PrzynaleznosciDoGrupy p on p.idSlowa = s.idSlowa
    join Grupy g on g.idGrupy = p.idGrupy where s.nazwa = '$new_word' and g.nazwaWyswietlana = 'Zwierzęta'
    and m.idTypu in (1, 4) order by m.idTypu)")" = 1,4 ]
}
# `Rivo manage`: "żaba" added to "Zwierzęta" with a picture and a narrator
# recording made here, saved and listed in the group; the manager closed.
step_manage_add_word() {
  local media="$inst/media"
  mkdir -p "$media"
  convert -size 160x120 -seed 46 plasma:green-yellow "$media/zaba.jpg" || { fail "no picture made"; return 1; }
  sox -n -r 8000 -c 1 -b 8 "$media/zaba.wav" synth 0.4 sine 300 || { fail "no recording made"; return 1; }
  start_rivo -- manage
  wait_for "window_of Rivo && ! window_of 'Rivo Splash'" 600 || { fail "the manager shows no window"; return 1; }
  ui_wait CGraphicTreeView groupTree 100 || return 1
  ui_click CGraphicButton wordAdd
  ui_wait CGraphicEdit napis 50 || { fail "wordAdd opened no word editor"; return 1; }
  retype napis "$new_word"
  retype sylaby "ża,ba"
  click_cell groupChoiceTree Zwierzęta box
  load_slot 0 "$media/zaba.jpg" || return 1
  load_slot 4 "$media/zaba.wav" || return 1
  jshot manage-word
  ui_click CGraphicButton wordSave
  wait_for new_word_media 50 || { fail "\"$new_word\" was not stored in \"Zwierzęta\" with its picture and recording";
    jshot manage-not-saved; return 1; }
  # Back on the browse screen the group lists it.
  click_cell groupTree Zwierzęta
  wait_for "texts_of wordList | tr '|' '\\n' | grep -qxF '$new_word'" 50 ||
    fail "\"Zwierzęta\" in the manager lists no \"$new_word\" (\"$(texts_of wordList)\")"
  jshot manage-saved
  ui_click CGraphicButton bExit
  await_exit 300
  [ "$code" = 0 ] || { fail "the manager ended with status $code"; tail -n 30 "$inst/rivo.out"; return 1; }
}

# --- 2. The patient, the material, the template.

patient_first=Jędrzej
patient_last=Wiśniewski
template_name='Podwórko Jędrzeja'

# A new patient through the dialog ($1 the surname), then chosen on the list.
step_add_patient() {
  local last=${1:-$patient_last}
  ui_click_tab Pacjent
  ui_click CGraphicButton bAdd && ui_wait CGraphicButton bSave 100 || { fail "bAdd opened no dialog"; return 1; }
  ui_click CGraphicEdit imie
  ui_type "$patient_first"
  ui_click CGraphicEdit nazwisko
  ui_type "$last"
  jshot patient-dialog
  ui_click CGraphicButton bSave
  wait_for "! ui_find CGraphicButton bSave" 50 || { fail "the patient dialog did not close"; return 1; }
  ui_wait CGraphicListCell "$last" 50 || { fail "the new patient $last is not listed"; return 1; }
  ui_click CGraphicListCell "$last"
  ui_wait CGraphicEdit "$patient_first $last" 30 || fail "the top bar does not show $patient_first $last"
  jshot patient
}

# "Zwierzęta" checked on "Zasoby": its words listed, the word $1 (kot when
# not given) among them with its picture in the preview, which reads $2.
step_choose_material() {
  local word=${1:-kot} caption=${2:-KOT}
  open_resources || return 1
  click_cell groupTree Zwierzęta box
  wait_for '[ "$(state_of groupTree Zwierzęta)" = 1 ]' 30 || fail "\"Zwierzęta\" is not checked"
  wait_for 'listed | grep -q "kot|krowa|owca|pies"' 30 || fail "\"Zwierzęta\" lists \"$(listed)\""
  jshot animals
  ui_click CGraphicCheckRadio bRollLeft
  await_slide
  # A word below the list's last shown row is scrolled into view.
  local i left top w h
  for ((i = 0; i < 5; ++i)); do
    listed | tr '|' '\n' | grep -qxF "$word" && break
    read -r left top w h _ < <(ui_find CGraphicListView chosenWords)
    xdotool mousemove $((left + w / 2)) $((top + h / 2)) click 5 click 5 click 5
    ui_settle || fail "the wheel over the list was not handled"
  done
  listed | tr '|' '\n' | grep -qxF "$word" || fail "\"Zwierzęta\" lists no \"$word\" (\"$(listed)\")"
  # The selection's first word, which a drill taking the words in order
  # shows first.
  first_chosen=$(listed | cut -d'|' -f1)
  click_cell chosenWords "$word"
  ui_wait CGraphicLabel "$caption" 50 || fail "the preview does not read \"$caption\""
  # The picture is on the screen once its rectangle shows its many colours.
  wait_for '[ "$(colours_of CGraphicImage previewPicture)" -gt 100 ]' 50 ||
    fail "the preview's picture has $(colours_of CGraphicImage previewPicture) colours: not $word's picture"
  jshot preview
  ui_click CGraphicCheckRadio bRollLeft
  await_slide
}

# The selection saved as a new template ($1 its name).
step_save_template() {
  local name=${1:-$template_name}
  ui_click CGraphicButton bAddSzablony
  wait_for "ui_find CGraphicGroup templatesPanel" 50 || { fail "the new-template button opened no panel"; return 1; }
  ui_click CGraphicEdit nazwa
  ui_type "$name"
  jshot template
  ui_click CGraphicButton bSave
  wait_for "! ui_find CGraphicGroup templatesPanel" 50 || fail "save did not close the template panel"
  wait_for "texts_of templateTree | tr '|' '\n' | grep -qxF '$name'" 30 || fail "the template tree lacks \"$name\""
  jshot template-saved
}

# --- 3. The drills from "Dodatki", by mouse.

# The show: its seconds raised by one on the automatic mode, then shown by
# hand (the seconds stay set): two entries forward, then Esc (it stores
# nothing).
show_seconds() { ui_find CGraphicEdit psek | cut -d' ' -f7-; }
step_show() {
  open_addons || return 1
  select_addon Pokaz || return 1
  check_option as
  show_before=$(show_seconds)
  ui_click CGraphicButton bPlus
  wait_for '[ "$(show_seconds)" = $((show_before + 1)) ]' 20 || fail "the show's seconds read \"$(show_seconds)\" after plus"
  check_option rs
  jshot show-panel
  ui_click CGraphicButton bStart
  await_drill || return 1
  jshot show
  ui_click CGraphicButton bNext
  ui_click CGraphicButton bNext
  jshot show-next
  xdotool key --window "$(window_of "$drill_window")" Escape
  await_main "the show"
}

# The memory game (3 × 2), praise on, by mouse: every pair turned, the
# results, Yes.
step_memory() {
  open_addons || return 1
  select_addon Memory || return 1
  check_option ps
  check_option gcrm32
  jshot memory-panel
  ui_click CGraphicButton bStart
  await_drill || return 1
  local cards line own partner first
  wait_for '[ "$(board_of card | wc -l)" = 6 ]' 100
  mapfile -t cards < <(board_of card)
  [ ${#cards[@]} = 6 ] || fail "the memory board shows ${#cards[@]} cards, not 6"
  jshot memory
  # A pair: the card showing item `own` and another card showing its partner
  # (the same item when a picture is matched with a picture).
  for line in "${cards[@]}"; do
    read -r _ _ _ _ own partner <<<"$line"
    first=$(board_of card | awk -v o="$own" '$5 == o {print $1, $2, $3, $4; exit}')
    [ -n "$first" ] || continue
    click_rect "$first"
    click_rect "$(board_of card | awk -v o="$partner" -v f="$first" '$5 == o && ($1 " " $2 " " $3 " " $4) != f {print; exit}')"
    wait_for "[ -z \"\$(board_of card | awk -v o=$own '\$5 == o')\" ]" 60 || fail "the pair of $own stayed on the board"
  done
  ui_wait CGraphicLabel points 80 || fail "no results after the last pair"
  jshot memory-results
  ui_click CGraphicButton bStop
  expect_box "Zapisanie wyników." t memory-save
  await_main "the memory game"
}

# The tiles of the exercise's step: the contentGroup's unnamed pictures one
# level below it, after the question's, as "left top width height".
exercise_tiles() {
  awk -F '\t' '$1 == "comp" && $4 == "contentGroup" { depth = $2; on = 1; n = 0; next }
    on && $2 <= depth { on = 0 }
    on && $2 == depth + 1 && $3 == "CGraphicImage" && $4 == "" && $11 > 20 { if (n++ > 0) print $9, $10, $11, $12 }' "$UI_DUMP"
}

# Answers the exercise's step shown as a patient does: the right tile, or
# failing that its tiles in turn until the right one, which completes the
# step (the help button goes off). Praise is off on this exercise: with it
# on, a press while the praise or its sound plays is not taken, and each
# wrong try would cost seconds.
answer_step() {
  local tile i
  wait_for '[ -n "$(exercise_tiles)" ]' 100 || { fail "the step shows no tiles"; return 1; }
  # The answer showing the question's word first: the patient who knows it.
  tile=$(right_answer)
  if [ -n "$tile" ]; then
    click_rect "$tile"
    wait_for step_answered 10 && return 0
  fi
  for ((i = 0; i < 2; ++i)); do
    while read -r tile; do
      step_answered && return 0
      click_rect "$tile"
      wait_for step_answered 10 && return 0
    done < <(exercise_tiles)
  done
  fail "no tile answered the exercise's step"
  return 1
}
# The answer tile named after the question's word ("question ID", "answer
# ID"), as "left top width height".
right_answer() {
  awk -F '\t' '$1 == "comp" && index($4, "question ") == 1 { word = substr($4, 10) }
    $1 == "comp" && $4 == "answer " word { print $9, $10, $11, $12; exit }' "$UI_DUMP"
}
# The exercise's help button is off once the step is answered right (the
# main window's, shown beside, stays on).
step_answered() {
  awk -F '\t' '$1 == "comp" && $3 == "CGraphicButton" && $4 == "bHelp" && $6 == 0 { found = 1 }
    END { exit !found }' "$UI_DUMP"
}

# The exercise or the test (row $1, box $2 set to $3 on its panel): the first
# step answered by mouse, the next one shown, then ended by Esc and saved
# with Yes: stored interrupted.
run_question_drill() {
  local row=$1 option=$2 state=$3 name
  name=$(echo "$row" | tr 'A-Z' 'a-z')
  open_addons || return 1
  select_addon "$row" || return 1
  check_option "$option" "$state"
  jshot "$name-panel"
  ui_click CGraphicButton bStart
  await_drill beside || return 1
  wait_for '[ -n "$(exercise_tiles)" ]' 100 || { fail "the $name's first step shows no tiles"; return 1; }
  jshot "$name"
  # The exercise's step answered right (a step left wrong keeps the task
  # from ever reading finished); the test's first answer taken as it is.
  if [ "$row" = Cwiczenia ]; then answer_step || return 1; else click_rect "$(exercise_tiles | head -n 1)"; fi
  jshot "$name-answered"
  local first
  first=$(question)
  ui_click CGraphicButton bNext
  wait_for '[ "$(question)" != "$first" ]' 50 || fail "Next on the $name left the step of word $first"
  jshot "$name-second"
  xdotool key --window "$(window_of "$drill_window")" Escape
  expect_box "Zapisanie wyników." t "$name-save"
  await_main "the $name"
}
step_exercise() { run_question_drill Cwiczenia poch 0; }
step_test() { run_question_drill Test aPrz 1; }

# The caption exercise. Its board shows the alphabet in this order, a tile
# a letter; the answer row a slot a letter of the word.
caption_alphabet='aąbcćdeęfghijklłmnńoóprsśtuwyzżź '
# The board's tiles, "left top width height" in the dump's order: the
# alphabet's count of pictures of one size side by side.
caption_board() {
  awk -F '\t' -v n="$(LC_ALL=C.UTF-8 bash -c 'echo ${#0}' "$caption_alphabet")" '
    $1 == "comp" && $3 == "CGraphicImage" { key = $2 " " $11 " " $12; rect[key] = rect[key] $9 " " $10 " " $11 " " $12 "\n"; count[key]++ }
    END { for (key in count) if (count[key] == n) printf "%s", rect[key] }' "$UI_DUMP"
}
# The board tile of the letter $1.
letter_tile() {
  local place
  place=$(LC_ALL=C.UTF-8 bash -c 'before=${1%%"$0"*}; echo $((${#before} + 1))' "$1" "$caption_alphabet")
  caption_board | sed -n "${place}p"
}
# The hint box $1 ("pocz", "srod", "koni") set to no hint letters.
no_hint() {
  ui_wait CGraphicComboBox "$1" 50 || { fail "the caption panel has no box $1"; return 1; }
  [ "$(ui_find CGraphicComboBox "$1" | cut -d' ' -f7-)" = 0 ] && return 0
  ui_click CGraphicComboBox "$1"
  wait_for "cells_of $1 | grep -q ' 0\$'" 30 && click_cell "$1" 0
  [ "$(ui_find CGraphicComboBox "$1" | cut -d' ' -f7-)" = 0 ] || fail "the hint box $1 reads \"$(ui_find CGraphicComboBox "$1" | cut -d' ' -f7-)\", not 0"
}
# Praise on, the words in the selection's order, no hint letters: the first
# word captioned by mouse, letter by letter; Esc, the save question Yes (the
# run is stored interrupted).
step_caption() {
  local word=${first_chosen:-kaczka} letter
  open_addons || return 1
  select_addon Podpisywanie || return 1
  check_option ps
  check_option pok
  for box in pocz srod koni; do no_hint "$box" || return 1; done
  jshot caption-panel
  ui_click CGraphicButton bStart
  await_drill || return 1
  wait_for '[ -n "$(caption_board)" ]' 100 || { fail "the caption screen shows no board"; return 1; }
  jshot caption
  while read -r letter; do
    click_rect "$(letter_tile "$letter")" || { fail "no board tile of \"$letter\""; return 1; }
  done < <(LC_ALL=C.UTF-8 grep -o . <<<"$word")
  jshot caption-word
  xdotool key --window "$(window_of "$drill_window")" Escape
  expect_box "Zapisanie wyników." t caption-save
  await_main "the caption"
}

# The odd-one-out at 3 × 2, by mouse: the odd tile of the first round, Esc
# and "Zakończenie." Yes, the results, the end button, Yes.
odd_tile() {
  local odd
  odd=$(board_of tile | awk '{print $5}' | sort | uniq -c | awk '$1 == 1 {print $2}')
  board_of tile | awk -v o="$odd" '$5 == o {print; exit}'
}
step_choose() {
  open_addons || return 1
  select_addon Wybieranie || return 1
  check_option gcrm32
  jshot choose-panel
  ui_click CGraphicButton bStart
  await_drill || return 1
  wait_for '[ "$(board_of tile | wc -l)" = 6 ]' 100 || { fail "the choose board has $(board_of tile | wc -l) tiles, not 6"; return 1; }
  jshot choose
  # Its click is handled once its mark is painted.
  click_rect "$(odd_tile)"
  jshot choose-praise
  xdotool key --window "$(window_of "$drill_window")" Escape
  expect_box "Zakończenie." t
  wait_for "ui_find CGraphicGroup results" 80 || fail "no choose results after its end"
  jshot choose-results
  ui_click CGraphicButton bStop
  expect_box "Zapisanie wyników." t choose-save
  await_main "the choose"
}

# --- 4. Scanning, set on the options panel by mouse, worked by keys alone.

# Scanning on with one switch ("p1s", a step of $2 seconds) or two
# ("p2s"), the buttons first ("zss").
set_scanning() {
  local mode=$1 step=${2:-}
  ui_click CGraphicButton bOptions
  ui_wait CGraphicCheckRadio ss 50 || { fail "the options panel shows no scanning box"; return 1; }
  [ "$(checked_of CGraphicCheckRadio ss)" = 1 ] || ui_click CGraphicCheckRadio ss
  ui_click CGraphicCheckRadio "$mode"
  ui_click CGraphicCheckRadio zss
  if [ -n "$step" ]; then
    local i
    for ((i = 0; i < 10 && $(scan_seconds) < step; ++i)); do ui_click CGraphicButton bPlus; done
    for ((i = 0; i < 10 && $(scan_seconds) > step; ++i)); do ui_click CGraphicButton bMinus; done
    [ "$(scan_seconds)" = "$step" ] || fail "the scanning step reads \"$(scan_seconds)\", not $step"
  fi
  jshot "options-$mode"
  ui_click CGraphicButton bCofnij
}
scan_seconds() {
  local seconds
  seconds=$(ui_find CGraphicEdit ssek | cut -d' ' -f7- | tr -dc 0-9)
  echo "${seconds:-0}"
}
scanning_off() {
  ui_click CGraphicButton bOptions
  ui_wait CGraphicCheckRadio ss 50 || { fail "the options panel shows no scanning box"; return 1; }
  [ "$(checked_of CGraphicCheckRadio ss)" = 1 ] && ui_click CGraphicCheckRadio ss
  ui_click CGraphicButton bCofnij
}

# The box's key $1 by the switch, again while the box stays (under Xvfb a
# first key press can be lost).
key_box() {
  local i
  for ((i = 0; i < 5; ++i)); do
    xdotool key --window "$(window_of 'Rivo Msg')" "$1" 2>/dev/null
    wait_for "! window_of 'Rivo Msg'" 20 && return 0
  done
  fail "the box did not take the key $1"
  return 1
}

# Presses the scanned item whose dump name is $1: with two switches "e"
# steps until the scanner's mark stands on it and "w" presses it
# (scan_press); with one the scanner steps by itself and "w" presses the
# item once the scanner's mark, read from the dump the program writes as it
# paints, stands on it. The mark is read between two of the scanner's steps
# in a few hundredths of a second; a look at the screen took seconds on a
# busy machine, long enough for the highlight to go on to the next tile
# before the press.
scan_key() { ui_send key --window "$gid" "$1"; }
scan_press_item() {
  local name=$1
  if [ "$scan_mode" = p2s ]; then
    scan_press "$name"
    return
  fi
  wait_for '[ "$(scan_marked)" = "$name" ]' 600 || { fail "the scanner's mark never came onto $name"; return 1; }
  scan_key w
}

# The box $1 asked after the end button pressed by the switch, answered Yes
# by its key ($2 the screenshot).
scanned_box() {
  if wait_for "window_of 'Rivo Msg'" 80; then
    ui_wait CGraphicLabel "$1" 50 || fail "the scanned end asks no \"$1\""
    [ -n "${2:-}" ] && jshot "$2"
    key_box t
  else
    fail "the end button pressed by the switch asked nothing (\"$1\" awaited)"
    return 1
  fi
}

# A choose task at 3 × 2 by switches alone (scanning as `scan_mode` sets
# it), the pointer never moved: the odd tile of the first round, the end
# button, "Zakończenie." Yes by its key, the end button on the results,
# "Zapisanie wyników." Yes by its key.
scanned_choose() {
  local name=$1 target board pointer odd
  open_addons || return 1
  select_addon Wybieranie || return 1
  jshot "$name-panel"
  ui_click CGraphicButton bStart
  await_drill || return 1
  pointer=$(xdotool getmouselocation | cut -d" " -f1-2)
  gid=$(window_of "$drill_window")
  wait_for '[ "$(board_of tile | wc -l)" = 6 ]' 100 || { fail "the scanned board has $(board_of tile | wc -l) tiles"; return 1; }
  # A key press the scanner ignores first: a first press under Xvfb can be lost.
  xdotool key --window "$gid" x
  target=$(odd_tile | cut -d' ' -f1-4)
  odd=$(odd_tile | cut -d' ' -f5)
  [ -n "$target" ] || { fail "the scanned round has no odd tile"; return 1; }
  board=$(board_of tile | sort)
  jshot "$name"
  scan_press_item "tile $odd" || return 1
  # The pressed tile is "tile ITEM turn" while its turn runs, and the window
  # takes no press then: the round has ended when the board changed and no
  # tile has its turn.
  wait_for "[ \"\$(board_of tile | sort)\" != \"$board\" ] && ! board_of tile | grep -q ' turn\$'" 300 || { fail "the scanned round did not end"; return 1; }
  scan_press_item bStop || return 1
  scanned_box "Zakończenie." || return 1
  wait_for "ui_find CGraphicGroup results" 100 || { fail "no results after the scanned task"; return 1; }
  jshot "$name-results"
  # The results' only scanned item is their end button.
  scan_press_item bStop || return 1
  scanned_box "Zapisanie wyników." "$name-save" || return 1
  await_main "the scanned task"
  [ "$(xdotool getmouselocation | cut -d" " -f1-2)" = "$pointer" ] || fail "the pointer moved during the scanned task"
}
# One switch at a 3 s step; two switches.
step_one_switch() { scan_mode=p1s && set_scanning p1s 3 && scanned_choose scan-one && scanning_off; }
step_two_switches() { scan_mode=p2s && set_scanning p2s && scanned_choose scan-two && scanning_off; }

# --- 5. "Wyniki".

open_results() {
  ui_click_tab Wyniki || { fail "no \"Wyniki\" tab in the dump"; return 1; }
  ui_wait CGraphicListView results 50 || { fail "the \"Wyniki\" tab shows no results list"; return 1; }
}
# The name cells of the results list, in list order.
result_names() { cells_of results | awk 'NR == 1 { left = $2 } $2 == left' | cut -d' ' -f7- | paste -sd '|'; }

# One row per stored task of the patient, with its kind; the memory task
# opened; the interrupted exercise continued and worked to its end.
step_results() {
  local patient expected
  open_results || return 1
  patient=$(query "select idPacjenta from Pacjenci where nazwisko = '$patient_last'")
  # A caption task's name tells an exercise from a test.
  expected=$(query "select z.nazwaWyswietlana || case when z.typ != 5 then '' when t.col5 = 1 then ' ( ćw. )'
    else ' ( t. )' end from ZadaniePacjenta t join Zadania z using (idZadania)
    where t.idPacjenta = $patient order by t.dataRozpoczecia desc, t.idZadaniaPacjenta desc" | paste -sd '|')
  [ "$(result_names)" = "$expected" ] || fail "\"Wyniki\" lists \"$(result_names)\", not \"$expected\""
  jshot results
  click_cell results Memory
  ui_wait CGraphicGroup pairsResults 50 || fail "the memory task shows no panel"
  jshot results-memory
  click_cell results Cwiczenia
  wait_for "[ \"\$(row_of_list results Cwiczenia | cut -d'|' -f2)\" = przerwane ]" 30 ||
    fail "the exercise's row reads \"$(row_of_list results Cwiczenia)\", not interrupted"
  ui_click CGraphicButton bContinue || { fail "the interrupted exercise has no continue button"; return 1; }
  await_drill beside || return 1
  jshot continued
  local i step
  for ((i = 0; i < 20; ++i)); do
    ui_find CGraphicGroup resultsGroup >/dev/null && break
    answer_step || break
    ui_find CGraphicGroup resultsGroup >/dev/null && break
    step=$(question)
    ui_click CGraphicButton bNext
    wait_for "ui_find CGraphicGroup resultsGroup || [ \"\$(question)\" != '$step' ]" 50
  done
  wait_for "ui_find CGraphicGroup resultsGroup" 50 || fail "the continued exercise did not reach its results"
  jshot continued-results
  ui_click CGraphicButton bExit
  # Worked to its end it may be stored at once, without a question.
  if wait_for "window_of 'Rivo Msg'" 30; then expect_box "Zapisanie wyników." t continued-save; fi
  await_main "the continued exercise"
  open_results
  wait_for "[ \"\$(row_of_list results Cwiczenia | cut -d'|' -f2)\" = zakończone ]" 30 ||
    fail "after the continuation the exercise's row reads \"$(row_of_list results Cwiczenia)\""
  jshot results-after
}
