#pragma once
// The work of the Betha and Ginfes preparation windows "PREPARAR NFS-e" (TFrmPrepNFSeBetha,
// TFrmPrepNFSeGinfes): one service order becomes one RPS row of TAB_RPS_BETHA, which the user
// checks, corrects and sends through the family's client.
//
// - The row is edited as a copy (Campo / Altera); a new one is written only by Salva.
// - Values in cents: each retention the settings' rate of the services total, rounded to the cent;
//   base = services − deductions − conditional discount; ISS on the base when rate and base are
//   above zero; net = services less the retentions, the retained ISS and both discounts.
// - Emitir: the company's and the taker's data, then, in one unit of work that holds the settings
//   row, the next RPS number, the lote number (Betha: the day's row of TAB_LOTE_BETHA; Ginfes: the
//   day as DDMMYY and the count of the day's RPS plus one) and the row's date and numbers; two
//   stations never share a number. A numbered RPS keeps its numbers.
// - An issued RPS offers only its print; a cancelled one goes back to the order's new-RPS road;
//   neither is ever sent again.
#include "fiscal/nfse/BethaNFSe.h"
#include "fiscal/nfse/comum/LinhaRpsNFSe.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <functional>
#include <memory>

class IJanelasNFSeZv;
class IMensagens;
class TDMPrincipal;

namespace FamiliaBetha {
// The taker's register before a send: one notice listing what is missing ("Necessário
// informar/corrigir os seguintes dados do Cliente."), or at once "O CPF/CNPJ informado está
// incorreto."; a name with "<" or ">" is refused too. sEmail: the e-mail or the SPED one.
bool ConfereTomador(TDMPrincipal& principal, IMensagens& mensagens, int iCodCli, QString& sEmail);
} // namespace FamiliaBetha

class TPrepNFSeBetha : public TLinhaRpsNFSe {
public:
    TPrepNFSeBetha(TDMPrincipal& principal, IJanelasNFSeZv& janelas, bool bGinfes, IMensagens* mensagens = nullptr);
    ~TPrepNFSeBetha();
    TPrepNFSeBetha(const TPrepNFSeBetha&) = delete;
    TPrepNFSeBetha& operator=(const TPrepNFSeBetha&) = delete;

    int iCodOs = -1;
    int iCodCli = -1;
    double dTotSv = 0;
    double dTotDesc = 0; // Ginfes: the order's services discount

    bool Ginfes() const { return m_bGinfes; }
    // The row to show: iCodRps > 0 that row, otherwise a new one filled for the order (not saved).
    bool Abre(int iCodRps);
    void NovoRps();
    bool Salva();
    void Cancela();
    QString Municipio() const;

    // "Recalcular" after its question (the row stays in edit).
    void RecalcRPS();
    // "Emitir".
    void Emitir();
    // "Imprimir".
    void Imprimir();
    // "Excluir RPS" after its question; true when the row is gone.
    bool ExcluirRPS();
    // "Destinatário" / "Emitente": the place of service becomes the taker's or the company's city.
    void LocalDoServico(bool bTomador);

    // The family's client, made again after the settings change.
    void CarregaCliente();
    TFrmNFse_Betha& Cliente() { return *m_cliente; }

    // Input boxes (caption, prompt, text typed): false when cancelled.
    std::function<bool(const QString& sTitulo, const QString& sPrompt, QString& sTexto)> PedeTexto;

    // The values of the send, from the row and its taker (the text cleaning included).
    TRpsBetha ValoresEnvio(const QString& sEmissao);
    // Betha's lote number of a day: DDMMYY then "1" as a number (5/3/2027 gives 503271).
    static qint64 PrimeiroLoteBetha(const QDate& d);
    // Ginfes': the same as text, zero kept, then the day's RPS count plus one.
    static QString LoteGinfes(const QDate& d, int iRpsDoDia);

private:
    IMensagens& msg() { return m_msg; }
    void carregada() override;
    // The note is dated when it is sent (DataEmissao is the server's moment of the send), so an RPS
    // numbered before a rule's change and sent after it follows the rule of the send's day.
    QDate diaDoRps() const override { return m_p.DataServidor(); }
    void calcula(bool bNovo);
    bool verificaTomador(QString& sEmail);
    bool numera();
    void consultaRps();
    void ofereceImpressao();

    IJanelasNFSeZv& m_janelas;
    bool m_bGinfes;
    std::unique_ptr<TFrmNFse_Betha> m_cliente;
};
