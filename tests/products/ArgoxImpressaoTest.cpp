// The Argox command text and its print run: byte-exact jobs sent to a loopback printer and held
// against the kept streams of tests/fixtures/argox (PPLB roll width and far-end offset, a PPLA
// position cut to four digits, the letters of a Code 128 C barcode with and without its text,
// one job per row with VAZIO filling the last, a description whose quote and CR must not reach
// the printer as commands), the data rules of the barcode kinds, the product's values, and what
// a printer that is off, a plain file and "Parar" do to a run.
#include "products/ArgoxComandos.h"
#include "products/ArgoxImpressao.h"
#include "core/Utf8.h"
#include "database/Sql.h"
#include "support/Ambiente.h"
#include "support/DocumentoCaixa.h"
#include "support/ImpressoraRede.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

class ArgoxImpressao : public ::testing::Test {
protected:
    TTesteBanco b;

    int modelo(int cod, int qtdLinha, int largura, int distancia, int margem, int altura, int distV, int pixelL = 2,
               int pixelA = 2)
    {
        b.Sql(s("INSERT INTO TAB_MOD_ETQ_ARGOX (CM_COD_MOD_ETQ_ARGOX, CM_NOME_MOD, CM_QTD_LINHA, CM_LARGURA, "
                "CM_DISTANCIA_ENTRE, CM_MARGEM, CM_ALTURA, CM_DIST_VERTICAL, CM_LARGURA_PIXEL, CM_ALTURA_PIXEL) "
                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
              {cod, s("MODELO %1").arg(cod), qtdLinha, largura, distancia, margem, altura, distV, pixelL, pixelA});
        return cod;
    }
    struct TCampoTeste {
        int campo = -1;
        const char* texto = "";
        int posH = 1, posV = 1, fonte = 1, escH = 0, escV = 0;
        int barras = -1;
        const char* estilo = "sem texto";
        int letras = 30;
        int inicio = 1;
    };
    void campo(int modelo, const TCampoTeste& c)
    {
        b.Sql(s("INSERT INTO TAB_CAMPOS_MODELO_ARGOX (CM_COD_CAMPO_MODELO_ARGOX, CM_COD_MOD_ETQ_ARGOX, "
                "CM_COD_CAMPO_ARGOX, CM_DESCRICAO, CM_QTD_LETRAS, CM_POS_INI, CM_FONTE, CM_ESCALA_HORIZONTAL, "
                "CM_ESCALA_VERTICAL, CM_POS_HORIZONTAL, CM_POS_VERTICAL, CM_ORIENTACAO, CM_COD_TIPO_BARRAS_ARGOX, "
                "CM_ALTURA_BARRAS, CM_ESTILO_BARRAS) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, 60, ?)"),
              {b.dm->Incrementa(s("TAB_CAMPOS_MODELO_ARGOX"), s("CM_COD_CAMPO_MODELO_ARGOX")), modelo, c.campo,
               s(c.texto), c.letras, c.inicio, c.fonte, c.escH, c.escV, c.posH, c.posV, c.barras, s(c.estilo)});
    }
    void produto(int cod, const QString& descricao, const char* loja = "", const char* barras = "")
    {
        b.Sql(s("INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_DES_PROD, CM_COD_AUT, CM_COD_BAR) VALUES (?, ?, ?, ?)"),
              {cod, descricao, s(loja), s(barras)});
    }
    TPedidoArgox pedido(bool ppla, int modelo, const QString& caminho, const QStringList& lista)
    {
        TPedidoArgox p;
        p.bPPLA = ppla;
        p.bPPLB = !ppla;
        p.iCodModelo = modelo;
        p.sCaminhoImpressora = caminho;
        p.MemoEtiquetas = lista;
        return p;
    }
    QString ditas() const { return b.msg.Textos().join(s(" | ")); }
};

Argox::TTipoBarras tipoBarras(int cod, const char* ppla, bool semLetras, int minimo, int maximo, const char* inicio = "")
{
    Argox::TTipoBarras t;
    t.iCod = cod;
    t.bPPLA = t.bPPLB = true;
    t.sCmdPPLA = s(ppla);
    t.bSemLetras = semLetras;
    t.iMinSize = minimo;
    t.iMaxSize = maximo;
    t.sIniciaPPLA = s(inicio);
    return t;
}

} // namespace

