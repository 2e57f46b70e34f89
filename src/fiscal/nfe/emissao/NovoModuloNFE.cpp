#include "fiscal/nfe/emissao/NovoModuloNFE.h"

#include "core/Instalacao.h"
#include "core/Mensagens.h"
#include "database/SqlLinhas.h"
#include "fiscal/comum/CertificadosNFe.h"
#include "fiscal/comum/ConfigNFe.h"
#include "dfe/core/Enumeracoes.h"
#include "dfe/ssl/DFeSSL.h"
#include "printouts/DANFeRave.h"
#include "fiscal/nfe/emissao/FrmMsgRetornoNFE.h"
#include "fiscal/nfe/emissao/IniNFe.h"
#include "dfe/nfe/ZvNFe.h"
#include "context/DMPrincipal.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <stdexcept>

using zvConversao::TpcnTipoAmbiente;
using zvConversao::TpcnTipoEmissao;
using zvConversao::TpcnTipoImpressao;

TFrmNovoModuloNFE* FrmNovoModuloNFE = nullptr;

namespace {

// The lists the settings keep by index, in the order the ini file's indexes count them.
const TpcnTipoEmissao kFormasNovoModuloNFE[] = {
    TpcnTipoEmissao::teNormal, TpcnTipoEmissao::teContingencia, TpcnTipoEmissao::teSCAN,
    TpcnTipoEmissao::teDPEC,   TpcnTipoEmissao::teFSDA,         TpcnTipoEmissao::teSVCAN,
    TpcnTipoEmissao::teSVCRS,  TpcnTipoEmissao::teSVCSP,        TpcnTipoEmissao::teOffLine};
const TpcnModeloDF kModelosNovoModuloNFE[] = {TpcnModeloDF::moNFe, TpcnModeloDF::moNFCe};
const TpcnVersaoDF kVersoesNovoModuloNFE[] = {TpcnVersaoDF::ve200, TpcnVersaoDF::ve300, TpcnVersaoDF::ve310,
                                              TpcnVersaoDF::ve400};
constexpr int kFormaSCANNovoModuloNFE = 2, kFormaSVCANNovoModuloNFE = 5, kFormaSVCRSNovoModuloNFE = 6;
// The engine's crypto libraries, as the settings list them: OpenSSL is the one of this platform.
constexpr int kIndiceOpenSSLNovoModuloNFE = 1;
// Layout 4.00 is the only one the engine writes and the authorities take.
constexpr int kIndiceVe400NovoModuloNFE = 3;

template <class T, std::size_t N>
T porIndiceNovoModuloNFE(const T (&lista)[N], int i, T padrao)
{
    return i >= 0 && i < static_cast<int>(N) ? lista[i] : padrao;
}

// The contingency authority of a state: the virtual authority of the national environment, of
// Rio Grande do Sul, or neither (the state's own name is returned then).
QString contingenciaNovoModuloNFE(const QString& uf)
{
    static const QStringList svcAN = {"AC", "AL", "AP", "MG", "PB", "RJ", "RS", "RO", "RR", "SC", "SE", "SP", "TO", "DF"};
    static const QStringList svcRS = {"AM", "BA", "CE", "ES", "GO", "MA", "MT", "MS", "PA", "PE", "PI", "PR", "RN"};
    if (svcAN.contains(uf))
        return QStringLiteral("SVC-AN");
    if (svcRS.contains(uf))
        return QStringLiteral("SVC-RS");
    return uf;
}

QString textoNovoModuloNFE(const QVariantMap& linha, const char* coluna)
{
    return linha.value(QString::fromLatin1(coluna)).toString().trimmed();
}

// A wait of the settings in milliseconds: below 1000 the value counts as seconds. False when
// the text is empty (or no number), which leaves the engine's value.
bool esperaNovoModuloNFE(const QString& sTexto, quint32& ms)
{
    bool ok = false;
    const qlonglong v = sTexto.trimmed().toLongLong(&ok);
    if (!ok || v < 0)
        return false;
    ms = static_cast<quint32>(v < 1000 ? v * 1000 : v);
    return true;
}

} // namespace

