#pragma once
// The IPM family's windows: "CONFIGURAÇÕES NFS-E IPM" (TFrmCfgNfseIPM), "PREPARAR NFS-e IPM"
// (TFrmPrepNFSeIPM, over TPrepNFSeIpm) and "CONTROLE DE NFS-E IPM" (TFrmCtrNFSeIPM), the launcher's
// "NFS-e" for an IPM city: the period list on the list frame, "Consultar situação", "Cancelar
// NFS-e" (the reason asked, the item's description from TAB_LC_SV), "Imprimir", the link e-mail,
// "Configurações", the step-by-step manual pages, and the administrative menu (state and
// authenticity code) behind the NFS-e right and the support password, logged.
#include "fiscal/nfse/comum/FrmCtrNFSe.h"
#include "fiscal/nfse/comum/FrmPrepNFSeFamilia.h"
#include "fiscal/nfse/comum/FrmCfgNFSeFamilia.h"
#include "fiscal/nfse/IpmNFSe.h"
#include "fiscal/nfse/IpmPrep.h"

#include <memory>

class IJanelasNFSeZv;
class TJanelasNFSeZvTela;

extern const TListaNFSe kListaNFSeIpm;

namespace FamiliaIpm {
QList<QPair<const char*, const char*>> SituacoesTributarias();
// The item of the service list as TAB_LC_SV keys it: "1401" gives "14.01".
QString CodigoItemLista(const QString& sItem);
} // namespace FamiliaIpm

class TFrmCfgNfseIPM : public TFrmCfgNFSeFamilia {
    Q_OBJECT
public:
    TFrmCfgNfseIPM(TDMPrincipal& principal, QWidget* pai = nullptr);
};

class TFrmPrepNFSeIPM : public TFrmPrepNFSeFamilia {
    Q_OBJECT
public:
    // janelas: the calls' boxes (the program's own when null).
    TFrmPrepNFSeIPM(TDMPrincipal& principal, QWidget* pai = nullptr, IJanelasNFSeZv* janelas = nullptr);
    ~TFrmPrepNFSeIPM() override;
    TPrepNFSeIpm& Prep() { return *m_ipm; }

protected:
    bool podeEmitir() const override { return m_ipm->PodeEmitir(); }
    void aposConfiguracao() override { m_ipm->Cliente().CarregaConfiguracoes(); }

private:
    std::unique_ptr<TJanelasNFSeZvTela> m_tela;
    std::unique_ptr<TPrepNFSeIpm> m_ipm;
};

class TFrmCtrNFSeIPM : public TFrmCtrNFSe {
    Q_OBJECT
public:
    TFrmCtrNFSeIPM(TDMPrincipal& principal, QWidget* pai = nullptr, IJanelasNFSeZv* janelas = nullptr);
    ~TFrmCtrNFSeIPM() override;

    TNFSeIpm& Cliente() { return *m_cliente; }

    // The list's actions on its current row.
    void Consulta();
    void Cancela();
    void Imprime();
    // "Alterar Codigo Altenticidade".
    void AlteraCodigo();
    void AlteraSituacao(const QString& sSitu);

protected:
    // The checks, then the client's settings; a stop closes the list.
    bool Abre() override;

private:
    QVariantMap atual() const;
    bool administra();
    std::unique_ptr<TJanelasNFSeZvTela> m_tela;
    std::unique_ptr<TNFSeIpm> m_cliente;
};
