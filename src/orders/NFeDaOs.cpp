// A service order as the fiscal side makes its NF-e and NFC-e from it (TFonteNFe): the customer
// and the insurer, the order's discounts and total, its part lines and its service lines, each
// with its own discount (its value less its net value), and the vehicle it is about. Plugged in
// when the library loads; the order's NF-e and NFC-e numbers are written back here too.
#include "core/Dinheiro.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "database/SqlLinhas.h"
#include "fiscal/nfe/preparacao/FonteNFe.h"

#include <QSqlQuery>
#include <QVariantMap>

namespace {

std::vector<TLinhaFonteNFe> linhasNFeDaOs(const QSqlDatabase& db, const QString& sql, int iCodOS, const char* sCatalogo,
                                          const char* sCodigo, const char* sDescricao, const char* sUnidade, const char* sQuantidade,
                                          const char* sUnitario)
{
    std::vector<TLinhaFonteNFe> r;
    QSqlQuery q = Sql::Consulta(db, sql, {iCodOS});
    while (q.next()) {
        TLinhaFonteNFe l;
        l.iCodCatalogo = q.value(QLatin1String(sCatalogo)).toInt();
        l.vCodigo = q.value(QLatin1String(sCodigo));
        l.vDescricao = q.value(QLatin1String(sDescricao));
        if (sUnidade)
            l.vUnidade = q.value(QLatin1String(sUnidade));
        l.vQuantidade = q.value(QLatin1String(sQuantidade));
        l.vUnitario = q.value(QLatin1String(sUnitario));
        l.vTotal = q.value(s("CM_VAL_TOT"));
        l.vDesconto = TCentavos::DeColuna(l.vTotal) - TCentavos::DeColuna(q.value(s("CM_VAL_LIQ")));
        r.push_back(std::move(l));
    }
    return r;
}

TFonteNFe leNFeDaOs(const QSqlDatabase& db, int iCodOS, bool bLinhas)
{
    TFonteNFe f;
    const QVariantMap os = Sql::PrimeiraLinha(
        db,
        s("SELECT O.CM_COD_CLI, O.CM_COD_SEG, O.CM_VAL_DES, O.CM_VAL_TOT, O.CM_DES_PC, O.CM_DES_SV, O.CM_NUM_OS, O.CM_NOM_CLI, "
          "O.CM_VEC, O.CM_PLC_VEC, O.CM_KM_OS, V.CM_FRO_TA FROM TAB_CAD_OS O "
          "LEFT JOIN TAB_CTR_CLI_VEC V ON V.CM_COD_CTR = O.CM_CTR_VEC WHERE O.CM_COD_OS = ?"),
        {iCodOS});
    if (os.isEmpty())
        return f;
    f.bExiste = true;
    f.iCodCli = os.value(s("CM_COD_CLI")).toInt();
    f.iCodSeg = os.value(s("CM_COD_SEG")).toInt();
    f.vDesconto = TCentavos::DeColuna(os.value(s("CM_VAL_DES")));
    f.vTotal = TCentavos::DeColuna(os.value(s("CM_VAL_TOT")));
    f.vDescontoProdutos = TCentavos::DeColuna(os.value(s("CM_DES_PC")));
    f.vDescontoServicos = TCentavos::DeColuna(os.value(s("CM_DES_SV")));
    f.sNumero = os.value(s("CM_NUM_OS")).toString();
    f.sNome = os.value(s("CM_NOM_CLI")).toString();
    f.sVeiculo = os.value(s("CM_VEC")).toString();
    f.sPlaca = os.value(s("CM_PLC_VEC")).toString();
    f.sKm = os.value(s("CM_KM_OS")).toString();
    f.sFrota = os.value(s("CM_FRO_TA")).toString();
    if (!bLinhas)
        return f;
    f.produtos = linhasNFeDaOs(db,
                               s("SELECT CM_COD_EST, CM_COD_PEC, CM_DES_PEC, CM_UNI_PEC, CM_QTD_POS, CM_VAL_UNI, CM_VAL_TOT, CM_VAL_LIQ "
                                 "FROM TAB_PEC_OS WHERE CM_COD_OS = ? ORDER BY CM_COD_POS"),
                               iCodOS, "CM_COD_EST", "CM_COD_PEC", "CM_DES_PEC", "CM_UNI_PEC", "CM_QTD_POS", "CM_VAL_UNI");
    f.servicos = linhasNFeDaOs(db,
                               s("SELECT CM_COD_SV, CM_COD_SVS, CM_DES_SOS, CM_QTD_SV, CM_VAL_SVS, CM_VAL_TOT, CM_VAL_LIQ "
                                 "FROM TAB_SVC_OS WHERE CM_COD_OS = ? ORDER BY CM_COD_SOS"),
                               iCodOS, "CM_COD_SV", "CM_COD_SVS", "CM_DES_SOS", nullptr, "CM_QTD_SV", "CM_VAL_SVS");
    return f;
}

void anotaNumeroNFeDaOs(const QSqlDatabase& db, int iCodOS, qint64 iNumero, bool bNFCe, bool bSeVazio)
{
    if (bNFCe)
        ExecutaComando(db, s("UPDATE TAB_CAD_OS SET CM_NUM_NFCE = ? WHERE CM_COD_OS = ?"), {iNumero, iCodOS});
    else if (bSeVazio)
        ExecutaComando(db, s("UPDATE TAB_CAD_OS SET CM_NUM_NFE = ? WHERE CM_COD_OS = ? AND (CM_NUM_NFE IS NULL OR CM_NUM_NFE <= 0)"),
                       {iNumero, iCodOS});
    else
        ExecutaComando(db, s("UPDATE TAB_CAD_OS SET CM_NUM_NFE = ? WHERE CM_COD_OS = ?"), {iNumero, iCodOS});
}

const TRegistroFonteNFe kRegistroNFeDaOs(TTipoFonteNFe::Ordem, {leNFeDaOs, anotaNumeroNFeDaOs, {}});

} // namespace