TFrmNovoModuloNFE::TFrmNovoModuloNFE(TDMPrincipal& principal, IMensagens& mensagens, QObject* parent)
    : QObject(parent), m_principal(principal), m_mensagens(mensagens), m_nfe(std::make_unique<TZvNFe>()),
      m_danfe(std::make_unique<VEZEzUZaVOVOROvazOR>()), m_temp(std::make_unique<QTemporaryDir>())
{
    m_danfe->SetZvNFe(m_nfe.get());
    // The DANFE as the shop's documents are printed (the rest are the printer's own defaults): the
    // header picture the shop designed is the whole issuer block, the stub carries the document's
    // summary, and the items show their value before discount beside the discount column.
    m_danfe->ExpandirLogoMarca = true;
    m_danfe->ExibirResumoCanhoto = true;
    m_danfe->ImprimirTotalLiquido = false;
    // The starting choices of the settings: the platform's crypto library, normal emission,
    // NF-e, layout 4.00; the engine keeps the web-service files until the load says otherwise.
    Controles.cbTipoEmissao = kIndiceOpenSSLNovoModuloNFE;
    Controles.cbFormaEmissao = 0;
    Controles.cbModeloDF = 0;
    Controles.cbVersaoDF = kIndiceVe400NovoModuloNFE;
    Controles.cbxExibirErroSchema = true;
    TConfiguracoesNFe& c = m_nfe->Configuracoes();
    c.WebServices().Salvar = true;
    c.WebServices().AguardarConsultaRet = 0;
    c.Geral().SetFormatoAlerta(TGeralConf::FormatoAlertaPadrao());
    c.Geral().SetSSLLib(libOpenSSL);
}

TFrmNovoModuloNFE::~TFrmNovoModuloNFE() = default;

bool TFrmNovoModuloNFE::CarregarConfiguracoes()
{
    TControlesModuloNFe& k = Controles;
    k.cbModeloDF = bNFCE ? 1 : 0;
    const TConfigNFe cfg = CarregaConfigNFe(m_principal.DBAUTO());
    const QVariantMap aut =
        Sql::PrimeiraLinha(m_principal.DBAUTO(), QStringLiteral("SELECT FIRST 1 * FROM TAB_CAD_AUT ORDER BY CM_COD_AUT"));
    const QString sUFEmpresa = textoNovoModuloNFE(aut, "CM_UF");
    const QString sContingencia = contingenciaNovoModuloNFE(sUFEmpresa);
    sCNPJContabilidade = TDMPrincipal::LimpaString(cfg.sCnpjContabilidade);

    if (cfg.sNumSerie.trimmed().isEmpty()) {
        // On a new installation none was ever chosen: the text says where to choose one.
        m_mensagens.Aviso(QString::fromUtf8("Necessário selecionar o certificado digital em CONFIGURAÇÕES DA NFE - DANFE, "
                                            "\"Selecionar certificado\"."),
                          kAviso);
        return false;
    }
    k.edtSenha = cfg.sSenhaCert;
    // This computer's own choice, when it made one, wins over the shop's.
    k.edtNumSerie = CertificadosNFe::ExisteCertIni() ? CertificadosNFe::SerieCertIni() : cfg.sNumSerie;

    k.edtFormatoAlerta = TGeralConf::FormatoAlertaPadrao();
    k.cbxRetirarAcentos = true;
    k.ckSalvar = false;

    k.edtPathSchemas = Instalacao::Arquivo(QStringLiteral("Schemas"));
    const QString sLogo = Instalacao::Arquivo(QStringLiteral("CABNFE.jpg"));
    k.edtLogoMarca = QFileInfo(sLogo).isFile() ? sLogo : QString();
    sDirRave = Instalacao::Arquivo(QStringLiteral("Rave/NotaFiscalEletronica.rav"));

    k.cbFormaEmissao = 0;
    if (cfg.bEmiteSVC)
        k.cbFormaEmissao = sContingencia == QLatin1String("SVC-AN")   ? kFormaSVCANNovoModuloNFE
                           : sContingencia == QLatin1String("SVC-RS") ? kFormaSVCRSNovoModuloNFE
                                                                      : kFormaSCANNovoModuloNFE;

    k.cbUF = zvConversao::UFToCodigoUF(sUFEmpresa) >= 0 ? sUFEmpresa : QString();
    // Only "1" is production: anything else, a blank included, stays in homologation.
    k.rgTipoAmb = (bNFCE ? cfg.sAmbienteNFCe : cfg.sAmbiente) == QLatin1String("1") ? 0 : 1;

    k.cbxVisualizar = false;
    k.cbxSalvarSOAP = false;
    k.edtAguardar = QStringLiteral("5");
    k.edtTentativas = QStringLiteral("2");
    k.edtIntervalo = QStringLiteral("3");

    k.edtIdToken = cfg.sIdCSC;
    k.edtToken = cfg.sCSC;
    // The connection keeps the engine's five seconds; the reply is waited for as the settings say.
    m_nfe->Configuracoes().WebServices().SetTempoResposta(cfg.iTempoResposta * 1000);

    k.edtEmitCNPJ = TDMPrincipal::LimpaString(textoNovoModuloNFE(aut, "CM_CNPJ"));
    k.edtEmitIE = textoNovoModuloNFE(aut, "CM_IE");
    k.edtEmitRazao = textoNovoModuloNFE(aut, "CM_RAZ_SOC");
    k.edtEmitFantasia = textoNovoModuloNFE(aut, "CM_FAN_TAS");
    k.edtEmitFone = TDMPrincipal::LimpaString(textoNovoModuloNFE(aut, "CM_TEL_NFE"));
    k.edtEmitCEP = textoNovoModuloNFE(aut, "CM_CEP");
    k.edtEmitLogradouro = textoNovoModuloNFE(aut, "CM_END");
    k.edtEmitNumero = textoNovoModuloNFE(aut, "CM_NUM_END");
    k.edtEmitComp = textoNovoModuloNFE(aut, "CM_CMPL");
    k.edtEmitBairro = textoNovoModuloNFE(aut, "CM_BAI");
    k.edtEmitCodCidade = textoNovoModuloNFE(aut, "CM_COD_MUN");
    k.edtEmitCidade = textoNovoModuloNFE(aut, "CM_CID");
    k.edtEmitUF = sUFEmpresa;

    k.cbxSepararPorModelo = true;

    const QString sXML = Instalacao::Arquivo(QStringLiteral("XML"));
    QDir().mkpath(sXML);
    const auto pasta = [&sXML](const char* nome) {
        const QString p = sXML + QLatin1Char('/') + QLatin1String(nome);
        QDir().mkpath(p);
        return p;
    };
    k.edtPathNFe = pasta("NFE");
    k.edtPathCan = pasta("CANCELADAS");
    k.edtPathCCe = pasta("CARTACORRECAO");
    k.edtPathInu = pasta("INUTILIZACAO");
    k.edtPathDPEC = pasta("DPEC");
    k.edtPathEvento = pasta("EVENTOS");

    GravarConfiguracao();
    LerConfiguracao();
    return true;
}

