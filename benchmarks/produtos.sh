#!/usr/bin/env bash
# Times the product searches on a large catalogue: the general finder and the register's quick
# search by description prefix, by a word of the description, by shop code, by maker's code and
# by barcode, and the opening of the product register on a product, each through the products'
# own classes, on a database of 200,000 products, 50,000 similar pairs, 400,000 supplier and
# equivalent codes and 600,000 vehicle applications (targets: searches, the finder's vehicle
# application tab among them, under 50 ms and the register open under 100 ms at the median). The database is made once and kept in the build folder (delete it to make it again).
# Usage: benchmarks/produtos.sh [runs] [text]   (BUILD_DIR names the build folder, build/ by default)
#        benchmarks/produtos.sh planos [text]   prints the plan of each list instead
# With a text, only the measures whose name holds it run ("register window", "Tem" ...).
set -euo pipefail
cd "$(dirname "$0")/.."
RUNS=${1:-31}
export QT_QPA_PLATFORM=offscreen
. benchmarks/comum/constroi.sh
constroi_benchmark produtos
DATA=$BENCH/dados
if [ ! -f "$DATA/ZAVOR.CDB" ]; then
  rm -rf "$DATA"; mkdir -p "$DATA"
  echo "making the database (200,000 products, 50,000 similar pairs, 400,000 supplier and equivalent codes, 600,000 vehicle applications)..."
  "$BENCH/produtos_bench" gera "$DATA" 200000 50000 400000 600000
fi
if [ "$RUNS" = planos ]; then
  exec "$BENCH/produtos_bench" planos "$DATA" "${2:-}"
fi
"$BENCH/produtos_bench" mede "$DATA" "$RUNS" "${2:-}"
