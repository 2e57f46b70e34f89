// The status actions of the counter sale: cancelling gives the reserved stock back and reopening
// takes it again; the deposit question comes only after the cancel was asked; a correction keeps
// the status it started from and concluding puts it back (held by an invoice or not, paid or no
// longer); the reopening of a portfolio or invoiced sale; rights refused and another station's
// change found by the conditional update. Windows of the cash stand in, recording what they got.
#include "BaseRecebimentoVenda.h"
#include "sales/CancelamentoVenda.h"
#include "sales/ItensVenda.h"
#include "sales/RecebimentoVenda.h"
#include "sales/Venda.h"

#include <atomic>

using namespace BaseRecebimentoVenda;

namespace {

class CancelamentoVendaTeste : public TBaseVenda {
protected:
    TJanelasVenda janelas{"TFrmPgtFatura", "TFrmTrataTroco", "TFrmPgtDevProdCli"};
    TCancelamentoVenda c{*b.dm, Janela()};
};

// Cancelling gives the line's reservation back; reopening the cancelled sale reserves it again.
// Both are logged with the sale number and customer.
TEST_F(CancelamentoVendaTeste, CancelarDevolveEstoqueEReabrirRefaz)
{
    EXPECT_EQ(Estoque(), s("RS|10|2|8"));
    b.msg.respostas = {true};
    ASSERT_TRUE(c.CancelarVenda());
    EXPECT_EQ(Status(), s("CANCELADA"));
    EXPECT_EQ(Estoque(), s("OC|10|0|10"));
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Ao cancelar uma VENDA, as BAIXAS/RESERVAS no estoque referente aos produtos serão "
                                            "canceladas.\rDeseja cancelar essa VENDA?")});

    b.msg.ditas.clear();
    b.msg.respostas = {true};
    EXPECT_EQ(c.Reabrir(), TCancelamentoVenda::TReabrir::Nada);
    EXPECT_EQ(Status(), s("EM ABERTO"));
    EXPECT_EQ(Estoque(), s("RS|10|2|8"));
    EXPECT_EQ(b.msg.Textos().value(1), s("Venda REABERTA com sucesso."));
    EXPECT_EQ(Logs(), (QStringList{s("CANCELOU VENDA:41 CodCli:7;"), s("REABRIU VENDA:41 CodCli:7;")}));
}

// The refusals of "Cancelar Venda": a sale in progress goes to the window's own "Cancelar" with no
// right asked; without right 153, with No, or a sale not open, nothing changes.
TEST_F(CancelamentoVendaTeste, CancelarRecusas)
{
    b.Sql(s("UPDATE TAB_VND_BAL SET CM_NUM_ORC = NULL WHERE CM_COD_VND = 5"));
    ASSERT_TRUE(c.CancelarVenda());
    EXPECT_EQ(iCancelaEmAndamento, 1);
    EXPECT_TRUE(b.msg.ditas.isEmpty());
    b.Sql(s("UPDATE TAB_VND_BAL SET CM_NUM_ORC = 41 WHERE CM_COD_VND = 5"));

    EXPECT_FALSE(c.CancelarVenda()); // No to the question
    EXPECT_EQ(Status(), s("EM ABERTO"));

    b.Sql(s("UPDATE TAB_VND_BAL SET CM_STA_TUS = 'CAIXA' WHERE CM_COD_VND = 5"));
    b.msg.ditas.clear();
    EXPECT_FALSE(c.CancelarVenda());
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Você só pode cancelar uma VENDA com a situação: EM ABERTO.")});
    b.Sql(s("UPDATE TAB_VND_BAL SET CM_STA_TUS = 'EM ABERTO' WHERE CM_COD_VND = 5"));

    SemDireito(TCancelamentoVenda::kTelaCancelar);
    b.msg.respostas = {true};
    EXPECT_FALSE(c.CancelarVenda());
    EXPECT_EQ(b.msg.pedidosID.value(0).iCodTel, 153);
    EXPECT_EQ(Status(), s("EM ABERTO"));
    EXPECT_EQ(Estoque(), s("RS|10|2|8"));
}

