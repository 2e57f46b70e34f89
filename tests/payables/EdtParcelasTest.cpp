// The instalment editors and the customer-cheque picker, driven through their windows on a real
// embedded database: a refused row stays in editing with nothing written, the series editor
// closes only through "Confirmar", the slips' editor lists only its own split, reshares it and can
// be left; the cheque picker lists only cheques held in the internal cash without a destination,
// and a cheque another station passed meanwhile is not passed twice.
#include "payables/ContaFinanceira.h"
#include "payables/EdtParcelas.h"
#include "payables/FrmEdtParcela.h"
#include "payables/FrmSelChqCli.h"
#include "payables/PgtFornec.h"
#include "payables/SelChqCli.h"

#include "context/DMPrincipal.h"
#include "support/Ambiente.h"
#include "support/Janela.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace {

QString u8EP(const char* t) { return QString::fromUtf8(t); }

void editaEP(QTableWidget* g, int l, int c, const QString& t)
{
    g->setCurrentCell(l, c);
    g->item(l, c)->setText(t);
}

QString ultimaEP(const TTesteBanco& b)
{
    return b.msg.ditas.isEmpty() ? QString() : b.msg.ditas.last().texto;
}

} // namespace

TEST(FrmEdtParcela, RefusedRowStaysInEditingAndOnlyConfirmarCloses)
{
    TTesteBanco b;
    b.Sql(u8EP("INSERT INTO TAB_CATEG_CTA (CM_COD_CATEG_CTA, CM_COD_TIP_CTA, CM_CATEG_CTA) VALUES (800, 2, 'ALUGUEL')"));
    b.Sql(u8EP("INSERT INTO TAB_CAD_DESCR_CTA (CM_COD_DESCR_CTA, CM_DESCR, CM_COD_TIP_CTA, CM_COD_CATEG_CTA) VALUES (800, 'LOJA', 2, 800)"));
    b.Sql(u8EP("INSERT INTO TAB_CAD_BCO (CM_COD_BCO, CM_NOME_CTA) VALUES (800, 'BANCO DO ALUGUEL')"));
    b.Sql(u8EP("INSERT INTO TAB_CAD_FOR (CM_COD_FOR, CM_RAZ_SOC) VALUES (800, 'IMOBILIARIA LTDA')"));
    TContaFinanceira c(*b.dm, TLadoConta::Saida);
    int iSerieVista = -1;
    c.EditaParcelas = [&iSerieVista](int i) { iSerieVista = i; };
    c.Novo(2);
    c.d.iCateg = 800;
    c.d.iDescr = 800;
    c.d.iBcoCta = 800;
    c.d.iFor = 800;
    c.d.valor = TCentavos::DeCentavos(10000);
    c.d.vencimento = QDate(2024, 1, 31);
    c.d.sRecorrencia = QStringLiteral("MENSAL");
    c.sQtdParcelas = QStringLiteral("3");
    ASSERT_TRUE(c.Salva());
    ASSERT_GT(iSerieVista, 0);

    std::unique_ptr<QDialog> j;
    auto* w = MostraJanela<TFrmEdtParcela>(j, QStringLiteral("TFrmEdtParcela"), *b.dm, nullptr, {{"iCodParc", iSerieVista}});
    ASSERT_NE(w, nullptr);
    QTableWidget* g = w->GrdParcelas;
    ASSERT_EQ(g->rowCount(), 3);
    EXPECT_EQ(g->item(0, 0)->text(), u8EP("1/3"));
    EXPECT_EQ(g->item(1, 1)->text(), u8EP("29/02/2024"));
    EXPECT_FALSE(g->item(1, 0)->flags() & Qt::ItemIsEditable);

    const auto valor2 = [&b] {
        return TCentavos::DeColuna(b.Valor(u8EP("SELECT CM_VALOR FROM TAB_CONTAS WHERE CM_PARCELA = '2/3'"))).Centavos();
    };
    const struct {
        int coluna;
        const char* texto;
        const char* aviso;
    } recusas[] = {
        {2, "0,00", "O valor da parcela deve ser maior que zero."},
        {2, "abc", "O valor da parcela deve ser maior que zero."},
        {1, "", "A data de vencimento deve ser informada."},
    };
    for (const auto& r : recusas) {
        editaEP(g, 1, r.coluna, u8EP(r.texto));
        g->setCurrentCell(2, 1); // leaving the row posts it
        EXPECT_EQ(ultimaEP(b), u8EP(r.aviso)) << r.texto;
        EXPECT_EQ(g->currentRow(), 1);
        EXPECT_EQ(valor2(), 10000);
        // Confirmar does not close over the refused row either.
        w->BtnConfirmar->click();
        EXPECT_TRUE(w->isVisible());
        w->Editor().Le();
        editaEP(g, 1, 1, u8EP("29/02/2024"));
        editaEP(g, 1, 2, u8EP("100,00"));
    }
    editaEP(g, 1, 2, u8EP("1.250,50"));
    editaEP(g, 1, 3, u8EP("DOC-2"));
    g->setCurrentCell(0, 1);
    EXPECT_EQ(valor2(), 125050);
    EXPECT_EQ(b.Valor(u8EP("SELECT CM_NUM_DOC FROM TAB_CONTAS WHERE CM_PARCELA = '2/3'")).toString(), u8EP("DOC-2"));
    // Alt+F4 is refused with the notice; Confirmar closes.
    w->close();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(ultimaEP(b), u8EP("Utilize o botão: CONFIRMAR."));
    editaEP(g, 2, 1, u8EP("15/04/2024"));
    w->BtnConfirmar->click();
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(w->result(), QDialog::Accepted);
    EXPECT_EQ(b.Valor(u8EP("SELECT CM_DAT_VENC FROM TAB_CONTAS WHERE CM_PARCELA = '3/3'")).toDate(), QDate(2024, 4, 15));
}

