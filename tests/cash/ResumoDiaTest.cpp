// The day summary of a register and day with opening amounts, sales, supplies and bleeds: the roll
// text byte by byte on a network printer, the thermal text, the question that "NIMP" still asks,
// the blocks a quiet day leaves out, and the ink report with its copies and its sections.
#include "cash/FrmDMImpResumo.h"
#include "devices/ImpressaoCaixa.h"
#include "reports/Relatorio.h"
#include "context/DMPrincipal.h"
#include "core/Utf8.h"
#include "support/Ambiente.h"
#include "support/DocumentoCaixa.h"
#include "support/ImpressoraRede.h"
#include "support/Pdf.h"
#include "support/Previa.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class TFixtureResumoDia : public ::testing::Test {
protected:
    TTesteBanco b;
    int iDia = -1;

    void SetUp() override
    {
        ImpressaoCaixa::PausaEntreCopias = 0;
        b.dm->sNomePC = s("CAIXA1");
        b.dm->sLogado = s("SISTEMA");
        b.dm->VerificaConfigImpCaixa();
        b.Sql(s("UPDATE TAB_CAD_AUT SET CM_FAN_TAS = 'OFICINA DO ZE'"));
        b.Sql(s("INSERT INTO TAB_CAD_CXA (CM_COD_CXA, CM_DES_CXA, CM_STA_TUS, CM_INA_TVO) VALUES (10, ?, 'A', 'A')"),
              {s("CAIXA BALCÃO")});
        iDia = 7;
        b.Sql(s("INSERT INTO TAB_DIA_CXA (CM_COD_DIA_CXA, CM_COD_CXA, CM_DIA, CM_STA_TUS, CM_DIN_ABRE, CM_CARD_ABRE, "
                "CM_CHQ_ABRE) VALUES (7, 10, '2026-03-05', 'ABERTO', 100, 0, 20)"));
    }
    void TearDown() override
    {
        ImpressaoCaixa::PausaEntreCopias = 1000;
        ImpressaoCaixa::DefineTermica({});
    }
    void Mov(int cod, const char* tipo, const char* hora, double valor)
    {
        MovimentoCaixaTeste(b, cod, 10, 7, s(tipo), s("2026-03-05 ") + s(hora), valor);
    }
    // The summary of register 10's day.
    TFrmDMImpResumo NovoResumo()
    {
        TFrmDMImpResumo r(*b.dm);
        r.iCodCaixa = 10;
        r.iCodDiaCaixa = iDia;
        return r;
    }
    // Sales, a supply and bleeds of every kind, out of kind order in time; a sale of the register
    // sent to the portfolio.
    void DiaCompleto()
    {
        Mov(1, "DIN", "09:00:00", 50);
        Mov(2, "REF", "10:00:00", 30);
        Mov(3, "SDIN", "11:00:00", 40);
        Mov(4, "SCHQ", "12:00:00", 10);
        Mov(5, "CAR", "12:30:00", 25.5);
        Mov(6, "SCAR", "13:00:00", 5.5);
        b.Sql(s("INSERT INTO TAB_VND_BAL (CM_COD_VND, CM_NUM_ORC, CM_TIPO, CM_STA_TUS, CM_VAL_TOT, CM_CAIXA_CARTEIRA) "
                "VALUES (1, 101, 'VENDA', 'CARTEIRA', 1234.56, 10)"));
    }
    void Define(const char* opcao, const char* modelo, int copias)
    {
        DefineImpressaoCaixa(b, s("RESUMO DO DIA"), s(opcao), s(modelo), copias);
    }
    QString emissao(const TFrmDMImpResumo& r) { return r.Resumo().emissao.toString(s("dd/MM/yyyy hh:mm:ss")); }
};

} // namespace

// BOB56: every line of 32 columns ending in CR LF, the opening block without the empty card
// amount, the totals, the supply, the bleeds kind by kind (cash, card, cheque) whatever their
// times, the closing rule, five blank lines and the cut; two copies, each a whole document.
TEST_F(TFixtureResumoDia, BobinaDe56mmByteAByte)
{
    DiaCompleto();
    Define("IMP", "BOB56", 2);
    TImpressoraRede impressora(2);
    CaminhoBobinaCaixa(b, s("RESUMO DO DIA"), s("BOB56"), impressora.Caminho());
    TFrmDMImpResumo resumo = NovoResumo();
    ASSERT_TRUE(resumo.ChamaImpressao());
    const QString linhas = s("---------RESUMO DO DIA----------\r\n"
                             "CAIXA: CAIXA BALCAO             \r\n")
                           + (s("EMISSAO:") + emissao(resumo)).leftJustified(32) + s("\r\n")
                           + s("------------ABERTURA------------\r\n"
                               "DINHEIRO                  100,00\r\n"
                               "CHEQUE                     20,00\r\n"
                               "--------TOTAIS EM CAIXA---------\r\n"
                               "DINHEIRO                  140,00\r\n"
                               "CARTAO                     20,00\r\n"
                               "CHEQUE                     10,00\r\n"
                               "CARTEIRA                1.234,56\r\n"
                               "----------SUPRIMENTOS-----------\r\n"
                               "05/03/26 10:00             30,00\r\n"
                               "------------SANGRIAS------------\r\n"
                               "05/03/26 11:00 DINHEIRO    40,00\r\n"
                               "05/03/26 13:00 CARTAO       5,50\r\n"
                               "05/03/26 12:00 CHEQUE      10,00\r\n"
                               "--------------------------------\r\n"
                               "\r\n\r\n\r\n\r\n\r\n");
    const QByteArray esperado =
        QByteArray("\x1b@\x1bH", 4) + linhas.toLatin1() + QByteArray("\x1dV\x00\x1bp\x00\x3cx", 8);
    const QList<QByteArray> documentos = impressora.Documentos();
    ASSERT_EQ(documentos.size(), 2);
    for (const QByteArray& d : documentos)
        EXPECT_EQ(d, esperado);
    EXPECT_TRUE(b.msg.ditas.isEmpty());
}

