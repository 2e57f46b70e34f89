// The bank's return file settling slip receivables, on a fresh database: for each bank and
// layout the shop reads, a file made by this test's own position writer from the banks'
// position tables (three paid titles, normal, with interest and with a discount, one not found,
// one without a credit date, one that is no payment) read through the job; the rows it leaves
// in TAB_PGT_VND, TAB_CAD_CTA and TAB_CONTAS; a second reading refused; another beneficiary's
// file refused; a CNAB 240 segment T without its U; a cut line rolling the whole file back;
// reopening a settled slip taking back every row the reading posted; what each kind of payment
// moves (in full, under and over the value, in part and then the rest, no fee, another title
// value) in the receivable, both ledgers, the cash flow and the account's balance; and the
// control window opened from the launcher reading a file, its totals those of its list, its
// summary telling the parts paid and the other title values.
#include "ArquivoRetorno.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "layouts/cnab/Liquidacao.h"
#include "posting/BaixaPagamento.h"
#include "posting/Querys1.h"
#include "slips/ConfigBlt.h"
#include "receivables/CtrBlt.h"
#include "receivables/FrmNovoCtrBlt.h"
#include "slips/Retorno.h"
#include "support/Ambiente.h"
#include "support/Janela.h"
#include "support/Pdf.h"
#include "principal/FrmBotoes.h"
#include "payables/FluxoCaixa.h"
#include "ui/AcoesLancamento.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QMenu>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace teste_retorno {

constexpr int kCli = 900;
constexpr int kConta = 20;
constexpr int kOutraConta = 21;

// A record of the width with each text at its 1-based position, blanks elsewhere.
QString Registro(int iLargura, const QList<QPair<int, QString>>& campos)
{
    QString l(iLargura, QLatin1Char(' '));
    for (const auto& [pos, texto] : campos)
        l.replace(pos - 1, texto.size(), texto);
    return l.left(iLargura);
}

QString Zeros(qint64 v, int n) { return QString::number(v).rightJustified(n, QLatin1Char('0')); }

QString Igual(const QString& g) { return g; }
QString SemTresZeros(const QString& g) { return g.mid(3); }
QString BB17(const QString& g) { return s("123456700") + g; }
QString Sicredi15(const QString& g) { return g.leftJustified(15, QLatin1Char(' ')); }
QString Sicredi20(const QString& g) { return g.leftJustified(20, QLatin1Char(' ')); }

// What a bank's trailer says of the titles, as its manual defines the fields: those that count and
// sum the titles of the file (CNAB 400: the file trailer; CNAB 240: each batch trailer) and those
// that count and sum the titles the bank holds in collection, which are no file's (0 where the
// trailer has no such field).
struct TFormaTrailer {
    int iQtdArquivo = 0, iTamQtd = 0, iValorArquivo = 0, iTamValor = 0;
    int iQtdCarteira = 0, iValorCarteira = 0;
    // The batch trailer counts the batch's details alone (Santander); FEBRABAN its header and
    // trailer too.
    bool bLoteSoDetalhes = false;
};

TFormaTrailer FormaTrailer(const QString& sBanco, bool b240)
{
    if (!b240)
        return sBanco == s("341")   ? TFormaTrailer{213, 8, 221, 14, 18, 26} // Itaú: per-wallet portfolio at 18-185
               : sBanco == s("001") ? TFormaTrailer{0, 8, 0, 14, 18, 26}     // Banco do Brasil: per-kind portfolio only
                                    : TFormaTrailer{};
    if (sBanco == s("353") || sBanco == s("033") || sBanco == s("008"))
        return TFormaTrailer{0, 6, 0, 17, 24, 30, true}; // Santander's batch trailer: the titles in collection
    return TFormaTrailer{24, 6, 30, 17, 0, 0};     // FEBRABAN: the batch's titles of simple collection
}

// What the bank holds in collection in these tests' trailers: never the file's.
constexpr qint64 kEmCobranca = 32, kValorEmCobranca = 523456;

QStringList Recontado(QStringList l)
{
    if (l.isEmpty())
        return l;
    if (l.first().size() == 400) {
        for (int i = 0; i < l.size(); ++i)
            l[i].replace(394, 6, Zeros(i + 1, 6));
        const TFormaTrailer f = FormaTrailer(l.first().mid(76, 3), false);
        qint64 iQtd = 0, iSoma = 0;
        for (int i = 1; i + 1 < l.size(); ++i)
            if (l.at(i).startsWith(QLatin1Char('1')) || l.at(i).startsWith(QLatin1Char('7'))) {
                ++iQtd;
                iSoma += l.at(i).mid(152, 13).toLongLong();
            }
        QString& trailer = l.last();
        if (f.iQtdArquivo > 0 && trailer.startsWith(QLatin1Char('9'))) {
            trailer.replace(f.iQtdArquivo - 1, f.iTamQtd, Zeros(iQtd, f.iTamQtd));
            trailer.replace(f.iValorArquivo - 1, f.iTamValor, Zeros(iSoma, f.iTamValor));
        }
        if (f.iQtdCarteira > 0 && trailer.startsWith(QLatin1Char('9'))) {
            trailer.replace(f.iQtdCarteira - 1, f.iTamQtd, Zeros(kEmCobranca, f.iTamQtd));
            trailer.replace(f.iValorCarteira - 1, f.iTamValor, Zeros(kValorEmCobranca, f.iTamValor));
        }
        return l;
    }
    const TFormaTrailer f = FormaTrailer(l.first().left(3), true);
    // the title's value of segment T where the bank places it (Santander, as its trailers, apart)
    const int iValor = f.bLoteSoDetalhes ? 78 : 82;
    int inicio = -1, lotes = 0;
    qint64 iQtd = 0, iSoma = 0;
    for (int i = 0; i < l.size(); ++i) {
        const QChar tipo = l.at(i).at(7);
        if (tipo == QLatin1Char('1')) {
            inicio = i;
            iQtd = iSoma = 0;
        } else if (tipo == QLatin1Char('3') && l.at(i).at(13) == QLatin1Char('T')) {
            ++iQtd;
            iSoma += l.at(i).mid(iValor - 1, 15).toLongLong();
        } else if (tipo == QLatin1Char('5') && inicio >= 0) {
            l[i].replace(17, 6, Zeros(f.bLoteSoDetalhes ? i - inicio - 1 : i - inicio + 1, 6));
            if (f.iQtdArquivo > 0) {
                l[i].replace(f.iQtdArquivo - 1, f.iTamQtd, Zeros(iQtd, f.iTamQtd));
                l[i].replace(f.iValorArquivo - 1, f.iTamValor, Zeros(iSoma, f.iTamValor));
            }
            if (f.iQtdCarteira > 0) {
                l[i].replace(f.iQtdCarteira - 1, f.iTamQtd, Zeros(kEmCobranca, f.iTamQtd));
                l[i].replace(f.iValorCarteira - 1, f.iTamValor, Zeros(kValorEmCobranca, f.iTamValor));
            }
            ++lotes;
        } else if (tipo == QLatin1Char('9'))
            l[i].replace(17, 12, Zeros(lotes, 6) + Zeros(l.size(), 6));
    }
    return l;
}

QStringList Arquivo(const TBancoRet& b, const QList<TTitulo>& titulos, const QDate& credito)
{
    QStringList l;
    if (!b.b240) {
        QList<QPair<int, QString>> h{{1, s("02RETORNO")}, {77, s(b.banco)}, {395, s("000001")}};
        l << Registro(400, h + b.header);
        int seq = 2;
        for (const TTitulo& t : titulos) {
            const QString data = t.bSemData ? QString(QString::fromLatin1(b.formatoData).size(), QLatin1Char('0'))
                                            : credito.toString(QString::fromLatin1(b.formatoData));
            const int tamTarifa = 189 - b.tarifa;
            const qint64 pago = t.pago >= 0 ? t.pago : t.creditado + t.tarifa;
            const qint64 juros = t.juros >= 0 ? t.juros : std::max<qint64>(0, pago - t.titulo);
            QList<QPair<int, QString>> campos{{1, s(b.marca)},
                                              {109, t.sOcorrencia.isEmpty() ? s(b.liquidacao) : t.sOcorrencia},
                                              {b.nn, t.sNosso},
                                              {b.titulo, Zeros(t.titulo, 13)},
                                              {b.tarifa, Zeros(t.tarifa, tamTarifa)},
                                              {b.creditado, Zeros(b.juros400 > 0 ? pago : t.creditado, 13)},
                                              {b.data, data},
                                              {241, Zeros(t.desconto >= 0 ? t.desconto : std::max<qint64>(0, t.titulo + juros - pago), 13)},
                                              {395, Zeros(seq++, 6)}};
            if (b.juros400 > 0)
                campos << QPair<int, QString>{b.juros400, Zeros(juros, 13)};
            l << Registro(400, campos);
        }
        l << Registro(400, {{1, s("9")}, {395, Zeros(seq, 6)}});
        return Recontado(l);
    }
    l << Registro(240, QList<QPair<int, QString>>{{1, s(b.banco)}, {8, s("0")}, {143, s("2")},
                                                  {144, s("20062024")}, {158, s("000007")}} + b.header);
    l << Registro(240, {{1, s(b.banco)}, {4, s("0001")}, {8, s("1")}});
    int seq = 1;
    for (const TTitulo& t : titulos) {
        const QString data = t.bSemData ? s("00000000") : credito.toString(QStringLiteral("ddMMyyyy"));
        l << Registro(240, {{1, s(b.banco)}, {4, s("0001")}, {8, s("3")}, {9, Zeros(seq, 5)}, {14, s("T")},
                            {16, t.sOcorrencia.isEmpty() ? s(b.liquidacao) : t.sOcorrencia}, {b.nn, t.sNosso},
                            {b.titulo, Zeros(t.titulo, 15)}, {b.tarifa, Zeros(t.tarifa, 15)}});
        const qint64 pago = t.pago >= 0 ? t.pago : t.creditado + t.tarifa;
        const qint64 juros = t.juros >= 0 ? t.juros : std::max<qint64>(0, pago - t.titulo);
        l << Registro(240, {{1, s(b.banco)}, {4, s("0001")}, {8, s("3")}, {9, Zeros(seq + 1, 5)}, {14, s("U")},
                            {18, Zeros(juros, 15)},
                            {33, Zeros(t.desconto >= 0 ? t.desconto : std::max<qint64>(0, t.titulo + juros - pago), 15)},
                            {78, Zeros(pago, 15)}, {93, Zeros(t.creditado, 15)}, {b.data, data}});
        seq += 2;
    }
    l << Registro(240, {{1, s(b.banco)}, {4, s("0001")}, {8, s("5")}});
    l << Registro(240, {{1, s(b.banco)}, {4, s("9999")}, {8, s("9")}});
    return Recontado(l);
}

// The beneficiary every settings row of these tests is: agency 0057, account 12345-7, code 4321,
// CNPJ 11.222.333/0001-81.
const QList<TBancoRet>& Bancos()
{
    static const QList<TBancoRet> b = {
        {"Itaú 400", "341", "341", false, "102", {{27, s("0057")}, {33, s("12345")}, {109, s("00007")}}, 63, 8, 153, 176, 254, 296,
         "ddMMyy", "06", "02", 8, Igual},
        // the value the payer paid at 254 and the interest at 267, the fee apart at 176
        {"Bradesco 400", "237", "237", false, "102", {{27, s("00000000000000004321")}, {109, s("00007")}}, 71, 11, 153, 176, 254, 296,
         "ddMMyy", "06", "09", 11, Igual, 267},
        {"Santander 400", "033", "033", false, "102", {{27, s("0057")}, {31, s("00012345")}}, 63, 8, 153, 176, 254, 296, "ddMMyy", "06",
         "02", 8, Igual},
        {"BB 400 (700)", "001", "001", false, "700", {{27, s("0057")}, {32, s("00012345")}, {101, s("0000007")}}, 73, 8, 153, 182, 306,
         176, "ddMMyy", "06", "02", 8, Igual},
        {"BB 400 (102)", "001", "001", false, "102", {{27, s("0057")}, {32, s("00012345")}, {101, s("0000007")}}, 64, 17, 153, 182, 254,
         296, "ddMMyy", "06", "09", 8, BB17},
        {"Caixa SICOB 400", "104", "104", false, "102", {{27, s("0057")}, {34, s("00012345")}}, 65, 8, 153, 176, 254, 294, "ddMMyy",
         "21", "02", 11, SemTresZeros},
        {"Sicoob 400", "756", "756", false, "102", {{27, s("0057")}, {32, s("000004321")}}, 67, 7, 153, 182, 306, 176, "ddMMyy", "06",
         "02", 7, Igual},
        {"Sicredi 400", "748", "748", false, "102", {{27, s("04321")}, {32, s("11222333000181")}}, 48, 15, 153, 182, 254, 329,
         "yyyyMMdd", "06", "02", 8, Sicredi15},
        {"BB 240", "001", "001", true, "", {{19, s("11222333000181")}, {53, s("00057")}, {59, s("000000012345")}}, 47, 8, 82, 199, 93,
         146, "ddMMyyyy", "06", "02", 8, Igual},
        {"Santander 240 (353)", "353", "033", true, "", {{19, s("11222333000181")}, {53, s("00057")}, {59, s("000000012345")}}, 45, 8,
         78, 194, 93, 146, "ddMMyyyy", "06", "02", 8, Igual},
        {"Sicoob 240", "756", "756", true, "", {{19, s("11222333000181")}, {53, s("00057")}, {59, s("000000012345")}}, 40, 7, 82, 199,
         93, 138, "ddMMyyyy", "17", "02", 7, Igual},
        {"Caixa SIGCB 240", "104", "105", true, "", {{19, s("11222333000181")}, {53, s("00057")}, {59, s("004321")}}, 42, 15, 82, 199,
         93, 146, "ddMMyyyy", "06", "28", 15, Igual},
        // the header's agency and beneficiary's code (31-36, blanks after it), the detail's modality
        // and the 15 digits of the our-number the slip was issued with
        {"Caixa SIGCB 400", "104", "105", false, "102", {{27, s("0057")}, {31, s("004321")}}, 59, 15, 153, 176, 254, 294, "ddMMyy", "21",
         "02", 15, Igual, 267},
        // the FEBRABAN frame's our-number field (38-57), its number on the left
        {"Sicredi 240", "748", "748", true, "", {{19, s("11222333000181")}, {53, s("00057")}, {59, s("000000012345")}}, 38, 20, 82,
         199, 93, 146, "ddMMyyyy", "06", "02", 8, Sicredi20},
        // Santander's CNAB 240 headed by its own number, as the bank writes it today
        {"Santander 240 (033)", "033", "033", true, "", {{19, s("11222333000181")}, {53, s("00057")}, {59, s("000000012345")}}, 45, 8,
         78, 194, 93, 146, "ddMMyyyy", "06", "02", 8, Igual},
    };
    return b;
}

