#!/usr/bin/env bash
# Keeps the layers honest: console/ knows nothing above it, core/ knows no
# program, and the three programs and the two tools (tallyset, purserep, the
# budget session, budgdata, keelstep) stand on the core alone, never
# including one another. The bank statements' library (bank_statement/)
# stands at the core's level: it uses the core, and only the budget session
# and budgdata use it. The benchmarks include only the core and the
# program they measure. Every project include ("dir/file.h") of every
# source file is checked against what its directory may use; the tests
# beside the code may also use the shared test support (tests/support).
# A planted fault in a scratch tree must be caught first, so that a checker
# that matches nothing cannot pass.
# Usage: tests/layers_test.sh SOURCE_DIR
set -euo pipefail
root=$(cd "${1:?usage: layers_test.sh SOURCE_DIR}" && pwd)

# What each directory may include besides itself.
allowed_for() {
  case $1 in
    console) echo "" ;;
    core) echo "console" ;;
    bank_statement) echo "console core" ;;
    budget_session | budgdata) echo "console core bank_statement" ;;
    budget_init | income_savings | keelstep) echo "console core" ;;
    bench) echo "console core budget_session bank_statement tests" ;;
    tests/support) echo "console core" ;;
    *) echo "-" ;;
  esac
}

# Prints one line per include that leaves the layers; fails when there is any.
check_tree() {
  local tree=$1 dir file target found=0
  for dir in console core bank_statement budget_init income_savings budget_session budgdata keelstep bench tests/support; do
    [ -d "$tree/$dir" ] || continue
    local allowed
    allowed=" $dir $(allowed_for "$dir") "
    for file in "$tree/$dir"/*.cc "$tree/$dir"/*.h; do
      [ -f "$file" ] || continue
      while IFS= read -r target; do
        case $file in *_test.cc | *_test_support.h | *_test_fixture.h | *_fuzz.cc)
          [ "$target" = tests ] && continue ;;
        esac
        [ "$dir" = tests/support ] && [ "$target" = tests ] && continue
        if [[ $allowed != *" $target "* ]]; then
          echo "${file#"$tree"/} includes $target/"
          found=1
        fi
      done < <(sed -nE 's@^[[:space:]]*#[[:space:]]*include[[:space:]]*"([a-z_]+)/.*@\1@p' "$file")
    done
  done
  return $found
}

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/core" "$scratch/budget_init" "$scratch/budget_session" "$scratch/keelstep" \
  "$scratch/bank_statement" "$scratch/income_savings"
printf '#include "core/suite.h"\n#include "budget_init/tally_run.h"\n' >"$scratch/core/planted.cc"
printf '#include "income_savings/purse_run.h"\n' >"$scratch/budget_init/planted.cc"
printf '#include "budgdata/show.h"\n' >"$scratch/budget_session/planted.cc"
printf '#include "budget_session/session_run.h"\n' >"$scratch/keelstep/planted.cc"
# The statements' library may include the core, never a program that uses it.
printf '#include "core/status.h"\n#include "budget_session/session_run.h"\n' >"$scratch/bank_statement/planted.cc"
printf '#include "bank_statement/statement.h"\n' >"$scratch/income_savings/planted.cc"
if planted=$(check_tree "$scratch"); then
  echo "layers: the planted includes went unnoticed"
  exit 1
fi
[ "$(echo "$planted" | wc -l)" = 6 ] || { echo "layers: planted faults reported as: $planted"; exit 1; }

if ! report=$(check_tree "$root"); then
  echo "layers: includes against the direction of the layers:"
  echo "$report"
  exit 1
fi
echo "layers: ok"
