// The import window as a shop uses it: from the launcher's "Importação", the layout and the file
// chosen, "Importar" (the restore point, the run, the stock recalculation), the products found
// by the quick search, then "Desfazer"; the resume of a pending import; the refusals on screen.
#include "support/Ambiente.h"
#include "support/Janela.h"

#include "core/Codificacao.h"
#include "core/Instalacao.h"
#include "core/Utf8.h"
#include "database/DriverFirebird.h"
#include "imports/FrmCriaLayout.h"
#include "ui/Cadastro.h"
#include "ui/FrmCadastro.h"
#include "imports/FrmImportacao.h"
#include "imports/PontoRestauracao.h"
#include "maintenance/Backup.h"
#include "maintenance/BaixaLyt.h"
#include "principal/FrmBotoes.h"
#include "products/BuscaCadProd.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QTableView>
#include <QtTest/QTest>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSqlQuery>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Writes the layout straight into the tables, for tests that need one ready but are not about the
// register window. It has to describe the same six columns that catalogo writes; a change to one
// calls for the same change to the other.
void criaLayoutCatalogo(TTesteBanco& b)
{
    // The key is taken first because the field rows below refer to the layout by it.
    const int cod = b.dm->Incrementa(s("TAB_CAD_LYT"), s("CM_COD_LYT"));
    b.Sql(s("INSERT INTO TAB_CAD_LYT (CM_COD_LYT, CM_NOM_LYT, CM_TAB_NAM, CM_TIP_LYT, CM_ATU_PRE) VALUES (?, 'CATALOGO', 'PROD', "
            "'CSV', 'N')"),
          {cod});
    // The order of this list is the column order of the file: CM_POS_INI is the index plus one, so
    // CM_DES_PROD is column 1 and CM_VAL_VND column 6.
    const char* campos[] = {"CM_DES_PROD", "CM_APL_ICA", "CM_COD_FOR", "CM_COD_FAB", "CM_VAL_CMP", "CM_VAL_VND"};
    for (int i = 0; i < 6; ++i)
        b.Sql(s("INSERT INTO TAB_LAY_OUT (CM_COD_OUT, CM_COD_LYT, CM_CAM_PO, CM_POS_INI) VALUES (?, ?, ?, ?)"),
              {b.dm->Incrementa(s("TAB_LAY_OUT"), s("CM_COD_OUT")), cod, s(campos[i]), i + 1});
}

QString catalogo(TTesteBanco& b, int linhas)
{
    QByteArray bytes;
    for (int i = 1; i <= linhas; ++i)
        bytes += Codificacao::ParaWindows1252(
                     s("Rolamento de roda %1;Celta 2010 Prisma;RL%1;SKF;%2,50;%3,90").arg(i).arg(10 + i % 90).arg(30 + i % 90))
                 + "\r\n";
    b.inst.Escreve(s("catalogo.csv"), bytes);
    return b.inst.Caminho(s("catalogo.csv"));
}

// A layout made as a shop makes it: "Criar um modelo" in the import window, the register's
// "Criar novo modelo", the name and kind, "Salvar", then each field row (in column order from 1)
// begun by the down arrow.
void criaLayoutPelaJanela(TFrmImportacao* imp, const QString& nome = s("CATALOGO"),
                          const QStringList& campos = {s("CM_DES_PROD"), s("CM_APL_ICA"), s("CM_COD_FOR"), s("CM_COD_FAB"),
                                                       s("CM_VAL_CMP"), s("CM_VAL_VND")})
{
    // Queued before the click at the end, because that click opens a modal window and does not
    // return until it closes; the timer fires inside the window's own event loop.
    QTimer::singleShot(0, [nome, campos] {
        auto* w = qobject_cast<TFrmCriaLayout*>(QApplication::activeModalWidget());
        ASSERT_NE(w, nullptr);
        w->btnNovo->click();
        DigitaEm(w->EdtNomeLyt, nome);
        w->CmbTipo->setCurrentIndex(w->CmbTipo->findData(s("CSV")));
        w->BtnSalvaLayout->click();
        for (int i = 0; i < campos.size(); ++i) {
            // The down arrow goes to whichever row is current in the field grid, so the grid gets
            // the focus, and the events that follow from it, before the key is sent.
            w->DbGridEsquema->setFocus();
            QCoreApplication::processEvents();
            QTest::keyClick(w->DbGridEsquema, Qt::Key_Down);
            QAbstractItemModel* m = w->DbGridEsquema->model();
            // Read after the key press, since the key is what moves to the new row; a row number
            // kept from before would write over the previous field.
            const int r = w->Campos().Atual();
            m->setData(m->index(r, 0), campos[i]);
            m->setData(m->index(r, 1), i + 1);
            // Focus leaves the field grid after each row, so the next turn enters it afresh and
            // the last row is left in the same way as the others.
            w->DbGridLyt->setFocus();
            QCoreApplication::processEvents();
        }
        // Called through QDialog, where reject is public; being virtual, it still runs the
        // window's own version. It ends the modal loop and lets the click that opened the register
        // return.
        static_cast<QDialog*>(w)->reject();
    });
    imp->BtnCriaLayOut->click();
}

