#include "receivables/CtrValeCompra.h"

#include "core/Mensagens.h"
#include "core/StatusDocumento.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"
#include "context/DMPrincipal.h"
#include "context/FiltroLike.h"

#include <QStringList>

namespace {

const QStringList& colunasOrdemCtrValeCompra()
{
    static const QStringList c{QStringLiteral("CM_NUM_VALE"),  QStringLiteral("CM_DAT_EMI"),   QStringLiteral("CM_DAT_USO"),
                               QStringLiteral("CM_VALOR"),     QStringLiteral("CM_VALOR_UTI"), QStringLiteral("CM_VAL_TROCO"),
                               QStringLiteral("CM_TROCO"),     QStringLiteral("CM_STA_TUS"),   QStringLiteral("CM_NOM_CLI"),
                               QStringLiteral("CM_CNPJ")};
    return c;
}

// The WHERE part of the filter with its values.
QString condicoesCtrValeCompra(const TFiltroValeCompra& f, QVariantList& valores)
{
    QString w = QStringLiteral(" WHERE 1 = 1");
    const QString sBusca = f.sPesquisa.trimmed();
    if (!sBusca.isEmpty()) {
        const QString padrao = FiltroLike::Contem(sBusca);
        const QString cond = QStringLiteral(" LIKE ") + FiltroLike::kParametro + FiltroLike::kEscape;
        w += QStringLiteral(" AND (CM_NOM_CLI") + cond + QStringLiteral(" OR CM_NUM_VALE") + cond + QStringLiteral(" OR CM_CNPJ") + cond
             + QStringLiteral(")");
        valores << padrao << padrao << padrao;
    }
    using S = TFiltroValeCompra::TSituacao;
    if (f.situacao != S::Todos) {
        w += QStringLiteral(" AND CM_STA_TUS = ?");
        valores << Codigo(f.situacao == S::Emitidos     ? TStatusVale::Emitido
                          : f.situacao == S::Utilizados ? TStatusVale::Utilizado
                                                        : TStatusVale::Cancelado);
    }
    if (!f.bSemPeriodo) {
        w += f.PorDataUso() ? QStringLiteral(" AND CM_DAT_USO BETWEEN ? AND ?") : QStringLiteral(" AND CM_DAT_EMI BETWEEN ? AND ?");
        valores << f.dIni << f.dFim;
    }
    return w;
}

} // namespace

TCtrValeCompra::TConsulta TCtrValeCompra::Lista(const TFiltroValeCompra& f)
{
    TConsulta c;
    c.sSql = QStringLiteral("SELECT CM_COD_VALE_COMPRA, CM_NUM_VALE, CM_DAT_EMI, CM_DAT_USO, CM_VALOR, CM_VALOR_UTI, CM_VAL_TROCO, "
                            "CM_TROCO, CM_STA_TUS, CM_NOM_CLI, CM_CNPJ, CM_OBS FROM TAB_VALE_COMPRA")
             + condicoesCtrValeCompra(f, c.valores);
    const QString ordem = OrdemValida(f.sOrdem) ? f.sOrdem : QStringLiteral("CM_NUM_VALE");
    // The key breaks ties, so that equal values keep one order from one filtering to the next.
    c.sSql += QStringLiteral(" ORDER BY ") + ordem + QStringLiteral(", CM_COD_VALE_COMPRA");
    return c;
}

bool TCtrValeCompra::OrdemValida(const QString& sCampo)
{
    return colunasOrdemCtrValeCompra().contains(sCampo);
}

QSqlQuery TCtrValeCompra::AbreLista(const TFiltroValeCompra& f)
{
    const TConsulta c = Lista(f);
    return Sql::Consulta(m_p.DBAUTO(), c.sSql, c.valores);
}

TCentavos TCtrValeCompra::Total(const TFiltroValeCompra& f)
{
    QVariantList valores;
    const QString sql = QStringLiteral("SELECT SUM(CM_VALOR) FROM TAB_VALE_COMPRA") + condicoesCtrValeCompra(f, valores);
    return TCentavos::DeColuna(Sql::Primeiro(m_p.DBAUTO(), sql, valores));
}

bool TCtrValeCompra::PodeImprimir(int iCodVale, const QString& sStatus)
{
    if (iCodVale < 1) {
        m_p.Mensagens().Aviso(s("Nenhum VALE COMPRA para ser impresso."), kAviso);
        return false;
    }
    if (sStatus.trimmed() == Codigo(TStatusVale::Cancelado)) {
        m_p.Mensagens().Aviso(s("Esse VALE COMPRA foi CANCELADO. Portanto, não poderá ser impresso."), kAviso);
        return false;
    }
    return true;
}

bool TCtrValeCompra::recusaCancelamento(const QString& sStatus)
{
    const QString st = sStatus.trimmed();
    if (st == Codigo(TStatusVale::Utilizado)) {
        m_p.Mensagens().Aviso(s("Esse VALE COMPRA já foi UTILIZADO. Portanto, não poderá ser CANCELADO."), kAviso);
        return true;
    }
    if (st == Codigo(TStatusVale::Cancelado)) {
        m_p.Mensagens().Aviso(s("Esse VALE COMPRA já está CANCELADO."), kAviso);
        return true;
    }
    return false;
}

bool TCtrValeCompra::Cancela(int iCodVale, const QString& sNumero, const QString& sStatus)
{
    if (iCodVale < 1) {
        m_p.Mensagens().Aviso(s("Nenhum VALE COMPRA selecionado para ser cancelado."), kAviso);
        return false;
    }
    if (recusaCancelamento(sStatus))
        return false;
    if (!m_p.Mensagens().Pergunta(s("Deseja cancelar o VALE COMPRA: ") + sNumero.trimmed() + s("?"), kPergunta))
        return false;
    if (!m_p.TemAutorizacao(140))
        return false;
    QSqlDatabase db = m_p.DBAUTO();
    TUnitOfWork u(db);
    const int n = ExecutaComando(db,
                                 QStringLiteral("UPDATE TAB_VALE_COMPRA SET CM_DAT_USO = ?, CM_STA_TUS = ?, CM_VALOR_UTI = 0, "
                                                "CM_VAL_TROCO = 0, CM_TROCO = ? WHERE CM_COD_VALE_COMPRA = ? AND CM_STA_TUS = ?"),
                                 {m_p.DataServidor(), Codigo(TStatusVale::Cancelado), s("Sem troco"), iCodVale,
                                  Codigo(TStatusVale::Emitido)});
    if (n != 1) {
        // Another station got there first: say what the voucher is now.
        const QVariant agora =
            Sql::Primeiro(db, QStringLiteral("SELECT CM_STA_TUS FROM TAB_VALE_COMPRA WHERE CM_COD_VALE_COMPRA = ?"), {iCodVale});
        if (!agora.isValid())
            m_p.Mensagens().Aviso(s("Esse VALE COMPRA não existe mais."), kAviso);
        else if (!recusaCancelamento(agora.toString()))
            m_p.Mensagens().Aviso(s("Esse VALE COMPRA não pôde ser CANCELADO. Filtre novamente e tente outra vez."), kAviso);
        return false;
    }
    u.Confirma();
    return true;
}
