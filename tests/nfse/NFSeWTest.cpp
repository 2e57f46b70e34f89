// The RPS writers of the ABRASF layouts: one small note per provider family written, compared with
// its golden file and accepted by xmllint against the family's shipped schema (and by the
// program's own libxml2 check); the frame's writer swapping; the per-provider figures and alerts.
// NFSE_GRAVAR_GOLDEN=1 writes the golden files anew (to be read before they are committed).
#include "NFSeWTeste.h"

#include "dfe/core/Leitor.h"
#include "dfe/core/Rotinas.h"
#include "dfe/core/ZvDFeException.h"
#include "dfe/nfse/SchemasNFSe.h"
#include "dfe/ssl/DFeSSL.h"
#include "support/PkiFiscal.h"
#include "support/Processo.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zvnfs;
using namespace NFSeWTeste;
using P = TnfseProvedor;

namespace {

const QString kGabaritosRps = QStringLiteral(QUELLOX_SOURCE_DIR "/tests/fixtures/nfse_rps/");
const QString kSchemasRps = QStringLiteral(QUELLOX_SOURCE_DIR "/src/dfe/nfse/schemas/");

struct TCasoRps {
    TFamilia familia;
    TVariante variante;
    const char* arquivo; // golden file
};

// The namespaces are those of the families' schemas; the prefixes and identifiers those their
// providers use.
const TFamilia kFamABRASFv1{P::proABRASFv1, "http://www.abrasf.org.br/ABRASF/arquivos/nfse.xsd", "", "",
                         "ns4:", "id"};
const TFamilia kFamGinfes{P::proGINFES, "http://www.ginfes.com.br", "tipos_v03.xsd", "", "", "Id"};
const TFamilia kFamBetha{P::proBetha, "", "", "", "", "Id"};
const TFamilia kFamWebISS{P::proWebISS, "http://www.abrasf.org.br/nfse", "tipos_complexos.xsd", "", "", "Id"};
const TFamilia kFamISSNet{P::proISSNET, "http://www.issnetonline.com.br/webserviceabrasf/vsd/",
                       "tipos_complexos.xsd", "", "tc:", "id"};
const TFamilia kFamSimplISS{P::proSimplISS, "http://www.sistema.com.br/Nfse/arquivos/nfse_3.xsd", "", "",
                         "", "id"};
const TFamilia kFamPronim{P::proPronim, "http://www.abrasf.org.br/ABRASF/arquivos", "", "nfse.xsd", "", "id"};
const TFamilia kFamNatal{P::proNatal, "http://www.abrasf.org.br/ABRASF/arquivos", "", "nfse.xsd", "", "Id"};
const TFamilia kFamFISSLEX{P::proFISSLEX, "http://www.abrasf.org.br/ABRASF/arquivos/nfse.xsd", "", "", "", "id"};
const TFamilia kFamLexsom{P::proLexsom, "http://www.abrasf.org.br/ABRASF/arquivos/nfse.xsd", "", "", "", "id"};
const TFamilia kFamBHISS{P::proBHISS, "http://www.abrasf.org.br", "", "nfse.xsd", "", "Id"};
const TFamilia kFamSalvador{P::proSalvador, "http://www.abrasf.org.br/ABRASF/arquivos/nfse.xsd", "", "", "", "id"};
const TFamilia kFamPublica{P::proPublica, "http://www.publica.inf.br", "", "", "", "id"};
const TFamilia kFamRJ{P::proRJ, "http://www.abrasf.org.br/ABRASF/arquivos/nfse.xsd", "", "", "", "Id"};
const TFamilia kFamAbaco{P::proAbaco, "http://www.abrasf.org.br/ABRASF/arquivos/nfse.xsd", "", "", "", "id"};
const TFamilia kFamTinus{P::proTinus, "http://www.tinus.com.br", "", "", "", "id"};
const TFamilia kFamSJP{P::proSJP, "http://nfe.sjp.pr.gov.br", "tipos_v03.xsd", "", "", "Id"};
const TFamilia kFamEReceita{P::proEReceita, "http://www.abrasf.org.br/nfse.xsd", "", "", "", "Id"};
const TFamilia kFamActconv2{P::proActconv2, "http://nfejf.portalfacil.com.br/nfseserv/schema/nfse_v202.xsd",
                         "", "", "", "Id"};
const TFamilia kFamABRASFv2{P::proABRASFv2, "http://www.abrasf.org.br/nfse.xsd", "", "", "", "Id"};
const TFamilia kFamBethav2{P::proBethav2, "http://www.betha.com.br/e-nota-contribuinte-ws", "", "", "", "Id"};
const TFamilia kFamFiorilli{P::proFiorilli, "http://www.abrasf.org.br/nfse.xsd", "", "", "", "Id"};
const TFamilia kFamVitoria{P::proVitoria, "http://www.abrasf.org.br/nfse.xsd", "", "", "", "Id"};
const TFamilia kFam4R{P::pro4R, "http://www.abrasf.org.br/nfse.xsd", "", "", "", "Id"};
const TFamilia kFamSisPMJP{P::proSisPMJP, "http://www.abrasf.org.br/nfse.xsd", "", "", "", "Id"};
const TFamilia kFamGovDigital{P::proGovDigital, "http://www.abrasf.org.br/nfse.xsd", "", "", "", "Id"};

const TCasoRps kCasosRps[] = {
    {kFamABRASFv1, TVariante::Base, "abrasf_v1.xml"},
    {kFamABRASFv1, TVariante::Exterior, "abrasf_v1_exterior.xml"},
    {kFamABRASFv1, TVariante::SemTomador, "abrasf_v1_sem_tomador.xml"},
    {kFamABRASFv1, TVariante::Retido, "abrasf_v1_retido.xml"},
    {kFamGinfes, TVariante::Base, "ginfes.xml"},
    {kFamBetha, TVariante::Base, "betha.xml"},
    {kFamBetha, TVariante::SemTomador, "betha_sem_tomador.xml"},
    {kFamBetha, TVariante::Retido, "betha_retido.xml"},
    {kFamWebISS, TVariante::Base, "webiss.xml"},
    {kFamISSNet, TVariante::Exterior, "issnet_exterior.xml"},
    {kFamISSNet, TVariante::Base, "issnet.xml"},
    {kFamSimplISS, TVariante::Base, "simpliss.xml"},
    {kFamPronim, TVariante::Retido, "pronin_retido.xml"},
    {kFamNatal, TVariante::Base, "natalense.xml"},
    {kFamFISSLEX, TVariante::SemTomador, "fisslex_sem_tomador.xml"},
    {kFamLexsom, TVariante::Base, "lexsom.xml"},
    {kFamTinus, TVariante::Exterior, "tinus_exterior.xml"},
    {kFamBHISS, TVariante::Base, "bhiss.xml"},
    {kFamRJ, TVariante::Retido, "carioca_retido.xml"},
    {kFamAbaco, TVariante::Base, "abaco.xml"},
    {kFamSalvador, TVariante::Retido, "salvador_retido.xml"},
    {kFamPublica, TVariante::Base, "publica.xml"},
    {kFamSJP, TVariante::Base, "ginfes_sjp.xml"},
    {kFamABRASFv2, TVariante::Base, "abrasf_v2.xml"},
    {kFamABRASFv2, TVariante::Exterior, "abrasf_v2_exterior.xml"},
    {kFamABRASFv2, TVariante::SemTomador, "abrasf_v2_sem_tomador.xml"},
    {kFamABRASFv2, TVariante::Retido, "abrasf_v2_retido.xml"},
    {kFamBethav2, TVariante::Base, "betha_v2.xml"},
    {kFamFiorilli, TVariante::Retido, "fiorilli_retido.xml"},
    {kFamVitoria, TVariante::Base, "vitoria.xml"},
    {kFamSisPMJP, TVariante::Exterior, "sispmjp_exterior.xml"},
    {kFam4R, TVariante::Base, "issonline4r.xml"},
    {kFamGovDigital, TVariante::Base, "govdigital.xml"},
    {kFamEReceita, TVariante::Retido, "e_receita_retido.xml"},
    {kFamActconv2, TVariante::Base, "actcon_v2.xml"},
};

// What each family adds to the shared note: the elements only it writes.
void PreencheFamiliaRps(TNFSe& n, const TFamilia& f)
{
    if (f.provedor == P::proBetha) {
        n.OutrasInformacoes = QStringLiteral("Ordem de serviço 4521");
        n.CondicaoPagamento.Condicao = TnfseCondicaoPagamento::cpAPrazo;
        n.CondicaoPagamento.QtdParcela = 2;
        for (int i = 1; i <= 2; ++i) {
            TParcelasCollectionItem& p = n.CondicaoPagamento.Parcelas.Add();
            p.Parcela = i;
            p.DataVencimento = n.DataEmissao + 30 * i;
            p.Valor = TDecimal4::DeDouble(750.0);
        }
    }
    if (f.provedor == P::proSimplISS)
        for (const char* d : {"Troca de óleo", "Alinhamento"}) {
            TItemServicoCollectionItem& item = n.Servico.ItemServico.Add();
            item.Descricao = QString::fromUtf8(d);
            item.Quantidade = TDecimal4::DeDouble(1);
            item.ValorUnitario = TDecimal4::DeDouble(750.0);
        }
    if (f.provedor == P::proVitoria)
        n.Servico.ItemListaServico = QStringLiteral("0107");
    // The shipped ABRASF 1.00 schema takes the natures of its own list.
    if (f.provedor == P::proABRASFv1)
        n.NaturezaOperacao = TnfseNaturezaOperacao::no51;
    // A competence of its own where the layout writes it as a date; the others write the
    // emission date in its place.
    if (f.provedor == P::proBethav2 || f.provedor == P::proGovDigital)
        n.Competencia = QStringLiteral("2026-12-01");

}

QByteArray GeraRps(const TCasoRps& c, QStringList* alertas = nullptr)
{
    TNFSe n;
    PreencheNota(n, c.variante);
    PreencheFamiliaRps(n, c.familia);
    TNFSeW w(n);
    Configura(w, c.familia);
    w.GerarXml();
    if (alertas)
        *alertas = w.NFSeWClass().Gerador.ListaDeAlertas;
    return w.NFSeWClass().Gerador.ArquivoFormatoXML;
}

// The families whose schema takes only a signed RPS: signed as the engine signs it before a send
// (the declaration, by the test PKI's certificate of the issuer).
bool FamiliaAssinaRps(P provedor)
{
    return provedor == P::proFiorilli || provedor == P::proGovDigital || provedor == P::pro4R;
}

QByteArray RpsComoEnviado(P provedor, const QByteArray& rps)
{
    if (!FamiliaAssinaRps(provedor))
        return rps;
    TDFeSSL ssl;
    ssl.SetSSLCryptLib(cryOpenSSL);
    ssl.SetSSLXmlSignLib(xsXmlSec);
    ssl.SetDadosPFX(PkiFiscal().clienteEmpresaPfx);
    ssl.SetSenha(PkiFiscal().senha);
    return ssl.Assinar(rps, QStringLiteral("Rps"), QStringLiteral("InfDeclaracaoPrestacaoServico"));
}

class NFSeWEscritores : public ::testing::TestWithParam<TCasoRps> {};

TEST_P(NFSeWEscritores, IgualAoGabaritoEAceitoPeloSchemaDaFamilia)
{
    const TCasoRps& c = GetParam();
    QStringList alertas;
    const QByteArray rps = GeraRps(c, &alertas);
    EXPECT_TRUE(alertas.isEmpty()) << alertas.join(QLatin1Char('\n')).toStdString();
    ConfereGabarito(rps, kGabaritosRps + QLatin1String(c.arquivo));

    TFamiliaSchemaNFSe familia;
    if (!FamiliaSchemaNFSe(c.familia.provedor, familia)) {
        QString msg;
        EXPECT_TRUE(TLeitor::XmlBemFormado(rps, msg)) << msg.toStdString();
        return;
    }
    const QString schema = kSchemasRps + familia.Pasta + QLatin1Char('/') + familia.Arquivo;
    const QByteArray enviado = RpsComoEnviado(c.familia.provedor, rps);
    EXPECT_EQ(XmllintRps(LoteValidacaoRps(c.familia.provedor, enviado), schema).toStdString(), "");
}

INSTANTIATE_TEST_SUITE_P(Familias, NFSeWEscritores, ::testing::ValuesIn(kCasosRps),
                         [](const ::testing::TestParamInfo<TCasoRps>& i) {
                             return QString::fromLatin1(i.param.arquivo).section(QLatin1Char('.'), 0, 0).toStdString();
                         });

// ISS by tax substitution (the taker pays it, situation "3" of the RPS): every family's RPS with it
// is taken by the family's schema, the ABRASF ones, whose indicator is only yes or no, saying it
// retained (the taker named as the one who retains, where the layout has it).
TEST(NFSeWEscritoresSubstituicao, IssPorSubstituicaoAceitoPeloSchemaDeCadaFamilia)
{
    for (const TCasoRps& c : kCasosRps) {
        SCOPED_TRACE(c.arquivo);
        TNFSe n;
        PreencheNota(n, c.variante);
        PreencheFamiliaRps(n, c.familia);
        n.Servico.Valores.IssRetido = TnfseSituacaoTributaria::stSubstituicao;
        n.Servico.Valores.ValorIssRetido = n.Servico.Valores.ValorIss;
        n.Servico.ResponsavelRetencao = TnfseResponsavelRetencao::ptTomador;
        TNFSeW w(n);
        Configura(w, c.familia);
        w.GerarXml();
        const QByteArray rps = w.NFSeWClass().Gerador.ArquivoFormatoXML;
        TFamiliaSchemaNFSe familia;
        if (!FamiliaSchemaNFSe(c.familia.provedor, familia))
            continue;
        const QString schema = kSchemasRps + familia.Pasta + QLatin1Char('/') + familia.Arquivo;
        EXPECT_EQ(XmllintRps(LoteValidacaoRps(c.familia.provedor, RpsComoEnviado(c.familia.provedor, rps)), schema).toStdString(), "");
    }
}

// Every special regime the settings offer (1 to 9: Lucro Real, Lucro Presumido and the Simples
// among them) makes an RPS every family's schema takes: a regime the family's list does not have
// is no special regime of that layout and is left out, one it has is written as its code.
TEST(NFSeWEscritoresRegime, CadaRegimeDasConfiguracoesAceitoPeloSchemaDeCadaFamilia)
{
    QSet<int> vistos;
    for (const TCasoRps& c : kCasosRps) {
        TFamiliaSchemaNFSe familia;
        if (vistos.contains(static_cast<int>(c.familia.provedor)) || !FamiliaSchemaNFSe(c.familia.provedor, familia))
            continue;
        vistos.insert(static_cast<int>(c.familia.provedor));
        const QString schema = kSchemasRps + familia.Pasta + QLatin1Char('/') + familia.Arquivo;
        for (int regime = 1; regime <= 9; ++regime) {
            SCOPED_TRACE(std::string(c.arquivo) + " regime " + std::to_string(regime));
            TNFSe n;
            PreencheNota(n, c.variante);
            PreencheFamiliaRps(n, c.familia);
            n.RegimeEspecialTributacao = static_cast<TnfseRegimeEspecialTributacao>(regime);
            TNFSeW w(n);
            Configura(w, c.familia);
            w.GerarXml();
            const QByteArray rps = w.NFSeWClass().Gerador.ArquivoFormatoXML;
            EXPECT_EQ(XmllintRps(LoteValidacaoRps(c.familia.provedor, RpsComoEnviado(c.familia.provedor, rps)), schema).toStdString(), "");
            // A regime of the ABRASF list goes as its code wherever the family's schema lists it
            // (Pública's layout has no place for one).
            if (regime <= 4 && c.familia.provedor != P::proPublica)
                EXPECT_TRUE(rps.contains(QByteArray("RegimeEspecialTributacao>") + QByteArray::number(regime) + "<")) << rps.toStdString();
        }
    }
    EXPECT_FALSE(vistos.isEmpty());
}

// The program's own check, on the schemas it ships and puts in place: every family's RPS passes,
// a broken one is refused with the validator's text, and a provider without a schema gets the
// structural check.
TEST(NFSeWSchemas, OsSchemasEmbarcadosValidamAntesDoEnvio)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(InstalarSchemasNFSe(pasta.path()));
    for (const QString& nome : SchemasNFSe())
        EXPECT_TRUE(QFile::exists(pasta.filePath(nome))) << nome.toStdString();
    TDFeSSL ssl;
    ssl.SetSSLXmlSignLib(xsXmlSec);
    for (const TCasoRps& c : kCasosRps) {
        QString msg;
        EXPECT_TRUE(
            ValidarRpsNFSe(ssl, c.familia.provedor, RpsComoEnviado(c.familia.provedor, GeraRps(c)), pasta.path(), msg))
            << c.arquivo << ": " << msg.toStdString();
    }
    QByteArray quebrado = GeraRps(kCasosRps[0]);
    quebrado.replace("<ns4:Status>1</ns4:Status>", "");
    QString msg;
    EXPECT_FALSE(ValidarRpsNFSe(ssl, P::proABRASFv1, quebrado, pasta.path(), msg));
    EXPECT_TRUE(msg.contains(QLatin1String("Status"))) << msg.toStdString();
    EXPECT_TRUE(ValidarRpsNFSe(ssl, P::proRecife, GeraRps(kCasosRps[0]), pasta.path(), msg)) << msg.toStdString();
    EXPECT_FALSE(ValidarRpsNFSe(ssl, P::proRecife, GeraRps(kCasosRps[0]).chopped(3), pasta.path(), msg));
    // A prefix nobody declared makes no document for any provider, with or without a schema.
    QByteArray semDeclaracao = GeraRps(kCasosRps[0]);
    semDeclaracao.replace("<ns4:Status>", "<ts:Status>").replace("</ns4:Status>", "</ts:Status>");
    EXPECT_FALSE(ValidarRpsNFSe(ssl, P::proRecife, semDeclaracao, pasta.path(), msg));
    EXPECT_TRUE(msg.contains(QLatin1String("prefixo"))) << msg.toStdString();
    EXPECT_FALSE(ValidarLoteNFSe(ssl, P::proRecife, LoteValidacaoRps(P::proABRASFv1, semDeclaracao), pasta.path(), msg));
    // A whole batch, as the send builds it, against the same schema.
    const QByteArray lote = LoteValidacaoRps(P::proABRASFv1, GeraRps(kCasosRps[0]));
    EXPECT_TRUE(ValidarLoteNFSe(ssl, P::proABRASFv1, lote, pasta.path(), msg)) << msg.toStdString();
    QByteArray outraRaiz = lote;
    outraRaiz.replace("EnviarLoteRpsEnvio", "ConsultarLoteRpsEnvio");
    EXPECT_FALSE(ValidarLoteNFSe(ssl, P::proABRASFv1, outraRaiz, pasta.path(), msg));
}

