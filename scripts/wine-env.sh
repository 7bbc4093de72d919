# Sourced by everything that runs the Windows build under Wine (tests, the installer test,
# make run-windows). All state lives in one folder of the build tree, the Wine root:
#   <root>/prefix      the shared Wine prefix (never ~/.wine), for programs without windows
#   <root>/session.*   private prefixes of programs with windows (see wine_env_session)
#   <root>/registry    the registry files of the fresh prefix, for the sessions
#   <root>/locale      a private ja_JP.UTF-8 locale: Wine then uses code page 932 and finds
#                      the IPA fonts, so Japanese texts show
#   <root>/home        HOME and the XDG folders of the Wine processes, so nothing of theirs
#                      (shell-folder links, menu entries, caches) lands in the real home
#   <root>/wine-x11-present.so  preloaded into the Wine processes: the GL view's picture
#                      shows on screen under Debian's Wine 8.0 (wine-x11-present.c)
#
# wine_env <root>    exports the environment, makes prefix and locale if missing and keeps
#                    the shared prefix's wineserver running (no display)
# wine_env_session   a session for programs with windows: a private Xvfb with openbox, and a
#                    private prefix (a copy of the shared one) whose wineserver
#                    runs on that display. A wineserver's desktop lives on the display it
#                    first met, so every X server needs a prefix of its own.
#                    Sets DISPLAY, WINEPREFIX, xvfb_pid, wm_pid.
# wine_env_private_prefix  the private prefix alone (<root>/session.*), for a caller that
#                    starts its own X server (tests/e2e_windows); sets WINEPREFIX and
#                    session_prefix
# wine <args>        runs 64-bit Wine
# wine_env_stop      ends the session (server, X server, private prefix) or, outside one,
#                    the shared prefix's wineserver

wine_env_here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# Debian ships the 64-bit loader outside PATH.
wine_env_loader="$(command -v wine64 || echo /usr/lib/wine/wine64)"
wine_env_server="$(command -v wineserver64 || echo /usr/lib/wine/wineserver64)"

wine_env() {
  local root
  root="$(mkdir -p "$1" && cd "$1" && pwd)" || return 1
  export WINE_ROOT="$root"
  export WINEPREFIX="$root/prefix" WINEARCH=win64 WINELOADER="$wine_env_loader"
  export WINESERVER="$wine_env_server"
  export WINEDEBUG="${WINEDEBUG:--all}"
  # No Mono or Gecko download prompts, no desktop menu entries for Start-menu shortcuts.
  export WINEDLLOVERRIDES="mscoree=;mshtml=;winemenubuilder.exe="
  # Mesa's software rasterizer on the drawing thread: its worker threads cost frames under
  # Wine (54 instead of 60 a second at 640x480); the Linux program chooses its own count.
  export LP_NUM_THREADS="${LP_NUM_THREADS:-0}"
  # The Japanese locale whole: no LC_* variable of the caller's may override a part of it
  # (Python started in the C locale gives its children LC_CTYPE=C.UTF-8, which turned
  # the console's code page from 932 into 437).
  export LOCPATH="$root/locale" LANG=ja_JP.UTF-8
  local name
  for name in $(compgen -e LC_); do unset "$name"; done
  unset LANGUAGE
  export HOME="$root/home" XDG_CONFIG_HOME="$root/home/.config"
  export XDG_DATA_HOME="$root/home/.local/share" XDG_CACHE_HOME="$root/home/.cache"
  mkdir -p "$HOME"
  # One preparation at a time: tests start in parallel. The shared server never meets a
  # display.
  (
    flock 9
    wine_env_make_preload
    wine_env_make_locale
    wine_env_make_prefix
    DISPLAY= wine_env_keep_server
  ) 9>"$root/.lock"
  [ ! -f "$root/wine-x11-present.so" ] ||
    export LD_PRELOAD="$root/wine-x11-present.so"
}

