#!/usr/bin/env bash
# Builds the README's demo data sets with the suite's own programs and runs
# the examples of the README on them (the hledger budget report has a script
# of its own, docs/budget_report.sh), writing what each printed (a screen
# as tmux captures it at 80x25, or the commands and their output) to
# OUT_DIR/NAME.txt, NAME being the README's <!-- example: NAME --> mark.
# tests/e2e/readme_examples_test.sh compares them with the README.
#   main-menu, budget-table, income-savings: the monthly demo typed into
#     tallyset and purserep as the README tells it, session date 03-15-92.
#   status-page: the fourth session of tests/e2e/budget_session_test.sh.
#   json-change: the jq change of the README on the monthly demo.
#   statement: budgdata statement on the OFX fixture march_sgml.ofx, against
#     the monthly household of monthly_household.jq, its BANKRULES.txt and a
#     journal that holds the statement's electricity bill.
# Needs tmux and jq. Outputs have their trailing blanks removed,
# as the README holds them.
# Usage: docs/examples/readme_examples.sh BUILD_DIR OUT_DIR
set -euo pipefail
label="readme examples"
build=$(cd "${1:?usage: readme_examples.sh BUILD_DIR OUT_DIR}" && pwd)
out=$(mkdir -p "${2:?usage: readme_examples.sh BUILD_DIR OUT_DIR}" && cd "$2" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
top=$(cd "$here/../.." && pwd)
work=$(mktemp -d)
. "$top/tests/e2e/tmux_pane.sh"
need_tmux
for tool in jq; do command -v "$tool" >/dev/null || fail "$tool is needed"; done
need_programs tallyset purserep budget keelstep budgdata
export PATH="$build:$PATH"

capture() { screen_text >"$out/$1.txt"; }
answer() {  # prompt on the screen, line typed, Enter
  wait_for_text "$1"
  keys -l "$2"
  keys Enter
}
# Runs commands in a directory as the README shows them: the commands, a
# blank line, then what they printed.
run_example() {
  local name=$1 dir=$2 command
  shift 2
  {
    printf '%s\n' "$@"
    echo
    for command in "$@"; do (cd "$dir" && eval "$command"); done | sed 's/[[:space:]]*$//'
  } >"$out/$name.txt"
}

# The same as a shell session shows it: "$ " and the command, then what it printed.
run_prompted() {
  local name=$1 dir=$2 command=$3
  { echo "\$ $command"; (cd "$dir" && eval "$command") | sed 's/[[:space:]]*$//'; } >"$out/$name.txt"
}

# ---- the monthly demo: tallyset's Create Budget, purserep's first pass ----
monthly=$work/budget
mkdir -p "$monthly"
(cd "$monthly" && keelstep --cycle M >/dev/null)
start_pane "$build:/usr/bin:/bin"
keys "cd $monthly && tallyset" Enter
wait_for_text "Please enter the date (MM-DD-YY)"
keys -l "03-15-92"
keys Enter
wait_for_highlight "\\* Create Budget"
capture main-menu
keys Enter
answer "How many Time-Payment accounts? (Z=Menu)" 1
answer "Enter code (5 letters or less). If none, press <ENTER>." CAR
answer "Enter ANNUAL Interest Rate (Format \`.000').If none, enter '0'" .08
answer "Enter  Escrow (ENTER '0' IF NONE)" 25.5
answer "Enter Balance (Omit '\$')" 4500
answer "Enter payment required when due." 210
answer "Enter how often paid" M
wait_for_text "Press any key."
keys Space
answer "How much are you behind on this item? (Enter '0' if none)" 0
item() {  # code, payment, frequency, [due month], amount behind
  answer "Enter code (5 letters or less). If none, press <ENTER>." "$1"
  answer "Enter payment required when due." "$2"
  answer "Enter how often paid" "$3"
  [ $# -eq 5 ] && answer "In which month is this item next due? (1-12)" "$4"
  answer "How much are you behind on this item? (Enter '0' if none)" "${!#}"
}
item RENT 650 M 0
item ELEC 85 M 40
item PHONE 38.90 M 0
item INS 300 Q 5 0
item GROC 320 M 0
item GAS 120 M 0
answer "Enter code (5 letters or less). If none, press <ENTER>." MISC
wait_for_text "Is this your last Code entry? (Y/N)"
keys Y
answer "Enter payment required when due." 60
wait_for_text "Any changes? (Y/N)"
capture budget-table
keys N
wait_for_text " To continue, press any key."
keys Space
wait_for_highlight "\\* Initiate Income/Savings Data"
keys Enter
wait_for_program purserep
wait_for_highlight "\\* Initiate Income/Savings Data"
keys Enter
wait_for_text "You will now be asked to list the code for each source of"
keys Space
income() {  # code, amount, frequency letter
  answer "Enter Source # $4 . If none, press <ENTER>." "$1"
  answer "Enter amount of Source:  $4 ?" "$2"
  wait_for_text "How often received?"
  keys "$3"
}
income PAY 1150 T 1
income BONUS 600 A 2
answer "Enter Source # 3 . If none, press <ENTER>." D
wait_for_text "Any Income changes (Y/N)? (Z=Menu)"
keys N
wait_for_text "To continue, press any key"
keys Space
wait_for_text "The flashing figure is your Power."
keys Space
wait_for_text "If you have no savings, press enter at each prompt. If you"
keys Space
answer "Total Savings? ?" 1200
answer "Enter code of Reserve acct # 1  (5 letters or less)" INS
answer "Enter amt. in Rsrve Acct  1 ?" 300
for account in 2 3 4 5; do answer "Enter code of Reserve acct # $account  (5 letters or less)" ""; done
wait_for_text "Any Savings changes (Y/N)? (Z=Menu)"
keys N
answer "What is current Balance of Checking Account? ?" 845.20
wait_for_text "Any change in Checking Account Balance? (Y/N)"
capture income-savings
# Leave without saving: the demo stays as Create Budget saved it.
keys C-c
wait_for_shell

run_example json-change "$monthly" \
  "budgdata export --json | jq '.backupMode = 4' | budgdata import --json -" \
  "budgdata export --csv --table scalars | grep backupMode"

# ---- the status page of tests/e2e/budget_session_test.sh ----
BUDGET_STATUS_CAPTURE=$out/status-page.txt "$top/tests/e2e/budget_session_test.sh" "$build" >/dev/null ||
  fail "tests/e2e/budget_session_test.sh failed"

# ---- a bank statement read against the monthly household ----
household=$work/household
mkdir -p "$household"
(cd "$household" && keelstep --cycle M >/dev/null &&
  budgdata export --json | jq -f "$here/monthly_household.jq" | budgdata import --json - >/dev/null)
cp "$top/bank_statement/fixtures/march_sgml.ofx" "$household/march.ofx"
printf 'debit | FRESHMART | GROC\ndebit | SHELL | GAS\n' >"$household/BANKRULES.txt"
# The electricity bill of 03-04 is in the journal already, as the Bank
# Statement screen records a line it brings in (with the bank's id).
printf '%s\n' "2026-03-04 (a1) payment ELEC" "    ; bankid: fitid:20260304002" \
  "    expenses:ELEC  \$84.20" "    assets:checking:envelope:ELEC  \$-84.20" >"$household/BUDGLOG.journal"
run_prompted statement "$household" "budgdata statement march.ofx"

# ---- the Bank Statement page of the session, on the same household ----
# Checking stands at 1000.00 before the statement's lines, which close it at
# 3476.30; nothing of the statement is in the journal yet.
page=$work/statement-page
mkdir -p "$page"
(cd "$page" && keelstep --cycle M >/dev/null &&
  budgdata export --json | jq -f "$here/monthly_household.jq" | jq '.checkingBalance = 1000' |
  budgdata import --json - >/dev/null)
cp "$top/bank_statement/fixtures/march_sgml.ofx" "$page/march.ofx"
cp "$household/BANKRULES.txt" "$page/BANKRULES.txt"
keys "cd $page && budget" Enter
answer "Please enter the date (MM-DD-YY)" "03-31-26"
wait_for_highlight "\\* Deposit"
for _ in 1 2 3 4 5 6; do keys Down; done
wait_for_highlight "\\* Bank Statement"
keys Enter
wait_for_text "Statement number, or its path"
keys Enter
wait_for_text "Arrows move, item number or code"
capture statement-page
keys Z
wait_for_text "BUDGET SESSION"
keys C-c
wait_for_shell
echo "$label: $(ls "$out" | wc -l) examples in $out"
