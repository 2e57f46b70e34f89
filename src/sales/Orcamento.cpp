#include "sales/Orcamento.h"

#include "core/Mensagens.h"
#include "core/StatusDocumento.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"
#include "sales/ItensVenda.h"
#include "sales/OrcamentoConversao.h"
#include "context/DMPrincipal.h"

#include <QList>
#include <QSqlQuery>
#include <QStringList>

namespace {

const QString kCodVndOrcamento = QStringLiteral("CM_COD_VND");

} // namespace

TOrcamento::TOrcamento(TDMPrincipal& principal)
    : TVenda(principal, EfetivacaoOrcamento::kTipoOrcamento,
             {s("Existe um ORÇAMENTO sendo feito. Salve ou cancele esse ORÇAMENTO antes de utilizar essa função."),
              s("ORÇAMENTO não encontrado."), s("Salve as alterações no ORÇAMENTO antes de fazer uma pesquisa."),
              s("Não é possivel cancelar esse ORÇAMENTO pois ele já foi salvo por outro usuário."),
              s("Ao cancelar um ORÇAMENTO que não foi salvo. Todos os dados digitados para o ORÇAMENTO serão PERDIDOS.\r"
                "Deseja cancelar esse ORÇAMENTO?"),
              s("CANCELARORÇAMENTO"), s("RESP SIM PARA APAGAR ORÇAMENTO COD:"),
              s("Não existe nenhum ORÇAMENTO. Nesse caso, para continuar nessa janela é necessário criar um novo ORÇAMENTO. "
                "Deseja criar um novo ORÇAMENTO agora?"),
              true})
{
    TTextosPartes& t = m_textosPartes;
    t.sSalvarAntes = s("Antes de utilizar essa função é necessário salvar o ORÇAMENTO. Deseja salvar agora?");
    t.sSalvarAntesNome = t.sSalvarAntes;
    t.sBloqueadoDefinir = s("O cliente selecionado está bloqueado. O cliente do ORÇAMENTO não foi definido.");
    t.sDefinido = s("Cliente do ORÇAMENTO definido com sucesso.");
    t.sPerguntaTransferir = s("Deseja transferir esse ORÇAMENTO para outro cliente?");
    t.sBloqueadoTransferir = s("O cliente selecionado está bloqueado. O ORÇAMENTO não foi transferido.");
    t.sTransferido = s("O ORÇAMENTO foi transferido com sucesso.");
    t.sPerguntaRemover = s("Deseja remover o cliente desse ORÇAMENTO?");
    t.sRemovido = s("O cliente do ORÇAMENTO foi removido com sucesso.");
    t.sPerguntaNome = s("Deseja atualizar o nome do cliente no ORÇAMENTO conforme está no cadastro?");
    t.sNomeDiferente = s("O NOME do cliente no ORÇAMENTO está diferente do NOME no cadastro.\rDeseja atualizar o NOME do cliente no ORÇAMENTO?");
    t.sComoAlterarNome = s("Para alterar o nome do cliente no ORÇAMENTO.\r"
                           "1 - Acesse o cadastro do cliente utilizado no ORÇAMENTO.\r"
                           "2 - Altere o nome no cadastro. Salve a alteração.\r"
                           "3 - Acesse o ORÇAMENTO no qual deseja alterar o nome.\r"
                           "4 - Clique no botão ao lado direito do campo: CÓDIGO - do cliente.\r"
                           "5 - Siga as demais instruções.");
    t.sEventoTransferiu = s("Transferiu ORÇAMENTO de: ");
    t.sEventoNome = s("Alterou nome cliente do ORÇAMENTO de: ");
    t.sTextoLog = s("ORÇAMENTO nr-");
    t.bLogAntesDaTransferencia = true;
    t.sNenhumRepresentante = s("Nenhum representante selecionado para ser removido.");
    t.sPerguntaRepresentante = s("Deseja remover o representante selecionado?");
    t.sNenhumEntregador = s("Nenhum entregador informado.");
    t.sPerguntaEntregador = s("Deseja remover o entregador informado?");
    t.sEntregadorInexistente = s("Nenhum entregador cadastrado com esse código.");
    t.sEntregadorInativo = s("O código de entregador informado corresponde a um entregador INATIVO. Entregador não foi selecionado.");
}