struct TFiguraRps {
    P provedor;
    double aliquota;
    double valorServicos;
    const char* tag;
    const char* esperado;
};

TEST(NFSeWFiguras, ValoresPorProvedor)
{
    const TFiguraRps figuras[] = {
        {P::proGINFES, 5, 1500, "Aliquota", "0.0500"},
        {P::proISSNET, 5, 1500, "Aliquota", "5.0000"},
        {P::proNFSeBrasil, 0.05, 1500, "Aliquota", "5.00"},
        {P::proPronimv2, 5, 100, "ValorServicos", "100"},
        {P::proPronimv2, 5, 100.5, "ValorServicos", "100.50"},
        {P::proABRASFv2, 5, 100, "ValorServicos", "100.00"},
        {P::proSimplISS, 5, 1500, "Aliquota", "5.00"},
    };
    for (const TFiguraRps& fig : figuras) {
        TNFSe n;
        PreencheNota(n, TVariante::Base);
        n.Servico.Valores.Aliquota = TDecimal4::DeDouble(fig.aliquota);
        n.Servico.Valores.ValorServicos = TDecimal4::DeDouble(fig.valorServicos);
        TNFSeW w(n);
        Configura(w, TFamilia{fig.provedor, "http://x", "", "", "", ""});
        w.GerarXml();
        EXPECT_EQ(CampoRps(w.NFSeWClass().Gerador.ArquivoFormatoXML, fig.tag).toStdString(), fig.esperado)
            << ProvedorToName(fig.provedor).toStdString() << " " << fig.valorServicos;
    }
}

