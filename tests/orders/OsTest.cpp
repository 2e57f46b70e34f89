// The service-order record on a real database: a new order's row and defaults, the save's
// refusals (which spend no number), numbering and everything a save writes in one unit of work,
// cancelling an unsaved order, the totals with discounts and insurer shares, the closed statuses,
// navigation by number, and another station's change found before a write.
#include "BaseOs.h"
#include "database/SchemaRunner.h"
#include "orders/Os.h"
#include "core/Utf8.h"
#include "support/Ambiente.h"

#include <QSqlError>
#include <QSqlQuery>

#include <gtest/gtest.h>

namespace {

class OsTeste : public ::testing::Test {
public:
    TTesteBanco b;
    TOs os{*b.dm};

    void SetUp() override
    {
        b.Sql(s("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_ATI_VO, CM_BLOQ_SALDO) VALUES (2, 'JOÃO DA SILVA', 'True', 'N')"));
        b.Sql(s("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_ATI_VO, CM_BLOQ_SALDO) VALUES (3, 'MARIA', 'True', 'N')"));
        b.Sql(s("INSERT INTO TAB_CTR_CLI_VEC (CM_COD_CTR, CM_COD_CLI, CM_PLC_VEC, CM_MODELO, CM_VERSAO, CM_COR_VEC, CM_MONTADORA, "
                "CM_ANO_MODELO, CM_MTR_VEC, CM_CMB) VALUES (10, 2, 'ABC1D23', 'GOL', 'PADRAO', 'PRATA', 'VOLKSWAGEN', 2015, '1.0', 'FLEX')"));
        b.Sql(s("INSERT INTO TAB_CTR_CLI_VEC (CM_COD_CTR, CM_COD_CLI, CM_PLC_VEC, CM_MODELO, CM_VERSAO) "
                "VALUES (11, 3, 'XYZ9K87', 'UNO', 'MILLE NAO DEFINIDA')"));
    }

