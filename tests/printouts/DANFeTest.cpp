// The DANFE: the printer base's item formats and options, and the drawn portrait DANFE written to
// PDF and read back with pdftotext (its figures, sheet numbers and marks), its access key decoded
// by zbarimg from the rendered page, long documents, an item taller than a page, the logo check.
#include "printouts/DANFeRave.h"
#include "dfe/nfe/NFe.h"
#include "dfe/nfe/NotasFiscais.h"
#include "dfe/nfe/ZvNFe.h"
#include "dfe/nfe/ZvNFeDANFEClass.h"

#include "../dfe/NFeExemplo.h"

#include "core/Utf8.h"
#include "dfe/core/Rotinas.h"
#include "reports/CodigoBarras.h"
#include "support/Pdf.h"
#include "support/Previa.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QString kChaveDANFe = QStringLiteral("43241111222333000181550010001234561102030402");

TDecimal4 d4DANFe(double v)
{
    return TDecimal4::DeDouble(v);
}

// A small authorised NF-e of a parts counter: two items, one bill, a carrier.
TNFe nfeDANFe(int itens = 2)
{
    TNFe n;
    n.infNFe.ID = QStringLiteral("NFe") + kChaveDANFe;
    n.infNFe.Versao = 4.0;
    n.Ide.natOp = s("VENDA DE MERCADORIA");
    n.Ide.serie = 1;
    n.Ide.nNF = 123456;
    n.Ide.dEmi = ZvUtil::DateTimeToDays(QDateTime(QDate(2024, 11, 5), QTime(10, 30)));
    n.Ide.dSaiEnt = n.Ide.dEmi;
    n.Ide.tpNF = zvConversaoNFe::TpcnTipoNFe::tnSaida;
    n.Ide.tpAmb = zvConversao::TpcnTipoAmbiente::taProducao;
    n.Ide.tpEmis = zvConversao::TpcnTipoEmissao::teNormal;
    n.Emit.CNPJCPF = QStringLiteral("11222333000181");
    n.Emit.xNome = s("AUTO PEÇAS QUELLOX LTDA");
    n.Emit.IE = QStringLiteral("0960012345");
    n.Emit.EnderEmit.xLgr = s("AV. DAS INDÚSTRIAS");
    n.Emit.EnderEmit.nro = QStringLiteral("1500");
    n.Emit.EnderEmit.xBairro = QStringLiteral("CENTRO");
    n.Emit.EnderEmit.xMun = QStringLiteral("PORTO ALEGRE");
    n.Emit.EnderEmit.UF = QStringLiteral("RS");
    n.Emit.EnderEmit.CEP = 90010000;
    n.Emit.EnderEmit.fone = QStringLiteral("5132214567");
    n.Emit.CRT = zvConversao::TpcnCRT::crtRegimeNormal;
    n.Dest.CNPJCPF = QStringLiteral("12345678909");
    n.Dest.xNome = s("JOÃO DA SILVA");
    n.Dest.EnderDest.xLgr = QStringLiteral("RUA DOS ANDRADAS");
    n.Dest.EnderDest.nro = QStringLiteral("12");
    n.Dest.EnderDest.xBairro = QStringLiteral("CENTRO");
    n.Dest.EnderDest.xMun = QStringLiteral("PORTO ALEGRE");
    n.Dest.EnderDest.UF = QStringLiteral("RS");
    n.Dest.EnderDest.CEP = 90020000;
    for (int i = 0; i < itens; ++i) {
        TDetCollectionItem& d = n.Det.Add();
        d.Prod.nItem = i + 1;
        d.Prod.cProd = QStringLiteral("P%1").arg(i + 1, 4, 10, QLatin1Char('0'));
        d.Prod.xProd = i == 0 ? s("PASTILHA DE FREIO DIANTEIRA") : s("FILTRO DE ÓLEO %1").arg(i);
        d.Prod.NCM = QStringLiteral("87083090");
        d.Prod.CFOP = QStringLiteral("5102");
        d.Prod.uCom = QStringLiteral("UN");
        d.Prod.uTrib = QStringLiteral("UN");
        d.Prod.qCom = d4DANFe(i == 0 ? 1234.5 : 2);
        d.Prod.vUnCom = i == 0 ? 1.0 : 25.9;
        d.Prod.vProd = d4DANFe(i == 0 ? 1234.5 : 51.8);
        d.Imposto.ICMS.CST = zvConversao::TpcnCSTIcms::cst00;
        d.Imposto.ICMS.vBC = d.Prod.vProd;
        d.Imposto.ICMS.pICMS = d4DANFe(18);
        d.Imposto.ICMS.vICMS = d4DANFe(d.Prod.vProd.ParaDouble() * 0.18);
    }
    n.Total.ICMSTot.vProd = d4DANFe(1286.3);
    n.Total.ICMSTot.vNF = d4DANFe(1286.3);
    n.Total.ICMSTot.vBC = d4DANFe(1286.3);
    n.Total.ICMSTot.vICMS = d4DANFe(231.53);
    n.Cobr.Fat.nFat = QStringLiteral("123456");
    n.Cobr.Fat.vOrig = n.Total.ICMSTot.vNF;
    n.Cobr.Fat.vLiq = n.Total.ICMSTot.vNF;
    TDupCollectionItem& dup = n.Cobr.Dup.Add();
    dup.nDup = QStringLiteral("001");
    dup.dVenc = ZvUtil::DateTimeToDays(QDateTime(QDate(2024, 12, 5), QTime(0, 0)));
    dup.vDup = n.Total.ICMSTot.vNF;
    n.Transp.modFrete = zvConversao::TpcnModalidadeFrete::mfContaEmitente;
    n.Transp.Transporta.xNome = s("TRANSPORTES RÁPIDO SUL");
    n.InfAdic.infCpl = s("Pedido 4471;Vendedor: Carlos");
    n.procNFe.cStat = 100;
    n.procNFe.nProt = QStringLiteral("143240000123456");
    n.procNFe.dhRecbto = ZvUtil::DateTimeToDays(QDateTime(QDate(2024, 11, 5), QTime(10, 31, 2)));
    return n;
}

