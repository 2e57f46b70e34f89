// The send to the portfolio on a fresh database: the value sent (total less deposits) against the
// customer's available limit, in cents at and around it; the deductible of an insured order; the
// loser of two stations sending one document; a document another station already moved; and the
// debt acknowledgement's roll text for the four widths and its thermal blocks.
#include "invoicing/EnvioCarteira.h"
#include "invoicing/FrmDMImpEnvioCarteira.h"
#include "invoicing/FrmEnvioParaCarteira.h"
#include "devices/ImpressaoCaixa.h"
#include "orders/BaseOs.h"
#include "reports/Relatorio.h"
#include "context/Janelas.h"
#include "ui/PrintGNRDialog.h"
#include "support/ImpressoraRede.h"
#include "support/Pdf.h"
#include "support/PreviaSobreJanela.h"

#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QVariant>

#include <gtest/gtest.h>

#include <memory>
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
        EXPECT_EQ(d.iTotal.Centavos(), 50000);
        EXPECT_EQ(d.iSinal.Centavos(), 10000);
        EXPECT_EQ(d.Envio().Centavos(), 40000);
        EXPECT_EQ(e.Cliente().Disponivel().Centavos(), qRound64(k.limite * 100) - 60000);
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
    EXPECT_EQ(e.Documento().Envio().Centavos(), 15000);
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
    // The loser is told another cash has it: after its question when it got there first, at once
    // when the winner had already moved the order (both orders of events happen).
    const QStringList perdeu = ditas[1 - ganhou];
    EXPECT_TRUE(perdeu == (QStringList{s("Confirma envio para CARTEIRA?"), TEnvioCarteira::kMsgOutroCaixa()})
                || perdeu == QStringList{TEnvioCarteira::kMsgOutroCaixa()})
        << perdeu.join(QLatin1Char('|')).toStdString();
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

namespace {

// The acknowledgement of order 10 signed by a representative, emitted on 05/03/2024.
TReciboCarteira ReciboEnvioCarteiraTest(bool representante)
{
    TReciboCarteira r;
    r.cliente.sRazao = s("JOSÉ DA SILVA");
    r.cliente.sCnpj = s("12345678901");
    r.cliente.sPessoa = s("F");
    if (representante) {
        r.representante.iCodRep = 3;
        r.representante.sNome = s("MARIA REPRESENTANTE");
        r.representante.sCpf = s("98765432100");
    }
    r.documento.sTipo = s("OS");
    r.documento.iCodPK = 10;
    r.documento.sNumero = s("10");
    r.documento.sComplemento = s("GOL ABC1234");
    r.documento.iTotal = TCentavos::DeCentavos(50000);
    r.documento.iSinal = TCentavos::DeCentavos(10000);
    r.emissao = QDate(2024, 3, 5);
    return r;
}

// What the text routine writes for one copy on a file printer of that width.
QByteArray BytesEnvioCarteiraTest(const TRotinasRecibo& rotinas, int colunas)
{
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("recibo.prn"));
    {
        TPrintGNRDialog imp;
        imp.PortaPar = arquivo;
        imp.BeginDOC();
        rotinas.texto(imp, colunas);
        imp.EndDoc();
    }
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void EmpresaEnvioCarteiraTest(TTesteBanco& b)
{
    b.Sql(s("UPDATE TAB_CAD_AUT SET CM_FAN_TAS = 'OFICINA DO ZE', CM_END = 'RUA A', CM_NUM_END = '10', CM_CID = 'SAO PAULO', "
            "CM_UF = 'SP', CM_TELS = '1133334444', CM_CNPJ = '11222333000181', CM_IE = '123'"));
}

} // namespace

