// The NFS-e document model: what a new document holds, the lists and deep copies, and the
// signature block the writers append.
#include "dfe/nfse/NFSe.h"

#include <gtest/gtest.h>

using namespace zvnfs;

namespace {

TEST(NFSeModelo, NewDocumentHoldsTheDefaults)
{
    const TNFSe n;
    EXPECT_EQ(n.OptanteSimplesNacional, TnfseSimNao::snNao);
    EXPECT_EQ(n.IncentivadorCultural, TnfseSimNao::snNao);
    EXPECT_EQ(n.Producao, TnfseSimNao::snSim);
    EXPECT_EQ(n.DeducaoMateriais, TnfseSimNao::snSim);
    EXPECT_EQ(n.Status, TnfseStatusRPS::srNormal);
    EXPECT_EQ(n.NaturezaOperacao, TnfseNaturezaOperacao::no1);
    EXPECT_EQ(n.RegimeEspecialTributacao, TnfseRegimeEspecialTributacao::retNenhum);
    EXPECT_EQ(n.ModeloNFSe, QStringLiteral("55"));
    EXPECT_EQ(n.EmpreitadaGlobal, TnfseTEmpreitadaGlobal::EgOutros);
    EXPECT_EQ(n.Cancelada, TnfseSimNao::snNao);
    EXPECT_EQ(n.TipoEmissao, TnfseTEmissao::teNormalNFSe);
    EXPECT_EQ(n.TipoTributacaoRPS, TnfseTTributacaoRPS::ttTribnoMun);
    EXPECT_EQ(n.RegRec, TnfseRegRec::regNenhum);
    EXPECT_EQ(n.FrmRec, TnfseFrmRec::frmNenhum);
    EXPECT_EQ(n.Servico.Valores.IssRetido, TnfseSituacaoTributaria::stNormal);
    EXPECT_EQ(n.Servico.ResponsavelRetencao, TnfseResponsavelRetencao::ptTomador);
    EXPECT_EQ(n.Servico.ExigibilidadeISS, TnfseExigibilidadeISS::exiExigivel);
    EXPECT_EQ(n.Servico.Operacao, TOperacao::toSemDeducao);
    EXPECT_EQ(n.Servico.Tributacao, TTributacao::ttIsentaISS);
    EXPECT_EQ(n.IntermediarioServico.IssRetido, TnfseSituacaoTributaria::stRetencao);
    EXPECT_EQ(n.CondicaoPagamento.Condicao, TnfseCondicaoPagamento::cpAVista);
    EXPECT_EQ(n.Transportadora.vTipoFreteTrans, TnfseFrete::tfPrestador);
    EXPECT_EQ(n.IdentificacaoRps.Tipo, TnfseTipoRPS::trRPS);
    EXPECT_EQ(n.RpsSubstituido.Tipo, TnfseTipoRPS::trRPS);
    EXPECT_EQ(n.Servico.Valores.ValorServicos, TDecimal4());
    EXPECT_EQ(n.Servico.Valores.ValorLiquidoNfse, TDecimal4());
    EXPECT_EQ(n.ValoresNfse.ValorIss, TDecimal4());
    EXPECT_EQ(n.DataEmissao, 0.0);
    EXPECT_EQ(n.NfseCancelamento.DataHora, 0.0);
    EXPECT_EQ(n.Servico.ItemServico.Count(), 0);
    EXPECT_EQ(n.email.Count(), 0);
    EXPECT_TRUE(n.XML.isEmpty());
}

TEST(NFSeModelo, ListsAddItemsWithTheirDefaultsAndCopyDeeply)
{
    TNFSe n;
    TItemServicoCollectionItem& item = n.Servico.ItemServico.Add();
    EXPECT_EQ(item.Unidade, QStringLiteral("UN"));
    EXPECT_TRUE(item.Codigo.isEmpty());
    EXPECT_TRUE(item.CodServ.isEmpty());
    EXPECT_EQ(item.Quantidade, TDecimal4());
    EXPECT_EQ(item.ValorTotal, TDecimal4());
    item.Descricao = QStringLiteral("Alinhamento");
    TParcelasCollectionItem& parcela = n.CondicaoPagamento.Parcelas.Add();
    EXPECT_EQ(parcela.Parcela, 0);
    parcela.Valor = TDecimal4::DeBruto(1500000);
    n.email.Add().emailCC = QStringLiteral("a@b.com.br");
    n.Servico.Deducao.Add().ValorDeduzir = TDecimal4::DeBruto(10000);

    // Assigning a list copies its items: the copy lives on after the source changes.
    TDadosServico outro;
    outro.ItemServico = n.Servico.ItemServico;
    n.Servico.ItemServico.GetItem(0).Descricao = QStringLiteral("Balanceamento");
    ASSERT_EQ(outro.ItemServico.Count(), 1);
    EXPECT_EQ(outro.ItemServico.GetItem(0).Descricao, QStringLiteral("Alinhamento"));

    const TNFSe copia = n;
    EXPECT_EQ(copia.CondicaoPagamento.Parcelas.GetItem(0).Valor.Bruto(), 1500000);
    EXPECT_EQ(copia.email.GetItem(0).emailCC, QStringLiteral("a@b.com.br"));
    EXPECT_EQ(copia.Servico.Deducao.GetItem(0).ValorDeduzir.Bruto(), 10000);
}

const char* const kBlocoVazio =
    "<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\" Id=\"Ass_123\"><SignedInfo>"
    "<CanonicalizationMethod Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\"/>"
    "<SignatureMethod Algorithm=\"http://www.w3.org/2000/09/xmldsig#rsa-sha1\"/>"
    "<Reference URI=\"#123\"><Transforms>"
    "<Transform Algorithm=\"http://www.w3.org/2000/09/xmldsig#enveloped-signature\"/>"
    "<Transform Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\"/></Transforms>"
    "<DigestMethod Algorithm=\"http://www.w3.org/2000/09/xmldsig#sha1\"/><DigestValue></DigestValue>"
    "</Reference></SignedInfo><SignatureValue></SignatureValue><KeyInfo><X509Data>"
    "<X509Certificate></X509Certificate></X509Data></KeyInfo></Signature>";

TEST(NFSeModelo, SignatureBlockRefersToTheRps)
{
    TSignature a;
    a.URI = QStringLiteral("123");
    // Empty values still give the three elements, each with start and end tag, and no alert.
    EXPECT_TRUE(a.GerarXMLNFSe());
    EXPECT_EQ(a.Gerador.ArquivoFormatoXML, QByteArray(kBlocoVazio));
    // Each call starts the output afresh.
    EXPECT_TRUE(a.GerarXMLNFSe());
    EXPECT_EQ(a.Gerador.ArquivoFormatoXML, QByteArray(kBlocoVazio));

    a.DigestValue = QStringLiteral("ZGlnZXN0");
    a.SignatureValue = QStringLiteral("YXNzaW5hdHVyYQ==");
    EXPECT_TRUE(a.GerarXMLNFSe());
    EXPECT_TRUE(a.Gerador.ArquivoFormatoXML.contains("<DigestValue>ZGlnZXN0</DigestValue>"));
    EXPECT_TRUE(a.Gerador.ArquivoFormatoXML.contains("<SignatureValue>YXNzaW5hdHVyYQ==</SignatureValue>"));
}

TEST(NFSeModelo, OversizeCertificateIsAnAlertAndWrittenWhole)
{
    TSignature a;
    a.URI = QStringLiteral("7");
    a.X509Certificate = QString(1000, QLatin1Char('A'));
    EXPECT_FALSE(a.GerarXMLNFSe());
    ASSERT_EQ(a.Gerador.ListaDeAlertas.size(), 1);
    EXPECT_TRUE(a.Gerador.ListaDeAlertas.first().contains(QStringLiteral("Tamanho maior que o máximo permitido")));
    EXPECT_TRUE(a.Gerador.ArquivoFormatoXML.contains(
        QByteArray("<X509Certificate>") + QByteArray(1000, 'A') + QByteArray("</X509Certificate>")));
}

} // namespace
