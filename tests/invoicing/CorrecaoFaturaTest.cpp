// Correcting and reopening a concluded invoice on a fresh database: each path checked on the
// invoice, its document, its payments, their finance entries, the cash movements and the
// corrections log together; the change erased, the defined change treated, payments removed by
// kind or changed, one item reversed, and the window's "Corrigir".
#include "invoicing/CorrecaoFatura.h"
#include "invoicing/FrmPgtFatura.h"
#include "invoicing/FrmSelDiaMov.h"
#include "invoicing/FrmTrataTroco.h"
#include "cash/LancamentosFatura.h"
#include "invoicing/PgtFatura.h"
#include "invoicing/TrataTroco.h"
#include "orders/BaseOs.h"
#include "context/DMPrincipal.h"
#include "posting/Querys1.h"
#include "support/Janela.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QTableView>
#include <QTableWidget>
#include <QPushButton>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>
#include <tuple>

using namespace BaseOs;

namespace {

constexpr int kCaixaCorrecao = 60;
constexpr int kOsCorrecao = 20;

class TFixtureCorrecaoFatura : public ::testing::Test {
protected:
    TTesteBanco b;
    int dia = -1;
    int fatura = -1;
    int os = kOsCorrecao;
    QStringList janelas;

    void SetUp() override
    {
        b.dm->bCancelaRandom = true;
        b.dm->iCodLogado = 3;
        b.dm->sLogado = s("CAIXA1");
        // The signed-in user acts on his own rights, without identifying for each action.
        Executa(b, s("INSERT INTO TAB_CAD_PER (CM_COD_PER, CM_COD_USR, CM_COD_TEL, CM_PER_USR) VALUES (1, 3, 56, 1)"));
        Executa(b, s("INSERT INTO TAB_CAD_CXA (CM_COD_CXA, CM_DES_CXA, CM_STA_TUS, CM_INA_TVO, CM_RES_TRI) "
                     "VALUES (?, 'Caixa da frente', 'A', 'A', 'N')"),
                {kCaixaCorrecao});
        dia = NovoDia(s("ABERTO"));
    }
    int NovoDia(const QString& status)
    {
        const int d = b.dm->Incrementa(s("TAB_DIA_CXA"), s("CM_COD_DIA_CXA"));
        Executa(b, s("INSERT INTO TAB_DIA_CXA (CM_COD_DIA_CXA, CM_COD_CXA, CM_DIA, CM_STA_TUS) VALUES (?, ?, CURRENT_DATE, ?)"),
                {d, kCaixaCorrecao, status});
        return d;
    }
    void Item(int codOs, double valor)
    {
        Os(b, codOs, s("FATURADA"));
        Executa(b, s("UPDATE TAB_CAD_OS SET CM_VAL_TOT = ?, CM_COD_CLI = 7, CM_NUM_OS = ? WHERE CM_COD_OS = ?"),
                {valor, codOs, codOs});
        Executa(b, s("INSERT INTO TAB_ITENS_FATURA (CM_COD_ITEM_FATURA, CM_COD_FATURA, CM_TIP_DOC, CM_COD_OS, CM_COD_VND, "
                     "CM_COD_REC_AVU, CM_VALOR_DOC, CM_CART_ERA) VALUES (?, ?, 'OS', ?, -1, -1, ?, 'N')"),
                {b.dm->Incrementa(s("TAB_ITENS_FATURA"), s("CM_COD_ITEM_FATURA")), fatura, codOs, valor});
    }
    // An invoice being received with one order of `total`.
    void Fatura(double total)
    {
        fatura = b.dm->Incrementa(s("TAB_FATURA"), s("CM_COD_FATURA"));
        Executa(b, s("INSERT INTO TAB_FATURA (CM_COD_FATURA, CM_COD_CLI, CM_COD_FOR, CM_DAT_EMI, CM_STA_TUS, CM_TIPO_FATURA, "
                     "CM_SUB_TOT, CM_TOT_ACR, CM_TOT_DES, CM_TOT_TAL, CM_SEM_CAIXA) VALUES (?, 7, -1, CURRENT_DATE, 'RC', "
                     "'NORMAL', ?, 0, 0, ?, 'N')"),
                {fatura, total, total});
        Item(os, total);
    }
    int Pgt(const QString& tipo, double valor, int diaPgt = -1)
    {
        const int cod = LancamentosFatura::NovaChavePgt(*b.dm);
        const bool lanca = tipo != QLatin1String("VAL") && tipo != QLatin1String("PRV");
        Executa(b, s("INSERT INTO TAB_PGT_VND (CM_COD_PGT, CM_TIP_PGT, CM_VAL_PGT, CM_VAL_CARD, CM_TAR_IFA, CM_COD_FATURA, "
                     "CM_COD_CLI, CM_PAR_CEL, CM_DAT_PGT, CM_BOM_PAR, CM_BAX_PGT, CM_LAN_FLX, CM_PRO_CES, CM_COD_CXA, "
                     "CM_COD_DIA_CAIXA, CM_COD_BCO, CM_TIP_CARD) VALUES (?, ?, ?, ?, 0, ?, 7, '1/1', CURRENT_TIMESTAMP, "
                     "CURRENT_DATE, ?, ?, 'N', ?, ?, 1, 'CRÉDITO')"),
                {cod, tipo, valor, valor, fatura, tipo == QLatin1String("PRV") ? s("N") : s("S"), lanca ? s("S") : s("N"),
                 kCaixaCorrecao, diaPgt > 0 ? diaPgt : dia});
        if (lanca) {
            if (!b.dm->DM1)
                b.dm->DM1 = new TFrmQuerys1(*b.dm, b.dm.get());
            b.dm->DM1->LancaRecebimento(cod);
        }
        return cod;
    }
    std::unique_ptr<TPgtFatura> Recebimento(bool visualizar = false)
    {
        auto r = std::make_unique<TPgtFatura>(*b.dm);
        r->icodFatura = fatura;
        r->iCodCxa = kCaixaCorrecao;
        r->iCodDiaCxa = dia;
        r->bVisualizar = visualizar;
        r->AbreJanela = [this](const QString& classe, const Janelas::Propriedades&) {
            janelas << classe;
            if (classe == QLatin1String("TFrmTrataTroco")) {
                TTrataTroco t(*b.dm);
                t.iCodFatura = fatura;
                t.Carrega();
                b.msg.respostas.prepend(true);
                return t.Aplica() ? int(QDialog::Accepted) : int(QDialog::Rejected);
            }
            return -1;
        };
        EXPECT_TRUE(r->AbreFatura());
        r->RecalcFatura();
        return r;
    }
    void Conclui()
    {
        auto r = Recebimento();
        b.msg.respostas = {true};
        ASSERT_TRUE(r->Concluir());
    }
    QString Invoice()
    {
        return Linhas(b, s("SELECT CM_STA_TUS, CM_TIPO_FATURA FROM TAB_FATURA WHERE CM_COD_FATURA = ?"), {fatura})
            .join(QLatin1Char('|'));
    }
    QString StatusOs(int codOs = -1)
    {
        return Linhas(b, s("SELECT CM_STA_TUS FROM TAB_CAD_OS WHERE CM_COD_OS = ?"), {codOs > 0 ? codOs : os})
            .join(QLatin1Char('|'));
    }
    QStringList Movimentos()
    {
        QStringList l = Linhas(b, s("SELECT CM_TIPO, CM_VALOR FROM TAB_MOVIMENTO_CAIXA WHERE CM_COD_FATURA = ?"), {fatura});
        l.sort();
        return l;
    }
    QStringList Pagamentos()
    {
        QStringList l = Linhas(b, s("SELECT CM_TIP_PGT, CM_VAL_PGT, CM_PRO_CES FROM TAB_PGT_VND WHERE CM_COD_FATURA = ?"),
                               {fatura});
        l.sort();
        return l;
    }
    int Contas()
    {
        return Conta(b, s("SELECT COUNT(*) FROM TAB_CONTAS C WHERE C.CM_COD_PGT IN (SELECT CM_COD_PGT FROM TAB_PGT_VND "
                          "WHERE CM_COD_FATURA = ?)"),
                     {fatura});
    }
    int Orfas()
    {
        return Conta(b, s("SELECT COUNT(*) FROM TAB_CONTAS C WHERE C.CM_COD_PGT > 0 AND NOT EXISTS (SELECT 1 FROM "
                          "TAB_PGT_VND P WHERE P.CM_COD_PGT = C.CM_COD_PGT)"));
    }
    QStringList Correcoes()
    {
        QStringList l = Linhas(b, s("SELECT CM_DES_CRI, COALESCE(CM_TIP_PGT, ''), CM_VAL_PGT FROM TAB_CORRECOES_CAIXA"));
        l.sort();
        return l;
    }
};

// Corrected on its open day: the cash goes with its movement and a correction line, a card is
// entered and the invoice concluded again on the same day.
TEST_F(TFixtureCorrecaoFatura, CorrigeNoDiaAberto)
{
    Fatura(100);
    Pgt(s("DIN"), 100);
    Conclui();
    auto r = Recebimento(true);
    TCorrecaoFatura c(*r);
    b.msg.respostas = {true};
    ASSERT_TRUE(c.Corrigir()) << b.msg.Textos().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Invoice(), s("CR|NORMAL"));
    EXPECT_TRUE(r->bCorrecao);
    EXPECT_FALSE(r->bDiaFechado);
    EXPECT_EQ(r->iCodDiaCxa, dia);
    EXPECT_TRUE(r->Botoes().bConcluir);
    EXPECT_FALSE(r->Botoes().bReabrir);