// The roll bytes of each width, written by the text routine on a file printer: the company
// header, the customer, the representative's two lines, the debt paragraph wrapped by width with
// the document's full total (not the 400,00 sent), the signature lines, the date of emission, five line
// feeds and the cut. The 89 mm roll writes the customer's values whole and its own kind words.
TEST(EnvioCarteiraRecibo, BytesDeCadaLargura)
{
    TTesteBanco b;
    EmpresaEnvioCarteiraTest(b);
    const struct {
        int colunas;
        std::vector<QString> linhas;
    } casos[] = {
        {32,
         {
             s("--------------------------------"),
             s("OFICINA DO ZE"),
             s("RUA A                           "),
             s("CIDADE:SAO PAULO  UF:SP         "),
             s("Tel:1133334444                  "),
             s("CNPJ:11222333000181             "),
             s("IE:123                          "),
             s(""),
             s("--------DADOS DO CLIENTE--------"),
             s("Nome: JOSE DA SILVA             "),
             s("CPF: 123.456.789-01             "),
             s("Representado por: MARIA REPRESEN"),
             s("CPF: 987.654.321-00             "),
             s(""),
             s("--------------------------------"),
             s("RECONHECO E PAGAREI A DIVIDA"),
             s("REFERENTE A ORDEM DE SERVICO NR:"),
             s("10 GOL ABC1234 NO VALOR DE: R$"),
             s("500,00"),
             s(""),
             s(""),
             s(""),
             s(" ______________________________ "),
             s("      MARIA REPRESENTANTE       "),
             s("         JOSE DA SILVA          "),
             s(""),
             s("EMISSAO: 05/03/2024"),
             s("--------------------------------"),
         }},
        {40,
         {
             s("----------------------------------------"),
             s("OFICINA DO ZE"),
             s("RUA A                                   "),
             s("CIDADE:SAO PAULO  UF:SP                 "),
             s("Tel:1133334444                          "),
             s("CNPJ:11222333000181               IE:123"),
             s(""),
             s("------------DADOS DO CLIENTE------------"),
             s("Nome: JOSE DA SILVA                     "),
             s("CPF: 123.456.789-01                     "),
             s("Representado por: MARIA REPRESENTANTE   "),
             s("CPF: 987.654.321-00                     "),
             s(""),
             s("----------------------------------------"),
             s("RECONHECO E PAGAREI A DIVIDA REFERENTE A"),
             s("ORDEM DE SERVICO NR: 10 GOL ABC1234 NO"),
             s("VALOR DE: R$ 500,00"),
             s(""),
             s(""),
             s(""),
             s("     ______________________________     "),
             s("          MARIA REPRESENTANTE           "),
             s("             JOSE DA SILVA              "),
             s(""),
             s("EMISSAO: 05/03/2024"),
             s("----------------------------------------"),
         }},
        {48,
         {
             s("------------------------------------------------"),
             s("OFICINA DO ZE"),
             s("RUA A                                           "),
             s("CIDADE:SAO PAULO  UF:SP                         "),
             s("Tel:1133334444                                  "),
             s("CNPJ:11222333000181                       IE:123"),
             s(""),
             s("----------------DADOS DO CLIENTE----------------"),
             s("Nome: JOSE DA SILVA                             "),
             s("CPF: 123.456.789-01                             "),
             s("Representado por: MARIA REPRESENTANTE           "),
             s("CPF: 987.654.321-00                             "),
             s(""),
             s("------------------------------------------------"),
             s("RECONHECO E PAGAREI A DIVIDA REFERENTE A ORDEM"),
             s("DE SERVICO NR: 10 GOL ABC1234 NO VALOR DE: R$"),
             s("500,00"),
             s(""),
             s(""),
             s(""),
             s("         ______________________________         "),
             s("              MARIA REPRESENTANTE               "),
             s("                 JOSE DA SILVA                  "),
             s(""),
             s("EMISSAO: 05/03/2024"),
             s("------------------------------------------------"),
         }},
        {60,
         {
             s("------------------------------------------------------------"),
             s("OFICINA DO ZE"),
             s("END:RUA A,10                                                "),
             s("CIDADE:SAO PAULO  UF:SP                                     "),
             s("TEL:1133334444                                              "),
             s("CNPJ:11222333000181    IE:123                               "),
             s(""),
             s("----------------------DADOS DO CLIENTE----------------------"),
             s("Nome: JOSE DA SILVA"),
             s("CPF: 123.456.789-01"),
             s("Representado por: MARIA REPRESENTANTE                       "),
             s("CPF: 987.654.321-00                                         "),
             s(""),
             s("------------------------------------------------------------"),
             s("RECONHECO E PAGAREI A DIVIDA REFERENTE A ORDEM DE SERVICO"),
             s("NUMERO: 10 GOL ABC1234 NO VALOR DE: R$ 500,00"),
             s(""),
             s(""),
             s(""),
             s("               ______________________________               "),
             s("                    MARIA REPRESENTANTE                     "),
             s("                       JOSE DA SILVA                        "),
             s(""),
             s("EMISSAO: 05/03/2024"),
             s("------------------------------------------------------------"),
         }},
    };
    TEnvioCarteira envio(*b.dm);
    const TRotinasRecibo rotinas = envio.Rotinas(ReciboEnvioCarteiraTest(true));
    for (const auto& c : casos) {
        SCOPED_TRACE(c.colunas);
        QByteArray esperado;
        for (const QString& l : c.linhas)
            esperado += l.toLatin1() + "\r\n";
        esperado += QByteArray("\n\n\n\n\n\x1d\x56\x00\x1b\x70\x00\x3c\x78", 13);
        EXPECT_EQ(BytesEnvioCarteiraTest(rotinas, c.colunas), esperado);
    }
}

