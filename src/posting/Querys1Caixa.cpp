// The automatic cash desk's days and movements, the transfers between accounts and registers,
// the cash totals of a register's day and the change-fund correction of a closed day.
#include "core/FormaPagamento.h"
#include "core/StatusDocumento.h"
#include "core/TipoMovimentoCaixa.h"
#include "core/TipoTransferencia.h"
#include "posting/Querys1.h"

#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"
#include "money/MovimentosCaixa.h"
#include "money/PagamentosVenda.h"
#include "money/Razao.h"
#include "money/Transferencias.h"
#include "context/DMPrincipal.h"
#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Dinheiro.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTime>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

// Where a movement goes and what its follow-ups carry along. A movement and the movements it
// brings (DIN -> SDIN, DTR -> REF) share one.
struct TFrmQuerys1::TMovCaixa {
    bool bCorrecao = false;
    int iCodCxa = -1;       // the register the movement and its follow-up rows belong to
    int iCodDiaCxa = -1;    // its day
    QDate data;             // correction mode: the day the account rows are dated with
    bool bFechamento = false; // an automatic closing is recording its bleed
    QDateTime momento;      // the closing moment, the date of every row of the closing
    QString sCliente;       // the customer an immediate bleed names in its account row
};

namespace {

// The rows the statement changed.
int executaQuerys1Caixa(const QSqlDatabase& db, const QString& sql, const QVariantList& valores)
{
    return Sql::Consulta(db, sql, valores).numRowsAffected();
}

// The wait window while the work runs (a test's scripted messages only note its text).
class TAguardeQuerys1Caixa {
public:
    TAguardeQuerys1Caixa(IMensagens& msg, const QString& texto) : m_msg(msg) { m_msg.Aguarde(texto); }
    ~TAguardeQuerys1Caixa() { m_msg.FimAguarde(); }
    TAguardeQuerys1Caixa(const TAguardeQuerys1Caixa&) = delete;
    TAguardeQuerys1Caixa& operator=(const TAguardeQuerys1Caixa&) = delete;

private:
    IMensagens& m_msg;
};
} // namespace

int TFrmQuerys1::insereLinhaCaixa(const QString& sTabela, const QString& sCampo, const QVariantMap& valores)
{
    QString erro;
    const int iCod = m_principal.InsereLinhaIncrementa(sTabela, sCampo, valores, &erro);
    if (iCod == -1)
        throw TErroBanco(erro);
    return iCod;
}

int TFrmQuerys1::caixaAutomatico()
{
    if (m_principal.iCodCxaAuto == -1) {
        m_principal.AbreCfgGer();
        m_principal.iCodCxaAuto = m_principal.QryCfgGer.Campo(QStringLiteral("CM_CXA_AUTO")).toInt();
    }
    return m_principal.iCodCxaAuto;
}

int TFrmQuerys1::diaAberto(int iCodCxa, QDate* dia)
{
    QSqlQuery q = Sql::Consulta(m_principal.DBAUTO(),
                                QStringLiteral("SELECT FIRST 1 CM_COD_DIA_CXA, CM_DIA FROM TAB_DIA_CXA WHERE CM_COD_CXA = ? "
                                               "AND CM_STA_TUS = ? ORDER BY CM_COD_DIA_CXA DESC"),
                                {iCodCxa, Codigo(TStatusDiaCaixa::Aberto)});
    int iDia = 0;
    if (q.next()) {
        iDia = q.value(0).toInt();
        if (dia)
            *dia = q.value(1).toDate();
    }
    q.finish();
    return iDia;
}

