#!/usr/bin/env bash
# Builds and tests trees one after the other, each whatever the ones before it gave, and
# ends with one summary: each tree with its tests passed and failed, then the total. A
# tree's tests are counted from CTest's closing lines ("... 3 tests failed out of 312");
# a step that prints none (a package build, the reproducibility check) counts as one
# check, and a step that fails after its tests passed (a build, a clean-up) as one failure
# more. Exit status 1 when anything failed.
# Usage: scripts/test-trees.sh TREE=COMMAND...   (COMMAND runs under bash -c)
set -uo pipefail

logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
names=() passed=() failed=()

for step in "$@"; do
  name=${step%%=*} command=${step#*=}
  log=$logs/${#names[@]}.log
  echo "=== $name: $command"
  start=$SECONDS
  bash -c "$command" 2>&1 | tee "$log"
  status=${PIPESTATUS[0]}
  # Every CTest run of the step: "N% tests passed, F tests failed out of T".
  read -r ran failures < <(sed -n 's/.*tests passed, \([0-9]*\) tests\{0,1\} failed out of \([0-9]*\).*/\2 \1/p' "$log" |
                           awk '{ ran += $1; failures += $2 } END { print ran + 0, failures + 0 }')
  if [ "$ran" -eq 0 ]; then
    ran=1 failures=$((status != 0))
  elif [ "$status" -ne 0 ] && [ "$failures" -eq 0 ]; then
    ran=$((ran + 1)) failures=1
  fi
  names+=("$name") passed+=($((ran - failures))) failed+=("$failures")
  echo "=== $name: exit status $status after $((SECONDS - start)) s"
done

total_passed=0 total_failed=0
echo
printf '%-20s %8s %8s\n' tree passed failed
for i in "${!names[@]}"; do
  printf '%-20s %8d %8d\n' "${names[$i]}" "${passed[$i]}" "${failed[$i]}"
  total_passed=$((total_passed + passed[i])) total_failed=$((total_failed + failed[i]))
done
echo "all: $total_passed passed, $total_failed failed"
[ "$total_failed" -eq 0 ]
