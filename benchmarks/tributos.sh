#!/usr/bin/env bash
# Times the bulk tax work on the catalogue of benchmarks/produtos.sh (200,000 products, made once
# by that benchmark's program and kept in its build folder): an IBPT file of 20,000 lines loaded
# into the table (target under 3 s) and the approximate tax share of every product loaded from it
# by the data-repair job bCarregaTrib (target under 60 s). Each run works on a fresh copy of the
# catalogue. Then the FISCAL tab of the product register, timed by benchmarks/tributos_aba.sh
# when it is there.
# Usage: benchmarks/tributos.sh [IBPT lines] [products]   (BUILD_DIR names the build folder, build/ by default)
set -euo pipefail
cd "$(dirname "$0")/.."
LINHAS=${1:-20000}
PRODUTOS=${2:-200000}
export QT_QPA_PLATFORM=offscreen
. benchmarks/comum/constroi.sh
constroi_benchmark produtos
CATALOGO=$BENCH/dados
if [ "$PRODUTOS" != 200000 ]; then
  CATALOGO=$BENCH/dados_$PRODUTOS
fi
if [ ! -f "$CATALOGO/ZAVOR.CDB" ]; then
  rm -rf "$CATALOGO"; mkdir -p "$CATALOGO"
  echo "making the catalogue ($PRODUTOS products)..."
  "$BENCH/produtos_bench" gera "$CATALOGO" "$PRODUTOS" $((PRODUTOS / 4)) $((PRODUTOS * 2))
fi
constroi_benchmark tributos
DATA=$BENCH/dados
rm -rf "$DATA"; mkdir -p "$DATA"
cp "$CATALOGO"/*.CDB "$DATA"/
"$BENCH/tributos_bench" mede "$DATA" "$LINHAS"
if [ -x benchmarks/tributos_aba.sh ]; then
  benchmarks/tributos_aba.sh
fi
