// The cash screen's work on a fresh database: the sent-to-cash list per kind of document, the
// claim and the invoice it makes (one of two stations wins, a failure leaves nothing), the
// return, the portfolio refusals, the invoice list per filter and period. The register's day
// check and movements are tested in tests/cash (CaixaDoDiaTest).
#include "invoicing/Caixa.h"
#include "database/ErroBanco.h"
#include "orders/BaseOs.h"
#include "ui/ModeloConsulta.h"

#include <QDate>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace BaseOs;

namespace {

constexpr int kCaixaCaixaTest = 50;
const char* const kOutroCaixaCaixaTest =
    "Esse ENVIO parece estar sendo processado por outro caixa. Verifique e/ou tente novamente.";

// Rows the cash screen reads, written by the cases themselves.
void OsNoCaixaCaixaTest(TTesteBanco& b, int cod, double total, int seguradora = -1, double franquia = 0,
                        const QString& status = s("CAIXA"))
{
    Os(b, cod, status, total, 0);
    Executa(b, s("UPDATE TAB_CAD_OS SET CM_COD_CLI = 7, CM_NOM_CLI = 'JOSE', CM_VEC = 'GOL', CM_PLC_VEC = 'ABC1234', "
                 "CM_DAT_SAI = CURRENT_DATE, CM_COD_SEG = ?, CM_FRAN_QUIA = ? WHERE CM_COD_OS = ?"),
            {seguradora, franquia, cod});
}

void VendaCaixaTest(TTesteBanco& b, int cod, int cli, double total, const QString& status = s("CAIXA"))
{
    Executa(b, s("INSERT INTO TAB_VND_BAL (CM_COD_VND, CM_NUM_ORC, CM_COD_CLI, CM_NOM_CLI, CM_CPF_CLI, CM_TIPO, CM_STA_TUS, "
                 "CM_VAL_TOT, CM_DAT_VND) VALUES (?, ?, ?, 'MARIA', '12345678901', 'VENDA', ?, ?, CURRENT_TIMESTAMP)"),
            {cod, 100 + cod, cli, status, total});
}

void ReciboCaixaTest(TTesteBanco& b, int cod, double valor, const QString& status = s("CAIXA"))
{
    Executa(b, s("INSERT INTO TAB_REC_IBO (CM_COD_REC, CM_DAT_REC, CM_RAZ_SOC, CM_CNPJ, CM_VAL_REC, CM_STA_TUS) "
                 "VALUES (?, CURRENT_DATE, 'PAGADOR LTDA', '11222333000181', ?, ?)"),
            {cod, valor, status});
}

// A register (50) with the signed-in user 3 and, unless told otherwise, today's open day.
class TFixtureCaixaTest : public ::testing::Test {
protected:
    TTesteBanco b;
    int dia = -1;

