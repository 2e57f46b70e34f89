// The audit and error log: rows of TAB_LOG, the "LogDB.Txt" fallback and its loading at the next
// start, the application's exception handler, and the heartbeat rows of TAB_LOG_ADO.
#include "database/ErroBanco.h"
#include "database/SchemaRunner.h"
#include "core/Codificacao.h"
#include "support/Ambiente.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QUuid>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>

namespace {

struct TLinha {
    QString tipo, descricao, usuario, versao, pc, tela;
    QDate data;
    QTime hora;
};

QList<TLinha> linhasLog(QSqlDatabase db)
{
    QList<TLinha> r;
    QSqlQuery q(db);
    Executa(q, QStringLiteral("SELECT CM_TIPO, CM_DESCRICAO, CM_USUARIO, CM_VER_SAO, CM_PC, CM_TELA, CM_DATA, CM_HORA "
                              "FROM TAB_LOG ORDER BY CM_COD_LOG"));
    while (q.next())
        r.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                  q.value(4).toString(), q.value(5).toString(), q.value(6).toDate(), q.value(7).toTime()});
    return r;
}

// Kind, text, user, role and window of each row, for comparing rows as a whole.
QStringList resumo(const QList<TLinha>& linhas)
{
    QStringList r;
    for (const TLinha& l : linhas)
        r << QStringList{l.tipo, l.descricao, l.usuario, l.pc, l.tela}.join(QLatin1Char('|'));
    return r;
}

void sqlLog(const TTesteInstalacao& inst, const QString& sql)
{
    const QString nome = QStringLiteral("logtest") + QUuid::createUuid().toString(QUuid::Id128);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), nome);
        db.setDatabaseName(inst.Caminho(QStringLiteral("LOG.CDB")));
        db.setUserName(QStringLiteral("SYSDBA"));
        if (!db.open())
            throw std::runtime_error("LOG.CDB");
        QSqlQuery q(db);
        Executa(q, sql);
        q.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase(nome);
}

QByteArray leArquivo(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A started program on the installation, as the start-up connects it.
std::unique_ptr<TDMPrincipal> inicia(IMensagens& msg)
{
    auto dm = std::make_unique<TDMPrincipal>(msg);
    dm->AtualizaDatabase();
    if (dm->bProblemas)
        throw std::runtime_error("sem conexão");
    return dm;
}

// A shown and active window of the given name, as the windows that write log lines are.
std::unique_ptr<QWidget> janelaAtiva(const QString& nome)
{
    auto w = std::make_unique<QWidget>();
    w->setObjectName(nome);
    w->show();
    w->activateWindow();
    if (!QTest::qWaitForWindowActive(w.get()))
        throw std::runtime_error("janela não ficou ativa");
    return w;
}

// Makes the log database unreachable as a failed connection does: its file cannot be made.
void semBaseDeLog(TTesteInstalacao& inst, TDMPrincipal& dm)
{
    inst.Escreve(QStringLiteral("arquivo"));
    dm.DBLOG().close();
    dm.sCaminhoBaseLOG = inst.Caminho(QStringLiteral("arquivo/LOG.CDB"));
}

QString registroArquivo(const QString& corpo)
{
    return QStringLiteral("<linha>") + corpo + QStringLiteral("</linha>\r\n");
}

QStringList arquivosDeCarga(const TTesteInstalacao& inst)
{
    return QDir(inst.Pasta()).entryList({QStringLiteral("LogDB-carga-*")}, QDir::Files);
}

} // namespace

