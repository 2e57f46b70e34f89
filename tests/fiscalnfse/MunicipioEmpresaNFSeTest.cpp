// The company moved to another city in its register: every NFS-e family's settings row that follows
// the company's municipality takes the new one at once (the next RPS is the new city's), and the
// user is told; São Paulo's own row keeps its city, and a save that keeps the city tells nothing.
#include "access/CadAuto.h"
#include "context/DMPrincipal.h"
#include "core/Utf8.h"
#include "support/Ambiente.h"
#include "support/EmpresaNFSeFamilias.h"
#include "support/FixturaNFe.h"

#include <gtest/gtest.h>

TEST(MunicipioEmpresaNFSe, OsAjustesDaNFSeSeguemOMunicipioDaEmpresa)
{
    TTesteBanco b;
    FixturaNFe::BaseOrdem(*b.dm);
    b.Sql(s("UPDATE TAB_CAD_AUT SET CM_COD_MUN = '2927408', CM_CID = 'SALVADOR', CM_UF = 'BA'"));
    b.dm->AbreAut();
    // A row of every family, each made while the company was in Salvador.
    b.Sql(s("INSERT INTO TAB_CFG_NFSE_ZV (CM_COD_CFG_ZV, CM_COD_MUN, CM_CID, CM_UF) VALUES (1, '2927408', 'SALVADOR', 'BA')"));
    EmpresaNFSeFamilias::ConfiguracaoBetha(*b.dm, s("2927408"));
    EmpresaNFSeFamilias::ConfiguracaoSalvador(*b.dm);
    EmpresaNFSeFamilias::ConfiguracaoSigCorp(*b.dm);
    ASSERT_TRUE(EmpresaNFSeFamilias::ConfiguracaoIpmAcessor(*b.dm, true, &b.msg));
    ASSERT_TRUE(EmpresaNFSeFamilias::ConfiguracaoIpmAcessor(*b.dm, false, &b.msg));
    b.Sql(s("INSERT INTO TAB_CFG_NFSE_SIAPPA (CM_COD_CFG_SIAPPA, CM_COD_MUN, CM_CID, CM_UF) VALUES (1, 2927408, 'SALVADOR', 'BA')"));
    EmpresaNFSeFamilias::ConfiguracaoSaoPaulo(*b.dm);
    const QString saoPaulo = b.Valor(s("SELECT CM_COD_MUN FROM TAB_CFG_NFSE")).toString().trimmed();
    const char* const tabelas[] = {"TAB_CFG_NFSE_ZV",  "TAB_CFG_NFSE_BETHA", "TAB_CFG_NFSE_SALVADOR", "TAB_CFG_NFSE_SIGCORP",
                                   "TAB_CFG_NFSE_IPM", "TAB_CFG_NFSE_ACESSOR", "TAB_CFG_NFSE_SIAPPA"};
    for (const char* t : tabelas)
        b.Sql(s("UPDATE %1 SET CM_COD_MUN = 2927408, CM_CID = 'SALVADOR', CM_UF = 'BA'").arg(QLatin1String(t)));

    TCadAuto cad(*b.dm);
    cad.Abre();
    cad.DefineCampo(s("CM_UF"), s("PR"));
    cad.DefineCampo(s("CM_CID"), s("LONDRINA"));
    cad.DefineCampo(s("CM_COD_MUN"), s("4113700"));
    b.msg.ditas.clear();
    ASSERT_TRUE(cad.Salva()) << b.msg.Textos().join('\n').toStdString();
    EXPECT_EQ(b.msg.Textos(), QStringList{s("O município da empresa passou a ser LONDRINA/PR: as configurações da NFS-e passam a usar esse município.")});
    for (const char* t : tabelas) {
        SCOPED_TRACE(t);
        const QVariantMap l = b.Linha(s("SELECT CM_COD_MUN, CM_CID, CM_UF FROM %1").arg(QLatin1String(t)));
        ASSERT_FALSE(l.isEmpty());
        EXPECT_EQ(l.value(s("CM_COD_MUN")).toString().trimmed(), s("4113700"));
        EXPECT_EQ(l.value(s("CM_CID")).toString().trimmed(), s("LONDRINA"));
        EXPECT_EQ(l.value(s("CM_UF")).toString().trimmed(), s("PR"));
    }
    EXPECT_EQ(b.Valor(s("SELECT CM_COD_MUN FROM TAB_CFG_NFSE")).toString().trimmed(), saoPaulo);

    // Saved again in the same city: nothing to tell.
    b.msg.ditas.clear();
    cad.DefineCampo(s("CM_CID"), s("LONDRINA"));
    ASSERT_TRUE(cad.Salva());
    EXPECT_TRUE(b.msg.Textos().isEmpty()) << b.msg.Textos().join('\n').toStdString();
}
