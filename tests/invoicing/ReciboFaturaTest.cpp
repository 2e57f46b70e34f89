// The invoice payment receipt ("RECIBO") on a fresh database: one customer's received invoice
// with an order, a sale and two loose items, paid in cash, by card in two parcels and by a bank
// slip of three parcels of which one is settled (and a planned receipt that never shows). Each
// roll width prints its golden bytes (tests/fixtures/recibo_fatura), a network printer gets each
// copy whole, the option decides whether it prints, the thermal printers get their blocks, the
// report reads back from its PDF, and the rules of the lines and of the amount in words hold.
#include "invoicing/FrmDMImpReciboFatura.h"
#include "devices/ImpressaoCaixa.h"
#include "invoicing/ReciboFatura.h"
#include "orders/BaseOs.h"
#include "reports/Relatorio.h"
#include "context/DMPrincipal.h"
#include "ui/PrintGNRDialog.h"
#include "core/Texto.h"
#include "support/DocumentoCaixa.h"
#include "support/ImpressoraRede.h"
#include "support/LeiturasBanco.h"
#include "support/Pdf.h"
#include "support/Previa.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

using namespace BaseOs;

namespace {

QByteArray leReciboFatura(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The printed text with its lines joined by a blank, for a sentence the printer wrapped.
QString juntaReciboFatura(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes).replace(QStringLiteral("\r\n"), QStringLiteral(" "));
}

// What a PDF says, its blanks made single.
QString pdfReciboFatura(const QString& pdf)
{
    return Pdf::Texto(pdf).simplified();
}

class TFixtureReciboFatura : public ::testing::Test {
protected:
    TTesteBanco b;
    QTemporaryDir pasta;

    void SetUp() override
    {
        ImpressaoCaixa::PausaEntreCopias = 0;
        b.dm->sNomePC = s("CAIXA1");
        b.dm->VerificaConfigImpCaixa(); // the PC prints with "PADRÃO"
        Executa(b, s("UPDATE TAB_CAD_AUT SET CM_FAN_TAS = ?, CM_END = ?, CM_NUM_END = ?, CM_CID = ?, CM_UF = ?, CM_TELS = ?, "
                     "CM_CNPJ = ?, CM_IE = ?"),
                {s("AUTO CENTRO BOA VIAGEM"), s("RUA DAS FLORES"), s("120"), s("CAMPINAS"), s("SP"), s("(19) 3232-4545"),
                 s("11.222.333/0001-81"), s("244.555.666.777")});
        Executa(b, s("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_CNPJ_CLI) VALUES (7, ?, '11144477735')"),
                {s("JOSÉ DA SILVA")});
        Os(b, 10, s("FATURADA"), 150.25, 0);
        Executa(b, s("UPDATE TAB_CAD_OS SET CM_NUM_OS = 1520, CM_COD_CLI = 7, CM_VEC = 'GOL 1.0', CM_PLC_VEC = 'ABC1D23', "
                     "CM_DAT_ENT = DATE '2026-03-02', CM_DAT_SAI = DATE '2026-03-04' WHERE CM_COD_OS = 10"));
        Executa(b, s("INSERT INTO TAB_VND_BAL (CM_COD_VND, CM_NUM_ORC, CM_COD_CLI, CM_NOM_CLI, CM_TIPO, CM_STA_TUS, CM_VAL_TOT, "
                     "CM_DAT_VND) VALUES (20, 120, 7, 'JOSE', 'VENDA', 'FATURADA', 99.90, TIMESTAMP '2026-03-05 10:00:00')"));
        Fatura(1, 345, 7, 1494.71, s("RETIRAR AS PEÇAS NA SEXTA; GARANTIA DE 90 DIAS"));
        Item(1, 1, s("OS"), 150.25, 10, -1);
        Item(2, 1, s("VENDA"), 99.90, -1, 20);
        Item(3, 1, s("AVULSO"), 1234.56, -1, -1, s("LAVAGEM COMPLETA"));
        Item(4, 1, s("AVULSO"), 10.00, -1, -1, s("TAXA DE DESCARTE"));
        Pgt(101, 1, s("DIN"), 194.71, s("S"), QVariant(), s("2026-03-06"));
        Pgt(102, 1, s("CAR"), 500.00, s("N"), s("1/2"), s("2026-04-06"));
        Pgt(103, 1, s("CAR"), 500.00, s("N"), s("2/2"), s("2026-05-06"));
        Pgt(104, 1, s("BLT"), 100.00, s("S"), s("1/3"), s("2026-04-10"));
        Pgt(105, 1, s("BLT"), 100.00, s("N"), s("2/3"), s("2026-05-10"));
        Pgt(106, 1, s("BLT"), 100.00, s("N"), s("3/3"), s("2026-06-10"));
        Pgt(107, 1, s("PRV"), 50.00, s("N"), s("1/1"), s("2026-07-01"));
    }
    void TearDown() override
    {
        ImpressaoCaixa::PausaEntreCopias = 1000;
        ImpressaoCaixa::DefineTermica({});
    }

