#include "receivables/CtrPrevisto.h"

#include "invoicing/AltPgt.h"
#include "core/FormaPagamento.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"
#include "money/PagamentosVenda.h"
#include "context/DMPrincipal.h"

#include <QDialog>

TCtrPrevisto::TCtrPrevisto(TDMPrincipal& principal) : TCtrRecebimentos(principal, Codigo(TFormaPagamento::Previsto))
{
    // A planned receipt is entered without an account (CM_COD_BCO -1).
    m_bSoComConta = false;
}

QString TCtrPrevisto::SemLinhas()
{
    return s("Nenhum recebimento previsto selecionado.");
}

bool TCtrPrevisto::Normaliza(TFiltroRecebimentos& f, IMensagens& msg)
{
    const bool bBaixados = f.bBaixados;
    f.bBaixados = false;
    if (!f.bPendentes && !f.bVencidos) {
        msg.Informacao(s("É necessário selecionar alguma opção de FILTRO."), kAviso);
        f.bTodos = f.bPendentes = f.bVencidos = true;
        return true;
    }
    if (f.bPendentes && f.bVencidos) {
        const bool mudou = !f.bTodos || bBaixados;
        f.bTodos = true;
        return mudou;
    }
    if (f.bTodos) {
        f.bPendentes = f.bVencidos = true;
        return true;
    }
    return bBaixados;
}

TConsultaRecebimentos TCtrPrevisto::Lista(const TFiltroRecebimentos& filtro) const
{
    TFiltroRecebimentos f = filtro;
    f.bBaixados = false;
    return lista(f,
                 QStringLiteral(", SUBSTRING(CASE WHEN P.CM_COD_CLI < 2 THEN F.CM_NOM_CLI ELSE C.CM_RAZ_SOC END FROM 1 FOR 150) "
                                "NOMECLIENTE"),
                 QString(), {}, {}, {QStringLiteral("CM_DAT_PGT"), QStringLiteral("CM_BOM_PAR"), QStringLiteral("CM_VAL_PGT")});
}

QSqlQuery TCtrPrevisto::AbreLista(const TFiltroRecebimentos& f) const
{
    const TConsultaRecebimentos c = Lista(f);
    return Sql::Consulta(m_p.DBAUTO(), c.sSql, c.valores);
}

TCentavos TCtrPrevisto::Total(const TFiltroRecebimentos& f) const
{
    return somas(Lista(f), {QStringLiteral("CM_VAL_PGT")}).value(0);
}

bool TCtrPrevisto::GravaBomPara(int iCodPgt, const QDate& data)
{
    TUnitOfWork u(m_p.DBAUTO());
    if (TPagamentosVenda(m_p).Altera(iCodPgt, {{QStringLiteral("CM_BOM_PAR"), data}}) != 1)
        return false;
    lanca(iCodPgt);
    u.Confirma();
    return true;
}

void TCtrPrevisto::Recebe(int iLinhas, int iCodFatura, const RecebimentoDocumento::Abre& abre)
{
    if (iLinhas < 1) {
        m_p.Mensagens().Informacao(SemLinhas(), kAviso);
        return;
    }
    RecebimentoDocumento::AbrePrevisto(m_p, iCodFatura, abre,
                                       s("Existe um problema seu CAIXA AUTOMÁTICO. Entre em contato com a ZAVOR."), kAviso);
}

bool TCtrPrevisto::AlteraBomPara(int iLinhas, int iCodPgt, const QDate& atual, const RecebimentoDocumento::Escolhe& escolhe)
{
    if (iLinhas < 1)
        return false;
    const QString sAtual = atual.isValid() ? AltPgt::DataCurta(atual) : QString();
    const QVariant escolha = escolhe(QStringLiteral("TFrmAltBomParaPgt"), {{"sObs", sAtual}});
    if (!escolha.isValid())
        return false;
    const QDate nova = QDate::fromString(escolha.toString(), QStringLiteral("dd/MM/yyyy"));
    if (!nova.isValid())
        return false;
    if (!GravaBomPara(iCodPgt, nova)) {
        m_p.Mensagens().Informacao(AlteradoEmOutraEstacao(), kAviso);
        return false;
    }
    return true;
}

bool TCtrPrevisto::AlteraObservacao(int iLinhas, int iCodPgt, int iCodFatura, QString& sObs, const RecebimentoDocumento::Escolhe& escolhe)
{
    if (iLinhas < 1)
        return false;
    QString sGravada;
    if (RecebimentoDocumento::AlteraObservacao(m_p, iCodPgt, sObs, iCodFatura, escolhe, &sGravada)
        != RecebimentoDocumento::TObservacao::Gravada)
        return false;
    sObs = sGravada;
    return true;
}
