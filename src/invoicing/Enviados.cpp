// The sent-to-cash and sent-to-portfolio lists of a customer.
#include "invoicing/Enviados.h"

#include "core/StatusDocumento.h"
#include "database/Sql.h"
#include "context/DMPrincipal.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"

#include <QSqlQuery>
#include <QVariant>
#include "core/Dinheiro.h"

TEnviados::TEnviados(TDMPrincipal& principal, bool bCarteiraLista) : bCarteira(bCarteiraLista), m_p(principal) {}

void TEnviados::Abre(int iCodCli)
{
    Linhas.clear();
    const QString st = bCarteira ? Codigo(TStatusDocumento::Carteira) : Codigo(TStatusDocumento::Caixa);
    QSqlQuery c = Sql::Consulta(m_p.DBAUTO(), QStringLiteral("SELECT CM_RAZ_SOC, CM_CNPJ_CLI FROM TAB_CAD_CLI WHERE CM_COD_CLI = ?"),
                                {iCodCli});
    const bool achou = c.next();
    sCliente = achou ? c.value(0).toString() : QString();
    sCnpj = achou ? c.value(1).toString() : QString();
    QSqlQuery q = Sql::Consulta(
        m_p.DBAUTO(),
        QStringLiteral(
            "SELECT CAST('FRANQUIA' AS VARCHAR(10)) AS TIPO, CM_COD_OS AS CODPK, CAST(CM_NUM_OS AS VARCHAR(20)) AS NUMERO, "
            "CAST(COALESCE(CM_VEC, '') || ' ' || COALESCE(CM_PLC_VEC, '') AS VARCHAR(300)) AS COMPLEMENTO, "
            "CAST(CM_FRAN_QUIA AS NUMERIC(18,2)) AS TOTAL, CM_DAT_SAI AS DATA "
            "FROM TAB_CAD_OS WHERE CM_STA_TUS = ? AND CM_COD_CLI = ? AND CM_COD_SEG > 0 "
            "UNION SELECT CAST('OS' AS VARCHAR(10)), CM_COD_OS, CAST(CM_NUM_OS AS VARCHAR(20)), "
            "CAST(COALESCE(CM_VEC, '') || ' ' || COALESCE(CM_PLC_VEC, '') AS VARCHAR(300)), CAST(CM_VAL_TOT AS NUMERIC(18,2)), "
            "CM_DAT_SAI FROM TAB_CAD_OS WHERE CM_STA_TUS = ? AND CM_COD_CLI = ? AND COALESCE(CM_COD_SEG, 0) <= 0 "
            "UNION SELECT CAST('VENDA' AS VARCHAR(10)), CM_COD_VND, CAST(CM_NUM_ORC AS VARCHAR(20)), "
            "CAST('CPF:' || COALESCE(CM_CPF_CLI, '') AS VARCHAR(300)), CAST(CM_VAL_TOT AS NUMERIC(18,2)), "
            "CAST(CM_DAT_VND AS DATE) FROM TAB_VND_BAL WHERE CM_STA_TUS = ? AND CM_COD_CLI = ? "
            "ORDER BY 1, 2"),
        {st, iCodCli, st, iCodCli, st, iCodCli});
    while (q.next()) {
        TEnviado e;
        e.doc.sTipo = q.value(0).toString().trimmed();
        e.doc.iCodPK = q.value(1).toInt();
        e.doc.sNumero = q.value(2).toString();
        e.sComplemento = q.value(3).toString();
        e.doc.iValor = TCentavos::DeReais(q.value(4).toDouble());
        e.data = q.value(5).toDate();
        Linhas << e;
    }
}

TCentavos TEnviados::TotalCarteira(int iCodCli) const
{
    const auto soma = [&](const QString& sql) {
        return TCentavos::DeReais(Sql::Primeiro(m_p.DBAUTO(), sql, {iCodCli, Codigo(TStatusDocumento::Carteira)}).toDouble());
    };
    const TCentavos vendas =
        soma(QStringLiteral("SELECT COALESCE(SUM(CM_VAL_TOT), 0) FROM TAB_VND_BAL WHERE CM_COD_CLI = ? AND CM_STA_TUS = ?"));
    const TCentavos primeiro =
        soma(QStringLiteral("SELECT COALESCE(SUM(CM_VAL_TOT), 0) FROM TAB_CAD_OS WHERE CM_COD_CLI = ? AND CM_STA_TUS = ?")) +
        vendas;
    const TCentavos segundo = soma(QStringLiteral("SELECT COALESCE(SUM(IIF(CM_COD_SEG > 0, CM_FRAN_QUIA, CM_VAL_TOT)), 0) "
                                               "FROM TAB_CAD_OS WHERE CM_COD_CLI = ? AND CM_STA_TUS = ?")) +
                           vendas;
    return segundo.Positivo() ? segundo : primeiro;
}

TCentavos TEnviados::TotalMarcado(const QSet<int>& marcados) const
{
    TCentavos t;
    for (int i : marcados)
        if (i >= 0 && i < Linhas.size())
            t += Linhas.at(i).doc.iValor;
    return t;
}

QString TEnviados::Chave(const TDocumentoFatura& d)
{
    return d.sTipo + QLatin1Char(';') + QString::number(d.iCodPK);
}

QStringList TEnviados::Escolhe(const QSet<int>& marcados) const
{
    QStringList r;
    for (int i = 0; i < Linhas.size(); ++i)
        if (marcados.contains(i))
            r << Chave(Linhas.at(i).doc);
    if (r.isEmpty())
        m_p.Mensagens().Aviso(s("Nenhum envio marcado para ser recebido."), kAviso);
    return r;
}

bool TEnviados::Adiciona(int iCodFatura, const QSet<int>& marcados)
{
    IMensagens& msg = m_p.Mensagens();
    QList<TDocumentoFatura> docs;
    for (int i = 0; i < Linhas.size(); ++i)
        if (marcados.contains(i))
            docs << Linhas.at(i).doc;
    if (docs.isEmpty()) {
        msg.Aviso(s("Nenhum envio marcado para ser adicionado."), kAviso);
        return false;
    }
    if (!msg.Pergunta(s("Deseja incluir os envios marcados na fatura?"), kPergunta))
        return false;
    TFatura fatura(m_p);
    if (!fatura.Abre(iCodFatura))
        return false;
    const int n = fatura.AdicionaDocumentos(docs, bCarteira);
    if (!bCarteira && n > 0)
        msg.Aviso(s("Itens incluídos com sucesso."), kAviso);
    return true;
}
