// Duplicating a service (no code, no fiscal-printer lock, no satellites, one new row) and the
// register's quick search (column, "Tem"/"Começa com", inactive services, the count).
#include "services/CadSv.h"
#include "core/Utf8.h"
#include "support/Ambiente.h"

#include <gtest/gtest.h>

namespace {

class CadSvDuplicaBusca : public ::testing::Test {
protected:
    TTesteBanco b;
    TCadSv sv{*b.dm};

    void servico(int cod, const char* nome, const char* codigo, const char* status)
    {
        const auto texto = [](const char* t) { return t ? QStringLiteral("'%1'").arg(QString::fromUtf8(t)) : QStringLiteral("NULL"); };
        b.Sql(QStringLiteral("INSERT INTO TAB_CAD_SV (CM_COD_SV, CM_NOM_SV, CM_COD_SVS, CM_VAL_MIN, CM_VAL_SV, CM_STA_TUS) "
                             "VALUES (%1, %2, %3, 'N', %4, %5)")
                  .arg(cod)
                  .arg(texto(nome), texto(codigo))
                  .arg(cod * 10)
                  .arg(texto(status)));
    }
    int conta(const QString& sql) { return b.Valor(sql).toInt(); }
};

TEST_F(CadSvDuplicaBusca, DuplicadoSemCodigoSemTravaESemSatelites)
{
    b.Sql(QStringLiteral("INSERT INTO TAB_TIP_SV (CM_COD_TIP, CM_DES_TIP) VALUES (2, 'MECANICA')"));
    b.Sql(QStringLiteral("UPDATE TAB_CAD_CLA SET CM_VAL_MIN = 1.50 WHERE CM_COD_CLA = 3"));
    b.Sql(QStringLiteral("INSERT INTO TAB_CAD_SV (CM_COD_SV, CM_NOM_SV, CM_COD_SVS, CM_DES_SV, CM_APL_SV, CM_COD_TIP, CM_COD_CLA, "
                         "CM_DUR_CAO, CM_VAL_MIN, CM_VAL_SV, CM_VAL_CUST, CM_PER_CMS, CM_GAR_TIA, CM_LMB_REV, CM_STA_TUS, "
                         "CM_SRZ_ECF, CM_CST, CM_TRI_BUT, CM_SV_ECF, CM_IPPT, CM_COD_LST_SV, CM_SOT_TRIB_ISSQN, CM_VAL_ALQ, "
                         "CM_IND_ISS_SV, CM_COD_SV_NFE, CM_NUM_PROC_SV, CM_POR_CNT_TRIB, CM_FONTE_TRIB, CM_PIS_PDR) VALUES "
                         "(8, 'TROCA DE OLEO', 'TO-1', 'DRENA E COMPLETA', 'TODOS', 2, 3, 25, 'S', 37.5, 12, 5, 3, 180, 'AT', "
                         "'S', '000', 'SS', 'SV1', 'S', '14.01', 'T', 2, 1, 'NFE8', 'PROC', 13.45, 'IBPT', 'S')"));
    b.Sql(QStringLiteral("INSERT INTO TAB_VEC_SV (CM_COD_VEC_SV, CM_COD_VEC, CM_COD_SV) VALUES (1, 77, 8)"));
    b.Sql(QStringLiteral("INSERT INTO TAB_VAL_SV_FOR (CM_COD_VAL_SV_FOR, CM_COD_FOR, CM_COD_SV, CM_VAL_SV) VALUES (1, 5, 8, 30)"));
    b.Sql(QStringLiteral("INSERT INTO TAB_INSUMO_SV (CM_COD_INSUMO_SV, CM_COD_SV, CM_COD_EST, CM_QTD) VALUES (1, 8, -1, 2)"));
    ASSERT_TRUE(sv.Abre(8));
    b.msg.respostas = {true};
    ASSERT_TRUE(sv.Duplica()) << b.msg.Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(b.msg.ditas.first().texto, s("Deseja duplicar esse serviço?"));
    EXPECT_EQ(b.msg.ditas.last().texto, s("Serviço duplicado."));
    ASSERT_EQ(sv.Codigo(), 9) << "opened on the copy";
    EXPECT_FALSE(sv.Pendente());
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM TAB_CAD_SV")), 2);

    const auto valor = [this](const char* coluna) {
        return b.Valor(QStringLiteral("SELECT %1 FROM TAB_CAD_SV WHERE CM_COD_SV = 9").arg(QLatin1String(coluna)));
    };
    EXPECT_TRUE(valor("CM_COD_SVS").isNull());
    EXPECT_TRUE(valor("CM_SRZ_ECF").isNull()) << "the copy has its own code to get";
    for (const char* c : {"CM_IND_ISS_SV", "CM_COD_SV_NFE", "CM_NUM_PROC_SV"})
        EXPECT_TRUE(valor(c).isNull()) << c;
    EXPECT_EQ(valor("CM_NOM_SV").toString(), QStringLiteral("TROCA DE OLEO"));
    EXPECT_EQ(valor("CM_DES_SV").toString(), QStringLiteral("DRENA E COMPLETA"));
    EXPECT_EQ(valor("CM_COD_TIP").toInt(), 2);
    EXPECT_EQ(valor("CM_COD_CLA").toInt(), 3);
    EXPECT_EQ(valor("CM_DUR_CAO").toInt(), 25);
    EXPECT_EQ(valor("CM_VAL_MIN").toString(), QStringLiteral("S"));
    EXPECT_DOUBLE_EQ(valor("CM_VAL_SV").toDouble(), 37.5);
    EXPECT_DOUBLE_EQ(valor("CM_VAL_CUST").toDouble(), 12.0);
    EXPECT_EQ(valor("CM_LMB_REV").toInt(), 180);
    EXPECT_EQ(valor("CM_COD_LST_SV").toString(), QStringLiteral("14.01"));
    EXPECT_DOUBLE_EQ(valor("CM_POR_CNT_TRIB").toDouble(), 13.45);
    EXPECT_EQ(valor("CM_PIS_PDR").toString(), QStringLiteral("S"));
    for (const char* t : {"TAB_VEC_SV", "TAB_VAL_SV_FOR", "TAB_INSUMO_SV"})
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE CM_COD_SV = 9").arg(QLatin1String(t))), 0) << t;

    // The lock stayed behind: the copy takes a code of its own.
    b.msg.ditas.clear();
    EXPECT_FALSE(sv.RecusaTeclaCodigo());
    sv.DefineCampo(QStringLiteral("CM_COD_SVS"), QStringLiteral("TO-2"));
    EXPECT_TRUE(sv.Salva());
    EXPECT_EQ(valor("CM_COD_SVS").toString(), QStringLiteral("TO-2"));
    EXPECT_TRUE(b.msg.ditas.isEmpty());
}

TEST_F(CadSvDuplicaBusca, DuplicarSemServicoOuRespondendoNao)
{
    EXPECT_FALSE(sv.Duplica());
    EXPECT_EQ(b.msg.ditas.last().texto, s("Cadastre um Serviço antes de utilizar essa função."));
    EXPECT_EQ(b.msg.ditas.last().titulo, QStringLiteral("AVISO"));
    servico(1, "UM", "U", "AT");
    ASSERT_TRUE(sv.Abre(1));
    b.msg.respostas = {false};
    EXPECT_FALSE(sv.Duplica());
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM TAB_CAD_SV")), 1);
}

TEST_F(CadSvDuplicaBusca, BuscaRapida)
{
    servico(1, "TROCA DE OLEO", "TO1", "AT");
    servico(2, "ALINHAMENTO", "AL-OLEO", "AT");
    servico(3, "OLEO DO CAMBIO", "OC", "IN");
    servico(4, "BALANCEAMENTO", nullptr, nullptr); // no status counts as active
    using R = TCadSv::TResultadoBusca;
    const struct {
        const char* texto;
        bool codigo, comeca, inativos;
        R resultado;
        int qtd, abre; // the service opened on a single match
        const char* aviso;
    } casos[] = {
        {"oleo", false, false, false, R::Um, 1, 1, nullptr},
        {"OLEO", false, false, true, R::Varios, 2, 0, nullptr},
        {"OLEO", false, true, false, R::Nenhum, 0, 0, "A descrição não foi encontrada."},
        {"OLEO", false, true, true, R::Um, 1, 3, nullptr},
        {"OLEO", true, false, false, R::Um, 1, 2, nullptr},
        {"O", true, true, false, R::Nenhum, 0, 0, "O código não foi encontrado."},
        {"O", true, true, true, R::Um, 1, 3, nullptr},
        {"BALANC", false, true, false, R::Um, 1, 4, nullptr},
        {"A%O", false, true, false, R::Um, 1, 2, nullptr}, // the user's own wildcard
        {"AMENTO", false, false, false, R::Varios, 2, 0, nullptr},
        {"O'; DELETE FROM TAB_CAD_SV; --", false, false, true, R::Nenhum, 0, 0, "A descrição não foi encontrada."},
        {"   ", false, false, false, R::Recusada, 0, 0, "Nenhum texto a ser pesquisado."},
        // Longer than the columns: nothing found, no engine error.
        {"OLEO OLEO OLEO OLEO OLEO OLEO OLEO OLEO OLEO OLEO OLEO", false, true, false, R::Nenhum, 0, 0,
         "A descrição não foi encontrada."},
        {"OLEO OLEO OLEO OLEO OLEO OLEO OLEO OLEO OLEO OLEO OLEO", true, false, false, R::Nenhum, 0, 0,
         "O código não foi encontrado."},
    };
    for (const auto& c : casos) {
        b.msg.ditas.clear();
        TCadSv r(*b.dm);
        int qtd = -1;
        TBuscaSv busca{QString::fromUtf8(c.texto), c.codigo, c.comeca, c.inativos};
        EXPECT_EQ(r.Pesquisa(busca, &qtd), c.resultado) << c.texto << c.codigo << c.comeca << c.inativos;
        EXPECT_EQ(qtd, c.qtd) << c.texto;
        EXPECT_EQ(r.Codigo(), c.abre) << c.texto;
        if (c.aviso) {
            ASSERT_EQ(b.msg.ditas.size(), 1) << c.texto;
            EXPECT_EQ(b.msg.ditas.first().texto, s(c.aviso));
        } else {
            EXPECT_TRUE(b.msg.ditas.isEmpty()) << c.texto;
        }
    }
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM TAB_CAD_SV")), 4);
}

TEST_F(CadSvDuplicaBusca, FiltroDeInativosValeParaTodaBusca)
{
    // Matching by code or by name, an inactive service stays out unless asked for; with the
    // box ticked it comes in by either column.
    servico(1, "VALVULA", "X-OLEO", "IN");
    servico(2, "OLEO", "X-2", "IN");
    for (bool codigo : {false, true}) {
        TBuscaSv busca{QStringLiteral("OLEO"), codigo, false, false};
        TCadSv r(*b.dm);
        EXPECT_EQ(r.Pesquisa(busca), TCadSv::TResultadoBusca::Nenhum) << codigo;
        busca.bInativos = true;
        int qtd = 0;
        EXPECT_EQ(r.Pesquisa(busca, &qtd), TCadSv::TResultadoBusca::Um) << codigo;
        EXPECT_EQ(r.Codigo(), codigo ? 1 : 2);
    }
    const TConsultaSv c = TCadSv::ConsultaBusca({QStringLiteral("X"), true, true, false}, true);
    EXPECT_TRUE(c.sql.contains(QStringLiteral("(CM_STA_TUS IS NULL OR CM_STA_TUS <> 'IN')"))) << c.sql.toStdString();
    EXPECT_FALSE(c.sql.contains(QStringLiteral("'X"))) << "the text is bound";
}

TEST_F(CadSvDuplicaBusca, BuscaComServicoDigitadoPedeParaSalvarAntes)
{
    servico(1, "UM", nullptr, "AT");
    ASSERT_TRUE(sv.Abre(1));
    sv.DefineCampo(QStringLiteral("CM_NOM_SV"), QStringLiteral("UM ALTERADO"));
    EXPECT_EQ(sv.Pesquisa({QStringLiteral("UM"), false, false, false}), TCadSv::TResultadoBusca::Recusada);
    EXPECT_EQ(b.msg.ditas.last().texto, s("Salve ou cancele as alterações no cadastro de serviços antes de utilizar essa função."));
    EXPECT_TRUE(sv.Pendente());
}

} // namespace
