#include "core/Instalacao.h"

#include "core/Codificacao.h"
#include "core/Texto.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QHash>
#include <QSettings>

#include <sodium.h>

#include <mutex>
#include <optional>

namespace Instalacao {

namespace {

const QString kArquivoConfig = QStringLiteral("Instalacao.ini");
const QString kPrefixoCifrado = QStringLiteral("enc:");

QString procuraSemCaixa(const QString& pasta, const QString& nome)
{
    QDir d(pasta);
    if (d.exists(nome))
        return d.filePath(nome);
    const QStringList todos = d.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& n : todos)
        if (n.compare(nome, Qt::CaseInsensitive) == 0)
            return d.filePath(n);
    return d.filePath(nome);
}

QByteArray chaveInstalacao(QSettings& s)
{
    QByteArray chave = QByteArray::fromHex(s.value(QStringLiteral("Seguranca/Chave")).toByteArray());
    if (chave.size() != crypto_secretbox_KEYBYTES) {
        chave.resize(crypto_secretbox_KEYBYTES);
        randombytes_buf(chave.data(), chave.size());
        s.setValue(QStringLiteral("Seguranca/Chave"), QString::fromLatin1(chave.toHex()));
        s.sync();
    }
    return chave;
}

// The key of the secrets kept in the shop's database, which every station of the shop must open:
// drawn from the database administrator password, the one secret every station holds already
// (none is written in the program; the salt only keeps this key apart from other uses of that
// password). Empty when the installation has no such password (an embedded one, alone). Worked
// once per password: the derivation is slow on purpose.
QByteArray chaveLoja(const QString& senha)
{
    if (senha.isEmpty())
        return {};
    static std::mutex mutex;
    static QHash<QString, QByteArray> feitas;
    const std::lock_guard<std::mutex> trava(mutex);
    if (const auto it = feitas.constFind(senha); it != feitas.cend())
        return *it;
    static const QByteArray kContexto = QByteArrayLiteral("Quellox: segredos guardados na base da loja");
    unsigned char sal[crypto_pwhash_SALTBYTES];
    crypto_generichash(sal, sizeof sal, reinterpret_cast<const unsigned char*>(kContexto.constData()), kContexto.size(), nullptr, 0);
    const QByteArray claro = senha.toUtf8();
    QByteArray chave(crypto_secretbox_KEYBYTES, '\0');
    if (crypto_pwhash(reinterpret_cast<unsigned char*>(chave.data()), chave.size(), claro.constData(), claro.size(), sal,
                      crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE, crypto_pwhash_ALG_ARGON2ID13)
        != 0)
        return {};
    feitas.insert(senha, chave);
    return chave;
}

QString cifraCom(const QByteArray& chave, const QString& texto)
{
    const QByteArray claro = texto.toUtf8();
    QByteArray saida(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + claro.size(), '\0');
    auto* nonce = reinterpret_cast<unsigned char*>(saida.data());
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES, reinterpret_cast<const unsigned char*>(claro.constData()),
                          claro.size(), nonce, reinterpret_cast<const unsigned char*>(chave.constData()));
    return kPrefixoCifrado + QString::fromLatin1(saida.toBase64());
}

QString cifra(QSettings& s, const QString& texto)
{
    return cifraCom(chaveInstalacao(s), texto);
}

// The text back, or nothing when the key does not open it.
std::optional<QString> decifraCom(const QByteArray& chave, const QString& guardado)
{
    const QByteArray dados = QByteArray::fromBase64(guardado.mid(kPrefixoCifrado.size()).toLatin1());
    if (dados.size() < int(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES) || chave.size() != crypto_secretbox_KEYBYTES)
        return std::nullopt;
    const auto* nonce = reinterpret_cast<const unsigned char*>(dados.constData());
    const int n = dados.size() - crypto_secretbox_NONCEBYTES;
    QByteArray claro(n - crypto_secretbox_MACBYTES, '\0');
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(claro.data()), nonce + crypto_secretbox_NONCEBYTES, n,
                                   nonce, reinterpret_cast<const unsigned char*>(chave.constData())) != 0)
        return std::nullopt;
    return QString::fromUtf8(claro);
}

QString decifra(QSettings& s, const QString& guardado)
{
    return decifraCom(chaveInstalacao(s), guardado).value_or(QString());
}

} // namespace

QString Pasta()
{
    const QByteArray env = qgetenv("ZAVOR_DIR");
    QString p = env.isEmpty() ? QCoreApplication::applicationDirPath() : QString::fromLocal8Bit(env);
    return QDir::cleanPath(QFileInfo(p).absoluteFilePath());
}

