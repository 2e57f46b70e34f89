// "Corrigir", "Concluir correção", "Reabrir OS" and "Cancelar OS" of the order window: the logic
// is TStatusOs; here the reopening menu pops up at the click and the order is shown again
// afterwards, with the focus where a refusal sent it.
#include "orders/FrmOs.h"

#include "orders/StatusOs.h"

#include <QAction>
#include <QCursor>
#include <QMenu>
#include <QPushButton>

TStatusOs& TFrmOs::StatusOs()
{
    if (!m_status) {
        m_status = std::make_unique<TStatusOs>(m_p, m_os);
        m_status->pai = this;
        m_status->Salva = [this] { return salvaComLinhas(); };
        m_status->CancelaNaoSalva = [this] { BtnCancelarClick(); };
        m_status->AbreJanela = [this](const QString& sClasse, const Janelas::Propriedades& props) {
            return abreAjudante(sClasse, props);
        };
    }
    return *m_status;
}

void TFrmOs::BtnCorrigirClick()
{
    StatusOs().Corrigir();
    mostra();
    if (!m_os.sCampoFoco.isEmpty())
        focaRecusa();
}

void TFrmOs::BtnConcluirCorrecaoClick()
{
    StatusOs().ConcluirCorrecao();
    mostra();
}

void TFrmOs::BtnReabrirOSClick()
{
    BtnReabrirOS->setFocus();
    const QPoint onde = QCursor::pos();
    TStatusOs& st = StatusOs();
    if (st.Reabrir() == TStatusOs::TReabrir::Menu) {
        QMenu popup(this);
        popup.setObjectName(QStringLiteral("PopReabrir"));
        QObject::connect(popup.addAction(QStringLiteral("Manter recebimentos como SINAL")), &QAction::triggered, &popup,
                         [&st] { st.ManterRecebimentosComoSinal(); });
        QObject::connect(popup.addAction(QStringLiteral("Remover recebimentos (CORRIGIR)")), &QAction::triggered, &popup,
                         [&st] { st.RemoverRecebimentos(); });
        popup.exec(onde);
    }
    m_recarregarAbas = true;
    mostra();
}

void TFrmOs::BtnCancelarOSClick()
{
    BtnCancelarOS->setFocus();
    // Lines typed in the pages are posted first; one its page refuses stays there to be mended.
    if (!m_os.NaoSalva() && !saiDasGrades()) {
        mostra();
        return;
    }
    const bool naoSalva = m_os.NaoSalva();
    StatusOs().CancelarOS();
    if (naoSalva)
        return; // "Cancelar" has shown what comes after the unsaved order
    m_recarregarAbas = true;
    mostra();
    if (!m_os.sCampoFoco.isEmpty())
        focaRecusa();
}
