// Deleting products: what the before-delete triggers of TAB_CAD_PROD do to the rows that name the
// product (tables of later subsystems included once they exist), one product and the whole
// catalogue with the backup taken first (and nothing deleted when it fails), the Log.Txt line,
// right 95 in front of the menu, and the fb::Backup service call itself, embedded and on a server.
#include "database/FbApi.h"
#include "products/ExclusaoProd.h"
#include "context/DMPrincipal.h"
#include "core/Instalacao.h"
#include "context/Senhas.h"
#include "core/Utf8.h"
#include "support/Ambiente.h"
#include "support/ServidorFirebird.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <optional>

namespace {

class ExclusaoProd : public ::testing::Test {
protected:
    TTesteBanco b;
    int proximoDireito = 1;

    int conta(const QString& sql) { return b.Valor(sql).toInt(); }
    void produto(int cod, const QString& des, const QString& codFor = {}, const QString& uni = QStringLiteral("UN"),
                 const QString& codAut = {})
    {
        QSqlQuery q(b.dm->DBAUTO());
        q.prepare(s("INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_DES_PROD, CM_COD_FOR, CM_UNI_DAD, CM_COD_AUT, CM_STA_TUS) "
                    "VALUES (?, ?, ?, ?, ?, 'AT')"));
        q.addBindValue(cod);
        q.addBindValue(des);
        q.addBindValue(codFor);
        q.addBindValue(uni);
        q.addBindValue(codAut);
        ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
    }
    void aplicacao(int cod, int codEst)
    {
        b.Sql(s("INSERT INTO TAB_APLICACAO_PROD (CM_COD_APLICACAO, CM_COD_EST, CM_DESCRICAO) VALUES (%1, %2, 'GOL 1.0')")
                  .arg(cod)
                  .arg(codEst));
    }
    void usuario(int cod, const QString& login, const QString& senha)
    {
        QSqlQuery q(b.dm->DBAUTO());
        q.prepare(s("INSERT INTO TAB_CAD_USR (CM_COD_USR, CM_NOM_USR, CM_LOG_USR, CM_SEN_USR) VALUES (?, ?, ?, ?)"));
        q.addBindValue(cod);
        q.addBindValue(login);
        q.addBindValue(login);
        q.addBindValue(Senhas::Hash(senha));
        ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
    }
    void direito(int usr, int tel, int per)
    {
        b.Sql(s("INSERT INTO TAB_CAD_PER (CM_COD_PER, CM_COD_USR, CM_COD_TEL, CM_PER_USR) VALUES (%1, %2, %3, %4)")
                  .arg(proximoDireito++)
                  .arg(usr)
                  .arg(tel)
                  .arg(per));
    }
    QStringList textos() const { return b.msg.Textos(); }
};

// Opens a database by name, runs the statements, answers the count asked and closes it again.
int contaEm(const QString& nome, const QString& senha, const QString& contagem, const QStringList& antes = {})
{
    int n = -1;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(s("QIBASE"), s("avulsa"));
        db.setDatabaseName(nome);
        db.setUserName(s("SYSDBA"));
        db.setPassword(senha);
        if (db.open()) {
            QSqlQuery q(db);
            for (const QString& sql : antes)
                q.exec(sql);
            if (q.exec(contagem) && q.next())
                n = q.value(0).toInt();
            q.finish();
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(s("avulsa"));
    return n;
}


const QString kPerguntaUm = s("Ao excluir esse produto, ele será excluído nas ENTRADAS DE NF, e seu código será excluído "
                              "nas ORDENS DE SERVIÇO e ORÇAMENTO DE SERVIÇO, VENDAS BALCÃO e ORÇAMENTOS DE VENDA.\r"
                              "Tem certeza que deseja apagar esse produto?");

} // namespace

TEST_F(ExclusaoProd, TriggersCutDocumentLinksAndRemoveDependentsOnceTheTablesExist)
{
    produto(10, s("PASTILHA DIANTEIRA"), s("PD-1"), s("JG"), s("L10"));
    produto(11, s("DISCO DE FREIO"), s("DF-2"));
    aplicacao(1, 10);
    aplicacao(2, 10);
    aplicacao(3, 11);
    // Without the later tables the deletion works on what exists.
    b.Sql(s("DELETE FROM TAB_CAD_PROD WHERE CM_COD_EST = 11"));
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_APLICACAO_PROD WHERE CM_COD_EST = 11")), 0);
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_APLICACAO_PROD")), 2);

    // Document and supply tables are served, and so are tables created after the triggers.
    b.Sql(s("INSERT INTO TAB_PEC_OS (CM_COD_POS, CM_COD_PEC, CM_COD_EST, CM_DES_PEC) VALUES (1, 'L10', 10, 'PASTILHA DIANTEIRA')"));
    b.Sql(s("INSERT INTO TAB_PEC_OS (CM_COD_POS, CM_COD_PEC, CM_COD_EST, CM_DES_PEC) VALUES (2, 'X', 99, 'OUTRA')"));
    b.Sql(s("INSERT INTO TAB_ITE_NF (CM_COD_ITE, CM_COD_EST) VALUES (1, 10)"));
    b.Sql(s("INSERT INTO TAB_ITE_NF (CM_COD_ITE, CM_COD_EST) VALUES (2, 99)"));
    b.Sql(s("INSERT INTO TAB_INSUMO_SV (CM_COD_INSUMO_SV, CM_COD_EST) VALUES (1, 10)"));
    // The product's CFOPs go; the template rows (-5) stay.
    b.Sql(s("INSERT INTO TAB_CFOP_PROD (CM_COD_CFOP_PROD, CM_COD_EST, CM_CFOP) VALUES (1, 10, '5102')"));
    b.Sql(s("INSERT INTO TAB_CFOP_PROD (CM_COD_CFOP_PROD, CM_COD_EST, CM_CFOP) VALUES (2, -5, '5102')"));
    b.Sql(s("DELETE FROM TAB_CAD_PROD WHERE CM_COD_EST = 10"));

    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_APLICACAO_PROD")), 0);
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_PEC_OS WHERE CM_COD_EST = -1 AND CM_COD_PEC IS NULL "
                      "AND CM_DES_PEC = 'PASTILHA DIANTEIRA'")),
              1);
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_PEC_OS WHERE CM_COD_EST = 99 AND CM_COD_PEC = 'X'")), 1);
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_ITE_NF")), 1);
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_CFOP_PROD WHERE CM_COD_EST = -5")), 1);
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_CFOP_PROD")), 1);
    QSqlQuery q(b.dm->DBAUTO());
    ASSERT_TRUE(q.exec(s("SELECT CM_COD_EST, CM_DESCRICAO, CM_UNID, CM_CODIGO FROM TAB_INSUMO_SV")));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), -1);
    EXPECT_EQ(q.value(1).toString(), s("PASTILHA DIANTEIRA"));
    EXPECT_EQ(q.value(2).toString(), s("JG"));
    EXPECT_EQ(q.value(3).toString(), s("L10"));
}

