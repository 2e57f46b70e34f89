/*
 * Changes who is attached to the sale or quote held by a TVenda (customer, seller, representative,
 * deliverer) and its delivery charge. The public methods share one path: check the record and its
 * guard, get a code from a window or from typed text, then write. Seller, representative,
 * deliverer and charge are posted through grava as an edit of the record. The customer goes
 * through mudaCliente, which also moves the money documents when the record says they follow. The
 * callbacks for windows, saving and releasing a blocked customer can be replaced by the owner, and
 * texts that differ between sale and quote come from the record.
 */
#include "sales/PartesVenda.h"
#include "context/ClienteBusca.h"
#include "context/Escolha.h"

#include "core/Dinheiro.h"
#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"
#include "money/LancamentosFinanceiros.h"
#include "money/PagamentosVenda.h"
#include "pickers/FrmCliBloq.h"
#include "sales/Venda.h"
#include "posting/Querys1.h"
#include "context/DMPrincipal.h"

#include <QDialog>
#include <QSqlQuery>

// Keeps references to both objects, so they must outlive this one. The default callbacks read pai
// and m_v at the time they run, through this, so the object must not be copied or moved while they
// are in use.
TPartesVenda::TPartesVenda(TDMPrincipal& principal, TVenda& venda) : m_p(principal), m_v(venda)
{
    LiberaClienteBloqueado = [this](int iCodCli) { return TFrmCliBloq::Libera(m_p, pai, iCodCli); };
    Salva = [this]() { return m_v.Salva(); };
}

Janelas::TResposta TPartesVenda::abre(const QString& sClasse, const Janelas::Propriedades& props)
{
    // A replacement set by the owner takes the place of the real modal window, and its answer is
    // used in the same way.
    if (AbreJanela)
        return AbreJanela(sClasse, props);
    return Janelas::AbreEscolhaEsmaecido(sClasse, m_p, pai, props);
}

int TPartesVenda::escolhe(const QString& sClasse, const Janelas::Propriedades& props)
{
    // A window closed without a choice yields an invalid value, which becomes 0; callers take 0 or
    // less as nothing chosen.
    const QVariant v = EscolheJanela ? EscolheJanela(sClasse, props)
                                     : Janelas::AbreEscolhaEsmaecido(sClasse, m_p, pai, props).escolha;
    return v.isValid() ? v.toInt() : 0;
}

// Writes one column through the record, so its own rules for editing and posting apply. False
// means that nothing was posted and the edit was dropped.
bool TPartesVenda::grava(const char* coluna, const QVariant& valor, bool bReabre)
{
    // The permission to reopen holds for this one post. It is cleared below whether the post works
    // or not, otherwise a later, unrelated save would still carry it.
    if (bReabre)
        m_v.bReabreVnd = true;
    const bool ok = m_v.DefineCampo(QString::fromLatin1(coluna), valor) && m_v.Posta();
    m_v.bReabreVnd = false;
    // Without this the refused value would stay in the open edit and go out with the next post.
    if (!ok)
        m_v.DescartaEdicao();
    return ok;
}

// ---- the customer ------------------------------------------------------------------------------

int TPartesVenda::escolheCliente(const QString& sBloqueado)
{
    // The result is the customer's code, or -1 both for a closed window and for a blocked customer
    // that was not released.
    const std::optional<TClienteBusca> c = ClienteBusca::DaResposta(abre(QStringLiteral("TFrmLoccli"), {{"bGeral", true}}));
    if (!c)
        return -1;
    const int cli = c->iCodCli;
    if (TFrmQuerys1(m_p).ClienteBloqueado(cli)) {
        // An empty callback counts as a refusal, so a blocked customer does not get through for
        // lack of someone to ask.
        if (!(LiberaClienteBloqueado && LiberaClienteBloqueado(cli))) {
            m_p.Mensagens().Aviso(sBloqueado, kAviso);
            return -1;
        }
    }
    return cli;
}

