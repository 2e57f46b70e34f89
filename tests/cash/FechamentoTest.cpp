// The forced close of a register on the older cash tables, on a real embedded database: what the
// register should hold (opening amounts plus the movements since the opening), the check
// movements of each outcome, the opening row completed and the register closed in one unit of
// work, a close run twice closing once, a refusal writing nothing, and an unreadable count
// stopping; then the window's F2 and the register list's forced close reaching it.
#include "cash/CtrCxa.h"
#include "cash/Fechamento.h"
#include "cash/FrmCtrCxa.h"
#include "cash/FrmCadCaixas.h"
#include "cash/FrmFechamento.h"
#include "ui/Cadastro.h"
#include "ui/Editores.h"
#include "ui/GrupoPeriodo.h"
#include "context/Janelas.h"
#include "orders/BaseOs.h"
#include "ui/ComboAoAbrir.h"
#include "ui/ModeloConsulta.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTimer>

#include <algorithm>

#include <gtest/gtest.h>

using namespace BaseOs;

namespace {

constexpr int kCxaFechamentoTest = 20;

class TFixtureFechamentoTest : public ::testing::Test {
protected:
    TTesteBanco b;
    int chave = 1;

    void SetUp() override
    {
        b.dm->sLogado = s("SISTEMA");
        Executa(b, s("INSERT INTO TAB_CAD_CXA (CM_COD_CXA, CM_DES_CXA, CM_STA_TUS, CM_INA_TVO) VALUES (?, 'CAIXA VELHO', 'A', 'A')"),
                {kCxaFechamentoTest});
    }
    void abertura(int cod, const char* abertura, const char* fechamento, double din, double car, double chq)
    {
        Executa(b, s("INSERT INTO TAB_ABR_FEC_CXA (CM_COD_CTR, CM_COD_CXA, CM_DAT_ABR, CM_DAT_FEC, CM_VAL_DIN_ABR, CM_VAL_CAR_ABR, "
                     "CM_VAL_CHQ_ABR, CM_VAL_CSG_ABR) VALUES (?, ?, ?, ?, ?, ?, ?, 0)"),
                {cod, kCxaFechamentoTest, QString::fromLatin1(abertura),
                 fechamento ? QVariant(QString::fromLatin1(fechamento)) : QVariant(QMetaType(QMetaType::QString)), din, car, chq});
    }
    void mov(const char* quando, const char* tipo, double valor)
    {
        Executa(b, s("INSERT INTO TAB_MOV_CXA (CM_COD_MOV, CM_COD_CXA, CM_DAT_MOV, CM_TIP_MOV, CM_VAL_MOV, CM_ORI_MOV) "
                     "VALUES (?, ?, ?, ?, ?, 'VENDA')"),
                {1000 + chave++, kCxaFechamentoTest, QString::fromLatin1(quando), QString::fromLatin1(tipo), valor});
    }
    // An opening of 50,00 in cash whose movements leave 132,00 cash, 25,00 card and 20,00 cheque.
    void caixaComMovimentos()
    {
        abertura(1, "2023-12-01 08:00:00", "2023-12-01 18:00:00", 1, 2, 3);
        abertura(2, "2024-01-01 08:00:00", nullptr, 50, 0, 0);
        mov("2023-12-31 10:00:00", "DIN", 999); // before the opening
        for (const auto& [tipo, valor] : {std::pair{"DIN", 100.0}, {"REF", 10.0}, {"SDIN", 20.0}, {"DDI", 5.0}, {"DTR", 3.0},
                                          {"CAR", 40.0}, {"SCAR", 10.0}, {"DCA", 5.0}, {"CHQ", 30.0}, {"DCH", 10.0},
                                          {"CSG", 77.0}})
            mov("2024-01-02 10:00:00", tipo, valor);
    }
    QStringList conferencias()
    {
        QSqlQuery q(b.dm->DBAUTO());
        q.exec(s("SELECT CM_ORI_MOV FROM TAB_MOV_CXA WHERE CM_TIP_MOV = 'FCXA' ORDER BY CM_COD_MOV"));
        QStringList r;
        while (q.next())
            r << q.value(0).toString();
        return r;
    }
    QString statusCaixa()
    {
        return b.Valor(s("SELECT CM_STA_TUS FROM TAB_CAD_CXA WHERE CM_COD_CXA = ?"), {kCxaFechamentoTest}).toString();
    }
};

TEST_F(TFixtureFechamentoTest, EsperadoSomaAberturaEMovimentosDesdeEla)
{
    caixaComMovimentos();
    const TValoresFechamento e = TFechamento(*b.dm, kCxaFechamentoTest).Esperado();
    EXPECT_EQ(e.iDin.Centavos(), 13200);
    EXPECT_EQ(e.iCar.Centavos(), 2500);
    EXPECT_EQ(e.iChq.Centavos(), 2000);
}

struct TCasoFechamentoTest {
    const char* nome;
    const char* din;
    const char* car;
    const char* chq;
    QList<bool> respostas;
    TFechamento::TFim fim;
    QStringList conferencias;
    QStringList avisos;
};

TEST_F(TFixtureFechamentoTest, CadaContagemGravaSuaConferencia)
{
    caixaComMovimentos();
    const TCasoFechamentoTest casos[] = {
        {"confere", "132,00", "25", "20,00", {}, TFechamento::TFim::Fechado, {s("CONFERENCIA DE CAIXA - OK ")}, {s("Caixa fechado com sucesso.")}},
        {"cartão vazio, volta a conferir", "132", "", "20", {false}, TFechamento::TFim::Reconfere,
         {s("CONFERENCIA DE CARTAO NAO CONFERE")}, {s("Valor em cartão não confere."), s("Existe uma diferença no valor de caixa.")}},
        {"tudo vazio, fecha com diferença", "", "", "", {true}, TFechamento::TFim::Fechado,
         {s("CONFERENCIA DE DINHEIRO NAO CONFERE"), s("CONFERENCIA DE CARTAO NAO CONFERE"), s("CONFERENCIA DE CHEQUE NAO CONFERE"),
          s("FECHADO COM DIFERENÇA")},
         {s("Valor em dinheiro não confere."), s("Valor em cartão não confere."), s("Valor em cheque não confere."),
          s("Existe uma diferença no valor de caixa."), s("Caixa fechado com sucesso.")}},
        {"valor ilegível para tudo", "12,3,4", "25", "20", {}, TFechamento::TFim::Parado, {}, {s("O valor em DINHEIRO está incorreto.")}},
    };
    for (const TCasoFechamentoTest& caso : casos) {
        SCOPED_TRACE(caso.nome);
        Executa(b, s("DELETE FROM TAB_MOV_CXA WHERE CM_TIP_MOV = 'FCXA'"));
        Executa(b, s("UPDATE TAB_ABR_FEC_CXA SET CM_DAT_FEC = NULL WHERE CM_COD_CTR = 2"));
        Executa(b, s("UPDATE TAB_CAD_CXA SET CM_STA_TUS = 'A' WHERE CM_COD_CXA = ?"), {kCxaFechamentoTest});
        b.msg.ditas.clear();
        b.msg.respostas = caso.respostas;
        TValoresFechamento dif;
        EXPECT_EQ(TFechamento(*b.dm, kCxaFechamentoTest).Fecha(s(caso.din), s(caso.car), s(caso.chq), dif), caso.fim);
        EXPECT_EQ(conferencias(), caso.conferencias);
        QStringList ditas;
        for (const auto& d : b.msg.ditas)
            ditas << d.texto.section(QLatin1Char('\n'), 0, 0);
        EXPECT_EQ(ditas, caso.avisos);
        const bool fechou = caso.fim == TFechamento::TFim::Fechado;
        EXPECT_EQ(statusCaixa(), fechou ? s("F") : s("A"));
        EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_ABR_FEC_CXA WHERE CM_COD_CTR = 2 AND CM_DAT_FEC IS NOT NULL")).toInt(), fechou ? 1 : 0);
    }
    // The last close with a difference: the expected amounts and the differences in the row; the
    // older closing untouched.
    const QVariantMap r = b.Linha(s("SELECT CAST(CM_VAL_DIN_FEC * 100 AS INTEGER) DIN, CAST(CM_VAL_CAR_FEC * 100 AS INTEGER) CAR, "
                                    "CAST(CM_VAL_DIF_CHQ * 100 AS INTEGER) DIFCHQ, CAST(CM_VAL_CSG_FEC AS INTEGER) CSG "
                                    "FROM TAB_ABR_FEC_CXA WHERE CM_COD_CTR = 1"));
    EXPECT_TRUE(r.value(s("DIN")).isNull());
}

TEST_F(TFixtureFechamentoTest, FechamentoComDiferencaGravaValoresEDiferencas)
{
    caixaComMovimentos();
    b.msg.respostas = {true};
    TValoresFechamento dif;
    ASSERT_EQ(TFechamento(*b.dm, kCxaFechamentoTest).Fecha(s("130,50"), s(""), s("20"), dif), TFechamento::TFim::Fechado);
    EXPECT_EQ(dif.iDin.Centavos(), 150);
    EXPECT_EQ(dif.iCar.Centavos(), 2500);
    EXPECT_EQ(dif.iChq.Centavos(), 0);
    const QVariantMap r = b.Linha(s("SELECT CAST(CM_VAL_DIN_FEC * 100 AS INTEGER) DIN, CAST(CM_VAL_CAR_FEC * 100 AS INTEGER) CAR, "
                                    "CAST(CM_VAL_CHQ_FEC * 100 AS INTEGER) CHQ, CAST(CM_VAL_DIF_DIN * 100 AS INTEGER) DIFDIN, "
                                    "CAST(CM_VAL_DIF_CAR * 100 AS INTEGER) DIFCAR, CAST(CM_VAL_DIF_CSG * 100 AS INTEGER) DIFCSG "
                                    "FROM TAB_ABR_FEC_CXA WHERE CM_COD_CTR = 2"));
    EXPECT_EQ(r.value(s("DIN")).toInt(), 13200);
    EXPECT_EQ(r.value(s("CAR")).toInt(), 2500);
    EXPECT_EQ(r.value(s("CHQ")).toInt(), 2000);
    EXPECT_EQ(r.value(s("DIFDIN")).toInt(), 150);
    EXPECT_EQ(r.value(s("DIFCAR")).toInt(), 2500);
    EXPECT_EQ(r.value(s("DIFCSG")).toInt(), 0);
}

// Run again (or by a second station) after the close: told, and nothing written twice.
TEST_F(TFixtureFechamentoTest, FecharDuasVezesFechaUmaSo)
{
    caixaComMovimentos();
    TValoresFechamento dif;
    ASSERT_EQ(TFechamento(*b.dm, kCxaFechamentoTest).Fecha(s("132"), s("25"), s("20"), dif), TFechamento::TFim::Fechado);
    const QVariant fechadoEm = b.Valor(s("SELECT CM_DAT_FEC FROM TAB_ABR_FEC_CXA WHERE CM_COD_CTR = 2"));
    b.msg.ditas.clear();
    EXPECT_EQ(TFechamento(*b.dm, kCxaFechamentoTest).Fecha(s("132"), s("25"), s("20"), dif), TFechamento::TFim::Parado);
    ASSERT_EQ(b.msg.ditas.size(), 1);
    EXPECT_EQ(b.msg.ditas[0].texto, s("Esse caixa já está fechado."));
    EXPECT_EQ(conferencias(), QStringList{s("CONFERENCIA DE CAIXA - OK ")});
    EXPECT_EQ(b.Valor(s("SELECT CM_DAT_FEC FROM TAB_ABR_FEC_CXA WHERE CM_COD_CTR = 2")), fechadoEm);
}

// Counting again twice writes the failed checks twice, as records of each count.
TEST_F(TFixtureFechamentoTest, ReconferirDuasVezesGravaAsConferencias)
{
    caixaComMovimentos();
    TValoresFechamento dif;
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(TFechamento(*b.dm, kCxaFechamentoTest).Fecha(s("132"), s(""), s("20"), dif), TFechamento::TFim::Reconfere);
    EXPECT_EQ(conferencias(), (QStringList{s("CONFERENCIA DE CARTAO NAO CONFERE"), s("CONFERENCIA DE CARTAO NAO CONFERE")}));
    EXPECT_EQ(statusCaixa(), s("A"));
}

// A user without the closing right, the identification cancelled: nothing written. The
// supervisor's refusal at a difference keeps only the failed checks.
TEST_F(TFixtureFechamentoTest, SemDireitoNadaFecha)
{
    caixaComMovimentos();
    Executa(b, s("INSERT INTO TAB_CAD_USR (CM_COD_USR, CM_NOM_USR, CM_LOG_USR, CM_SEN_USR) VALUES (3, 'ANA CAIXA', 'ANA', 'x')"));
    b.dm->iCodLogado = 3;
    b.dm->sLogado = s("ANA CAIXA");
    Executa(b, s("INSERT INTO TAB_CAD_PER (CM_COD_PER, CM_COD_USR, CM_COD_TEL, CM_PER_USR) VALUES (901, 3, 4, 1)"));
    Executa(b, s("INSERT INTO TAB_CAD_PER (CM_COD_PER, CM_COD_USR, CM_COD_TEL, CM_PER_USR) VALUES (902, 3, 56, 1)"));
    TValoresFechamento dif;
    EXPECT_EQ(TFechamento(*b.dm, kCxaFechamentoTest).Fecha(s("132"), s("25"), s("20"), dif), TFechamento::TFim::Parado);
    ASSERT_EQ(b.msg.pedidosID.size(), 1);
    EXPECT_EQ(b.msg.pedidosID[0].iCodTel, 4);
    EXPECT_TRUE(conferencias().isEmpty());
    EXPECT_EQ(statusCaixa(), s("A"));

    Executa(b, s("UPDATE TAB_CAD_PER SET CM_PER_USR = 0 WHERE CM_COD_USR = 3 AND CM_COD_TEL = 4"));
    Executa(b, s("INSERT INTO TAB_CAD_PER (CM_COD_PER, CM_COD_USR, CM_COD_TEL, CM_PER_USR) VALUES (903, 3, 5, 1)"));
    b.msg.ditas.clear();
    b.msg.respostas = {true};
    EXPECT_EQ(TFechamento(*b.dm, kCxaFechamentoTest).Fecha(s("132"), s("25"), s("19"), dif), TFechamento::TFim::Parado);
    EXPECT_EQ(b.msg.pedidosID.last().iCodTel, 5);
    EXPECT_EQ(b.msg.ditas.last().texto, s("Caixa não foi fechado."));
    EXPECT_EQ(conferencias(), QStringList{s("CONFERENCIA DE CHEQUE NAO CONFERE")});
    EXPECT_EQ(b.Valor(s("SELECT CM_LOG_IN FROM TAB_MOV_CXA WHERE CM_TIP_MOV = 'FCXA'")).toString(), s("ANA CAIXA"));
    EXPECT_EQ(statusCaixa(), s("A"));
}

// A register that never had an opening row: all its movements count and the register closes.
TEST_F(TFixtureFechamentoTest, CaixaSemAberturaFechaOCaixa)
{
    mov("2020-01-01 10:00:00", "DIN", 12.5);
    TValoresFechamento dif;
    EXPECT_EQ(TFechamento(*b.dm, kCxaFechamentoTest).Fecha(s("12,50"), s(""), s(""), dif), TFechamento::TFim::Fechado);
    EXPECT_EQ(statusCaixa(), s("F"));
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_ABR_FEC_CXA")).toInt(), 0);
}

TEST_F(TFixtureFechamentoTest, JanelaFechaComF2)
{
    caixaComMovimentos();
    TFrmFechamento w(*b.dm);
    w.iCodCxa = kCxaFechamentoTest;
    w.show();
    EXPECT_EQ(w.LblTitulo->text(), s("  FECHAMENTO DO CAIXA: CAIXA VELHO"));
    QTest::keyClicks(w.EdtDin, s("1.32,00"));
    EXPECT_EQ(w.EdtDin->text(), s("132,00")); // the point is dropped
    w.EdtCar->setText(s("25"));
    b.msg.respostas = {false};
    w.BtnFechar->click();
    EXPECT_EQ(w.EdtDifChq->text(), s("20,00"));
    EXPECT_EQ(w.EdtDifDin->text(), s("0,00"));
    EXPECT_FALSE(w.isHidden());
    w.EdtChq->setText(s("20"));
    w.BtnFechar->click();
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(statusCaixa(), s("F"));
}

// ---- the older movement control -----------------------------------------------------------

class TFixtureCtrCxaTest : public ::testing::Test {
protected:
    TTesteBanco b;
    int chave = 1;
    void SetUp() override
    {
        // Codes with a gap: the third register is code 35.
        for (const auto& [cod, des] : {std::pair{31, "CAIXA A"}, {32, "CAIXA B"}, {35, "CAIXA C"}})
            Executa(b, s("INSERT INTO TAB_CAD_CXA (CM_COD_CXA, CM_DES_CXA, CM_STA_TUS, CM_INA_TVO) VALUES (?, ?, 'F', 'A')"),
                    {cod, QString::fromLatin1(des)});
        struct M {
            int cxa;
            const char* tipo;
            double valor;
            const char* origem;
            const char* quando;
        };
        const M movs[] = {{31, "DIN", 10, "VENDA BALCÃO", "2024-02-01 10:00:00"}, {32, "DPL", 20, "OS", "2024-02-02 10:00:00"},
                          {35, "CSG", 7, "OS", "2024-02-03 10:00:00"},            {31, "DDI", 3, "ESTORNO", "2024-02-04 10:00:00"},
                          {35, "DBL", 4, "ESTORNO", "2024-02-05 10:00:00"},       {32, "DEO", 100, "ORC", "2024-02-06 10:00:00"},
                          {31, "DES", 2, "VENDA BALCÃO", "2024-02-07 10:00:00"},  {35, "SCSG", 6, "SANGRIA", "2024-02-08 10:00:00"},
                          {31, "ZZZ", 1, "X", "2024-02-09 10:00:00"},             {32, "REF", 50, "SUPRIMENTO", "2024-02-10 10:00:00"},
                          {31, "SDIN", 8, "SANGRIA", "2024-02-11 10:00:00"},      {31, "DIN", 1000, "OS", "2024-03-01 10:00:00"}};
        for (const M& m : movs)
            Executa(b, s("INSERT INTO TAB_MOV_CXA (CM_COD_MOV, CM_COD_CXA, CM_DAT_MOV, CM_TIP_MOV, CM_VAL_MOV, CM_ORI_MOV, CM_LOG_IN) "
                         "VALUES (?, ?, ?, ?, ?, ?, 'ANA')"),
                    {chave++, m.cxa, QString::fromLatin1(m.quando), QString::fromLatin1(m.tipo), m.valor, QString::fromUtf8(m.origem)});
    }
    static TCtrCxa::TFiltro fevereiro(TCtrCxa::TTipo tipo, int cxa = -1)
    {
        TCtrCxa::TFiltro f;
        f.tipo = tipo;
        f.iCodCxa = cxa;
        f.dIni = QDate(2024, 2, 1);
        f.dFim = QDate(2024, 2, 29);
        f.ordem = TCtrCxa::TOrdem::Data;
        return f;
    }
    QList<int> lista(const TCtrCxa::TFiltro& f)
    {
        QSqlQuery q = TCtrCxa(*b.dm).AbreLista(f);
        QList<int> r;
        while (q.next())
            r << q.value(QStringLiteral("CM_COD_MOV")).toInt();
        return r;
    }
};

TEST_F(TFixtureCtrCxaTest, CadaTipoListaESomaOSeu)
{
    using T = TCtrCxa::TTipo;
    struct TCaso {
        T tipo;
        int cxa;
        QList<int> movimentos;
        qint64 selecionado;
    };
    const TCaso casos[] = {
        {T::Todos, -1, {1, 2, 3, 4, 5, 7, 8, 9, 10, 11}, 11100}, // everything but DEO, unknown codes too
        {T::Carteira, -1, {2}, 700},                              // lists DPL, sums CSG
        {T::Estornos, -1, {4}, 700},                              // the sum adds DBL
        {T::Sangrias, -1, {8, 11}, 800},                          // lists SCSG, sums without it
        {T::Descontos, -1, {7}, 200},
        {T::Suprimento, -1, {10}, 5000},
        {T::Dinheiro, 31, {1}, 1000},
        {T::Todos, 35, {3, 5, 8}, 1700}, // the third register of the box, code 35
    };
    for (const TCaso& caso : casos) {
        SCOPED_TRACE(static_cast<int>(caso.tipo));
        const TCtrCxa::TFiltro f = fevereiro(caso.tipo, caso.cxa);
        EXPECT_EQ(lista(f), caso.movimentos);
        const TCtrCxa::TTotais t = TCtrCxa(*b.dm).Totais(f);
        EXPECT_EQ(t.iSelecionado, caso.selecionado);
        // Entries and outflows follow only the register and the period.
        EXPECT_EQ(t.iEntradas, caso.cxa == 35 ? 0 : caso.cxa == 31 ? 1000 : 6000);
        EXPECT_EQ(t.iSaidas, caso.cxa == 35 ? 0 : 1300);
    }
}

TEST_F(TFixtureCtrCxaTest, OrdemCoresERegistros)
{
    TCtrCxa::TFiltro f = fevereiro(TCtrCxa::TTipo::Todos);
    f.ordem = TCtrCxa::OrdemDoTitulo(s("Valor"));
    EXPECT_EQ(lista(f), (QList<int>{9, 7, 4, 5, 8, 3, 11, 1, 2, 10}));
    EXPECT_EQ(TCtrCxa::OrdemDoTitulo(s("Observação")), TCtrCxa::TOrdem::Data);
    EXPECT_EQ(TCtrCxa::OrdemDoTitulo(s("Usuário(Login)")), TCtrCxa::TOrdem::Login);
    using C = TCtrCxa::TCor;
    EXPECT_EQ(TCtrCxa::Cor(s("ESTORNO"), s("DDI")), C::Vermelho);
    EXPECT_EQ(TCtrCxa::Cor(s("VENDA BALCÃO"), s("DIN")), C::Azul);
    EXPECT_EQ(TCtrCxa::Cor(s("VENDA BALCÃO"), s("DES")), C::Vermelho);
    EXPECT_EQ(TCtrCxa::Cor(s("OS"), s("DIN")), C::Padrao);
    const auto caixas = TCtrCxa(*b.dm).Caixas();
    QList<int> codigos;
    for (const auto& c : caixas)
        codigos << c.first;
    EXPECT_EQ(codigos, (QList<int>{31, 32, 35})); // the automatic register is left out
}

TEST_F(TFixtureCtrCxaTest, JanelaFiltraPeloCaixaEPeloTipo)
{
    TFrmCtrCxa w(*b.dm);
    w.show();
    EXPECT_EQ(w.windowTitle(), s("  CONTROLE DE MOVIMENTO DOS CAIXAS"));
    w.Periodo->datapickini->setDate(QDate(2024, 2, 10));
    w.Periodo->EscolheMes(1);
    EXPECT_EQ(w.Modelo()->rowCount(), 10);
    EXPECT_EQ(w.EdtSelecionado->text(), s("111,00"));
    EXPECT_EQ(w.EdtGanhos->text(), s("60,00"));
    EXPECT_EQ(w.EdtPerdas->text(), s("13,00"));
    w.CmbCxa->AoAbrir();
    ASSERT_EQ(w.CmbCxa->count(), 4);
    EXPECT_EQ(w.CmbCxa->itemText(0), s("Todos"));
    w.CmbCxa->setCurrentIndex(3);
    w.Radio(TCtrCxa::TTipo::Carteira)->click();
    EXPECT_EQ(w.Modelo()->rowCount(), 0);
    EXPECT_EQ(w.EdtSelecionado->text(), s("7,00"));
    // A click on "Valor" sorts by the amount.
    w.Radio(TCtrCxa::TTipo::Todos)->click();
    const int colValor = w.Modelo()->Coluna(s("CM_VAL_MOV"));
    w.OrdenaPelaColuna(colValor);
    EXPECT_TRUE(w.bValor);
    EXPECT_FALSE(w.bData);
    EXPECT_EQ(w.Modelo()->Campo(0, s("CM_TIP_MOV")).toString(), s("DBL"));
    // Colours: a discount of a counter sale red on white.
    w.CmbCxa->setCurrentIndex(1);
    w.Radio(TCtrCxa::TTipo::Descontos)->click();
    ASSERT_EQ(w.Modelo()->rowCount(), 1);
    EXPECT_EQ(w.Modelo()->index(0, colValor).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
    EXPECT_EQ(w.Modelo()->index(0, colValor).data().toString(), s("2,00"));
}

// The register box goes back to "Todos" each time its list drops: closed without a choice, the
// grid lists every register too, as the box says.
TEST_F(TFixtureCtrCxaTest, CaixaAbertoEFechadoSemEscolhaListaTodos)
{
    TFrmCtrCxa w(*b.dm);
    w.show();
    w.Periodo->datapickini->setDate(QDate(2024, 2, 10));
    w.Periodo->EscolheMes(1);
    ASSERT_EQ(w.Modelo()->rowCount(), 10);
    w.CmbCxa->AoAbrir();
    w.CmbCxa->setCurrentIndex(1);
    emit w.CmbCxa->activated(1);
    ASSERT_LT(w.Modelo()->rowCount(), 10);
    w.CmbCxa->AoAbrir();
    EXPECT_EQ(w.CmbCxa->currentText(), s("Todos"));
    EXPECT_EQ(w.Modelo()->rowCount(), 10);
    EXPECT_EQ(w.EdtSelecionado->text(), s("111,00"));
}

} // namespace

namespace {

// The register list's forced close: a register with an open day goes to the day's closing, one
// without it to this forced close; its close is told as the list tells it.
TEST_F(TFixtureFechamentoTest, ListaDeCaixasLevaAoFechamentoForcado)
{
    Executa(b, s("INSERT INTO TAB_CAD_CXA (CM_COD_CXA, CM_DES_CXA, CM_STA_TUS, CM_INA_TVO) VALUES (21, 'COM DIA', 'A', 'A')"));
    Executa(b, s("INSERT INTO TAB_DIA_CXA (CM_COD_DIA_CXA, CM_COD_CXA, CM_DIA, CM_STA_TUS) VALUES (77, 21, CURRENT_DATE, 'ABERTO')"));
    QStringList abertas;
    const auto stub = [&](const QString& classe) {
        return Janelas::TRegistro(classe, [&abertas, classe](TDMPrincipal&, QWidget* pai) -> QDialog* {
            auto* d = new QDialog(pai);
            QTimer::singleShot(0, d, [d, &abertas, classe] {
                abertas << classe + QLatin1Char(':') + d->property("iCodCxa").toString() + QLatin1Char(':')
                               + d->property("iCodDiaCxa").toString();
                d->accept();
            });
            return d;
        });
    };
    const Janelas::TRegistro fechaDia = stub(s("TFrmNovoFechaCaixa"));
    const Janelas::TRegistro forcado = stub(s("TFrmFechamento"));
    TFrmCadCaixas janela(*b.dm);
    for (int cxa : {kCxaFechamentoTest, 21}) {
        TCadastro& c = janela.Logica().Cadastro();
        bool achou = false;
        for (int i = 0; i < c.QuantidadeGravada() && !achou; ++i)
            if (c.ChaveEm(i) == cxa)
                achou = c.Posiciona(i);
        ASSERT_TRUE(achou);
        b.msg.respostas = {true};
        janela.Fecharcaixa1Click();
    }
    EXPECT_EQ(abertas, (QStringList{s("TFrmFechamento:20:"), s("TFrmNovoFechaCaixa:21:77")}));
    EXPECT_TRUE(std::any_of(b.msg.ditas.begin(), b.msg.ditas.end(),
                            [](const auto& d) { return d.texto == s("Caixa foi fechado com sucesso.") && d.titulo == s("Aviso"); }));
}

} // namespace
