#!/usr/bin/env bash
# Times the money views on a large ledger: a month's movements of one account with the grid
# totals, RESUMO PERÍODO and the balances (target under 300 ms at the median), that account's
# statement of the month and the month's DRE (each under 200 ms), and an OFX statement of 2,000
# entries read (under 100 ms), on a database of 500,000
# finance entries and 20,000 transfers. It is made once and kept in the build folder (delete it
# to make it again).
# Usage: benchmarks/movimentos.sh [runs] [entries]   (BUILD_DIR names the build folder, build/ by
#        default; entries sizes a new database)
set -euo pipefail
cd "$(dirname "$0")/.."
RUNS=${1:-101}
ENTRIES=${2:-500000}
export QT_QPA_PLATFORM=offscreen
. benchmarks/comum/constroi.sh
constroi_benchmark movimentos
DATA=$BENCH/dados
if [ ! -f "$DATA/ZAVOR.CDB" ]; then
  rm -rf "$DATA"; mkdir -p "$DATA"
  echo "making the database ($ENTRIES finance entries, 20,000 transfers)..."
  "$BENCH/movimentos_bench" gera "$DATA" "$ENTRIES"
fi
"$BENCH/movimentos_bench" mede "$DATA" "$RUNS"
