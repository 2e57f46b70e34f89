#pragma once
// The work of the SigCorp preparation "PREPARAR NFS-e SIGCORP": one service order becomes one RPS
// row of TAB_RPS_SIGCORP (state in CM_STA_TUS, tax situation in CM_SITU_RPS), edited as a copy and
// sent with TFrmNFse_SigCorp. Taxes in cents from the settings' rates; the taker type from the
// customer ("2" a person, "3" a company of the city, "4" one from elsewhere); an issued or
// cancelled RPS is not edited; the RPS number is taken while the settings row is held.
#include "fiscal/nfse/SigCorpNFSe.h"
#include "fiscal/nfse/comum/LinhaRpsNFSe.h"

#include <QVariantMap>

#include <functional>
#include <memory>

class TPrepNFSeSigCorp : public TLinhaRpsNFSe {
public:
    TPrepNFSeSigCorp(TDMPrincipal& principal, IJanelasNFSeZv& janelas, IMensagens* mensagens = nullptr);
    ~TPrepNFSeSigCorp();

    int iCodOs = -1;
    int iCodCli = -1;
    double dTotSv = 0;

    bool Abre(int iCodRps);
    void NovoRps();
    // False, after "Não é possível alterar uma NFS-e emitida/cancelada.", on such an RPS.
    bool Altera(const QString& sCampo, const QVariant& valor);
    bool Salva();
    // Undoes what is not saved (a new row is filled again).
    void Cancela();
    void RecalcRPS();
    // True when the window may close with OK (the note issued now).
    bool Emitir();
    // "Imprimir": only an issued note; the address checked, then the program or the browser.
    void Imprimir();
    // "Excluir RPS" after its questions (a second one for an issued note); true when it is gone.
    bool ExcluirRPS();
    // "Destinatário" / "Emitente": the place of service, saved.
    void LocalDoServico(bool bTomador);
    // The place picked in the municipality picker (not saved).
    void DefineMunicipio(const QString& sCodMun);
    // The name of the municipality of service (the company's when it is not elsewhere).
    QString Municipio() const;
    // The client again, from the settings (after the settings window).
    void CriaCliente();

    TFrmNFse_SigCorp& Cliente() { return *m_cliente; }
    std::function<bool(const QString& sTitulo, const QString& sPrompt, QString& sTexto)> PedeTexto;
    // The taker type of a customer for the company's city.
    static QString TipoTomador(const QString& sPessoa, const QString& sMunCliente, const QString& sMunEmpresa);

private:
    void carregada() override;
    QString munEmpresa() const;
    void ofereceImpressao();
    IJanelasNFSeZv& m_janelas;
    std::unique_ptr<TFrmNFse_SigCorp> m_cliente;
};
