/*
 * Recalculates product prices in bulk from one percentage and stores them. The functions in the
 * Markup namespace hold the arithmetic and touch neither database nor screen. TMarkup loads the
 * products with Filtra, checks the input and asks the user in Executa, and writes through Aplica.
 * Executa stores first and only then runs the same Calcula over the list in memory, so the list
 * ends with the prices that were stored. Marca and GravaValor change a single column each and
 * leave the price chain alone.
 */
#include "products/Markup.h"

#include "database/ErroBanco.h"
#include "database/UnitOfWork.h"
#include "context/DMPrincipal.h"
#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"

#include <QSqlQuery>

#include <algorithm>
#include <cmath>

namespace {

// The texts of each operation, in TOperacao order.
struct TTextos {
    // Executa picks these by situation: vazia for an empty list, base when no product has a base
    // price above 0, confirma as the last question before the write, and progresso while it runs.
    const char* vazia;
    const char* base;
    const char* confirma;
    const char* progresso;
    // The reduce questions already end by asking whether to go on; the zero texts do not, so
    // Executa appends that line to them.
    const char* reduz; // adjustments: the reduce question; definitions: the zero question
};

// The row is found by the operation's numeric value, so a new or moved operation needs its row at
// the same position.
const TTextos kTextos[] = {
    {"Nenhum produto selecionado na grade para ajustar o VALOR DE COMPRA.",
     "Nenhum produto com VALOR DE COMPRA maior que zero selecionado na grade. Para ajustar o VALOR DE COMPRA é necessário que os produtos selecionados possuam VALOR DE COMPRA maior que zero.",
     "Essa função irá recalcular os valores de: CUSTO, VENDA e VENDA 2, dos produtos selecionados com base na relação valor de compra X acréscimo / valor de custo X acréscimo / valor de venda X desconto.",
     "Ajustando: Vl. Compra....",
     "O AJUSTE DE - irá reduzir o VALOR DE COMPRA dos produtos selecionados na grade. Deseja continuar?"},
    {"Nenhum produto selecionado na grade para ajustar o VALOR DE CUSTO.",
     "Nenhum produto com VALOR DE CUSTO maior que zero selecionado na grade. Para ajustar o VALOR DE CUSTO é necessário que os produtos selecionados possuam VALOR DE CUSTO maior que zero.",
     "Essa função irá ajustar o acréscimo sobre o VALOR DE CUSTO e recalcular os valores de VENDA e VENDA 2 dos produtos selecionados com base na relação valor de compra X acréscimo / valor de custo X acréscimo / valor de venda X desconto.",
     "Ajustando: Vl. Custo....",
     "O AJUSTE DE - irá reduzir o VALOR DE CUSTO dos produtos selecionados na grade. Deseja continuar?"},
    {"Nenhum produto selecionado na grade para ajustar o VALOR DE VENDA.",
     "Nenhum produto com VALOR DE VENDA maior que zero selecionado na grade. Para ajustar o VALOR DE VENDA é necessário que os produtos selecionados possuam VALOR DE VENDA maior que zero.",
     "Essa função irá recalcular acréscimo sobre o VALOR DE CUSTO e os valores de VENDA e VENDA 2 dos produtos selecionados com base na relação valor de compra X acréscimo / valor de custo X acréscimo / valor de venda X desconto.",
     "Ajustando: Vl. Venda....",
     "O AJUSTE DE - irá reduzir o VALOR DE VENDA dos produtos selecionados na grade. Deseja continuar?"},
    {"Nenhum produto selecionado na grade para ajustar o VALOR DE VENDA 2.",
     "Nenhum produto com VALOR DE VENDA 2 maior que zero selecionada na grade. Para ajustar o VALOR DE VENDA 2 é necessário que os produtos selecionados possuam VALOR DE VENDA 2 maior que zero.",
     "Essa função irá recalcular desconto sobre o VALOR DE VENDA e recalcular o VALOR DE VENDA 2 dos produtos selecionados com base na relação valor de venda X desconto.",
     "Ajustando: Vl. Venda 2....",
     "O AJUSTE DE - irá reduzir o VALOR DE VENDA 2 dos produtos selecionados na grade. Deseja continuar?"},
    {"Nenhum produto selecionado na grade para definir o acréscimo.",
     "Nenhum produto selecionado na grade com VALOR DE COMPRA maior que zero. Para definir o acréscimo é necessário que os produtos selecionados possuam VALOR DE COMPRA.",
     "Essa função irá recalcular o VALOR DE CUSTO, VENDA e VENDA 2 dos produtos selecionados com base no ajuste definido.",
     "Definindo MARKUP....",
     "O valor definido no AJUSTE DE - está igual a zero. Nessa situação o VALOR DE CUSTO será igual ao VALOR DE COMPRA."},
    {"Nenhum produto selecionado na grade para definir o acréscimo.",
     "Nenhum produto selecionado na grade com VALOR DE CUSTO maior que zero. Para definir o acréscimo é necessário que os produtos selecionados possuam VALOR DE CUSTO.",
     "Essa função irá recalcular o VALOR DE VENDA e VENDA 2 dos produtos selecionados com base no ajuste definido.",
     "Definindo MARKUP....",
     "O valor definido no ajuste está igual a zero. Nessa situação o VALOR DE VENDA será igual ao VALOR DE CUSTO."},
    {"Nenhum produto selecionado na grade para definir o desconto.",
     "Nenhum produto selecionado na grade com VALOR DE VENDA maior que zero. Para definir o acréscimo é necessário que os produtos selecionados possuam VALOR DE VENDA.",
     "Essa função irá recalcular o VALOR DE VENDA 2 dos produtos selecionados com base no AJUSTE DE - definido.",
     "Definindo MARKUP....",
     "O valor definido no AJUSTE DE - está igual a zero. Nessa situação o VALOR DE VENDA 2 será igual ao VALOR DE VENDA."},
};

const TTextos& textos(Markup::TOperacao op)
{
    return kTextos[static_cast<int>(op)];
}

// R(base ± R(base x |p| / 100)), the step every adjustment starts with.
double ajusta(double base, double p)
{
    // The base is rounded before the step is taken, and the sign of p only chooses the direction.
    // 10.00 with -15 has a step of 1.50 and gives 8.50. At -100 the result is 0 and below that it
    // is negative, which Calcula handles case by case.
    const double b = Markup::R(base);
    const double passo = Markup::R(b * std::abs(p) / 100);
    return Markup::R(p < 0 ? b - passo : b + passo);
}

// 20 with 50 percent gives 30. At 0 percent the value comes back as it is, not even rounded. A
// percentage below -100 turns the result negative, so callers test the sign.
double comPercentual(double valor, double perc)
{
    return perc != 0 ? Markup::R(valor * (1 + perc / 100)) : valor;
}

// A discount above 100 % would give a negative second price; it stops at zero.
double comDesconto(double valor, double desc)
{
    // 50 with 10 percent gives 45, and with 120 percent it would be -10 and becomes 0. A discount
    // of 0 hands the value back unchanged.
    return desc != 0 ? std::max(0.0, Markup::R(valor * (1 - desc / 100))) : valor;
}

} // namespace

