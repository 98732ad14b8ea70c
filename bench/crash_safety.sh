#!/usr/bin/env bash
# Crash safety of the saves: a saver writes BUDGDATA and BUDGDATA.BAK in a
# loop while this script kills it with SIGKILL at random moments. After every
# kill both files must parse whole (budgdata check) and hold exactly one of
# the two data sets the saver writes, never anything else.
# Usage: bench/crash_safety.sh [KILLS] [BUILD_DIR]   (default 1000 kills, build/)
set -euo pipefail
kills=${1:-1000}
top=$(cd "$(dirname "$0")/.." && pwd)
build=${2:-$top/build}
cmake --build "$build" --target save_loop budgdata >/dev/null

dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
"$build/save_loop" "$dir" --emit
cp "$dir/expect_a" "$dir/BUDGDATA"
cp "$dir/expect_a" "$dir/BUDGDATA.BAK"

fail=0
for ((n = 1; n <= kills; n++)); do
  "$build/save_loop" "$dir" &
  pid=$!
  # A random moment between 0 and about 30 ms into the saving.
  sleep "0.0$(printf '%02d' $((RANDOM % 30)))"
  kill -9 "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  for file in BUDGDATA BUDGDATA.BAK; do
    if ! "$build/budgdata" check "$dir/$file" >/dev/null 2>"$dir/check.err"; then
      echo "kill $n: $file does not parse: $(cat "$dir/check.err")"
      fail=1
    elif ! cmp -s "$dir/$file" "$dir/expect_a" && ! cmp -s "$dir/$file" "$dir/expect_b"; then
      echo "kill $n: $file holds neither the old nor the new data"
      fail=1
    fi
  done
  [ $fail -eq 0 ] || break
done
left=$(find "$dir" -name '*BUDGDATA*' ! -name BUDGDATA ! -name BUDGDATA.BAK | wc -l)
if [ $fail -eq 0 ]; then
  echo "crash safety: $kills kills, BUDGDATA and BUDGDATA.BAK whole after every one ($left temporary files left behind)"
fi
exit $fail
