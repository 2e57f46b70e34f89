// The start of the program as a whole: command-line words, the opening log, scripts-only runs
// and the main window's panels after the start.
#include "core/Codificacao.h"
#include "principal/FrmPrincipal.h"
#include "principal/FrmStatusBar.h"
#include "support/Ambiente.h"

#include <QFile>
#include <QLabel>
#include <QRegularExpression>
#include <QSqlQuery>

#include <gtest/gtest.h>

namespace {
QStringList linhasLog(const TTesteInstalacao& inst, QByteArray* bruto = nullptr)
{
    QFile f(inst.Caminho(QStringLiteral("LOGABERTURA.TXT")));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray b = f.readAll();
    if (bruto)
        *bruto = b;
    return Codificacao::DeWindows1252(b).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}
QString passo(const QString& linha)
{
    return linha.section(QLatin1Char(';'), 0, 0);
}
} // namespace

TEST(Abertura, OpeningLogWritesEveryStepInOrderAndTheProgramEndsByItself)
{
    TTesteInstalacao inst;
    inst.Escreve(QStringLiteral("LOGABERTURA.TXT"), "LINHA ANTIGA;01/01/2020 00:00:00;\r\n");
    QString saida;
    ASSERT_EQ(RodaQuellox(inst.Pasta(), {QStringLiteral("xxlogaberturayy")}, 60000, &saida), 0) << saida.toStdString();
    QByteArray bruto;
    const QStringList linhas = linhasLog(inst, &bruto);
    ASSERT_FALSE(linhas.isEmpty());
    EXPECT_TRUE(bruto.endsWith("\r\n"));
    EXPECT_FALSE(bruto.contains("LINHA ANTIGA"));
    static const QRegularExpression formato(QStringLiteral("^[^;]+;\\d{2}/\\d{2}/\\d{4} \\d{2}:\\d{2}:\\d{2};$"));
    for (const QString& l : linhas)
        EXPECT_TRUE(formato.match(l).hasMatch()) << l.toStdString();
    QStringList passos;
    for (const QString& l : linhas)
        passos << passo(l);
    const QStringList esperados = {
        QStringLiteral("SETWINDOWLONG"), QStringLiteral("EXECOES"), QStringLiteral("FUNCOES"), QStringLiteral("DM1"),
        QStringLiteral("DM1 - INFO"), QStringLiteral("DM1 - INFO [OK]"), QStringLiteral("STATUSBAR"), QStringLiteral("BOTOES"),
        QStringLiteral("PRIMEIRA ABERTURA"), QStringLiteral("CRIA DIRETORIO RESTAURAR"), QStringLiteral("CRIA ARQUIVOS"),
        QStringLiteral("CRIA ARQUIVOS [OK]"), QStringLiteral("NOME PC[OK]"), QStringLiteral("APAGA ARQUIVOS RAV"),
        QStringLiteral("SUPORTE.EXE  [OK]"), QStringLiteral("LOGIN"), QStringLiteral("LOGIN - CONECTA BD"),
        QStringLiteral("LOGIN - CONECTA BD [OK]"), QStringLiteral("LOGIN - TM1"), QStringLiteral("LOGIN [TRUE]"),
        QStringLiteral("LOGIN [OK]"), QStringLiteral("TESTE INTERNET"), QStringLiteral("INTERNET [FALSE]"),
        QStringLiteral("AJUSTA ABA"), QStringLiteral("APAGA BMPS"), QStringLiteral("APAGA BMPS[OK]")};
    int ultimo = -1;
    for (const QString& e : esperados) {
        const int i = passos.indexOf(e, ultimo + 1);
        EXPECT_GT(i, ultimo) << "missing or out of order: " << e.toStdString();
        if (i > ultimo)
            ultimo = i;
    }
    EXPECT_TRUE(inst.Existe(QStringLiteral("RESTAURAR")));
    // A second start is no longer the first opening.
    ASSERT_EQ(RodaQuellox(inst.Pasta(), {QStringLiteral("logabertura")}), 0);
    QStringList segunda;
    for (const QString& l : linhasLog(inst))
        segunda << passo(l);
    EXPECT_FALSE(segunda.contains(QStringLiteral("PRIMEIRA ABERTURA")));
    EXPECT_TRUE(segunda.contains(QStringLiteral("LOGIN [TRUE]")));
}

TEST(Abertura, OnlyTheFirstArgumentCountsAndWordsAreCaseSensitive)
{
    struct Caso {
        QStringList args;
        bool log;
    } casos[] = {
        {{QStringLiteral("scriptsonly"), QStringLiteral("logabertura")}, false},
        {{QStringLiteral("scriptsonlyLOGABERTURA")}, false},
        {{QStringLiteral("scriptsonly+logabertura")}, true},
    };
    for (const Caso& c : casos) {
        TTesteInstalacao inst;
        ASSERT_EQ(RodaQuellox(inst.Pasta(), c.args), 0) << c.args.join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(inst.Existe(QStringLiteral("LOGABERTURA.TXT")), c.log) << c.args.join(QLatin1Char(' ')).toStdString();
    }
}

