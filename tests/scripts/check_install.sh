#!/usr/bin/env bash
# The desktop install: cmake --install into a DESTDIR puts every file in place, the menu entry
# passes desktop-file-validate, the installed program finds its manual, and the .deb that
# `make package` builds lists the packages it depends on.
set -uo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $1"; exit 1; }

DESTDIR="$work/root" cmake --install "$build" --prefix /usr > "$work/install.txt" 2>&1 ||
  fail "cmake --install: $(cat "$work/install.txt")"
root="$work/root/usr"
for f in bin/kestrix share/applications/kestrix.desktop \
         share/icons/hicolor/scalable/apps/kestrix.svg share/mime/packages/kestrix.xml \
         share/kestrix/docs/index.html; do
  test -s "$root/$f" || fail "$f is not installed"
done
test -x "$root/bin/kestrix" || fail "the installed program cannot run"
desktop-file-validate "$root/share/applications/kestrix.desktop" || fail "desktop-file-validate"
grep -q '<glob pattern="\*.asu"/>' "$root/share/mime/packages/kestrix.xml" || fail "no *.asu glob"
grep -q '^MimeType=application/x-kestrix-setup;$' "$root/share/applications/kestrix.desktop" ||
  fail "the entry does not open set-up files"

# The installed program shows the installed manual.
cd "$work"
printf 'dump debug debug.txt\n' > debug.kx
XDG_CONFIG_HOME="$work/config" "$root/bin/kestrix" --batch debug.kx > /dev/null 2>&1 ||
  fail "the installed program does not run"
grep -q "$root/share/kestrix/docs/index.html" debug.txt || fail "manual: $(grep docs debug.txt)"

cmake --build "$build" --target package > "$work/package.txt" 2>&1 ||
  fail "make package: $(tail -20 "$work/package.txt")"
deb=$(ls -t "$build"/kestrix_*.deb | head -1)
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libqt6widgets6 libqt6gui6 libpng16-16 libc6 libstdc++6; do
  [[ $depends == *"$lib"* ]] || fail "the .deb does not depend on $lib: $depends"
done
listing=$(dpkg-deb -c "$deb")
[[ $listing == *./usr/share/applications/kestrix.desktop* ]] || fail "the .deb has no menu entry"
echo "install: every file in place, entry valid, manual found; .deb depends on $depends"
