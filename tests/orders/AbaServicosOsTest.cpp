// The service tabs of the order window driven offscreen over an open order: the search box adding
// a service (with the consumables its catalogue entry lays out) and then a typed line, cells
// typed and picked in the own grid posting through the line rules, the professional and type
// cells, the outsourced grid refusing typed rows and taking its search and the finder's picks,
// the delete and copy menu items, blank lines removed on leaving, the blocked-order question, and
// a corrected or closed order.
#include "orders/AbaServicosOs.h"
#include "orders/Os.h"
#include "services/FrmPesqServGeral.h"
#include "LinhasOsTeste.h"
#include "core/Utf8.h"
#include "support/Ambiente.h"
#include "support/Janela.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

namespace {

using LinhasOsTeste::Escolhido;
using LinhasOsTeste::RespostaDoBuscador;

class AbaServicosOsTeste : public ::testing::Test {
public:
    TTesteBanco b;
    TOs os{*b.dm};

    void SetUp() override
    {
        b.Sql(s("INSERT INTO TAB_TIP_SV (CM_COD_TIP, CM_DES_TIP) VALUES (1, 'MECANICA')"));
        b.Sql(s("INSERT INTO TAB_TIP_SV (CM_COD_TIP, CM_DES_TIP) VALUES (2, 'ELETRICA')"));
        servico(12, "TROCA DE OLEO", 35);
        servico(15, "ALINHAMENTO", 20);
        servico(16, "BALANCEAMENTO", 25);
        b.Sql(s("INSERT INTO TAB_CAD_SV (CM_COD_SV, CM_COD_SVS, CM_NOM_SV, CM_VAL_SV, CM_STA_TUS) VALUES (30, 'PIN30', 'PINTURA', 0, 'AT')"));
        b.Sql(s("INSERT INTO TAB_CAD_FOR (CM_COD_FOR, CM_RAZ_SOC) VALUES (7, 'TORNEARIA SILVA')"));
        b.Sql(s("INSERT INTO TAB_CAD_FOR (CM_COD_FOR, CM_RAZ_SOC) VALUES (8, 'PINTURAS RAPIDAS')"));
        b.Sql(s("INSERT INTO TAB_VAL_SV_FOR (CM_COD_VAL_SV_FOR, CM_COD_FOR, CM_COD_SV, CM_VAL_SV) VALUES (1, 7, 30, 180)"));
        b.Sql(s("INSERT INTO TAB_CAD_FUN (CM_COD_FUN, CM_NOM_FUN, CM_APL_FUN) VALUES (4, 'JOSE SOUZA', 'ZE')"));
        b.Sql(s("INSERT INTO TAB_CAD_FUN (CM_COD_FUN, CM_NOM_FUN, CM_APL_FUN, CM_DAT_DEM) VALUES (5, 'ANTIGO', 'VELHO', DATE '2020-01-01')"));
        // The oil change lays out four litres of oil per service done.
        b.Sql(s("INSERT INTO TAB_INSUMO_SV (CM_COD_INSUMO_SV, CM_COD_SV, CM_QTD, CM_COD_EST, CM_UNID, CM_CODIGO, CM_DESCRICAO) "
                "VALUES (1, 12, 4, -1, 'LT', '', 'OLEO 5W30')"));
        LinhasOsTeste::OsAberta(b, 1, 501, s("GOL 1.0"));
        ASSERT_TRUE(os.Abre(1));
    }

    void servico(int cod, const char* nome, double valor)
    {
        b.Sql(s("INSERT INTO TAB_CAD_SV (CM_COD_SV, CM_COD_SVS, CM_NOM_SV, CM_COD_TIP, CM_VAL_MIN, CM_VAL_SV, CM_PER_CMS, CM_STA_TUS) "
                "VALUES (%1, 'SV%1', '%2', 1, 'N', %3, 0, 'AT')")
                  .arg(cod)
                  .arg(s(nome))
                  .arg(valor, 0, 'f', 2));
    }

    std::unique_ptr<TAbaServicosOs> aba(bool bTerceiro)
    {
        auto a = std::make_unique<TAbaServicosOs>(*b.dm, os, bTerceiro);
        a->resize(900, 400);
        return a;
    }

    // The order's lines: service|qty|unit|total|professional|type|outsourced|supplier, by key.
    QStringList linhas()
    {
        return LinhasTexto(s("SELECT CM_COD_SV, CM_QTD_SV, CM_VAL_SVS, CM_VAL_TOT, CM_COD_FUN, CM_TIP_SV, CM_TER_CRO, CM_COD_FOR "
                             "FROM TAB_SVC_OS WHERE CM_COD_OS = 1 ORDER BY CM_COD_SOS"));
    }
    QStringList LinhasTexto(const QString& sql)
    {
        QStringList r;
        QSqlQuery q(b.dm->DBAUTO());
        q.exec(sql);
        while (q.next()) {
            QStringList c;
            for (int i = 0; i < q.record().count(); ++i)
                c << (q.value(i).typeId() == QMetaType::Double ? QString::number(q.value(i).toDouble(), 'f', 2)
                                                               : q.value(i).toString().trimmed());
            r << c.join(QLatin1Char('|'));
        }
        return r;
    }

