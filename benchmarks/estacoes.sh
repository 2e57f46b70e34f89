#!/usr/bin/env bash
# Several stations on one Firebird server, and one of them killed while it saves. A Firebird 3
# server of the benchmark's own on 127.0.0.1 (a free port, its own folder), the database made by
# the server PC's installation (CREATE DATABASE through the server and every schema script), one
# common product with a known stock. Then four stations at once, each from its own installation
# folder in station mode (its own zvnetwork.net naming the server, its own computer name), start
# the program as its user does (the main window's start and the login) and save N customers
# (TCadCli; every fifth one typed identically at every station with the same CPF, which the
# duplicate rule must keep to one row), a vehicle for each and a service order for each (TOs
# "Novo", two product lines through TPecOs: the common product and one the station made first,
# then the order's save with its number). Meanwhile a fifth station doing the same is killed with
# SIGKILL at a random moment 0.2-2 s into its saves, started again, killed again ..., and at last
# started once more and left to end normally. Afterwards the stations' files are checked against
# the database: rows expected = rows stored, no refused save (the distinct messages are printed),
# no duplicate customers or order numbers, one payment-control row per numbered order equal to its
# total, each product's stock = start - its lines, no draft left holding stock, gfix -v -full
# clean; and the saves per second and the median time of a save by kind. Exits 1 when a check
# fails.
# Usage: benchmarks/estacoes.sh [N]   (N customers and orders per station, 200 by default; ROUNDS
#        the kills of station 5, 6 by default; SEED fixes the kill moments; KEEP=1 keeps the
#        folder with the stations' files and logs; BUILD_DIR names the build folder, build/ by default)
set -euo pipefail
cd "$(dirname "$0")/.."
N=${1:-200}
RODADAS=${ROUNDS:-6}
SEMENTE=${SEED:-$$}
FINAL=$((N < 10 ? N : 10))
export QT_QPA_PLATFORM=offscreen
. benchmarks/comum/constroi.sh
constroi_benchmark estacoes
PROG=$BENCH/estacoes_bench

RAIZ=$(mktemp -d "${TMPDIR:-/tmp}/estacoes.XXXXXX")
RES=$RAIZ/resultados
# The programs' runtime folder, which offscreen Qt asks for.
export XDG_RUNTIME_DIR=$RAIZ/xdg
mkdir -m 700 "$XDG_RUNTIME_DIR"
# A throwaway password of this run's own server, handed to the programs in the environment.
ESTACOES_SENHA=$(head -c 32 /dev/urandom | base64 | tr -dc 'A-Za-z0-9' | head -c 20)
export ESTACOES_SENHA
SERVIDOR_PID=
PIDS=()
fim() {
  local p
  for p in "${PIDS[@]}"; do kill -9 "$p" 2>/dev/null || true; done
  if [ -n "$SERVIDOR_PID" ]; then
    kill -TERM "$SERVIDOR_PID" 2>/dev/null || true
    wait "$SERVIDOR_PID" 2>/dev/null || true
  fi
  if [ "${KEEP:-0}" = 1 ]; then echo "kept $RAIZ"; else rm -rf "$RAIZ"; fi
}
trap fim EXIT
trap 'exit 130' INT TERM HUP

# ---- the server ------------------------------------------------------------------------------
"$PROG" servidor >"$RAIZ/servidor.log" 2>&1 &
SERVIDOR_PID=$!
for _ in $(seq 600); do
  grep -q '^CONF ' "$RAIZ/servidor.log" && break
  if ! kill -0 "$SERVIDOR_PID" 2>/dev/null; then cat "$RAIZ/servidor.log"; exit 1; fi
  sleep 0.1
done
PORTA=$(awk '/^PORTA /{print $2}' "$RAIZ/servidor.log")
CONF=$(awk '/^CONF /{print $2}' "$RAIZ/servidor.log")
[ -n "$PORTA" ] && [ -n "$CONF" ] || { echo "the server did not start"; cat "$RAIZ/servidor.log"; exit 1; }
SERVIDOR=127.0.0.1/$PORTA
echo "Firebird server on $SERVIDOR; $N customers and orders per station; station 5 killed $RODADAS times (seed $SEMENTE)"
"$PROG" prepara "$RAIZ" "$SERVIDOR" "$CONF"

# ---- the stations ----------------------------------------------------------------------------
# Each station is a PC of its own: its own computer name where the system lets a process have one
# (a UTS namespace), which the program takes for the station's name.
if unshare --uts true 2>/dev/null; then
  UTS=(unshare --uts)
elif unshare --user --map-root-user --uts true 2>/dev/null; then
  UTS=(unshare --user --map-root-user --uts)
else
  UTS=()
  echo "note: no UTS namespace here, so every station has this computer's name"
fi
# Sets CMD to station k's run r of n saves; started with "${CMD[@]}" & its process id is $!.
estacao() {
  local k=$1 r=$2 n=$3 arquivo=$4
  if [ ${#UTS[@]} -gt 0 ]; then
    CMD=("${UTS[@]}" sh -c 'hostname "$0" && exec "$@"' "ESTACAO$k" "$PROG" estacao "$RAIZ" "$k" "$r" "$n" "$arquivo")
  else
    CMD=("$PROG" estacao "$RAIZ" "$k" "$r" "$n" "$arquivo")
  fi
}

declare -A PID_DE
for k in 1 2 3 4; do
  estacao "$k" 0 "$N" "$RES/estacao$k.txt"
  "${CMD[@]}" >"$RAIZ/estacao$k.log" 2>&1 &
  PID_DE[$k]=$!
  PIDS+=("$!")
done

# Station 5: killed at a random moment of its saves, again and again, then left to end.
RANDOM=$SEMENTE
for r in $(seq 1 "$RODADAS"); do
  arquivo=$RES/estacao5-r$(printf %02d "$r").txt
  estacao 5 "$r" "$N" "$arquivo"
  "${CMD[@]}" >>"$RAIZ/estacao5.log" 2>&1 &
  pid=$!
  PIDS+=("$pid")
  for _ in $(seq 1200); do
    grep -q '^INICIO' "$arquivo" 2>/dev/null && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  atraso=$((200 + RANDOM % 1801))
  sleep "$(printf '%d.%03d' $((atraso / 1000)) $((atraso % 1000)))"
  if kill -9 "$pid" 2>/dev/null; then
    como="killed $atraso ms into its saves"
  else
    como="had ended by itself"
  fi
  wait "$pid" 2>/dev/null || true
  echo "station 5, run $r: $como, after $(grep -c '^SALVA' "$arquivo" 2>/dev/null || true) saves"
done
r=$((RODADAS + 1))
estacao 5 "$r" "$FINAL" "$RES/estacao5-r$(printf %02d "$r").txt"
"${CMD[@]}" >>"$RAIZ/estacao5.log" 2>&1 && como="ended normally" || como="ended with code $?"
echo "station 5, run $r (started normally, $FINAL customers): $como"

for k in 1 2 3 4; do
  if wait "${PID_DE[$k]}"; then
    echo "station $k: ended normally"
  else
    echo "station $k: ended with code $?"
  fi
done
PIDS=()

# ---- the check -------------------------------------------------------------------------------
"$PROG" confere "$RAIZ" "$SERVIDOR" "$N"
