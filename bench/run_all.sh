#!/usr/bin/env bash
# Runs every benchmark on a Release build and prints its figures:
#   data_file_bench       the save (and read) of BUDGDATA against one write
#                         of the same bytes with fsync and rename;
#   terminal_bytes_bench  the bytes one menu move sends to the terminal
#                         against the least any terminal program must send;
#   startup_bench.py      start-up to the first menu against a process that
#                         only brings the terminal up and down.
# The figures are timings of this machine: run it on a quiet one.
# Usage: bench/run_all.sh [BUILD_DIR] [RUNS]   (default build/, 20 start-up runs)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$top/build}" && pwd)
runs=${2:-20}

build_type=$(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$build/CMakeCache.txt" 2>/dev/null || true)
if [ "$build_type" != Release ]; then
  echo "bench: $build is a ${build_type:-unknown} build; the figures are meant for a Release build (make bench)" >&2
fi
cmake --build "$build" --target tallyset keelstep budget terminal_floor bench_all >/dev/null

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
status=0
figures=()

# Runs one benchmark program, showing its output; false when it is missing or fails.
run_bench() {
  local name=$1
  shift
  echo "== $name"
  if [ ! -x "$build/$name" ]; then
    echo "$name: not built (Google Benchmark, Debian package libbenchmark-dev, was not found)"
    return 1
  fi
  local ok=true
  "$build/$name" --benchmark_color=false "$@" >"$out/$name.raw" 2>&1 || ok=false
  # Colour escapes removed: the figures are read from the text.
  sed 's/\x1b\[[0-9;]*m//g' "$out/$name.raw" >"$out/$name.txt"
  if [ "$ok" = false ]; then
    cat "$out/$name.txt"
    echo "$name: FAILED"
    status=1
    return 1
  fi
  cat "$out/$name.txt"
}

# The value of a counter as Google Benchmark prints it ("move=120").
counter() { grep -o " $1=[0-9.k]*" "$out/$2.txt" | head -1 | cut -d= -f2; }

if run_bench data_file_bench; then
  figures+=("save time: $(sed -n 's/^save \/ floor (one write + fsync + rename): //p' "$out/data_file_bench.txt") x one write with fsync and rename (data_file_bench)")
fi
if run_bench terminal_bytes_bench; then
  figures+=("bytes per menu move: $(counter move terminal_bytes_bench) against a floor of $(counter floor terminal_bytes_bench), ratio $(counter move_per_floor terminal_bytes_bench) (terminal_bytes_bench)")
fi

echo "== startup_bench.py"
if ! command -v python3 >/dev/null; then
  echo "startup_bench.py: python3 not found; skipped"
elif python3 "$top/bench/startup_bench.py" "$build" --runs "$runs" >"$out/startup.txt" 2>&1; then
  cat "$out/startup.txt"
  figures+=("start-up to the first menu: $(sed -n 's/^ratio to the floor: first menu \([0-9.]*\),.*/\1/p' "$out/startup.txt") x the floor (startup_bench.py $build --runs $runs)")
else
  cat "$out/startup.txt"
  echo "startup_bench.py: FAILED"
  status=1
fi

echo "== figures"
for figure in "${figures[@]}"; do echo "$figure"; done
exit $status
