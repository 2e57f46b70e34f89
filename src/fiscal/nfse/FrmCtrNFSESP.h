#pragma once
// "CONTROLE DE NFS-e PAULISTANA", the launcher's "NFS-e" for a company in São Paulo, on the lists'
// frame: the period and filters, the read-only list with its situation words and the order of the
// current row, "Configurações", "Imprimir" ("No sistema", "No navegador"), "Consultar Situação",
// "Cancelar", "Enviar por e-mail" and the instructions (TCtrNFSeSP does the work); no
// administrative menu. A stopped opening closes the list.
#include "fiscal/nfse/CtrNFSeSP.h"
#include "fiscal/nfse/comum/FrmCtrNFSe.h"

#include <memory>

class QMenu;
class TDMPrincipal;
class TJanelasNFSeZvTela;

class TFrmCtrNFSESP : public TFrmCtrNFSe {
    Q_OBJECT
public:
    TFrmCtrNFSESP(TDMPrincipal& principal, QWidget* pai = nullptr, IJanelasNFSeZv* janelas = nullptr);
    ~TFrmCtrNFSESP() override;

    std::unique_ptr<TCtrNFSeSP> Familia;
    QMenu *Popimprimir = nullptr, *popManual = nullptr;

    // The link of the current row's note to the address.
    void MandaPorEmail(const QString& sPara) override;

private:
    std::unique_ptr<TJanelasNFSeZvTela> m_janelas;
};
