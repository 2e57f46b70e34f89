/*
 * Reads the registered cards and launches a card receipt as one payment row per parcel. Lanca
 * drives the work: the inherited Le checks the input and splits the amount, Cartao loads the card,
 * the parcel count and the customer's limit are checked, Liquidacoes works out the dates, and
 * Parcelamento::GravaPagamentos writes the rows. The checks run before anything is written, so a
 * refusal leaves the database as it was. The outcome stays in the object: campoRecusado and
 * bVoltaUmaParcela are reset at each launch, while the split is replaced only when Le succeeds.
 */
#include "receivables/ParcelaCard.h"

#include "invoicing/LancPrevisto.h"
#include "cash/LancamentosFatura.h"
#include "core/FormaPagamento.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "core/Dinheiro.h"

#include <QDateTime>
#include <QSqlQuery>
#include <QVariant>

#include <cmath>

namespace {

// The order matters: cartaoParcelaCard reads these columns by position, 0 to 8, so a column added
// or moved here must be matched there.
const QString kColunasParcelaCard = QStringLiteral(
    "CM_COD_CARD, CM_BND_CARD, CM_TIP_CARD, CM_TAR_IFA, CM_RCB_DIA, CM_COD_OPE, CM_NOM_OPE, CM_COD_BND, CM_COD_BCO");

TParcelaCard::TCartao cartaoParcelaCard(const QSqlQuery& q)
{
    TParcelaCard::TCartao c;
    c.iCodCard = q.value(0).toInt();
    c.sBandeira = q.value(1).toString().trimmed();
    // Trimmed because Lanca compares the kind with exact texts; a padded value would match none of
    // them.
    c.sTipo = q.value(2).toString().trimmed();
    c.dTarifa = q.value(3).toDouble();
    c.sRcbDia = q.value(4).toString().trimmed();
    // toInt would turn NULL into 0, which could pass for a key, so NULL becomes -1, the same
    // default the struct has.
    c.iCodOpe = q.value(5).isNull() ? -1 : q.value(5).toInt();
    c.sNomOpe = q.value(6).toString();
    c.iCodBnd = q.value(7).isNull() ? -1 : q.value(7).toInt();
    c.iCodBco = q.value(8).isNull() ? -1 : q.value(8).toInt();
    return c;
}

} // namespace

QString TParcelaCard::TCartao::Texto() const { return sBandeira + QStringLiteral(" - ") + sTipo; }

QList<TParcelaCard::TCartao> TParcelaCard::Cartoes(TDMPrincipal& principal)
{
    QList<TCartao> r;
    QSqlQuery q = Sql::Consulta(principal.DBAUTO(), QStringLiteral("SELECT %1 FROM TAB_CAD_CARD ORDER BY CM_BND_CARD, "
                                                                   "CM_TIP_CARD, CM_COD_CARD")
                                                        .arg(kColunasParcelaCard));
    while (q.next())
        r << cartaoParcelaCard(q);
    return r;
}

bool TParcelaCard::Cartao(TDMPrincipal& principal, int iCodCard, TCartao& cartao)
{
    QSqlQuery q = Sql::Consulta(principal.DBAUTO(),
                                QStringLiteral("SELECT %1 FROM TAB_CAD_CARD WHERE CM_COD_CARD = ?").arg(kColunasParcelaCard),
                                {iCodCard});
    if (!q.next())
        return false;
    cartao = cartaoParcelaCard(q);
    return true;
}

// "30;30;30;" gives 3. An empty list gives 0, so Lanca refuses even a single parcel on such a
// card.
int TParcelaCard::MaxParcelas(const QString& sRcbDia) { return int(sRcbDia.count(QLatin1Char(';'))); }

// The fee is taken from each parcel separately, not from the total: 33,33 at 3% has a fee of
// 0,9999, rounded to 1,00, which leaves 32,33.
TCentavos TParcelaCard::Liquido(TCentavos iValor, double dTarifa)
{
    // the fee in cents, rounded half away from zero; a fee of two decimals on a whole cent amount
    return iValor - iValor.Percentual(dTarifa);
}

QDate TParcelaCard::DataParcela(const QString& sRcbDia, int k, const QDate& base, const QDate& hoje)
{
    // The last character is dropped as the closing ";", otherwise split would add an empty entry
    // at the end: "30;30;30;" becomes three entries, not four.
    const QStringList dias = sRcbDia.left(sRcbDia.size() - 1).split(QLatin1Char(';'));
    // The empty list is tested apart because splitting an empty text still gives one empty entry,
    // which would pass the size test for k = 1.
    if (sRcbDia.isEmpty() || dias.size() < k) {
        m_p.Mensagens().Aviso(
            s("A BANDEIRA selecionada não possui a quantidade de parcelas necessárias para essa operação."), kAviso);
        return hoje;
    }
    bool ok = false;
    const int n = dias.at(k - 1).trimmed().toInt(&ok);
    if (!ok) {
        m_p.Mensagens().Aviso(s("Problemas no preenchimento do: RECEBIMENTO/DIA - para a Bandeira selecionada."), kAviso);
        return hoje;
    }
    return base.addDays(n);
}

