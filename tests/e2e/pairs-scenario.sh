#!/usr/bin/env bash
# The memory game end to end, on the X server that run-e2e.sh started, with
# the PairsDrill module that rivo-admin linked into the demo installation.
#
#   pairs-scenario.sh RIVO INSTALLATION REVIEW SIZE MODE
#
# The previous selection holds every demo word with all its items; the game
# is set to 3 × 2 with one picture–photo matching row, the sound feedback,
# praise sounds and praise pictures on, and deals from a fixed seed.
# MODE "full": a patient chosen on "Pacjent", the game started from
# "Dodatki" by mouse: the game window shows before the main window goes;
# card A then B (no error), A's partner then C (one error), then the three
# pairs; the results read 5 points and 1 error; the save question answered
# Yes brings the main window back, "Wyniki" lists the game and the row is in
# the database with the dealt words counted once for the patient. Then, with two-switch scanning,
# a second game by the keys "e" and "w" alone (the pointer never moves), its
# board holding the demo word not shown yet, saved by the box's key; and a
# third launch left with Esc before any press stores nothing; last, the
# least-shown word, its pictures missing, is left out of the deal with
# "Plik nieistnieje" (the box drawn on the game's window).
# MODE "short": the game launched and left with Esc on the smaller screen.
set -uo pipefail

mode=$5
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=e2e-common.sh
. "$here/e2e-common.sh"
# shellcheck source=resources-tab.sh
. "$here/resources-tab.sh"

game='Rivo. Wersja Lumira.'
db="$inst/home/rivo.od"

[ -e "$inst/home/Plugins/PairsDrill.so" ] || { fail "the installation has no PairsDrill module"; exit 1; }

seed_selection "$(sqlite3 -separator ' ' "$db" "select ms.idSlowa, ms.idMultimedia from MultimediaSlowa ms
  join Slowa s on s.idSlowa = ms.idSlowa join Multimedia m on m.idMultimedia = ms.idMultimedia
  where s.dostepny = 1 and m.dostepny = 1 order by ms.idSlowa, ms.idMultimedia")"
# 3 × 2, one row: picture (the first type after "all") with photo (the third).
set_setting 'Options\memory' gcrm32 1
set_setting 'Options\memory' gcrm44 0
set_setting 'Options\memory' ldop 0
set_text_setting 'Options\memory' dopa "1 0 0 0 "
set_text_setting 'Options\memory' dopb "3 0 0 0 "
set_setting 'Options\memory' ps 1
set_setting 'Options\main' pdzw 1
set_setting 'Options\main' pwiz 1

patient=$(sqlite3 "$db" "select idPacjenta from Pacjenci order by idPacjenta limit 1")
surname=$(sqlite3 "$db" "select nazwisko from Pacjenci where idPacjenta = $patient")

# The cards shown, "left top width height own partner" (the items'
# idMultimedia), column by column: the order the scanner steps through.
cards() {
  awk -F '\t' '$1 == "comp" && $3 == "CCard" && $4 ~ /^card / {
    split($4, id, " "); print $9, $10, $11, $12, id[2], id[3] }' "$UI_DUMP" | sort -n -k1,1 -k2,2
}

# The card showing item $1, as "left top width height own partner".
card_of() { cards | awk -v own="$1" '$5 == own'; }

# Clicks the card of item $1 once the praise face, which lies over the
# board's middle and takes a click meant for a card under it, is gone.
click_card() {
  local left top w h rest
  read -r left top w h rest < <(card_of "$1") || { fail "no card of item $1"; return 1; }
  wait_for "! ui_find CGraphicImage feedback" 60 || fail "the praise face stayed over the board"
  ui_send mousemove $((left + w / 2)) $((top + h / 2)) click 1 || fail "the click on card $1 was not handled"
}

# Waits up to 6 s for the card of item $1 to leave the board.
await_gone() { wait_for "[ -z \"\$(card_of $1)\" ]" 60 || fail "the card of item $1 stayed on the board"; }

# The text of the result label $1.
result() { ui_find CGraphicLabel "$1" | cut -d' ' -f7-; }

# The word of each item (the database is read only while the program is
# not running: it holds it for itself).
declare -A word_of
while read -r item word; do word_of[$item]=$word; done < <(sqlite3 -separator ' ' "$db" \
  "select idMultimedia, idSlowa from MultimediaSlowa")
# The words of the items $@, sorted, one a line.
words_of() {
  local item
  for item in "$@"; do echo "${word_of[$item]}"; done | sort -n -u
}

