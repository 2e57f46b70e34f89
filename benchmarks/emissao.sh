#!/usr/bin/env bash
# Times the NF-e send through the emission module: a prepared NF-e of 50 product items (made
# untimed before each run) assembled from its rows, signed, validated against the schema, sent to
# the tests' loopback authority on 127.0.0.1 (TLS, client certificate demanded), its receipt
# polled and the reply recorded (batch row, XML, protocol). Prints the median of N runs after a
# warm-up (target: under 150 ms). The poll's waits are skipped: they are the authority's time.
# Usage: benchmarks/emissao.sh [runs]   (BUILD_DIR names the build folder, build/ by default)
set -euo pipefail
cd "$(dirname "$0")/.."
RUNS=${1:-31}
export QT_QPA_PLATFORM=offscreen
. benchmarks/comum/constroi.sh
constroi_benchmark emissao
"$BENCH/emissao_bench" "$RUNS"
