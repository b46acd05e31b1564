#!/usr/bin/env bash
# Runs bootdl against boardsim the way a reviewer does by hand: from the
# directory that holds the files, with the bootloader named bare.
#   bootdl_smoke.sh BOARDSIM BOOTDL WORKDIR
set -euo pipefail
boardsim="$1" bootdl="$2" work="$3"
rm -rf "$work" && mkdir -p "$work" && cd "$work"
# A 32-byte loader, and 32 bytes for 0x2000 in two records with CRLF line ends.
printf 'S123000000070E151C232A31383F464D545B626970777E858C939AA1A8AFB6BDC4CBD2D94C\nS9030000FC\n' > bootext.s19
printf 'S1132000000306090C0F1215181B1E2124272A2D64\r\nS1132010303336393C3F4245484B4E5154575A5D54\r\nS9030000FC\r\n' > user.s19
"$boardsim" > sim.out 2>&1 &
sim=$!
trap 'kill -INT $sim 2>/dev/null || true; wait $sim 2>/dev/null || true' EXIT
for _ in $(seq 50); do grep -q /dev/pts sim.out && break; sleep 0.1; done
pts=$(grep -o '/dev/pts/[0-9]*' sim.out | head -1)
"$bootdl" --port "$pts" --bootloader bootext.s19 --mode ram user.s19 | tee out.txt
grep -q '^Done! 32 Transferred$' out.txt
# Again on a relative port path, taken against the current directory; the
# board takes the second 0xFF after its idle second as a reset.
mkdir -p runs/x && ln -sfn "$pts" runs/x/com
sleep 1.2
"$bootdl" --port runs/x/com --bootloader bootext.s19 --mode ram user.s19 | tee out2.txt
grep -q '^Done! 32 Transferred$' out2.txt
