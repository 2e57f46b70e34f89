#pragma once
// The Acessor Público cities' web-service client (TFrmNFseAcessorPublico): one SOAP operation,
// nfse:Nfse.Execute, carrying an operation code (1 sends an RPS, 3 consults a lote), the user, the
// MD5 digest of the password and the provider's own XML document as escaped text in nfse:Webxml.
// Every value is escaped once where its element is written, the document once more as the text of
// Webxml, and the reply unescaped one level. The address is the setting NFSe/Acessor/Endereco
// (scheme and host; a plain-http one asks before the credentials go); the consult's user and
// password are the settings NFSe/Acessor/UsuarioConsulta and the secret NFSe/Acessor/SenhaConsulta.
//
// The send reads the RPS, its taker, its order's service lines (every one of them) and the
// settings itself, takes the row ("PR" to "EV", conditional) and reads the reply: an error list
// gives the row back, a note number issues it ("EM", number, code and page), a protocol alone
// leaves it sent ("EV") for the lote consult. A reply lost after the request went out keeps "EV".
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

class IJanelasNFSeZv;
class IMensagens;
class TDMPrincipal;

// What a reply of the provider says, as far as it is read.
struct TRespostaAcessor {
    QStringList erros;
    QString sProtocolo, sNumero, sCodigo, sLink;
    bool Aceita() const { return erros.isEmpty() && (!sProtocolo.isEmpty() || !sNumero.isEmpty()); }
};

namespace FamiliaAcessor {
// Lower-case hexadecimal digest of a text's 8-bit bytes: SHA-1 when bSha1, else MD5.
QString CalculaHashTexto(const QString& sTexto, bool bSha1);
// The payload as the text of Webxml: accents replaced, line breaks removed, then &, <, > and "
// escaped (the apostrophe stays).
QString EscapaPayload(const QString& sPayload);
// The whole request (one line and a line break).
QByteArray Envelope(const QString& sOperacao, const QString& sUsuario, const QString& sSenha, const QString& sPayload);
// The reply read back: one level of escapes undone.
QString LeResposta(const QByteArray& corpo);
TRespostaAcessor Interpreta(const QString& sResposta);
QString PayloadConsultaLote(const QString& sNumLote, const QString& sInscricao, const QString& sSequencia = {});
// The service address from the setting; empty when the setting is missing.
QString EnderecoServico();
} // namespace FamiliaAcessor

class TFrmNFseAcessorPublico {
public:
    TFrmNFseAcessorPublico(TDMPrincipal& principal, IJanelasNFSeZv& janelas, IMensagens* mensagens = nullptr);

    // The reply of the last call, decoded.
    QString rtfRetWS;

    // True when the provider accepted the RPS (issued, or taken for processing).
    bool EnviodeRPS(int iCodRPS);
    bool ConsultarLote(const QString& sNumLote, const QString& sInscricao);
    bool ConsultarLoteSequencia(const QString& sNumLote, const QString& sSeguencia, const QString& sInscricao);
    // The lote of a sent RPS consulted and its outcome stored: "EM" issued, "PR" refused (to be
    // corrected and sent again), "EV" still in process; empty when the consult failed.
    QString AtualizaPelaConsulta(int iCodRPS);
    bool ChamaImpressao(const QString& sURL);
    std::function<bool(const QString& sURL)> MostraPagina;

    // The payload of the send of a row, as built before its escaping (the tests read it).
    QString PayloadEnvio(int iCodRPS);
    QByteArray UltimoPedido() const { return m_ultimoPedido; }

private:
    bool posta(const QString& sOperacao, const QString& sUsuario, const QString& sSenha, const QString& sPayload, const QString& sCopia,
               bool& bEnviado);
    // The reply's note, protocol or errors stored in the row; the return-message box.
    bool guarda(int iCodRPS, const TRespostaAcessor& r, const QString& sTitulo);

    TDMPrincipal& m_p;
    IJanelasNFSeZv& m_janelas;
    IMensagens& m_msg;
    QByteArray m_ultimoPedido;
};