// Moves the row, finance entries, payments and invoices in one unit of work, so a failure at any
// step leaves them all with the old customer. Errors leave as TErroBanco, for the caller to show.
// It writes by SQL around the record, which must be reloaded afterwards.
void TPartesVenda::PassaAoCliente(int iCodCli, const QString& sNome, int iCodRep)
{
    const int cod = m_v.Codigo();
    TUnitOfWork u(m_p.DBAUTO());
    ExecutaComando(m_p.DBAUTO(),
                   QStringLiteral("UPDATE TAB_VND_BAL SET CM_COD_CLI = ?, CM_NOM_CLI = ?, CM_COD_USR_CLI = ? WHERE CM_COD_VND = ?"),
                   {iCodCli, sNome, iCodRep, cod});
    // Finance entries first: they find their payments through the invoices the sale is in.
    TLancamentosFinanceiros(m_p).PassaFaturasDaVendaAoCliente(cod, iCodCli);
    TPagamentosVenda(m_p).PassaFaturasDaVendaAoCliente(cod, iCodCli);
    // The invoice is found through its items, so one that also bills other sales changes customer
    // as a whole.
    ExecutaComando(m_p.DBAUTO(),
                   QStringLiteral("UPDATE TAB_FATURA SET CM_COD_CLI = ? WHERE CM_COD_FATURA IN "
                                  "(SELECT CM_COD_FATURA FROM TAB_ITENS_FATURA WHERE CM_COD_VND = ?)"),
                   {iCodCli, cod});
    u.Confirma();
}

bool TPartesVenda::mudaCliente(int iCodCli, const QString& sNome, int iCodRep)
{
    // A quote answers false here. Its three fields go into one edit and one post, so code, name
    // and representative change together, and a refusal of any of them discards the whole edit.
    if (!m_v.ClienteLevaDinheiro()) {
        // Nothing else follows the row; its edit runs the change guard again.
        if (m_v.DefineCampo(QStringLiteral("CM_COD_CLI"), iCodCli) && m_v.DefineCampo(QStringLiteral("CM_NOM_CLI"), sNome)
            && m_v.DefineCampo(QStringLiteral("CM_COD_USR_CLI"), iCodRep) && m_v.Posta())
            return true;
        m_v.DescartaEdicao();
        return false;
    }
    // The customer may be put on a sale in any status but cancelled: typed changes go first.
    if (m_v.Editando() && !m_v.Posta())
        return false;
    try {
        PassaAoCliente(iCodCli, sNome, iCodRep);
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem());
        return false;
    }
    // The record still holds the old customer, because PassaAoCliente changed the table directly.
    m_v.Rele();
    return true;
}

bool TPartesVenda::DefineCliente()
{
    if (!m_v.TemVenda() || !m_v.PodeDefinirCliente())
        return false;
    const int cli = escolheCliente(m_v.TextosPartes().sBloqueadoDefinir);
    if (cli <= 0)
        return false;
    // The sale row keeps its own copy of the customer's name. An invalid value means the
    // customer's row was not found, so nothing is changed.
    const QVariant nome = Sql::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT CM_RAZ_SOC FROM TAB_CAD_CLI WHERE CM_COD_CLI = ?"), {cli});
    if (!nome.isValid())
        return false;
    // The -1 leaves the sale without a representative, the same value tiraParte writes when one is
    // removed.
    if (!mudaCliente(cli, nome.toString(), -1))
        return false;
    m_p.Mensagens().Aviso(m_v.TextosPartes().sDefinido, kAviso);
    return true;
}

// Shared by transfer and removal. The question and right 134 come last, so the user is not asked
// to confirm or authorise something that the state of the sale already forbids.
bool TPartesVenda::guardaTransferencia(const QString& sPergunta)
{
    sCampoFoco.clear();
    if (!m_v.TemVenda())
        return false;
    if (!m_v.PodeAlterarVenda(m_v.Codigo()) || m_v.Corrigindo(m_v.Codigo()))
        return false;
    if (m_v.EmAndamento()) {
        if (!m_p.Mensagens().Pergunta(m_v.TextosPartes().sSalvarAntes, kPergunta)) {
            // Tells the window where to put the focus after the user declines to save; it is
            // cleared at the start so that an old request is not repeated.
            sCampoFoco = QStringLiteral("EdtPesq");
            return false;
        }
        // A save that reports success is not enough: the sale must also have stopped being in
        // progress.
        if (!(Salva && Salva()) || m_v.EmAndamento())
            return false;
    }
    // The guard runs a second time because the question and the save take time and may have
    // changed the status the first answer was based on.
    if (!m_v.PodeAlterarVenda(m_v.Codigo()))
        return false;
    return m_p.Mensagens().Pergunta(sPergunta, kPergunta) && m_p.TemAutorizacao(134);
}

void TPartesVenda::registraTransferencia(int iDe, int iPara)
{
    const TVenda::TTextosPartes& t = m_v.TextosPartes();
    m_p.RegistraLOG(t.sEventoTransferiu + QString::number(iDe) + QStringLiteral(" para:") + QString::number(iPara),
                    t.sTextoLog + QString::number(m_v.Numero()));
}

