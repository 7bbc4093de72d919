#!/usr/bin/env bash
# Copies the project's files as they are in the working tree (the tracked ones and new
# ones git does not ignore; no build trees) into an empty folder. A tree without git
# (such a copy) is copied whole but for build/.
# Usage: scripts/copy-sources.sh DEST
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
mkdir -p "$1"
if [ -e "$top/.git" ]; then
  (cd "$top" && git ls-files -z --cached --others --exclude-standard \
     | tar --null -T - --ignore-failed-read -cf - 2>/dev/null) | tar -xf - -C "$1"
else
  tar -C "$top" --exclude=./build -cf - . | tar -xf - -C "$1"
fi
