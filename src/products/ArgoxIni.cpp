/*
 * Reads INI text into a map of sections, each a map of keys, with both names in upper case so that
 * lookups ignore case. Carrega decodes the file and hands it to CarregaTexto, which replaces what
 * was loaded before; a file that cannot be opened leaves the earlier content in place. Inteiro and
 * Sim interpret what Valor finds.
 */
#include "products/ArgoxIni.h"

#include "core/Codificacao.h"

#include <QFile>
#include <QStringList>

bool TArgoxIni::Carrega(const QString& sArquivo)
{
    QFile f(sArquivo);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    CarregaTexto(Codificacao::DeWindows1252(f.readAll()));
    return true;
}

void TArgoxIni::CarregaTexto(const QString& sTexto)
{
    m_secoes.clear();
    QString sSecao;
    const QStringList linhas = QString(sTexto).replace(QLatin1String("\r\n"), QLatin1String("\n")).split(QLatin1Char('\n'));
    for (const QString& sBruta : linhas) {
        const QString sLinha = sBruta.trimmed();
        if (sLinha.isEmpty() || sLinha.startsWith(QLatin1Char(';')))
            continue;
        if (sLinha.startsWith(QLatin1Char('[')) && sLinha.endsWith(QLatin1Char(']'))) {
            sSecao = sLinha.mid(1, sLinha.size() - 2).trimmed().toUpper();
            // Creates the section even if no key follows, so that TemSecao finds it.
            m_secoes[sSecao];
            continue;
        }
        const qsizetype igual = sLinha.indexOf(QLatin1Char('='));
        // Skips lines without "=", with nothing before it, or ahead of the first section.
        if (igual <= 0 || sSecao.isEmpty())
            continue;
        QHash<QString, QString>& chaves = m_secoes[sSecao];
        const QString sChave = sLinha.left(igual).trimmed().toUpper();
        // The first of a repeated key holds, as Windows reads an INI.
        if (!chaves.contains(sChave))
            chaves.insert(sChave, sLinha.mid(igual + 1).trimmed());
    }
}

bool TArgoxIni::TemSecao(const QString& sSecao) const { return m_secoes.contains(sSecao.toUpper()); }

QString TArgoxIni::Valor(const QString& sSecao, const QString& sChave) const
{
    // A missing section or key gives an empty text, which Inteiro turns into iPadrao and Sim into
    // false.
    return m_secoes.value(sSecao.toUpper()).value(sChave.toUpper());
}

int TArgoxIni::Inteiro(const QString& sSecao, const QString& sChave, int iPadrao) const
{
    bool ok = false;
    const int i = Valor(sSecao, sChave).toInt(&ok);
    return ok ? i : iPadrao;
}

bool TArgoxIni::Sim(const QString& sSecao, const QString& sChave) const
{
    return Valor(sSecao, sChave).toUpper() == QLatin1String("S");
}
