#!/usr/bin/env bash
# Times the catalogue import: 100,000 lines of a ";"-separated catalogue (description,
# applications, maker's code, maker, group, purchase and sale price, unit) imported into a new
# shop's database, against prepared INSERTs of the same 100,000 products into TAB_CAD_PROD in one
# transaction on the same engine, in the same run (target: the import at 70 % of the raw rate or
# more); the restore point (the services backup into import.fbk) and the stock recalculation after
# the import are timed apart. Every run starts from a copy of the same new database.
# Usage: benchmarks/importacao.sh [runs] [lines]   (BUILD_DIR names the build folder, build/ by default)
set -euo pipefail
cd "$(dirname "$0")/.."
RUNS=${1:-3}
LINES=${2:-100000}
export QT_QPA_PLATFORM=offscreen
. benchmarks/comum/constroi.sh
constroi_benchmark importacao
# One kept database and catalogue per size (the build folder's benchmarks/importacao/dados-LINES):
# a run asked for 10,000 lines never measures a kept 100,000.
DATA=$BENCH/dados-$LINES
if [ ! -f "$DATA/ZAVOR.CDB" ]; then
  rm -rf "$DATA"; mkdir -p "$DATA"
  echo "making a new shop's database and the catalogue of $LINES lines..."
  "$BENCH/importacao_bench" gera "$DATA" "$LINES"
fi
"$BENCH/importacao_bench" mede "$DATA" "$RUNS"
