// The landscape DANFE as a PDF and as laid-out pages: A4 on its side, the stub strip at the left
// of the first page and the 22 mm it keeps free on every page, the figures of the document,
// "FOLHA k/n" on each page, the marks of its state, the bills four to a line, the key's bar code
// as a reader decodes it, and documents whose items or texts outgrow a page.
#include "printouts/DANFeRave.h"

#include "../dfe/NFeExemplo.h"
#include "dfe/core/Rotinas.h"
#include "dfe/nfe/NFe.h"
#include "dfe/nfe/NotasFiscais.h"
#include "dfe/nfe/ZvNFe.h"
#include "support/Pdf.h"

#include <QDateTime>
#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QString kChaveDANFePaisagem = QStringLiteral("35241111222333000181550010000012341123456786");

// An authorised NF-e of the shared example, with its key and protocol.
TNFe notaDANFePaisagem(int itens)
{
    TNFe nfe = NFeExemplo(itens);
    nfe.infNFe.ID = QStringLiteral("NFe") + kChaveDANFePaisagem;
    nfe.procNFe.cStat = 100;
    nfe.procNFe.xMotivo = QStringLiteral("Autorizado o uso da NF-e");
    nfe.procNFe.nProt = QStringLiteral("135240000123456");
    nfe.procNFe.dhRecbto = ZvUtil::DateTimeToDays(QDateTime(QDate(2024, 11, 20), QTime(10, 31, 5)));
    return nfe;
}

void paisagemDANFePaisagem(VEZEzUZaVOVOROvazOR& danfe)
{
    danfe.TipoDANFE = TpcnTipoImpressao::tiPaisagem;
    danfe.MostrarPreview = false;
}

class DANFePaisagem : public ::testing::Test {
protected:
    void SetUp() override { paisagemDANFePaisagem(m_danfe); }
    QString pdf(const TNFe& nfe) { return pdf(&nfe); }
    // Without a document, the linked component's.
    QString pdf(const TNFe* nfe)
    {
        const QString caminho = m_pasta.filePath(QStringLiteral("danfe%1.pdf").arg(++m_n));
        m_danfe.ImprimirDANFEPDF(nfe, caminho);
        return caminho;
    }
    VEZEzUZaVOVOROvazOR m_danfe;
    QTemporaryDir m_pasta;
    int m_n = 0;
};

// The texts of a laid-out page, in the order they were drawn.
QStringList textosDANFePaisagem(const TPaginaDANFe& pagina)
{
    QStringList r;
    for (const TOperacaoDANFe& op : pagina.Operacoes)
        if (op.Tipo == TOperacaoDANFe::TTipo::Texto && !op.Texto.isEmpty())
            r << op.Texto;
    return r;
}

const TOperacaoDANFe* textoDANFePaisagem(const TPaginaDANFe& pagina, const QString& texto)
{
    for (const TOperacaoDANFe& op : pagina.Operacoes)
        if (op.Tipo == TOperacaoDANFe::TTipo::Texto && op.Texto == texto)
            return &op;
    return nullptr;
}