    void Fatura(int cod, const QVariant& numero, int cli, double total, const QString& obs = QString(),
                const QString& nome = QString(), const QString& cnpj = QString())
    {
        Executa(b, s("INSERT INTO TAB_FATURA (CM_COD_FATURA, CM_NUM_ERO, CM_COD_CLI, CM_DAT_EMI, CM_STA_TUS, CM_TIPO_FATURA, "
                     "CM_SUB_TOT, CM_TOT_ACR, CM_TOT_DES, CM_TOT_TAL, CM_NOM_CLI, CM_CNPJ_CLI, CM_OBS) "
                     "VALUES (?, ?, ?, DATE '2026-03-06', 'EM', 'NORMAL', ?, 0, 0, ?, ?, ?, ?)"),
                {cod, numero, cli, total, total, nome, cnpj, obs});
    }
    void Item(int cod, int fatura, const QString& tipo, double valor, int os, int vnd, const QString& descricao = QString(),
              int rec = -1)
    {
        Executa(b, s("INSERT INTO TAB_ITENS_FATURA (CM_COD_ITEM_FATURA, CM_COD_FATURA, CM_TIP_DOC, CM_COD_OS, CM_COD_VND, "
                     "CM_COD_REC_AVU, CM_VALOR_DOC, CM_DES_CRI, CM_CART_ERA) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 'N')"),
                {cod, fatura, tipo, os, vnd, rec, valor, descricao});
    }
    void Pgt(int cod, int fatura, const QString& tipo, double valor, const QString& baixa, const QVariant& parcela,
             const QString& bomPara)
    {
        Executa(b, s("INSERT INTO TAB_PGT_VND (CM_COD_PGT, CM_COD_CLI, CM_COD_FATURA, CM_TIP_PGT, CM_VAL_PGT, CM_BAX_PGT, "
                     "CM_PAR_CEL, CM_BOM_PAR, CM_DAT_PGT, CM_PRO_CES, CM_LAN_FLX) "
                     "VALUES (?, 7, ?, ?, ?, ?, ?, CAST(? AS DATE), TIMESTAMP '2026-03-06 10:15:00', 'S', 'N')"),
                {cod, fatura, tipo, valor, baixa, parcela, bomPara});
    }
    // This PC's set-up of "RECIBO" and its roll path on the paper of that model.
    void Define(const QString& opcao, const QString& modelo, int copias, int ext = -1)
    {
        DefineImpressaoCaixa(b, s("RECIBO"), opcao, modelo, copias, ext);
    }
    void Caminho(const QString& modelo, const QString& caminho) { CaminhoBobinaCaixa(b, s("RECIBO"), modelo, caminho); }
    // The receipt of invoice 1 printed on a file through this PC's set-up; its bytes.
    QByteArray ImprimeEmArquivo(const QString& modelo, const QString& sTroco = QString(), bool bForca = false)
    {
        const QString arquivo = pasta.filePath(modelo + s(".prn"));
        QFile::remove(arquivo);
        Caminho(modelo, arquivo);
        TFrmDMImpReciboFatura::ChamaImpressao(*b.dm, 1, sTroco, bForca);
        return leReciboFatura(arquivo);
    }
    TReciboFatura Recibo(int fatura = 1) { return ReciboFatura::Carrega(*b.dm, fatura); }
};

} // namespace

