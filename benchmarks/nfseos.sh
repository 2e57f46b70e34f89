#!/usr/bin/env bash
# Times the NFS-e of a service order in an engine city (Fortaleza, Ginfes): "PREPARAR NFS-e" opened
# for a 10-service order (the RPS made from it), "Emitir" (numbered, signed, sent over TLS to the
# tests' loopback provider on 127.0.0.1 with the client certificate demanded, the batch consulted
# until the note is "EM" with the order's note number) and the issued note's PDF. The order is made
# untimed before each run. The 26-second countdown before the consult is skipped and the provider
# answers at once: both are the provider's time. Prints the median of N runs after a warm-up
# (target: under 200 ms) and the medians of the three steps.
# Usage: benchmarks/nfseos.sh [runs]   (BUILD_DIR names the build folder, build/ by default)
set -euo pipefail
cd "$(dirname "$0")/.."
RUNS=${1:-31}
export QT_QPA_PLATFORM=offscreen
. benchmarks/comum/constroi.sh
constroi_benchmark nfseos
"$BENCH/nfseos_bench" "$RUNS"
