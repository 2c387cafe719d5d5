#!/usr/bin/env bash
# The word editor of the resource manager end to end, on the X server that
# run-e2e.sh started.
#
#   words-scenario.sh RIVO INSTALLATION REVIEW SIZE MODE
#
# On the demo installation with a patient task of the animals template and
# the picture limit set to 1 MB: "krowa" is renamed "krówka" with its
# syllables and a description; "źrebię" is added in "Zwierzęta" with a
# picture and a voice, which are stored encoded under drawn names; a picture
# over the limit is refused; kot's picture is removed, which detaches the
# animals template and deletes the file; "źrebię" is deleted with its files;
# an MP4 video typed into a video slot is refused with a message that names
# it; jabłko's description, longer than the field takes by typing, opens whole
# and a plain save keeps all of it; the close button ends the program with
# status 0.
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=e2e-common.sh
. "$here/e2e-common.sh"
admin=${RIVO_ADMIN:?RIVO_ADMIN names rivo-admin}

db="$inst/home/rivo.od"
mirror="$inst/home/data/sh/szablony.de"
q() { sqlite3 "$db" "$1"; }
# The program holds its database while it runs: a query reads a copy.
query() {
  local copy="$inst/snapshot/$(basename "$1")"
  mkdir -p "$inst/snapshot"
  rm -f "$copy" "$copy-wal"
  cp "$1" "$copy"
  [ -f "$1-wal" ] && cp "$1-wal" "$copy-wal"
  sqlite3 "$copy" "$2"
}
qs() { query "$db" "$1"; }
qm() { query "$mirror" "$1"; }
cell_of() {
  awk -F '\t' -v list="$1" -v key="$2" '
    $1 == "comp" && $4 == list && $5 == key { line = $9 " " $10 " " $11 " " $12 " " $6 " " $7 " " $5 }
    END { if (line == "") exit 1; print line }' "$UI_DUMP"
}
click_cell() {
  local l t w h rest
  read -r l t w h rest < <(cell_of "$1" "$2") || { fail "no \"$2\" in $1"; return 1; }
  click_at $((l + ${3:-20})) $((t + h / 2))
}
# The stored file $1 decodes to the bytes of $2.
decodes_to() {
  local tmp="$inst/decoded"
  rm -rf "$tmp" && mkdir -p "$tmp"
  cp "$1" "$tmp/"
  "$admin" decode "$tmp/$(basename "$1")" >/dev/null 2>&1 || return 1
  local plain="$tmp/$(basename "${1/.+/.}")"
  cmp -s "$plain" "$2"
}

# The task of the animals template, the picture limit, the media to load.
animals=$(q "select idSzablonu from Szablony where nazwa = 'Zwierzęta: obrazki i lektor'")
[ -n "$animals" ] || { fail "the demo has no animals template"; exit 1; }
q "insert into Pacjenci (imie, nazwisko) values ('Ala', 'Testowa');
   insert into ZadaniePacjenta (idSzablonu, idZadania, idPacjenta) values ($animals, 1, last_insert_rowid());"
task=$(q "select max(idZadaniaPacjenta) from ZadaniePacjenta")
set_setting "Options\\manage" maxi 1
media="$inst/media"
mkdir -p "$media"
convert -size 64x48 xc:orange "$media/maly.jpg" || { fail "no small JPEG"; exit 1; }
convert -size 1400x1400 plasma:fractal -quality 100 "$media/duzy.jpg" || { fail "no large JPEG"; exit 1; }
[ "$(stat -c %s "$media/duzy.jpg")" -gt 1048576 ] || { fail "the large JPEG is not over 1 MB"; exit 1; }
sox -n -r 8000 -c 1 -b 8 "$media/glos.wav" synth 0.3 sine 440 || { fail "no WAV"; exit 1; }
ffmpeg -hide_banner -loglevel error -nostdin -y -f lavfi -i testsrc=size=64x48:rate=25 -frames:v 6 -c:v mpeg4 \
  -f mp4 "$media/film.mp4" || { fail "no MP4"; exit 1; }

# The rows read before the program holds the database.
krowa=$(q "select idSlowa from Slowa where nazwa = 'krowa'")
edited=$(q "select coalesce(dataEdycji, '') from Slowa where idSlowa = $krowa")
kot=$(q "select idSlowa from Slowa where nazwa = 'kot'")
kotfile=$(q "select m.uri from MultimediaSlowa s join Multimedia m using (idMultimedia) where s.idSlowa = $kot and m.idTypu = 1")
# jabłko gets a description of 299 characters, longer than the field's 254.
jablko=$(q "select idSlowa from Slowa where nazwa = 'jabłko'")
[ -n "$jablko" ] || { fail "the demo has no jabłko"; exit 1; }
q "update Slowa set opis = substr(replace(hex(zeroblob(12)), '00', 'Jabłko rośnie na jabłoni w sadzie. '), 1, 299)
   where idSlowa = $jablko"
