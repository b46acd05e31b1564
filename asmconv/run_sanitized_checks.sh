#!/usr/bin/env bash
# Builds yasconv with AddressSanitizer and UndefinedBehaviorSanitizer
# (clang) and runs its tests there, the seeded random-input run among them.
# Shares the sanitizer build tree of the assembler's checks.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/.." && pwd)"
build="$("$root/tools/sanitize_build.sh")"
# The end-to-end test assembles with the sanitized yas6811 too.
cmake --build "$build" --parallel "$(nproc)" --target yasconv yas6811 yasconv_tests
(cd "$build/asmconv/tests" && ASAN_OPTIONS=detect_leaks=1 ./yasconv_tests)
