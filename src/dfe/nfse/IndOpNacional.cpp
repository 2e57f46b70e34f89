#include "dfe/nfse/IndOpNacional.h"

#include "core/Instalacao.h"
#include "core/Utf8.h"

#include <QFile>
#include <QRegularExpression>

#include <algorithm>

namespace zvnfs::Nacional {

namespace {

const QRegularExpression& seisDigitos()
{
    static const QRegularExpression r(QStringLiteral("^[0-9]{6}$"));
    return r;
}

QStringList campos(const QString& linha, QChar sep)
{
    QStringList r;
    for (const QString& c : linha.split(sep))
        r << c.trimmed().remove(QLatin1Char('"'));
    return r;
}

// The rows of a table file: the header names its columns; without a header, each line's first
// field of six digits is its code.
QList<TIndOp> leTabela(QFile& f)
{
    QList<TIndOp> r;
    QStringList vistos;
    const QStringList linhas = QString::fromUtf8(f.readAll()).split(QRegularExpression(QStringLiteral("\r?\n")), Qt::SkipEmptyParts);
    if (linhas.isEmpty())
        return r;
    const QString cab = linhas.first();
    const QChar sep = cab.contains(QLatin1Char(';')) ? QLatin1Char(';') : cab.contains(QLatin1Char('\t')) ? QLatin1Char('\t') : QLatin1Char(',');
    const QStringList nomes = campos(cab, sep);
    auto coluna = [&nomes](const QStringList& chaves) {
        for (qsizetype i = 0; i < nomes.size(); ++i)
            for (const QString& k : chaves)
                if (nomes[i].compare(k, Qt::CaseInsensitive) == 0)
                    return int(i);
        return -1;
    };
    const int iCod = coluna({QStringLiteral("cIndOp"), QStringLiteral("código"), QStringLiteral("codigo"), QStringLiteral("cód"),
                             QStringLiteral("indicador")});
    const int iTipo = coluna({QStringLiteral("tipo")}), iLocal = coluna({QStringLiteral("local")});
    for (qsizetype n = iCod >= 0 ? 1 : 0; n < linhas.size(); ++n) {
        const QStringList c = campos(linhas[n], sep);
        QString codigo;
        if (iCod >= 0)
            codigo = iCod < c.size() ? c[iCod] : QString();
        else
            for (const QString& campo : c)
                if (seisDigitos().match(campo).hasMatch()) {
                    codigo = campo;
                    break;
                }
        if (!seisDigitos().match(codigo).hasMatch() || vistos.contains(codigo))
            continue;
        vistos << codigo;
        r << TIndOp{codigo, iTipo >= 0 && iTipo < c.size() ? c[iTipo] : QString(), iLocal >= 0 && iLocal < c.size() ? c[iLocal] : QString()};
    }
    return r;
}

} // namespace

QList<TIndOp> Indicadores()
{
    QFile instalacao(Instalacao::Arquivo(QLatin1String(kArquivoIndOp)));
    if (instalacao.open(QIODevice::ReadOnly))
        return leTabela(instalacao);
    QFile embarcada(QStringLiteral(":/nfse-nacional/cindop.csv"));
    if (!embarcada.open(QIODevice::ReadOnly))
        return {};
    return leTabela(embarcada);
}

QStringList TabelaIndOp()
{
    QStringList r;
    for (const TIndOp& i : Indicadores())
        r << i.sCodigo;
    return r;
}

QList<TIndOp> IndicadoresDoItem(const QString& sItemLc116)
{
    const QList<TIndOp> tabela = Indicadores();
    QStringList codigos;
    const QString item = sItemLc116.trimmed();
    QFile f(QStringLiteral(":/nfse-nacional/correlacao-oficina.csv"));
    if (!item.isEmpty() && f.open(QIODevice::ReadOnly))
        while (!f.atEnd()) {
            const QStringList c = campos(QString::fromUtf8(f.readLine()), QLatin1Char(';'));
            // item_lc116;nbs;onerosa;cIndOp;cClassTrib
            if (c.size() >= 4 && c[0] == item && !codigos.contains(c[3]))
                codigos << c[3];
        }
    codigos << QStringLiteral("100301");
    QList<TIndOp> r;
    for (const QString& k : codigos)
        for (const TIndOp& i : tabela)
            if (i.sCodigo == k && std::none_of(r.begin(), r.end(), [&k](const TIndOp& x) { return x.sCodigo == k; }))
                r << i;
    return r;
}

QString RecusaIndOp(const QString& sCodigo) { return RecusaIndOp(sCodigo, TabelaIndOp()); }

QString RecusaIndOp(const QString& sCodigo, const QStringList& tabela)
{
    const QString c = sCodigo.trimmed();
    if (!seisDigitos().match(c).hasMatch())
        return s("O indicador de operação (cIndOp) \"%1\" deve ter 6 algarismos.").arg(c);
    if (!tabela.isEmpty() && !tabela.contains(c))
        return s("O indicador de operação (cIndOp) %1 não está na tabela de indicadores da NFS-e nacional (Anexo VII, ou o arquivo %2 "
                 "da pasta da instalação).")
            .arg(c, QLatin1String(kArquivoIndOp));
    return {};
}

QString Nbs(const QString& sCodigo)
{
    const QString c = sCodigo.trimmed();
    static const QRegularExpression pontuado(QStringLiteral("^([0-9])\\.([0-9]{4})\\.([0-9]{2})\\.([0-9]{2})$"));
    if (const QRegularExpressionMatch m = pontuado.match(c); m.hasMatch())
        return m.captured(1) + m.captured(2) + m.captured(3) + m.captured(4);
    return c;
}

QString RecusaNbs(const QString& sCodigo)
{
    const QString c = Nbs(sCodigo);
    if (!QRegularExpression(QStringLiteral("^[0-9]{9}$")).match(c).hasMatch())
        return s("O código NBS \"%1\" deve ter 9 algarismos (como 114031000 ou 1.1403.10.00).").arg(sCodigo.trimmed());
    if (c == QLatin1String("000000000"))
        return s("O código NBS 000000000 não é um código da NBS: informe o do serviço (como 1.1403.10.00).");
    return {};
}

} // namespace zvnfs::Nacional