int TFrmNovoModuloNFE::TipoEmissaoSVC(const QString& sUF)
{
    const QString c = contingenciaNovoModuloNFE(sUF.trimmed().toUpper());
    return c == QLatin1String("SVC-AN") ? 6 : c == QLatin1String("SVC-RS") ? 7 : 1;
}

QString TFrmNovoModuloNFE::TipoEmissaoRecusado(int iTipEmi)
{
    if (iTipEmi == 3)
        return s("O tipo de emissão 3 não é mais a contingência SCAN: no leiaute atual é o Regime Especial NFF. Escolha "
                 "1 - Normal ou a contingência SVC do estado.");
    if (iTipEmi == 4)
        return s("O tipo de emissão 4 (EPEC) exige o evento EPEC autorizado antes, que o programa não envia. Escolha "
                 "1 - Normal ou a contingência SVC do estado.");
    return QString();
}

QString TFrmNovoModuloNFE::ArquivoIni()
{
    if (CertificadosNFe::ExisteCertIni())
        return Instalacao::Arquivo(QStringLiteral("QUELLOX.ini"));
    return Instalacao::Arquivo(QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName() +
                               QStringLiteral(".ini"));
}

void TFrmNovoModuloNFE::GravarConfiguracao()
{
    const TControlesModuloNFe& k = Controles;
    TIniNFe ini(ArquivoIni());
    const QString cert = QStringLiteral("Certificado"), geral = QStringLiteral("Geral"),
                  ws = QStringLiteral("WebService"), proxy = QStringLiteral("Proxy"),
                  arq = QStringLiteral("Arquivos"), emitente = QStringLiteral("Emitente"), danfe = QStringLiteral("DANFE");
    ini.EscreveInteiro(cert, QStringLiteral("TipoEmissao"), k.cbTipoEmissao);
    ini.EscreveTexto(cert, QStringLiteral("Caminho"), k.edtCaminho);
    // The password and the CSC reach the engine in memory only: never this file.
    ini.EscreveTexto(cert, QStringLiteral("Senha"), QString());
    ini.EscreveTexto(cert, QStringLiteral("NumSerie"), k.edtNumSerie);

    ini.EscreveBooleano(geral, QStringLiteral("AtualizarXML"), k.cbxAtualizarXML);
    ini.EscreveBooleano(geral, QStringLiteral("ExibirErroSchema"), k.cbxExibirErroSchema);
    ini.EscreveTexto(geral, QStringLiteral("FormatoAlerta"), k.edtFormatoAlerta);
    ini.EscreveInteiro(geral, QStringLiteral("FormaEmissao"), k.cbFormaEmissao);
    ini.EscreveInteiro(geral, QStringLiteral("ModeloDF"), k.cbModeloDF);
    ini.EscreveInteiro(geral, QStringLiteral("VersaoDF"), k.cbVersaoDF);
    ini.EscreveTexto(geral, QStringLiteral("IdToken"), k.edtIdToken);
    ini.EscreveTexto(geral, QStringLiteral("Token"), QString());
    ini.EscreveBooleano(geral, QStringLiteral("RetirarAcentos"), k.cbxRetirarAcentos);
    ini.EscreveBooleano(geral, QStringLiteral("Salvar"), k.ckSalvar);
    ini.EscreveTexto(geral, QStringLiteral("PathSalvar"), k.edtPathLogs);
    ini.EscreveTexto(geral, QStringLiteral("PathSchemas"), k.edtPathSchemas);

    ini.EscreveTexto(ws, QStringLiteral("UF"), k.cbUF);
    ini.EscreveInteiro(ws, QStringLiteral("Ambiente"), k.rgTipoAmb);
    ini.EscreveBooleano(ws, QStringLiteral("Visualizar"), k.cbxVisualizar);
    ini.EscreveBooleano(ws, QStringLiteral("SalvarSOAP"), k.cbxSalvarSOAP);
    ini.EscreveBooleano(ws, QStringLiteral("AjustarAut"), k.cbxAjustarAut);
    ini.EscreveTexto(ws, QStringLiteral("Aguardar"), k.edtAguardar);
    ini.EscreveTexto(ws, QStringLiteral("Tentativas"), k.edtTentativas);
    ini.EscreveTexto(ws, QStringLiteral("Intervalo"), k.edtIntervalo);

    ini.EscreveTexto(proxy, QStringLiteral("Host"), k.edtProxyHost);
    ini.EscreveTexto(proxy, QStringLiteral("Porta"), k.edtProxyPorta);
    ini.EscreveTexto(proxy, QStringLiteral("User"), k.edtProxyUser);
    ini.EscreveTexto(proxy, QStringLiteral("Pass"), k.edtProxySenha);

    ini.EscreveBooleano(arq, QStringLiteral("Salvar"), k.cbxSalvarArqs);
    ini.EscreveBooleano(arq, QStringLiteral("PastaMensal"), k.cbxPastaMensal);
    ini.EscreveBooleano(arq, QStringLiteral("AddLiteral"), k.cbxAdicionaLiteral);
    ini.EscreveBooleano(arq, QStringLiteral("EmissaoPathNFe"), k.cbxEmissaoPathNFe);
    ini.EscreveBooleano(arq, QStringLiteral("SalvarPathEvento"), k.cbxSalvaPathEvento);
    ini.EscreveBooleano(arq, QStringLiteral("SepararPorCNPJ"), k.cbxSepararPorCNPJ);
    ini.EscreveBooleano(arq, QStringLiteral("SepararPorModelo"), k.cbxSepararPorModelo);
    ini.EscreveTexto(arq, QStringLiteral("PathNFe"), k.edtPathNFe);
    ini.EscreveTexto(arq, QStringLiteral("PathCan"), k.edtPathCan);
    ini.EscreveTexto(arq, QStringLiteral("PathInu"), k.edtPathInu);
    ini.EscreveTexto(arq, QStringLiteral("PathDPEC"), k.edtPathDPEC);
    ini.EscreveTexto(arq, QStringLiteral("PathCCe"), k.edtPathCCe);
    ini.EscreveTexto(arq, QStringLiteral("PathEvento"), k.edtPathEvento);

    ini.EscreveTexto(emitente, QStringLiteral("CNPJ"), k.edtEmitCNPJ);
    ini.EscreveTexto(emitente, QStringLiteral("IE"), k.edtEmitIE);
    ini.EscreveTexto(emitente, QStringLiteral("RazaoSocial"), k.edtEmitRazao);
    ini.EscreveTexto(emitente, QStringLiteral("Fantasia"), k.edtEmitFantasia);
    ini.EscreveTexto(emitente, QStringLiteral("Fone"), k.edtEmitFone);
    ini.EscreveTexto(emitente, QStringLiteral("CEP"), k.edtEmitCEP);
    ini.EscreveTexto(emitente, QStringLiteral("Logradouro"), k.edtEmitLogradouro);
    ini.EscreveTexto(emitente, QStringLiteral("Numero"), k.edtEmitNumero);
    ini.EscreveTexto(emitente, QStringLiteral("Complemento"), k.edtEmitComp);
    ini.EscreveTexto(emitente, QStringLiteral("Bairro"), k.edtEmitBairro);
    ini.EscreveTexto(emitente, QStringLiteral("CodCidade"), k.edtEmitCodCidade);
    ini.EscreveTexto(emitente, QStringLiteral("Cidade"), k.edtEmitCidade);
    ini.EscreveTexto(emitente, QStringLiteral("UF"), k.edtEmitUF);

    ini.EscreveInteiro(danfe, QStringLiteral("Tipo"), k.rgTipoDanfe);
    ini.EscreveTexto(danfe, QStringLiteral("LogoMarca"), k.edtLogoMarca);
    ini.Grava();
}

