// "Receber..." of the counter sale in each cash mode: what the manual cash's button setting does
// (the sale marked "CAIXA", the cash screen opened on it or the menu), the automatic and no-cash
// modes' menu with receiving opened on the automatic register and day, a mode not chosen that only
// asks for it; the guards that leave the sale untouched (locked status, seller, counter customer,
// a deposit on nothing, the right); stations sending one sale at once; the deposit taken and
// reversed; the invoice viewed and one lost; the payments tab's settled flag.
#include "BaseRecebimentoVenda.h"
#include "sales/RecebimentoVenda.h"

#include <atomic>

using namespace BaseRecebimentoVenda;

namespace {

class RecebimentoVendaTeste : public TBaseVenda {
protected:
    TJanelasVenda janelas{"TFrmPgtFatura", "TFrmCaixa", "TFrmEnvioParaCarteira", "TFrmPgtDevProdCli", "TFrmSelModoCaixa",
                          "TFrmBaixaManualBlt"};
    TRecebimentoVenda r{*b.dm, Janela()};
};

// The dispatch of "Receber..." by CM_ENV_CAIXA and CM_BTN_VND: the menu the window pops up, the
// status the sale is left in and the window opened.
TEST_F(RecebimentoVendaTeste, ReceberPorModoDeCaixa)
{
    using M = TRecebimentoVenda::TMenu;
    const struct {
        const char* envCaixa;
        const char* btnVnd;
        bool bSemCaixa;
        M menu;
        const char* status;
        const char* janela;
        const char* aviso;
    } casos[] = {
        {"QUESTIONAR", "CAIXA", false, M::Nenhum, "CAIXA", "", "A VENDA foi enviada ao CAIXA."},
        {"QUESTIONAR", "ABRE", false, M::Nenhum, "CAIXA", "TFrmCaixa", ""},
        {"QUESTIONAR", "FATURAR", false, M::Nenhum, "CAIXA", "TFrmCaixa", ""},
        {"QUESTIONAR", "QUESTIONAR", false, M::Manual, "EM ABERTO", "", ""},
        {"QUESTIONAR", "", false, M::Manual, "EM ABERTO", "", ""}, // never chosen: the options
        {"QUESTIONAR", "OUTRO", false, M::Nenhum, "EM ABERTO", "", ""},
        {"AUTOMATICO", "FATURAR", false, M::Automatico, "EM ABERTO", "", ""},
        {"SEMCAIXA", "CAIXA", true, M::Automatico, "EM ABERTO", "", ""},
        {"SELECIONAR", "CAIXA", false, M::Nenhum, "EM ABERTO", "TFrmSelModoCaixa", "Clique novamente em: RECEBER."},
    };
    CaixaAutomatico();
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.envCaixa) + " / " + c.btnVnd);
        b.Sql(s("UPDATE TAB_VND_BAL SET CM_STA_TUS = 'EM ABERTO' WHERE CM_COD_VND = 5"));
        Modo(c.envCaixa, c.btnVnd);
        b.dm->bSemCaixa = c.bSemCaixa;
        janelas.sAberta.clear();
        janelas.props.clear();
        b.msg.ditas.clear();
        EXPECT_EQ(r.Receber(), c.menu);
        EXPECT_EQ(Status(), s(c.status));
        EXPECT_EQ(janelas.sAberta, s(c.janela));
        EXPECT_EQ(b.msg.Textos().value(0), s(c.aviso));
        if (s(c.btnVnd) == s("FATURAR") && c.menu == M::Nenhum) {
            EXPECT_EQ(janelas.props.value(s("iCodvnd")).toInt(), 5);
            EXPECT_TRUE(janelas.props.value(s("bFaturar")).toBool());
        }
    }
    // Sent to the cash, its line left the stock.
    EXPECT_EQ(b.Valor(s("SELECT CM_TIP FROM TAB_ITE_VND WHERE CM_COD_ITE_VND = 1")).toString(), s("RS"));
    b.Sql(s("UPDATE TAB_CON_FIG SET CM_BTN_VND = 'CAIXA', CM_ENV_CAIXA = 'QUESTIONAR'"));
    r.Receber();
    EXPECT_EQ(Estoque(), s("VD|8|0|8"));
}

