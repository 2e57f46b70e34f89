// The fill-in defaults of NF-e (per use), NFC-e and SAT CF-e: their first-opening values, the
// situation lists each document allows, the save's checks in order with their messages, the row
// stored and read back through the windows, deletion, the notice flags and the notice window.
#include "fiscal/comum/FrmInfoPreencheNF.h"
#include "fiscal/comum/FrmPadraoPreenchimento.h"
#include "fiscal/comum/PadroesPreenchimento.h"
#include "core/Utf8.h"
#include "ui/Editores.h"
#include "support/Ambiente.h"
#include "support/Janela.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

class Padroes : public ::testing::Test {
protected:
    TTesteBanco b;
    std::unique_ptr<QDialog> janela;

    QString flag(const char* coluna)
    {
        return b.Valor(QStringLiteral("SELECT %1 FROM TAB_CON_FIG").arg(QString::fromLatin1(coluna))).toString().trimmed();
    }
    QStringList codigos(QComboBox* c)
    {
        QStringList r;
        for (int i = 0; i < c->count(); ++i)
            r << c->itemData(i).toString();
        return r;
    }
    // A default that passes every check.
    static void completa(TPadraoPreenchimento& p)
    {
        p.cfop = QStringLiteral("5102");
        p.origem = QStringLiteral("0");
        p.cstCsosn = QStringLiteral("102");
        p.cstPis = QStringLiteral("01");
        p.cstCofins = QStringLiteral("01");
    }
    static void escolhe(QComboBox* c, const QString& codigo)
    {
        const int i = c->findData(codigo);
        ASSERT_GE(i, 0) << codigo.toStdString();
        c->setCurrentIndex(i);
        emit c->activated(i);
    }
    static void escolheTexto(QComboBox* c, const QString& texto)
    {
        const int i = c->findText(texto);
        ASSERT_GE(i, 0) << texto.toStdString();
        c->setCurrentIndex(i);
        emit c->activated(i);
    }
};

TEST_F(Padroes, FirstOpeningStartsAnUnsavedDefaultAsEachDocumentDoes)
{
    // Only a "SAÍDA" default: "ENTRADA" starts a new one.
    TPadroesPreenchimento saida(*b.dm, TTipoPadrao::NFe);
    saida.Abre(s("SAÍDA"));
    completa(saida.Padrao);
    ASSERT_TRUE(saida.Salva());

    struct Caso {
        const char* classe;
        Janelas::Propriedades propriedades;
        const char* calculo;   // PIS and COFINS
        const char* calculoST; // nullptr: no ST pair
        const char* cfop;
        const char* cfop2;
    };
    const Caso casos[] = {
        {"TFrmPadraoNFE", {{"sTipo", s("ENTRADA")}}, "Percentual", "Não calcular", "", ""},
        {"TFrmPadraoNFCE", {}, "Não calcular", nullptr, "", ""},
        // A four-digit products CFOP is taken, a two-digit services one is not.
        {"TFrmPadraoSAT", {{"sCFOPProd", QStringLiteral(" 5405 ")}, {"sCFOPServ", QStringLiteral("59")}}, "Percentual",
         "Não informar", "5405", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.classe);
        auto* w = MostraJanela<TFrmPadraoPreenchimento>(janela, QString::fromLatin1(c.classe), *b.dm, nullptr, c.propriedades);
        ASSERT_NE(w, nullptr);
        EXPECT_FALSE(w->Dados.Existe());
        EXPECT_FALSE(w->BtnApagar->isVisible());
        EXPECT_EQ(w->CmbCalculo[TPadraoPreenchimento::PIS]->currentText(), s(c.calculo));
        EXPECT_EQ(w->CmbCalculo[TPadraoPreenchimento::COFINS]->currentText(), s(c.calculo));
        if (c.calculoST) {
            EXPECT_EQ(w->CmbCalculo[TPadraoPreenchimento::PISST]->currentText(), s(c.calculoST));
            EXPECT_EQ(w->CmbCalculo[TPadraoPreenchimento::COFINSST]->currentText(), s(c.calculoST));
            EXPECT_FALSE(w->PnlPercent[TPadraoPreenchimento::PISST]->isVisible());
            EXPECT_FALSE(w->PnlValor[TPadraoPreenchimento::PISST]->isVisible());
        } else {
            EXPECT_EQ(w->CmbCalculo[TPadraoPreenchimento::PISST], nullptr);
        }
        EXPECT_EQ(w->EdtCFOP->text(), QString::fromLatin1(c.cfop));
        EXPECT_EQ(w->EdtCFOP2->text(), QString::fromLatin1(c.cfop2));
        for (const auto& g : w->Dados.Padrao.grupos) {
            EXPECT_EQ(g.percentual, 0);
            EXPECT_EQ(g.valor, TCentavos());
        }
        EXPECT_EQ(w->CmbOrigem->currentIndex(), -1);
        janela->hide();
    }
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT COUNT(*) FROM TAB_PADROES_NFE")).toInt(), 1);
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT COUNT(*) FROM TAB_PADROES_SAT")).toInt(), 0);
}

