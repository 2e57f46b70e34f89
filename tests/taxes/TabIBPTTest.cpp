// The IBPT table: the CSV read in Windows-1252 or by its byte-order mark (UTF-8, UTF-16), only
// the NCM records loaded under their line numbers, descriptions cut, without accents and in upper
// case, versions with their points; a file with another header or a bad line refused with the
// table kept; an engine's refusal half-way keeping the old table; the search; the window.
#include "taxes/FrmTabIBPT.h"
#include "taxes/TabIBPT.h"

#include "core/Utf8.h"
#include "support/Ambiente.h"
#include "support/Janela.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <QStringEncoder>

#include <gtest/gtest.h>

namespace {

QByteArray fixtureTabIBPT(const char* nome)
{
    QFile f(s(QUELLOX_SOURCE_DIR "/tests/fixtures/ibpt/") + s(nome));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nome;
    return f.readAll();
}

// The file as UTF-16 little-endian with its mark, made from the UTF-8 one.
QByteArray utf16TabIBPT()
{
    const QByteArray utf8 = fixtureTabIBPT("ibpt_utf8_bom.csv");
    QStringEncoder e(QStringEncoder::Utf16LE);
    return QByteArray("\xFF\xFE", 2) + QByteArray(e(QString::fromUtf8(utf8.mid(3))));
}

class TabIBPT : public ::testing::Test {
protected:
    TTesteBanco b;
    TTabIBPT tab{*b.dm};

    // A table already there, which a refused load must leave.
    void tabelaAntiga()
    {
        b.Sql(s("INSERT INTO TAB_NCM_IBPT (CM_COD_IBPT, CM_NCM, CM_DES_CRI, CM_TAB_ELA, CM_ALQ_NAC, CM_ALQ_IMP, CM_ALQ_UF, "
                "CM_VER_SAO) VALUES (1, '99999999', 'ANTIGA', 0, 1, 2, 3, '16.2.B')"));
    }
    QString arquivo(const QByteArray& bytes)
    {
        const QString nome = b.inst.Caminho(s("tabela.csv"));
        QFile f(nome);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return nome;
    }
    QStringList linhas()
    {
        QStringList r;
        QSqlQuery q(b.dm->DBAUTO());
        q.exec(s("SELECT CM_COD_IBPT, CM_NCM, CM_ALQ_NAC, CM_ALQ_IMP, CM_ALQ_UF, CM_VER_SAO, CM_TAB_ELA FROM TAB_NCM_IBPT "
                 "ORDER BY CM_COD_IBPT"));
        while (q.next())
            r << s("%1 %2 %3 %4 %5 %6 %7")
                     .arg(q.value(0).toInt())
                     .arg(q.value(1).toString(), q.value(2).toString(), q.value(3).toString(), q.value(4).toString(),
                          q.value(5).toString())
                     .arg(q.value(6).toInt());
        return r;
    }
};

TEST_F(TabIBPT, TheThreeEncodingsLoadTheSameNcmRecordsUnderTheirLineNumbers)
{
    const struct {
        const char* caso;
        QByteArray bytes;
    } casos[] = {
        {"UTF-8 with its mark", fixtureTabIBPT("ibpt_utf8_bom.csv")},
        {"Windows-1252", fixtureTabIBPT("ibpt_win1252.csv")},
        {"UTF-16 with its mark", utf16TabIBPT()},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        b.msg.ditas.clear();
        b.msg.respostas = {true};
        ASSERT_TRUE(tab.Carrega(arquivo(c.bytes))) << b.msg.Textos().join(s(" | ")).toStdString();
        // Line 2 is a record of type "1": skipped, its number a gap.
        EXPECT_EQ(linhas(), (QStringList{s("1 01012100 4.2 6.3 18 17.1.A 0"), s("3 87083090 13.45 15.45 18 17.1.A 0"),
                                         s("4 8708 12.5 14 17 17.1.A 0")}));
        EXPECT_EQ(b.Valor(s("SELECT CM_DES_CRI FROM TAB_NCM_IBPT WHERE CM_COD_IBPT = 1")).toString(),
                  s("CAVALOS REPRODUTORES, DE RACA PURA"));
        // Points of a description are kept as commas.
        EXPECT_EQ(b.Valor(s("SELECT CM_DES_CRI FROM TAB_NCM_IBPT WHERE CM_COD_IBPT = 4")).toString(),
                  s("PARTES E ACESSORIOS DOS VEICULOS AUTOMOVEIS,"));
        const QString longa = b.Valor(s("SELECT CM_DES_CRI FROM TAB_NCM_IBPT WHERE CM_COD_IBPT = 3")).toString();
        EXPECT_EQ(longa.size(), 254);
        EXPECT_TRUE(longa.startsWith(s("PECAS E ACESSORIOS PARA VEICULOS AUTOMOVEIS DAS POSICOES 87,01 A 87,05, ")))
            << longa.toStdString();
        ASSERT_FALSE(b.msg.ditas.isEmpty());
        EXPECT_EQ(b.msg.ditas.constLast().texto,
                  s("Arquivo importado com sucesso. Ainda assim é necessário atualizar a porcentagem no cadastro produtos."));
    }
}

TEST_F(TabIBPT, ARefusedFileLeavesTheTableAsItWas)
{
    const QByteArray bom = fixtureTabIBPT("ibpt_utf8_bom.csv");
    QByteArray maiuscula = bom;
    maiuscula.replace("codigo;ex;", "Codigo;ex;");
    QByteArray curta = fixtureTabIBPT("ibpt_win1252.csv");
    curta.append("22030000;;0;Cervejas de malte;4.2\r\n");
    const struct {
        const char* caso;
        QByteArray bytes;
        const char* aviso; // the start of the notice
        bool pergunta;
    } casos[] = {
        {"a header with one capital letter", maiuscula,
         "Arquivo selecionado não parece ser uma tabela do IBPT em um padrão que o sistema reconhece.", false},
        {"a share that is no number", fixtureTabIBPT("ibpt_taxa_ruim.csv"),
         "O arquivo não foi importado e a tabela atual foi mantida.\rLinha 3: o campo importadosfederal (\"15,4x\") não é "
         "uma porcentagem.",
         false},
        {"a line with fields missing", curta,
         "O arquivo não foi importado e a tabela atual foi mantida.\rLinha 5: tem 5 campos; a tabela do IBPT tem 13.", false},
        {"the question answered No", bom, "A tabela atual será apagada. Deseja continuar?", true},
    };
    tabelaAntiga();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        b.msg.ditas.clear();
        b.msg.respostas = {false};
        EXPECT_FALSE(tab.Carrega(arquivo(c.bytes)));
        ASSERT_EQ(b.msg.ditas.size(), 1);
        EXPECT_EQ(b.msg.ditas.first().texto, s(c.aviso));
        EXPECT_EQ(b.msg.ditas.first().tipo == TTipoMensagem::Pergunta, c.pergunta);
        EXPECT_EQ(linhas(), QStringList{s("1 99999999 1 2 3 16.2.B 0")});
    }
}