class DANFe : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    // The DANFE of the document written to PDF and read back page by page.
    QStringList paginas(const TNFe& nfe, VEZEzUZaVOVOROvazOR& danfe, const QString& nome = s("danfe.pdf"))
    {
        return paginas(&nfe, danfe, nome);
    }
    // nfe null: the documents of the printer's component.
    QStringList paginas(const TNFe* nfe, VEZEzUZaVOVOROvazOR& danfe, const QString& nome)
    {
        const QString pdf = m_dir.filePath(nome);
        danfe.ImprimirDANFEPDF(nfe, pdf);
        EXPECT_TRUE(QFile::exists(pdf));
        return Pdf::Paginas(pdf);
    }

    QTemporaryDir m_dir;
};

// ---- item formats and options of the printer base ---------------------------------------------

TEST(DANFeFormatos, QuantitiesUnitValuesAndTheirSecondLinesFollowDecimalsOrMask)
{
    struct TCaso {
        const char* nome;
        TDetFormato formato;
        int qCom, vUnCom;
        const char* mascaraV;
        std::function<QString(const TZvNFeDANFEClass&)> chama;
        const char* esperado;
    };
    using F = TZvNFeDANFEClass;
    const TCaso casos[] = {
        {"inteiro sem forçar", TDetFormato::tdetInteger, 2, 2, "", [](const F& d) { return d.FormatQuantidade(3, false); }, "3"},
        {"inteiro forçado", TDetFormato::tdetInteger, 2, 2, "", [](const F& d) { return d.FormatQuantidade(3, true); }, "3,00"},
        {"milhar", TDetFormato::tdetInteger, 2, 2, "", [](const F& d) { return d.FormatQuantidade(1234.5, false); }, "1.234,50"},
        {"fração sem forçar", TDetFormato::tdetInteger, 3, 2, "", [](const F& d) { return d.FormatQuantidade(0.5, false); }, "0,500"},
        {"zero casas", TDetFormato::tdetInteger, 0, 2, "", [](const F& d) { return d.FormatQuantidade(1234.4, true); }, "1234"},
        {"unitário 2 casas", TDetFormato::tdetInteger, 2, 2, "", [](const F& d) { return d.FormatValorUnitario(2.5); }, "2,50"},
        {"unitário máscara 4 casas", TDetFormato::tdetMascara, 2, 2, "0.0000",
         [](const F& d) { return d.FormatValorUnitario(2.5); }, "2,5000"},
        {"quantidade única", TDetFormato::tdetInteger, 2, 2, "", [](const F& d) { return d.ManterQuantidades(5, 0); }, "5,00"},
        {"quantidade tributável", TDetFormato::tdetInteger, 2, 2, "",
         [](const F& d) { return d.ManterQuantidades(5, 2); }, "5,00\r\n2,00"},
        {"unitário tributável", TDetFormato::tdetInteger, 2, 3, "",
         [](const F& d) { return d.ManterValoresUnitarios(1.5, 0.25); }, "1,500\r\n0,250"},
        {"unidades", TDetFormato::tdetInteger, 2, 2, "", [](const F& d) { return d.ManterUnidades(s(" UN "), s(" KG")); },
         "UN\r\nKG"},
        {"unidade só comercial", TDetFormato::tdetInteger, 2, 2, "", [](const F& d) { return d.ManterUnidades(s("UN"), s(" ")); },
         "UN"},
    };
    for (const TCaso& c : casos) {
        TZvNFeDANFEClass d;
        d.CasasDecimais.Formato = c.formato;
        d.CasasDecimais.Set_qCom(c.qCom);
        d.CasasDecimais.Set_vUnCom(c.vUnCom);
        if (*c.mascaraV)
            d.CasasDecimais._Mask_vUnCom = QString::fromUtf8(c.mascaraV);
        EXPECT_EQ(c.chama(d), QString::fromUtf8(c.esperado)) << c.nome;
    }
}

