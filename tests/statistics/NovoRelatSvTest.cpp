// The services report: its selection by type, class and status (a type gone from the register
// lists nothing), the values of per-minute services, the type list rebuilt on drop-down, the print
// and PDF of exactly the rows on screen, the CSV read back, and the one-time note.
#include "context/DMPrincipal.h"
#include "core/Utf8.h"
#include "maintenance/FrmInfos.h"
#include "principal/FrmBotoes.h"
#include "services/FrmDMImpRelatSv.h"
#include "statistics/FrmNovoRelatSv.h"
#include "support/Ambiente.h"
#include "support/Janela.h"
#include "support/PreviaPDF.h"
#include "support/Processo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

class RelatorioSv : public ::testing::Test {
protected:
    TTesteBanco b;
    QTemporaryDir dir;
    void SetUp() override
    {
        b.Sql(s("UPDATE TAB_CAD_CLA SET CM_VAL_MIN = 1.5 WHERE CM_COD_CLA = 3"));
        b.Sql(s("INSERT INTO TAB_TIP_SV (CM_COD_TIP, CM_DES_TIP) VALUES (91, 'MECÂNICA')"));
        b.Sql(s("INSERT INTO TAB_TIP_SV (CM_COD_TIP, CM_DES_TIP) VALUES (92, 'ELÉTRICA')"));
        b.Sql(s("INSERT INTO TAB_TIP_SV (CM_COD_TIP, CM_DES_TIP) VALUES (93, '  ')"));
        // key, code, name, type, class, per minute, minutes, stored value, status, application
        servico(1, "SV01", "ALINHAMENTO", 91, 3, "S", 30, 99, "AT", "TODOS OS MODELOS");
        servico(2, "SV02", "BALANCEAMENTO", 91, 2, "N", 45, 35.5, nullptr, "ARO 13 A 17");
        servico(3, "SV03", "CAMBAGEM", 92, 3, "N", 20, 20, "IN", "");
        servico(4, "SV04", "DIAGNÓSTICO", 92, 1, "N", 60, 50, "", "");
    }
    void servico(int k, const char* cod, const char* nome, int tipo, int cla, const char* min, int dur, double val, const char* sta,
                 const char* apl)
    {
        b.Sql(s("INSERT INTO TAB_CAD_SV (CM_COD_SV, CM_COD_SVS, CM_NOM_SV, CM_COD_TIP, CM_COD_CLA, CM_VAL_MIN, CM_DUR_CAO, CM_VAL_SV, "
                "CM_STA_TUS, CM_APL_SV) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
              {k, s(cod), s(nome), tipo, cla, s(min), dur, val, sta ? QVariant(s(sta)) : QVariant(QMetaType(QMetaType::QString)),
               s(apl)});
    }
    static QStringList nomes(const TFrmNovoRelatSv& j)
    {
        QStringList r;
        for (int i = 0; i < j.Grade().rowCount(); ++i)
            r << j.Grade().index(i, 1).data().toString();
        return r;
    }
    static void escolhe(QComboBox* c, const QString& texto)
    {
        const int i = c->findText(texto);
        ASSERT_GE(i, 0) << texto.toStdString();
        c->setCurrentIndex(i);
        emit c->activated(i);
    }
};

} // namespace

