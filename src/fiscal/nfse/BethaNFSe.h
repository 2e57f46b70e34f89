#pragma once
// The web-service clients of the Betha and Ginfes cities (TFrmNFse_Betha, TFrmNFse_Ginfes): one
// client, the Ginfes one differing only in how it builds and posts the lote send. Each call builds
// its request (every value escaped once, where its element is written), signs it with the
// company's certificate through the engine's signer, posts it over the engine's HTTPS transport
// with that certificate, reads the reply by its tags (unescaped one level only), stores what it
// learns in the RPS row of TAB_RPS_BETHA it was given and shows the reply in the family's boxes.
//
// Every change of the row is committed at once. The lote send takes the row first ("PR" to "EV",
// a conditional update) so that two stations never send one RPS twice; a refusal gives it back
// ("PR"), and a reply lost after the request went out keeps "EV" without protocol, which the next
// "Emitir" consults by the RPS before anything is sent again.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class IJanelasNFSeZv;
class IMensagens;
class TDFeSSL;
class TDMPrincipal;

// The values of one RPS, as the preparation window hands them over.
struct TRpsBetha {
    QString sIdRPS, sNumRPS, sSerie, sTipoRPS, sEmissao, sNatOpe, sOpcSimples, sIncentCult, sRegEspTrib;
    QString sStatus = QStringLiteral("1");
    QString sIssRet, sItemListaServico, sCNAE, sCodTribMun, sDiscriminacao, sCodMun;
    QString sCpfCnpjCli, sRazSocCli, sEndCli, sNumEndCli, sCompleCli, sBaiCli, sCodMunCli, sUFCli, sCEPCli;
    QString sTelefone, sEmail;
    double dValorSV = 0, dValorDedu = 0, dPis = 0, dCofins = 0, dInss = 0, dIR = 0, dCsll = 0, dIss = 0;
    double dOutrasRet = 0, dBcCalc = 0, dAliquota = 0, dValLiqNFSe = 0, dIssRet = 0, dDescCond = 0, dDescIncond = 0;
    bool bRegEspecial = false;
    bool bConsumidor = true;
};

namespace FamiliaBetha {

// The family's helpers.
QString TrataTexto(const QString& sTexto, bool bEsquerda, bool bZeros, bool bLimpa, int iTamanho);
QString RemoveAcentosXML(QString sXML);
// The text of <sNode> by plain search: "N/A" for a blank reply; the text between the first ">"
// and the next "<" when the tag is not there (empty for a reply that starts with a tag).
QString DevolveValorNode(const QString& sNode, const QString& sXML);
// "#0.0000" with a point (0.05 gives 0.0500).
QString AliquotaParaNFSe(double d);
// The five XML escapes, once.
QString Escapa(const QString& sTexto);
// One level of escapes undone in a single pass: "&amp;lt;" gives "&lt;", never "<".
QString Desescapa(const QString& sTexto);
// "<tag>value escaped</tag>".
QString Elemento(const QString& sTag, const QString& sValor);
// "1 – Não Recebido" ... "4 – Processado com Sucesso"; the code itself for any other.
QString TextoSituacaoLote(const QString& sSituacao);
// The box lines of a reply's message list ("Mensagem de Retorno [n]", code, message, correction),
// with the two-blank labels when bRecuo.
QStringList ListaMensagens(const QString& sResposta, bool bRecuo);
// "RPS" + municipality + RPS number in 15 digits + CNPJ digits + DDMMYYYY.
QString GeraIdRPS(const QString& sCodMun, const QString& sNumRps, const QString& sCNPJ, const QString& sDataEmi);

// The company's CNPJ (digits only), municipal registration (as stored) and IBGE city code, as
// every hand-built client sends them.
void LeEmpresa(TDMPrincipal& principal, QString& sCNPJ, QString& sIM, QString& sCodMun);

// The unsigned messages, as the requests carry them (tested against golden files).
QString XmlRpsBetha(const TRpsBetha& r, const QString& sCNPJ, const QString& sIM);
QString XmlRpsGinfes(const TRpsBetha& r, const QString& sCNPJ, const QString& sIM, const QString& sNsTipos);

} // namespace FamiliaBetha

class TFrmNFse_Betha {
public:
    // The boxes go to janelas; notices to the main module's messages.
    TFrmNFse_Betha(TDMPrincipal& principal, IJanelasNFSeZv& janelas);
    virtual ~TFrmNFse_Betha();
    TFrmNFse_Betha(const TFrmNFse_Betha&) = delete;
    TFrmNFse_Betha& operator=(const TFrmNFse_Betha&) = delete;

