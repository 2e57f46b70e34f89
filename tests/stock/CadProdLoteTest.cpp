// The run of new products the XML import registers (TCadProd::IniciaLote / SalvaNoLote) writes
// what the product record's own save writes for the same product: the row column by column, its
// standard tax copies and the finder's suffixes; and it refuses what the save refuses, with the
// same notice.
#include "core/Utf8.h"
#include "database/UnitOfWork.h"
#include "products/CadProd.h"
#include "context/DMPrincipal.h"
#include "support/Ambiente.h"

#include <QSet>
#include <QSqlError>
#include <QSqlQuery>

#include <stdexcept>

#include <gtest/gtest.h>

namespace {

struct TCasoCadProdLote {
    const char* nome;
    const char* destinacao;
    QList<QPair<const char*, QVariant>> campos;
};

// The rows one product stands for, keys left out (they differ by nature).
struct TGravadoCadProdLote {
    QVariantMap produto;
    QList<QVariantMap> trib, cfop;
    QSet<QString> sufixos;
};

class CadProdLote : public ::testing::Test {
protected:
    TTesteBanco b;

    void SetUp() override
    {
        // The standard ICMS situation and CFOP a new product copies, and what a group brings.
        b.Sql(s("INSERT INTO TAB_TRIB_PROD (CM_COD_TRIB_PROD, CM_COD_EST, CM_TIP_SITU, CM_COD_SITU, CM_ALQ_ICMS) "
                "VALUES (900001, -5, 'CST', '060', 18)"));
        b.Sql(s("INSERT INTO TAB_CFOP_PROD (CM_COD_CFOP_PROD, CM_COD_EST, CM_CFOP, CM_DES_CRI) VALUES (900001, -5, '5405', "
                "'VENDA COM ST')"));
        b.Sql(s("INSERT INTO TAB_GRP_PROD (CM_COD_GRP, CM_DES_GRP) VALUES (1, 'FREIOS')"));
        b.Sql(s("INSERT INTO TAB_NCM_PDR (CM_COD_NCM_PDR, CM_COD_GRP, CM_COD_SUB, CM_NCM) VALUES (1, 1, NULL, '87083090')"));
        b.Sql(s("INSERT INTO TAB_LOCAL_PROD (CM_COD_LOCAL, CM_DES_CRI) VALUES (3, 'PRATELEIRA A')"));
    }

    static void preenche(TCadProd& p, const TCasoCadProdLote& k)
    {
        ASSERT_TRUE(p.Insere(s(k.destinacao)));
        for (const auto& [coluna, valor] : k.campos)
            ASSERT_TRUE(p.DefineCampo(QString::fromLatin1(coluna), valor)) << coluna;
    }

    QList<QVariantMap> linhas(const QString& sql, int chave, const char* semChave)
    {
        QList<QVariantMap> r;
        QSqlQuery q(b.dm->DBAUTO());
        q.prepare(sql);
        q.addBindValue(chave);
        EXPECT_TRUE(q.exec());
        while (q.next()) {
            QVariantMap m;
            for (int i = 0; i < q.record().count(); ++i)
                if (q.record().fieldName(i) != QLatin1String(semChave) && q.record().fieldName(i) != QLatin1String("CM_COD_EST"))
                    m.insert(q.record().fieldName(i), q.value(i));
            r << m;
        }
        return r;
    }

    TGravadoCadProdLote gravado(int chave)
    {
        TGravadoCadProdLote g;
        g.produto = b.Linha(s("SELECT * FROM TAB_CAD_PROD WHERE CM_COD_EST = ?"), {chave});
        g.produto.remove(s("CM_COD_EST"));
        g.trib = linhas(s("SELECT * FROM TAB_TRIB_PROD WHERE CM_COD_EST = ?"), chave, "CM_COD_TRIB_PROD");
        g.cfop = linhas(s("SELECT * FROM TAB_CFOP_PROD WHERE CM_COD_EST = ?"), chave, "CM_COD_CFOP_PROD");
        QSqlQuery q(b.dm->DBAUTO());
        q.prepare(s("SELECT CM_SUF FROM TAB_PROD_SUF WHERE CM_COD_EST = ?"));
        q.addBindValue(chave);
        EXPECT_TRUE(q.exec());
        while (q.next())
            g.sufixos.insert(q.value(0).toString());
        return g;
    }