TFrmQuerys1::TTotaisCaixa TFrmQuerys1::TotaisEmCaixa(int iCodCxa, int iCodDiaCxa)
{
    QSqlDatabase db = m_principal.DBAUTO();
    // One transaction for the five reads instead of one each: starting and ending a transaction
    // per read was most of their time.
    TUnitOfWork u(db);
    TCentavos dinAbre, supriAbre, cardAbre, chqAbre;
    {
        QSqlQuery q = Sql::Consulta(db, QStringLiteral("SELECT CM_DIN_ABRE, CM_DIN_SUPRI_ABRE, CM_CARD_ABRE, CM_CHQ_ABRE "
                                                       "FROM TAB_DIA_CXA WHERE CM_COD_CXA = ? AND CM_COD_DIA_CXA = ?"),
                                    {iCodCxa, iCodDiaCxa});
        if (q.next()) {
            dinAbre = TCentavos::DeColuna(q.value(0));
            supriAbre = TCentavos::DeColuna(q.value(1));
            cardAbre = TCentavos::DeColuna(q.value(2));
            chqAbre = TCentavos::DeColuna(q.value(3));
        }
    }
    // The sums of the day by kind; a kind without rows is 0.
    QHash<QString, TCentavos> mov, transf;
    const auto somaPorTipo = [&](const QString& sql, QHash<QString, TCentavos>& soma, const QVariantList& tipos = {}) {
        QSqlQuery q = Sql::Consulta(db, sql, QVariantList{iCodDiaCxa, iCodCxa} + tipos);
        while (q.next())
            soma[q.value(0).toString().trimmed()] += TCentavos::DeColuna(q.value(1));
    };
    somaPorTipo(QStringLiteral("SELECT CM_TIPO, SUM(CM_VALOR) FROM TAB_MOVIMENTO_CAIXA WHERE CM_COD_DIA_CXA = ? "
                               "AND CM_COD_CXA = ? GROUP BY CM_TIPO"),
                mov);
    somaPorTipo(QStringLiteral("SELECT CM_TIP_TRANSF, SUM(CM_VAL_TRANSF) FROM TAB_TRANSF WHERE CM_COD_DIA_CXA = ? "
                               "AND CM_COD_CXA = ? AND CM_TIP_TRANSF IN (?, ?) GROUP BY CM_TIP_TRANSF"),
                transf, CodigosParaLigar({TTipoTransferencia::Suprimento, TTipoTransferencia::Sangria}));
    QSqlQuery carteira = Sql::Consulta(
        db, QStringLiteral("SELECT (SELECT SUM(") + SqlValorCarteiraOs()
                + QStringLiteral(") FROM TAB_CAD_OS WHERE CM_CAIXA_CARTEIRA = ? AND "
                                 "CM_STA_TUS NOT IN (?, ?)), (SELECT SUM(CM_VAL_TOT) FROM TAB_VND_BAL WHERE CM_CAIXA_CARTEIRA = ? AND "
                                 "CM_STA_TUS NOT IN (?, ?)) FROM RDB$DATABASE"),
        // A document taken back out of the portfolio (open again, or cancelled) is no longer the
        // register's, even if an older program left its mark.
        QVariantList{iCodCxa} + CodigosParaLigar({TStatusDocumento::EmAberto, TStatusDocumento::Cancelada}) + QVariantList{iCodCxa}
            + CodigosParaLigar({TStatusDocumento::EmAberto, TStatusDocumento::Cancelada}));
    TCentavos cart;
    if (carteira.next())
        cart = TCentavos::DeColuna(carteira.value(0)) + TCentavos::DeColuna(carteira.value(1));

    TTotaisCaixa t;
    using M = TTipoMovimentoCaixa;
    const auto m = [&](TTipoMovimentoCaixa tipo) { return mov.value(Codigo(tipo)); };
    const auto f = [&](TFormaPagamento forma) { return mov.value(Codigo(forma)); };
    t.dTotDinCxa = dinAbre + f(TFormaPagamento::Dinheiro) + m(M::Suprimento) - (m(M::Troco) + m(M::SangriaDinheiro));
    t.dTotDinSupriCxa = supriAbre + transf.value(Codigo(TTipoTransferencia::Suprimento));
    t.dTrocoDinExtra = TCentavos::DeColuna(Sql::Primeiro(
        db, QStringLiteral("SELECT SUM(CM_VAL_TROCO) FROM TAB_TROCO_DIN WHERE CM_COD_DIA_CXA = ? AND CM_COD_CXA = ?"),
        {iCodDiaCxa, iCodCxa}));
    t.dDinRealCxa = t.dTotDinSupriCxa - (t.dTrocoDinExtra + transf.value(Codigo(TTipoTransferencia::Sangria)));
    t.dTotCardCxa = cardAbre + f(TFormaPagamento::Cartao) - m(M::SangriaCartao);
    t.dTotChqCxa = chqAbre + f(TFormaPagamento::Cheque) - m(M::SangriaCheque);
    t.dTotBltCxa = f(TFormaPagamento::Boleto);
    t.dTotCartCxa = cart;
    carteira.finish();
    u.Confirma();
    return t;
}