    b.msg.respostas = {true};
    ASSERT_TRUE(r->RemoveSelecionado(0));
    EXPECT_EQ(Movimentos(), QStringList{});
    EXPECT_EQ(Orfas(), 0);
    Pgt(s("CAR"), 100);
    r->AbrePagamentos();
    r->RecalcFatura();
    b.msg.respostas = {true};
    ASSERT_TRUE(r->Concluir());
    EXPECT_EQ(Invoice(), s("EM|NORMAL"));
    EXPECT_EQ(Pagamentos(), QStringList{s("CAR|100.00|S")});
    EXPECT_EQ(Movimentos(), QStringList{s("CAR|100.00")});
    EXPECT_EQ(Contas(), 1);
    EXPECT_EQ(StatusOs(), s("QUITADA"));
    EXPECT_EQ(Correcoes(), QStringList{s("APAGOU PAGAMENTO|DIN|100.00")});
}

// Payments on two days ask for the day; a closed day's new cash is bled out at once, so its
// total stays as it was.
TEST_F(TFixtureCorrecaoFatura, CorrigeNoDiaFechado)
{
    Fatura(100);
    const int fechado = NovoDia(s("FECHADO"));
    // The cash was concluded on that day before it closed (with its movement there); the card
    // on today's.
    const int din = Pgt(s("DIN"), 60, fechado);
    Executa(b, s("UPDATE TAB_PGT_VND SET CM_PRO_CES = 'S' WHERE CM_COD_PGT = ?"), {din});
    Executa(b, s("INSERT INTO TAB_MOVIMENTO_CAIXA (CM_COD_MOV_CXA, CM_COD_CXA, CM_COD_DIA_CXA, CM_DATA, CM_TIPO, CM_VALOR, "
                 "CM_COD_FATURA, CM_COD_PGT) VALUES (?, ?, ?, CURRENT_TIMESTAMP, 'DIN', 60, ?, ?)"),
            {b.dm->Incrementa(s("TAB_MOVIMENTO_CAIXA"), s("CM_COD_MOV_CXA")), kCaixaCorrecao, fechado, fatura, din});
    Pgt(s("CAR"), 40);
    Conclui();
    auto r = Recebimento(true);
    TCorrecaoFatura c(*r);
    QString pedidos;
    c.EscolheDia = [&](const QString& dias) {
        pedidos = dias;
        return fechado;
    };
    b.msg.respostas = {true};
    ASSERT_TRUE(c.Corrigir()) << b.msg.Textos().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(pedidos, QStringLiteral("0,%1,%2").arg(fechado).arg(dia));
    EXPECT_TRUE(r->bDiaFechado);
    EXPECT_EQ(r->iCodDiaCxa, fechado);

    b.msg.respostas = {true};
    ASSERT_TRUE(r->RemoveSelecionado(0)); // the cash of 60
    Pgt(s("DIN"), 60, fechado);
    r->AbrePagamentos();
    r->RecalcFatura();
    b.msg.respostas = {true};
    ASSERT_TRUE(r->Concluir());
    EXPECT_EQ(Invoice(), s("EM|NORMAL"));
    EXPECT_EQ(Movimentos(), (QStringList{s("CAR|40.00"), s("DIN|60.00"), s("SDIN|60.00")}));
    EXPECT_EQ(Conta(b, s("SELECT COUNT(*) FROM TAB_MOVIMENTO_CAIXA WHERE CM_COD_DIA_CXA = ? AND CM_TIPO IN ('DIN', 'SDIN')"),
                    {fechado}),
              2);
    EXPECT_EQ(Conta(b, s("SELECT COUNT(*) FROM TAB_CAD_CTA WHERE CM_REF_REN = 'SANGRIA DE CAIXA (DINHEIRO)' AND CM_VAL_LAN = 60")),
              1);
    EXPECT_EQ(Correcoes(), QStringList{s("APAGOU PAGAMENTO|DIN|60.00")});
}

