#!/usr/bin/env bash
# tools/install_prerequisites.sh against stand-ins for dpkg-query, apt-get,
# sudo and id that log what they are asked: with everything installed it
# calls no apt-get and says nothing; "build" installs only the missing build
# packages, "test" the missing ones of both lists, through sudo when not
# root and without it as root; not root without sudo it names the packages
# and fails; a wrong word is status 2. Both make targets and .ci/run call it
# with the mode they need. The README names the same two lists.
# Usage: tests/e2e/install_prerequisites_test.sh BUILD_DIR (not used)
set -euo pipefail
label="install prerequisites"
top=$(cd "$(dirname "$0")/../.." && pwd)
script=$top/tools/install_prerequisites.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "$label: $*"; exit 1; }

stubs=$work/stubs
mkdir "$stubs"
cat >"$stubs/dpkg-query" <<'STUB'
#!/bin/sh
for last; do :; done
grep -qx "$last" "$FAKE_INSTALLED" && printf 'install ok installed' || exit 1
STUB
cat >"$stubs/apt-get" <<'STUB'
#!/bin/sh
echo "apt-get $*" >>"$FAKE_LOG"
STUB
cat >"$stubs/sudo" <<'STUB'
#!/bin/sh
echo "sudo" >>"$FAKE_LOG"
exec "$@"
STUB
cat >"$stubs/id" <<'STUB'
#!/bin/sh
echo "$FAKE_UID"
STUB
chmod +x "$stubs"/*
all="cmake ninja-build g++ make lld pkg-config libncurses-dev nlohmann-json3-dev libofx-dev libcsv-dev libgtest-dev tmux clang libclang-rt-14-dev hledger jq python3"

# installed packages, uid, mode, PATH; sets status, out, log
attempt() {
  tr ' ' '\n' <<<"$1" >"$work/installed"
  : >"$work/log"
  status=0
  out=$(FAKE_INSTALLED=$work/installed FAKE_LOG=$work/log FAKE_UID=$2 PATH=$4 "$script" $3 2>&1) || status=$?
  log=$(cat "$work/log")
}
path=$stubs:/usr/bin:/bin

attempt "$all" 1000 test "$path"
[ "$status" -eq 0 ] && [ -z "$out" ] && [ -z "$log" ] || fail "all installed: status $status, said '$out', ran '$log'"

attempt "$(sed 's/cmake //; s/tmux //' <<<"$all")" 1000 build "$path"
[ "$status" -eq 0 ] || fail "build: status $status ($out)"
[ "$out" = "install_prerequisites: installing cmake" ] || fail "build said: $out"
expected=$'sudo\napt-get update -qq\nsudo\napt-get install -y -qq cmake'
[ "$log" = "$expected" ] || fail "build ran: $log"

attempt "$(sed 's/cmake //; s/tmux //' <<<"$all")" 0 test "$path"
[ "$out" = "install_prerequisites: installing cmake tmux" ] || fail "test said: $out"
[ "$log" = $'apt-get update -qq\napt-get install -y -qq cmake tmux' ] || fail "test as root ran: $log"

# Not root and no sudo: only the stand-ins without sudo, and the system's shell tools.
nosudo=$work/nosudo
mkdir "$nosudo"
for tool in dpkg-query apt-get id; do ln -s "$stubs/$tool" "$nosudo/$tool"; done
for tool in bash env grep cat tr; do ln -s "$(command -v $tool)" "$nosudo/$tool"; done
attempt "make" 1000 build "$nosudo"
[ "$status" -eq 1 ] || fail "no sudo: status $status"
[[ "$out" == *"not root (no sudo): cmake ninja-build g++ lld pkg-config libncurses-dev nlohmann-json3-dev libofx-dev libcsv-dev" ]] || fail "no sudo said: $out"
[ -z "$log" ] || fail "no sudo ran: $log"

attempt "$all" 1000 everything "$path"
[ "$status" -eq 2 ] || fail "a wrong mode: status $status"

# The README names the same two lists as the script, in its order.
listed() { grep -E "^$1=\(" "$script" | sed -E 's/^[a-z_]+=\((.*)\)$/\1/'; }
readme=$(tr '\n' ' ' <"$top/README.md" | sed -E 's/  +/ /g')
readme_build=$(sed -E 's/.*asks only for what building the programs needs \(([^)]*)\).*/\1/' <<<"$readme" | sed 's/,//g')
readme_test=$(sed -E 's/.*`make test` also for ([^.]*)\..*/\1/' <<<"$readme" | sed 's/,//g; s/ and / /')
[ "$readme_build" = "$(listed build_packages)" ] ||
  fail "the README's build packages are \"$readme_build\", the script's \"$(listed build_packages)\""
[ "$readme_test" = "$(listed test_packages)" ] ||
  fail "the README's test packages are \"$readme_test\", the script's \"$(listed test_packages)\""

# The callers: make run and make test, and the CI script.
cd "$top"
dry_run() { env -u MAKEFLAGS -u MAKELEVEL make -n "$1" >"$work/make.$1"; }
dry_run run && grep -qx 'tools/install_prerequisites.sh build' "$work/make.run" ||
  fail "make run does not install the build packages"
! grep -q 'install_prerequisites.sh test' "$work/make.run" || fail "make run installs the test packages"
dry_run test && grep -qx 'tools/install_prerequisites.sh test' "$work/make.test" ||
  fail "make test does not install the test packages"
grep -q '^tools/install_prerequisites.sh test$' .ci/run || fail ".ci/run does not call the script"

echo "$label: nothing done when installed; only the missing packages, with sudo when not root; make run, make test and .ci/run call it"