int TFrmQuerys1::DiaMovimentoCaixaAutomatico()
{
    const int iCodCxa = caixaAutomatico();
    // The day's documents print as this PC is set to: a PC new to the cash gets its rows here.
    m_principal.VerificaConfigImpCaixa();
    FecharCaixaAutomatico(false);
    int iDia = diaAberto(iCodCxa);
    if (iDia <= 0) {
        const TAguardeQuerys1Caixa aguarde(m_principal.Mensagens(), QStringLiteral("Abrindo Caixa"));
        QSqlDatabase db = m_principal.DBAUTO();
        TUnitOfWork u(db);
        // Stations finding no open day at once queue on the register's row; each looks again
        // once it holds it, so only the first opens a day.
        if (executaQuerys1Caixa(db, QStringLiteral("UPDATE TAB_CAD_CXA SET CM_COD_CXA = CM_COD_CXA WHERE CM_COD_CXA = ?"),
                                {iCodCxa})
            < 1)
            throw TErroBanco(QString::fromUtf8("O CAIXA AUTOMÁTICO (código %1) não está cadastrado. Verifique as "
                                               "configurações do caixa.")
                                 .arg(iCodCxa));
        iDia = diaAberto(iCodCxa);
        if (iDia <= 0) {
            iDia = insereLinhaCaixa(QStringLiteral("TAB_DIA_CXA"), QStringLiteral("CM_COD_DIA_CXA"),
                                    {{QStringLiteral("CM_COD_USR_ABRE"), m_principal.iCodLogado},
                                     {QStringLiteral("CM_DIA"), m_principal.DataServidor()},
                                     {QStringLiteral("CM_STA_TUS"), Codigo(TStatusDiaCaixa::Aberto)},
                                     {QStringLiteral("CM_COD_CXA"), iCodCxa},
                                     {QStringLiteral("CM_DIN_ABRE"), 0},
                                     {QStringLiteral("CM_DIN_SUPRI_ABRE"), 0},
                                     {QStringLiteral("CM_CARD_ABRE"), 0},
                                     {QStringLiteral("CM_CHQ_ABRE"), 0},
                                     {QStringLiteral("CM_DIN_FECHA"), 0},
                                     {QStringLiteral("CM_DIN_SUPRI_FECHA"), 0},
                                     {QStringLiteral("CM_CARD_FECHA"), 0},
                                     {QStringLiteral("CM_CHQ_FECHA"), 0}});
            executaQuerys1Caixa(db, QStringLiteral("UPDATE TAB_CAD_CXA SET CM_STA_TUS = 'A', CM_RES_TRI = 'S', CM_COD_USR_ABRE = ? "
                                                   "WHERE CM_COD_CXA = ?"),
                                {m_principal.iCodLogado, iCodCxa});
        }
        u.Confirma();
    }
    m_principal.iCodMovCxaAuto = iDia;
    return iDia;
}

