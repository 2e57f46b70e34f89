#pragma once
// The work of the RPS preparation window "PREPARAR NFS-e" (TFrmPrepNFSeZv): one service order
// becomes one RPS row of TAB_RPS_ZV, which the user checks, corrects and sends.
//
// - Abre: the order's RPS; a new one (state "PR") when the order has none, or when its RPS was
//   cancelled and the user wants a new one (the old row then detached, CM_COD_OS -1).
// - The row is edited as a copy (Campo / Altera); Salva writes it. "Emitir" refuses unsaved
//   changes.
// - Values: the settings' rates on the order's services total, each rounded to the cent; the
//   discount by the settings' kind ("I" unconditional, "C" conditional, "A" taken off the value,
//   always from the order's own total, so a recalculation never takes it twice).
// - Emitir: the company's CNPJ and municipal registration, the taker's register and then, in one
//   unit of work, the row taken for this station, the next RPS number (CM_NUM_RPS_ATU + 1) and the
//   day's batch number written with it; a number never serves two RPS, and two stations pressing
//   "Emitir" for one RPS send it once (the second is told and reads the row again). Then the send
//   through the driver module, the countdown and the batch consult; "EM" fills the order's
//   CM_NUM_NF and offers the print.
#include "dfe/nfse/RestricoesSchemaNFSe.h"
#include "fiscal/nfse/comum/TomadorRpsNFSe.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <functional>
#include <memory>

class IJanelasNFSeZv;
class IMensagens;
class TDMPrincipal;
class TFrmModuloNFSe;

class TPrepNFSeZv {
public:
    // The questions and notices go to mensagens (the main module's when null).
    TPrepNFSeZv(TDMPrincipal& principal, IJanelasNFSeZv& janelas, IMensagens* mensagens = nullptr);
    ~TPrepNFSeZv();
    TPrepNFSeZv(const TPrepNFSeZv&) = delete;
    TPrepNFSeZv& operator=(const TPrepNFSeZv&) = delete;

    // Set by the opener from the order (PreparaOrdem does it from the order's key).
    int iCodOs = -1;
    int iCodCli = -1;
    double dTotSv = 0;   // the order's services total (CM_VAL_SVS)
    double dTotDesc = 0; // the order's services discount (CM_DES_SV)
    QString sUFEmitente;
    bool PreparaOrdem(int iCodOsOrdem);

    // The RPS of the order, made when needed; -1 when there is none to show (a cancelled RPS
    // kept, or a new one that could not be saved).
    int Abre();
    // A new RPS for the order ("PR"), saved (inside the caller's unit when one is open); its key,
    // -1 when no key could be had.
    int NovoRps();

    // The row shown, as a copy.
    int CodRps() const { return m_iCodRps; }
    bool Carrega(int iCodRps);
    QVariant Campo(const QString& sCampo) const { return m_rps.value(sCampo); }
    QString Texto(const QString& sCampo) const { return m_rps.value(sCampo).toString(); }
    void Altera(const QString& sCampo, const QVariant& valor);
    bool Editando() const { return m_bEditando; }
    // Writes the copy (the columns the window edits); false with the database's text shown.
    bool Salva();
    void Cancela();
    // "PREPARADO", "ENVIADO", "EMITIDO", "CANCELADO"; empty for any other state.
    static QString Situacao(const QString& sSitu);
    QString Municipio() const; // the name of the row's CM_COD_MUN

    // "Cliente" / "Seguradora" of "ALTERAR DESTINATÁRIO PARA": the question before the picker,
    // then the new taker written (the other kind -1) with its log line.
    bool PerguntaTomador(bool bSeguradora);
    bool TrocaTomador(bool bSeguradora, int iCodigo);