QVariant TOrcamento::ValidadeNova()
{
    m_p.AbreCfgGer();
    // Null reads as 0 (valid on the day only); a negative setting gives one day.
    const QVariant v = m_p.QryCfgGer.Campo(QStringLiteral("CM_VALID_ORC"));
    const int dias = v.isNull() ? 0 : v.toInt();
    return m_p.DataServidor().addDays(dias >= 0 ? dias : 1);
}

bool TOrcamento::VaiParaUltimo() { return ultimaAposApagar() == 1; }

void TOrcamento::OrcJaEfetivado()
{
    m_p.Mensagens().Aviso(s("Esse orçamento já foi efetivado e transformado em VENDA."), kAviso);
    DescartaEdicao();
    VaiParaUltimo();
}

bool TOrcamento::PodeAlterarVenda(int iCodVnd)
{
    const bool semValidade = bAltValidade;
    bAltValidade = false;
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(),
                                QStringLiteral("SELECT CM_TIPO, CM_STA_TUS, CM_DAT_VALID, CM_COD_FUN, CM_NUM_ORC FROM TAB_VND_BAL "
                                               "WHERE CM_COD_VND = ?"),
                                {iCodVnd});
    if (!q.next()) {
        DescartaEdicao();
        VaiParaUltimo();
        return false;
    }
    const QString tipo = q.value(0).toString().trimmed();
    const QString st = q.value(1).toString().trimmed();
    if (tipo == EfetivacaoOrcamento::kTipoVenda) {
        // Converted, here or at another station: no longer a quote for this window.
        m_p.Mensagens().Aviso(s("Esse ORÇAMENTO já foi EFETIVADO, gerando a VENDA de número:") + q.value(4).toString()
                                  + QStringLiteral(",") + QStringLiteral(" ") + s("Portanto não pode ser alterado nessa janela."),
                              kAviso);
        DescartaEdicao();
        VaiParaUltimo();
        return false;
    }
    if (StatusFechado(st)) {
        m_p.Mensagens().Aviso(s("Esse ORÇAMENTO está marcado como: ") + st + QStringLiteral(",") + QStringLiteral(" ")
                                  + s("Portanto não poderá ser alterado."),
                              kAviso);
        Abre(iCodVnd);
        return false;
    }
    const QDate validade = q.value(2).toDate();
    if (!semValidade && validade.isValid() && m_p.DataServidor() > validade) {
        m_p.Mensagens().Aviso(s("Esse ORÇAMENTO está com a validade expirada, portanto, não poderá ser alterado.\r"
                                "Para alterar esse ORÇAMENTO, altere sua data de validade."),
                              kAviso);
        return false;
    }
    return true;
}

// Where the sale asks less (a customer on a paid sale, a deliverer by right 217), a quote has
// nothing paid to follow: the change guard decides, in every status.
bool TOrcamento::PodeDefinirCliente() { return PodeAlterarVenda(Codigo()); }

bool TOrcamento::PodeMudarEntregador(bool, bool& bReabre)
{
    bReabre = false;
    return PodeAlterarVenda(Codigo());
}

bool TOrcamento::Posta()
{
    if (TemVenda() && EfetivacaoOrcamento::Existe(m_p, Codigo())) {
        OrcJaEfetivado();
        return false;
    }
    return TVenda::Posta();
}

bool TOrcamento::Salva()
{
    TNumeracao n;
    n.sSequencia = QStringLiteral("GEN_NUM_ORC");
    n.sSemNumero = s("Não foi possível gerar o número do ORÇAMENTO. Tente novamente");
    n.sSalvaPorOutro = s("Esse ORÇAMENTO já foi salvo por outro usuário.");
    n.sJaSalva = s("Esse ORÇAMENTO já estava salvo com o número %1.");
    n.log = [](TDMPrincipal& p, int num, int iCod, const QString& cli) {
        p.RegistraLOG(s("FEZ ORÇAMENTO"), QStringLiteral("Numero:") + QString::number(num) + QStringLiteral(" ") + QStringLiteral("COD_VND:")
                                               + QStringLiteral(" ") + QString::number(iCod) + QStringLiteral(" ") + QStringLiteral("CodCli:")
                                               + cli);
    };
    return salvaNumerando(n);
}

