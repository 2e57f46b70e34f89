/*
 * Turns a stored quote row into a sale row and runs what follows it. Converter makes the checks
 * and then dispatches by the cash mode, or answers Menu so that the window calls one of the
 * EmVenda methods itself. A way asks its question through converteComPergunta, which leads to
 * converte for the date and to Efetiva for the write; the notice or window that follows comes
 * after that write is confirmed. The early checks serve to give the user a clear message, while
 * the conditional update in Efetiva has the last word.
 */
#include "sales/OrcamentoConversao.h"

#include "core/Mensagens.h"
#include "core/StatusDocumento.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"
#include "sales/Orcamento.h"
#include "pickers/FrmCliBloq.h"
#include "posting/Querys1.h"
#include "posting/RecebimentoDocumento.h"
#include "context/DMPrincipal.h"

#include <QSqlQuery>

// ---- the mark ------------------------------------------------------------------------------------

bool EfetivacaoOrcamento::Existe(TDMPrincipal& principal, int iCodVnd)
{
    // Counting makes several marks of one sale read the same as one.
    return Sql::Primeiro(principal.DBAUTO(), QStringLiteral("SELECT COUNT(*) FROM TAB_CTR_EFT_VND WHERE CM_COD_VND = ?"), {iCodVnd}).toInt() > 0;
}

void EfetivacaoOrcamento::Registra(TDMPrincipal& principal, int iCodVnd)
{
    TUnitOfWork::Exige(principal.DBAUTO(), "EfetivacaoOrcamento::Registra");
    QString erro;
    // A refusal comes back as a key below 1, with or without text in erro. It has to become an
    // exception: after a plain return Efetiva would go on and confirm a sale that has no mark.
    const int chave = principal.InsereIncrementa(QStringLiteral("TAB_CTR_EFT_VND"), QStringLiteral("CM_COD_EFT_VND"),
                                                 QStringLiteral("INSERT INTO TAB_CTR_EFT_VND (CM_COD_EFT_VND, CM_COD_VND) VALUES (:CHAVE, :VENDA)"),
                                                 {{QStringLiteral("VENDA"), iCodVnd}}, &erro);
    // No key, no mark: the caller's unit rolls the conversion back with it.
    if (chave < 1)
        throw TErroBanco(erro.isEmpty() ? s("Não foi possível salvar o registro. Tente novamente.") : erro);
}

// ---- the conversion --------------------------------------------------------------------------------

TConversaoOrcamento::TConversaoOrcamento(TDMPrincipal& principal, TVendaNaJanela janela) : m_p(principal), m_j(std::move(janela))
{
    // A caller may bring its own way to open windows; this default fills the gap. The lambda keeps
    // this and reads m_p and m_j.pai through it, so the converter has to stay where it was built
    // for as long as it is used.
    if (!m_j.AbreJanela)
        m_j.AbreJanela = [this](const QString& sClasse, const Janelas::Propriedades& props) {
            return Janelas::AbreModalEsmaecido(sClasse, m_p, m_j.pai, props);
        };
}

int TConversaoOrcamento::abre(const QString& sClasse, const Janelas::Propriedades& props) { return m_j.AbreJanela(sClasse, props); }

// Reads the stored row, not the window, so typing that is not saved yet is not seen. For a missing
// row bAchou stays false and the numbers stay 0, which a caller that does not test bAchou reads as
// no quote number, no customer and no seller.
TConversaoOrcamento::TDadosOrcamento TConversaoOrcamento::dados() const
{
    TDadosOrcamento d;
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), QStringLiteral("SELECT CM_STA_TUS, CM_NUM_ORC, CM_COD_CLI, CM_COD_FUN FROM TAB_VND_BAL WHERE CM_COD_VND = ?"),
                                {codigo()});
    if (!q.next())
        return d;
    d.bAchou = true;
    d.sStatus = q.value(0).toString().trimmed();
    d.iNumero = q.value(1).toInt();
    d.iCodCli = q.value(2).toInt();
    d.iCodFun = q.value(3).isNull() ? 0 : q.value(3).toInt();
    return d;
}

bool TConversaoOrcamento::podeAlterar()
{
    if (m_j.PodeAlterar)
        return m_j.PodeAlterar();
    // Without a guard from the window, a temporary TOrcamento judges the stored row. On its
    // refusal the window is reloaded, since what it shows may no longer be what is stored.
    if (TOrcamento(m_p).PodeAlterarVenda(codigo()))
        return true;
    m_j.Rele();
    return false;
}

