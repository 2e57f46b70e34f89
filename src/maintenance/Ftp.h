#pragma once
// Files to and from an FTP server, in this program (libcurl): the password goes to the server
// and nowhere else, never into a file. A transfer that stops moving for 60 s ends as a failure.
// Failures come back in Portuguese with the server's own last reply.
//
// The login and the files (whole database copies) travel over TLS (explicit FTPS, control and
// data), the server's certificate checked against the CA file "Ftp/CA" when set, else the
// system's store. A server without TLS is refused before the login goes, unless the user chose,
// for that server, to send in clear ("Ftp/EmClaro/<host>_<port>"); a certificate that fails the
// check is refused always.
#include <QString>

#include <functional>

class IMensagens;

struct TContaFtp {
    QString sHost;
    QString sUsuario;
    QString sSenha;
    QString sPasta; // remote folder ("WEB\BACKUPS" or "web/backups")
    int iPorta = 21;
};

namespace Ftp {

// What a transfer shows while it runs: "Taxa de Download 12.50 KB/s" or
// "Taxa de Transferencia 12.50 KB/s", the bytes so far and the expected total (0 unknown).
using Progresso = std::function<void(const QString& sTexto, qint64 feito, qint64 total)>;

// The rate text of a transfer (bDownload: reading) after `bytes` in `segundos`.
QString TextoTaxa(bool bDownload, qint64 bytes, double segundos);

// sArquivo uploaded into the account's folder as sNomeOnline (its base name when empty); the
// folder is made when missing. Done only when the server then holds the whole file (its SIZE).
// False with the reason in erro.
bool UpLoadArquivo(const QString& sArquivo, const TContaFtp& conta, const QString& sNomeOnline, QString& erro,
                   const Progresso& progresso = {});
// The remote sArquivo of the account's folder into the local sDestino (written complete or not at
// all).
bool DownloadArquivo(const QString& sArquivo, const QString& sDestino, const TContaFtp& conta, QString& erro,
                     const Progresso& progresso = {});
// An http or https address into the local sDestino (written complete or not at all); a reply
// other than 2xx is a failure. Certificates are checked against the system's roots.
bool DownloadHttp(const QString& sUrl, const QString& sDestino, QString& erro, const Progresso& progresso = {});
// The failure in erro was the server's lack of TLS (the one refusal the user may waive).
bool SemTls(const QString& erro);
// Whether the user chose to send to the account's server in clear.
bool EmClaroPermitido(const TContaFtp& conta);
// After a failure for lack of TLS: asks whether to send to that server in clear from now on and
// remembers a yes. True when the user agreed (the caller then tries again).
bool PerguntaEmClaro(IMensagens& msg, const TContaFtp& conta, const QString& erro);

// Connects and enters the folder; bUpLoad appends "TESTE DE UPLOAD" to TESTEUP.TXT there,
// bDownload reads TESTEDOWN.TXT.
bool TestaConexaoFTP(const TContaFtp& conta, bool bUpLoad, bool bDownload, QString& erro);

} // namespace Ftp