namespace Markup {

// The rounding used by each price step here, so changing it changes every calculation in the
// namespace.
double R(double x)
{
    return Texto::Arredonda(x);
}

// Takes the number through text, so the cut is made on decimal digits and not on the binary value:
// it is written with three decimals, shortened by TruncaValor and read back.
double Q(double x)
{
    return Texto::StrToFloat(Texto::TruncaValor(Texto::FormatFloat(QStringLiteral("#0.000"), x)));
}

// Adjustments move a price by a signed percentage, while definitions set the percentage itself.
// Executa relies on the split: an adjustment refuses 0 and asks before a negative, a definition
// refuses a negative and asks before 0.
bool EhAjuste(TOperacao op)
{
    return op == TOperacao::AjustaCompra || op == TOperacao::AjustaCusto || op == TOperacao::AjustaVenda
        || op == TOperacao::AjustaVenda2;
}

// Gives the price an operation starts from. It also decides which products take part: Calcula,
// Aplica and Executa all treat a base not above 0 as not eligible.
double Base(TOperacao op, const TPrecos& a)
{
    switch (op) {
    case TOperacao::AjustaCompra:
    case TOperacao::DefineAcrCompra: return a.P;
    case TOperacao::AjustaCusto:
    case TOperacao::DefineAcrCusto: return a.C;
    case TOperacao::AjustaVenda:
    case TOperacao::DefineDescVenda: return a.V;
    case TOperacao::AjustaVenda2: return a.V2;
    }
    // Reached only by a value outside the enumeration; 0 makes every caller treat the product as
    // not eligible.
    return 0;
}

// The prices form a chain: purchase, cost, sale, second sale. An operation enters at its own price
// and recalculates what follows; adjusting a price further down also recalculates the percentage
// that leads to it. The formulas read the old values from a and write only to the copy r, so
// resetting a field of r does not disturb a later step. A base not above 0 returns the prices
// unchanged.
TPrecos Calcula(TOperacao op, const TPrecos& a, double p)
{
    TPrecos r = a;
    if (Base(op, a) <= 0)
        return r;
    // The sale and second sale after a new cost, shared by the purchase and cost adjustments.
    auto vendas = [&r, &a](double Cn) {
        // A cost of 20 with a profit of 50 and a discount of 10 gives a sale of 30 and a second
        // sale of 27.
        const double Vn = comPercentual(Cn, a.L);
        const double V2n = comDesconto(Vn, a.D);
        if (Vn >= 0) {
            r.V = Vn;
            if (Vn == 0)
                r.D = 0;
        } else {
            r.V = 0;
            r.D = 0;
        }
        // A sale of 0 or below ends with sale, second sale and discount all at 0, since a discount
        // on nothing has no meaning.
        if (Vn > 0) {
            r.V2 = V2n;
        } else {
            r.V2 = 0;
            r.D = 0;
        }
    };
    switch (op) {
    // With purchase 10, increase 20, profit 50 and discount 10, an adjustment of 10 gives purchase
    // 11, cost 13.20, sale 19.80 and second sale 17.82. The percentages stay as they were.
    case TOperacao::AjustaCompra: {
        const double Pn = ajusta(a.P, p);
        const double Cn = comPercentual(Pn, a.A);
        // An adjustment of -100 brings the purchase to 0 and clears its increase. Below -100 the
        // purchase would be negative, so it and the percentages are set to 0.
        if (Pn >= 0) {
            r.P = Pn;
            if (Pn == 0)
                r.A = 0;
        } else {
            r.P = r.L = r.A = r.D = 0;
        }
        // The cost has its own test because the increase can bring it to 0 by itself: an increase
        // of -100 gives cost 0 from a purchase above 0, and the profit is then cleared.
        if (Cn >= 0) {
            r.C = Cn;
            if (Cn == 0)
                r.L = 0;
        } else {
            r.C = 0;
            r.L = 0;
        }
        vendas(Cn);
        break;
    }
    case TOperacao::AjustaCusto: {
        // The purchase stays and the increase is worked back from the new cost. With purchase 10
        // and cost 12, an adjustment of 10 gives cost 13.20 and increase 32. When the cost falls
        // to 0 or below and there is a purchase price, the cost returns to the purchase price with
        // increase 0. Without a purchase price the increase is 0.
        double Cn = ajusta(a.C, p);
        double An = 0;
        if (a.P > 0 && Cn > 0)
            An = R(Cn * 100 / a.P - 100);
        else if (a.P > 0)
            Cn = a.P;
        // Because of that fallback, a cost of 0 or below gets here only when the purchase price is
        // not above 0. A negative one is replaced by the stored purchase value, and vendas then
        // sets the sale prices to 0.
        if (Cn >= 0) {
            r.C = Cn;
            r.A = An;
            if (Cn == 0)
                r.L = r.A = 0;
        } else {
            r.C = a.P;
            r.A = 0;
        }
        vendas(Cn);
        break;
    }
    // The cost stays and the profit is worked back from the new sale. With cost 20, sale 30 and
    // discount 10, an adjustment of 10 gives sale 33, profit 65 and second sale 29.70. A cost not
    // above 0 cannot be divided by, so the profit is 0. A new sale of 0 or below clears sale,
    // profit, second sale and discount.
    case TOperacao::AjustaVenda: {
        const double Vn = ajusta(a.V, p);
        if (Vn > 0) {
            r.L = a.C > 0 ? R(Vn * 100 / a.C - 100) : 0;
            r.V = Vn;
            r.V2 = comDesconto(Vn, a.D);
        } else {
            r.V = r.L = r.V2 = r.D = 0;
        }
        break;
    }
    case TOperacao::AjustaVenda2: {
        // With sale 30 and second sale 27, an adjustment of -10 gives 24.30 and a discount of 19.
        // A second sale above the sale price gives a negative discount.
        const double V2n = ajusta(a.V2, p);
        if (V2n > 0) {
            // The discount that gives exactly this second price from the sale.
            r.D = a.V > 0 ? R(100 - 100 * V2n / a.V) : 0;
            // The adjusted price itself is stored, not one calculated again from the rounded
            // discount, which could differ slightly.
            r.V2 = V2n;
        } else {
            r.V2 = r.D = 0;
        }
        break;
    }
    // Here p is the new increase itself, not a change to the old one. Purchase 10 with p 20 and
    // profit 50 gives cost 12 and sale 18. The old cost plays no part.
    case TOperacao::DefineAcrCompra: {
        const double Cn = p != 0 ? a.P + R(p * a.P / 100) : a.P;
        // The markup keeps its sign: a negative one lowers the sale, never below zero.
        const double Vn = std::max(0.0, comPercentual(Cn, a.L));
        r.C = R(Cn);
        r.V = Vn;
        r.V2 = comDesconto(Vn, a.D);
        r.A = p;
        break;
    }
    // p becomes the profit. Cost 12 with p 50 and discount 10 gives sale 18 and second sale 16.20;
    // with p 0 the sale equals the cost. Purchase, increase and cost are not touched.
    case TOperacao::DefineAcrCusto: {
        const double c = R(a.C);
        const double Vn = p > 0 ? c + R(p * c / 100) : c;
        r.V = R(Vn);
        r.V2 = R(comDesconto(Vn, a.D));
        r.L = p;
        break;
    }
    // p becomes the discount, and only the second sale follows from it: a sale of 50 with p 10
    // gives 45. The price stops at 0, while the discount is kept as given.
    case TOperacao::DefineDescVenda: {
        const double v = R(a.V);
        const double V2n = p > 0 ? std::max(0.0, v - R(p * v / 100)) : v;
        r.V2 = R(V2n);
        r.D = p;
        break;
    }
    }
    return r;
}

} // namespace Markup

