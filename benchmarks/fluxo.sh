#!/usr/bin/env bash
# Times the cash flow ("FLUXO DE CAIXA") on the history of benchmarks/lancamentos.sh (500,000
# payments and their finance entries over several years, made by its own program): the window's
# opening (TFrmNovoFluxo made and shown: the month rows folded, its month's list and balances),
# a first one on the history as it was made and a second one after it, each run on a fresh copy
# of the kept database; then the window's refresh (TFluxoCaixa::Filtra: the list, its totals and
# the three balances) for the history's last month and its last year, for all accounts and for
# one; beside it, as the anchor, the engine's own sum of the month's settled entries. Targets: an
# opening under 1 s and a month under 300 ms at the median. The database is made once and kept
# in the build folder (delete benchmarks/fluxo/dados there to make it again); the copies go to
# dados-copia beside it, removed at the end. Then the same openings on copies put back as an older
# release kept its month rows (one per settled entry), after the update that folds them.
# Usage: benchmarks/fluxo.sh [runs] [payments]   (BUILD_DIR names the build folder, build/ by default)
set -euo pipefail
cd "$(dirname "$0")/.."
RUNS=${1:-11}
PAYMENTS=${2:-500000}
export QT_QPA_PLATFORM=offscreen
. benchmarks/comum/constroi.sh
constroi_benchmark lancamentos
LANCAMENTOS=$BENCH
constroi_benchmark fluxo
DATA=$BENCH/dados
if [ ! -f "$DATA/ZAVOR.CDB" ]; then
  rm -rf "$DATA"; mkdir -p "$DATA"
  echo "making the history ($PAYMENTS payments) with the finance-entry benchmark's program..."
  "$LANCAMENTOS/lancamentos_bench" gera "$DATA" "$PAYMENTS"
fi
trap 'rm -rf "$DATA-copia" "$DATA-antiga"' EXIT
"$BENCH/fluxo_bench" mede "$DATA" "$RUNS"