TEST(Log, EachKindWritesOneRowWithEveryColumn)
{
    TTesteBanco b;
    b.dm->sLogado = QStringLiteral("MARIA");
    const auto w = janelaAtiva(QStringLiteral("FrmTesteLog"));
    struct Caso {
        void (TDMPrincipal::*registra)(const QString&, const QString&);
        const char* tipo;
        bool estacao;
    } casos[] = {
        {&TDMPrincipal::RegistraLOG, "GERAL", false},    {&TDMPrincipal::RegistraLOGNFE, "NFE/NFSE", true},
        {&TDMPrincipal::RegistraLOGOS, "OS", false},     {&TDMPrincipal::RegistraLOGSAT, "SAT", true},
        {&TDMPrincipal::RegistraLOGERRO, "ERRO", false},
    };
    const QDateTime antes = QDateTime::currentDateTime().addSecs(-1);
    for (const Caso& c : casos) {
        b.dm->bEstacao = c.estacao;
        (b.dm.get()->*c.registra)(QStringLiteral("EVENTO"), QStringLiteral("texto de ") + QLatin1String(c.tipo));
    }
    const QDateTime depois = QDateTime::currentDateTime().addSecs(1);
    const QList<TLinha> linhas = linhasLog(b.dm->DBLOG());
    ASSERT_EQ(linhas.size(), int(std::size(casos)));
    for (int i = 0; i < linhas.size(); ++i) {
        const TLinha& l = linhas[i];
        EXPECT_EQ(l.tipo, QLatin1String(casos[i].tipo));
        EXPECT_EQ(l.descricao, QStringLiteral("EVENTO texto de ") + QLatin1String(casos[i].tipo));
        EXPECT_EQ(l.usuario, QStringLiteral("MARIA"));
        EXPECT_EQ(l.versao, QStringLiteral("2017.05.22-A"));
        EXPECT_EQ(l.pc, casos[i].estacao ? QStringLiteral("ESTACAO") : QStringLiteral("SERVIDOR"));
        EXPECT_EQ(l.tela, QStringLiteral("FrmTesteLog"));
        const QDateTime quando(l.data, l.hora);
        EXPECT_TRUE(quando >= antes && quando <= depois) << quando.toString(Qt::ISODate).toStdString();
    }
    EXPECT_FALSE(b.inst.Existe(QStringLiteral("LogDB.Txt")));
}

TEST(Log, TextIsKeptOnOneLineCutToItsColumnAndStoredWithoutAnActiveWindow)
{
    TTesteBanco b;
    const QString longo(600, QLatin1Char('x'));
    struct Caso {
        QString texto, gravado;
    } casos[] = {
        {QStringLiteral("linha 1\r\nlinha 2\nlinha 3\r"), QStringLiteral("EV linha 1 linha 2linha 3 ")},
        {longo, (QStringLiteral("EV ") + longo).left(500)},
        {QStringLiteral("preço € ✓"), QStringLiteral("EV preço € ?")},
    };
    // During the start no window is active: the line is kept all the same.
    ASSERT_EQ(QApplication::activeWindow(), nullptr);
    for (const Caso& c : casos)
        b.dm->RegistraLOG(QStringLiteral("EV"), c.texto);
    const QList<TLinha> linhas = linhasLog(b.dm->DBLOG());
    ASSERT_EQ(linhas.size(), int(std::size(casos)));
    for (int i = 0; i < linhas.size(); ++i) {
        EXPECT_EQ(linhas[i].descricao, casos[i].gravado);
        EXPECT_EQ(linhas[i].tela, QString());
    }
}