TEST(NFSeWFiguras, IdentificadorENomeDoArquivo)
{
    struct TId {
        P provedor;
        const char* id;
        const char* arquivo;
    };
    const TId casos[] = {
        {P::proRecife, "RPS123", "123.xml"},
        {P::proSalvador, "RPS123", "123.xml"},
        {P::proABRASFv1, "123A1", "1231.xml"},
        {P::proFiorilli, "rps123A1", "1231.xml"},
        {P::proGovDigital, "Rps123", "123.xml"},
        {P::proVirtual, "", ".xml"},
        {P::proBethav2, "rps123", "123.xml"},
        {P::ProTecnos, "1112223330001810000000000000123", "1112223330001810000000000000123.xml"},
        // The RPS key: state, YYMM, CNPJ, model 56, series 000, the number twice in nine digits.
        {P::proISSDigital, "4126121122233300018156000000000123000000123",
         "4126121122233300018156000000000123000000123.xml"},
    };
    for (const TId& c : casos) {
        TNFSe n;
        PreencheNota(n, TVariante::Base);
        TNFSeW w(n);
        Configura(w, TFamilia{c.provedor, "http://x", "", "", "", "Id"});
        w.GerarXml();
        EXPECT_EQ(n.InfID.ID.toStdString(), c.id) << ProvedorToName(c.provedor).toStdString();
        EXPECT_EQ(w.NFSeWClass().ObterNomeArquivo().toStdString(), c.arquivo)
            << ProvedorToName(c.provedor).toStdString();
    }
}

