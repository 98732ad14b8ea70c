#!/usr/bin/env bash
# Links planted in a shared data directory by another user (uid 4242):
# BUDGDATA.BAK -> the victim's .bashrc and PRINTOUT.TXT -> the victim's
# notes. Ctrl-P (no spooler) leaves the notes as they were; a save writes
# BUDGDATA through the link the user made himself (to a synced folder) and
# then stops with status 1, naming the planted link and its owner, with
# .bashrc untouched and both planted links still in place.
# Usage: tests/e2e/planted_links_test.sh BUILD_DIR
# Exits 77 (skipped) without tmux, or when not run as root (planting a link
# of another owner needs chown -h).
set -euo pipefail
label="planted links"
build=$(cd "${1:?usage: planted_links_test.sh BUILD_DIR}" && pwd)
work=$(mktemp -d)
. "$(dirname "$0")/tmux_pane.sh"
need_tmux
need_programs tallyset keelstep
[ "$(id -u)" = 0 ] || { echo "$label: needs root to plant links of another owner; skipped"; exit 77; }

home=$work/home
data=$work/shared
synced=$work/synced
mkdir -p "$home" "$synced"
prepare_data "$data" --cycle M --backup 4
# The user's own link: BUDGDATA lives in a synced folder.
mv "$data/BUDGDATA" "$synced/BUDGDATA"
ln -s "$synced/BUDGDATA" "$data/BUDGDATA"
old_inode=$(stat -c %i "$synced/BUDGDATA")
printf 'export PATH\n' >"$home/.bashrc"
printf 'my notes\n' >"$home/notes.txt"
ln -s "$home/.bashrc" "$data/BUDGDATA.BAK"
ln -s "$home/notes.txt" "$data/PRINTOUT.TXT"
chown -h 4242:4242 "$data/BUDGDATA.BAK" "$data/PRINTOUT.TXT"

# No lp on this PATH: a print goes to PRINTOUT.TXT.
mkdir "$work/bin"
start_pane "$work/bin:/usr/bin:/bin"
keys "cd $data && $build/tallyset 2> $work/err; echo \$? > $work/status" Enter
answer_date
keys C-p
# Create Budget, Z at its first question, Y: the save and its copy.
keys Enter
wait_for_text "How many Time-Payment accounts? (Z=Menu)"
keys Z Enter
wait_for_text "Save data? (Y/N)"
keys Y
wait_for_file "$work/status"

[ "$(cat "$work/status")" = 1 ] || fail "tallyset ended with $(cat "$work/status"), expected 1"
expected="tallyset: BUDGDATA.BAK: the symbolic link BUDGDATA.BAK is owned by uid 4242, not by you or root, so it is not followed; nothing was written"
[ "$(cat "$work/err")" = "$expected" ] || fail "tallyset said \"$(cat "$work/err")\", expected \"$expected\""
[ "$(cat "$home/.bashrc")" = "export PATH" ] || fail ".bashrc was changed: $(head -c 200 "$home/.bashrc")"
[ "$(cat "$home/notes.txt")" = "my notes" ] || fail "the print was appended to notes.txt"
[ -L "$data/BUDGDATA.BAK" ] && [ -L "$data/PRINTOUT.TXT" ] || fail "a planted link was replaced"
[ -L "$data/BUDGDATA" ] || fail "the user's own BUDGDATA link was replaced"
[ "$(stat -c %i "$synced/BUDGDATA")" != "$old_inode" ] || fail "the save did not reach the synced BUDGDATA"
[ "$(ls -A "$home" | sort | tr '\n' ' ')" = ".bashrc notes.txt " ] || fail "new files in the victim's home: $(ls -A "$home")"
echo "planted links: neither the save's copy nor the print follows another user's link; the user's own link is followed"
