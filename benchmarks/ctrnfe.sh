#!/usr/bin/env bash
# Times the NF-e control list and a cancellation from it:
#  (1) "CONTROLE DE NF-e" on a month of 5,000 documents among 200,000 (the rows loaded by one
#      EXECUTE BLOCK): the list query and its total as the window runs them (its Filtra when the
#      window TFrmCtrNFE is in the build; until then the list's query and total as the window
#      builds them, every row fetched); target under 300 ms at the median;
#  (2) a cancellation of an authorised NF-e (authorised, its request saved, untimed before each
#      run): the event built, signed, sent to the tests' loopback authority (TLS, client
#      certificate) and recorded, as the cancellation window's "Enviar" does it; target under
#      150 ms at the median.
# Usage: benchmarks/ctrnfe.sh [runs] [documents] [of the month]   (BUILD_DIR names the build
#        folder, build/ by default)
set -euo pipefail
cd "$(dirname "$0")/.."
RUNS=${1:-31}
export QT_QPA_PLATFORM=offscreen
. benchmarks/comum/constroi.sh
constroi_benchmark ctrnfe
"$BENCH/ctrnfe_bench" "$RUNS" "${2:-200000}" "${3:-5000}"