TEST_F(ArgoxImpressao, JobsAreTheKeptStreams)
{
    produto(10, s("FILTRO DE OLEO"), "4512", "789654");
    produto(11, s("VELA"), "77", "");
    produto(12, s("FILTRO \"A\"\r\\X"));
    // 3 across, margin 3, width 35, gap 2: the roll is 112 mm, 884 dots; the first label of a
    // PPLB row lies at its far end, 3 + 2 x 37 = 77 mm in.
    modelo(1, 3, 35, 2, 3, 25, 3);
    campo(1, {.campo = 1, .posH = 1, .posV = 5, .fonte = 2, .escH = 1, .escV = 1});
    campo(1, {.campo = 5, .posH = 2, .posV = 10, .barras = 9, .estilo = "com texto", .letras = 100});
    modelo(2, 1, 35, 2, 3, 25, 3);
    campo(2, {.texto = "OK", .posH = 2, .posV = 12345});
    modelo(3, 1, 35, 2, 3, 25, 3);
    campo(3, {.campo = 2, .posH = 10, .posV = 10, .barras = 8, .estilo = "sem texto"});
    campo(3, {.campo = 2, .posH = 10, .posV = 20, .barras = 8, .estilo = "com texto"});
    modelo(4, 3, 35, 2, 3, 25, 3, 1, 1);
    campo(4, {.campo = 4, .posH = 1, .posV = 5, .escH = 1, .escV = 1});
    modelo(5, 1, 50, 0, 0, 30, 2);
    campo(5, {.campo = 1, .posH = 2, .posV = 3, .fonte = 3, .escH = 1, .escV = 1});

    struct Caso {
        const char* nome;
        bool ppla;
        int modelo;
        QStringList lista;
        QStringList arquivos;
    };
    const Caso casos[] = {
        {"PPLB roll and far-end offset", false, 1, {s("10;1")}, {s("pplb_rolo.bin")}},
        {"PPLA position of five digits", true, 2, {s("10;1")}, {s("ppla_posicao.bin")}},
        {"PPLA 128 C with and without text", true, 3, {s("10;1")}, {s("ppla_128c.bin")}},
        {"one job per row", true, 4, {s("10;2"), s("11;2")}, {s("ppla_linhas_1.bin"), s("ppla_linhas_2.bin")}},
        {"quote, backslash and CR of a description", false, 5, {s("12;1")}, {s("pplb_aspas.bin")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TImpressoraRede impressora(int(c.arquivos.size()));
        TImpressaoArgox run(*b.dm);
        ASSERT_TRUE(run.ImprimeEtiquetas(pedido(c.ppla, c.modelo, impressora.Caminho(), c.lista))) << ditas().toStdString();
        const QList<QByteArray> docs = impressora.Documentos();
        ASSERT_EQ(docs.size(), c.arquivos.size());
        for (int i = 0; i < docs.size(); ++i)
            ComparaGoldenCaixa(docs.at(i), s("argox"), c.arquivos.at(i));
    }
    EXPECT_TRUE(b.msg.ditas.isEmpty()) << ditas().toStdString();
}

TEST(ArgoxComandos, RowsOfTheRoll)
{
    struct Caso {
        QStringList lista;
        int porLinha;
        QStringList linhas;
    };
    const Caso casos[] = {
        {{s("10;2"), s("11;2")}, 3, {s("10;10;11;"), s("11;VAZIO;VAZIO;")}},
        {{s("10;2"), s("11;2")}, 1, {s("10;"), s("10;"), s("11;"), s("11;")}},
        {{s("10;2"), s("11;1")}, 0, {s("10;"), s("10;"), s("11;")}},
        {{s("10;0"), s("11;-3"), s("12;x"), s(""), s("13;1")}, 2, {s("13;VAZIO;")}},
        {{s("10;3")}, 3, {s("10;10;10;")}},
        {{}, 3, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.lista.join(s(" ")).toStdString());
        EXPECT_EQ(Argox::LinhasDeEtiquetas(c.lista, c.porLinha), c.linhas);
    }
    EXPECT_EQ(Argox::PegaCSV(2, s("10;10;11;")), s("10"));
    EXPECT_EQ(Argox::PegaCSV(4, s("10;10;11;")), s("0"));
    EXPECT_EQ(Argox::PegaCSV(2, s("10")), s("0"));
    // Asked to stop, no rows are made.
    int vezes = 0;
    EXPECT_TRUE(Argox::LinhasDeEtiquetas({s("10;5")}, 1, [&vezes] { return ++vezes == 3; }).isEmpty());
}

TEST(ArgoxComandos, DataOfTheBarcodeKinds)
{
    struct Caso {
        const char* nome;
        Argox::TTipoBarras tipo;
        Argox::TLinguagem ling;
        const char* codigo;
        const char* dado;
    };
    const Caso casos[] = {
        {"EAN-13 padded", tipoBarras(9, "F", true, 12, 12), Argox::TLinguagem::PPLA, "789654", "000000789654"},
        {"EAN-13 cut", tipoBarras(9, "F", true, 12, 12), Argox::TLinguagem::PPLB, "7896543210987", "789654321098"},
        {"letters out before the cut", tipoBarras(10, "G", true, 7, 7), Argox::TLinguagem::PPLA, "AB12-34", "0012-34"},
        {"128 C prefixed in PPLA only", tipoBarras(8, "E", false, 0, 0, "C"), Argox::TLinguagem::PPLA, "4512", "C4512"},
        {"128 C in PPLB", tipoBarras(8, "E", false, 0, 0, "C"), Argox::TLinguagem::PPLB, "4512", "4512"},
        {"a long code keeps its data", tipoBarras(7, "E", false, 0, 0), Argox::TLinguagem::PPLB,
         "1234567890123456789012345678901234567890", "1234567890123456789012345678901234567890"},
        {"control characters out", tipoBarras(7, "E", false, 0, 0), Argox::TLinguagem::PPLA, "12\x02" "3\n4", "1234"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Argox::TCampo campo;
        campo.iCodCampo = 5;
        campo.sCampoBD = s("CM_COD_BAR");
        campo.sTipo = s("TEXTO");
        campo.iQtdLetras = 3; // a barcode of another value than a description is not cut
        campo.iCodTipoBarras = c.tipo.iCod;
        campo.barras = c.tipo;
        EXPECT_EQ(Argox::Dado(campo, {{s("CM_COD_BAR"), s(c.codigo)}}, c.ling), s(c.dado));
    }
    // A description is taken from its first character asked, in text and barcode alike.
    Argox::TCampo desc;
    desc.iCodCampo = 1;
    desc.sCampoBD = s("CM_DES_PROD");
    desc.sTipo = s("TEXTO");
    desc.iPosIni = 8;
    desc.iQtdLetras = 4;
    EXPECT_EQ(Argox::Dado(desc, {{s("CM_DES_PROD"), s("FILTRO DE OLEO")}}, Argox::TLinguagem::PPLA), s("DE O"));
    desc.iCodTipoBarras = 7;
    desc.barras = tipoBarras(7, "E", false, 0, 0);
    EXPECT_EQ(Argox::Dado(desc, {{s("CM_DES_PROD"), s("FILTRO DE OLEO")}}, Argox::TLinguagem::PPLA), s("DE O"));
    // A kind the language cannot print leaves the field out; a product not there prints empty.
    desc.barras->bPPLA = false;
    EXPECT_TRUE(Argox::EscreveComandos(Argox::TLinguagem::PPLA, Argox::TModelo{}, desc, 1, {}).isEmpty());
    EXPECT_EQ(Argox::EscreveComandos(Argox::TLinguagem::PPLB, Argox::TModelo{}, desc, 1, {}),
              s("B31,7,0,,0,0,60,N,\"\""));
    EXPECT_EQ(Argox::Multiplicador(9), QLatin1Char('9'));
    EXPECT_EQ(Argox::Multiplicador(10), QLatin1Char('A'));
    EXPECT_EQ(Argox::Multiplicador(24), QLatin1Char('O'));
}

TEST_F(ArgoxImpressao, ProductValuesOfTheLabel)
{
    b.Sql(s("INSERT INTO TAB_CAD_FAB (CM_COD_FAB, CM_DES_FAB) VALUES (7, 'BOSCH')"));
    b.Sql(s("INSERT INTO TAB_LOCAL_PROD (CM_COD_LOCAL, CM_DES_CRI) VALUES (3, 'PRATELEIRA 3')"));
    b.Sql(s("INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_DES_PROD, CM_COD_FAB, CM_COD_LOC, CM_LOC_EST) "
            "VALUES (20, 'PASTILHA', 7, 3, 'FUNDOS')"));
    b.Sql(s("INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_DES_PROD) VALUES (21, 'JUNTA')"));
    b.Sql(s("INSERT INTO TAB_APLICACAO_PROD (CM_COD_APLICACAO, CM_COD_EST, CM_DESCRICAO) VALUES (1, 20, 'GOL 1.0')"));

    struct Caso {
        const char* local;
        int produto;
        const char* esperado;
    };
    const Caso casos[] = {{"AT", 20, "PRATELEIRA 3"}, {"", 20, "FUNDOS"}, {"AT", 21, "Sem registro de localização"},
                          {"", 21, "Sem registro de localização"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.local) + " " + std::to_string(c.produto));
        b.Sql(s("UPDATE TAB_CON_FIG SET CM_TIP_LOCAL = ?"), {s(c.local)});
        b.dm->AbreCfgGer();
        TImpressaoArgox run(*b.dm);
        EXPECT_EQ(run.Produto(QString::number(c.produto)).value(s("LOCAL")).toString(), s(c.esperado));
    }
    TImpressaoArgox run(*b.dm);
    const QVariantMap p = run.Produto(s("20"));
    EXPECT_EQ(p.value(s("FABRICANTE")).toString(), s("BOSCH"));
    EXPECT_EQ(p.value(s("APLICACAO")).toString(), s("GOL 1.0"));
    EXPECT_EQ(p.value(s("CM_COD_EST")).toInt(), 20);
    EXPECT_TRUE(run.Produto(s("999")).isEmpty());
    EXPECT_TRUE(run.Produto(s("VAZIO")).isEmpty());
}

TEST_F(ArgoxImpressao, APrinterThatIsOffIsToldAndAStopEndsTheRunBetweenRows)
{
    produto(10, s("FILTRO"));
    modelo(1, 1, 35, 2, 3, 25, 3);
    campo(1, {.campo = 1});
    {
        TImpressaoArgox run(*b.dm);
        EXPECT_FALSE(run.ImprimeEtiquetas(pedido(true, 1, ImpressoraDesligada(), {s("10;2")})));
        ASSERT_EQ(b.msg.ditas.size(), 1);
        EXPECT_EQ(b.msg.ditas.at(0).titulo, s("ERRO"));
        EXPECT_TRUE(b.msg.ditas.at(0).texto.contains(s("não está acessível"))) << ditas().toStdString();
    }
    // Stopped after the first row was sent: that job is whole, the second never starts.
    TImpressoraRede impressora(1);
    TImpressaoArgox run(*b.dm);
    QList<int> vistas;
    bool parar = false;
    EXPECT_FALSE(run.ImprimeEtiquetas(pedido(true, 1, impressora.Caminho(), {s("10;3")}),
                                      [&](int linha, int linhas) {
                                          vistas << linha * 10 + linhas;
                                          parar = linha == 2;
                                      },
                                      [&] { return parar; }));
    EXPECT_EQ(vistas, (QList<int>{13, 23}));
    const QList<QByteArray> docs = impressora.Documentos();
    ASSERT_EQ(docs.size(), 1);
    EXPECT_TRUE(docs.at(0).endsWith("Q0001\r\nE\r\n"));
    // No model (deleted meanwhile) and no language: told, nothing sent.
    b.msg.ditas.clear();
    EXPECT_FALSE(TImpressaoArgox(*b.dm).ImprimeEtiquetas(pedido(true, 99, ImpressoraDesligada(), {s("10;1")})));
    TPedidoArgox semLinguagem = pedido(true, 1, ImpressoraDesligada(), {s("10;1")});
    semLinguagem.bPPLA = false;
    EXPECT_FALSE(TImpressaoArgox(*b.dm).ImprimeEtiquetas(semLinguagem));
    // A Windows share, as an older ARGOX.INI names the printer, is no path here.
    EXPECT_FALSE(TImpressaoArgox(*b.dm).ImprimeEtiquetas(pedido(true, 1, s("\\\\CAIXA01\\ARGOX"), {s("10;1")})));
    EXPECT_EQ(b.msg.Textos(), (QStringList{s("Não foi possível selecionar o modelo. Tente novamente."),
                                           s("O PADRÃO de comunicação com a impressora deve ser PPLA ou PPLB."),
                                           s("O caminho \"\\\\CAIXA01\\ARGOX\" é de uma impressora compartilhada do "
                                             "Windows. Informe o dispositivo (/dev/usb/lp0), a impressora de rede "
                                             "(tcp://endereço:9100) ou a fila (cups:FILA).")}));
    EXPECT_TRUE(QDir(b.inst.Pasta()).entryList({s("*ARGOX*")}).isEmpty());
}

TEST_F(ArgoxImpressao, APlainFileIsReplacedOnlyWhenSaidAndHoldsTheWholeRun)
{
    produto(10, s("FILTRO"));
    modelo(4, 3, 35, 2, 3, 25, 3, 1, 1);
    campo(4, {.campo = 4, .posH = 1, .posV = 5, .escH = 1, .escV = 1});
    produto(11, s("VELA"));
    const QString arquivo = b.inst.Caminho(s("etiquetas.prn"));
    b.inst.Escreve(s("etiquetas.prn"), "guardado");
    const auto conteudo = [&] {
        QFile f(arquivo);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    b.msg.respostas = {false};
    EXPECT_FALSE(TImpressaoArgox(*b.dm).ImprimeEtiquetas(pedido(true, 4, arquivo, {s("10;2"), s("11;2")})));
    EXPECT_EQ(conteudo(), QByteArray("guardado"));
    ASSERT_EQ(b.msg.ditas.size(), 1);
    EXPECT_EQ(b.msg.ditas.at(0).tipo, TTipoMensagem::Pergunta);
    EXPECT_TRUE(b.msg.ditas.at(0).texto.contains(arquivo));

    b.msg.respostas = {true};
    EXPECT_TRUE(TImpressaoArgox(*b.dm).ImprimeEtiquetas(pedido(true, 4, arquivo, {s("10;2"), s("11;2")})));
    EXPECT_EQ(conteudo(), GoldenCaixa(s("argox"), s("ppla_linhas_1.bin")) + GoldenCaixa(s("argox"), s("ppla_linhas_2.bin")));
    // A new file is made without a question.
    b.msg.ditas.clear();
    const QString novo = b.inst.Caminho(s("novo.prn"));
    EXPECT_TRUE(TImpressaoArgox(*b.dm).ImprimeEtiquetas(pedido(true, 4, novo, {s("10;1")})));
    EXPECT_TRUE(b.msg.ditas.isEmpty());
    EXPECT_TRUE(QFile::exists(novo));
}

TEST_F(ArgoxImpressao, ARunOfManyProductsPrintsEachWithItsOwnValues)
{
    // More products than one statement reads, and a key that is no product among them.
    b.Sql(s("INSERT INTO TAB_CAD_FAB (CM_COD_FAB, CM_DES_FAB) VALUES (1, 'NGK')"));
    b.Sql(s("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 260) DO BEGIN "
            "INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_DES_PROD, CM_COD_FAB, CM_LOC_EST) "
            "VALUES (:I, 'P' || :I, IIF(MOD(:I, 2) = 0, 1, NULL), 'L' || :I); I = I + 1; END END"));
    modelo(1, 1, 35, 2, 3, 25, 3);
    campo(1, {.campo = 4, .posV = 3});
    campo(1, {.campo = 8, .posV = 2});
    campo(1, {.campo = 6, .posV = 1});
    QStringList lista;
    for (int i = 260; i >= 1; --i)
        lista << s("%1;1").arg(i);
    lista.insert(100, s("9999;1"));
    const QString arquivo = b.inst.Caminho(s("muitos.prn"));
    ASSERT_TRUE(TImpressaoArgox(*b.dm).ImprimeEtiquetas(pedido(false, 1, arquivo, lista))) << ditas().toStdString();
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList jobs = QString::fromLatin1(f.readAll()).split(s("P1\r\n"), Qt::SkipEmptyParts);
    QStringList esperados, impressos;
    for (const QString& item : lista) {
        const int i = item.section(QLatin1Char(';'), 0, 0).toInt();
        esperados << (i == 9999 ? s("|||") : s("%1|%2|L%1|").arg(i).arg(i % 2 == 0 ? s("NGK") : QString()));
    }
    for (const QString& job : jobs) {
        QString valores;
        for (const QString& linha : job.split(QLatin1Char('\n')))
            if (linha.startsWith(QLatin1Char('A')))
                valores += linha.section(QLatin1Char('"'), 1, 1) + QLatin1Char('|');
        impressos << valores;
    }
    EXPECT_EQ(impressos, esperados);

    // However many statements read them, the run's reads are one transaction: each one more
    // writes the database's transaction pages, which wait for the disk. The count is read by a
    // statement of its own, one transaction each time.
    const auto proxima = [&] {
        return Sql::Primeiro(b.dm->DBAUTO(), s("SELECT MON$NEXT_TRANSACTION FROM MON$DATABASE")).toLongLong();
    };
    const qint64 antes = proxima();
    ASSERT_TRUE(TImpressaoArgox(*b.dm).ImprimeEtiquetas(pedido(true, 1, b.inst.Caminho(s("outra.prn")), lista))) << ditas().toStdString();
    EXPECT_EQ(proxima() - antes, 2);
}