class TRetornoTest : public ::testing::Test {
protected:
    TTesteBanco b;
    QTemporaryDir pasta;
    int fatura = -1;

    void SetUp() override
    {
        b.Sql(s("INSERT INTO TAB_CAD_BCO (CM_COD_BCO, CM_NOME_CTA, CM_DES_BCO, CM_CTA_INT) VALUES (?, 'BANCO CC', 'BANCO CC', 'N')"), {kConta});
        b.Sql(s("INSERT INTO TAB_CAD_BCO (CM_COD_BCO, CM_NOME_CTA, CM_DES_BCO, CM_CTA_INT) VALUES (?, 'OUTRA CC', 'OUTRA CC', 'N')"),
              {kOutraConta});
        b.Sql(s("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_ATI_VO, CM_CNPJ_CLI) VALUES (?, 'José da Silva', 'True', "
                "'111.444.777-35')"),
              {kCli});
        fatura = b.dm->Incrementa(s("TAB_FATURA"), s("CM_COD_FATURA"));
        b.Sql(s("INSERT INTO TAB_FATURA (CM_COD_FATURA, CM_COD_CLI, CM_STA_TUS, CM_SUB_TOT, CM_TOT_ACR, CM_TOT_DES, CM_TOT_TAL) "
                "VALUES (?, ?, 'RC', 300, 0, 0, 300)"),
              {fatura, kCli});
    }

    // The shop's agreement with the bank, credited to that account.
    int Config(const QString& sBanco, int iConta = kConta, const char* sCnpj = "11222333000181")
    {
        TConfigBLT c(*b.dm);
        Boletos::TLinha cfg = c.Novo();
        const QList<QPair<const char*, QVariant>> valores = {
            {"CM_NOM_CFG", s("CFG ") + sBanco + QString::number(iConta)}, {"CM_ESP_CIE", s("DM")}, {"CM_NUM_CRT", s("109")},
            {"CM_COD_BCO", sBanco}, {"CM_AGC_BCO", s("0057")}, {"CM_DIG_AGC", s("1")}, {"CM_CTA_COR", s("12345")},
            {"CM_DIG_CTA", s("7")}, {"CM_COD_CED", s("4321")}, {"CM_NUM_CONV", s("1234567")}, {"CM_RAZ_SOC", s("OFICINA")},
            {"CM_CNPJ", s(sCnpj)}, {"CM_END", s("RUA B")}, {"CM_NUM_END", s("1")}, {"CM_BAI", s("CENTRO")},
            {"CM_CID", s("SAO PAULO")}, {"CM_UF", s("SP")}, {"CM_CEP", s("01000000")}, {"CM_COD_BCO_CTA", iConta},
            {"CM_BLT_REG", s("S")}};
        for (const auto& [k, v] : valores)
            cfg.insert(s(k), v);
        QString campo;
        const int r = c.Salva(cfg, campo);
        EXPECT_GT(r, 0) << campo.toStdString() << b.msg.Textos().join('\n').toStdString();
        return r;
    }

    // The bank's case from nothing: no file read, no receivable, no entry, its slip settings alone.
    void Recomeca(const TBancoRet& banco)
    {
        for (const char* tabela : {"TAB_RET_LIDO", "TAB_CAD_CTA", "TAB_CONTAS", "TAB_PGT_VND", "TAB_CFG_BLT"})
            b.Sql(s("DELETE FROM ") + s(tabela));
        Config(s(banco.guardado));
    }

    // An open slip receivable of 100,00 with its finance entry.
    int Recebivel(const QString& sNosso, const QString& sBanco, int iConta = kConta)
    {
        const int cod = b.dm->Incrementa(s("TAB_PGT_VND"), s("CM_COD_PGT"));
        b.Sql(s("INSERT INTO TAB_PGT_VND (CM_COD_PGT, CM_COD_CLI, CM_COD_FATURA, CM_TIP_PGT, CM_VAL_PGT, CM_DAT_PGT, CM_BOM_PAR, "
                "CM_BAX_PGT, CM_LAN_FLX, CM_NOS_NUM, CM_BCO_BLT, CM_COD_BCO, CM_PAR_CEL) "
                "VALUES (?, ?, ?, 'BLT', 100, CURRENT_TIMESTAMP, CURRENT_DATE, 'N', 'S', ?, ?, ?, '1/3')"),
              {cod, kCli, fatura, sNosso, sBanco, iConta});
        TFrmQuerys1::De(*b.dm).LancaRecebimento(cod);
        return cod;
    }

    QString Grava(const QStringList& linhas, const QString& nome = s("RETORNO.RET"))
    {
        const QString caminho = QDir(pasta.path()).filePath(nome);
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write((linhas.join(s("\r\n")) + s("\r\n")).toLatin1());
        return caminho;
    }

    int Conta(const char* sql, const QVariantList& v = {}) { return b.Valor(s(sql), v).toInt(); }
    double Soma(const char* sql, const QVariantList& v = {}) { return b.Valor(s(sql), v).toDouble(); }
};


// Every bank and layout: three paid titles settled once each, with the rows they leave; a title
// not found, one without a credit date and one that is no payment listed; the second reading
// refused with nothing posted.
TEST_F(TRetornoTest, CadaBancoBaixaUmaVezComTarifaEJuros)
{
    for (const TBancoRet& banco : Bancos()) {
        SCOPED_TRACE(banco.caso);
        b.Sql(s("DELETE FROM TAB_RET_LIDO"));
        b.Sql(s("DELETE FROM TAB_CAD_CTA"));
        b.Sql(s("DELETE FROM TAB_CONTAS"));
        b.Sql(s("DELETE FROM TAB_PGT_VND"));
        b.Sql(s("DELETE FROM TAB_CFG_BLT"));
        Config(s(banco.guardado));
        QStringList nossos;
        QList<int> cods;
        for (int i = 1; i <= 3; ++i) {
            nossos << Zeros(12340 + i, banco.iLargNosso);
            cods << Recebivel(nossos.last(), s(banco.guardado));
        }
        const QString semData = Zeros(55555, banco.iLargNosso), outra = Zeros(66666, banco.iLargNosso);
        Recebivel(semData, s(banco.guardado));
        Recebivel(outra, s(banco.guardado));
        const auto n = [&](const QString& g) { return banco.nossoNoArquivo(g); };
        const QString caminho = Grava(Arquivo(banco, {{n(nossos[0]), 10000, 9850},
                                                      {n(nossos[1]), 10000, 10100},
                                                      {n(nossos[2]), 10000, 9500},
                                                      {n(Zeros(12345, banco.iLargNosso)), 10000, 9850},
                                                      {n(semData), 10000, 9850, 150, QString(), true},
                                                      {n(outra), 10000, 9850, 150, s(banco.outra)}}));
        TRetornoBoletos r(*b.dm);
        ASSERT_TRUE(r.Executa(caminho)) << r.sErro.toStdString();
        EXPECT_EQ(r.iNormais, 1);
        EXPECT_EQ(r.iJuros, 1);
        EXPECT_EQ(r.iDesconto, 1);
        EXPECT_EQ(r.iNaoEncontrados, 1);
        EXPECT_EQ(r.naoPagamentos.size(), 2) << r.naoPagamentos.join('\n').toStdString();
        const Cnab::TLeituraLiquidacao* l = Cnab::LeituraLiquidacao(s(banco.guardado) == s("105") ? s("104") : s(banco.guardado), banco.b240);
        ASSERT_NE(l, nullptr);
        EXPECT_TRUE(r.naoPagamentos.join('\n').contains(Cnab::TextoOcorrencia(*l, s(banco.outra))));
        EXPECT_FALSE(Cnab::TextoOcorrencia(*l, s(banco.outra)).startsWith(s("Ocorrência"))); // the bank's own text

        // the receivables: settled on the credit date, paid = credited + fee
        const struct {
            double pago, desconto;
        } esperado[] = {{100.00, 0}, {102.50, 0}, {96.50, 3.50}};
        for (int i = 0; i < 3; ++i) {
            const QVariantMap p = b.Linha(s("SELECT CM_BAX_PGT, CM_DAT_BXA, CM_BOM_PAR, CM_VAL_PGT, CM_VAL_PGO, CM_TAR_BLT, CM_DES_CNT "
                                            "FROM TAB_PGT_VND WHERE CM_COD_PGT = ?"),
                                          {cods[i]});
            EXPECT_EQ(p.value(s("CM_BAX_PGT")).toString(), s("S"));
            EXPECT_EQ(p.value(s("CM_DAT_BXA")).toDate(), kCredito);
            EXPECT_EQ(p.value(s("CM_BOM_PAR")).toDate(), kCredito);
            EXPECT_DOUBLE_EQ(p.value(s("CM_VAL_PGT")).toDouble(), 100.0);
            EXPECT_DOUBLE_EQ(p.value(s("CM_VAL_PGO")).toDouble(), esperado[i].pago);
            EXPECT_DOUBLE_EQ(p.value(s("CM_TAR_BLT")).toDouble(), 1.50);
            EXPECT_DOUBLE_EQ(p.value(s("CM_DES_CNT")).toDouble(), esperado[i].desconto);
        }
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM TAB_PGT_VND WHERE CM_BAX_PGT = 'S'"), 3);
        // the older ledger: a fee row per settled title, an interest row of 2,50
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM TAB_CAD_CTA WHERE CM_DES_CRI = 'TARIFA BANCARIA' AND CM_REF_REN = ? AND CM_TIP_CTA = 'PG' "
                        "AND CM_OBS = 'Boleto' AND CM_STA_TUS = 'QUITADO' AND CM_VAL_LAN = 1.5 AND CM_COD_BCO = ? AND CM_MOV_INT = 'S'",
                        {s("TARIFA DE COBRANÇA - BOLETO"), kConta}),
                  3);
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM TAB_CAD_CTA WHERE CM_DES_CRI = 'JUROS' AND CM_REF_REN = 'JUROS EM BOLETO' "
                        "AND CM_TIP_CTA = 'RC' AND CM_VAL_REAL = 2.5 AND CM_COD_PGT = ?",
                        {cods[1]}),
                  1);
        // and, as the manual settlement posts it, a discount row of 3,50 (the discount used to post
        // nothing, so the account rose by what the bank never credited)
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM TAB_CAD_CTA WHERE CM_DES_CRI = 'DESCONTOS' AND CM_REF_REN = 'DESCONTOS EM BOLETO' "
                        "AND CM_TIP_CTA = 'PG' AND CM_VAL_REAL = 3.5 AND CM_COD_PGT = ?",
                        {cods[2]}),
                  1);
        // where the line of no payment is the bank's debit of fees ("28"), its fee is booked too
        const bool bOutraTarifa = QByteArray(banco.outra) == "28";
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM TAB_CAD_CTA"), bOutraTarifa ? 6 : 5);
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM TAB_CAD_CTA WHERE CM_DES_CRI = 'TARIFA BANCARIA' AND CM_COD_PGT IS NULL"),
                  bOutraTarifa ? 1 : 0);
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM TAB_CONTAS c JOIN TAB_CONTAS pai ON pai.CM_COD_CONTA = c.CM_COD_CONTA_PAI "
                        "JOIN TAB_CAD_DESCR_CTA d ON d.CM_COD_DESCR_CTA = c.CM_COD_DESCR_CTA "
                        "WHERE c.CM_COD_TIP_CTA = 3 AND c.CM_COD_MEIO_PGT = 10 AND c.CM_VALOR = 3.5 AND c.CM_COD_CLI = ? "
                        "AND d.CM_DESCR = 'PERDAS COM DESCONTO' AND pai.CM_COD_PGT = ?",
                        {kCli, cods[2]}),
                  1);
        // the finance entries: fee (kind 3, means 9) and interest (kind 1, means 10) under the
        // receivable's own entry
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM TAB_CONTAS c JOIN TAB_CONTAS pai ON pai.CM_COD_CONTA = c.CM_COD_CONTA_PAI "
                        "WHERE c.CM_COD_TIP_CTA = 3 AND c.CM_COD_MEIO_PGT = 9 AND c.CM_VALOR = 1.5 AND c.CM_STA_TUS = 'PAGO' "
                        "AND c.CM_COD_BCO_CTA = ? AND c.CM_HISTORICO STARTING WITH ? AND pai.CM_COD_PGT IN (?, ?, ?)",
                        {kConta, s("Boleto Nº "), cods[0], cods[1], cods[2]}),
                  3);
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM TAB_CONTAS c JOIN TAB_CONTAS pai ON pai.CM_COD_CONTA = c.CM_COD_CONTA_PAI "
                        "JOIN TAB_CAD_DESCR_CTA d ON d.CM_COD_DESCR_CTA = c.CM_COD_DESCR_CTA "
                        "WHERE c.CM_COD_TIP_CTA = 1 AND c.CM_COD_MEIO_PGT = 10 AND c.CM_VALOR = 2.5 AND c.CM_COD_CLI = ? "
                        "AND d.CM_DESCR = 'GANHO COM JUROS' AND pai.CM_COD_PGT = ?",
                        {kCli, cods[1]}),
                  1);
        // the receivables' own entries are paid now
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM TAB_CONTAS WHERE CM_COD_PGT IN (?, ?, ?) AND CM_STA_TUS = 'PAGO'", {cods[0], cods[1], cods[2]}),
                  3);

        // the summary and the line of the title not found
        EXPECT_TRUE(r.Resumo().startsWith(s("Leitura do arquivo RET concluída com sucesso.\r----- RESUMO DA LEITURA -----\r"
                                            "Quantidade de boletos baixados:3\rQuantidade de boletos NÃO encontrados no sistema:1\r\r"
                                            "Boletos normais (s/juros s/desconto):1\rBoletos c/ juros:1\rBoletos c/ DESCONTO:1\r")));
        ASSERT_EQ(r.naoEncontrados.size(), 1);
        // Caixa's CNAB 400 number shown as the slip carries it, with its three zeros
        const QString naoAchado = banco.nossoNoArquivo == SemTresZeros ? Zeros(12345, banco.iLargNosso) : n(Zeros(12345, banco.iLargNosso)).trimmed();
        EXPECT_EQ(r.naoEncontrados[0], s("01 -   15/06/2024      ") + naoAchado + s("      100,00"));

        // read twice: told before reading, nothing posted again
        const int cadCta = Conta("SELECT COUNT(*) FROM TAB_CAD_CTA"), contas = Conta("SELECT COUNT(*) FROM TAB_CONTAS");
        TRetornoBoletos r2(*b.dm);
        EXPECT_FALSE(r2.Executa(caminho));
        EXPECT_TRUE(r2.sErro.startsWith(s("Esse arquivo de retorno já foi lido em"))) << r2.sErro.toStdString();
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM TAB_CAD_CTA"), cadCta);
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM TAB_CONTAS"), contas);
    }
}

