#include "fiscal/nfe/preparacao/GeraLoteNFe.h"

#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"
#include "fiscal/nfe/preparacao/GeraNFeComum.h"
#include "fiscal/nfe/preparacao/GeraNFeOS.h"
#include "fiscal/nfe/preparacao/GeraNFeProduto.h"
#include "fiscal/nfe/preparacao/GeraNFeVenda.h"
#include "fiscal/nfe/preparacao/PrepNFe.h"
#include "context/DMPrincipal.h"

#include <QScopeGuard>

#include <optional>

QList<TEntradaLoteNFe> LeListaLoteNFe(const QString& sLista)
{
    QList<TEntradaLoteNFe> r;
    QString sResto = sLista;
    while (sResto.contains(QLatin1Char(':'))) {
        // A last entry without its ";" is still an entry: the walk always shortens the text.
        const qsizetype iFim = sResto.indexOf(QLatin1Char(';'));
        const QString sEntrada = iFim < 0 ? sResto : sResto.left(iFim + 1);
        sResto = iFim < 0 ? QString() : sResto.mid(iFim + 1);
        const qsizetype iDois = sEntrada.indexOf(QLatin1Char(':'));
        if (iDois < 0)
            continue;
        bool ok = false;
        const int iCodigo = sEntrada.mid(iDois + 1).remove(QLatin1Char(';')).trimmed().toInt(&ok);
        // An unreadable code names no source: it gets no link row rather than a wrong one.
        if (!ok)
            continue;
        r.append({sEntrada.left(iDois).contains(QLatin1String("OS")), iCodigo});
    }
    return r;
}

QString MontaListaLoteNFe(const QList<TEntradaLoteNFe>& entradas)
{
    QString r;
    for (const TEntradaLoteNFe& e : entradas)
        r += (e.bOS ? QStringLiteral("OS:") : QStringLiteral("VND:")) + QString::number(e.iCodigo) + QLatin1Char(';');
    return r;
}

namespace {

// The document's link to one source, the other source codes -1.
void VinculaGeraLoteNFe(TPrepNFe& prep, const TEntradaLoteNFe& e)
{
    const int iCtr = prep.Principal().Incrementa(s("TAB_CTR_DANFE"), s("CM_COD_CTR_DANFE"));
    if (iCtr <= 0)
        throw TErroBanco(s("Não foi possível criar uma NF-e. Tente novamente."));
    Sql::Consulta(prep.Db(),
                  s("INSERT INTO TAB_CTR_DANFE (CM_COD_CTR_DANFE, CM_COD_DANFE, CM_COD_OS, CM_COD_VND, CM_COD_DEV, CM_COD_NF) "
                    "VALUES (?, ?, ?, ?, -1, -1)"),
                  {iCtr, prep.iCodDanfeCriada, e.bOS ? e.iCodigo : -1, e.bOS ? -1 : e.iCodigo});
}

bool GeraGeraLoteNFe(TPrepNFe& prep, const QString& sLista, bool bProd, bool bServ, int iSelCli)
{
    TUnitOfWork uow(prep.Db());
    prep.iCodCli = iSelCli;
    TRegistroNFe& cab = prep.NovoCabecalho();
    cab.Define(s("CM_COD_OS"), -1);
    cab.Define(s("CM_COD_CLI"), iSelCli);
    cab.Define(s("CM_COD_FOR"), -1);
    {
        // The sources' link rows are written here, one per source: the header's save writes none.
        prep.bLoteDanfe = true;
        const auto volta = qScopeGuard([&] { prep.bLoteDanfe = false; });
        if (!prep.GravaCabecalho())
            return false;
    }
    GeraNFeComum::AbreCriado(prep);

    prep.iItemPed = 1;
    prep.bPermiteInsert = true;
    GeraNFeProduto::GeraLinhasLista(prep, LeListaLoteNFe(sLista), bProd, [&](const TEntradaLoteNFe& e) {
        VinculaGeraLoteNFe(prep, e);
        if (e.bOS)
            AdcionaOS(prep, e.iCodigo, true, bProd, bServ);
        else
            AdcionaVenda(prep, e.iCodigo, true);
    });
    uow.Confirma();
    return true;
}

} // namespace

bool GeraLoteNFe(TPrepNFe& prep, const QString& sLista, bool, bool bProd, bool bServ, int iSelCli)
{
    return GeraNFeComum::GeraDocumento(prep, s("Não foi possível preparar o documento da NFE/DANFE. Nada foi gravado."),
                                       [&] { return GeraGeraLoteNFe(prep, sLista, bProd, bServ, iSelCli); });
}
