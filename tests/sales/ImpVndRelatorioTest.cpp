// The sale and quote report (TFrmDMImpVnd): each of the four layouts written as a PDF and read
// back with pdftotext, the options that hide parts of it, the seller and item counts, the
// payments of the sale's invoice, and where the PDF is written.
#include "ImpVndTeste.h"

#include "sales/FrmDMImpVnd.h"
#include "context/DMPrincipal.h"
#include "support/TextoPdf.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Inside the fixtures' namespace, so that their names do not reach the other files of a batch.
namespace ImpVndTeste {
namespace {

class TFixtureRelatorioVnd : public ::testing::Test {
protected:
    TTesteBanco b;
    QTemporaryDir pasta;

    void SetUp() override { Prepara(b); }

    // The report of the document as the options say, its text.
    QString texto(int iCodVnd, ImpVnd tipo, const std::function<void(TFrmDMImpVnd&)>& opcoes = {})
    {
        TFrmDMImpVnd rel(*b.dm);
        rel.iCodVnd = iCodVnd;
        rel.TipoImpressao = tipo;
        if (opcoes)
            opcoes(rel);
        const QString sArquivo = pasta.filePath(s("rel_%1.pdf").arg(++m_n));
        EXPECT_TRUE(rel.GerarPDF(sArquivo)) << rel.Erro().toStdString();
        return TextoPdf(sArquivo);
    }

private:
    int m_n = 0;
};

// Each layout: the sale's or quote's titles and counts, the customer block only on the customer
// layouts, the location column only on the "2" layouts, and the code column unless hidden.
TEST_F(TFixtureRelatorioVnd, OsQuatroLayouts)
{
    Executa(b, "UPDATE TAB_VND_BAL SET CM_COD_CLI = 1 WHERE CM_COD_VND IN (1, 2)");
    Executa(b, "INSERT INTO TAB_VND_BAL (CM_COD_VND, CM_NUM_ORC, CM_TIPO, CM_STA_TUS, CM_COD_CLI, CM_VAL_TOT, CM_VAL_DES) "
               "VALUES (3, 41, 'VENDA', 'EM ABERTO', 20, 15, 0)");
    Item(b, 31, 3, "001", 301, "FLT01", "FILTRO DE OLEO", "PÇ", 1.5, 10, 0);
    Executa(b, "INSERT INTO TAB_VND_BAL (CM_COD_VND, CM_NUM_ORC, CM_TIPO, CM_STA_TUS, CM_COD_CLI, CM_VAL_TOT, CM_VAL_DES) "
               "VALUES (4, 8, 'ORÇAMENTO', 'EM ABERTO', 20, 15, 0)");
    Item(b, 41, 4, "001", 301, "FLT01", "FILTRO DE OLEO", "PÇ", 1.5, 10, 0);
    struct Caso {
        int doc;
        ImpVnd tipo;
        bool bLocal, bSemCodigo;
        QStringList tem, naoTem;
    } casos[] = {
        {3, ImpVnd::VendaCli, false, false,
         {s("VENDA:"), s("41"), s("ITENS DA VENDA: 1"), s("SOMA DA QUANTIDADE DE ITENS DA VENDA: 1,5"), s("Cliente:"), s("JOÃO DA SILVA"),
          s("RUA PROFESSOR MORAIS, 55"), s("123.456.789-09"), s("MG-123"), s("3132221111 / 31988887777"), s("CÓDIGO"), s("FLT01"),
          s("PRODUTO R$:")},
         {s("Orçamento:"), s("LOCALIZAÇÃO"), s("ORÇAMENTO")}},
        {4, ImpVnd::OrcamentoCli, true, false,
         {s("Orçamento:"), s("ITENS DO ORÇAMENTO: 1"), s("SOMA DA QUANTIDADE DE ITENS DO ORÇAMENTO: 1,5"), s("Cliente:"),
          s("LOCALIZAÇÃO"), s("PRATELEIRA A3"), s("PRODUTOS R$:")},
         {s("VENDA:"), s("ITENS DA VENDA")}},
        {kVenda, ImpVnd::VendaBalcao, false, false,
         {s("VENDA:"), s("40"), s("ITENS DA VENDA: 2"), s("SOMA DA QUANTIDADE DE ITENS DA VENDA: 3,5"), s("FLT01"),
          s("AMORTECEDOR DIANTEIRO ESQUERD"), s("75,00"), s("ENTREGAR PELA MANHÃ; LIGAR ANTES"), s("100,50"), s("95,50"),
          s("Não é documento fiscal")},
         {s("Cliente:"), s("CPF/CNPJ:"), s("LOCALIZAÇÃO")}},
        {kOrcamento, ImpVnd::OrcamentoBalcao, true, true,
         {s("ORÇAMENTO:"), s("ITENS DO ORÇAMENTO: 2"), s("LOCALIZAÇÃO"), s("PRATELEIRA A3"), s("DESCRIÇÃO"), s("FILTRO DE OLEO")},
         {s("CÓDIGO"), s("FLT01"), s("AMT-DIANT1"), s("Cliente:")}},
    };
    for (const Caso& c : casos) {
        const QString t = texto(c.doc, c.tipo, [&c](TFrmDMImpVnd& r) {
            r.bLocalizacao = c.bLocal;
            r.bOcultacodprod = c.bSemCodigo;
        });
        EXPECT_EQ(TFrmDMImpVnd::Layout(c.tipo, c.bLocal),
                  (TFrmDMImpVnd::Cliente(c.tipo) ? s("NovoOrcVendaCliente") : s("NovoOrcVendaBalcao")) + (c.bLocal ? s("2") : QString()));
        for (const QString& e : c.tem)
            EXPECT_TRUE(t.contains(e)) << int(c.tipo) << " sem " << e.toStdString() << "\n" << t.toStdString();
        for (const QString& e : c.naoTem)
            EXPECT_FALSE(t.contains(e)) << int(c.tipo) << " com " << e.toStdString();
    }
}

// The shop's header on each layout: without a header picture, the registered company's own texts
// (name, address, city, phone, tax numbers); with one, the picture alone.
TEST_F(TFixtureRelatorioVnd, CabecalhoDaLoja)
{
    Executa(b, "UPDATE TAB_CAD_AUT SET CM_RAZ_SOC = 'OFICINA MODELO LTDA', CM_NUM_END = '12', CM_BAI = 'SAVASSI'");
    const QStringList textos{s("OFICINA MODELO LTDA"), s("RUA DAS FLORES 100,12"), s("SAVASSI"), s("BELO HORIZONTE-MG"),
                             s("(31) 3333-4444"), s("CNPJ: 11.222.333/0001-81"), s("IE: 0620001")};
    for (const ImpVnd tipo : {ImpVnd::VendaCli, ImpVnd::VendaBalcao, ImpVnd::OrcamentoCli, ImpVnd::OrcamentoBalcao})
        for (const bool bLocal : {false, true}) {
            SCOPED_TRACE(TFrmDMImpVnd::Layout(tipo, bLocal).toStdString());
            const QString t = texto(TFrmDMImpVnd::Orcamento(tipo) ? kOrcamento : kVenda, tipo,
                                    [bLocal](TFrmDMImpVnd& r) { r.bLocalizacao = bLocal; });
            for (const QString& e : textos)
                EXPECT_TRUE(t.contains(e)) << e.toStdString() << "\n" << t.toStdString();
        }
    QImage figura(200, 40, QImage::Format_RGB32);
    figura.fill(Qt::white);
    ASSERT_TRUE(figura.save(b.inst.Caminho(s("CABECALHO.bmp")), "BMP"));
    const QString t = texto(kVenda, ImpVnd::VendaCli);
    EXPECT_FALSE(t.contains(s("OFICINA MODELO LTDA"))) << t.toStdString();
    EXPECT_FALSE(t.contains(s("CNPJ: 11.222.333/0001-81")));
}

// The covers of the customer layout, the remark and the non-fiscal notice.
TEST_F(TFixtureRelatorioVnd, OpcoesQueOcultam)
{
    const QString t = texto(kVenda, ImpVnd::VendaCli, [](TFrmDMImpVnd& r) {
        r.bOcultaEnd = true;
        r.bOcultaCNPJ = true;
        r.bObs = true;
    });
    EXPECT_TRUE(t.contains(s("JOÃO DA SILVA")));
    for (const char* e : {"RUA PROFESSOR", "30110-000", "CENTRO", "123.456.789-09", "MG-123", "ENTREGAR PELA", "Observações:"})
        EXPECT_FALSE(t.contains(s(e))) << e;
    EXPECT_TRUE(t.contains(s("Não é documento fiscal")));
    Executa(b, "UPDATE TAB_CON_FIG SET CM_REMOV_NAO_FISCAL = 'S'");
    EXPECT_FALSE(texto(kVenda, ImpVnd::VendaCli).contains(s("Não é documento fiscal")));
}

// The seller from the sale's commissions ("MULTIPLOS" for two professionals, the caption gone
// without any), and cancelled quantities: out of the item's column, in the sum.
TEST_F(TFixtureRelatorioVnd, VendedorEQuantidades)
{
    EXPECT_FALSE(texto(kVenda, ImpVnd::VendaCli).contains(s("VENDEDOR:")));
    Executa(b, "INSERT INTO TAB_CAD_FUN (CM_COD_FUN, CM_APL_FUN) VALUES (8, 'BIA')");
    const auto comissao = [this](int cod, const char* tipo, int fun) {
        b.Sql(s("INSERT INTO TAB_COMISSOES (CM_COD_CMS, CM_COD_OS, CM_COD_VND, CM_COD_PK, CM_TIPO, CM_COD_FUN, CM_PER_CMS, "
                "CM_SOBRE_VALOR, CM_TOT_CMS, CM_LINHA_GRADE) VALUES (?, -1, 1, 1, ?, ?, 1, 100, 1, 'N')"),
              {cod, s(tipo), fun});
    };
    comissao(901, "VPRO", 8);
    const QString um = texto(kVenda, ImpVnd::VendaCli);
    EXPECT_TRUE(um.contains(s("VENDEDOR:")));
    EXPECT_TRUE(um.contains(s("BIA")));
    comissao(902, "GERV", 7);
    EXPECT_TRUE(texto(kVenda, ImpVnd::VendaCli).contains(s("MULTIPLOS")));

    Executa(b, "UPDATE TAB_ITE_VND SET CM_QTD_ITE = 5, CM_QTD_CAN = 2 WHERE CM_COD_ITE_VND = 11");
    TFrmDMImpVnd rel(*b.dm);
    rel.iCodVnd = kVenda;
    rel.CarregaDados();
    ASSERT_EQ(rel.Itens.size(), 2);
    EXPECT_EQ(rel.Itens[0].value(s("I_QTD")).toString(), s("3"));
    EXPECT_EQ(rel.dQtdItens, 7.0);
    EXPECT_TRUE(texto(kVenda, ImpVnd::VendaCli).contains(s("SOMA DA QUANTIDADE DE ITENS DA VENDA: 7")));
}

// The payments of the invoice holding the sale, only when asked for; a sale in no invoice has
// none.
TEST_F(TFixtureRelatorioVnd, PagamentosDaFatura)
{
    const auto semPgt = [](TFrmDMImpVnd& r) { r.bImpPgt = true; };
    EXPECT_FALSE(texto(kVenda, ImpVnd::VendaCli, semPgt).contains(s("PAGAMENTOS")));
    Executa(b, "INSERT INTO TAB_FATURA (CM_COD_FATURA, CM_NUM_ERO, CM_COD_CLI, CM_STA_TUS) VALUES (50, 9, 20, 'EM')");
    Executa(b, "INSERT INTO TAB_ITENS_FATURA (CM_COD_ITEM_FATURA, CM_COD_FATURA, CM_TIP_DOC, CM_COD_VND, CM_VALOR_DOC) "
               "VALUES (51, 50, 'VENDA', 1, 95.5)");
    Executa(b, "INSERT INTO TAB_PGT_VND (CM_COD_PGT, CM_COD_CLI, CM_COD_FATURA, CM_TIP_PGT, CM_DAT_PGT, CM_BOM_PAR, CM_VAL_PGT, CM_BAX_PGT) "
               "VALUES (61, 20, 50, 'DIN', '2026-03-05', '2026-03-05', 45.5, 'S')");
    Executa(b, "INSERT INTO TAB_PGT_VND (CM_COD_PGT, CM_COD_CLI, CM_COD_FATURA, CM_TIP_PGT, CM_DAT_PGT, CM_BOM_PAR, CM_VAL_PGT, CM_BAX_PGT, "
               "CM_NUM_CHQ, CM_NOM_BCO, CM_NUM_AGC) VALUES (62, 20, 50, 'CHQ', '2026-03-05', '2026-04-05', 50, 'N', '000123', "
               "'BANCO DO BRASIL', '0001')");
    EXPECT_FALSE(texto(kVenda, ImpVnd::VendaCli).contains(s("PAGAMENTOS")));
    const QString t = texto(kVenda, ImpVnd::VendaCli, semPgt);
    for (const char* e : {"PAGAMENTOS", "BOM PARA", "DINHEIRO", "45,50", "RECEBIDO", "---", "CHEQUE", "05/04/2026", "À RECEBER",
                          "Nº: 000123 - BANCO DO BRASIL Ag: 0001"})
        EXPECT_TRUE(t.contains(s(e))) << e << "\n" << t.toStdString();
    EXPECT_TRUE(texto(kVenda, ImpVnd::VendaBalcao, semPgt).contains(s("RECEBIMENTOS")));
}

// The PDF goes where it was asked for, in that case, ".PDF" added when missing; a file already
// there is replaced only when the user agrees.
TEST_F(TFixtureRelatorioVnd, CaminhoDoPdf)
{
    ASSERT_TRUE(QDir(pasta.path()).mkpath(s("Vendas/Março")));
    const QString sPedido = pasta.filePath(s("Vendas/Março/VND_40"));
    TFrmDMImpVnd rel(*b.dm);
    rel.iCodVnd = kVenda;
    ASSERT_TRUE(rel.GerarPDF(sPedido));
    EXPECT_EQ(TFrmDMImpVnd::CaminhoPDF(sPedido), sPedido + s(".PDF"));
    EXPECT_TRUE(QFileInfo::exists(sPedido + s(".PDF")));
    EXPECT_FALSE(QFileInfo::exists(sPedido.toUpper() + s(".PDF")));

    QFile f(sPedido + s(".PDF"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("velho");
    f.close();
    b.msg.respostas = {false};
    EXPECT_FALSE(rel.GerarPDF(sPedido));
    EXPECT_EQ(QFileInfo(sPedido + s(".PDF")).size(), 5);
    ASSERT_EQ(b.msg.ditas.size(), 1);
    EXPECT_EQ(b.msg.ditas[0].texto, s("Já existe um arquivo com esse nome no local selecionado. Substituir arquivo?"));
    b.msg.respostas = {true};
    EXPECT_TRUE(rel.GerarPDF(sPedido));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().startsWith("%PDF-"));
}

} // namespace
} // namespace ImpVndTeste
