// The order's prints: the report module's rows, layout choice and PDFs, the pick-up declaration,
// and the text layouts as golden bytes.
#include "BaseOs.h"

#include "orders/FrmDMImpOs.h"
#include "orders/ImpOs.h"
#include "orders/OpcoesOs.h"
#include "reports/Relatorio.h"
#include "context/DMPrincipal.h"
#include "core/Instalacao.h"
#include "ui/PrintGNRDialog.h"
#include "core/Utf8.h"
#include "support/Ambiente.h"
#include "support/Pdf.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using BaseOs::Executa;

namespace {

constexpr int kOsImp = 4101;
constexpr int kCliImp = 4102;

class TFixtureImpressaoOs : public ::testing::Test {
protected:
    TTesteBanco b;
    QTemporaryDir pasta;

    // One order with two products, two services, a defect, a message, a long remark and payments
    // of its invoice; products 50,00 and services 50,00 with a general discount of 10,00.
    void SetUp() override
    {
        BaseOs::EmpresaModelo(b); // [optorc] shared with the budget's print tests
        BaseOs::ClienteJoao(b, kCliImp);
        Executa(b, s("INSERT INTO TAB_CAD_MSG (CM_COD_MSG, CM_MSG) VALUES (41, 'VOLTE SEMPRE')"));
        Executa(b, s("INSERT INTO TAB_CAD_OS (CM_COD_OS, CM_TIP, CM_NUM_OS, CM_STA_TUS, CM_COD_CLI, CM_NOM_CLI, CM_VEC, CM_COR_VEC, "
                     "CM_ANO_VEC, CM_PLC_VEC, CM_KM_OS, CM_PRI_OS, CM_DAT_ENT, CM_DAT_SAI, CM_VAL_PCS, CM_VAL_SVS, CM_DES_PC, "
                     "CM_DES_SV, CM_VAL_DES, CM_VAL_TOT, CM_COD_FUN, CM_COD_MSG, CM_OBS_IMP, CM_MES_GAR, CM_KM_GAR, "
                     "CM_NOM_DECLARACAO, CM_CPF_DECLARACAO) VALUES (?, 'OS', 1234, 'EM ABERTO', ?, 'JOÃO DA SILVA', "
                     "'GOL 1.0', 'PRATA', '2015', 'ABC1D23', '85000', '12', '2026-03-02', '2026-03-05', 50, 50, 0, 0, 10, 90, "
                     "-1, 41, ?, '3 MESES', '5000', 'MARIA SOUZA', '222.333.444-05')"),
                {kOsImp, kCliImp, s("TROCAR A CORREIA DENTADA NA PROXIMA REVISAO. ") + s("OBSERVACAO LONGA ").repeated(8)});
        produto(1, s("FLT01"), s("FILTRO DE OLEO"), s("PÇ"), 2, 10);
        produto(2, s("OLE5W30"), s("OLEO 5W30 SINTETICO"), s("LT"), 2.5, 12);
        servico(1, s("TROCA DE OLEO"), 1, 20);
        servico(2, s("ALINHAMENTO"), 1, 30);
        Executa(b, s("INSERT INTO TAB_CAD_DEF (CM_COD_DEF, CM_COD_OS, CM_OBS_OS) VALUES (1, ?, 'BARULHO NA SUSPENSAO')"), {kOsImp});
        Executa(b, s("INSERT INTO TAB_FATURA (CM_COD_FATURA, CM_NUM_ERO, CM_COD_CLI) VALUES (71, 555, ?)"), {kCliImp});
        Executa(b, s("INSERT INTO TAB_ITENS_FATURA (CM_COD_ITEM_FATURA, CM_COD_FATURA, CM_TIP_DOC, CM_COD_OS) VALUES (1, 71, 'OS', ?)"),
                {kOsImp});
        pagamento(s("DIN"), 40, s("S"));
        pagamento(s("CHQ"), 50, s("N"));
    }
    void produto(int i, const QString& cod, const QString& des, const QString& un, double q, double unit)
    {
        Executa(b, s("INSERT INTO TAB_PEC_OS (CM_COD_POS, CM_COD_OS, CM_NUM_OS, CM_TIP, CM_COD_EST, CM_COD_PEC, CM_DES_PEC, CM_UNI_PEC, "
                     "CM_QTD_POS, CM_VAL_UNI, CM_VAL_TOT, CM_COD_FUN) VALUES (?, ?, 1234, 'OS', -1, ?, ?, ?, ?, ?, ?, -1)"),
                {kOsImp * 10 + i, kOsImp, cod, des, un, q, unit, q * unit});
    }
    void servico(int i, const QString& des, int q, double unit)
    {
        Executa(b, s("INSERT INTO TAB_SVC_OS (CM_COD_SOS, CM_COD_OS, CM_NUM_OS, CM_TIP, CM_COD_SV, CM_COD_SVS, CM_DES_SOS, CM_TIP_SV, "
                     "CM_QTD_SV, CM_VAL_SVS, CM_VAL_TOT, CM_COD_FUN) VALUES (?, ?, 1234, 'OS', ?, ?, ?, 'MECANICA', ?, ?, ?, -1)"),
                {kOsImp * 10 + i, kOsImp, i, s("SV0%1").arg(i), des, q, unit, q * unit});
    }
    void pagamento(const QString& tipo, double valor, const QString& baixa)
    {
        Executa(b, s("INSERT INTO TAB_PGT_VND (CM_COD_PGT, CM_TIP_PGT, CM_VAL_PGT, CM_COD_CLI, CM_COD_FATURA, CM_BAX_PGT, CM_DAT_PGT, "
                     "CM_BOM_PAR, CM_NUM_CHQ, CM_NOM_BCO, CM_NUM_AGC) VALUES (GEN_ID(GEN_COD_PGT, 1), ?, ?, ?, 71, ?, '2026-03-05', "
                     "'2026-04-05', '000123', 'BANCO X', '0001')"),
                {tipo, valor, kCliImp, baixa});
    }
    // The order's text print as bytes, written to a file path as a printer would receive it.
    QByteArray texto(ImpOs::TLayoutTexto layout, TCentavos dDiaria = {}, int iPula = 3)
    {
        ImpOs::TDadosTexto d = ImpOs::Carrega(*b.dm, kOsImp);
        d.emissao = QDateTime(QDate(2026, 3, 5), QTime(10, 0));
        const QString arq = pasta.filePath(s("saida.prn"));
        QFile::remove(arq);
        TPrintGNRDialog imp;
        imp.PortaPar = arq;
        ImpOs::Imprime(imp, layout, d, dDiaria, iPula);
        QFile f(arq);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }
};

QString pdfTexto(const QString& pdf, int* paginas = nullptr)
{
    const QString t = Pdf::Texto(pdf);
    if (paginas)
        *paginas = int(t.count(QLatin1Char('\f')));
    return t;
}

// The golden file of a text layout; QUELLOX_GRAVA_GOLDEN=1 writes it anew after a reviewed change.
void confereGolden(const QByteArray& bytes, const char* nome)
{
    const QString arq = s(QUELLOX_SOURCE_DIR "/tests/fixtures/impressao_os/") + s(nome);
    if (qEnvironmentVariableIsSet("QUELLOX_GRAVA_GOLDEN")) {
        QFile f(arq);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return;
    }
    QFile f(arq);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << nome;
    EXPECT_EQ(bytes, f.readAll()) << nome;
}

QStringList linhasImpressaoOs(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes).split(s("\r\n"));
}

} // namespace

