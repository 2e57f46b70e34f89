#pragma once
// The city of São Paulo's own NFS-e service ("PAULISTANA"), the lotenfe web service: a plain
// object (the system's client window is never shown) with the five calls the program makes to it.
//
// Every message is built as text from the values given, escaped once as each element is built
// (the service's schemas reject a bare "&" anyway), signed with an enveloped XML signature over
// the whole document (an empty reference URI), checked against the city's schema, escaped once
// more to travel as text inside MensagemXML, and posted with the client certificate. The RPS and
// the cancellation also carry the RSA-SHA1 signature of a fixed-width text (86 and 20
// characters). The certificate is the one of the stored thumbprint, found in this computer's
// store (the folder of PFX files and the tokens): when it is not there nothing is built, signed
// or sent, and the caller is told why. A message that fails its schema is never sent.
//
// Replies are read by searching their text; what they say is shown in the return-message box, and
// the result tells the caller what to record (the client writes nothing to the database).
// sRetornoNFSE holds "NUMNFSE:<number>;CODVERIF:<code>;" after a consult that found the NFS-e.
//
// The service address and the city namespace are installation settings ("NFSeSP/Servico",
// "NFSeSP/Namespace"); copies of each request and reply go to the folder "NFSeSP/PastaTeste"
// names, when it exists.
#include "fiscal/nfse/JanelasNFSeZv.h"

#include <QByteArray>
#include <QDate>
#include <QString>

#include <memory>

class IMensagens;
class TDFeSSL;
class TDMPrincipal;

// One RPS as the preparation window and the send test hand it over; amounts are texts with a
// point ("100", "12.50").
struct TRpsSP {
    QString sSerie, sNumRPS, sTipoRPS, sStatusRPS = QStringLiteral("N"), sTipoTribRPS;
    QString sValorSV, sValorDedu, sValorPIS, sValorCOFINS, sValorINSS, sValorIR, sValorCSLL;
    QString sValorAproxTrib, sPorcTrib, sFontTrib;
    QString sCodSV, sAlqSV, sISSRet = QStringLiteral("false");
    QString sCNPJCli, sIMCli, sIECli, sEmailCli, sRazSocCli, sDiscrim;
    QString sTipoEnd, sEnd, sNumEnd, sComple, sBai, sCid, sUF, sCEP;
    bool bConsumidor = false; // the taker is identified
};

class TFrmNFse_SP {
public:
    TFrmNFse_SP(TDMPrincipal& principal, IJanelasNFSeZv& janelas, IMensagens* mensagens = nullptr);
    ~TFrmNFse_SP();
    TFrmNFse_SP(const TFrmNFse_SP&) = delete;
    TFrmNFse_SP& operator=(const TFrmNFse_SP&) = delete;

    // Set by the caller before any call.
    QString sCNPJEmpresa;
    QString sIMEmpresa;
    QString sThumbPrint;
    QByteArray senhaCertificado; // opens the store's PFX files and tokens
    bool bCertA3 = true;
    // The city's XSD files (by default the copies the program writes in the installation).
    QString PahtSchemas;
    // "NUMNFSE:…;CODVERIF:…;" of the last consult that found the NFS-e.
    QString sRetornoNFSE;

    bool PedidoEnvioLote(const TRpsSP& rps);
    bool TesteEnvioLote(const TRpsSP& rps);
    bool ConsultaNFE(const QString& sSerie, const QString& sNumRPS);
    bool CancelaNFE(const QString& sNumero, const QString& sCodVerf);
    void ConsultaCNPJ(const QString& sCNPJContri);

    // ---- the texts, for the tests and the benchmark ----------------------------------------------
    static QString TextoAssinaturaRPS(const QString& sIM, const QString& sSerie, const QString& sNumRPS,
                                      const QString& sDataEmi, const QString& sTipoTribRPS, const QString& sStatusRPS,
                                      const QString& sISSRet, const QString& sValorSv, const QString& sValorDedu,
                                      const QString& sCodSv, const QString& sCNPJCli);
    static QString TextoAssinaturaCancelamento(const QString& sIM, const QString& sNumero);
    // The messages before signing, complete with their closing tag; sNamespace the city's.
    static QByteArray MensagemEnvioLote(const QString& sNamespace, const QString& sCNPJ, const QString& sIM,
                                        const TRpsSP& rps, const QDate& dServidor, const QDate& dEmissao,
                                        const QString& sAssinatura);
    static QByteArray MensagemConsultaNFe(const QString& sNamespace, const QString& sCNPJ, const QString& sIM,
                                          const QString& sSerie, const QString& sNumRPS);
    static QByteArray MensagemCancelamento(const QString& sNamespace, const QString& sCNPJ, const QString& sIM,
                                           const QString& sNumero, const QString& sCodVerf, const QString& sAssinatura);
    static QByteArray MensagemConsultaCNPJ(const QString& sNamespace, const QString& sCNPJ, const QString& sCNPJContri);
    static QByteArray Envelope(const QString& sNamespace, const QString& sRequisicao, const QByteArray& mensagemAssinada);
    // The ISS rate as the city's AliquotaServicos takes it: a percentage (2,5) as its fraction
    // ("0.025"), two to four decimals; none or less, "0".
    static QString AliquotaServicos(double dPercentual);
    // Accented letters as plain ones (á → a, Ç → C ...), the city's list.
    static QString RemoveAcentosSP(const QString& s);

    static QString Namespace();
    static QString Servico();

    // The certificate of sThumbPrint loaded into the signer; false (the reason in Erro()) when
    // this computer's store does not hold it.
    bool CarregaCertificado();
    QString Erro() const { return m_erro; }
    // After a failed request: true when it may have reached the city (it went out and no reply
    // came back), false when it never left or the city answered.
    bool RespostaPerdida() const { return m_bRespostaPerdida; }
    // After ConsultaNFE: true when the city answered and holds no NFS-e of that RPS.
    bool RpsDesconhecido() const { return m_bRpsDesconhecido; }
    // After ConsultaNFE: true when the city holds the RPS's NFS-e cancelled (its StatusNFe "C");
    // the consult then fails and sRetornoNFSE holds the cancelled note's number and code.
    bool NotaCancelada() const { return m_bNotaCancelada; }
    // The RSA-SHA1 signature in Base64 of a signature text, with the loaded certificate.
    QString Assina(const QString& sChave);
    TDFeSSL& SSL();

private:
    struct TOperacao;
    // Signs, checks and posts one message; the decoded reply, or false after telling why.
    bool envia(const TOperacao& op, QByteArray mensagem, QString& sResposta);
    bool envioLote(const TRpsSP& rps, bool bTeste);
    void mostra(const QString& sTitulo, const QStringList& linhas);
    void copia(const QString& sNome, const QByteArray& conteudo);

    TDMPrincipal& m_p;
    IJanelasNFSeZv& m_janelas;
    IMensagens& m_msg;
    std::unique_ptr<TDFeSSL> m_ssl;
    QString m_erro;
    bool m_bRespostaPerdida = false;
    bool m_bRpsDesconhecido = false;
    bool m_bNotaCancelada = false;
    bool m_certificado = false;
};