    void apaga(int chave)
    {
        b.Sql(s("DELETE FROM TAB_TRIB_PROD WHERE CM_COD_EST = ?"), {chave});
        b.Sql(s("DELETE FROM TAB_CFOP_PROD WHERE CM_COD_EST = ?"), {chave});
        b.Sql(s("DELETE FROM TAB_CAD_PROD WHERE CM_COD_EST = ?"), {chave});
    }
};

const TCasoCadProdLote kCasosCadProdLote[] = {
    {"com códigos e preços",
     "VENDA",
     {{"CM_DES_PROD", s("filtro de óleo & ar")},
      {"CM_UNI_DAD", s("pc")},
      {"CM_VAL_CMP", 10.0},
      {"CM_ACR_CMP", 5.0},
      {"CM_POR_LCR", 50.0},
      {"CM_DES_VRJ", 10.0},
      {"CM_COD_AUT", s("LJ-77")},
      {"CM_COD_FOR", s("fo.1/a")},
      {"CM_COD_BAR", s("7891234567895")},
      {"CM_NCM", s("84212300")},
      {"CM_CST", 0},
      {"CM_TRI_BUT", s("FF")},
      {"CM_CFOP_ENT_PDR", s("S")}}},
    {"insumo de grupo, sem NCM, com local e aplicação",
     "INSUMO",
     {{"CM_DES_PROD", s("  pastilha dianteira  ")},
      {"CM_UNI_DAD", s("JG")},
      {"CM_VAL_CMP", 33.335},
      {"CM_COD_GRP", 1},
      {"CM_COD_LOC", 3},
      {"CM_LOC_EST", s("A-01")},
      {"CM_APL_ICA", s("Gol 1.0 / Pálio")},
      {"CM_CSOSN", 102},
      {"CM_COD_ORG", s("9X 123")}}},
    {"só o essencial", "", {{"CM_DES_PROD", s("PARAFUSO")}, {"CM_UNI_DAD", s("UN")}}},
};

} // namespace

TEST_F(CadProdLote, WritesWhatTheRecordsSaveWritesColumnByColumn)
{
    for (const TCasoCadProdLote& k : kCasosCadProdLote) {
        SCOPED_TRACE(k.nome);
        TCadProd um(*b.dm);
        preenche(um, k);
        ASSERT_TRUE(um.Salva());
        const int k1 = um.Codigo();
        const TGravadoCadProdLote salva = gravado(k1);
        ASSERT_FALSE(salva.produto.isEmpty());
        apaga(k1);

        TCadProd lote(*b.dm);
        int k2 = 0;
        {
            TUnitOfWork u(b.dm->DBAUTO());
            lote.IniciaLote();
            preenche(lote, k);
            k2 = lote.SalvaNoLote();
            lote.TerminaLote();
            u.Confirma();
        }
        ASSERT_GT(k2, k1);
        const TGravadoCadProdLote rapido = gravado(k2);
        for (auto it = salva.produto.cbegin(); it != salva.produto.cend(); ++it)
            EXPECT_EQ(rapido.produto.value(it.key()), it.value()) << it.key().toStdString();
        EXPECT_EQ(rapido.produto.size(), salva.produto.size());
        EXPECT_EQ(rapido.trib, salva.trib);
        EXPECT_EQ(rapido.cfop, salva.cfop);
        EXPECT_EQ(salva.trib.size(), 1);
        EXPECT_EQ(salva.cfop.size(), 1);
        EXPECT_EQ(rapido.sufixos, salva.sufixos);
        EXPECT_FALSE(salva.sufixos.isEmpty());
        apaga(k2);
    }
}

