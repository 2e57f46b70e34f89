// "Transmitir" of a real draft to the simulated SAT library: the CF-e issued and stored "EM"
// with its file, a failure that leaves the draft as it was, a reply lost after the device issued
// that the next "Transmitir" recovers by its session (one draft, one CF-e), the 80-mm extract
// written to a roll printer file, and "Excluir CF-e".
#include "fiscal/sat/ConfigSAT.h"
#include "fiscal/sat/CtrSAT.h"
#include "fiscal/sat/EmailSAT.h"
#include "fiscal/sat/FrmCtrSAT.h"
#include "fiscal/sat/FrmDMImpCtrSAT.h"
#include "fiscal/sat/FrmPrepDocSAT.h"
#include "fiscal/sat/ExtratoSAT.h"
#include "fiscal/sat/ExtratoTintaSAT.h"
#include "fiscal/sat/GeraSAT.h"
#include "fiscal/sat/PrepDocSAT.h"
#include "fiscal/sat/TransmissaoSAT.h"
#include "context/Janelas.h"
#include "core/Codificacao.h"
#include "core/Instalacao.h"
#include "core/Utf8.h"
#include "devices/CaixasSAT.h"
#include "support/Ambiente.h"
#include "support/Janela.h"
#include "support/ContaSmtp.h"
#include "support/FixturaFaturaNFCe.h"
#include "support/FixturaNFe.h"
#include "support/Pdf.h"
#include "support/PkiFiscal.h"
#include "support/Processo.h"
#include "support/SimuladorSat.h"

#include <QDialog>
#include <QDir>
#include <QTimer>
#include <QFile>
#include <QFileInfo>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMutex>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

namespace {

class TransmissaoSAT : public ::testing::Test {
protected:
    TTesteBanco b;
    TSimuladorSat sim;
    TCaixasSATRoteiro caixas;
    TLigaCaixasSAT liga{caixas};
    QTemporaryDir pasta;
    int iCodSAT = 0;

    void SetUp() override
    {
        FixturaFaturaNFCe::Base(*b.dm, FixturaNFe::kRegimeNormal);
        Instalacao::GravaConfig(QStringLiteral("SAT/CNPJSoftwareHouse"), QStringLiteral("16716114000172"));
        TCfgSAT c = TConfigSAT::Le(*b.dm);
        c.sRegTri = QStringLiteral("3");
        c.sCodAtiv = TSimuladorSat::CodigoAtivacao();
        c.sCaminhoDLL = TSimuladorSat::Biblioteca();
        c.sModImp = QStringLiteral("BOB80");
        c.sCaminhoBobina = pasta.filePath(QStringLiteral("bobina.prn"));
        ASSERT_TRUE(TConfigSAT(*b.dm).Salva(c, {}));
        FixturaNFe::Ordem(*b.dm, 7);
        FixturaNFe::PecaOrdem(*b.dm, 71, 7, FixturaNFe::kProdutoCest, QStringLiteral("PF-1"), QStringLiteral("PC"), 2, 10.5, 21);
        FixturaNFe::FechaOrdem(*b.dm, 7, 0);
        FixturaFaturaNFCe::Fatura(*b.dm, 70, FixturaNFe::kClienteOrdem, 0);
        FixturaFaturaNFCe::ItemFatura(*b.dm, 70, 70, true, 7);
        FixturaFaturaNFCe::Pagamento(*b.dm, 701, 70, QStringLiteral("DIN"), 21);
        b.msg.respostas = {false};
        iCodSAT = GeraSAT::Gera(*b.dm, QStringLiteral("OS:7;"), true, true, FixturaNFe::kClienteOrdem, 70, {}, {});
        ASSERT_GT(iCodSAT, 0);
        b.msg.ditas.clear();
    }
    QVariantMap linha()
    {
        return b.Linha(QStringLiteral("SELECT * FROM TAB_SAT_CFE WHERE CM_COD_SAT_CFE = ?"), {iCodSAT});
    }
    QString status() { return linha().value(QStringLiteral("CM_STA_TUS")).toString().trimmed(); }
    // Issued, then cancelled at the device.
    void emiteECancela()
    {
        ASSERT_TRUE(TTransmissaoSAT(*b.dm).Transmitir(iCodSAT));
        b.msg.respostas = {true};
        ASSERT_TRUE(TCtrSAT(*b.dm).CancelarUltimo()) << b.msg.Textos().join(QLatin1Char('\n')).toStdString();
        b.msg.ditas.clear();
    }
    // What zbarimg reads on the PDF's pages ("QR-Code:...", "CODE-128:..."), in no set order.
    QStringList simbolos(const QString& pdf)
    {
        QTemporaryDir paginas;
        Pdf::Roda(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-gray"), pdf,
                                               paginas.filePath(QStringLiteral("p"))});
        QStringList r;
        for (const QString& pgm : QDir(paginas.path()).entryList({QStringLiteral("p*.pgm")}, QDir::Files, QDir::Name))
            r << Pdf::Roda(QStringLiteral("zbarimg"), {QStringLiteral("-q"), paginas.filePath(pgm)})
                     .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        return r;
    }
};

} // namespace

TEST_F(TransmissaoSAT, EmitidoEGuardado)
{
    TTransmissaoSAT t(*b.dm);
    ASSERT_TRUE(t.Transmitir(iCodSAT)) << b.msg.Textos().join(QLatin1Char('\n')).toStdString();
    const QVariantMap l = linha();
    EXPECT_EQ(status(), QLatin1String("EM"));
    const QString chave = l.value(QStringLiteral("CM_CHA_VE")).toString();
    EXPECT_EQ(chave, sim.Estado(QStringLiteral("ultimaChave")));
    EXPECT_EQ(l.value(QStringLiteral("CM_NUM_CFE")).toString(), QLatin1String("000001"));
    EXPECT_EQ(l.value(QStringLiteral("CM_SERIE_CFE")).toString(), QLatin1String("900004019"));
    EXPECT_DOUBLE_EQ(l.value(QStringLiteral("CM_TOT_CFE")).toDouble(), 21.0);
    EXPECT_TRUE(l.value(QStringLiteral("CM_NUM_SESSAO")).isNull());
    EXPECT_TRUE(l.value(QStringLiteral("CM_XML_ENVIO")).toString().startsWith(QLatin1String("<CFe><infCFe versaoDadosEnt=\"0.06\">")));
    QFile f(t.ArquivoAutorizado(chave));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(f.readAll()), l.value(QStringLiteral("CM_XML_SAT")).toString());
    EXPECT_TRUE(QFile::exists(b.inst.Caminho(QStringLiteral("XMLSAT.xml"))));
    // Sent once only.
    EXPECT_FALSE(t.Transmitir(iCodSAT));
    EXPECT_EQ(b.msg.Textos().last(), s("Esse SAT CF-e já foi transmitido."));
    EXPECT_EQ(sim.Chamadas(QStringLiteral("EnviarDadosVenda")), 1);
}

TEST_F(TransmissaoSAT, FalhaDoSATDeixaORascunho)
{
    sim.Cenario({QStringLiteral("EnviarDadosVenda=erro")});
    EXPECT_FALSE(TTransmissaoSAT(*b.dm).Transmitir(iCodSAT));
    EXPECT_EQ(status(), QLatin1String("PR"));
    EXPECT_TRUE(linha().value(QStringLiteral("CM_NUM_SESSAO")).isNull());
    ASSERT_EQ(caixas.retornos.size(), 1);
    EXPECT_EQ(caixas.retornos[0].titulo, s("EMISSAO DE CF-e"));
    // Sent again, it goes.
    EXPECT_TRUE(TTransmissaoSAT(*b.dm).Transmitir(iCodSAT));
    EXPECT_EQ(status(), QLatin1String("EM"));
}

TEST_F(TransmissaoSAT, RespostaPerdidaUmRascunhoUmCFe)
{
    sim.Cenario({QStringLiteral("EnviarDadosVenda=perdida")});
    EXPECT_FALSE(TTransmissaoSAT(*b.dm).Transmitir(iCodSAT));
    EXPECT_EQ(status(), QLatin1String("PR"));
    const QVariant sessao = linha().value(QStringLiteral("CM_NUM_SESSAO"));
    ASSERT_FALSE(sessao.isNull());
    EXPECT_EQ(sim.Estado(QStringLiteral("ultimoNumero")), QLatin1String("1"));
    // The next "Transmitir" asks the session and stores the CF-e the device issued.
    EXPECT_TRUE(TTransmissaoSAT(*b.dm).Transmitir(iCodSAT)) << b.msg.Textos().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(status(), QLatin1String("EM"));
    EXPECT_EQ(sim.Chamadas(QStringLiteral("EnviarDadosVenda")), 1);
    EXPECT_EQ(sim.Chamadas(QStringLiteral("ConsultarNumeroSessao")), 1);
    EXPECT_EQ(sim.Estado(QStringLiteral("ultimoNumero")), QLatin1String("1"));
    EXPECT_EQ(linha().value(QStringLiteral("CM_CHA_VE")).toString(), sim.Estado(QStringLiteral("ultimaChave")));
}

