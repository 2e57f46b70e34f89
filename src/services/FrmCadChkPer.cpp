#include "services/FrmCadChkPer.h"

#include "ui/Controles.h"
#include "context/Janelas.h"
#include "core/Utf8.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>

REGISTRA_JANELA(TFrmCadChkPer);

namespace {
} // namespace

TFrmCadChkPer::TFrmCadChkPer(TDMPrincipal& principal, QWidget* parent)
    : TFrmCadChkPer(principal, std::make_unique<TCadChkPer>(principal), parent)
{
}

TFrmCadChkPer::TFrmCadChkPer(TDMPrincipal& principal, std::unique_ptr<TCadChkPer> logica, QWidget* parent)
    : TFrmCadastroGrade(principal, logica->Cadastro(), {{s("CM_DES_CRI"), s("Descrição")}}, {}, parent),
      m_logica(std::move(logica))
{
    setObjectName(s("FrmCadChkPer"));
    setWindowTitle(s("CHECK-LIST PERSONALIZADO"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    BtnExcluir->setText(s("Excluir Item"));
    LblItens = cria<QLabel>(this, "LblItens");
    LblItens->setText(s("Itens Verificados"));
    if (auto* lay = qobject_cast<QBoxLayout*>(layout()))
        lay->insertWidget(0, LblItens);
    Abre();
}

void TFrmCadChkPer::BtnExcluirClick()
{
    Tenta([this] { m_logica->Exclui(); });
}

void TFrmCadChkPer::done(int r)
{
    // Reached once the frame's closing let the window go: the printed numbers follow the items as
    // they are now.
    Janelas::AbreModal(s("TFrmManut"), m_p, this, {{"bAjustaChkPer", true}});
    TFrmCadastroGrade::done(r);
}
