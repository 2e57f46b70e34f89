// The cash opening on a real embedded database: two stations opening one register make one day,
// the day starts with what the last closed day left (zeros for a register never closed), each
// refusal writes nothing, and the opening receipt's bytes for the four roll widths, its thermal
// blocks and its ink report.
#include "cash/AbreCaixa.h"
#include "cash/FrmDMImpAbreCaixa.h"
#include "devices/ImpressaoCaixa.h"
#include "database/UnitOfWork.h"
#include "reports/Relatorio.h"
#include "ui/PrintGNRDialog.h"
#include "core/Utf8.h"
#include "support/Ambiente.h"
#include "support/Pdf.h"
#include "support/PreviaSobreJanela.h"

#include <QFile>
#include <QTemporaryDir>
#include <QVariantMap>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

namespace {

QString u8AbreCaixa(const char* t) { return QString::fromUtf8(t); }

struct TFixtureAbreCaixa : ::testing::Test {
    TTesteBanco b;
    TDMPrincipal& dm() { return *b.dm; }

    void SetUp() override { dm().sLogado = s("SISTEMA"); }
    void caixa(int cod, const char* des, const char* sta = "F", const char* ina = "A", int podeAbrir = -1)
    {
        b.Sql(s("INSERT INTO TAB_CAD_CXA (CM_COD_CXA, CM_DES_CXA, CM_STA_TUS, CM_INA_TVO, CM_URS_PODE_ABRIR) VALUES (?, ?, ?, ?, ?)"),
              {cod, u8AbreCaixa(des), u8AbreCaixa(sta), u8AbreCaixa(ina), podeAbrir});
    }
    void diaFechado(int cod, int cxa, double din, double supri, double card, double chq)
    {
        b.Sql(s("INSERT INTO TAB_DIA_CXA (CM_COD_DIA_CXA, CM_COD_CXA, CM_DIA, CM_STA_TUS, CM_DIN_FECHA, CM_DIN_SUPRI_FECHA, "
                "CM_CARD_FECHA, CM_CHQ_FECHA) VALUES (?, ?, CURRENT_DATE - 1, 'FECHADO', ?, ?, ?, ?)"),
              {cod, cxa, din, supri, card, chq});
    }
    int conta(const QString& sql, const QVariantList& v = {}) { return b.Valor(sql, v).toInt(); }
    QString ultima() const { return b.msg.ditas.isEmpty() ? QString() : b.msg.ditas.last().texto; }
    // What the register and its days hold, for "nothing written".
    QString estado(int cxa)
    {
        return b.Valor(s("SELECT CM_STA_TUS || COALESCE(CM_RES_TRI, '-') || (SELECT COUNT(*) FROM TAB_DIA_CXA WHERE CM_COD_CXA = ?) "
                         "FROM TAB_CAD_CXA WHERE CM_COD_CXA = ?"),
                       {cxa, cxa})
            .toString();
    }
};

// The receipt the tests print: accents in the description, amounts of each size.
TReciboAbertura reciboAbreCaixa()
{
    TReciboAbertura r;
    r.sCaixa = u8AbreCaixa("CAIXA BALCÃO");
    r.iDinheiro = TCentavos::DeCentavos(15000);
    r.iCartao = TCentavos::DeCentavos(2550);
    r.iCheque = TCentavos::DeCentavos(0);
    r.dataHora = QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9));
    return r;
}

} // namespace

// Four stations opening one register at once: one day "ABERTO", the register "A", one station
// opened it and the others were told.
TEST_F(TFixtureAbreCaixa, EstacoesAbrindoOMesmoCaixaFazemUmDia)
{
    caixa(10, "CAIXA 1");
    diaFechado(3, 10, 80, 0, 0, 0);
    constexpr int kEstacoes = 4;
    std::atomic<int> abertos{0}, avisados{0};
    const std::vector<std::string> erros = EstacoesJuntas(kEstacoes, [&](TDMPrincipal& estacao, int) {
        auto& msg = dynamic_cast<TMensagensRoteiro&>(estacao.Mensagens());
        estacao.sLogado = s("SISTEMA");
        bool restringir = false;
        if (TAbreCaixa(estacao).AbrirCaixa(s("CAIXA 1"), restringir))
            ++abertos;
        else if (!msg.ditas.isEmpty()
                 && msg.ditas.last().texto == u8AbreCaixa("Esse CAIXA acabou de ser aberto em outro computador. Selecione outro CAIXA."))
            ++avisados;
    });
    for (const std::string& e : erros)
        EXPECT_EQ(e, "");
    EXPECT_EQ(abertos.load(), 1);
    EXPECT_EQ(avisados.load(), kEstacoes - 1);
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_DIA_CXA WHERE CM_COD_CXA = 10 AND CM_STA_TUS = 'ABERTO'")), 1);
    EXPECT_EQ(b.Valor(s("SELECT CM_STA_TUS FROM TAB_CAD_CXA WHERE CM_COD_CXA = 10")).toString(), s("A"));
}

