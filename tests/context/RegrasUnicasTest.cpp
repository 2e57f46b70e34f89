// The rules that refuse a repeated value, kept by the database (scripts 0620-0623): on a database
// whose rows already repeat a value (stored while the rules were only checks) the scripts run
// through; the first row of each repeated value holds the key and the others stay as they were,
// still writable; a new repetition is refused by the rule's index, naming it.
#include "database/FbApi.h"
#include "database/SchemaRunner.h"
#include "products/CadProd.h"
#include "products/CadProdRapido.h"
#include "services/CadSv.h"
#include "context/DMPrincipal.h"
#include "context/RegrasUnicas.h"
#include "core/Instalacao.h"
#include "core/Utf8.h"
#include "support/Ambiente.h"

#include <QSqlError>
#include <QSqlQuery>

#include <gtest/gtest.h>

#include <functional>

namespace {

constexpr int kPrimeiroScriptDasRegras = 620;

// The rows an older database may hold: repetitions the checks let through under load.
const char* const kLinhasAntigas[] = {
    "UPDATE TAB_CON_FIG SET CM_PED_CPF = 'S'",
    "INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_CNPJ_CLI) VALUES (10, 'ANA', NULL)",
    "INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_CNPJ_CLI) VALUES (11, 'ANA', '')",
    "INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_CNPJ_CLI) VALUES (20, 'BIA', '52998224725')",
    "INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_CNPJ_CLI) VALUES (21, 'BIA', '52998224725')",
    "INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_CNPJ_CLI) VALUES (22, 'BIA', '11144477735')",
    "INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_CNPJ_CLI) VALUES (30, 'CARLA', '52998224725')",
    "INSERT INTO TAB_CAD_MKT (CM_COD_MKT, CM_DES_CRI) VALUES (901, 'RADIO')",
    "INSERT INTO TAB_CAD_MKT (CM_COD_MKT, CM_DES_CRI) VALUES (902, 'RADIO')",
    "INSERT INTO TAB_CAD_ALQ (CM_COD_ALQ, CM_VAL_ALQ) VALUES (901, 88.5)",
    "INSERT INTO TAB_CAD_ALQ (CM_COD_ALQ, CM_VAL_ALQ) VALUES (902, 88.5)",
    "INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_COD_AUT) VALUES (901, 'A1')",
    "INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_COD_AUT) VALUES (902, 'A1')",
    "INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_COD_AUT) VALUES (903, 'A2')",
    "INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_COD_AUT) VALUES (904, '')",
    "INSERT INTO TAB_CAD_SV (CM_COD_SV, CM_COD_SVS) VALUES (901, ' S1')",
    "INSERT INTO TAB_CAD_SV (CM_COD_SV, CM_COD_SVS) VALUES (902, 'S1 ')",
};

class RegrasUnicasBanco : public ::testing::Test {
protected:
    TTesteInstalacao inst;
    TMensagensRoteiro msg;
    std::unique_ptr<TDMPrincipal> dm;