TEST_F(DANFePaisagem, UmaFolhaA4DeladoComOsDadosDaNota)
{
    TNFe nfe = notaDANFePaisagem(3);
    nfe.Transp.Vol.Clear();
    m_danfe.ExibirResumoCanhoto = true;
    const QString arquivo = pdf(nfe);

    const QString info = Pdf::Roda(QStringLiteral("pdfinfo"), {arquivo});
    const QRegularExpressionMatch tamanho =
        QRegularExpression(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+) pts")).match(info);
    ASSERT_TRUE(tamanho.hasMatch()) << info.toStdString();
    EXPECT_NEAR(tamanho.captured(1).toDouble(), 841.89, 1);
    EXPECT_NEAR(tamanho.captured(2).toDouble(), 595.28, 1);

    const QStringList paginas = Pdf::Paginas(arquivo);
    ASSERT_EQ(paginas.size(), 1);
    // Text printed upwards comes out a word a line: compared with its blanks run together.
    const QString p = paginas.first().simplified();
    for (const char* esperado :
         {"OFICINA TESTE LTDA", "AUTO PECAS CLIENTE LTDA", "11.444.777/0001-61", "11.222.333/0001-81",
          "3524 1111 2223 3300 0181 5500 1000 0012 3411 2345 6786", "000.001.234", "VENDA DE MERCADORIA",
          "PASTILHA DE FREIO DIANTEIRA 3", "136,50", "273,00", "20/11/2024", "PAGAMENTO À VISTA",
          "9-SEM FRETE", "135240000123456", "PROTOCOLO DE AUTORIZAÇÃO DE USO", "DESTINATÁRIO /", "REMETENTE",
          "CALCULO", "IMPOSTO", "TRANSPORTADOR", "VOLUMES TRANSP.", "DADOS ADICIONAIS",
          "DADOS DOS PRODUTOS / SERVIÇOS", "Obrigado pela preferência.", "Recebemos de OFICINA TESTE LTDA"})
        EXPECT_TRUE(p.contains(QString::fromUtf8(esperado))) << esperado;
    // 45,50 + 91,00 + 136,50 is the products' total and the note's, and the stub's summary says so.
    EXPECT_TRUE(p.contains(QStringLiteral("Emissão:20/11/2024 Dest/Rem:AUTO PECAS CLIENTE LTDA Total:273,00")));
    EXPECT_EQ(p.count(QStringLiteral("273,00")), 4) << p.toStdString();
    // Without volumes the carrier block still shows one titled row.
    for (const char* titulo : {"QUANTIDADE", "ESPÉCIE", "MARCA", "NUMERO", "PESO BRUTO", "PESO LÍQUIDO"})
        EXPECT_TRUE(p.contains(QString::fromUtf8(titulo))) << titulo;
    // An authorised document carries no mark over it.
    EXPECT_FALSE(p.contains(QStringLiteral("SEM VALOR FISCAL")));
    EXPECT_FALSE(p.contains(QStringLiteral("AUTORIZADA")));
}

TEST_F(DANFePaisagem, ACodigoDeBarrasLidoDaPaginaEhAChave)
{
    const QString arquivo = pdf(notaDANFePaisagem(1));
    const QString base = m_pasta.filePath(QStringLiteral("pagina"));
    Pdf::Roda(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-f"),
                                           QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"),
                                           QStringLiteral("-gray"), arquivo, base});
    const QStringList imagens = QDir(m_pasta.path()).entryList({QStringLiteral("pagina*.pgm")});
    ASSERT_EQ(imagens.size(), 1);
    const QString lido = Pdf::Roda(QStringLiteral("zbarimg"),
                                   {QStringLiteral("-q"), QStringLiteral("--raw"), m_pasta.filePath(imagens.first())});
    EXPECT_EQ(lido.trimmed(), kChaveDANFePaisagem);
}

TEST_F(DANFePaisagem, FolhaDeCadaPaginaEOCanhotoSoNaPrimeira)
{
    m_danfe.ProdutosPorPagina = 10;
    TNFe nfe = notaDANFePaisagem(25);
    const QStringList paginas = Pdf::Paginas(pdf(nfe));
    ASSERT_EQ(paginas.size(), 3);
    const QRegularExpression folha(QStringLiteral("SÉRIE 1 - FOLHA\\s*(\\d+/\\d+)"));
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(folha.match(paginas[k]).captured(1), QStringLiteral("%1/3").arg(k + 1)) << k;
        EXPECT_EQ(paginas[k].simplified().contains(QStringLiteral("Recebemos de OFICINA")), k == 0) << k;
        EXPECT_EQ(paginas[k].contains(QStringLiteral("AUTO PECAS CLIENTE LTDA")), k == 0) << k;
        EXPECT_TRUE(paginas[k].contains(QStringLiteral("CHAVE DE ACESSO"))) << k;
    }
    EXPECT_TRUE(paginas[0].contains(QStringLiteral("PASTILHA DE FREIO DIANTEIRA 10")));
    EXPECT_FALSE(paginas[0].contains(QStringLiteral("PASTILHA DE FREIO DIANTEIRA 11")));
    EXPECT_TRUE(paginas[2].contains(QStringLiteral("PASTILHA DE FREIO DIANTEIRA 25")));

    // Every page's blocks start right of the strip; only the first page draws in it.
    const auto rave = m_danfe.PreparaRelatorio(&nfe);
    ASSERT_EQ(rave->Paginas().size(), 3);
    const double strip = rave->FFirstX + 22 - 0.01;
    for (int k = 0; k < 3; ++k) {
        double menorX = 1000;
        for (const TOperacaoDANFe& op : rave->Paginas()[k].Operacoes)
            menorX = std::min({menorX, op.X1, op.Tipo == TOperacaoDANFe::TTipo::Texto ? op.X1 : op.X2});
        if (k == 0)
            EXPECT_LT(menorX, strip);
        else
            EXPECT_GE(menorX, strip) << k;
    }
}