    // The cell's text as the grid shows it.
    static QString celula(TAbaServicosOs& a, int linha, const char* campo)
    {
        return a.Modelo()->index(linha, a.Modelo()->ColunaDe(QString::fromLatin1(campo))).data().toString();
    }
    static bool digita(TAbaServicosOs& a, int linha, const char* campo, const QString& texto)
    {
        return a.Modelo()->setData(a.Modelo()->index(linha, a.Modelo()->ColunaDe(QString::fromLatin1(campo))), texto);
    }
    // The look-up cell's own editor, as the grid opens it; the caller types into it and commits.
    static std::unique_ptr<QComboBox> abreCombo(TAbaServicosOs& a, int linha, const char* campo)
    {
        QTableView* g = a.Grade();
        const QModelIndex i = a.Modelo()->index(linha, a.Modelo()->ColunaDe(QString::fromLatin1(campo)));
        QWidget* ed = g->itemDelegate()->createEditor(g->viewport(), QStyleOptionViewItem(), i);
        g->itemDelegate()->setEditorData(ed, i);
        auto* c = qobject_cast<QComboBox*>(ed);
        EXPECT_NE(c, nullptr) << campo;
        return std::unique_ptr<QComboBox>(c);
    }
    static void confirma(TAbaServicosOs& a, QComboBox* c, int linha, const char* campo)
    {
        const QModelIndex i = a.Modelo()->index(linha, a.Modelo()->ColunaDe(QString::fromLatin1(campo)));
        a.Grade()->itemDelegate()->setModelData(c, a.Modelo(), i);
    }
    static QStringList itens(QComboBox* c)
    {
        QStringList r;
        for (int i = 0; i < c->count(); ++i)
            r << c->itemText(i);
        return r;
    }
    bool disse(const QString& texto) const { return LinhasOsTeste::Disse(b.msg, texto); }
};

TEST_F(AbaServicosOsTeste, PesquisaQtdVezesCodigoIncluiComInsumosEDepoisAceitaLinhaDigitada)
{
    auto a = aba(false);
    QSignalSpy alterou(a.get(), &TAbaServicosOs::alterou);
    QLineEdit* caixa = AchaControle<QLineEdit>(a.get(), "EdtPesqSv");
    ASSERT_NE(caixa, nullptr);
    EXPECT_EQ(caixa->text(), s("QTDE * CODIGO"));
    DigitaEm(caixa, s("2 * sv12"));
    EXPECT_EQ(caixa->text(), s("2 * SV12"));
    QTest::keyClick(caixa, Qt::Key_Return);

    EXPECT_EQ(linhas(), QStringList{s("12|2|35.00|70.00|-1|MECANICA|N|-1")});
    ASSERT_EQ(a->Modelo()->rowCount(), 1);
    EXPECT_EQ(celula(*a, 0, "CM_DES_SOS"), s("TROCA DE OLEO"));
    EXPECT_EQ(celula(*a, 0, "CM_VAL_TOT"), s("70,00"));
    EXPECT_GE(alterou.count(), 1);
    // The triggers laid the service's consumables out for the line.
    const int sos = b.Valor(s("SELECT CM_COD_SOS FROM TAB_SVC_OS WHERE CM_COD_OS = 1")).toInt();
    EXPECT_EQ(LinhasTexto(s("SELECT CM_COD_SOS, CM_DESCRICAO, CM_INCLUSAO FROM TAB_INSUMO_OS WHERE CM_COD_OS = 1")),
              QStringList{QString::number(sos) + s("|OLEO 5W30|AUTOMATICA")});

    // The line the search added is the order's own change: a line typed next is no conflict.
    QTest::keyClick(a->Grade(), Qt::Key_Insert);
    EXPECT_FALSE(disse(s("Essa OS foi alterada em outro computador e será atualizada.")));
    ASSERT_EQ(a->Modelo()->rowCount(), 2);
    EXPECT_TRUE(a->Modelo()->Linha(1).Nova());
    // The blank line being typed is not followed by another.
    QTest::keyClick(a->Grade(), Qt::Key_Insert);
    EXPECT_EQ(a->Modelo()->rowCount(), 2);
    EXPECT_TRUE(b.msg.ditas.isEmpty());
}

TEST_F(AbaServicosOsTeste, CelulasDigitadasPassamPelasRegrasDaLinha)
{
    auto a = aba(false);
    ASSERT_TRUE(a->Logica().AddSvLista({Escolhido(15, "1", 20)}, false));
    a->Recarrega();
    struct Caso {
        const char* campo;
        const char* texto;
        const char* linha; // service|qty|unit|total after the post
        const char* total; // as shown
    };
    const Caso casos[] = {
        {"CM_QTD_SV", "-3", "15|3|20.00|60.00", "60,00"},
        {"CM_VAL_SVS", "25,50", "15|3|25.50|76.50", "76,50"},
        {"CM_QTD_SV", "", "15|1|25.50|25.50", "25,50"},
        {"CM_QTD_SV", "0", "15|0|25.50|0.00", "0,00"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.campo + std::string(" ") + c.texto);
        EXPECT_TRUE(digita(*a, 0, c.campo, s(c.texto)));
        ASSERT_EQ(linhas().size(), 1);
        EXPECT_EQ(linhas().first().section(QLatin1Char('|'), 0, 3), s(c.linha));
        EXPECT_EQ(celula(*a, 0, "CM_VAL_TOT"), s(c.total));
    }
    // A value that is no number, or a quantity with a fraction, leaves the line as it was.
    EXPECT_FALSE(digita(*a, 0, "CM_VAL_SVS", s("abc")));
    EXPECT_FALSE(digita(*a, 0, "CM_QTD_SV", s("2,5")));
    EXPECT_TRUE(disse(s("Quantidade inválida!")));
    b.msg.ditas.clear();
    EXPECT_EQ(linhas().first().section(QLatin1Char('|'), 0, 3), s("15|0|25.50|0.00"));
    // The order's services total follows.
    EXPECT_DOUBLE_EQ(b.Valor(s("SELECT CM_VAL_SVS FROM TAB_CAD_OS WHERE CM_COD_OS = 1")).toDouble(), 0.0);
    EXPECT_TRUE(b.msg.ditas.isEmpty());

    // Another station changed the line meanwhile: the cell is refused, told, and the grid shows
    // the stored line.
    b.Sql(s("UPDATE TAB_SVC_OS SET CM_QTD_SV = 5, CM_VAL_TOT = 127.50 WHERE CM_COD_OS = 1"));
    EXPECT_FALSE(digita(*a, 0, "CM_VAL_SVS", s("30,00")));
    EXPECT_TRUE(disse(s("Essa OS foi alterada em outro computador e será atualizada.")));
    EXPECT_EQ(linhas().first().section(QLatin1Char('|'), 0, 3), s("15|5|25.50|127.50"));
    EXPECT_EQ(celula(*a, 0, "CM_QTD_SV"), s("5"));
}

TEST_F(AbaServicosOsTeste, CelulasDeCodigoEDescricaoPreenchemALinha)
{
    auto a = aba(false);
    // A key typed into the empty grid starts its first line; the code cell of a new line lists
    // what starts with the text typed, and a pick fills and posts the line.
    QTest::keyClick(a->Grade(), Qt::Key_S);
    ASSERT_EQ(a->Modelo()->rowCount(), 1);
    EXPECT_TRUE(a->Modelo()->Linha(0).Nova());
    {
        auto c = abreCombo(*a, 0, "CM_COD_SVS");
        EXPECT_EQ(c->objectName(), s("DblookCodSv"));
        QTest::keyClicks(c->lineEdit(), s("sv1"));
        EXPECT_EQ(c->currentText(), s("SV1"));
        EXPECT_EQ(itens(c.get()), (QStringList{s("SV12"), s("SV15"), s("SV16")}));
        c->setCurrentIndex(0);
        confirma(*a, c.get(), 0, "CM_COD_SVS");
    }
    EXPECT_EQ(linhas(), QStringList{s("12|1|35.00|35.00|-1|MECANICA|N|-1")});
    EXPECT_EQ(celula(*a, 0, "CM_DES_SOS"), s("TROCA DE OLEO"));

    // The description cell of a new line searches the names; a pick fills the line.
    QTest::keyClick(a->Grade(), Qt::Key_Insert);
    ASSERT_EQ(a->Modelo()->rowCount(), 2);
    {
        auto c = abreCombo(*a, 1, "CM_DES_SOS");
        EXPECT_EQ(c->objectName(), s("DblookcmbSvs"));
        QTest::keyClicks(c->lineEdit(), s("al"));
        EXPECT_EQ(itens(c.get()), QStringList{s("ALINHAMENTO")});
        c->setCurrentIndex(0);
        confirma(*a, c.get(), 1, "CM_DES_SOS");
    }
    EXPECT_EQ(linhas().value(1), s("15|1|20.00|20.00|-1|MECANICA|N|-1"));

    // A description typed that is no catalogue name makes a free line.
    QTest::keyClick(a->Grade(), Qt::Key_Insert);
    {
        auto c = abreCombo(*a, 2, "CM_DES_SOS");
        QTest::keyClicks(c->lineEdit(), s("SOLDA NO ESCAPAMENTO"));
        confirma(*a, c.get(), 2, "CM_DES_SOS");
    }
    EXPECT_EQ(linhas().value(2), s("-1|1|0.00|0.00|-1||N|-1"));
    EXPECT_EQ(b.Valor(s("SELECT CM_DES_SOS FROM TAB_SVC_OS WHERE CM_COD_SV = -1")).toString(), s("SOLDA NO ESCAPAMENTO"));
    // A code typed that is no catalogue code changes nothing.
    EXPECT_FALSE(digita(*a, 2, "CM_COD_SVS", s("XX99")));
    EXPECT_EQ(linhas().value(2), s("-1|1|0.00|0.00|-1||N|-1"));
    EXPECT_TRUE(b.msg.ditas.isEmpty());

    // Another service picked on a line clears the line's commissions; a new line has none.
    QStringList zeradas;
    a->Logica().ZeraComissoes = [&](int sos, int os, const QString& tipo) {
        zeradas << s("%1|%2|%3").arg(sos).arg(os).arg(tipo);
    };
    {
        auto c = abreCombo(*a, 0, "CM_COD_SVS");
        EXPECT_EQ(c->currentText(), s("SV12"));
        c->lineEdit()->selectAll();
        QTest::keyClicks(c->lineEdit(), s("SV16"));
        confirma(*a, c.get(), 0, "CM_COD_SVS");
    }
    EXPECT_EQ(linhas().value(0), s("16|1|25.00|25.00|-1|MECANICA|N|-1"));
    EXPECT_EQ(zeradas, QStringList{QString::number(a->Modelo()->Linha(0).iCodSos) + s("|1|SERV")});
    QTest::keyClick(a->Grade(), Qt::Key_Insert);
    {
        auto c = abreCombo(*a, 3, "CM_COD_SVS");
        QTest::keyClicks(c->lineEdit(), s("SV12"));
        confirma(*a, c.get(), 3, "CM_COD_SVS");
    }
    EXPECT_EQ(linhas().size(), 4);
    EXPECT_EQ(zeradas.size(), 1);
}

TEST_F(AbaServicosOsTeste, ProfissionalETipoDaLinha)
{
    auto a = aba(false);
    ASSERT_TRUE(a->Logica().AddSvLista({Escolhido(15, "1", 20)}, false));
    a->Recarrega();
    {
        auto c = abreCombo(*a, 0, "CM_APL_FUN");
        EXPECT_EQ(c->objectName(), s("Dblookcmbfunc"));
        // The blank entry, then the professionals not dismissed.
        EXPECT_EQ(itens(c.get()), (QStringList{s("      "), s("ZE")}));
        c->setCurrentIndex(1);
        confirma(*a, c.get(), 0, "CM_APL_FUN");
    }
    EXPECT_EQ(linhas(), QStringList{s("15|1|20.00|20.00|4|MECANICA|N|-1")});
    EXPECT_EQ(celula(*a, 0, "CM_APL_FUN"), s("ZE"));

    // A nickname not in the list is told and cleared.
    EXPECT_TRUE(digita(*a, 0, "CM_APL_FUN", s("VELHO")));
    EXPECT_TRUE(disse(s("O programa só permite preencher o campo FUNCIONÁRIO, se este estiver cadastrado na janela: PROFISSIONAIS, e "
                        "estiver habilitado para aparecer na grade: SERVIÇOS")));
    EXPECT_EQ(linhas(), QStringList{s("15|1|20.00|20.00|-1|MECANICA|N|-1")});

    {
        auto c = abreCombo(*a, 0, "CM_TIP_SV");
        EXPECT_EQ(c->objectName(), s("Dblookcmbtipsv"));
        EXPECT_EQ(itens(c.get()), (QStringList{s("ELETRICA"), s("MECANICA")}));
        c->setCurrentIndex(0);
        confirma(*a, c.get(), 0, "CM_TIP_SV");
    }
    EXPECT_EQ(linhas(), QStringList{s("15|1|20.00|20.00|-1|ELETRICA|N|-1")});
}

TEST_F(AbaServicosOsTeste, AvisosDasCelulasAoAbrirALista)
{
    const QString semServicos = s("O preenchimento do campo CÓDIGO só aceitará serviços cadastrados. Para cadastrar um serviço acesse a "
                                  "aba: OFICINA e clique em: CADASTRO DE SERVIÇOS.\r\rOBS: OS DEMAIS CAMPOS DA GRADE PODEM SER "
                                  "PREENCHIDOS SEM A NECESSIDADE DE UTILIZAR UM SERVIÇO CADASTRADO!");
    const QString semProfissionais = s("O campo FUNCIONÁRIO é preenchido APENAS com funcionários que: Estão cadastrados, sem DATA DE "
                                       "DEMISSÃO e habilitado para aparecer na grade de SERVIÇOS. Para cadastrar um funcionário "
                                       "acesse a aba: PROFISSIONAIS e clique em: CADASTRO.");
    auto a = aba(false);
    QTest::keyClick(a->Grade(), Qt::Key_Insert);
    ASSERT_EQ(a->Modelo()->rowCount(), 1);
    struct Caso {
        const char* campo;
        const char* esvazia; // the statement that empties the cell's list
        const char* aviso;
    };
    const Caso casos[] = {
        {"CM_COD_SVS", "DELETE FROM TAB_CAD_SV", "servicos"},
        {"CM_APL_FUN", "UPDATE TAB_CAD_FUN SET CM_SV_OS = 'N'", "profissionais"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.campo);
        b.msg.ditas.clear();
        b.Sql(s(c.esvazia));
        auto combo = abreCombo(*a, 0, c.campo);
        // Opening and typing in the cell say nothing; the list dropping down does, each time.
        combo->lineEdit()->setText(s("X"));
        EXPECT_TRUE(b.msg.ditas.isEmpty());
        combo->showPopup();
        combo->hidePopup();
        ASSERT_EQ(b.msg.ditas.size(), 1);
        EXPECT_EQ(b.msg.ditas.last().texto, QString::fromLatin1(c.aviso) == QLatin1String("servicos") ? semServicos : semProfissionais);
        EXPECT_EQ(b.msg.ditas.last().titulo, s("Informação"));
        // The code takes only catalogue services: its text goes with the notice.
        EXPECT_EQ(combo->currentText(), std::string(c.campo) == "CM_COD_SVS" ? QString() : s("X"));
    }
}

TEST_F(AbaServicosOsTeste, DescricaoAte49LetrasEVaziaVoltaABuscar)
{
    auto a = aba(false);
    ASSERT_TRUE(a->Logica().AddSvLista({Escolhido(15, "1", 20)}, false));
    a->Recarrega();
    auto c = abreCombo(*a, 0, "CM_DES_SOS");
    EXPECT_EQ(c->currentText(), s("ALINHAMENTO"));
    // A described line is free text: typing searches nothing.
    QTest::keyClicks(c->lineEdit(), s(" E BAL"));
    EXPECT_EQ(c->count(), 0);
    // Emptied, it searches the catalogue again.
    c->lineEdit()->selectAll();
    QTest::keyClick(c->lineEdit(), Qt::Key_Backspace);
    QTest::keyClicks(c->lineEdit(), s("bal"));
    EXPECT_EQ(itens(c.get()), QStringList{s("BALANCEAMENTO")});
    // At most 49 characters are typed.
    c->lineEdit()->clear();
    QTest::keyClicks(c->lineEdit(), QString(60, QLatin1Char('A')));
    EXPECT_EQ(c->currentText().size(), 49);
    c.reset();

    // A longer description stored before opens whole, and left as it was posts nothing.
    const QString longa = QString(70, QLatin1Char('B'));
    b.Sql(s("UPDATE TAB_SVC_OS SET CM_DES_SOS = '%1', CM_COD_SV = -1, CM_COD_SVS = '' WHERE CM_COD_OS = 1").arg(longa));
    a->Recarrega();
    auto d = abreCombo(*a, 0, "CM_DES_SOS");
    EXPECT_EQ(d->currentText(), longa);
    confirma(*a, d.get(), 0, "CM_DES_SOS");
    EXPECT_EQ(b.Valor(s("SELECT CM_DES_SOS FROM TAB_SVC_OS WHERE CM_COD_OS = 1")).toString(), longa);
    EXPECT_TRUE(b.msg.ditas.isEmpty());
}

TEST_F(AbaServicosOsTeste, TerceirosRecusaLinhaDigitadaEAceitaPesquisaEBuscador)
{
    auto a = aba(true);
    auto proprios = aba(false);
    const QString recusa = s("Para inserir serviços de terceiros utilize o campo: PESQUISAR");
    ASSERT_NE(AchaControle<QTableView>(a.get(), "wwDBGrid3"), nullptr);
    QTest::keyClick(a->Grade(), Qt::Key_Insert);
    EXPECT_TRUE(disse(recusa));
    EXPECT_EQ(a->Modelo()->rowCount(), 0);
    b.msg.ditas.clear();
    a->wwDBGrid3DblClick();
    EXPECT_TRUE(disse(recusa));

    // One supplier's price: added at once, with that supplier.
    QLineEdit* caixa = AchaControle<QLineEdit>(a.get(), "EdtPesqSvTerc");
    ASSERT_NE(caixa, nullptr);
    DigitaEm(caixa, s("pin"));
    QTest::keyClick(caixa, Qt::Key_Return);
    EXPECT_EQ(linhas(), QStringList{s("30|1|180.00|180.00|-1||S|7")});
    ASSERT_EQ(a->Modelo()->rowCount(), 1);
    EXPECT_EQ(celula(*a, 0, "FORNEC"), s("TORNEARIA SILVA"));
    proprios->Recarrega();
    EXPECT_EQ(proprios->Modelo()->rowCount(), 0);

    // Two prices: the finder opens in outsourced mode with the order's vehicle; its pick is added.
    b.Sql(s("INSERT INTO TAB_VAL_SV_FOR (CM_COD_VAL_SV_FOR, CM_COD_FOR, CM_COD_SV, CM_VAL_SV) VALUES (2, 8, 30, 150)"));
    QStringList aberturas;
    a->Logica().AbrePesquisa = [&](const QString& svec, const QString& sPesq, bool bTerceiros) {
        aberturas << svec + s("|") + sPesq + s("|") + (bTerceiros ? s("S") : s("N"));
        return RespostaDoBuscador({Escolhido(30, "1", 150, 8)});
    };
    DigitaEm(caixa, s("PIN"));
    QTest::keyClick(caixa, Qt::Key_Return);
    // F11: the same finder without a text.
    a->PesquisaGeral();
    EXPECT_EQ(aberturas, (QStringList{s("GOL 1.0|PIN|S"), s("GOL 1.0||S")}));
    EXPECT_EQ(linhas(), (QStringList{s("30|1|180.00|180.00|-1||S|7"), s("30|2|150.00|300.00|-1||S|8")}));
    EXPECT_EQ(a->Modelo()->rowCount(), 2);
    EXPECT_EQ(celula(*a, 1, "FORNEC"), s("PINTURAS RAPIDAS"));

    // Its quantity is typed in its grid like an own line's.
    EXPECT_TRUE(digita(*a, 1, "CM_QTD_SV", s("3")));
    EXPECT_EQ(linhas().value(1), s("30|3|150.00|450.00|-1||S|8"));
}

// F11 over the real finder: each pick confirmed there, with its quantity, is a line once the
// finder is left with Esc; left with Esc without a pick, the order is as it was.
TEST_F(AbaServicosOsTeste, BuscadorDeixadoComEscIncluiOsEscolhidos)
{
    auto a = aba(false);
    const auto noBuscador = [](const QList<int>& servicos) {
        QTimer::singleShot(0, [servicos] {
            auto* f = qobject_cast<TFrmPesqServGeral*>(QApplication::activeModalWidget());
            ASSERT_NE(f, nullptr);
            for (int iCodSv : servicos) {
                int linha = -1;
                for (int i = 0; i < f->Modelo().rowCount(); ++i)
                    if (f->Modelo().Campo(i, s("CM_COD_SV")).toInt() == iCodSv)
                        linha = i;
                ASSERT_GE(linha, 0) << iCodSv;
                f->EdtPesq->setText(s("2*"));
                f->wwDBGrid4->setCurrentIndex(f->Modelo().index(linha, 0));
                f->wwDBGrid4DblClick();
            }
            QTest::keyClick(f, Qt::Key_Escape);
        });
    };
    noBuscador({15, 16});
    a->PesquisaGeral();
    EXPECT_EQ(linhas(), (QStringList{s("15|2|20.00|40.00|-1|MECANICA|N|-1"), s("16|2|25.00|50.00|-1|MECANICA|N|-1")}));
    noBuscador({});
    a->PesquisaGeral();
    EXPECT_EQ(linhas().size(), 2);
}

TEST_F(AbaServicosOsTeste, ExcluirPeloMenu)
{
    auto a = aba(false);
    auto t = aba(true);
    ASSERT_TRUE(a->Logica().AddSvLista({Escolhido(12, "1", 35), Escolhido(15, "1", 20)}, false));
    ASSERT_TRUE(a->Logica().AddSvLista({Escolhido(30, "1", 180, 7)}, true));
    a->Recarrega();
    t->Recarrega();
    ASSERT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_INSUMO_OS WHERE CM_COD_OS = 1")).toInt(), 1);

    // Copying the descriptions belongs to the overview's grid, not to this one.
    EXPECT_EQ(a->findChild<QAction*>(s("CopiarDescricoes")), nullptr);

    // The oil change goes, and its consumables with it.
    QAction* excluir = a->findChild<QAction*>(s("Btndelsvs"));
    ASSERT_NE(excluir, nullptr);
    EXPECT_EQ(excluir->text(), s("Excluir serviço selecionado"));
    a->Grade()->setCurrentIndex(a->Modelo()->index(0, 0));
    excluir->trigger();
    EXPECT_EQ(linhas(), (QStringList{s("15|1|20.00|20.00|-1|MECANICA|N|-1"), s("30|1|180.00|180.00|-1||S|7")}));
    EXPECT_EQ(a->Modelo()->rowCount(), 1);
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_INSUMO_OS WHERE CM_COD_OS = 1")).toInt(), 0);

    QAction* excluirTerc = t->findChild<QAction*>(s("MenuItem1"));
    ASSERT_NE(excluirTerc, nullptr);
    t->Grade()->setCurrentIndex(t->Modelo()->index(0, 0));
    excluirTerc->trigger();
    EXPECT_EQ(linhas(), QStringList{s("15|1|20.00|20.00|-1|MECANICA|N|-1")});
    EXPECT_DOUBLE_EQ(b.Valor(s("SELECT CM_VAL_SVS FROM TAB_CAD_OS WHERE CM_COD_OS = 1")).toDouble(), 20.0);

    // A closed order keeps its lines.
    b.Sql(s("UPDATE TAB_CAD_OS SET CM_STA_TUS = 'CAIXA' WHERE CM_COD_OS = 1"));
    a->Grade()->setCurrentIndex(a->Modelo()->index(0, 0));
    excluir->trigger();
    EXPECT_EQ(linhas().size(), 1);
}

TEST_F(AbaServicosOsTeste, SairDaGradeRemoveLinhasEmBranco)
{
    auto a = aba(false);
    ASSERT_TRUE(a->Logica().AddSvLista({Escolhido(15, "1", 20)}, false));
    a->Recarrega();
    // A line given only a quantity is stored blank; a second one typed is never taken.
    QTest::keyClick(a->Grade(), Qt::Key_Insert);
    ASSERT_TRUE(digita(*a, 1, "CM_QTD_SV", s("1")));
    ASSERT_EQ(linhas().size(), 2);
    a->Grade()->setCurrentIndex(a->Modelo()->index(0, 0));
    QTest::keyClick(a->Grade(), Qt::Key_Insert);
    // The current line is no blank one here, so a new line is started.
    ASSERT_EQ(a->Modelo()->rowCount(), 3);

    QSignalSpy alterou(a.get(), &TAbaServicosOs::alterou);
    EXPECT_TRUE(a->SaiDaGrade());
    EXPECT_EQ(linhas(), QStringList{s("15|1|20.00|20.00|-1|MECANICA|N|-1")});
    EXPECT_EQ(a->Modelo()->rowCount(), 1);
    EXPECT_GE(alterou.count(), 1);
}

TEST_F(AbaServicosOsTeste, OrdemBloqueadaPerguntaAoEntrarNaCaixaENaGrade)
{
    b.Sql(s("UPDATE TAB_CAD_OS SET CM_BLO_QUE = 'S' WHERE CM_COD_OS = 1"));
    ASSERT_TRUE(os.Abre(1));
    int desbloqueios = 0;
    os.DesbloqueiaOS = [&] {
        ++desbloqueios;
        return true;
    };
    QWidget janela;
    auto* lay = new QVBoxLayout(&janela);
    auto* numero = new QLineEdit(&janela);
    auto* a = new TAbaServicosOs(*b.dm, os, false, &janela);
    lay->addWidget(numero);
    lay->addWidget(a);
    QSignalSpy pedeNumero(a, &TAbaServicosOs::pedeFocoNumero);
    janela.show();
    QApplication::setActiveWindow(&janela);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));
    numero->setFocus();

    const QString pergunta = s("Essa OS foi bloqueada. Para alterar alguma informação dessa OS é necessário desbloqueá-la.\rDeseja "
                               "desbloquear essa OS?");
    b.msg.respostas = {true};
    a->EdtPesqSv->setFocus();
    EXPECT_TRUE(disse(pergunta));
    EXPECT_EQ(desbloqueios, 1);
    EXPECT_EQ(pedeNumero.count(), 1);

    // Unblocked, a click in the box selects its text.
    os.bOSbloq = false;
    a->EdtPesqSv->deselect();
    QTest::mouseClick(a->EdtPesqSv, Qt::LeftButton);
    EXPECT_EQ(a->EdtPesqSv->selectedText(), s("QTDE * CODIGO"));
    os.bOSbloq = true;

    numero->setFocus();
    b.msg.ditas.clear();
    b.msg.respostas = {false};
    a->dbgridSvsOS->setFocus();
    EXPECT_TRUE(disse(pergunta));
    EXPECT_EQ(desbloqueios, 1);
    EXPECT_EQ(pedeNumero.count(), 2);
}

