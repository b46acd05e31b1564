#!/usr/bin/env bash
# Configures (once) and builds everything into build/.
set -euo pipefail
cd "$(dirname "$0")"
if [ ! -f build/build.ninja ]; then
  cmake -S . -B build -G Ninja
fi
# Qt's moc step does not notice a header that appears in an existing build
# tree (the link then misses its meta-object code), so its generated files
# are dropped whenever the set of headers has changed.
headers=$(find ide -name '*.h' | sort | sha1sum)
if [ "$(cat build/.headers 2>/dev/null)" != "$headers" ]; then
  find build -name '*_autogen' -type d -prune -exec rm -rf {} +
  echo "$headers" > build/.headers
fi
cmake --build build --parallel "$(nproc)"
