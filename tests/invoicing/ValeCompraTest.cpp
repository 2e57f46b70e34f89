// Purchase vouchers on a fresh database: the number rule and a typed number, the issue with its
// refusals and questions, the finder's search taken as plain text, the use dialog's refusals, the
// printouts (roll bytes at each width kept in tests/fixtures/vale_compra, the thermal blocks,
// the report read back from its PDF with its Interleaved 2 of 5 bars decoded) and each window
// driven once as a user would.
#include "devices/ComunicImpressorasMP.h"
#include "devices/ConfigsBematech.h"
#include "invoicing/FrmDMImpValeCompra.h"
#include "invoicing/FrmLocValeCompra.h"
#include "invoicing/FrmNovoValeCompra.h"
#include "invoicing/FrmUtiValCompra.h"
#include "devices/ImpressaoCaixa.h"
#include "invoicing/ValeCompra.h"
#include "invoicing/ValesFatura.h"
#include "reports/CodigoBarras.h"
#include "reports/Relatorio.h"
#include "context/DMPrincipal.h"
#include "ui/Editores.h"
#include "core/Utf8.h"
#include "support/Ambiente.h"
#include "support/DocumentoCaixa.h"
#include "support/ImpressoraRede.h"
#include "support/Janela.h"
#include "support/Pdf.h"
#include "support/Previa.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