// With "O PRÓPRIO" no representative line prints: neither "Representado por" nor his name under
// the signature.
TEST(EnvioCarteiraRecibo, OProprioNaoImprimeRepresentante)
{
    TTesteBanco b;
    EmpresaEnvioCarteiraTest(b);
    TEnvioCarteira envio(*b.dm);
    const QByteArray d = BytesEnvioCarteiraTest(envio.Rotinas(ReciboEnvioCarteiraTest(false)), 48);
    EXPECT_TRUE(d.contains("CPF: 123.456.789-01"));
    EXPECT_FALSE(d.contains("Representado"));
    EXPECT_FALSE(d.contains("MARIA"));
    EXPECT_FALSE(d.contains("987.654.321-00"));
    EXPECT_TRUE(d.contains("         ______________________________         \r\n                 JOSE DA SILVA                  \r\n"));
}

// The Bematech and Daruma blocks: the 48-column header, the customer with labels without the
// blank, the representative on lines of his own, the debt paragraph with its accents wrapped at
// 48, then four line feeds, the 38-column signature line, the names and the date of emission.
TEST(EnvioCarteiraRecibo, BlocosTermicos)
{
    TTesteBanco b;
    EmpresaEnvioCarteiraTest(b);
    TEnvioCarteira envio(*b.dm);
    const QString tracos(48, QLatin1Char('-'));
    EXPECT_EQ(envio.Rotinas(ReciboEnvioCarteiraTest(true)).blocos48(),
              (QStringList{
                  tracos + s("\nOFICINA DO ZE\nEND:RUA A,10\nCIDADE:SAO PAULO  UF:SP\nTEL:1133334444\n"
                             "CNPJ:11222333000181                       IE:123\n"),
                  s("----------------DADOS DO CLIENTE----------------\n"
                    "Nome:JOSÉ DA SILVA                              \n"
                    "CPF:123.456.789-01                              \n"
                    "Representado por:\nMARIA REPRESENTANTE\nCPF: 987.654.321-00\n")
                      + tracos
                      + s("\nRECONHECO E PAGAREI A DÍVIDA REFERENTE À ORDEM\n"
                          "DE SERVIÇO NR: 10 GOL ABC1234 NO VALOR DE: R$\n500,00\n"),
                  s("\n\n\n\n     ______________________________________     \n"
                    "              MARIA REPRESENTANTE               \n"
                    "                 JOSÉ DA SILVA                  \n\n"
                    "EMISSAO: 05/03/2024\n")
                      + tracos + s("\n"),
              }));
}

// The report's debt paragraph: its own words and the total without "R$"; a deductible names the
// order, a sale the sale.
TEST(EnvioCarteiraRecibo, TextoDoRelatorio)
{
    TDocumentoCarteira d = ReciboEnvioCarteiraTest(false).documento;
    d.iTotal = TCentavos::DeCentavos(123456);
    EXPECT_EQ(TEnvioCarteira::TextoDivida(TSaidaDivida::Relatorio, d),
              s("RECONHECO E PAGAREI A DÍVIDA REFERENTE A ORDEM DE SERVICO NÚMERO: 10 GOL ABC1234 NO VALOR DE:1.234,56"));
    d.sTipo = s("FRANQUIA");
    EXPECT_EQ(TEnvioCarteira::TextoDivida(TSaidaDivida::Bobina, d),
              s("RECONHECO E PAGAREI A DIVIDA REFERENTE A FRANQUIA DA ORDEM DE SERVICO NUMERO: 10 GOL ABC1234 NO VALOR DE: R$ 1.234,56"));
    d.sTipo = s("VENDA");
    d.sComplemento = s("CPF/CNPJ:12345678901");
    EXPECT_EQ(TEnvioCarteira::TextoDivida(TSaidaDivida::Bobina89, d),
              s("RECONHECO E PAGAREI A DIVIDA REFERENTE A VENDA NUMERO: 10 CPF/CNPJ:12345678901 NO VALOR DE: R$ 1.234,56"));
}

