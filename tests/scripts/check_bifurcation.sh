#!/usr/bin/env bash
# Runs the bifurcation script headless and checks what it leaves: the picture and the statistics.
set -euo pipefail
source "$(dirname "$0")/run_batch.sh"
run_batch "$@"
test -s bifurcation_labels.png || { echo "no picture"; exit 1; }
grep -q "^Plot Stats:" bifurcation_labels_stats.txt || { echo "no plot statistics"; exit 1; }
grep -q " first crossings" bifurcation_labels_stats.txt || { echo "no first crossings"; exit 1; }
grep -q "^counters c1c2c3" bifurcation_labels_stats.txt || { echo "no counters"; exit 1; }
echo "bifurcation diagram with labels: picture and statistics written"
