#!/usr/bin/env bash
# Installs the Debian packages the suite needs that this machine lacks, so
# that `make` is the one prerequisite: `make run` asks for the build
# packages, `make test` (and .ci/run) for all of them. Only missing packages
# are installed, with apt-get, through sudo when not run as root; it says
# what it installs. Nothing happens when everything is there.
# Usage: tools/install_prerequisites.sh build|test
set -euo pipefail
me="install_prerequisites"

# Compiling, linking and installing the five programs (budgdata reads and
# writes JSON; lld links the Release programs without the maths library; the
# budget session and budgdata read bank statements: OFX and QFX with libofx,
# found through pkg-config, CSV with libcsv).
build_packages=(cmake ninja-build g++ make lld pkg-config libncurses-dev nlohmann-json3-dev libofx-dev libcsv-dev)
# The test build, the end-to-end tests in tmux (jq for the scripted JSON
# changes), the fuzzers (clang with libFuzzer), the ledger checks of the
# exports and the journal (hledger), and the terminal benchmark (python3).
test_packages=(libgtest-dev tmux clang libclang-rt-14-dev hledger jq python3)

case "${1:-}" in
  build) wanted=("${build_packages[@]}") ;;
  test) wanted=("${build_packages[@]}" "${test_packages[@]}") ;;
  *)
    echo "usage: tools/install_prerequisites.sh build|test" >&2
    exit 2
    ;;
esac

if ! command -v dpkg-query >/dev/null; then
  echo "$me: not a Debian system; make sure these are installed: ${wanted[*]}" >&2
  exit 0
fi

missing=()
for package in "${wanted[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

as_root=()
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null; then
    echo "$me: these packages are missing and this is not root (no sudo): ${missing[*]}" >&2
    exit 1
  fi
  as_root=(sudo)
fi
echo "$me: installing ${missing[*]}"
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
