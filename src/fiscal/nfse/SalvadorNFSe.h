#pragma once
// Salvador's NFS-e provider (TFrmNFSeSalvador): the ABRASF 1.00 batch of one RPS of
// TAB_RPS_SALVADOR, signed on "Rps" and on "EnviarLoteRpsEnvio" by the engine's signer with the
// certificate the settings name, checked against the city's schema (nfse_salvador.xsd) before it
// goes, and posted over the engine's HTTPS transport with that certificate; then the batch's
// situation, the batch and the NFS-e by RPS consulted, and what the provider says stored in the row.
//
// The values go as the schema asks: a decimal point, xsd:dateTime, digits only, <Cpf> for a CPF;
// every text is escaped once by the writer. A row becomes "EM" only when the provider lists the
// note, with its number (and the order's CM_NUM_NF) in one transaction. The send takes the row
// first ("PR" to "EV", a conditional update): two stations never send one RPS twice; a refusal
// gives it back, and a reply lost after the request went out keeps "EV" without protocol, which
// the next attempt consults by the RPS before anything is sent again.
#include "core/Dinheiro.h"
#include "fiscal/nfse/comum/CertificadoNFSe.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class IJanelasNFSeZv;
class IMensagens;
class TDFeSSL;
class TDMPrincipal;

// One RPS as the batch carries it.
struct TRpsSalvador {
    QString sNumLote, sNumRps, sSerie, sTipo, sEmissao, sNatOpe, sOpcSimples, sIncentCult, sStatus = QStringLiteral("1");
    QString sRegEsp; // the special regime's code, sent when the row asks for one
    QString sIssRet, sItemLista, sCnae, sCodTrib, sDiscriminacao, sCodMun;
    QString sDocTomador, sNomeTomador, sEndTomador, sNumEndTomador, sBairroTomador, sCodMunTomador, sUfTomador, sCepTomador;
    TCentavos vServicos, vDeducoes, vPis, vCofins, vInss, vIr, vCsll, vIss, vIssRetido, vOutras, vBase, vLiquido;
    TCentavos vDescIncond, vDescCond;
    double dAliquota = 0; // percent
};

namespace FamiliaSalvador {

inline const QString kNamespace = QStringLiteral("http://www.abrasf.org.br/ABRASF/arquivos/nfse.xsd");
inline const QString kCaminhoEnvio = QStringLiteral("/rps/ENVIOLOTERPS/EnvioLoteRPS.svc?wsdl");
inline const QString kCaminhoConsultaLote = QStringLiteral("/rps/CONSULTALOTERPS/ConsultaLoteRPS.svc?wsdl");
inline const QString kCaminhoConsultaSituacao = QStringLiteral("/rps/CONSULTASITUACAOLOTERPS/ConsultaSituacaoLoteRPS.svc?wsdl");
inline const QString kCaminhoConsultaNfseRps = QStringLiteral("/rps/CONSULTANFSERPS/ConsultaNfseRPS.svc?wsdl");

// The description as it goes: "&", ";", line feeds, "º", "ª" and "," out, ":" one blank between
// words (Texto::DoisPontosNFSe), a carriage return one blank, "/" a hyphen. The taker's name loses "&", "º" and "ª".
QString LimpaDiscriminacao(QString sTexto);
QString LimpaNome(QString sTexto);
// The service item of the list as Salvador's RPS carries it: its digits ("14.01" as the law
// writes it gives "1401"); a text with other characters stays as typed, trimmed.
QString ItemListaSalvador(const QString& sItem);
// "1234.50": two decimals and a point.
QString Valor(TCentavos v);
// The rate as a fraction of one in four decimals (5 % gives "0.0500").
QString Aliquota(double dPercentual);
// The first batch of a day: DDMMYY and "1", read as a number (1/1/2027 gives 101271).
qint64 PrimeiroLote(const class QDate& dia);

// The unsigned messages, as posted (the tests read them against the schema).
QByteArray XmlLote(const TRpsSalvador& r, const QString& sCnpj, const QString& sIm);
QByteArray XmlConsultaSituacao(const QString& sCnpj, const QString& sIm, const QString& sProtocolo);
QByteArray XmlConsultaLote(const QString& sCnpj, const QString& sIm, const QString& sProtocolo);
QByteArray XmlConsultaNfseRps(const QString& sNumRps, const QString& sSerie, const QString& sTipo, const QString& sCnpj,
                              const QString& sIm);

// A note the provider listed (the first CompNfse of a reply).
struct TNotaSalvador {
    bool bAchou = false;
    bool bCancelada = false;
    QString sNumero, sCodigoVerificacao, sUrl, sXml;
};
TNotaSalvador LeNota(const QString& sResposta);
// The message list of a reply: "Código: ", "Mensagem: ", "Correção: " for each.
QStringList Mensagens(const QString& sResposta);

} // namespace FamiliaSalvador

