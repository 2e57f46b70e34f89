#include "dfe/componente/Configuracoes.h"

#include "core/Texto.h"
#include "dfe/componente/DFeBase.h"
#include "dfe/core/RotinasAuxiliares.h"
#include "dfe/core/RotinasXml.h"
#include "dfe/componente/ServicosIni.h"
#include "core/Utf8.h"
#include "core/Instalacao.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTime>

namespace {

struct Pacote {
    TSSLLib lib;
    TSSLCryptLib crypt;
    TSSLHttpLib http;
    TSSLXmlSignLib sign;
};
constexpr Pacote kPacotes[] = {
    {libNone, cryNone, httpNone, xsNone},
    {libOpenSSL, cryOpenSSL, httpOpenSSL, xsXmlSec},
    {libCapicom, cryCapicom, httpWinINet, xsMsXmlCapicom},
    {libCapicomSoapRunTime, cryCapicom, httpIndy, xsMsXmlCapicom},
    {libWinCrypt, cryWinCrypt, httpWinHttp, xsMsXml},
};

QString comBarra(const QString& pasta)
{
    QString p = pasta.trimmed();
    if (!p.isEmpty() && !p.endsWith(QLatin1Char('/')))
        p += QLatin1Char('/');
    return p;
}

QString subPasta(const QString& pasta, const QString& sub)
{
    return comBarra(pasta) + sub;
}

} // namespace

// ---------------------------------------------------------------- general

QString TGeralConf::FormatoAlertaPadrao()
{
    return QStringLiteral("TAG:%TAGNIVEL% ID:%ID%/%TAG%(%DESCRICAO%) - %MSG%.");
}

QString TGeralConf::GetFormatoAlerta() const
{
    static const char* const marcas[] = {"%TAGNIVEL%", "%TAG%", "%ID%", "%MSG%", "%DESCRICAO%"};
    for (const char* m : marcas)
        if (m_formatoAlerta.contains(QLatin1String(m)))
            return m_formatoAlerta;
    return FormatoAlertaPadrao();
}

void TGeralConf::SetSSLLib(TSSLLib v)
{
    m_sslLib = v;
    if (v == libCustom)
        return;
    for (const Pacote& p : kPacotes) {
        if (p.lib != v)
            continue;
        m_aplicandoPacote = true;
        SetSSLCryptLib(p.crypt);
        SetSSLHttpLib(p.http);
        SetSSLXmlSignLib(p.sign);
        m_aplicandoPacote = false;
    }
}

void TGeralConf::recalculaSSLLib()
{
    if (m_aplicandoPacote)
        return;
    for (const Pacote& p : kPacotes)
        if (p.crypt == m_crypt && p.http == m_http && p.sign == m_sign) {
            m_sslLib = p.lib;
            return;
        }
    m_sslLib = libCustom;
}

void TGeralConf::SetSSLCryptLib(TSSLCryptLib v)
{
    m_crypt = v;
    if (TDFeSSL* ssl = m_conf->SSL())
        ssl->SetSSLCryptLib(v);
    recalculaSSLLib();
}

void TGeralConf::SetSSLHttpLib(TSSLHttpLib v)
{
    m_http = v;
    if (TDFeSSL* ssl = m_conf->SSL())
        ssl->SetSSLHttpLib(v);
    recalculaSSLLib();
}

void TGeralConf::SetSSLXmlSignLib(TSSLXmlSignLib v)
{
    m_sign = v;
    if (TDFeSSL* ssl = m_conf->SSL())
        ssl->SetSSLXmlSignLib(v);
    recalculaSSLLib();
}

void TGeralConf::SetFormaEmissao(TpcnTipoEmissao v)
{
    m_formaEmissao = v;
    m_formaEmissaoCodigo = zvConversao::TipoEmissaoToStr(v).toInt();
}

