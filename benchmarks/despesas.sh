#!/usr/bin/env bash
# Times the payables on a large ledger: an expense of 12 monthly instalments saved as the entry
# window saves it (one unit of work; target under 50 ms at the median), "Concluir Pagamento" of a
# supplier payment of one entry with 8 parts (cash, debit and credit card, deposit, two own
# cheques, two slips; target under 100 ms; the whole road of making it is told beside it), and the purchases control of one supplier with 5,000 entries,
# its list and four totals (target under 200 ms), on a database of 500,000 finance entries and
# 50,000 product entries. It is made once and kept in the build folder (delete it to make it
# again).
# Usage: benchmarks/despesas.sh [runs] [entries]   (BUILD_DIR names the build folder, build/ by
#        default; entries sizes a new database)
set -euo pipefail
cd "$(dirname "$0")/.."
RUNS=${1:-101}
ENTRIES=${2:-500000}
export QT_QPA_PLATFORM=offscreen
. benchmarks/comum/constroi.sh
constroi_benchmark despesas
DATA=$BENCH/dados
if [ ! -f "$DATA/ZAVOR.CDB" ]; then
  rm -rf "$DATA"; mkdir -p "$DATA"
  echo "making the database ($ENTRIES finance entries, 50,000 product entries)..."
  "$BENCH/despesas_bench" gera "$DATA" "$ENTRIES"
fi
"$BENCH/despesas_bench" mede "$DATA" "$RUNS"
