#!/usr/bin/env bash
# The command line of every program of the suite, run in an empty directory
# with no terminal (stdin /dev/null, output to files): --help prints the
# version line and the usage, --version the version line, both with status 0
# and nothing on stderr; an unknown option gives one line on stderr and
# status 2. A program that opened the terminal or read its files would fail
# here (no terminal, no BUDGDATA), and the directory stays empty. Each option
# that --help lists is in the program's manual page and each option of the
# page is in --help. A help written to a full device fails with status 1.
# The hand-over's "--hand-over <fd>" passes the check. -h is --help; after
# "--" no word is an option. Outside a data directory, and with a -C
# directory that is not there, the full-screen programs say so, under their
# name, before the terminal is touched.
# Usage: tests/e2e/command_line_test.sh BUILD_DIR
set -euo pipefail
label="command line"
build=$(cd "${1:?usage: command_line_test.sh BUILD_DIR}" && pwd)
pages=$(cd "$(dirname "$0")/../../docs/man" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "$label: $*"; exit 1; }

run_in_empty_dir() {  # program words...; sets status, out, err
  local program=$1; shift
  mkdir "$work/dir"
  status=0
  (cd "$work/dir" && exec "$build/$program" "$@" </dev/null >"$work/out" 2>"$work/err") || status=$?
  out=$(cat "$work/out"); err=$(cat "$work/err")
  [ -z "$(ls -A "$work/dir")" ] || fail "$program $*: wrote $(ls -A "$work/dir")"
  rmdir "$work/dir"
}

# The options a text names, long (--name) and short (-C), and the end of
# the options (--), one a line, sorted.
options_of() {
  local text
  text=$(cat)
  {
    grep -oE -- '(^|[^a-z-])--[a-z][a-z-]*' <<<"$text" | grep -oE -- '--[a-z-]+'
    grep -oE -- '(^|[ [(|])-[A-Za-z]([] ,|)]|$)' <<<"$text" | grep -oE -- '-[A-Za-z]'
    grep -qE -- '(^|[ [])--([] ]|$)' <<<"$text" && echo "--"
  } | sort -u
}

