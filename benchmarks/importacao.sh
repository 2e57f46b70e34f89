#!/usr/bin/env bash
# Times the catalogue import: 100,000 lines of a ";"-separated catalogue (description,
# applications, maker's code, maker, group, purchase and sale price, unit) imported into a new
# shop's database, against prepared INSERTs of the same products into TAB_CAD_PROD in one
# transaction on the same engine, in the same run, each side on a fresh copy of the same new
# database (target: the import at 70 % of the raw rate or more). Beside the times, the pages each
# side wrote to the database file, which the machine's load does not change. The restore point (the
# services backup into import.fbk) and the stock recalculation after the import are timed apart.
# The same is then measured at a tenth of the lines, and the growth of both sides for ten times the
# lines is printed (SO_UM_TAMANHO=1 measures only the lines asked).
# Usage: benchmarks/importacao.sh [runs] [lines]   (BUILD_DIR names the build folder, build/ by default;
#        IMPORTACAO_LOTE=N sets the import's records per commit)
set -euo pipefail
cd "$(dirname "$0")/.."
RUNS=${1:-3}
LINES=${2:-100000}
export QT_QPA_PLATFORM=offscreen
. benchmarks/comum/constroi.sh
constroi_benchmark importacao
# One kept database and catalogue per size (the build folder's benchmarks/importacao/dados-LINES):
# a run asked for 10,000 lines never measures a kept 100,000.
mede_tamanho() {
  local data=$BENCH/dados-$1
  if [ ! -f "$data/ZAVOR.CDB" ]; then
    rm -rf "$data"; mkdir -p "$data"
    echo "making a new shop's database and the catalogue of $1 lines..."
    "$BENCH/importacao_bench" gera "$data" "$1"
  fi
  echo "== $1 lines (load: $(cut -d' ' -f1 /proc/loadavg))"
  "$BENCH/importacao_bench" mede "$data" "$RUNS" | tee "$BENCH/resultado-$1.txt"
  echo "   (load after: $(cut -d' ' -f1 /proc/loadavg))"
}
mede_tamanho "$LINES"
if [ "${SO_UM_TAMANHO:-0}" != 1 ] && [ "$LINES" -ge 10 ]; then
  MENOR=$((LINES / 10))
  mede_tamanho "$MENOR"
  # SUMMARY lines raw_ms import_ms raw_pages import_pages
  awk -v menor="$MENOR" -v maior="$LINES" '
    FNR == 1 { f++ }
    /^SUMMARY/ { for (i = 2; i <= 6; i++) v[f, i] = $i }
    END {
      printf "ten times the lines (%d -> %d): raw x%.1f in time, x%.1f in pages; import x%.1f in time, x%.1f in pages\n",
        menor, maior, v[1,3] / v[2,3], v[1,5] / v[2,5], v[1,4] / v[2,4], v[1,6] / v[2,6]
    }' "$BENCH/resultado-$LINES.txt" "$BENCH/resultado-$MENOR.txt"
fi