// Acts on the import window once the launcher has it open (modal).
void NaJanelaDeImportacao(const std::function<void(TFrmImportacao*)>& acao)
{
    // Call this before the click on the launcher, which blocks while the window is open. The
    // action is copied because this function has returned by the time the timer fires; what the
    // action itself captures by reference must live until the launcher's click returns.
    QTimer::singleShot(0, [acao] {
        auto* w = qobject_cast<TFrmImportacao*>(QApplication::activeModalWidget());
        ASSERT_NE(w, nullptr);
        acao(w);
        // An action may leave the window open or already closed. One still open is closed here, or
        // the launcher's click would never return.
        if (w->isVisible())
            w->reject();
    });
}

// Counts through a connection of its own, opened on the database file by path, so the answer comes
// from the file as the undo left it and not from the connection held by the test's data module.
qint64 contaNoArquivo(const QString& banco, const QString& sql)
{
    // Stays -1 when the file does not open or the query fails, so a failure cannot pass for the
    // zero rows that some checks expect.
    qint64 n = -1;
    {
        // The inner block makes the query and the connection object go out of scope before
        // removeDatabase, which Qt requires to be called with no object still using that
        // connection.
        QSqlDatabase db = QSqlDatabase::addDatabase(fb::NomeDriver(), s("conta-importacao"));
        db.setDatabaseName(banco);
        db.setUserName(s("SYSDBA"));
        db.setPassword(Instalacao::SenhaBD());
        if (db.open()) {
            QSqlQuery q(db);
            if (q.exec(sql) && q.next())
                n = q.value(0).toLongLong();
            q.finish();
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(s("conta-importacao"));
    return n;
}

} // namespace

TEST(JanelaImportacao, DoLancadorAImportacaoEAoDesfazer)
{
    TTesteBanco b;
    const QString arquivo = catalogo(b, 3000);
    bool fim = false;
    // Takes the place of the real end of the program, so that the undo can reach it and the test
    // still go on to look at the database.
    Manutencao::FimDoPrograma = [&] { fim = true; };

    TFrmBotoes botoes(*b.dm);
    QToolButton* importar = botoes.Botao(s("BtnImportar"));
    ASSERT_NE(importar, nullptr);
    // The answer is set before the launcher is clicked, because the whole import runs inside that
    // click.
    b.msg.respostas = {true};
    NaJanelaDeImportacao([&](TFrmImportacao* w) {
        EXPECT_EQ(w->windowTitle(), s("IMPORTAÇÃO DE DADOS"));
        criaLayoutPelaJanela(w);
        ASSERT_GE(w->CmbLyts->findText(s("CATALOGO")), 0);
        w->CmbLyts->setCurrentIndex(w->CmbLyts->findText(s("CATALOGO")));
        // Arranged before the click on the button that opens the file dialog, for the same reason
        // as the timers above.
        RespondeDialogoArquivo(s("OpenCsv"), [&](QFileDialog* d) { EscolheArquivo(d, arquivo); });
        w->Btnopen->click();
        EXPECT_EQ(w->EdtCaminho->text(), arquivo);
        w->BtnImporta->click();
        // The window stays with its counts after the final notice, "DESFAZER" at hand.
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(w->lblTransf->text(), s("3000"));
        EXPECT_TRUE(w->BtnDesfaz->isEnabled());
    });
    importar->click();

    const QStringList ditas = b.msg.Textos();
    ASSERT_FALSE(ditas.isEmpty());
    EXPECT_TRUE(ditas.last().startsWith(s("Importação concluida com sucesso."))) << ditas.join(s(" / ")).toStdString();
    // The log is in Windows-1252, so it is decoded before the search.
    QFile log(b.inst.Caminho(s("Log.Txt")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(Codificacao::DeWindows1252(log.readAll()).contains(s("Criou restpoint;")));
    log.close();
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_CAD_PROD WHERE CM_COD_FOR STARTING WITH 'RL'")).toInt(), 3000);
    // No row left here means that no import is waiting to be resumed.
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_AUX_IMPT")).toInt(), 0);
    TBuscaCadProd busca(*b.dm);
    TBuscaCadProd::TFiltro f;
    // Typed in capitals while the file has "Rolamento de roda 2999". With lines numbered 1 to
    // 3000, no other description contains 2999, so exactly one product must be found.
    f.sTexto = s("ROLAMENTO DE RODA 2999");
    f.iTipo = TBuscaCadProd::Descricao;
    EXPECT_EQ(busca.Conta(f), 1);

    // "Desfazer": the database as it was before the import, no pending import, the program ends.
    const QString banco = TBackup(*b.dm).ArquivoBanco();
    b.msg.ditas.clear();
    b.msg.respostas = {true};
    NaJanelaDeImportacao([&](TFrmImportacao* w) { w->BtnDesfaz->click(); });
    importar->click();
    EXPECT_TRUE(fim);
    EXPECT_TRUE(b.msg.Textos().contains(s("Restauração Efetuada com Sucesso.\rO programa será finalizado. Abra-o novamente "
                                          "para atualizar as informações.")))
        << b.msg.Textos().join(s(" / ")).toStdString();
    EXPECT_EQ(contaNoArquivo(banco, s("SELECT COUNT(*) FROM TAB_CAD_PROD WHERE CM_COD_FOR STARTING WITH 'RL'")), 0);
    EXPECT_EQ(contaNoArquivo(banco, s("SELECT COUNT(*) FROM TAB_AUX_IMPT")), 0);
    // The layout was made before "Importar" took the restore point, so the undo removes the 3000
    // products and keeps the layout.
    EXPECT_EQ(contaNoArquivo(banco, s("SELECT COUNT(*) FROM TAB_CAD_LYT WHERE CM_NOM_LYT = 'CATALOGO'")), 1);
    // The function set above refers to a local variable, so it is emptied before the test returns.
    Manutencao::FimDoPrograma = {};
}

// A supplier's catalogue of 301 lines (Windows-1252, CR LF, sale price alone in column 3) with
// bad lines spread through it, from a new installation through the windows only: the layout made
// in the import window's register, the file chosen, "Importar". Every good line comes in with its
// sale price, the refused lines are told each with its line and reason, the counts are the file's.
TEST(JanelaImportacao, CatalogoDeFornecedorComLinhasRuinsPelaJanela)
{
    TTesteBanco b;
    QStringList linhas;
    for (int i = 1; i <= 301; ++i)
        linhas << s("FOR%1;PEÇA TESTE %2 PASTILHA FREIO;170,19;87083090;UN").arg(i, 4, 10, QLatin1Char('0')).arg(i);
    const struct {
        int linha;
        const char* texto;
        const char* motivo;
    } ruins[] = {
        {120, "FOR0120 PASTILHA SEM SEPARADOR", "não segue o modelo FORN"},
        {121, "FOR0121;PASTILHA;abc;87083090;UN", "CM_VAL_VND \"abc\" não é um valor"},
        {150, "FOR0150;PASTILHA;-10,00;87083090;UN", "CM_VAL_VND \"-10,00\" é negativo"},
        {200, "FOR0200;PASTILHA;123456789012345678901;87083090;UN", "CM_VAL_VND \"123456789012345678901\" é grande demais"},
    };
    for (const auto& r : ruins)
        linhas[r.linha - 1] = s(r.texto);
    // Two good lines whose price is written with a decimal point: 1,234.56 must come in as 1234.56
    // and 1234.5 as it stands, beside the 170,19 of the rest.
    linhas[9] = s("FOR0010;PECA DEZ;1,234.56;87083090;UN");
    linhas[10] = s("FOR0011;PECA ONZE;1234.5;87083090;UN");
    QByteArray bytes;
    for (const QString& l : linhas)
        bytes += Codificacao::ParaWindows1252(l) + "\r\n";
    b.inst.Escreve(s("fornecedor.csv"), bytes);
    const QString arquivo = b.inst.Caminho(s("fornecedor.csv"));

    TFrmBotoes botoes(*b.dm);
    QToolButton* importar = botoes.Botao(s("BtnImportar"));
    ASSERT_NE(importar, nullptr);
    b.msg.respostas = {true};
    QString lidos, importados, falhas;
    NaJanelaDeImportacao([&](TFrmImportacao* w) {
        criaLayoutPelaJanela(w, s("FORN"), {s("CM_COD_FOR"), s("CM_DES_PROD"), s("CM_VAL_VND"), s("CM_CLS_FSC"), s("CM_UNI_DAD")});
        ASSERT_GE(w->CmbLyts->findText(s("FORN")), 0);
        w->CmbLyts->setCurrentIndex(w->CmbLyts->findText(s("FORN")));
        RespondeDialogoArquivo(s("OpenCsv"), [&](QFileDialog* d) { EscolheArquivo(d, arquivo); });
        w->Btnopen->click();
        w->BtnImporta->click();
        // Copied out while the window is open, since the checks come after it has closed.
        lidos = w->lblQtdGer->text();
        importados = w->lblTransf->text();
        falhas = w->lblFalha->text();
    });
    importar->click();

    EXPECT_EQ(lidos, s("301"));
    EXPECT_EQ(importados, QString::number(301 - int(std::size(ruins))));
    EXPECT_EQ(falhas, QString::number(std::size(ruins)));
    const QStringList ditas = b.msg.Textos();
    QString aviso;
    for (const QString& t : ditas)
        if (t.contains(s("linha(s) do arquivo não foram importadas")))
            aviso = t;
    ASSERT_FALSE(aviso.isEmpty()) << ditas.join(s(" / ")).toStdString();
    for (const auto& r : ruins)
        EXPECT_TRUE(aviso.contains(s("Linha %1: %2").arg(r.linha).arg(s(r.motivo)))) << r.linha << "\n" << aviso.toStdString();
    EXPECT_TRUE(ditas.last().startsWith(s("Importação concluida com sucesso."))) << ditas.join(s(" / ")).toStdString();
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_CAD_PROD WHERE CM_COD_FOR STARTING WITH 'FOR'")).toInt(), 301 - int(std::size(ruins)));
    // 301 lines less the 4 refused and the 2 with other prices and descriptions leave 295 at
    // 170.19.
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_CAD_PROD WHERE CM_VAL_VND = 170.19 AND CM_DES_PROD STARTING WITH 'PEÇA TESTE'")).toInt(),
              301 - int(std::size(ruins)) - 2);
    // A refused price must not slip in as a product sold at zero.
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_CAD_PROD WHERE CM_VAL_VND = 0")).toInt(), 0);
    EXPECT_EQ(b.Valor(s("SELECT CM_VAL_VND FROM TAB_CAD_PROD WHERE CM_COD_FOR = 'FOR0010'")).toDouble(), 1234.56);
    EXPECT_EQ(b.Valor(s("SELECT CM_VAL_VND FROM TAB_CAD_PROD WHERE CM_COD_FOR = 'FOR0011'")).toDouble(), 1234.5);
}

// A pending import (a run killed inside its third chunk of four) is offered when the window
// opens and goes on from the line it recorded.
TEST(JanelaImportacao, RetomaAImportacaoPendente)
{
    TTesteBanco b;
    criaLayoutCatalogo(b);
    // Built only to read the chunk size, so the line numbers below follow it if it changes.
    const int lote = TImportacao(*b.dm, {}).iTamanhoLote;
    const QString arquivo = catalogo(b, 4 * lote);
    {
        std::unique_ptr<QDialog> j;
        auto* w = MostraJanela<TFrmImportacao>(j, s("TFrmImportacao"), *b.dm);
        ASSERT_NE(w, nullptr);
        w->CmbLyts->setCurrentIndex(w->CmbLyts->findText(s("CATALOGO")));
        w->EdtCaminho->setText(arquivo);
        // Stops two fifths into the third chunk: with chunks of 500 lines, at 2 * 500 + 200 =
        // 1200. Only the two whole chunks, 1000 lines, may remain, and the recorded line must
        // agree with them.
        w->iParaNaLinha = 2 * lote + lote * 2 / 5;
        b.msg.respostas = {true};
        w->BtnImporta->click();
    }
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_CAD_PROD WHERE CM_COD_FOR STARTING WITH 'RL'")).toInt(), 2 * lote);
    EXPECT_EQ(b.Valor(s("SELECT CM_LIN_IMPT FROM TAB_AUX_IMPT")).toInt(), 2 * lote);

    b.msg.ditas.clear();
    b.msg.respostas = {true};
    std::unique_ptr<QDialog> j;
    auto* w = MostraJanela<TFrmImportacao>(j, s("TFrmImportacao"), *b.dm);
    ASSERT_NE(w, nullptr);
    // Called directly instead of waiting for the timer. Neither layout nor file is set in this
    // second window; both have to come from the pending import.
    w->TimerContinuaTimer();
    EXPECT_EQ(w->CmbLyts->currentText(), s("CATALOGO"));
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_CAD_PROD WHERE CM_COD_FOR STARTING WITH 'RL'")).toInt(), 4 * lote);
    // The total and the distinct codes together show that no line was skipped and none came in
    // twice where the second run took over.
    EXPECT_EQ(b.Valor(s("SELECT COUNT(DISTINCT CM_COD_FOR) FROM TAB_CAD_PROD WHERE CM_COD_FOR STARTING WITH 'RL'")).toInt(), 4 * lote);
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_AUX_IMPT")).toInt(), 0);
    ASSERT_FALSE(b.msg.Textos().isEmpty());
    EXPECT_TRUE(b.msg.Textos().last().startsWith(s("Importação concluida com sucesso.")));
}

// The refusals of "Importar" on screen, none of which makes a restore point or a pending import.
TEST(JanelaImportacao, RecusasAntesDeQualquerEscrita)
{
    TTesteBanco b;
    criaLayoutCatalogo(b);
    // This layout gets no rows in TAB_LAY_OUT, which is what its case needs.
    b.Sql(s("INSERT INTO TAB_CAD_LYT (CM_COD_LYT, CM_NOM_LYT, CM_TAB_NAM, CM_TIP_LYT, CM_ATU_PRE) VALUES (?, 'VAZIO', 'PROD', 'CSV', "
            "'N')"),
          {b.dm->Incrementa(s("TAB_CAD_LYT"), s("CM_COD_LYT"))});
    // A file that exists with no bytes, to tell the "está vazio" refusal from the "não existe"
    // one.
    b.inst.Escreve(s("vazio.csv"), QByteArray());
    struct Caso {
        const char* lyt;
        QString arq;
        const char* msg;
    } casos[] = {
        {"", s("x.csv"), "Selecione um modelo, antes de importar os dados."},
        {"CATALOGO", QString(), "Selecione o arquivo do qual serão importados os dados."},
        {"VAZIO", s("x.csv"), "Não é possivel importar peças com um modelo sem campos."},
        {"CATALOGO", b.inst.Caminho(s("naoha.csv")), "não existe"},
        {"CATALOGO", b.inst.Caminho(s("vazio.csv")), "está vazio"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.msg);
        std::unique_ptr<QDialog> j;
        auto* w = MostraJanela<TFrmImportacao>(j, s("TFrmImportacao"), *b.dm);
        ASSERT_NE(w, nullptr);
        w->CmbLyts->setCurrentIndex(w->CmbLyts->findText(s(c.lyt)));
        w->EdtCaminho->setText(c.arq);
        // Cleared just before the click, so the single message counted below is the refusal, with
        // no second notice after it.
        b.msg.ditas.clear();
        w->BtnImporta->click();
        ASSERT_EQ(b.msg.Textos().size(), 1);
        EXPECT_TRUE(b.msg.Textos().first().contains(s(c.msg))) << b.msg.Textos().first().toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(PontoRestauracao::Arquivo()));
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_AUX_IMPT")).toInt(), 0);
}

// On a station the launcher tells the user to import on the server and opens nothing.
TEST(JanelaImportacao, NaEstacaoOLancadorNaoAbre)
{
    TTesteBanco b;
    b.dm->bEstacao = true;
    TFrmBotoes botoes(*b.dm);
    QToolButton* importar = botoes.Botao(s("BtnImportar"));
    ASSERT_NE(importar, nullptr);
    bool abriu = false;
    // Acts only if the import window does open: it records the fact and closes the window, so that
    // a failure shows as a failed check and not as a test that hangs.
    QTimer::singleShot(0, [&] {
        if (qobject_cast<TFrmImportacao*>(QApplication::activeModalWidget())) {
            abriu = true;
            QApplication::activeModalWidget()->close();
        }
    });
    importar->click();
    // With no modal loop to fire it, the timer may still be waiting; it runs here, before abriu is
    // read and while it still exists.
    QCoreApplication::processEvents();
    EXPECT_FALSE(abriu);
    ASSERT_EQ(b.msg.Textos().size(), 1);
    EXPECT_TRUE(b.msg.Textos().first().startsWith(s("Rotinas de importação devem ser feitas no SERVIDOR")));
}
