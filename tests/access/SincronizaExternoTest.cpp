// The external sales synchronisation: another installation's database, made here from the model,
// copied from a date on through a second connection; each sale once, customers matched by tax
// number or name; a missing file or one that is no database copies nothing; the date window; and
// the switch to the server mode it asks for on the embedded engine, against a real server.
#include "access/FrmDia.h"
#include "access/FrmUtilitarios.h"
#include "access/SincronizaExterno.h"
#include "core/FimDoPrograma.h"
#include "core/Instalacao.h"
#include "core/Utf8.h"
#include "database/DriverFirebird.h"
#include "platform/SystemOps.h"
#include "support/Ambiente.h"
#include "support/ServidorFirebird.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>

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
    // Another shop's database of the same build: the model with sales of its own under the same
    // keys as the first one's.
    QString outraLoja()
    {
        const QString caminho = fora.filePath(s("OUTRA.CDB"));
        EXPECT_TRUE(QFile::copy(BaseModelo(s("ZAVOR.CDB")), caminho));
        QFile(caminho).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(fb::NomeDriver(), s("outra-loja"));
            db.setDatabaseName(caminho);
            db.setUserName(s("SYSDBA"));
            db.setPassword(Instalacao::SenhaBD());
            db.setConnectOptions(s("ISC_DPB_LC_CTYPE=UTF8"));
            EXPECT_TRUE(db.open());
            for (int cod : {100, 101, 102}) {
                QSqlQuery q(db);
                q.prepare(s("INSERT INTO TAB_VND_BAL (CM_COD_VND, CM_NUM_ORC, CM_TIPO, CM_STA_TUS, CM_COD_CLI, CM_DAT_VND, CM_VAL_TOT) "
                            "VALUES (?, ?, 'VENDA', 'QUITADA', 1, ?, ?)"));
                q.addBindValue(cod);
                q.addBindValue(cod);
                q.addBindValue(s("2026-03-1%1 10:00:00").arg(cod - 100));
                q.addBindValue(25.0 + cod);
                EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
            }
            db.close();
        }
        QSqlDatabase::removeDatabase(s("outra-loja"));
        return caminho;
    }
    // "Sincronizar dados externos" from the utilities window, the file chosen; the date window,
    // when it shows, gets the date typed and "Selecionar".
    bool sincronizaPelaJanela(const QString& sData)
    {
        TFrmUtilitarios w(*b.dm);
        w.findChild<QAction*>(s("AtalhoF8"))->trigger();
        w.EscolheArquivo = [this] { return arquivo; };
        bool bDataPedida = false;
        QTimer vigia;
        vigia.setInterval(5);
        QObject::connect(&vigia, &QTimer::timeout, [&] {
            auto* dia = qobject_cast<TFrmDia*>(QApplication::activeModalWidget());
            if (!dia)
                return;
            bDataPedida = true;
            dia->EdtData->setText(sData);
            dia->BtnSelecionar->click();
        });
        vigia.start();
        w.BtnSincroniza->click();
        return bDataPedida;
    }
};

const QString kPerguntaServidor = s("Para utilizar essa função é necessário que o programa esteja configurado para utilizar o "
                                    "firebird 2.0 .\rDeseja optar por essa configuração agora?");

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

