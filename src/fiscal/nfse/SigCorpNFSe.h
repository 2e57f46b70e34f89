#pragma once
// The SigCorp (SigISS) web-service client of Londrina and Bauru, TFrmNFse_SigCorp: one request
// issues one NFS-e at once, no lote, no certificate; the login (registration, CNPJ, site
// password, and Londrina's CPF) goes in each request. The two cities speak two variants of the
// service, chosen by the company's municipality; each variant is data (prefix, element names,
// message marker). Values are escaped once where their element is written, replies unescaped
// one level. The addresses come from TAB_SIGCORP_URL, their hosts from the installation's
// settings; a plain-http address asks before the password goes.
//
// The send takes the row first ("PR" to "EV", conditional) and stores the issued note at once,
// committed; a number that does not read still leaves "EM", the code and the link (with a
// warning), and a reply lost after the request went out keeps "EV", never sent again unasked.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class IJanelasNFSeZv;
class IMensagens;
class TDFeSSL;
class TDMPrincipal;

struct TRpsSigCorp {
    QString sCodSv, sSituacao, sDescricao, sTipoTomador, sCnpjCli, sEmailCli, sRazSocCli, sFantasia, sEndCli, sNumEndCli;
    QString sBaiCli, sCEPCli, sCodMunCli, sOutroMun, sCodOutroMun;
    double dValNF = 0, dAlqSimples = 0, dValBase = 0, dValRetIss = 0, dPis = 0, dCofins = 0, dINSS = 0, dIRRF = 0, dCSLL = 0;
};

class TFrmNFse_SigCorp {
public:
    TFrmNFse_SigCorp(TDMPrincipal& principal, IJanelasNFSeZv& janelas, IMensagens* mensagens = nullptr);
    ~TFrmNFse_SigCorp();

    QString sCNPJEmpresa, sIMEmpresa, sCodMunIbge, sSenha, sCPF, sCRC, sCRCUF;
    bool bTeste = true;
    int iCodRps = -1; // the row the send or the cancel writes

    // The fields from the company row and TAB_CFG_NFSE_SIGCORP.
    void CarregaConfiguracoes();

    bool EnviodeRPS(const TRpsSigCorp& rps, const QString& sDiaMesAno = {});
    bool CancelarNFSe(const QString& sNumNFSe, const QString& sMotivo, const QString& sEmail);
    QString ConsultaNFSe(const QString& sNumNFSe);
    // The print page: in the print-page window (MostraPagina), or in the computer's browser
    // (bNavegador); http and https addresses only.
    bool ChamaImpressao(const QString& sURL, bool bNavegador);
    // The print of an issued note: an address of fewer than 3 characters is told missing; else
    // the choice between the program (Yes) and the browser (No).
    bool ImprimeEscolhendo(const QString& sURL);
    // What shows the page in the program; by default the print-page window TFrmImpNFSE, modal.
    std::function<bool(const QString& sURL)> MostraPagina;

    // The address and action of an operation ("ENVIO", "CONSULTA", "CANCELAR"), the host filled;
    // empty when the city or its row is not there.
    struct TEndereco {
        int iLinha = 0;
        QString sUrl, sAcao;
    };
    TEndereco Endereco(const QString& sTipo) const;
    // The variant's data part of the send (escaped values, accents replaced).
    QString DadosEnvio(const TRpsSigCorp& r, int iDia, int iMes, int iAno) const;
    // The search of a tag's beginning ("<Nota" finds <Nota xsi:type=...>).
    static QString DevolveValorNode(const QString& sNode, const QString& sXML);

private:
    bool londrina() const { return sCodMunIbge == QLatin1String("4113700"); }
    bool bauru() const { return sCodMunIbge == QLatin1String("3506003"); }
    QString envelope(const QString& sOperacao, const QString& sDados) const;
    bool posta(const TEndereco& e, const QString& pedido, QString& resposta);
    QByteArray postaSemTls(const TEndereco& e, const QByteArray& corpo);
    QStringList itens(const QString& resposta, int iForma) const;

    TDMPrincipal& m_p;
    IJanelasNFSeZv& m_janelas;
    IMensagens& m_msg;
    std::unique_ptr<TDFeSSL> m_ssl;
    bool m_requisicaoEnviada = false;
};
