#include "posting/BloqLimiteRecebCli.h"

#include "database/ErroBanco.h"
#include "context/DMPrincipal.h"
#include "posting/Querys1.h"

#include <QSqlQuery>
#include <QVariant>

namespace {
constexpr int kTelaDesbloquearLimite = 244;
} // namespace

TBloqLimiteRecebCli::TDados TBloqLimiteRecebCli::Dados(int iCodCli, const QString& sForma, double dUtilizar)
{
    TDados d;
    QSqlQuery c(m_p.DBAUTO());
    c.setForwardOnly(true);
    c.prepare(QStringLiteral("SELECT CM_RAZ_SOC FROM TAB_CAD_CLI WHERE CM_COD_CLI = ?"));
    c.addBindValue(iCodCli);
    Executa(c);
    if (c.next())
        d.sCliente = c.value(0).toString();
    c.finish();

    QSqlQuery f(m_p.DBAUTO());
    f.setForwardOnly(true);
    f.prepare(QStringLiteral("SELECT FIRST 1 CM_DESCRICAO FROM TAB_FORMA_RECEBIMENTO WHERE CM_SIGLA = ? "
                             "ORDER BY CM_COD_FORMA_RECEBIMENTO"));
    f.addBindValue(sForma);
    Executa(f);
    d.sForma = f.next() ? f.value(0).toString() : sForma;
    f.finish();

    const TFrmQuerys1::TLimiteReceb l = TFrmQuerys1(m_p).LimiteReceb(iCodCli, sForma, dUtilizar);
    d.iLimite = l.iLimite;
    d.iAberto = l.iAberto;
    d.iUtilizar = l.iUtilizar;
    return d;
}

bool TBloqLimiteRecebCli::Desbloquear()
{
    return m_p.TemAutorizacao(kTelaDesbloquearLimite);
}
