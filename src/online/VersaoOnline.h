#pragma once
// Keeping the installation and the maker in step: whether the maker offers a newer release, and
// the daily report of the running version. Both run on a worker (no window, no question) against
// the maker's service; the main window applies what they found on its own thread.
#include "online/ServicoFabricante.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace VersaoOnline {

// The release channel this program asks for.
inline const QString kRefer = QStringLiteral("EXECUTAVEL17");

// A version text as the maker writes it ("2017.05.22-A"): numbers parted by dots, then an
// optional "-" and a suffix of letters and digits.
bool Valida(const QString& sVersao);
// The order of two version texts, numbers part by part, then the suffix ("" before "A"):
// negative, 0 or positive in r. False, r untouched, when either text is malformed.
bool Compara(const QString& a, const QString& b, int& r);

// What the check found.
struct TResultado {
    bool bServidorOnline = false; // the maker's server answered
    bool bNovaVersao = false;     // an offered, higher and well-formed release is there
    TVersaoOnline versao;         // the release row (handed over whatever it offers)
    QString sLog;                 // why a release row was not offered, when it was not for a fault of its own
};

// How the download will be checked and fetched, so that a row lacking what it needs is never offered.
struct TExigencias {
    bool bHttp = false; // the container by CM_URL_ZQV (else by FTP: CM_NAME and CM_HOST)
    bool bMD5 = true;   // the check is the published digest (else a signature)
};

// The version check: connects, reads the release row of kRefer and offers it only when it is
// online ("S"), its version text is higher than sVersaoAtual and its address and digest are
// well formed. Ends at the first failure with nothing offered.
TResultado Verifica(IServicoFabricante& servico, const TConexaoOnline& conexao, const QString& sVersaoAtual,
                    const TExigencias& exigencias);

// The version report: true when the maker's record of that login and code took it (a row
// changed). A code that is no positive number sends nothing.
bool Manda(IServicoFabricante& servico, const TConexaoOnline& conexao, const QString& sLogin, int iCodCliAdm,
           const QString& sVersao);

// Whether a report is due: a positive code and no report recorded for that day and version
// (TAB_ENVIO_VERSAO_ONLINE).
bool DeveMandar(const QSqlDatabase& db, int iCodCliAdm, const QDate& hoje, const QString& sVersao);
// Records an accepted report of that day and version (the table's one row), in one transaction.
void RegistraEnvio(const QSqlDatabase& db, const QDate& hoje, const QString& sVersao);

} // namespace VersaoOnline
