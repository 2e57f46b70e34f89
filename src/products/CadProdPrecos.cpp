#include "products/CadProd.h"

#include "context/DMPrincipal.h"
#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"

#include <cmath>

// The price block of the product record: the live chain each edit runs when it is left, and the
// recalculation of the save.

namespace {
} // namespace

const QStringList& TCadProd::ColunasPreco()
{
    static const QStringList colunas = {QStringLiteral("CM_VAL_CMP"), QStringLiteral("CM_ACR_CMP"), QStringLiteral("CM_VAL_CUST"),
                                        QStringLiteral("CM_POR_LCR"), QStringLiteral("CM_VAL_VND"), QStringLiteral("CM_DES_VRJ"),
                                        QStringLiteral("CM_VAL_VRJ")};
    return colunas;
}

double TCadProd::RecalcValCusto(double dValCmp, double dAcrCmp)
{
    return Texto::TruncaValor(dValCmp + dValCmp * dAcrCmp / 100);
}

double TCadProd::RecalcValVenda(double dValCust, double dPorLcr)
{
    return Texto::TruncaValor(dValCust * (1 + dPorLcr / 100));
}

double TCadProd::RecalcValVenda2(double dValVnd, double dDesVrj)
{
    return Texto::TruncaValor(dValVnd - dValVnd * dDesVrj / 100);
}

TCadProd::TPrecos TCadProd::Cadeia(TCampoPreco campo, double valor, TPrecos p, bool* ok, QString* sErro)
{
    const TPrecos antes = p;
    const auto falha = [&](const char* m) {
        if (ok)
            *ok = false;
        if (sErro)
            *sErro = s(m);
        return antes;
    };
    if (ok)
        *ok = true;
    if (!std::isfinite(valor))
        valor = 0;
    bool bVenda = false, bVenda2 = false;
    switch (campo) {
    case TCampoPreco::Compra:
    case TCampoPreco::AcrescimoCompra:
        (campo == TCampoPreco::Compra ? p.dValCmp : p.dAcrCmp) = valor;
        p.dValCust = RecalcValCusto(p.dValCmp, p.dAcrCmp);
        bVenda = bVenda2 = true;
        break;
    case TCampoPreco::Custo:
        p.dValCust = valor;
        if (p.dValCmp > 0) {
            p.dAcrCmp = p.dValCust * 100 / p.dValCmp - 100;
        } else if (p.dValCust > 0) {
            p.dValCmp = p.dValCust;
            p.dAcrCmp = 0;
        } else {
            p.dValCmp = p.dValCust = p.dValVnd;
            p.dPorLcr = p.dAcrCmp = 0;
        }
        bVenda = bVenda2 = true;
        break;
    case TCampoPreco::Lucro:
        p.dPorLcr = valor;
        bVenda = bVenda2 = true;
        break;
    case TCampoPreco::Venda:
        p.dValVnd = valor;
        if (p.dValCust > 0) {
            p.dPorLcr = p.dValVnd * 100 / p.dValCust - 100;
        } else if (p.dValVnd > 0) {
            p.dValCust = p.dValVnd;
            p.dPorLcr = 0;
        } else {
            p.dValCust = p.dValVnd = p.dPorLcr = 0;
        }
        bVenda2 = true;
        break;
    case TCampoPreco::Desconto:
        p.dDesVrj = valor;
        bVenda2 = true;
        break;
    case TCampoPreco::Venda2:
        p.dValVrj = valor;
        // With no sale price there is no percentage to work out: the typed second price stays.
        if (p.dValVrj > 0)
            p.dDesVrj = p.dValVnd > 0 ? 100 - p.dValVrj * 100 / p.dValVnd : 0;
        else {
            p.dValVrj = p.dValVnd;
            p.dDesVrj = 0;
        }
        break;
    }
    if (bVenda) {
        p.dValVnd = RecalcValVenda(p.dValCust, p.dPorLcr);
        if (!std::isfinite(p.dValVnd) || !std::isfinite(p.dAcrCmp) || !std::isfinite(p.dValCust))
            return falha("Não foi possível recalcular o valor de venda.");
    }
    if (bVenda2) {
        p.dValVrj = RecalcValVenda2(p.dValVnd, p.dDesVrj);
        if (!std::isfinite(p.dValVrj) || !std::isfinite(p.dPorLcr))
            return falha("Não foi possível recalcular o valor de venda 2.");
    }
    return p;
}