TEST_F(Padroes, SituationListsFollowTheDocument)
{
    struct Caso {
        const char* classe;
        QStringList icms;
        const char* primeiroPis;
    };
    const QStringList nfce = {"102", "300", "500", "900", "00", "20", "40", "41", "60"};
    const QStringList sat = {"102", "300", "500", "900", "00", "20", "40", "41", "50", "60", "90"};
    const Caso casos[] = {{"TFrmPadraoNFE", {}, "01"}, {"TFrmPadraoNFCE", nfce, "-1"}, {"TFrmPadraoSAT", sat, "01"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.classe);
        auto* w = MostraJanela<TFrmPadraoPreenchimento>(janela, QString::fromLatin1(c.classe), *b.dm);
        ASSERT_NE(w, nullptr);
        const QStringList icms = codigos(w->CmbCST);
        if (c.icms.isEmpty()) {
            EXPECT_EQ(icms.size(), b.Valor(QStringLiteral("SELECT COUNT(*) FROM TAB_SITU_TRIB")).toInt());
            EXPECT_TRUE(icms.contains(QStringLiteral("101")) && icms.contains(QStringLiteral("10")));
        } else {
            // In the table's own order, and never 101 or 10 where the document takes none.
            EXPECT_EQ(QSet<QString>(icms.begin(), icms.end()), QSet<QString>(c.icms.begin(), c.icms.end()));
            EXPECT_EQ(icms.first(), QStringLiteral("102"));
        }
        ASSERT_GT(w->CmbCSTPIS->count(), 0);
        EXPECT_EQ(w->CmbCSTPIS->itemData(0).toString(), QString::fromLatin1(c.primeiroPis));
        EXPECT_EQ(codigos(w->CmbCSTPIS), codigos(w->CmbCSTCOFINS));
        janela->hide();
    }
    auto* w = MostraJanela<TFrmPadraoPreenchimento>(janela, QStringLiteral("TFrmPadraoNFCE"), *b.dm);
    EXPECT_EQ(w->CmbCSTPIS->itemText(0), s("NÃO INFORMAR"));
}

