// The CF-e draft of an invoice on a real database (items, taxes, spreading, payments, one draft
// per invoice), its sale XML and validation, the reading of the authorised CF-e, and the figures
// the shop checks its receipts by.
#include "fiscal/sat/ConfigSAT.h"
#include "fiscal/sat/GeraSAT.h"
#include "fiscal/sat/TransmissaoSAT.h"
#include "fiscal/sat/XmlSAT.h"
#include "core/Instalacao.h"
#include "core/Utf8.h"
#include "database/SqlLinhas.h"
#include "support/Ambiente.h"
#include "support/FixturaFaturaNFCe.h"
#include "support/FixturaNFe.h"

#include <QProcess>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <array>
#include <atomic>

namespace {

using FixturaNFe::kClienteOrdem;
using FixturaNFe::kProdutoCest;
using FixturaNFe::kServicoOrdem;

// Builds a map keyed by column name, the shape in which the XML and validation functions take a
// row. A column given twice keeps the last value.
QVariantMap linha(std::initializer_list<std::pair<const char*, QVariant>> campos)
{
    QVariantMap m;
    for (const auto& [c, v] : campos)
        m.insert(QString::fromLatin1(c), v);
    return m;
}

// A product item complete for the validation.
QVariantMap itemCompleto()
{
    // The starting point from which tests break one field at a time. Its values also reach the XML
    // checks: origin 0 and CST 102 must come out as the ICMSSN102 group, and the CEST as an
    // obsFiscoDet.
    return linha({{"CM_TIP_ITEM", "PROD"}, {"CM_COD_PROD", "P1"}, {"CM_DES_PROD", "Pastilha"}, {"CM_NCM", "87083090"},
                  {"CM_CEST", "0100100"}, {"CM_CFOP", "5102"}, {"CM_UNID", "UN"}, {"CM_QTD", 2.0}, {"CM_VAL_UNI", 10.5},
                  {"CM_ORI_GEM", "0"}, {"CM_CST", "102"}, {"CM_CST_PIS", "49"}, {"CM_CST_COFINS", "49"},
                  {"CM_TIP_CALC_PIS_ST", 3}, {"CM_TIP_CALC_COFINS_ST", 3}});
}

TCfgSAT cfgTeste()
{
    // Only the signature is filled in; every other setting keeps the initial value TCfgSAT gives
    // it.
    TCfgSAT c;
    c.sAssSWH = QStringLiteral("ASSINATURA");
    return c;
}

// The company's CNPJ and IE carry their punctuation on purpose: the XML must have them as bare
// digits. The last value is the CNPJ expected inside <ide>, distinct from the company's inside
// <emit>.
XmlSAT::TEmitente emitenteTeste() { return {QStringLiteral("14.200.166/0001-66"), QStringLiteral("111.111.111.111"), {}, QStringLiteral("16716114000172")}; }

// Each test gets its own database with the base rows. The usual path is ordem(), which builds an
// order and the invoice over it, then gera(), which makes the draft and returns its key, then
// colunas(), which reads the stored rows back by that key. The tests on XML, validation and
// reading skip the database rows and pass maps or text straight to the functions.
class CFeSAT : public ::testing::Test {
protected:
    TTesteBanco b;
    void SetUp() override { FixturaFaturaNFCe::Base(*b.dm, FixturaNFe::kRegimeNormal); }