// Each roll width prints the receipt byte for byte as kept: the company header of the paper, the
// sentence wrapped without accents, the sale first without a rule, the order (three-part lines on
// 60 columns), the loose items with their total, the payments by kind (the settled slip parcel
// only, the planned receipt never), each kind's total (the slip with all three parcels), the
// remarks broken at ";", five line feeds and the cut.
TEST_F(TFixtureReciboFatura, CadaLarguraDeBobinaImprimeSeusBytes)
{
    for (const char* modelo : {"BOB56", "BOB75", "BOB80", "BOB89"}) {
        Define(s("IMP"), s(modelo), 1);
        const QByteArray impresso = ImprimeEmArquivo(s(modelo));
        ComparaGoldenCaixa(impresso, s("recibo_fatura"), s("%1.prn").arg(QString::fromLatin1(modelo).toLower()));
    }
    EXPECT_TRUE(b.msg.ditas.isEmpty());
}

// End to end from the conclusion's call: the shop's 80 mm printer on the network gets each of the
// two copies as a whole document, the kept bytes each time, without a question.
TEST_F(TFixtureReciboFatura, ImpressoraDeRedeRecebeCadaCopiaInteira)
{
    Define(s("IMP"), s("BOB80"), 2);
    TImpressoraRede impressora(2);
    Caminho(s("BOB80"), impressora.Caminho());
    EXPECT_TRUE(TFrmDMImpReciboFatura::ChamaImpressao(*b.dm, 1));
    const QList<QByteArray> documentos = impressora.Documentos();
    ASSERT_EQ(documentos.size(), 2);
    for (const QByteArray& d : documentos)
        EXPECT_EQ(d, GoldenCaixa(s("recibo_fatura"), s("bob80.prn")));
    EXPECT_TRUE(b.msg.ditas.isEmpty());
}

// The option: "NIMP" prints nothing from the conclusion but does from "Imprimir recibo"; "PERG"
// asks its question and prints only on Yes; with no set-up for this PC nothing prints, forced or
// not.
TEST_F(TFixtureReciboFatura, OpcaoDecideSeImprime)
{
    const QString pergunta = s("Deseja imprimir o RECIBO DA FATURA agora?");
    const struct {
        const char* opcao;
        bool bForca;
        QList<bool> respostas;
        bool bImprime;
        bool bPergunta;
    } casos[] = {
        {"NIMP", false, {}, false, false}, {"NIMP", true, {}, true, false}, {"PERG", false, {false}, false, true},
        {"PERG", false, {true}, true, true}, {"PERG", true, {}, true, false}, {"IMP", false, {}, true, false},
    };
    for (const auto& c : casos) {
        Define(s(c.opcao), s("BOB80"), 1);
        b.msg.ditas.clear();
        b.msg.respostas = c.respostas;
        const qint64 antes = LeiturasDaTabela(b.dm->DBAUTO(), s("TAB_ITENS_FATURA")).Todas();
        EXPECT_EQ(!ImprimeEmArquivo(s("BOB80"), QString(), c.bForca).isEmpty(), c.bImprime) << c.opcao << c.bForca;
        // The invoice is read only for a print: a conclusion that prints nothing reads nothing.
        EXPECT_EQ(LeiturasDaTabela(b.dm->DBAUTO(), s("TAB_ITENS_FATURA")).Todas() > antes, c.bImprime) << c.opcao << c.bForca;
        ASSERT_EQ(b.msg.ditas.size(), c.bPergunta ? 1 : 0) << c.opcao;
        if (c.bPergunta) {
            EXPECT_EQ(b.msg.ditas[0].texto, pergunta);
            EXPECT_EQ(b.msg.ditas[0].titulo, s("Pergunta"));
        }
    }
    Executa(b, s("DELETE FROM TAB_CTR_IMP_CAIXA"));
    EXPECT_TRUE(ImprimeEmArquivo(s("BOB80"), QString(), true).isEmpty());
    EXPECT_TRUE(b.msg.ditas.isEmpty());
}

