// The external sales synchronisation: another installation's database, made here from the model,
// copied from a date on through a second connection; each sale once, customers matched by tax
// number or name; a missing file or one that is no database copies nothing; and the date window.
#include "access/FrmDia.h"
#include "access/FrmUtilitarios.h"
#include "access/SincronizaExterno.h"
#include "core/Instalacao.h"
#include "core/Utf8.h"
#include "database/DriverFirebird.h"
#include "support/Ambiente.h"

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class SincronizaExterno : public ::testing::Test {
protected:
    TTesteBanco b;
    QTemporaryDir fora;
    QString arquivo;
    void SetUp() override
    {
        arquivo = fora.filePath(s("ZAVOR.CDB"));
        ASSERT_TRUE(QFile::copy(BaseModelo(s("ZAVOR.CDB")), arquivo));
        QFile(arquivo).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(fb::NomeDriver(), s("externo-teste"));
            db.setDatabaseName(arquivo);
            db.setUserName(s("SYSDBA"));
            db.setPassword(Instalacao::SenhaBD());
            db.setConnectOptions(s("ISC_DPB_LC_CTYPE=UTF8"));
            ASSERT_TRUE(db.open());
            const auto sql = [&](const QString& c, const QVariantList& v = {}) {
                QSqlQuery q(db);
                ASSERT_TRUE(q.prepare(c));
                for (const QVariant& x : v)
                    q.addBindValue(x);
                ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
            };
            sql(s("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_CNPJ_CLI) VALUES (20, 'EMPRESA X', '11.111.111/0001-11')"));
            sql(s("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_CNPJ_CLI) VALUES (21, 'JOÃO DA SILVA', '')"));
            const struct {
                int cod, cli;
                const char* data;
            } vendas[] = {{100, 1, "2026-03-01"}, {101, 20, "2026-03-02"}, {102, 21, "2026-03-03"},
                          {103, 21, "2026-03-04"}, {104, 20, "2026-01-01"}};
            for (const auto& v : vendas)
                sql(s("INSERT INTO TAB_VND_BAL (CM_COD_VND, CM_NUM_ORC, CM_TIPO, CM_STA_TUS, CM_COD_CLI, CM_DAT_VND, CM_VAL_TOT) "
                      "VALUES (?, ?, 'VENDA', 'QUITADA', ?, ?, 10)"),
                    {v.cod, v.cod, v.cli, s(v.data)});
            sql(s("INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_DES_PROD) VALUES (7, 'FILTRO DE OLEO')"));
            sql(s("INSERT INTO TAB_ITE_VND (CM_COD_ITE_VND, CM_COD_VND, CM_COD_EST, CM_QTD_ITE, CM_VAL_TOT, CM_TIP) "
                  "VALUES (1, 101, 7, 2, 10, 'VD')"));
            db.close();
        }
        QSqlDatabase::removeDatabase(s("externo-teste"));
        b.Sql(s("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_CNPJ_CLI) VALUES (50, 'EMPRESA X LTDA', '11.111.111/0001-11')"));
    }
    int conta(const char* sql) { return b.Valor(s(sql)).toInt(); }
};

} // namespace

TEST_F(SincronizaExterno, SalesFromTheDateOnAreCopiedOnceWithTheirCustomers)
{
    // The product code 7 is another product here: the user is told and goes on.
    b.Sql(s("INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_DES_PROD) VALUES (7, 'PASTILHA')"));
    b.Sql(s("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC) VALUES (60, 'JOÃO DA SILVA')"));
    const int clientes = conta("SELECT COUNT(*) FROM TAB_CAD_CLI");
    b.msg.respostas = {true};
    const auto r = TSincronizaExterno(*b.dm).Sincroniza(arquivo, QDate(2026, 3, 1));
    ASSERT_TRUE(r.bOk) << r.sErro.toStdString();
    EXPECT_TRUE(b.msg.ditas.first().texto.startsWith(s("1 produto(s) das vendas externas")));
    EXPECT_EQ(r.iVendas, 4);
    EXPECT_EQ(r.iItens, 1);
    // João has no tax number: found here by his name, both his sales go to him.
    EXPECT_EQ(r.iClientes, 0);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM TAB_CAD_CLI"), clientes);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM TAB_VND_BAL WHERE CM_COD_CLI = 60"), 2);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM TAB_VND_BAL WHERE CM_COD_CLI = 50"), 1);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM TAB_VND_BAL WHERE CM_COD_CLI = 1"), 1);
    EXPECT_EQ(conta("SELECT COUNT(DISTINCT V.CM_COD_CLI) FROM TAB_VND_BAL V JOIN TAB_CAD_CLI C ON C.CM_COD_CLI = V.CM_COD_CLI "
                    "WHERE C.CM_RAZ_SOC = 'JOÃO DA SILVA'"),
              1);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM TAB_ITE_VND I JOIN TAB_VND_BAL V ON V.CM_COD_VND = I.CM_COD_VND WHERE V.CM_COD_CLI = 50"), 1);
    EXPECT_EQ(b.msg.ditas.last().texto, s("Sincronização concluida com sucesso."));

    // A second run over the same dates copies nothing again.
    b.msg.respostas = {true};
    const auto r2 = TSincronizaExterno(*b.dm).Sincroniza(arquivo, QDate(2026, 3, 1));
    ASSERT_TRUE(r2.bOk) << r2.sErro.toStdString();
    EXPECT_EQ(r2.iVendas, 0);
    EXPECT_EQ(r2.iJaCopiadas, 4);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM TAB_VND_EXTERNA"), 4);
}

