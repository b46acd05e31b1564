#!/usr/bin/env bash
# Builds the assembler with AddressSanitizer and UndefinedBehaviorSanitizer
# (clang), runs its tests, then runs the libFuzzer target for a bounded time.
#   asm/fuzz/run_checks.sh [fuzz seconds, default 60]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
seconds="${1:-60}"
build="$("$root/tools/sanitize_build.sh")"
cmake --build "$build" --parallel "$(nproc)" --target yas6811 yas6811_tests yas6811_fuzz
(cd "$build/asm/tests" && ASAN_OPTIONS=detect_leaks=1 ./yas6811_tests)
corpus="$build/fuzz-corpus"
mkdir -p "$corpus"
cp "$here"/seeds/*.s "$corpus"/
"$build/asm/yas6811_fuzz" -seed=1 -max_total_time="$seconds" -max_len=4096 -dict="$here/yas6811.dict" \
  -print_final_stats=1 "$corpus"
