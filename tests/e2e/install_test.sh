#!/usr/bin/env bash
# The installed suite works on its own: `cmake --install BUILD --prefix TMP`
# puts the five programs into TMP/bin and the four manual pages into
# TMP/share/man/man1; each page renders without warnings (when man is
# there). In tmux (80x25) the installed tallyset switches to the installed
# purserep and back (no date question the second time). With the installed
# budget removed, choosing "Load `BUDGET' Program" stops tallyset with status
# 1 and "BUDGET: File not found" on the restored terminal, BUDGDATA unchanged.
# Usage: tests/e2e/install_test.sh BUILD_DIR
# Exits 77 (skipped) only when tmux is missing.
set -euo pipefail
label="install"
build=$(cd "${1:?usage: install_test.sh BUILD_DIR}" && pwd)
work=$(mktemp -d)
. "$(dirname "$0")/tmux_pane.sh"
need_tmux

prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 ||
  fail "cmake --install failed: $(tail -5 "$work/install.log")"
programs="tallyset purserep keelstep budget budgdata"
pages="tallyset purserep keelstep budget budgdata"
for program in $programs; do
  [ -f "$prefix/bin/$program" ] && [ -x "$prefix/bin/$program" ] || fail "bin/$program not installed"
done
for page in $pages; do
  [ -f "$prefix/share/man/man1/$page.1" ] || fail "share/man/man1/$page.1 not installed"
done

man_note="man not found; pages not rendered"
if command -v man >/dev/null; then
  man_note="the five pages render without warnings"
  for page in $pages; do
    if ! MANWIDTH=80 man --warnings -l "$prefix/share/man/man1/$page.1" >"$work/man.out" 2>"$work/man.err"; then
      fail "man -l $page.1 failed: $(head -5 "$work/man.err")"
    fi
    if ! grep -q "NAME" "$work/man.out"; then
      # A minimised system whose man only prints a notice.
      man_note="man renders nothing here; pages not checked"
      break
    fi
    [ ! -s "$work/man.err" ] || fail "man -l $page.1 warns: $(head -5 "$work/man.err")"
  done
fi

# Waits for the program and checks that it is the installed one.
expect_program() {
  wait_for_program "$1"
  local exe
  exe=$(readlink "/proc/$(pane_program_pid)/exe" || true)
  [ "$exe" = "$prefix/bin/$1" ] || fail "$1 runs from \"$exe\", expected $prefix/bin/$1"
}

data=$work/data
mkdir -p "$data"
(cd "$data" && "$prefix/bin/keelstep" --cycle B >/dev/null 2>&1 </dev/null) || fail "the installed keelstep failed"
"$prefix/bin/budgdata" check "$data/BUDGDATA" >/dev/null || fail "the installed budgdata does not accept keelstep's BUDGDATA"
cp "$data/BUDGDATA" "$work/BUDGDATA.before"

start_pane
keys "cd $data && stty -a > $work/stty.before; $prefix/bin/tallyset; echo \$? > $work/status; stty -a > $work/stty.after" Enter
answer_date
expect_program tallyset

downs 3
wait_for_highlight "\\* Initiate Income/Savings Data"
keys Enter
expect_program purserep
keys Down
wait_for_highlight "\\* Display Income and Savings"

ups 4
wait_for_highlight "\\* Create Budget"
keys Enter
expect_program tallyset
keys Down
wait_for_highlight "\\* Display Budget"
screen_text | grep -qF "Please enter the date" && fail "the date was asked again after the switch"

# A program of the suite that is missing stops the switch with a message.
rm "$prefix/bin/budget"
downs 5
wait_for_highlight "\\* Load .BUDGET' Program"
keys Enter
wait_for_file "$work/stty.after"
[ "$(cat "$work/status")" = 1 ] || fail "exit status $(cat "$work/status") after a missing budget, expected 1"
diff "$work/stty.before" "$work/stty.after" >/dev/null ||
  fail "stty -a differs afterwards: $(diff "$work/stty.before" "$work/stty.after" || true)"
wait_for_shell
screen_text | grep -qF "BUDGET: File not found" || fail "no \"BUDGET: File not found\" after the switch to a missing budget"
cmp -s "$data/BUDGDATA" "$work/BUDGDATA.before" || fail "BUDGDATA changed by the switches"

echo "$label: five programs in bin and five pages in share/man/man1 ($man_note); the installed tallyset switches to purserep and back without the date question; a missing budget stops it with status 1 and \"BUDGET: File not found\""