// What stops "Receber..." and the sends before anything is written.
TEST_F(RecebimentoVendaTeste, GuardasDeixamAVendaComoEstava)
{
    Modo("QUESTIONAR", "CAIXA");
    // A locked sale: the status check, and the sale shown again.
    b.Sql(s("UPDATE TAB_VND_BAL SET CM_STA_TUS = 'CARTEIRA' WHERE CM_COD_VND = 5"));
    EXPECT_EQ(r.Receber(), TRecebimentoVenda::TMenu::Nenhum);
    EXPECT_EQ(b.msg.Textos().value(0), s("Essa VENDA está marcada como: CARTEIRA, Portanto não poderá ser alterada."));
    EXPECT_EQ(iReleituras, 1);
    b.Sql(s("UPDATE TAB_VND_BAL SET CM_STA_TUS = 'EM ABERTO' WHERE CM_COD_VND = 5"));

    // A seller is required and there is none: its box gets the focus.
    b.Sql(s("UPDATE TAB_CON_FIG SET CM_SEL_FUN_VND_BAL = 'S'"));
    b.Sql(s("UPDATE TAB_VND_BAL SET CM_COD_FUN = -1 WHERE CM_COD_VND = 5"));
    b.msg.ditas.clear();
    r.Receber();
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Necessário selecionar o VENDEDOR.")});
    EXPECT_EQ(iFocaVendedor, 1);
    EXPECT_EQ(Status(), s("EM ABERTO"));
    b.Sql(s("UPDATE TAB_VND_BAL SET CM_COD_FUN = 3 WHERE CM_COD_VND = 5"));

    // A sale not saved yet: No to saving sends nothing.
    bPendente = true;
    b.msg.ditas.clear();
    b.msg.respostas = {false};
    r.Receber();
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Salve essa VENDA antes de utilizar essa função.\rDeseja salvar agora?")});
    EXPECT_EQ(iSalvas, 0);
    EXPECT_EQ(Status(), s("EM ABERTO"));
    bPendente = false;

    // Without right 218 nothing is sent.
    SemDireito(TRecebimentoVenda::kTelaReceber);
    r.Receber();
    EXPECT_EQ(b.msg.pedidosID.value(0).iCodTel, 218);
    EXPECT_EQ(Status(), s("EM ABERTO"));
    EXPECT_TRUE(janelas.abertas.isEmpty());
}

// The counter customer never goes to the portfolio, in either mode; a registered one does.
TEST_F(RecebimentoVendaTeste, CarteiraRecusaOBalcao)
{
    CaixaAutomatico();
    b.Sql(s("UPDATE TAB_VND_BAL SET CM_COD_CLI = 1, CM_NOM_CLI = 'BALCÃO' WHERE CM_COD_VND = 5"));
    const QString aviso = s("Não é possível enviar para CARTEIRA uma VENDA do cliente: BALCÃO. Defina um cliente para a VENDA "
                            "antes de utilizar essa função.");
    EXPECT_FALSE(r.EnviarParaCarteiraCaixa());
    EXPECT_FALSE(r.EnviarParaCarteiraAuto());
    EXPECT_EQ(b.msg.Textos(), (QStringList{aviso, aviso}));
    EXPECT_EQ(Status(), s("EM ABERTO"));
    EXPECT_TRUE(janelas.abertas.isEmpty());

    b.Sql(s("UPDATE TAB_VND_BAL SET CM_COD_CLI = 7 WHERE CM_COD_VND = 5"));
    EXPECT_TRUE(r.EnviarParaCarteiraAuto());
    EXPECT_EQ(janelas.sAberta, s("TFrmEnvioParaCarteira"));
    EXPECT_EQ(janelas.props.value(s("iCodCli")).toInt(), 7);
    EXPECT_EQ(janelas.props.value(s("iCodCxa")).toInt(), 60);
    EXPECT_EQ(janelas.props.value(s("sTipo")).toString(), s("VENDA"));
    EXPECT_EQ(Status(), s("EM ABERTO")); // the portfolio window claims it
    EXPECT_TRUE(r.EnviarParaCarteiraCaixa());
    EXPECT_EQ(Status(), s("CAIXA"));
    EXPECT_EQ(janelas.sAberta, s("TFrmCaixa"));
    EXPECT_TRUE(janelas.props.value(s("bParaCarteira")).toBool());
    EXPECT_EQ(janelas.props.value(s("iCodCliCart")).toInt(), 7);
}