    // An invoice of kClienteOrdem with order iCodOS: its parts and services as given.
    void ordem(int iCodOS, int iFatura, const QList<std::pair<double, double>>& pecas, double dDescontoFatura = 0)
    {
        FixturaNFe::Ordem(*b.dm, iCodOS);
        // Part numbers start just after ten times the order's number: order 5 gets 51, 52 and so
        // on. Up to ten parts per order therefore never meet the numbers of the next order.
        int pos = iCodOS * 10;
        for (const auto& [qtd, uni] : pecas)
            FixturaNFe::PecaOrdem(*b.dm, ++pos, iCodOS, kProdutoCest, QStringLiteral("PF-1"), QStringLiteral("PC"), qtd, uni, qtd * uni);
        FixturaNFe::FechaOrdem(*b.dm, iCodOS, 0);
        FixturaFaturaNFCe::Fatura(*b.dm, iFatura, kClienteOrdem, dDescontoFatura);
        FixturaFaturaNFCe::ItemFatura(*b.dm, iFatura, iFatura, true, iCodOS);
    }
    int gera(int iFatura, const QString& sLista, TCentavos desc = {}, TCentavos acres = {})
    {
        // Answers "no" to the question whether the buyer is to be identified, which is why the
        // drafts carry CM_INFO_DEST "N". The answer is set again at each call, so gera() can be
        // repeated within a test.
        b.msg.respostas = {false};
        return GeraSAT::Gera(*b.dm, sLista, true, true, kClienteOrdem, iFatura, desc, acres);
    }
    // Turns each row into one text such as "PR|N|70", so that a whole result is compared at once.
    // The key fills the query's single parameter; a null column reads as empty text, and no rows
    // give an empty list.
    QStringList colunas(const QString& sql, int chave)
    {
        QStringList r;
        QSqlQuery q = Sql::Consulta(b.dm->DBAUTO(), sql, {chave});
        while (q.next()) {
            QStringList l;
            for (int k = 0; k < q.record().count(); ++k)
                l << q.value(k).toString();
            r << l.join(QLatin1Char('|'));
        }
        return r;
    }
};

} // namespace