// Kept as a deposit: the planned receipt goes, the cash stays with its movement, the order is
// open again and holds the deposit.
TEST_F(TFixtureCorrecaoFatura, ReabreComoSinal)
{
    Fatura(100);
    Pgt(s("DIN"), 70);
    Pgt(s("PRV"), 30);
    Conclui();
    auto r = Recebimento(true);
    TCorrecaoFatura c(*r);
    b.msg.respostas = {true};
    ASSERT_TRUE(c.ManterPagamentoSinal());
    EXPECT_EQ(Invoice(), s("EM|SINAL"));
    EXPECT_EQ(Pagamentos(), QStringList{s("DIN|70.00|S")});
    EXPECT_EQ(Movimentos(), QStringList{s("DIN|70.00")});
    EXPECT_EQ(Contas(), 1);
    EXPECT_EQ(StatusOs(), s("EM ABERTO"));
    EXPECT_EQ(Linhas(b, s("SELECT CM_VAL_SINAL FROM TAB_CAD_OS WHERE CM_COD_OS = ?"), {os}), QStringList{s("70.00")});
    EXPECT_EQ(Correcoes(), QStringList{s("REABRIU OS - %1||100.00").arg(os)});
}

// An invoice whose NFC-e the authority holds or will hold is not reopened either way: its goods
// are declared, and the order reopened and billed again would declare them twice. The notice
// names the NFC-e; nothing is asked or changed. A cancelled NFC-e binds nothing.
TEST_F(TFixtureCorrecaoFatura, ReabrirComNFCeNaAutoridadeRecusa)
{
    Fatura(100);
    Pgt(s("DIN"), 100);
    Conclui();
    Executa(b, s("INSERT INTO TAB_CTR_NFCE (CM_COD_DANFE, CM_COD_FATURA, CM_COD_OS) VALUES (901, ?, ?)"), {fatura, os});
    Executa(b, s("INSERT INTO TAB_CAB_DANFE (CM_COD_DANFE, CM_MOD_ELO, CM_NUM_NF) VALUES (901, '65', 77)"));
    Executa(b, s("INSERT INTO TAB_LOTE_DANFE (CM_COD_LOTE, CM_COD_DANFE, CM_STA_TUS) VALUES (1, 901, 'AT')"));
    const struct {
        const char* caso;
        const char* lote;  // the NFC-e's status
        const char* aviso; // "" when the invoice may be reopened
    } casos[] = {
        {"authorised", "AT", "Essa fatura tem a NFC-e nº 77 AUTORIZADA.\rCancele a NFC-e pelo CONTROLE DE NFC-E antes de "
                             "reabrir a fatura."},
        {"sent", "EV", "Essa fatura tem a NFC-e nº 77 ENVIADA à SEFAZ.\rCancele a NFC-e pelo CONTROLE DE NFC-E antes de "
                       "reabrir a fatura."},
        {"cancelled", "CN", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        Executa(b, s("UPDATE TAB_LOTE_DANFE SET CM_STA_TUS = ? WHERE CM_COD_DANFE = 901"), {s(c.lote)});
        for (const bool comoSinal : {true, false}) {
            SCOPED_TRACE(comoSinal ? "kept as a deposit" : "payments removed");
            if (!*c.aviso && !comoSinal)
                continue;
            auto r = Recebimento(true);
            TCorrecaoFatura t(*r);
            b.msg.ditas.clear();
            b.msg.respostas = {true, true};
            const bool reaberta = comoSinal ? t.ManterPagamentoSinal() : t.RemoverPagamentosCorrigir();
            if (*c.aviso) {
                EXPECT_FALSE(reaberta);
                ASSERT_FALSE(b.msg.ditas.isEmpty());
                EXPECT_EQ(b.msg.ditas.first().texto, s(c.aviso));
                EXPECT_EQ(b.msg.ditas.size(), 1);
                EXPECT_EQ(Invoice(), s("EM|NORMAL"));
                EXPECT_EQ(StatusOs(), s("QUITADA"));
                EXPECT_EQ(Pagamentos(), QStringList{s("DIN|100.00|S")});
                EXPECT_EQ(Linhas(b, s("SELECT CM_COD_FATURA FROM TAB_CTR_NFCE WHERE CM_COD_DANFE = 901")),
                          QStringList{QString::number(fatura)});
            } else {
                EXPECT_TRUE(reaberta) << b.msg.Textos().join(QLatin1Char('\n')).toStdString();
                EXPECT_EQ(StatusOs(), s("EM ABERTO"));
                EXPECT_EQ(Linhas(b, s("SELECT CM_COD_FATURA FROM TAB_CTR_NFCE WHERE CM_COD_DANFE = 901")),
                          QStringList{s("-1")});
            }
        }
    }
}

// Reopened with removal: every payment goes with its movements and finance entry, the change
// with it, and the invoice disappears. A card confirmed at the terminal refuses the whole of it.
TEST_F(TFixtureCorrecaoFatura, ReabreRemovendoRecebimentos)
{
    Fatura(90);
    Pgt(s("DIN"), 60);
    const int car = Pgt(s("CAR"), 40);
    Conclui();
    EXPECT_EQ(Movimentos(), (QStringList{s("CAR|40.00"), s("DIN|60.00"), s("DTR|10.00")}));

    Executa(b, s("UPDATE TAB_PGT_VND SET CM_TEF = 'S' WHERE CM_COD_PGT = ?"), {car});
    {
        auto r = Recebimento(true);
        TCorrecaoFatura c(*r);
        b.msg.respostas = {true};
        EXPECT_FALSE(c.RemoverPagamentosCorrigir());
        EXPECT_EQ(Invoice(), s("EM|NORMAL"));
        EXPECT_EQ(Movimentos().size(), 3);
    }
    Executa(b, s("UPDATE TAB_PGT_VND SET CM_TEF = 'N' WHERE CM_COD_PGT = ?"), {car});
    auto r = Recebimento(true);
    TCorrecaoFatura c(*r);
    b.msg.respostas = {true};
    ASSERT_TRUE(c.RemoverPagamentosCorrigir());
    EXPECT_EQ(Invoice(), QString());
    EXPECT_EQ(Pagamentos(), QStringList{});
    EXPECT_EQ(Movimentos(), QStringList{});
    EXPECT_EQ(Orfas(), 0);
    EXPECT_EQ(Conta(b, s("SELECT COUNT(*) FROM TAB_TROCO WHERE CM_COD_FATURA = ?"), {fatura}), 0);
    EXPECT_EQ(StatusOs(), s("EM ABERTO"));
    EXPECT_EQ(Correcoes(), (QStringList{s("APAGOU PAGAMENTO|CAR|40.00"), s("APAGOU PAGAMENTO|DIN|60.00"),
                                        s("APAGOU TROCO|DTR|10.00"), s("REABRIU OS - %1||90.00").arg(os)}));
}

// The change taken back when correcting: every "DTR" movement goes with its own correction line,
// compensated by a bleed when paid from the automatic register; the change rows and the cash
// payment's change are cleared.
TEST_F(TFixtureCorrecaoFatura, ApagaTroco)
{
    for (const bool automatico : {false, true}) {
        SCOPED_TRACE(automatico ? "automático" : "caixa da tela");
        ++os;
        Executa(b, s("DELETE FROM TAB_CORRECOES_CAIXA"));
        b.dm->iCodCxaAuto = automatico ? kCaixaCorrecao : -1;
        Fatura(70);
        Pgt(s("DIN"), 100);
        Conclui();
        // A second change movement of the same invoice (an earlier conclusion's).
        Executa(b, s("INSERT INTO TAB_MOVIMENTO_CAIXA (CM_COD_MOV_CXA, CM_COD_CXA, CM_COD_DIA_CXA, CM_DATA, CM_TIPO, CM_VALOR, "
                     "CM_COD_USR, CM_COD_FATURA, CM_COD_PGT) VALUES (?, ?, ?, CURRENT_TIMESTAMP, 'DTR', 5, 3, ?, -1)"),
                {b.dm->Incrementa(s("TAB_MOVIMENTO_CAIXA"), s("CM_COD_MOV_CXA")), kCaixaCorrecao, dia, fatura});
        auto r = Recebimento(true);
        TCorrecaoFatura c(*r);
        b.msg.respostas = {true};
        ASSERT_TRUE(c.Corrigir()) << b.msg.Textos().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(Movimentos(), automatico ? (QStringList{s("DIN|100.00"), s("SDIN|30.00"), s("SDIN|5.00")})
                                           : QStringList{s("DIN|100.00")});
        EXPECT_EQ(Correcoes(), (QStringList{s("APAGOU TROCO|DTR|30.00"), s("APAGOU TROCO|DTR|5.00")}));
        EXPECT_EQ(Linhas(b, s("SELECT (SELECT COUNT(*) FROM TAB_TROCO WHERE CM_COD_FATURA = ?), (SELECT COUNT(*) FROM "
                              "TAB_TROCO_DIN WHERE CM_COD_FATURA = ?), (SELECT SUM(CM_TROCO) FROM TAB_PGT_VND WHERE "
                              "CM_COD_FATURA = ?) FROM RDB$DATABASE"),
                         {fatura, fatura, fatura}),
                  QStringList{s("0|0|0.00")});
        EXPECT_EQ(r->iTroco.Centavos(), 3000);
    }
}

// The defined change of a reopened invoice: the defaults by way, a used voucher kept, an issued
// one cancelled, and the rows gone once applied.
TEST_F(TFixtureCorrecaoFatura, TrataTrocoDefinido)
{
    Fatura(100);
    const auto vale = [&](int cod, const QString& status) {
        Executa(b, s("INSERT INTO TAB_VALE_COMPRA (CM_COD_VALE_COMPRA, CM_NUM_VALE, CM_DAT_EMI, CM_VALOR, CM_STA_TUS, "
                     "CM_COD_CLI) VALUES (?, ?, CURRENT_DATE, 10, ?, 7)"),
                {cod, QStringLiteral("%1").arg(cod, 12, 10, QLatin1Char('0')), status});
    };
    vale(1, s("EMITIDO"));
    vale(2, s("UTILIZADO"));
    for (const auto& [cod, meio, codVale] : {std::tuple{1, "NÃO PAGO", -1}, std::tuple{2, "VALE COMPRA", 1},
                                             std::tuple{3, "VALE COMPRA", 2}})
        Executa(b, s("INSERT INTO TAB_TROCO_FATURA (CM_COD_TROCO_FATURA, CM_VAL_TROCO, CM_MEIO, CM_COD_VALE, CM_COD_FATURA, "
                     "CM_DATA) VALUES (?, 10, ?, ?, ?, CURRENT_DATE)"),
                {cod, s(meio), codVale, fatura});
    TTrataTroco t(*b.dm);
    t.iCodFatura = fatura;
    t.Carrega();
    EXPECT_EQ(t.iTotal.Centavos(), 3000);
    EXPECT_EQ(Linhas(b, s("SELECT CM_ESCOLHA FROM TAB_TROCO_FATURA ORDER BY CM_COD_TROCO_FATURA")),
              (QStringList{s("APAGAR"), s("CANCELAR"), s("MANTER")}));
    t.DefineEscolha(2, s("CANCELAR"));
    b.msg.respostas = {true};
    EXPECT_FALSE(t.Aplica()) << b.msg.Textos().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(b.msg.Textos().last().startsWith(s("Não é possível CANCELAR")));
    t.DefineEscolha(2, s("MANTER"));
    b.msg.respostas = {true};
    ASSERT_TRUE(t.Aplica());
    EXPECT_EQ(Linhas(b, s("SELECT CM_STA_TUS FROM TAB_VALE_COMPRA ORDER BY CM_COD_VALE_COMPRA")),
              (QStringList{s("CANCELADO"), s("UTILIZADO")}));
    EXPECT_EQ(Conta(b, s("SELECT COUNT(*) FROM TAB_TROCO_FATURA")), 0);
}

// Removal by kind while correcting takes the concluded payments with their movements but never
// a cheque passed to a supplier or a card confirmed at the terminal; in normal receiving only
// unprocessed rows count.
TEST_F(TFixtureCorrecaoFatura, RemovePorForma)
{
    Fatura(100);
    Pgt(s("DIN"), 30);
    Pgt(s("DIN"), 20);
    const int chq = Pgt(s("CHQ"), 30);
    const int car = Pgt(s("CAR"), 20);
    Conclui();
    Executa(b, s("UPDATE TAB_PGT_VND SET CM_CHQ_PGT = 'S' WHERE CM_COD_PGT = ?"), {chq});
    Executa(b, s("UPDATE TAB_PGT_VND SET CM_TEF = 'S' WHERE CM_COD_PGT = ?"), {car});
    {
        auto r = Recebimento();
        TCorrecaoFatura c(*r);
        EXPECT_FALSE(c.RemoveFormaPgt(s("DINHEIRO"), s("DIN")));
        EXPECT_EQ(b.msg.Textos().last(), s("Nenhum recebimento(Não utilizado em pagamento) lançado em DINHEIRO para ser removido."));
    }
    auto r = Recebimento(true);
    TCorrecaoFatura c(*r);
    b.msg.respostas = {true};
    ASSERT_TRUE(c.Corrigir()) << b.msg.Textos().join(QLatin1Char('\n')).toStdString();
    ASSERT_TRUE(c.RemoveFormaPgt(s("DINHEIRO"), s("DIN")));
    EXPECT_FALSE(c.RemoveFormaPgt(s("CHEQUE"), s("CHQ")));
    EXPECT_FALSE(c.RemoveFormaPgt(s("CARTÃO"), s("CAR")));
    EXPECT_EQ(Pagamentos(), (QStringList{s("CAR|20.00|S"), s("CHQ|30.00|S")}));
    EXPECT_EQ(Movimentos(), (QStringList{s("CAR|20.00"), s("CHQ|30.00")}));
    EXPECT_EQ(Contas(), 2);
    EXPECT_EQ(Orfas(), 0);
    EXPECT_EQ(Correcoes(), (QStringList{s("APAGOU PAGAMENTO|DIN|20.00"), s("APAGOU PAGAMENTO|DIN|30.00")}));
    EXPECT_EQ(StatusOs(), s("FATURADA"));
}

// A value is changed only on an unprocessed payment (a card keeps its net value after the fee);
// a concluded one is refused, or offers the correction outside it.
TEST_F(TFixtureCorrecaoFatura, AlteraValor)
{
    Fatura(300);
    const int car = Pgt(s("CAR"), 100);
    Executa(b, s("UPDATE TAB_PGT_VND SET CM_TAR_IFA = 2.5 WHERE CM_COD_PGT = ?"), {car});
    auto r = Recebimento();
    TCorrecaoFatura c(*r);
    b.msg.valores = {0};
    EXPECT_FALSE(c.AlterarValor(0));
    EXPECT_EQ(b.msg.Textos().last(), s("O valor informado deve ser maior que zero."));
    // The prompt left with Esc: nothing changes, nothing is told after it.
    b.msg.valores.clear();
    EXPECT_FALSE(c.AlterarValor(0));
    EXPECT_EQ(b.msg.ditas.last().titulo, s("INFORME O VALOR"));
    EXPECT_EQ(Linhas(b, s("SELECT CM_VAL_PGT FROM TAB_PGT_VND WHERE CM_COD_PGT = ?"), {car}), QStringList{s("100.00")});
    // A movement the payment already left follows the new value, logged.
    Executa(b, s("INSERT INTO TAB_MOVIMENTO_CAIXA (CM_COD_MOV_CXA, CM_COD_CXA, CM_COD_DIA_CXA, CM_DATA, CM_TIPO, CM_VALOR, "
                 "CM_COD_USR, CM_COD_FATURA, CM_COD_PGT) VALUES (?, ?, ?, CURRENT_TIMESTAMP, 'CAR', 100, 3, ?, ?)"),
            {b.dm->Incrementa(s("TAB_MOVIMENTO_CAIXA"), s("CM_COD_MOV_CXA")), kCaixaCorrecao, dia, fatura, car});
    b.msg.valores = {200};
    ASSERT_TRUE(c.AlterarValor(0));
    EXPECT_EQ(Linhas(b, s("SELECT CM_VAL_PGT, CM_VAL_CARD FROM TAB_PGT_VND WHERE CM_COD_PGT = ?"), {car}),
              QStringList{s("200.00|195.00")});
    EXPECT_EQ(Movimentos(), QStringList{s("CAR|200.00")});
    EXPECT_EQ(Conta(b, s("SELECT COUNT(*) FROM TAB_CORRECOES_CAIXA WHERE CM_TIP_PGT = 'CAR' AND CM_DES_CRI STARTING WITH "
                         "'ALTEROU PAGAMENTO DE '")),
              1);
    EXPECT_EQ(r->iTotalLancar.Centavos(), 10000);

    Executa(b, s("UPDATE TAB_PGT_VND SET CM_PRO_CES = 'S' WHERE CM_COD_PGT = ?"), {car});
    r->AbrePagamentos();
    bool pede = false;
    b.msg.respostas = {true};
    EXPECT_FALSE(c.AlterarValor(0, &pede));
    EXPECT_TRUE(pede);
    r->bCorrecao = true;
    EXPECT_FALSE(c.AlterarValor(0, &pede));
    EXPECT_FALSE(pede);
    EXPECT_EQ(b.msg.Textos().last(), s("Não é possível alterar o valor desse recebimento. Remova e lance novamente."));
    EXPECT_EQ(Linhas(b, s("SELECT CM_VAL_PGT FROM TAB_PGT_VND WHERE CM_COD_PGT = ?"), {car}), QStringList{s("200.00")});

    // The cheque number: blank keeps the old one.
    const int chq = Pgt(s("CHQ"), 10);
    Executa(b, s("UPDATE TAB_PGT_VND SET CM_NUM_CHQ = '123' WHERE CM_COD_PGT = ?"), {chq});
    r->AbrePagamentos();
    c.PedeTexto = [](QString& t) {
        t = QStringLiteral("  ");
        return true;
    };
    EXPECT_FALSE(c.AlterarNumCheque(1));
    c.PedeTexto = [](QString& t) {
        t = QStringLiteral("456");
        return true;
    };
    EXPECT_FALSE(c.AlterarNumCheque(0));
    ASSERT_TRUE(c.AlterarNumCheque(1));
    EXPECT_EQ(Linhas(b, s("SELECT CM_NUM_CHQ FROM TAB_PGT_VND WHERE CM_COD_PGT = ?"), {chq}), QStringList{s("456")});
}

// A slip the bank paid after the invoice was concluded is kept by each removal of correction, which
// names how it was settled; the day's cash, the ledger and the bank's entries stay as they were.
TEST_F(TFixtureCorrecaoFatura, BoletoPagoNaoSaiNaCorrecao)
{
    using TRemove = std::function<bool(TPgtFatura&, TCorrecaoFatura&)>;
    const struct {
        const char* caso;
        bool bRetorno; // settled by the return file; otherwise by hand
        TRemove remove;
    } casos[] = {
        {"Remover selecionado, return file", true, [](TPgtFatura& r, TCorrecaoFatura&) { return r.RemoveSelecionado(1); }},
        {"Todos em Boleto, return file", true,
         [](TPgtFatura&, TCorrecaoFatura& c) { return c.RemoveFormaPgt(s("BOLETO"), s("BLT")); }},
        {"Todos em Boleto, by hand", false,
         [](TPgtFatura&, TCorrecaoFatura& c) { return c.RemoveFormaPgt(s("BOLETO"), s("BLT")); }},
        {"Remover selecionado, by hand", false, [](TPgtFatura& r, TCorrecaoFatura&) { return r.RemoveSelecionado(1); }},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.caso);
        Fatura(100);
        Pgt(s("DIN"), 40);
        const int blt = Pgt(s("BLT"), 60);
        Executa(b, s("UPDATE TAB_PGT_VND SET CM_BAX_PGT = 'N', CM_NOS_NUM = '0001234' WHERE CM_COD_PGT = ?"), {blt});
        Conclui();
        // The bank pays it afterwards.
        QVariant ret;
        if (caso.bRetorno) {
            ret = b.dm->Incrementa(s("TAB_RET_LIDO"), s("CM_COD_RET"));
            Executa(b, s("INSERT INTO TAB_RET_LIDO (CM_COD_RET, CM_HASH, CM_NOM_ARQ) VALUES (?, ?, 'retornos/CB050101.RET')"),
                    {ret, s("H%1").arg(ret.toInt())});
        }
        Executa(b, s("UPDATE TAB_PGT_VND SET CM_BAX_PGT = 'S', CM_DAT_BXA = '2027-01-05', CM_VAL_PGO = 60, CM_COD_RET = ? "
                     "WHERE CM_COD_PGT = ?"),
                {ret, blt});
        const auto estado = [&] {
            const TFrmQuerys1::TTotaisCaixa t = TFrmQuerys1::De(*b.dm).TotaisEmCaixa(kCaixaCorrecao, dia);
            return (Pagamentos() + Movimentos() +
                    Linhas(b, s("SELECT COUNT(*), SUM(CM_VALOR) FROM TAB_CONTAS")) +
                    Linhas(b, s("SELECT COUNT(*), SUM(CM_VAL_LAN) FROM TAB_CAD_CTA")) +
                    QStringList{QString::number(t.dTotDinCxa.Centavos()), QString::number(t.dTotBltCxa.Centavos())})
                .join(QLatin1Char(';'));
        };
        auto r = Recebimento(true);
        TCorrecaoFatura c(*r);
        b.msg.respostas = {true};
        ASSERT_TRUE(c.Corrigir()) << b.msg.Textos().join(QLatin1Char('\n')).toStdString();
        ASSERT_EQ(r->Pagamentos.value(1).iCodPgt, blt);
        const QString antes = estado();
        b.msg.ditas.clear();
        b.msg.respostas = {true, true};
        EXPECT_FALSE(caso.remove(*r, c));
        EXPECT_EQ(estado(), antes);
        EXPECT_EQ(Conta(b, s("SELECT COUNT(*) FROM TAB_PGT_VND WHERE CM_COD_PGT = ? AND CM_BAX_PGT = 'S'"), {blt}), 1);
        EXPECT_EQ(b.msg.Textos().join(QLatin1Char('|')),
                  s("O BOLETO de nosso número 0001234 já foi pago: ") +
                      (caso.bRetorno ? s("baixado pelo ARQUIVO DE RETORNO do banco (CB050101.RET) em 05/01/2027")
                                     : s("baixado manualmente em 05/01/2027")) +
                      s(".\nUm boleto pago não pode ser removido nem alterado na fatura. Para corrigi-lo, cancele antes a "
                        "BAIXA do recebimento."));
        // The whole removal of the receipts keeps it too.
        b.msg.ditas.clear();
        b.msg.respostas = {true};
        EXPECT_FALSE(c.RemoverPagamentosCorrigir());
        EXPECT_EQ(estado(), antes);
        EXPECT_TRUE(b.msg.Textos().join(QLatin1Char('|')).startsWith(s("O BOLETO de nosso número 0001234 já foi pago")));
        // Taken out of the way of the next case.
        Executa(b, s("DELETE FROM TAB_PGT_VND WHERE CM_COD_FATURA = ?"), {fatura});
        os += 1;
    }
}

