#!/usr/bin/env bash
# Times importing a supplier's NF-e XML on a large catalogue (the products benchmark's database of
# 200,000 products): reading and staging a 100-item file whose items match products by the
# supplier's codes, and writing its entry (target: under 1 s at the median); a file of 10,000 items
# all new, read and staged, then written with its products registered through the product
# record's rules, against the raw insert of as many products with the finder's suffix trigger off
# (target: at least half the raw rate; the rate against the insert with every trigger is shown
# beside it); the finder's suffixes of the new products, written by the queue's worker after the
# import's commit, timed apart; and those suffixes checked, once the worker ended, to be exactly
# those of their texts. The database is made once and kept in the build folder (delete it to make
# it again); each measure runs on a copy of it made beside it and removed after (about 1 GB each,
# three copies a run, open together), so every rate starts from the same 200,000 products and the
# kept file never grows. The writer and the two raw inserts run in rounds, one after the other, so
# that each round gives a rate under the same load of the machine; the rate shown is the median
# of the rounds', beside the rate of the medians and that against the fastest raw run.
# Usage: benchmarks/importaxml.sh [runs] [items] [new items] [runs of the new items]   (BUILD_DIR
# names the build folder, build/ by default; 15, 100, 10000 and 5 by default)
set -euo pipefail
cd "$(dirname "$0")/.."
RUNS=${1:-15}
ITEMS=${2:-100}
NOVOS=${3:-10000}
RUNS_NOVOS=${4:-5}
export QT_QPA_PLATFORM=offscreen
. benchmarks/comum/constroi.sh
constroi_benchmark importaxml
DATA=$BENCH/dados
if [ ! -f "$DATA/ZAVOR.CDB" ]; then
  rm -rf "$DATA"; mkdir -p "$DATA"
  echo "making the database (200,000 products, 50,000 similar pairs, 400,000 supplier and equivalent codes)..."
  "$BENCH/importaxml_bench" gera "$DATA"
fi
"$BENCH/importaxml_bench" mede "$DATA" "$RUNS" "$ITEMS" "$NOVOS" "$RUNS_NOVOS"