TEST(Log, WithoutTheLogDatabaseLinesGoToTheTextFileOneRecordPerLineEscaped)
{
    TTesteBanco b;
    b.dm->sLogado = QStringLiteral("JOÃO");
    const auto w = janelaAtiva(QStringLiteral("FrmCaixa"));
    semBaseDeLog(b.inst, *b.dm);
    b.dm->RegistraLOGOS(QStringLiteral("BAIXA"), QStringLiteral("peça|a<linha>b</linha>%7C 100%\r\nfim"));
    b.dm->RegistraLOG(QStringLiteral("OUTRA"), QStringLiteral("linha"));
    EXPECT_FALSE(b.dm->bConectaLog);

    const QByteArray bruto = leArquivo(b.inst.Caminho(QStringLiteral("LogDB.Txt")));
    EXPECT_TRUE(bruto.endsWith("\r\n"));
    const QStringList linhas = Codificacao::DeWindows1252(bruto).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(linhas.size(), 2);
    static const QRegularExpression registro(QStringLiteral("^<linha>([^<]*)</linha>$"));
    const auto m = registro.match(linhas[0]);
    ASSERT_TRUE(m.hasMatch()) << linhas[0].toStdString();
    const QStringList campos = m.captured(1).split(QLatin1Char('|'));
    ASSERT_EQ(campos.size(), 8) << linhas[0].toStdString();
    EXPECT_EQ(campos[0], QStringLiteral("OS"));
    EXPECT_FALSE(campos[1].contains(QLatin1Char('|')));
    EXPECT_TRUE(campos[1].startsWith(QStringLiteral("BAIXA peça")));
    EXPECT_EQ(campos[2], QStringLiteral("JOÃO"));
    EXPECT_EQ(campos[3], QStringLiteral("2017.05.22-A"));
    EXPECT_EQ(campos[4], QStringLiteral("SERVIDOR"));
    EXPECT_EQ(campos[5], QStringLiteral("FrmCaixa"));
    EXPECT_TRUE(QDate::fromString(campos[6], QStringLiteral("dd/MM/yyyy")).isValid()) << campos[6].toStdString();
    EXPECT_TRUE(QTime::fromString(campos[7], QStringLiteral("HH:mm:ss")).isValid()) << campos[7].toStdString();

    // The next start moves both lines into TAB_LOG, the text exactly as it was written.
    b.dm.reset();
    TMensagensRoteiro msg;
    const auto dm = inicia(msg);
    EXPECT_TRUE(dm->bConectaLog);
    // Fields are joined by "|" here only for the comparison.
    EXPECT_EQ(resumo(linhasLog(dm->DBLOG())),
              (QStringList{QStringLiteral("OS|BAIXA peça|a<linha>b</linha>%7C 100% fim|JOÃO|SERVIDOR|FrmCaixa"),
                           QStringLiteral("GERAL|OUTRA linha|JOÃO|SERVIDOR|FrmCaixa")}));
    EXPECT_FALSE(b.inst.Existe(QStringLiteral("LogDB.Txt")));
    EXPECT_TRUE(arquivosDeCarga(b.inst).isEmpty());
}

TEST(Log, ALineTheLogDatabaseRefusesGoesToTheTextFile)
{
    TTesteInstalacao inst;
    inst.CopiaBasesModelo();
    sqlLog(inst, QStringLiteral("ALTER TABLE TAB_LOG ADD CONSTRAINT CK_TESTE_SAT CHECK (CM_TIPO <> 'SAT')"));
    TMensagensRoteiro msg;
    const auto dm = inicia(msg);
    dm->RegistraLOGSAT(QStringLiteral("CFE"), QStringLiteral("recusada"));
    dm->RegistraLOG(QStringLiteral("EV"), QStringLiteral("aceita"));
    EXPECT_TRUE(dm->bConectaLog);
    const QList<TLinha> l = linhasLog(dm->DBLOG());
    ASSERT_EQ(l.size(), 1);
    EXPECT_EQ(l[0].descricao, QStringLiteral("EV aceita"));
    const QString arquivo = Codificacao::DeWindows1252(leArquivo(inst.Caminho(QStringLiteral("LogDB.Txt"))));
    EXPECT_TRUE(arquivo.startsWith(QStringLiteral("<linha>SAT|CFE recusada|"))) << arquivo.toStdString();
}

