// The customer history: which documents each filter lists and in which order, the source list of
// one NF-e built from the marked rows with its questions and notices, and the window driven as a
// user does (the finder, the filters, the period, the marks, "Prepara Doc. Danfe").
#include "customers/FrmHistCli.h"
#include "customers/HistCli.h"

#include "core/Utf8.h"
#include "fiscal/nfe/preparacao/DocumentoNFe.h"
#include "fiscal/nfe/preparacao/FrmNovoPrepNFE.h"
#include "fiscal/nfe/preparacao/GeraLoteNFe.h"
#include "fiscal/nfe/preparacao/PrepNFe.h"
#include "context/ClienteBusca.h"
#include "context/Janelas.h"
#include "ui/Editores.h"
#include "ui/GrupoPeriodo.h"
#include "support/Ambiente.h"
#include "support/FixturaHistCli.h"
#include "support/FixturaNFe.h"
#include "support/Janela.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace FixturaHistCli;

QDate diaHistCli(int iMes, int iDia)
{
    return QDate(2026, iMes, iDia);
}

// "OS 101" / "VND 201": the kind and number of each row, in the list's order.
QStringList rotulosHistCli(const QList<TLinhaHistCli>& linhas)
{
    QStringList r;
    for (const TLinhaHistCli& l : linhas)
        r << (l.bOS ? QStringLiteral("OS %1") : QStringLiteral("VND %1")).arg(l.iNumero);
    return r;
}

// December 2026 of customer 900. Orders: 101 invoiced (in 2 to 5 Dec, two NF-e linked), 102 open
// (3 to 4 Dec), 103 paid (entered 28 Nov, out 1 Dec), 104 cancelled and 105 a budget (both in the
// period), 106 of another customer. Sales: 201 on portfolio (10 Dec, NF-e linked), 202 open on the
// last minute of 20 Dec, 203 paid just after the period, 204 a quote.
class HistCliListaTest : public ::testing::Test {
protected:
    TTesteBanco b;
    void SetUp() override
    {
        Cliente(*b.dm);
        Cliente(*b.dm, 901, s("OUTRO CLIENTE"));
        Representante(*b.dm, 31, kCliente, QString(120, QLatin1Char('R')));
        Representante(*b.dm, 32, 901, s("DE OUTRO CLIENTE"));
        Ordem(*b.dm, 1, 101, s("FATURADA"), diaHistCli(12, 2), diaHistCli(12, 5), 300, kCliente, 31);
        Ordem(*b.dm, 2, 102, s("EM ABERTO"), diaHistCli(12, 3), diaHistCli(12, 4), 50);
        Ordem(*b.dm, 3, 103, s("QUITADA"), diaHistCli(11, 28), diaHistCli(12, 1), 100, kCliente, 32);
        Ordem(*b.dm, 4, 104, s("CANCELADA"), diaHistCli(12, 2), diaHistCli(12, 3), 70);
        Ordem(*b.dm, 5, 105, s("FATURADA"), diaHistCli(12, 2), diaHistCli(12, 3), 80, kCliente, -1, s("OR"));
        Ordem(*b.dm, 6, 106, s("FATURADA"), diaHistCli(12, 2), diaHistCli(12, 3), 90, 901);
        Venda(*b.dm, 11, 201, s("CARTEIRA"), QDateTime(diaHistCli(12, 10), QTime(15, 30)), 200);
        Venda(*b.dm, 12, 202, s("EM ABERTO"), QDateTime(diaHistCli(12, 20), QTime(23, 59, 59)), 20);
        Venda(*b.dm, 13, 203, s("QUITADA"), QDateTime(diaHistCli(12, 21), QTime(0, 0)), 30);
        Venda(*b.dm, 14, 204, s("FATURADA"), QDateTime(diaHistCli(12, 10), QTime(9, 0)), 40, kCliente, -1, s("ORCAMENTO"));
        Vinculo(*b.dm, 1, 9, 1, -1);
        Vinculo(*b.dm, 2, 7, 1, -1);
        Vinculo(*b.dm, 3, 8, -1, 11);
    }
    TFiltroHistCli filtro() const
    {
        TFiltroHistCli f;
        f.iCodCli = kCliente;
        f.dDe = diaHistCli(12, 1);
        f.dAte = diaHistCli(12, 20);
        return f;
    }
};

