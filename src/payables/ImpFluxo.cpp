#include "payables/ImpFluxo.h"

#include "context/DMPrincipal.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"

#include <QSqlQuery>
#include <QSqlRecord>

TImpFluxo::TImpFluxo(TDMPrincipal& principal) : m_p(principal)
{
    m_iCodRelat = Sql::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT NEXT VALUE FOR GEN_IMP_FLUXO_RELAT FROM RDB$DATABASE")).toInt();
}

TImpFluxo::~TImpFluxo()
{
    try {
        ExecutaComando(m_p.DBAUTO(), QStringLiteral("DELETE FROM TAB_IMP_FLUXO WHERE CM_COD_RELAT = ?"), {m_iCodRelat});
    } catch (const TErroBanco&) {
        // lines left behind are nobody's: their run code is never drawn again
    }
}

void TImpFluxo::Grava(const QList<TLinha>& linhas)
{
    QStringList colunas, marcas;
    for (int i = 1; i <= 12; ++i) {
        colunas << QStringLiteral("CM_COL%1_TXT").arg(i);
        marcas << QStringLiteral("CM_COL%1_BOLD").arg(i);
    }
    const QString sql = QStringLiteral("INSERT INTO TAB_IMP_FLUXO (CM_COD_PK, CM_COD_RELAT, %1, %2) VALUES "
                                       "(NEXT VALUE FOR GEN_IMP_FLUXO_PK, ?%3)")
                            .arg(colunas.join(u", "), marcas.join(u", "), QStringLiteral(", ?").repeated(24));
    TUnitOfWork u(m_p.DBAUTO());
    for (const TLinha& l : linhas) {
        QVariantList v{m_iCodRelat};
        for (int i = 0; i < 12; ++i)
            v << (i < l.textos.size() ? QVariant(l.textos.at(i).left(100)) : QVariant(QString()));
        for (int i = 0; i < 12; ++i)
            v << (i < l.marcas.size() ? QVariant(l.marcas.at(i).left(1)) : QVariant(QString()));
        ExecutaComando(m_p.DBAUTO(), sql, v);
    }
    u.Confirma();
}

QList<QVariantMap> TImpFluxo::Linhas()
{
    QList<QVariantMap> r;
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), QStringLiteral("SELECT * FROM TAB_IMP_FLUXO WHERE CM_COD_RELAT = ? ORDER BY CM_COD_PK"),
                                {m_iCodRelat});
    while (q.next()) {
        QVariantMap m;
        const QSqlRecord rec = q.record();
        for (int i = 0; i < rec.count(); ++i)
            m.insert(rec.fieldName(i).trimmed().toUpper(), q.value(i).isNull() ? QString() : q.value(i).toString().trimmed());
        r << m;
    }
    return r;
}
