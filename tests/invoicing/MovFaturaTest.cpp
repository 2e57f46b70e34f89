// The cash movements of an invoice on a fresh database: a removed or changed payment takes back
// from the later bleeds exactly what left the register, once in total; the cash day that goes
// below zero is absorbed by the bleeds and then supplied; the correction writer on a closed day
// bleeds its cash at once; the conclusion's writer by mode; all or nothing, inside the caller's
// unit of work.
#include "invoicing/MovFatura.h"
#include "database/ErroBanco.h"
#include "database/UnitOfWork.h"
#include "orders/BaseOs.h"
#include "posting/Querys1.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace BaseOs;

namespace {

constexpr int kCaixaMovFatura = 50;
constexpr int kPgtMovFatura = 900;
constexpr int kFaturaMovFatura = 77;

// A movement written before the case runs: the payment's own ones carry its key; a bleed may be
// mirrored by a bank-side row of its value.
struct TMovCasoMovFatura {
    const char* tipo;
    double valor;
    bool doPagamento = false;
    double conta = -1; // the bank-side row's CM_VAL_LAN; -1 none
};

// One register (50) with the signed-in user 3 ("CAIXA1") and an open day of today.
class TFixtureMovFatura : public ::testing::Test {
protected:
    TTesteBanco b;
    int dia = -1;

