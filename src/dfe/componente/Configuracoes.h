#pragma once
// Settings of a fiscal-document engine component, in four groups: general behaviour, web-service
// environment, certificate and file locations. The write accessors that concern the certificate
// and transport pass their value on to the component's facade at once.
#include "dfe/componente/DFeBaseTipos.h"
#include "dfe/core/Estados.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <memory>

class TZvDFe;
class TConfiguracoes;
class TDFeSSL;

class TGeralConf {
public:
    explicit TGeralConf(TConfiguracoes* conf) : m_conf(conf) {}
    virtual ~TGeralConf() = default;
    virtual void Assign(const TGeralConf& o);

    TSSLLib SSLLib() const { return m_sslLib; }
    void SetSSLLib(TSSLLib v);
    TSSLCryptLib SSLCryptLib() const { return m_crypt; }
    void SetSSLCryptLib(TSSLCryptLib v);
    TSSLHttpLib SSLHttpLib() const { return m_http; }
    void SetSSLHttpLib(TSSLHttpLib v);
    TSSLXmlSignLib SSLXmlSignLib() const { return m_sign; }
    void SetSSLXmlSignLib(TSSLXmlSignLib v);
    TpcnTipoEmissao FormaEmissao() const { return m_formaEmissao; }
    void SetFormaEmissao(TpcnTipoEmissao v);
    int FormaEmissaoCodigo() const { return m_formaEmissaoCodigo; }
    // The alert template; its default when empty or without any of the five markers.
    QString GetFormatoAlerta() const;
    void SetFormatoAlerta(const QString& v) { m_formatoAlerta = v; }

    bool Salvar = true;
    bool ExibirErroSchema = true;
    bool RetirarAcentos = true;
    bool RetirarEspacos = true;
    bool IdentarXML = false;
    bool ValidarDigest = true;

    static QString FormatoAlertaPadrao();

private:
    void recalculaSSLLib();
    TConfiguracoes* m_conf;
    TSSLLib m_sslLib = libNone;
    TSSLCryptLib m_crypt = cryNone;
    TSSLHttpLib m_http = httpNone;
    TSSLXmlSignLib m_sign = xsNone;
    bool m_aplicandoPacote = false;
    TpcnTipoEmissao m_formaEmissao = TpcnTipoEmissao::teNormal;
    int m_formaEmissaoCodigo = 1;
    QString m_formatoAlerta = FormatoAlertaPadrao();
};

class TWebServicesConf {
public:
    explicit TWebServicesConf(TConfiguracoes* conf) : m_conf(conf) {}
    virtual ~TWebServicesConf() = default;
    virtual void Assign(const TWebServicesConf& o);
    // Params from the services ini file when it exists, else from the embedded resource.
    virtual void LerParams();
    virtual QString LerParamsArquivo(); // empty when there is no file
    virtual QString LerParamsRecurso();

    QString ResourceName = QStringLiteral("ZvServicos");
    bool Visualizar = false;
    // How the UTC offsets of the messages' date-times are found (the system's by default).
    zvAuxiliar::TTimeZoneConf& TimeZoneConf() { return m_timeZoneConf; }
    const zvAuxiliar::TTimeZoneConf& TimeZoneConf() const { return m_timeZoneConf; }
    quint32 AguardarConsultaRet = 0;
    bool AjustaAguardaConsultaRet = false;
    bool Salvar = false;
    QString QuebradeLinha = QStringLiteral("|");

    // The connect time-out, milliseconds.
    int TimeOut() const { return m_timeOut; }
    void SetTimeOut(int v);
    // How long a reply may keep silent, milliseconds (TDFeSSL::TempoResposta).
    int TempoResposta() const { return m_tempoResposta; }
    void SetTempoResposta(int v);
    const QString& UF() const { return m_uf; }
    void SetUF(const QString& v); // anything but one of the 27 abbreviations is ignored
    int UFCodigo() const { return m_ufCodigo; }
    TpcnTipoAmbiente Ambiente() const { return m_ambiente; }
    void SetAmbiente(TpcnTipoAmbiente v);
    int AmbienteCodigo() const { return zvConversao::TipoAmbienteToStr(m_ambiente).toInt(); }
    const QString& ProxyHost() const { return m_proxyHost; }
    void SetProxyHost(const QString& v);
    const QString& ProxyPort() const { return m_proxyPort; }
    void SetProxyPort(const QString& v);
    const QString& ProxyUser() const { return m_proxyUser; }
    void SetProxyUser(const QString& v);
    const QString& ProxyPass() const { return m_proxyPass; }
    void SetProxyPass(const QString& v);
    int Tentativas() const { return m_tentativas; }
    void SetTentativas(int v) { m_tentativas = v <= 0 ? 5 : v; }
    quint32 IntervaloTentativas() const { return m_intervalo; }
    void SetIntervaloTentativas(quint32 v) { m_intervalo = v <= 1000 ? 1000 : v; }
    const QStringList& Params() const { return m_params; }
    void SetParams(const QStringList& v) { m_params = v; }

private:
    TConfiguracoes* m_conf;
    int m_timeOut = 5000;
    int m_tempoResposta = 30000;
    QString m_uf = QStringLiteral("SP");
    int m_ufCodigo = 35;
    TpcnTipoAmbiente m_ambiente = TpcnTipoAmbiente::taHomologacao;
    QString m_proxyHost, m_proxyPort, m_proxyUser, m_proxyPass;
    int m_tentativas = 5;
    quint32 m_intervalo = 1000;
    QStringList m_params;
    zvAuxiliar::TTimeZoneConf m_timeZoneConf;
};

