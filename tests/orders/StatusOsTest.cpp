// The status actions of the order window: correcting an order at or past the cash register and
// concluding the correction (paid or not settled again from the invoice for every document on
// it), the correction guard stopping value changes, reopening a cancelled or portfolio order,
// the invoiced order's reopening menu driving invoice receiving, and cancelling, which gives the
// stock of product lines and consumables back (reopening takes it again). Rights refused, another
// station's change found by the conditional update, and the advance paid back only after the
// cancel was asked. Windows of other parts stand in: each records what it was given.
#include "BaseOs.h"
#include "orders/FrmOs.h"
#include "orders/InsumosOs.h"
#include "orders/Os.h"
#include "orders/PecOs.h"
#include "orders/RecebimentoOs.h"
#include "orders/StatusOs.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "posting/Querys1.h"
#include "support/Janela.h"

#include <QAction>
#include <QApplication>
#include <QHash>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSet>
#include <QTimer>

#include <gtest/gtest.h>

using namespace BaseOs;

namespace {

class StatusOsTeste : public ::testing::Test {
protected:
    TTesteBanco b;
    TOs os{*b.dm};
    TStatusOs st{*b.dm, os};
    // The classes opened, in order, and the properties each was given.
    QStringList abertas;
    QList<QVariantMap> props;
    // What a stand-in does before it closes, by class; it closes with OK unless `recusa` holds it.
    QHash<QString, std::function<void()>> efeitos;
    QSet<QString> recusa;
    std::vector<std::unique_ptr<Janelas::TRegistro>> registros;

    void SetUp() override
    {
        b.dm->bCancelaRandom = true;
        Executa(b, s("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_CNPJ_CLI) VALUES (7, 'JOSE DA SILVA', '11144477735')"));
        Os(b, 10, s("EM ABERTO"), 110, 40);
        Executa(b, s("UPDATE TAB_CAD_OS SET CM_COD_CLI = 7, CM_NOM_CLI = 'JOSE', CM_VEC = 'GOL', CM_PLC_VEC = 'ABC1234', "
                     "CM_BLO_QUE = 'N', CM_DAT_ENT = CURRENT_DATE, CM_DAT_SAI = CURRENT_DATE WHERE CM_COD_OS = 10"));
        // Products 1 (a part) and 2 (a consumable): 10 on hand each.
        for (int cod : {1, 2})
            Executa(b, s("INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_DES_PROD, CM_STA_TUS, CM_ENT_EST, CM_SAI_EST, CM_QTD_EST, "
                         "CM_QTD_RSV, CM_QTD_DSP) VALUES (?, 'PRODUTO', 'AT', 10, 0, 10, 0, 10)"),
                    {cod});
        for (const char* classe : {"TFrmPgtFatura", "TFrmTrataTroco", "TFrmPgtDevProdCli"})
            registros.push_back(std::make_unique<Janelas::TRegistro>(
                QString::fromLatin1(classe), Substituta([this, classe](QDialog* d, const QVariantMap& p) {
                    const QString nome = QString::fromLatin1(classe);
                    abertas << nome;
                    props << p;
                    if (efeitos.contains(nome))
                        efeitos.value(nome)();
                    if (recusa.contains(nome))
                        d->reject();
                    else
                        d->accept();
                })));
    }

