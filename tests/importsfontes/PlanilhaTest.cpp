// The spreadsheet reader of the catalogue import: the cells of an .xls and an .xlsx against their
// CSV twin, the rule that writes numbers, the .xlsx forms other programs write, files that do not
// open, a large sheet read without holding it, and the row-count dialog.
#include "core/Codificacao.h"
#include "imports/FrmDadosExcel.h"
#include "imports/Planilha.h"
#include "support/Ambiente.h"
#include "support/CacheTestes.h"
#include "support/Janela.h"

#include <QCheckBox>
#include <QCryptographicHash>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <stdexcept>

namespace testes_planilha {

// Checks TPlanilha by reading real and hand-made workbooks into plain lists of rows and comparing
// them with expected text. The usual path is Abre, then Proxima until it returns false, then Erro,
// which leTudo wraps for the tests that need only the cells. Expectations come from the CSV twin
// through leCsv or are written out in the case, and odd .xlsx forms are built by livro and zipped
// by escreveZip. Several tests run /usr/bin/python3, so it must be there. The last test drives the
// row-count dialog against a test database and its recorded messages.
QString fixtura(const QString& nome)
{
    return QStringLiteral(QUELLOX_SOURCE_DIR "/tests/importsfontes/fixtures/") + nome;
}

QString gerador()
{
    return QStringLiteral(QUELLOX_SOURCE_DIR "/tests/importsfontes/gera_planilhas.py");
}

// Every row of the sheet up to its last one, each with its trailing empty cells dropped.
QList<QStringList> leTudo(const QString& caminho, QString* erro = nullptr)
{
    // A sheet that does not open is recorded as a non-fatal failure and gives an empty list, so
    // the calling test goes on to its own comparison.
    TPlanilha p;
    QString e;
    if (!p.Abre(caminho, e)) {
        if (erro)
            *erro = e;
        ADD_FAILURE() << e.toStdString();
        return {};
    }
    QList<QStringList> r;
    QStringList celulas;
    while (p.Proxima(celulas))
        r << celulas;
    // Proxima returns false both at the end of the sheet and where reading breaks, so Erro has to
    // be looked at after the loop. Without it a sheet damaged halfway would pass for a short one.
    EXPECT_TRUE(p.Erro().isEmpty()) << p.Erro().toStdString();
    // Linha counts the rows handed out and Linhas is the total known from opening. They must meet
    // at the end, with the empty rows in the middle counted too.
    EXPECT_EQ(p.Linha(), p.Linhas());
    return r;
}

// The CSV twin: Windows-1252 lines of ";"-separated cells.
QList<QStringList> leCsv(const QString& caminho)
{
    QFile f(caminho);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    QList<QStringList> r;
    // A line break at the end of the file makes the split yield one more empty string. It becomes
    // an empty row here and is dropped by the last loop.
    for (const QString& linha : Codificacao::DeWindows1252(f.readAll()).split(QStringLiteral("\r\n"))) {
        QStringList c = linha.isEmpty() ? QStringList() : linha.split(QLatin1Char(';'));
        // Brings the CSV to the shape the reader gives: "A;;" splits into three cells and is kept
        // as one. Only trailing cells go, so "A;;B" keeps its gap, and a cell holding a single
        // blank is not empty and stays.
        while (!c.isEmpty() && c.last().isEmpty())
            c.removeLast();
        r << c;
    }
    // Only the empty rows at the end are dropped. One in the middle must stay, or the rows after
    // it would be compared with the wrong row of the sheet.
    while (!r.isEmpty() && r.last().isEmpty())
        r.removeLast();
    return r;
}

// A zip written by Python's zipfile from members given as name -> text.
void escreveZip(const QString& destino, const QJsonObject& membros)
{
    QProcess py;
    py.start(QStringLiteral("/usr/bin/python3"),
             {QStringLiteral("-c"), QStringLiteral("import sys, json, zipfile\n"
                                                   "m = json.load(sys.stdin)\n"
                                                   "with zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED) as z:\n"
                                                   "    for k, v in m.items(): z.writestr(k, v)\n"),
              destino});
    // ASSERT_TRUE needs a void function and returns only from this helper. After a failure the
    // calling test still runs on, with the file missing.
    ASSERT_TRUE(py.waitForStarted());
    py.write(QJsonDocument(membros).toJson());
    // The script's json.load reads until the end of its input. Unless the channel is closed it
    // would wait for more, and the call below would run into its 30 seconds.
    py.closeWriteChannel();
    ASSERT_TRUE(py.waitForFinished(30000));
    ASSERT_EQ(py.exitCode(), 0) << py.readAllStandardError().toStdString();
}

const char* kTiposConteudo =
    R"(<?xml version="1.0" encoding="UTF-8"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
    R"(<Default Extension="xml" ContentType="application/xml"/></Types>)";

// A workbook of one sheet given as the XML of its sheetData (and shared strings, when any).
QJsonObject livro(const QString& sheetData, const QString& compartilhadas = {}, const QString& antesDosDados = {})
{
    QJsonObject m;
    m[QStringLiteral("[Content_Types].xml")] = QString::fromUtf8(kTiposConteudo);
    // "Dados" stands first in the workbook though its sheetId is 2 and its relation is rId7. A
    // reader that went by the lowest id, or by the name sheet1.xml, would pick the wrong sheet.
    m[QStringLiteral("xl/workbook.xml")] = QStringLiteral(
        R"(<?xml version="1.0" encoding="UTF-8"?><workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" )"
        R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets>)"
        R"(<sheet name="Dados" sheetId="2" r:id="rId7"/><sheet name="Outra" sheetId="1" r:id="rId1"/></sheets></workbook>)");
    // The targets take two forms on purpose of the test: rId7 is absolute from the root of the
    // package, while the others are relative to the xl folder, so "textos.xml" means
    // xl/textos.xml.
    m[QStringLiteral("xl/_rels/workbook.xml.rels")] = QStringLiteral(
        R"(<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
        R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/>)"
        R"(<Relationship Id="rId7" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="/xl/worksheets/dados.xml"/>)"
        R"(<Relationship Id="rId9" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="textos.xml"/>)"
        R"(</Relationships>)");
    // The decoy sheet. If "NAO LER" turns up in a result, the reader chose its sheet by file name
    // or id and not through the workbook's order and relations.
    m[QStringLiteral("xl/worksheets/sheet1.xml")] = QStringLiteral(
        R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>)"
        R"(<row r="1"><c r="A1" t="inlineStr"><is><t>NAO LER</t></is></c></row></sheetData></worksheet>)");
    // The main namespace is bound here to the prefix x and not made the default, so the XML passed
    // in sheetData and antesDosDados must write its elements as x:row, x:c and so on. The shared
    // strings below use the default namespace and take no prefix.
    m[QStringLiteral("xl/worksheets/dados.xml")] =
        QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8"?><x:worksheet xmlns:x="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)")
        + antesDosDados + QStringLiteral("<x:sheetData>") + sheetData + QStringLiteral("</x:sheetData></x:worksheet>");
    // With no shared strings the part is left out, yet the relation rId9 still names it. Such a
    // workbook must open all the same, as the cases without shared text expect.
    if (!compartilhadas.isEmpty())
        m[QStringLiteral("xl/textos.xml")] =
            QStringLiteral(R"(<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)") + compartilhadas
            + QStringLiteral("</sst>");
    return m;
}