bool TOrcamento::AlteraValidade()
{
    if (!TemVenda())
        return false;
    bAltValidade = true;
    if (!PodeAlterarVenda(Codigo()))
        return false;
    if (!m_p.TemAutorizacao(kTelaValidade))
        return false;
    const QString sData = m_p.DevolveData(QStringLiteral("DATA"));
    if (sData.isEmpty())
        return false;
    const QDate data = QDate::fromString(sData, QStringLiteral("dd/MM/yyyy"));
    if (!data.isValid())
        return false;
    // The guard ran above with the expiry skipped; the edit and its post skip it too.
    bReabreVnd = true;
    const bool ok = DefineCampo(QStringLiteral("CM_DAT_VALID"), data) && Posta();
    bReabreVnd = false;
    return ok;
}

bool TOrcamento::CancelaOrcamento()
{
    if (!TemVenda())
        return false;
    const int iCod = Codigo();
    if (!m_p.TemAutorizacao(kTelaCancelar))
        return false;
    const QString aberto = ::Codigo(TStatusDocumento::EmAberto);
    if (TGuardasVenda::StatusGravado(m_p, iCod) != aberto) {
        m_p.Mensagens().Informacao(s("Você só pode cancelar um ORÇAMENTO EM ABERTO."), kInformacao);
        return false;
    }
    if (!m_p.Mensagens().Pergunta(s("Deseja cancelar esse orçamento?"), kPergunta))
        return false;
    if (!PodeAlterarVenda(iCod))
        return false;
    if (EfetivacaoOrcamento::Existe(m_p, iCod)) {
        OrcJaEfetivado();
        return false;
    }
    bool tomou = false;
    {
        TUnitOfWork u(m_p.DBAUTO());
        // From the open quote only: a row another station converted or cancelled stays as it is.
        QSqlQuery q = Sql::Consulta(m_p.DBAUTO(),
                                    QStringLiteral("UPDATE TAB_VND_BAL SET CM_STA_TUS = ? WHERE CM_COD_VND = ? AND CM_TIPO = ? AND CM_STA_TUS = ?"),
                                    {::Codigo(TStatusDocumento::Cancelada), iCod, m_sTipo, aberto});
        tomou = q.numRowsAffected() == 1;
        if (tomou)
            u.Confirma();
    }
    if (!tomou) {
        // Changed meanwhile at another station: its guard says how.
        if (PodeAlterarVenda(iCod))
            Rele();
        return false;
    }
    DescartaEdicao();
    if (!TUnitOfWork::ReleAposConfirmar([this, iCod] { Abre(iCod); }, m_p.Mensagens(), s("O orçamento foi cancelado.")))
        return true;
    m_p.RegistraLOGOS(s("CANCELOU ORÇAMENTO:") + QString::number(Numero()),
                      QStringLiteral("CodCli:") + Texto(QStringLiteral("CM_COD_CLI")) + QStringLiteral(";"));
    return true;
}

bool TOrcamento::ReabreOrcamento()
{
    if (!TemVenda())
        return false;
    const int iCod = Codigo();
    if (EfetivacaoOrcamento::Existe(m_p, iCod)) {
        OrcJaEfetivado();
        return false;
    }
    const QString cancelada = ::Codigo(TStatusDocumento::Cancelada);
    if (TGuardasVenda::StatusGravado(m_p, iCod) != cancelada) {
        m_p.Mensagens().Informacao(s("Você só pode REABRIR um ORÇAMENTO CANCELADO."), kInformacao);
        return false;
    }
    if (!m_p.TemAutorizacao(kTelaReabrir))
        return false;
    if (!m_p.Mensagens().Pergunta(s("Deseja reabrir esse ORÇAMENTO?"), kPergunta))
        return false;
    bool tomou = false;
    {
        TUnitOfWork u(m_p.DBAUTO());
        QSqlQuery q = Sql::Consulta(m_p.DBAUTO(),
                                    QStringLiteral("UPDATE TAB_VND_BAL SET CM_STA_TUS = ? WHERE CM_COD_VND = ? AND CM_TIPO = ? AND CM_STA_TUS = ?"),
                                    {::Codigo(TStatusDocumento::EmAberto), iCod, m_sTipo, cancelada});
        tomou = q.numRowsAffected() == 1;
        if (tomou)
            u.Confirma();
    }
    if (!tomou) {
        m_p.Mensagens().Informacao(s("Você só pode REABRIR um ORÇAMENTO CANCELADO."), kInformacao);
        Rele();
        return false;
    }
    DescartaEdicao();
    if (!TUnitOfWork::ReleAposConfirmar([this, iCod] { Abre(iCod); }, m_p.Mensagens(), s("O orçamento foi reaberto.")))
        return true;
    m_p.Mensagens().Informacao(s("ORÇAMENTO reaberto com sucesso."), kInformacao);
    m_p.RegistraLOGOS(s("REABRIU ORÇAMENTO:") + QString::number(Numero()),
                      QStringLiteral("CodCli:") + Texto(QStringLiteral("CM_COD_CLI")) + QStringLiteral(";"));
    return true;
}

