// A supplier's NF-e XML read for the stock windows, and attached to a typed entry: a file that is
// no NF-e, malformed or with a key that does not check is refused whole; the items keep their
// positions (a qCom 0 item is not kept but counted); the entry lines are tied by position and
// CFOP, and only a complete tie writes the header.
#include "core/Utf8.h"
#include "context/Janelas.h"
#include "stock/DefinirXMLEntrada.h"
#include "stock/FrmDefinirXMLEntrada.h"
#include "support/Ambiente.h"

#include <QFile>
#include <QPushButton>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace {

QString xmlDefinirXml(const char* nome)
{
    QFile f(QStringLiteral(QUELLOX_SOURCE_DIR "/tests/fixtures/nfe_compra/") + QString::fromLatin1(nome));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nome;
    return QString::fromUtf8(f.readAll());
}

const char* const kChaveDefinirXml = "35260312345678000195550010000012341123456786";
const char* const kChaveErradaDefinirXml =
    "O dígito verificador da chave de acesso do XML está errado: a chave 35260312345678000195550010000012341123456787 "
    "termina em 7, e o dígito certo para os seus 43 primeiros caracteres é 6. O arquivo foi alterado ou não é o XML dessa "
    "NF-e.";

TEST(NFeDaEntrada, ArquivosQueNaoSaoNFeSaoRecusados)
{
    for (const char* nome : {"nao_nfe.xml", "nfe_malformado.xml"}) {
        TNFeCompra n;
        QString erro;
        EXPECT_FALSE(LeNFeDaEntrada(xmlDefinirXml(nome), n, erro)) << nome;
        EXPECT_EQ(erro, s("O arquivo XML selecionado não é uma NF-e ou está com problemas.")) << nome;
    }
    // A key whose check digit is wrong is told so.
    TNFeCompra chave;
    QString erroChave;
    EXPECT_FALSE(LeNFeDaEntrada(xmlDefinirXml("nfe_chave_invalida.xml"), chave, erroChave));
    EXPECT_EQ(erroChave, s(kChaveErradaDefinirXml));
    // A product block without its quantity stops the reading.
    TNFeCompra n;
    QString erro;
    QString sem = xmlDefinirXml("nfe_compra_400.xml").replace(s("<qCom>10.0000</qCom>"), QString());
    EXPECT_FALSE(LeNFeDaEntrada(sem, n, erro));
    EXPECT_TRUE(erro.contains(s("item 3"))) << erro.toStdString();
}

TEST(NFeDaEntrada, LeCabecalhoRemetenteEItensPelaPosicao)
{
    struct Caso {
        const char* nome;
        QDate emissao;
    };
    for (const Caso& c : {Caso{"nfe_compra_400.xml", QDate(2026, 3, 5)}, Caso{"nfe_compra_200.xml", QDate(2026, 2, 10)}}) {
        SCOPED_TRACE(c.nome);
        TNFeCompra n;
        QString erro;
        ASSERT_TRUE(LeNFeDaEntrada(xmlDefinirXml(c.nome), n, erro)) << erro.toStdString();
        EXPECT_EQ(n.sChave, s(kChaveDefinirXml));
        EXPECT_EQ(n.dEmissao, c.emissao);
        EXPECT_EQ(n.sNumero, s("1234"));
        EXPECT_EQ(n.sRazaoSocial, s("DISTRIBUIDORA DE PEÇAS NORTE"));
        EXPECT_EQ(n.sCnpjCpf, s("12345678000195"));
        EXPECT_EQ(n.sMunicipio, s("SAO PAULO"));
        EXPECT_EQ(n.iTotal, TCentavos::DeCentavos(26800));
        ASSERT_EQ(n.itens.size(), 2);
        EXPECT_EQ(n.itens[0].iPosicao, 1);
        EXPECT_EQ(n.itens[0].sCodProd, s("PD-9"));
        EXPECT_EQ(n.itens[0].sOrigem + n.itens[0].sCst, s("010"));
        EXPECT_EQ(n.itens[0].iIpi, TCentavos::DeCentavos(5000));
        EXPECT_EQ(n.itens[0].iSt, TCentavos::DeCentavos(800));
        EXPECT_EQ(n.itens[0].iIcms, TCentavos::DeCentavos(1800));
        EXPECT_DOUBLE_EQ(n.itens[0].dAliqIcms, 18);
        // The second block (qCom 0) is skipped but counted.
        EXPECT_EQ(n.itens[1].iPosicao, 3);
        EXPECT_EQ(n.itens[1].sCsosn, s("102"));
        EXPECT_TRUE(n.itens[1].sCst.isEmpty());
        EXPECT_EQ(n.itens[1].iDesconto, TCentavos::DeCentavos(500));
        EXPECT_TRUE(n.itens[1].iIpi.Zero());
    }
}