TEST(Abertura, ScriptsOnlyMakesTheThreeDatabasesAndEnds)
{
    TTesteInstalacao inst;
    ASSERT_EQ(RodaQuellox(inst.Pasta(), {QStringLiteral("scriptsonly")}), 0);
    for (const char* n : {"ZAVOR.CDB", "LOG.CDB", "FOTOS.CDB"})
        EXPECT_TRUE(inst.Existe(QString::fromLatin1(n))) << n;
    TMensagensRoteiro msg;
    TDMPrincipal dm(msg);
    dm.AtualizaDatabase();
    ASSERT_FALSE(dm.bProblemas);
    QSqlQuery q(dm.DBAUTO());
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT COUNT(*) FROM TAB_VER_SCRIPT")) && q.next());
    EXPECT_GT(q.value(0).toInt(), 0);
    // Nothing left to run.
    EXPECT_TRUE(dm.ExecutaScriptsPendentes());
    EXPECT_TRUE(msg.ditas.isEmpty());
}

TEST(Abertura, FailedStartEndsTheProgramWithAnErrorCode)
{
    TTesteInstalacao inst;
    inst.Escreve(QStringLiteral("ZAVOR.CDB"), QByteArray(8192, 'x'));
    QString saida;
    EXPECT_EQ(RodaQuellox(inst.Pasta(), {QStringLiteral("scriptsonly")}, 60000, &saida), 1);
    EXPECT_TRUE(saida.contains(QStringLiteral("Não foi possível comunicar-se com a base de dados"))) << saida.toStdString();
}

class JanelaPrincipal : public ::testing::Test {
protected:
    TTesteInstalacao inst;
    TMensagensRoteiro msg;
    void SetUp() override { inst.CopiaBasesModelo(); }
};

TEST_F(JanelaPrincipal, PanelsAfterTheStartOfTheBuiltInUser)
{
    TDMPrincipal dm(msg);
    TfrmPrincipal frm(dm);
    frm.FormCreate({QStringLiteral("/opt/quellox/Quellox")});
    ASSERT_FALSE(dm.bProblemas) << msg.Textos().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(dm.sLogado, QStringLiteral("SISTEMA"));
    EXPECT_EQ(dm.iCodLogado, -1);
    EXPECT_EQ(frm.windowTitle(), QStringLiteral("Sistema Zavor"));
    auto texto = [&](const char* nome) { return frm.findChild<QLabel*>(QString::fromLatin1(nome))->text(); };
    EXPECT_EQ(texto("PnlVersao"), QStringLiteral("Versão : 2017.05.22-A"));
    EXPECT_EQ(dm.sVerErro, QStringLiteral("2017.05.22-A"));
    EXPECT_EQ(texto("PnlServidor"), QStringLiteral("SERVIDOR"));
    EXPECT_EQ(texto("PnlLog"), QStringLiteral("LOG: Conectado"));
    EXPECT_EQ(texto("PnlFotos"), QStringLiteral("FOTOS: Conectado"));
    EXPECT_EQ(texto("PnlUsuario"), QString());
    EXPECT_TRUE(texto("PnlIP").startsWith(QStringLiteral("IP: ")));
    EXPECT_FALSE(texto("PnlIP").contains(QStringLiteral("[ALERTA]")));
    // The trade name "FANTASIA" of a new database shows the product name.
    EXPECT_EQ(texto("lblFantasia"), QStringLiteral("QUELLOX"));
    EXPECT_FALSE(dm.sNomePC.isEmpty());
    EXPECT_EQ(dm.sNomePC, TDMPrincipal::LimpaString(dm.sNomePC.toUpper()));
}

TEST_F(JanelaPrincipal, TradeNameStationAndSignedInUser)
{
    TDMPrincipal prep(msg);
    prep.AtualizaDatabase();
    {
        QSqlQuery q(prep.DBAUTO());
        q.prepare(QStringLiteral("UPDATE TAB_CAD_AUT SET CM_FAN_TAS = :F, CM_LOGIN = :L"));
        q.bindValue(QStringLiteral(":F"), QStringLiteral("Oficina São José"));
        q.bindValue(QStringLiteral(":L"), TDMPrincipal::Kripto(QStringLiteral("login-do-cliente")));
        ASSERT_TRUE(q.exec());
    }
    prep.CloseBD();
    prep.DBLOG().close();
    prep.DBFOTO().close();

    TDMPrincipal dm(msg);
    TfrmPrincipal frm(dm);
    frm.FormCreate({QStringLiteral("//SERVIDOR/ZAVOR/Quellox")});
    ASSERT_FALSE(dm.bProblemas);
    EXPECT_TRUE(dm.bEstacao);
    EXPECT_EQ(frm.findChild<QLabel*>(QStringLiteral("PnlServidor"))->text(), QStringLiteral("ESTAÇÃO"));
    EXPECT_EQ(frm.findChild<QLabel*>(QStringLiteral("lblFantasia"))->text(), QStringLiteral("Oficina São José"));
    EXPECT_EQ(dm.sLoginSIST, QStringLiteral("login-do-cliente"));
}
