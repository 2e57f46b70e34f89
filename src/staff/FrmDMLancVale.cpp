/*
 * Prints salary advances in three forms: a blank receipt, one chosen advance or the month's list.
 * The mode flags pick the layout in layout() and the data in prepara, which must test them in the
 * same order. Viewing and PDF share both through TRelatorio::Emite. The caller sets the flags and
 * fields before either call.
 */
#include "staff/FrmDMLancVale.h"

#include "context/DMPrincipal.h"
#include "core/Texto.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "reports/Relatorio.h"
#include "staff/Vales.h"

#include <QFileInfo>
#include <QSqlQuery>

// bSelecionado wins over bDoMes, and with neither set the blank receipt is used.
QString TFrmDMLancVale::layout() const
{
    if (bSelecionado)
        return QStringLiteral("ValeSelecionado");
    if (bDoMes)
        return QStringLiteral("Vales");
    return QStringLiteral("ValesEmBranco");
}

// The amount appears twice, as figures with two decimals (1250.5 gets the decimals 50) and in
// words between brackets. The date is inserted as received, so the caller formats it.
QString TFrmDMLancVale::Declaracao(const QString& sNome, double dValor, const QString& sData) const
{
    return QStringLiteral("Eu, ") + sNome + QStringLiteral(", ") + QStringLiteral("declaro ter recebido o adiantamento salarial")
           + QStringLiteral(" ") + QStringLiteral("(vale) no valor de R$ ") + Texto::FormatFloat(QStringLiteral("#,##0.00"), dValor)
           + QStringLiteral(" ") + QStringLiteral("(") + Texto::extenso(dValor, m_p.Mensagens()) + QStringLiteral(") ")
           + QStringLiteral("na data de ") + sData + QStringLiteral(".");
}

bool TFrmDMLancVale::prepara(TRelatorio& r)
{
    try {
        r.DefineEmpresa();
        QList<QVariantMap> linhas;
        if (bSelecionado) {
            // The LEFT JOIN keeps an advance whose professional is not found; the name is then
            // empty. Values are read by position below, so the SELECT order matters: 0 is the
            // date, 1 the amount and 4 the name.
            QSqlQuery q = Sql::Consulta(m_p.DBAUTO(),
                                        QStringLiteral("SELECT V.CM_DAT_VAL, V.CM_VAL_PGT, V.CM_ESP_CIE, V.CM_PAG_POR, F.CM_NOM_FUN "
                                                       "FROM TAB_CAD_VAL V LEFT JOIN TAB_CAD_FUN F ON F.CM_COD_FUN = V.CM_COD_FUN "
                                                       "WHERE V.CM_COD_VAL = ?"),
                                        {iCodVal});
            // If no advance has this code, the report gets neither a row nor the Declaracao
            // parameter, and preparation still returns true.
            if (q.next()) {
                const QString data = q.value(0).toDate().toString(QStringLiteral("dd/MM/yyyy"));
                const QString nome = q.value(4).toString().trimmed();
                // Converted once, so the row and the declaration show the same amount.
                const double valor = TCentavos::DeColuna(q.value(1)).Reais();
                linhas << QVariantMap{{QStringLiteral("CM_DAT_VAL"), q.value(0).toDate()},
                                      {QStringLiteral("CM_VAL_PGT"), valor},
                                      {QStringLiteral("CM_ESP_CIE"), q.value(2).toString().trimmed()},
                                      {QStringLiteral("CM_PAG_POR"), q.value(3).toString().trimmed()},
                                      {QStringLiteral("NomeProfissional"), nome}};
                r.DefineParametro(QStringLiteral("Declaracao"), Declaracao(nome, valor, data));
            }
        } else if (bDoMes) {
            // The window's own list: the same selection.
            for (const TVales::TVale& v : TVales(m_p).Lista(iCodFun, iMes2, iAno, bChkBoxMes))
                linhas << QVariantMap{{QStringLiteral("CM_DAT_VAL"), v.data},
                                      {QStringLiteral("CM_VAL_PGT"), v.valor.Reais()},
                                      {QStringLiteral("CM_ESP_CIE"), v.sEspecie},
                                      {QStringLiteral("CM_PAG_POR"), v.sPagoPor},
                                      {QStringLiteral("CM_NOME_CTA"), v.sConta}};
            r.DefineParametro(QStringLiteral("lblIni"), sDataIni);
            r.DefineParametro(QStringLiteral("lblFim"), sDataFim);
            r.DefineParametro(QStringLiteral("lblTotal"), sValTot);
            // Without the month filter the list is every month's: the period stays covered.
            r.DefineParametro(QStringLiteral("periodo"), bChkBoxMes);
            // The list belongs to one professional, so the name is a single parameter here instead
            // of a field in each row. An unknown code gives an empty name.
            r.DefineParametro(QStringLiteral("NomeProfissional"),
                              Sql::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT CM_NOM_FUN FROM TAB_CAD_FUN WHERE CM_COD_FUN = ?"), {iCodFun})
                                  .toString()
                                  .trimmed());
        }
        // Reached in all three modes; for the blank receipt the list is empty and only the company
        // data has been set.
        r.DefineDados(TDadosRelatorio::DasLinhas(linhas));
    } catch (const TErroBanco& e) {
        m_erro = e.Mensagem();
        return false;
    }
    return true;
}

bool TFrmDMLancVale::Imprimir(QWidget* pai)
{
    return TRelatorio::Emite(
        m_p, layout(), [this](TRelatorio& r) { return prepara(r); }, [pai](TRelatorio& r) { return r.Visualiza(pai); }, m_erro);
}

bool TFrmDMLancVale::GerarPDF(const QString& sCaminho)
{
    const bool ok = TRelatorio::Emite(
        m_p, layout(), [this](TRelatorio& r) { return prepara(r); }, [&](TRelatorio& r) { return r.GeraPDF(sCaminho); }, m_erro);
    // A true result from Emite is not enough: the file must also exist under the path CaminhoPDF
    // gives.
    return ok && QFileInfo::exists(TRelatorio::CaminhoPDF(sCaminho));
}
