#pragma once
// "Cancelamento da NF-e": the cancellation requests of one authorised NF-e (TFrmEventoNFe), sent
// by "Enviar cancelamento", and the registered event's XML saved by "Salvar XML do Cancelamento
// como...". Opened by class name with iCodDanfe.
#include "fiscal/nfe/emissao/FrmEventoNFe.h"

class TFrmCancelamentoNFE : public TFrmEventoNFe {
    Q_OBJECT
public:
    explicit TFrmCancelamentoNFE(TDMPrincipal& principal, QWidget* parent = nullptr);

    QPushButton* BtnSalvarXML = nullptr;

public slots:
    void BtnSalvarXMLClick();
};