# The hand-over from the window $1 to the window $2: $2 shows and $1 goes
# within 5 s, and no poll finds neither shown. (That $2 shows first, with
# both up for a moment, the headless hand-over test sees on its clock.) $1
# is looked for first: one look takes a while on a busy machine, and $2
# shown and $1 gone between the two looks is no gap.
handover() {
  local i from to
  for ((i = 0; i < 100; ++i)); do
    from=$(window_of "$1")
    to=$(window_of "$2")
    [ -z "$to" ] && [ -z "$from" ] && { fail "neither \"$1\" nor \"$2\" shown"; return 1; }
    [ -n "$to" ] && [ -z "$from" ] && return 0
    sleep 0.05
  done
  fail "\"$1\" did not give way to \"$2\""
  return 1
}

# The last task row's id (0 for none).
last_task() { sqlite3 "$db" "select coalesce(max(idZadaniaPacjenta), 0) from ZadaniePacjenta"; }

# The start button of the shown panel: the game window shows while the
# main window is still there, which goes within 2 s.
start_game() {
  ui_click CGraphicButton bStart
  wait_for "window_of '$game'" 100 || { fail "no game window"; return 1; }
  handover Rivo "$game" || return 1
  wait_for "painted_in_dump '$game'" 100 || fail "the game window is not in the dump"
}

# The patient chosen on "Pacjent", the memory row on "Dodatki", its start.
launch_game() {
  ui_click CGraphicListCell "$surname" || { fail "the patient $surname is not listed"; return 1; }
  open_addons || return 1
  ui_click CGraphicListCell Memory
  [ "$(checked_of CGraphicCheckRadio gcrm32)" = 1 ] || fail "the game is not at 3 × 2"
  start_game
}

# The game window left with Esc before any press: the main window back,
# the game window gone.
esc_out() {
  leave_exercise "$game"
  wait_for "! window_of '$game'" 30 || fail "the game window stayed after Esc"
}

if [ "$mode" = short ]; then
  before=$(last_task)
  start_rivo RIVO_RANDOM_SEED=7
  wait_main_window || exit 1
  if launch_game; then
    board=$(ui_find CGraphicGroup board | cut -d' ' -f1-4)
    [ "$board" = "15 57 995 697" ] || fail "the board stands at \"$board\", not 15 57 995 697"
    [ "$(cards | wc -l)" = 6 ] || fail "the board shows $(cards | wc -l) cards, not 6"
    shot pairs-board
    esc_out
  fi
  quit_rivo
  [ "$(last_task)" = "$before" ] || fail "Esc before any press stored a task"
  [ $failures -eq 0 ] && echo "ok: $size $mode"
  exit $((failures > 0))
fi

# --- The first game, by mouse.
before=$(last_task)
start_rivo RIVO_RANDOM_SEED=7
wait_main_window || exit 1
launch_game || { quit_rivo; exit 1; }
board=$(ui_find CGraphicGroup board | cut -d' ' -f1-4)
[ "$board" = "19 76 1244 930" ] || fail "the board stands at \"$board\", not 19 76 1244 930"
mapfile -t deck < <(cards)
[ ${#deck[@]} = 6 ] || fail "the board shows ${#deck[@]} cards, not 6"
shot pairs-board
dealt=$(for c in "${deck[@]}"; do echo "${c##* }"; done | sort -n | paste -sd ' ')
read -r _ _ _ _ a a2 <<<"${deck[0]}"
b= b2= c= c2=
for line in "${deck[@]}"; do
  read -r _ _ _ _ own partner <<<"$line"
  [ "$own" = "$a" ] || [ "$own" = "$a2" ] && continue
  if [ -z "$b" ]; then b=$own b2=$partner
  elif [ "$own" != "$b2" ] && [ -z "$c" ]; then c=$own c2=$partner
  fi
done
# A then B: A's partner was never seen, so no error.
click_card "$a"
shot pairs-one-face
click_card "$b"
shot pairs-two-faces
# A's partner then C: A was seen, one error.
click_card "$a2"
click_card "$c"
# The three pairs; the first scores 1 (its cards were missed), the others 2.
click_card "$a"
click_card "$a2"
# The smiley 2 s after the pair, for 2 s.
if ui_wait CGraphicImage feedback 30; then
  shot pairs-smiley
else
  fail "no smiley after the pair"
fi
click_card "$b"
await_gone "$a"
click_card "$b2"
click_card "$c"
await_gone "$b"
click_card "$c2"
ui_wait CGraphicLabel points 80 || fail "no results after the last pair"
shot pairs-results
[ "$(result points)" = 5 ] || fail "the results read $(result points) points, not 5"
[ "$(result errors)" = 1 ] || fail "the results read $(result errors) errors, not 1"
ui_click CGraphicButton bStop
wait_for "window_of 'Rivo Msg'" 50 || fail "no question at the end"
wait_for "ui_find CGraphicLabel 'Zapisanie wyników.'" 50 || fail "the question is not \"Zapisanie wyników.\""
shot pairs-save
answer 'Rivo Msg' t
handover "$game" Rivo
await_main_painted
# The stored game is listed at once on "Wyniki", finished.
ui_click_tab Wyniki || fail "no \"Wyniki\" tab in the dump"
ui_wait CGraphicListView results 50 || fail "the \"Wyniki\" tab shows no results list"
listed=$(row_of_list results Memory)
case "$listed" in
  "Memory|zakończone|"*) ;;
  *) fail "\"Wyniki\" does not list the finished game: \"$listed\"" ;;