TEST_F(SincronizaExterno, ACustomerUnknownHereIsCreatedOnceForAllHisSales)
{
    const int clientes = conta("SELECT COUNT(*) FROM TAB_CAD_CLI");
    const auto r = TSincronizaExterno(*b.dm).Sincroniza(arquivo, QDate(2026, 3, 3));
    ASSERT_TRUE(r.bOk) << r.sErro.toStdString();
    EXPECT_EQ(r.iVendas, 2);
    EXPECT_EQ(r.iClientes, 1);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM TAB_CAD_CLI"), clientes + 1);
    const QVariantMap c = b.Linha(s("SELECT * FROM TAB_CAD_CLI WHERE CM_RAZ_SOC = 'JOÃO DA SILVA'"));
    EXPECT_EQ(c.value(s("CM_COD_PAIS")).toString(), s("01058"));
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_VND_BAL WHERE CM_COD_CLI = ?"), {c.value(s("CM_COD_CLI"))}).toInt(), 2);
}

TEST_F(SincronizaExterno, AMissingFileOrOneThatIsNoDatabaseCopiesNothing)
{
    const int vendas = conta("SELECT COUNT(*) FROM TAB_VND_BAL");
    auto r = TSincronizaExterno(*b.dm).Sincroniza(fora.filePath(s("NAOEXISTE.CDB")), QDate(2026, 1, 1));
    EXPECT_FALSE(r.bOk);
    EXPECT_EQ(r.sErro, s("O arquivo selecionado não existe."));
    QFile texto(fora.filePath(s("TEXTO.CDB")));
    ASSERT_TRUE(texto.open(QIODevice::WriteOnly));
    texto.write("isto nao e um banco de dados\n");
    texto.close();
    r = TSincronizaExterno(*b.dm).Sincroniza(texto.fileName(), QDate(2026, 1, 1));
    EXPECT_FALSE(r.bOk);
    EXPECT_EQ(r.sErro, s("Não foi possível conectar com o banco de dados selecionado."));
    // Stopped at the catalogue warning: nothing copied either.
    b.Sql(s("INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_DES_PROD) VALUES (7, 'PASTILHA')"));
    b.msg.respostas = {false};
    r = TSincronizaExterno(*b.dm).Sincroniza(arquivo, QDate(2026, 1, 1));
    EXPECT_FALSE(r.bOk);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM TAB_VND_BAL"), vendas);
}

TEST_F(SincronizaExterno, TheDateWindowTakesOnlyADateAndF8ShowsTheButton)
{
    TFrmDia dia(*b.dm);
    EXPECT_EQ(dia.EdtData->text(), QDate::currentDate().toString(s("dd/MM/yyyy")));
    dia.EdtData->setText(s("31/02/2026"));
    dia.BtnSelecionar->click();
    EXPECT_EQ(b.msg.ditas.last().texto, s("A data está incorreta, redigite."));
    EXPECT_NE(dia.result(), int(QDialog::Accepted));
    dia.EdtData->setText(s("15/03/2026"));
    dia.BtnSelecionar->click();
    EXPECT_EQ(dia.result(), int(QDialog::Accepted));
    EXPECT_EQ(dia.Data(), QDate(2026, 3, 15));

    TFrmUtilitarios w(*b.dm);
    EXPECT_FALSE(w.BtnSincroniza->isVisibleTo(&w));
    auto* f8 = w.findChild<QAction*>(s("AtalhoF8"));
    ASSERT_NE(f8, nullptr);
    f8->trigger();
    EXPECT_TRUE(w.BtnSincroniza->isVisibleTo(&w));
    // No file chosen: told, nothing else.
    w.EscolheArquivo = [] { return QString(); };
    b.msg.respostas = {true};
    w.BtnSincroniza->click();
    EXPECT_EQ(b.msg.ditas.last().texto, s("Usuário não selecionou o arquivo."));
    f8->trigger();
    EXPECT_FALSE(w.BtnSincroniza->isVisibleTo(&w));
}
