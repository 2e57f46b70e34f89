// Service-order receiving on a fresh database: an order left on the customer's portfolio within
// the available limit, the limit changed under its right, and both windows driven offscreen.
#include "../orders/BaseOs.h"
#include "receivables/FrmPgtCartOs.h"
#include "receivables/PgtCartOs.h"
#include "online/FrmEnviodeEmail.h"
#include "receivables/PgtOs.h"
#include "receivables/ReciboOs.h"
#include "reports/Relatorio.h"
#include "ui/PrintGNRDialog.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "support/Janela.h"
#include "support/Pdf.h"

#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace BaseOs;

namespace {

constexpr int kCliRecebimentosOsTest = 11;
constexpr int kOsRecebimentosOsTest = 41;
constexpr int kOutraOsRecebimentosOsTest = 42;

class TFixtureRecebimentosOsTest : public ::testing::Test {
protected:
    TTesteBanco b;

    void SetUp() override
    {
        Executa(b, s("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_LIM_CSG) VALUES (?, 'oficina do zé', 1000)"),
                {kCliRecebimentosOsTest});
        Os(b, kOsRecebimentosOsTest, s("EM ABERTO"));
        Os(b, kOutraOsRecebimentosOsTest, s("EM ABERTO"));
        Executa(b, s("UPDATE TAB_CAD_OS SET CM_COD_CLI = ?"), {kCliRecebimentosOsTest});
        // 800,00 already open on the portfolio, nothing paid towards it.
        Executa(b, s("INSERT INTO TAB_PGT_VND (CM_COD_PGT, CM_TIP_PGT, CM_VAL_PGT, CM_COD_CLI, CM_COD_OS, CM_PAR_CEL, "
                     "CM_BAX_PGT, CM_DAT_PGT) VALUES (GEN_ID(GEN_COD_PGT, 1), 'DPL', 800, ?, ?, '1/1', 'N', "
                     "CURRENT_TIMESTAMP)"),
                {kCliRecebimentosOsTest, kOutraOsRecebimentosOsTest});
    }
    TPgtCartOs Pgt()
    {
        TPgtCartOs p(*b.dm);
        p.iCodCli = kCliRecebimentosOsTest;
        p.iCodOS = kOsRecebimentosOsTest;
        return p;
    }
    int Dpl()
    {
        return Conta(b, s("SELECT COUNT(*) FROM TAB_PGT_VND WHERE CM_COD_OS = ? AND CM_TIP_PGT = 'DPL'"),
                     {kOsRecebimentosOsTest});
    }
    void Restrito()
    {
        Executa(b, s("INSERT INTO TAB_CAD_USR (CM_COD_USR, CM_NOM_USR, CM_LOG_USR, CM_SEN_USR) VALUES (5, 'ANA', 'ana', 'x')"));
        Executa(b, s("INSERT INTO TAB_CAD_PER (CM_COD_PER, CM_COD_USR, CM_COD_TEL, CM_PER_USR) VALUES (1, 5, 10, 1)"));
        Executa(b, s("INSERT INTO TAB_CAD_PER (CM_COD_PER, CM_COD_USR, CM_COD_TEL, CM_PER_USR) VALUES (3, 5, 56, 1)"));
        b.dm->iCodLogado = 5;
    }
    double Limite()
    {
        return Linhas(b, s("SELECT CM_LIM_CSG FROM TAB_CAD_CLI WHERE CM_COD_CLI = ?"), {kCliRecebimentosOsTest})
            .value(0)
            .toDouble();
    }
};

} // namespace