// Type, class and the inactive box narrow the list together, by name; a service priced by the
// minute is worth its minutes times its class's rate, the others their stored value.
TEST_F(RelatorioSv, SelecaoEValores)
{
    TFrmNovoRelatSv j(*b.dm);
    EXPECT_EQ(j.windowTitle(), s("RELATÓRIO DE SERVIÇOS"));
    QStringList tipos;
    for (int i = 0; i < j.CmbSv->count(); ++i)
        tipos << j.CmbSv->itemText(i);
    EXPECT_EQ(tipos, (QStringList{s("Todos"), s("ELÉTRICA"), s("MECÂNICA")}));
    EXPECT_FALSE(j.ChkIncluiInat->isChecked());

    struct Caso {
        const char* tipo;
        const char* classe;
        bool inativos;
        QStringList esperados;
    } casos[] = {
        {"Todos", "Todas", false, {s("ALINHAMENTO"), s("BALANCEAMENTO"), s("DIAGNÓSTICO")}},
        {"Todos", "C", false, {s("ALINHAMENTO")}},
        {"Todos", "C", true, {s("ALINHAMENTO"), s("CAMBAGEM")}},
        {"ELÉTRICA", "Todas", true, {s("CAMBAGEM"), s("DIAGNÓSTICO")}},
        {"ELÉTRICA", "Todas", false, {s("DIAGNÓSTICO")}},
        {"Todos", "Todas", true, {s("ALINHAMENTO"), s("BALANCEAMENTO"), s("CAMBAGEM"), s("DIAGNÓSTICO")}},
        {"MECÂNICA", "E", true, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.tipo) + "/" + c.classe + (c.inativos ? "/inativos" : ""));
        escolhe(j.CmbSv, s(c.tipo));
        escolhe(j.CmbClasse, s(c.classe));
        if (j.ChkIncluiInat->isChecked() != c.inativos)
            j.ChkIncluiInat->click(); // the click filters again
        EXPECT_EQ(nomes(j), c.esperados);
    }

    escolhe(j.CmbSv, s("Todos"));
    escolhe(j.CmbClasse, s("Todas"));
    QStringList linha;
    for (int c = 0; c < 8; ++c)
        linha << j.Grade().index(0, c).data().toString();
    EXPECT_EQ(linha, (QStringList{s("SV01"), s("ALINHAMENTO"), s("MECÂNICA"), s("C"), s("S"), s("30"), s("45,00"), s("TODOS OS MODELOS")}));
    EXPECT_EQ(j.Grade().index(0, 4).data(Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_EQ(j.Grade().index(1, 6).data().toString(), s("35,50"));
    EXPECT_EQ(j.Grade().index(1, 4).data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
    EXPECT_EQ(j.Grade().index(1, 3).data().toString(), s("B"));

    // A type added meanwhile shows on the next drop-down; the one chosen stays chosen.
    escolhe(j.CmbSv, s("MECÂNICA"));
    b.Sql(s("INSERT INTO TAB_TIP_SV (CM_COD_TIP, CM_DES_TIP) VALUES (94, 'AR CONDICIONADO')"));
    j.CmbSvDropDown();
    EXPECT_EQ(j.CmbSv->itemText(1), s("AR CONDICIONADO"));
    EXPECT_EQ(j.CmbSv->currentText(), s("MECÂNICA"));

    // A type gone from the register filters on the key 0: nothing.
    b.Sql(s("UPDATE TAB_CAD_SV SET CM_COD_TIP = 92 WHERE CM_COD_TIP = 91"));
    b.Sql(s("DELETE FROM TAB_TIP_SV WHERE CM_COD_TIP = 91"));
    j.Filtra();
    EXPECT_TRUE(nomes(j).isEmpty());
}

// The print and the PDF carry the rows on screen with the filter captions; the application only
// with its box; the preview opens over the window.
TEST_F(RelatorioSv, ImpressaoPdfECsv)
{
    TFrmNovoRelatSv j(*b.dm);
    escolhe(j.CmbSv, s("MECÂNICA"));
    escolhe(j.CmbClasse, s("C"));
    ASSERT_EQ(nomes(j), QStringList{s("ALINHAMENTO")});

    struct Caso {
        bool aplicacao;
        const char* arquivo;
    } casos[] = {{false, "sem.pdf"}, {true, "com.pdf"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.arquivo);
        j.ChkNAplic->setChecked(c.aplicacao);
        const QString caminho = dir.filePath(s(c.arquivo));
        j.PopUpGerarPdfClick(caminho);
        const QString t = TextoDoPDF(caminho);
        for (const char* r : {"RELATÓRIO DE SERVIÇOS", "MECÂNICA", "ALINHAMENTO", "45,00", "SV01"})
            EXPECT_TRUE(t.contains(s(r))) << r << "\n" << t.toStdString();
        EXPECT_FALSE(t.contains(s("BALANCEAMENTO")));
        EXPECT_FALSE(t.contains(s("CAMBAGEM")));
        EXPECT_EQ(t.contains(s("TODOS OS MODELOS")), c.aplicacao);
    }
    const TPreviaVista v = FechaPreviaAoAbrir([&] { j.PopUpImprimirClick(); });
    EXPECT_EQ(v.nome, s("VisualizaRelatorio"));
    EXPECT_EQ(v.paginas, 1);

    escolhe(j.CmbSv, s("Todos"));
    escolhe(j.CmbClasse, s("Todas"));
    const QString csv = dir.filePath(s("servicos.csv"));
    j.BtnSalvarCSVClick(csv);
    QByteArray saida;
    ASSERT_EQ(ExecutaPrograma(s("python3"),
                              {s("-c"), s("import csv,sys\n"
                                          "for r in csv.reader(open(sys.argv[1], encoding='cp1252', newline=''), delimiter=';'):\n"
                                          "    print('|'.join(r))"),
                               csv},
                              &saida),
              0)
        << saida.toStdString();
    const QStringList linhas = QString::fromUtf8(saida).trimmed().split(QLatin1Char('\n'));
    ASSERT_EQ(linhas.size(), 4) << saida.toStdString();
    EXPECT_EQ(linhas[0].trimmed(), s("Código|Serviço|Tipo de serviço|Classe|Por minuto|Duração|Valor(R$)|Aplicação"));
    EXPECT_TRUE(linhas[1].startsWith(s("SV01|ALINHAMENTO|MECÂNICA|C|"))) << linhas[1].toStdString();
    EXPECT_TRUE(linhas[1].contains(s("|45,00|"))) << linhas[1].toStdString();
    EXPECT_TRUE(linhas[3].startsWith(s("SV04|DIAGNÓSTICO|ELÉTRICA|"))) << linhas[3].toStdString();
}

// While CM_INF_RSV is "True" the note comes up with its four lines; "Apenas fechar" keeps it for
// next time, "Fechar e não mostrar mais essa mensagem" turns it off for good.
TEST_F(RelatorioSv, NotaDeInformacao)
{
    b.Sql(s("UPDATE TAB_CON_FIG SET CM_INF_RSV = 'True'"));
    TFrmNovoRelatSv j(*b.dm);
    struct Caso {
        bool naoMostrar;
        const char* depois;
    } casos[] = {{false, "True"}, {true, "False"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.depois);
        QString memo;
        QuandoAbrir<TFrmInfos>([&](TFrmInfos* f) {
            memo = f->Memo1->toPlainText();
            (c.naoMostrar ? f->BtnNaoMostrar : f->BtnFechar)->click();
        });
        j.TimerInfoTimer();
        EXPECT_EQ(memo, NovoRelatSv::LinhasInfo().join(QLatin1Char('\n')));
        EXPECT_EQ(b.Valor(s("SELECT CM_INF_RSV FROM TAB_CON_FIG")).toString().trimmed(), s(c.depois));
    }
}

// The launcher's "Relatório de serviços" opens the window with the screen code 43 current while
// it is open, and sets it back after.
TEST_F(RelatorioSv, AbertoPeloLancador)
{
    TFrmBotoes botoes(*b.dm);
    QToolButton* btn = botoes.Botao(s("BtnRelatSv"));
    ASSERT_NE(btn, nullptr);
    EXPECT_EQ(btn->text(), s("Relatório de serviços"));
    int tela = 0;
    int linhas = -1;
    QuandoAbrir<TFrmNovoRelatSv>([&](TFrmNovoRelatSv* j) {
        tela = b.dm->iTagBtn;
        linhas = j->Grade().rowCount();
        j->reject();
    });
    btn->click();
    EXPECT_EQ(tela, 43);
    EXPECT_EQ(linhas, 3);
    EXPECT_EQ(b.dm->iTagBtn, -50);
}
