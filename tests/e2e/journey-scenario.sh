#!/usr/bin/env bash
# A therapist's day end to end on the full demo installation, on the X
# server that run-e2e.sh started, with nothing seeded but the random seed.
#
#   journey-scenario.sh RIVO INSTALLATION REVIEW SIZE MODE
#
# "żaba" added to "Zwierzęta" in the resource manager with a picture and
# a recording made here. A patient added through the dialog and chosen;
# "Zwierzęta" checked on "Zasoby", its words listed and żaba's picture
# previewed; the selection saved as a template. On "Dodatki" the show, the
# memory game, the exercise, the test, the caption and the odd-one-out,
# each with one option set on its panel, worked by mouse and ended, the
# save question answered Yes (the exercise and the caption ended early, so
# they are stored interrupted). The odd-one-out again by one switch and by
# two, by keys alone. "Wyniki": a row per stored task, the memory task
# opened, the exercise continued to its end. Then the next start: the
# patient, the selection, the panels' options and the template as they
# were left; and the database: the tasks with their options, the drawn
# words' counts, no orphan rows, integrity intact.
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=e2e-common.sh
. "$here/e2e-common.sh"
# shellcheck source=resources-tab.sh
. "$here/resources-tab.sh"
db="$inst/home/rivo.od"
# shellcheck source=journey-steps.sh
. "$here/journey-steps.sh"

# Each step, photographed by its own functions; a step that cannot go on
# ends the run (the next ones would work on a wrong screen).
run_step() {
  echo "-- $1 ($SECONDS s)"
  "$@" || { fail "the step $1 did not finish"; jshot "failed-$1"; exit 1; }
}

# The options a panel shows ($1 the row), "box=state …" for the boxes $@.
panel_states() {
  local row=$1 box
  shift
  select_addon "$row" >/dev/null
  for box in "$@"; do printf '%s=%s ' "$box" "$(checked_of CGraphicCheckRadio "$box")"; done
}

run_step step_manage_add_word
start_rivo RIVO_RANDOM_SEED=7
wait_main_window || exit 1
jshot start
run_step step_add_patient
run_step step_choose_material "$new_word" ŻABA
run_step step_save_template
run_step step_show
run_step step_memory
run_step step_exercise
run_step step_test
run_step step_caption
run_step step_choose
run_step step_one_switch
run_step step_two_switches
run_step step_results
open_resources
selection=$(listed)
quit_rivo

# --- 6. The next start: everything as it was left.
echo "-- restart ($SECONDS s)"
start_rivo RIVO_RANDOM_SEED=7
wait_main_window || exit 1
ui_wait CGraphicEdit "$patient_first $patient_last" 30 || fail "the next start does not show $patient_first $patient_last"
open_resources
# The template tree is read before the selection's slide moves it aside.
wait_for "texts_of templateTree | tr '|' '\n' | grep -qxF '$template_name'" 30 ||
  fail "the next start lists no template \"$template_name\" (the tree reads \"$(texts_of templateTree)\")"
ui_click CGraphicCheckRadio bSl_wyb
await_slide
[ "$(listed)" = "$selection" ] || fail "at the next start the selection lists \"$(listed)\", not \"$selection\""
jshot restart-resources
open_addons
for expected in "Pokaz rs=1" "Memory ps=1 gcrm32=1" "Cwiczenia poch=0" "Test aPrz=1" "Podpisywanie ps=1 pok=1" "Wybieranie gcrm32=1"; do
  row=${expected%% *}
  want=${expected#* }
  # shellcheck disable=SC2046
  got=$(panel_states "$row" $(echo "$want" | tr ' ' '\n' | cut -d= -f1))
  [ "$got" = "$want " ] || fail "at the next start the $row panel reads \"$got\", not \"$want\""
done
# The show is manual: its seconds edit is hidden until the automatic radio
# shows it, with the seconds as they were set.
select_addon Pokaz >/dev/null
ui_find CGraphicEdit psek >/dev/null && fail "the show's seconds edit shows while the show is manual"
ui_click CGraphicCheckRadio as
wait_for '[ "$(show_seconds)" = $((show_before + 1)) ]' 20 || fail "at the next start the show's seconds read \"$(show_seconds)\""
ui_click CGraphicCheckRadio rs
jshot restart-addons
ui_click CGraphicButton bOptions
ui_wait CGraphicCheckRadio ss 50 && [ "$(checked_of CGraphicCheckRadio ss)" = 0 ] || fail "scanning is on at the next start"
ui_click CGraphicButton bCofnij
quit_rivo

# --- The database.
patient=$(sqlite3 "$db" "select idPacjenta from Pacjenci where imie = '$patient_first' and nazwisko = '$patient_last'")
[ -n "$patient" ] || fail "no row of the patient $patient_first $patient_last"
tasks=$(sqlite3 "$db" "select idZadania || ':' || (dataZakonczenia is not null) from ZadaniePacjenta
  where idPacjenta = $patient order by idZadaniaPacjenta" | paste -sd ' ')
# The memory game, the exercise (continued to its end), the test, the
# caption, the odd-one-out three times (by mouse, by one switch, by two):
# each saved, so each with its end date (an interrupted one too).
[ "$tasks" = "1:1 3:1 4:1 5:1 6:1 6:1 6:1" ] || fail "the patient's tasks read \"$tasks\""
for kind in 3 4 5; do
  options=$(sqlite3 "$db" "select count(*) from OpcjeZadaniaPacjenta o join ZadaniePacjenta z using (idZadaniaPacjenta)
    where z.idPacjenta = $patient and z.idZadania = $kind")
  [ "$options" -gt 0 ] || fail "the task of kind $kind has no stored options"
done
counted=$(sqlite3 "$db" "select count(*), min(liczba) from LiczbaWystapien where idPacjenta = $patient")
[ "${counted%|*}" -gt 0 ] && [ "${counted#*|}" -ge 1 ] || fail "the drawn words' counts read \"$counted\""
outside=$(sqlite3 "$db" "select count(*) from LiczbaWystapien where idPacjenta = $patient and idSlowa not in
  (select idSlowa from PrzynaleznosciDoGrupy join Grupy using (idGrupy) where nazwa || '' = 'Zwierzęta')" 2>&1)
[ "$outside" = 0 ] || fail "words outside \"Zwierzęta\" counted: $outside"
template=$(sqlite3 "$db" "select idSzablonu from Szablony where nazwa = '$template_name'")
[ -n "$template" ] && [ -s "$sh/$template" ] || fail "the template \"$template_name\" has no row or no file"
[ -z "$(sqlite3 "$db" "pragma foreign_key_check")" ] || fail "orphan rows: $(sqlite3 "$db" "pragma foreign_key_check" | head -n 5)"
[ "$(sqlite3 "$db" "pragma integrity_check")" = ok ] || fail "the database's integrity: $(sqlite3 "$db" "pragma integrity_check" | head -n 3)"
echo "took $SECONDS s"
[ $failures -eq 0 ] && echo "ok: $size"
exit $((failures > 0))