TEST_F(TransmissaoSAT, ExtratoNaBobina)
{
    ASSERT_TRUE(TTransmissaoSAT(*b.dm).Transmitir(iCodSAT));
    ASSERT_TRUE(ExtratoSAT::ImpCFE(*b.dm, iCodSAT, QStringLiteral("BOB80")));
    QFile f(pasta.filePath(QStringLiteral("bobina.prn")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString texto = Codificacao::DeWindows1252(f.readAll());
    const QString chave = linha().value(QStringLiteral("CM_CHA_VE")).toString().mid(3);
    EXPECT_TRUE(texto.contains(QLatin1String("Extrato 000001")));
    EXPECT_TRUE(texto.contains(QLatin1String("CUPOM FISCAL ELETRONICO - SAT")));
    EXPECT_TRUE(texto.contains(QLatin1String("1 PF-1 ")));
    EXPECT_TRUE(texto.contains(QLatin1String("TOTAL R$") + QString(48 - 8 - 5, QLatin1Char(' ')) + QLatin1String("21,00")));
    EXPECT_TRUE(texto.contains(QLatin1String("Dinheiro") + QString(48 - 8 - 5, QLatin1Char(' ')) + QLatin1String("21,00")));
    EXPECT_TRUE(texto.contains(QLatin1String("SAT No 900004019")));
    EXPECT_TRUE(texto.contains(ExtratoSAT::FormatChave(chave).left(44)));
    // The QR text as the consumer's phone reads it.
    const QString qr = ExtratoSAT::GeraQRCode(linha().value(QStringLiteral("CM_XML_SAT")).toString(), chave, QString());
    EXPECT_EQ(qr.split(QLatin1Char('|')).size(), 5);
    EXPECT_TRUE(qr.startsWith(chave + QLatin1Char('|')));
    EXPECT_TRUE(qr.contains(QLatin1String("|21.00||")));
    EXPECT_TRUE(texto.contains(qr));
    // Other models are not this build's.
    EXPECT_FALSE(ExtratoSAT::ImpCFE(*b.dm, iCodSAT, QStringLiteral("OUTRO")));
}

// The ink extract as PDF: its rows in TAB_IMP_SAT (only the last run's), the texts on the page,
// the QR code and the key's Code 128 read back from the picture of the page; the path keeps its
// case and gets ".PDF"; an existing file kept by the user is not touched.
TEST_F(TransmissaoSAT, ExtratoTintaEmPDF)
{
    ASSERT_TRUE(TTransmissaoSAT(*b.dm).Transmitir(iCodSAT));
    const QString chave = linha().value(QStringLiteral("CM_CHA_VE")).toString().mid(3);
    const QString pdf = pasta.filePath(QStringLiteral("Extrato.PDF"));
    ASSERT_TRUE(ExtratoSAT::ImpCFE(*b.dm, iCodSAT, QStringLiteral("TINTA"), true, pasta.filePath(QStringLiteral("Extrato"))))
        << b.msg.Textos().join(QLatin1Char('\n')).toStdString();
    ASSERT_TRUE(QFile::exists(pdf));
    const auto contagem = [this] {
        return b.Linha(QStringLiteral("SELECT COUNT(*) N, MIN(CM_COD_IMP_SAT) K FROM TAB_IMP_SAT WHERE CM_COD_SAT_CFE = ?"), {iCodSAT});
    };
    const QVariantMap primeira = contagem();
    EXPECT_GT(primeira.value(QStringLiteral("N")).toInt(), 20);

    const QString texto = Pdf::Texto(pdf);
    for (const QString& esperado : {QStringLiteral("Extrato 000001"), QStringLiteral("CUPOM FISCAL ELETRONICO - SAT"),
                                    QStringLiteral("TOTAL R$"), QStringLiteral("21,00"), QStringLiteral("Dinheiro"),
                                    QStringLiteral("SAT No 900004019"), ExtratoSAT::FormatChave(chave).left(44)})
        EXPECT_TRUE(texto.contains(esperado)) << esperado.toStdString() << "\n" << texto.toStdString();
    // Rows first, then the bars and the QR picture below them.
    EXPECT_LT(texto.indexOf(QStringLiteral("CUPOM FISCAL")), texto.indexOf(QStringLiteral("SAT No")));

    const QStringList lidos = simbolos(pdf);
    const QString qr = ExtratoSAT::GeraQRCode(linha().value(QStringLiteral("CM_XML_SAT")).toString(), chave, QString());
    EXPECT_TRUE(lidos.contains(QStringLiteral("QR-Code:") + qr)) << lidos.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(lidos.contains(QStringLiteral("CODE-128:") + chave)) << lidos.join(QLatin1Char('\n')).toStdString();

    // Again: replaced when the user agrees, and only the new run's rows stay.
    b.msg.respostas = {true};
    ASSERT_TRUE(ExtratoSAT::ImpCFE(*b.dm, iCodSAT, QStringLiteral("TINTA"), true, pdf));
    const QVariantMap segunda = contagem();
    EXPECT_EQ(segunda.value(QStringLiteral("N")), primeira.value(QStringLiteral("N")));
    EXPECT_GT(segunda.value(QStringLiteral("K")).toInt(), primeira.value(QStringLiteral("K")).toInt());
    // Kept: false, the file as it was.
    const QDateTime antes = QFileInfo(pdf).lastModified();
    b.msg.respostas = {false};
    EXPECT_FALSE(ExtratoSAT::ImpCFE(*b.dm, iCodSAT, QStringLiteral("TINTA"), true, pdf));
    EXPECT_EQ(b.msg.Textos().last(), s("Já existe um arquivo com esse nome no local selecionado. Substituir arquivo?"));
    EXPECT_EQ(QFileInfo(pdf).lastModified(), antes);
}

// The row rules of the ink extract: an address of 48 characters or fewer is one centre row, a
// longer one a centre row per wrapped piece; an item line of 41 or fewer one left row, a longer
// one wrapped at 41; a short key one centre row; a label-value row keeps label and value apart.
TEST(ExtratoTintaLinhas, QuebrasEColunas)
{
    using ExtratoTintaSAT::TLinhaTinta;
    const auto xml = [](const QString& sRua, const QString& sProd) {
        return QStringLiteral("<CFe><infCFe><ide><nCFe>000123</nCFe><nserieSAT>900004019</nserieSAT><dEmi>20170131</dEmi>"
                              "<hEmi>143005</hEmi></ide><emit><CNPJ>14200166000166</CNPJ><xNome>OFICINA</xNome><xFant>OFI</xFant>"
                              "<enderEmit><xLgr>%1</xLgr><nro>1</nro><xBairro>C</xBairro><xMun>SP</xMun></enderEmit><IE>1</IE></emit>"
                              "<det nItem=\"1\"><prod><cProd>P1</cProd><xProd>%2</xProd><qCom>2.0000</qCom><uCom>UN</uCom>"
                              "<vUnCom>10.50</vUnCom><vItem>21.00</vItem></prod></det><total><vCFe>21.00</vCFe></total>"
                              "<pgto><MP><cMP>01</cMP><vMP>21.00</vMP></MP></pgto></infCFe></CFe>")
            .arg(sRua, sProd);
    };
    // The address is the street + ", 1- C- SP" (10 more); the item line "1 P1 " + the name + " 2.0000 UN
    // 10,50 21,00" (27 more).
    const struct {
        int rua, prod;
        QString chave;
        int linhasEndereco, linhasItem, linhasChave;
    } casos[] = {
        {38, 14, QStringLiteral("1234"), 1, 1, 1},
        {39, 15, QStringLiteral("3517"), 2, 2, 1},
        {70, 30, QString(44, QLatin1Char('7')), 2, 2, 2},
    };
    // Rows after the one that starts with depois, up to the one that starts with ate (or a blank row).
    const auto entre = [](const QList<TLinhaTinta>& l, const QString& depois, const QString& ate) {
        int i = 0;
        while (i < l.size() && !(l[i].cen + l[i].esq).startsWith(depois))
            ++i;
        int n = 0;
        for (++i; i < l.size() && l[i] != TLinhaTinta{} && !(l[i].cen + l[i].esq).startsWith(ate); ++i)
            ++n;
        return n;
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.rua);
        const QString rua = QString(c.rua - 2, QLatin1Char('R')) + QStringLiteral(" r");
        const QString prod = QString(c.prod - 2, QLatin1Char('X')) + QStringLiteral(" x");
        const QList<TLinhaTinta> l = ExtratoTintaSAT::LinhasVenda(xml(rua, prod), {}, c.chave);
        EXPECT_EQ(entre(l, QStringLiteral("OFICINA"), QStringLiteral("CNPJ: ")), c.linhasEndereco);
        int item = 0;
        for (int i = 0; i < l.size(); ++i)
            if (l[i].cen.startsWith(QLatin1String("#|COD")))
                item = entre(l.mid(i + 1), QStringLiteral("- - "), QStringLiteral("~"));
        EXPECT_EQ(item, c.linhasItem);
        EXPECT_EQ(entre(l, QStringLiteral("31/01/2017"), QStringLiteral("~")), c.linhasChave);
    }
    const QList<TLinhaTinta> l = ExtratoTintaSAT::LinhasVenda(xml(QStringLiteral("Rua"), QStringLiteral("Pastilha")), {}, QStringLiteral("1"));
    EXPECT_TRUE(l.contains(TLinhaTinta{QStringLiteral("TOTAL R$"), {}, QStringLiteral("21,00")}));
    EXPECT_TRUE(l.contains(TLinhaTinta{QStringLiteral("Dinheiro"), {}, QStringLiteral("21,00")}));
    EXPECT_TRUE(l.contains(TLinhaTinta{{}, QStringLiteral("31/01/201714:30:05"), {}}));
    EXPECT_EQ(ExtratoTintaSAT::CaminhoPDF(QStringLiteral("/tmp/Extrato")), QStringLiteral("/tmp/Extrato.PDF"));
    EXPECT_EQ(ExtratoTintaSAT::CaminhoPDF(QStringLiteral("/tmp/a.pdf")), QStringLiteral("/tmp/a.pdf"));
}

// A draft without its authorised XML prints nothing and leaves no rows.
TEST_F(TransmissaoSAT, ExtratoTintaSemXml)
{
    EXPECT_FALSE(ExtratoSAT::ImpCFE(*b.dm, iCodSAT, QStringLiteral("TINTA"), true, pasta.filePath(QStringLiteral("x"))));
    EXPECT_EQ(b.msg.Textos().last(), s("Sem o XML do CF-e."));
    EXPECT_FALSE(QFile::exists(pasta.filePath(QStringLiteral("x.PDF"))));
    EXPECT_EQ(b.Linha(QStringLiteral("SELECT COUNT(*) N FROM TAB_IMP_SAT WHERE CM_COD_SAT_CFE = ?"), {iCodSAT}).value(QStringLiteral("N")).toInt(), 0);
}

// The cancellation extract: on the roll the cancelled CF-e's header, total and key, then the
// cancellation's section, never the sale's items or payments; as PDF its upper rows, then the
// lower ones, with both keys' bars and both QR codes read back from the page.
TEST_F(TransmissaoSAT, ExtratoDeCancelamento)
{
    emiteECancela();
    const QVariantMap l = linha();
    const QString chave = l.value(QStringLiteral("CM_CHA_VE")).toString().trimmed().mid(3);
    const QString canc = l.value(QStringLiteral("CM_XML_CANCELA")).toString();
    const QString chaveCanc = ExtratoSAT::ChaveCancelamento(canc);
    ASSERT_EQ(chaveCanc.size(), 44);
    const QString qrVenda = ExtratoSAT::GeraQRCode(l.value(QStringLiteral("CM_XML_SAT")).toString(), chave, QString());
    const QString qrCanc = ExtratoSAT::GeraQRCodeCanc(chaveCanc, canc, QString());
    EXPECT_TRUE(qrCanc.startsWith(chaveCanc + QLatin1Char('|')));
    EXPECT_TRUE(qrCanc.contains(QLatin1String("||"))); // no consumer

    ASSERT_TRUE(ExtratoSAT::ImpCancCFE(*b.dm, iCodSAT, QStringLiteral("BOB80")));
    QFile f(pasta.filePath(QStringLiteral("bobina.prn")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString rolo = Codificacao::DeWindows1252(f.readAll());
    const QStringList ordem = {QStringLiteral("Extrato 000001"), QStringLiteral("CANCELAMENTO"),
                               QStringLiteral("DADOS DO CUPOM FISCAL ELETRONICO CANCELADO"), QStringLiteral("TOTAL R$ 21,00"),
                               ExtratoSAT::FormatChave(chave), qrVenda, QStringLiteral("DADOS DO CUPOM FISCAL ELETRONICO DE"),
                               ExtratoSAT::FormatChave(chaveCanc), qrCanc};
    qsizetype pos = 0;
    for (const QString& o : ordem) {
        const qsizetype achou = rolo.indexOf(o, pos);
        EXPECT_GE(achou, pos) << o.toStdString();
        pos = qMax(pos, achou);
    }
    EXPECT_FALSE(rolo.contains(QLatin1String("Dinheiro")));
    EXPECT_FALSE(rolo.contains(QLatin1String("PF-1")));

    const QString pdf = pasta.filePath(QStringLiteral("cancelado.PDF"));
    ASSERT_TRUE(ExtratoSAT::ImpCancCFE(*b.dm, iCodSAT, QStringLiteral("TINTA"), true, pdf))
        << b.msg.Textos().join(QLatin1Char('\n')).toStdString();
    const QString texto = Pdf::Texto(pdf);
    EXPECT_LT(texto.indexOf(QLatin1String("CANCELADO")), texto.indexOf(QLatin1String("DADOS DO CUPOM FISCAL ELETRONICO DE")));
    EXPECT_TRUE(texto.contains(ExtratoSAT::FormatChave(chaveCanc).left(44)));
    EXPECT_FALSE(texto.contains(QLatin1String("Dinheiro")));
    const QStringList lidos = simbolos(pdf);
    for (const QString& esperado : {QStringLiteral("QR-Code:") + qrVenda, QStringLiteral("QR-Code:") + qrCanc,
                                    QStringLiteral("CODE-128:") + chave, QStringLiteral("CODE-128:") + chaveCanc})
        EXPECT_TRUE(lidos.contains(esperado)) << esperado.toStdString() << "\n" << lidos.join(QLatin1Char('\n')).toStdString();
    EXPECT_GT(b.Linha(QStringLiteral("SELECT COUNT(*) N FROM TAB_IMP_SAT WHERE CM_COD_SAT_CFE = ? AND CM_TIPO = 'BAIXO'"), {iCodSAT})
                  .value(QStringLiteral("N"))
                  .toInt(),
              5);
}

// Without one of its XMLs the cancellation extract prints nothing and tells which is missing.
TEST_F(TransmissaoSAT, ExtratoDeCancelamentoSemXml)
{
    emiteECancela();
    const struct {
        const char *coluna, *modelo, *aviso;
    } casos[] = {
        {"CM_XML_SAT", "BOB80", "Sem o XML do da CF-e."},
        {"CM_XML_CANCELA", "BOB80", "Sem o XML do cancelamento da CF-e."},
        {"CM_XML_CANCELA", "TINTA", "Sem o XML de cancelamento do CF-e."},
        {"CM_XML_SAT", "TINTA", "Sem o XML do CF-e."},
    };
    const QVariantMap l = linha();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.aviso);
        b.Sql(QStringLiteral("UPDATE TAB_SAT_CFE SET CM_XML_SAT = ?, CM_XML_CANCELA = ? WHERE CM_COD_SAT_CFE = ?"),
              {l.value(QStringLiteral("CM_XML_SAT")), l.value(QStringLiteral("CM_XML_CANCELA")), iCodSAT});
        b.Sql(QStringLiteral("UPDATE TAB_SAT_CFE SET %1 = NULL WHERE CM_COD_SAT_CFE = ?").arg(QLatin1String(c.coluna)), {iCodSAT});
        b.msg.ditas.clear();
        EXPECT_FALSE(ExtratoSAT::ImpCancCFE(*b.dm, iCodSAT, QLatin1String(c.modelo), true, pasta.filePath(QStringLiteral("c"))));
        EXPECT_EQ(b.msg.Textos(), QStringList{s(c.aviso)});
        EXPECT_FALSE(QFile::exists(pasta.filePath(QStringLiteral("c.PDF"))));
    }
}

// The mailed copy: after "Transmitir" to the settings' address ("COPIA DE SAT CF-e", its three
// body lines, SAT_CFe_000001.XML on one line and .PDF); once cancelled, from the control window
// to a typed address, asked first, with the cancellation XML.
TEST_F(TransmissaoSAT, CopiaPorEmail)
{
    TServidorSmtp srv({TServidorSmtp::TTls::StartTls});
    ASSERT_TRUE(srv.Ouvindo());
    ContaSmtpDeTeste(b, srv, QStringLiteral("tpSAT"), QStringLiteral("CUPOM FISCAL SAT CF-E"), {});
    // The copy goes out through the default account, which the settings ask for.
    b.Sql(QStringLiteral("DELETE FROM TAB_MAIL_PDR"));
    b.Sql(QStringLiteral("INSERT INTO TAB_MAIL_PDR (CM_COD_PDR, CM_MAIL, CM_USR_MAIL, CM_SMTP, CM_POR_TA, CM_REQ_AUT, CM_PASS_WRD) "
                         "VALUES (1, 'loja@oficina.test', 'loja@oficina.test', '127.0.0.1', ?, 'S', ?)"),
          {QString::number(srv.Porta()), Instalacao::Cifra(SenhasTeste::SenhaTexto("smtp"))});
    TCfgSAT c = TConfigSAT::Le(*b.dm);
    c.sEmailCopia = QStringLiteral("copia@oficina.test");
    ASSERT_TRUE(TConfigSAT(*b.dm).Salva(c, {}));
    b.msg.respostas = {true, false}; // sent despite the draft's remarks, not printed
    ASSERT_TRUE(TPrepDocSAT(*b.dm, iCodSAT).Transmitir()) << b.msg.Textos().join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(srv.Mensagens().size(), 1) << b.msg.Textos().join(QLatin1Char('\n')).toStdString();
    const TServidorSmtp::Mensagem m = srv.Mensagens().first();
    EXPECT_EQ(m.para, QList<QByteArray>{"copia@oficina.test"});
    const QString dados = QString::fromUtf8(m.dados);
    const QString chave = linha().value(QStringLiteral("CM_CHA_VE")).toString().trimmed();
    for (const QString& esperado : {QStringLiteral("COPIA DE SAT CF-e"), QStringLiteral("SAT CF-e Nr:000001"),
                                    QStringLiteral("Chave SAT CF-e:") + chave, QStringLiteral("SAT_CFe_000001.XML"),
                                    QStringLiteral("SAT_CFe_000001.PDF")})
        EXPECT_TRUE(dados.contains(esperado)) << esperado.toStdString();
    EXPECT_LT(dados.indexOf(QLatin1String("SAT_CFe_000001.XML")), dados.indexOf(QLatin1String("SAT_CFe_000001.PDF")));
    QFile xml(EmailSAT::ArquivoXml(QStringLiteral("000001")));
    ASSERT_TRUE(xml.open(QIODevice::ReadOnly));
    const QByteArray corpo = xml.readAll();
    EXPECT_FALSE(corpo.contains('\n') || corpo.contains('\r'));
    EXPECT_EQ(QString::fromUtf8(corpo), QString(linha().value(QStringLiteral("CM_XML_SAT")).toString()).remove(QLatin1Char('\n')).remove(QLatin1Char('\r')));
    EXPECT_TRUE(QFile::exists(EmailSAT::ArquivoPdf(QStringLiteral("000001"))));

    // Cancelled, from the control list to a typed address.
    b.msg.respostas = {true};
    ASSERT_TRUE(TCtrSAT(*b.dm).CancelarUltimo());
    b.Sql(QStringLiteral("UPDATE TAB_CAD_AUT SET CM_MAIL = 'loja@oficina.test'"));
    TFrmCtrSAT w(*b.dm);
    w.CmbSituacao->setCurrentIndex(0);
    w.Filtra();
    ASSERT_EQ(w.Grid->rowCount(), 1);
    w.Grid->setCurrentCell(0, 0);
    w.sEmailDigitado = QStringLiteral("ana@cliente.test");
    b.msg.ditas.clear();
    b.msg.respostas = {true};
    w.EmailClick(2);
    EXPECT_EQ(b.msg.Textos().first(), s("Esse SAT consta como CANCELADO. Deseja enviar por e-mail?"));
    ASSERT_EQ(srv.Mensagens().size(), 2) << b.msg.Textos().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(srv.Mensagens().last().para, QList<QByteArray>{"ana@cliente.test"});
    QFile xmlCanc(EmailSAT::ArquivoXml(QStringLiteral("000001")));
    ASSERT_TRUE(xmlCanc.open(QIODevice::ReadOnly));
    EXPECT_TRUE(xmlCanc.readAll().startsWith("<CFeCanc>"));
    // The PDF from the same window: the cancellation extract.
    w.sCaminhoPDF = pasta.filePath(QStringLiteral("janela"));
    w.BtnSalvarPDF->click();
    EXPECT_EQ(b.msg.Textos().last(), s("Arquivo gerado com sucesso."));
    EXPECT_TRUE(Pdf::Texto(pasta.filePath(QStringLiteral("janela.PDF"))).contains(QLatin1String("DADOS DO CUPOM FISCAL ELETRONICO DE")));
}

TEST_F(TransmissaoSAT, ExcluirCFe)
{
    // An issued CF-e stays.
    TPrepDocSAT prep(*b.dm, iCodSAT);
    // The fixture's product has no CFOP: sent all the same, not printed.
    b.msg.respostas = {true, false};
    ASSERT_TRUE(prep.Transmitir()) << b.msg.Textos().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(b.msg.Textos().contains(
        s("ATENÇÃO !!!\rPodem existir problemas na validação do SAT. Ignorar validação e tentar transmitir?")))
        << b.msg.Textos().join(QLatin1Char('\n')).toStdString();
    b.msg.respostas = {true};
    EXPECT_FALSE(prep.Excluir());
    EXPECT_EQ(status(), QLatin1String("EM"));
    // A cancelled one goes with both its XMLs kept.
    b.Sql(QStringLiteral("UPDATE TAB_SAT_CFE SET CM_STA_TUS = 'CN', CM_XML_CANCELA = '<CFeCanc/>' WHERE CM_COD_SAT_CFE = ?"), {iCodSAT});
    const QString chave = linha().value(QStringLiteral("CM_CHA_VE")).toString().trimmed();
    b.msg.respostas = {true};
    ASSERT_TRUE(prep.Excluir()) << b.msg.Textos().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(QFile::exists(b.inst.Caminho(QStringLiteral("XML/EXCLUIDAS/") + chave + QStringLiteral(".xml"))));
    EXPECT_TRUE(QFile::exists(b.inst.Caminho(QStringLiteral("XML/EXCLUIDAS/") + chave + QStringLiteral("-canc.xml"))));
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT COUNT(*) FROM TAB_ITEM_SAT WHERE CM_COD_SAT_CFE = ?"), {iCodSAT}).toInt(), 0);
    EXPECT_TRUE(linha().isEmpty());
}

TEST_F(TransmissaoSAT, ExcluirRecusaQuandoACopiaFalha)
{
    b.Sql(QStringLiteral("UPDATE TAB_SAT_CFE SET CM_STA_TUS = 'CN', CM_XML_SAT = '<CFe/>' WHERE CM_COD_SAT_CFE = ?"), {iCodSAT});
    // A file where the folder should be: the copy cannot be made.
    b.inst.Escreve(QStringLiteral("XML/EXCLUIDAS"), "x");
    b.msg.respostas = {true};
    EXPECT_FALSE(TPrepDocSAT(*b.dm, iCodSAT).Excluir());
    EXPECT_TRUE(b.msg.Textos().last().contains(s("não foi excluído")));
    EXPECT_FALSE(linha().isEmpty());
}

TEST_F(TransmissaoSAT, CancelarUltimoCFe)
{
    TCtrSAT ctr(*b.dm);
    // No issued CF-e: nothing goes to the device.
    EXPECT_FALSE(ctr.CancelarUltimo());
    EXPECT_EQ(b.msg.Textos().last(), s("Nenhum SAT CF-e emitido para cancelar."));
    EXPECT_EQ(sim.Chamadas(QStringLiteral("CancelarUltimaVenda")), 0);
    ASSERT_TRUE(TTransmissaoSAT(*b.dm).Transmitir(iCodSAT));
    const QString numero = linha().value(QStringLiteral("CM_NUM_CFE")).toString();
    // Asked first, naming it; No sends nothing.
    b.msg.ditas.clear();
    b.msg.respostas = {false};
    EXPECT_FALSE(ctr.CancelarUltimo());
    EXPECT_EQ(b.msg.Textos(),
              QStringList{s("Deseja cancelar o último SAT CF-e emitido: Nº %1, valor R$ 21,00, destinatário não identificado?").arg(numero)});
    EXPECT_EQ(sim.Chamadas(QStringLiteral("CancelarUltimaVenda")), 0);
    EXPECT_EQ(status(), QLatin1String("EM"));
    // Yes: cancelled at the device, its CF-e kept in a file and in the row.
    b.msg.respostas = {true};
    ASSERT_TRUE(ctr.CancelarUltimo()) << b.msg.Textos().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(status(), QLatin1String("CN"));
    const QString canc = linha().value(QStringLiteral("CM_XML_CANCELA")).toString();
    EXPECT_TRUE(canc.startsWith(QLatin1String("<CFeCanc>")));
    EXPECT_TRUE(canc.contains(QStringLiteral("chCanc=\"") + linha().value(QStringLiteral("CM_CHA_VE")).toString().trimmed()));
    const QString chave = linha().value(QStringLiteral("CM_CHA_VE")).toString().trimmed();
    EXPECT_TRUE(QFile::exists(TTransmissaoSAT(*b.dm).ArquivoAutorizado(chave + QStringLiteral("-canc"))));
    EXPECT_EQ(b.msg.Textos().last(), s("O ultímo SAT CF-e foi cancelado com sucesso."));
    EXPECT_EQ(TCtrSAT::Situacao(QStringLiteral("CN")), s("CANCELADO"));
    EXPECT_EQ(ctr.Lista(QDate::currentDate().addDays(-1), QDate::currentDate(), QStringLiteral("CN"), {}).size(), 1);
}

TEST_F(TransmissaoSAT, PedidoDeCancelamento)
{
    QVariantMap cfe{{QStringLiteral("CM_CHA_VE"), QStringLiteral("CFe351705")},
                    {QStringLiteral("CM_INFO_DEST"), QStringLiteral("S")},
                    {QStringLiteral("CM_CPF_CNPJ"), QStringLiteral("123.456.789-09")}};
    EXPECT_EQ(TCtrSAT(*b.dm).GerarXMLCancelamento(cfe),
              s("<CFeCanc><infCFe chCanc=\"CFe351705\"><ide><CNPJ>16716114000172</CNPJ><signAC></signAC><numeroCaixa>001"
                "</numeroCaixa></ide><emit></emit><dest><CPF>12345678909</CPF></dest><total></total><infAdic></infAdic>"
                "</infCFe></CFeCanc>"));
}

namespace {

// Whether the RSA-SHA256 signature (Base64) of texto verifies with the company certificate's key.
bool assinaturaQrConfere(const QString& texto, const QString& assinatura)
{
    QTemporaryDir d;
    const auto grava = [&d](const char* nome, const QByteArray& bytes) {
        QFile f(d.filePath(QLatin1String(nome)));
        return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
    };
    QByteArray chave;
    if (ExecutaPrograma(QStringLiteral("openssl"),
                        {QStringLiteral("x509"), QStringLiteral("-in"), PkiFiscal().pasta + QStringLiteral("/cliente-empresa.pem"),
                         QStringLiteral("-pubkey"), QStringLiteral("-noout")},
                        &chave)
            != 0
        || !grava("pub.pem", chave) || !grava("texto", texto.toUtf8()) || !grava("assinatura", QByteArray::fromBase64(assinatura.toLatin1())))
        return false;
    QByteArray saida;
    return ExecutaPrograma(QStringLiteral("openssl"),
                           {QStringLiteral("dgst"), QStringLiteral("-sha256"), QStringLiteral("-verify"), d.filePath(QStringLiteral("pub.pem")),
                            QStringLiteral("-signature"), d.filePath(QStringLiteral("assinatura")), d.filePath(QStringLiteral("texto"))},
                           &saida)
           == 0;
}

// What xmlsec1 says of the CF-e's enveloped signature of infCFe; empty when it verifies.
QString erroAssinaturaCFe(const QString& xml)
{
    QTemporaryDir d;
    QFile f(d.filePath(QStringLiteral("cfe.xml")));
    if (!f.open(QIODevice::WriteOnly) || f.write(xml.toUtf8()) < 0)
        return QStringLiteral("not written");
    f.close();
    QByteArray saida;
    const int rc = ExecutaPrograma(QStringLiteral("xmlsec1"),
                                   {QStringLiteral("--verify"), QStringLiteral("--id-attr:Id"), QStringLiteral("infCFe"),
                                    QStringLiteral("--trusted-pem"), PkiFiscal().caPem, f.fileName()},
                                   &saida);
    return rc == 0 ? QString() : QString::fromUtf8(saida) + QLatin1Char('\n') + xml;
}

QString elemento(const QString& xml, const QString& nome)
{
    const qsizetype i = xml.indexOf(QLatin1Char('<') + nome + QLatin1Char('>'));
    const qsizetype f = xml.indexOf(QStringLiteral("</") + nome + QLatin1Char('>'), i);
    return i < 0 || f < 0 ? QString() : xml.mid(i + nome.size() + 2, f - i - nome.size() - 2);
}

} // namespace

// The device signs: the stored CF-e and its cancellation verify with xmlsec1 against the test
// authority, and each QR signature is the company key's RSA-SHA256 of key, moment, total and
// buyer's document, 344 characters.
TEST_F(TransmissaoSAT, CFeEQrAssinadosPeloSAT)
{
    emiteECancela();
    const QVariantMap l = linha();
    const QString venda = l.value(QStringLiteral("CM_XML_SAT")).toString();
    const QString canc = l.value(QStringLiteral("CM_XML_CANCELA")).toString();
    ASSERT_TRUE(venda.contains(QLatin1String("<Signature")));
    EXPECT_EQ(erroAssinaturaCFe(venda), QString());
    EXPECT_EQ(erroAssinaturaCFe(canc), QString());
    const QString chave = l.value(QStringLiteral("CM_CHA_VE")).toString().trimmed().mid(3);
    const QString qr = elemento(venda, QStringLiteral("assinaturaQRCODE"));
    EXPECT_EQ(qr.size(), 344);
    const QString base = chave + elemento(venda, QStringLiteral("dEmi")) + elemento(venda, QStringLiteral("hEmi"))
                         + elemento(venda, QStringLiteral("vCFe"));
    EXPECT_TRUE(assinaturaQrConfere(base, qr)) << base.toStdString();
    EXPECT_FALSE(assinaturaQrConfere(base + QLatin1Char('1'), qr));
    const QString chaveCanc = ExtratoSAT::ChaveCancelamento(canc);
    const QString baseCanc = chaveCanc + elemento(canc, QStringLiteral("dEmi")) + elemento(canc, QStringLiteral("hEmi"))
                             + elemento(canc, QStringLiteral("vCFe"));
    EXPECT_TRUE(assinaturaQrConfere(baseCanc, elemento(canc, QStringLiteral("assinaturaQRCODE")))) << baseCanc.toStdString();
    // A signed CF-e tampered with no longer verifies.
    QString mudado = venda;
    mudado.replace(QStringLiteral("<vCFe>21.00</vCFe>"), QStringLiteral("<vCFe>12.00</vCFe>"));
    ASSERT_NE(mudado, venda);
    EXPECT_NE(erroAssinaturaCFe(mudado), QString());
}

// The control window's tools over a prepared, then an issued and a cancelled CF-e: "Gerar
// arquivo" (nothing for a draft, then the key's file on one line), the menu's XML of the sale and
// of the cancellation, "Extrair LOG", "Salvar em *. CSV", "Imprimir Relação" as a PDF; the
// month, a bad period given back, and a name with a quote.
TEST_F(TransmissaoSAT, ControleArquivosLogRelacao)
{
    TFrmCtrSAT w(*b.dm);
    ASSERT_EQ(w.Grid->rowCount(), 1);
    w.Grid->setCurrentCell(0, 0);
    w.sPastaArquivos = pasta.filePath(QStringLiteral("xmls"));
    QDir().mkpath(w.sPastaArquivos);
    b.msg.respostas = {true};
    w.BtnGerarArquivo->click();
    EXPECT_EQ(b.msg.Textos().mid(1), (QStringList{s("Nenhum arquivo gerado."), s("NÃO foram gerados 1 dos SAT CF-e selecionados.")}));
    EXPECT_TRUE(QDir(w.sPastaArquivos).isEmpty());
    // No: nothing asked further, nothing written.
    b.msg.ditas.clear();
    w.BtnGerarArquivo->click();
    EXPECT_EQ(b.msg.Textos().size(), 1);

    ASSERT_TRUE(TTransmissaoSAT(*b.dm).Transmitir(iCodSAT));
    w.Filtra();
    w.Grid->setCurrentCell(0, 0);
    const QString chave = linha().value(QStringLiteral("CM_CHA_VE")).toString().trimmed();
    b.msg.ditas.clear();
    b.msg.respostas = {true};
    w.BtnGerarArquivo->click();
    EXPECT_EQ(b.msg.Textos().mid(1), QStringList{s("Foram gerados 1 arquivos.")});
    QFile gerado(QDir(w.sPastaArquivos).filePath(chave + QStringLiteral(".XML")));
    ASSERT_TRUE(gerado.open(QIODevice::ReadOnly));
    const QByteArray bytes = gerado.readAll();
    EXPECT_FALSE(bytes.contains('\n') || bytes.contains('\r'));
    EXPECT_EQ(QString::fromUtf8(bytes), linha().value(QStringLiteral("CM_XML_SAT")).toString().remove(QLatin1Char('\n')).remove(QLatin1Char('\r')));

    // The menu: no cancellation yet; the sale's XML saved, asked before replacing it.
    const QList<QAction*> menu = w.PopGrid->actions();
    ASSERT_EQ(menu.size(), 3);
    w.sCaminhoXml = pasta.filePath(QStringLiteral("um.xml"));
    b.msg.ditas.clear();
    menu[1]->trigger();
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Arquivo XML não encontrado.")});
    EXPECT_EQ(TCtrSAT(*b.dm).NomeXml(iCodSAT, true), QStringLiteral("CANCEL_CFE000000001"));
    menu[0]->trigger();
    EXPECT_EQ(b.msg.Textos().last(), s("Arquivo *.XML salvo com sucesso!"));
    EXPECT_TRUE(QFile::exists(w.sCaminhoXml));
    b.msg.ditas.clear();
    b.msg.respostas = {false};
    menu[0]->trigger();
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Já existe um arquivo no caminho selecionado, deseja substituí-lo?")});

    // The device's log: every call of this test in it.
    w.sCaminhoLog = pasta.filePath(QStringLiteral("LOG_SAT.txt"));
    b.msg.ditas.clear();
    w.BtnExtrairLog->click();
    EXPECT_EQ(b.msg.Textos().last(), s("Log gerado com sucesso.")) << b.msg.Textos().join(QLatin1Char('\n')).toStdString();
    QFile log(w.sCaminhoLog);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(log.readAll().contains("EnviarDadosVenda"));

    // The grid as CSV.
    w.sCaminhoCSV = pasta.filePath(QStringLiteral("lista.csv"));
    w.BtnCSV->click();
    QFile csv(w.sCaminhoCSV);
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QString textoCsv = Codificacao::DeWindows1252(csv.readAll());
    EXPECT_TRUE(textoCsv.startsWith(s("Nome;CPF/CNPJ;Número;Data;Ambiente;Situação;Valor CF-e"))) << textoCsv.toStdString();
    EXPECT_TRUE(textoCsv.contains(QLatin1String(";000001;"))) << textoCsv.toStdString();
    EXPECT_TRUE(textoCsv.contains(s(";EMITIDO;21,00"))) << textoCsv.toStdString();

    // The list's report, as a PDF of the same report the preview shows.
    bool relacao = false;
    const QString pdf = pasta.filePath(QStringLiteral("relacao"));
    w.MostraRelacao = [&](TFrmDMImpCtrSAT& imp) {
        relacao = imp.GerarPDF(pdf);
        EXPECT_EQ(imp.sTotal, QStringLiteral("21,00"));
    };
    w.BtnImprimirRelacao->click();
    ASSERT_TRUE(relacao);
    const QString texto = Pdf::Texto(pasta.filePath(QStringLiteral("RELACAO.PDF")));
    for (const QString& esperado : {s("Ctlr. de SAT CF-e"), s("Data Emissão"), s("000001"), s("EMITIDO"), s("Total R$:"),
                                    QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")), s("21,00")})
        EXPECT_TRUE(texto.contains(esperado)) << esperado.toStdString() << "\n" << texto.toStdString();

    // Cancelled: the menu's cancellation XML, and "Gerar arquivo" writes the cancellation CF-e.
    b.msg.respostas = {true};
    ASSERT_TRUE(TCtrSAT(*b.dm).CancelarUltimo());
    w.Filtra();
    w.Grid->setCurrentCell(0, 0);
    w.sCaminhoXml = pasta.filePath(QStringLiteral("canc.xml"));
    menu[1]->trigger();
    QFile canc(w.sCaminhoXml);
    ASSERT_TRUE(canc.open(QIODevice::ReadOnly));
    EXPECT_TRUE(canc.readAll().startsWith("<CFeCanc>"));
    b.msg.respostas = {true};
    w.BtnGerarArquivo->click();
    gerado.close();
    ASSERT_TRUE(gerado.open(QIODevice::ReadOnly));
    EXPECT_TRUE(gerado.readAll().startsWith("<CFeCanc>"));

    // The period: February of a leap year ends on the 29th; a start after the end is told and
    // given back; a name with a quote filters to nothing without breaking the query.
    w.EdtDe->setDate(QDate(2028, 1, 10));
    w.EdtAte->setDate(QDate(2028, 12, 31));
    w.MesChange(1);
    EXPECT_EQ(w.EdtDe->date(), QDate(2028, 2, 1));
    EXPECT_EQ(w.EdtAte->date(), QDate(2028, 2, 29));
    b.msg.ditas.clear();
    w.EdtDe->setDate(QDate(2028, 3, 1));
    w.DataEditada(w.EdtDe);
    EXPECT_EQ(b.msg.Textos(), QStringList{s("A data \"DE\" não pode ser maior que a data \"ATÉ\".")});
    EXPECT_EQ(w.EdtDe->date(), QDate(2028, 2, 1));
    w.EdtDe->setDate(QDate::currentDate().addDays(-1));
    w.EdtAte->setDate(QDate::currentDate());
    w.DataEditada(w.EdtAte);
    EXPECT_EQ(w.Grid->rowCount(), 1);
    EXPECT_EQ(w.CmbMes->currentIndex(), w.EdtDe->date().month() - 1);
    w.EdtDestinatario->setText(QStringLiteral("D'AVILA"));
    w.Filtra();
    EXPECT_EQ(w.Grid->rowCount(), 0);
    b.msg.ditas.clear();
    w.BtnImprimirRelacao->click();
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Nenhum SAT CF-e selecionado!")});
    // The cancellation too, sending nothing.
    b.msg.ditas.clear();
    w.BtnCancelar->click();
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Nenhum CF-e selecionado.")});
    EXPECT_EQ(sim.Chamadas(QStringLiteral("CancelarUltimaVenda")), 1);
}

namespace {

// The boxes of two stations of one program, kept apart from each other's threads.
class TCaixasSATJuntas : public ICaixasSAT {
public:
    void Espera(TDMPrincipal&, const QString&) override {}
    void FimEspera() override {}
    void Retorno(TDMPrincipal&, const QString& sTitulo, const QStringList&) override
    {
        const QMutexLocker l(&m_mutex);
        titulos << sTitulo;
    }
    QStringList titulos;

private:
    QMutex m_mutex;
};

} // namespace

// A send in course keeps a second "Transmitir" off the draft: told, nothing sent; once it is older
// than a send can last (its station died in it), the session is asked first, then the draft goes.
// Two stations pressing "Transmitir" on one draft at once: one CF-e.
TEST_F(TransmissaoSAT, EnvioEmCursoNaoEmiteDuasVezes)
{
    b.Sql(QStringLiteral("UPDATE TAB_SAT_CFE SET CM_NUM_SESSAO = 5, CM_DAT_SESSAO = CURRENT_TIMESTAMP WHERE CM_COD_SAT_CFE = ?"), {iCodSAT});
    EXPECT_FALSE(TTransmissaoSAT(*b.dm).Transmitir(iCodSAT));
    EXPECT_EQ(b.msg.Textos().last(),
              s("Esse SAT CF-e está sendo transmitido em outra estação. Aguarde a resposta do SAT e tente novamente."));
    EXPECT_EQ(sim.Chamadas(QStringLiteral("EnviarDadosVenda")) + sim.Chamadas(QStringLiteral("ConsultarNumeroSessao")), 0);
    b.Sql(QStringLiteral("UPDATE TAB_SAT_CFE SET CM_DAT_SESSAO = DATEADD(-%1 SECOND TO CURRENT_TIMESTAMP) WHERE CM_COD_SAT_CFE = ?")
              .arg(TTransmissaoSAT::kSegundosEnvio + 1),
          {iCodSAT});
    ASSERT_TRUE(TTransmissaoSAT(*b.dm).Transmitir(iCodSAT)) << b.msg.Textos().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(sim.Chamadas(QStringLiteral("ConsultarNumeroSessao")), 1);
    EXPECT_EQ(sim.Chamadas(QStringLiteral("EnviarDadosVenda")), 1);
    const QVariantMap l = linha();
    EXPECT_TRUE(l.value(QStringLiteral("CM_NUM_SESSAO")).isNull());
    EXPECT_TRUE(l.value(QStringLiteral("CM_DAT_SESSAO")).isNull());

    // Two stations at once on a new draft, the device slow to answer.
    b.Sql(QStringLiteral("UPDATE TAB_SAT_CFE SET CM_COD_FATURA = -1 WHERE CM_COD_SAT_CFE = ?"), {iCodSAT});
    b.msg.respostas = {false};
    const int novo = GeraSAT::Gera(*b.dm, QStringLiteral("OS:7;"), true, true, FixturaNFe::kClienteOrdem, 70, {}, {});
    ASSERT_GT(novo, iCodSAT);
    sim.Cenario({QStringLiteral("EnviarDadosVenda=atraso 1500")});
    TCaixasSATJuntas juntas;
    TLigaCaixasSAT ligaJuntas{juntas};
    std::atomic<int> emitidos{0};
    const std::vector<std::string> erros = EstacoesJuntas(2, [&](TDMPrincipal& dm, int) {
        if (TTransmissaoSAT(dm).Transmitir(novo))
            ++emitidos;
    });
    for (const std::string& e : erros)
        EXPECT_EQ(e, std::string());
    EXPECT_EQ(sim.Chamadas(QStringLiteral("EnviarDadosVenda")), 2); // the first draft's and this one's
    EXPECT_EQ(emitidos.load(), 1);
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT CM_STA_TUS FROM TAB_SAT_CFE WHERE CM_COD_SAT_CFE = ?"), {novo}).toString().trimmed(),
              QLatin1String("EM"));
    EXPECT_EQ(sim.Estado(QStringLiteral("ultimoNumero")), QLatin1String("2"));
}

// "Carregar" beside "Total Aproximado de Tributos:": the item's origin and NCM required, the
// IBPT share of the NCM or its shorter prefixes, national or imported by the origin, asked before
// a share it has is replaced.
TEST_F(TransmissaoSAT, CarregaTributosAproximados)
{
    b.Sql(QStringLiteral("INSERT INTO TAB_NCM_IBPT (CM_COD_IBPT, CM_NCM, CM_ALQ_NAC, CM_ALQ_IMP, CM_ALQ_UF) "
                         "VALUES (1, '870830', 13.45, 17.20, 18.00)"));
    const int item = b.Valor(QStringLiteral("SELECT MIN(CM_COD_ITEM_SAT) FROM TAB_ITEM_SAT WHERE CM_COD_SAT_CFE = ?"), {iCodSAT}).toInt();
    const struct {
        const char *origem, *ncm;
        double antes;
        bool resposta, ok;
        const char* aviso;
        double depois;
    } casos[] = {
        {"", "87083090", 0, false, false, "A ORIGEM do produto deve ser informada.", 0},
        {"0", "", 0, false, false, "O NCM do produto deve estar preenchido.", 0},
        {"0", "87083090", 0, false, true, "Valor atualizado com sucesso.", 31.45},
        {"1", "87083090", 5, true, true, "Valor atualizado com sucesso.", 35.20},
        {"1", "87083090", 5, false, false, "A porcentagem atual será substituída. Deseja continuar?", 5},
        {"0", "99999999", 0, false, false, "A % aproximada de tributos não foi encontrada.", 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.origem) + "/" + c.ncm);
        b.Sql(QStringLiteral("UPDATE TAB_ITEM_SAT SET CM_ORI_GEM = ?, CM_NCM = ?, CM_POR_CNT_TRIB = ? WHERE CM_COD_ITEM_SAT = ?"),
              {QLatin1String(c.origem), QLatin1String(c.ncm), c.antes, item});
        b.msg.ditas.clear();
        b.msg.respostas = {c.resposta};
        EXPECT_EQ(TPrepDocSAT(*b.dm, iCodSAT).CarregaTribAprox(item), c.ok);
        EXPECT_EQ(b.msg.Textos().last(), s(c.aviso));
        EXPECT_DOUBLE_EQ(b.Valor(QStringLiteral("SELECT CM_POR_CNT_TRIB FROM TAB_ITEM_SAT WHERE CM_COD_ITEM_SAT = ?"), {item}).toDouble(),
                         c.depois);
    }
}

// "Carregar" on an issued CF-e, and on one cancelled after it, changes none of its items.
TEST_F(TransmissaoSAT, CarregaTributosNaoMudaOEmitido)
{
    b.Sql(QStringLiteral("INSERT INTO TAB_NCM_IBPT (CM_COD_IBPT, CM_NCM, CM_ALQ_NAC, CM_ALQ_IMP, CM_ALQ_UF) "
                         "VALUES (1, '870830', 13.45, 17.20, 18.00)"));
    const int item = b.Valor(QStringLiteral("SELECT MIN(CM_COD_ITEM_SAT) FROM TAB_ITEM_SAT WHERE CM_COD_SAT_CFE = ?"), {iCodSAT}).toInt();
    ASSERT_TRUE(TTransmissaoSAT(*b.dm).Transmitir(iCodSAT));
    b.Sql(QStringLiteral("UPDATE TAB_ITEM_SAT SET CM_ORI_GEM = '0', CM_NCM = '87083090', CM_POR_CNT_TRIB = 0 WHERE CM_COD_ITEM_SAT = ?"),
          {item});
    for (const char* status : {"EM", "CN"}) {
        SCOPED_TRACE(status);
        b.Sql(QStringLiteral("UPDATE TAB_SAT_CFE SET CM_STA_TUS = ? WHERE CM_COD_SAT_CFE = ?"), {QLatin1String(status), iCodSAT});
        b.msg.ditas.clear();
        EXPECT_FALSE(TPrepDocSAT(*b.dm, iCodSAT).CarregaTribAprox(item));
        EXPECT_EQ(b.msg.Textos(), QStringList{s("Esse SAT já foi emitido.")});
        EXPECT_DOUBLE_EQ(b.Valor(QStringLiteral("SELECT CM_POR_CNT_TRIB FROM TAB_ITEM_SAT WHERE CM_COD_ITEM_SAT = ?"), {item}).toDouble(), 0);
    }
}

// "Alterar dados" opens the customer register on the CF-e's customer.
TEST_F(TransmissaoSAT, AlterarDadosAbreOCadastroNoClienteDoCFe)
{
    Janelas::TEscopo escopo;
    QVariant aberto;
    const Janelas::TRegistro cadastro(QStringLiteral("TFrmNovoCadcli"), [&](TDMPrincipal&, QWidget* pai) -> QDialog* {
        auto* d = new QDialog(pai);
        QTimer::singleShot(0, d, [&aberto, d] {
            aberto = d->property("iCodAbre");
            d->accept();
        });
        return d;
    });
    TFrmPrepDocSAT w(*b.dm);
    w.DefineCodSAT(iCodSAT);
    w.show();
    w.BtnAlterarDados->click();
    EXPECT_EQ(aberto.toInt(), FixturaNFe::kClienteOrdem) << b.msg.Textos().join(QLatin1Char('\n')).toStdString();
}

// "PREPARAR DOC SAT CF-e" edits the draft page by page: a change waits for "Salvar" (nothing is
// sent meanwhile), the quick fills reach every product, a payment is added and removed, and a
// declined validation shows its list instead of sending.
TEST_F(TransmissaoSAT, JanelaEditaORascunho)
{
    TFrmPrepDocSAT w(*b.dm);
    w.DefineCodSAT(iCodSAT);
    ASSERT_EQ(w.GridProdutos->model()->rowCount(), 1);
    EXPECT_FALSE(w.BtnSalvar->isEnabled());
    // Shown, as the user sees it: the grids' current rows follow their registers.
    w.show();
    QTest::qWait(20);

    // The buyer: the box and the typed document wait for "Salvar".
    w.ChkInformar->click();
    DigitaEm(w.EdtCpfCnpj, QStringLiteral("11144477735"));
    DigitaEm(w.EdtNomeDest, QStringLiteral("ANA"));
    EXPECT_TRUE(w.BtnSalvar->isEnabled());
    b.msg.ditas.clear();
    w.BtnTransmitir->click();
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Salve as alterações do SAT antes de transmitir.")});
    EXPECT_EQ(status(), QLatin1String("PR"));
    w.BtnSalvar->click();
    EXPECT_FALSE(w.BtnSalvar->isEnabled()) << b.msg.Textos().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(linha().value(QStringLiteral("CM_INFO_DEST")).toString(), QLatin1String("S"));
    EXPECT_EQ(linha().value(QStringLiteral("CM_CPF_CNPJ")).toString(), QLatin1String("11144477735"));

    // Quick fills over every product.
    const auto item = [&](const char* col) {
        return b.Valor(QStringLiteral("SELECT %1 FROM TAB_ITEM_SAT WHERE CM_COD_SAT_CFE = ?").arg(QLatin1String(col)), {iCodSAT})
            .toString()
            .trimmed();
    };
    DigitaEm(w.EdtDefCFOP, QStringLiteral("5405"));
    b.msg.ditas.clear();
    b.msg.respostas = {true};
    QTest::keyClick(w.EdtDefCFOP, Qt::Key_Return);
    EXPECT_EQ(item("CM_CFOP"), QLatin1String("5405")) << b.msg.Textos().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(b.msg.Textos().last(), s("O CFOP foi aplicado a todos os produtos do SAT CF-e."));
    const struct {
        const char* cst;
        const char* aviso;
        const char* guardado;
    } csts[] = {{"99", "O CSOSN informado está incorreto.", "5405"}, {"102", "O CSOSN foi aplicado a todos os produtos do SAT CF-e.", "102"}};
    for (const auto& c : csts) {
        DigitaEm(w.EdtDefCST, QString::fromLatin1(c.cst));
        b.msg.ditas.clear();
        b.msg.respostas = {true};
        QTest::keyClick(w.EdtDefCST, Qt::Key_Return);
        EXPECT_EQ(b.msg.Textos().last(), s(c.aviso)) << c.cst;
    }
    EXPECT_EQ(item("CM_CST"), QLatin1String("102"));

    // The current product's own field.
    auto* ncm = w.findChild<QLineEdit*>(QStringLiteral("EdtNCMProd"));
    ASSERT_TRUE(ncm);
    DigitaEm(ncm, QStringLiteral("87089990"));
    w.BtnSalvar->click();
    EXPECT_EQ(item("CM_NCM"), QLatin1String("87089990"));

    // A payment added in the grid, then each removal.
    const int antes = b.Valor(QStringLiteral("SELECT COUNT(*) FROM TAB_PGT_SAT WHERE CM_COD_SAT_CFE = ?"), {iCodSAT}).toInt();
    w.BtnIncluirPgt->click();
    QAbstractItemModel* m = w.GridPagamentos->model();
    ASSERT_EQ(m->rowCount(), antes + 1) << b.msg.Textos().join(QLatin1Char(0x7c)).toStdString();
    ASSERT_TRUE(m->setData(m->index(antes, 0), QStringLiteral("5,00")));
    ASSERT_TRUE(m->setData(m->index(antes, 1), QStringLiteral("3")));
    EXPECT_TRUE(w.BtnSalvarPgt->isEnabled());
    w.BtnSalvarPgt->click();
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT COUNT(*) FROM TAB_PGT_SAT WHERE CM_COD_SAT_CFE = ? AND CM_COD_FOR_PGT = '3' AND "
                                     "CM_VAL_PGT = 5"),
                      {iCodSAT})
                  .toInt(),
              1)
        << b.msg.Textos().join(QLatin1Char('\n')).toStdString();
    w.GridPagamentos->setCurrentIndex(m->index(antes, 0));
    b.msg.ditas.clear();
    b.msg.respostas = {true};
    w.BtnExcluirPgt->click();
    EXPECT_EQ(b.msg.Textos().last(), s("O pagamento foi excluído com sucesso"));
    b.msg.respostas = {true};
    w.BtnExcluirTodosPgt->click();
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT COUNT(*) FROM TAB_PGT_SAT WHERE CM_COD_SAT_CFE = ?"), {iCodSAT}).toInt(), 0);
    b.msg.ditas.clear();
    w.BtnExcluirTodosPgt->click();
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Nenhum pagamento para ser excluído.")});

    // No payment left: the validation has its say, and No shows its list without sending.
    b.msg.ditas.clear();
    b.msg.respostas = {false};
    w.BtnTransmitir->click();
    EXPECT_EQ(b.msg.Textos().value(0).left(15), s("ATENÇÃO !!!\rPod"));
    EXPECT_EQ(w.PgcSAT->currentWidget(), w.TabValidacao);
    EXPECT_GT(w.LstValidacao->count(), 0);
    EXPECT_EQ(status(), QLatin1String("PR"));

    // "Salvar como..." writes the sale XML made from the rows as they stand.
    w.sCaminhoXML = pasta.filePath(QStringLiteral("venda.xml"));
    w.SalvarXmlComo();
    QFile xml(w.sCaminhoXML);
    ASSERT_TRUE(xml.open(QIODevice::ReadOnly));
    const QByteArray corpo = xml.readAll();
    EXPECT_TRUE(corpo.contains("<CPF>11144477735</CPF>")) << corpo.left(600).toStdString();
    EXPECT_TRUE(corpo.contains("<CFOP>5405</CFOP>"));
}

