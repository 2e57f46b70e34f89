#pragma once
// The two lists of vehicles still in the shop (waiting vehicles, delivery forecast) without their
// widgets: the query over orders and both kinds of budget, the kind shown and printed, the rows,
// and the print module that prints or writes the list as a PDF from the same query.
#include <QDate>
#include <QList>
#include <QString>
#include <QVariantMap>

#include <memory>

class TDMPrincipal;
class TRelatorio;

namespace ListaVeiculosOs {

enum class TFiltro { Ambos, OrdensServico, Orcamentos };

// The query of the list: orders ('OS'), registered-customer budgets ('OC') and walk-in budgets
// ('OA') without exit date and not cancelled; with bComPrevisao only those with a forecast date,
// with bPeriodo only those forecast between :DATAINI and :DATAFIM. sOrdem is the ORDER BY list.
QString Consulta(TFiltro filtro, bool bComPrevisao, bool bPeriodo, const QString& sOrdem);
// The kind as the grid shows it ("OS", "ORÇAMENTO") and as the printed list does ("OA" is "ON").
QString TipoTela(const QString& sTipo);
QString TipoImpresso(const QString& sTipo);
// The rows of the query, each with its CM_* columns and "Tipo" (the kind as shown).
QList<QVariantMap> Linhas(TDMPrincipal& principal, const QString& sConsulta, bool bPeriodo, const QDate& ini,
                          const QDate& fim);

// The print module of a list: the list's query text, run again here so that the paper has the
// same rows and order as the screen; the report "ListaVeiculos" with the title of the list.
class TDMImpListaVeiculos {
public:
    TDMImpListaVeiculos(TDMPrincipal& principal, QString sTitulo) : m_p(principal), m_titulo(std::move(sTitulo)) {}
    virtual ~TDMImpListaVeiculos() = default;

    QString sConsulta;
    QList<QVariantMap> Linhas; // filled by CarregaDados

    // Binds what the list needs and reads the rows.
    virtual void CarregaDados();
    // The report loaded with the rows; null with Erro() when it cannot be.
    std::unique_ptr<TRelatorio> Relatorio();
    bool imprimir();
    bool SalvarPDF(const QString& sCaminho);
    QString Erro() const { return m_erro; }

protected:
    TDMPrincipal& m_p;
    bool m_bPeriodo = false;
    QDate m_ini, m_fim;

private:
    QString m_titulo;
    QString m_erro;
};

} // namespace ListaVeiculosOs

// The waiting-vehicles list on paper.
class TFrmDMImpVecEspera : public ListaVeiculosOs::TDMImpListaVeiculos {
public:
    explicit TFrmDMImpVecEspera(TDMPrincipal& principal);
};

// The delivery-forecast list on paper; the period as the window's short-date texts.
class TFrmDMPrevisaoEntrega : public ListaVeiculosOs::TDMImpListaVeiculos {
public:
    explicit TFrmDMPrevisaoEntrega(TDMPrincipal& principal);
    QString sIni, sFim;
    bool bSemFiltro = false;
    void CarregaDados() override;
};
