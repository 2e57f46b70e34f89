// The launcher's opening of the order window: which order it shows, or that it starts one.
#include "orders/FrmOs.h"

#include "orders/SqlLinhasOs.h"
#include "ui/AcoesLancamento.h"
#include "context/DMPrincipal.h"
#include "ui/BotoesLancador.h"
#include "ui/FrmFuncoes.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"

#include <QPointer>

namespace {

constexpr int kTelaCadCli = 1; // the customer register's screen

// The key of the order (or customer budget) with the highest number, of the customer when one is
// given; -1 for none.
int ultimaOs(TDMPrincipal& principal, int iCodCli = -1, bool bOrcamento = false)
{
    // Only rows that already have a number count, so an order still being made is not picked up.
    // Customer budgets are the 'OC' rows narrowed to 'CLI'; the walk-in ones, 'AVU', have their
    // own query in Decide.
    const QString sql = QStringLiteral("SELECT FIRST 1 CM_COD_OS FROM TAB_CAD_OS WHERE ") +
                        (bOrcamento ? QStringLiteral("CM_TIP = 'OC' AND CM_TIP_ORC = 'CLI'") : QStringLiteral("CM_TIP = 'OS'")) +
                        QStringLiteral(" AND CM_NUM_OS IS NOT NULL") +
                        (iCodCli > 0 ? QStringLiteral(" AND CM_COD_CLI = ?") : QString()) +
                        (bOrcamento ? QStringLiteral(" ORDER BY CM_TIP DESC, CM_NUM_OS DESC") : QStringLiteral(" ORDER BY CM_NUM_OS DESC"));
    // The value is bound under the same test that adds the "?" to the text. Both tests must stay
    // alike, or the statement and its parameter list no longer match.
    const QVariant cod = SqlLinhasOs::Primeiro(principal.DBAUTO(), sql, iCodCli > 0 ? QVariantList{iCodCli} : QVariantList{});
    return cod.isValid() ? cod.toInt() : -1;
}

} // namespace

// Fills in what abreDocumento hands to the window: an existing key, a new order, or a choice of
// vehicle first. The paths that do not touch bAbre rely on its default to let the window open.
TAberturaOs TAberturaOs::Decide(TDMPrincipal& principal, TOs::TTipo tipo)
{
    TAberturaOs a;
    // A walk-in budget needs no registered customer: the last one numbered, or a new one.
    if (tipo == TOs::OrcamentoAvulso) {
        const QVariant cod = SqlLinhasOs::Primeiro(principal.DBAUTO(),
                                                   QStringLiteral("SELECT FIRST 1 CM_COD_OS FROM TAB_CAD_OS WHERE CM_TIP = 'OC' AND "
                                                                  "CM_TIP_ORC = 'AVU' AND CM_NUM_OS IS NOT NULL "
                                                                  "ORDER BY CM_TIP DESC, CM_NUM_OS DESC"));
        if (cod.isValid() && cod.toInt() > 0)
            a.iCodOS = cod.toInt();
        else
            a.bCriaNovaOS = true;
        return a;
    }
    IMensagens& msg = principal.Mensagens();
    const bool orc = tipo == TOs::Orcamento;
    // One row for whatever customer is enough here. Whether the current customer has a vehicle is
    // counted further down, and only when a new order is about to be made.
    if (!SqlLinhasOs::Primeiro(principal.DBAUTO(), QStringLiteral("SELECT FIRST 1 CM_COD_CTR FROM TAB_CTR_CLI_VEC")).isValid()) {
        // Stays false even if the user goes on to register a customer now; the launcher's button
        // has to be pressed again afterwards.
        a.bAbre = false;
        if (msg.Pergunta(orc ? s("Não existe(m) cliente(s) com veículo(s) cadastrado(s). Deseja cadastrar agora?")
                             : s("É necessário ter cadastrado ao menos um cliente com um veículo para se fazer uma ORDEM DE SERVIÇO. "
                                 "Deseja cadastrar agora?"),
                         QStringLiteral("AVISO"))) {
            if (principal.TemAutorizacaoAcesso(kTelaCadCli))
                Janelas::AbreModal(QStringLiteral("TFrmNovoCadcli"), principal, nullptr,
                                   {{"iCodAbre", static_cast<int>(principal.ClienteAtual.iCodCli)}});
            else
                msg.Aviso(s("Você não tem acesso ao cadastro de clientes."), QStringLiteral("Aviso"));
        }
        return a;
    }
    // A new one is for the current customer and vehicle.
    a.iCodCli = static_cast<int>(principal.ClienteAtual.iCodCli);
    a.iCodCtr = static_cast<int>(principal.ClienteAtual.iCodCtr);
    // Customer and vehicle are already set, so each return from here on carries them to the
    // window, even when an existing order is shown.
    const int ultima = ultimaOs(principal, -1, orc);
    if (ultima <= 0) {
        a.bCriaNovaOS = true;
        return a;
    }
    const int cli = static_cast<int>(principal.ClienteAtual.iCodCli);
    // Customer keys up to 1 count as no customer chosen. With customer 1 and a last order of key
    // 57, the window simply shows 57; the same goes for a customer without a current vehicle.
    if (principal.ClienteAtual.iCodCli <= 1 || principal.ClienteAtual.iCodCtr <= 0) {
        a.iCodOS = ultima;
        return a;
    }
    // Becomes -1 when the customer has no order of this kind, and the inactive customer below
    // returns with that -1.
    a.iCodOS = ultimaOs(principal, cli, orc);
    if (a.iCodOS > 0)
        return a;
    TFrmFuncoes funcoes(principal);
    if (!funcoes.ClienteAtivo(cli))
        return a; // an inactive customer without orders: the window opens on none
    // Set before the question so that a "no", and the lack of a vehicle further down, both fall
    // back to the last order of all.
    a.iCodOS = ultima;
    if (!msg.Pergunta((orc ? s("Deseja fazer um ORÇAMENTO para o cliente:") : s("Deseja fazer uma Ordem de serviço para o cliente:")) +
                          principal.ClienteAtual.sNome,
                      QStringLiteral("Aviso")))
        return a;
    const int veiculos = funcoes.Conta(QStringLiteral("TAB_CTR_CLI_VEC"), QString::number(cli));
    if (veiculos <= 0) {
        msg.Aviso(orc ? s("Cliente selecionado não possui nenhum veículo cadastrado em seu nome, para fazer um ORÇAMENTO desse "
                          "cliente é necessário que você cadastre um veículo para o cliente.")
                      : s("Cliente selecionado não possui nenhum veículo cadastrado em seu nome, para fazer uma Ordem de serviço desse "
                          "cliente é necessário que você cadastre um veículo para o cliente."),
                  QStringLiteral("Aviso"));
        return a;
    }
    // The fallback is dropped, as a new order comes instead. The conditional picks which flag to
    // set: with 1 vehicle bCriaNovaOS, with 3 vehicles bSelVec.
    a.iCodOS = -1;
    (veiculos == 1 ? a.bCriaNovaOS : a.bSelVec) = true;
    return a;
}

