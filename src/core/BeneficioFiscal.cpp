#include "core/BeneficioFiscal.h"

#include "core/Calendario.h"
#include "core/Instalacao.h"

#include <QFile>
#include <QRegularExpression>

namespace {

struct TLinhaBeneficio {
    QString sUF, sCodigo, sDescricao;
    QStringList csts;
};

// The installation's table, read at each call: a shop may put a newer one in place at any time.
QList<TLinhaBeneficio> tabelaBeneficio()
{
    QList<TLinhaBeneficio> r;
    QFile f(Instalacao::Arquivo(QStringLiteral("cBenef.csv")));
    if (!f.open(QIODevice::ReadOnly))
        return r;
    bool bCabecalho = true;
    for (const QByteArray& linha : f.readAll().split('\n')) {
        const QString t = QString::fromUtf8(linha).trimmed();
        if (t.isEmpty() || t.startsWith(QLatin1Char('#')))
            continue;
        const QStringList c = t.split(QLatin1Char(';'));
        if (bCabecalho) {
            bCabecalho = false;
            if (c.value(0).compare(QLatin1String("uf"), Qt::CaseInsensitive) == 0)
                continue;
        }
        if (c.size() < 2)
            continue;
        TLinhaBeneficio l{c.value(0).trimmed().toUpper(), c.value(1).trimmed().toUpper(), c.value(3).trimmed(), {}};
        for (const QString& cst : c.value(2).split(QLatin1Char(','), Qt::SkipEmptyParts))
            l.csts << cst.trimmed();
        r << l;
    }
    return r;
}

} // namespace

namespace BeneficioFiscal {

QStringList CstsComCodigo(const QString& sUF, const QDate& dia, const QString& sAmbiente)
{
    QStringList r;
    const QString v = Calendario::Valor(QStringLiteral("nfe.cbenef.") + sUF.trimmed().toLower(), QStringLiteral("NFe"), dia, sAmbiente);
    for (const QString& cst : v.split(QLatin1Char(','), Qt::SkipEmptyParts))
        r << cst.trimmed();
    return r;
}

QString Recusa(const QString& sUF, const QString& sCST, const QString& sCodigo, const QDate& dia, const QString& sAmbiente,
               const QString& sItem)
{
    const QString uf = sUF.trimmed().toUpper();
    const QString cst = sCST.trimmed();
    const QString codigo = sCodigo.trimmed().toUpper();
    const QString quem = sItem.isEmpty() ? QStringLiteral("O item") : sItem;
    const QStringList exigem = CstsComCodigo(uf, dia, sAmbiente);
    const QString ato = Calendario::Ato(QStringLiteral("nfe.cbenef.") + uf.toLower(), QStringLiteral("NFe"), dia, sAmbiente);
    if (codigo.isEmpty()) {
        if (exigem.contains(cst))
            return QStringLiteral("%1 (CST %2) precisa do código de benefício fiscal (cBenef) de %3 (%4). "
                                  "Informe-o nos tributos do produto.")
                .arg(quem, cst, uf, ato);
        return {};
    }
    static const QRegularExpression forma(QStringLiteral("^([A-Z]{2}[!-\\x{FF}]{6}|[A-Z]{2}[!-\\x{FF}]{8}|SEM CBENEF)$"));
    if (!forma.match(codigo).hasMatch() || (codigo != QLatin1String("SEM CBENEF") && !codigo.startsWith(uf)))
        return QStringLiteral("O código de benefício fiscal %1 não é um código de %2: as duas letras do estado e seis ou oito "
                              "caracteres.")
            .arg(codigo, uf);
    if (!exigem.isEmpty() && !exigem.contains(cst) && cst != QLatin1String("90"))
        return QStringLiteral("%1 (CST %2) não tem benefício fiscal em %3: o código %4 não vai com esse CST (%5).")
            .arg(quem, cst, uf, codigo, ato);
    bool bTemTabela = false;
    for (const auto& l : tabelaBeneficio()) {
        if (l.sUF != uf)
            continue;
        bTemTabela = true;
        if (l.sCodigo == codigo && (l.csts.isEmpty() || l.csts.contains(cst)))
            return {};
    }
    if (bTemTabela && codigo != QLatin1String("SEM CBENEF"))
        return QStringLiteral("O código de benefício fiscal %1 não consta na tabela de %2 para o CST %3.").arg(codigo, uf, cst);
    return {};
}

QStringList Codigos(const QString& sUF, const QString& sCST)
{
    QStringList r;
    const QString uf = sUF.trimmed().toUpper();
    for (const auto& l : tabelaBeneficio())
        if (l.sUF == uf && (l.csts.isEmpty() || l.csts.contains(sCST.trimmed())))
            r << (l.sDescricao.isEmpty() ? l.sCodigo : l.sCodigo + QStringLiteral(" - ") + l.sDescricao);
    return r;
}

} // namespace BeneficioFiscal
