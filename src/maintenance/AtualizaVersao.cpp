#include "maintenance/AtualizaVersao.h"

#include "maintenance/ContainerZQV.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <openssl/evp.h>
#include <openssl/pem.h>

#include <memory>

namespace AtualizaVersao {

namespace {

TResultado falha(TEstado estado, const QString& sTexto, const QString& sMotivo, const QString& sLog = {})
{
    TResultado r;
    r.estado = estado;
    r.sTexto = sTexto;
    r.sDica = QStringLiteral("Erro : ") + sMotivo;
    r.sLog = sLog.isEmpty() ? sMotivo : sLog;
    return r;
}

// Fetches a file of the release (the container or its signature) into sDestino.
bool busca(const TPedido& p, bool bAssinatura, const QString& sDestino, QString& erro, const Ftp::Progresso& progresso)
{
    const QString sufixo = bAssinatura ? QStringLiteral(".sig") : QString();
    if (p.bHttp)
        return Ftp::DownloadHttp(p.sUrl + sufixo, sDestino, erro, progresso);
    return Ftp::DownloadArquivo(p.sArquivo + sufixo, sDestino, p.conta, erro, progresso);
}

} // namespace

QString MD5Arquivo(const QString& sArquivo)
{
    QFile f(sArquivo);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash h(QCryptographicHash::Md5);
    if (!h.addData(&f))
        return {};
    return QString::fromLatin1(h.result().toHex().toUpper());
}

bool MD5Confere(const QString& sArquivo, const QString& sMD5)
{
    const QString calculado = MD5Arquivo(sArquivo);
    return !calculado.isEmpty() && calculado.compare(sMD5.trimmed(), Qt::CaseInsensitive) == 0;
}

bool AssinaturaValida(const QString& sArquivo, const QByteArray& assinatura, const QString& sChavePem, QString& erro)
{
    QFile fc(sChavePem);
    if (!fc.open(QIODevice::ReadOnly)) {
        erro = QStringLiteral("Chave pública da atualização não encontrada: ") + sChavePem;
        return false;
    }
    const QByteArray pem = fc.readAll();
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new_mem_buf(pem.constData(), int(pem.size())), BIO_free);
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> chave(
        bio ? PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr) : nullptr, EVP_PKEY_free);
    if (!chave) {
        erro = QStringLiteral("Chave pública da atualização inválida.");
        return false;
    }
    QFile f(sArquivo);
    if (!f.open(QIODevice::ReadOnly)) {
        erro = f.errorString();
        return false;
    }
    const QByteArray conteudo = f.readAll();
    const int tipo = EVP_PKEY_get_base_id(chave.get());
    const EVP_MD* md = (tipo == EVP_PKEY_ED25519 || tipo == EVP_PKEY_ED448) ? nullptr : EVP_sha256();
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    const bool ok = ctx && EVP_DigestVerifyInit(ctx.get(), nullptr, md, nullptr, chave.get()) == 1
                    && EVP_DigestVerify(ctx.get(), reinterpret_cast<const unsigned char*>(assinatura.constData()),
                                        size_t(assinatura.size()),
                                        reinterpret_cast<const unsigned char*>(conteudo.constData()),
                                        size_t(conteudo.size()))
                           == 1;
    if (!ok)
        erro = QStringLiteral("Assinatura difere da esperada");
    return ok;
}

TResultado Baixa(const TPedido& p, const Ftp::Progresso& progresso)
{
    const QString pasta = QFileInfo(p.sExecutavel).absolutePath();
    const QString sDown = pasta + QLatin1Char('/') + kContainer;
    const QString sNovo = p.sExecutavel + QStringLiteral(".NEW");
    QFile::remove(sDown);

    QString erro;
    if (!busca(p, false, sDown, erro, progresso))
        return falha(TEstado::FalhaConexao, QStringLiteral("Falha na conexão"), erro);

    // Unpacked apart: only a checked executable takes the ".NEW" name.
    QTemporaryDir temp(pasta + QStringLiteral("/atualizacao-XXXXXX"));
    if (!temp.isValid())
        return falha(TEstado::FalhaDownload, QStringLiteral("Falha no download"), temp.errorString());
    QString sDescompactado;
    if (!Containers::Descompact(sDown, temp.path(), true, sDescompactado, erro))
        return falha(TEstado::FalhaDownload, QStringLiteral("Falha no download"), erro);

    if (!p.sChavePublica.isEmpty()) {
        const QString sAssinatura = temp.filePath(QStringLiteral("assinatura.sig"));
        if (!busca(p, true, sAssinatura, erro, {}))
            return falha(TEstado::FalhaDownload, QStringLiteral("Falha no download"), erro);
        QFile fa(sAssinatura);
        const QByteArray assinatura = fa.open(QIODevice::ReadOnly) ? fa.readAll() : QByteArray();
        if (!AssinaturaValida(sDescompactado, assinatura, p.sChavePublica, erro))
            return falha(TEstado::FalhaVerificacao, QStringLiteral("Falha na assinatura"), erro,
                         QStringLiteral("Assinatura diferente"));
    } else if (!MD5Confere(sDescompactado, p.sMD5)) {
        return falha(TEstado::FalhaVerificacao, QStringLiteral("Falha no MD5"),
                     QStringLiteral("Checksum MD5 difere do esperado"), QStringLiteral("MD5 diferente"));
    }

    QFile::remove(sNovo);
    if (!QFile::rename(sDescompactado, sNovo))
        return falha(TEstado::FalhaDownload, QStringLiteral("Falha no download"),
                     QStringLiteral("Não foi possível gravar ") + sNovo);
    QFile::setPermissions(sNovo, QFile::permissions(p.sExecutavel) | QFileDevice::ExeOwner);
    TResultado r;
    r.estado = TEstado::Pronta;
    r.sTexto = QStringLiteral("Concluir atualização");
    return r;
}

bool ChamaAtuSistema(const QString& sScript, const QString& sExecutavel, QString& erro)
{
    if (!QFileInfo::exists(sExecutavel + QStringLiteral(".NEW"))) {
        erro = QStringLiteral("Nenhuma atualização pronta para instalar.");
        return false;
    }
    if (sScript.trimmed().isEmpty() || !QFileInfo(sScript).isExecutable()) {
        erro = QStringLiteral("O programa de atualização não está configurado.");
        return false;
    }
    if (!QProcess::startDetached(sScript, {QStringLiteral("ATUSIST:") + sExecutavel})) {
        erro = QStringLiteral("Não foi possível iniciar o programa de atualização.");
        return false;
    }
    return true;
}

bool RetornaEXEOLD(const QString& sExecutavel)
{
    const QString sNovo = sExecutavel + QStringLiteral(".NEW");
    const QString sVelho = sExecutavel + QStringLiteral(".OLD");
    QFile::remove(sNovo);
    if (QFileInfo::exists(sVelho))
        QFile::rename(sVelho, sNovo);
    return QFileInfo::exists(sNovo);
}

} // namespace AtualizaVersao
