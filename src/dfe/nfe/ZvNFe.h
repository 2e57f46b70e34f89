#pragma once
// The NF-e and NFC-e engine as the rest of the system sees it: the fiscal-document component with
// the NF-e settings, its document list, its activity status with the change event, the answers it
// gives the documents and the web-service operations (which status codes mean authorised or
// cancelled, whether the authorisation services apply, which URL and version a service has), the
// texts it computes without a web service (the NFC-e QR code and consult page, the contingency
// key, the schema names) and its e-mail. The DANFE printer is linked by the caller, not owned.
#include "dfe/componente/DFeBase.h"
#include "dfe/core/EnumeracoesNFe.h"
#include "dfe/nfe/ConfiguracoesNFe.h"
#include "dfe/core/Decimal4.h"

#include <QDateTime>
#include <QString>

#include <memory>

class TNFe;
class TNotasFiscais;
class TZvNFeDANFEClass;
class TWebServices;
class TEventoNFe;
class TinutNFe;
class TDownloadNFe;
class TCCeNFe;
class TRetDistDFeInt;
class TRetDownloadNFe;

using zvConversaoNFe::TLayOut;
using zvConversaoNFe::TSchemaNFe;
using zvConversaoNFe::TStatusZvNFe;

class TZvNFe : public TZvDFe {
public:
    TZvNFe();
    ~TZvNFe() override;

    TConfiguracoesNFe& Configuracoes() { return static_cast<TConfiguracoesNFe&>(TZvDFe::Configuracoes()); }
    TNotasFiscais& NotasFiscais() { return *m_notasFiscais; }
    // The objects the operations below fill and read, owned for the component's whole life.
    TCCeNFe& CartaCorrecao() { return *m_cartaCorrecao; }
    TEventoNFe& EventoNFe() { return *m_eventoNFe; }
    TinutNFe& InutNFe() { return *m_inutNFe; }
    TDownloadNFe& DownloadNFe() { return *m_downloadNFe; }
    TRetDistDFeInt& RetDistDFeInt() { return *m_retDistDFeInt; }
    TWebServices& WebServices() { return *m_webServices; }
    TRetDownloadNFe& RetDownloadNFe() { return *m_retDownloadNFe; }
    // The linked printer (set by the caller, not owned).
    TZvNFeDANFEClass* DANFE = nullptr;

    TStatusZvNFe Status() const { return m_status; }
    // Raises OnStatusChange when the status changes.
    void SetStatus(TStatusZvNFe novo);

    QString GetAbout() const override { return QStringLiteral("ZvNFe Ver: 2.0.0a"); }
    // "NFe" or "NFCe", by the configured model.
    QString GetNomeModeloDFe() const override;
    QString GetNameSpaceURI() const override;
    QString NomeServicoToNomeSchema(const QString& nomeServico) const override;
    // The base's e-mail under the status stNFeEmail (back to stIdle also when it fails).
    void EnviarEmail(const QString& sPara, const QString& sAssunto, const QStringList* sMensagem = nullptr,
                     const QStringList* sCC = nullptr, const QStringList* anexos = nullptr,
                     QIODevice* streamNFe = nullptr, const QString& nomeArq = QString(),
                     const QStringList* sReplyTo = nullptr) override;

    // The status codes of an authorised (and processed) document, and of a cancelled one.
    static bool CstatConfirmada(int cStat);
    static bool CstatProcessado(int cStat);
    static bool CstatCancelada(int cStat);
    // Whether the batch goes to the authorisation services (NfeAutorizacao) rather than the older
    // reception ones (NfeRecepcao).
    static bool EhAutorizacao(zvConversaoNFe::TpcnVersaoDF versao, zvConversaoNFe::TpcnModeloDF modelo, int ufCodigo);

    using TZvDFe::LerServicoDeParams;
    using TZvDFe::LerVersaoDeParams;
    // URL and version of a layout's service, in the contingency section when the emission type
    // asks for one.
    void LerServicoDeParams(TLayOut layOutServico, double& versao, QString& url);
    // The version of the layout's service as "0.00" text.
    QString LerVersaoDeParams(TLayOut layOutServico);

