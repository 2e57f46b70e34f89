// The insurer receipts control over five receipts of two insurers (and one whose insurer is not
// registered): which receipts a filter lists and what the total comes to (a table of cases), the
// window's insurer, status and period filters, an invalid "Até" put back, the two sub-lists of a
// receipt, and the double click opening the receipt by class name.
#include "core/Utf8.h"
#include "CtrTeste.h"
#include "receivables/CtrRecebSeguradora.h"
#include "receivables/FrmCtrRecebSeguradora.h"
#include "context/DMPrincipal.h"
#include "context/Escolha.h"
#include "context/Janelas.h"
#include "ui/Editores.h"
#include "ui/GrupoPeriodo.h"
#include "support/Ambiente.h"
#include "support/Janela.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

class CtrRecebSeguradoraTeste : public ::testing::Test {
protected:
    TTesteBanco b;
    std::unique_ptr<QDialog> j;

    void SetUp() override
    {
        b.Sql(s("INSERT INTO TAB_CAD_SEG (CM_COD_SEG, CM_NOM_SEG) VALUES (7, ?)"), {s("PROTEÇÃO SEGUROS")});
        b.Sql(s("INSERT INTO TAB_CAD_SEG (CM_COD_SEG, CM_NOM_SEG) VALUES (8, 'OUTRA SEGURADORA')"));
        // key, insurer, date, total, additions, discounts, status
        receb(10, 7, "2026-03-05", 1505, 10, 5, "EM ABERTO");
        receb(11, 8, "2026-03-20", 700, 0, 0, "QUITADA");
        receb(12, 7, "2026-02-27", 300, 0, 0, "QUITADA");
        receb(13, 99, "2026-03-10", 999, 0, 0, "EM ABERTO"); // its insurer is not registered
        receb(14, 7, "2026-03-31", 0.10, 0.10, 0, "QUITADA");  // no orders yet
        os(51, 1001, 1200, 1000, 150, "ABC1001");
        os(52, 1002, 650, 500, 150, "XYZ1002");
        os(54, 1004, 700, 700, 0, "KKK1004");
        ligacao(1, 10, 51, 1000);
        ligacao(2, 10, 52, 500);
        ligacao(3, 11, 54, 700);
        b.Sql(s("INSERT INTO TAB_CATEG_CTA (CM_COD_CATEG_CTA, CM_COD_TIP_CTA, CM_CATEG_CTA) VALUES (900, 1, 'SEGURADORA')"));
        b.Sql(s("INSERT INTO TAB_CAD_DESCR_CTA (CM_COD_DESCR_CTA, CM_DESCR, CM_COD_TIP_CTA, CM_COD_CATEG_CTA) "
                "VALUES (900, 'SERVICOS PRESTADOS', 1, 900)"));
        b.Sql(s("INSERT INTO TAB_CAD_BCO (CM_COD_BCO, CM_NOME_CTA) VALUES (900, 'BANCO DAS SEGURADORAS')"));
        entrada(1, 10, 900, 800, "PAGO", "1/2");
        entrada(2, 10, 900, 705, "EM ABERTO", "1/1");
        entrada(3, 10, 555, 1, "EM ABERTO", "1/1"); // its bank account is gone
    }
    void receb(int cod, int seg, const char* data, double total, double acr, double des, const char* st)
    {
        b.Sql(s("INSERT INTO TAB_RECEB_SEG (CM_COD_RECEB_SEG, CM_COD_SEG, CM_DATA, CM_TOTAL, CM_ACR_CMO, CM_DES_CNT, CM_STA_TUS) "
                "VALUES (?, ?, ?, ?, ?, ?, ?)"),
              {cod, seg, QDate::fromString(s(data), Qt::ISODate), total, acr, des, s(st)});
    }
    void os(int cod, int num, double total, double totSeg, double franquia, const char* placa)
    {
        b.Sql(s("INSERT INTO TAB_CAD_OS (CM_COD_OS, CM_TIP, CM_NUM_OS, CM_COD_SEG, CM_TOT_SEG, CM_STA_TUS, CM_VAL_TOT, CM_VEC, "
                "CM_PLC_VEC, CM_DAT_ENT, CM_SINS_TRO, CM_APO_LIC, CM_FRAN_QUIA) "
                "VALUES (?, 'OS', ?, 7, ?, 'FATURADA', ?, 'GOL 1.0', ?, '2026-03-02', ?, ?, ?)"),
              {cod, num, totSeg, total, s(placa), QStringLiteral("SIN-%1").arg(num), QStringLiteral("APO-%1").arg(num), franquia});
    }
    void ligacao(int cod, int receb, int os, double valor)
    {
        b.Sql(s("INSERT INTO TAB_CTR_RECEB_OS_SEG (CM_COD_CTR_RECEB_OS_SEG, CM_COD_RECEB_SEG, CM_COD_SEG, CM_COD_OS, CM_VALOR) "
                "VALUES (?, ?, 7, ?, ?)"),
              {cod, receb, os, valor});
    }
    void entrada(int cod, int receb, int banco, double valor, const char* st, const char* parcela)
    {
        b.Sql(s("INSERT INTO TAB_CONTAS (CM_COD_CONTA, CM_COD_TIP_CTA, CM_COD_CATEG_CTA, CM_COD_DESCR_CTA, CM_COD_BCO_CTA, "
                "CM_VALOR, CM_STA_TUS, CM_DAT_VENC, CM_DAT_LANC, CM_PARCELA, CM_COD_SEG, CM_COD_RECEB_SEG) "
                "VALUES (?, 1, 900, 900, ?, ?, ?, '2026-04-10', '2026-04-05', ?, 7, ?)"),
              {cod, banco, valor, s(st), s(parcela), receb});
    }
    TFrmCtrRecebSeguradora* janela() { return CtrTeste::AbreEmMarco<TFrmCtrRecebSeguradora>(j, s("TFrmCtrRecebSeguradora"), *b.dm); }
    static QList<int> codigos(const TModeloConsulta* m) { return CtrTeste::Codigos(m, s("CM_COD_RECEB_SEG")); }
};

