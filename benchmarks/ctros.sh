#!/usr/bin/env bash
# Times the service-order control ("CONTROLE DE ORDENS DE SERVIÇO") on a large history: one
# month's list of every customer with its totals (as TFrmCtrOs::Filtra reads them, every row
# fetched), its item list (GeraListaCsv, every row fetched) and the payments summary of the
# month's invoices, on the service-order benchmark's database of 200,000 orders and 2,000,000
# lines (target: under 300 ms each at the median). The database is made once and kept in the
# build folder (delete it to make it again).
# Usage: benchmarks/ctros.sh [runs] [orders] [lines]   (BUILD_DIR names the build folder, build/ by
#        default; orders and lines size a new database)
set -euo pipefail
cd "$(dirname "$0")/.."
. benchmarks/comum/constroi.sh
mede_historico_ordens ctros "$@"