class TCertificadosConf {
public:
    explicit TCertificadosConf(TConfiguracoes* conf) : m_conf(conf) {}
    virtual ~TCertificadosConf() = default;
    virtual void Assign(const TCertificadosConf& o);

    const QString& ArquivoPFX() const { return m_arquivoPFX; }
    void SetArquivoPFX(const QString& v);
    const QByteArray& DadosPFX() const { return m_dadosPFX; }
    void SetDadosPFX(const QByteArray& v);
    const QString& NumeroSerie() const { return m_numeroSerie; }
    void SetNumeroSerie(const QString& v); // kept without spaces, in upper case
    // The password is kept only scrambled, with a key made afresh on every change.
    QByteArray GetSenha() const;
    void SetSenha(const QByteArray& v);
    // What is held in memory for the password (for checks: never the password itself).
    const QByteArray& SenhaGuardada() const { return m_senhaEmbaralhada; }

    bool VerificarValidade = true;

private:
    TConfiguracoes* m_conf;
    QString m_arquivoPFX, m_numeroSerie;
    QByteArray m_dadosPFX;
    QByteArray m_chave, m_senhaEmbaralhada;
};

class TArquivosConf {
public:
    explicit TArquivosConf(TConfiguracoes* conf) : m_conf(conf) {}
    virtual ~TArquivosConf() = default;
    virtual void Assign(const TArquivosConf& o);
    // The folder for a file (see the options below); created, returned without a trailing "/".
    virtual QString GetPath(const QString& aPath, const QString& aLiteral, const QString& cnpj = QString(),
                            const QDateTime& data = QDateTime());

    // Read back trimmed with a trailing "/"; the defaults lie under the program folder.
    QString GetPathSalvar() const;
    void SetPathSalvar(const QString& v) { m_pathSalvar = v; }
    QString GetPathSchemas() const;
    void SetPathSchemas(const QString& v) { m_pathSchemas = v; }
    QString GetIniServicos() const;
    void SetIniServicos(const QString& v) { m_iniServicos = v; }
    bool SepararPorMes() const { return m_porMes; }
    void SetSepararPorMes(bool v);
    bool SepararPorDia() const { return m_porDia; }
    void SetSepararPorDia(bool v);

    bool Salvar = true;
    bool AdicionarLiteral = false;
    bool SepararPorCNPJ = false;
    bool SepararPorModelo = false;

private:
    TConfiguracoes* m_conf;
    mutable QString m_pathSalvar, m_pathSchemas, m_iniServicos;
    bool m_porMes = false, m_porDia = false;
};

class TConfiguracoes {
public:
    // The owner must be a fiscal-document component.
    explicit TConfiguracoes(TZvDFe* owner);
    virtual ~TConfiguracoes();
    TConfiguracoes(const TConfiguracoes&) = delete;
    TConfiguracoes& operator=(const TConfiguracoes&) = delete;
    // Builds the groups through the factories; the owner calls it once it is complete.
    void Criar();
    virtual void Assign(const TConfiguracoes& o);
    // The services params from a file; raises when it does not exist.
    void LerParams(const QString& arquivo);

    TGeralConf& Geral() const { return *m_geral; }
    TWebServicesConf& WebServices() const { return *m_webServices; }
    TCertificadosConf& Certificados() const { return *m_certificados; }
    TArquivosConf& Arquivos() const { return *m_arquivos; }
    TZvDFe* Owner() const { return m_owner; }
    TDFeSSL* SSL() const;

protected:
    virtual std::unique_ptr<TGeralConf> CriarGeral();
    virtual std::unique_ptr<TWebServicesConf> CriarWebServices();
    virtual std::unique_ptr<TCertificadosConf> CriarCertificados();
    virtual std::unique_ptr<TArquivosConf> CriarArquivos();

private:
    TZvDFe* m_owner;
    std::unique_ptr<TGeralConf> m_geral;
    std::unique_ptr<TWebServicesConf> m_webServices;
    std::unique_ptr<TCertificadosConf> m_certificados;
    std::unique_ptr<TArquivosConf> m_arquivos;
};
