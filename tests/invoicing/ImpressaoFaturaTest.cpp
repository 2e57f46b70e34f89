// The invoice print ("FATURA") and the invoice items print ("ITENS DA FATURA") on a fresh
// database: a registered customer's invoice with a sale, an order (two equal part lines, a
// service, a discount), a deductible and two loose items, paid in cash, by card in two parcels and
// by cheque, with change. Each roll width prints its golden bytes in both layouts, the thermal
// printers get their golden blocks, the reports read back from their PDFs, and the questions,
// copies and failures behave as the cash documents do.
#include "invoicing/FrmCaixa.h"
#include "invoicing/FrmDMImpFatura.h"
#include "invoicing/FrmDMImpItemFatura.h"
#include "invoicing/FrmFatura.h"
#include "invoicing/ImpFatura.h"
#include "invoicing/FrmPgtFatura.h"
#include "devices/ImpressaoCaixa.h"
#include "orders/BaseOs.h"
#include "reports/Relatorio.h"
#include "context/DMPrincipal.h"
#include "ui/ModeloConsulta.h"
#include "ui/PrintGNRDialog.h"
#include "core/Texto.h"
#include "support/DocumentoCaixa.h"
#include "support/ImpressoraRede.h"
#include "support/Janela.h"
#include "support/LeiturasBanco.h"
#include "support/Pdf.h"
#include "support/Previa.h"

#include <QFile>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTcpServer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace BaseOs;