// The ink report: the company, the customer with his labels, the representative, the report's
// own debt paragraph and both names under the signature.
TEST(EnvioCarteiraRecibo, RelatorioComClienteERepresentante)
{
    TTesteBanco b;
    EmpresaEnvioCarteiraTest(b);
    TFrmDMImpEnvioCarteira modulo(*b.dm);
    modulo.recibo = ReciboEnvioCarteiraTest(true);
    std::unique_ptr<TRelatorio> relatorio = modulo.Relatorio();
    ASSERT_NE(relatorio, nullptr) << modulo.Erro().toStdString();
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("envio.pdf"));
    ASSERT_TRUE(relatorio->GeraPDF(pdf)) << relatorio->Erro().toStdString();
    const QString texto = Pdf::Texto(pdf).simplified();
    for (const QString& t : {s("OFICINA DO ZE"), s("ENVIO PARA CARTEIRA"), s("Nome:"), s("JOSÉ DA SILVA"), s("CPF:"),
                             s("123.456.789-01"), s("Representado por: MARIA REPRESENTANTE"), s("987.654.321-00"),
                             s("RECONHECO E PAGAREI A DÍVIDA REFERENTE A ORDEM DE SERVICO NÚMERO: 10 GOL ABC1234"),
                             s("NO VALOR DE:500,00"), s("05/03/2024")})
        EXPECT_TRUE(texto.contains(t)) << t.toStdString() << "\n" << texto.toStdString();
    if (const QByteArray destino = qgetenv("QUELLOX_TELAS"); !destino.isEmpty())
        QFile::copy(pdf, QString::fromLocal8Bit(destino) + QStringLiteral("/ImpEnvioCarteira.pdf"));
}

// "TINTA": the debt acknowledgement opens in the print preview over the window that sends the
// document, with the configured copies, and is printed from there on any printer, a PDF file
// included, so that a station without a default printer can still keep it.
TEST(EnvioCarteiraRecibo, TintaAbreAPreviaSobreAJanela)
{
    TTesteBanco b;
    b.dm->sNomePC = s("CAIXA1");
    b.dm->VerificaConfigImpCaixa();
    EmpresaEnvioCarteiraTest(b);
    TEnvioCarteira envio(*b.dm);
    QTemporaryDir pasta;
    const QString texto =
        PreviaDoDocumentoCaixa(b, s("ENVIO PARA CARTEIRA"), envio.Rotinas(ReciboEnvioCarteiraTest(true)), 2, pasta.filePath(s("envio.pdf")))
            .simplified();
    for (const QString& t : {s("OFICINA DO ZE"), s("ENVIO PARA CARTEIRA"), s("JOSÉ DA SILVA"), s("NO VALOR DE:500,00")})
        EXPECT_TRUE(texto.contains(t)) << t.toStdString() << "\n" << texto.toStdString();
}

// The window on a document in the cash: the customer with his limit and what is left, "O PRÓPRIO"
// and the values of the send, all read-only.
TEST_F(TFixtureEnvioCarteiraTest, JanelaMostraClienteEEnvio)
{
    ClienteEnvioCarteiraTest(b, 1000);
    OsEnvioCarteiraTest(b, 10, 500, s("CAIXA"));
    OsEnvioCarteiraTest(b, 11, 300, s("CARTEIRA"));
    SinalEnvioCarteiraTest(b, 10, 100);
    std::unique_ptr<QDialog> janela = Janelas::CriaModal(
        s("TFrmEnvioParaCarteira"), *b.dm, nullptr,
        {{"iCodCxa", kCaixaEnvioCarteiraTest}, {"iCodRepre", -1}, {"iCodCli", kClienteEnvioCarteiraTest}, {"sTipo", s("OS")}, {"iCodPK", 10}});
    ASSERT_NE(janela, nullptr);
    janela->show();
    auto* f = static_cast<TFrmEnvioParaCarteira*>(janela.get());
    EXPECT_EQ(f->EdtCliente->text(), s("JOSE DA SILVA"));
    EXPECT_EQ(f->EdtCpfCnpj->text(), s("123.456.789-01"));
    EXPECT_EQ(f->EdtLimiteTotal->text(), s("1.000,00"));
    EXPECT_EQ(f->EdtLimiteDisp->text(), s("700,00"));
    EXPECT_EQ(f->EdtNomeRep->text(), s("O PRÓPRIO"));
    EXPECT_EQ(f->EdtCpfRep->text(), s("999.999.999-99"));
    EXPECT_EQ(f->EdtOrigem->text(), s("OS"));
    EXPECT_EQ(f->EdtValorTotal->text(), s("500,00"));
    EXPECT_EQ(f->EdtInfo->text(), s("GOL ABC1234"));
    EXPECT_EQ(f->EdtSinal->text(), s("100,00"));
    EXPECT_EQ(f->EdtValorEnvio->text(), s("400,00"));
    EXPECT_TRUE(f->EdtValorEnvio->isReadOnly());
    if (const QByteArray destino = qgetenv("QUELLOX_TELAS"); !destino.isEmpty())
        f->grab().save(QString::fromLocal8Bit(destino) + QStringLiteral("/FrmEnvioParaCarteira.png"));
    b.msg.respostas = {true, false};
    f->BtnEnviarClick();
    EXPECT_EQ(f->result(), int(QDialog::Accepted));
    EXPECT_EQ(StatusEnvioCarteiraTest(b, 10), s("CARTEIRA|50|true"));
}

