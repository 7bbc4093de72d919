#!/usr/bin/env bash
# Installs the setup program silently under Wine, checks the installed files, the Start-menu
# entry and the Add/Remove Programs entry, starts the installed program and closes it, then
# uninstalls silently and checks that all of it is gone.
# Usage: install_start_uninstall.sh <setup.exe> <wine-root> <Vantorel.exe> <quorlin.dll>
set -euo pipefail
setup="$1" root="$2" program="$3" library="$4"
here="$(cd "$(dirname "$0")" && pwd)"
. "$here/../../scripts/wine-env.sh"
. "$here/../../scripts/program-session.sh"
# A session of its own: a clean Windows to install into, and a display for the program.
wine_env "$root"
trap wine_env_stop EXIT
wine_env_session

dir="$WINEPREFIX/drive_c/Program Files/Vantorel"
shortcut="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Vantorel.lnk"
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Vantorel'
fail() { echo "FAIL: $*" >&2; exit 1; }
value() { wine reg query "$key" /v "$1" 2>/dev/null | tr -d '\r' | sed -n "s/^ *$1 *REG_[A-Z_]* *//p"; }

[ ! -e "$dir" ] && [ ! -e "$shortcut" ] || fail "the prefix already holds an installation"
echo "installing" >&2
wine "$setup" /S || fail "the setup program ended with status $?"
cmp "$dir/Vantorel.exe" "$program" || fail "Vantorel.exe is not the built program"
cmp "$dir/quorlin.dll" "$library" || fail "quorlin.dll is not the built library"
[ -f "$dir/Uninstall.exe" ] || fail "no uninstaller"
[ "$(ls "$dir" | wc -l)" -eq 3 ] || fail "unexpected files: $(ls "$dir")"
[ -f "$shortcut" ] || fail "no Start-menu entry"
grep -qa 'Program Files\\Vantorel\\Vantorel.exe' "$shortcut" || fail "the Start-menu entry does not point at the program"
[ "$(value DisplayName)" = "Vantorel" ] || fail "Add/Remove Programs entry: DisplayName '$(value DisplayName)'"
[ "$(value DisplayVersion)" = "1.0.0.1" ] || fail "DisplayVersion '$(value DisplayVersion)'"
[ "$(value UninstallString)" = '"C:\Program Files\Vantorel\Uninstall.exe"' ] ||
  fail "UninstallString '$(value UninstallString)'"

# The installed program starts (it finds its library beside it) and ends with status 0
# when its window is closed.
echo "starting the installed program" >&2
session_launch --name Vantorel.exe "$wine_env_loader" "$dir/Vantorel.exe"
session_wait_for_window 30 "無題 - Vantorel" || fail "the installed program showed no window"
# Alt+F4 reaches the window once the window manager has activated it: asked again, each
# time bounded, until the program has ended.
for _ in $(seq 30); do
  kill -0 "$session_pid" 2>/dev/null || break
  timeout 5 xdotool windowactivate --sync "$session_window" key alt+F4 2>/dev/null || true
  sleep 1
done
session_wait_for_end 1 || fail "the installed program did not end on Alt+F4"
[ "$session_status" -eq 0 ] || fail "the installed program ended with status $session_status"

# Started plainly, the uninstaller copies itself to Temp\~nsu*.tmp and returns at once,
# while the copy works on. Given its folder with _?=, it runs in place and returns when
# it is done; it cannot delete itself then, so the test removes it and the folder. The
# folder after _?= is the rest of the command line, unquoted: given in two words, Wine
# quotes neither.
echo "uninstalling" >&2
wine "$dir/Uninstall.exe" /S '_?=C:\Program' 'Files\Vantorel' ||
  fail "the uninstaller ended with status $?"
[ "$(ls -A "$dir")" = Uninstall.exe ] || fail "left behind: $(ls -A "$dir")"
rm "$dir/Uninstall.exe" && rmdir "$dir"
copies="$(find "$WINEPREFIX/drive_c/users" -path '*/Temp/~nsu*')"
[ -z "$copies" ] || fail "the uninstaller left a copy of itself: $copies"
[ ! -e "$shortcut" ] || fail "the Start-menu entry is still there"
! wine reg query "$key" >/dev/null 2>&1 || fail "the Add/Remove Programs entry is still there"
echo "installed, started and uninstalled cleanly"
