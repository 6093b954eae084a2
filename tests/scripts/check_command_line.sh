#!/usr/bin/env bash
# The command line as a table: each option, bad values, an unknown option, a missing file, with
# the exit status and the stream the text goes to; then kestrix render: the set-up inside the
# picture, a file opened from the command line, frames, no partial file after a failure, and
# memory far below the picture's size.
set -uo pipefail
kestrix=$1
setup=$2  # a set-up file of the program
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
export XDG_CONFIG_HOME="$work/config"
fail() { echo "FAIL: $1"; exit 1; }

printf 'dump state state.txt\n' > dump.kx
cp "$setup" wide.asu
sed -i 's/^x .*/x  -1.5/; s/^W .*/W   300/' wide.asu
echo "not a set-up" > notes.txt

# args | exit status | stream (out, err) | text expected there
cases=(
  "--help|0|out|Usage: kestrix \[options\] \[FILE\]"
  "-h|0|out|kestrix render \[SETUP\] --plot KIND"
  "--version|0|out|^kestrix [0-9]"
  "-v|0|out|^kestrix [0-9]"
  "render --help|0|out|--plot <KIND>"
  "--batch dump.kx|0|out|"
  "--threads 2 --batch dump.kx|0|out|"
  "--batch dump.kx wide.asu|0|out|"
  "--threads 0 --batch dump.kx|2|err|--threads 0: give a whole number"
  "--threads x --batch dump.kx|2|err|--threads x: give a whole number"
  "--threads|2|err|Missing value after '--threads'"
  "--frobnicate|2|err|Unknown option 'frobnicate'"
  "missing.asu|2|err|cannot open missing.asu: no such file"
  "notes.txt|2|err|notes.txt is neither a set-up file"
  "wide.asu wide.asu|2|err|one file to open at most"
  "--batch missing.kx|2|err|cannot read the script missing.kx"
  "render --size 300x200 --output a.png|2|err|render needs --plot KIND"
  "render --plot spiral --output a.png|2|err|--plot spiral: not a kind of picture"
  "render --plot mandelbrot --size 300|2|err|--size 300: give WxH"
  "render --plot mandelbrot --size 1x200 --output a.png|2|err|--size 1x200: give WxH"
  "render --plot mandelbrot --size 300x200|2|err|render needs --output FILE"
  "render --plot mandelbrot --output a.bmp|2|err|--output a.bmp: the picture's name must end in .png"
  "render missing.asu --plot graph --output a.png|2|err|cannot open missing.asu"
  "render --plot graph --output a.png --frames 3|2|err|--frames needs --vary"
  "render --plot graph --output a.png --frames 0 --vary C:0:1|2|err|--frames 0: give a whole number"
  "render --plot graph --output a.png --frames 2 --vary Q:0:1|2|err|--vary Q:0:1: give LETTER:FROM:TO"
  "render --plot graph --output a.png --frames 2 --vary zoom:-2|2|err|the zoom factor must be a number above 0"
  "render --plot graph --output a.png --bogus|2|err|Unknown option 'bogus'"
  "render --plot graph --size 300x200 --output no/such/folder/a.png|1|err|cannot write no/such/folder/a.png"
  "render --plot lorenz --size 300x200 --output lorenz.png|0|out|"
  "render --plot lorenz-2d --size 300x200 --output lorenz2.png|0|out|"
)
for row in "${cases[@]}"; do
  IFS='|' read -r args status stream text <<< "$row"
  # shellcheck disable=SC2086
  "$kestrix" $args > out.txt 2> err.txt
  got=$?
  [[ $got == "$status" ]] || fail "kestrix $args: exit $got, not $status ($(cat err.txt))"
  [[ -z $text ]] || grep -q -- "$text" "$stream.txt" || fail "kestrix $args: no \"$text\" on std$stream"
  if [[ $status == 0 ]]; then
    grep -v '^QStandardPaths' err.txt | grep -q . && fail "kestrix $args wrote to stderr: $(cat err.txt)"
  else
    test ! -s out.txt || fail "kestrix $args wrote to stdout on failure"
  fi
done
ls no/such/folder/a.png* 2> /dev/null && fail "a failed render left a file"
test -s lorenz.png && test -s lorenz2.png || fail "the Lorenz renders are missing"

# A set-up file on the command line is read as "Set Up" reads it.
"$kestrix" --batch dump.kx wide.asu > /dev/null 2>&1
grep -q "^x.-1\.5$" state.txt || fail "the file opened has not set x: $(grep '^x' state.txt)"

# A render carries its set-up; reading the picture back restores the window.
"$kestrix" render wide.asu --plot orbit-diagram --size 400x300 --output od.png 2> err.txt ||
  fail "render: $(cat err.txt)"
printf 'answer od.png\nclick cmdReadFile\ndump state state.txt\n' > read.kx
"$kestrix" --batch read.kx > /dev/null 2> err.txt || fail "reading the render back: $(cat err.txt)"
grep -q "^x.-1\.5$" state.txt || fail "the render's set-up: $(grep '^x' state.txt)"
grep -q "^PicWidthPx.400$" state.txt || fail "the render's width: $(grep PicWidthPx state.txt)"

# The script line render W H FILE draws the last picture again at any size.
printf 'render 300 200 early.png\n' > early.kx
"$kestrix" --batch early.kx > out.txt 2> err.txt && fail "a render before any picture passed"
grep -q "early.kx:1: render: no picture drawn yet" err.txt || fail "early render: $(cat err.txt)"
printf 'click cmdPlotODFull\nclick cmdPageChoice 9\nrender 300 200 again.png\n' > again.kx
"$kestrix" --batch again.kx > out.txt 2> err.txt || fail "the render line: $(cat err.txt)"
test -s again.png || fail "the render line wrote no picture"

# Frames: numbered pictures, one parameter moving.
"$kestrix" render --plot graph --size 200x200 --output f.png --frames 3 --vary C:-2:0.25 2> err.txt ||
  fail "frames: $(cat err.txt)"
for i in 1 2 3; do test -s "f-000$i.png" || fail "frame $i missing"; done
cmp -s f-0001.png f-0003.png && fail "the frames do not change"

# Memory: a 6000 x 6000 orbit diagram in less than its 32-bit picture alone (144 MB; the canvas
# path holds two of them): the program and one band.
/usr/bin/time -f '%M' -o rss.txt "$kestrix" render --plot orbit-diagram --size 6000x6000 \
  --output big.png 2> err.txt || fail "the big render: $(cat err.txt)"
rss=$(tail -1 rss.txt)
((rss < 120000)) || fail "the 6000-px render took $rss KB"
ls big.png.part 2> /dev/null && fail "a finished render left its part file"

# Memory on the canvas path: an 8000-px orbit diagram saved as PNG holds the picture and its one
# copy (244 MB each), no third one for the temporary copy nor for the saving.
printf 'click cmdPageChoice 9\nanswer 8000\nkey w shift\nclick optWIDTH 7\nclick cmdPlotODFull\nsave poster.png\n' \
  > poster.kx
/usr/bin/time -f '%M' -o rss.txt "$kestrix" --batch poster.kx > /dev/null 2> err.txt ||
  fail "the 8000-px script: $(cat err.txt)"
posterRss=$(tail -1 rss.txt)
((posterRss <= 560000)) || fail "the 8000-px orbit diagram saved as PNG took $posterRss KB"
test -s poster.png || fail "the 8000-px picture was not saved"

echo "command line: ${#cases[@]} cases; render: set-up inside, frames, no partial file, ${rss} KB at 6000x6000;" \
  "${posterRss} KB for an 8000-px orbit diagram saved as PNG"