// The figures: title 100,00 and fee 1,50 against credits to the cent; a settled receivable
// skipped and counted apart by a file of other bytes.
TEST_F(TRetornoTest, ValoresAoCentavoEJaBaixadosAParte)
{
    Config(s("341"));
    const TBancoRet& itau = Bancos().at(0);
    const struct {
        qint64 creditado, tarifa;
        int normais, juros, desconto;
        double pago, desconto_;
    } casos[] = {{9850, 150, 1, 0, 0, 100.00, 0}, {10100, 150, 0, 1, 0, 102.50, 0}, {9500, 150, 0, 0, 1, 96.50, 3.50},
                 {20, 10, 1, 0, 0, 0.30, 0}};
    int i = 0;
    for (const auto& c : casos) {
        const QString nosso = Zeros(70000 + ++i, 8);
        const qint64 titulo = c.creditado == 20 ? 30 : 10000;
        const int cod = Recebivel(nosso, s("341"));
        b.Sql(s("UPDATE TAB_PGT_VND SET CM_VAL_PGT = ? WHERE CM_COD_PGT = ?"), {double(titulo) / 100.0, cod});
        QStringList linhas = Arquivo(itau, {{nosso, titulo, c.creditado, c.tarifa}});
        linhas[0].replace(108, 5, Zeros(100 + i, 5)); // each file its own number
        TRetornoBoletos r(*b.dm);
        ASSERT_TRUE(r.Executa(Grava(linhas, s("R%1.RET").arg(i)))) << r.sErro.toStdString();
        EXPECT_EQ(r.iNormais, c.normais) << i;
        EXPECT_EQ(r.iJuros, c.juros) << i;
        EXPECT_EQ(r.iDesconto, c.desconto) << i;
        EXPECT_DOUBLE_EQ(b.Valor(s("SELECT CM_VAL_PGO FROM TAB_PGT_VND WHERE CM_COD_PGT = ?"), {cod}).toDouble(), c.pago);
        EXPECT_DOUBLE_EQ(b.Valor(s("SELECT CM_DES_CNT FROM TAB_PGT_VND WHERE CM_COD_PGT = ?"), {cod}).toDouble(), c.desconto_);
    }
    // a credit on a slip of 100,00 of more than any slip can carry (99.999.999.999,99), or of
    // far more than the slip (1.000.000,00): left for the user, nothing booked as its interest
    const struct {
        qint64 creditado;
        const char* motivo;
    } enormes[] = {{9999999999999, "mais do que um boleto pode valer"}, {100000000, "mais de 10 vezes o valor do boleto"}};
    for (const auto& e : enormes) {
        SCOPED_TRACE(e.motivo);
        const QString nosso = Zeros(70009 + ++i, 8);
        const int cod = Recebivel(nosso, s("341"));
        QStringList enorme = Arquivo(itau, {{nosso, 10000, e.creditado, 150}});
        enorme[0].replace(108, 5, Zeros(180 + i, 5));
        const int cadCta = Conta("SELECT COUNT(*) FROM TAB_CAD_CTA");
        TRetornoBoletos r(*b.dm);
        ASSERT_TRUE(r.Executa(Grava(enorme, s("ENORME%1.RET").arg(i)))) << r.sErro.toStdString();
        EXPECT_EQ(r.iNormais + r.iJuros + r.iDesconto, 0);
        EXPECT_TRUE(r.Resumo().contains(s(e.motivo))) << r.Resumo().toStdString();
        EXPECT_EQ(b.Valor(s("SELECT CM_BAX_PGT FROM TAB_PGT_VND WHERE CM_COD_PGT = ?"), {cod}).toString(), s("N"));
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM TAB_CAD_CTA"), cadCta);
    }
    // another file (another number) with the first title again: skipped, counted apart
    QStringList linhas = Arquivo(itau, {{Zeros(70001, 8), 10000, 9850}});
    linhas[0].replace(108, 5, s("00200"));
    const int cadCta = Conta("SELECT COUNT(*) FROM TAB_CAD_CTA");
    TRetornoBoletos r(*b.dm);
    ASSERT_TRUE(r.Executa(Grava(linhas, s("OUTRO.RET")))) << r.sErro.toStdString();
    EXPECT_EQ(r.iNormais + r.iJuros + r.iDesconto, 0);
    EXPECT_EQ(r.iJaBaixados, 1);
    EXPECT_TRUE(r.Resumo().contains(s("Boletos já baixados antes (não alterados):1")));
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM TAB_CAD_CTA"), cadCta);
    // the same header (bank, agreement, number, date) in other bytes is another file (the bank's
    // full one after a cut copy): read, its title settled before left alone
    linhas = Arquivo(itau, {{Zeros(70002, 8), 10000, 9850}});
    linhas[0].replace(108, 5, s("00200"));
    TRetornoBoletos r3(*b.dm);
    ASSERT_TRUE(r3.Executa(Grava(linhas, s("DE_NOVO.RET")))) << r3.sErro.toStdString();
    EXPECT_EQ(r3.iNormais + r3.iJuros + r3.iDesconto, 0);
    EXPECT_EQ(r3.iJaBaixados, 1);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM TAB_CAD_CTA"), cadCta);
}

// Bad files: neither layout, another bank, another beneficiary, a title of another account, a
// segment T without its U, a cut line (which rolls back every title before it).
TEST_F(TRetornoTest, ArquivosRecusadosNaoGravamNada)
{
    Config(s("341"));
    const TBancoRet& itau = Bancos().at(0);
    const int cod = Recebivel(Zeros(12341, 8), s("341"));
    const auto recusa = [&](const QStringList& linhas, const QString& sInicio) {
        TRetornoBoletos r(*b.dm);
        EXPECT_FALSE(r.Executa(Grava(linhas, s("RUIM.RET"))));
        EXPECT_TRUE(r.sErro.startsWith(sInicio)) << r.sErro.toStdString();
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM TAB_CAD_CTA"), 0);
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM TAB_RET_LIDO"), 0);
        EXPECT_EQ(b.Valor(s("SELECT CM_BAX_PGT FROM TAB_PGT_VND WHERE CM_COD_PGT = ?"), {cod}).toString(), s("N"));
    };
    recusa({s("QUALQUER COISA")}, s("Não é um arquivo de  Retorno de cobrança CNAB240 ou CNAB400"));
    recusa({}, s("Arquivo selecionado não parece ser um RET ou está incorreto."));
    QStringList hsbc = Arquivo(itau, {{Zeros(12341, 8), 10000, 9850}});
    hsbc[0].replace(76, 3, s("399"));
    recusa(hsbc, s("Arquivo de retorno não pertence aos bancos: ITAU, BRADESCO"));
    QStringList outroCedente = Arquivo(itau, {{Zeros(12341, 8), 10000, 9850}});
    outroCedente[0].replace(32, 5, s("99999"));
    recusa(outroCedente, s("Arquivo de retorno de outro cedente: nenhuma configuração de boleto do banco 341"));
    QStringList cortada = Arquivo(itau, {{Zeros(12341, 8), 10000, 9850}, {Zeros(1, 8), 10000, 9850}});
    cortada[2].chop(10);
    recusa(cortada, s("A linha 3 do arquivo de retorno tem 390 posições em vez de 400."));

    // a title of the same number credited to another account is not this agreement's
    b.Sql(s("UPDATE TAB_PGT_VND SET CM_COD_BCO = ? WHERE CM_COD_PGT = ?"), {kOutraConta, cod});
    TRetornoBoletos r(*b.dm);
    ASSERT_TRUE(r.Executa(Grava(Arquivo(itau, {{Zeros(12341, 8), 10000, 9850}}), s("CONTA.RET"))));
    EXPECT_EQ(r.iNaoEncontrados, 1);
    EXPECT_EQ(b.Valor(s("SELECT CM_BAX_PGT FROM TAB_PGT_VND WHERE CM_COD_PGT = ?"), {cod}).toString(), s("N"));

    // CNAB 240: a T followed by another T settles nothing and is listed
    b.Sql(s("DELETE FROM TAB_CFG_BLT"));
    Config(s("756"));
    const TBancoRet& sicoob = Bancos().at(10);
    const int c756 = Recebivel(Zeros(1, 7), s("756"));
    QStringList semU = Arquivo(sicoob, {{Zeros(1, 7), 10000, 9850}, {Zeros(2, 7), 10000, 9850}});
    semU.removeAt(3); // the first title's U
    semU = Recontado(semU);
    TRetornoBoletos r240(*b.dm);
    ASSERT_TRUE(r240.Executa(Grava(semU, s("SEMU.RET")))) << r240.sErro.toStdString();
    EXPECT_EQ(r240.iNormais, 0);
    EXPECT_TRUE(r240.naoPagamentos.join('\n').contains(s("segmento T sem o segmento U"))) << r240.naoPagamentos.join('\n').toStdString();
    EXPECT_EQ(b.Valor(s("SELECT CM_BAX_PGT FROM TAB_PGT_VND WHERE CM_COD_PGT = ?"), {c756}).toString(), s("N"));
}

// Reopening a slip the file settled takes back its fee and interest rows in both ledgers; its
// own entry stays, no longer paid.
TEST_F(TRetornoTest, ReabrirDesfazOQueALeituraLancou)
{
    Config(s("341"));
    const int cod = Recebivel(Zeros(12341, 8), s("341"));
    TRetornoBoletos r(*b.dm);
    ASSERT_TRUE(r.Executa(Grava(Arquivo(Bancos().at(0), {{Zeros(12341, 8), 10000, 10100}}))));
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM TAB_CAD_CTA WHERE CM_COD_PGT = ?", {cod}), 2);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM TAB_CONTAS WHERE CM_COD_CONTA_PAI > 0"), 2);
    b.msg.respostas = {true}; // "Deseja cancelar essa BAIXA?"
    EXPECT_TRUE(BaixaPagamento::Altera(*b.dm, cod, false, {}));
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM TAB_CAD_CTA"), 0);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM TAB_CONTAS WHERE CM_COD_CONTA_PAI > 0"), 0);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM TAB_CONTAS WHERE CM_COD_PGT = ? AND CM_STA_TUS <> 'PAGO'", {cod}), 1);
}

