// "Visualizar Fatura" as orders and sales share it: what opens for an invoice with and without
// planned receipts, and which documents without an invoice go back to "EM ABERTO", by the statuses
// each document's invoice alone gives it.
#include "core/Utf8.h"
#include "posting/RecebimentoDocumento.h"
#include "support/Ambiente.h"

#include <QStringList>
#include <QVariantMap>

#include <gtest/gtest.h>

namespace {

const QStringList kStatusDaFaturaOs{s("FATURADA")};
const QStringList kStatusDaFaturaVenda{s("FATURADA"), s("QUITADA")};

TEST(VisualizaFatura, PorStatusDaFaturaDoDocumento)
{
    const struct {
        const char* caso;
        const QStringList& lsStatusDaFatura;
        const char* sStatus;
        bool bFatura;    // invoice 90 exists
        bool bPrevisto;  // with a planned receipt
        bool bAberta;    // what VisualizaFatura returns
        const char* janela;
        bool bReabre;
    } casos[] = {
        {"order invoiced, invoice gone", kStatusDaFaturaOs, "FATURADA", false, false, false, "", true},
        {"order settled, invoice gone", kStatusDaFaturaOs, "QUITADA", false, false, false, "", false},
        {"order open, no invoice", kStatusDaFaturaOs, "EM ABERTO", false, false, false, "", false},
        {"sale invoiced, invoice gone", kStatusDaFaturaVenda, "FATURADA", false, false, false, "", true},
        {"sale settled, invoice gone", kStatusDaFaturaVenda, "QUITADA", false, false, false, "", true},
        {"sale open, no invoice", kStatusDaFaturaVenda, "EM ABERTO", false, false, false, "", false},
        {"order's invoice", kStatusDaFaturaOs, "FATURADA", true, false, true, "TFrmPgtFatura", false},
        {"sale's invoice", kStatusDaFaturaVenda, "QUITADA", true, false, true, "TFrmPgtFatura", false},
        {"order's planned receipts", kStatusDaFaturaOs, "FATURADA", true, true, true, "TFrmCaixa", false},
        {"sale's planned receipts", kStatusDaFaturaVenda, "FATURADA", true, true, true, "TFrmCaixa", false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        TTesteBanco b;
        b.Sql(s("UPDATE TAB_CON_FIG SET CM_ENV_CAIXA = 'QUESTIONAR'"));
        if (c.bFatura)
            b.Sql(s("INSERT INTO TAB_FATURA (CM_COD_FATURA, CM_COD_CLI, CM_STA_TUS) VALUES (90, 5, 'EM')"));
        if (c.bPrevisto)
            b.Sql(s("INSERT INTO TAB_PGT_VND (CM_COD_PGT, CM_COD_FATURA, CM_COD_CLI, CM_TIP_PGT, CM_VAL_PGT, CM_PRO_CES) "
                    "VALUES (93, 90, 5, 'PRV', 20, 'N')"));
        QStringList abertas;
        QVariantMap props;
        int reaberturas = 0;
        const bool aberta = RecebimentoDocumento::VisualizaFatura(
            *b.dm, c.bFatura ? 90 : -1, s(c.sStatus), c.lsStatusDaFatura, [&] { ++reaberturas; },
            [&](const QString& sClasse, const Janelas::Propriedades& p) {
                abertas << sClasse;
                for (const auto& [nome, valor] : p)
                    props.insert(QString::fromLatin1(nome), valor);
                return 0;
            },
            s("SEM CAIXA AUTOMÁTICO"), s("Aviso"));
        EXPECT_EQ(aberta, c.bAberta);
        EXPECT_EQ(reaberturas, c.bReabre ? 1 : 0);
        if (*c.janela) {
            ASSERT_EQ(abertas, QStringList{s(c.janela)});
            EXPECT_EQ(props.value(c.bPrevisto ? s("iCodFatura") : s("icodFatura")).toInt(), 90);
            EXPECT_EQ(props.value(s("bVisualizar")).toBool(), !c.bPrevisto);
            EXPECT_TRUE(b.msg.Textos().isEmpty()) << b.msg.Textos().join(s(" / ")).toStdString();
        } else {
            EXPECT_TRUE(abertas.isEmpty());
            EXPECT_EQ(b.msg.Textos(), QStringList{s("A FATURA não foi encontrada.")});
        }
    }
}

} // namespace