    // The taker's register as the window's group shows it: its name, document and address
    // (a customer's or an insurer's, by the row's taker), one line each.
    QStringList DadosTomador() const;
    // "Alterar dados do Cliente" / "Alterar dados da Seguradora": whether the signed-in user may
    // open that register (else its notice is shown), and the taker's key (-1 for none).
    bool PodeEditarTomador(bool bSeguradora);
    int CodTomador(bool bSeguradora) const;
    static constexpr int kTelaCadCli = TomadorRpsNFSe::kTelaCadCli;
    static constexpr int kTelaCadSeg = TomadorRpsNFSe::kTelaCadSeg;
    // The service's municipality: one picked (an IBGE code: the row goes into edit), or the
    // company's ("Emitente") or the taker's ("Destinatário"), saved at once. False when there is
    // no such code, or the row could not be saved.
    void EscolheMunicipio(const QString& sCodIbge);
    bool MunicipioDoEmitente();
    bool MunicipioDoTomador();

    // "Recalcular": the values again from the settings' rates (the row stays in edit). Refused,
    // with its reason, for an RPS no longer prepared: the provider holds the values it was sent.
    bool RecalcRPS();
    // Still prepared (or a new row): its values may change.
    bool Preparado() const;
    bool Emitido() const;
    // "Carregar descrição dos serviços": "Sem Preço" or "Com Preço"; the text, also put in
    // CM_DISCR_SV (the row goes into edit). Stops taking services at 2000 characters.
    QString DescricaoServicos(bool bComPreco);
    // "Excluir RPS": after the question; an issued or cancelled RPS needs the right to delete
    // notes and its note (number, XML) is kept in TAB_RPS_NFSE_EXC. True when the row is gone.
    bool ExcluirRPS();
    // "Imprimir": false after "Só é possível imprimir uma NFS-e emitida." for any other state.
    bool PodeImprimir();
    // "Salvar em PDF." of an issued RPS at that path: "Arquivo gerado com sucesso!" or "Não foi
    // possível gerar o PDF." (caption "Informação").
    bool SalvaPDF(const QString& sCaminho);
    // "Emitir" (cxButton4Click).
    void Emitir();

    // The help menu "Instruções": the maker's step-by-step pages on changing the taker
    // (kAjudaDestinatario) and on the ISS sent as zero (kAjudaZerarISS), and the video lesson on
    // issuing an NFS-e (kAjudaVideo), in the computer's browser.
    enum TAjuda { kAjudaDestinatario, kAjudaZerarISS, kAjudaVideo };
    void AbreAjuda(TAjuda ajuda);

    // The driver module, made and configured once (again after the settings change).
    void CarregaModuloNFSE();
    TFrmModuloNFSe& Modulo() { return *m_modulo; }

    bool bNavegador = false; // "Após a emissão, imprimir no navegador padrão"
    // The input box (title, prompt, the value typed): false when cancelled.
    std::function<bool(const QString& sTitulo, const QString& sPrompt, QString& sValor)> InformeTexto;
    // The print of an issued note without a link; by default the print module TFrmDMImpNFSe's
    // preview.
    std::function<void(int iCodRps)> ImprimeNFSe;

    // The screen right to delete an issued or cancelled RPS.
    static constexpr int kTelaExcluiNFSe = 2091;

private:
    IMensagens& msg();
    void calculaValores(double dTotal, bool bNovo);
    // The ISS, the withheld ISS and the net value from the RPS's base and rate.
    void calculaIss(bool bNovo);
    void calculaBase();
    void emitir();
    bool verificaEmitente();
    // Whether the company's city's layout takes a CNPJ with letters in that role.
    bool leiauteAceitaLetras(zvnfs::TPapelCnpjNFSe papel);
    // Whether the company issues in the national standard.
    bool nacional();
    bool verificaTomador();
    void ofereceImpressao();
    // Takes the row for this station; false when another station holds it or it changed.
    bool tomaEnvio(const QString& sSituLida, const QString& sNumLido);
    void liberaEnvio();
    bool numera();
    void renovaEmissao();

    TDMPrincipal& m_p;
    IJanelasNFSeZv& m_janelas;
    IMensagens& m_msg;
    std::unique_ptr<TFrmModuloNFSe> m_modulo;
    bool m_leituraFalhou = false; // the module's settings could not be read (told)
    int m_iCodRps = -1;
    QVariantMap m_rps;
    bool m_bEditando = false;
};