    // A new order for the customer and vehicle, the questions answered as given.
    int nova(int cli = 2, int vec = 10)
    {
        os.iCodCliNovo = cli;
        os.iCodCtrNovo = vec;
        EXPECT_TRUE(os.Novo()) << ultima().toStdString();
        return os.Codigo();
    }
    // A product or service line of the order; a null description is written as NULL.
    void linha(bool bPeca, int cod, int os_, const char* desc, double total, const char* cobrado)
    {
        const QString d = desc ? QStringLiteral("'%1'").arg(QString::fromUtf8(desc)) : QStringLiteral("NULL");
        const QString v = QString::number(total, 'f', 2);
        b.Sql((bPeca ? QStringLiteral("INSERT INTO TAB_PEC_OS (CM_COD_POS, CM_COD_OS, CM_TIP, CM_DES_PEC, CM_QTD_POS, CM_VAL_UNI, "
                                     "CM_VAL_TOT, CM_VAL_LIQ, CM_COBRADO_DE) VALUES (%1, %2, 'OC', %3, 1, %4, %4, %4, '%5')")
                    : QStringLiteral("INSERT INTO TAB_SVC_OS (CM_COD_SOS, CM_COD_OS, CM_TIP, CM_DES_SOS, CM_QTD_SV, CM_VAL_SVS, "
                                     "CM_VAL_TOT, CM_VAL_LIQ, CM_TER_CRO, CM_COBRADO_DE) VALUES (%1, %2, 'OS', %3, 1, %4, %4, %4, 'N', '%5')"))
                  .arg(cod)
                  .arg(os_)
                  .arg(d, v, QString::fromUtf8(cobrado)));
    }
    void linhaPeca(int cod, int os_, const char* desc, double total, const char* cobrado = "CLIENTE")
    {
        linha(true, cod, os_, desc, total, cobrado);
    }
    void linhaServico(int cod, int os_, const char* desc, double total, const char* cobrado = "CLIENTE")
    {
        linha(false, cod, os_, desc, total, cobrado);
    }
    // A stored, numbered order of customer 2.
    int numerada(int cod, int num, const char* status = "EM ABERTO", int cli = 2)
    {
        b.Sql(QStringLiteral("INSERT INTO TAB_CAD_OS (CM_COD_OS, CM_TIP, CM_NUM_OS, CM_COD_CLI, CM_NOM_CLI, CM_CTR_VEC, CM_STA_TUS, "
                             "CM_DAT_ENT, CM_VAL_PCS, CM_VAL_SVS, CM_VAL_TOT, CM_DES_PC, CM_DES_SV, CM_VAL_DES, CM_TIP_VRJ, CM_BLO_QUE) "
                             "VALUES (%1, 'OS', %2, %4, 'CLIENTE', 10, '%3', DATE '2026-01-10', 0, 0, 0, 0, 0, 0, 'N', 'N')")
                  .arg(cod)
                  .arg(num)
                  .arg(QString::fromUtf8(status))
                  .arg(cli));
        return cod;
    }
    void config(const char* coluna, const char* valor)
    {
        b.Sql(QStringLiteral("UPDATE TAB_CON_FIG SET %1 = '%2'").arg(QString::fromLatin1(coluna), QString::fromUtf8(valor)));
    }
    qlonglong geradorNumero() { return b.Valor(QStringLiteral("SELECT GEN_ID(GER_OC_NUM, 0) FROM RDB$DATABASE")).toLongLong(); }
    QVariant col(int cod, const char* coluna)
    {
        return b.Valor(QStringLiteral("SELECT %1 FROM TAB_CAD_OS WHERE CM_COD_OS = %2").arg(QString::fromLatin1(coluna)).arg(cod));
    }
    int conta(const QString& sql) { return b.Valor(sql).toInt(); }
    QString ultima() const { return b.msg.ditas.isEmpty() ? QString() : b.msg.ditas.last().texto; }
};

TEST_F(OsTeste, NovoCriaALinhaSemNumeroComOsPadroesEOVeiculoCopiado)
{
    const qlonglong gerador = b.Valor(QStringLiteral("SELECT GEN_ID(GEN_TAB_CAD_OS_ID, 0) FROM RDB$DATABASE")).toLongLong();
    const int cod = nova();
    // The key is the generator's next value plus one.
    EXPECT_EQ(cod, gerador + 2);
    EXPECT_TRUE(col(cod, "CM_NUM_OS").isNull());
    EXPECT_TRUE(os.NaoSalva());
    EXPECT_EQ(col(cod, "CM_STA_TUS").toString(), QStringLiteral("EM ABERTO"));
    EXPECT_EQ(col(cod, "CM_TIP").toString(), QStringLiteral("OS"));
    EXPECT_EQ(col(cod, "CM_TIP_VRJ").toString(), QStringLiteral("N"));
    EXPECT_EQ(col(cod, "CM_BLO_QUE").toString(), QStringLiteral("N"));
    EXPECT_DOUBLE_EQ(col(cod, "CM_VAL_TOT").toDouble(), 0);
    EXPECT_EQ(col(cod, "CM_NOM_CLI").toString(), s("JOÃO DA SILVA"));
    EXPECT_EQ(col(cod, "CM_VEC").toString(), QStringLiteral("GOL"));
    EXPECT_EQ(col(cod, "CM_PLC_VEC").toString(), QStringLiteral("ABC1D23"));
    EXPECT_EQ(col(cod, "CM_FAB_VEC").toString(), QStringLiteral("VOLKSWAGEN"));
    EXPECT_EQ(col(cod, "CM_ANO_VEC").toString(), QStringLiteral("2015"));
    EXPECT_EQ(col(cod, "CM_CMB_VEC").toString(), QStringLiteral("FLEX"));
    EXPECT_EQ(col(cod, "CM_DAT_ENT").toDate(), b.dm->DataServidor());

    TOs outra(*b.dm);
    outra.iCodCliNovo = 3;
    outra.iCodCtrNovo = 11;
    ASSERT_TRUE(outra.Novo());
    EXPECT_EQ(outra.Texto(QStringLiteral("CM_VEC")), QStringLiteral("UNO MILLE"));
}

TEST_F(OsTeste, NovoRecusadoNaoCriaLinha)
{
    const struct {
        int cli, vec;
        const char* aviso;
    } casos[] = {
        {0, 10, "Nenhum cliente selecionado, escolha um cliente e um veículo"},
        {2, 0, "Nenhum veículo selecionado, escolha um cliente e um veículo"},
        {2, 11, "O veículo selecionado não existe mais."},
    };
    for (const auto& c : casos) {
        os.iCodCliNovo = c.cli;
        os.iCodCtrNovo = c.vec;
        EXPECT_FALSE(os.Novo()) << c.aviso;
        EXPECT_EQ(ultima(), s(c.aviso));
    }
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM TAB_CAD_OS")), 0);
}

TEST_F(OsTeste, ClienteBloqueadoSoComLiberacao)
{
    // Customer 2 owes an overdue payment and the setting blocks debtors.
    b.Sql(QStringLiteral("UPDATE TAB_CAD_CLI SET CM_BLOQ_SALDO = 'S' WHERE CM_COD_CLI = 2"));
    config("CM_BLOQ_CLI", "S");
    b.Sql(QStringLiteral("UPDATE TAB_CFG_SALDO_CLI SET CM_PGT_CHQ = 'S' WHERE CM_TIPO = 'DEV'"));
    b.Sql(QStringLiteral("INSERT INTO TAB_PGT_VND (CM_COD_PGT, CM_COD_CLI, CM_TIP_PGT, CM_BOM_PAR, CM_VAL_PGT, CM_BAX_PGT) "
                         "VALUES (1, 2, 'CHQ', DATE '2020-01-01', 100, 'N')"));
    int perguntas = 0;
    os.LiberaClienteBloqueado = [&](int cli) {
        EXPECT_EQ(cli, 2);
        return ++perguntas == 2;
    };
    os.iCodCliNovo = 2;
    os.iCodCtrNovo = 10;
    EXPECT_FALSE(os.Novo());
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM TAB_CAD_OS")), 0);
    EXPECT_TRUE(os.Novo());
    EXPECT_EQ(perguntas, 2);
}

TEST_F(OsTeste, SegundaOsDoDiaParaOVeiculoPergunta)
{
    const int primeira = nova();
    ASSERT_TRUE(os.Salva()) << ultima().toStdString();
    os.iCodCliNovo = 2;
    os.iCodCtrNovo = 10;
    b.msg.respostas = {false};
    EXPECT_FALSE(os.Novo());
    EXPECT_TRUE(ultima().startsWith(s("Já foi criada uma OS para esse veículo desse cliente na data de hoje.\rOS Nº:") +
                                    QString::number(os.Numero()) + QStringLiteral("\r")));
    EXPECT_EQ(os.Codigo(), primeira);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM TAB_CAD_OS")), 1);
    b.msg.respostas = {true};
    EXPECT_TRUE(os.Novo());
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM TAB_CAD_OS")), 2);
}

// A new shop's first order and first budget are number 1, each in its own series.
TEST_F(OsTeste, PrimeiraOsEPrimeiroOrcamentoDeUmaBaseNovaSaoONumero1)
{
    for (TOs::TTipo tipo : {TOs::OrdemServico, TOs::Orcamento}) {
        SCOPED_TRACE(tipo);
        TOs d(*b.dm, tipo);
        d.iCodCliNovo = 2;
        d.iCodCtrNovo = 10;
        b.msg.respostas = {true};
        ASSERT_TRUE(d.Novo()) << ultima().toStdString();
        ASSERT_TRUE(d.Salva()) << ultima().toStdString();
        EXPECT_EQ(d.Numero(), 1);
        EXPECT_EQ(col(d.Codigo(), "CM_NUM_OS").toInt(), 1);
    }
}

TEST_F(OsTeste, SalvaRecusadaNaoGastaNumero)
{
    const struct {
        const char* caso;
        std::function<void(OsTeste&, int cod)> prepara;
        const char* aviso;
    } casos[] = {
        {"quilometragem obrigatória", [](OsTeste& t, int) { t.config("CM_KM_OS", "S"); }, "Quilometragem deve ser preenchida."},
        {"saída antes da entrada",
         [](OsTeste& t, int) { ASSERT_TRUE(t.os.DefineCampo(QStringLiteral("CM_DAT_SAI"), t.os.Valor(QStringLiteral("CM_DAT_ENT")).toDate().addDays(-1))); },
         "A data de entrada não pode ser maior que a data de saída."},
        {"fechada em outra estação", [](OsTeste& t, int cod) { t.b.Sql(QStringLiteral("UPDATE TAB_CAD_OS SET CM_STA_TUS = 'CAIXA' WHERE CM_COD_OS = %1").arg(cod)); },
         "Essa OS está marcada como: CAIXA, Portanto não poderá ser alterada."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        config("CM_KM_OS", "N");
        const int cod = nova();
        linhaPeca(100 + cod, cod, "FILTRO", 30);
        c.prepara(*this, cod);
        const qlonglong antes = geradorNumero();
        EXPECT_FALSE(os.Salva());
        EXPECT_EQ(ultima(), s(c.aviso));
        EXPECT_EQ(geradorNumero(), antes);
        EXPECT_TRUE(col(cod, "CM_NUM_OS").isNull());
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM TAB_PEC_OS WHERE CM_COD_OS = %1 AND CM_NUM_OS IS NOT NULL").arg(cod)), 0);
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM TAB_CTR_PGT WHERE CM_COD_OS = %1").arg(cod)), 0);
        // Out of the way for the next case.
        b.Sql(QStringLiteral("UPDATE TAB_CAD_OS SET CM_STA_TUS = 'EM ABERTO', CM_DAT_SAI = NULL WHERE CM_COD_OS = %1").arg(cod));
        os.Abre(cod);
        b.msg.respostas = {true};
        ASSERT_TRUE(os.Cancela());
    }
}

TEST_F(OsTeste, SalvaNumeraCopiaASaidaApagaLinhasVaziasEControlaOPagamento)
{
    const int cod = nova();
    linhaPeca(1, cod, "PASTILHA", 120);
    linhaPeca(2, cod, nullptr, 0); // empty: goes
    linhaPeca(3, cod, "", 0);      // an empty text is a description: stays
    linhaServico(1, cod, "TROCA", 80);
    linhaServico(2, cod, nullptr, 0);
    const QDate saida = b.dm->DataServidor().addDays(2);
    ASSERT_TRUE(os.DefineCampo(QStringLiteral("CM_DAT_SAI"), saida));
    ASSERT_TRUE(os.DefineCampo(QStringLiteral("CM_OBS_IMP"), QStringLiteral("LAVAR\tO CARRO")));
    ASSERT_TRUE(os.DefineCampo(QStringLiteral("CM_STA_TUS"), QStringLiteral(" ")));
    ASSERT_TRUE(os.DefineCampo(QStringLiteral("CM_DES_PC"), 20.0));
    const qlonglong gerador = geradorNumero();
    ASSERT_TRUE(os.Salva()) << ultima().toStdString();

    EXPECT_EQ(col(cod, "CM_NUM_OS").toLongLong(), gerador + 2);
    EXPECT_EQ(os.Numero(), gerador + 2);
    EXPECT_EQ(col(cod, "CM_OBS_IMP").toString(), QStringLiteral("LAVARO CARRO"));
    EXPECT_EQ(col(cod, "CM_STA_TUS").toString(), QStringLiteral("EM ABERTO"));
    EXPECT_DOUBLE_EQ(col(cod, "CM_VAL_PCS").toDouble(), 120);
    EXPECT_DOUBLE_EQ(col(cod, "CM_VAL_SVS").toDouble(), 80);
    EXPECT_DOUBLE_EQ(col(cod, "CM_VAL_TOT").toDouble(), 180);
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT LIST(CM_COD_POS) FROM (SELECT CM_COD_POS FROM TAB_PEC_OS ORDER BY 1)")).toString(), QStringLiteral("1,3"));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM TAB_SVC_OS")), 1);
    const auto copias = [&](const char* tabela) {
        return conta(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE CM_NUM_OS = %2 AND CM_SAI_OS = '%3'")
                         .arg(QString::fromLatin1(tabela))
                         .arg(os.Numero())
                         .arg(saida.toString(QStringLiteral("yyyy-MM-dd"))));
    };
    EXPECT_EQ(copias("TAB_PEC_OS"), 2);
    EXPECT_EQ(copias("TAB_SVC_OS"), 1);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM TAB_CTR_PGT WHERE CM_COD_OS = %1 AND CM_COD_CLI = 2 AND CM_VAL_TOT = 180 "
                                   "AND CM_DIV_RST = 180 AND CM_TOT_PGO = 0").arg(cod)),
              1);

    // A later save keeps the number and the one payment row, with what was paid.
    b.Sql(QStringLiteral("UPDATE TAB_CTR_PGT SET CM_TOT_PGO = 50 WHERE CM_COD_OS = %1").arg(cod));
    linhaServico(5, cod, "ALINHAMENTO", 40);
    ASSERT_TRUE(os.Salva()) << ultima().toStdString();
    EXPECT_EQ(geradorNumero(), gerador + 1);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM TAB_CTR_PGT WHERE CM_COD_OS = %1 AND CM_VAL_TOT = 220 AND CM_DIV_RST = 170").arg(cod)), 1);
}

