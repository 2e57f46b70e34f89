#include "maintenance/Ftp.h"

#include "core/EnvioEmClaro.h"

#include "core/Instalacao.h"
#include "core/Mensagens.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QUrl>

#include <curl/curl.h>

namespace Ftp {

namespace {

struct TTransferenciaFtp {
    QFile* entrada = nullptr;
    QSaveFile* saida = nullptr;
    QByteArray memoria; // an upload from memory (the test file)
    qint64 posMemoria = 0;
    QByteArray respostas;
    bool bDownload = false;
    Progresso progresso;
    QElapsedTimer relogio;
};

size_t ftpEscreve(char* dados, size_t tam, size_t n, void* ud)
{
    auto* t = static_cast<TTransferenciaFtp*>(ud);
    if (!t->saida)
        return tam * n;
    return static_cast<size_t>(t->saida->write(dados, static_cast<qint64>(tam * n)));
}

size_t ftpLe(char* dados, size_t tam, size_t n, void* ud)
{
    auto* t = static_cast<TTransferenciaFtp*>(ud);
    if (t->entrada) {
        const qint64 r = t->entrada->read(dados, static_cast<qint64>(tam * n));
        return r < 0 ? CURL_READFUNC_ABORT : static_cast<size_t>(r);
    }
    const qint64 r = std::min<qint64>(static_cast<qint64>(tam * n), t->memoria.size() - t->posMemoria);
    memcpy(dados, t->memoria.constData() + t->posMemoria, static_cast<size_t>(r));
    t->posMemoria += r;
    return static_cast<size_t>(r);
}

int ftpProgresso(void* ud, curl_off_t dltotal, curl_off_t dlnow, curl_off_t ultotal, curl_off_t ulnow)
{
    auto* t = static_cast<TTransferenciaFtp*>(ud);
    if (t->progresso) {
        const qint64 feito = t->bDownload ? dlnow : ulnow;
        const qint64 total = t->bDownload ? dltotal : ultotal;
        t->progresso(TextoTaxa(t->bDownload, feito, t->relogio.elapsed() / 1000.0), feito, total);
    }
    return 0;
}

int ftpDepura(CURL*, curl_infotype tipo, char* dados, size_t n, void* ud)
{
    if (tipo == CURLINFO_HEADER_IN)
        static_cast<TTransferenciaFtp*>(ud)->respostas.append(dados, static_cast<qsizetype>(n));
    return 0;
}

QString ultimaResposta(const QByteArray& respostas)
{
    const QList<QByteArray> linhas = respostas.trimmed().split('\n');
    return linhas.isEmpty() ? QString() : QString::fromUtf8(linhas.last().trimmed());
}

const QString kSemTlsFtp = QStringLiteral("O servidor de FTP não aceita conexão segura (TLS).");

int portaFtp(const TContaFtp& conta) { return conta.iPorta > 0 ? conta.iPorta : 21; }

// The CA file the servers' certificates are checked against: the installation's, else the
// system's store as OpenSSL programs read it (SSL_CERT_FILE when set, else libcurl's own bundle).
QByteArray arquivoCa()
{
    const QString ca = Instalacao::Config(QStringLiteral("Ftp/CA")).toString().trimmed();
    if (!ca.isEmpty())
        return QFile::encodeName(ca);
    return qgetenv("SSL_CERT_FILE");
}

QString motivoFtp(CURLcode c)
{
    switch (c) {
    case CURLE_USE_SSL_FAILED:
        return kSemTlsFtp;
    case CURLE_PEER_FAILED_VERIFICATION:
        return QStringLiteral("O certificado do servidor de FTP não foi reconhecido como confiável para esse endereço.");
    case CURLE_SSL_CACERT_BADFILE:
        return QStringLiteral("O arquivo da autoridade certificadora do FTP (Ftp/CA) não pôde ser lido.");
    case CURLE_SSL_CONNECT_ERROR:
        return QStringLiteral("Não foi possível estabelecer a conexão segura (TLS) com o servidor de FTP.");
    case CURLE_COULDNT_RESOLVE_HOST:
        return QStringLiteral("O servidor de FTP não foi encontrado.");
    case CURLE_COULDNT_CONNECT:
        return QStringLiteral("Não foi possível conectar ao servidor de FTP.");
    case CURLE_LOGIN_DENIED:
        return QStringLiteral("O servidor de FTP recusou o usuário ou a senha.");
    case CURLE_REMOTE_ACCESS_DENIED:
        return QStringLiteral("O servidor de FTP recusou o acesso à pasta ou ao arquivo.");
    case CURLE_REMOTE_FILE_NOT_FOUND:
        return QStringLiteral("O arquivo não foi encontrado no servidor de FTP.");
    case CURLE_OPERATION_TIMEDOUT:
        return QStringLiteral("O servidor de FTP não respondeu a tempo.");
    case CURLE_UPLOAD_FAILED:
        return QStringLiteral("O servidor de FTP recusou o envio do arquivo.");
    case CURLE_WRITE_ERROR:
        return QStringLiteral("Não foi possível gravar o arquivo recebido.");
    default:
        return QStringLiteral("Falha na comunicação com o servidor de FTP.");
    }
}

QString urlFtp(const TContaFtp& conta, const QString& nome)
{
    QString pasta = conta.sPasta.trimmed();
    pasta.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (pasta.startsWith(QLatin1Char('/')))
        pasta.remove(0, 1);
    if (!pasta.isEmpty() && !pasta.endsWith(QLatin1Char('/')))
        pasta += QLatin1Char('/');
    QUrl url;
    url.setScheme(QStringLiteral("ftp"));
    url.setHost(conta.sHost.trimmed());
    url.setPort(conta.iPorta > 0 ? conta.iPorta : 21);
    url.setPath(QLatin1Char('/') + pasta + nome);
    return url.toString(QUrl::FullyEncoded);
}

// One request to that address (with the account's login when one is given); `prepara` sets what
// the request does. The result's code, or CURLE_FAILED_INIT.
CURLcode executa(const QByteArray& url, const TContaFtp* conta, TTransferenciaFtp& t,
                 const std::function<void(CURL*)>& prepara, const std::function<void(CURL*)>& depois = {})
{
    CURL* c = curl_easy_init();
    if (!c)
        return CURLE_FAILED_INIT;
    const QByteArray usuario = conta ? conta->sUsuario.toUtf8() : QByteArray();
    QByteArray senha = conta ? conta->sSenha.toUtf8() : QByteArray();
    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    const QByteArray ca = arquivoCa();
    if (conta) {
        curl_easy_setopt(c, CURLOPT_USERNAME, usuario.constData());
        curl_easy_setopt(c, CURLOPT_PASSWORD, senha.constData());
        curl_easy_setopt(c, CURLOPT_USE_SSL, static_cast<long>(EmClaroPermitido(*conta) ? CURLUSESSL_TRY : CURLUSESSL_ALL));
        curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
        // TLS 1.2 only: under 1.3 the server's session tickets arrive on the data connection after
        // its handshake, an upload never reads them, and closing a socket with unread bytes resets
        // it, which throws away the file's last bytes still in the server's buffer.
        curl_easy_setopt(c, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2 | CURL_SSLVERSION_MAX_TLSv1_2));
        if (!ca.isEmpty())
            curl_easy_setopt(c, CURLOPT_CAINFO, ca.constData());
    }
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, 15L);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, 60L);
    curl_easy_setopt(c, CURLOPT_FTP_RESPONSE_TIMEOUT, 30L);
    // Passive unless the installation asks for active mode (PassiveFTP.ini says passive, the default).
    if (Instalacao::Config(QStringLiteral("Backup/FtpAtivo")).toBool())
        curl_easy_setopt(c, CURLOPT_FTPPORT, "-");
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &ftpEscreve);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(c, CURLOPT_READFUNCTION, &ftpLe);
    curl_easy_setopt(c, CURLOPT_READDATA, &t);
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, &ftpProgresso);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &t);
    curl_easy_setopt(c, CURLOPT_VERBOSE, 1L);
    curl_easy_setopt(c, CURLOPT_DEBUGFUNCTION, &ftpDepura);
    curl_easy_setopt(c, CURLOPT_DEBUGDATA, &t);
    prepara(c);
    t.relogio.start();
    const CURLcode r = curl_easy_perform(c);
    if (r == CURLE_OK && depois)
        depois(c);
    curl_easy_cleanup(c);
    senha.fill('\0');
    return r;
}