// Limit 1.000,00 with 800,00 open: 200,00 fits, 200,01 does not; a blank or wrong amount, and
// one of nothing or less, is told.
TEST_F(TFixtureRecebimentosOsTest, LancaDentroDoLimite)
{
    struct TCaso {
        const char* valor;
        bool bGrava;
        TPgtCartOs::TRecusa recusa;
        const char* msg;
    };
    const TCaso casos[] = {
        {"200,01", false, TPgtCartOs::TRecusa::Limite, nullptr},
        {"  ", false, TPgtCartOs::TRecusa::Vazio, "O valor do pagamento deve ser preenchido."},
        {"12.5", false, TPgtCartOs::TRecusa::Invalido, "Valor inválido."},
        {"0,00", false, TPgtCartOs::TRecusa::NaoPositivo, "O valor do pagamento deve ser maior que zero."},
        {"-100,00", false, TPgtCartOs::TRecusa::NaoPositivo, "O valor do pagamento deve ser maior que zero."},
        {"0,004", false, TPgtCartOs::TRecusa::NaoPositivo, "O valor do pagamento deve ser maior que zero."},
        {"150,00", true, TPgtCartOs::TRecusa::Nenhuma, "Pagamento em carteira lançado com sucesso!."},
        {"50,01", false, TPgtCartOs::TRecusa::Limite, nullptr},
        {"50,00", true, TPgtCartOs::TRecusa::Nenhuma, "Pagamento em carteira lançado com sucesso!."},
    };
    int gravados = 0;
    for (const TCaso& c : casos) {
        SCOPED_TRACE(c.valor);
        b.msg.ditas.clear();
        TPgtCartOs p = Pgt();
        EXPECT_EQ(p.Lanca(s(c.valor)), c.bGrava);
        EXPECT_EQ(p.recusa, c.recusa);
        ASSERT_EQ(b.msg.ditas.size(), 1);
        EXPECT_EQ(b.msg.ditas[0].texto, c.msg ? s(c.msg) : TPgtCartOs::kMsgLimite());
        if (c.recusa == TPgtCartOs::TRecusa::Limite)
            EXPECT_EQ(b.msg.ditas[0].titulo, s("AVISO"));
        gravados += c.bGrava;
        EXPECT_EQ(Dpl(), gravados);
    }
    // The rows: "DPL", unsettled, one parcel, in the cash flow, keys from the payment generator.
    const QStringList linhas =
        Linhas(b, s("SELECT CM_VAL_PGT, CM_COD_CLI, CM_PAR_CEL, CM_LAN_FLX, CM_BAX_PGT FROM TAB_PGT_VND "
                    "WHERE CM_COD_OS = ? ORDER BY CM_COD_PGT"),
               {kOsRecebimentosOsTest});
    EXPECT_EQ(linhas, (QStringList{s("150.00|11|1/1|S|N"), s("50.00|11|1/1|S|N")}));
    const int proxima = b.dm->GeraSequence(QString(), s("GEN_COD_PGT"));
    EXPECT_EQ(Conta(b, s("SELECT COUNT(*) FROM TAB_PGT_VND WHERE CM_COD_PGT >= ?"), {proxima}), 0);
}

// A new limit of 0,00 is taken, -1,00 and a text that is no number are not; with screen 10
// restricted another user must identify, and a cancelled identification changes nothing.
TEST_F(TFixtureRecebimentosOsTest, NovoLimite)
{
    TNovoLimite n(*b.dm);
    n.iCodCli = kCliRecebimentosOsTest;
    EXPECT_FALSE(n.Altera(s("abc")));
    EXPECT_FALSE(n.Altera(s("-1,00")));
    EXPECT_EQ(b.msg.Textos(), (QStringList{s("Valor invalido"), s("Valor do novo limite deve ser maior que zero.")}));
    EXPECT_DOUBLE_EQ(Limite(), 1000);
    b.msg.ditas.clear();
    EXPECT_TRUE(n.Altera(s("0,00")));
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Valor da carteira foi alterado com sucesso.")});
    EXPECT_DOUBLE_EQ(Limite(), 0);

    Restrito();
    b.msg.ditas.clear();
    b.msg.tentativasID = {TMensagensRoteiro::TentativaID{QString(), QString(), QByteArray(), true}};
    EXPECT_FALSE(n.Altera(s("2.500,00")));
    ASSERT_EQ(b.msg.pedidosID.size(), 1);
    EXPECT_EQ(b.msg.pedidosID[0].iCodTel, 10);
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Valor da carteira não foi alterado.")});
    EXPECT_DOUBLE_EQ(Limite(), 0);
}

