// The tax jobs of the data-repair window: one table of what each writes (items with a row of their
// own or not, overwriting or not, the CFOP rows), a job refused half-way leaving every row as it
// was, the approximate share from the IBPT table (NCM prefixes down to 4, national and imported
// origins), the ICMS matrix restored, and the window running the flags it is given in the run
// order.
#include "taxes/ManutTributos.h"

#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "support/Ambiente.h"
#include "support/Janela.h"

#include <QDialog>
#include <QSqlQuery>

#include <gtest/gtest.h>

namespace {

using T = TManutTributos::TTarefa;

class ManutTributos : public ::testing::Test {
protected:
    TTesteBanco b;

    void SetUp() override
    {
        for (int i = 1; i <= 4; ++i)
            b.Sql(s("INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_DES_PROD) VALUES (?, ?)"), {i, s("PRODUTO %1").arg(i)});
        for (int i = 1; i <= 4; ++i)
            b.Sql(s("INSERT INTO TAB_CAD_SV (CM_COD_SV, CM_NOM_SV) VALUES (?, ?)"), {i, s("SERVICO %1").arg(i)});
    }
    // A row of the item's own setting in the table (its key the next one).
    void linhaPropria(const QString& tabela, const QString& chaveItem, int item)
    {
        const QString pk = b.Valor(s("SELECT TRIM(S.RDB$FIELD_NAME) FROM RDB$RELATION_CONSTRAINTS C JOIN RDB$INDEX_SEGMENTS S "
                                     "ON S.RDB$INDEX_NAME = C.RDB$INDEX_NAME WHERE C.RDB$RELATION_NAME = ? "
                                     "AND C.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY'"),
                                   {tabela})
                               .toString();
        ASSERT_FALSE(pk.isEmpty()) << tabela.toStdString();
        if (pk == chaveItem) {
            b.Sql(s("INSERT INTO %1 (%2) VALUES (?)").arg(tabela, pk), {item});
            return;
        }
        const int k = b.Valor(s("SELECT COALESCE(MAX(%1), 0) + 1 FROM %2").arg(pk, tabela)).toInt();
        b.Sql(s("INSERT INTO %1 (%2, %3) VALUES (?, ?)").arg(tabela, pk, chaveItem), {k, item});
    }
    QString coluna(const QString& tabela, const QString& chave, const QString& col)
    {
        QStringList r;
        QSqlQuery q(b.dm->DBAUTO());
        q.exec(s("SELECT %1 FROM %2 ORDER BY %3").arg(col, tabela, chave));
        while (q.next())
            r << (q.value(0).isNull() ? s("-") : q.value(0).toString());
        return r.join(QLatin1Char(' '));
    }
    QString cfops(const QString& tabela = s("TAB_CFOP_PROD"), const QString& item = s("CM_COD_EST"))
    {
        return coluna(tabela, item + s(", CM_CFOP, CM_CFOP_PDR"),
                      item + s(" || ':' || CM_CFOP || ':' || COALESCE(CM_CFOP_PDR, '-') || ':' || COALESCE(CM_DES_CRI, '')"));
    }
    void cfop(const char* tabela, const char* chave, const char* item, int cod, int dono, const char* c, const QVariant& pdr)
    {
        b.Sql(s("INSERT INTO %1 (%2, %3, CM_CFOP, CM_DES_CRI, CM_CFOP_PDR) VALUES (?, ?, ?, 'ANTES', ?)").arg(s(tabela), s(chave), s(item)),
              {cod, dono, s(c), pdr});
    }
};

// Every marking job: the item with a row of its own keeps its mark whatever it holds, the others
// get "S"; the unmarking job makes every mark "N".
TEST_F(ManutTributos, TheMarksFollowWhetherTheItemHasASettingOfItsOwn)
{
    const struct {
        T marca;
        int desmarca; // -1: none
        bool servico;
        const char* propria;
        const char* coluna;
    } casos[] = {
        {T::PISPadrao, int(T::DesmarcaPISPadrao), false, "TAB_PIS_PROD", "CM_PIS_PDR"},
        {T::PISSTPadrao, int(T::DesmarcaPISSTPadrao), false, "TAB_PIS_ST_PROD", "CM_PIS_ST_PDR"},
        {T::COFINSPadrao, int(T::DesmarcaCOFINSPadrao), false, "TAB_COFINS_PROD", "CM_COFINS_PDR"},
        {T::COFINSSTPadrao, int(T::DesmarcaCOFINSSTPadrao), false, "TAB_COFINS_ST_PROD", "CM_COFINS_ST_PDR"},
        {T::IPIPadrao, int(T::DesmarcaIPIPadrao), false, "TAB_IPI_PROD", "CM_IPI_PDR"},
        {T::ICMSNFCEPadrao, -1, false, "TAB_ICMS_NFCE_PROD", "CM_ICMS_NFCE_PDR"},
        {T::ICMSSATPadrao, -1, false, "TAB_ICMS_SAT_PROD", "CM_ICMS_SAT_PDR"},
        {T::PISPadraoSV, int(T::DesmarcaPISPadraoSV), true, "TAB_PIS_SV", "CM_PIS_PDR"},
        {T::PISSTPadraoSV, int(T::DesmarcaPISSTPadraoSV), true, "TAB_PIS_ST_SV", "CM_PIS_ST_PDR"},
        {T::COFINSPadraoSV, int(T::DesmarcaCOFINSPadraoSV), true, "TAB_COFINS_SV", "CM_COFINS_PDR"},
        {T::COFINSSTPadraoSV, int(T::DesmarcaCOFINSSTPadraoSV), true, "TAB_COFINS_ST_SV", "CM_COFINS_ST_PDR"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.coluna + std::string(" of ") + c.propria);
        const QString itens = c.servico ? s("TAB_CAD_SV") : s("TAB_CAD_PROD");
        const QString chave = c.servico ? s("CM_COD_SV") : s("CM_COD_EST");
        // 1: own row, "N"; 2: none, "N"; 3: none, empty; 4: own row, empty.
        b.Sql(s("UPDATE %1 SET %2 = IIF(%3 IN (1, 2), 'N', NULL)").arg(itens, s(c.coluna), chave));
        linhaPropria(s(c.propria), chave, 1);
        linhaPropria(s(c.propria), chave, 4);
        TManutTributos m(*b.dm);
        EXPECT_EQ(m.Executa(c.marca, {}), 2);
        EXPECT_EQ(coluna(itens, chave, s(c.coluna)), s("N S S -"));
        if (c.desmarca >= 0) {
            EXPECT_EQ(m.Executa(T(c.desmarca), {}), 3);
            EXPECT_EQ(coluna(itens, chave, s(c.coluna)), s("N N N N"));
        }
    }
}

// The fill-in and CFOP jobs: what each writes, with and without overwriting.
TEST_F(ManutTributos, TheFillInAndCfopJobsWriteWhatIsMissingOrEverything)
{
    TManutTributos::TParametros porc;
    porc.dPorc = 12.34;
    porc.sFonte = s("ibpt2");
    TManutTributos::TParametros porcSobre = porc;
    porcSobre.bSobrePor = true;
    TManutTributos::TParametros iss;
    iss.sTribSv = s("N");
    iss.sCodSv = s("14.01");
    iss.dAlqSV = 5;
    iss.iIndISS = 1;
    iss.iIncent = 2;
    iss.sCodNFE = s("1401");
    iss.sNumProc = s("PROC9");
    TManutTributos::TParametros issSobre = iss;
    issSobre.bSobrePor = true;
    TManutTributos::TParametros origem;
    origem.iOrigem = 2;
    TManutTributos::TParametros origem8;
    origem8.iOrigem = 8;
    TManutTributos::TParametros c5102;
    c5102.sCFOP = s("5102");
    c5102.sDescr = s("VENDA");
    TManutTributos::TParametros c6102;
    c6102.sCFOP = s("6102");
    c6102.sDescr = s("VENDA FORA");
    TManutTributos::TParametros alt;
    alt.sCFOP = s("5102");
    alt.sCFOPnovo = s("5405");

    const auto tribs = [&](const char* itens, const char* chave) {
        b.Sql(s("UPDATE %1 SET CM_POR_CNT_TRIB = NULL, CM_FONTE_TRIB = NULL").arg(s(itens)));
        b.Sql(s("UPDATE %1 SET CM_POR_CNT_TRIB = 0, CM_FONTE_TRIB = 'IBPT' WHERE %2 = 1").arg(s(itens), s(chave)));
        b.Sql(s("UPDATE %1 SET CM_POR_CNT_TRIB = 3.5, CM_FONTE_TRIB = '  ' WHERE %2 = 2").arg(s(itens), s(chave)));
        b.Sql(s("UPDATE %1 SET CM_POR_CNT_TRIB = 2, CM_FONTE_TRIB = 'MANUAL' WHERE %2 = 4").arg(s(itens), s(chave)));
    };
    const auto issqn = [&] {
        b.Sql(s("UPDATE TAB_CAD_SV SET CM_SOT_TRIB_ISSQN = NULL, CM_COD_LST_SV = NULL, CM_VAL_ALQ = NULL, CM_IND_ISS_SV = NULL, "
                "CM_IND_INCENT_SV = NULL, CM_COD_SV_NFE = NULL, CM_NUM_PROC_SV = NULL"));
        b.Sql(s("UPDATE TAB_CAD_SV SET CM_SOT_TRIB_ISSQN = 'T', CM_VAL_ALQ = 0, CM_COD_SV_NFE = '' WHERE CM_COD_SV = 2"));
        b.Sql(s("UPDATE TAB_CAD_SV SET CM_COD_LST_SV = ' ', CM_VAL_ALQ = 3, CM_IND_ISS_SV = 7, CM_NUM_PROC_SV = 'P1' "
                "WHERE CM_COD_SV = 3"));
    };
    const auto cfopsIniciais = [&] {
        b.Sql(s("DELETE FROM TAB_CFOP_PROD"));
        // 1: the CFOP unmarked; 2: another CFOP as standard and the CFOP unmarked; 3: nothing;
        // 4: the CFOP with no mark.
        cfop("TAB_CFOP_PROD", "CM_COD_CFOP_PROD", "CM_COD_EST", 1, 1, "5102", s("N"));
        cfop("TAB_CFOP_PROD", "CM_COD_CFOP_PROD", "CM_COD_EST", 2, 2, "5405", s("S"));
        cfop("TAB_CFOP_PROD", "CM_COD_CFOP_PROD", "CM_COD_EST", 3, 2, "5102", s("N"));
        cfop("TAB_CFOP_PROD", "CM_COD_CFOP_PROD", "CM_COD_EST", 4, 4, "5102", QVariant());
    };
    const QString tribProd = s("CM_POR_CNT_TRIB || '/' || COALESCE(CM_FONTE_TRIB, '-')");
    const QString issCols = s("COALESCE(CM_SOT_TRIB_ISSQN, '-') || '/' || COALESCE(CM_COD_LST_SV, '-') || '/' || "
                              "COALESCE(CM_VAL_ALQ, '-') || '/' || COALESCE(CM_IND_ISS_SV, '-') || '/' || "
                              "COALESCE(CM_IND_INCENT_SV, '-') || '/' || COALESCE(CM_COD_SV_NFE, '-') || '/' || "
                              "COALESCE(CM_NUM_PROC_SV, '-')");
    const struct {
        const char* caso;
        T tarefa;
        TManutTributos::TParametros par;
        std::function<void()> prepara;
        std::function<QString()> resultado;
        const char* esperado;
    } casos[] = {
        {"bTribProd without overwriting", T::TribProd, porc, [&] { tribs("TAB_CAD_PROD", "CM_COD_EST"); },
         [&] { return coluna(s("TAB_CAD_PROD"), s("CM_COD_EST"), tribProd); }, "12.34/IBPT 3.50/IBPT2 12.34/IBPT2 2.00/MANUAL"},
        {"bTribProd overwriting", T::TribProd, porcSobre, [&] { tribs("TAB_CAD_PROD", "CM_COD_EST"); },
         [&] { return coluna(s("TAB_CAD_PROD"), s("CM_COD_EST"), tribProd); },
         "12.34/IBPT2 12.34/IBPT2 12.34/IBPT2 12.34/IBPT2"},
        {"bTribSV without overwriting", T::TribSV, porc, [&] { tribs("TAB_CAD_SV", "CM_COD_SV"); },
         [&] { return coluna(s("TAB_CAD_SV"), s("CM_COD_SV"), tribProd); }, "12.34/IBPT 3.50/IBPT2 12.34/IBPT2 2.00/MANUAL"},
        {"bISSQN without overwriting: an empty code counts as given", T::ISSQN, iss, issqn,
         [&] { return coluna(s("TAB_CAD_SV"), s("CM_COD_SV"), issCols); },
         "N/14.01/5.00/1/2/1401/PROC9 T/14.01/5.00/1/2//PROC9 N/14.01/3.00/7/2/1401/P1 N/14.01/5.00/1/2/1401/PROC9"},
        {"bISSQN overwriting", T::ISSQN, issSobre, issqn, [&] { return coluna(s("TAB_CAD_SV"), s("CM_COD_SV"), issCols); },
         "N/14.01/5.00/1/2/1401/PROC9 N/14.01/5.00/1/2/1401/PROC9 N/14.01/5.00/1/2/1401/PROC9 N/14.01/5.00/1/2/1401/PROC9"},
        {"bDefOrigem: only blank origins", T::DefOrigem, origem,
         [&] {
             b.Sql(s("UPDATE TAB_CAD_PROD SET CM_ORI_GEM = DECODE(CM_COD_EST, 1, ' ', 2, '0', 3, NULL, '7')"));
         },
         [&] { return coluna(s("TAB_CAD_PROD"), s("CM_COD_EST"), s("CM_ORI_GEM")); }, "2 0 2 7"},
        {"bDefOrigem: origin 8, over 70 % imported content", T::DefOrigem, origem8,
         [&] {
             b.Sql(s("UPDATE TAB_CAD_PROD SET CM_ORI_GEM = DECODE(CM_COD_EST, 1, ' ', 2, '0', 3, NULL, '7')"));
         },
         [&] { return coluna(s("TAB_CAD_PROD"), s("CM_COD_EST"), s("CM_ORI_GEM")); }, "8 0 8 7"},
        {"bCFOPPadrao: an item with a standard already is left alone", T::CFOPPadrao, c5102, cfopsIniciais,
         [&] { return cfops(); },
         "1:5102:S:VENDA 2:5102:N:ANTES 2:5405:S:ANTES 3:5102:S:VENDA 4:5102:-:ANTES"},
        {"bdesmarcarCFOPPadrao", T::desmarcarCFOPPadrao, {}, cfopsIniciais, [&] { return cfops(); },
         "1:5102:N:ANTES 2:5102:N:ANTES 2:5405:N:ANTES 4:5102:-:ANTES"},
        {"bRemoveCFOPpadrao", T::RemoveCFOPpadrao, {}, cfopsIniciais, [&] { return cfops(); },
         "1:5102:N:ANTES 2:5102:N:ANTES 4:5102:-:ANTES"},
        {"bRemoveCFOP", T::RemoveCFOP, c5102, cfopsIniciais, [&] { return cfops(); }, "2:5405:S:ANTES"},
        {"bAltCFOP", T::AltCFOP, alt, cfopsIniciais, [&] { return cfops(); },
         "1:5405:N:ANTES 2:5405:N:ANTES 2:5405:S:ANTES 4:5405:-:ANTES"},
        {"bCFOP on an empty table", T::CFOP, c6102, [&] { b.Sql(s("DELETE FROM TAB_CFOP_PROD")); }, [&] { return cfops(); },
         "1:6102:N:VENDA FORA 2:6102:N:VENDA FORA 3:6102:N:VENDA FORA 4:6102:N:VENDA FORA"},
        {"bCFOP skips a product carrying the CFOP", T::CFOP, c5102, cfopsIniciais, [&] { return cfops(); },
         "1:5102:N:ANTES 2:5102:N:ANTES 2:5405:S:ANTES 3:5102:N:VENDA 4:5102:-:ANTES"},
        {"bCFOPPadraoSV", T::CFOPPadraoSV, c5102,
         [&] {
             b.Sql(s("DELETE FROM TAB_CFOP_SV"));
             cfop("TAB_CFOP_SV", "CM_COD_CFOP_SV", "CM_COD_SV", 1, 1, "5102", s("N"));
             cfop("TAB_CFOP_SV", "CM_COD_CFOP_SV", "CM_COD_SV", 2, 2, "5933", s("S"));
         },
         [&] { return cfops(s("TAB_CFOP_SV"), s("CM_COD_SV")); },
         "1:5102:S:VENDA 2:5933:S:ANTES 3:5102:S:VENDA 4:5102:S:VENDA"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        c.prepara();
        TManutTributos m(*b.dm);
        m.iLote = 3; // more than one run of keys
        ASSERT_NO_THROW(m.Executa(c.tarefa, c.par));
        EXPECT_EQ(c.resultado(), s(c.esperado));
    }
}

TEST_F(ManutTributos, ParametersThatCannotBeUsedWriteNothing)
{
    TManutTributos::TParametros p;
    p.sCFOP = s("51A2");
    TManutTributos::TParametros o;
    o.iOrigem = 9;
    TManutTributos m(*b.dm);
    EXPECT_THROW(m.Executa(T::CFOP, p), TErroParametroManut);
    EXPECT_THROW(m.Executa(T::AltCFOP, p), TErroParametroManut);
    EXPECT_THROW(m.Executa(T::DefOrigem, o), TErroParametroManut);
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_CFOP_PROD")).toInt(), 0);
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_CAD_PROD WHERE CM_ORI_GEM IS NOT NULL")).toInt(), 0);
}

TEST_F(ManutTributos, AJobRefusedHalfWayChangesNothing)
{
    b.Sql(s("UPDATE TAB_CAD_PROD SET CM_PIS_PDR = 'N'"));
    b.Sql(s("CREATE EXCEPTION EX_TESTE_MANUT 'produto 3 recusado'"));
    b.Sql(s("CREATE TRIGGER TESTE_MANUT_PROD FOR TAB_CAD_PROD BEFORE UPDATE AS BEGIN IF (NEW.CM_COD_EST = 3) THEN "
            "EXCEPTION EX_TESTE_MANUT; END"));
    b.Sql(s("CREATE TRIGGER TESTE_MANUT_CFOP FOR TAB_CFOP_PROD BEFORE INSERT AS BEGIN IF (NEW.CM_COD_EST = 3) THEN "
            "EXCEPTION EX_TESTE_MANUT; END"));
    TManutTributos::TParametros c;
    c.sCFOP = s("5102");
    c.sDescr = s("VENDA");
    c.dPorc = 4;
    const T tarefas[] = {T::PISPadrao, T::TribProd, T::CFOP};
    for (T t : tarefas) {
        SCOPED_TRACE(int(t));
        TManutTributos m(*b.dm);
        m.iLote = 1; // products 1 and 2 are written before product 3 is refused
        QList<int> progresso;
        EXPECT_THROW(m.Executa(t, c, [&](int feitos, int) { progresso << feitos; }), TErroBanco);
        EXPECT_EQ(progresso, (QList<int>{0, 1, 2}));
        EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_CAD_PROD WHERE CM_PIS_PDR = 'N' AND CM_POR_CNT_TRIB IS NULL")).toInt(), 4);
        EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_CFOP_PROD")).toInt(), 0);
    }
}

class ManutIBPT : public ManutTributos {
protected:
    void SetUp() override
    {
        ManutTributos::SetUp();
        const struct {
            int cod;
            const char* ncm;
            const char* nac;
            const char* imp;
            const char* uf;
        } linhas[] = {
            {1, "87089900", "10", "20", "1"},   {2, "87083090", "13.45", "15.45", "18"},
            {3, "87083010", "5", "6", "7"},     {4, "8714", "2", "3", "4"},
        };
        for (const auto& l : linhas)
            b.Sql(s("INSERT INTO TAB_NCM_IBPT (CM_COD_IBPT, CM_NCM, CM_DES_CRI, CM_TAB_ELA, CM_ALQ_NAC, CM_ALQ_IMP, CM_ALQ_UF, "
                    "CM_VER_SAO) VALUES (?, ?, 'X', 0, ?, ?, ?, '17.1.A')"),
                  {l.cod, s(l.ncm), s(l.nac), s(l.imp), s(l.uf)});
    }
};

// NCM, origin and the share each gets (empty: no match, the product kept).
struct TCasoIBPT {
    const char* ncm;
    const char* origem;
    const char* porc;
};
const TCasoIBPT kCasosIBPT[] = {
    {"87083090", "0", "31.45"}, // its own row, national
    {"87083090", "1", "33.45"}, // imported
    {"87083099", "3", "31.45"}, // 7 digits: the first row starting with them
    {"87083000", "8", "33.45"}, // 6 digits, the first of two rows; 8 counts as imported
    {"87085555", "4", "11.00"},    // 4 digits
    {"871499", "5", "6.00"},       // 6 characters: searched as a prefix, then down to 4
    {"870830", "2", "33.45"},   // 6 characters matching at once
    {"8799", "0", ""},          // nothing down to 4 characters
    {"870", "0", "11.00"},      // 3 characters: searched as a prefix itself
    {"", "0", ""},              // no NCM finds nothing
};

TEST_F(ManutIBPT, TheShareOfOneProductComesFromItsNcmPrefixes)
{
    TManutTributos m(*b.dm);
    for (const auto& c : kCasosIBPT) {
        SCOPED_TRACE(std::string(c.ncm) + "/" + c.origem);
        b.Sql(s("UPDATE TAB_CAD_PROD SET CM_POR_CNT_TRIB = 1, CM_FONTE_TRIB = 'ANTES' WHERE CM_COD_EST = 1"));
        const bool achou = m.CarregaTribAprox(1, s(c.ncm), s(c.origem));
        EXPECT_EQ(achou, *c.porc != 0);
        EXPECT_EQ(b.Linha(s("SELECT CM_POR_CNT_TRIB || '/' || CM_FONTE_TRIB T FROM TAB_CAD_PROD WHERE CM_COD_EST = 1"))
                      .value(s("T"))
                      .toString(),
                  *c.porc ? s(c.porc) + s("/IBPT") : s("1.00/ANTES"));
    }
}

TEST_F(ManutIBPT, TheWholeCatalogueAgreesWithTheOneProductLoad)
{
    b.Sql(s("DELETE FROM TAB_CAD_PROD"));
    int cod = 0;
    for (const auto& c : kCasosIBPT)
        b.Sql(s("INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_DES_PROD, CM_NCM, CM_ORI_GEM, CM_POR_CNT_TRIB, CM_FONTE_TRIB) VALUES "
                "(?, 'P', ?, ?, 1, 'ANTES')"),
              {++cod, s(c.ncm), s(c.origem)});
    // Without an origin, or without an NCM, a product is left alone.
    b.Sql(s("INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_DES_PROD, CM_NCM, CM_ORI_GEM, CM_POR_CNT_TRIB) VALUES (100, 'P', "
            "'87083090', ' ', 1)"));
    b.Sql(s("INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_DES_PROD, CM_NCM, CM_ORI_GEM, CM_POR_CNT_TRIB) VALUES (101, 'P', NULL, "
            "'0', 1)"));
    TManutTributos m(*b.dm);
    EXPECT_EQ(m.Executa(T::CarregaTrib, {}), 8);
    cod = 0;
    for (const auto& c : kCasosIBPT) {
        SCOPED_TRACE(std::string(c.ncm) + "/" + c.origem);
        EXPECT_EQ(b.Valor(s("SELECT CM_POR_CNT_TRIB || '/' || CM_FONTE_TRIB FROM TAB_CAD_PROD WHERE CM_COD_EST = ?"), {++cod})
                      .toString(),
                  *c.porc ? s(c.porc) + s("/IBPT") : s("1.00/ANTES"));
    }
    EXPECT_EQ(b.Valor(s("SELECT SUM(CM_POR_CNT_TRIB) FROM TAB_CAD_PROD WHERE CM_COD_EST >= 100")).toInt(), 2);
    // Run again, it finds every share in place.
    EXPECT_EQ(m.Executa(T::CarregaTrib, {}), 0);
}

TEST_F(ManutIBPT, AnEmptyIbptTableIsToldAndChangesNothing)
{
    b.Sql(s("DELETE FROM TAB_NCM_IBPT"));
    b.Sql(s("UPDATE TAB_CAD_PROD SET CM_NCM = '87083090', CM_ORI_GEM = '0'"));
    TManutTributos m(*b.dm);
    b.msg.ditas.clear();
    EXPECT_EQ(m.Executa(T::CarregaTrib, {}), 0);
    EXPECT_FALSE(m.CarregaTribAprox(1, s("87083090"), s("0")));
    EXPECT_EQ(b.msg.ditas.size(), 2);
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_CAD_PROD WHERE CM_FONTE_TRIB IS NOT NULL")).toInt(), 0);
}

TEST_F(ManutTributos, TheIcmsMatrixIsRestoredWhole)
{
    const auto aliquota = [&](const char* ori, const char* dest) {
        return b.Valor(s("SELECT CM_ALQ_ICMS FROM TAB_CTR_ICMS_UF WHERE CM_UF_ORI_GEM = ? AND CM_UF_DEST = ?"), {s(ori), s(dest)})
            .toString();
    };
    b.Sql(s("DELETE FROM TAB_CTR_ICMS_UF WHERE CM_COD_CTR_ICMS > 700"));
    b.Sql(s("UPDATE TAB_CTR_ICMS_UF SET CM_ALQ_ICMS = 4 WHERE CM_UF_ORI_GEM = 'SP' AND CM_UF_DEST = 'BA'"));
    // A refusal half-way leaves the matrix as it was.
    b.Sql(s("CREATE EXCEPTION EX_TESTE_MATRIZ 'linha recusada'"));
    b.Sql(s("CREATE TRIGGER TESTE_MATRIZ FOR TAB_CTR_ICMS_UF BEFORE INSERT AS BEGIN IF (NEW.CM_COD_CTR_ICMS = 500) THEN "
            "EXCEPTION EX_TESTE_MATRIZ; END"));
    TManutTributos m(*b.dm);
    EXPECT_THROW(m.Executa(T::ICMSUF, {}), TErroBanco);
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_CTR_ICMS_UF")).toInt(), 700);
    EXPECT_EQ(aliquota("SP", "BA"), s("4"));
    b.Sql(s("DROP TRIGGER TESTE_MATRIZ"));
    EXPECT_EQ(m.Executa(T::ICMSUF, {}), 729);
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_CTR_ICMS_UF")).toInt(), 729);
    const struct {
        const char* ori;
        const char* dest;
        const char* alq;
    } casos[] = {{"SP", "BA", "7"}, {"BA", "SP", "12"}, {"RO", "RO", "17.5"}, {"PR", "MG", "12"}, {"SP", "ES", "7"}, {"TO", "TO", "18"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.ori) + "->" + c.dest);
        EXPECT_EQ(aliquota(c.ori, c.dest), s(c.alq));
    }
    EXPECT_EQ(b.Valor(s("SELECT CM_COD_CTR_ICMS FROM TAB_CTR_ICMS_UF WHERE CM_UF_ORI_GEM = 'SP' AND CM_UF_DEST = 'BA'")).toInt(),
              (26 - 1) * 27 + 5);
}

TEST_F(ManutTributos, TheWindowRunsItsFlagsInTheRunOrderAndStopsAtAFailure)
{
    const auto roda = [&](const Janelas::Propriedades& props) {
        std::unique_ptr<QDialog> janela;
        auto* w = MostraJanela<QDialog>(janela, s("TFrmManut"), *b.dm, nullptr, props);
        if (!w)
            return -1;
        for (int i = 0; i < 50 && w->isVisible(); ++i)
            QCoreApplication::processEvents();
        return w->result();
    };
    // Unmarking runs after marking, whichever the caller set first.
    EXPECT_EQ(roda({{"bDesmarcaPISPadrao", true}, {"bPISPadrao", true}}), int(QDialog::Accepted));
    EXPECT_EQ(coluna(s("TAB_CAD_PROD"), s("CM_COD_EST"), s("CM_PIS_PDR")), s("N N N N"));
    EXPECT_EQ(roda({{"bTribProd", true}, {"dPorc", 7.5}, {"sFonte", s("MANUAL")}}), int(QDialog::Accepted));
    EXPECT_EQ(coluna(s("TAB_CAD_PROD"), s("CM_COD_EST"), s("CM_POR_CNT_TRIB")), s("7.5 7.5 7.5 7.5"));
    // A CFOP that is no CFOP: told, nothing written, the window closed as refused.
    b.msg.ditas.clear();
    EXPECT_EQ(roda({{"bCFOP", true}, {"sCFOP", s("51")}, {"bDefOrigem", true}, {"iOrigem", 3}}), int(QDialog::Rejected));
    EXPECT_EQ(b.msg.ditas.size(), 1);
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_CAD_PROD WHERE CM_ORI_GEM IS NOT NULL")).toInt(), 4)
        << "bDefOrigem runs before bCFOP";
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_CFOP_PROD")).toInt(), 0);
}

} // namespace
