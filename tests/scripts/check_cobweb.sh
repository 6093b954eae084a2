#!/usr/bin/env bash
# Runs the cobweb script headless and checks what it leaves: the picture and the statistics.
set -euo pipefail
source "$(dirname "$0")/run_batch.sh"
run_batch "$@"
test -s cobweb_over_f2.png || { echo "no picture"; exit 1; }
grep -q "^Plot Stats:" cobweb_over_f2_stats.txt || { echo "no graph statistics"; exit 1; }
grep -q "^ 20  " cobweb_over_f2_stats.txt || { echo "iterate 20 missing"; exit 1; }
grep -q 'New value for N' dialogs.txt || { echo "N was not asked for"; exit 1; }
echo "cobweb over f^2: picture and statistics written"
