// The open orders and sales on a fresh database: the list's filters; an open document added to
// the invoice being received (claimed to "FATURADA" with its item in one unit of work), one
// another station took meanwhile told and left out, one that is gone told; two stations taking one
// document at once, of which exactly one gets it; and the window driven offscreen.
#include "invoicing/EmAberto.h"
#include "invoicing/FrmEmAberto.h"
#include "orders/BaseOs.h"
#include "context/DMPrincipal.h"
#include "support/Janela.h"

#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

using namespace BaseOs;

namespace {

void OsEmAbertoTest(TTesteBanco& b, int cod, int numero, double total, const QString& status, int cli, int seguradora = -1,
                    double franquia = 0)
{
    Os(b, cod, status, total, 0);
    Executa(b, s("UPDATE TAB_CAD_OS SET CM_NUM_OS = ?, CM_COD_CLI = ?, CM_NOM_CLI = 'JOSE', CM_VEC = 'GOL', "
                 "CM_PLC_VEC = 'ABC1234', CM_COD_SEG = ?, CM_FRAN_QUIA = ? WHERE CM_COD_OS = ?"),
            {numero, cli, seguradora, franquia, cod});
}

void VendaEmAbertoTest(TTesteBanco& b, int cod, int numero, double total, const QString& status, int cli)
{
    Executa(b, s("INSERT INTO TAB_VND_BAL (CM_COD_VND, CM_NUM_ORC, CM_COD_CLI, CM_NOM_CLI, CM_CPF_CLI, CM_TIPO, CM_STA_TUS, "
                 "CM_VAL_TOT, CM_DAT_VND) VALUES (?, ?, ?, 'MARIA', '11144477735', 'VENDA', ?, ?, CURRENT_TIMESTAMP)"),
            {cod, numero, cli, status, total});
}

const char* const kOutraEstacaoEmAberto = "parece estar sendo processado por outro caixa/computador. "
                                          "Verifique e/ou tente novamente.";

class TFixtureEmAberto : public ::testing::Test {
protected:
    TTesteBanco b;