long=$(q "select opis from Slowa where idSlowa = $jablko and length(opis) = 299")
[ -n "$long" ] || { fail "jabłko has no long description"; exit 1; }
jablkoEdited=$(q "select coalesce(dataEdycji, '') from Slowa where idSlowa = $jablko")

env HOME="$inst/home-dir" XDG_RUNTIME_DIR="$inst/run" RIVO_HOME="$inst/home" RIVO_REGISTRY="$inst/registry.ini" \
  RIVO_UI_DUMP="$UI_DUMP" RIVO_MIXER=null SDL_AUDIODRIVER=dummy "$rivo" manage >"$inst/rivo.out" 2>&1 &
pid=$!
wait_main_window || exit 1
ui_wait CGraphicTreeView groupTree 100 || exit 1

# 1. "krowa" becomes "krówka".
click_cell groupTree "Zwierzęta"
click_cell wordList krowa
ui_click CGraphicButton wordEdit
ui_wait CGraphicEdit napis 50 || exit 1
retype napis "krówka"
retype sylaby "krów,ka"
retype opis "Mieszka na łące."
shot words-krowka
ui_click CGraphicButton wordSave
wait_for "[ \"\$(qs \"select nazwa from Slowa where idSlowa = $krowa\")\" = krówka ]" 50 ||
  { fail "krowa kept its name"; shot words-krowka-not-saved; }
row=$(qs "select napis, nazwa, napisBezOgonkow, liczbaSylab, opis, dataEdycji > '$edited' from Slowa where idSlowa = $krowa")
[ "$row" = "krówka|krówka|kro^wka|2|Mieszka na łące.|1" ] || fail "krówka's row reads \"$row\""
[ "$(qs "select idSzablonu from ZadaniePacjenta where idZadaniaPacjenta = $task")" = "$animals" ] ||
  fail "renaming krowa detached the animals template"

# 2 and 3. "źrebię" in "Zwierzęta" with a picture and a voice.
ui_click CGraphicButton wordAdd
ui_wait CGraphicEdit napis 50 || exit 1
retype napis "źrebię"
retype sylaby "źre,bię"
click_cell groupChoiceTree "Zwierzęta" 8
load_slot 0 "$media/maly.jpg" words-media-chooser
load_slot 4 "$media/glos.wav"
shot words-zrebie
ui_click CGraphicButton wordSave
wait_for "[ -n \"\$(qs \"select 1 from Slowa where nazwa = 'źrebię'\")\" ]" 50 || fail "źrebię was not stored"
zrebie=$(qs "select idSlowa from Slowa where nazwa = 'źrebię'")
row=$(qs "select napisBezOgonkow, liczbaSylab from Slowa where idSlowa = $zrebie")
[ "$row" = "x^rebie^|2" ] || fail "źrebię's row reads \"$row\""
[ "$(qs "select count(*) from PrzynaleznosciDoGrupy p join Grupy g using (idGrupy)
  where p.idSlowa = $zrebie and g.nazwaWyswietlana = 'Zwierzęta'")" = 1 ] || fail "źrebię is not in Zwierzęta"
types=$(qs "select group_concat(idTypu) from (select m.idTypu from MultimediaSlowa s join Multimedia m using (idMultimedia)
  join TworcyMultimediow t using (idMultimedia) where s.idSlowa = $zrebie and s.piorytet = 1 order by m.idTypu)")
[ "$types" = "1,4,9,13" ] || fail "źrebię's media types read \"$types\""
picture=$(qs "select m.uri from MultimediaSlowa s join Multimedia m using (idMultimedia) where s.idSlowa = $zrebie and m.idTypu = 1")
voice=$(qs "select m.uri from MultimediaSlowa s join Multimedia m using (idMultimedia) where s.idSlowa = $zrebie and m.idTypu = 4")
[[ "$picture" == __*.+jpg ]] || fail "the picture is stored as \"$picture\""
[[ "$voice" == __*.+wav ]] || fail "the voice is stored as \"$voice\""
decodes_to "$inst/home/data/obr/$picture" "$media/maly.jpg" || fail "the stored picture is not the chosen one"
decodes_to "$inst/home/data/lek/$voice" "$media/glos.wav" || fail "the stored voice is not the chosen one"