// With a deposit invoice the deposit is offered back only after the cancel was asked: No to the
// cancel opens no refund; Yes and No to the refund cancels and leaves the deposit where it is.
TEST_F(CancelamentoVendaTeste, CancelarComSinal)
{
    Fatura("SINAL", 30);
    EXPECT_FALSE(c.CancelarVenda());
    EXPECT_TRUE(janelas.abertas.isEmpty());
    EXPECT_EQ(Status(), s("EM ABERTO"));

    b.msg.ditas.clear();
    b.msg.respostas = {true, false};
    ASSERT_TRUE(c.CancelarVenda());
    EXPECT_EQ(b.msg.Textos().value(1), s("Foi lançado um SINAL para essa VENDA.\rDeseja estornar o SINAL antes de cancelar a VENDA?"));
    EXPECT_TRUE(janelas.abertas.isEmpty());
    EXPECT_EQ(Status(), s("CANCELADA"));
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_PGT_VND WHERE CM_COD_FATURA = 90")).toInt(), 1);

    b.Sql(s("UPDATE TAB_VND_BAL SET CM_STA_TUS = 'EM ABERTO' WHERE CM_COD_VND = 5"));
    b.msg.respostas = {true, true};
    ASSERT_TRUE(c.CancelarVenda());
    EXPECT_EQ(janelas.sAberta, s("TFrmPgtDevProdCli"));
    EXPECT_EQ(janelas.props.value(s("iCodFaturaSinal")).toInt(), 90);
    EXPECT_EQ(Status(), s("CANCELADA"));
}

// A correction keeps the status it started from and concluding puts it back: a sale held by its
// invoice still returns to "CAIXA", and a settled sale whose invoice is no longer paid in full
// comes back "FATURADA".
TEST_F(CancelamentoVendaTeste, CorrigirEConcluir)
{
    const struct {
        const char* nome;
        const char* status;
        const char* fatura; // kind of an invoice holding the sale, none when null
        double pago;
        const char* depois;
        const char* linha;
    } casos[] = {
        {"caixa", "CAIXA", nullptr, 0, "CAIXA", "VD|8|0|8"},
        {"caixa being invoiced", "CAIXA", "NORMAL", 0, "CAIXA", "VD|8|0|8"},
        {"carteira", "CARTEIRA", nullptr, 0, "CARTEIRA", "VD|8|0|8"},
        {"quitada paid", "QUITADA", "NORMAL", 110, "QUITADA", "VD|8|0|8"},
        {"quitada no longer paid", "QUITADA", "NORMAL", 50, "FATURADA", "VD|8|0|8"},
        {"faturada now paid", "FATURADA", "NORMAL", 110, "QUITADA", "VD|8|0|8"},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.nome);
        b.Sql(s("DELETE FROM TAB_PGT_VND"));
        b.Sql(s("DELETE FROM TAB_ITENS_FATURA"));
        b.Sql(s("DELETE FROM TAB_FATURA"));
        b.Sql(s("UPDATE TAB_VND_BAL SET CM_STA_TUS = 'EM ABERTO', CM_STA_TUS_OLD = NULL WHERE CM_COD_VND = 5"));
        b.Sql(s("UPDATE TAB_VND_BAL SET CM_STA_TUS = ? WHERE CM_COD_VND = 5"), {s(k.status)});
        if (k.fatura)
            Fatura(k.fatura, k.pago);
        b.msg.ditas.clear();
        b.msg.respostas = {true};
        ASSERT_TRUE(c.Corrigir());
        EXPECT_EQ(Status(), s("CORRIGINDO"));
        EXPECT_EQ(b.Valor(s("SELECT CM_STA_TUS_OLD FROM TAB_VND_BAL WHERE CM_COD_VND = 5")).toString(), s(k.status));
        EXPECT_EQ(Estoque(), s(k.linha)); // a correction touches no stock
        EXPECT_EQ(b.msg.Textos().value(1), s("A Venda está com a situação: CORRIGINDO."));
        EXPECT_TRUE(TGuardasVenda::Corrigindo(*b.dm, 5));
        ASSERT_TRUE(c.ConcluirCorrecao());
        EXPECT_EQ(Status(), s(k.depois));
        EXPECT_EQ(Estoque(), s(k.linha));
        EXPECT_EQ(b.msg.Textos().last(), s("A correção foi finalizada."));
    }
    EXPECT_EQ(Logs().value(0), s("CORRIGINDO VENDA:41 CodCli:7;"));
}

