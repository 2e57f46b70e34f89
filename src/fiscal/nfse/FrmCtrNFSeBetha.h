#pragma once
// "CONTROLE DE NFS-E" of the Betha and Ginfes cities, the launcher's "NFS-e" there: the lists'
// frame (period, filters, the read-only list, the order of the row, the guarded "Alterar
// situação" and the e-mail menu) with "Configurações", "Imprimir", "Consultar situação",
// "Cancelar NFS-e" and "Enviar por e-mail" (TCtrNFSeBetha does the work). The opening's checks
// run once the window is up; when they stop, the list stays open without its client.
#include "fiscal/nfse/CtrNFSeBetha.h"
#include "fiscal/nfse/comum/FrmCtrNFSe.h"

#include <memory>

class TJanelasNFSeBetha;

class TFrmCtrNFSeBethaBase : public TFrmCtrNFSe {
    Q_OBJECT
public:
    // janelas: the operations' boxes (the family's own when null).
    TFrmCtrNFSeBethaBase(TDMPrincipal& principal, QWidget* pai, bool bGinfes, IJanelasNFSeZv* janelas = nullptr);
    ~TFrmCtrNFSeBethaBase() override;

    std::unique_ptr<TCtrNFSeBetha> Familia;

protected:
    bool Abre() override;

private:
    std::unique_ptr<TJanelasNFSeBetha> m_tela;
};

class TFrmCtrNFSeBetha : public TFrmCtrNFSeBethaBase {
    Q_OBJECT
public:
    TFrmCtrNFSeBetha(TDMPrincipal& principal, QWidget* pai, IJanelasNFSeZv* janelas = nullptr)
        : TFrmCtrNFSeBethaBase(principal, pai, false, janelas)
    {
    }
};

class TFrmCtrNFSeGinfes : public TFrmCtrNFSeBethaBase {
    Q_OBJECT
public:
    TFrmCtrNFSeGinfes(TDMPrincipal& principal, QWidget* pai, IJanelasNFSeZv* janelas = nullptr)
        : TFrmCtrNFSeBethaBase(principal, pai, true, janelas)
    {
    }
};
