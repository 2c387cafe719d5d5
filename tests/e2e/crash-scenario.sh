#!/usr/bin/env bash
# The program killed (SIGKILL) at seeded random points of a therapist's day
# on the full demo installation, on the X server that run-e2e.sh started.
#
#   crash-scenario.sh RIVO INSTALLATION REVIEW SIZE MODE
#
# Each round starts the program and drives the journey's steps in the
# background (a new patient, "Zwierzęta" chosen, a new template, a memory
# game saved, "Wyniki"), noting each step as it starts and as it completes;
# the program is killed at a point drawn from RIVO_CRASH_SEED: a step (a
# different one each round) and a delay into it. Then: the database (with
# its write-ahead log) passes integrity_check and foreign_key_check, every
# template file is whole (pairs of 32-bit ids, each with its row), what
# the completed steps stored is there, and the program starts again (the
# last round quits it and checks the database once more).
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=e2e-common.sh
. "$here/e2e-common.sh"
# shellcheck source=resources-tab.sh
. "$here/resources-tab.sh"
db="$inst/home/rivo.od"
# shellcheck source=journey-steps.sh
. "$here/journey-steps.sh"

# Its screenshots apart from the journey's.
jshot() { import -window root "$review/journey-crash-$1.png" 2>/dev/null || fail "screenshot $1"; }

RANDOM=${RIVO_CRASH_SEED:-46}
rounds=3
# The files the demo keeps beside the templates' files.
others=$(ls "$sh" | grep -v '^[0-9]*$' | paste -sd ' ')

# The steps of round $1, each noted in started.$1 as it starts and in
# done.$1 once it completed.
steps=(patient material template memory results)
drive() {
  local round=$1 step
  for step in "${steps[@]}"; do
    echo "$step" >>"$inst/started.$round"
    case $step in
      patient) step_add_patient "Nowak$(printf '%s' "$round" | tr 0-9 a-j)" ;;
      material) step_choose_material ;;
      template) step_save_template "Szablon $round" ;;
      memory) step_memory ;;
      results) step_results_list ;;
    esac || return 1
    echo "$step" >>"$inst/done.$round"
  done
}
# "Wyniki" read: step 5 as far as this run goes (no interrupted task here).
step_results_list() {
  open_results && ui_wait CGraphicListCell Memory 50 && jshot results
}

# The database and the templates' files after a kill: whole, and holding
# what the completed steps of round $1 stored.
check_stored() {
  local round=$1 surname patient file id
  surname="Nowak$(printf '%s' "$round" | tr 0-9 a-j)"
  [ "$(query "pragma integrity_check")" = ok ] || fail "round $round: integrity: $(query "pragma integrity_check" | head -n 3)"
  [ -z "$(query "pragma foreign_key_check")" ] || fail "round $round: orphan rows: $(query "pragma foreign_key_check" | head -n 3)"
  for file in "$sh"/*; do
    id=$(basename "$file")
    case $id in
      *[!0-9]*)
        [[ " $others " == *" $id "* ]] || fail "round $round: a stray file $id beside the templates" ;;
      *)
        [ $(($(stat -c %s "$file") % 8)) = 0 ] || fail "round $round: the template file $id is cut ($(stat -c %s "$file") bytes)"
        [ "$(query "select count(*) from Szablony where idSzablonu = $id")" = 1 ] || fail "round $round: the file $id has no template row" ;;
    esac
  done
  for id in $(query "select idSzablonu from Szablony where typ = 0"); do
    [ -s "$sh/$id" ] || fail "round $round: the template $id has no file"
  done
  patient=$(query "select idPacjenta from Pacjenci where nazwisko = '$surname'")
  if grep -qx patient "$inst/done.$round" 2>/dev/null; then
    [ -n "$patient" ] || fail "round $round: the patient $surname added before the kill is gone"
  fi
  if grep -qx template "$inst/done.$round" 2>/dev/null; then
    id=$(query "select idSzablonu from Szablony where nazwa = 'Szablon $round'")
    [ -n "$id" ] && [ -s "$sh/$id" ] || fail "round $round: the template saved before the kill is gone"
  fi
  if grep -qx memory "$inst/done.$round" 2>/dev/null; then
    [ "$(query "select count(*) from ZadaniePacjenta where idPacjenta = ${patient:-0} and idZadania = 1 and
      dataZakonczenia is not null")" = 1 ] || fail "round $round: the memory game saved before the kill is gone"
  fi
  echo "round $round: killed after $(paste -sd ' ' "$inst/done.$round" 2>/dev/null || echo nothing)"
}

# The rounds' steps to be killed in: a different one each round, drawn
# here (a subshell would draw from a fresh seed).
keyed=
for step in "${steps[@]}"; do keyed+="$RANDOM $step"$'\n'; done
mapfile -t points < <(printf '%s' "$keyed" | sort -n | cut -d' ' -f2)
for ((round = 1; round <= rounds; ++round)); do
  start_rivo RIVO_RANDOM_SEED=$round
  wait_main_window || { fail "round $round: the program did not start after the kill"; break; }
  [ "$round" -gt 1 ] && jshot "restart-$round"
  drive "$round" >"$inst/drive.$round.log" 2>&1 &
  driver=$!
  point=${points[round - 1]}
  delay=$((RANDOM % 40))
  # The drawn step under way (or the drive ended short of it), then the
  # delay into it, in tenths of a second.
  wait_for "grep -qx $point '$inst/started.$round' || ! kill -0 $driver" 1800
  sleep "$((delay / 10)).$((delay % 10))"
  kill -KILL "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  pid=
  kill "$driver" 2>/dev/null
  pkill -P "$driver" 2>/dev/null
  wait "$driver" 2>/dev/null
  echo "round $round: killed $((delay / 10)).$((delay % 10)) s into $(tail -n 1 "$inst/started.$round" 2>/dev/null)"
  check_stored "$round"
done
# The last start, quit as usual: the database whole after the recovery.
start_rivo RIVO_RANDOM_SEED=9
wait_main_window && jshot last-start && quit_rivo
[ "$(sqlite3 "$db" "pragma integrity_check")" = ok ] || fail "the last run left the database damaged"
[ -z "$(sqlite3 "$db" "pragma foreign_key_check")" ] || fail "the last run left orphan rows"
echo "took $SECONDS s"
[ $failures -eq 0 ] && echo "ok: $size"
exit $((failures > 0))