QString rodaValeCompra(const QString& programa, const QStringList& argumentos)
{
    QProcess p;
    p.start(programa, argumentos);
    EXPECT_TRUE(p.waitForFinished());
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Interleaved 2 of 5 read back from the bars of one row of the image: the widths of the runs
// after the quiet zone, narrow or wide by the mean of the thinnest and thickest, the start
// pattern (four narrow), pairs of digits (five bars, five spaces) and the stop (wide, narrow,
// narrow). Empty when the bars are not a valid symbol.
QString leItfValeCompra(const QImage& img)
{
    const QImage mono = img.convertToFormat(QImage::Format_RGB32);
    const int y = mono.height() / 2;
    QList<int> corridas;
    bool bPreto = false;
    int n = 0;
    bool bComecou = false;
    for (int x = 0; x < mono.width(); ++x) {
        const bool preto = qGray(mono.pixel(x, y)) < 128;
        if (!bComecou) {
            if (!preto)
                continue;
            bComecou = true;
            bPreto = true;
            n = 0;
        }
        if (preto == bPreto) {
            ++n;
        } else {
            corridas << n;
            bPreto = preto;
            n = 1;
        }
    }
    if (bComecou && bPreto)
        corridas << n;
    if (corridas.size() < 7)
        return {};
    const auto [mn, mx] = std::minmax_element(corridas.begin(), corridas.end());
    const double limite = (*mn + *mx) / 2.0;
    QString largos;
    for (int c : corridas)
        largos += c > limite ? QLatin1Char('W') : QLatin1Char('N');
    if (!largos.startsWith(QStringLiteral("NNNN")) || !largos.endsWith(QStringLiteral("WNN")))
        return {};
    const QString meio = largos.mid(4, largos.size() - 7);
    if (meio.size() % 10 != 0)
        return {};
    static const QStringList padroes = {QStringLiteral("NNWWN"), QStringLiteral("WNNNW"), QStringLiteral("NWNNW"),
                                        QStringLiteral("WWNNN"), QStringLiteral("NNWNW"), QStringLiteral("WNWNN"),
                                        QStringLiteral("NWWNN"), QStringLiteral("NNNWW"), QStringLiteral("WNNWN"),
                                        QStringLiteral("NWNWN")};
    QString digitos;
    for (qsizetype i = 0; i < meio.size(); i += 10) {
        QString barras, espacos;
        for (int k = 0; k < 10; ++k)
            (k % 2 == 0 ? barras : espacos) += meio[i + k];
        const qsizetype a = padroes.indexOf(barras), b = padroes.indexOf(espacos);
        if (a < 0 || b < 0)
            return {};
        digitos += QString::number(a) + QString::number(b);
    }
    return digitos;
}

class TFixtureValeCompra : public ::testing::Test {
protected:
    TTesteBanco b;
    QTemporaryDir pasta;

    void SetUp() override
    {
        ImpressaoCaixa::PausaEntreCopias = 0;
        b.dm->sNomePC = s("CAIXA1");
        b.dm->VerificaConfigImpCaixa();
        b.Sql(s("UPDATE TAB_CAD_AUT SET CM_FAN_TAS = ?, CM_END = ?, CM_NUM_END = ?, CM_CID = ?, CM_UF = ?, CM_TELS = ?, "
                "CM_CNPJ = ?, CM_IE = ?"),
              {s("AUTO CENTRO BOA VIAGEM"), s("RUA DAS FLORES"), s("120"), s("CAMPINAS"), s("SP"), s("(19) 3232-4545"),
               s("11.222.333/0001-81"), s("244.555.666.777")});
        b.Sql(s("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_CNPJ_CLI) VALUES (7, ?, '11144477735')"),
              {s("JOSÉ DA SILVA")});
    }
    void TearDown() override
    {
        ImpressaoCaixa::PausaEntreCopias = 1000;
        ImpressaoCaixa::DefineTermica({});
    }

    void Vale(int cod, const QString& numero, const QString& status, double valor, const QString& nome,
              const QString& cnpj = QString(), const QString& obs = QString())
    {
        b.Sql(s("INSERT INTO TAB_VALE_COMPRA (CM_COD_VALE_COMPRA, CM_NUM_VALE, CM_DAT_EMI, CM_VALOR, CM_STA_TUS, CM_COD_CLI, "
                "CM_NOM_CLI, CM_CNPJ, CM_OBS) VALUES (?, ?, DATE '2024-03-07', ?, ?, -1, ?, ?, ?)"),
              {cod, numero, valor, status, nome, cnpj, obs});
    }
    // The voucher of the printouts: a name longer than every width but 60, a CPF and a remark.
    void ValeImpresso()
    {
        Vale(4815, s("004815240307"), s("EMITIDO"), 1234.56, s("JOSÉ DA SILVA PEREIRA DE ALBUQUERQUE NETO"),
             s("11144477735"), s("VALIDO POR 90 DIAS; NAO TROCAVEL POR DINHEIRO"));
    }
    // This PC's set-up of "VALE COMPRA" and its roll path.
    void Define(const QString& opcao, const QString& modelo, int copias, int ext = -1)
    {
        DefineImpressaoCaixa(b, s("VALE COMPRA"), opcao, modelo, copias, ext);
    }
    void Caminho(const QString& modelo, const QString& caminho) { CaminhoBobinaCaixa(b, s("VALE COMPRA"), modelo, caminho); }
    // The voucher printed through this PC's set-up on a file of the model; its bytes.
    QByteArray ImprimeEmArquivo(int cod, const QString& modelo, bool bPergunta = false)
    {
        const QString arquivo = pasta.filePath(modelo + s(".prn"));
        QFile::remove(arquivo);
        Caminho(modelo, arquivo);
        TFrmDMImpValeCompra m(*b.dm);
        m.iCodValeCompra = cod;
        m.bPergunta = bPergunta;
        EXPECT_TRUE(m.CarregaInfo());
        m.ChamaImpressao();
        QFile f(arquivo);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    int Contagem() { return b.Valor(s("SELECT COUNT(*) FROM TAB_VALE_COMPRA")).toInt(); }
};

// The number: the key and the date YYMMDD, its first 12 characters, zeros on the left. A typed
// number: a 32-bit integer without its leading zeros, otherwise as typed; zeros up to 12, cut to 12.
TEST(ValeCompraNumero, RegraDoNumeroENumeroDigitado)
{
    const QDate dia(2024, 3, 7);
    EXPECT_EQ(ValesFatura::NumeroVale(4815, dia), s("004815240307"));
    EXPECT_EQ(ValesFatura::NumeroVale(908172, dia), s("908172240307"));
    EXPECT_EQ(ValesFatura::NumeroVale(2718281, dia), s("271828124030"));
    const struct {
        const char* digitado;
        const char* numero;
    } casos[] = {
        {"4815240307", "004815240307"},     // beyond 32 bits: as typed, zeros on the left
        {"004815240307", "004815240307"},   // the same, typed whole
        {"42", "000000000042"},             // an integer
        {"0000042", "000000000042"},        // its leading zeros dropped, then put back to 12
        {" 42 ", "000000000042"},           // blanks around
        {"1234567890123", "123456789012"},  // more than 12: the first 12
        {"908172240307", "908172240307"},   // 12 digits that do not fit 32 bits
        {"ABC", "000000000ABC"},            // not a number: as typed
    };
    for (const auto& c : casos)
        EXPECT_EQ(ValeCompra::NormalizaNumero(s(c.digitado)), s(c.numero)) << c.digitado;
}

// The check digits: GS1 mod 10 with weights 3 and 1 from the right (the ITF-14 example), the
// EAN-13 of the Daruma tag, and the voucher's ITF digits padded to an even count.
TEST(ValeCompraCodigoBarras, DigitosVerificadores)
{
    EXPECT_EQ(CodigoBarras::DigitoMod10(s("1540014128876")), 3);
    EXPECT_EQ(CodigoBarras::Ean13(s("400638133393")), s("4006381333931"));
    EXPECT_EQ(CodigoBarras::Ean13(s("40063813339")), QString());
    EXPECT_EQ(CodigoBarras::DigitoMod10(s("12A4")), -1);
    EXPECT_EQ(CodigoBarras::DigitosItf(s("004815240307")), s("00048152403072"));
    EXPECT_EQ(CodigoBarras::DigitosItf(s("1540014128876")), s("15400141288763"));
    EXPECT_EQ(CodigoBarras::DigitosItf(s("12")), s("0123")); // 2*3 + 1*1 = 7, check 3, "0" in front
    EXPECT_EQ(CodigoBarras::DigitosItf(s("12-3")), QString());
}

// The bars drawn are the digits given, read back from the image; an odd count draws nothing.
TEST(ValeCompraCodigoBarras, BarrasItfLidasDaImagem)
{
    for (const char* digitos : {"00048152403072", "15400141288763", "0123"}) {
        const QImage img = CodigoBarras::Itf(s(digitos));
        ASSERT_FALSE(img.isNull()) << digitos;
        EXPECT_EQ(leItfValeCompra(img), s(digitos));
    }
    EXPECT_EQ(leItfValeCompra(CodigoBarras::Itf(s("00048152403072"), 3, 40)), s("00048152403072"));
    EXPECT_TRUE(CodigoBarras::Itf(s("123")).isNull());
    EXPECT_TRUE(CodigoBarras::Itf(s("12A4")).isNull());
}


// "Gerar": a blank name and a value of 0 are refused before any question; a CPF/CNPJ is cleaned
// and checked as a CPF under 12 characters and as a CNPJ from 12; No to the question of a wrong
// one asks for its correction; nothing is saved by a refusal.
TEST_F(TFixtureValeCompra, GerarRecusasEPerguntas)
{
    using R = TNovoValeCompra::TResultado;
    const struct {
        const char* nome;
        double valor;
        const char* cnpj;
        QList<bool> respostas;
        R resultado;
        const char* dita; // the notice or question, in that order
    } casos[] = {
        {"  ", 10, "abc", {}, R::Recusado, "O nome do cliente no vale compra deve ser informado."},
        {"ANA", 0, "abc", {}, R::Recusado, "O VALOR do vale compra deve ser maior que zero."},
        {"ANA", -5, "", {}, R::Recusado, "O VALOR do vale compra deve ser maior que zero."},
        {"ANA", 10, "", {false}, R::Recusado, "O CPF/CNPJ não foi informado. Deseja continuar?."},
        {"ANA", 10, "111.444.777-36", {false}, R::CorrigirCnpj,
         "O CPF informado está incorreto. Continuar com a conclusão da fatura?"},
        {"ANA", 10, "11.222.333/0001-82", {false}, R::CorrigirCnpj,
         "O CNPJ informado está incorreto. Continuar com a conclusão da fatura?"},
        {"ANA", 10, "123456789012", {false}, R::CorrigirCnpj,
         "O CNPJ informado está incorreto. Continuar com a conclusão da fatura?"},
    };
    for (const auto& c : casos) {
        b.msg.ditas.clear();
        b.msg.respostas = c.respostas;
        TNovoValeCompra n(*b.dm);
        n.Prepara();
        n.sNome = s(c.nome);
        n.dValorVale = TCentavos::DeReais(c.valor);
        n.sCnpj = s(c.cnpj);
        EXPECT_EQ(n.Gera(), c.resultado) << c.nome << " " << c.cnpj;
        ASSERT_EQ(b.msg.ditas.size(), 1) << c.cnpj;
        EXPECT_EQ(b.msg.ditas[0].texto, s(c.dita));
        EXPECT_EQ(b.msg.ditas[0].tipo, c.respostas.isEmpty() ? TTipoMensagem::Aviso : TTipoMensagem::Pergunta);
        EXPECT_EQ(Contagem(), 0);
        EXPECT_FALSE(n.Escolha());
    }
}

// A voucher issued: its key, the number of that key and the server's date, "EMITIDO", the
// CPF/CNPJ without its mask, the customer, handed back in the selection fields. Yes to a wrong
// CNPJ saves it as typed; a blank CPF/CNPJ with Yes saves it empty.
TEST_F(TFixtureValeCompra, GerarGravaOVale)
{
    const QDate hoje = b.dm->DataServidor();
    const struct {
        int cli;
        const char* cnpj;
        QList<bool> respostas;
        const char* gravado;
        int perguntas;
    } casos[] = {
        {7, "111.444.777-35", {}, "11144477735", 0},
        {-1, "11.222.333/0001-82", {true}, "11222333000182", 1},
        {-1, "", {true}, "", 1},
    };
    for (const auto& c : casos) {
        b.msg.ditas.clear();
        b.msg.respostas = c.respostas;
        TNovoValeCompra n(*b.dm);
        n.iCodCli = c.cli;
        n.dValor = TCentavos::DeReais(25.5);
        n.Prepara();
        if (c.cli < 1)
            n.sNome = s("ANA MARIA");
        n.sCnpj = s(c.cnpj);
        n.sObs = s("TROCA");
        ASSERT_EQ(n.Gera(), TNovoValeCompra::TResultado::Gerado) << c.cnpj;
        EXPECT_EQ(b.msg.ditas.size(), c.perguntas);
        ASSERT_TRUE(n.Escolha());
        const int cod = n.Escolha()->iCodVale;
        ASSERT_GT(cod, 0);
        EXPECT_EQ(n.Escolha()->sNumero, ValesFatura::NumeroVale(cod, hoje));
        const QVariantMap l = b.Linha(s("SELECT * FROM TAB_VALE_COMPRA WHERE CM_COD_VALE_COMPRA = ?"), {cod});
        EXPECT_EQ(l.value(s("CM_NUM_VALE")).toString(), ValesFatura::NumeroVale(cod, hoje));
        EXPECT_EQ(l.value(s("CM_DAT_EMI")).toDate(), hoje);
        EXPECT_EQ(l.value(s("CM_STA_TUS")).toString(), s("EMITIDO"));
        EXPECT_EQ(l.value(s("CM_CNPJ")).toString(), s(c.gravado));
        EXPECT_EQ(l.value(s("CM_COD_CLI")).toInt(), c.cli);
        EXPECT_EQ(l.value(s("CM_NOM_CLI")).toString(), c.cli > 0 ? s("JOSÉ DA SILVA") : s("ANA MARIA"));
        EXPECT_EQ(qRound64(l.value(s("CM_VALOR")).toDouble() * 100), 2550);
        EXPECT_EQ(l.value(s("CM_OBS")).toString(), s("TROCA"));
        EXPECT_TRUE(l.value(s("CM_DAT_USO")).isNull());
    }
    EXPECT_EQ(Contagem(), 3);
}

// The finder's text is plain text: an apostrophe finds its row, "%" and "_" match only
// themselves, a would-be injection finds nothing; the status filter and the number order hold.
TEST_F(TFixtureValeCompra, LocalizadorTextoComoValor)
{
    Vale(1, s("000001240307"), s("EMITIDO"), 10, s("JOANA D'ARC"), s("11144477735"));
    Vale(2, s("000002240307"), s("EMITIDO"), 10, s("10% DESCONTO"));
    Vale(3, s("000003240307"), s("EMITIDO"), 10, s("10 DESCONTO X"));
    Vale(4, s("000004240307"), s("EMITIDO"), 10, s("A_B"));
    Vale(5, s("000005240307"), s("EMITIDO"), 10, s("AXB"));
    Vale(6, s("000006240307"), s("UTILIZADO"), 10, s("JOANA PRADO"));
    Vale(7, s("000007240307"), s("CANCELADO"), 10, s("JOANA LIMA"));
    using F = TLocValeCompra::TFiltro;
    const struct {
        const char* texto;
        F filtro;
        QList<int> vales;
    } casos[] = {
        {"D'ARC", F::Emitidos, {1}},
        {"10%", F::Emitidos, {2}},
        {"A_B", F::Emitidos, {4}},
        {"' OR '1'='1", F::Todos, {}},
        {"JOANA", F::Emitidos, {1}},
        {"JOANA", F::Todos, {1, 6, 7}},
        {"JOANA", F::Utilizados, {6}},
        {"JOANA", F::Cancelados, {7}},
        {"  ", F::Emitidos, {1, 2, 3, 4, 5}},
        {"000003", F::Todos, {3}},    // by number
        {"444777", F::Todos, {1}},    // by CPF/CNPJ
    };
    TLocValeCompra loc(*b.dm);
    for (const auto& c : casos) {
        QList<int> achados;
        for (const TValeCompra& v : loc.Pesquisa(s(c.texto), c.filtro))
            achados << v.iCodVale;
        EXPECT_EQ(achados, c.vales) << c.texto;
    }
    EXPECT_FALSE(loc.Seleciona(nullptr));
    ASSERT_EQ(b.msg.ditas.size(), 1);
    EXPECT_EQ(b.msg.ditas[0].texto, s("Nenhum VALE COMPRA na grade para ser selecionado."));
}

// The use dialog: a typed number found with or without its zeros; an empty text, an unknown
// number, a spent or cancelled voucher refused; "Utilizar" without a voucher, or with one
// cancelled since it was read, refused; an issued one handed back.
TEST_F(TFixtureValeCompra, UsoRecusasEEscolha)
{
    Vale(4815, s("004815240307"), s("EMITIDO"), 50, s("ANA"));
    Vale(16, s("000016240307"), s("UTILIZADO"), 50, s("ANA"));
    Vale(17, s("000017240307"), s("CANCELADO"), 50, s("ANA"));
    const struct {
        const char* digitado;
        bool bPode;
        const char* dita;
    } casos[] = {
        {"4815240307", true, nullptr},
        {"004815240307", true, nullptr},
        {"", false, "Informe um número para pesquisar."},
        {"999", false, "Nenhum VALE COMPRA encontrado com esse número."},
        {"16240307", false, "O VALE COMPRA selecionado não poderá ser utilizado."},
        {"000017240307", false, "O VALE COMPRA selecionado não poderá ser utilizado."},
    };
    for (const auto& c : casos) {
        b.msg.ditas.clear();
        TUtiValCompra u(*b.dm);
        EXPECT_EQ(u.Pesquisa(s(c.digitado)), c.bPode) << c.digitado;
        ASSERT_EQ(b.msg.ditas.size(), c.dita ? 1 : 0) << c.digitado;
        if (c.dita)
            EXPECT_EQ(b.msg.ditas[0].texto, s(c.dita));
    }

    b.msg.ditas.clear();
    TUtiValCompra u(*b.dm);
    EXPECT_FALSE(u.Utilizar());
    ASSERT_TRUE(u.Pesquisa(s("16240307")) == false);
    b.msg.ditas.clear();
    EXPECT_FALSE(u.Utilizar());
    ASSERT_EQ(b.msg.ditas.size(), 1);
    EXPECT_EQ(b.msg.ditas[0].texto, s("Você só pode utilizar VALE COMPRAS com situação: EMITIDO."));

    ASSERT_TRUE(u.Pesquisa(s("4815240307")));
    b.Sql(s("UPDATE TAB_VALE_COMPRA SET CM_STA_TUS = 'CANCELADO' WHERE CM_COD_VALE_COMPRA = 4815"));
    b.msg.ditas.clear();
    EXPECT_FALSE(u.Utilizar());
    EXPECT_FALSE(u.Escolha());
    b.Sql(s("UPDATE TAB_VALE_COMPRA SET CM_STA_TUS = 'EMITIDO' WHERE CM_COD_VALE_COMPRA = 4815"));
    EXPECT_TRUE(u.Utilizar());
    ASSERT_TRUE(u.Escolha());
    EXPECT_EQ(u.Escolha()->iCodVale, 4815);
    EXPECT_EQ(u.Escolha()->sNumero, s("004815240307"));
    // Cancelled after it was chosen: a use refused then keeps nothing of the earlier choice.
    b.Sql(s("UPDATE TAB_VALE_COMPRA SET CM_STA_TUS = 'CANCELADO' WHERE CM_COD_VALE_COMPRA = 4815"));
    EXPECT_FALSE(u.Utilizar());
    EXPECT_FALSE(u.Escolha());
}

// Each roll width prints the voucher byte for byte as kept: the company header without its rule,
// "VALE COMPRA" and "CLIENTE" centred with dashes, number and date (two lines on 56 mm, the date
// ending in the last column otherwise), the value, the name cut to the width (30 on 89 mm, with
// the CPF at the right), the remark broken at ";", the feed and the cut.
TEST_F(TFixtureValeCompra, CadaLarguraDeBobinaImprimeSeusBytes)
{
    ValeImpresso();
    for (const char* modelo : {"BOB56", "BOB75", "BOB80", "BOB89"}) {
        Define(s("IMP"), s(modelo), 1);
        const QByteArray impresso = ImprimeEmArquivo(4815, s(modelo));
        ComparaGoldenCaixa(impresso, s("vale_compra"), s("%1.prn").arg(QString::fromLatin1(modelo).toLower()));
    }
    EXPECT_TRUE(b.msg.ditas.isEmpty());
}

// Without a CPF/CNPJ: an empty line under the name (56, 75, 80 mm), the name alone on 89 mm; no
// remark, no "OBSERVACAO:".
TEST_F(TFixtureValeCompra, SemCpfESemObservacao)
{
    Vale(9, s("000009240307"), s("EMITIDO"), 5, s("MARIA"));
    for (const char* modelo : {"BOB56", "BOB75", "BOB80", "BOB89"}) {
        Define(s("IMP"), s(modelo), 1);
        const QString texto = QString::fromLatin1(ImprimeEmArquivo(9, s(modelo)));
        EXPECT_EQ(texto.count(s("VALE COMPRA")), 1) << modelo;
        EXPECT_FALSE(texto.contains(s("OBSERVACAO"))) << modelo;
        if (QLatin1String(modelo) == QLatin1String("BOB89"))
            EXPECT_TRUE(texto.contains(s("\r\nMARIA\r\n\r\n"))) << modelo;
        else
            EXPECT_TRUE(texto.contains(s("\r\nMARIA\r\n\r\n\r\n"))) << modelo;
        EXPECT_FALSE(texto.contains(s("CPF:"))) << modelo;
    }
}

// Two copies on the shop's 80 mm printer on the network: each the whole voucher, the kept bytes.
TEST_F(TFixtureValeCompra, DuasCopiasNaImpressoraDeRede)
{
    ValeImpresso();
    Define(s("IMP"), s("BOB80"), 2);
    TImpressoraRede impressora(2);
    Caminho(s("BOB80"), impressora.Caminho());
    TFrmDMImpValeCompra m(*b.dm);
    m.iCodValeCompra = 4815;
    ASSERT_TRUE(m.CarregaInfo());
    EXPECT_TRUE(m.ChamaImpressao());
    const QList<QByteArray> documentos = impressora.Documentos();
    ASSERT_EQ(documentos.size(), 2);
    for (const QByteArray& d : documentos)
        EXPECT_EQ(d, GoldenCaixa(s("vale_compra"), s("bob80.prn")));
    EXPECT_TRUE(b.msg.ditas.isEmpty());
}

// The option: "NIMP" prints nothing unless asked for a reprint; "PERG" asks and prints only on Yes.
TEST_F(TFixtureValeCompra, OpcaoDecideSeImprime)
{
    ValeImpresso();
    const struct {
        const char* opcao;
        bool bPergunta;
        QList<bool> respostas;
        bool bImprime;
        bool bQuestao;
    } casos[] = {
        {"NIMP", false, {}, false, false}, {"NIMP", true, {}, true, false}, {"PERG", false, {false}, false, true},
        {"PERG", false, {true}, true, true}, {"IMP", false, {}, true, false},
    };
    for (const auto& c : casos) {
        Define(s(c.opcao), s("BOB80"), 1);
        b.msg.ditas.clear();
        b.msg.respostas = c.respostas;
        const QByteArray impresso = ImprimeEmArquivo(4815, s("BOB80"), c.bPergunta);
        EXPECT_EQ(!impresso.isEmpty(), c.bImprime) << c.opcao << c.bPergunta;
        ASSERT_EQ(b.msg.ditas.size(), c.bQuestao ? 1 : 0) << c.opcao;
        if (c.bQuestao)
            EXPECT_EQ(b.msg.ditas[0].texto, s("Deseja imprimir o VALE COMPRA agora?"));
    }
}

// The thermal printers: four blocks of 48 columns (the remark with its accents kept), the
// Daruma's EAN-13 tag of the twelve digits after them.
TEST_F(TFixtureValeCompra, TermicasRecebemSeusBlocos)
{
    ValeImpresso();
    TFrmDMImpValeCompra m(*b.dm);
    m.iCodValeCompra = 4815;
    ASSERT_TRUE(m.CarregaInfo());
    const QStringList blocos = m.BlocosBematech();
    ASSERT_EQ(blocos.size(), 4);
    EXPECT_TRUE(blocos[0].contains(s("AUTO CENTRO BOA VIAGEM")));
    EXPECT_EQ(blocos[1], s("------------------VALE COMPRA-------------------\n"
                           "NUMERO: 004815240307            DATA: 07/03/2024\n"
                           "VALOR: 1.234,56\n"));
    EXPECT_EQ(blocos[2], s("--------------------CLIENTE---------------------\n"
                           "JOSÉ DA SILVA PEREIRA DE ALBUQUERQUE NETO\n"
                           "CPF:111.444.777-35\n"));
    EXPECT_EQ(blocos[3], s("Observações:\nVALIDO POR 90 DIAS; NAO TROCAVEL POR DINHEIRO\n\n\n"));
    const QStringList daruma = m.BlocosDaruma();
    ASSERT_EQ(daruma.size(), 5);
    EXPECT_EQ(daruma.mid(0, 4), blocos);
    EXPECT_EQ(daruma[4], s("<ean13><h90>004815240307</h90></ean13>"));

    // Sent per copy through the family's thermal driver, for the model set on this PC.
    QList<QStringList> enviados;
    ImpressaoCaixa::DefineTermica([&](TDMPrincipal&, const QString& modelo, int, const QStringList& bl) {
        EXPECT_EQ(modelo, s("DARUMA"));
        enviados << bl;
        return true;
    });
    Define(s("IMP"), s("DARUMA"), 2);
    EXPECT_TRUE(m.ChamaImpressao());
    ASSERT_EQ(enviados.size(), 2);
    EXPECT_EQ(enviados[0], daruma);
}

// The Bematech prints the number as the barcode of its configuration after the four blocks, in
// its measures (the kept bytes: ITF, height 80, bars 2, digits below). A symbology that cannot
// take the twelve digits (EAN-8) or "NENHUM" leaves the barcode out and the receipt whole.
TEST_F(TFixtureValeCompra, BematechImprimeONumeroEmCodigoDeBarras)
{
    ValeImpresso();
    ImpressaoCaixa::LigaTermicas();
    ImpressoraBematech::EsperaNovaTentativa = 0;
    const QByteArray comando("\x1d\x6b", 2); // GS k: print a barcode
    const struct {
        const char* simbologia;
        bool barras;
    } casos[] = {{"8", true}, {"6", false}, {"0", false}};
    QByteArray semBarras;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.simbologia);
        TImpressoraRede impressora;
        TCfgImpMp cfg;
        cfg.sNome = s("VALE ") + QString::fromLatin1(c.simbologia);
        cfg.sPorta = impressora.Caminho();
        cfg.iPulaLinhas = 2;
        cfg.sModeloBarra = QString::fromLatin1(c.simbologia);
        cfg.iAltura = 80;
        cfg.iLargura = 2;
        cfg.iPosicao = 2;
        ASSERT_EQ(ConfigsBematech::Salva(*b.dm, cfg), QString());
        Define(s("IMP"), s("BEMATECH"), 1, cfg.iCod);
        TFrmDMImpValeCompra m(*b.dm);
        m.iCodValeCompra = 4815;
        ASSERT_TRUE(m.CarregaInfo());
        EXPECT_TRUE(m.ChamaImpressao());
        EXPECT_TRUE(b.msg.ditas.isEmpty()) << b.msg.Textos().join(s(" | ")).toStdString();
        const QList<QByteArray> documentos = impressora.Documentos();
        ASSERT_EQ(documentos.size(), 1);
        const QByteArray& d = documentos.at(0);
        EXPECT_EQ(d.contains(comando), c.barras);
        if (c.barras) {
            ComparaGoldenCaixa(d, s("vale_compra"), s("bematech_itf.bin"));
            EXPECT_TRUE(d.contains(QByteArray("\x1d\x6b\x46\x0c" "004815240307", 16)));
        } else if (semBarras.isEmpty()) {
            semBarras = d;
        } else {
            EXPECT_EQ(d, semBarras);
        }
    }
    ImpressoraBematech::EsperaNovaTentativa = 1000;
}

