#!/usr/bin/env bash
# The fuzz build that `make test` and `make fuzz` configure (bench/fuzz.sh)
# says nothing on a clean configure: no CMake warning (such as a variable
# given on the command line that the project does not use), no other output.
# Usage: tests/e2e/fuzz_configure_test.sh BUILD_DIR (not used)
# Exits 77 (skipped) when clang with libFuzzer is missing, as fuzz.sh does.
set -euo pipefail
label="fuzz configure"
top=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
"$top/bench/fuzz.sh" --configure-only "$work/build" >"$work/out" 2>&1 || status=$?
[ "$status" -eq 77 ] && { echo "$label: $(cat "$work/out")"; exit 77; }
[ "$status" -eq 0 ] || { echo "$label: fuzz.sh --configure-only failed ($status): $(cat "$work/out")"; exit 1; }
[ ! -s "$work/out" ] || { echo "$label: a clean configure printed: $(cat "$work/out")"; exit 1; }
echo "$label: a clean configure of the fuzz build prints nothing"
