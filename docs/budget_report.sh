#!/usr/bin/env bash
# The budget report of the README: two months of a household's weekly
# budget sessions recorded as `budget` records them (bench/two_month_run.cc:
# eight Tuesday paydays from 2027-01-05), budgdata's rules of the same
# budget, and hledger's monthly budget report over the two. Prints the
# commands and what they print; tests/e2e/readme_budget_report_test.sh holds
# the README's copy to it.
# Usage: docs/budget_report.sh [BUILD_DIR]   (default build-test/, which builds two_month_run)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$top/build-test}" && pwd)
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cd "$dir"
"$build/two_month_run" .
run() {
  echo "\$ $*"
  "$@"
  echo
}
echo '$ budgdata export --ledger > budget.journal'
"$build/budgdata" export --ledger >budget.journal
echo
run hledger -f budget.journal -f BUDGLOG.journal balance --budget expenses income -M
run hledger -f BUDGLOG.journal balance assets:checking
run hledger -f BUDGLOG.journal balance liabilities