TEST_F(Padroes, SaveChecksInOrderAndWritesNothingWhenOneFails)
{
    using G = TPadraoPreenchimento;
    struct Caso {
        TTipoPadrao tipo;
        std::function<void(TPadraoPreenchimento&)> muda;
        const char* mensagem; // nullptr: the default is saved
    };
    const auto valor = [](int g, const char* modo, double pct, qint64 centavos) {
        return [=](TPadraoPreenchimento& p) {
            p.grupos[g].calculo = s(modo);
            p.grupos[g].percentual = pct;
            p.grupos[g].valor = TCentavos::DeCentavos(centavos);
        };
    };
    const Caso casos[] = {
        {TTipoPadrao::NFe, [](G& p) { p.cfop = QStringLiteral("  "); }, "Necessário informar o CFOP para operações internas."},
        {TTipoPadrao::NFCe, [](G& p) { p.cfop.clear(); }, "Necessário informar o CFOP."},
        {TTipoPadrao::SAT, [](G& p) { p.cfop.clear(); }, "Necessário informar o CFOP para produtos."},
        {TTipoPadrao::NFe, [](G& p) { p.cfop = QStringLiteral("510"); }, "O CFOP de operações internas deve possuir 4 caracteres."},
        {TTipoPadrao::NFCe, [](G& p) { p.cfop = QStringLiteral("51a2"); }, "O CFOP deve ser numérico."},
        {TTipoPadrao::SAT, [](G& p) { p.cfop = QStringLiteral("-510"); }, "O CFOP de produtos deve ser numérico."},
        {TTipoPadrao::NFe, [](G& p) { p.cfop2 = QStringLiteral("610"); },
         "O CFOP de operações interestaduais, quando informado, deve possuir 4 caracteres."},
        {TTipoPadrao::NFe, [](G& p) { p.cfop2 = QStringLiteral("61O2"); },
         "O CFOP de operações interestaduais, quando informado, deve ser numérico."},
        {TTipoPadrao::NFCe, [](G& p) { p.cfop2 = QStringLiteral("59"); }, "O CFOP de Serviços, quando informado, deve possuir 4 caracteres."},
        {TTipoPadrao::SAT, [](G& p) { p.cfop2 = QStringLiteral("59x3"); }, "O CFOP de serviços, quando informado, deve ser numérico."},
        {TTipoPadrao::SAT, [](G& p) { p.aliquotaIcms = -0.01; }, "A alíquota do ICMS não pode ser menor que zero."},
        // The ICMS rate is no field of the other documents.
        {TTipoPadrao::NFe, [](G& p) { p.aliquotaIcms = -1; }, nullptr},
        {TTipoPadrao::NFe, [](G& p) { p.origem.clear(); p.cstCsosn.clear(); }, "Necessário escolher uma ORIGEM."},
        {TTipoPadrao::NFe, [](G& p) { p.cstCsosn.clear(); p.cstPis.clear(); }, "Necessário escolher um CSOSN/CST."},
        {TTipoPadrao::NFe, [](G& p) { p.cstPis.clear(); }, "Necessário escolher a situação tributária do PIS."},
        {TTipoPadrao::NFe, valor(G::PIS, "", 0, 0), "Necessário escolher o tipo de cálculo do PIS."},
        {TTipoPadrao::NFe, valor(G::PIS, "Percentual", -1, 0), "O percentual do PIS não pode ser menor que zero."},
        {TTipoPadrao::NFe, valor(G::PIS, "Valor", 0, -1), "O valor do PIS não pode ser menor que zero."},
        // Only the field of the chosen mode must not be negative.
        {TTipoPadrao::NFe, valor(G::PIS, "Valor", -5, 0), nullptr},
        {TTipoPadrao::NFe, valor(G::PIS, "Não calcular", -5, -5), nullptr},
        {TTipoPadrao::NFe, valor(G::PISST, "", 0, 0), "Necessário escolher o tipo de cálculo do PIS ST."},
        {TTipoPadrao::SAT, valor(G::PISST, "Percentual", -2, 0), "O percentual do PIS ST não pode ser menor que zero."},
        {TTipoPadrao::NFe, valor(G::PISST, "Valor", 0, -3), "O valor do PIS ST não pode ser menor que zero."},
        {TTipoPadrao::NFCe, [](G& p) { p.cstCofins.clear(); }, "Necessário escolher a situação tributária do COFINS."},
        {TTipoPadrao::NFCe, valor(G::COFINS, "", 0, 0), "Necessário escolher o tipo de cálculo do COFINS."},
        {TTipoPadrao::NFCe, valor(G::COFINS, "Percentual", -1, 0), "O percentual do COFINS não pode ser menor que zero."},
        {TTipoPadrao::NFCe, valor(G::COFINS, "Valor", 0, -1), "O valor do COFINS não pode ser menor que zero."},
        // NFC-e has no ST pair to check; an NFC-e situation "-1" is one not informed.
        {TTipoPadrao::NFCe, [&](G& p) { valor(G::COFINSST, "", -1, -1)(p); p.cstPis = QStringLiteral("-1"); }, nullptr},
        {TTipoPadrao::NFe, valor(G::COFINSST, "", 0, 0), "Necessário escolher o tipo de cálculo do COFINS ST."},
        {TTipoPadrao::SAT, valor(G::COFINSST, "Percentual", -1, 0), "O percentual do COFINS ST não pode ser menor que zero."},
        {TTipoPadrao::SAT, valor(G::COFINSST, "Valor", 0, -1), "O valor do COFINS ST não pode ser menor que zero."},
        {TTipoPadrao::NFe, [](G& p) { p.cfop2.clear(); }, nullptr},
    };
    int n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensagem ? c.mensagem : "saved");
        SCOPED_TRACE(++n);
        TPadroesPreenchimento padrao(*b.dm, c.tipo);
        padrao.Abre(QStringLiteral("USO %1").arg(n));
        completa(padrao.Padrao);
        padrao.Padrao.cfop2 = QStringLiteral("6102");
        c.muda(padrao.Padrao);
        const QString tabela = c.tipo == TTipoPadrao::NFe ? QStringLiteral("TAB_PADROES_NFE")
                               : c.tipo == TTipoPadrao::NFCe ? QStringLiteral("TAB_PADROES_NFCE") : QStringLiteral("TAB_PADROES_SAT");
        b.Sql(QStringLiteral("DELETE FROM ") + tabela);
        b.msg.ditas.clear();
        EXPECT_EQ(padrao.Salva(), c.mensagem == nullptr);
        if (c.mensagem) {
            ASSERT_EQ(b.msg.ditas.size(), 1);
            EXPECT_EQ(b.msg.ditas[0].texto, s(c.mensagem));
            EXPECT_EQ(b.msg.ditas[0].titulo, QStringLiteral("Aviso"));
            EXPECT_FALSE(padrao.Existe());
        } else {
            EXPECT_TRUE(b.msg.ditas.isEmpty());
        }
        EXPECT_EQ(b.Valor(QStringLiteral("SELECT COUNT(*) FROM ") + tabela).toInt(), c.mensagem ? 0 : 1);
    }
}

