#!/usr/bin/env bash
# scripts/test-trees.sh, as `make test` runs it: every tree runs although an earlier one
# failed, the summary counts each tree's tests, and the status says whether any failed.
# Usage: test_trees_test.sh SCRIPT WORK
set -euo pipefail
script=$1 work=$2
rm -rf "$work" && mkdir -p "$work"
fail() { echo "FAIL: $*" >&2; exit 1; }

# Fake trees: CTest's closing line with failures, a build that fails before any test, a
# step without tests, a step whose tests passed but which failed after them, one that passes.
ctest_line() { echo "echo '$1% tests passed, $2 tests failed out of $3'"; }
steps=(
  "build/failing=touch $work/failing; $(ctest_line 97 2 70); exit 8"
  "build/unbuilt=touch $work/unbuilt; echo 'ninja: build stopped: subcommand failed.'; exit 1"
  "build/packages=touch $work/packages"
  "build/cleanup=touch $work/cleanup; $(ctest_line 100 0 5); exit 3"
  "build/passing=touch $work/passing; $(ctest_line 100 0 40); $(ctest_line 100 0 2)"
)
status=0
"$script" "${steps[@]}" >"$work/out" 2>&1 || status=$?
[ "$status" -ne 0 ] || fail "failures reported with status 0"
for tree in failing unbuilt packages cleanup passing; do
  [ -e "$work/$tree" ] || fail "build/$tree did not run after an earlier tree failed"
done
expected="tree                   passed   failed
build/failing              68        2
build/unbuilt               0        1
build/packages              1        0
build/cleanup               5        1
build/passing              42        0
all: 116 passed, 4 failed"
summary=$(tail -n 7 "$work/out")
[ "$summary" = "$expected" ] || fail "summary:
$summary
expected:
$expected"

# All passing: status 0.
"$script" "build/passing=$(ctest_line 100 0 3)" "build/packages=true" >"$work/out" 2>&1 \
  || fail "status $? when every tree passed"
[ "$(tail -n 1 "$work/out")" = "all: 4 passed, 0 failed" ] || fail "$(tail -n 1 "$work/out")"
echo "test-trees.sh runs every tree and sums them up"