// The window: the figures on show; 300,00 refused until the limit is raised in "NOVO LIMITE",
// after which the same amount posts at once and the window closes with OK.
TEST_F(TFixtureRecebimentosOsTest, JanelaLancaAposNovoLimite)
{
    std::unique_ptr<QDialog> janela;
    auto* w = MostraJanela<TFrmPgtCartOs>(janela, s("TFrmPgtCartOs"), *b.dm, nullptr,
                                          {{"iCodCli", kCliRecebimentosOsTest},
                                           {"iCodOS", kOsRecebimentosOsTest},
                                           {"dValor", 300.0}});
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->EdtRazao->text(), s("OFICINA DO ZÉ"));
    EXPECT_EQ(w->EdtLimite->text(), s("1000,00"));
    EXPECT_EQ(w->EdtLimiteDisp->text(), s("200,00"));
    EXPECT_EQ(w->EdtValor->text(), s("300,00"));
    w->grab().save(s("/tmp/FrmPgtCartOs.png"));
    QTest::keyClick(w->EdtValor, Qt::Key_Return);
    EXPECT_EQ(b.msg.Textos(), QStringList{TPgtCartOs::kMsgLimite()});
    EXPECT_EQ(Dpl(), 0);
    EXPECT_TRUE(w->isVisible());

    b.msg.ditas.clear();
    QuandoAbrir<TFrmNovoLimite>([](TFrmNovoLimite* l) {
        EXPECT_EQ(l->EdtAtual->text(), s("1.000,00"));
        l->grab().save(s("/tmp/FrmNovoLimite.png"));
        DigitaEm(l->EdtNovo, s("1.100,00"));
        EXPECT_EQ(l->EdtNovo->text(), s("1100,00")); // the "." typed is dropped
        QTest::keyClick(l->EdtNovo, Qt::Key_Return);
    });
    w->BtnAltLimite->click();
    EXPECT_DOUBLE_EQ(Limite(), 1100);
    EXPECT_EQ(w->EdtLimiteDisp->text(), s("300,00"));
    w->BtnLancar->click();
    EXPECT_EQ(Dpl(), 1);
    EXPECT_EQ(janela->result(), QDialog::Accepted);
}

namespace {

class TFixtureReciboOsTest : public ::testing::Test {
protected:
    TTesteBanco b;
    QTemporaryDir pasta;

    void SetUp() override
    {
        Executa(b, s("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_CNPJ_CLI, CM_IE_CLI, CM_TEL1_CLI, CM_TEL2_CLI, "
                     "CM_TC1_CLI, CM_TCM_CLI) VALUES (?, ?, '11144477735', 'MG123', '3133334444', '', ' ', '31999998888')"),
                {kCliRecebimentosOsTest, s("AUTO PEÇAS ") + s("X").repeated(119)});
        Os(b, kOsRecebimentosOsTest, s("EM ABERTO"));
        Executa(b, s("UPDATE TAB_CAD_OS SET CM_COD_CLI = ?, CM_NUM_OS = 777, CM_VAL_TOT = 500, CM_VEC = 'GOL 1.0', "
                     "CM_PLC_VEC = 'ABC1D23' WHERE CM_COD_OS = ?"),
                {kCliRecebimentosOsTest, kOsRecebimentosOsTest});
        Executa(b, s("UPDATE TAB_CAD_AUT SET CM_FAN_TAS = 'OFICINA MODELO', CM_END = 'RUA A, 10', CM_CID = 'BELO HORIZONTE', "
                     "CM_UF = 'MG'"));
    }
    void Pgt(const char* tipo, double valor, const char* baixa, const char* agencia = "", const char* numero = "")
    {
        Executa(b, s("INSERT INTO TAB_PGT_VND (CM_COD_PGT, CM_TIP_PGT, CM_VAL_PGT, CM_COD_CLI, CM_COD_OS, CM_BAX_PGT, "
                     "CM_DAT_PGT, CM_BOM_PAR, CM_NUM_AGC, CM_NUM_CHQ) VALUES (GEN_ID(GEN_COD_PGT, 1), ?, ?, ?, ?, ?, "
                     "'2026-03-05', '2026-04-05', ?, ?)"),
                {s(tipo), valor, kCliRecebimentosOsTest, kOsRecebimentosOsTest, s(baixa), s(agencia), s(numero)});
    }
    QStringList Matriz()
    {
        const QString arquivo = pasta.filePath(s("recibo.prn"));
        TPrintGNRDialog imp;
        imp.PortaPar = arquivo;
        ReciboOs::ImprimeMatriz(*b.dm, imp, kOsRecebimentosOsTest, QDateTime(QDate(2026, 3, 5), QTime(9, 30, 15)));
        QFile f(arquivo);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        QByteArray bytes = f.readAll();
        // The printer's reset and bold-off sequences come before the first line.
        bytes = bytes.mid(bytes.indexOf('-'));
        return QString::fromLatin1(bytes).split(s("\r\n"));
    }
};

QString pdfReciboOsTest(const QString& pdf)
{
    return Pdf::Texto(pdf).simplified();
}

} // namespace

