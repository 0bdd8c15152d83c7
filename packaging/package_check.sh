#!/usr/bin/env bash
# Builds the Debian package from a configured and built tree, unpacks it into
# a temporary root with dpkg -x, and checks what an install would give.
# Usage: package_check.sh BUILD_DIR
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cpack --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 || {
  cat "$work/cpack.log"; exit 1; }
deb=$(ls "$work"/out/*.deb)
echo "package: $(basename "$deb")"
dpkg-deb --info "$deb" | sed -n 's/^ \(Depends\|Package\|Version\):/\1:/p'

root="$work/root"
dpkg -x "$deb" "$root"
fail=0
for f in usr/bin/zelvan usr/bin/morvik usr/bin/radtool usr/bin/mca_emulator \
         usr/share/applications/sk.radlab.zelvan.desktop \
         usr/share/applications/sk.radlab.morvik.desktop \
         usr/share/metainfo/sk.radlab.zelvan.metainfo.xml \
         usr/share/metainfo/sk.radlab.morvik.metainfo.xml \
         usr/share/icons/hicolor/scalable/apps/zelvan.svg \
         usr/share/icons/hicolor/scalable/apps/morvik.svg \
         usr/share/man/man1/zelvan.1.gz usr/share/man/man1/morvik.1.gz \
         usr/share/man/man1/radtool.1.gz usr/share/man/man1/mca_emulator.1.gz \
         usr/share/doc/radlab/copyright usr/share/doc/radlab/changelog.gz; do
  [ -e "$root/$f" ] || { echo "missing: /$f"; fail=1; }
done
# The manual, when the build made it (it needs pandoc).
if [ -f "$build/manual/sk/manual.html" ]; then
  for f in usr/share/doc/radlab/manual/{sk,en}/manual.{html,pdf}; do
    [ -s "$root/$f" ] || { echo "missing: /$f"; fail=1; }
  done
  ls "$root"/usr/share/doc/radlab/manual/sk/img/*.png >/dev/null 2>&1 || {
    echo "missing: the manual's pictures"; fail=1; }
fi

# The installed programs answer without a display.
"$root/usr/bin/radtool" --version | grep -qx 'radtool [0-9.]*' || { echo "radtool --version"; fail=1; }
env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$root/usr/bin/zelvan" --help \
  | grep -q '^usage: zelvan' || { echo "zelvan --help"; fail=1; }

if command -v lintian >/dev/null 2>&1; then
  # Errors fail the check; warnings are shown.
  lintian --no-tag-display-limit "$deb" >"$work/lintian.txt" 2>&1 || true
  cat "$work/lintian.txt"
  if grep -q '^E:' "$work/lintian.txt"; then echo "lintian reports errors"; fail=1; fi
else
  echo "lintian not installed: not checked"
fi
exit $fail
