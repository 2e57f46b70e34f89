// The road a new shop takes through the windows: "Criar" from the launcher's window, then
// "Restaurar" of that container through the comparison, counts equal; and FTP to a loopback
// server this test starts.
#include "support/Ambiente.h"
#include "support/ServidorFtp.h"

#include "context/Janelas.h"
#include "core/Instalacao.h"
#include "database/FbApi.h"
#include "maintenance/ContainerZQV.h"
#include "maintenance/Backup.h"
#include "maintenance/Fechamento.h"
#include "maintenance/FrmBackup.h"
#include "maintenance/FrmBckPer.h"
#include "maintenance/Ftp.h"
#include "ui/AcoesLancamento.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QAbstractItemModel>
#include <QDir>
#include <QEventLoop>
#include <QLabel>
#include <QMap>
#include <QFileInfo>
#include <QFile>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace {

struct TFimRegistrado {
    int vezes = 0;
    TFimRegistrado() { Manutencao::FimDoPrograma = [this] { ++vezes; }; }
    ~TFimRegistrado() { Manutencao::FimDoPrograma = nullptr; }
};

} // namespace

TEST(JanelasBackup, NewShopCreatesABackupAndRestoresItThroughTheWindows)
{
    TTesteBanco b;
    TFimRegistrado fim;
    // The launcher's "Backup" button: "Restaurar/Criar" and "Configurar periódico".
    const TAcaoLancamento* restauraCria = AcoesLancamento::ProcuraItem(QStringLiteral("PopBck"), QStringLiteral("BtnRestCria"));
    const TAcaoLancamento* periodico = AcoesLancamento::ProcuraItem(QStringLiteral("PopBck"), QStringLiteral("Configurarperidico1"));
    ASSERT_TRUE(restauraCria && periodico);
    EXPECT_EQ(restauraCria->titulo, QStringLiteral("Restaurar/Criar"));
    EXPECT_EQ(periodico->titulo, QStringLiteral("Configurar periódico"));
    ASSERT_TRUE(restauraCria->Disponivel() && periodico->Disponivel());
    b.dm->bEmbarcado = true;
    for (int i = 0; i < 5; ++i)
        b.Sql(QStringLiteral("INSERT INTO TAB_MAIL_AVU (CM_COD_MAIL, CM_MAIL) VALUES (?, ?)"), {100 + i, QStringLiteral("a%1@b.com").arg(i)});
    const QString destino = b.inst.Caminho(QStringLiteral("pendrive/bckZavor.zqv"));
    QDir().mkpath(b.inst.Caminho(QStringLiteral("pendrive")));
    {
        std::unique_ptr<QDialog> j(Janelas::Cria(restauraCria->classe, *b.dm, nullptr));
        auto* w = static_cast<TFrmNovoBackup*>(j.get());
        w->EscolheDestino = [&] { return destino; };
        b.msg.respostas = {true};
        w->show();
        w->cxButton1->click();
    }
    EXPECT_TRUE(b.msg.Textos().join(QLatin1Char('\n')).contains(QStringLiteral("Backup concluído com sucesso. Sistema será finalizado.")));
    EXPECT_EQ(fim.vezes, 1);
    const QString container = b.inst.Caminho(QStringLiteral("pendrive/BCKZAVOR.ZQV"));
    ASSERT_TRUE(QFile::exists(container));
    EXPECT_EQ(b.Valor(QStringLiteral("select count(*) from TAB_HST_BCK where CM_TIP_BCK = 'MANUAL' and CM_SIT_BCK = 'OK'")).toInt(), 1);

    // Next start: the rows changed, then "Restaurar" of that container.
    b.Sql(QStringLiteral("DELETE FROM TAB_MAIL_AVU"));
    b.msg.ditas.clear();
    b.msg.respostas = {true};
    bool clicou = false;
    {
        std::unique_ptr<QDialog> j(Janelas::Cria(restauraCria->classe, *b.dm, nullptr));
        auto* w = static_cast<TFrmNovoBackup*>(j.get());
        w->EscolheBackup = [&] { return container; };
        w->show();
        // The comparison opens modally and loads on its timer; then "Restaurar esse backup".
        std::function<void()> espera;
        espera = [&] {
            auto* c = qobject_cast<TFrmComparaBck*>(QApplication::activeModalWidget());
            if (c && c->bCarregado) {
                EXPECT_GT(c->GradeAtual->model()->rowCount(), 0);
                EXPECT_GT(c->GradeBackup->model()->rowCount(), 0);
                clicou = true;
                c->BitBtn1->click();
                return;
            }
            QTimer::singleShot(100, espera);
        };
        QTimer::singleShot(100, espera);
        w->cxButton2->click();
    }
    EXPECT_TRUE(clicou);
    const QString ditos = b.msg.Textos().join(QLatin1Char('\n'));
    EXPECT_TRUE(ditos.contains(QStringLiteral("Confirma restauração do backup?"))) << ditos.toStdString();
    EXPECT_TRUE(ditos.contains(QStringLiteral("Restauração Efetuada com Sucesso."))) << ditos.toStdString();
    EXPECT_EQ(fim.vezes, 2);
    ASSERT_TRUE(b.dm->DBAUTO().open());
    EXPECT_EQ(b.Valor(QStringLiteral("select count(*) from TAB_MAIL_AVU")).toInt(), 5);

    // "Configurar periódico": every day into a folder, saved; the server's closing runs it.
    const QString pasta = b.inst.Caminho(QStringLiteral("periodicos"));
    QDir().mkpath(pasta);
    b.msg.ditas.clear();
    {
        std::unique_ptr<QDialog> j(Janelas::Cria(periodico->classe, *b.dm, nullptr));
        auto* w = static_cast<TFrmNovoBckPer*>(j.get());
        w->show();
        w->ChkBckPer->setChecked(true);
        w->EdtDest->setText(pasta);
        w->EdtDias->setValue(1);
        // The FTP servers' authorities of this computer, set in the same window.
        auto* ca = w->findChild<QLineEdit*>(QStringLiteral("EdtFtpCA"));
        ASSERT_NE(ca, nullptr);
        ca->setText(b.inst.Caminho(QStringLiteral("nenhum.pem")));
        w->cxButton3->click();
        EXPECT_TRUE(b.msg.Textos().value(0).contains(QStringLiteral("Ftp/CA"))) << b.msg.Textos().join(QLatin1Char('\n')).toStdString();
        b.msg.ditas.clear();
        ca->clear();
        w->cxButton3->click();
    }
    EXPECT_TRUE(b.msg.ditas.isEmpty()) << b.msg.Textos().join(QLatin1Char('\n')).toStdString();
    b.dm->bEmbarcado = false;
    Fechamento::Backups(*b.dm, nullptr);
    EXPECT_TRUE(QFile::exists(QDir(pasta).filePath(TBackup::NomePeriodico(QDate::currentDate()))));
    EXPECT_EQ(b.Valor(QStringLiteral("select count(*) from TAB_HST_BCK where CM_TIP_BCK = 'PERIODICO' and CM_SIT_BCK = 'OK'")).toInt(), 1);
    EXPECT_FALSE(TBackup(*b.dm).DeveFazerPeriodico());
}