TEST(Log, AFileOfRecordsIsLoadedOnceAtTheNextStart)
{
    TTesteInstalacao inst;
    inst.CopiaBasesModelo();
    const QString arquivo = registroArquivo(QStringLiteral("GERAL|EV um|ANA|2017.05.22-A|SERVIDOR|FrmA|03/02/2021|10:15:30"))
                            // written before "|" was escaped: the extra ones belong to the text
                            + registroArquivo(QStringLiteral("NFE/NFSE|EV a|b|c|ANA|2017.05.22-A|ESTACAO|FrmB|04/02/2021|11:00:00"))
                            + registroArquivo(QStringLiteral("SAT|EV data ruim|ANA|2017.05.22-A|SERVIDOR|FrmC|31/02/2021|25:00:00"));
    inst.Escreve(QStringLiteral("LogDB.Txt"), Codificacao::ParaWindows1252(arquivo));
    {
        TMensagensRoteiro msg;
        const QDate hoje = QDate::currentDate();
        const auto dm = inicia(msg);
        const QList<TLinha> l = linhasLog(dm->DBLOG());
        EXPECT_EQ(resumo(l), (QStringList{QStringLiteral("GERAL|EV um|ANA|SERVIDOR|FrmA"),
                                          QStringLiteral("NFE/NFSE|EV a|b|c|ANA|ESTACAO|FrmB"),
                                          QStringLiteral("SAT|EV data ruim|ANA|SERVIDOR|FrmC")}));
        ASSERT_EQ(l.size(), 3);
        EXPECT_EQ(QDateTime(l[0].data, l[0].hora), QDateTime(QDate(2021, 2, 3), QTime(10, 15, 30)));
        EXPECT_GE(l[2].data, hoje); // an unreadable date or time: the moment of loading
        EXPECT_FALSE(inst.Existe(QStringLiteral("LogDB.Txt")));
    }
    // A second start has nothing to load.
    TMensagensRoteiro msg;
    const auto dm = inicia(msg);
    EXPECT_EQ(linhasLog(dm->DBLOG()).size(), 3);
    EXPECT_TRUE(arquivosDeCarga(inst).isEmpty());
}

TEST(Log, AFailingLoadStoresNothingAndKeepsTheFileForTheNextStart)
{
    TTesteInstalacao inst;
    inst.CopiaBasesModelo();
    // The second record is refused by the log database this time.
    sqlLog(inst, QStringLiteral("ALTER TABLE TAB_LOG ADD CONSTRAINT CK_TESTE_RECUSA CHECK (CM_TIPO <> 'RECUSA')"));
    const QByteArray arquivo = Codificacao::ParaWindows1252(
        registroArquivo(QStringLiteral("GERAL|EV um|ANA|V|SERVIDOR|FrmA|03/02/2021|10:15:30"))
        + registroArquivo(QStringLiteral("RECUSA|EV dois|ANA|V|SERVIDOR|FrmA|03/02/2021|10:15:31")));
    inst.Escreve(QStringLiteral("LogDB.Txt"), arquivo);
    {
        TMensagensRoteiro msg;
        const auto dm = inicia(msg);
        EXPECT_TRUE(linhasLog(dm->DBLOG()).isEmpty());
        EXPECT_TRUE(msg.ditas.isEmpty());
    }
    EXPECT_EQ(leArquivo(inst.Caminho(QStringLiteral("LogDB.Txt"))), arquivo);
    EXPECT_TRUE(arquivosDeCarga(inst).isEmpty());

    sqlLog(inst, QStringLiteral("ALTER TABLE TAB_LOG DROP CONSTRAINT CK_TESTE_RECUSA"));
    TMensagensRoteiro msg;
    const auto dm = inicia(msg);
    const QList<TLinha> l = linhasLog(dm->DBLOG());
    ASSERT_EQ(l.size(), 2);
    EXPECT_EQ(l[1].tipo, QStringLiteral("RECUSA"));
    EXPECT_FALSE(inst.Existe(QStringLiteral("LogDB.Txt")));
}

TEST(Log, AFileLeftBehindIsLoadedOnlyWhenItsRowsAreNotInYet)
{
    TTesteInstalacao inst;
    inst.CopiaBasesModelo();
    // One left behind after its rows were committed, one whose load never finished.
    const QString carregado = QStringLiteral("LogDB-carga-aaaa.Txt");
    const QString interrompido = QStringLiteral("LogDB-carga-bbbb.Txt");
    sqlLog(inst, QStringLiteral("INSERT INTO TAB_LOG_CARGA (CM_ARQ_CARGA) VALUES ('%1')").arg(carregado));
    inst.Escreve(carregado, registroArquivo(QStringLiteral("GERAL|EV já carregado|ANA|V|SERVIDOR|FrmA|03/02/2021|10:15:30")).toLatin1());
    inst.Escreve(interrompido, registroArquivo(QStringLiteral("GERAL|EV interrompido|ANA|V|SERVIDOR|FrmA|03/02/2021|10:15:30")).toLatin1());
    inst.Escreve(QStringLiteral("LogDB.Txt"), registroArquivo(QStringLiteral("GERAL|EV novo|ANA|V|SERVIDOR|FrmA|03/02/2021|10:15:31")).toLatin1());

    TMensagensRoteiro msg;
    const auto dm = inicia(msg);
    QStringList descricoes;
    for (const TLinha& l : linhasLog(dm->DBLOG()))
        descricoes << l.descricao;
    EXPECT_EQ(descricoes, (QStringList{QStringLiteral("EV interrompido"), QStringLiteral("EV novo")}));
    EXPECT_TRUE(arquivosDeCarga(inst).isEmpty());
    EXPECT_FALSE(inst.Existe(QStringLiteral("LogDB.Txt")));
}

