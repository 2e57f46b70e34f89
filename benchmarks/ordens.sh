#!/usr/bin/env bash
# Times the service orders on a large history: opening an order with 50 lines as the order window
# does (the record, its product lines as TPecOs reads them and its service lines, to the rows in
# memory; then the same in the window's four tabs with their grids filled) and saving a change of
# one line (a product line's quantity through TPecOs, and a service line's through TSvcOs: the
# checks, the post and its stock, consumables and commission triggers, the order's totals and net
# values, committed), on a database of 200,000 service orders and 2,000,000 product and service
# lines (target: under 100 ms each at the median), each with the times of its steps alone below
# it. The database is made once and kept in the build folder (delete it to make it again).
# Usage: benchmarks/ordens.sh [runs] [orders] [lines]   (BUILD_DIR names the build folder, build/ by
#        default; orders and lines size a new database)
set -euo pipefail
cd "$(dirname "$0")/.."
. benchmarks/comum/constroi.sh
mede_historico_ordens ordens "$@"
