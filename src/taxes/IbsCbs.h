#pragma once
// The consumption-tax reform's IBS and CBS as every fiscal document reads them: the official
// CST and cClassTrib tables (TAB_CST_IBSCBS, TAB_CCLASSTRIB, shipped), the rates of each year
// (TAB_ALQ_IBSCBS: IBS of the state, IBS of the municipality, and the CBS's reference rate the shop
// types when the Senate fixes it; the CBS a document carries is derived from that reference, or
// from the one the calendar ships, less the calendar's reduction, so a year may lack it), the
// codes a product's situation row carries, and the calculation of one item.
//
// Rates and reductions are whole ten-thousandths of a percent (0,05 % is 500; 60 % is 600000),
// money whole cents; the values of an item are rounded once each, half a cent away from zero, and
// a document's totals are the sums of its items.
//
// Calculation of an item: vBC is given by the caller (BaseItem below for the NF-e's rule); each of
// IBS UF, IBS Mun and CBS is vBC x its effective rate, the effective rate being the year's rate
// less the class's reduction (pAliqEfet = p x (1 - pRed/100), to four decimals); vIBS = vIBSUF +
// vIBSMun. IBS and CBS are "por fora": never in their own base.
#include "core/Dinheiro.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <optional>

class IMensagens;

namespace IbsCbs {

// The ordinary sale's codes ("tributação integral").
inline const QString kCstPadrao = QStringLiteral("000");
inline const QString kClassPadrao = QStringLiteral("000001");
// The road to the window where the rates are read and typed, as the messages name it: the
// product's tax-situation wizard, opened from the product register's ICMS page, has its button.
inline const QString kJanelaAliquotas = QStringLiteral(
    "Produtos > Cad. de Produtos > FISCAL > TRIBUTAÇÃO > ICMS > Incluir ou Alterar > Alíquotas IBS/CBS");

// A rate typed or read ("0,05", "0.9", "8,8") in ten-thousandths of a percent; false for a text
// that is no number of at most four decimals, or negative, or over 100 %.
bool LeAliquota(const QString& sTexto, qint64& iDezMil);
// "0,0500" style, as the windows show it; the layout's "0.0500" with bPonto.
QString TextoAliquota(qint64 iDezMil, bool bPonto = false);
// As the messages write a rate or points: "0,9", "8,8", "95".
QString TextoPercentual(qint64 iDezMil);

struct TAliquotasAno {
    int iAno = 0;
    qint64 iIbsUF = 0, iIbsMun = 0;
    std::optional<qint64> cbs;        // the CBS documents carry, derived (CbsDaReferencia); none: unknown
    std::optional<qint64> referencia; // the CBS's reference rate the shop typed; none: the calendar's
};
// The year's row; none when the table has no row for it.
std::optional<TAliquotasAno> AliquotasDoAno(const QSqlDatabase& db, int iAno);
// Every row, by year.
QList<TAliquotasAno> TodasAliquotas(const QSqlDatabase& db);
// Writes the years' rows (new or replaced; their typed reference rates, the CBS being derived) in one unit of work: a refusal of the engine (TErroBanco)
// leaves every year as it was.
void GravaAliquotas(const QSqlDatabase& db, const QList<TAliquotasAno>& anos);
inline void GravaAliquotas(const QSqlDatabase& db, const TAliquotasAno& a) { GravaAliquotas(db, QList<TAliquotasAno>{a}); }
// The rates the law fixes (the calendar's rules ibscbs.aliquota.ibsuf, .ibsmun and .cbs: the
// transition's 2026 to 2028 figures): the rate in force on that day, none where the law leaves
// it to a yearly act (the CBS from 2027, the Senate's reference rate).
inline const QString kTributoIbsUF = QStringLiteral("ibsuf");
inline const QString kTributoIbsMun = QStringLiteral("ibsmun");
inline const QString kTributoCbs = QStringLiteral("cbs");
inline const QString kDocumentoAliquotas = QStringLiteral("*");
// The CBS as the reference rate less some points (rule ibscbs.cbs.reducao: 2027 and 2028).
inline const QString kRegraReducaoCbs = QStringLiteral("ibscbs.cbs.reducao");
// The reference rate as published before the Senate's resolution (rule ibscbs.cbs.referencia: the
// TCU's figure, which holds until the resolution; an installation's row replaces it).
inline const QString kRegraReferenciaCbs = QStringLiteral("ibscbs.cbs.referencia");
std::optional<qint64> AliquotaDaLei(const QString& sTributo, const QDate& dData);
// The calendar's reference rate for the day; none where it ships none.
std::optional<qint64> ReferenciaDoCalendario(const QDate& dData);
// The CBS of the day: the one the law fixes where it does (2026), otherwise the reference rate
// (the one typed, else the calendar's) less the calendar's reduction in force that day; none when
// no reference rate is known.
std::optional<qint64> CbsDaReferencia(const std::optional<qint64>& referencia, const QDate& dData);
// What a document dated dData may be issued with: the year's rates (those the law fixes for the
// day from the calendar, the others as the shop typed them, the CBS by CbsDaReferencia), or the
// refusal in the user's words naming the window where they are set (sErro), when the year has no
// row or no reference rate for its CBS; a CBS the law ties to the reference rate says so.
std::optional<TAliquotasAno> AliquotasParaEmissao(const QSqlDatabase& db, const QDate& dData, QString& sErro);
// The clause "in 2027 and 2028 the CBS is the reference rate less 0,1 point (act); " for the
// day, as the messages put it before what the user is asked; empty where no such rule is in force.
QString RegraDaCbs(const QDate& dData);
// The years' rates as the rates window would write them, checked first: refused (told) where no
// year can carry them (a rate the law fixes otherwise for that year, a reference rate for a year
// whose CBS the law fixes, a reference or a sum over the calendar's ceiling), asked about where a
// reference rate is far from the year before's and not the one written already; the row refused
// or not confirmed, none when every year may be written.
std::optional<int> RecusaAliquotas(const QSqlDatabase& db, IMensagens& msg, const QList<TAliquotasAno>& l);

struct TClassificacao {
    QString sCClassTrib, sCst, sNome, sTipoAliquota;
    qint64 iRedIbs = 0, iRedCbs = 0; // the class's reductions of the rates
    bool bNFe = false, bNFCe = false;
};
// The class of that code; none for a code the table lacks.
std::optional<TClassificacao> Classificacao(const QSqlDatabase& db, const QString& sCClassTrib);
// The classes whose code, CST or name contains the text (every class for a blank one), by code.
QList<TClassificacao> ProcuraClassificacoes(const QSqlDatabase& db, const QString& sTexto);
// The CST's description (empty for a code the table lacks).
QString DescricaoCst(const QSqlDatabase& db, const QString& sCst);

// The codes of a product's situation row (its ICMS CST or CSOSN); the ordinary sale's when the
// product has no such row or the row none.
struct TCodigos {
    QString sCst = kCstPadrao, sCClassTrib = kClassPadrao;
};
TCodigos CodigosDoProduto(const QSqlDatabase& db, int iCodEst, const QString& sCodSitu);

// What the NF-e's base (vBC) is made of, each in cents: the item's value and what adds to it,
// less its discount and the taxes taken out of it. PIS-ST and COFINS-ST that add to the note's
// total are not taken out.
struct TParcelasBase {
    TCentavos vProd, vServ, vFrete, vSeg, vOutro, vII, vIS;
    TCentavos vDesc, vPIS, vCOFINS, vICMS, vICMSUFDest, vFCP, vFCPUFDest, vICMSMono, vISSQN;
};
TCentavos BaseItem(const TParcelasBase& p);

struct TItem {
    TCentavos vBC;
    qint64 pIbsUF = 0, pIbsMun = 0, pCbs = 0;          // the year's rates
    qint64 pRedIbs = 0, pRedCbs = 0;                    // the class's reductions
    qint64 pEfetIbsUF = 0, pEfetIbsMun = 0, pEfetCbs = 0; // the rates applied
    TCentavos vIbsUF, vIbsMun, vIbs, vCbs;
    bool Reduz() const { return pRedIbs > 0 || pRedCbs > 0; }
};
// One item's IBS and CBS on its base at the year's rates and the class's reductions.
TItem CalculaItem(TCentavos vBC, const TAliquotasAno& a, const TClassificacao& c);
// An effective rate: p less pRed percent, to four decimals.
qint64 AliquotaEfetiva(qint64 p, qint64 pRed);
// vBC x rate, rounded to the cent.
TCentavos Valor(TCentavos vBC, qint64 iDezMil);

} // namespace IbsCbs