TEST(FrmedtParcelaBltFornec, ListsOnlyItsSplitResharesItAndCanBeLeft)
{
    TTesteBanco b;
    b.Sql(u8EP("INSERT INTO TAB_CAD_FOR (CM_COD_FOR, CM_RAZ_SOC) VALUES (600, 'AUTOPEÇAS SUL LTDA')"));
    b.Sql(u8EP("INSERT INTO TAB_CAD_BCO (CM_COD_BCO, CM_NOME_CTA, CM_DES_BCO) VALUES (600, 'BANCO DO FORNECEDOR', 'BANCO X')"));
    b.Sql(u8EP("INSERT INTO TAB_CAD_NF (CM_COD_NF, CM_NR_NF, CM_DAT_NF, CM_COD_FOR, CM_VAL_NF, CM_STA_TUS) "
               "VALUES (601, '1001', '2026-12-01', 600, 400, 'EM ABERTO')"));
    TPgtFornec p(*b.dm);
    p.Abre(-1, 600, QStringLiteral("601"));
    TPgtFornec::TParcelamento t;
    t.sForma = QStringLiteral("BLT");
    t.sParcelas = QStringLiteral("2");
    t.sTotal = QStringLiteral("300,00");
    t.data = QDate(2026, 12, 5);
    t.bomPara = QDate(2027, 1, 31);
    t.lembrete = QDate(2027, 1, 30);
    t.sConta = u8EP("BANCO DO FORNECEDOR");
    ASSERT_TRUE(p.LancaParcelas(t));
    // A second split of the same form: its editor shows its three parts against its own total.
    t.sParcelas = QStringLiteral("3");
    t.sTotal = QStringLiteral("100,00");
    t.bomPara = QDate(2027, 2, 28);
    ASSERT_TRUE(p.LancaParcelas(t));
    ASSERT_EQ(p.UltimasParcelas.size(), 3);
    QString chaves;
    for (int k : p.UltimasParcelas)
        chaves += QString::number(k) + QLatin1Char(';');

    std::unique_ptr<QDialog> j;
    auto* w = MostraJanela<TFrmedtParcelaBltFornec>(
        j, QStringLiteral("TFrmedtParcelaBltFornec"), *b.dm, nullptr,
        {{"iCodPgt", p.iCodPgt}, {"sFormaPgt", QStringLiteral("BLT")}, {"dTotal", 100.0}, {"iParcelas", 3}, {"sChaves", chaves}});
    ASSERT_NE(w, nullptr);
    QTableWidget* g = w->GrdParcelas;
    ASSERT_EQ(g->rowCount(), 3);
    EXPECT_EQ(g->item(2, 3)->text(), u8EP("33,34"));
    EXPECT_EQ(w->LblFalta->text(), u8EP("0,00"));

    // A part made larger: the editor and the payment's part follow, and Confirmar tells the
    // excess.
    editaEP(g, 0, 3, u8EP("40,00"));
    g->setCurrentCell(1, 3);
    EXPECT_EQ(w->LblLancado->text(), u8EP("106,67"));
    p.Le();
    ASSERT_EQ(p.Partes.size(), 5);
    EXPECT_EQ(p.Partes.at(2).valor.Centavos(), 4000);
    w->BtnConfirmar->click();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(ultimaEP(b), u8EP("Foram lançados 6,67 reais a mais no parcelamento."));
    editaEP(g, 1, 1, u8EP(""));
    g->setCurrentCell(2, 3);
    EXPECT_EQ(ultimaEP(b), u8EP("A data de bom para deve ser informada."));
    EXPECT_EQ(g->currentRow(), 1);
    editaEP(g, 1, 1, u8EP("28/03/2027"));
    w->BtnRestaurar->click();
    EXPECT_EQ(ultimaEP(b), u8EP("Valor das parcelas recalculado conforme padrão do sistema."));
    EXPECT_EQ(g->item(0, 3)->text(), u8EP("33,33"));
    EXPECT_EQ(g->item(2, 3)->text(), u8EP("33,34"));
    w->BtnLembretes->click();
    EXPECT_EQ(g->item(1, 2)->text(), u8EP("28/03/2027"));
    p.Le();
    EXPECT_EQ(p.lancado.Centavos(), 40000);
    // The way out: Alt+F4 names the buttons that exist; "Cancelar" leaves.
    w->close();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(ultimaEP(b), u8EP("Utilize o botão cancelar ou o botão ok"));
    editaEP(g, 2, 3, u8EP("50,00"));
    w->BtnCancelar->click();
    EXPECT_FALSE(w->isVisible());
    p.Le();
    EXPECT_EQ(p.lancado.Centavos(), 40000 - 3334 + 5000);
    // Concluded, each part is stored as edited with its ledger mirror.
    b.msg.respostas = {true};
    ASSERT_TRUE(p.Concluir());
    QList<qint64> espelhos;
    for (const TPartePgtFornec& t : p.Partes)
        espelhos << TCentavos::DeColuna(b.Valor(u8EP("SELECT CM_VALOR FROM TAB_CONTAS WHERE CM_COD_PGT_FOR = ?"), {t.iCod})).Centavos();
    EXPECT_EQ(espelhos, (QList<qint64>{15000, 15000, 3333, 3333, 5000}));
    // A stored split is edited in place, its mirror with it.
    TEdtParcelaBltFornec ed(*b.dm);
    ed.iCodPgt = p.iCodPgt;
    ed.sFormaPgt = QStringLiteral("BLT");
    ed.total = TCentavos::DeCentavos(30000);
    ed.Chaves = {p.Partes.at(0).iCod, p.Partes.at(1).iCod};
    ed.Le();
    ASSERT_EQ(ed.Linhas.size(), 2);
    ASSERT_TRUE(ed.Grava(1, u8EP("28/02/2027"), QString(), u8EP("120,00")));
    EXPECT_EQ(TCentavos::DeColuna(b.Valor(u8EP("SELECT CM_VALOR FROM TAB_CONTAS WHERE CM_COD_PGT_FOR = ?"), {p.Partes.at(1).iCod})).Centavos(),
              12000);
    p.Le();
    EXPECT_EQ(p.lancado.Centavos(), 40000 - 3334 + 5000 - 3000);
}

