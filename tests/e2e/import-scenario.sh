#!/usr/bin/env bash
# The import of a resource package end to end, on the X server that
# run-e2e.sh started.
#
#   import-scenario.sh RIVO INSTALLATION REVIEW SIZE MODE   (RIVO_ADMIN: rivo-admin)
#
# On the small demo plus the sample package of "rivo-admin package": the
# options panel's "Import", the path typed into the chooser and Enter, no
# message; "Leśne" under "Zwierzęta" with jeż and wiewiórka on the
# "Zasoby" tab without a restart; the rows in the data file, a stored file
# decoding to the package's bytes; the next start showing them still; and a
# copy of the package missing one media file refused with the read-error
# message, the rows and data/ unchanged, and a normal quit after it; a copy
# whose word names a group it lacks imported with a closing message.
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=e2e-common.sh
. "$here/e2e-common.sh"
# shellcheck source=resources-tab.sh
. "$here/resources-tab.sh"
db="$inst/home/rivo.od"
admin=${RIVO_ADMIN:?RIVO_ADMIN names rivo-admin}
package="$inst/pakiet"

"$admin" package "$package" >/dev/null || { fail "rivo-admin package"; exit 1; }
counts() {
  sqlite3 "$db" "select (select count(*) from Slowa), (select count(*) from Grupy), (select count(*) from Multimedia),
    (select count(*) from MultimediaSlowa), (select count(*) from Tworcy), (select count(*) from PrzynaleznosciDoGrupy)"
}
# The media folders (the templates' files in data/sh change at every exit).
listing() { (cd "$inst/home/data" && find . -path ./sh -prune -o -printf '%p %s\n' | sort); }

# Presses "Import" and types the package's path into the chooser, which
# opens in the folder $3.
import_package() {
  ui_click CGraphicButton bOptions
  ui_click CGraphicButton bImport || return 1
  wait_for "window_of 'Rivo Otwórz'" 50 || { fail "no chooser after Import"; return 1; }
  wait_for "painted_in_dump 'Rivo Otwórz'" 50 || fail "the chooser is not in the dump"
  chooser_shows "Importowanie zasobów" "$3"
  shot "$2"
  local id
  id=$(window_of 'Rivo Otwórz')
  read -r _ _ _ _ cw ch < <(xwininfo -id "$id" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4}
    /Width:/ {w=$2} /Height:/ {h=$2} END {print 0, 0, 0, 0, x + w / 2, y + h / 2}')
  xdotool mousemove "$cw" "$ch"
  xdotool type --delay 20 -- "$1"
  xdotool key Return
  wait_for "! window_of 'Rivo Otwórz'" 50 || { fail "the chooser stayed after Enter"; return 1; }
}

# Waits for the import's box titled $1 and answers it, photographed as $2;
# $3 is what should have brought it.
answer_import_box() {
  if wait_for "window_of '$1'" 100; then
    answer_box "$1" Return "$review/e2e-$size-$2.png"
  else
    fail "$3 brought no \"$1\""
  fi
  running || fail "the program ended after \"$1\""
}

# Back from the options panel to the tabs.
close_options() { ui_click CGraphicButton bCofnij; }

# "Leśne" is listed under "Zwierzęta" once that row is expanded, with both
# words.
check_forest() {
  open_resources || return 1
  if ! texts_of groupTree | tr '|' '\n' | grep -qx 'Leśne'; then
    # Collapsed: the expand box stands left of the row's text.
    local line left top w h
    line=$(cells_of groupTree | awk '{ s = $0; for (i = 1; i < 7; ++i) sub(/^[^ ]* /, "", s) } s == "Zwierzęta" { print; exit }')
    read -r _ left top w h _ <<<"$line"
    click_at $((left - 10)) $((top + h / 2))
  fi
  wait_for "texts_of groupTree | tr '|' '\n' | grep -qx 'Leśne'" 30 || { fail "$1: no \"Leśne\" in the group tree: $(texts_of groupTree)"; return 1; }
  click_cell groupTree Leśne
  wait_for '[ "$(listed)" = "jeż|wiewiórka" ]' 50 || fail "$1: \"Leśne\" lists \"$(listed)\""
  shot "$1"
}