TEST(Planilha, NumbersAreWrittenAsTheCellsText)
{
    struct Caso {
        double valor;
        const char* texto;
    };
    // The expected text has a decimal comma and at most 15 significant digits: 0.1 + 0.2, stored
    // as 0.30000000000000004, becomes "0,3". The pairs mark where the exponent starts:
    // 123456789012345 is written out but 1e15 is "1E15", and 0.00001 is written out but 0.000001
    // is "1E-6".
    const Caso casos[] = {
        {12.5, "12,5"},          {7, "7"},
        {1234.5, "1234,5"},      {-7.25, "-7,25"},
        {0.1 + 0.2, "0,3"},      {1.0 / 3, "0,333333333333333"},
        {123456789012345.0, "123456789012345"}, {1e15, "1E15"},
        {0.0001, "0,0001"},      {0.00001, "0,00001"},
        {0.000001, "1E-6"},      {-1.5e-7, "-1,5E-7"},
        {1000000, "1000000"},    {0, "0"},
        {99999.99, "99999,99"},  {2.5e20, "2,5E20"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(TPlanilha::TextoNumero(c.valor), QString::fromUtf8(c.texto)) << c.texto;
}

TEST(Planilha, TheSameCatalogueInEveryFormatGivesTheSameCells)
{
    const QList<QStringList> esperado = leCsv(fixtura(QStringLiteral("catalogo.csv")));
    // Stops the test when the CSV could not be read, since two empty lists would otherwise compare
    // as equal. It also keeps the access to the second row within range.
    ASSERT_EQ(esperado.size(), 9);
    // The fixture holds accents, "€" and "–", numbers (12,5 / 7 / 1234,5 / -7,25 / 0,0001 /
    // 123456789012345), a number kept as text (00123), a date, a blank cell " ", a row of empty
    // cells, an empty row, a short row, and a second sheet that must not be read.
    EXPECT_EQ(esperado.at(1).at(0), QStringLiteral("FILTRO DE ÓLEO – MOTOR 1.0"));
    QTemporaryDir dir;
    const QString gerado = dir.filePath(QStringLiteral("gerado.xlsx"));
    QProcess py;
    // Builds the workbook afresh, so the generator script is tested along with the stored
    // fixtures. If python3 does not start, waitForFinished returns false and the test ends there.
    py.start(QStringLiteral("/usr/bin/python3"), {gerador(), QStringLiteral("xlsx"), fixtura(QStringLiteral("catalogo.csv")), gerado});
    ASSERT_TRUE(py.waitForFinished(60000));
    ASSERT_EQ(py.exitCode(), 0) << py.readAllStandardError().toStdString();
    // catalogo.xls by xlwt and catalogo.xlsx by openpyxl from the CSV (gera_planilhas.py); the
    // *_libreoffice ones are each of those saved in the other format by LibreOffice Calc 7.4,
    // another writer with its own records, styles and string tables.
    for (const QString& arquivo : {fixtura(QStringLiteral("catalogo.xls")), fixtura(QStringLiteral("catalogo.xlsx")),
                                   fixtura(QStringLiteral("catalogo_libreoffice.xls")),
                                   fixtura(QStringLiteral("catalogo_libreoffice.xlsx")), gerado}) {
        SCOPED_TRACE(arquivo.toStdString());
        const QList<QStringList> lido = leTudo(arquivo);
        // The sizes must agree before the loop indexes both lists. Being an ASSERT, it ends the
        // whole test, and the files after this one are then not read.
        ASSERT_EQ(lido.size(), esperado.size());
        for (int i = 0; i < esperado.size(); ++i)
            EXPECT_EQ(lido.at(i), esperado.at(i)) << "linha " << i + 1;
    }
}

TEST(Planilha, AFormulaGivesTheValueItLastHad)
{
    // A price list whose prices are formulas (cost times margin), a text made by a formula, error
    // and logical results, a text result longer than 255 characters. Written by openpyxl with the
    // formulas only, then saved by LibreOffice Calc 7.4 as .xls, and that .xls saved as .xlsx, so
    // both keep the values LibreOffice worked out.
    const QList<QStringList> esperado = {
        {QStringLiteral("DESCRICAO"), QStringLiteral("CUSTO"), QStringLiteral("MARGEM"), QStringLiteral("PRECO"),
         QStringLiteral("TEXTO"), QStringLiteral("ERRO"), QStringLiteral("LOGICO")},
        {QStringLiteral("FILTRO"), QStringLiteral("10"), QStringLiteral("1,5"), QStringLiteral("15"), QStringLiteral("FILTRO – Ç"),
         QStringLiteral("#DIV/0!"), QStringLiteral("1")},
        {QStringLiteral("CORREIA"), QStringLiteral("7,25"), QStringLiteral("2"), QStringLiteral("14,5"), QStringLiteral("correia"),
         QStringLiteral("#N/A"), QStringLiteral("0")},
        {QStringLiteral("LONGO"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1"), QString(300, QLatin1Char('X'))},
    };
    for (const QString& arquivo : {fixtura(QStringLiteral("formulas_libreoffice.xls")), fixtura(QStringLiteral("formulas_libreoffice.xlsx"))}) {
        SCOPED_TRACE(arquivo.toStdString());
        EXPECT_EQ(leTudo(arquivo), esperado);
    }
}

TEST(Planilha, RowsPastTheLastAndColumnsOutsideReadEmpty)
{
    TPlanilha p;
    QString erro;
    ASSERT_TRUE(p.Abre(fixtura(QStringLiteral("catalogo.xlsx")), erro)) << erro.toStdString();
    EXPECT_EQ(p.Linhas(), 9);
    QStringList c;
    for (int i = 0; i < 9; ++i)
        ASSERT_TRUE(p.Proxima(c));
    // Celula counts columns from 1, while the list itself counts from 0. Column 0 and a column
    // past the row's cells both give an empty string, so callers need no range check for short
    // rows.
    EXPECT_EQ(TPlanilha::Celula(c, 1), QStringLiteral("JUNTA"));
    EXPECT_EQ(TPlanilha::Celula(c, 8), QStringLiteral("99999,99"));
    EXPECT_EQ(TPlanilha::Celula(c, 11), QString());
    EXPECT_EQ(TPlanilha::Celula(c, 0), QString());
    // Past the last row Proxima returns false and also empties the list, so the values of the
    // ninth row do not linger in it. Erro stays empty, which tells this end from a broken sheet.
    EXPECT_FALSE(p.Proxima(c));
    EXPECT_TRUE(c.isEmpty());
    EXPECT_TRUE(p.Erro().isEmpty());
}

TEST(Planilha, XlsxAsOtherProgramsWriteIt)
{
    struct Caso {
        const char* nome;
        // A row or cell without a reference follows the one before it: the bare row after r="3" is
        // row 4 and its cells are A4, B4 and C4. Skipped places are filled in, so C2 comes after
        // two empty cells, row 5 is an empty list, and AA6, column 27, comes after 26 empty cells.
        QString dados;
        // A cell of type s holds an index from 0 into these entries, so A1 with 1 takes the
        // second. Its runs "PAS" and "TILHA" are joined, the phonetic "XX" is left out, and the
        // first entry keeps its outer spaces.
        QString compartilhadas;
        // Goes ahead of sheetData. The dimension A1:C3 claims three rows, but rows 2 and 3 hold no
        // value, so one row is expected and Linhas must count to the last row with a value.
        QString antes;
        QList<QStringList> esperado;
    };
    const QList<Caso> casos = {
        {"textos compartilhados com trechos e guia fonética",
         QStringLiteral(R"(<x:row r="1"><x:c r="A1" t="s"><x:v>1</x:v></x:c><x:c r="B1" t="s"><x:v>0</x:v></x:c></x:row>)"),
         QStringLiteral(R"(<si><t xml:space="preserve">  dois espaços </t></si>)"
                        R"(<si><r><t>PAS</t></r><r><rPr><b/></rPr><t>TILHA</t></r><rPh sb="0" eb="1"><t>XX</t></rPh></si>)"),
         {},
         {{QStringLiteral("PASTILHA"), QStringLiteral("  dois espaços ")}}},
        {"texto em linha, lógico, fórmula e erro",
         QStringLiteral(R"(<x:row r="1"><x:c r="A1" t="inlineStr"><x:is><x:t>Ç&amp;A</x:t></x:is></x:c>)"
                        R"(<x:c r="B1" t="b"><x:v>1</x:v></x:c><x:c r="C1" t="b"><x:v>0</x:v></x:c>)"
                        R"(<x:c r="D1" t="str"><x:f>A1&amp;""</x:f><x:v>Ç&amp;A</x:v></x:c>)"
                        R"(<x:c r="E1"><x:f>1/4</x:f><x:v>0.25</x:v></x:c><x:c r="F1" t="e"><x:v>#N/A</x:v></x:c></x:row>)"),
         {},
         {},
         {{QStringLiteral("Ç&A"), QStringLiteral("True"), QStringLiteral("False"), QStringLiteral("Ç&A"),
           QStringLiteral("0,25"), QStringLiteral("#N/A")}}},
        {"linhas e colunas saltadas, sem referências, sem dimensão",
         QStringLiteral(R"(<x:row r="2"><x:c r="C2"><x:v>3</x:v></x:c></x:row><x:row r="3"/>)"
                        R"(<x:row><x:c><x:v>1.5E-3</x:v></x:c><x:c/><x:c><x:v>12.50</x:v></x:c></x:row>)"
                        R"(<x:row r="6"><x:c r="AA6" t="inlineStr"><x:is><x:t>Z</x:t></x:is></x:c></x:row>)"),
         {},
         {},
         {{},
          {QString(), QString(), QStringLiteral("3")},
          {},
          {QStringLiteral("0,0015"), QString(), QStringLiteral("12,5")},
          {},
          QStringList(26, QString()) << QStringLiteral("Z")}},
        {"dimensão e linhas vazias além da última com valor",
         QStringLiteral(R"(<x:row r="1"><x:c r="A1"><x:v>7</x:v></x:c></x:row><x:row r="2" ht="20" customHeight="1"/>)"
                        R"(<x:row r="3"><x:c r="B3" s="0"/><x:c r="C3" t="inlineStr"><x:is><x:t></x:t></x:is></x:c></x:row>)"),
         {},
         QStringLiteral(R"(<x:dimension ref="A1:C3"/>)"),
         {{QStringLiteral("7")}}},
    };
    QTemporaryDir dir;
    int n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString arquivo = dir.filePath(QStringLiteral("caso%1.xlsx").arg(++n));
        escreveZip(arquivo, livro(c.dados, c.compartilhadas, c.antes));
        EXPECT_EQ(leTudo(arquivo), c.esperado);
    }
}

TEST(Planilha, AFileThatDoesNotOpenIsToldByName)
{
    QTemporaryDir dir;
    // The QFile is closed when the lambda returns, so the bytes are in the file before Abre reads
    // it. The path it returns goes straight into the case.
    auto escreve = [&](const QString& nome, const QByteArray& bytes) {
        QFile f(dir.filePath(nome));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    };
    QFile xls(fixtura(QStringLiteral("catalogo.xls")));
    ASSERT_TRUE(xls.open(QIODevice::ReadOnly));
    const QByteArray bytesXls = xls.readAll();
    QFile xlsx(fixtura(QStringLiteral("catalogo.xlsx")));
    ASSERT_TRUE(xlsx.open(QIODevice::ReadOnly));
    const QByteArray bytesXlsx = xlsx.readAll();
    QJsonObject semLivro;
    semLivro[QStringLiteral("leiame.txt")] = QStringLiteral("nada");
    escreveZip(dir.filePath(QStringLiteral("sem_livro.xlsx")), semLivro);
    // Row 1 is whole and row 2 breaks off inside a cell, so the closing sheetData tag added by
    // livro does not match the open element. This damage lies within the XML, in a zip that is
    // itself sound.
    escreveZip(dir.filePath(QStringLiteral("xml_quebrado.xlsx")),
               livro(QStringLiteral(R"(<x:row r="1"><x:c r="A1"><x:v>1</x:v></x:c></x:row><x:row r="2"><x:c>)")));
    struct Caso {
        QString arquivo;
        const char* motivo;
    };
    // The two cut files fail later than the empty and the plain text ones: 1024 bytes of the .xls
    // still carry its signature, and half of the .xlsx has lost the zip directory kept at its end.
    // "danificad" is a stem that fits either gender.
    const QList<Caso> casos = {
        {dir.filePath(QStringLiteral("nao_existe.xls")), "não foi encontrado"},
        {escreve(QStringLiteral("vazio.xlsx"), {}), "não é uma planilha do Excel"},
        {escreve(QStringLiteral("texto.xls"), "COD;DESCRICAO\r\n1;FILTRO\r\n"), "não é uma planilha do Excel"},
        {escreve(QStringLiteral("cortado.xls"), bytesXls.left(1024)), "Não foi possível abrir a planilha"},
        {escreve(QStringLiteral("cortado.xlsx"), bytesXlsx.left(bytesXlsx.size() / 2)), "Não foi possível abrir a planilha"},
        {dir.filePath(QStringLiteral("sem_livro.xlsx")), "não contém uma pasta de trabalho"},
        {dir.filePath(QStringLiteral("xml_quebrado.xlsx")), "danificad"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.arquivo.toStdString());
        TPlanilha p;
        QString erro;
        bool abriu = p.Abre(c.arquivo, erro);
        // A sheet broken past its first rows opens, and its reading stops where it breaks.
        if (abriu) {
            QStringList celulas;
            while (p.Proxima(celulas)) {
            }
            erro = p.Erro();
        }
        // The full path must be in the message whatever the cause. A file that opened and read to
        // its end would leave erro empty and fail both checks.
        EXPECT_TRUE(erro.contains(c.arquivo)) << erro.toStdString();
        EXPECT_TRUE(erro.contains(QString::fromUtf8(c.motivo))) << erro.toStdString();
    }
}

// The large sheet, made once per build by the generator (six seconds of CPU), as it is now: the
// cache's name carries the generator's digest. Only read.
QString planilhaGrande()
{
    QFile script(gerador());
    // The function returns a QString, so it cannot use ASSERT_TRUE and throws instead.
    if (!script.open(QIODevice::ReadOnly))
        throw std::runtime_error("no generator");
    // A change to the generator changes the digest and with it the folder's name, so a sheet made
    // by the earlier script is not taken for a current one.
    const QString versao = QString::fromLatin1(QCryptographicHash::hash(script.readAll(), QCryptographicHash::Sha1).toHex().left(12));
    const QString pasta = PastaDaCompilacao(QStringLiteral("planilha-grande-100000-") + versao, [](const QString& d) {
        QProcess py;
        py.start(QStringLiteral("/usr/bin/python3"), {gerador(), QStringLiteral("grande"), QStringLiteral("100000"), d + QStringLiteral("/grande.xlsx")});
        // The three conditions tell apart a script that did not start or ran past five minutes,
        // one that crashed, and one that ended with an error code.
        if (!py.waitForFinished(300000) || py.exitStatus() != QProcess::NormalExit || py.exitCode() != 0)
            throw std::runtime_error("gera_planilhas.py: " + py.readAllStandardError().toStdString());
    });
    return pasta + QStringLiteral("/grande.xlsx");
}

TEST(Planilha, ALargeSheetIsReadWithoutHoldingIt)
{
    // The sheet is made before the first measurement. The generator runs as a child process, which
    // RUSAGE_SELF does not count.
    const QString arquivo = planilhaGrande();
    rusage antes{};
    getrusage(RUSAGE_SELF, &antes);
    TPlanilha p;
    QString erro;
    ASSERT_TRUE(p.Abre(arquivo, erro)) << erro.toStdString();
    // The total is known right after Abre, before any row has been asked for.
    EXPECT_EQ(p.Linhas(), 100000);
    QStringList c;
    int linhas = 0;
    while (p.Proxima(c)) {
        ++linhas;
        if (linhas == 100000) {
            EXPECT_EQ(c.at(0), QStringLiteral("PECA 100000 COM DESCRICAO LONGA DE CATALOGO"));
            EXPECT_EQ(c.at(6), QStringLiteral("25000"));
        }
    }
    EXPECT_EQ(linhas, 100000);
    EXPECT_TRUE(p.Erro().isEmpty());
    rusage depois{};
    getrusage(RUSAGE_SELF, &depois);
    // The peak grows by the shared strings, not by the sheet: far below what the whole sheet held
    // as cells would take.
    EXPECT_LT(depois.ru_maxrss - antes.ru_maxrss, 200L * 1024) << "KB";
}

TEST(DadosExcel, TheCountIsCheckedAndHandedBack)
{
    TTesteBanco b;
    struct Caso {
        const char* digitado;
        bool titulo;
        bool aceito;
        const char* aviso;
        int qtd;
        int primeira;
        int registros;
    };
    const Caso casos[] = {
        {"10", true, true, nullptr, 10, 2, 9},
        {"10", false, true, nullptr, 10, 1, 10},
        {"1", true, true, nullptr, 1, 2, 0}, // the "1" left in place with a title row reads no row
        {"  ", false, false, "Quantidade de linhas deve ser preenchida.", 0, 0, 0},
        {"abc", false, false, "Quantidade de linhas digitadas deve ser preenchidas apenas com números.", 0, 0, 0},
        {"1,5", false, false, "Quantidade de linhas digitadas deve ser preenchidas apenas com números.", 0, 0, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.digitado);
        // The messages are gathered in b, which all the cases share. Without clearing them, the
        // check for exactly one warning would count those of earlier cases.
        b.msg.ditas.clear();
        // Declared inside the loop, so each case gets a new dialog and the starting "1" and
        // unticked box are not left over from the case before.
        std::unique_ptr<QDialog> janela;
        auto* d = MostraJanela<TFrmDadosExcel>(janela, QStringLiteral("TFrmDadosExcel"), *b.dm);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Dados Excel"));
        EXPECT_EQ(d->edtQtdLin->text(), QStringLiteral("1"));
        EXPECT_FALSE(d->chkTitulo->isChecked());
        DigitaEm(d->edtQtdLin, QString::fromUtf8(c.digitado));
        d->chkTitulo->setChecked(c.titulo);
        d->BitBtn1->click();
        EXPECT_EQ(d->result() == QDialog::Accepted, c.aceito);
        if (c.aceito) {
            EXPECT_TRUE(b.msg.ditas.isEmpty());
            // The answer is read through properties looked up by name at run time. A renamed
            // property would still compile and read as 0 or false.
            EXPECT_EQ(d->property("iQtdLin").toInt(), c.qtd);
            EXPECT_EQ(d->property("bTitulo").toBool(), c.titulo);
            EXPECT_EQ(d->PrimeiraLinha(), c.primeira);
            EXPECT_EQ(d->QtdRegistros(), c.registros);
        } else {
            ASSERT_EQ(b.msg.ditas.size(), 1);
            EXPECT_EQ(b.msg.ditas.at(0).texto, QString::fromUtf8(c.aviso));
            EXPECT_EQ(b.msg.ditas.at(0).titulo, QStringLiteral("Aviso"));
            // A refused count leaves the dialog open, so the user can correct it after the
            // warning.
            EXPECT_TRUE(d->isVisible());
        }
    }
    // "Cancelar" closes without an answer.
    std::unique_ptr<QDialog> janela;
    auto* d = MostraJanela<TFrmDadosExcel>(janela, QStringLiteral("TFrmDadosExcel"), *b.dm);
    d->BitBtn2->click();
    EXPECT_EQ(d->result(), QDialog::Rejected);
}

} // namespace testes_planilha
