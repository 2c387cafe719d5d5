#!/usr/bin/env bash
# One run of the end-to-end scenario on the X server that run-e2e.sh started.
#
#   e2e-scenario.sh RIVO INSTALLATION REVIEW SIZE MODE
#
# INSTALLATION holds home/ (the program folder), registry.ini, home-dir/
# (HOME) and run/ (XDG_RUNTIME_DIR). MODE "full": the previous selection is
# seeded, the quit question is answered No and then Yes, the settings and
# the selection are checked, and a second start re-applies the selection.
# On the "Pacjent" tab ("full"): the demo's patients listed in order; a new
# patient typed into the dialog (a digit refused in the first name, a
# half-filled birth date refused at OK, the age filled on leaving the date)
# and saved; her surname edited; the first demo patient deleted with his
# counts, the second (who has a task) refused; she is selected at the exit
# and again at the next start. The controls are found in the program's
# component-tree dump (ui-dump.sh).
# MODE "short": start, the main window, the patient dialog's rectangle, Esc
# and Yes.
set -uo pipefail

mode=$5
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=e2e-common.sh
. "$here/e2e-common.sh"

# Esc on the main window; the quit question's box appears.
ask_quit() {
  xdotool mousemove $((width / 2)) $((height / 2)) key Escape
  wait_for "window_of 'Rivo Msg'" 100 || { fail "Esc brought no quit question"; return 1; }
  wait_for "painted_in_dump 'Rivo Msg'" 50 || fail "the quit question is not in the dump"
}

