#!/usr/bin/env bash
# The command line: --threads and --batch in either order; anything else prints the usage and
# fails; a bad "threads" setting is reported and passed over.
set -uo pipefail
kestrix=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
export XDG_CONFIG_HOME="$work/config"  # the settings of this test only
printf 'click cmdPageChoice 9\ndump labels labels.txt\n' > script.kx
fail() { echo "$1"; exit 1; }

for args in "--threads 1 --batch script.kx" "--batch script.kx --threads 2"; do
  rm -f labels.txt
  "$kestrix" $args > out.txt 2> err.txt || fail "kestrix $args failed: $(cat err.txt)"
  test -s labels.txt || fail "kestrix $args did not run the script"
done

for args in "--frobnicate" "--threads 0 --batch script.kx" "--threads two --batch script.kx" \
            "--threads" "--batch" "--threads 1 --threads 2 --batch script.kx" "script.kx"; do
  if "$kestrix" $args > out.txt 2> err.txt; then fail "kestrix $args succeeded"; fi
  grep -q "^usage: kestrix" err.txt || fail "kestrix $args printed no usage"
  test ! -s out.txt || fail "kestrix $args wrote to standard output"
done

# Failures a script meets are reported as FILE:LINE with a non-zero exit.
mkdir folder
if "$kestrix" --batch folder > out.txt 2> err.txt; then fail "a folder ran as a script"; fi
grep -q "^kestrix: folder:1: cannot read the script" err.txt || fail "a folder: $(cat err.txt)"
printf 'click cmdPageChoice 9\ndump state /dev/full\n' > full.kx
if "$kestrix" --batch full.kx > out.txt 2> err.txt; then fail "a dump to a full device passed"; fi
grep -q "^kestrix: full.kx:2: cannot write /dev/full" err.txt || fail "/dev/full: $(cat err.txt)"

mkdir -p config/Kestrix
printf '[General]\nthreads=none\n' > config/Kestrix/kestrix.conf
"$kestrix" --batch script.kx > out.txt 2> err.txt || fail "a bad setting stopped the program"
grep -q "ignoring the setting threads=none" err.txt || fail "a bad setting went unreported"
printf '[General]\nthreads=1\n' > config/Kestrix/kestrix.conf
"$kestrix" --batch script.kx > out.txt 2> err.txt || fail "threads=1 failed"
! grep -q "ignoring" err.txt || fail "threads=1 was reported"
# A desktop whose locale writes numbers with a decimal comma: the program still writes points.
mkdir locales
localedef -i de_DE -f UTF-8 locales/de_DE.UTF-8 2> err.txt ||
  fail "cannot make the de_DE locale (install-deps installs locales): $(cat err.txt)"
printf 'dump state state.txt\n' > state.kx
LOCPATH="$work/locales" LC_ALL=de_DE.UTF-8 "$kestrix" --batch state.kx > out.txt 2> err.txt ||
  fail "the de_DE run failed: $(cat err.txt)"
grep -q "^x.-2\.25$" state.txt || fail "numbers in the de_DE locale: $(head -1 state.txt)"

echo "options: usage on bad input, --threads with --batch in either order, the setting read, points in any locale"
