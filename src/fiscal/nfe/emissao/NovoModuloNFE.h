#pragma once
// The emission module: the one object through which the NF-e and NFC-e windows reach the NF-e
// engine — building a prepared document from its rows, validating, signing and sending it,
// consulting the tax authority, storing what it answers, printing and mailing the DANFE. It is
// no window: it owns the engine, the drawn DANFE, the settings it hands the engine (the fields of
// TControlesModuloNFe, written to and read back from the engine's ini file on each load) and the
// result fields its callers read. One instance at a time, in FrmNovoModuloNFE.
//
// Each group of operations has its own source file: NovoModuloNFE.cpp (creation, the settings,
// the shared routines), NovoModuloNFEStatus.cpp (status, certificate, signing test),
// MontagemNFe*.cpp (the document built from its rows), NovoModuloNFEEnvio.cpp (the five modes of
// EnviaNFE and what a send records), NovoModuloNFEConsulta.cpp (the consults) and
// NovoModuloNFEXml.cpp (the stored XML, nfeProc, print) and NovoModuloNFEEmail.cpp (e-mail),
// NovoModuloNFEDPEC.cpp (the DPEC document sent again in normal mode), MontagemNFCe.cpp and
// NovoModuloNFCEEnvio.cpp (the NFC-e built, sent, kept offline, sent again),
// NovoModuloNFCEImpressao.cpp and NovoModuloNFCERecibo.cpp (the NFC-e receipt).
#include "dfe/nfe/AlertasProtocoloNFe.h"
#include "fiscal/nfe/emissao/GradeValidacaoNFe.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>

#include <exception>
#include <functional>
#include <memory>

class IMensagens;
class IProgressoNFe;
class QSqlRecord;
class QTemporaryDir;
class TDMPrincipal;
class TFrmMsgNFE;
class TFrmMsgRetornoNFE;
class TLinhaMontagemNFe;
class TZvNFe;
class VEZEzUZaVOVOROvazOR;
struct TDetCollectionItem;

// The settings on their way from the settings row to the engine, under the names of the
// controls that carried them; each has its key in the engine's ini file.
struct TControlesModuloNFe {
    // Certificate
    int cbTipoEmissao = 2; // the crypto library's index: libNone, libOpenSSL, libCapicom, ...
    QString edtCaminho, edtSenha, edtNumSerie;
    // General
    bool ckSalvar = false, cbxAtualizarXML = true, cbxExibirErroSchema = true, cbxRetirarAcentos = true;
    QString edtFormatoAlerta;
    int cbFormaEmissao = 0; // teNormal, teContingencia, teSCAN, teDPEC, teFSDA, teSVCAN, teSVCRS, teSVCSP, teOffLine
    int cbModeloDF = 0;     // moNFe, moNFCe
    int cbVersaoDF = 2;     // ve200, ve300, ve310, ve400
    QString edtIdToken, edtToken, edtPathLogs, edtPathSchemas;
    // Web service
    QString cbUF;        // one of the 27 abbreviations, or empty
    int rgTipoAmb = 1;   // 0 "Produção", 1 "Homologação"; the document's environment is this plus one
    bool cbxVisualizar = false, cbxSalvarSOAP = false, cbxAjustarAut = false;
    QString edtAguardar, edtTentativas, edtIntervalo;
    QString edtProxyHost, edtProxyPorta, edtProxyUser, edtProxySenha;
    // Files
    bool cbxSalvarArqs = false, cbxPastaMensal = false, cbxAdicionaLiteral = false, cbxEmissaoPathNFe = false,
         cbxSalvaPathEvento = false, cbxSepararPorCNPJ = false, cbxSepararPorModelo = false;
    QString edtPathNFe, edtPathCan, edtPathCCe, edtPathInu, edtPathDPEC, edtPathEvento;
    // Issuer
    QString edtEmitCNPJ, edtEmitIE, edtEmitRazao, edtEmitFantasia, edtEmitFone, edtEmitCEP, edtEmitLogradouro,
        edtEmitNumero, edtEmitComp, edtEmitBairro, edtEmitCodCidade, edtEmitCidade, edtEmitUF;
    // DANFE
    int rgTipoDanfe = 0; // 0 "Retrato", 1 "Paisagem"
    QString edtLogoMarca;
};