# 4. The large picture is refused with the 1 MB text.
click_cell groupTree "Zwierzęta"
click_cell wordList "źrebię"
ui_click CGraphicButton wordEdit
load_slot 1 "$media/duzy.jpg"
wait_for "grep -qF 'Maksymalny rozmiar dla tego typu pliku wynosi 1 MB.' \"\$UI_DUMP\"" 50 ||
  fail "the large picture brought no size message"
shot words-too-large
answer 'Rivo Msg' o
ui_click CGraphicButton wordCancel

# 5. kot's picture removed: the animals template detached, the file gone.
[ -n "$kotfile" ] && [ -f "$inst/home/data/obr/$kotfile" ] || fail "kot has no picture file to begin with"
click_cell groupTree "Zwierzęta"
click_cell wordList kot
ui_click CGraphicButton wordEdit
ui_click CGraphicButton slot0.remove
answer 'Rivo Msg' t
ui_click CGraphicButton wordSave
wait_for "[ \"\$(qs \"select count(*) from MultimediaSlowa s join Multimedia m using (idMultimedia)
  where s.idSlowa = $kot and m.idTypu = 1\")\" = 0 ]" 50 || fail "kot keeps its picture"
[ "$(qm "select count(*) from SlowaWSzablonie where idSzablonu = $animals")" = 0 ] ||
  fail "the animals template keeps mirror rows"
[ "$(qs "select idSzablonu is null from ZadaniePacjenta where idZadaniaPacjenta = $task")" = 1 ] ||
  fail "the task keeps its template"
[ -f "$inst/home/data/obr/$kotfile" ] && fail "kot's picture file stays"

# 6. "źrebię" deleted with its files.
click_cell groupTree "Zwierzęta"
click_cell wordList "źrebię"
ui_click CGraphicButton wordDelete
answer 'Rivo Msg' t
wait_for "[ \"\$(qs \"select count(*) from Slowa where idSlowa = $zrebie\")\" = 0 ]" 50 || fail "źrebię was not deleted"
[ "$(qs "select count(*) from MultimediaSlowa where idSlowa = $zrebie")" = 0 ] || fail "źrebię's links stay"
[ -f "$inst/home/data/obr/$picture" ] && fail "źrebię's picture file stays"
[ -f "$inst/home/data/lek/$voice" ] && fail "źrebię's voice file stays"

# 7. jabłko: an MP4 typed into the Fonogest slot is refused, naming the file;
# the long description opens whole, and saving without a change keeps it.
click_cell groupTree "Owoce"
click_cell wordList "jabłko"
ui_click CGraphicButton wordEdit
ui_wait CGraphicEdit opis 50 || exit 1
[ "$(ui_texts CGraphicEdit opis)" = "$long" ] || fail "jabłko's description opens as \"$(ui_texts CGraphicEdit opis)\""
load_slot 3 "$media/film.mp4"
mp4_refused() { grep -F 'Plik: "film.mp4"' "$UI_DUMP" | grep -qF 'W tym miejscu można wczytać tylko filmy MPEG (*.mpg).'; }
wait_for mp4_refused 50 || fail "the MP4 brought no refusal that names it"
shot words-mp4-refused
answer 'Rivo Msg' o
wait_for "! mp4_refused" 50 || fail "the refusal stays in the dump"
[ "$(ui_find CGraphicButton slot3.load | awk '{print $5}')" = 1 ] || fail "the Fonogest slot took the MP4"
ui_click CGraphicButton wordSave
wait_for "[ \"\$(qs \"select dataEdycji > '$jablkoEdited' from Slowa where idSlowa = $jablko\")\" = 1 ]" 50 ||
  fail "jabłko was not saved"
[ "$(qs "select opis from Slowa where idSlowa = $jablko")" = "$long" ] ||
  fail "jabłko's description is stored as \"$(qs "select opis from Slowa where idSlowa = $jablko")\""
[ "$(qs "select count(*) from MultimediaSlowa s join Multimedia m using (idMultimedia)
  where s.idSlowa = $jablko and m.idTypu = 10")" = 0 ] || fail "jabłko has a phonogesture video"

# 8. Close: status 0.
ui_click CGraphicButton bExit
await_exit 300
[ "$code" = 0 ] || { fail "the close button ended the program with status $code"; tail -n 30 "$inst/rivo.out"; }
exit $((failures > 0))