QString Arquivo(const QString& relativo)
{
    QString rel = relativo;
    rel.replace(QLatin1Char('\\'), QLatin1Char('/'));
    QString atual = Pasta();
    const QStringList partes = rel.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString& parte : partes)
        atual = procuraSemCaixa(atual, parte);
    return atual;
}

bool Existe(const QString& relativo)
{
    return QFileInfo::exists(Arquivo(relativo));
}

void AcrescentaLogTxt(const QString& linha)
{
    QFile f(Arquivo(QStringLiteral("Log.Txt")));
    if (f.open(QIODevice::WriteOnly | QIODevice::Append))
        f.write(Codificacao::ParaWindows1252(linha + QStringLiteral("\r\n")));
}

QString LinhaLogTxt(const QString& sEvento, const QString& sUsuario, const QString& sEscopo, const QDateTime& quando)
{
    const QTime h = quando.time();
    return sEvento + sUsuario + sEscopo + Texto::DateToStr(quando.date()) + QStringLiteral("; Horario:") + QString::number(h.hour())
           + QLatin1Char(':') + QString::number(h.minute()) + QLatin1Char(':') + QString::number(h.second());
}

bool Renomeia(const QString& de, const QString& para)
{
    const QString origem = Arquivo(de);
    const QString destino = Arquivo(para);
    if (!QFileInfo::exists(origem) || QFileInfo::exists(destino))
        return false;
    return QFile::rename(origem, destino);
}

bool CopiaInteiro(const QString& de, const QString& para)
{
    QFile origem(de);
    if (!origem.open(QIODevice::ReadOnly))
        return false;
    QSaveFile destino(para);
    if (!destino.open(QIODevice::WriteOnly))
        return false;
    const QByteArray dados = origem.readAll();
    if (destino.write(dados) != dados.size()) {
        destino.cancelWriting();
        return false;
    }
    return destino.commit();
}

QVariant Config(const QString& chave, const QVariant& padrao)
{
    QSettings s(Arquivo(kArquivoConfig), QSettings::IniFormat);
    return s.value(chave, padrao);
}

void GravaConfig(const QString& chave, const QVariant& valor)
{
    QSettings s(Arquivo(kArquivoConfig), QSettings::IniFormat);
    s.setValue(chave, valor);
}

void ApagaConfig(const QString& chave)
{
    QSettings s(Arquivo(kArquivoConfig), QSettings::IniFormat);
    s.remove(chave);
}

QString Segredo(const QString& chave)
{
    if (sodium_init() < 0)
        return {};
    QSettings s(Arquivo(kArquivoConfig), QSettings::IniFormat);
    const QString guardado = s.value(chave).toString();
    if (guardado.isEmpty())
        return {};
    if (guardado.startsWith(kPrefixoCifrado))
        return decifra(s, guardado);
    s.setValue(chave, cifra(s, guardado));
    return guardado;
}

void GravaSegredo(const QString& chave, const QString& valor)
{
    if (sodium_init() < 0)
        return;
    QSettings s(Arquivo(kArquivoConfig), QSettings::IniFormat);
    s.setValue(chave, cifra(s, valor));
}

QString Cifra(const QString& texto)
{
    if (texto.isEmpty() || sodium_init() < 0)
        return {};
    QSettings s(Arquivo(kArquivoConfig), QSettings::IniFormat);
    const QByteArray loja = chaveLoja(SenhaBD());
    return loja.isEmpty() ? cifra(s, texto) : cifraCom(loja, texto);
}

QString Decifra(const QString& guardado)
{
    if (!guardado.startsWith(kPrefixoCifrado))
        return guardado;
    if (sodium_init() < 0)
        return {};
    // The shop's key; a value kept before it, by this installation's own key.
    QSettings s(Arquivo(kArquivoConfig), QSettings::IniFormat);
    if (const std::optional<QString> r = decifraCom(chaveLoja(SenhaBD()), guardado))
        return *r;
    return decifra(s, guardado);
}

bool Cifrado(const QString& guardado)
{
    return guardado.startsWith(kPrefixoCifrado);
}

QUrl PaginaDoSite(const QString& caminho)
{
    QString base = Config(QStringLiteral("Online/Site")).toString().trimmed();
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    const QUrl url(base + caminho);
    if (!url.isValid() || url.host().isEmpty()
        || (url.scheme() != QLatin1String("https") && url.scheme() != QLatin1String("http")))
        return {};
    return url;
}

QString SenhaBD()
{
    return Segredo(QStringLiteral("BancoDeDados/SenhaSYSDBA"));
}

} // namespace Instalacao
