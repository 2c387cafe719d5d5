#!/bin/sh
# Runs a test program on a fresh X server through the SDL back end. The
# screen is RIVO_XVFB_SCREEN (width×height×depth as Xvfb takes it), 1280×1024
# at 24 bits when unset; RIVO_XVFB_ARGS adds server options. Exits 77 (skipped) only when Xvfb itself is not
# installed.
if ! command -v xvfb-run >/dev/null 2>&1 || ! command -v Xvfb >/dev/null 2>&1; then
  echo "Xvfb is not installed: skipped"
  exit 77
fi
unset WAYLAND_DISPLAY
export SDL_VIDEODRIVER=x11 RIVO_WINDOWS=sdl LC_ALL=C.UTF-8
# -noreset keeps the keymap that polish-keymap.sh sets when its client leaves.
exec xvfb-run -a -s "-screen 0 ${RIVO_XVFB_SCREEN:-1280x1024x24} -nolisten tcp -noreset ${RIVO_XVFB_ARGS:-}" \
  "$(dirname "$0")/polish-keymap.sh" "$@"
