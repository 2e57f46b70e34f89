// The history of a vehicle: the lines of the customer's non-cancelled service orders for one
// plate, narrowed by a period of entry or exit dates (by customer) or by the item's description
// (by plate, whoever the customer), with each order's totals counted once however many lines it
// has; and both windows driven offscreen.
#include "BaseOs.h"
#include "LinhasHistorico.h"
#include "LinhasOsTeste.h"
#include "orders/FrmDetvec.h"
#include "orders/FrmDetvecPlaca.h"
#include "orders/HistoricoVec.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Utf8.h"
#include "support/Ambiente.h"
#include "support/Janela.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QSqlQueryModel>

#include <gtest/gtest.h>

namespace {

using LinhasOsTeste::Disse;

class HistoricoVeiculo : public ::testing::Test {
protected:
    TTesteBanco b;
    // Declared after b and so destroyed before it: a window opened with b's data module is gone
    // before that module is.
    std::unique_ptr<QDialog> j;

    // The order's key also serves as its visible number. The total is the net amount, with
    // discounts already taken off, so order 10, at 300 with 20 of discounts, has a gross of 320. A
    // null saida becomes a typed NULL date, meaning the vehicle has not left.
    void os(int cod, int cli, const char* placa, const char* entrada, const char* saida, double total, double desGeral, double desPc,
            double desSv, const char* status = "EM ABERTO", const char* tipo = "OS")
    {
        b.Sql(s("INSERT INTO TAB_CAD_OS (CM_COD_OS, CM_TIP, CM_NUM_OS, CM_COD_CLI, CM_NOM_CLI, CM_PLC_VEC, CM_VEC, CM_STA_TUS, "
                "CM_DAT_ENT, CM_DAT_SAI, CM_VAL_TOT, CM_VAL_DES, CM_DES_PC, CM_DES_SV, CM_KM_OS) "
                "VALUES (?, ?, ?, ?, 'CLIENTE', ?, 'GOL 1.0', ?, ?, ?, ?, ?, ?, ?, '1000')"),
              {cod, s(tipo), cod, cli, s(placa), s(status), QDate::fromString(s(entrada), Qt::ISODate),
               saida ? QVariant(QDate::fromString(s(saida), Qt::ISODate)) : QVariant(QMetaType(QMetaType::QDate)), total, desGeral, desPc,
               desSv});
    }
    // Members are initialised in the order they are declared, so this one has to stay below b,
    // which it is built from.
    TLinhasHistorico linhas{b};
    void peca(int cod, const char* descr, double qtd, double unit, const char* tipo = "OS") { linhas.peca(cod, descr, qtd, unit, tipo); }
    void servico(int cod, const char* descr, double valor) { linhas.servico(cod, descr, valor); }