TEST_F(DANFePaisagem, FolhasContadasPorNotaNumTrabalhoDeVarias)
{
    // Two documents of the component in one job, the second with items enough for several
    // sheets however the fonts fall: each sheet says k/n of its own document, and each document
    // starts with its stub.
    TZvNFe componente;
    for (int n : {101, 102}) {
        TNFe& nfe = componente.NotasFiscais().Add().NFe();
        nfe = notaDANFePaisagem(n == 101 ? 1 : 150);
        nfe.Ide.nNF = n;
    }
    m_danfe.SetZvNFe(&componente);
    const QStringList paginas = Pdf::Paginas(pdf(nullptr));
    m_danfe.SetZvNFe(nullptr);
    ASSERT_GE(paginas.size(), 4);
    const QRegularExpression folha(QStringLiteral("FOLHA\\s*(\\d+)/(\\d+)"));
    EXPECT_TRUE(paginas[0].contains(QStringLiteral("N.º 000.000.101")));
    EXPECT_EQ(folha.match(paginas[0]).captured(0), QStringLiteral("FOLHA 1/1"));
    const int n = static_cast<int>(paginas.size()) - 1;
    for (int k = 1; k <= n; ++k) {
        const QRegularExpressionMatch m = folha.match(paginas[k]);
        EXPECT_EQ(m.captured(1).toInt(), k);
        EXPECT_EQ(m.captured(2).toInt(), n);
        EXPECT_TRUE(paginas[k].contains(QStringLiteral("N.º 000.000.102")));
        EXPECT_EQ(paginas[k].simplified().contains(QStringLiteral("Recebemos de OFICINA")), k == 1) << k;
    }
    EXPECT_TRUE(paginas.last().contains(QStringLiteral("PASTILHA DE FREIO DIANTEIRA 150")));
}

TEST_F(DANFePaisagem, OitoDuplicatasQuatroPorLinha)
{
    TNFe nfe = notaDANFePaisagem(1);
    nfe.Cobr.Fat.nFat = QStringLiteral("FAT-77");
    nfe.Cobr.Fat.vOrig = TDecimal4::DeBruto(800000000);
    nfe.Cobr.Fat.vLiq = TDecimal4::DeBruto(800000000);
    for (int i = 1; i <= 8; ++i) {
        TDupCollectionItem& d = nfe.Cobr.Dup.Add();
        d.nDup = QStringLiteral("D%1").arg(i, 3, 10, QLatin1Char('0'));
        d.dVenc = ZvUtil::DateTimeToDays(QDateTime(QDate(2024, 12, 20).addMonths(i - 1), QTime()));
        d.vDup = TDecimal4::DeBruto(100000000);
    }
    const QString p = Pdf::Paginas(pdf(nfe)).value(0);
    const QStringList linhas = p.split(QLatin1Char('\n'));
    const auto linhaCom = [&linhas](const QString& s) {
        for (const QString& l : linhas)
            if (l.contains(s))
                return l;
        return QString();
    };
    EXPECT_EQ(linhaCom(QStringLiteral("VENCIMENTO")).count(QStringLiteral("NÚMERO")), 4);
    const QString primeira = linhaCom(QStringLiteral("D001"));
    const QString segunda = linhaCom(QStringLiteral("D005"));
    for (int i = 1; i <= 4; ++i)
        EXPECT_TRUE(primeira.contains(QStringLiteral("D00%1").arg(i))) << primeira.toStdString();
    for (int i = 5; i <= 8; ++i)
        EXPECT_TRUE(segunda.contains(QStringLiteral("D00%1").arg(i))) << segunda.toStdString();
    EXPECT_FALSE(primeira.contains(QStringLiteral("D005")));
    EXPECT_TRUE(primeira.contains(QStringLiteral("20/12/2024")) && primeira.contains(QStringLiteral("10.000,00")));
    EXPECT_TRUE(segunda.contains(QStringLiteral("20/07/2025")));
    EXPECT_TRUE(p.contains(QStringLiteral("FAT-77")) && p.contains(QStringLiteral("80.000,00")));
    // The invoice row and two lines of bills make a block tall enough for the long label.
    EXPECT_TRUE(p.simplified().contains(QStringLiteral("FATURA / DUPLICATAS")));
}