// "Abrir pasta" on the history opens the folder the selected backup went to; with none selected
// it says so and opens nothing.
TEST(JanelasBackup, TheHistoryOpensTheFolderOfTheSelectedBackup)
{
    TTesteBanco b;
    const QString pasta = b.inst.Caminho(QStringLiteral("copias"));
    QDir().mkpath(pasta);
    b.Sql(QStringLiteral("INSERT INTO TAB_HST_BCK (CM_COD_BCK, CM_DAT_BCK, CM_LOCAL_BCK, CM_TIP_BCK, CM_BCK_PER) "
                         "VALUES (1, CURRENT_DATE, ?, 'PERIODICO', 'S')"),
          {QDir(pasta).filePath(QStringLiteral("Backup.zqv"))});
    std::unique_ptr<QDialog> j(Janelas::Cria(QStringLiteral("TFrmNovoBckPer"), *b.dm, nullptr));
    ASSERT_TRUE(j);
    j->show();
    auto* abrir = j->findChild<QPushButton*>(QStringLiteral("cxButton7"));
    ASSERT_NE(abrir, nullptr);
    EXPECT_EQ(abrir->text(), QStringLiteral("Abrir pasta"));
    auto* w = static_cast<TFrmNovoBckPer*>(j.get());
    QStringList abertas;
    w->AbrePasta = [&](const QString& p) {
        abertas << p;
        return true;
    };
    w->GradeHistorico->setCurrentIndex(QModelIndex());
    abrir->click();
    EXPECT_EQ(b.msg.Textos(), QStringList{QStringLiteral("Nenhum backup selecionado.")});
    EXPECT_TRUE(abertas.isEmpty());
    ASSERT_EQ(w->GradeHistorico->model()->rowCount(), 1);
    w->GradeHistorico->setCurrentIndex(w->GradeHistorico->model()->index(0, 0));
    abrir->click();
    EXPECT_EQ(abertas, QStringList{QDir(pasta).absolutePath()});
}

