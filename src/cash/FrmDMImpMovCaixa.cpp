/*
 * Turns the cash movement list of a window into a printed report. The caller supplies the SQL
 * statement and its bound values; QryMovCaixa runs them again and adds the invoice data to each
 * row, and Relatorio puts those rows, the company's name, the totals and the kind marks into the
 * layout. Imprimir shows the result and throws when either the building or the preview fails. The
 * totals arrive as finished texts and are not summed from the rows, so the caller must keep them
 * in step with the statement.
 */
#include "cash/FrmDMImpMovCaixa.h"

#include "cash/CtrMovCaixa.h"
#include "database/Sql.h"
#include "reports/FrmDMImpCadEmpresa.h"
#include "reports/Relatorio.h"
#include "context/DMPrincipal.h"
#include "ui/PrintGNRDialog.h"
#include "core/Utf8.h"
#include "core/Dinheiro.h"

#include <QDateTime>
#include <QHash>
#include <QSqlRecord>

TFrmDMImpMovCaixa::TFrmDMImpMovCaixa(TDMPrincipal& principal) : m_principal(principal) {}
TFrmDMImpMovCaixa::~TFrmDMImpMovCaixa() = default;

// Each row keeps the columns of the caller's statement under their own names and gains four
// derived ones. The statement has to return CM_COD_FATURA and CM_TIPO, since the invoice and the
// movement's wording are found through them.
TDadosRelatorio TFrmDMImpMovCaixa::QryMovCaixa()
{
    struct TFaturaImp {
        QString numero;
        QString valor;
        QString cliente;
    };
    QHash<int, TFaturaImp> faturas; // one read per invoice, however many movements it has
    QList<QVariantMap> linhas;
    QSqlQuery q = Sql::Consulta(m_principal.DBAUTO(), sSqlLista, valoresLista);
    while (q.next()) {
        const QSqlRecord r = q.record();
        QVariantMap linha;
        for (int i = 0; i < r.count(); ++i)
            linha.insert(r.fieldName(i), r.value(i));
        // A null invoice code becomes 0. It is looked up like the others, and the cache then
        // answers for the rest: three movements of invoice 12 and two without one cost two invoice
        // reads, not five.
        const int fatura = r.value(QStringLiteral("CM_COD_FATURA")).toInt();
        if (!faturas.contains(fatura)) {
            // These defaults stay when no invoice row is found, and they are cached too, so a
            // missing invoice is not searched for again.
            TFaturaImp f{QStringLiteral("0"), QStringLiteral("0,00"), QString()};
            QSqlQuery qf = Sql::Consulta(m_principal.DBAUTO(),
                                         QStringLiteral("SELECT CM_NUM_ERO, COALESCE(CM_TOT_TAL, 0), CM_NOM_CLI "
                                                        "FROM TAB_FATURA WHERE CM_COD_FATURA = ?"),
                                         {fatura});
            if (qf.next()) {
                f.numero = qf.value(0).toString();
                f.valor = TCtrMovCaixa::FormataValor(TCentavos::DeColuna(qf.value(1)));
                f.cliente = qf.value(2).toString();
            }
            faturas.insert(fatura, f);
        }
        // The reference is used only within this pass; a later insert into the hash may move its
        // entries.
        const TFaturaImp& f = faturas[fatura];
        linha.insert(QStringLiteral("movimento"), TCtrMovCaixa::Movimento(r.value(QStringLiteral("CM_TIPO")).toString()));
        linha.insert(QStringLiteral("NumeroFatura"), f.numero);
        linha.insert(QStringLiteral("Valor"), f.valor);
        linha.insert(QStringLiteral("Cliente"), f.cliente);
        linhas << linha;
    }
    return TDadosRelatorio::DasLinhas(linhas);
}

std::unique_ptr<TRelatorio> TFrmDMImpMovCaixa::Relatorio()
{
    m_erro.clear();
    auto relatorio = std::make_unique<TRelatorio>(m_principal, bDetalhada ? QStringLiteral("ImpMovCaixaDetalhado")
                                                                          : QStringLiteral("ImpMovCaixa"));
    // The layout is checked before any rows are read, so an invalid one costs no queries.
    if (!relatorio->Valido()) {
        m_erro = relatorio->Erro();
        return nullptr;
    }
    TFrmDMImpCadEmpresa empresa(m_principal);
    const TDadosRelatorio aut = empresa.QryAut();
    if (!empresa.Erro().isEmpty()) {
        m_erro = empresa.Erro();
        return nullptr;
    }
    relatorio->DefineDados(QryMovCaixa());
    // With no company row there is no index 0 to read, so the name is passed as a null value and
    // the report still prints.
    relatorio->DefineParametro(QStringLiteral("CM_FAN_TAS"), aut.Linhas() > 0 ? aut.Valor(0, QStringLiteral("CM_FAN_TAS")) : QVariant());
    relatorio->DefineParametro(QStringLiteral("lblTitulo"), sTitulo);
    relatorio->DefineParametro(QStringLiteral("lblPeriodo"), sDataPeriodo);
    relatorio->DefineParametro(QStringLiteral("lblEntrada"), sEntrada);
    relatorio->DefineParametro(QStringLiteral("lblSaida"), sSaida);
    relatorio->DefineParametro(QStringLiteral("lblSaldo"), sSaldo);
    relatorio->DefineParametro(QStringLiteral("lblCaixa"), sCaixa);
    // A kind's mark holds its "X" only while its box was ticked.
    const QList<QPair<const char*, bool>> marcas{{"lblXTodos", bTodos},   {"lblXSupri", bSuprimento}, {"lblXCartao", bCartao},
                                                 {"lblBoleto", bBoleto},  {"lblXTroco", bTroco},      {"lblXSangria", bSangria},
                                                 {"lblXDin", bDinhero},   {"lblXCheque", bCheque},    {"lblXDEPDOCTED", bDepTocTed}};
    // Kinds that were not ticked are set to an empty text rather than skipped, so all nine marks
    // are defined on each report.
    for (const auto& m : marcas)
        relatorio->DefineParametro(QString::fromLatin1(m.first), m.second ? QStringLiteral("X") : QString());
    relatorio->DefineParametro(QStringLiteral("emissao"), QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")));
    return relatorio;
}

void TFrmDMImpMovCaixa::Imprimir()
{
    std::unique_ptr<TRelatorio> relatorio = Relatorio();
    if (!relatorio)
        throw TErroImpressora(s("Não foi possível imprimir o MOVIMENTO DE CAIXA: ") + m_erro);
    if (!relatorio->Visualiza())
        throw TErroImpressora(s("Não foi possível imprimir o MOVIMENTO DE CAIXA: ") + relatorio->Erro());
}