// The layout of each print kind: the stub, discount and letterhead count only where the kind has
// such variants.
TEST(ImpressaoOsLayout, EscolhaPorTipo)
{
    struct TCaso {
        ImpOS tipo;
        bool desc, canhoto, timbrado;
        const char* layout;
    };
    const TCaso casos[] = {
        {ImpOS::OSInteira, false, false, false, "OSInteira"},
        {ImpOS::OSInteira, false, false, true, "OSInteiraTimbrado"},
        {ImpOS::OSInteira, false, true, false, "OSInteiraCanhoto"},
        {ImpOS::OSInteira, false, true, true, "OSInteiraCanhotoTimbrado"},
        {ImpOS::OSInteira, true, false, false, "OSInteiraDesconto"},
        {ImpOS::OSInteira, true, false, true, "OSInteiraDescontoTimbrado"},
        {ImpOS::OSInteira, true, true, false, "OSInteiraCanhotoDesconto"},
        {ImpOS::OSInteira, true, true, true, "OSInteiraCanhotoDescontoTimbrado"},
        {ImpOS::OSEconomica, false, false, true, "OSEconomica"},
        {ImpOS::OSEconomica, false, true, true, "OSEconomicaCanhoto"},
        {ImpOS::OSEconomica, true, false, false, "OSEconomicaDesconto"},
        {ImpOS::OSEconomica, true, true, true, "OSEconomicaCanhotoDesconto"},
        {ImpOS::OSInterna, true, true, true, "OSInterna"},
        {ImpOS::OSReduzida, true, true, true, "OSReduzida"},
        {ImpOS::OSSeguradora, true, true, true, "OSSeguradora"},
    };
    for (const TCaso& c : casos) {
        EXPECT_EQ(TFrmDMImpOS::Layout(c.tipo, c.desc, c.canhoto, c.timbrado), s(c.layout)) << c.layout;
        QString erro;
        EXPECT_TRUE(TLayoutRelatorio::Carrega(s(c.layout), erro).has_value()) << c.layout << " " << erro.toStdString();
    }
}

