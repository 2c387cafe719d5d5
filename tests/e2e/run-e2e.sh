#!/usr/bin/env bash
# The end-to-end scenario of the Rivo program: a temporary demo installation
# (made by rivo-admin at its small size, with its own HOME, runtime folder
# and settings file) seeded with a previous selection "predef"; Rivo started
# on a fresh X server, driven with xdotool like a therapist would, and
# checked through its start-up status log, screen pixels, the settings file
# and the database. Screenshots go to the review folder.
#
#   run-e2e.sh RIVO RIVO_ADMIN REVIEW_FOLDER [CACHE_FOLDER [SCENARIO]]
#
# SCENARIO is the script run at each size (e2e-scenario.sh when not given),
# with the same arguments; "--cache-only" makes the cached installation (when
# it is missing or older than rivo-admin) and runs nothing. RIVO_E2E_SIZES
# names the sizes ("1280x1024 1024x768" when unset); RIVO_E2E_DEMO=full
# makes the whole demo library (cached beside the small one) in place of its
# few words.
#
# The demo installation takes a while to make, so it is made once into
# CACHE_FOLDER (when given) and copied for each run; it is made again when
# rivo-admin is newer than the copy or the build's plug-in modules are not
# those linked into it. Exits 77 (skipped) when Xvfb or one of
# the tools is not installed.
set -uo pipefail

rivo=$1
admin=$2
review=$3
cache=${4:-}
here=$(cd "$(dirname "$0")" && pwd)
scenario=${5:-$here/e2e-scenario.sh}
demo_size=--small
if [ "${RIVO_E2E_DEMO:-}" = full ]; then
  demo_size=
  [ -n "$cache" ] && cache=$cache-full
fi

for tool in xvfb-run Xvfb xdotool xwininfo import sqlite3 od cmp; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "$tool is not installed: skipped"
    exit 77
  fi
done

work=$(mktemp -d "${TMPDIR:-/tmp}/rivo-e2e.XXXXXX")
[ -z "${RIVO_E2E_KEEP:-}" ] && trap 'rm -rf "$work"' EXIT
mkdir -p "$review"

# The pristine demo installation with its settings file.
make_demo() {
  local into=$1
  rm -rf "$into"
  mkdir -p "$into"
  if ! RIVO_REGISTRY="$into/registry.ini" HOME="$into" "$admin" demo "$into/home" $demo_size >"$into/demo.log" 2>&1; then
    cat "$into/demo.log" >&2
    echo "FAIL: rivo-admin demo" >&2
    return 1
  fi
}
# The plug-in modules by name: those the build has beside rivo-admin, or
# those linked into an installation's "Plugins".
modules_in() { ls "$1" 2>/dev/null | grep -i '\.so$'; }
if [ -n "$cache" ]; then
  if [ ! -f "$cache/registry.ini" ] || [ "$admin" -nt "$cache/registry.ini" ] ||
    [ "$(modules_in "$(dirname "$admin")/Plugins")" != "$(modules_in "$cache/home/Plugins")" ]; then
    make_demo "$cache" || exit 1
  fi
  pristine=$cache
  [ "$scenario" = --cache-only ] && exit 0
else
  make_demo "$work/pristine" || exit 1
  pristine=$work/pristine
fi

# One installation per screen size: the program's folder, the settings
# file, a fresh HOME and runtime folder, the status log.
install_copy() {
  local into=$1
  mkdir -p "$into/home-dir" "$into/run"
  chmod 700 "$into/run"
  cp -a "$pristine/home" "$into/home"
  cp "$pristine/registry.ini" "$into/registry.ini"
}

status=0
for size in ${RIVO_E2E_SIZES:-1280x1024 1024x768}; do
  inst="$work/$size"
  install_copy "$inst"
  mode=full
  [ "$size" = 1024x768 ] && mode=short
  echo "== $size"
  # No key repeat: xdotool holds a key while it maps a Polish letter.
  RIVO_XVFB_SCREEN=${size}x24 RIVO_XVFB_ARGS=-r "$here/../window/run-under-xvfb.sh" \
    "$scenario" "$rivo" "$inst" "$review" "$size" "$mode"
  code=$?
  if [ $code -ne 0 ]; then
    echo "FAIL: the scenario at $size ended with $code"
    status=1
  fi
done
exit $status
