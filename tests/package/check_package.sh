#!/usr/bin/env bash
# Builds the .deb from a build folder, unpacks it into a temporary root as dpkg would install it,
# and checks what a player's desktop relies on: the files, the menu entry, the metainfo, the
# dependencies, and that the installed binary starts and plays on its installed assets.
# usage: check_package.sh BUILD_DIR VERSION WORK_DIR
set -euo pipefail
build="$1" version="$2" work="$3"
fail() { echo "package: $*" >&2; exit 1; }

rm -rf "$work"
mkdir -p "$work"
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/pkg" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log" >&2; fail "cpack failed"; }
deb="$work/pkg/tuftwick_${version}_amd64.deb"
[ -f "$deb" ] || fail "no $deb (cpack made: $(ls "$work/pkg"))"

depends="$(dpkg-deb -f "$deb" Depends)"
for lib in libc6 libstdc++6 libsdl2-2.0-0 libsdl2-ttf-2.0-0 libsqlite3-0 libepoxy0 \
           libfontconfig1 libgl1 libcairo2 fonts-wqy-microhei; do
  grep -q "\b$lib\b" <<<"$depends" || fail "Depends lacks $lib: $depends"
done
[ "$(dpkg-deb -f "$deb" Package)" = tuftwick ] || fail "package name is not tuftwick"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "package version is not $version"

root="$work/root"
dpkg -x "$deb" "$root"
usr="$root/usr"
app=org.tuftwick.Tuftwick
for f in bin/tuftwick share/tuftwick/shop.json share/applications/$app.desktop share/metainfo/$app.metainfo.xml \
         share/icons/hicolor/scalable/apps/tuftwick.svg; do
  [ -f "$usr/$f" ] || fail "missing /usr/$f"
done
[ -x "$usr/bin/tuftwick" ] || fail "/usr/bin/tuftwick is not executable"
ls "$usr"/share/man/man6/tuftwick.6* >/dev/null 2>&1 || fail "missing the man page in /usr/share/man/man6"

# Each PNG is the size its folder says: width and height sit at bytes 16-23 of the header.
for size in 48 64 128 256 512; do
  png="$usr/share/icons/hicolor/${size}x${size}/apps/tuftwick.png"
  [ -f "$png" ] || fail "missing the ${size}px icon"
  read -r w h < <(od -An -tu1 -j16 -N8 "$png" | awk '{print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}')
  [ "$w" = "$size" ] && [ "$h" = "$size" ] || fail "the ${size}px icon is ${w}x${h}"
done

# The menu entry starts a binary the package installs and names an icon it installs.
desktop="$usr/share/applications/$app.desktop"
exec_bin="$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")"
[ -x "$usr/bin/$exec_bin" ] || fail "the menu entry runs '$exec_bin', which is not in /usr/bin"
[ "$(sed -n 's/^Icon=//p' "$desktop")" = tuftwick ] || fail "the menu entry's icon is not tuftwick"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$desktop" || fail "desktop-file-validate refuses $desktop"
else
  echo "package: desktop-file-validate not installed, entry not validated"
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$usr/share/metainfo/$app.metainfo.xml" || fail "appstreamcli refuses the metainfo"
  grep -q "<release version=\"$version\"" "$usr/share/metainfo/$app.metainfo.xml" || fail "metainfo lacks release $version"
fi
if command -v man >/dev/null; then
  page="$(MANWIDTH=100 man -l "$(ls "$usr"/share/man/man6/tuftwick.6*)" 2>&1)" || fail "man cannot render the page"
  grep -q -- "--version" <<<"$page" || fail "the man page lacks --version"
fi

exe="$usr/bin/tuftwick"
[ "$("$exe" --version)" = "tuftwick $version" ] || fail "--version says '$("$exe" --version)'"
# Fifteen simulated minutes (a few seconds) headless, from a fresh save, on the installed assets.
"$exe" --headless --autoplay --minutes 15 --save-dir "$work/save" >"$work/run.log" 2>&1 ||
  { cat "$work/run.log" >&2; fail "the installed binary failed to run"; }
grep -q "^headless: 54000 ticks" "$work/run.log" || { cat "$work/run.log" >&2; fail "no headless summary"; }
grep -q "built-in" "$work/run.log" && { cat "$work/run.log" >&2; fail "the installed binary fell back to built-in data"; }
# It reads those installed assets and no others: broken, they stop it with the file named.
echo '{ "map1": ' >"$usr/share/tuftwick/shop.json"
set +e
"$exe" --headless --frames 10 --save-dir "$work/save" >"$work/broken.log" 2>&1
code=$?
set -e
[ "$code" = 2 ] || { cat "$work/broken.log" >&2; fail "a broken installed shop.json gave exit $code, not 2"; }
grep -q "$usr/share/tuftwick/shop.json" "$work/broken.log" || { cat "$work/broken.log" >&2; fail "the error does not name the installed shop.json"; }
[ "$(wc -l <"$work/broken.log")" = 1 ] || { cat "$work/broken.log" >&2; fail "the error is not one line"; }
echo "package: $deb checks out"