// "Receber Agora" goes on with the sale's ordinary invoice, and makes one for a sale that holds
// only a deposit.
TEST_F(RecebimentoVendaTeste, ReceberAgoraFaturaExistenteOuNova)
{
    Modo("AUTOMATICO");
    CaixaAutomatico();
    EXPECT_EQ(r.Receber(), TRecebimentoVenda::TMenu::Automatico);

    Fatura("SINAL", 30);
    ASSERT_TRUE(r.ReceberAgora());
    EXPECT_TRUE(janelas.props.value(s("bCriaFatura")).toBool());
    EXPECT_EQ(janelas.props.value(s("iCodPK")).toInt(), 5);
    EXPECT_EQ(janelas.props.value(s("sTipo")).toString(), s("VENDA"));
    EXPECT_EQ(janelas.props.value(s("iCodDiaCxa")).toInt(), b.dm->iCodMovCxaAuto);
    EXPECT_TRUE(janelas.props.value(s("bCaixaAuto")).toBool());

    b.Sql(s("UPDATE TAB_FATURA SET CM_TIPO_FATURA = NULL WHERE CM_COD_FATURA = 90")); // read as "NORMAL"
    ASSERT_TRUE(r.ReceberAgora());
    EXPECT_EQ(janelas.props.value(s("icodFatura")).toInt(), 90);
    EXPECT_TRUE(janelas.props.value(s("bVisualizar")).toBool());
    EXPECT_FALSE(janelas.props.contains(s("bCriaFatura")));
}

// Stations sending one sale to the cash at once: it is sent once, and every other is told.
TEST_F(RecebimentoVendaTeste, DuasEstacoesEnviamUmaVez)
{
    Modo("QUESTIONAR", "CAIXA");
    std::atomic<int> enviadas{0};
    const std::vector<std::string> erros = EstacoesJuntas(4, [&](TDMPrincipal& dm, int) {
        TVendaNaJanela j;
        j.Codigo = [] { return 5; };
        TRecebimentoVenda rv(dm, j);
        if (rv.EnviarAoCaixa())
            ++enviadas;
    });
    for (const std::string& e : erros)
        EXPECT_EQ(e, "");
    EXPECT_EQ(enviadas.load(), 1);
    EXPECT_EQ(Status(), s("CAIXA"));
    EXPECT_EQ(Estoque(), s("VD|8|0|8"));
}

