#pragma once
// Bulk price work on the product catalogue (TAB_CAD_PROD): the list of products under the
// "DEFINIR/AJUSTAR ACRÉSCIMOS E VALORES" filters and the seven operations that adjust or define
// prices along the chain purchase -> cost -> sale -> second sale:
//   C = P x (1 + A/100), V = C x (1 + L/100), V2 = V x (1 - D/100), each rounded to cents.
// The formulas are plain functions so they can be checked without a database; applying an
// operation to the listed products is one transaction, so a failure changes nothing.
#include <QList>
#include <QString>
#include <QVariant>

class TDMPrincipal;
class IMensagens;

namespace Markup {

// The prices and percentages of one product.
struct TPrecos {
    double P = 0;  // CM_VAL_CMP purchase
    double A = 0;  // CM_ACR_CMP surcharge from purchase to cost
    double C = 0;  // CM_VAL_CUST cost
    double L = 0;  // CM_POR_LCR markup from cost to sale
    double V = 0;  // CM_VAL_VND sale
    double D = 0;  // CM_DES_VRJ discount from sale to second sale
    double V2 = 0; // CM_VAL_VRJ second sale
    bool operator==(const TPrecos&) const = default;
};

enum class TOperacao {
    AjustaCompra,   // "Ajustar valor de compra"
    AjustaCusto,    // "Ajustar valor de custo"
    AjustaVenda,    // "Ajustar valor de venda"
    AjustaVenda2,   // "Ajustar valor de venda 2"
    DefineAcrCompra, // "Definir acréscimo/compra"
    DefineAcrCusto,  // "Definir acréscimo/custo"
    DefineDescVenda, // "Definir desconto/venda"
};

// Rounded to cents: "#0.00" and read back, a half cent away from zero.
double R(double x);
// "#0.000" with the third decimal cut off (not rounded).
double Q(double x);

bool EhAjuste(TOperacao op);
// The value a row must have above zero for the operation to touch it.
double Base(TOperacao op, const TPrecos& atual);
// The row after the operation with percentage p (as typed, signed); rows whose base is not above
// zero come back unchanged.
TPrecos Calcula(TOperacao op, const TPrecos& atual, double p);

enum class TPesquisaPor { Descricao, CodLoja, CodFabricante };
enum class TOrdem { Descricao, Tipo, CodFabricante, CodOficina, ValorVenda, ValorCompra };
enum class TValorPor { Compra, Custo, Venda };

struct TFiltro {
    TPesquisaPor pesquisaPor = TPesquisaPor::Descricao;
    QString sTexto;             // "starts with", the user's own % and _ still wildcards
    TOrdem ordem = TOrdem::Descricao;
    bool bIncluiInativos = false;
    QString sFabricante = QStringLiteral("Todos"); // a manufacturer's description or "Todos"
    QString sGrupo = QStringLiteral("Todos");
    QString sSubgrupo = QStringLiteral("Todos");
    bool bFiltroValor = false;
    TValorPor valorPor = TValorPor::Compra;
    double dValor1 = 0, dValor2 = 0;
};

struct TProduto {
    int iCodEst = 0;
    QString sDescricao, sUnidade, sCodFor, sCodAut, sAplicacao;
    // Descriptions of its manufacturer, group and subgroup; empty when not found.
    QString sFabricante, sGrupo, sSubgrupo;
    TPrecos precos;
};

} // namespace Markup

class TMarkup {
public:
    TMarkup(TDMPrincipal& principal, IMensagens& msg);

    // The list query. Every outside value is a bound parameter; the columns come from enums.
    QList<Markup::TProduto> Filtra(const Markup::TFiltro& filtro);
    // Reads both value bounds; false (after the notice) when they are wrong. The box to uncheck
    // or the first bound to focus is the window's business.
    bool LeLimites(const QString& s1, const QString& s2, double& d1, double& d2, bool* bNaoNumero = nullptr);

    // The whole check of the operation on the listed products: notices and questions as the
    // window asks them, then every changed row written in one transaction, and the list given
    // the new prices (it is not queried again). True when applied.
    bool Executa(Markup::TOperacao op, const QString& sPercentual, QList<Markup::TProduto>& lista);
    // "Opções": after the question, every listed product gets "IN" (or "AT"), in one transaction.
    // Nothing listed: the notice. True when marked.
    bool Marca(bool bInativo, const QList<Markup::TProduto>& lista);

    // A price typed in the grid (P, C or V), cut (not rounded) to two decimals and stored; false
    // when the text is not a number. The stored value goes back in *dGravado.
    bool GravaValor(int iCodEst, Markup::TValorPor coluna, const QString& sTexto, double* dGravado = nullptr);

    // Writes the rows without questions, in one transaction (throws TErroBanco, nothing kept).
    int Aplica(Markup::TOperacao op, double p, const QList<Markup::TProduto>& lista);

private:
    TDMPrincipal& m_dm;
    IMensagens& m_msg;
    QVariant codigoPorDescricao(const QString& sql, const QVariantList& binds);
};