TEST_F(Padroes, WindowStoresTheDefaultAndShowsItAgain)
{
    auto* w = MostraJanela<TFrmPadraoPreenchimento>(janela, QStringLiteral("TFrmPadraoSAT"), *b.dm);
    ASSERT_NE(w, nullptr);
    DigitaEm(w->EdtCFOP, QStringLiteral("5102"));
    DigitaEm(w->EdtCFOP2, QStringLiteral("5933"));
    w->EdtAlqICMS->DefineValor(18);
    escolhe(w->CmbOrigem, QStringLiteral("2"));
    escolhe(w->CmbCST, QStringLiteral("500"));
    escolhe(w->CmbCSTPIS, QStringLiteral("49"));
    escolhe(w->CmbCSTCOFINS, QStringLiteral("49"));
    escolheTexto(w->CmbCalculo[TPadraoPreenchimento::PIS], QStringLiteral("Valor"));
    EXPECT_TRUE(w->PnlValor[TPadraoPreenchimento::PIS]->isVisible());
    EXPECT_FALSE(w->PnlPercent[TPadraoPreenchimento::PIS]->isVisible());
    DigitaEm(w->EdtValor[TPadraoPreenchimento::PIS], QStringLiteral("1,25"));
    DigitaEm(w->EdtPercent[TPadraoPreenchimento::COFINS], QStringLiteral("7,6"));
    escolheTexto(w->CmbCalculo[TPadraoPreenchimento::COFINSST], QStringLiteral("Percentual"));
    EXPECT_TRUE(w->PnlPercent[TPadraoPreenchimento::COFINSST]->isVisible());
    DigitaEm(w->EdtPercent[TPadraoPreenchimento::COFINSST], QStringLiteral("3"));
    w->BtnSalvar->click();
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(b.msg.ditas.isEmpty()) << b.msg.ditas.value(0).texto.toStdString();

    const QVariantMap linha = b.Linha(QStringLiteral("SELECT * FROM TAB_PADROES_SAT"));
    EXPECT_EQ(linha.value(QStringLiteral("CM_CFOP")).toString(), QStringLiteral("5102"));
    EXPECT_EQ(linha.value(QStringLiteral("CM_CFOP_SV")).toString(), QStringLiteral("5933"));
    EXPECT_EQ(TCentavos::DeColuna(linha.value(QStringLiteral("CM_ALQ_ICMS"))), TCentavos::DeCentavos(1800));
    EXPECT_EQ(linha.value(QStringLiteral("CM_ORI_GEM")).toString(), QStringLiteral("2"));
    EXPECT_EQ(linha.value(QStringLiteral("CM_CST_CSOSN")).toString(), QStringLiteral("500"));
    EXPECT_EQ(linha.value(QStringLiteral("CM_CALCULO_PIS")).toString(), QStringLiteral("Valor"));
    EXPECT_EQ(TCentavos::DeColuna(linha.value(QStringLiteral("CM_VALOR_PIS"))), TCentavos::DeCentavos(125));
    EXPECT_EQ(TCentavos::DeColuna(linha.value(QStringLiteral("CM_PERCENT_COFINS"))), TCentavos::DeCentavos(760));
    EXPECT_EQ(linha.value(QStringLiteral("CM_CALCULO_PISST")).toString(), s("Não informar"));
    EXPECT_EQ(linha.value(QStringLiteral("CM_CALCULO_COFINSST")).toString(), QStringLiteral("Percentual"));

    // Opened again: the stored row, with "Apagar"; the SAT settings' CFOPs no longer count.
    w = MostraJanela<TFrmPadraoPreenchimento>(janela, QStringLiteral("TFrmPadraoSAT"), *b.dm, nullptr,
                                              {{"sCFOPProd", QStringLiteral("5405")}});
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->BtnApagar->isVisible());
    EXPECT_EQ(w->EdtCFOP->text(), QStringLiteral("5102"));
    EXPECT_EQ(w->CmbCST->currentData().toString(), QStringLiteral("500"));
    EXPECT_EQ(w->CmbOrigem->currentData().toString(), QStringLiteral("2"));
    EXPECT_EQ(w->EdtValor[TPadraoPreenchimento::PIS]->text(), QStringLiteral("1,25"));
    EXPECT_TRUE(w->PnlValor[TPadraoPreenchimento::PIS]->isVisible());
    EXPECT_FALSE(w->Dados.Modificado());

    // "Apagar" asks, deletes, tells and closes.
    b.msg.respostas << true;
    w->BtnApagar->click();
    ASSERT_EQ(b.msg.ditas.size(), 2);
    EXPECT_EQ(b.msg.ditas[0].texto, s("Deseja apagar o padrão de preenchimento do SAT CF-e?"));
    EXPECT_EQ(b.msg.ditas[1].texto, s("O padrão foi apagado com sucesso."));
    EXPECT_EQ(b.msg.ditas[1].titulo, s("Informação"));
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT COUNT(*) FROM TAB_PADROES_SAT")).toInt(), 0);
}