void TGeralConf::Assign(const TGeralConf& o)
{
    SetSSLLib(o.SSLLib());
    SetSSLCryptLib(o.SSLCryptLib());
    SetSSLHttpLib(o.SSLHttpLib());
    SetSSLXmlSignLib(o.SSLXmlSignLib());
    SetFormaEmissao(o.FormaEmissao());
    Salvar = o.Salvar;
    ExibirErroSchema = o.ExibirErroSchema;
    SetFormatoAlerta(o.GetFormatoAlerta());
    RetirarAcentos = o.RetirarAcentos;
    RetirarEspacos = o.RetirarEspacos;
    ValidarDigest = o.ValidarDigest;
}

// ---------------------------------------------------------------- web services

void TWebServicesConf::SetUF(const QString& v)
{
    const int codigo = zvConversao::UFToCodigoUF(v);
    if (codigo <= 0)
        return;
    m_uf = v;
    m_ufCodigo = codigo;
}

void TWebServicesConf::SetAmbiente(TpcnTipoAmbiente v) { m_ambiente = v; }

void TWebServicesConf::SetTimeOut(int v)
{
    m_timeOut = v;
    if (TDFeSSL* ssl = m_conf->SSL())
        ssl->TimeOut = v;
}

void TWebServicesConf::SetTempoResposta(int v)
{
    m_tempoResposta = v;
    if (TDFeSSL* ssl = m_conf->SSL())
        ssl->TempoResposta = v;
}

void TWebServicesConf::SetProxyHost(const QString& v)
{
    m_proxyHost = v;
    if (TDFeSSL* ssl = m_conf->SSL())
        ssl->ProxyHost = v;
}

void TWebServicesConf::SetProxyPort(const QString& v)
{
    m_proxyPort = v;
    if (TDFeSSL* ssl = m_conf->SSL())
        ssl->ProxyPort = v;
}

void TWebServicesConf::SetProxyUser(const QString& v)
{
    m_proxyUser = v;
    if (TDFeSSL* ssl = m_conf->SSL())
        ssl->ProxyUser = v;
}

void TWebServicesConf::SetProxyPass(const QString& v)
{
    m_proxyPass = v;
    if (TDFeSSL* ssl = m_conf->SSL())
        ssl->ProxyPass = v;
}

QString TWebServicesConf::LerParamsArquivo()
{
    const QString arq = m_conf->Arquivos().GetIniServicos();
    if (arq.isEmpty() || !QFile::exists(arq))
        return {};
    QFile f(arq);
    if (!f.open(QIODevice::ReadOnly))
        throw EZvDFeException(s("Não foi possível ler o arquivo de serviços: ") + arq);
    return QString::fromUtf8(f.readAll());
}

QString TWebServicesConf::LerParamsRecurso()
{
    return QString::fromUtf8(TIniServicos::LerRecurso(ResourceName));
}

void TWebServicesConf::LerParams()
{
    const QString arq = m_conf->Arquivos().GetIniServicos();
    // An existing file is taken as it is, even empty: it overrides the embedded text.
    const QString texto = !arq.isEmpty() && QFile::exists(arq) ? LerParamsArquivo() : LerParamsRecurso();
    m_params = texto.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
}

void TWebServicesConf::Assign(const TWebServicesConf& o)
{
    ResourceName = o.ResourceName;
    Visualizar = o.Visualizar;
    SetUF(o.UF());
    SetAmbiente(o.Ambiente());
    SetProxyHost(o.ProxyHost());
    SetProxyPort(o.ProxyPort());
    SetProxyUser(o.ProxyUser());
    SetProxyPass(o.ProxyPass());
    AguardarConsultaRet = o.AguardarConsultaRet;
    SetTentativas(o.Tentativas());
    SetIntervaloTentativas(o.IntervaloTentativas());
    AjustaAguardaConsultaRet = o.AjustaAguardaConsultaRet;
    Salvar = o.Salvar;
    SetParams(o.Params());
}

// ---------------------------------------------------------------- certificates

