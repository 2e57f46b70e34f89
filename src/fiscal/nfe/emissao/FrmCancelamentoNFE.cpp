#include "fiscal/nfe/emissao/FrmCancelamentoNFE.h"

#include "core/Utf8.h"
#include "context/Janelas.h"

#include <QHBoxLayout>
#include <QPushButton>

REGISTRA_JANELA(TFrmCancelamentoNFE);

TFrmCancelamentoNFE::TFrmCancelamentoNFE(TDMPrincipal& principal, QWidget* parent)
    : TFrmEventoNFe(principal, parent, TTipoEventoNFe::Cancelamento)
{
    setObjectName(QStringLiteral("FrmCancelamentoNFE"));
    setWindowTitle(s("Cancelamento da NF-e"));
    BtnSalvarXML = new QPushButton(s("Salvar XML do Cancelamento como..."), this);
    BtnSalvarXML->setObjectName(QStringLiteral("BtnSalvarXML"));
    BtnSalvarXML->setAutoDefault(false);
    m_botoes->insertWidget(0, BtnSalvarXML);
    connect(BtnSalvarXML, &QPushButton::clicked, this, &TFrmCancelamentoNFE::BtnSalvarXMLClick);
}

void TFrmCancelamentoNFE::BtnSalvarXMLClick()
{
    SalvaXmlComo(QStringLiteral("SaveDialog1"), s("CancNFe"));
}
