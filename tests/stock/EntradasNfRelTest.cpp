// The entries report: the listed entries in the list's order with the list's filter, the typed
// supplier name of an entry without a registered supplier, and the period left out when the list
// is not filtered by period.
#include "core/Utf8.h"
#include "context/DMPrincipal.h"
#include "stock/FrmDMImpEntradasNf.h"
#include "stock/NovoEntradaProd.h"
#include "support/Ambiente.h"
#include "support/Pdf.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(EntradasNfRelatorio, PrintsTheListedEntriesWithTheListsFilterAndPeriod)
{
    TTesteBanco b;
    b.Sql(s("INSERT INTO TAB_CAD_FOR (CM_COD_FOR, CM_RAZ_SOC, CM_FAN_TAS) VALUES (5, 'AUTOPEÇAS SUL LTDA', 'SUL')"));
    const auto entrada = [&b](int cod, const char* nr, const QDate& d, int codFor, const char* forNec, double total) {
        b.Sql(s("INSERT INTO TAB_CAD_NF (CM_COD_NF, CM_NR_NF, CM_DAT_NF, CM_COD_FOR, CM_FOR_NEC, CM_VAL_NF, CM_TOT_PROD, "
                "CM_DES_PSA, CM_STA_TUS) VALUES (?, ?, ?, ?, ?, ?, ?, 3, 'EM ABERTO')"),
              {cod, s(nr), d, codFor > 0 ? QVariant(codFor) : QVariant(), forNec ? s(forNec) : QVariant(), total, total});
    };
    entrada(1, "NF-100", QDate(2026, 3, 5), 5, nullptr, 100);
    entrada(2, "NF-200", QDate(2026, 3, 20), -1, "BALCÃO DO JOÃO", 50.5);
    entrada(3, "NF-300", QDate(2026, 4, 2), 5, nullptr, 7.25);
    TNovoEntradaProd lista(*b.dm);
    lista.Filtro.De = QDate(2026, 3, 1);
    lista.Filtro.Ate = QDate(2026, 3, 31);
    lista.OrdenaPeloTitulo(s("Nr."));
    TFrmDMImpEntradasNf rel(*b.dm);
    rel.sTotal = s("150,50");
    rel.sDataini = s("01/03/2026");
    rel.sDatafim = s("31/03/2026");
    rel.sFornec = s("TODOS");
    QTemporaryDir dir;
    QSqlQuery q = lista.ListaRelatorio();
    ASSERT_TRUE(rel.GerarPDF(q, dir.filePath(s("entradas")))) << rel.Erro().toStdString();
    const QString t = Pdf::Texto(dir.filePath(s("entradas.PDF")));
    EXPECT_TRUE(t.contains(s("Relação de Entrada de Produtos")));
    EXPECT_TRUE(t.contains(s("01/03/2026")));
    EXPECT_LT(t.indexOf(s("NF-100")), t.indexOf(s("NF-200")));
    EXPECT_TRUE(t.contains(s("AUTOPEÇAS SUL LTDA")));
    EXPECT_TRUE(t.contains(s("BALCÃO DO JOÃO")));
    EXPECT_FALSE(t.contains(s("NF-300")));
    EXPECT_TRUE(t.contains(s("150,50")));

    // "Sem filtro": every entry, and no period printed.
    lista.Filtro.bSemFiltro = true;
    rel.bPeriodo = true;
    QSqlQuery todas = lista.ListaRelatorio();
    ASSERT_TRUE(rel.GerarPDF(todas, dir.filePath(s("todas"))));
    const QString t2 = Pdf::Texto(dir.filePath(s("todas.PDF")));
    EXPECT_TRUE(t2.contains(s("NF-300")));
    EXPECT_FALSE(t2.contains(s("Período:")));
    EXPECT_FALSE(t2.contains(s("01/03/2026")));
}
