#pragma once
// The driver module of the NFS-e engine's cities: the program's one contact with the engine
// (TZvNFSe). It is never shown, so it is a plain class: the RPS preparation and the NFS-e control
// list make one, call CarregarConfiguracoes once, then its operations.
//
// Set-up: the company row and the settings row (TAB_CFG_NFSE_ZV, its secrets decrypted in memory
// only) give the engine the issuer, the certificate (by serial, from this computer's store), the
// environment and the web login; the city's provider comes from the city list (the folder NFSE of
// the installation when it holds a Cidades.ini, else the shipped files). Nothing is written to a
// file: no password ever leaves memory.
//
// Send (EnviarRPS): one RPS row of TAB_RPS_ZV becomes the engine's one note of the batch named by
// the row's CM_NUM_LOTE; accepted, the row goes to "EV" with the protocol (or, for the providers
// that answer at once, "EM" with the note). Engine errors reach the caller as they were raised,
// with the row untouched.
//
// Consults (ConsultaLote, ConsultaNFSe, ConsultaSituacao) and cancellation write what the provider
// answered into the row and tell it in the return-message box. A row becomes "EM" only with the
// note's number and its XML, stored as the provider sent it, and the service order's CM_NUM_NF
// is written with it in one transaction.
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class IJanelasNFSeZv;
class IMensagens;
class QDate;
class QSqlRecord;
class TDMPrincipal;
class TNacionalNFSe;
struct TConfigNFSeZv;
namespace zvnfs {
class TNFSe;
class TRetornoNFSe;
class TZvNFSe;
} // namespace zvnfs

class TFrmModuloNFSe {
public:
    // The questions and notices go to mensagens (the main module's when null).
    TFrmModuloNFSe(TDMPrincipal& principal, IJanelasNFSeZv& janelas, IMensagens* mensagens = nullptr);
    ~TFrmModuloNFSe();
    TFrmModuloNFSe(const TFrmModuloNFSe&) = delete;
    TFrmModuloNFSe& operator=(const TFrmModuloNFSe&) = delete;

    bool Ok = false;         // out flag of the last code conversion
    QString sProvedor;       // the city's provider name in lower case; "nenhum" when unknown
    QString sFraseSecreta;   // the settings row's secret phrase, in memory only

    // False (after "Necessário selecionar o certificado digital novamente.") when the settings
    // row names no certificate; the engine then stays unconfigured. The engine's own refusals
    // (a city missing from the city list ...) are raised.
    bool CarregarConfiguracoes();
    bool Configurado() const { return m_configurado; }
    // The national standard (a city outside the city list, or one whose shop chose it): the
    // operations below go to the national emitter (TNacionalNFSe), sProvedor "nacional".
    TNacionalNFSe* Nacional() { return m_nacional.get(); }

    // The provider name the city list gives the IBGE city code ("ISSFortaleza", "Ginfes" ...);
    // "Nenhum" when it names none the engine knows.
    QString CodCidadeToProvedor(const QString& sCodCidade);
    // The IBGE code of a state ("35" for "SP"); empty when unknown.
    QString DevolveCodUF(const QString& sUF);

    // The engine's note of the RPS row as EnviarRPS sends it (for the provider in sProvedor).
    void PreencheNota(zvnfs::TNFSe& n, int iCodRPS, bool bDestinatario);
    // Sends the RPS as a batch of one note; bDestinatario false leaves the taker out. False when
    // the engine did not accept it (the row then untouched).
    bool EnviarRPS(int iCodRPS, bool bDestinatario);
    // Why the RPS may not be sent at all, whatever the road (its order cancelled, PIS or COFINS
    // withheld on a day they no longer exist); empty when it may. EnviarRPS refuses it too.
    QString RecusaDoEnvio(int iCodRPS);

    // "EM", "CA", "ERRO" (answered without an issued or cancelled note); ConsultaLote gives an
    // empty text when the consult was given up or ended on the provider's messages.
    QString ConsultaLote(int iCodRPS);
    QString ConsultaNFSe(int iCodRPS);
    // Shows the batch's situation; "OK".
    QString ConsultaSituacao(int iCodRPS);
    // Asks the provider to cancel the issued note (code 1, 2 or 3); the caller reads the row again.
    QString CancelarNFSe(int iCodRPS, int iCodigo, const QString& sMotivo);
    // The second reading of the last cancel reply, for a reply the first reading found no
    // cancellation in: read as a list of notes (the content of outputXML when there is one), a
    // note listed marks the RPS "CA" and shows "CANCELAMENTO DE NFS-e". True when it did; false
    // for "speedgov"'s "Sucesso" false, a reply that lists no note, or one it could not read
    // ("Falha na Leitura do Retorno [...]").
    bool DadosCancelamento(int iCodRPS, const QString& sZVProvedor);

    // A note's page: in the computer's browser (bNavegador), else in the program's page window
    // TFrmImpNFSE. Only http and https addresses are opened.
    void ChamaImpressao(const QString& sURL, bool bNavegador);
    // Opens the program's page window; by default TFrmImpNFSE by class name.
    std::function<void(const QString& sURL)> AbrePaginaSistema;

    QString DevolveSituacaoLote(const QString& sSituacao) const;
    // The text of the element at the end of a path "A|B|C", by plain text search.
    static QString DevolveValorNode(const QString& sNode, const QString& sXML);

    zvnfs::TZvNFSe& ZvNFSe1() { return *m_zvNFSe; }
    TDMPrincipal& Principal() { return m_p; }
    IJanelasNFSeZv& Janelas() { return m_janelas; }

    // The 9-digit control part of the Infisc key: |N x 12 - MMYYYY| cut to 9 digits and padded
    // with zeros (RPS 15 in December 2026: "000121846").
    static QString ControleChaveInfisc(qint64 iNumRps, const QDate& data);
    // The service-list item as the provider takes it: a 4-character code gets its dot (1401 gives
    // 14.01) except for "rj", "tiplan", "isse" and "coplan".
    static QString ItemListaServico(const QString& sItem, const QString& sProvedor);

private:
    void configuraComponente(const TConfigNFSeZv& cfg);
    void preencheNota(zvnfs::TNFSe& n, const QSqlRecord& rps, const TConfigNFSeZv& cfg, bool bDestinatario,
                      QString& sDescImp);
    // The first note a consult's reply lists, written into the row: "EM", "CA" or "ERRO", with
    // the rows of the return-message box.
    // What the provider's note carries that the stored RPS does not (empty: they agree).
    QStringList diferencasNota(const QSqlRecord& rps, const zvnfs::TNFSe& nf);
    QString examinaNota(int iCodRPS, const zvnfs::TRetornoNFSe* ret, const QByteArray& resposta, QStringList& linhas,
                        bool bConsultaLote);

    TDMPrincipal& m_p;
    IJanelasNFSeZv& m_janelas;
    IMensagens& m_msg;
    std::unique_ptr<zvnfs::TZvNFSe> m_zvNFSe;
    std::unique_ptr<TNacionalNFSe> m_nacional;
    bool m_configurado = false;
    bool m_homologacao = true;
};