struct TCasoFiltroHistCli {
    const char* nome;
    std::function<void(TFiltroHistCli&)> muda;
    QStringList esperado;
};

TEST_F(HistCliListaTest, CadaFiltroListaSeusDocumentos)
{
    const QList<TCasoFiltroHistCli> casos{
        {"padrao: fechados, ordens pela saida", [](TFiltroHistCli&) {}, {s("VND 201"), s("OS 101"), s("OS 103")}},
        {"ordens pela entrada", [](TFiltroHistCli& f) { f.bDataSaida = false; }, {s("VND 201"), s("OS 101")}},
        {"com EM ABERTO", [](TFiltroHistCli& f) { f.bEmAberto = true; },
         {s("VND 202"), s("VND 201"), s("OS 102"), s("OS 101"), s("OS 103")}},
        {"so ordens", [](TFiltroHistCli& f) { f.bVendas = false; }, {s("OS 101"), s("OS 103")}},
        {"so vendas com EM ABERTO",
         [](TFiltroHistCli& f) {
             f.bOS = false;
             f.bEmAberto = true;
         },
         {s("VND 202"), s("VND 201")}},
        {"com NF-e", [](TFiltroHistCli& f) { f.nfe = TFiltroHistCli::TNFe::Com; }, {s("VND 201"), s("OS 101")}},
        {"sem NF-e", [](TFiltroHistCli& f) { f.nfe = TFiltroHistCli::TNFe::Sem; }, {s("OS 103")}},
        {"nenhum tipo",
         [](TFiltroHistCli& f) {
             f.bOS = false;
             f.bVendas = false;
         },
         {}},
        {"sem cliente", [](TFiltroHistCli& f) { f.iCodCli = -1; }, {}},
        {"ordem por numero", [](TFiltroHistCli& f) { f.ordem = TFiltroHistCli::TOrdem::Numero; },
         {s("OS 101"), s("OS 103"), s("VND 201")}},
        {"ordem pela saida", [](TFiltroHistCli& f) { f.ordem = TFiltroHistCli::TOrdem::Saida; },
         {s("VND 201"), s("OS 101"), s("OS 103")}},
        {"ordem pelo total", [](TFiltroHistCli& f) { f.ordem = TFiltroHistCli::TOrdem::Total; },
         {s("OS 103"), s("VND 201"), s("OS 101")}},
    };
    for (const TCasoFiltroHistCli& c : casos) {
        TFiltroHistCli f = filtro();
        c.muda(f);
        EXPECT_EQ(rotulosHistCli(HistCli::Lista(b.dm->DBAUTO(), f)), c.esperado) << c.nome;
    }
}

