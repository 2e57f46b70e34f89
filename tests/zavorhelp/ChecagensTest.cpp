// The support utility's checks: the date and screen rules, the editions found, the engine's
// service and version lines, "STOPONOK", the user's request and the repair of what is flagged.
#include "ApoioZavorHelp.h"

#include "app/zavorhelp/FrmCorrige.h"
#include "app/zavorhelp/FrmPrincipal.h"
#include "support/TelaX.h"

#include <QComboBox>
#include <QGroupBox>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QLocale>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

using namespace ZavorHelp;

TEST(ZavorHelpRegras, DateFormats)
{
    const struct {
        const char* formato;
        bool ok;
    } casos[] = {
        {"dd/MM/yyyy", true}, {"dd/mm/aaaa", true}, {"DD/MM/YYYY", true}, {"d/M/yyyy", true},  {"dd/MM/yy", true},
        {"MM/dd/yyyy", false}, {"yyyy/MM/dd", false}, {"dd-MM-yyyy", false}, {"dd.MM.yyyy", false}, {"dd/MM/yyy", false},
        {"dd/MM", false},      {"", false},
    };
    for (const auto& c : casos)
        EXPECT_EQ(DataCorreta(QString::fromLatin1(c.formato)), c.ok) << c.formato;
    // The workstations' own formats, by what the program reads: day/month/year passes whatever the
    // year's width (Brazil, Portugal's two digits, Britain), month first or dots do not.
    const struct {
        QLocale::Language lingua;
        QLocale::Territory pais;
        bool ok;
    } locais[] = {{QLocale::Portuguese, QLocale::Brazil, true},
                  {QLocale::Portuguese, QLocale::Portugal, true},
                  {QLocale::English, QLocale::UnitedKingdom, true},
                  {QLocale::English, QLocale::UnitedStates, false},
                  {QLocale::German, QLocale::Germany, false}};
    for (const auto& l : locais) {
        const QString f = QLocale(l.lingua, l.pais).dateFormat(QLocale::ShortFormat);
        EXPECT_EQ(DataCorreta(f), l.ok) << f.toStdString();
    }
}

TEST(ZavorHelpRegras, ScreenSizes)
{
    const struct {
        int w, h;
        bool ok;
    } casos[] = {{1024, 768, true}, {1920, 1080, true}, {1023, 768, false}, {1280, 720, false}, {1366, 700, false}, {0, 0, false}};
    for (const auto& c : casos)
        EXPECT_EQ(TelaCorreta(QSize(c.w, c.h)), c.ok) << c.w << "x" << c.h;
}

// The child's side: the rule on the real primary screen the platform gives this process.
TEST(ZavorHelpTelaFilho, TheScreenRuleReadsThePrimaryScreen)
{
    const QByteArray esperado = qgetenv("ZH_TELA_ESPERADA");
    if (esperado.isEmpty())
        GTEST_SKIP() << "run by ZavorHelpTela";
    const QList<QByteArray> partes = esperado.split(' ');
    ASSERT_EQ(partes.size(), 3);
    EXPECT_EQ(TamanhoTelaPrimaria(), QSize(partes[0].toInt(), partes[1].toInt()));
    TMaquina m;
    TRespostasRoteiro r;
    TAmbiente a = m.Ambiente();
    a.tamanhoTela = TamanhoTelaPrimaria;
    TAjuda ajuda(a, r);
    ajuda.Inicia({});
    EXPECT_EQ(ajuda.Verifica().bMonitor, partes[2] == "erro");
}

namespace {

int rodaFilho(const QString& plataforma, const QString& esperado, QString& saida)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), plataforma);
    env.insert(QStringLiteral("ZH_TELA_ESPERADA"), esperado);
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=ZavorHelpTelaFilho.*")});
    const bool fim = p.waitForFinished(120000);
    if (!fim)
        p.kill();
    p.waitForFinished();
    saida = QString::fromLocal8Bit(p.readAll());
    return fim && p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