TEST_F(ExclusaoProd, DeletingOneAsksLogsDeletesAndRefusesAnEmptyRegister)
{
    produto(5, s("FILTRO DE OLEO"), s("FO-9"));
    produto(6, s("VELA"), s("V-1"));
    aplicacao(1, 5);
    TExclusaoProd e(*b.dm);

    // "No" keeps it.
    b.msg.respostas = {false};
    EXPECT_FALSE(e.ExcluiSelecionado(5));
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_CAD_PROD WHERE CM_COD_EST = 5")), 1);
    ASSERT_EQ(b.msg.ditas.size(), 1);
    EXPECT_EQ(b.msg.ditas[0].texto, kPerguntaUm);
    EXPECT_EQ(b.msg.ditas[0].titulo, s("Pergunta"));

    b.msg.ditas.clear();
    b.msg.respostas = {true};
    EXPECT_TRUE(e.ExcluiSelecionado(5));
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_CAD_PROD WHERE CM_COD_EST = 5")), 0);
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_APLICACAO_PROD")), 0);
    EXPECT_EQ(textos(), (QStringList{kPerguntaUm, s("O produto foi excluído com sucesso!")}));
    EXPECT_EQ(b.msg.ditas.last().titulo, s("Informação"));
    EXPECT_EQ(e.MaiorCodigo(), 6);
    QSqlQuery log(b.dm->DBLOG());
    ASSERT_TRUE(log.exec(s("SELECT CM_DESCRICAO FROM TAB_LOG ORDER BY CM_COD_LOG DESC")));
    ASSERT_TRUE(log.next()) << log.lastError().text().toStdString();
    EXPECT_TRUE(log.value(0).toString().startsWith(s("APAGOU PROD FILTRO DE OLEO/FO-9"))) << log.value(0).toString().toStdString();

    // Nothing shown (key 0) or already gone: the guard, no question, no success.
    for (int cod : {0, 5}) {
        b.msg.ditas.clear();
        b.msg.respostas = {true};
        EXPECT_FALSE(e.ExcluiSelecionado(cod));
        EXPECT_EQ(textos(), QStringList{s("Cadastre um produto antes de utilizar essa função.")});
        EXPECT_EQ(b.msg.ditas[0].titulo, s("AVISO"));
    }
}