// The bleed lines by roll width: the gap between time and kind is 1, 1, 3 and 6 blanks, the
// amount ends in the last column.
TEST_F(TFixtureResumoDia, SangriasPorLarguraDaBobina)
{
    DiaCompleto();
    const struct {
        const char* modelo;
        const char* linha;
    } casos[] = {
        {"BOB56", "05/03/26 11:00 DINHEIRO    40,00"},
        {"BOB75", "05/03/26 11:00 DINHEIRO            40,00"},
        {"BOB80", "05/03/26 11:00   DINHEIRO                  40,00"},
        {"BOB89", "05/03/26 11:00      DINHEIRO                           40,00"},
    };
    for (const auto& c : casos) {
        Define("IMP", c.modelo, 1);
        TImpressoraRede impressora(1);
        CaminhoBobinaCaixa(b, s("RESUMO DO DIA"), s(c.modelo), impressora.Caminho());
        TFrmDMImpResumo resumo = NovoResumo();
        ASSERT_TRUE(resumo.ChamaImpressao()) << c.modelo;
        const QList<QByteArray> documentos = impressora.Documentos();
        ASSERT_EQ(documentos.size(), 1) << c.modelo;
        EXPECT_TRUE(documentos[0].contains(QByteArray(c.linha) + "\r\n")) << c.modelo;
        EXPECT_EQ(QString::fromLatin1(c.linha).size(), ImpressaoCaixa::Colunas(s(c.modelo)));
    }
}

// "NIMP" still asks "Deseja imprimir o RESUMO DO DIA agora?": No prints nothing, Yes prints.
TEST_F(TFixtureResumoDia, NaoImprimirAindaPergunta)
{
    Define("NIMP", "BOB80", 1);
    TImpressoraRede impressora(1);
    CaminhoBobinaCaixa(b, s("RESUMO DO DIA"), s("BOB80"), impressora.Caminho());
    TFrmDMImpResumo resumo = NovoResumo();
    b.msg.respostas = {false, true};
    EXPECT_FALSE(resumo.ChamaImpressao());
    ASSERT_EQ(b.msg.ditas.size(), 1);
    EXPECT_EQ(b.msg.ditas[0].texto, s("Deseja imprimir o RESUMO DO DIA agora?"));
    EXPECT_EQ(b.msg.ditas[0].titulo, s("Pergunta"));
    EXPECT_TRUE(resumo.ChamaImpressao());
    EXPECT_EQ(impressora.Documentos().size(), 1);
}

// The thermal text: a day with card bleeds only and no opening amounts has no "ABERTURA" and no
// "SUPRIMENTOS" block, the "SANGRIAS" heading once, the kind's word on its own line; the Daruma
// also gets its cut. A register that is not open prints an empty description.
TEST_F(TFixtureResumoDia, TermicaSoComSangriaDeCartao)
{
    b.Sql(s("UPDATE TAB_DIA_CXA SET CM_DIN_ABRE = 0, CM_CHQ_ABRE = NULL WHERE CM_COD_DIA_CXA = 7"));
    Mov(1, "CAR", "09:00:00", 80);
    Mov(2, "SCAR", "10:00:00", 30);
    Mov(3, "SCAR", "11:00:00", 20);
    QList<QPair<QString, QStringList>> enviados;
    ImpressaoCaixa::DefineTermica([&](TDMPrincipal&, const QString& modelo, int, const QStringList& blocos) {
        enviados.append({modelo, blocos});
        return true;
    });
    for (const char* modelo : {"BEMATECH", "DARUMA"}) {
        Define("IMP", modelo, 1);
        TFrmDMImpResumo resumo = NovoResumo();
        ASSERT_TRUE(resumo.ChamaImpressao());
        const QString texto = s("-----------------RESUMO DO DIA------------------\n"
                                "CAIXA: CAIXA BALCAO\n")
                              + s("EMISSAO:") + emissao(resumo) + s("\n")
                              + s("----------------TOTAIS EM CAIXA-----------------\n"
                                  "DINHEIRO                                    0,00\n"
                                  "CARTAO                                     30,00\n"
                                  "CHEQUE                                      0,00\n"
                                  "CARTEIRA                                    0,00\n"
                                  "--------------------SANGRIAS--------------------\n"
                                  "CARTAO\n"
                                  "05/03/26 10:00                             30,00\n"
                                  "05/03/26 11:00                             20,00\n");
        ASSERT_EQ(enviados.size(), modelo == QLatin1String("BEMATECH") ? 1 : 2);
        EXPECT_EQ(enviados.last().first, s(modelo));
        const QStringList esperado =
            modelo == QLatin1String("BEMATECH") ? QStringList{texto} : QStringList{texto, s("\n\n\n<gui></gui>")};
        EXPECT_EQ(enviados.last().second, esperado);
    }

    b.Sql(s("UPDATE TAB_CAD_CXA SET CM_STA_TUS = 'F' WHERE CM_COD_CXA = 10"));
    TFrmDMImpResumo fechado = NovoResumo();
    fechado.CarregaInfo();
    EXPECT_TRUE(fechado.ImpBematechResumo().value(0).contains(s("\nCAIXA: \n")));
}