// The mode EnviaNFE (and EnviaNFCE) runs in, given by each call.
enum class TModoEnvioNFe { Previsualizacao, Salvar, Envio, ValidacaoJanela, ValidacaoGrade };

// What a send of the module gives (EnviaNFE, EnviaNFCE, ReEnviaNFCE, EnviaPreparadaNFCE): whether
// its mode succeeded, and what that send left, of that call alone; its callers read nothing else.
// sMensagem is the failure's notice, also told to the progress.
struct TResultadoEnvioNFe {
    bool bOk = false;
    bool bAutorizada = false;         // bNFeAutorizada
    bool bAutorizadaOffline = false;  // an NFC-e issued offline: signed, kept "AO", nothing sent
    bool bReciboRepetido = false;     // the receipt or the key is another document's
    bool bEnviadaSemResposta = false; // the request left, its answer never came
    bool bNaoSaiu = false;            // the request provably never left (bNaoSaiu)
    bool bConexaoPerdida = false;     // the database connection was lost on the way (told)
    QString sChave;
    QString sMensagem;
};

// What a send is of: an NF-e, an NFC-e, or an NFC-e kept offline now sent online (its batch row
// keeps "AO" and a refusal takes nothing back: its customer holds it signed).
enum class TTipoEnvioNFe { NFe, NFCe, NFCeOffline };

// The recipient's interstate sums the assembly keeps for the fiscal text (items that get the
// interstate destination group).
struct TSomasInterNFe {
    double dFCP = 0, dOrigem = 0, dDestino = 0;
};

// An authorisation protocol as the authority returned it (protNFe/infProt).
struct TProtocoloAutorizacao {
    QString nProt, tpAmb, verAplic, chNFe, digVal, xMotivo;
    int cStat = 0;
    QDateTime dhRecbto;
    QList<TAlertaProtocoloNFe> alertas; // an authorisation with alerts (120) names them
};

class TFrmNovoModuloNFE : public QObject {
    Q_OBJECT
public:
    // The creation: the engine, the DANFE printer and the settings' starting values.
    TFrmNovoModuloNFE(TDMPrincipal& principal, IMensagens& mensagens, QObject* parent = nullptr);
    ~TFrmNovoModuloNFE() override;

    TDMPrincipal& Principal() const { return m_principal; }
    IMensagens& Mensagens() const { return m_mensagens; }
    TZvNFe& ZvNFe1() const { return *m_nfe; }
    VEZEzUZaVOVOROvazOR& ZvNFeDANFERaveCB1() const { return *m_danfe; }

    // ---- the caller's inputs and the module's own state (a new module starts with every one
    // false, zero or empty); a send's callers read its TResultadoEnvioNFe, made of these fields
    // as that call left them ----
    bool bNFCE = false;
    TGradeValidacaoNFe* GridValidacao = nullptr; // the caller's grid rows (validation into the grid)
    QString sCaminhoSalvaXML;                    // the file the save mode writes
    double dCredICMS = 0, dAlqCredICMS = 0;
    QString sChaveNFE;
    QString sCNPJContabilidade;
    QString sDirRave;
    bool bNFeAutorizada = false;
    bool bNFeAutorizadaOffline = false;
    bool bReciboRepetido = false;
    // The last send's request (NF-e or NFC-e; the batch, or its result consult after the receipt)
    // may have reached the authority and no verdict came: the document is "EV", its outcome
    // unknown until its key is consulted (the notice said so).
    bool bEnviadaSemResposta = false;
    // The last send's request provably never left (no connection, no secure one; nothing
    // written): the document is prepared again, the authority holds nothing of it. Set per send.
    bool bNaoSaiu = false;
    // The last send met a lost database connection: told as such, the document left "EV" (or
    // as the database last had it) for the next press to consult by its key. Set per send.
    bool bConexaoPerdida = false;
    bool bCertificadoSel = false, bCertA3 = false;
    QString sCertSerie, sCertVenc, sCertEmissao, sCertThumb, sCertDescr;
    int iNumSeqEvento = 0;
    QString XMLEvento;
    bool bXMLCancelamento = false, bXMLCartaCorrecao = false;

