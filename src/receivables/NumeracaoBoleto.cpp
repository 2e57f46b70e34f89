#include "receivables/NumeracaoBoleto.h"

#include "context/DMPrincipal.h"
#include "core/FormaPagamento.h"
#include "database/Sql.h"
#include "layouts/cnab/Remessa.h"

QString NumeracaoBoleto::GeraNossoNum(TDMPrincipal& principal, const QString& sBanco)
{
    const QSqlDatabase db = principal.DBAUTO();
    const QString boleto = Codigo(TFormaPagamento::Boleto);
    // Each try takes a generator value: the generator keeps stations apart, the check skips a
    // value already printed on a slip (a number typed by hand, slips brought from another system).
    for (;;) {
        const QString nosso = Remessa::NossoNumero(sBanco, principal.Generator(QStringLiteral("GEN_NOS_NUM")));
        if (Sql::Primeiro(db, QStringLiteral("SELECT 1 FROM TAB_PGT_VND WHERE CM_TIP_PGT = ? AND CM_NOS_NUM = ?"), {boleto, nosso})
                .isValid())
            continue;
        if (Sql::Primeiro(db, QStringLiteral("SELECT 1 FROM TAB_PGT_DPL WHERE CM_TIP_PGT = ? AND CM_NOS_NUM = ?"), {boleto, nosso})
                .isValid())
            continue;
        return nosso;
    }
}

QString NumeracaoBoleto::NomeDaRemessa(TDMPrincipal& principal, const QString& sPadrao, int iNumRemessa)
{
    return Remessa::NomeDoArquivo(sPadrao, iNumRemessa, principal.DataServidor());
}