// Reopening in the slip control asks, once authorised, whether the paid, discount and fee
// values go back to 0: Yes clears them, No keeps what the bank credited.
TEST_F(TRetornoTest, ReabrirNoControlePerguntaZerarValores)
{
    Config(s("341"));
    const struct {
        bool bZera;
        double pago, tarifa, desconto;
    } casos[] = {{true, 0, 0, 0}, {false, 96.50, 1.50, 3.50}};
    // Both settled by one file, 95,00 credited on each (paid 96,50 with the 1,50 fee).
    const QList<int> cods = {Recebivel(Zeros(12350, 8), s("341")), Recebivel(Zeros(12351, 8), s("341"))};
    TRetornoBoletos r(*b.dm);
    ASSERT_TRUE(r.Executa(Grava(Arquivo(Bancos().at(0), {{Zeros(12350, 8), 10000, 9500}, {Zeros(12351, 8), 10000, 9500}}))))
        << r.sErro.toStdString();
    int n = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.bZera ? "zera" : "mantém");
        const int cod = cods.at(n++);
        ASSERT_EQ(b.Valor(s("SELECT CM_BAX_PGT FROM TAB_PGT_VND WHERE CM_COD_PGT = ?"), {cod}).toString(), s("S"));
        b.msg.ditas.clear();
        b.msg.respostas = {true, c.bZera}; // "Deseja cancelar essa BAIXA?", then the zeroing
        TCtrBlt ctr(*b.dm);
        EXPECT_TRUE(ctr.AlteraBaixaBlt(cod, false, {}));
        EXPECT_TRUE(b.msg.Textos().join('\n').contains(s("Deseja zerar os valores: PAGO, DESCONTO e TARIFA?")))
            << b.msg.Textos().join('\n').toStdString();
        EXPECT_EQ(b.Valor(s("SELECT CM_BAX_PGT FROM TAB_PGT_VND WHERE CM_COD_PGT = ?"), {cod}).toString(), s("N"));
        EXPECT_DOUBLE_EQ(Soma("SELECT CM_VAL_PGO FROM TAB_PGT_VND WHERE CM_COD_PGT = ?", {cod}), c.pago);
        EXPECT_DOUBLE_EQ(Soma("SELECT CM_TAR_BLT FROM TAB_PGT_VND WHERE CM_COD_PGT = ?", {cod}), c.tarifa);
        EXPECT_DOUBLE_EQ(Soma("SELECT CM_DES_CNT FROM TAB_PGT_VND WHERE CM_COD_PGT = ?", {cod}), c.desconto);
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM TAB_CAD_CTA WHERE CM_COD_PGT = ?", {cod}), 0);
    }
}

// From the launcher: "Boletos" opens the control, "Ler arq. *.RET" settles the file and shows
// the summary, and the totals are the sums of the rows listed.
TEST_F(TRetornoTest, DoLancadorLeORetornoETotaisDaGrade)
{
    Config(s("341"));
    Recebivel(Zeros(12341, 8), s("341"));
    Recebivel(Zeros(12342, 8), s("341"));
    ASSERT_TRUE(Janelas::Existe(s("TFrmNovoCtrBlt"))); // the launcher's item shows
    std::unique_ptr<QDialog> j;
    auto* w = MostraJanela<TFrmNovoCtrBlt>(j, s("TFrmNovoCtrBlt"), *b.dm);
    ASSERT_NE(w, nullptr);
    w->Filtra(); // the month's receivables
    w->sArquivoRetorno = Grava(Arquivo(Bancos().at(0), {{Zeros(12341, 8), 10000, 10100}}));
    b.msg.ditas.clear();
    QTest::mouseClick(w->cxButton1, Qt::LeftButton);
    ASSERT_FALSE(b.msg.ditas.isEmpty());
    EXPECT_TRUE(b.msg.ditas.last().texto.startsWith(s("Leitura do arquivo RET concluída com sucesso."))) << b.msg.ditas.last().texto.toStdString();
    EXPECT_TRUE(b.msg.aguarde.join('\n').contains(s("linha 3 de 3"))) << b.msg.aguarde.join('\n').toStdString();
    // totals against the rows listed
    QAbstractItemModel* m = w->DBGrid->model();
    double cobrado = 0, pago = 0;
    int colCob = -1, colPago = -1;
    for (int c = 0; c < m->columnCount(); ++c) {
        if (m->headerData(c, Qt::Horizontal).toString() == s("Cobrado"))
            colCob = c;
        if (m->headerData(c, Qt::Horizontal).toString() == s("Pago"))
            colPago = c;
    }
    ASSERT_GE(colCob, 0);
    for (int r = 0; r < m->rowCount(); ++r) {
        cobrado += m->data(m->index(r, colCob)).toString().remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
        pago += m->data(m->index(r, colPago)).toString().remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
    }
    EXPECT_EQ(m->rowCount(), 2);
    EXPECT_EQ(w->EdtTot->text(), TCentavos::DeReais(cobrado).Texto());
    EXPECT_EQ(w->EdtTotPgo->text(), TCentavos::DeReais(pago).Texto());
    EXPECT_EQ(w->EdtTotPgo->text(), s("102,50"));
    EXPECT_EQ(w->EdtTotTarifa->text(), s("1,50"));
    EXPECT_EQ(w->EdtCred->text(), s("101,00"));

    // the control report, normal and detailed, as PDF
    for (const char* tipo : {"Normal1", "Detalhada1"}) {
        w->sCaminhoRelatorio = QDir(pasta.path()).filePath(s(tipo) + s(".PDF"));
        QAction* a = w->PopImprimir->findChild<QAction*>(s(tipo));
        ASSERT_NE(a, nullptr);
        a->trigger();
        const QString texto = Pdf::Paginas(w->sCaminhoRelatorio).join('\n');
        EXPECT_TRUE(texto.contains(s("RELATÓRIO DE RECEBIMENTOS EM BOLETOS"))) << texto.toStdString();
        EXPECT_TRUE(texto.contains(Zeros(12341, 8)));
        EXPECT_TRUE(texto.contains(s("Creditado R$:")));
        EXPECT_TRUE(texto.contains(s("101,00")));
        EXPECT_EQ(texto.contains(s("Fatura Nº:")), s(tipo) == s("Detalhada1"));
    }
}


// The control window's "Ler arq. *.RET" shows the summary with a part paid and its open rest, and
// a title value of the file that is not the receivable's.
TEST_F(TRetornoTest, JanelaMostraPagoEmParteEValorDiferente)
{
    Config(s("341"));
    Recebivel(Zeros(12361, 8), s("341"));
    Recebivel(Zeros(12362, 8), s("341"));
    std::unique_ptr<QDialog> j;
    auto* w = MostraJanela<TFrmNovoCtrBlt>(j, s("TFrmNovoCtrBlt"), *b.dm);
    ASSERT_NE(w, nullptr);
    w->sArquivoRetorno = Grava(Arquivo(Bancos().at(0), {{Zeros(12361, 8), 10000, 3850, 150, s("07"), false, -1, -1, 0},
                                                        {Zeros(12362, 8), 15000, 14850, 150}}));
    b.msg.ditas.clear();
    QTest::mouseClick(w->cxButton1, Qt::LeftButton);
    ASSERT_FALSE(b.msg.ditas.isEmpty());
    const QString texto = b.msg.ditas.last().texto;
    EXPECT_TRUE(texto.contains(s("Boletos pagos em parte (o restante fica em aberto):1\r") + Zeros(12361, 8) +
                               s(" - pago 40,00 de 100,00, em aberto 60,00 (07 - LIQUIDAÇÃO PARCIAL - COBRANÇA INTELIGENTE)")))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains(s("Boletos com valor no arquivo diferente do sistema (mantido o do sistema):1\r") + Zeros(12362, 8) +
                               s(" - no arquivo 150,00, no sistema 100,00")))
        << texto.toStdString();
    // the open rest is in the window's list with the part paid
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM TAB_PGT_VND WHERE CM_NOS_NUM = ? AND CM_BAX_PGT = 'N' AND CM_VAL_PGT = 60", {Zeros(12361, 8)}), 1);
}

// Two stations read one return file at once: one settles it, the other finds it read.
TEST_F(TRetornoTest, DuasEstacoesUmArquivo)
{
    Config(s("341"));
    QList<TTitulo> titulos;
    for (int i = 1; i <= 5; ++i) {
        Recebivel(Zeros(12340 + i, 8), s("341"));
        titulos << TTitulo{Zeros(12340 + i, 8), 10000, 10100};
    }
    const QString caminho = Grava(Arquivo(Bancos().at(0), titulos));
    std::vector<int> leu(2, 0);
    std::vector<QString> erro(2);
    const std::vector<std::string> erros = EstacoesJuntas(2, [&](TDMPrincipal& dm, int i) {
        TRetornoBoletos r(dm);
        leu[size_t(i)] = r.Executa(caminho) ? 1 : 0;
        erro[size_t(i)] = r.sErro;
    });
    EXPECT_EQ(erros, (std::vector<std::string>{"", ""}));
    ASSERT_EQ(leu[0] + leu[1], 1) << erro[0].toStdString() << " / " << erro[1].toStdString();
    EXPECT_TRUE(erro[leu[0] ? 1 : 0].startsWith(s("Esse arquivo de retorno já foi lido em"))) << erro[leu[0] ? 1 : 0].toStdString();
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM TAB_PGT_VND WHERE CM_BAX_PGT = 'S'"), 5);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM TAB_CAD_CTA"), 10); // a fee and an interest row each, once
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM TAB_RET_LIDO"), 1);
}


// The hand-made return files kept beside the tests: each title's fate by its bank's occurrence,
// credit date and value.
TEST_F(TRetornoTest, ArquivosGuardados)
{
    const struct {
        const char* arquivo;
        const char* banco;
        int largura;
        QStringList nossos;
        int normais, juros, desconto, naoEncontrados, naoPagamentos;
    } casos[] = {
        {"ITAU_400.RET", "341", 8, {s("00050001"), s("00050002"), s("00050003"), s("00050004"), s("00050005"), s("00050006")}, 1, 1, 1, 1, 3},
        {"SICOOB_240.RET", "756", 7, {s("0060001"), s("0060002"), s("0060003")}, 1, 1, 0, 1, 1},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.arquivo);
        b.Sql(s("DELETE FROM TAB_CFG_BLT"));
        Config(s(c.banco));
        for (const QString& n : c.nossos)
            Recebivel(n, s(c.banco));
        TRetornoBoletos r(*b.dm);
        ASSERT_TRUE(r.Executa(s(QUELLOX_SOURCE_DIR "/tests/fixtures/boletos/retorno/") + s(c.arquivo))) << r.sErro.toStdString();
        EXPECT_EQ(r.iNormais, c.normais);
        EXPECT_EQ(r.iJuros, c.juros);
        EXPECT_EQ(r.iDesconto, c.desconto);
        EXPECT_EQ(r.iNaoEncontrados, c.naoEncontrados);
        EXPECT_EQ(r.naoPagamentos.size(), c.naoPagamentos) << r.naoPagamentos.join('\n').toStdString();
        // the bank's words for what is no payment
        EXPECT_FALSE(r.naoPagamentos.join('\n').contains(s("Ocorrência "))) << r.naoPagamentos.join('\n').toStdString();
        EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_PGT_VND WHERE CM_BAX_PGT = 'S' AND CM_BCO_BLT = ?"), {s(c.banco)}).toInt(),
                  c.normais + c.juros + c.desconto);
    }
}

// A CNAB 400 slip no receivable carries is the customers' portfolio's: settled there with its fee
// and interest rows standing alone (no receivable to hang them on); a CNAB 240 file does not
// look there.
TEST_F(TRetornoTest, CarteiraDeClientesQuandoNenhumRecebivel)
{
    Config(s("341"));
    const auto carteira = [&](const QString& sNosso, const char* sBanco) {
        const int cod = b.dm->Incrementa(s("TAB_PGT_DPL"), s("CM_COD_PGT_DPL"));
        b.Sql(s("INSERT INTO TAB_PGT_DPL (CM_COD_PGT_DPL, CM_COD_CLI, CM_TIP_PGT, CM_VAL_PGT, CM_BAX_PGT, CM_NOS_NUM, CM_BCO_BLT, "
                "CM_COD_BCO) VALUES (?, ?, 'BLT', 100, 'N', ?, ?, ?)"),
              {cod, kCli, sNosso, s(sBanco), kConta});
        return cod;
    };
    const int dpl = carteira(Zeros(81234, 8), "341");
    const int outraConta = carteira(Zeros(81235, 8), "341");
    const int emParte = carteira(Zeros(81236, 8), "341");
    b.Sql(s("UPDATE TAB_PGT_DPL SET CM_COD_BCO = ? WHERE CM_COD_PGT_DPL = ?"), {kOutraConta, outraConta});
    TRetornoBoletos r(*b.dm);
    ASSERT_TRUE(r.Executa(Grava(Arquivo(Bancos().at(0), {{Zeros(81234, 8), 10000, 10100},
                                                         {Zeros(81235, 8), 10000, 9850},
                                                         {Zeros(81236, 8), 10000, 3850, 150, s("07"), false, -1, -1, 0}}))))
        << r.sErro.toStdString();
    EXPECT_EQ(r.iJuros, 1);
    EXPECT_EQ(r.iParciais, 0);
    EXPECT_EQ(r.iNaoEncontrados, 1); // the other account's row is not this agreement's
    // a portfolio row is not split: the part paid is left to the user, the row untouched
    EXPECT_TRUE(r.Resumo().contains(s("Pagamentos não baixados:\r") + Zeros(81236, 8) +
                                    s(" - pago 40,00 de 100,00, em aberto 60,00 (07 - LIQUIDAÇÃO PARCIAL - COBRANÇA INTELIGENTE): baixe manualmente")))
        << r.Resumo().toStdString();
    EXPECT_EQ(b.Valor(s("SELECT CM_BAX_PGT FROM TAB_PGT_DPL WHERE CM_COD_PGT_DPL = ?"), {emParte}).toString(), s("N"));
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM TAB_PGT_DPL"), 3);
    const QVariantMap p = b.Linha(s("SELECT CM_BAX_PGT, CM_DAT_BXA, CM_VAL_PGT, CM_VAL_PGO, CM_TAR_BLT, CM_DES_CNT FROM TAB_PGT_DPL "
                                    "WHERE CM_COD_PGT_DPL = ?"),
                                  {dpl});
    EXPECT_EQ(p.value(s("CM_BAX_PGT")).toString(), s("S"));
    EXPECT_EQ(p.value(s("CM_DAT_BXA")).toDate(), kCredito);
    EXPECT_DOUBLE_EQ(p.value(s("CM_VAL_PGO")).toDouble(), 102.50);
    EXPECT_DOUBLE_EQ(p.value(s("CM_TAR_BLT")).toDouble(), 1.50);
    EXPECT_EQ(b.Valor(s("SELECT CM_BAX_PGT FROM TAB_PGT_DPL WHERE CM_COD_PGT_DPL = ?"), {outraConta}).toString(), s("N"));
    // fee and interest rows, none naming a receivable
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM TAB_CAD_CTA WHERE CM_COD_PGT IS NULL AND CM_OBS IS NULL AND "
                    "((CM_DES_CRI = 'TARIFA BANCARIA' AND CM_VAL_LAN = 1.5) OR (CM_DES_CRI = 'JUROS' AND CM_VAL_LAN = 2.5))"),
              2);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM TAB_CAD_CTA"), 2);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM TAB_CONTAS WHERE CM_COD_PGT = -1 AND CM_COD_CONTA_PAI = 0 AND CM_NUM_DOC = ? AND "
                    "((CM_COD_TIP_CTA = 3 AND CM_VALOR = 1.5) OR (CM_COD_TIP_CTA = 1 AND CM_VALOR = 2.5 AND CM_COD_CLI = ?))",
                    {Zeros(81234, 8), kCli}),
              2);

    // CNAB 240 keeps to the receivables
    b.Sql(s("DELETE FROM TAB_CFG_BLT"));
    Config(s("756"));
    carteira(Zeros(3, 7), "756");
    TRetornoBoletos r240(*b.dm);
    ASSERT_TRUE(r240.Executa(Grava(Arquivo(Bancos().at(10), {{Zeros(3, 7), 10000, 9850}}), s("S240.RET")))) << r240.sErro.toStdString();
    EXPECT_EQ(r240.iNaoEncontrados, 1);
}

