#pragma once
// The work of the Siappa preparation "PREPARAR NFS-e SIAPPA" (TFrmPrepNFSeSiappa): one service
// order becomes one RPS row of TAB_RPS_SIAPPA, filled from the settings, the order and the
// customer, edited as a copy, saved (committed) and issued through TFrmNFSeSiappa, which consumes
// one pre-note. An issued RPS refuses edits and is never sent again; the detailed description can
// be made from the order's services with or without their prices.
#include "fiscal/nfse/SiappaNFSe.h"
#include "fiscal/nfse/comum/LinhaRpsNFSe.h"

#include <QVariantMap>

#include <functional>
#include <memory>

class TPrepNFSeSiappa : public TLinhaRpsNFSe {
public:
    TPrepNFSeSiappa(TDMPrincipal& principal, IJanelasNFSeZv& janelas, IMensagens* mensagens = nullptr);
    ~TPrepNFSeSiappa();

    int iCodOs = -1;
    int iCodCli = -1;
    qint64 iTotSv = 0; // the order's services total, in cents

    bool Abre(int iCodRps);
    void NovoRps();
    // False, after "Essa NFS-e já foi emitida, portanto, não pode ser modificada.", on an issued RPS.
    bool Altera(const QString& sCampo, const QVariant& valor);
    bool Salva();

    // "Com Preço" and "Sem Preço": the detailed description from the order's services.
    bool ComPreco();
    bool SemPreco();
    // sCaracteres repeated up to the width, then the text, cut to the width.
    static QString AlinhaDireita(const QString& sCaracteres, const QString& sTemp, int iTamanho);

    void Emitir();
    void Imprimir();
    // After its question; true when the row is gone.
    bool ExcluirRPS();
    // The print choice: the program's page window (Yes) or the browser (No).
    void EscolheImpressao();

    TFrmNFSeSiappa& Cliente() { return *m_cliente; }
    std::function<bool(const QString& sTitulo, const QString& sPrompt, QString& sTexto)> PedeTexto;

    // The taker's register before an emission: the one notice of what is missing, or at once
    // "O CPF/CNPJ informado está incorreto.".
    static bool ConfereTomador(TDMPrincipal& principal, IMensagens& mensagens, int iCodCli, bool bEmail);

private:
    bool descricao(const QString& sTexto);
    IJanelasNFSeZv& m_janelas;
    std::unique_ptr<TFrmNFSeSiappa> m_cliente;
};