bool executaFtp(const TContaFtp& conta, const QString& nome, TTransferenciaFtp& t, QString& erro,
                const std::function<void(CURL*)>& prepara, const std::function<void(CURL*)>& depois = {})
{
    const CURLcode r = executa(urlFtp(conta, nome).toUtf8(), &conta, t, prepara, depois);
    if (r == CURLE_OK)
        return true;
    erro = motivoFtp(r);
    const QString resposta = ultimaResposta(t.respostas);
    if (!resposta.isEmpty())
        erro += QStringLiteral("\rResposta do servidor: ") + resposta;
    return false;
}

} // namespace

QString TextoTaxa(bool bDownload, qint64 bytes, double segundos)
{
    const double taxa = segundos > 0 ? bytes / 1024.0 / segundos : 0.0;
    return (bDownload ? QStringLiteral("Taxa de Download ") : QStringLiteral("Taxa de Transferencia "))
           + QString::number(taxa, 'f', 2) + QStringLiteral(" KB/s");
}

bool UpLoadArquivo(const QString& sArquivo, const TContaFtp& conta, const QString& sNomeOnline, QString& erro,
                   const Progresso& progresso)
{
    QFile f(sArquivo);
    if (!f.open(QIODevice::ReadOnly)) {
        erro = QStringLiteral("Não foi possível ler o arquivo ") + sArquivo;
        return false;
    }
    TTransferenciaFtp t;
    t.entrada = &f;
    t.progresso = progresso;
    const QString nome = sNomeOnline.isEmpty() ? QFileInfo(sArquivo).fileName() : sNomeOnline;
    const curl_off_t tam = f.size();
    if (!executaFtp(conta, nome, t, erro, [&](CURL* c) {
            curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
            curl_easy_setopt(c, CURLOPT_INFILESIZE_LARGE, tam);
            curl_easy_setopt(c, CURLOPT_FTP_CREATE_MISSING_DIRS, static_cast<long>(CURLFTP_CREATE_DIR));
        }))
        return false;
    // A server's "226" only says the data connection ended: one cut short still answers it, so
    // the size it holds now decides (a server without SIZE is taken at its word).
    TTransferenciaFtp s;
    curl_off_t recebido = -1;
    if (!executaFtp(conta, nome, s, erro, [](CURL* c) { curl_easy_setopt(c, CURLOPT_NOBODY, 1L); },
                    [&](CURL* c) { curl_easy_getinfo(c, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &recebido); })) {
        erro.clear();
        return true;
    }
    if (recebido >= 0 && recebido != tam) {
        erro = QStringLiteral("O servidor de FTP ficou com %1 de %2 bytes do arquivo %3: o envio não se completou.")
                   .arg(recebido)
                   .arg(tam)
                   .arg(nome);
        return false;
    }
    return true;
}