// Every CNAB 240 bank the shop reads, and Caixa SIGCB's CNAB 400: the paid value is the one the
// record gives (segment U 78-92; SIGCB 254-266), the fee is posted apart, and interest only where
// the bank reports it (U 18-32; SIGCB 267-279) or where more was paid than the title and the
// interest the bank reports. Sicoob credits the whole amount and reports the
// fee apart (three slips of 2,00 once came out paid 3,70 with 1,70 of interest each); other
// banks take the fee out of the credit.
TEST_F(TRetornoTest, PagoComoOBancoInforma)
{
    const struct {
        const char* caso;
        qint64 titulo, pago, creditado, tarifa, juros;
        double vPago, vTarifa, vJuros, vDesconto;
        int normais, comJuros, comDesconto;
    } casos[] = {
        {"tarifa à parte", 200, 200, 200, 170, 0, 2.00, 1.70, 0, 0, 1, 0, 0},
        {"tarifa descontada do crédito", 10000, 10000, 9850, 150, 0, 100.00, 1.50, 0, 0, 1, 0, 0},
        {"juros informados", 10000, 10250, 10250, 150, 250, 102.50, 1.50, 2.50, 0, 0, 1, 0},
        // what the bank paid over the title without calling it interest is an increase all the same
        {"pago acima do título sem juros informados", 10000, 10100, 10100, 150, 0, 101.00, 1.50, 1.00, 0, 0, 1, 0},
        {"pago abaixo do título", 10000, 9500, 9350, 150, 0, 95.00, 1.50, 0, 5.00, 0, 0, 1},
    };
    for (const TBancoRet& banco : Bancos()) {
        if (!banco.b240 && banco.juros400 == 0)
            continue;
        SCOPED_TRACE(banco.caso);
        Recomeca(banco);
        QList<TTitulo> titulos;
        QList<int> cods;
        int i = 0;
        for (const auto& c : casos) {
            const QString nosso = Zeros(43210 + ++i, banco.iLargNosso);
            cods << Recebivel(nosso, s(banco.guardado));
            b.Sql(s("UPDATE TAB_PGT_VND SET CM_VAL_PGT = ? WHERE CM_COD_PGT = ?"), {double(c.titulo) / 100.0, cods.last()});
            titulos << TTitulo{banco.nossoNoArquivo(nosso), c.titulo, c.creditado, c.tarifa, QString(), false, c.pago, c.juros};
        }
        TRetornoBoletos r(*b.dm);
        ASSERT_TRUE(r.Executa(Grava(Arquivo(banco, titulos)))) << r.sErro.toStdString();
        int normais = 0, comJuros = 0, comDesconto = 0;
        i = 0;
        for (const auto& c : casos) {
            SCOPED_TRACE(c.caso);
            const int cod = cods.at(i++);
            normais += c.normais;
            comJuros += c.comJuros;
            comDesconto += c.comDesconto;
            const QVariantMap p =
                b.Linha(s("SELECT CM_BAX_PGT, CM_VAL_PGO, CM_TAR_BLT, CM_DES_CNT FROM TAB_PGT_VND WHERE CM_COD_PGT = ?"), {cod});
            EXPECT_EQ(p.value(s("CM_BAX_PGT")).toString(), s("S"));
            EXPECT_DOUBLE_EQ(p.value(s("CM_VAL_PGO")).toDouble(), c.vPago);
            EXPECT_DOUBLE_EQ(p.value(s("CM_TAR_BLT")).toDouble(), c.vTarifa);
            EXPECT_DOUBLE_EQ(p.value(s("CM_DES_CNT")).toDouble(), c.vDesconto);
            EXPECT_DOUBLE_EQ(Soma("SELECT COALESCE(SUM(CM_VAL_LAN), 0) FROM TAB_CAD_CTA WHERE CM_COD_PGT = ? AND CM_DES_CRI = 'TARIFA BANCARIA'",
                                  {cod}),
                             c.vTarifa);
            // the interest income, in both ledgers, only as the bank reported it
            EXPECT_DOUBLE_EQ(Soma("SELECT COALESCE(SUM(CM_VAL_LAN), 0) FROM TAB_CAD_CTA WHERE CM_COD_PGT = ? AND CM_DES_CRI = 'JUROS'", {cod}),
                             c.vJuros);
            EXPECT_DOUBLE_EQ(Soma("SELECT COALESCE(SUM(c.CM_VALOR), 0) FROM TAB_CONTAS c JOIN TAB_CONTAS pai ON pai.CM_COD_CONTA = "
                                  "c.CM_COD_CONTA_PAI WHERE c.CM_COD_TIP_CTA = 1 AND pai.CM_COD_PGT = ?",
                                  {cod}),
                             c.vJuros);
        }
        EXPECT_EQ(r.iNormais, normais);
        EXPECT_EQ(r.iJuros, comJuros);
        EXPECT_EQ(r.iDesconto, comDesconto);
    }
}

// Every bank and layout: the fees the bank debits on lines of no payment, its "28" debit of fees and
// Bradesco's "02" entries confirmed with their fee, are booked once each, as a payment's fee is
// (the older ledger and the finance entries), so the account's balance over the day is the bank's
// credits less all its fees; the bank's same file read again in other bytes books none again.
QStringList ArquivoNumero(QStringList l, int n);

TEST_F(TRetornoTest, TarifasForaDosPagamentosNaConta)
{
    for (const TBancoRet& banco : Bancos()) {
        SCOPED_TRACE(banco.caso);
        Recomeca(banco);
        const QString sBanco = s(banco.banco) == s("353") ? s("033") : s(banco.banco);
        const Cnab::TLeituraLiquidacao* leitura =
            Cnab::LeituraLiquidacao(sBanco, banco.b240, !banco.b240 && s(banco.caso).contains(s("SIGCB")));
        ASSERT_NE(leitura, nullptr);
        const QString n1 = Zeros(62001, banco.iLargNosso), n2 = Zeros(62002, banco.iLargNosso), n3 = Zeros(62003, banco.iLargNosso);
        Recebivel(n1, s(banco.guardado));
        Recebivel(n2, s(banco.guardado));
        QList<TTitulo> titulos{{banco.nossoNoArquivo(n1), 10000, 9850, 150}};
        // the lines of no payment on which the bank's own table debits a fee: FEBRABAN's "28" in every
        // CNAB 240; in CNAB 400 the "28" of Itaú, Bradesco, Santander, Banco do Brasil and Sicredi,
        // and Bradesco's entries confirmed ("02"); none in the others' CNAB 400
        QStringList tarifasDoBanco;
        if (banco.b240 || sBanco == s("341") || sBanco == s("237") || sBanco == s("001") || sBanco == s("033") || sBanco == s("748"))
            tarifasDoBanco << s("28");
        if (!banco.b240 && sBanco == s("237"))
            tarifasDoBanco << s("02");
        QStringList lidas = leitura->tarifas;
        lidas.sort();
        tarifasDoBanco.sort();
        EXPECT_EQ(lidas, tarifasDoBanco);
        qint64 iTarifasFora = 0;
        int iLinhasTarifa = 0;
        for (const QString& sOcorrencia : std::as_const(tarifasDoBanco)) {
            // Bradesco's entries confirmed, two of them with a fee each; the fee debits
            const int n = sOcorrencia == s("02") ? 2 : 1;
            for (int k = 0; k < n; ++k) {
                titulos << TTitulo{banco.nossoNoArquivo(k == 0 ? n2 : n3), 10000, 0, 160, sOcorrencia};
                iTarifasFora += 160;
                ++iLinhasTarifa;
            }
        }
        const QStringList arquivo = ArquivoNumero(Arquivo(banco, titulos), 1);
        TRetornoBoletos r(*b.dm);
        ASSERT_TRUE(r.Executa(Grava(arquivo, s("TARIFAS.RET")))) << r.sErro.toStdString();
        EXPECT_EQ(r.iNormais, 1);
        EXPECT_EQ(r.iTarifas, iLinhasTarifa);
        // the summary the window shows tells them, their count and sum (none where the bank has no such line)
        const QString sTarifas = s("Tarifas do banco em linhas sem pagamento, lançadas na conta:%1 - R$ %2")
                                     .arg(iLinhasTarifa)
                                     .arg(Texto::FormatFloat(s("#,##0.00"), iTarifasFora / 100.0));
        EXPECT_EQ(r.Resumo().contains(sTarifas), iLinhasTarifa > 0) << r.Resumo().toStdString();
        const auto confere = [&] {
            EXPECT_EQ(Conta("SELECT COUNT(*) FROM TAB_CAD_CTA WHERE CM_DES_CRI = 'TARIFA BANCARIA'"), 1 + iLinhasTarifa);
            EXPECT_EQ(qRound64(Soma("SELECT COALESCE(SUM(CM_VAL_LAN), 0) FROM TAB_CAD_CTA WHERE CM_DES_CRI = 'TARIFA BANCARIA'") * 100),
                      150 + iTarifasFora);
            TFluxoCaixa f(*b.dm);
            f.iCodBcoCta = kConta;
            f.dataIni = kCredito;
            f.dataFim = kCredito;
            f.CalcTotais();
            EXPECT_EQ(f.totais.balanco.Centavos(), 9850 - iTarifasFora);
            EXPECT_EQ(f.totais.atual.Centavos(), 9850 - iTarifasFora);
        };
        confere();
        TRetornoBoletos de_novo(*b.dm);
        ASSERT_TRUE(de_novo.Executa(Grava(arquivo + QStringList{QString()}, s("TARIFAS2.RET")))) << de_novo.sErro.toStdString();
        EXPECT_EQ(de_novo.iTarifas, 0);
        EXPECT_FALSE(de_novo.Resumo().contains(s("Tarifas do banco"))) << de_novo.Resumo().toStdString();
        confere();
    }
}

// The file's header made that of the bank's file n: its number where the header has one, else its date.
QStringList ArquivoNumero(QStringList l, int n)
{
    QString sBanco, sErro;
    bool b240 = false;
    EXPECT_TRUE(Cnab::IdentificaLiquidacao(l.first(), sBanco, b240, sErro)) << sErro.toStdString();
    const Cnab::TLeituraLiquidacao* leitura = Cnab::LeituraDoArquivo(l.first(), sBanco, b240);
    EXPECT_NE(leitura, nullptr);
    const Cnab::TCampo* numero = leitura ? Cnab::CampoDe(leitura->header, s("Número do arquivo")) : nullptr;
    if (numero) {
        l[0].replace(numero->ini - 1, numero->tam, Zeros(100 + n, numero->tam));
        return l;
    }
    for (const Cnab::TCampo& c : leitura->header.campos)
        if (c.nome.startsWith(s("Data do arquivo")))
            l[0].replace(c.ini - 1, c.tam,
                         kCredito.addDays(n).toString(c.nome.contains(s("(aaaammdd)")) ? s("yyyyMMdd")
                                                      : c.formato == Cnab::TFormato::D6 ? s("ddMMyy")
                                                                                        : s("ddMMyyyy")));
    return l;
}

