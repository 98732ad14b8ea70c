#!/usr/bin/env bash
# The terminal benchmark's floor (bench/floor_terminal.c) does no more than
# the programs must: it takes from the locale exactly the categories the
# programs take (console/ncurses_backend.cc, the character type alone), so
# that the floor's start carries no locale work the programs do not do (the
# whole locale opened some 23 files more and made every ratio read low).
# Usage: tests/e2e/bench_floor_test.sh BUILD_DIR (not used)
set -euo pipefail
label="bench floor"
top=$(cd "$(dirname "$0")/../.." && pwd)
fail() { echo "$label: $*"; exit 1; }
categories() { grep -oE 'setlocale\((LC_[A-Z]+|[A-Z_]+)' "$1" | sed 's/setlocale(//' | sort -u; }
floor=$(categories "$top/bench/floor_terminal.c")
programs=$(grep -rhoE 'setlocale\((LC_[A-Z]+)' "$top/console" "$top/core" --include=*.cc \
  --exclude=*_test.cc | sed 's/setlocale(//' | sort -u)
[ -n "$floor" ] || fail "the floor takes nothing from the locale"
[ "$floor" = "$programs" ] ||
  fail "the floor takes the locale categories [$(echo $floor)], the programs [$(echo $programs)]"
echo "$label: the floor and the programs take the same locale categories ($(echo $floor))"