TEST_F(OsTeste, FalhaNoMeioDaSalvaNaoDeixaNada)
{
    const int cod = nova();
    linhaPeca(1, cod, "PASTILHA", 120);
    linhaPeca(2, cod, nullptr, 0);
    ASSERT_TRUE(os.DefineCampo(QStringLiteral("CM_DAT_SAI"), b.dm->DataServidor()));
    // The payment-control row, the last write of a save, is refused by the engine.
    b.Sql(QStringLiteral("CREATE EXCEPTION E_TESTE_CTR 'recusado'"));
    b.Sql(QStringLiteral("CREATE TRIGGER T_TESTE_CTR FOR TAB_CTR_PGT BEFORE INSERT AS BEGIN EXCEPTION E_TESTE_CTR; END"));
    EXPECT_FALSE(os.Salva());
    EXPECT_EQ(b.msg.ditas.last().tipo, TTipoMensagem::Erro);
    EXPECT_TRUE(col(cod, "CM_NUM_OS").isNull());
    EXPECT_TRUE(col(cod, "CM_DAT_SAI").isNull());
    EXPECT_DOUBLE_EQ(col(cod, "CM_VAL_TOT").toDouble(), 0);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM TAB_PEC_OS WHERE CM_NUM_OS IS NOT NULL OR CM_SAI_OS IS NOT NULL")), 0);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM TAB_PEC_OS")), 2);
    EXPECT_TRUE(os.NaoSalva());
    EXPECT_TRUE(os.Pendente());

    // Once the engine takes it, the same pending order saves.
    b.Sql(QStringLiteral("DROP TRIGGER T_TESTE_CTR"));
    ASSERT_TRUE(os.Salva()) << ultima().toStdString();
    EXPECT_FALSE(col(cod, "CM_NUM_OS").isNull());
}

TEST_F(OsTeste, CancelarOsNaoSalvaApagaTudoDepoisDaPergunta)
{
    const int cod = nova();
    linhaPeca(1, cod, "PASTILHA", 120);
    linhaServico(1, cod, "TROCA", 80);
    // A manual consumable of the order takes 2 of the product's 10 out of stock (once the stock
    // triggers of consumables exist).
    const bool insumos = b.dm->TemTabela(QStringLiteral("TAB_INSUMO_OS"));
    const bool estoque = b.dm->TemTrigger(QStringLiteral("TAB_INSUMO_OS_BD0"));
    b.Sql(QStringLiteral("INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_DES_PROD, CM_STA_TUS, CM_QTD_EST) VALUES (5, 'GRAXA', 'AT', 10)"));
    const auto emEstoque = [&] { return b.Valor(QStringLiteral("SELECT CM_QTD_EST FROM TAB_CAD_PROD WHERE CM_COD_EST = 5")).toDouble(); };
    if (insumos)
        b.Sql(QStringLiteral("INSERT INTO TAB_INSUMO_OS (CM_COD_INSUMO_OS, CM_COD_OS, CM_COD_SOS, CM_COD_EST, CM_TIPO, CM_QTD, CM_INCLUSAO) "
                             "VALUES (1, %1, -1, 5, 'OS', 2, 'MANUAL')").arg(cod));
    if (estoque)
        ASSERT_DOUBLE_EQ(emEstoque(), 8);

    b.msg.respostas = {false};
    EXPECT_FALSE(os.Cancela());
    EXPECT_EQ(b.msg.ditas.last().titulo, QStringLiteral("AVISO"));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM TAB_CAD_OS")), 1);

    // A picture taken of the unsaved order, and one of another order.
    ASSERT_TRUE(b.dm->ConectaFOTOS());
    const auto fotos = [&](const QString& sql) {
        QSqlQuery q(b.dm->DBFOTO());
        EXPECT_TRUE(q.exec(sql)) << q.lastError().text().toStdString();
        return q.next() ? q.value(0).toInt() : -1;
    };
    fotos(QStringLiteral("INSERT INTO TAB_FOTOS_OS (CM_COD_FOTO_OS, CM_COD_OS, CM_TITULO) VALUES (1, %1, 'imagem 1')").arg(cod));
    fotos(QStringLiteral("INSERT INTO TAB_FOTOS_OS (CM_COD_FOTO_OS, CM_COD_OS, CM_TITULO) VALUES (2, %1, 'imagem 1')").arg(cod + 100));

    // The payment control its header posted as lines changed, and another order's.
    b.Sql(QStringLiteral("INSERT INTO TAB_CTR_PGT (CM_COD_CTR_PGT, CM_COD_OS, CM_VAL_TOT, CM_TOT_PGO, CM_DIV_RST) VALUES (1, %1, 80, 0, 80)")
              .arg(cod));
    b.Sql(QStringLiteral("INSERT INTO TAB_CTR_PGT (CM_COD_CTR_PGT, CM_COD_OS, CM_VAL_TOT, CM_TOT_PGO, CM_DIV_RST) VALUES (2, %1, 5, 0, 5)")
              .arg(cod + 100));

    b.msg.respostas = {true};
    EXPECT_TRUE(os.Cancela());
    EXPECT_FALSE(os.TemOS());
    EXPECT_EQ(conta(QStringLiteral("SELECT LIST(CM_COD_CTR_PGT) FROM TAB_CTR_PGT")), 2);
    EXPECT_EQ(fotos(QStringLiteral("SELECT LIST(CM_COD_FOTO_OS) FROM TAB_FOTOS_OS")), 2);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM TAB_CAD_OS")), 0);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM TAB_PEC_OS")), 0);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM TAB_SVC_OS")), 0);
    if (insumos)
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM TAB_INSUMO_OS")), 0);
    if (estoque)
        EXPECT_DOUBLE_EQ(emEstoque(), 10);
}