// The columns of a row: the 16-character kinds, the first NF-e linked, the representative only
// when he is the customer's, cut to 100 characters.
TEST_F(HistCliListaTest, ColunasDasLinhas)
{
    TFiltroHistCli f = filtro();
    f.ordem = TFiltroHistCli::TOrdem::Numero;
    const QList<TLinhaHistCli> l = HistCli::Lista(b.dm->DBAUTO(), f);
    ASSERT_EQ(l.size(), 3);
    EXPECT_EQ(l[0].sTipo, s("ORDEM DE SERVIÇO"));
    EXPECT_EQ(l[2].sTipo, s("VENDA BALCÃO    "));
    EXPECT_EQ(l[0].sTipo.size(), 16);
    EXPECT_EQ(l[2].sTipo.size(), 16);
    EXPECT_EQ(l[0].iCodPK, 1);
    EXPECT_EQ(l[0].iCodDanfe, 7);
    EXPECT_TRUE(l[0].TemNFe());
    EXPECT_EQ(l[0].dEntrada, diaHistCli(12, 2));
    EXPECT_EQ(l[0].dSaida, diaHistCli(12, 5));
    EXPECT_EQ(l[0].total.Centavos(), 30000);
    EXPECT_EQ(l[0].sPlaca, s("ABC1D23"));
    EXPECT_EQ(l[0].sRepresentante, QString(100, QLatin1Char('R')));
    EXPECT_EQ(l[1].iCodRepre, 32);
    EXPECT_EQ(l[1].sRepresentante, QString()) << "another customer's representative";
    EXPECT_FALSE(l[1].TemNFe());
    EXPECT_EQ(l[2].iCodPK, 11);
    EXPECT_EQ(l[2].iCodDanfe, 8);
    EXPECT_EQ(l[2].dEntrada, diaHistCli(12, 10));
    EXPECT_EQ(l[2].dSaida, diaHistCli(12, 10));
    EXPECT_TRUE(l[2].sVeiculo.isEmpty());
}

// ---- the source list of the marked rows ----

// Order 1: two parts and a service; 2: services only; 3: parts only, already with an NF-e; 4: no
// lines. Sale 11: two items; 12: none.
class HistCliLoteTest : public ::testing::Test {
protected:
    TTesteBanco b;
    void SetUp() override
    {
        Cliente(*b.dm);
        for (int os = 1; os <= 4; ++os)
            Ordem(*b.dm, os, 100 + os, s("FATURADA"), diaHistCli(12, 2), diaHistCli(12, 5), 10 * os);
        Venda(*b.dm, 11, 201, s("FATURADA"), QDateTime(diaHistCli(12, 10), QTime(10, 0)), 10);
        Venda(*b.dm, 12, 202, s("FATURADA"), QDateTime(diaHistCli(12, 11), QTime(10, 0)), 10);
        Peca(*b.dm, 1, 1);
        Peca(*b.dm, 2, 1);
        Servico(*b.dm, 1, 1);
        Servico(*b.dm, 2, 2);
        Servico(*b.dm, 3, 2);
        Peca(*b.dm, 3, 3);
        Item(*b.dm, 1, 11);
        Item(*b.dm, 2, 11);
        Vinculo(*b.dm, 1, 5, 3, -1);
    }
    QList<TLinhaHistCli> linhas(const QStringList& rotulos)
    {
        TFiltroHistCli f;
        f.iCodCli = kCliente;
        f.dDe = diaHistCli(12, 1);
        f.dAte = diaHistCli(12, 20);
        const QList<TLinhaHistCli> todas = HistCli::Lista(b.dm->DBAUTO(), f);
        QList<TLinhaHistCli> r;
        for (const QString& rot : rotulos)
            for (const TLinhaHistCli& l : todas)
                if (rotulosHistCli({l}).first() == rot)
                    r << l;
        EXPECT_EQ(r.size(), rotulos.size());
        return r;
    }
};

struct TCasoLoteHistCli {
    QStringList marcadas;
    bool bProd, bServ;
    QString sLista;
    int iProdutos, iServicos;
};

