#!/usr/bin/env bash
# Times the NFS-e engine's RPS road: a 20-service ABRASF version 2 RPS (the proABRASFv2 provider)
# written by TNFSeW, checked against the shipped ABRASF 2.02 schema through libxml2 and read back
# by TNFSeR; prints the median per RPS (target: under 10 ms) and the median of one municipality
# lookup (target: under 1 µs).
# Usage: benchmarks/nfse.sh [runs]   (BUILD_DIR names the build folder, build/ by default)
set -euo pipefail
cd "$(dirname "$0")/.."
RUNS=${1:-101}
. benchmarks/comum/constroi.sh
constroi_benchmark nfse
QT_QPA_PLATFORM=offscreen "$BENCH/nfse_bench" "$RUNS"