QList<QDate> TParcelaCard::Liquidacoes(const QString& sRcbDia, const QDate& primeira, int n)
{
    QList<QDate> r;
    if (n < 1)
        return r;
    const QDate hoje = m_p.DataServidor();
    r << primeira;
    // Starts at 2 because the first date is given, so entry 1 of the list is not read here. Each
    // gap counts from the date before it: with "30;30;30;" and a first date of 10 March, the next
    // are 9 April and 9 May. After a bad entry the count goes on from today.
    for (int i = 2; i <= n; ++i)
        r << DataParcela(sRcbDia, i, r.last(), hoje);
    return r;
}

int TParcelaCard::recusa(Parcelamento::TCampo campo)
{
    campoRecusado = campo;
    return -1;
}

int TParcelaCard::Lanca(int iCodCard, const QString& sNumApr, const QString& sParcelas, const QDate& dataReceb,
                        const QDate& bomPara, const QString& sValor, bool bFluxo)
{
    using Parcelamento::TCampo;
    campoRecusado = TCampo::Nenhum;
    bVoltaUmaParcela = false;
    IMensagens& msg = m_p.Mensagens();
    // Runs before the card is looked up, so a wrong count, date or amount is told first. It also
    // fills iNumParc, dTotal and parcelas, which the steps below rely on.
    if (!Le(m_p, sParcelas, s("O número de parcelas deve ser maior que zero."), dataReceb, bomPara, sValor))
        return -1;
    const int n = iNumParc;

    TCartao c;
    if (iCodCard < 1 || !Cartao(m_p, iCodCard, c)) {
        msg.Aviso(s("Selecione uma BANDEIRA que esteja cadastrada. Para cadastrar uma bandeira clique no botão [...]."),
                  kAviso);
        return recusa(TCampo::Cartao);
    }
    // The question depends on the kind of card, but either answer ends in a refusal: opening the
    // register does not resume the launch, which has to be started again.
    if (MaxParcelas(c.sRcbDia) < n) {
        const QString sPergunta =
            c.sTipo != s("PARCELA")
                ? s("A BANDEIRA selecionada está com o: TIPO DE CARTÃO - definido como: DÉBITO ou CRÉDITO - que não poderá "
                    "ser parcelado.\nPara parcelar esse recebimento escolha uma BANDEIRA com o: TIPO DE CARTÃO - definido "
                    "como: PARCELA.\nDeseja verificar todos os tipos de BANDEIRAS cadastradas?")
                : s("A BANDEIRA selecionada não está configurada para essa quantidade de parcelas.\nDeseja verificar o "
                    "campo: RECEBIMENTO/DIA - das bandeiras cadastradas?");
        if (msg.Pergunta(sPergunta, kPergunta))
            Janelas::AbreModal(QStringLiteral("TFrmCadCard"), m_p, nullptr);
        bVoltaUmaParcela = true;
        return recusa(TCampo::Parcelas);
    }
    // Only "DÉBITO" is checked against the debit limit; any other kind, "PARCELA" included, counts
    // as credit.
    const QString sForma = c.sTipo == s("DÉBITO") ? Codigo(TLimiteCartao::Debito) : Codigo(TLimiteCartao::Credito);
    if (!LancamentosFatura::TemLimite(m_p, Parcelamento::Cliente(m_p, modo), sForma, dTotal))
        return recusa(TCampo::Valor);

    // the dates (and their notices) before the rows are written
    const QList<QDate> datas = Liquidacoes(c.sRcbDia, bomPara, n);
    const QDateTime recebimento(dataReceb, QTime(0, 0));
    QList<Parcelamento::TColunas> linhas;
    // parcelas and datas both hold n entries in parcel order, so index i pairs a share with its
    // date. CM_VAL_PGT keeps the gross share and CM_VAL_CARD the share less the fee.
    for (int i = 0; i < n; ++i) {
        const TCentavos v = parcelas.at(i);
        linhas << Parcelamento::TColunas{
            {QStringLiteral("CM_PAR_CEL"), QStringLiteral("%1/%2").arg(i + 1).arg(n)},
            {QStringLiteral("CM_VAL_PGT"), v.ParaColuna()},
            {QStringLiteral("CM_VAL_CARD"), Liquido(v, c.dTarifa).ParaColuna()},
            {QStringLiteral("CM_TAR_IFA"), c.dTarifa},
            {QStringLiteral("CM_TIP_PGT"), Codigo(TFormaPagamento::Cartao)},
            {QStringLiteral("CM_DAT_PGT"), recebimento},
            {QStringLiteral("CM_BOM_PAR"), datas.at(i)},
            {QStringLiteral("CM_DAT_LMB"), datas.at(i)},
            {QStringLiteral("CM_BND_CARD"), c.sBandeira},
            {QStringLiteral("CM_TIP_CARD"), c.sTipo},
            {QStringLiteral("CM_COD_CARD"), c.iCodCard},
            {QStringLiteral("CM_COD_OPE"), c.iCodOpe},
            {QStringLiteral("CM_NOM_OPE"), c.sNomOpe},
            {QStringLiteral("CM_COD_BND"), c.iCodBnd},
            {QStringLiteral("CM_COD_BCO"), c.iCodBco},
            {QStringLiteral("CM_NUM_APR"), sNumApr.left(20)},
            {QStringLiteral("CM_LAN_FLX"), bFluxo ? QStringLiteral("S") : QStringLiteral("N")}};
    }
    Parcelamento::GravaPagamentos(m_p, modo, linhas);
    return n;
}
