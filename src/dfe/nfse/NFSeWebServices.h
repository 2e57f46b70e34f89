#pragma once
// The NFS-e web-service operations over the generic SOAP call of dfe/componente. Nothing about a
// provider is hard-wired beyond what the engine's code must branch on: the envelope of every
// call is the provider file's template (%SenhaMsg%, %NameSpace%, %CabMsg%, %DadosMsg%), and the
// namespaces, prefixes, header message, password data, SOAP actions, URLs, schema names and
// signing switches come from the city's settings (TConfiguracoesNFSe).
//
// Exchanged files: the request and reply of a call are kept only when WebServices.Salvar is set
// (nothing is saved by default), in Arquivos.PathCopias (else PathSalvar): the message as signed
// (Geral.Salvar) and its envelope once it went, also when the provider refused it or left it
// unanswered, and the reply's envelope as it came, before it is read. Each file is readable by
// its owner alone; the passwords, phrase and
// access key of the settings never reach a saved file or a log line ("********" in their
// place). Values that come from a reply or a note (a protocol, a note number) are reduced to
// letters and digits before they name a file, and a file whose path would leave its folder is
// not written.
#include "dfe/componente/WebService.h"
#include "dfe/nfse/ConversaoNFSe.h"
#include "dfe/nfse/ProvedoresNFSe.h"

#include <QDateTime>
#include <QSet>
#include <QString>

#include <functional>
#include <memory>

namespace zvnfs {

class TZvNFSe;
class TNotasFiscais;
class TConfiguracoesNFSe;
class TNFSeG;
class TRetornoNFSe;
class TretEnvLote;
class TretSitLote;
class TretCancNFSe;

// A link a reply gives for a note, as the engine keeps it: an absolute http or https address,
// percent-encoded; anything else (another scheme, a file, a relative text) gives the empty text,
// so a provider's text is never handed to the system as something to open.
QString LinkNFSeSeguro(const QString& link);

class TNFSeWebService : public TDFeWebService {
public:
    TNFSeWebService(TZvNFSe& owner, TNotasFiscais* notas);
    ~TNFSeWebService() override;

    void Clear() override;
    QString NomeClasse() const override { return QStringLiteral("TNFSeWebService"); }
    // The holder reports an operation's failure through it; the secrets of the settings are
    // masked in the text and in the error's message.
    void LevantarErro(const QString& texto, const std::exception* e = nullptr) override;

    TnfseProvedor Provedor = TnfseProvedor::proNenhum;
    TStatusZvNFSe Status = TStatusZvNFSe::stNFSeIdle;
    TLayOutNFSe Layout = TLayOutNFSe::LayNfseRecepcaoLote;
    QString NameSpaceDad, NameSpaceCab, URI, URISig, URIRef, TagI, TagF, DadosSenha, DadosEnvelope, aMsg,
        Separador, Prefixo2, Prefixo3, Prefixo4, NameSpace, DefTipos, Cabecalho, xsdServico, VersaoXML;
    TVersaoNFSe VersaoNFSe = TVersaoNFSe::ve100;
    QString xSignatureNode, xDSIGNSLote, xIdSignature, HashIdent, TagGrupo, docElemento, infElemento;
    QString vNotas, XML_NFSe, Protocolo;
    double DataRecebimento = 0;
    // The reader of the last reply that listed issued notes (none before one came).
    TRetornoNFSe* RetornoNFSe() const { return m_retornoNFSe.get(); }

    // Whether the last failed call posted its request without a reply coming back (a time-out, a
    // dropped connection): the provider may have taken it.
    bool SemResposta() const { return m_semResposta; }

    // The text with every secret of the settings masked (what logs and saved files get).
    QString SemSegredos(const QString& texto) const;
    QByteArray SemSegredos(const QByteArray& texto) const;

protected:
    void RegistrarLog(const QString& texto, bool exibir) override;
    void PrepararServico() override;
    void DefinirURL() override;
    void MontarEnvelopeSoap() override;
    void EnviarDados() override;
    void GravarEnvio() override;
    void GravarResposta() override;
    void FinalizarServico() override;
    QString MontarCabecalho() override;
    QString GerarVersaoDadosSoap() override;