void TFrmQuerys1::FecharCaixaAutomatico(bool bFechaForcado)
{
    const int iCodCxa = caixaAutomatico();
    QDate dia;
    const int iDia = diaAberto(iCodCxa, &dia);
    if (iDia <= 0)
        return;
    iCodMovCxaAuto = iDia;
    if (!bFechaForcado && !(m_principal.DataServidor() > dia))
        return;

    const TAguardeQuerys1Caixa aguarde(m_principal.Mensagens(), QStringLiteral("Fechando Caixa"));
    QSqlDatabase db = m_principal.DBAUTO();
    TUnitOfWork u(db);
    // The closing moment is the day's last second, whatever the hour the closing runs.
    const QDateTime momento(dia, QTime(23, 59, 59));

    // The day is claimed first: a station writing a movement into it waits for the closing (and
    // then finds it closed), and a station closing it at the same time finds nothing to close.
    if (executaQuerys1Caixa(db,
                            QStringLiteral("UPDATE TAB_DIA_CXA SET CM_DIN_FECHA = 0, CM_CARD_FECHA = 0, CM_CHQ_FECHA = 0, "
                                           "CM_DATA_FECHA = ?, CM_COD_USR_FECHA = ?, CM_STA_TUS = ? "
                                           "WHERE CM_COD_DIA_CXA = ? AND CM_COD_CXA = ? AND CM_STA_TUS = ?"),
                            {momento, m_principal.iCodUsado, Codigo(TStatusDiaCaixa::Fechado), iDia, iCodCxa,
                             Codigo(TStatusDiaCaixa::Aberto)})
        < 1)
        return;

    const QString sDesCxa =
        Sql::Primeiro(db, QStringLiteral("SELECT CM_DES_CXA FROM TAB_CAD_CXA WHERE CM_COD_CXA = ?"), {iCodCxa}).toString();

    const TTotaisCaixa t = TotaisEmCaixa(iCodCxa, iDia);
    TMovCaixa m;
    m.iCodCxa = iCodCxa;
    m.iCodDiaCxa = iDia;
    m.bFechamento = true;
    m.momento = momento;
    const QString obs = QStringLiteral("FECHAMENTO DE CAIXA");
    const struct {
        TTipoMovimentoCaixa tipo;
        TCentavos valor;
    } sangrias[] = {{TTipoMovimentoCaixa::SangriaDinheiro, t.dTotDinCxa},
                    {TTipoMovimentoCaixa::SangriaCartao, t.dTotCardCxa},
                    {TTipoMovimentoCaixa::SangriaCheque, t.dTotChqCxa},
                    {TTipoMovimentoCaixa::SangriaBoleto, t.dTotBltCxa}};
    for (const auto& sg : sangrias)
        if (sg.valor.Positivo())
            gravaMovimento(m, Codigo(sg.tipo), obs, -1, -1, sg.valor);

    insereLinhaCaixa(QStringLiteral("TAB_CAD_SGR"), QStringLiteral("CM_COD_SGR"),
                     {{QStringLiteral("CM_COD_CXA"), iCodCxa},
                      {QStringLiteral("CM_DAT_SGR"), momento},
                      {QStringLiteral("CM_VAL_DIN"), t.dTotDinCxa.ParaColuna()},
                      {QStringLiteral("CM_VAL_CAR"), t.dTotCardCxa.ParaColuna()},
                      {QStringLiteral("CM_VAL_CHQ"), t.dTotChqCxa.ParaColuna()},
                      {QStringLiteral("CM_VAL_CSG"), 0},
                      {QStringLiteral("CM_COD_USR"), m_principal.iCodLogado},
                      {QStringLiteral("CM_OBS"), QStringLiteral("")}});

    if (t.dTotDinCxa.Positivo())
        TRazao(m_principal)
            .Insere(TRazao::LinhaCaixa(dia, QStringLiteral("SANGRIA DE CAIXA (DINHEIRO)"),
                                       QStringLiteral("Sangria de fechamento - Caixa:") + sDesCxa + QStringLiteral(" Data:") +
                                           Texto::DateToStr(m_principal.DataServidor()),
                                       TRazao::kReceber, t.dTotDinCxa, 1));

    EntregaRecebimentos(iCodCxa, t.dTotCardCxa.Positivo(), t.dTotChqCxa.Positivo());
    LiberaCarteira(iCodCxa);
    executaQuerys1Caixa(db, QStringLiteral("UPDATE TAB_CAD_CXA SET CM_STA_TUS = 'F' WHERE CM_COD_CXA = ?"), {iCodCxa});
    u.Confirma();
    // A movement is never sent to the day just closed.
    if (m_principal.iCodMovCxaAuto == iDia)
        m_principal.iCodMovCxaAuto = -1;
}

void TFrmQuerys1::EntregaRecebimentos(int iCodCxa, bool bCartoes, bool bCheques)
{
    // Card receipts go to the account of their operator; one whose operator names no account
    // stays with the register until it does, rather than being left with no account at all. A
    // payment of an invoice still in receiving was not counted by the closing (it has no movement
    // yet): it stays with the register and goes with the day its conclusion lands on.
    TPagamentosVenda pagamentos(m_principal);
    if (bCartoes)
        pagamentos.EntregaCartoes(iCodCxa, true);
    if (bCheques)
        pagamentos.EntregaCheques(iCodCxa, true);
}

void TFrmQuerys1::LiberaCarteira(int iCodCxa)
{
    QSqlDatabase db = m_principal.DBAUTO();
    executaQuerys1Caixa(db, QStringLiteral("UPDATE TAB_CAD_OS SET CM_CAIXA_CARTEIRA = -1 WHERE CM_CAIXA_CARTEIRA = ?"), {iCodCxa});
    executaQuerys1Caixa(db, QStringLiteral("UPDATE TAB_VND_BAL SET CM_CAIXA_CARTEIRA = -1 WHERE CM_CAIXA_CARTEIRA = ?"), {iCodCxa});
}

