#pragma once
// The IPM cities' web calls (TNFSeIpm): every request is an XML document (ISO-8859-1, one line,
// each value escaped once where its element is written, accents replaced) uploaded as the file
// part f1 of a multipart form after the fields login and senha, to the upload address of the
// setting NFSe/IPM/Endereco (scheme and host; a plain-http one asks before the password goes).
// The reply's retorno|codigo "00001 - Sucesso" is the only success. The calls write what they
// learn into the RPS row of TAB_RPS_IPM they are given, each change committed at once, and show
// the family's progress and return-message boxes.
//
// The emission takes the row first ("PR" to "EV", conditional), so two stations never send one
// RPS; a refusal gives it back, a reply lost after the upload keeps "EV", which the next "Emitir"
// consults before anything is sent again. A consult whose situation is neither "Emitida" nor
// "Cancelada" keeps the row's state.
#include <QByteArray>
#include <QString>

#include <functional>

class IJanelasNFSeZv;
class IMensagens;
class TDMPrincipal;
struct TMudancaRpsNFSe;

// The values of an emission, as the preparation hands them over.
struct TEmissaoIpm {
    QString sNumRps, sSerie, sCnpjEmpresa, sMunEmpresa;
    QString sMunLocal; // the place of the service, the RPS's own; empty: the shop's city
    QString sCpfCnpjCli, sIECli, sNomeCli, sEndCli, sEmail, sNumEndCli, sCompleCli, sBaiCli, sMunCli, sCepCli;
    QString sItemLista, sDescricao, sSituacaoTrib, sTribMunPrest, sObservacao;
    double dAliquota = 0, dIssRet = 0, dDeducao = 0, dBase = 0, dValorSv = 0, dDescCond = 0, dDescIncond = 0;
    double dIR = 0, dInss = 0, dCsll = 0, dCofins = 0, dPis = 0;
};

struct TCancelamentoIpm {
    QString sNumNFSe, sSituacao = QStringLiteral("C"), sCnpjEmpresa, sCpfCnpjCli, sMunicipio, sItemLista, sDescricao, sSituacaoTrib,
                      sTribMunPrest, sMotivo;
    QString sMunLocal; // the place of the service the note named; empty: sMunicipio
    double dValorSv = 0, dAliquota = 0, dBase = 0;
};

namespace FamiliaIpm {
inline const QString kSucesso = QStringLiteral("00001 - Sucesso");
inline const QString kCaminhoUpload = QStringLiteral("/datacenter/include/nfw/importa_nfw/nfw_import_upload.php?eletron=1");
// The content of the last element of a path of names joined by "|", by plain search; empty when
// it is not there (an element with attributes or written short is not found).
QString LerCaminhoXMLIPM(const QString& sCaminho, const QString& sXML);
QString RemoveAcentosIPM(const QString& sTexto);
// "F" for fewer than 12 digits, else "J".
QString TipoPessoa(const QString& sCpfCnpj);
// The documents, as uploaded (before the 8-bit encoding).
QString DocumentoEmissao(const TEmissaoIpm& e, const QString& sData, const QString& sHora);
QString DocumentoCancelamento(const TCancelamentoIpm& c);
QString DocumentoConsultaCodigo(const QString& sCodigo);
QString DocumentoConsultaNumero(const QString& sNumero, const QString& sSerie, const QString& sCadastro);
// The upload address from the setting; empty when the setting is missing.
QString EnderecoUpload();
} // namespace FamiliaIpm

class TNFSeIpm {
public:
    TNFSeIpm(TDMPrincipal& principal, IJanelasNFSeZv& janelas, IMensagens* mensagens = nullptr);

    // The login and password of the upload (the settings row, as loaded by the window).
    QString sLogin, sSenha;
    void CarregaConfiguracoes();

    bool EmitirNFSeIPM(int iCodRps, const TEmissaoIpm& e);
    bool CancelarNFSeIPM(int iCodRps, const TCancelamentoIpm& c);
    // "Emitida", "Cancelada", "Falha" or empty; a code of fewer than 3 characters consults by
    // number, series and register.
    QString ConsultarNFSeIPM(int iCodRps, const QString& sNumero, const QString& sSerie, const QString& sCadastro,
                             const QString& sCodigo);
    QString ConsultarNFSeIPMPorCodigo(int iCodRps, const QString& sCodigo);
    QString ConsultarNFSeIPMPorNumero(int iCodRps, const QString& sNumero, const QString& sSerie, const QString& sCadastro);
    // The print page (http and https addresses only).
    bool ChamaImpressaoIPM(const QString& sURL);
    std::function<bool(const QString& sURL)> MostraPagina;

    // The last document uploaded, its work file's name and the last reply (the tests read them).
    QByteArray UltimoDocumento() const { return m_ultimoDocumento; }
    QString UltimoArquivo() const { return m_ultimoArquivo; }
    QString UltimaResposta() const { return m_ultimaResposta; }

private:
    enum class TFalha { Nenhuma, Transporte, Recusada };
    // The upload; false after its notice (sNaoEncontrada: the text of a 404).
    bool envia(const QString& sDocumento, const QString& sArquivo, const QString& sNaoEncontrada, QString& sResposta, bool& bEnviado);
    void grava(int iCodRps, const TMudancaRpsNFSe& m);
    QString dataHora(const QString& sSeparador);
    QString consulta(int iCodRps, const QString& sDoc, const QString& sCopia, const QString& sLinhaFalha, const QString& sSeparador,
                     const QString& sCodigoPassado);

    TDMPrincipal& m_p;
    IJanelasNFSeZv& m_janelas;
    IMensagens& m_msg;
    QByteArray m_ultimoDocumento;
    QString m_ultimoArquivo;
    QString m_ultimaResposta;
};