// The payment-control rows left behind by orders removed before they were kept (drafts of killed
// programs, "Cancelar") go with the schema script; every row whose order exists, a cancelled one
// included, and every sale's row stay. A second run changes nothing.
TEST_F(OsTeste, ScriptApagaSoOsControlesDePagamentoDeOrdensQueNaoExistemMais)
{
    BaseOs::Os(b, 10, s("EM ABERTO"), 100);
    BaseOs::Os(b, 11, s("CANCELADA"), 50);
    const struct {
        int chave, os, venda;
    } linhas[] = {{1, 10, -1}, {2, 11, -1}, {3, 999, -1}, {4, 998, 0}, {5, -1, 40}, {6, 997, 41}};
    for (const auto& l : linhas)
        b.Sql(QStringLiteral("INSERT INTO TAB_CTR_PGT (CM_COD_CTR_PGT, CM_COD_OS, CM_COD_VND, CM_VAL_TOT) VALUES (%1, %2, %3, 10)")
                  .arg(l.chave)
                  .arg(l.os)
                  .arg(l.venda));
    b.Sql(QStringLiteral("INSERT INTO TAB_CTR_PGT (CM_COD_CTR_PGT, CM_COD_OS, CM_VAL_TOT) VALUES (8, 995, 10)"));
    QStringList textos;
    for (const TScript& sc : TSchemaRunner::ScriptsCompilados(QStringLiteral("main")))
        if (sc.nome.contains(QLatin1String("controles_pagamento_orfaos")))
            textos << sc.texto;
    ASSERT_EQ(textos.size(), 1);
    for (int vez = 0; vez < 2; ++vez)
        for (const QString& cmd : TSchemaRunner::DivideComandos(textos.first()))
            b.Sql(cmd);
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT LIST(CM_COD_CTR_PGT) FROM (SELECT CM_COD_CTR_PGT FROM TAB_CTR_PGT ORDER BY 1)")).toString(),
              QStringLiteral("1,2,5,6"));
}

TEST_F(OsTeste, CancelarOsSalvaSoDescartaAsEdicoes)
{
    const int cod = nova();
    ASSERT_TRUE(os.Salva());
    ASSERT_TRUE(os.DefineCampo(QStringLiteral("CM_PRI_OS"), QStringLiteral("77")));
    EXPECT_TRUE(os.Cancela());
    EXPECT_FALSE(os.Pendente());
    EXPECT_TRUE(os.Texto(QStringLiteral("CM_PRI_OS")).isEmpty());
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM TAB_CAD_OS WHERE CM_COD_OS = %1").arg(cod)), 1);
}

TEST_F(OsTeste, RecalcOsTotaisDescontosEParteDaSeguradora)
{
    const int cod = nova();
    linhaPeca(1, cod, "PARA-CHOQUE", 500, "SEGURADORA");
    linhaPeca(2, cod, "PALHETA", 100);
    linhaServico(1, cod, "FUNILARIA", 200, "SEGURADORA");
    b.Sql(QStringLiteral("UPDATE TAB_CAD_OS SET CM_FRAN_QUIA = 100, CM_VAL_DES = 10 WHERE CM_COD_OS = %1").arg(cod));
    os.Abre(cod);
    EXPECT_FALSE(os.RecalcOs()); // the subtotal grew: no discount check
    EXPECT_DOUBLE_EQ(col(cod, "CM_PROD_SEG").toDouble(), 500);
    EXPECT_DOUBLE_EQ(col(cod, "CM_SERV_SEG").toDouble(), 200);
    EXPECT_DOUBLE_EQ(col(cod, "CM_TOT_SEG").toDouble(), 600);
    EXPECT_DOUBLE_EQ(col(cod, "CM_VAL_PCS").toDouble(), 600);
    EXPECT_DOUBLE_EQ(col(cod, "CM_VAL_SVS").toDouble(), 200);
    EXPECT_DOUBLE_EQ(col(cod, "CM_VAL_TOT").toDouble(), 790);
    EXPECT_DOUBLE_EQ(os.SubTotal().Reais(), 800);
    EXPECT_DOUBLE_EQ(os.PorcGer(), 1.25);
    EXPECT_DOUBLE_EQ(os.PorcPc(), 0);

    // Separate discounts: the insurer's shares lose them; a line gone makes the subtotal drop.
    b.Sql(QStringLiteral("UPDATE TAB_CAD_OS SET CM_VAL_DES = 0, CM_DES_PC = 50, CM_DES_SV = 20.01 WHERE CM_COD_OS = %1").arg(cod));
    b.Sql(QStringLiteral("DELETE FROM TAB_PEC_OS WHERE CM_COD_POS = 2"));
    os.Abre(cod);
    EXPECT_TRUE(os.RecalcOs());
    EXPECT_DOUBLE_EQ(col(cod, "CM_PROD_SEG").toDouble(), 450);
    EXPECT_DOUBLE_EQ(col(cod, "CM_SERV_SEG").toDouble(), 179.99);
    EXPECT_DOUBLE_EQ(col(cod, "CM_TOT_SEG").toDouble(), 529.99);
    EXPECT_DOUBLE_EQ(col(cod, "CM_VAL_TOT").toDouble(), 629.99);
    EXPECT_DOUBLE_EQ(os.PorcPc(), 10);
    EXPECT_DOUBLE_EQ(b.Valor(QStringLiteral("SELECT CM_DIV_RST FROM TAB_CTR_PGT WHERE CM_COD_OS = %1").arg(cod)).toDouble(), 629.99);
    // RecalcOs stores totals, never a number.
    EXPECT_TRUE(col(cod, "CM_NUM_OS").isNull());
}