TEST_F(TabIBPT, AnEngineRefusalHalfWayKeepsTheOldTable)
{
    tabelaAntiga();
    b.Sql(s("CREATE EXCEPTION EX_TESTE_IBPT 'linha recusada'"));
    b.Sql(s("CREATE TRIGGER TESTE_IBPT_BI FOR TAB_NCM_IBPT BEFORE INSERT AS BEGIN IF (NEW.CM_COD_IBPT = 4) THEN "
            "EXCEPTION EX_TESTE_IBPT; END"));
    b.msg.respostas = {true};
    EXPECT_FALSE(tab.Carrega(arquivo(fixtureTabIBPT("ibpt_win1252.csv"))));
    ASSERT_FALSE(b.msg.ditas.isEmpty());
    EXPECT_EQ(b.msg.ditas.constLast().tipo, TTipoMensagem::Erro);
    EXPECT_TRUE(b.msg.ditas.constLast().texto.contains(s("linha recusada"))) << b.msg.ditas.constLast().texto.toStdString();
    EXPECT_EQ(linhas(), QStringList{s("1 99999999 1 2 3 16.2.B 0")});
}

TEST_F(TabIBPT, TheSearchMatchesTheTextAsTyped)
{
    b.msg.respostas = {true};
    ASSERT_TRUE(tab.Carrega(arquivo(fixtureTabIBPT("ibpt_win1252.csv"))));
    const struct {
        const char* texto;
        QStringList ncms;
    } casos[] = {
        {"", {s("01012100"), s("8708"), s("87083090")}},
        {"   ", {s("01012100"), s("8708"), s("87083090")}},
        {"708", {s("8708"), s("87083090")}},
        {"cavalos", {}}, // descriptions are stored in upper case
        {"CAVALOS", {s("01012100")}},
        {" PURA", {s("01012100")}}, // the blank belongs to the text
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        QVariantList valores;
        QSqlQuery q(b.dm->DBAUTO());
        ASSERT_TRUE(q.prepare(TTabIBPT::Consulta(s(c.texto), valores)));
        for (const QVariant& v : valores)
            q.addBindValue(v);
        ASSERT_TRUE(q.exec());
        QStringList achados;
        while (q.next())
            achados << q.value(0).toString();
        EXPECT_EQ(achados, c.ncms);
    }
}

TEST_F(TabIBPT, TheWindowSearchesOnEnterAndLoadsTheChosenFile)
{
    std::unique_ptr<QDialog> janela;
    auto* w = MostraJanela<TFrmTabIBPT>(janela, s("TFrmTabIBPT"), *b.dm);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), s("TABELA IBPT -  NCM x % APROXIMADA DE TRIBUTOS"));
    auto* grade = AchaControle<QTableView>(w, "DBGrid1");
    EXPECT_EQ(grade->model()->rowCount(), 0);
    const QString nome = arquivo(fixtureTabIBPT("ibpt_utf8_bom.csv"));
    b.msg.respostas = {true};
    RespondeDialogoArquivo(s("OpenDialog1"), [&](QFileDialog* d) { EscolheArquivo(d, nome); });
    AchaControle<QPushButton>(w, "BtnCarregar")->click();
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_NCM_IBPT")).toInt(), 3);
    auto* pesquisa = AchaControle<QLineEdit>(w, "EdtPesquisa");
    DigitaEm(pesquisa, s("8708"));
    QTest::keyClick(pesquisa, Qt::Key_Return);
    ASSERT_EQ(grade->model()->rowCount(), 2);
    EXPECT_EQ(grade->model()->index(0, 0).data().toString(), s("8708"));
    EXPECT_EQ(grade->model()->headerData(3, Qt::Horizontal).toString(), s("Nacional"));
    EXPECT_EQ(grade->model()->index(0, 3).data().toString(), s("12.5"));
}

} // namespace
