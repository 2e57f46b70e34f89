// The NFC-e receipt's entry: the stored document loaded into the engine and the printer kind
// dispatched to its receipt or report.
#include "fiscal/nfe/emissao/FrmDmImpNFCe.h"
#include "fiscal/nfe/emissao/NovoModuloNFE.h"

#include "core/Utf8.h"
#include "database/Sql.h"
#include "dfe/core/ZvDFeException.h"
#include "dfe/nfe/NotasFiscais.h"
#include "dfe/nfe/ZvNFe.h"
#include "context/DMPrincipal.h"


void TFrmNovoModuloNFE::CarregaNFCEImpressao(int iCodCabNFE)
{
    const QVariant v = Sql::Primeiro(m_principal.DBAUTO(), s("SELECT CM_XML_ENTRG FROM TAB_CAB_DANFE WHERE CM_COD_DANFE = ?"),
                                     {iCodCabNFE});
    QString sXml = v.toString();
    if (sXml.trimmed().isEmpty())
        throw EZvNFeException(s("A NFC-e de código %1 não tem XML guardado.").arg(iCodCabNFE));
    // Only the exact UTF-8 declaration the send writes is taken out; any other stays as it is.
    if (sXml.contains(s("?xml")))
        sXml.remove(s("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    MemoEnvio = sXml;
    // Read from the text itself: the receipt needs no copy of it on disk.
    TNotasFiscais& notas = m_nfe->NotasFiscais();
    notas.Clear();
    if (!notas.LoadFromString(sXml.toUtf8(), false) || notas.Count() == 0)
        throw EZvNFeException(s("O XML da NFC-e de código %1 não pôde ser lido.").arg(iCodCabNFE));
}

bool TFrmNovoModuloNFE::ImprimeNFCE(int iCodCabNFE, const QString& sTipoImpressao, bool bItens, const QString& sCaminhoPDF)
{
    // Compared as written: a kind in other letter case prints nothing.
    static const QStringList kTipos{s("BOB80"), s("DARUMA"), s("BEMATECH"), s("TINTA"), s("BOBTINTA"), s("PDF")};
    if (!kTipos.contains(sTipoImpressao))
        return false;
    if (sTipoImpressao == s("TINTA") || sTipoImpressao == s("BOBTINTA") || sTipoImpressao == s("PDF")) {
        TFrmDmImpNFCe relatorio(*this);
        relatorio.bBobina = sTipoImpressao == s("BOBTINTA");
        if (sTipoImpressao == s("PDF"))
            return relatorio.SalvarPDF(iCodCabNFE, sCaminhoPDF);
        relatorio.Imprimir(iCodCabNFE);
        return true;
    }
    CarregaNFCEImpressao(iCodCabNFE);
    if (sTipoImpressao == s("BOB80")) {
        const QString sPorta =
            Sql::Primeiro(m_principal.DBAUTO(), s("SELECT FIRST 1 CM_CMH_IMP_BOB FROM TAB_NFE_CFG ORDER BY 1")).toString();
        return ImpBobina80EscPos(bItens, sPorta);
    }
    if (sTipoImpressao == s("DARUMA"))
        return ImpDaruma(bItens);
    return ImpBematech(bItens);
}
