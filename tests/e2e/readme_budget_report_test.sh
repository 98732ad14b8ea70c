#!/usr/bin/env bash
# The README's budget report is the one docs/budget_report.sh prints today:
# two months of weekly sessions recorded by the real recording, budgdata's
# rules, and the real hledger's monthly budget report, compared line by
# line (trailing blanks aside) with the block under the README's
# "<!-- report: docs/budget_report.sh -->" marker.
# Usage: tests/e2e/readme_budget_report_test.sh BUILD_DIR
# Exits 77 (skipped) when hledger is missing.
set -euo pipefail
label="readme budget report"
build=$(cd "${1:?usage: readme_budget_report_test.sh BUILD_DIR}" && pwd)
top=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
. "$(dirname "$0")/tmux_pane.sh"
command -v hledger >/dev/null || { echo "$label: hledger not found; skipped"; exit 77; }
need_programs two_month_run budgdata

"$top/docs/budget_report.sh" "$build" | sed 's/[[:space:]]*$//' >"$work/printed"
# The indented block after the marker, its four blanks taken off.
awk '/^<!-- report: docs\/budget_report.sh -->$/ { on = 1; next }
     on && /^    / { sub(/^    /, ""); print; seen = 1; next }
     on && /^$/ { if (seen) print ""; next }
     on && seen { exit }' "$top/README.md" | sed 's/[[:space:]]*$//' >"$work/readme"
# The block's own last blank lines are not part of it.
sed -i -e :a -e '/^\n*$/{$d;N;ba' -e '}' "$work/readme" "$work/printed"
[ -s "$work/readme" ] || fail "README.md has no block under <!-- report: docs/budget_report.sh -->"
diff -u "$work/readme" "$work/printed" >"$work/diff" ||
  fail "README.md's budget report differs from what docs/budget_report.sh prints:
$(cat "$work/diff")"
echo "$label: ok"