// Which receipts each filter lists, by date, and the total of their CM_TOTAL over exactly those
// rows: never one whose insurer is not registered.
TEST_F(CtrRecebSeguradoraTeste, FiltrosETotais)
{
    using S = TFiltroRecebSeg::TSituacao;
    struct Caso {
        const char* nome;
        int seg;
        S situacao;
        bool bSemPeriodo;
        QList<int> esperados;
        const char* total;
    };
    const Caso casos[] = {
        {"março, ambos", 0, S::Ambos, false, {10, 11, 14}, "2.205,10"},
        {"março, em aberto", 0, S::EmAberto, false, {10}, "1.505,00"},
        {"março, quitadas", 0, S::Quitada, false, {11, 14}, "700,10"},
        {"março, uma seguradora", 7, S::Ambos, false, {10, 14}, "1.505,10"},
        {"março, outra em aberto", 8, S::EmAberto, false, {}, "0,00"},
        {"sem período, uma seguradora", 7, S::Ambos, true, {12, 10, 14}, "1.805,10"},
        {"sem período, todas", 0, S::Ambos, true, {12, 10, 11, 14}, "2.505,10"},
        {"seguradora sem cadastro", 99, S::Ambos, true, {}, "0,00"},
    };
    TCtrRecebSeguradora c(*b.dm);
    for (const Caso& k : casos) {
        TFiltroRecebSeg f;
        f.iCodSeg = k.seg;
        f.situacao = k.situacao;
        f.bSemPeriodo = k.bSemPeriodo;
        f.dIni = QDate(2026, 3, 1);
        f.dFim = QDate(2026, 3, 31);
        QSqlQuery q = c.AbreLista(f);
        QList<int> r;
        while (q.next())
            r << q.value(0).toInt();
        EXPECT_EQ(r, k.esperados) << k.nome;
        EXPECT_EQ(c.Total(f).Texto(), s(k.total)) << k.nome;
    }
}

// The window: the month with both statuses and every insurer; the subtotal is the orders' sum;
// "Quitada" takes the open receipt out of the list and the total; the insurer picked narrows it
// and "Todos" widens it again; an invalid "Até" is told and put back.
TEST_F(CtrRecebSeguradoraTeste, Janela)
{
    auto* w = janela();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), s("CONTROLE DE RECEBIMENTOS DA SEGURADORA"));
    EXPECT_TRUE(w->RadAmbos->isChecked());
    EXPECT_FALSE(w->Periodo->chkignora->isChecked());
    EXPECT_EQ(w->EdtSeguradora->text(), s("TODOS"));
    EXPECT_EQ(codigos(w->QryReceb()), (QList<int>{10, 11, 14}));
    EXPECT_EQ(w->EdtTotal->text(), s("2.205,10"));
    auto celula = [w](int linha, const char* campo) {
        return w->QryReceb()->data(w->QryReceb()->index(linha, w->QryReceb()->Coluna(s(campo)))).toString();
    };
    EXPECT_EQ(celula(0, "SUBTOTAL"), s("1.500,00"));
    EXPECT_EQ(celula(0, "CM_TOTAL"), s("1.505,00"));
    EXPECT_EQ(celula(0, "CM_NOM_SEG"), s("PROTEÇÃO SEGUROS"));
    EXPECT_EQ(celula(2, "SUBTOTAL"), s("0,00"));
    EXPECT_EQ(celula(0, "CM_DATA"), s("05/03/2026"));

    w->RadQuitada->click();
    EXPECT_EQ(codigos(w->QryReceb()), (QList<int>{11, 14}));
    EXPECT_EQ(w->EdtTotal->text(), s("700,10"));

    bool aberto = false;
    Janelas::TRegistro falsa(s("TFrmSelSeg"), [&](TDMPrincipal&, QWidget* pai) -> QDialog* {
        auto* d = new QDialog(pai);
        aberto = true;
        QTimer::singleShot(0, d, [d] {
            d->setProperty(Janelas::kPropriedadeEscolha, 7);
            d->accept();
        });
        return d;
    });
    w->Image2Click();
    EXPECT_TRUE(aberto);
    EXPECT_EQ(w->iCodSeg, 7);
    EXPECT_EQ(w->EdtSeguradora->text(), s("PROTEÇÃO SEGUROS"));
    EXPECT_EQ(codigos(w->QryReceb()), QList<int>{14});
    w->cxButton1Click();
    EXPECT_EQ(w->iCodSeg, 0);
    EXPECT_EQ(w->EdtSeguradora->text(), s("TODOS"));
    EXPECT_EQ(codigos(w->QryReceb()), (QList<int>{11, 14}));

    // "Até" before "De": told, back to the date it had, the list as it was.
    w->Periodo->sDatAnt = s("31/03/2026");
    w->Periodo->Datapickfim->setDate(QDate(2026, 2, 1));
    EXPECT_FALSE(w->Periodo->ConfereFim());
    EXPECT_EQ(b.msg.Textos().last(), s("A data \"DE\" não pode ser maior que a data \"ATÉ\"."));
    EXPECT_EQ(w->Periodo->Fim(), QDate(2026, 3, 31));
    EXPECT_EQ(codigos(w->QryReceb()), (QList<int>{11, 14}));
    w->Periodo->chkignora->setChecked(true);
    EXPECT_EQ(codigos(w->QryReceb()), (QList<int>{12, 11, 14}));
}

