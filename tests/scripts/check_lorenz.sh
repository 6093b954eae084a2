#!/usr/bin/env bash
# Runs the Lorenz script headless beside the sample data file and checks what it leaves: both
# pictures and the statistics of both plots.
set -euo pipefail
source "$(dirname "$0")/run_batch.sh"
run_batch "$@"
for p in lorenz_stereo lorenz_recovery; do
  test -s $p.png || { echo "no picture $p.png"; exit 1; }
  grep -q "^Plot Stats:" ${p}_stats.txt || { echo "no statistics for $p"; exit 1; }
done
grep -q "^last Time 499.0" lorenz_recovery_stats.txt || { echo "the data file was not used"; exit 1; }
echo "lorenz: stereo and state-recovery pictures and statistics written"
