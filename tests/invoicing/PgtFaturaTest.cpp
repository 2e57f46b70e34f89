// Invoice receiving's work without its window, on a fresh database: the invoice made from one
// document (a document another station took makes none), the totals with planned receipts, the
// refusals of the item entries by customer, the removal of one payment, "Cancelar" in each mode
// (a deposit's payments go back to it) and the deletion of an emitted invoice with its movements.
#include "invoicing/ConcluiFatura.h"
#include "cash/LancamentosFatura.h"
#include "invoicing/PgtFatura.h"
#include "orders/BaseOs.h"
#include "context/DMPrincipal.h"
#include "posting/Querys1.h"

#include <QDialog>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace BaseOs;

namespace {

constexpr int kCaixaPgtFatura = 51;

class TFixturePgtFatura : public ::testing::Test {
protected:
    TTesteBanco b;
    int dia = -1;
    QStringList abertas;

    void SetUp() override
    {
        b.dm->bCancelaRandom = true;
        b.dm->iCodLogado = 3;
        b.dm->sLogado = s("CAIXA1");
        Executa(b, s("INSERT INTO TAB_CAD_CXA (CM_COD_CXA, CM_DES_CXA, CM_STA_TUS, CM_INA_TVO, CM_RES_TRI) "
                     "VALUES (?, 'Caixa', 'A', 'A', 'N')"),
                {kCaixaPgtFatura});
        dia = b.dm->Incrementa(s("TAB_DIA_CXA"), s("CM_COD_DIA_CXA"));
        Executa(b, s("INSERT INTO TAB_DIA_CXA (CM_COD_DIA_CXA, CM_COD_CXA, CM_DIA, CM_STA_TUS) VALUES (?, ?, CURRENT_DATE, "
                     "'ABERTO')"),
                {dia, kCaixaPgtFatura});
    }
    void Ordem(int cod, double total, const QString& status, int cli = 7)
    {
        Os(b, cod, status);
        Executa(b, s("UPDATE TAB_CAD_OS SET CM_VAL_TOT = ?, CM_COD_CLI = ? WHERE CM_COD_OS = ?"), {total, cli, cod});
    }
    std::unique_ptr<TPgtFatura> Recebimento(int fatura = -1)
    {
        auto r = std::make_unique<TPgtFatura>(*b.dm);
        r->icodFatura = fatura;
        r->iCodCxa = kCaixaPgtFatura;
        r->iCodDiaCxa = dia;
        r->AbreJanela = [this](const QString& classe, const Janelas::Propriedades&) {
            abertas << classe;
            return int(QDialog::Accepted);
        };
        return r;
    }
    int Pgt(int fatura, const QString& tipo, double valor, const QString& processado = s("N"))
    {
        const int cod = LancamentosFatura::NovaChavePgt(*b.dm);
        Executa(b, s("INSERT INTO TAB_PGT_VND (CM_COD_PGT, CM_TIP_PGT, CM_VAL_PGT, CM_COD_FATURA, CM_COD_CLI, CM_PAR_CEL, "
                     "CM_DAT_PGT, CM_BAX_PGT, CM_LAN_FLX, CM_PRO_CES, CM_COD_CXA, CM_COD_DIA_CAIXA, CM_COD_BCO) "
                     "VALUES (?, ?, ?, ?, 7, '1/1', CURRENT_TIMESTAMP, 'S', 'S', ?, ?, ?, 1)"),
                {cod, tipo, valor, fatura, processado, kCaixaPgtFatura, dia});
        return cod;
    }
    QString Status(int os) { return Linhas(b, s("SELECT CM_STA_TUS FROM TAB_CAD_OS WHERE CM_COD_OS = ?"), {os}).join(s(";")); }
    int Faturas() { return Conta(b, s("SELECT COUNT(*) FROM TAB_FATURA")); }
    // Order 30 of 80,00 as the one item of invoice 1.
    void ItemDaOrdem30()
    {
        Executa(b, s("INSERT INTO TAB_ITENS_FATURA (CM_COD_ITEM_FATURA, CM_COD_FATURA, CM_TIP_DOC, CM_COD_OS, CM_COD_VND, "
                     "CM_COD_REC_AVU, CM_VALOR_DOC, CM_CART_ERA) VALUES (1, 1, 'OS', 30, -1, -1, 80, 'N')"));
    }
    // Invoice 1 received and concluded on the fixture's day.
    void ConcluiFatura1()
    {
        auto r = Recebimento(1);
        ASSERT_TRUE(r->AbreFatura());
        b.msg.respostas = {true};
        ASSERT_TRUE(r->Concluir());
    }
};

// One open order makes an "RC" invoice with its one item and the order "FATURADA"; an order
// another station took meanwhile (no longer "EM ABERTO") makes nothing and is told.
TEST_F(TFixturePgtFatura, CriaFaturaDeUmDocumento)
{
    Ordem(10, 250.4, s("EM ABERTO"));
    auto r = Recebimento();
    r->iCodPK = 10;
    r->sTipo = s("OS");
    r->bCriaFatura = true;
    ASSERT_TRUE(r->Mostra());
    EXPECT_EQ(Linhas(b, s("SELECT CM_STA_TUS, CM_TIPO_FATURA, CM_COD_CLI, CM_TOT_TAL FROM TAB_FATURA WHERE CM_COD_FATURA = ?"),
                     {r->icodFatura}),
              QStringList{s("RC|NORMAL|7|250.40")});
    ASSERT_EQ(r->Fatura.Itens.size(), 1);
    EXPECT_EQ(r->Fatura.Itens[0].iCodOs, 10);
    EXPECT_EQ(Status(10), s("FATURADA"));
    EXPECT_EQ(r->iTotalLancar.Centavos(), 25040);
    EXPECT_TRUE(r->Botoes().bCancelar);

    Ordem(11, 90, s("CAIXA"));
    auto outra = Recebimento();
    outra->iCodPK = 11;
    outra->sTipo = s("OS");
    outra->bCriaFatura = true;
    EXPECT_FALSE(outra->Mostra());
    EXPECT_EQ(b.msg.Textos(),
              QStringList{s("Essa OS parece estar sendo processado por outro caixa/computador. Verifique e/ou tente novamente.")});
    EXPECT_EQ(Faturas(), 1);
    EXPECT_EQ(Status(11), s("CAIXA"));
}

// Totals in cents: launched less the earlier change, the defined change added to what is due,
// an excess as change unless a planned receipt is in the invoice.
TEST_F(TFixturePgtFatura, TotaisComTrocoEPrevisto)
{
    Ordem(10, 100, s("FATURADA"));
    Executa(b, s("INSERT INTO TAB_FATURA (CM_COD_FATURA, CM_COD_CLI, CM_STA_TUS, CM_TIPO_FATURA, CM_SUB_TOT, CM_TOT_ACR, "
                 "CM_TOT_DES, CM_TOT_TAL) VALUES (1, 7, 'RC', 'NORMAL', 100, 0, 0, 100)"));
    auto r = Recebimento(1);
    ASSERT_TRUE(r->AbreFatura());
    Pgt(1, s("DIN"), 70.10);
    Pgt(1, s("CAR"), 40.20);
    r->RecalcFatura();
    EXPECT_EQ(r->iTotalLancado.Centavos(), 11030);
    EXPECT_EQ(r->iTotalLancar.Centavos(), 0);
    EXPECT_EQ(r->iTroco.Centavos(), 1030);
    Executa(b, s("INSERT INTO TAB_TROCO_FATURA (CM_COD_TROCO_FATURA, CM_VAL_TROCO, CM_MEIO, CM_COD_FATURA) "
                 "VALUES (1, 4, 'NÃO PAGO', 1)"));
    r->RecalcFatura();
    EXPECT_EQ(r->iTroco.Centavos(), 630);
    EXPECT_EQ(r->iTrocoDefinido.Centavos(), 400);
    Pgt(1, s("PRV"), 5);
    r->RecalcFatura();
    EXPECT_EQ(r->iTroco.Centavos(), 0);
    EXPECT_EQ(r->iTotalLancar.Centavos(), -1130);
}

// The item entries by the invoice's customer: a walk-in customer (1) may add what was sent to
// the cash but not open documents, other invoices or slips; an invoice of a loose receipt (-1)
// none of the four.
TEST_F(TFixturePgtFatura, EntradasPorCliente)
{
    const QString naoCadastrado = s("Só é possível adicionar OS/Venda, quando o cliente da fatura for um cliente cadastrado.");
    const QString enviados =
        s("Só é possível adicionar itens enviados ao caixa quando o cliente da fatura for um cliente cadastrado.");
    const QString boleto = s("Só é possível emitir um boleto para uma fatura de clientes cadastrado.");
    for (int cli : {1, -1}) {
        SCOPED_TRACE(cli);
        Executa(b, s("DELETE FROM TAB_FATURA"));
        Executa(b, s("INSERT INTO TAB_FATURA (CM_COD_FATURA, CM_COD_CLI, CM_STA_TUS, CM_TOT_TAL) VALUES (1, ?, 'RC', 0)"), {cli});
        auto r = Recebimento(1);
        ASSERT_TRUE(r->AbreFatura());
        b.msg.ditas.clear();
        abertas.clear();
        EXPECT_FALSE(r->OsVendaEmAberto());
        EXPECT_FALSE(r->OutraFatura());
        EXPECT_FALSE(r->BoletoEmitir());
        EXPECT_EQ(r->EnviadosAoCaixa(), cli == 1);
        QStringList esperado{naoCadastrado, naoCadastrado, boleto};
        if (cli != 1)
            esperado << enviados;
        EXPECT_EQ(b.msg.Textos(), esperado);
        EXPECT_EQ(abertas, cli == 1 ? QStringList{s("TFrmEnviadosCaixa")} : QStringList{});
    }
}

// An invoice another station concluded while this receiving was open (it has a number) takes no
// item outside correction: none of the five entries opens its window, each says why; correcting
// it, they open as before.
TEST_F(TFixturePgtFatura, ConcluidaEmOutroComputadorNaoRecebeItens)
{
    Executa(b, s("INSERT INTO TAB_CAD_PER (CM_COD_PER, CM_COD_USR, CM_COD_TEL, CM_PER_USR) VALUES (1, 3, 56, 1)"));
    Executa(b, s("INSERT INTO TAB_FATURA (CM_COD_FATURA, CM_COD_CLI, CM_STA_TUS, CM_TOT_TAL) VALUES (1, 7, 'RC', 100)"));
    for (bool correcao : {false, true}) {
        SCOPED_TRACE(correcao);
        auto r = Recebimento(1);
        ASSERT_TRUE(r->AbreFatura());
        Executa(b, s("UPDATE TAB_FATURA SET CM_NUM_ERO = 12, CM_STA_TUS = 'EM' WHERE CM_COD_FATURA = 1"));
        r->bCorrecao = correcao;
        b.msg.ditas.clear();
        abertas.clear();
        EXPECT_EQ(r->CarteiraDoCliente(), correcao);
        EXPECT_EQ(r->OsVendaEmAberto(), correcao);
        EXPECT_EQ(r->OutraFatura(), correcao);
        EXPECT_EQ(r->EnviadosAoCaixa(), correcao);
        r->ItemAvulso();
        EXPECT_EQ(abertas.size(), correcao ? 5 : 0) << abertas.join(QLatin1Char(' ')).toStdString();
        if (!correcao)
            EXPECT_EQ(b.msg.Textos().filter(s("já foi emitida")).size(), 5) << b.msg.Textos().join(QLatin1Char('|')).toStdString();
        Executa(b, s("UPDATE TAB_FATURA SET CM_NUM_ERO = 0, CM_STA_TUS = 'RC' WHERE CM_COD_FATURA = 1"));
    }
}

// One payment removed: a processed one is refused outside correction; a cheque passed on is
// never removed; an unprocessed one goes with its finance entry.
TEST_F(TFixturePgtFatura, RemoveUmPagamento)
{
    Executa(b, s("INSERT INTO TAB_FATURA (CM_COD_FATURA, CM_COD_CLI, CM_STA_TUS, CM_TOT_TAL) VALUES (1, 7, 'RC', 100)"));
    const int din = Pgt(1, s("DIN"), 60);
    if (!b.dm->DM1)
        b.dm->DM1 = new TFrmQuerys1(*b.dm, b.dm.get());
    b.dm->DM1->LancaRecebimento(din);
    const int chq = Pgt(1, s("CHQ"), 20);
    Executa(b, s("UPDATE TAB_PGT_VND SET CM_CHQ_PGT = 'S' WHERE CM_COD_PGT = ?"), {chq});
    Pgt(1, s("CAR"), 20, s("S"));
    auto r = Recebimento(1);
    ASSERT_TRUE(r->AbreFatura());
    ASSERT_EQ(r->Pagamentos.size(), 3);
    EXPECT_FALSE(r->RemoveSelecionado(1));
    EXPECT_FALSE(r->RemoveSelecionado(2));
    EXPECT_EQ(b.msg.Textos(),
              (QStringList{s("Esse RECEBIMENTO foi utilizado para efetuar um pagamento e, por isso, não poderá ser removido."),
                           s("Não é possível remover esse RECEBIMENTO nesse momento. Para remover, conclua o recebimento da "
                             "fatura e depois, utilize a função: CORRIGIR.")}));
    b.msg.respostas = {true};
    EXPECT_TRUE(r->RemoveSelecionado(0));
    EXPECT_EQ(Conta(b, s("SELECT COUNT(*) FROM TAB_PGT_VND WHERE CM_COD_PGT = ?"), {din}), 0);
    EXPECT_EQ(Conta(b, s("SELECT COUNT(*) FROM TAB_CONTAS WHERE CM_COD_PGT = ?"), {din}), 0);
    EXPECT_EQ(r->Pagamentos.size(), 2);
    EXPECT_EQ(r->iTotalLancado.Centavos(), 4000);
}

// "Cancelar": on the cash screen's register the invoice and its items stay for the cash, only the
// unprocessed payments go and a deposit's payments return to their deposit invoice; in automatic
// mode the documents go back to open and the invoice is gone.
TEST_F(TFixturePgtFatura, CancelarPorModo)
{
    for (bool automatico : {false, true}) {
        SCOPED_TRACE(automatico);
        Executa(b, s("DELETE FROM TAB_FATURA"));
        Ordem(automatico ? 21 : 20, 100, s("FATURADA"));
        const int os = automatico ? 21 : 20;
        Executa(b, s("INSERT INTO TAB_FATURA (CM_COD_FATURA, CM_COD_CLI, CM_STA_TUS, CM_TIPO_FATURA, CM_TOT_TAL) "
                     "VALUES (1, 7, 'RC', 'NORMAL', 100)"));
        Executa(b, s("INSERT INTO TAB_FATURA (CM_COD_FATURA, CM_COD_CLI, CM_STA_TUS, CM_TIPO_FATURA, CM_TOT_TAL) "
                     "VALUES (2, 7, 'EM', 'SINAL', 30)"));
        Executa(b, s("INSERT INTO TAB_ITENS_FATURA (CM_COD_ITEM_FATURA, CM_COD_FATURA, CM_TIP_DOC, CM_COD_OS, CM_COD_VND, "
                     "CM_COD_REC_AVU, CM_VALOR_DOC, CM_CART_ERA) VALUES (?, 1, 'OS', ?, -1, -1, 100, 'N')"),
                {b.dm->Incrementa(s("TAB_ITENS_FATURA"), s("CM_COD_ITEM_FATURA")), os});
        const int sinal = Pgt(1, s("DIN"), 30, s("S"));
        Executa(b, s("UPDATE TAB_PGT_VND SET CM_COD_FATURA_SINAL = 2 WHERE CM_COD_PGT = ?"), {sinal});
        Pgt(1, s("DIN"), 70);
        auto r = Recebimento(1);
        r->bCaixaAuto = automatico;
        ASSERT_TRUE(r->AbreFatura());
        b.msg.respostas = {true};
        EXPECT_TRUE(r->Cancelar());
        EXPECT_EQ(Linhas(b, s("SELECT CM_COD_FATURA, CM_VAL_PGT FROM TAB_PGT_VND WHERE CM_COD_PGT = ?"), {sinal}),
                  QStringList{s("2|30.00")});
        EXPECT_EQ(Conta(b, s("SELECT COUNT(*) FROM TAB_PGT_VND WHERE CM_COD_FATURA = 1")), 0);
        EXPECT_EQ(Conta(b, s("SELECT COUNT(*) FROM TAB_FATURA WHERE CM_COD_FATURA = 1")), automatico ? 0 : 1);
        EXPECT_EQ(Status(os), automatico ? s("EM ABERTO") : s("FATURADA"));
        Executa(b, s("DELETE FROM TAB_PGT_VND"));
        Executa(b, s("DELETE FROM TAB_ITENS_FATURA"));
    }
}

// The deletion of an emitted invoice: its movements undone with their corrections, its order back
// to open, its payments, items and row gone.
TEST_F(TFixturePgtFatura, ApagaFaturaEmitida)
{
    Ordem(30, 80, s("QUITADA"));
    Executa(b, s("INSERT INTO TAB_FATURA (CM_COD_FATURA, CM_COD_CLI, CM_NUM_ERO, CM_STA_TUS, CM_TIPO_FATURA, CM_TOT_TAL) "
                 "VALUES (1, 7, 12, 'RC', 'NORMAL', 80)"));
    ItemDaOrdem30();
    Pgt(1, s("CAR"), 80);
    ConcluiFatura1();
    ASSERT_EQ(Conta(b, s("SELECT COUNT(*) FROM TAB_MOVIMENTO_CAIXA WHERE CM_COD_FATURA = 1")), 1);
    ASSERT_EQ(Status(30), s("QUITADA"));
    // A card charge confirmed at the terminal keeps the invoice until it is cancelled there.
    Executa(b, s("UPDATE TAB_PGT_VND SET CM_TEF = 'S' WHERE CM_COD_FATURA = 1"));
    {
        auto tef = Recebimento(1);
        tef->bVisualizar = true;
        tef->bApagarFatura = true;
        tef->Mostra();
        EXPECT_EQ(Faturas(), 1);
        EXPECT_EQ(Conta(b, s("SELECT COUNT(*) FROM TAB_MOVIMENTO_CAIXA WHERE CM_COD_FATURA = 1")), 1);
    }
    Executa(b, s("UPDATE TAB_PGT_VND SET CM_TEF = 'N' WHERE CM_COD_FATURA = 1"));
    auto r = Recebimento(1);
    r->bVisualizar = true;
    r->bApagarFatura = true;
    b.msg.ditas.clear();
    EXPECT_FALSE(r->Mostra());
    EXPECT_EQ(b.msg.Textos(), QStringList{s("A origem referente a essa fatura foi alterada para: EM ABERTO.")});
    EXPECT_EQ(Faturas(), 0);
    EXPECT_EQ(Conta(b, s("SELECT COUNT(*) FROM TAB_PGT_VND")), 0);
    EXPECT_EQ(Conta(b, s("SELECT COUNT(*) FROM TAB_ITENS_FATURA")), 0);
    EXPECT_EQ(Conta(b, s("SELECT COUNT(*) FROM TAB_MOVIMENTO_CAIXA WHERE CM_COD_FATURA = 1")), 0);
    EXPECT_EQ(Status(30), s("EM ABERTO"));
    EXPECT_EQ(Linhas(b, s("SELECT CM_DES_CRI FROM TAB_CORRECOES_CAIXA ORDER BY CM_COD_CORRECAO")),
              (QStringList{s("REABRIU OS - 30"), s("APAGOU PAGAMENTO")}));
}

// The deletion of an emitted invoice that gave change: the change goes with it (its "DTR"
// movement and TAB_TROCO row), so the day's cash is what it was before the invoice; a slip the
// bank paid keeps the invoice, told.
TEST_F(TFixturePgtFatura, ApagaFaturaComTrocoEBoletoPago)
{
    Ordem(30, 80, s("FATURADA"));
    Executa(b, s("INSERT INTO TAB_FATURA (CM_COD_FATURA, CM_COD_CLI, CM_STA_TUS, CM_TIPO_FATURA, CM_SUB_TOT, CM_TOT_ACR, "
                 "CM_TOT_DES, CM_TOT_TAL) VALUES (1, 7, 'RC', 'NORMAL', 80, 0, 0, 80)"));
    ItemDaOrdem30();
    Pgt(1, s("DIN"), 100);
    ConcluiFatura1();
    ASSERT_EQ(Linhas(b, s("SELECT CM_TIPO, CM_VALOR FROM TAB_MOVIMENTO_CAIXA WHERE CM_COD_DIA_CXA = ? ORDER BY CM_TIPO"), {dia}),
              (QStringList{s("DIN|100.00"), s("DTR|20.00")}));
    const int boleto = Pgt(1, s("BLT"), 10);
    Executa(b, s("UPDATE TAB_PGT_VND SET CM_NOS_NUM = '123', CM_VAL_PGO = 10, CM_DAT_BXA = CURRENT_DATE WHERE CM_COD_PGT = ?"),
            {boleto});
    {
        auto pago = Recebimento(1);
        pago->bVisualizar = true;
        pago->bApagarFatura = true;
        pago->Mostra();
        EXPECT_EQ(Faturas(), 1);
        EXPECT_EQ(Conta(b, s("SELECT COUNT(*) FROM TAB_PGT_VND WHERE CM_COD_FATURA = 1")), 2);
    }
    Executa(b, s("DELETE FROM TAB_PGT_VND WHERE CM_COD_PGT = ?"), {boleto});
    auto r = Recebimento(1);
    r->bVisualizar = true;
    r->bApagarFatura = true;
    EXPECT_FALSE(r->Mostra());
    EXPECT_EQ(Faturas(), 0);
    EXPECT_EQ(Status(30), s("EM ABERTO"));
    // No cash came in or went out for an invoice that no longer exists.
    EXPECT_EQ(Conta(b, s("SELECT COUNT(*) FROM TAB_MOVIMENTO_CAIXA WHERE CM_COD_DIA_CXA = ? AND CM_TIPO IN ('DIN', 'DTR')"),
                    {dia}),
              0);
    EXPECT_EQ(Conta(b, s("SELECT COUNT(*) FROM TAB_TROCO WHERE CM_COD_FATURA = 1")), 0);
    EXPECT_EQ(Conta(b, s("SELECT COUNT(*) FROM TAB_TROCO_DIN WHERE CM_COD_FATURA = 1")), 0);
}

// A slip issued by the system leaves its issue and remittance rows behind on none of the roads
// that take its payment out of receiving: one payment removed, the receiving cancelled, the
// emitted invoice deleted.
TEST_F(TFixturePgtFatura, BoletoEmitidoSaiComOPagamento)
{
    for (const char* caminho : {"remover", "cancelar", "apagar"}) {
        SCOPED_TRACE(caminho);
        const QString c = QString::fromLatin1(caminho);
        Executa(b, s("DELETE FROM TAB_PGT_VND"));
        Executa(b, s("DELETE FROM TAB_ITENS_FATURA"));
        Executa(b, s("DELETE FROM TAB_FATURA"));
        Executa(b, s("DELETE FROM TAB_BLT_EMI"));
        Executa(b, s("DELETE FROM TAB_CTR_BLT_REM"));
        Executa(b, s("DELETE FROM TAB_CAD_OS"));
        Ordem(30, 80, s("FATURADA"));
        Executa(b, s("INSERT INTO TAB_FATURA (CM_COD_FATURA, CM_COD_CLI, CM_STA_TUS, CM_TIPO_FATURA, CM_SUB_TOT, CM_TOT_ACR, "
                     "CM_TOT_DES, CM_TOT_TAL, CM_NUM_ERO) VALUES (1, 7, ?, 'NORMAL', 80, 0, 0, 80, ?)"),
                {c == QLatin1String("apagar") ? s("EM") : s("RC"), c == QLatin1String("apagar") ? QVariant(12) : QVariant()});
        ItemDaOrdem30();
        const int boleto = Pgt(1, s("BLT"), 80, c == QLatin1String("apagar") ? s("S") : s("N"));
        Executa(b, s("UPDATE TAB_PGT_VND SET CM_NOS_NUM = '777', CM_BAX_PGT = 'N' WHERE CM_COD_PGT = ?"), {boleto});
        Executa(b, s("INSERT INTO TAB_BLT_EMI (CM_COD_EMI, CM_NOS_NUM) VALUES (1, '777')"));
        Executa(b, s("INSERT INTO TAB_CTR_BLT_REM (CM_COD_CTR_REM, CM_COD_REM, CM_COD_PGT_VND, CM_COD_BLT_EMI, CM_VAL_BLT) "
                     "VALUES (1, 1, ?, 1, 80)"),
                {boleto});
        auto r = Recebimento(1);
        b.msg.respostas = {true, true, true};
        if (c == QLatin1String("remover")) {
            ASSERT_TRUE(r->AbreFatura());
            EXPECT_TRUE(r->RemoveSelecionado(0));
        } else if (c == QLatin1String("cancelar")) {
            ASSERT_TRUE(r->AbreFatura());
            EXPECT_TRUE(r->Cancelar());
        } else {
            r->bVisualizar = true;
            r->bApagarFatura = true;
            EXPECT_FALSE(r->Mostra());
            EXPECT_EQ(Faturas(), 0);
        }
        EXPECT_EQ(Conta(b, s("SELECT COUNT(*) FROM TAB_PGT_VND WHERE CM_COD_PGT = ?"), {boleto}), 0);
        EXPECT_EQ(Conta(b, s("SELECT COUNT(*) FROM TAB_BLT_EMI")), 0);
        EXPECT_EQ(Conta(b, s("SELECT COUNT(*) FROM TAB_CTR_BLT_REM")), 0);
    }
}

} // namespace
