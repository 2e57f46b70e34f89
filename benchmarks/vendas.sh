#!/usr/bin/env bash
# Times the counter sale on a large catalogue: a line added by the quick search ("1*<shop code>"
# in the search box: the search, the stock check, the line with its reservation, the sale's total
# and net values, committed; target: under 50 ms at the median) and "Salvar" of a 20-line sale
# (numbered, its lines reserved in stock, the total written, committed; target: under 100 ms) and
# the conversion of a saved 20-line quote into a sale ("Em venda": numbered from the sale series,
# its lines reserved, the total and the mark written, committed; target: under 100 ms),
# on a database of 200,000 products and 20,000 sales of 5 lines each. The database is made once
# and kept in the build folder (delete it to make it again).
# Then the counter-sales control list ("CONTROLE DE VENDAS BALCÃO") of one month: its statement,
# the grid's first page and the totals, as Filtra runs them, for every status, the paid ones, one
# customer and the sort by total, and the deliveries of the month (target: under 200 ms at the
# median), on a second database of 500,000 sales of two lines each over 25 months (about 20,000
# a month), also kept in the build folder.
# Usage: benchmarks/vendas.sh [runs] [products] [sales]   (BUILD_DIR names the build folder,
#        build/ by default; products and sales size new databases; VENDAS=controle runs only the
#        control list, VENDAS=balcao only the sale)
set -euo pipefail
cd "$(dirname "$0")/.."
RUNS=${1:-31}
PRODUTOS=${2:-200000}
export QT_QPA_PLATFORM=offscreen
. benchmarks/comum/constroi.sh
constroi_benchmark vendas
SALES=${3:-500000}
if [ "${VENDAS:-}" != controle ]; then
  DATA=$BENCH/dados
  if [ ! -f "$DATA/ZAVOR.CDB" ]; then
    rm -rf "$DATA"; mkdir -p "$DATA"
    echo "making the database ($PRODUTOS products, 20,000 sales of 5 lines)..."
    "$BENCH/vendas_bench" gera "$DATA" "$PRODUTOS"
  fi
  "$BENCH/vendas_bench" mede "$DATA" "$RUNS"
fi
if [ "${VENDAS:-}" != balcao ]; then
  DATA=$BENCH/dadosctr
  if [ ! -f "$DATA/ZAVOR.CDB" ]; then
    rm -rf "$DATA"; mkdir -p "$DATA"
    echo "making the database ($SALES sales of 2 lines over 25 months)..."
    "$BENCH/vendas_bench" geractr "$DATA" "$SALES"
  fi
  "$BENCH/vendas_bench" medectr "$DATA" "$RUNS"
fi