// A return carries the item's ICMS ST without its poverty fund; the import sums both.
TEST(NFeDaEntrada, IcmsStDoItemSemOFundoDePobreza)
{
    TNFeCompra n;
    QString erro;
    const QString xml = xmlDefinirXml("nfe_compra_400.xml")
                            .replace(s("<vICMSST>8.00</vICMSST></ICMS10>"), s("<vICMSST>8.00</vICMSST><vFCPST>2.00</vFCPST></ICMS10>"));
    ASSERT_TRUE(xml.contains(s("<vFCPST>2.00</vFCPST>")));
    ASSERT_TRUE(LeNFeDaEntrada(xml, n, erro)) << erro.toStdString();
    EXPECT_EQ(n.itens[0].iSt, TCentavos::DeCentavos(800));
    EXPECT_EQ(n.itens[0].iIcmsSt, TCentavos::DeCentavos(1000));
}

// A person's invoice, whose key carries the sender's CPF, is attached like a company's.
TEST(NFeDaEntrada, ChaveComCpfDoRemetente)
{
    TNFeCompra n;
    QString erro;
    ASSERT_TRUE(LeNFeDaEntrada(xmlDefinirXml("nfe310_proc_cpf.xml"), n, erro)) << erro.toStdString();
    EXPECT_TRUE(n.bCpf);
    EXPECT_EQ(n.sChave.mid(6, 14), s("000") + n.sCnpjCpf);
}

class DefinirXml : public ::testing::Test {
public:
    TTesteBanco b;
    void SetUp() override
    {
        b.Sql(s("INSERT INTO TAB_CAD_NF (CM_COD_NF, CM_NR_NF, CM_DAT_NF, CM_COD_FOR) VALUES (5, '1234', DATE '2026-03-06', 7)"));
        for (int i = 1; i <= 2; ++i)
            b.Sql(s("INSERT INTO TAB_ITE_NF (CM_COD_ITE, CM_COD_NF, CM_COD_EST, CM_QTD_PEC, CM_DES_ITE) VALUES (%1, 5, -1, 1, 'LINHA %1')")
                      .arg(i));
    }
};

TEST_F(DefinirXml, SoUmaAmarracaoCompletaGravaOXmlNaEntrada)
{
    std::unique_ptr<QDialog> j = Janelas::CriaModal(s("TFrmDefinirXMLEntrada"), *b.dm, nullptr,
                                                    {{"iCodEntrada", 5}, {"sXML", xmlDefinirXml("nfe_compra_400.xml")}});
    auto* w = qobject_cast<TFrmDefinirXMLEntrada*>(j.get());
    ASSERT_TRUE(w);
    w->show();
    EXPECT_EQ(w->sChaveNFE, s(kChaveDefinirXml));
    ASSERT_EQ(w->GradeXML->rowCount(), 2);
    ASSERT_EQ(w->GradeEntrada->rowCount(), 2);
    const auto digita = [&](int linha, const char* num, const char* cfop) {
        w->GradeEntrada->item(linha, 0)->setText(s(num));
        w->GradeEntrada->item(linha, 1)->setText(s(cfop));
    };
    const auto conclui = [&] {
        b.msg.ditas.clear();
        w->BtnConcluir->click();
        return b.msg.Textos();
    };
    EXPECT_EQ(conclui(), QStringList{s("O: N° ITEM - de todos os produtos devem estar preenchidos!")});

    // CFOP checks, each refusal keeping what was stored.
    struct CasoCfop {
        const char* cfop;
        const char* aviso;
    };
    for (const CasoCfop& c : {CasoCfop{"5102", "CFOP de Entrada inválido! O CFOP de entrada do SPED deve começar com 1, 2 ou 3."},
                              CasoCfop{"102", "CFOP de Entrada inválido! O CFOP de entrada do SPED deve conter 4 dígitos."},
                              CasoCfop{"1102", ""}}) {
        b.msg.ditas.clear();
        digita(0, "1", c.cfop);
        EXPECT_EQ(b.msg.Textos(), *c.aviso ? QStringList{s(c.aviso)} : QStringList{}) << c.cfop;
    }
    EXPECT_EQ(b.Valor(s("SELECT CM_CFOP_ENT_SPED FROM TAB_ITE_NF WHERE CM_COD_ITE = 1")).toString(), s("1102"));

    digita(1, "1", "1102");
    EXPECT_EQ(conclui(), QStringList{s("O número de item: 1 foi informado mais de uma vez. Não são aceitas repetições nesse campo.")});
    // Position 2 is the qCom 0 item: not in the XML as read.
    digita(1, "2", "1102");
    EXPECT_EQ(conclui(), QStringList{s("O número de item: 2 não foi encontrado no XML.")});
    EXPECT_EQ(b.Valor(s("SELECT COALESCE(CM_TEM_NFE, 'N') FROM TAB_CAD_NF")).toString(), s("N"));

    digita(1, "3", "2102");
    EXPECT_TRUE(conclui().isEmpty());
    EXPECT_EQ(w->result(), QDialog::Accepted);
    const QVariantMap nf = b.Linha(s("SELECT CM_TEM_NFE, CM_CHV_NFE, CM_XML FROM TAB_CAD_NF WHERE CM_COD_NF = 5"));
    EXPECT_EQ(nf.value(s("CM_TEM_NFE")).toString(), s("S"));
    EXPECT_EQ(nf.value(s("CM_CHV_NFE")).toString(), s(kChaveDefinirXml));
    EXPECT_TRUE(nf.value(s("CM_XML")).toString().contains(s("PASTILHA DIANTEIRA")));
    EXPECT_EQ(b.Valor(s("SELECT LIST(CM_NUM_ITE_XML) FROM (SELECT CM_NUM_ITE_XML FROM TAB_ITE_NF ORDER BY CM_COD_ITE)")).toString(),
              s("1,3"));
}