TEST(DANFeFormatos, CodesNamesDecimalsAndTheFolderKeepTheirRules)
{
    TZvNFeDANFEClass d;
    EXPECT_EQ(d.ManterCodigo(s(" 7891234567895 "), s(" P01 ")), s("P01"));
    d.UsaCodigoEanImpressao = true;
    EXPECT_EQ(d.ManterCodigo(s(" 7891234567895 "), s(" P01 ")), s("7891234567895"));
    EXPECT_EQ(d.ManterCodigo(s("  "), s(" P01 ")), s("P01"));
    EXPECT_EQ(d.ManterNomeImpresso(s("RAZÃO"), s("FANTASIA")), s("RAZÃO"));
    d.ImprimeNomeFantasia = true;
    EXPECT_EQ(d.ManterNomeImpresso(s("RAZÃO"), s("FANTASIA")), s("FANTASIA"));
    EXPECT_EQ(d.ManterNomeImpresso(s("RAZÃO"), QString()), s("RAZÃO"));

    d.CasasDecimais.Set_qCom(7);
    EXPECT_EQ(d.CasasDecimais.Get_qCom(), 2);
    d.CasasDecimais.Set_qCom(4);
    EXPECT_EQ(d.CasasDecimais.Get_qCom(), 4);
    d.CasasDecimais.Set_vUnCom(10);
    EXPECT_EQ(d.CasasDecimais.Get_vUnCom(), 10);
    d.CasasDecimais.Set_vUnCom(11);
    EXPECT_EQ(d.CasasDecimais.Get_vUnCom(), 2);

    EXPECT_EQ(d.GetPathPDF(), QString());
    d.SetPathPDF(s("/tmp/danfes"));
    EXPECT_EQ(d.GetPathPDF(), s("/tmp/danfes/"));
    d.SetPathPDF(s("   "));
    EXPECT_EQ(d.GetPathPDF(), s("/tmp/danfes/"));

    EXPECT_EQ(d.MargemSuperior, 0.8);
    EXPECT_EQ(d.MargemDireita, 0.51);
    EXPECT_TRUE(d.ImprimirTotalLiquido);
    EXPECT_EQ(d.TipoDANFE, TpcnTipoImpressao::tiSemGeracao);
}

TEST(DANFeFormatos, TheBaseRaisesForEveryOperationNamingItsClass)
{
    TZvNFeDANFEClass base;
    try {
        base.ImprimirEVENTOPDF();
        FAIL() << "devia recusar";
    } catch (const EZvNFeException& e) {
        EXPECT_EQ(e.Mensagem(), s("ImprimirPDF não implementado em: TZvNFeDANFEClass"));
    }
    VEZEzUZaVOVOROvazOR desenhado;
    try {
        desenhado.ImprimirDANFEResumido();
        FAIL() << "devia recusar";
    } catch (const EZvNFeException& e) {
        EXPECT_EQ(e.Mensagem(), s("ImprimirResumido não implementado em: VEZEzUZaVOVOROvazOR"));
    }
}

// ---- the drawn DANFE ------------------------------------------------------------------------

TEST_F(DANFe, ThePortraitPdfShowsTheDocumentsFiguresAndItsOneSheet)
{
    VEZEzUZaVOVOROvazOR danfe;
    danfe.TipoDANFE = TpcnTipoImpressao::tiRetrato;
    danfe.Sistema = s("Quellox");
    const QStringList p = paginas(nfeDANFe(), danfe);
    ASSERT_EQ(p.size(), 1);
    const QString t = p[0];
    for (const char* esperado :
         {"AUTO PEÇAS QUELLOX LTDA", "DANFE", "Nº: 000.123.456", "SÉRIE 1-FOLHA 1/1", "JOÃO DA SILVA", "123.456.789-09",
          "11.222.333/0001-81", "4324 1111 2223 3300 0181 5500 1000 1234 5611 0203 0402", "143240000123456 05/11/2024 10:31:02",
          "PROTOCOLO DE AUTORIZAÇÃO DE USO", "1.286,30", "1.234,50", "PASTILHA DE FREIO DIANTEIRA", "0-EMITENTE",
          "TRANSPORTES RÁPIDO SUL", "Pedido 4471", "Vendedor: Carlos", "05/12/2024", "Desenvolvido por Quellox",
          "Consulta de autenticidade no portal nacional"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(esperado))) << esperado << "\n" << t.toStdString();
    EXPECT_FALSE(t.contains(s("HOMOLOGAÇÃO")));
    EXPECT_FALSE(t.contains(s("Cancelada")));
}

TEST_F(DANFe, TheSharedTestDocumentPrintsItsPartiesItemsAndTotals)
{
    const TNFe nfe = NFeExemplo(3);
    VEZEzUZaVOVOROvazOR danfe;
    danfe.TipoDANFE = TpcnTipoImpressao::tiRetrato;
    const QString t = paginas(nfe, danfe).join(QString());
    QStringList esperados = {nfe.Emit.xNome, nfe.Dest.xNome, nfe.InfAdic.infCpl,
                             TDANFeRave::FormatarValor(nfe.Total.ICMSTot.vNF.ParaDouble()),
                             TDANFeRave::FormatarValor(nfe.Total.ICMSTot.vProd.ParaDouble()),
                             s("SÉRIE %1-FOLHA 1/1").arg(nfe.Ide.serie)};
    for (int i = 0; i < nfe.Det.Count(); ++i)
        esperados << nfe.Det[i].Prod.cProd << nfe.Det[i].Prod.xProd
                  << TDANFeRave::FormatarValor(nfe.Det[i].Prod.vProd.ParaDouble());
    for (const QString& e : esperados)
        EXPECT_TRUE(t.contains(e)) << e.toStdString() << "\n" << t.toStdString();
}

