// A counter sale as the fiscal side makes its NF-e and NFC-e from it (TFonteNFe): the customer,
// the sale's discount (its lines' own included) and total, and its lines, each with what is left
// of it once the cancelled quantity is taken off and its own discount. Plugged in when the
// library loads; the sale's NF-e and NFC-e numbers are written back here too.
#include "core/Dinheiro.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "database/SqlLinhas.h"
#include "fiscal/nfe/preparacao/FonteNFe.h"

#include <QSqlQuery>
#include <QVariantMap>

namespace {

TFonteNFe leNFeDaVenda(const QSqlDatabase& db, int iCodVnd, bool bLinhas)
{
    TFonteNFe f;
    const QVariantMap vnd =
        Sql::PrimeiraLinha(db, s("SELECT CM_COD_CLI, CM_VAL_DES, CM_VAL_TOT, CM_NUM_ORC, CM_NOM_CLI FROM TAB_VND_BAL WHERE CM_COD_VND = ?"),
                           {iCodVnd});
    if (vnd.isEmpty())
        return f;
    f.bExiste = true;
    f.iCodCli = vnd.value(s("CM_COD_CLI")).toInt();
    f.vDesconto = TCentavos::DeColuna(vnd.value(s("CM_VAL_DES")));
    f.vTotal = TCentavos::DeColuna(vnd.value(s("CM_VAL_TOT")));
    f.sNumero = vnd.value(s("CM_NUM_ORC")).toString();
    f.sNome = vnd.value(s("CM_NOM_CLI")).toString();
    if (!bLinhas)
        return f;
    QSqlQuery q = Sql::Consulta(db,
                                s("SELECT CM_COD_EST, CM_COD_ITE, CM_DES_ITE, CM_UNI_ADE, CM_QTD_ITE, CM_QTD_CAN, CM_VAL_UNI, CM_VAL_TOT, "
                                  "CM_VAL_DES FROM TAB_ITE_VND WHERE CM_COD_VND = ? ORDER BY CM_COD_ITE_VND"),
                                {iCodVnd});
    while (q.next()) {
        TLinhaFonteNFe l;
        l.iCodCatalogo = q.value(0).toInt();
        l.vCodigo = q.value(1);
        l.vDescricao = q.value(2);
        l.vUnidade = q.value(3);
        l.vQuantidade = q.value(4).toDouble() - q.value(5).toDouble();
        l.vUnitario = q.value(6);
        l.vTotal = q.value(7);
        l.vDesconto = TCentavos::DeColuna(q.value(8));
        f.produtos.push_back(std::move(l));
    }
    return f;
}

void anotaNumeroNFeDaVenda(const QSqlDatabase& db, int iCodVnd, qint64 iNumero, bool bNFCe, bool bSeVazio)
{
    if (bNFCe)
        ExecutaComando(db, s("UPDATE TAB_VND_BAL SET CM_NUM_NFCE = ? WHERE CM_COD_VND = ?"), {iNumero, iCodVnd});
    else if (bSeVazio)
        ExecutaComando(db, s("UPDATE TAB_VND_BAL SET CM_NUM_NFE = ? WHERE CM_COD_VND = ? AND (CM_NUM_NFE IS NULL OR CM_NUM_NFE <= 0)"),
                       {iNumero, iCodVnd});
    else
        ExecutaComando(db, s("UPDATE TAB_VND_BAL SET CM_NUM_NFE = ? WHERE CM_COD_VND = ?"), {iNumero, iCodVnd});
}

const TRegistroFonteNFe kRegistroNFeDaVenda(TTipoFonteNFe::Venda, {leNFeDaVenda, anotaNumeroNFeDaVenda, {}});

} // namespace
