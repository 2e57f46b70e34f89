#include "invoicing/RecebeCarteira.h"

#include "invoicing/Enviados.h"
#include "invoicing/Fatura.h"
#include "core/TipoFatura.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"
#include "context/DMPrincipal.h"
#include "context/Escolha.h"

#include <QVariant>

namespace RecebeCarteira {

bool Escolhe(TDMPrincipal& principal, QWidget* pai, int iCodCli, QStringList& escolhidos)
{
    escolhidos.clear();
    TEnviados carteira(principal, true);
    carteira.Abre(iCodCli);
    if (carteira.Linhas.size() <= 1) {
        for (const TEnviado& e : carteira.Linhas)
            escolhidos << TEnviados::Chave(e.doc);
        return true;
    }
    const Janelas::TResposta r = Janelas::AbreEscolhaEsmaecido(QStringLiteral("TFrmEnviadosCarteira"), principal, pai,
                                                               {{"iCodcli", iCodCli}, {"bEscolhe", true}});
    if (!r.Escolheu())
        return false;
    escolhidos = r.escolha.toStringList();
    return !escolhidos.isEmpty();
}

int Cria(TDMPrincipal& principal, int iCodCli, int iCodCxa, const QStringList& escolhidos)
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
        if (!escolhidos.isEmpty() && !escolhidos.contains(TEnviados::Chave(e.doc)))
            continue;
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
