#!/usr/bin/env bash
# The setup program under Wine, silently (/S), as a user or a deployment tool runs it:
#  1. installs: the installed files are the built ones, the Start-menu entry and the
#     Add/Remove Programs entry are there;
#  2. with the installed program running, a reinstall (an upgrade in place) and an
#     uninstall end with status 2 and change nothing (files, their times, entries);
#  3. once the program has ended (status 0), both do their work: the reinstall replaces the
#     files, the uninstall removes files and entries;
#  4. with one of its files held by another program, a reinstall ends with status 2 and
#     changes nothing, and an uninstall removes the rest and leaves that file to the next
#     restart of Windows (status 3010, the file in PendingFileRenameOperations).
# Usage: install_start_uninstall.sh <setup.exe> <wine-root> <Vantorel.exe> <quorlin.dll> <hold_file.exe>
set -euo pipefail
setup="$1" root="$2" program="$3" library="$4" hold_file="$5"
here="$(cd "$(dirname "$0")" && pwd)"
. "$here/../../scripts/wine-env.sh"
. "$here/../../scripts/program-session.sh"
# A session of its own: a clean Windows to install into, and a display for the program.
wine_env "$root"
holder_input=""
cleanup() {
  [ -z "$holder_input" ] || exec 7>&-
  wine_env_stop
}
trap cleanup EXIT
wine_env_session

dir="$WINEPREFIX/drive_c/Program Files/Vantorel"
shortcut="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Vantorel.lnk"
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Vantorel'
pending_key='HKLM\System\CurrentControlSet\Control\Session Manager'
fail() { echo "FAIL: $*" >&2; exit 1; }
value() { wine reg query "$key" /v "$1" 2>/dev/null | tr -d '\r' | sed -n "s/^ *$1 *REG_[A-Z_]* *//p"; }
has_key() { wine reg query "$key" >/dev/null 2>&1; }

# Status of a silent run of the setup program.
install() {
  local status=0
  wine "$setup" /S >&2 || status=$?
  echo "$status"
}
# Started plainly, the uninstaller copies itself to Temp\~nsu*.tmp and returns at once,
# while the copy works on. Given its folder with _?=, it runs in place and returns its
# status when it is done; it cannot delete itself then. The folder after _?= is the rest
# of the command line, unquoted: given in two words, Wine quotes neither.
uninstall() {
  local status=0
  wine "$dir/Uninstall.exe" /S '_?=C:\Program' 'Files\Vantorel' >&2 || status=$?
  echo "$status"
}
# What an installation is made of: the files with their times, the Start-menu entry and
# the uninstall key with its values.
state() {
  (cd "$dir" 2>/dev/null && stat -c '%n %y' * || true)
  [ -e "$shortcut" ] && echo "shortcut" || true
  wine reg query "$key" 2>/dev/null | tr -d '\r' || true
}
# A silent run that must refuse: status 2, and nothing changed. The Publisher value is
# taken out before, so a setup that wrote its entry again would be seen.
refuses() {
  local what="$1" run="$2" before status
  wine reg delete "$key" /v Publisher /f >/dev/null 2>&1 || true
  before="$(state)"
  status="$($run)"
  [ "$status" -eq 2 ] || fail "$what ended with status $status, not 2"
  [ "$(state)" = "$before" ] || fail "$what changed the installation"
  [ -z "$(value Publisher)" ] || fail "$what wrote the uninstall entry again"
}
installed_as_built() {
  cmp "$dir/Vantorel.exe" "$program" || fail "Vantorel.exe is not the built program"
  cmp "$dir/quorlin.dll" "$library" || fail "quorlin.dll is not the built library"
  [ -f "$dir/Uninstall.exe" ] || fail "no uninstaller"
  [ "$(ls "$dir" | wc -l)" -eq 3 ] || fail "unexpected files: $(ls "$dir")"
  [ -f "$shortcut" ] || fail "no Start-menu entry"
  grep -qa 'Program Files\\Vantorel\\Vantorel.exe' "$shortcut" || fail "the Start-menu entry does not point at the program"
  [ "$(value DisplayName)" = "Vantorel" ] || fail "Add/Remove Programs entry: DisplayName '$(value DisplayName)'"
  [ "$(value DisplayVersion)" = "1.0.0.1" ] || fail "DisplayVersion '$(value DisplayVersion)'"
  [ "$(value Publisher)" = "quenlith" ] || fail "Publisher '$(value Publisher)'"
  [ "$(value UninstallString)" = '"C:\Program Files\Vantorel\Uninstall.exe"' ] ||
    fail "UninstallString '$(value UninstallString)'"
}
# Run in place, the uninstaller leaves only itself; the caller removes it and the folder.
uninstalled() {
  [ "$(ls -A "$dir")" = Uninstall.exe ] || fail "left behind: $(ls -A "$dir")"
  rm "$dir/Uninstall.exe" && rmdir "$dir"
  [ ! -e "$shortcut" ] || fail "the Start-menu entry is still there"
  ! has_key || fail "the Add/Remove Programs entry is still there"
}

