#!/usr/bin/env bash
# The X server ends under a running Rivo (run by run-e2e.sh at 1280×1024).
#
#   lost-display-scenario.sh RIVO INSTALLATION REVIEW SIZE MODE
#
# The program is started on an X server of its own (this script again, with
# RIVO_LOST_PHASE set, on a fresh server), and once its main window is up
# that server is killed. The program must end within seconds with a
# non-zero status, after saving what an end of session saves (the main
# settings and the selection "predef"), and leave no lock behind: a second
# start on the server run-e2e.sh started shows the main window and ends
# normally. (xvfb-run reports a failure when its server was killed, so the
# first phase hands its result over in a file.)
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=e2e-common.sh
. "$here/e2e-common.sh"

db="$inst/home/rivo.od"
result="$inst/lost-display.result"

if [ -n "${RIVO_LOST_PHASE:-}" ]; then
  server=$(pgrep -f "^(/usr/bin/)?Xvfb $DISPLAY( |\$)" | head -n 1)
  if [ -z "$server" ]; then
    fail "no Xvfb for $DISPLAY"
  else
    start_rivo
    if wait_main_window; then
      kill -KILL "$server"
      await_exit 100
      case $code in
        none) fail "the program still runs 10 s after its display went away (CPU $(ps -o %cpu= -p "$pid")%)"
              stop_rivo ;;
        0) fail "the program ended with status 0 after losing its display" ;;
      esac
    fi
  fi
  echo "$failures" >"$result"
  exit 0
fi

[ -z "$(setting_lines 'Options\main')" ] || fail "the demo already has main settings"
[ "$(sqlite3 "$db" "select count(*) from Szablony where nazwa = 'predef'")" = 0 ] || fail "the demo has a predef"

rm -f "$result"
RIVO_LOST_PHASE=1 RIVO_XVFB_SCREEN=${size}x24 RIVO_XVFB_ARGS=-r "$here/../window/run-under-xvfb.sh" "$0" "$@"
if [ ! -f "$result" ]; then
  fail "the first phase left no result"
else
  failures=$((failures + $(cat "$result")))
fi

# What an end of session saves was saved.
[ -n "$(setting_lines 'Options\main')" ] || fail "the main settings were not saved"
[ "$(sqlite3 "$db" "select count(*) from Szablony where nazwa = 'predef'")" = 1 ] ||
  fail "the selection \"predef\" was not stored"

# A new start on another server: the lock is free.
start_rivo
if wait_main_window; then
  window_of 'Rivo Msg' >/dev/null && fail "the second start shows a box"
  shot lost-display-second-start
  quit_rivo
fi
exit $((failures > 0))
