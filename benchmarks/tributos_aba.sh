#!/usr/bin/env bash
# Times the product register's FISCAL tab being shown for a product on the catalogue of
# benchmarks/produtos.sh (200,000 products by default): the record, its ICMS situations, the four
# per-state tables, its CFOPs, the seven taxes and the fuel data read and shown (target: under
# 100 ms at the median). The database is made once and kept in the build folder (delete it to
# make it again).
# Usage: benchmarks/tributos_aba.sh [runs] [products]   (BUILD_DIR names the build folder, build/ by default)
set -euo pipefail
cd "$(dirname "$0")/.."
RUNS=${1:-31}
PRODUTOS=${2:-200000}
export QT_QPA_PLATFORM=offscreen
. benchmarks/comum/constroi.sh
constroi_benchmark tributos_aba
DATA=$BENCH/dados-$PRODUTOS
if [ ! -f "$DATA/ZAVOR.CDB" ]; then
  rm -rf "$DATA"; mkdir -p "$DATA"
  echo "making the database ($PRODUTOS products)..."
  "$BENCH/tributos_aba_bench" gera "$DATA" "$PRODUTOS"
fi
"$BENCH/tributos_aba_bench" mede "$DATA" "$RUNS"
