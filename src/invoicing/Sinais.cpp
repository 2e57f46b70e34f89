#include "invoicing/Sinais.h"

#include "invoicing/Caixa.h"
#include "core/StatusDocumento.h"
#include "core/TipoFatura.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"
#include "money/PagamentosVenda.h"
#include "context/DMPrincipal.h"
#include "core/Utf8.h"
#include "core/Dinheiro.h"

#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

namespace {

QList<int> chavesSinais(QSqlQuery q)
{
    QList<int> r;
    while (q.next())
        r << q.value(0).toInt();
    return r;
}

} // namespace

int TSinais::FaturaSinal(TDMPrincipal& principal, const QString& sTipo, int iCodPK)
{
    const QString t = sTipo.trimmed();
    const bool bOs = t == QLatin1String("OS") || t == QLatin1String("FRANQUIA");
    if (!bOs && t != QLatin1String("VENDA"))
        return -1;
    const QVariant v = Sql::Primeiro(principal.DBAUTO(),
                                     QStringLiteral("SELECT FIRST 1 I.CM_COD_FATURA FROM TAB_ITENS_FATURA I JOIN TAB_FATURA F "
                                                    "ON F.CM_COD_FATURA = I.CM_COD_FATURA WHERE F.CM_TIPO_FATURA = ? "
                                                    "AND I.CM_COD_OS = ? AND I.CM_COD_VND = ? ORDER BY I.CM_COD_FATURA"),
                                     {Codigo(TTipoFatura::Sinal), bOs ? iCodPK : -1, bOs ? -1 : iCodPK});
    return v.isValid() ? v.toInt() : -1;
}

int TSinais::VerificaTemSinal(TDMPrincipal& principal, const QString& sTipo, int iCodPK)
{
    const int iFatura = FaturaSinal(principal, sTipo, iCodPK);
    if (iFatura < 1)
        return -1;
    TCaixa caixa(principal);
    const TEnvioCaixa doc = caixa.LeEnvio(sTipo, iCodPK, Codigo(TStatusDocumento::EmAberto));
    if (!doc.Valido())
        return iFatura;
    QSqlDatabase db = principal.DBAUTO();
    TUnitOfWork u(db);
    const double total = doc.iTotal.Reais();
    Sql::Consulta(db,
                  QStringLiteral("UPDATE TAB_FATURA SET CM_COD_CLI = ?, CM_SUB_TOT = ?, CM_TOT_TAL = ? "
                                 "WHERE CM_COD_FATURA = ? AND CM_TOT_TAL IS DISTINCT FROM ?"),
                  {doc.iCodCli, total, total, iFatura, total});
    Sql::Consulta(db, QStringLiteral("UPDATE TAB_ITENS_FATURA SET CM_VALOR_DOC = ? WHERE CM_COD_FATURA = ?"), {total, iFatura});
    u.Confirma();
    return iFatura;
}

void TSinais::AjustaSinalOrigem(TDMPrincipal& principal, int iCodFatura, TCentavos sinal)
{
    QSqlDatabase db = principal.DBAUTO();
    TUnitOfWork u(db);
    const QVariant valor = sinal.ParaColuna();
    Sql::Consulta(db,
                  QStringLiteral("UPDATE TAB_CAD_OS SET CM_VAL_SINAL = ? WHERE CM_COD_OS IN "
                                 "(SELECT CM_COD_OS FROM TAB_ITENS_FATURA WHERE CM_COD_FATURA = ? AND CM_COD_OS > 0)"),
                  {valor, iCodFatura});
    Sql::Consulta(db,
                  QStringLiteral("UPDATE TAB_VND_BAL SET CM_VAL_SINAL = ? WHERE CM_COD_VND IN "
                                 "(SELECT CM_COD_VND FROM TAB_ITENS_FATURA WHERE CM_COD_FATURA = ? AND CM_COD_VND > 0)"),
                  {valor, iCodFatura});
    u.Confirma();
}

int TSinais::VerificaSinais(TDMPrincipal& principal, int iCodFatura)
{
    QSqlDatabase db = principal.DBAUTO();
    if (Sql::Primeiro(db, QStringLiteral("SELECT CM_TIPO_FATURA FROM TAB_FATURA WHERE CM_COD_FATURA = ?"), {iCodFatura})
            .toString()
            .trimmed() == Codigo(TTipoFatura::Sinal))
        return 0;
    TUnitOfWork u(db);
    const QList<int> sinais = chavesSinais(Sql::Consulta(
        db,
        QStringLiteral("SELECT DISTINCT S.CM_COD_FATURA FROM TAB_ITENS_FATURA I JOIN TAB_ITENS_FATURA S "
                       "ON S.CM_COD_OS = I.CM_COD_OS AND S.CM_COD_VND = I.CM_COD_VND "
                       "JOIN TAB_FATURA F ON F.CM_COD_FATURA = S.CM_COD_FATURA "
                       "WHERE I.CM_COD_FATURA = ? AND COALESCE(I.CM_COD_REC_AVU, -1) <= 0 "
                       "AND (I.CM_COD_OS > 0 OR I.CM_COD_VND > 0) AND F.CM_TIPO_FATURA = ? "
                       "AND F.CM_COD_FATURA <> ?"),
        {iCodFatura, Codigo(TTipoFatura::Sinal), iCodFatura}));
    int n = 0;
    for (int iSinal : sinais)
        if (TPagamentosVenda(principal).TrazSinal(iCodFatura, iSinal) > 0)
            ++n;
    u.Confirma();
    return n;
}

