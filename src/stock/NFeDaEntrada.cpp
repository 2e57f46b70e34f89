// A stock entry and a return to a supplier as the fiscal side makes their NF-e from them
// (TFonteNFe): the supplier, the lines with their catalogue products, an entry's line charges as
// it keeps them, and the number and name the control lists show. Plugged in when the library
// loads.
#include "core/Utf8.h"
#include "database/Sql.h"
#include "database/SqlLinhas.h"
#include "fiscal/nfe/emissao/MontagemNFe.h"
#include "fiscal/nfe/preparacao/FonteNFe.h"

#include <QSqlQuery>
#include <QVariantMap>

namespace {

// The lines of an entry or of a return: product key, code, description, quantity, unit price and
// value first; an entry's charges after them (bEncargos).
std::vector<TLinhaFonteNFe> linhasNFeDaEntrada(const QSqlDatabase& db, const QString& sql, int iCodigo, bool bEncargos)
{
    std::vector<TLinhaFonteNFe> r;
    QSqlQuery q = Sql::Consulta(db, sql, {iCodigo});
    while (q.next()) {
        TLinhaFonteNFe l;
        l.iCodCatalogo = q.value(0).toInt();
        l.vCodigo = q.value(1);
        l.vDescricao = q.value(2);
        l.vQuantidade = q.value(3);
        l.vUnitario = q.value(4);
        l.vTotal = q.value(5);
        if (bEncargos) {
            l.vDescontoNota = q.value(6);
            l.vOutras = q.value(7);
            l.vFrete = q.value(8);
            l.vSeguro = q.value(9);
        }
        r.push_back(std::move(l));
    }
    return r;
}

TFonteNFe leNFeDaEntrada(const QSqlDatabase& db, int iCodNF, bool bLinhas)
{
    TFonteNFe f;
    const QVariantMap nf = Sql::PrimeiraLinha(db, s("SELECT CM_COD_FOR, CM_NR_NF, CM_FOR_NEC FROM TAB_CAD_NF WHERE CM_COD_NF = ?"), {iCodNF});
    if (nf.isEmpty())
        return f;
    f.bExiste = true;
    f.iCodFor = nf.value(s("CM_COD_FOR")).toInt();
    f.sNumero = nf.value(s("CM_NR_NF")).toString();
    f.sNome = nf.value(s("CM_FOR_NEC")).toString();
    if (bLinhas)
        f.produtos = linhasNFeDaEntrada(db,
                                        s("SELECT CM_COD_EST, CM_COD_PEC, CM_DES_ITE, CM_QTD_PEC, CM_VAL_UNI, CM_VAL_TOT, CM_TOT_DESC, "
                                          "CM_TOT_OUTROS, CM_TOT_FRETE, CM_TOT_SEGURO FROM TAB_ITE_NF WHERE CM_COD_NF = ? ORDER BY CM_COD_ITE"),
                                        iCodNF, true);
    return f;
}

TFonteNFe leNFeDaDevolucao(const QSqlDatabase& db, int iCodDev, bool bLinhas)
{
    TFonteNFe f;
    const QVariantMap dev = Sql::PrimeiraLinha(
        db, s("SELECT D.CM_COD_FOR, F.CM_RAZ_SOC FROM TAB_CAD_DEV D LEFT JOIN TAB_CAD_FOR F ON F.CM_COD_FOR = D.CM_COD_FOR WHERE D.CM_COD_DEV = ?"),
        {iCodDev});
    if (dev.isEmpty())
        return f;
    f.bExiste = true;
    f.iCodFor = dev.value(s("CM_COD_FOR")).toInt();
    f.sNumero = QString::number(iCodDev);
    f.sNome = dev.value(s("CM_RAZ_SOC")).toString();
    if (bLinhas) {
        f.produtos = linhasNFeDaEntrada(db,
                                        s("SELECT CM_COD_EST, CM_COD_PROD, CM_DES_PROD, CM_QTD_PEC, CM_VAL_UNI, CM_VAL_TOT FROM TAB_ITE_DEV "
                                          "WHERE CM_COD_DEV = ? ORDER BY CM_COD_ITE_DEV"),
                                        iCodDev, false);
        // The return CFOP follows the purchase's: the product's latest entry from this supplier.
        for (TLinhaFonteNFe& l : f.produtos)
            if (l.iCodCatalogo > 0)
                l.sCFOPCompra = Sql::Primeiro(db,
                                              s("SELECT FIRST 1 I.CM_CFOP_ENT_SPED FROM TAB_ITE_NF I JOIN TAB_CAD_NF N ON N.CM_COD_NF = "
                                                "I.CM_COD_NF WHERE I.CM_COD_EST = ? AND N.CM_COD_FOR = ? AND I.CM_CFOP_ENT_SPED IS NOT NULL "
                                                "ORDER BY N.CM_DAT_NF DESC, I.CM_COD_ITE DESC"),
                                              {l.iCodCatalogo, f.iCodFor})
                                    .toString()
                                    .trimmed();
    }
    return f;
}

const TRegistroFonteNFe kRegistroNFeDaEntrada(TTipoFonteNFe::Entrada, {leNFeDaEntrada, {}, {}});

// A return's referenced supplier note: the XML kept with its newest entry, and the note's item
// that entry's line of a product names.
const bool kEntradaReferidaNFeDaEntrada = [] {
    TMontagemNFe::EntradaReferida = [](const QSqlDatabase& db, const QString& sChave) -> std::optional<TMontagemNFe::TEntradaReferidaNFe> {
        const QVariantMap nf = Sql::PrimeiraLinha(
            db, s("SELECT FIRST 1 CM_COD_NF, CM_XML FROM TAB_CAD_NF WHERE CM_CHV_NFE = ? ORDER BY CM_COD_NF DESC"), {sChave});
        if (nf.isEmpty() || nf.value(s("CM_XML")).toByteArray().isEmpty())
            return std::nullopt;
        const int iCodNF = nf.value(s("CM_COD_NF")).toInt();
        return TMontagemNFe::TEntradaReferidaNFe{
            nf.value(s("CM_XML")).toByteArray(), [db, iCodNF](int iCodEst) {
                return Sql::Primeiro(db, s("SELECT FIRST 1 CM_NUM_ITE_XML FROM TAB_ITE_NF WHERE CM_COD_NF = ? AND CM_COD_EST = ? "
                                           "ORDER BY CM_COD_ITE"),
                                     {iCodNF, iCodEst})
                    .toInt();
            }};
    };
    return true;
}();
const TRegistroFonteNFe kRegistroNFeDaDevolucao(TTipoFonteNFe::Devolucao, {leNFeDaDevolucao, {}, {}});

} // namespace
