#include "fiscal/nfe/emissao/IniNFe.h"

#include "core/Codificacao.h"

#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>

namespace {
const QRegularExpression kQuebrasIniNFe(QStringLiteral("\r\n|\n|\r"));
} // namespace

TIniNFe::TIniNFe(const QString& sArquivo) : m_arquivo(sArquivo)
{
    QFile f(sArquivo);
    if (!f.open(QIODevice::ReadOnly))
        return;
    const QStringList linhas =
        Codificacao::DeWindows1252(f.readAll()).split(kQuebrasIniNFe);
    Secao* atual = nullptr;
    for (const QString& bruta : linhas) {
        const QString linha = bruta.trimmed();
        if (linha.isEmpty() || linha.startsWith(QLatin1Char(';')))
            continue;
        if (linha.startsWith(QLatin1Char('[')) && linha.endsWith(QLatin1Char(']'))) {
            m_secoes.append({linha.mid(1, linha.size() - 2).trimmed(), {}});
            atual = &m_secoes.last();
            continue;
        }
        const int igual = linha.indexOf(QLatin1Char('='));
        if (!atual || igual <= 0)
            continue;
        atual->chaves.append({linha.left(igual).trimmed(), linha.mid(igual + 1)});
    }
}

const QPair<QString, QString>* TIniNFe::acha(const QString& sSecao, const QString& sChave) const
{
    for (const Secao& s : m_secoes) {
        if (s.nome.compare(sSecao, Qt::CaseInsensitive) != 0)
            continue;
        for (const auto& c : s.chaves)
            if (c.first.compare(sChave, Qt::CaseInsensitive) == 0)
                return &c;
    }
    return nullptr;
}

bool TIniNFe::Existe(const QString& sSecao, const QString& sChave) const { return acha(sSecao, sChave) != nullptr; }

QString TIniNFe::LeTexto(const QString& sSecao, const QString& sChave, const QString& sPadrao) const
{
    const auto* c = acha(sSecao, sChave);
    return c ? c->second : sPadrao;
}

int TIniNFe::LeInteiro(const QString& sSecao, const QString& sChave, int iPadrao) const
{
    bool ok = false;
    const int v = LeTexto(sSecao, sChave).trimmed().toInt(&ok);
    return ok ? v : iPadrao;
}

bool TIniNFe::LeBooleano(const QString& sSecao, const QString& sChave, bool bPadrao) const
{
    // As Windows reads them: a number, zero for false; anything else leaves the default.
    return LeInteiro(sSecao, sChave, bPadrao ? 1 : 0) != 0;
}

void TIniNFe::EscreveTexto(const QString& sSecao, const QString& sChave, const QString& sValor)
{
    // A value is one line: a line break in it would start a key of its own.
    QString valor = sValor;
    static const QRegularExpression kQuebras(QStringLiteral("[\r\n]+"));
    valor.replace(kQuebras, QStringLiteral(" "));
    for (Secao& s : m_secoes) {
        if (s.nome.compare(sSecao, Qt::CaseInsensitive) != 0)
            continue;
        for (auto& c : s.chaves)
            if (c.first.compare(sChave, Qt::CaseInsensitive) == 0) {
                c.second = valor;
                return;
            }
        s.chaves.append({sChave, valor});
        return;
    }
    m_secoes.append({sSecao, {{sChave, valor}}});
}

void TIniNFe::EscreveInteiro(const QString& sSecao, const QString& sChave, int iValor)
{
    EscreveTexto(sSecao, sChave, QString::number(iValor));
}

void TIniNFe::EscreveBooleano(const QString& sSecao, const QString& sChave, bool bValor)
{
    EscreveTexto(sSecao, sChave, bValor ? QStringLiteral("1") : QStringLiteral("0"));
}

bool TIniNFe::Grava() const
{
    QString texto;
    for (const Secao& s : m_secoes) {
        if (!texto.isEmpty())
            texto += QStringLiteral("\r\n");
        texto += QLatin1Char('[') + s.nome + QStringLiteral("]\r\n");
        for (const auto& c : s.chaves)
            texto += c.first + QLatin1Char('=') + c.second + QStringLiteral("\r\n");
    }
    const QByteArray bytes = Codificacao::ParaWindows1252(texto);
    // The file as it stands already says it all: each load of the settings rewrites the same
    // text, and a write that replaces the file waits for the disk.
    {
        QFile atual(m_arquivo);
        if (atual.open(QIODevice::ReadOnly) && atual.size() == bytes.size() && atual.readAll() == bytes)
            return true;
    }
    QSaveFile f(m_arquivo);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    if (f.write(bytes) != bytes.size()) {
        f.cancelWriting();
        return false;
    }
    return f.commit();
}