namespace {

QByteArray leImpressaoFatura(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString pdfImpressaoFatura(const QString& pdf)
{
    return Pdf::Texto(pdf).simplified();
}

// The thermal blocks as one text, each block after a marker line, as the golden files keep them.
QByteArray blocosImpressaoFatura(const QStringList& blocos)
{
    QString r;
    for (const QString& b : blocos)
        r += QStringLiteral("<<BLOCO>>\n") + b;
    return r.toUtf8();
}

class TFixtureImpressaoFatura : public ::testing::Test {
protected:
    TTesteBanco b;
    QTemporaryDir pasta;

    void SetUp() override
    {
        ImpressaoCaixa::PausaEntreCopias = 0;
        b.dm->sNomePC = s("CAIXA1");
        b.dm->VerificaConfigImpCaixa();
        Executa(b, s("UPDATE TAB_CAD_AUT SET CM_FAN_TAS = ?, CM_END = ?, CM_NUM_END = ?, CM_CID = ?, CM_UF = ?, CM_TELS = ?, "
                     "CM_CNPJ = ?, CM_IE = ?"),
                {s("AUTO CENTRO BOA VIAGEM"), s("RUA DAS FLORES"), s("120"), s("CAMPINAS"), s("SP"), s("(19) 3232-4545"),
                 s("11.222.333/0001-81"), s("244.555.666.777")});
        Executa(b, s("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_CNPJ_CLI) VALUES (7, ?, '11144477735')"),
                {s("JOSÉ DA SILVA")});
        // The order: two equal filter lines, the oil, a service, 10,00 off the whole order.
        Os(b, 10, s("FATURADA"), 209.00, 40.00, 0, 0, 10.00);
        Executa(b, s("UPDATE TAB_CAD_OS SET CM_NUM_OS = 1520, CM_COD_CLI = 7, CM_VEC = 'GOL 1.0', CM_PLC_VEC = 'ABC1D23', "
                     "CM_DAT_ENT = DATE '2026-03-02', CM_DAT_SAI = DATE '2026-03-04' WHERE CM_COD_OS = 10"));
        Parte(1, 10, 2, s("PC"), s("FILTRO DE OLEO"), 22.50, 45.00, s("F-100"));
        Parte(2, 10, 2, s("PC"), s("FILTRO DE OLEO"), 22.50, 45.00, s("F-100"));
        Parte(3, 10, 3.5, s("LT"), s("OLEO 5W30"), 34.00, 119.00, s("O-530"));
        Executa(b, s("INSERT INTO TAB_SVC_OS (CM_COD_SOS, CM_COD_OS, CM_TIP, CM_COD_SV, CM_COD_SVS, CM_DES_SOS, CM_QTD_SV, "
                     "CM_VAL_SVS, CM_VAL_TOT, CM_VAL_LIQ, CM_COD_FUN) VALUES (1, 10, 'OS', -1, 'S-01', 'TROCA DE OLEO', 1, 40, "
                     "40, 40, -1)"));
        // The insurer's order of which the customer pays the deductible.
        Os(b, 11, s("FATURADA"), 3000.00, 0);
        Executa(b, s("UPDATE TAB_CAD_OS SET CM_NUM_OS = 1600, CM_VEC = 'ONIX', CM_PLC_VEC = 'XYZ9K87', CM_FRAN_QUIA = 500, "
                     "CM_DAT_ENT = DATE '2026-02-20', CM_DAT_SAI = DATE '2026-03-05' WHERE CM_COD_OS = 11"));
        Executa(b, s("INSERT INTO TAB_VND_BAL (CM_COD_VND, CM_NUM_ORC, CM_COD_CLI, CM_NOM_CLI, CM_TIPO, CM_STA_TUS, CM_VAL_TOT, "
                     "CM_VAL_DES, CM_VAL_ENTREGA, CM_DAT_VND) VALUES (20, 120, 7, 'JOSE', 'VENDA', 'FATURADA', 94.90, 5, 0, "
                     "TIMESTAMP '2026-03-05 10:00:00')"));
        ItemVenda(1, 20, 2, s("UN"), s("PALHETA"), 24.95, 49.90, s("P-22"));
        ItemVenda(2, 20, 1, s("UN"), s("ADITIVO RADIADOR"), 50.00, 50.00, s("A-07"));
        Fatura(1, 345, 7, 2088.46, 5.00, 15.00, 2078.46, s("RETIRAR AS PEÇAS NA SEXTA"));
        Item(1, 1, s("OS"), 239.00, 10, -1);
        Item(2, 1, s("VENDA"), 94.90, -1, 20);
        Item(3, 1, s("FRANQUIA"), 500.00, 11, -1);
        Item(4, 1, s("AVULSO"), 1234.56, -1, -1, s("LAVAGEM COMPLETA"));
        Item(5, 1, s("AVULSO"), 10.00, -1, -1, s("TAXA DE DESCARTE"));
        Pgt(101, 1, s("DIN"), 600.00, QVariant(), s("2026-03-06"));
        Pgt(102, 1, s("CAR"), 700.00, s("1/2"), s("2026-04-06"));
        Pgt(103, 1, s("CAR"), 700.00, s("2/2"), s("2026-05-06"));
        Pgt(104, 1, s("CHQ"), 83.46, s("1/1"), s("2026-04-10"));
    }
    void TearDown() override
    {
        ImpressaoCaixa::PausaEntreCopias = 1000;
        ImpressaoCaixa::DefineTermica({});
    }

    void Parte(int cod, int os, double qtd, const QString& un, const QString& des, double uni, double liq, const QString& pec)
    {
        Executa(b, s("INSERT INTO TAB_PEC_OS (CM_COD_POS, CM_COD_OS, CM_TIP, CM_COD_EST, CM_COD_PEC, CM_DES_PEC, CM_UNI_PEC, "
                     "CM_QTD_POS, CM_VAL_UNI, CM_VAL_TOT, CM_VAL_LIQ, CM_COD_FUN) VALUES (?, ?, 'OC', -1, ?, ?, ?, ?, ?, ?, ?, -1)"),
                {cod, os, pec, des, un, qtd, uni, liq, liq});
    }
    void ItemVenda(int cod, int vnd, double qtd, const QString& un, const QString& des, double uni, double tot,
                   const QString& ite)
    {
        Executa(b, s("INSERT INTO TAB_ITE_VND (CM_COD_ITE_VND, CM_COD_VND, CM_COD_EST, CM_COD_ITE, CM_DES_ITE, CM_UNI_ADE, "
                     "CM_QTD_ITE, CM_VAL_UNI, CM_VAL_DES, CM_VAL_TOT) VALUES (?, ?, -1, ?, ?, ?, ?, ?, 0, ?)"),
                {cod, vnd, ite, des, un, qtd, uni, tot});
    }
    void Fatura(int cod, const QVariant& numero, int cli, double sub, double acr, double des, double total,
                const QString& obs = QString(), const QString& tipo = s("NORMAL"), const QString& nome = QString(),
                const QString& cnpj = QString())
    {
        Executa(b, s("INSERT INTO TAB_FATURA (CM_COD_FATURA, CM_NUM_ERO, CM_COD_CLI, CM_DAT_EMI, CM_STA_TUS, CM_TIPO_FATURA, "
                     "CM_SUB_TOT, CM_TOT_ACR, CM_TOT_DES, CM_TOT_TAL, CM_NOM_CLI, CM_CNPJ_CLI, CM_OBS) "
                     "VALUES (?, ?, ?, DATE '2026-03-06', 'EM', ?, ?, ?, ?, ?, ?, ?, ?)"),
                {cod, numero, cli, tipo, sub, acr, des, total, nome, cnpj, obs});
    }
    void Item(int cod, int fatura, const QString& tipo, double valor, int os, int vnd, const QString& descricao = QString(),
              int rec = -1)
    {
        Executa(b, s("INSERT INTO TAB_ITENS_FATURA (CM_COD_ITEM_FATURA, CM_COD_FATURA, CM_TIP_DOC, CM_COD_OS, CM_COD_VND, "
                     "CM_COD_REC_AVU, CM_VALOR_DOC, CM_DES_CRI, CM_CART_ERA) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 'N')"),
                {cod, fatura, tipo, os, vnd, rec, valor, descricao});
    }
    void Pgt(int cod, int fatura, const QString& tipo, double valor, const QVariant& parcela, const QString& bomPara)
    {
        Executa(b, s("INSERT INTO TAB_PGT_VND (CM_COD_PGT, CM_COD_CLI, CM_COD_FATURA, CM_TIP_PGT, CM_VAL_PGT, CM_BAX_PGT, "
                     "CM_PAR_CEL, CM_BOM_PAR, CM_DAT_PGT, CM_PRO_CES, CM_LAN_FLX) "
                     "VALUES (?, 7, ?, ?, ?, 'N', ?, CAST(? AS DATE), TIMESTAMP '2026-03-06 10:15:00', 'S', 'N')"),
                {cod, fatura, tipo, valor, parcela, bomPara});
    }
    // The second invoice: a walk-in company's deposit, not numbered yet, with a loose receipt.
    void FaturaSinal()
    {
        Executa(b, s("INSERT INTO TAB_REC_IBO (CM_COD_REC, CM_DAT_REC, CM_RAZ_SOC, CM_VAL_REC, CM_STA_TUS) "
                     "VALUES (33, DATE '2026-03-01', 'MARIA', 300, 'FATURADA')"));
        Fatura(2, 0, -1, 300, 0, 0, 300, QString(), s("SINAL"), s("OFICINA PARCEIRA LTDA"), s("11222333000181"));
        Item(6, 2, s("RECIBO"), 300.00, -1, -1, QString(), 33);
        Pgt(201, 2, s("DEP"), 100.00, s("1/1"), s("2026-03-06"));
    }
    void Define(const QString& doc, const QString& opcao, const QString& modelo, int copias, int ext = -1)
    {
        DefineImpressaoCaixa(b, doc, opcao, modelo, copias, ext);
    }
    // The document printed on a file through this PC's set-up of its roll model; its bytes.
    QByteArray ImprimeEmArquivo(const QString& doc, const QString& modelo, const std::function<void()>& imprime)
    {
        const QString arquivo = pasta.filePath(modelo + s(".prn"));
        QFile::remove(arquivo);
        CaminhoBobinaCaixa(b, doc, modelo, arquivo);
        imprime();
        return leImpressaoFatura(arquivo);
    }
    bool ImprimeFatura(int iCod, const QString& sTroco = s("5,00"), bool bForca = false)
    {
        TFrmDMImpFatura m(*b.dm);
        m.iCodFatura = iCod;
        m.sTroco = sTroco;
        m.bForcaImp = bForca;
        return m.ChamaImpressao();
    }
};

} // namespace

// Each roll width prints both prints byte for byte as kept, in the short and the detailed layout.
// The invoice: header of the paper, number and date, total, customer, the documents (the two
// equal filter lines both in the detailed one), the payments with the change, the remarks, the
// feed and the cut. The items: the same head without payments.
TEST_F(TFixtureImpressaoFatura, CadaLarguraDeBobinaImprimeSeusBytes)
{
    for (const char* modelo : {"BOB56", "BOB75", "BOB80", "BOB89"}) {
        const QString m = s(modelo);
        const QString nome = QString::fromLatin1(modelo).toLower();
        for (const bool bDetalhada : {false, true}) {
            const QString sufixo = bDetalhada ? s("_detalhada.prn") : s(".prn");
            Define(s("FATURA"), s("IMP"), m, 1);
            b.msg.respostas = {bDetalhada};
            const QByteArray fatura = ImprimeEmArquivo(s("FATURA"), m, [&] { EXPECT_TRUE(ImprimeFatura(1)); });
            ComparaGoldenCaixa(fatura, s("impressao_fatura"), s("fatura_") + nome + sufixo);

            Define(s("ITENS DA FATURA"), s("NIMP"), m, 1);
            b.msg.respostas = {true, bDetalhada};
            const QByteArray itens = ImprimeEmArquivo(s("ITENS DA FATURA"), m, [&] {
                EXPECT_TRUE(TFrmDMImpItemFatura::ChamaImpressao(*b.dm, 1, false));
            });
            ComparaGoldenCaixa(itens, s("impressao_fatura"), s("itens_") + nome + sufixo);
        }
    }
    EXPECT_TRUE(b.msg.respostas.isEmpty());
}

// The thermal printers get their blocks: the Bematech with the invoice's subtotal, discount and
// surcharge and each document's subtotal in the detailed layout; the Daruma with its full lines
// left to the printer's wrap in the short layout. Kept as golden texts, one marker per block.
TEST_F(TFixtureImpressaoFatura, TermicasRecebemSeusBlocos)
{
    QList<QStringList> enviados;
    QStringList modelos;
    ImpressaoCaixa::DefineTermica([&](TDMPrincipal&, const QString& modelo, int ext, const QStringList& blocos) {
        modelos << s("%1|%2").arg(modelo).arg(ext);
        enviados << blocos;
        return true;
    });
    for (const char* modelo : {"BEMATECH", "DARUMA"}) {
        const QString nome = QString::fromLatin1(modelo).toLower();
        for (const bool bDetalhada : {false, true}) {
            const QString sufixo = bDetalhada ? s("_detalhada.txt") : s(".txt");
            enviados.clear();
            Define(s("FATURA"), s("IMP"), s(modelo), 1, 5);
            b.msg.respostas = {bDetalhada};
            ASSERT_TRUE(ImprimeFatura(1));
            Define(s("ITENS DA FATURA"), s("IMP"), s(modelo), 1, 5);
            b.msg.respostas = {true, bDetalhada};
            ASSERT_TRUE(TFrmDMImpItemFatura::ChamaImpressao(*b.dm, 1, false));
            ASSERT_EQ(enviados.size(), 2);
            EXPECT_EQ(enviados[0][0], b.dm->ImprimeCabecalhoBematech(true));
            ComparaGoldenCaixa(blocosImpressaoFatura(enviados[0].mid(1)), s("impressao_fatura"), s("fatura_") + nome + sufixo);
            ComparaGoldenCaixa(blocosImpressaoFatura(enviados[1].mid(1)), s("impressao_fatura"), s("itens_") + nome + sufixo);
        }
    }
    EXPECT_EQ(modelos.count(s("BEMATECH|5")), 4);
    EXPECT_EQ(modelos.count(s("DARUMA|5")), 4);
}

// An invoice with a loose receipt keeps to the short layout on the text printers even after Yes
// to "Impressão detalhada?" (the report still follows the answer); unnumbered it says "Nao
// Emitida"; a walk-in company shows its own name and CNPJ; a deposit invoice shows what was paid
// and what is still owed, once each, on the roll right-aligned and on the thermal printers as is.
TEST_F(TFixtureImpressaoFatura, ReciboAvulsoSinalESemNumero)
{
    FaturaSinal();
    Define(s("FATURA"), s("IMP"), s("BOB80"), 1);
    b.msg.respostas = {true};
    const QString texto = QString::fromLatin1(ImprimeEmArquivo(s("FATURA"), s("BOB80"), [&] { ImprimeFatura(2, QString()); }));
    EXPECT_EQ(texto, QString::fromLatin1(ImprimeEmArquivo(s("FATURA"), s("BOB80"), [&] {
                  b.msg.respostas = {false};
                  ImprimeFatura(2, QString());
              })));
    for (const QString& t : {s("FATURA:Nao Emitida               DATA:06/03/2026"), s("TOTAL: 300,00"),
                             s("                            TOTAL LANÇADO:100,00"),
                             s("                         DIVIDA RESTANTE:200,00"), s("OFICINA PARCEIRA LTDA"),
                             s("CNPJ:11.222.333/0001-81"), s("RECIBO:33                        Data:01/03/2026"),
                             s("                                  TOTAL:300,00"),
                             s("DEP/DOC/TED          06/03/26    1/1      100,00"), s("TROCO                                           ")})
        EXPECT_TRUE(texto.contains(t)) << t.toStdString() << "\n" << texto.toStdString();

    QStringList daruma;
    ImpressaoCaixa::DefineTermica([&](TDMPrincipal&, const QString&, int, const QStringList& blocos) {
        daruma = blocos;
        return true;
    });
    Define(s("FATURA"), s("IMP"), s("DARUMA"), 1);
    b.msg.respostas = {true};
    ASSERT_TRUE(ImprimeFatura(2, QString()));
    const QString junto = daruma.join(QString());
    EXPECT_EQ(junto.count(s("TOTAL LANÇADO: 100,00\n")), 1);
    EXPECT_EQ(junto.count(s("DIVIDA RESTANTE: 200,00\n")), 1);
    // The short layout: the receipt's total fills the line and goes without its line feed.
    EXPECT_TRUE(junto.contains(s("                                    TOTAL:300,00----"))) << junto.toStdString();

    TFrmDMImpFatura m(*b.dm);
    m.iCodFatura = 2;
    m.bDetalhada = true;
    ASSERT_TRUE(m.CarregaInfo());
    EXPECT_FALSE(m.DetalhadaNoTexto());
    std::unique_ptr<TRelatorio> rel = m.Relatorio();
    ASSERT_NE(rel, nullptr) << m.Erro().toStdString();
    EXPECT_EQ(rel->Layout() ? rel->Parametro(s("EdtTitFatura")).toString() : QString(), s("FATURA N°: 0"));
    EXPECT_EQ(rel->Parametro(s("edtTitCPFCNPJ")).toString(), s("CNPJ:"));
    EXPECT_EQ(rel->Parametro(s("Restante")).toString(), s("200,00"));
}

// The questions and copies: "NIMP" prints nothing unless forced; "PERG" asks and prints only on
// Yes, then asks for the layout; two copies go to the shop's network printer as two whole
// documents with one question; no copy prints nothing. The items print always asks its own
// question, whatever the option, and prints only on Yes.
TEST_F(TFixtureImpressaoFatura, PerguntasECopias)
{
    const QString pergunta = s("Deseja imprimir a FATURA agora?");
    const QString detalhada = s("Impressão detalhada?");
    const struct {
        const char* opcao;
        bool bForca;
        QList<bool> respostas;
        QStringList perguntas;
        bool bImprime;
    } casos[] = {
        {"NIMP", false, {}, {}, false},
        {"NIMP", true, {false}, {detalhada}, true},
        {"PERG", false, {false}, {pergunta}, false},
        {"PERG", false, {true, false}, {pergunta, detalhada}, true},
        {"IMP", false, {true}, {detalhada}, true},
    };
    for (const auto& c : casos) {
        Define(s("FATURA"), s(c.opcao), s("BOB80"), 1);
        b.msg.ditas.clear();
        b.msg.respostas = c.respostas;
        const qint64 antes = LeiturasDaTabela(b.dm->DBAUTO(), s("TAB_ITENS_FATURA")).Todas();
        const QByteArray bytes = ImprimeEmArquivo(s("FATURA"), s("BOB80"), [&] { ImprimeFatura(1, s("5,00"), c.bForca); });
        EXPECT_EQ(!bytes.isEmpty(), c.bImprime) << c.opcao << c.bForca;
        EXPECT_EQ(b.msg.Textos(), c.perguntas) << c.opcao << c.bForca;
        // The invoice is read only for a print: a conclusion that prints nothing reads nothing.
        EXPECT_EQ(LeiturasDaTabela(b.dm->DBAUTO(), s("TAB_ITENS_FATURA")).Todas() > antes, c.bImprime) << c.opcao << c.bForca;
    }

    Define(s("FATURA"), s("IMP"), s("BOB80"), 2);
    TImpressoraRede impressora(2);
    CaminhoBobinaCaixa(b, s("FATURA"), s("BOB80"), impressora.Caminho());
    b.msg.ditas.clear();
    b.msg.respostas = {false};
    EXPECT_TRUE(ImprimeFatura(1));
    const QList<QByteArray> documentos = impressora.Documentos();
    ASSERT_EQ(documentos.size(), 2);
    for (const QByteArray& d : documentos)
        EXPECT_EQ(d, GoldenCaixa(s("impressao_fatura"), s("fatura_bob80.prn")));
    EXPECT_EQ(b.msg.Textos(), QStringList{detalhada});

    Define(s("FATURA"), s("IMP"), s("BOB80"), 0);
    b.msg.respostas = {false};
    EXPECT_TRUE(ImprimeEmArquivo(s("FATURA"), s("BOB80"), [&] { EXPECT_FALSE(ImprimeFatura(1)); }).isEmpty());

    const QString perguntaItens = s("Deseja imprimir os ITENS DA FATURA agora?");
    for (const char* opcao : {"NIMP", "PERG", "IMP"}) {
        for (const bool bSim : {false, true}) {
            Define(s("ITENS DA FATURA"), s(opcao), s("BOB56"), 1);
            b.msg.ditas.clear();
            b.msg.respostas = bSim ? QList<bool>{true, false} : QList<bool>{false};
            const QByteArray bytes = ImprimeEmArquivo(s("ITENS DA FATURA"), s("BOB56"), [&] {
                EXPECT_EQ(TFrmDMImpItemFatura::ChamaImpressao(*b.dm, 1, false), bSim);
            });
            EXPECT_EQ(!bytes.isEmpty(), bSim) << opcao;
            const QStringList esperadas = bSim ? QStringList{perguntaItens, detalhada} : QStringList{perguntaItens};
            EXPECT_EQ(b.msg.Textos(), esperadas) << opcao;
        }
    }
    // No set-up for this PC: nothing, without a question.
    Executa(b, s("DELETE FROM TAB_CTR_IMP_CAIXA"));
    b.msg.ditas.clear();
    EXPECT_FALSE(ImprimeFatura(1, QString(), true));
    EXPECT_FALSE(TFrmDMImpItemFatura::ChamaImpressao(*b.dm, 1, false));
    EXPECT_TRUE(b.msg.ditas.isEmpty());
}

// A roll model without a printer path is told and prints nothing; a printer that refuses the
// connection is told under "ERRO" and stops the print; an invoice that is not there prints nothing.
TEST_F(TFixtureImpressaoFatura, FalhasDaImpressora)
{
    Define(s("FATURA"), s("IMP"), s("BOB80"), 2);
    CaminhoBobinaCaixa(b, s("FATURA"), s("BOB80"), s("NÃO SELECIONADA"));
    b.msg.respostas = {false};
    EXPECT_FALSE(ImprimeFatura(1));
    ASSERT_EQ(b.msg.ditas.size(), 2);
    EXPECT_TRUE(b.msg.ditas[1].texto.startsWith(s("A impressora de bobina do documento FATURA não foi selecionada")));
    EXPECT_EQ(b.msg.ditas[1].titulo, s("ERRO"));

    quint16 porta = 0;
    {
        QTcpServer servidor;
        ASSERT_TRUE(servidor.listen(QHostAddress::LocalHost));
        porta = servidor.serverPort();
    } // closed: the port now refuses
    CaminhoBobinaCaixa(b, s("FATURA"), s("BOB80"), s("tcp://127.0.0.1:%1").arg(porta));
    b.msg.ditas.clear();
    b.msg.respostas = {false};
    EXPECT_FALSE(ImprimeFatura(1));
    ASSERT_EQ(b.msg.ditas.size(), 2);
    EXPECT_EQ(b.msg.ditas[1].titulo, s("ERRO"));

    Define(s("ITENS DA FATURA"), s("IMP"), s("BOB80"), 1);
    CaminhoBobinaCaixa(b, s("ITENS DA FATURA"), s("BOB80"), s("tcp://127.0.0.1:%1").arg(porta));
    b.msg.ditas.clear();
    b.msg.respostas = {true, false};
    EXPECT_FALSE(TFrmDMImpItemFatura::ChamaImpressao(*b.dm, 1, false));
    ASSERT_EQ(b.msg.ditas.size(), 3);
    EXPECT_EQ(b.msg.ditas[2].titulo, s("ERRO"));

    b.msg.ditas.clear();
    EXPECT_FALSE(ImprimeFatura(99, QString(), true));
    EXPECT_FALSE(TFrmDMImpItemFatura::ChamaImpressao(*b.dm, 99, false));
    EXPECT_TRUE(b.msg.ditas.isEmpty());
}

namespace {
// Invoice 12 of 01/02/2017 of the default customer, with its total in cents.
TImpFatura faturaDasLinhas(qint64 iTotal)
{
    TImpFatura d;
    d.fatura.iCod = 1;
    d.fatura.iNumero = 12;
    d.fatura.iCodCli = 1;
    d.fatura.emissao = QDate(2017, 2, 1);
    d.fatura.iTotal = TCentavos::DeCentavos(iTotal);
    return d;
}
} // namespace

// The line rules: the 60-column head puts number, total and date on one line (12 blanks, then 11
// for invoice 12 of 01/02/2017 at 100,00); a detail line keeps the quantity in 5 and an amount of
// up to 6 characters right-aligned in 6, a longer one whole with the description shortened; the
// totals per kind print once per label and end with the change, blanks when there is none.
TEST(ImpressaoFaturaLinhas, RegrasDasLinhas)
{
    TImpFatura d = faturaDasLinhas(10000);
    const TLinhasImpFatura cabeca = ImpFatura::CabecaItens(d, 60, ImpFatura::TSaida::Bobina);
    ASSERT_FALSE(cabeca.isEmpty());
    EXPECT_EQ(cabeca[0].sTexto, s("FATURA:12") + QString(12, QLatin1Char(' ')) + s("TOTAL: 100,00") + QString(11, QLatin1Char(' '))
                                    + s("DATA:01/02/2017"));
    const TLinhasImpFatura corpo = ImpFatura::Corpo(d, 60, ImpFatura::TSaida::Bobina, false, QString());
    EXPECT_EQ(corpo[0].sTexto, cabeca[0].sTexto);
    // Customer 1 has no customer block: the blank line and the title follow the head.
    EXPECT_EQ(corpo[1].sTexto, QString(60, QLatin1Char(' ')));

    const struct {
        double qtd;
        const char *un, *des;
        qint64 total;
        int colunas;
        const char* linha;
    } casos[] = {
        {2, "PC", "FILTRO DE OLEO", 4500, 32, "2     PC FILTRO DE OLEO    45,00"},
        {3.5, "LT", "OLEO 5W30", 11900, 40, "3,5   LT OLEO 5W30                119,00"},
        {1, "UN", "KIT EMBREAGEM", 123456, 32, "1     UN KIT EMBREAGEM  1.234,56"},
        {1, "UN", "UMA DESCRICAO MUITO LONGA PARA A LINHA", 500, 32, "1     UN UMA DESCRICAO MU   5,00"},
    };
    for (const auto& c : casos) {
        const QString linha = ImpFatura::LinhaDetalhe(TDetalheFatura{c.qtd, s(c.un), s(c.des), TCentavos(), TCentavos::DeCentavos(c.total)}, c.colunas);
        EXPECT_EQ(linha, s(c.linha)) << c.des;
        EXPECT_EQ(linha.size(), c.colunas) << c.des;
    }

    const auto pgt = [](const char* tipo, qint64 valor) {
        TPagamentoImpFatura p;
        p.sTipo = s(tipo);
        p.sTipoPgt = ImpFatura::NomeForma(p.sTipo);
        p.iValor = TCentavos::DeCentavos(valor);
        return p;
    };
    d.pagamentos = {pgt("CAR", 70000), pgt("CAR", 70000), pgt("DIN", 60000), pgt("TRC", 500)};
    EXPECT_EQ(ImpFatura::LinhasTotais(d, 32, s("5,00")),
              (QStringList{s("CARTÃO                  1.400,00"), s("DINHEIRO                  600,00"),
                           s("TROCO                       5,00"), s("TROCO                       5,00")}));
    EXPECT_EQ(ImpFatura::LinhasTotais(d, 32, QString()).last(), s("TROCO                           "));
}

// A value never loses a digit to its line: a loose item whose description fills the line keeps
// its whole value at the right end (the description is cut instead), an order's vehicle keeps its
// exit date, and a payment of a million keeps every digit; each line stays within its columns.
TEST(ImpressaoFaturaLinhas, ValoresInteirosEmLinhasCheias)
{
    TImpFatura d = faturaDasLinhas(123456789);
    TItemImpFatura os;
    os.item.sTipo = s("OS");
    os.item.sNumero = s("1520");
    os.item.sDataEntrada = s("Entrada:02/03/2026");
    os.item.sData = s("Saída:04/03/2026");
    os.item.sInfo = s("VOLKSWAGEN GOL 1.0 TREND/ABC1D23");
    os.item.iValor = TCentavos::DeCentavos(23900);
    TItemImpFatura avulso;
    avulso.item.sTipo = s("AVULSO");
    avulso.item.sInfo = s("PINTURA COMPLETA DO PARA-CHOQUE DIANTEIRO");
    avulso.item.iValor = TCentavos::DeCentavos(123456);
    d.itens = {os, avulso};
    TPagamentoImpFatura p;
    p.sTipo = s("DEP");
    p.sTipoPgt = ImpFatura::NomeForma(p.sTipo);
    p.data = QDate(2026, 3, 6);
    p.sParcela = s("1/1");
    p.iValor = TCentavos::DeCentavos(123456789);
    d.pagamentos = {p};

    const struct {
        int colunas;
        const char* linha; // the line that must be there whole
    } casos[] = {
        {32, "PINTURA COMPLETA DO PAR 1.234,56"},
        {40, "PINTURA COMPLETA DO PARA-CHOQUE 1.234,56"},
        {32, "VOLKSWAGEN GOL  Saida:04/03/2026"},
        {32, "DEP/06/03/26    1/1 1.234.567,89"},
        {40, "DEP/DOC/TED 06/03/26    1/1 1.234.567,89"},
    };
    for (const auto& c : casos) {
        const TLinhasImpFatura corpo = ImpFatura::Corpo(d, c.colunas, ImpFatura::TSaida::Bobina, false, s("0,00"));
        QStringList linhas;
        for (const TLinhaImpFatura& l : corpo) {
            linhas << l.sTexto;
            EXPECT_LE(l.sTexto.size(), c.colunas) << l.sTexto.toStdString();
        }
        EXPECT_TRUE(linhas.contains(s(c.linha))) << c.linha << "\n" << linhas.join(QLatin1Char('\n')).toStdString();
    }
}

// The reports, read back from their PDFs. The invoice: the number title, the customer with his
// caption, each document with its text and value, the payment kinds with their totals, the totals
// band with the change, the remarks; the detailed one each order's and sale's lines (both equal
// filter lines), the deductible only among the deductibles, every payment. The items: "Fatura:"
// with the number, the documents, and in the detailed one the lines with their codes.
TEST_F(TFixtureImpressaoFatura, RelatoriosEmPdf)
{
    const auto texto = [this](std::unique_ptr<TRelatorio> rel, const QString& nome) {
        EXPECT_NE(rel, nullptr);
        if (!rel)
            return QString();
        const QString pdf = pasta.filePath(nome + s(".pdf"));
        EXPECT_TRUE(rel->GeraPDF(pdf)) << rel->Erro().toStdString();
        if (const QByteArray destino = qgetenv("QUELLOX_TELAS"); !destino.isEmpty())
            QFile::copy(pdf, QString::fromLocal8Bit(destino) + QLatin1Char('/') + nome + s(".pdf"));
        return pdfImpressaoFatura(pdf);
    };
    const auto contem = [](const QString& t, const QStringList& partes, const QStringList& ausentes = {}) {
        for (const QString& p : partes)
            EXPECT_TRUE(t.contains(p)) << p.toStdString() << "\n" << t.toStdString();
        for (const QString& p : ausentes)
            EXPECT_FALSE(t.contains(p)) << p.toStdString() << "\n" << t.toStdString();
    };

    TFrmDMImpFatura f(*b.dm);
    f.iCodFatura = 1;
    f.sTroco = s("5,00");
    ASSERT_TRUE(f.CarregaInfo());
    contem(texto(f.Relatorio(), s("ImpFatura")),
           {s("FATURA N°: 345"), s("Cliente: JOSÉ DA SILVA"), s("CPF: 111.444.777-35"), s("Data: 06/03/2026"),
            s("Total R$: 2.078,46"), s("ITENS DA FATURA"), s("VENDA 120 - Data:05/03/2026 94,90"),
            s("OS 1520 - Saída:04/03/2026-GOL 1.0/ABC1D23 239,00"), s("FRANQUIA 1600 - Saída:05/03/2026-ONIX/XYZ9K87 500,00"),
            s("AVULSO LAVAGEM COMPLETA 1.234,56"), s("FORMAS DE PAGAMENTOS"), s("DINHEIRO 600,00"), s("CARTÃO 1.400,00"),
            s("CHEQUE 83,46"), s("OBS.: RETIRAR AS PEÇAS NA SEXTA"), s("Total da Fatura: 2.078,46"), s("Subtotal: 2.088,46"),
            s("Descontos: 15,00"), s("Acréscimos: 5,00"), s("Troco: 5,00"), s("Página: 1/1"), s("Impresso em:")},
           {s("Total lançado:"), s("Dívida restante:")});

    f.bDetalhada = true;
    const QString detalhada = texto(f.Relatorio(), s("ImpFaturaDetalhado"));
    contem(detalhada,
           {s("FRANQUIAS"), s("FRANQUIA OS Nº: 1600 - Saída:05/03/2026-ONIX/XYZ9K87 500,00"),
            s("Tipo: OS Informações: Número:1520 - Saída em:04/03/2026 - GOL 1.0/ABC1D23"),
            s("Total: 239,00 Subtotal: 249,00 Descontos: 10,00 Entrega: 0,00"), s("Qtd. Unid. Descrição Unit. R$ Total R$"),
            s("2 PC FILTRO DE OLEO 22,50 45,00"), s("3,5 LT OLEO 5W30 34,00 119,00"), s("1 SV TROCA DE OLEO 40,00 40,00"),
            s("Tipo: VENDA Informações: Número:120 - Data:05/03/2026"), s("Total: 94,90 Subtotal: 99,90 Descontos: 5,00"),
            s("2 UN PALHETA 24,95 49,90"), s("1 AV ITEM AVULSO 1.234,56 1.234,56"), s("Tipo Data Bom para Parcela Valor R$"),
            s("CARTÃO 06/04/2026 06/04/2026 1/2 700,00"), s("DINHEIRO 06/03/2026"), s("Emissão:")});
    EXPECT_EQ(detalhada.count(s("FILTRO DE OLEO")), 2);
    EXPECT_FALSE(detalhada.contains(s("Tipo: FRANQUIA")));

    TFrmDMImpItemFatura i(*b.dm);
    i.iCodFatura = 1;
    ASSERT_TRUE(i.CarregaInfo());
    contem(texto(i.Relatorio(), s("ImpItemFatura")),
           {s("ITENS DA FATURA"), s("Nome: JOSÉ DA SILVA"), s("CPF: 111.444.777-35"), s("Fatura: 345"), s("Emitido: 06/03/2026"),
            s("Tipo Informações Valor R$"), s("OS N° 1520 - Saída em:04/03/2026 - GOL 1.0/ABC1D23 239,00"),
            s("FRANQUIA N° 1600 - Saída em:05/03/2026 - ONIX/XYZ9K87 500,00"), s("VENDA N° 120 - Data:05/03/2026 94,90"),
            s("AVULSO TAXA DE DESCARTE 10,00"), s("Total da Fatura R$: 2.078,46"), s("Impresso:"), s("Página: 1/1")},
           {s("DINHEIRO"), s("CARTÃO")});
    i.bDetalhada = true;
    const QString itens = texto(i.Relatorio(), s("ImpItemFaturaDetalhado"));
    contem(itens,
           {s("FRANQUIAS"), s("FRANQUIA OS Nº: 1600 - Saída:05/03/2026-ONIX/XYZ9K87 500,00"),
            s("Qtd. Un. Descrição Valor Unit. Total R$ Código"), s("2 PC FILTRO DE OLEO 22,50 45,00 F-100"),
            s("1 SV TROCA DE OLEO 40,00 40,00 S-01"), s("1 UN ADITIVO RADIADOR 50,00 50,00 A-07"),
            s("1 AV ITEM AVULSO 10,00 10,00")},
           {s("DINHEIRO")});
    EXPECT_EQ(itens.count(s("F-100")), 2);

    // A walk-in company without a number: "Não Emitida" and the captions of its CNPJ.
    FaturaSinal();
    TFrmDMImpItemFatura sinal(*b.dm);
    sinal.iCodFatura = 2;
    ASSERT_TRUE(sinal.CarregaInfo());
    contem(texto(sinal.Relatorio(), s("ImpItemFaturaSinal")),
           {s("Razão: OFICINA PARCEIRA LTDA"), s("CNPJ: 11.222.333/0001-81"), s("Fatura: Não Emitida"),
            s("RECIBO N° 33 - Data:01/03/2026 300,00")});
}

// "TINTA": the invoice and the items open in the print preview after their questions; the items
// print skips the layout question while the current item is a loose receipt.
TEST_F(TFixtureImpressaoFatura, TintaAbreAPrevia)
{
    Define(s("FATURA"), s("IMP"), s("TINTA"), 1);
    b.msg.respostas = {true};
    TPreviaVista vista = FechaPreviaAoAbrir([&] { EXPECT_TRUE(ImprimeFatura(1)); });
    EXPECT_EQ(vista.nome, s("VisualizaRelatorio"));
    EXPECT_GE(vista.paginas, 1);
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Impressão detalhada?")});

    Define(s("ITENS DA FATURA"), s("NIMP"), s("TINTA"), 1);
    b.msg.ditas.clear();
    b.msg.respostas = {true};
    vista = FechaPreviaAoAbrir([&] { EXPECT_TRUE(TFrmDMImpItemFatura::ChamaImpressao(*b.dm, 1, true)); });
    EXPECT_EQ(vista.nome, s("VisualizaRelatorio"));
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Deseja imprimir os ITENS DA FATURA agora?")});
}

// Where the prints are reached: the receiving window's "Imprimir itens da fatura" (its own
// question) and "Imprimir fatura" (forced), the cash screen's "Imprimir" on its invoice list,
// which refuses an invoice that is not issued yet, and the invoice form's "Imprimir itens da fatura".
TEST_F(TFixtureImpressaoFatura, JanelasImprimem)
{
    const QString itens = pasta.filePath(s("itens.prn"));
    const QString fatura = pasta.filePath(s("fatura.prn"));
    Define(s("ITENS DA FATURA"), s("IMP"), s("BOB80"), 1);
    CaminhoBobinaCaixa(b, s("ITENS DA FATURA"), s("BOB80"), itens);
    Define(s("FATURA"), s("NIMP"), s("BOB80"), 1);
    CaminhoBobinaCaixa(b, s("FATURA"), s("BOB80"), fatura);
    {
        std::unique_ptr<QDialog> janela;
        auto* w = MostraJanela<TFrmPgtFatura>(janela, s("TFrmPgtFatura"), *b.dm, nullptr,
                                              {{"icodFatura", 1}, {"bVisualizar", true}});
        ASSERT_TRUE(w);
        b.msg.ditas.clear();
        b.msg.respostas = {true, false};
        w->BtnImprimirItens->click();
        EXPECT_EQ(leImpressaoFatura(itens), GoldenCaixa(s("impressao_fatura"), s("itens_bob80.prn")));
        b.msg.respostas = {false};
        w->BtnImprimirFatura->click();
        EXPECT_TRUE(leImpressaoFatura(fatura).contains("FATURA:345                       DATA:06/03/2026"));
        EXPECT_EQ(b.msg.Textos(), (QStringList{s("Deseja imprimir os ITENS DA FATURA agora?"), s("Impressão detalhada?"),
                                               s("Impressão detalhada?")}));
    }

    QFile::remove(fatura);
    Define(s("FATURA"), s("IMP"), s("BOB80"), 1);
    b.dm->bCancelaRandom = true;
    Executa(b, s("INSERT INTO TAB_CAD_CXA (CM_COD_CXA, CM_DES_CXA, CM_STA_TUS, CM_INA_TVO, CM_RES_TRI) "
                 "VALUES (60, 'Caixa da frente', 'A', 'A', 'N')"));
    Executa(b, s("INSERT INTO TAB_DIA_CXA (CM_COD_DIA_CXA, CM_COD_CXA, CM_DIA, CM_STA_TUS) VALUES (61, 60, CURRENT_DATE, 'ABERTO')"));
    b.dm->iCodCxaSel = 60;
    Executa(b, s("UPDATE TAB_FATURA SET CM_DAT_EMI = CURRENT_DATE"));
    Fatura(3, 0, 7, 10, 0, 0, 10);
    Executa(b, s("UPDATE TAB_FATURA SET CM_DAT_EMI = CURRENT_DATE, CM_STA_TUS = 'PR' WHERE CM_COD_FATURA = 3"));
    std::unique_ptr<QDialog> janela;
    auto* caixa = MostraJanela<TFrmCaixa>(janela, s("TFrmCaixa"), *b.dm);
    ASSERT_TRUE(caixa);
    caixa->TimerStartTimer();
    caixa->PgcCaixa->setCurrentIndex(1);
    ASSERT_EQ(caixa->Caixa().Faturas().rowCount(), 2);
    b.msg.ditas.clear();
    caixa->GridFaturas->setCurrentIndex(caixa->Caixa().Faturas().index(1, 0));
    caixa->BtnImprimir->click();
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Você só pode imprimir FATURAS emitidas.")});
    EXPECT_TRUE(leImpressaoFatura(fatura).isEmpty());
    b.msg.ditas.clear();
    b.msg.respostas = {false};
    caixa->GridFaturas->setCurrentIndex(caixa->Caixa().Faturas().index(0, 0));
    caixa->BtnImprimir->click();
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Impressão detalhada?")});
    // The cash screen hands no change: the change line is blank.
    const QByteArray impresso = leImpressaoFatura(fatura);
    EXPECT_TRUE(impresso.contains("FATURA:345")) << impresso.constData();
    EXPECT_TRUE(impresso.contains("TROCO                                           \r\n")) << impresso.constData();

    // The invoice form, while the invoice is being put together, with its own question.
    QFile::remove(itens);
    Executa(b, s("UPDATE TAB_FATURA SET CM_STA_TUS = 'PR' WHERE CM_COD_FATURA = 1"));
    std::unique_ptr<QDialog> form;
    auto* w = MostraJanela<TFrmFatura>(form, s("TFrmFatura"), *b.dm, nullptr, {{"iCodFatura", 1}});
    ASSERT_TRUE(w);
    b.msg.ditas.clear();
    b.msg.respostas = {true, false};
    w->BtnImprimirItens->click();
    EXPECT_EQ(b.msg.Textos(), (QStringList{s("Deseja imprimir os ITENS DA FATURA?"), s("Impressão detalhada?")}));
    // The kept bytes but for the issue date, moved to today above for the cash screen.
    const QByteArray hoje = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")).toLatin1();
    EXPECT_EQ(leImpressaoFatura(itens),
              GoldenCaixa(s("impressao_fatura"), s("itens_bob80.prn")).replace("DATA:06/03/2026", "DATA:" + hoje));
}
