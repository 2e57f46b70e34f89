// The send to the portfolio on a fresh database: the value sent (total less deposits) against the
// customer's available limit, in cents at and around it; the deductible of an insured order; the
// loser of two stations sending one document; a document another station already moved; and the
// debt acknowledgement's roll text for the four widths and its thermal blocks.
#include "cash/EnvioCarteira.h"
#include "cash/ImpressaoCaixa.h"
#include "orders/BaseOs.h"
#include "shell/PrintGNRDialog.h"

#include <QFile>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace BaseOs;

namespace {

constexpr int kCaixaEnvioCarteiraTest = 50;
constexpr int kClienteEnvioCarteiraTest = 7;

// Customer 7 with the limit; an order of his (10) in the status, with insurer and deductible
// when given.
void ClienteEnvioCarteiraTest(TTesteBanco& b, double limite)
{
    Executa(b, s("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_CNPJ_CLI, CM_PES_SOA, CM_LIM_CSG) "
                 "VALUES (?, 'JOSE DA SILVA', '12345678901', 'F', ?)"),
            {kClienteEnvioCarteiraTest, limite});
}

void OsEnvioCarteiraTest(TTesteBanco& b, int cod, double total, const QString& status, int seguradora = -1,
                         double franquia = 0)
{
    Os(b, cod, status, total, 0);
    Executa(b, s("UPDATE TAB_CAD_OS SET CM_COD_CLI = ?, CM_NOM_CLI = 'JOSE DA SILVA', CM_VEC = 'GOL', CM_PLC_VEC = 'ABC1234', "
                 "CM_DAT_SAI = CURRENT_DATE, CM_COD_SEG = ?, CM_FRAN_QUIA = ? WHERE CM_COD_OS = ?"),
            {kClienteEnvioCarteiraTest, seguradora, franquia, cod});
}

void VendaEnvioCarteiraTest(TTesteBanco& b, int cod, double total, const QString& status)
{
    Executa(b, s("INSERT INTO TAB_VND_BAL (CM_COD_VND, CM_NUM_ORC, CM_COD_CLI, CM_NOM_CLI, CM_CPF_CLI, CM_TIPO, CM_STA_TUS, "
                 "CM_VAL_TOT, CM_DAT_VND) VALUES (?, ?, ?, 'JOSE DA SILVA', '12345678901', 'VENDA', ?, ?, CURRENT_TIMESTAMP)"),
            {cod, 100 + cod, kClienteEnvioCarteiraTest, status, total});
}

// A deposit invoice for the order with one payment.
void SinalEnvioCarteiraTest(TTesteBanco& b, int os, double valor)
{
    Executa(b, s("INSERT INTO TAB_FATURA (CM_COD_FATURA, CM_COD_CLI, CM_COD_FOR, CM_STA_TUS, CM_TIPO_FATURA) "
                 "VALUES (900, ?, -1, 'RC', 'SINAL')"),
            {kClienteEnvioCarteiraTest});
    Executa(b, s("INSERT INTO TAB_ITENS_FATURA (CM_COD_ITEM_FATURA, CM_COD_FATURA, CM_TIP_DOC, CM_COD_OS, CM_COD_VND, "
                 "CM_COD_REC_AVU, CM_VALOR_DOC, CM_CART_ERA) VALUES (900, 900, 'OS', ?, -1, -1, 0, 'N')"),
            {os});
    Executa(b, s("INSERT INTO TAB_PGT_VND (CM_COD_PGT, CM_COD_FATURA, CM_COD_CLI, CM_TIP_PGT, CM_VAL_PGT) "
                 "VALUES (900, 900, ?, 'DIN', ?)"),
            {kClienteEnvioCarteiraTest, valor});
}

QString StatusEnvioCarteiraTest(TTesteBanco& b, int os)
{
    return Linhas(b, s("SELECT CM_STA_TUS, CM_CAIXA_CARTEIRA, CM_DAT_ENV_CARTEIRA = CURRENT_DATE FROM TAB_CAD_OS "
                       "WHERE CM_COD_OS = ?"),
                  {os})
        .value(0);
}

// Two stations each sending one document of customer 7 at once: whether each sent it and what
// each was told.
struct TDuasEstacoesEnvioCarteiraTest {
    std::vector<std::string> erros;
    std::vector<int> enviados = std::vector<int>(2, 0);
    std::vector<QStringList> ditas = std::vector<QStringList>(2);
};
TDuasEstacoesEnvioCarteiraTest DuasEstacoesEnvioCarteiraTest(const QString (&tipos)[2], const int (&chaves)[2])
{
    TDuasEstacoesEnvioCarteiraTest r;
    r.erros = EstacoesJuntas(2, [&](TDMPrincipal& dm, int i) {
        dm.bCancelaRandom = true;
        auto& msg = static_cast<TMensagensRoteiro&>(dm.Mensagens());
        msg.respostas = {true, false};
        TEnvioCarteira e(dm);
        e.iCodCxa = kCaixaEnvioCarteiraTest + i;
        e.iCodCli = kClienteEnvioCarteiraTest;
        e.sTipo = tipos[i];
        e.iCodPK = chaves[i];
        r.enviados[size_t(i)] = e.Enviar() ? 1 : 0;
        r.ditas[size_t(i)] = msg.Textos();
    });
    return r;
}

class TFixtureEnvioCarteiraTest : public ::testing::Test {
protected:
    TTesteBanco b;

