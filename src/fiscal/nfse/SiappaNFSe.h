#pragma once
// The Siappa cities' web-service client, TFrmNFSeSiappa: the city does not number the NFS-e at
// issue time; it hands the shop blocks of pre-notes (TAB_PRE_NOTA_SIAPPA), and each generate call
// turns one prepared RPS (TAB_RPS_SIAPPA) into an NFS-e by consuming one pre-note. Three SOAP
// calls (generate, consult, cancel) over "/issqn_" + municipality + "/servlet/…", no certificate;
// the provider's address is a setting whose scheme is part of it, and a plain-http one asks before
// the password goes.
//
// - Each value is escaped once where its element is written; replies are read by their tags and
//   unescaped one level.
// - The pre-note is reserved on the RPS row by a conditional update; the engine refuses a second
//   RPS holding the same code (UQ_RPS_SIAPPA_PRE_NOTA), so two stations never share one, and a
//   pre-note reserved by another RPS or already used is passed over.
// - Every change is committed at once. An issued reply stores its state, code and link first; a
//   number that does not read is left empty with a warning, never losing the NFS-e.
#include "fiscal/nfse/JanelasNFSeZv.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <memory>

class IMensagens;
class TCentavos;
class TDFeSSL;
class TDMPrincipal;

namespace FamiliaSiappa {

using TCampos = QList<QPair<QString, QString>>;

// The rule of the family's reply and file reading: the text after the first "<" + name + ">" up
// to the next "</"; empty when the tag is not there.
QString ValorNode(const QString& sNome, const QString& sTexto);
// The same inside the part of the text from the first "<" + parent to the first "</" + parent + ">".
QString ValorNode(const QString& sPai, const QString& sNome, const QString& sTexto);
// An amount in its shortest form with a comma: 150 gives "150", 150.50 gives "150,5".
QString Valor(const TCentavos& valor);
// The envelope of one call: the operation ("ws_gera_nfse_x_pnfse"), its input record and the
// fields in order, each value cleaned of accents and line breaks and escaped once.
QString Envelope(const QString& sOperacao, const QString& sRegistro, const TCampos& campos);
// The texts cleaned for the generate call (each ":" one blank between words, Texto::DoisPontosNFSe).
QString LimpaDescricao(QString sTexto);
QString LimpaResumo(QString sTexto);
QString LimpaNome(QString sTexto);
// The path of an operation ("gera", "consulta", "cancela") for a municipality.
QString Caminho(const QString& sOperacao, const QString& sMunicipio);
// A file name's part made of letters, digits, "-" and "_" only.
QString NomeSeguro(const QString& sTexto);

} // namespace FamiliaSiappa

class TFrmNFSeSiappa {
public:
    TFrmNFSeSiappa(TDMPrincipal& principal, IJanelasNFSeZv& janelas, IMensagens* mensagens = nullptr);
    ~TFrmNFSeSiappa();
    TFrmNFSeSiappa(const TFrmNFSeSiappa&) = delete;
    TFrmNFSeSiappa& operator=(const TFrmNFSeSiappa&) = delete;

    // The municipality part of the addresses and the settings row.
    void CarregarConfiguracoes();
    QString sMunicipio;

    bool EnviodeRPS(int iCodRps);
    // "Emitida", "Cancelada" or "Falha".
    QString ConsultaRPS(int iCodRps);
    QString CancelarNFSe(int iCodRps);
    // The NFS-e page: in the print-page window, or in the computer's browser (http/https only).
    void ChamaImpressao(const QString& sURL, bool bNavegador);
    // What shows the page in the program; by default the print-page window, modal.
    std::function<bool(const QString& sURL)> MostraPagina;

    // The provider's address (scheme and host), from the installation's settings.
    static QString Endereco();
    // The free pre-note for an RPS: the one it reserved while still free, else the first free one
    // no other RPS holds. Empty map when there is none.
    QVariantMap PreNotaPara(int iCodRps);
    // The last request as posted, its password element empty.
    QByteArray UltimoPedido() const { return m_ultimo; }

private:
    bool posta(const QString& sOperacao, const QString& sEnvelope, QString& sResposta);
    QByteArray postaHttp(const QString& sUrl, const QString& sAcao, const QByteArray& corpo);
    // The last posta's request may have reached the provider (whether or not a reply came).
    bool m_requisicaoEnviada = false;
    void grava(const QString& sql, const QVariantList& valores);
    void copia(const QString& sNome, const QString& sTexto) const;
    QString semSenha(QString sEnvelope, const QString& sPrefixo) const;
    void falha(const QString& sTitulo, const QString& sSituacao, const QString& sPrefixo, const QString& sResposta);
    bool reserva(int iCodRps, QVariantMap& pre);

    TDMPrincipal& m_p;
    IJanelasNFSeZv& m_janelas;
    IMensagens& m_msg;
    QVariantMap m_cfg;
    QString m_sSenha;
    std::unique_ptr<TDFeSSL> m_ssl;
    QByteArray m_ultimo;
};
