#include "invoicing/RecebeCarteira.h"

#include "invoicing/Enviados.h"
#include "invoicing/Fatura.h"
#include "core/TipoFatura.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"
#include "context/DMPrincipal.h"

#include <QVariant>

namespace RecebeCarteira {

int Cria(TDMPrincipal& principal, int iCodCli, int iCodCxa)
{
    TUnitOfWork u(principal.DBAUTO());
    // Two stations receiving the same customer wait for each other here, so the second reads the
    // portfolio only once the first one's invoice holds it.
    if (!Sql::Primeiro(principal.DBAUTO(), QStringLiteral("SELECT CM_COD_CLI FROM TAB_CAD_CLI WHERE CM_COD_CLI = ? WITH LOCK"),
                       {iCodCli})
             .isValid())
        return -1;
    TEnviados carteira(principal, true);
    carteira.Abre(iCodCli);
    TCentavos total;
    QList<TDocumentoFatura> docs;
    for (const TEnviado& e : carteira.Linhas) {
        docs << e.doc;
        total += e.doc.iValor;
    }
    if (docs.isEmpty() || !total.Positivo())
        return -1;
    const int iCod = TFatura::InsereVazia(principal, Codigo(TTipoFatura::Normal), iCodCli);
    if (principal.bSemCaixa)
        Sql::Consulta(principal.DBAUTO(), QStringLiteral("UPDATE TAB_FATURA SET CM_SEM_CAIXA = ? WHERE CM_COD_FATURA = ?"),
                      {QStringLiteral("S"), iCod});
    TFatura fatura(principal);
    fatura.iCodCxa = iCodCxa;
    if (!fatura.Abre(iCod) || fatura.AdicionaDocumentos(docs, true) < 1)
        return -1;
    u.Confirma();
    return iCod;
}

} // namespace RecebeCarteira
