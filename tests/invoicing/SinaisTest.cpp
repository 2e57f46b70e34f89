// Deposits paid in advance on a fresh database: a deposit taken from the open list (a "SINAL"
// invoice with its one item, the document staying open), taken again on the same invoice whose
// total follows the document, carried into the final invoice and folded at its conclusion,
// checked on payments, invoices, the documents' deposit amount and the cash movements together;
// the carry by document kind and its hand-back; two stations taking a first deposit at once; the
// list of documents with a deposit and its window.
#include "invoicing/EmAberto.h"
#include "invoicing/FrmComSinal.h"
#include "cash/LancamentosFatura.h"
#include "invoicing/PgtFatura.h"
#include "invoicing/Sinais.h"
#include "database/UnitOfWork.h"
#include "orders/BaseOs.h"
#include "context/DMPrincipal.h"
#include "posting/Querys1.h"
#include "support/Janela.h"

#include <QDialog>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QTableView>
#include <QVariant>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <tuple>
#include <string>
#include <vector>

using namespace BaseOs;

namespace {

constexpr int kCaixaSinais = 52;

void OsSinaisTest(TTesteBanco& b, int cod, int numero, double total, const QString& status, int cli = 7,
                  int seguradora = -1, double franquia = 0)
{
    Os(b, cod, status, total, 0);
    Executa(b, s("UPDATE TAB_CAD_OS SET CM_NUM_OS = ?, CM_COD_CLI = ?, CM_NOM_CLI = 'JOSE', CM_VEC = 'GOL', "
                 "CM_PLC_VEC = 'ABC1234', CM_COD_SEG = ?, CM_FRAN_QUIA = ? WHERE CM_COD_OS = ?"),
            {numero, cli, seguradora, franquia, cod});
}

void VendaSinaisTest(TTesteBanco& b, int cod, int numero, double total, const QString& status, int cli = 8)
{
    Executa(b, s("INSERT INTO TAB_VND_BAL (CM_COD_VND, CM_NUM_ORC, CM_COD_CLI, CM_NOM_CLI, CM_CPF_CLI, CM_TIPO, CM_STA_TUS, "
                 "CM_VAL_TOT, CM_DAT_VND) VALUES (?, ?, ?, 'MARIA', '11144477735', 'VENDA', ?, ?, CURRENT_TIMESTAMP)"),
            {cod, numero, cli, status, total});
}

class TFixtureSinais : public ::testing::Test {
protected:
    TTesteBanco b;
    int dia = -1;
    QStringList abertas;
    Janelas::Propriedades ultimas;