// Every bank and layout: two equal part payments of the same slip on the same day, in two files of
// the bank, are two payments (the second recorded, its credit and fee booked, the rest open less
// both); the first file read again in other bytes pays nothing again; a line a file lists twice is
// settled once and told as repeated in this file, not as settled before.
TEST_F(TRetornoTest, PartesIguaisEmDoisArquivosELinhaRepetida)
{
    for (const TBancoRet& banco : Bancos()) {
        SCOPED_TRACE(banco.caso);
        Recomeca(banco);
        const QString n1 = Zeros(61001, banco.iLargNosso), n2 = Zeros(61002, banco.iLargNosso);
        Recebivel(n1, s(banco.guardado));
        Recebivel(n2, s(banco.guardado));
        const QList<TTitulo> parte{{banco.nossoNoArquivo(n1), 10000, 2790 - 150, 150, QString(), false, 2790, 0, 0}};
        const QStringList um = ArquivoNumero(Arquivo(banco, parte), 1);
        TRetornoBoletos r1(*b.dm);
        ASSERT_TRUE(r1.Executa(Grava(um, s("UM.RET")))) << r1.sErro.toStdString();
        EXPECT_EQ(r1.iParciais, 1);
        TRetornoBoletos r2(*b.dm);
        ASSERT_TRUE(r2.Executa(Grava(ArquivoNumero(Arquivo(banco, parte), 2), s("DOIS.RET")))) << r2.sErro.toStdString();
        EXPECT_EQ(r2.iParciais, 1);
        EXPECT_EQ(r2.iJaBaixados, 0) << r2.Resumo().toStdString();
        TRetornoBoletos r1b(*b.dm);
        ASSERT_TRUE(r1b.Executa(Grava(um + QStringList{QString()}, s("UM_DE_NOVO.RET")))) << r1b.sErro.toStdString();
        EXPECT_EQ(r1b.iParciais, 0);
        EXPECT_EQ(r1b.iJaBaixados, 1);
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM TAB_PGT_VND WHERE CM_NOS_NUM = ? AND CM_BAX_PGT = 'S' AND CM_VAL_PGO = 27.90", {n1}), 2);
        EXPECT_DOUBLE_EQ(Soma("SELECT SUM(CM_VAL_PGT) FROM TAB_PGT_VND WHERE CM_NOS_NUM = ? AND CM_BAX_PGT = 'N'", {n1}), 44.20);
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM TAB_CAD_CTA V JOIN TAB_PGT_VND P ON P.CM_COD_PGT = V.CM_COD_PGT "
                        "WHERE P.CM_NOS_NUM = ? AND V.CM_DES_CRI = 'TARIFA BANCARIA'",
                        {n1}),
                  2);

        // a file that lists one payment twice
        const TTitulo inteiro{banco.nossoNoArquivo(n2), 10000, 9850};
        TRetornoBoletos r3(*b.dm);
        ASSERT_TRUE(r3.Executa(Grava(ArquivoNumero(Arquivo(banco, {inteiro, inteiro}), 3), s("TRES.RET")))) << r3.sErro.toStdString();
        EXPECT_EQ(r3.iNormais, 1);
        EXPECT_EQ(r3.iJaBaixados, 0);
        EXPECT_EQ(r3.iRepetidos, 1);
        EXPECT_TRUE(r3.Resumo().contains(s("Linhas repetidas neste arquivo (não baixadas de novo):1"))) << r3.Resumo().toStdString();
        EXPECT_TRUE(r3.Resumo().contains(s("repete a linha"))) << r3.Resumo().toStdString();
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM TAB_PGT_VND WHERE CM_NOS_NUM = ? AND CM_BAX_PGT = 'S'", {n2}), 1);
    }
}

// Every bank and layout with a fee of 2,50 on the liquidation line, each read with its own fields
// (Bradesco's 254-266 is what the payer paid, the fee apart at 176; Itaú's 254 is the credit, net
// of it): a slip of 100,00 paid exactly is booked 100,00 with no interest nobody paid, and one of
// 100,00 paid 40,00 with no discount reported leaves 60,00 open.
TEST_F(TRetornoTest, TarifaNaLinhaDaLiquidacaoCadaBanco)
{
    const struct {
        const char* caso;
        qint64 pago;
        double vPago, vJuros, vAberto;
    } casos[] = {
        {"pago exato", 10000, 100.00, 0, 0},
        {"pago em parte", 4000, 40.00, 0, 60.00},
    };
    for (const TBancoRet& banco : Bancos()) {
        SCOPED_TRACE(banco.caso);
        Recomeca(banco);
        QList<TTitulo> titulos;
        QStringList nossos;
        for (int i = 0; i < 2; ++i) {
            nossos << Zeros(52301 + i, banco.iLargNosso);
            Recebivel(nossos.last(), s(banco.guardado));
            const auto& c = casos[i];
            titulos << TTitulo{banco.nossoNoArquivo(nossos.last()), 10000, c.pago - 250, 250, QString(), false, c.pago, 0, 0};
        }
        TRetornoBoletos r(*b.dm);
        ASSERT_TRUE(r.Executa(Grava(Arquivo(banco, titulos)))) << r.sErro.toStdString();
        EXPECT_EQ(r.iJuros, 0);
        for (int i = 0; i < 2; ++i) {
            const auto& c = casos[i];
            SCOPED_TRACE(c.caso);
            EXPECT_DOUBLE_EQ(Soma("SELECT SUM(CM_VAL_PGO) FROM TAB_PGT_VND WHERE CM_NOS_NUM = ? AND CM_BAX_PGT = 'S'", {nossos[i]}), c.vPago);
            EXPECT_DOUBLE_EQ(Soma("SELECT SUM(CM_TAR_BLT) FROM TAB_PGT_VND WHERE CM_NOS_NUM = ? AND CM_BAX_PGT = 'S'", {nossos[i]}), 2.50);
            EXPECT_DOUBLE_EQ(Soma("SELECT COALESCE(SUM(CM_VAL_PGT), 0) FROM TAB_PGT_VND WHERE CM_NOS_NUM = ? AND CM_BAX_PGT = 'N'",
                                  {nossos[i]}),
                             c.vAberto);
            EXPECT_DOUBLE_EQ(Soma("SELECT COALESCE(SUM(V.CM_VAL_LAN), 0) FROM TAB_CAD_CTA V JOIN TAB_PGT_VND P ON P.CM_COD_PGT = V.CM_COD_PGT "
                                  "WHERE P.CM_NOS_NUM = ? AND V.CM_DES_CRI = 'JUROS'",
                                  {nossos[i]}),
                             c.vJuros);
        }
    }
}

// Every bank and layout, what a paid line moves: the receivable (its value kept, split into the
// part paid and the open rest when the bank paid less than it and its discount), the older
// ledger's rows, the finance entries under the receivable's and the account's cash flow and
// balance, each by what the bank says was paid and credited, once. A title paid in full, under
// its value with the discount the bank reports, over it with and without the interest reported,
// short with no discount, without a fee, with another title value in the file; and one paid in
// part ("liquidação parcial" / "por conta" where the bank has the code) and then for the rest
// ("por saldo") by a later file. The bank's full file bringing both lines again, and a file
// read twice, change nothing.
TEST_F(TRetornoTest, CadaBancoMovePeloQueOBancoPagouECreditou)
{
    enum TVez { Primeiro, Segundo };
    const struct {
        const char* caso;
        TVez vez;
        qint64 tituloArquivo, creditado, tarifa, juros, desconto; // juros/desconto -1: the writer's
        int tipo;                                                 // 0 liquidation, 1 partial, 2 the rest
        qint64 pago, aberto, vJuros, vDesconto;
        int tarifas;
    } casos[] = {
        {"pago integral", Primeiro, 10000, 9790, 210, -1, -1, 0, 10000, 0, 0, 0, 1},
        {"abaixo do valor com desconto do banco", Primeiro, 10000, 9290, 210, -1, 500, 0, 9500, 0, 0, 500, 1},
        {"acima do valor com juros informados", Primeiro, 10000, 10090, 210, 300, -1, 0, 10300, 0, 300, 0, 1},
        {"acima do valor sem juros informados", Primeiro, 10000, 11790, 210, 0, -1, 0, 12000, 0, 2000, 0, 1},
        {"tarifa zero", Primeiro, 10000, 10000, 0, -1, -1, 0, 10000, 0, 0, 0, 0},
        {"valor do título diferente no arquivo", Primeiro, 15000, 14790, 210, 0, 0, 0, 15000, 0, 5000, 0, 1},
        {"abaixo do valor sem desconto", Primeiro, 10000, 7790, 210, 0, 0, 0, 8000, 2000, 0, 0, 1},
        {"pago em parte", Primeiro, 10000, 3790, 210, 0, 0, 1, 4000, 6000, 0, 0, 1},
        {"o restante", Segundo, 10000, 5790, 210, 0, 0, 2, 10000, 0, 0, 0, 2},
    };
    constexpr int kParte = 7; // the partial payment's slip, which the rest's line pays off
    const QDate kRestante = kCredito.addDays(3);
    for (const TBancoRet& banco : Bancos()) {
        SCOPED_TRACE(banco.caso);
        Recomeca(banco);
        // the banks with codes for a partial payment and for its rest
        const QString sCaso = s(banco.caso);
        const bool bCodigos = sCaso.startsWith(s("Itaú 400")) || sCaso.startsWith(s("Santander 400")) || sCaso.startsWith(s("BB 400"));
        QStringList nossos;
        QList<TTitulo> primeiro, segundo;
        int i = 0;
        for (const auto& c : casos) {
            if (c.vez == Primeiro) {
                nossos << Zeros(64320 + ++i, banco.iLargNosso);
                Recebivel(nossos.last(), s(banco.guardado));
            }
            const QString sNosso = c.vez == Primeiro ? nossos.last() : nossos.at(kParte);
            const QString sOcorrencia = !bCodigos || c.tipo == 0 ? QString() : c.tipo == 1 ? s("07") : s("08");
            (c.vez == Primeiro ? primeiro : segundo)
                << TTitulo{banco.nossoNoArquivo(sNosso), c.tituloArquivo, c.creditado, c.tarifa, sOcorrencia, false, -1, c.juros, c.desconto};
        }
        TRetornoBoletos r1(*b.dm);
        const QStringList arq1 = Arquivo(banco, primeiro);
        const QString caminho1 = Grava(arq1, s("UM.RET"));
        ASSERT_TRUE(r1.Executa(caminho1)) << r1.sErro.toStdString();
        EXPECT_EQ(r1.iNormais, 2);
        EXPECT_EQ(r1.iJuros, 3);
        EXPECT_EQ(r1.iDesconto, 1);
        EXPECT_EQ(r1.iParciais, 2);
        // the summary tells the parts paid with the bank's words, and the other title value
        const QString resumo = r1.Resumo();
        EXPECT_TRUE(resumo.contains(s("Quantidade de boletos baixados:8\r"))) << resumo.toStdString();
        EXPECT_TRUE(resumo.contains(s("Boletos pagos em parte (o restante fica em aberto):2\r"))) << resumo.toStdString();
        EXPECT_TRUE(resumo.contains(s("pago 40,00 de 100,00, em aberto 60,00"))) << resumo.toStdString();
        EXPECT_TRUE(resumo.contains(s("pago 80,00 de 100,00, em aberto 20,00"))) << resumo.toStdString();
        if (bCodigos) {
            const Cnab::TLeituraLiquidacao* l = Cnab::LeituraLiquidacao(s(banco.guardado), false);
            ASSERT_NE(l, nullptr);
            EXPECT_TRUE(resumo.contains(s("(") + Cnab::TextoOcorrencia(*l, s("07")) + s(")"))) << resumo.toStdString();
        }
        EXPECT_TRUE(resumo.contains(nossos.at(5) + s(" - no arquivo 150,00, no sistema 100,00"))) << resumo.toStdString();
        EXPECT_TRUE(resumo.contains(s("Boletos com valor no arquivo diferente do sistema (mantido o do sistema):1\r"))) << resumo.toStdString();

        // the first file again in other bytes (a blank line after its trailer): the part paid is
        // not paid again out of the open rest, nor anything else
        {
            const int pgts = Conta("SELECT COUNT(*) FROM TAB_PGT_VND"), cadCta = Conta("SELECT COUNT(*) FROM TAB_CAD_CTA");
            TRetornoBoletos r1b(*b.dm);
            ASSERT_TRUE(r1b.Executa(Grava(arq1 + QStringList{QString()}, s("UM_DE_NOVO.RET")))) << r1b.sErro.toStdString();
            EXPECT_EQ(r1b.iNormais + r1b.iJuros + r1b.iDesconto + r1b.iParciais, 0);
            EXPECT_EQ(r1b.iJaBaixados, 8);
            EXPECT_EQ(Conta("SELECT COUNT(*) FROM TAB_PGT_VND"), pgts);
            EXPECT_EQ(Conta("SELECT COUNT(*) FROM TAB_CAD_CTA"), cadCta);
        }
        TRetornoBoletos r2(*b.dm);
        ASSERT_TRUE(r2.Executa(Grava(Arquivo(banco, segundo, kRestante), s("DOIS.RET")))) << r2.sErro.toStdString();
        EXPECT_EQ(r2.iNormais, 1);
        EXPECT_EQ(r2.iJaBaixados, 0);
        EXPECT_EQ(r2.iValorDiferente, 0); // the slip's whole value, though the rest is 60,00

        // what each slip moved; then the same after the bank's full file and a file read twice
        qint64 iCreditadoTotal = 0;
        for (const auto& c : casos)
            iCreditadoTotal += c.creditado;
        const auto confere = [&] {
            i = 0;
            for (const auto& c : casos) {
                if (c.vez == Segundo)
                    continue;
                SCOPED_TRACE(c.caso);
                const QString& n = nossos.at(i++);
                const bool bParte = i - 1 == kParte;
                const auto& e = bParte ? casos[kParte + 1] : c; // the partial slip once its rest is paid
                const auto cent = [&](const char* sql) { return qRound64(Soma(sql, {n}) * 100); };
                const char* kLinhas = "CM_COD_PGT IN (SELECT CM_COD_PGT FROM TAB_PGT_VND WHERE CM_NOS_NUM = ?)";
                const auto sql = [&](const char* antes, const char* depois = "") { return QString::fromLatin1(antes) + s(kLinhas) + s(depois); };
                // the receivable keeps its value, whole or in its part paid and its open rest
                EXPECT_EQ(qRound64(b.Valor(s("SELECT SUM(CM_VAL_PGT) FROM TAB_PGT_VND WHERE CM_NOS_NUM = ?"), {n}).toDouble() * 100), 10000);
                EXPECT_EQ(cent("SELECT COALESCE(SUM(CM_VAL_PGO), 0) FROM TAB_PGT_VND WHERE CM_BAX_PGT = 'S' AND CM_NOS_NUM = ?"),
                          e.pago);
                EXPECT_EQ(cent("SELECT COALESCE(SUM(CM_VAL_PGT), 0) FROM TAB_PGT_VND WHERE CM_BAX_PGT <> 'S' AND CM_NOS_NUM = ?"),
                          e.aberto);
                EXPECT_EQ(cent("SELECT COALESCE(SUM(CM_DES_CNT), 0) FROM TAB_PGT_VND WHERE CM_NOS_NUM = ?"), e.vDesconto);
                // the older ledger
                const auto razao = [&](const char* sDes) {
                    return qRound64(b.Valor(sql("SELECT COALESCE(SUM(CM_VAL_LAN), 0) FROM TAB_CAD_CTA WHERE CM_DES_CRI = ? AND "), {s(sDes), n})
                                        .toDouble() *
                                    100);
                };
                EXPECT_EQ(razao("JUROS"), e.vJuros);
                EXPECT_EQ(razao("DESCONTOS"), e.vDesconto);
                EXPECT_EQ(razao("TARIFA BANCARIA"), e.tarifas * c.tarifa);
                EXPECT_EQ(b.Valor(sql("SELECT COUNT(*) FROM TAB_CAD_CTA WHERE CM_DES_CRI = 'TARIFA BANCARIA' AND "), {n}).toInt(), e.tarifas);
                // the finance entries paid: the receivable's, its fee and discount out, its interest in
                const qint64 iCreditado = qRound64(
                    b.Valor(sql("SELECT COALESCE(SUM(IIF(CM_COD_TIP_CTA = 1, CM_VALOR_LAN, -CM_VALOR_LAN)), 0) FROM TAB_CONTAS "
                                "WHERE CM_STA_TUS = 'PAGO' AND (",
                                " OR CM_COD_CONTA_PAI IN (SELECT CM_COD_CONTA FROM TAB_CONTAS WHERE CM_COD_PGT IN "
                                "(SELECT CM_COD_PGT FROM TAB_PGT_VND WHERE CM_NOS_NUM = ?)))"),
                            {n, n})
                        .toDouble() *
                    100);
                EXPECT_EQ(iCreditado, bParte ? casos[kParte].creditado + casos[kParte + 1].creditado : c.creditado);
                // the open rest has its open entry, of the rest
                EXPECT_EQ(cent(sql("SELECT COALESCE(SUM(CM_VALOR), 0) FROM TAB_CONTAS WHERE CM_STA_TUS <> 'PAGO' AND ")
                                   .toLatin1()
                                   .constData()),
                          e.aberto);
            }
            // the account's cash flow over the days and its balance: what the bank credited
            TFluxoCaixa f(*b.dm);
            f.iCodBcoCta = kConta;
            f.dataIni = kCredito;
            f.dataFim = kRestante;
            f.CalcTotais();
            EXPECT_EQ(f.totais.balanco.Centavos(), iCreditadoTotal);
            EXPECT_EQ((f.totais.saldoFim - f.totais.saldoIni).Centavos(), iCreditadoTotal);
            EXPECT_EQ(f.totais.atual.Centavos(), iCreditadoTotal);
        };
        {
            SCOPED_TRACE("após os dois arquivos");
            confere();
        }
        const int cadCta = Conta("SELECT COUNT(*) FROM TAB_CAD_CTA"), contas = Conta("SELECT COUNT(*) FROM TAB_CONTAS"),
                  pgts = Conta("SELECT COUNT(*) FROM TAB_PGT_VND");
        // the bank's full file, both files' lines in other bytes: every line settled already
        QStringList todo = arq1.mid(0, arq1.size() - (banco.b240 ? 2 : 1));
        const QStringList arq2 = Arquivo(banco, segundo, kRestante);
        if (banco.b240) {
            // the second file's titles go into the first one's batch
            for (const QString& l : arq2)
                if (l.at(7) == QLatin1Char('3'))
                    todo << l;
            todo << arq1.at(arq1.size() - 2) << arq1.last();
            for (int k = 2; k < todo.size() - 2; ++k)
                todo[k].replace(8, 5, Zeros(k - 1, 5));
        } else {
            todo << arq2.mid(1, arq2.size() - 2) << arq1.last();
        }
        TRetornoBoletos r3(*b.dm);
        ASSERT_TRUE(r3.Executa(Grava(Recontado(todo), s("TODO.RET")))) << r3.sErro.toStdString();
        EXPECT_EQ(r3.iNormais + r3.iJuros + r3.iDesconto + r3.iParciais, 0);
        EXPECT_EQ(r3.iJaBaixados, 9);
        TRetornoBoletos r4(*b.dm);
        EXPECT_FALSE(r4.Executa(caminho1));
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM TAB_CAD_CTA"), cadCta);
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM TAB_CONTAS"), contas);
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM TAB_PGT_VND"), pgts);
        {
            SCOPED_TRACE("lido de novo");
            confere();
        }
    }
}

