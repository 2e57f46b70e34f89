// The planned expenses and receipts on a real embedded database: which kinds each list holds, the
// overdue only when asked, the repeating entries as "-/-", the total equal to the rows listed, the
// rows another window keeps, and both windows from the launcher.
#include "payables/FrmPrevistos.h"
#include "payables/Previstos.h"

#include "context/DMPrincipal.h"
#include "support/Ambiente.h"
#include "support/Janela.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace {

QString u8PV(const char* t) { return QString::fromUtf8(t); }

// Writes six entries and one repeating entry, dated around `hoje`, so the same cases hold whatever
// day the tests run. Callers pass the database's own date from DataServidor; a day taken elsewhere
// could move entry 2 in or out of "overdue". The category, description and bank rows all have key
// 800 and go in first because the entries refer to them.
void preparaPV(TTesteBanco& b, const QDate& hoje)
{
    b.Sql(u8PV("INSERT INTO TAB_CATEG_CTA (CM_COD_CATEG_CTA, CM_COD_TIP_CTA, CM_CATEG_CTA) VALUES (800, 2, 'ALUGUEL')"));
    b.Sql(u8PV("INSERT INTO TAB_CAD_DESCR_CTA (CM_COD_DESCR_CTA, CM_DESCR, CM_COD_TIP_CTA, CM_COD_CATEG_CTA) VALUES (800, 'LOJA', 2, 800)"));
    b.Sql(u8PV("INSERT INTO TAB_CAD_BCO (CM_COD_BCO, CM_NOME_CTA) VALUES (800, 'BANCO A')"));
    // The parameters come in another order than the columns: the bank key is the last argument but
    // is bound fourth, before due date and value. Keep the bound list in step with the INSERT when
    // adding a column.
    const auto conta = [&b](int iCod, int iTipo, const QDate& venc, double valor, const char* status, int iBco) {
        b.Sql(u8PV("INSERT INTO TAB_CONTAS (CM_COD_CONTA, CM_COD_TIP_CTA, CM_COD_DESCR_CTA, CM_COD_CATEG_CTA, CM_COD_BCO_CTA, CM_DAT_VENC, "
                   "CM_VALOR, CM_STA_TUS, CM_PARCELA) VALUES (?, ?, 800, 800, ?, ?, ?, ?, '1/1')"),
              {iCod, iTipo, iBco, venc, valor, u8PV(status)});
    };
    conta(1, 2, hoje, 100.0, "EM ABERTO", 800);
    conta(2, 3, hoje.addDays(-1), 50.0, "EM ABERTO", 800); // overdue
    conta(3, 2, hoje.addDays(3), 25.0, "PAGO", 800);       // settled: never
    conta(4, 1, hoje.addDays(2), 70.0, "EM ABERTO", 800);  // an income
    conta(5, 9, hoje.addDays(2), 90.0, "EM ABERTO", 800);  // other income: in neither
    conta(6, 10, hoje.addDays(5), 10.0, "EM ABERTO", 800);
    // This supplier payment key is what makes entry 6 refuse to open. The AbreLinha(2) check below
    // expects the product-entry notice for that reason.
    b.Sql(u8PV("UPDATE TAB_CONTAS SET CM_COD_PGT_FOR = 9 WHERE CM_COD_CONTA = 6"));
    // The repeating entry has key 1, the same as the first ordinary entry, and falls due in 4
    // days. It therefore sorts between entry 1 (today) and entry 6 (in 5 days).
    b.Sql(u8PV("INSERT INTO TAB_RECORRENCIA (CM_COD_RECORRENCIA, CM_COD_TIP_CTA, CM_COD_DESCR_CTA, CM_COD_CATEG_CTA, CM_COD_BCO_CTA, "
               "CM_PROX_VENC, CM_VALOR, CM_RECORRENCIA) VALUES (1, 4, 800, 800, 800, ?, 30, 'MENSAL')"),
          {hoje.addDays(4)});
}

} // namespace

