#!/usr/bin/env bash
# Installs the Debian packages that Quellox needs to build, run and test.
# Idempotent: when every package is already there it returns at once.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build ccache pkg-config
  clang  # the compiler a new build folder takes (the top CMakeLists.txt): half g++'s compile time at -O0
  lld  # the linker the build uses when it is there: ten times faster than ld on the programs
  qt6-base-dev qt6-base-dev-tools libqt6sql6-ibase libgl-dev
  firebird3.0-server-core firebird3.0-server firebird3.0-utils firebird-dev libfbclient2
  libgtest-dev libgmock-dev
  libsodium-dev libssl-dev zlib1g-dev
  xvfb xauth
  openbox x11-utils  # tests: dialogs stacked over their callers by a window manager with no compositor, on Xvfb, read back with xprop
  libfaketime  # tests: the process's clock moved to a given instant (the SAT's last day, a month's turn)
  poppler-utils  # tests read report PDFs back with pdftotext, pdfimages and pdfinfo
  libcurl4-openssl-dev  # postal-code lookup
  libmariadb-dev mariadb-server  # the maker's online vehicle tables; tests run a loopback server
  qt6-multimedia-dev  # photo capture from a camera
  qt6-charts-dev libqt6opengl6-dev  # the product register's chart of the quantity sold per month (Qt Charts needs Qt OpenGL's CMake files, which the package does not pull in)
  qt6-translations-l10n  # Qt's own dialogs and buttons in Portuguese (qtbase_pt_BR)
  fonts-liberation2  # the program's own fonts (ui/Aplicacao.h): windows and PDFs alike on every machine; the DANFE's "Times New Roman" and "Courier New" are their metric-equal Liberation Serif and Mono
  libzint-dev  # barcodes on reports (the purchase voucher's Interleaved 2 of 5)
  libqrencode-dev  # the NFC-e receipt's QR code as a bitmap
  qt6-httpserver-dev qt6-websockets-dev  # the photo-by-phone window's page and upload servers (its CMake files need the WebSockets ones)
  zbar-tools  # tests: the label sheets' barcodes decoded back from their PDF
  libxlsxwriter-dev  # the purchase order's spreadsheet
  python3-openpyxl  # tests: the purchase order's spreadsheet read back
  python3-xlwt  # benchmarks/planilha.sh: its large .xls catalogue written (the tests' .xls fixtures are committed)
  libxml2-dev libxmlsec1-dev libp11-dev  # fiscal XML: parsing, schema validation, XML-DSig, A3 tokens
  xmlsec1 softhsm2 opensc  # tests: the independent signature check, a software token and its tool
  libzip-dev  # the NF-e's XML and DANFE zipped for the e-mail
  libfreexl-dev  # the catalogue import's .xls spreadsheets (Excel 97 to 2003)
  libxml2-utils unzip  # tests: the stored XML checked against the schemas by xmllint, the mailed zip listed
  eatmydata  # tests: the throwaway test databases skip the disk flush of every commit
  python3-pyftpdlib  # tests only: the loopback FTP server the backups are uploaded to and fetched from
  python3-openssl  # tests only: the loopback FTP server's TLS (pyftpdlib's FTPS handler needs it)
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
# The server package would otherwise try to start its service during install.
if [ ! -e /usr/sbin/policy-rc.d ]; then
  printf '#!/bin/sh\nexit 101\n' | $SUDO tee /usr/sbin/policy-rc.d >/dev/null
  $SUDO chmod +x /usr/sbin/policy-rc.d
  trap '$SUDO rm -f /usr/sbin/policy-rc.d' EXIT
fi
echo "firebird3.0-server shared/firebird/enabled boolean false" | $SUDO debconf-set-selections || true
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
