#!/bin/sh
# Answers a message box as a user would: waits (up to 15 s) for a top-level
# window titled $1 to be shown, then, with the pointer over its middle (with
# no window manager the keyboard goes to the window under the pointer),
# presses the key $2 until that window is gone. With $3, the screen is first
# photographed into that file once the box is painted: once the process's
# component dump, which RIVO_UI_DUMP names (written after each paint), lists
# the box.
title=$1
key=$2
shot=$3
i=0
while [ $i -lt 300 ]; do
  line=$(xwininfo -root -children | grep "\"$title\": " | head -n 1)
  id=$(echo "$line" | awk '{print $1}')
  if [ -n "$id" ] && xwininfo -id "$id" 2>/dev/null | grep -q IsViewable; then
    set -- $(echo "$line" | sed -n 's/.*  *\([0-9]*\)x\([0-9]*\)+\([0-9]*\)+\([0-9]*\).*/\1 \2 \3 \4/p')
    xdotool mousemove $(($3 + $1 / 2)) $(($4 + $2 / 2))
    if [ -n "$shot" ]; then
      [ -n "${RIVO_UI_DUMP:-}" ] || { echo "a shot of the box needs the process's dump (RIVO_UI_DUMP)" >&2; exit 1; }
      while ! awk -F '\t' -v t="$title" '$1 == "window" && $3 == t { f = 1; exit } END { exit !f }' \
        "$RIVO_UI_DUMP" 2>/dev/null && [ $i -lt 300 ]; do
        sleep 0.05
        i=$((i + 1))
      done
      mkdir -p "$(dirname "$shot")" && import -window root "$shot"
    fi
    # With the dump, the key is pressed again only while the program has not
    # handled it (a first press under Xvfb can be lost): a box that the
    # answer brings next in the same window is not answered by it too.
    inputs() { awk -F '\t' '$1 == "input" { print $2; exit }' "$RIVO_UI_DUMP" 2>/dev/null; }
    while xwininfo -id "$id" 2>/dev/null | grep -q IsViewable && [ $i -lt 300 ]; do
      sleep 0.1
      before=$( [ -n "${RIVO_UI_DUMP:-}" ] && inputs)
      xdotool key --window "$id" "$key" 2>/dev/null
      i=$((i + 1))
      [ -n "$before" ] || continue
      j=0
      while [ "$(inputs)" = "$before" ] && xwininfo -id "$id" 2>/dev/null | grep -q IsViewable && [ $j -lt 30 ]; do
        sleep 0.1
        j=$((j + 1))
      done
      [ "$(inputs)" != "$before" ] && break
    done
    # The box closes on the press. xdotool presses through the server while
    # the box has the focus, but sends the release to the closed box as a
    # synthetic event, which the server does not count: the key stays held
    # there and the server drops the next press of it (the first "n" typed
    # after answering "Nie"). Releasing it through the server ends that; a
    # key not held is not released again.
    xdotool keyup "$key" 2>/dev/null
    exit 0
  fi
  sleep 0.05
  i=$((i + 1))
done
echo "no window \"$title\" appeared" >&2
exit 1