// Ctrl held on "Restaurar Backup": a plain .FBK or an older one-file container goes to the same
// restore without the comparison; what holds no backup is refused, the live database untouched,
// nothing unpacked beside the program.
TEST(JanelasBackup, OlderRestoreTakesAPlainFbkOrAOneFileContainer)
{
    enum class TFim { Restaura, NaoEBackup, Recusa };
    struct TCaso {
        const char* nome;
        TFim fim;
    };
    for (const TCaso& c : {TCaso{"plano.fbk", TFim::Restaura}, TCaso{"um.zqv", TFim::Restaura},
                           TCaso{"banco.zqv", TFim::NaoEBackup}, TCaso{"falso.fbk", TFim::Recusa}}) {
        SCOPED_TRACE(c.nome);
        TTesteBanco b;
        TFimRegistrado fim;
        b.dm->bEmbarcado = true;
        for (int i = 0; i < 4; ++i)
            b.Sql(QStringLiteral("INSERT INTO TAB_MAIL_AVU (CM_COD_MAIL, CM_MAIL) VALUES (?, ?)"), {200 + i, QStringLiteral("v%1@b.com").arg(i)});
        const QString vivo = TBackup(*b.dm).ArquivoBanco();
        const QString fbk = b.inst.Caminho(QStringLiteral("velho/ANTIGO.FBK"));
        QDir().mkpath(b.inst.Caminho(QStringLiteral("velho")));
        fb::Backup(QString(), vivo, fbk, {QStringLiteral("SYSDBA"), Instalacao::SenhaBD()});
        const QString escolhido = b.inst.Caminho(QStringLiteral("velho/") + QLatin1String(c.nome));
        QString erro;
        if (QLatin1String(c.nome) == QLatin1String("um.zqv")) {
            ASSERT_TRUE(Containers::Compact(fbk, escolhido, erro)) << erro.toStdString();
        } else if (QLatin1String(c.nome) == QLatin1String("banco.zqv")) {
            // A one-file container whose entry bears the live database's name.
            b.inst.Escreve(QStringLiteral("velho/ZAVOR.CDB"), "não é um backup");
            ASSERT_TRUE(Containers::Compact(b.inst.Caminho(QStringLiteral("velho/ZAVOR.CDB")), escolhido, erro));
        } else if (QLatin1String(c.nome) == QLatin1String("falso.fbk")) {
            b.inst.Escreve(QStringLiteral("velho/falso.fbk"), "isto não é um backup");
        } else {
            QFile::rename(fbk, escolhido);
        }
        b.Sql(QStringLiteral("DELETE FROM TAB_MAIL_AVU"));
        const qint64 tamanhoVivo = QFileInfo(vivo).size();
        {
            TFrmNovoBackup w(*b.dm, nullptr);
            w.CtrlPressionado = [] { return true; };
            w.EscolheBackup = [] { return QString(); };
            w.EscolheBackupAntigo = [&] { return escolhido; };
            w.cxButton2->click();
        }
        const QString ditos = b.msg.Textos().join(QLatin1Char('\n'));
        EXPECT_FALSE(ditos.contains(QStringLiteral("Confirma restauração do backup?"))) << ditos.toStdString();
        switch (c.fim) {
        case TFim::Restaura:
            EXPECT_TRUE(ditos.contains(QStringLiteral("Restauração Efetuada com Sucesso."))) << ditos.toStdString();
            EXPECT_EQ(fim.vezes, 1);
            ASSERT_TRUE(b.dm->DBAUTO().open());
            EXPECT_EQ(b.Valor(QStringLiteral("select count(*) from TAB_MAIL_AVU")).toInt(), 4);
            EXPECT_TRUE(QFile(b.inst.Caminho(QStringLiteral("Log.Txt"))).size() > 0);
            break;
        case TFim::NaoEBackup:
        case TFim::Recusa:
            EXPECT_TRUE(ditos.contains(c.fim == TFim::NaoEBackup ? QStringLiteral("Arquivo descompactado não é um backup do sistema.")
                                                                : QStringLiteral("Não foi possível restaurar o backup.")))
                << ditos.toStdString();
            EXPECT_EQ(fim.vezes, 0);
            EXPECT_EQ(QFileInfo(vivo).size(), tamanhoVivo);
            EXPECT_FALSE(QFileInfo::exists(vivo + QStringLiteral(".OLD")));
            ASSERT_TRUE(b.dm->DBAUTO().isOpen() || b.dm->DBAUTO().open());
            EXPECT_EQ(b.Valor(QStringLiteral("select count(*) from TAB_MAIL_AVU")).toInt(), 0);
            break;
        }
    }
}

