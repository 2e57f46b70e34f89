#!/usr/bin/env bash
# Times the NF-e preparation on a large catalogue: an NF-e made from a service order of 40 parts
# and 10 services, every line with its taxes filled in (GeraNFeOS, target under 500 ms at the
# median), and a quantity edit of one product line saved with its recompute and the document's
# totals (TPrepNFe::GravaProduto, target under 30 ms), and one NF-e from 10 orders and 10 sales of
# 5 lines each, half of the sales merging (GeraLoteNFe, target under 1 s). The database (200,000 products, each with
# its ICMS, CFOP, PIS, COFINS and IPI rows, and 64 such orders) is made once and kept in the build
# folder (delete it to make it again); each run of the first measure takes another order.
# Usage: benchmarks/prepnfe.sh [runs] [products]   (BUILD_DIR names the build folder, build/ by default)
set -euo pipefail
cd "$(dirname "$0")/.."
RUNS=${1:-31}
PRODUTOS=${2:-200000}
export QT_QPA_PLATFORM=offscreen
. benchmarks/comum/constroi.sh
# The customer history opened on a customer with 2,000 documents among 200,000 others' (target
# under 200 ms at the median): its own program and kept database, measured on a copy.
constroi_benchmark histcli
if [ ! -f "$BENCH/dados/ZAVOR.CDB" ]; then
  rm -rf "$BENCH/dados"; mkdir -p "$BENCH/dados"
  echo "making the history database (one customer's 2,000 documents, 200,000 of other customers)..."
  "$BENCH/histcli_bench" gera "$BENCH/dados"
fi
rm -rf "$BENCH/copia"; mkdir -p "$BENCH/copia"; cp "$BENCH/dados"/*.CDB "$BENCH/copia"/
"$BENCH/histcli_bench" mede "$BENCH/copia" "$RUNS"
constroi_benchmark prepnfe
DATA=$BENCH/dados
if [ "$PRODUTOS" != 200000 ]; then
  DATA=$BENCH/dados_$PRODUTOS
fi
if [ ! -f "$DATA/ZAVOR.CDB" ]; then
  rm -rf "$DATA"; mkdir -p "$DATA"
  echo "making the database ($PRODUTOS products with their tax rows, 64 orders of 40 parts and 10 services)..."
  "$BENCH/prepnfe_bench" gera "$DATA" "$PRODUTOS"
fi
# The measures write documents: each run works on a copy, so the kept database stays as made.
COPIA=$BENCH/copia
rm -rf "$COPIA"; mkdir -p "$COPIA"
cp "$DATA"/*.CDB "$COPIA"/
"$BENCH/prepnfe_bench" mede "$COPIA" "$RUNS"
"$BENCH/prepnfe_bench" lote "$COPIA" "$RUNS"
