#!/usr/bin/env bash
# Logic files (everything in a subsystem folder that is not a *_window, *_dialog,
# *_view or *_ui file) may use QtCore and QtSerialPort only. Qt's include root
# would let a QtGui or QtWidgets header compile there, so this check rejects it.
set -euo pipefail
cd "$(dirname "$0")/.."

qt_root=$(dirname "$(find /usr/include -type d -name QtWidgets -path '*qt6*' -print -quit)")
if [ -z "$qt_root" ] || [ ! -d "$qt_root" ]; then
  echo "check-layers: Qt 6 headers not found" >&2
  exit 2
fi

forbidden=$(mktemp)
trap 'rm -f "$forbidden"' EXIT
for module in QtGui QtWidgets QtCharts QtPrintSupport QtOpenGL QtOpenGLWidgets; do
  [ -d "$qt_root/$module" ] || continue
  echo "$module" >> "$forbidden"
  ls "$qt_root/$module" | grep -v '\.h$' >> "$forbidden" || true
  ls "$qt_root/$module" | grep '\.h$' | sed 's/\.h$//' | sed 's/$/.h/' >> "$forbidden" || true
done
sort -u -o "$forbidden" "$forbidden"

status=0
subsystems="core device measurement tables analysis analysis_226ra workingpoint chambers spectra output widgets shell apps/radtool records"
for dir in $subsystems; do
  [ -d "$dir" ] || continue
  for file in "$dir"/*.h "$dir"/*.cpp; do
    [ -e "$file" ] || continue
    case "$file" in *_window.* | *_dialog.* | *_view.* | *_ui.*) continue ;; esac
    while IFS= read -r header; do
      if [[ "$header" == */* ]]; then
        checked=${header%%/*}   # <QtWidgets/QWidget> is judged by its module
      else
        checked=$header         # <QWidget> by its name
      fi
      if grep -qxF "$checked" "$forbidden"; then
        echo "check-layers: $file includes <$header>, a window-layer header" >&2
        status=1
      fi
    done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*<\([^>]*\)>.*/\1/p' "$file")
  done
done

# Dependencies point down. core/ is the ground: it includes no other subsystem.
# shell/ is the composition root on top: only the programs, the tests, the fuzz targets and the
# benchmarks include it.
project_includes() {
  sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$1"
}
for file in core/*.h core/*.cpp; do
  [ -e "$file" ] || continue
  while IFS= read -r header; do
    case "$header" in
      */*)
        folder=${header%%/*}
        if [ "$folder" != core ] && [ -d "$folder" ]; then
          echo "check-layers: $file includes \"$header\"; core/ includes no other subsystem" >&2
          status=1
        fi
        ;;
    esac
  done < <(project_includes "$file")
done
while IFS= read -r file; do
  case "$file" in
    apps/* | tests/* | fuzz/* | bench/* | tools/bench_* | shell/*) continue ;;
  esac
  while IFS= read -r header; do
    case "$header" in
      shell/*)
        echo "check-layers: $file includes \"$header\"; only apps/, tests/, fuzz/ and the benchmarks include shell/" >&2
        status=1
        ;;
    esac
  done < <(project_includes "$file")
done < <(find . -path ./build -prune -o -path './build-*' -prune -o -path ./.git -prune -o \
           \( -name '*.h' -o -name '*.cpp' \) -print | sed 's#^\./##')
exit $status
