#include "fiscal/nfe/preparacao/PrepNFe.h"

#include "database/SqlLinhas.h"

// The party's state as its register holds it now: the customer's, replaced by the supplier's,
// then by the insurer's, whichever the header names. A header without a party has no state and
// so is interstate whenever the issuer's state is known; abroad (3) is the user's to choose.
void TPrepNFe::VerificaDestinoNFe()
{
    TRegistroNFe& cab = m_doc.Cabecalho();
    const auto uf = [this](const QString& sql, int iCod) {
        return Sql::Primeiro(Db(), sql, {iCod}).toString().trimmed();
    };
    QString sUF;
    if (cab.Inteiro(QStringLiteral("CM_COD_CLI")) > 0)
        sUF = uf(QStringLiteral("SELECT CM_UF_CLI FROM TAB_CAD_CLI WHERE CM_COD_CLI = ?"), cab.Inteiro(QStringLiteral("CM_COD_CLI")));
    if (cab.Inteiro(QStringLiteral("CM_COD_FOR")) > 0)
        sUF = uf(QStringLiteral("SELECT CM_UF_FOR FROM TAB_CAD_FOR WHERE CM_COD_FOR = ?"), cab.Inteiro(QStringLiteral("CM_COD_FOR")));
    if (cab.Inteiro(QStringLiteral("CM_COD_SEG")) > 0)
        sUF = uf(QStringLiteral("SELECT CM_UF FROM TAB_CAD_SEG WHERE CM_COD_SEG = ?"), cab.Inteiro(QStringLiteral("CM_COD_SEG")));
    cab.Define(QStringLiteral("CM_DES_TINO"), sUF != UFEmitente().trimmed() ? 2 : 1);
    // A header not stored yet takes the value with its own first save.
    if (!cab.Novo())
        cab.Grava();
}