    // The settings carried to the engine.
    TControlesModuloNFe Controles;
    // Scratch texts of the last operation: XML sent, XML returned, the reply body, the whole
    // web-service reply.
    QString MemoEnvio, MemoRetorno, MemoResp, memoRespWS;

    // ---- settings (NovoModuloNFE.cpp) ----
    // Loads the settings row and the company into the engine; false (with its notice) only when
    // no certificate serial is configured.
    bool CarregarConfiguracoes();
    void GravarConfiguracao();
    void LerConfiguracao();
    // The engine's ini file: QUELLOX.ini beside Cert.ini when that exists, else the program's
    // name with ".ini" in the installation folder.
    static QString ArquivoIni();
    // The emission type (tpEmis) of the contingency authority the module sends to for a state:
    // 6 SVC-AN, 7 SVC-RS; 1 for a state with neither.
    static int TipoEmissaoSVC(const QString& sUF);
    // Why an emission type is not sent (3 is the NFF special regime of the current layout, no
    // contingency; 4, EPEC, stands only on its event 110140 authorised first, which nothing sends),
    // in the user's words; empty for a type the program sends (1, 6, 7 and the NFC-e's 9).
    static QString TipoEmissaoRecusado(int iTipEmi);

    // ---- shared routines (NovoModuloNFE.cpp) ----
    void AddLinhaGradeValidacao(const QString& sAba, const QString& sCampo, const QString& sDescr);
    static int DevolveOrigem(const QString& sOrigem);
    QString SelecionaPais(const QString& sCodIBGE) const;
    QString RetornaUF(const QString& sCodIBGE) const;
    static QString SizeString(const QString& sTexto, bool bZeros, int iTamanho);
    // Writes the text to this process's own temporary XML file (the reply the window shows):
    // "temp.xml", or when that one cannot be replaced the first free "temp[n].xml" (n up to 50,
    // the last one overwritten). sTempXML names the file written.
    void LoadXML(const QString& sTexto);
    QString sTempXML;
    // A scratch file of this process ("TempXML.XML", "temp.xml", the mail's files): in a
    // temporary folder of its own that goes with the module, so two programs on one computer
    // never share one.
    QString ArquivoTemporario(const QString& sNome) const;
    // The reply window after an operation, made with its title, sent and returned texts and
    // panels: shown modally unless ExibeRetorno is set (an unattended run reads it there).
    std::function<void(TFrmMsgRetornoNFE&)> ExibeRetorno;
    void MostraRetorno(TFrmMsgRetornoNFE& janela);

    // ---- status, certificate, signing (NovoModuloNFEStatus.cpp) ----
    // The authority's status service under the progress window, then the reply window with its
    // lines. The engine's failure (no link, certificate, TLS) is raised once the progress closes.
    void StatusSefaz();
    // Whether the store (the folder's PFX files the password opens, and the tokens') holds the
    // certificate of serial sCertSerie, compared trimmed and letter case included: sets
    // bCertificadoSel, edtNumSerie and the sCert* fields. A store that cannot be read raises,
    // with the main module's bClasseNaoRegistrada left set.
    bool SelecionaCertificado();
    // Signs the sample correction-letter event with the certificate of sCertSerie (letter case
    // aside) through the fiscal core's signer and checks the signature; false on any failure,
    // without a notice: sErroAssinatura says why, XMLAssinadoTeste holds what was signed.
    bool TesteAssinatura();
    // The sample event, without its closing tag.
    static QByteArray EventoTesteAssinatura();
    QByteArray XMLAssinadoTeste;
    QString sErroAssinatura;

    // ---- assembly (MontagemNFe*.cpp) ----
    // Builds the document iCodCabNFE into the engine's list (one document, layout 4.00): the
    // items' CM_NUM_ITE written and committed, sChaveNFE set (the header is not written: the
    // preview and the send store the key with their XML), MemoEnvio the XML as the engine wrote
    // it. Raises on any failure (a message the send shows).
    void MontaNFE(int iCodCabNFE, TModoEnvioNFe modo);
    // One item's tax groups from its row; somas gathers the interstate sums.
    void MontaImpostosItem(TDetCollectionItem& det, const QSqlRecord& item, TSomasInterNFe& somas);
    // The same from a row of the assembly's reading (its column index shared with the others).
    void MontaImpostosItem(TDetCollectionItem& det, const TLinhaMontagemNFe& item, TSomasInterNFe& somas);
    // An NFC-e item's: a service's ISSQN, a product's ICMS by its whole code (CSOSN for Simples),
    // PIS and COFINS without their ST. A code the NFC-e does not take sets none and is told in
    // sAchado, naming the item (empty when the item is mapped).
    void MontaImpostosItemNFCe(TDetCollectionItem& det, const QSqlRecord& item, QString& sAchado);