TEST(Log, WithTheFileAndNoLogDatabaseTheFileStaysAndLinesKeepGoingThere)
{
    TTesteInstalacao inst;
    inst.CopiaBasesModelo();
    const QByteArray antigo = registroArquivo(QStringLiteral("GERAL|EV antigo|ANA|V|SERVIDOR|FrmA|03/02/2021|10:15:30")).toLatin1();
    inst.Escreve(QStringLiteral("LogDB.Txt"), antigo);
    // LOG.CDB cannot be opened: it is a folder.
    QFile::remove(inst.Caminho(QStringLiteral("LOG.CDB")));
    QDir().mkpath(inst.Caminho(QStringLiteral("LOG.CDB")));
    TMensagensRoteiro msg;
    const auto dm = inicia(msg);
    EXPECT_FALSE(dm->bConectaLog);
    dm->RegistraLOG(QStringLiteral("EV"), QStringLiteral("novo"));
    const QByteArray agora = leArquivo(inst.Caminho(QStringLiteral("LogDB.Txt")));
    EXPECT_TRUE(agora.startsWith(antigo));
    EXPECT_TRUE(agora.contains("EV novo"));
    EXPECT_TRUE(msg.ditas.isEmpty());
}

namespace {

// Answers like the script and, while the first error is on the screen, lets something happen.
class TMensagensDuranteErro : public TMensagensRoteiro {
public:
    std::function<void()> duranteErro;
    void Erro(const QString& texto, const QString& titulo) override
    {
        TMensagensRoteiro::Erro(texto, titulo);
        if (duranteErro) {
            auto f = std::move(duranteErro);
            duranteErro = nullptr;
            f();
        }
    }
};

// A window whose button fails with the message given, as an action that lets a database error
// through does.
class TJanelaFalha : public QWidget {
public:
    QPushButton* BtnFalha = nullptr;
    QString sMensagem = QStringLiteral("falha de teste");
    TJanelaFalha()
    {
        setObjectName(QStringLiteral("FrmTesteErro"));
        auto* lay = new QVBoxLayout(this);
        BtnFalha = new QPushButton(QStringLiteral("Falhar"), this);
        BtnFalha->setObjectName(QStringLiteral("BtnFalha"));
        lay->addWidget(BtnFalha);
        connect(BtnFalha, &QPushButton::clicked, this, [this] { throw TErroBanco(sMensagem); });
    }
    void Clica() { QTest::mouseClick(findChild<QPushButton*>(QStringLiteral("BtnFalha")), Qt::LeftButton); }
};

struct TTesteExcecao {
    TTesteInstalacao inst;
    TMensagensDuranteErro msg;
    std::unique_ptr<TDMPrincipal> dm;
    TJanelaFalha janela;
    TTesteExcecao()
    {
        inst.CopiaBasesModelo();
        dm = inicia(msg);
        if (!dm->InstalaManipuladorExcecoes())
            throw std::runtime_error("a aplicação não é TAplicacao");
        janela.show();
        janela.activateWindow();
        if (!QTest::qWaitForWindowActive(&janela))
            throw std::runtime_error("janela não ficou ativa");
    }
    QList<TTipoMensagem> tipos() const
    {
        QList<TTipoMensagem> r;
        for (const auto& d : msg.ditas)
            r << d.tipo;
        return r;
    }
};

} // namespace