    QString sCNPJEmpresa, sIMEmpresa, sCodMunIbge, sThumbPrint;
    bool bTeste = true;
    bool bCertA3 = false;
    // The password of the family's own settings row (CM_SENHA_CERT): it opens the store's PFX
    // files and tokens. Held in memory only.
    QByteArray senhaCertificado;
    bool bPrepNFSE = true;
    // The RPS row the results go to.
    int iCodRps = -1;

    // The fields from the company row and the shared settings row (what the windows do when they
    // create their client).
    void CarregaConfiguracoes();

    QString GeraIdRPS(const QString& sCodMun, const QString& sNumRps, const QString& sDataEmi) const;
    // The lote of one RPS; true when the provider gave a protocol.
    bool EnviodeRPS(const QString& sLote, const QString& sNumLote, const TRpsBetha& rps);
    // "0" when the reply has no situation, else the provider's "1" to "4".
    QString ConsultarLote(const QString& sProtocolo);
    // "EM", "CA", or "MSG" when the provider answered with messages only.
    QString ConsultarNFSeRPS(const QString& sNumRPS, const QString& sSerie, const QString& sTipoRPS);
    bool CancelarNFSe(const QString& sNumNFSe, const QString& sNumRps);
    // Whether the last request got the provider's reply (a consult that failed to reach it tells
    // nothing of the RPS).
    bool UltimaRespondida() const { return m_respondida; }
    // An RPS sent without a protocol that the provider does not know back to "PR" for a new send:
    // only when its send was taken longer ago than a send may last, so that no station's send of
    // it can still be in course. False when it stays "EV".
    bool DevolveNaoRecebido(int iRps);
    // How long a request may wait for the provider (connection and reply each), in ms; the
    // longest a send may be in course, which its claim records.
    static int TempoLimite();
    static int DuracaoMaximaEnvio();
    // The print page in the print-page window TFrmImpNFSE (http and https addresses only).
    bool ChamaImpressao(const QString& sURL);
    // What shows the page; by default the print-page window, modal.
    std::function<bool(const QString& sURL)> MostraPagina;

    // The requests as last posted (the password-free copies the tests read).
    QByteArray UltimoPedido() const { return m_ultimoPedido; }
    // The signed data message of the last send or cancel (Betha's as cut from its envelope).
    QByteArray UltimaMensagem() const { return m_ultimaMensagem; }

    // The hosts, from the installation's settings.
    static QString HostBetha();
    static QString HostNamespaceBetha();

protected:
    struct TServico {
        QString sUrl, sAcao, sTipo;
    };
    // The family's hooks.
    virtual QString Familia() const { return QStringLiteral("BETHA"); }
    virtual TServico Servico(const QString& sCaminho) const;
    // The lote message, signed, and the envelope that carries it.
    virtual QByteArray MontaEnvio(const QString& sLote, const QString& sNumLote, const TRpsBetha& rps, TServico& servico);
    // A consult or cancel request element inside the family's envelope.
    virtual QByteArray Envelope(const QString& sElemento, const QByteArray& conteudo) const;
    virtual QString NamespaceBetha() const;
    // A text value read from a reply: Betha's reply is its XML, undone by the post; Ginfes's
    // carries its XML as the text of the envelope's return, so its values keep one level more.
    virtual QString TextoDoValor(const QString& v) const { return v; }

    // Posts and reads the reply (decoded, one level of escapes undone); false after its notice.
    bool posta(const TServico& servico, const QByteArray& pedido, QString& resposta);
    TDFeSSL& ssl();
    // A column of the row changed, committed at once.
    QByteArray assina(const QByteArray& xml, const QString& sDoc, const QString& sInf);

    TDMPrincipal& m_p;
    IJanelasNFSeZv& m_janelas;
    IMensagens& m_msg;
    std::unique_ptr<TDFeSSL> m_ssl;
    QByteArray m_ultimoPedido;
    QByteArray m_ultimaMensagem;
    bool m_requisicaoEnviada = false;
    bool m_respondida = false;
};

class TFrmNFse_Ginfes : public TFrmNFse_Betha {
public:
    using TFrmNFse_Betha::TFrmNFse_Betha;
    // The version 3 send (the header and the lote message, escaped inside RecepcionarLoteRpsV3).
    bool EnviodeRPS3(const QString& sLote, const QString& sNumLote, const TRpsBetha& rps) { return EnviodeRPS(sLote, sNumLote, rps); }

    static QString HostGinfes(bool bTeste);
    static QString HostNamespaceGinfes();

protected:
    QString Familia() const override { return QStringLiteral("GINFES"); }
    TServico Servico(const QString& sCaminho) const override;
    QByteArray MontaEnvio(const QString& sLote, const QString& sNumLote, const TRpsBetha& rps, TServico& servico) override;
    QByteArray Envelope(const QString& sElemento, const QByteArray& conteudo) const override;
    QString TextoDoValor(const QString& v) const override { return FamiliaBetha::Desescapa(v); }
};