    void SetUp() override
    {
        b.Sql(s("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_ATI_VO) VALUES (2, 'JOÃO', 'True')"));
        b.Sql(s("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_ATI_VO) VALUES (3, 'MARIA', 'True')"));
        // Order 10: three lines, net 300 after 10 + 5 + 5 of discounts.
        os(10, 2, "ABC1D23", "2026-01-10", "2026-01-12", 300, 10, 5, 5);
        peca(10, "FILTRO DE OLEO", 2, 40);
        peca(10, "OLEO 5W30", 4, 30);
        servico(10, "TROCA DE OLEO", 100);
        // Order 11: one line, a month later, not out yet.
        os(11, 2, "ABC1D23", "2026-02-15", nullptr, 150, 0, 0, 0);
        servico(11, "ALINHAMENTO", 150);
        // Never counted: a cancelled order, a budget, another plate of the same customer.
        os(12, 2, "ABC1D23", "2026-01-20", nullptr, 999, 0, 0, 0, "CANCELADA");
        // Each order to be left out has a line with its own description and amount, so one that
        // slips in shows in the list as well as in the totals, and the figure tells which it was.
        servico(12, "CANCELADO", 999);
        os(13, 2, "ABC1D23", "2026-01-20", nullptr, 888, 0, 0, 0, "EM ABERTO", "OC");
        servico(13, "ORCADO", 888);
        os(14, 2, "XYZ9A88", "2026-01-20", nullptr, 77, 0, 0, 0);
        servico(14, "OUTRO CARRO", 77);
        // The same plate sold to another customer: only in the history by plate.
        os(15, 3, "ABC1D23", "2026-03-01", "2026-03-02", 50, 0, 0, 0);
        peca(15, "PALHETA", 1, 50);
        // A product line of a budget kind inside an order does not count as the order's.
        peca(10, "LINHA DE ORCAMENTO", 1, 1, "OC");
    }
};

TEST_F(HistoricoVeiculo, LinhasETotaisContamCadaOrdemUmaVez)
{
    THistoricoVec h(*b.dm);
    // The amounts are in cents. All of customer 2's orders for the plate give 300 + 20 + 150 = 470
    // gross, 20 of discounts and 450 net, over two orders although there are four lines.
    struct Caso {
        const char* nome;
        THistoricoVec::TFiltro filtro;
        QStringList descricoes;
        qint64 bruto, desconto, liquido;
        int ordens;
    };
    const QDate jan1(2026, 1, 1), jan31(2026, 1, 31), fev28(2026, 2, 28);
    // bPorCliente is not set here, so these cases rely on the filter searching by customer by
    // default; the lambda for plates turns it off explicitly.
    auto cli = [](bool semFiltro, bool saida, QDate ini, QDate fim) {
        THistoricoVec::TFiltro f;
        f.iCodCli = 2;
        f.sPlaca = s("ABC1D23");
        f.bSemFiltro = semFiltro;
        f.bSaida = saida;
        f.dIni = ini;
        f.dFim = fim;
        return f;
    };
    auto placa = [](const char* descr, bool comeca) {
        THistoricoVec::TFiltro f;
        f.bPorCliente = false;
        f.sPlaca = s("ABC1D23");
        f.sDescricao = s(descr);
        f.bComeca = comeca;
        return f;
    };
    // The first three are the lines of order 10, which is what mid(0, 3) picks in the cases below.
    const QStringList todas{s("FILTRO DE OLEO"), s("OLEO 5W30"), s("TROCA DE OLEO"), s("ALINHAMENTO")};
    // The case without a filter still passes January's dates, and order 11 of February must count
    // all the same. A description narrows the lines but not the totals: OLEO as a beginning
    // matches one line, yet the whole 320, 20 and 300 of order 10 are expected. The search ignores
    // case, and a quote in the text must simply find nothing. By plate, order 15 adds 50 and a
    // third order.
    const Caso casos[] = {
        {"sem filtro", cli(true, false, jan1, jan31), todas, 47000, 2000, 45000, 2},
        {"entrada em janeiro", cli(false, false, jan1, jan31), todas.mid(0, 3), 32000, 2000, 30000, 1},
        {"entrada até fevereiro", cli(false, false, jan1, fev28), todas, 47000, 2000, 45000, 2},
        {"saída até fevereiro: a aberta fica de fora", cli(false, true, jan1, fev28), todas.mid(0, 3), 32000, 2000, 30000, 1},
        {"período vazio", cli(false, false, QDate(2025, 1, 1), QDate(2025, 1, 31)), {}, 0, 0, 0, 0},
        {"por placa: todos os clientes", placa("", false), todas + QStringList{s("PALHETA")}, 52000, 2000, 50000, 3},
        {"descrição que tem", placa("oleo", false), todas.mid(0, 3), 32000, 2000, 30000, 1},
        {"descrição que começa", placa("OLEO", true), {s("OLEO 5W30")}, 32000, 2000, 30000, 1},
        {"descrição com aspas", placa("O'LEO", false), {}, 0, 0, 0, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        QSqlQueryModel m;
        h.Abre(m, c.filtro);
        QStringList descricoes;
        for (int r = 0; r < m.rowCount(); ++r)
            descricoes << m.index(r, 3).data().toString().trimmed();
        QStringList esperadas = c.descricoes;
        // Both lists are sorted before comparing, so the test sets no rule about the order of the
        // rows, only about which appear and how often.
        descricoes.sort();
        esperadas.sort();
        EXPECT_EQ(descricoes, esperadas);
        // The totals come from a separate call with the same filter, so this also checks that list
        // and totals agree on which orders count.
        const THistoricoVec::TTotais t = h.Totais(c.filtro);
        EXPECT_EQ(t.bruto.Centavos(), c.bruto);
        EXPECT_EQ(t.desconto.Centavos(), c.desconto);
        EXPECT_EQ(t.liquido.Centavos(), c.liquido);
        EXPECT_EQ(t.iOrdens, c.ordens);
    }
    EXPECT_TRUE(THistoricoVec::RecusaPeriodo(jan1, jan31, true).isEmpty());
    EXPECT_EQ(THistoricoVec::RecusaPeriodo(jan31, jan1, true), s("A data \"INÍCIO\" não pode ser maior que a data \"TÉRMINO\"."));
    // The dates are the same as in the check above; only the last argument differs, and it decides
    // which of the two wordings comes back.
    EXPECT_EQ(THistoricoVec::RecusaPeriodo(jan31, jan1, false), s("A data de \"TÉRMINO\" não pode ser menor que a data de \"INÍCIO\"."));
}

TEST_F(HistoricoVeiculo, JanelaDoClienteListaFiltraETotaliza)
{
    auto* f = MostraJanela<TFrmDetvec>(j, QStringLiteral("TFrmDetvec"), *b.dm, nullptr,
                                       {{"iCodCli", 2}, {"sNomcli", s("JOÃO")}, {"sPlaca", s("ABC1D23")}});
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->LblCliente->text(), s("JOÃO"));
    // The window opens unfiltered, which is why all four lines and 300 + 150 = 450 net show
    // whatever dates the two fields hold.
    EXPECT_TRUE(f->ChkSemFiltro->isChecked());
    EXPECT_EQ(f->DtIni->date().day(), 1);
    EXPECT_EQ(f->CmbPlaca->count(), 2); // the customer's two plates
    EXPECT_EQ(f->QryHist->rowCount(), 4);
    EXPECT_EQ(f->LblTotLiq->text(), s("450,00"));
    EXPECT_DOUBLE_EQ(f->dtot.Reais(), 470.0);
    EXPECT_DOUBLE_EQ(f->dDesc.Reais(), 20.0);
    EXPECT_EQ(f->QryHist->headerData(0, Qt::Horizontal).toString(), s("Nr. OS"));

    // A period by entry date: January only.
    f->DtIni->setDate(QDate(2026, 1, 1));
    f->DtFim->setDate(QDate(2026, 1, 31));
    // The dates are set first, while the box still makes them irrelevant; unticking it then
    // applies both at once. No search is called here, so the window has to refresh by itself.
    f->ChkSemFiltro->setChecked(false);
    EXPECT_EQ(f->QryHist->rowCount(), 3);
    EXPECT_EQ(f->LblTotLiq->text(), s("300,00"));

    // The other plate.
    const int outra = f->CmbPlaca->findData(s("XYZ9A88"));
    // findData gives -1 when no item carries the plate, and selecting that would clear the combo
    // box, so the test stops here.
    ASSERT_GE(outra, 0);
    f->CmbPlaca->setCurrentIndex(outra);
    // Qt sends activated only when the user picks an item, not on setCurrentIndex, so the test
    // emits it to stand for the user's choice.
    emit f->CmbPlaca->activated(outra);
    // January's period is still in force, and order 14 came in on the 20th, so its single line of
    // 77 remains.
    EXPECT_EQ(f->QryHist->rowCount(), 1);
    EXPECT_EQ(f->LblTotLiq->text(), s("77,00"));

    // The print, its PDF and its e-mail: the three outputs of the menu (RelatorioOsTest).
    EXPECT_EQ(f->PopImprimir->actions().size(), 3);
}

TEST_F(HistoricoVeiculo, JanelaPorPlacaFiltraPelaDescricao)
{
    // The plate is passed in lower case on purpose: the window must show it as ABC1D23 and find
    // the orders stored that way.
    auto* f = MostraJanela<TFrmDetvecPlaca>(j, QStringLiteral("TFrmDetvecPlaca"), *b.dm, nullptr, {{"sPlaca", s("abc1d23")}});
    ASSERT_NE(f, nullptr);
    f->ChkSemFiltro->setChecked(true);
    f->Gerarelat();
    EXPECT_EQ(f->CmbPlaca->currentText(), s("ABC1D23"));
    EXPECT_GE(f->CmbPlaca->findText(s("XYZ9A88")), 0);
    // Three lines of order 10, one of order 11 and one of order 15, whose customer is another; the
    // net is 300 + 150 + 50.
    EXPECT_EQ(f->QryHist->rowCount(), 5);
    EXPECT_EQ(f->LblTotLiq->text(), s("500,00"));
    // The box for no filter is still ticked, so it must not switch off the description: only order
    // 15's line is left.
    f->EdtDescricao->setText(s("PALHETA"));
    f->Gerarelat();
    EXPECT_EQ(f->QryHist->rowCount(), 1);
    EXPECT_EQ(f->LblTotLiq->text(), s("50,00"));
    // An empty plate is refused before any search.
    f->CmbPlaca->setCurrentText(QString());
    // Earlier messages are dropped so that the one looked for can only come from the call that
    // follows.
    b.msg.ditas.clear();
    f->Gerarelat();
    EXPECT_TRUE(Disse(b.msg, s("Necessário informar uma PLACA.")));
    // The refused search leaves the previous result in place: still the one PALHETA line, not an
    // empty list.
    EXPECT_EQ(f->QryHist->rowCount(), 1);
}

} // namespace