esac
shot pairs-results-tab
quit_rivo

# The row: the memory task of the patient, its times and scores, nothing else.
rows=$(sqlite3 "$db" "select count(*) from ZadaniePacjenta where idZadaniaPacjenta > $before")
[ "$rows" = 1 ] || fail "$rows new task rows, not 1"
row=$(sqlite3 -separator ' ' "$db" "select idZadania, idPacjenta, poprawne, bledy,
  czasWykonania - cast(round((julianday(dataZakonczenia) - julianday(dataRozpoczecia)) * 86400000) as integer),
  coalesce(idSzablonu, dataWznowienia, liczbaZatrzyman, czasWznowienia, niewykonane, col1, col2, col3, col4, col5,
    col6, col7, col8, col9, col10, col11, col12, col13, col14, col15, col16, col17, col18, col19, col20, 'none')
  from ZadaniePacjenta where idZadaniaPacjenta > $before and dataRozpoczecia < dataZakonczenia")
[ "$row" = "1 $patient 5 1 0 none" ] || fail "the new row reads \"$row\", not \"1 $patient 5 1 0 none\""
shown=$(sqlite3 "$db" "select idSlowa from LiczbaWystapien where idPacjenta = $patient and liczba = 1 order by idSlowa")
others=$(sqlite3 "$db" "select count(*) from LiczbaWystapien where idPacjenta = $patient and liczba <> 1")
[ "$shown" = "$(words_of $dealt)" ] || fail "counted once: \"$(echo $shown)\", dealt: \"$(echo $(words_of $dealt))\""
[ "$others" = 0 ] || fail "$others other counts for the patient"
[ "$(echo "$shown" | wc -l)" = 3 ] || fail "not three words counted"
unseen=$(sqlite3 "$db" "select distinct ms.idSlowa from MultimediaSlowa ms join Multimedia m using (idMultimedia)
  where m.idTypu in (1, 2) and ms.idSlowa not in (select idSlowa from LiczbaWystapien where idPacjenta = $patient)")

# --- The second game, by two switches alone: "e" steps, "w" presses.
set_setting 'Options\main' ss 1
set_setting 'Options\main' p1s 0
set_setting 'Options\main' p2s 1
set_setting 'Options\main' wss 0
set_setting 'Options\main' zss 1
before=$(last_task)
start_rivo RIVO_RANDOM_SEED=7
wait_main_window || exit 1
launch_game || { quit_rivo; exit 1; }
gid=$(window_of "$game")
mapfile -t deck < <(cards)
[ ${#deck[@]} = 6 ] || fail "the scanned board shows ${#deck[@]} cards, not 6"
dealt=$(for c in "${deck[@]}"; do echo "${c##* }"; done | sort -n | paste -sd ' ')
[ -n "$unseen" ] && words_of $dealt | grep -qx "$unseen" || fail "the second board lacks the word $unseen never shown"
shot pairs-scanned-board
# The scanner steps over the two buttons ("zss"), then the cards column by
# column; a card's dump name is "card OWN PARTNER".
scan_is() {
  case $1 in
    bStop | bHelp) [ "$2" = "$1" ] ;;
    *) [ "$(echo "$2" | cut -d' ' -f1,2)" = "card $1" ] ;;
  esac
}
scan_key() { ui_send key --window "$gid" "$1"; }
# A key press the scanner ignores first: a first press under Xvfb can be lost.
scan_key x
for line in "${deck[@]}"; do
  own=$(echo "$line" | cut -d' ' -f5)
  [ -n "$(card_of "$own")" ] || continue
  partner=$(card_of "$own" | cut -d' ' -f6)
  scan_press "$own"
  scan_press "$partner"
  await_gone "$own"
done
ui_wait CGraphicLabel points 80 || fail "no results after the scanned game"
shot pairs-scanned-results
[ "$(result errors)" = 0 ] || fail "the scanned game read $(result errors) errors, not 0"
[ "$(result points)" = 6 ] || fail "the scanned game read $(result points) points, not 6"
scan_press bStop
if wait_for "window_of 'Rivo Msg'" 50; then
  wait_for "painted_in_dump 'Rivo Msg'" 50 || fail "the save question is not in the dump"
  shot pairs-scanned-save
  xdotool key --window "$(window_of 'Rivo Msg')" t
  handover "$game" Rivo
else
  fail "no save question after the scanned game"
fi
await_main_painted

# --- A third launch, from the panel as it was left, ended with Esc before
# the first press.
start_game && esc_out
quit_rivo
# The scanned game's row alone: the last launch stored nothing.
rows=$(sqlite3 "$db" "select count(*) from ZadaniePacjenta where idZadaniaPacjenta > $before")
[ "$rows" = 1 ] || fail "$rows new task rows after the scanned game and the launch left with Esc, not 1"

# --- A word whose picture file is missing: its pictures are taken away
# and its count for the patient set below the others' (so it is drawn
# first). The deal says "Plik nieistnieje" and leaves that word out: the
# board holds the three other words' pairs, none of its items.
with_both="select ms.idSlowa from MultimediaSlowa ms join Multimedia m on m.idMultimedia = ms.idMultimedia
  join Slowa s on s.idSlowa = ms.idSlowa where s.dostepny = 1 and m.dostepny = 1 and m.idTypu in (1, 2)
  group by ms.idSlowa having count(distinct m.idTypu) = 2 order by ms.idSlowa"
shown_words=$(sqlite3 "$db" "$with_both limit 3" | paste -sd ,)
missing_word=$(sqlite3 "$db" "$with_both limit 1 offset 3")
if [ "$(echo "$shown_words" | tr ',' '\n' | wc -l)" = 3 ] && [ -n "$missing_word" ]; then
  seed_selection "$(sqlite3 -separator ' ' "$db" "select ms.idSlowa, ms.idMultimedia from MultimediaSlowa ms
    join Multimedia m on m.idMultimedia = ms.idMultimedia where ms.idSlowa in ($shown_words, $missing_word)
    and m.dostepny = 1 order by ms.idSlowa, ms.idMultimedia")" \
    "$(sqlite3 "$db" "select min(idSzablonu) from Szablony where nazwa = 'predef' and typ = 3")"
  sqlite3 "$db" "delete from LiczbaWystapien where idPacjenta = $patient and idSlowa in ($shown_words, $missing_word);
    insert into LiczbaWystapien (idSlowa, idPacjenta, liczba) select idSlowa, $patient, 3 from Slowa
    where idSlowa in ($shown_words)"
  away=$(sqlite3 "$db" "select m.uri from Multimedia m join MultimediaSlowa ms on ms.idMultimedia = m.idMultimedia
    where ms.idSlowa = $missing_word and m.idTypu = 1")
  for uri in $away; do find "$inst/home/data/obr" -maxdepth 1 -iname "$uri" -exec mv {} {}.away \;; done
  start_rivo RIVO_RANDOM_SEED=7
  if wait_main_window; then
    ui_click CGraphicListCell "$surname" || fail "the patient $surname is not listed"
    open_addons && ui_click CGraphicListCell Memory
    ui_click CGraphicButton bStart
    # The deal runs as the game's window comes up: the box is the game's
    # own drawn box, standing on the game's window.
    if wait_for "window_of 'Rivo Msg'" 100 &&
      ui_wait CGraphicLabel 'Próba otwarcia pliku niepowiodła się, brak zasobu' 50; then
      window_of "$game" >/dev/null || fail "the missing picture's box does not stand on the game's window"
      shot pairs-missing-box
      ui_click CGraphicButton msgok
      wait_for "! window_of 'Rivo Msg'" 50 || fail "OK did not close the missing picture's box"
    else
      fail "no \"Próba otwarcia pliku niepowiodła się, brak zasobu\" box for the missing picture"
      shot pairs-missing-nobox
    fi
    if wait_for "window_of '$game'" 100; then
      wait_for '[ "$(cards | wc -l)" = 6 ]' 100
      shot pairs-missing-board
      [ "$(cards | wc -l)" = 6 ] || fail "the board with a missing picture shows $(cards | wc -l) cards, not 6"
      dealt=$(words_of $(cards | awk '{print $5}') | paste -sd ,)
      [ "$dealt" = "$shown_words" ] || fail "the board holds the words \"$dealt\", not \"$shown_words\" (word $missing_word's picture is missing)"
      esc_out
    else
      fail "no game window after the missing picture"
    fi
  fi
  quit_rivo
  for uri in $away; do
    find "$inst/home/data/obr" -maxdepth 1 -iname "$uri.away" -exec sh -c 'mv "$1" "${1%.away}"' _ {} \;
  done
  rows=$(sqlite3 "$db" "select count(*) from ZadaniePacjenta where idZadaniaPacjenta > $before")
  [ "$rows" = 1 ] || fail "the launch with a missing picture, left with Esc, stored a row"
else
  fail "the demo has no four words with a picture and a photo"
fi

echo "took $SECONDS s"
[ $failures -eq 0 ] && echo "ok: $size $mode"
exit $((failures > 0))
