#include "services/FrmCadMsg.h"

#include "services/Atalhos.h"
#include "ui/Controles.h"
#include "context/Janelas.h"
#include "core/Utf8.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>

REGISTRA_JANELA(TFrmCadMsg);

namespace {
TFrmCadastroGrade::TOpcoes opcoesFrmCadMsg()
{
    // The register offers no deletion: documents refer to their message by key.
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
    : TFrmCadastroGrade(principal, logica->Cadastro(), {{s("CM_MSG"), s("Mensagens")}}, opcoesFrmCadMsg(), parent),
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
    LigaAtalhos(this, {{Qt::Key_F6, BtnNovo}, {Qt::Key_F7, BtnSalvar}, {Qt::Key_F8, BtnCancelar}});
    Abre();
}
