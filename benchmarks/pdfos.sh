#!/usr/bin/env bash
# Times the PDF of a service order with 50 lines (the full-page report: the order and its lines
# read with their calculated values, laid out and written to a file, as the e-mail of an order
# makes it), on the service-order benchmark's database of 200,000 orders and 2,000,000 lines
# (target: under 300 ms at the median). The database is made once and kept in the build folder
# (delete it to make it again).
# Usage: benchmarks/pdfos.sh [runs] [orders] [lines]   (BUILD_DIR names the build folder, build/ by
#        default; orders and lines size a new database)
set -euo pipefail
cd "$(dirname "$0")/.."
. benchmarks/comum/constroi.sh
mede_historico_ordens pdfos "$@"