// The figures of the receipts, each as the shop checks it.
TEST_F(CFeSAT, Figuras)
{
    // Spreads a discount in cents, with no surcharge, over lines of the given gross values. 10.00
    // over three equal lines gives 3.33, 3.33 and 3.34: the last line takes the remainder, so the
    // shares add up to the discount exactly. With 0.01 over two lines the first gets nothing and
    // the last the cent.
    const auto rateio = [](std::vector<double> brutos, qint64 desc) {
        std::vector<GeraSAT::TItemRateio> itens;
        for (double v : brutos)
            itens.push_back({v, {}, {}});
        GeraSAT::RateiaDescAcresGeral(itens, TCentavos::DeCentavos(desc), {});
        QStringList r;
        for (const auto& i : itens)
            r << QString::number(i.vDesc.Reais(), 'f', 2);
        return r.join(QStringLiteral(", "));
    };
    const auto xml = [](const QList<QVariantMap>& itens, const QList<QVariantMap>& pgtos, const QVariantMap& cfe = {}) {
        return XmlSAT::GeraXmlSAT(cfe, itens, pgtos, cfgTeste(), emitenteTeste());
    };
    // The payments of an invoice through the draft: "DEP" 30.00 and "DIN" 10.00 twice.
    const auto pagamentos = [this] {
        // One part of 50.00 matches the three payments, 30 + 10 + 10. The draft must merge the two
        // "DIN" into one payment of 20, and the descending order puts code 7 before code 1, hence
        // "7|30; 1|20". The keys are fixed, so this can run once per database.
        ordem(1, 501, {{1, 50}});
        FixturaFaturaNFCe::Pagamento(*b.dm, 5011, 501, QStringLiteral("DEP"), 30);
        FixturaFaturaNFCe::Pagamento(*b.dm, 5012, 501, QStringLiteral("DIN"), 10);
        FixturaFaturaNFCe::Pagamento(*b.dm, 5013, 501, QStringLiteral("DIN"), 10);
        const int k = gera(501, QStringLiteral("OS:1;"));
        return colunas(QStringLiteral("SELECT CM_COD_FOR_PGT, CM_VAL_PGT FROM TAB_PGT_SAT WHERE CM_COD_SAT_CFE = ? "
                                      "ORDER BY CM_COD_FOR_PGT DESC"),
                       k)
            .join(QStringLiteral("; "));
    };
    const auto caixa = [this](const char* numero) {
        TCfgSAT c = TConfigSAT::Le(*b.dm);
        c.sRegTri = QStringLiteral("1");
        c.sCodAtiv = QStringLiteral("123");
        // The save checks the library's file, so an existing system file that ordinary users
        // cannot write serves here; nothing in this test calls into it.
        c.sCaminhoDLL = QStringLiteral("/bin/sh");
        c.sNumCaixa = QString::fromLatin1(numero);
        b.msg.respostas = {true};
        // A refused save gives "recusado"; an accepted one is read back from the database, so
        // "001" shows that the leading zeros survive storage.
        return TConfigSAT(*b.dm).Salva(c, {}) ? TConfigSAT::Le(*b.dm).sNumCaixa : QStringLiteral("recusado");
    };
    QVariantMap cartao = linha({{"CM_COD_FOR_PGT", "3"}, {"CM_VAL_PGT", 50.0}, {"CM_COD_CREDNC", "001"}});
    QVariantMap peca = itemCompleto();
    // The accents and the ampersand have to be replaced in the XML: "Peças & serviço" becomes
    // "Pecas e servico".
    peca.insert(QStringLiteral("CM_INFO_ADIC"), s("Peças & serviço"));
    // Each figure is a function, not a value, so it runs in table order inside the loop below. The
    // rounding rows expect an exact 5 to go to the even neighbour, 0.125 to 0.12 and 0.135 to
    // 0.14, and 0.1259 to give 0.12, where ordinary rounding would give 0.13.
    const struct {
        const char* figura;
        std::function<QString()> calcula;
        QString esperado;
    } figuras[] = {
        {"10,00 sobre 1,00 1,00 1,00", [&] { return rateio({1, 1, 1}, 1000); }, s("3.33, 3.33, 3.34")},
        {"0,01 sobre dois itens iguais", [&] { return rateio({5, 5}, 1); }, s("0.00, 0.01")},
        {"DEP e dois DIN", pagamentos, s("7|30; 1|20")},
        {"quantidade e unitário",
         [&] {
             // The quantity is written with four decimals and the unit price with two, whatever
             // the number of decimals in the row.
             const QString x = xml({itemCompleto()}, {});
             return XmlSAT::DevolveValorNode(s("qCom"), x) + s(" ") + XmlSAT::DevolveValorNode(s("vUnCom"), x);
         },
         s("2.0000 10.50")},
        {"cartão de crédito",
         [&] {
             const QString x = xml({itemCompleto()}, {cartao});
             return XmlSAT::DevolveValorNode(s("cMP"), x) + s(" ") + XmlSAT::DevolveValorNode(s("vMP"), x) + s(" ")
                    + XmlSAT::DevolveValorNode(s("cAdmC"), x);
         },
         s("03 50.00 001")},
        {"texto dobrado", [&] { return XmlSAT::DevolveValorNode(s("infAdProd"), xml({peca}, {})); }, s("Pecas e servico")},
        {"data e hora do extrato", [] { return XmlSAT::DataHoraExtrato(s("20170131"), s("143005")); }, s("31/01/201714:30:05")},
        {"caixa 1", [&] { return caixa("1"); }, s("recusado")},
        {"caixa 001", [&] { return caixa("001"); }, s("001")},
        {"Arredondar 0,125", [] { return QString::number(GeraSAT::Arredondar(2, 0.125), 'f', 2); }, s("0.12")},
        {"Arredondar 0,135", [] { return QString::number(GeraSAT::Arredondar(2, 0.135), 'f', 2); }, s("0.14")},
        {"Arredondar 0,1259", [] { return QString::number(GeraSAT::Arredondar(2, 0.1259), 'f', 2); }, s("0.12")},
    };
    for (const auto& f : figuras)
        EXPECT_EQ(f.calcula(), f.esperado) << f.figura;
}

