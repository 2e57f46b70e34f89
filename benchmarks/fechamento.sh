#!/usr/bin/env bash
# Times closing a register's cash day ("FECHAMENTO DE CAIXA") of 2,000 movements on a database of
# 500,000 movements: the window's load of the day's amounts and "Fechar Caixa" with the counts
# matching (the total bleed, the float, the card and cheque receipts handed to their accounts,
# the day and the register closed), as TFechaCaixa runs them (target: under 1 s at the median).
# Each run closes a fresh day made before it, untimed. The history is made once and kept in the
# build folder (delete it to make it again); each run adds its day to it.
# Usage: benchmarks/fechamento.sh [runs] [movements]   (BUILD_DIR names the build folder, build/
#        by default; movements sizes a new database)
set -euo pipefail
cd "$(dirname "$0")/.."
RUNS=${1:-21}
MOVEMENTS=${2:-500000}
export QT_QPA_PLATFORM=offscreen
. benchmarks/comum/constroi.sh
constroi_benchmark fechamento
DATA=$BENCH/dados
if [ ! -f "$DATA/ZAVOR.CDB" ]; then
  rm -rf "$DATA"; mkdir -p "$DATA"
  echo "making the database ($MOVEMENTS cash movements)..."
  "$BENCH/fechamento_bench" gera "$DATA" "$MOVEMENTS"
fi
"$BENCH/fechamento_bench" mede "$DATA" "$RUNS"