bool TOrcamento::AtualizaValores(TItensVenda& itens)
{
    if (!TemVenda() || !PodeAlterarVenda(Codigo()))
        return false;
    const int iCod = Codigo();
    if (Sql::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT COUNT(*) FROM TAB_ITE_VND WHERE CM_COD_VND = ?"), {iCod}).toInt() == 0) {
        m_p.Mensagens().Informacao(s("Nenhum produto no ORÇAMENTO."), kInformacao);
        return false;
    }
    if (!m_p.Mensagens().Pergunta(s("Essa opção irá atualizar o valor dos produtos do ORÇAMENTO conforme os valores do cadastro, levando "
                                    "em consideração a tabela de preço selecionada para o ORÇAMENTO.\rDeseja continuar?"),
                                  kPergunta))
        return false;
    const QString coluna = Texto(QStringLiteral("CM_TIP_VRJ")).trimmed() == QLatin1String("S") ? QStringLiteral("CM_VAL_VRJ")
                                                                                                : QStringLiteral("CM_VAL_VND");
    QStringList avulsos;
    {
        // Every line's value and the total together, or nothing.
        TUnitOfWork u(m_p.DBAUTO());
        QSqlQuery q = Sql::Consulta(m_p.DBAUTO(),
                                    QStringLiteral("SELECT I.CM_COD_ITE_VND, I.CM_QTD_ITE, I.CM_COD_ITE, I.CM_DES_ITE, P.") + coluna
                                        + QStringLiteral(", P.CM_COD_EST FROM TAB_ITE_VND I LEFT JOIN TAB_CAD_PROD P ON P.CM_COD_EST = I.CM_COD_EST "
                                                         "WHERE I.CM_COD_VND = ? ORDER BY I.CM_COD_ITE_VND"),
                                    {iCod});
        struct TLinhaOrcamento {
            int iCod;
            double dQtd;
            TCentavos uni;
        };
        QList<TLinhaOrcamento> linhas;
        while (q.next()) {
            if (q.value(5).isNull()) {
                avulsos << s("O produto:\r") + q.value(2).toString() + QStringLiteral("\r") + q.value(3).toString() + QStringLiteral("\r")
                        + s("Não foi localizado no cadastro. Portanto seu valor não foi atualizado.");
                continue;
            }
            const TCentavos uni = TCentavos::DeColuna(q.value(4));
            linhas.append({q.value(0).toInt(), q.value(1).toDouble(), uni.Negativo() ? TCentavos() : uni});
        }
        for (const TLinhaOrcamento& l : std::as_const(linhas))
            Sql::Consulta(m_p.DBAUTO(), QStringLiteral("UPDATE TAB_ITE_VND SET CM_VAL_UNI = ?, CM_VAL_TOT = ? WHERE CM_COD_ITE_VND = ?"),
                          {l.uni.ParaColuna(), l.uni.Vezes(l.dQtd).ParaColuna(), l.iCod});
        GravaTotal(m_p, iCod);
        u.Confirma();
    }
    for (const QString& a : std::as_const(avulsos))
        m_p.Mensagens().Aviso(a, kAviso);
    TUnitOfWork::ReleAposConfirmar(
        [this, &itens] {
            itens.RecalcLiqPc();
            Rele();
        },
        m_p.Mensagens(), s("Os valores do orçamento foram atualizados."));
    return true;
}