TEST_F(CFeSAT, FormaDePagamentoPorTipo)
{
    // The card column decides between 4 and 3 for "CAR"; a card with no type falls to 7, the code
    // that also takes the remaining types and an empty one.
    const struct {
        const char* tipo;
        QVariant card;
        const char* codigo;
    } casos[] = {
        {"DIN", {}, "1"},          {"CHQ", {}, "2"},         {"CAR", s("DÉBITO"), "4"}, {"CAR", s("CRÉDITO"), "3"},
        {"CAR", {}, "7"},          {"PRV", {}, "7"},         {"BLT", {}, "7"},          {"DEP", {}, "7"},
        {"VAL", {}, "7"},          {"DPL", {}, "7"},         {"", {}, "7"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(GeraSAT::DevolveFormaPgtSAT(QString::fromLatin1(c.tipo), c.card), QString::fromLatin1(c.codigo)) << c.tipo;
}

TEST_F(CFeSAT, RascunhoDaFatura)
{
    // Two parts and a service; an invoice discount of 6,00 spread over them.
    FixturaNFe::Ordem(*b.dm, 7);
    FixturaNFe::PecaOrdem(*b.dm, 71, 7, kProdutoCest, QStringLiteral("PF-1"), QStringLiteral("PC"), 2, 10, 20);
    FixturaNFe::PecaOrdem(*b.dm, 72, 7, kProdutoCest, QStringLiteral("PF-2"), QStringLiteral("PC"), 1, 30, 30);
    FixturaNFe::ServicoOrdem(*b.dm, 73, 7, kServicoOrdem, QStringLiteral("SV-1"), 1, 50, 50);
    FixturaNFe::FechaOrdem(*b.dm, 7, 0);
    FixturaFaturaNFCe::Fatura(*b.dm, 70, kClienteOrdem, 6);
    FixturaFaturaNFCe::ItemFatura(*b.dm, 70, 70, true, 7);
    // The parts and the service come to 20 + 30 + 50 = 100.00, and less the discount of 6.00 that
    // leaves the 94.00 paid.
    FixturaFaturaNFCe::Pagamento(*b.dm, 701, 70, QStringLiteral("DIN"), 94);
    // The discount is given to gera() in cents, besides being on the invoice row: 600 is the same
    // 6.00.
    const int k = gera(70, QStringLiteral("OS:7;"), TCentavos::DeCentavos(600));
    ASSERT_GT(k, 0) << b.msg.Textos().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Deseja identificar o destinatário do SAT CF-e?")});
    EXPECT_EQ(colunas(QStringLiteral("SELECT CM_STA_TUS, CM_INFO_DEST, CM_COD_FATURA FROM TAB_SAT_CFE WHERE CM_COD_SAT_CFE = ?"), k),
              QStringList{s("PR|N|70")});
    // 6.00 over 100.00 is 6 per cent of each line: 1.20 on 20, 1.80 on 30 and 3.00 on 50. Items
    // are numbered from 1, parts before the service, and the service takes the unit "SV".
    EXPECT_EQ(colunas(QStringLiteral("SELECT CM_NUM_ITEM, CM_TIP_ITEM, CM_COD_PROD, CM_UNID, CM_QTD, CM_VAL_DESC FROM TAB_ITEM_SAT "
                                     "WHERE CM_COD_SAT_CFE = ? ORDER BY CM_NUM_ITEM"),
                      k),
              (QStringList{s("1|PROD|PF-1|PC|2|1.2"), s("2|PROD|PF-2|PC|1|1.8"), s("3|SV|SV-1|SV|1|3")}));
    // A second press on the same invoice gives the same draft.
    EXPECT_EQ(gera(70, QStringLiteral("OS:7;"), TCentavos::DeCentavos(600)), k);
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT COUNT(*) FROM TAB_SAT_CFE")).toInt(), 1);
    // Its sale XML reads as XML.
    const QString x = TTransmissaoSAT(*b.dm).GeraXmlSAT(k);
    QTemporaryDir pasta;
    const QString arq = pasta.filePath(QStringLiteral("venda.xml"));
    QFile f(arq);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(x.toUtf8());
    // Closing flushes the text to disk; xmllint, a separate process, could otherwise read an
    // incomplete file.
    f.close();
    QProcess xmllint;
    xmllint.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), arq});
    // Waits without a time limit. It returns false if the program could not be started, so a
    // machine without xmllint fails here and not on the exit code.
    ASSERT_TRUE(xmllint.waitForFinished(-1));
    // A zero exit code means well-formed XML, not agreement with a schema; the counts and groups
    // are therefore checked separately.
    EXPECT_EQ(xmllint.exitCode(), 0) << xmllint.readAllStandardError().toStdString();
    EXPECT_EQ(x.count(QStringLiteral("<det nItem=")), 3);
    EXPECT_TRUE(x.contains(s("<ISSQN>")));
}