TEST_F(DANFe, TheBarCodeCarriesTheAccessKey)
{
    VEZEzUZaVOVOROvazOR danfe;
    danfe.TipoDANFE = TpcnTipoImpressao::tiRetrato;
    const TNFe nfe = nfeDANFe();
    const QString pdf = m_dir.filePath(s("chave.pdf"));
    danfe.ImprimirDANFEPDF(&nfe, pdf);
    const QString pgm = m_dir.filePath(s("chave"));
    Pdf::Roda(s("pdftoppm"), {s("-r"), s("300"), s("-gray"), s("-singlefile"), pdf, pgm});
    QProcess z;
    z.start(s("zbarimg"), {s("--quiet"), s("--raw"), s("-Scode128.enable"), pgm + s(".pgm")});
    ASSERT_TRUE(z.waitForFinished(60000));
    EXPECT_EQ(QString::fromUtf8(z.readAllStandardOutput()).trimmed(), kChaveDANFe);
    // Code set C all through: start, 22 pairs of digits and the check symbol of 11 modules, the
    // stop of 13.
    int modulos = 0;
    EXPECT_FALSE(CodigoBarras::Code128(kChaveDANFe, modulos).isEmpty());
    EXPECT_EQ(modulos, 11 * 24 + 13);
}

TEST_F(DANFe, ALongDocumentNumbersItsSheetsAndRepeatsOnlyTheHeader)
{
    VEZEzUZaVOVOROvazOR danfe;
    danfe.TipoDANFE = TpcnTipoImpressao::tiRetrato;
    const QStringList p = paginas(nfeDANFe(160), danfe);
    ASSERT_EQ(p.size(), 3);
    for (int k = 0; k < 3; ++k) {
        EXPECT_TRUE(p[k].contains(s("SÉRIE 1-FOLHA %1/3").arg(k + 1))) << k;
        EXPECT_TRUE(p[k].contains(s("CHAVE DE ACESSO"))) << k;
        EXPECT_TRUE(p[k].contains(s("DADOS DOS PRODUTOS / SERVIÇOS"))) << k;
    }
    EXPECT_TRUE(p[0].contains(s("DESTINATÁRIO / REMETENTE")));
    EXPECT_TRUE(p[0].contains(s("CÁLCULO DO IMPOSTO")));
    for (int k = 1; k < 3; ++k) {
        EXPECT_FALSE(p[k].contains(s("DESTINATÁRIO / REMETENTE"))) << k;
        EXPECT_FALSE(p[k].contains(s("CÁLCULO DO IMPOSTO"))) << k;
        EXPECT_FALSE(p[k].contains(s("RECEBEDOR"))) << k;
    }
    // Every item once, in order.
    const QString todas = p.join(QString());
    qsizetype de = 0;
    for (int i = 1; i < 160; ++i) {
        const qsizetype em = todas.indexOf(s("FILTRO DE ÓLEO %1\n").arg(i), de);
        ASSERT_GE(em, 0) << i;
        de = em;
    }
}

// The slanted marks as laid out (the PDF keeps them as outlines, which pdftotext does not read).
QList<TOperacaoDANFe> marcasDANFe(const TDANFeRave& r);
QList<TOperacaoDANFe> textosDANFe(const TDANFeRave& r);

TEST_F(DANFe, TheMarksFollowTheEnvironmentAndTheDocumentsState)
{
    struct TCaso {
        const char* nome;
        bool homologacao;
        int cStat;
        bool cancelada;
        const char* marca;
        QRgb cor;
        const char* tituloProtocolo;
    };
    const QRgb prata = qRgb(192, 192, 192);
    const QRgb vermelho = qRgb(255, 0, 0);
    const TCaso casos[] = {
        {"homologação", true, 100, false, "AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL", prata, "PROTOCOLO DE AUTORIZAÇÃO DE USO"},
        {"homologação cancelada", true, 101, false, "AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL", prata,
         "PROTOCOLO DE HOMOLOGAÇÃO DO CANCELAMENTO"},
        {"autorizada", false, 100, false, "", prata, "PROTOCOLO DE AUTORIZAÇÃO DE USO"},
        {"cancelada 101", false, 101, false, "NFe Cancelada", vermelho, "PROTOCOLO DE HOMOLOGAÇÃO DO CANCELAMENTO"},
        {"cancelada 151", false, 151, false, "NFe Cancelada", vermelho, "PROTOCOLO DE HOMOLOGAÇÃO DO CANCELAMENTO"},
        {"marcada cancelada", false, 100, true, "NFe Cancelada", vermelho, "PROTOCOLO DE HOMOLOGAÇÃO DO CANCELAMENTO"},
        {"denegada", false, 110, false, "NFe Denegada", vermelho, "PROTOCOLO DE DENEGAÇÃO"},
        {"rejeitada", false, 204, false, "204-Duplicidade de NF-e", vermelho, "PROTOCOLO DE AUTORIZAÇÃO DE USO"},
    };
    for (const TCaso& c : casos) {
        TNFe nfe = nfeDANFe();
        nfe.Ide.tpAmb = c.homologacao ? zvConversao::TpcnTipoAmbiente::taHomologacao : zvConversao::TpcnTipoAmbiente::taProducao;
        nfe.procNFe.cStat = c.cStat;
        nfe.procNFe.xMotivo = s("Duplicidade de NF-e");
        VEZEzUZaVOVOROvazOR danfe;
        danfe.TipoDANFE = TpcnTipoImpressao::tiRetrato;
        danfe.NFeCancelada = c.cancelada;
        const QList<TOperacaoDANFe> marcas = marcasDANFe(*danfe.PreparaRelatorio(&nfe));
        if (!*c.marca) {
            EXPECT_TRUE(marcas.isEmpty()) << c.nome;
        } else {
            ASSERT_EQ(marcas.size(), 1) << c.nome;
            EXPECT_EQ(marcas[0].Texto, QString::fromUtf8(c.marca)) << c.nome;
            EXPECT_EQ(marcas[0].Cor.rgb(), c.cor) << c.nome;
        }
        EXPECT_TRUE(paginas(nfe, danfe).join(QString()).contains(QString::fromUtf8(c.tituloProtocolo))) << c.nome;
    }
}

