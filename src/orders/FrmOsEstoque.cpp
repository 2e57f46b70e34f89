// The commands of the order's line menus that belong to the stock room and to the revision
// reminders: a product line requested, delivered, returned or its requests deleted, and the
// order's reminder dialog.
#include "orders/FrmOs.h"

#include "database/ErroBanco.h"
#include "orders/AbaPecasOs.h"
#include "orders/AbaServicosOs.h"
#include "orders/PecOs.h"
#include "orders/SolicitacaoEstoqueOs.h"
#include "orders/SqlLinhasOs.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"

#include <QMenu>
#include <QTableView>

// Runs once the product and service tabs exist, because it appends to the popup menus they own.
// The product menu gets the stock submenu and the revision reminder; the service menus get the
// reminder alone. Each action is connected to a slot that takes no argument, so the slots find the
// line to act on from the grid's current row.
void TFrmOs::montaMenusLinhas()
{
    QMenu* pop = TabProdutos->PopupPecas;
    QMenu* sol = pop->addMenu(s("Solicitação de estoque"));
    sol->setObjectName(QStringLiteral("PopSolicitacaoEstoque"));
    sol->addAction(s("Solicitar"), this, &TFrmOs::SolicitarClick);
    sol->addAction(s("Marcar como Entregue (Retirado)"), this, &TFrmOs::EntregarClick);
    sol->addAction(s("Devolver"), this, &TFrmOs::DevolverClick);
    sol->addAction(s("Apagar solicitação"), this, &TFrmOs::ApagarSolicitacaoClick);
    pop->addAction(s("Lembrete de Revisão"), this, &TFrmOs::LembreteRevisaoClick);
    // Both service tabs are the same class and have two menu pointers, so up to four menus get the
    // action; a menu that a tab did not create is null and is skipped.
    for (TAbaServicosOs* aba : {TabServicos, TabTerceiros})
        for (QMenu* m : {aba->PopSvsOS, aba->PopSvTerc})
            if (m)
                m->addAction(s("Lembrete de Revisão"), this, &TFrmOs::LembreteRevisaoClick);
}

// The checks every stock command makes first, and the current product line's key.
bool TFrmOs::inicioEstoque(int& iCodPos)
{
    // The checks go from the order to the line, so the user is told about the first obstacle: no
    // order, no products, order not saved. iCodPos is written only after all of them pass, which
    // is why callers start it at -1.
    if (!m_os.TemOS()) {
        m_p.Mensagens().Aviso(s("Cadastre uma OS antes de utilizar essa função."), QStringLiteral("Aviso"));
        return false;
    }
    if (TabProdutos->Logica().Linhas().isEmpty()) {
        m_p.Mensagens().Aviso(s("Nenhum produto na OS para utilizar essa função."), QStringLiteral("Aviso"));
        return false;
    }
    if (m_os.NaoSalva()) {
        m_p.Mensagens().Informacao(s("Antes de utilizar essa função é necessário salvar a OS."), QStringLiteral("Pergunta"));
        return false;
    }
    // Corrigindo() is consulted only when podeAlterar() has already allowed the change.
    if (!podeAlterar() || SqlLinhasOs::Corrigindo(m_p, m_os.Codigo()))
        return false;
    const QModelIndex i = TabProdutos->Grade()->currentIndex();
    // With no current row the key becomes -1 and the command ends without a message. A key of 0 is
    // refused in the same way, so callers may rely on a positive key whenever this returns true.
    iCodPos = i.isValid() ? TabProdutos->Modelo()->ChaveDe(i.row()) : -1;
    return iCodPos > 0;
}