    QString coluna(const char* col, int cod = 10)
    {
        return Linhas(b, s("SELECT %1 FROM TAB_CAD_OS WHERE CM_COD_OS = ?").arg(QString::fromLatin1(col)), {cod}).value(0);
    }
    // Written in the short forms where the status trigger would keep an invoiced order's status.
    void status(const char* st, int cod = 10)
    {
        const QHash<QString, QString> curtos{{s("EM ABERTO"), s("ABERTO")}, {s("CARTEIRA"), s("CART")}, {s("CAIXA"), s("CAIX")}};
        Executa(b, s("UPDATE TAB_CAD_OS SET CM_STA_TUS = ? WHERE CM_COD_OS = ?"), {curtos.value(s(st), s(st)), cod});
    }
    // Available stock of a product.
    QString disponivel(int cod) { return Linhas(b, s("SELECT CM_QTD_DSP FROM TAB_CAD_PROD WHERE CM_COD_EST = ?"), {cod}).value(0); }
    // The order's line kinds: products, then consumables.
    QString tipos()
    {
        return Linhas(b, s("SELECT CM_TIP FROM TAB_PEC_OS WHERE CM_COD_OS = 10")).join(s(",")) + s("/") +
            Linhas(b, s("SELECT CM_TIPO FROM TAB_INSUMO_OS WHERE CM_COD_OS = 10")).join(s(","));
    }
    // A part line of 2 of product 1 and a consumable of 3 of product 2, taken out of stock.
    void linhasComEstoque()
    {
        Executa(b, s("INSERT INTO TAB_PEC_OS (CM_COD_POS, CM_COD_OS, CM_NUM_OS, CM_TIP, CM_COD_EST, CM_DES_PEC, CM_QTD_POS, CM_VAL_UNI, "
                     "CM_VAL_TOT, CM_VAL_LIQ, CM_COD_FUN) VALUES (1, 10, 10, 'OS', 1, 'PECA', 2, 55, 110, 110, -1)"));
        Executa(b, s("INSERT INTO TAB_INSUMO_OS (CM_COD_INSUMO_OS, CM_COD_OS, CM_TIPO, CM_COD_EST, CM_QTD, CM_VAL_UNIT, CM_VAL_TOT, "
                     "CM_INCLUSAO, CM_COD_SOS) VALUES (1, 10, 'OS', 2, 3, 5, 15, 'MANUAL', -1)"));
    }
    // Invoice `fat` of kind `tipo` and total `total` holding the orders given, with a cash payment.
    void fatura(int fat, const char* tipo, double total, std::initializer_list<int> ordens, double pago)
    {
        Executa(b, s("INSERT INTO TAB_FATURA (CM_COD_FATURA, CM_COD_CLI, CM_STA_TUS, CM_TIPO_FATURA, CM_SUB_TOT, CM_TOT_TAL) "
                     "VALUES (?, 7, 'EM', ?, ?, ?)"),
                {fat, s(tipo), total, total});
        int item = fat * 10;
        for (int o : ordens)
            Executa(b, s("INSERT INTO TAB_ITENS_FATURA (CM_COD_ITEM_FATURA, CM_COD_FATURA, CM_TIP_DOC, CM_COD_OS, CM_VALOR_DOC) "
                         "VALUES (?, ?, 'OS', ?, ?)"),
                    {++item, fat, o, total});
        if (pago > 0)
            Executa(b, s("INSERT INTO TAB_PGT_VND (CM_COD_PGT, CM_COD_FATURA, CM_TIP_PGT, CM_VAL_PGT) VALUES (?, ?, 'DIN', ?)"),
                    {fat * 10 + 9, fat, pago});
    }
    QStringList logsOs() { return LogsOs(b); }
    bool disse(const QString& texto) const { return b.msg.Textos().contains(texto); }
    void semDireito(int tela) { SemDireito(b, tela); }
};

// ---- correction --------------------------------------------------------------------------------

// Another station put the order back to "EM ABERTO" after it was shown: the stored status is
// named, nothing is written and the fresh row is shown.
TEST_F(StatusOsTeste, CorrigirDecideNoStatusGravado)
{
    status("CAIXA");
    ASSERT_TRUE(os.Abre(10));
    OutraEstacao(b.dm->DBAUTO(), s("UPDATE TAB_CAD_OS SET CM_STA_TUS = 'EM ABERTO' WHERE CM_COD_OS = 10"));
    b.msg.respostas = {true};
    EXPECT_FALSE(st.Corrigir());
    EXPECT_EQ(b.msg.Textos().value(0), s("Essa OS está marcada como: EM ABERTO, Portanto, não poderá ser alterada para CORRIGINDO."));
    EXPECT_EQ(os.Status(), s("EM ABERTO"));
    EXPECT_EQ(coluna("CM_STA_TUS_OLD"), s("-"));
}

// From each status at or past the cash register: "CORRIGINDO" with the status kept, its notice and
// audit line; concluding brings the kept status back.
TEST_F(StatusOsTeste, CorrigirEConcluirDevolveOStatus)
{
    for (const char* de : {"CAIXA", "CARTEIRA", "FATURADA", "QUITADA"}) {
        SCOPED_TRACE(de);
        Executa(b, s("DELETE FROM TAB_PGT_VND"));
        Executa(b, s("DELETE FROM TAB_ITENS_FATURA"));
        Executa(b, s("DELETE FROM TAB_FATURA"));
        if (s(de) == s("FATURADA") || s(de) == s("QUITADA"))
            fatura(50, "NORMAL", 150, {10}, s(de) == s("QUITADA") ? 150 : 100);
        status(de);
        ASSERT_TRUE(os.Abre(10));
        b.msg.ditas.clear();
        b.msg.respostas = {true};
        ASSERT_TRUE(st.Corrigir()) << b.msg.Textos().join(s(" / ")).toStdString();
        EXPECT_EQ(coluna("CM_STA_TUS"), s("CORRIGINDO"));
        EXPECT_EQ(coluna("CM_STA_TUS_OLD"), s(de));
        EXPECT_TRUE(os.bCorrigindo);
        EXPECT_TRUE(disse(s("A OS está com a situação: CORRIGINDO.")));
        EXPECT_EQ(logsOs().last(), s("CORRIGINDO OS:10 CodCli:7;"));
        EXPECT_TRUE(os.BotoesStatus(false).bConcluirCorrecao);

        ASSERT_TRUE(st.ConcluirCorrecao());
        EXPECT_EQ(coluna("CM_STA_TUS"), s(de));
        EXPECT_FALSE(os.bCorrigindo);
        EXPECT_TRUE(disse(s("A correção foi finalizada.")));
    }
}

// A "QUITADA" order whose invoice is no longer fully received comes back "FATURADA", and so does
// the other order of that invoice that was "QUITADA".
TEST_F(StatusOsTeste, ConcluirQuitadaSemRecebimentoCompletoVoltaFaturadaComOOutroDocumento)
{
    Os(b, 11, s("QUITADA"), 50, 0);
    fatura(50, "NORMAL", 200, {10, 11}, 200);
    status("QUITADA");
    ASSERT_TRUE(os.Abre(10));
    b.msg.respostas = {true};
    ASSERT_TRUE(st.Corrigir());
    // During the correction a payment was taken back.
    Executa(b, s("UPDATE TAB_PGT_VND SET CM_VAL_PGT = 120 WHERE CM_COD_FATURA = 50"));
    ASSERT_TRUE(st.ConcluirCorrecao());
    EXPECT_EQ(coluna("CM_STA_TUS"), s("FATURADA"));
    EXPECT_EQ(coluna("CM_STA_TUS", 11), s("FATURADA"));
    EXPECT_EQ(os.Status(), s("FATURADA"));
}

// The blocked order asks to be unblocked first and nothing else happens; the insurer's receipt
// refuses the correction.
TEST_F(StatusOsTeste, CorrigirBloqueadaOuEmRecebimentoDeSeguradoraRecusa)
{
    status("CAIXA");
    Executa(b, s("UPDATE TAB_CAD_OS SET CM_BLO_QUE = 'S' WHERE CM_COD_OS = 10"));
    ASSERT_TRUE(os.Abre(10));
    EXPECT_FALSE(st.Corrigir());
    EXPECT_EQ(b.msg.Textos().value(0), s("Essa OS foi bloqueada. Para alterar alguma informação dessa OS é necessário desbloqueá-la.\r"
                                         "Deseja desbloquear essa OS?"));
    EXPECT_EQ(os.sCampoFoco, s("EdtNumOS"));
    EXPECT_EQ(coluna("CM_STA_TUS"), s("CAIXA"));

    Executa(b, s("UPDATE TAB_CAD_OS SET CM_BLO_QUE = 'N' WHERE CM_COD_OS = 10"));
    Executa(b, s("INSERT INTO TAB_CTR_RECEB_OS_SEG (CM_COD_CTR_RECEB_OS_SEG, CM_COD_RECEB_SEG, CM_COD_OS) VALUES (1, 1, 10)"));
    ASSERT_TRUE(os.Abre(10));
    b.msg.ditas.clear();
    b.msg.respostas = {true};
    EXPECT_FALSE(st.Corrigir());
    EXPECT_EQ(b.msg.Textos().value(0), s("Essa OS foi incluída em um RECEBIMENTO DE SEGURADORA, portanto não pode ser corrigida.\r"
                                         "É necessário remover a OS do RECEBIMENTO DA SEGURADORA antes de corrigir."));
    EXPECT_EQ(coluna("CM_STA_TUS"), s("CAIXA"));
}

// While another station holds the order in correction, what changes money or lines is stopped by
// the stored status, even in a window that opened the order before: a consumable typed in the
// grid, an advance taken or reversed.
TEST_F(StatusOsTeste, GuardaDaCorrecaoParaValoresMesmoComAOsLidaAntes)
{
    linhasComEstoque();
    fatura(90, "SINAL", 150, {10}, 30);
    ASSERT_TRUE(os.Abre(10));
    OutraEstacao(b.dm->DBAUTO(), s("UPDATE TAB_CAD_OS SET CM_STA_TUS_OLD = 'CAIXA', CM_STA_TUS = 'CORRIGINDO' WHERE CM_COD_OS = 10"));
    const QString kGuarda = s("A função CORRIGIR permite alterar informações da OS que não modifiquem: CLIENTE, VALORES, PRODUTOS e "
                              "SERVIÇOS.\rPara fazer esse tipo de alteração, conclua a correção e utilize a função REABRIR.");
    // Reversing the advance asks nothing of the order first: the stored status alone stops it.
    {
        TRecebimentoOs receb(*b.dm, os);
        b.msg.respostas = {true};
        EXPECT_FALSE(receb.EstornarSinal());
        EXPECT_EQ(b.msg.Textos().value(0), kGuarda);
        b.msg.ditas.clear();
    }
    TInsumosOs insumos(*b.dm, os);
    EXPECT_FALSE(insumos.PostaEdicao(1, 9, 5));
    EXPECT_EQ(Linhas(b, s("SELECT CM_QTD FROM TAB_INSUMO_OS WHERE CM_COD_INSUMO_OS = 1")), QStringList{s("3.00")});
    EXPECT_EQ(b.msg.Textos().value(0), kGuarda);
    // The advance's own words for the correction, once the order knows it is being corrected.
    const QStringList kGuardas{kGuarda, s("Não é possível alterar VALORES ou o CLIENTE com a opção CORRIGIR. Nesse caso utilize a "
                                          "função de REABRIR.")};
    TRecebimentoOs receb(*b.dm, os);
    b.msg.ditas.clear();
    EXPECT_FALSE(receb.ReceberSinal());
    EXPECT_TRUE(kGuardas.contains(b.msg.Textos().value(0))) << b.msg.Textos().value(0).toStdString();
    b.msg.ditas.clear();
    b.msg.respostas = {true};
    EXPECT_FALSE(receb.EstornarSinal());
    EXPECT_TRUE(kGuardas.contains(b.msg.Textos().value(0))) << b.msg.Textos().value(0).toStdString();
    EXPECT_TRUE(abertas.isEmpty());
    // A part line's quantity typed now is put back, its stock untouched.
    TPecOs pecas(*b.dm, os);
    pecas.Abre();
    b.msg.ditas.clear();
    ASSERT_TRUE(pecas.Edita(1));
    pecas.Define(s("CM_QTD_POS"), 5.0);
    pecas.Salva();
    EXPECT_EQ(Linhas(b, s("SELECT CM_QTD_POS FROM TAB_PEC_OS WHERE CM_COD_POS = 1")), QStringList{s("2.00")});
    EXPECT_EQ(disponivel(1), s("8.00"));
}

// ---- cancelling and reopening a cancelled or portfolio order -----------------------------------

// Cancelling gives back the stock of the part and the consumable; reopening takes it again; each
// with its audit line.
TEST_F(StatusOsTeste, CancelarDevolveEstoqueEReabrirBaixaDeNovo)
{
    linhasComEstoque();
    EXPECT_EQ(disponivel(1), s("8.00"));
    EXPECT_EQ(disponivel(2), s("7.00"));
    ASSERT_TRUE(os.Abre(10));
    b.msg.respostas = {true};
    ASSERT_TRUE(st.CancelarOS()) << b.msg.Textos().join(s(" / ")).toStdString();
    EXPECT_EQ(b.msg.Textos().value(0), s("Ao cancelar uma OS as baixas no estoque referente aos produtos serão canceladas.\r"
                                         "Deseja cancelar essa OS?"));
    EXPECT_EQ(coluna("CM_STA_TUS"), s("CANCELADA"));
    EXPECT_EQ(tipos(), s("OC/OC"));
    EXPECT_EQ(disponivel(1), s("10.00"));
    EXPECT_EQ(disponivel(2), s("10.00"));
    EXPECT_EQ(logsOs().last(), s("CANCELOU OS:10 CodCli:7;"));
    EXPECT_EQ(os.Status(), s("CANCELADA"));

    b.msg.ditas.clear();
    b.msg.respostas = {true};
    EXPECT_EQ(st.Reabrir(), TStatusOs::TReabrir::Nada);
    EXPECT_EQ(b.msg.Textos().value(0), s("Ao reabrir a OS, as baixas em estoque referente aos produtos serão refeitas.\r"
                                         "Deseja reabrir essa OS?"));
    EXPECT_TRUE(disse(s("A OS foi REABERTA com sucesso.")));
    EXPECT_EQ(coluna("CM_STA_TUS"), s("EM ABERTO"));
    EXPECT_EQ(tipos(), s("OS/OS"));
    EXPECT_EQ(disponivel(1), s("8.00"));
    EXPECT_EQ(disponivel(2), s("7.00"));
    EXPECT_EQ(logsOs().last(), s("REABRIU OS:10 CodCli:7;"));
}

// A portfolio order reopens to "EM ABERTO" with its lines untouched.
TEST_F(StatusOsTeste, ReabrirCarteira)
{
    linhasComEstoque();
    status("CARTEIRA");
    // Sent to the portfolio by register 4 today: its closing expects it under "CARTEIRA".
    Executa(b, s("INSERT INTO TAB_CAD_CXA (CM_COD_CXA, CM_DES_CXA, CM_STA_TUS, CM_INA_TVO, CM_RES_TRI) VALUES (4, 'CAIXA', 'A', 'A', "
                 "'N')"));
    Executa(b, s("INSERT INTO TAB_DIA_CXA (CM_COD_DIA_CXA, CM_COD_CXA, CM_DIA, CM_STA_TUS) VALUES (40, 4, CURRENT_DATE, 'ABERTO')"));
    Executa(b, s("UPDATE TAB_CAD_OS SET CM_CAIXA_CARTEIRA = 4 WHERE CM_COD_OS = 10"));
    EXPECT_EQ(TFrmQuerys1::De(*b.dm).TotaisEmCaixa(4, 40).dTotCartCxa.Centavos(), Dinheiro::Centavos(coluna("CM_VAL_TOT")));
    ASSERT_TRUE(os.Abre(10));
    b.msg.respostas = {true};
    EXPECT_EQ(st.Reabrir(), TStatusOs::TReabrir::Nada);
    EXPECT_EQ(b.msg.Textos().value(0), s("Essa opção irá retirar a OS da CARTEIRA e alterar sua situação para: EM ABERTO. "
                                         "Deseja continuar?"));
    EXPECT_EQ(coluna("CM_STA_TUS"), s("EM ABERTO"));
    EXPECT_EQ(tipos(), s("OS/OS"));
    EXPECT_EQ(disponivel(1), s("8.00"));
    EXPECT_EQ(logsOs().last(), s("REABRIU OS:10 CodCli:7;"));
    // Out of the portfolio: the register no longer holds it.
    EXPECT_EQ(coluna("CM_CAIXA_CARTEIRA"), s("-1"));
    EXPECT_EQ(TFrmQuerys1::De(*b.dm).TotaisEmCaixa(4, 40).dTotCartCxa.Centavos(), 0);
    // One an older program reopened, its mark left behind, is no longer counted either.
    Executa(b, s("UPDATE TAB_CAD_OS SET CM_CAIXA_CARTEIRA = 4 WHERE CM_COD_OS = 10"));
    EXPECT_EQ(TFrmQuerys1::De(*b.dm).TotaisEmCaixa(4, 40).dTotCartCxa.Centavos(), 0);
}

// Another station reopened the cancelled order after it was shown: the conditional update finds
// it gone from "CANCELADA", says so, and the stock is not taken a second time.
TEST_F(StatusOsTeste, ReabrirCanceladaQueOutraEstacaoJaReabriuNaoBaixaDuasVezes)
{
    linhasComEstoque();
    ASSERT_TRUE(os.Abre(10));
    b.msg.respostas = {true};
    ASSERT_TRUE(st.CancelarOS());
    OutraEstacao(b.dm->DBAUTO(), s("UPDATE TAB_CAD_OS SET CM_STA_TUS = 'EM ABERTO' WHERE CM_COD_OS = 10"));
    OutraEstacao(b.dm->DBAUTO(), s("UPDATE TAB_PEC_OS SET CM_TIP = 'OS' WHERE CM_COD_OS = 10"));
    OutraEstacao(b.dm->DBAUTO(), s("UPDATE TAB_INSUMO_OS SET CM_TIPO = 'OS' WHERE CM_COD_OS = 10"));
    b.msg.ditas.clear();
    b.msg.respostas = {true};
    st.Reabrir();
    EXPECT_TRUE(disse(s("A situação dessa OS foi alterada em outro computador para: EM ABERTO.\rNada foi alterado. A OS será "
                        "atualizada.")))
        << b.msg.Textos().join(s(" / ")).toStdString();
    EXPECT_FALSE(disse(s("A OS foi REABERTA com sucesso.")));
    EXPECT_EQ(disponivel(1), s("8.00"));
    EXPECT_EQ(disponivel(2), s("7.00"));
    EXPECT_EQ(os.Status(), s("EM ABERTO"));
}

// Without the right nothing moves, and only the right's own identification was asked.
TEST_F(StatusOsTeste, SemDireitoNadaMuda)
{
    Executa(b, s("INSERT INTO TAB_CAD_USR (CM_COD_USR, CM_NOM_USR, CM_LOG_USR, CM_SEN_USR) VALUES (5, 'ANA', 'ana', 'x')"));
    struct TCaso {
        const char* status;
        int tela;
        std::function<void(TStatusOs&)> acao;
    };
    const TCaso casos[] = {
        {"CAIXA", TStatusOs::kTelaCorrigir, [](TStatusOs& x) { x.Corrigir(); }},
        {"CANCELADA", TStatusOs::kTelaReabrirCancelada, [](TStatusOs& x) { x.Reabrir(); }},
        {"CARTEIRA", TStatusOs::kTelaReabrirCarteira, [](TStatusOs& x) { x.Reabrir(); }},
        {"EM ABERTO", TStatusOs::kTelaCancelar, [](TStatusOs& x) { x.CancelarOS(); }},
        {"FATURADA", TStatusOs::kTelaManterSinal, [](TStatusOs& x) { x.ManterRecebimentosComoSinal(); }},
        {"QUITADA", TStatusOs::kTelaRemoverRecebimentos, [](TStatusOs& x) { x.RemoverRecebimentos(); }},
    };
    fatura(50, "NORMAL", 150, {10}, 150);
    for (const TCaso& c : casos) {
        SCOPED_TRACE(c.tela);
        status(c.status);
        semDireito(c.tela);
        ASSERT_TRUE(os.Abre(10));
        b.msg.ditas.clear();
        b.msg.respostas = {true, true, true};
        c.acao(st);
        ASSERT_EQ(b.msg.pedidosID.size(), 1);
        EXPECT_EQ(b.msg.pedidosID[0].iCodTel, c.tela);
        EXPECT_EQ(coluna("CM_STA_TUS"), s(c.status));
        EXPECT_TRUE(abertas.isEmpty());
    }
}

// An order that is not open is refused before anything is asked or paid back; so is one another
// station moved since it was shown.
TEST_F(StatusOsTeste, CancelarSoEmAbertoEAntesDeEstornar)
{
    fatura(90, "SINAL", 150, {10}, 30);
    status("CAIXA");
    ASSERT_TRUE(os.Abre(10));
    b.msg.respostas = {true, true};
    EXPECT_FALSE(st.CancelarOS());
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Você só pode cancelar uma OS EM ABERTO.")});

    status("EM ABERTO");
    ASSERT_TRUE(os.Abre(10));
    OutraEstacao(b.dm->DBAUTO(), s("UPDATE TAB_CAD_OS SET CM_STA_TUS = 'CAIXA' WHERE CM_COD_OS = 10"));
    b.msg.ditas.clear();
    EXPECT_FALSE(st.CancelarOS());
    EXPECT_EQ(b.msg.Textos().value(0), s("A situação dessa OS foi alterada em outro computador para: CAIXA.\rNada foi alterado. A OS "
                                         "será atualizada."));
    EXPECT_EQ(coluna("CM_STA_TUS"), s("CAIXA"));

    // Declining the cancel pays nothing back.
    status("EM ABERTO");
    ASSERT_TRUE(os.Abre(10));
    b.msg.ditas.clear();
    b.msg.respostas = {false, true};
    EXPECT_FALSE(st.CancelarOS());
    EXPECT_EQ(b.msg.Textos().size(), 1);
    EXPECT_TRUE(abertas.isEmpty());
    EXPECT_EQ(coluna("CM_STA_TUS"), s("EM ABERTO"));
}

// An order whose NFS-e, NF-e or NFC-e stands is not cancelled: the notice names the document and
// where to cancel it, and nothing is asked or changed; a cancelled or prepared one binds nothing.
TEST_F(StatusOsTeste, CancelarComDocumentoFiscalRecusa)
{
    Executa(b, s("INSERT INTO TAB_CTR_NFCE (CM_COD_DANFE, CM_COD_FATURA, CM_COD_OS) VALUES (901, -1, 10)"));
    Executa(b, s("INSERT INTO TAB_CAB_DANFE (CM_COD_DANFE, CM_MOD_ELO, CM_NUM_NF) VALUES (901, '65', 77)"));
    Executa(b, s("INSERT INTO TAB_CTR_DANFE (CM_COD_CTR_DANFE, CM_COD_DANFE, CM_COD_OS, CM_COD_VND, CM_COD_DEV, CM_COD_NF) "
                 "VALUES (1, 902, 10, -1, -1, -1)"));
    Executa(b, s("INSERT INTO TAB_CAB_DANFE (CM_COD_DANFE, CM_MOD_ELO, CM_NUM_NF) VALUES (902, '55', 1234)"));
    const struct {
        const char* caso;
        const char* sql;   // what stands for the order
        const char* aviso; // "" when it may be cancelled
    } casos[] = {
        {"NFS-e issued", "INSERT INTO TAB_RPS_ZV (CM_COD_RPS_ZV, CM_COD_OS, CM_NUM_RPS, CM_NUM_NFSE, CM_SITU_RPS) VALUES "
                         "(1, 10, '45', '2027000123', 'EM')",
         "Essa OS tem uma NFS-e EMITIDA (NFS-e nº 2027000123, RPS nº 45).\rCancele a NFS-e na prefeitura pelo CONTROLE DE "
         "NFS-E antes de cancelar a OS."},
        {"NFS-e sent", "UPDATE TAB_RPS_ZV SET CM_SITU_RPS = 'EV'",
         "Essa OS tem uma NFS-e ENVIADA à prefeitura, aguardando a nota (RPS nº 45).\rConsulte o RPS pelo CONTROLE DE NFS-E "
         "e, emitida a nota, cancele-a antes de cancelar a OS."},
        {"NFS-e cancelled", "UPDATE TAB_RPS_ZV SET CM_SITU_RPS = 'CA'", ""},
        {"NF-e authorised", "INSERT INTO TAB_LOTE_DANFE (CM_COD_LOTE, CM_COD_DANFE, CM_STA_TUS) VALUES (1, 902, 'AT')",
         "Essa OS tem a NF-e nº 1234 AUTORIZADA.\rCancele a NF-e pelo CONTROLE DE NF-E antes de cancelar a OS."},
        {"NF-e cancelled, NFC-e sent", "UPDATE TAB_LOTE_DANFE SET CM_STA_TUS = 'CN'; "
                                       "INSERT INTO TAB_LOTE_DANFE (CM_COD_LOTE, CM_COD_DANFE, CM_STA_TUS) VALUES (2, 901, 'EV')",
         "Essa OS tem a NFC-e nº 77 ENVIADA à SEFAZ.\rCancele a NFC-e pelo CONTROLE DE NFC-E antes de cancelar a OS."},
        {"all cancelled or prepared", "UPDATE TAB_LOTE_DANFE SET CM_STA_TUS = 'PR' WHERE CM_COD_DANFE = 901", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        for (const QString& sql : s(c.sql).split(s("; ")))
            Executa(b, sql);
        EXPECT_EQ(TStatusOs::DocumentoFiscalDaOs(*b.dm, 10), s(c.aviso));
    }
    // Through "Cancelar OS": refused before the stock question, the order and its stock as they were.
    Executa(b, s("UPDATE TAB_RPS_ZV SET CM_SITU_RPS = 'EM'"));
    ASSERT_TRUE(os.Abre(10));
    b.msg.ditas.clear();
    b.msg.respostas = {true, true};
    EXPECT_FALSE(st.CancelarOS());
    EXPECT_EQ(b.msg.Textos(), QStringList{s(casos[0].aviso)});
    EXPECT_EQ(coluna("CM_STA_TUS"), s("EM ABERTO"));
    // Cancelled at the city, the order may go.
    Executa(b, s("UPDATE TAB_RPS_ZV SET CM_SITU_RPS = 'CA'"));
    ASSERT_TRUE(os.Abre(10));
    b.msg.ditas.clear();
    b.msg.respostas = {true, true};
    EXPECT_TRUE(st.CancelarOS()) << b.msg.Textos().join(s(" / ")).toStdString();
    EXPECT_EQ(coluna("CM_STA_TUS"), s("CANCELADA"));
}

// An advance whose payments sum to zero: the refund window removes the advance invoice (as it
// does when there is nothing to return) and the order is still cancelled; the advance shown is
// what the invoice holds afterwards, not a value written on a guess.
TEST_F(StatusOsTeste, CancelarComSinalDeValorZero)
{
    fatura(90, "SINAL", 150, {10}, 0);
    Executa(b, s("INSERT INTO TAB_PGT_VND (CM_COD_PGT, CM_COD_FATURA, CM_TIP_PGT, CM_VAL_PGT) VALUES (98, 90, 'DIN', 40)"));
    Executa(b, s("INSERT INTO TAB_PGT_VND (CM_COD_PGT, CM_COD_FATURA, CM_TIP_PGT, CM_VAL_PGT) VALUES (99, 90, 'DIN', -40)"));
    efeitos.insert(s("TFrmPgtDevProdCli"), [this] {
        Executa(b, s("DELETE FROM TAB_PGT_VND WHERE CM_COD_FATURA = 90"));
        Executa(b, s("DELETE FROM TAB_ITENS_FATURA WHERE CM_COD_FATURA = 90"));
        Executa(b, s("DELETE FROM TAB_FATURA WHERE CM_COD_FATURA = 90"));
    });
    ASSERT_TRUE(os.Abre(10));
    b.msg.respostas = {true, true};
    ASSERT_TRUE(st.CancelarOS()) << b.msg.Textos().join(s(" / ")).toStdString();
    EXPECT_EQ(b.msg.Textos().value(1), s("Foi lançado um SINAL para essa OS.\rDeseja estornar o SINAL antes de cancelar a OS?"));
    ASSERT_EQ(abertas, QStringList{s("TFrmPgtDevProdCli")});
    EXPECT_TRUE(props[0].value(s("bEstornaSinal")).toBool());
    EXPECT_EQ(props[0].value(s("iCodFaturaSinal")).toInt(), 90);
    EXPECT_EQ(props[0].value(s("iCodPK")).toInt(), 10);
    EXPECT_EQ(props[0].value(s("sTipo")).toString(), s("OS"));
    EXPECT_EQ(coluna("CM_STA_TUS"), s("CANCELADA"));
    EXPECT_EQ(TRecebimentoOs(*b.dm, os).TotalSinal().Centavos(), 0);
}

// ---- the invoiced order's reopening menu --------------------------------------------------------

class JanelaStatusOs : public StatusOsTeste {
protected:
    std::unique_ptr<QDialog> j;
    TFrmOs* frm = nullptr;

    // "Reabrir OS" clicked and the item of its menu chosen; the menu's items as shown.
    QStringList reabrePor(const QString& item)
    {
        frm = MostraJanela<TFrmOs>(j, s("TFrmOs"), *b.dm, nullptr, {{"iCodOS", 10}});
        QStringList itens;
        if (!frm)
            return itens;
        EXPECT_TRUE(frm->BtnReabrirOS->isVisible());
        QTimer::singleShot(0, [&] {
            auto* m = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_TRUE(m);
            EXPECT_EQ(m->objectName(), s("PopReabrir"));
            QAction* escolhido = nullptr;
            for (QAction* a : m->actions()) {
                itens << a->text();
                if (a->text() == item)
                    escolhido = a;
            }
            if (escolhido)
                escolhido->trigger();
            m->close();
        });
        frm->BtnReabrirOSClick();
        return itens;
    }
};

// Both items drive invoice receiving on the order's invoice: the receipts kept as an advance, or
// removed; the order shown is read again afterwards.
TEST_F(JanelaStatusOs, MenuDaFaturadaAbreORecebimentoNosDoisModos)
{
    fatura(50, "NORMAL", 150, {10}, 150);
    status("FATURADA");
    efeitos.insert(s("TFrmPgtFatura"), [this] {
        Executa(b, s("UPDATE TAB_FATURA SET CM_TIPO_FATURA = 'SINAL' WHERE CM_COD_FATURA = 50"));
        Executa(b, s("UPDATE TAB_CAD_OS SET CM_STA_TUS = 'ABERTO' WHERE CM_COD_OS = 10"));
    });
    b.msg.respostas = {true};
    const QStringList itens = reabrePor(s("Manter recebimentos como SINAL"));
    EXPECT_EQ(itens, (QStringList{s("Manter recebimentos como SINAL"), s("Remover recebimentos (CORRIGIR)")}));
    ASSERT_EQ(abertas, QStringList{s("TFrmPgtFatura")});
    EXPECT_EQ(props[0].value(s("icodFatura")).toInt(), 50);
    EXPECT_TRUE(props[0].value(s("bVisualizar")).toBool());
    EXPECT_TRUE(props[0].value(s("bReabrir")).toBool());
    EXPECT_FALSE(props[0].value(s("bReabrirCorrige")).toBool());
    EXPECT_EQ(frm->Logica().Status(), s("EM ABERTO"));
    EXPECT_EQ(AchaControle<QLineEdit>(frm, "EdtSinal")->text(), s("150,00"));

    Executa(b, s("UPDATE TAB_FATURA SET CM_TIPO_FATURA = 'NORMAL' WHERE CM_COD_FATURA = 50"));
    status("QUITADA");
    efeitos.clear();
    abertas.clear();
    props.clear();
    b.msg.respostas = {true};
    reabrePor(s("Remover recebimentos (CORRIGIR)"));
    ASSERT_EQ(abertas, QStringList{s("TFrmPgtFatura")});
    EXPECT_EQ(props[0].value(s("icodFatura")).toInt(), 50);
    EXPECT_TRUE(props[0].value(s("bVisualizar")).toBool());
    EXPECT_TRUE(props[0].value(s("bReabrirCorrige")).toBool());
    EXPECT_FALSE(props[0].value(s("bReabrir")).toBool());
}

// The invoice's defined change is dealt with first; leaving that window stops the reopening.
// A cheque passed to a supplier refuses the removal; the insurer's receipt refuses both.
TEST_F(StatusOsTeste, ReaberturaDaFaturadaRecusas)
{
    fatura(50, "NORMAL", 150, {10}, 150);
    status("FATURADA");
    Executa(b, s("INSERT INTO TAB_TROCO_FATURA (CM_COD_TROCO_FATURA, CM_VAL_TROCO, CM_COD_FATURA) VALUES (1, 5, 50)"));
    recusa.insert(s("TFrmTrataTroco"));
    ASSERT_TRUE(os.Abre(10));
    ASSERT_EQ(st.Reabrir(), TStatusOs::TReabrir::Menu);
    b.msg.respostas = {true};
    EXPECT_FALSE(st.ManterRecebimentosComoSinal());
    EXPECT_EQ(abertas, QStringList{s("TFrmTrataTroco")});
    EXPECT_EQ(props[0].value(s("iCodFatura")).toInt(), 50);
    EXPECT_EQ(b.msg.Textos().last(), s("Usuário optou por CANCELAR o processo."));

    recusa.clear();
    abertas.clear();
    b.msg.respostas = {true};
    EXPECT_TRUE(st.RemoverRecebimentos());
    EXPECT_EQ(abertas, (QStringList{s("TFrmTrataTroco"), s("TFrmPgtFatura")}));

    abertas.clear();
    Executa(b, s("UPDATE TAB_PGT_VND SET CM_CHQ_PGT = 'S' WHERE CM_COD_FATURA = 50"));
    b.msg.ditas.clear();
    b.msg.respostas = {true};
    EXPECT_FALSE(st.RemoverRecebimentos());
    EXPECT_EQ(b.msg.Textos().value(0), s("Existem cheques lançados na fatura que foram utilizados para pagamento de fornecedor.\r"
                                         "Portanto a fatura não pode ser reaberta excluíndo todos os recebimentos."));

    Executa(b, s("INSERT INTO TAB_CTR_RECEB_OS_SEG (CM_COD_CTR_RECEB_OS_SEG, CM_COD_RECEB_SEG, CM_COD_OS) VALUES (1, 1, 10)"));
    const QString kSeg = s("Essa OS foi incluída em um RECEBIMENTO DE SEGURADORA, portanto não pode ser reaberta.\r"
                           "É necessário remover a OS do RECEBIMENTO DA SEGURADORA antes de reabrir.");
    for (bool manter : {true, false}) {
        b.msg.ditas.clear();
        b.msg.respostas = {true};
        EXPECT_FALSE(manter ? st.ManterRecebimentosComoSinal() : st.RemoverRecebimentos());
        EXPECT_EQ(b.msg.Textos().value(0), kSeg);
    }
    EXPECT_TRUE(abertas.isEmpty());
    EXPECT_EQ(coluna("CM_STA_TUS"), s("FATURADA"));
}

// The order's invoice has its NFC-e authorised: neither reopening goes on, and the change
// treatment is not opened before the refusal.
TEST_F(StatusOsTeste, ReaberturaComNFCeAutorizadaRecusa)
{
    fatura(50, "NORMAL", 150, {10}, 150);
    status("FATURADA");
    Executa(b, s("INSERT INTO TAB_TROCO_FATURA (CM_COD_TROCO_FATURA, CM_VAL_TROCO, CM_COD_FATURA) VALUES (1, 5, 50)"));
    Executa(b, s("INSERT INTO TAB_CTR_NFCE (CM_COD_DANFE, CM_COD_FATURA, CM_COD_OS) VALUES (901, 50, 10)"));
    Executa(b, s("INSERT INTO TAB_CAB_DANFE (CM_COD_DANFE, CM_MOD_ELO, CM_NUM_NF) VALUES (901, '65', 77)"));
    Executa(b, s("INSERT INTO TAB_LOTE_DANFE (CM_COD_LOTE, CM_COD_DANFE, CM_STA_TUS) VALUES (1, 901, 'AT')"));
    ASSERT_TRUE(os.Abre(10));
    ASSERT_EQ(st.Reabrir(), TStatusOs::TReabrir::Menu);
    for (bool manter : {true, false}) {
        b.msg.ditas.clear();
        b.msg.respostas = {true, true};
        EXPECT_FALSE(manter ? st.ManterRecebimentosComoSinal() : st.RemoverRecebimentos());
        EXPECT_EQ(b.msg.Textos(), QStringList{s("Essa fatura tem a NFC-e nº 77 AUTORIZADA.\rCancele a NFC-e pelo CONTROLE DE "
                                                "NFC-E antes de reabrir a fatura.")});
    }
    EXPECT_TRUE(abertas.isEmpty());
    EXPECT_EQ(coluna("CM_STA_TUS"), s("FATURADA"));
}

// The window's buttons: "Cancelar OS" cancels the order shown and shows "Reabrir OS"; "Corrigir"
// then "Concluir correção" on a cash-register order.
TEST_F(JanelaStatusOs, BotoesDaJanela)
{
    linhasComEstoque();
    auto* f = MostraJanela<TFrmOs>(j, s("TFrmOs"), *b.dm, nullptr, {{"iCodOS", 10}});
    ASSERT_TRUE(f);
    ASSERT_TRUE(f->BtnCancelarOS->isVisible());
    b.msg.respostas = {true};
    f->BtnCancelarOS->click();
    EXPECT_EQ(coluna("CM_STA_TUS"), s("CANCELADA"));
    EXPECT_EQ(disponivel(1), s("10.00"));
    EXPECT_TRUE(f->BtnReabrirOS->isVisible());
    EXPECT_FALSE(f->BtnCancelarOS->isVisible());

    status("CAIXA");
    f->BtnAtualizar->click();
    ASSERT_TRUE(f->BtnCorrigir->isVisible());
    b.msg.respostas = {true};
    f->BtnCorrigir->click();
    EXPECT_EQ(coluna("CM_STA_TUS"), s("CORRIGINDO"));
    ASSERT_TRUE(f->BtnConcluirCorrecao->isVisible());
    f->BtnConcluirCorrecao->click();
    EXPECT_EQ(coluna("CM_STA_TUS"), s("CAIXA"));
    EXPECT_TRUE(f->BtnCorrigir->isVisible());
}

} // namespace

// Another station turns the budget into its order while the cancel's question is open: the order
// is not cancelled (it would keep its stock taken and its payment control), and the user is told
// it was converted. Customer and walk-in budgets alike.
TEST(StatusOrcamentoOutraEstacao, CancelarDepoisDeEfetivadoNaoCancelaAOrdem)
{
    for (const auto& [tipo, origem] : {std::pair{TOs::Orcamento, "CLI"}, std::pair{TOs::OrcamentoAvulso, "AVU"}}) {
        SCOPED_TRACE(origem);
        TTesteBanco b;
        Executa(b, s("INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_DES_PROD, CM_STA_TUS, CM_ENT_EST, CM_SAI_EST, CM_QTD_EST, CM_QTD_RSV, "
                     "CM_QTD_DSP) VALUES (1, 'PRODUTO', 'AT', 10, 0, 10, 0, 10)"));
        Executa(b, s("INSERT INTO TAB_CAD_OS (CM_COD_OS, CM_TIP, CM_TIP_ORC, CM_NUM_OS, CM_STA_TUS, CM_COD_CLI, CM_VAL_PCS, CM_VAL_SVS, "
                     "CM_DES_PC, CM_DES_SV, CM_VAL_DES, CM_VAL_TOT, CM_COD_FUN) VALUES (20, 'OC', ?, 3, 'EM ABERTO', 1, 110, 0, 0, 0, "
                     "0, 110, -1)"),
                {s(origem)});
        Executa(b, s("INSERT INTO TAB_PEC_OS (CM_COD_POS, CM_COD_OS, CM_NUM_OS, CM_TIP, CM_COD_EST, CM_DES_PEC, CM_QTD_POS, CM_VAL_UNI, "
                     "CM_VAL_TOT, CM_VAL_LIQ, CM_COD_FUN) VALUES (1, 20, 3, 'OC', 1, 'PECA', 2, 55, 110, 110, -1)"));
        TOs orc(*b.dm, tipo);
        ASSERT_TRUE(orc.Abre(20));
        TStatusOs st(*b.dm, orc);
        b.msg.respostas = {true};
        b.msg.aoPerguntar = [&](const QString&) {
            for (const char* sql : {"UPDATE TAB_CAD_OS SET CM_TIP = 'OS', CM_NUM_OS = 50 WHERE CM_COD_OS = 20",
                                    "UPDATE TAB_PEC_OS SET CM_TIP = 'OS', CM_NUM_OS = 50 WHERE CM_COD_OS = 20",
                                    "INSERT INTO TAB_CTR_EFT (CM_COD_EFT, CM_COD_OS) VALUES (1, 20)"})
                OutraEstacao(b.dm->DBAUTO(), s(sql));
        };
        EXPECT_FALSE(st.CancelarOrcamento());
        EXPECT_EQ(Linhas(b, s("SELECT CM_TIP, CM_STA_TUS FROM TAB_CAD_OS WHERE CM_COD_OS = 20")), QStringList{s("OS|EM ABERTO")});
        EXPECT_EQ(Linhas(b, s("SELECT CM_QTD_DSP FROM TAB_CAD_PROD WHERE CM_COD_EST = 1")), QStringList{s("8.00")});
        EXPECT_TRUE(b.msg.Textos().contains(s("Esse orçamento já foi efetivado e transformado em OS.")))
            << b.msg.Textos().join(s(" / ")).toStdString();
    }
}