// The signature block goes after the RPS's group when the note holds one (the default option),
// referring to the RPS identifier.
TEST(NFSeWFiguras, BlocoDeAssinatura)
{
    TNFSe n;
    PreencheNota(n, TVariante::Base);
    TNFSeW w(n);
    Configura(w, kFamABRASFv1);
    w.GerarXml();
    EXPECT_FALSE(w.NFSeWClass().Gerador.ArquivoFormatoXML.contains("Signature"));
    n.signature.DigestValue = QStringLiteral("ZGln");
    n.signature.SignatureValue = QStringLiteral("YXNz");
    n.signature.X509Certificate = QStringLiteral("Y2VydA==");
    w.GerarXml();
    const QByteArray xml = w.NFSeWClass().Gerador.ArquivoFormatoXML;
    EXPECT_TRUE(xml.contains("Id=\"Ass_123A1\"")) << xml.toStdString();
    EXPECT_TRUE(xml.contains("URI=\"#123A1\""));
    EXPECT_TRUE(xml.endsWith("</Signature></Rps>")) << xml.toStdString();
    w.NFSeWClass().Opcoes.GerarTagAssinatura = TnfseTagAssinatura::taNunca;
    w.GerarXml();
    EXPECT_FALSE(w.NFSeWClass().Gerador.ArquivoFormatoXML.contains("Signature"));
}

