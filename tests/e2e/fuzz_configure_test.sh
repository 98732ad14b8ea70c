#!/usr/bin/env bash
# The fuzz build that `make test` and `make fuzz` configure (bench/fuzz.sh)
# says nothing on a clean configure: no CMake warning (such as a variable
# given on the command line that the project does not use), no other output.
# The README names as many targets as fuzz.sh runs and quotes a count of
# each.
# Usage: tests/e2e/fuzz_configure_test.sh BUILD_DIR (not used)
# Exits 77 (skipped) when clang with libFuzzer is missing, as fuzz.sh does.
set -euo pipefail
label="fuzz configure"
top=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The README says how many targets fuzz.sh runs, and quotes a count for each.
targets=$(sed -n 's/^for target in \(.*\); do$/\1/p' "$top/bench/fuzz.sh" | wc -w)
words=(none one two three four five six seven eight nine ten)
grep -q "runs ${words[$targets]} libFuzzer targets" "$top/README.md" ||
  { echo "$label: fuzz.sh runs $targets targets; the README does not say \"runs ${words[$targets]} libFuzzer targets\""; exit 1; }
quoted=$(awk '/^Measured by one `make fuzz` run/{m=1} m&&/^$/{exit} m{print}' "$top/README.md" |
  tr '\n' ' ' | sed 's/([^)]*)//g' | grep -oE '[0-9]{1,3}(,[0-9]{3})+' | wc -l)
[ "$quoted" -eq "$targets" ] ||
  { echo "$label: the README quotes $quoted counts for fuzz.sh's $targets targets"; exit 1; }
status=0
"$top/bench/fuzz.sh" --configure-only "$work/build" >"$work/out" 2>&1 || status=$?
[ "$status" -eq 77 ] && { echo "$label: $(cat "$work/out")"; exit 77; }
[ "$status" -eq 0 ] || { echo "$label: fuzz.sh --configure-only failed ($status): $(cat "$work/out")"; exit 1; }
[ ! -s "$work/out" ] || { echo "$label: a clean configure printed: $(cat "$work/out")"; exit 1; }
echo "$label: a clean configure of the fuzz build prints nothing"