// Every bank and layout, the shapes a return file comes in: cut at a record's end (no trailer),
// its trailers' counts not those of its records (both refused whole, nothing written), read
// twice (refused), and a file after another of the same header with fewer titles (the bank's
// full file after a cut copy): each paid title settled once, at the value the bank paid, with
// one fee row.
TEST_F(TRetornoTest, FormasDoArquivoCadaBanco)
{
    enum Forma { Cortado, CortadoAntesDoLote, ContaErrada, ContaDoLoteErrada, ContaDoLoteDaOutraRegra, Completo };
    const struct {
        const char* caso;
        Forma forma;
        bool b240; // the CNAB 240 shapes only
        const char* motivo;
    } formas[] = {
        {"sem o trailer", Cortado, false, "termina sem"},
        {"sem os trailers do lote e do arquivo", CortadoAntesDoLote, true, "sem o trailer do lote (5) e sem o trailer do arquivo (9)"},
        {"trailer que conta outros registros", ContaErrada, false, "e o arquivo tem"},
        {"trailer do lote que conta outros registros", ContaDoLoteErrada, true, "e o lote tem"},
        // Santander's count (the details alone) in another bank's file (Santander's may hold either:
        // see SantanderCnab240ContadoDosDoisJeitos)
        {"trailer do lote contado pela regra do outro banco", ContaDoLoteDaOutraRegra, true, "e o lote tem"},
    };
    for (const TBancoRet& banco : Bancos()) {
        SCOPED_TRACE(banco.caso);
        Recomeca(banco);
        QList<TTitulo> titulos;
        QList<int> cods;
        for (int i = 1; i <= 4; ++i) {
            const QString nosso = Zeros(54320 + i, banco.iLargNosso);
            cods << Recebivel(nosso, s(banco.guardado));
            titulos << TTitulo{banco.nossoNoArquivo(nosso), 10000, i == 2 ? 10100 : 9850};
        }
        const QStringList completo = Arquivo(banco, titulos);
        const auto baixados = [&] { return Conta("SELECT COUNT(*) FROM TAB_PGT_VND WHERE CM_BAX_PGT = 'S'"); };
        for (const auto& f : formas) {
            if (f.b240 && !banco.b240)
                continue;
            if (f.forma == ContaDoLoteDaOutraRegra && FormaTrailer(completo.first().left(3), true).bLoteSoDetalhes)
                continue;
            SCOPED_TRACE(f.caso);
            QStringList l = completo;
            switch (f.forma) {
            case Cortado: l.removeLast(); break;
            case CortadoAntesDoLote: l.removeLast(), l.removeLast(); break;
            case ContaErrada:
                if (banco.b240)
                    l.last().replace(23, 6, Zeros(l.size() + 1, 6));
                else
                    l.last().replace(394, 6, Zeros(l.size() + 1, 6));
                break;
            case ContaDoLoteErrada: l[l.size() - 2].replace(17, 6, Zeros(l.size() - 1, 6)); break;
            case ContaDoLoteDaOutraRegra:
                l[l.size() - 2].replace(17, 6, Zeros(FormaTrailer(l.first().left(3), true).bLoteSoDetalhes ? l.size() - 2 : l.size() - 4, 6));
                break;
            case Completo: break;
            }
            TRetornoBoletos r(*b.dm);
            EXPECT_FALSE(r.Executa(Grava(l, s("PARTE.RET"))));
            EXPECT_TRUE(r.sErro.contains(s(f.motivo))) << r.sErro.toStdString();
            EXPECT_TRUE(r.sErro.endsWith(s("Nenhum boleto do arquivo foi baixado."))) << r.sErro.toStdString();
            EXPECT_EQ(baixados(), 0);
            EXPECT_EQ(Conta("SELECT COUNT(*) FROM TAB_CAD_CTA"), 0);
            EXPECT_EQ(Conta("SELECT COUNT(*) FROM TAB_RET_LIDO"), 0);
        }

        // a file of the first two titles, then the bank's full one under the same header
        TRetornoBoletos parte(*b.dm);
        ASSERT_TRUE(parte.Executa(Grava(Arquivo(banco, titulos.mid(0, 2)), s("DOIS.RET")))) << parte.sErro.toStdString();
        EXPECT_EQ(parte.iNormais + parte.iJuros, 2);
        TRetornoBoletos todo(*b.dm);
        const QString caminho = Grava(completo, s("TODOS.RET"));
        ASSERT_TRUE(todo.Executa(caminho)) << todo.sErro.toStdString();
        EXPECT_EQ(todo.iNormais + todo.iJuros + todo.iDesconto, 2);
        EXPECT_EQ(todo.iJaBaixados, 2);
        EXPECT_EQ(baixados(), 4);
        for (int i = 0; i < 4; ++i) {
            EXPECT_DOUBLE_EQ(Soma("SELECT CM_VAL_PGO FROM TAB_PGT_VND WHERE CM_COD_PGT = ?", {cods.at(i)}), i == 1 ? 102.50 : 100.00) << i;
            EXPECT_EQ(Conta("SELECT COUNT(*) FROM TAB_CAD_CTA WHERE CM_COD_PGT = ? AND CM_DES_CRI = 'TARIFA BANCARIA'", {cods.at(i)}), 1) << i;
        }
        // the full file read again: refused, nothing posted again
        const int cadCta = Conta("SELECT COUNT(*) FROM TAB_CAD_CTA");
        TRetornoBoletos outraVez(*b.dm);
        EXPECT_FALSE(outraVez.Executa(caminho));
        EXPECT_TRUE(outraVez.sErro.startsWith(s("Esse arquivo de retorno já foi lido em"))) << outraVez.sErro.toStdString();
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM TAB_CAD_CTA"), cadCta);
    }
}

// Santander's CNAB 240 return counted either way in its batch trailer (its details alone, or
// FEBRABAN's header, details and trailer; no text of the bank's return settles which): read
// whole, each title settled once.
TEST_F(TRetornoTest, SantanderCnab240ContadoDosDoisJeitos)
{
    for (const TBancoRet& banco : Bancos()) {
        if (!banco.b240 || !FormaTrailer(s(banco.banco), true).bLoteSoDetalhes)
            continue;
        for (const bool bFebraban : {false, true}) {
            SCOPED_TRACE(std::string(banco.caso) + (bFebraban ? " FEBRABAN" : " só detalhes"));
            Recomeca(banco);
            QList<TTitulo> titulos;
            for (int i = 1; i <= 3; ++i) {
                const QString nosso = Zeros(64320 + i, banco.iLargNosso);
                Recebivel(nosso, s(banco.guardado));
                titulos << TTitulo{banco.nossoNoArquivo(nosso), 10000, 10000};
            }
            QStringList l = Arquivo(banco, titulos);
            // one batch: its records from its header (line 2) to its trailer (the last but one)
            const int iLote = int(l.size()) - 2;
            l[l.size() - 2].replace(17, 6, Zeros(bFebraban ? iLote : iLote - 2, 6));
            TRetornoBoletos r(*b.dm);
            EXPECT_TRUE(r.Executa(Grava(l, bFebraban ? s("FEBRABAN.RET") : s("DETALHES.RET")))) << r.sErro.toStdString();
            EXPECT_EQ(Conta("SELECT COUNT(*) FROM TAB_PGT_VND WHERE CM_BAX_PGT = 'S'"), 3);
        }
    }
}

