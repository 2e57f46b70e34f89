#include "taxes/IbsCbs.h"

#include "core/Calendario.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"

#include <QRegularExpression>

namespace {

// Half away from zero of n / d (d > 0), for rates; money goes through TCentavos::Divide.
qint64 divideIbsCbs(qint64 n, qint64 d)
{
    return n >= 0 ? (n + d / 2) / d : -((-n + d / 2) / d);
}

// A rate column read exactly, in ten-thousandths (null: none). The CBS itself is never read: it is
// derived from the reference rate on the day.
const char* const kColunasAliquotasIbsCbs =
    "CM_ANO, CAST(CM_ALQ_IBS_UF * 10000 AS BIGINT), CAST(CM_ALQ_IBS_MUN * 10000 AS BIGINT), "
    "CAST(CM_ALQ_REF_CBS * 10000 AS BIGINT)";

IbsCbs::TAliquotasAno aliquotasIbsCbs(const QSqlQuery& q)
{
    IbsCbs::TAliquotasAno a;
    a.iAno = q.value(0).toInt();
    a.iIbsUF = q.value(1).toLongLong();
    a.iIbsMun = q.value(2).toLongLong();
    if (!q.value(3).isNull())
        a.referencia = q.value(3).toLongLong();
    a.cbs = IbsCbs::CbsDaReferencia(a.referencia, QDate(a.iAno, 1, 1));
    return a;
}

const char* const kColunasClassIbsCbs =
    "CM_CCLASSTRIB, CM_CST, CM_NOME, CM_TIP_ALQ, CAST(CM_RED_IBS * 10000 AS BIGINT), "
    "CAST(CM_RED_CBS * 10000 AS BIGINT), CM_IND_NFE, CM_IND_NFCE";

IbsCbs::TClassificacao classIbsCbs(const QSqlQuery& q)
{
    IbsCbs::TClassificacao c;
    c.sCClassTrib = q.value(0).toString().trimmed();
    c.sCst = q.value(1).toString().trimmed();
    c.sNome = q.value(2).toString();
    c.sTipoAliquota = q.value(3).toString();
    c.iRedIbs = q.value(4).toLongLong();
    c.iRedCbs = q.value(5).toLongLong();
    c.bNFe = q.value(6).toString() == QLatin1String("1");
    c.bNFCe = q.value(7).toString() == QLatin1String("1");
    return c;
}

} // namespace