TEST_F(Padroes, ARefusedSaveKeepsTheWindowAndWhatWasTyped)
{
    auto* w = MostraJanela<TFrmPadraoPreenchimento>(janela, QStringLiteral("TFrmPadraoNFE"), *b.dm, nullptr, {{"sTipo", s("DEVOLUÇÃO")}});
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->LblTitulo->text(), s("NF-e [DEVOLUÇÃO]"));
    DigitaEm(w->EdtCFOP, QStringLiteral("5a02"));
    w->BtnSalvar->click();
    ASSERT_EQ(b.msg.ditas.size(), 1);
    EXPECT_EQ(b.msg.ditas[0].texto, s("O CFOP de operações internas deve ser numérico."));
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->EdtCFOP->text(), QStringLiteral("5a02"));

    // Closed by other means: Yes saves, and a refused save keeps the window open.
    b.msg.respostas << true;
    w->reject();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(b.msg.ditas[1].texto, s("Deseja salvar as alterações?"));
    EXPECT_EQ(b.msg.ditas.last().texto, s("O CFOP de operações internas deve ser numérico."));

    // "Cancelar" answered No stays; Yes closes and writes nothing.
    b.msg.respostas << false;
    w->BtnCancelar->click();
    EXPECT_TRUE(w->isVisible());
    b.msg.respostas << true;
    w->BtnCancelar->click();
    EXPECT_EQ(b.msg.ditas.last().texto, s("Deseja cancelar as alterações?"));
    EXPECT_FALSE(w->isVisible());

    // Closed with valid values and Yes: the row is the use's.
    w = MostraJanela<TFrmPadraoPreenchimento>(janela, QStringLiteral("TFrmPadraoNFE"), *b.dm, nullptr, {{"sTipo", s("DEVOLUÇÃO")}});
    DigitaEm(w->EdtCFOP, QStringLiteral("5202"));
    escolhe(w->CmbOrigem, QStringLiteral("0"));
    escolhe(w->CmbCST, QStringLiteral("00"));
    escolhe(w->CmbCSTPIS, QStringLiteral("01"));
    escolhe(w->CmbCSTCOFINS, QStringLiteral("01"));
    b.msg.respostas << true;
    w->reject();
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT CM_CFOP_INTERNO FROM TAB_PADROES_NFE WHERE CM_TIPO = ?"), {s("DEVOLUÇÃO")}).toString(),
              QStringLiteral("5202"));
}