void TFrmQuerys1::GravaMovCaixa(const QString& sTipoMov, const QString& sObs, int iCodFatura, int iCodPgt, TCentavos valorMov,
                                bool bCorrecao, int icodCxa, int iCodDiaCxa, const QDate& Data)
{
    QSqlDatabase db = m_principal.DBAUTO();
    TUnitOfWork u(db);
    TMovCaixa m;
    m.bCorrecao = bCorrecao;
    m.data = Data;
    if (bCorrecao) {
        m.iCodCxa = icodCxa;
        m.iCodDiaCxa = iCodDiaCxa;
    } else {
        m.iCodCxa = caixaAutomatico();
        m.iCodDiaCxa = m_principal.iCodMovCxaAuto >= 1 ? m_principal.iCodMovCxaAuto : iCodMovCxaAuto;
        if (!seguraDia(m.iCodCxa, m.iCodDiaCxa))
            throw TErroBanco(QString::fromUtf8("O dia do CAIXA AUTOMÁTICO não está aberto: ele pode ter sido fechado em "
                                               "outro computador. Tente novamente."));
    }
    gravaMovimento(m, sTipoMov, sObs, iCodFatura, iCodPgt, valorMov);
    u.Confirma();
}

// The day is held open for a movement: a closing running on another station waits for it (and
// then bleeds it too), or has closed the day already and the movement is refused.
bool TFrmQuerys1::seguraDia(int iCodCxa, int iCodDiaCxa)
{
    return TMovimentosCaixa(m_principal).SeguraDia(iCodCxa, iCodDiaCxa);
}

int TFrmQuerys1::DiaAbertoParaLancar(int iCodCxa, int iCodDiaCxa)
{
    TUnitOfWork::Exige(m_principal.DBAUTO(), "TFrmQuerys1::DiaAbertoParaLancar");
    if (seguraDia(iCodCxa, iCodDiaCxa))
        return iCodDiaCxa;
    // Closed (or never this register's): the register's open day takes it, held the same way; a
    // closing of that day running meanwhile has it closed by the time the hold is retried.
    for (int vez = 0; vez < 2; ++vez) {
        const int iAberto = diaAberto(iCodCxa);
        if (iAberto <= 0)
            break;
        if (seguraDia(iCodCxa, iAberto))
            return iAberto;
    }
    if (Sql::Primeiro(m_principal.DBAUTO(),
                      QStringLiteral("SELECT COUNT(*) FROM TAB_DIA_CXA WHERE CM_COD_DIA_CXA = ? AND CM_COD_CXA = ?"),
                      {iCodDiaCxa, iCodCxa})
            .toInt()
        == 0)
        return iCodDiaCxa;
    throw TErroBanco(QString::fromUtf8("O dia desse CAIXA foi fechado (talvez em outro computador) e o CAIXA não tem outro dia "
                                       "aberto. Nada foi gravado: abra o CAIXA e tente novamente."));
}

int TFrmQuerys1::GravaMovCaixaDia(int iCodCxa, int iCodDiaCxa, const QString& sTipoMov, const QString& sObs, int iCodFatura,
                                  int iCodPgt, TCentavos valor)
{
    return TMovimentosCaixa(m_principal).GravaNoDia(TMovimentoCaixa::DoDia(iCodCxa, iCodDiaCxa, sTipoMov, sObs, valor, iCodFatura, iCodPgt));
}

int TFrmQuerys1::insereMovimento(const TMovCaixa& m, const QString& sTipoMov, const QString& sObs, int iCodFatura,
                                 int iCodPgt, TCentavos valor)
{
    TMovimentoCaixa mov;
    mov.iCodCxa = m.iCodCxa;
    mov.iCodDiaCxa = m.iCodDiaCxa;
    // A closing dates every row with its moment; otherwise the writer takes the server's time.
    if (m.bFechamento)
        mov.data = m.momento;
    mov.sTipo = sTipoMov;
    mov.sObs = sObs;
    mov.valor = valor;
    // A supply belongs to no invoice.
    mov.iCodFatura = sTipoMov == Codigo(TTipoMovimentoCaixa::Suprimento) ? -1 : iCodFatura;
    mov.iCodPgt = iCodPgt;
    return TMovimentosCaixa(m_principal).Grava(mov);
}