# --- The installation: the previous selection "predef" of two words with one
# media item each, as the program stores it: a row of kind 3 and its file
# "data/sh/<id>", one pair of 32-bit little-endian ids per record.
db="$inst/home/rivo.od"
le32() { printf "%b" "$(printf "\\\\x%02x\\\\x%02x\\\\x%02x\\\\x%02x" $(($1 & 255)) $((($1 >> 8) & 255)) $((($1 >> 16) & 255)) $((($1 >> 24) & 255)))"; }
if [ "$mode" = full ]; then
  pairs=$(sqlite3 -separator ' ' "$db" "select ms.idSlowa, min(ms.idMultimedia) from MultimediaSlowa ms
    join Slowa s on s.idSlowa = ms.idSlowa join Multimedia m on m.idMultimedia = ms.idMultimedia
    where s.dostepny = 1 and m.dostepny = 1 group by ms.idSlowa order by ms.idSlowa limit 2")
  [ "$(echo "$pairs" | wc -l)" = 2 ] || fail "the demo has fewer than two words with media"
  predef=$(sqlite3 "$db" "insert into Szablony (nazwa, typ, opis, wpisano) values ('predef', 3, 'predef', 3);
    select last_insert_rowid();")
  seeded="$inst/predef.seeded"
  : >"$seeded"
  while read -r word item; do
    le32 "$word" >>"$seeded"
    le32 "$item" >>"$seeded"
  done <<<"$pairs"
  cp "$seeded" "$inst/home/data/sh/$predef"
fi

# --- The patients: the first demo patient gets occurrence counts of two
# words, the second a stored task (so that the database refuses its delete).
if [ "$mode" = full ]; then
  first=$(sqlite3 "$db" "select idPacjenta from Pacjenci order by idPacjenta limit 1")
  second=$(sqlite3 "$db" "select idPacjenta from Pacjenci order by idPacjenta limit 1 offset 1")
  first_name=$(sqlite3 "$db" "select nazwisko from Pacjenci where idPacjenta = $first")
  second_name=$(sqlite3 "$db" "select nazwisko from Pacjenci where idPacjenta = $second")
  sqlite3 "$db" "insert into LiczbaWystapien (idSlowa, idPacjenta, liczba) select idSlowa, $first, 4 from Slowa limit 2;
    insert into ZadaniePacjenta (idZadania, idPacjenta) values (3, $second);"
  # The list as the program must show it: sorted by surname, then first name.
  listed=$(sqlite3 -separator ' ' "$db" "select imie, nazwisko from Pacjenci" | sort -k2,2 -k1,1 |
    awk '{print NR, $0}' | paste -sd ' ')
fi

# The dialog's window in the dump: "left top width height" of the shown
# window whose rectangle is not the whole screen.
dialog_rect() {
  awk -F '\t' -v w="$width" -v h="$height" '$1 == "window" && !($6 == w && $7 == h) { print $4, $5, $6, $7; exit }' \
    "$UI_DUMP"
}

# Clicks an edit of the dialog and types into it with the pointer over it.
type_into() {
  ui_click CGraphicEdit "$1" || return 1
  ui_type "$2"
}

# The patients' steps on the first run, seen through the dump (the database
# is the program's alone while it runs; it is read after the exit).
patients_scenario() {
  ui_wait CGraphicListCell "$first_name" 100 || { fail "the demo patients are not listed"; return 1; }
  local cells
  cells=$(ui_texts CGraphicListCell patients | paste -sd ' ')
  [ "$cells" = "$listed" ] || fail "the patient list reads \"$cells\", not \"$listed\""

  ui_click CGraphicButton bAdd && ui_wait CGraphicButton bSave 100 || { fail "bAdd opened no dialog"; return 1; }
  local rect
  wait_for '[ "$(dialog_rect)" = "71 77 1070 510" ]' 30
  rect=$(dialog_rect)
  [ "$rect" = "71 77 1070 510" ] || fail "the patient dialog stands at \"$rect\", not 71 77 1070 510"
  shot dialog
  type_into imie "Żaneta"
  xdotool key Tab
  ui_type "Kowalska-Łęcka"
  type_into imie "5"
  local text
  text=$(ui_find CGraphicEdit imie | cut -d' ' -f7-)
  [ "$text" = "Żaneta" ] || fail "the first name reads \"$text\""
  # Half a date: OK refuses it with the date message.
  type_into dataUrodzenia "0102"
  ui_click CGraphicButton bSave
  answer "Format daty niepoprawny" Return || fail "no date message at OK"
  ui_find CGraphicButton bSave >/dev/null || fail "the dialog closed on a half date"
  type_into dataUrodzenia "2015"
  ui_send key Tab
  wait_for '[ -n "$(ui_find CGraphicEdit wiek | cut -d" " -f7-)" ]' 30 || fail "\"Wiek: \" stayed empty after the birth date"
  shot dialog-filled
  ui_click CGraphicButton bSave
  wait_for "ui_find CGraphicEdit 'Żaneta Kowalska-Łęcka'" 50 || fail "the top bar does not show her"
  shot added

  # A new surname: the row keeps its place.
  local before
  before=$(ui_texts CGraphicListCell patients | paste -sd ' ')
  ui_click CGraphicButton bEdit && ui_wait CGraphicButton bSave 100 || fail "bEdit opened no dialog"
  ui_click CGraphicEdit nazwisko
  xdotool key End
  for _ in $(seq 16); do xdotool key BackSpace; done
  ui_type "Zielińska"
  ui_click CGraphicButton bSave
  wait_for '[ "$(ui_texts CGraphicListCell patients | paste -sd " ")" = "${before/Kowalska-Łęcka/Zielińska}" ]' 50
  cells=$(ui_texts CGraphicListCell patients | paste -sd ' ')
  [ "$cells" = "${before/Kowalska-Łęcka/Zielińska}" ] || fail "after the edit the list reads \"$cells\""

  # The first demo patient goes with his counts; the second has a task.
  ui_click CGraphicListCell "$first_name"
  ui_click CGraphicButton bDelete
  answer 'Rivo Msg' t
  wait_for "! ui_find CGraphicListCell '$first_name'" 50 || fail "the first demo patient is still listed"
  ui_click CGraphicListCell "$second_name"
  ui_click CGraphicButton bDelete
  answer 'Rivo Msg' t
  ui_wait CGraphicLabel "Nie można usunąć pacjenta bo ma wykonane testy lub przypisane inne dokumenty." 50 ||
    fail "no refusal of the second demo patient's delete"
  shot delete-refused
  answer 'Rivo Msg' o
  ui_find CGraphicListCell "$second_name" >/dev/null || fail "the second demo patient went from the list"
  ui_click CGraphicListCell Zielińska
  ui_find CGraphicEdit "Żaneta Zielińska" >/dev/null || fail "selecting her does not show her in the top bar"
}

# The database after the first run's patients' steps.
check_patients_stored() {
  local row
  row=$(sqlite3 "$db" "select imie, nazwisko, dataUrodzenia, quote(telefon), quote(kodPocztowy), quote(placowkaNazwa),
    quote(kobieta) from Pacjenci where imie = 'Żaneta'")
  [ "$row" = "Żaneta|Zielińska|2015-02-01 00:00:00.000|NULL|NULL|NULL|NULL" ] ||
    fail "the new patient is stored as \"$row\""
  zaneta=$(sqlite3 "$db" "select idPacjenta from Pacjenci where imie = 'Żaneta'")
  [ "$(sqlite3 "$db" "select count(*) from Pacjenci where idPacjenta = $first")" = 0 ] ||
    fail "the first demo patient was not deleted"
  [ "$(sqlite3 "$db" "select count(*) from LiczbaWystapien where idPacjenta = $first")" = 0 ] ||
    fail "the first demo patient's counts stayed"
  [ "$(sqlite3 "$db" "select count(*) from Pacjenci where idPacjenta = $second")" = 1 ] ||
    fail "the second demo patient was deleted"
}

# --- First start: the status texts in order, then the main window.
start_rivo
wait_main_window || exit 1
expected=(
  "Uruchamianie Aplikacji."
  "Ładowanie grafik"
  "Ładowanie plugin'ów."
  "Ładowanie zasobów z bazy."
  "Ładowanie zasobów z bazy. Multimedia."
  "Ładowanie zasobów z bazy. Słowa."
  "Ładowanie zasobów z bazy. Typy multimediów."
  "Ładowanie zasobów z bazy. Pacjenci."
  "Ładowanie zasobów z bazy. Badania."
  "Ładowanie zasobów z bazy. Grupy"
  "Ładowanie zasobów z bazy. Twórcy"
  "Ładowanie zasobów z bazy. Szablony"
  "Ładowanie zasobów z bazy. Zadania"
  "Generowanie powiązań (1/4)."
  "Kontynuacja generowania powiązań (2/4)."
  "Generowanie powiązań (3/4)."
  "Kontynuacja generowania powiązań (4/4)."
  "Inicjalizacja grafik."
  "Inicjalizacja danych wyświetlanych."
)
printf '%s\n' "${expected[@]}" >"$inst/status.expected"
# The plug-in loader names each plug-in file it loads; they are not part of
# the fixed order.
grep -v "^Ładowanie plugin'ów\. ." "$inst/status.log" >"$inst/status.steps"
if ! cmp -s "$inst/status.expected" "$inst/status.steps"; then
  fail "status texts out of order"
  diff "$inst/status.expected" "$inst/status.steps"
fi

main=$(window_of Rivo)
geometry=$(xwininfo -id "$main" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}')
[ "$geometry" = "$size" ] || fail "the main window is $geometry, not the whole screen $size"
shot main
# The page of the "Pacjent" tab, well inside it: below the tab strip
# (90 + 54 design units from the top), right of the patients' groups and
# below their buttons.
page_x=$((width * 1245 / 1280))
page_y=$((height * 900 / 1024))
colour=$(pixel "$page_x" "$page_y")
[ "$colour" = 6dcff6 ] || fail "the page at ($page_x, $page_y) is #$colour, not #6dcff6"

if [ "$mode" = full ]; then
  # Esc asks; No keeps the program running with its main window.
  ask_quit && shot question
  answer 'Rivo Msg' n
  wait_for "! window_in_dump 'Rivo Msg'" 50
  running || fail "the program ended after No"
  window_of Rivo >/dev/null || fail "the main window went after No"
  patients_scenario
else
  # The patient dialog's rectangle on the smaller screen.
  if ui_click CGraphicButton bAdd && ui_wait CGraphicButton bSave 100; then
    wait_for '[ "$(dialog_rect)" = "56 57 856 383" ]' 30
    rect=$(dialog_rect)
    [ "$rect" = "56 57 856 383" ] || fail "the patient dialog stands at \"$rect\", not 56 57 856 383"
    shot dialog
    ui_click CGraphicButton bCancel
  else
    fail "bAdd opened no dialog"
  fi
fi

# Esc asks again; Yes ends the program with status 0.
ask_quit
answer 'Rivo Msg' t
await_exit 300
[ "$code" = 0 ] || { fail "the program ended with status $code after Yes"; tail -n 30 "$inst/rivo.out"; }

if [ "$mode" = full ]; then
  check_patients_stored
  # The main settings as the exit writes them in this state: the defaults
  # and the selected patient.
  key='[HKEY_LOCAL_MACHINE\SOFTWARE\Vantrel\Rivo.Zenara\Options\main]'
  section=$(awk -v key="$key" '$0 == key {on = 1; next} /^\[/ {on = 0} on' "$inst/registry.ini" | sort)
  settings_expected=$(printf '%s\n' '"gState"=dword:00000001' '"sState"=dword:00000001' '"ssek"=dword:00000001' \
    '"ss"=dword:00000000' '"p1s"=dword:00000001' '"p2s"=dword:00000000' '"wss"=dword:00000000' \
    '"zss"=dword:00000001' '"d"=dword:00000000' '"sm"=dword:00000001' '"guzy"=dword:00000000' \
    '"pdzw"=dword:00000001' '"pwiz"=dword:00000000' "$(printf '"selPac"=dword:%08x' "${zaneta:-0}")" | sort)
  if [ "$section" != "$settings_expected" ]; then
    fail "the main settings in the settings file differ"
    diff <(echo "$settings_expected") <(echo "$section")
  fi

  # The selection was stored back into the same "predef": one row, its file
  # byte for byte as seeded.
  rows=$(sqlite3 "$db" "select count(*) from Szablony where typ = 3 and nazwa = 'predef'")
  [ "$rows" = 1 ] || fail "$rows rows of \"predef\" after the exit"
  cmp -s "$seeded" "$inst/home/data/sh/$predef" || fail "the \"predef\" file changed at the exit"

  # A second start re-applies it: stored again unchanged at its exit.
  start_rivo
  wait_main_window || exit 1
  shot second-start
  ui_wait CGraphicEdit "Żaneta Zielińska" 100 || fail "the next start does not select her"
  ask_quit
  answer 'Rivo Msg' t
  await_exit 300
  [ "$code" = 0 ] || fail "the second run ended with status $code"
  rows=$(sqlite3 "$db" "select count(*) from Szablony where typ = 3 and nazwa = 'predef'")
  [ "$rows" = 1 ] || fail "$rows rows of \"predef\" after the second run"
  cmp -s "$seeded" "$inst/home/data/sh/$predef" || fail "the \"predef\" file changed in the second run"
fi

[ $failures -eq 0 ] && echo "ok: $size $mode"
exit $((failures > 0))