void TCertificadosConf::SetArquivoPFX(const QString& v)
{
    if (v == m_arquivoPFX)
        return;
    m_arquivoPFX = v;
    if (TDFeSSL* ssl = m_conf->SSL())
        ssl->SetArquivoPFX(v);
}

void TCertificadosConf::SetDadosPFX(const QByteArray& v)
{
    if (v == m_dadosPFX)
        return;
    m_dadosPFX = v;
    if (TDFeSSL* ssl = m_conf->SSL())
        ssl->SetDadosPFX(v);
}

void TCertificadosConf::SetNumeroSerie(const QString& v)
{
    QString n = v;
    n.remove(QLatin1Char(' '));
    n = n.toUpper().trimmed();
    if (n == m_numeroSerie)
        return;
    m_numeroSerie = n;
    if (TDFeSSL* ssl = m_conf->SSL())
        ssl->SetNumeroSerie(n);
}

QByteArray TCertificadosConf::GetSenha() const
{
    return m_chave.isEmpty() ? QByteArray() : ZvUtil::ScrambleWithKey(m_senhaEmbaralhada, m_chave);
}

void TCertificadosConf::SetSenha(const QByteArray& v)
{
    if (!m_chave.isEmpty() && v == GetSenha())
        return;
    // A fresh key for every password, from the time of day and the random source.
    m_chave.resize(32);
    QRandomGenerator gerador(quint32(QTime::currentTime().msecsSinceStartOfDay())
                             ^ QRandomGenerator::system()->generate());
    for (char& c : m_chave)
        c = char(gerador.bounded(1, 256));
    m_senhaEmbaralhada = ZvUtil::ScrambleWithKey(v, m_chave);
    if (TDFeSSL* ssl = m_conf->SSL())
        ssl->SetSenha(v);
}

void TCertificadosConf::Assign(const TCertificadosConf& o)
{
    SetDadosPFX(o.DadosPFX());
    SetSenha(o.GetSenha());
    SetNumeroSerie(o.NumeroSerie());
    SetArquivoPFX(o.ArquivoPFX());
}

// ---------------------------------------------------------------- files

// The defaults lie in the installation's folder (ZAVOR_DIR when set), found as every file there is,
// whatever the case of the names: the first start and the maintenance write the schemas there.
QString TArquivosConf::GetPathSalvar() const
{
    if (m_pathSalvar.isEmpty())
        m_pathSalvar = Instalacao::Arquivo(QStringLiteral("Docs"));
    return comBarra(m_pathSalvar);
}

QString TArquivosConf::GetPathSchemas() const
{
    if (m_pathSchemas.isEmpty())
        m_pathSchemas = Instalacao::Arquivo(QStringLiteral("Schemas"));
    return comBarra(m_pathSchemas);
}

QString TArquivosConf::GetIniServicos() const
{
    if (m_iniServicos.isEmpty())
        m_iniServicos = Instalacao::Arquivo(m_conf->WebServices().ResourceName + QStringLiteral(".ini"));
    return m_iniServicos;
}

void TArquivosConf::SetSepararPorMes(bool v)
{
    m_porMes = v;
    if (!v)
        m_porDia = false;
}

void TArquivosConf::SetSepararPorDia(bool v)
{
    m_porDia = v;
    if (v)
        m_porMes = true;
}

