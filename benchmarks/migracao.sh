#!/usr/bin/env bash
# Times the invoice migration on an older-model database of 50,000 service orders, 50,000 counter
# sales (100,000 items) and 200,000 payments, with receipts, older returns, portfolio instalments and
# cash registers (target: under 120 s at the median), and a rerun on the migrated database, which
# must find nothing to do (target: under 2 s). Each run migrates a fresh copy. The database is made
# once and kept in the build folder (delete it to make it again).
# The finance migration has its own script (benchmarks/migracaofinanc.sh); both run on the same
# kind of database and are meant to be folded into this one.
# Usage: benchmarks/migracao.sh [runs] [orders]   (BUILD_DIR names the build folder, build/ by default)
set -euo pipefail
cd "$(dirname "$0")/.."
RUNS=${1:-3}
ORDERS=${2:-50000}
export QT_QPA_PLATFORM=offscreen
. benchmarks/comum/constroi.sh
constroi_benchmark migracao
DATA=$BENCH/dados
if [ ! -f "$DATA/ZAVOR.CDB" ]; then
  rm -rf "$DATA"; mkdir -p "$DATA"
  echo "making the older-model database ($ORDERS orders, $ORDERS sales, $((4 * ORDERS)) payments)..."
  "$BENCH/migracao_bench" gera "$DATA" "$ORDERS"
fi
"$BENCH/migracao_bench" mede "$DATA" "$RUNS"