TEST(Excecoes, AnErrorLeavingASlotIsShownUnderERROAndLogged)
{
    const QString textoViolacao = QStringLiteral(
        "Ocorreu um erro ao utilizar essa função.\rSugerimos que você feche o programa Zavor e abra-o novamente.\r"
        "Caso o erro persista entre em contato com a Zavor (cód.01).");
    struct Caso {
        QString mensagem, mostrada;
        bool classeNaoRegistrada;
    } casos[] = {
        {QStringLiteral("violation of FOREIGN KEY constraint"), QStringLiteral("violation of FOREIGN KEY constraint"), false},
        {QStringLiteral("Access violation at address 0040A1B2"), textoViolacao, false},
        {QStringLiteral("Classe não registrada"), QStringLiteral("Classe não registrada"), true},
    };
    for (const Caso& c : casos) {
        TTesteExcecao t;
        t.janela.sMensagem = c.mensagem;
        t.janela.Clica();
        ASSERT_EQ(t.msg.ditas.size(), 1) << c.mensagem.toStdString();
        EXPECT_EQ(t.msg.ditas[0].tipo, TTipoMensagem::Erro);
        EXPECT_EQ(t.msg.ditas[0].titulo, QStringLiteral("ERRO"));
        EXPECT_EQ(t.msg.ditas[0].texto, c.mostrada);
        EXPECT_EQ(t.dm->bClasseNaoRegistrada, c.classeNaoRegistrada);
        EXPECT_FALSE(t.dm->bErro);
        const QList<TLinha> l = linhasLog(t.dm->DBLOG());
        ASSERT_EQ(l.size(), 1);
        EXPECT_EQ(l[0].tipo, QStringLiteral("ERRO"));
        EXPECT_EQ(l[0].descricao, QStringLiteral("ERRO ") + c.mensagem); // the message itself, also for the advice
        EXPECT_EQ(l[0].tela, QStringLiteral("FrmTesteErro"));
    }
}

TEST(Excecoes, AnErrorWhileAnotherIsShownIsLoggedAndTheNextIsShownAgain)
{
    TTesteExcecao t;
    t.msg.duranteErro = [&] {
        t.janela.sMensagem = QStringLiteral("segunda falha");
        t.janela.Clica();
    };
    t.janela.Clica();
    ASSERT_EQ(t.msg.ditas.size(), 1);
    EXPECT_EQ(t.msg.ditas[0].texto, QStringLiteral("falha de teste"));
    EXPECT_FALSE(t.dm->bErro);

    t.janela.sMensagem = QStringLiteral("terceira falha");
    t.janela.Clica();
    EXPECT_EQ(t.msg.Textos(), (QStringList{QStringLiteral("falha de teste"), QStringLiteral("terceira falha")}));

    QStringList logadas;
    for (const TLinha& l : linhasLog(t.dm->DBLOG()))
        logadas << l.descricao;
    logadas.sort();
    EXPECT_EQ(logadas, (QStringList{QStringLiteral("ERRO falha de teste"), QStringLiteral("ERRO segunda falha"),
                                    QStringLiteral("ERRO terceira falha")}));
}

TEST(Excecoes, AnErrorOfAnotherThreadIsShownOnTheMainThread)
{
    TTesteExcecao t;
    QThread outra;
    auto* alvo = new QObject;
    alvo->moveToThread(&outra);
    QObject::connect(&outra, &QThread::finished, alvo, &QObject::deleteLater);
    outra.start();
    QMetaObject::invokeMethod(alvo, [] { throw std::runtime_error("falha na outra thread"); }, Qt::QueuedConnection);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !t.msg.ditas.isEmpty(); }));
    outra.quit();
    outra.wait();
    EXPECT_EQ(t.msg.Textos(), QStringList{QStringLiteral("falha na outra thread")});
    ASSERT_EQ(linhasLog(t.dm->DBLOG()).size(), 1);
}