// "TINTA": the report opens in the preview with the configured copies (one for 0); its page shows
// the company, the register, the opening amounts, the four totals, the supply and the bleeds with
// their kinds in date order.
TEST_F(TFixtureResumoDia, TintaComCopiasESecoes)
{
    DiaCompleto();
    for (const auto& [copias, esperadas] : {std::pair{3, 3}, std::pair{0, 1}}) {
        Define("IMP", "TINTA", copias);
        TFrmDMImpResumo resumo = NovoResumo();
        const TPreviaVista vista = FechaPreviaAoAbrir([&] { EXPECT_TRUE(resumo.ChamaImpressao()); });
        EXPECT_EQ(vista.nome, s("VisualizaRelatorio"));
        EXPECT_EQ(vista.paginas, 1);
        EXPECT_EQ(vista.copias, esperadas) << copias;
    }
    // A text model with 0 copies prints nothing.
    Define("IMP", "BOB80", 0);
    CaminhoBobinaCaixa(b, s("RESUMO DO DIA"), s("BOB80"), s("tcp://127.0.0.1:1"));
    TFrmDMImpResumo nada = NovoResumo();
    EXPECT_FALSE(nada.ChamaImpressao());
    EXPECT_TRUE(b.msg.ditas.isEmpty());

    TFrmDMImpResumo resumo = NovoResumo();
    resumo.CarregaInfo();
    std::unique_ptr<TRelatorio> rel = resumo.Relatorio();
    ASSERT_NE(rel, nullptr) << resumo.Erro().toStdString();
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(s("resumo.pdf"));
    ASSERT_TRUE(rel->GeraPDF(pdf)) << rel->Erro().toStdString();
    const QString texto = Pdf::Texto(pdf);
    QStringList ordem{s("OFICINA DO ZE"), s("Resumo do Caixa"), s("CAIXA BALCÃO"), s("VALORES DE ABERTURA"), s("100,00"),
                      s("20,00"), s("TOTAIS EM CAIXA"), s("140,00"), s("1.234,56"), s("SUPRIMENTOS"), s("05/03/2026 10:00"),
                      s("30,00"), s("SANGRIAS"), s("DINHEIRO"), s("05/03/2026 11:00"), s("40,00"), s("CHEQUE"),
                      s("05/03/2026 12:00"), s("CARTÃO"), s("05/03/2026 13:00"), s("5,50")};
    qsizetype pos = 0;
    for (const QString& t : ordem) {
        const qsizetype achado = texto.indexOf(t, pos);
        EXPECT_GE(achado, 0) << t.toStdString() << "\n" << texto.toStdString();
        if (achado >= 0)
            pos = achado + t.size();
    }
}

// The totals are read when the summary is made: a bleed after an earlier load is in them.
TEST_F(TFixtureResumoDia, TotaisLidosAoCarregar)
{
    DiaCompleto();
    TFrmDMImpResumo resumo = NovoResumo();
    resumo.CarregaInfo();
    EXPECT_EQ(resumo.Resumo().iDinheiro.Centavos(), 14000);
    Mov(7, "SDIN", "14:00:00", 15.25);
    Mov(8, "DTR", "14:10:00", 0.75);
    resumo.CarregaInfo();
    EXPECT_EQ(resumo.Resumo().iDinheiro.Centavos(), 14000 - 1525 - 75);
    EXPECT_EQ(resumo.Resumo().sangrias.size(), 4);
    // A wrong day key: no opening amounts.
    resumo.iCodDiaCaixa = 999;
    resumo.CarregaInfo();
    EXPECT_FALSE(resumo.Resumo().bTemDia);
    EXPECT_EQ(resumo.Resumo().iDinAbre.Centavos(), 0);
}