// "Alterar Valor" keeps what fixes a payment's amount outside the invoice: the card terminal's
// approval, the voucher's worth, the slip issued or paid; nothing is asked or written.
TEST_F(TFixtureCorrecaoFatura, AlteraValorFixadoFora)
{
    const struct {
        const char* caso;
        const char* tipo;
        const char* ajuste; // the columns set on the payment
        const char* recusa; // the start of the notice
    } casos[] = {
        {"card approved at the terminal", "CAR", "CM_TEF = 'S', CM_NUM_APR = '778899'",
         "Esse recebimento foi aprovado no cartão pelo TEF de 100,00: o valor é o da transação aprovada."},
        {"voucher", "VAL", "CM_NUM_CHQ = '12270102'", "O valor de um VALE COMPRA é o do próprio vale nº 12270102 de 100,00."},
        {"slip issued", "BLT", "CM_BAX_PGT = 'N', CM_NOS_NUM = '0004321'",
         "O BOLETO de nosso número 0004321 já foi emitido de 100,00: o valor é o do boleto."},
        {"slip paid", "BLT", "CM_BAX_PGT = 'S', CM_NOS_NUM = '0004321', CM_DAT_BXA = '2027-01-05'",
         "O BOLETO de nosso número 0004321 já foi pago: baixado manualmente em 05/01/2027."},
    };
    Fatura(300);
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.caso);
        Executa(b, s("DELETE FROM TAB_PGT_VND WHERE CM_COD_FATURA = ?"), {fatura});
        const int cod = Pgt(s(caso.tipo), 100);
        Executa(b, s("UPDATE TAB_PGT_VND SET %1 WHERE CM_COD_PGT = ?").arg(s(caso.ajuste)), {cod});
        auto r = Recebimento();
        TCorrecaoFatura c(*r);
        const QString antes = (Pagamentos() + Linhas(b, s("SELECT COUNT(*), SUM(CM_VALOR) FROM TAB_CONTAS"))).join(QLatin1Char(';'));
        b.msg.ditas.clear();
        b.msg.valores = {80};
        EXPECT_FALSE(c.AlterarValor(0));
        ASSERT_EQ(b.msg.ditas.size(), 1);
        EXPECT_TRUE(b.msg.ditas.first().texto.startsWith(s(caso.recusa))) << b.msg.ditas.first().texto.toStdString();
        EXPECT_EQ((Pagamentos() + Linhas(b, s("SELECT COUNT(*), SUM(CM_VALOR) FROM TAB_CONTAS"))).join(QLatin1Char(';')), antes);
        EXPECT_EQ(r->iTotalLancado.Centavos(), 10000);
    }
}