[ ! -e "$dir" ] && [ ! -e "$shortcut" ] || fail "the prefix already holds an installation"
echo "installing" >&2
status="$(install)"
[ "$status" -eq 0 ] || fail "the setup program ended with status $status"
installed_as_built

# The installed program starts (it finds its library beside it).
echo "starting the installed program" >&2
session_launch --name Vantorel.exe "$wine_env_loader" "$dir/Vantorel.exe"
session_wait_for_window 30 "無題 - Vantorel" || fail "the installed program showed no window"

echo "reinstalling and uninstalling while it runs" >&2
refuses "a reinstall while the program runs" install
refuses "an uninstall while the program runs" uninstall

# Alt+F4 reaches the window once the window manager has activated it: asked again, each
# time bounded, until the program has ended.
for _ in $(seq 30); do
  kill -0 "$session_pid" 2>/dev/null || break
  timeout 5 xdotool windowactivate --sync "$session_window" key alt+F4 2>/dev/null || true
  sleep 1
done
session_wait_for_end 1 || fail "the installed program did not end on Alt+F4"
[ "$session_status" -eq 0 ] || fail "the installed program ended with status $session_status"

echo "reinstalling and uninstalling after it ended" >&2
before="$(stat -c %y "$dir/Vantorel.exe" "$dir/quorlin.dll")"
status="$(install)"
[ "$status" -eq 0 ] || fail "the reinstall ended with status $status"
installed_as_built
[ "$(stat -c %y "$dir/Vantorel.exe" "$dir/quorlin.dll")" != "$before" ] || fail "the reinstall replaced no file"
status="$(uninstall)"
[ "$status" -eq 0 ] || fail "the uninstaller ended with status $status"
uninstalled
copies="$(find "$WINEPREFIX/drive_c/users" -path '*/Temp/~nsu*')"
[ -z "$copies" ] || fail "the uninstaller left a copy of itself: $copies"

echo "reinstalling and uninstalling with quorlin.dll held by another program" >&2
status="$(install)"
[ "$status" -eq 0 ] || fail "the setup program ended with status $status"
holder_output="$WINE_ROOT/holder.out" holder_input="$WINE_ROOT/holder.in"
rm -f "$holder_input" && mkfifo "$holder_input"
wine "$hold_file" 'C:\Program Files\Vantorel\quorlin.dll' <"$holder_input" >"$holder_output" &
holder=$!
exec 7>"$holder_input"
for _ in $(seq 100); do
  grep -q held "$holder_output" 2>/dev/null && break
  kill -0 "$holder" 2>/dev/null || fail "the holder could not open quorlin.dll"
  sleep 0.2
done
refuses "a reinstall while quorlin.dll is held" install
status="$(uninstall)"
# 3010: done, the rest at the next restart. The Unix status keeps its low 8 bits.
[ "$status" -eq $((3010 % 256)) ] || fail "the uninstall of a held file ended with status $status, not 3010"
[ "$(ls -A "$dir" | sort | tr '\n' ' ')" = "Uninstall.exe quorlin.dll " ] || fail "left behind: $(ls -A "$dir")"
wine reg query "$pending_key" /v PendingFileRenameOperations 2>/dev/null | tr -d '\r' |
  grep -qF 'C:\Program Files\Vantorel\quorlin.dll' || fail "quorlin.dll is not left to the next restart"
[ ! -e "$shortcut" ] || fail "the Start-menu entry is still there"
! has_key || fail "the Add/Remove Programs entry is still there"
exec 7>&-
holder_input=""
wait "$holder" || fail "the holder ended with status $?"
echo "installed, refused while in use, upgraded, uninstalled cleanly"