// The report read back from its PDF: the number, the print time, the name and CPF with their
// captions ("Cliente:" and "CNPJ:" for a company, "Nome:" and "CPF:" with nothing), the value and
// the remark; its one picture is the barcode of the number with its check digit.
TEST_F(TFixtureValeCompra, RelatorioEmPdfComCodigoDeBarras)
{
    ValeImpresso();
    Vale(5, s("000005240307"), s("EMITIDO"), 7, s("OFICINA LTDA"), s("11222333000181"));
    Vale(6, s("000006240307"), s("EMITIDO"), 7, s("SEM DOCUMENTO"));
    const struct {
        int cod;
        QStringList textos;
    } casos[] = {
        {4815,
         {s("VALE COMPRA Nº:"), s("004815240307"), s("Emissão:"), s("Nome:"), s("JOSÉ DA SILVA PEREIRA DE ALBUQUERQUE NETO"),
          s("CPF:"), s("111.444.777-35"), s("VALOR R$:"), s("1.234,56"), s("Observações:"),
          s("VALIDO POR 90 DIAS; NAO TROCAVEL POR DINHEIRO"),
          QDate::currentDate().toString(s("dd/MM/yyyy"))}},
        {5, {s("Cliente:"), s("CNPJ:"), s("11.222.333/0001-81")}},
        {6, {s("Nome:"), s("CPF:"), s("SEM DOCUMENTO")}},
    };
    for (const auto& c : casos) {
        TFrmDMImpValeCompra m(*b.dm);
        m.iCodValeCompra = c.cod;
        ASSERT_TRUE(m.CarregaInfo());
        std::unique_ptr<TRelatorio> rel = m.Relatorio();
        ASSERT_NE(rel, nullptr) << m.Erro().toStdString();
        const QString pdf = pasta.filePath(s("vale%1.pdf").arg(c.cod));
        ASSERT_TRUE(rel->GeraPDF(pdf)) << rel->Erro().toStdString();
        const QString texto = Pdf::Texto(pdf).simplified();
        for (const QString& t : c.textos)
            EXPECT_TRUE(texto.contains(t)) << t.toStdString() << "\n" << texto.toStdString();
        EXPECT_EQ(leItfValeCompra(rel->Parametro(s("codbarras")).value<QImage>()),
                  CodigoBarras::DigitosItf(m.Vale().sNumero));
        // pdfimages lists two title lines, then one line per picture: the barcode.
        const QStringList imagens =
            rodaValeCompra(s("pdfimages"), {s("-list"), pdf}).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        EXPECT_EQ(imagens.size(), 3) << imagens.join(QLatin1Char('\n')).toStdString();
        if (c.cod == 4815) {
            // The barcode as drawn in the PDF, read back.
            QDir dir(pasta.path());
            rodaValeCompra(s("pdfimages"), {s("-png"), pdf, pasta.filePath(s("barras"))});
            const QStringList png = dir.entryList({s("barras*.png")});
            ASSERT_EQ(png.size(), 1);
            EXPECT_EQ(leItfValeCompra(QImage(pasta.filePath(png[0]))), s("00048152403072"));
            if (const QByteArray destino = qgetenv("QUELLOX_TELAS"); !destino.isEmpty())
                QFile::copy(pdf, QString::fromLocal8Bit(destino) + QStringLiteral("/ImpValeCompra.pdf"));
        }
    }
}