// Bad data gives alerts, never an exception, and the XML is still complete.
TEST(NFSeWAlertas, ValorLongoOuVazio)
{
    TNFSe n;
    PreencheNota(n, TVariante::Base);
    n.Servico.Discriminacao = QString(2001, QLatin1Char('x'));
    n.IdentificacaoRps.Numero.clear();
    n.Tomador.IdentificacaoTomador.CpfCnpj.clear();
    TNFSeW w(n);
    Configura(w, kFamABRASFv2);
    EXPECT_FALSE(w.GerarXml());
    const QStringList alertas = w.NFSeWClass().Gerador.ListaDeAlertas;
    const QString todos = alertas.join(QLatin1Char('\n'));
    EXPECT_TRUE(todos.contains(QStringLiteral("ID:#32/Discriminacao(Discriminação do Serviço) - Tamanho maior que o "
                                              "máximo permitido [")))
        << todos.toStdString();
    EXPECT_TRUE(todos.contains(QStringLiteral("ID:#1/Numero(Numero do RPS) - Nenhum valor informado.")))
        << todos.toStdString();
    // The taker has a name but no document: its Cpf is written empty.
    EXPECT_TRUE(todos.contains(QStringLiteral("ID:#36/Cpf(CPF) - Nenhum valor informado."))) << todos.toStdString();
    EXPECT_EQ(alertas.size(), 3) << todos.toStdString();
    const QByteArray xml = w.NFSeWClass().Gerador.ArquivoFormatoXML;
    EXPECT_TRUE(xml.contains("<Cpf/>")) << xml.toStdString();
    EXPECT_TRUE(xml.endsWith("</Rps>"));
}