// Lines gone after a discount was given: each discount is bounded by what it applies to (the
// parts', the services', the general one by what both leave), the lines' net values follow and
// the notice says what was lowered; no total, nor what is owed, goes below zero.
TEST_F(OsTeste, RecalcOsLimitaCadaDescontoAoQueEleSeAplica)
{
    const struct {
        const char* caso;
        const char* descontos; // CM_DES_PC, CM_DES_SV, CM_VAL_DES given
        const char* apaga;     // the lines deleted
        qint64 pc, sv, geral, total;
        const char* aviso;
    } casos[] = {
        {"parts discount on no parts", "50, 0, 0", "DELETE FROM TAB_PEC_OS", 0, 0, 0, 20000,
         "Os descontos passaram do valor a que se aplicam e foram reduzidos:\r- desconto nos PRODUTOS: de 50,00 para 0,00"},
        {"services discount over the services", "0, 120, 0", "DELETE FROM TAB_SVC_OS WHERE CM_COD_SOS = 1", 0, 0, 0, 10000,
         "Os descontos passaram do valor a que se aplicam e foram reduzidos:\r- desconto nos SERVIÇOS: de 120,00 para 0,00"},
        {"general over what is left", "20, 0, 250", "DELETE FROM TAB_SVC_OS", 2000, 0, 8000, 0,
         "Os descontos passaram do valor a que se aplicam e foram reduzidos:\r- desconto GERAL: de 250,00 para 80,00"},
        {"within bounds", "0, 5, 15", "DELETE FROM TAB_PEC_OS", 0, 500, 1500, 18000, ""},
    };
    int cod = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        cod = nova();
        linhaPeca(cod * 10 + 1, cod, "PALHETA", 100);
        linhaServico(1, cod, "FUNILARIA", 200);
        b.Sql(QStringLiteral("UPDATE TAB_SVC_OS SET CM_COD_SOS = %1 WHERE CM_COD_SOS = 1").arg(cod * 10 + 2));
        os.Abre(cod);
        os.RecalcOs();
        const QStringList d = s(c.descontos).split(s(", "));
        b.Sql(QStringLiteral("UPDATE TAB_CAD_OS SET CM_DES_PC = %1, CM_DES_SV = %2, CM_VAL_DES = %3 WHERE CM_COD_OS = %4")
                  .arg(d[0], d[1], d[2])
                  .arg(cod));
        b.Sql(s(c.apaga).replace(s("CM_COD_SOS = 1"), QStringLiteral("CM_COD_SOS = %1").arg(cod * 10 + 2)) +
              (s(c.apaga).contains(s("WHERE")) ? QString() : QStringLiteral(" WHERE CM_COD_OS = %1").arg(cod)));
        os.Abre(cod);
        b.msg.ditas.clear();
        EXPECT_TRUE(os.RecalcOs());
        EXPECT_EQ(Dinheiro::Centavos(col(cod, "CM_DES_PC")), c.pc);
        EXPECT_EQ(Dinheiro::Centavos(col(cod, "CM_DES_SV")), c.sv);
        EXPECT_EQ(Dinheiro::Centavos(col(cod, "CM_VAL_DES")), c.geral);
        EXPECT_EQ(Dinheiro::Centavos(col(cod, "CM_VAL_TOT")), c.total);
        EXPECT_EQ(Dinheiro::Centavos(b.Valor(QStringLiteral("SELECT CM_DIV_RST FROM TAB_CTR_PGT WHERE CM_COD_OS = %1").arg(cod))), c.total);
        // The lines left are worth what the order charges for them once a discount was lowered.
        if (*c.aviso)
            EXPECT_EQ(Dinheiro::Centavos(b.Valor(QStringLiteral("SELECT COALESCE((SELECT SUM(CM_VAL_LIQ) FROM TAB_PEC_OS WHERE CM_COD_OS = %1), 0) "
                                                            "+ COALESCE((SELECT SUM(CM_VAL_LIQ) FROM TAB_SVC_OS WHERE CM_COD_OS = %1), 0) "
                                                            "FROM RDB$DATABASE")
                                                 .arg(cod))),
                  c.total + c.geral);
        EXPECT_EQ(b.msg.Textos().value(0), s(c.aviso));
    }
}

// The limit check on an order whose discounts stand where nothing is left to discount: the
// whole of it, never a share of 0 that any user's limit passes.
TEST_F(OsTeste, DescontoSemNadaADescontarEhOTodo)
{
    b.Sql(s("INSERT INTO TAB_CAD_USR (CM_COD_USR, CM_NOM_USR, CM_LOG_USR, CM_DESC_OS) VALUES (7, 'ANA', 'ANA', 10)"));
    b.dm->iCodLogado = 7;
    const int cod = nova();
    b.Sql(QStringLiteral("UPDATE TAB_CAD_OS SET CM_VAL_PCS = 0, CM_VAL_SVS = 0, CM_DES_PC = 50, CM_VAL_TOT = -50 WHERE CM_COD_OS = %1")
              .arg(cod));
    os.Abre(cod);
    b.msg.ditas.clear();
    os.VerificaDesconto();
    EXPECT_TRUE(b.msg.Textos().value(0).startsWith(s("O usuário logado só pode dar descontos de até 10,00%."))) << ultima().toStdString();
    EXPECT_EQ(b.msg.Textos().value(1), s("ATENÇÃO!!!! O Desconto será zerado."));
    EXPECT_EQ(Dinheiro::Centavos(col(cod, "CM_DES_PC")), 0);
}

// Many lines of cents whose doubles do not add up exactly: the sums, the insurer's share and the
// comparison with the stored subtotal are whole cents, so an unchanged subtotal is not a drop.
TEST_F(OsTeste, RecalcOsSomaLinhasEmCentavos)
{
    struct Caso {
        const char* nome;
        int pecas;           // product lines of 0,10 charged to the insurer
        int servicos;        // service lines of 0,20 charged to the customer
        const char* antes;   // CM_VAL_PCS + CM_VAL_SVS stored before
        const char* desPc;   // CM_DES_PC
        const char* franquia;
        bool caiu;           // RecalcOs tells the subtotal dropped
        qint64 pcs, svs, tot, prodSeg, totSeg;
    } casos[] = {
        {"subtotal igual ao gravado", 10, 3, "1.60", "0", "0", false, 100, 60, 160, 100, 100},
        {"subtotal um centavo menor", 10, 3, "1.61", "0", "0", true, 100, 60, 160, 100, 100},
        {"subtotal maior", 7, 1, "0", "0", "0", false, 70, 20, 90, 70, 70},
        {"desconto e franquia", 3, 0, "0.30", "0.05", "0.01", false, 30, 0, 25, 25, 24},
    };
    const int cod = nova();
    int chave = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        b.Sql(QStringLiteral("DELETE FROM TAB_PEC_OS WHERE CM_COD_OS = %1").arg(cod));
        b.Sql(QStringLiteral("DELETE FROM TAB_SVC_OS WHERE CM_COD_OS = %1").arg(cod));
        for (int i = 0; i < c.pecas; ++i)
            linhaPeca(++chave, cod, "PARAFUSO", 0.10, "SEGURADORA");
        for (int i = 0; i < c.servicos; ++i)
            linhaServico(++chave, cod, "AJUSTE", 0.20);
        b.Sql(QStringLiteral("UPDATE TAB_CAD_OS SET CM_VAL_PCS = %1, CM_VAL_SVS = 0, CM_DES_PC = %2, CM_FRAN_QUIA = %3 WHERE CM_COD_OS = %4")
                  .arg(QString::fromLatin1(c.antes), QString::fromLatin1(c.desPc), QString::fromLatin1(c.franquia))
                  .arg(cod));
        os.Abre(cod);
        EXPECT_EQ(os.RecalcOs(), c.caiu);
        EXPECT_EQ(Dinheiro::Centavos(col(cod, "CM_VAL_PCS")), c.pcs);
        EXPECT_EQ(Dinheiro::Centavos(col(cod, "CM_VAL_SVS")), c.svs);
        EXPECT_EQ(Dinheiro::Centavos(col(cod, "CM_VAL_TOT")), c.tot);
        EXPECT_EQ(Dinheiro::Centavos(col(cod, "CM_PROD_SEG")), c.prodSeg);
        EXPECT_EQ(Dinheiro::Centavos(col(cod, "CM_TOT_SEG")), c.totSeg);
        EXPECT_EQ(os.SubTotal().Centavos(), c.pcs + c.svs);
    }
}