// The NF-e's CFOPs go on every line of the use's documents: one of the other direction, or an
// internal one where the interstate goes, is refused by the authority on every document, so the
// default refuses it when saved.
TEST_F(Padroes, CfopsOfTheNFeDefaultFollowItsUse)
{
    struct Caso {
        const char* uso;
        const char* interno;
        const char* interestadual;
        const char* mensagem; // nullptr: saved
    };
    const Caso casos[] = {
        {"SAÍDA", "5102", "6102", nullptr},
        {"SAÍDA", "7102", "", nullptr},
        {"DEVOLUÇÃO", "5202", "6202", nullptr},
        {"ENTRADA", "1102", "2102", nullptr},
        {"ENTRADA", "3102", "", nullptr},
        {"SAÍDA", "1102", "6102", "O CFOP de operações internas da NF-e de SAÍDA deve começar com 5 (ou 7, para o exterior)."},
        {"DEVOLUÇÃO", "2202", "", "O CFOP de operações internas da NF-e de DEVOLUÇÃO deve começar com 5 (ou 7, para o exterior)."},
        {"SAÍDA", "6102", "", "O CFOP de operações internas da NF-e de SAÍDA deve começar com 5 (ou 7, para o exterior)."},
        {"ENTRADA", "5102", "2102", "O CFOP de operações internas da NF-e de ENTRADA deve começar com 1 (ou 3, para o exterior)."},
        {"SAÍDA", "5102", "5102", "O CFOP de operações interestaduais da NF-e de SAÍDA deve começar com 6."},
        {"DEVOLUÇÃO", "5202", "2202", "O CFOP de operações interestaduais da NF-e de DEVOLUÇÃO deve começar com 6."},
        {"ENTRADA", "1102", "6102", "O CFOP de operações interestaduais da NF-e de ENTRADA deve começar com 2."},
        {"ENTRADA", "1102", "1102", "O CFOP de operações interestaduais da NF-e de ENTRADA deve começar com 2."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.uso) + " " + c.interno + "/" + c.interestadual);
        b.Sql(QStringLiteral("DELETE FROM TAB_PADROES_NFE"));
        TPadroesPreenchimento padrao(*b.dm, TTipoPadrao::NFe);
        padrao.Abre(s(c.uso));
        completa(padrao.Padrao);
        padrao.Padrao.cfop = QString::fromLatin1(c.interno);
        padrao.Padrao.cfop2 = QString::fromLatin1(c.interestadual);
        b.msg.ditas.clear();
        EXPECT_EQ(padrao.Salva(), c.mensagem == nullptr);
        if (c.mensagem) {
            ASSERT_EQ(b.msg.ditas.size(), 1);
            EXPECT_EQ(b.msg.ditas[0].texto, s(c.mensagem));
        }
        EXPECT_EQ(b.Valor(QStringLiteral("SELECT COUNT(*) FROM TAB_PADROES_NFE")).toInt(), c.mensagem ? 0 : 1);
    }
}

// Two stations making the default of one use at once end with one row, the later save's.
TEST_F(Padroes, TwoNewDefaultsOfOneUseMakeOneRow)
{
    TPadroesPreenchimento a(*b.dm, TTipoPadrao::NFe), c(*b.dm, TTipoPadrao::NFe);
    a.Abre(s("SAÍDA"));
    c.Abre(s("SAÍDA"));
    completa(a.Padrao);
    completa(c.Padrao);
    c.Padrao.cfop = QStringLiteral("5405");
    ASSERT_TRUE(a.Salva());
    ASSERT_TRUE(c.Salva());
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT COUNT(*) FROM TAB_PADROES_NFE")).toInt(), 1);
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT CM_CFOP_INTERNO FROM TAB_PADROES_NFE")).toString(), QStringLiteral("5405"));
    // The database holds one default per use whatever writes it.
    EXPECT_ANY_THROW(b.Sql(s("INSERT INTO TAB_PADROES_NFE (CM_COD_PADROES_NFE, CM_TIPO) VALUES (99, 'SAÍDA')")));
}

