#pragma once
// "CONTROLE DE NFS-E SIGCORP", the launcher's "NFS-e" in Londrina and Bauru: the lists' frame
// (period, filters, the read-only list, the order of the row, the guarded "Alterar situação" and
// the e-mail menu) with "Configurações", "Imprimir", "Consultar situação", "Cancelar NFS-e" and
// "Enviar por e-mail" (TCtrNFSeSigCorp does the work).
#include "fiscal/nfse/CtrNFSeSigCorp.h"
#include "fiscal/nfse/comum/FrmCtrNFSe.h"

#include <memory>

class TJanelasNFSeZvTela;

class TFrmCtrNFSeSigCorp : public TFrmCtrNFSe {
    Q_OBJECT
public:
    // janelas: the operations' boxes (the program's own when null).
    TFrmCtrNFSeSigCorp(TDMPrincipal& principal, QWidget* pai, IJanelasNFSeZv* janelas = nullptr);
    ~TFrmCtrNFSeSigCorp() override;

    std::unique_ptr<TCtrNFSeSigCorp> Familia;

protected:
    bool Abre() override;

private:
    std::unique_ptr<TJanelasNFSeZvTela> m_tela;
};