TEST_F(AbaServicosOsTeste, CorrecaoDeixaTrocarOProfissionalNaGradeEFechadaVaiAoNumero)
{
    auto a = aba(false);
    ASSERT_TRUE(a->Logica().AddSvLista({Escolhido(15, "2", 20)}, false));
    b.Sql(s("UPDATE TAB_CAD_OS SET CM_STA_TUS = 'CORRIGINDO', CM_STA_TUS_OLD = 'CAIXA' WHERE CM_COD_OS = 1"));
    ASSERT_TRUE(os.Abre(1));
    a->Recarrega();
    // In correction the professional cell is kept; the quantity goes back with the notice.
    EXPECT_TRUE(digita(*a, 0, "CM_APL_FUN", s("ZE")));
    EXPECT_TRUE(digita(*a, 0, "CM_QTD_SV", s("5")));
    EXPECT_TRUE(disse(s("Não é possível TROCAR O SERVIÇO e/ou alterar QUANTIDADES, VALORES, DESCRIÇÕES e CÓDIGOS com a opção "
                        "CORRIGIR. Nesse caso utilize a função de REABRIR.")));
    EXPECT_EQ(linhas(), QStringList{s("15|2|20.00|40.00|4|MECANICA|N|-1")});
    EXPECT_EQ(celula(*a, 0, "CM_QTD_SV"), s("2"));

    // A closed order takes neither a cell nor a search, and the focus is sent to its number.
    b.Sql(s("UPDATE TAB_CAD_OS SET CM_STA_TUS = 'CAIXA' WHERE CM_COD_OS = 1"));
    ASSERT_TRUE(os.Abre(1));
    QSignalSpy numero(a.get(), &TAbaServicosOs::pedeFocoNumero);
    b.msg.ditas.clear();
    EXPECT_FALSE(digita(*a, 0, "CM_APL_FUN", s("")));
    DigitaEm(a->EdtPesqSv, s("ALINHAMENTO"));
    QTest::keyClick(a->EdtPesqSv, Qt::Key_Return);
    EXPECT_EQ(numero.count(), 2);
    EXPECT_TRUE(disse(s("Essa OS está marcada como: CAIXA, Portanto não poderá ser alterada.")));
    EXPECT_EQ(linhas(), QStringList{s("15|2|20.00|40.00|4|MECANICA|N|-1")});
}