TEST_F(Padroes, NoticeFlagsAreWrittenPerDocument)
{
    ASSERT_EQ(flag("CM_INF_PREENCHE_NFE"), QStringLiteral("S"));
    auto* w = MostraJanela<TFrmPadraoPreenchimento>(janela, QStringLiteral("TFrmPadraoNFCE"), *b.dm);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->ChkNaoAvisar->text(), s("NÃO avisar sobre a não existência de um padrão de preenchimento da NFC-e."));
    EXPECT_FALSE(w->ChkNaoAvisar->isChecked());
    w->ChkNaoAvisar->click();
    EXPECT_EQ(flag("CM_INF_PREENCHE_NFCE"), QStringLiteral("N"));
    EXPECT_EQ(flag("CM_INF_PREENCHE_NFE"), QStringLiteral("S"));
    janela.reset();
    w = MostraJanela<TFrmPadraoPreenchimento>(janela, QStringLiteral("TFrmPadraoNFCE"), *b.dm);
    EXPECT_TRUE(w->ChkNaoAvisar->isChecked());
    w->ChkNaoAvisar->click();
    EXPECT_EQ(flag("CM_INF_PREENCHE_NFCE"), QStringLiteral("S"));
    janela.reset();
    w = MostraJanela<TFrmPadraoPreenchimento>(janela, QStringLiteral("TFrmPadraoSAT"), *b.dm);
    EXPECT_EQ(w->ChkNaoAvisar->text(), s("NÃO avisar sobre a não existência de um padrão de preenchimento do SAT CF-e."));

    // The notice window: "Não me lembrar novamente" stops the notice of its document only.
    janela.reset();
    auto* info = MostraJanela<TFrmInfoPreencheNF>(janela, QStringLiteral("TFrmInfoPreencheNF"), *b.dm, nullptr, {{"bSAT", true}});
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->sCampo, QStringLiteral("CM_INF_PREENCHE_SAT"));
    EXPECT_TRUE(info->MemoInfo->toPlainText().startsWith(s("Foi detectado que você não possui um padrão de preenchimento para esse cupom fiscal.\n\n")));
    info->BtnNaoLembrar->click();
    EXPECT_FALSE(info->isVisible());
    EXPECT_EQ(flag("CM_INF_PREENCHE_SAT"), QStringLiteral("N"));
    EXPECT_EQ(flag("CM_INF_PREENCHE_NFE"), QStringLiteral("S"));
    EXPECT_EQ(flag("CM_INF_PREENCHE_NFCE"), QStringLiteral("S"));
}

TEST_F(Padroes, NoticeWindowIsLeftOnlyByItsChoicesAndOpensTheDefaultOfItsUse)
{
    auto* info = MostraJanela<TFrmInfoPreencheNF>(janela, QStringLiteral("TFrmInfoPreencheNF"), *b.dm, nullptr,
                                                  {{"bNFe", true}, {"sPadrao", s("ENTRADA")}});
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->MemoInfo->toPlainText().count(QStringLiteral("\n\n")), 2);
    EXPECT_TRUE(info->MemoInfo->toPlainText().contains(s("Para ajustes mais \"finos\", é possível definir")));
    info->close(); // Alt+F4
    EXPECT_TRUE(info->isVisible());
    info->reject(); // Esc
    EXPECT_TRUE(info->isVisible());
    ASSERT_EQ(b.msg.ditas.size(), 2);
    EXPECT_EQ(b.msg.ditas[0].texto, s("Por favor. Escolha uma das opções."));
    EXPECT_EQ(b.msg.ditas[0].titulo, s("Informação"));

    // "Criar agora": the NF-e defaults window of the use, then the notice closes.
    QString aberta, titulo;
    QTimer espia;
    QObject::connect(&espia, &QTimer::timeout, [&] {
        auto* d = qobject_cast<TFrmPadraoPreenchimento*>(QApplication::activeModalWidget());
        if (!d)
            return;
        aberta = QString::fromLatin1(d->metaObject()->className());
        titulo = d->LblTitulo->text();
        d->BtnCancelar->click(); // answered Yes below
    });
    espia.start(20);
    b.msg.respostas << true;
    info->BtnCriar->click();
    espia.stop();
    EXPECT_EQ(aberta, QStringLiteral("TFrmPadraoNFE"));
    EXPECT_EQ(titulo, s("NF-e [ENTRADA]"));
    EXPECT_FALSE(info->isVisible());
    EXPECT_EQ(flag("CM_INF_PREENCHE_NFE"), QStringLiteral("S"));
}

} // namespace