    // ---- send (NovoModuloNFEEnvio.cpp) ----
    // The document iCodCabNFE in mode modo (the send as batch idLote). It opens no window and
    // asks nothing: its steps, notices and the reply go to progresso, so that it runs from a
    // window (TProgressoJanelaNFe) as from a job with nobody at the keyboard.
    TResultadoEnvioNFe EnviaNFE(TModoEnvioNFe modo, const QString& idLote, int iCodCabNFE, IProgressoNFe& progresso);
    // What the last send left in the module's fields, as EnviaNFE gives it, with bOk its answer
    // (for a send made by another road, the DPEC document's).
    TResultadoEnvioNFe ResultadoEnvioNFE(bool bOk) const;
    // (NovoModuloNFEDPEC.cpp) An NF-e authorised in DPEC contingency sent again in normal mode
    // as batch idLote: its CM_XML_DPEC becomes the XML of the send, the key is consulted first
    // and the same signed bytes go only when the authority does not know it; the receipt makes
    // the batch row "EV". True when sent (bNFeAutorizada when authorised at once) or found
    // already authorised; false after the notice, the batch row still "AD".
    bool ReenviaNFEDPEC(const QString& idLote, int iCodCabNFE);
    // The grid's "Regra" rows of the business rules' text: one per line that is not blank.
    static QStringList RegrasDaValidacaoNFE(const QString& sErros);
    // Whether the document's last send never got its answer: its signed XML kept without a
    // protocol, the batch row still "PR" or "EV" (the next send consults the key first).
    bool EnvioPendenteNFE(int iCodCabNFE) const;
    // A pending document (EnvioPendenteNFE) the authority does not know, its stored signed bytes
    // sent again as batch idLote, never a document built anew; what the answer brings is recorded
    // as any send's. True when sent (bNFeAutorizada when authorised); false after the notice.
    bool ReenviaAssinadaNFE(const QString& idLote, int iCodCabNFE, TTipoEnvioNFe tipo = TTipoEnvioNFe::NFe);
    bool ReenviaAssinadaNFE(const QString& idLote, int iCodCabNFE, IProgressoNFe& progresso,
                            TTipoEnvioNFe tipo = TTipoEnvioNFe::NFe);

private:
    // The send of the document the engine holds (signed, stored) and what its answer records.
    bool TransmiteNFE(const QString& idLote, int iCodCabNFE, const QByteArray& xmlMontado, IProgressoNFe& progresso,
                      TTipoEnvioNFe tipo = TTipoEnvioNFe::NFe);
    // A send whose answer never came: the key consulted, the same bytes sent only when unknown.
    bool ReenviaPendenteNFE(const QString& idLote, int iCodCabNFE, TTipoEnvioNFe tipo = TTipoEnvioNFe::NFe);
    bool ReenviaPendenteNFE(const QString& idLote, int iCodCabNFE, IProgressoNFe& progresso,
                            TTipoEnvioNFe tipo = TTipoEnvioNFe::NFe);
    bool ValidaNaJanelaNFE(IProgressoNFe& progresso);
    bool ValidaNaGradeNFE();
    // The notice of a failed send in the words of its kind of document, and an error's text.
    static QString FalhaTransmissaoNFE(const QString& sMensagem, TTipoEnvioNFe tipo);
    static QString MensagemDeErroNFE(const std::exception& e);
public:
    // Whether the error is the database connection lost (or a commit it cut short).
    static bool ConexaoPerdidaNFE(const std::exception& e);
private:
    // The notice of a failed send as the send left it: sent with its answer lost, never left, or
    // failed (refused) in the authority's words.
    QString FalhaDoEnvioNFE(const std::exception& e, TTipoEnvioNFe tipo);
    // The NFC-e built in the engine made ready as PreparaNFCE says; its XML as built.
    QByteArray preparaNFCE(int iCodCabNFE, int iTipEmi);
    // The NFC-e made ready in the engine sent (offline: kept and told, nothing sent).
    bool enviaPreparadaNFCE(const QString& idLote, int iCodCabNFE, int iTipEmi, const QByteArray& xmlMontado);
    // The offline NFC-e the authority refused made again (ReEnviaNFCE) from its rows, at the
    // emission time and under the key of xmlGuardado, stored signed; false with the notice shown.
    bool refazOfflineNFCE(int iCodCabNFE, const QByteArray& xmlGuardado);
    // EnviaNFCE and ReEnviaNFCE, whose result fields the public ones give.
    bool enviaNFCE(TModoEnvioNFe modo, const QString& idLote, int iCodCabNFE, bool bCtrl);
    bool reEnviaNFCE(const QString& idLote, int iCodCabNFE);
    // A send's answers start afresh at each call (a module is kept between presses): none of an
    // earlier document's is reported; with bChave the key too.
    void reiniciaResultadoEnvio(bool bChave);
    // What PreparaNFCE left for EnviaPreparadaNFCE.
    int m_iCodPreparadaNFCE = 0;
    int m_iTipEmiPreparadaNFCE = 1;
    QByteArray m_xmlPreparadaNFCE;

public:

