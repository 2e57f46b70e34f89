#pragma once
// The NF-e and NFC-e engine as the rest of the system sees it: the fiscal-document component with
// the NF-e settings, its document list, its activity status with the change event, the answers it
// gives the documents and the web-service operations (which status codes mean authorised or
// cancelled, whether the authorisation services apply, which URL and version a service has), the
// texts it computes without a web service (the NFC-e QR code and consult page, the contingency
// key, the schema names) and its e-mail. The DANFE printer is linked by the caller, not owned.
#include "fiscal/core/DFeBase.h"
#include "fiscal/core/EnumeracoesNFe.h"
#include "fiscal/nfe/ConfiguracoesNFe.h"
#include "fiscal/nfe/Decimal4.h"

#include <QDateTime>
#include <QString>

#include <memory>

class TNFe;
class TNotasFiscais;
class TZvNFeDANFEClass;

using zvConversaoNFe::TLayOut;
using zvConversaoNFe::TSchemaNFe;
using zvConversaoNFe::TStatusZvNFe;

class TZvNFe : public TZvDFe {
public:
    TZvNFe();
    ~TZvNFe() override;

    TConfiguracoesNFe& Configuracoes() { return static_cast<TConfiguracoesNFe&>(TZvDFe::Configuracoes()); }
    TNotasFiscais& NotasFiscais() { return *m_notasFiscais; }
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

    // The URL the NFC-e QR code carries. Without the taxpayer's IdCSC and CSC it raises: a QR
    // code made without them would look valid and be refused.
    QString GetURLQRCode(int cUF, TpcnTipoAmbiente tipoAmbiente, const QString& chaveNFe, const QString& destinatario,
                         const QDateTime& dataHoraEmissao, TDecimal4 valorTotalNF, TDecimal4 valorTotalICMS,
                         const QString& digestValue);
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

protected:
    std::unique_ptr<TConfiguracoes> CriarConfiguracoes() override;

private:
    TStatusZvNFe m_status = TStatusZvNFe::stIdle;
    std::unique_ptr<TNotasFiscais> m_notasFiscais;
};

// The check digit of a contingency key: modulus 11 over its first 35 digits (weights 2 to 9 from
// the right); false, with digito 0, when the key has not exactly 35 digits.
bool GerarDigitoChaveContingencia(int& digito, const QString& chave);
