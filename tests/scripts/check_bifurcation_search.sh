#!/usr/bin/env bash
# Runs the verbose bifurcation search headless and checks its dialogs, statistics and picture.
set -euo pipefail
source "$(dirname "$0")/run_batch.sh"
run_batch "$@"
test -s bifurcation_search.png || { echo "no picture"; exit 1; }
grep -q "^\[Alert\] Ready to Search Blue MIDline for periodic points\.\.\.$" dialogs.txt ||
  { echo "no mid-line message"; exit 1; }
test "$(grep -c " | Keep Going? -> " dialogs.txt)" = 3 || { echo "not three questions"; exit 1; }
grep -q "^\[Information\] Zoom In? -> OK$" dialogs.txt || { echo "no zoom"; exit 1; }
grep -q "^\*\* START Bif Search \*\*" bifurcation_search_stats.txt || { echo "no start"; exit 1; }
grep -q "^Step #:    3" bifurcation_search_stats.txt || { echo "no third step"; exit 1; }
echo "verbose bifurcation search: dialogs answered, picture written"