TConversaoOrcamento::TResultado TConversaoOrcamento::Converter()
{
    if (codigo() <= 0)
        return TResultado::Nada;
    m_p.AbreCfgGer();
    TDadosOrcamento d = dados();
    if (!d.bAchou)
        return TResultado::Nada;
    // Customer 1 is the counter customer (BALCÃO), which is refused when the setting is S. The
    // blocked test below starts at code 2, so the counter is not subject to it.
    if (m_p.QryCfgGer.Texto(QStringLiteral("CM_BLOQ_VND_BAL")).trimmed() == QLatin1String("S") && d.iCodCli == 1) {
        m_p.Mensagens().Aviso(s("Necessário DEFINIR UM CLIENTE, antes de continuar."), kAviso);
        return TResultado::Nada;
    }
    if (d.iCodCli > 1 && TFrmQuerys1(m_p).ClienteBloqueado(d.iCodCli)) {
        // The block can be lifted on the spot: the conversion ends here when Libera answers false
        // and goes on when it answers true.
        if (!TFrmCliBloq::Libera(m_p, m_j.pai, d.iCodCli, true)) {
            m_p.Mensagens().Aviso(s("O cliente do orçamento está bloqueado. Não é possível converter o orçamento."), kAviso);
            return TResultado::Nada;
        }
    }
    if (!podeAlterar())
        return TResultado::Nada;
    // Efetiva works on the stored row and lines, so pending typing would be left out of the sale.
    // The outcome of Salva is judged by asking Pendente again, and whatever is still pending stops
    // the conversion.
    if (m_j.Pendente()) {
        if (!m_p.Mensagens().Pergunta(s("Salve esse ORÇAMENTO antes de utilizar essa função.\rDeseja salvar agora?"), kAviso))
            return TResultado::Nada;
        m_j.Salva();
        if (m_j.Pendente())
            return TResultado::Nada;
        // The save may have given a new quote its number, or changed its customer or status, so
        // the first reading is stale. A number of 0 or less after it means there is still no
        // numbered quote to convert.
        d = dados();
        if (d.iNumero <= 0)
            return TResultado::Nada;
    }
    m_numOrcamento = d.iNumero;
    // Gives a clear message early. Another station can still change the status after this reading,
    // and the WHERE of the update in Efetiva covers that case.
    if (d.sStatus != ::Codigo(TStatusDocumento::EmAberto)) {
        m_p.Mensagens().Informacao(s("Você só pode converter um ORÇAMENTO com a situação: EM ABERTO."), kInformacao);
        return TResultado::Nada;
    }
    if (!estoqueBasta())
        return TResultado::Nada;
    const QString modo = RecebimentoDocumento::ModoCaixa(m_p);
    // QUESTIONAR as the cash mode means the manual cash; the same word in CM_BTN_ORC_VND below
    // means that the user picks the way from the menu.
    if (modo != QLatin1String("QUESTIONAR"))
        return ConversaoDireta() ? TResultado::Convertido : TResultado::Nada;
    const QString botao = RecebimentoDocumento::BotaoCaixa(m_p, QStringLiteral("CM_BTN_ORC_VND"));
    // Stays false for a button value without a branch below, so an unknown setting converts
    // nothing and ends in Nada. The portfolio way has no branch here and is run by calling its own
    // method.
    bool feito = false;
    if (botao == QLatin1String("QUESTIONAR"))
        return TResultado::Menu;
    if (botao == QLatin1String("VENDA"))
        feito = EmVenda();
    else if (botao == QLatin1String("CAIXA"))
        feito = EmVendaEEnviarAoCaixa();
    else if (botao == QLatin1String("ABRE"))
        feito = EmVendaEAbrirCaixa();
    else if (botao == QLatin1String("FATURAR"))
        feito = EmVendaEFaturar();
    return feito ? TResultado::Convertido : TResultado::Nada;
}

