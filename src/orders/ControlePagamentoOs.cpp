#include "orders/ControlePagamentoOs.h"

#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "shell/DMPrincipal.h"

void ControlePagamentoOs::Grava(TDMPrincipal& principal, int iCodOs, const QVariant& iCodCli, qint64 iTotalCentavos)
{
    QSqlDatabase db = principal.DBAUTO();
    const double total = static_cast<double>(iTotalCentavos) / 100.0;
    if (Sql::Primeiro(db, QStringLiteral("SELECT COUNT(*) FROM TAB_CTR_PGT WHERE CM_COD_OS = ?"), {iCodOs}).toInt() > 0) {
        ExecutaComando(db, QStringLiteral("UPDATE TAB_CTR_PGT SET CM_VAL_TOT = ?, CM_DIV_RST = ? - COALESCE(CM_TOT_PGO, 0) WHERE CM_COD_OS = ?"),
                       {total, total, iCodOs});
        return;
    }
    QString erro;
    const int k = principal.InsereIncrementa(QStringLiteral("TAB_CTR_PGT"), QStringLiteral("CM_COD_CTR_PGT"),
                                             QStringLiteral("INSERT INTO TAB_CTR_PGT (CM_COD_CTR_PGT, CM_COD_OS, CM_COD_CLI, CM_VAL_TOT, "
                                                            "CM_TOT_PGO, CM_DIV_RST) VALUES (:CHAVE, :C, :CLI, :T, 0, :T)"),
                                             {{QStringLiteral("C"), iCodOs}, {QStringLiteral("CLI"), iCodCli}, {QStringLiteral("T"), total}},
                                             &erro);
    if (k <= 0)
        throw TErroBanco(erro);
}