// "Alterar Bom Para" on a payment whose date is fixed outside: cash and a voucher have no later
// date, an issued slip's due date is in its bar code, a paid slip's date is its settlement's.
// Nothing is asked or written; a cheque's date still moves with its finance entry.
TEST_F(TFixtureCorrecaoFatura, AlteraBomParaFixadoFora)
{
    const struct {
        const char* caso;
        const char* tipo;
        const char* ajuste; // the columns set on the payment
        const char* recusa; // the start of the notice; empty: the date changes
    } casos[] = {
        {"cash", "DIN", "CM_OBS = ''", "Não é possível alterar o BOM PARA dessa forma de recebimento."},
        {"voucher", "VAL", "CM_NUM_CHQ = '12270102'", "Não é possível alterar o BOM PARA dessa forma de recebimento."},
        {"slip issued", "BLT", "CM_BAX_PGT = 'N', CM_NOS_NUM = '0004321', CM_BOM_PAR = '2027-01-20'",
         "O BOLETO de nosso número 0004321 já foi emitido com vencimento em 20/01/2027: a data é a do boleto."},
        {"slip paid", "BLT", "CM_BAX_PGT = 'S', CM_NOS_NUM = '0004321', CM_DAT_BXA = '2027-01-05', CM_BOM_PAR = '2027-01-05'",
         "O BOLETO de nosso número 0004321 já foi pago: baixado manualmente em 05/01/2027."},
        {"cheque", "CHQ", "CM_BAX_PGT = 'N', CM_BOM_PAR = '2027-01-20'", ""},
    };
    Fatura(100);
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.caso);
        Executa(b, s("DELETE FROM TAB_PGT_VND WHERE CM_COD_FATURA = ?"), {fatura});
        const int cod = Pgt(s(caso.tipo), 100);
        Executa(b, s("UPDATE TAB_PGT_VND SET %1 WHERE CM_COD_PGT = ?").arg(s(caso.ajuste)), {cod});
        if (!b.dm->DM1)
            b.dm->DM1 = new TFrmQuerys1(*b.dm, b.dm.get());
        b.dm->DM1->LancaRecebimento(cod);
        auto r = Recebimento();
        QStringList pedidas;
        r->EscolheJanela = [&pedidas](const QString& classe, const Janelas::Propriedades&) {
            pedidas << classe;
            return QVariant(s("15/03/2027"));
        };
        const QString sql = s("SELECT P.CM_BOM_PAR, C.CM_DAT_VENC, C.CM_DAT_LANC FROM TAB_PGT_VND P LEFT JOIN TAB_CONTAS C "
                              "ON C.CM_COD_PGT = P.CM_COD_PGT WHERE P.CM_COD_PGT = ?");
        const QStringList antes = Linhas(b, sql, {cod});
        b.msg.ditas.clear();
        const bool alterou = r->AlteraBomPara(0);
        if (*caso.recusa) {
            EXPECT_FALSE(alterou);
            EXPECT_TRUE(pedidas.isEmpty());
            ASSERT_EQ(b.msg.ditas.size(), 1);
            EXPECT_TRUE(b.msg.ditas.first().texto.startsWith(s(caso.recusa))) << b.msg.ditas.first().texto.toStdString();
            EXPECT_EQ(Linhas(b, sql, {cod}), antes);
        } else {
            EXPECT_TRUE(alterou);
            EXPECT_EQ(Linhas(b, s("SELECT CM_BOM_PAR FROM TAB_PGT_VND WHERE CM_COD_PGT = ?"), {cod}),
                      QStringList{s("2027-03-15")});
            EXPECT_EQ(Linhas(b, s("SELECT CM_DAT_VENC FROM TAB_CONTAS WHERE CM_COD_PGT = ?"), {cod}),
                      QStringList{s("2027-03-15")});
        }
    }
}