// What the receipt holds, read from the stored rows: the amount received counts cash, cards and
// the settled slip parcel (not the open ones, nor the planned receipt, nor any change); the kinds
// in code order with their totals over every row of the kind.
TEST_F(TFixtureReciboFatura, ValorRecebidoEFormasDoQueEstaGravado)
{
    const TReciboFatura r = Recibo();
    ASSERT_TRUE(r.Existe());
    EXPECT_EQ(r.iRecibo.Centavos(), 129471);
    EXPECT_EQ(r.sNome, s("JOSÉ DA SILVA"));
    QStringList pagamentos;
    for (const TPagamentoRecibo& p : r.pagamentos)
        pagamentos << s("%1 %2 %3").arg(p.iCodPgt).arg(p.sTipoPgt).arg(p.iValor.Centavos());
    EXPECT_EQ(pagamentos, (QStringList{s("104 BOLETO 10000"), s("102 CARTÃO 50000"), s("103 CARTÃO 50000"),
                                       s("101 DINHEIRO 19471")}));
    EXPECT_EQ(ReciboFatura::LinhasTotais(r, 48),
              (QStringList{s("BOLETO                                    300,00"), s("CARTÃO                                  1.000,00"),
                           s("DINHEIRO                                  194,71")}));
    EXPECT_EQ(ReciboFatura::LinhasPagamentos(r, 48).last(), s("DINHEIRO             06/03/26    1/1      194,71"));
    EXPECT_EQ(ReciboFatura::LinhasPagamentos(r, 60).first(),
              s("BOLETO                        10/04/26     1/3        100,00"));

    // Only an open slip and a planned receipt: nothing received, no payment parts.
    Fatura(2, 346, 7, 80.00);
    Item(5, 2, s("AVULSO"), 80.00, -1, -1, s("REVISAO"));
    Pgt(201, 2, s("BLT"), 60.00, s("N"), s("1/1"), s("2026-04-01"));
    Pgt(202, 2, s("PRV"), 20.00, s("N"), s("1/1"), s("2026-04-01"));
    Pgt(203, 2, s("DEP"), 20.00, s("N"), s("1/1"), s("2026-04-01"));
    const TReciboFatura r2 = Recibo(2);
    EXPECT_EQ(r2.iRecibo.Centavos(), 0);
    EXPECT_TRUE(r2.pagamentos.isEmpty());
    QTemporaryDir dir;
    TPrintGNRDialog imp;
    imp.PortaPar = dir.filePath(s("r.prn"));
    imp.BeginDOC();
    ReciboFatura::EscreveBobina(*b.dm, imp, 48, r2);
    imp.EndDoc();
    const QByteArray bytes = leReciboFatura(imp.PortaPar);
    EXPECT_FALSE(bytes.contains("FORMA DE PAGAMENTOS:"));
    EXPECT_FALSE(bytes.contains("TOTAIS EM PAGAMENTO:"));
    EXPECT_FALSE(bytes.contains("OBSERVACOES:"));
    EXPECT_TRUE(juntaReciboFatura(bytes).contains(s("o valor de R$ 0,00 () referente a fatura de numero: 346")));

    // A settled deposit counts with the cash.
    Executa(b, s("UPDATE TAB_PGT_VND SET CM_BAX_PGT = 'S' WHERE CM_COD_PGT IN (201, 203)"));
    EXPECT_EQ(Recibo(2).iRecibo.Centavos(), 8000);
    EXPECT_FALSE(Recibo(99).Existe());
    EXPECT_FALSE(TFrmDMImpReciboFatura::ChamaImpressao(*b.dm, 99, QString(), true));
}

// The amount in words of the receipt: the shop's own words, quirks kept as every receipt printed
// them ("Cem" with its trailing blank before " Reais", "Um Mil, Um Reais"), no full stop.
TEST(ReciboFaturaExtenso, ValoresPorExtenso)
{
    TMensagensRoteiro msg;
    const std::pair<double, const char*> casos[] = {
        {1294.71, "Um Mil, Duzentos e Noventa e Quatro Reais, e Setenta e Um Centavos"},
        {200.00, "Duzentos Reais"},
        {0.50, "Cinquenta Centavos"},
        {1001.00, "Um Mil, Um Reais"},
        {100.00, "Cem  Reais"},
        {100000.00, "Cem  Mil Reais"},
        {110.00, "Cento e Dez Reais"},
        {111.11, "Cento e Onze Reais, e Onze Centavos"},
        {2019.20, "Dois Mil, Dezenove Reais, e Vinte Centavos"},
        {14.00, "Quatorze Reais"},
        {1.01, "Um Real, e Um Centavo"},
        {999999.99, "Novecentos e Noventa e Nove Mil, Novecentos e Noventa e Nove Reais, e Noventa e Nove Centavos"},
        {0.00, ""},
    };
    for (const auto& [valor, esperado] : casos)
        EXPECT_EQ(Texto::extenso(valor, msg), s(esperado)) << valor;
    EXPECT_TRUE(msg.ditas.isEmpty());
}