// A register never closed opens with zeros; one closed twice opens with the four closing amounts
// of its newest closed day, its closing amounts zero, today's date and the opener.
TEST_F(TFixtureAbreCaixa, AbreComOsValoresDoUltimoFechamento)
{
    caixa(10, "NOVO");
    caixa(11, "USADO");
    diaFechado(1, 11, 999, 999, 999, 999);
    diaFechado(2, 11, 150.00, 20.10, 35.55, 0.05);
    const auto abre = [&](const char* des) {
        bool restringir = false;
        TAbreCaixa a(dm());
        EXPECT_TRUE(a.AbrirCaixa(u8AbreCaixa(des), restringir)) << des;
        return a.UltimoDia();
    };
    const QString colunas = s("SELECT CAST(CM_DIN_ABRE * 100 AS INTEGER) || ';' || CAST(CM_DIN_SUPRI_ABRE * 100 AS INTEGER) || ';' || "
                              "CAST(CM_CARD_ABRE * 100 AS INTEGER) || ';' || CAST(CM_CHQ_ABRE * 100 AS INTEGER) || ';' || "
                              "CAST((CM_DIN_FECHA + CM_DIN_SUPRI_FECHA + CM_CARD_FECHA + CM_CHQ_FECHA) * 100 AS INTEGER) || ';' || "
                              "CM_STA_TUS || ';' || IIF(CM_DIA = CURRENT_DATE, 'HOJE', 'ERRO') || ';' || CM_COD_USR_ABRE "
                              "FROM TAB_DIA_CXA WHERE CM_COD_DIA_CXA = ?");
    EXPECT_EQ(b.Valor(colunas, {abre("NOVO")}).toString(), s("0;0;0;0;0;ABERTO;HOJE;-1"));
    EXPECT_EQ(b.Valor(colunas, {abre("USADO")}).toString(), s("15000;2010;3555;5;0;ABERTO;HOJE;-1"));
    EXPECT_EQ(estado(11), s("AN3"));
}