TEST_F(CFeSAT, XmlDaVendaEscapaOsTextos)
{
    // Eleven digits make the number a CPF once its punctuation is gone. The name mixes accents,
    // tags and quotes to show that accents are folded while the markup characters become entities.
    QVariantMap cfe = linha({{"CM_INFO_DEST", "S"}, {"CM_CPF_CNPJ", "123.456.789-09"}, {"CM_NOME_DEST", s("Zé <b>\"Ação\"</b>")},
                             {"CM_INFO_COMPLE", s("Obs: 1 < 2 & 3 > 2")}, {"CM_DESC", 1.5}});
    const QString x = XmlSAT::GeraXmlSAT(cfe, {itemCompleto()}, {linha({{"CM_COD_FOR_PGT", "1"}, {"CM_VAL_PGT", 19.5}})}, cfgTeste(),
                                         emitenteTeste());
    EXPECT_TRUE(x.contains(s("<dest><CPF>12345678909</CPF><xNome>Ze &lt;b&gt;&quot;Acao&quot;&lt;/b&gt;</xNome></dest>"))) << x.toStdString();
    // The ampersand becomes "e" while < and > become entities. The replacement must come before
    // the escaping, or the ampersand of "&lt;" would be replaced too.
    EXPECT_TRUE(x.contains(s("<infCpl>Obs: 1 &lt; 2 e 3 &gt; 2</infCpl>")));
    EXPECT_TRUE(x.contains(s("<total><vDescSubtot>1.50</vDescSubtot></total>")));
    // The payment code is padded to two digits, 1 to "01", and the value written with two
    // decimals.
    EXPECT_TRUE(x.contains(s("<MP><cMP>01</cMP><vMP>19.50</vMP></MP>")));
    EXPECT_TRUE(x.startsWith(s("<CFe><infCFe versaoDadosEnt=\"0.06\"><ide><CNPJ>16716114000172</CNPJ>")));
    EXPECT_TRUE(x.contains(s("<emit><CNPJ>14200166000166</CNPJ><IE>111111111111</IE><indRatISSQN>N</indRatISSQN></emit>")));
    EXPECT_TRUE(x.contains(s("<ICMS><ICMSSN102><Orig>0</Orig><CSOSN>102</CSOSN></ICMSSN102></ICMS>")));
    EXPECT_TRUE(x.contains(s("<obsFiscoDet xCampoDet=\"Cod. CEST\"><xTextoDet>0100100</xTextoDet></obsFiscoDet>")));
    // A number of 12 digits is neither CPF nor CNPJ: only the name.
    cfe.insert(s("CM_CPF_CNPJ"), s("123456789012"));
    const QString y = XmlSAT::GeraXmlSAT(cfe, {itemCompleto()}, {}, cfgTeste(), emitenteTeste());
    EXPECT_TRUE(y.contains(s("<dest><xNome>"))) << y.toStdString();
    // No buyer: the empty pair.
    cfe.insert(s("CM_INFO_DEST"), s("N"));
    EXPECT_TRUE(XmlSAT::GeraXmlSAT(cfe, {}, {}, cfgTeste(), emitenteTeste()).contains(s("<dest></dest>")));
}