namespace {

// A download into sDestino, written complete or not at all; `requisita` runs the request.
bool baixaPara(const QString& sDestino, QString& erro, const Progresso& progresso,
               const std::function<bool(TTransferenciaFtp& t)>& requisita)
{
    QSaveFile saida(sDestino);
    if (!saida.open(QIODevice::WriteOnly)) {
        erro = QStringLiteral("Não foi possível gravar o arquivo ") + sDestino;
        return false;
    }
    TTransferenciaFtp t;
    t.saida = &saida;
    t.bDownload = true;
    t.progresso = progresso;
    if (!requisita(t))
        return false;
    if (!saida.commit()) {
        erro = QStringLiteral("Não foi possível gravar o arquivo ") + sDestino;
        return false;
    }
    return true;
}

} // namespace

bool DownloadArquivo(const QString& sArquivo, const QString& sDestino, const TContaFtp& conta, QString& erro,
                     const Progresso& progresso)
{
    return baixaPara(sDestino, erro, progresso,
                     [&](TTransferenciaFtp& t) { return executaFtp(conta, sArquivo, t, erro, [](CURL*) {}); });
}

bool DownloadHttp(const QString& sUrl, const QString& sDestino, QString& erro, const Progresso& progresso)
{
    return baixaPara(sDestino, erro, progresso, [&](TTransferenciaFtp& t) {
        const CURLcode r = executa(sUrl.toUtf8(), nullptr, t, [](CURL* c) {
            curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
            curl_easy_setopt(c, CURLOPT_FAILONERROR, 1L);
        });
        if (r != CURLE_OK)
            erro = r == CURLE_HTTP_RETURNED_ERROR ? QStringLiteral("O servidor recusou o download.")
                                                  : QString::fromUtf8(curl_easy_strerror(r));
        return r == CURLE_OK;
    });
}

bool SemTls(const QString& erro)
{
    return erro.startsWith(kSemTlsFtp);
}

bool EmClaroPermitido(const TContaFtp& conta)
{
    return EnvioEmClaro::Permitido(QStringLiteral("Ftp"), conta.sHost, portaFtp(conta));
}

bool PerguntaEmClaro(IMensagens& msg, const TContaFtp& conta, const QString& erro)
{
    if (!SemTls(erro) || EmClaroPermitido(conta))
        return false;
    return EnvioEmClaro::Pergunta(msg,
                                  QStringLiteral("O servidor de FTP %1 não aceita conexão segura (TLS): a senha e os arquivos, "
                                                 "inclusive as cópias do banco de dados, iriam pela rede sem proteção.\r"
                                                 "Deseja enviar sem proteção para este servidor? A escolha fica guardada para ele.")
                                      .arg(conta.sHost.trimmed()),
                                  QStringLiteral("Ftp"), conta.sHost, portaFtp(conta));
}

bool TestaConexaoFTP(const TContaFtp& conta, bool bUpLoad, bool bDownload, QString& erro)
{
    TTransferenciaFtp t;
    // Entering the folder: a listing of it.
    if (!executaFtp(conta, QString(), t, erro, [](CURL* c) { curl_easy_setopt(c, CURLOPT_DIRLISTONLY, 1L); }))
        return false;
    if (bUpLoad) {
        TTransferenciaFtp u;
        u.memoria = QByteArrayLiteral("TESTE DE UPLOAD\r\n");
        const curl_off_t tam = u.memoria.size();
        if (!executaFtp(conta, QStringLiteral("TESTEUP.TXT"), u, erro, [&](CURL* c) {
                curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
                curl_easy_setopt(c, CURLOPT_APPEND, 1L);
                curl_easy_setopt(c, CURLOPT_INFILESIZE_LARGE, tam);
            }))
            return false;
    }
    if (bDownload) {
        TTransferenciaFtp d;
        d.bDownload = true;
        if (!executaFtp(conta, QStringLiteral("TESTEDOWN.TXT"), d, erro, [](CURL*) {}))
            return false;
    }
    return true;
}

} // namespace Ftp