TEST_F(DANFePaisagem, RotuloDaFaturaPelaAlturaDoBloco)
{
    // The invoice row alone is 5.7 high: the shortest label.
    TNFe nfe = notaDANFePaisagem(1);
    nfe.Cobr.Fat.nFat = QStringLiteral("FAT-1");
    const auto rave = m_danfe.PreparaRelatorio(&nfe);
    const QStringList textos = textosDANFePaisagem(rave->Paginas().first());
    EXPECT_TRUE(textos.contains(QStringLiteral("FATU")) && textos.contains(QStringLiteral("RAS")));
    EXPECT_FALSE(textos.contains(QStringLiteral("DUPLICATAS")));

    // Payment of another kind, with no invoice and no bills, draws no invoice block at all.
    TNFe outras = notaDANFePaisagem(1);
    outras.Ide.indPag = TpcnIndicadorPagamento::ipOutras;
    const QStringList semFatura = textosDANFePaisagem(m_danfe.PreparaRelatorio(&outras)->Paginas().first());
    EXPECT_FALSE(semFatura.contains(QStringLiteral("FATU")));
    EXPECT_FALSE(semFatura.contains(QStringLiteral("PAGAMENTO À VISTA")));
}

struct TMarcaDANFePaisagem {
    const char* nome;
    void (*prepara)(TNFe&, VEZEzUZaVOVOROvazOR&);
    const char* marca;     // the watermark, empty for none
    QColor cor;
    const char* ausente;   // a text that must not be there
};

TEST_F(DANFePaisagem, MarcasDoEstadoDaNota)
{
    const TMarcaDANFePaisagem casos[] = {
        {"homologação", [](TNFe& n, VEZEzUZaVOVOROvazOR&) { n.Ide.tpAmb = TpcnTipoAmbiente::taHomologacao; },
         "AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL", QColor(0xC0, 0xC0, 0xC0), "NFe Cancelada"},
        {"cancelada pela situação",
         [](TNFe& n, VEZEzUZaVOVOROvazOR&) { n.procNFe.cStat = 101; }, "NFe Cancelada", Qt::red,
         "PROTOCOLO DE AUTORIZAÇÃO DE USO"},
        {"cancelada pela impressora", [](TNFe&, VEZEzUZaVOVOROvazOR& d) { d.NFeCancelada = true; }, "NFe Cancelada",
         Qt::red, "PROTOCOLO DE AUTORIZAÇÃO DE USO"},
        {"denegada", [](TNFe& n, VEZEzUZaVOVOROvazOR&) { n.procNFe.cStat = 110; }, "NFe Denegada", Qt::red,
         "PROTOCOLO DE AUTORIZAÇÃO DE USO"},
        {"rejeitada",
         [](TNFe& n, VEZEzUZaVOVOROvazOR&) {
             n.procNFe.cStat = 539;
             n.procNFe.xMotivo = QStringLiteral("Duplicidade de NF-e");
             n.procNFe.nProt.clear();
             n.procNFe.dhRecbto = 0;
         },
         "539-Duplicidade de NF-e", Qt::red, "Consulta de autenticidade"},
        {"sem resposta",
         [](TNFe& n, VEZEzUZaVOVOROvazOR&) {
             n.procNFe = TProcNFe();
         },
         "NFe não autorizada pela SEFAZ(SEM VALIDADE FISCAL)", Qt::red, "Consulta de autenticidade"},
        {"contingência em formulário de segurança",
         [](TNFe& n, VEZEzUZaVOVOROvazOR&) {
             n.Ide.tpEmis = TpcnTipoEmissao::teContingencia;
             n.procNFe = TProcNFe();
         },
         "DANFE em Contingência - impresso em", QColor(0xC0, 0xC0, 0xC0), "PROTOCOLO DE AUTORIZAÇÃO DE USO"},
    };
    for (const TMarcaDANFePaisagem& c : casos) {
        SCOPED_TRACE(c.nome);
        TNFe nfe = notaDANFePaisagem(1);
        VEZEzUZaVOVOROvazOR danfe;
        paisagemDANFePaisagem(danfe);
        c.prepara(nfe, danfe);
        const auto rave = danfe.PreparaRelatorio(&nfe);
        const TOperacaoDANFe* marca = textoDANFePaisagem(rave->Paginas().first(), QString::fromUtf8(c.marca));
        ASSERT_NE(marca, nullptr);
        EXPECT_EQ(marca->Rotacao, 33);
        EXPECT_EQ(marca->Cor, c.cor);
        EXPECT_TRUE(marca->Negrito && marca->Sublinhado);
        // Drawn from just right of the stub strip.
        EXPECT_NEAR(marca->X1, rave->FFirstX + 22 + 5, 0.01);
        EXPECT_FALSE(textosDANFePaisagem(rave->Paginas().first()).join(QLatin1Char('\n')).contains(
            QString::fromUtf8(c.ausente)));
    }

    // In the PDF too: the mark, and the cancellation's protocol title.
    TNFe cancelada = notaDANFePaisagem(1);
    cancelada.procNFe.cStat = 101;
    const QString p = Pdf::Paginas(pdf(cancelada)).value(0);
    EXPECT_TRUE(p.contains(QStringLiteral("PROTOCOLO DE HOMOLOGAÇÃO DO CANCELAMENTO")));
    EXPECT_TRUE(p.simplified().contains(QStringLiteral("NFe Cancelada")));
    // Not authorised: the consultation box says so, on two lines.
    TNFe semProtocolo = notaDANFePaisagem(1);
    semProtocolo.procNFe = TProcNFe();
    const QString q = Pdf::Paginas(pdf(semProtocolo)).value(0);
    EXPECT_TRUE(q.contains(QStringLiteral("(SEM VALIDADE FISCAL)")));
}