// One of two orders reversed while correcting: it is open again, the invoice total follows and
// the reversal is logged; the last order left offers "Reabrir" instead.
TEST_F(TFixtureCorrecaoFatura, EstornaItem)
{
    Fatura(60);
    Item(os + 1, 40);
    Executa(b, s("UPDATE TAB_FATURA SET CM_SUB_TOT = 100, CM_TOT_TAL = 100 WHERE CM_COD_FATURA = ?"), {fatura});
    Pgt(s("DIN"), 100);
    Conclui();
    auto r = Recebimento(true);
    TCorrecaoFatura c(*r);
    EXPECT_FALSE(c.EstornaItem(0));
    EXPECT_EQ(b.msg.Textos().last(), s("Para utilizar essa função clique no botão: CORRIGIR."));
    b.msg.respostas = {true};
    ASSERT_TRUE(c.Corrigir()) << b.msg.Textos().join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(c.PodeReabrir());
    b.msg.respostas = {true};
    bool reabrir = false;
    ASSERT_TRUE(c.EstornaItem(1, &reabrir));
    EXPECT_TRUE(reabrir);
    EXPECT_EQ(StatusOs(os + 1), s("EM ABERTO"));
    EXPECT_EQ(Linhas(b, s("SELECT CM_TOT_TAL FROM TAB_FATURA WHERE CM_COD_FATURA = ?"), {fatura}), QStringList{s("60.00")});
    EXPECT_EQ(r->iTroco.Centavos(), 4000);
    EXPECT_EQ(Correcoes(), QStringList{s("ESTORNOU OS - %1||40.00").arg(os + 1)});
    EXPECT_TRUE(c.PodeReabrir());
    EXPECT_FALSE(c.EstornaItem(0, &reabrir));
    EXPECT_EQ(b.msg.Textos().last(), s("Apenas um ITEM na fatura. Utilize o botão: REABRIR."));
}