// Each refusal has its notice and writes nothing: automatic mode, no register of that name (the
// automatic one included), a restricted opening by the built-in user (the box unticked), a
// register kept for another user, screen 1 refused; a register kept for the user opens.
TEST_F(TFixtureAbreCaixa, RecusasNaoGravamNada)
{
    b.Sql(s("INSERT INTO TAB_CAD_USR (CM_COD_USR, CM_NOM_USR, CM_LOG_USR, CM_SEN_USR) VALUES (5, 'ANA', 'ana', 'x')"));
    b.Sql(s("INSERT INTO TAB_CAD_USR (CM_COD_USR, CM_NOM_USR, CM_LOG_USR, CM_SEN_USR) VALUES (6, 'BETO', 'beto', 'x')"));
    b.Sql(s("INSERT INTO TAB_CAD_PER (CM_COD_PER, CM_COD_USR, CM_COD_TEL, CM_PER_USR) VALUES (1, 5, 56, 1)"));
    b.Sql(s("INSERT INTO TAB_CAD_PER (CM_COD_PER, CM_COD_USR, CM_COD_TEL, CM_PER_USR) VALUES (2, 6, 56, 1)"));
    b.Sql(s("INSERT INTO TAB_CAD_PER (CM_COD_PER, CM_COD_USR, CM_COD_TEL, CM_PER_USR) VALUES (3, 6, 1, 1)"));
    caixa(10, "CAIXA 1");
    caixa(11, "DA ANA", "F", "A", 5);
    const struct {
        const char* caso;
        const char* caixa;
        int usuario; // -1: the built-in user
        bool automatico, restringir;
        const char* aviso;
        bool restringirDepois;
    } casos[] = {
        {"automatic mode", "CAIXA 1", -1, true, false,
         "AVISO: O sistema está configurado para utilizar o caixa AUTOMÁTICO.\nPara abrir esse CAIXA (Manual) altere nas "
         "configurações do programa o tipo de caixa para MANUAL.",
         false},
        {"no such register", "CAIXA 9", -1, false, false, "Problemas ao selecionar o CAIXA. Selecione o CAIXA e tente novamente.",
         false},
        {"the automatic register", "CAIXA AUTOMATICO", -1, false, false,
         "Problemas ao selecionar o CAIXA. Selecione o CAIXA e tente novamente.", false},
        {"restricted by the built-in user", "CAIXA 1", -1, false, true,
         "Nenhum USUÁRIO cadastrado no sistema. Para RESTRINGIR um CAIXA é necessário ter cadastrado ao menos um USUÁRIO com "
         "senha.",
         false},
        {"kept for another user", "DA ANA", 6, false, false,
         "O caixa selecionado está configurado para ser aberto apenas por outro usuário do sistema.", false},
        {"screen 1 refused", "CAIXA 1", 6, false, false, "", false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        dm().bCaixaAuto = c.automatico;
        dm().iCodLogado = c.usuario;
        dm().sLogado = c.usuario < 0 ? s("SISTEMA") : s("BETO");
        b.msg.ditas.clear();
        bool restringir = c.restringir;
        EXPECT_FALSE(TAbreCaixa(dm()).AbrirCaixa(u8AbreCaixa(c.caixa), restringir));
        if (*c.aviso)
            EXPECT_EQ(ultima(), u8AbreCaixa(c.aviso));
        EXPECT_EQ(restringir, c.restringirDepois);
        EXPECT_EQ(estado(10), s("F-0"));
        EXPECT_EQ(estado(11), s("F-0"));
    }
    // Screen 1 refused asked for another user's identification, which nobody gave.
    EXPECT_FALSE(b.msg.pedidosID.isEmpty());
    dm().bCaixaAuto = false;
    dm().iCodLogado = 5;
    dm().sLogado = s("ANA");
    bool restringir = true;
    EXPECT_TRUE(TAbreCaixa(dm()).AbrirCaixa(s("DA ANA"), restringir));
    EXPECT_EQ(estado(11), s("AS1"));
    EXPECT_EQ(b.Valor(s("SELECT CM_COD_USR_ABRE FROM TAB_CAD_CXA WHERE CM_COD_CXA = 11")).toInt(), 5);
}

// The list offers the closed, active, ordinary registers by description, blanks left out.
TEST_F(TFixtureAbreCaixa, ListaDeCaixasParaAbrir)
{
    caixa(10, "B FECHADO");
    caixa(11, "A FECHADO");
    caixa(12, "ABERTO", "A");
    caixa(13, "INATIVO", "F", "I");
    caixa(14, "   ");
    EXPECT_EQ(TAbreCaixa(dm()).Caixas(), (QStringList{s("A FECHADO"), s("B FECHADO")}));
}

// The roll receipt for each width, byte for byte: accents removed, amounts "####0.00", the
// opener's line by width, five line feeds and the cut.
TEST(AbreCaixaRecibo, BytesDoReciboParaCadaLargura)
{
    TTesteBanco b;
    const struct {
        int colunas;
        QStringList linhas;
    } casos[] = {
        {32,
         {
             s("-------ABERTURA DO CAIXA--------"),
             s("CAIXA: CAIXA BALCAO             "),
             s("DATA/HORA: 05/03/2024 14:07:09  "),
             s("--------------------------------"),
             s("DINHEIRO                  150,00"),
             s("CARTAO                     25,50"),
             s("CHEQUE                      0,00"),
             s("--------------------------------"),
             s(""),
             s(""),
             s("ABERTURA EFETUADA POR:"),
             s(""),
             s(""),
             s(""),
             s("______________________________"),
             s(""),
             s(""),
             s(""),
             s(" ______________________________ "),
             s("     ASS. RESP. PELO CAIXA      "),
             s("--------------------------------"),
         }},
        {40,
         {
             s("-----------ABERTURA DO CAIXA------------"),
             s("CAIXA: CAIXA BALCAO                     "),
             s("DATA/HORA: 05/03/2024 14:07:09          "),
             s("----------------------------------------"),
             s("DINHEIRO                          150,00"),
             s("CARTAO                             25,50"),
             s("CHEQUE                              0,00"),
             s("----------------------------------------"),
             s(""),
             s(""),
             s("ABERTURA EFETUADA POR: _________________"),
             s(""),
             s(""),
             s(""),
             s("     ______________________________     "),
             s("         ASS. RESP. PELO CAIXA          "),
             s("----------------------------------------"),
         }},
        {48,
         {
             s("---------------ABERTURA DO CAIXA----------------"),
             s("CAIXA: CAIXA BALCAO                             "),
             s("DATA/HORA: 05/03/2024 14:07:09                  "),
             s("------------------------------------------------"),
             s("DINHEIRO                                  150,00"),
             s("CARTAO                                     25,50"),
             s("CHEQUE                                      0,00"),
             s("------------------------------------------------"),
             s(""),
             s(""),
             s("ABERTURA EFETUADA POR: _________________________"),
             s(""),
             s(""),
             s(""),
             s("         ______________________________         "),
             s("             ASS. RESP. PELO CAIXA              "),
             s("------------------------------------------------"),
         }},
        {60,
         {
             s("---------------------ABERTURA DO CAIXA----------------------"),
             s("CAIXA: CAIXA BALCAO                                         "),
             s("DATA/HORA: 05/03/2024 14:07:09                              "),
             s("------------------------------------------------------------"),
             s("DINHEIRO                                              150,00"),
             s("CARTAO                                                 25,50"),
             s("CHEQUE                                                  0,00"),
             s("------------------------------------------------------------"),
             s(""),
             s(""),
             s("ABERTURA EFETUADA POR: ______________________________"),
             s(""),
             s(""),
             s(""),
             s("               ______________________________               "),
             s("                   ASS. RESP. PELO CAIXA                    "),
             s("------------------------------------------------------------"),
         }},    };
    QTemporaryDir pasta;
    TAbreCaixa abertura(*b.dm);
    const TRotinasRecibo rotinas = abertura.Rotinas(reciboAbreCaixa());
    for (const auto& c : casos) {
        SCOPED_TRACE(c.colunas);
        const QString arquivo = pasta.filePath(QStringLiteral("recibo%1.prn").arg(c.colunas));
        {
            TPrintGNRDialog imp;
            imp.PortaPar = arquivo;
            imp.BeginDOC();
            rotinas.texto(imp, c.colunas);
            imp.EndDoc();
        }
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QByteArray esperado;
        for (const QString& l : c.linhas)
            esperado += l.toLatin1() + "\r\n";
        esperado += QByteArray("\n\n\n\n\n\x1d\x56\x00\x1b\x70\x00\x3c\x78", 13);
        EXPECT_EQ(f.readAll(), esperado);
    }
}

// The three Bematech and Daruma blocks, 48 columns, each line ended by a line feed.
TEST(AbreCaixaRecibo, BlocosBematech)
{
    TTesteBanco b;
    TAbreCaixa abertura(*b.dm);
    const QStringList blocos = abertura.Rotinas(reciboAbreCaixa()).blocos48();
    const QString tracos(48, QLatin1Char('-'));
    EXPECT_EQ(blocos, (QStringList{
                          tracos + s("\nCAIXA: CAIXA BALCAO\nDATA/HORA: 05/03/2024 14:07:09\n")
                              + s("---------------ABERTURA DO CAIXA----------------\n"),
                          s("DINHEIRO                                  150,00\n"
                            "CARTAO                                     25,50\n"
                            "CHEQUE                                      0,00\n"),
                          tracos + s("\nABERTURA EFETUADA\n\nPOR: ______________________________________\n\n")
                              + s("     ______________________________________     \n")
                              + s("             ASS. RESP. PELO CAIXA              \n") + tracos + s("\n\n"),
                      }));
}

// The ink report: the company's trade name, the register and the three amounts.
TEST(AbreCaixaRecibo, RelatorioComCaixaEValores)
{
    TTesteBanco b;
    b.Sql(s("UPDATE TAB_CAD_AUT SET CM_FAN_TAS = 'OFICINA DO ZE'"));
    TFrmDMImpAbreCaixa modulo(*b.dm);
    modulo.sCaixa = s("CAIXA 1");
    modulo.sTotDin = s("150,00");
    modulo.sTotCart = s("25,50");
    modulo.sTotChq = s("0,00");
    std::unique_ptr<TRelatorio> relatorio = modulo.Relatorio();
    ASSERT_NE(relatorio, nullptr) << modulo.Erro().toStdString();
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("abertura.pdf"));
    ASSERT_TRUE(relatorio->GeraPDF(pdf)) << relatorio->Erro().toStdString();
    const QString texto = Pdf::Texto(pdf);
    for (const char* t : {"OFICINA DO ZE", "Abertura do Caixa", "CAIXA 1", "VALORES EM CAIXA", "DINHEIRO", "CARTÃO", "CHEQUE",
                          "150,00", "25,50", "0,00"})
        EXPECT_TRUE(texto.contains(u8AbreCaixa(t))) << t;
}