int TFrmQuerys1::gravaMovimento(const TMovCaixa& m, const QString& sTipoMov, const QString& sObs, int iCodFatura, int iCodPgt,
                                TCentavos valorMov)
{
    const QVariant valor = valorMov.ParaColuna();
    const int iCodMov = insereMovimento(m, sTipoMov, sObs, iCodFatura, iCodPgt, valorMov);
    QSqlDatabase db = m_principal.DBAUTO();
    // The account rows are dated with the server's date, or with the corrected day.
    const QDate dataConta = m.bCorrecao ? m.data : m_principal.DataServidor();
    const QString hoje = Texto::DateToStr(m_principal.DataServidor());

    if (sTipoMov == Codigo(TTipoMovimentoCaixa::Troco)) {
        // Change paid out of a fund that ran dry is supplied at once.
        const TCentavos dinReal = TotaisEmCaixa(m.iCodCxa, m.iCodDiaCxa).dDinRealCxa;
        if (dinReal.Negativo()) {
            const TCentavos falta = -dinReal;
            const int iCodPgtRef = GravaPgtSuprimento(m.iCodCxa, falta);
            const QDateTime agora = m_principal.DataHoraServidor();
            insereLinhaCaixa(QStringLiteral("TAB_REF_CXA"), QStringLiteral("CM_COD_REF"),
                             {{QStringLiteral("CM_COD_CXA"), m.iCodCxa},
                              {QStringLiteral("CM_DAT_REF"), agora},
                              {QStringLiteral("CM_VAL_REF"), falta.ParaColuna()},
                              {QStringLiteral("CM_COD_USR"), m_principal.iCodUsado},
                              {QStringLiteral("CM_COD_PGT_VND"), iCodPgtRef},
                              {QStringLiteral("CM_COD_BCO"), 1}});
            gravaMovimento(m, Codigo(TTipoMovimentoCaixa::Suprimento), QStringLiteral("SUPRIMENTO PARA TROCO"), iCodFatura, -1,
                           falta);
        }
    } else if (sTipoMov == Codigo(TFormaPagamento::Dinheiro)) {
        m_principal.AbreCfgGer();
        if (m.bCorrecao || m_principal.QryCfgGer.Texto(QStringLiteral("CM_CXA_AUTO_SANGRIA")) == QLatin1String("SEMPRE")) {
            // Cash received is bled into the bleed account at once, naming the invoice's customer.
            TMovCaixa sangria = m;
            sangria.sCliente = Sql::Primeiro(db,
                                             QStringLiteral("SELECT CASE WHEN COALESCE(F.CM_COD_CLI, -1) < 2 THEN F.CM_NOM_CLI "
                                                            "ELSE C.CM_RAZ_SOC END FROM TAB_FATURA F LEFT JOIN TAB_CAD_CLI C "
                                                            "ON C.CM_COD_CLI = F.CM_COD_CLI WHERE F.CM_COD_FATURA = ?"),
                                             {iCodFatura})
                                   .toString();
            insereLinhaCaixa(QStringLiteral("TAB_CAD_SGR"), QStringLiteral("CM_COD_SGR"),
                             {{QStringLiteral("CM_COD_CXA"), m.iCodCxa},
                              {QStringLiteral("CM_DAT_SGR"), m_principal.DataHoraServidor()},
                              {QStringLiteral("CM_VAL_DIN"), valor},
                              {QStringLiteral("CM_VAL_CAR"), 0},
                              {QStringLiteral("CM_VAL_CHQ"), 0},
                              {QStringLiteral("CM_VAL_CSG"), 0},
                              {QStringLiteral("CM_COD_USR"), m_principal.iCodLogado},
                              {QStringLiteral("CM_OBS"), QStringLiteral("")}});
            gravaMovimento(sangria, Codigo(TTipoMovimentoCaixa::SangriaDinheiro), QStringLiteral("SANGRIA DE CAIXA (DINHEIRO)"), -1,
                           -1, valorMov);
        }
    } else if (sTipoMov == Codigo(TTipoMovimentoCaixa::Suprimento)) {
        TLinhaDinheiro conta = TRazao::LinhaCaixa(dataConta, QStringLiteral("SUPRIMENTO DE CAIXA"),
                                                  QStringLiteral("Suprimento de caixa: AUTOMATICO Data:") + hoje, TRazao::kPagar,
                                                  valorMov, 1);
        conta.Valor(QStringLiteral("CM_VAL_REAL"), valorMov);
        conta.Define(QStringLiteral("CM_COD_MOV_CXA"), iCodMov);
        TRazao(m_principal).Insere(conta);
        if (!m.bCorrecao)
            lancaTransferencia(1, m.iCodCxa, -1, iCodFatura, valorMov, true, false, Codigo(TTipoTransferencia::Troco),
                               QStringLiteral("Suprimento para troco: AUTOMATICO Data:") + hoje, m_principal.DataServidor());
    } else if (sTipoMov == Codigo(TTipoMovimentoCaixa::SangriaDinheiro) && !m.bFechamento) {
        m_principal.AbreCfgGer();
        const int iContaSangria = m_principal.QryCfgGer.Campo(QStringLiteral("CM_BCO_CTA_SANGRIA")).toInt();
        TLinhaDinheiro conta = TRazao::LinhaCaixa(dataConta, QStringLiteral("RECEBIMENTO EM DINHEIRO"), sObs, TRazao::kReceber,
                                                  valorMov, iContaSangria >= 2 ? iContaSangria : 1);
        conta.Define(QStringLiteral("CM_COD_MOV_CXA"), iCodMov);
        // A customer's name longer than the column holds keeps its start.
        conta.Define(QStringLiteral("CM_FOR_NEC"), m.sCliente.left(100));
        TRazao(m_principal).Insere(conta);
    }
    return iCodMov;
}