TEST_F(DANFePaisagem, NomeDoEmitenteEmUmaLinhaAte38Letras)
{
    // The wider landscape issuer box: 38 characters on one line, 39 split at the last blank.
    const QString nome38 = QStringLiteral("AUTO CENTER E PECAS PARA VEICULOS LTDA");
    ASSERT_EQ(nome38.size(), 38);
    TNFe nfe = notaDANFePaisagem(1);
    nfe.Emit.xNome = nome38;
    EXPECT_TRUE(textosDANFePaisagem(m_danfe.PreparaRelatorio(&nfe)->Paginas().first()).contains(nome38));
    nfe.Emit.xNome = nome38 + QLatin1Char('A');
    const QStringList textos = textosDANFePaisagem(m_danfe.PreparaRelatorio(&nfe)->Paginas().first());
    EXPECT_TRUE(textos.contains(QStringLiteral("AUTO CENTER E PECAS PARA VEICULOS")));
    EXPECT_TRUE(textos.contains(QStringLiteral("LTDAA")));
}

TEST_F(DANFePaisagem, DetalhesDoItemNaDescricao)
{
    TNFe nfe = notaDANFePaisagem(1);
    TProd& p = nfe.Det[0].Prod;
    TmedCollectionItem& med = p.med.Add();
    med.nLote = QStringLiteral("L77");
    med.qLote = TDecimal4::DeBruto(30000);
    med.dFab = ZvUtil::DateTimeToDays(QDateTime(QDate(2024, 2, 1), QTime()));
    med.dVal = ZvUtil::DateTimeToDays(QDateTime(QDate(2026, 2, 1), QTime()));
    p.veicProd.chassi = QStringLiteral("9BWZZZ377VT004251");
    p.veicProd.nMotor = QStringLiteral("MOT123");
    nfe.Det[0].infAdProd = QStringLiteral("GARANTIA 90 DIAS;REVISAR EM 1000 KM");
    m_danfe.ImprimirDescPorc = true;
    p.vDesc = TDecimal4::DeBruto(15000); // 1,50 of 45,50
    const QString t = Pdf::Paginas(pdf(nfe)).value(0).simplified();
    // The landscape batch line has no quantity, and the discount share keeps two decimals.
    EXPECT_TRUE(t.contains(QStringLiteral("- LOTE: L77 FABR.: 01/02/2024 VAL.: 01/02/2026"))) << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("QTDADE")));
    EXPECT_TRUE(t.contains(QStringLiteral("3,30%")));
    for (const char* linha : {"CHASSI: 9BWZZZ377VT004251", "Nº DO MOTOR: MOT123", "GARANTIA 90 DIAS",
                              "REVISAR EM 1000 KM"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(linha))) << linha;
}

