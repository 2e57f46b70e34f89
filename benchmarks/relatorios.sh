#!/usr/bin/env bash
# Times the reports that read many documents on a large history: the product list with its five
# counters and stock value (target under 500 ms at the median), a month's first-in-first-out
# profit over all products (under 5 s, its progress counted), the ABC curve of a year (under 2 s)
# and a year's chart of orders (under 300 ms), on the service-order benchmark's history of
# 200,000 orders and 2,000,000 lines with the register topped up to 200,000 products and stock
# entries for the sold ones. The database is made once and kept in the build folder (delete it to
# make it again).
# Usage: benchmarks/relatorios.sh [runs] [orders] [lines]   (BUILD_DIR names the build folder,
#        build/ by default; orders and lines size a new database)
set -euo pipefail
cd "$(dirname "$0")/.."
. benchmarks/comum/constroi.sh
mede_historico_ordens relatorios "${1:-11}" "${@:2}"
