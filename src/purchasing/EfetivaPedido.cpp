/*
 * Turns a purchase order into a stock entry and then carries the new costs into the product
 * prices. Manualmente drives the sequence: Confere asks the questions, a dialog supplies the
 * invoice number, Efetiva writes the entry and deletes the order in one transaction, and
 * TPrecosPedido walks the saved lines. The price step needs the key that Efetiva returns, because
 * it reads the entry back from TAB_ITE_NF. The price dialog's answers stay in the TPrecosPedido
 * object and carry over from one product to the next. Database failures travel as TErroBanco and
 * become messages in Manualmente.
 */
#include "purchasing/EfetivaPedido.h"

#include "core/Mensagens.h"
#include "core/StatusDocumento.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "database/SqlLinhas.h"
#include "database/UnitOfWork.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "stock/EntradaCompra.h"

#include <QDialog>
#include <QSqlQuery>

namespace EfetivaPedido {

// Only reads, so a No at any question leaves the order untouched. The two refusals come before the
// two questions, so the user is not asked to confirm an order that cannot be converted.
bool Confere(TDMPrincipal& dm, int iCodPed)
{
    const QSqlDatabase db = dm.DBAUTO();
    IMensagens& msg = dm.Mensagens();
    const QList<QVariantMap> itens = Sql::Linhas(db, s("SELECT CM_QTD_ENTR FROM TAB_ITE_PED WHERE CM_COD_PED = ?"), {iCodPed});
    if (itens.isEmpty()) {
        msg.Aviso(s("Nenhum PRODUTO no pedido. Para efetivar um pedido é necessário inserir ao menos um produto."), kAviso);
        return false;
    }
    int iPositivos = 0;
    for (const QVariantMap& i : itens)
        if (i.value(s("CM_QTD_ENTR")).toDouble() > 0)
            ++iPositivos;
    if (iPositivos == 0) {
        msg.Aviso(s("Não existem produtos do pedido com quantidade maior que zero. Pedido não pode ser efetivado."), kAviso);
        return false;
    }
    // Quantities 5, 0 and 2 give iPositivos 2 of 3 items, so the user is asked; 0 and 0 were
    // already refused above; 5 and 2 pass without this question.
    if (iPositivos < itens.size()
        && !msg.Pergunta(s("Existem produtos do pedido com quantidade zerada. Esses produtos não serão incluídos na ENTRADA. "
                           "Deseja continuar?"),
                         kPergunta))
        return false;
    const QVariantMap ped = Sql::PrimeiraLinha(db, s("SELECT CM_NR_PED, CM_FOR_NEC FROM TAB_CAD_PED WHERE CM_COD_PED = ?"), {iCodPed});
    return msg.Pergunta(s("Deseja efetivar o pedido nº:") + ped.value(s("CM_NR_PED")).toString().trimmed() + s(".\rFornecedor:")
                            + ped.value(s("CM_FOR_NEC")).toString().trimmed() + s(".\rGerando uma entrada?"),
                        kPergunta);
}

// Does not repeat the checks of Confere, so the caller runs that first. An exception on any step
// leaves before Confirma, which is what keeps the order and the entry from existing side by side.
int Efetiva(TDMPrincipal& dm, int iCodPed, const QString& sNumNF)
{
    const QSqlDatabase db = dm.DBAUTO();
    TUnitOfWork uow(db);
    // Looked up again because dialogs were open since the caller's check, and another station may
    // have removed the order in that time.
    const QVariantMap ped = Sql::PrimeiraLinha(db, s("SELECT CM_COD_FOR, CM_FOR_NEC FROM TAB_CAD_PED WHERE CM_COD_PED = ?"), {iCodPed});
    if (ped.isEmpty())
        throw TErroBanco(s("O pedido não existe mais. Ele pode ter sido efetivado ou apagado em outra estação."));

    TEntradaCompra e;
    e.sNrNf = sNumNF;
    e.dDatNf = dm.DataServidor();
    e.iCodFor = ped.value(s("CM_COD_FOR")).toInt();
    e.sForNec = ped.value(s("CM_FOR_NEC")).toString().trimmed();
    e.sStatus = Codigo(TStatusEntrada::EmAberto);
    e.bCalcAuto = false;

    // The inner join drops items whose product is gone and the quantity condition drops the zero
    // ones. Sorting by the item key keeps the entry's lines in the order's sequence.
    QSqlQuery q = Sql::Consulta(db,
                                s("SELECT I.CM_COD_EST, I.CM_COD_PEC, I.CM_DES_ITE, I.CM_VAL_UNI, I.CM_QTD_ENTR, I.CM_UNI_DAD_ENTR, "
                                  "P.CM_UNI_DAD FROM TAB_ITE_PED I JOIN TAB_CAD_PROD P ON P.CM_COD_EST = I.CM_COD_EST "
                                  "WHERE I.CM_COD_PED = ? AND I.CM_QTD_ENTR > 0 ORDER BY I.CM_COD_ITE_PED"),
                                {iCodPed});
    while (q.next()) {
        TLinhaEntrada l;
        l.iCodEst = q.value(0).toInt();
        l.sCodPec = q.value(1).toString().trimmed();
        l.sDesIte = q.value(2).toString().trimmed();
        l.dValUni = TCentavos::DeColuna(q.value(3)).Reais();
        l.dQtdEntr = q.value(4).toDouble();
        l.sUniDadEntr = q.value(5).toString().trimmed();
        l.sUniDad = q.value(6).toString().trimmed();
        // The product's conversion of the order's unit; none: the unit is a stock unit.
        const QVariantMap conv = Sql::PrimeiraLinha(
            db, s("SELECT CM_FAT_CONV, CM_QTD_CONV FROM TAB_PROD_CONV WHERE CM_COD_EST = ? AND CM_UNI_DAD_CMP = ?"), {l.iCodEst, l.sUniDadEntr});
        // Without a conversion row the two conversion fields keep the defaults of TLinhaEntrada.
        if (!conv.isEmpty()) {
            l.sFatConv = conv.value(s("CM_FAT_CONV")).toString().trimmed();
            l.dQtdConv = conv.value(s("CM_QTD_CONV")).toDouble();
        }
        // Comes after unit value, quantity and conversion are filled in, because the line's stock
        // quantity and cost depend on all of them.
        l.Calcula();
        e.linhas << l;
    }
    // The header's totals are those of the lines written, not the order's (its zero lines and
    // lines of deleted products stay out).
    e.iProdutos = e.TotalProdutos();
    e.Recalcula();
    // Runs inside the unit of work opened above; the key returned at the end is read from the
    // entry after this call.
    e.Salva(dm);

    // Items go before their header, so no item is left pointing to an order that no longer exists.
    ExecutaComando(db, s("DELETE FROM TAB_ITE_PED WHERE CM_COD_PED = ?"), {iCodPed});
    // A count other than 1 means the header vanished after it was read above. Throwing here gives
    // up the entry as well, so one order cannot end up as two entries.
    if (ExecutaComando(db, s("DELETE FROM TAB_CAD_PED WHERE CM_COD_PED = ?"), {iCodPed}) != 1)
        throw TErroBanco(s("O pedido não existe mais. Ele pode ter sido efetivado ou apagado em outra estação."));
    uow.Confirma();
    return e.iCodNf;
}

// Returns 0 on each way out before the entry exists. Once Efetiva has succeeded the key is
// returned and the entry opened, even if a price update failed.
int Manualmente(TDMPrincipal& dm, QWidget* pai, int iCodPed)
{
    IMensagens& msg = dm.Mensagens();
    // A key of 0, which the orders window passes when no row is selected, finds no row here and
    // gets the same notice as an order deleted meanwhile.
    const QVariantMap ped = Sql::PrimeiraLinha(dm.DBAUTO(), s("SELECT CM_NR_PED FROM TAB_CAD_PED WHERE CM_COD_PED = ?"), {iCodPed});
    if (ped.isEmpty()) {
        msg.Aviso(s("Nenhum pedido selecionado."), kAviso);
        return 0;
    }
    if (!Confere(dm, iCodPed))
        return 0;
    // The order's own number is offered as the invoice number, and the value accepted comes back
    // through the same property. A window that could not be created counts as a cancel.
    auto num = Janelas::CriaModal(s("TFrmPedNumNF"), dm, pai, {{"sNumNF", ped.value(s("CM_NR_PED")).toString().trimmed()}});
    if (!num || num->exec() != QDialog::Accepted) {
        msg.Aviso(s("Pedido não foi efetivado!"), kAviso);
        return 0;
    }
    const QString sNumNF = num->property("sNumNF").toString();
    // The number has been copied out, so the dialog can be destroyed before the database work and
    // the windows that follow.
    num.reset();
    int iCodNf = 0;
    try {
        iCodNf = Efetiva(dm, iCodPed, sNumNF);
    } catch (const TErroBanco& erro) {
        msg.Erro(s("Pedido não foi efetivado!\r") + erro.Mensagem(), s("ERRO"));
        return 0;
    }
    TPrecosPedido precos;
    // The lambda holds dm by reference, which is valid because precos lives only inside this call.
    // It copies the six answers by property name, so a property renamed in the dialog must be
    // renamed here too.
    precos.PedeValorCmp = [&dm, pai](TPrecosPedido& p, const QString& sProduto, double dValorAnt, double dValorNovo) {
        auto d = Janelas::CriaModal(s("TFrmValCompra"), dm, pai,
                                    {{"sProduto", sProduto}, {"dValorAnt", dValorAnt}, {"dValorNovo", dValorNovo}});
        if (!d || d->exec() != QDialog::Accepted)
            return; // closed without "Salvar": the answers stay as they were
        p.bAplica = d->property("bAplica").toBool();
        p.bAplicaTodos = d->property("bAplicaTodos").toBool();
        p.bNaoAplica = d->property("bNaoAplica").toBool();
        p.bNaoAplicaTodos = d->property("bNaoAplicaTodos").toBool();
        p.bManterValorVenda = d->property("bManterValorVenda").toBool();
        p.bAtualizarValor = d->property("bAtualizarValor").toBool();
    };
    try {
        precos.Atualiza(dm, iCodNf);
    } catch (const TErroBanco& erro) {
        // The entry stands; only the remaining price updates are skipped.
        msg.Erro(erro.Mensagem(), s("ERRO"));
    }
    msg.Informacao(s("Pedido efetivado com sucesso!"), kInformacao);
    Janelas::AbreModal(s("TFrmNovoEntradaProd"), dm, pai, {{"iCodAbre", iCodNf}});
    return iCodNf;
}

} // namespace EfetivaPedido