// Stations concluding one correction at once: it is concluded once, and every other is told.
TEST_F(CancelamentoVendaTeste, DuasEstacoesConcluemUmaVez)
{
    Fatura("NORMAL", 110);
    b.Sql(s("UPDATE TAB_VND_BAL SET CM_STA_TUS = 'CORRIGINDO', CM_STA_TUS_OLD = 'FATURADA' WHERE CM_COD_VND = 5"));
    std::atomic<int> concluidas{0};
    const std::vector<std::string> erros = EstacoesJuntas(4, [&](TDMPrincipal& dm, int) {
        TVendaNaJanela j;
        j.Codigo = [] { return 5; };
        if (TCancelamentoVenda(dm, j).ConcluirCorrecao())
            ++concluidas;
    });
    for (const std::string& e : erros)
        EXPECT_EQ(e, "");
    EXPECT_EQ(concluidas.load(), 1);
    EXPECT_EQ(Status(), s("QUITADA")); // paid in full: settled again from the invoice
}

// During a correction the lines stay as they are: the product search is refused with the
// correction's notice and adds nothing.
TEST_F(CancelamentoVendaTeste, CorrecaoRecusaMudarLinhas)
{
    b.Sql(s("UPDATE TAB_VND_BAL SET CM_STA_TUS = 'QUITADA' WHERE CM_COD_VND = 5"));
    b.msg.respostas = {true};
    ASSERT_TRUE(c.Corrigir());
    TVenda v(*b.dm);
    ASSERT_TRUE(v.Abre(5));
    TItensVenda itens(*b.dm, v);
    b.msg.ditas.clear();
    EXPECT_EQ(itens.Pesquisa(s("1*OLEO")), TItensVenda::TPesquisa::Parada);
    EXPECT_EQ(b.msg.Textos(), QStringList{s("A função CORRIGIR permite alterar informações da VENDA que não modifiquem: CLIENTE "
                                            "DEFINIDO, VALORES, PRODUTOS e ENTREGA.\rPara fazer esse tipo de alteração, conclua a "
                                            "correção e utilize a função REABRIR.")});
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_ITE_VND WHERE CM_COD_VND = 5")).toInt(), 1);
    EXPECT_EQ(Estoque(), s("VD|8|0|8"));
}

// "Corrigir" decides on the stored status: an open sale is refused with the status and a comma,
// and shown again; without right 223 nothing changes.
TEST_F(CancelamentoVendaTeste, CorrigirRecusas)
{
    EXPECT_FALSE(c.Corrigir());
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Essa VENDA está marcada como: EM ABERTO, Portanto, não poderá ser alterada para "
                                            "CORRIGINDO.")});
    EXPECT_EQ(iReleituras, 1);
    EXPECT_FALSE(TGuardasVenda::Corrigindo(*b.dm, 5));
    b.Sql(s("UPDATE TAB_VND_BAL SET CM_STA_TUS = 'CAIXA' WHERE CM_COD_VND = 5"));
    SemDireito(TCancelamentoVenda::kTelaCorrigir);
    b.msg.respostas = {true};
    EXPECT_FALSE(c.Corrigir());
    EXPECT_EQ(Status(), s("CAIXA"));
}

