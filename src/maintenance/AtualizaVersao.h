#pragma once
// A new release of the program: its container fetched, its executable unpacked and checked,
// and the hand-over to the outside update script that installs it. Nothing fetched is ever run
// or handed over before it passed the installation's check: the published digest (compared as
// hexadecimal, in any case) or, when the installation names a public key, a detached signature
// of the executable made with that key. Until then the download lives in a temporary folder: the
// running executable, its ".NEW" and its ".OLD" are untouched by a download that fails.
// The download runs on a worker: no window, no question.
#include "maintenance/Ftp.h"

#include <QString>

namespace AtualizaVersao {

// What the check found, and how the download is fetched and checked.
struct TPedido {
    QString sExecutavel;   // the running program; the checked new one becomes sExecutavel + ".NEW"
    bool bHttp = false;    // DownloadHttp.ini beside the executable: by HTTP, else by FTP
    QString sUrl;          // HTTP: the container's address
    TContaFtp conta;       // FTP: the account and its folder
    QString sArquivo;      // FTP: the container's name there
    QString sMD5;          // the published digest of the executable
    QString sChavePublica; // a PEM public key file: the check is then the signature fetched
                           // beside the container (its name + ".sig"), not the digest
};

enum class TEstado { FalhaConexao, FalhaDownload, FalhaVerificacao, Pronta };

// The outcome as the status bar's update label shows it.
struct TResultado {
    TEstado estado = TEstado::FalhaDownload;
    QString sTexto; // "Falha na conexão", "Falha no download", "Falha no MD5", "Concluir atualização"
    QString sDica;  // the label's hint: "Erro : " and the reason; empty on success
    QString sLog;   // the audit log's description of a failure ("MD5 diferente", the reason)
};

// The container's name beside the executable.
inline const QString kContainer = QStringLiteral("ATUALICAO.ZQV");

// Fetches the container beside the executable, unpacks its one file, checks it and, checked,
// puts it in place as sExecutavel + ".NEW".
TResultado Baixa(const TPedido& pedido, const Ftp::Progresso& progresso = {});

// The MD5 of the whole file (RFC 1321) as 32 upper-case hexadecimal digits; empty when unreadable.
QString MD5Arquivo(const QString& sArquivo);
// Whether the digest published matches the file's, as hexadecimal of any case.
bool MD5Confere(const QString& sArquivo, const QString& sMD5);
// Whether the signature of the file's whole content verifies against the PEM public key (Ed25519
// and Ed448 sign the content itself; RSA and EC keys its SHA-256). False with the reason.
bool AssinaturaValida(const QString& sArquivo, const QByteArray& assinatura, const QString& sChavePem, QString& erro);

// The hand-over: the outside update script (the installation's setting Atualizacao/Script) is
// started, not waited for, with one argument, "ATUSIST:" and the running program's path; the
// caller then ends the program. False with the reason when there is no ".NEW" or no script.
bool ChamaAtuSistema(const QString& sScript, const QString& sExecutavel, QString& erro);

// After a start that failed on a new version: the ".NEW" deleted and the ".OLD" made the ".NEW",
// so the update script puts the previous executable back. True when a ".NEW" is then there to
// hand over.
bool RetornaEXEOLD(const QString& sExecutavel);

} // namespace AtualizaVersao