    // The URL the NFC-e QR code carries, in the code's version 2: the state's QR address, then
    // "?p=" key|2|tpAmb|IdCSC|hash; issued offline (emission type 9 in the key) key|2|tpAmb|day of
    // issue|vNF|digest|IdCSC|hash, the digest the hexadecimal of the DigestValue's base64 text. The
    // IdCSC goes without leading zeros; the hash is the upper-case SHA-1 of the text before it
    // followed by the CSC. Without the taxpayer's IdCSC and CSC it raises: a QR code made without
    // them would look valid and be refused.
    QString GetURLQRCode(int cUF, TpcnTipoAmbiente tipoAmbiente, const QString& chaveNFe,
                         const QDateTime& dataHoraEmissao, TDecimal4 valorTotalNF, const QString& digestValue);
    // Raises unless the taxpayer's IdCSC and CSC are configured (every NFC-e needs them).
    void VerificarCSC();
    // The state's NFC-e consult page.
    QString GetURLConsultaNFCe(int cUF, TpcnTipoAmbiente tipoAmbiente);
    // The 36-digit contingency key of a document, with its check digit.
    QString GerarChaveContingencia(const TNFe& nfe) const;
    // Which schema an XML belongs to, and the schema file of a layout's service (empty when the
    // layout has no schema; raises when the schemas folder has none of it).
    TSchemaNFe IdentificaSchema(const QString& xml) const;
    QString GerarNomeArqSchema(TLayOut layOut, double versaoServico);

    // The operations: each checks its inputs, fills the matching object of WebServices and runs
    // it; a failed run is the component's error (raised, or false when the log hook takes it).
    // Sends the loaded documents as one batch (at most 50), signed and validated first, and
    // prints the confirmed ones when asked and a DANFE is linked. A batch of one document is
    // always sent synchronously (WebServices().Envia).
    bool Enviar(const QString& ALote, bool Imprimir = true, bool Sincrono = false);
    bool Enviar(int ALote, bool Imprimir = true, bool Sincrono = false);
    // Sends the events of EventoNFe (at most 20).
    bool EnviarEvento(int idLote);
    // Cancels every loaded document, each by its own cancellation event.
    bool Cancelamento(const QString& AJustificativa, int ALote = 0);
    // Sends the correction letters of CartaCorrecao.
    bool EnviarCartaCorrecao(int idLote);
    // Situation of one key (the loaded documents are dropped first) or of every loaded document.
    bool Consultar(const QString& AChave = QString());
    bool Inutilizar(const QString& ACNPJ, const QString& AJustificativa, int AAno, int ASerie, int ANumInicial,
                    int ANumFinal);
    bool ConsultaNFeDest(const QString& CNPJ, zvConversaoNFe::TpcnIndicadorNFe IndNFe,
                         zvConversao::TpcnIndicadorEmissor IndEmi, const QString& ultNSU);
    // Downloads the keys of DownloadNFe.
    bool Download();
    bool AdministrarCSC(const QString& ARaizCNPJ, zvConversao::TpcnIndOperacao AIndOP, int AIdCSC,
                        const QString& ACodigoCSC);
    // Distribution of the documents of interest; NSUs are 15-digit texts.
    bool DistribuicaoDFe(int AcUFAutor, const QString& ACNPJCPF, const QString& AultNSU, const QString& ANSU);
    bool DistribuicaoDFePorUltNSU(int AcUFAutor, const QString& ACNPJCPF, const QString& AultNSU);
    bool DistribuicaoDFePorNSU(int AcUFAutor, const QString& ACNPJCPF, const QString& ANSU);
    bool DistribuicaoDFePorChaveNFe(int AcUFAutor, const QString& ACNPJCPF, const QString& AchNFe);
    bool ExecutarDistribuicaoDFe(int AcUFAutor, const QString& ACNPJCPF, const QString& AultNSU,
                                 const QString& ANSU, const QString& AchNFe);

protected:
    std::unique_ptr<TConfiguracoes> CriarConfiguracoes() override;

private:
    TStatusZvNFe m_status = TStatusZvNFe::stIdle;
    // Made in this order, after the base, and freed in the same order.
    std::unique_ptr<TNotasFiscais> m_notasFiscais;
    std::unique_ptr<TCCeNFe> m_cartaCorrecao;
    std::unique_ptr<TEventoNFe> m_eventoNFe;
    std::unique_ptr<TinutNFe> m_inutNFe;
    std::unique_ptr<TDownloadNFe> m_downloadNFe;
    std::unique_ptr<TRetDistDFeInt> m_retDistDFeInt;
    std::unique_ptr<TWebServices> m_webServices;
    std::unique_ptr<TRetDownloadNFe> m_retDownloadNFe;
};

// The check digit of a contingency key: modulus 11 over its first 35 digits (weights 2 to 9 from
// the right); false, with digito 0, when the key has not exactly 35 digits.
bool GerarDigitoChaveContingencia(int& digito, const QString& chave);
