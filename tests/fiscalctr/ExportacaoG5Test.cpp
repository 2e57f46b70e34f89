// The G5 Phoenix files of a control list: both layouts byte for byte against the golden files
// (Windows-1252, CR LF), the figures field by field, the width rule, the questions and
// the dialogs, an empty list, and a file that cannot be written.
#include "core/Utf8.h"
#include "fiscal/nfe/controle/ExportacaoG5.h"
#include "support/Ambiente.h"
#include "support/ListaCtrNFTeste.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QByteArray leExportacaoG5Teste(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString douradoExportacaoG5Teste(const char* nome)
{
    return QStringLiteral(QUELLOX_SOURCE_DIR "/tests/fixtures/g5/") + QString::fromLatin1(nome);
}

class ExportacaoG5Teste : public ::testing::Test {
protected:
    ExportacaoG5Teste() : lista(*b.dm, b.msg) { b.Sql(s("UPDATE TAB_CAD_AUT SET CM_UF = 'SP'")); }

    void Cliente(int cod, const QString& cnpj, const QString& isento, const QString& ie, const QString& razao,
                 const QString& uf)
    {
        b.Sql(s("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_CNPJ_CLI, CM_ISE_NTO, CM_IE_CLI, CM_RAZ_SOC, CM_UF_CLI) "
                "VALUES (?, ?, ?, ?, ?, ?)"),
              {cod, cnpj, isento, ie, razao, uf});
    }

    void Documento(int cod, const QString& serie, double numero, QDate emi, QDate entSai, double total, double desconto,
                   int forPgt, const QVariant& cliente)
    {
        b.Sql(s("INSERT INTO TAB_CAB_DANFE (CM_COD_DANFE, CM_MOD_ELO, CM_SER_IE, CM_NUM_NF, CM_DAT_EMI, CM_DAT_ENT_SAI, "
                "CM_TOT_NF, CM_TOT_DESCONTO, CM_FOR_PGT, CM_COD_CLI) VALUES (?, '55', ?, ?, ?, ?, ?, ?, ?, ?)"),
              {cod, serie, numero, emi, entSai.isValid() ? QVariant(entSai) : QVariant(QMetaType(QMetaType::QDate)), total,
               desconto, forPgt, cliente});
    }