void TFrmNovoModuloNFE::LerConfiguracao()
{
    TControlesModuloNFe& k = Controles;
    const TIniNFe ini(ArquivoIni());
    TConfiguracoesNFe& c = m_nfe->Configuracoes();
    TDFeSSL& ssl = m_nfe->SSL();
    const QString cert = QStringLiteral("Certificado"), geral = QStringLiteral("Geral"),
                  ws = QStringLiteral("WebService"), proxy = QStringLiteral("Proxy"),
                  arq = QStringLiteral("Arquivos"), emitente = QStringLiteral("Emitente"), danfe = QStringLiteral("DANFE");

    // The certificate: a PFX file when one is named, else by serial from this computer's store
    // (the folder of PFX files and the tokens), with the password held in memory.
    k.cbTipoEmissao = ini.LeInteiro(cert, QStringLiteral("TipoEmissao"), 0);
    k.edtCaminho = ini.LeTexto(cert, QStringLiteral("Caminho"));
    k.edtNumSerie = ini.LeTexto(cert, QStringLiteral("NumSerie"));
    c.Geral().SetSSLLib(libOpenSSL);
    if (k.edtCaminho.trimmed().isEmpty()) {
        c.Geral().SetSSLCryptLib(cryWinCrypt);
        ssl.PastaCertificados = CertificadosNFe::PastaCertificados();
        ssl.ModuloPKCS11 = CertificadosNFe::ModuloPKCS11();
    }
    c.Certificados().SetArquivoPFX(k.edtCaminho);
    c.Certificados().SetNumeroSerie(k.edtNumSerie);
    c.Certificados().SetSenha(k.edtSenha.toUtf8());
    // The authorities' chain; empty trusts the system's roots.
    ssl.ArquivoCertificadosConfiaveis =
        Instalacao::Config(QStringLiteral("NFe/CertificadosConfiaveis")).toString().trimmed();

    k.cbxAtualizarXML = ini.LeBooleano(geral, QStringLiteral("AtualizarXML"), true);
    k.cbxExibirErroSchema = ini.LeBooleano(geral, QStringLiteral("ExibirErroSchema"), true);
    c.Geral().ExibirErroSchema = k.cbxExibirErroSchema;
    k.edtFormatoAlerta = ini.LeTexto(geral, QStringLiteral("FormatoAlerta"), TGeralConf::FormatoAlertaPadrao());
    c.Geral().SetFormatoAlerta(k.edtFormatoAlerta);
    k.cbFormaEmissao = ini.LeInteiro(geral, QStringLiteral("FormaEmissao"), 0);
    c.Geral().SetFormaEmissao(porIndiceNovoModuloNFE(kFormasNovoModuloNFE, k.cbFormaEmissao, TpcnTipoEmissao::teNormal));
    k.cbModeloDF = ini.LeInteiro(geral, QStringLiteral("ModeloDF"), 0);
    c.Geral().SetModeloDF(porIndiceNovoModuloNFE(kModelosNovoModuloNFE, k.cbModeloDF, TpcnModeloDF::moNFe));
    k.cbVersaoDF = ini.LeInteiro(geral, QStringLiteral("VersaoDF"), 0);
    c.Geral().SetVersaoDF(porIndiceNovoModuloNFE(kVersoesNovoModuloNFE, k.cbVersaoDF, TpcnVersaoDF::ve400));
    k.edtIdToken = ini.LeTexto(geral, QStringLiteral("IdToken"));
    c.Geral().SetIdCSC(k.edtIdToken);
    c.Geral().SetCSC(k.edtToken);
    c.Geral().IncluirQRCodeXMLNFCe = true;
    k.cbxRetirarAcentos = ini.LeBooleano(geral, QStringLiteral("RetirarAcentos"), true);
    k.ckSalvar = ini.LeBooleano(geral, QStringLiteral("Salvar"), true);
    c.Geral().Salvar = k.ckSalvar;
    k.edtPathLogs = ini.LeTexto(geral, QStringLiteral("PathSalvar"));
    c.Arquivos().SetPathSalvar(k.edtPathLogs.trimmed().isEmpty() ? Instalacao::Arquivo(QStringLiteral("Logs"))
                                                                  : k.edtPathLogs);
    k.edtPathSchemas = ini.LeTexto(geral, QStringLiteral("PathSchemas"));
    c.Arquivos().SetPathSchemas(k.edtPathSchemas.trimmed().isEmpty()
                                    ? Instalacao::Arquivo(QStringLiteral("Schemas"))
                                    : k.edtPathSchemas);
    // The services: the installation's own file when it has one, else the program's.
    c.Arquivos().SetIniServicos(Instalacao::Arquivo(QStringLiteral("ZvNFeServicos.ini")));
    // Read again at every load: an edit of the file counts from the next window that loads the
    // module, the one the NFC-e windows keep included, without a restart.
    c.WebServices().LerParams();
    m_nfe->CarregarParams(false);

    k.cbUF = ini.LeTexto(ws, QStringLiteral("UF"), QStringLiteral("SP"));
    c.WebServices().SetUF(k.cbUF); // a state it does not know leaves the one it had
    k.rgTipoAmb = ini.LeInteiro(ws, QStringLiteral("Ambiente"), 0);
    c.WebServices().SetAmbiente(k.rgTipoAmb == 0 ? TpcnTipoAmbiente::taProducao : TpcnTipoAmbiente::taHomologacao);
    k.cbxVisualizar = ini.LeBooleano(ws, QStringLiteral("Visualizar"), false);
    c.WebServices().Visualizar = k.cbxVisualizar;
    k.cbxSalvarSOAP = ini.LeBooleano(ws, QStringLiteral("SalvarSOAP"), false);
    c.WebServices().Salvar = k.cbxSalvarSOAP;
    k.cbxAjustarAut = ini.LeBooleano(ws, QStringLiteral("AjustarAut"), false);
    c.WebServices().AjustaAguardaConsultaRet = k.cbxAjustarAut;
    quint32 ms = 0;
    k.edtAguardar = ini.LeTexto(ws, QStringLiteral("Aguardar"), QStringLiteral("0"));
    if (esperaNovoModuloNFE(k.edtAguardar, ms))
        c.WebServices().AguardarConsultaRet = ms;
    else
        k.edtAguardar = QString::number(c.WebServices().AguardarConsultaRet);
    k.edtTentativas = ini.LeTexto(ws, QStringLiteral("Tentativas"), QStringLiteral("5"));
    bool ok = false;
    const int tentativas = k.edtTentativas.trimmed().toInt(&ok);
    if (ok)
        c.WebServices().SetTentativas(tentativas);
    else
        k.edtTentativas = QString::number(c.WebServices().Tentativas());
    k.edtIntervalo = ini.LeTexto(ws, QStringLiteral("Intervalo"), QStringLiteral("0"));
    if (esperaNovoModuloNFE(k.edtIntervalo, ms))
        c.WebServices().SetIntervaloTentativas(ms);
    else
        k.edtIntervalo = QString::number(c.WebServices().IntervaloTentativas());

    k.edtProxyHost = ini.LeTexto(proxy, QStringLiteral("Host"));
    k.edtProxyPorta = ini.LeTexto(proxy, QStringLiteral("Porta"));
    k.edtProxyUser = ini.LeTexto(proxy, QStringLiteral("User"));
    k.edtProxySenha = ini.LeTexto(proxy, QStringLiteral("Pass"));
    c.WebServices().SetProxyHost(k.edtProxyHost);
    c.WebServices().SetProxyPort(k.edtProxyPorta);
    c.WebServices().SetProxyUser(k.edtProxyUser);
    c.WebServices().SetProxyPass(k.edtProxySenha);

    k.cbxSalvarArqs = ini.LeBooleano(arq, QStringLiteral("Salvar"), false);
    c.Arquivos().Salvar = k.cbxSalvarArqs;
    k.cbxPastaMensal = ini.LeBooleano(arq, QStringLiteral("PastaMensal"), false);
    c.Arquivos().SetSepararPorMes(k.cbxPastaMensal);
    k.cbxAdicionaLiteral = ini.LeBooleano(arq, QStringLiteral("AddLiteral"), false);
    c.Arquivos().AdicionarLiteral = k.cbxAdicionaLiteral;
    k.cbxEmissaoPathNFe = ini.LeBooleano(arq, QStringLiteral("EmissaoPathNFe"), false);
    c.Arquivos().EmissaoPathNFe = k.cbxEmissaoPathNFe;
    k.cbxSalvaPathEvento = ini.LeBooleano(arq, QStringLiteral("SalvarPathEvento"), false);
    c.Arquivos().SalvarEvento = k.cbxSalvaPathEvento;
    k.cbxSepararPorCNPJ = ini.LeBooleano(arq, QStringLiteral("SepararPorCNPJ"), false);
    c.Arquivos().SepararPorCNPJ = k.cbxSepararPorCNPJ;
    k.cbxSepararPorModelo = ini.LeBooleano(arq, QStringLiteral("SepararPorModelo"), false);
    c.Arquivos().SepararPorModelo = k.cbxSepararPorModelo;
    k.edtPathNFe = ini.LeTexto(arq, QStringLiteral("PathNFe"));
    k.edtPathCan = ini.LeTexto(arq, QStringLiteral("PathCan"));
    k.edtPathInu = ini.LeTexto(arq, QStringLiteral("PathInu"));
    k.edtPathDPEC = ini.LeTexto(arq, QStringLiteral("PathDPEC"));
    k.edtPathCCe = ini.LeTexto(arq, QStringLiteral("PathCCe"));
    k.edtPathEvento = ini.LeTexto(arq, QStringLiteral("PathEvento"));
    c.Arquivos().PathNFe = k.edtPathNFe;
    c.Arquivos().PathInu = k.edtPathInu;
    c.Arquivos().PathEvento = k.edtPathEvento;

    // The document's issuer comes from the company row; these only travel through the file.
    k.edtEmitCNPJ = ini.LeTexto(emitente, QStringLiteral("CNPJ"));
    k.edtEmitIE = ini.LeTexto(emitente, QStringLiteral("IE"));
    k.edtEmitRazao = ini.LeTexto(emitente, QStringLiteral("RazaoSocial"));
    k.edtEmitFantasia = ini.LeTexto(emitente, QStringLiteral("Fantasia"));
    k.edtEmitFone = ini.LeTexto(emitente, QStringLiteral("Fone"));
    k.edtEmitCEP = ini.LeTexto(emitente, QStringLiteral("CEP"));
    k.edtEmitLogradouro = ini.LeTexto(emitente, QStringLiteral("Logradouro"));
    k.edtEmitNumero = ini.LeTexto(emitente, QStringLiteral("Numero"));
    k.edtEmitComp = ini.LeTexto(emitente, QStringLiteral("Complemento"));
    k.edtEmitBairro = ini.LeTexto(emitente, QStringLiteral("Bairro"));
    k.edtEmitCodCidade = ini.LeTexto(emitente, QStringLiteral("CodCidade"));
    k.edtEmitCidade = ini.LeTexto(emitente, QStringLiteral("Cidade"));
    k.edtEmitUF = ini.LeTexto(emitente, QStringLiteral("UF"));

    k.rgTipoDanfe = ini.LeInteiro(danfe, QStringLiteral("Tipo"), 0);
    k.edtLogoMarca = ini.LeTexto(danfe, QStringLiteral("LogoMarca"));
    if (m_nfe->DANFE) {
        m_nfe->DANFE->TipoDANFE = k.rgTipoDanfe == 1 ? TpcnTipoImpressao::tiPaisagem : TpcnTipoImpressao::tiRetrato;
        m_nfe->DANFE->Logo = k.edtLogoMarca;
    }
}

