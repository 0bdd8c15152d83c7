#!/usr/bin/env bash
# Builds the Debian package of zelvan, morvik, radtool and mca_emulator
# (a release build of its own, in build-package/), and checks it with lintian.
# The package lands in build-package/.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
launcher=()
if command -v ccache >/dev/null 2>&1; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
fi
cmake -S . -B build-package -G Ninja -DCMAKE_BUILD_TYPE=Release -DRAD_TESTS=OFF "${launcher[@]}"
cmake --build build-package -j"$(nproc)"
(cd build-package && cpack)
deb=$(ls -t build-package/*.deb | head -n 1)
lintian --no-tag-display-limit "$deb" || true
if lintian "$deb" 2>/dev/null | grep -q '^E:'; then
  echo "package.sh: lintian reports errors" >&2
  exit 1
fi
echo "package.sh: $deb"
