// The invoice form's work on a fresh database: an invoice made of two documents of one customer,
// the surcharge and discount in cents, removing and cancelling (with and without a deposit), the
// refusals of a numbered or paid invoice (to cancel it, remove or add a document), and a document
// another station took meanwhile.
#include "invoicing/Caixa.h"
#include "invoicing/Fatura.h"
#include "invoicing/Sinais.h"
#include "database/UnitOfWork.h"
#include "orders/BaseOs.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <gtest/gtest.h>

using namespace BaseOs;

namespace {

void OsFaturaTest(TTesteBanco& b, int cod, double total, const QString& status, int seguradora = -1, double franquia = 0)
{
    Os(b, cod, status, total, 0);
    Executa(b, s("UPDATE TAB_CAD_OS SET CM_COD_CLI = 7, CM_NOM_CLI = 'JOSE', CM_VEC = 'GOL', CM_PLC_VEC = 'ABC1234', "
                 "CM_DAT_SAI = DATE '2026-03-04', CM_COD_SEG = ?, CM_FRAN_QUIA = ? WHERE CM_COD_OS = ?"),
            {seguradora, franquia, cod});
}

void VendaFaturaTest(TTesteBanco& b, int cod, double total, const QString& status)
{
    Executa(b, s("INSERT INTO TAB_VND_BAL (CM_COD_VND, CM_NUM_ORC, CM_COD_CLI, CM_NOM_CLI, CM_TIPO, CM_STA_TUS, CM_VAL_TOT, "
                 "CM_DAT_VND) VALUES (?, ?, 7, 'JOSE', 'VENDA', ?, ?, TIMESTAMP '2026-03-05 10:00:00')"),
            {cod, 100 + cod, status, total});
}

QString StatusFaturaTest(TTesteBanco& b, const char* tabela, const char* chave, int cod)
{
    return Linhas(b, s("SELECT CM_STA_TUS FROM %1 WHERE %2 = ?").arg(QLatin1String(tabela), QLatin1String(chave)), {cod})
        .value(0);
}

class TFixtureFaturaTest : public ::testing::Test {
protected:
    TTesteBanco b;
    int aberturas = 0;
    void SetUp() override
    {
        b.dm->bCancelaRandom = true;
        b.dm->iCodLogado = 3;
        // User 3 holds every right and is not asked to identify for each (screen 56 refused).
        Executa(b, s("INSERT INTO TAB_CAD_PER (CM_COD_PER, CM_COD_USR, CM_COD_TEL, CM_PER_USR) VALUES (1, 3, 56, 1)"));
        Executa(b, s("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_CNPJ_CLI) VALUES (7, 'JOSE DA SILVA', '11144477735')"));
    }
    // A registered customer's empty invoice, the windows it opens answered by `janela`.
    TFatura& Fatura(std::function<void(const QString&)> janela = {})
    {
        f = std::make_unique<TFatura>(*b.dm);
        f->AbreJanela = [this, janela](const QString& classe, const Janelas::Propriedades&) {
            ++aberturas;
            if (janela)
                janela(classe);
            return 1;
        };
        const int cod = f->Novo(false, -1);
        Executa(b, s("UPDATE TAB_FATURA SET CM_COD_CLI = 7, CM_TIPO_FATURA = 'NORMAL' WHERE CM_COD_FATURA = ?"), {cod});
        f->Abre(cod);
        return *f;
    }
    std::unique_ptr<TFatura> f;
};

// Two documents of one customer, one from the cash and one from the portfolio: both FATURADA, the
// items in the list order (the sale first), the totals their sum; removing the order sends it
// back to the portfolio, where it came from, and the total follows.
TEST_F(TFixtureFaturaTest, ComposicaoDeDoisDocumentosERemocao)
{
    OsFaturaTest(b, 10, 150.25, s("CARTEIRA"));
    VendaFaturaTest(b, 20, 99.9, s("CAIXA"));
    TFatura& fat = Fatura();
    EXPECT_EQ(fat.AdicionaDocumentos({{s("VENDA"), 20, TCentavos::DeCentavos(9990), s("120")}}, false), 1);
    EXPECT_EQ(fat.AdicionaDocumentos({{s("OS"), 10, TCentavos::DeCentavos(15025), s("10")}}, true), 1);
    EXPECT_EQ(StatusFaturaTest(b, "TAB_CAD_OS", "CM_COD_OS", 10), s("FATURADA"));
    EXPECT_EQ(StatusFaturaTest(b, "TAB_VND_BAL", "CM_COD_VND", 20), s("FATURADA"));
    ASSERT_EQ(fat.Itens.size(), 2);
    EXPECT_EQ(fat.Itens[0].sInfoAdicional, s("120 - Data:05/03/2026"));
    EXPECT_EQ(fat.Itens[1].sInfoAdicional, s("10 - Saída:04/03/2026-GOL/ABC1234"));
    EXPECT_EQ(Linhas(b, s("SELECT CM_SUB_TOT, CM_TOT_TAL FROM TAB_FATURA WHERE CM_COD_FATURA = ?"), {fat.Dados.iCod}),
              QStringList{s("250.15|250.15")});

    b.msg.respostas = {true};
    EXPECT_TRUE(fat.Remove(1));
    EXPECT_EQ(StatusFaturaTest(b, "TAB_CAD_OS", "CM_COD_OS", 10), s("CARTEIRA"));
    EXPECT_EQ(fat.Dados.iTotal.Centavos(), 9990);
    // The sale goes back to the cash when the invoice is cancelled.
    b.msg.respostas = {true};
    EXPECT_TRUE(fat.Cancelar());
    EXPECT_EQ(StatusFaturaTest(b, "TAB_VND_BAL", "CM_COD_VND", 20), s("CAIXA"));
    EXPECT_EQ(Conta(b, s("SELECT COUNT(*) FROM TAB_FATURA")), 0);
}

// A document another station invoiced after the list was read is left out and told; the rest
// goes in.
TEST_F(TFixtureFaturaTest, DocumentoTomadoPorOutraEstacaoFicaDeFora)
{
    OsFaturaTest(b, 10, 100, s("CAIXA"));
    OsFaturaTest(b, 11, 50, s("CAIXA"));
    TFatura& fat = Fatura();
    // The other station's claim, as its cash screen makes it.
    const auto erros = EstacoesJuntas(1, [](TDMPrincipal& dm, int) {
        dm.bCancelaRandom = true;
        TCaixa c(dm);
        if (c.Faturar(s("OS"), 10) < 1)
            throw std::runtime_error("claim lost");
    });
    ASSERT_EQ(erros, std::vector<std::string>{""});
    EXPECT_EQ(fat.AdicionaDocumentos({{s("OS"), 10, TCentavos::DeCentavos(10000), s("10")}, {s("OS"), 11, TCentavos::DeCentavos(5000), s("11")}}, false), 1);
    ASSERT_EQ(fat.Itens.size(), 1);
    EXPECT_EQ(fat.Itens[0].iCodOs, 11);
    EXPECT_EQ(fat.Dados.iTotal.Centavos(), 5000);
    EXPECT_TRUE(b.msg.Textos().last().contains(s("OS 10")));
    EXPECT_EQ(Conta(b, s("SELECT COUNT(*) FROM TAB_ITENS_FATURA WHERE CM_COD_OS = 10")), 1); // only the other invoice's
}

// The prompt hands back a value or a percentage of the total; the invoice keeps it to the cent
// and the total follows: subtotal + surcharge - discount.
TEST_F(TFixtureFaturaTest, AcrescimoEDescontoEmCentavos)
{
    OsFaturaTest(b, 10, 123.45, s("CAIXA"));
    const struct {
        bool acrescimo;
        double informado; // what the prompt hands back (-1: closed without "Aplicar")
        const char* linha;
    } casos[] = {
        {true, 10.0, "123.45|10.00|0.00|133.45"},
        {true, 123.45 * 10 / 100, "123.45|12.35|0.00|135.80"}, // 10 % of 123,45 = 12,345
        {false, 0.004, "123.45|12.35|0.00|135.80"},            // under half a cent
        {false, 200.0, "123.45|12.35|200.00|-64.20"},          // accepted here, refused at "Receber"
        {false, -1, "123.45|12.35|200.00|-64.20"},             // closed: nothing changes
        {true, 0, "123.45|0.00|200.00|-76.55"},                // 0 removes it
        {false, 1.005, "123.45|0.00|1.01|122.44"},
    };
    TFatura& fat = Fatura();
    fat.AdicionaDocumentos({{s("OS"), 10, TCentavos::DeCentavos(12345), s("10")}}, false);
    for (const auto& k : casos) {
        const double v = k.informado;
        fat.AbreJanela = [this, v](const QString& classe, const Janelas::Propriedades&) {
            EXPECT_EQ(classe, s("TFrmDefAcreDesc"));
            EXPECT_EQ(b.dm->dValorInformado, -1);
            b.dm->dValorInformado = v;
            return 1;
        };
        EXPECT_EQ(k.acrescimo ? fat.Acrescimo() : fat.Desconto(), v >= 0) << v;
        EXPECT_EQ(Linhas(b, s("SELECT CM_SUB_TOT, CM_TOT_ACR, CM_TOT_DES, CM_TOT_TAL FROM TAB_FATURA WHERE CM_COD_FATURA = ?"),
                         {fat.Dados.iCod}),
                  QStringList{s(k.linha)})
            << v;
    }
    fat.DefineDesconto(TCentavos::DeCentavos(20000));
    EXPECT_EQ(fat.Dados.iTotal.Centavos(), -7655);
    EXPECT_EQ(fat.Receber(), TFatura::TReceber::Parou);
    EXPECT_EQ(b.msg.Textos().last(),
              s("Não é possível concluir uma FATURA com valor menor que zero. Verifique os descontos/acréscimos."));
}

// An order with a deposit: "Receber" brings the deposit's payment into the invoice; "Cancelar"
// then hands it back to the deposit invoice instead of deleting it, and the order goes back to
// the cash. Received to the end, the deposit invoice goes and the order's deposit value is 0.
TEST_F(TFixtureFaturaTest, CancelarDevolveOSinal)
{
    OsFaturaTest(b, 10, 300, s("CAIXA"));
    Executa(b, s("UPDATE TAB_CAD_OS SET CM_VAL_SINAL = 100 WHERE CM_COD_OS = 10"));
    Executa(b, s("INSERT INTO TAB_FATURA (CM_COD_FATURA, CM_COD_CLI, CM_STA_TUS, CM_TIPO_FATURA, CM_NUM_ERO) "
                 "VALUES (900, 7, 'EM', 'SINAL', 55)"));
    Executa(b, s("INSERT INTO TAB_ITENS_FATURA (CM_COD_ITEM_FATURA, CM_COD_FATURA, CM_TIP_DOC, CM_COD_OS, CM_COD_VND, "
                 "CM_COD_REC_AVU, CM_VALOR_DOC, CM_CART_ERA) VALUES (900, 900, 'OS', 10, -1, -1, 100, 'N')"));
    Executa(b, s("INSERT INTO TAB_PGT_VND (CM_COD_PGT, CM_TIP_PGT, CM_VAL_PGT, CM_COD_FATURA, CM_BAX_PGT, CM_PRO_CES) "
                 "VALUES (-900, 'DIN', 100, 900, 'S', 'S')"));
    for (bool conclui : {false, true}) {
        TFatura& fat = Fatura([&](const QString& classe) {
            EXPECT_EQ(classe, s("TFrmPgtFatura"));
            EXPECT_EQ(Conta(b, s("SELECT COUNT(*) FROM TAB_PGT_VND WHERE CM_COD_FATURA = ?"), {f->Dados.iCod}), 1);
            if (conclui) {
                TUnitOfWork u(b.dm->DBAUTO());
                TSinais::ConcluiSinais(*b.dm, f->Dados.iCod);
                u.Confirma();
                Executa(b, s("UPDATE TAB_FATURA SET CM_STA_TUS = 'EM', CM_NUM_ERO = 56 WHERE CM_COD_FATURA = ?"),
                        {f->Dados.iCod});
            }
        });
        fat.AdicionaDocumentos({{s("OS"), 10, TCentavos::DeCentavos(30000), s("10")}}, false);
        if (!conclui) {
            EXPECT_EQ(fat.Receber(), TFatura::TReceber::Aberto);
            b.msg.respostas = {true};
            ASSERT_TRUE(fat.Cancelar());
            EXPECT_EQ(Linhas(b, s("SELECT CM_COD_FATURA, CM_COD_FATURA_SINAL FROM TAB_PGT_VND WHERE CM_COD_PGT = -900")),
                      QStringList{s("900|-")});
            EXPECT_EQ(StatusFaturaTest(b, "TAB_CAD_OS", "CM_COD_OS", 10), s("CAIXA"));
            EXPECT_EQ(Conta(b, s("SELECT COUNT(*) FROM TAB_FATURA WHERE CM_COD_FATURA = 900")), 1);
        } else {
            EXPECT_EQ(fat.Receber(), TFatura::TReceber::Concluida);
            EXPECT_EQ(Linhas(b, s("SELECT CM_COD_FATURA FROM TAB_PGT_VND WHERE CM_COD_PGT = -900")),
                      QStringList{QString::number(fat.Dados.iCod)});
            EXPECT_EQ(Conta(b, s("SELECT COUNT(*) FROM TAB_FATURA WHERE CM_COD_FATURA = 900")), 0);
            EXPECT_EQ(Linhas(b, s("SELECT CM_VAL_SINAL FROM TAB_CAD_OS WHERE CM_COD_OS = 10")), QStringList{s("0.00")});
            // Numbered now: "Cancelar" refuses it and its payments stay.
            EXPECT_FALSE(fat.Cancelar());
            EXPECT_EQ(Conta(b, s("SELECT COUNT(*) FROM TAB_PGT_VND WHERE CM_COD_PGT = -900")), 1);
        }
    }
}

// "Cancelar" refuses an invoice with a number, processed payments or payments of its own, and
// deletes nothing; without any it asks and deletes.
TEST_F(TFixtureFaturaTest, CancelarRecusaFaturaNumeradaOuPaga)
{
    const struct {
        const char* numero;
        const char* pagamento; // CM_PRO_CES of a payment of its own; null: none
        bool cancela;
    } casos[] = {{"0", nullptr, true}, {"12", nullptr, false}, {"0", "S", false}, {"0", "N", false}};
    int pgt = -1;
    for (const auto& k : casos) {
        TFatura& fat = Fatura();
        Executa(b, s("UPDATE TAB_FATURA SET CM_NUM_ERO = ? WHERE CM_COD_FATURA = ?"), {QString::fromLatin1(k.numero), fat.Dados.iCod});
        if (k.pagamento)
            Executa(b, s("INSERT INTO TAB_PGT_VND (CM_COD_PGT, CM_TIP_PGT, CM_VAL_PGT, CM_COD_FATURA, CM_BAX_PGT, CM_PRO_CES) "
                         "VALUES (?, 'DIN', 10, ?, 'S', ?)"),
                    {--pgt, fat.Dados.iCod, QString::fromLatin1(k.pagamento)});
        b.msg.respostas = {true};
        EXPECT_EQ(fat.Cancelar(), k.cancela) << k.numero;
        EXPECT_EQ(Conta(b, s("SELECT COUNT(*) FROM TAB_FATURA WHERE CM_COD_FATURA = ?"), {fat.Dados.iCod > 0 ? fat.Dados.iCod : -99}),
                  k.cancela ? 0 : 1);
    }
    EXPECT_EQ(Conta(b, s("SELECT COUNT(*) FROM TAB_PGT_VND WHERE CM_COD_PGT < 0")), 2);
}

// "Remover" refuses, as "Cancelar" does, an invoice with a number or with payments of its own:
// the document sent back to the cash could be invoiced and paid again while its payments stay
// here. The refusal leaves the item and the document's status; without either it removes.
TEST_F(TFixtureFaturaTest, RemoverRecusaFaturaNumeradaOuPaga)
{
    const struct {
        const char* numero;
        const char* pagamento; // CM_PRO_CES of a payment of its own; null: none
        bool remove;
    } casos[] = {{"0", nullptr, true}, {"12", nullptr, false}, {"0", "S", false}, {"0", "N", false}};
    int pgt = -1, os = 30;
    for (const auto& k : casos) {
        SCOPED_TRACE(std::string(k.numero) + (k.pagamento ? k.pagamento : "-"));
        OsFaturaTest(b, ++os, 100, s("CAIXA"));
        TFatura& fat = Fatura();
        ASSERT_EQ(fat.AdicionaDocumentos({{s("OS"), os, TCentavos::DeCentavos(10000), QString::number(os)}}, false), 1);
        Executa(b, s("UPDATE TAB_FATURA SET CM_NUM_ERO = ? WHERE CM_COD_FATURA = ?"), {QString::fromLatin1(k.numero), fat.Dados.iCod});
        if (k.pagamento)
            Executa(b, s("INSERT INTO TAB_PGT_VND (CM_COD_PGT, CM_TIP_PGT, CM_VAL_PGT, CM_COD_FATURA, CM_BAX_PGT, CM_PRO_CES) "
                         "VALUES (?, 'DIN', 100, ?, 'S', ?)"),
                    {--pgt, fat.Dados.iCod, QString::fromLatin1(k.pagamento)});
        b.msg.ditas.clear();
        b.msg.respostas = {true};
        EXPECT_EQ(fat.Remove(0), k.remove);
        EXPECT_EQ(StatusFaturaTest(b, "TAB_CAD_OS", "CM_COD_OS", os), k.remove ? s("CAIXA") : s("FATURADA"));
        EXPECT_EQ(Conta(b, s("SELECT COUNT(*) FROM TAB_ITENS_FATURA WHERE CM_COD_FATURA = ?"), {fat.Dados.iCod}), k.remove ? 0 : 1);
        if (!k.remove)
            EXPECT_TRUE(b.msg.Textos().join(QLatin1Char('|')).contains(s("não pode ser removido")))
                << b.msg.Textos().join(QLatin1Char('|')).toStdString();
    }
}

// Adding to an invoice another station has meanwhile concluded (it has a number): the documents
// and the loose items are refused from the invoice form, as removing is, so no document is made
// FATURADA on an invoice already paid; a registered customer's invoice without a number adds.
TEST_F(TFixtureFaturaTest, AdicionarRecusaFaturaNumerada)
{
    for (const char* numero : {"0", "12"}) {
        SCOPED_TRACE(numero);
        TFatura& fat = Fatura();
        Executa(b, s("UPDATE TAB_FATURA SET CM_NUM_ERO = ? WHERE CM_COD_FATURA = ?"), {QString::fromLatin1(numero), fat.Dados.iCod});
        const bool numerada = QLatin1String(numero) != QLatin1String("0");
        for (bool carteira : {false, true})
            EXPECT_EQ(fat.RecusaAdicionar(carteira).contains(s("já foi emitida")), numerada) << fat.RecusaAdicionar(carteira).toStdString();
        EXPECT_EQ(fat.RecusaConcluida().contains(s("já foi emitida")), numerada);
        EXPECT_EQ(fat.RecusaConcluida().isEmpty(), !numerada);
    }
}

// The surcharge and the discount of an invoice another station concluded meanwhile (it has a
// number) are refused from the form: its payments were settled on the total it had. Neither the
// prompt opens nor the stored values change, whether the number came before the press or while the
// prompt was open.
TEST_F(TFixtureFaturaTest, AcrescimoEDescontoRecusamFaturaNumerada)
{
    OsFaturaTest(b, 10, 100, s("CAIXA"));
    TFatura& fat = Fatura();
    ASSERT_EQ(fat.AdicionaDocumentos({{s("OS"), 10, TCentavos::DeCentavos(10000), s("10")}}, false), 1);
    const QString antes = s("100.00|0.00|0.00|100.00");
    const auto linha = [&] {
        return Linhas(b, s("SELECT CM_SUB_TOT, CM_TOT_ACR, CM_TOT_DES, CM_TOT_TAL FROM TAB_FATURA WHERE CM_COD_FATURA = ?"),
                      {fat.Dados.iCod})
            .value(0);
    };
    for (bool duranteOPedido : {false, true})
        for (bool acrescimo : {false, true}) {
            SCOPED_TRACE(std::to_string(duranteOPedido) + std::to_string(acrescimo));
            Executa(b, s("UPDATE TAB_FATURA SET CM_NUM_ERO = ? WHERE CM_COD_FATURA = ?"), {duranteOPedido ? 0 : 12, fat.Dados.iCod});
            int pedidos = 0;
            fat.AbreJanela = [&](const QString&, const Janelas::Propriedades&) {
                ++pedidos;
                if (duranteOPedido)
                    Executa(b, s("UPDATE TAB_FATURA SET CM_NUM_ERO = 12 WHERE CM_COD_FATURA = ?"), {fat.Dados.iCod});
                b.dm->dValorInformado = 5;
                return 1;
            };
            b.msg.ditas.clear();
            EXPECT_FALSE(acrescimo ? fat.Acrescimo() : fat.Desconto());
            EXPECT_EQ(pedidos, duranteOPedido ? 1 : 0);
            EXPECT_EQ(linha(), antes);
            EXPECT_TRUE(b.msg.Textos().join(QLatin1Char('|')).contains(s("já foi emitida")))
                << b.msg.Textos().join(QLatin1Char('|')).toStdString();
        }
}

// A document whose value changed after the list was read (reopened, changed and sent back by
// another station) enters the invoice at the value it has when it is claimed, kind by kind: an
// insured order at its deductible, a plain order and a sale at their totals.
TEST_F(TFixtureFaturaTest, DocumentoEntraPeloValorQueTemAoSerIncluido)
{
    OsFaturaTest(b, 10, 100, s("CAIXA"));
    OsFaturaTest(b, 11, 900, s("CAIXA"), 4, 80);
    VendaFaturaTest(b, 12, 30, s("CAIXA"));
    TFatura& fat = Fatura();
    // The list's values, read before the other station changed the documents.
    const QList<TDocumentoFatura> lidos{{s("OS"), 10, TCentavos::DeCentavos(10000), s("10")},
                                        {s("FRANQUIA"), 11, TCentavos::DeCentavos(8000), s("11")},
                                        {s("VENDA"), 12, TCentavos::DeCentavos(3000), s("112")}};
    Executa(b, s("UPDATE TAB_CAD_OS SET CM_VAL_TOT = 150 WHERE CM_COD_OS = 10"));
    Executa(b, s("UPDATE TAB_CAD_OS SET CM_VAL_TOT = 950, CM_FRAN_QUIA = 95.5 WHERE CM_COD_OS = 11"));
    Executa(b, s("UPDATE TAB_VND_BAL SET CM_VAL_TOT = 31.25 WHERE CM_COD_VND = 12"));
    ASSERT_EQ(fat.AdicionaDocumentos(lidos, false), 3);
    EXPECT_EQ(Linhas(b, s("SELECT CM_TIP_DOC || ':' || CM_VALOR_DOC FROM TAB_ITENS_FATURA WHERE CM_COD_FATURA = ? "
                          "ORDER BY CM_COD_ITEM_FATURA"),
                     {fat.Dados.iCod}),
              (QStringList{s("OS:150.00"), s("FRANQUIA:95.50"), s("VENDA:31.25")}));
    EXPECT_EQ(fat.Dados.iTotal.Centavos(), 15000 + 9550 + 3125);
}

// The walk-in customer: a name is required, the CPF is kept as digits only and a wrong one asks.
TEST_F(TFixtureFaturaTest, SacadoNomeECpf)
{
    TFatura fat(*b.dm);
    fat.AbreJanela = [](const QString&, const Janelas::Propriedades&) { return 1; };
    fat.Novo(true, -1);
    fat.SalvaSacado(QString(), QString());
    EXPECT_EQ(fat.Receber(), TFatura::TReceber::FocaNome);
    fat.SalvaSacado(s("maria"), s("111.444.777-36x"));
    b.msg.respostas = {false};
    EXPECT_EQ(fat.Receber(), TFatura::TReceber::FocaDocumento);
    EXPECT_EQ(b.msg.Textos().last(), s("O CPF informado está incorreto. Continuar com a conclusão da fatura?"));
    EXPECT_EQ(Linhas(b, s("SELECT CM_NOM_CLI, CM_CNPJ_CLI FROM TAB_FATURA WHERE CM_COD_FATURA = ?"), {fat.Dados.iCod}),
              QStringList{s("MARIA|11144477736")});
    fat.SalvaSacado(s("MARIA"), s("111.444.777-35"));
    EXPECT_EQ(fat.Receber(), TFatura::TReceber::Parou);
    EXPECT_EQ(b.msg.Textos().last(), s("Não é possível concluir uma FATURA sem itens."));
}

} // namespace
