// "Todos os clientes" of the launcher's customer print menu: the three selections by name without
// the reserved customer 1, their place in the menu, the preview, and the PDF through the save
// dialog with its question before replacing a file.
#include "context/DMPrincipal.h"
#include "core/Utf8.h"
#include "customers/FrmDMTodosCli.h"
#include "principal/FrmBotoes.h"
#include "support/Ambiente.h"
#include "support/Janela.h"
#include "support/PreviaPDF.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class TodosCli : public ::testing::Test {
protected:
    TTesteBanco b;
    QTemporaryDir dir;
    void SetUp() override
    {
        b.Sql(s("UPDATE OR INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_ATI_VO) VALUES (1, 'CONSUMIDOR', 'True') "
                "MATCHING (CM_COD_CLI)"));
        cliente(2, "MARIA APARECIDA", "True", "1133334444");
        cliente(3, "ANTONIO CARLOS", "False", "1122223333");
        cliente(4, "BRUNO DIAS", nullptr, "");
        cliente(5, "CELIA REGINA", "True", "");
    }
    void cliente(int k, const char* nome, const char* ativo, const char* fone)
    {
        b.Sql(s("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_ATI_VO, CM_TEL1_CLI, CM_CID_CLI) VALUES (?, ?, ?, ?, 'CAMPINAS')"),
              {k, s(nome), ativo ? QVariant(s(ativo)) : QVariant(QMetaType(QMetaType::QString)), s(fone)});
    }
};

QStringList nomes(const TFrmDMTodosCli& m)
{
    QStringList r;
    for (const QVariantMap& l : m.Qrycli())
        r << l.value(s("CM_RAZ_SOC")).toString();
    return r;
}

} // namespace

// Each selection by name, customer 1 never in it; "Inativos" without any is an empty list that
// still prints; the PDF lists what the selection holds.
TEST_F(TodosCli, Selecoes)
{
    using S = TFrmDMTodosCli::TSelecao;
    struct Caso {
        S selecao;
        QStringList esperados;
    } casos[] = {
        {S::Todos, {s("ANTONIO CARLOS"), s("BRUNO DIAS"), s("CELIA REGINA"), s("MARIA APARECIDA")}},
        {S::Ativos, {s("CELIA REGINA"), s("MARIA APARECIDA")}},
        {S::Inativos, {s("ANTONIO CARLOS")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(static_cast<int>(c.selecao));
        TFrmDMTodosCli m(*b.dm);
        m.AbreQrycli(c.selecao);
        EXPECT_EQ(nomes(m), c.esperados);
        const QString caminho = dir.filePath(QString::number(static_cast<int>(c.selecao)));
        ASSERT_TRUE(m.GerarPDF(caminho)) << m.Erro().toStdString();
        const QString t = TextoDoPDF(caminho + s(".PDF"));
        EXPECT_TRUE(t.contains(s("RELAÇÃO DE CLIENTES"))) << t.toStdString();
        for (const QString& n : {s("ANTONIO CARLOS"), s("BRUNO DIAS"), s("CELIA REGINA"), s("MARIA APARECIDA"), s("CONSUMIDOR")})
            EXPECT_EQ(t.contains(n), c.esperados.contains(n)) << n.toStdString();
        EXPECT_TRUE(t.contains(s("Total de clientes: %1").arg(c.esperados.size()))) << t.toStdString();
    }
    EXPECT_TRUE(TextoDoPDF(dir.filePath(s("0.PDF"))).contains(s("1133334444")));

    b.Sql(s("UPDATE TAB_CAD_CLI SET CM_ATI_VO = 'True' WHERE CM_COD_CLI = 3"));
    TFrmDMTodosCli m(*b.dm);
    m.AbreQrycli(S::Inativos);
    EXPECT_TRUE(m.Qrycli().isEmpty());
    EXPECT_TRUE(m.GerarPDF(dir.filePath(s("vazio.pdf")))) << m.Erro().toStdString();
}

// The items stand under "Todos os clientes" (Todos, a separator, Ativos, Inativos) with their
// tags; "Imprimir" opens the preview; "Salvar em PDF" proposes "Relatorio de Clientes", asks
// before replacing a file (No leaves it alone) and tells the outcome.
TEST_F(TodosCli, ItensDoLancador)
{
    TFrmBotoes botoes(*b.dm);
    QMenu* menu = botoes.Menu(s("PopImpcli"));
    ASSERT_NE(menu, nullptr);
    QMenu* todos = nullptr;
    for (QAction* a : menu->actions())
        if (a->text() == s("Todos os clientes"))
            todos = a->menu();
    ASSERT_NE(todos, nullptr);
    QStringList sub;
    for (QAction* a : todos->actions())
        sub << (a->isSeparator() ? s("-") : a->text());
    EXPECT_EQ(sub, (QStringList{s("Todos"), s("-"), s("Ativos"), s("Inativos")}));
    struct Item {
        const char* nome;
        const char* titulo;
        int tag;
    } itens[] = {{"Imprimir2", "Imprimir", 502}, {"SalvaremPDF1", "Salvar em PDF", 503}, {"Imprimir4", "Imprimir", 504},
                 {"SalvaremPDF3", "Salvar em PDF", 505}, {"Imprimir5", "Imprimir", 506}, {"SalvaremPDF4", "Salvar em PDF", 507}};
    for (const Item& i : itens) {
        SCOPED_TRACE(i.nome);
        QAction* a = botoes.ItemMenu(s("PopImpcli"), i.nome);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->text(), s(i.titulo));
        EXPECT_EQ(a->property("Tag").toInt(), i.tag);
    }

    const TPreviaVista v = FechaPreviaAoAbrir([&] { botoes.ItemMenu(s("PopImpcli"), "Imprimir2")->trigger(); });
    EXPECT_EQ(v.nome, s("VisualizaRelatorio"));
    EXPECT_EQ(v.paginas, 1);

    const QString destino = dir.filePath(s("ativos"));
    QString proposto;
    RespondeDialogoArquivo(s("SaveDlgPDF"), [&](QFileDialog* d) {
        proposto = d->findChild<QLineEdit*>(s("fileNameEdit"))->text();
        EscolheArquivo(d, destino);
    });
    botoes.ItemMenu(s("PopImpcli"), "SalvaremPDF3")->trigger();
    EXPECT_EQ(proposto, s("Relatorio de Clientes"));
    const QString t = TextoDoPDF(destino + s(".PDF"));
    EXPECT_TRUE(t.contains(s("CELIA REGINA")));
    EXPECT_FALSE(t.contains(s("ANTONIO CARLOS")));
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Arquivo gerado com sucesso!")});

    // The file is there now: No keeps it as it was.
    const QByteArray antes = [&] {
        QFile f(destino + s(".PDF"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    b.msg.ditas.clear();
    b.msg.respostas = {false};
    RespondeDialogoArquivo(s("SaveDlgPDF"), [&](QFileDialog* d) { EscolheArquivo(d, destino + s(".PDF")); });
    botoes.ItemMenu(s("PopImpcli"), "SalvaremPDF4")->trigger();
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Já existe um arquivo com o mesmo no local escolhido. Deseja substituí-lo?")});
    QFile f(destino + s(".PDF"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), antes);
}