    // ---- NFC-e assembly and send (MontagemNFCe.cpp, NovoModuloNFCEEnvio.cpp) ----
    // Builds the NFC-e iCodCabNFE (model 65) from its prepared rows into the engine's list (one
    // document): the emission date-time dhInformada when valid (the shop's clock, as typed),
    // else typed now when bCtrl (the caller has checked the right and logs it), else the PC's
    // clock in a trial run (any mode but the send) or the server's, each as the issuing state's
    // clock shows it; every time of the document is written with that state's UTC offset, never
    // the computer's. Raises on any failure.
    void MontaNFCE(int iCodCabNFE, TModoEnvioNFe modo, bool bCtrl, const QDateTime& dhInformada = {});
    // The typed emission date-time of the NFC-e: asked (PedeDataHoraNFCE, by default the prompt),
    // a valid one logged and returned; a blank one gives none, an invalid one says "Data invalida"
    // and gives none (the clock's time is then taken).
    QDateTime PedeEmissaoNFCE(int iCodCabNFE);
    // The NFC-e made ready to go, as its send makes it: built with the number its header holds
    // (dhInformada as MontaNFCE takes it), refused when it carries what the NFC-e cannot or its
    // schema refuses it, signed with its QR code and stored with its key (offline, its batch row
    // "AO"). Its writes join the caller's unit of work: a refusal leaves nothing of it, and a
    // number taken in that unit goes back with it. Raises on a refusal, nothing sent.
    void PreparaNFCE(int iCodCabNFE, const QDateTime& dhInformada = {});
    // The NFC-e PreparaNFCE made ready, sent as batch idLote (offline: kept, nothing sent): what
    // its answer records and what it gives as EnviaNFCE's.
    TResultadoEnvioNFe EnviaPreparadaNFCE(const QString& idLote, int iCodCabNFE);
    // The notice of an NFC-e the program's own check refused before anything was sent.
    static QString FalhaLocalNFCE(const QString& sMotivo);
    // The program's own refusal before anything was sent (a check of its own, the schema): said
    // to be the program's, never the authority's.
    static QString FalhaLocalNFE(const QString& sMotivo, TTipoEnvioNFe tipo);
    // What the last MontaNFCE found the NFC-e cannot carry, one line per item (an ICMS code it
    // does not take): the validation reports it, a send is refused with it.
    QStringList sAchadosNFCE;
    // The NFC-e in mode modo, the five of EnviaNFE (save the XML, validate in the window or the
    // grid, preview, send), the send with the offline contingency (emission type 9: signed with
    // the QR code, stored, batch row "AO", nothing sent). bOk when the mode succeeded;
    // bAutorizada and bAutorizadaOffline say what the caller writes into the batch row
    // ("AT"/"AO"). bCtrl: the emission date-time is typed (PedeDataHoraNFCE).
    TResultadoEnvioNFe EnviaNFCE(TModoEnvioNFe modo, const QString& idLote, int iCodCabNFE, bool bCtrl = false);
    // An "AO" NFC-e sent online: its stored signed bytes (same number, key and QR code), the key
    // consulted first so that nothing goes twice. True when sent with a new receipt or found
    // authorised; the batch row keeps "AO" until the caller writes "AT". One the authority
    // refused (CM_REC_OFFLINE) is made again first from its rows as corrected, under the same
    // number, series, key and emission time, signed anew and stored in place of the old bytes;
    // a correction that would change its key is refused, nothing sent.
    TResultadoEnvioNFe ReEnviaNFCE(const QString& idLote, int iCodCabNFE);
    // What is pending on an offline NFC-e the authority refused, as the clerk is told.
    static QString PendenciaOfflineNFCE();
    // The typed emission date-time of MontaNFCE(bCtrl): the answer to "Informe Data hora(dd/mm/yyyy
    // hh:mm:ss)"; by default asked through Mensagens(); empty when blank or cancelled.
    std::function<QString()> PedeDataHoraNFCE;

