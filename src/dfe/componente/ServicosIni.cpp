/*
 * Parses the services ini into a list of sections and answers lookups from it, and reads the
 * embedded ini texts from the Qt resources. Carregar replaces whatever was held before; the
 * lookups share acha, whose pointer is good only until the list changes.
 */
#include "dfe/componente/ServicosIni.h"

#include "dfe/componente/DFeBaseTipos.h"
#include "core/Utf8.h"

#include <QDir>
#include <QFile>

void TIniServicos::Carregar(const QStringList& linhas)
{
    m_secoes.clear();
    Secao* atual = nullptr;
    for (const QString& bruta : linhas) {
        const QString l = bruta.trimmed();
        if (l.isEmpty() || l.startsWith(QLatin1Char(';')))
            continue;
        if (l.startsWith(QLatin1Char('[')) && l.endsWith(QLatin1Char(']'))) {
            const QString nome = l.mid(1, l.size() - 2).trimmed();
            // Reset before the search; otherwise an unknown name would leave the previous section
            // selected and its keys would land there.
            atual = nullptr;
            for (Secao& s : m_secoes)
                if (s.nome.compare(nome, Qt::CaseInsensitive) == 0)
                    atual = &s; // a repeated section adds to the first one
            if (!atual) {
                m_secoes.append(Secao{nome, {}});
                // Appending may move the list's elements, so the pointer is taken again from the
                // new last one.
                atual = &m_secoes.last();
            }
            continue;
        }
        const qsizetype igual = l.indexOf(QLatin1Char('='));
        // Drops lines before the first section, without "=" (-1) or with an empty key (0). Only
        // the first "=" splits: "a=b=c" gives key "a" and value "b=c".
        if (!atual || igual <= 0)
            continue;
        atual->valores.append({l.left(igual).trimmed(), l.mid(igual + 1).trimmed()});
    }
}

const TIniServicos::Secao* TIniServicos::acha(const QString& secao) const
{
    for (const Secao& s : m_secoes)
        if (s.nome.compare(secao, Qt::CaseInsensitive) == 0)
            return &s;
    return nullptr;
}

bool TIniServicos::SecaoExiste(const QString& secao) const { return acha(secao) != nullptr; }

// With a repeated key the first one wins, although Chaves lists both.
QString TIniServicos::Ler(const QString& secao, const QString& chave) const
{
    if (const Secao* s = acha(secao))
        for (const auto& [k, v] : s->valores)
            if (k.compare(chave, Qt::CaseInsensitive) == 0)
                return v;
    return {};
}

QStringList TIniServicos::Chaves(const QString& secao) const
{
    QStringList r;
    if (const Secao* s = acha(secao))
        for (const auto& kv : s->valores)
            r << kv.first;
    return r;
}

QByteArray TIniServicos::LerRecurso(const QString& nome)
{
    const QDir dir(QStringLiteral(":/fiscal/servicos"));
    for (const QString& arq : dir.entryList(QDir::Files)) {
        // The name is compared without the last extension only. A match that cannot be opened does
        // not end the search, which raises the error if nothing else fits.
        if (QFileInfo(arq).completeBaseName().compare(nome, Qt::CaseInsensitive) != 0)
            continue;
        QFile f(dir.filePath(arq));
        if (f.open(QIODevice::ReadOnly))
            return f.readAll();
    }
    throw EZvDFeException(s("Recurso não encontrado: ") + nome);
}