bool TPartesVenda::TransfereCliente()
{
    const TVenda::TTextosPartes& t = m_v.TextosPartes();
    if (!guardaTransferencia(t.sPerguntaTransferir))
        return false;
    const int cli = escolheCliente(t.sBloqueadoTransferir);
    if (cli <= 0)
        return false;
    const QVariant nome = Sql::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT CM_RAZ_SOC FROM TAB_CAD_CLI WHERE CM_COD_CLI = ?"), {cli});
    if (!nome.isValid())
        return false;
    // Taken before the change, because afterwards the record gives the new customer and the log
    // would name the same code twice.
    const int antes = m_v.Valor(QStringLiteral("CM_COD_CLI")).toInt();
    // The record decides the order. Logged before, the line is there even if the change then
    // fails; logged after, it stands for a change that was made.
    if (t.bLogAntesDaTransferencia)
        registraTransferencia(antes, cli);
    if (!mudaCliente(cli, nome.toString(), 1))
        return false;
    if (!t.bLogAntesDaTransferencia)
        registraTransferencia(antes, cli);
    m_p.Mensagens().Informacao(t.sTransferido, kInformacao);
    return true;
}

bool TPartesVenda::RemoveCliente()
{
    const TVenda::TTextosPartes& t = m_v.TextosPartes();
    if (!guardaTransferencia(t.sPerguntaRemover))
        return false;
    // The counter customer is row 1. If that row is missing the removal still goes on, with the
    // fixed name as a substitute.
    const QVariant nome = Sql::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT CM_RAZ_SOC FROM TAB_CAD_CLI WHERE CM_COD_CLI = 1"));
    const int antes = m_v.Valor(QStringLiteral("CM_COD_CLI")).toInt();
    // On a sale the counter customer takes its payments, entries and invoices too.
    if (!mudaCliente(1, nome.isValid() ? nome.toString() : s("BALCÃO"), 1))
        return false;
    registraTransferencia(antes, 1);
    m_p.Mensagens().Informacao(t.sRemovido, kInformacao);
    return true;
}

// Removing means writing -1. A value of 0, -1 or null counts as nobody attached and gives the
// notice in the kind the caller chose; a value such as 12 leads to the question and then to the
// write.
bool TPartesVenda::tiraParte(const char* coluna, TTipoMensagem tipoNenhum, const QString& sNenhum, const QString& sPergunta, bool bReabre)
{
    if (m_v.Valor(QString::fromLatin1(coluna)).toInt() <= 0) {
        if (tipoNenhum == TTipoMensagem::Aviso)
            m_p.Mensagens().Aviso(sNenhum, kAviso);
        else
            m_p.Mensagens().Informacao(sNenhum, kInformacao);
        return false;
    }
    if (!m_p.Mensagens().Pergunta(sPergunta, kPergunta))
        return false;
    return grava(coluna, -1, bReabre);
}

// Blank text or no sale ends in silence, so leaving the field empty disturbs nobody. Text such as
// 12a gets the notice, while -5 is a valid number here and is left to the caller's own test.
bool TPartesVenda::leCodigo(const QString& sTexto, int& cod)
{
    const QString t = sTexto.trimmed();
    if (t.isEmpty() || !m_v.TemVenda())
        return false;
    bool ok = false;
    cod = t.toInt(&ok);
    if (!ok) {
        m_p.Mensagens().Aviso(s("Informe apenas números nesse campo."), kAviso);
        return false;
    }
    return true;
}

// ---- seller ------------------------------------------------------------------------------------

bool TPartesVenda::SelecionaVendedor()
{
    if (!m_v.TemVenda() || !m_v.PodeAlterarVenda(m_v.Codigo()))
        return false;
    const int iCodVendedor = escolhe(QStringLiteral("TFrmSelVendedor"), {});
    if (iCodVendedor <= 0)
        return false;
    return grava("CM_COD_FUN", iCodVendedor);
}

bool TPartesVenda::VendedorPorCodigo(const QString& sTexto)
{
    int cod = 0;
    if (!leCodigo(sTexto, cod))
        return false;
    // The typed code must meet the conditions in this query: not dismissed and marked for the
    // counter sale grid. A negative or unknown code simply finds no row.
    const QVariant achou = Sql::Primeiro(m_p.DBAUTO(),
                                         QStringLiteral("SELECT CM_COD_FUN FROM TAB_CAD_FUN WHERE CM_COD_FUN = ? AND CM_DAT_DEM IS NULL "
                                                        "AND CM_VND_BAL = 'S'"),
                                         {cod});
    if (!achou.isValid()) {
        m_p.Mensagens().Aviso(s("Nenhum funcionário (não demitido e marcado para ser visualizado na grade de venda/orçamento balcão) "
                                "com esse código."),
                              kAviso);
        return false;
    }
    return grava("CM_COD_FUN", cod);
}

