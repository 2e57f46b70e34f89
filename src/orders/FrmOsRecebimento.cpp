// "Receber..." and "Visualizar Fatura" of the order window: the logic is TRecebimentoOs; here the
// menus pop up at the click and the order is shown again afterwards.
#include "orders/FrmOs.h"

#include "orders/RecebimentoOs.h"

#include <QAction>
#include <QCursor>
#include <QMenu>
#include <QPushButton>

TRecebimentoOs& TFrmOs::Recebimento()
{
    if (!m_receb) {
        m_receb = std::make_unique<TRecebimentoOs>(m_p, m_os);
        m_receb->pai = this;
        m_receb->Salva = [this] { return salvaComLinhas(); };
        m_receb->AbreJanela = [this](const QString& sClasse, const Janelas::Propriedades& props) {
            return abreAjudante(sClasse, props);
        };
    }
    return *m_receb;
}

void TFrmOs::BtnEnviaCaixaClick()
{
    BtnEnviaCaixa->setFocus();
    const QPoint onde = QCursor::pos();
    TRecebimentoOs& r = Recebimento();
    m_os.sCampoFoco.clear();
    const TRecebimentoOs::TMenu menu = r.Receber();
    if (menu != TRecebimentoOs::TMenu::Nenhum) {
        QMenu popup(this);
        const bool manual = menu == TRecebimentoOs::TMenu::Manual;
        popup.setObjectName(manual ? QStringLiteral("MenuReceberManual") : QStringLiteral("MenuReceberAuto"));
        const auto item = [&popup](const QString& texto, auto acao) {
            QAction* a = popup.addAction(texto);
            QObject::connect(a, &QAction::triggered, &popup, acao);
        };
        if (manual) {
            item(QStringLiteral("Enviar ao caixa"), [&r] { r.EnviarAoCaixa(); });
            item(QStringLiteral("Faturar"), [&r] { r.Faturar(); });
            item(QStringLiteral("Enviar para carteira"), [&r] { r.EnviarParaCarteiraCaixa(); });
            item(QStringLiteral("Enviar para o caixa e abrir caixa"), [&r] { r.EnviarEAbrirCaixa(); });
            item(QStringLiteral("Receber um sinal"), [&r] { r.SinalManual(); });
        } else {
            item(QStringLiteral("Receber Agora"), [&r] { r.ReceberAgora(); });
            item(QStringLiteral("Enviar para carteira"), [&r] { r.EnviarParaCarteiraAuto(); });
            item(QStringLiteral("Receber um sinal"), [&r] { r.SinalAutomatico(); });
        }
        popup.exec(onde);
    }
    mostra();
    if (!m_os.sCampoFoco.isEmpty())
        focaRecusa();
}

void TFrmOs::BtnVisualizarFaturaClick()
{
    Recebimento().VisualizarFatura();
    mostra();
}