start_rivo
wait_main_window || exit 1
# No package opened yet: the chooser opens in the installation's folder.
import_package "$package/pakiet.xml" chooser "$(realpath "$inst/home")" || exit 1
# The import runs under the progress box: its end is the box's caption gone
# from the dump, after the program's log showed the box's first message (the
# chooser's title reads as the caption: gone with the chooser, it marked no
# end, and under load the options were closed while the import still ran).
progress="Importowanie zasobów"
wait_for "ui_logged CGraphicLabel 'Przygotowanie danych do importowania.' && ! ui_find CGraphicLabel '$progress'" 1200 ||
  fail "the import's progress box did not come and go"
# A box the import brought comes right after its progress box: on screen, or
# at least in the program's log.
import_boxes() {
  local title
  for title in 'Błąd importowania' 'Błąd' 'Importowanie zakończone'; do
    if window_of "$title" >/dev/null; then
      fail "the import showed \"$title\""
      shot import-message
      answer "$title" Return
    elif window_logged "$title"; then
      fail "the import showed \"$title\" (the program's log)"
    fi
  done
}
import_boxes
running || fail "the program ended after the import"
close_options
check_forest imported
# Nothing the import showed came later either.
import_boxes
quit_rivo || stop_rivo

# The rows, and a stored file that decodes to the package's own bytes.
[ "$(sqlite3 "$db" "select count(*) from Grupy g join Grupy p on p.idGrupy = g.nadGrupa
  where g.nazwaWyswietlana collate binary = 'Leśne' and p.nazwaWyswietlana collate binary = 'Zwierzęta'")" = 1 ] || fail "no row of \"Leśne\" under \"Zwierzęta\""
[ "$(sqlite3 "$db" "select count(*) from Slowa where napis collate binary in ('jeż', 'wiewiórka')")" = 2 ] || fail "the words' rows are missing"
[ "$(sqlite3 "$db" "select count(*) from MultimediaSlowa where piorytet = -1")" = 12 ] || fail "the media links are missing"
stored=$(sqlite3 "$db" "select uri from Multimedia where idTypu = 1 and uri like 'jez%'")
mkdir -p "$inst/decoded/a" "$inst/decoded/b"
cp "$inst/home/data/obr/$stored" "$inst/decoded/a/"
cp "$package/data/obr/jez.+jpg" "$inst/decoded/b/"
"$admin" decode "$inst/decoded/a/$stored" >/dev/null && "$admin" decode "$inst/decoded/b/jez.+jpg" >/dev/null ||
  fail "rivo-admin decode"
cmp -s "$inst/decoded/a/jez.jpg" "$inst/decoded/b/jez.jpg" || fail "the stored picture does not decode to the package's"

# A second start shows them still.
rows=$(counts)
files=$(listing)
start_rivo
wait_main_window || exit 1
check_forest restarted

# A copy of the package without one media file: refused, nothing changes.
broken="$inst/pakiet-bez-pliku"
cp -r "$package" "$broken"
rm "$broken/data/lek/jez.+wav"
# The chooser opens where the last package was opened, its hidden folder
# not listed.
mkdir -p "$package/.ukryty"
import_package "$broken/pakiet.xml" chooser-again "$(realpath "$package")" || exit 1
answer_import_box 'Błąd importowania' missing-file "the package without a file"
close_options
shot refused
# The keyboard is the main window's again: Esc brings the quit question.
quit_rivo || stop_rivo
[ "$(counts)" = "$rows" ] || fail "the refused package changed the rows: $rows -> $(counts)"
[ "$(listing)" = "$files" ] || fail "the refused package changed data/"

# A copy whose jeż names a group the package lacks: imported, and the
# closing message says so; that jeż is stored in no group.
orphan="$inst/pakiet-bez-grupy"
cp -r "$package" "$orphan"
sed -i '0,/idG="11"/s//idG="99"/' "$orphan/pakiet.xml"
start_rivo
wait_main_window || exit 1
import_package "$orphan/pakiet.xml" chooser-orphan "$(realpath "$broken")" || exit 1
answer_import_box 'Importowanie zakończone' word-without-group "the word without its group"
close_options
quit_rivo || stop_rivo
[ "$(sqlite3 "$db" "select count(*) from Slowa s where s.napis collate binary = 'jeż'
  and not exists (select 1 from PrzynaleznosciDoGrupy p where p.idSlowa = s.idSlowa)")" = 1 ] ||
  fail "the jeż without its group was not stored in no group"
[ "$failures" = 0 ] && echo "PASS import at $size"
exit $((failures > 0))