    void SetUp() override
    {
        b.dm->bCancelaRandom = true;
        b.dm->iCodLogado = 3;
        b.dm->sLogado = s("CAIXA1");
        Executa(b, s("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC) VALUES (7, 'JOSE DA SILVA')"));
        Executa(b, s("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC) VALUES (8, 'MARIA SOUZA')"));
        Executa(b, s("INSERT INTO TAB_CAD_CXA (CM_COD_CXA, CM_DES_CXA, CM_STA_TUS, CM_INA_TVO, CM_RES_TRI) "
                     "VALUES (?, 'Caixa', 'A', 'A', 'N')"),
                {kCaixaSinais});
        dia = b.dm->Incrementa(s("TAB_DIA_CXA"), s("CM_COD_DIA_CXA"));
        Executa(b, s("INSERT INTO TAB_DIA_CXA (CM_COD_DIA_CXA, CM_COD_CXA, CM_DIA, CM_STA_TUS) VALUES (?, ?, CURRENT_DATE, "
                     "'ABERTO')"),
                {dia, kCaixaSinais});
    }
    std::unique_ptr<TPgtFatura> Recebimento(const Janelas::Propriedades& props = {})
    {
        auto r = std::make_unique<TPgtFatura>(*b.dm);
        r->iCodCxa = kCaixaSinais;
        r->iCodDiaCxa = dia;
        for (const auto& [nome, valor] : props) {
            const QByteArray n(nome);
            if (n == "iCodPK")
                r->iCodPK = valor.toInt();
            else if (n == "sTipo")
                r->sTipo = valor.toString();
            else if (n == "bCriaFatura")
                r->bCriaFatura = valor.toBool();
            else if (n == "bCriaSinal")
                r->bCriaSinal = valor.toBool();
            else if (n == "iCodCxa")
                r->iCodCxa = valor.toInt();
            else if (n == "iCodDiaCxa")
                r->iCodDiaCxa = valor.toInt();
        }
        r->AbreJanela = [this](const QString& classe, const Janelas::Propriedades& p) {
            abertas << classe;
            ultimas = p;
            return -1;
        };
        return r;
    }
    // A cash payment as the cash dialog writes it, with its finance entry.
    void Dinheiro(int fatura, double valor)
    {
        const int cod = LancamentosFatura::NovaChavePgt(*b.dm);
        Executa(b, s("INSERT INTO TAB_PGT_VND (CM_COD_PGT, CM_TIP_PGT, CM_VAL_PGT, CM_COD_FATURA, CM_COD_CLI, CM_PAR_CEL, "
                     "CM_DAT_PGT, CM_BAX_PGT, CM_LAN_FLX, CM_PRO_CES, CM_COD_CXA, CM_COD_DIA_CAIXA, CM_COD_BCO) "
                     "VALUES (?, 'DIN', ?, ?, 7, '1/1', CURRENT_TIMESTAMP, 'S', 'N', 'N', ?, ?, 1)"),
                {cod, valor, fatura, kCaixaSinais, dia});
        if (!b.dm->DM1)
            b.dm->DM1 = new TFrmQuerys1(*b.dm, b.dm.get());
        b.dm->DM1->LancaRecebimento(cod);
    }
    // Receiving as it runs in its window: shown, a cash payment entered, concluded.
    void Recebe(TPgtFatura& r, double valor)
    {
        ASSERT_TRUE(r.Mostra()) << b.msg.Textos().join(QLatin1Char('\n')).toStdString();
        Dinheiro(r.icodFatura, valor);
        r.AbrePagamentos();
        r.RecalcFatura();
        b.msg.respostas = {true};
        EXPECT_TRUE(r.Concluir()) << b.msg.Textos().join(QLatin1Char('\n')).toStdString();
    }
    // A deposit invoice of one document, with one processed cash payment; its key.
    int Sinal(int cod, const QString& tipo, int os, int vnd, double pago)
    {
        Executa(b, s("INSERT INTO TAB_FATURA (CM_COD_FATURA, CM_COD_CLI, CM_COD_FOR, CM_STA_TUS, CM_TIPO_FATURA, CM_NUM_ERO, "
                     "CM_SUB_TOT, CM_TOT_ACR, CM_TOT_DES, CM_TOT_TAL) VALUES (?, 7, -1, 'EM', 'SINAL', ?, 0, 0, 0, 0)"),
                {cod, cod});
        Executa(b, s("INSERT INTO TAB_ITENS_FATURA (CM_COD_ITEM_FATURA, CM_COD_FATURA, CM_TIP_DOC, CM_COD_OS, CM_COD_VND, "
                     "CM_COD_REC_AVU, CM_VALOR_DOC, CM_CART_ERA) VALUES (?, ?, ?, ?, ?, -1, 0, 'N')"),
                {cod, cod, tipo, os, vnd});
        Executa(b, s("INSERT INTO TAB_PGT_VND (CM_COD_PGT, CM_TIP_PGT, CM_VAL_PGT, CM_COD_FATURA, CM_BAX_PGT, CM_PRO_CES) "
                     "VALUES (?, 'DIN', ?, ?, 'S', 'S')"),
                {-cod, pago, cod});
        return cod;
    }
    QStringList Faturas()
    {
        return Linhas(b, s("SELECT CM_TIPO_FATURA, CM_STA_TUS, CM_COD_CLI, CM_TOT_TAL, CM_NOM_CLI FROM TAB_FATURA "
                           "ORDER BY CM_COD_FATURA"));
    }
    QStringList Pagamentos(int fatura)
    {
        return Linhas(b, s("SELECT CM_VAL_PGT, CM_PRO_CES, CM_COD_FATURA_SINAL FROM TAB_PGT_VND WHERE CM_COD_FATURA = ? "
                           "ORDER BY CM_COD_PGT"),
                      {fatura});
    }
    QString SinalOs(int os)
    {
        return Linhas(b, s("SELECT CM_STA_TUS, CM_VAL_SINAL FROM TAB_CAD_OS WHERE CM_COD_OS = ?"), {os}).value(0);
    }
};

// The whole road of a deposit: taken from the open list (the order stays open), taken again on
// the same deposit invoice after the order's total changed, carried into the order's invoice and
// folded at its conclusion. The cash gets each payment once.
TEST_F(TFixtureSinais, SinalAteAFaturaFinal)
{
    OsSinaisTest(b, 10, 123, 300, s("EM ABERTO"));
    double pagar = 100;
    TEmAberto lista(*b.dm);
    lista.iCodCxa = kCaixaSinais;
    lista.iCodDiaCxa = dia;
    lista.AbreJanela = [&](const QString& classe, const Janelas::Propriedades& props) {
        EXPECT_EQ(classe, s("TFrmPgtFatura"));
        auto r = Recebimento(props);
        Recebe(*r, pagar);
        return int(QDialog::Accepted);
    };
    ASSERT_FALSE(lista.Mostra());
    ASSERT_EQ(lista.Linhas.size(), 1);
    EXPECT_TRUE(lista.Seleciona(0));
    const int sinal = b.Valor(s("SELECT CM_COD_FATURA FROM TAB_FATURA")).toInt();
    EXPECT_EQ(Faturas(), QStringList{s("SINAL|EM|7|300.00|-")});
    EXPECT_EQ(Linhas(b, s("SELECT CM_TIP_DOC, CM_COD_OS, CM_COD_VND, CM_VALOR_DOC FROM TAB_ITENS_FATURA")),
              QStringList{s("OS|10|-1|300.00")});
    EXPECT_EQ(SinalOs(10), s("EM ABERTO|100.00"));
    EXPECT_EQ(Pagamentos(sinal), QStringList{s("100.00|S|-")});

    Executa(b, s("UPDATE TAB_CAD_OS SET CM_VAL_TOT = 350 WHERE CM_COD_OS = 10"));
    pagar = 50;
    EXPECT_TRUE(lista.Seleciona(0));
    EXPECT_EQ(Faturas(), QStringList{s("SINAL|EM|7|350.00|-")});
    EXPECT_EQ(Linhas(b, s("SELECT CM_VALOR_DOC FROM TAB_ITENS_FATURA")), QStringList{s("350.00")});
    EXPECT_EQ(SinalOs(10), s("EM ABERTO|150.00"));

    // The order invoiced for good: the deposit's payments come in, still processed.
    auto final = Recebimento({{"iCodPK", 10}, {"sTipo", s("OS")}, {"bCriaFatura", true}});
    ASSERT_TRUE(final->Mostra());
    EXPECT_EQ(Pagamentos(final->icodFatura), (QStringList{s("100.00|S|%1").arg(sinal), s("50.00|S|%1").arg(sinal)}));
    EXPECT_EQ(final->iTotalLancar.Centavos(), 20000);
    Dinheiro(final->icodFatura, 200);
    final->AbrePagamentos();
    final->RecalcFatura();
    b.msg.respostas = {true};
    ASSERT_TRUE(final->Concluir()) << b.msg.Textos().join(QLatin1Char('\n')).toStdString();

    EXPECT_EQ(Faturas(), QStringList{s("NORMAL|EM|7|350.00|-")});
    EXPECT_EQ(Pagamentos(final->icodFatura), (QStringList{s("100.00|S|-"), s("50.00|S|-"), s("200.00|S|-")}));
    EXPECT_EQ(SinalOs(10), s("QUITADA|0.00"));
    EXPECT_EQ(Linhas(b, s("SELECT CM_TIPO, SUM(CM_VALOR), COUNT(*) FROM TAB_MOVIMENTO_CAIXA WHERE CM_COD_DIA_CXA = ? "
                          "GROUP BY CM_TIPO"),
                     {dia}),
              QStringList{s("DIN|350.00|3")});
}

// The carry by kind: an order, a deductible (found under its order's key) and a sale bring their
// deposits; a loose receipt and an order without deposit bring none; a second carry finds nothing;
// handed back, then carried and folded for good. A deposit invoice never carries.
TEST_F(TFixtureSinais, CarregaPorTipoDevolveEConclui)
{
    OsSinaisTest(b, 10, 10, 100, s("FATURADA"));
    OsSinaisTest(b, 11, 11, 900, s("FATURADA"), 7, 5, 80);
    OsSinaisTest(b, 12, 12, 50, s("FATURADA"));
    VendaSinaisTest(b, 20, 20, 60, s("FATURADA"));
    Executa(b, s("UPDATE TAB_CAD_OS SET CM_VAL_SINAL = 1 WHERE CM_COD_OS IN (10, 11)"));
    Executa(b, s("UPDATE TAB_VND_BAL SET CM_VAL_SINAL = 1 WHERE CM_COD_VND = 20"));
    const int a = Sinal(900, s("OS"), 10, -1, 40), f = Sinal(901, s("FRANQUIA"), 11, -1, 30),
              v = Sinal(902, s("VENDA"), -1, 20, 20), avulso = Sinal(903, s("AVULSO"), -1, -1, 5);
    Executa(b, s("INSERT INTO TAB_FATURA (CM_COD_FATURA, CM_COD_CLI, CM_COD_FOR, CM_STA_TUS, CM_TIPO_FATURA, CM_SUB_TOT, "
                 "CM_TOT_ACR, CM_TOT_DES, CM_TOT_TAL) VALUES (1, 7, -1, 'RC', 'NORMAL', 0, 0, 0, 0)"));
    int item = 1;
    for (const auto& [tipo, os, vnd, rec] : std::vector<std::tuple<const char*, int, int, int>>{
             {"OS", 10, -1, -1}, {"FRANQUIA", 11, -1, -1}, {"OS", 12, -1, -1}, {"VENDA", -1, 20, -1}, {"RECIBO", -1, -1, 5}})
        Executa(b, s("INSERT INTO TAB_ITENS_FATURA (CM_COD_ITEM_FATURA, CM_COD_FATURA, CM_TIP_DOC, CM_COD_OS, CM_COD_VND, "
                     "CM_COD_REC_AVU, CM_VALOR_DOC, CM_CART_ERA) VALUES (?, 1, ?, ?, ?, ?, 0, 'N')"),
                {item++, QString::fromLatin1(tipo), os, vnd, rec});

    EXPECT_EQ(TSinais::VerificaSinais(*b.dm, 1), 3);
    EXPECT_EQ(Pagamentos(1), (QStringList{s("20.00|S|902"), s("30.00|S|901"), s("40.00|S|900")}));
    EXPECT_EQ(Pagamentos(avulso), QStringList{s("5.00|S|-")});
    EXPECT_EQ(TSinais::VerificaSinais(*b.dm, 1), 0);
    EXPECT_EQ(TSinais::VerificaSinais(*b.dm, a), 0);

    TSinais::DevolveSinais(*b.dm, 1);
    EXPECT_TRUE(Pagamentos(1).isEmpty());
    for (int sinal : {a, f, v})
        EXPECT_EQ(Pagamentos(sinal).size(), 1) << sinal;

    EXPECT_EQ(TSinais::VerificaSinais(*b.dm, 1), 3);
    {
        // The final invoice's conclusion.
        TUnitOfWork u(b.dm->DBAUTO());
        TSinais::ConcluiSinais(*b.dm, 1);
        u.Confirma();
    }
    EXPECT_EQ(Linhas(b, s("SELECT CM_COD_FATURA FROM TAB_FATURA ORDER BY 1")), (QStringList{s("1"), s("903")}));
    EXPECT_EQ(Pagamentos(1), (QStringList{s("20.00|S|-"), s("30.00|S|-"), s("40.00|S|-")}));
    EXPECT_EQ(Linhas(b, s("SELECT CM_VAL_SINAL FROM TAB_CAD_OS WHERE CM_COD_OS IN (10, 11) UNION ALL "
                          "SELECT CM_VAL_SINAL FROM TAB_VND_BAL WHERE CM_COD_VND = 20")),
              (QStringList{s("0.00"), s("0.00"), s("0.00")}));
}

// Finding a document's deposit again: a deductible under its order's key, the invoice's total,
// customer and item following the open document; a document no longer open changes nothing. A
// first deposit of the walk-in customer is named "CONSUMIDOR".
TEST_F(TFixtureSinais, SinalEncontradoSegueODocumento)
{
    OsSinaisTest(b, 11, 11, 900, s("EM ABERTO"), 8, 5, 80);
    const int f = Sinal(901, s("FRANQUIA"), 11, -1, 30);
    EXPECT_EQ(TSinais::VerificaTemSinal(*b.dm, s("OS"), 11), f);
    EXPECT_EQ(TSinais::VerificaTemSinal(*b.dm, s("VENDA"), 11), -1);
    EXPECT_EQ(Linhas(b, s("SELECT F.CM_COD_CLI, F.CM_SUB_TOT, F.CM_TOT_TAL, I.CM_VALOR_DOC FROM TAB_FATURA F "
                          "JOIN TAB_ITENS_FATURA I ON I.CM_COD_FATURA = F.CM_COD_FATURA")),
              QStringList{s("8|80.00|80.00|80.00")});
    Executa(b, s("UPDATE TAB_CAD_OS SET CM_STA_TUS = 'CANCELADA', CM_FRAN_QUIA = 95 WHERE CM_COD_OS = 11"));
    EXPECT_EQ(TSinais::FaturaSinal(*b.dm, s("FRANQUIA"), 11), f);
    EXPECT_EQ(TSinais::VerificaTemSinal(*b.dm, s("FRANQUIA"), 11), f);
    EXPECT_EQ(b.Valor(s("SELECT CM_TOT_TAL FROM TAB_FATURA WHERE CM_COD_FATURA = ?"), {f}).toDouble(), 80.0);

    OsSinaisTest(b, 12, 12, 70, s("EM ABERTO"), 1);
    auto r = Recebimento({{"iCodPK", 12}, {"sTipo", s("OS")}, {"bCriaFatura", true}, {"bCriaSinal", true}});
    ASSERT_TRUE(r->Mostra());
    EXPECT_TRUE(r->bSinal);
    EXPECT_EQ(Linhas(b, s("SELECT CM_TIPO_FATURA, CM_STA_TUS, CM_COD_CLI, CM_TOT_TAL, CM_NOM_CLI FROM TAB_FATURA "
                          "WHERE CM_COD_FATURA = ?"),
                     {r->icodFatura}),
              QStringList{s("SINAL|RC|1|70.00|CONSUMIDOR")});
    EXPECT_EQ(SinalOs(12), s("EM ABERTO|-"));
}

// Two stations taking a first deposit on one order at once: one deposit invoice, which both use.
TEST_F(TFixtureSinais, DuasEstacoesUmSoSinal)
{
    OsSinaisTest(b, 10, 10, 300, s("EM ABERTO"));
    std::vector<int> faturas(2, 0);
    const std::vector<std::string> erros = EstacoesJuntas(2, [&](TDMPrincipal& dm, int i) {
        dm.bCancelaRandom = true;
        TPgtFatura r(dm);
        r.iCodPK = 10;
        r.sTipo = s("OS");
        r.bCriaFatura = true;
        r.bCriaSinal = true;
        if (r.Mostra())
            faturas[size_t(i)] = r.icodFatura;
    });
    EXPECT_EQ(erros, (std::vector<std::string>{"", ""}));
    EXPECT_GT(faturas[0], 0);
    EXPECT_EQ(faturas[0], faturas[1]);
    EXPECT_EQ(Faturas(), QStringList{s("SINAL|RC|7|300.00|-")});
    EXPECT_EQ(Conta(b, s("SELECT COUNT(*) FROM TAB_ITENS_FATURA")), 1);
}

// An open order added to the invoice being received brings its deposit with it.
TEST_F(TFixtureSinais, AdicionadaDaListaTrazOSinal)
{
    OsSinaisTest(b, 10, 10, 100, s("EM ABERTO"));
    const int a = Sinal(900, s("OS"), 10, -1, 40);
    Executa(b, s("INSERT INTO TAB_FATURA (CM_COD_FATURA, CM_COD_CLI, CM_COD_FOR, CM_STA_TUS, CM_TIPO_FATURA, CM_SUB_TOT, "
                 "CM_TOT_ACR, CM_TOT_DES, CM_TOT_TAL) VALUES (1, 7, -1, 'RC', 'NORMAL', 0, 0, 0, 0)"));
    auto r = Recebimento();
    r->icodFatura = 1;
    ASSERT_TRUE(r->AbreFatura());
    r->AbreJanela = [&](const QString& classe, const Janelas::Propriedades&) {
        EXPECT_EQ(classe, s("TFrmEmAberto"));
        TEmAberto lista(*b.dm);
        lista.bAddNaFatura = true;
        lista.iCodclisel = 7;
        lista.iCodFatura = 1;
        lista.Mostra();
        EXPECT_TRUE(lista.Seleciona(0));
        return int(QDialog::Accepted);
    };
    EXPECT_TRUE(r->OsVendaEmAberto());
    EXPECT_EQ(Pagamentos(1), QStringList{s("40.00|S|%1").arg(a)});
    EXPECT_EQ(r->iTotalLancar.Centavos(), 6000);
}

// The list of documents with a deposit: open and cancelled ones, by number and customer, with
// what was paid; "Estornar selecionado" opens the refund window on the row's deposit. The window
// shows the same and gives the not-available notice when the refund window is not there.
TEST_F(TFixtureSinais, ListaComSinal)
{
    OsSinaisTest(b, 10, 123, 300, s("EM ABERTO"));
    VendaSinaisTest(b, 20, 123, 60, s("CANCELADA"));
    OsSinaisTest(b, 11, 124, 90, s("FATURADA"));
    OsSinaisTest(b, 12, 125, 50, s("EM ABERTO"));
    const int a = Sinal(900, s("OS"), 10, -1, 40);
    Sinal(901, s("VENDA"), -1, 20, 20);
    Sinal(902, s("OS"), 11, -1, 10);
    Executa(b, s("INSERT INTO TAB_PGT_VND (CM_COD_PGT, CM_TIP_PGT, CM_VAL_PGT, CM_COD_FATURA, CM_BAX_PGT, CM_PRO_CES) "
                 "VALUES (-1000, 'CAR', 2.5, 900, 'N', 'S')"));
    struct Caso {
        int cliente;
        const char* numero;
        QStringList esperado;
    };
    const QString os = s("OS|123|300.00|42.50|GOL ABC1234"), venda = s("VENDA|123|60.00|20.00|CPF:11144477735");
    for (const Caso& c : std::vector<Caso>{{0, "", {os, venda}}, {0, "123", {os, venda}}, {8, "", {venda}}, {0, "124", {}}}) {
        TComSinal l(*b.dm);
        l.iCodclisel = c.cliente;
        l.sNumero = QString::fromLatin1(c.numero);
        l.filtra();
        QStringList r;
        for (const TLinhaEmAberto& x : l.Linhas)
            r << QStringLiteral("%1|%2|%3|%4|%5")
                     .arg(x.sTipo)
                     .arg(x.iNumero)
                     .arg(QString::number(x.iTotal.Reais(), 'f', 2), QString::number(x.iSinal.Reais(), 'f', 2),
                          x.sComplemento);
        EXPECT_EQ(r, c.esperado) << c.cliente << " " << c.numero;
    }

    TComSinal l(*b.dm);
    l.AbreJanela = [this](const QString& classe, const Janelas::Propriedades& p) {
        abertas << classe;
        ultimas = p;
        return -1;
    };
    l.filtra();
    EXPECT_FALSE(l.Estorna(-1));
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Nenhuma OS/VENDA selecionada na grade.")});
    EXPECT_TRUE(l.Estorna(0));
    EXPECT_EQ(abertas, QStringList{s("TFrmPgtDevProdCli")});
    QStringList props;
    for (const auto& [nome, valor] : ultimas)
        props << QString::fromLatin1(nome) + QLatin1Char('=') + valor.toString();
    EXPECT_EQ(props, (QStringList{s("bEstornaSinal=true"), s("iCodFaturaSinal=%1").arg(a), s("iCodPK=10"), s("sTipo=OS")}));

    b.msg.ditas.clear();
    // Only the list itself: the refund window stays out, as in a program without it.
    Janelas::TEscopo semJanelas;
    const Janelas::TRegistro lista(s("TFrmComSinal"), [](TDMPrincipal& p, QWidget* pai) -> QDialog* {
        return new TFrmComSinal(p, pai);
    });
    std::unique_ptr<QDialog> janela;
    auto* w = MostraJanela<TFrmComSinal>(janela, s("TFrmComSinal"), *b.dm);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), s("RELAÇÃO DE OS/VENDAS COM SINAL"));
    auto* grade = AchaControle<QTableView>(w, "GridEmAberto");
    ASSERT_EQ(grade->model()->rowCount(), 2);
    EXPECT_EQ(grade->model()->index(0, 3).data().toString(), s("42,50"));
    if (const char* pasta = std::getenv("QUELLOX_TELAS"))
        w->grab().save(QString::fromLocal8Bit(pasta) + s("/TFrmComSinal.png"));
    AchaControle<QPushButton>(w, "BtnSelecionar")->click();
    EXPECT_EQ(b.msg.Textos(), QStringList{Janelas::kIndisponivel});
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(grade->model()->rowCount(), 2);
}

} // namespace