// A receipt's orders with their entry date, totals, policy and claim; its finance entries with the
// settlement date of a paid one and the due date of an open one, the instalment after the
// description unless it is "1/1", and none for an entry whose bank account is gone.
TEST_F(CtrRecebSeguradoraTeste, OrdensERecebimentos)
{
    auto* w = janela();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->GridOrdens->isHidden());
    w->wwExpandButton1BeforeExpand(0);
    EXPECT_FALSE(w->GridOrdens->isHidden());
    EXPECT_EQ(CtrTeste::LinhasGrade(w->QryOrdens()),
              (QStringList{s("1001|02/03/2026|1.200,00|GOL 1.0|ABC1001|APO-1001|SIN-1001|150,00|1.000,00"),
                           s("1002|02/03/2026|650,00|GOL 1.0|XYZ1002|APO-1002|SIN-1002|150,00|500,00")}));
    w->wwExpandButton2BeforeExpand(0);
    EXPECT_EQ(CtrTeste::LinhasGrade(w->QryRecebimentos()),
              (QStringList{s("05/04/2026|800,00|SERVICOS PRESTADOS(1/2)|SEGURADORA|BANCO DAS SEGURADORAS|PAGO"),
                           s("10/04/2026|705,00|SERVICOS PRESTADOS|SEGURADORA|BANCO DAS SEGURADORAS|EM ABERTO")}));
    w->wwExpandButton1BeforeExpand(2);
    EXPECT_EQ(w->QryOrdens()->rowCount(), 0);
    // A new filtering closes both.
    w->Filtra();
    EXPECT_TRUE(w->GridOrdens->isHidden());
    EXPECT_TRUE(w->GridRecebimentos->isHidden());
}

// The double click opens the receipt with its key and insurer, and the list shows afterwards what
// the receipt window changed; on an empty list it opens nothing.
TEST_F(CtrRecebSeguradoraTeste, AbreRecebimento)
{
    auto* w = janela();
    ASSERT_NE(w, nullptr);
    QList<QPair<int, int>> abertos;
    Janelas::TRegistro falsa(s("TFrmRecebSeguradora"), [&](TDMPrincipal&, QWidget* pai) -> QDialog* {
        auto* d = new QDialog(pai);
        QTimer::singleShot(0, d, [this, d, &abertos] {
            abertos << qMakePair(d->property("iCodReceb").toInt(), d->property("iCodSeg").toInt());
            b.Sql(s("UPDATE TAB_RECEB_SEG SET CM_STA_TUS = 'QUITADA' WHERE CM_COD_RECEB_SEG = 10"));
            d->accept();
        });
        return d;
    });
    w->RadEmAberto->click();
    ASSERT_EQ(codigos(w->QryReceb()), QList<int>{10});
    w->wwDBGrid1->setCurrentIndex(w->QryReceb()->index(0, 1));
    w->wwDBGrid1DblClick();
    EXPECT_EQ(abertos, (QList<QPair<int, int>>{{10, 7}}));
    EXPECT_EQ(codigos(w->QryReceb()), QList<int>{});
    EXPECT_EQ(w->EdtTotal->text(), s("0,00"));
    w->wwDBGrid1DblClick();
    EXPECT_EQ(abertos.size(), 1);
}

} // namespace