// "TINTA": the voucher opens in the print preview, with its page.
TEST_F(TFixtureValeCompra, TintaAbreAPrevia)
{
    ValeImpresso();
    Define(s("IMP"), s("TINTA"), 0);
    TFrmDMImpValeCompra m(*b.dm);
    m.iCodValeCompra = 4815;
    ASSERT_TRUE(m.CarregaInfo());
    const TPreviaVista vista = FechaPreviaAoAbrir([&] { EXPECT_TRUE(m.ChamaImpressao()); });
    EXPECT_EQ(vista.nome, s("VisualizaRelatorio"));
    EXPECT_EQ(vista.paginas, 1);
    EXPECT_TRUE(b.msg.ditas.isEmpty());
}

// The issue window as the change window opens it: the customer's name and CPF read only, no
// customer picture, the value locked; "Gerar" saves, prints on the roll as set and closes with
// the voucher handed back. Opened as the cash screen does: the name typed, a customer picture.
TEST_F(TFixtureValeCompra, JanelaDeEmissao)
{
    Define(s("IMP"), s("BOB80"), 1);
    const QString arquivo = pasta.filePath(s("janela.prn"));
    Caminho(s("BOB80"), arquivo);
    std::unique_ptr<QDialog> janela;
    auto* w = MostraJanela<TFrmNovoValeCompra>(janela, s("TFrmNovoValeCompra"), *b.dm, nullptr,
                                               {{"iCodCli", 7}, {"dValor", 12.5}, {"bBloqValor", true}, {"bDevolucao", false}});
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->BtnCliente->isHidden());
    EXPECT_TRUE(w->EdtNome->isReadOnly());
    EXPECT_TRUE(w->EdtCnpj->isReadOnly());
    EXPECT_TRUE(w->EdtValor->isReadOnly());
    EXPECT_EQ(w->EdtNome->text(), s("JOSÉ DA SILVA"));
    EXPECT_EQ(w->EdtValor->text(), s("12,50"));
    if (const QByteArray destino = qgetenv("QUELLOX_TELAS"); !destino.isEmpty())
        w->grab().save(QString::fromLocal8Bit(destino) + QStringLiteral("/FrmNovoValeCompra.png"));
    EXPECT_FALSE(w->property("escolha").isValid());
    QTest::mouseClick(w->BtnGerar, Qt::LeftButton);
    EXPECT_EQ(w->result(), QDialog::Accepted);
    EXPECT_TRUE(b.msg.ditas.isEmpty());
    const TValeCompra gerado = w->property("escolha").value<TValeCompra>();
    const int cod = gerado.iCodVale;
    ASSERT_GT(cod, 0);
    EXPECT_EQ(b.Valor(s("SELECT CM_COD_CLI FROM TAB_VALE_COMPRA WHERE CM_COD_VALE_COMPRA = ?"), {cod}).toInt(), 7);
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().contains(gerado.sNumero.toLatin1()));

    // The cash screen's: nobody at first; a blank name is refused and the window stays.
    Define(s("NIMP"), s("BOB80"), 1);
    w = MostraJanela<TFrmNovoValeCompra>(janela, s("TFrmNovoValeCompra"), *b.dm, nullptr, {{"iCodCli", -1}});
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->BtnCliente->isHidden());
    EXPECT_FALSE(w->EdtNome->isReadOnly());
    DigitaEm(w->EdtValor, s("30,00"));
    QTest::mouseClick(w->BtnGerar, Qt::LeftButton);
    EXPECT_TRUE(w->isVisible());
    ASSERT_EQ(b.msg.ditas.size(), 1);
    EXPECT_EQ(b.msg.ditas[0].texto, s("O nome do cliente no vale compra deve ser informado."));
    b.msg.ditas.clear();
    DigitaEm(w->EdtNome, s("PEDRO"));
    DigitaEm(w->EdtCnpj, s("111.444.777-36"));
    b.msg.respostas = {false};
    QTest::mouseClick(w->BtnGerar, Qt::LeftButton);
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->EdtCnpj->hasFocus());
    EXPECT_EQ(w->EdtCnpj->selectedText(), s("11144477736"));
    b.msg.ditas.clear();
    DigitaEm(w->EdtCnpj, s("111.444.777-35"));
    QTest::mouseClick(w->BtnGerar, Qt::LeftButton);
    EXPECT_EQ(w->result(), QDialog::Accepted);
    EXPECT_TRUE(b.msg.ditas.isEmpty());
    const QVariantMap l = b.Linha(s("SELECT * FROM TAB_VALE_COMPRA WHERE CM_COD_VALE_COMPRA = ?"),
                                  {w->property("escolha").value<TValeCompra>().iCodVale});
    EXPECT_EQ(l.value(s("CM_NOM_CLI")).toString(), s("PEDRO"));
    EXPECT_EQ(l.value(s("CM_CNPJ")).toString(), s("11144477735"));
    EXPECT_EQ(qRound64(l.value(s("CM_VALOR")).toDouble() * 100), 3000);
}