// Once the device signed it, the CF-e's rows are what it signed: every edit is refused.
TEST_F(TransmissaoSAT, JanelaNaoEditaOEmitido)
{
    ASSERT_TRUE(TTransmissaoSAT(*b.dm).Transmitir(iCodSAT));
    const QString nome = linha().value(QStringLiteral("CM_NOME_DEST")).toString();
    TFrmPrepDocSAT w(*b.dm);
    w.DefineCodSAT(iCodSAT);
    b.msg.ditas.clear();
    DigitaEm(w.EdtNomeDest, QStringLiteral("OUTRO"));
    EXPECT_TRUE(b.msg.Textos().contains(s("Esse SAT já foi emitido."))) << b.msg.Textos().join(QLatin1Char('\n')).toStdString();
    w.BtnSalvar->click();
    EXPECT_EQ(linha().value(QStringLiteral("CM_NOME_DEST")).toString(), nome);
    b.msg.ditas.clear();
    w.BtnIncluirPgt->click();
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Esse SAT já foi emitido.")});
    b.msg.ditas.clear();
    w.BtnTransmitir->click();
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Esse SAT já foi emitido.")});
}

// The ISSQN page of a service item shows the place of the tax by its name; the item keeps the
// IBGE code, and the quick fill's choice is shown by its name too.
TEST_F(TransmissaoSAT, JanelaMostraOMunicipioDoISSQNPeloNome)
{
    b.Sql(QStringLiteral("INSERT INTO TAB_ITEM_SAT (CM_COD_ITEM_SAT, CM_COD_SAT_CFE, CM_TIP_ITEM, CM_NUM_ITEM, CM_DES_PROD, CM_QTD, "
                         "CM_VAL_UNI, CM_COD_MUN_ISSQN) VALUES (9001, ?, 'SV', 2, 'ALINHAMENTO', 1, 50, '2927408')"),
          {iCodSAT});
    b.Sql(QStringLiteral("UPDATE TAB_CAD_CLI SET CM_COD_MUN = '3550308' WHERE CM_COD_CLI = ?"), {FixturaNFe::kClienteOrdem});
    TFrmPrepDocSAT w(*b.dm);
    w.DefineCodSAT(iCodSAT);
    w.show();
    QCoreApplication::processEvents();
    auto* mun = w.findChild<QLineEdit*>(QStringLiteral("EdtMunISSQN"));
    ASSERT_TRUE(mun);
    EXPECT_EQ(mun->text(), s("Salvador"));
    EXPECT_TRUE(mun->isReadOnly());
    auto* dest = w.findChild<QPushButton*>(QStringLiteral("BtnMunDestinatario"));
    ASSERT_TRUE(dest);
    dest->click();
    EXPECT_EQ(mun->text(), s("São Paulo")) << b.msg.Textos().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT CM_COD_MUN_ISSQN FROM TAB_ITEM_SAT WHERE CM_COD_ITEM_SAT = 9001")).toString().trimmed(),
              QLatin1String("3550308"));
}