// An amount received beyond the words' range: its notice once, however many copies, and the
// sentence keeps its empty parentheses.
TEST_F(TFixtureReciboFatura, ValorForaDaFaixaAvisaUmaVez)
{
    Executa(b, s("UPDATE TAB_PGT_VND SET CM_VAL_PGT = 1000000 WHERE CM_COD_PGT = 101"));
    Define(s("IMP"), s("BOB80"), 2);
    const QByteArray bytes = ImprimeEmArquivo(s("BOB80"));
    ASSERT_EQ(b.msg.ditas.size(), 1);
    EXPECT_TRUE(b.msg.ditas[0].texto.startsWith(s("O valor está fora do intervalo permitido.")));
    EXPECT_TRUE(juntaReciboFatura(bytes).contains(s("o valor de R$ 1.001.100,00 () referente"))) << bytes.constData();
}

// The three-part line: the middle text midway (an exact half goes to the even side), the last
// one ending at the last column, texts too long cut as the fixed-width rule cuts them.
TEST(ReciboFaturaLinhas, Trata3TextoDivideOQueSobra)
{
    const struct {
        const char *t1, *t2;
        int colunas;
        const char *t3, *linha;
    } casos[] = {
        // 60 - 5 - 12 - 18 = 25 left, half 12: the middle ends at column 29.
        {"OS:15", "TOTAL:150,25", 60, "Entrada:02/03/2026", "OS:15            TOTAL:150,25             Entrada:02/03/2026"},
        // 27 left, half 13.5 goes to 14.
        {"VENDA:1", "TOTAL:9,90", 60, "Data:05/03/2026", "VENDA:1              TOTAL:9,90              Data:05/03/2026"},
        {"A", "B", 6, "C", "A  B C"},
        {"A", "B", 5, "C", "A B C"},
        // Longer than the line: the middle loses its end, the last text is left out.
        {"ABCDEFGH", "12345", 10, "XYZ", "ABCDEFGH12"},
    };
    for (const auto& c : casos) {
        const QString linha = Texto::Trata3Texto(s(c.t1), s(c.t2), c.colunas, s(c.t3));
        EXPECT_EQ(linha, s(c.linha)) << c.t1;
        if (s(c.linha).size() == c.colunas)
            EXPECT_EQ(linha.size(), c.colunas);
    }
    const QString l = Texto::Trata3Texto(s("OS:15"), s("TOTAL:150,25"), 60, s("Entrada:02/03/2026"));
    EXPECT_EQ(l.indexOf(s("TOTAL:150,25")) + 12, 29);
}

// The item blocks by kind on one of the narrower widths: a receipt item never has a rule before
// it, a deductible is only its label, a line of blanks and its total; the loose items come under
// one heading and are summed as numbers; a loose text filling the width leaves out its value, a
// date longer than the room left is cut; on the Daruma the full lines have no line feed.
TEST(ReciboFaturaLinhas, BlocosDeItensPorTipo)
{
    TReciboFatura r;
    const auto item = [&r](const char* tipo, qint64 valor, const char* numero = "", const char* data = "",
                           const char* entrada = "", const char* info = "") {
        TItemFatura it;
        it.sTipo = s(tipo);
        it.iValor = TCentavos::DeCentavos(valor);
        it.sNumero = s(numero);
        it.sData = s(data);
        it.sDataEntrada = s(entrada);
        it.sInfo = s(info);
        r.itens << it;
    };
    item("OS", 15025, "1520", "Saída:04/03/2026", "Entrada:02/03/2026", "GOL 1.0/ABC1D23");
    item("RECIBO", 5000, "33", "Data:01/03/2026", "", "Cliente:MARIA");
    item("FRANQUIA", 80000);
    item("AVULSO", 123456, "", "", "", "LAVAGEM");
    item("AVULSO", 1000, "", "", "", "UMA DESCRICAO QUE OCUPA AS 32 CO");
    QStringList linhas;
    QStringList semLF;
    for (const TLinhaReciboFatura& l : ReciboFatura::LinhasItens(r, 32)) {
        linhas << l.sTexto;
        if (l.bCheia)
            semLF << l.sTexto;
    }
    EXPECT_EQ(linhas, (QStringList{
                          s("OS:1520       Entrada:02/03/2026"),
                          s("GOL 1.0/ABC1D23 Saida:04/03/2026"),
                          s("                   TOTAL: 150,25"),
                          s("RECIBO:33        Data:01/03/2026"),
                          s("                    TOTAL: 50,00"),
                          s("--------------------------------"),
                          s("FRANQUIA:                       "),
                          s("                                "),
                          s("                   TOTAL: 800,00"),
                          s("--------------------------------"),
                          s("AVULSO:"),
                          s("LAVAGEM                 1.234,56"),
                          s("UMA DESCRICAO QUE OCUPA AS 32 CO"),
                      }));
    EXPECT_EQ(ReciboFatura::TotalAvulsos(r, 32), s("                 TOTAL: 1.244,56"));
    EXPECT_EQ(semLF, (QStringList{linhas[2], linhas[4], linhas[8], linhas[11], linhas[12]}));

    // A vehicle that leaves less room than the exit date needs: only its first characters print.
    TReciboFatura longo;
    longo.itens << r.itens[0];
    longo.itens[0].sInfo = s("VOLKSWAGEN GOL/ABC1D23");
    EXPECT_EQ(ReciboFatura::LinhasItens(longo, 32)[1].sTexto, s("VOLKSWAGEN GOL/ABC1D23Saida:04/0"));

    // On 60 columns the order and the receipt take the three-part line.
    const QList<TLinhaReciboFatura> largas = ReciboFatura::LinhasItens(r, 60);
    EXPECT_EQ(largas[0].sTexto, s("OS:1520            TOTAL:150,25           Entrada:02/03/2026"));
    EXPECT_EQ(largas[1].sTexto, s("GOL 1.0/ABC1D23                             Saida:04/03/2026"));
    EXPECT_EQ(largas[2].sTexto, s("RECIBO:33            TOTAL:50,00             Data:01/03/2026"));
    EXPECT_EQ(largas[3].sTexto, s("------------------------------------------------------------"));
}

