// The emission module's load on a real installation: the settings row and the company into the
// engine, through the engine's ini file, for this platform's certificate store, services file
// and authorities' chain.
#include "core/Instalacao.h"
#include "fiscal/core/ssl/DFeSSL.h"
#include "fiscal/emissao/NovoModuloNFE.h"
#include "fiscal/nfe/NFeWebService.h"
#include "fiscal/nfe/WebServicesNFe.h"
#include "fiscal/nfe/ZvNFe.h"
#include "support/FixturaEmissao.h"

#include <gtest/gtest.h>

namespace {

QByteArray statusModuloConfigTest(int cStat)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\">"
           "<soap:Body><nfeResultMsg xmlns=\"http://www.portalfiscal.inf.br/nfe/wsdl/NFeStatusServico4\">"
           "<retConsStatServ xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><tpAmb>2</tpAmb>"
           "<verAplic>SP_NFE_PL009_V4</verAplic><cStat>"
           + QByteArray::number(cStat)
           + "</cStat><xMotivo>Servico em Operacao</xMotivo><cUF>35</cUF>"
             "<dhRecbto>2024-03-05T10:20:30-03:00</dhRecbto><tMed>1</tMed></retConsStatServ>"
             "</nfeResultMsg></soap:Body></soap:Envelope>";
}

class ModuloConfig : public TEmissaoNFeTeste {};

} // namespace

TEST_F(ModuloConfig, ALoadedModuleReachesTheAuthorityWithTheStoreCertificate)
{
    autoridade.Servidor().Responde("/sp/NFeStatusServico4.asmx", {200, statusModuloConfigTest(107)});
    TFrmNovoModuloNFE& m = Modulo();
    TZvNFe& e = m.ZvNFe1();
    EXPECT_EQ(e.Configuracoes().Geral().VersaoDF(), TpcnVersaoDF::ve400);
    EXPECT_EQ(e.Configuracoes().WebServices().UF(), QStringLiteral("SP"));
    EXPECT_EQ(e.Configuracoes().WebServices().Ambiente(), zvConversao::TpcnTipoAmbiente::taHomologacao);
    EXPECT_EQ(e.Configuracoes().Certificados().NumeroSerie(), FixturaEmissao::SerieCertificado());
    EXPECT_EQ(e.SSL().SSLCryptLib(), cryWinCrypt); // by serial from the store, no PFX named
    TNFeStatusServico& st = e.WebServices().StatusServico();
    ASSERT_TRUE(st.Executar());
    EXPECT_EQ(st.cStat, 107);
    const QList<TServidorSoap::Pedido> pedidos = autoridade.Servidor().Pedidos();
    ASSERT_EQ(pedidos.size(), 1);
    EXPECT_EQ(pedidos[0].clienteCN, QStringLiteral("AUTO MECANICA QUELLOX LTDA:11222333000181"));
    EXPECT_TRUE(msg.ditas.isEmpty());
}