    // ---- NFC-e receipt (NovoModuloNFCEImpressao.cpp, NovoModuloNFCERecibo.cpp) ----
    // The stored CM_XML_ENTRG of iCodCabNFE loaded into the engine (the UTF-8 declaration taken
    // out, as its own file would be read); raises when there is none or it does not load.
    void CarregaNFCEImpressao(int iCodCabNFE);
    // Prints the NFC-e by printer kind: "BOB80" (ESC/POS to CM_CMH_IMP_BOB), "DARUMA",
    // "BEMATECH", "TINTA" (A4 report), "BOBTINTA" (roll report), "PDF" (sCaminhoPDF). Any other
    // kind prints nothing. For "PDF", true when the file was written; otherwise true when printed.
    bool ImprimeNFCE(int iCodCabNFE, const QString& sTipoImpressao, bool bItens = true, const QString& sCaminhoPDF = {});
    // The receipts of the document ImprimeNFCE loaded.
    bool ImpBobina80EscPos(bool bItens, const QString& sImpressora);
    bool ImpDaruma(bool bItens);
    bool ImpBematech(bool bItens);
    // This computer's Bematech configuration for the print kind sImpressao ("NFCE"): all names in
    // order (CmbConfigMp) and the one selected (first when none is chosen; empty list, none).
    void CarregaConfigMP(const QString& sImpressao);
    QStringList CmbConfigMp;
    int iCmbConfigMp = -1;
    static QString AddCarater(const QString& sCaracter, int iTamanho);
    static QString AlinhaEsquerda(const QString& sTempString, int iTamanho);
    static QString SeSenao(bool ACondicao, const QString& ATrue, const QString& AFalse) { return ACondicao ? ATrue : AFalse; }
    // (NovoModuloNFEEmail.cpp) The NFC-e's XML with protocol and its DANFE PDF mailed to sPara.
    bool EnviarNFCEporEmail(int iCodDanfe, const QString& sPara);

    // ---- consults (NovoModuloNFEConsulta.cpp) ----
    QString ConsultaLote(const QString& sNumRecibo, int iCodDanfe);
    QString ConsultaNFE(const QString& sChave, int iCodDanfe);
    // An authorisation a consult found, recorded (GravaAutorizacao) only when the protocol's
    // digest is the stored signed document's, which is then kept with the protocol (protXml, the
    // reply's protNFe) as the authorised document; otherwise nothing is recorded, the user is
    // told the stored data differ, and the answer is false. A consult also records a document
    // already authorised here, or one with no signed XML kept to compare; a protocol imported
    // from a file (Importacao) is recorded only when it carries the digest of the signed XML
    // stored for the document, and the refusal names both digests.
    enum class TOrigemAutorizacao { Consulta, Importacao };
    bool RegistraAutorizacaoConsultada(int iCodDanfe, int iTipEmi, const TProtocoloAutorizacao& p, const QByteArray& protXml,
                                       TOrigemAutorizacao origem = TOrigemAutorizacao::Consulta);
    QString DescobreChave(const QString& sNumRecibo, int iCodDanfe);
    // Whether another header of that environment already holds the key.
    bool ChaveRepetida(const QString& sChave, int iCodDanfe, const QString& sTipAmb);
    // Records an authorisation in one unit of work: the header's key, protocol number, date and
    // time, and one new TAB_PRT_AUT_NFE row (the rows there stay).
    void GravaAutorizacao(int iCodDanfe, const TProtocoloAutorizacao& p);

