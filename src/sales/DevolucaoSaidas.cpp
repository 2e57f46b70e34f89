#include "sales/DevolucaoSaidas.h"

#include "core/FormaPagamento.h"
#include "core/Mensagens.h"
#include "core/StatusDocumento.h"
#include "core/Utf8.h"
#include "database/Sql.h"
#include "sales/Devolucao.h"
#include "context/DMPrincipal.h"

#include <QSqlQuery>
#include <QStringList>

namespace {

int numeroSaidas(const QString& sTexto)
{
    bool ok = false;
    const int n = sTexto.trimmed().toInt(&ok);
    return ok ? n : -1;
}

QString contemSaidas(const QString& sTexto) { return QLatin1Char('%') + sTexto.trimmed() + QLatin1Char('%'); }

} // namespace

QList<TSaidaProd> DevolucaoSaidas::Filtra(TDMPrincipal& principal, const TFiltroSaidas& f)
{
    using namespace Devolucao;
    const QStringList st = {Codigo(TStatusDocumento::Faturada), Codigo(TStatusDocumento::Carteira),
                            Codigo(TStatusDocumento::Quitada)};
    QVariantList valores;
    const QString sUniao = QStringLiteral(
        "SELECT P.CM_COD_EST AS CODEST, P.CM_COD_PEC AS CODIGO, P.CM_DES_PEC AS DESCRICAO, CAST(P.CM_QTD_POS AS NUMERIC(18,3)) "
        "AS QTD, P.CM_VAL_UNI AS VALUNIT, P.CM_VAL_TOT AS TOTAL, CAST(? AS VARCHAR(10)) AS TIPO, O.CM_NUM_OS AS NUMERO, "
        "O.CM_DAT_SAI AS DATA, O.CM_COD_CLI AS CODCLI, O.CM_NOM_CLI AS NOMECLI, 1 AS ITEM FROM TAB_PEC_OS P JOIN TAB_CAD_OS O "
        "ON O.CM_COD_OS = P.CM_COD_OS WHERE O.CM_TIP = ? AND O.CM_STA_TUS IN (?, ?, ?) "
        "UNION ALL SELECT S.CM_COD_SV, S.CM_COD_SVS, S.CM_DES_SOS, CAST(S.CM_QTD_SV AS NUMERIC(18,3)), S.CM_VAL_SVS, "
        "S.CM_VAL_TOT, CAST(? AS VARCHAR(10)), O.CM_NUM_OS, O.CM_DAT_SAI, O.CM_COD_CLI, O.CM_NOM_CLI, 2 FROM TAB_SVC_OS S JOIN TAB_CAD_OS O ON "
        "O.CM_COD_OS = S.CM_COD_OS WHERE O.CM_TIP = ? AND O.CM_STA_TUS IN (?, ?, ?) "
        "UNION ALL SELECT I.CM_COD_EST, I.CM_COD_ITE, I.CM_DES_ITE, I.CM_QTD_ITE, I.CM_VAL_UNI, I.CM_VAL_TOT, CAST(? AS VARCHAR(10)), V.CM_NUM_ORC, "
        "CAST(V.CM_DAT_VND AS DATE), V.CM_COD_CLI, V.CM_NOM_CLI, 1 FROM TAB_ITE_VND I JOIN TAB_VND_BAL V ON V.CM_COD_VND = "
        "I.CM_COD_VND WHERE V.CM_TIPO = ? AND V.CM_STA_TUS IN (?, ?, ?)");
    valores << kOs << kOs << st[0] << st[1] << st[2] << kOs << kOs << st[0] << st[1] << st[2] << kVenda << kVenda << st[0]
            << st[1] << st[2];
    QStringList cond;
    if (f.iCodCliSel >= 1) {
        cond << QStringLiteral("CODCLI = ?");
        valores << f.iCodCliSel;
    }
    // A registered product and a registered service each keep to their own lines.
    if (f.iCodProdSel > 0) {
        cond << QStringLiteral("CODEST = ? AND ITEM = 1");
        valores << f.iCodProdSel;
    } else if (f.iCodSvSel > 0) {
        cond << QStringLiteral("CODEST = ? AND ITEM = 2");
        valores << f.iCodSvSel;
    }
    const QList<QPair<QString, QString>> textos{{QStringLiteral("DESCRICAO"), f.sDesProd},
                                                {QStringLiteral("CODIGO"), f.sCodProd},
                                                {QStringLiteral("DESCRICAO"), f.sDesSv},
                                                {QStringLiteral("CODIGO"), f.sCodSv}};
    for (const auto& [coluna, texto] : textos) {
        if (texto.trimmed().isEmpty())
            continue;
        cond << coluna + QStringLiteral(" LIKE ?");
        valores << contemSaidas(texto);
    }
    const int iOs = numeroSaidas(f.sNumOs), iVnd = numeroSaidas(f.sNumVnd);
    if (iOs > 0) {
        cond << QStringLiteral("TIPO = ? AND NUMERO = ?");
        valores << kOs << iOs;
    }
    if (iVnd > 0) {
        cond << QStringLiteral("TIPO = ? AND NUMERO = ?");
        valores << kVenda << iVnd;
    }
    if (!f.bSemFiltro) {
        cond << QStringLiteral("DATA BETWEEN ? AND ?");
        valores << f.de << f.ate;
    }
    const QString sql = QStringLiteral("SELECT CODEST, CODIGO, DESCRICAO, QTD, VALUNIT, TOTAL, TIPO, NUMERO, DATA, CODCLI, "
                                       "NOMECLI FROM (")
                        + sUniao + QStringLiteral(")")
                        + (cond.isEmpty() ? QString() : QStringLiteral(" WHERE ") + cond.join(QStringLiteral(" AND ")))
                        + QStringLiteral(" ORDER BY DATA DESC, NUMERO DESC");
    QList<TSaidaProd> r;
    QSqlQuery q = Sql::Consulta(principal.DBAUTO(), sql, valores);
    while (q.next()) {
        TSaidaProd l;
        l.iCodEst = q.value(0).isNull() ? -1 : q.value(0).toInt();
        l.sCodigo = q.value(1).toString();
        l.sDescricao = q.value(2).toString();
        l.dQtd = q.value(3).toDouble();
        l.iValUnit = TCentavos::DeColuna(q.value(4));
        l.iTotal = TCentavos::DeColuna(q.value(5));
        l.sTipo = q.value(6).toString().trimmed();
        l.iNumero = q.value(7).isNull() ? -1 : q.value(7).toInt();
        l.data = q.value(8).toDate();
        l.iCodCli = q.value(9).isNull() ? -1 : q.value(9).toInt();
        l.sNomeCli = q.value(10).toString();
        r << l;
    }
    return r;
}