TEST(Excecoes, WithRegTelaErroAScreenshotIsSavedAndTheErrorStillShownAndLogged)
{
    TTesteExcecao t;
    t.inst.Escreve(QStringLiteral("RegTelaErro.ini"));
    t.janela.Clica();
    const QStringList imagens = QDir(t.inst.Caminho(QStringLiteral("IMGSLOG"))).entryList(QDir::Files);
    ASSERT_EQ(imagens.size(), 1);
    static const QRegularExpression nome(QStringLiteral("^IMGERROR\\d{1,6}\\.bmp$"));
    EXPECT_TRUE(nome.match(imagens[0]).hasMatch()) << imagens[0].toStdString();
    EXPECT_FALSE(QImage(t.inst.Caminho(QStringLiteral("IMGSLOG/")) + imagens[0]).isNull());
    EXPECT_EQ(t.tipos(), QList<TTipoMensagem>{TTipoMensagem::Erro});
    EXPECT_EQ(linhasLog(t.dm->DBLOG()).size(), 1);
    // The message window of the picture is gone.
    QApplication::processEvents();
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(w->isVisible() && w->findChild<QWidget*>(QStringLiteral("PnlInfo")));
}

namespace {

struct TLogado {
    int cod;
    QString nomePc, logado, login;
    int usuario;
    QDate data;
    QString hora;
};

QList<TLogado> logados(TDMPrincipal& dm)
{
    QList<TLogado> r;
    QSqlQuery q(dm.DBAUTO());
    Executa(q, QStringLiteral("SELECT CM_COD_LOG, CM_NOM_PC, CM_LOG_ADO, CM_LOGIN, CM_COD_USR, CM_DAT_ULT_SINAL, CM_HOR_ULT_SINAL "
                              "FROM TAB_LOG_ADO ORDER BY CM_COD_LOG"));
    while (q.next())
        r.append({q.value(0).toInt(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                  q.value(4).toInt(), q.value(5).toDate(), q.value(6).toString()});
    return r;
}

} // namespace

TEST(Logados, TwoProgramsOnOneDatabaseAreTwoRowsAndAnEndRemovesOnlyItsOwn)
{
    TTesteBanco b;
    TMensagensRoteiro msg2;
    const auto dm2 = inicia(msg2);
    b.dm->sNomePC = dm2->sNomePC = QStringLiteral("OFICINA1");
    b.dm->sLogado = QStringLiteral("MARIA");
    b.dm->iCodLogado = b.dm->iCodUsr = 3;
    dm2->sLogado = QStringLiteral("SISTEMA");
    b.dm->SinalLog();
    dm2->SinalLog();
    b.dm->SinalLog();
    const QDateTime servidor = b.dm->DataHoraServidor();

    const QList<TLogado> l = logados(*b.dm);
    ASSERT_EQ(l.size(), 2);
    EXPECT_NE(b.dm->iCodLog, dm2->iCodLog);
    EXPECT_EQ(l[0].cod, std::min(b.dm->iCodLog, dm2->iCodLog));
    for (const TLogado& r : l) {
        const bool primeiro = r.cod == b.dm->iCodLog;
        EXPECT_EQ(r.nomePc, QStringLiteral("OFICINA1"));
        EXPECT_EQ(r.logado, QStringLiteral("S"));
        EXPECT_EQ(r.login, primeiro ? QStringLiteral("MARIA") : QStringLiteral("SISTEMA"));
        EXPECT_EQ(r.usuario, primeiro ? 3 : -1);
        EXPECT_EQ(r.data, servidor.date());
        const int minutos = servidor.time().hour() * 60 + servidor.time().minute();
        EXPECT_LE(minutos - r.hora.toInt(), 1) << r.hora.toStdString();
    }

    b.dm->FinalizaLogado();
    const QList<TLogado> resto = logados(*dm2);
    ASSERT_EQ(resto.size(), 1);
    EXPECT_EQ(resto[0].cod, dm2->iCodLog);
}

TEST(Logados, TheBeatRecordsWhoIsSignedIn)
{
    TTesteBanco b;
    struct Caso {
        const char* sLogado;
        int iCodLogado;
        const char* logado;
        const char* login;
        int usuario;
    } casos[] = {
        {"MARIA", 3, "S", "MARIA", 3},
        {"SISTEMA", -1, "S", "SISTEMA", -1},
        {"MARIA", -1, "S", "SISTEMA", -1},
        {"LOGOFF", -1, "N", "LOGOFF", -1},
    };
    for (const Caso& c : casos) {
        b.dm->sLogado = QLatin1String(c.sLogado);
        b.dm->iCodLogado = b.dm->iCodUsr = c.iCodLogado;
        b.dm->SinalLog();
        const QList<TLogado> l = logados(*b.dm);
        ASSERT_EQ(l.size(), 1);
        EXPECT_EQ(l[0].logado, QLatin1String(c.logado)) << c.sLogado;
        EXPECT_EQ(l[0].login, QLatin1String(c.login)) << c.sLogado;
        EXPECT_EQ(l[0].usuario, c.usuario) << c.sLogado;
    }
}

TEST(Logados, ASweepRemovesRowsSilentForMoreThanTwoMinutesOrSinceAnotherDay)
{
    TTesteBanco b;
    const QDateTime agora = b.dm->DataHoraServidor();
    const int minutos = agora.time().hour() * 60 + agora.time().minute();
    if (minutos < 10 || minutos > 24 * 60 - 10)
        GTEST_SKIP() << "too close to midnight for minute arithmetic";
    struct Caso {
        int cod;
        QDate data;
        QString hora;
        bool fica;
    } casos[] = {
        {9001, agora.date(), QString::number(minutos - 1), true},
        {9002, agora.date(), QString::number(minutos - 3), false},
        {9003, agora.date().addDays(-1), QString::number(minutos), false},
        {9004, agora.date(), QStringLiteral("10:15:00"), false}, // marked by another sweep
        {9005, QDate(), QString(), false},
    };
    for (const Caso& c : casos) {
        QSqlQuery q(b.dm->DBAUTO());
        q.prepare(QStringLiteral("INSERT INTO TAB_LOG_ADO (CM_COD_LOG, CM_NOM_PC, CM_LOG_ADO, CM_LOGIN, CM_COD_USR, "
                                 "CM_DAT_ULT_SINAL, CM_HOR_ULT_SINAL) VALUES (:COD, 'OUTRO', 'S', 'ANA', 7, :DATA, :HORA)"));
        q.bindValue(QStringLiteral(":COD"), c.cod);
        q.bindValue(QStringLiteral(":DATA"), c.data.isValid() ? QVariant(c.data) : QVariant(QMetaType::fromType<QDate>()));
        q.bindValue(QStringLiteral(":HORA"), c.hora.isNull() ? QVariant(QMetaType::fromType<QString>()) : QVariant(c.hora));
        Executa(q);
    }
    b.dm->sLogado = QStringLiteral("SISTEMA");
    b.dm->VerificaLogados();
    QList<int> ficaram;
    for (const TLogado& l : logados(*b.dm))
        ficaram << l.cod;
    QList<int> esperados{b.dm->iCodLog};
    for (const Caso& c : casos)
        if (c.fica)
            esperados << c.cod;
    std::sort(esperados.begin(), esperados.end());
    EXPECT_EQ(ficaram, esperados);
}

TEST(Logados, ThePartsLogFollowsTheGeneralSettings)
{
    TTesteBanco b;
    struct Caso {
        QVariant valor;
        bool logProd;
    } casos[] = {{QStringLiteral("N"), false}, {QStringLiteral("S"), true}, {QVariant(QMetaType::fromType<QString>()), true}};
    for (const Caso& c : casos) {
        QSqlQuery q(b.dm->DBAUTO());
        q.prepare(QStringLiteral("UPDATE TAB_CON_FIG SET CM_LOG_PROD_OS = :V"));
        q.bindValue(QStringLiteral(":V"), c.valor);
        Executa(q);
        b.dm->bLogProd = !c.logProd;
        b.dm->VerificaLogProdOS();
        EXPECT_EQ(b.dm->bLogProd, c.logProd) << c.valor.toString().toStdString();
    }
}