TEST_F(AbaServicosOsTeste, GradeMostradaEditadaPeloTeclado)
{
    ASSERT_TRUE(TSvcOs(*b.dm, os).AddSvLista({Escolhido(15, "1", 20)}, false));
    QWidget janela;
    auto* lay = new QVBoxLayout(&janela);
    auto* a = new TAbaServicosOs(*b.dm, os, false, &janela);
    lay->addWidget(a);
    janela.resize(900, 400);
    janela.show();
    QApplication::setActiveWindow(&janela);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));
    QTableView* g = a->Grade();
    g->setFocus();

    // The quantity typed into its cell and Enter post the line.
    g->setCurrentIndex(a->Modelo()->index(0, a->Modelo()->ColunaDe(s("CM_QTD_SV"))));
    QTest::keyClicks(g, s("4"));
    QWidget* editor = QApplication::focusWidget();
    ASSERT_TRUE(editor && g->isAncestorOf(editor));
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents(); // the grid commits a cell on Enter through its event queue
    EXPECT_EQ(linhas(), QStringList{s("15|4|20.00|80.00|-1|MECANICA|N|-1")});

    // Down on the last row starts a line; its code typed in full and Enter fill it.
    QTest::keyClick(g, Qt::Key_Down);
    ASSERT_EQ(a->Modelo()->rowCount(), 2);
    g->setCurrentIndex(a->Modelo()->index(1, a->Modelo()->ColunaDe(s("CM_COD_SVS"))));
    QTest::keyClick(g, Qt::Key_F2);
    auto* combo = qobject_cast<QComboBox*>(QApplication::focusWidget() ? QApplication::focusWidget()->parentWidget() : nullptr);
    if (!combo)
        combo = g->findChild<QComboBox*>(s("DblookCodSv"));
    ASSERT_NE(combo, nullptr);
    QTest::keyClicks(combo->lineEdit(), s("sv16"));
    EXPECT_EQ(combo->currentText(), s("SV16"));
    // Leaving the grid commits the cell and posts the line.
    EXPECT_TRUE(a->SaiDaGrade());
    EXPECT_EQ(linhas().value(1), s("16|1|25.00|25.00|-1|MECANICA|N|-1"));
    // The new line, now posted, is still the current one.
    EXPECT_EQ(g->currentIndex().row(), 1);
    EXPECT_TRUE(b.msg.ditas.isEmpty());
}

