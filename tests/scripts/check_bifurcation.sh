#!/usr/bin/env bash
# Runs the bifurcation script headless and checks what it leaves: the picture and the statistics.
set -euo pipefail
kestrix=$1
script=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
"$kestrix" --batch "$script" > dialogs.txt
test -s bifurcation_labels.png || { echo "no picture"; exit 1; }
grep -q "^Plot Stats:" bifurcation_labels_stats.txt || { echo "no plot statistics"; exit 1; }
grep -q " first crossings" bifurcation_labels_stats.txt || { echo "no first crossings"; exit 1; }
grep -q "^counters c1c2c3" bifurcation_labels_stats.txt || { echo "no counters"; exit 1; }
echo "bifurcation diagram with labels: picture and statistics written"
