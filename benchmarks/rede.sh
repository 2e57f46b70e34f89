#!/usr/bin/env bash
# Times ZavorHelp's start with its four checks, as support starts it ("STOPONOK" on a right
# machine): the program made, the editions found, the date format, the screen, the engine's
# service (through a stand-in of the service manager that answers at once, so the figure is the
# utility's own work) and the engine's folder, then the program's end. Target: under 500 ms at
# the median. The network diagnostics' command list is timed by benchmarks/rede_diag.sh.
# Usage: benchmarks/rede.sh [runs]   (BUILD_DIR names the build folder, build/ by default)
set -euo pipefail
cd "$(dirname "$0")/.."
RUNS=${1:-31}
BUILD_DIR=${BUILD_DIR:-build}
export BUILD_DIR
scripts/build.sh --target ZavorHelp >/dev/null
PROGRAMA=$(cd "$BUILD_DIR" && pwd)/src/ZavorHelp
MAQUINA=$(mktemp -d)
trap 'rm -rf "$MAQUINA"' EXIT
mkdir -p "$MAQUINA/zavor/QUELLOX/DB" "$MAQUINA/sistema/usr/lib/x86_64-linux-gnu/firebird/3.0"
: > "$MAQUINA/zavor/QUELLOX/Firebird20.txt"
printf '#!/bin/sh\nexit 0\n' > "$MAQUINA/systemctl"
chmod +x "$MAQUINA/systemctl"
cat > "$MAQUINA/ZavorHelp.ini" <<INI
[Pastas]
Sistema=$MAQUINA/sistema
[Banco]
Systemctl=$MAQUINA/systemctl
INI
printf '{"screens":[{"name":"b","x":0,"y":0,"width":1280,"height":1024,"logicalDpi":96,"logicalBaseDpi":96,"dpr":1}]}' \
  > "$MAQUINA/tela.json"
export QT_QPA_PLATFORM="offscreen:configfile=$MAQUINA/tela.json"
export ZAVOR_HELP_RAIZ="$MAQUINA/zavor" ZAVOR_HELP_INI="$MAQUINA/ZavorHelp.ini"
python3 - "$PROGRAMA" "$RUNS" <<'PY'
import os, statistics, subprocess, sys, time
programa, runs = sys.argv[1], int(sys.argv[2])
tempos = []
for _ in range(runs + 1):
    t0 = time.perf_counter()
    # The shop's language gives the day/month/four-digit-year format the check asks for.
    r = subprocess.run([programa, "STOPONOK"], capture_output=True, timeout=60, env=dict(os.environ, LC_ALL="pt_BR.UTF-8"))
    t = (time.perf_counter() - t0) * 1000
    if r.returncode != 0:
        sys.exit(f"ZavorHelp ended with {r.returncode}: {r.stdout.decode()}{r.stderr.decode()}")
    tempos.append(t)
tempos = tempos[1:]  # the first run warms the file cache
print(f"ZavorHelp start with its four checks, {runs} runs: median {statistics.median(tempos):.1f} ms, "
      f"min {min(tempos):.1f} ms, max {max(tempos):.1f} ms (target: under 500 ms at the median)")
PY