// Percentages are whole numbers, so 50 means 50%. With a purchase value of 10.00, a surcharge of
// 10 and a percentage of 50, the cost is 11.00 and the sale price 16.50; a discount of 20 then
// gives a second price of 13.20.
TPrecosPedido::TNovos TPrecosPedido::Calcula(const TAtual& a, double dValCmp, bool bManterValorVenda)
{
    TNovos n;
    n.dValCmp = dValCmp;
    n.dPercent = a.dPercent;
    n.dValVnd = a.dValVnd;
    // A surcharge of 8 turns 10.00 into 10.80; zero or a negative surcharge leaves the purchase
    // value as the cost.
    const auto custo = [&] { return a.dPorCmp > 0 ? Texto::RoundTo2(dValCmp + a.dPorCmp * dValCmp / 100) : Texto::RoundTo2(dValCmp); };
    if (bManterValorVenda) {
        n.dValCusto = custo();
        // Both must be positive, since the cost is the divisor below. A kept sale price of 20.00
        // over a cost of 12.50 gives 20 * 100 / 12.5 - 100 = 60%.
        if (n.dValVnd > 0 && n.dValCusto > 0) {
            if (Dinheiro::Centavos(n.dValCusto) == Dinheiro::Centavos(n.dValVnd)) {
                n.dPercent = 0;
                n.dValVnd = dValCmp;
            } else
                n.dPercent = n.dValVnd * 100 / n.dValCusto - 100;
        } else {
            n.dPercent = 0;
            n.dValVnd = n.dValCusto;
        }
        n.dValVnd = Texto::RoundTo2(n.dValVnd);
        n.dPercent = Texto::RoundTo2(n.dPercent);
    } else if (a.dPorCmp <= 0 && a.dPercent <= 0) {
        // With neither surcharge nor percentage there is nothing to derive from, so cost and sale
        // price both become the new purchase value and the former sale price is not kept.
        n.dValCusto = n.dValVnd = dValCmp;
    } else {
        n.dValCusto = custo();
        n.dValVnd = a.dPercent > 0 ? Texto::RoundTo2(n.dValCusto * (a.dPercent / 100 + 1)) : Texto::RoundTo2(n.dValCusto);
    }
    // Without a discount the second price is the sale price, as the register's chain gives it,
    // never 0.
    n.dValVrj = a.dDescVrj > 0 && n.dValVnd > 0 ? Texto::RoundTo2(n.dValVnd * (1 - a.dDescVrj / 100)) : n.dValVnd;
    return n;
}