// "TINTA": the opening opens in the print preview over the window that opens the register, with
// the configured copies, and is printed from there on any printer, a PDF file included, so that
// a station without a default printer can still keep it.
TEST(AbreCaixaRecibo, TintaAbreAPreviaSobreAJanela)
{
    TTesteBanco b;
    b.dm->sNomePC = s("CAIXA1");
    b.dm->VerificaConfigImpCaixa();
    b.Sql(s("UPDATE TAB_CAD_AUT SET CM_FAN_TAS = 'OFICINA DO ZE'"));
    TAbreCaixa abre(*b.dm);
    QTemporaryDir pasta;
    const QString texto = PreviaDoDocumentoCaixa(b, s("ABERTURA DE CAIXA"), abre.Rotinas(reciboAbreCaixa()), 3, pasta.filePath(s("abertura.pdf")));
    for (const char* t : {"OFICINA DO ZE", "Abertura do Caixa", "CAIXA BALCÃO", "150,00", "25,50"})
        EXPECT_TRUE(texto.contains(u8AbreCaixa(t))) << t << "\n" << texto.toStdString();
}

// An opening inside a caller's unit of work: its receipt waits for the caller's commit (and needs
// nothing of the opening's own object by then), and a caller that gives up leaves neither the day
// nor the receipt's question.
TEST_F(TFixtureAbreCaixa, OReciboEsperaOCommitDoChamador)
{
    caixa(10, "CAIXA 1");
    // The station asks before it prints the opening (and is answered No).
    dm().sNomePC = s("CAIXA1");
    dm().VerificaConfigImpCaixa();
    b.Sql(s("UPDATE TAB_CTR_IMP_CAIXA SET CM_OPCAO = 'PERG' WHERE CM_COD_CFG_CAIXA = 1 AND CM_COD_IMP_CAIXA = "
            "(SELECT CM_COD_IMP_CAIXA FROM TAB_IMP_CAIXA WHERE CM_DES_CRI = 'ABERTURA DE CAIXA')"));
    const QString pergunta = s("Deseja imprimir a ABERTURA DE CAIXA?");
    const auto perguntas = [&] {
        int n = 0;
        for (const auto& d : b.msg.ditas)
            n += d.texto == pergunta ? 1 : 0;
        return n;
    };
    for (const bool confirma : {false, true}) {
        SCOPED_TRACE(confirma ? "confirmada" : "desfeita");
        b.msg.ditas.clear();
        {
            TUnitOfWork u(dm().DBAUTO());
            bool restringir = false;
            ASSERT_TRUE(TAbreCaixa(dm()).AbrirCaixa(s("CAIXA 1"), restringir));
            EXPECT_EQ(perguntas(), 0);
            if (confirma)
                u.Confirma();
        }
        EXPECT_EQ(perguntas(), confirma ? 1 : 0);
        EXPECT_EQ(estado(10), confirma ? s("AN1") : s("F-0"));
    }
}
