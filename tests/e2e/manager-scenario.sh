#!/usr/bin/env bash
# The resource manager end to end, on the X server that run-e2e.sh started.
#
#   manager-scenario.sh RIVO INSTALLATION REVIEW SIZE MODE
#
# On the demo installation with a predefined group and word and a patient
# task of the animals template added: `Rivo manage` reports its start-up
# steps and shows the browse screen; "Zwierzęta" lists its own words and no
# predefined one, and a hovered row shows its hint bubble; a new group
# "Ptaki" under "Zwierzęta" is stored, and adding it again brings the
# duplicate box; hiding "kot" (two Yes) detaches the animals template; the
# new group is hidden and deleted; help and about disable the toolbar while
# they are open; the close button ends the program with status 0.
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=e2e-common.sh
. "$here/e2e-common.sh"

db="$inst/home/rivo.od"
mirror="$inst/home/data/sh/szablony.de"
q() { sqlite3 "$db" "$1"; }
# The program holds its database exclusively while it runs: a query reads a
# copy of the file $1 with its write-ahead log, taken between steps.
query() {
  local copy="$inst/snapshot/$(basename "$1")"
  mkdir -p "$inst/snapshot"
  rm -f "$copy" "$copy-wal"
  cp "$1" "$copy"
  [ -f "$1-wal" ] && cp "$1-wal" "$copy-wal"
  sqlite3 "$copy" "$2"
}
qs() { query "$db" "$1"; }

# A cell of the list named $1 whose text is $2: "left top width height
# enabled checked text".
cell_of() {
  awk -F '\t' -v list="$1" -v key="$2" '
    $1 == "comp" && $4 == list && $5 == key { line = $9 " " $10 " " $11 " " $12 " " $6 " " $7 " " $5 }
    END { if (line == "") exit 1; print line }' "$UI_DUMP"
}
# The middle of the "Dostępność" column of list $1 at the row of cell $2.
box_point() {
  local hl ht hw hh rest l t w h
  read -r hl ht hw hh rest < <(cell_of "$1.header" "Dostępność") || return 1
  read -r l t w h rest < <(cell_of "$1" "$2") || return 1
  echo "$((hl + 10)) $((t + h / 2))"
}
enabled_of() { ui_find CGraphicButton "$1" | awk '{print $5}'; }
toolbar_state() { echo "$(enabled_of bExit)$(enabled_of bAbout)$(enabled_of bHelp)"; }

# The predefined rows and the task of the animals template.
animals=$(q "select idSzablonu from Szablony where nazwa = 'Zwierzęta: obrazki i lektor'")
[ -n "$animals" ] || { fail "the demo has no animals template"; exit 1; }
zw=$(q "select idGrupy from Grupy where nazwaWyswietlana = 'Zwierzęta'")
q "insert into Grupy (nadGrupa, nazwaWyswietlana, predefiniowana, dostepny) values ($zw, 'Gotowa grupa', 1, 1);
   insert into Slowa (nazwa, napis, predefiniowane, dostepny) values ('gotowe', 'gotowe słowo', 1, 1);
   insert into PrzynaleznosciDoGrupy (idSlowa, idGrupy) values (last_insert_rowid(), $zw);
   insert into Pacjenci (imie, nazwisko) values ('Ala', 'Testowa');
   insert into ZadaniePacjenta (idSzablonu, idZadania, idPacjenta) values ($animals, 1, last_insert_rowid());"
task=$(q "select max(idZadaniaPacjenta) from ZadaniePacjenta")
[ "$(sqlite3 "$mirror" "select count(*) from SlowaWSzablonie where idSzablonu = $animals")" -gt 0 ] ||
  fail "the animals template has no mirror rows to begin with"

# 1. The start-up steps, then the browse screen.
: >"$inst/status.log"
env HOME="$inst/home-dir" XDG_RUNTIME_DIR="$inst/run" RIVO_HOME="$inst/home" RIVO_REGISTRY="$inst/registry.ini" \
  RIVO_STATUS_LOG="$inst/status.log" RIVO_UI_DUMP="$UI_DUMP" RIVO_MIXER=null SDL_AUDIODRIVER=dummy \
  "$rivo" manage >"$inst/rivo.out" 2>&1 &
pid=$!
wait_main_window || exit 1
expected="Ładowanie grafik|Inicjalizacja grafik.|Ładowanie zasobów z bazy. Grupy|Ładowanie zasobów z bazy. Słowa.|Ładowanie zasobów z bazy. Multimedia.|Generowanie powiązań (1/2).|Kontynuacja generowania powiązań (2/2)."
got=$(grep -F -x -e "Ładowanie grafik" -e "Inicjalizacja grafik." -e "Ładowanie zasobów z bazy. Grupy" \
  -e "Ładowanie zasobów z bazy. Słowa." -e "Ładowanie zasobów z bazy. Multimedia." -e "Generowanie powiązań (1/2)." \
  -e "Kontynuacja generowania powiązań (2/2)." "$inst/status.log" | paste -sd '|')
[ "$got" = "$expected" ] || fail "the status texts read \"$got\""
ui_wait CGraphicTreeView groupTree 100 || exit 1
shot manager-browse

# 2. "Zwierzęta": its words, no predefined row; the hint bubble.
read -r l t w h rest < <(cell_of groupTree "Zwierzęta") || fail "no group Zwierzęta"
click_at $((l + 20)) $((t + h / 2))
words=$(ui_texts CGraphicListCell wordList)
grep -qx kot <<<"$words" || fail "Zwierzęta does not list kot"
grep -qx krowa <<<"$words" || fail "Zwierzęta does not list krowa"
grep -q "gotowe" "$UI_DUMP" && fail "a predefined row is shown"
read -r l t w h rest < <(cell_of wordList "kot")
# Through the list's empty part first, as a hand moves the mouse: each move
# handled before the next.
xdotool mousemove $((l + 20)) $((t + 300))
ui_settle
xdotool mousemove $((l + 20)) $((t + h / 2 + 1))
ui_settle
xdotool mousemove $((l + 21)) $((t + h / 2))
wait_for "ui_find CGraphicLabel hintLabel | grep -qF 'Nazwa: kot'" 50 || fail "hovering kot shows no hint of kot"
shot manager-hint