// Timbrado.ini in the installation folder turns the full page to its letterhead file, never the
// economy one.
TEST_F(TFixtureImpressaoOs, TimbradoIni)
{
    TFrmDMImpOS m(*b.dm);
    m.TipoImpressao = ImpOS::OSInteira;
    m.bDeclaracao = true;
    EXPECT_EQ(m.LayoutEscolhido(), s("OSInteiraCanhoto"));
    QFile f(Instalacao::Arquivo(s("Timbrado.ini")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    EXPECT_EQ(m.LayoutEscolhido(), s("OSInteiraCanhotoTimbrado"));
    m.TipoImpressao = ImpOS::OSEconomica;
    EXPECT_EQ(m.LayoutEscolhido(), s("OSEconomicaCanhoto"));
    QFile::remove(Instalacao::Arquivo(s("Timbrado.ini")));
}

// Line discounts: a general discount spreads over products and services by their share (10,00 of
// 100,00 is 10 % off every line); a products discount applies to the products alone, beside their
// share of a general one. The lines' net values add up to what the document charges. Payments of
// the invoice, and the portfolio row.
TEST_F(TFixtureImpressaoOs, PercentuaisEPagamentos)
{
    struct TCaso {
        double desPc, desSv, des;
        double percPc, percSv;
    };
    const TCaso casos[] = {{0, 0, 10, 10, 10}, {5, 0, 0, 10, 0}, {0, 10, 0, 0, 20}, {0, 0, 0, 0, 0}, {5, 0, 10, 20, 10}};
    for (const TCaso& c : casos) {
        Executa(b, s("UPDATE TAB_CAD_OS SET CM_DES_PC = ?, CM_DES_SV = ?, CM_VAL_DES = ? WHERE CM_COD_OS = ?"),
                {c.desPc, c.desSv, c.des, kOsImp});
        TFrmDMImpOS m(*b.dm);
        m.iCodOS = kOsImp;
        m.CarregaDados();
        ASSERT_EQ(m.Produtos.size(), 2);
        ASSERT_EQ(m.Servicos.size(), 2);
        for (const QVariantMap& l : m.Produtos) {
            EXPECT_NEAR(l.value(s("PercDesconto")).toDouble(), c.percPc, 1e-9);
            EXPECT_NEAR(l.value(s("ValLiq")).toDouble(), l.value(s("CM_VAL_TOT")).toDouble() * (100 - c.percPc) / 100, 1e-9);
        }
        double liquidos = 0;
        for (const QVariantMap& l : m.Produtos)
            liquidos += l.value(s("ValLiq")).toDouble();
        for (const QVariantMap& l : m.Servicos) {
            EXPECT_NEAR(l.value(s("PercDesconto")).toDouble(), c.percSv, 1e-9);
            liquidos += l.value(s("ValLiq")).toDouble();
        }
        EXPECT_NEAR(liquidos, 100 - c.desPc - c.desSv - c.des, 1e-9);
        EXPECT_DOUBLE_EQ(m.Os.value(s("Descontos")).toDouble(), c.desPc + c.desSv + c.des);
        EXPECT_TRUE(m.Pagamentos.isEmpty()); // not asked for
    }
    TFrmDMImpOS m(*b.dm);
    m.iCodOS = kOsImp;
    m.bImpPgt = true;
    m.CarregaDados();
    ASSERT_EQ(m.Pagamentos.size(), 2);
    EXPECT_EQ(m.sNumFatura, s("555"));
    EXPECT_EQ(m.Pagamentos[0].value(s("tipopgt")).toString(), s("DINHEIRO"));
    EXPECT_EQ(m.Pagamentos[0].value(s("bompar")).toString(), s("---"));
    EXPECT_EQ(m.Pagamentos[0].value(s("situ")).toString(), s("RECEBIDO"));
    EXPECT_EQ(m.Pagamentos[1].value(s("tipopgt")).toString(), s("CHEQUE"));
    EXPECT_EQ(m.Pagamentos[1].value(s("Detalhes")).toString(), s("Nº: 000123 - BANCO X Ag: 0001"));
    EXPECT_EQ(m.Pagamentos[1].value(s("bompar")).toString(), s("05/04/2026"));
    EXPECT_EQ(m.Pagamentos[1].value(s("situ")).toString(), s("À RECEBER"));

    // No invoice, status "CARTEIRA": the portfolio row alone.
    Executa(b, s("DELETE FROM TAB_ITENS_FATURA"));
    Executa(b, s("UPDATE TAB_CAD_OS SET CM_STA_TUS = 'CARTEIRA', CM_DAT_ENV_CARTEIRA = '2026-03-06' WHERE CM_COD_OS = ?"), {kOsImp});
    m.CarregaDados();
    ASSERT_EQ(m.Pagamentos.size(), 1);
    const QVariantMap& c = m.Pagamentos[0];
    EXPECT_EQ(c.value(s("tipopgt")).toString(), s("CARTEIRA"));
    EXPECT_EQ(c.value(s("DATA")).toString(), s("--"));
    EXPECT_EQ(c.value(s("bompar")).toString(), s("---"));
    EXPECT_EQ(c.value(s("situ")).toString(), QString());
    EXPECT_DOUBLE_EQ(c.value(s("VALPGT")).toDouble(), 90);
}

// Two professionals on one service's commissions print "MULTIPLOS"; otherwise the nickname.
TEST_F(TFixtureImpressaoOs, ProfissionalDoServico)
{
    Executa(b, s("INSERT INTO TAB_CAD_FUN (CM_COD_FUN, CM_NOM_FUN, CM_APL_FUN) VALUES (801, 'CARLOS PEREIRA', 'CARLÃO')"));
    Executa(b, s("UPDATE TAB_SVC_OS SET CM_COD_FUN = 801 WHERE CM_COD_OS = ?"), {kOsImp});
    for (int fun : {801, 802})
        Executa(b, s("INSERT INTO TAB_COMISSOES (CM_COD_CMS, CM_COD_OS, CM_TIPO, CM_COD_PK, CM_COD_FUN) VALUES (?, ?, 'SERV', ?, ?)"),
                {fun, kOsImp, kOsImp * 10 + 1, fun});
    TFrmDMImpOS m(*b.dm);
    m.iCodOS = kOsImp;
    m.sTituloProfTip = s("PROFISSIONAL");
    m.CarregaDados();
    EXPECT_EQ(m.Servicos[0].value(s("FunTipo")).toString(), s("MULTIPLOS"));
    EXPECT_EQ(m.Servicos[1].value(s("FunTipo")).toString(), s("CARLÃO"));
    m.sTituloProfTip = s("TIPO SV");
    m.CarregaDados();
    EXPECT_EQ(m.Servicos[0].value(s("FunTipo")).toString(), s("MECANICA"));
}

// Every print kind to PDF, read back: texts, lines and totals where the kind shows them, none in
// the internal copy; the declaration only in the stub of the full page.
TEST_F(TFixtureImpressaoOs, PdfDeCadaTipo)
{
    struct TCaso {
        ImpOS tipo;
        bool desc, canhoto;
        QStringList tem, naoTem;
    };
    const QString decl = s("DECLARO QUE RETIREI O VEICULO");
    const TCaso casos[] = {
        {ImpOS::OSInteira, false, true,
         {s("ORDEM DE SERVIÇO:"), s("1234"), s("JOÃO DA SILVA"), s("FILTRO DE OLEO"), s("TROCA DE OLEO"), s("BARULHO NA SUSPENSAO"),
          s("PAGAMENTOS DA FATURA: 555"), s("CHEQUE"), s("Total R$:"), s("90,00"), s("VOLTE SEMPRE"), decl, s("111.444.777-35"), s("Representante:"), s("PEDRO REPRESENTA")},
         {}},
        {ImpOS::OSInteira, true, false, {s("% Desc."), s("18,00"), s("27,00")}, {decl, s("Representante"), s("PEDRO")}},
        {ImpOS::OSEconomica, false, false, {s("ALINHAMENTO"), s("Total R$:")}, {decl}},
        {ImpOS::OSInterna, false, false, {s("OFICINA MODELO LTDA"), s("FLT01"), s("SITUAÇÃO"), s("PROFISSIONAL")}, {s("90,00"), s("20,00")}},
        {ImpOS::OSReduzida, false, false, {s("SUBTOTAL:"), s("FILTRO DE OLEO"), s("ALINHAMENTO"), s("100,00")}, {s("BARULHO")}},
        {ImpOS::OSSeguradora, false, false, {s("Seguradora:"), s("Apólice:"), s("FLT01")}, {s("Subtotal:"), s("AV BRASIL")}},
    };
    for (const TCaso& c : casos) {
        TFrmDMImpOS m(*b.dm);
        m.iCodOS = kOsImp;
        m.TipoImpressao = c.tipo;
        m.bPercDesconto = c.desc;
        m.bDeclaracao = c.canhoto;
        m.sDeclaracao = decl;
        m.bImpPgt = true;
        m.bImpObs = true;
        m.sTituloProfTip = s("PROFISSIONAL");
        m.bRepresentante = c.tipo == ImpOS::OSInteira && !c.desc;
        m.sRepresentante = s("PEDRO REPRESENTA");
        const QString arq = pasta.filePath(s("Os_%1").arg(&c - casos));
        ASSERT_TRUE(m.GerarPDF(arq)) << m.Erro().toStdString() << b.msg.Textos().join(s("|")).toStdString();
        int paginas = 0;
        const QString t = pdfTexto(arq + s(".PDF"), &paginas);
        // The insurer's copy always ends with its photo page, here without photos.
        EXPECT_EQ(paginas, c.tipo == ImpOS::OSSeguradora ? 2 : 1) << int(c.tipo);
        for (const QString& x : c.tem)
            EXPECT_TRUE(t.contains(x)) << int(c.tipo) << " falta " << x.toStdString() << "\n" << t.toStdString();
        for (const QString& x : c.naoTem)
            EXPECT_FALSE(t.contains(x)) << int(c.tipo) << " sobra " << x.toStdString();
    }
}

// An order of a vehicle from the customer's register, whose row keeps the vehicle's codes and
// not its name: each kind prints the order's own vehicle and maker, the register's plate, and the
// customer's CPF and address once the options ask for them; hidden, their lines go with their
// captions, so that nothing reads as a value missing.
TEST_F(TFixtureImpressaoOs, VeiculoECpfDoClienteCadastrado)
{
    Executa(b, s("INSERT INTO TAB_CTR_CLI_VEC (CM_COD_CTR, CM_COD_CLI, CM_PLC_VEC, CM_MODELO, CM_CHA_VEC, CM_FRO_TA, "
                 "CM_ANO_MODELO) VALUES (4103, ?, 'ABC1D23', 'GOL', '9BWZZZ377VT004251', 'F-12', 2015)"),
            {kCliImp});
    Executa(b, s("UPDATE TAB_CAD_OS SET CM_CTR_VEC = 4103, CM_FAB_VEC = 'VOLKSWAGEN' WHERE CM_COD_OS = ?"), {kOsImp});
    const QStringList endereco{s("Endereço: AV BRASIL, 55"), s("Bairro: SAVASSI"), s("Cidade: BELO HORIZONTE"), s("CEP: 30140-000"),
                               s("UF: MG")};
    const QStringList semEndereco{s("Endereço:"), s("Bairro:"), s("Cidade:"), s("CEP:"), s("UF:")};
    const QStringList documentos{s("CPF/CNPJ: 111.444.777-35"), s("RG/IE: MG123")};
    const QStringList semDocumentos{s("CPF/CNPJ:"), s("RG/IE:")};
    const struct {
        int iTipo;
        bool bDocumentos, bEndereco;
        QStringList tem, naoTem;
    } casos[] = {
        {0, true, true, QStringList{s("Veículo: GOL 1.0"), s("ABC1D23"), s("9BWZZZ377VT004251")} + documentos + endereco, {}},
        {0, false, false, {s("Veículo: GOL 1.0"), s("ABC1D23")}, semDocumentos + semEndereco},
        {1, true, false, QStringList{s("Veículo: GOL 1.0"), s("ABC1D23")} + documentos, semEndereco},
        {1, false, true, QStringList{s("Veículo: GOL 1.0")} + endereco, semDocumentos},
        {2, false, false, QStringList{s("Veículo: GOL 1.0"), s("ABC1D23")} + documentos, {}},
        {3, false, false, QStringList{s("VEÍCULO: GOL 1.0"), s("MONTADORA: VOLKSWAGEN"), s("ABC1D23")} + documentos, {}},
        {4, true, true, {s("Veículo: GOL"), s("ABC1D23")}, semDocumentos + semEndereco},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::Message() << "kind " << c.iTipo << " documents " << c.bDocumentos << " address " << c.bEndereco);
        OpcoesOs::TOpcoes op;
        op.iTipo = c.iTipo;
        op.bDocumentos = c.bDocumentos;
        op.bEndereco = c.bEndereco;
        TFrmDMImpOS m(*b.dm);
        OpcoesOs::PreencheRelatorio(*b.dm, kOsImp, op, m);
        const QString arq = pasta.filePath(s("veiculo_%1.pdf").arg(&c - casos));
        ASSERT_TRUE(m.GerarPDF(arq)) << m.Erro().toStdString();
        // One blank between a caption and its value, however the columns lay the line out.
        const QString t = pdfTexto(arq).replace(QRegularExpression(s("[ \\t]+")), s(" "));
        for (const QString& x : c.tem)
            EXPECT_TRUE(t.contains(x)) << "falta " << x.toStdString() << "\n" << t.toStdString();
        for (const QString& x : c.naoTem)
            EXPECT_FALSE(t.contains(x)) << "sobra " << x.toStdString();
    }
}

// A budget reads "ORÇAMENTO:" and hides its exit date; hidden address and tax numbers print nothing.
TEST_F(TFixtureImpressaoOs, OrcamentoEOcultos)
{
    TFrmDMImpOS m(*b.dm);
    m.iCodOS = kOsImp;
    m.bOrc = true;
    m.bOcultaEnd = true;
    m.bOcultaCNPJ = true;
    const QString arq = pasta.filePath(s("orc.pdf"));
    ASSERT_TRUE(m.GerarPDF(arq)) << m.Erro().toStdString() << b.msg.Textos().join(s("|")).toStdString();
    const QString t = pdfTexto(TRelatorio::CaminhoPDF(arq));
    EXPECT_TRUE(t.contains(s("ORÇAMENTO:")));
    for (const char* x : {"05/03/2026", "AV BRASIL", "111.444.777-35", "MG123", "PAGAMENTOS DA FATURA"})
        EXPECT_FALSE(t.contains(s(x))) << x;
}

// A walk-in budget prints the customer kept on the budget itself, and no stand-in customer row is
// written to the customer table.
TEST_F(TFixtureImpressaoOs, OrcamentoAvulso)
{
    Executa(b, s("UPDATE TAB_CAD_OS SET CM_COD_CLI = -5, CM_NOM_CLI = 'CLIENTE DE BALCAO', CM_PES_SOA = 'J', "
                 "CM_CNPJ_CLI = '12345678000190', CM_TEL_CLI = '3130001000' WHERE CM_COD_OS = ?"),
            {kOsImp});
    const int antes = BaseOs::Conta(b, s("SELECT COUNT(*) FROM TAB_CAD_CLI"));
    TFrmDMImpOS m(*b.dm);
    m.iCodOS = kOsImp;
    m.bOrc = true;
    m.bOrcAvulso = true;
    const QString arq = pasta.filePath(s("avulso"));
    ASSERT_TRUE(m.GerarPDF(arq)) << m.Erro().toStdString();
    const QString t = pdfTexto(arq + s(".PDF"));
    EXPECT_TRUE(t.contains(s("CLIENTE DE BALCAO")));
    EXPECT_TRUE(t.contains(s("12.345.678/0001-90")));
    EXPECT_TRUE(t.contains(s("3130001000")));
    EXPECT_EQ(BaseOs::Conta(b, s("SELECT COUNT(*) FROM TAB_CAD_CLI")), antes);
    EXPECT_EQ(BaseOs::Conta(b, s("SELECT COUNT(*) FROM TAB_CAD_CLI WHERE CM_COD_CLI = -5")), 0);
}

// The PDF for mailing goes to this station's folder under a name of its own, and is gone once removed.
TEST_F(TFixtureImpressaoOs, PdfTemporario)
{
    TFrmDMImpOS m(*b.dm);
    m.iCodOS = kOsImp;
    const QString a = m.GerarPDFTemporario();
    const QString c = m.GerarPDFTemporario();
    ASSERT_FALSE(a.isEmpty());
    EXPECT_NE(a, c);
    EXPECT_TRUE(QFile::exists(a));
    EXPECT_TRUE(QFile::exists(c));
    EXPECT_TRUE(a.startsWith(Instalacao::Arquivo(s("PDFTEMP")) + s("/")));
    EXPECT_TRUE(pdfTexto(a).contains(s("FILTRO DE OLEO")));
    TFrmDMImpOS::RemovePDFTemporario(a);
    TFrmDMImpOS::RemovePDFTemporario(c);
    EXPECT_FALSE(QFile::exists(a));
    EXPECT_FALSE(QFile::exists(c));
    EXPECT_TRUE(b.msg.ditas.isEmpty());
}

// The declaration: placeholders in any case stored in upper case, inserted at the caret, filled in
// only in their upper-case form; the two kinds kept apart.
TEST_F(TFixtureImpressaoOs, Declaracao)
{
    EXPECT_EQ(ImpOs::NormalizaDeclaracao(s("Eu, [Nome], cpf [cpf], em [Data/Hora] e [dAtA], nº [numero].")),
              s("Eu, [NOME], cpf [CPF], em [DATA/HORA] e [DATA], nº [NUMERO]."));
    EXPECT_EQ(ImpOs::InsereVariavel(s("Eu,  declaro"), 4, s("[NOME]")), s("Eu, [NOME] declaro"));
    EXPECT_EQ(ImpOs::InsereVariavel(s("Eu"), 2, s("[CPF]")), s("Eu[CPF]"));
    const QDateTime agora(QDate(2026, 3, 5), QTime(14, 7));
    EXPECT_EQ(ImpOs::PreencheDeclaracao(s("[NOME] [CPF] [DATA] [DATA/HORA] [NUMERO] [nome]"), s("ANA"), s("123"), s("77"), agora),
              s("ANA 123 05/03/2026 05/03/2026 14:07 77 [nome]"));
    const QString os = ImpOs::DeclaracaoDoDocumento(*b.dm, kOsImp, s("OS"));
    EXPECT_TRUE(os.startsWith(s("Eu, MARIA SOUZA, CPF 222.333.444-05, declaro que retirei o veículo da ordem de serviço nº 1234 em ")))
        << os.toStdString();
    Executa(b, s("UPDATE TAB_CAD_DECLARACAO SET CM_TEXTO = 'ORC [NUMERO]' WHERE CM_TIP_DECLARACAO = 'OC'"));
    EXPECT_EQ(ImpOs::DeclaracaoDoDocumento(*b.dm, kOsImp, s("OC")), s("ORC 1234"));
    EXPECT_TRUE(ImpOs::DeclaracaoDoDocumento(*b.dm, kOsImp, s("OS")).startsWith(s("Eu, MARIA SOUZA")));
}

// Golden bytes of each text layout, and the lines that matter checked by hand.
TEST_F(TFixtureImpressaoOs, TextosGolden)
{
    struct TCaso {
        ImpOs::TLayoutTexto layout;
        const char* arquivo;
    };
    const TCaso casos[] = {
        {ImpOs::TLayoutTexto::Matricial, "matricial.prn"},   {ImpOs::TLayoutTexto::Matricial2, "matricial2.prn"},
        {ImpOs::TLayoutTexto::Reduzida, "reduzida.prn"},     {ImpOs::TLayoutTexto::Bobina89, "bobina89.prn"},
        {ImpOs::TLayoutTexto::Bobina80, "bobina80.prn"},     {ImpOs::TLayoutTexto::Bobina2_89, "bobina2_89.prn"},
        {ImpOs::TLayoutTexto::Bobina2_80, "bobina2_80.prn"},
    };
    for (const TCaso& c : casos)
        confereGolden(texto(c.layout, TCentavos::DeReais(15)), c.arquivo);

    const QStringList m = linhasImpressaoOs(texto(ImpOs::TLayoutTexto::Matricial, TCentavos::DeReais(15)));
    for (const QString& l : m.mid(1, m.size() - 2))
        if (!l.startsWith(QLatin1Char('\f')))
            EXPECT_EQ(l.size(), 76) << l.toStdString();
    EXPECT_TRUE(m[2].startsWith(s("|MECANICA GERAL EEEE")));
    EXPECT_EQ(m[6].mid(1, 36), s("E").repeated(6).leftJustified(36)); // characters 145-150
    const auto item = [](const char* q, const char* un, const char* des, const char* unit, const char* tot) {
        return s("|") + s(q).leftJustified(3) + s(" ") + s(un) + s(" ") + s(des).leftJustified(48) + s(" ") + s(unit).rightJustified(8)
               + s(" ") + s(tot).rightJustified(8) + s(" |");
    };
    EXPECT_EQ(m[18], item("2", "PÇ", "FILTRO DE OLEO", "10,00", "20,00"));
    EXPECT_EQ(m[19], item("2,5", "LT", "OLEO 5W30 SINTETICO", "12,00", "30,00"));
    EXPECT_EQ(m[20], item("1", "SV", "TROCA DE OLEO", "20,00", "20,00"));
    EXPECT_TRUE(m.join(s("\n")).contains(s("| DEFEITOS REPORTADOS")));
    EXPECT_TRUE(m.join(s("\n")).contains(s("|A DIARIA CUSTA RS 15,00 CASO O          |KM.:      85000|PECAS:      50,00|")));
    EXPECT_TRUE(m.join(s("\n")).contains(s("|OU 5000 RODADOS")));
    EXPECT_TRUE(m.last().isEmpty() || m.last().contains(QLatin1Char('\f')));

    const QStringList r = linhasImpressaoOs(texto(ImpOs::TLayoutTexto::Bobina89));
    EXPECT_TRUE(r.contains(s(" 001 FLT01          FILTRO DE OLEO                ")));
    EXPECT_TRUE(r.contains(s(" ") + s("          2       PC X 10,00     ").leftJustified(59 - 7) + s("20,00R$")));
    EXPECT_TRUE(r.contains(s(" ") + s("TOTAL(R$)").leftJustified(58 - 5) + s("90,00")));
    const QStringList r80 = linhasImpressaoOs(texto(ImpOs::TLayoutTexto::Bobina80, {}, -1));
    EXPECT_TRUE(r80.contains(s("ITEM CODIGO DESCRICAO   QTD. UN. VL_UNIT VL_ITEM")));
    for (const QString& l : r80.mid(1))
        EXPECT_LE(l.size(), 48) << l.toStdString();
}

// An outsourced service entered first: the matrix and the later rolls list the own services first,
// as the order window does; the reduced layout and the first roll keep the entry order.
TEST_F(TFixtureImpressaoOs, OrdemDosServicos)
{
    Executa(b, s("UPDATE TAB_SVC_OS SET CM_TER_CRO = CASE WHEN CM_COD_SOS = ? THEN 'S' ELSE 'N' END WHERE CM_COD_OS = ?"),
            {kOsImp * 10 + 1, kOsImp});
    const std::pair<ImpOs::TLayoutTexto, bool> casos[] = {
        {ImpOs::TLayoutTexto::Matricial, true},   {ImpOs::TLayoutTexto::Matricial2, true}, {ImpOs::TLayoutTexto::Bobina80, true},
        {ImpOs::TLayoutTexto::Bobina2_89, true},  {ImpOs::TLayoutTexto::Bobina2_80, true}, {ImpOs::TLayoutTexto::Bobina89, false},
        {ImpOs::TLayoutTexto::Reduzida, false},
    };
    for (const auto& [layout, bProprioPrimeiro] : casos) {
        const QString t = QString::fromLatin1(texto(layout));
        EXPECT_EQ(t.indexOf(s("ALINHAMENTO")) < t.indexOf(s("TROCA DE OLEO")), bProprioPrimeiro) << int(layout);
    }
}

// Money in a fixed column keeps every digit: it runs into the blank before it.
TEST_F(TFixtureImpressaoOs, DinheiroNaoPerdeDigitos)
{
    Executa(b, s("UPDATE TAB_PEC_OS SET CM_VAL_UNI = 123456.78, CM_VAL_TOT = 246913.56 WHERE CM_COD_POS = ?"), {kOsImp * 10 + 1});
    Executa(b, s("UPDATE TAB_CAD_OS SET CM_VAL_PCS = 12345678.9 WHERE CM_COD_OS = ?"), {kOsImp});
    for (ImpOs::TLayoutTexto l : {ImpOs::TLayoutTexto::Matricial, ImpOs::TLayoutTexto::Matricial2, ImpOs::TLayoutTexto::Reduzida}) {
        const QString t = QString::fromLatin1(texto(l));
        EXPECT_TRUE(t.contains(s("123.456,78"))) << int(l) << t.toStdString();
        EXPECT_TRUE(t.contains(s("246.913,56"))) << int(l);
        EXPECT_TRUE(t.contains(s("12.345.678,90"))) << int(l);
    }
    EXPECT_EQ(ImpOs::DinheiroColuna(s("12.345,67"), 8), s("12.345,67"));
    EXPECT_EQ(ImpOs::DinheiroColuna(s("5,00"), 8), s("    5,00"));
}

// Reduced pages: 17 lines on one page, 18 to 39 on two, 40 on three, none for an empty order.
TEST(ImpressaoOsReduzida, Paginas)
{
    const std::pair<int, int> casos[] = {{0, 0}, {1, 1}, {17, 1}, {18, 2}, {39, 2}, {40, 3}, {61, 3}, {62, 4}};
    for (const auto& [n, p] : casos)
        EXPECT_EQ(ImpOs::QtdaLinhas(n), p) << n;
}

// A reduced print with 18 products has two pages in one output, "fl: 1/2" and "fl: 2/2"; a service
// row has its "|" in column 69, an empty service half in column 68.
TEST_F(TFixtureImpressaoOs, ReduzidaDuasPaginas)
{
    for (int i = 3; i <= 18; ++i)
        produto(i, s("P%1").arg(i), s("PRODUTO %1").arg(i), s("UN"), 1, 1);
    const QStringList l = linhasImpressaoOs(texto(ImpOs::TLayoutTexto::Reduzida));
    const QString t = l.join(s("\n"));
    EXPECT_TRUE(t.contains(s("fl: 1/2")));
    EXPECT_TRUE(t.contains(s("fl: 2/2")));
    int comServico = 0, semServico = 0;
    for (const QString& x : l) {
        if (x.startsWith(s("|2   FILTRO")) || x.startsWith(s("|2,5 OLEO"))) {
            EXPECT_EQ(x.mid(68, 1), s("|"));
            ++comServico;
        } else if (x.startsWith(s("|1   PRODUTO"))) {
            EXPECT_EQ(x.mid(67, 1), s("|"));
            ++semServico;
        }
    }
    EXPECT_EQ(comServico, 2);
    EXPECT_EQ(semServico, 16);
}