// The payer: a walk-in customer with 11 digits is a CPF, with 14 a CNPJ (each with its mask); a
// number stored with its mask is still told by its digits; the report's caption is ", CNPJ/CPF:"
// without a number.
TEST_F(TFixtureReciboFatura, PagadorAvulsoComCpfOuCnpj)
{
    const struct {
        const char *cnpj, *frase, *rotulo;
    } casos[] = {
        {"11144477735", "Recebemos de MARIA AVULSA, CPF:111.444.777-35.o valor de R$ 0,00", ", CPF:"},
        {"11222333000181", "Recebemos de MARIA AVULSA, CNPJ:11.222.333/0001-81.o valor de R$ 0,00", ", CNPJ:"},
        {"111.444.777-35", "Recebemos de MARIA AVULSA, CPF:111.444.777-35.o valor de R$ 0,00", ", CPF:"},
        {"", "Recebemos de MARIA AVULSA, CPF:.o valor de R$ 0,00", ", CNPJ/CPF:"},
    };
    int cod = 10;
    for (const auto& c : casos) {
        Fatura(cod, cod, -1, 10, QString(), s("MARIA AVULSA"), s(c.cnpj));
        TFrmDMImpReciboFatura modulo(*b.dm);
        modulo.iCodFatura = cod++;
        ASSERT_TRUE(modulo.CarregaInfo());
        EXPECT_TRUE(ReciboFatura::Frase(modulo.Recibo(), 48).startsWith(s(c.frase))) << c.cnpj;
        std::unique_ptr<TRelatorio> rel = modulo.Relatorio();
        ASSERT_NE(rel, nullptr);
        EXPECT_EQ(rel->Parametro(s("edtTitCPFCNPJ")).toString(), s(c.rotulo)) << c.cnpj;
    }
}

// An invoice without a number yet says "Nao Emitida" on the text receipts and "Não Emitida" on
// the report.
TEST_F(TFixtureReciboFatura, FaturaSemNumeroNaoEmitida)
{
    Executa(b, s("UPDATE TAB_FATURA SET CM_NUM_ERO = NULL WHERE CM_COD_FATURA = 1"));
    const TReciboFatura r = Recibo();
    EXPECT_TRUE(ReciboFatura::Frase(r, 48).endsWith(s("referente a fatura de número: Nao Emitida , no valor de R$ 1.494,71")));
    TFrmDMImpReciboFatura modulo(*b.dm);
    modulo.iCodFatura = 1;
    ASSERT_TRUE(modulo.CarregaInfo());
    const QStringList blocos = modulo.BlocosBematech();
    ASSERT_GE(blocos.size(), 2);
    EXPECT_TRUE(blocos[1].simplified().contains(s("número: Nao Emitida , no valor")));
    std::unique_ptr<TRelatorio> rel = modulo.Relatorio();
    ASSERT_NE(rel, nullptr);
    const QString pdf = pasta.filePath(s("recibo.pdf"));
    ASSERT_TRUE(rel->GeraPDF(pdf)) << rel->Erro().toStdString();
    EXPECT_TRUE(pdfReciboFatura(pdf).contains(s("Referente a fatura de número Não Emitida,de valor: 1.494,71")));
}

