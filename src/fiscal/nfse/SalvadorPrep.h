#pragma once
// The work of "PREPARAR NFS-e SALVADOR" (TFrmPrepNFSeSalvador): one service order becomes one RPS
// row of TAB_RPS_SALVADOR, which the user checks, corrects and sends through TFrmNFSeSalvador.
//
// - The row is edited as a copy (Campo / Altera); a new one is written only by Salva.
// - Values in cents, the rates those of the settings: each federal retention the rate of the
//   base; the discount by the settings' mode ("I" unconditional, "C" conditional, "A" taken off
//   the service value and the base, the retentions staying on the base before it); the retained
//   ISS and the ISS on the base; the net value the service value less retentions and discounts.
// - Emitir: the company's and the taker's data, then, in one unit of work, the next RPS number
//   (UPDATE ... RETURNING on the settings row), the day's batch number (the day's row of
//   TAB_LOTE_SALVADOR, its first DDMMYY then 1) and the row's date and numbers: two stations never
//   share a number. A numbered RPS keeps its numbers at every later attempt.
// - After an accepted send the countdown (24 down to -1, once a second), then the batch consult;
//   "EM" writes the order's CM_NUM_NF and offers the print, whose answer is obeyed.
// - The taker, a customer or an insurer, changed as the engine's preparation changes it
//   (TomadorRpsNFSe); the emission checks the register of the kind the RPS has.
#include "fiscal/nfse/SalvadorNFSe.h"
#include "fiscal/nfse/comum/LinhaRpsNFSe.h"
#include "fiscal/nfse/comum/TomadorRpsNFSe.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <functional>
#include <memory>

class IJanelasNFSeZv;
class IMensagens;
class TDMPrincipal;

class TPrepNFSeSalvador : public TLinhaRpsNFSe {
public:
    TPrepNFSeSalvador(TDMPrincipal& principal, IJanelasNFSeZv& janelas, IMensagens* mensagens = nullptr);
    ~TPrepNFSeSalvador();
    TPrepNFSeSalvador(const TPrepNFSeSalvador&) = delete;
    TPrepNFSeSalvador& operator=(const TPrepNFSeSalvador&) = delete;

    int iCodOs = -1;
    int iCodCli = -1;
    TCentavos vTotSv;   // the order's services total
    TCentavos vTotDesc; // the order's services discount

    // The row to show: iCodRps > 0 that row, otherwise a new one filled for the order (not saved).
    bool Abre(int iCodRps);
    void NovoRps();
    bool Salva();
    void Cancela();

    // "Recalcular": the RPS's service value as the new base.
    void RecalcRPS();
    // "Carregar descrição dos serviços".
    void DescricaoDosServicos();
    void Emitir();
    // "Excluir RPS" after its question; true when the row is gone.
    bool ExcluirRPS();
    // "Destinatário" / "Emitente": the place of service becomes the taker's or the company's city.
    void LocalDoServico(bool bTomador);

    // "Cliente" / "Seguradora" of the page "Destinatário": the taker changed to that register
    // (the other kind -1, the name its register's), saved and read again, a change of kind logged.
    bool TrocaTomador(bool bSeguradora, int iCodigo);
    // The taker's register as the page shows it, one line each.
    QStringList DadosTomador() const;
    // The taker's key of that kind, -1 for none.
    int CodTomador(bool bSeguradora) const;
    // The help menu's page in the computer's browser.
    void AbreAjuda(TomadorRpsNFSe::TAjuda ajuda);

    void CarregaCliente();
    TFrmNFSeSalvador& Cliente() { return *m_cliente; }

    // Input boxes (caption, prompt, text typed): false when cancelled.
    std::function<bool(const QString& sTitulo, const QString& sPrompt, QString& sTexto)> PedeTexto;
    // The print of an issued note with no page link ("Imprimir" / "Salvar em PDF."); null: none.
    std::function<void()> MenuImpressao;

private:
    void carregada() override;
    void calcula(TCentavos base);
    bool numera();
    bool confereTomador();
    void ofereceImpressao();
    QString consultaLote();
    void emitida();

    IJanelasNFSeZv& m_janelas;
    std::unique_ptr<TFrmNFSeSalvador> m_cliente;
};
