#!/usr/bin/env bash
# Times "Emitir" to "EM" for one RPS of each of the four hand-built NFS-e families: Betha, Ginfes
# and SigCorp (Londrina) by benchmarks/nfsefamilias, Siappa by benchmarks/nfsesiappa. Each run
# prepares and saves a new RPS of a new order untimed, then times the press: the checks, the
# numbers taken (committed), the request built (signed for Betha and Ginfes) and posted to the
# tests' loopback provider on 127.0.0.1, which answers at once (the provider's wait is its own),
# the replies read and the RPS stored "EM". Prints the median per family after a warm-up (target:
# under 150 ms each); exits 1 when a run did not reach "EM".
# Usage: benchmarks/nfsefamilias.sh [runs]   (BUILD_DIR names the build folder, build/ by default)
set -euo pipefail
cd "$(dirname "$0")/.."
RUNS=${1:-31}
export QT_QPA_PLATFORM=offscreen
. benchmarks/comum/constroi.sh
constroi_benchmark nfsefamilias
rc=0
"$BENCH/nfsefamilias_bench" "$RUNS" || rc=1
benchmarks/nfsesiappa.sh "$RUNS" || rc=1
exit $rc
