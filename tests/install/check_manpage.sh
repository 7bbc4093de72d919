#!/usr/bin/env bash
# Checks the installed manual page Vantorel(1) against the installed program: it renders
# without groff warnings, in UTF-8 and in the C locale (no LANG, as in containers and
# minimal roots), and names the View menu readably in both; its OPTIONS are the switches
# `Vantorel --help` lists (plus `--`, the end of the switches), and its header carries the
# version `Vantorel --version` prints.
# Usage: check_manpage.sh <prefix>
set -euo pipefail
prefix=$(realpath "$1")
page=$prefix/share/man/man1/Vantorel.1
fail() { echo "FAIL: $*" >&2; exit 1; }
[ -f "$page" ] || fail "no manual page $page"

warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
[ -z "$warnings" ] || fail "groff warns about the page: $warnings"

# The View menu by its Japanese name where UTF-8 can show it, else by its key alone.
for locale in C.UTF-8 C; do
  rendered=$(env -u LANG -u LANGUAGE LC_ALL=$locale MANWIDTH=200 man --warnings -l "$page" 2>&1)
  grep -q "troff" <<<"$rendered" && fail "in the $locale locale groff warns: $(grep troff <<<"$rendered")"
  expected="The View menu (Alt+V)"
  [ "$locale" = C ] || expected="The View menu (“表示”, Alt+V)"
  grep -qF "$expected" <<<"$rendered" || fail "in the $locale locale the page does not say \"$expected\""
done

# The switches of --help's option lines, and those the page's OPTIONS items name.
help_options=$("$prefix/bin/Vantorel" --help | grep '^ ' | grep -o -- '-[-a-z]*' | sort -u)
page_options=$(LC_ALL=C.UTF-8 MANWIDTH=200 man -l "$page" 2>/dev/null \
  | sed -n '/^OPTIONS/,/^[A-Z]/p' | grep -E '^ {7}-' | sed -E 's/^ +//; s/ {2,}.*//' \
  | grep -o -- '-[-a-z]*' | grep -vx -- '--' | sort -u)
[ -n "$help_options" ] || fail "--help lists no switch"
[ "$help_options" = "$page_options" ] \
  || fail "--help lists [$(echo $help_options)], the manual page [$(echo $page_options)]"

version=$("$prefix/bin/Vantorel" --version)
grep -q "^\.TH VANTOREL 1 [^ ]* \"$version\"" "$page" \
  || fail "the page's header does not name \"$version\""
echo "the manual page agrees with --help and --version"