// The window's "Corrigir" on a concluded invoice shown read-only: the invoice turns "CR" and the
// window offers what correcting allows.
TEST_F(TFixtureCorrecaoFatura, JanelaCorrigir)
{
    Fatura(100);
    Pgt(s("DIN"), 100);
    Conclui();
    std::unique_ptr<QDialog> janela;
    auto* w = MostraJanela<TFrmPgtFatura>(janela, QStringLiteral("TFrmPgtFatura"), *b.dm, nullptr,
                                          {{"icodFatura", fatura}, {"bVisualizar", true}, {"iCodCxa", kCaixaCorrecao},
                                           {"iCodDiaCxa", dia}});
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->BtnCorrigir->isHidden());
    EXPECT_TRUE(w->BtnConcluir->isHidden());
    b.msg.respostas = {true};
    w->BtnCorrigir->click();
    EXPECT_EQ(Invoice(), s("CR|NORMAL"));
    EXPECT_TRUE(w->BtnCorrigir->isHidden());
    EXPECT_FALSE(w->BtnConcluir->isHidden());
    EXPECT_FALSE(w->BtnEstornar->isHidden());
    EXPECT_FALSE(w->BtnRemover->isHidden());
    EXPECT_TRUE(w->BtnReabrir->isHidden());
    if (qEnvironmentVariableIsSet("QUELLOX_SCREENSHOT"))
        w->grab().save(qEnvironmentVariable("QUELLOX_SCREENSHOT"));
    w->Recebimento().bCorrecao = false; // leave without the closing questions
    janela.reset();
}

