#include "fiscal/nfse/comum/AliquotasNFSe.h"

#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "ui/Editores.h"

#include <QRegularExpression>

namespace {

constexpr qint64 kCemPorCento = 10000; // in hundredths of a percent
constexpr qint64 kIssMaximo = 500;
constexpr qint64 kIssMinimo = 200;

// The sign of (typed value - limite / 100), worked on the digits as typed, never through a
// double or a rounding. The text is one Texto::LeNumero reads ("1.234,56", "-0,001", "1e2").
int comparaExato(const QString& sTexto, qint64 limite)
{
    QString t = sTexto.trimmed();
    bool bNegativo = false;
    if (t.startsWith(QLatin1Char('-')) || t.startsWith(QLatin1Char('+'))) {
        bNegativo = t.startsWith(QLatin1Char('-'));
        t.remove(0, 1);
    }
    int iExpoente = 0;
    const qsizetype e = t.indexOf(QLatin1Char('e'), 0, Qt::CaseInsensitive);
    if (e >= 0) {
        iExpoente = t.mid(e + 1).toInt();
        t.truncate(e);
    }
    t.remove(QLatin1Char('.'));
    const qsizetype v = t.indexOf(QLatin1Char(','));
    QString digitos = v >= 0 ? t.left(v) + t.mid(v + 1) : t;
    qsizetype ponto = (v >= 0 ? v : t.size()) + iExpoente;
    if (ponto < 0) {
        digitos.prepend(QString(-ponto, QLatin1Char('0')));
        ponto = 0;
    }
    if (ponto > digitos.size())
        digitos.append(QString(ponto - digitos.size(), QLatin1Char('0')));
    QString inteiro = digitos.left(ponto);
    const QString fracao = digitos.mid(ponto);
    while (inteiro.startsWith(QLatin1Char('0')))
        inteiro.remove(0, 1);
    const bool bResto = fracao.mid(2).contains(QRegularExpression(QStringLiteral("[1-9]")));
    const qint64 centesimos = inteiro.size() > 15 ? -1 : inteiro.toLongLong() * 100 + (fracao.left(2) + QStringLiteral("00")).left(2).toLongLong();
    const bool bZero = inteiro.isEmpty() && centesimos == 0 && !bResto;
    if (bZero)
        return limite > 0 ? -1 : (limite < 0 ? 1 : 0);
    if (bNegativo) // limits are never negative
        return -1;
    if (centesimos < 0)
        return 1;
    if (centesimos != limite)
        return centesimos < limite ? -1 : 1;
    return bResto ? 1 : 0;
}

// The rate columns of the families' settings and RPS rows, as their windows name them.
struct TColunaAliquota {
    const char* coluna;
    const char* campo;
    TTipoAliquotaNFSe tipo;
};
const TColunaAliquota kColunasAliquota[] = {
    {"CM_ALQ_ISS", "Alíquota do ISS", TTipoAliquotaNFSe::Iss},
    {"CM_ALQ_SV", "Alíquota do serviço (ISS)", TTipoAliquotaNFSe::Iss},
    {"CM_ALQ_ITEM_SV", "Alíquota do serviço (ISS)", TTipoAliquotaNFSe::Iss},
    {"CM_ALQ_PIS", "Alíquota do PIS", TTipoAliquotaNFSe::Percentual},
    {"CM_ALQ_COFINS", "Alíquota da COFINS", TTipoAliquotaNFSe::Percentual},
    {"CM_ALQ_INSS", "Alíquota do INSS", TTipoAliquotaNFSe::Percentual},
    {"CM_ALQ_IR", "Alíquota do IR", TTipoAliquotaNFSe::Percentual},
    {"CM_ALQ_IRRF", "Alíquota do IR", TTipoAliquotaNFSe::Percentual},
    {"CM_ALQ_CSLL", "Alíquota da CSLL", TTipoAliquotaNFSe::Percentual},
    {"CM_ALQ_SIMPLES", "Alíquota do Simples Nacional", TTipoAliquotaNFSe::Percentual},
};

// A rate as the check reads it: a text as typed, a number with all its decimals (the comma the
// decimal mark, no thousands separator).
QString textoAliquota(const QVariant& v)
{
    if (v.typeId() == QMetaType::QString)
        return v.toString();
    return QString::number(v.toDouble(), 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
}

} // namespace

namespace AliquotasNFSe {

void Prepara(TEditValor* caixa, TTipoAliquotaNFSe tipo)
{
    caixa->DefineFaixa(0, tipo == TTipoAliquotaNFSe::Iss ? kIssMaximo / 100.0 : kCemPorCento / 100.0);
}

QString Recusa(const QString& sCampo, const QString& sTexto, TTipoAliquotaNFSe tipo, QString* sAviso)
{
    double d = 0;
    const QString t = sTexto.trimmed();
    if (t.isEmpty() || !Texto::LeNumero(t, d))
        return {};
    const bool bNegativo = comparaExato(t, 0) < 0;
    if (tipo == TTipoAliquotaNFSe::Iss) {
        if (bNegativo || comparaExato(t, kIssMaximo) > 0)
            return s("%1: %2 % não é uma alíquota de ISS que a lei permite; informe de 0 a 5 % (Lei Complementar 116/2003).")
                .arg(sCampo, t);
        if (sAviso && comparaExato(t, 0) > 0 && comparaExato(t, kIssMinimo) < 0)
            *sAviso = s("%1: %2 % está abaixo do mínimo de 2 % da Lei Complementar 116/2003. Confira com o seu contador antes de emitir.")
                          .arg(sCampo, t);
        return {};
    }
    if (bNegativo || comparaExato(t, kCemPorCento) > 0)
        return s("%1: %2 % não é um percentual válido; informe de 0 a 100 %.").arg(sCampo, t);
    return {};
}

QString RecusaDaLinha(const QVariantMap& linha, const QStringList& colunas)
{
    for (const TColunaAliquota& a : kColunasAliquota) {
        const QString c = QLatin1String(a.coluna);
        if (!colunas.contains(c) || linha.value(c).isNull())
            continue;
        if (QString r = Recusa(s(a.campo), textoAliquota(linha.value(c)), a.tipo); !r.isEmpty())
            return r;
    }
    return {};
}

bool Confere(IMensagens& msg, const QList<TCaixaAliquotaNFSe>& caixas)
{
    QStringList avisos;
    for (const TCaixaAliquotaNFSe& c : caixas) {
        QString sAviso;
        const QString sRecusa = Recusa(c.sCampo, c.caixa->text(), c.tipo, &sAviso);
        if (!sRecusa.isEmpty()) {
            msg.Aviso(sRecusa, kAviso);
            c.caixa->setFocus();
            return false;
        }
        if (!sAviso.isEmpty())
            avisos << sAviso;
    }
    for (const QString& a : avisos)
        msg.Aviso(a, kAviso);
    return true;
}

} // namespace AliquotasNFSe