class TFrmNFSeSalvador {
public:
    TFrmNFSeSalvador(TDMPrincipal& principal, IJanelasNFSeZv& janelas, IMensagens* mensagens = nullptr);
    ~TFrmNFSeSalvador();
    TFrmNFSeSalvador(const TFrmNFSeSalvador&) = delete;
    TFrmNFSeSalvador& operator=(const TFrmNFSeSalvador&) = delete;

    QString sUrlEnvio, sUrlConsultaLote, sUrlConsultaSituLote, sUrlConsultaNfseRps;

    // The company, the settings and the four addresses (the test host unless "P").
    bool CarregarConfiguracoes();

    // The batch of the numbered RPS, signed, checked and sent; true when the provider gave a
    // protocol (the row then "EV" with it).
    bool EnviarRPS(int iCodRPS);
    // The batch consulted by its protocol (by the RPS when the send's reply was lost): "EM" or
    // "CA" with the note stored; "EV" while the provider is still processing it; "ERRO" when it
    // was processed with errors (the row back to "PR", the messages shown) or the provider does
    // not know an RPS whose reply was lost (then free to go again); empty when the consult failed.
    QString ConsultaLote(int iCodRPS);
    // The same, showing the batch's situation first.
    QString ConsultaSituacao(int iCodRPS);
    // The NFS-e of the RPS: "EM", "CA", "ERRO" (the provider listed none), empty on failure.
    QString ConsultaNFSe(int iCodRPS);
    // Salvador takes no cancel by web service (only by administrative process at the city): the
    // user is told so and the note is consulted; "CA" when the city already lists it cancelled.
    QString CancelarNFSe(int iCodRPS, int iCodigo, const QString& sMotivo);
    // The note's page: the computer's browser, else the program's page window (http/https only).
    void ChamaImpressao(const QString& sURL, bool bNavegador);
    std::function<void(const QString& sURL)> AbrePaginaSistema;

    // What went last (the tests read the signed batch and the consults).
    QByteArray UltimaMensagem() const { return m_ultimaMensagem; }

    static QString Host(bool bProducao);

private:
    QByteArray envelope(const QString& sOperacao, const QByteArray& mensagem) const;
    bool posta(const QString& sUrl, const QString& sOperacao, const QByteArray& mensagem, QString& resposta);
    TDFeSSL& ssl();
    void empresa();
    QString guardaNota(int iCodRPS, const FamiliaSalvador::TNotaSalvador& nota);
    QString consultaLote(int iCodRPS, bool bMostraSituacao);
    QString pastaSchemas() const;

    TDMPrincipal& m_p;
    IJanelasNFSeZv& m_janelas;
    IMensagens& m_msg;
    std::unique_ptr<TDFeSSL> m_ssl;
    QString m_sCnpj, m_sIm;
    // The certificate and password of Salvador's own settings row.
    TCertificadoNFSe m_cert;
    bool m_bProducao = false;
    bool m_bCarregado = false;
    bool m_requisicaoEnviada = false;
    QByteArray m_ultimaMensagem;
};
