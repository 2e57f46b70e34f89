#!/usr/bin/env bash
# Times the service finder's searches on a large catalogue: "Inicia com" and "Tem" by name and by
# code, with and without the vehicle filter, and the outsourced list over the suppliers' prices,
# each through the finder's own class (statement and first screen of the list), on a database of
# 20,000 services, 200,000 supply rows, 200,000 vehicle links and 30,000 suppliers' prices
# (target: under 50 ms at the median). The database is made once and kept in the build folder
# (delete it to make it again).
# Usage: benchmarks/servicos.sh [runs] [text]   (BUILD_DIR names the build folder, build/ by default)
#        benchmarks/servicos.sh planos [text]   prints the plan of each list instead
# With a text, only the measures whose name holds it run ("Tem", "vehicle" ...).
set -euo pipefail
cd "$(dirname "$0")/.."
RUNS=${1:-31}
export QT_QPA_PLATFORM=offscreen
. benchmarks/comum/constroi.sh
constroi_benchmark servicos
DATA=$BENCH/dados
if [ ! -f "$DATA/ZAVOR.CDB" ]; then
  rm -rf "$DATA"; mkdir -p "$DATA"
  echo "making the database (20,000 services, 200,000 supplies, 200,000 vehicle links, 30,000 suppliers' prices)..."
  "$BENCH/servicos_bench" gera "$DATA" 20000 200000 200000 30000
fi
if [ "$RUNS" = planos ]; then
  exec "$BENCH/servicos_bench" planos "$DATA" "${2:-}"
fi
"$BENCH/servicos_bench" mede "$DATA" "$RUNS" "${2:-}"
