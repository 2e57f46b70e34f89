#pragma once
// A saved NF-e for the tests of its transport, payments and totals: product lines of the values
// given (counted in the total, no recompute of their own), totals typed or automatic, a carrier,
// volumes and payments stored as the lists store them, and the batch row of a sent document.
#include "core/Utf8.h"
#include "fiscal/nfe/preparacao/DocumentoNFe.h"
#include "fiscal/nfe/preparacao/PrepNFe.h"
#include "support/Ambiente.h"
#include "NFeReferenciadaTeste.h"

#include <gtest/gtest.h>

#include <vector>

namespace ListasNFeTeste {

// The header of the customer with one line per value; CM_CALC_PADRAO "S" when bAutomatico.
inline int Documento(TDMPrincipal& dm, int iCodCli, const std::vector<double>& valores, bool bAutomatico = true)
{
    TPrepNFe prep(dm);
    TRegistroNFe& cab = prep.NovoCabecalho();
    cab.Define(s("CM_COD_CLI"), iCodCli);
    cab.Define(s("CM_DES_TINO"), 1);
    cab.Define(s("CM_CALC_PADRAO"), bAutomatico ? s("S") : s("N"));
    EXPECT_TRUE(prep.GravaCabecalho());
    prep.bPermiteInsert = true;
    int iItem = 0;
    for (double dValor : valores) {
        TRegistroNFe& l = prep.NovoProduto();
        const QVariantMap v{{s("CM_NUM_ITE"), ++iItem},       {s("CM_COD_EST"), -1},        {s("CM_COD_PROD"), s("FO-%1").arg(iItem)},
                            {s("CM_DES_PROD"), s("FILTRO")},  {s("CM_NCM"), s("84212300")}, {s("CM_CFOP"), s("5102")},
                            {s("CM_ORI_GEM"), s("0")},        {s("CM_REG_TRI"), s("N")},    {s("CM_CST"), s("00")},
                            {s("CM_QTD_VND"), 1},             {s("CM_VAL_UNI"), dValor},    {s("CM_VAL_TOT"), dValor},
                            {s("CM_IND_TOT"), 1},             {s("CM_CALC_AUTO"), s("N")}};
        for (auto it = v.cbegin(); it != v.cend(); ++it)
            l.Define(it.key(), it.value());
        prep.GravaProduto(l);
    }
    return prep.iCodDanfeCriada;
}

// A carrier, its key.
inline int Transportadora(TTesteBanco& b, const QString& sNome)
{
    const int iCod = b.dm->Incrementa(s("TAB_CAD_TRANSP"), s("CM_COD_TRANSP"));
    b.Sql(s("INSERT INTO TAB_CAD_TRANSP (CM_COD_TRANSP, CM_RAZ_SOC, CM_UF) VALUES (?, ?, 'SP')"), {iCod, sNome});
    return iCod;
}

// A stored volume of the document, its key.
inline int Volume(TTesteBanco& b, int iCodDanfe, const QString& sEspecie)
{
    const int iCod = b.dm->Incrementa(s("TAB_CAD_VOL"), s("CM_COD_VOL"));
    b.Sql(s("INSERT INTO TAB_CAD_VOL (CM_COD_VOL, CM_COD_DANFE, CM_QTD_VOL, CM_ESP_CIE, CM_PES_LIQ, CM_PES_BRT) "
            "VALUES (?, ?, 1, ?, 2.5, 3)"),
          {iCod, iCodDanfe, sEspecie});
    return iCod;
}

// A stored payment of the document, its key.
inline int Pagamento(TTesteBanco& b, int iCodDanfe, double dValor)
{
    const int iCod = b.dm->Incrementa(s("TAB_PGTS_NFE"), s("CM_COD_PGT_NFE"));
    b.Sql(s("INSERT INTO TAB_PGTS_NFE (CM_COD_PGT_NFE, CM_COD_DANFE, CM_PAR_CEL, CM_DAT_VENC, CM_VAL_PGT) "
            "VALUES (?, ?, '1', '2027-01-20', ?)"),
          {iCod, iCodDanfe, dValor});
    return iCod;
}

// The document's batch row with that status (a sent document): the referenced documents' own, so
// a file that uses both sets of helpers finds one function.
using NFeReferenciada::Lote;

inline int Contagem(TTesteBanco& b, const char* sTabela, int iCodDanfe)
{
    return b.Valor(s("SELECT COUNT(*) FROM %1 WHERE CM_COD_DANFE = ?").arg(QString::fromLatin1(sTabela)), {iCodDanfe}).toInt();
}

} // namespace ListasNFeTeste