// "-1", what the municipality lookups give for a town they do not know, is never written as a
// code: the element is left empty and the alert names it.
TEST(NFSeWAlertas, MunicipioDesconhecido)
{
    for (const TFamilia& f : {kFamABRASFv1, kFamABRASFv2}) {
        TNFSe n;
        PreencheNota(n, TVariante::Base);
        n.Servico.CodigoMunicipio = QStringLiteral("-1");
        n.Tomador.Endereco.CodigoMunicipio = QStringLiteral("-1");
        n.Servico.MunicipioIncidencia = -1;
        TNFSeW w(n);
        Configura(w, f);
        EXPECT_FALSE(w.GerarXml());
        const QByteArray xml = w.NFSeWClass().Gerador.ArquivoFormatoXML;
        EXPECT_FALSE(xml.contains(">-1<") || xml.contains("MunicipioIncidencia"))
            << xml.toStdString();
        EXPECT_TRUE(xml.contains("CodigoMunicipio/>")) << xml.toStdString();
        EXPECT_TRUE(xml.contains("Bairro><ns4:Uf>") || xml.contains("Bairro><Uf>")) << xml.toStdString();
        const QString alertas = w.NFSeWClass().Gerador.ListaDeAlertas.join(QLatin1Char('\n'));
        EXPECT_TRUE(alertas.contains(QStringLiteral("CodigoMunicipio(Código do Município) - Município desconhecido [-1]")))
            << alertas.toStdString();
        EXPECT_EQ(alertas.count(QStringLiteral("Município desconhecido")),
                  ProvedorToLayOutXML(f.provedor) == TLayOutXML::loABRASFv2 ? 3 : 2)
            << alertas.toStdString();
    }
}