// Products of one run start alike and each save puts back what it worked out when refused: none
// takes a value from the one before it, nor from a refused one between them.
TEST_F(CadProdLote, EveryProductOfOneRunWritesWhatItsOwnSaveWrites)
{
    QList<TGravadoCadProdLote> salvos;
    for (const TCasoCadProdLote& k : kCasosCadProdLote) {
        TCadProd um(*b.dm);
        preenche(um, k);
        ASSERT_TRUE(um.Salva());
        salvos << gravado(um.Codigo());
        apaga(um.Codigo());
    }
    TCadProd lote(*b.dm);
    QList<int> chaves;
    {
        TUnitOfWork u(b.dm->DBAUTO());
        lote.IniciaLote(static_cast<int>(std::size(kCasosCadProdLote)));
        for (const TCasoCadProdLote& k : kCasosCadProdLote) {
            preenche(lote, k);
            chaves << lote.SalvaNoLote();
            // A product refused after the save worked its prices out, between two good ones.
            ASSERT_TRUE(lote.Insere(s("INSUMO")));
            ASSERT_TRUE(lote.DefineCampo(s("CM_DES_PROD"), s("  biela  ")));
            ASSERT_TRUE(lote.DefineCampo(s("CM_VAL_CMP"), 9.0e15));
            ASSERT_TRUE(lote.DefineCampo(s("CM_POR_LCR"), 900.0));
            b.msg.ditas.clear();
            EXPECT_EQ(lote.SalvaNoLote(), 0);
            EXPECT_EQ(b.msg.ditas.size(), 1);
            // As typed: the description untrimmed, no sale value worked out, no key.
            EXPECT_EQ(lote.Texto(s("CM_DES_PROD")), s("  BIELA  "));
            EXPECT_EQ(lote.Numero(s("CM_VAL_VND")), 0.0);
            EXPECT_TRUE(lote.Valor(s("CM_COD_EST")).isNull());
            lote.Cancela();
        }
        lote.TerminaLote();
        u.Confirma();
    }
    ASSERT_EQ(chaves.size(), salvos.size());
    for (qsizetype i = 0; i < chaves.size(); ++i) {
        SCOPED_TRACE(kCasosCadProdLote[i].nome);
        ASSERT_GT(chaves.at(i), 0);
        const TGravadoCadProdLote rapido = gravado(chaves.at(i));
        const TGravadoCadProdLote& salva = salvos.at(i);
        for (auto it = salva.produto.cbegin(); it != salva.produto.cend(); ++it)
            EXPECT_EQ(rapido.produto.value(it.key()), it.value()) << it.key().toStdString();
        EXPECT_EQ(rapido.produto.size(), salva.produto.size());
        EXPECT_EQ(rapido.trib, salva.trib);
        EXPECT_EQ(rapido.cfop, salva.cfop);
    }
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_CAD_PROD WHERE CM_DES_PROD = 'BIELA'")).toInt(), 0);
}

TEST_F(CadProdLote, ARefusedProductIsToldAsTheSaveTellsItAndTheRunGoesOn)
{
    TCadProd primeiro(*b.dm);
    ASSERT_TRUE(primeiro.Insere());
    ASSERT_TRUE(primeiro.DefineCampo(s("CM_DES_PROD"), s("CORREIA")));
    ASSERT_TRUE(primeiro.DefineCampo(s("CM_COD_FOR"), s("CR-1")));
    ASSERT_TRUE(primeiro.Salva());

    // The same manufacturer's code, then a product without unit: refused as the register refuses them.
    TCadProd lote(*b.dm);
    TUnitOfWork u(b.dm->DBAUTO());
    lote.IniciaLote();
    ASSERT_TRUE(lote.Insere());
    ASSERT_TRUE(lote.DefineCampo(s("CM_DES_PROD"), s("CORREIA 2")));
    ASSERT_TRUE(lote.DefineCampo(s("CM_COD_FOR"), s("CR-1")));
    b.msg.ditas.clear();
    EXPECT_EQ(lote.SalvaNoLote(), 0);
    ASSERT_EQ(b.msg.ditas.size(), 1);
    EXPECT_EQ(b.msg.ditas.at(0).texto, s("Código do FABRICANTE repetido.\rO código do FABRICANTE não pode repetir."));
    EXPECT_EQ(lote.sCampoFoco, s("CM_COD_FOR"));
    // The record stays pending as typed; mended, it is saved in the same run.
    ASSERT_TRUE(lote.DefineCampo(s("CM_COD_FOR"), s("CR-2")));
    const int chave = lote.SalvaNoLote();
    EXPECT_GT(chave, 0);
    lote.TerminaLote();
    u.Confirma();
    EXPECT_EQ(b.Valor(s("SELECT CM_COD_FOR FROM TAB_CAD_PROD WHERE CM_COD_EST = ?"), {chave}).toString(), s("CR-2"));
}