TEST_F(CFeSAT, Validacao)
{
    using ValidacaoSAT::ValidarSAT;
    // A complete item and a cash payment raise nothing, even with an empty header, so each problem
    // listed below comes from a field changed there.
    EXPECT_TRUE(ValidarSAT({}, {itemCompleto()}, {linha({{"CM_COD_FOR_PGT", "1"}, {"CM_VAL_PGT", 10.0}})}).isEmpty());
    const auto campos = [](const QList<ValidacaoSAT::TProblema>& l) {
        QStringList r;
        for (const auto& p : l)
            r << p.sAba + s("/") + p.sCampo;
        return r;
    };
    QVariantMap i = itemCompleto();
    i.insert(s("CM_CFOP"), s("6102"));
    i.insert(s("CM_UNID"), QString());
    i.insert(s("CM_CEST"), QString());
    QVariantMap sv = linha({{"CM_TIP_ITEM", "SV"}});
    // Problems come in the order buyer, items, payments. The check digits of 111.111.111 work out
    // as 11, so "12" fails. CFOP 6102 does not begin with 5. The service has nothing but its type,
    // yet is reported for its unit alone, and the credit card payment lacks its CM_COD_CREDNC.
    const QList<ValidacaoSAT::TProblema> p =
        ValidarSAT(linha({{"CM_INFO_DEST", "S"}, {"CM_CPF_CNPJ", "111.111.111-12"}}), {i, sv},
                   {linha({{"CM_COD_FOR_PGT", "3"}, {"CM_VAL_PGT", 35.5}})});
    EXPECT_EQ(campos(p), (QStringList{s("DESTINATÁRIO/CPF/CNPJ"), s("PRODUTOS/CFOP"), s("PRODUTOS/UNIDADE"), s("PRODUTOS/CEST"),
                                      s("PRODUTOS/UNIDADE"), s("PAGAMENTOS/CREDENC.")}));
    // value(1) gives an empty problem if the list is too short, so a wrong count shows as a failed
    // comparison and not as a crash.
    EXPECT_EQ(p.value(1).sValidacao, s("O CFOP do produto[Pastilha] deve comerçar com o número 5."));
    EXPECT_EQ(p.last().sValidacao, s("A CREDENCIADORA CARTÃO do pagamento de [35,50] deve ser informada."));
}