// SimplISS writes every item and one alert past ten.
TEST(NFSeWAlertas, MaisDeDezItensSimplISS)
{
    TNFSe n;
    PreencheNota(n, TVariante::Base);
    for (int i = 0; i < 11; ++i) {
        TItemServicoCollectionItem& item = n.Servico.ItemServico.Add();
        item.Descricao = QStringLiteral("Item %1").arg(i + 1);
        item.Quantidade = TDecimal4::DeDouble(1);
        item.ValorUnitario = TDecimal4::DeDouble(10);
    }
    TNFSeW w(n);
    Configura(w, kFamSimplISS);
    EXPECT_FALSE(w.GerarXml());
    const QStringList alertas = w.NFSeWClass().Gerador.ListaDeAlertas;
    ASSERT_EQ(alertas.size(), 1);
    EXPECT_TRUE(alertas[0].contains(QStringLiteral("ID:#33a/ItensServico(Quantidade de Itens na lista) - Número de "
                                                   "ocorrências maior que o máximo permitido - Máximo 10")))
        << alertas[0].toStdString();
    EXPECT_EQ(w.NFSeWClass().Gerador.ArquivoFormatoXML.count("<ItensServico>"), 11);
}

TEST(NFSeWQuadro, TrocaDeEscritor)
{
    TNFSe n;
    PreencheNota(n, TVariante::Base);
    TNFSeW w(n);
    EXPECT_EQ(w.LayOutXML(), TLayOutXML::loNone);
    try {
        w.GerarXml();
        ADD_FAILURE() << "sem leiaute, o quadro não escreve";
    } catch (const EZvDFeException& e) {
        EXPECT_EQ(e.Mensagem().toStdString(), "TNFSeWClass.GerarXml, não implementado");
    }
    EXPECT_THROW(w.NFSeWClass().ObterNomeArquivo(), EZvDFeException);

    w.ApplyLayOutXML(TLayOutXML::loABRASFv1);
    TNFSeWClass* primeiro = &w.NFSeWClass();
    primeiro->Provedor = P::proGINFES;
    w.ApplyLayOutXML(TLayOutXML::loABRASFv1);
    EXPECT_EQ(&w.NFSeWClass(), primeiro);
    EXPECT_EQ(w.NFSeWClass().Provedor, P::proGINFES);
    // Out and back: a fresh writer with the defaults, on the same note.
    w.ApplyLayOutXML(TLayOutXML::loABRASFv2);
    w.ApplyLayOutXML(TLayOutXML::loABRASFv1);
    EXPECT_EQ(w.NFSeWClass().Provedor, P::proNenhum);
    EXPECT_EQ(w.NFSeWClass().QuebradeLinha.toStdString(), ";");
    EXPECT_EQ(w.NFSeWClass().Opcoes.GerarTagAssinatura, TnfseTagAssinatura::taSomenteSeAssinada);
    EXPECT_EQ(w.NFSeWClass().NFSe, &n);
    EXPECT_TRUE(w.GerarXml());
    EXPECT_TRUE(w.NFSeWClass().Gerador.ArquivoFormatoXML.contains("<Numero>123</Numero>"));
    w.Clear();
    EXPECT_EQ(w.LayOutXML(), TLayOutXML::loNone);
    EXPECT_THROW(w.GerarXml(), EZvDFeException);
}