TMarkup::TMarkup(TDMPrincipal& principal, IMensagens& msg) : m_dm(principal), m_msg(msg) {}

// Returns the first column of the first row, or an invalid QVariant when nothing matches, which is
// how Filtra tells that a name was not found. The leading :: on Executa calls the free function
// that runs a query, not the member of the same name.
QVariant TMarkup::codigoPorDescricao(const QString& sql, const QVariantList& binds)
{
    QSqlQuery q(m_dm.DBAUTO());
    q.prepare(sql);
    for (const QVariant& v : binds)
        q.addBindValue(v);
    ::Executa(q);
    return q.next() ? q.value(0) : QVariant();
}

// Adds conditions to the SQL text and their values to binds side by side. The placeholders are
// positional, so each new condition must append its values at the moment it adds its question
// marks.
QList<Markup::TProduto> TMarkup::Filtra(const Markup::TFiltro& f)
{
    // Column names cannot be bound, so they come from these fixed lists, indexed by the filter's
    // enumerations. The order of each list must follow its enumeration.
    static const char* const kPesquisa[] = {"CM_DES_PROD", "CM_COD_AUT", "CM_COD_FOR"};
    static const char* const kOrdem[] = {"CM_DES_PROD", "CM_UNI_DAD", "CM_COD_FOR", "CM_COD_AUT", "CM_VAL_VND", "CM_VAL_CMP"};
    static const char* const kValor[] = {"CM_VAL_CMP", "CM_VAL_CUST", "CM_VAL_VND"};

    // The column order fixes the q.value indexes in the read loop. The subselects take a single
    // name each, and a product without a maker, group or subgroup row still appears, with that
    // name empty. A null purchase price fails the WHERE test and leaves the product out.
    QString sql = s("SELECT CM_COD_EST, CM_DES_PROD, CM_UNI_DAD, CM_COD_FOR, CM_COD_AUT, CM_VAL_CMP, CM_ACR_CMP, "
                    "CM_VAL_CUST, CM_POR_LCR, CM_VAL_VND, CM_DES_VRJ, CM_VAL_VRJ, CM_APL_ICA, "
                    "(SELECT FIRST 1 F.CM_DES_FAB FROM TAB_CAD_FAB F WHERE F.CM_COD_FAB = TAB_CAD_PROD.CM_COD_FAB), "
                    "(SELECT FIRST 1 G.CM_DES_GRP FROM TAB_GRP_PROD G WHERE G.CM_COD_GRP = TAB_CAD_PROD.CM_COD_GRP), "
                    "(SELECT FIRST 1 S.CM_DES_SUB FROM TAB_SUB_GRP S WHERE S.CM_COD_GRP = TAB_CAD_PROD.CM_COD_GRP "
                    "AND S.CM_COD_SUB = TAB_CAD_PROD.CM_COD_SUB) FROM TAB_CAD_PROD "
                    "WHERE CM_VAL_CMP > -1");
    QVariantList binds;
    // Null needs its own test, because comparing null with <> is not true and would drop products
    // without a status.
    if (!f.bIncluiInativos)
        sql += s(" AND (CM_STA_TUS IS NULL OR CM_STA_TUS = '' OR CM_STA_TUS <> 'IN')");
    if (!f.sTexto.trimmed().isEmpty()) {
        // The search is by beginning: ABC finds texts that start with ABC. A % or _ typed by the
        // user acts as a wildcard.
        sql += s(" AND %1 LIKE ?").arg(QLatin1String(kPesquisa[static_cast<int>(f.pesquisaPor)]));
        binds << QVariant(f.sTexto + QLatin1Char('%'));
    }
    if (f.sFabricante != s("Todos")) {
        const QVariant cod = codigoPorDescricao(s("SELECT FIRST 1 CM_COD_FAB FROM TAB_CAD_FAB WHERE CM_DES_FAB = ?"),
                                                {f.sFabricante});
        if (cod.isValid()) {
            sql += s(" AND CM_COD_FAB = ?");
            binds << cod;
        }
    }
    if (f.sGrupo != s("Todos")) {
        const QVariant grp = codigoPorDescricao(s("SELECT FIRST 1 CM_COD_GRP FROM TAB_GRP_PROD WHERE CM_DES_GRP = ?"),
                                                {f.sGrupo});
        if (grp.isValid()) {
            sql += s(" AND CM_COD_GRP = ?");
            binds << grp;
            // The subgroup is looked up together with the group code, so it only takes effect once
            // a group has been found.
            if (f.sSubgrupo != s("Todos")) {
                const QVariant sub = codigoPorDescricao(
                    s("SELECT FIRST 1 CM_COD_SUB FROM TAB_SUB_GRP WHERE CM_DES_SUB = ? AND CM_COD_GRP = ?"),
                    {f.sSubgrupo, grp});
                if (sub.isValid()) {
                    sql += s(" AND CM_COD_SUB = ?");
                    binds << sub;
                }
            }
        }
    }
    if (f.bFiltroValor) {
        const QLatin1String col(kValor[static_cast<int>(f.valorPor)]);
        // Two zero limits ask for products with no price and need no bound values; otherwise both
        // ends of the range are included.
        if (f.dValor1 == 0 && f.dValor2 == 0) {
            sql += s(" AND %1 = 0").arg(col);
        } else {
            sql += s(" AND %1 BETWEEN ? AND ?").arg(col);
            binds << f.dValor1 << f.dValor2;
        }
    }
    sql += s(" ORDER BY %1").arg(QLatin1String(kOrdem[static_cast<int>(f.ordem)]));

    QSqlQuery q(m_dm.DBAUTO());
    // The rows are read once from first to last, so Qt need not keep them; it has to be set before
    // the query runs.
    q.setForwardOnly(true);
    q.prepare(sql);
    for (const QVariant& v : binds)
        q.addBindValue(v);
    ::Executa(q);
    QList<Markup::TProduto> lista;
    while (q.next()) {
        Markup::TProduto p;
        p.iCodEst = q.value(0).toInt();
        p.sDescricao = q.value(1).toString();
        p.sUnidade = q.value(2).toString();
        p.sCodFor = q.value(3).toString();
        p.sCodAut = q.value(4).toString();
        // Filled by position in the same order in which Aplica writes the columns back. A null
        // price reads as 0 and therefore counts as not eligible in Base.
        p.precos = {q.value(5).toDouble(), q.value(6).toDouble(), q.value(7).toDouble(), q.value(8).toDouble(),
                    q.value(9).toDouble(), q.value(10).toDouble(), q.value(11).toDouble()};
        p.sAplicacao = q.value(12).toString();
        p.sFabricante = q.value(13).toString();
        p.sGrupo = q.value(14).toString();
        p.sSubgrupo = q.value(15).toString();
        lista.append(p);
    }
    return lista;
}