// Which invoices may be reopened, by their items.
TEST_F(TFixtureCorrecaoFatura, PodeReabrir)
{
    const struct {
        const char* caso;
        bool avulsa;
        QStringList itens;
        bool pode;
    } casos[] = {
        {"uma OS e dois avulsos", false, {s("OS"), s("AVULSO"), s("AVULSO")}, true},
        {"uma venda", false, {s("VENDA")}, true},
        {"duas OS", false, {s("OS"), s("OS")}, false},
        {"OS e recibo", false, {s("OS"), s("RECIBO")}, false},
        {"só recibo", false, {s("RECIBO")}, false},
        {"avulsa só com avulsos", true, {s("AVULSO"), s("AVULSO")}, true},
        {"avulsa com recibo", true, {s("AVULSO"), s("RECIBO")}, false},
    };
    for (const auto& k : casos) {
        TPgtFatura r(*b.dm);
        r.bAvulsa = k.avulsa;
        for (const QString& tipo : k.itens) {
            TItemFatura i;
            i.sTipo = tipo;
            r.Fatura.Itens << i;
        }
        EXPECT_EQ(TCorrecaoFatura(r).PodeReabrir(), k.pode) << k.caso;
    }
}

// A loose-items invoice reopened is deleted with its payments and their movements.
TEST_F(TFixtureCorrecaoFatura, ReabreAvulsa)
{
    fatura = b.dm->Incrementa(s("TAB_FATURA"), s("CM_COD_FATURA"));
    Executa(b, s("INSERT INTO TAB_FATURA (CM_COD_FATURA, CM_COD_CLI, CM_COD_FOR, CM_DAT_EMI, CM_STA_TUS, CM_TIPO_FATURA, "
                 "CM_SUB_TOT, CM_TOT_ACR, CM_TOT_DES, CM_TOT_TAL, CM_SEM_CAIXA) VALUES (?, 7, -1, CURRENT_DATE, 'RC', "
                 "'AVULSA', 50, 0, 0, 50, 'N')"),
            {fatura});
    Executa(b, s("INSERT INTO TAB_ITENS_FATURA (CM_COD_ITEM_FATURA, CM_COD_FATURA, CM_TIP_DOC, CM_COD_OS, CM_COD_VND, "
                 "CM_COD_REC_AVU, CM_VALOR_DOC, CM_CART_ERA, CM_DES_CRI) VALUES (1, ?, 'AVULSO', -1, -1, -1, 50, 'N', 'Lavagem')"),
            {fatura});
    Pgt(s("DIN"), 50);
    Conclui();
    EXPECT_EQ(Movimentos(), QStringList{s("DIN|50.00")});
    auto r = Recebimento();
    ASSERT_TRUE(r->bAvulsa);
    TCorrecaoFatura c(*r);
    b.msg.respostas = {true};
    ASSERT_TRUE(c.ReabrirAvulsa());
    EXPECT_EQ(Invoice(), QString());
    EXPECT_EQ(Pagamentos(), QStringList{});
    EXPECT_EQ(Movimentos(), QStringList{});
    EXPECT_EQ(Orfas(), 0);
}

// The day choice: each day once, no way out but choosing.
TEST_F(TFixtureCorrecaoFatura, JanelaSelDiaMov)
{
    const int fechado = NovoDia(s("FECHADO"));
    std::unique_ptr<QDialog> janela;
    auto* w = MostraJanela<TFrmSelDiaMov>(janela, QStringLiteral("TFrmSelDiaMov"), *b.dm, nullptr,
                                          {{"sDiasCxa", QStringLiteral("0,%1,%1,%2").arg(dia).arg(fechado)}});
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->DBGrid1->model()->rowCount(), 2);
    w->reject();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Necessário selecionar um dia de movimento para continuar.")});
    if (qEnvironmentVariableIsSet("QUELLOX_SCREENSHOT_DIA"))
        w->grab().save(qEnvironmentVariable("QUELLOX_SCREENSHOT_DIA"));
    w->DBGrid1->setCurrentIndex(w->DBGrid1->model()->index(1, 2));
    w->BtnSelecionar->click();
    EXPECT_EQ(w->result(), int(QDialog::Accepted));
    EXPECT_EQ(w->icodDiaCxaSel, fechado);
    EXPECT_EQ(w->iCodCxaSel, kCaixaCorrecao);
}

// The treatment window shows the defaults and applies them.
TEST_F(TFixtureCorrecaoFatura, JanelaTrataTroco)
{
    Fatura(100);
    Executa(b, s("INSERT INTO TAB_TROCO_FATURA (CM_COD_TROCO_FATURA, CM_VAL_TROCO, CM_MEIO, CM_COD_FATURA, CM_DATA) "
                 "VALUES (1, 12.5, 'NÃO PAGO', ?, CURRENT_DATE)"),
            {fatura});
    std::unique_ptr<QDialog> janela;
    auto* w = MostraJanela<TFrmTrataTroco>(janela, QStringLiteral("TFrmTrataTroco"), *b.dm, nullptr, {{"iCodFatura", fatura}});
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->EdtTotal->text(), s("12,50"));
    ASSERT_EQ(w->DBGrid1->rowCount(), 1);
    auto* escolha = qobject_cast<QComboBox*>(w->DBGrid1->cellWidget(0, 0));
    ASSERT_NE(escolha, nullptr);
    EXPECT_EQ(escolha->currentText(), s("APAGAR"));
    if (qEnvironmentVariableIsSet("QUELLOX_SCREENSHOT_TROCO"))
        w->grab().save(qEnvironmentVariable("QUELLOX_SCREENSHOT_TROCO"));
    w->reject();
    EXPECT_TRUE(w->isVisible());
    b.msg.respostas = {true};
    w->BtnAplicar->click();
    EXPECT_EQ(w->result(), int(QDialog::Accepted));
    EXPECT_EQ(Conta(b, s("SELECT COUNT(*) FROM TAB_TROCO_FATURA")), 0);
}

} // namespace
