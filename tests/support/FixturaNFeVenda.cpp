#include "support/FixturaNFeVenda.h"

#include "fiscal/nfe/preparacao/PrepNFe.h"
#include "context/DMPrincipal.h"
#include "support/Ambiente.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include <gtest/gtest.h>

namespace FixturaNFeVenda {

void Venda(TDMPrincipal& dm, int iCodVnd, int iCodCli, const QString& sStatus)
{
    LinhaBanco(dm, QStringLiteral("INSERT INTO TAB_VND_BAL (CM_COD_VND, CM_NUM_ORC, CM_TIPO, CM_STA_TUS, CM_COD_CLI, CM_NOM_CLI, CM_COD_FUN, "
                                  "CM_DAT_VND, CM_VAL_TOT, CM_VAL_DES) VALUES (?, ?, 'VENDA', ?, ?, 'CLIENTE', -1, '2026-12-20 10:00:00', 0, 0)"),
               {iCodVnd, iCodVnd, sStatus, iCodCli});
}

void ItemVenda(TDMPrincipal& dm, int iCodIte, int iCodVnd, int iCodEst, const QString& sCod, double dQtd, double dQtdCan, double dUni,
               double dDesconto)
{
    LinhaBanco(dm, QStringLiteral("INSERT INTO TAB_ITE_VND (CM_COD_ITE_VND, CM_COD_VND, CM_COD_EST, CM_COD_ITE, CM_DES_ITE, CM_UNI_ADE, "
                                  "CM_QTD_ITE, CM_QTD_CAN, CM_VAL_UNI, CM_VAL_TOT, CM_VAL_DES, CM_VAL_LIQ, CM_TIP, CM_COD_FUN) "
                                  "VALUES (?, ?, ?, ?, ?, 'PC', ?, ?, ?, ?, ?, ?, 'OC', -1)"),
               {iCodIte, iCodVnd, iCodEst == 0 ? QVariant() : QVariant(iCodEst), sCod, QStringLiteral("ITEM ") + sCod, dQtd, dQtdCan, dUni,
                dQtd * dUni, dDesconto, dQtd * dUni - dDesconto});
}

void FechaVenda(TDMPrincipal& dm, int iCodVnd, double dDescontoGeral)
{
    LinhaBanco(dm, QStringLiteral("UPDATE TAB_VND_BAL SET "
                                  "CM_VAL_DES = COALESCE((SELECT SUM(CM_VAL_DES) FROM TAB_ITE_VND WHERE CM_COD_VND = ?), 0) + ?, "
                                  "CM_VAL_TOT = COALESCE((SELECT SUM(CM_VAL_TOT - CM_VAL_DES) FROM TAB_ITE_VND WHERE CM_COD_VND = ?), 0) - ? "
                                  "WHERE CM_COD_VND = ?"),
               {iCodVnd, dDescontoGeral, iCodVnd, dDescontoGeral, iCodVnd});
}

QStringList Linhas(TTesteBanco& b, const QString& sql, const QVariantList& valores)
{
    QSqlQuery q(b.dm->DBAUTO());
    q.prepare(sql);
    for (const QVariant& v : valores)
        q.addBindValue(v);
    EXPECT_TRUE(q.exec()) << sql.toStdString();
    QStringList r;
    while (q.next()) {
        QStringList c;
        for (int i = 0; i < q.record().count(); ++i) {
            const QVariant v = q.value(i);
            c << (v.isNull() ? QStringLiteral("-")
                             : v.typeId() == QMetaType::Double ? QString::number(v.toDouble(), 'f', 2) : v.toString().trimmed());
        }
        r << c.join(QLatin1Char('|'));
    }
    return r;
}

QStringList LinhasDocumento(TTesteBanco& b, int iCodDanfe, const QString& sColunas)
{
    return Linhas(b, QStringLiteral("SELECT %1 FROM TAB_ITEM_DANFE WHERE CM_COD_DANFE = ? ORDER BY CM_COD_ITE_DANFE").arg(sColunas), iCodDanfe);
}

void NadaFicou(TTesteBanco& b, TPrepNFe& prep, const QString& sErro)
{
    for (const char* sTabela : {"TAB_CAB_DANFE", "TAB_ITEM_DANFE", "TAB_CTR_DANFE"})
        EXPECT_EQ(b.Valor(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromLatin1(sTabela))).toInt(), 0) << sTabela;
    ASSERT_FALSE(b.msg.ditas.isEmpty());
    EXPECT_EQ(b.msg.ditas.last().titulo, QStringLiteral("ERRO"));
    EXPECT_TRUE(b.msg.ditas.last().texto.startsWith(sErro)) << b.msg.ditas.last().texto.toStdString();
    EXPECT_EQ(prep.iCodDanfeCriada, 0);
    EXPECT_TRUE(prep.Documento().Produtos().empty());
    EXPECT_TRUE(prep.Documento().Servicos().empty());
    EXPECT_FALSE(prep.bLoteDanfe);
    EXPECT_FALSE(prep.bPermiteInsert);
    EXPECT_FALSE(prep.bNaoRecalcProd);
}

} // namespace FixturaNFeVenda