TEST(JanelasBackup, FtpUploadDownloadAndARefusedAccount)
{
    TTesteInstalacao inst;
    QDir().mkpath(inst.Caminho(QStringLiteral("ftp")));
    TServidorFtp servidor(inst.Caminho(QStringLiteral("ftp")));
    ASSERT_TRUE(servidor.Ouvindo());
    TContaFtp conta{QStringLiteral("127.0.0.1"), QStringLiteral("loja"), servidor.senha, QStringLiteral("WEB\\BACKUPS"), servidor.porta};
    inst.Escreve(QStringLiteral("BACKUP.ZQV"), QByteArray(300000, 'z'));
    QString erro;
    QStringList taxas;
    ASSERT_TRUE(Ftp::UpLoadArquivo(inst.Caminho(QStringLiteral("BACKUP.ZQV")), conta, QString(), erro,
                                   [&](const QString& t, qint64, qint64) { taxas << t; }))
        << erro.toStdString();
    EXPECT_EQ(QFileInfo(inst.Caminho(QStringLiteral("ftp/WEB/BACKUPS/BACKUP.ZQV"))).size(), 300000);
    EXPECT_TRUE(!taxas.isEmpty() && taxas.last().startsWith(QStringLiteral("Taxa de Transferencia ")));
    taxas.clear();
    ASSERT_TRUE(Ftp::DownloadArquivo(QStringLiteral("BACKUP.ZQV"), inst.Caminho(QStringLiteral("volta.zqv")), conta, erro,
                                     [&](const QString& t, qint64, qint64) { taxas << t; }))
        << erro.toStdString();
    EXPECT_EQ(QFileInfo(inst.Caminho(QStringLiteral("volta.zqv"))).size(), 300000);
    EXPECT_TRUE(!taxas.isEmpty() && taxas.last().startsWith(QStringLiteral("Taxa de Download ")));
    EXPECT_TRUE(Ftp::TestaConexaoFTP(conta, true, false, erro)) << erro.toStdString();
    EXPECT_TRUE(QFile::exists(inst.Caminho(QStringLiteral("ftp/WEB/BACKUPS/TESTEUP.TXT"))));
    // A file missing there: nothing written locally.
    EXPECT_FALSE(Ftp::DownloadArquivo(QStringLiteral("NADA.ZQV"), inst.Caminho(QStringLiteral("nada.zqv")), conta, erro));
    EXPECT_FALSE(QFile::exists(inst.Caminho(QStringLiteral("nada.zqv"))));
    // A wrong password: the reason in Portuguese with the server's reply.
    conta.sSenha = QStringLiteral("errada");
    erro.clear();
    EXPECT_FALSE(Ftp::TestaConexaoFTP(conta, true, false, erro));
    EXPECT_TRUE(erro.startsWith(QStringLiteral("O servidor de FTP recusou o usuário ou a senha."))) << erro.toStdString();
    EXPECT_TRUE(erro.contains(QStringLiteral("Resposta do servidor: 530"))) << erro.toStdString();
}