namespace {

// The PC prints "ENVIO PARA CARTEIRA" on an 80 mm roll at that path, without asking.
void RoloEnvioCarteiraTest(TTesteBanco& b, const QString& caminho)
{
    ImpressaoCaixa::PausaEntreCopias = 0;
    b.dm->sNomePC = s("CAIXA1");
    b.dm->VerificaConfigImpCaixa();
    Executa(b, s("UPDATE TAB_CTR_IMP_CAIXA SET CM_OPCAO = 'IMP', CM_MOD_ELO_IMP = 'BOB80', CM_QTD_COPIAS = 1 "
                 "WHERE CM_COD_CFG_CAIXA = 1 AND CM_COD_IMP_CAIXA = "
                 "(SELECT CM_COD_IMP_CAIXA FROM TAB_IMP_CAIXA WHERE CM_DES_CRI = 'ENVIO PARA CARTEIRA')"));
    Executa(b, s("UPDATE TAB_CAD_IMP_MTR SET CM_CMH_IMP = ? WHERE CM_COD_CFG_IMP_MTR = 1 AND "
                 "CM_JAN_ELA = 'CAIXA>ENVIO PARA CARTEIRA' AND CM_IMP_SAO = 'BOBINA - 80MM'"),
            {caminho});
}

} // namespace

// After the commit the acknowledgement reaches the network roll printer whole, with the total of
// the document read back in the portfolio.
TEST_F(TFixtureEnvioCarteiraTest, ReconhecimentoChegaNaImpressoraDeRede)
{
    ClienteEnvioCarteiraTest(b, 1000);
    OsEnvioCarteiraTest(b, 10, 500, s("CAIXA"));
    TImpressoraRede impressora(1);
    RoloEnvioCarteiraTest(b, impressora.Caminho());
    b.msg.respostas = {true};
    EXPECT_TRUE(Envio(s("OS"), 10).Enviar());
    ImpressaoCaixa::PausaEntreCopias = 1000;
    const QList<QByteArray> documentos = impressora.Documentos();
    ASSERT_EQ(documentos.size(), 1);
    EXPECT_TRUE(documentos[0].contains("Nome: JOSE DA SILVA"));
    EXPECT_TRUE(documentos[0].contains("RECONHECO E PAGAREI A DIVIDA REFERENTE A ORDEM\r\nDE SERVICO NR: 10 GOL ABC1234 NO VALOR DE: R$\r\n500,00\r\n"));
    EXPECT_TRUE(documentos[0].endsWith(QByteArray("\n\n\n\n\n\x1dV\x00\x1bp\x00\x3cx", 13)));
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Confirma envio para CARTEIRA?")});
}

// A printer that cannot be reached is told under "ERRO"; the document stays in the portfolio.
TEST_F(TFixtureEnvioCarteiraTest, ImpressoraDesligadaNaoDesfazOEnvio)
{
    ClienteEnvioCarteiraTest(b, 1000);
    OsEnvioCarteiraTest(b, 10, 500, s("CAIXA"));
    QTcpServer servidor;
    ASSERT_TRUE(servidor.listen(QHostAddress::LocalHost, 0));
    const quint16 porta = servidor.serverPort();
    servidor.close();
    RoloEnvioCarteiraTest(b, s("tcp://127.0.0.1:%1").arg(porta));
    b.msg.respostas = {true};
    EXPECT_TRUE(Envio(s("OS"), 10).Enviar());
    ImpressaoCaixa::PausaEntreCopias = 1000;
    EXPECT_EQ(StatusEnvioCarteiraTest(b, 10), s("CARTEIRA|50|true"));
    ASSERT_FALSE(b.msg.ditas.isEmpty());
    EXPECT_EQ(b.msg.ditas.last().titulo, s("ERRO"));
    EXPECT_TRUE(b.msg.ditas.last().texto.contains(QString::number(porta)));
}