// A note the authority authorised late (150) is as valid as one of 100: neither layout may lay a red
// status mark over it.
TEST_F(DANFe, ANoteAuthorisedOutOfTimePrintsAsAuthorisedInBothOrientations)
{
    for (const TpcnTipoImpressao tipo : {TpcnTipoImpressao::tiRetrato, TpcnTipoImpressao::tiPaisagem}) {
        TNFe nfe = nfeDANFe();
        nfe.procNFe.cStat = 150;
        nfe.procNFe.xMotivo = s("Autorizado o uso da NF-e, autorização fora de prazo");
        VEZEzUZaVOVOROvazOR danfe;
        danfe.TipoDANFE = tipo;
        const auto rave = danfe.PreparaRelatorio(&nfe);
        QStringList vermelhos;
        for (const TOperacaoDANFe& op : textosDANFe(*rave))
            if (op.Cor.rgb() == qRgb(255, 0, 0))
                vermelhos << op.Texto;
        EXPECT_TRUE(vermelhos.isEmpty()) << static_cast<int>(tipo) << " " << vermelhos.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(paginas(nfe, danfe).join(QString()).contains(s("PROTOCOLO DE AUTORIZAÇÃO DE USO")))
            << static_cast<int>(tipo);
    }
}

// The lines keep their quantities to the thousandth and their unit values to four decimals: the
// paper shows what the note declares (1,255 x 3,125), not the same rounded to cents, and a whole
// quantity still its two decimals.
TEST_F(DANFe, QuantitiesAndUnitValuesShowTheDecimalsTheNoteCarries)
{
    for (const TpcnTipoImpressao tipo : {TpcnTipoImpressao::tiRetrato, TpcnTipoImpressao::tiPaisagem}) {
        TNFe nfe = nfeDANFe();
        nfe.Det[0].Prod.qCom = d4DANFe(1.255);
        nfe.Det[0].Prod.vUnCom = 3.125;
        nfe.Det[0].Prod.vProd = d4DANFe(3.92);
        VEZEzUZaVOVOROvazOR danfe;
        danfe.TipoDANFE = tipo;
        QStringList textos;
        for (const TOperacaoDANFe& op : textosDANFe(*danfe.PreparaRelatorio(&nfe)))
            textos << op.Texto.trimmed();
        for (const char* e : {"1,255", "3,125", "2,00", "25,90"})
            EXPECT_TRUE(textos.contains(QString::fromLatin1(e))) << static_cast<int>(tipo) << " " << e;
        EXPECT_FALSE(textos.contains(QStringLiteral("1,26"))) << static_cast<int>(tipo);
    }
}

// Layout 4.00 has no indicator in ide: a note without bills says how it is paid by its payments'
// own indicators (those stating none leave it to the note's), and a note without payment (a
// return, 90) says neither, in both orientations.
TEST_F(DANFe, WithoutBillsThePaymentLineFollowsTheNotesPayments)
{
    using zvConversao::TpcnFormaPagamento;
    using zvConversao::TpcnIndicadorPagamento;
    const struct {
        const char* nome;
        std::optional<TpcnIndicadorPagamento> indPag;
        TpcnFormaPagamento tPag;
        const char* esperado;
    } casos[] = {
        {"a prazo", TpcnIndicadorPagamento::ipPrazo, TpcnFormaPagamento::fpBoletoBancario, "PAGAMENTO A PRAZO"},
        {"à vista", TpcnIndicadorPagamento::ipVista, TpcnFormaPagamento::fpDinheiro, "PAGAMENTO À VISTA"},
        {"sem indicador", std::nullopt, TpcnFormaPagamento::fpDinheiro, "PAGAMENTO À VISTA"},
        {"sem pagamento", std::nullopt, TpcnFormaPagamento::fpSemPagamento, ""},
    };
    for (const TpcnTipoImpressao tipo : {TpcnTipoImpressao::tiRetrato, TpcnTipoImpressao::tiPaisagem})
        for (const auto& c : casos) {
            SCOPED_TRACE(std::string(c.nome) + " " + std::to_string(static_cast<int>(tipo)));
            TNFe nfe = nfeDANFe();
            nfe.Cobr.Fat.nFat.clear();
            nfe.Cobr.Dup.Clear();
            nfe.Ide.indPag = TpcnIndicadorPagamento::ipVista; // what a 4.00 note read back holds there
            TpagCollectionItem& p = nfe.pag.Add();
            p.indPag = c.indPag;
            p.tPag = c.tPag;
            p.vPag = nfe.Total.ICMSTot.vNF;
            VEZEzUZaVOVOROvazOR danfe;
            danfe.TipoDANFE = tipo;
            QStringList textos;
            for (const TOperacaoDANFe& op : textosDANFe(*danfe.PreparaRelatorio(&nfe)))
                textos << op.Texto.trimmed();
            for (const char* t : {"PAGAMENTO A PRAZO", "PAGAMENTO À VISTA"})
                EXPECT_EQ(textos.contains(QString::fromUtf8(t)), qstrcmp(t, c.esperado) == 0) << t;
        }
}