// The finder: "Emitidos" at first, a text typed and Enter, the focus in the grid, Enter there
// hands back the voucher; an empty grid says so.
TEST_F(TFixtureValeCompra, JanelaDoLocalizador)
{
    Vale(1, s("000001240307"), s("EMITIDO"), 10, s("JOANA D'ARC"));
    Vale(2, s("000002240307"), s("UTILIZADO"), 10, s("JOANA PRADO"));
    std::unique_ptr<QDialog> janela;
    auto* w = MostraJanela<TFrmLocValeCompra>(janela, s("TFrmLocValeCompra"), *b.dm);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->RbEmitidos->isChecked());
    EXPECT_EQ(w->DBGrid1->model()->rowCount(), 1);
    QTest::mouseClick(w->RbTodos, Qt::LeftButton);
    EXPECT_EQ(w->DBGrid1->model()->rowCount(), 2);
    if (const QByteArray destino = qgetenv("QUELLOX_TELAS"); !destino.isEmpty())
        w->grab().save(QString::fromLocal8Bit(destino) + QStringLiteral("/FrmLocValeCompra.png"));
    DigitaEm(w->EdtPesquisa, s("nonexistent"));
    QTest::keyClick(w->EdtPesquisa, Qt::Key_Return);
    EXPECT_EQ(w->DBGrid1->model()->rowCount(), 0);
    QTest::mouseClick(w->BtnSelecionar, Qt::LeftButton);
    ASSERT_EQ(b.msg.ditas.size(), 1);
    EXPECT_EQ(b.msg.ditas[0].texto, s("Nenhum VALE COMPRA na grade para ser selecionado."));
    DigitaEm(w->EdtPesquisa, s("prado"));
    EXPECT_EQ(w->EdtPesquisa->text(), s("PRADO"));
    QTest::keyClick(w->EdtPesquisa, Qt::Key_Return);
    ASSERT_EQ(w->DBGrid1->model()->rowCount(), 1);
    EXPECT_TRUE(w->DBGrid1->hasFocus());
    EXPECT_FALSE(w->property("escolha").isValid());
    QTest::keyClick(w->DBGrid1, Qt::Key_Return);
    EXPECT_EQ(w->result(), QDialog::Accepted);
    const TValeCompra escolhido = w->property("escolha").value<TValeCompra>();
    EXPECT_EQ(escolhido.iCodVale, 2); // any status may be chosen here
    EXPECT_EQ(escolhido.sNumero, s("000002240307"));
}