    void SetUp() override
    {
        b.dm->bCancelaRandom = true;
        b.dm->iCodLogado = 3;
        Executa(b, s("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC) VALUES (7, 'JOSE DA SILVA')"));
        Executa(b, s("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC) VALUES (8, 'MARIA SOUZA')"));
        OsEmAbertoTest(b, 10, 123, 250, s("EM ABERTO"), 7);
        OsEmAbertoTest(b, 11, 124, 900, s("EM ABERTO"), 7, 5, 80);
        OsEmAbertoTest(b, 12, 125, 40, s("CAIXA"), 7);
        VendaEmAbertoTest(b, 20, 123, 99.9, s("EM ABERTO"), 8);
        VendaEmAbertoTest(b, 21, 126, 10, s("FATURADA"), 7);
    }
    // An invoice being received for the customer, without items.
    int Fatura(int cod, int cli = 7)
    {
        Executa(b, s("INSERT INTO TAB_FATURA (CM_COD_FATURA, CM_COD_CLI, CM_COD_FOR, CM_STA_TUS, CM_TIPO_FATURA, CM_SUB_TOT, "
                     "CM_TOT_ACR, CM_TOT_DES, CM_TOT_TAL) VALUES (?, ?, -1, 'RC', 'NORMAL', 0, 0, 0, 0)"),
                {cod, cli});
        return cod;
    }
    static QStringList Mostradas(const TEmAberto& e)
    {
        QStringList r;
        for (const TLinhaEmAberto& l : e.Linhas)
            r << QStringLiteral("%1|%2|%3|%4|%5")
                     .arg(l.sTipo)
                     .arg(l.iNumero)
                     .arg(QString::number(l.iTotal.Reais(), 'f', 2), l.sComplemento)
                     .arg(l.iCodCli);
        return r;
    }
    int Linha(const TEmAberto& e, int iCodPK)
    {
        for (int i = 0; i < e.Linhas.size(); ++i)
            if (e.Linhas[i].iCodPK == iCodPK)
                return i;
        return -1;
    }
    QStringList Itens(int fatura)
    {
        return Linhas(b, s("SELECT CM_TIP_DOC, CM_COD_OS, CM_COD_VND, CM_COD_REC_AVU, CM_VALOR_DOC, CM_CART_ERA "
                           "FROM TAB_ITENS_FATURA WHERE CM_COD_FATURA = ? ORDER BY CM_COD_ITEM_FATURA"),
                      {fatura});
    }
};

// The list by customer and by number: an insured open order only as its deductible, an uninsured
// one as "OS", an open sale with its CPF; documents in any other status never.
TEST_F(TFixtureEmAberto, FiltrosDaLista)
{
    const QString os = s("OS|123|250.00|GOL ABC1234|7"), franquia = s("FRANQUIA|124|80.00|GOL ABC1234|7"),
                  venda = s("VENDA|123|99.90|CPF:11144477735|8");
    struct Caso {
        int cliente;
        const char* numero;
        QStringList esperado;
        const char* nome;
    };
    const std::vector<Caso> casos{
        {0, "", {os, venda, franquia}, "TODOS"},
        {7, "", {os, franquia}, "JOSE DA SILVA"},
        {0, "123", {os, venda}, "TODOS"},
        {8, "123", {venda}, "MARIA SOUZA"},
        {0, "125", {}, "TODOS"},
        {0, "99999999999", {}, "TODOS"},
    };
    for (const Caso& c : casos) {
        TEmAberto e(*b.dm);
        e.iCodclisel = c.cliente;
        e.sNumero = QString::fromLatin1(c.numero);
        e.filtra();
        EXPECT_EQ(Mostradas(e), c.esperado) << c.cliente << " " << c.numero;
        EXPECT_EQ(e.NomeCliente(), QString::fromLatin1(c.nome));
    }
    // Deposit mode lists every customer whatever the opener set.
    TEmAberto sinal(*b.dm);
    sinal.iCodclisel = 7;
    EXPECT_FALSE(sinal.Mostra());
    EXPECT_EQ(sinal.Linhas.size(), 3);
}

// Deposit mode: the chosen document goes to invoice receiving to make or reopen its deposit
// invoice on the cash screen's register and day, at once when the opener chose it already.
TEST_F(TFixtureEmAberto, SinalAbreORecebimento)
{
    QStringList abertas;
    TEmAberto e(*b.dm);
    e.iCodCxa = 51;
    e.iCodDiaCxa = 9;
    e.bSelecionar = true;
    e.sTipo = s("FRANQUIA");
    e.iCodPK = 11;
    e.AbreJanela = [&](const QString& classe, const Janelas::Propriedades& props) {
        QStringList p;
        for (const auto& [nome, valor] : props)
            p << QString::fromLatin1(nome) + QLatin1Char('=') + valor.toString();
        abertas << classe + QLatin1Char(':') + p.join(QLatin1Char(','));
        return int(QDialog::Accepted);
    };
    EXPECT_TRUE(e.Mostra());
    EXPECT_FALSE(e.bSelecionar);
    EXPECT_TRUE(e.Seleciona(0));
    const QString props = s("bCriaFatura=true,bCriaSinal=true,iCodCxa=51,iCodDiaCxa=9,dTrocoAnt=0");
    EXPECT_EQ(abertas, (QStringList{s("TFrmPgtFatura:iCodPK=11,sTipo=FRANQUIA,") + props,
                                    s("TFrmPgtFatura:iCodPK=10,sTipo=OS,") + props}));
    EXPECT_EQ(Conta(b, s("SELECT COUNT(*) FROM TAB_FATURA")), 0);
    EXPECT_EQ(Linhas(b, s("SELECT CM_STA_TUS FROM TAB_CAD_OS WHERE CM_COD_OS IN (10, 11)")),
              (QStringList{s("EM ABERTO"), s("EM ABERTO")}));
}

// Add mode: the chosen open document is "FATURADA" and an item of the invoice with its value now;
// one another station took after the list was read is told and left out of the list (the claim
// waits behind "Aguarde" unless NoDelay.txt); a document that is gone gives its notice; an empty
// choice is refused.
TEST_F(TFixtureEmAberto, AdicionaNaFatura)
{
    const int fatura = Fatura(1);
    TEmAberto e(*b.dm);
    e.bAddNaFatura = true;
    e.iCodclisel = 7;
    e.iCodFatura = fatura;
    EXPECT_FALSE(e.Mostra());
    ASSERT_EQ(e.Linhas.size(), 2);

    EXPECT_FALSE(e.Seleciona(-1));
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Nenhuma  OS/VENDA selecionada na grade.")});
    b.msg.ditas.clear();

    Executa(b, s("UPDATE TAB_CAD_OS SET CM_FRAN_QUIA = 85 WHERE CM_COD_OS = 11"));
    EXPECT_TRUE(e.Seleciona(Linha(e, 11)));
    EXPECT_EQ(Itens(fatura), QStringList{s("FRANQUIA|11|-1|-1|85.00|N")});
    EXPECT_EQ(Linhas(b, s("SELECT CM_STA_TUS, CM_CAIXA_CARTEIRA FROM TAB_CAD_OS WHERE CM_COD_OS = 11")),
              QStringList{s("FATURADA|-1")});

    e.filtra();
    ASSERT_EQ(e.Linhas.size(), 1);
    EXPECT_TRUE(b.msg.aguarde.isEmpty()); // NoDelay.txt: no wait
    // Without it the claim waits behind "Aguarde" first.
    b.dm->bCancelaRandom = false;
    Executa(b, s("UPDATE TAB_CAD_OS SET CM_STA_TUS = 'CAIXA' WHERE CM_COD_OS = 10"));
    EXPECT_FALSE(e.Seleciona(Linha(e, 10)));
    EXPECT_EQ(b.msg.aguarde, QStringList{s("Aguarde")});
    b.dm->bCancelaRandom = true;
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Essa OS ") + s(kOutraEstacaoEmAberto)});
    EXPECT_TRUE(e.Linhas.isEmpty());
    EXPECT_EQ(Itens(fatura).size(), 1);
    EXPECT_EQ(Linhas(b, s("SELECT CM_STA_TUS FROM TAB_CAD_OS WHERE CM_COD_OS = 10")), QStringList{s("CAIXA")});
    b.msg.ditas.clear();

    EXPECT_FALSE(e.Adiciona(s("VENDA"), 999));
    EXPECT_EQ(b.msg.Textos(), QStringList{s("A VENDA selecionada não foi encontrada.")});
    EXPECT_EQ(Itens(fatura).size(), 1);
}

// Two stations adding the same open order to their own invoices at once: exactly one item, in
// the winner's invoice; the other station is told.
TEST_F(TFixtureEmAberto, DuasEstacoesUmDocumento)
{
    Fatura(1);
    Fatura(2);
    std::vector<int> ganhou(2, 0);
    std::vector<QStringList> ditas(2);
    const std::vector<std::string> erros = EstacoesJuntas(2, [&](TDMPrincipal& dm, int i) {
        dm.bCancelaRandom = true;
        TEmAberto e(dm);
        e.bAddNaFatura = true;
        e.iCodclisel = 7;
        e.iCodFatura = i + 1;
        ganhou[size_t(i)] = e.Adiciona(s("OS"), 10) ? 1 : 0;
        ditas[size_t(i)] = static_cast<TMensagensRoteiro&>(dm.Mensagens()).Textos();
    });
    EXPECT_EQ(erros, (std::vector<std::string>{"", ""}));
    ASSERT_EQ(ganhou[0] + ganhou[1], 1);
    const size_t venceu = ganhou[0] ? 0 : 1;
    EXPECT_TRUE(ditas[venceu].isEmpty());
    EXPECT_EQ(ditas[1 - venceu], QStringList{s("Essa OS ") + s(kOutraEstacaoEmAberto)});
    EXPECT_EQ(Linhas(b, s("SELECT CM_COD_FATURA FROM TAB_ITENS_FATURA WHERE CM_COD_OS = 10")),
              QStringList{QString::number(int(venceu) + 1)});
}

// The window in add mode as invoice receiving opens it: the invoice's customer, no way to change
// it, the number typed and Enter, the row chosen by Enter on the grid, then closed by its timer.
TEST_F(TFixtureEmAberto, JanelaNoModoAdicionar)
{
    const int fatura = Fatura(1);
    std::unique_ptr<QDialog> janela;
    auto* w = MostraJanela<TFrmEmAberto>(janela, s("TFrmEmAberto"), *b.dm, nullptr,
                                         {{"bAddNaFatura", true}, {"iCodclisel", 7}, {"iCodFatura", fatura}});
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), s("RELAÇÃO DE OS/VENDAS EM ABERTO"));
    EXPECT_EQ(AchaControle<QLineEdit>(w, "EdtCliente")->text(), s("JOSE DA SILVA"));
    EXPECT_FALSE(AchaControle<QPushButton>(w, "ImgCliente")->isVisible());
    EXPECT_FALSE(AchaControle<QPushButton>(w, "BtnTodos")->isVisible());
    auto* grade = AchaControle<QTableView>(w, "GridEmAberto");
    EXPECT_EQ(grade->model()->rowCount(), 2);
    if (const char* pasta = std::getenv("QUELLOX_TELAS"))
        w->grab().save(QString::fromLocal8Bit(pasta) + s("/TFrmEmAberto.png"));

    auto* numero = AchaControle<QLineEdit>(w, "EdtNumero");
    DigitaEm(numero, s("12a3"));
    EXPECT_EQ(numero->text(), s("123"));
    QTest::keyClick(numero, Qt::Key_Return);
    ASSERT_EQ(grade->model()->rowCount(), 1);
    EXPECT_EQ(grade->model()->index(0, 0).data().toString(), s("OS"));
    EXPECT_EQ(grade->model()->index(0, 2).data().toString(), s("250,00"));
    EXPECT_TRUE(grade->hasFocus());
    QTest::keyClick(grade, Qt::Key_Return);
    EXPECT_EQ(Itens(fatura), QStringList{s("OS|10|-1|-1|250.00|N")});
    EXPECT_TRUE(QTest::qWaitFor([w] { return !w->isVisible(); }, 5000));
    EXPECT_EQ(w->result(), int(QDialog::Accepted));
}

} // namespace