wine() { "$wine_env_loader" "$@"; }

# Built when missing or older than its source.
wine_env_make_preload() {
  local source="$wine_env_here/wine-x11-present.c" library="$WINE_ROOT/wine-x11-present.so"
  [ "$library" -nt "$source" ] && return 0
  cc -shared -fPIC -O2 -Wall -Wextra -Werror -o "$library.new" "$source" -lX11 -ldl &&
    mv "$library.new" "$library"
}

wine_env_make_locale() {
  [ -d "$LOCPATH/ja_JP.UTF-8" ] && return 0
  mkdir -p "$LOCPATH"
  # localedef warns about characters the charmap lacks; the locale is usable.
  localedef -i ja_JP -f UTF-8 "$LOCPATH/ja_JP.UTF-8" >/dev/null 2>&1 || [ -d "$LOCPATH/ja_JP.UTF-8" ]
}

# The prefix, and a copy of its fresh registry for the sessions (<root>/registry): the
# shared server rewrites the prefix's registry files while tests run.
wine_env_make_prefix() {
  [ -f "$WINE_ROOT/registry/system.reg" ] && return 0
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    DISPLAY= wine wineboot --init </dev/null >/dev/null 2>&1 9>&-
  fi
  "$WINESERVER" -k 2>/dev/null || true  # a server left by an older tree
  "$WINESERVER" -w
  mkdir -p "$WINE_ROOT/registry"
  cp "$WINEPREFIX"/*.reg "$WINE_ROOT/registry/"
}

# Keeps the prefix's wineserver running between programs: a start then takes ~0.3 s
# instead of ~1.3 s. It ends on its own a minute after the last program. When it is new,
# the prefix's background services (started by the first program) are started at once
# with no output attached: they live as long as the server, and one that held a caller's
# pipe would keep CTest or a shell pipeline waiting. Nor may they hold the preparation's
# lock (fd 9), or the next program would wait for the server's end.
wine_env_keep_server() {
  "$WINESERVER" -p60 </dev/null >/dev/null 2>&1 9>&- || return 0  # already running
  wine cmd /c exit </dev/null >/dev/null 2>&1 9>&-
}

wine_env_session() {
  . "$wine_env_here/private-xvfb.sh"
  start_private_xvfb || return 1
  openbox </dev/null >/dev/null 2>&1 &
  wm_pid=$!
  wine_env_private_prefix || return 1
  wine_env_keep_server
}

wine_env_private_prefix() {
  # The prefix is copied, but for its DLL folders (nine tenths of it), which no program
  # changes: those are hard links. Wine writes the registry files and the .ini files in
  # place, so a link there would carry the session's changes back. The registry is the
  # fresh one. (tar's status 1: a file's status changed while it was read, as when
  # another session links the same files.)
  session_prefix="$(mktemp -d "$WINE_ROOT/session.XXXXXX")"
  local shared=(drive_c/windows/system32 drive_c/windows/winsxs) status=0
  tar -C "$WINE_ROOT/prefix" --exclude='./*.reg' "${shared[@]/#/--exclude=./}" \
      --warning=no-file-changed -cf - . | tar -C "$session_prefix" -xf - || status=$?
  [ "$status" -le 1 ] || return 1
  for folder in "${shared[@]}"; do
    cp -al "$WINE_ROOT/prefix/$folder" "$session_prefix/$(dirname "$folder")/"
  done
  cp "$WINE_ROOT/registry"/*.reg "$session_prefix/"
  export WINEPREFIX="$session_prefix"
}

wine_env_stop() {
  [ -n "${WINEPREFIX:-}" ] && "$WINESERVER" -k 2>/dev/null
  if [ -n "${session_prefix:-}" ]; then
    "$WINESERVER" -w 2>/dev/null
    rm -rf "$session_prefix"
  fi
  [ -n "${wm_pid:-}" ] && kill "$wm_pid" 2>/dev/null
  [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null
  return 0
}