// Reopening by status: a portfolio sale with right 174 back to "EM ABERTO", its line reserved
// again; an invoiced one asks for the menu; without the right nothing moves.
TEST_F(CancelamentoVendaTeste, ReabrirCarteiraEFaturada)
{
    b.Sql(s("UPDATE TAB_VND_BAL SET CM_STA_TUS = 'CARTEIRA', CM_CAIXA_CARTEIRA = 60 WHERE CM_COD_VND = 5"));
    EXPECT_EQ(Estoque(), s("VD|8|0|8"));
    b.msg.respostas = {true};
    EXPECT_EQ(c.Reabrir(), TCancelamentoVenda::TReabrir::Nada);
    EXPECT_EQ(Status(), s("EM ABERTO"));
    EXPECT_EQ(Estoque(), s("RS|10|2|8"));
    EXPECT_EQ(b.Valor(s("SELECT CM_CAIXA_CARTEIRA FROM TAB_VND_BAL WHERE CM_COD_VND = 5")).toInt(), 60);

    Fatura("NORMAL", 110);
    b.Sql(s("UPDATE TAB_VND_BAL SET CM_STA_TUS = 'QUITADA' WHERE CM_COD_VND = 5"));
    EXPECT_EQ(c.Reabrir(), TCancelamentoVenda::TReabrir::Menu);
    EXPECT_EQ(Status(), s("QUITADA"));

    b.Sql(s("UPDATE TAB_VND_BAL SET CM_STA_TUS = 'CANCELADA' WHERE CM_COD_VND = 5"));
    SemDireito(TCancelamentoVenda::kTelaReabrirCancelada);
    b.msg.respostas = {true};
    EXPECT_EQ(c.Reabrir(), TCancelamentoVenda::TReabrir::Nada);
    EXPECT_EQ(Status(), s("CANCELADA"));
}

// The menu of an invoiced sale: each way opens receiving in its reopening mode; the change dialog
// comes first, and cancelling it leaves the invoice; a cheque that paid a supplier stops the
// removal before any question.
TEST_F(CancelamentoVendaTeste, MenuReabrirFaturada)
{
    EXPECT_FALSE(c.RemoverRecebimentos());
    EXPECT_EQ(b.msg.Textos(), QStringList{s("A FATURA não foi encontrada.")});
    Fatura("NORMAL", 110);
    b.Sql(s("UPDATE TAB_VND_BAL SET CM_STA_TUS = 'QUITADA' WHERE CM_COD_VND = 5"));

    b.msg.respostas = {true};
    ASSERT_TRUE(c.ManterRecebimentosComoSinal());
    EXPECT_EQ(janelas.abertas, QStringList{s("TFrmPgtFatura")});
    EXPECT_TRUE(janelas.props.value(s("bReabrir")).toBool());
    EXPECT_EQ(janelas.props.value(s("icodFatura")).toInt(), 90);

    b.Sql(s("INSERT INTO TAB_TROCO_FATURA (CM_COD_TROCO_FATURA, CM_COD_FATURA, CM_VAL_TROCO) VALUES (1, 90, 5)"));
    janelas.abertas.clear();
    b.msg.ditas.clear();
    b.msg.respostas = {true};
    EXPECT_FALSE(c.RemoverRecebimentos());
    EXPECT_EQ(janelas.abertas, QStringList{s("TFrmTrataTroco")});
    EXPECT_EQ(b.msg.Textos().last(), s("Usuário optou por CANCELAR o processo."));
    janelas.acoes.insert(s("TFrmTrataTroco"), [](QDialog* d) { d->accept(); });
    janelas.abertas.clear();
    b.msg.respostas = {true};
    ASSERT_TRUE(c.RemoverRecebimentos());
    EXPECT_EQ(janelas.abertas, (QStringList{s("TFrmTrataTroco"), s("TFrmPgtFatura")}));
    EXPECT_TRUE(janelas.props.value(s("bReabrirCorrige")).toBool());

    b.Sql(s("UPDATE TAB_PGT_VND SET CM_CHQ_PGT = 'S'"));
    janelas.abertas.clear();
    b.msg.ditas.clear();
    EXPECT_FALSE(c.RemoverRecebimentos());
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Existem cheques lançados na fatura que foram utilizados para pagamento de fornecedor.\r"
                                            "Portanto a fatura não pode ser reaberta excluíndo todos os recebimentos.")});
    EXPECT_TRUE(janelas.abertas.isEmpty());

    SemDireito(TCancelamentoVenda::kTelaManterSinal);
    EXPECT_FALSE(c.ManterRecebimentosComoSinal());
    EXPECT_EQ(b.msg.pedidosID.value(0).iCodTel, 172);
    EXPECT_TRUE(janelas.abertas.isEmpty());
}

} // namespace
