#pragma once
// What the tests of the commands on a whole NF-e share: a document the emission module can build
// (made from an order of the SP customer with one part, on top of FixturaNFe's base with the
// emission product) and the rows one reads back.
#include "core/Utf8.h"
#include "fiscal/nfe/preparacao/GeraNFeOS.h"
#include "fiscal/nfe/preparacao/PrepNFe.h"
#include "context/DMPrincipal.h"
#include "support/Ambiente.h"
#include "support/FixturaNFe.h"

#include <QVariant>

#include <gtest/gtest.h>

namespace DocumentoInteiroNFe {

// The NF-e of order iCodOS (made here); its code. FixturaNFe::ProdutoEmissao must be there.
inline int DaOrdem(TTesteBanco& b, int iCodOS)
{
    TDMPrincipal& dm = *b.dm;
    FixturaNFe::Ordem(dm, iCodOS);
    b.Sql(s("UPDATE TAB_CAD_OS SET CM_COD_CLI = (SELECT MAX(CM_COD_CLI) FROM TAB_CAD_CLI WHERE CM_CNPJ_CLI = "
            "'45678901000175') WHERE CM_COD_OS = ?"),
          {iCodOS});
    FixturaNFe::PecaOrdem(dm, iCodOS * 10, iCodOS, FixturaNFe::kProdutoCest, s("PF-1"), s("PC"), 2, 45, 90);
    FixturaNFe::FechaOrdem(dm, iCodOS, 0);
    TPrepNFe prep(dm);
    EXPECT_TRUE(GeraNFeOS(prep, iCodOS, false, true, false));
    return prep.iCodDanfeCriada;
}

// The document's batch row status ("(nenhum)" without one).
inline QString Status(TTesteBanco& b, int iCod)
{
    const QVariant v = b.Valor(s("SELECT CM_STA_TUS FROM TAB_LOTE_DANFE WHERE CM_COD_DANFE = ?"), {iCod});
    return v.isValid() ? v.toString().trimmed() : s("(nenhum)");
}

// A batch row for the document: status, batch number, receipt (0: none).
inline void Lote(TTesteBanco& b, int iCod, const QString& sStatus, qint64 iIdLote, qint64 iRecibo = 0)
{
    b.Sql(s("INSERT INTO TAB_LOTE_DANFE (CM_COD_LOTE, CM_ID_LOTE, CM_COD_DANFE, CM_STA_TUS, CM_NUM_RCB) VALUES (?, ?, ?, ?, ?)"),
          {b.dm->Incrementa(s("TAB_LOTE_DANFE"), s("CM_COD_LOTE")), iIdLote, iCod, sStatus,
           iRecibo > 0 ? QVariant(iRecibo) : QVariant(QMetaType(QMetaType::LongLong))});
}

} // namespace DocumentoInteiroNFe