// What only the save works out (the price chain, the application's line ends made ", ") and
// does not fit is refused in a run as the register's save refuses it: same notice, same field.
TEST_F(CadProdLote, WhatTheSaveWorksOutAndDoesNotFitIsRefusedAsTheSaveRefusesIt)
{
    const QString linhas = QString(999, QLatin1Char('\n')).prepend(s("GOL"));
    const TCasoCadProdLote casos[] = {
        {"venda além do que a coluna guarda",
         "VENDA",
         {{"CM_DES_PROD", s("BIELA")}, {"CM_UNI_DAD", s("UN")}, {"CM_VAL_CMP", 9.0e15}, {"CM_POR_LCR", 900.0}}},
        {"aplicação que cresce além de 2000 caracteres",
         "VENDA",
         {{"CM_DES_PROD", s("BIELA")}, {"CM_UNI_DAD", s("UN")}, {"CM_APL_ICA", linhas}}},
    };
    for (const TCasoCadProdLote& k : casos) {
        SCOPED_TRACE(k.nome);
        TCadProd um(*b.dm);
        preenche(um, k);
        b.msg.ditas.clear();
        ASSERT_FALSE(um.Salva());
        ASSERT_EQ(b.msg.ditas.size(), 1);
        const QString aviso = b.msg.ditas.at(0).texto;
        const QString campo = um.sCampoFoco;
        EXPECT_FALSE(campo.isEmpty());

        TCadProd lote(*b.dm);
        TUnitOfWork u(b.dm->DBAUTO());
        lote.IniciaLote();
        preenche(lote, k);
        b.msg.ditas.clear();
        EXPECT_EQ(lote.SalvaNoLote(), 0);
        ASSERT_EQ(b.msg.ditas.size(), 1);
        EXPECT_EQ(b.msg.ditas.at(0).texto, aviso);
        EXPECT_EQ(lote.sCampoFoco, campo);
        lote.TerminaLote();
    }
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_CAD_PROD WHERE CM_DES_PROD = 'BIELA'")).toInt(), 0);
}

namespace {

// The suffixes the product's texts give, and those the finder's table holds for it.
QSet<QString> sufixosDosTextosCadProdLote(TTesteBanco& b, int chave)
{
    const QVariantMap p = b.Linha(s("SELECT CM_DES_PROD, CM_COD_ORG, CM_COD_AUT, CM_COD_FOR, CM_COD_AUT_LMP, CM_COD_FOR_LMP, "
                                    "CM_COD_BAR FROM TAB_CAD_PROD WHERE CM_COD_EST = ?"),
                                  {chave});
    QSet<QString> r;
    QSqlQuery q(b.dm->DBAUTO());
    q.prepare(s("SELECT CM_SUF FROM PROD_SUFIXOS_DE(?, ?, ?, ?, ?, ?, ?)"));
    for (const char* c : {"CM_DES_PROD", "CM_COD_ORG", "CM_COD_AUT", "CM_COD_FOR", "CM_COD_AUT_LMP", "CM_COD_FOR_LMP", "CM_COD_BAR"})
        q.addBindValue(p.value(QString::fromLatin1(c)));
    EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
    while (q.next())
        r.insert(q.value(0).toString());
    return r;
}

QSet<QString> sufixosGuardadosCadProdLote(TTesteBanco& b, int chave)
{
    QSet<QString> r;
    QSqlQuery q(b.dm->DBAUTO());
    q.prepare(s("SELECT CM_SUF FROM TAB_PROD_SUF WHERE CM_COD_EST = ?"));
    q.addBindValue(chave);
    EXPECT_TRUE(q.exec());
    while (q.next())
        r.insert(q.value(0).toString());
    return r;
}

int salvaNoLoteCadProdLote(TCadProd& p, const QString& descricao, const QString& fabricante)
{
    EXPECT_TRUE(p.Insere());
    EXPECT_TRUE(p.DefineCampo(s("CM_DES_PROD"), descricao));
    EXPECT_TRUE(p.DefineCampo(s("CM_UNI_DAD"), s("UN")));
    EXPECT_TRUE(p.DefineCampo(s("CM_COD_FOR"), fabricante));
    return p.SalvaNoLote();
}

} // namespace

