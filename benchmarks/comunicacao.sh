#!/usr/bin/env bash
# Times the communication work: a bulk mailing of 5,000 queued recipients to the tests' SMTP
# server on 127.0.0.1, one connection per message, no pause between batches (target: over 50
# messages a second; the queueing is timed apart), and a 4000 x 3000 phone photo from its
# multipart upload to the photo-by-phone server to its treated 800 x 600 copy (target: under
# 400 ms at the median).
# Usage: benchmarks/comunicacao.sh [recipients] [runs]   (BUILD_DIR names the build folder,
#        build/ by default)
set -euo pipefail
cd "$(dirname "$0")/.."
export QT_QPA_PLATFORM=offscreen
. benchmarks/comum/constroi.sh
constroi_benchmark comunicacao
"$BENCH/comunicacao_bench" "${1:-5000}" "${2:-15}"
