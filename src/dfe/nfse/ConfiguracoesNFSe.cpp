#include "dfe/nfse/ConfiguracoesNFSe.h"

#include "dfe/core/ZvDFeException.h"
#include "dfe/nfse/IniNFSe.h"

#include <QDir>
#include <QFileInfo>

namespace zvnfs {

namespace {

const QString kCfgPorCidade = QStringLiteral("*******");

QString cfgComBarra(const QString& pasta)
{
    QString p = pasta.trimmed();
    if (!p.isEmpty() && !p.endsWith(QLatin1Char('/')))
        p += QLatin1Char('/');
    return p;
}

// The file in the folder, found ignoring case; the name as asked when there is none, so that
// the error names what was looked for.
QString cfgArquivoNaPasta(const QString& pasta, const QString& nome)
{
    const QString achado = AchaArquivoSemCaixa(pasta, nome);
    return pasta + (achado.isEmpty() ? nome : achado);
}

QString cfgSubstitui(QString texto, const QString& marca, const QString& valor)
{
    return texto.replace(marca, valor, Qt::CaseSensitive);
}

[[noreturn]] void cfgNaoEncontrado(const QString& arquivo)
{
    throw EZvDFeException(QStringLiteral("Arquivo de Parâmetro não encontrado: ") + arquivo);
}

void cfgConfereSecoes(const TIniNFSe& ini, const QString& quem, const QString& arquivo)
{
    if (ini.LinhasInvalidas().isEmpty())
        return;
    const TIniNFSe::TLinhaInvalida& l = ini.LinhasInvalidas().first();
    throw EZvDFeException(QStringLiteral("Erro ao carregar a configuração %1 (%2): seção inválida na linha %3: \"%4\".")
                              .arg(quem, QFileInfo(arquivo).fileName())
                              .arg(l.Linha)
                              .arg(l.Texto));
}

// The operations of the envelope sections, in the records' order.
struct TCfgOperacaoEnvelope {
    const char* Secao;
    QString TConfigEnvelope::*Modelo;
    bool TConfigEnvelope::*IncluiEncodingCab;
    bool TConfigEnvelope::*IncluiEncodingDados;
    bool TConfigEnvelope::*CabecalhoStr;
    bool TConfigEnvelope::*DadosStr;
};
#define ZVNFS_OPERACAO(op)                                                                                      \
    {#op, &TConfigEnvelope::op, &TConfigEnvelope::op##_IncluiEncodingCab, &TConfigEnvelope::op##_IncluiEncodingDados, \
     &TConfigEnvelope::op##_CabecalhoStr, &TConfigEnvelope::op##_DadosStr}
const TCfgOperacaoEnvelope kCfgEnvelopes[] = {
    ZVNFS_OPERACAO(Recepcionar), ZVNFS_OPERACAO(ConsSit),    ZVNFS_OPERACAO(ConsLote),
    ZVNFS_OPERACAO(ConsNFSeRps), ZVNFS_OPERACAO(ConsNFSe),   ZVNFS_OPERACAO(Cancelar),
    ZVNFS_OPERACAO(Gerar),       ZVNFS_OPERACAO(RecSincrono), ZVNFS_OPERACAO(Substituir),
    ZVNFS_OPERACAO(AbrirSessao), ZVNFS_OPERACAO(FecharSessao),
};
#undef ZVNFS_OPERACAO

struct TCfgChaveTexto {
    const char* Chave;
    QString TConfigSoapAction::*Campo;
};
const TCfgChaveTexto kCfgSoapActions[] = {
    {"Recepcionar", &TConfigSoapAction::Recepcionar}, {"ConsSit", &TConfigSoapAction::ConsSit},
    {"ConsLote", &TConfigSoapAction::ConsLote},       {"ConsNFSeRps", &TConfigSoapAction::ConsNFSeRps},
    {"ConsNFSe", &TConfigSoapAction::ConsNFSe},       {"Cancelar", &TConfigSoapAction::Cancelar},
    {"Gerar", &TConfigSoapAction::Gerar},             {"RecSincrono", &TConfigSoapAction::RecSincrono},
    {"Substituir", &TConfigSoapAction::Substituir},   {"AbrirSessao", &TConfigSoapAction::AbrirSessao},
    {"FecharSessao", &TConfigSoapAction::FecharSessao},
};

// The URL keys after the reception one, with their homologation and production fields.
struct TCfgChaveURL {
    const char* Chave;
    QString TConfigURL::*Hom;
    QString TConfigURL::*Pro;
};
const TCfgChaveURL kCfgURLs[] = {
    {"ConsultaSitLoteRPS", &TConfigURL::HomConsultaSitLoteRPS, &TConfigURL::ProConsultaSitLoteRPS},
    {"ConsultaLoteRPS", &TConfigURL::HomConsultaLoteRPS, &TConfigURL::ProConsultaLoteRPS},
    {"ConsultaNFSeRPS", &TConfigURL::HomConsultaNFSeRPS, &TConfigURL::ProConsultaNFSeRPS},
    {"ConsultaNFSe", &TConfigURL::HomConsultaNFSe, &TConfigURL::ProConsultaNFSe},
    {"CancelaNFSe", &TConfigURL::HomCancelaNFSe, &TConfigURL::ProCancelaNFSe},
    {"GerarNFSe", &TConfigURL::HomGerarNFSe, &TConfigURL::ProGerarNFSe},
    {"RecepcaoSincrono", &TConfigURL::HomRecepcaoSincrono, &TConfigURL::ProRecepcaoSincrono},
    {"SubstituiNFSe", &TConfigURL::HomSubstituiNFSe, &TConfigURL::ProSubstituiNFSe},
    {"AbrirSessao", &TConfigURL::HomAbrirSessao, &TConfigURL::ProAbrirSessao},
    {"FecharSessao", &TConfigURL::HomFecharSessao, &TConfigURL::ProFecharSessao},
};

struct TCfgChaveSchema {
    const char* Chave;
    QString TConfigSchemas::*Campo;
};
const TCfgChaveSchema kCfgSchemas[] = {
    {"DefTipos", &TConfigSchemas::DefTipos},
    {"Cabecalho", &TConfigSchemas::Cabecalho},
    {"ServicoEnviar", &TConfigSchemas::ServicoEnviar},
    {"ServicoConSit", &TConfigSchemas::ServicoConSit},
    {"ServicoConLot", &TConfigSchemas::ServicoConLot},
    {"ServicoConRps", &TConfigSchemas::ServicoConRps},
    {"ServicoConNfse", &TConfigSchemas::ServicoConNfse},
    {"ServicoCancelar", &TConfigSchemas::ServicoCancelar},
    {"ServicoGerar", &TConfigSchemas::ServicoGerar},
    {"ServicoEnviarSincrono", &TConfigSchemas::ServicoEnviarSincrono},
    {"ServicoSubstituir", &TConfigSchemas::ServicoSubstituir},
    {"ServicoAbrirSessao", &TConfigSchemas::ServicoAbrirSessao},
    {"ServicoFecharSessao", &TConfigSchemas::ServicoFecharSessao},
};

struct TCfgChaveAssinar {
    const char* Chave;
    bool TConfigAssinar::*Campo;
};
const TCfgChaveAssinar kCfgAssinar[] = {
    {"RPS", &TConfigAssinar::RPS},
    {"Lote", &TConfigAssinar::Lote},
    {"URI", &TConfigAssinar::URI},
    {"Recepcionar", &TConfigAssinar::Recepcionar},
    {"ConsSit", &TConfigAssinar::ConsSit},
    {"ConsLote", &TConfigAssinar::ConsLote},
    {"ConsNFSeRps", &TConfigAssinar::ConsNFSeRps},
    {"ConsNFSe", &TConfigAssinar::ConsNFSe},
    {"Cancelar", &TConfigAssinar::Cancelar},
    {"RpsGerar", &TConfigAssinar::RpsGerar},
    {"LoteGerar", &TConfigAssinar::LoteGerar},
    {"RecSincrono", &TConfigAssinar::RecSincrono},
    {"Substituir", &TConfigAssinar::Substituir},
    {"AbrirSessao", &TConfigAssinar::AbrirSessao},
    {"FecharSessao", &TConfigAssinar::FecharSessao},
};

struct TCfgChaveGrupo {
    const char* Chave;
    QString TConfigGrupoMsgRet::*Campo;
};
const TCfgChaveGrupo kCfgGrupos[] = {
    {"Recepcionar", &TConfigGrupoMsgRet::Recepcionar}, {"ConsSit", &TConfigGrupoMsgRet::ConsSit},
    {"ConsLote", &TConfigGrupoMsgRet::ConsLote},       {"ConsNFSeRPS", &TConfigGrupoMsgRet::ConsNFSeRps},
    {"ConsNFSe", &TConfigGrupoMsgRet::ConsNFSe},       {"Cancelar", &TConfigGrupoMsgRet::Cancelar},
    {"Gerar", &TConfigGrupoMsgRet::Gerar},             {"RecSincrono", &TConfigGrupoMsgRet::RecSincrono},
    {"Substituir", &TConfigGrupoMsgRet::Substituir},   {"AbrirSessao", &TConfigGrupoMsgRet::AbrirSessao},
    {"FecharSessao", &TConfigGrupoMsgRet::FecharSessao},
};

QString cfgL(const char* s) { return QLatin1String(s); }

// The address on another scheme, host and port, its path and query kept; an empty or broken one
// as it was.
QString cfgTrocaHost(const QString& endereco, const QUrl& host)
{
    QUrl u(endereco);
    if (endereco.isEmpty() || !u.isValid() || u.host().isEmpty())
        return endereco;
    u.setScheme(host.scheme());
    u.setHost(host.host());
    u.setPort(host.port());
    return u.toString();
}

} // namespace

// ---------------------------------------------------------------- general

QString TGeralConfNFSe::PastaDadosNFSe() { return QStringLiteral(":/nfse/"); }

void TGeralConfNFSe::Assign(const TGeralConf& o)
{
    TGeralConf::Assign(o);
    const auto* n = dynamic_cast<const TGeralConfNFSe*>(&o);
    if (!n)
        return;
    m_provedor = n->m_provedor;
    Emitente.Assign(n->Emitente);
}

void TGeralConfNFSe::SetCodigoMunicipio(int codigo)
{
    m_codigoMunicipio = codigo;
    if (codigo != 0)
        SetConfigMunicipio();
}

void TGeralConfNFSe::SetConfigMunicipio()
{
    // 1-3: the city list.
    QString pastaCidades = cfgComBarra(PathIniCidades);
    if (pastaCidades.isEmpty()) {
        pastaCidades = PastaDadosNFSe();
        PathIniCidades = pastaCidades;
    }
    const QString cidades = cfgArquivoNaPasta(pastaCidades, QStringLiteral("Cidades.ini"));
    TIniNFSe ini;
    if (!QFileInfo::exists(cidades) || !ini.CarregarArquivo(cidades))
        cfgNaoEncontrado(cidades);
    cfgConfereSecoes(ini, QStringLiteral("da lista de cidades"), cidades);
    const QString secao = QString::number(m_codigoMunicipio);

    // 4-5: the provider; the Fortaleza file speaks Ginfes under a name of its own.
    m_xProvedor = ini.LerTexto(secao, cfgL("Provedor"));
    bool ok = false;
    m_provedor = ProvedorDaListaDeCidades(ok, m_xProvedor);
    m_xMunicipio = ini.LerTexto(secao, cfgL("Nome"));
    m_xUF = ini.LerTexto(secao, cfgL("UF"));
    m_xNomeURL_H = ini.LerTexto(secao, cfgL("NomeURL_H"));
    m_xNomeURL_P = ini.LerTexto(secao, cfgL("NomeURL_P"));

    // 6
    if (m_provedor == TnfseProvedor::proNenhum)
        throw EZvDFeException(QStringLiteral("Código do Municipio [") + secao + QStringLiteral("] não Encontrado."));

    // 7
    const QString pastaProvedor = PathIniProvedor.trimmed().isEmpty() ? PastaDadosNFSe() : cfgComBarra(PathIniProvedor);
    const QString arquivo = cfgArquivoNaPasta(pastaProvedor, m_xProvedor + QStringLiteral(".ini"));
    if (!QFileInfo::exists(arquivo) || !ini.CarregarArquivo(arquivo))
        cfgNaoEncontrado(arquivo);
    cfgConfereSecoes(ini, QStringLiteral("do provedor ") + m_xProvedor, arquivo);
    lerProvedor(ini);
    trocaHosts();
}

void TGeralConfNFSe::trocaHosts()
{
    if (!HostInstalacao)
        return;
    for (const bool homologacao : {true, false}) {
        const QUrl host = HostInstalacao(m_xProvedor, homologacao);
        if (host.isEmpty() || host.host().isEmpty())
            continue;
        QString& recepcao = homologacao ? m_url.HomRecepcaoLoteRPS : m_url.ProRecepcaoLoteRPS;
        recepcao = cfgTrocaHost(recepcao, host);
        QString& sequencia = homologacao ? m_url.HomConsultaSeqRPS : m_url.ProConsultaSeqRPS;
        sequencia = cfgTrocaHost(sequencia, host);
        for (const TCfgChaveURL& k : kCfgURLs) {
            QString& url = m_url.*(homologacao ? k.Hom : k.Pro);
            url = cfgTrocaHost(url, host);
        }
    }
}

void TGeralConfNFSe::lerURLs(const TIniNFSe& ini, bool homologacao)
{
    const QString secao = homologacao ? QStringLiteral("URL_H") : QStringLiteral("URL_P");
    const QString marca = homologacao ? QStringLiteral("%NomeURL_H%") : QStringLiteral("%NomeURL_P%");
    const QString& nome = homologacao ? m_xNomeURL_H : m_xNomeURL_P;
    const QString sufixo = ini.LerTexto(secao, cfgL("RecepcaoLoteRPS")) == kCfgPorCidade
                               ? QLatin1Char('_') + QString::number(m_codigoMunicipio)
                               : QString();
    const QString recepcao = cfgSubstitui(ini.LerTexto(secao, cfgL("RecepcaoLoteRPS") + sufixo), marca, nome);
    (homologacao ? m_url.HomRecepcaoLoteRPS : m_url.ProRecepcaoLoteRPS) = recepcao;
    for (const TCfgChaveURL& k : kCfgURLs)
        m_url.*(homologacao ? k.Hom : k.Pro) = cfgSubstitui(ini.LerTexto(secao, cfgL(k.Chave) + sufixo, recepcao), marca, nome);
}

void TGeralConfNFSe::lerProvedor(const TIniNFSe& ini)
{
    const QString geral = QStringLiteral("Geral");
    // 8
    m_geral.VersaoSoap = ini.LerTexto(geral, cfgL("VersaoSoap"));
    m_geral.Prefixo2 = ini.LerTexto(geral, cfgL("Prefixo2"));
    m_geral.Prefixo3 = ini.LerTexto(geral, cfgL("Prefixo3"));
    m_geral.Prefixo4 = ini.LerTexto(geral, cfgL("Prefixo4"));
    m_geral.Identificador = ini.LerTexto(geral, cfgL("Identificador"));
    m_geral.QuebradeLinha = ini.LerTexto(geral, cfgL("QuebradeLinha"));
    m_geral.UseCertificateHTTP = ini.LerBool(geral, cfgL("UseCertificado"), false);

    m_nameSpace.Producao = cfgSubstitui(ini.LerTexto(cfgL("NameSpace"), cfgL("Producao")), cfgL("%NomeURL_P%"), m_xNomeURL_P);
    m_nameSpace.Homologacao = cfgSubstitui(ini.LerTexto(cfgL("NameSpace"), cfgL("Homologacao")), cfgL("%NomeURL_H%"), m_xNomeURL_H);

    for (const TCfgChaveAssinar& k : kCfgAssinar)
        m_assinar.*k.Campo = ini.LerBool(cfgL("Assinar"), cfgL(k.Chave), false);

    const QString xml = QStringLiteral("XML");
    m_xml.Layout = ini.LerTexto(xml, cfgL("Layout"), QStringLiteral("ABRASF"));
    m_xml.VersaoDados = ini.LerTexto(xml, cfgL("VersaoDados"));
    m_xml.VersaoXML = ini.LerTexto(xml, cfgL("VersaoXML"));
    m_xml.NameSpace = ini.LerTexto(xml, cfgL("NameSpace"));
    m_xml.CabecalhoStr = ini.LerBool(xml, cfgL("Cabecalho"), false);
    m_xml.DadosStr = ini.LerBool(xml, cfgL("Dados"), false);
    // 9
    if (m_xml.Layout == QLatin1String("ABRASF"))
        m_xml.Layout = m_xml.VersaoXML == QLatin1String("1.00") ? QStringLiteral("ABRASFv1") : QStringLiteral("ABRASFv2");

    // 10
    m_schemas.Validar = ini.LerBool(cfgL("Schemas"), cfgL("Validar"), true);
    for (const TCfgChaveSchema& k : kCfgSchemas)
        m_schemas.*k.Campo = ini.LerTexto(cfgL("Schemas"), cfgL(k.Chave));

    // 11
    const QString soap = QStringLiteral("SoapAction");
    const QString sufixo = ini.LerTexto(soap, cfgL("Recepcionar")) == kCfgPorCidade
                               ? QLatin1Char('_') + QString::number(m_codigoMunicipio)
                               : QString();
    for (const TCfgChaveTexto& k : kCfgSoapActions)
        m_soapAction.*k.Campo = ini.LerTexto(soap, cfgL(k.Chave) + sufixo, QStringLiteral("*"));

    // 12-13
    lerURLs(ini, true);
    lerURLs(ini, false);

    // 14
    m_envelope.CabecalhoMsg = ini.LerModelo(cfgL("CabecalhoMsg"));
    for (const TCfgOperacaoEnvelope& op : kCfgEnvelopes) {
        const QString s = cfgL(op.Secao);
        m_envelope.*op.Modelo = ini.LerModelo(s);
        m_envelope.*op.IncluiEncodingCab = ini.LerBool(s, cfgL("IncluiEncodingCab"), false);
        m_envelope.*op.IncluiEncodingDados = ini.LerBool(s, cfgL("IncluiEncodingDados"), false);
        m_envelope.*op.CabecalhoStr = ini.LerBool(s, cfgL("CabecalhoStr"), m_xml.CabecalhoStr);
        m_envelope.*op.DadosStr = ini.LerBool(s, cfgL("DadosStr"), m_xml.DadosStr);
    }

    // 15: the note wrapper keeps its markers; they are filled when a note is stored.
    m_geral.RetornoNFSe = ini.LerModelo(cfgL("RetornoNFSe"));
    m_geral.ProLinkNFSe = cfgSubstitui(ini.LerTexto(cfgL("LinkNFSe"), cfgL("Producao")), cfgL("%NomeURL_P%"), m_xNomeURL_P);
    m_geral.HomLinkNFSe = cfgSubstitui(ini.LerTexto(cfgL("LinkNFSe"), cfgL("Homologacao")), cfgL("%NomeURL_H%"), m_xNomeURL_H);
    m_geral.DadosSenha = ini.LerModelo(cfgL("DadosSenha"));
    for (const TCfgChaveGrupo& k : kCfgGrupos)
        m_grupoMsgRet.*k.Campo = ini.LerTexto(cfgL("GrupoMsgRet"), cfgL(k.Chave));
}

// ---------------------------------------------------------------- files

void TArquivosConfNFSe::Assign(const TArquivosConf& o)
{
    TArquivosConf::Assign(o);
    const auto* n = dynamic_cast<const TArquivosConfNFSe*>(&o);
    if (!n)
        return;
    EmissaoPathNFSe = n->EmissaoPathNFSe;
    SalvarApenasNFSeProcessadas = n->SalvarApenasNFSeProcessadas;
    PathGer = n->PathGer;
    PathRPS = n->PathRPS;
    PathNFSe = n->PathNFSe;
    PathCan = n->PathCan;
    PathCopias = n->PathCopias;
    NomeLongoNFSe = n->NomeLongoNFSe;
    TabServicosExt = n->TabServicosExt;
}

QString TArquivosConfNFSe::GetPathGer(const QDateTime& data, const QString& cnpj)
{
    return GetPath(PathGer, QStringLiteral("NFSe"), cnpj, data);
}

QString TArquivosConfNFSe::GetPathRPS(const QDateTime& data, const QString& cnpj)
{
    return GetPath(PathRPS, QStringLiteral("Recibos"), cnpj, data);
}

QString TArquivosConfNFSe::GetPathNFSe(const QDateTime& data, const QString& cnpj)
{
    return GetPath(PathNFSe, QStringLiteral("Notas"), cnpj, data);
}

QString TArquivosConfNFSe::GetPathCan(const QDateTime& data, const QString& cnpj)
{
    return GetPath(PathCan, QStringLiteral("Can"), cnpj, data);
}

// ---------------------------------------------------------------- container

std::unique_ptr<TGeralConf> TConfiguracoesNFSe::CriarGeral() { return std::make_unique<TGeralConfNFSe>(this); }

std::unique_ptr<TWebServicesConf> TConfiguracoesNFSe::CriarWebServices()
{
    auto ws = std::make_unique<TWebServicesConf>(this);
    ws->ResourceName = QStringLiteral("ZvNFSeServicos");
    return ws;
}

std::unique_ptr<TArquivosConf> TConfiguracoesNFSe::CriarArquivos() { return std::make_unique<TArquivosConfNFSe>(this); }

} // namespace zvnfs
