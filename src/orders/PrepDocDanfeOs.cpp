#include "orders/PrepDocDanfeOs.h"

#include "core/Mensagens.h"
#include "core/StatusLoteNFe.h"
#include "core/Texto.h"
#include "database/Sql.h"
#include "database/SqlLinhas.h"
#include "database/UnitOfWork.h"

#include <QVariantMap>

namespace PrepDocDanfeOs {

const QString kServicosForaNFeOs =
    QString::fromUtf8("Os SERVIÇOS da OS não serão incluídos na NF-e: a opção \"Perguntar se os serviços devem ser incluídos na "
                      "NF-e\" está desmarcada nas configurações do programa (ADMINISTRAÇÃO > CONFIGURAÇÕES > DO PROGRAMA).");

TOrdem LeOrdem(const QSqlDatabase& db, int iCodOS)
{
    TOrdem os;
    const QVariantMap r = Sql::PrimeiraLinha(db, QStringLiteral("SELECT CM_COD_CLI, CM_COD_SEG FROM TAB_CAD_OS WHERE CM_COD_OS = ?"), {iCodOS});
    if (r.isEmpty())
        return os;
    os.bExiste = true;
    os.iCodCli = r.value(QStringLiteral("CM_COD_CLI")).toInt();
    os.iCodSeg = r.value(QStringLiteral("CM_COD_SEG")).toInt();
    os.iPecas = Sql::Primeiro(db, QStringLiteral("SELECT COUNT(*) FROM TAB_PEC_OS WHERE CM_COD_OS = ?"), {iCodOS}).toInt();
    os.iServicos = Sql::Primeiro(db, QStringLiteral("SELECT COUNT(*) FROM TAB_SVC_OS WHERE CM_COD_OS = ?"), {iCodOS}).toInt();
    return os;
}

int DocumentoDaOs(const QSqlDatabase& db, int iCodOS)
{
    if (iCodOS <= 0)
        return 0;
    // Document keys come from a generator: the largest is the latest.
    return Sql::Primeiro(db, QStringLiteral("SELECT MAX(CM_COD_DANFE) FROM TAB_CTR_DANFE WHERE CM_COD_OS = ?"), {iCodOS}).toInt();
}

bool CanceladoOuDenegado(const QSqlDatabase& db, int iCodDanfe)
{
    const QString sStatus =
        Sql::Primeiro(db, QStringLiteral("SELECT CM_STA_TUS FROM TAB_LOTE_DANFE WHERE CM_COD_DANFE = ?"), {iCodDanfe}).toString().trimmed();
    return sStatus == Codigo(TStatusLoteNFe::Cancelada) || sStatus == Codigo(TStatusLoteNFe::Denegada);
}

void DesvinculaOs(const QSqlDatabase& db, int iCodOS)
{
    if (iCodOS <= 0)
        return;
    TUnitOfWork uow(db);
    Sql::Consulta(db, QStringLiteral("UPDATE TAB_CTR_DANFE SET CM_COD_OS = -1 WHERE CM_COD_OS = ?"), {iCodOS});
    uow.Confirma();
}

bool EscolheLinhas(IMensagens& msg, const QSqlDatabase& db, const TOrdem& os, bool bSubstitui, bool& bProd, bool& bServ)
{
    bProd = false;
    bServ = false;
    if (os.iPecas > 0)
        bProd = msg.Pergunta(bSubstitui ? QString::fromUtf8("Deseja incluir as PEÇAS da OS no danfe?")
                                        : QString::fromUtf8("Deseja incluir os PRODUTOS da OS no danfe?"),
                             kPergunta);
    if (os.iServicos > 0) {
        const bool bPedeSv =
            Texto::StringToBoolean(Sql::Primeiro(db, QStringLiteral("SELECT FIRST 1 CM_PEDE_SV_NFE FROM TAB_CON_FIG")).toString());
        if (bPedeSv)
            bServ = msg.Pergunta(QString::fromUtf8("Deseja incluir os SERVIÇOS da OS no danfe?"), kPergunta);
        else
            // Left out by the setting: said, so that a document without them is no surprise.
            msg.Informacao(kServicosForaNFeOs, kInformacao);
    }
    if (bProd || bServ)
        return true;
    msg.Aviso(bSubstitui ? QString::fromUtf8("Necessário selecionar peças ou serviços(verifique se a OS possui peças ou serviços) para "
                                             "preparar o documento da NFE/DANFE.")
                         : QString::fromUtf8("Necessário selecionar produtos ou serviços(verifique se a OS possui produtos ou serviços) "
                                             "para preparar o documento da NFE/DANFE."),
              kAviso);
    return false;
}

} // namespace PrepDocDanfeOs