bool TConversaoOrcamento::estoqueBasta()
{
    m_p.AbreCfgGer();
    if (!Texto::StringToBoolean(m_p.QryCfgGer.Texto(QStringLiteral("CM_VND_BAL_PROD_DISP"))))
        return true;
    // A product gone from the catalogue has nothing available; loose lines are not tested.
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(),
                                QStringLiteral("SELECT I.CM_QTD_ITE, COALESCE(P.CM_QTD_DSP, 0), COALESCE(P.CM_DES_PROD, I.CM_DES_ITE) "
                                               "FROM TAB_ITE_VND I LEFT JOIN TAB_CAD_PROD P ON P.CM_COD_EST = I.CM_COD_EST "
                                               "WHERE I.CM_COD_VND = ? AND I.CM_COD_EST > 0 ORDER BY I.CM_COD_ITE_VND"),
                                {codigo()});
    while (q.next()) {
        const double dQtd = q.value(0).toDouble();
        const double dDsp = q.value(1).toDouble();
        // Each line is compared by itself. Two lines of 3 of one product with 5 available both
        // pass, 3 against 5; together they leave 5 - 6 = -1, which the second reading in Efetiva
        // finds.
        if (dQtd > dDsp) {
            m_p.Mensagens().Aviso(s("A quantidade disponível em estoque do produto:\r") + q.value(2).toString() + QStringLiteral(" ")
                                      + s("não é suficiente.") + QStringLiteral("\r")
                                      + s("Altere a quantidade ou remova o item antes de converter o orçamento.") + QStringLiteral("\r")
                                      + s("Quantidade disponível:") + QStringLiteral(" ") + Texto::FloatToStr(dDsp),
                                  kAviso);
            return false;
        }
    }
    return true;
}

bool TConversaoOrcamento::vendedorDefinido(const QString& sAviso)
{
    m_p.AbreCfgGer();
    // The seller is read from the row again because the menu ways run after Converter has
    // returned, and its reading is gone by then. With the setting off no seller is required and
    // the row is not read at all.
    if (!Texto::StringToBoolean(m_p.QryCfgGer.Texto(QStringLiteral("CM_SEL_FUN_VND_BAL"))) || dados().iCodFun >= 1)
        return true;
    m_p.Mensagens().Aviso(sAviso, kAviso);
    m_j.FocaVendedor();
    return false;
}

bool TConversaoOrcamento::converteComPergunta(const QString& sPergunta, const QString& sStatus, bool bMarca, bool bAuditoria)
{
    if (!m_p.Mensagens().Pergunta(sPergunta, kPergunta))
        return false;
    return converte(sStatus, bMarca, bAuditoria);
}

// Answering No to the date question does not cancel: the sale then keeps the date the quote has.
// The place to back out is the question before it, in converteComPergunta.
bool TConversaoOrcamento::converte(const QString& sStatus, bool bMarca, bool bAuditoria)
{
    // The date is only chosen: nothing is written before the row is taken.
    const bool hoje = m_p.Mensagens().Pergunta(s("Deseja utilizar a data de hoje na venda?"), kPergunta);
    return Efetiva(sStatus, bMarca, bAuditoria, hoje);
}

