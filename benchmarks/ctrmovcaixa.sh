#!/usr/bin/env bash
# Times the cash movement control ("CONTROLE DE MOVIMENTOS DE CAIXA") on a long history: the list
# of one month of every register (its statement, the first page of the grid) with its entries
# and outflows, as TCtrMovCaixa::Filtra's parts run them, and the same for one register and for
# one kind, on a database of 500,000 movements in cash days of 2,000 movements each (target: under
# 200 ms at the median). It is made once and kept in the build folder (delete it to make it again).
# Usage: benchmarks/ctrmovcaixa.sh [runs] [movements]   (BUILD_DIR names the build folder, build/
#        by default; movements sizes a new database)
set -euo pipefail
cd "$(dirname "$0")/.."
RUNS=${1:-101}
MOVEMENTS=${2:-500000}
export QT_QPA_PLATFORM=offscreen
. benchmarks/comum/constroi.sh
constroi_benchmark ctrmovcaixa
DATA=$BENCH/dados
if [ ! -f "$DATA/ZAVOR.CDB" ]; then
  rm -rf "$DATA"; mkdir -p "$DATA"
  echo "making the database ($MOVEMENTS cash movements)..."
  "$BENCH/ctrmovcaixa_bench" gera "$DATA" "$MOVEMENTS"
fi
"$BENCH/ctrmovcaixa_bench" mede "$DATA" "$RUNS"
