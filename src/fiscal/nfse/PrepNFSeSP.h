#pragma once
// The work of "PREPARAÇÃO DO DOCUMENTO DE NFS-e PAULISTANA" (TFrmPrepNFSE): one service order
// becomes one RPS row of TAB_CAD_NFSE, which the user checks, corrects and issues through the
// city's client (TFrmNFse_SP).
//
// - Abre: the order's RPS, or a new one ("PRE") filled from the settings, the order (its neutral
//   source OrdemRpsZv) and its customer.
// - The row is edited as a copy (Campo / Altera); Salva writes it; "Emitir" refuses unsaved
//   changes.
// - Emitir by the row's state: "EMT" only prints; "ENV" consults; otherwise the send. The RPS is
//   numbered once, at its first send, with CM_NUM_RPS_ATU + 1 taken by UPDATE ... RETURNING in the
//   unit that writes it into the row (only while the row has no number), so two stations never
//   share a number and a retried send keeps its own. "ENV" is written only over "PRE"; "EMT" only
//   when the consult brought both the number and the verification code, and then the order's
//   CM_NUM_NF gets the number in the same unit.
#include "fiscal/nfse/comum/EmitenteNFSe.h"
#include "fiscal/nfse/JanelasNFSeZv.h"

#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <functional>
#include <memory>

enum class TTransicaoRpsNFSe;
class IMensagens;
class TDMPrincipal;
class TFrmNFse_SP;
struct TRpsSP;

class TPrepNFSeSP {
public:
    TPrepNFSeSP(TDMPrincipal& principal, IJanelasNFSeZv& janelas, IMensagens* mensagens = nullptr);
    ~TPrepNFSeSP();
    TPrepNFSeSP(const TPrepNFSeSP&) = delete;
    TPrepNFSeSP& operator=(const TPrepNFSeSP&) = delete;

    int iCodOs = -1;
    int iCodCli = -1;
    double dTotSv = 0;
    // The input box of the company's CNPJ and registration.
    EmitenteNFSe::PedeTexto PedeTexto;
    // Opens the print page of an issued note (by default TFrmImpNFSE by class name).
    std::function<void(const QString& sURL)> AbrePagina;
    // Print in the computer's browser after the issue ("Após a emissão, imprimir no navegador padrão").
    bool bNavegador = false;

    // The order's RPS (iCodRps > 0: that one), a new one when it has none; -1 when none.
    int Abre(int iCodRps = -1);
    int NovoRps();
    bool Carrega(int iCodRps);
    int CodRps() const { return m_iCodRps; }
    QVariant Campo(const QString& sCampo) const { return m_rps.value(sCampo); }
    QString Texto(const QString& sCampo) const { return m_rps.value(sCampo).toString().trimmed(); }
    void Altera(const QString& sCampo, const QVariant& valor);
    bool Editando() const { return m_bEditando; }
    bool Salva();
    void Cancela();

    // "Recalcular" with the rates typed (percent): the five totals and the approximate taxes on
    // dTotSv (the services total typed); false after its message when a text is no number.
    bool Recalcular(const QString& sPIS, const QString& sCOFINS, const QString& sINSS, const QString& sIR,
                    const QString& sCSLL, const QString& sPercTrib, const QString& sTotal);
    // "Carregar descrição dos serviços": the order's header and its service lines, at most 2000
    // characters, put in CM_DISCR_SV.
    QString CarregaDescricao();

    enum class TFim { Parou, Enviado, Emitido, Impresso };
    TFim Emitir();
    // "Imprimir": only an issued RPS; its codes fetched first when missing.
    bool Imprimir(bool bNoNavegador);
    // The city asked for the sent RPS by its series and number. When it gives both the number and
    // the verification code, bGrava stores them with "EMT" (and the order's note number when
    // iCodOs is set); otherwise sFalha is shown and the row stays as it was.
    bool ConsultaNaCidade(const QString& sFalha, bool bGrava = true);
    // The print page of the loaded row, in the program or in the computer's browser.
    void MostraPagina(bool bNoNavegador) { imprime(bNoNavegador); }
    // "Excluir": after its question; the city is not told.
    bool Excluir();
    // The print address of the issued note.
    QString EnderecoImpressao() const;
    // A value of "NUMNFSE:…;CODVERIF:…;" by its key; empty when absent or not ended by ";".
    static QString BuscaRetorno(const QString& sRetorno, const QString& sBusca);

    TFrmNFse_SP& Cliente() { return *m_cliente; }
    // The RPS handed to the client, from the row, the settings and the customer (bConsumidor:
    // with the taker's document).
    TRpsSP MontaRps(bool bConsumidor, const QString& sEmail) const;
    // The customer's problems before a send with the taker's document; empty when none. A wrong
    // CPF/CNPJ gives "O CPF/CNPJ informado está incorreto." alone.
    QString ConfereTomador(QString& sEmail) const;

private:
    bool consulta();
    // The row's state moved from one value to another by a conditional update, committed; false
    // when another station moved it first.
    bool mudaSituacao(TTransicaoRpsNFSe t);
    void imprime(bool bNoNavegador);
    IMensagens& msg();
    TDMPrincipal& m_p;
    IJanelasNFSeZv& m_janelas;
    IMensagens* m_msg;
    std::unique_ptr<TFrmNFse_SP> m_cliente;
    int m_iCodRps = -1;
    QVariantMap m_rps;
    QVariantMap m_original;
    bool m_bEditando = false;
};
