#!/usr/bin/env bash
# The command line of every program of the suite, run in an empty directory
# with no terminal (stdin /dev/null, output to files): --help prints the
# version line and the usage, --version the version line, both with status 0
# and nothing on stderr; an unknown option gives one line on stderr and
# status 2. A program that opened the terminal or read its files would fail
# here (no terminal, no BUDGDATA), and the directory stays empty. Each option
# that --help lists is in the program's manual page and each option of the
# page is in --help. A help written to a full device fails with status 1.
# The hand-over's "--hand-over <fd>" passes the check.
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

# The long options a text names, one a line, sorted.
options_of() { grep -oE -- '(^|[^a-z-])--[a-z][a-z-]*' | grep -oE -- '--[a-z-]+' | sort -u; }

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

  run_in_empty_dir "$program" --no-such-option
  [ "$status" -eq 2 ] || fail "$program --no-such-option: status $status"
  [ -z "$out" ] || fail "$program --no-such-option wrote to stdout: $out"
  [ "$(wc -l <"$work/err")" -eq 1 ] || fail "$program --no-such-option: not one line: $err"
  [[ "$err" == "$program: "*"--no-such-option"*"--help)" ]] || fail "$program --no-such-option said: $err"

  page=$pages/$program.1
  if [ -f "$page" ]; then
    page_options=$(sed 's/\\-/-/g' "$page" | options_of)
    [ "$help_options" = "$page_options" ] ||
      fail "$program: --help lists [$(echo $help_options)], $program.1 lists [$(echo $page_options)]"
  fi
done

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
