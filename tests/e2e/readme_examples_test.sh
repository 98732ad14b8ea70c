#!/usr/bin/env bash
# Every example of the README is what the programs show: the README's
# examples, each marked <!-- example: NAME --> before its block (a fenced
# screen capture, or indented commands with what they print), are made again
# by docs/examples/readme_examples.sh with this build and compared line for
# line (trailing blanks and trailing empty lines aside). A marked block the
# script does not make, or an example it makes that the README lacks, fails.
# Usage: tests/e2e/readme_examples_test.sh BUILD_DIR
# Exits 77 (skipped) when tmux or jq is missing.
set -euo pipefail
label="readme examples"
build=$(cd "${1:?usage: readme_examples_test.sh BUILD_DIR}" && pwd)
top=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "$label: $*"; exit 1; }
for tool in tmux jq; do
  command -v "$tool" >/dev/null || { echo "$label: $tool not found; skipped"; exit 77; }
done

"$top/docs/examples/readme_examples.sh" "$build" "$work/made" >"$work/log" 2>&1 ||
  fail "docs/examples/readme_examples.sh failed: $(tail -30 "$work/log")"

# The README's marked blocks, each into $work/readme/NAME.txt.
mkdir "$work/readme"
awk -v dir="$work/readme" '
  function finish() { if (file != "") close(file); file = ""; state = "" }
  /^<!-- example: [a-z-]+ -->$/ { finish(); name = $3; file = dir "/" name ".txt"; printf "" > file; state = "start"; next }
  state == "start" && /^```$/ { state = "fenced"; next }
  state == "start" && /^    / { state = "indented" }
  state == "fenced" { if ($0 == "```") finish(); else print > file; next }
  state == "indented" { if ($0 == "" || /^    /) { sub(/^    /, ""); print > file } else finish(); next }
' "$top/README.md"

normalised() { sed 's/[[:space:]]*$//' "$1" | sed -e ':a' -e '/^\n*$/{$d;N;ba' -e '}'; }
for made in "$work/made"/*.txt; do
  name=$(basename "$made" .txt)
  [ -f "$work/readme/$name.txt" ] || fail "the README has no example marked $name"
  if ! diff <(normalised "$work/readme/$name.txt") <(normalised "$made") >"$work/diff"; then
    fail "the README's example $name differs from what the programs show (< README, > programs):
$(cat "$work/diff")"
  fi
done
for marked in "$work/readme"/*.txt; do
  [ -f "$work/made/$(basename "$marked")" ] || fail "docs/examples/readme_examples.sh makes no $(basename "$marked" .txt)"
done
# budget(1) shows the Bank Statement page too, its empty rows left out.
awk '/^\.\\" example: statement-page$/ { on = 1; next } on && /^\.nf$/ { next }
     on && /^\.fi$/ { exit } on { gsub(/\\-/, "-"); gsub(/\\\\/, "\\"); print }' \
  "$top/docs/man/budget.1" >"$work/man-statement-page.txt"
if ! diff "$work/man-statement-page.txt" <(grep -v '^[[:space:]]*$' "$work/made/statement-page.txt" |
  sed 's/[[:space:]]*$//') >"$work/diff"; then
  fail "budget(1)'s Bank Statement page differs from what the program shows (< man page, > program):
$(cat "$work/diff")"
fi
echo "$label: $(ls "$work/made" | wc -l) examples of the README made again and equal"
