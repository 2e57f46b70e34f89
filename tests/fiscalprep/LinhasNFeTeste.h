#pragma once
// A small world for the line commands of the NF-e window: a saved document of a party with
// product lines (each with its import additions) and service lines, and a register service with
// everything a service line copies from it.
#include "core/Utf8.h"
#include "fiscal/nfe/preparacao/DocumentoNFe.h"
#include "fiscal/nfe/preparacao/PrepNFe.h"
#include "support/Ambiente.h"
#include "support/FixturaNFe.h"

#include <gtest/gtest.h>

namespace LinhasNFeTeste {

// The register service: "ALINHAMENTO 3D" at 200,00, ISSQN 5 %, list item 14.01, NF-e code 1401,
// approximate taxes 16,45 % "IBPT", indicators 1 and 2, process "PRC-9", its standard PIS 0,65 %
// and COFINS 3 % and its default CFOP 5933. Needs FixturaNFe::ImpostosNFe.
inline constexpr int kServico = FixturaNFe::kSvImpISS;
inline void Servico(TTesteBanco& b)
{
    b.Sql(s("UPDATE TAB_CAD_SV SET CM_COD_SVS = 'ALN-3D', CM_NOM_SV = 'ALINHAMENTO 3D', CM_VAL_SV = 200, "
            "CM_POR_CNT_TRIB = 16.45, CM_FONTE_TRIB = 'IBPT' WHERE CM_COD_SV = ?"),
          {kServico});
    b.Sql(s("INSERT INTO TAB_CFOP_SV (CM_COD_CFOP_SV, CM_CFOP, CM_DES_CRI, CM_COD_SV, CM_CFOP_PDR) VALUES (?, '5933', 'SERVIÇO', ?, 'S')"),
          {b.dm->Incrementa(s("TAB_CFOP_SV"), s("CM_COD_CFOP_SV")), kServico});
}

// A saved document of the party (customer, supplier or insurer column) with the header's totals
// following its lines.
inline int Documento(TPrepNFe& prep, const char* sColunaParte, int iCodParte)
{
    TRegistroNFe& cab = prep.NovoCabecalho();
    for (const char* c : {"CM_COD_CLI", "CM_COD_FOR", "CM_COD_SEG"})
        cab.Define(QString::fromLatin1(c), QString::fromLatin1(c) == QLatin1String(sColunaParte) ? iCodParte : -1);
    cab.Define(s("CM_DES_TINO"), 1);
    // A day the PIS, the COFINS and the IPI still have their rates, whatever the computer's.
    cab.Define(s("CM_DAT_EMI"), QDate(2026, 12, 15));
    EXPECT_TRUE(prep.GravaCabecalho());
    prep.Abre(prep.iCodDanfeCriada);
    return prep.iCodDanfeCriada;
}

// A saved line of the document typed in (no catalogue entry), of that description and total;
// a product line of CST "00" at 18 % with origin and NCM.
inline int Linha(TPrepNFe& prep, bool bServico, const QString& sDescricao, double dTotal)
{
    prep.bPermiteInsert = true;
    TRegistroNFe& l = bServico ? prep.NovoServico() : prep.NovoProduto();
    prep.bPermiteInsert = false;
    const int iChave = l.Chave();
    const QVariantMap valores{{s("CM_COD_EST"), -1},        {s("CM_COD_PROD"), s("X-1")}, {s("CM_DES_PROD"), sDescricao},
                              {s("CM_CFOP"), s("5102")},   {s("CM_QTD_VND"), 1},          {s("CM_VAL_UNI"), dTotal},
                              {s("CM_VAL_TOT"), dTotal},   {s("CM_IND_TOT"), 1},          {s("CM_CALC_AUTO"), s("S")}};
    for (auto it = valores.cbegin(); it != valores.cend(); ++it)
        l.Define(it.key(), it.value());
    if (bServico) {
        prep.GravaServico(l);
        return iChave;
    }
    for (const auto& [c, v] : std::initializer_list<std::pair<const char*, QVariant>>{
             {"CM_NCM", s("87089910")}, {"CM_ORI_GEM", s("0")}, {"CM_REG_TRI", s("N")}, {"CM_CST", s("00")}, {"CM_ALQ_ICMS", 18}})
        l.Define(QString::fromLatin1(c), v);
    prep.GravaProduto(l);
    return iChave;
}

// An import addition of a line; its key.
inline int Adicao(TTesteBanco& b, int iCodDanfe, int iCodItem, int iNumero)
{
    const int iCod = b.dm->Incrementa(s("TAB_ADICOES_II"), s("CM_COD_ADI"));
    b.Sql(s("INSERT INTO TAB_ADICOES_II (CM_COD_ADI, CM_COD_DANFE, CM_COD_ITE_DANFE, CM_NUM_ADI, CM_NUM_SEQ_ADI, "
            "CM_COD_FAB_EXTRANGEIRO) VALUES (?, ?, ?, ?, 1, 'FAB-1')"),
          {iCod, iCodDanfe, iCodItem, iNumero});
    return iCod;
}

inline int Adicoes(TTesteBanco& b, int iCodItem)
{
    return b.Valor(s("SELECT COUNT(*) FROM TAB_ADICOES_II WHERE CM_COD_ITE_DANFE = ?"), {iCodItem}).toInt();
}

inline int Linhas(TTesteBanco& b, int iCodDanfe, const QString& sTipo)
{
    return b.Valor(s("SELECT COUNT(*) FROM TAB_ITEM_DANFE WHERE CM_COD_DANFE = ? AND CM_PC_SV = ?"), {iCodDanfe, sTipo}).toInt();
}

} // namespace LinhasNFeTeste