int TFrmQuerys1::GravaPgtSuprimento(int iCodCxa, TCentavos valor)
{
    return TPagamentosVenda(m_principal)
        .InsereDinheiroAvulso(iCodCxa, valor, false, QStringLiteral("SUPRIMENTO DE CAIXA"),
                              QString::fromUtf8("Não foi possível gerar o código do pagamento do suprimento."));
}

int TFrmQuerys1::lancaTransferencia(int iCodBco, int iCodCxa, int iCodDiaCxa, int iCodFatura, TCentavos valor,
                                    bool bParaCaixa, bool bFechamento, const QString& sTipo, const QString& sHistorico,
                                    const QDate& data)
{
    return TTransferencias(m_principal)
        .Insere({{QStringLiteral("CM_VAL_TRANSF"), valor.ParaColuna()},
                 {QStringLiteral("CM_DAT_CAD"), data},
                 {QStringLiteral("CM_DAT_DEBITO"), data},
                 {QStringLiteral("CM_DAT_CRED"), data},
                 {QStringLiteral("CM_COD_CXA"), iCodCxa},
                 {QStringLiteral("CM_COD_DIA_CXA"), iCodDiaCxa},
                 {QStringLiteral("CM_COD_BCO_ORIG"), bParaCaixa ? iCodBco : -1},
                 {QStringLiteral("CM_COD_BCO_DEST"), bParaCaixa ? -1 : iCodBco},
                 {QStringLiteral("CM_FECHAMENTO_CXA"), bFechamento ? QStringLiteral("S") : QStringLiteral("N")},
                 {QStringLiteral("CM_TIP_TRANSF"), sTipo},
                 {QStringLiteral("CM_COD_FATURA"), sTipo == Codigo(TTipoTransferencia::Troco) ? iCodFatura : -1},
                 {QStringLiteral("CM_TEM_TAXA"), QStringLiteral("N")},
                 {QStringLiteral("CM_VAL_TAXA"), 0},
                 {QStringLiteral("CM_COD_CONTA_TAXA"), -1},
                 {QStringLiteral("CM_HISTORICO"), sHistorico}});
}

int TFrmQuerys1::LancaTransferenciaCaixa(int iCodBco, int iCodCxa, int iCodDiaCxa, int iCodFatura, TCentavos valor,
                                         bool bParaCaixa, bool bFechamento, const QString& sTipo, const QString& sHistorico)
{
    return lancaTransferencia(iCodBco, iCodCxa, iCodDiaCxa, iCodFatura, valor, bParaCaixa, bFechamento,
                              sTipo, sHistorico, m_principal.DataServidor());
}

int TFrmQuerys1::LancaTransferenciaCaixaMigracao(int iCodBco, int iCodCxa, int iCodDiaCxa, int iCodFatura, TCentavos valor,
                                                 bool bParaCaixa, bool bFechamento, const QString& sTipo,
                                                 const QString& sHistorico, const QDateTime& Data)
{
    return lancaTransferencia(iCodBco, iCodCxa, iCodDiaCxa, iCodFatura, valor, bParaCaixa, bFechamento,
                              sTipo, sHistorico, Data.date());
}