// Two shops' databases of one build share their creation stamp: the second's sales are copied,
// not taken for the first's; a run that skips sales says how many. Copies recorded by the stamp
// alone count only for the sales they were made of.
TEST_F(SincronizaExterno, AnotherShopOfTheSameBuildIsCopiedAndSkippedSalesAreTold)
{
    b.msg.respostas = {true};
    auto r = TSincronizaExterno(*b.dm).Sincroniza(arquivo, QDate(2026, 3, 1));
    ASSERT_TRUE(r.bOk) << r.sErro.toStdString();
    ASSERT_EQ(r.iVendas, 4);
    const QString outra = outraLoja();
    r = TSincronizaExterno(*b.dm).Sincroniza(outra, QDate(2026, 3, 1));
    ASSERT_TRUE(r.bOk) << r.sErro.toStdString();
    EXPECT_EQ(r.iVendas, 3);
    EXPECT_EQ(r.iJaCopiadas, 0);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM TAB_VND_BAL WHERE CM_VAL_TOT IN (125, 126, 127)"), 3);
    EXPECT_EQ(b.msg.ditas.last().texto, s("Sincronização concluida com sucesso."));

    // Again: nothing copied, and told so.
    b.msg.respostas = {true};
    r = TSincronizaExterno(*b.dm).Sincroniza(arquivo, QDate(2026, 3, 1));
    ASSERT_TRUE(r.bOk);
    EXPECT_EQ(r.iVendas, 0);
    EXPECT_EQ(r.iJaCopiadas, 4);
    EXPECT_EQ(b.msg.ditas.last().texto,
              s("Sincronização concluida com sucesso.\r4 venda(s) já copiada(s) por uma sincronização anterior não foi(ram) "
                "copiada(s) de novo."));

    // Rows of an earlier run, keyed by the stamp alone: the first shop's sales are still theirs,
    // the second shop's are not taken for them.
    QSqlDatabase ext = QSqlDatabase::addDatabase(fb::NomeDriver(), s("carimbo"));
    ext.setDatabaseName(arquivo);
    ext.setUserName(s("SYSDBA"));
    ext.setPassword(Instalacao::SenhaBD());
    ASSERT_TRUE(ext.open());
    QSqlQuery q(ext);
    ASSERT_TRUE(q.exec(s("SELECT CAST(MON$CREATION_DATE AS VARCHAR(40)) FROM MON$DATABASE")) && q.next());
    const QString carimbo = q.value(0).toString();
    q = QSqlQuery();
    ext.close();
    ext = QSqlDatabase();
    QSqlDatabase::removeDatabase(s("carimbo"));
    b.Sql(s("DELETE FROM TAB_VND_EXTERNA WHERE CM_COD_VND IN (SELECT CM_COD_VND FROM TAB_VND_BAL WHERE CM_VAL_TOT IN (125, 126, 127))"));
    b.Sql(s("DELETE FROM TAB_VND_BAL WHERE CM_VAL_TOT IN (125, 126, 127)"));
    b.Sql(s("UPDATE TAB_VND_EXTERNA SET CM_ORIGEM = ?"), {carimbo});
    b.msg.respostas = {true};
    r = TSincronizaExterno(*b.dm).Sincroniza(arquivo, QDate(2026, 3, 1));
    EXPECT_EQ(r.iVendas, 0);
    EXPECT_EQ(r.iJaCopiadas, 4);
    r = TSincronizaExterno(*b.dm).Sincroniza(outra, QDate(2026, 3, 1));
    EXPECT_EQ(r.iVendas, 3);
    EXPECT_EQ(r.iJaCopiadas, 0);
}