TEST_F(OsTeste, PodeAlterarOSPorStatus)
{
    const struct {
        const char* status;
        bool pode;
    } casos[] = {{"EM ABERTO", true}, {"CORRIGINDO", true}, {"OK", true}, {"", true}, {"CANCELADA", false},
                 {"CAIXA", false},    {"CARTEIRA", false},  {"FATURADA", false}, {"QUITADA", false}};
    int cod = 1;
    for (const auto& c : casos) {
        numerada(cod, cod, c.status);
        ASSERT_TRUE(os.Abre(cod));
        b.msg.ditas.clear();
        EXPECT_EQ(os.PodeAlterarOS(cod), c.pode) << c.status;
        EXPECT_EQ(os.DefineCampo(QStringLiteral("CM_PRI_OS"), QStringLiteral("9")), c.pode) << c.status;
        if (!c.pode)
            EXPECT_EQ(ultima(), QStringLiteral("Essa OS está marcada como: %1, Portanto não poderá ser alterada.").arg(QString::fromUtf8(c.status)));
        else
            EXPECT_TRUE(b.msg.ditas.isEmpty());
        ++cod;
    }
}

TEST_F(OsTeste, VerificacoesAntesDeEnviar)
{
    const int cod = nova();
    ASSERT_TRUE(os.Salva());
    // No exit date and No: refused; Yes: today's date and time stored.
    b.msg.respostas = {false};
    EXPECT_FALSE(os.Verificacoes());
    EXPECT_EQ(ultima(), s("A DATA DE SAÍDA deve ser informada antes de enviar a OS ao caixa."));
    config("CM_PED_GER_ENT", "S");
    b.msg.respostas = {true};
    EXPECT_FALSE(os.Verificacoes());
    EXPECT_EQ(ultima(), s("O GERENTE deve ser selecionado."));
    EXPECT_EQ(col(cod, "CM_DAT_SAI").toDate(), b.dm->DataServidor());
    config("CM_PED_GER_ENT", "N");
    config("CM_OS_COM_FUN", "S");
    linhaServico(1, cod, "TROCA", 80);
    EXPECT_FALSE(os.Verificacoes());
    EXPECT_TRUE(ultima().startsWith(s("Existem serviços da OS que não estão com o FUNCIONÁRIO selecionado.")));
    b.Sql(QStringLiteral("UPDATE TAB_SVC_OS SET CM_COD_FUN = 1"));
    EXPECT_TRUE(os.Verificacoes()) << ultima().toStdString();
    b.Sql(QStringLiteral("UPDATE TAB_CAD_OS SET CM_STA_TUS = 'CAIXA'"));
    os.Abre(cod);
    EXPECT_FALSE(os.Verificacoes());
    EXPECT_EQ(ultima(), s("Você só pode enviar uma OS com a situação: EM ABERTO."));
}

TEST_F(OsTeste, NavegacaoPorNumeroERecusaDaOsNaoSalva)
{
    numerada(101, 5);
    numerada(102, 7, "EM ABERTO", 3);
    numerada(103, 9);
    ASSERT_TRUE(os.Abre(102));
    EXPECT_TRUE(os.Primeiro());
    EXPECT_EQ(os.Numero(), 5);
    EXPECT_FALSE(os.Botoes().bAnterior);
    EXPECT_TRUE(os.Proximo());
    EXPECT_EQ(os.Numero(), 7);
    EXPECT_TRUE(os.Ultimo());
    EXPECT_EQ(os.Numero(), 9);
    EXPECT_FALSE(os.Botoes().bProximo);
    EXPECT_FALSE(os.Proximo());
    // Only customer 2's orders: 7 is skipped; the search by number still finds it.
    os.bSoCliente = true;
    EXPECT_TRUE(os.Anterior());
    EXPECT_EQ(os.Numero(), 5);
    EXPECT_TRUE(os.Localiza(QStringLiteral("7")));
    EXPECT_EQ(os.Codigo(), 102);

    const struct {
        const char* texto;
        const char* aviso;
    } buscas[] = {{"7a", "Digite apenas números."}, {"8", "Ordem de serviço não encontrada."}};
    for (const auto& c : buscas) {
        EXPECT_FALSE(os.Localiza(QString::fromUtf8(c.texto)));
        EXPECT_EQ(ultima(), s(c.aviso));
    }

    nova();
    const struct {
        const char* caso;
        std::function<bool(TOs&)> move;
        const char* aviso;
    } recusas[] = {
        {"primeiro", [](TOs& o) { return o.Primeiro(); }, "Existe uma OS sendo feita, salve ou cancele essa OS antes de utilizar essa função."},
        {"próximo", [](TOs& o) { return o.Proximo(); }, "Existe uma OS sendo feita, salve ou cancele essa OS antes de utilizar essa função."},
        {"novo", [](TOs& o) { return o.Novo(); }, "Existe uma OS sendo feita, salve ou cancele essa OS antes de utilizar essa função."},
        {"localizar", [](TOs& o) { return o.Localiza(QStringLiteral("5")); },
         "Existe uma OS sendo feita, salve ou cancele essa OS antes de localizar uma OS pelo numero."},
    };
    const int nao = os.Codigo();
    for (const auto& c : recusas) {
        EXPECT_FALSE(c.move(os)) << c.caso;
        EXPECT_EQ(ultima(), s(c.aviso)) << c.caso;
        EXPECT_EQ(os.Codigo(), nao) << c.caso;
    }
}

TEST_F(OsTeste, AlteracaoDeOutraEstacaoEncontradaAntesDeGravar)
{
    const int cod = nova();
    ASSERT_TRUE(os.Salva());
    const int numero = os.Numero();
    BaseOs::OutraEstacao(b.dm->DBAUTO(), QStringLiteral("UPDATE TAB_CAD_OS SET CM_PRI_OS = '42', CM_VAL_DES = 5 WHERE CM_COD_OS = %1").arg(cod));

    ASSERT_TRUE(os.DefineCampo(QStringLiteral("CM_KM_GAR"), QStringLiteral("500 KM")));
    EXPECT_FALSE(os.Salva());
    EXPECT_EQ(ultima(), s("Essa OS foi alterada em outro computador e será atualizada."));
    // Read again: the other station's values are shown, ours dropped, nothing overwritten.
    EXPECT_FALSE(os.Pendente());
    EXPECT_EQ(os.Texto(QStringLiteral("CM_PRI_OS")), QStringLiteral("42"));
    EXPECT_TRUE(os.Texto(QStringLiteral("CM_KM_GAR")).isEmpty());
    EXPECT_DOUBLE_EQ(col(cod, "CM_VAL_DES").toDouble(), 5);
    EXPECT_EQ(os.Numero(), numero);

    // A line added elsewhere is found before this station adds one.
    BaseOs::OutraEstacao(b.dm->DBAUTO(), QStringLiteral("INSERT INTO TAB_PEC_OS (CM_COD_POS, CM_COD_OS, CM_DES_PEC, CM_VAL_TOT) VALUES (90, %1, 'OLEO', 10)").arg(cod));
    b.msg.ditas.clear();
    EXPECT_TRUE(os.LinhasAlteradas());
    EXPECT_EQ(ultima(), s("Essa OS foi alterada em outro computador e será atualizada."));
    EXPECT_EQ(os.iQtdProdOS, 1);
    EXPECT_FALSE(os.LinhasAlteradas());

    // With nothing changed elsewhere, the save goes through.
    ASSERT_TRUE(os.DefineCampo(QStringLiteral("CM_KM_GAR"), QStringLiteral("500 KM")));
    EXPECT_TRUE(os.Salva()) << ultima().toStdString();
    EXPECT_EQ(col(cod, "CM_KM_GAR").toString(), QStringLiteral("500 KM"));
    EXPECT_EQ(col(cod, "CM_PRI_OS").toString(), QStringLiteral("42"));
}

