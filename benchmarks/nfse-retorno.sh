#!/usr/bin/env bash
# Times the NFS-e engine's reading of a consult reply of many issued notes: 1,600 notes of a Ginfes
# (prefixed ABRASF), an ISSDSF and a São Paulo reply read into the note list by TRetornoNFSe, each
# note's values and its XML as received kept (target: under 1 s a reply). No server is involved.
# Usage: benchmarks/nfse-retorno.sh [runs] [notes]   (BUILD_DIR names the build folder, build/ by default)
set -euo pipefail
cd "$(dirname "$0")/.."
RUNS=${1:-11}
NOTAS=${2:-1600}
. benchmarks/comum/constroi.sh
constroi_benchmark nfse-retorno
QT_QPA_PLATFORM=offscreen "$BENCH/nfseretorno_bench" "$RUNS" "$NOTAS"