void TFrmNovoModuloNFE::AddLinhaGradeValidacao(const QString& sAba, const QString& sCampo, const QString& sDescr)
{
    if (GridValidacao)
        GridValidacao->push_back({sAba, sCampo, sDescr});
}

int TFrmNovoModuloNFE::DevolveOrigem(const QString& sOrigem)
{
    // "1" to "8" are the layout's foreign and mixed origins; anything else is national.
    if (sOrigem.size() == 1 && sOrigem[0] >= QLatin1Char('1') && sOrigem[0] <= QLatin1Char('8'))
        return sOrigem[0].unicode() - '0';
    return 0;
}

QString TFrmNovoModuloNFE::SelecionaPais(const QString& sCodIBGE) const
{
    const QVariantMap l = Sql::PrimeiraLinha(m_principal.DBAUTO(),
                                             QStringLiteral("SELECT CM_PAIS FROM TAB_CAD_PAIS WHERE CM_COD_IBGE = ?"),
                                             {sCodIBGE});
    return l.value(QStringLiteral("CM_PAIS")).toString();
}

QString TFrmNovoModuloNFE::RetornaUF(const QString& sCodIBGE) const
{
    const QVariantMap l = Sql::PrimeiraLinha(m_principal.DBAUTO(),
                                             QStringLiteral("SELECT CM_UF FROM TAB_CAD_UF WHERE CM_COD_IBGE = ?"),
                                             {sCodIBGE});
    return l.value(QStringLiteral("CM_UF")).toString();
}