bool TConversaoOrcamento::Efetiva(const QString& sStatus, bool bMarca, bool bAuditoria, bool hoje)
{
    const int iCod = codigo();
    // Read before the update, which writes the sale number into the same CM_NUM_ORC column. When
    // quote 120 becomes sale 845 the row ends with 845, and the log text takes the 120 from here.
    m_numOrcamento = dados().iNumero;
    // Drawn before the unit of work opens. Nothing below gives the number back when the conversion
    // is refused later, so the sale series can have gaps.
    const int num = m_p.GeraSequence(QStringLiteral("TAB_VND_BAL"), QStringLiteral("GEN_NUM_VND"));
    if (num < 1) {
        m_p.Mensagens().Aviso(s("Não foi possível gerar o número da venda. Tente novamente"), kAviso);
        return false;
    }
    m_p.AbreCfgGer();
    const bool bloqueia = Texto::StringToBoolean(m_p.QryCfgGer.Texto(QStringLiteral("CM_VND_BAL_PROD_DISP")));
    // Declared outside the try block so that the outcome outlives the unit of work. The message
    // boxes further down then open with the unit closed and do not hold its row locks while the
    // user reads.
    bool tomou = false;
    QString sFalta;
    double dFalta = 0;
    try {
        TUnitOfWork u(m_p.DBAUTO());
        QString sql = QStringLiteral("UPDATE TAB_VND_BAL SET CM_TIPO = ?, CM_NUM_ORC = ?, CM_STA_TUS = ?");
        QVariantList v{EfetivacaoOrcamento::kTipoVenda, num, sStatus};
        // The column and its value are added in the same branch. The values must follow the order
        // of the question marks, with the optional date between the status and the key.
        if (hoje) {
            sql += QStringLiteral(", CM_DAT_VND = ?");
            v << m_p.DataHoraServidor();
        }
        // Kind and status are tested by the update itself. A second station finds the row already
        // VENDA, or no longer EM ABERTO, so 0 rows are affected and tomou stays false.
        sql += QStringLiteral(" WHERE CM_COD_VND = ? AND CM_TIPO = ? AND CM_STA_TUS = ?");
        v << iCod << EfetivacaoOrcamento::kTipoOrcamento << ::Codigo(TStatusDocumento::EmAberto);
        QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), sql, v);
        tomou = q.numRowsAffected() == 1;
        if (tomou) {
            TVenda::GravaTotal(m_p, iCod);
            if (bloqueia) {
                // The lines hold their stock now and the product rows are held: read again.
                QSqlQuery f = Sql::Consulta(m_p.DBAUTO(),
                                            QStringLiteral("SELECT FIRST 1 P.CM_DES_PROD, P.CM_QTD_DSP + I.CM_QTD_ITE FROM TAB_ITE_VND I "
                                                           "JOIN TAB_CAD_PROD P ON P.CM_COD_EST = I.CM_COD_EST WHERE I.CM_COD_VND = ? "
                                                           "AND I.CM_COD_EST > 0 AND P.CM_QTD_DSP < 0 ORDER BY I.CM_COD_ITE_VND"),
                                            {iCod});
                if (f.next()) {
                    sFalta = f.value(0).toString();
                    dFalta = f.value(1).toDouble();
                }
            }
            if (sFalta.isEmpty()) {
                if (bMarca)
                    EfetivacaoOrcamento::Registra(m_p, iCod);
                if (bAuditoria) {
                    // The lambda runs later, so it takes the principal by pointer and the text by
                    // copy instead of referring to locals. Queued for after the commit, it writes
                    // no EFETIVOU line for a conversion that was rolled back.
                    TDMPrincipal* p = &m_p;
                    const QString texto = QStringLiteral("ORCAMENTO NUMERO:") + QString::number(m_numOrcamento) + QStringLiteral(" ")
                        + QStringLiteral("CONVERTIDO NA VENDA:") + QString::number(num) + QStringLiteral(" ") + QStringLiteral("COD_VND:")
                        + QString::number(iCod);
                    u.AposConfirmar([p, texto] { p->RegistraLOG(QStringLiteral("EFETIVOU"), texto); });
                }
                // Not reached when stock is short: the unit then ends unconfirmed, and the kind,
                // number, status and total go back to what they were.
                u.Confirma();
            }
        }
    } catch (const TErroBanco& e) {
        // The unit was unwound before this handler runs, so the reload below shows the row without
        // the failed attempt.
        m_p.Mensagens().Erro(e.Mensagem());
        m_j.Rele();
        return false;
    }
    if (!tomou) {
        // Converted, cancelled or changed at another station meanwhile: the guard tells which.
        if (podeAlterar())
            m_p.Mensagens().Aviso(s("Esse ORÇAMENTO foi alterado em outra estação. Confira e tente novamente."), kAviso);
        // Repeated even if podeAlterar has just reloaded, because a guard supplied by the window
        // is not known to do so.
        m_j.Rele();
        return false;
    }
    if (!sFalta.isEmpty()) {
        m_p.Mensagens().Aviso(s("A quantidade disponível em estoque do produto:\r") + sFalta + QStringLiteral(" ") + s("não é suficiente.")
                                  + QStringLiteral("\r") + s("Altere a quantidade ou remova o item antes de converter o orçamento.")
                                  + QStringLiteral("\r") + s("Quantidade disponível:") + QStringLiteral(" ") + Texto::FloatToStr(dFalta),
                              kAviso);
        m_j.Rele();
        return false;
    }
    // Set after the commit alone. After a failed attempt it still holds the number of an earlier
    // conversion, or 0, so read it when the result is true.
    iNumVenda = num;
    return true;
}