version=""
for program in tallyset purserep budget keelstep budgdata; do
  [ -x "$build/$program" ] || fail "$build/$program is not built"

  run_in_empty_dir "$program" --version
  [ "$status" -eq 0 ] || fail "$program --version: status $status ($err)"
  [[ "$out" =~ ^$program\ \(household\ budget\ suite\)\ [0-9]+\.[0-9]+\.[0-9]+$ ]] ||
    fail "$program --version printed: $out"
  [ -z "$err" ] || fail "$program --version wrote to stderr: $err"
  this_version=${out##* }
  [ -z "$version" ] || [ "$version" = "$this_version" ] || fail "$program is version $this_version, not $version"
  version=$this_version

  run_in_empty_dir "$program" --help
  [ "$status" -eq 0 ] || fail "$program --help: status $status ($err)"
  [ "$(head -1 <<<"$out")" = "$program (household budget suite) $version" ] || fail "$program --help begins: $(head -1 <<<"$out")"
  [[ "$(sed -n 2p <<<"$out")" == "usage: $program"* ]] ||
    fail "$program --help has no usage line: $(sed -n 2p <<<"$out")"
  [ -z "$err" ] || fail "$program --help wrote to stderr: $err"
  help_options=$(options_of <<<"$out")
  printf '%s\n' "$out" >"$work/help"

  run_in_empty_dir "$program" -h
  [ "$status" -eq 0 ] && [ "$out" = "$(cat "$work/help")" ] || fail "$program -h: status $status, not the help of --help"

  # After "--" no word is an option: --help there is no request for help.
  run_in_empty_dir "$program" -- --help
  [ "$status" -ne 0 ] && [[ "$out" != *usage:* ]] || fail "$program -- --help: status $status, printed $out"

  run_in_empty_dir "$program" --no-such-option
  [ "$status" -eq 2 ] || fail "$program --no-such-option: status $status"
  [ -z "$out" ] || fail "$program --no-such-option wrote to stdout: $out"
  [ "$(wc -l <"$work/err")" -eq 1 ] || fail "$program --no-such-option: not one line: $err"
  [[ "$err" == "$program: "*"--no-such-option"*"--help)" ]] || fail "$program --no-such-option said: $err"

  page=$pages/$program.1
  [ -f "$page" ] || fail "$program has no manual page"
  # The options the page describes, not those of the other tools it shows
  # (its examples, and lines that run hledger or jq).
  page_options=$(sed '/^\.SH EXAMPLES/,/^\.SH /d; /hledger \\-\|jq \\-/d; s/\\-/-/g' "$page" | options_of)
  [ "$help_options" = "$page_options" ] ||
    fail "$program: --help lists [$(echo $help_options)], $program.1 lists [$(echo $page_options)]"
  # The page tells what the program reads from its environment, the status
  # of a wrong command line, and names every other program of the suite.
  grep -qx '.SH ENVIRONMENT' "$page" || fail "$program.1 has no ENVIRONMENT section"
  exit_status=$(sed -n '/^\.SH EXIT STATUS/,/^\.SH/p' "$page" | tr '\n' ' ')
  [[ "$exit_status" == *".B 2 "* || "$exit_status" == *" 2 for a wrong"* ]] ||
    fail "$program.1: EXIT STATUS leaves out 2, which a wrong option gives"
  for other in tallyset purserep budget keelstep budgdata; do
    [ "$other" = "$program" ] && continue
    sed -n '/^\.SH SEE ALSO/,$p' "$page" | grep -qx ".BR $other (1),\?" ||
      fail "$program.1: SEE ALSO leaves out $other(1)"
  done
done

# keelstep's help and page say the same of the backup modes, and the
# program takes what they say (a negative mode).
run_in_empty_dir keelstep --help
[[ "$out" == *"0, 3 or negative none"* ]] || fail "keelstep --help on the backup modes: $(grep -A1 -- --backup <<<"$out")"
grep -qF '0, 3 or negative = no copy' "$pages/keelstep.1" || fail "keelstep.1 on the backup modes differs"

# Outside a data directory: what to do, under the program's name, before the
# terminal or a file is touched; a -C directory that is not there is named.
for program in tallyset purserep budget; do
  run_in_empty_dir "$program"
  expected="$program: no data set in $work/dir (neither BUDGDATA nor CLRVALUE is there): create one with \"keelstep --cycle M\", or start $program in your data directory or with -C DIR"
  [ "$status" -eq 1 ] && [ "$err" = "$expected" ] || fail "$program outside a data directory: status $status, said: $err"
  run_in_empty_dir "$program" -C "$work/nowhere"
  expected="$program: the data directory $work/nowhere cannot be used (No such file or directory)"
  [ "$status" -eq 1 ] && [ "$err" = "$expected" ] || fail "$program -C $work/nowhere: status $status, said: $err"
  run_in_empty_dir "$program" --
  [ "$status" -eq 1 ] && [[ "$err" == "$program: no data set in "* ]] || fail "$program --: status $status, said: $err"
done
run_in_empty_dir keelstep -C "$work/nowhere" --cycle M
[ "$status" -eq 1 ] && [ "$err" = "keelstep: the data directory $work/nowhere cannot be used (No such file or directory)" ] ||
  fail "keelstep -C $work/nowhere: status $status, said: $err"

# A help that cannot be written is a failure, said on stderr.
status=0
"$build/tallyset" --help </dev/null >/dev/full 2>"$work/err" || status=$?
[ "$status" -eq 1 ] || fail "tallyset --help >/dev/full: status $status"
[ "$(cat "$work/err")" = "tallyset: the standard output cannot be written" ] || fail "tallyset --help >/dev/full said: $(cat "$work/err")"

# Past the command-line check, the program wants its terminal.
run_in_empty_dir tallyset --hand-over 5
[ "$status" -eq 1 ] || fail "tallyset --hand-over 5: status $status ($err)"
[[ "$err" != *"unknown option"* ]] || fail "tallyset --hand-over 5 refused as an option: $err"

echo "$label: --help, --version and a wrong option on five programs (version $version); usage and pages agree"
