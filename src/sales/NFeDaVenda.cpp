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
    // The invoice migration already took a line's cancelled quantity off its quantity and value
    // (and marked the line); an older line still holds the whole quantity sold and its value.
    QSqlQuery q = Sql::Consulta(db,
                                s("SELECT I.CM_COD_EST, I.CM_COD_ITE, I.CM_DES_ITE, I.CM_UNI_ADE, I.CM_QTD_ITE, "
                                  "CASE WHEN EXISTS (SELECT 1 FROM TAB_MIGRA_FATURA M WHERE M.CM_PASSO = 'ITEM_VENDA' "
                                  "AND M.CM_CHAVE = I.CM_COD_ITE_VND) THEN 0 ELSE COALESCE(I.CM_QTD_CAN, 0) END, "
                                  "I.CM_VAL_UNI, I.CM_VAL_TOT, I.CM_VAL_DES, COALESCE(I.CM_QTD_CAN, 0) FROM TAB_ITE_VND I WHERE I.CM_COD_VND = ? "
                                  "ORDER BY I.CM_COD_ITE_VND"),
                                {iCodVnd});
    while (q.next()) {
        const double dCancelada = q.value(5).toDouble();
        const double dQuantidade = q.value(4).toDouble() - dCancelada;
        // Nothing left of a line wholly cancelled: no line of 0 units taking a share of the discount.
        if (dQuantidade <= 0 && q.value(9).toDouble() > 0)
            continue;
        TLinhaFonteNFe l;
        l.iCodCatalogo = q.value(0).toInt();
        l.vCodigo = q.value(1);
        l.vDescricao = q.value(2);
        l.vUnidade = q.value(3);
        l.vQuantidade = dQuantidade;
        l.vUnitario = q.value(6);
        l.vTotal = dCancelada > 0 ? TCentavos::DeColuna(q.value(6)).Vezes(dQuantidade).ParaColuna() : q.value(7);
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
