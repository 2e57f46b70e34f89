#include "dfe/nfse/SchemasNFSe.h"

#include "core/Codificacao.h"
#include "core/Instalacao.h"
#include "core/Utf8.h"
#include "dfe/componente/Configuracoes.h"
#include "dfe/core/Leitor.h"
#include "dfe/ssl/DFeSSL.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QXmlStreamReader>

namespace zvnfs {

namespace {

const QString kRecursosSchemasNFSe = QStringLiteral(":/dfe/nfse/schemas");

using P = TnfseProvedor;

// How an RPS is framed for its family's schema: in a version 1 send batch of the family's one
// namespace (with the batch attributes of the row), in a version 2 immediate-generation
// request, or in the row's own frame texts.
enum class TFormaLote { LoteV1, GerarV2, Propria };

struct TLinhaFamiliaNFSe {
    P provedor;
    const char* pasta;
    const char* arquivo;
    const char* nameSpace;
    TFormaLote forma;
    const char* atributosLote; // LoteV1: the batch's attributes (its Id, and a version where required)
    const char* inicio; // Propria: the texts before and after the RPS
    const char* fim;
    bool loteAssinado = false; // the schema wants the batch signed: a placeholder signature closes it
};

// A placeholder signature for the batches a schema wants signed.
const char* const kAssinaturaLote =
    "<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><SignedInfo>"
    "<CanonicalizationMethod Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\"/>"
    "<SignatureMethod Algorithm=\"http://www.w3.org/2000/09/xmldsig#rsa-sha1\"/><Reference URI=\"\">"
    "<Transforms><Transform Algorithm=\"http://www.w3.org/2000/09/xmldsig#enveloped-signature\"/></Transforms>"
    "<DigestMethod Algorithm=\"http://www.w3.org/2000/09/xmldsig#sha1\"/><DigestValue>AA==</DigestValue>"
    "</Reference></SignedInfo><SignatureValue>AA==</SignatureValue>"
    "<KeyInfo><X509Data><X509Certificate>AA==</X509Certificate></X509Data></KeyInfo></Signature>";

constexpr const char* kAbrasf1 = "http://www.abrasf.org.br/ABRASF/arquivos/nfse.xsd";
constexpr const char* kAbrasf2 = "http://www.abrasf.org.br/nfse.xsd";

const TLinhaFamiliaNFSe kFamiliasNFSe[] = {
    {P::proABRASFv1, "ABRASF", "nfse.xsd", kAbrasf1, TFormaLote::LoteV1, "id=\"lote1\"", nullptr, nullptr},
    {P::proWebISS, "WEBISS", "servico_enviar_lote_rps_envio.xsd", "http://www.abrasf.org.br/nfse", TFormaLote::LoteV1,
     "Id=\"lote1\"", nullptr, nullptr},
    {P::proSimplISS, "SIMPLISS", "nfse_3.xsd", "http://www.sistema.com.br/Nfse/arquivos/nfse_3.xsd",
     TFormaLote::LoteV1, "id=\"lote1\"", nullptr, nullptr},
    {P::proPronim, "PRONIN", "nfse.xsd", kAbrasf1, TFormaLote::LoteV1, "id=\"lote1\"", nullptr, nullptr},
    {P::proNatal, "NATALENSE", "nfse.xsd", kAbrasf1, TFormaLote::LoteV1, "Id=\"lote1\"", nullptr, nullptr},
    {P::proFISSLEX, "FISSLEX", "nfse.xsd", kAbrasf1, TFormaLote::LoteV1, "id=\"lote1\"", nullptr, nullptr},
    {P::proLexsom, "LEXSOM", "NFSE.xsd", kAbrasf1, TFormaLote::LoteV1, "id=\"lote1\"", nullptr, nullptr},
    {P::proBHISS, "BHISS", "nfse.xsd", kAbrasf2, TFormaLote::LoteV1, "Id=\"lote1\" versao=\"1.00\"", nullptr,
     nullptr},
    {P::proSalvador, "SALVADOR_BA", "nfse_salvador.xsd", kAbrasf1, TFormaLote::LoteV1, "id=\"lote1\"", nullptr,
     nullptr},
    {P::proPublica, "PUBLICA", "schema_nfse_v03.xsd", "http://www.publica.inf.br", TFormaLote::LoteV1,
     "id=\"lote1\" versao=\"3.00\"", nullptr, nullptr},
    {P::proRJ, "CARIOCA", "tipos_nfse_v01.xsd", kAbrasf1, TFormaLote::LoteV1, "Id=\"lote1\"", nullptr, nullptr},
    {P::proAbaco, "ABACO", "nfse_v2010.xsd", kAbrasf1, TFormaLote::LoteV1, "id=\"lote1\"", nullptr, nullptr},
    // Tiplan's batch, consults and cancellation are ABRASF 1.00's, in its namespace; the city's
    // own schema declares only the direct issue.
    {P::proTiplan, "TIPLAN", "Tipos_NFSe_v01.xsd", kAbrasf1, TFormaLote::LoteV1, "Id=\"lote1\"", nullptr, nullptr},
    {P::proTinus, "TINUS", "nfsetempuri.xsd", "http://www.tinus.com.br", TFormaLote::LoteV1, "id=\"lote1\"", nullptr,
     nullptr},
    // Betha's types are unqualified: only the request element has a namespace. Its batch must be
    // signed.
    {P::proBetha, "BETHA", "servico_enviar_lote_rps_envio_v01.xsd", "", TFormaLote::Propria, nullptr,
     "<e:EnviarLoteRpsEnvio xmlns:e=\"http://www.betha.com.br/e-nota-contribuinte-ws\"><LoteRps>"
     "<NumeroLote>1</NumeroLote><Cnpj>11222333000181</Cnpj><InscricaoMunicipal>1</InscricaoMunicipal>"
     "<QuantidadeRps>1</QuantidadeRps><ListaRps>",
     "</ListaRps></LoteRps></e:EnviarLoteRpsEnvio>", true},
    // The request and the types have namespaces of their own.
    {P::proGINFES, "GINFES_V03", "servico_enviar_lote_rps_envio_v03.xsd", "http://www.ginfes.com.br/tipos_v03.xsd",
     TFormaLote::Propria, nullptr,
     "<EnviarLoteRpsEnvio xmlns=\"http://www.ginfes.com.br/servico_enviar_lote_rps_envio_v03.xsd\" "
     "xmlns:t=\"http://www.ginfes.com.br/tipos_v03.xsd\"><LoteRps Id=\"lote1\"><t:NumeroLote>1</t:NumeroLote>"
     "<t:Cnpj>11222333000181</t:Cnpj><t:InscricaoMunicipal>1</t:InscricaoMunicipal>"
     "<t:QuantidadeRps>1</t:QuantidadeRps><t:ListaRps>",
     "</t:ListaRps></LoteRps></EnviarLoteRpsEnvio>"},
    {P::proSJP, "GINFES_SJP", "servico_enviar_lote_rps_envio_v03.xsd", "http://nfe.sjp.pr.gov.br/tipos_v03.xsd",
     TFormaLote::Propria, nullptr,
     "<EnviarLoteRpsEnvio xmlns=\"http://nfe.sjp.pr.gov.br/servico_enviar_lote_rps_envio_v03.xsd\" "
     "xmlns:t=\"http://nfe.sjp.pr.gov.br/tipos_v03.xsd\"><LoteRps Id=\"lote1\"><t:NumeroLote>1</t:NumeroLote>"
     "<t:Cnpj>11222333000181</t:Cnpj><t:InscricaoMunicipal>1</t:InscricaoMunicipal>"
     "<t:QuantidadeRps>1</t:QuantidadeRps><t:ListaRps>",
     "</t:ListaRps></LoteRps></EnviarLoteRpsEnvio>"},
    // ISSNET's request and types have namespaces of their own, as Ginfes'; the writer's Rps takes
    // the types' namespace from the frame's default, as the batch gives it its prefix. Its
    // published types schema wrote one pattern in another regular-expression dialect; the shipped
    // copy says it in XML Schema's.
    {P::proISSNET, "ISSNET", "servico_enviar_lote_rps_envio.xsd",
     "http://www.issnetonline.com.br/webserviceabrasf/vsd/tipos_complexos.xsd", TFormaLote::Propria, nullptr,
     "<s:EnviarLoteRpsEnvio xmlns:s=\"http://www.issnetonline.com.br/webserviceabrasf/vsd/servico_enviar_lote_rps_envio.xsd\" "
     "xmlns=\"http://www.issnetonline.com.br/webserviceabrasf/vsd/tipos_complexos.xsd\"><s:LoteRps id=\"lote1\">"
     "<NumeroLote>1</NumeroLote><CpfCnpj><Cnpj>11222333000181</Cnpj></CpfCnpj>"
     "<InscricaoMunicipal>1</InscricaoMunicipal><QuantidadeRps>1</QuantidadeRps><ListaRps>",
     "</ListaRps></s:LoteRps></s:EnviarLoteRpsEnvio>"},
    // São Paulo's RPS elements are unqualified inside the request of the city's namespace; the
    // request must be signed.
    {P::proSP, "PAULISTANA", "PedidoEnvioLoteRPS_v01.xsd", "", TFormaLote::Propria, nullptr,
     "<p1:PedidoEnvioLoteRPS xmlns:p1=\"http://www.prefeitura.sp.gov.br/nfe\"><Cabecalho Versao=\"1\">"
     "<CPFCNPJRemetente><CNPJ>11222333000181</CNPJ></CPFCNPJRemetente><transacao>true</transacao>"
     "<dtInicio>2026-12-14</dtInicio><dtFim>2026-12-14</dtFim><QtdRPS>1</QtdRPS>"
     "<ValorTotalServicos>1500</ValorTotalServicos><ValorTotalDeducoes>0</ValorTotalDeducoes></Cabecalho>",
     "</p1:PedidoEnvioLoteRPS>", true},
    // The layouts of their own: their RPS elements are unqualified, inside the family's request.
    {P::proIssDSF, "DSF", "ReqEnvioLoteRPS.xsd", "", TFormaLote::Propria, nullptr,
     "<ns1:ReqEnvioLoteRPS xmlns:ns1=\"http://localhost:8080/WsNFe2/lote\"><Cabecalho><CodCidade>6291</CodCidade>"
     "<CPFCNPJRemetente>11222333000181</CPFCNPJRemetente><RazaoSocialRemetente>Oficina</RazaoSocialRemetente>"
     "<transacao>true</transacao><dtInicio>2026-12-14</dtInicio><dtFim>2026-12-14</dtFim><QtdRPS>1</QtdRPS>"
     "<ValorTotalServicos>1500.00</ValorTotalServicos><ValorTotalDeducoes>0.00</ValorTotalDeducoes>"
     "<Versao>1</Versao><MetodoEnvio>WS</MetodoEnvio></Cabecalho><Lote Id=\"lote1\">",
     "</Lote></ns1:ReqEnvioLoteRPS>"},
    {P::proEL, "EL", "el-nfse.xsd", "http://www.el.com.br/nfse/xsd/el-nfse.xsd", TFormaLote::Propria, nullptr,
     "<LoteRps xmlns=\"http://www.el.com.br/nfse/xsd/el-nfse.xsd\"><Id>000000000000001</Id><NumeroLote>1</NumeroLote>"
     "<QuantidadeRps>1</QuantidadeRps><IdentificacaoPrestador><CpfCnpj>11222333000181</CpfCnpj>"
     "<IndicacaoCpfCnpj>2</IndicacaoCpfCnpj><InscricaoMunicipal>12345</InscricaoMunicipal></IdentificacaoPrestador>"
     "<ListaRps>",
     "</ListaRps></LoteRps>"},
    // Equiplano's batch must be signed.
    {P::proEquiplano, "EQUIPLANO", "esRecepcionarLoteRpsEnvio_v01.xsd", "", TFormaLote::Propria, nullptr,
     "<es:enviarLoteRpsEnvio xmlns:es=\"http://www.equiplano.com.br/esnfs\"><lote><nrLote>1</nrLote><qtRps>1</qtRps>"
     "<nrVersaoXml>1</nrVersaoXml><prestador><nrCnpj>11222333000181</nrCnpj>"
     "<nrInscricaoMunicipal>12345</nrInscricaoMunicipal><isOptanteSimplesNacional>2</isOptanteSimplesNacional>"
     "<idEntidade>1</idEntidade></prestador><listaRps>",
     "</listaRps></lote></es:enviarLoteRpsEnvio>", true},
    // Infisc 1.00 has the provider's schema; of version 1.1 only Sapucaia do Sul's is published,
    // and it holds for that city's notes (no emission elements in Id, a regime always given).
    {P::proInfisc, "GIF", "NFSe-Infisc-v1.xsd", "", TFormaLote::Propria, nullptr,
     "<envioLote versao=\"1.0\"><CNPJ>11222333000181</CNPJ><dhTrans>2026-12-14 10:30:00</dhTrans>",
     "</envioLote>"},
    {P::proInfiscv11, "GIF", "NFSe-Infisc-SapucaiaDoSul_RS_v1.xsd", "", TFormaLote::Propria, nullptr,
     "<envioLote versao=\"1.0\"><CNPJ>11222333000181</CNPJ><dhTrans>2026-12-14 10:30:00</dhTrans>",
     "</envioLote>"},
    {P::proABRASFv2, "ABRASF", "nfse_v2_02.xsd", kAbrasf2, TFormaLote::GerarV2, nullptr, nullptr, nullptr},
    {P::proBethav2, "BETHA", "nfse_v202.xsd", "http://www.betha.com.br/e-nota-contribuinte-ws", TFormaLote::GerarV2,
     nullptr, nullptr, nullptr},
    {P::proFiorilli, "FIORILLI", "nfse_v201.xsd", kAbrasf2, TFormaLote::GerarV2, nullptr, nullptr, nullptr},
    {P::proVitoria, "VITORIA_ES", "nfse v2 01.xsd", kAbrasf2, TFormaLote::GerarV2, nullptr, nullptr, nullptr},
    {P::pro4R, "ISSONLINE4R", "nfsev20.xsd", kAbrasf2, TFormaLote::GerarV2, nullptr, nullptr, nullptr},
    {P::proSisPMJP, "SISPMJP", "nfse v2 02.xsd", kAbrasf2, TFormaLote::GerarV2, nullptr, nullptr, nullptr},
    {P::proEReceita, "E_RECEITA", "nfse v2 02.xsd", kAbrasf2, TFormaLote::GerarV2, nullptr, nullptr, nullptr},
    {P::proActconv2, "ACTCON", "nfse_v202.xsd", "http://nfejf.portalfacil.com.br/nfseserv/schema/nfse_v202.xsd",
     TFormaLote::GerarV2, nullptr, nullptr, nullptr},
    {P::proGovDigital, "GOVDIGITAL", "nfse.xsd", kAbrasf2, TFormaLote::GerarV2, nullptr, nullptr, nullptr},
};

// The frame's texts before and after the RPS; the batch data are placeholders, only the RPS
// inside is under test.
void MolduraNFSe(const TLinhaFamiliaNFSe& l, QByteArray& inicio, QByteArray& fim)
{
    const QByteArray ns = l.nameSpace;
    switch (l.forma) {
    case TFormaLote::LoteV1:
        inicio = "<EnviarLoteRpsEnvio xmlns=\"" + ns + "\"><LoteRps " + l.atributosLote +
                 "><NumeroLote>1</NumeroLote><Cnpj>11222333000181</Cnpj>"
                 "<InscricaoMunicipal>1</InscricaoMunicipal><QuantidadeRps>1</QuantidadeRps><ListaRps>";
        fim = "</ListaRps></LoteRps></EnviarLoteRpsEnvio>";
        break;
    case TFormaLote::GerarV2:
        inicio = "<GerarNfseEnvio xmlns=\"" + ns + "\">";
        fim = "</GerarNfseEnvio>";
        break;
    case TFormaLote::Propria:
        inicio = l.inicio;
        fim = l.fim;
        break;
    }
    if (l.loteAssinado)
        fim.insert(fim.lastIndexOf("</"), kAssinaturaLote);
}

const TLinhaFamiliaNFSe* LinhaFamiliaNFSe(P provedor)
{
    for (const TLinhaFamiliaNFSe& l : kFamiliasNFSe)
        if (l.provedor == provedor)
            return &l;
    return nullptr;
}

// The writers' 8-bit text as the UTF-8 the schema check reads.
QByteArray Utf8DoRpsNFSe(const QByteArray& texto)
{
    const QString t = QString::fromUtf8(texto);
    if (t.toUtf8() == texto)
        return texto;
    return Codificacao::DeWindows1252(texto).toUtf8();
}

// The check of a provider without a schema: one well-formed element whose every prefix is
// declared (an undeclared one makes the text no XML document for any provider).
bool ValidarEstrutura(const QByteArray& xml, QString& MsgErro)
{
    if (!TLeitor::XmlBemFormado(xml, MsgErro))
        return false;
    QXmlStreamReader r(Utf8DoRpsNFSe(xml));
    while (!r.atEnd())
        r.readNext();
    if (!r.hasError())
        return true;
    MsgErro = s("XML mal formado (linha %1): um prefixo sem declaração de namespace (%2)")
                  .arg(r.lineNumber())
                  .arg(r.errorString());
    return false;
}

bool ValidarNaFamilia(TDFeSSL& SSL, const TLinhaFamiliaNFSe& l, const QByteArray& xml, const QString& PastaSchemas,
             QString& MsgErro)
{
    const QString arquivo = QDir(PastaSchemas).filePath(QLatin1String(l.pasta) + QLatin1Char('/') +
                                                         QLatin1String(l.arquivo));
    return SSL.Validar(xml, arquivo, MsgErro);
}

// The top-level element declarations of a shipped schema file and of those it includes.
bool DeclaraElemento(const QString& pasta, const QString& arquivo, const QString& raiz, QSet<QString>& vistos)
{
    if (arquivo.isEmpty() || vistos.contains(arquivo))
        return false;
    vistos.insert(arquivo);
    QFile f(kRecursosSchemasNFSe + QLatin1Char('/') + pasta + QLatin1Char('/') + arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    static const QString xsd = QStringLiteral("http://www.w3.org/2001/XMLSchema");
    QXmlStreamReader r(&f);
    QStringList incluidos;
    int nivel = 0;
    while (!r.atEnd()) {
        const QXmlStreamReader::TokenType t = r.readNext();
        if (t == QXmlStreamReader::EndElement)
            --nivel;
        if (t != QXmlStreamReader::StartElement)
            continue;
        ++nivel;
        if (nivel != 2 || r.namespaceUri() != xsd)
            continue;
        if (r.name() == QLatin1String("element") && r.attributes().value(QLatin1String("name")) == raiz)
            return true;
        if (r.name() == QLatin1String("include"))
            incluidos << r.attributes().value(QLatin1String("schemaLocation")).toString();
    }
    for (const QString& i : incluidos)
        if (DeclaraElemento(pasta, i, raiz, vistos))
            return true;
    return false;
}

} // namespace

bool SchemaNFSeDeclara(TnfseProvedor Provedor, const QString& Arquivo, const QString& Raiz)
{
    const TLinhaFamiliaNFSe* l = LinhaFamiliaNFSe(Provedor);
    if (!l)
        return true;
    QSet<QString> vistos;
    return DeclaraElemento(QLatin1String(l->pasta), Arquivo, Raiz, vistos);
}

bool FamiliaSchemaNFSe(TnfseProvedor Provedor, TFamiliaSchemaNFSe& Familia)
{
    const TLinhaFamiliaNFSe* l = LinhaFamiliaNFSe(Provedor);
    if (!l)
        return false;
    Familia.Pasta = QLatin1String(l->pasta);
    Familia.Arquivo = QLatin1String(l->arquivo);
    Familia.NameSpace = QLatin1String(l->nameSpace);
    MolduraNFSe(*l, Familia.InicioLote, Familia.FimLote);
    return true;
}

QString PastaSchemasNFSeInstalacao()
{
    return Instalacao::Arquivo(QStringLiteral("Schemas/NFSe"));
}

QStringList SchemasNFSe()
{
    QStringList nomes;
    QDirIterator it(kRecursosSchemasNFSe, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        nomes << it.next().mid(kRecursosSchemasNFSe.size() + 1);
    nomes.sort();
    return nomes;
}

bool InstalarSchemasNFSe(const QString& Pasta)
{
    const QDir pasta(Pasta);
    bool ok = true;
    for (const QString& nome : SchemasNFSe()) {
        const QString destino = pasta.filePath(nome);
        if (QFileInfo(destino).isFile())
            continue;
        if (!QDir().mkpath(QFileInfo(destino).absolutePath()) ||
            !Instalacao::CopiaInteiro(kRecursosSchemasNFSe + QLatin1Char('/') + nome, destino))
            ok = false;
    }
    return ok;
}

bool GravarSchemasFamiliaNFSe(const QString& Pasta, const QString& Familia, QStringList& Gravados, QString& Falhou)
{
    const QDir pasta(Pasta);
    const QString prefixo = Familia + QLatin1Char('/');
    for (const QString& nome : SchemasNFSe()) {
        if (!nome.startsWith(prefixo))
            continue;
        const QString destino = pasta.filePath(nome);
        if (!QDir().mkpath(QFileInfo(destino).absolutePath()) ||
            !Instalacao::CopiaInteiro(kRecursosSchemasNFSe + QLatin1Char('/') + nome, destino)) {
            Falhou = destino;
            return false;
        }
        Gravados << nome;
    }
    return true;
}

QByteArray LoteValidacaoRps(TnfseProvedor Provedor, const QByteArray& Rps)
{
    const TLinhaFamiliaNFSe* l = LinhaFamiliaNFSe(Provedor);
    if (!l)
        return {};
    QByteArray inicio, fim;
    MolduraNFSe(*l, inicio, fim);
    return inicio + Utf8DoRpsNFSe(Rps) + fim;
}

bool ValidarRpsNFSe(TDFeSSL& SSL, TnfseProvedor Provedor, const QByteArray& Rps, const QString& PastaSchemas,
                    QString& MsgErro)
{
    const TLinhaFamiliaNFSe* l = LinhaFamiliaNFSe(Provedor);
    if (!l)
        return ValidarEstrutura(Rps, MsgErro);
    return ValidarNaFamilia(SSL, *l, LoteValidacaoRps(Provedor, Rps), PastaSchemas, MsgErro);
}

bool ValidarLoteNFSe(TDFeSSL& SSL, TnfseProvedor Provedor, const QByteArray& Lote, const QString& PastaSchemas,
                     QString& MsgErro)
{
    const TLinhaFamiliaNFSe* l = LinhaFamiliaNFSe(Provedor);
    if (!l)
        return ValidarEstrutura(Lote, MsgErro);
    return ValidarNaFamilia(SSL, *l, Utf8DoRpsNFSe(Lote), PastaSchemas, MsgErro);
}

} // namespace zvnfs
