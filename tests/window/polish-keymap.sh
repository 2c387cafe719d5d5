#!/usr/bin/env bash
# Runs a command on the current X server after giving the Polish letters keys
# of their own. xdotool types a letter that has no key by remapping a spare
# key for a moment; a program that reads the event after the mapping changed
# back (a busy test machine) sees another key or none, and a letter is lost.
# With every letter on a key of its own nothing is remapped while typing.
set -euo pipefail
if command -v xmodmap >/dev/null 2>&1; then
  letters=(aogonek cacute eogonek lstroke nacute oacute sacute zacute zabovedot)
  mapfile -t free < <(xmodmap -pke | awk '$1 == "keycode" && NF == 3 && $2 > 8 { print $2 }')
  if [ "${#free[@]}" -ge "${#letters[@]}" ]; then
    args=()
    for i in "${!letters[@]}"; do
      lower=${letters[$i]}
      args+=(-e "keycode ${free[$i]} = $lower ${lower^}")
    done
    xmodmap "${args[@]}"
  fi
fi
exec "$@"