// The closing's jobs: a periodic backup due runs into its folder and no automatic backup is
// offered; a missing folder is told and nothing is made; a station runs nothing.
TEST(JanelasBackup, ClosingRunsThePeriodicBackupOrWarnsOfItsFolder)
{
    TTesteBanco b;
    TFimRegistrado fim;
    b.dm->bEmbarcado = false; // the server keeps running after a periodic backup
    const QString pasta = b.inst.Caminho(QStringLiteral("periodicos"));
    QDir().mkpath(pasta);
    b.Sql(QStringLiteral("INSERT INTO TAB_BCK_PER (CM_COD_BCK, CM_BCK_PER, CM_DIAS, CM_DEST) VALUES (1, 'S', 1, ?)"), {pasta});
    Fechamento::Backups(*b.dm, nullptr);
    EXPECT_TRUE(QFile::exists(QDir(pasta).filePath(TBackup::NomePeriodico(QDate::currentDate()))));
    EXPECT_FALSE(b.msg.Textos().join(QLatin1Char('\n')).contains(QStringLiteral("backup automático")));
    EXPECT_EQ(b.Valor(QStringLiteral("select count(*) from TAB_HST_BCK where CM_TIP_BCK = 'PERIODICO' and CM_BCK_PER = 'S'")).toInt(), 1);
    EXPECT_FALSE(b.Valor(QStringLiteral("select CM_ULT_BCK from TAB_BCK_PER")).isNull());

    b.Sql(QStringLiteral("UPDATE TAB_BCK_PER SET CM_ULT_BCK = NULL, CM_DEST = ?"), {pasta + QStringLiteral("/sumiu")});
    b.msg.ditas.clear();
    Fechamento::Backups(*b.dm, nullptr);
    ASSERT_EQ(b.msg.ditas.size(), 1);
    EXPECT_TRUE(b.msg.ditas[0].texto.startsWith(QStringLiteral("O caminho selecionado para o backup periódico não foi encontrado.")));

    b.msg.ditas.clear();
    b.dm->bEstacao = true;
    Fechamento::Backups(*b.dm, nullptr);
    EXPECT_TRUE(b.msg.ditas.isEmpty());
}