bool TPartesVenda::RemoveVendedor()
{
    if (!m_v.TemVenda() || !m_v.PodeAlterarVenda(m_v.Codigo()))
        return false;
    return tiraParte("CM_COD_FUN", TTipoMensagem::Informacao, s("Nenhum VENDEDOR informado."), s("Deseja remover o VENDEDOR informado?"));
}

// ---- representative ----------------------------------------------------------------------------

bool TPartesVenda::SelecionaRepresentante()
{
    if (!m_v.TemVenda() || !m_v.PodeAlterarVenda(m_v.Codigo()))
        return false;
    // The picker is given the customer now on the record, so a change of customer must be posted
    // before this is called.
    const int iCodRepre = escolhe(QStringLiteral("TfrmPesqRepreGeral"), {{"iCodCli", m_v.Valor(QStringLiteral("CM_COD_CLI")).toInt()}});
    if (iCodRepre <= 0)
        return false;
    return grava("CM_COD_USR_CLI", iCodRepre);
}

bool TPartesVenda::RemoveRepresentante()
{
    if (!m_v.TemVenda() || !m_v.PodeAlterarVenda(m_v.Codigo()))
        return false;
    return tiraParte("CM_COD_USR_CLI", TTipoMensagem::Aviso, m_v.TextosPartes().sNenhumRepresentante,
                     m_v.TextosPartes().sPerguntaRepresentante);
}

// ---- deliverer and delivery charge ----------------------------------------------------------------

bool TPartesVenda::SelecionaEntregador()
{
    if (!m_v.TemVenda())
        return false;
    // Filled by the guard when the change is allowed on condition that the sale is reopened, and
    // handed on to grava for that single post.
    bool reabre = false;
    if (!m_v.PodeMudarEntregador(false, reabre))
        return false;
    const int iCodEntregador = escolhe(QStringLiteral("TFrmSelEntregador"), {});
    if (iCodEntregador <= 0)
        return false;
    return grava("CM_COD_ENTREGADOR", iCodEntregador, reabre);
}

bool TPartesVenda::EntregadorPorCodigo(const QString& sTexto)
{
    int cod = 0;
    if (!leCodigo(sTexto, cod))
        return false;
    if (cod <= 0) {
        m_p.Mensagens().Aviso(s("Informe um código maior que zero."), kAviso);
        return false;
    }
    // The lookup can throw, and the error is shown here instead of reaching the window. The write
    // stays outside because grava reports by its result.
    try {
        QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), QStringLiteral("SELECT CM_ATIVO FROM TAB_CAD_ENTREGADOR WHERE CM_COD_ENTREGADOR = ?"), {cod});
        if (!q.next()) {
            m_p.Mensagens().Aviso(m_v.TextosPartes().sEntregadorInexistente, kAviso);
            return false;
        }
        // Only an explicit N is inactive: a null or empty CM_ATIVO passes.
        if (q.value(0).toString().trimmed() == QLatin1String("N")) {
            m_p.Mensagens().Aviso(m_v.TextosPartes().sEntregadorInativo, kAviso);
            return false;
        }
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem());
        return false;
    }
    return grava("CM_COD_ENTREGADOR", cod);
}

bool TPartesVenda::RemoveEntregador()
{
    bool reabre = false;
    // The true tells the guard that this is a removal, which a record may judge by other rules
    // than a change of deliverer.
    if (!m_v.TemVenda() || !m_v.PodeMudarEntregador(true, reabre))
        return false;
    return tiraParte("CM_COD_ENTREGADOR", TTipoMensagem::Informacao, m_v.TextosPartes().sNenhumEntregador,
                     m_v.TextosPartes().sPerguntaEntregador, reabre);
}

bool TPartesVenda::DefineTaxaEntrega()
{
    if (!m_v.TemVenda() || !m_v.PodeAlterarVenda(m_v.Codigo()) || m_v.Corrigindo(m_v.Codigo()))
        return false;
    double d = 0;
    // Cancelling leaves the charge as it was, whereas confirming 0 is a valid answer and writes a
    // charge of zero.
    if (!m_p.Mensagens().InformeValorCancelavel(m_p, 0, d))
        return false;
    m_p.dValorInformado = d;
    // The typed double goes through TCentavos, so the column receives an amount of money and not a
    // raw binary fraction.
    return grava("CM_VAL_ENTREGA", TCentavos::DeReais(d).ParaColuna());
}