// The report, read back from its PDF: the title, the payer with his caption and mask, the amount
// with its words and the invoice, the items and the payments under their headings, the change
// only when there is some, and the shop's name at the foot.
TEST_F(TFixtureReciboFatura, RelatorioEmPdf)
{
    TFrmDMImpReciboFatura modulo(*b.dm);
    modulo.iCodFatura = 1;
    modulo.sTroco = s("5,00");
    ASSERT_TRUE(modulo.CarregaInfo());
    std::unique_ptr<TRelatorio> rel = modulo.Relatorio();
    ASSERT_NE(rel, nullptr) << modulo.Erro().toStdString();
    const QString pdf = pasta.filePath(s("recibo.pdf"));
    ASSERT_TRUE(rel->GeraPDF(pdf)) << rel->Erro().toStdString();
    const QString texto = pdfReciboFatura(pdf);
    for (const QString& t :
         {s("RECIBO DE PAGAMENTO"), s("Recebemos de:"), s("JOSÉ DA SILVA"), s(", CPF:"), s("111.444.777-35"),
          s("O valor de 1.294,71 (Um Mil, Duzentos e Noventa e Quatro Reais, e Setenta e Um Centavos)"),
          s("Referente a fatura de número 345,de valor: 1.494,71"), s("ITENS DA FATURA"), s("Informações"), s("Valor R$"),
          s("120 - Data:05/03/2026"), s("1520 - Saída:04/03/2026-GOL 1.0/ABC1D23"), s("LAVAGEM COMPLETA"), s("1.234,56"),
          s("FORMAS DE PAGAMENTOS"), s("Parcela"), s("Bom para"), s("BOLETO"), s("1/3"), s("10/04/2026"), s("CARTÃO"),
          s("DINHEIRO"), s("06/03/2026"), s("194,71"), s("Troco:"), s("5,00"), s("AUTO CENTRO BOA VIAGEM"),
          s("Página: 1/1"), s("Impresso em:")})
        EXPECT_TRUE(texto.contains(t)) << t.toStdString() << "\n" << texto.toStdString();
    for (const QString& t : {s("PREVISTO"), s("2/3"), s("3/3")})
        EXPECT_FALSE(texto.contains(t)) << t.toStdString();
    if (const QByteArray destino = qgetenv("QUELLOX_TELAS"); !destino.isEmpty())
        QFile::copy(pdf, QString::fromLocal8Bit(destino) + QStringLiteral("/ImpReciboFatura.pdf"));

    for (const char* troco : {"0,00", ""}) {
        modulo.sTroco = s(troco);
        std::unique_ptr<TRelatorio> semTroco = modulo.Relatorio();
        const QString arquivo = pasta.filePath(s("sem%1.pdf").arg(QString::fromLatin1(troco).size()));
        ASSERT_TRUE(semTroco->GeraPDF(arquivo));
        EXPECT_FALSE(pdfReciboFatura(arquivo).contains(s("Troco:"))) << troco;
    }
}

// "TINTA": the receipt opens in the print preview, with its page.
TEST_F(TFixtureReciboFatura, TintaAbreAPrevia)
{
    Define(s("IMP"), s("TINTA"), 0);
    const TPreviaVista vista = FechaPreviaAoAbrir([&] { EXPECT_TRUE(TFrmDMImpReciboFatura::ChamaImpressao(*b.dm, 1)); });
    EXPECT_EQ(vista.nome, s("VisualizaRelatorio"));
    EXPECT_EQ(vista.paginas, 1);
    EXPECT_TRUE(b.msg.ditas.isEmpty());
}