void TFrmQuerys1::AjustaDiaCaixa(int iCodCxa, int iDiaCxa)
{
    QSqlDatabase db = m_principal.DBAUTO();
    TUnitOfWork u(db);
    // Only a closed day is adjusted; holding its row keeps two stations adjusting it at once
    // from making two transfers.
    if (executaQuerys1Caixa(db, QStringLiteral("UPDATE TAB_DIA_CXA SET CM_STA_TUS = CM_STA_TUS WHERE CM_COD_DIA_CXA = ? AND "
                                               "CM_COD_CXA = ? AND CM_STA_TUS = ?"),
                            {iDiaCxa, iCodCxa, Codigo(TStatusDiaCaixa::Fechado)})
        < 1)
        return;
    const QDateTime dataFecha =
        Sql::Primeiro(db, QStringLiteral("SELECT CM_DATA_FECHA FROM TAB_DIA_CXA WHERE CM_COD_DIA_CXA = ? AND CM_COD_CXA = ?"),
                         {iDiaCxa, iCodCxa})
            .toDateTime();
    const TCentavos iTroco = TCentavos::DeColuna(Sql::Primeiro(
        db, QStringLiteral("SELECT SUM(CM_VAL_TROCO) FROM TAB_TROCO_DIN WHERE CM_COD_DIA_CXA = ? AND CM_COD_CXA = ?"),
        {iDiaCxa, iCodCxa}));
    if (iTroco.Negativo()) {
        u.Confirma();
        return;
    }
    TCentavos iValor;
    if (iTroco.Positivo()) {
        const TCentavos dinReal = TotaisEmCaixa(iCodCxa, iDiaCxa).dDinRealCxa;
        iValor = dinReal.Negativo() ? -dinReal : TCentavos();
    }

    const QString doDia = QStringLiteral("FROM TAB_TRANSF WHERE CM_COD_CXA = ? AND CM_COD_DIA_CXA = ? AND "
                                         "CM_TIP_TRANSF = ? AND CM_FECHAMENTO_CXA = 'S'");
    const QVariantList doDiaValores{iCodCxa, iDiaCxa, Codigo(TTipoTransferencia::Troco)};
    if (iValor.Zero()) {
        TTransferencias(m_principal).ApagaDoFechamento(iCodCxa, iDiaCxa, Codigo(TTipoTransferencia::Troco));
    } else {
        const QVariant iCodTransf = Sql::Primeiro(
            db, QStringLiteral("SELECT FIRST 1 CM_COD_TRANSF ") + doDia + QStringLiteral(" ORDER BY CM_COD_TRANSF"), doDiaValores);
        if (iCodTransf.isValid())
            TTransferencias(m_principal).AlteraValor(iCodTransf.toInt(), iValor);
        else
            lancaTransferencia(1, iCodCxa, iDiaCxa, -1, iValor, true, true, Codigo(TTipoTransferencia::Troco),
                               QStringLiteral("Suprimento para troco / Data:") + Texto::DateToStr(m_principal.DataServidor()),
                               dataFecha.date());
    }
    u.Confirma();
}

bool TFrmQuerys1::DiaDeCaixaFechado(int iCodCxa, int iDiaCxa)
{
    return Sql::Primeiro(m_principal.DBAUTO(),
                            QStringLiteral("SELECT CM_STA_TUS FROM TAB_DIA_CXA WHERE CM_COD_DIA_CXA = ? AND CM_COD_CXA = ?"),
                            {iDiaCxa, iCodCxa})
               .toString()
               .trimmed()
        == Codigo(TStatusDiaCaixa::Fechado);
}

namespace {
// The shared module's forward (TDMPrincipal::DiaMovimentoCaixaAutomatico) reaches the posting
// module through DM1, made here when the program has not made it yet.
const bool kQuerys1CaixaAutomaticoLigado = [] {
    TDMPrincipal::CaixaAutomatico() = [](TDMPrincipal& principal) {
        if (!principal.DM1)
            principal.DM1 = new TFrmQuerys1(principal, &principal);
        return principal.DM1->DiaMovimentoCaixaAutomatico();
    };
    return true;
}();
} // namespace