// The order receipt's words end with a full stop; out of range is told and gives nothing.
TEST_F(TFixtureReciboOsTest, ExtensoComPonto)
{
    const std::pair<double, const char*> casos[] = {
        {1234.56, "Um Mil, Duzentos e Trinta e Quatro Reais, e Cinquenta e Seis Centavos."},
        {1.00, "Um Real."},
        {0.50, "Cinquenta Centavos."},
        {1000.00, "Um Mil Reais."},
        {100.00, "Cem  Reais."},
        {1001.00, "Um Mil, Um Reais."},
        {0.01, "Um Centavo."},
        {0.00, ""},
    };
    for (const auto& [valor, esperado] : casos)
        EXPECT_EQ(ReciboOs::Extenso(*b.dm, TCentavos::DeReais(valor)), s(esperado)) << valor;
    EXPECT_TRUE(b.msg.ditas.isEmpty());
    EXPECT_EQ(ReciboOs::Extenso(*b.dm, TCentavos::DeReais(1000000.00)), QString());
    EXPECT_EQ(b.msg.ditas.size(), 1);
}

// The two totals: the report counts every row but cash and portfolio plus the settled cash; the
// matrix TOTAL the settled rows but card and cheque. The matrix lines keep their width, and a
// name of 130 characters takes three lines of 58, 58 and 14.
TEST_F(TFixtureReciboOsTest, MatrizETotais)
{
    Pgt("DIN", 30, "N");
    Pgt("DIN", 20, "S");
    Pgt("CAR", 100, "N");
    Pgt("CHQ", 50, "S", "0123", "000045");
    Pgt("BLT", 40, "N");
    Pgt("DPL", 60, "S");
    const TTotaisReciboOs t = ReciboOs::Totais(*b.dm, kOsRecebimentosOsTest);
    EXPECT_EQ(t.iRecebido.Centavos(), 21000);
    EXPECT_EQ(t.iTotalMatriz.Centavos(), 8000);

    const QStringList l = Matriz();
    ASSERT_GE(l.size(), 30);
    EXPECT_EQ(l[0], s("-").repeated(60));
    EXPECT_EQ(l[1], s(" OFICINA MODELO"));
    EXPECT_EQ(l[2], s(" END:RUA A, 10").leftJustified(59));
    EXPECT_EQ(l[3], s(" CIDADE:BELO HORIZONTE  UF:MG").leftJustified(59));
    EXPECT_EQ(l[6], s(" ") + s("-").repeated(19) + s("RECIBO DE PAGAMENTO") + s("-").repeated(20));
    EXPECT_EQ(l[8], s(" DESCRICAO").leftJustified(53) + s("VALOR"));
    const QStringList valores = {s(" DINHEIRO") + s("50,00R$").rightJustified(50),
                                 s(" CARTAO") + s("100,00R$").rightJustified(52),
                                 s(" CHEQUE") + s("50,00R$").rightJustified(52),
                                 s(" BOLETO") + s("40,00R$").rightJustified(52),
                                 s(" CARTEIRA") + s("60,00R$").rightJustified(50),
                                 s(" TOTAL") + s("80,00R$").rightJustified(53)};
    EXPECT_EQ(l.mid(10, 6), valores);
    EXPECT_EQ(l[17], s(" Recebemos de:"));
    const QString nome = s("AUTO PEÇAS ") + s("X").repeated(119);
    EXPECT_EQ(l.mid(18, 3), (QStringList{s(" ") + nome.left(58), s(" ") + nome.mid(58, 58), s(" ") + nome.mid(116)}));
    EXPECT_EQ(l[20].size(), 15);
    EXPECT_EQ(l[21], s(" A quantia de:") + s("80,00R$").rightJustified(45));
    EXPECT_EQ(l[22], s(" Referente a ordem de serviço:777"));
    EXPECT_EQ(l[26], s(" ").repeated(9) + s("-").repeated(40));
    EXPECT_EQ(l[27], s(" ").repeated(9) + s("Ass:OFICINA MODELO"));
    EXPECT_EQ(l[28], s(" DATA EMISSAO:05/03/2026 09:30:15"));
    EXPECT_EQ(l[29], s("-").repeated(60));
    for (const QString& linha : l.mid(10, 6))
        EXPECT_EQ(linha.size(), 59) << linha.toStdString();
}

