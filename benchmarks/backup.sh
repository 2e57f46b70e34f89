#!/usr/bin/env bash
# Times the backups on a database of 200,000 products and 100,000 service orders (the service-order
# benchmark's history, one million lines, with the catalogue brought to 200,000 products): a
# backup with its information file and container against `gbak -b -l -nt` of the same database
# (gbak doing the same work: the options the backup uses; `gbak -b` beside it), a
# restore with its checks (into a new file, opened, counted, swapped) against `gbak -c` of the same
# .FBK (targets: within 20 % of gbak), and the comparison window's load (target: under 1 s). The
# database is made once and kept in the build folder (delete it to make it again): 20,000 orders
# made one by one, the rest copied from them inside the engine (`backup_bench gera FOLDER ORDERS`
# on a folder with a database grows it to that many orders the same way). About 225,000 orders
# make 1 GB, 960,000 make 3 GB.
# Usage: benchmarks/backup.sh [runs] [orders]   (BUILD_DIR names the build folder, build/ by default;
#        orders sizes a new database; BACKUP_DADOS names the database's folder, the build folder's
#        benchmarks/backup/dados by default, so that databases of two sizes are kept side by side;
#        BACKUP_SO_BACKUP=1 times the backups alone)
set -euo pipefail
cd "$(dirname "$0")/.."
RUNS=${1:-3}
ORDERS=${2:-100000}
export QT_QPA_PLATFORM=offscreen
. benchmarks/comum/constroi.sh
constroi_benchmark backup
DATA=${BACKUP_DADOS:-$BENCH/dados}
if [ ! -f "$DATA/ZAVOR.CDB" ]; then
  rm -rf "$DATA"; mkdir -p "$DATA"
  echo "making the database (200,000 products, $ORDERS service orders)..."
  "$BENCH/backup_bench" gera "$DATA" "$ORDERS"
fi
"$BENCH/backup_bench" mede "$DATA" "$RUNS"
