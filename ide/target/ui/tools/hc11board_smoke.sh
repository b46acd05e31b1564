#!/usr/bin/env bash
# Runs bootdl with the built bootint.s19 against hc11board over a real pty,
# in real time, and checks the simulated chip's EEPROM afterwards.
#   hc11board_smoke.sh HC11BOARD BOOTDL BOOTINT WORKDIR
set -euo pipefail
board="$1" bootdl="$2" bootint="$3" work="$4"
rm -rf "$work" && mkdir -p "$work" && cd "$work"
# 32 bytes for 0xB600 in two records, CRLF line ends.
printf 'S113B600000306090C0F1215181B1E2124272A2DCE\r\nS113B610303336393C3F4245484B4E5154575A5DBE\r\nS9030000FC\r\n' > user.s19
printf '\x00\x03\x06\x09\x0c\x0f\x12\x15\x18\x1b\x1e\x21\x24\x27\x2a\x2d\x30\x33\x36\x39\x3c\x3f\x42\x45\x48\x4b\x4e\x51\x54\x57\x5a\x5d' > want.bin
"$board" --dump "$work/mem" > sim.out 2>&1 &
sim=$!
trap 'kill -INT $sim 2>/dev/null || true; wait $sim 2>/dev/null || true' EXIT
for _ in $(seq 50); do grep -q /dev/pts sim.out && break; sleep 0.1; done
pts=$(grep -o '/dev/pts/[0-9]*' sim.out | head -1)
"$bootdl" --port "$pts" --bootloader "$bootint" --mode internal --echo normal user.s19 | tee out.txt
grep -q '^Done! 32 Transferred$' out.txt
kill -INT $sim
wait $sim
trap - EXIT
cat sim.out
head -c 32 mem.eeprom | cmp - want.bin