// Only an unsettled cash payment: the report and the PDF refuse, the matrix prints it with a
// TOTAL of 0,00.
TEST_F(TFixtureReciboOsTest, SoDinheiroEmAberto)
{
    Pgt("DIN", 30, "N");
    const QString pdf = pasta.filePath(s("nada.pdf"));
    EXPECT_FALSE(ReciboOs::SalvaPdf(*b.dm, kOsRecebimentosOsTest, pdf));
    EXPECT_FALSE(ReciboOs::ImprimeRelatorio(*b.dm, kOsRecebimentosOsTest));
    EXPECT_EQ(b.msg.Textos(), QStringList(2, s("Nenhum valor para imprimir um recibo.")));
    EXPECT_FALSE(QFile::exists(TRelatorio::CaminhoPDF(pdf)));
    const QStringList l = Matriz();
    ASSERT_GE(l.size(), 16);
    EXPECT_EQ(l[10], s(" DINHEIRO") + s("30,00R$").rightJustified(50));
    EXPECT_EQ(l[15], s(" TOTAL") + s("0,00R$").rightJustified(53));
}

// The PDF read back: the order, vehicle, payer and phones, both totals with the words, each kind
// under its heading (cash only settled) and the shop at the foot.
TEST_F(TFixtureReciboOsTest, PdfLidoDeVolta)
{
    Pgt("DIN", 30, "N");
    Pgt("DIN", 20, "S");
    Pgt("CHQ", 50, "S", "0123", "000045");
    Pgt("BLT", 40, "N", "", "998877");
    Executa(b, s("INSERT INTO TAB_CTR_PGT (CM_COD_CTR_PGT, CM_COD_OS, CM_OBS) VALUES (1, ?, 'PAGA O RESTO NA ENTREGA')"),
            {kOsRecebimentosOsTest});
    const QString pdf = pasta.filePath(s("ReciboOS_777.pdf"));
    ASSERT_TRUE(ReciboOs::SalvaPdf(*b.dm, kOsRecebimentosOsTest, pdf));
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Arquivo gerado com sucesso!")});
    const QString texto = pdfReciboOsTest(TRelatorio::CaminhoPDF(pdf));
    for (const QString& t :
         {s("Referente a Ordem de Serviço Nº: 777"), s("GOL 1.0"), s("ABC1D23"), s("AUTO PEÇAS"), s("11144477735"),
          s("3133334444 / 31999998888"), s("Total da OS: 500,00"), s("Valor do recibo: 110,00"),
          s("Cento e Dez Reais."), s("Dinheiro"), s("20,00"), s("Cheque"), s("0123"), s("000045"), s("05/04/2026"),
          s("Boleto"), s("998877"), s("40,00"), s("PAGA O RESTO NA ENTREGA"), s("OFICINA MODELO")})
        EXPECT_TRUE(QString(texto).remove(QLatin1Char(' ')).contains(QString(t).remove(QLatin1Char(' '))))
            << t.toStdString() << "\n" << texto.toStdString();
    EXPECT_FALSE(texto.contains(s("30,00")));
    EXPECT_FALSE(texto.contains(s("Cartão")));
}

