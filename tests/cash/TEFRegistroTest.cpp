// The booking of a confirmed card payment on a fresh database, with the driver's fields set as the
// terminal dialogue leaves them: the instalments cut to the cent, their good-for dates chained
// through the card's days to receive, the fee, one finance entry per row, one booking per payment,
// a network or brand without a card register never booked on card 0; and the start's recovery as
// far as it goes without the card library (nothing to do, the library not available).
#include "devices/TEF.h"
#include "cash/TEFRegistro.h"
#include "orders/BaseOs.h"
#include "context/DMPrincipal.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <gtest/gtest.h>

using namespace BaseOs;

namespace {

class TFixtureTEFRegistroTest : public ::testing::Test {
protected:
    TTesteBanco b;
    int fatura = -1;
    QDate hoje;

    void SetUp() override
    {
        hoje = b.dm->DataServidor();
        // A credit card of 2 % paid in monthly parts and a debit card paid the next day; the seed's
        // mapping points at 1 (credit "00001", debit "00125") and 2 (debit "00000").
        Executa(b, s("INSERT INTO TAB_CAD_CARD (CM_COD_CARD, CM_BND_CARD, CM_COD_BND, CM_TIP_CARD, CM_TAR_IFA, CM_RCB_DIA, "
                     "CM_COD_OPE, CM_NOM_OPE, CM_COD_BCO) VALUES (1, 'VISA', 11, 'CRÉDITO', 2, '30;30;30;', 4, 'CIELO', 6)"));
        Executa(b, s("INSERT INTO TAB_CAD_CARD (CM_COD_CARD, CM_BND_CARD, CM_COD_BND, CM_TIP_CARD, CM_TAR_IFA, CM_RCB_DIA, "
                     "CM_COD_OPE, CM_NOM_OPE, CM_COD_BCO) VALUES (2, 'MAESTRO', 12, 'DÉBITO', 1.5, '1;', 5, 'REDE', 7)"));
        fatura = b.dm->Incrementa(s("TAB_FATURA"), s("CM_COD_FATURA"));
        Executa(b, s("INSERT INTO TAB_FATURA (CM_COD_FATURA, CM_COD_CLI, CM_STA_TUS, CM_SUB_TOT, CM_TOT_ACR, CM_TOT_DES, "
                     "CM_TOT_TAL) VALUES (?, 7, 'RC', 100, 0, 0, 100)"),
                {fatura});
    }

    int LinhaTef(const QString& sStatus = s("OK"), const QString& sTerm = s("TERM0001"))
    {
        const int cod = b.dm->Incrementa(s("TAB_TEF"), s("CM_COD_TEF"));
        Executa(b, s("INSERT INTO TAB_TEF (CM_COD_TEF, CM_NUM_TERM, CM_NUM_CUPOM, CM_DATA, CM_HORA, CM_VALOR, CM_TIPO, "
                     "CM_STA_TUS, CM_NUM_TEF, CM_COD_FATURA, CM_COD_CLI, CM_COD_CXA, CM_COD_DIA_CXA, CM_ORIGEM, "
                     "CM_COD_ORIGEM) VALUES (?, ?, ?, '20261201', '101500', 100, '3', ?, 1, ?, 7, 50, 8, 'FATURA', ?)"),
                {cod, sTerm, QString::number(fatura), sStatus, fatura, fatura});
        return cod;
    }

    // A credit of the value in n instalments as the dialogue leaves it.
    void Credito(TFrmTEF& tef, double valor, int n, const QString& sBandeira = s("00001"))
    {
        tef.bCredito = true;
        tef.dValorTEF = TCentavos::DeReais(valor);
        tef.iNumParcelas = n;
        tef.sQtdParcelas = QString::number(n);
        tef.CalcParcelas(n, TCentavos::DeReais(valor));
        tef.sBandeira = sBandeira;
        tef.sRedeAutorizadora = s("00125");
        tef.sNumAtorizacao = s("123456");
        tef.sDataHoratransacao = s("20261201101522");
    }

