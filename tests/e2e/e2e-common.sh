# Helpers of the real-window scenarios that start the Rivo program on the X
# server run-e2e.sh started: the windows by title, waiting, screenshots,
# starting and ending the program. Source this file after setting inst (the
# installation: home/, registry.ini, home-dir/, run/), review, size, width and
# height; it sources ui-dump.sh with the dump in the installation.

failures=0
pid=
UI_DUMP="$inst/ui.dump"
# shellcheck source=ui-dump.sh
. "$(dirname "${BASH_SOURCE[0]}")/ui-dump.sh"

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

shot() { import -window root "$review/e2e-$size-$1.png" 2>/dev/null || fail "screenshot $1"; }

# The viewable top-level window titled exactly $1, as a hex id, or nothing.
window_of() {
  local line id
  while read -r line; do
    id=${line%% *}
    xwininfo -id "$id" 2>/dev/null | grep -q IsViewable && { echo "$id"; return 0; }
  done < <(xwininfo -root -children 2>/dev/null | grep -F " \"$1\": " | sed 's/^ *//')
  return 1
}

# Waits up to $2 tenths of a second for the command $1 to succeed.
wait_for() {
  local i
  for ((i = 0; i < $2; ++i)); do
    eval "$1" >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  return 1
}

# Starts the program with the extra environment given as arguments.
start_rivo() {
  : >"$inst/status.log"
  env HOME="$inst/home-dir" XDG_RUNTIME_DIR="$inst/run" RIVO_HOME="$inst/home" RIVO_REGISTRY="$inst/registry.ini" \
    RIVO_STATUS_LOG="$inst/status.log" RIVO_UI_DUMP="$UI_DUMP" RIVO_MIXER=null SDL_AUDIODRIVER=dummy "$@" \
    "$rivo" >"$inst/rivo.out" 2>&1 &
  pid=$!
}

running() { kill -0 "$pid" 2>/dev/null; }

# The exit status, in `code`, once the program has ended within $1 tenths,
# else "none".
await_exit() {
  code=none
  wait_for "! running" "$1" || return
  wait "$pid"
  code=$?
  pid=
}

stop_rivo() {
  if [ -n "$pid" ] && running; then
    kill -KILL "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
  fi
}
trap stop_rivo EXIT

# The main window is up and the start-up window gone.
wait_main_window() {
  if ! wait_for "window_of Rivo && ! window_of 'Rivo Splash'" 600; then
    fail "no main window within 60 s (status: $(tail -n 1 "$inst/status.log"))"
    cat "$inst/rivo.out"
    return 1
  fi
  sleep 1  # the first paint
}

# Answers the box titled $1 with its key $2 (Return OK, n No, t Yes).
answer() { "$(dirname "${BASH_SOURCE[0]}")/../window/answer-box.sh" "$1" "$2"; }

# Esc on the main window, then Yes: the program ends within 30 s.
quit_rivo() {
  local i
  xdotool mousemove $((width / 2)) $((height / 2))
  # Under Xvfb a first key press can be lost: Esc again until it is seen.
  for ((i = 0; i < 5; ++i)); do
    xdotool key Escape
    wait_for "window_of 'Rivo Msg'" 20 && break
  done
  window_of 'Rivo Msg' >/dev/null || { fail "Esc brought no quit question"; return 1; }
  sleep 0.5
  answer 'Rivo Msg' t
  await_exit 300
  [ "$code" = 0 ] || { fail "the program ended with status $code after Yes"; tail -n 30 "$inst/rivo.out"; }
}

# Sets the number value $2 of the key $1 (below the program's key) in the
# settings file before the program starts.
set_setting() {
  local key="[HKEY_LOCAL_MACHINE\\SOFTWARE\\Vantrel\\Rivo.Zenara\\$1]" line
  line=$(printf '"%s"=dword:%08x' "$2" "$3")
  if grep -qxF "$key" "$inst/registry.ini"; then
    K="$key" L="$line" N="\"$2\"=" awk '
      BEGIN {key = ENVIRON["K"]; line = ENVIRON["L"]; name = ENVIRON["N"]}
      $0 == key {print; print line; on = 1; next} /^\[/ {on = 0} on && index($0, name) == 1 {next} {print}' \
      "$inst/registry.ini" >"$inst/registry.new" && mv "$inst/registry.new" "$inst/registry.ini"
  else
    printf '%s\n%s\n' "$key" "$line" >>"$inst/registry.ini"
  fi
}

# The lines of the settings file's key $1 (below the program's key), sorted.
setting_lines() {
  local key="[HKEY_LOCAL_MACHINE\\SOFTWARE\\Vantrel\\Rivo.Zenara\\$1]"
  K="$key" awk 'BEGIN {key = ENVIRON["K"]} $0 == key {on = 1; next} /^\[/ {on = 0} on' "$inst/registry.ini" | sort
}