// An order of 300,00: settled cash 100,00, unsettled cash 50,00 and a card of 150,00 leave 250,00
// received and "PD"; a mass reversal asks and needs right 168; reversing the portfolio row asks,
// deletes it and says so; the last row gone empties the status.
TEST_F(TFixtureRecebimentosOsTest, RecalculoEEstornos)
{
    Executa(b, s("DELETE FROM TAB_PGT_VND"));
    Executa(b, s("INSERT INTO TAB_CTR_PGT (CM_COD_CTR_PGT, CM_COD_OS, CM_COD_CLI, CM_VAL_TOT) VALUES (1, ?, ?, 300)"),
            {kOsRecebimentosOsTest, kCliRecebimentosOsTest});
    const auto pgt = [this](const char* tipo, double valor, const char* baixa) {
        Executa(b, s("INSERT INTO TAB_PGT_VND (CM_COD_PGT, CM_TIP_PGT, CM_VAL_PGT, CM_COD_CLI, CM_COD_OS, CM_BAX_PGT, "
                     "CM_DAT_PGT) VALUES (GEN_ID(GEN_COD_PGT, 1), ?, ?, ?, ?, ?, CURRENT_TIMESTAMP)"),
                {s(tipo), valor, kCliRecebimentosOsTest, kOsRecebimentosOsTest, s(baixa)});
    };
    const auto estado = [this] {
        return Linhas(b, s("SELECT C.CM_TOT_PGO, C.CM_DIV_RST, COALESCE(O.CM_STA_TUS, '') FROM TAB_CTR_PGT C "
                           "JOIN TAB_CAD_OS O ON O.CM_COD_OS = C.CM_COD_OS"))
            .value(0);
    };
    pgt("DIN", 100, "S");
    pgt("DIN", 50, "N");
    pgt("CAR", 150, "N");
    pgt("DPL", 20, "N");
    TPgtOs os(*b.dm, kOsRecebimentosOsTest);
    os.RecalcDivOS();
    EXPECT_EQ(estado(), s("250.00|50.00|PD"));

    Restrito();
    Executa(b, s("INSERT INTO TAB_CAD_PER (CM_COD_PER, CM_COD_USR, CM_COD_TEL, CM_PER_USR) VALUES (2, 5, 168, 1)"));
    b.msg.respostas = {false};
    EXPECT_EQ(os.EstornaTipo(s("DIN")), -1);
    EXPECT_TRUE(b.msg.pedidosID.isEmpty());
    b.msg.respostas = {true};
    b.msg.tentativasID = {TMensagensRoteiro::TentativaID{QString(), QString(), QByteArray(), true}};
    EXPECT_EQ(os.EstornaTipo(s("DIN")), -1);
    ASSERT_EQ(b.msg.pedidosID.size(), 1);
    EXPECT_EQ(b.msg.pedidosID[0].iCodTel, 168);
    EXPECT_EQ(Conta(b, s("SELECT COUNT(*) FROM TAB_PGT_VND WHERE CM_TIP_PGT = 'DIN'")), 2);

    Executa(b, s("UPDATE TAB_CAD_PER SET CM_PER_USR = 0 WHERE CM_COD_TEL = 168"));
    b.msg.respostas = {true};
    EXPECT_EQ(os.EstornaTipo(s("DIN")), 2);
    EXPECT_EQ(estado(), s("150.00|150.00|PD"));

    b.msg.ditas.clear();
    b.msg.respostas = {true};
    EXPECT_TRUE(os.EstornaCarteira());
    EXPECT_EQ(b.msg.Textos().last(), TPgtOs::kMsgEstornoCarteira());
    EXPECT_EQ(Dpl(), 0);
    b.msg.respostas = {true};
    EXPECT_EQ(os.EstornaTipo(s("CAR")), 1);
    EXPECT_EQ(estado(), s("0.00|300.00|"));
}