// d1 and d2 are written only when both limits are accepted, so the caller keeps its old values
// after a refusal. The optional bNaoNumero separates text that is not a number from limits in the
// wrong order. Equal limits are accepted.
bool TMarkup::LeLimites(const QString& s1, const QString& s2, double& d1, double& d2, bool* bNaoNumero)
{
    bool ok1 = false, ok2 = false;
    const double v1 = Texto::StrToFloat(s1, &ok1);
    const double v2 = Texto::StrToFloat(s2, &ok2);
    if (bNaoNumero)
        *bNaoNumero = !(ok1 && ok2);
    if (!ok1 || !ok2) {
        m_msg.Informacao(s("Valores de: \"ENTRE R$\" e \"E R$\" incorretos."), s("Informação"));
        return false;
    }
    if (v1 > v2) {
        m_msg.Aviso(s("O primeiro valor deve ser menor que o segundo."), s("Aviso"));
        return false;
    }
    d1 = v1;
    d2 = v2;
    return true;
}

// Checks the list, then the percentage, then asks the user; each refusal returns false before
// anything is written. An error during the write is passed on to the caller, and the list keeps
// its old prices.
bool TMarkup::Executa(Markup::TOperacao op, const QString& sPercentual, QList<Markup::TProduto>& lista)
{
    const TTextos& t = textos(op);
    if (lista.isEmpty()) {
        m_msg.Aviso(s(t.vazia), s("Aviso"));
        return false;
    }
    // One product with a base price above 0 is enough to go on; Aplica skips the others.
    if (std::none_of(lista.begin(), lista.end(), [op](const Markup::TProduto& p) { return Markup::Base(op, p.precos) > 0; })) {
        m_msg.Aviso(s(t.base), s("Aviso"));
        return false;
    }
    // The purchase and sale adjustments keep their own wording, with a colon.
    const bool bDoisPontos = op == Markup::TOperacao::AjustaCompra || op == Markup::TOperacao::AjustaVenda;
    if (sPercentual.trimmed().isEmpty()) {
        m_msg.Aviso(bDoisPontos ? s("O valor do: AJUSTE DE - deve ser preenchido.")
                                : s("O valor do AJUSTE DE - deve ser preenchido."),
                    s("Aviso"));
        return false;
    }
    bool ok = false;
    const double p = Texto::StrToFloat(sPercentual, &ok);
    if (!ok) {
        m_msg.Aviso(bDoisPontos ? s("O valor definido no: AJUSTE DE - está incorreto.")
                                : s("O valor definido no AJUSTE DE - está incorreto."),
                    s("Aviso"));
        return false;
    }
    const QString sContinua = s("\nDeseja continuar?");
    if (Markup::EhAjuste(op)) {
        if (p == 0) {
            m_msg.Aviso(op == Markup::TOperacao::AjustaCompra ? s("O AJUSTE DE - deve ser diferente de zero.")
                                                      : s("O AJUSTE DE - deve ser diferente de zero"),
                        s("Aviso"));
            return false;
        }
        // A negative adjustment asks two questions, this one and the general confirmation below.
        if (p < 0 && !m_msg.Pergunta(s(t.reduz), s("Pergunta")))
            return false;
    } else {
        if (p < 0) {
            m_msg.Aviso(s("O valor definido no AJUSTE DE - não pode ser menor que zero."), s("Aviso"));
            return false;
        }
        if (p == 0 && !m_msg.Pergunta(s(t.reduz) + sContinua, s("Perguntar")))
            return false;
    }
    if (!m_msg.Pergunta(s(t.confirma) + sContinua, s("Perguntar")))
        return false;
    m_msg.Aguarde(s(t.progresso));
    try {
        Aplica(op, p, lista);
    } catch (...) {
        // The waiting message is closed on the failure path too, before the error goes on to the
        // caller.
        m_msg.FimAguarde();
        throw;
    }
    m_msg.FimAguarde();
    // This must come after Aplica, which calculates from the old prices in the same list. Done
    // earlier, the percentage would count twice: 10 percent on 100 would be stored as 121.
    for (Markup::TProduto& prod : lista)
        prod.precos = Markup::Calcula(op, prod.precos, p);
    return true;
}