// A file the shop does not read is told why: a line of another size (a file whose lines lost
// their trailing blanks), a remittance's code at 143, a bank not read in CNAB 240.
TEST_F(TRetornoTest, ArquivoNaoReconhecidoDizPorque)
{
    Config(s("756"));
    const TBancoRet& sicoob = Bancos().at(10);
    QStringList semBrancos = Arquivo(sicoob, {{Zeros(1, 7), 10000, 9850}});
    for (QString& l : semBrancos)
        l = l.trimmed();
    QStringList remessa = Arquivo(sicoob, {{Zeros(1, 7), 10000, 9850}});
    remessa[0].replace(142, 1, s("1"));
    QStringList outroBanco = Arquivo(sicoob, {{Zeros(1, 7), 10000, 9850}});
    outroBanco[0].replace(0, 3, s("399"));
    QStringList cnab400 = Arquivo(Bancos().at(0), {{Zeros(1, 8), 10000, 9850}});
    cnab400[0] = cnab400[0].left(380);
    const struct {
        const char* caso;
        QStringList linhas;
        QString motivo;
    } casos[] = {
        {"CNAB 240 sem os brancos do fim", semBrancos,
         s("A primeira linha tem %1 posições, e a de um arquivo CNAB 240 tem 240 e a de um CNAB 400, 400 (o arquivo pode ter "
           "perdido os brancos do fim das linhas).")
             .arg(semBrancos.first().size())},
        {"remessa", remessa, s("A posição 143 do header do arquivo é \"1\", e a de um arquivo de retorno é \"2\" (este parece ser um arquivo de remessa).")},
        {"banco não lido", outroBanco, s("O banco 399 do header não é um dos que o sistema lê em CNAB 240.")},
        {"CNAB 400 cortado", cnab400,
         s("A primeira linha tem %1 posições, e a de um arquivo CNAB 400 tem 400 (o arquivo pode ter perdido os brancos do fim das linhas).")
             .arg(cnab400.first().size())},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        TRetornoBoletos r(*b.dm);
        EXPECT_FALSE(r.Executa(Grava(c.linhas, s("NAO.RET"))));
        EXPECT_EQ(r.sErro, s("Não é um arquivo de  Retorno de cobrança CNAB240 ou CNAB400") + s("\r\n") + c.motivo);
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM TAB_RET_LIDO"), 0);
    }
}

// Layouts whose our-number carries its check digit: the bank writes the number as the remittance
// did, the digit after it, and the slip kept without it is found; a line whose number with the
// digit is another slip's names two slips: the one of the title's value is settled, and neither
// when both are of it (listed with both).
TEST_F(TRetornoTest, NossoNumeroComESemDigitoCadaLayout)
{
    const struct {
        const char* caso;
        int iBanco;            // the file's frame in Bancos()
        int iPos;              // where the bank writes the number, its digit right after it
        const char* noArquivo; // number and digit as the bank writes them for the slip 123
        const char* outro;     // the slip kept as the same line read the other way
    } casos[] = {
        {"Santander 400", 2, 63, "00001236", "00001236"},
        {"Bradesco 400", 1, 71, "000000001239", "00000001239"},
        {"Sicredi 400 (ano, geração, número e dígito)", 7, 48, "262001234", "26200123"},
        {"Santander 240", 9, 41, "0000000001236", "00001236"},
        {"Sicoob 240", 10, 38, "0000001235", "0001235"},
    };
    for (const auto& c : casos) {
        TBancoRet banco = Bancos().at(c.iBanco);
        SCOPED_TRACE(c.caso);
        Recomeca(banco);
        banco.nn = c.iPos;
        const int cod = Recebivel(Zeros(123, banco.iLargNosso), s(banco.guardado));
        TRetornoBoletos r(*b.dm);
        ASSERT_TRUE(r.Executa(Grava(Arquivo(banco, {{s(c.noArquivo), 10000, 9850}}), s("DV.RET")))) << r.sErro.toStdString();
        EXPECT_EQ(r.iNormais, 1) << r.Resumo().toStdString();
        EXPECT_EQ(b.Valor(s("SELECT CM_BAX_PGT FROM TAB_PGT_VND WHERE CM_COD_PGT = ?"), {cod}).toString(), s("S"));

        // another slip kept as the number with its digit: the next file's line names both
        b.Sql(s("UPDATE TAB_PGT_VND SET CM_BAX_PGT = 'N' WHERE CM_COD_PGT = ?"), {cod});
        const int outro = Recebivel(s(c.outro), s(banco.guardado));
        const int cadCta = Conta("SELECT COUNT(*) FROM TAB_CAD_CTA");
        TRetornoBoletos dois(*b.dm);
        ASSERT_TRUE(dois.Executa(Grava(Arquivo(banco, {{s(c.noArquivo), 10000, 9850}}, kCredito.addDays(1)), s("DOIS.RET"))))
            << dois.sErro.toStdString();
        EXPECT_EQ(dois.iNormais + dois.iJuros + dois.iDesconto + dois.iNaoEncontrados, 0);
        ASSERT_EQ(dois.recusados.size(), 1) << dois.Resumo().toStdString();
        EXPECT_TRUE(dois.recusados.first().contains(Zeros(123, banco.iLargNosso)) && dois.recusados.first().contains(s(c.outro)))
            << dois.recusados.first().toStdString();
        EXPECT_TRUE(dois.Resumo().contains(dois.recusados.first()));
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM TAB_PGT_VND WHERE CM_BAX_PGT = 'S' AND CM_COD_PGT IN (?, ?)", {cod, outro}), 0);
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM TAB_CAD_CTA"), cadCta);

        // told apart by the title's value: the slip of that value is settled, the other left
        b.Sql(s("UPDATE TAB_PGT_VND SET CM_VAL_PGT = 120 WHERE CM_COD_PGT = ?"), {outro});
        TRetornoBoletos tres(*b.dm);
        ASSERT_TRUE(tres.Executa(Grava(Arquivo(banco, {{s(c.noArquivo), 10000, 9850}}, kCredito.addDays(2)), s("TRES.RET"))))
            << tres.sErro.toStdString();
        EXPECT_TRUE(tres.recusados.isEmpty()) << tres.Resumo().toStdString();
        EXPECT_EQ(tres.iNormais, 1);
        EXPECT_EQ(b.Valor(s("SELECT CM_BAX_PGT FROM TAB_PGT_VND WHERE CM_COD_PGT = ?"), {cod}).toString(), s("S"));
        EXPECT_EQ(b.Valor(s("SELECT CM_BAX_PGT FROM TAB_PGT_VND WHERE CM_COD_PGT = ?"), {outro}).toString(), s("N"));
    }
}

// Every return layout with its trailer as the bank writes it: the fields that count and sum the
// file's titles (Itaú's 213-234, FEBRABAN's batch trailer) beside the per-wallet fields of the titles
// the bank holds in collection (Itaú's 18-25 and 26-39, Banco do Brasil's CNAB 400, Santander's
// batch trailer), which count other titles. The bank's file settles; one whose count or sum of
// the file's titles is another is refused whole with both values named; where no field counts
// the file's titles, the file whose records are not those its trailer counts is.
TEST_F(TRetornoTest, TotaisDoTrailerComoOBancoEscreve)
{
    const struct {
        const char* caso;
        int iQtd;
        qint64 iCentavos;
        const char* motivo; // empty: read
    } totais[] = {
        {"como o banco escreve", 2, 25000, ""},
        {"outra quantidade", 3, 25000, "conta 3 títulos, e o %1 tem 2"},
        {"outro valor", 2, 20000, "soma R$ 200,00 nos títulos, e os títulos do %1 somam R$ 250,00"},
        {"outra quantidade e outro valor", 5, 90000, "conta 5 títulos, e o %1 tem 2"},
    };
    for (const TBancoRet& banco : Bancos()) {
        SCOPED_TRACE(banco.caso);
        const TFormaTrailer forma = FormaTrailer(s(banco.banco), banco.b240);
        for (const auto& tot : totais) {
            SCOPED_TRACE(tot.caso);
            Recomeca(banco);
            const QString n1 = Zeros(70001, banco.iLargNosso), n2 = Zeros(70002, banco.iLargNosso);
            Recebivel(n1, s(banco.guardado));
            b.Sql(s("UPDATE TAB_PGT_VND SET CM_VAL_PGT = 150 WHERE CM_COD_PGT = ?"), {Recebivel(n2, s(banco.guardado))});
            QStringList l = Arquivo(banco, {{banco.nossoNoArquivo(n1), 10000, 9850}, {banco.nossoNoArquivo(n2), 15000, 14850}});
            QString& trailer = l[l.size() - (banco.b240 ? 2 : 1)];
            QString sMotivo = *tot.motivo ? s(tot.motivo).arg(banco.b240 ? s("lote") : s("arquivo")) : QString();
            if (forma.iQtdArquivo > 0) {
                trailer.replace(forma.iQtdArquivo - 1, forma.iTamQtd, Zeros(tot.iQtd, forma.iTamQtd));
                trailer.replace(forma.iValorArquivo - 1, forma.iTamValor, Zeros(tot.iCentavos, forma.iTamValor));
            } else if (*tot.motivo) {
                // no field counts the file's titles: its records counted wrong are what tells it
                if (banco.b240)
                    trailer.replace(17, 6, Zeros(trailer.mid(17, 6).toInt() + 1, 6));
                else
                    trailer.replace(394, 6, Zeros(l.size() + 1, 6));
                sMotivo = banco.b240 ? s("e o lote tem") : s("e o arquivo tem");
            }
            if (forma.iQtdCarteira > 0)
                ASSERT_EQ(trailer.mid(forma.iQtdCarteira - 1, forma.iTamQtd), Zeros(kEmCobranca, forma.iTamQtd));
            TRetornoBoletos r(*b.dm);
            const bool ok = r.Executa(Grava(l, s("TOTAIS.RET")));
            if (sMotivo.isEmpty()) {
                EXPECT_TRUE(ok) << r.sErro.toStdString();
                EXPECT_EQ(r.iNormais, 2);
                EXPECT_EQ(Conta("SELECT COUNT(*) FROM TAB_PGT_VND WHERE CM_BAX_PGT = 'S'"), 2);
                continue;
            }
            EXPECT_FALSE(ok);
            EXPECT_TRUE(r.sErro.contains(sMotivo)) << r.sErro.toStdString();
            EXPECT_TRUE(r.sErro.endsWith(s("Nenhum boleto do arquivo foi baixado."))) << r.sErro.toStdString();
            EXPECT_EQ(Conta("SELECT COUNT(*) FROM TAB_PGT_VND WHERE CM_BAX_PGT = 'S'"), 0);
            EXPECT_EQ(Conta("SELECT COUNT(*) FROM TAB_RET_LIDO"), 0);
        }
    }
}

// The line ends a bank's file may come with, and the DOS end-of-file byte an older program
// leaves at its end: each file read as the bank's, in both layouts.
TEST_F(TRetornoTest, FinsDeLinhaDoBanco)
{
    const struct {
        const char* caso;
        QByteArray fim; // after every record
        QByteArray final; // after the last
    } fins[] = {
        {"CR LF", "\r\n", "\r\n"},       {"LF", "\n", "\n"},           {"CR", "\r", "\r"},
        {"CR LF e 0x1A", "\r\n", "\r\n\x1a"}, {"0x1A sem fim de linha", "\r\n", "\x1a"}, {"sem fim na última", "\r\n", ""},
    };
    for (int iBanco : {0, 10}) {
        const TBancoRet& banco = Bancos().at(iBanco);
        SCOPED_TRACE(banco.caso);
        for (const auto& f : fins) {
            SCOPED_TRACE(f.caso);
            Recomeca(banco);
            const QString n = Zeros(80001, banco.iLargNosso);
            Recebivel(n, s(banco.guardado));
            const QStringList l = Arquivo(banco, {{banco.nossoNoArquivo(n), 10000, 9850}});
            QByteArray bytes;
            for (int i = 0; i < l.size(); ++i)
                bytes += l.at(i).toLatin1() + (i + 1 < l.size() ? f.fim : f.final);
            const QString caminho = QDir(pasta.path()).filePath(s("FIM.RET"));
            QFile arq(caminho);
            ASSERT_TRUE(arq.open(QIODevice::WriteOnly | QIODevice::Truncate));
            arq.write(bytes);
            arq.close();
            TRetornoBoletos r(*b.dm);
            EXPECT_TRUE(r.Executa(caminho)) << r.sErro.toStdString();
            EXPECT_EQ(r.iNormais, 1);
        }
    }
}

// The slips list names a receivable's invoice by the invoice's number, as the invoice window does,
// not by its key.
TEST_F(TRetornoTest, ListaNomeiaAFaturaPeloNumero)
{
    Config(s("341"));
    b.Sql(s("UPDATE TAB_FATURA SET CM_NUM_ERO = ? WHERE CM_COD_FATURA = ?"), {fatura + 100, fatura});
    Recebivel(Zeros(12371, 8), s("341"));
    std::unique_ptr<QDialog> j;
    auto* w = MostraJanela<TFrmNovoCtrBlt>(j, s("TFrmNovoCtrBlt"), *b.dm);
    ASSERT_NE(w, nullptr);
    w->Filtra();
    QAbstractItemModel* m = w->DBGrid->model();
    ASSERT_EQ(m->rowCount(), 1);
    int col = -1;
    for (int c = 0; c < m->columnCount(); ++c)
        if (m->headerData(c, Qt::Horizontal).toString() == s("Fatura"))
            col = c;
    ASSERT_GE(col, 0);
    EXPECT_EQ(m->data(m->index(0, col)).toString(), s("+ ") + QString::number(fatura + 100));
}

} // namespace teste_retorno
