#!/bin/sh
# Runs a test program on a fresh X server of 1280×1024×24 through the SDL
# back end. Exits 77 (skipped) only when Xvfb itself is not installed.
if ! command -v xvfb-run >/dev/null 2>&1 || ! command -v Xvfb >/dev/null 2>&1; then
  echo "Xvfb is not installed: skipped"
  exit 77
fi
unset WAYLAND_DISPLAY
export SDL_VIDEODRIVER=x11 RIVO_WINDOWS=sdl LC_ALL=C.UTF-8
exec xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" "$@"