TEST(Previstos, KindsPeriodOverdueAndTotal)
{
    TTesteBanco b;
    const QDate hoje = b.dm->DataServidor();
    preparaPV(b, hoje);
    // Keys are listed in due-date order and totals are in cents. With 7 days and overdue on, the
    // rows are 2 (yesterday), 1, -1 and 6: 5000 + 10000 + 3000 + 1000 = 19000.
    const struct {
        bool bEntradas, bAtrasados;
        int iDias;
        QList<int> chaves; // a repeating entry as -key
        qint64 total;
    } casos[] = {
        {false, false, 7, {1, -1, 6}, 10000 + 3000 + 1000},
        {false, true, 7, {2, 1, -1, 6}, 5000 + 10000 + 3000 + 1000},
        {false, false, 0, {1}, 10000},
        {true, false, 7, {4}, 7000},
        {true, true, 0, {}, 0},
    };
    for (const auto& k : casos) {
        TPrevistos p(*b.dm, k.bEntradas);
        p.Periodo(k.iDias);
        // The period and this flag must be set before Filtra, which fills Linhas and the total
        // from them.
        p.bAtrasados = k.bAtrasados;
        p.Filtra();
        QList<int> chaves;
        qint64 soma = 0;
        for (const auto& l : p.Linhas) {
            // Without the sign, repeating entry 1 and ordinary entry 1 would look alike here.
            chaves << (l.bReco ? -l.iCodCta : l.iCodCta);
            soma += l.valor.Centavos();
        }
        EXPECT_EQ(chaves, k.chaves) << k.bEntradas << k.bAtrasados << k.iDias;
        EXPECT_EQ(p.total.Centavos(), k.total);
        EXPECT_EQ(p.total.Centavos(), soma);
    }
    TPrevistos p(*b.dm, false);
    p.Periodo(7);
    p.Filtra();
    ASSERT_EQ(p.Linhas.size(), 3);
    EXPECT_EQ(p.Linhas.at(1).sParcela, u8PV("-/-"));
    EXPECT_EQ(p.AbreLinha(2).sAviso, u8PV("Esse lançamento só pode ser alterado na janela PAGAMENTO DETALHADO DA ENTRADA DE PRODUTOS."));
    // Row 1 is the repeating entry. It opens the same expense window as an ordinary one, but its
    // second property is `icodReco`.
    const auto a = p.AbreLinha(1);
    EXPECT_EQ(a.sClasse, u8PV("TFrmDespesa"));
    ASSERT_EQ(a.props.size(), 2);
    EXPECT_EQ(QByteArray(a.props.at(1).first), QByteArray("icodReco"));
    TPrevistos r(*b.dm, true);
    r.Periodo(7);
    r.Filtra();
    EXPECT_EQ(r.AbreLinha(0).sTitulo, u8PV("RECEBIMENTO"));
    // "+ 15 Dias" ends 15 days on.
    r.Periodo(15);
    // Periodo alone moves the end date; no Filtra is needed for it.
    EXPECT_EQ(r.dataFim, hoje.addDays(15));
}

TEST(FrmPrevistos, BothWindowsFromTheLauncher)
{
    TTesteBanco b;
    const QDate hoje = b.dm->DataServidor();
    preparaPV(b, hoje);
    for (const char* classe : {"TFrmDespesasPrevistas", "TFrmRecebPrevistos"}) {
        ASSERT_TRUE(Janelas::Existe(u8PV(classe)));
        std::unique_ptr<QDialog> j;
        // Both names yield a TFrmPrevistos, and the name decides between receipts and expenses.
        // `j` is declared inside the loop, so the first window is gone before the second is made.
        auto* w = MostraJanela<TFrmPrevistos>(j, u8PV(classe), *b.dm);
        ASSERT_NE(w, nullptr);
        w->chkAtrasados->click();
        const bool bEntradas = QByteArray(classe) == "TFrmRecebPrevistos";
        EXPECT_EQ(w->windowTitle(), bEntradas ? u8PV("RECEBIMENTOS PREVISTOS") : u8PV("DESPESAS PREVISTAS"));
        // With overdue switched on, expenses show entries 2 and 1: 50,00 + 100,00 = 150,00. The
        // receipt due in 2 days stays out, so the window starts on a period shorter than that.
        EXPECT_EQ(w->DbGridContas->rowCount(), bEntradas ? 0 : 2);
        EXPECT_EQ(w->EdtTotal->text(), bEntradas ? u8PV("0,00") : u8PV("150,00"));
    }
}