    void SetUp() override
    {
        b.dm->bCancelaRandom = true; // NoDelay.txt
        b.dm->iCodLogado = 3;
    }
    TEnvioCarteira Envio(const QString& tipo, int cod, bool automatico = false)
    {
        TEnvioCarteira e(*b.dm);
        e.bCaixaAuto = automatico;
        e.iCodCxa = kCaixaEnvioCarteiraTest;
        e.iCodCli = kClienteEnvioCarteiraTest;
        e.sTipo = tipo;
        e.iCodPK = cod;
        return e;
    }
};

} // namespace

// An order of 500,00 with a deposit of 100,00 sends 400,00. The customer's orders and sales in
// the portfolio (300,00 each) come off his limit; what is left is compared in cents: one cent
// short refuses it with the limit's notice and leaves it in the cash, the exact value or more
// sends it with the register and today's date.
TEST_F(TFixtureEnvioCarteiraTest, LimiteEmCentavos)
{
    const struct {
        double limite;
        bool enviado;
    } casos[] = {{999.99, false}, {1000.00, true}, {1000.01, true}};
    ClienteEnvioCarteiraTest(b, 0);
    OsEnvioCarteiraTest(b, 10, 500, s("CAIXA"));
    OsEnvioCarteiraTest(b, 11, 300, s("CARTEIRA"));
    VendaEnvioCarteiraTest(b, 20, 300, s("CARTEIRA"));
    SinalEnvioCarteiraTest(b, 10, 100);
    b.dm->sNomePC = s("CAIXA1");
    b.dm->VerificaConfigImpCaixa(); // "PERG": the acknowledgement is offered
    for (const auto& k : casos) {
        SCOPED_TRACE(k.limite);
        Executa(b, s("UPDATE TAB_CAD_CLI SET CM_LIM_CSG = ? WHERE CM_COD_CLI = ?"), {k.limite, kClienteEnvioCarteiraTest});
        Executa(b, s("UPDATE TAB_CAD_OS SET CM_STA_TUS = 'CAIXA', CM_CAIXA_CARTEIRA = -1 WHERE CM_COD_OS = 10"));
        b.msg.ditas.clear();
        TEnvioCarteira e = Envio(s("OS"), 10);
        const TDocumentoCarteira d = e.Documento();
        EXPECT_EQ(d.iTotal, 50000);
        EXPECT_EQ(d.iSinal, 10000);
        EXPECT_EQ(d.Envio(), 40000);
        EXPECT_EQ(e.Cliente().Disponivel(), qRound64(k.limite * 100) - 60000);
        b.msg.respostas = {true, false}; // sends; prints nothing
        EXPECT_EQ(e.Enviar(), k.enviado);
        if (k.enviado) {
            EXPECT_EQ(StatusEnvioCarteiraTest(b, 10), s("CARTEIRA|50|true"));
            EXPECT_EQ(b.msg.Textos(),
                      (QStringList{s("Confirma envio para CARTEIRA?"), s("Deseja imprimir o ENVIO PARA CARTEIRA?")}));
        } else {
            EXPECT_EQ(Linhas(b, s("SELECT CM_STA_TUS FROM TAB_CAD_OS WHERE CM_COD_OS = 10")), QStringList{s("CAIXA")});
            EXPECT_EQ(b.msg.Textos(), QStringList{TEnvioCarteira::kMsgLimite()});
        }
    }
}

