#pragma once
// "CONTROLE DE NFS-E" (TFrmCtrNFSeZv, the engine's cities) and "CONTROLE DE NFS-e SALVADOR"
// (TFrmCtrNFSeSalvador): the list frame with the provider's actions: "Configurações", "Imprimir",
// "Consultar situação" (batch, RPS, NFS-e by RPS), "Cancelar NFS-e" with its reason code,
// "Enviar por e-mail" (the link, or the PDF of the stored XML), the PDF and XML export and, behind
// the support password, the status and protocol changes ("MODO ADM" in the fiscal log). What the
// two differ in is the provider (TProvedorCtrNFSe), made again after the settings change.
#include "fiscal/nfse/comum/FrmCtrNFSe.h"

#include <functional>
#include <memory>

class IJanelasNFSeZv;
class QAction;
class QMenu;
class TJanelasNFSeZvTela;

// The list of the NFS-e engine's cities (TAB_RPS_ZV).
extern const TListaNFSe kListaNFSeZv;
// The list of Salvador (TAB_RPS_SALVADOR).
extern const TListaNFSe kListaNFSeSalvador;

// The operations a list asks of its provider (each takes the RPS key; "" means it failed).
struct TProvedorCtrNFSe {
    std::function<void()> Carrega;
    std::function<QString(int)> ConsultaLote, ConsultaSituacao, ConsultaNFSe;
    std::function<QString(int, int, const QString&)> CancelarNFSe;
    std::function<void(const QString&, bool)> ChamaImpressao;
    std::function<QString()> Provedor; // the name for the reason prompt and the print
};

class TFrmCtrNFSeProvedor : public TFrmCtrNFSe {
    Q_OBJECT
public:
    TFrmCtrNFSeProvedor(TDMPrincipal& principal, const TListaNFSe& lista, QWidget* pai, bool bSalvador);
    ~TFrmCtrNFSeProvedor() override;

    TProvedorCtrNFSe Provedor;
    QMenu *PopConsulta = nullptr, *PopCancelar = nullptr, *PopImpPdf = nullptr, *PopOpcoes = nullptr;
    // The file the PDF and XML exports write (the dialogs by default).
    std::function<QString(const QString& sNome, bool bPdf)> PedeArquivo;
    // The PDF of the row into the file (the print module of the stored XML); false when it failed.
    std::function<bool(int iCodRps, const QString& sArquivo)> GeraPdf;
    // The e-mail dialog with the PDF attached.
    std::function<void(int iCodCli, const QString& sPdf)> EmailComAnexo;

    void Consulta(int iTipo); // 0 batch, 1 RPS, 2 NFS-e by RPS
    void Cancela(int iCodigo);
    void Imprime();
    void SalvaPdf();
    void SalvaXml();
    void EnviaEmail();
    void AlteraProtocolo();

protected:
    // The checks during the show, then the provider; ended early, the list still shows and no
    // provider is loaded.
    bool Abre() override;
    QVariantMap linhaAtual() const;
    void escolheImpressao(const QString& sUrl);
    std::unique_ptr<TJanelasNFSeZvTela> m_tela;
    bool m_bSalvador;
};

class TFrmCtrNFSeZv : public TFrmCtrNFSeProvedor {
    Q_OBJECT
public:
    TFrmCtrNFSeZv(TDMPrincipal& principal, QWidget* pai, IJanelasNFSeZv* janelas = nullptr);
    ~TFrmCtrNFSeZv() override;

    // The national standard: "Cancelar NFS-e" offers its reasons (1, 2, 9) and
    // "Substituir NFS-e", which makes the order's RPS that replaces the issued note (its reason
    // typed); the order's preparation issues it.
    QAction* AcaoSubstituir = nullptr;
    void Substitui();

private:
    void ajustaNacional();
    std::unique_ptr<class TFrmModuloNFSe> m_modulo;
    IJanelasNFSeZv* m_janelas;
};

class TFrmCtrNFSeSalvador : public TFrmCtrNFSeProvedor {
    Q_OBJECT
public:
    TFrmCtrNFSeSalvador(TDMPrincipal& principal, QWidget* pai, IJanelasNFSeZv* janelas = nullptr);
    ~TFrmCtrNFSeSalvador() override;
    class TFrmNFSeSalvador* Modulo() { return m_modulo.get(); }

private:
    std::unique_ptr<class TFrmNFSeSalvador> m_modulo;
    IJanelasNFSeZv* m_janelas;
};