// A deposit on a sale without value is refused in all three entries; otherwise the cash screen
// takes it in the manual cash, receiving makes the deposit invoice in the automatic one or adds
// to the one there is. The sale stays open.
TEST_F(RecebimentoVendaTeste, SinalPorModo)
{
    const QString semValor = s("Só é possível receber sinal de uma VENDA com valor maior que zero.");
    b.Sql(s("UPDATE TAB_VND_BAL SET CM_VAL_TOT = 0 WHERE CM_COD_VND = 5"));
    Modo("QUESTIONAR");
    EXPECT_FALSE(r.SinalManual());
    EXPECT_FALSE(r.SinalAutomatico());
    EXPECT_FALSE(r.ReceberSinal());
    EXPECT_EQ(b.msg.Textos(), (QStringList{semValor, semValor, semValor}));
    EXPECT_TRUE(janelas.abertas.isEmpty());

    b.Sql(s("UPDATE TAB_VND_BAL SET CM_VAL_TOT = 110 WHERE CM_COD_VND = 5"));
    ASSERT_TRUE(r.ReceberSinal());
    EXPECT_EQ(janelas.sAberta, s("TFrmCaixa"));
    EXPECT_EQ(janelas.props.value(s("iCodvnd")).toInt(), 5);
    EXPECT_TRUE(janelas.props.value(s("bSinal")).toBool());

    Modo("AUTOMATICO");
    CaixaAutomatico();
    ASSERT_TRUE(r.ReceberSinal());
    EXPECT_EQ(janelas.sAberta, s("TFrmPgtFatura"));
    EXPECT_TRUE(janelas.props.value(s("bCriaFatura")).toBool());
    EXPECT_TRUE(janelas.props.value(s("bCriaSinal")).toBool());
    Fatura("SINAL", 30);
    ASSERT_TRUE(r.ReceberSinal());
    EXPECT_EQ(janelas.props.value(s("icodFatura")).toInt(), 90);
    EXPECT_TRUE(janelas.props.value(s("bSinal")).toBool());
    EXPECT_EQ(janelas.props.value(s("dTrocoAnt")).toDouble(), 0.0);
    EXPECT_EQ(Status(), s("EM ABERTO"));

    // Not while correcting, and not of a sale that left "EM ABERTO".
    b.Sql(s("UPDATE TAB_VND_BAL SET CM_STA_TUS = 'CORRIGINDO' WHERE CM_COD_VND = 5"));
    b.msg.ditas.clear();
    EXPECT_FALSE(r.ReceberSinal());
    EXPECT_TRUE(b.msg.Textos().value(0).startsWith(s("A função CORRIGIR permite alterar")));
    EXPECT_FALSE(r.SinalAutomatico());
    EXPECT_EQ(b.msg.Textos().value(1), s("Só é possível receber sinal de uma VENDA EM ABERTO."));
}

// The reversal of a deposit: none without a deposit invoice; with one, the question and the refund
// window on it, even for a sale that left "EM ABERTO"; never while correcting.
TEST_F(RecebimentoVendaTeste, EstornoDoSinal)
{
    EXPECT_FALSE(r.EstornarSinal());
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Nenhum sinal lançado para essa venda.")});
    Fatura("SINAL", 30);
    b.Sql(s("UPDATE TAB_VND_BAL SET CM_STA_TUS = 'CANCELADA' WHERE CM_COD_VND = 5"));
    b.msg.ditas.clear();
    EXPECT_FALSE(r.EstornarSinal()); // No to the question
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Deseja estornar o SINAL?")});
    EXPECT_TRUE(janelas.abertas.isEmpty());
    b.msg.respostas = {true};
    ASSERT_TRUE(r.EstornarSinal());
    EXPECT_EQ(janelas.sAberta, s("TFrmPgtDevProdCli"));
    EXPECT_TRUE(janelas.props.value(s("bEstornaSinal")).toBool());
    EXPECT_EQ(janelas.props.value(s("iCodFaturaSinal")).toInt(), 90);
    EXPECT_EQ(janelas.props.value(s("iCodPK")).toInt(), 5);
    EXPECT_EQ(janelas.props.value(s("sTipo")).toString(), s("VENDA"));
    b.Sql(s("UPDATE TAB_VND_BAL SET CM_STA_TUS = 'CORRIGINDO' WHERE CM_COD_VND = 5"));
    janelas.abertas.clear();
    EXPECT_FALSE(r.EstornarSinal());
    EXPECT_TRUE(janelas.abertas.isEmpty());
}

