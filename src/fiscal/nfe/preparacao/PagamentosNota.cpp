#include "fiscal/nfe/preparacao/PagamentosNota.h"

#include "core/Utf8.h"
#include "database/Sql.h"
#include "database/SqlLinhas.h"
#include "fiscal/nfe/preparacao/PrepNFe.h"

#include <QVariantMap>

namespace PagamentosNota {

std::vector<TCentavos> Parte(TCentavos vNota, const std::vector<TCentavos>& pagos)
{
    TCentavos soma;
    for (const TCentavos v : pagos)
        soma += std::max(v, TCentavos());
    if (soma <= vNota)
        return pagos;
    std::vector<TCentavos> limites;
    limites.reserve(pagos.size());
    for (const TCentavos v : pagos)
        limites.push_back(std::max(v, TCentavos()));
    std::vector<TCentavos> r = Dinheiro::Rateio(std::max(vNota, TCentavos()), limites, limites);
    if (r.size() != pagos.size())
        r.assign(pagos.size(), TCentavos());
    return r;
}

void AjustaAoTotal(TPrepNFe& prep)
{
    const QSqlDatabase db = prep.Db();
    const int iCodDanfe = prep.Documento().CodDanfe();
    const QList<QVariantMap> linhas =
        Sql::Linhas(db, s("SELECT CM_COD_PGT_NFE, CM_VAL_PGT, CM_VAL_TROCO, CM_FORMA FROM TAB_PGTS_NFE WHERE CM_COD_DANFE = ? "
                          "ORDER BY CM_COD_PGT_NFE"),
                    {iCodDanfe});
    std::vector<TCentavos> pagos;
    TCentavos vTroco;
    for (const QVariantMap& l : linhas) {
        pagos.push_back(TCentavos::DeColuna(l.value(s("CM_VAL_PGT"))));
        vTroco += TCentavos::DeColuna(l.value(s("CM_VAL_TROCO")));
    }
    const std::vector<TCentavos> partes = Parte(prep.Documento().Cabecalho().Centavos(s("CM_TOT_NF")), pagos);
    if (partes == pagos)
        return;
    // The change goes on the first cash row left with a share.
    int iComTroco = -1;
    for (int i = 0; i < linhas.size(); ++i)
        if (iComTroco < 0 && partes[i].Positivo() && linhas[i].value(s("CM_FORMA")).toString().trimmed() == s("01"))
            iComTroco = i;
    for (int i = 0; i < linhas.size(); ++i) {
        const QVariant vChave = linhas[i].value(s("CM_COD_PGT_NFE"));
        if (!partes[i].Positivo()) {
            Sql::Consulta(db, s("DELETE FROM TAB_PGTS_NFE WHERE CM_COD_PGT_NFE = ?"), {vChave});
            continue;
        }
        const QVariant vTrocoLinha = i == iComTroco && vTroco.Positivo() ? vTroco.ParaColuna() : QVariant();
        Sql::Consulta(db, s("UPDATE TAB_PGTS_NFE SET CM_VAL_PGT = ?, CM_VAL_TROCO = ? WHERE CM_COD_PGT_NFE = ?"),
                      {partes[i].ParaColuna(), vTrocoLinha, vChave});
    }
}

} // namespace PagamentosNota