TEST_F(HistCliLoteTest, ListaDasMarcadas)
{
    const QList<TCasoLoteHistCli> casos{
        // an order with parts and services, both wanted: listed once
        {{s("OS 101")}, true, true, s("OS:1;"), 2, 1},
        {{s("OS 101")}, true, false, s("OS:1;"), 2, 0},
        {{s("OS 101")}, false, true, s("OS:1;"), 0, 1},
        // only services, products only: nothing
        {{s("OS 102")}, true, false, QString(), 0, 0},
        {{s("OS 102")}, false, true, s("OS:2;"), 0, 2},
        // already with an NF-e: left out without a word
        {{s("OS 103"), s("OS 101")}, true, true, s("OS:1;"), 2, 1},
        // a sale never for services alone, and only with items
        {{s("VND 201")}, false, true, QString(), 0, 0},
        {{s("VND 201"), s("VND 202")}, true, false, s("VND:11;"), 2, 0},
        // the marks' order, not the grid's
        {{s("VND 201"), s("OS 104"), s("OS 102"), s("OS 101")}, true, true, s("VND:11;OS:2;OS:1;"), 4, 3},
    };
    for (const TCasoLoteHistCli& c : casos) {
        const HistCli::TLote lote = HistCli::MontaLote(b.dm->DBAUTO(), linhas(c.marcadas), c.bProd, c.bServ);
        const QString caso = c.marcadas.join(QLatin1Char(',')) + (c.bProd ? QStringLiteral(" prod") : QString())
                             + (c.bServ ? QStringLiteral(" serv") : QString());
        EXPECT_EQ(lote.sLista, c.sLista) << caso.toStdString();
        EXPECT_EQ(lote.iProdutos, c.iProdutos) << caso.toStdString();
        EXPECT_EQ(lote.iServicos, c.iServicos) << caso.toStdString();
    }
}

struct TCasoPreparaHistCli {
    const char* nome;
    QStringList marcadas;
    const char* pedeSv; // CM_PEDE_SV_NFE
    QList<bool> respostas;
    QStringList ditas;
    bool bPronto;
    QString sLista;
};

// The questions asked and the notice that stops, by marks, setting and answers.
TEST_F(HistCliLoteTest, PerguntasEAvisos)
{
    const QString ger = HistCli::kPerguntaLote, prod = HistCli::kPerguntaProdutos, serv = HistCli::kPerguntaServicos;
    const QList<TCasoPreparaHistCli> casos{
        {"nada marcado", {}, "S", {}, {HistCli::kNenhumaMarcada}, false, {}},
        {"primeira recusada", {s("OS 101")}, "S", {false}, {ger, HistCli::kSemInclusao}, false, {}},
        // The order's service stays out by the setting, and the user is told so.
        {"servicos sem a configuracao", {s("OS 101")}, "N", {true, true}, {ger, prod, HistCli::kServicosForaNFe}, true, s("OS:1;")},
        {"nada escolhido", {s("OS 101")}, "S", {true, false, false}, {ger, prod, serv, HistCli::kSemInclusao}, false, {}},
        {"so servicos com a configuracao", {s("OS 102"), s("VND 201")}, "S", {true, false, true}, {ger, prod, serv}, true,
         s("OS:2;")},
        {"ordem so de servicos, so produtos", {s("OS 102")}, "S", {true, true, false}, {ger, prod, serv, HistCli::kSemLinhas},
         false, {}},
        {"so marcadas com NF-e", {s("OS 103")}, "N", {true, true}, {ger, prod, HistCli::kSemLinhas}, false, {}},
    };
    for (const TCasoPreparaHistCli& c : casos) {
        b.Sql(s("UPDATE TAB_CON_FIG SET CM_PEDE_SV_NFE = ?"), {s(c.pedeSv)});
        b.msg.ditas.clear();
        b.msg.respostas = c.respostas;
        HistCli::TLote lote;
        bool bProd = false, bServ = false;
        EXPECT_EQ(HistCli::PreparaLote(*b.dm, linhas(c.marcadas), lote, bProd, bServ), c.bPronto) << c.nome;
        EXPECT_EQ(b.msg.Textos(), c.ditas) << c.nome;
        EXPECT_EQ(lote.sLista, c.sLista) << c.nome;
    }
}

// ---- the window ----