// What a provider writes or leaves out, against the plain form of its layout.
TEST(NFSeWFiguras, ElementosPorProvedor)
{
    struct TPresenca {
        P provedor;
        const char* trecho;
        bool presente;
    };
    const TPresenca casos[] = {
        // SystemPro: the declaration holds its items directly, without the Rps group.
        {P::proSystemPro, "><InfDeclaracaoPrestacaoServico Id=\"123A1\"><IdentificacaoRps>", true},
        {P::proSystemPro, "<Status>", false},
        {P::proSystemPro, "<ListaServicos>", false},
        {P::profintelISS, "<ListaServicos><Servico><Valores>", true},
        {P::profintelISS, "<ValoresServico>", true},
        // Goiania leaves out the retention, the service item, the CNAE and the exigibility.
        {P::proGoiania, "<IssRetido>", false},
        {P::proGoiania, "<ItemListaServico>", false},
        {P::proGoiania, "<ExigibilidadeISS>", false},
        {P::proGoiania, "<Competencia>", false},
        {P::proGoiania, "<CodigoTributacaoMunicipio>1401</CodigoTributacaoMunicipio>", true},
        {P::proVirtual, "<InfDeclaracaoPrestacaoServico Id=\"\"><Rps Id=\"\">", true},
        {P::proBethav2, "<Rps><InfDeclaracaoPrestacaoServico Id=\"rps123\"><Rps>", true},
        {P::proISSDigital, "<Producao>1</Producao>", true},
        {P::ProTecnos, "<tcDeclaracaoPrestacaoServico><InfDeclaracaoPrestacaoServico", true},
        // Version 1: Betha's Rps has no namespace, ISSNET names the taker's city its own way.
        {P::proBetha, "<Rps><InfRps", true},
        {P::proISSNET, "<Cidade>4106902</Cidade><Estado>PR</Estado>", true},
        {P::proNFSeBrasil, "<OptanteSimplesNacional>", false},
        {P::proNFSeBrasil, "<InfRps Id=\"123\">", true},
        {P::proPublica, "<CodigoCnae>", false},
        {P::proRecife, "<InfRps Id=\"RPS123\">", true},
        {P::proBetha, "<CondicaoPagamento><Condicao>A_VISTA</Condicao></CondicaoPagamento>", true},
    };
    for (const TPresenca& c : casos) {
        TNFSe n;
        PreencheNota(n, TVariante::Base);
        n.Servico.ItemServico.Add().Discriminacao = QStringLiteral("Item");
        TNFSeW w(n);
        Configura(w, TFamilia{c.provedor, "http://x", "", "", "", "Id"});
        w.GerarXml();
        const QByteArray xml = w.NFSeWClass().Gerador.ArquivoFormatoXML;
        EXPECT_EQ(xml.contains(c.trecho), c.presente) << ProvedorToName(c.provedor).toStdString() << ": " << c.trecho
                                                      << "\n" << xml.toStdString();
    }
}

// The provider's line break takes the place of each ";" of the description.
TEST(NFSeWFiguras, QuebraDeLinha)
{
    TNFSe n;
    PreencheNota(n, TVariante::Base);
    TNFSeW w(n);
    Configura(w, kFamABRASFv2);
    w.NFSeWClass().QuebradeLinha = QStringLiteral("|");
    w.GerarXml();
    EXPECT_EQ(CampoRps(w.NFSeWClass().Gerador.ArquivoFormatoXML, "Discriminacao").toStdString(),
              "Troca de oleo|Alinhamento e balanceamento");
}

} // namespace
