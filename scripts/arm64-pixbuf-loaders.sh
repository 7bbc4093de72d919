#!/usr/bin/env bash
# Writes the arm64 gdk-pixbuf loaders cache, which the arm64 package's postinst cannot write
# on an amd64 machine (its query tool is an arm64 program): the tool runs under qemu-user.
# Without the cache an arm64 GTK program loads no image (icons, message box symbols).
set -euo pipefail

dir=/usr/lib/aarch64-linux-gnu/gdk-pixbuf-2.0
query=$dir/gdk-pixbuf-query-loaders
cache=$dir/2.10.0/loaders.cache
[ -x "$query" ] || exit 0
# Written already, after the last loader came or went.
[ -s "$cache" ] && [ "$cache" -nt "$dir/2.10.0/loaders" ] && exit 0

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
echo "Writing the arm64 gdk-pixbuf loaders cache ($cache) under qemu-aarch64"
qemu-aarch64 -L / "$query" | "${sudo[@]}" tee "$cache" >/dev/null