// "Lançar" over an existing portfolio row: the question, the old row reversed and told, then the
// posting dialog with the customer and the remaining debt, whose posting counts once settled.
TEST_F(TFixtureRecebimentosOsTest, LancaCarteiraSubstitui)
{
    Executa(b, s("INSERT INTO TAB_CTR_PGT (CM_COD_CTR_PGT, CM_COD_OS, CM_COD_CLI, CM_VAL_TOT, CM_DIV_RST) "
                 "VALUES (1, ?, ?, 120, 120)"),
            {kOsRecebimentosOsTest, kCliRecebimentosOsTest});
    Executa(b, s("UPDATE TAB_PGT_VND SET CM_COD_OS = ?"), {kOsRecebimentosOsTest});
    TPgtOs os(*b.dm, kOsRecebimentosOsTest);
    b.msg.respostas = {false};
    EXPECT_FALSE(os.LancaCarteira(nullptr));
    EXPECT_EQ(Dpl(), 1);

    b.msg.ditas.clear();
    b.msg.respostas = {true};
    QString sValor;
    QuandoAbrir<TFrmPgtCartOs>([&sValor](TFrmPgtCartOs* w) {
        sValor = w->EdtValor->text();
        w->BtnLancar->click();
    });
    EXPECT_TRUE(os.LancaCarteira(nullptr));
    EXPECT_EQ(sValor, s("120,00"));
    EXPECT_EQ(b.msg.Textos().value(1), TPgtOs::kMsgEstornoCarteira());
    EXPECT_EQ(Linhas(b, s("SELECT CM_VAL_PGT, CM_BAX_PGT FROM TAB_PGT_VND WHERE CM_COD_OS = ?"), {kOsRecebimentosOsTest}),
              QStringList{s("120.00|N")});
}

// The e-mail path: the PDF made in the temporary folder, then the send window for the receipt's
// customer with the PDF attached (closed here without sending).
TEST_F(TFixtureReciboOsTest, EmailGeraPdf)
{
    Pgt("BLT", 40, "N");
    QString tipo;
    int iCodCli = 0;
    QStringList anexos;
    QuandoAbrir<TFrmEnviodeEmail>([&](TFrmEnviodeEmail* w) {
        tipo = w->property("tipoEmail").toString();
        iCodCli = w->property("iCodCli").toInt();
        for (const TAnexo* a : w->Anexos())
            anexos << a->caminho + (a->bNaoRemover ? QStringLiteral(" fixo") : QString());
        w->reject();
    });
    const QString arquivo = ReciboOs::EnviaEmail(*b.dm, kOsRecebimentosOsTest, nullptr);
    ASSERT_FALSE(arquivo.isEmpty());
    EXPECT_TRUE(QFile::exists(TRelatorio::CaminhoPDF(arquivo)));
    EXPECT_TRUE(pdfReciboOsTest(TRelatorio::CaminhoPDF(arquivo)).contains(s("Quarenta Reais.")));
    EXPECT_EQ(tipo, QStringLiteral("tpReciboOS"));
    // The receipt's customer, or -1 (no customer) when its payment names none.
    const QVariant cli = b.Valor(QStringLiteral("SELECT FIRST 1 CM_COD_CLI FROM TAB_CTR_PGT WHERE CM_COD_OS = ?"),
                                 {kOsRecebimentosOsTest});
    EXPECT_EQ(iCodCli, cli.isNull() ? -1 : cli.toInt());
    EXPECT_EQ(anexos, QStringList{TRelatorio::CaminhoPDF(arquivo)});
    EXPECT_TRUE(b.msg.Textos().filter(Janelas::kIndisponivel).isEmpty());
    QFile::remove(TRelatorio::CaminhoPDF(arquivo));
}