// A stand-in finder that answers with a chosen customer (-1: closed without one) and records how
// it was opened.
class HistCliJanelaTest : public ::testing::Test {
protected:
    TTesteBanco b;
    int iEscolhido = kCliente;
    QList<bool> aberturasFinder; // general mode with the counter customer allowed, per opening
    std::unique_ptr<Janelas::TRegistro> finder;
    std::unique_ptr<QDialog> janela;
    QDate hoje;

    void SetUp() override
    {
        finder = std::make_unique<Janelas::TRegistro>(s("TFrmLoccli"), [this](TDMPrincipal&, QWidget* pai) -> QDialog* {
            auto* d = new QDialog(pai);
            QTimer::singleShot(0, d, [this, d] {
                aberturasFinder << (d->property("bGeral").toBool() && d->property("bBalcao").toBool());
                if (iEscolhido > 0)
                    d->setProperty("escolha", QVariant::fromValue(TClienteBusca{iEscolhido, {}}));
                d->done(iEscolhido > 0 ? QDialog::Accepted : QDialog::Rejected);
            });
            return d;
        });
        hoje = b.dm->DataServidor();
        Cliente(*b.dm);
        Cliente(*b.dm, 901, s("OUTRO CLIENTE"));
    }
    // The services question off unless a test turns it on.
    void semPerguntaServicos() { b.Sql(s("UPDATE TAB_CON_FIG SET CM_PEDE_SV_NFE = 'N'")); }
    TFrmHistCli* abre()
    {
        TFrmHistCli* f = MostraJanela<TFrmHistCli>(janela, s("TFrmHistCli"), *b.dm);
        // The finder opens on its own timer once the window shows.
        for (int i = 0; i < 20 && aberturasFinder.isEmpty(); ++i)
            QCoreApplication::processEvents();
        return f;
    }
    static QStringList grade(TFrmHistCli* f)
    {
        QStringList r;
        for (int i = 0; i < f->QryHist->rowCount(); ++i)
            r << f->QryHist->index(i, TModeloHistCli::Tipo).data().toString().trimmed() + QLatin1Char(' ')
                     + f->QryHist->index(i, TModeloHistCli::Numero).data().toString();
        return r;
    }
    // The user enters the picker, types the date and leaves it with Enter, which goes to the grid.
    static void poeData(TFrmHistCli* f, TEditData* d, const QDate& data)
    {
        QApplication::setActiveWindow(f);
        d->setFocus();
        ASSERT_TRUE(d->hasFocus());
        d->setDate(data);
        QTest::keyClick(d, Qt::Key_Return);
        EXPECT_TRUE(f->DbGridHist->hasFocus());
    }
    static void clica(TFrmHistCli* f, int iLinha)
    {
        const QModelIndex i = f->QryHist->index(iLinha, TModeloHistCli::Selected);
        f->DbGridHist->scrollTo(i);
        QTest::mouseClick(f->DbGridHist->viewport(), Qt::LeftButton, {}, f->DbGridHist->visualRect(i).center());
    }
};