// Writes all products in one unit of work with a single prepared statement and returns the number
// of updates it ran.
int TMarkup::Aplica(Markup::TOperacao op, double p, const QList<Markup::TProduto>& lista)
{
    TUnitOfWork uow(m_dm.DBAUTO());
    QSqlQuery q(m_dm.DBAUTO());
    q.prepare(s("UPDATE TAB_CAD_PROD SET CM_VAL_CMP = ?, CM_ACR_CMP = ?, CM_VAL_CUST = ?, CM_POR_LCR = ?, "
                "CM_VAL_VND = ?, CM_DES_VRJ = ?, CM_VAL_VRJ = ? WHERE CM_COD_EST = ?"));
    int n = 0;
    for (const Markup::TProduto& prod : lista) {
        if (Markup::Base(op, prod.precos) <= 0)
            continue;
        const Markup::TPrecos r = Markup::Calcula(op, prod.precos, p);
        // A product whose prices come out the same is neither written nor counted.
        if (r == prod.precos)
            continue;
        // The order must match the SET columns above, followed by the product code. Qt starts
        // again at the first placeholder after each execution, so every product binds all eight
        // values.
        for (double v : {r.P, r.A, r.C, r.L, r.V, r.D, r.V2})
            q.addBindValue(v);
        q.addBindValue(prod.iCodEst);
        ::Executa(q);
        ++n;
    }
    uow.Confirma();
    return n;
}

