#include "payables/LancDespesasProd.h"

#include "context/DMPrincipal.h"
#include "core/Mensagens.h"
#include "core/StatusDocumento.h"
#include "core/Utf8.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"
#include "money/LancamentosFinanceiros.h"

#include <QSqlQuery>

namespace {
QString tipoDespesaProd(int iTipo)
{
    switch (iTipo) {
    case 1: return QStringLiteral("RECEBIMENTOS");
    case 2: return QStringLiteral("FIXA");
    case 3: return QStringLiteral("VARIAVEL");
    case 4: return QStringLiteral("PESSOA");
    case 5: return QStringLiteral("IMPOSTO");
    default: return {};
    }
}
} // namespace

void TLancDespesasProd::CalcTotais()
{
    Despesas.clear();
    lancado = TCentavos();
    QSqlQuery q = Sql::Consulta(
        m_p.DBAUTO(),
        QStringLiteral("SELECT C.CM_COD_CONTA, C.CM_COD_TIP_CTA, C.CM_STA_TUS, C.CM_DAT_LANC, C.CM_DAT_VENC, C.CM_VALOR, D.CM_DESCR, "
                       "C.CM_PARCELA, G.CM_CATEG_CTA, B.CM_NOME_CTA, C.CM_TIP_ORIG_DEST, "
                       "CASE C.CM_TIP_ORIG_DEST WHEN 'CLIENTE' THEN CL.CM_RAZ_SOC WHEN 'FORNECEDOR' THEN F.CM_RAZ_SOC "
                       "WHEN 'FUNCIONARIO' THEN FU.CM_NOM_FUN WHEN 'OUTRO' THEN O.CM_DESCR ELSE '' END "
                       "FROM TAB_CONTAS C JOIN TAB_TIP_CTA T ON T.CM_COD_TIP_CTA = C.CM_COD_TIP_CTA "
                       "JOIN TAB_CAD_DESCR_CTA D ON D.CM_COD_DESCR_CTA = C.CM_COD_DESCR_CTA "
                       "JOIN TAB_CATEG_CTA G ON G.CM_COD_CATEG_CTA = C.CM_COD_CATEG_CTA "
                       "JOIN TAB_CAD_BCO B ON B.CM_COD_BCO = C.CM_COD_BCO_CTA "
                       "LEFT JOIN TAB_CAD_CLI CL ON CL.CM_COD_CLI = C.CM_COD_CLI LEFT JOIN TAB_CAD_FOR F ON F.CM_COD_FOR = C.CM_COD_FOR "
                       "LEFT JOIN TAB_CAD_FUN FU ON FU.CM_COD_FUN = C.CM_COD_FUN "
                       "LEFT JOIN TAB_CAD_ORIG_DEST_CTA O ON O.CM_COD_ORIG_DEST = C.CM_COD_ORIG_DEST "
                       "WHERE C.CM_COD_NF = ? ORDER BY C.CM_COD_CONTA"),
        {iCodEntrada});
    while (q.next()) {
        TDespesaEntradaProd d;
        d.iCodConta = q.value(0).toInt();
        d.iTipo = q.value(1).toInt();
        const bool bPago = q.value(2).toString().trimmed() == Codigo(TStatusConta::Pago);
        d.vencimento = bPago ? q.value(3).toDate() : q.value(4).toDate();
        d.valor = TCentavos::DeColuna(q.value(5));
        const QString sParcela = q.value(7).toString().trimmed();
        d.sDescricao = q.value(6).toString().trimmed();
        if (!sParcela.isEmpty() && sParcela != QLatin1String("1/1"))
            d.sDescricao += QLatin1Char('(') + sParcela + QLatin1Char(')');
        d.sTipo = tipoDespesaProd(d.iTipo);
        d.sCategoria = q.value(8).toString().trimmed();
        d.sConta = q.value(9).toString().trimmed();
        d.sTipoOrig = q.value(10).toString().trimmed();
        d.sNomeOrig = q.value(11).toString().trimmed();
        lancado += d.valor;
        Despesas.append(d);
    }
    falta = entrada - lancado;
}

bool TLancDespesasProd::Exclui(int iLinha)
{
    IMensagens& msg = m_p.Mensagens();
    if (iLinha < 0 || iLinha >= Despesas.size()) {
        msg.Aviso(s("Nenhuma despesa na grade para ser excluída."), kAviso);
        return false;
    }
    if (!msg.Pergunta(s("Deseja excluir essa despesa?"), kPergunta))
        return false;
    {
        TUnitOfWork u(m_p.DBAUTO());
        TLancamentosFinanceiros(m_p).Apaga(Despesas.at(iLinha).iCodConta);
        u.Confirma();
    }
    msg.Aviso(s("Despesa excluída com sucesso."), kAviso);
    CalcTotais();
    return true;
}