// The comparison shows the backup's side as it loads and the live side once its counts, started
// on a worker (by the caller before the container unpacks, or by the window itself), are in:
// exact counts of the listed tables only, "Restaurar esse backup" held until both sides are shown,
// and no counting connection left attached, whether the window loaded or was closed first.
TEST(JanelasBackup, ComparisonShowsTheLiveCountsWhenTheyAreInAndLeavesNoConnection)
{
    TTesteBanco b;
    b.Sql(QStringLiteral("INSERT INTO TAB_TABS_BD (CM_COD_TAB, CM_NOM_TAB, CM_DES_CRI, CM_MOS_TRA) "
                         "VALUES (990001, 'TAB_MAIL_AVU', 'E-mails avulsos', 'S')"));
    b.Sql(QStringLiteral("UPDATE TAB_TABS_BD SET CM_MOS_TRA = 'S' WHERE CM_NOM_TAB = 'TAB_CON_FIG'"));
    b.Sql(QStringLiteral("UPDATE TAB_TABS_BD SET CM_MOS_TRA = 'N' WHERE CM_NOM_TAB = 'TAB_CAD_CLI'"));
    for (int i = 0; i < 7; ++i)
        b.Sql(QStringLiteral("INSERT INTO TAB_MAIL_AVU (CM_COD_MAIL, CM_MAIL) VALUES (?, ?)"), {500 + i, QStringLiteral("c%1@b.com").arg(i)});
    // What a count of every table gives, for the listed ones.
    TBackup bk(*b.dm);
    const QString todas = b.inst.Caminho(QStringLiteral("InfoTodas.ini"));
    bk.DadosDoBackup(todas);
    QMap<QString, QString> esperado;
    for (const auto& [nome, n] : TInfoBackup::Le(todas).tabelas)
        if (b.dm->TabelaNobck(nome))
            esperado.insert(nome, QString::number(n));
    ASSERT_EQ(esperado.value(QStringLiteral("TAB_MAIL_AVU")), QStringLiteral("7"));
    ASSERT_FALSE(esperado.contains(QStringLiteral("TAB_CAD_CLI")));
    b.inst.Escreve(QStringLiteral("RESTAURAR/InfoBck.ini"),
                   "[BACKUP]\r\nFIREBIRD=EMBUTIDO\r\nRAZAO=OFICINA DO BACKUP\r\n[DADOS]\r\nQTDE=2\r\n"
                   "TABELA[0]=TAB_MAIL_AVU;3;\r\nTABELA[1]=TAB_CAD_CLI;9;\r\n");
    const auto grade = [](QTableView* g) {
        QMap<QString, QString> r;
        for (int i = 0; i < g->model()->rowCount(); ++i)
            r.insert(g->model()->index(i, 0).data(Qt::UserRole).toString(), g->model()->index(i, 1).data().toString());
        return r;
    };
    for (const bool doChamador : {true, false}) {
        SCOPED_TRACE(doChamador ? "counts started by the caller" : "counts started by the window");
        std::shared_ptr<TContagemAtual> contagem;
        if (doChamador)
            contagem = std::make_shared<TContagemAtual>(*b.dm);
        TFrmComparaBck c(*b.dm, nullptr, contagem);
        c.sInfoBck = b.inst.Caminho(QStringLiteral("RESTAURAR/InfoBck.ini"));
        c.Carrega();
        // The backup's side is there at once, its unlisted table left out.
        EXPECT_EQ(grade(c.GradeBackup), (QMap<QString, QString>{{QStringLiteral("TAB_MAIL_AVU"), QStringLiteral("3")}}));
        ASSERT_EQ(c.GradeBackup->model()->rowCount(), 1);
        EXPECT_EQ(c.GradeBackup->model()->index(0, 0).data().toString(), QStringLiteral("E-mails avulsos"));
        EXPECT_EQ(c.LblRazaoBck->text(), QStringLiteral("OFICINA DO BACKUP"));
        EXPECT_EQ(c.BitBtn1->isEnabled(), c.bCarregado);
        if (!c.bCarregado) {
            EXPECT_EQ(c.LblAguarde->text(), QStringLiteral("Carregando..."));
            QEventLoop espera;
            QObject::connect(&c, &TFrmComparaBck::Carregado, &espera, &QEventLoop::quit);
            espera.exec();
        }
        ASSERT_TRUE(c.bCarregado) << b.msg.Textos().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(grade(c.GradeAtual), esperado);
        EXPECT_EQ(c.LblFbAtual->text(), QStringLiteral("EMBUTIDO"));
        EXPECT_TRUE(c.BitBtn1->isEnabled());
        EXPECT_EQ(c.LblAguarde->text(), QStringLiteral("Concluido"));
        EXPECT_EQ(bk.OutrasConexoes(), 0);
    }
    // Closed before its counts were shown: the window waits for them and leaves nothing attached.
    for (int i = 0; i < 3; ++i) {
        TFrmComparaBck c(*b.dm, nullptr);
    }
    EXPECT_EQ(bk.OutrasConexoes(), 0);
    EXPECT_TRUE(b.msg.ditas.isEmpty()) << b.msg.Textos().join(QLatin1Char('\n')).toStdString();
}