QString configOffscreen(const QTemporaryDir& d, int w, int h)
{
    const QString caminho = d.filePath(QStringLiteral("tela_%1x%2.json").arg(w).arg(h));
    QFile f(caminho);
    f.open(QIODevice::WriteOnly);
    f.write(QStringLiteral("{\"screens\":[{\"name\":\"t\",\"x\":0,\"y\":0,\"width\":%1,\"height\":%2,"
                           "\"logicalDpi\":96,\"logicalBaseDpi\":96,\"dpr\":1}]}")
                .arg(w)
                .arg(h)
                .toUtf8());
    return caminho;
}

} // namespace

// The screen rule on real screens: offscreen screens of the sizes at the limit, and an X server
// (Xvfb at 1024 x 768).
TEST(ZavorHelpTela, TheRuleOnScreensOfEachSize)
{
    QTemporaryDir d;
    const struct {
        int w, h;
        const char* resultado;
    } casos[] = {{1023, 768, "erro"}, {1024, 768, "ok"}, {1366, 700, "erro"}};
    for (const auto& c : casos) {
        QString saida;
        const QString plataforma = QStringLiteral("offscreen:configfile=") + configOffscreen(d, c.w, c.h);
        EXPECT_EQ(rodaFilho(plataforma, QStringLiteral("%1 %2 %3").arg(c.w).arg(c.h).arg(QString::fromLatin1(c.resultado)), saida), 0)
            << c.w << "x" << c.h << "\n"
            << saida.toStdString();
        EXPECT_TRUE(saida.contains(QLatin1String("[  PASSED  ] 1 test"))) << saida.toStdString();
    }
    TTelaX tela;
    if (!tela.Pronta())
        GTEST_SKIP() << tela.Erro().toStdString();
    QString saida;
    EXPECT_EQ(tela.RodaTestes(QStringLiteral("ZavorHelpTelaFilho.*"), &saida, {QStringLiteral("ZH_TELA_ESPERADA=1024 768 ok")}), 0)
        << saida.toStdString();
    EXPECT_TRUE(saida.contains(QLatin1String("[  PASSED  ] 1 test"))) << saida.toStdString();
}

// Two editions found in any case: both listed in table order, the last chosen, its folder
// button named after it and only its flag kept.
TEST(ZavorHelpJanela, EditionsFoundAreListedAndTheLastOneIsChosen)
{
    TMaquina m;
    m.Edicao(QStringLiteral("AutoZavor"));
    m.Edicao(QStringLiteral("galvin"));
    m.Edicao(QStringLiteral("nao_e_edicao"));
    TRespostasRoteiro r;
    TFrmPrincipal j(m.Ambiente(), r, {}, {});
    ASSERT_EQ(j.CmbSistema->count(), 2);
    EXPECT_EQ(j.CmbSistema->itemText(0), QStringLiteral("GALVIN"));
    EXPECT_EQ(j.CmbSistema->itemText(1), QStringLiteral("AUTOZAVOR"));
    EXPECT_EQ(j.CmbSistema->currentText(), QStringLiteral("AUTOZAVOR"));
    EXPECT_FALSE(j.Btnabridir->isHidden());
    EXPECT_EQ(j.Btnabridir->text(), QStringLiteral("Abrir pasta do AUTOZAVOR"));
    EXPECT_EQ(j.Ajuda().Escolhida(), QStringLiteral("AUTOZAVOR"));
    EXPECT_TRUE(j.Ajuda().PastaEscolhida().endsWith(QLatin1String("/AutoZavor")));
    // A start without problems tells nothing.
    EXPECT_TRUE(r.avisos.isEmpty());
    EXPECT_TRUE(j.BtnCorrigir->isHidden());
    EXPECT_FALSE(j.ImgDataOk->isHidden());
    EXPECT_TRUE(j.ImgDataErro->isHidden());

    j.CmbSistema->setCurrentIndex(0);
    EXPECT_EQ(j.Ajuda().Escolhida(), QStringLiteral("GALVIN"));
    EXPECT_EQ(j.Btnabridir->text(), QStringLiteral("Abrir pasta do GALVIN"));
}

