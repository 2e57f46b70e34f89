/*
 * Builds receivables reports from a statement the caller supplies, and shows them or writes them
 * as PDF. Imprimir and GerarPDF both start from Relatorio, which loads the layout, reads the
 * company, takes the rows from Dados and sets the shared parameters. Derived classes give the
 * layout's name and add their own texts in parametros, and may extend each row in completaLinha.
 * Relatorio clears the error text at its start, so Erro describes the latest attempt.
 */
#include "receivables/FrmDMImpCtrChq.h"

#include "core/Dinheiro.h"
#include "core/Utf8.h"
#include "database/Sql.h"
#include "reports/FrmDMImpCadEmpresa.h"
#include "reports/Relatorio.h"
#include "context/DMPrincipal.h"

#include <QDateTime>
#include <QSqlRecord>

TFrmDMImpCtrRecebimentos::TFrmDMImpCtrRecebimentos(TDMPrincipal& principal, const QString& sLayout)
    : m_principal(principal), m_sLayout(sLayout)
{
}

TFrmDMImpCtrRecebimentos::~TFrmDMImpCtrRecebimentos() = default;

// Does nothing by default, so a report that needs only the shared columns does not have to
// override it.
void TFrmDMImpCtrRecebimentos::completaLinha(const QSqlRecord&, QVariantMap&) {}

TDadosRelatorio TFrmDMImpCtrRecebimentos::Dados()
{
    QList<QVariantMap> linhas;
    QSqlQuery q = Sql::Consulta(m_principal.DBAUTO(), sSqlLista, valoresLista);
    while (q.next()) {
        const QSqlRecord r = q.record();
        QVariantMap linha;
        // Each field goes in under its own name, so the layout can use any column of the
        // statement. The entries added below are extra names for values the layout expects in a
        // set form.
        for (int i = 0; i < r.count(); ++i)
            linha.insert(r.fieldName(i), r.value(i));
        // The customer's name is cut to its first 50 characters here; the field copied under its
        // original name keeps its full length.
        linha.insert(QStringLiteral("Cliente"), r.value(QStringLiteral("CLIENTE")).toString().left(50));
        linha.insert(QStringLiteral("BcoConta"), r.value(QStringLiteral("BCOCONTA")));
        linha.insert(QStringLiteral("Valor"), TCentavos::DeColuna(r.value(QStringLiteral("VALOR_FATURA"))).Texto());
        // Called last, so an override can replace the shared entries as well as add new ones.
        completaLinha(r, linha);
        linhas << linha;
    }
    return TDadosRelatorio::DasLinhas(linhas);
}

std::unique_ptr<TRelatorio> TFrmDMImpCtrRecebimentos::Relatorio()
{
    m_erro.clear();
    // The detailed version is a separate layout found by suffix: "ImpCtrChq" becomes
    // "ImpCtrChqDetalhado". A new derived report needs both layouts if it offers the detailed
    // form.
    auto r = std::make_unique<TRelatorio>(m_principal, bDetalhada ? m_sLayout + QStringLiteral("Detalhado") : m_sLayout);
    if (!r->Valido()) {
        m_erro = r->Erro();
        return nullptr;
    }
    TFrmDMImpCadEmpresa empresa(m_principal);
    const TDadosRelatorio aut = empresa.QryAut();
    // A failure reading the company stops the report before the list's query is run.
    if (!empresa.Erro().isEmpty()) {
        m_erro = empresa.Erro();
        return nullptr;
    }
    r->DefineDados(Dados());
    // With no company row the name is passed as a null value and the report still goes on.
    r->DefineParametro(QStringLiteral("CM_FAN_TAS"), aut.Linhas() > 0 ? aut.Valor(0, QStringLiteral("CM_FAN_TAS")) : QVariant());
    r->DefineParametro(QStringLiteral("lblPeriodo"), sDataPeriodo);
    r->DefineParametro(QStringLiteral("lblCliente"), sCliente);
    r->DefineParametro(QStringLiteral("lblTotal"), sTotal);
    // A status box holds its "X" only while that status was shown.
    const QList<QPair<const char*, bool>> marcas{
        {"lblXTodos", bTodos}, {"lblXBaixados", bBaixados}, {"lblXPendentes", bPendentes}, {"lblXVencidos", bVencidos}};
    for (const auto& [nome, marcado] : marcas)
        r->DefineParametro(QString::fromLatin1(nome), marcado ? QStringLiteral("X") : QString());
    // The invoice's number after its caption, or the orders' and sales' numbers at the line's start.
    r->DefineParametro(QStringLiteral("MostraTitFatura"), bNumeros ? QString() : QStringLiteral("S"));
    // This and the parameter above are opposites: exactly one of them is "S" and the other is
    // empty, so the layout shows one kind of number or the other.
    r->DefineParametro(QStringLiteral("MostraNumeros"), bNumeros ? QStringLiteral("S") : QString());
    // The clock is read once, so the date and the full timestamp cannot fall on different days
    // around midnight.
    const QDateTime agora = QDateTime::currentDateTime();
    r->DefineParametro(QStringLiteral("gerado"), agora.toString(QStringLiteral("dd/MM/yyyy")));
    r->DefineParametro(QStringLiteral("emissao"), agora.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")));
    // Runs after the shared parameters are defined, on a report that already has its rows.
    parametros(*r);
    return r;
}

bool TFrmDMImpCtrRecebimentos::Imprimir()
{
    std::unique_ptr<TRelatorio> r = Relatorio();
    if (!r)
        return false;
    // Zero or negative copies are raised to 1, while 3 stays 3.
    if (!r->Visualiza(nullptr, qMax(1, iQtdCop))) {
        m_erro = r->Erro();
        return false;
    }
    return true;
}

bool TFrmDMImpCtrRecebimentos::GerarPDF(const QString& sCaminho)
{
    return TRelatorio::GeraPDFCarregado(Relatorio(), sCaminho, m_erro);
}

// Only the layout's base name is fixed here; bDetalhada is read later, when the report is built,
// so it can be set after construction.
TFrmDMImpCtrChq::TFrmDMImpCtrChq(TDMPrincipal& principal) : TFrmDMImpCtrRecebimentos(principal, QStringLiteral("ImpCtrChq")) {}

void TFrmDMImpCtrChq::parametros(TRelatorio& r)
{
    r.DefineParametro(QStringLiteral("lblBanco"), sBanco);
    r.DefineParametro(QStringLiteral("lblAgencia"), sAgencia);
    r.DefineParametro(QStringLiteral("lblBancoConta"), sBancoConta);
    r.DefineParametro(QStringLiteral("lblNCheque"), sNCheque);
    r.DefineParametro(QStringLiteral("lblDestino"), sDestino);
}

TFrmDMImpCtrCard::TFrmDMImpCtrCard(TDMPrincipal& principal) : TFrmDMImpCtrRecebimentos(principal, QStringLiteral("ImpCtrCard")) {}

// The keys are the names the card layout looks up, so renaming one here requires the same change
// in the layout.
void TFrmDMImpCtrCard::parametros(TRelatorio& r)
{
    r.DefineParametro(QStringLiteral("lblTotLiquido"), sTotLiquido);
    r.DefineParametro(QStringLiteral("lblBandeira"), sBandeira);
    r.DefineParametro(QStringLiteral("lblTipo"), sTipo);
    r.DefineParametro(QStringLiteral("lblOperadora"), sOperadora);
    r.DefineParametro(QStringLiteral("lblNAprovacao"), sNAprovacao);
}
