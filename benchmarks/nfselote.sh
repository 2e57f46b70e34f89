#!/usr/bin/env bash
# Times the NFS-e engine's batch road: a city's settings loaded from the shipped city list and
# provider file (target: under 5 ms), and a batch of 50 WebISS RPS written by TNFSeW, wrapped by
# TNFSeG's send message and checked against the family's shipped schema (target: under 150 ms;
# the batch's signature joins it with the web-service frame). No server is involved.
# Usage: benchmarks/nfselote.sh [runs]   (BUILD_DIR names the build folder, build/ by default)
set -euo pipefail
cd "$(dirname "$0")/.."
RUNS=${1:-51}
. benchmarks/comum/constroi.sh
constroi_benchmark nfselote
QT_QPA_PLATFORM=offscreen "$BENCH/nfselote_bench" "$RUNS"