// "Visualizar Fatura": receiving in view mode, or the planned receipts; an invoiced sale whose
// invoice is gone goes back to "EM ABERTO", logged, its line reserved again.
TEST_F(RecebimentoVendaTeste, VisualizarFatura)
{
    Fatura("NORMAL", 110);
    b.Sql(s("UPDATE TAB_VND_BAL SET CM_STA_TUS = 'QUITADA' WHERE CM_COD_VND = 5"));
    ASSERT_TRUE(r.VisualizarFatura());
    EXPECT_EQ(janelas.sAberta, s("TFrmPgtFatura"));
    EXPECT_EQ(janelas.props.value(s("icodFatura")).toInt(), 90);
    EXPECT_TRUE(janelas.props.value(s("bVisualizar")).toBool());

    b.Sql(s("INSERT INTO TAB_PGT_VND (CM_COD_PGT, CM_COD_FATURA, CM_COD_CLI, CM_TIP_PGT, CM_VAL_PGT, CM_PRO_CES) "
            "VALUES (93, 90, 7, 'PRV', 20, 'N')"));
    Modo("QUESTIONAR");
    ASSERT_TRUE(r.VisualizarFatura());
    EXPECT_EQ(janelas.sAberta, s("TFrmCaixa"));
    EXPECT_EQ(janelas.props.value(s("iCodFatura")).toInt(), 90);
    EXPECT_TRUE(janelas.props.value(s("bRecebePrevisto")).toBool());

    b.Sql(s("DELETE FROM TAB_PGT_VND"));
    b.Sql(s("DELETE FROM TAB_ITENS_FATURA"));
    b.Sql(s("DELETE FROM TAB_FATURA"));
    // The invoice's removal puts its sale back by itself; one lost otherwise stays settled.
    b.Sql(s("UPDATE TAB_VND_BAL SET CM_STA_TUS = 'QUITADA' WHERE CM_COD_VND = 5"));
    EXPECT_EQ(Estoque(), s("VD|8|0|8"));
    b.msg.ditas.clear();
    EXPECT_FALSE(r.VisualizarFatura());
    EXPECT_EQ(b.msg.Textos(), (QStringList{s("A FATURA não foi encontrada."), s("Essa VENDA retornará para a situação: EM ABERTO.")}));
    EXPECT_EQ(Status(), s("EM ABERTO"));
    EXPECT_EQ(Estoque(), s("RS|10|2|8"));
    EXPECT_EQ(Logs("GERAL").value(0), s("VENDA REABERTA SEM FATURA 41"));
}

// The payments tab: the invoice's payments with their texts; unticking cash is refused, a
// cheque's settlement is undone only with right 9, and the sale is read again after each.
TEST_F(RecebimentoVendaTeste, BaixaNaGradeDeRecebimentos)
{
    Fatura("NORMAL", 50, "EM");
    b.Sql(s("INSERT INTO TAB_PGT_VND (CM_COD_PGT, CM_COD_FATURA, CM_COD_CLI, CM_TIP_PGT, CM_VAL_PGT, CM_DAT_PGT, CM_BAX_PGT, "
            "CM_NUM_CHQ, CM_NOM_BCO, CM_NUM_AGC, CM_PRO_CES) VALUES (93, 90, 7, 'CHQ', 60, CURRENT_TIMESTAMP, 'S', '123', "
            "'BANCO X', '0001', 'S')"));
    r.AbrePagamentos();
    ASSERT_EQ(r.Pagamentos.size(), 2);
    EXPECT_EQ(r.iCodFatura, 90);
    EXPECT_EQ(TRecebimentoVenda::TipoPgt(r.Pagamentos.at(0)), s("DINHEIRO"));
    EXPECT_EQ(TRecebimentoVenda::Detalhes(r.Pagamentos.at(1)), s("Nº: 123 - BANCO X Ag: 0001"));
    EXPECT_EQ(TRecebimentoVenda::Data(r.Pagamentos.at(0)), QDate::currentDate().toString(s("dd/MM/yyyy")));

    EXPECT_FALSE(r.AlteraBaixa(0, false));
    EXPECT_EQ(b.msg.Textos().value(0), s("Não é possivel alterar a baixa dos recebimentos em: DINHEIRO, VALE e PREVISTO."));
    SemDireito(9);
    b.msg.respostas = {true};
    const int linhaChq = r.Pagamentos.at(1).sTipo == s("CHQ") ? 1 : 0;
    EXPECT_FALSE(r.AlteraBaixa(linhaChq, false));
    EXPECT_EQ(b.Valor(s("SELECT CM_BAX_PGT FROM TAB_PGT_VND WHERE CM_COD_PGT = 93")).toString(), s("S"));
    EXPECT_GE(iReleituras, 2);

    b.msg.ditas.clear();
    r.Pagamentos.clear();
    EXPECT_FALSE(r.AlteraObservacao(0));
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Nenhum recebimento selecionado para ser alterado.")});
}

