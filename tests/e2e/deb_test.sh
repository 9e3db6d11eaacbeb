#!/usr/bin/env bash
# The Debian package: cpack builds it from the build tree; it declares its dependencies,
# recommends stockfish, holds the program and its data under /usr, and lintian finds no
# error in it. Skipped (status 77) where lintian is not installed.
source "$(dirname "$0")/lib.sh"

command -v lintian >/dev/null || { echo "lintian is not installed: the package is not checked"; exit 77; }
BUILD_DIR=$(dirname "$TARNEL_BIN")
out=$(new_dir package)
cpack --config "$BUILD_DIR/CPackConfig.cmake" -G DEB -B "$out" >"$E2E_OUTPUT_DIR/cpack.txt" 2>&1 ||
  fail "cpack failed: $(tail -n 20 "$E2E_OUTPUT_DIR/cpack.txt")"
deb=$(ls "$out"/tarnel_*.deb 2>/dev/null | head -n1)
[ -n "$deb" ] || fail "cpack made no .deb in $out"

dpkg-deb -f "$deb" Depends | grep -q 'libwxgtk3.2' || fail "the package does not depend on wxWidgets"
dpkg-deb -f "$deb" Depends | grep -q "libc6" || fail "the package does not declare its C library"
[ "$(dpkg-deb -f "$deb" Recommends)" = "stockfish, sound-theme-freedesktop, libcanberra0" ] ||
  fail "the package does not recommend stockfish, the desktop's event sounds and the sound library"
[ -n "$(dpkg-deb -f "$deb" Homepage)" ] || fail "the package names no home page"
dpkg-deb -c "$deb" >"$E2E_OUTPUT_DIR/contents.txt"
for file in ./usr/bin/tarnel ./usr/share/tarnel/config ./usr/share/tarnel/pieces/mirel_bases.png ./usr/share/tarnel/pieces/cburnett.png \
  ./usr/share/applications/tarnel.desktop ./usr/share/icons/hicolor/scalable/apps/tarnel.svg \
  ./usr/share/man/man6/tarnel.6.gz ./usr/share/tarnel/help/index.html ./usr/share/tarnel/help/keys.html; do
  grep -q " $file\$" "$E2E_OUTPUT_DIR/contents.txt" || fail "the package has no $file"
done
# The dependencies can be met from the system's package lists.
apt-get -s install "$deb" >"$E2E_OUTPUT_DIR/apt.txt" 2>&1 ||
  fail "the package cannot be installed: $(tail -n 5 "$E2E_OUTPUT_DIR/apt.txt")"

lintian --tag-display-limit 0 "$deb" >"$E2E_OUTPUT_DIR/lintian.txt" 2>&1 || true
if grep -q '^E:' "$E2E_OUTPUT_DIR/lintian.txt"; then
  fail "lintian reports errors: $(grep '^E:' "$E2E_OUTPUT_DIR/lintian.txt")"
fi
# Built as Debian builds: stack protector, fortified functions, full RELRO. A sanitized
# build leaves the hardening flags out on purpose, and is not checked for them.
if ! grep -q '^TARNEL_SANITIZE:BOOL=ON' "$BUILD_DIR/CMakeCache.txt"; then
  lintian --tag-display-limit 0 -I --pedantic "$deb" >"$E2E_OUTPUT_DIR/lintian-all.txt" 2>&1 || true
  if grep -E 'hardening-no-(relro|fortify-functions|bindnow|stackprotector)' "$E2E_OUTPUT_DIR/lintian-all.txt"; then
    fail "the program is not built with the hardening flags"
  fi
fi
grep '^W:' "$E2E_OUTPUT_DIR/lintian.txt" || true  # warnings are shown, not failed on
echo "package test passed: $(basename "$deb")"