TEST_F(DANFe, AContingencyDocumentSaysSoAndAwaitsItsAuthorisation)
{
    TNFe nfe = nfeDANFe();
    nfe.Ide.tpEmis = zvConversao::TpcnTipoEmissao::teContingencia;
    nfe.Ide.dhCont = ZvUtil::DateTimeToDays(QDateTime(QDate(2024, 11, 5), QTime(9, 0)));
    nfe.Ide.xJust = s("Falha de comunicação com a SEFAZ");
    nfe.procNFe = TProcNFe();
    VEZEzUZaVOVOROvazOR danfe;
    danfe.TipoDANFE = TpcnTipoImpressao::tiRetrato;
    const QString t = paginas(nfe, danfe).join(QString());
    // pdftotext gives the spaced-out letters with single blanks.
    EXPECT_TRUE(t.contains(s("N F E A I N D A N Ã O F O I"))) << t.toStdString();
    EXPECT_FALSE(t.contains(s("PROTOCOLO DE AUTORIZAÇÃO DE USO")));
    EXPECT_TRUE(t.contains(s("DANFE em Contingência - impresso em decorrência de problemas técnicos")));
    EXPECT_TRUE(t.contains(s("DATA/HORA INÍCIO: 05/11/2024 09:00:00")));
    EXPECT_TRUE(t.contains(s("MOTIVO CONTINGÊNCIA: Falha de comunicação com a SEFAZ")));
    const QList<TOperacaoDANFe> marcas = marcasDANFe(*danfe.PreparaRelatorio(&nfe));
    QStringList textos;
    for (const TOperacaoDANFe& m : marcas)
        textos << m.Texto;
    EXPECT_EQ(textos, QStringList({s("DANFE em Contingência - impresso em"), s("decorrência de problemas técnicos")}));
}

TEST_F(DANFe, AnItemTallerThanAPageGoesOnFromSheetToSheetAndTheItemsAfterItFollow)
{
    TNFe nfe = nfeDANFe(3);
    QStringList linhas;
    for (int i = 0; i < 400; ++i)
        linhas << s("linha %1 da descrição").arg(i);
    nfe.Det[1].infAdProd = linhas.join(QLatin1Char(';'));
    VEZEzUZaVOVOROvazOR danfe;
    danfe.TipoDANFE = TpcnTipoImpressao::tiRetrato;
    const QStringList p = paginas(nfe, danfe);
    // About 80 lines a continuation sheet hold: the document ends, on as many sheets as it needs.
    ASSERT_GE(p.size(), 5);
    ASSERT_LE(p.size(), 8);
    const QString todas = p.join(QString());
    qsizetype de = todas.indexOf(s("FILTRO DE ÓLEO 1"));
    ASSERT_GE(de, 0);
    for (int i = 0; i < 400; ++i) {
        const qsizetype em = todas.indexOf(s("linha %1 da descrição\n").arg(i), de);
        ASSERT_GE(em, 0) << i;
        de = em;
    }
    EXPECT_GT(todas.indexOf(s("FILTRO DE ÓLEO 2"), de), de);
    for (int k = 0; k < p.size(); ++k)
        EXPECT_TRUE(p[k].contains(s("FOLHA %1/%2").arg(k + 1).arg(p.size()))) << k;
}

TEST_F(DANFe, AdditionalInformationLongerThanItsBoxGoesOnTheNextSheet)
{
    TNFe nfe = nfeDANFe();
    QStringList linhas;
    for (int i = 0; i < 60; ++i)
        linhas << s("Observação número %1 do contribuinte").arg(i);
    nfe.InfAdic.infCpl = linhas.join(QLatin1Char(';'));
    VEZEzUZaVOVOROvazOR danfe;
    danfe.TipoDANFE = TpcnTipoImpressao::tiRetrato;
    const QStringList p = paginas(nfe, danfe);
    ASSERT_EQ(p.size(), 2);
    EXPECT_TRUE(p[0].contains(s("Observação número 0 do contribuinte")));
    EXPECT_TRUE(p[1].contains(s("Observação número 59 do contribuinte")));
    EXPECT_TRUE(p[1].contains(s("SÉRIE 1-FOLHA 2/2")));
}

TEST_F(DANFe, ALogoThatIsNeitherJpgNorBmpStopsTheJobBeforeAnythingIsWritten)
{
    QImage img(40, 20, QImage::Format_RGB32);
    img.fill(Qt::blue);
    const QString png = m_dir.filePath(s("logo.png"));
    ASSERT_TRUE(img.save(png, "PNG"));
    const QString bmp = m_dir.filePath(s("logo.bmp"));
    ASSERT_TRUE(img.save(bmp, "BMP"));
    const QString pdf = m_dir.filePath(s("logo.pdf"));
    const TNFe nfe = nfeDANFe();

    VEZEzUZaVOVOROvazOR danfe;
    danfe.TipoDANFE = TpcnTipoImpressao::tiRetrato;
    for (const QString& ruim : {png, s("isto não é uma imagem")}) {
        danfe.Logo = ruim;
        try {
            danfe.ImprimirDANFEPDF(&nfe, pdf);
            ADD_FAILURE() << "devia recusar " << ruim.toStdString();
        } catch (const EZvNFeException& e) {
            EXPECT_EQ(e.Mensagem(), s("Logo não é uma imagem JPG ou BMP válida."));
        }
        EXPECT_FALSE(QFile::exists(pdf));
    }
    // A bitmap is taken, as its JPEG.
    danfe.Logo = bmp;
    const QByteArray jpeg = danfe.CarregarLogo();
    EXPECT_FALSE(QImage::fromData(jpeg, "JPG").isNull());
    danfe.ImprimirDANFEPDF(&nfe, pdf);
    EXPECT_EQ(Pdf::Imagens(pdf), 1);
}