// "Gerar arquivo" exports the CF-e the grid shows: a search typed and not applied changes nothing,
// one applied with Enter is what the grid and the export follow.
TEST_F(TransmissaoSAT, GerarArquivoExportaOQueAGradeMostra)
{
    ASSERT_TRUE(TTransmissaoSAT(*b.dm).Transmitir(iCodSAT));
    TFrmCtrSAT w(*b.dm);
    ASSERT_EQ(w.Grid->rowCount(), 1);
    const QString chave = linha().value(QStringLiteral("CM_CHA_VE")).toString().trimmed();
    const struct {
        const char* caso;
        bool bAplica;
        int linhas;
        const char* aviso;
    } casos[] = {
        {"digitada sem Enter", false, 1, "Foram gerados 1 arquivos."},
        {"aplicada", true, 0, "Nenhum arquivo gerado."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        w.sPastaArquivos = pasta.filePath(QString::fromLatin1(c.caso));
        QDir().mkpath(w.sPastaArquivos);
        DigitaEm(w.EdtDestinatario, QStringLiteral("NINGUEM COM ESSE NOME"));
        if (c.bAplica)
            QTest::keyClick(w.EdtDestinatario, Qt::Key_Return);
        ASSERT_EQ(w.Grid->rowCount(), c.linhas);
        b.msg.ditas.clear();
        b.msg.respostas = {true};
        w.BtnGerarArquivo->click();
        EXPECT_EQ(b.msg.Textos().mid(1), QStringList{s(c.aviso)});
        EXPECT_EQ(QFile::exists(QDir(w.sPastaArquivos).filePath(chave + QStringLiteral(".XML"))), c.linhas == 1);
        EXPECT_EQ(w.Grid->rowCount(), c.linhas);
    }
}
