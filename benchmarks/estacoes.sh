#!/usr/bin/env bash
# Several stations on one Firebird server, and one of them killed while it saves. A Firebird 3
# server of the benchmark's own on 127.0.0.1 (a free port, its own folder), the database made by
# the server PC's installation as a new shop's is (embedded, then "Configurar para uso em REDE":
# the backup through the engine, the next start restoring it into the server, the network file
# the stations are given), one
# common product with a known stock, a second one for the sales quotes, and N/4 quotes the server
# PC saves as its user does (TOrcamento "Novo", a line of the common product, of the second or of
# both through TItensVenda, "Salvar" with its number), and N/8 walk-in service budgets (TOs of
# kind OrcamentoAvulso "Novo", a name and CPF of its own typed, a vehicle typed for it through
# TVeiculosCli, one line of the common product through TPecOs, "Salvar" with its number from
# GER_OC_AV_NUM). Then four stations at once, each from its own installation
# folder in station mode (its own zvnetwork.net naming the server, its own computer name), start
# the program as its user does (the main window's start and the login) and save N customers
# (TCadCli; every fifth one typed identically at every station with the same CPF, which the
# duplicate rule must keep to one row), a vehicle for each and a service order for each (TOs
# "Novo", two product lines through TPecOs: the common product and one the station made first,
# then the order's save with its number). Each station works a cash register of its own (made
# closed by the server PC, opened by the station's start through the cash opening). Before its
# first customer each station tries to convert every one of the quotes, in a shuffled order of its
# own, through "Converter..." (TConversaoOrcamento; the manual cash's menu answered "Em venda" for
# every other quote, the way that converts at once for the rest), one conditional update taking
# the quote, and writes which it won and which it was refused; then the same for every walk-in
# budget through "Transformar em OS" (TEfetivaOrc, its questions Yes: the person registered, today's
# date), one conditional update taking the budget and, in the same unit of work, the person
# registered as a customer; then the same for N/4 cheques the server PC took on one invoice
# (TParcelaChq, unsettled in the internal cash) through the cheque control's "Baixa" box
# (TCtrChq::AlteraBaixa), one conditional update settling each with its finance entry; then the same
# for every customer's portfolio the server PC left (N/8 customers with three counter sales each in
# "CARTEIRA") through the portfolio control's "Receber" (RecebeCarteira::Cria: the customer's row
# locked, every document claimed from the portfolio into one new invoice in one unit of work); then
# it imports three NF-e XMLs of a supplier the server PC registered, each of four products nobody
# has (TImportaXml: read and staged in the station's own rows of TAB_ITE_XML, checked to be exactly
# that file's items, then written as one entry with its new products). It takes each
# of its orders through the cash: sent to it ("CAIXA"), "Faturar" on the cash screen, "Receber"
# of the invoice form ("RC"), the payments of a mix that cycles over the orders (cash; card; an
# open bank slip and cash; cash over the total, giving change) and the conclusion, its question
# answered Yes and its prints' No. After each customer the station makes a counter sale of the
# common product as its user does it through the sale classes (TVenda "Novo", one unit by the
# quick search "1*<code>" or, every other sale, through TItensVenda, "Salvar" with its number)
# and, cycling over the sales, leaves it open ("EM ABERTO"), sends it to the cash through
# "Receber..." ("CAIXA") and takes it through the same cash steps as the orders (paid in cash, or
# with change), or cancels it ("Cancelar Venda", its reservation given back). Meanwhile the manager's PC closes the day of each of the four
# registers in turn (the counts as the register should hold them) and opens it again a moment
# later; a payment or conclusion refused because the day closed meanwhile is typed again once the
# register is open. The server PC makes up to three backups meanwhile ("Criar Backup" through the
# server) and, after the first, asks a restore, which must be refused while stations are attached;
# at the end each container is restored through the server into a new file that gfix finds clean,
# every numbered order in it whole with its two lines and no line without its document. And a
# fifth station doing the same is killed with
# SIGKILL, started again, killed again ..., and at last started once more and left to end
# normally: its first run dies at a random moment of one of its first conversions (racing
# stations 1-4 for the quotes), its fifth in one of its first walk-in budgets' conversions, its
# eighth in one of its slip issues, its other even runs at a random moment of one of their first conclusions (one found
# ended when its kill is due is let be, and the run's next conclusion killed as it begins), every fourth from the third at
# a random moment of one of their first sales, from its "Novo" into its "Salvar" (a sale in
# progress left, with or without its line and reservation, is the next start's to delete), the
# other odd ones at a random moment 0.2-2 s into their saves (their conversions first); each run
# tries every quote and walk-in budget again. Each run of a station also transmits the NF-e of a
# few orders of its own (one in ten of its customers, at least three: GeraNFeOS, then "Transmitir")
# to a loopback NF-e authority of its own (quellox-autoridade-nfe, the test PKI shared through
# QUELLOX_PKI_FISCAL), a range of numbers voided by the server PC first; station 5's fourth run
# dies in one of its first transmissions. Then it generates the SPED Fiscal of the month before
# (TGeradorSped, the checks and every block) while the others issue this month's NF-e: every
# station's file the same bytes. Some of each run's concluded invoices (the second and
# every fifth from the first) get their NFC-e right after the conclusion, as the cashier makes it
# from receiving (GeraLoteNFCe of the invoice's order or sale, then "Transmitir" of
# TTransmissaoNFCe) to the same authority, the server PC having made the NFC-e ready (the CSC's id
# and value, which each station writes again with its own installation's key, the NFC-e
# environment, the fill-in defaults and the standard NFC-e ICMS row, the products' NCM) and voided
# a range of model 65 numbers; station 2 sends every other one in offline contingency (emission
# type 9 typed on the header: "AO", nothing sent) and at the end of its run transmits each of them
# again (Yes to the re-send question); station 5's seventh run dies in one of its first NFC-e.
# Station 5's next run opens each NF-e and NFC-e a kill cut short again and transmits it (the
# authority consulted first when it had gone): every document the authority authorised is
# recorded with its protocol.
# Each run also issues the NFS-e of a few orders of its own (one in ten of its customers, at
# least two: "PREPARAR NFS-e", then "Emitir") to a loopback provider of a Ginfes city
# (quellox-provedor-nfse, on the same test PKI), the server PC having made the company one of
# Guarulhos with its NFS-e settings, and then presses "Emitir" for each of three orders the server
# PC left, which every station tries (one told another station is sending it tries again a moment
# later): every RPS number 1..the counter on one RPS, no batch number on two RPS, no order with two
# RPS, each RPS the provider accepted once and stored with the note it gave, each common order
# issued and sent once. Then the same for each family with RPS tables of its own, Betha, Salvador,
# Acessor Público, São Paulo, IPM and FGMAISS (FAMILIAS_NFSE: the family's settings row, a quellox-provedor-nfse of its own in that
# family's mode): each run first presses "Emitir" again on the RPS of its own orders an earlier run
# left unissued, then issues the RPS of a few new orders of its own and presses "Emitir" on three
# RPS the server PC saved; station 5's sixth run dies in one of its first sends of one family (the
# seed picks it among FAMILIAS_NFSE_MATA), leaving its RPS "EV" (or "PR"), which its next run's "Emitir" consults before any
# resend: per family every RPS number 1..the counter on one RPS, no lote on two RPS, every RPS
# issued at the end under the note the provider gave, none received twice.
# The server PC imports a catalogue of 10,000 lines meanwhile, the common product's line among
# them: the import ends, every line one product.
# And the server restarts once mid-day, after the server PC's first backup, the stations at the counter (the database shut at
# once, the server killed, down a second or two, started again on its port and folder): every
# operation it cut short is repeated as its user does after the message (only after that message
# or "Não foi possível conectar ao servidor…", a moment later; a transmission whose document was
# made is opened again and transmitted, not made twice), by the stations, the manager's PC, the
# office, the server PC's backups and its import (taken up from its last chunk); every check below
# still holds, the restart is told with the operations repeated after it, and each station met it
# (an operation repeated, or a run signed in after it).
# Afterwards the stations' files are checked
# against the database: rows expected = rows stored (customers, vehicles, orders, orders sent,
# invoices, payments, cash movements, numbered sales), no refused save (the distinct messages are printed), no duplicate
# customers, order, sale or invoice numbers, each quote converted into one open sale (kind
# "VENDA", a number of its own, its lines as saved moved from "OC" to "RS", the mark by its way),
# one winner per quote in the files (or none, where a killed run was cut short converting it: the
# database decides), every loser told the notice naming that sale and nothing else, no other
# refusal, every run that ended tried every quote; each walk-in budget turned into one numbered order
# of exactly one new customer (name and CPF as typed, "Cadastrado via efetivação de orçamento", his
# representative), the typed vehicle his, the line the order's, one mark, its payment control =
# its total, one winner per budget in the files (or none where a killed run was cut short: the
# database decides), every loser told "Esse orçamento já foi efetivado e transformado em OS." and
# nothing else, no other refusal, every run that ended tried every budget; each cheque settled
# with its day and exactly one finance entry, paid, of its amount, one winner per cheque in the
# files (or none where a killed run was cut short), every loser refused with nothing said or the
# notice of a row changed on another station, every run that ended tried every cheque; each of the
# N/4 product entries of a supplier the server PC left "EM ABERTO", which every station tries to
# pay after the cheques (a new supplier payment with the entry, one cash part of its value,
# "Concluir Pagamento"; the loser told the entry is no longer open cancels its empty payment), paid
# once by one concluded payment with one cash part and its one ledger mirror, one winner per entry
# in the files (or none where a killed run was cut short), no payment left without an entry; each
# station's run then registers a professional of its own and tries the one every run types alike
# (TCadProfissionais "Novo", name, nickname, CPF, "Salvar"): codes and nicknames never repeated,
# each professional with his nine commission rows and five disability rows, each one the files
# saved stored under his code, the common nickname stored once with one winner in the files (or
# none where a killed run was cut short), every loser told only that the nickname is taken; then
# it posts an advance to each professional the server PC left to pay (each with a salary and a
# loan whose payroll-discount instalment falls in this month) and tries to pay each his salary of
# the month (TPagtoProf "Novo", its "already posted" question answered No, "Lançar pagamento"):
# each month paid by one posted payment with one paid finance entry of its total and its entries
# adding up to it, one winner in the files (or none where a killed run was cut short), every loser
# told only that the month is paid, its instalment taken or another payment of the month posted
# meanwhile, the month's instalment paid once and by that payment, the other months' still open,
# no payment left in progress, every advance stored with its one paid finance entry; then it
# prints the month's cash flow of every account, detailed and by kind (TFluxoCaixa's lines in
# the print buffer TAB_IMP_FLUXO under a run code of its own, read back while the others print,
# then to a PDF): each print read exactly its own lines, run codes never shared, no buffer row left
# by a print that ended; then
# it issues three sets of three bank slips for a customer the server PC left, under the
# agreement it saved (TNovoEmiteBoleto "Gerar Boletos"), and prints each (TFrmDMGeraBoleto, to a
# PDF, its batch's rows checked at once to be exactly that set's), and every other order paid with
# a slip and cash has its slip issued from receiving ("EMITIR pelo sistema" on the invoice):
# our-numbers from GEN_NOS_NUM never repeated, every set whole (three receivables, or the one from
# receiving with its one finance entry, each with its issued slip, no issued slip without its
# receivable), each set the files issued stored as told, none stored that no file
# issued unless a kill cut its issue short, every print's batch its own and its rows gone once
# it ended; then each run issues a registered set of three under the same beneficiary registered,
# enrols it in the day's remittance and presses "Gerar Remessa" on it (TCtrRemessas) while the
# others do, and reads a return file of its own of every slip of the two agreements issued for no
# invoice still open (TRetornoBoletos) while the others read theirs over the same slips: each slip
# enrolled once, remittance numbers never repeated, each file exactly its remittance's slips, each
# return file read once, no slip settled twice (one fee row and one fee entry for each settled,
# none for an open one), as many settled as the files told; each portfolio received
# into one invoice of its customer, each of its sales an item of that invoice alone ("FATURADA"),
# the invoice's total the sales', one winner per portfolio in the files naming that invoice (or none
# where a killed run was cut short: the database decides), every other try lost with nothing
# written, every run that ended tried every portfolio; each imported XML one entry of its key with
# all its lines (whole or none where a kill cut it short), no key entered twice, every run that
# ended tried its XMLs, and each station's staged rows one XML of its own, whole; the order numbers
# unique over orders and walk-in orders; one payment-control row per numbered order equal to
# its total, each product's five stock counters (entries, out, on hand, reserved, available) =
# start -/+ the order and sale lines stored, no draft left holding stock, no sale in progress left
# (with or without lines) after the restarts' clean-up, every sale the files saved stored under
# its key and number with the status its steps left and its line of the kind that status gives, every payment with
# its one finance entry, every concluded payment with its one movement and the change with its
# DTR, no invoice half concluded, no payment on a closed day that the day did not count, none
# whose movement lies on another day, no invoice left in receiving after its conclusion, each cash
# day's TotaisEmCaixa = the sum of its rows, each
# concluded order "QUITADA" or "FATURADA" with its open slip, gfix -v -full clean; and the saves
# per second, the conversions (quotes, walk-in budgets) won and refused per station with the
# median time of one, and the
# median time of a save by kind; and per NF-e model (55 and 65, each told on its own), series and
# environment every number 1..max stored once, gaps only in the voided ranges, none used inside
# one, each number the authority received under one key and no key received twice, no number
# both voided and used (none the authority voided received as a document); while the
# stations emit, the office's voiding PC voids ranges from the next number at the
# authority (TInutilizacaoNFe, under the numbering's lock) and its cancelling PC cancels authorised
# NF-e (CancelarNFe): each range the authority voided recorded once with its protocol and none it
# refused, each event sent once; one NFC-e per
# concluded invoice whose save told it (or none where a kill cut it short), none half made (a
# header without its lines, its link to the invoice or its payments) after the restarts, each
# stored with the number, key and status its send told, and every "AO" its station sent again
# ended "AT" under its unchanged key, received by the authority once. Some concluded invoices of
# each run then get their SAT CF-e as the cashier makes it from receiving ("SAT", then
# "Transmitir") on the simulated SAT library, one device all stations share: the latest concluded
# invoice without a CF-e, a station's own or another's, so that two stations sometimes press
# "SAT" on one invoice at once; one CF-e per invoice whose save told it (none or one where a kill
# cut it short), stored "EM" under the number and key its send told, no number or key twice, and
# every CF-e the device issued stored once or its draft keeping the session a kill cut short.
# Once the day is over, a busy authority that loses replies (one connection at a time, about 8 %
# of the sends and receipt consults held until the client gives up) gets the NF-e of new orders
# of stations 1-4 at once: every document it received ends "EV" or with its verdict, never "PR"
# with "Faça as correções"; the held ones are counted by how they ended.
# Exits 1 when a check fails.
# Usage: benchmarks/estacoes.sh [N]   (N customers and orders per station, 200 by default, and
#        N/4 quotes, N/8 walk-in budgets, N/4 cheques, N/4 supplier entries; ROUNDS
#        the kills of station 5, 8 by default; SEED fixes the kill moments; KEEP=1 keeps the
#        folder with the stations' files and logs; BUILD_DIR names the build folder, build/ by default;
#        HOUR=HH runs every program of the day in the fixed zone whose clock shows that hour now,
#        as computers set to another zone would, and TZ any zone; the documents are dated by the
#        shop's state's clock all the same, which the machine's real time gives);
#        STALL=S stops the day's NF-e authority for S seconds every 15 s, as a server starved by a
#        loaded machine stalls: the stations' sends queue at it and must be waited for, not refused)
set -euo pipefail
cd "$(dirname "$0")/.."
N=${1:-200}
RODADAS=${ROUNDS:-8}
if [ -n "${HOUR:-}" ]; then
  # -12..+11 hours from UTC; Etc/GMT names its zones with the sign reversed.
  desvio=$(( (10#$HOUR - 10#$(date -u +%H) + 36) % 24 - 12 ))
  if [ "$desvio" -gt 0 ]; then TZ=Etc/GMT-$desvio; else TZ=Etc/GMT+$((-desvio)); fi
  export TZ
fi
echo "computers' clock: $(date '+%Y-%m-%d %H:%M %z') (TZ=${TZ:-unset}); the shop's (São Paulo): $(TZ=America/Sao_Paulo date '+%Y-%m-%d %H:%M')"
SEMENTE=${SEED:-$$}
FINAL=$((N < 10 ? N : 10))
export QT_QPA_PLATFORM=offscreen
. benchmarks/comum/constroi.sh
# The stations' NF-e go to the loopback authority of the test support, which the benchmark links.
# The stations' NFS-e go to the loopback provider of a Ginfes city, the tests' own as a program.
BUILD_DIR=${BUILD_DIR:-build} scripts/build.sh --target quellox_testsupport quellox-autoridade-nfe quellox-provedor-nfse quellox-satsim >/dev/null
constroi_benchmark estacoes
PROG=$BENCH/estacoes_bench
AUTORIDADE=$(cd "$BUILD_DIR" && pwd)/tests/quellox-autoridade-nfe
PROVEDOR=$(cd "$BUILD_DIR" && pwd)/tests/quellox-provedor-nfse
# The shop's one SAT: the simulated library and the device's folder every station reaches.
QUELLOX_SATSIM=$(cd "$BUILD_DIR" && pwd)/src/libquellox-satsim.so
export QUELLOX_SATSIM

RAIZ=$(mktemp -d "${TMPDIR:-/tmp}/estacoes.XXXXXX")
RES=$RAIZ/resultados
# The programs' runtime folder, which offscreen Qt asks for.
export XDG_RUNTIME_DIR=$RAIZ/xdg
mkdir -m 700 "$XDG_RUNTIME_DIR"
export QUELLOX_SATSIM_DIR=$RAIZ/sat
mkdir -p "$QUELLOX_SATSIM_DIR"
# A throwaway password of this run's own server, handed to the programs in the environment.
ESTACOES_SENHA=$(head -c 32 /dev/urandom | base64 | tr -dc 'A-Za-z0-9' | head -c 20)
export ESTACOES_SENHA
SERVIDOR_PID=
REINICIO_PID=
AUTORIDADE_PID=
AUTORIDADE_RETIDA_PID=
PROVEDOR_PID=
# The NFS-e families with RPS tables of their own, each with its provider (FamiliasNFSe() in the
# benchmark names the same), and those a kill may fall in: the ones whose "Emitir" can learn what
# became of a send the kill cut short (IPM cannot be asked about an RPS whose reply was lost, and
# FGMAISS's consult cannot tell an RPS the city never got).
FAMILIAS_NFSE=(betha salvador acessor saopaulo ipm fgmaiss)
FAMILIAS_NFSE_MATA=(betha salvador acessor saopaulo)
declare -A PROVEDOR_FAMILIA_PID
PIDS=()
fim() {
  local p
  for p in "${PIDS[@]}"; do kill -9 "$p" 2>/dev/null || true; done
  if [ -n "$AUTORIDADE_PID" ]; then
    kill -CONT "$AUTORIDADE_PID" 2>/dev/null || true
    kill -TERM "$AUTORIDADE_PID" 2>/dev/null || true
    wait "$AUTORIDADE_PID" 2>/dev/null || true
  fi
  if [ -n "$AUTORIDADE_RETIDA_PID" ]; then
    kill -TERM "$AUTORIDADE_RETIDA_PID" 2>/dev/null || true
    wait "$AUTORIDADE_RETIDA_PID" 2>/dev/null || true
  fi
  if [ -n "$PROVEDOR_PID" ]; then
    kill -TERM "$PROVEDOR_PID" 2>/dev/null || true
    wait "$PROVEDOR_PID" 2>/dev/null || true
  fi
  for p in "${PROVEDOR_FAMILIA_PID[@]}"; do
    kill -TERM "$p" 2>/dev/null || true
    wait "$p" 2>/dev/null || true
  done
  if [ -n "$REINICIO_PID" ]; then
    kill -TERM "$REINICIO_PID" 2>/dev/null || true
    wait "$REINICIO_PID" 2>/dev/null || true
  fi
  if [ -n "$SERVIDOR_PID" ]; then
    kill -TERM "$SERVIDOR_PID" 2>/dev/null || true
    wait "$SERVIDOR_PID" 2>/dev/null || true
  fi
  if [ "${KEEP:-0}" = 1 ]; then echo "kept $RAIZ"; else rm -rf "$RAIZ"; fi
}
trap fim EXIT
trap 'exit 130' INT TERM HUP

# ---- the server ------------------------------------------------------------------------------
"$PROG" servidor "$RAIZ/reinicio.pedido" >"$RAIZ/servidor.log" 2>&1 &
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
# The loopback NF-e authority, on a port of its own, with the test PKI the stations share.
export QUELLOX_PKI_FISCAL=$RAIZ/pki
mkdir -p "$QUELLOX_PKI_FISCAL"
# Starts loopback program $2 (its memory file $RAIZ/$1.tsv, its log $RAIZ/$1.log; $4 and $5, when
# given, options before the file) and waits for the port it prints, written to $RAIZ/$1.porta; $3 names
# it; sets INICIADO_PID.
inicia_loopback() {
  "$2" ${4:+"$4"} ${5:+"$5"} "$RAIZ/$1.tsv" >"$RAIZ/$1.log" 2>&1 &
  INICIADO_PID=$!
  for _ in $(seq 600); do
    grep -qs '^PORTA ' "$RAIZ/$1.log" && break
    if ! kill -0 "$INICIADO_PID" 2>/dev/null; then cat "$RAIZ/$1.log"; exit 1; fi
    sleep 0.1
  done
  awk '/^PORTA /{print $2}' "$RAIZ/$1.log" >"$RAIZ/$1.porta"
  [ -s "$RAIZ/$1.porta" ] || { echo "the $3 did not start"; cat "$RAIZ/$1.log"; exit 1; }
  echo "$3 on 127.0.0.1/$(cat "$RAIZ/$1.porta")"
}
inicia_loopback autoridade "$AUTORIDADE" "NF-e authority"
AUTORIDADE_PID=$INICIADO_PID
if [ -n "${STALL:-}" ]; then
  (
    while :; do
      sleep "$((15 - STALL))"
      kill -STOP "$AUTORIDADE_PID" 2>/dev/null || exit 0
      sleep "$STALL"
      kill -CONT "$AUTORIDADE_PID" 2>/dev/null || exit 0
    done
  ) &
  PARADAS_PID=$!
  PIDS+=("$PARADAS_PID")
  echo "NF-e authority stalled for $STALL s every 15 s"
fi
# The loopback NFS-e provider, started once the authority has made the PKI, which it reads.
inicia_loopback provedor "$PROVEDOR" "NFS-e provider"
PROVEDOR_PID=$INICIADO_PID
for f in "${FAMILIAS_NFSE[@]}"; do
  inicia_loopback "provedor$f" "$PROVEDOR" "$f NFS-e provider" "--$f"
  PROVEDOR_FAMILIA_PID[$f]=$INICIADO_PID
done
ORCAMENTOS=$((N / 4 > 0 ? N / 4 : 1))
AVULSOS=$((N / 8 > 0 ? N / 8 : 1))
CHEQUES=$((N / 4 > 0 ? N / 4 : 1))
"$PROG" prepara "$RAIZ" "$SERVIDOR" "$CONF" "$ORCAMENTOS" "$AVULSOS" "$CHEQUES"
# The migration stage meanwhile (benchmarks/estacoes/migracao.cpp): an older shop's database on
# the same server, migrated by its server PC's start while a station tries to sign in. It begins
# once the server's restart (below) is over, since nobody shuts its older database first.
(
  for _ in $(seq 6000); do
    [ -e "$RAIZ/reinicio.feito" ] && break
    sleep 0.1
  done
  exec "$PROG" migracao "$RAIZ" "$SERVIDOR" "$CONF"
) >"$RAIZ/migracao.log" 2>&1 &
MIGRACAO_PID=$!
PIDS+=("$MIGRACAO_PID")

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

# The manager's PC: the days of stations 1-4 closed and opened again, in turn, while they receive.
"$PROG" fechador "$RAIZ" "$RAIZ/fechador.txt" "$RAIZ/fechador.parar" >"$RAIZ/fechador.log" 2>&1 &
FECHADOR_PID=$!
PIDS+=("$FECHADOR_PID")
# The server PC's backups meanwhile, each container restored and checked at the end.
"$PROG" backup "$RAIZ" "$RAIZ/backups.txt" "$RAIZ/backup.parar" >"$RAIZ/backup.log" 2>&1 &
BACKUP_PID=$!
PIDS+=("$BACKUP_PID")
# The server PC's catalogue import meanwhile (10,000 lines, the common product's among them).
"$PROG" importacao "$RAIZ" "$RAIZ/importacao.txt" >"$RAIZ/importacao.log" 2>&1 &
IMPORTACAO_PID=$!
PIDS+=("$IMPORTACAO_PID")
# The server PC's "Recalcular Estoque" meanwhile, and twice more once everything else has ended.
"$PROG" recalculo "$RAIZ" "$RAIZ/recalculos.txt" "$RAIZ/recalculo.parar" >"$RAIZ/recalculo.log" 2>&1 &
RECALCULO_PID=$!
PIDS+=("$RECALCULO_PID")
# The office meanwhile: one PC voids ranges from the next number at the authority, one cancels
# authorised NF-e.
"$PROG" escritorio "$RAIZ" inutiliza "$RAIZ/inutilizacoes.txt" "$RAIZ/escritorio.parar" >"$RAIZ/inutilizacoes.log" 2>&1 &
INUTILIZA_PID=$!
"$PROG" escritorio "$RAIZ" cancela "$RAIZ/cancelamentos.txt" "$RAIZ/escritorio.parar" >"$RAIZ/cancelamentos.log" 2>&1 &
CANCELA_PID=$!
PIDS+=("$INUTILIZA_PID" "$CANCELA_PID")

# ---- the server restarted once mid-day ----------------------------------------------------------
# Once the server PC's first backup is made and its restore refused (or a second backup made), and
# stations 1-4 sell at the counter (or 4 s after the first of them does), at a moment the seed
# picks (up to 3 s later), the server goes down as a server PC that restarts:
# the database shut at once (every attachment dropped, its pages written), the server stopped
# (killed should its own shutdown hang), left down for a second or two, started again
# on its port and folder by the server command and the database brought online. Every station,
# PC and stage repeats what it cut short. reinicio.txt tells when.
reinicia_servidor() {
  trap - EXIT INT TERM HUP
  local espera=$(((SEMENTE * 7919) % 3000)) fora=$((1000 + (SEMENTE * 104729) % 1001)) fb parou voltou
  local banco=$SERVIDOR:$RAIZ/servidor/DB/ZAVOR.CDB
  for _ in $(seq 3000); do
    grep -q -e '^RESTAURA' -e $'^BACKUP\t2\t' "$RAIZ/backups.txt" 2>/dev/null && break
    sleep 0.1
  done
  # Mid-day, however fast the machine runs the first steps: once one of stations 1-4 sells at the
  # counter (its "VENDAS" line), until all four do or 4 s more have passed, for a station whose
  # notes took longer must not find the others gone home.
  local vendas=0
  for _ in $(seq 3000); do
    vendas=$(cat "$RAIZ"/resultados/estacao[1-4].txt 2>/dev/null | grep -c '^VENDAS' || true)
    [ "$vendas" -ge 1 ] && break
    sleep 0.1
  done
  for _ in $(seq 40); do
    [ "$(cat "$RAIZ"/resultados/estacao[1-4].txt 2>/dev/null | grep -c '^VENDAS' || true)" -ge 4 ] && break
    sleep 0.1
  done
  sleep "$(printf '%d.%03d' $((espera / 1000)) $((espera % 1000)))"
  fb=$(pgrep -P "$SERVIDOR_PID" -x firebird || true)
  [ -n "$fb" ] || { echo "the restart found no Firebird server under the server command"; return 1; }
  parou=$(date +%s%3N)
  ISC_USER=SYSDBA ISC_PASSWORD=$ESTACOES_SENHA gfix -shut full -force 0 "$banco" ||
    echo "the database would not shut before the restart"
  # Its own shutdown, with nothing attached; killed should it hang.
  kill -TERM "$fb" 2>/dev/null || true
  for _ in $(seq 30); do kill -0 "$fb" 2>/dev/null || break; sleep 0.1; done
  kill -9 "$fb" 2>/dev/null || true
  for _ in $(seq 50); do kill -0 "$fb" 2>/dev/null || break; sleep 0.1; done
  sleep "$(printf '%d.%03d' $((fora / 1000)) $((fora % 1000)))"
  : >"$RAIZ/reinicio.pedido"
  for _ in $(seq 600); do
    grep -q '^REINICIADO ' "$RAIZ/servidor.log" && break
    sleep 0.1
  done
  grep -q '^REINICIADO ' "$RAIZ/servidor.log" || { echo "the server did not start again"; cat "$RAIZ/servidor.log"; return 1; }
  ISC_USER=SYSDBA ISC_PASSWORD=$ESTACOES_SENHA gfix -online normal "$banco" || { echo "the database did not come online"; return 1; }
  voltou=$(date +%s%3N)
  printf 'REINICIO\t%s\t%s\n' "$parou" "$voltou" >"$RAIZ/reinicio.txt"
  echo "server restarted: stopped $(date -u -d @"$((parou / 1000))" +%H:%M:%S) UTC, $((voltou - parou)) ms until the database was online again"
}
# Told done however it ended: the migration stage waits for it.
( reinicia_servidor; rc=$?; : >"$RAIZ/reinicio.feito"; exit "$rc" ) &
REINICIO_PID=$!

# Kills station 5 (process $1, file $2) at a random moment of its first, second or third save of
# kind $3 (a conclusion, a quote's conversion, a walk-in budget's, a sale's "Novo", an NF-e or an
# NFC-e): within $4 quarters of the median time those saves
# took so far (every station's files: a machine's speed shows there before station 5 has made
# any), so the kill falls before, inside or after the save's
# unit of work (a conclusion's commit, then the receipt's question; the new sale's row, then its
# line and its "Salvar"); $5, when given, the fewest saves of that kind a run makes, when under
# three; sets COMO to what happened. A conclusion is quick next to the moment its start is seen
# here: one found ended when its kill is due is let be, and the run's next conclusion is killed
# the moment it is seen (until the run ends), so the kill falls inside a conclusion.
mata_em() {
  local pid=$1 arquivo=$2 tipo=$3 quartos=$4 vez=$((1 + RANDOM % ${5:-3})) vistas=0 l fd leitor atraso duracao= id ultima
  exec {fd}< <(exec tail -s 0.01 -n +1 -F "$arquivo" 2>/dev/null)
  leitor=$!
  # Saves told apart by their id: tail may hand a line over twice when the file appears. It looks
  # every 10 ms where it cannot be told of a change: a second's look would put the kill after a
  # quick conclusion ended.
  local -A vistos=()
  COMO="had ended by itself"
  while :; do
    id=
    while kill -0 "$pid" 2>/dev/null && IFS= read -r -t 60 l <&"$fd"; do
      if [[ $l == TENTA$'\t'$tipo$'\t'* ]] && [ -z "${vistos[${l##*$'\t'}]:-}" ]; then
        vistos[${l##*$'\t'}]=1
        vistas=$((vistas + 1))
        if [ "$vistas" -ge "$vez" ]; then
          id=${l##*$'\t'}
          break
        fi
      fi
    done
    [ -n "$id" ] || break
    if [ -z "$duracao" ]; then
      # Read once the save has begun, so that the run's own earlier saves of the kind count.
      duracao=$(cat "$RES"/estacao*.txt 2>/dev/null | awk -F'\t' -v t="$tipo" '$1 == "SALVA" && $2 == t { print int($3) }' |
        sort -n | awk '{ v[NR] = $1 } END { if (NR) print v[int((NR + 1) / 2)] }' || true)
      [ "${duracao:-0}" -ge 2 ] 2>/dev/null || duracao=10
      # A quarter of it for a conclusion: the times are every station's, under the load of the day
      # (and of whatever else the machine runs), and a kill meant for one must not come after a
      # quick one ended; four times a sale's "Novo", which reaches over its line into its "Salvar".
      atraso=$((RANDOM % (duracao * quartos / 4 > 0 ? duracao * quartos / 4 : 1)))
      sleep "$(printf '%d.%03d' $((atraso / 1000)) $((atraso % 1000)))"
    else
      atraso=0
    fi
    if [ "$tipo" = conclui ]; then
      # Still in it when its last line is its start (or a repeat after the server's restart).
      ultima=$(tail -n 1 "$arquivo" 2>/dev/null || true)
      if [[ $ultima != TENTA$'\t'conclui$'\t'"$id" && $ultima != REPETE$'\t'conclui$'\t'"$id"$'\t'* ]]; then
        vez=$((vistas + 1))
        continue
      fi
    fi
    if kill -9 "$pid" 2>/dev/null; then
      COMO="killed $atraso ms into its $tipo number $vistas (of about $duracao ms)"
    fi
    break
  done
  kill "$leitor" 2>/dev/null || true
  exec {fd}<&-
}

# Station 5: killed during its saves, again and again, then left to end. One run, its number $1;
# its kill by its number, or in a save of kind $2 when given.
CONCLUSAO_CORTADA=0
rodada_morta() {
  local r=$1 tipo=${2:-} arquivo pid como ultima atraso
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
  if [ -n "$tipo" ]; then
    mata_em "$pid" "$arquivo" "$tipo" 1
    como=$COMO
  elif [ "$r" -eq 4 ]; then
    # The fourth dies in one of its first NF-e transmissions.
    mata_em "$pid" "$arquivo" nfe 8
    como=$COMO
  elif [ "$r" -eq 8 ]; then
    # The eighth in one of its slip issues: within the issue's time, so the kill falls while the
    # our-numbers are drawn, in the unit of work or after it.
    mata_em "$pid" "$arquivo" boleto 4
    como=$COMO
  elif [ "$r" -eq 6 ]; then
    # The sixth in one of its first sends of one NFS-e family (the seed picks it): within twice
    # their time, so the kill falls before the lote went, while it is at the provider or after its
    # reply.
    mata_em "$pid" "$arquivo" "nfse-${FAMILIAS_NFSE_MATA[RANDOM % ${#FAMILIAS_NFSE_MATA[@]}]}" 8 $((N <= 20 ? 2 : 3))
    como=$COMO
  elif [ "$r" -eq 7 ]; then
    # The seventh in one of its first NFC-e, made and sent after a conclusion: three quarters of
    # their time, so the kill falls inside the making or the send.
    mata_em "$pid" "$arquivo" nfce 3
    como=$COMO
  elif [ $((r % 2)) -eq 0 ]; then
    mata_em "$pid" "$arquivo" conclui 1
    como=$COMO
  elif [ "$r" -eq 1 ]; then
    # The first run converts alongside stations 1-4: killed in one of its first conversions.
    mata_em "$pid" "$arquivo" converte 8
    como=$COMO
  elif [ "$r" -eq 5 ]; then
    # The fifth turns the walk-in budgets alongside stations 1-4 (they have ended theirs by then
    # or not): killed in one of its first.
    mata_em "$pid" "$arquivo" efetiva 8
    como=$COMO
  elif [ $((r % 4)) -eq 3 ]; then
    mata_em "$pid" "$arquivo" venda-novo 16
    como=$COMO
  else
    atraso=$((200 + RANDOM % 1801))
    sleep "$(printf '%d.%03d' $((atraso / 1000)) $((atraso % 1000)))"
    if kill -9 "$pid" 2>/dev/null; then
      como="killed $atraso ms into its saves"
    else
      como="had ended by itself"
    fi
  fi
  wait "$pid" 2>/dev/null || true
  ultima=$(tail -n 1 "$arquivo" 2>/dev/null | cut -f 1,2)
  [ "${ultima%%$'\t'*}" = TENTA ] && como="$como, during a save of kind ${ultima#*$'\t'}"
  [ "$ultima" = $'TENTA\tconclui' ] && CONCLUSAO_CORTADA=1
  echo "station 5, run $r: $como, after $(grep -c '^SALVA' "$arquivo" 2>/dev/null || true) saves"
}
RANDOM=$SEMENTE
for r in $(seq 1 "$RODADAS"); do
  rodada_morta "$r"
done
# A kill meant for a conclusion, timed by every station's, can come after a quick one ended on a
# loaded machine: up to three runs more are killed in one.
EXTRAS=0
while [ "$CONCLUSAO_CORTADA" -eq 0 ] && [ "$EXTRAS" -lt 3 ]; do
  EXTRAS=$((EXTRAS + 1))
  rodada_morta $((RODADAS + EXTRAS)) conclui
done
r=$((RODADAS + EXTRAS + 1))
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
wait "$REINICIO_PID" || echo "the server's restart failed"
REINICIO_PID=
# The PCs and the server PC's stages that ended with an error (the server's restart must not end
# them): the run fails after the check.
CAIRAM=()
touch "$RAIZ/fechador.parar" "$RAIZ/escritorio.parar" "$RAIZ/backup.parar"
wait "$FECHADOR_PID" || { echo "the closer ended with code $?"; CAIRAM+=("the closer"); }
wait "$BACKUP_PID" || { echo "the server PC's backups ended with code $?"; cat "$RAIZ/backup.log"; CAIRAM+=("the server PC's backups"); }
echo "server PC: $(grep -c $'^BACKUP\t.*\tOK\t' "$RAIZ/backups.txt" 2>/dev/null || true) backups made while the stations sold"
wait "$IMPORTACAO_PID" || { echo "the server PC's import ended with code $?"; cat "$RAIZ/importacao.log"; CAIRAM+=("the server PC's import"); }
wait "$INUTILIZA_PID" || { echo "the voiding PC ended with code $?"; cat "$RAIZ/inutilizacoes.log"; CAIRAM+=("the voiding PC"); }
wait "$CANCELA_PID" || { echo "the cancelling PC ended with code $?"; cat "$RAIZ/cancelamentos.log"; CAIRAM+=("the cancelling PC"); }
touch "$RAIZ/recalculo.parar"
wait "$RECALCULO_PID" || { echo "the server PC's recalculations ended with code $?"; cat "$RAIZ/recalculo.log"; CAIRAM+=("the server PC's recalculations"); }
echo "server PC: stock recalculated $(grep -c $'^RECALCULA\t.*\tOK\t' "$RAIZ/recalculos.txt" 2>/dev/null || true) times while the stations sold"
echo "office: $(grep -c $'^INUT\t.*\tOK\t' "$RAIZ/inutilizacoes.txt" 2>/dev/null || true) ranges voided at the authority" \
  "($(grep -c $'^INUT\t.*\tRECUSA\t' "$RAIZ/inutilizacoes.txt" 2>/dev/null || true) refused)," \
  "$(grep -c $'^CANCELA\t.*\tOK\t' "$RAIZ/cancelamentos.txt" 2>/dev/null || true) NF-e cancelled" \
  "($(grep -c $'^CANCELA\t.*\tRECUSA\t' "$RAIZ/cancelamentos.txt" 2>/dev/null || true) not)"
echo "closer: $(grep -c $'^FECHA\t.*\tOK\t' "$RAIZ/fechador.txt" 2>/dev/null || true) days closed" \
  "($(grep -c $'^FECHA\t.*\tRECUSA\t' "$RAIZ/fechador.txt" 2>/dev/null || true) closings refused, tried again)," \
  "$(grep -c $'^ABRE\t.*\tOK\t' "$RAIZ/fechador.txt" 2>/dev/null || true) opened again"
PIDS=()
# The authority writes what it received as it ends (going again first if it was stalled).
if [ -n "${PARADAS_PID:-}" ]; then
  kill -9 "$PARADAS_PID" 2>/dev/null || true
  wait "$PARADAS_PID" 2>/dev/null || true
  kill -CONT "$AUTORIDADE_PID" 2>/dev/null || true
fi
kill -TERM "$AUTORIDADE_PID" 2>/dev/null || true
wait "$AUTORIDADE_PID" || echo "the NF-e authority ended with code $?"
AUTORIDADE_PID=
kill -TERM "$PROVEDOR_PID" 2>/dev/null || true
wait "$PROVEDOR_PID" || echo "the NFS-e provider ended with code $?"
PROVEDOR_PID=
for f in "${FAMILIAS_NFSE[@]}"; do
  kill -TERM "${PROVEDOR_FAMILIA_PID[$f]}" 2>/dev/null || true
  wait "${PROVEDOR_FAMILIA_PID[$f]}" || echo "the $f NFS-e provider ended with code $?"
  unset "PROVEDOR_FAMILIA_PID[$f]"
done

# ---- a busy authority that loses replies ------------------------------------------------------
# Once the day is over, a second loopback authority that serves one connection at a time and
# holds about 8 % of the sends and receipt consults until the client gives up (--segura, the
# seed's draws), and stations 1-4 at once, each a process of its own from its own installation,
# transmitting RETIDAS NF-e of new orders of their own to it (the `retidas` command, N/5 and at
# least 25 each): every document it received must end "EV" (sent, its answer lost, to be
# consulted) or with its verdict recorded, never "PR" with "Faça as correções"
# (`confere-retidas`, which tells how the held ones ended).
RETIDAS=$((N / 5 > 25 ? N / 5 : 25))
# Its receipts and protocols are numbered apart from the first authority's, as the real one's
# never repeat.
inicia_loopback autoridaderetida "$AUTORIDADE" "busy NF-e authority" "--segura=8,$((SEMENTE % 1000000))" --numeros-desde=5000000000
AUTORIDADE_RETIDA_PID=$INICIADO_PID
RETIDAS_PIDS=()
for k in 1 2 3 4; do
  "$PROG" retidas "$RAIZ" "$k" "$RETIDAS" "$RAIZ/retidas$k.txt" >"$RAIZ/retidas$k.log" 2>&1 &
  RETIDAS_PIDS+=("$!")
done
RETIDAS_CAIRAM=0
for p in "${RETIDAS_PIDS[@]}"; do
  wait "$p" || { echo "a station sending to the busy authority ended with code $?"; RETIDAS_CAIRAM=1; }
done
kill -TERM "$AUTORIDADE_RETIDA_PID" 2>/dev/null || true
wait "$AUTORIDADE_RETIDA_PID" || echo "the busy NF-e authority ended with code $?"
AUTORIDADE_RETIDA_PID=
[ "$RETIDAS_CAIRAM" -eq 0 ] || CAIRAM+=("a station sending to the busy authority")

if wait "$MIGRACAO_PID"; then MIGRACAO_RC=0; else MIGRACAO_RC=$?; fi
cat "$RAIZ/migracao.log"
# ---- the check -------------------------------------------------------------------------------
RC=0
"$PROG" confere "$RAIZ" "$SERVIDOR" "$N" || RC=$?
"$PROG" confere-retidas "$RAIZ" || RC=1
[ "$MIGRACAO_RC" -eq 0 ] || { echo "the migration stage failed (code $MIGRACAO_RC)"; RC=1; }
if [ ${#CAIRAM[@]} -gt 0 ]; then
  printf 'RESULT: FAILED: ended with an error: %s\n' "$(IFS=,; echo "${CAIRAM[*]}")"
  RC=1
fi
exit "$RC"
