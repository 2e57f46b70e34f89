#include "stock/PrecosEntrada.h"

#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"
#include "products/CadProd.h"
#include "context/DMPrincipal.h"
#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "core/Dinheiro.h"

#include <cmath>

namespace {

double rPrecosEntrada(double v)
{
    return Texto::RoundTo2(v);
}

// Compared in cents, as the prices are stored.
bool igualPrecosEntrada(double a, double b)
{
    return Dinheiro::Centavos(a) == Dinheiro::Centavos(b);
}

double custoPrecosEntrada(double p, double a)
{
    return a > 0 ? rPrecosEntrada(p + a * p / 100) : rPrecosEntrada(p);
}

double venda2PrecosEntrada(double s, double d)
{
    return d > 0 && s > 0 ? rPrecosEntrada(s * (1 - d / 100)) : 0;
}

} // namespace

TPrecosEntrada::TProposta TPrecosEntrada::Propoe(const TAtual& atual, double dCusto, bool bMantemVenda)
{
    TProposta p;
    p.dCompra = rPrecosEntrada(dCusto);
    if (igualPrecosEntrada(atual.dValCmp, p.dCompra))
        return p;
    p.bMuda = true;
    const double a = atual.dAcrCmp;
    if (bMantemVenda) {
        p.dCusto = custoPrecosEntrada(p.dCompra, a);
        double venda = atual.dValVnd;
        double lucro = 0;
        if (venda <= 0 || p.dCusto <= 0) {
            venda = p.dCusto;
        } else if (!igualPrecosEntrada(venda, p.dCusto)) {
            lucro = venda * 100 / p.dCusto - 100;
        } else {
            venda = p.dCompra;
        }
        p.dVenda = rPrecosEntrada(venda);
        p.dLucro = rPrecosEntrada(lucro);
    } else {
        p.dLucro = atual.dPorLcr;
        if (a > 0 || p.dLucro > 0) {
            p.dCusto = custoPrecosEntrada(p.dCompra, a);
            p.dVenda = p.dLucro > 0 ? rPrecosEntrada(p.dCusto * (p.dLucro / 100 + 1)) : rPrecosEntrada(p.dCusto);
        } else {
            p.dVenda = p.dCusto = p.dCompra;
            p.bObrigatoria = true;
        }
    }
    p.dVenda2 = venda2PrecosEntrada(p.dVenda, atual.dDesVrj);
    return p;
}

QString TPrecosEntrada::Pergunta(const QString& sDescricao, double dCmpAtual, double dCustAtual, double dVndAtual,
                                 const TProposta& p)
{
    const auto f = [](double v) { return Texto::FormatFloat(QStringLiteral("#,##0.00"), v); };
    return s("Deseja atualizar o valor desse produto?\r\rProduto :\r") + sDescricao
           + s("\rValor de compra atual  : ") + f(dCmpAtual) + s("\rValor de custo atual   : ") + f(dCustAtual)
           + s("\rValor de venda atual   : ") + f(dVndAtual) + s("\r\rNovo valor de compra : ") + f(p.dCompra)
           + s("\rNovo valor de custo   : ") + f(p.dCusto) + s("\rNovo valor de venda   : ") + f(p.dVenda);
}

bool TPrecosEntrada::Verifica(TDMPrincipal& dm, int iCodEst, TCentavos dCusto)
{
    const bool bAutomatico = bAuto;
    bAuto = false;
    QSqlDatabase db = dm.DBAUTO();
    QSqlQuery q = Sql::Consulta(db,
                                QStringLiteral("SELECT CM_DES_PROD, CM_VAL_CMP, CM_ACR_CMP, CM_VAL_CUST, CM_POR_LCR, CM_VAL_VND, "
                                               "CM_DES_VRJ FROM TAB_CAD_PROD WHERE CM_COD_EST = ?"),
                                {iCodEst});
    if (!q.next())
        return false;
    const QString sDescricao = q.value(0).toString();
    const TAtual atual{q.value(1).toDouble(), q.value(2).toDouble(), q.value(3).toDouble(),
                       q.value(4).toDouble(), q.value(5).toDouble(), q.value(6).toDouble()};
    q.finish();
    const TProposta p = Propoe(atual, dCusto.Reais(), bMantemVenda);
    if (!p.bMuda)
        return false;

    IMensagens& msg = dm.Mensagens();
    if (!bAutomatico || p.bObrigatoria) {
        if (!msg.Pergunta(Pergunta(sDescricao, atual.dValCmp, atual.dValCust, atual.dValVnd, p), QStringLiteral("Pergunta")))
            return false;
        if (igualPrecosEntrada(p.dCusto, p.dVenda)) {
            if (!msg.Pergunta(s("O valor de custo é IGUAL ao valor de venda declarado na janela: CADASTRO DE PRODUTOS. "
                                "Deseja continuar?"),
                              QStringLiteral("Pergunta")))
                return false;
        } else if (p.dCusto > p.dVenda) {
            if (!msg.Pergunta(s("O valor de custo é MAIOR que o valor de venda declarado na janela: CADASTRO DE PRODUTOS. "
                                "Deseja continuar?"),
                              QStringLiteral("Pergunta")))
                return false;
        }
    }

    // The register's chain on the written values; a negative markup or second-price discount
    // counts as none there, as the purchase and sale prices then stand as they are.
    TCadProd::TPrecos precos;
    precos.dValCmp = p.dCompra;
    precos.dAcrCmp = std::max(0.0, atual.dAcrCmp);
    precos.dValCust = p.dCusto;
    precos.dPorLcr = p.dLucro;
    precos.dValVnd = p.dVenda;
    precos.dDesVrj = std::max(0.0, atual.dDesVrj);
    precos.dValVrj = p.dVenda2;
    precos = TCadProd::RecalcProd(precos);

    TUnitOfWork u(db);
    Sql::Consulta(db,
                  QStringLiteral("UPDATE TAB_CAD_PROD SET CM_VAL_CMP = ?, CM_VAL_CUST = ?, CM_VAL_VND = ?, CM_VAL_VRJ = ?, "
                                 "CM_POR_LCR = ? WHERE CM_COD_EST = ?"),
                  {precos.dValCmp, precos.dValCust, precos.dValVnd, precos.dValVrj, precos.dPorLcr, iCodEst});
    u.Confirma();
    return true;
}