TEST_F(CFeSAT, LeituraDoCFeAutorizado)
{
    const QString cfe = s("<CFe><infCFe Id=\"CFe35170514200166000166599000040190000011234565\" versao=\"0.06\">"
                          "<ide><cUF>35</cUF><nserieSAT>900004019</nserieSAT><nCFe>000001</nCFe><dEmi>20170522</dEmi>"
                          "<hEmi>143005</hEmi><cDV>5</cDV><tpAmb>2</tpAmb><assinaturaQRCODE>QR==</assinaturaQRCODE></ide>"
                          "<emit><cRegTrib>3</cRegTrib><indRatISSQN>N</indRatISSQN></emit><dest><CPF>12345678909</CPF></dest>"
                          "<total><ICMSTot><vICMS>0.00</vICMS><vProd>21.00</vProd><vDesc>1.00</vDesc><vOutro>0.50</vOutro>"
                          "</ICMSTot><vCFe>20.50</vCFe></total></infCFe></CFe>");
    QVariantMap c;
    QString erro;
    ASSERT_TRUE(XmlSAT::LerDadosXMLSAT(cfe, c, erro));
    // The date and time arrive as bare digits, 20170522 and 143005, and must be stored as real
    // date and time values.
    EXPECT_EQ(c.value(s("CM_DAT_EMI")).toDate(), QDate(2017, 5, 22));
    EXPECT_EQ(c.value(s("CM_HOR_EMI")).toTime(), QTime(14, 30, 5));
    // The number stays text: as an integer "000001" would lose its leading zeros.
    EXPECT_EQ(c.value(s("CM_NUM_CFE")).toString(), s("000001"));
    EXPECT_EQ(c.value(s("CM_VER_SAO")).toString(), s("0.06"));
    EXPECT_EQ(c.value(s("CM_CPF_CNPJ")).toString(), s("12345678909"));
    EXPECT_DOUBLE_EQ(c.value(s("CM_TOT_CFE")).toDouble(), 20.5);
    // vOutro is read as the surcharge. The figures agree with each other: 21.00 less 1.00 plus
    // 0.50 is the 20.50 of vCFe.
    EXPECT_DOUBLE_EQ(c.value(s("CM_ACRES")).toDouble(), 0.5);
    EXPECT_EQ(c.value(s("CM_ASSINA_QRCODE")).toString(), s("QR=="));
    QVariantMap d;
    // Month 13 makes the date impossible and the reading fails as a whole: the map stays empty
    // instead of half filled. replace() changes a string in place, hence the copy of the constant
    // text.
    EXPECT_FALSE(XmlSAT::LerDadosXMLSAT(QString(cfe).replace(s("20170522"), s("20171322")), d, erro));
    EXPECT_TRUE(d.isEmpty());
}

TEST_F(CFeSAT, ItensDeSomaZeroNaoPreparam)
{
    // One part at price 0 leaves no total to share the discount of 1.00 by, since each share is a
    // fraction of that total. The preparation has to stop with -1 and leave neither a header nor
    // items behind.
    ordem(9, 90, {{1, 0}});
    EXPECT_EQ(gera(90, QStringLiteral("OS:9;"), TCentavos::DeCentavos(100)), -1);
    EXPECT_EQ(b.msg.Textos().last(), s("Não foi possível preparar o SAT CF-e: A soma dos valores dos itens é zero."));
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT COUNT(*) FROM TAB_SAT_CFE")).toInt(), 0);
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT COUNT(*) FROM TAB_ITEM_SAT")).toInt(), 0);
}

// Two stations pressing "SAT" on one invoice at once get one draft, with its items once.
TEST_F(CFeSAT, DuasEstacoesUmRascunho)
{
    ordem(5, 50, {{1, 30}, {2, 10}});
    FixturaFaturaNFCe::Pagamento(*b.dm, 5001, 50, QStringLiteral("DIN"), 50);
    // Each station writes its own slot, and the atomics let the results be written and read across
    // threads. Both slots start at 0, which is not a valid key.
    std::array<std::atomic<int>, 2> chaves{};
    const std::vector<std::string> erros = EstacoesJuntas(2, [&](TDMPrincipal& dm, int i) {
        // Uses the data module handed to the station, not the fixture's, so that the two calls
        // compete through the database as two computers would.
        chaves[size_t(i)] = GeraSAT::Gera(dm, QStringLiteral("OS:5;"), true, true, kClienteOrdem, 50, {}, {});
    });
    for (const std::string& e : erros)
        EXPECT_EQ(e, std::string());
    // Needed beside the equality below: two failures would both return -1 and pass as equal.
    EXPECT_GT(chaves[0].load(), 0);
    EXPECT_EQ(chaves[0].load(), chaves[1].load());
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT COUNT(*) FROM TAB_SAT_CFE WHERE CM_COD_FATURA = 50")).toInt(), 1);
    // Two items and one payment, not four and two: the losing station must take over the existing
    // draft without adding its rows again.
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT COUNT(*) FROM TAB_ITEM_SAT")).toInt(), 2);
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT COUNT(*) FROM TAB_PGT_SAT")).toInt(), 1);
}