TCadProd::TPrecos TCadProd::RecalcProd(TPrecos p)
{
    // A percentage is kept to the hundredth: one worked out from a typed value (270,00 over
    // 199,99 is 35,0067 %, kept 35,01) gives back a cent more or less than the value typed. A
    // value whose own percentage rounds to the one kept is that value, and stays as typed.
    const auto centesimos = [](double pct) { return Texto::RoundTo2(pct, -2); };
    const auto acrescimoDe = [&](double valor, double base, double pct) {
        return valor > 0 && base > 0 && std::isfinite(valor * 100 / base) && centesimos(valor * 100 / base - 100) == centesimos(pct);
    };
    const auto descontoDe = [&](double valor, double base, double pct) {
        return valor > 0 && base > 0 && std::isfinite(valor * 100 / base) && centesimos(100 - valor * 100 / base) == centesimos(pct);
    };
    if (p.dValCmp > 0 && !acrescimoDe(p.dValCust, p.dValCmp, p.dAcrCmp))
        p.dValCust = Texto::RoundTo2(p.dValCmp + p.dValCmp * p.dAcrCmp / 100, -2);
    if (p.dValCust > 0 && !acrescimoDe(p.dValVnd, p.dValCust, p.dPorLcr))
        p.dValVnd = Texto::RoundTo2(p.dValCust + p.dValCust * p.dPorLcr / 100, -2);
    if (p.dValVnd > 0 && !descontoDe(p.dValVrj, p.dValVnd, p.dDesVrj))
        p.dValVrj = Texto::RoundTo2(p.dValVnd - p.dValVnd * p.dDesVrj / 100, -2);
    p.dValVnd = Texto::TruncaValor(p.dValVnd);
    p.dValCmp = Texto::TruncaValor(p.dValCmp);
    p.dValCust = Texto::TruncaValor(p.dValCust);
    return p;
}

TCadProd::TPrecos TCadProd::Precos() const
{
    const auto n = [this](int i) { return Valor(ColunasPreco().at(i)).toDouble(); };
    return {n(0), n(1), n(2), n(3), n(4), n(5), n(6)};
}

TCadProd::TPrecos TCadProd::SaiPreco(TCampoPreco campo, double valor, bool* ok)
{
    const TPrecos atual = Precos();
    const auto falha = [&] {
        if (ok)
            *ok = false;
        return atual;
    };
    if (!TemProduto() || !bAltValor)
        return falha();
    // A number the column cannot keep (1e20, NaN) is refused with its notice before anything.
    if (QVariant v = valor; !Cabe(ColunasPreco().at(static_cast<int>(campo)), v))
        return falha();
    const double valores[] = {atual.dValCmp, atual.dAcrCmp, atual.dValCust, atual.dPorLcr,
                              atual.dValVnd, atual.dDesVrj, atual.dValVrj};
    // Leaving an edit with its number unchanged recalculates nothing.
    if (valores[static_cast<int>(campo)] == valor && !Valor(ColunasPreco().at(static_cast<int>(campo))).isNull()) {
        if (ok)
            *ok = true;
        return atual;
    }
    bool bOk = true;
    QString erro;
    const TPrecos p = Cadeia(campo, valor, atual, &bOk, &erro);
    if (!bOk) {
        m_p.Mensagens().Aviso(erro, QStringLiteral("Aviso"));
        return falha();
    }
    const double novos[] = {p.dValCmp, p.dAcrCmp, p.dValCust, p.dPorLcr, p.dValVnd, p.dDesVrj, p.dValVrj};
    // What the chain worked out must fit as well (a huge profit makes a sale price past the column).
    for (int i = 0; i < ColunasPreco().size(); ++i)
        if (QVariant v = novos[i]; novos[i] != valores[i] && !Cabe(ColunasPreco().at(i), v))
            return falha();
    if (m_estado == TEstado::Navegando && !Edita())
        return falha();
    for (int i = 0; i < ColunasPreco().size(); ++i)
        if (novos[i] != valores[i] || i == static_cast<int>(campo))
            m_linha.setValue(ColunasPreco().at(i), novos[i]);
    if (ok)
        *ok = true;
    return p;
}

QString TCadProd::AvisoSemPermissao(TCampoPreco campo)
{
    switch (campo) {
    case TCampoPreco::Compra:
    case TCampoPreco::Lucro:
    case TCampoPreco::Venda:
        return s("Esse usuário não tem permissão para alterar os valores dos produtos.");
    case TCampoPreco::AcrescimoCompra:
    case TCampoPreco::Custo:
    case TCampoPreco::Desconto:
        return s("Usuário ativo não tem permissão para alterar os valores dos produtos.");
    case TCampoPreco::Venda2:
        break;
    }
    return s("Usuário ATIVO não tem permissão para alterar os valores dos produtos.");
}