// The use dialog: a spent voucher chosen in the finder is refused there; a number typed without
// its zeros and Enter shows the voucher and "Utilizar" hands it back.
TEST_F(TFixtureValeCompra, JanelaDeUso)
{
    Vale(4815, s("004815240307"), s("EMITIDO"), 50, s("ANA"), QString(), s("PRESENTE"));
    Vale(16, s("000016240307"), s("UTILIZADO"), 50, s("BRUNO"));
    std::unique_ptr<QDialog> janela;
    auto* w = MostraJanela<TFrmUtiValCompra>(janela, s("TFrmUtiValCompra"), *b.dm);
    ASSERT_NE(w, nullptr);
    QuandoAbrir<TFrmLocValeCompra>([](TFrmLocValeCompra* loc) {
        QTest::mouseClick(loc->RbUtilizados, Qt::LeftButton);
        QTest::mouseClick(loc->BtnSelecionar, Qt::LeftButton);
    });
    QTest::mouseClick(w->BtnLocalizar, Qt::LeftButton);
    EXPECT_EQ(w->EdtNumero->text(), s("000016240307"));
    ASSERT_EQ(b.msg.ditas.size(), 1);
    EXPECT_EQ(b.msg.ditas[0].texto, s("O VALE COMPRA selecionado não poderá ser utilizado."));
    EXPECT_EQ(w->Vale().iCodVale, 16); // the finder's voucher read again by its number
    EXPECT_EQ(w->EdtSituacao->text(), s("UTILIZADO"));
    b.msg.ditas.clear();
    QTest::mouseClick(w->BtnUtilizar, Qt::LeftButton);
    ASSERT_EQ(b.msg.ditas.size(), 1);
    EXPECT_EQ(b.msg.ditas[0].texto, s("Você só pode utilizar VALE COMPRAS com situação: EMITIDO."));
    EXPECT_TRUE(w->BtnUtilizar->isEnabled());
    EXPECT_TRUE(w->isVisible());

    b.msg.ditas.clear();
    DigitaEm(w->EdtNumero, s("4815240307"));
    QTest::keyClick(w->EdtNumero, Qt::Key_Return);
    EXPECT_TRUE(b.msg.ditas.isEmpty());
    EXPECT_EQ(w->EdtNumVale->text(), s("004815240307"));
    EXPECT_EQ(w->EdtEmissao->text(), s("07/03/2024"));
    EXPECT_EQ(w->EdtValorVale->text(), s("50,00"));
    EXPECT_EQ(w->EdtSituacao->text(), s("EMITIDO"));
    EXPECT_EQ(w->MemoObs->toPlainText(), s("PRESENTE"));
    EXPECT_EQ(w->focusWidget(), w->BtnUtilizar);
    if (const QByteArray destino = qgetenv("QUELLOX_TELAS"); !destino.isEmpty())
        w->grab().save(QString::fromLocal8Bit(destino) + QStringLiteral("/FrmUtiValCompra.png"));
    EXPECT_FALSE(w->property("escolha").isValid());
    QTest::mouseClick(w->BtnUtilizar, Qt::LeftButton);
    EXPECT_EQ(w->result(), QDialog::Accepted);
    const TValeCompra escolhido = w->property("escolha").value<TValeCompra>();
    EXPECT_EQ(escolhido.iCodVale, 4815);
    EXPECT_EQ(escolhido.sNumero, s("004815240307"));
}