TEST_F(OsTeste, CorrecaoNaoMudaValoresNemApagaASaida)
{
    const int cod = numerada(1, 3, "CORRIGINDO");
    b.Sql(QStringLiteral("UPDATE TAB_CAD_OS SET CM_VAL_DES = 10, CM_DAT_SAI = DATE '2026-01-12' WHERE CM_COD_OS = %1").arg(cod));
    ASSERT_TRUE(os.Abre(cod));
    EXPECT_TRUE(os.bCorrigindo);
    ASSERT_TRUE(os.DefineCampo(QStringLiteral("CM_VAL_DES"), 25.0));
    ASSERT_TRUE(os.DefineCampo(QStringLiteral("CM_DAT_SAI"), QVariant(QMetaType::fromType<QDate>())));
    ASSERT_TRUE(os.DefineCampo(QStringLiteral("CM_PRI_OS"), QStringLiteral("12")));
    EXPECT_TRUE(os.Salva());
    EXPECT_EQ(b.msg.Textos(), (QStringList{s("Não é possível alterar VALORES ou o CLIENTE com a opção CORRIGIR. Nesse caso utilize a função de REABRIR."),
                                           s("A data de saída deve ser informada.\rAlterado para valor anterior.")}));
    EXPECT_DOUBLE_EQ(col(cod, "CM_VAL_DES").toDouble(), 10);
    EXPECT_EQ(col(cod, "CM_DAT_SAI").toDate(), QDate(2026, 1, 12));
    EXPECT_EQ(col(cod, "CM_PRI_OS").toString(), QStringLiteral("12"));
}

TEST_F(OsTeste, FecharPerguntaPorOsNaoSalvaOuAlterada)
{
    // Unsaved, Yes, mileage required and blank: stays open, nothing numbered.
    config("CM_KM_OS", "S");
    const int cod = nova();
    b.msg.respostas = {true};
    EXPECT_FALSE(os.Fecha());
    EXPECT_EQ(ultima(), s("Quilometragem deve ser preenchida."));
    EXPECT_TRUE(col(cod, "CM_NUM_OS").isNull());
    // No, then the discard declined: stays open; confirmed: the order is gone.
    b.msg.respostas = {false, false};
    EXPECT_FALSE(os.Fecha());
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM TAB_CAD_OS")), 1);
    b.msg.respostas = {false, true};
    EXPECT_TRUE(os.Fecha());
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM TAB_CAD_OS")), 0);

    // A saved order with a typed change: Yes stores it; nothing typed closes without a question.
    config("CM_KM_OS", "N");
    const int salva = nova();
    ASSERT_TRUE(os.Salva());
    ASSERT_TRUE(os.DefineCampo(QStringLiteral("CM_PRI_OS"), QStringLiteral("8")));
    b.msg.ditas.clear();
    b.msg.respostas = {true};
    EXPECT_TRUE(os.Fecha());
    EXPECT_EQ(b.msg.Textos(), QStringList{s("A OS não foi salva. Deseja salvar essa OS?")});
    EXPECT_EQ(col(salva, "CM_PRI_OS").toString(), QStringLiteral("8"));
    b.msg.ditas.clear();
    EXPECT_TRUE(os.Fecha());
    EXPECT_TRUE(b.msg.ditas.isEmpty());
}

TEST_F(OsTeste, EscolhaDoClienteEVeiculoDoNovo)
{
    // No order shown: the customer-and-vehicle chooser.
    EXPECT_EQ(os.EscolhaNovo(), TOs::TEscolha::ClienteEVeiculo);
    const int cod = numerada(1, 1);
    ASSERT_TRUE(os.Abre(cod));
    // Several customers: asked; Yes with one vehicle keeps the order's customer and vehicle.
    b.msg.respostas = {true};
    os.iCodCliNovo = os.iCodCtrNovo = 0;
    EXPECT_EQ(os.EscolhaNovo(), TOs::TEscolha::Atuais);
    EXPECT_EQ(ultima(), s("Deseja fazer uma NOVA Ordem de Serviço para esse cliente:\rCLIENTE"));
    EXPECT_EQ(os.iCodCliNovo, 2);
    EXPECT_EQ(os.iCodCtrNovo, 10);
    b.msg.respostas = {false};
    EXPECT_EQ(os.EscolhaNovo(), TOs::TEscolha::ClienteEVeiculo);
    // A second vehicle: the vehicle chooser for the customer.
    b.Sql(QStringLiteral("INSERT INTO TAB_CTR_CLI_VEC (CM_COD_CTR, CM_COD_CLI, CM_PLC_VEC) VALUES (12, 2, 'QWE1R23')"));
    b.msg.respostas = {true};
    EXPECT_EQ(os.EscolhaNovo(), TOs::TEscolha::Veiculo);
    // The vehicle no longer the customer's; an inactive customer; a migrated order without one.
    b.Sql(QStringLiteral("UPDATE TAB_CAD_OS SET CM_CTR_VEC = 11"));
    EXPECT_EQ(os.EscolhaNovo(), TOs::TEscolha::Veiculo);
    EXPECT_EQ(ultima(), s("O veículo selecionado não existe mais."));
    b.Sql(QStringLiteral("UPDATE TAB_CAD_CLI SET CM_ATI_VO = 'False' WHERE CM_COD_CLI = 2"));
    EXPECT_EQ(os.EscolhaNovo(), TOs::TEscolha::ClienteEVeiculo);
    EXPECT_TRUE(ultima().startsWith(s("Cliente da OS atual está definido como inativo.")));
    b.Sql(QStringLiteral("UPDATE TAB_CAD_OS SET CM_COD_CLI = NULL"));
    EXPECT_EQ(os.EscolhaNovo(), TOs::TEscolha::ClienteEVeiculo);
    EXPECT_TRUE(ultima().startsWith(s("Essa OS não possui o código do cliente")));
}

