#!/usr/bin/env bash
# Times (a) "Quellox scriptsonly" on an empty installation folder: the three databases made (from
# the build's model beside the program, as an installation has it) and every pending script run; (b) a start on an existing database up to the main window shown
# ("logabertura" makes the program end by itself once the window is up); (c) (a) on a server PC,
# through a Firebird 3 server the script starts on 127.0.0.1.
# Usage: benchmarks/startup.sh [runs]   (builds first; prints the median and the spread)
set -euo pipefail
cd "$(dirname "$0")/.."
RUNS=${1:-7}
scripts/build.sh --target Quellox quellox_modelo >/dev/null
EXE=$PWD/build/src/Quellox
export QT_QPA_PLATFORM=offscreen
work=$(mktemp -d)

# The server of (c): its own root, security database, SYSDBA password and free port on 127.0.0.1,
# as tests/support/ServidorFirebird makes one; killed when the script ends.
servidor_proprio() {
  srv=$work/servidor
  local lib=/usr/lib/x86_64-linux-gnu/firebird/3.0
  mkdir -p "$srv/lock" "$srv/tmp" "$srv/intl"
  ln -s "$lib/plugins" "$srv/plugins"
  ln -s "$lib/firebird.msg" "$srv/firebird.msg"
  cp "$lib/intl/libfbintl.so" "$lib/intl/fbintl.conf" "$srv/intl/"
  cp /etc/firebird/3.0/plugins.conf "$srv/"
  cp /var/lib/firebird/3.0/system/security3.fdb "$srv/" && chmod 600 "$srv/security3.fdb"
  porta=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
  senha=startup-$RANDOM$RANDOM
  printf 'RemoteBindAddress = 127.0.0.1\nRemoteServicePort = %s\n# startup.sh\nServerMode = Super\nSecurityDatabase = %s\nAuthServer = Srp\nUserManager = Srp\nUdfAccess = None\n' \
    "$porta" "$srv/security3.fdb" > "$srv/firebird.conf"
  echo "security.db = $srv/security3.fdb" > "$srv/databases.conf"
  export FIREBIRD=$srv FIREBIRD_LOCK=$srv/lock FIREBIRD_TMP=$srv/tmp
  printf "CREATE OR ALTER USER SYSDBA PASSWORD '%s' USING PLUGIN Srp;\nCOMMIT;\nEXIT;\n" "$senha" |
    isql-fb -q -bail -user SYSDBA "$srv/security3.fdb" >/dev/null
  (cd "$srv" && exec /usr/sbin/firebird) >/dev/null 2>&1 &
  pid_servidor=$!
  unset FIREBIRD FIREBIRD_LOCK FIREBIRD_TMP
  for _ in $(seq 300); do
    (exec 3<>"/dev/tcp/127.0.0.1/$porta") 2>/dev/null && return 0
    sleep 0.1
  done
  echo "the server did not start"; return 1
}
pid_servidor=
# The killed server's wait returns 137: under set -e that ended the trap before the folder went
# and became the script's status after a good run. The script keeps its own status.
limpa() {
  local rc=$?
  set +e
  if [ -n "$pid_servidor" ]; then kill -9 "$pid_servidor"; wait "$pid_servidor"; fi 2>/dev/null
  rm -rf "$work"
  exit "$rc"
}
trap limpa EXIT

stats() { sort -n | awk '{a[NR]=$1} END {printf "median %.3f s  min %.3f s  max %.3f s  (%d runs)\n", a[int((NR+1)/2)], a[1], a[NR], NR}'; }
now() { date +%s.%N; }

echo "(a) scriptsonly on an empty folder (target: under 3 s)"
for i in $(seq "$RUNS"); do
  d="$work/a$i"; mkdir -p "$d"
  t0=$(now); ZAVOR_DIR="$d" "$EXE" scriptsonly >/dev/null 2>&1; t1=$(now)
  awk -v a="$t0" -v b="$t1" 'BEGIN {print b - a}'
done | stats

# A logabertura run ends after the two one-shot timers that follow the show (TimerStart 100 ms,
# then TimerShow 1000 ms), so the time to the window shown is the run time less those 1.1 s.
echo "(b) start on an existing database up to the main window (target: under 1 s; run time less the 1.1 s of timers after the show)"
d="$work/b"; mkdir -p "$d"
ZAVOR_DIR="$d" "$EXE" scriptsonly >/dev/null 2>&1
for i in $(seq "$RUNS"); do
  t0=$(now); ZAVOR_DIR="$d" "$EXE" logabertura >/dev/null 2>&1; t1=$(now)
  awk -v a="$t0" -v b="$t1" 'BEGIN {print b - a - 1.1}'
done | stats

echo "(c) scriptsonly on an empty folder in server mode, through a server on 127.0.0.1 (target: under 3 s)"
servidor_proprio
for i in $(seq "$RUNS"); do
  d="$work/c$i"; mkdir -p "$d"
  touch "$d/Firebird20.txt"
  printf '[Firebird]\nConf=%s\n[BancoDeDados]\nSenhaSYSDBA=%s\n' "$srv/firebird.conf" "$senha" > "$d/Instalacao.ini"
  t0=$(now); ZAVOR_DIR="$d" "$EXE" scriptsonly >/dev/null 2>&1; t1=$(now)
  [ -f "$d/DB/ZAVOR.CDB" ] && [ -f "$d/LOG.CDB" ] && [ -f "$d/FOTOS.CDB" ] || { echo "run $i made no databases" >&2; exit 1; }
  awk -v a="$t0" -v b="$t1" 'BEGIN {print b - a}'
done | stats
