#include "invoicing/AltPgt.h"

#include "database/Sql.h"
#include "context/DMPrincipal.h"
#include "context/FiltroLike.h"
#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"

#include <QSqlQuery>
#include <QVariant>

QStringList TAltBcoCtrPgt::Contas(bool bPorBanco)
{
    QStringList r;
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), bPorBanco ? QStringLiteral("SELECT CM_NOME_CTA FROM TAB_CAD_BCO ORDER BY CM_DES_BCO")
                                                        : QStringLiteral("SELECT CM_NOME_CTA FROM TAB_CAD_BCO ORDER BY CM_NOME_CTA"));
    while (q.next()) {
        const QString nome = q.value(0).toString();
        if (!nome.trimmed().isEmpty())
            r << nome;
    }
    return r;
}

QString TAltBcoCtrPgt::NomeDe(int iCodBco)
{
    return Sql::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT CM_NOME_CTA FROM TAB_CAD_BCO WHERE CM_COD_BCO = ?"), {iCodBco})
        .toString();
}

int TAltBcoCtrPgt::Procura(const QString& sNome)
{
    const QVariant cod = Sql::Primeiro(m_p.DBAUTO(),
                                       QStringLiteral("SELECT FIRST 1 CM_COD_BCO FROM TAB_CAD_BCO WHERE CM_NOME_CTA = ") +
                                           FiltroLike::kParametro + QStringLiteral(" ORDER BY CM_COD_BCO"),
                                       {sNome});
    if (!cod.isValid()) {
        m_p.Mensagens().Informacao(s("Banco/Conta não encontrado. Tente novamente."), kInformacao);
        return -1;
    }
    return cod.toInt();
}

bool TAltBcoCtrPgt::Salva(const QString& sNome)
{
    const int iCodBco = Procura(sNome);
    if (iCodBco == -1)
        return false;
    m_escolha = iCodBco;
    return true;
}

QDate AltPgt::DataInicial(TDMPrincipal& principal, const QString& sObs)
{
    const QDate d = Texto::StrToDate(sObs.trimmed());
    return d.isValid() ? d : principal.DataServidor();
}

QString AltPgt::DataCurta(const QDate& data) { return data.toString(QStringLiteral("dd/MM/yyyy")); }