    // The operation's envelope (its settings' text for the current Layout) with the message put
    // in, as MontarEnvelopeSoap writes it.
    QString EnvelopeCom(const QString& envelope, const QString& dadosMsg) const;
    QString EnvelopeDaOperacao() const;
    // Whether the message travels escaped, as the text of its element (then nothing of the
    // envelope is in scope of it).
    bool MensagemComoTexto() const;
    // The message as the provider takes it (Pronim's without the ABRASF namespace).
    QString ComoPostada(QString dados) const;
    // A text of the message inside the operation's envelope, when the message travels inline.
    QString NoEnvelope(const QString& dados) const;
    // The namespace declarations in scope where an inline message stands in the envelope, as
    // attributes; empty for a message sent as text.
    QString DeclaracoesNoEnvelope() const;
    void CarregarParametros(bool incluiEncodingCab);
    void PrepararGerador();
    void IncluirRpsAssinado(const QString& xml);
    // The signed RPS of the notes into vNotas, signed again in the namespaces the batch declares
    // above them when they were signed in others: inclusive canonicalisation takes those
    // declarations into each RPS's digest. moldura builds the batch around the notes it is given.
    void IncluirRpsAssinadosNoLote(TNotasFiscais& notas, const std::function<QString(const QString&)>& moldura);
    void IncluirRps(const QString& xml);
    void DefinirTagsGrupo();
    void DefinirAssinaturaLote(const QString& sufixo);
    void AjustarDeclaracaoXml(bool incluiEncoding);
    QString ExtrairRetorno(const QString& grupo);
    QString ExtrairGrupo(const QString& grupo);
    bool ProcessarListaNFSe();
    QString MontarRetornoNFSe(const QString& xmlNota) const;
    static QString RemoverTexto(const QString& texto, const QString& em) { return QString(em).remove(texto); }

    // The message summaries of a reply's messages, as every operation writes them; codes "L000"
    // and "A0000" are no errors.
    void AcrescentarMensagem(const QString& codigo, const QString& mensagem, const QString& correcao);
    // Saves a text under the folder with a name made of the prefix (letters and digits only) and
    // the part; false when nothing was written. An exchanged message has the settings' secrets
    // masked; a fiscal document (semMascara) is written byte for byte as it came.
    bool GravarArquivo(const QString& pasta, const QString& prefixo, const QString& parte, const QByteArray& conteudo,
                       bool semMascara = false);
    // The request or reply of a call ("<prefix>-<part>.xml" and "-soap.xml"), when asked for.
    void GravarTroca(const QString& parte, const QByteArray& dados, const QByteArray& soap);
    // Signs DadosMsg on the element pair; the context text goes in front of the signer's error.
    void AssinarDados(const QString& docElement, const QString& infElement, const QString& contexto);
    // DadosMsg as text, and back.
    QString Dados() const;
    void SetDados(const QString& t);
    // Raises "A funcionalidade [nome] não foi disponibilizada pelo provedor: " + provider when the
    // message or the envelope is empty.
    void ExigirFuncionalidade(const QString& nome);
    // Raises that text whatever was written (a step the provider's layout lacks).
    void RecusarFuncionalidade(const QString& nome);
    // The schema file of a request: in the provider family's folder under the schemas folder when
    // the family ships one, else in the schemas folder itself.
    QString ArquivoSchema(const QString& nome) const;
    // SOAP action of the settings with the city's URL name put in.
    QString AcaoComNomeURL(const QString& acao) const;

    TZvNFSe& ZvNFSe() { return m_zvNFSe; }
    TConfiguracoesNFSe& ConfiguracoesNFSe() const { return *FPConfiguracoesNFSe; }
    TNotasFiscais& Notas() const { return *FNotasFiscais; }
    bool Homologacao() const;

