#include "orders/SolicitacaoEstoqueOs.h"

#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"
#include "core/Utf8.h"

namespace SolicitacaoEstoqueOs {

TPasso Passo(TComando comando, const QString& sStatus, const QString& sDocumento)
{
    const QString pergunta = QStringLiteral("Pergunta");
    TPasso p;
    switch (comando) {
    case TComando::Solicitar:
        p = {true, {}, {}, 231, kSolicitado, QStringLiteral("SOLICITAR")};
        if (sStatus == kSolicitado)
            p = {false, s("Esse produto da %1 já foi solicitado.").arg(sDocumento), pergunta};
        else if (sStatus == kEntregue)
            p = {false, s("Esse produto da %1 já foi entregue(retirado).").arg(sDocumento), pergunta};
        break;
    case TComando::Entregar:
        p = {true, {}, {}, 232, kEntregue, QStringLiteral("ENTREGAR")};
        if (sStatus != kSolicitado)
            p = {false, s("É necessário que o produto esteja SOLICITADO para ser marcado como entregue(retirado)."), pergunta};
        break;
    case TComando::Devolver:
        p = {true, {}, {}, 233, kDevolvido, QStringLiteral("DEVOLVER")};
        if (sStatus == kNaoConsta)
            p = {false, s("Necessário que o produto esteja SOLICITADO ou ENTREGUE para que seja DEVOLVIDO."), QStringLiteral("Aviso")};
        else if (sStatus == kDevolvido)
            p = {false, s("Esse produto já consta como DEVOLVIDO."), pergunta};
        break;
    }
    return p;
}

void Apaga(const QSqlDatabase& db, int iCodOs, int iCodPos)
{
    TUnitOfWork u(db);
    ExecutaComando(db, QStringLiteral("DELETE FROM TAB_SOLI_ESTOQUE WHERE CM_COD_OS = ? AND CM_COD_VND = -1 AND CM_COD_PK = ?"),
                   {iCodOs, iCodPos});
    u.Confirma();
}

} // namespace SolicitacaoEstoqueOs
