// The invoice totals rule on a fresh database: subtotal the items' sum, total with the surcharge
// and the discount, worked in exact decimals; a missing invoice refused when held; both inside
// the caller's unit of work.
#include "money/TotaisFatura.h"

#include "database/ErroBanco.h"
#include "database/UnitOfWork.h"
#include "support/Ambiente.h"
#include "core/Dinheiro.h"
#include "core/Utf8.h"

#include <QString>
#include <QVariant>

#include <gtest/gtest.h>

namespace {

constexpr int kFaturaTotais = 41;

void FaturaTotais(TTesteBanco& b, double acrescimo, double desconto, const QList<double>& itens)
{
    b.Sql(s("INSERT INTO TAB_FATURA (CM_COD_FATURA, CM_COD_CLI, CM_COD_FOR, CM_DAT_EMI, CM_STA_TUS, CM_TIPO_FATURA, "
            "CM_SUB_TOT, CM_TOT_ACR, CM_TOT_DES, CM_TOT_TAL, CM_SEM_CAIXA) VALUES (?, 7, -1, CURRENT_DATE, 'RC', 'NORMAL', "
            "0, ?, ?, 0, 'N')"),
          {kFaturaTotais, acrescimo, desconto});
    for (const double v : itens)
        b.Sql(s("INSERT INTO TAB_ITENS_FATURA (CM_COD_ITEM_FATURA, CM_COD_FATURA, CM_TIP_DOC, CM_COD_OS, CM_COD_VND, "
                "CM_COD_REC_AVU, CM_VALOR_DOC, CM_CART_ERA) VALUES (?, ?, 'AVULSO', -1, -1, -1, ?, 'N')"),
              {b.dm->Incrementa(s("TAB_ITENS_FATURA"), s("CM_COD_ITEM_FATURA")), kFaturaTotais, v});
}

qint64 ColunaTotais(TTesteBanco& b, const char* coluna)
{
    return TCentavos::DeColuna(
               b.Valor(s("SELECT ") + s(coluna) + s(" FROM TAB_FATURA WHERE CM_COD_FATURA = ?"), {kFaturaTotais}))
        .Centavos();
}

TEST(TotaisFatura, TheTotalsAreTheItemsWithTheSurchargeLessTheDiscount)
{
    struct Caso {
        const char* nome;
        double acrescimo, desconto;
        QList<double> itens;
        qint64 sub, total;
    };
    const Caso casos[] = {
        {"no items", 0, 0, {}, 0, 0},
        {"cents that a double sum would lose", 0, 0, {0.1, 0.2, 0.7}, 100, 100},
        {"surcharge and discount", 5.5, 2.25, {10.01, 20.02}, 3003, 3328},
        {"a discount past the items", 0, 50, {10}, 1000, -4000},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TTesteBanco b;
        FaturaTotais(b, c.acrescimo, c.desconto, c.itens);
        TotaisFatura::Recalcula(*b.dm, kFaturaTotais);
        EXPECT_EQ(ColunaTotais(b, "CM_SUB_TOT"), c.sub);
        EXPECT_EQ(ColunaTotais(b, "CM_TOT_TAL"), c.total);
    }
}

TEST(TotaisFatura, AMissingInvoiceIsRefusedWhenHeldAndTheTotalsGoWithTheCallersRollback)
{
    TTesteBanco b;
    FaturaTotais(b, 0, 0, {12.34});
    {
        TUnitOfWork u(b.dm->DBAUTO());
        EXPECT_THROW(TotaisFatura::Prende(*b.dm, kFaturaTotais + 1), TErroBanco);
    }
    {
        TUnitOfWork u(b.dm->DBAUTO());
        TotaisFatura::Prende(*b.dm, kFaturaTotais);
        TotaisFatura::Recalcula(*b.dm, kFaturaTotais);
        EXPECT_EQ(ColunaTotais(b, "CM_TOT_TAL"), 1234);
    }
    EXPECT_EQ(ColunaTotais(b, "CM_TOT_TAL"), 0);
}

} // namespace