    TConfiguracoesNFSe* FPConfiguracoesNFSe;
    TNotasFiscais* FNotasFiscais;
    bool CabecalhoStr = false, DadosStr = false;
    std::unique_ptr<TNFSeG> m_gerar; // the builder of the current call
    std::unique_ptr<TRetornoNFSe> m_retornoNFSe;

private:
    TZvNFSe& m_zvNFSe;
    bool m_semResposta = false;
    QString m_prefixoTroca; // names the copies of this run's request and reply alike
    QString m_corpoRecebido; // the reply body as it came, for the issued notes
};

// ------------------------------------------------------------------ sending

class TNFSeEnviarLoteRPS : public TNFSeWebService {
public:
    TNFSeEnviarLoteRPS(TZvNFSe& owner, TNotasFiscais& notas);
    ~TNFSeEnviarLoteRPS() override;
    void Clear() override;
    QString NomeClasse() const override { return QStringLiteral("TNFSeEnviarLoteRPS"); }
    QString NumeroLote;
    TretEnvLote* RetEnvLote() const { return m_retEnvLote.get(); }

protected:
    void DefinirServicoEAction() override;
    void DefinirURL() override;
    void DefinirDadosMsg() override;
    bool TratarResposta() override;
    QString MontarMsgLog() override { return aMsg; }
    QString PrefixoArquivo() override { return NumeroLote; }
    std::unique_ptr<TretEnvLote> m_retEnvLote;
};

// Builds and signs the batch request and saves it, sending nothing.
class TNFSeGerarLoteRPS : public TNFSeEnviarLoteRPS {
public:
    TNFSeGerarLoteRPS(TZvNFSe& owner, TNotasFiscais& notas);
    void Clear() override;
    bool Executar() override;
    QString NomeClasse() const override { return QStringLiteral("TNFSeGerarLoteRPS"); }
    QString NumeroLoteGerar;

protected:
    void DefinirDadosMsg() override;
    bool TratarResposta() override;
    void GravarEnvio() override;
};

// A batch for synchronous processing. It counts as issued only when the reply carried a note:
// a protocol with the provider's messages and no note is a failure with those messages.
class TNFSeEnviarSincrono : public TNFSeWebService {
public:
    TNFSeEnviarSincrono(TZvNFSe& owner, TNotasFiscais& notas);
    ~TNFSeEnviarSincrono() override;
    void Clear() override;
    QString NomeClasse() const override { return QStringLiteral("TNFSeEnviarSincrono"); }
    QString NumeroLote;
    TretEnvLote* RetEnvLote() const { return m_retEnvLote.get(); }

protected:
    void DefinirServicoEAction() override;
    void DefinirURL() override;
    void DefinirDadosMsg() override;
    bool TratarResposta() override;
    QString MontarMsgLog() override { return aMsg; }
    QString PrefixoArquivo() override { return NumeroLote; }
    std::unique_ptr<TretEnvLote> m_retEnvLote;
};

class TNFSeGerarNFSe : public TNFSeWebService {
public:
    TNFSeGerarNFSe(TZvNFSe& owner, TNotasFiscais& notas);
    void Clear() override;
    QString NomeClasse() const override { return QStringLiteral("TNFSeGerarNFSe"); }
    QString NumeroRps, NumeroLote, Situacao;

protected:
    void DefinirServicoEAction() override;
    void DefinirURL() override;
    void DefinirDadosMsg() override;
    bool TratarResposta() override;
    QString MontarMsgLog() override { return aMsg; }
    QString PrefixoArquivo() override { return NumeroRps; }
};

// ------------------------------------------------------------------ consults

class TNFSeConsultarSituacaoLoteRPS : public TNFSeWebService {
public:
    TNFSeConsultarSituacaoLoteRPS(TZvNFSe& owner, TNotasFiscais& notas);
    ~TNFSeConsultarSituacaoLoteRPS() override;
    void Clear() override;
    bool Executar() override;
    QString NomeClasse() const override { return QStringLiteral("TNFSeConsultarSituacaoLoteRPS"); }
    QString NumeroLote;
    const QString& Situacao() const { return m_situacao; }
    TretSitLote* RetSitLote() const { return m_retSitLote.get(); }
    // How the consult waits between calls (milliseconds); the system's sleep unless replaced.
    std::function<void(int ms)> Esperar;

protected:
    void DefinirServicoEAction() override;
    void DefinirURL() override;
    void DefinirDadosMsg() override;
    bool TratarResposta() override;
    QString MontarMsgLog() override { return aMsg; }
    QString PrefixoArquivo() override { return Protocolo; }
    bool MontarMensagensSituacao();

private:
    QString m_situacao;
    std::unique_ptr<TretSitLote> m_retSitLote;
};

class TNFSeConsultarLoteRPS : public TNFSeWebService {
public:
    TNFSeConsultarLoteRPS(TZvNFSe& owner, TNotasFiscais& notas);
    void Clear() override;
    QString NomeClasse() const override { return QStringLiteral("TNFSeConsultarLoteRPS"); }
    QString NumeroLote;

protected:
    void DefinirServicoEAction() override;
    void DefinirURL() override;
    void DefinirDadosMsg() override;
    bool TratarResposta() override;
    QString MontarMsgLog() override { return aMsg; }
    QString PrefixoArquivo() override { return Protocolo; }
};

class TNFSeConsultarNFSeRPS : public TNFSeWebService {
public:
    TNFSeConsultarNFSeRPS(TZvNFSe& owner, TNotasFiscais& notas);
    void Clear() override;
    QString NomeClasse() const override { return QStringLiteral("TNFSeConsultarNFSeRPS"); }
    QString NumeroRps, Serie, Tipo;

protected:
    void DefinirServicoEAction() override;
    void DefinirURL() override;
    void DefinirDadosMsg() override;
    bool TratarResposta() override;
    QString MontarMsgLog() override { return aMsg; }
    QString PrefixoArquivo() override { return NumeroRps + Serie; }
};

class TNFSeConsultarNFSe : public TNFSeWebService {
public:
    TNFSeConsultarNFSe(TZvNFSe& owner, TNotasFiscais& notas);
    void Clear() override;
    QString NomeClasse() const override { return QStringLiteral("TNFSeConsultarNFSe"); }
    QDateTime DataInicial, DataFinal;
    QString NumeroNFSe;
    int Pagina = 1;
    QString CNPJTomador, IMTomador, NomeInter, CNPJInter, IMInter, Serie;

protected:
    void DefinirServicoEAction() override;
    void DefinirURL() override;
    void DefinirDadosMsg() override;
    bool TratarResposta() override;
    QString MontarMsgLog() override { return aMsg; }
    QString PrefixoArquivo() override;
};

// ------------------------------------------------------------------ cancel and substitute

class TNFSeCancelarNFSe : public TNFSeWebService {
public:
    TNFSeCancelarNFSe(TZvNFSe& owner, TNotasFiscais& notas);
    ~TNFSeCancelarNFSe() override;
    void Clear() override;
    QString NomeClasse() const override { return QStringLiteral("TNFSeCancelarNFSe"); }
    QString NumeroNFSe, CodigoCancelamento, MotivoCancelamento;
    double DataHora = 0;
    TretCancNFSe* RetCancNFSe() const { return m_retCancNFSe.get(); }

protected:
    void DefinirServicoEAction() override;
    void DefinirURL() override;
    void DefinirDadosMsg() override;
    bool TratarResposta() override;
    void GravarResposta() override;
    QString MontarMsgLog() override { return aMsg; }
    QString PrefixoArquivo() override { return NumeroNFSe; }

private:
    std::unique_ptr<TretCancNFSe> m_retCancNFSe;
};

class TNFSeSubstituirNFSe : public TNFSeWebService {
public:
    TNFSeSubstituirNFSe(TZvNFSe& owner, TNotasFiscais& notas);
    void Clear() override;
    QString NomeClasse() const override { return QStringLiteral("TNFSeSubstituirNFSe"); }
    QString NumeroNFSe, CodigoCancelamento, MotivoCancelamento, NumeroRps;

protected:
    void DefinirServicoEAction() override;
    void DefinirURL() override;
    void DefinirDadosMsg() override;
    bool TratarResposta() override;
    QString MontarMsgLog() override { return aMsg; }
    QString PrefixoArquivo() override { return NumeroNFSe; }
};

// ------------------------------------------------------------------ sessions and the generic call

class TNFSeAbrirSessao : public TNFSeWebService {
public:
    TNFSeAbrirSessao(TZvNFSe& owner, TNotasFiscais& notas);
    void Clear() override;
    QString NomeClasse() const override { return QStringLiteral("TNFSeAbrirSessao"); }
    QString NumeroLote;

protected:
    void DefinirServicoEAction() override;
    void DefinirURL() override;
    void DefinirDadosMsg() override;
    bool TratarResposta() override;
    QString MontarMsgLog() override { return aMsg; }
    QString PrefixoArquivo() override { return NumeroLote; }
};

class TNFSeFecharSessao : public TNFSeWebService {
public:
    TNFSeFecharSessao(TZvNFSe& owner, TNotasFiscais& notas);
    void Clear() override;
    QString NomeClasse() const override { return QStringLiteral("TNFSeFecharSessao"); }
    QString NumeroLote;

protected:
    void DefinirServicoEAction() override;
    void DefinirURL() override;
    void DefinirDadosMsg() override;
    bool TratarResposta() override;
    QString MontarMsgLog() override { return aMsg; }
    QString PrefixoArquivo() override { return NumeroLote; }
};

// A ready XML posted to a given URL with a given SOAP action; the reply's SOAP body comes back.
class TNFSeEnvioWebService : public TNFSeWebService {
public:
    explicit TNFSeEnvioWebService(TZvNFSe& owner);
    void Clear() override;
    QString NomeClasse() const override { return QStringLiteral("TNFSeEnvioWebService"); }
    QString XMLEnvio, URLEnvio, SoapActionEnvio;

protected:
    void DefinirServicoEAction() override;
    void DefinirURL() override;
    void DefinirDadosMsg() override;
    bool TratarResposta() override;
    QString MontarMsgErro(const std::exception& e) override;
    QString GerarVersaoDadosSoap() override;
    QString PrefixoArquivo() override { return QStringLiteral("envio"); }

private:
    QString m_versao;
};

} // namespace zvnfs
