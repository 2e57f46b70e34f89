#!/usr/bin/env bash
# Times the label sheets of a batch of 1,000 labels (this station's batch read with its products,
# laid out on a model of 3 x 10 labels, barcodes drawn, and written as one PDF of 34 sheets, as a
# batch print lays it out; target: under 3 s at the median). The database is made once and kept
# in the build folder (delete it to make it again).
# Usage: benchmarks/etiquetas.sh [runs] [labels]   (BUILD_DIR names the build folder, build/ by default)
set -euo pipefail
cd "$(dirname "$0")/.."
. benchmarks/comum/constroi.sh
export QT_QPA_PLATFORM=offscreen
constroi_benchmark etiquetas
data=$BENCH/dados
if [ ! -f "$data/ZAVOR.CDB" ]; then
  rm -rf "$data"; mkdir -p "$data"
  echo "making the database (a batch of ${2:-1000} labels over 100 products)..."
  "$BENCH/etiquetas_bench" gera "$data" "${2:-1000}"
fi
"$BENCH/etiquetas_bench" mede "$data" "${1:-5}"