QString TArquivosConf::GetPath(const QString& aPath, const QString& aLiteral, const QString& cnpj,
                               const QDateTime& data)
{
    QString pasta = aPath.isEmpty() ? GetPathSalvar() : aPath;
    if (SepararPorCNPJ) {
        QString digitos = Texto::NumeroCnpjCpf(cnpj);
        if (digitos.isEmpty()) {
            // The loaded certificate's company; without a usable certificate, no CNPJ folder.
            try {
                if (TDFeSSL* ssl = m_conf->SSL())
                    digitos = Texto::NumeroCnpjCpf(ssl->GetCertCNPJ());
            } catch (const EZvDFeException&) {
            }
        }
        if (!digitos.isEmpty())
            pasta = subPasta(pasta, digitos);
    }
    if (SepararPorModelo && m_conf->Owner()) {
        const QString modelo = m_conf->Owner()->GetNomeModeloDFe();
        if (!modelo.isEmpty())
            pasta = subPasta(pasta, modelo);
    }
    if (m_porMes) {
        const QDateTime d = data.isValid() ? data : QDateTime::currentDateTime();
        pasta = subPasta(pasta, d.toString(QStringLiteral("yyyyMM")));
        if (m_porDia)
            pasta = subPasta(pasta, d.toString(QStringLiteral("dd")));
    }
    if (AdicionarLiteral && !aLiteral.isEmpty()) {
        QString semBarra = pasta.trimmed();
        while (semBarra.endsWith(QLatin1Char('/')))
            semBarra.chop(1);
        // The literal is a whole folder: "…/xInu" does not already end in the folder Inu.
        if (semBarra != aLiteral && !semBarra.endsWith(QLatin1Char('/') + aLiteral))
            pasta = subPasta(pasta, aLiteral);
    }
    while (pasta.size() > 1 && pasta.endsWith(QLatin1Char('/')))
        pasta.chop(1);
    QDir().mkpath(pasta);
    return pasta;
}

void TArquivosConf::Assign(const TArquivosConf& o)
{
    SetPathSalvar(o.GetPathSalvar());
    SetPathSchemas(o.GetPathSchemas());
    SetIniServicos(o.GetIniServicos());
    Salvar = o.Salvar;
    AdicionarLiteral = o.AdicionarLiteral;
    SepararPorCNPJ = o.SepararPorCNPJ;
    SepararPorModelo = o.SepararPorModelo;
    SetSepararPorMes(o.SepararPorMes());
    SetSepararPorDia(o.SepararPorDia());
}

// ---------------------------------------------------------------- container

TConfiguracoes::TConfiguracoes(TZvDFe* owner) : m_owner(owner)
{
    if (!owner)
        throw EZvDFeException(QStringLiteral("Owner de TConfiguracoes deve ser do tipo TZvDFe"));
}

TConfiguracoes::~TConfiguracoes() = default;

void TConfiguracoes::Criar()
{
    m_geral = CriarGeral();
    m_webServices = CriarWebServices();
    m_certificados = CriarCertificados();
    m_arquivos = CriarArquivos();
}

std::unique_ptr<TGeralConf> TConfiguracoes::CriarGeral() { return std::make_unique<TGeralConf>(this); }
std::unique_ptr<TWebServicesConf> TConfiguracoes::CriarWebServices() { return std::make_unique<TWebServicesConf>(this); }
std::unique_ptr<TCertificadosConf> TConfiguracoes::CriarCertificados() { return std::make_unique<TCertificadosConf>(this); }
std::unique_ptr<TArquivosConf> TConfiguracoes::CriarArquivos() { return std::make_unique<TArquivosConf>(this); }

TDFeSSL* TConfiguracoes::SSL() const { return m_owner ? &m_owner->SSL() : nullptr; }

void TConfiguracoes::Assign(const TConfiguracoes& o)
{
    Geral().Assign(o.Geral());
    WebServices().Assign(o.WebServices());
    Certificados().Assign(o.Certificados());
    Arquivos().Assign(o.Arquivos());
}

void TConfiguracoes::LerParams(const QString& arquivo)
{
    QFile f(arquivo);
    if (!f.exists())
        throw EZvDFeException(s("Arquivo de Parâmetro não encontrado: ") + arquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw EZvDFeException(s("Arquivo de Parâmetro não encontrado: ") + arquivo);
    WebServices().SetParams(QString::fromUtf8(f.readAll()).split(QRegularExpression(QStringLiteral("\r\n|\n|\r"))));
}