void TConversaoOrcamento::ofereceJanelaVenda()
{
    m_p.Mensagens().Informacao(s("ORÇAMENTO convertido com sucesso.\rNº da Venda: ") + QString::number(iNumVenda), kInformacao);
    // The row was changed in place, so the key of the quote is now the key of the sale.
    if (m_p.Mensagens().Pergunta(s("Abrir janela de VENDA?"), kPergunta))
        abre(QStringLiteral("TFrmNovoVenda"), {{"iCodVnd", codigo()}});
}

bool TConversaoOrcamento::ConversaoDireta()
{
    // EM ABERTO is both the status the row must have and the one it gets; its kind and number are
    // what tell the sale from the quote. The last two arguments ask for the log line instead of
    // the mark.
    if (!converteComPergunta(s("Deseja converter esse ORÇAMENTO em VENDA?"), ::Codigo(TStatusDocumento::EmAberto), false, true))
        return false;
    ofereceJanelaVenda();
    return true;
}

bool TConversaoOrcamento::EmVenda()
{
    if (!converteComPergunta(s("Deseja converter esse ORÇAMENTO em uma VENDA?"), ::Codigo(TStatusDocumento::EmAberto), true, false))
        return false;
    ofereceJanelaVenda();
    return true;
}

bool TConversaoOrcamento::EmVendaEEnviarAoCaixa()
{
    // The seller is tested before the questions, so a missing one costs the user no answers and
    // the focus goes straight to the seller's box.
    if (!vendedorDefinido(s("Necessário selecionar o VENDEDOR."))
        || !converteComPergunta(s("Deseja converter esse ORÇAMENTO em uma VENDA e enviá-lo ao caixa?"), ::Codigo(TStatusDocumento::Caixa),
                                true, false))
        return false;
    m_p.Mensagens().Informacao(s("ORÇAMENTO convertido e enviado com sucesso ao caixa.\rNº da Venda: ") + QString::number(iNumVenda),
                               kInformacao);
    return true;
}

bool TConversaoOrcamento::EmVendaEAbrirCaixa()
{
    if (!vendedorDefinido(s("Necessário selecionar o vendedor."))
        || !converteComPergunta(s("Deseja converter esse ORÇAMENTO em uma VENDA (enviá-la ao caixa) e abrir o CAIXA?"),
                                ::Codigo(TStatusDocumento::Caixa), true, false))
        return false;
    m_p.Mensagens().Informacao(s("ORÇAMENTO convertido e enviado com sucesso ao caixa.\rNº da Venda: ") + QString::number(iNumVenda),
                               kInformacao);
    // The conversion is confirmed by now, so whatever happens in the cash screen does not change
    // the result returned.
    abre(QStringLiteral("TFrmCaixa"), {});
    return true;
}

bool TConversaoOrcamento::EmVendaEFaturar()
{
    if (!vendedorDefinido(s("Necessário selecionar o VENDEDOR."))
        || !converteComPergunta(s("Deseja converter esse ORÇAMENTO em uma VENDA e faturá-lo?"), ::Codigo(TStatusDocumento::Caixa), true, false))
        return false;
    // The cash screen receives the key and the order to invoice. Leaving it without invoicing does
    // not undo the conversion.
    abre(QStringLiteral("TFrmCaixa"), {{"iCodvnd", codigo()}, {"bFaturar", true}});
    return true;
}

bool TConversaoOrcamento::EmVendaEEnviarParaCarteira()
{
    if (!vendedorDefinido(s("Necessário selecionar o VENDEDOR.")))
        return false;
    // The portfolio needs a registered customer: 1 is the counter, and 0 comes from a missing row.
    // The code stays right after the conversion, which does not write CM_COD_CLI, and is handed on
    // to the cash screen.
    const TDadosOrcamento d = dados();
    if (d.iCodCli <= 1) {
        m_p.Mensagens().Informacao(s("Não é possível enviar para CARTEIRA um ORÇAMENTO para o cliente: BALCÃO. Defina um cliente cadastrado "
                                     "antes de utilizar essa função."),
                                   kInformacao);
        return false;
    }
    if (!converteComPergunta(s("Deseja converter esse ORÇAMENTO em uma VENDA e enviá-lo para a carteira do cliente?"),
                             ::Codigo(TStatusDocumento::Caixa), true, false))
        return false;
    abre(QStringLiteral("TFrmCaixa"), {{"iCodvnd", codigo()}, {"iCodCliCart", d.iCodCli}, {"bParaCarteira", true}});
    return true;
}