// Sets the status to IN or AT for every product of the list in one unit of work, after one
// question. The list itself is not changed.
bool TMarkup::Marca(bool bInativo, const QList<Markup::TProduto>& lista)
{
    if (lista.isEmpty()) {
        m_msg.Aviso(s("Nenhum produto selecionado na grade para marcar como inativo."), s("Aviso"));
        return false;
    }
    const QString sPergunta = bInativo ? s("Essa função ira marcar como inativo os produtos selecionados.")
                                       : s("Essa função ira marcar como ativos os produtos selecionados.");
    if (!m_msg.Pergunta(sPergunta + s("\nDeseja continuar?"), s("Perguntar")))
        return false;
    const QString sStatus = bInativo ? s("IN") : s("AT");
    m_msg.Aguarde(bInativo ? s("Marcando como inativos....") : s("Marcando como ativos...."));
    try {
        TUnitOfWork uow(m_dm.DBAUTO());
        QSqlQuery q(m_dm.DBAUTO());
        // Products already in the wanted status are not rewritten; a null status needs its own
        // test to be included. The status is therefore bound twice, for the SET and for the
        // comparison.
        q.prepare(s("UPDATE TAB_CAD_PROD SET CM_STA_TUS = ? WHERE CM_COD_EST = ? "
                    "AND (CM_STA_TUS IS NULL OR CM_STA_TUS <> ?)"));
        for (const Markup::TProduto& prod : lista) {
            q.addBindValue(sStatus);
            q.addBindValue(prod.iCodEst);
            q.addBindValue(sStatus);
            ::Executa(q);
        }
        uow.Confirma();
    } catch (...) {
        m_msg.FimAguarde();
        throw;
    }
    m_msg.FimAguarde();
    return true;
}

