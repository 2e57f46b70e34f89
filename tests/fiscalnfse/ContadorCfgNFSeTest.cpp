// The RPS counter of every NFS-e family's settings row: a save whose counter the user left as it
// was read keeps the number the stations reached meanwhile (written back, the numbers they gave
// would be given again); one the user changed is written.
#include "context/DMPrincipal.h"
#include "core/Utf8.h"
#include "fiscal/nfse/BethaCfg.h"
#include "fiscal/nfse/CfgNFSeZv.h"
#include "fiscal/nfse/ConfigNFSeSP.h"
#include "fiscal/nfse/IpmPrep.h"
#include "fiscal/nfse/SalvadorFrm.h"
#include "fiscal/nfse/SiappaCfg.h"
#include "fiscal/nfse/SigCorpCfg.h"
#include "fiscal/nfse/comum/CfgNFSeFamilia.h"
#include "support/Ambiente.h"
#include "support/EmpresaNFSeFamilias.h"
#include "support/EmpresaNFSeZv.h"
#include "support/FixturaNFe.h"

#include <functional>
#include <optional>

#include <gtest/gtest.h>

namespace {

// The settings opened, then another station's numbers (entre), then the counter the user typed
// (none: left as read), then saved; true when the save went.
using TSalvaCfg = std::function<bool(TTesteBanco&, const std::function<void()>& entre, std::optional<int> contador)>;

template <class C>
bool salvaComo(C& c, const std::function<void()>& entre, std::optional<int> contador)
{
    c.Abre();
    entre();
    if (contador) {
        if constexpr (requires { c.Altera(QString(), QVariant()); })
            c.Altera(s("CM_NUM_RPS_ATU"), *contador);
        else
            c.Define(s("CM_NUM_RPS_ATU"), *contador);
    }
    if constexpr (requires { c.Salva(); })
        return c.Salva();
    else
        return c.Posta();
}

struct TFamiliaCfg {
    const char* nome;
    const char* tabela;
    std::function<void(TTesteBanco&)> prepara; // a complete settings row, its counter at 0
    TSalvaCfg salva;
};

const QList<TFamiliaCfg>& familias()
{
    static const QList<TFamiliaCfg> r = {
        {"ZV", "TAB_CFG_NFSE_ZV",
         [](TTesteBanco& b) {
             EmpresaNFSeZv::PreparaBanco(*b.dm);
             TCfgNFSeZv c(*b.dm);
             c.Abre();
             c.DefineCertificado(s("AB12"), s("01/01/2026"), b.dm->DataServidor().addYears(1).toString(s("dd/MM/yyyy")), s("AC TESTE"),
                                 s("0099"));
             c.Define(s("CM_TIP_CERT"), s("A1"));
             c.Define(s("CM_TIP_RPS"), s("1"));
             c.Define(s("CM_UF"), s("CE"));
             ASSERT_TRUE(c.Posta()) << (b.msg.ditas.isEmpty() ? std::string() : b.msg.ditas.last().texto.toStdString());
         },
         [](TTesteBanco& b, const auto& entre, auto n) {
             TCfgNFSeZv c(*b.dm);
             return salvaComo(c, entre, n);
         }},
        {"SALVADOR", "TAB_CFG_NFSE_SALVADOR", [](TTesteBanco& b) { EmpresaNFSeFamilias::ConfiguracaoSalvador(*b.dm); },
         [](TTesteBanco& b, const auto& entre, auto n) {
             TCfgNFSeSalvador c(*b.dm, &b.msg);
             return salvaComo(c, entre, n);
         }},
        {"BETHA", "TAB_CFG_NFSE_BETHA",
         [](TTesteBanco& b) { EmpresaNFSeFamilias::ConfiguracaoBetha(*b.dm, s(EmpresaNFSeFamilias::kMunicipioBetha)); },
         [](TTesteBanco& b, const auto& entre, auto n) {
             TCfgNFSeBetha c(*b.dm, false, &b.msg);
             return salvaComo(c, entre, n);
         }},
        {"PAULISTANA", "TAB_CFG_NFSE", [](TTesteBanco& b) { EmpresaNFSeFamilias::ConfiguracaoSaoPaulo(*b.dm); },
         [](TTesteBanco& b, const auto& entre, auto n) {
             TConfigNFSeSP c(*b.dm, &b.msg);
             return salvaComo(c, entre, n);
         }},
        {"SIGCORP", "TAB_CFG_NFSE_SIGCORP", [](TTesteBanco& b) { EmpresaNFSeFamilias::ConfiguracaoSigCorp(*b.dm); },
         [](TTesteBanco& b, const auto& entre, auto n) {
             TCfgNFSeSigCorp c(*b.dm, &b.msg);
             return salvaComo(c, entre, n);
         }},
        {"IPM", "TAB_CFG_NFSE_IPM", [](TTesteBanco& b) { ASSERT_TRUE(EmpresaNFSeFamilias::ConfiguracaoIpmAcessor(*b.dm, true, &b.msg)); },
         [](TTesteBanco& b, const auto& entre, auto n) {
             TCfgNFSeFamilia c(*b.dm, FamiliaIpm::kCfg, &b.msg);
             return salvaComo(c, entre, n);
         }},
        {"SIAPPA", "TAB_CFG_NFSE_SIAPPA",
         [](TTesteBanco& b) {
             TCfgNFSeSiappa c(*b.dm, &b.msg);
             c.Abre();
             c.Define(s("CM_UF"), s("BA"));
             c.Define(s("CM_COD_ATIVIDADE"), 105);
             c.Define(s("CM_USUARIO"), s("60701190000104"));
             c.DefineSenha(s("segredo"));
             ASSERT_TRUE(c.Posta());
         },
         [](TTesteBanco& b, const auto& entre, auto n) {
             TCfgNFSeSiappa c(*b.dm, &b.msg);
             return salvaComo(c, entre, n);
         }},
    };
    return r;
}

} // namespace

TEST(ContadorCfgNFSe, ASaveKeepsTheNumbersStationsTookMeanwhileInEveryFamily)
{
    for (const TFamiliaCfg& f : familias()) {
        SCOPED_TRACE(f.nome);
        TTesteBanco banco;
        FixturaNFe::BaseOrdem(*banco.dm);
        f.prepara(banco);
        const QString tabela = QString::fromLatin1(f.tabela);
        const auto contador = [&] { return banco.Valor(QStringLiteral("SELECT CM_NUM_RPS_ATU FROM %1").arg(tabela)).toInt(); };
        banco.Sql(QStringLiteral("UPDATE %1 SET CM_NUM_RPS_ATU = 5").arg(tabela));
        // Opened at 5; another station numbers two RPS before the save.
        const auto outraEstacao = [&] { banco.Sql(QStringLiteral("UPDATE %1 SET CM_NUM_RPS_ATU = CM_NUM_RPS_ATU + 2").arg(tabela)); };
        ASSERT_TRUE(f.salva(banco, outraEstacao, std::nullopt)) << (banco.msg.ditas.isEmpty() ? std::string() : banco.msg.ditas.last().texto.toStdString());
        EXPECT_EQ(contador(), 7);
        // The counter the user typed is written.
        ASSERT_TRUE(f.salva(banco, [] {}, 40));
        EXPECT_EQ(contador(), 40);
    }
}
