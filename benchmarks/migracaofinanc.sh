#!/usr/bin/env bash
# Times the finance migration of an older database of 200,000 customer payments (with a tenth
# as many older ledger rows, vouchers, staff payments and a cash day per 100 payments; target
# under 60 s at the median) and a second run on the migrated database, which finds every
# document marked and writes nothing (target under 2 s). Each run migrates a fresh copy of the
# older database, made once and kept in the build folder (delete it to make it again).
# Usage: benchmarks/migracaofinanc.sh [runs] [payments]   (BUILD_DIR names the build folder,
#        build/ by default; payments sizes a new database)
set -euo pipefail
cd "$(dirname "$0")/.."
RUNS=${1:-3}
PAYMENTS=${2:-200000}
export QT_QPA_PLATFORM=offscreen
. benchmarks/comum/constroi.sh
constroi_benchmark migracaofinanc
DATA=$BENCH/dados
if [ ! -f "$DATA/ZAVOR.CDB" ]; then
  rm -rf "$DATA"; mkdir -p "$DATA"
  echo "making the older database ($PAYMENTS payments)..."
  "$BENCH/migracaofinanc_bench" gera "$DATA" "$PAYMENTS"
fi
"$BENCH/migracaofinanc_bench" mede "$DATA" "$RUNS"