TEST_F(ExclusaoProd, DeletingAllTakesTheBackupFirstAndWritesTheLogLine)
{
    produto(1, s("A"));
    produto(2, s("B"));
    aplicacao(1, 2);
    b.dm->sLogado = s("MARIA");
    TExclusaoProd e(*b.dm);

    // The typed letter not given: nothing happens.
    b.msg.letras = {false};
    EXPECT_FALSE(e.ExcluiTodos());
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_CAD_PROD")), 2);
    EXPECT_FALSE(QFileInfo::exists(TExclusaoProd::ArquivoBackup()));

    // An older backup is replaced by the new one.
    b.inst.Escreve(s("BeforeApagaESTQ.FBK"), "antigo");
    b.msg.ditas.clear();
    b.msg.letras = {true};
    ASSERT_TRUE(e.ExcluiTodos()) << textos().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_CAD_PROD")), 0);
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_APLICACAO_PROD")), 0);
    EXPECT_EQ(e.MaiorCodigo(), 0);
    ASSERT_GE(b.msg.ditas.size(), 2);
    EXPECT_EQ(b.msg.ditas[0].titulo, s("PERGUNTA"));
    EXPECT_TRUE(b.msg.ditas[0].texto.endsWith(s("\rConfirma a exclusão de todos os produtos? [informe a letra: [LETRA]]")));
    EXPECT_TRUE(b.msg.ditas[0].texto.startsWith(s("Essa função irá apagar todos os produtos do sistema.")));
    EXPECT_EQ(b.msg.ditas.last().texto, s("Produtos excluídos com sucesso."));
    EXPECT_EQ(b.msg.aguarde.value(0), s("Aguarde...."));

    // The backup is a real one: restored, it still holds both products.
    const QString fbk = TExclusaoProd::ArquivoBackup();
    ASSERT_GT(QFileInfo(fbk).size(), 1000);
    const QString restaurado = b.inst.Caminho(s("RESTAURADO.CDB"));
    fb::Restaura(QString(), fbk, restaurado, {s("SYSDBA"), Instalacao::SenhaBD()}, 4096, 100);
    EXPECT_EQ(contaEm(restaurado, Instalacao::SenhaBD(), s("SELECT COUNT(*) FROM TAB_CAD_PROD")), 2);
    // Triggers come near the end of a backup: a cut one would lose them.
    EXPECT_EQ(contaEm(restaurado, Instalacao::SenhaBD(),
                      s("SELECT COUNT(*) FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME STARTING WITH 'TAB_CAD_PROD_BD'")),
              3);

    QFile log(b.inst.Caminho(s("Log.Txt")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString linha = QString::fromLatin1(log.readAll());
    EXPECT_TRUE(linha.startsWith(s("Apagou produto;MARIA;Todos produtos;"))) << linha.toStdString();
    EXPECT_TRUE(linha.endsWith(s("\r\n")));
}

TEST_F(ExclusaoProd, AFailedBackupDeletesNothingAndTellsTheUser)
{
    produto(1, s("A"));
    b.inst.Escreve(s("BeforeApagaESTQ.FBK"), "antigo");
    TExclusaoProd e(*b.dm);
    // The real service, over a database that is not there: the engine refuses.
    e.FazBackup = [](const QString& arquivo, QString& erro) {
        try {
            fb::Backup(QString(), s("/nao/existe/ZAVOR.CDB"), arquivo, {s("SYSDBA"), Instalacao::SenhaBD()});
            return true;
        } catch (const std::exception& ex) {
            erro = QString::fromStdString(ex.what());
            return false;
        }
    };
    b.msg.letras = {true};
    EXPECT_FALSE(e.ExcluiTodos());
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_CAD_PROD")), 1);
    ASSERT_FALSE(b.msg.ditas.isEmpty());
    EXPECT_EQ(b.msg.ditas.last().tipo, TTipoMensagem::Erro);
    EXPECT_TRUE(b.msg.ditas.last().texto.startsWith(s("Não foi possível fazer a cópia de segurança do banco de dados")));
    EXPECT_FALSE(b.inst.Existe(s("Log.Txt")));
    // The older backup is left as it was.
    QFile antigo(TExclusaoProd::ArquivoBackup());
    ASSERT_TRUE(antigo.open(QIODevice::ReadOnly));
    EXPECT_EQ(antigo.readAll(), QByteArray("antigo"));
}

TEST_F(ExclusaoProd, LogTxtLineHasNoLeadingZerosInTheTime)
{
    EXPECT_EQ(TExclusaoProd::LinhaLogTxt(s("JOAO"), QDateTime(QDate(2026, 3, 5), QTime(9, 5, 7))),
              s("Apagou produto;JOAO;Todos produtos;05/03/2026; Horario:9:5:7"));
}

TEST_F(ExclusaoProd, Right95DecidesWhetherTheMenuOpens)
{
    usuario(5, s("JOAO"), s("X"));
    usuario(7, s("GERENTE"), s("G"));
    b.dm->iCodLogado = 5;
    b.dm->sLogado = s("JOAO");
    direito(7, 95, 0);
    struct Caso {
        const char* nome;
        int d95, d56;
        QList<TMensagensRoteiro::TentativaID> tentativas;
        bool pedeSalvar;
        bool abre;
        int identificacoes;
    } casos[] = {
        {"allowed, 56 blocked: menu at once", 0, 1, {}, true, true, 0},
        {"blocked: identification, cancelled", 1, 1, {{.cancela = true}}, true, false, 1},
        {"blocked: another user authorises", 1, 1, {{s("GERENTE"), s("G")}}, true, true, 1},
        {"allowed but 56 allowed: identify anyway", 0, 0, {{.cancela = true}}, true, false, 1},
        {"pending edits not settled: nothing asked", 0, 1, {}, false, false, 0},
    };
    QWidget janela;
    for (const Caso& c : casos) {
        b.Sql(s("DELETE FROM TAB_CAD_PER WHERE CM_COD_USR = 5"));
        direito(5, 95, c.d95);
        direito(5, 56, c.d56);
        b.msg.pedidosID.clear();
        b.msg.tentativasID = c.tentativas;
        TAcoesExclusaoProd acoes(*b.dm, &janela);
        acoes.PedeSalvar = [&] { return c.pedeSalvar; };
        acoes.BtnExcluirProdClick();
        EXPECT_EQ(acoes.PopDelProd->isVisible(), c.abre) << c.nome;
        EXPECT_EQ(b.msg.pedidosID.size(), c.identificacoes) << c.nome;
        if (!b.msg.pedidosID.isEmpty())
            EXPECT_EQ(b.msg.pedidosID[0].iCodTel, 95) << c.nome;
        acoes.PopDelProd->hide();
    }
}

TEST_F(ExclusaoProd, MenuItemsDeleteAndAskTheRegisterToReload)
{
    produto(3, s("C"));
    produto(4, s("D"));
    QWidget janela;
    TAcoesExclusaoProd acoes(*b.dm, &janela);
    EXPECT_EQ(acoes.Selecionadonajanela1->text(), s("Selecionado na janela"));
    EXPECT_EQ(acoes.Todososprodutoscadastrados1->text(), s("Todos os produtos cadastrados"));
    int recargas = 0;
    QObject::connect(&acoes, &TAcoesExclusaoProd::Excluidos, [&] { ++recargas; });
    acoes.CodigoAtual = [] { return 4; };
    b.msg.respostas = {true};
    acoes.Selecionadonajanela1->trigger();
    EXPECT_EQ(recargas, 1);
    EXPECT_EQ(acoes.Exclusao().MaiorCodigo(), 3);
    acoes.Exclusao().FazBackup = [](const QString&, QString& erro) {
        erro = s("sem espaço");
        return false;
    };
    b.msg.letras = {true};
    acoes.Todososprodutoscadastrados1->trigger();
    EXPECT_EQ(recargas, 1);
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_CAD_PROD")), 1);
}

TEST(BackupServidor, TheServersBackupServiceWritesTheFileHere)
{
    TServidorFirebird servidor(s("segredo1"));
    QTemporaryDir dir;
    const QString banco = dir.filePath(s("SRV.CDB"));
    const fb::Credenciais cred{s("SYSDBA"), s("segredo1")};
    fb::CriaBanco(servidor.Nome(banco), cred);
    ASSERT_EQ(contaEm(servidor.Nome(banco), cred.senha, s("SELECT COUNT(*) FROM TAB_CAD_PROD"),
                            {s("CREATE TABLE TAB_CAD_PROD (CM_COD_EST INTEGER)"),
                             s("INSERT INTO TAB_CAD_PROD VALUES (1)"), s("INSERT INTO TAB_CAD_PROD VALUES (2)")}),
              2);
    const QString fbk = dir.filePath(s("copia.fbk"));
    fb::Backup(servidor.Servidor(), banco, fbk, cred);
    // Restored here by the embedded engine, the copy holds the server's rows.
    const QString restaurado = dir.filePath(s("LOCAL.CDB"));
    fb::Restaura(QString(), fbk, restaurado, cred, 4096, 100);
    EXPECT_EQ(contaEm(restaurado, cred.senha, s("SELECT COUNT(*) FROM TAB_CAD_PROD")), 2);
    // A wrong password is refused and leaves no file behind.
    const QString outro = dir.filePath(s("outro.fbk"));
    EXPECT_THROW(fb::Backup(servidor.Servidor(), banco, outro, {s("SYSDBA"), s("errada")}), std::runtime_error);
    EXPECT_FALSE(QFileInfo::exists(outro));
}

TEST(ExclusaoProdServidor, DeletingAllOnAServerBacksUpThroughItsServiceManager)
{
    // A server-mode installation with a server of its own; the database password is the
    // installation's secret, as the program keeps it.
    const QString senha = s("segredo2");
    TServidorFirebird srv(senha);
    TTesteInstalacao inst;
    inst.Escreve(s("Firebird20.txt"));
    Instalacao::GravaSegredo(s("BancoDeDados/SenhaSYSDBA"), senha);
    Instalacao::GravaConfig(s("Firebird/Conf"), srv.Conf());
    const QString banco = inst.Caminho(s("DB/ZAVOR.CDB"));
    QDir().mkpath(QFileInfo(banco).absolutePath());
    fb::CriaBanco(srv.Nome(banco), {s("SYSDBA"), senha});
    inst.Escreve(s("zvnetwork.net"),
                 s("[NETCFG]\r\nKRIPTO=N\r\nADDDB=%1\r\nADDIP=127.0.0.1\r\n").arg(srv.Nome(banco)).toUtf8());
    TMensagensRoteiro msg;
    TDMPrincipal dm(msg);
    dm.sCaminhoPrograma = inst.Caminho(s("Quellox"));
    dm.AtualizaDatabase();
    ASSERT_FALSE(dm.bProblemas) << msg.Textos().join(QLatin1Char('\n')).toStdString();
    ASSERT_FALSE(dm.bEmbarcado);
    {
        QSqlQuery q(dm.DBAUTO());
        ASSERT_TRUE(q.exec(s("CREATE TABLE TAB_CAD_PROD (CM_COD_EST INTEGER NOT NULL PRIMARY KEY, CM_DES_PROD VARCHAR(20))")));
        ASSERT_TRUE(q.exec(s("INSERT INTO TAB_CAD_PROD VALUES (1, 'A')")));
        ASSERT_TRUE(q.exec(s("INSERT INTO TAB_CAD_PROD VALUES (2, 'B')")));
    }
    TExclusaoProd e(dm);
    msg.letras = {true};
    ASSERT_TRUE(e.ExcluiTodos()) << msg.Textos().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(e.MaiorCodigo(), 0);
    const QString fbk = inst.Caminho(s("BeforeApagaESTQ.FBK"));
    ASSERT_TRUE(QFileInfo::exists(fbk));
    const QString restaurado = inst.Caminho(s("RESTAURADO.CDB"));
    fb::Restaura(QString(), fbk, restaurado, {s("SYSDBA"), senha}, 4096, 100);
    EXPECT_EQ(contaEm(restaurado, senha, s("SELECT COUNT(*) FROM TAB_CAD_PROD")), 2);
}