// An NF-e enters the stock once: its XML is not attached to a second entry (the same goods typed
// in again, or imported already), and an entry another station deleted meanwhile is not told
// as given its XML.
TEST_F(DefinirXml, ONFeDeOutraEntradaOuUmaEntradaExcluidaNaoRecebeOXml)
{
    b.Sql(s("INSERT INTO TAB_CAD_NF (CM_COD_NF, CM_NR_NF, CM_DAT_NF, CM_COD_FOR, CM_TEM_NFE, CM_CHV_NFE) "
            "VALUES (9, '1234', DATE '2026-03-06', 7, 'S', ?)"),
          {s(kChaveDefinirXml)});
    for (int ite : {1, 2}) {
        b.Sql(s("UPDATE TAB_ITE_NF SET CM_NUM_ITE_XML = ?, CM_CFOP_ENT_SPED = '1102' WHERE CM_COD_ITE = ?"), {ite == 1 ? 1 : 3, ite});
    }
    TDefinirXMLEntrada d(*b.dm);
    ASSERT_TRUE(d.Carrega(5, xmlDefinirXml("nfe_compra_400.xml")));
    EXPECT_FALSE(d.Conclui());
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Essa NF-e já está na ENTRADA DE PRODUTO de código 9 (NF número 1234). Uma NF-e entra "
                                            "no estoque uma única vez, e o XML não foi definido nessa entrada.")});
    EXPECT_EQ(b.Valor(s("SELECT COALESCE(CM_TEM_NFE, 'N') FROM TAB_CAD_NF WHERE CM_COD_NF = 5")).toString(), s("N"));

    // The other entry gone, the XML goes to this one; but not to an entry deleted meanwhile.
    b.Sql(s("DELETE FROM TAB_CAD_NF WHERE CM_COD_NF = 9"));
    b.msg.ditas.clear();
    EXPECT_TRUE(d.Conclui());
    EXPECT_EQ(b.Valor(s("SELECT CM_CHV_NFE FROM TAB_CAD_NF WHERE CM_COD_NF = 5")).toString(), s(kChaveDefinirXml));
    b.Sql(s("DELETE FROM TAB_ITE_NF"));
    b.Sql(s("DELETE FROM TAB_CAD_NF"));
    EXPECT_FALSE(d.Conclui());
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Essa entrada foi excluída em outra estação; o XML não foi definido.")});
}

TEST_F(DefinirXml, UmXmlRecusadoNaoMudaNada)
{
    TDefinirXMLEntrada d(*b.dm);
    EXPECT_FALSE(d.Carrega(5, xmlDefinirXml("nfe_chave_invalida.xml")));
    EXPECT_EQ(b.msg.Textos(), QStringList{s(kChaveErradaDefinirXml)});
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_CAD_NF WHERE CM_XML IS NOT NULL")).toInt(), 0);
}

} // namespace
