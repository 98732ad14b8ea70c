#!/usr/bin/env bash
# A switch starts only the suite's own programs, from the directory of the
# running one: the data directory (the current directory) holds executable
# files named tallyset, purserep and budget that would leave a marker file if
# they ever ran. tallyset switches to purserep, back to tallyset, to the
# budget program (no items yet) and back, then ends; no marker appears and every program
# that runs is the one in the build directory (/proc/PID/exe). The run is
# made three times: with a plain PATH, with the data directory first in PATH,
# and with tallyset started through a symbolic link that lies beside planted
# programs (the siblings come from the executable's directory, not argv[0]'s).
# Usage: tests/e2e/program_start_test.sh BUILD_DIR
# Exits 77 (skipped) only when tmux is missing.
set -euo pipefail
label="program start"
build=$(cd "${1:?usage: program_start_test.sh BUILD_DIR}" && pwd)
work=$(mktemp -d)
. "$(dirname "$0")/tmux_pane.sh"
need_tmux
need_programs tallyset purserep budget keelstep

data=$work/data
prepare_data "$data" --cycle M
plant() {
  printf '#!/bin/sh\ntouch %s/ran.%s\n' "$work" "$2" >"$1/$2"
  chmod 755 "$1/$2"
}
for program in tallyset purserep budget; do plant "$data" "$program"; done
links=$work/links
mkdir "$links"
ln -s "$build/tallyset" "$links/tallyset"
for program in purserep budget; do plant "$links" "$program"; done

# Waits for the program and checks that the process is the suite's own.
expect_program() {
  wait_for_program "$1"
  local pid exe
  pid=$(pane_program_pid)
  exe=$(readlink "/proc/$pid/exe" || true)
  [ "$exe" = "$build/$1" ] || fail "$1 runs from \"$exe\", expected $build/$1"
}

no_markers() {
  local found
  found=$(cd "$work" && ls ran.* 2>/dev/null | tr '\n' ' ' || true)
  [ -z "$found" ] || fail "$1: a planted program ran ($found)"
}

run_switches() {
  local name=$1 path=$2 tallyset=${3:-$build/tallyset}
  keys "clear; cd $data && PATH=$path $tallyset; echo \$? > $work/status.$name" Enter
  answer_date
  expect_program tallyset

  # tallyset -> purserep (Initiate Income/Savings Data).
  downs 3
  wait_for_highlight "\\* Initiate Income/Savings Data"
  keys Enter
  expect_program purserep
  keys Down
  wait_for_highlight "\\* Display Income and Savings"
  no_markers "$name: tallyset to purserep"

  # purserep -> tallyset (Create Budget): no date question after a switch.
  ups 4
  wait_for_highlight "\\* Create Budget"
  keys Enter
  expect_program tallyset
  keys Down
  wait_for_highlight "\\* Display Budget"
  screen_text | grep -qF "Please enter the date" && fail "$name: the date was asked again after the switch"
  keys Up
  wait_for_highlight "\\* Create Budget"
  no_markers "$name: purserep to tallyset"

  # tallyset -> budget and back.
  downs 6
  wait_for_highlight "\\* Load .BUDGET' Program"
  keys Enter
  expect_program budget
  wait_for_text "Create a budget first. Press any key to return to the menu."
  keys Space
  expect_program tallyset
  wait_for_highlight "\\* Create Budget"
  no_markers "$name: tallyset to budget and back"

  downs 9
  wait_for_highlight "\\* End Session"
  keys Enter
  wait_for_file "$work/status.$name"
  [ "$(cat "$work/status.$name")" = 0 ] || fail "$name: exit status $(cat "$work/status.$name"), expected 0"
  no_markers "$name: after End Session"
}

start_pane
run_switches plain_path /usr/bin:/bin
run_switches data_dir_first_in_path "$data:/usr/bin:/bin"
run_switches through_a_link "$links:/usr/bin:/bin" "$links/tallyset"

echo "$label: tallyset -> purserep -> tallyset -> budget -> tallyset ran only the suite's own programs, with a plain PATH, with the data directory first in PATH and started through a link beside planted programs (no planted program ran)"
