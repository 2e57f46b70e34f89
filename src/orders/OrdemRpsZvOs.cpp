// The service order as the NFS-e engine's RPS reads it (fiscal/nfse/comum/OrdemRpsZv.h).
#include "fiscal/nfse/comum/OrdemRpsZv.h"

#include "context/DMPrincipal.h"
#include "core/StatusDocumento.h"
#include "database/Sql.h"
#include "fiscal/nfse/comum/ValoresPagosNFSe.h"

#include <QSqlQuery>
#include <QVariant>

namespace {

const bool ligadoOrdemRpsZvOs = [] {
    OrdemRpsZv::TLigacoes l;
    l.Le = [](TDMPrincipal& dm, int iCodOs) {
        TOrdemRpsZv o;
        QSqlQuery q = Sql::Consulta(dm.DBAUTO(),
                                    QStringLiteral("SELECT CM_COD_CLI, CM_VAL_SVS, CM_DES_SV, CM_NUM_OS, CM_VEC, CM_PLC_VEC, "
                                                   "CM_DAT_SAI, CM_DAT_ENT, CM_NOM_CLI, CM_VAL_PCS, CM_DES_PC, CM_VAL_DES, CM_STA_TUS FROM TAB_CAD_OS "
                                                   "WHERE CM_COD_OS = ?"),
                                    {iCodOs});
        if (!q.next())
            return o;
        o.bExiste = true;
        o.iCodCli = q.value(0).isNull() ? -1 : q.value(0).toInt();
        o.dTotSv = q.value(1).toDouble();
        // The services' own discount and their share of the order's general one.
        o.dTotDesc = ValoresPagosNFSe::DescontoDosServicos(TCentavos::DeColuna(q.value(9)), TCentavos::DeColuna(q.value(10)),
                                                           TCentavos::DeColuna(q.value(1)), TCentavos::DeColuna(q.value(2)),
                                                           TCentavos::DeColuna(q.value(11)))
                         .Reais();
        o.sNumero = q.value(3).toString();
        o.sVeiculo = q.value(4).toString();
        o.sPlaca = q.value(5).toString();
        o.dSaida = q.value(6).toDate();
        o.dEntrada = q.value(7).toDate();
        o.sCliente = q.value(8).toString();
        o.bCancelada = q.value(12).toString().trimmed() == Codigo(TStatusDocumento::Cancelada);
        return o;
    };
    l.Trava = [](TDMPrincipal& dm, int iCodOs) {
        ExecutaComando(dm.DBAUTO(), QStringLiteral("UPDATE TAB_CAD_OS SET CM_COD_OS = CM_COD_OS WHERE CM_COD_OS = ?"), {iCodOs});
    };
    l.GravaNumeroNota = [](TDMPrincipal& dm, int iCodOs, const QString& sNumero) {
        ExecutaComando(dm.DBAUTO(), QStringLiteral("UPDATE TAB_CAD_OS SET CM_NUM_NF = ? WHERE CM_COD_OS = ?"),
                       {sNumero.left(40), iCodOs});
    };
    l.CodigoDoNumero = [](TDMPrincipal& dm, int iNumero) {
        const QVariant os = Sql::Primeiro(dm.DBAUTO(), QStringLiteral("SELECT FIRST 1 CM_COD_OS FROM TAB_CAD_OS WHERE CM_NUM_OS = ? AND CM_TIP = 'OS'"),
                                          {iNumero});
        return os.isValid() ? os.toInt() : -1;
    };
    OrdemRpsZv::Liga(l);
    return true;
}();

} // namespace