// A cheque passed on never goes back to "EM ABERTO" by a tick in the payments tab: one used in a
// supplier payment is refused outright; one with a destination only comes back whole, without
// its destination and the expense booked for passing it on, when the user agrees.
TEST_F(RecebimentoVendaTeste, ChequeRepassadoNaoVoltaEmAbertoPelaGrade)
{
    const struct {
        const char* chqPgt;
        const char* destino;
        QList<bool> respostas;
        const char* baixaDepois;
        const char* destinoDepois;
        int despesasDepois;
        const char* primeiroTexto;
    } casos[] = {
        {"S", "FORNECEDOR Y", {true, true, true}, "S", "FORNECEDOR Y", 1,
         "Você não pode alterar a BAIXA de um recebimento utilizado em um PAGAMENTO DE FORNECEDOR"},
        {"N", "OFICINA X", {false}, "S", "OFICINA X", 1,
         "Para cancelar a BAIXA, o DESTINO deverá ser apagado. Deseja apagar o DESTINO desse cheque?"},
        {"N", "OFICINA X", {true, true}, "N", "", 0,
         "Para cancelar a BAIXA, o DESTINO deverá ser apagado. Deseja apagar o DESTINO desse cheque?"},
        {"N", "", {true}, "N", "", 1, "Deseja cancelar essa BAIXA?"},
    };
    Fatura("NORMAL", 50, "EM");
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.chqPgt) + " / " + c.destino + " / " + std::to_string(c.respostas.size()));
        b.Sql(s("DELETE FROM TAB_CONTAS"));
        b.Sql(s("DELETE FROM TAB_PGT_VND WHERE CM_COD_PGT = 93"));
        b.Sql(s("INSERT INTO TAB_PGT_VND (CM_COD_PGT, CM_COD_FATURA, CM_COD_CLI, CM_TIP_PGT, CM_VAL_PGT, CM_DAT_PGT, CM_BAX_PGT, "
                "CM_NUM_CHQ, CM_PRO_CES, CM_CHQ_PGT, CM_DES_TIN) VALUES (93, 90, 7, 'CHQ', 60, CURRENT_TIMESTAMP, 'S', '123', 'S', ?, "
                "NULLIF(?, ''))"),
              {s(c.chqPgt), s(c.destino)});
        // The expense of passing it on, paid out of the internal cash.
        b.Sql(s("INSERT INTO TAB_CONTAS (CM_COD_CONTA, CM_COD_CHQ, CM_COD_TIP_CTA, CM_STA_TUS, CM_VALOR, CM_VALOR_LAN, CM_HISTORICO) "
                "VALUES (95, 93, 3, 'PAGO', 60, 60, 'Envio de cheques')"));
        r.AbrePagamentos();
        const int linhaChq = r.Pagamentos.at(1).sTipo == s("CHQ") ? 1 : 0;
        b.msg.ditas.clear();
        b.msg.respostas = c.respostas;
        EXPECT_EQ(r.AlteraBaixa(linhaChq, false), s(c.baixaDepois) == s("N"));
        EXPECT_EQ(b.msg.Textos().value(0), s(c.primeiroTexto));
        EXPECT_EQ(b.Valor(s("SELECT CM_BAX_PGT FROM TAB_PGT_VND WHERE CM_COD_PGT = 93")).toString(), s(c.baixaDepois));
        EXPECT_EQ(b.Valor(s("SELECT COALESCE(CM_DES_TIN, '') FROM TAB_PGT_VND WHERE CM_COD_PGT = 93")).toString().trimmed(),
                  s(c.destinoDepois));
        EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_CONTAS WHERE CM_COD_CHQ = 93")).toInt(), c.despesasDepois);
    }
}

} // namespace