namespace {

// "Testar Conexão com FTP" on a server without TLS: refused before the login and the user asked;
// No leaves it refused and asks again next time, Yes tests it in clear and is kept for that server.
TEST(JanelasBackup, TestingAPlainFtpServerAsksToSendInClear)
{
    const struct {
        const char* nome;
        bool concorda;
        int perguntas; // over two presses
        bool testou;   // the server took the test file (and so the login)
    } casos[] = {{"recusado", false, 2, false}, {"concordou", true, 1, true}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        TTesteBanco b;
        const QString raiz = b.inst.Caminho(QStringLiteral("ftp"));
        QDir().mkpath(raiz + QStringLiteral("/web/backups"));
        TServidorFtp claro(raiz, TServidorFtp::TModo::Claro);
        ASSERT_TRUE(claro.Ouvindo());
        b.Sql(QStringLiteral("INSERT INTO TAB_BCK_PER (CM_COD_BCK, CM_BCK_PER, CM_BCK_FTP, CM_FTP, CM_FTP_USER, CM_FTP_PSWD, "
                             "CM_FTP_DIR, CM_FTP_PORTA, CM_FTP_ZAVOR) VALUES (1, 'N', 'S', '127.0.0.1', ?, ?, 'web/backups', ?, 'N')"),
              {claro.usuario, Instalacao::Cifra(claro.senha), claro.porta});
        std::unique_ptr<QDialog> j(Janelas::Cria(QStringLiteral("TFrmNovoBckPer"), *b.dm, nullptr));
        ASSERT_TRUE(j);
        j->show();
        auto* w = static_cast<TFrmNovoBckPer*>(j.get());
        b.msg.respostas = {c.concorda, c.concorda};
        for (int i = 0; i < 2; ++i)
            w->cxButton1->click();

        int perguntas = 0;
        for (const auto& d : b.msg.ditas)
            if (d.tipo == TTipoMensagem::Pergunta) {
                ++perguntas;
                EXPECT_TRUE(d.texto.startsWith(QStringLiteral("O servidor de FTP 127.0.0.1 não aceita conexão segura (TLS)")))
                    << d.texto.toStdString();
            }
        EXPECT_EQ(perguntas, c.perguntas) << b.msg.Textos().join(QLatin1Char('|')).toStdString();
        const QString ultima = b.msg.ditas.isEmpty() ? QString() : b.msg.ditas.last().texto;
        if (c.testou) {
            EXPECT_EQ(ultima, QStringLiteral("Comunicação com o FTP realizada com sucesso."));
            EXPECT_TRUE(QFile::exists(raiz + QStringLiteral("/web/backups/TESTEUP.TXT")));
            EXPECT_TRUE(Instalacao::Config(QStringLiteral("Ftp/EmClaro/127.0.0.1_") + QString::number(claro.porta)).toBool());
        } else {
            EXPECT_TRUE(ultima.contains(QStringLiteral("O servidor de FTP não aceita conexão segura (TLS)."))) << ultima.toStdString();
            EXPECT_FALSE(QFile::exists(raiz + QStringLiteral("/web/backups/TESTEUP.TXT")));
            EXPECT_FALSE(claro.Registro().contains("USER ")) << claro.Registro().toStdString();
            EXPECT_FALSE(claro.Registro().contains("PASS ")) << claro.Registro().toStdString();
        }
    }
}

} // namespace