TEST_F(DANFe, APdfThatCannotBeWrittenSaysWhereAndLeavesTheOldFile)
{
    VEZEzUZaVOVOROvazOR danfe;
    danfe.TipoDANFE = TpcnTipoImpressao::tiRetrato;
    const TNFe nfe = nfeDANFe();
    const QString semPasta = m_dir.filePath(s("não/existe/danfe.pdf"));
    try {
        danfe.ImprimirDANFEPDF(&nfe, semPasta);
        ADD_FAILURE() << "devia falhar";
    } catch (const EZvNFeException& e) {
        EXPECT_TRUE(e.Mensagem().contains(semPasta)) << e.Mensagem().toStdString();
    }
    // The file is replaced whole: what was there goes only once the new one is complete.
    const QString pdf = m_dir.filePath(s("existente.pdf"));
    QFile antigo(pdf);
    ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
    antigo.write("antigo");
    antigo.close();
    danfe.ImprimirDANFEPDF(&nfe, pdf);
    EXPECT_TRUE(Pdf::Texto(pdf).contains(s("DANFE")));
    EXPECT_TRUE(QDir(m_dir.path()).entryList({s("*.pdf.*"), s("*~")}, QDir::Files).isEmpty());
}

TEST_F(DANFe, ThePreviewShowsTheSheetsOfTheDocument)
{
    const TNFe nfe = nfeDANFe(120);
    VEZEzUZaVOVOROvazOR danfe;
    danfe.TipoDANFE = TpcnTipoImpressao::tiRetrato;
    danfe.NumCopias = 2;
    const TPreviaVista vista = FechaPreviaAoAbrir([&] { danfe.ImprimirDANFE(&nfe); });
    EXPECT_EQ(vista.nome, s("VisualizaRelatorio"));
    EXPECT_EQ(vista.titulo, s("Visualizar DANFE"));
    EXPECT_EQ(vista.paginas, 2);
    EXPECT_EQ(vista.copias, 2);
}

TEST_F(DANFe, WithAComponentItPrintsOneOfItsDocumentsOrAllEachNumberedFromOne)
{
    TZvNFe componente;
    for (int n : {101, 102}) {
        TNFe& nfe = componente.NotasFiscais().Add().NFe();
        nfe = nfeDANFe(n == 101 ? 2 : 120);
        nfe.Ide.nNF = n;
        nfe.infNFe.ID = QStringLiteral("NFe%1").arg(n);
    }
    {
        VEZEzUZaVOVOROvazOR danfe;
        danfe.TipoDANFE = TpcnTipoImpressao::tiRetrato;
        danfe.SetZvNFe(&componente);
        EXPECT_EQ(componente.DANFE, &danfe);

        const QStringList todas = paginas(nullptr, danfe, s("todas.pdf"));
        ASSERT_EQ(todas.size(), 3);
        EXPECT_TRUE(todas[0].contains(s("N.º 000.000.101")));
        EXPECT_TRUE(todas[0].contains(s("FOLHA 1/1")));
        EXPECT_TRUE(todas[1].contains(s("N.º 000.000.102")));
        EXPECT_TRUE(todas[1].contains(s("FOLHA 1/2")));
        EXPECT_TRUE(todas[2].contains(s("FOLHA 2/2")));

        TNFe so = componente.NotasFiscais().GetItem(0).NFe();
        const QStringList uma = paginas(&so, danfe, s("uma.pdf"));
        ASSERT_EQ(uma.size(), 1);
        EXPECT_TRUE(uma[0].contains(s("N.º 000.000.101")));

        // A document the component does not hold: its documents, all of them.
        TNFe outra = so;
        outra.infNFe.ID = s("NFe999");
        EXPECT_EQ(paginas(&outra, danfe, s("outra.pdf")).size(), 3);
    }
    // The printer gone, the component no longer points at it.
    EXPECT_EQ(componente.DANFE, nullptr);
}

// ---- the layout as laid out ----------------------------------------------------------------

// The texts of the laid-out pages with their positions.
QList<TOperacaoDANFe> textosDANFe(const TDANFeRave& r)
{
    QList<TOperacaoDANFe> t;
    for (const TPaginaDANFe& p : r.Paginas())
        for (const TOperacaoDANFe& op : p.Operacoes)
            if (op.Tipo == TOperacaoDANFe::TTipo::Texto)
                t << op;
    return t;
}

QList<TOperacaoDANFe> marcasDANFe(const TDANFeRave& r)
{
    QList<TOperacaoDANFe> m;
    for (const TOperacaoDANFe& op : textosDANFe(r))
        if (op.Rotacao == 45)
            m << op;
    return m;
}