std::optional<TOrigemDevolucao> DevolucaoSaidas::Seleciona(TDMPrincipal& principal, const TSaidaProd* linha)
{
    using namespace Devolucao;
    IMensagens& msg = principal.Mensagens();
    if (!linha || linha->iNumero <= 0) {
        msg.Aviso(s("Não foi selecionado um PRODUTO. Tente novamente"), kAviso);
        return std::nullopt;
    }
    QSqlDatabase db = principal.DBAUTO();
    const bool bOs = linha->sTipo == kOs;
    const QVariant cod = Sql::Primeiro(db,
                                       bOs ? QStringLiteral("SELECT CM_COD_OS FROM TAB_CAD_OS WHERE CM_TIP = ? AND CM_NUM_OS = ?")
                                           : QStringLiteral("SELECT CM_COD_VND FROM TAB_VND_BAL WHERE CM_TIPO = ? AND "
                                                            "CM_NUM_ORC = ?"),
                                       {bOs ? kOs : kVenda, linha->iNumero});
    const int iCod = cod.isValid() ? cod.toInt() : -1;
    QSqlQuery q = Sql::Consulta(db,
                                QStringLiteral("SELECT P.CM_TIP_PGT FROM TAB_PGT_VND P WHERE P.CM_COD_FATURA = (SELECT FIRST 1 "
                                               "I.CM_COD_FATURA FROM TAB_ITENS_FATURA I WHERE I.CM_COD_OS = ? AND "
                                               "I.CM_COD_VND = ? ORDER BY I.CM_COD_ITEM_FATURA)"),
                                {bOs ? iCod : -1, bOs ? -1 : iCod});
    bool bSoPrevistos = true;
    while (q.next())
        bSoPrevistos = bSoPrevistos && q.value(0).toString().trimmed() == Codigo(TFormaPagamento::Previsto);
    if (bSoPrevistos) {
        msg.Aviso(s("A origem selecionada contém apenas pagamentos: PREVISTOS.\rPara efetuar o cancelamento, acesse a OS/VENDA "
                    "de origem, Reabra e Cancele."),
                  kAviso);
        return std::nullopt;
    }
    return TOrigemDevolucao{linha->sTipo, linha->iNumero};
}