// The thermal printers: the Bematech gets the header, the sentence wrapped with CR LF and its
// accents, the items, the payments, the totals and the remarks, each copy; the Daruma the same
// blocks with the full item lines left without their line feed.
TEST_F(TFixtureReciboFatura, TermicasRecebemSeusBlocos)
{
    QList<QStringList> enviados;
    QStringList modelos;
    ImpressaoCaixa::DefineTermica([&](TDMPrincipal&, const QString& modelo, int ext, const QStringList& blocos) {
        modelos << s("%1|%2").arg(modelo).arg(ext);
        enviados << blocos;
        return true;
    });
    Define(s("IMP"), s("BEMATECH"), 2, 5);
    EXPECT_TRUE(TFrmDMImpReciboFatura::ChamaImpressao(*b.dm, 1));
    Define(s("IMP"), s("DARUMA"), 1);
    EXPECT_TRUE(TFrmDMImpReciboFatura::ChamaImpressao(*b.dm, 1));
    ASSERT_EQ(modelos, (QStringList{s("BEMATECH|5"), s("BEMATECH|5"), s("DARUMA|-1")}));
    const QStringList& bema = enviados[0];
    const QStringList& daruma = enviados[2];
    ASSERT_EQ(bema.size(), 6);
    ASSERT_EQ(daruma.size(), 6);
    EXPECT_EQ(bema[0], b.dm->ImprimeCabecalhoBematech(true));
    EXPECT_EQ(bema[1], s("Recebemos de JOSÉ DA SILVA, CPF:111.444.777-35.o\r\n"
                         "valor de R$ 1.294,71 (Um Mil, Duzentos e Noventa\r\n"
                         "e Quatro Reais, e Setenta e Um Centavos)\r\n"
                         "referente a fatura de número: 345 , no valor de\r\n"
                         "R$ 1.494,71\n"));
    const QString itens = s("----------------ITENS DA FATURA-----------------\n"
                            "VENDA:120                        Data:05/03/2026\n"
                            "                                    TOTAL: 99,90\n"
                            "------------------------------------------------\n"
                            "OS:1520                       Entrada:02/03/2026\n"
                            "GOL 1.0/ABC1D23                 Saida:04/03/2026\n"
                            "                                   TOTAL: 150,25\n"
                            "------------------------------------------------\n"
                            "AVULSO:\n"
                            "LAVAGEM COMPLETA                        1.234,56\n"
                            "TAXA DE DESCARTE                           10,00\n");
    EXPECT_EQ(bema[2], itens);
    EXPECT_EQ(daruma[2], QString(itens)
                             .replace(s("TOTAL: 99,90\n"), s("TOTAL: 99,90"))
                             .replace(s("TOTAL: 150,25\n"), s("TOTAL: 150,25"))
                             .replace(s("1.234,56\n"), s("1.234,56"))
                             .replace(s("10,00\n"), s("10,00")));
    EXPECT_TRUE(bema[3].startsWith(s("                                 TOTAL: 1.244,56\n"
                                     "------------------------------------------------\n"
                                     "FORMA DE PAGAMENTOS:\n")));
    EXPECT_TRUE(bema[4].startsWith(s("------------------------------------------------\nTOTAIS EM PAGAMENTO:\n")));
    EXPECT_EQ(bema[5], s("------------------OBSERVACOES-------------------\n"
                         "RETIRAR AS PEÇAS NA SEXTA; GARANTIA DE 90 DIAS\n"
                         "------------------------------------------------\n"));
    for (int i : {0, 1, 3, 4, 5})
        EXPECT_EQ(daruma[i], bema[i]) << i;
    EXPECT_TRUE(b.msg.ditas.isEmpty());
}

// The change "Imprimir recibo" shows: the invoice's cash change plus the change given another way.
TEST_F(TFixtureReciboFatura, TrocoGravadoDaFatura)
{
    EXPECT_EQ(TFrmDMImpReciboFatura::TrocoDaFatura(*b.dm, 1), s("0,00"));
    Executa(b, s("UPDATE TAB_FATURA SET CM_TROCO_DIN = 5.25 WHERE CM_COD_FATURA = 1"));
    Executa(b, s("INSERT INTO TAB_TROCO_FATURA (CM_COD_TROCO_FATURA, CM_VAL_TROCO, CM_MEIO, CM_COD_FATURA) "
                 "VALUES (1, 2.50, 'NÃO PAGO', 1)"));
    Executa(b, s("INSERT INTO TAB_TROCO_FATURA (CM_COD_TROCO_FATURA, CM_VAL_TROCO, CM_MEIO, CM_COD_FATURA) "
                 "VALUES (2, 1000.00, 'VALE COMPRA', 1)"));
    EXPECT_EQ(TFrmDMImpReciboFatura::TrocoDaFatura(*b.dm, 1), s("1.007,75"));
}