TEST_F(AbaServicosOsTeste, LinhaNovaRecusadaFicaComoDigitadaESairDaGradeDizQueNao)
{
    auto a = aba(false);
    QTest::keyClick(a->Grade(), Qt::Key_Insert);
    ASSERT_EQ(a->Modelo()->rowCount(), 1);
    // Without the key generator the line cannot be posted.
    b.Sql(s("DROP SEQUENCE GEN_TAB_SVC_OS_ID"));
    EXPECT_FALSE(digita(*a, 0, "CM_DES_SOS", s("REVISAO GERAL")));
    EXPECT_TRUE(disse(s("Não foi possível salvar o registro, tente novamente")));
    EXPECT_EQ(celula(*a, 0, "CM_DES_SOS"), s("REVISAO GERAL"));
    EXPECT_TRUE(a->Modelo()->Linha(0).Nova());
    EXPECT_FALSE(a->SaiDaGrade());
    EXPECT_TRUE(linhas().isEmpty());
    EXPECT_EQ(a->Modelo()->rowCount(), 1);

    // With the generator back, leaving the grid posts what was typed.
    b.Sql(s("CREATE SEQUENCE GEN_TAB_SVC_OS_ID"));
    EXPECT_TRUE(a->SaiDaGrade());
    EXPECT_EQ(linhas(), QStringList{s("-1|1|0.00|0.00|-1||N|-1")});
    EXPECT_EQ(celula(*a, 0, "CM_DES_SOS"), s("REVISAO GERAL"));
}

} // namespace
