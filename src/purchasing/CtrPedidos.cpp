/*
 * Turns the order filter into one FROM and WHERE text with its bound values, which the list and
 * the total share, so that both cover the same orders. The item query depends on the supplier-code
 * setting to choose where its extra code comes from. The status change settles the delivery
 * forecast with the user first and leaves the writing to PedidoProd.
 */
#include "purchasing/CtrPedidos.h"

#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "database/Sql.h"
#include "database/SqlLinhas.h"
#include "context/DMPrincipal.h"
#include "context/FiltroLike.h"
#include "purchasing/PedidoProd.h"

namespace CtrPedidos {

namespace {

// Each "?" added to the text must have its value appended to v at the same step, since binding is
// by position. The callers put their own SELECT before the text and rely on its aliases P and F.
QString condicoesCtrPedidos(const TFiltroPedidos& f, QVariantList& v)
{
    // The constant condition lets each filter below start with AND, whichever of them is present.
    QString w = s(" FROM TAB_CAD_PED P JOIN TAB_CAD_FOR F ON F.CM_COD_FOR = P.CM_COD_FOR WHERE 1 = 1");
    if (f.iCodFor > 0) {
        w += s(" AND P.CM_COD_FOR = ?");
        v << f.iCodFor;
    }
    if (!f.bTodasSit) {
        QStringList in;
        const QList<QPair<bool, TStatusPedido>> sit = {{f.bCriados, TStatusPedido::Criado},
                                                       {f.bEnviados, TStatusPedido::Enviado},
                                                       {f.bCancelados, TStatusPedido::Cancelado},
                                                       {f.bAguardando, TStatusPedido::AguardandoEntrega}};
        for (const auto& p : sit)
            if (p.first) {
                in << s("?");
                v << Codigo(p.second);
            }
        // With no box on the condition is false, because an empty IN list is not valid SQL. With
        // bCriados and bEnviados on it becomes IN (?, ?) and v receives their two codes.
        w += in.isEmpty() ? s(" AND 1 = 0") : s(" AND P.CM_SIT_CAO IN (") + in.join(s(", ")) + QLatin1Char(')');
    }
    if (!f.bTodasOri) {
        QStringList in;
        const QList<QPair<bool, QString>> ori = {{f.bEstoque, PedidoProd::OrigemEstoque()},
                                                 {f.bServicos, PedidoProd::OrigemServico()},
                                                 {f.bVendas, PedidoProd::OrigemVenda()}};
        for (const auto& p : ori)
            if (p.first) {
                in << s("?");
                v << p.second;
            }
        w += in.isEmpty() ? s(" AND 1 = 0") : s(" AND P.CM_ORI_GEM IN (") + in.join(s(", ")) + QLatin1Char(')');
    }
    if (!f.sNumero.trimmed().isEmpty()) {
        w += s(" AND P.CM_NR_PED LIKE ") + FiltroLike::kParametro + FiltroLike::kEscape;
        const QString t = f.sNumero.trimmed();
        // Cutting the first character drops the leading wildcard, so the number has to start with
        // the text. This relies on Contem putting exactly one character before it.
        v << (f.bTem ? FiltroLike::Contem(t) : FiltroLike::Contem(t).mid(1));
    }
    if (!f.bSemPeriodo) {
        // Both ends of the period are included. Over the forecast, an order whose CM_DAT_PREV is
        // null is left out, as BETWEEN is not true for null.
        w += f.bPrevisao ? s(" AND P.CM_DAT_PREV BETWEEN ? AND ?") : s(" AND P.CM_DAT_PED BETWEEN ? AND ?");
        v << f.de << f.ate;
    }
    return w;
}

} // namespace

// A mixed choice, such as three boxes on and one off, passes through untouched. When bTodas is
// already on, nothing changes either, whatever the boxes hold. The pointers are dereferenced
// unchecked, so none may be null.
void ConfereCaixas(bool& bTodas, QList<bool*> caixas, const QString& sQual, IMensagens& msg)
{
    bool bAlguma = false, bTodasLigadas = true;
    for (bool* c : caixas) {
        bAlguma = bAlguma || *c;
        bTodasLigadas = bTodasLigadas && *c;
    }
    if (!bTodas && bTodasLigadas)
        bTodas = true;
    if (!bTodas && !bAlguma) {
        msg.Aviso(s("Necessário selecionar alguma opção de filtro/") + sQual + s("."), kAviso);
        bTodas = true;
        for (bool* c : caixas)
            *c = true;
    }
}

QList<QVariantMap> Lista(TDMPrincipal& dm, const TFiltroPedidos& f)
{
    QVariantList v;
    const QString w = condicoesCtrPedidos(f, v);
    // Indexed by the value of TOrdem, so both must keep the same order: Total is 3 and picks
    // P.CM_TOT_PED. A column name cannot be bound, hence this fixed list.
    static const char* const kOrdensCtrPedidos[] = {"P.CM_DAT_PED", "P.CM_DAT_PREV", "P.CM_NR_PED", "P.CM_TOT_PED",
                                                    "P.CM_SIT_CAO", "P.CM_ORI_GEM",  "F.CM_RAZ_SOC"};
    const QString ordem = QLatin1String(kOrdensCtrPedidos[int(f.ordem)]) + (f.bOrderDesc ? s(" DESC") : QString());
    // CM_COD_PED closes the sort, always ascending, so orders with equal dates or totals keep a
    // steady sequence.
    return Sql::Linhas(dm.DBAUTO(),
                       s("SELECT P.CM_COD_PED, P.CM_DAT_PED, P.CM_DAT_PREV, P.CM_NR_PED, P.CM_TOT_PED, P.CM_SIT_CAO, P.CM_ORI_GEM, "
                         "P.CM_NUM_ORG, P.CM_COD_FOR, P.CM_FOR_NEC, F.CM_RAZ_SOC, "
                         "(SELECT COUNT(*) FROM TAB_ITE_PED I WHERE I.CM_COD_PED = P.CM_COD_PED) AS PRODUTOS")
                           + w + s(" ORDER BY ") + ordem + s(", P.CM_COD_PED"),
                       v);
}

TCentavos Total(TDMPrincipal& dm, const TFiltroPedidos& f)
{
    QVariantList v;
    const QString w = condicoesCtrPedidos(f, v);
    // SUM over no rows gives null; COALESCE makes the total of an empty list 0.
    return TCentavos::DeColuna(Sql::Primeiro(dm.DBAUTO(), s("SELECT COALESCE(SUM(P.CM_TOT_PED), 0)") + w, v));
}

QString CodigoExtra(TDMPrincipal& dm)
{
    // Trimmed so that a value padded with blanks still equals the "F" that Itens compares it with.
    return Sql::Primeiro(dm.DBAUTO(), s("SELECT FIRST 1 CM_INC_COD_AUT FROM TAB_CON_FIG")).toString().trimmed();
}

QList<QVariantMap> Itens(TDMPrincipal& dm, int iCodPed)
{
    const bool bFornec = CodigoExtra(dm) == QLatin1String("F");
    // FIRST 1 keeps the subquery to a single value when the supplier has several codes for the
    // product; more than one row there would make the statement fail. It gives null when there is
    // no code. Every setting other than "F" takes the product's CM_COD_AUT.
    const QString extra = bFornec ? s("(SELECT FIRST 1 X.CM_COD_PROD FROM TAB_FOR_NEC_PROD X WHERE X.CM_COD_EST = I.CM_COD_EST "
                                      "AND X.CM_COD_FOR = C.CM_COD_FOR)")
                                  : s("P.CM_COD_AUT");
    return Sql::Linhas(dm.DBAUTO(),
                       s("SELECT I.*, ") + extra
                           + s(" AS CODIGOEXTRA, FB.CM_DES_FAB AS FABRICANTE FROM TAB_ITE_PED I "
                               "JOIN TAB_CAD_PED C ON C.CM_COD_PED = I.CM_COD_PED JOIN TAB_CAD_PROD P ON P.CM_COD_EST = I.CM_COD_EST "
                               "LEFT JOIN TAB_CAD_FAB FB ON FB.CM_COD_FAB = P.CM_COD_FAB WHERE I.CM_COD_PED = ? ORDER BY I.CM_COD_ITE_PED"),
                       {iCodPed});
}

bool AlteraSituacao(TDMPrincipal& dm, int iCodPed, TStatusPedido situacao)
{
    // Stays an invalid date unless one is accepted below, and is passed on like that for the other
    // statuses and when the order keeps its stored forecast.
    QDate previsao;
    if (situacao == TStatusPedido::AguardandoEntrega) {
        QDate d = dm.DataServidor();
        if (dm.Mensagens().InformeData(dm, s("PREVISÃO DE ENTREGA"), d) && d.isValid()) {
            // Only an earlier date asks: with the server on the 10th, the 9th asks and the 10th
            // does not. A refusal ends the change before anything is written, even if the order
            // already has a forecast.
            if (dm.DataServidor() > d
                && !dm.Mensagens().Pergunta(s("A data informada é menor que a data de hoje. Deseja continuar?"), kPergunta))
                return false;
            previsao = d;
        } else if (Sql::Primeiro(dm.DBAUTO(), s("SELECT CM_DAT_PREV FROM TAB_CAD_PED WHERE CM_COD_PED = ?"), {iCodPed}).isNull()) {
            dm.Mensagens().Aviso(s("Necessário informar a previsão de entrega."), kAviso);
            return false;
        }
    }
    return PedidoProd::AlteraSituacao(dm, iCodPed, situacao, previsao);
}

} // namespace CtrPedidos