// A refund's voucher prints at once on the report, whatever this PC's set-up says; a window
// closed without "Gerar" saves nothing and hands nothing back.
TEST_F(TFixtureValeCompra, DevolucaoImprimeORelatorioEFecharNaoGrava)
{
    Define(s("NIMP"), s("BOB80"), 1);
    std::unique_ptr<QDialog> janela;
    auto* w = MostraJanela<TFrmNovoValeCompra>(janela, s("TFrmNovoValeCompra"), *b.dm, nullptr,
                                               {{"iCodCli", 7}, {"dValor", 40.0}, {"bDevolucao", true}});
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->EdtValor->isReadOnly());
    w->reject();
    EXPECT_FALSE(w->property("escolha").isValid());
    EXPECT_EQ(Contagem(), 0);

    w = MostraJanela<TFrmNovoValeCompra>(janela, s("TFrmNovoValeCompra"), *b.dm, nullptr,
                                         {{"iCodCli", 7}, {"dValor", 40.0}, {"bDevolucao", true}});
    ASSERT_NE(w, nullptr);
    const TPreviaVista vista = FechaPreviaAoAbrir([&] { QTest::mouseClick(w->BtnGerar, Qt::LeftButton); });
    EXPECT_EQ(vista.nome, s("VisualizaRelatorio"));
    EXPECT_EQ(vista.paginas, 1);
    EXPECT_EQ(w->result(), QDialog::Accepted);
    EXPECT_EQ(Contagem(), 1);
    EXPECT_GT(w->property("escolha").value<TValeCompra>().iCodVale, 0);
    EXPECT_TRUE(b.msg.ditas.isEmpty());
}

} // namespace