    void SetUp() override
    {
        b.dm->iCodLogado = 3;
        b.dm->sLogado = s("CAIXA1");
        Executa(b, s("INSERT INTO TAB_CAD_CXA (CM_COD_CXA, CM_DES_CXA, CM_STA_TUS, CM_INA_TVO, CM_RES_TRI) "
                     "VALUES (?, 'Caixa da frente', 'A', 'A', 'N')"),
                {kCaixaMovFatura});
        dia = Dia(b.dm->DataServidor());
    }
    int Dia(const QDate& data, const QString& status = s("ABERTO"), double dinAbre = 0)
    {
        const int d = b.dm->Incrementa(s("TAB_DIA_CXA"), s("CM_COD_DIA_CXA"));
        Executa(b, s("INSERT INTO TAB_DIA_CXA (CM_COD_DIA_CXA, CM_COD_CXA, CM_DIA, CM_STA_TUS, CM_DIN_ABRE, CM_DIN_SUPRI_ABRE, "
                     "CM_CARD_ABRE, CM_CHQ_ABRE) VALUES (?, ?, ?, ?, ?, 0, 0, 0)"),
                {d, kCaixaMovFatura, data, status, dinAbre});
        return d;
    }
    int Movimento(const TMovCasoMovFatura& m)
    {
        const int mov = b.dm->Incrementa(s("TAB_MOVIMENTO_CAIXA"), s("CM_COD_MOV_CXA"));
        Executa(b, s("INSERT INTO TAB_MOVIMENTO_CAIXA (CM_COD_MOV_CXA, CM_COD_CXA, CM_COD_DIA_CXA, CM_DATA, CM_TIPO, CM_VALOR, "
                     "CM_COD_FATURA, CM_COD_PGT) VALUES (?, ?, ?, CURRENT_TIMESTAMP, ?, ?, ?, ?)"),
                {mov, kCaixaMovFatura, dia, s(m.tipo), m.valor, kFaturaMovFatura, m.doPagamento ? kPgtMovFatura : -1});
        if (m.conta >= 0)
            Executa(b, s("INSERT INTO TAB_CAD_CTA (CM_COD_CTA, CM_REF_REN, CM_TIP_CTA, CM_VAL_LAN, CM_COD_BCO, CM_MOV_INT, "
                         "CM_COD_MOV_CXA) VALUES (?, 'SANGRIA', 'RC', ?, 1, 'S', ?)"),
                    {b.dm->Incrementa(s("TAB_CAD_CTA"), s("CM_COD_CTA")), m.conta, mov});
        return mov;
    }
    TMovFatura Janela()
    {
        TMovFatura j(*b.dm);
        j.iCodCxa = kCaixaMovFatura;
        j.iCodDiaCxa = dia;
        j.icodFatura = kFaturaMovFatura;
        return j;
    }
    QStringList Movimentos()
    {
        return Linhas(b, s("SELECT CM_TIPO, CM_VALOR FROM TAB_MOVIMENTO_CAIXA ORDER BY CM_COD_MOV_CXA"));
    }
    QStringList Correcoes()
    {
        return Linhas(b, s("SELECT CM_DES_CRI, CM_TIP_PGT, CM_VAL_PGT FROM TAB_CORRECOES_CAIXA ORDER BY CM_COD_CORRECAO"));
    }
    QStringList Contas()
    {
        return Linhas(b, s("SELECT CM_REF_REN, CM_TIP_CTA, CM_VAL_LAN FROM TAB_CAD_CTA ORDER BY CM_COD_CTA"));
    }
    // The writers run inside their caller's unit of work, as the receiving window's actions open it.
    template <class F>
    void NaUnidade(F f)
    {
        TUnitOfWork u(b.dm->DBAUTO());
        f();
        u.Confirma();
    }
    qint64 SaldoDinheiro() { TFrmQuerys1 q(*b.dm); return q.TotaisEmCaixa(kCaixaMovFatura, dia).dTotDinCxa.Centavos(); }
};

// Removing or changing a payment, case by case: what stays of the day's movements, the
// corrections logged, the bank-side rows and the cash left in the drawer.
TEST_F(TFixtureMovFatura, AjustaMovimentoPorCaso)
{
    const struct {
        const char* caso;
        double dinAbre;
        std::vector<TMovCasoMovFatura> antes;
        const char* acao;
        const char* tipo;
        double novo, antigo;
        QStringList movimentos, correcoes, contas;
        qint64 saldo;  // cash of the day afterwards, in cents
        int suprimentos; // supply payments written
    } casos[] = {
        {"card 100 removed, a later card bleed of 300 (an earlier one stays)",
         0,
         {{"SCAR", 50}, {"CAR", 100, true}, {"SCAR", 300}},
         "APAGAR", "CAR", 0, 100,
         {s("SCAR|50.00"), s("SCAR|200.00")},
         {s("ALTEROU SANGRIA DE 300,00 PARA 200,00|SCAR|200.00"), s("APAGOU PAGAMENTO|CAR|100.00")},
         {}, 0, 0},
        {"card 100 removed, later card bleeds of 30 and 300: taken once, first from the 30",
         0,
         {{"CAR", 100, true}, {"SCAR", 30, false, 30}, {"SCAR", 300}},
         "APAGAR", "CAR", 0, 100,
         {s("SCAR|0.00"), s("SCAR|230.00")},
         {s("ALTEROU SANGRIA DE 30,00 PARA 0,00|SCAR|0.00"), s("ALTEROU SANGRIA DE 300,00 PARA 230,00|SCAR|230.00"),
          s("APAGOU PAGAMENTO|CAR|100.00")},
         {s("SANGRIA|RC|0.00")}, 0, 0},
        {"cheque 80 removed, no later cheque bleed",
         0,
         {{"CHQ", 80, true}},
         "APAGAR", "CHQ", 0, 80,
         {},
         {s("APAGOU PAGAMENTO|CHQ|80.00")},
         {}, 0, 0},
        {"cash 100 removed with 40 left after bleeds of 30 and 50: 30 to 0, 50 to 20, no supply",
         20,
         {{"DIN", 100, true}, {"SDIN", 30, false, 30}, {"SDIN", 50}},
         "APAGAR", "DIN", 0, 100,
         {s("SDIN|0.00"), s("SDIN|20.00")},
         {s("APAGOU PAGAMENTO|DIN|100.00"), s("ALTEROU SANGRIA DE 30,00 PARA 0,00|SDIN|0.00"),
          s("ALTEROU SANGRIA DE 50,00 PARA 20,00|SDIN|20.00")},
         {s("SANGRIA|RC|0.00"), s("CORREÇÃO DE CAIXA|PG|30.00")}, 0, 0},
        {"cash 100 removed, no later bleed: only the deletion though the cash goes below 0",
         0,
         {{"SDIN", 50}, {"DIN", 100, true}},
         "APAGAR", "DIN", 0, 100,
         {s("SDIN|50.00")},
         {s("APAGOU PAGAMENTO|DIN|100.00")},
         {}, -5000, 0},
        {"cash 100 removed, the deficit beyond the last bleed is supplied",
         0,
         {{"DIN", 100, true}, {"SDIN", 30}, {"DTR", 40}},
         "APAGAR", "DIN", 0, 100,
         {s("SDIN|0.00"), s("DTR|40.00"), s("REF|40.00")},
         {s("APAGOU PAGAMENTO|DIN|100.00"), s("ALTEROU SANGRIA DE 30,00 PARA 0,00|SDIN|0.00")},
         {s("CORREÇÃO DE CAIXA|PG|30.00"), s("CORREÇÃO DE CAIXA|PG|40.00")}, 0, 1},
        {"cash of a closed-day correction removed: its own bleed and bank-side row go with it",
         0,
         {{"DIN", 100, true}, {"SDIN", 100, true, 100}},
         "APAGAR", "DIN", 0, 100,
         {},
         {s("APAGOU PAGAMENTO|DIN|100.00")},
         {}, 0, 0},
        {"cash changed 100 to 80, later bleeds of 100 and 150: 20 taken once in total",
         200,
         {{"DIN", 100, true}, {"SDIN", 100, false, 100}, {"SDIN", 150, false, 150}},
         "VALOR", "DIN", 80, 100,
         {s("DIN|80.00"), s("SDIN|80.00"), s("SDIN|150.00")},
         {s("ALTEROU PAGAMENTO DE 100,00 PARA 80,00|DIN|20.00"), s("ALTEROU SANGRIA DE 100,00 PARA 80,00|SDIN|20.00")},
         {s("SANGRIA|RC|80.00"), s("SANGRIA|RC|150.00")}, 5000, 0},
        {"cash changed 100 to 40, later bleeds of 30 and 150: 30 then 30",
         100,
         {{"DIN", 100, true}, {"SDIN", 30}, {"SDIN", 150, false, 150}},
         "VALOR", "DIN", 40, 100,
         {s("DIN|40.00"), s("SDIN|0.00"), s("SDIN|120.00")},
         {s("ALTEROU PAGAMENTO DE 100,00 PARA 40,00|DIN|60.00"), s("ALTEROU SANGRIA DE 30,00 PARA 0,00|SDIN|30.00"),
          s("ALTEROU SANGRIA DE 150,00 PARA 120,00|SDIN|30.00")},
         {s("SANGRIA|RC|120.00"), s("CORREÇÃO DE CAIXA|PG|30.00")}, 2000, 0},
        {"cash raised 100 to 120: the bleeds stay",
         0,
         {{"DIN", 100, true}, {"SDIN", 100}},
         "VALOR", "DIN", 120, 100,
         {s("DIN|120.00"), s("SDIN|100.00")},
         {s("ALTEROU PAGAMENTO DE 100,00 PARA 120,00|DIN|-20.00")},
         {}, 2000, 0},
        {"card changed 100 to 70: its movement only, card bleeds stay",
         0,
         {{"CAR", 100, true}, {"SCAR", 100}},
         "VALOR", "CAR", 70, 100,
         {s("CAR|70.00"), s("SCAR|100.00")},
         {s("ALTEROU PAGAMENTO DE 100,00 PARA 70,00|CAR|30.00")},
         {}, 0, 0},
        {"a payment without movements changes nothing",
         0,
         {{"SDIN", 30}},
         "APAGAR", "DIN", 0, 100,
         {s("SDIN|30.00")},
         {},
         {}, -3000, 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        Executa(b, s("DELETE FROM TAB_MOVIMENTO_CAIXA"));
        Executa(b, s("DELETE FROM TAB_CORRECOES_CAIXA"));
        Executa(b, s("DELETE FROM TAB_CAD_CTA"));
        Executa(b, s("DELETE FROM TAB_PGT_VND"));
        Executa(b, s("UPDATE TAB_DIA_CXA SET CM_DIN_ABRE = ? WHERE CM_COD_DIA_CXA = ?"), {c.dinAbre, dia});
        for (const auto& m : c.antes)
            Movimento(m);
        TMovFatura j = Janela();
        NaUnidade([&] {
            j.AjustaMovimento(s(c.acao), s(c.tipo), TCentavos::DeReais(c.novo), TCentavos::DeReais(c.antigo), dia, kPgtMovFatura);
        });
        EXPECT_EQ(Movimentos(), c.movimentos);
        EXPECT_EQ(Correcoes(), c.correcoes);
        EXPECT_EQ(Contas(), c.contas);
        EXPECT_EQ(SaldoDinheiro(), c.saldo);
        EXPECT_EQ(Conta(b, s("SELECT COUNT(*) FROM TAB_PGT_VND")), c.suprimentos);
        // Every correction on the payment's register, by the signed-in user, today.
        EXPECT_EQ(Conta(b, s("SELECT COUNT(*) FROM TAB_CORRECOES_CAIXA WHERE CM_COD_CXA <> ? OR CM_COD_USR <> 3 "
                             "OR CAST(CM_DAT_COR AS DATE) <> CURRENT_DATE"),
                        {kCaixaMovFatura}),
                  0);
    }
}

// The supply beyond the last bleed: a settled cash payment of no document, and a "REF" of the
// payment's register and day naming the invoice and that payment; the correction rows of the
// bank side as the cash corrections write them.
TEST_F(TFixtureMovFatura, SuprimentoAlemDaUltimaSangria)
{
    Movimento({"DIN", 100, true});
    Movimento({"SDIN", 30});
    Movimento({"DTR", 40});
    TMovFatura j = Janela();
    NaUnidade([&] { j.AjustaMovimento(s("APAGAR"), s("DIN"), TCentavos(), TCentavos::DeReais(100), dia, kPgtMovFatura); });
    const QStringList pgt = Linhas(b, s("SELECT CM_COD_PGT, CM_TIP_PGT, CM_VAL_PGT, CM_COD_FATURA, CM_COD_VND, CM_COD_FUN, "
                                        "CM_COD_CLI, CM_PAR_CEL, CM_LAN_FLX, CM_BAX_PGT, CAST(CM_DAT_PGT AS DATE) = CURRENT_DATE, "
                                        "CM_DAT_BXA = CURRENT_DATE, CM_COD_CXA, CM_COD_BCO, CM_OBS FROM TAB_PGT_VND"));
    ASSERT_EQ(pgt.size(), 1);
    const QString chave = pgt.first().section(QLatin1Char('|'), 0, 0);
    EXPECT_GT(chave.toInt(), 0);
    EXPECT_EQ(pgt.first().section(QLatin1Char('|'), 1), s("DIN|40.00|-1|-1|-1|-1|1/1|N|S|true|true|50|-1|SUPRIMENTO DE CAIXA"));
    EXPECT_EQ(Linhas(b, s("SELECT CM_COD_CXA, CM_COD_DIA_CXA = ?, CM_VALOR, CM_COD_USR, CM_LOGIN, CM_COD_FATURA, CM_COD_PGT, "
                          "CM_OBS, CAST(CM_DATA AS DATE) = CURRENT_DATE FROM TAB_MOVIMENTO_CAIXA WHERE CM_TIPO = 'REF'"),
                     {dia}),
              QStringList{s("50|true|40.00|3|CAIXA1|77|") + chave + s("||true")});
    EXPECT_EQ(Linhas(b, s("SELECT CM_DES_CRI, CM_DAT_VEN = CURRENT_DATE, CM_DAT_LAN = CURRENT_DATE, CM_JUR_OS, CM_DES_CNT, "
                          "CM_STA_TUS, CM_REF_REN, CM_OBS, CM_PAR_CEL, CM_TIP_CTA, CM_VAL_LAN, CM_VAL_REAL, CM_MOV_INT, "
                          "CM_COD_BCO, CM_COD_MOV_CXA FROM TAB_CAD_CTA ORDER BY CM_COD_CTA")),
              (QStringList{s("CAIXA|true|true|0.00|0.00|QUITADO|CORREÇÃO DE CAIXA|Alteração de sangria|1/1|PG|30.00|30.00|S|1|-1"),
                           s("CAIXA|true|true|0.00|0.00|QUITADO|CORREÇÃO DE CAIXA|Alteração de sangria|1/1|PG|40.00|40.00|S|1|-1")}));
}

// The correction writer: the movement on the window's register and day, dated with the
// correction's day; cash on a closed day is bled at once (same value and payment) with its
// bank-side row on the bleed account, so the closed day's cash stays as it was.
TEST_F(TFixtureMovFatura, CorrecaoNoDiaFechadoSangraODinheiro)
{
    const QDate ontem = b.dm->DataServidor().addDays(-1);
    const struct {
        const char* caso;
        const char* tipo;
        bool fechado;
        int contaSangria; // CM_BCO_CTA_SANGRIA
        QStringList movimentos;
        int contaBanco;   // the bank row's account; 0 none
    } casos[] = {
        {"cash on a closed day", "DIN", true, 5, {s("DIN|55.50"), s("SDIN|55.50")}, 5},
        {"cash on a closed day, no bleed account set", "DIN", true, 0, {s("DIN|55.50"), s("SDIN|55.50")}, 1},
        {"cash on an open day", "DIN", false, 5, {s("DIN|55.50")}, 0},
        {"card on a closed day", "CAR", true, 5, {s("CAR|55.50")}, 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        Executa(b, s("DELETE FROM TAB_MOVIMENTO_CAIXA"));
        Executa(b, s("DELETE FROM TAB_CAD_CTA"));
        Executa(b, s("UPDATE TAB_CON_FIG SET CM_BCO_CTA_SANGRIA = ?"), {c.contaSangria});
        const int d = Dia(ontem, c.fechado ? s("FECHADO") : s("ABERTO"));
        TMovFatura j = Janela();
        j.iCodDiaCxa = d;
        j.bCorrecao = true;
        j.bDiaFechado = c.fechado;
        j.sDataCorrecao = ontem;
        int mov = -1;
        NaUnidade([&] { mov = j.GravaMovCaixa(s(c.tipo), s(""), TCentavos::DeReais(55.5), kPgtMovFatura, kFaturaMovFatura); });
        EXPECT_EQ(Movimentos(), c.movimentos);
        EXPECT_EQ(Conta(b, s("SELECT MIN(CM_COD_MOV_CXA) FROM TAB_MOVIMENTO_CAIXA")), mov);
        EXPECT_EQ(Linhas(b, s("SELECT DISTINCT CM_COD_CXA, CM_COD_DIA_CXA = ?, CAST(CM_DATA AS DATE) = ?, "
                              "CAST(CM_DATA AS TIME) = '00:00:00', CM_COD_USR, CM_LOGIN, CM_COD_FATURA, CM_COD_PGT "
                              "FROM TAB_MOVIMENTO_CAIXA"),
                         {d, ontem}),
                  QStringList{s("50|true|true|true|3|CAIXA1|77|900")});
        if (c.contaBanco) {
            EXPECT_EQ(Linhas(b, s("SELECT C.CM_DES_CRI, C.CM_DAT_VEN = ?, C.CM_DAT_LAN = ?, C.CM_JUR_OS, C.CM_DES_CNT, C.CM_STA_TUS, "
                                  "C.CM_REF_REN, C.CM_OBS, C.CM_PAR_CEL, C.CM_TIP_CTA, C.CM_VAL_LAN, C.CM_COD_BCO, C.CM_MOV_INT, "
                                  "M.CM_TIPO FROM TAB_CAD_CTA C JOIN TAB_MOVIMENTO_CAIXA M ON M.CM_COD_MOV_CXA = C.CM_COD_MOV_CXA"),
                             {ontem, ontem}),
                      QStringList{s("CAIXA|true|true|0.00|0.00|QUITADO|SANGRIA DE CAIXA (DINHEIRO)|Sangria de caixa para "
                                    "correçãoData:") +
                                  b.dm->DataServidor().toString(s("dd/MM/yyyy")) + s("|1/1|RC|55.50|") +
                                  QString::number(c.contaBanco) + s("|S|SDIN")});
            TFrmQuerys1 q(*b.dm);
            EXPECT_EQ(q.TotaisEmCaixa(kCaixaMovFatura, d).dTotDinCxa.Centavos(), 0);
        } else {
            EXPECT_EQ(Contas(), QStringList());
        }
    }
    // Outside correction the movement is dated now.
    Executa(b, s("DELETE FROM TAB_MOVIMENTO_CAIXA"));
    TMovFatura j = Janela();
    j.bDiaFechado = true;
    j.sDataCorrecao = ontem;
    NaUnidade([&] { j.GravaMovCaixa(s("DIN"), s("OBS"), TCentavos::DeReais(10), -1, kFaturaMovFatura); });
    EXPECT_EQ(Linhas(b, s("SELECT CM_TIPO, CAST(CM_DATA AS DATE) = CURRENT_DATE, CM_OBS FROM TAB_MOVIMENTO_CAIXA")),
              QStringList{s("DIN|true|OBS")});
}

// The conclusion's writer by mode: where one movement lands, and when no-cash mode writes none.
TEST_F(TFixtureMovFatura, GravaMovimentoFaturaPorModo)
{
    const QDate ontem = b.dm->DataServidor().addDays(-1);
    const int diaPgt = Dia(ontem, s("FECHADO")); // the day that took the payment
    Executa(b, s("INSERT INTO TAB_PGT_VND (CM_COD_PGT, CM_TIP_PGT, CM_VAL_PGT, CM_COD_CXA, CM_COD_DIA_CAIXA) "
                 "VALUES (?, 'CAR', 25, ?, ?)"),
            {kPgtMovFatura, kCaixaMovFatura, diaPgt});
    const int diaAuto = b.dm->DiaMovimentoCaixaAutomatico();
    const int cxaAuto = b.dm->iCodCxaAuto;
    ASSERT_GT(diaAuto, 0);
    const struct {
        const char* caso;
        bool correcao, auto_, semCaixa, faturaSemCaixa;
        const char* tipo;
        int pgt;
        int cxa, dia;  // where it lands; 0: nowhere
        bool dataCorrecao; // dated with the correction's day, else now
    } casos[] = {
        {"correcting, automatic cash: the payment's own register and day", true, true, false, false, "CAR", kPgtMovFatura,
         kCaixaMovFatura, diaPgt, false},
        {"correcting, automatic cash: the change on the window's", true, true, false, false, "DTR", -1, kCaixaMovFatura, dia,
         false},
        {"correcting, the cash screen's register: the correction writer", true, false, false, false, "CAR", kPgtMovFatura,
         kCaixaMovFatura, dia, true},
        {"automatic cash: the automatic register's day", false, true, false, false, "CAR", kPgtMovFatura, cxaAuto, diaAuto,
         false},
        {"the cash screen's register and day", false, false, false, false, "CAR", kPgtMovFatura, kCaixaMovFatura, dia, false},
        {"no-cash mode", false, false, true, false, "CAR", kPgtMovFatura, 0, 0, false},
        {"an invoice made in no-cash mode", false, true, false, true, "CAR", kPgtMovFatura, 0, 0, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        Executa(b, s("DELETE FROM TAB_MOVIMENTO_CAIXA"));
        b.dm->bSemCaixa = c.semCaixa;
        TMovFatura j = Janela();
        j.bCorrecao = c.correcao;
        j.bCaixaAuto = c.auto_;
        j.bFaturaSemCaixa = c.faturaSemCaixa;
        j.sDataCorrecao = ontem;
        NaUnidade([&] { j.GravaMovimentoFatura(s(c.tipo), TCentavos::DeReais(25), c.pgt); });
        if (c.cxa == 0) {
            EXPECT_EQ(Movimentos(), QStringList());
            continue;
        }
        EXPECT_EQ(Linhas(b, s("SELECT CM_COD_CXA, CM_COD_DIA_CXA, CM_TIPO, CM_VALOR, CM_COD_FATURA, CM_COD_PGT, CM_COD_USR, "
                              "CM_LOGIN, CM_OBS, CAST(CM_DATA AS DATE) FROM TAB_MOVIMENTO_CAIXA")),
                  QStringList{QStringLiteral("%1|%2|%3|25.00|77|%4|3|CAIXA1|%5|%6")
                                  .arg(c.cxa)
                                  .arg(c.dia)
                                  .arg(s(c.tipo))
                                  .arg(c.pgt)
                                  .arg(s(""))
                                  .arg((c.dataCorrecao ? ontem : b.dm->DataServidor()).toString(Qt::ISODate))});
    }
    b.dm->bSemCaixa = false;
    // The cash screen's day closed meanwhile on another station: refused, nothing written.
    Executa(b, s("DELETE FROM TAB_MOVIMENTO_CAIXA"));
    Executa(b, s("UPDATE TAB_DIA_CXA SET CM_STA_TUS = 'FECHADO' WHERE CM_COD_DIA_CXA = ?"), {dia});
    TMovFatura j = Janela();
    EXPECT_THROW(NaUnidade([&] { j.GravaMovimentoFatura(s("DIN"), TCentavos::DeReais(25), kPgtMovFatura); }), TErroBanco);
    EXPECT_EQ(Movimentos(), QStringList());
}

// A refusal midway leaves everything as it was, and an operation inside the caller's unit of
// work goes with it when the caller gives up.
TEST_F(TFixtureMovFatura, TudoOuNada)
{
    const auto estado = [&] { return Movimentos() + Correcoes() + Contas() + Linhas(b, s("SELECT COUNT(*) FROM TAB_PGT_VND")); };
    Movimento({"DIN", 100, true});
    Movimento({"SDIN", 30, false, 30});
    Movimento({"DTR", 40});
    const QStringList antes = estado();

    // The supply payment, the last row of the removal, is refused. Where the checks are off (a
    // shop's build) a writer called alone still keeps its rows together.
    std::optional<TUnitOfWork::TComoNaLoja> loja(std::in_place);
    Executa(b, s("CREATE EXCEPTION E_PGT_MOVFATURA_TESTE 'recusado'"));
    Executa(b, s("CREATE TRIGGER TAB_PGT_VND_MOVFATURA_TESTE FOR TAB_PGT_VND BEFORE INSERT AS "
                 "BEGIN EXCEPTION E_PGT_MOVFATURA_TESTE; END"));
    TMovFatura j = Janela();
    EXPECT_THROW(j.AjustaMovimento(s("APAGAR"), s("DIN"), TCentavos(), TCentavos::DeReais(100), dia, kPgtMovFatura), TErroBanco);
    EXPECT_EQ(estado(), antes);
    Executa(b, s("DROP TRIGGER TAB_PGT_VND_MOVFATURA_TESTE"));
    loja.reset();

    // The caller's unit of work rolls back: the removal and its corrections go with it.
    {
        TUnitOfWork u(b.dm->DBAUTO());
        j.AjustaMovimento(s("APAGAR"), s("DIN"), TCentavos(), TCentavos::DeReais(100), dia, kPgtMovFatura);
        j.RegistraCorrecao(kCaixaMovFatura, s("APAGOU TROCO"), TCentavos::DeReais(40), s("DTR"));
    }
    EXPECT_EQ(estado(), antes);

    // The bleed's bank-side row of a closed-day correction is refused: no movement stays.
    Executa(b, s("CREATE EXCEPTION E_CTA_MOVFATURA_TESTE 'recusado'"));
    Executa(b, s("CREATE TRIGGER TAB_CAD_CTA_MOVFATURA_TESTE FOR TAB_CAD_CTA BEFORE INSERT AS "
                 "BEGIN EXCEPTION E_CTA_MOVFATURA_TESTE; END"));
    j.bCorrecao = true;
    j.bDiaFechado = true;
    j.sDataCorrecao = b.dm->DataServidor();
    loja.emplace();
    EXPECT_THROW(j.GravaMovCaixa(s("DIN"), s(""), TCentavos::DeReais(55), 901, kFaturaMovFatura), TErroBanco);
    EXPECT_EQ(estado(), antes);
}

// Two stations removing the same card payment at once: the later bleed is cut once, and one
// removal is logged.
TEST_F(TFixtureMovFatura, DuasEstacoesApagamUmPagamentoUmaVez)
{
    Movimento({"CAR", 100, true});
    Movimento({"SCAR", 300});
    const std::vector<std::string> erros = EstacoesJuntas(2, [&](TDMPrincipal& dm, int) {
        dm.iCodLogado = 3;
        TMovFatura j(dm);
        j.iCodCxa = kCaixaMovFatura;
        j.iCodDiaCxa = dia;
        j.icodFatura = kFaturaMovFatura;
        TUnitOfWork u(dm.DBAUTO());
        j.AjustaMovimento(s("APAGAR"), s("CAR"), TCentavos(), TCentavos::DeReais(100), dia, kPgtMovFatura);
        u.Confirma();
    });
    EXPECT_EQ(erros, (std::vector<std::string>{"", ""}));
    EXPECT_EQ(Movimentos(), QStringList{s("SCAR|200.00")});
    EXPECT_EQ(Correcoes(), (QStringList{s("ALTEROU SANGRIA DE 300,00 PARA 200,00|SCAR|200.00"), s("APAGOU PAGAMENTO|CAR|100.00")}));
}

} // namespace