// Opening: the month up to the server's date, the finder on its own, the customer shown and his
// documents; a finder closed without a choice keeps them.
TEST_F(HistCliJanelaTest, AbreComOClienteDoLocalizador)
{
    Ordem(*b.dm, 1, 101, s("FATURADA"), hoje, hoje, 10, kCliente, -1);
    Venda(*b.dm, 11, 201, s("QUITADA"), QDateTime(hoje, QTime(8, 0)), 10);
    Venda(*b.dm, 12, 202, s("QUITADA"), QDateTime(hoje, QTime(8, 0)), 10, 901);
    TFrmHistCli* f = abre();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), s("HISTÓRICO POR CLIENTE"));
    EXPECT_EQ(aberturasFinder, QList<bool>{true});
    EXPECT_EQ(f->Periodo->datapickini->date(), QDate(hoje.year(), hoje.month(), 1));
    EXPECT_EQ(f->Periodo->Datapickfim->date(), hoje);
    EXPECT_EQ(f->Periodo->CmbBoxMes->currentIndex(), hoje.month() - 1);
    EXPECT_EQ(f->EdtNomeCli->text(), s("OFICINA DO HISTORICO LTDA"));
    EXPECT_EQ(f->EdtCnpjCli->text(), s("45.678.901/0001-75"));
    EXPECT_EQ(f->EdtFantasia->text(), s("HISTORICO"));
    EXPECT_TRUE(f->EdtNomeCli->isReadOnly());
    EXPECT_EQ(grade(f).size(), 2);
    EXPECT_TRUE(f->DbGridHist->isColumnHidden(TModeloHistCli::CodPK));
    EXPECT_TRUE(f->DbGridHist->isColumnHidden(TModeloHistCli::CodDanfe));
    EXPECT_TRUE(f->DbGridHist->isColumnHidden(TModeloHistCli::CodRepre));
    EXPECT_EQ(f->QryHist->index(0, TModeloHistCli::NFe).data().toString(), s("N"));
    EXPECT_EQ(f->QryHist->index(0, TModeloHistCli::Total).data().toString(), s("10,00"));

    iEscolhido = -1;
    f->BtnLocCli->click();
    EXPECT_EQ(aberturasFinder.size(), 2);
    EXPECT_EQ(f->EdtNomeCli->text(), s("OFICINA DO HISTORICO LTDA"));
    EXPECT_EQ(grade(f).size(), 2);
    iEscolhido = 901;
    f->BtnLocCli->click();
    EXPECT_EQ(f->EdtNomeCli->text(), s("OUTRO CLIENTE"));
    EXPECT_EQ(grade(f), QStringList{s("VENDA BALCÃO 202")});
}