    // ---- events (NovoModuloNFEEventos.cpp) and number voiding (NovoModuloNFEInutilizacao.cpp) ----
    // The cancellation event (110111) of the key with the authorisation protocol and the
    // justification, as event batch idLote; sMemoResp gets the reply body. True when the authority
    // registered it; sRetEvento then holds the whole reply; bDuplicidade tells a duplicate event
    // (573). The engine's refusal of the batch (transport, certificate) is raised.
    bool CancelarNFe(const QString& idLote, const QString& sChaveNFE, const QString& sProtAut,
                     const QString& sJustificativa, QString& sMemoResp);
    // The correction letter (110110) number sSequencia of the key, as CancelarNFe.
    bool CartaDeCorrecao(const QString& idLote, const QString& sChaveNFE, const QString& sSequencia,
                         const QString& sJustificativa, QString& sMemoResp);
    QString sRetEvento;
    bool bDuplicidade = false;
    // The number range asked of the authority; nothing is raised. True when the authority holds
    // it voided: now (102), or before (256 "Uma NF-e da faixa já está inutilizada", 563 "Já existe
    // pedido de Inutilização com a mesma faixa": a repeat of a request whose answer was lost).
    // InutRetorno then holds what it answered (protocol, its time, the procInutNFe to keep).
    // False: refused with its status, or no status when no answer came (bEnviado: the request
    // may have reached the authority) or it was never sent (sErro tells why in both).
    bool InutNFE(const QString& Modelo, const QString& Serie, const QString& Ano, const QString& NumeroInicial,
                 const QString& NumeroFinal, const QString& Justificativa);
    struct TRetornoInutilizacao {
        int cStat = 0;
        QString xMotivo, nProt, tpAmb;
        QDateTime dhRecbto;
        QString sXmlProc; // the procInutNFe: the request and the authority's answer
        bool bEnviado = false;
        QString sErro;
        bool Inutilizada() const { return cStat == 102 || cStat == 256 || cStat == 563; }
    } InutRetorno;

    // ---- stored XML, print, e-mail (NovoModuloNFEXml.cpp) ----
    bool GeraXmlComProtocolo(const QString& sLocal, const QString& sXML, int iCodCabNFE);
    bool GeraXmlSemProtocolo(const QString& sLocal, const QString& sXML, int iCodCabNFE);
    bool CarregaXML(int iCodCabDanfe);
    bool ImprimirNFE(int iCodDanfe, bool bPDF, const QString& sLocal);
    // The DANFE of the preview's XML (CM_XML_PRE, as EnviaNFE's preview stored it): printed when
    // bImprime (then false), else written as the PDF sLocal (true when the file is there).
    bool ImprimirPreviaNFE(int iCodDanfe, bool bImprime, const QString& sLocal);
    QString LerDadoXMLcarregado(const QString& sDado);
    // (NovoModuloNFEEmail.cpp)
    bool EnviarNFEporEmail(int iCodDanfe, const QString& sPara);

private:
    // ImprimirNFE's and ImprimirPreviaNFE's print: the preview's XML or the authorised document.
    bool imprimeNFE(int iCodDanfe, bool bPrevia, bool bPDF, const QString& sLocal);

    TDMPrincipal& m_principal;
    IMensagens& m_mensagens;
    std::unique_ptr<TZvNFe> m_nfe;
    std::unique_ptr<VEZEzUZaVOVOROvazOR> m_danfe;
    std::unique_ptr<QTemporaryDir> m_temp; // this process's scratch files
};

// The one module of the process (null when none).
extern TFrmNovoModuloNFE* FrmNovoModuloNFE;
// Frees any module first (unless bLiberaAnterior is false and one exists: then that one stays and
// is returned) and makes a new one.
TFrmNovoModuloNFE& CriaModuloNFE(TDMPrincipal& principal, IMensagens& mensagens, bool bLiberaAnterior = true);
// Frees the module, the global cleared first.
void LiberaModuloNFE();