    QStringList Cartoes()
    {
        return Linhas(b, s("SELECT CM_TIP_PGT, CM_PAR_CEL, CM_VAL_PGT, CM_VAL_CARD, CM_TAR_IFA, CM_BOM_PAR, CM_DAT_LMB, "
                           "CM_COD_CARD, CM_BND_CARD, CM_TIP_CARD, CM_COD_OPE, CM_NOM_OPE, CM_COD_BCO, CM_COD_BND, "
                           "CM_NUM_APR, CM_COD_CLI, CM_COD_CXA, CM_COD_DIA_CAIXA, CM_PRO_CES, CM_TEF, CM_BAX_PGT, "
                           "CM_LAN_FLX FROM TAB_PGT_VND WHERE CM_COD_FATURA = ? ORDER BY CM_COD_PGT"),
                      {fatura});
    }
    int Entradas()
    {
        return Conta(b, s("SELECT COUNT(*) FROM TAB_CONTAS C JOIN TAB_PGT_VND P ON P.CM_COD_PGT = C.CM_COD_PGT "
                          "WHERE P.CM_COD_FATURA = ?"),
                     {fatura});
    }
    QString Data(int dias) const { return hoje.addDays(dias).toString(Qt::ISODate); }
};

// Value / n cut to the cent, the last instalment taking the rest; a count below one keeps the
// whole value in one instalment and says so.
TEST_F(TFixtureTEFRegistroTest, ParcelasCortadasAoCentavo)
{
    const struct {
        double valor;
        int n;
        double parc, ult;
        int nFinal;
        bool aviso;
    } casos[] = {
        {100.00, 3, 33.33, 33.34, 3, false}, {10.00, 3, 3.33, 3.34, 3, false}, {9.00, 3, 3.00, 3.00, 3, false},
        {50.00, 1, 50.00, 50.00, 1, false},  {0.10, 3, 0.03, 0.04, 3, false},  {0.29, 2, 0.14, 0.15, 2, false},
        {100.00, 0, 100.00, 100.00, 1, true},
    };
    for (const auto& k : casos) {
        b.msg.ditas.clear();
        TFrmTEF tef(*b.dm);
        tef.iNumParcelas = k.n;
        tef.CalcParcelas(k.n, TCentavos::DeReais(k.valor));
        EXPECT_DOUBLE_EQ(tef.dParc.Reais(), k.parc) << k.valor << "/" << k.n;
        EXPECT_DOUBLE_EQ(tef.dUltParc.Reais(), k.ult) << k.valor << "/" << k.n;
        EXPECT_EQ(tef.iNumParcelas, k.nFinal) << k.valor << "/" << k.n;
        EXPECT_EQ(b.msg.Textos().contains(s("Valor inválido. Tente novamente.")), k.aviso) << k.valor << "/" << k.n;
    }
}

// The k-th number of the days list from the date; the server's date when the list has no k-th
// number or it is not one.
TEST_F(TFixtureTEFRegistroTest, DataDaParcelaPelaListaDeDias)
{
    const QDate d(2026, 1, 31);
    const struct {
        const char* dias;
        int k;
        int somar; // -1: the server's date
    } casos[] = {
        {"30;30;30;", 1, 30}, {"30;30;30;", 3, 30}, {"15;45;", 2, 45}, {"15;45", 2, 45}, {" 10 ; 20 ;", 2, 20},
        {"30;60;", 3, -1},    {"30;x;", 2, -1},     {"", 1, -1},       {"30;", 0, -1},
    };
    TFrmTEF tef(*b.dm);
    for (const auto& k : casos) {
        const QDateTime r = tef.RetornaDataParcela(s(k.dias), d, k.k);
        EXPECT_EQ(r.date(), k.somar < 0 ? hoje : d.addDays(k.somar)) << k.dias << " " << k.k;
    }
}

// 100,00 in 3 on the 2 % card with 30;30;30;: three rows of 33,33, 33,33 and 33,34 net of the fee,
// due 30, 60 and 90 days from today, the card's data copied, each with its finance entry.
TEST_F(TFixtureTEFRegistroTest, CreditoEmTresParcelas)
{
    TFrmTEF tef(*b.dm);
    tef.iCodTef = LinhaTef();
    Credito(tef, 100.00, 3);
    tef.RegistraTEF(fatura, 7, 50, 8);
    EXPECT_TRUE(tef.bRegistrado);
    const QString card = s("1|VISA|CRÉDITO|4|CIELO|6|11|123456|7|50|8|N|S|N|S");
    EXPECT_EQ(Cartoes(), QStringList({s("CAR|1/3|33.33|32.66|2.00|%1|%1|%2").arg(Data(30), card),
                                      s("CAR|2/3|33.33|32.66|2.00|%1|%1|%2").arg(Data(60), card),
                                      s("CAR|3/3|33.34|32.67|2.00|%1|%1|%2").arg(Data(90), card)}));
    EXPECT_EQ(Conta(b, s("SELECT COUNT(*) FROM TAB_PGT_VND WHERE CM_COD_TEF = ? AND CM_DAT_PGT = '2026-12-01'"),
                    {tef.iCodTef}),
              3);
    EXPECT_EQ(Entradas(), 3);
    // The finance entries hold what the card company pays, open until it pays, by means 4 (credit).
    EXPECT_EQ(Linhas(b, s("SELECT SUM(C.CM_VALOR), MIN(C.CM_STA_TUS), MAX(C.CM_COD_MEIO_PGT) FROM TAB_CONTAS C JOIN TAB_PGT_VND P ON P.CM_COD_PGT = C.CM_COD_PGT "
                          "WHERE P.CM_COD_FATURA = ?"),
                     {fatura}),
              QStringList({s("97.99|EM ABERTO|4")}));
    EXPECT_EQ(b.Valor(s("SELECT CM_STA_TUS FROM TAB_TEF WHERE CM_COD_TEF = ?"), {tef.iCodTef}).toString(), s("OK"));

    // Booking the same payment again writes nothing.
    tef.RegistraTEF(fatura, 7, 50, 8);
    EXPECT_EQ(Cartoes().size(), 3);
    EXPECT_EQ(Entradas(), 3);
}

// Debit: one row whatever the instalments said, good for today whatever the days list says,
// mapped by the authorising network; a transaction date the server never sent is today.
TEST_F(TFixtureTEFRegistroTest, DebitoUmaParcelaParaHoje)
{
    TFrmTEF tef(*b.dm);
    tef.iCodTef = LinhaTef();
    tef.bDebito = true;
    tef.dValorTEF = TCentavos::DeReais(80.00);
    tef.iNumParcelas = 3;
    tef.CalcParcelas(3, TCentavos::DeReais(80.00));
    tef.sRedeAutorizadora = s("00000");
    tef.sBandeira = s("00001");
    tef.sNumAtorizacao = s("999");
    tef.RegistraTEF(fatura, 7, 50, 8);
    EXPECT_EQ(Cartoes(), QStringList({s("CAR|1/1|80.00|78.80|1.50|%1|%1|2|MAESTRO|DÉBITO|5|REDE|7|12|999|7|50|8|N|S|N|S")
                                          .arg(Data(0))}));
    EXPECT_EQ(Conta(b, s("SELECT COUNT(*) FROM TAB_PGT_VND WHERE CM_COD_FATURA = ? AND CAST(CM_DAT_PGT AS DATE) = ?"),
                    {fatura, hoje}),
              1);
    EXPECT_EQ(Entradas(), 1);
}

// A code without a card register falls back to the seeded "00000" of its kind; where that has no
// card either, nothing is booked (never card 0), the payment is marked for booking by hand and the
// operator is told.
TEST_F(TFixtureTEFRegistroTest, CodigoSemCartao)
{
    const struct {
        bool debito;
        const char* codigo;
        int cartao; // 0: not booked
    } casos[] = {
        {true, "00099", 2},  // debit "00000" is card 2
        {true, "00006", 2},  // seeded without a card
        {false, "00099", 0}, // credit "00000" has no card
        {false, "00002", 0},
    };
    for (const auto& k : casos) {
        b.msg.ditas.clear();
        Executa(b, s("DELETE FROM TAB_PGT_VND"));
        TFrmTEF tef(*b.dm);
        tef.iCodTef = LinhaTef();
        if (k.debito) {
            tef.bDebito = true;
            tef.dValorTEF = TCentavos::DeReais(20.00);
            tef.sRedeAutorizadora = s(k.codigo);
        } else {
            Credito(tef, 20.00, 2, s(k.codigo));
        }
        tef.RegistraTEF(fatura, 7, 50, 8);
        EXPECT_EQ(tef.bRegistrado, k.cartao > 0) << k.codigo;
        EXPECT_EQ(Linhas(b, s("SELECT DISTINCT CM_COD_CARD FROM TAB_PGT_VND WHERE CM_COD_FATURA = ?"), {fatura}),
                  k.cartao > 0 ? QStringList({QString::number(k.cartao)}) : QStringList())
            << k.codigo;
        EXPECT_EQ(b.Valor(s("SELECT CM_LAN_MANUAL FROM TAB_TEF WHERE CM_COD_TEF = ?"), {tef.iCodTef}).toString(),
                  k.cartao > 0 ? s("N") : s("S"))
            << k.codigo;
        EXPECT_EQ(b.msg.ditas.size(), k.cartao > 0 ? 0 : 1) << k.codigo;
    }
}

// Where a payment confirmed at the next start may go: only its own invoice, not concluded, on its
// register's day while that is still open (no day only in a shop without a cash desk).
TEST_F(TFixtureTEFRegistroTest, DestinoDaRecuperacao)
{
    Executa(b, s("INSERT INTO TAB_DIA_CXA (CM_COD_DIA_CXA, CM_COD_CXA, CM_DIA, CM_STA_TUS) VALUES (8, 50, ?, 'ABERTO')"),
            {hoje});
    Executa(b, s("INSERT INTO TAB_DIA_CXA (CM_COD_DIA_CXA, CM_COD_CXA, CM_DIA, CM_STA_TUS) VALUES (9, 50, ?, 'FECHADO')"),
            {hoje.addDays(-1)});
    const int emitida = b.dm->Incrementa(s("TAB_FATURA"), s("CM_COD_FATURA"));
    Executa(b, s("INSERT INTO TAB_FATURA (CM_COD_FATURA, CM_COD_CLI, CM_STA_TUS) VALUES (?, 7, 'EM')"), {emitida});
    const struct {
        const char* origem;
        int fatura; // 0: the fixture's
        int cxa, dia;
        bool semCaixa;
        const char* motivo; // "" bookable
    } casos[] = {
        {"FATURA", 0, 50, 8, false, ""},
        {"", 0, 50, 8, false, ""},
        {"OS", 0, 50, 8, false, "ela não foi feita no recebimento de uma fatura."},
        {"FATURA", 99999, 50, 8, false, "a fatura não existe mais."},
        {"FATURA", emitida, 50, 8, false, "a fatura já foi concluída."},
        {"FATURA", 0, 50, 9, false, "o dia de caixa em que ela foi feita não está mais aberto."},
        {"FATURA", 0, 51, 8, false, "o dia de caixa em que ela foi feita não está mais aberto."},
        {"FATURA", 0, -1, -1, false, "ela não pertence a nenhum dia de caixa."},
        {"FATURA", 0, -1, -1, true, ""},
    };
    for (const auto& k : casos) {
        b.dm->bSemCaixa = k.semCaixa;
        EXPECT_EQ(TefRegistro::MotivoLancamentoManual(*b.dm, s(k.origem), k.fatura ? k.fatura : fatura, k.cxa, k.dia),
                  s(k.motivo))
            << k.origem << " " << k.fatura << " " << k.dia;
    }
}

// The start's recovery: a PC without a bound terminal, or whose terminal has no authorised
// payment, says nothing; one whose library cannot be made ready leaves the payment authorised for
// the next start and says so.
TEST_F(TFixtureTEFRegistroTest, RecuperacaoSemBibliotecaDeixaPendente)
{
    Executa(b, s("INSERT INTO TAB_TERM_TEF (CM_COD_TERM_TEF, CM_ID_TERM, CM_PORTA_PINPAD, CM_VIN_CLO) "
                 "VALUES (1, 'TERM0001', 'COM1', 'S')"));
    const int outra = LinhaTef(s("AT"), s("TERM0002"));
    {
        TFrmTEF tef(*b.dm);
        tef.TransacoesPendentes(); // bound elsewhere: no binding file here
    }
    EXPECT_TRUE(b.msg.ditas.isEmpty());
    b.inst.Escreve(s("Term_TERM0001.ini"), "1");
    {
        TFrmTEF tef(*b.dm);
        tef.TransacoesPendentes(); // bound here, but the authorised payment is another terminal's
    }
    EXPECT_TRUE(b.msg.ditas.isEmpty());

    const int pendente = LinhaTef(s("AT"));
    {
        TFrmTEF tef(*b.dm);
        tef.TransacoesPendentes();
    }
    ASSERT_FALSE(b.msg.ditas.isEmpty());
    EXPECT_EQ(b.msg.ditas.last().texto, s("Existem transações TEF pendentes. Porém não foi possível inicializar o CliSiTef "
                                          "para concluí-las. Reinicie o programa."));
    EXPECT_EQ(Linhas(b, s("SELECT CM_STA_TUS FROM TAB_TEF WHERE CM_COD_TEF IN (?, ?) ORDER BY CM_COD_TEF"), {outra, pendente}),
              QStringList({s("AT"), s("AT")}));
    EXPECT_EQ(Cartoes(), QStringList());
}

} // namespace