// The launcher's buttons: the decision above, then the window with it, the button disabled while
// the window is open.
static void abreDocumento(TLancamento& l, TOs::TTipo tipo, const QString& sClasse)
{
    // Decided before the window is built, so a refusal leaves nothing to destroy.
    const TAberturaOs a = TAberturaOs::Decide(l.p, tipo);
    if (!a.bAbre)
        return;
    QDialog* janela = Janelas::Cria(sClasse, l.p, l.botoes.Janela());
    if (!janela)
        return;
    // Passed by property name: a misspelt name raises no compile error, so these strings must
    // match the ones the window reads. They are set before the window is shown.
    janela->setProperty("iCodOS", a.iCodOS);
    janela->setProperty("bCriaNovaOS", a.bCriaNovaOS);
    janela->setProperty("bSelVec", a.bSelVec);
    janela->setProperty("iCodCliNovo", a.iCodCli);
    janela->setProperty("iCodCtrNovo", a.iCodCtr);
    // A guarded pointer, since the button may be destroyed while the window is up; it then turns
    // null and is not touched again. A sender that is not a widget gives null too.
    const QPointer<QWidget> botao = qobject_cast<QWidget*>(l.sender);
    if (botao)
        botao->setEnabled(false);
    l.Mostra(janela);
    if (botao)
        botao->setEnabled(true);
}

// Constructing the static object makes the registration, during static initialisation; nothing in
// this code uses the variable later. The lambda captures nothing and gets the launch in its
// argument.
static const Janelas::TRegistroLancador lancadorOs(QStringLiteral("BtnOS"), [](TLancamento& l) {
    abreDocumento(l, TOs::OrdemServico, QStringLiteral("TFrmOs"));
});
// "Orçamento (clientes)": the same choice among customer budgets.
static const Janelas::TRegistroLancador lancadorOrc(QStringLiteral("BtnOrcSv"), [](TLancamento& l) {
    abreDocumento(l, TOs::Orcamento, QStringLiteral("TFrmNovoSvOrc"));
});
// "Orçamento (não clientes)": the walk-in budgets.
static const Janelas::TRegistroLancador lancadorOrcAvulso(QStringLiteral("BtnOrcAvulso"), [](TLancamento& l) {
    // With this type Decide returns before the vehicle check and the customer questions, so the
    // window can open even when no customer has a vehicle.
    abreDocumento(l, TOs::OrcamentoAvulso, QStringLiteral("TFrmNovoSvOrcAvulso"));
});
