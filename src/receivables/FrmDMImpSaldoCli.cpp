/*
 * Prints the customer balances computed by TCliBloq, as one row per customer or as one row per
 * item with the customer's amounts repeated on it. Layout() derives the report's name from
 * bDetalhada and bDevedores, Dados() shapes the rows to match, and Relatorio() joins both with the
 * caller's texts. Imprimir() and GerarPDF() each build a new report, so the balances are computed
 * again for each output.
 */
#include "receivables/FrmDMImpSaldoCli.h"

#include "core/Texto.h"
#include "reports/Relatorio.h"
#include "context/DMPrincipal.h"

#include <QDateTime>
#include <QHash>

namespace {
QString valorImpSaldoCli(const TCentavos& v)
{
    return Texto::FormatFloat(QStringLiteral("#,##0.00"), v.Reais());
}
} // namespace

TFrmDMImpSaldoCli::TFrmDMImpSaldoCli(TDMPrincipal& principal) : m_p(principal) {}

QString TFrmDMImpSaldoCli::Layout() const
{
    // The suffixes must keep this order, since the result is the report's name: both flags
    // together give "ImpSaldoCliDetalhadoDev".
    return QStringLiteral("ImpSaldoCli") + (bDetalhada ? QStringLiteral("Detalhado") : QString()) +
           (bDevedores ? QStringLiteral("Dev") : QString());
}

TDadosRelatorio TFrmDMImpSaldoCli::Dados()
{
    TCliBloq regras(m_p);
    const QList<TCliBloq::TSaldoCliente> saldos = regras.Saldos(filtro, bPorFantasia);
    QList<QVariantMap> linhas;
    // The columns common to both forms. The open and general amounts are filled for the
    // overdue-only variants too, and the amounts are passed as formatted text, not as numbers.
    const auto cliente = [](const TCliBloq::TSaldoCliente& c) {
        QVariantMap l;
        l.insert(QStringLiteral("CODCLI"), c.iCodCli);
        l.insert(QStringLiteral("NOMECLI"), c.sRazaoSocial);
        l.insert(QStringLiteral("RAZAO"), c.sRazaoSocial);
        l.insert(QStringLiteral("FANTASIA"), c.sFantasia);
        l.insert(QStringLiteral("EMABERTO"), valorImpSaldoCli(c.totais.dEmAberto));
        l.insert(QStringLiteral("ATRASADO"), valorImpSaldoCli(c.totais.dAtrasado));
        l.insert(QStringLiteral("GERAL"), valorImpSaldoCli(c.totais.AReceber()));
        return l;
    };
    if (!bDetalhada) {
        for (const TCliBloq::TSaldoCliente& c : saldos)
            linhas << cliente(c);
        return TDadosRelatorio::DasLinhas(linhas);
    }
    // The items are fetched once for the whole filter and grouped by customer, instead of being
    // asked for customer by customer. Appending keeps the order of Itens() within each group.
    QHash<int, QList<TCliBloq::TItem>> itens;
    for (const TCliBloq::TItem& it : regras.Itens(filtro))
        itens[it.iCodCli] << it;
    for (const TCliBloq::TSaldoCliente& c : saldos) {
        const QVariantMap base = cliente(c);
        // The balances drive the loop: a customer without items gets an empty list and so no row,
        // and items whose customer is not among the balances are not printed.
        for (const TCliBloq::TItem& it : itens.value(c.iCodCli)) {
            // Each item starts from a copy of the customer's columns. Three items give three rows
            // with the same GERAL, so adding that column up over the rows would count it three
            // times.
            QVariantMap l = base;
            l.insert(QStringLiteral("TIPO"), it.sTipo);
            // The printed order names its vehicle.
            l.insert(QStringLiteral("REFERENCIA"), it.parte == TCliBloq::TParte::Ordem
                                                       ? (QStringLiteral("Nº:") + it.sNumero + QStringLiteral(" - VEICULO:") +
                                                          it.sVeiculo + QStringLiteral(" - PLACA:") + it.sPlaca)
                                                             .left(250)
                                                       : it.sReferencia);
            l.insert(QStringLiteral("DATA"), it.data);
            l.insert(QStringLiteral("VALOR"), valorImpSaldoCli(it.dValor));
            linhas << l;
        }
    }
    return TDadosRelatorio::DasLinhas(linhas);
}

std::unique_ptr<TRelatorio> TFrmDMImpSaldoCli::Relatorio()
{
    m_erro.clear();
    auto r = std::make_unique<TRelatorio>(m_p, Layout());
    // Checked before Dados() runs, so no balances are computed for a layout that cannot be used.
    if (!r->Valido()) {
        m_erro = r->Erro();
        return nullptr;
    }
    r->DefineDados(Dados());
    r->DefineParametro(QStringLiteral("lblTitulo"), sTitulo);
    r->DefineParametro(QStringLiteral("lblCliente"), sCliente);
    r->DefineParametro(QStringLiteral("lblPlaca"), sPlaca.trimmed().isEmpty() ? QStringLiteral("TODOS") : sPlaca);
    r->DefineParametro(QStringLiteral("lblAtrasado"), sTotAtrasados);
    if (!bDevedores) {
        r->DefineParametro(QStringLiteral("lblAberto"), sTotAberto);
        r->DefineParametro(QStringLiteral("lblReceber"), sTotReceber);
    }
    r->DefineParametro(QStringLiteral("impresso"),
                       QStringLiteral("Impresso em: ") + QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")));
    return r;
}

bool TFrmDMImpSaldoCli::Imprimir()
{
    std::unique_ptr<TRelatorio> r = Relatorio();
    if (!r)
        return false;
    // A count of 0 or -2 becomes 1 here.
    if (!r->Visualiza(nullptr, qMax(1, iQtdCop))) {
        m_erro = r->Erro();
        return false;
    }
    return true;
}

bool TFrmDMImpSaldoCli::GerarPDF(const QString& sCaminho)
{
    return TRelatorio::GeraPDFCarregado(Relatorio(), sCaminho, m_erro);
}
