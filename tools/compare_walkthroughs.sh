#!/usr/bin/env bash
# Compares what the end-to-end walk-throughs of two builds left behind, after
# the parts that differ from run to run (temporary paths, step ids, pids)
# are made alike. Keep each build's files with E2E_KEEP:
#   (cd build-a && E2E_KEEP=/tmp/a ctest -R e2e); (cd build-b && E2E_KEEP=/tmp/b ctest -R e2e)
#   tools/compare_walkthroughs.sh /tmp/a /tmp/b
# Programs copied into a walk-through and shell histories are left out.
set -euo pipefail
[ $# = 2 ] || { echo "usage: $0 KEPT_BEFORE KEPT_AFTER" >&2; exit 2; }

normalised() {
  find "$1" -type f ! -path '*/bin/*' ! -name .bash_history ! -name install.log | LC_ALL=C sort |
    while IFS= read -r file; do
      echo "== ${file#"$1"/}"
      if [ ! -s "$file" ] || grep -Iq . "$file"; then
        sed -E 's@/tmp/tmp\.[A-Za-z0-9]+@TMP@g; s@\([0-9a-f]{16}\)@(ID)@g; s@pid [0-9]+@pid N@g; s@/[^ ]*/build[^/ ]*/@BUILD/@g' "$file"
      else
        md5sum <"$file" | cut -c1-32
      fi
    done
}

diff <(normalised "$1") <(normalised "$2") && echo "walk-throughs: the same"