    void Item(int cod, int danfe, const QString& prod, const QString& ncm, const QString& desc, double qtd, double unit,
              const QString& cfop)
    {
        b.Sql(s("INSERT INTO TAB_ITEM_DANFE (CM_COD_ITE_DANFE, CM_COD_DANFE, CM_COD_PROD, CM_NCM, CM_DES_PROD, CM_QTD_VND, "
                "CM_VAL_UNI, CM_CFOP) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
              {cod, danfe, prod, ncm, desc, qtd, unit, cfop});
    }

    // The NF-e 123 of 22/05/2017 paid in cash to a punctuated customer, with the item
    // 2 x 12,3456 and one whose texts hold a "|" and an accent; 124 in instalments to an exempt
    // customer with a name past 35 characters; 1234567 without a customer or items.
    void TresDocumentos()
    {
        Cliente(501, s("12.345.678/0001-95"), s("N"), s("110.042.490.114"), s("AUTO PEÇAS BOA VIAGEM LTDA."), s("SP"));
        Cliente(502, s("98.765.432/0001-10"), s("S"), s("ISENTO"),
                s("TRANSPORTADORA E LOGÍSTICA SÃO JOÃO DO CAMPO (FILIAL)"), s("MG"));
        Documento(1, s("1"), 123, QDate(2017, 5, 22), QDate(2017, 5, 22), 1234.50, 10.00, 0, 501);
        Item(11, 1, s("PAS-001"), s("87083090"), s("PASTILHA DE FREIO DIANTEIRA"), 2, 12.3456, s("5102"));
        Item(12, 1, s("OLEO|5W30"), s("2710.19.32"), s("ÓLEO SINTÉTICO | 1 LITRO"), 1.5, 39.9, s("5405"));
        Documento(2, s("1"), 124, QDate(2017, 5, 22), QDate(2017, 5, 23), 1234.50, 0, 1, 502);
        Item(21, 2, s("COR-77"), s("40103900"), s("CORREIA DENTADA"), 1, 1234.5, s("6102"));
        Documento(3, s("2"), 1234567, QDate(2017, 6, 1), QDate(), 0.5, 0, 0, QVariant(QMetaType(QMetaType::Int)));
    }

    TTesteBanco b;
    TListaCtrNFTeste lista;
    QTemporaryDir pasta;
};

TEST_F(ExportacaoG5Teste, AmbosOsLeiautesIguaisAosArquivosDourados)
{
    TresDocumentos();
    const QString atual = pasta.filePath(s("atual.txt"));
    const QString antigo = pasta.filePath(s("antigo.txt"));
    lista.arquivos = {atual, antigo};
    lista.textos = {s("5.102")};
    b.msg.respostas = {true, true};
    TExportacaoG5 g5(lista);
    g5.G5Phoenixoptantedosimplesnacional1Click();
    g5.G5Phoenixantigooptantedosimplesnacional1Click();

    EXPECT_EQ(leExportacaoG5Teste(atual), leExportacaoG5Teste(douradoExportacaoG5Teste("atual.txt")));
    EXPECT_EQ(leExportacaoG5Teste(antigo), leExportacaoG5Teste(douradoExportacaoG5Teste("antigo.txt")));

    // The questions, the dialogs and the outcome as the user sees them.
    ASSERT_EQ(b.msg.ditas.size(), 4);
    const QString inicio = s("Essa opção gera o arquivo *.TXT para contabilidades que utilizam o sistema G5 Phoenix.\rO "
                             "arquivo gerado é para optantes do simples nacional.\rSerão incluídas no arquivo, as NF-e "
                             "selecionadas na grade. ");
    EXPECT_EQ(b.msg.ditas[0].texto, inicio + s("Deseja gerar o arquivo?"));
    EXPECT_EQ(b.msg.ditas[0].titulo, s("Pergunta"));
    EXPECT_EQ(b.msg.ditas[1].texto, s("Arquivo gerado com sucesso!"));
    EXPECT_EQ(b.msg.ditas[1].titulo, s("Aviso"));
    EXPECT_EQ(b.msg.ditas[2].texto, inicio + s("Deseja gerar o arquivo agora?"));
    EXPECT_EQ(b.msg.ditas[3].texto, s("Arquivo gerado com sucesso!"));
    ASSERT_EQ(lista.pedidos.size(), 2);
    for (const TPedidoArquivoCtrNF& p : std::as_const(lista.pedidos)) {
        EXPECT_EQ(p.sNome, s("G5_Phoenix"));
        EXPECT_EQ(p.sExtensao, s("txt"));
        EXPECT_EQ(p.sFiltro, s("arquivo texto (*.txt)"));
    }
    EXPECT_EQ(lista.titulosTexto, QStringList{s("Informe o CFOP das NFEs|Informe")});
}

// Field n (1-based) of a "|"-terminated record.
QString campoExportacaoG5Teste(const QString& linha, int n)
{
    return linha.split(QLatin1Char('|')).value(n - 1);
}

TEST_F(ExportacaoG5Teste, FigurasDoLeiauteAtual)
{
    TresDocumentos();
    const QString atual = pasta.filePath(s("atual.txt"));
    lista.arquivos = {atual};
    b.msg.respostas = {true};
    TExportacaoG5(lista).G5Phoenixoptantedosimplesnacional1Click();
    const QStringList linhas = QString::fromLatin1(leExportacaoG5Teste(atual)).split(s("\r\n"));
    ASSERT_EQ(linhas.size(), 7); // R1 R2 R2, R1 R2, R1, and the empty text after the last CR LF
    EXPECT_EQ(linhas.last(), QString());

    const struct {
        int linha, campo;
        const char* valor;
    } casos[] = {
        {0, 1, "R1"}, {0, 2, "S"}, {0, 3, "2205"}, {0, 4, "2205"}, {0, 5, "55"}, {0, 6, "1"}, {0, 7, "123"},
        {0, 8, "123"}, {0, 9, "SP"}, {0, 15, "123450"}, {0, 16, "123450"}, {0, 55, "1000"}, {0, 56, "0"},
        {0, 57, "123450"}, {0, 58, "0"}, {0, 59, ""}, {0, 61, "12345678000195"}, {0, 62, "110042490114"},
        // The item 2 x 12,3456; a "|" in a text written as stored becomes a blank.
        {1, 1, "R2"}, {1, 8, "2000"}, {1, 9, "1235"}, {1, 10, "5102"}, {2, 2, "OLEO 5W30"}, {2, 3, "2710.19.32"},
        {2, 8, "1500"}, {2, 9, "3990"},
        // Instalments; an exempt customer.
        {3, 4, "2305"}, {3, 55, "000"}, {3, 57, "0"}, {3, 58, "123450"}, {3, 59, "1"}, {3, 61, "98765432000110"},
        {3, 62, ""},
        // No customer; no entry date; under one real.
        {5, 4, ""}, {5, 7, "1234567"}, {5, 15, "050"}, {5, 61, ""}, {5, 62, ""},
    };
    for (const auto& c : casos)
        EXPECT_EQ(campoExportacaoG5Teste(linhas[c.linha], c.campo), s(c.valor)) << "line " << c.linha << " field " << c.campo;
    for (const int l : {0, 3, 5}) {
        EXPECT_EQ(linhas[l].count(QLatin1Char('|')), 75) << l;
        EXPECT_TRUE(linhas[l].endsWith(QString(14, QLatin1Char('|')))) << l; // 62, then 13 empty fields
    }
    for (const int l : {1, 2, 4})
        EXPECT_EQ(linhas[l].count(QLatin1Char('|')), 15) << l;
}

TEST_F(ExportacaoG5Teste, FigurasDoLeiauteAntigo)
{
    TresDocumentos();
    const QString antigo = pasta.filePath(s("antigo.txt"));
    lista.arquivos = {antigo};
    lista.textos = {s("5.102")};
    b.msg.respostas = {true};
    TExportacaoG5(lista).G5Phoenixantigooptantedosimplesnacional1Click();
    const QByteArray bytes = leExportacaoG5Teste(antigo);
    ASSERT_TRUE(bytes.endsWith("\r\n"));
    const QList<QByteArray> linhas = bytes.chopped(2).split('\n');
    ASSERT_EQ(linhas.size(), 3);
    QStringList r;
    for (const QByteArray& l : linhas) {
        const QByteArray semCR = l.endsWith('\r') ? l.chopped(1) : l;
        EXPECT_EQ(semCR.size(), 595);
        r << QString::fromLatin1(semCR);
    }
    // Positions as the layout counts them, from 1.
    const auto pos = [&r](int linha, int de, int ate) { return r[linha].mid(de - 1, ate - de + 1); };
    const struct {
        int linha, de, ate;
        const char* valor;
    } casos[] = {
        {0, 1, 2, "R1"}, {0, 3, 6, "2205"}, {0, 7, 10, "2205"}, {0, 13, 15, "NFE"}, {0, 16, 18, "1  "},
        {0, 19, 24, "000123"}, {0, 25, 30, "000123"}, {0, 31, 35, "5102 "}, {0, 36, 47, "000000123450"},
        {0, 402, 413, "000000123450"}, {0, 414, 425, "000000000000"}, {0, 438, 438, "1"},
        {0, 457, 470, "12345678000195"}, {0, 471, 486, "110042490114    "}, {0, 540, 541, "SP"},
        // Instalments, an exempt customer whose name is cut to 35 characters after cleaning.
        {1, 402, 413, "000000000000"}, {1, 414, 425, "000000123450"}, {1, 471, 486, "                "},
        {1, 487, 521, "TRANSPORTADORA E LOG\xCDSTICA S\xC3O JO\xC3O"}, {1, 540, 541, "MG"},
        // Seven digits: the first six; no customer: blanks.
        {2, 19, 24, "123456"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(pos(c.linha, c.de, c.ate), QString::fromLatin1(c.valor)) << "line " << c.linha << " at " << c.de;
    EXPECT_EQ(pos(2, 457, 521), QString(65, QLatin1Char(' '))); // CNPJ, registration and name
}

TEST(ExportacaoG5, SizeStringLevaAoTamanho)
{
    const struct {
        const char* texto;
        bool zeros;
        int tamanho;
        const char* esperado;
    } casos[] = {
        {"42", true, 6, "000042"},   {"1234567", true, 6, "123456"}, {"1", false, 3, "1  "},
        {"", false, 5, "     "},     {"", true, 4, "0000"},          {" 12", false, 4, " 12 "},
        {"ABCDEF", false, 4, "ABCD"}, {"5102", false, 5, "5102 "},
    };
    for (const auto& c : casos)
        EXPECT_EQ(TExportacaoG5::SizeString(s(c.texto), c.zeros, c.tamanho), s(c.esperado)) << c.texto;
}

TEST_F(ExportacaoG5Teste, RecusaOuCancelamentoNaoGeraArquivo)
{
    TresDocumentos();
    const QString arq = pasta.filePath(s("g5.txt"));
    TExportacaoG5 g5(lista);
    // "Não": no dialog.
    b.msg.respostas = {false};
    g5.G5Phoenixoptantedosimplesnacional1Click();
    EXPECT_TRUE(lista.pedidos.isEmpty());
    // The save dialog cancelled: no CFOP question, no file, no outcome.
    b.msg.respostas = {true};
    g5.G5Phoenixantigooptantedosimplesnacional1Click();
    EXPECT_EQ(lista.pedidos.size(), 1);
    EXPECT_TRUE(lista.titulosTexto.isEmpty());
    EXPECT_FALSE(QFile::exists(arq));
    EXPECT_EQ(b.msg.ditas.size(), 2);
}

TEST_F(ExportacaoG5Teste, CfopCanceladoFicaEmBrancoEListaVaziaDaArquivoVazio)
{
    Cliente(501, s("12.345.678/0001-95"), s("N"), s("110"), s("CLIENTE"), s("SP"));
    Documento(1, s("1"), 42, QDate(2017, 5, 22), QDate(2017, 5, 22), 10, 0, 0, 501);
    const QString antigo = pasta.filePath(s("antigo.txt"));
    const QString vazio = pasta.filePath(s("vazio.txt"));
    lista.arquivos = {antigo, vazio};
    lista.textos = {std::nullopt};
    b.msg.respostas = {true, true};
    TExportacaoG5 g5(lista);
    g5.G5Phoenixantigooptantedosimplesnacional1Click();
    const QByteArray linha = leExportacaoG5Teste(antigo);
    ASSERT_EQ(linha.size(), 597);
    EXPECT_EQ(linha.mid(18, 6), "000042");
    EXPECT_EQ(linha.mid(30, 5), "     ");

    lista.codigos = QList<int>{};
    g5.G5Phoenixoptantedosimplesnacional1Click();
    EXPECT_TRUE(QFile::exists(vazio));
    EXPECT_EQ(leExportacaoG5Teste(vazio), QByteArray());
    EXPECT_EQ(b.msg.ditas.last().texto, s("Arquivo gerado com sucesso!"));
}

TEST_F(ExportacaoG5Teste, ArquivoQueNaoPodeSerGravadoDizPorQueENadaFica)
{
    TresDocumentos();
    const QString arq = pasta.filePath(s("nao/existe/g5.txt"));
    lista.arquivos = {arq};
    b.msg.respostas = {true};
    TExportacaoG5(lista).G5Phoenixoptantedosimplesnacional1Click();
    EXPECT_FALSE(QFile::exists(arq));
    ASSERT_EQ(b.msg.ditas.size(), 2);
    EXPECT_TRUE(b.msg.ditas[1].texto.startsWith(s("Não foi possível gravar o arquivo ") + arq)) << b.msg.ditas[1].texto.toStdString();
    EXPECT_EQ(b.msg.ditas[1].titulo, s("Aviso"));
}

} // namespace
