#pragma once
// The template of one call to a tax-authority web service: descendants say which URL, service and
// message, and how to read the reply; the base fixes the order of the steps, the SOAP 1.2
// envelope, the saved request and reply files, the certificate-expiry check, the retry hook for
// transmission errors, logging and error reporting.
#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <exception>
#include <functional>

class TZvDFe;
class TConfiguracoes;
struct TGeradorOpcoes;

class TDFeWebService {
public:
    explicit TDFeWebService(TZvDFe* owner);
    virtual ~TDFeWebService() = default;
    TDFeWebService(const TDFeWebService&) = delete;
    TDFeWebService& operator=(const TDFeWebService&) = delete;

    // The last run's reply and what was made of it, emptied; the inputs set for the next run stay.
    // Every run begins with it (PrepararServico).
    virtual void Clear();
    // Back to as made: Clear, and the inputs of the last use too (the batch, the receipt ...), so
    // that nothing read afterwards can come from an earlier exchange. A caller that starts a new
    // exchange calls it before it sets the inputs.
    virtual void Reinicia() { Clear(); }
    virtual bool Executar();
    // The class name used in the engine's messages.
    virtual QString NomeClasse() const { return QStringLiteral("TDFeWebService"); }

    QString SoapVersion;
    QString SoapEnvelopeAtributtes;
    QString HeaderElement;
    QString BodyElement;
    QString CabMsg;
    QByteArray DadosMsg;
    QByteArray EnvelopeSoap;
    QByteArray RetornoWS;
    QByteArray RetWS;
    QString Msg;
    QString URL;
    QString VersaoServico;
    QString ArqEnv;
    QString ArqResp;
    QString Servico;
    QString SoapAction;
    QString MimeType;

    // Prepares a message writer with the general settings' text options and sets the shared
    // time-zone settings from the web-service settings; every request message is written after it.
    void AplicarOpcoesGerador(TGeradorOpcoes& opcoes) const;

    // The clock the expiry check reads; the machine's by default.
    std::function<QDateTime()> Agora = [] { return QDateTime::currentDateTime(); };

protected:
    virtual void RegistrarLog(const QString& texto, bool exibir);
    virtual void LevantarErro(const QString& texto, const std::exception* e = nullptr);
    virtual void PrepararServico();
    virtual void DefinirServicoEAction();
    virtual void DefinirURL();
    virtual void DefinirDadosMsg();
    virtual void MontarEnvelopeSoap();
    virtual void GravarEnvio();
    virtual void EnviarDados();
    virtual bool TratarResposta();
    virtual void GravarResposta();
    virtual void FinalizarServico() {}
    virtual QString NameSpaceServico() const;
    // Signs the message through the facade into DadosMsg; a failure is reported with the context
    // text msgErro in front of the signer's message.
    virtual void AssinarDadosMsg(const QByteArray& xml, const QString& docElement, const QString& infElement,
                                 const QString& msgErro = QString(), const QString& signatureNode = QString(),
                                 const QString& selectionNamespaces = QString(), const QString& idSignature = QString());
    virtual QString MontarMsgLog() { return {}; }
    virtual QString MontarMsgErro(const std::exception&) { return {}; }
    virtual QString MontarCabecalho();
    virtual QString GerarVersaoDadosSoap();
    virtual QString MontarUFSoap();
    virtual QString PrefixoArquivo();

    // A signed text holds a Signature element.
    static bool TemAssinatura(const QByteArray& xml);

    TZvDFe* FPDFeOwner;
    TConfiguracoes* FPConfiguracoes;

private:
    bool executaPreparado(); // the steps after the preparation, up to the reply saved
    int m_errosTratados = 0; // errors reported during this run that the log hook took
};
