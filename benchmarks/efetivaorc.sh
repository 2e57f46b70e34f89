#!/usr/bin/env bash
# Times turning a customer budget of 50 lines (25 products, 25 services) into a service order (the
# checks, the questions answered, the budget taken, numbered, its lines, stock, conversion mark and
# payment control written in one transaction, the log line), on the service-order benchmark's
# database of 200,000 orders and 2,000,000 lines (target: under 300 ms at the median). Each run
# converts a fresh budget copied, untimed, from one of the 50-line orders. The database is made
# once and kept in the build folder (delete it to make it again). Then the same for a 50-line
# walk-in budget, converted with its person registered as a new customer (same target).
# Usage: benchmarks/efetivaorc.sh [runs] [orders] [lines]   (BUILD_DIR names the build folder,
#        build/ by default; orders and lines size a new database)
set -euo pipefail
cd "$(dirname "$0")/.."
. benchmarks/comum/constroi.sh
mede_historico_ordens efetivaorc "$@"
