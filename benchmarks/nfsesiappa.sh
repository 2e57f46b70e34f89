#!/usr/bin/env bash
# Times "Emitir" of a Siappa RPS to "EM": the company's and the taker's checks, the pre-note
# reserved (committed), the request built and posted to the tests' loopback Siappa service on
# 127.0.0.1 (plain http, answering at once: the provider's wait is its own), the reply read and
# the RPS, the pre-note and the order's note number stored. Each run prepares and saves a new RPS
# untimed. Prints the median of N runs after a warm-up (target: under 150 ms).
# Usage: benchmarks/nfsesiappa.sh [runs]   (BUILD_DIR names the build folder, build/ by default)
set -euo pipefail
cd "$(dirname "$0")/.."
RUNS=${1:-31}
export QT_QPA_PLATFORM=offscreen
. benchmarks/comum/constroi.sh
constroi_benchmark nfsesiappa
"$BENCH/nfsesiappa_bench" "$RUNS"
