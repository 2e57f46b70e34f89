#pragma once
// The base of every fiscal-document engine component: owns the settings and the certificate and
// transport facade, holds the services ini and answers which URL and version serve a service,
// finds schema files, saves XML files in UTF-8, and is the one place where the engine logs and
// raises its errors.
#include "dfe/componente/Configuracoes.h"
#include "dfe/componente/DFeBaseEmail.h"
#include "dfe/componente/ServicosIni.h"
#include "dfe/ssl/Transporte.h"

#include <QByteArray>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <exception>
#include <functional>
#include <memory>

class IMensagens;
class QIODevice;

class TZvDFe {
public:
    using TGerarLog = std::function<void(const QString& aLogLine, bool& tratado)>;
    using TTransmitError = std::function<void(int httpError, int internalError, const QString& url,
                                              const QByteArray& dadosEnviados, const QString& soapAction,
                                              bool& retentar, bool& tratado)>;

    TZvDFe();
    virtual ~TZvDFe();
    TZvDFe(const TZvDFe&) = delete;
    TZvDFe& operator=(const TZvDFe&) = delete;

    TConfiguracoes& Configuracoes();
    TDFeSSL& SSL() { return m_ssl; }
    // Run before every signature (the facade's AntesDeAssinar).
    void SetOnAntesDeAssinar(TDFeSSLAntesDeAssinar evento) { m_ssl.AntesDeAssinar = std::move(evento); }

    // The linked mail component, not owned; it clears itself here when the component goes.
    QPointer<TVAZuDevo> MAIL;
    TGerarLog OnGerarLog;
    TTransmitError OnTransmitError;
    // Raised by the engines built on this base when their status changes.
    std::function<void(TZvDFe& sender)> OnStatusChange;
    // Where web-service log lines are shown when the settings ask for it; none shows nothing.
    IMensagens* Mensagens = nullptr;

    virtual QString GetAbout() const { return QStringLiteral("ZvDFe Ver: 0.1.0a"); }
    virtual QString GetNomeModeloDFe() const { return {}; }
    virtual QString GetNameSpaceURI() const { return {}; }
    virtual QString NomeServicoToNomeSchema(const QString&) const { return {}; }

    // Files Gravar writes are readable by their owner alone (an engine whose files may quote a
    // login sets it).
    bool GravarSomenteDono = false;
    // Saves an XML file in UTF-8; false when the error was handled by the log hook.
    bool Gravar(const QString& nomeArquivo, QByteArray conteudoXML, const QString& aPath = QString(),
                bool conteudoEhUTF8 = true);
    // One e-mail through MAIL: sPara split at ";" (else ","), a part in double quotes taken whole;
    // sMensagem the HTML body, its text without tags the plain one; StreamNFe attached as nomeArq.
    virtual void EnviarEmail(const QString& sPara, const QString& sAssunto, const QStringList* sMensagem = nullptr,
                             const QStringList* sCC = nullptr, const QStringList* anexos = nullptr,
                             QIODevice* streamNFe = nullptr, const QString& nomeArq = QString(),
                             const QStringList* sReplyTo = nullptr);
    void AchaArquivoSchema(const QString& nomeSchema, double& versao, QString& arqSchema);
    virtual void CarregarParams(bool somenteSeNaoCarregado = true);
    void LerServicoChaveDeParams(const QString& nomeSessao, const QString& nomeServico, double& versao, QString& url);
    void LerServicoDeParams(const QString& modeloDFe, const QString& uf, TpcnTipoAmbiente tipoAmbiente,
                            const QString& nomeServico, double& versao, QString& url);
    virtual double LerVersaoDeParams(const QString& modeloDFe, const QString& uf, TpcnTipoAmbiente tipoAmbiente,
                                     const QString& nomeServico, double versaoBase);
    virtual QString LerURLDeParams(const QString& modeloDFe, const QString& uf, TpcnTipoAmbiente tipoAmbiente,
                                   const QString& nomeServico, double versaoBase);
    const TIniServicos& IniParams() const { return m_iniParams; }

    void FazerLog(const QString& msg, bool& tratado);
    // Logs "ERRO: " + the text and raises EZvDFeException, unless the log hook handled the line.
    void GerarException(const QString& msg, const std::exception* e = nullptr);

    // The message of any exception, as the engine reports it.
    static QString MensagemDe(const std::exception& e);

protected:
    virtual std::unique_ptr<TConfiguracoes> CriarConfiguracoes();

private:
    TDFeSSL m_ssl;
    std::unique_ptr<TConfiguracoes> m_configuracoes;
    QStringList m_listaDeSchemas;
    TIniServicos m_iniParams;
    bool m_iniParamsCarregado = false;
};

// A version as the services ini and the schema files write it: two decimals, "." separator.
QString VersaoComDuasCasas(double versao);
