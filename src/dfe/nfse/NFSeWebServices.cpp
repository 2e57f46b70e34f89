#include "dfe/nfse/NFSeWebServices.h"
#include "dfe/nfse/NFSeWebServicesComum.h"

#include "core/Codificacao.h"
#include "core/Utf8.h"
#include "dfe/componente/DFeBase.h"
#include "dfe/core/Rotinas.h"
#include "dfe/core/RotinasAuxiliares.h"
#include "dfe/core/RotinasXml.h"
#include "dfe/core/ZvDFeException.h"
#include "dfe/nfse/AssinaturaNFSe.h"
#include "dfe/nfse/ConfiguracoesNFSe.h"
#include "dfe/nfse/NFSe.h"
#include "dfe/nfse/NFSeG.h"
#include "dfe/nfse/NotasFiscaisNFSe.h"
#include "dfe/nfse/RetornoNFSe.h"
#include "dfe/nfse/RotinasNFSe.h"
#include "dfe/nfse/SchemasNFSe.h"
#include "dfe/nfse/ZvNFSe.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QUrl>
#include <QXmlStreamReader>

namespace zvnfs {

using P = TnfseProvedor;
using L = TLayOutNFSe;

namespace {

const QString kXsi = QStringLiteral("http://www.w3.org/2001/XMLSchema-instance");
const QString kXsd = QStringLiteral("http://www.w3.org/2001/XMLSchema");

QString aspas(const QString& t) { return QLatin1Char('"') + t + QLatin1Char('"'); }

// "xmlns:p=\"" for a prefix "p:", "xmlns=\"" for none.
QString declaracao(const QString& prefixo)
{
    return prefixo.isEmpty() ? QStringLiteral("xmlns=\"")
                             : QStringLiteral("xmlns:") + QString(prefixo).remove(QLatin1Char(':')) + QStringLiteral("=\"");
}

} // namespace

TNFSeWebService::TNFSeWebService(TZvNFSe& owner, TNotasFiscais* notas)
    : TDFeWebService(&owner), FPConfiguracoesNFSe(&owner.Configuracoes()), FNotasFiscais(notas), m_zvNFSe(owner)
{
    Layout = L::LayNfseRecepcaoLote;
    Status = TStatusZvNFSe::stNFSeIdle;
}

TNFSeWebService::~TNFSeWebService() = default;

void TNFSeWebService::Clear()
{
    TDFeWebService::Clear();
    m_semResposta = false;
    aMsg.clear();
}

bool TNFSeWebService::Homologacao() const
{
    return FPConfiguracoesNFSe->WebServices().Ambiente() == TpcnTipoAmbiente::taHomologacao;
}

QString TNFSeWebService::Dados() const { return ZvUtil::Utf8BytesToText(DadosMsg); }
void TNFSeWebService::SetDados(const QString& t) { DadosMsg = ZvUtil::TextToUtf8Bytes(t); }

QString TNFSeWebService::AcaoComNomeURL(const QString& acao) const
{
    const TGeralConfNFSe& g = ConfiguracoesNFSe().Geral();
    return QString(acao).replace(QStringLiteral("%NomeURL_HP%"), Homologacao() ? g.xNomeURL_H() : g.xNomeURL_P());
}

// ------------------------------------------------------------------ secrets

QString TNFSeWebService::SemSegredos(const QString& texto) const
{
    const TGeralConfNFSe& g = ConfiguracoesNFSe().Geral();
    QString r = texto;
    for (const QString& segredo : {g.SenhaWeb, g.Emitente.WebSenha, g.Emitente.WebFraseSecr, g.Emitente.WebChaveAcesso}) {
        if (segredo.isEmpty())
            continue;
        // As typed, as XML text, and as XML text escaped once more inside an envelope.
        const QString escapado = ZvUtil::EscapeXmlText(segredo);
        for (const QString& forma : {QString(escapado).replace(QLatin1String("&"), QLatin1String("&amp;")), escapado, segredo})
            r.replace(forma, QStringLiteral("********"));
    }
    return r;
}

QByteArray TNFSeWebService::SemSegredos(const QByteArray& texto) const
{
    return ZvUtil::TextToUtf8Bytes(SemSegredos(ZvUtil::Utf8BytesToText(texto)));
}

void TNFSeWebService::RegistrarLog(const QString& texto, bool exibir) { TDFeWebService::RegistrarLog(SemSegredos(texto), exibir); }

void TNFSeWebService::LevantarErro(const QString& texto, const std::exception* e)
{
    // A validator's or a server's message may quote the request: the secrets are masked in it too.
    if (e) {
        const EZvDFeException limpo(SemSegredos(TZvDFe::MensagemDe(*e)));
        TDFeWebService::LevantarErro(SemSegredos(texto), &limpo);
    } else {
        TDFeWebService::LevantarErro(SemSegredos(texto), nullptr);
    }
}

// ------------------------------------------------------------------ the call

void TNFSeWebService::PrepararServico()
{
    // Each run tells of its own request only.
    m_semResposta = false;
    m_prefixoTroca.clear();
    TDFeWebService::PrepararServico();
    const TGeralConfNFSe& g = ConfiguracoesNFSe().Geral();
    Provedor = g.Provedor();
    const QString v = g.ConfigGeral().VersaoSoap;
    MimeType = v.isEmpty() ? QStringLiteral("application/xml")
                           : v == QLatin1String("1.2") ? QStringLiteral("application/soap+xml") : QStringLiteral("text/xml");
    m_zvNFSe.SSL().UseCertificateHTTP = g.ConfigGeral().UseCertificateHTTP;
    m_zvNFSe.SetStatus(Status);
}

void TNFSeWebService::DefinirURL()
{
    VersaoServico.clear();
    URL.clear();
    double versao = 0;
    m_zvNFSe.LerServicoDeParams(Layout, versao, URL);
    VersaoServico = ZvUtil::FloatToTextWithSeparator(versao, QLatin1Char('.'), QStringLiteral("0.00"));
}

QString TNFSeWebService::GerarVersaoDadosSoap()
{
    if (VersaoServico.isEmpty())
        VersaoServico = m_zvNFSe.LerVersaoDeParams(Layout);
    return QStringLiteral("<versaoDados>") + VersaoServico + QStringLiteral("</versaoDados>");
}

QString TNFSeWebService::MontarCabecalho() { return CabMsg; }

void TNFSeWebService::FinalizarServico() { m_zvNFSe.SetStatus(TStatusZvNFSe::stNFSeIdle); }

void TNFSeWebService::EnviarDados()
{
    m_semResposta = false;
    // The reply may renumber what names the files (a batch's number): the pair keeps the request's.
    m_prefixoTroca = PrefixoArquivo();
    try {
        TDFeWebService::EnviarDados();
    } catch (...) {
        // Posted and unanswered: the provider may hold the request, so nobody may send it again
        // as new before asking. A gateway's time-out or bad-gateway page (502, 504) is no answer
        // of the provider's either: it may have passed the request on.
        const int iHttp = m_zvNFSe.SSL().GetHTTPResultCode();
        m_semResposta = m_zvNFSe.SSL().GetRequisicaoEnviada() && (iHttp == 0 || iHttp == 502 || iHttp == 504);
        // A request the provider refused or left unanswered is the one a technician looks at first.
        if (m_zvNFSe.SSL().GetRequisicaoEnviada())
            GravarTroca(ArqEnv, DadosMsg, EnvelopeSoap);
        throw;
    }
    // The reply as it came, also when it cannot be read afterwards.
    GravarTroca(ArqResp, {}, RetornoWS);
}

QString TNFSeWebService::EnvelopeCom(const QString& envelope, const QString& dadosMsg) const
{
    const TConfigNameSpace& ns = ConfiguracoesNFSe().Geral().ConfigNameSpace();
    const QString nameSpace = Homologacao() ? ns.Homologacao : ns.Producao;
    // A message sent as the text of its element is escaped whole, "&" first: the provider reads
    // back the very message, its own "&amp;" and "&lt;" (EL's escaped batch) included.
    const auto comoTexto = [](QString t) {
        return t.replace(QLatin1Char('&'), QStringLiteral("&amp;"))
            .replace(QLatin1Char('<'), QStringLiteral("&lt;"))
            .replace(QLatin1Char('>'), QStringLiteral("&gt;"));
    };
    QString cab = CabMsg;
    if (CabecalhoStr)
        cab = comoTexto(cab);
    QString dados = ComoPostada(dadosMsg);
    if (MensagemComoTexto())
        dados = comoTexto(dados);
    QString e = envelope;
    e.replace(QStringLiteral("%SenhaMsg%"), DadosSenha);
    e.replace(QStringLiteral("%NameSpace%"), nameSpace);
    e.replace(QStringLiteral("%CabMsg%"), cab);
    e.replace(QStringLiteral("%DadosMsg%"), dados);
    return e;
}

QString TNFSeWebService::ComoPostada(QString dados) const
{
    // Pronim takes its messages without the ABRASF namespace.
    if (Provedor == P::proPronim)
        dados.remove(QStringLiteral(" xmlns=\"http://www.abrasf.org.br/ABRASF/arquivos/nfse.xsd\""));
    if (Provedor == P::proPronimv2)
        dados.remove(QStringLiteral(" xmlns=\"http://www.abrasf.org.br/nfse.xsd\""));
    return dados;
}

bool TNFSeWebService::MensagemComoTexto() const
{
    return DadosStr || (Provedor == P::proGINFES && Layout == L::LayNfseCancelaNfse);
}

void TNFSeWebService::MontarEnvelopeSoap() { EnvelopeSoap = ZvUtil::TextToUtf8Bytes(EnvelopeCom(DadosEnvelope, Dados())); }

QString TNFSeWebService::EnvelopeDaOperacao() const
{
    const TConfigEnvelope& env = ConfiguracoesNFSe().Geral().ConfigEnvelope();
    switch (Layout) {
    case L::LayNfseRecepcaoLote: return env.Recepcionar;
    case L::LayNfseConsultaLote: return env.ConsLote;
    case L::LayNfseConsultaNfseRps: return env.ConsNFSeRps;
    case L::LayNfseConsultaSitLoteRps: return env.ConsSit;
    case L::LayNfseConsultaNfse: return env.ConsNFSe;
    case L::LayNfseCancelaNfse: return env.Cancelar;
    case L::LayNfseGerar: return env.Gerar;
    case L::LayNfseRecepcaoLoteSincrono: return env.RecSincrono;
    case L::LayNfseSubstituiNfse: return env.Substituir;
    case L::LayNfseAbrirSessao: return env.AbrirSessao;
    case L::LayNfseFecharSessao: return env.FecharSessao;
    }
    return {};
}

// ------------------------------------------------------------------ saved files

bool TNFSeWebService::GravarArquivo(const QString& pasta, const QString& prefixo, const QString& parte,
                                    const QByteArray& conteudo, bool semMascara)
{
    // A protocol or note number from a reply names the file: letters and digits only, and the
    // file must land in the folder itself.
    const QString nome = ZvUtil::OnlyAlphaNumeric(prefixo) + QLatin1Char('-') + parte;
    const QString base = QDir(pasta.isEmpty() ? ConfiguracoesNFSe().Arquivos().GetPathSalvar() : pasta).absolutePath();
    const QFileInfo alvo(base + QLatin1Char('/') + nome);
    if (nome.contains(QLatin1Char('/')) || nome.contains(QLatin1String("..")) || alvo.absolutePath() != base)
        return false;
    return m_zvNFSe.Gravar(alvo.fileName(), semMascara ? conteudo : SemSegredos(conteudo), base, true);
}

void TNFSeWebService::GravarTroca(const QString& parte, const QByteArray& dados, const QByteArray& soap)
{
    // Exchanged files are kept only when the settings ask for them.
    if (parte.isEmpty() || !ConfiguracoesNFSe().WebServices().Salvar)
        return;
    const QString prefixo = m_prefixoTroca.isEmpty() ? PrefixoArquivo() : m_prefixoTroca;
    const QString pasta = ConfiguracoesNFSe().Arquivos().PathCopias;
    if (ConfiguracoesNFSe().Geral().Salvar && !dados.isEmpty())
        GravarArquivo(pasta, prefixo, parte + QStringLiteral(".xml"), dados);
    GravarArquivo(pasta, prefixo, parte + QStringLiteral("-soap.xml"), soap);
}

void TNFSeWebService::GravarEnvio() { GravarTroca(ArqEnv, DadosMsg, EnvelopeSoap); }

void TNFSeWebService::GravarResposta() { GravarTroca(ArqResp, RetWS, RetornoWS); }

// ------------------------------------------------------------------ parameters

void TNFSeWebService::CarregarParametros(bool incluiEncodingCab)
{
    const TGeralConfNFSe& g = ConfiguracoesNFSe().Geral();
    vNotas.clear();
    URI.clear();
    URISig.clear();
    URIRef.clear();

    NameSpace = g.ConfigXML().NameSpace;
    if (NameSpace.contains(QStringLiteral("%NomeURL_HP%"))) {
        NameSpace.replace(QStringLiteral("%NomeURL_HP%"), Homologacao() ? g.xNomeURL_H() : g.xNomeURL_P());
        if (Homologacao() && Provedor == P::proActcon)
            NameSpace.replace(QStringLiteral("/nfseserv/"), QStringLiteral("/homologacao/"));
    }
    VersaoXML = g.ConfigXML().VersaoXML;
    bool ok = false;
    VersaoNFSe = TextToVersaoNFSe(ok, VersaoXML);

    DefTipos = g.ConfigSchemas().DefTipos;
    if (Provedor == P::proGINFES && Layout == L::LayNfseCancelaNfse)
        DefTipos = QStringLiteral("tipos_v02.xsd");
    Cabecalho = g.ConfigSchemas().Cabecalho;

    Prefixo2 = g.ConfigGeral().Prefixo2;
    Prefixo3 = g.ConfigGeral().Prefixo3;
    Prefixo4 = g.ConfigGeral().Prefixo4;

    CabMsg = g.ConfigEnvelope().CabecalhoMsg;
    if (incluiEncodingCab)
        CabMsg = operacoes::DeclaracaoUtf8() + CabMsg;

    const QString d2 = declaracao(Prefixo2), d3 = declaracao(Prefixo3), d4 = declaracao(Prefixo4);
    Separador = NameSpace.endsWith(QLatin1Char('/')) ? QString() : QStringLiteral("/");
    NameSpaceCab = Cabecalho.isEmpty()
                       ? QStringLiteral(">")
                       : QLatin1Char(' ') + d2 + NameSpace + Separador + Cabecalho + QStringLiteral("\">");
    m_zvNFSe.SSL().NameSpaceURI = NameSpace;

    NameSpaceDad.clear();
    if (!xsdServico.isEmpty()) {
        if (operacoes::Em(Provedor, {P::proWebISS, P::proWebISSv2, P::proInfisc, P::proInfiscv11})) {
            NameSpaceDad = d3 + NameSpace + QLatin1Char('"');
        } else if (Provedor == P::proIssDSF) {
            NameSpaceDad = d3 + NameSpace + QLatin1Char('"') + QStringLiteral(" xmlns:tipos=\"http://localhost:8080/WsNFe2/tp\"")
                           + QStringLiteral(" xmlns:xsi=\"") + kXsi + QLatin1Char('"')
                           + QStringLiteral(" xsi:schemaLocation=\"http://localhost:8080/WsNFe2/lote http://localhost:8080/WsNFe2/xsd/")
                           + xsdServico + QLatin1Char('"');
        } else if (Provedor == P::proEL) {
            const QString s = NameSpace + Separador + xsdServico;
            NameSpaceDad = QStringLiteral("xmlns=") + aspas(s) + QStringLiteral(" xmlns:xsi=") + aspas(kXsi)
                           + QStringLiteral(" xmlns:xsd=") + aspas(kXsd) + QStringLiteral(" xsi:schemaLocation=")
                           + aspas(s + QLatin1Char(' ') + xsdServico + QLatin1Char(' '));
        } else if (Provedor == P::proNFSeBrasil) {
            NameSpaceDad = QStringLiteral("xmlns:xs=\"http://www.nfsebrasil.net.br/nfse/rps/xsd/rps.xsd\" xmlns:xsi=")
                           + aspas(kXsi);
        } else if (!Separador.isEmpty()) {
            NameSpaceDad = d3 + NameSpace + QLatin1Char('"');
        } else {
            NameSpaceDad = d3 + NameSpace + xsdServico + QLatin1Char('"');
            m_zvNFSe.SSL().NameSpaceURI = NameSpace + xsdServico;
        }
        if (!DefTipos.isEmpty())
            NameSpaceDad += QLatin1Char(' ') + d4 + NameSpace + Separador + DefTipos + QLatin1Char('"');
        if (!NameSpaceDad.isEmpty())
            NameSpaceDad = QLatin1Char(' ') + NameSpaceDad;
    }

    QString senha = g.SenhaWeb;
    // Every value put into the password data is XML text: a "&" or "<" in a password cannot break
    // the message or change its structure.
    senha = ZvUtil::EscapeXmlText(senha);
    DadosSenha = g.ConfigGeral().DadosSenha;
    DadosSenha.replace(QStringLiteral("%Municipio%"), QString::number(g.CodigoMunicipio()));
    DadosSenha.replace(QStringLiteral("%Usuario%"), ZvUtil::EscapeXmlText(g.UserWeb));
    DadosSenha.replace(QStringLiteral("%Senha%"), senha);
}

void TNFSeWebService::PrepararGerador()
{
    const TGeralConfNFSe& g = ConfiguracoesNFSe().Geral();
    TNFSeG& b = *m_gerar;
    b.Provedor = Provedor;
    b.VersaoNFSe = VersaoNFSe;
    b.Prefixo3 = Prefixo3;
    b.Prefixo4 = Prefixo4;
    b.NameSpaceDad = NameSpaceDad;
    b.VersaoXML = VersaoXML;
    b.CodMunicipio = g.CodigoMunicipio();
    b.Identificador = g.ConfigGeral().Identificador;
    b.VersaoDados = g.ConfigXML().VersaoDados;
    b.UserWeb = g.UserWeb;
    b.SenhaWeb = g.SenhaWeb;
    b.SetCNPJPrefeitura(g.CNPJPrefeitura);

    b.SetCNPJ(g.Emitente.CNPJ);
    if (g.Emitente.CNPJ.isEmpty())
        LevantarErro(s("O CNPJ não informado em: Configuracoes.Geral.Emitente.CNPJ"));
    b.IM = g.Emitente.InscMun;
    if (g.Emitente.InscMun.isEmpty() && !operacoes::Em(Provedor, {P::proBetha, P::proBethav2}))
        LevantarErro(s("A I.M. não informada em: Configuracoes.Geral.Emitente.InscMun"));
    b.RazaoSocial = g.Emitente.RazSocial;
    if (g.Emitente.RazSocial.isEmpty())
        LevantarErro(s("A Razão Social não informada em: Configuracoes.Geral.Emitente.RazSocial"));
    b.Senha = g.Emitente.WebSenha;
    b.FraseSecreta = g.Emitente.WebFraseSecr;
    b.ChaveAcessoPrefeitura = g.Emitente.WebChaveAcesso;
}

// ------------------------------------------------------------------ the RPS of a batch

namespace {

const QString kMarcaRpsNoLote = QStringLiteral("RpsNoLoteNFSe");

// The namespace declarations in scope at the marker element of a batch frame, as attributes
// (the innermost of each prefix); empty when the frame holds none or is not XML.
QString DeclaracoesNaMarca(const QString& moldura)
{
    QXmlStreamReader r(moldura);
    QList<QXmlStreamNamespaceDeclarations> pilha;
    while (!r.atEnd()) {
        const QXmlStreamReader::TokenType t = r.readNext();
        if (t == QXmlStreamReader::EndElement && !pilha.isEmpty()) {
            pilha.removeLast();
        } else if (t == QXmlStreamReader::StartElement) {
            if (r.name() != kMarcaRpsNoLote) {
                pilha << r.namespaceDeclarations();
                continue;
            }
            QMap<QString, QString> vigentes;
            for (const QXmlStreamNamespaceDeclarations& nivel : pilha)
                for (const QXmlStreamNamespaceDeclaration& d : nivel)
                    vigentes.insert(d.prefix().toString(), d.namespaceUri().toString());
            QStringList atributos;
            for (auto it = vigentes.cbegin(); it != vigentes.cend(); ++it)
                if (!it.value().isEmpty())
                    atributos << (it.key().isEmpty() ? QStringLiteral("xmlns") : QStringLiteral("xmlns:") + it.key())
                                     + QStringLiteral("=\"") + ZvUtil::EscapeXmlText(it.value()) + QLatin1Char('"');
            return atributos.join(QLatin1Char(' '));
        }
    }
    return {};
}

} // namespace

void TNFSeWebService::IncluirRpsAssinadosNoLote(TNotasFiscais& notas,
                                                const std::function<QString(const QString&)>& moldura)
{
    const QString nameSpaces = DeclaracoesNaMarca(NoEnvelope(moldura(QLatin1Char('<') + kMarcaRpsNoLote + QStringLiteral("/>"))));
    if (nameSpaces != notas.NameSpacesAssinatura())
        notas.Assinar(true, nameSpaces);
    vNotas.clear();
    for (int i = 0; i < notas.Count(); ++i)
        IncluirRpsAssinado(ZvUtil::Utf8BytesToText(notas[i].XMLAssinado()));
}

QString TNFSeWebService::NoEnvelope(const QString& dados) const
{
    const QString envelope = EnvelopeDaOperacao();
    if (MensagemComoTexto() || !envelope.contains(QStringLiteral("%DadosMsg%")))
        return dados;
    static const QRegularExpression declaracaoXml(QStringLiteral("<\\?xml[^>]*\\?>"));
    return EnvelopeCom(envelope, QString(dados).remove(declaracaoXml)).remove(declaracaoXml);
}

QString TNFSeWebService::DeclaracoesNoEnvelope() const
{
    if (MensagemComoTexto())
        return {};
    return DeclaracoesNaMarca(NoEnvelope(QLatin1Char('<') + kMarcaRpsNoLote + QStringLiteral("/>")));
}

void TNFSeWebService::IncluirRpsAssinado(const QString& xml)
{
    using zvAuxiliar::TextoEntre;
    const QString& p4 = Prefixo4;
    const QString fimAss = QStringLiteral("</Signature>");
    if (VersaoNFSe == TVersaoNFSe::ve200) {
        if (Provedor == P::ProTecnos) {
            const QString i = QLatin1Char('<') + p4 + QStringLiteral("tcDeclaracaoPrestacaoServico");
            vNotas += QLatin1Char('<') + p4 + QStringLiteral("Rps>") + i + TextoEntre(xml, i, fimAss) + fimAss
                      + QStringLiteral("</") + p4 + QStringLiteral("Rps>");
        } else if (Provedor == P::proFriburgo) {
            const QString n = TextoEntre(xml, QStringLiteral("<Numero>"), QStringLiteral("</Numero>"));
            const QString i = QLatin1Char('<') + p4 + QStringLiteral("InfDeclaracaoPrestacaoServico");
            vNotas += QLatin1Char('<') + p4 + QStringLiteral("Rps>") + i + QStringLiteral(" Id=") + aspas(n)
                      + TextoEntre(xml, i, fimAss) + fimAss + QStringLiteral("</") + p4 + QStringLiteral("Rps>");
        } else {
            const QString i = QLatin1Char('<') + p4 + QStringLiteral("InfDeclaracaoPrestacaoServico");
            vNotas += QLatin1Char('<') + p4 + QStringLiteral("Rps>") + i + TextoEntre(xml, i, fimAss) + fimAss
                      + QStringLiteral("</") + p4 + QStringLiteral("Rps>");
        }
    } else if (Provedor == P::proEgoverneISS) {
        vNotas += QStringLiteral("<rgm:NotaFiscal") + TextoEntre(xml, QStringLiteral("<rgm:NotaFiscal"), fimAss) + fimAss
                  + QStringLiteral("</rgm:NotaFiscal>");
    } else {
        const QString i = QLatin1Char('<') + p4 + QStringLiteral("InfRps");
        vNotas += QLatin1Char('<') + p4 + QStringLiteral("Rps>") + i + TextoEntre(xml, i, fimAss) + fimAss
                  + QStringLiteral("</") + p4 + QStringLiteral("Rps>");
    }
}

void TNFSeWebService::IncluirRps(const QString& xml)
{
    using zvAuxiliar::TextoEntre;
    const QString& p4 = Prefixo4;
    const QString rpsI = QLatin1Char('<') + p4 + QStringLiteral("Rps>"), rpsF = QStringLiteral("</") + p4 + QStringLiteral("Rps>");
    if (VersaoNFSe == TVersaoNFSe::ve200) {
        if (Provedor == P::ProTecnos) {
            const QString i = QLatin1Char('<') + p4 + QStringLiteral("tcDeclaracaoPrestacaoServico");
            const QString f = QStringLiteral("</") + p4 + QStringLiteral("tcDeclaracaoPrestacaoServico>");
            vNotas += rpsI + i + TextoEntre(xml, i, f) + f + rpsF;
        } else if (Provedor == P::proCONAM) {
            vNotas += xml;
        } else if (Provedor == P::proAgiliv2) {
            const QString i = QLatin1Char('<') + p4 + QStringLiteral("InfDeclaracaoPrestacaoServico");
            const QString f = QStringLiteral("</") + p4 + QStringLiteral("InfDeclaracaoPrestacaoServico>");
            vNotas += QLatin1Char('<') + p4 + QStringLiteral("DeclaracaoPrestacaoServico") + TextoEntre(xml, i, f)
                      + QStringLiteral("</") + p4 + QStringLiteral("DeclaracaoPrestacaoServico>");
        } else {
            const QString i = QLatin1Char('<') + p4 + QStringLiteral("InfDeclaracaoPrestacaoServico");
            const QString f = QStringLiteral("</") + p4 + QStringLiteral("InfDeclaracaoPrestacaoServico>");
            vNotas += rpsI + i + TextoEntre(xml, i, f) + f + rpsF;
        }
        return;
    }
    switch (Provedor) {
    case P::proIssDSF:
    case P::proEquiplano:
        vNotas += QString(xml).remove(operacoes::DeclaracaoUtf8());
        break;
    case P::proAgili: {
        const QString i = QLatin1Char('<') + p4 + QStringLiteral("InfDeclaracaoPrestacaoServico");
        const QString f = QStringLiteral("</") + p4 + QStringLiteral("InfDeclaracaoPrestacaoServico>");
        vNotas += QLatin1Char('<') + p4 + QStringLiteral("DeclaracaoPrestacaoServico") + TextoEntre(xml, i, f)
                  + QStringLiteral("</") + p4 + QStringLiteral("DeclaracaoPrestacaoServico>");
        break;
    }
    case P::proEL:
    case P::proGoverna:
        vNotas += xml;
        break;
    case P::proEgoverneISS:
        vNotas += QStringLiteral("<rgm:NotaFiscal>")
                  + TextoEntre(xml, QStringLiteral("<rgm:NotaFiscal>"), QStringLiteral("</rgm:NotaFiscal>"))
                  + QStringLiteral("</rgm:NotaFiscal>");
        break;
    case P::proInfisc:
    case P::proInfiscv11:
        vNotas += QStringLiteral("<NFS-e") + TextoEntre(xml, QStringLiteral("<NFS-e"), QStringLiteral("</NFS-e>"))
                  + QStringLiteral("</NFS-e>");
        break;
    case P::proNFSeBrasil:
        vNotas += QStringLiteral("<Rps>")
                  + QString(xml).remove(QStringLiteral("</Rps>")).remove(QStringLiteral("<Rps>")).remove(QStringLiteral("<InfRps>"))
                  + QStringLiteral("</Rps>");
        break;
    case P::proSP:
    case P::proCTA:
        vNotas += QStringLiteral("<RPS xmlns=\"\"") + TextoEntre(xml, QStringLiteral("<RPS"), QStringLiteral("</RPS>"))
                  + QStringLiteral("</RPS>");
        break;
    default: {
        const QString i = QLatin1Char('<') + p4 + QStringLiteral("InfRps");
        vNotas += rpsI + i + TextoEntre(xml, i, QStringLiteral("</Rps>")) + rpsF;
        break;
    }
    }
}

// ------------------------------------------------------------------ the request element

void TNFSeWebService::DefinirTagsGrupo()
{
    const TGeralConfNFSe& g = ConfiguracoesNFSe().Geral();
    const QString& G = TagGrupo;
    const QString& NS = NameSpaceDad;
    const QString& p3 = Prefixo3;
    const QString& p4 = Prefixo4;
    const QString ident = g.ConfigGeral().Identificador;
    // The id carries a note number: it is written as attribute text.
    const QString uri = ZvUtil::EscapeXmlText(URI);
    const QString ID = ident.isEmpty() ? QString() : QLatin1Char(' ') + ident + QLatin1Char('=') + aspas(uri);
    const QString abre = QLatin1Char('<') + G + NS + QLatin1Char('>');
    const QString fecha = QStringLiteral("</") + G + QLatin1Char('>');
    // Infisc's schemas make the version attribute of every request root required, as the send's.
    const QString simples = QLatin1Char('<') + G
                            + (operacoes::Em(Provedor, {P::proInfisc, P::proInfiscv11}) ? QStringLiteral(" versao=\"1.0\"") : QString())
                            + QLatin1Char('>');
    const QString xsi = QStringLiteral(" xmlns:xsi=") + aspas(kXsi);
    const auto equiplano = [&](const char* xsdArq) {
        return QLatin1Char('<') + G + QStringLiteral(" xmlns:es=\"http://www.equiplano.com.br/esnfs\"") + xsi
               + QStringLiteral(" xsi:schemaLocation=\"http://www.equiplano.com.br/enfs ") + QLatin1String(xsdArq)
               + QStringLiteral("\">");
    };
    const QString unidade = QStringLiteral("<UnidadeGestora>") + ZvUtil::OnlyDigits(g.CNPJPrefeitura)
                            + QStringLiteral("</UnidadeGestora>");
    const QString infPedido = QLatin1Char('<') + p4 + QStringLiteral("InfPedidoCancelamento") + ID + QLatin1Char('>');
    const QString sp = QLatin1Char('<') + G + QStringLiteral(" xmlns:p1=\"http://www.prefeitura.sp.gov.br/nfe\"") + xsi
                       + QLatin1Char('>');

    TagI.clear();
    TagF.clear();
    switch (Layout) {
    case L::LayNfseRecepcaoLote:
        if (Provedor == P::proEquiplano)
            TagI = equiplano("esRecepcionarLoteRpsEnvio_v01.xsd");
        // SimplISS's schema declares the request in the batch's own namespace.
        else if (operacoes::Em(Provedor, {P::proFISSLEX, P::proEL, P::proCONAM}))
            TagI = simples;
        else if (Provedor == P::proABase)
            TagI = QLatin1Char('<') + G + NS + xsi + QLatin1Char('>');
        else if (Provedor == P::proCTA)
            TagI = QLatin1Char('<') + G + QStringLiteral(" xmlns:ns1=\"http://localhost:8080/WsNFe2/lote\"")
                   + QStringLiteral(" xmlns:tipos=\"http://localhost:8080/WsNFe2/tp\"") + xsi
                   + QStringLiteral(" xsi:schemaLocation=\"http://localhost:8080/WsNFe2/lote "
                                    "http://localhost:8080/WsNFe2/xsd/ReqEnvioLoteRPS.xsd\">");
        else
            TagI = abre;
        if (operacoes::Em(Provedor, {P::proInfisc, P::proGoverna, P::proInfiscv11}))
            TagI.clear();
        else
            TagF = fecha;
        break;
    case L::LayNfseConsultaLote:
        if (Provedor == P::proEquiplano)
            TagI = equiplano("esConsultarLoteRpsEnvio_v01.xsd");
        else if (Provedor == P::proEL)
            TagI = simples;
        else if (Provedor == P::proAgili)
            TagI = abre + unidade;
        else if (Provedor == P::proSP)
            TagI = sp;
        else
            TagI = abre;
        TagF = fecha;
        if (Provedor == P::proFISSLEX)
            TagI.clear(), TagF.clear();
        break;
    case L::LayNfseConsultaNfseRps:
        if (Provedor == P::proEquiplano)
            TagI = equiplano("esConsultarNfsePorRpsEnvio_v01.xsd");
        else if (Provedor == P::proEL)
            TagI = simples;
        else if (Provedor == P::proSP)
            TagI = sp;
        else
            TagI = abre;
        TagF = fecha;
        if (operacoes::Em(Provedor, {P::proFISSLEX, P::proGoverna}))
            TagI.clear(), TagF.clear();
        if (Provedor == P::proDBSeller) {
            TagI = QStringLiteral("<ConsultarNfsePorRps>") + TagI;
            TagF += QStringLiteral("</ConsultarNfsePorRps>");
        }
        break;
    case L::LayNfseConsultaSitLoteRps:
        if (Provedor == P::proEquiplano)
            TagI = equiplano("esConsultarSituacaoLoteRpsEnvio_v01.xsd");
        else if (operacoes::Em(Provedor, {P::proEL, P::proInfisc, P::proInfiscv11}))
            TagI = simples;
        else if (Provedor == P::proSP)
            TagI = sp;
        else
            TagI = abre;
        TagF = fecha;
        if (Provedor == P::proFISSLEX)
            TagI.clear(), TagF.clear();
        if (Provedor == P::proDBSeller) {
            TagI = QStringLiteral("<ConsultarSituacaoLoteRps>") + TagI;
            TagF += QStringLiteral("</ConsultarSituacaoLoteRps>");
        }
        break;
    case L::LayNfseConsultaNfse:
        TagI = Provedor == P::proSP ? sp : operacoes::Em(Provedor, {P::proEL, P::proInfisc, P::proInfiscv11}) ? simples : abre;
        TagF = fecha;
        if (Provedor == P::proFISSLEX)
            TagI.clear(), TagF.clear();
        break;
    case L::LayNfseCancelaNfse: {
        // São José dos Pinhais' schema leaves Pedido unqualified inside its qualified request.
        const QString p3Pedido = Provedor == P::proSJP ? QString() : p3;
        const QString pedido = QLatin1Char('<') + p3Pedido + QStringLiteral("Pedido>");
        switch (Provedor) {
        case P::proISSNET:
            TagI = QStringLiteral("<p1:") + G
                   + QStringLiteral(" xmlns:p1=\"http://www.issnetonline.com.br/webserviceabrasf/vsd/servico_cancelar_nfse_envio.xsd\""
                                    " xmlns:tc=\"http://www.issnetonline.com.br/webserviceabrasf/vsd/tipos_complexos.xsd\""
                                    " xmlns:ts=\"http://www.issnetonline.com.br/webserviceabrasf/vsd/tipos_simples.xsd\">")
                   + pedido + infPedido;
            break;
        case P::proGINFES:
            TagI = QLatin1Char('<') + G + QStringLiteral(" xmlns=\"http://www.ginfes.com.br/servico_cancelar_nfse_envio\""
                                                         " xmlns:ns4=\"http://www.ginfes.com.br/tipos\">");
            break;
        case P::proIssDSF:
        case P::proEgoverneISS:
        case P::proCTA:
            TagI = abre;
            break;
        case P::proBetha:
            TagI = QStringLiteral("<Pedido>") + infPedido;
            break;
        case P::proEquiplano:
            TagI = equiplano("esCancelarNfseEnvio_v01.xsd");
            break;
        case P::proSimplISS:
            TagI = abre + pedido + infPedido;
            break;
        case P::proIssCuritiba:
            TagI = abre + pedido;
            break;
        case P::proAgili:
            TagI = abre + unidade + QLatin1Char('<') + p3 + QStringLiteral("PedidoCancelamento>");
            break;
        case P::proSpeedGov:
            TagI = abre + QStringLiteral("<Pedido><") + p4 + QStringLiteral("InfPedidoCancelamento ") + ident
                   + QLatin1Char('=') + aspas(uri) + QLatin1Char('>');
            break;
        case P::ProTecnos:
            TagI = abre + pedido + QLatin1Char('<') + p4 + QStringLiteral("InfPedidoCancelamento ") + ident
                   + QLatin1Char('=') + aspas(uri) + QStringLiteral(" xmlns=\"http://www.abrasf.org.br/nfse.xsd\">");
            break;
        case P::proEL:
        case P::proInfisc:
        case P::proCONAM:
        case P::proInfiscv11:
            TagI = simples;
            break;
        case P::proGoverna:
            break;
        case P::proSP:
            TagI = QLatin1Char('<') + G + NS + xsi + QStringLiteral(" xmlns:xsd=") + aspas(kXsd) + QLatin1Char('>');
            break;
        case P::proAgiliv2:
            TagI = abre + QLatin1Char('<') + p3 + QStringLiteral("PedidoCancelamento>");
            break;
        default:
            TagI = abre + pedido + infPedido;
            break;
        }
        if (Provedor == P::proDBSeller)
            TagI = QStringLiteral("<CancelarNfse>") + TagI;
        const QString fimPedido = QStringLiteral("</") + p3Pedido + QStringLiteral("Pedido>");
        switch (Provedor) {
        case P::proISSNET:
            TagF = fimPedido + QStringLiteral("</p1:") + G + QLatin1Char('>');
            break;
        case P::proGINFES:
        case P::proIssDSF:
        case P::proEquiplano:
        case P::proEL:
        case P::proEgoverneISS:
        case P::proInfisc:
        case P::proCONAM:
        case P::proSP:
        case P::proInfiscv11:
        case P::proCTA:
            TagF = fecha;
            break;
        case P::proBetha:
            TagF = QStringLiteral("</Pedido>");
            break;
        case P::proAgili:
        case P::proAgiliv2:
            TagF = QStringLiteral("</") + p3 + QStringLiteral("PedidoCancelamento>") + fecha;
            break;
        case P::proSpeedGov:
            TagF = QStringLiteral("</Pedido>") + fecha;
            break;
        case P::proGoverna:
            break;
        default:
            TagF = fimPedido + fecha;
            break;
        }
        if (Provedor == P::proDBSeller)
            TagF += QStringLiteral("</CancelarNfse>");
        break;
    }
    case L::LayNfseGerar:
        TagI = operacoes::Em(Provedor, {P::proSimplISS, P::proEgoverneISS}) ? simples : abre;
        TagF = fecha;
        break;
    case L::LayNfseRecepcaoLoteSincrono:
        TagI = QLatin1Char('<') + p3 + QStringLiteral("EnviarLoteRpsSincronoEnvio") + NS + QLatin1Char('>');
        TagF = QStringLiteral("</") + p3 + QStringLiteral("EnviarLoteRpsSincronoEnvio>");
        break;
    case L::LayNfseSubstituiNfse: {
        const QString raiz = QLatin1Char('<') + p3 + QStringLiteral("SubstituirNfseEnvio") + NS + QLatin1Char('>');
        const QString pc = QLatin1Char('<') + p4 + QStringLiteral("PedidoCancelamento") + ID + QLatin1Char('>');
        if (Provedor == P::proAgili)
            TagI = raiz + unidade + pc;
        else if (Provedor == P::proAgiliv2)
            TagI = raiz + pc;
        else
            TagI = raiz + QLatin1Char('<') + p3 + QStringLiteral("SubstituicaoNfse>") + QLatin1Char('<') + p3
                   + QStringLiteral("Pedido>") + infPedido;
        const QString fimRaiz = QStringLiteral("</") + p3 + QStringLiteral("SubstituirNfseEnvio>");
        TagF = operacoes::Em(Provedor, {P::proAgili, P::proAgiliv2})
                   ? fimRaiz
                   : QStringLiteral("</") + p3 + QStringLiteral("SubstituicaoNfse>") + fimRaiz;
        break;
    }
    case L::LayNfseAbrirSessao:
    case L::LayNfseFecharSessao:
        break;
    }
}

void TNFSeWebService::DefinirAssinaturaLote(const QString& sufixo)
{
    QString n;
    if (Layout == L::LayNfseGerar)
        n = Provedor == P::proSimplISS      ? QStringLiteral("GerarNovaNfseEnvio")
            : Provedor == P::proEgoverneISS ? QStringLiteral("request")
            : Provedor == P::proSP          ? QStringLiteral("PedidoEnvioRPS")
                                            : QStringLiteral("GerarNfseEnvio");
    else if (operacoes::Em(Provedor, {P::proIssDSF, P::proCTA}))
        n = QStringLiteral("ReqEnvioLoteRPS");
    else if (Provedor == P::proEquiplano)
        n = QStringLiteral("enviarLoteRps") + sufixo + QStringLiteral("Envio");
    else if (operacoes::Em(Provedor, {P::proInfisc, P::proInfiscv11}))
        n = QStringLiteral("envioLote");
    else if (Provedor == P::proSP)
        n = QStringLiteral("PedidoEnvioLoteRPS");
    else
        n = QStringLiteral("EnviarLoteRps") + sufixo + QStringLiteral("Envio");

    xSignatureNode.clear();
    xDSIGNSLote.clear();
    xIdSignature.clear();
    const TConfigAssinar& a = ConfiguracoesNFSe().Geral().ConfigAssinar();
    if (!(a.RPS || (a.RpsGerar && Layout == L::LayNfseGerar)))
        return;
    QString q = Prefixo3, d = QStringLiteral(" xmlns:") + QString(Prefixo3).remove(QLatin1Char(':')) + QStringLiteral("=\"");
    if (Prefixo3.isEmpty()) {
        q = QStringLiteral("ds1:");
        d = QStringLiteral(" xmlns=\"");
    }
    xSignatureNode = QStringLiteral(".//") + q + n + QStringLiteral("/ds:Signature");
    const QString dados = Dados();
    const qsizetype i = dados.indexOf(n + d);
    QString v;
    if (i >= 0) {
        const qsizetype inicio = i + n.size() + d.size() - 1;
        const qsizetype fim = dados.indexOf(QStringLiteral("\">"), inicio);
        if (fim >= 0)
            v = dados.mid(inicio, fim - inicio + 1);
    }
    xDSIGNSLote = QStringLiteral("xmlns:") + QString(q).remove(QLatin1Char(':')) + QLatin1Char('=') + v;
}

void TNFSeWebService::AjustarDeclaracaoXml(bool incluiEncoding)
{
    QString d = Dados();
    d.remove(operacoes::DeclaracaoUtf8());
    if (incluiEncoding)
        d = operacoes::DeclaracaoUtf8() + d;
    SetDados(d);
}

void TNFSeWebService::AssinarDados(const QString& docElement, const QString& infElement, const QString& contexto)
{
    // Signed as it is posted: a namespace the envelope step took out afterwards would void it.
    if (const QString postada = ComoPostada(Dados()); postada != Dados())
        SetDados(postada);
    const TAtributoIdAssinaturaNFSe atributoId(ZvNFSe().SSL(), DadosMsg, infElement);
    // Signed as it stands in the envelope: inclusive canonicalisation takes the namespaces the
    // envelope declares around an inline message into the digest.
    try {
        DadosMsg = AssinarNoEscopoNFSe(ZvNFSe().SSL(), DadosMsg, DeclaracoesNoEnvelope(), docElement, infElement);
    } catch (const std::exception& e) {
        LevantarErro(contexto + (contexto.isEmpty() ? QString() : QStringLiteral("\r\n")) + TZvDFe::MensagemDe(e));
    }
}

QString TNFSeWebService::ArquivoSchema(const QString& nome) const
{
    QString pasta = ConfiguracoesNFSe().Arquivos().GetPathSchemas();
    TFamiliaSchemaNFSe familia;
    if (FamiliaSchemaNFSe(Provedor, familia) && QFileInfo::exists(pasta + familia.Pasta + QLatin1Char('/') + nome))
        pasta += familia.Pasta + QLatin1Char('/');
    return pasta + nome;
}

void TNFSeWebService::ExigirFuncionalidade(const QString& nome)
{
    if (DadosMsg.isEmpty() || DadosEnvelope.isEmpty())
        RecusarFuncionalidade(nome);
}

void TNFSeWebService::RecusarFuncionalidade(const QString& nome)
{
    LevantarErro(s("A funcionalidade [%1] não foi disponibilizada pelo provedor: ").arg(nome)
                 + ConfiguracoesNFSe().Geral().xProvedor());
}

// ------------------------------------------------------------------ replies

QString TNFSeWebService::ExtrairRetorno(const QString& grupo)
{
    const QByteArray recebido = RetornoWS;
    QByteArray r = RetornoWS;
    r.replace("&lt;", "<").replace("&gt;", ">");
    r.replace("&#xD;", "").replace("&#xd;", "").replace("#9#9#9#9", "").replace("\n", "").replace("\r", "");
    if (r.contains("?>"))
        r.replace("<?xml version=\"1.0\"?>", "");
    RetornoWS = r;

    // The copy the readers get; the issued notes are taken from the reply's own bytes
    // (ProcessarListaNFSe), never from this decoded and accent-stripped text.
    QString copia = ZvUtil::EncodeXmlEntities(r, true, Provedor != P::proNFSeBrasil);
    if (ConfiguracoesNFSe().Geral().RetirarAcentos)
        copia = ZvUtil::TextToPrintableAscii(copia);

    static const QStringList kCorpos = {QStringLiteral("return"),       QStringLiteral("ns:return"),
                                        QStringLiteral("outputXML"),    QStringLiteral("RetornoXML"),
                                        QStringLiteral("s:Body"),       QStringLiteral("soap:Body"),
                                        QStringLiteral("env:Body"),     QStringLiteral("soapenv:Body"),
                                        QStringLiteral("SOAP-ENV:Body")};
    const auto corpo = [&](const QString& texto) {
        QString c;
        if (!grupo.isEmpty())
            c = ZvUtil::ReadXmlTag(texto, grupo);
        else
            for (const QString& t : kCorpos)
                if (!(c = ZvUtil::ReadXmlTag(texto, t)).isEmpty())
                    break;
        return c.isEmpty() ? texto : c;
    };
    const auto semDeclaracoes = [](QString c) {
        if (!c.contains(QLatin1String("?>")))
            return c;
        for (const char* d : {"<?xml version=\"1.0\"?>", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>",
                              "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>",
                              "<?xml version='1.0' encoding='UTF-8'?>", "<?xml version = \"1.0\" encoding = \"utf-8\"?>",
                              "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>",
                              "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" standalone=\"yes\"?>"})
            c.remove(QLatin1String(d));
        return c;
    };
    // The body as the provider sent it. A document sent as the text of its element (escaped once,
    // as Ginfes does) is unescaped exactly once, so an "&amp;" of the note stays "&amp;".
    QString bruto = corpo(Provedor == P::proNFSeBrasil ? ZvUtil::AnsiBytesToText(recebido) : ZvUtil::Utf8BytesToText(recebido));
    if (bruto.trimmed().startsWith(QLatin1String("&lt;")))
        bruto = bruto.replace(QLatin1String("&lt;"), QLatin1String("<"))
                    .replace(QLatin1String("&gt;"), QLatin1String(">"))
                    .replace(QLatin1String("&quot;"), QLatin1String("\""))
                    .replace(QLatin1String("&apos;"), QLatin1String("'"))
                    .replace(QLatin1String("&#39;"), QLatin1String("'"))
                    .replace(QLatin1String("&amp;"), QLatin1String("&"));
    m_corpoRecebido = semDeclaracoes(bruto.remove(QLatin1Char('\r')).remove(QLatin1Char('\n')));
    return semDeclaracoes(corpo(copia));
}

QString TNFSeWebService::ExtrairGrupo(const QString& grupo)
{
    const QString atual = ZvUtil::Utf8BytesToText(RetWS);
    if (grupo.isEmpty())
        return atual;
    const QString g = ZvUtil::ReadXmlTag(atual, grupo);
    return g.isEmpty() ? atual : g;
}

QString TNFSeWebService::MontarRetornoNFSe(const QString& xmlNota) const
{
    QString t = ConfiguracoesNFSe().Geral().ConfigGeral().RetornoNFSe;
    t.replace(QStringLiteral("%NomeURL_P%"), ConfiguracoesNFSe().Geral().xNomeURL_P());
    t.replace(QStringLiteral("%DadosNFSe%"), xmlNota);
    return t;
}

void TNFSeWebService::AcrescentarMensagem(const QString& codigo, const QString& mensagem, const QString& correcao)
{
    if (codigo == QLatin1String("L000") || codigo == QLatin1String("A0000"))
        return;
    const QString q = QStringLiteral("\r\n");
    Msg += mensagem + q + correcao + q;
    aMsg += s("Método..... : ") + LayOutToDisplayName(Layout) + q + s("Código Erro : ") + codigo + q
            + s("Mensagem... : ") + mensagem + q + s("Correção... : ") + correcao + q + s("Provedor... : ")
            + ConfiguracoesNFSe().Geral().xProvedor() + q;
}

namespace {

qint64 numero64(const QString& t)
{
    bool ok = false;
    const qint64 n = t.trimmed().toLongLong(&ok);
    return ok ? n : 0;
}

} // namespace

QString LinkNFSeSeguro(const QString& link)
{
    const QUrl u(link.trimmed(), QUrl::TolerantMode);
    if (!u.isValid() || u.host().isEmpty()
        || (u.scheme().compare(QLatin1String("http"), Qt::CaseInsensitive) != 0
            && u.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0))
        return {};
    return u.toString(QUrl::FullyEncoded);
}

bool TNFSeWebService::ProcessarListaNFSe()
{
    const TGeralConfNFSe& g = ConfiguracoesNFSe().Geral();
    TArquivosConfNFSe& arq = ConfiguracoesNFSe().Arquivos();
    m_retornoNFSe = std::make_unique<TRetornoNFSe>();
    TRetornoNFSe& ret = *m_retornoNFSe;
    // The reply as it came (UTF-8 made 8-bit, no entity decoded, no accent taken off): the notes
    // kept are the provider's own text, whose signature still verifies.
    ret.Leitor.Arquivo = Codificacao::ParaWindows1252(m_corpoRecebido);
    ret.Provedor = Provedor;
    ret.TabServicosExt = arq.TabServicosExt;
    ret.PathIniCidades = g.PathIniCidades;
    ret.Operacao = LayOutToDisplayName(Layout);
    ret.LerXml();

    TLerListaNFSeCollection& lista = ret.ListaNFSe.CompNFSe;
    if (Provedor == P::proEgoverneISS) {
        if (lista.Count() > 0 && Notas().Count() > 0) {
            TNFSe& local = Notas()[0].NFSe();
            local.Autenticador = lista[0].NFSe.Autenticador;
            local.Link = LinkNFSeSeguro(lista[0].NFSe.Link);
            local.Numero = lista[0].NFSe.Numero;
        }
    } else {
        // A note's Id tells it apart only when the reply gives each note its own (Belo Horizonte
        // writes Id="nfse" on every one): otherwise the notes are told apart by their numbers.
        bool idsDistintos = true;
        {
            QSet<QString> ids;
            for (int i = 0; i < lista.Count() && idsDistintos; ++i) {
                const QString& id = lista[i].NFSe.InfID.ID;
                idsDistintos = !id.isEmpty() && !ids.contains(id);
                ids.insert(id);
            }
        }
        for (int i = 0; i < lista.Count(); ++i) {
            const TNFSe& r = lista[i].NFSe;
            const bool porId = idsDistintos && !r.InfID.ID.isEmpty();
            NotaFiscal* achada = nullptr;
            for (int j = 0; j < Notas().Count() && !achada; ++j) {
                TNFSe& l = Notas()[j].NFSe();
                if (Provedor == P::proGoiania && Homologacao()) {
                    l.IdentificacaoRps.Numero = QStringLiteral("14");
                    l.IdentificacaoRps.Serie = QStringLiteral("UNICA");
                }
                // A listed note without an RPS is matched by its own Id or number only: two such notes
                // are two notes, not one RPS "" listed twice.
                const bool comRps = !r.IdentificacaoRps.Numero.trimmed().isEmpty();
                bool igual;
                const bool mesmoId = porId && l.InfID.ID == r.InfID.ID;
                if (!comRps)
                    igual = mesmoId || (!r.Numero.trimmed().isEmpty() && l.Numero == r.Numero);
                else if (operacoes::Em(Provedor, {P::proEL, P::proNFSeBrasil}))
                    igual = numero64(l.IdentificacaoRps.Numero) == numero64(r.IdentificacaoRps.Numero);
                else
                    igual = (numero64(l.IdentificacaoRps.Numero) == numero64(r.IdentificacaoRps.Numero)
                             && l.IdentificacaoRps.Serie == r.IdentificacaoRps.Serie
                             && l.IdentificacaoRps.Tipo == r.IdentificacaoRps.Tipo)
                            || mesmoId;
                if (igual)
                    achada = &Notas()[j];
            }
            if (!achada)
                achada = &Notas().Add();
            NotaFiscal& nota = *achada;
            TNFSe& l = nota.NFSe();
            nota.Confirmada = true;
            l.XML = r.XML;
            l.InfID.ID = r.InfID.ID;
            if (operacoes::Em(Layout, {L::LayNfseGerar, L::LayNfseRecepcaoLoteSincrono})) {
                Protocolo = r.Protocolo;
                if (!(Provedor == P::ProTecnos && r.NumeroLote == QLatin1String("0"))) {
                    l.NumeroLote = r.NumeroLote;
                    l.dhRecebimento = r.dhRecebimento;
                    l.Protocolo = r.Protocolo;
                }
            }
            if (Layout == L::LayNfseConsultaLote || Layout == L::LayNfseGerar
                || (Layout == L::LayNfseConsultaNfseRps && Provedor == P::proISSNET))
                l.Situacao = r.Situacao;
            l.CodigoVerificacao = r.CodigoVerificacao;
            l.Numero = r.Numero;
            l.Competencia = r.Competencia;
            l.NfseSubstituida = r.NfseSubstituida;
            l.OutrasInformacoes = r.OutrasInformacoes;
            l.DataEmissao = r.DataEmissao;
            l.ValoresNfse.BaseCalculo = r.ValoresNfse.BaseCalculo;
            l.ValoresNfse.Aliquota = r.ValoresNfse.Aliquota;
            l.ValoresNfse.ValorIss = r.ValoresNfse.ValorIss;
            l.ValoresNfse.ValorLiquidoNfse = r.ValoresNfse.ValorLiquidoNfse;
            l.Servico.xItemListaServico = r.Servico.xItemListaServico;
            l.PrestadorServico.RazaoSocial = r.PrestadorServico.RazaoSocial;
            l.PrestadorServico.NomeFantasia = r.PrestadorServico.NomeFantasia;
            l.PrestadorServico.IdentificacaoPrestador.Cnpj = r.PrestadorServico.IdentificacaoPrestador.Cnpj;
            l.PrestadorServico.IdentificacaoPrestador.InscricaoMunicipal =
                r.PrestadorServico.IdentificacaoPrestador.InscricaoMunicipal;
            l.IdentificacaoRps.Tipo = r.IdentificacaoRps.Tipo;
            l.IdentificacaoRps.Serie = r.IdentificacaoRps.Serie;
            l.IdentificacaoRps.Numero = r.IdentificacaoRps.Numero;
            l.PrestadorServico.Endereco = r.PrestadorServico.Endereco;
            l.PrestadorServico.Contato.Telefone = r.PrestadorServico.Contato.Telefone;
            l.PrestadorServico.Contato.Email = r.PrestadorServico.Contato.Email;
            l.Tomador.Endereco.xMunicipio = r.Tomador.Endereco.xMunicipio;
            l.Tomador.Endereco.CodigoMunicipio = r.Tomador.Endereco.CodigoMunicipio;
            l.NfseCancelamento.DataHora = r.NfseCancelamento.DataHora;
            l.NfseCancelamento.Pedido.CodigoCancelamento = r.NfseCancelamento.Pedido.CodigoCancelamento;
            l.Cancelada = r.Cancelada;
            l.Status = r.Status;
            l.NfseSubstituidora = r.NfseSubstituidora;
            l.Link = LinkNFSeSeguro(r.Link);

            // The note as the provider sent it, in the provider's wrapper.
            nota.SetXMLNFSe(ZvUtil::TextToUtf8Bytes(MontarRetornoNFSe(Codificacao::DeWindows1252(r.XML))));

            const QDateTime data = arq.EmissaoPathNFSe && r.DataEmissao != 0 ? ZvUtil::DaysToDateTime(r.DataEmissao)
                                                                              : QDateTime::currentDateTime();
            const QString c = ZvUtil::OnlyDigits(r.PrestadorServico.IdentificacaoPrestador.Cnpj);
            // The number and series come from the reply: the key keeps letters and digits only.
            const QString chave = ZvNFSe().GerarChaveNFSe(&r);
            const QString pasta = arq.GetPathNFSe(data, c);
            nota.SetNomeArq(QDir(pasta).absolutePath() + QLatin1Char('/') + chave + QStringLiteral("-nfse.xml"));
            if (arq.Salvar && !chave.isEmpty())
                GravarArquivo(pasta, chave, QStringLiteral("nfse.xml"), nota.XMLNFSe(), true);
        }
    }

    DataRecebimento = 0;
    if (lista.Count() > 0) {
        const TNFSe& p = lista[0].NFSe;
        DataRecebimento = p.dhRecebimento != 0 ? p.dhRecebimento : p.DataEmissao;
        if (Provedor == P::ProTecnos && DataRecebimento != 0 && ZvUtil::DaysToDateTime(DataRecebimento).date().year() <= 1)
            DataRecebimento = 0;
        if (operacoes::Em(Provedor, {P::proGovDigital, P::ProTecnos, P::proInfisc, P::proNFSeBrasil, P::proVersaTecnologia,
                          P::proInfiscv11}))
            Protocolo = p.Protocolo;
    }

    Msg.clear();
    aMsg.clear();
    const TMsgRetornoNFSeCollection& msgs = ret.ListaNFSe.MsgRetorno;
    const QString q = QStringLiteral("\r\n");
    if (msgs.Count() == 0) {
        aMsg = s("Método........ : ") + LayOutToDisplayName(Layout) + q;
        if (lista.Count() > 0)
            aMsg += s("Situação...... : ") + lista[0].NFSe.Situacao + q;
        aMsg += s("Recebimento... : ") + operacoes::DataHoraTexto(DataRecebimento) + q + s("Protocolo..... : ") + Protocolo + q
                + s("Provedor...... : ") + g.xProvedor() + q;
        // A reply that was no reply (an HTML page, an empty body) says so in the provider's words;
        // an empty list without a message is the provider finding nothing, never an empty error.
        if (lista.Count() == 0 && !ret.MsgErro.isEmpty())
            Msg = ret.MsgErro + q;
        else if (lista.Count() == 0)
            Msg = (operacoes::Em(Layout, {L::LayNfseConsultaLote, L::LayNfseConsultaNfseRps, L::LayNfseConsultaNfse})
                       ? s("O provedor não encontrou nenhuma NFS-e para essa consulta.")
                       : s("O provedor respondeu sem nenhuma NFS-e e sem mensagem."))
                  + q;
    } else {
        for (int i = 0; i < msgs.Count(); ++i)
            AcrescentarMensagem(msgs[i].Codigo, msgs[i].Mensagem, msgs[i].Correcao);
    }
    return DataRecebimento != 0;
}

} // namespace zvnfs
