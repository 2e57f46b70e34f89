#include "services/FrmCadMsg.h"

#include "shell/Controles.h"
#include "shell/Janelas.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>

REGISTRA_JANELA(TFrmCadMsg);

namespace {
QString s(const char* t)
{
    return QString::fromUtf8(t);
}

TFrmCadastroGrade::TOpcoes opcoes()
{
    // Messages are not deleted here: documents point at them.
    TFrmCadastroGrade::TOpcoes o;
    o.bExcluir = false;
    return o;
}
} // namespace

TFrmCadMsg::TFrmCadMsg(TDMPrincipal& principal, QWidget* parent)
    : TFrmCadMsg(principal, std::make_unique<TCadMsg>(principal), parent)
{
}

TFrmCadMsg::TFrmCadMsg(TDMPrincipal& principal, std::unique_ptr<TCadMsg> logica, QWidget* parent)
    : TFrmCadastroGrade(principal, logica->Cadastro(), {{s("CM_MSG"), s("Mensagens")}}, opcoes(), parent),
      m_logica(std::move(logica))
{
    setObjectName(s("FrmCadMsg"));
    setWindowTitle(s("CADASTRO DE MENSAGENS"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    BtnCancelar->setText(s("Cancel"));
    // Esc closes; the frame's own close button is not part of this window.
    BtnFechar->hide();
    LblInfo = cria<QLabel>(this, "LblInfo");
    LblInfo->setText(s("Aqui você cadastra as mensagens que podem ser impressas no rodapé da impressão. Por exemplo: "
                       "Feliz Páscoa , Feliz Natal , Atuando no mercado desde... etc. "));
    LblInfo->setWordWrap(true);
    if (auto* lay = qobject_cast<QBoxLayout*>(layout()))
        lay->insertWidget(0, LblInfo);
    const QList<QPair<Qt::Key, QPushButton*>> teclas{{Qt::Key_F6, BtnNovo}, {Qt::Key_F7, BtnSalvar}, {Qt::Key_F8, BtnCancelar}};
    for (const auto& [tecla, botao] : teclas) {
        auto* atalho = new QShortcut(QKeySequence(tecla), this);
        QPushButton* b = botao;
        connect(atalho, &QShortcut::activated, this, [b] {
            if (b->isEnabled())
                b->click();
        });
    }
    Abre();
}
