#!/usr/bin/env bash
# Runs the libFuzzer targets of the data file, colour file, hand-over and JSON import
# readers, each for SECONDS (default 600), seeded with valid inputs of every
# cycle letter, of the bank statement's text readers (CSV, rules, journal
# tags), seeded with the statement fixtures, and of the session journal's
# reader. Needs clang with libFuzzer; exits 77 (skipped) without it.
# Usage: bench/fuzz.sh [SECONDS] [BUILD_DIR]
#        bench/fuzz.sh --configure-only BUILD_DIR   (configures the fuzz build, runs nothing)
set -euo pipefail
configure_only=false
if [ "${1:-}" = --configure-only ]; then
  configure_only=true
  shift
  set -- 0 "$@"
fi
seconds=${1:-600}
top=$(cd "$(dirname "$0")/.." && pwd)
build=${2:-$top/build-fuzz}

probe=$(mktemp -d)
trap 'rm -rf "$probe"' EXIT
printf '#include <cstdint>\n#include <cstddef>\nextern "C" int LLVMFuzzerTestOneInput(const uint8_t*, size_t) { return 0; }\n' >"$probe/p.cc"
if ! command -v clang++ >/dev/null || ! clang++ -fsanitize=fuzzer "$probe/p.cc" -o "$probe/p" 2>/dev/null; then
  echo "fuzz: clang with libFuzzer not available; skipped"
  exit 77
fi

cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DSUITE_FUZZ=ON >/dev/null
$configure_only && exit 0
cmake --build "$build" --target data_file_fuzz colour_file_fuzz hand_over_fuzz budgdata_json_fuzz \
  statement_text_fuzz journal_reader_fuzz fuzz_seeds >/dev/null
"$build/fuzz_seeds" "$build/corpus"
mkdir -p "$build/corpus/statement_text"
cp "$top"/bank_statement/fixtures/*.csv "$build/corpus/statement_text/"
# The journal's reader from a journal of budget's and of the household's
# own lines (its first byte is where the fuzzer cuts it into pieces).
mkdir -p "$build/corpus/journal_reader"
printf '\007; seed\ncommodity $1000.00\naccount assets:checking:free\n\n2027-01-05 (0123456789abcdef) spending GROC\n    expenses:GROC  $45.55\n    assets:checking:envelope:GROC  $-45.55\n\n2027-01-06 * fee  ; tag: x\r\n\texpenses:bank\t\t-1,005.00 $\r\n    [budget:x]  $1\n    [budget:y]\n    assets:checking:free\n' \
  >"$build/corpus/journal_reader/seed_journal"

status=0
for target in data_file colour_file hand_over budgdata_json statement_text journal_reader; do
  mkdir -p "$build/corpus/$target" "$build/findings/$target"
  echo "fuzz: $target for ${seconds}s"
  if ! UBSAN_OPTIONS=halt_on_error=1 "$build/${target}_fuzz" -max_total_time="$seconds" \
      -max_len=200000 -artifact_prefix="$build/findings/$target/" -print_final_stats=1 \
      "$build/corpus/$target" >"$build/findings/$target.log" 2>&1; then
    echo "fuzz: $target FOUND A CRASH; see $build/findings/$target.log"
    tail -n 30 "$build/findings/$target.log"
    status=1
  else
    grep -E '^stat::number_of_executed_units' "$build/findings/$target.log" || true
  fi
done
exit $status
