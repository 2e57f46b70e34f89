// The supplier listing: all suppliers or those of one line of business with the counter, the
// line of business of each, the CSV of the grid with fields that need quotes, and the mailing.
#include "context/TextoArquivos.h"
#include "suppliers/FrmRelatFornec.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "support/Ambiente.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class RelatFornec : public ::testing::Test {
protected:
    TTesteBanco b;
    void SetUp() override
    {
        b.Sql(s("INSERT INTO TAB_CAD_RMO (CM_COD_RMO, CM_DES_RMO) VALUES (1, 'pneus')"));
        b.Sql(s("INSERT INTO TAB_CAD_RMO (CM_COD_RMO, CM_DES_RMO) VALUES (2, 'Autopeças')"));
        b.Sql(s("INSERT INTO TAB_CAD_RMO (CM_COD_RMO, CM_DES_RMO) VALUES (3, 'Vidros')"));
        b.Sql(s("INSERT INTO TAB_CAD_FOR (CM_COD_FOR, CM_RAZ_SOC, CM_COD_RMO, CM_MAIL_FOR, CM_END_FOR) VALUES "
                "(1, 'ZETA PNEUS', 1, 'zeta@pneus.com', 'RUA \"B\"; FUNDOS')"));
        b.Sql(s("INSERT INTO TAB_CAD_FOR (CM_COD_FOR, CM_RAZ_SOC, CM_COD_RMO) VALUES (2, 'ALFA PECAS', 2)"));
        b.Sql(s("INSERT INTO TAB_CAD_FOR (CM_COD_FOR, CM_RAZ_SOC) VALUES (3, 'BETA SEM RAMO')"));
    }
    static QStringList nomes(TFrmRelatFornec& j)
    {
        QStringList r;
        for (int i = 0; i < j.QryFornec->rowCount(); ++i)
            r << j.QryFornec->index(i, 0).data().toString() + QLatin1Char('/') + j.QryFornec->index(i, 8).data().toString();
        return r;
    }
};

TEST_F(RelatFornec, FilterByLineOfBusinessWithItsCounter)
{
    TFrmRelatFornec j(*b.dm);
    EXPECT_EQ(j.windowTitle(), s("RELATÓRIO DE FORNECEDORES"));
    EXPECT_TRUE(j.ChkSemFiltro->isChecked());
    EXPECT_EQ(nomes(j), QStringList({s("ALFA PECAS/Autopeças"), s("BETA SEM RAMO/"), s("ZETA PNEUS/pneus")}));
    EXPECT_EQ(j.LblQtd->text(), s("Fornecedores selecionados: 3"));
    // Unticked before any choice: the first line in alphabetical order ("AUTOPEÇAS").
    j.ChkSemFiltro->setChecked(false);
    EXPECT_EQ(nomes(j), QStringList({s("ALFA PECAS/Autopeças")}));
    struct Caso {
        const char* ramo;
        QStringList esperado;
    };
    for (const Caso& k : {Caso{"PNEUS", {s("ZETA PNEUS/pneus")}}, Caso{"VIDROS", {}}}) {
        SCOPED_TRACE(k.ramo);
        j.CmbRamo->setCurrentIndex(j.CmbRamo->findText(s(k.ramo)));
        emit j.CmbRamo->activated(j.CmbRamo->currentIndex());
        EXPECT_EQ(nomes(j), k.esperado);
        EXPECT_EQ(j.iQuantidade, k.esperado.size());
        EXPECT_EQ(j.LblQtd->text(), s("Fornecedores selecionados: %1").arg(k.esperado.size()));
    }
    // The mailing with an empty list opens nothing.
    b.msg.ditas.clear();
    j.BtnMalaDireta->click();
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Nenhum fornecedor selecionado.")});
}

TEST_F(RelatFornec, TheCsvKeepsEachFieldWholeWithQuotes)
{
    TFrmRelatFornec j(*b.dm);
    QTemporaryDir dir;
    const QString arq = dir.filePath(s("fornecedores.csv"));
    ASSERT_TRUE(Texto::GeraCSV(*j.QryFornec, arq, b.msg));
    QFile f(arq);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList linhas = QString::fromLatin1(f.readAll()).split(s("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(linhas.size(), 4);
    EXPECT_TRUE(linhas.at(0).startsWith(s("Raz")));
    EXPECT_EQ(linhas.at(0).count(QLatin1Char(';')), 9);
    EXPECT_EQ(linhas.at(3), s("ZETA PNEUS;;;\"RUA \"\"B\"\"; FUNDOS\";;;;zeta@pneus.com;pneus;"));
}

} // namespace
