#!/usr/bin/env bash
# Runs every benchmark program of a build tree (executables named *_bench under bench/),
# then every whole-program measurement script (bench/*/measure.sh, given the build tree).
# Usage: scripts/bench.sh <build-dir> [extra benchmark arguments]
set -euo pipefail
build=${1:?usage: $0 <build-dir> [benchmark arguments]}
shift

mapfile -t programs < <(find "$build/bench" -type f -name '*_bench' -perm -u+x | sort)
if [ ${#programs[@]} -eq 0 ]; then
  echo "no benchmark programs under $build/bench" >&2
  exit 1
fi
status=0
for program in "${programs[@]}"; do
  echo "== $(basename "$program")"
  "$program" "$@" || status=1
done
source_dir=$(cd "$(dirname "$0")/.." && pwd)
for script in "$source_dir"/bench/*/measure.sh; do
  [ -x "$script" ] || continue
  echo "== bench/$(basename "$(dirname "$script")")/measure.sh"
  "$script" "$build" || status=1
done
exit $status