TEST(ZavorHelpJanela, NoEditionFolderLeavesTheListEmptyAndStillChecksDateAndScreen)
{
    TMaquina m;
    m.formato = QStringLiteral("MM/dd/yyyy");
    TRespostasRoteiro r;
    TFrmPrincipal j(m.Ambiente(), r, {}, {});
    EXPECT_EQ(j.CmbSistema->count(), 0);
    EXPECT_TRUE(j.Btnabridir->isHidden());
    EXPECT_FALSE(j.Ajuda().Existe());
    EXPECT_TRUE(j.Ajuda().Estado().bData);
    EXPECT_FALSE(j.ImgDataErro->isHidden());
    EXPECT_TRUE(j.LblFireRodando->isHidden());
    EXPECT_TRUE(j.ImgFirebirdErro->isHidden() && j.ImgFirebirdOk->isHidden());
    EXPECT_FALSE(j.BtnCorrigir->isHidden());
}

// The service and version lines show only in server mode (the marker beside the edition); the
// service is asked of systemctl, and the last engine folder found decides the version.
TEST(ZavorHelpChecagem, ServiceAndEngineVersionInServerMode)
{
    const struct {
        const char* caso;
        bool marcador;
        bool rodando;
        QStringList motores;
        bool bFirebird, bVersao;
        const char* dir; // the folder found, "" none
    } casos[] = {
        {"embedded: nothing asked", false, false, {QStringLiteral("usr/lib/firebird/2.5")}, false, false, ""},
        {"3.0 only, running", true, true, {QStringLiteral("usr/lib/x86_64-linux-gnu/firebird/3.0")}, false, false,
         "usr/lib/x86_64-linux-gnu/firebird/3.0"},
        {"3.0 and 4.0: the later wins", true, true,
         {QStringLiteral("usr/lib/firebird/3.0"), QStringLiteral("usr/lib/firebird/4.0")}, false, true, "usr/lib/firebird/4.0"},
        {"2.5 and 3.0: 3.0 wins", true, true, {QStringLiteral("usr/lib/firebird/2.5"), QStringLiteral("usr/lib/firebird/3.0")},
         false, false, "usr/lib/firebird/3.0"},
        {"no engine folder, stopped", true, false, {}, true, true, ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        TMaquina m;
        const QString pasta = m.Edicao(QStringLiteral("QUELLOX"));
        if (c.marcador)
            m.Arquivo(pasta + QStringLiteral("/Firebird20.txt"));
        m.Servico(c.rodando);
        for (const QString& mt : c.motores)
            m.Motor(mt);
        TRespostasRoteiro r;
        TFrmPrincipal j(m.Ambiente(), r, {}, {});
        const TAjuda::TEstado e = j.Ajuda().Estado();
        EXPECT_EQ(e.bFirebirdVisivel, c.marcador);
        EXPECT_EQ(e.bFirebird, c.bFirebird);
        EXPECT_EQ(e.bVersao, c.bVersao);
        EXPECT_EQ(j.Ajuda().Dir(), *c.dir ? m.Sistema() + QLatin1Char('/') + QString::fromLatin1(c.dir) : QString());
        EXPECT_EQ(!j.LblFireRodando->isHidden(), c.marcador);
        EXPECT_EQ(!j.ImgFirebirdErro->isHidden(), c.marcador && c.bFirebird);
        EXPECT_EQ(!j.ImgVerFireErro->isHidden(), c.marcador && c.bVersao);
        EXPECT_EQ(m.LogSystemctl().contains(QLatin1String("is-active firebird3.0")), c.marcador);
    }
}

// Choosing an edition without the marker hides the engine lines and clears their flags.
TEST(ZavorHelpChecagem, AnEditionWithoutTheMarkerClearsTheEngineFlags)
{
    TMaquina m;
    m.Arquivo(m.Edicao(QStringLiteral("QUELLOXBOX")) + QStringLiteral("/firebird20.TXT"));
    m.Edicao(QStringLiteral("GALVIN"));
    m.Servico(false);
    TRespostasRoteiro r;
    TFrmPrincipal j(m.Ambiente(), r, {}, {});
    EXPECT_EQ(j.CmbSistema->currentText(), QStringLiteral("QUELLOXBOX"));
    EXPECT_TRUE(j.Ajuda().Estado().bFirebird);
    EXPECT_FALSE(j.ImgFirebirdErro->isHidden());
    j.CmbSistema->setCurrentText(QStringLiteral("GALVIN"));
    EXPECT_FALSE(j.Ajuda().Estado().bFirebird);
    EXPECT_FALSE(j.Ajuda().Estado().bVersao);
    EXPECT_TRUE(j.LblFireRodando->isHidden());
    EXPECT_TRUE(j.LblVersaoFire->isHidden());
    for (QLabel* l : {j.ImgFirebirdOk, j.ImgFirebirdErro, j.ImgVersFireOk, j.ImgVerFireErro})
        EXPECT_TRUE(l->isHidden()) << l->objectName().toStdString();
}

// "STOPONOK" ends a check that finds nothing wrong, and only that.
TEST(ZavorHelpChecagem, StopOnOkEndsOnlyACleanCheck)
{
    const struct {
        const char* caso;
        QStringList args;
        const char* formato;
        bool encerra;
    } casos[] = {
        {"clean", {QStringLiteral("STOPONOK")}, "dd/MM/yyyy", true},
        {"wrong date", {QStringLiteral("STOPONOK")}, "MM/dd/yyyy", false},
        {"lower case", {QStringLiteral("stoponok")}, "dd/MM/yyyy", false},
        {"second argument", {QStringLiteral("X"), QStringLiteral("STOPONOK")}, "dd/MM/yyyy", false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        TMaquina m;
        m.formato = QString::fromLatin1(c.formato);
        TRespostasRoteiro r;
        int fins = 0;
        TAjuda ajuda(m.Ambiente(), r);
        ajuda.encerra = [&] { ++fins; };
        ajuda.Inicia(c.args);
        ajuda.Escolhe(QString());
        EXPECT_EQ(ajuda.Encerrar(), c.encerra);
        EXPECT_EQ(fins, c.encerra ? 1 : 0);
        EXPECT_TRUE(r.avisos.isEmpty());
    }
}

// The program itself, as support starts it: on a right machine it ends by itself.
TEST(ZavorHelpPrograma, StopOnOkOnARightMachineEndsTheProgram)
{
    TMaquina m;
    m.Edicao(QStringLiteral("QUELLOX"));
    QTemporaryDir d;
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen:configfile=") + configOffscreen(d, 1280, 1024));
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("pt_BR.UTF-8"));
    env.insert(QStringLiteral("ZAVOR_HELP_RAIZ"), m.Raiz());
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral(QUELLOX_ZAVORHELP), {QStringLiteral("STOPONOK")});
    const bool fim = p.waitForFinished(60000);
    if (!fim) {
        p.kill();
        p.waitForFinished();
    }
    ASSERT_TRUE(fim) << "ZavorHelp did not end by itself: " << p.readAll().toStdString();
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 0);
}