TEST_F(DANFePaisagem, ItemMaiorQueUmaPaginaContinuaEANotaTermina)
{
    // The second item's description is taller than any page: it starts on a page of its own and
    // goes on at the top of the next, and the item after it follows.
    TNFe nfe = notaDANFePaisagem(3);
    QStringList partes;
    for (int i = 1; i <= 150; ++i)
        partes << QStringLiteral("LINHA %1 DO ITEM").arg(i);
    nfe.Det[1].infAdProd = partes.join(QLatin1Char(';'));
    const QStringList paginas = Pdf::Paginas(pdf(nfe));
    ASSERT_GE(paginas.size(), 3);
    EXPECT_FALSE(paginas[0].contains(QStringLiteral("PASTILHA DE FREIO DIANTEIRA 2")));
    EXPECT_TRUE(paginas[1].contains(QStringLiteral("PASTILHA DE FREIO DIANTEIRA 2")));
    const QString tudo = paginas.join(QLatin1Char('\n'));
    // Not a line of the description goes missing, nor is one printed twice.
    for (int i = 1; i <= 150; ++i)
        EXPECT_EQ(tudo.count(QRegularExpression(QStringLiteral("\\bLINHA %1 DO ITEM\\b").arg(i))), 1) << i;
    EXPECT_EQ(tudo.count(QStringLiteral("PASTILHA DE FREIO DIANTEIRA 2")), 1);
    EXPECT_TRUE(paginas.last().contains(QStringLiteral("PASTILHA DE FREIO DIANTEIRA 3")));
}

TEST_F(DANFePaisagem, InformacoesComplementaresQueNaoCabemSeguemNaProximaPagina)
{
    TNFe nfe = notaDANFePaisagem(1);
    QStringList partes;
    for (int i = 1; i <= 60; ++i)
        partes << QStringLiteral("OBSERVACAO %1").arg(i);
    nfe.InfAdic.infCpl = partes.join(QLatin1Char(';'));
    const QStringList paginas = Pdf::Paginas(pdf(nfe));
    ASSERT_EQ(paginas.size(), 2);
    EXPECT_TRUE(paginas[0].contains(QRegularExpression(QStringLiteral("\\bOBSERVACAO 1\\b"))));
    EXPECT_FALSE(paginas[0].contains(QStringLiteral("OBSERVACAO 60")));
    EXPECT_TRUE(paginas[1].contains(QStringLiteral("OBSERVACAO 60")));
    // The continuation page has no items left: no grid, and none of the first page's blocks.
    EXPECT_FALSE(paginas[1].contains(QStringLiteral("DADOS DOS PRODUTOS")));
    EXPECT_FALSE(paginas[1].contains(QStringLiteral("TRANSPORTADOR")));
    EXPECT_TRUE(paginas[1].contains(QStringLiteral("FOLHA 2/2")) || paginas[1].contains(QStringLiteral("FOLHA  2/2")));
}

TEST_F(DANFePaisagem, DadosAdicionaisCrescemComOTextoQuandoPedido)
{
    TNFe nfe = notaDANFePaisagem(1);
    QStringList partes;
    for (int i = 1; i <= 20; ++i)
        partes << QStringLiteral("AVISO %1").arg(i);
    nfe.InfAdic.infCpl = partes.join(QLatin1Char(';'));
    // The 29-mm box holds ten lines: the rest goes to a second page.
    EXPECT_EQ(Pdf::Paginas(pdf(nfe)).size(), 2);
    // Grown to fit, the whole text stays on the first page.
    m_danfe.ExpandirDadosAdicionaisAuto = true;
    const QStringList paginas = Pdf::Paginas(pdf(nfe));
    ASSERT_EQ(paginas.size(), 1);
    EXPECT_TRUE(paginas[0].contains(QStringLiteral("AVISO 20")));
}

TEST_F(DANFePaisagem, TextoMaiorQueACaixaAindaTermina)
{
    // Letters taller than the box: each page still takes a line, and the document ends.
    TNFe nfe = notaDANFePaisagem(1);
    nfe.InfAdic.infCpl = QStringLiteral("PRIMEIRA;SEGUNDA;TERCEIRA");
    m_danfe.TamanhoFonte_infComplementares = 60;
    const QString tudo = Pdf::Paginas(pdf(nfe)).join(QLatin1Char('\n'));
    for (const char* parte : {"PRIMEIRA", "SEGUNDA", "TERCEIRA"})
        EXPECT_TRUE(tudo.contains(QString::fromUtf8(parte))) << parte;
}

} // namespace
