#pragma once
// The work of "PREPARAR NFSE - FGMAISS" (TFrmPrepNFseFGMAISS): one service order becomes one RPS
// row of TAB_RPS_FGMAISS, filled from the settings, the company, the order and its customer, which
// the user checks, corrects and sends through the provider module.
//
// - The row is edited as a copy (Campo / Altera); Salva writes it (a new row takes its key).
// - Values in cents: each federal tax the settings' rate of the services, rounded to the cent;
//   ISS on the services when rate and services are above zero; net = services less both
//   discounts (the taxes do not lower it).
// - Emitir: the company's and the taker's data, then the number: the settings' counter taken in
//   one conditional update and written to the row only while it has none, in one unit of work, so
//   two stations never share a number and an RPS keeps the first it got. An issued RPS offers its
//   print and is never sent again; a sent one whose answer was lost is consulted.
#include "fiscal/nfse/comum/LinhaRpsNFSe.h"

#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <functional>
#include <memory>

class IMensagens;
class TDMPrincipal;
class TFrmModuloFgMaisHomolog;

class TPrepNFseFGMAISS : public TLinhaRpsNFSe {
public:
    TPrepNFseFGMAISS(TDMPrincipal& principal, IMensagens* mensagens = nullptr);
    ~TPrepNFseFGMAISS();
    TPrepNFseFGMAISS(const TPrepNFseFGMAISS&) = delete;
    TPrepNFseFGMAISS& operator=(const TPrepNFseFGMAISS&) = delete;

    int iCodOs = -1;
    int iCodCli = -1;
    qint64 iTotSv = 0;   // cents
    qint64 iTotDesc = 0; // cents

    // iCodRps > 0 that row, otherwise a new one filled for the order (not saved).
    bool Abre(int iCodRps);
    void NovoRps();
    bool Salva();
    void Cancela();

    // "Recalcular" after its question: the taxes, the ISS and the net again from the settings.
    void RecalcRPS();
    // "Carregar descrição dos serviços".
    void CarregaDescricao();
    // "Emitente" / "Destinatário": the place of service becomes the company's or the taker's city.
    void LocalDoServico(bool bTomador);
    // The municipality picker's choice (IBGE code).
    void LocalEscolhido(const QString& sCodMun);
    // "Emitir".
    void Emitir();
    // "Excluir RPS" after its question; true when the row is gone.
    bool ExcluirRPS();
    // The taker's checks before a send; false after their notice.
    bool ConfereTomador();
    // The next RPS number written to the row; false after its notice.
    bool Numera();

    TFrmModuloFgMaisHomolog& Modulo() { return *m_modulo; }

    // Input boxes (caption, prompt, text typed): false when cancelled.
    std::function<bool(const QString& sTitulo, const QString& sPrompt, QString& sTexto)> PedeTexto;
    // The print menu "Imprimir" / "Salvar em PDF." (shown when there is no page link).
    std::function<void()> MenuImpressao;
    // "Após a emissão, imprimir no navegador padrão".
    bool bNavegador = false;

private:
    IMensagens& msg() { return m_msg; }
    void carregada() override;
    void calcula();
    void ofereceImpressao();
    std::unique_ptr<TFrmModuloFgMaisHomolog> m_modulo;
};
