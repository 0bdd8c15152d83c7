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
# The subsystem folders from the ground up. A folder includes only folders
# before it in this list (and itself), so the include graph between folders
# has no cycle.
order="core records samples device chambers factors tables analysis analysis_226ra evaluation output reports spectra measurement workingpoint shell"
subsystems="$order apps/radtool"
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

# Dependencies point down the order above: core/ is the ground and includes no
# other subsystem; shell/ is the composition root on top. Above every subsystem
# stand the programs, the tests, the fuzz targets, the benchmarks and the
# tools; of those, only apps/, tests/, fuzz/, the benchmarks and the manual's
# picture tool (which starts the real program) include shell/.
declare -A rank
i=0
for dir in $order; do
  rank[$dir]=$i
  i=$((i + 1))
done
project_includes() {
  sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$1"
}
while IFS= read -r file; do
  from=${file%%/*}
  while IFS= read -r header; do
    [[ "$header" == */* ]] || continue
    to=${header%%/*}
    [ "$to" != "$from" ] && [ -d "$to" ] || continue
    if [ -n "${rank[$from]+set}" ]; then
      if [ -z "${rank[$to]+set}" ]; then
        echo "check-layers: $file includes \"$header\"; $to/ stands above every subsystem" >&2
        status=1
      elif [ "${rank[$to]}" -gt "${rank[$from]}" ]; then
        echo "check-layers: $file includes \"$header\"; $to/ stands above $from/ (order: $order)" >&2
        status=1
      fi
    elif [ "$to" = shell ]; then
      case "$file" in
        apps/* | tests/* | fuzz/* | bench/* | tools/bench_* | tools/manual_shots.cpp) ;;
        *)
          echo "check-layers: $file includes \"$header\"; only apps/, tests/, fuzz/, the benchmarks and tools/manual_shots.cpp include shell/" >&2
          status=1
          ;;
      esac
    fi
  done < <(project_includes "$file")
done < <(find . -path ./build -prune -o -path './build-*' -prune -o -path ./.git -prune -o \
           \( -name '*.h' -o -name '*.cpp' \) -print | sed 's#^\./##')
exit $status