// The user's press of "Verificar configurações acima" is what makes a clean check say so; it
// still counts after a check with problems, for a later one started by choosing an edition.
TEST(ZavorHelpChecagem, OnlyTheUsersRequestReportsACleanCheck)
{
    TMaquina m;
    m.Edicao(QStringLiteral("GALVIN"));
    m.Edicao(QStringLiteral("KELBRIN"));
    TRespostasRoteiro r;
    TFrmPrincipal j(m.Ambiente(), r, {}, {});
    j.show();
    EXPECT_TRUE(r.avisos.isEmpty());
    QTest::mouseClick(j.btnVerificar, Qt::LeftButton);
    ASSERT_EQ(r.Textos(), QStringList{QStringLiteral("Nenhum problema encontrado.")});
    EXPECT_EQ(r.avisos.last().second, QStringLiteral("Aviso"));
    EXPECT_FALSE(j.Ajuda().bBotao);

    // Changing the edition alone tells nothing.
    j.CmbSistema->setCurrentText(QStringLiteral("GALVIN"));
    EXPECT_EQ(r.avisos.size(), 1);

    // A press while the date is wrong, then a right date and another edition: the request stands.
    m.formato = QStringLiteral("MM/dd/yyyy");
    QTest::mouseClick(j.btnVerificar, Qt::LeftButton);
    EXPECT_EQ(r.avisos.size(), 1);
    EXPECT_TRUE(j.Ajuda().bBotao);
    m.formato = QStringLiteral("dd/MM/yyyy");
    j.CmbSistema->setCurrentText(QStringLiteral("KELBRIN"));
    EXPECT_EQ(r.avisos.size(), 2);
    EXPECT_EQ(r.Ultimo(), QStringLiteral("Nenhum problema encontrado."));
}