// The run shows its progress and its audit line names the safety copy, which exists.
TEST_F(SincronizaExterno, ProgressIsShownAndTheAuditLineNamesTheSafetyCopy)
{
    b.msg.respostas = {true};
    const auto r = TSincronizaExterno(*b.dm).Sincroniza(arquivo, QDate(2026, 3, 1));
    ASSERT_TRUE(r.bOk) << r.sErro.toStdString();
    EXPECT_EQ(b.msg.aguarde, (QStringList{s("Copiando arquivo"), s("Sincronizando....")}));
    QSqlQuery q(b.dm->DBLOG());
    const QString inicio = s("Sincronização externa Backup em:");
    ASSERT_TRUE(q.prepare(s("SELECT CM_DESCRICAO FROM TAB_LOG WHERE CM_DESCRICAO STARTING WITH ? ORDER BY CM_COD_LOG DESC")));
    q.addBindValue(inicio);
    ASSERT_TRUE(q.exec());
    ASSERT_TRUE(q.next());
    const QString copia = q.value(0).toString().mid(inicio.size());
    EXPECT_FALSE(copia.isEmpty());
    EXPECT_TRUE(QFileInfo(copia).isFile()) << copia.toStdString();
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

TEST_F(SincronizaExterno, OnTheEmbeddedEngineTheSwitchIsAskedNoStopsAndAFailedSwitchGoesOnEmbedded)
{
    SystemOps::TSystemOpsRoteiro ops; // no database server runs on this PC
    SystemOps::TUsa usa{ops};
    int fins = 0;
    Programa::FimDoPrograma = [&fins] { ++fins; };
    // No: nothing copied, no date asked.
    b.msg.respostas = {true, false};
    EXPECT_FALSE(sincronizaPelaJanela(s("01/03/2026")));
    EXPECT_EQ(b.msg.ditas.last().texto, kPerguntaServidor);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM TAB_VND_EXTERNA"), 0);

    // Yes, but the switch cannot be made: told why, and the copy goes on with the embedded engine
    // (the product codes differ: the user goes on).
    b.msg.ditas.clear();
    b.msg.respostas = {true, true, true};
    EXPECT_TRUE(sincronizaPelaJanela(s("01/03/2026")));
    Programa::FimDoPrograma = nullptr;
    EXPECT_EQ(fins, 0);
    EXPECT_FALSE(b.inst.Existe(s("Firebird20.txt")));
    const QStringList textos = b.msg.Textos();
    EXPECT_TRUE(std::any_of(textos.cbegin(), textos.cend(),
                            [](const QString& t) { return t.startsWith(s("O servidor Firebird 3 não está em execução neste computador")); }))
        << textos.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(conta("SELECT COUNT(*) FROM TAB_VND_EXTERNA"), 4);
    EXPECT_TRUE(b.dm->DBAUTO().isOpen());

    // A station works on the server's database: nothing asked.
    b.dm->bEstacao = true;
    EXPECT_EQ(TSincronizaExterno(*b.dm).PreparaModoServidor(), TSincronizaExterno::TModoServidor::Continua);
    b.dm->bEstacao = false;
    // With the server mode on, nothing is asked either.
    b.inst.Escreve(s("Firebird20.txt"), "PERMITE REDE\r\n");
    b.msg.ditas.clear();
    EXPECT_EQ(TSincronizaExterno(*b.dm).PreparaModoServidor(), TSincronizaExterno::TModoServidor::Continua);
    EXPECT_TRUE(b.msg.ditas.isEmpty());
}

TEST_F(SincronizaExterno, ASwitchToTheServerEndsTheProgramAndCopiesNothingInThatRun)
{
    const QString senha = s("Sincroniza-Servidor-31");
    TServidorFirebird srv{senha};
    Instalacao::GravaSegredo(s("BancoDeDados/SenhaSYSDBA"), senha);
    Instalacao::GravaConfig(s("Firebird/Conf"), srv.Conf());
    SystemOps::TSystemOpsRoteiro ops;
    ops.Responde(s("systemctl is-active firebird3.0"), s("active\n"));
    SystemOps::TUsa usa{ops};
    int fins = 0;
    Programa::FimDoPrograma = [&fins] { ++fins; };
    b.msg.respostas = {true, true};
    const bool bDataPedida = sincronizaPelaJanela(s("01/03/2026"));
    Programa::FimDoPrograma = nullptr;
    EXPECT_FALSE(bDataPedida);
    EXPECT_EQ(fins, 1) << b.msg.Textos().join(QLatin1Char('\n')).toStdString();
    QFile marcador(b.inst.Caminho(s("Firebird20.txt")));
    ASSERT_TRUE(marcador.open(QIODevice::ReadOnly));
    EXPECT_EQ(marcador.readAll(), QByteArray("PERMITE REDE\r\n"));
    EXPECT_TRUE(b.inst.Existe(s("parse.fbk")));
    EXPECT_EQ(b.msg.ditas.last().texto, s("Reinicie o programa para que as configurações tenham efeito."));
    // The way back was taken first, as a services backup beside the database.
    EXPECT_GE(QDir(QFileInfo(b.inst.Caminho(s("ZAVOR.CDB"))).absolutePath()).entryList({s("CopiaSegur*")}).size(), 1);
    EXPECT_FALSE(b.inst.Existe(s("ZAVOR_EXT.CDB")));
}
