#!/usr/bin/env bash
# Times an NFC-e at the cash desk: a concluded invoice of one service order of 10 parts, its
# "NFC-e " (TNFCeFatura: the settings, the questions, the list), the NFC-e window made from it,
# its "Transmitir" (numbered, signed with the CSC, sent to the tests' loopback authority on
# 127.0.0.1 and authorised) and the receipt printed to a loopback raw printer, up to the receipt's
# last byte there. The authority's own time is left out: a relay in front of it times each wait
# from the kernel's arrival of the request's last byte to the reply's first byte handed back, so
# the relay's own hops count as the authority's, and that is taken off each run. Prints the median
# of N runs after a warm-up (target: under 100 ms), beside it the figure with the relay's hops
# counted as the program's, and the process's processor time over the same span.
# While the NFC-e window, its making or its sending are not in the build, it fails at once naming
# the missing step (and a run stuck anywhere ends it within a minute).
# Usage: benchmarks/nfce.sh [runs]   (BUILD_DIR names the build folder, build/ by default)
set -euo pipefail
cd "$(dirname "$0")/.."
RUNS=${1:-31}
export QT_QPA_PLATFORM=offscreen
. benchmarks/comum/constroi.sh
constroi_benchmark nfce
"$BENCH/nfce_bench" "$RUNS"