QString TFrmNovoModuloNFE::SizeString(const QString& sTexto, bool bZeros, int iTamanho)
{
    QString r = sTexto;
    const int falta = iTamanho - static_cast<int>(sTexto.trimmed().size());
    if (falta > 0)
        r = bZeros ? QString(falta, QLatin1Char('0')) + sTexto : sTexto + QString(falta, QLatin1Char(' '));
    return r.left(iTamanho);
}

void TFrmNovoModuloNFE::LoadXML(const QString& sTexto)
{
    const QDir pasta(m_temp->path());
    QString nome = pasta.filePath(QStringLiteral("temp.xml"));
    if (QFileInfo::exists(nome))
        QFile::remove(nome);
    // Still there: something holds it. The first free numbered name, else the last one.
    for (int n = 1; QFileInfo::exists(nome) && n <= 50; ++n) {
        nome = pasta.filePath(QStringLiteral("temp[%1].xml").arg(n));
        if (n == 50)
            QFile::remove(nome);
    }
    // A scratch copy of a reply the database keeps: written without waiting for the disk.
    QFile f(nome);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error(("Não foi possível gravar o arquivo: " + nome).toStdString());
    const QByteArray bytes = sTexto.toUtf8();
    if (f.write(bytes) != bytes.size() || !f.flush())
        throw std::runtime_error(("Não foi possível gravar o arquivo: " + nome).toStdString());
    sTempXML = nome;
}

QString TFrmNovoModuloNFE::ArquivoTemporario(const QString& sNome) const { return QDir(m_temp->path()).filePath(sNome); }

void TFrmNovoModuloNFE::MostraRetorno(TFrmMsgRetornoNFE& janela)
{
    if (ExibeRetorno)
        ExibeRetorno(janela);
    else
        janela.exec();
}

TFrmNovoModuloNFE& CriaModuloNFE(TDMPrincipal& principal, IMensagens& mensagens, bool bLiberaAnterior)
{
    if (FrmNovoModuloNFE && !bLiberaAnterior)
        return *FrmNovoModuloNFE;
    LiberaModuloNFE();
    FrmNovoModuloNFE = new TFrmNovoModuloNFE(principal, mensagens);
    return *FrmNovoModuloNFE;
}

void LiberaModuloNFE()
{
    TFrmNovoModuloNFE* m = FrmNovoModuloNFE;
    FrmNovoModuloNFE = nullptr;
    delete m;
}