TEST(ZavorHelpCorrige, NothingFlaggedOnlyTells)
{
    TMaquina m;
    TRespostasRoteiro r;
    TAjuda ajuda(m.Ambiente(), r);
    ajuda.Inicia({});
    ajuda.Escolhe(QString());
    ajuda.Corrige();
    EXPECT_EQ(r.Textos(), QStringList{QStringLiteral("Nenhum problema encontrado.")});
    EXPECT_TRUE(r.perguntas.isEmpty());
}

// The date repair: Yes where the format can be set ends the utility after its message; No (or a
// format that cannot be set from here) opens the guidance window instead.
TEST(ZavorHelpCorrige, DateFormatRepair)
{
    const struct {
        const char* caso;
        bool sim;
        bool altera;
        bool janela, encerra;
    } casos[] = {
        {"yes, set", true, true, false, true},
        {"yes, cannot be set", true, false, true, false},
        {"no", false, true, true, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        TMaquina m;
        m.formato = QStringLiteral("MM/dd/yyyy");
        TRespostasRoteiro r;
        r.roteiro = {c.sim};
        TAmbiente a = m.Ambiente();
        QString pedido;
        a.alteraFormatoData = [&](const QString& f) {
            pedido = f;
            if (c.altera)
                m.formato = f;
            return c.altera;
        };
        TAjuda ajuda(a, r);
        int janelas = 0, fins = 0;
        ajuda.abreJanelaData = [&] { ++janelas; };
        ajuda.encerra = [&] { ++fins; };
        ajuda.Inicia({});
        ajuda.Escolhe(QString());
        ASSERT_TRUE(ajuda.Estado().bData);
        ajuda.Corrige();
        EXPECT_EQ(janelas, c.janela ? 1 : 0);
        EXPECT_EQ(ajuda.Encerrar(), c.encerra);
        EXPECT_EQ(fins > 0, c.encerra);
        if (c.encerra) {
            EXPECT_EQ(pedido, QStringLiteral("dd/MM/yyyy"));
            EXPECT_TRUE(r.Textos().contains(QStringLiteral("Formato de data do sistema alterado com sucesso!")));
            EXPECT_TRUE(r.Textos().filter(QStringLiteral("É necessário fechar o ZAVOR-HELP")).size() == 1);
            EXPECT_FALSE(ajuda.Estado().bData);
        }
    }
}

// The screen repair opens its guidance window; the engine's version is mended through the
// package manager, no folder deleted; a stopped service is started through systemctl, never
// killed, and a start that fails is told.
TEST(ZavorHelpCorrige, ScreenVersionAndServiceRepairs)
{
    TMaquina m;
    m.tela = QSize(1366, 700);
    m.Arquivo(m.Edicao(QStringLiteral("QUELLOX")) + QStringLiteral("/Firebird20.txt"));
    m.Motor(QStringLiteral("usr/lib/firebird/4.0"));
    m.Servico(false);
    m.Codigo("start", 1);
    TRespostasRoteiro r;
    r.roteiro = {true};
    TAjuda ajuda(m.Ambiente(), r);
    int telas = 0;
    ajuda.abreJanelaResolucao = [&] { ++telas; };
    ajuda.Inicia({});
    ajuda.Escolhe(QStringLiteral("QUELLOX"));
    ASSERT_TRUE(ajuda.Estado().bMonitor && ajuda.Estado().bVersao && ajuda.Estado().bFirebird);
    ajuda.Corrige();
    EXPECT_EQ(telas, 1);
    EXPECT_TRUE(QFileInfo(m.Sistema() + QStringLiteral("/usr/lib/firebird/4.0")).isDir());
    const QStringList t = r.Textos();
    EXPECT_EQ(t.value(0), s("Foi detectada a instalação de uma versão do Firebird diferente de 2.0 em seu Windows. \r"
                             "Isso pode impedir o sistema ZAVOR de funcionar."));
    EXPECT_TRUE(t.value(1).contains(QLatin1String("firebird3.0-server"))) << t.value(1).toStdString();
    EXPECT_TRUE(t.value(1).contains(QLatin1String("Nenhum arquivo foi apagado.")));
    EXPECT_EQ(t.value(2), s("Não foi possível iniciar o Firebird 2.0 ."));
    EXPECT_TRUE(m.LogSystemctl().contains(QLatin1String("start firebird3.0")));
    EXPECT_FALSE(m.LogSystemctl().contains(QLatin1String("kill")));

    // A start that succeeds is not told; the check then sees the service running.
    m.Codigo("start", 0);
    m.Servico(true);
    TRespostasRoteiro r2;
    TAjuda outra(m.Ambiente(), r2);
    outra.Inicia({});
    m.Servico(false);
    outra.Escolhe(QStringLiteral("QUELLOX"));
    m.Servico(true);
    outra.Corrige();
    EXPECT_FALSE(r2.Textos().contains(s("Não foi possível iniciar o Firebird 2.0 .")));
    EXPECT_FALSE(outra.Estado().bFirebird);
}

// The guidance windows: each opens with its error picture; the date button tells only a right
// format, the resolution button always tells.
TEST(ZavorHelpJanelasGuia, ButtonsRetestAndTell)
{
    TMaquina m;
    TRespostasRoteiro r;
    TAmbiente a = m.Ambiente();
    QStringList soltos;
    a.solta = [&](const QString& p, const QStringList&) {
        soltos << p;
        return false;
    };
    TAjuda ajuda(a, r);
    m.formato = QStringLiteral("MM/dd/yyyy");
    TFrmCorrigiData data(ajuda);
    EXPECT_FALSE(data.ImgErro->isHidden());
    EXPECT_TRUE(data.ImgOk->isHidden());
    EXPECT_EQ(data.ImgErro->objectName(), QStringLiteral("ImgDataErro"));
    EXPECT_EQ(data.lblConfigData->text(), s("Clique aqui para abrir as configurações  de data do seu computador "));
    data.btnConfere->click();
    EXPECT_TRUE(r.avisos.isEmpty());
    m.formato = QStringLiteral("dd/mm/aaaa");
    data.btnConfere->click();
    EXPECT_EQ(r.Textos(), QStringList{s("Formato da data configurado com sucesso!")});
    EXPECT_FALSE(data.ImgOk->isHidden());

    r.avisos.clear();
    m.tela = QSize(1023, 768);
    TFrmCorrigeResolucao tela(ajuda);
    EXPECT_FALSE(tela.ImgErro->isHidden());
    tela.btnConfere->click();
    m.tela = QSize(1024, 768);
    tela.btnConfere->click();
    ASSERT_EQ(r.avisos.size(), 2);
    EXPECT_EQ(r.avisos[0], qMakePair(s("A resolução ainda está incorreta.\rTente ajustar a resolução novamente."), s("Aviso")));
    EXPECT_EQ(r.avisos[1], qMakePair(s("Resolução configurada com sucesso."), s("Informação")));
    EXPECT_FALSE(tela.ImgOk->isHidden());
}

// A panel with none of its programs on this machine tells so.
TEST(ZavorHelpJanela, APanelThatCannotOpenTellsSo)
{
    TMaquina m;
    const QString pasta = m.Edicao(QStringLiteral("Fentra"));
    TRespostasRoteiro r;
    TAmbiente a = m.Ambiente();
    QList<QStringList> soltos;
    a.solta = [&](const QString& p, const QStringList& args) {
        soltos << (QStringList{p} + args);
        return false;
    };
    TFrmPrincipal j(a, r, {}, {});
    j.Btnfirewall->click();
    EXPECT_EQ(r.Ultimo(), s("Não foi possível localizar a janela."));
    // The edition's folder opens in the desktop's file manager, the path one argument.
    soltos.clear();
    j.Btnabridir->click();
    EXPECT_EQ(soltos, (QList<QStringList>{{QStringLiteral("xdg-open"), pasta}}));
    // The information box follows the mouse.
    QEvent entra(QEvent::Enter);
    QCoreApplication::sendEvent(j.BtnMouse, &entra);
    EXPECT_EQ(j.GrpBoxInfo->title(), QStringLiteral("Mouse"));
    EXPECT_EQ(j.lblinfo->text(), s("Abrirá a janela de configuração do mouse."));
}