// An insured order goes for its deductible only: 150,00 of 900,00 fits a limit of 200,00.
TEST_F(TFixtureEnvioCarteiraTest, FranquiaVaiPelaFranquia)
{
    ClienteEnvioCarteiraTest(b, 200);
    OsEnvioCarteiraTest(b, 10, 900, s("CAIXA"), 5, 150);
    TEnvioCarteira e = Envio(s("FRANQUIA"), 10);
    EXPECT_EQ(e.Documento().Envio(), 15000);
    b.msg.respostas = {true, false};
    EXPECT_TRUE(e.Enviar());
    EXPECT_EQ(StatusEnvioCarteiraTest(b, 10), s("CARTEIRA|50|true"));
}

// A document another station already moved out of the expected status is not taken, in either
// mode, and nothing is written: cash mode wants "CAIXA", automatic mode "EM ABERTO".
TEST_F(TFixtureEnvioCarteiraTest, DocumentoJaMovidoNaoEEnviado)
{
    ClienteEnvioCarteiraTest(b, 5000);
    const struct {
        const char* status;
        bool automatico;
        bool enviado;
    } casos[] = {{"CAIXA", false, true},     {"EM ABERTO", true, true}, {"EM ABERTO", false, false},
                 {"CAIXA", true, false},     {"FATURADA", false, false}, {"FATURADA", true, false}};
    int cod = 10;
    for (const auto& k : casos) {
        SCOPED_TRACE(std::string(k.status) + (k.automatico ? " auto" : " caixa"));
        OsEnvioCarteiraTest(b, ++cod, 100, s(k.status));
        b.msg.ditas.clear();
        b.msg.respostas = {true, false};
        TEnvioCarteira e = Envio(s("OS"), cod, k.automatico);
        EXPECT_EQ(e.Enviar(), k.enviado);
        EXPECT_EQ(Linhas(b, s("SELECT CM_STA_TUS FROM TAB_CAD_OS WHERE CM_COD_OS = ?"), {cod}).value(0),
                  k.enviado ? s("CARTEIRA") : s(k.status));
        if (!k.enviado)
            EXPECT_EQ(b.msg.Textos(), QStringList{TEnvioCarteira::kMsgOutroCaixa()});
    }
}

// Two stations sending the same order at once: it goes to the portfolio once; the loser is told
// another cash has it.
TEST_F(TFixtureEnvioCarteiraTest, DuasEstacoesUmEnvio)
{
    ClienteEnvioCarteiraTest(b, 5000);
    OsEnvioCarteiraTest(b, 10, 300, s("CAIXA"));
    const TDuasEstacoesEnvioCarteiraTest r = DuasEstacoesEnvioCarteiraTest({s("OS"), s("OS")}, {10, 10});
    const auto& [erros, enviados, ditas] = r;
    EXPECT_EQ(erros, (std::vector<std::string>{"", ""}));
    EXPECT_EQ(enviados[0] + enviados[1], 1);
    const size_t ganhou = enviados[0] ? 0 : 1;
    EXPECT_EQ(Linhas(b, s("SELECT CM_STA_TUS, CM_CAIXA_CARTEIRA FROM TAB_CAD_OS WHERE CM_COD_OS = 10")),
              QStringList{s("CARTEIRA|%1").arg(kCaixaEnvioCarteiraTest + int(ganhou))});
    EXPECT_EQ(ditas[1 - ganhou], (QStringList{s("Confirma envio para CARTEIRA?"), TEnvioCarteira::kMsgOutroCaixa()}));
}

// Two stations sending two documents of one customer whose limit holds only one of them: the
// second waits for the first's customer lock, reads the limit again and is refused.
TEST_F(TFixtureEnvioCarteiraTest, DuasEstacoesNaoPassamDoLimiteJuntas)
{
    ClienteEnvioCarteiraTest(b, 500);
    OsEnvioCarteiraTest(b, 10, 300, s("CAIXA"));
    VendaEnvioCarteiraTest(b, 20, 300, s("CAIXA"));
    const TDuasEstacoesEnvioCarteiraTest r = DuasEstacoesEnvioCarteiraTest({s("OS"), s("VENDA")}, {10, 20});
    const auto& [erros, enviados, ditas] = r;
    EXPECT_EQ(erros, (std::vector<std::string>{"", ""}));
    EXPECT_EQ(enviados[0] + enviados[1], 1);
    const size_t perdeu = enviados[0] ? 1 : 0;
    EXPECT_EQ(ditas[perdeu].last(), TEnvioCarteira::kMsgLimite());
    EXPECT_EQ(Conta(b, s("SELECT COUNT(*) FROM TAB_CAD_OS WHERE CM_STA_TUS = 'CARTEIRA'"))
                  + Conta(b, s("SELECT COUNT(*) FROM TAB_VND_BAL WHERE CM_STA_TUS = 'CARTEIRA'")),
              1);
}