    void SetUp() override
    {
        // An empty main database, as an older first start left it for the scripts at the login.
        fb::CriaBanco(inst.Caminho(s("ZAVOR.CDB")), {s("SYSDBA"), Instalacao::SenhaBD()});
        dm = std::make_unique<TDMPrincipal>(msg);
        dm->AtualizaDatabase();
        ASSERT_FALSE(dm->bProblemas) << msg.Textos().join(QLatin1Char('\n')).toStdString();
    }
    void TearDown() override { dm.reset(); }
    // Runs the scripts below (or from) the rules' first one.
    TResultadoScripts scripts(bool bAntes)
    {
        QList<TScript> lista;
        for (const TScript& sc : TSchemaRunner::ScriptsCompilados(s("main")))
            if ((sc.numero < kPrimeiroScriptDasRegras) == bAntes)
                lista << sc;
        TSchemaRunner r(dm->DBAUTO(), bAntes ? lista : TSchemaRunner::ScriptsCompilados(s("main")));
        return r.ExecutaPendentes();
    }
    QSqlError roda(const QString& sql)
    {
        QSqlQuery q(dm->DBAUTO());
        q.exec(sql);
        return q.lastError();
    }
    QVariant valor(const QString& sql)
    {
        QSqlQuery q(dm->DBAUTO());
        EXPECT_TRUE(q.exec(sql) && q.next()) << sql.toStdString() << ": " << q.lastError().text().toStdString();
        return q.value(0);
    }
};

TEST_F(RegrasUnicasBanco, RepeticoesAntigasFicamENovasSaoRecusadas)
{
    ASSERT_TRUE(scripts(true).ok);
    for (const char* sql : kLinhasAntigas)
        ASSERT_FALSE(roda(s(sql)).isValid()) << sql << ": " << roda(s(sql)).text().toStdString();
    const TResultadoScripts r = scripts(false);
    ASSERT_TRUE(r.ok) << r.scriptFalho.toStdString() << ": " << r.erro.toStdString();

    // Who holds each key: the first row of a repeated value; NULL for the later ones. The name
    // rule's key pads the document to the column's width (40, a tax number abroad's).
    const struct {
        const char* sql;
        const char* chave; // nullptr: NULL
    } chaves[] = {
        {"SELECT CM_NOM_DOC_CHV FROM TAB_CAD_CLI WHERE CM_COD_CLI = 10", "                                        ANA"},
        {"SELECT CM_NOM_DOC_CHV FROM TAB_CAD_CLI WHERE CM_COD_CLI = 11", nullptr},
        {"SELECT CM_NOM_DOC_CHV FROM TAB_CAD_CLI WHERE CM_COD_CLI = 20", "52998224725                             BIA"},
        {"SELECT CM_NOM_DOC_CHV FROM TAB_CAD_CLI WHERE CM_COD_CLI = 21", nullptr},
        {"SELECT CM_NOM_DOC_CHV FROM TAB_CAD_CLI WHERE CM_COD_CLI = 22", "11144477735                             BIA"},
        {"SELECT CM_CNPJ_CHV FROM TAB_CAD_CLI WHERE CM_COD_CLI = 20", "52998224725"},
        {"SELECT CM_CNPJ_CHV FROM TAB_CAD_CLI WHERE CM_COD_CLI = 21", nullptr},
        {"SELECT CM_CNPJ_CHV FROM TAB_CAD_CLI WHERE CM_COD_CLI = 30", nullptr},
        {"SELECT CM_CNPJ_CHV FROM TAB_CAD_CLI WHERE CM_COD_CLI = 10", nullptr},
        {"SELECT CM_DES_CRI_CHV FROM TAB_CAD_MKT WHERE CM_COD_MKT = 901", "RADIO"},
        {"SELECT CM_DES_CRI_CHV FROM TAB_CAD_MKT WHERE CM_COD_MKT = 902", nullptr},
        {"SELECT CM_VAL_ALQ_CHV FROM TAB_CAD_ALQ WHERE CM_COD_ALQ = 902", nullptr},
        {"SELECT CM_COD_AUT_CHV FROM TAB_CAD_PROD WHERE CM_COD_EST = 901", "A1"},
        {"SELECT CM_COD_AUT_CHV FROM TAB_CAD_PROD WHERE CM_COD_EST = 902", nullptr},
        {"SELECT CM_COD_AUT_CHV FROM TAB_CAD_PROD WHERE CM_COD_EST = 904", nullptr},
        {"SELECT CM_COD_SVS_CHV FROM TAB_CAD_SV WHERE CM_COD_SV = 901", "S1"},
        {"SELECT CM_COD_SVS_CHV FROM TAB_CAD_SV WHERE CM_COD_SV = 902", nullptr},
    };
    for (const auto& c : chaves) {
        const QVariant v = valor(s(c.sql));
        if (c.chave)
            EXPECT_EQ(v.toString(), s(c.chave)) << c.sql;
        else
            EXPECT_TRUE(v.isNull()) << c.sql << ": " << v.toString().toStdString();
    }

    // The rows that repeated stay writable; a change of the columns a key is made of takes a key.
    const struct {
        const char* sql;
        const char* indice; // the rule's index refusing it; nullptr: written
    } escritas[] = {
        {"UPDATE TAB_CAD_CLI SET CM_OBS = 'x' WHERE CM_COD_CLI = 21", nullptr},
        {"UPDATE TAB_CAD_PROD SET CM_VAL_VND = 10 WHERE CM_COD_EST = 902", nullptr},
        {"UPDATE TAB_CAD_MKT SET CM_DES_CRI = 'RADIO AM' WHERE CM_COD_MKT = 902", nullptr},
        {"INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC) VALUES (40, 'ANA')", "UNQ_CAD_CLI_NOM_DOC"},
        {"INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_CNPJ_CLI) VALUES (41, 'ANA ', '  ')", "UNQ_CAD_CLI_NOM_DOC"},
        {"INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_CNPJ_CLI) VALUES (42, 'ANA', '39053344705')", nullptr},
        {"INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_CNPJ_CLI) VALUES (43, 'DORA', '52998224725')", "UNQ_CAD_CLI_CNPJ"},
        {"UPDATE TAB_CAD_CLI SET CM_CNPJ_CLI = '39053344705' WHERE CM_COD_CLI = 30", "UNQ_CAD_CLI_CNPJ"},
        {"UPDATE TAB_CAD_MKT SET CM_DES_CRI = 'RADIO' WHERE CM_COD_MKT = 902", "UNQ_CAD_MKT"},
        {"INSERT INTO TAB_CAD_ALQ (CM_COD_ALQ, CM_VAL_ALQ) VALUES (903, 88.50)", "UNQ_CAD_ALQ"},
        {"INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_COD_AUT) VALUES (908, 'A2')", "UNQ_CAD_PROD_AUT"},
        {"INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_COD_AUT) VALUES (905, '  ')", nullptr},
        // The maker's and bar codes are the registers' checks only: bulk catalogues repeat them.
        {"INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_COD_FOR, CM_COD_BAR) VALUES (906, 'W 712', '7891234567895')", nullptr},
        {"INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_COD_FOR, CM_COD_BAR) VALUES (907, 'W 712', '7891234567895')", nullptr},
        {"INSERT INTO TAB_CAD_SV (CM_COD_SV, CM_COD_SVS) VALUES (903, 'S1')", "UNQ_CAD_SV_COD"},
        // A value written into a key column is not taken.
        {"UPDATE TAB_CAD_MKT SET CM_DES_CRI_CHV = 'TV' WHERE CM_COD_MKT = 901", nullptr},
        {"INSERT INTO TAB_CAD_MKT (CM_COD_MKT, CM_DES_CRI, CM_DES_CRI_CHV) VALUES (903, 'JORNAL', 'RADIO')", nullptr},
    };
    for (const auto& e : escritas) {
        const QSqlError erro = roda(s(e.sql));
        EXPECT_EQ(RegrasUnicas::IndiceRecusado(erro), e.indice ? s(e.indice) : QString()) << e.sql << ": " << erro.text().toStdString();
        EXPECT_EQ(erro.isValid(), e.indice != nullptr) << e.sql << ": " << erro.text().toStdString();
    }
    EXPECT_EQ(valor(s("SELECT CM_DES_CRI_CHV FROM TAB_CAD_MKT WHERE CM_COD_MKT = 902")).toString(), s("RADIO AM"));
    EXPECT_EQ(valor(s("SELECT CM_DES_CRI_CHV FROM TAB_CAD_MKT WHERE CM_COD_MKT = 901")).toString(), s("RADIO"));
    EXPECT_EQ(valor(s("SELECT CM_DES_CRI_CHV FROM TAB_CAD_MKT WHERE CM_COD_MKT = 903")).toString(), s("JORNAL"));
    // The key's own refusal is the one that makes a writer draw another key.
    const QSqlError chave = roda(s("INSERT INTO TAB_CAD_MKT (CM_COD_MKT, CM_DES_CRI) VALUES (901, 'OUTRO')"));
    EXPECT_TRUE(RegrasUnicas::ChaveRepetida(chave)) << chave.text().toStdString();
    EXPECT_FALSE(RegrasUnicas::ChaveRepetida(roda(s("INSERT INTO TAB_CAD_MKT (CM_COD_MKT, CM_DES_CRI) VALUES (904, 'JORNAL')"))));
    EXPECT_EQ(RegrasUnicas::ColunasDoIndice(dm->DBAUTO(), s("UNQ_CAD_MKT")), QStringList{s("CM_DES_CRI_CHV")});
}

// The product registers and the services' register when another station stores the same code
// between this station's check and its write: a trigger the test adds commits that station's row
// there, in a transaction of its own. The code's index refuses this station's row with the
// register's own notice; another code is stored by both.
TEST(RegrasUnicasEntreEstacoes, CodigosDeProdutosEServicos)
{
    using TSalva = std::function<bool(TDMPrincipal&, const QString& codigo)>;
    const TSalva produto = [](TDMPrincipal& p, const QString& codigo) {
        TCadProd c(p);
        EXPECT_TRUE(c.Insere());
        c.DefineCampo(s("CM_DES_PROD"), s("filtro"));
        c.DefineCampo(s("CM_COD_AUT"), codigo);
        return c.Salva();
    };
    const TSalva rapido = [](TDMPrincipal& p, const QString& codigo) {
        TCadProdRapido c(p);
        EXPECT_TRUE(c.Novo());
        c.sDescricao = s("vela");
        c.sUnidade = s("UN");
        c.sCodAut = codigo;
        return c.Salva();
    };
    const TSalva servico = [](TDMPrincipal& p, const QString& codigo) {
        TCadSv c(p);
        EXPECT_TRUE(c.Novo());
        c.DefineCampo(s("CM_NOM_SV"), s("alinhamento"));
        c.DefineCampo(s("CM_COD_SVS"), codigo);
        return c.Salva();
    };
    const struct {
        const char* caso;
        const TSalva& salva;
        const char *tabela, *chave, *coluna;
        const char *codigo1, *codigo2; // the other station's, this station's
        const char* aviso;             // this station's notice; nullptr: stored
    } casos[] = {
        {"cadastro de produtos", produto, "TAB_CAD_PROD", "CM_COD_EST", "CM_COD_AUT", "L-100", "L-100",
         "Código da LOJA repetido.\rO código da LOJA não pode repetir."},
        {"cadastro de produtos, outro código", produto, "TAB_CAD_PROD", "CM_COD_EST", "CM_COD_AUT", "L-100", "L-200", nullptr},
        {"cadastro rápido", rapido, "TAB_CAD_PROD", "CM_COD_EST", "CM_COD_AUT", "L-7", "L-7",
         "Código da LOJA repetido!\rO código da LOJA não pode repetir"},
        {"serviços", servico, "TAB_CAD_SV", "CM_COD_SV", "CM_COD_SVS", "ALN", "aln ",
         "Esse código de serviço já foi cadastrado, o programa não permite dois códigos de serviços repetidos."},
        {"serviços, outro código", servico, "TAB_CAD_SV", "CM_COD_SV", "CM_COD_SVS", "ALN", "BAL", nullptr},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        TTesteBanco banco;
        banco.Sql(s("CREATE TRIGGER TESTE_OUTRA_ESTACAO FOR %1 ACTIVE BEFORE INSERT POSITION 0 AS BEGIN "
                    "IF (NEW.%2 <> 999999) THEN IN AUTONOMOUS TRANSACTION DO INSERT INTO %1 (%2, %3) VALUES (999999, '%4'); END")
                      .arg(s(c.tabela), s(c.chave), s(c.coluna), s(c.codigo1)));
        const int antes = banco.Valor(s("SELECT COUNT(*) FROM %1").arg(s(c.tabela))).toInt();
        EXPECT_EQ(c.salva(*banco.dm, s(c.codigo2)), c.aviso == nullptr) << banco.msg.Textos().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(banco.msg.Textos(), c.aviso ? QStringList{s(c.aviso)} : QStringList());
        EXPECT_EQ(banco.Valor(s("SELECT COUNT(*) FROM %1 WHERE %2 = 999999").arg(s(c.tabela), s(c.chave))).toInt(), 1);
        EXPECT_EQ(banco.Valor(s("SELECT COUNT(*) FROM %1").arg(s(c.tabela))).toInt(), antes + (c.aviso ? 1 : 2));
    }
}

} // namespace
