#include "fiscal/nfse/IbsCbsServicoNFSe.h"

#include "core/Utf8.h"
#include "database/Sql.h"
#include "dfe/nfse/IndOpNacional.h"
#include "fiscal/nfse/comum/DestinoNFSe.h"
#include "taxes/IbsCbs.h"

#include <QSqlQuery>

namespace IbsCbsServicoNFSe {

TServicosDps DaOrdem(const QSqlDatabase& db, int iCodOs, const TDestinoNFSe& destino)
{
    TServicosDps r;
    r.ibsCbs = destino.ibsCbs;
    r.sNbs = zvnfs::Nacional::Nbs(destino.sNbs);
    if (!IbsCbs::Classificacao(db, r.ibsCbs.sClassTrib)) {
        r.sRecusa = s("A classificação tributária do IBS/CBS (cClassTrib) \"%1\" das configurações da NFS-e não está na tabela de "
                      "classificações: escolha uma da tabela na aba \"PADRÃO NACIONAL\".")
                        .arg(r.ibsCbs.sClassTrib);
        return r;
    }
    const QString semNbs = s("O serviço \"%1\" não tem o código NBS (Nomenclatura Brasileira de Serviços), que a NFS-e nacional "
                             "exige com o IBS/CBS: informe-o no cadastro do serviço (aba ISSQN) ou um NBS padrão nas "
                             "configurações da NFS-e.");
    QSqlQuery q = Sql::Consulta(db,
                                QStringLiteral("SELECT S.CM_NOM_SV, S.CM_NBS, S.CM_IND_OP FROM TAB_SVC_OS L "
                                               "JOIN TAB_CAD_SV S ON S.CM_COD_SV = L.CM_COD_SV WHERE L.CM_COD_OS = ? "
                                               "ORDER BY L.CM_TER_CRO, L.CM_COD_SOS"),
                                {iCodOs});
    // The indicators' table is a file: read once for every service of the order.
    const QStringList tabelaIndOp = zvnfs::Nacional::TabelaIndOp();
    QString nomePrimeiro;
    bool primeiro = true;
    while (q.next()) {
        const QString nome = q.value(0).toString().trimmed();
        const QString proprioNbs = q.value(1).toString().trimmed();
        const QString proprioOp = q.value(2).toString().trimmed();
        const QString nbs = zvnfs::Nacional::Nbs(proprioNbs.isEmpty() ? destino.sNbs : proprioNbs);
        const QString op = proprioOp.isEmpty() ? destino.ibsCbs.sIndOp : proprioOp;
        if (nbs.isEmpty()) {
            r.sRecusa = semNbs.arg(nome);
            return r;
        }
        if (const QString recusa = zvnfs::Nacional::RecusaNbs(nbs); !recusa.isEmpty()) {
            r.sRecusa = s("Serviço \"%1\": ").arg(nome) + recusa;
            return r;
        }
        if (const QString recusa = zvnfs::Nacional::RecusaIndOp(op, tabelaIndOp); !recusa.isEmpty()) {
            r.sRecusa = s("Serviço \"%1\": ").arg(nome) + recusa;
            return r;
        }
        if (primeiro) {
            r.sNbs = nbs;
            r.ibsCbs.sIndOp = op;
            nomePrimeiro = nome;
            primeiro = false;
            continue;
        }
        // One DPS declares one service: services of other codes go on notes of their own.
        if (nbs != r.sNbs || op != r.ibsCbs.sIndOp) {
            r.sRecusa = s("Os serviços \"%1\" e \"%2\" têm NBS ou indicador de operação diferentes, e a NFS-e nacional declara "
                          "um só serviço: emita-os em notas separadas.")
                            .arg(nomePrimeiro, nome);
            return r;
        }
    }
    if (primeiro) {
        if (r.sNbs.isEmpty())
            r.sRecusa = s("Os serviços da nota não têm o código NBS (Nomenclatura Brasileira de Serviços), que a NFS-e "
                          "nacional exige com o IBS/CBS: informe um NBS padrão nas configurações da NFS-e.");
        else if (const QString recusa = zvnfs::Nacional::RecusaIndOp(r.ibsCbs.sIndOp, tabelaIndOp); !recusa.isEmpty())
            r.sRecusa = recusa;
    }
    return r;
}

} // namespace IbsCbsServicoNFSe