// The filters: each change refreshes and clears the marks; both kinds unchecked is refused; the
// order's date choice hides with the orders; a title click orders the rows.
TEST_F(HistCliJanelaTest, FiltrosMarcasEOrdem)
{
    const QDate d1 = QDate(hoje.year(), hoje.month(), 1);
    Ordem(*b.dm, 1, 101, s("FATURADA"), d1, d1, 30);
    Ordem(*b.dm, 2, 102, s("EM ABERTO"), hoje, hoje, 20);
    Venda(*b.dm, 11, 201, s("QUITADA"), QDateTime(hoje, QTime(8, 0)), 10);
    TFrmHistCli* f = abre();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(grade(f).size(), 2);

    clica(f, 0);
    clica(f, 1);
    EXPECT_EQ(f->QryHist->Marcadas().size(), 2);
    clica(f, 0);
    ASSERT_EQ(f->QryHist->Marcadas().size(), 1);
    EXPECT_EQ(f->QryHist->index(1, TModeloHistCli::Selected).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    f->BtnDesmarcarTodas->click();
    EXPECT_TRUE(f->QryHist->Marcadas().isEmpty());
    f->BtnMarcarTodas->click();
    EXPECT_EQ(f->QryHist->Marcadas().size(), 2);

    f->ChkEmAberto->click();
    EXPECT_EQ(grade(f).size(), 3);
    EXPECT_TRUE(f->QryHist->Marcadas().isEmpty()) << "a filter change clears the marks";

    f->ChkVendas->click();
    EXPECT_EQ(grade(f), (QStringList{s("ORDEM DE SERVIÇO 102"), s("ORDEM DE SERVIÇO 101")}));
    f->ChkOS->click();
    EXPECT_EQ(b.msg.Textos(), QStringList{HistCli::kSemTipo});
    EXPECT_TRUE(f->ChkOS->isChecked());
    EXPECT_TRUE(f->ChkVendas->isChecked());
    EXPECT_EQ(grade(f).size(), 3);

    f->DbGridHist->horizontalHeader()->sectionClicked(TModeloHistCli::Numero);
    EXPECT_EQ(grade(f), (QStringList{s("ORDEM DE SERVIÇO 101"), s("ORDEM DE SERVIÇO 102"), s("VENDA BALCÃO 201")}));
    f->DbGridHist->horizontalHeader()->sectionClicked(TModeloHistCli::Total);
    EXPECT_EQ(grade(f), (QStringList{s("VENDA BALCÃO 201"), s("ORDEM DE SERVIÇO 102"), s("ORDEM DE SERVIÇO 101")}));

    f->ChkOS->click();
    EXPECT_FALSE(f->RdbSaida->isVisible());
    EXPECT_EQ(grade(f), QStringList{s("VENDA BALCÃO 201")});
    f->ChkOS->click();
    EXPECT_TRUE(f->RdbSaida->isVisible());

    f->RdbSemNFe->click();
    EXPECT_EQ(grade(f).size(), 3);
    f->RdbComNFe->click();
    EXPECT_TRUE(grade(f).isEmpty());
}

// The period: a "De" after "até" (or the reverse) is told and undone; a month sets the whole
// month in the year of "De".
TEST_F(HistCliJanelaTest, Periodo)
{
    TFrmHistCli* f = abre();
    ASSERT_NE(f, nullptr);
    TGrupoPeriodo* p = f->Periodo;
    const QDate de = p->datapickini->date(), ate = p->Datapickfim->date();
    poeData(f, p->datapickini, ate.addDays(1));
    EXPECT_EQ(b.msg.Textos(), QStringList{s("A data \"DE\" não pode ser maior que a data \"ATÉ\".")});
    EXPECT_EQ(p->datapickini->date(), de);
    b.msg.ditas.clear();
    poeData(f, p->Datapickfim, de.addDays(-1));
    EXPECT_EQ(b.msg.Textos(), QStringList{s("A data de ATÉ não pode ser menor que a data \"DE\".")});
    EXPECT_EQ(p->Datapickfim->date(), ate);

    poeData(f, p->datapickini, QDate(2025, 3, 10));
    EXPECT_EQ(f->Filtro().dDe, QDate(2025, 3, 10));
    EXPECT_EQ(p->CmbBoxMes->currentIndex(), 2);
    p->EscolheMes(1);
    EXPECT_EQ(p->datapickini->date(), QDate(2025, 2, 1));
    EXPECT_EQ(p->Datapickfim->date(), QDate(2025, 2, 28));
    EXPECT_EQ(f->Filtro().dAte, QDate(2025, 2, 28));
}

// A picker entered and left as it was keeps the list and its marks.
TEST_F(HistCliJanelaTest, PeriodoSemMudancaGuardaAsMarcas)
{
    Venda(*b.dm, 11, 201, s("QUITADA"), QDateTime(hoje, QTime(8, 0)), 10);
    TFrmHistCli* f = abre();
    ASSERT_NE(f, nullptr);
    clica(f, 0);
    poeData(f, f->Periodo->Datapickfim, hoje);
    EXPECT_EQ(f->QryHist->Marcadas().size(), 1);
    EXPECT_TRUE(b.msg.ditas.isEmpty());
}

// Without the NF-e settings nothing is prepared: the notice, then the settings window.
TEST_F(HistCliJanelaTest, SemConfiguracaoDaNFe)
{
    Ordem(*b.dm, 1, 101, s("FATURADA"), hoje, hoje, 10);
    Peca(*b.dm, 1, 1);
    semPerguntaServicos();
    int iConfig = 0, iPrep = 0;
    const Janelas::TRegistro config(s("TFrmConfigDanfe"), [&iConfig](TDMPrincipal&, QWidget* pai) -> QDialog* {
        ++iConfig;
        auto* d = new QDialog(pai);
        QTimer::singleShot(0, d, &QDialog::reject);
        return d;
    });
    const Janelas::TRegistro prep(s("TFrmNovoPrepNFE"), [&iPrep](TDMPrincipal&, QWidget* pai) -> QDialog* {
        ++iPrep;
        return new QDialog(pai);
    });
    TFrmHistCli* f = abre();
    ASSERT_NE(f, nullptr);
    f->BtnPrepDocDanfe->click();
    EXPECT_EQ(b.msg.Textos(), QStringList{HistCli::kNenhumaMarcada});
    b.msg.ditas.clear();
    f->BtnMarcarTodas->click();
    b.msg.respostas = {true, true};
    f->BtnPrepDocDanfe->click();
    EXPECT_EQ(b.msg.Textos(), (QStringList{HistCli::kPerguntaLote, HistCli::kPerguntaProdutos,
                                           s("Necessário configurar a NFE antes de utilizar essa função.")}));
    EXPECT_EQ(b.msg.ditas.last().titulo, s("Informação"));
    EXPECT_EQ(iConfig, 1);
    EXPECT_EQ(iPrep, 0);
    EXPECT_TRUE(f->BtnPrepDocDanfe->isEnabled());
}

// The whole path: an order and a sale of the NF-e customer marked, "Prepara Doc. Danfe", and the
// NF-e window shows one document with both sources' lines; the history then shows both with it.
TEST_F(HistCliJanelaTest, PreparaDocDanfeMostraANFe)
{
    ASSERT_FALSE(LeListaLoteNFe(s("OS:1;")).isEmpty());
    FixturaNFe::BaseOrdem(*b.dm);
    semPerguntaServicos();
    iEscolhido = FixturaNFe::kClienteOrdem;
    FixturaNFe::Ordem(*b.dm, 1);
    FixturaNFe::PecaOrdem(*b.dm, 1, 1, FixturaNFe::kProdutoCest, s("P701"), s("UN"), 2, 50, 100);
    FixturaNFe::FechaOrdem(*b.dm, 1, 0);
    b.Sql(s("UPDATE TAB_CAD_OS SET CM_STA_TUS = 'FATURADA', CM_DAT_ENT = ?, CM_DAT_SAI = ? WHERE CM_COD_OS = 1"), {hoje, hoje});
    Venda(*b.dm, 11, 201, s("QUITADA"), QDateTime(hoje, QTime(8, 0)), 30, FixturaNFe::kClienteOrdem);
    b.Sql(s("INSERT INTO TAB_ITE_VND (CM_COD_ITE_VND, CM_COD_VND, CM_COD_EST, CM_COD_ITE, CM_DES_ITE, CM_UNI_ADE, CM_QTD_ITE, "
            "CM_VAL_UNI, CM_VAL_DES, CM_VAL_TOT) VALUES (1, 11, ?, 'P701', 'PECA P701', 'UN', 1, 30, 0, 30)"),
          {FixturaNFe::kProdutoCest});
    TFrmHistCli* f = abre();
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(grade(f).size(), 2);
    f->BtnMarcarTodas->click();
    b.msg.respostas = {true, true};
    int iCodDanfe = 0;
    size_t nProdutos = 0;
    QuandoAbrir<TFrmNovoPrepNFE>([&](TFrmNovoPrepNFE* nfe) {
        iCodDanfe = nfe->Prep().Documento().Cabecalho().Chave();
        nProdutos = nfe->Prep().Documento().Produtos().size();
        nfe->reject();
    });
    f->BtnPrepDocDanfe->click();
    EXPECT_GT(iCodDanfe, 0);
    EXPECT_GE(nProdutos, 1u);
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_CTR_DANFE WHERE CM_COD_DANFE = ?"), {iCodDanfe}).toInt(), 2);
    EXPECT_EQ(f->QryHist->index(0, TModeloHistCli::NFe).data().toString(), s("S"));
    EXPECT_EQ(f->QryHist->index(1, TModeloHistCli::NFe).data().toString(), s("S"));
    EXPECT_TRUE(f->BtnPrepDocDanfe->isEnabled());
}

} // namespace