TEST(FrmSelChqCli, ListsTheFreeChequesOfTheInternalCashAndPassesEachOnce)
{
    TTesteBanco b;
    b.Sql(u8EP("INSERT INTO TAB_CAD_FOR (CM_COD_FOR, CM_RAZ_SOC) VALUES (600, 'AUTOPEÇAS SUL LTDA')"));
    b.Sql(u8EP("INSERT INTO TAB_CAD_BCO (CM_COD_BCO, CM_NOME_CTA, CM_DES_BCO) VALUES (600, 'BANCO DO FORNECEDOR', 'BANCO X')"));
    b.Sql(u8EP("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC) VALUES (50, 'JOSÉ DA SILVA')"));
    const auto cheque = [&b](int iCod, int iBco, const QVariant& destino, double valor, const char* banco, const char* num) {
        b.Sql(u8EP("INSERT INTO TAB_PGT_VND (CM_COD_PGT, CM_COD_CLI, CM_TIP_PGT, CM_COD_BCO, CM_DES_TIN, CM_VAL_PGT, CM_NOM_BCO, "
                   "CM_NUM_AGC, CM_NUM_CHQ, CM_DAT_PGT, CM_BOM_PAR, CM_BAX_PGT) VALUES (?, 50, 'CHQ', ?, ?, ?, ?, '0001', ?, "
                   "CURRENT_TIMESTAMP, CURRENT_DATE, 'N')"),
              {iCod, iBco, destino, valor, u8EP(banco), u8EP(num)});
    };
    const QVariant nulo(QMetaType::fromType<QString>());
    cheque(1, 1, nulo, 120.0, "ITAU", "850001");
    cheque(2, 1, nulo, 80.5, "BRADESCO", "850002");
    cheque(3, 1, u8EP("OUTRO FORNECEDOR"), 70.0, "ITAU", "850003"); // already passed on
    cheque(4, 600, nulo, 60.0, "ITAU", "850004");                   // outside the internal cash

    TPgtFornec p(*b.dm);
    p.Abre(-1, 600);
    std::unique_ptr<QDialog> j;
    auto* w = MostraJanela<TFrmSelChqCli>(j, QStringLiteral("TFrmSelChqCli"), *b.dm, nullptr,
                                          {{"iCodPgtFornec", p.iCodPgt}, {"iCodFor", 600}});
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->GrdCheques->rowCount(), 2);
    EXPECT_EQ(w->GrdCheques->item(0, 10)->text(), u8EP("JOSÉ DA SILVA"));
    w->CmbBanco->setCurrentIndex(w->CmbBanco->findText(QStringLiteral("BRADESCO")));
    w->Filtra();
    ASSERT_EQ(w->GrdCheques->rowCount(), 1);
    w->CmbBanco->setCurrentIndex(0);
    w->Filtra();
    w->BtnUtilizar->click();
    EXPECT_EQ(ultimaEP(b), u8EP("Nenhum cheque marcado para ser utilizado."));
    w->GrdCheques->selectAll();
    EXPECT_EQ(w->EdtTotal->text(), u8EP("200,50"));

    // Another station passes cheque 1 meanwhile (its payment concluded): this one passes only
    // cheque 2, and says so.
    b.Sql(u8EP("INSERT INTO TAB_CAD_NF (CM_COD_NF, CM_NR_NF, CM_DAT_NF, CM_COD_FOR, CM_VAL_NF, CM_STA_TUS) "
               "VALUES (601, '1001', '2026-12-01', 600, 120, 'EM ABERTO')"));
    TPgtFornec outro(*b.dm);
    outro.Abre(-1, 600, QStringLiteral("601"));
    ASSERT_EQ(outro.PassaCheques({1}), 1);
    ASSERT_TRUE(outro.Concluir());
    b.msg.respostas = {true};
    w->BtnUtilizar->click();
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(ultimaEP(b), u8EP("Alguns cheques marcados já foram utilizados em outra estação e não foram incluídos no pagamento."));
    p.Le();
    ASSERT_EQ(p.Partes.size(), 1);
    EXPECT_EQ(p.Partes.at(0).sForma, u8EP("TER"));
    EXPECT_EQ(p.Partes.at(0).iCodPgt, 2);
    EXPECT_EQ(p.lancado.Centavos(), 8050);
    // Stored: the other's only; this one's waits for its conclusion.
    EXPECT_EQ(b.Valor(u8EP("SELECT COUNT(*) FROM TAB_FOR_PGT_FORNEC WHERE CM_FORMA = 'TER'")).toInt(), 1);
    // Given back, the cheque is free again and its receipt mirror follows it.
    b.msg.respostas = {true};
    ASSERT_TRUE(p.RemoveParte(0));
    EXPECT_TRUE(b.Valor(u8EP("SELECT CM_DES_TIN FROM TAB_PGT_VND WHERE CM_COD_PGT = 2")).isNull());
    TSelChqCli sel(*b.dm);
    sel.bSemPeriodo = true;
    sel.Filtra();
    ASSERT_EQ(sel.Linhas.size(), 1);
    EXPECT_EQ(sel.Linhas.at(0).iCodPgt, 2);
}
