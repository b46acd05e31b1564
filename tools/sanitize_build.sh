#!/usr/bin/env bash
# Configures (once) the build tree shared by the sanitizer checks: clang
# with AddressSanitizer and UndefinedBehaviorSanitizer, and the fuzz target.
# Prints the tree's directory.
#   tools/sanitize_build.sh
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build-sanitize"
flags="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="$flags" -DYAS_FUZZ=ON >&2
fi
echo "$build"
