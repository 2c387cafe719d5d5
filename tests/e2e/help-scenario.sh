#!/usr/bin/env bash
# The top bar's help and about panels end to end, on the X server that
# run-e2e.sh started.
#
#   help-scenario.sh RIVO INSTALLATION REVIEW SIZE MODE
#
# On the demo installation: help on the "Pacjent" tab shows the help page at
# its "pacjent" section (the dump names the view's page and first anchor in
# view), on "Wyniki" at its "wyniki" section, and its back button brings the
# tabs back; about shows "Wersja
# Zenara" with the build's four numbers, and a click on its second section
# hides the sections until the animation ends about 7 s later; with
# Help/help.html renamed, help shows the box "Help error" and the back button
# still brings the tabs back. Options: scanning checked (the patients tab's
# scanning button turns to "bSkanTick"), the two-switch radio and the
# limited mode; that button unchecks and rechecks scanning; the settings file
# holds them after quitting and the next start shows them.
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=e2e-common.sh
. "$here/e2e-common.sh"

# The text of the component of class $1 named $2.
text_of() { ui_find "$1" "$2" | cut -d' ' -f7-; }

# The tabs are shown again and the top bar's buttons take clicks.
expect_tabs_back() {
  wait_for "ui_find CGraphicTabControl '' >/dev/null" 50 || fail "$1: the tabs did not come back"
  ui_find CGraphicButton bHelp | awk '{ exit $5 != 1 }' || fail "$1: the help button stays disabled"
}

start_rivo
wait_main_window || exit 1

# Help on "Pacjent", the tab the program starts on.
ui_click CGraphicButton bHelp
wait_for "[ \"\$(text_of CGraphicHtmlView helpView)\" = 'help.html#pacjent' ]" 50 ||
  fail "help on Pacjent shows \"$(text_of CGraphicHtmlView helpView)\", not help.html#pacjent"
shot help-pacjent
ui_find CGraphicTabControl '' >/dev/null && fail "the tabs stay shown under the help panel"
ui_click CGraphicButton helpBack
expect_tabs_back "help's back button"

# Help on "Wyniki" opens at the "wyniki" section.
ui_click_tab Wyniki
wait_for "checked_of 'CGraphicTabControl::CTab' Wyniki | grep -qx 1" 50 || fail "the \"Wyniki\" tab is not selected"
ui_click CGraphicButton bHelp
wait_for "[ \"\$(text_of CGraphicHtmlView helpView)\" = 'help.html#wyniki' ]" 50 ||
  fail "help on Wyniki shows \"$(text_of CGraphicHtmlView helpView)\", not help.html#wyniki"
shot help-wyniki
ui_click CGraphicButton helpBack
expect_tabs_back "help's back button on Wyniki"
ui_click_tab Pacjent

# About: the version, and the animation of section 2.
ui_click CGraphicButton bAbout
ui_wait CGraphicLabel aboutVersion 50 || fail "about shows no version"
version=$(text_of CGraphicLabel aboutVersion)
[[ "$version" =~ ^Wersja\ Zenara\ [0-9]+\.[0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "about's version reads \"$version\""
# The build's own version (RIVO_E2E_VERSION, the project's).
[ -z "${RIVO_E2E_VERSION:-}" ] || [ "$version" = "Wersja Zenara $RIVO_E2E_VERSION" ] ||
  fail "about shows \"$version\", not the build's version $RIVO_E2E_VERSION"
shot about
ui_click CGraphicGroup aboutSection2
wait_for "! ui_find CGraphicGroup aboutSection2 >/dev/null" 20 || fail "a click on section 2 left the sections shown"
shot about-animation
wait_for "ui_find CGraphicGroup aboutSection2 >/dev/null" 200 || fail "the sections did not come back after the animation"
# Seven frames a second apart, by the program's clock (its log).
gone=$(ui_gone_ms CGraphicGroup aboutSection2)
echo "the sections were away for $gone ms"
[ "$gone" -ge 6000 ] || fail "the sections came back after $gone ms, before the animation's seven frames ended"
ui_click CGraphicButton aboutBack
expect_tabs_back "about's back button"

# Options: scanning on, two switches, the limited display mode.
ui_wait CGraphicButton bSkanNotTick 50 || fail "the scanning button does not start unchecked"
ui_click CGraphicButton bOptions
ui_wait CGraphicCheckRadio ss 50 || fail "the options panel shows no scanning box"
ui_click CGraphicCheckRadio ss
wait_for "ui_find CGraphicEdit ssek" 20 || fail "scanning on with one switch does not show the step edit"
ui_click CGraphicCheckRadio p2s
# Two switches step by the patient's second switch: no step edit.
wait_for "! ui_find CGraphicEdit ssek" 20 || fail "the two-switch radio leaves the step edit shown"
ui_click CGraphicCheckRadio smLimited
wait_for "[ \"\$(checked_of CGraphicCheckRadio smLimited)\" = 1 ]" 30 || fail "\"smLimited\" is not checked"
shot options
ui_click CGraphicButton bCofnij
expect_tabs_back "the options' back button"
ui_wait CGraphicButton bSkanTick 50 || fail "scanning checked left the scanning button unticked"
ui_click CGraphicButton bSkanTick
ui_wait CGraphicButton bSkanNotTick 50 || fail "the scanning button did not uncheck scanning"
ui_click CGraphicButton bSkanNotTick
ui_wait CGraphicButton bSkanTick 50 || fail "the scanning button did not check scanning again"
quit_rivo
main=$(setting_lines 'Options\main' | grep -E '^"(ss|p1s|p2s|sm)"=' | paste -sd ' ')
[ "$main" = '"p1s"=dword:00000000 "p2s"=dword:00000001 "sm"=dword:00000000 "ss"=dword:00000001' ] ||
  fail "the settings hold $main"

# Without its page, help says so and its back button still works.
mv "$inst/home/Help/help.html" "$inst/home/Help/help.html.aside"
start_rivo
wait_main_window || exit 1
# The options the last run kept.
ui_wait CGraphicButton bSkanTick 50 || fail "the next start shows scanning unchecked"
ui_click CGraphicButton bOptions
ui_wait CGraphicCheckRadio ss 50 || fail "the options panel shows no scanning box"
for expect in 'ss 1' 'p1s 0' 'p2s 1' 'smLimited 1' 'smFull 0'; do
  read -r name state <<<"$expect"
  ui_find CGraphicCheckRadio "$name" | awk -v s="$state" '{ exit $6 != s }' ||
    fail "the next start shows $name as $(ui_find CGraphicCheckRadio "$name" | cut -d' ' -f6)"
done
ui_find CGraphicEdit ssek >/dev/null && fail "the next start shows the step edit with two switches"
shot options-next-start
ui_click CGraphicButton bCofnij
expect_tabs_back "the options' back button"
ui_click CGraphicButton bHelp
wait_for "window_of 'Help error'" 100 || fail "no \"Help error\" box without the help page"
answer 'Help error' Return "$review/e2e-$size-help-error.png"
ui_click CGraphicButton helpBack
expect_tabs_back "help's back button after the error"
quit_rivo
mv "$inst/home/Help/help.html.aside" "$inst/home/Help/help.html"

[ $failures -eq 0 ] && echo "ok: $size"
exit $((failures > 0))