TEST(DANFeLayout, SevenBillsPrintThreeThreeAndOneInSixtySevenMillimetreColumns)
{
    TNFe nfe = nfeDANFe();
    nfe.Cobr.Dup.Clear();
    for (int i = 1; i <= 7; ++i) {
        TDupCollectionItem& d = nfe.Cobr.Dup.Add();
        d.nDup = QStringLiteral("DUP%1").arg(i);
        d.dVenc = nfe.Ide.dEmi + 30 * i;
        d.vDup = TDecimal4::DeDouble(100);
    }
    VEZEzUZaVOVOROvazOR danfe;
    danfe.TipoDANFE = TpcnTipoImpressao::tiRetrato;
    const auto r = danfe.PreparaRelatorio(&nfe);
    QMap<double, QList<double>> porLinha;
    for (const TOperacaoDANFe& op : textosDANFe(*r))
        if (op.Texto.startsWith(QLatin1String("DUP")))
            porLinha[op.Y1].append(op.X1 - r->FFirstX);
    ASSERT_EQ(porLinha.size(), 3);
    const QList<QList<double>> linhas = porLinha.values();
    EXPECT_EQ(linhas[0].size(), 3);
    EXPECT_EQ(linhas[1].size(), 3);
    EXPECT_EQ(linhas[2].size(), 1);
    for (const QList<double>& l : linhas)
        for (qsizetype g = 0; g < l.size(); ++g)
            EXPECT_NEAR(l[g], 67 * g + 1, 1e-6);
}

TEST(DANFeLayout, AnIssuerNameOfThirtyCharactersTakesOneLineAndThirtyOneTwo)
{
    for (int tamanho : {30, 31}) {
        TNFe nfe = nfeDANFe();
        nfe.Emit.xNome = s("MECANICA E AUTO PECAS DO SUL LTDA").left(tamanho - 1) + QLatin1Char('X');
        ASSERT_EQ(nfe.Emit.xNome.size(), tamanho);
        VEZEzUZaVOVOROvazOR danfe;
        danfe.TipoDANFE = TpcnTipoImpressao::tiRetrato;
        const auto r = danfe.PreparaRelatorio(&nfe);
        int linhas = 0;
        QString junto;
        for (const TOperacaoDANFe& op : textosDANFe(*r))
            if (op.Pontos == 12 && op.Negrito && op.X1 < r->FFirstX + 85 && op.Texto != QLatin1String("DANFE")) {
                ++linhas;
                junto += op.Texto + QLatin1Char(' ');
            }
        EXPECT_EQ(linhas, tamanho == 30 ? 1 : 2) << tamanho;
        EXPECT_EQ(junto.simplified(), nfe.Emit.xNome) << tamanho;
    }
}

TEST(DANFeLayout, TheIssuerNameBreaksAtItsLastBlankOrPoint)
{
    struct TCaso {
        const char* texto;
        int limite;
        const char* primeira;
        const char* segunda;
    };
    const TCaso casos[] = {
        {"ABC DEF GHI", 8, "ABC DEF ", "GHI"},
        {"ABC DEF GHI", 5, "ABC ", "DEF G"},
        {"AUTO PECAS LTDA", 20, "AUTO PECAS LTDA", ""},
        {"COMERCIO.DE.PECAS", 12, "COMERCIO.DE.", "PECAS"},
        {"ABCDEFGHIJKL", 5, "ABCDE", "FGHIJ"},
    };
    for (const TCaso& c : casos) {
        QString t = QString::fromUtf8(c.texto);
        const QString resto = TDANFeRave::QuebrarTextoFinal(t, c.limite);
        EXPECT_EQ(t, QString::fromUtf8(c.primeira)) << c.texto;
        EXPECT_EQ(resto, QString::fromUtf8(c.segunda)) << c.texto;
    }
}

TEST(DANFeLayout, TelephonesAndDocumentsTakeTheirMasksByDigitCount)
{
    struct TCaso {
        const char* numero;
        const char* formatado;
    };
    const TCaso fones[] = {
        {"32214567", "3221-4567"},         {"932214567", "93221-4567"},
        {"(51) 3221-4567", "(51)3221-4567"}, {"51998765432", "(51)99876-5432"},
        {"555132214567", "+55(51)3221-4567"}, {"5551998765432", "+55(51)99876-5432"},
        {"0300123456", "(03)0012-3456"},   {"", ""},
    };
    for (const TCaso& c : fones)
        EXPECT_EQ(TDANFeRave::FormatarFone(QString::fromUtf8(c.numero)), QString::fromUtf8(c.formatado)) << c.numero;
    EXPECT_EQ(TDANFeRave::FormatarCNPJCPF(s("12345678909")), s("123.456.789-09"));
    EXPECT_EQ(TDANFeRave::FormatarCNPJCPF(s("11222333000181")), s("11.222.333/0001-81"));
    EXPECT_EQ(TDANFeRave::FormatarCNPJCPF(s("12ABC34501DE35")), s("12.ABC.345/01DE-35"));
    EXPECT_EQ(TDANFeRave::FormatarCEP(1001000), s("01001-000"));
    EXPECT_EQ(TDANFeRave::MascaraZerosDecimais(0), s("0"));
    EXPECT_EQ(TDANFeRave::MascaraZerosDecimais(3), s("0.000"));
}

TEST(DANFeLayout, WithoutDiscountAndItemTaxColumnsTheDescriptionIsSeventyOneWide)
{
    VEZEzUZaVOVOROvazOR danfe;
    danfe.TipoDANFE = TpcnTipoImpressao::tiRetrato;
    danfe.ImprimirDesconto = false;
    danfe.ImprimirTributosItem = false;
    TNFe nfe = nfeDANFe();
    // Margins of the layout's own: 5.1 mm on the right.
    danfe.MargemDireita = 0.51;
    const auto r = danfe.PreparaRelatorio(&nfe);
    EXPECT_NEAR(r->LarguraColunaItem[1], 71, 1e-6);
    EXPECT_EQ(r->LarguraColunaItem[9], 0);
    EXPECT_EQ(r->LarguraColunaItem[10], 0);
}

} // namespace