// Shared body of the three slots below. The int must be the value of a TComando enumerator, since
// it is cast back unchecked. Passo() decides from the command and the line's current status
// whether the step is permitted, and also supplies the refusal text, the authorization to test and
// the types handed to the dialog.
void TFrmOs::comandoEstoque(int iComando)
{
    int pos = -1;
    if (!inicioEstoque(pos))
        return;
    const auto comando = static_cast<SolicitacaoEstoqueOs::TComando>(iComando);
    const QString status = TabProdutos->Logica().DevolveStatusSolicitacao(pos);
    const SolicitacaoEstoqueOs::TPasso passo = SolicitacaoEstoqueOs::Passo(comando, status);
    if (!passo.bPermitido) {
        // The refusal's title also selects the kind of message: "Aviso" gives a warning, any other
        // title an information box.
        if (passo.sTitulo == QLatin1String("Aviso"))
            m_p.Mensagens().Aviso(passo.sRecusa, passo.sTitulo);
        else
            m_p.Mensagens().Informacao(passo.sRecusa, passo.sTitulo);
        return;
    }
    // Tested after the status rule, so a step the status forbids is explained even to a user who
    // lacks the authorization.
    if (!m_p.TemAutorizacao(passo.iTela))
        return;
    Janelas::AbreModal(QStringLiteral("TFrmSolicitacaoEstoque"), m_p, this,
                       {{"iCodPk", pos},
                        {"iCodOS", m_os.Codigo()},
                        {"iCodVnd", -1},
                        {"iNumOrig", m_os.Valor(QStringLiteral("CM_NUM_OS")).toInt()},
                        {"sTipo", passo.sTipo},
                        {"sTipoExibe", passo.sTipoExibe},
                        {"sTipoOrig", QStringLiteral("OS")}});
    // AbreModal's result is not looked at: the grid is read again however the dialog was closed.
    TabProdutos->Recarrega();
}

void TFrmOs::SolicitarClick() { comandoEstoque(static_cast<int>(SolicitacaoEstoqueOs::TComando::Solicitar)); }
void TFrmOs::EntregarClick() { comandoEstoque(static_cast<int>(SolicitacaoEstoqueOs::TComando::Entregar)); }
void TFrmOs::DevolverClick() { comandoEstoque(static_cast<int>(SolicitacaoEstoqueOs::TComando::Devolver)); }

void TFrmOs::ApagarSolicitacaoClick()
{
    int pos = -1;
    if (!inicioEstoque(pos))
        return;
    // A line without a request stops here, before authorization or confirmation is asked for.
    if (TabProdutos->Logica().DevolveStatusSolicitacao(pos) == SolicitacaoEstoqueOs::kNaoConsta) {
        m_p.Mensagens().Informacao(s("Nenhuma solicitação para ser apagada."), QStringLiteral("Pergunta"));
        return;
    }
    // The order inside the condition matters: without the authorization, || ends the test and the
    // question is not shown.
    if (!m_p.TemAutorizacao(234) ||
        !m_p.Mensagens().Pergunta(s("Deseja excluir a solicitação ao estoque?"), QStringLiteral("Pergunta")))
        return;
    try {
        SolicitacaoEstoqueOs::Apaga(m_p.DBAUTO(), m_os.Codigo(), pos);
    } catch (const TErroBanco& e) {
        // On a database error the method leaves before the success message and the reload, so the
        // grid stays as it was.
        m_p.Mensagens().Erro(e.Mensagem());
        return;
    }
    m_p.Mensagens().Informacao(s("A solicitação foi apagada."), QStringLiteral("Pergunta"));
    TabProdutos->Recarrega();
}

void TFrmOs::LembreteRevisaoClick()
{
    if (!m_os.TemOS())
        return;
    if (m_os.NaoSalva()) {
        // Saved on Yes; the dialog opens the next time the command is chosen.
        if (m_p.Mensagens().Pergunta(s("Antes de alterar o lembrete de revisão é necessario salvar a OS. Deseja salvar agora?"),
                                     QStringLiteral("Pergunta"))) {
            salvaComLinhas();
            mostra();
        } else {
            focaProdutos();
        }
        return;
    }
    if (!podeAlterar() || bloqueada())
        return;
    // The settings are opened first because the test below reads QryCfgGer.
    m_p.AbreCfgGer();
    // The mileage is demanded only if the setting of the same name is on. A field holding "  "
    // trims to empty and is refused then, but passes with the setting off.
    if (m_os.Texto(QStringLiteral("CM_KM_OS")).trimmed().isEmpty() &&
        Texto::StringToBoolean(m_p.QryCfgGer.Texto(QStringLiteral("CM_KM_OS")))) {
        m_p.Mensagens().Aviso(s("Quilometragem deve ser preenchida."), QStringLiteral("Aviso"));
        focaNumero();
        return;
    }
    if (!limpaPendentes())
        return;
    // The key is taken before the dialog, so the same order is reopened afterwards. Abre() comes
    // before RecalcOs(), which then works on the reread order, and mostra() comes last to show the
    // result.
    const int cod = m_os.Codigo();
    Janelas::AbreModal(QStringLiteral("TFrmCadLmbRev"), m_p, this, {{"iCodOs", cod}});
    m_recarregarAbas = true;
    m_os.Abre(cod);
    m_os.RecalcOs();
    mostra();
}