// Stores one typed price without recalculating anything: the other prices and the percentages stay
// as they are. Text that is not a number returns false, with no message and nothing written.
bool TMarkup::GravaValor(int iCodEst, Markup::TValorPor coluna, const QString& sTexto, double* dGravado)
{
    static const char* const kColuna[] = {"CM_VAL_CMP", "CM_VAL_CUST", "CM_VAL_VND"};
    bool ok = false;
    // This first reading only checks the text as typed; the value to store is read again from the
    // shortened text.
    Texto::StrToFloat(sTexto, &ok);
    if (!ok)
        return false;
    // Cut on the text as typed, so that 10,999 is 10,99 and not a rounded 11,00.
    const double v = Texto::StrToFloat(Texto::TruncaValor(sTexto.trimmed()));
    TUnitOfWork uow(m_dm.DBAUTO());
    QSqlQuery q(m_dm.DBAUTO());
    q.prepare(s("UPDATE TAB_CAD_PROD SET %1 = ? WHERE CM_COD_EST = ?")
                  .arg(QLatin1String(kColuna[static_cast<int>(coluna)])));
    q.addBindValue(v);
    q.addBindValue(iCodEst);
    ::Executa(q);
    uow.Confirma();
    // Handed back after the confirmation, so the caller's variable changes only when the price has
    // been stored.
    if (dGravado)
        *dGravado = v;
    return true;
}