TEST_F(CadProdLote, EveryProductWrittenWhileTheRunIsOpenEndsWithExactlyTheSuffixesOfItsTexts)
{
    TCadProd lote(*b.dm);
    TUnitOfWork u(b.dm->DBAUTO());
    lote.IniciaLote();
    const int editado = salvaNoLoteCadProdLote(lote, s("JUNTA TAMPA"), s("JT-100"));
    ASSERT_GT(editado, 0);
    // Written under the run by plain SQL: the texts changed, a product inserted, one removed.
    b.Sql(s("UPDATE TAB_CAD_PROD SET CM_DES_PROD = 'RETENTOR VALVULA', CM_COD_FOR = 'RV-7' WHERE CM_COD_EST = ?"), {editado});
    const int solto = b.Valor(s("SELECT GEN_ID(GER_COD_ESTOQUE, 1) FROM RDB$DATABASE")).toInt();
    b.Sql(s("INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_DES_PROD, CM_UNI_DAD, CM_COD_BAR) VALUES (?, 'BOMBA OLEO', 'UN', '789123')"),
          {solto});
    const int apagado = salvaNoLoteCadProdLote(lote, s("SENSOR ROTACAO"), s("SR-1"));
    ASSERT_GT(apagado, 0);
    b.Sql(s("DELETE FROM TAB_TRIB_PROD WHERE CM_COD_EST = ?"), {apagado});
    b.Sql(s("DELETE FROM TAB_CFOP_PROD WHERE CM_COD_EST = ?"), {apagado});
    b.Sql(s("DELETE FROM TAB_CAD_PROD WHERE CM_COD_EST = ?"), {apagado});
    // Another station saves a product of its own while the run is open.
    int deOutra = 0;
    const std::vector<std::string> erros = EstacoesJuntas(1, [&](TDMPrincipal& dm, int) {
        TCadProd p(dm);
        if (!p.Insere() || !p.DefineCampo(s("CM_DES_PROD"), s("CORREIA DENTADA")) || !p.DefineCampo(s("CM_UNI_DAD"), s("UN"))
            || !p.DefineCampo(s("CM_COD_FOR"), s("CD-9")) || !p.Salva())
            throw std::runtime_error("the other station's product was not saved");
        deOutra = p.Codigo();
    });
    ASSERT_EQ(erros.at(0), "");
    const int ultimo = salvaNoLoteCadProdLote(lote, s("FILTRO AR"), s("FA-3"));
    ASSERT_GT(ultimo, 0);
    // The run's suffixes wait for its end, written there at once.
    EXPECT_TRUE(sufixosGuardadosCadProdLote(b, ultimo).isEmpty());
    lote.TerminaLote();
    // Past the run's end the transaction's writes keep their suffixes as they go.
    const int depois = b.Valor(s("SELECT GEN_ID(GER_COD_ESTOQUE, 1) FROM RDB$DATABASE")).toInt();
    b.Sql(s("INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_DES_PROD, CM_UNI_DAD) VALUES (?, 'AMORTECEDOR', 'UN')"), {depois});
    b.Sql(s("UPDATE TAB_CAD_PROD SET CM_COD_ORG = 'ORG-55' WHERE CM_COD_EST = ?"), {ultimo});
    u.Confirma();

    for (const int chave : {editado, solto, deOutra, ultimo, depois}) {
        SCOPED_TRACE(chave);
        const QSet<QString> esperados = sufixosDosTextosCadProdLote(b, chave);
        EXPECT_FALSE(esperados.isEmpty());
        EXPECT_EQ(sufixosGuardadosCadProdLote(b, chave), esperados);
    }
    EXPECT_TRUE(sufixosGuardadosCadProdLote(b, apagado).isEmpty());
    EXPECT_TRUE(sufixosGuardadosCadProdLote(b, editado).contains(s("VALVULA")));
    EXPECT_FALSE(sufixosGuardadosCadProdLote(b, editado).contains(s("TAMPA")));
}

TEST_F(CadProdLote, ARunThatFailsHalfWayLeavesNoProductAndNoSuffix)
{
    // The unit of work abandoned before and after the run wrote its suffixes.
    for (const bool terminou : {false, true}) {
        SCOPED_TRACE(terminou);
        QList<int> chaves;
        {
            TCadProd lote(*b.dm);
            TUnitOfWork u(b.dm->DBAUTO());
            lote.IniciaLote();
            chaves << salvaNoLoteCadProdLote(lote, s("ROLAMENTO RODA"), s("RR-1"))
                   << salvaNoLoteCadProdLote(lote, s("CUBO RODA"), s("CR-5"));
            if (terminou)
                lote.TerminaLote();
        }
        for (const int chave : chaves) {
            EXPECT_GT(chave, 0);
            EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_CAD_PROD WHERE CM_COD_EST = ?"), {chave}).toInt(), 0);
            EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_PROD_SUF WHERE CM_COD_EST = ?"), {chave}).toInt(), 0);
        }
        // The mark went with the transaction: the next product written gets its suffixes at once.
        TCadProd p(*b.dm);
        ASSERT_TRUE(p.Insere());
        ASSERT_TRUE(p.DefineCampo(s("CM_DES_PROD"), s("ROLAMENTO RODA")));
        ASSERT_TRUE(p.DefineCampo(s("CM_UNI_DAD"), s("UN")));
        ASSERT_TRUE(p.DefineCampo(s("CM_COD_FOR"), terminou ? s("RR-2") : s("RR-3")));
        ASSERT_TRUE(p.Salva());
        EXPECT_EQ(sufixosGuardadosCadProdLote(b, p.Codigo()), sufixosDosTextosCadProdLote(b, p.Codigo()));
        EXPECT_TRUE(sufixosGuardadosCadProdLote(b, p.Codigo()).contains(s("ROLAMENTO")));
    }
}