    void SetUp() override
    {
        b.dm->bCancelaRandom = true; // NoDelay.txt
        b.dm->iCodLogado = 3;
        b.dm->sLogado = s("CAIXA1");
        Executa(b, s("INSERT INTO TAB_CAD_CXA (CM_COD_CXA, CM_DES_CXA, CM_STA_TUS, CM_INA_TVO, CM_RES_TRI) "
                     "VALUES (?, 'Caixa da frente', 'A', 'A', 'N')"),
                {kCaixaCaixaTest});
    }
    QStringList Lista(TCaixa& c)
    {
        c.AbreEnviados();
        QStringList r;
        for (int i = 0; i < c.Enviados().rowCount(); ++i) {
            const TEnvioCaixa e = c.Envio(i);
            r << QStringLiteral("%1|%2|%3|%4|%5|%6")
                     .arg(e.sTipo)
                     .arg(e.iCodPK)
                     .arg(e.iCodCli)
                     .arg(e.sComplemento)
                     .arg(e.iTotal.Centavos())
                     .arg(c.Enviados().data(c.Enviados().index(i, 4)).toString());
        }
        r.sort();
        return r;
    }
};

// An insured order is listed only as FRANQUIA, by its deductible; a plain order by its total; a
// sale with its CPF/CNPJ text; a receipt without customer; documents out of the cash not at all.
TEST_F(TFixtureCaixaTest, ListaCadaTipoComSeusValores)
{
    OsNoCaixaCaixaTest(b, 10, 900, 5, 150);
    OsNoCaixaCaixaTest(b, 11, 1234.5);
    OsNoCaixaCaixaTest(b, 12, 80, -1, 0, s("EM ABERTO"));
    VendaCaixaTest(b, 20, 1, 99.9);
    VendaCaixaTest(b, 21, 1, 10, s("FATURADA"));
    ReciboCaixaTest(b, 30, 45);
    ReciboCaixaTest(b, 31, 45, s("QUITADA"));
    TCaixa c(*b.dm);
    c.iCodCxa = kCaixaCaixaTest;
    EXPECT_EQ(Lista(c), (QStringList{s("FRANQUIA|10|7|GOL ABC1234|15000|150,00"), s("OS|11|7|GOL ABC1234|123450|1.234,50"),
                                     s("RECIBO|30|-1|CPF/CNPJ:11222333000181|4500|45,00"),
                                     s("VENDA|20|1|CPF/CNPJ:12345678901|9990|99,90")}));
}

// "Faturar": the document becomes FATURADA and one "PR" invoice with its one item holds its
// value; the invoice's name follows the kind (the receipt's payer, CONSUMIDOR for the counter).
TEST_F(TFixtureCaixaTest, FaturarFazAFaturaEOItem)
{
    OsNoCaixaCaixaTest(b, 10, 900, 5, 150);
    VendaCaixaTest(b, 20, 1, 99.9);
    ReciboCaixaTest(b, 30, 45);
    TCaixa c(*b.dm);
    c.iCodCxa = kCaixaCaixaTest;
    const struct {
        const char* tipo;
        int chave;
        const char* tabela;
        const char* coluna;
        const char* fatura;
        const char* item;
    } casos[] = {
        {"FRANQUIA", 10, "TAB_CAD_OS", "CM_COD_OS", "NORMAL|7|-1|PR|150.00|150.00|150.00|0.00|-|-|-", "FRANQUIA|10|-1|-1|150.00|N"},
        {"VENDA", 20, "TAB_VND_BAL", "CM_COD_VND", "NORMAL|1|-1|PR|99.90|99.90|99.90|0.00|CONSUMIDOR|-|-", "VENDA|-1|20|-1|99.90|N"},
        {"RECIBO", 30, "TAB_REC_IBO", "CM_COD_REC", "NORMAL|-1|-1|PR|45.00|45.00|45.00|0.00|PAGADOR LTDA|11222333000181|-",
         "RECIBO|-1|-1|30|45.00|N"},
    };
    for (const auto& k : casos) {
        const int f = c.Faturar(s(k.tipo), k.chave);
        ASSERT_GT(f, 0) << k.tipo;
        EXPECT_EQ(Linhas(b, s("SELECT CM_TIPO_FATURA, CM_COD_CLI, CM_COD_FOR, CM_STA_TUS, CM_SUB_TOT, CM_TOT_TAL, CM_DIV_REST, "
                              "CM_TOT_PGO, CM_NOM_CLI, CM_CNPJ_CLI, CM_NUM_ERO FROM TAB_FATURA WHERE CM_COD_FATURA = ?"),
                         {f}),
                  QStringList{s(k.fatura)})
            << k.tipo;
        EXPECT_EQ(Linhas(b, s("SELECT CM_TIP_DOC, CM_COD_OS, CM_COD_VND, CM_COD_REC_AVU, CM_VALOR_DOC, CM_CART_ERA "
                              "FROM TAB_ITENS_FATURA WHERE CM_COD_FATURA = ?"),
                         {f}),
                  QStringList{s(k.item)})
            << k.tipo;
        EXPECT_EQ(Linhas(b, QStringLiteral("SELECT CM_STA_TUS FROM %1 WHERE %2 = ?").arg(s(k.tabela), s(k.coluna)), {k.chave}),
                  QStringList{s("FATURADA")});
    }
    // The entry mode's invoice carries no kind.
    OsNoCaixaCaixaTest(b, 11, 70);
    const int f = c.Faturar(s("OS"), 11, true);
    EXPECT_EQ(Linhas(b, s("SELECT CM_TIPO_FATURA, CM_NOM_CLI FROM TAB_FATURA WHERE CM_COD_FATURA = ?"), {f}),
              QStringList{s("-|-")});
    EXPECT_TRUE(b.msg.Textos().isEmpty()) << b.msg.Textos().join(QLatin1Char('\n')).toStdString();
}

// Two stations invoicing the same order at once: exactly one invoice with one item; the other
// station is told another cash has it.
TEST_F(TFixtureCaixaTest, DuasEstacoesFaturamUmEnvioUmaSoFatura)
{
    OsNoCaixaCaixaTest(b, 10, 300);
    std::vector<int> faturas(2, 0);
    std::vector<QStringList> ditas(2);
    const std::vector<std::string> erros = EstacoesJuntas(2, [&](TDMPrincipal& dm, int i) {
        dm.bCancelaRandom = true;
        TCaixa c(dm);
        c.iCodCxa = kCaixaCaixaTest;
        faturas[size_t(i)] = c.Faturar(s("OS"), 10);
        ditas[size_t(i)] = static_cast<TMensagensRoteiro&>(dm.Mensagens()).Textos();
    });
    EXPECT_EQ(erros, (std::vector<std::string>{"", ""}));
    EXPECT_EQ(int(faturas[0] > 0) + int(faturas[1] > 0), 1);
    const size_t perdeu = faturas[0] > 0 ? 1 : 0;
    EXPECT_EQ(ditas[perdeu], QStringList{s(kOutroCaixaCaixaTest)});
    EXPECT_TRUE(ditas[1 - perdeu].isEmpty());
    EXPECT_EQ(Conta(b, s("SELECT COUNT(*) FROM TAB_FATURA")), 1);
    EXPECT_EQ(Conta(b, s("SELECT COUNT(*) FROM TAB_ITENS_FATURA WHERE CM_COD_OS = 10")), 1);
    EXPECT_EQ(Linhas(b, s("SELECT CM_STA_TUS FROM TAB_CAD_OS WHERE CM_COD_OS = 10")), QStringList{s("FATURADA")});
}

// "Devolver" on one station while another invoices the same order: either the invoice stands and
// the return is told the document left the cash, or the return stands and there is no invoice.
TEST_F(TFixtureCaixaTest, DevolverContraFaturarNuncaDeixaOsDois)
{
    OsNoCaixaCaixaTest(b, 10, 300);
    std::vector<QStringList> ditas(2);
    std::vector<bool> feito(2, false);
    const std::vector<std::string> erros = EstacoesJuntas(2, [&](TDMPrincipal& dm, int i) {
        dm.bCancelaRandom = true;
        auto& msg = static_cast<TMensagensRoteiro&>(dm.Mensagens());
        TCaixa c(dm);
        c.iCodCxa = kCaixaCaixaTest;
        if (i == 0)
            feito[0] = c.Faturar(s("OS"), 10) > 0;
        else {
            msg.respostas = {true};
            TEnvioCaixa e;
            e.sTipo = s("OS");
            e.iCodPK = 10;
            feito[1] = c.Devolver(e);
        }
        ditas[size_t(i)] = msg.Textos();
    });
    EXPECT_EQ(erros, (std::vector<std::string>{"", ""}));
    EXPECT_NE(feito[0], feito[1]);
    const QString status = Linhas(b, s("SELECT CM_STA_TUS FROM TAB_CAD_OS WHERE CM_COD_OS = 10")).value(0);
    if (feito[0]) {
        EXPECT_EQ(status, s("FATURADA"));
        EXPECT_EQ(Conta(b, s("SELECT COUNT(*) FROM TAB_FATURA")), 1);
        EXPECT_TRUE(ditas[1].contains(s("Esse ENVIO não está mais no CAIXA: ele pode ter sido faturado ou devolvido em outro "
                                        "computador.")));
    } else {
        EXPECT_EQ(status, s("EM ABERTO"));
        EXPECT_EQ(Conta(b, s("SELECT COUNT(*) FROM TAB_FATURA")), 0);
        EXPECT_EQ(ditas[0], QStringList{s(kOutroCaixaCaixaTest)});
    }
}

// A failure while the invoice is written leaves the document in the cash and no invoice.
TEST_F(TFixtureCaixaTest, FalhaNaFaturaDeixaOEnvioNoCaixa)
{
    OsNoCaixaCaixaTest(b, 10, 300);
    Executa(b, s("CREATE EXCEPTION E_ITEM_CAIXA_TESTE 'recusado'"));
    Executa(b, s("CREATE TRIGGER TAB_ITENS_FATURA_TESTE FOR TAB_ITENS_FATURA BEFORE INSERT AS "
                 "BEGIN EXCEPTION E_ITEM_CAIXA_TESTE; END"));
    TCaixa c(*b.dm);
    c.iCodCxa = kCaixaCaixaTest;
    EXPECT_THROW(c.Faturar(s("OS"), 10), TErroBanco);
    EXPECT_EQ(Linhas(b, s("SELECT CM_STA_TUS FROM TAB_CAD_OS WHERE CM_COD_OS = 10")), QStringList{s("CAIXA")});
    EXPECT_EQ(Conta(b, s("SELECT COUNT(*) FROM TAB_FATURA")), 0);
}

// The claim: a missing document gives its notice, one out of the cash is refused silently, one in
// it is taken; "CARTEIRA" marks the register and the date.
TEST_F(TFixtureCaixaTest, ReivindicacaoPorSituacao)
{
    const struct {
        const char* tipo;
        const char* aviso;
    } faltando[] = {{"OS", "A OS selecionada não foi encontrada."},
                    {"FRANQUIA", "A OS selecionada não foi encontrada."},
                    {"VENDA", "A VENDA selecionada não foi encontrada."},
                    {"RECIBO", "O RECIBO selecionado não foi encontrado."}};
    TCaixa c(*b.dm);
    c.iCodCxa = kCaixaCaixaTest;
    for (const auto& k : faltando) {
        b.msg.ditas.clear();
        EXPECT_FALSE(c.VerificaStatusEnvio(s(k.tipo), s("FATURADA"), 999)) << k.tipo;
        EXPECT_EQ(b.msg.Textos(), QStringList{s(k.aviso)}) << k.tipo;
    }
    b.msg.ditas.clear();
    VendaCaixaTest(b, 20, 8, 10, s("EM ABERTO"));
    EXPECT_FALSE(c.VerificaStatusEnvio(s("VENDA"), s("FATURADA"), 20));
    EXPECT_FALSE(c.VerificaStatusEnvio(s("AVULSO"), s("FATURADA"), 20));
    EXPECT_TRUE(b.msg.Textos().isEmpty());
    VendaCaixaTest(b, 21, 8, 10);
    EXPECT_TRUE(c.VerificaStatusEnvio(s("VENDA"), s("CARTEIRA"), 21));
    EXPECT_EQ(Linhas(b, s("SELECT CM_STA_TUS, CM_CAIXA_CARTEIRA, CM_DAT_ENV_CARTEIRA = CURRENT_DATE FROM TAB_VND_BAL "
                          "WHERE CM_COD_VND = 21")),
              QStringList{s("CARTEIRA|50|true")});
}

// "Devolver": the document goes back to EM ABERTO with its kind's notice.
TEST_F(TFixtureCaixaTest, DevolverVoltaEmAberto)
{
    OsNoCaixaCaixaTest(b, 10, 300, 5, 20);
    VendaCaixaTest(b, 20, 1, 10);
    ReciboCaixaTest(b, 30, 45);
    TCaixa c(*b.dm);
    c.iCodCxa = kCaixaCaixaTest;
    c.AbreEnviados();
    const struct {
        const char* tipo;
        int chave;
        const char* sql;
        const char* aviso;
    } casos[] = {{"FRANQUIA", 10, "SELECT CM_STA_TUS FROM TAB_CAD_OS WHERE CM_COD_OS = 10", "A ORDEM DE SERVIÇO foi devolvida."},
                 {"VENDA", 20, "SELECT CM_STA_TUS FROM TAB_VND_BAL WHERE CM_COD_VND = 20", "A VENDA foi devolvida."},
                 {"RECIBO", 30, "SELECT CM_STA_TUS FROM TAB_REC_IBO WHERE CM_COD_REC = 30", "O RECIBO foi devolvido."}};
    for (const auto& k : casos) {
        b.msg.ditas.clear();
        b.msg.respostas = {true};
        const TEnvioCaixa e = c.Envio(c.LinhaDoEnvio(s(k.tipo), k.chave));
        EXPECT_TRUE(c.Devolver(e)) << k.tipo;
        EXPECT_EQ(b.msg.Textos(), (QStringList{s("Deseja devolver esse envio?"), s(k.aviso)}));
        EXPECT_EQ(Linhas(b, s(k.sql)), QStringList{s("EM ABERTO")});
    }
}

// "Enviar para carteira" refuses a receipt, the counter customer and a deductible of nothing;
// "Definir Cliente" shows only on a sale of the counter customer.
TEST_F(TFixtureCaixaTest, RecusasDaCarteiraEDefinirCliente)
{
    const struct {
        const char* tipo;
        int cli;
        qint64 total;
        const char* recusa;
        bool definir;
    } casos[] = {
        {"RECIBO", -1, 100, "O RECIBO AVULSO não pode ser enviado para a CARTEIRA.", false},
        {"VENDA", 1, 100,
         "As VENDAS para o cliente BALCÃO não podem ser enviadas para a CARTEIRA.\nVocê pode definir um cliente para VENDA, "
         "clicando em: DEFINIR CLIENTE.",
         true},
        {"VENDA", 0, 100, "As VENDAS para o cliente BALCÃO não podem ser enviadas para a CARTEIRA.\nVocê pode definir um "
                          "cliente para VENDA, clicando em: DEFINIR CLIENTE.",
         true},
        {"FRANQUIA", 7, 0, "Nenhum valor a ser enviado para CARTEIRA.", false},
        {"FRANQUIA", 7, 1, "", false},
        {"OS", 7, 0, "", false},
        {"VENDA", 2, 100, "", false},
    };
    for (const auto& k : casos) {
        TEnvioCaixa e;
        e.sTipo = s(k.tipo);
        e.iCodPK = 5;
        e.iCodCli = k.cli;
        e.iTotal = TCentavos::DeCentavos(k.total);
        EXPECT_EQ(TCaixa::RecusaCarteira(e), s(k.recusa)) << k.tipo << k.cli;
        EXPECT_EQ(TCaixa::MostraDefinirCliente(e), k.definir) << k.tipo << k.cli;
    }
    EXPECT_EQ(TCaixa::RecusaCarteira(TEnvioCaixa{}), s("Nenhum ITEM selecionado para utilizar essa função."));
}

// The invoice list: each filter its status, "Todas" any, only the period's days; the customer's
// name and number from the invoice for the counter, else from the customer.
TEST_F(TFixtureCaixaTest, ListaDeFaturasPorFiltroEPeriodo)
{
    Executa(b, s("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_CNPJ_CLI) VALUES (9, 'CLIENTE NOVE', '12345678901')"));
    const QDate hoje = b.dm->DataServidor();
    const struct {
        int cod;
        const char* st;
        int dias;
        int cli;
    } faturas[] = {{1, "EM", 0, 1}, {2, "PR", 0, 9}, {3, "RC", -1, 1}, {4, "CR", 0, 1}, {5, "EM", -40, 1}, {6, "XX", 0, 1}};
    for (const auto& f : faturas)
        Executa(b, s("INSERT INTO TAB_FATURA (CM_COD_FATURA, CM_NUM_ERO, CM_COD_CLI, CM_DAT_EMI, CM_STA_TUS, CM_TOT_TAL, "
                     "CM_NOM_CLI, CM_CNPJ_CLI) VALUES (?, ?, ?, ?, ?, 10, 'BALCAO', '11222333000181')"),
                {f.cod, 100 + f.cod, f.cli, hoje.addDays(f.dias), s(f.st)});
    TCaixa c(*b.dm);
    c.iCodCxa = kCaixaCaixaTest;
    c.Periodo.De = hoje.addDays(-30);
    c.Periodo.Ate = hoje;
    const auto codigos = [&] {
        c.FiltraFatura();
        QStringList r;
        for (int i = 0; i < c.Faturas().rowCount(); ++i)
            r << c.CampoFatura(i, s("CM_COD_FATURA")).toString();
        return r.join(QLatin1Char(','));
    };
    const QList<QPair<TFiltroFatura, const char*>> casos{{TFiltroFatura::Emitidas, "1"},
                                                         {TFiltroFatura::Preparadas, "2"},
                                                         {TFiltroFatura::Recebendo, "3"},
                                                         {TFiltroFatura::Corrigindo, "4"},
                                                         {TFiltroFatura::Todas, "1,2,3,4,6"}};
    for (const auto& [filtro, esperado] : casos) {
        c.Filtro = filtro;
        EXPECT_EQ(codigos(), s(esperado)) << esperado;
    }
    // As the grid shows them: number, status, date, total, customer, CPF / CNPJ.
    const auto mostra = [&](int linha) {
        QStringList r;
        for (int col = 0; col < 6; ++col)
            r << c.Faturas().data(c.Faturas().index(linha, col)).toString();
        return r.join(QLatin1Char('|'));
    };
    EXPECT_EQ(mostra(0), s("101|EMITIDA|") + hoje.toString(s("dd/MM/yyyy")) + s("|10,00|BALCAO|11.222.333/0001-81"));
    EXPECT_EQ(mostra(1), s("102|PREPARADA|") + hoje.toString(s("dd/MM/yyyy")) + s("|10,00|CLIENTE NOVE|123.456.789-01"));
    EXPECT_EQ(c.Faturas().data(c.Faturas().index(4, 1)).toString(), s(""));
    // What "Processar", "Imprimir" and "Visualizar" refuse.
    EXPECT_EQ(c.RecusaProcessar(0), s("Só é possível processar FATURAS com a situação: PREPARADA ou RECEBENDO."));
    EXPECT_EQ(c.RecusaProcessar(2), s(""));
    EXPECT_EQ(c.RecusaProcessar(3), s(""));
    EXPECT_EQ(c.RecusaProcessar(-1), s("Nenhuma FATURA selecionada."));
    EXPECT_EQ(c.RecusaImprimir(1), s("Você só pode imprimir FATURAS emitidas."));
    EXPECT_EQ(c.RecusaImprimir(0), s(""));
    EXPECT_EQ(c.RecusaVisualizar(1), s("Você só pode visualizar FATURAS emitidas."));
}

// The portfolio sum, the change a planned receipt hands on, the empty portfolio-receipt invoice,
// and the customer named for a counter sale still in the cash.
TEST_F(TFixtureCaixaTest, CarteiraTrocoEClienteDaVenda)
{
    OsNoCaixaCaixaTest(b, 10, 100.1, -1, 0, s("CARTEIRA"));
    OsNoCaixaCaixaTest(b, 11, 5, -1, 0, s("EM ABERTO"));
    VendaCaixaTest(b, 20, 7, 0.2, s("CARTEIRA"));
    TCaixa c(*b.dm);
    c.iCodCxa = kCaixaCaixaTest;
    EXPECT_EQ(c.TotalCarteira(7).Centavos(), 10030);
    EXPECT_EQ(c.TotalCarteira(8).Centavos(), 0);
    Executa(b, s("INSERT INTO TAB_TROCO (CM_COD_TROCO, CM_COD_FATURA, CM_VALOR, CM_DATA) VALUES (1, 5, 3, CURRENT_DATE - 1)"));
    Executa(b, s("INSERT INTO TAB_TROCO (CM_COD_TROCO, CM_COD_FATURA, CM_VALOR, CM_DATA) VALUES (2, 5, 4.5, CURRENT_DATE)"));
    EXPECT_DOUBLE_EQ(c.TrocoAnterior(5).Reais(), 4.5);
    EXPECT_DOUBLE_EQ(c.TrocoAnterior(6).Reais(), 0);
    const int f = c.CriaRecebimentoCarteira(7);
    EXPECT_EQ(Linhas(b, s("SELECT CM_TIPO_FATURA, CM_COD_CLI, CM_STA_TUS, CM_TOT_TAL, CM_DIV_REST FROM TAB_FATURA "
                          "WHERE CM_COD_FATURA = ?"),
                     {f}),
              QStringList{s("NORMAL|7|PR|0.00|0.00")});

    VendaCaixaTest(b, 21, 1, 10);
    EXPECT_TRUE(c.DefineCliente(21, 9, s("CLIENTE NOVE")));
    EXPECT_EQ(Linhas(b, s("SELECT CM_COD_CLI, CM_NOM_CLI, CM_COD_USR_CLI FROM TAB_VND_BAL WHERE CM_COD_VND = 21")),
              QStringList{s("9|CLIENTE NOVE|-1")});
    EXPECT_FALSE(c.DefineCliente(20, 9, s("CLIENTE NOVE"))); // not in the cash
    EXPECT_EQ(b.msg.Textos(), (QStringList{s("Cliente selecionado com sucesso."),
                                           s("Esse ENVIO não está mais no CAIXA: ele pode ter sido faturado ou devolvido "
                                             "em outro computador.")}));
}

} // namespace