// A product on two lines is handled twice, in line order, so if both changes are accepted the
// later line's cost is the one that remains.
int TPrecosPedido::Atualiza(TDMPrincipal& dm, int iCodNf)
{
    // Set again on each run so that the first changed product opens the dialog; the other answers
    // are left as they were.
    bAplica = true;
    int n = 0;
    const QList<QVariantMap> linhas =
        Sql::Linhas(dm.DBAUTO(), s("SELECT CM_COD_EST, CM_CUSTO_UNI FROM TAB_ITE_NF WHERE CM_COD_NF = ? ORDER BY CM_COD_ITE"), {iCodNf});
    for (const QVariantMap& l : linhas) {
        // The price of one stock unit: the line's cost per stock unit, not its value per box.
        if (linha(dm, l.value(s("CM_COD_EST")).toInt(), TCentavos::DeColuna(l.value(s("CM_CUSTO_UNI"))).Reais()))
            ++n;
    }
    return n;
}

// True only once the product's row has been updated and confirmed. A missing product, an unchanged
// purchase value or a refusal gives false and writes nothing.
bool TPrecosPedido::linha(TDMPrincipal& dm, int iCodEst, double dValorNovo)
{
    const QSqlDatabase db = dm.DBAUTO();
    const QVariantMap p = Sql::PrimeiraLinha(db,
                                             s("SELECT CM_DES_PROD, CM_VAL_CMP, CM_ACR_CMP, CM_VAL_CUST, CM_POR_LCR, CM_VAL_VND, CM_DES_VRJ "
                                               "FROM TAB_CAD_PROD WHERE CM_COD_EST = ?"),
                                             {iCodEst});
    if (p.isEmpty())
        return false;
    const double dValorAnt = p.value(s("CM_VAL_CMP")).toDouble();
    // Compared in whole cents because doubles for the same amount may differ in their last digits.
    // A new cost of 3.333 against a stored 3.33 counts as unchanged and asks nothing.
    if (Dinheiro::Centavos(Texto::RoundTo2(dValorAnt)) == Dinheiro::Centavos(Texto::RoundTo2(dValorNovo)))
        return false;
    const QString sDes = p.value(s("CM_DES_PROD")).toString().trimmed();
    // Either single answer, yes or no, holds for one product, so the dialog opens again for the
    // next. When both are cleared in favour of an answer for all, that answer stands without
    // asking.
    if ((bAplica || bNaoAplica) && PedeValorCmp)
        PedeValorCmp(*this, sDes, dValorAnt, dValorNovo);
    if (!bAplica && !bAplicaTodos)
        return false;
    TAtual a;
    a.dValCmp = dValorAnt;
    a.dPorCmp = p.value(s("CM_ACR_CMP")).toDouble();
    a.dValCusto = p.value(s("CM_VAL_CUST")).toDouble();
    a.dPercent = p.value(s("CM_POR_LCR")).toDouble();
    a.dValVnd = p.value(s("CM_VAL_VND")).toDouble();
    a.dDescVrj = p.value(s("CM_DES_VRJ")).toDouble();
    const TNovos n = Calcula(a, dValorNovo, bManterValorVenda);
    IMensagens& msg = dm.Mensagens();
    double dVendaFinal = n.dValVnd;
    // bAtualizarValor skips all the questions in this block, including the warnings about a cost
    // at or above the sale price.
    if (!bAtualizarValor) {
        const QString f = s("#,##0.00");
        const QString pergunta = s("Deseja atualizar o valor desse produto?\r\rProduto :\r") + sDes + s("\rValor de compra atual  : ")
                                 + Texto::FormatFloat(f, dValorAnt) + s("\rValor de custo atual   : ") + Texto::FormatFloat(f, a.dValCusto)
                                 + s("\rValor de venda atual   : ") + Texto::FormatFloat(f, a.dValVnd) + s("\r\rNovo valor de compra : ")
                                 + Texto::FormatFloat(f, n.dValCmp) + s("\rNovo valor de custo   : ") + Texto::FormatFloat(f, n.dValCusto)
                                 + s("\rNovo valor de venda   : ") + Texto::FormatFloat(f, n.dValVnd);
        if (!msg.Pergunta(pergunta, kPergunta))
            return false;
        const qint64 custo = Dinheiro::Centavos(n.dValCusto), venda = Dinheiro::Centavos(n.dValVnd);
        if (custo > venda) {
            if (!msg.Pergunta(s("O valor de custo é MAIOR que o valor de venda declarado na janela: CADASTRO DE PRODUTOS. Deseja continuar?"),
                              kPergunta))
                return false;
            // Here the percentage is negative, as the sale price was kept below the cost. Cost
            // 12.00 and sale 10.00 gave -16.67, and 12.00 * 0.8333 rounds back to 10.00.
            if (n.dValCusto > 0)
                dVendaFinal = Texto::RoundTo2(n.dValCusto * (1 + n.dPercent / 100));
        } else if (custo == venda
                   && !msg.Pergunta(
                       s("O valor de custo é IGUAL ao valor de venda declarado na janela: CADASTRO DE PRODUTOS. Deseja continuar?"), kPergunta))
            return false;
    }
    // Opened after the last question, so no transaction is held while the user is thinking.
    TUnitOfWork uow(db);
    ExecutaComando(db,
                   s("UPDATE TAB_CAD_PROD SET CM_VAL_CMP = ?, CM_VAL_CUST = ?, CM_VAL_VND = ?, CM_VAL_VRJ = ?, CM_POR_LCR = ? "
                     "WHERE CM_COD_EST = ?"),
                   {TCentavos::DeReais(n.dValCmp).ParaColuna(), TCentavos::DeReais(n.dValCusto).ParaColuna(),
                    TCentavos::DeReais(dVendaFinal).ParaColuna(), TCentavos::DeReais(n.dValVrj).ParaColuna(), n.dPercent, iCodEst});
    uow.Confirma();
    return true;
}
