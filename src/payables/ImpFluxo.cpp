#include "payables/ImpFluxo.h"

#include "context/DMPrincipal.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"

#include <QSqlQuery>
#include <QSqlRecord>

TImpFluxo::TImpFluxo(TDMPrincipal& principal) : TImpFluxo(principal, QStringLiteral("FLUXO"), 12) {}

TImpFluxo::TImpFluxo(TDMPrincipal& principal, const QString& sNome, int nColunas) : m_p(principal), m_sNome(sNome), m_nColunas(nColunas)
{
    m_iCodRelat =
        Sql::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT NEXT VALUE FOR GEN_IMP_%1_RELAT FROM RDB$DATABASE").arg(m_sNome)).toInt();
}

TImpFluxo::~TImpFluxo()
{
    try {
        ExecutaComando(m_p.DBAUTO(), QStringLiteral("DELETE FROM TAB_IMP_%1 WHERE CM_COD_RELAT = ?").arg(m_sNome), {m_iCodRelat});
    } catch (const TErroBanco&) {
        // the lines go with the connection: they are this connection's own
    }
}

void TImpFluxo::Grava(const QList<TLinha>& linhas)
{
    QStringList colunas, marcas;
    for (int i = 1; i <= m_nColunas; ++i) {
        colunas << QStringLiteral("CM_COL%1_TXT").arg(i);
        marcas << QStringLiteral("CM_COL%1_BOLD").arg(i);
    }
    const QString sql = QStringLiteral("INSERT INTO TAB_IMP_%1 (CM_COD_PK, CM_COD_RELAT, %2, %3) VALUES "
                                       "(NEXT VALUE FOR GEN_IMP_%1_PK, ?%4)")
                            .arg(m_sNome, colunas.join(u", "), marcas.join(u", "), QStringLiteral(", ?").repeated(2 * m_nColunas));
    TUnitOfWork u(m_p.DBAUTO());
    for (const TLinha& l : linhas) {
        QVariantList v{m_iCodRelat};
        for (int i = 0; i < m_nColunas; ++i)
            v << (i < l.textos.size() ? QVariant(l.textos.at(i).left(100)) : QVariant(QString()));
        for (int i = 0; i < m_nColunas; ++i)
            v << (i < l.marcas.size() ? QVariant(l.marcas.at(i).left(1)) : QVariant(QString()));
        ExecutaComando(m_p.DBAUTO(), sql, v);
    }
    u.Confirma();
    m_nGravadas += linhas.size();
}

QList<QVariantMap> TImpFluxo::Linhas()
{
    QList<QVariantMap> r;
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), QStringLiteral("SELECT * FROM TAB_IMP_%1 WHERE CM_COD_RELAT = ? ORDER BY CM_COD_PK").arg(m_sNome),
                                {m_iCodRelat});
    while (q.next()) {
        QVariantMap m;
        const QSqlRecord rec = q.record();
        for (int i = 0; i < rec.count(); ++i)
            m.insert(rec.fieldName(i).trimmed().toUpper(), q.value(i).isNull() ? QString() : q.value(i).toString().trimmed());
        r << m;
    }
    if (r.size() < m_nGravadas)
        throw TErroBanco(QStringLiteral("A conexão com o servidor do banco de dados foi perdida e a impressão não foi concluída. "
                                        "Repita a operação: o programa se conecta de novo ao servidor."));
    return r;
}