TEST_F(OsTeste, SemChaveOuNumeroDoGeradorNadaEGravado)
{
    // The number's generator gone: the save is refused and nothing of it is written.
    const int cod = nova();
    linhaPeca(1, cod, nullptr, 0);
    b.Sql(QStringLiteral("DROP SEQUENCE GER_OC_NUM"));
    EXPECT_FALSE(os.Salva());
    EXPECT_EQ(ultima(), s("Não foi possível inserir o registro, tente novamente"));
    EXPECT_TRUE(col(cod, "CM_NUM_OS").isNull());
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM TAB_PEC_OS")), 1);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM TAB_CTR_PGT")), 0);
    // The key's generator gone: no row under key -1.
    b.msg.respostas = {true};
    ASSERT_TRUE(os.Cancela());
    b.Sql(QStringLiteral("DROP SEQUENCE GEN_TAB_CAD_OS_ID"));
    os.iCodCliNovo = 2;
    os.iCodCtrNovo = 10;
    EXPECT_FALSE(os.Novo());
    EXPECT_EQ(ultima(), s("Não foi possível inserir o registro, tente novamente"));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM TAB_CAD_OS")), 0);
}

TEST_F(OsTeste, DicasDasDatasEQuilometragem)
{
    const int cod = numerada(1, 1);
    b.Sql(QStringLiteral("UPDATE TAB_CAD_OS SET CM_KM_OS = '1234' WHERE CM_COD_OS = %1").arg(cod));
    ASSERT_TRUE(os.Abre(cod));
    const QDate hoje(2026, 1, 20);
    EXPECT_EQ(os.HintEntrada(hoje), QStringLiteral("Essa OS foi aberta a: 10 dias."));
    EXPECT_TRUE(os.HintSaida(hoje).isEmpty());
    EXPECT_EQ(os.KmExibido(), 1234);
    b.Sql(QStringLiteral("UPDATE TAB_CAD_OS SET CM_DAT_SAI = DATE '1899-12-30', CM_KM_OS = '12A' WHERE CM_COD_OS = %1").arg(cod));
    ASSERT_TRUE(os.Abre(cod));
    EXPECT_TRUE(os.HintSaida(hoje).isEmpty());
    EXPECT_EQ(os.KmExibido(), 0);
    b.Sql(QStringLiteral("UPDATE TAB_CAD_OS SET CM_DAT_SAI = DATE '2026-01-17' WHERE CM_COD_OS = %1").arg(cod));
    ASSERT_TRUE(os.Abre(cod));
    EXPECT_EQ(os.HintSaida(hoje), QStringLiteral("Essa OS saiu a: 3 dias."));
}

TEST_F(OsTeste, TabelaDePrecoSoComODireito216)
{
    // A signed-in user without screen 216 (nor anyone to authorise): the price list goes back.
    b.Sql(QStringLiteral("INSERT INTO TAB_CAD_USR (CM_COD_USR, CM_NOM_USR, CM_LOG_USR, CM_SEN_USR) VALUES (5, 'JOSE', 'JOSE', 'x')"));
    b.Sql(QStringLiteral("INSERT INTO TAB_CAD_PER (CM_COD_PER, CM_COD_USR, CM_COD_TEL, CM_PER_USR) VALUES (1, 5, 216, 1)"));
    // Not screen 56 either, so a right he holds needs no identification.
    b.Sql(QStringLiteral("INSERT INTO TAB_CAD_PER (CM_COD_PER, CM_COD_USR, CM_COD_TEL, CM_PER_USR) VALUES (2, 5, 56, 1)"));
    b.dm->iCodLogado = 5;
    const int cod = nova();
    linhaPeca(1, cod, "FILTRO", 30);
    os.Abre(cod);
    int reprecos = 0;
    os.AtualizaPrecosProdutos = [&] { ++reprecos; };
    ASSERT_TRUE(os.DefineCampo(QStringLiteral("CM_TIP_VRJ"), QStringLiteral("S")));
    ASSERT_TRUE(os.Salva());
    EXPECT_TRUE(b.msg.Textos().contains(s("Sem autorização para alterar TABELA DE PREÇO DOS PRODUTOS.")));
    EXPECT_EQ(col(cod, "CM_TIP_VRJ").toString(), QStringLiteral("N"));

    // With the right: asked, and Yes reprices the product lines before the totals are summed.
    b.Sql(QStringLiteral("UPDATE TAB_CAD_PER SET CM_PER_USR = 0 WHERE CM_COD_TEL = 216"));
    ASSERT_TRUE(os.DefineCampo(QStringLiteral("CM_TIP_VRJ"), QStringLiteral("S")));
    b.msg.respostas = {true};
    ASSERT_TRUE(os.Salva());
    EXPECT_EQ(reprecos, 1);
    EXPECT_EQ(col(cod, "CM_TIP_VRJ").toString(), QStringLiteral("S"));
}

TEST(OsValores, FloatToIntEDataVazia)
{
    const struct {
        double v;
        int esperado;
    } casos[] = {{2.99, 2}, {2.999, 3}, {-1.50, -1}, {0, 0}, {10, 10}};
    for (const auto& c : casos)
        EXPECT_EQ(TOs::FloatToInt(c.v), c.esperado) << c.v;
    EXPECT_TRUE(TOs::DataVazia(QVariant()));
    EXPECT_TRUE(TOs::DataVazia(QDate(1899, 12, 30)));
    EXPECT_FALSE(TOs::DataVazia(QDate(2026, 1, 1)));
}

} // namespace

namespace {

TEST_F(OsTeste, NovoCopiaGarantiaEMensagemDaUltimaOsConformeAConfiguracao)
{
    b.Sql(QStringLiteral("INSERT INTO TAB_CAD_MSG (CM_COD_MSG, CM_MSG) VALUES (3, 'VOLTE SEMPRE')"));
    b.Sql(QStringLiteral("INSERT INTO TAB_CAD_MSG (CM_COD_MSG, CM_MSG) VALUES (4, 'OBRIGADO')"));
    // The last order by number is the second, though its key is lower.
    numerada(30, 2);
    numerada(40, 1);
    b.Sql(QStringLiteral("UPDATE TAB_CAD_OS SET CM_MES_GAR = '90 DIAS', CM_KM_GAR = '5.000 KM', CM_COD_MSG = 3 WHERE CM_COD_OS = 30"));
    b.Sql(QStringLiteral("UPDATE TAB_CAD_OS SET CM_MES_GAR = '30 DIAS', CM_KM_GAR = '500 KM', CM_COD_MSG = 4 WHERE CM_COD_OS = 40"));
    const struct {
        const char* garantia;
        const char* rodape;
        const char* esperado; // CM_MES_GAR|CM_KM_GAR|CM_COD_MSG of the new order
    } casos[] = {
        {"N", "N", "-|-|-"},
        {"S", "N", "90 DIAS|5.000 KM|-"},
        {"N", "S", "-|-|3"},
        {"S", "S", "90 DIAS|5.000 KM|3"},
    };
    for (const auto& c : casos) {
        config("CM_GAR_OS", c.garantia);
        config("CM_ROD_APE", c.rodape);
        const int cod = nova();
        EXPECT_EQ(BaseOs::Linhas(b, QStringLiteral("SELECT CM_MES_GAR, CM_KM_GAR, CM_COD_MSG FROM TAB_CAD_OS WHERE CM_COD_OS = ?"), {cod}),
                  QStringList{QString::fromLatin1(c.esperado)})
            << c.garantia << c.rodape;
        // The new order is unsaved: gone again, so the next one starts from the same last order.
        b.msg.respostas = {true};
        ASSERT_TRUE(os.Cancela());
    }
}

} // namespace
