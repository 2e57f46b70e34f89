#include "products/ManutComissoes.h"

#include "context/DMPrincipal.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"

#include <QList>
#include <QString>

namespace {

void passoComissoes(const TManutComissoes::Progresso& progresso, int feitos, int total)
{
    if (progresso)
        progresso(feitos, total);
}

// Each entry kind and the base it is paid on, taken from the row it was earned on (null when
// that row is gone).
struct TBase {
    const char* sTipo;
    const char* sBase;
};
const TBase kBases[] = {
    {"VPRO", "(SELECT I.CM_VAL_LIQ FROM TAB_ITE_VND I WHERE I.CM_COD_ITE_VND = C.CM_COD_PK)"},
    {"TVD", "(SELECT V.CM_VAL_TOT FROM TAB_VND_BAL V WHERE V.CM_COD_VND = C.CM_COD_VND)"},
    {"GERV", "(SELECT V.CM_VAL_TOT FROM TAB_VND_BAL V WHERE V.CM_COD_VND = C.CM_COD_VND)"},
    {"PROD", "(SELECT P.CM_VAL_LIQ FROM TAB_PEC_OS P WHERE P.CM_COD_POS = C.CM_COD_PK)"},
    {"SERV", "(SELECT S.CM_VAL_LIQ FROM TAB_SVC_OS S WHERE S.CM_COD_SOS = C.CM_COD_PK)"},
    {"TOS", "(SELECT O.CM_VAL_TOT FROM TAB_CAD_OS O WHERE O.CM_COD_OS = C.CM_COD_OS)"},
    {"TPR", "(SELECT O.CM_VAL_PCS - O.CM_DES_PC FROM TAB_CAD_OS O WHERE O.CM_COD_OS = C.CM_COD_OS)"},
    {"TSV", "(SELECT O.CM_VAL_SVS - O.CM_DES_SV FROM TAB_CAD_OS O WHERE O.CM_COD_OS = C.CM_COD_OS)"},
    {"GER", "(SELECT O.CM_VAL_TOT FROM TAB_CAD_OS O WHERE O.CM_COD_OS = C.CM_COD_OS)"},
};

} // namespace

int TManutComissoes::ComissaoRepetida(const Progresso& progresso)
{
    // Of the rows of one professional and kind, the one of the highest percentage stays (of equal
    // ones, that of the highest key); every other goes in one statement.
    TUnitOfWork uow(m_p.DBAUTO());
    passoComissoes(progresso, 0, 1);
    const int n = ExecutaComando(m_p.DBAUTO(),
                                 QStringLiteral("DELETE FROM TAB_CAD_COM C WHERE EXISTS (SELECT 1 FROM TAB_CAD_COM D "
                                                "WHERE D.CM_COD_FUN IS NOT DISTINCT FROM C.CM_COD_FUN "
                                                "AND D.CM_TIP_COM IS NOT DISTINCT FROM C.CM_TIP_COM AND D.CM_COD_COM <> C.CM_COD_COM "
                                                "AND (COALESCE(D.CM_PER_COM, -1) > COALESCE(C.CM_PER_COM, -1) "
                                                "OR (COALESCE(D.CM_PER_COM, -1) = COALESCE(C.CM_PER_COM, -1) "
                                                "AND D.CM_COD_COM > C.CM_COD_COM)))"));
    uow.Confirma();
    passoComissoes(progresso, 1, 1);
    return n;
}

int TManutComissoes::RecalcComissao(const Progresso& progresso)
{
    const QSqlDatabase db = m_p.DBAUTO();
    TUnitOfWork uow(db);
    const int total = int(std::size(kBases)) + 1;
    int feitos = 0;
    int n = 0;
    passoComissoes(progresso, 0, total);
    for (const TBase& b : kBases) {
        // The base at the column's own precision, so that a second run finds it equal.
        const QString base = QStringLiteral("CAST(%1 AS NUMERIC(18,2))").arg(QString::fromLatin1(b.sBase));
        n += ExecutaComando(db,
                            QStringLiteral("UPDATE TAB_COMISSOES C SET C.CM_SOBRE_VALOR = %1 WHERE C.CM_TIPO = ? "
                                           "AND C.CM_SOBRE_VALOR IS DISTINCT FROM %1")
                                .arg(base),
                            {QString::fromLatin1(b.sTipo)});
        passoComissoes(progresso, ++feitos, total);
    }
    // The amount of every entry paid by percentage; a fixed value keeps its amount.
    n += ExecutaComando(db, QStringLiteral("UPDATE TAB_COMISSOES SET CM_TOT_CMS = CAST(CM_PER_CMS * CM_SOBRE_VALOR / 100 AS NUMERIC(18,2)) "
                                           "WHERE COALESCE(CM_VAL_CMS, 0) = 0 AND CM_TOT_CMS IS DISTINCT FROM "
                                           "CAST(CM_PER_CMS * CM_SOBRE_VALOR / 100 AS NUMERIC(18,2))"));
    uow.Confirma();
    passoComissoes(progresso, total, total);
    return n;
}

int TManutComissoes::CriaComissTotaldosServicos(const Progresso& progresso)
{
    const QSqlDatabase db = m_p.DBAUTO();
    TUnitOfWork uow(db);
    // Older databases' registers have the kind's description; a newer one keeps only the code.
    const bool bDescricao = Sql::Primeiro(db, QStringLiteral("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = "
                                                             "'TAB_CAD_COM' AND RDB$FIELD_NAME = 'CM_DES_TIP'"))
                                .toInt()
        > 0;
    QList<int> profissionais;
    {
        QSqlQuery q = Sql::Consulta(db, QStringLiteral("SELECT CM_COD_FUN FROM TAB_CAD_FUN ORDER BY CM_COD_FUN"));
        while (q.next())
            profissionais << q.value(0).toInt();
    }
    const struct {
        const char* sTipo;
        const char* sDescricao;
    } tipos[] = {{"TS", "Total em serviços da OS"}, {"TV", "Produto Vendido(Balcão)"}, {"GV", "Total da VENDA(Gerente)"}};
    const int total = int(profissionais.size());
    int feitos = 0, n = 0;
    passoComissoes(progresso, 0, total);
    for (int fun : profissionais) {
        for (const auto& t : tipos) {
            const QString tipo = QString::fromLatin1(t.sTipo);
            if (Sql::Primeiro(db, QStringLiteral("SELECT COUNT(*) FROM TAB_CAD_COM WHERE CM_COD_FUN = ? AND CM_TIP_COM = ?"), {fun, tipo})
                    .toInt()
                > 0)
                continue;
            const int chave = m_p.Incrementa(QStringLiteral("TAB_CAD_COM"), QStringLiteral("CM_COD_COM"));
            if (chave < 1)
                throw TErroBanco(QString::fromUtf8("Não foi possível salvar o registro. Tente novamente."));
            if (bDescricao)
                ExecutaComando(db, QStringLiteral("INSERT INTO TAB_CAD_COM (CM_COD_COM, CM_COD_FUN, CM_TIP_COM, CM_PER_COM, CM_DES_TIP) "
                                                  "VALUES (?, ?, ?, 0, ?)"),
                               {chave, fun, tipo, QString::fromUtf8(t.sDescricao)});
            else
                ExecutaComando(db, QStringLiteral("INSERT INTO TAB_CAD_COM (CM_COD_COM, CM_COD_FUN, CM_TIP_COM, CM_PER_COM) "
                                                  "VALUES (?, ?, ?, 0)"),
                               {chave, fun, tipo});
            ++n;
        }
        passoComissoes(progresso, ++feitos, total);
    }
    uow.Confirma();
    return n;
}