# 3. A new group "Ptaki" under "Zwierzęta", then the same again.
add_ptaki() {
  ui_click CGraphicButton groupAdd
  ui_click CGraphicEdit groupName
  ui_type "Ptaki"
  local l t w h rest
  read -r l t w h rest < <(cell_of parentChoiceTree "Zwierzęta") || { fail "no Zwierzęta in the parent tree"; return 1; }
  click_at $((l + 8)) $((t + h / 2))
  ui_click CGraphicButton groupSave
}
add_ptaki
wait_for "[ -n \"\$(qs \"select 1 from Grupy where nazwaWyswietlana = 'Ptaki'\")\" ]" 50
row=$(qs "select g.nadGrupa = $zw, g.predefiniowana, g.dostepny, t.lokalny from Grupy g join Tworcy t
  on t.idTworcy = g.idTworcy where g.nazwaWyswietlana = 'Ptaki'")
[ "$row" = "1|0|1|-1" ] || fail "the row of Ptaki reads \"$row\""
add_ptaki
wait_for "window_of 'Rivo Msg'" 50 || fail "adding Ptaki again brought no box"
wait_for "ui_texts CGraphicLabel '' | grep -qF 'posiada już podgrupę'" 50
duplicate=$(ui_texts CGraphicLabel "" | grep -F "posiada już podgrupę" | head -n 1)
[ "$duplicate" = 'Grupa "Zwierzęta" posiada już podgrupę o nazwie "Ptaki".' ] || fail "the duplicate box reads \"$duplicate\""
shot manager-duplicate
answer 'Rivo Msg' o
ui_click CGraphicButton groupCancel

# 4. Hiding "kot": two questions, the template detached.
read -r l t w h rest < <(cell_of groupTree "Zwierzęta")
click_at $((l + 20)) $((t + h / 2))
read -r x y < <(box_point wordList kot) || fail "no box of kot"
click_at "$x" "$y"
# Each answer once its own question is up: the second comes in the same box
# window, which the first answer's key must not reach.
wait_for "ui_texts CGraphicLabel '' | grep -qF 'niewidoczne w programie.'" 50 || fail "no question on hiding kot"
answer 'Rivo Msg' t
wait_for "ui_texts CGraphicLabel '' | grep -qF 'wykorzystano w zadaniach'" 50 || fail "no question on kot's tasks"
answer 'Rivo Msg' t
# The words' database and the templates' mirror are two files, written one
# after the other: each is waited for.
wait_for "[ \"\$(qs \"select dostepny from Slowa where nazwa = 'kot'\")\" = 0 ]" 50 || fail "kot stays available"
wait_for "[ \"\$(query \"\$mirror\" \"select count(*) from SlowaWSzablonie where idSzablonu = $animals\")\" = 0 ]" 50 ||
  fail "the animals template keeps mirror rows"
[ "$(qs "select idSzablonu is null from ZadaniePacjenta where idZadaniaPacjenta = $task")" = 1 ] ||
  fail "the task keeps its template"

# 5. "Ptaki" hidden, then deleted.
read -r l t w h rest < <(cell_of groupTree "Zwierzęta")
click_at $((l - 9)) $((t + h / 2))  # the expand box before the name
wait_for "cell_of groupTree Ptaki" 30 || fail "Ptaki is not shown under Zwierzęta"
# One press on its box: the first click after the questions is not lost.
read -r x y < <(box_point groupTree Ptaki) && click_at "$x" "$y"
wait_for "window_of 'Rivo Msg'" 50 || fail "the box of Ptaki asked no question"
answer 'Rivo Msg' t
wait_for "[ \"\$(qs \"select dostepny from Grupy where nazwaWyswietlana = 'Ptaki'\")\" = 0 ]" 50 ||
  fail "Ptaki stays available"
read -r l t w h rest < <(cell_of groupTree "Ptaki")
click_at $((l + 20)) $((t + h / 2))
ui_click CGraphicButton groupDelete
answer 'Rivo Msg' t
wait_for "[ \"\$(qs \"select count(*) from Grupy where nazwaWyswietlana = 'Ptaki'\")\" = 0 ]" 50 ||
  fail "Ptaki was not deleted"

# 6. Help and about, the toolbar disabled while each is open.
ui_click CGraphicButton bHelp
wait_for "ui_find CGraphicHtmlView helpView" 50 || fail "help shows no page"
shot manager-help
[ "$(toolbar_state)" = 000 ] || fail "the toolbar under help reads $(toolbar_state)"
ui_click CGraphicButton helpBack
[ "$(toolbar_state)" = 111 ] || fail "the toolbar after help reads $(toolbar_state)"
ui_click CGraphicButton bAbout
ui_wait CGraphicLabel aboutVersion 50 || fail "about shows no version"
shot manager-about
[ "$(toolbar_state)" = 000 ] || fail "the toolbar under about reads $(toolbar_state)"
ui_click CGraphicButton aboutBack
[ "$(toolbar_state)" = 111 ] || fail "the toolbar after about reads $(toolbar_state)"

# 7. The close button ends the program with status 0.
ui_click CGraphicButton bExit
await_exit 300
[ "$code" = 0 ] || { fail "the close button ended the program with status $code"; tail -n 30 "$inst/rivo.out"; }
exit $((failures > 0))