namespace IbsCbs {

bool LeAliquota(const QString& sTexto, qint64& iDezMil)
{
    static const QRegularExpression forma(QStringLiteral("^(\\d{1,3})(?:[.,](\\d{0,4}))?$"));
    const auto m = forma.match(sTexto.trimmed());
    if (!m.hasMatch())
        return false;
    const qint64 v = m.captured(1).toLongLong() * 10000 + m.captured(2).leftJustified(4, QLatin1Char('0')).toLongLong();
    if (v > 1000000)
        return false;
    iDezMil = v;
    return true;
}

QString TextoAliquota(qint64 iDezMil, bool bPonto)
{
    return QString::number(iDezMil / 10000) + (bPonto ? QLatin1Char('.') : QLatin1Char(','))
           + QString::number(iDezMil % 10000).rightJustified(4, QLatin1Char('0'));
}

QString TextoPercentual(qint64 iDezMil)
{
    QString t = TextoAliquota(iDezMil);
    while (t.endsWith(QLatin1Char('0')))
        t.chop(1);
    if (t.endsWith(QLatin1Char(',')))
        t.chop(1);
    return t;
}

std::optional<TAliquotasAno> AliquotasDoAno(const QSqlDatabase& db, int iAno)
{
    QSqlQuery q = Sql::Consulta(
        db, QStringLiteral("SELECT %1 FROM TAB_ALQ_IBSCBS WHERE CM_ANO = ?").arg(QLatin1String(kColunasAliquotasIbsCbs)),
        {iAno});
    if (!q.next())
        return std::nullopt;
    return aliquotasIbsCbs(q);
}

QList<TAliquotasAno> TodasAliquotas(const QSqlDatabase& db)
{
    QSqlQuery q = Sql::Consulta(
        db, QStringLiteral("SELECT %1 FROM TAB_ALQ_IBSCBS ORDER BY CM_ANO").arg(QLatin1String(kColunasAliquotasIbsCbs)));
    QList<TAliquotasAno> r;
    while (q.next())
        r << aliquotasIbsCbs(q);
    return r;
}

void GravaAliquotas(const QSqlDatabase& db, const QList<TAliquotasAno>& anos)
{
    TUnitOfWork uow(db);
    const QVariant nulo(QMetaType::fromType<QString>());
    for (const TAliquotasAno& a : anos)
        ExecutaComando(db,
                       QStringLiteral("UPDATE OR INSERT INTO TAB_ALQ_IBSCBS (CM_ANO, CM_ALQ_IBS_UF, CM_ALQ_IBS_MUN, CM_ALQ_REF_CBS) "
                                      "VALUES (?, CAST(? AS NUMERIC(9,4)), CAST(? AS NUMERIC(9,4)), CAST(? AS NUMERIC(9,4))) "
                                      "MATCHING (CM_ANO)"),
                       {a.iAno, TextoAliquota(a.iIbsUF, true), TextoAliquota(a.iIbsMun, true),
                        a.referencia ? QVariant(TextoAliquota(*a.referencia, true)) : nulo});
    uow.Confirma();
}

std::optional<qint64> AliquotaDaLei(const QString& sTributo, const QDate& dData)
{
    const QString v = Calendario::Valor(QStringLiteral("ibscbs.aliquota.") + sTributo, kDocumentoAliquotas, dData);
    qint64 r = 0;
    if (v.isEmpty() || !LeAliquota(v, r))
        return std::nullopt;
    return r;
}

std::optional<qint64> ReferenciaDoCalendario(const QDate& dData)
{
    const QString v = Calendario::Valor(kRegraReferenciaCbs, kDocumentoAliquotas, dData);
    qint64 r = 0;
    if (v.isEmpty() || !LeAliquota(v, r))
        return std::nullopt;
    return r;
}

std::optional<qint64> CbsDaReferencia(const std::optional<qint64>& referencia, const QDate& dData)
{
    if (const std::optional<qint64> lei = AliquotaDaLei(kTributoCbs, dData))
        return lei;
    const std::optional<qint64> ref = referencia ? referencia : ReferenciaDoCalendario(dData);
    if (!ref)
        return std::nullopt;
    qint64 pontos = 0;
    const QString sReducao = Calendario::Valor(kRegraReducaoCbs, kDocumentoAliquotas, dData);
    if (sReducao.isEmpty() || !LeAliquota(sReducao, pontos))
        pontos = 0;
    return qMax<qint64>(0, *ref - pontos);
}

std::optional<TAliquotasAno> AliquotasParaEmissao(const QSqlDatabase& db, const QDate& dData, QString& sErro)
{
    const int iAno = dData.year();
    std::optional<TAliquotasAno> a = AliquotasDoAno(db, iAno);
    // The rates the law fixes for the day are the calendar's, whatever the table holds.
    const std::optional<qint64> uf = AliquotaDaLei(kTributoIbsUF, dData), mun = AliquotaDaLei(kTributoIbsMun, dData),
                                cbs = CbsDaReferencia(std::nullopt, dData);
    if (!a && uf && mun && cbs)
        a = TAliquotasAno{iAno, 0, 0, {}, {}};
    if (a) {
        a->iIbsUF = uf.value_or(a->iIbsUF);
        a->iIbsMun = mun.value_or(a->iIbsMun);
        a->cbs = CbsDaReferencia(a->referencia, dData);
    }
    if (!a)
        sErro = s("As alíquotas do IBS e da CBS de %1 não estão cadastradas: informe-as em %2.").arg(iAno).arg(kJanelaAliquotas);
    else if (!a->cbs)
        sErro = s("A alíquota de referência da CBS de %1 não foi informada: %2digite-a em %3 antes de emitir o documento.")
                    .arg(iAno)
                    .arg(RegraDaCbs(dData))
                    .arg(kJanelaAliquotas);
    else
        return a;
    return std::nullopt;
}

QString RegraDaCbs(const QDate& dData)
{
    const std::optional<Calendario::TVigencia> v = Calendario::Vigencia(kRegraReducaoCbs, kDocumentoAliquotas, dData);
    qint64 pontos = 0;
    if (!v || !LeAliquota(v->sValor, pontos))
        return QString();
    const QString anos = !v->dAte.isValid() ? s("a partir de %1").arg(v->dDe.year())
                         : v->dAte.year() == v->dDe.year()     ? s("em %1").arg(v->dDe.year())
                         : v->dAte.year() == v->dDe.year() + 1 ? s("em %1 e %2").arg(v->dDe.year()).arg(v->dAte.year())
                                                               : s("de %1 a %2").arg(v->dDe.year()).arg(v->dAte.year());
    return s("%1 a CBS é a alíquota de referência menos %2 ponto percentual (%3); ")
        .arg(anos, TextoPercentual(pontos), v->sFonte);
}

namespace {

// A reference rate further than this from the year before's is asked about before it is written:
// from one year to the next the reference rate moves by fractions of a point.
constexpr qint64 kDistanciaCbsAno = 10000;

} // namespace

std::optional<int> RecusaAliquotas(const QSqlDatabase& db, IMensagens& msg, const QList<TAliquotasAno>& l)
{
    const QString sCalendario = kDocumentoAliquotas;
    for (int i = 0; i < l.size(); ++i) {
        const TAliquotasAno& a = l[i];
        const QDate dia(a.iAno, 1, 1);
        const struct {
            const QString& tributo;
            const char* nome;
            qint64 digitada;
        } taxas[] = {{kTributoIbsUF, "do IBS da UF", a.iIbsUF}, {kTributoIbsMun, "do IBS do Município", a.iIbsMun}};
        for (const auto& t : taxas) {
            const std::optional<qint64> lei = AliquotaDaLei(t.tributo, dia);
            if (lei && *lei != t.digitada) {
                msg.Aviso(s("A alíquota %1 de %2 é fixada em lei em %3 %, não %4 %: %5.")
                                          .arg(QString::fromUtf8(t.nome))
                                          .arg(a.iAno)
                                          .arg(TextoPercentual(*lei), TextoPercentual(t.digitada),
                                               Calendario::Fonte(QStringLiteral("ibscbs.aliquota.") + t.tributo, sCalendario, dia)),
                                      kAviso);
                return i;
            }
        }
        if (const std::optional<qint64> lei = AliquotaDaLei(kTributoCbs, dia); lei && a.referencia) {
            msg.Aviso(s("A CBS de %1 é fixada em lei em %2 % (%3): esse ano não tem alíquota de referência a informar.")
                          .arg(a.iAno)
                          .arg(TextoPercentual(*lei), Calendario::Fonte(QStringLiteral("ibscbs.aliquota.cbs"), sCalendario, dia)),
                      kAviso);
            return i;
        }
        qint64 teto = 0;
        const QString sTeto = Calendario::Valor(QStringLiteral("ibscbs.aliquota.teto"), sCalendario, dia);
        // The ceiling bounds the reference rates, before the transition's reduction.
        const qint64 ref = a.referencia ? *a.referencia : ReferenciaDoCalendario(dia).value_or(0);
        const qint64 soma = a.iIbsUF + a.iIbsMun + ref;
        if (sTeto.isEmpty() || !LeAliquota(sTeto, teto))
            continue;
        const bool bCbs = ref > teto;
        if (soma > teto) {
            msg.Aviso(
                s("As alíquotas de %1 não podem ser gravadas: %2 % %3 passa de %4 %, o máximo que um ano comporta: %5. "
                  "Confira o valor digitado.")
                    .arg(a.iAno)
                    .arg(TextoPercentual(bCbs ? ref : soma), bCbs ? s("de referência da CBS") : s("somadas"),
                         TextoPercentual(teto),
                         Calendario::Fonte(QStringLiteral("ibscbs.aliquota.teto"), sCalendario, dia)),
                kAviso);
            return i;
        }
    }
    // The reference typed now against the year before's (typed, or the calendar's), where that year
    // has one (a year whose CBS the law fixes is no measure of the reference rate).
    const QList<TAliquotasAno> gravadas = TodasAliquotas(db);
    const auto referenciaGravada = [&gravadas](int iAno) {
        for (const TAliquotasAno& g : gravadas)
            if (g.iAno == iAno)
                return g.referencia;
        return std::optional<qint64>();
    };
    for (int i = 0; i < l.size(); ++i) {
        const TAliquotasAno& a = l[i];
        if (!a.referencia || referenciaGravada(a.iAno) == a.referencia)
            continue;
        std::optional<qint64> antes;
        for (const TAliquotasAno& b : l)
            if (b.iAno == a.iAno - 1)
                antes = b.referencia ? b.referencia : ReferenciaDoCalendario(QDate(b.iAno, 1, 1));
        if (!antes || AliquotaDaLei(kTributoCbs, QDate(a.iAno - 1, 1, 1)))
            continue;
        if (qAbs(*a.referencia - *antes) > kDistanciaCbsAno
            && !msg.Pergunta(s("A alíquota de referência da CBS de %1 (%2 %) está longe da de %3 (%4 %). Confira a "
                                           "alíquota publicada.\n\nGravar assim mesmo?")
                                             .arg(a.iAno)
                                             .arg(TextoPercentual(*a.referencia))
                                             .arg(a.iAno - 1)
                                             .arg(TextoPercentual(*antes)),
                                         s("Confirmação")))
            return i;
    }
    return std::nullopt;
}

std::optional<TClassificacao> Classificacao(const QSqlDatabase& db, const QString& sCClassTrib)
{
    QSqlQuery q = Sql::Consulta(
        db, QStringLiteral("SELECT %1 FROM TAB_CCLASSTRIB WHERE CM_CCLASSTRIB = ?").arg(QLatin1String(kColunasClassIbsCbs)),
        {sCClassTrib.trimmed()});
    if (!q.next())
        return std::nullopt;
    return classIbsCbs(q);
}

QList<TClassificacao> ProcuraClassificacoes(const QSqlDatabase& db, const QString& sTexto)
{
    const QString t = sTexto.trimmed();
    QSqlQuery q = t.isEmpty()
                      ? Sql::Consulta(db, QStringLiteral("SELECT %1 FROM TAB_CCLASSTRIB ORDER BY CM_CCLASSTRIB")
                                              .arg(QLatin1String(kColunasClassIbsCbs)))
                      : Sql::Consulta(db,
                                      QStringLiteral("SELECT %1 FROM TAB_CCLASSTRIB WHERE CM_CCLASSTRIB CONTAINING ? OR "
                                                     "CM_CST CONTAINING ? OR CM_NOME CONTAINING ? ORDER BY CM_CCLASSTRIB")
                                          .arg(QLatin1String(kColunasClassIbsCbs)),
                                      {t, t, t});
    QList<TClassificacao> r;
    while (q.next())
        r << classIbsCbs(q);
    return r;
}

QString DescricaoCst(const QSqlDatabase& db, const QString& sCst)
{
    return Sql::Primeiro(db, QStringLiteral("SELECT CM_DES_CRI FROM TAB_CST_IBSCBS WHERE CM_CST = ?"), {sCst.trimmed()})
        .toString();
}

TCodigos CodigosDoProduto(const QSqlDatabase& db, int iCodEst, const QString& sCodSitu)
{
    TCodigos c;
    QSqlQuery q = Sql::Consulta(db,
                                QStringLiteral("SELECT FIRST 1 CM_CST_IBSCBS, CM_CCLASSTRIB FROM TAB_TRIB_PROD WHERE CM_COD_EST = ? "
                                               "AND CM_COD_SITU = ? ORDER BY CM_COD_TRIB_PROD"),
                                {iCodEst, sCodSitu.trimmed()});
    if (q.next()) {
        if (!q.value(0).toString().trimmed().isEmpty())
            c.sCst = q.value(0).toString().trimmed();
        if (!q.value(1).toString().trimmed().isEmpty())
            c.sCClassTrib = q.value(1).toString().trimmed();
    }
    return c;
}

TCentavos BaseItem(const TParcelasBase& p)
{
    return p.vProd + p.vServ + p.vFrete + p.vSeg + p.vOutro + p.vII + p.vIS - p.vDesc - p.vPIS - p.vCOFINS - p.vICMS
           - p.vICMSUFDest - p.vFCP - p.vFCPUFDest - p.vICMSMono - p.vISSQN;
}

qint64 AliquotaEfetiva(qint64 p, qint64 pRed)
{
    return divideIbsCbs(p * (1000000 - pRed), 1000000);
}

TCentavos Valor(TCentavos vBC, qint64 iDezMil)
{
    return (vBC * iDezMil).Divide(1000000);
}

TItem CalculaItem(TCentavos vBC, const TAliquotasAno& a, const TClassificacao& c)
{
    TItem r;
    r.vBC = vBC;
    r.pIbsUF = a.iIbsUF;
    r.pIbsMun = a.iIbsMun;
    r.pCbs = a.cbs.value_or(0);
    r.pRedIbs = c.iRedIbs;
    r.pRedCbs = c.iRedCbs;
    r.pEfetIbsUF = AliquotaEfetiva(r.pIbsUF, r.pRedIbs);
    r.pEfetIbsMun = AliquotaEfetiva(r.pIbsMun, r.pRedIbs);
    r.pEfetCbs = AliquotaEfetiva(r.pCbs, r.pRedCbs);
    r.vIbsUF = Valor(vBC, r.pEfetIbsUF);
    r.vIbsMun = Valor(vBC, r.pEfetIbsMun);
    r.vIbs = r.vIbsUF + r.vIbsMun;
    r.vCbs = Valor(vBC, r.pEfetCbs);
    return r;
}

} // namespace IbsCbs