void TSinais::DevolveSinais(TDMPrincipal& principal, int iCodFatura)
{
    TPagamentosVenda(principal).DevolveSinais(iCodFatura);
}

void TSinais::ConcluiSinais(TDMPrincipal& principal, int iCodFatura)
{
    QSqlDatabase db = principal.DBAUTO();
    TUnitOfWork::Exige(db, "TSinais::ConcluiSinais");
    TUnitOfWork u(db);
    const QList<int> sinais = chavesSinais(Sql::Consulta(db,
                                                         QStringLiteral("SELECT DISTINCT CM_COD_FATURA_SINAL FROM TAB_PGT_VND "
                                                                        "WHERE CM_COD_FATURA = ? AND CM_COD_FATURA_SINAL > 0"),
                                                         {iCodFatura}));
    for (int iSinal : sinais) {
        AjustaSinalOrigem(principal, iSinal, TCentavos());
        // Absorbed for good: the payments no longer point at a deposit to go back to.
        TPagamentosVenda(principal).AbsorveSinal(iCodFatura, iSinal);
        // A deposit invoice still holding payments of its own (taken after the carry) stays.
        if (Sql::Primeiro(db, QStringLiteral("SELECT COUNT(*) FROM TAB_PGT_VND WHERE CM_COD_FATURA = ?"), {iSinal}).toInt() > 0)
            continue;
        Sql::Consulta(db, QStringLiteral("DELETE FROM TAB_ITENS_FATURA WHERE CM_COD_FATURA = ?"), {iSinal});
        Sql::Consulta(db, QStringLiteral("DELETE FROM TAB_FATURA WHERE CM_COD_FATURA = ? AND CM_TIPO_FATURA = ?"),
                      {iSinal, Codigo(TTipoFatura::Sinal)});
    }
    u.Confirma();
}

// ---- the list of deposits ----------------------------------------------------------------------

QString TComSinal::SqlComSinal()
{
    return QStringLiteral(
        "SELECT CAST('OS' AS CHAR(8)) AS TIPO, O.CM_COD_OS AS CODPK, O.CM_NUM_OS AS NUMERO, "
        "CAST(O.CM_VAL_TOT AS NUMERIC(18,2)) AS TOTAL, "
        "CAST(COALESCE(O.CM_VEC, '') || ' ' || COALESCE(O.CM_PLC_VEC, '') AS VARCHAR(300)) AS COMPLEMENTO, "
        "O.CM_COD_CLI AS CODCLI, CAST(O.CM_NOM_CLI AS VARCHAR(200)) AS CLIENTE, F.CM_COD_FATURA AS CODFATURA, "
        "CAST((SELECT COALESCE(SUM(P.CM_VAL_PGT), 0) FROM TAB_PGT_VND P WHERE P.CM_COD_FATURA = F.CM_COD_FATURA) "
        "AS NUMERIC(18,2)) AS SINAL "
        "FROM TAB_FATURA F JOIN TAB_ITENS_FATURA I ON I.CM_COD_FATURA = F.CM_COD_FATURA "
        "JOIN TAB_CAD_OS O ON O.CM_COD_OS = I.CM_COD_OS "
        "WHERE F.CM_TIPO_FATURA = ? AND I.CM_COD_VND = -1 AND O.CM_STA_TUS IN (?, ?) "
        "UNION ALL SELECT CAST('VENDA' AS CHAR(8)), V.CM_COD_VND, V.CM_NUM_ORC, CAST(V.CM_VAL_TOT AS NUMERIC(18,2)), "
        "CAST('CPF:' || COALESCE(V.CM_CPF_CLI, '') AS VARCHAR(300)), V.CM_COD_CLI, CAST(V.CM_NOM_CLI AS VARCHAR(200)), "
        "F.CM_COD_FATURA, CAST((SELECT COALESCE(SUM(P.CM_VAL_PGT), 0) FROM TAB_PGT_VND P "
        "WHERE P.CM_COD_FATURA = F.CM_COD_FATURA) AS NUMERIC(18,2)) "
        "FROM TAB_FATURA F JOIN TAB_ITENS_FATURA I ON I.CM_COD_FATURA = F.CM_COD_FATURA "
        "JOIN TAB_VND_BAL V ON V.CM_COD_VND = I.CM_COD_VND "
        "WHERE F.CM_TIPO_FATURA = ? AND I.CM_COD_OS = -1 AND V.CM_STA_TUS IN (?, ?)");
}

void TComSinal::filtra()
{
    const QVariantList status = CodigosParaLigar({TStatusDocumento::EmAberto, TStatusDocumento::Cancelada});
    const QVariantList sinal = CodigosParaLigar({TTipoFatura::Sinal});
    leLinhas(SqlComSinal(), sinal + status + sinal + status);
}

bool TComSinal::Estorna(int iLinha)
{
    const TLinhaEmAberto* l = Linha(iLinha, s("Nenhuma OS/VENDA selecionada na grade."));
    if (!l)
        return false;
    abre(QStringLiteral("TFrmPgtDevProdCli"), {{"bEstornaSinal", true},
                                               {"iCodFaturaSinal", l->iCodFaturaSinal},
                                               {"iCodPK", l->iCodPK},
                                               {"sTipo", l->sTipo}});
    filtra();
    return true;
}
