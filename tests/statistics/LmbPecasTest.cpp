// The reminder of missing and low products: the list under its rule (a null status active), its
// colours, its stored options, and the PDF without the application texts.
#include "context/DMPrincipal.h"
#include "core/Utf8.h"
#include "statistics/FrmDMLmbProd.h"
#include "statistics/FrmLmbPecas.h"
#include "statistics/LmbPecas.h"
#include "support/Ambiente.h"
#include "support/Pdf.h"

#include <QCheckBox>
#include <QComboBox>
#include <QTableView>
#include <QTemporaryDir>

#include <optional>

#include <gtest/gtest.h>

namespace {

// Six products, each on a different side of the listing rule: stock at zero without a minimum, at
// the minimum, above it, below it, inactive, and with a null status.
class TFixtureLmbPecas : public ::testing::Test {
protected:
    TTesteBanco b;
    void SetUp() override
    {
        b.Sql(s("UPDATE TAB_CAD_AUT SET CM_FAN_TAS = 'AUTO PECAS MODELO'"));
        // key, description, status, stock, minimum, purchase value
        produto(1, "AMORTECEDOR", "AT", 0, std::nullopt, 9);
        // Stock equal to the minimum already counts as low; CORREIA, one unit above the same
        // minimum, stays out.
        produto(2, "BIELA", "AT", 3, 3.0, 8);
        produto(3, "CORREIA", "AT", 4, 3.0, 7);
        produto(4, "DISCO", "AT", -2, 5.0, 6);
        produto(5, "ESCAPAMENTO", "IN", -1, 1.0, 5);
        produto(6, "FILTRO", nullptr, 1, 2.0, 4);
    }
    // A null status or an absent minimum is bound as a typed null, so the column really holds NULL
    // and not an empty text or 0.
    void produto(int k, const char* des, const char* sta, double est, std::optional<double> min, double cmp)
    {
        b.Sql(s("INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_DES_PROD, CM_STA_TUS, CM_MIN_EST, CM_VAL_CMP, CM_COD_AUT) VALUES (?, ?, ?, ?, ?, ?)"),
              {k, s(des), sta ? QVariant(s(sta)) : QVariant(QMetaType(QMetaType::QString)),
               min ? QVariant(*min) : QVariant(QMetaType(QMetaType::Double)), cmp, s("L%1").arg(k)});
        b.Sql(s("UPDATE TAB_CAD_PROD SET CM_QTD_EST = ? WHERE CM_COD_EST = ?"), {est, k});
    }
    // Runs the query and joins the keys in the order returned, so the text checks both selection
    // and sorting.
    QString lista(bool bMin, int iOrdem)
    {
        QStringList r;
        for (int k : RelatEst::Chaves(*b.dm, LmbPecas::Consulta(bMin, iOrdem)))
            r << QString::number(k);
        return r.join(s(","));
    }
};

} // namespace

TEST_F(TFixtureLmbPecas, ListaCoresEOpcoesGuardadas)
{
    EXPECT_EQ(lista(false, 0), s("1,2,4,6"));
    // With bMin, product 1 drops out because it has no minimum, although its stock is 0.
    EXPECT_EQ(lista(true, 0), s("2,4,6"));
    // Ascending values: 4, 6, 8 and 9 give the keys 6, 4, 2 and 1.
    EXPECT_EQ(lista(false, 3), s("6,4,2,1")); // by purchase value
    {
        TFrmLmbPecas j(*b.dm);
        ASSERT_EQ(j.Linhas(), 4);
        // Row 0 is AMORTECEDOR with stock 0, in red; row 1 is BIELA with 3 in stock, in blue.
        EXPECT_EQ(j.DbGridLmb->model()->index(0, 0).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
        EXPECT_EQ(j.DbGridLmb->model()->index(1, 0).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::blue));
        j.CmbOrdena->setCurrentIndex(3);
        j.ChkMin->click();
        EXPECT_EQ(j.Linhas(), 3);
        QTemporaryDir dir;
        j.ChkAplc->setChecked(true);
        const QString pdf = dir.filePath(s("falta.pdf"));
        j.SalvaremPDF1Click(pdf);
        EXPECT_EQ(b.msg.ditas.last().texto, s("Arquivo gerado com sucesso!"));
        const QString t = Pdf::Texto(pdf);
        for (const QString& l : {s("PRODUTOS EM FALTA E ACABANDO"), s("Total de itens:"), s("3"), s("FILTRO"), s("DISCO"), s("BIELA")})
            EXPECT_TRUE(t.contains(l)) << l.toStdString() << "\n" << t.toStdString();
        // The option is ticked, but no product has an application text, so its heading must not be
        // printed either.
        EXPECT_FALSE(t.contains(s("Aplicação:")));
        EXPECT_FALSE(t.contains(s("AMORTECEDOR")));
        // The window is shown, closed and destroyed before the next one is built, which must then
        // find the order and the tick in the stored options.
        j.show();
        j.close();
    }
    TFrmLmbPecas j(*b.dm);
    EXPECT_EQ(j.CmbOrdena->currentIndex(), 3);
    EXPECT_TRUE(j.ChkMin->isChecked());
    EXPECT_EQ(j.Linhas(), 3);
}
