// The cash closing on a real embedded database: one day with a known mix of movements (cash,
// card receipts of two operators, a cheque, change, a supply, a bleed, an order sent to the
// portfolio) closed with a table of counts, each case checking the day, the register, the
// transfers, the ledger and finance entries and the roll receipt's bytes; a closing interrupted
// by the engine leaves the day as it was and a second closing of a closed day books nothing;
// the receipt's thermal blocks and its ink report; an insured order in the portfolio at its
// deductible; a lost card or cheque leaves no receivable open.
#include "cash/DifCaixa.h"
#include "cash/FechaCaixa.h"
#include "cash/FrmDMImpFechamento.h"
#include "invoicing/Caixa.h"
#include "devices/ImpressaoCaixa.h"
#include "reports/Relatorio.h"
#include "ui/PrintGNRDialog.h"
#include "posting/Querys1.h"
#include "core/Utf8.h"
#include "support/Ambiente.h"
#include "support/DocumentoCaixa.h"
#include "support/Pdf.h"
#include "support/PreviaSobreJanela.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

constexpr int kCxa = 10;
constexpr int kDia = 500;
constexpr int kContaSangria = 5;

// The day: opened with 50,00 cash and 50,00 of it supplied; 200,00 cash received, card receipts
// of 100,00 (operator 1, account 3) and 60,00 (operator 2, account 4), a cheque of 80,00, 15,00
// change paid out, a supply of 30,00 and a bleed of 40,00; an order of 70,00 sent to the
// portfolio. Expected: cash 225,00, card 160,00, cheque 80,00, portfolio 70,00; the supplied
// money still in the register 25,00.
struct TDiaFechamento {
    TTesteBanco b;
    QTemporaryDir pasta;
    QString arquivo;

    TDiaFechamento()
    {
        ImpressaoCaixa::PausaEntreCopias = 0;
        b.dm->sNomePC = s("CAIXA1");
        b.dm->sLogado = s("SISTEMA");
        b.dm->VerificaConfigImpCaixa();
        arquivo = pasta.filePath(QStringLiteral("fechamento.prn"));
        DefineImpressaoCaixa(b, s("FECHAMENTO DE CAIXA"), s("IMP"), s("BOB80"), 1);
        CaminhoBobinaCaixa(b, s("FECHAMENTO DE CAIXA"), s("BOB80"), arquivo);
        b.Sql(s("UPDATE TAB_CON_FIG SET CM_BCO_CTA_SANGRIA = ?"), {kContaSangria});
        b.Sql(s("INSERT INTO TAB_CAD_CXA (CM_COD_CXA, CM_DES_CXA, CM_STA_TUS, CM_INA_TVO, CM_RES_TRI) VALUES (?, ?, 'A', 'A', 'N')"),
              {kCxa, s("Caixa Balcão")});
        b.Sql(s("INSERT INTO TAB_DIA_CXA (CM_COD_DIA_CXA, CM_COD_CXA, CM_DIA, CM_STA_TUS, CM_DIN_ABRE, CM_DIN_SUPRI_ABRE, "
                "CM_CARD_ABRE, CM_CHQ_ABRE) VALUES (?, ?, CURRENT_DATE, 'ABERTO', 50, 50, 0, 0)"),
              {kDia, kCxa});
        b.Sql(s("INSERT INTO TAB_CAD_OPE (CM_COD_OPE, CM_NOM_OPE, CM_COD_BCO) VALUES (1, 'REDE', 3)"));
        b.Sql(s("INSERT INTO TAB_CAD_OPE (CM_COD_OPE, CM_NOM_OPE, CM_COD_BCO) VALUES (2, 'CIELO', 4)"));
        pagamento(901, "CAR", 100, 1);
        pagamento(902, "CAR", 60, 2);
        pagamento(903, "CHQ", 80, -1);
        movimento("DIN", 200, -1);
        movimento("CAR", 100, 901);
        movimento("CAR", 60, 902);
        movimento("CHQ", 80, 903);
        movimento("DTR", 15, -1);
        movimento("REF", 30, -1);
        movimento("SDIN", 40, -1);
        b.Sql(s("INSERT INTO TAB_TROCO_DIN (CM_COD_TROCO_DIN, CM_VAL_TROCO, CM_COD_CXA, CM_COD_DIA_CXA) VALUES (1, 15, ?, ?)"),
              {kCxa, kDia});
        transferencia("SUP", 30);
        transferencia("SGR", 40);
        b.Sql(s("INSERT INTO TAB_CAD_OS (CM_COD_OS, CM_NUM_OS, CM_COD_CLI, CM_NOM_CLI, CM_STA_TUS, CM_VAL_TOT, CM_CAIXA_CARTEIRA) "
                "VALUES (77, 1077, 5, 'JOSE', 'CARTEIRA', 70, ?)"),
              {kCxa});
    }
    ~TDiaFechamento() { ImpressaoCaixa::PausaEntreCopias = 1000; }

    void pagamento(int cod, const char* tipo, double valor, int ope)
    {
        b.Sql(s("INSERT INTO TAB_PGT_VND (CM_COD_PGT, CM_TIP_PGT, CM_VAL_PGT, CM_COD_FATURA, CM_COD_CLI, CM_COD_CXA, CM_COD_BCO, "
                "CM_COD_DIA_CAIXA, CM_COD_OPE, CM_TAR_IFA, CM_DAT_PGT, CM_PRO_CES) VALUES (?, ?, ?, 7, 5, ?, -1, ?, ?, 2, "
                "CURRENT_DATE, 'S')"),
              {cod, s(tipo), valor, kCxa, kDia, ope});
    }
    void movimento(const char* tipo, double valor, int pgt)
    {
        const int cod = b.dm->Incrementa(s("TAB_MOVIMENTO_CAIXA"), s("CM_COD_MOV_CXA"));
        b.Sql(s("INSERT INTO TAB_MOVIMENTO_CAIXA (CM_COD_MOV_CXA, CM_COD_CXA, CM_COD_DIA_CXA, CM_DATA, CM_TIPO, CM_VALOR, "
                "CM_COD_PGT, CM_COD_FATURA) VALUES (?, ?, ?, CURRENT_TIMESTAMP, ?, ?, ?, 7)"),
              {cod, kCxa, kDia, s(tipo), valor, pgt});
    }
    void transferencia(const char* tipo, double valor)
    {
        const int cod = b.dm->Incrementa(s("TAB_TRANSF"), s("CM_COD_TRANSF"));
        b.Sql(s("INSERT INTO TAB_TRANSF (CM_COD_TRANSF, CM_VAL_TRANSF, CM_COD_CXA, CM_COD_DIA_CXA, CM_TIP_TRANSF, "
                "CM_FECHAMENTO_CXA) VALUES (?, ?, ?, ?, ?, 'N')"),
              {cod, valor, kCxa, kDia, s(tipo)});
    }
    TFechaCaixa abre()
    {
        TFechaCaixa f(*b.dm);
        f.iCodCxa = kCxa;
        f.iCodDiaCxa = kDia;
        EXPECT_TRUE(f.Carrega());
        return f;
    }
    TDifCaixa dif() { return TDifCaixa(*b.dm, kCxa, kDia, s("CAIXA BALCÃO")); }
    QString texto(const QString& sql, const QVariantList& v = {}) { return b.Valor(sql, v).toString(); }
    int conta(const QString& sql, const QVariantList& v = {}) { return b.Valor(sql, v).toInt(); }
    // Everything a closing writes, as one text: compared before and after a refusal.
    QString estado()
    {
        return texto(s("SELECT (SELECT CM_STA_TUS FROM TAB_DIA_CXA WHERE CM_COD_DIA_CXA = 500) || ';' || "
                       "(SELECT CM_STA_TUS FROM TAB_CAD_CXA WHERE CM_COD_CXA = 10) || ';' || "
                       "(SELECT COUNT(*) FROM TAB_MOVIMENTO_CAIXA) || ';' || (SELECT COUNT(*) FROM TAB_TRANSF) || ';' || "
                       "(SELECT COUNT(*) FROM TAB_CAD_CTA) || ';' || (SELECT COUNT(*) FROM TAB_CONTAS) || ';' || "
                       "(SELECT COUNT(*) FROM TAB_CAD_SGR) || ';' || (SELECT COUNT(*) FROM TAB_PGT_VND) || ';' || "
                       "(SELECT COUNT(*) FROM TAB_REF_CXA) || ';' || "
                       "(SELECT LIST(CM_COD_CXA || '/' || CM_COD_BCO || '/' || TRIM(CM_TIP_PGT), ',') FROM TAB_PGT_VND) || ';' || "
                       "(SELECT CM_CAIXA_CARTEIRA FROM TAB_CAD_OS WHERE CM_COD_OS = 77) FROM RDB$DATABASE"));
    }
    QByteArray impresso()
    {
        QFile f(arquivo);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

TContagemFechamento contagemFechaCaixa(const char* din, const char* card, const char* chq, const char* cart, const char* fundo)
{
    TContagemFechamento c;
    c.sContagem = {s(din), s(card), s(chq), s(cart)};
    c.sFundo = s(fundo);
    return c;
}

// The 80 mm receipt's lines without the issue line, which carries the moment of printing.
QStringList linhasFechaCaixa(const QByteArray& bytes, QString* emissao = nullptr)
{
    // The family's reset and bold off come first.
    const QByteArray inicio("\x1b@\x1bH", 4);
    QStringList linhas = QString::fromLatin1(bytes.startsWith(inicio) ? bytes.mid(4) : bytes).split(QStringLiteral("\r\n"));
    for (int i = 0; i < linhas.size(); ++i)
        if (linhas[i].startsWith(QLatin1String("EMISSAO:    "))) {
            if (emissao)
                *emissao = linhas[i];
            linhas[i] = QStringLiteral("EMISSAO:");
        }
    return linhas;
}

// A label and an amount right-aligned in 48 columns, as the thermal blocks end it.
QString valor48FechaCaixa(const char* rotulo, const char* valor)
{
    const QString r = s(rotulo), v = s(valor);
    return r + QString(48 - r.size() - v.size(), QLatin1Char(' ')) + v + QLatin1Char('\n');
}

} // namespace

// The table: each count closes (with the resolution its difference needs first) and leaves the
// books as the kind of difference calls for.
TEST(FechaCaixa, FechamentosComContagensDiferentes)
{
    const struct {
        const char* caso;
        const char* din;
        const char* card;
        const char* chq;
        const char* cart;
        std::function<void(TDiaFechamento&)> resolve; // the difference dialogs' part, if any
        const char* cartoes;    // the payments afterwards: register/account/kind
        const char* perdas;     // the losses booked (TAB_CAD_CTA "PERDAS ..." refs and amounts)
        qint64 despesas;        // the sum of the paid expenses (TAB_CONTAS), in cents
        const char* sangria;    // TAB_CAD_SGR: cash/card/cheque
        const char* sdin;       // the cash bled: all the cash counted less the float
        const char* blocos;     // the receipt blocks after the values ("" none, else their titles)
    } casos[] = {
        {"exact", "225,00", "160,00", "80,00", "70,00", nullptr, "-1/3/CAR,-1/4/CAR,-1/1/CHQ", "", 0, "205.00/160.00/80.00", "205.00", ""},
        {"cash short, the loss booked", "215,00", "160,00", "80,00", "70,00",
         [](TDiaFechamento& d) {
             d.b.msg.respostas = {true};
             ASSERT_TRUE(d.dif().AjustaDinheiro(TCentavos::DeCentavos(1000), s("FALTOU TROCO")));
         },
         "-1/3/CAR,-1/4/CAR,-1/1/CHQ", "PERDAS DO CAIXA (DINHEIRO)=10.00", 1000, "205.00/160.00/80.00", "205.00", "AJUSTES"},
        {"card short, the receipt lost", "225,00", "100,00", "80,00", "70,00",
         [](TDiaFechamento& d) {
             TDifCaixa dif = d.dif();
             ASSERT_EQ(dif.AdicionaPagamentos(s("CAR"), s("902;")), 1);
             d.b.msg.respostas = {true};
             ASSERT_TRUE(dif.Ajusta(s("CAR"), TCentavos::DeCentavos(6000), QString()));
         },
         "-1/3/CAR,10/1/DIN,-1/1/CHQ", "PERDAS DO CAIXA (CARTÃO)=60.00", 6000, "205.00/160.00/80.00", "205.00",
         "AJUSTES"},
        {"card short, the receipt found", "225,00", "100,00", "80,00", "70,00",
         [](TDiaFechamento& d) {
             TDifCaixa dif = d.dif();
             ASSERT_EQ(dif.AdicionaPagamentos(s("CAR"), s("902;abc;999;")), 1);
             dif.MarcaSolucao(dif.Linhas(s("CAR")).value(0).iCodCtrPgtDif, s("Localizado"));
             d.b.msg.respostas = {true};
             ASSERT_TRUE(dif.Ajusta(s("CAR"), TCentavos::DeCentavos(6000), QString()));
         },
         "-1/3/CAR,-1/4/CAR,-1/1/CHQ", "", 0, "205.00/160.00/80.00", "205.00", "AJUSTES"},
        {"cheque short, the cheque lost", "225,00", "160,00", "0,00", "70,00",
         [](TDiaFechamento& d) {
             TDifCaixa dif = d.dif();
             ASSERT_EQ(dif.AdicionaPagamentos(s("CHQ"), s("903;")), 1);
             d.b.msg.respostas = {true};
             ASSERT_TRUE(dif.Ajusta(s("CHQ"), TCentavos::DeCentavos(8000), QString()));
         },
         "-1/3/CAR,-1/4/CAR,10/1/DIN", "PERDAS DO CAIXA (CHEQUE)=80.00", 8000, "205.00/160.00/80.00", "205.00", "AJUSTES"},
        {"portfolio short, the order found", "225,00", "160,00", "80,00", "0,00",
         [](TDiaFechamento& d) {
             TDifCaixa dif = d.dif();
             const QList<TEnvioDif> envios = dif.Envios();
             ASSERT_EQ(envios.size(), 1);
             ASSERT_EQ(dif.AdicionaEnvios(envios), 1);
         },
         "-1/3/CAR,-1/4/CAR,-1/1/CHQ", "", 0, "205.00/160.00/80.00", "205.00", "AJUSTES"},
        {"cash over, the surplus supplied", "230,00", "160,00", "80,00", "70,00", nullptr, "-1/3/CAR,-1/4/CAR,-1/1/CHQ", "", 0,
         "210.00/160.00/80.00", "210.00", "DIFERENÇAS"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        TDiaFechamento d;
        TFechaCaixa f = d.abre();
        EXPECT_EQ(f.dTotDinCxa.Centavos(), 22500);
        EXPECT_EQ(f.dTotCardCxa.Centavos(), 16000);
        EXPECT_EQ(f.dTotChqCxa.Centavos(), 8000);
        EXPECT_EQ(f.dTotCartCxa.Centavos(), 7000);
        EXPECT_EQ(f.dDinRealCxa.Centavos(), 2500);
        TContagemFechamento cont = contagemFechaCaixa(c.din, c.card, c.chq, c.cart, "20");
        if (c.resolve) {
            // A shortage cannot close: the arrow shows and nothing is written.
            const QString antes = d.estado();
            d.b.msg.respostas = {true, true};
            EXPECT_FALSE(f.FechaCaixa(cont, QString()));
            EXPECT_EQ(d.estado(), antes);
            EXPECT_TRUE(d.b.msg.Textos().last().startsWith(s("Existem diferenças entre os valores do FECHAMENTO")));
            c.resolve(d);
            f.RecarregaTotais();
        }
        d.b.msg.ditas.clear();
        d.b.msg.respostas = {true, true};
        ASSERT_TRUE(f.FechaCaixa(cont, s("CONFERIDO"))) << d.b.msg.Textos().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(d.b.msg.ditas.first().texto,
                  s("Ao fechar o CAIXA será efetuada uma SANGRIA TOTAL dos valores em caixa. Deseja continuar?"));

        // The day and the register are closed with the float and the supplied money left.
        EXPECT_EQ(d.texto(s("SELECT CM_STA_TUS || ';' || CM_DIN_FECHA || ';' || CM_DIN_SUPRI_FECHA || ';' || CM_CARD_FECHA || ';' || "
                            "CM_CHQ_FECHA || ';' || IIF(CAST(CM_DATA_FECHA AS DATE) = CURRENT_DATE, 'HOJE', 'ERRO') "
                            "FROM TAB_DIA_CXA WHERE CM_COD_DIA_CXA = 500")),
                  s("FECHADO;20.00;20.00;0.00;0.00;HOJE"));
        EXPECT_EQ(d.texto(s("SELECT CM_STA_TUS FROM TAB_CAD_CXA WHERE CM_COD_CXA = 10")), s("F"));
        // The total bleed.
        EXPECT_EQ(d.texto(s("SELECT LIST(TRIM(CM_TIPO) || '=' || CM_VALOR, ',') FROM (SELECT CM_TIPO, CM_VALOR FROM "
                            "TAB_MOVIMENTO_CAIXA WHERE CM_OBS = 'FECHAMENTO DE CAIXA' ORDER BY CM_COD_MOV_CXA)")),
                  s("SDIN=") + s(c.sdin) + s(",SCAR=160.00,SCHQ=80.00"));
        EXPECT_EQ(d.texto(s("SELECT CM_VAL_DIN || '/' || CM_VAL_CAR || '/' || CM_VAL_CHQ FROM TAB_CAD_SGR WHERE CM_OBS = 'CONFERIDO'")),
                  s(c.sangria));
        // The cash bled goes to the bleed account; the supplied money back, the float in again.
        EXPECT_EQ(d.texto(s("SELECT CM_VAL_LAN || '/' || CM_COD_BCO || '/' || CM_TIP_CTA FROM TAB_CAD_CTA WHERE CM_REF_REN = "
                            "'SANGRIA DE CAIXA (DINHEIRO)'")),
                  s(c.sdin) + s("/5/RC"));
        // The closed day's statement holds the float alone, which the next day opens with.
        const TFrmQuerys1::TTotaisCaixa depois = TFrmQuerys1::De(*d.b.dm).TotaisEmCaixa(kCxa, kDia);
        EXPECT_EQ(depois.dTotDinCxa.Centavos(), 2000);
        EXPECT_EQ(depois.dTotCardCxa.Centavos(), 0);
        EXPECT_EQ(depois.dTotChqCxa.Centavos(), 0);
        // What the internal cash received for a surplus it paid back to the register.
        EXPECT_EQ(qRound64(d.b.Valor(s("SELECT COALESCE(SUM(IIF(CM_TIP_CTA = 'RC', CM_VAL_LAN, -CM_VAL_LAN)), 0) FROM TAB_CAD_CTA "
                                       "WHERE CM_COD_BCO = 1 AND CM_REF_REN IN ('SOBRA DE CAIXA (DINHEIRO)', "
                                       "'SUPRIMENTO DE CAIXA')")).toDouble() * 100),
                  0);
        EXPECT_EQ(d.texto(s("SELECT LIST(TRIM(CM_TIP_TRANSF) || '=' || CM_VAL_TRANSF || '/' || CM_COD_BCO_ORIG || '>' || "
                            "CM_COD_BCO_DEST, ',') FROM (SELECT * FROM TAB_TRANSF WHERE CM_FECHAMENTO_CXA = 'S' AND "
                            "CM_COD_DIA_CXA = 500 ORDER BY CM_COD_TRANSF)")),
                  s("SGR=25.00/-1>5,SUP=20.00/5>-1"));
        EXPECT_EQ(d.texto(s("SELECT LIST(CM_COD_CXA || '/' || CM_COD_BCO || '/' || TRIM(CM_TIP_PGT), ',') FROM (SELECT * FROM "
                            "TAB_PGT_VND WHERE CM_COD_PGT BETWEEN 901 AND 903 ORDER BY CM_COD_PGT)")),
                  s(c.cartoes));
        EXPECT_EQ(d.conta(s("SELECT CM_CAIXA_CARTEIRA FROM TAB_CAD_OS WHERE CM_COD_OS = 77")), -1);
        // Losses: a settled payable and a paid expense of the internal cash each.
        EXPECT_EQ(d.texto(s("SELECT COALESCE(LIST(CM_REF_REN || '=' || CM_VAL_LAN, ','), '') FROM TAB_CAD_CTA WHERE CM_REF_REN "
                            "STARTING WITH 'PERDAS'")),
                  s(c.perdas));
        EXPECT_EQ(qRound64(d.b.Valor(s("SELECT COALESCE(SUM(CM_VALOR), 0) FROM TAB_CONTAS WHERE CM_STA_TUS = 'PAGO' AND "
                                       "CM_COD_TIP_CTA = 3 AND CM_COD_BCO_CTA = 1")).toDouble() * 100),
                  c.despesas);
        if (c.despesas > 0)
            EXPECT_TRUE(d.texto(s("SELECT CM_HISTORICO FROM TAB_CONTAS WHERE CM_COD_TIP_CTA = 3"))
                            .startsWith(s("Caixa:CAIXA BALCÃO Data:")));

        // The receipt, after the commit.
        QString emissao;
        const QStringList linhas = linhasFechaCaixa(d.impresso(), &emissao);
        ASSERT_GT(linhas.size(), 20);
        EXPECT_EQ(linhas.mid(0, 12),
                  (QStringList{s("--------------FECHAMENTO DO CAIXA---------------"),
                               s("CAIXA: CAIXA BALCAO                             "),
                               s("ABERTURA:   ") + QDate::currentDate().toString(s("dd/MM/yyyy")),
                               s("FECHAMENTO: ") + QDate::currentDate().toString(s("dd/MM/yyyy")), s("EMISSAO:"), s(""),
                               s("-------------VALORES DO FECHAMENTO--------------"),
                               s("DINHEIRO").leftJustified(48 - QString::fromUtf8(c.din).size()) + s(c.din),
                               s("CARTAO").leftJustified(48 - QString::fromUtf8(c.card).size()) + s(c.card),
                               s("CHEQUE").leftJustified(48 - QString::fromUtf8(c.chq).size()) + s(c.chq),
                               s("CARTEIRA").leftJustified(48 - QString::fromUtf8(c.cart).size()) + s(c.cart),
                               QString(48, QLatin1Char('-'))}));
        EXPECT_EQ(emissao.size(), 31);
        const QString resto = linhas.mid(12).join(QLatin1Char('\n'));
        EXPECT_EQ(resto.contains(s("AJUSTES")), QString::fromUtf8(c.blocos) == s("AJUSTES"));
        EXPECT_EQ(resto.contains(QString::fromLatin1("DIFEREN")), QString::fromUtf8(c.blocos).startsWith(s("DIFEREN")));
        EXPECT_TRUE(resto.contains(s("OBSERVACAO:\nCONFERIDO\n\n") + QString(48, QLatin1Char('-'))));
        EXPECT_TRUE(resto.endsWith(s("ASS. CONFERENTE") + QString(17, QLatin1Char(' ')) + s("\n") + QString(48, QLatin1Char('-'))
                                   + s("\n\n\n\n\n\n\x1dV")
                                   + QString::fromLatin1(QByteArray("\x00\x1bp\x00\x3cx", 6))));
    }
}

// The surplus: a receivable and a payable of the internal cash, a bleed and a supply between the
// bleed account and the register (outside the day), a cash payment and its supply, and the
// receipt's differences block with the surplus negative.
TEST(FechaCaixa, SobraDeDinheiroLancaSuprimento)
{
    TDiaFechamento d;
    TFechaCaixa f = d.abre();
    TContagemFechamento c = contagemFechaCaixa("230,00", "160,00", "80,00", "70,00", "20,00");
    d.b.msg.respostas = {true, true};
    ASSERT_TRUE(f.FechaCaixa(c, QString()));
    EXPECT_EQ(d.b.msg.ditas.value(1).texto.left(44), s("Existe uma sobra de valor em DINHEIRO.\rO sis"));
    EXPECT_EQ(d.texto(s("SELECT LIST(CM_REF_REN || '=' || CM_VAL_LAN || '/' || CM_TIP_CTA || '/' || CM_COD_BCO, ',') FROM "
                        "(SELECT * FROM TAB_CAD_CTA WHERE CM_REF_REN IN ('SOBRA DE CAIXA (DINHEIRO)', 'SUPRIMENTO DE CAIXA') "
                        "ORDER BY CM_COD_CTA)")),
              s("SOBRA DE CAIXA (DINHEIRO)=5.00/RC/1,SUPRIMENTO DE CAIXA=5.00/PG/1"));
    EXPECT_EQ(d.texto(s("SELECT LIST(TRIM(CM_TIP_TRANSF) || '=' || CM_VAL_TRANSF || '/' || CM_COD_BCO_ORIG || '>' || CM_COD_BCO_DEST, "
                        "',') FROM (SELECT * FROM TAB_TRANSF WHERE CM_COD_DIA_CXA = -1 ORDER BY CM_COD_TRANSF)")),
              s("SGR=5.00/-1>5,SUP=5.00/5>-1"));
    EXPECT_EQ(d.texto(s("SELECT R.CM_VAL_REF || '/' || P.CM_VAL_PGT || '/' || P.CM_OBS FROM TAB_REF_CXA R JOIN TAB_PGT_VND P "
                        "ON P.CM_COD_PGT = R.CM_COD_PGT_VND")),
              s("5.00/5.00/SUPRIMENTO DE CAIXA - SOBRA DE CAIXA"));
    EXPECT_EQ(d.conta(s("SELECT COUNT(*) FROM TAB_MOVIMENTO_CAIXA WHERE CM_TIPO = 'REF' AND CM_OBS = 'SOBRA DE CAIXA' AND "
                        "CM_VALOR = 5")),
              1);
    EXPECT_TRUE(QString::fromLatin1(d.impresso()).contains(valor48FechaCaixa("DINHEIRO", "-5,00").chopped(1) + s("\r\nCARTAO")));
}

// Refusals write nothing: a count that is no number, a float above the cash count, a card count
// above what the register holds (its arrow refuses too), either question answered No, and the
// closing right refused.
TEST(FechaCaixa, RecusasNaoGravamNada)
{
    TDiaFechamento d;
    d.b.Sql(s("INSERT INTO TAB_CAD_USR (CM_COD_USR, CM_NOM_USR, CM_LOG_USR, CM_SEN_USR) VALUES (6, 'BETO', 'beto', 'x')"));
    d.b.Sql(s("INSERT INTO TAB_CAD_PER (CM_COD_PER, CM_COD_USR, CM_COD_TEL, CM_PER_USR) VALUES (1, 6, 4, 1)"));
    const QString antes = d.estado();
    const struct {
        const char* caso;
        TContagemFechamento contagem;
        QList<bool> respostas;
        int usuario;
        const char* aviso; // the last notice ("" none)
    } casos[] = {
        {"cash no number", contagemFechaCaixa("abc", "160", "80", "70", "20"), {}, -1, "O valor em DINHEIRO está incorreto."},
        {"float no number", contagemFechaCaixa("225", "160", "80", "70", "x"), {}, -1, "O valor de FUNDO DE CAIXA está incorreto."},
        {"float above the cash", contagemFechaCaixa("225", "160", "80", "70", "230"), {}, -1,
         "O valor do FUNDO DE CAIXA não pode ser maior que o valor em DINHEIRO do fechamento. Operação não permitida."},
        {"negative card", contagemFechaCaixa("225", "-1", "80", "70", "20"), {}, -1,
         "O valor do fechamento em CARTÃO não pode ser menor que zero. Operação não permitida."},
        {"card over", contagemFechaCaixa("225", "170", "80", "70", "20"), {}, -1,
         "Existem diferenças entre os valores do FECHAMENTO e os valores em CAIXA. Resolva as diferenças clicando nas SETAS "
         "VERDES ao lado dos valores no quadro: DIFERENÇAS - e/ou reinforme os valores do fechamento."},
        {"bleed question No", contagemFechaCaixa("225", "160", "80", "70", "20"), {false}, -1, ""},
        {"surplus question No", contagemFechaCaixa("226", "160", "80", "70", "20"), {true, false}, -1, ""},
        {"right refused", contagemFechaCaixa("225", "160", "80", "70", "20"), {true}, 6, ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        d.b.dm->iCodLogado = c.usuario;
        d.b.dm->sLogado = c.usuario < 0 ? s("SISTEMA") : s("BETO");
        d.b.msg.ditas.clear();
        d.b.msg.respostas = c.respostas;
        TFechaCaixa f = d.abre();
        TContagemFechamento cont = c.contagem;
        EXPECT_FALSE(f.FechaCaixa(cont, QString()));
        if (*c.aviso)
            EXPECT_EQ(d.b.msg.Textos().last(), s(c.aviso));
        EXPECT_EQ(d.estado(), antes);
        EXPECT_TRUE(d.impresso().isEmpty());
    }
    // The card arrow refuses a surplus.
    d.b.dm->iCodLogado = -1;
    d.b.dm->sLogado = s("SISTEMA");
    TFechaCaixa f = d.abre();
    TContagemFechamento cont = contagemFechaCaixa("225", "170", "80", "70", "20");
    EXPECT_FALSE(f.PodeResolver(FechCartao, cont));
    EXPECT_TRUE(f.bSeta[FechCartao]);
    EXPECT_FALSE(f.bSeta[FechDinheiro]);
    EXPECT_EQ(d.b.msg.Textos().last(), s("Não é possível fechar o caixa com uma SOBRA em CARTÃO. Verifique os valores digitados."));
    EXPECT_EQ(cont.sContagem[FechCartao], s("170,00"));
}

// An engine error at the last step (the register refused by a trigger) leaves the day as it
// was; the closing run again books once; a third closing of the closed day books nothing.
TEST(FechaCaixa, FalhaNoMeioNaoDeixaNadaEFecharDeNovoNaoLancaDuasVezes)
{
    TDiaFechamento d;
    d.b.Sql(s("CREATE EXCEPTION E_TESTE_FECHAMENTO 'registro recusado pelo teste'"));
    d.b.Sql(s("CREATE TRIGGER T_TESTE_FECHAMENTO FOR TAB_CAD_CXA BEFORE UPDATE AS BEGIN "
              "IF (NEW.CM_STA_TUS = 'F') THEN EXCEPTION E_TESTE_FECHAMENTO; END"));
    const QString antes = d.estado();
    TContagemFechamento c = contagemFechaCaixa("230", "160", "80", "70", "20");
    {
        TFechaCaixa f = d.abre();
        d.b.msg.respostas = {true, true};
        EXPECT_FALSE(f.FechaCaixa(c, QString()));
        EXPECT_EQ(d.b.msg.ditas.last().titulo, s("ERRO"));
        EXPECT_EQ(d.estado(), antes);
        EXPECT_TRUE(d.impresso().isEmpty());
    }
    d.b.Sql(s("DROP TRIGGER T_TESTE_FECHAMENTO"));
    TFechaCaixa f = d.abre();
    TFechaCaixa outra = d.abre(); // a second station with the same day on screen
    d.b.msg.respostas = {true, true};
    ASSERT_TRUE(f.FechaCaixa(c, QString()));
    const QString fechado = d.estado();
    EXPECT_NE(fechado, antes);
    d.b.msg.respostas = {true, true};
    TContagemFechamento c2 = contagemFechaCaixa("230", "160", "80", "70", "20");
    EXPECT_FALSE(outra.FechaCaixa(c2, QString()));
    EXPECT_EQ(d.b.msg.ditas.last().texto, s("Esse dia de CAIXA já foi fechado (talvez em outro computador). Nada foi lançado."));
    EXPECT_EQ(d.estado(), fechado);
}

// A movement written after the window read the amounts stops the closing: nothing is booked.
TEST(FechaCaixa, MovimentoDepoisDaConferenciaImpedeOFechamento)
{
    TDiaFechamento d;
    TFechaCaixa f = d.abre();
    d.movimento("DIN", 10, -1);
    const QString antes = d.estado();
    TContagemFechamento c = contagemFechaCaixa("225", "160", "80", "70", "20");
    d.b.msg.respostas = {true, true};
    EXPECT_FALSE(f.FechaCaixa(c, QString()));
    EXPECT_EQ(d.estado(), antes);
    EXPECT_EQ(f.dTotDinCxa.Centavos(), 23500); // read again for the next count
}

// Nothing counted and nothing expected: the short question, no bleed movement, receivable or
// transfer, a zero bleed record, the day and the register closed.
TEST(FechaCaixa, CaixaVazioFechaSemSangria)
{
    TTesteBanco b;
    b.dm->sLogado = s("SISTEMA");
    b.Sql(s("INSERT INTO TAB_CAD_CXA (CM_COD_CXA, CM_DES_CXA, CM_STA_TUS, CM_INA_TVO) VALUES (3, 'VAZIO', 'A', 'A')"));
    b.Sql(s("INSERT INTO TAB_DIA_CXA (CM_COD_DIA_CXA, CM_COD_CXA, CM_DIA, CM_STA_TUS) VALUES (8, 3, CURRENT_DATE, 'ABERTO')"));
    TFechaCaixa f(*b.dm);
    f.iCodCxa = 3;
    f.iCodDiaCxa = 8;
    ASSERT_TRUE(f.Carrega());
    TContagemFechamento c;
    b.msg.respostas = {true};
    ASSERT_TRUE(f.FechaCaixa(c, QString()));
    EXPECT_EQ(b.msg.ditas.first().texto, s("O CAIXA será fechado. Deseja continuar?"));
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_MOVIMENTO_CAIXA")).toInt(), 0);
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_TRANSF")).toInt(), 0);
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_CAD_CTA")).toInt(), 0);
    EXPECT_EQ(b.Valor(s("SELECT CM_VAL_DIN + CM_VAL_CAR + CM_VAL_CHQ FROM TAB_CAD_SGR")).toDouble(), 0.0);
    EXPECT_EQ(b.Valor(s("SELECT CM_STA_TUS FROM TAB_DIA_CXA WHERE CM_COD_DIA_CXA = 8")).toString(), s("FECHADO"));
    EXPECT_EQ(b.Valor(s("SELECT CM_STA_TUS FROM TAB_CAD_CXA WHERE CM_COD_CXA = 3")).toString(), s("F"));
}

// The thermal blocks: the expected amounts, the adjustments block with the differences before it,
// and Daruma's lines that end their block without a line feed.
TEST(FechaCaixa, BlocosTermicos)
{
    TReciboFechamento r;
    r.sCaixa = s("CAIXA BALCÃO");
    r.dataAbertura = QDate(2024, 3, 5);
    r.dataFechamento = QDate(2024, 3, 6);
    r.emissao = QDateTime(QDate(2024, 3, 6), QTime(18, 1, 2));
    r.sContagem = {s("215,00"), s("160,00"), s("80,00"), s("70,00")};
    r.iEsperado = {TCentavos::DeCentavos(225000), TCentavos::DeCentavos(16000), TCentavos::DeCentavos(8000),
                   TCentavos::DeCentavos(7000)};
    r.sDiferenca = {s("0,00"), s("0,00"), s("0,00"), s("0,00")};
    r.sAjuste = {s("10,00"), s("0,00"), s("0,00"), s("0,00")};
    const QString t48(48, QLatin1Char('-'));
    const QString cabeca = s("--------------FECHAMENTO DO CAIXA---------------\nCAIXA: CAIXA BALCAO\n"
                             "ABERTURA: 05/03/2024      FECHAMENTO: 06/03/2024\nEMISSÃO: 06/03/2024 18:01:02");
    const QString valores = s("-------------VALORES DO FECHAMENTO--------------\n") + valor48FechaCaixa("DINHEIRO", "2.250,00")
                            + valor48FechaCaixa("CARTAO", "160,00") + valor48FechaCaixa("CHEQUE", "80,00")
                            + valor48FechaCaixa("CARTEIRA", "70,00") + t48;
    const QString ajustes = s("AJUSTES\n") + valor48FechaCaixa("DINHEIRO", "10,00") + valor48FechaCaixa("CARTAO", "0,00")
                            + valor48FechaCaixa("CHEQUE", "0,00") + valor48FechaCaixa("CARTEIRA", "0,00") + t48;
    const QString risco(38, QLatin1Char('_'));
    const QString fecho = s("FECHAMENTO EFETUADO\n\nPOR: ") + risco + s("\nCONFERIDO\n\nPOR: ") + risco + s("\n\n") + QString(5, QLatin1Char(' '))
                          + risco + QString(5, QLatin1Char(' ')) + s("\n") + QString(16, QLatin1Char(' ')) + s("ASS. CONFERENTE")
                          + QString(17, QLatin1Char(' ')) + s("\n") + t48 + s("\n\n");
    const QStringList bema = TFechaCaixa::BlocosRecibo(r, false);
    EXPECT_EQ(bema, (QStringList{cabeca + s("\n"), valores + s("\n"), ajustes + s("\n"), fecho}));
    const QStringList daruma = TFechaCaixa::BlocosRecibo(r, true);
    EXPECT_EQ(daruma, (QStringList{cabeca, valores, ajustes, fecho}));
    // Without adjustments a difference goes with the last block, after the remark.
    r.sAjuste = {s("0,00"), s("0,00"), s("0,00"), s("0,00")};
    r.sDiferenca = {s("-5,00"), s("0,00"), s("0,00"), s("0,00")};
    r.sObs = s("SOBRA NA GAVETA");
    const QStringList semAjuste = TFechaCaixa::BlocosRecibo(r, false);
    ASSERT_EQ(semAjuste.size(), 3);
    EXPECT_TRUE(semAjuste[2].startsWith(s("DIFERENÇAS\n") + valor48FechaCaixa("DINHEIRO", "-5,00")));
    EXPECT_TRUE(semAjuste[2].contains(t48 + s("\nOBSERVAÇÕES:\nSOBRA NA GAVETA\n\nFECHAMENTO EFETUADO")));
}

// The roll receipt's signature lines by width.
TEST(FechaCaixa, AssinaturasPorLargura)
{
    TTesteBanco b;
    TReciboFechamento r;
    r.sCaixa = s("CX");
    r.dataAbertura = r.dataFechamento = QDate(2024, 3, 5);
    r.emissao = QDateTime(QDate(2024, 3, 5), QTime(9, 0, 0));
    r.sContagem = r.sDiferenca = r.sAjuste = {s("0,00"), s("0,00"), s("0,00"), s("0,00")};
    QTemporaryDir pasta;
    const struct {
        int colunas;
        QString assinaturas;
    } casos[] = {
        {32, s("FECHAMENTO EFETUADO POR: \r\n\r\n\r\n\r\n") + QString(30, QLatin1Char('_')) + s("\r\nCONFERINDO POR: \r\n\r\n\r\n\r\n")
                 + QString(30, QLatin1Char('_')) + s("\r\n\r\n\r\n\r\n ") + QString(30, QLatin1Char('_')) + s(" \r\n")},
        {40, s("\r\n\r\nFECHAMENTO EFETUADO POR: ") + QString(15, QLatin1Char('_')) + s("\r\n\r\n\r\nCONFERINDO POR: ")
                 + QString(24, QLatin1Char('_')) + s("\r\n\r\n\r\n\r\n     ") + QString(30, QLatin1Char('_')) + s("     \r\n")},
        {60, s("\r\n\r\n\r\nFECHAMENTO EFETUADO POR: ") + QString(35, QLatin1Char('_')) + s("\r\n\r\n\r\nCONFERINDO POR: ")
                 + QString(44, QLatin1Char('_')) + s("\r\n\r\n\r\n\r\n               ") + QString(30, QLatin1Char('_'))
                 + s("               \r\n")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.colunas);
        const QString arquivo = pasta.filePath(QStringLiteral("f%1.prn").arg(c.colunas));
        {
            TPrintGNRDialog imp;
            imp.PortaPar = arquivo;
            imp.BeginDOC();
            TFechaCaixa::EscreveRecibo(*b.dm, imp, c.colunas, r);
            imp.EndDoc();
        }
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QString texto = QString::fromLatin1(f.readAll());
        EXPECT_TRUE(texto.contains(QString(c.colunas, QLatin1Char('-')) + s("\r\n") + c.assinaturas)) << texto.toStdString();
        EXPECT_FALSE(texto.contains(s("AJUSTES")));
        EXPECT_FALSE(texto.contains(s("OBSERVACAO")));
    }
}

// The ink report: both copies with the counts and, with adjustments, the adjustments.
TEST(FechaCaixa, RelatorioComAsDuasVias)
{
    TTesteBanco b;
    b.Sql(s("UPDATE TAB_CAD_AUT SET CM_FAN_TAS = 'OFICINA DO ZE'"));
    TFrmDMImpFechamento modulo(*b.dm);
    modulo.sCaixa = s("CAIXA 1");
    modulo.sDataAbre = s("05/03/2024");
    modulo.sDataFecha = s("06/03/2024");
    modulo.sTotDin = s("215,00");
    modulo.sTotCart = s("160,00");
    modulo.bAjuste = true;
    modulo.sTotDinDif = s("10,00");
    modulo.sTotCartDif = modulo.sTotChqDif = modulo.sTotCarteiraDif = s("0,00");
    modulo.sObs = s("CONFERIDO");
    std::unique_ptr<TRelatorio> relatorio = modulo.Relatorio();
    ASSERT_NE(relatorio, nullptr) << modulo.Erro().toStdString();
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("fechamento.pdf"));
    ASSERT_TRUE(relatorio->GeraPDF(pdf)) << relatorio->Erro().toStdString();
    const QString texto = Pdf::Texto(pdf);
    for (const char* t : {"OFICINA DO ZE", "Fechamento do Caixa", "CAIXA 1", "05/03/2024", "06/03/2024", "215,00", "160,00",
                          "10,00", "CONFERIDO", "CARTEIRA"})
        EXPECT_EQ(texto.count(s(t)), 2) << t;
}

// "TINTA": the closing opens in the print preview over the window that closes the register, with
// the configured copies, and is printed from there on any printer, a PDF file included, so that
// a station without a default printer can still keep it.
TEST(FechaCaixa, TintaAbreAPreviaSobreAJanela)
{
    TDiaFechamento d;
    TFechaCaixa f = d.abre();
    TReciboFechamento r;
    r.sCaixa = s("CAIXA BALCÃO");
    r.dataAbertura = QDate(2024, 3, 5);
    r.dataFechamento = QDate(2024, 3, 6);
    r.sContagem = {s("215,00"), s("160,00"), s("80,00"), s("70,00")};
    r.sObs = s("CONFERIDO");
    const QString texto = PreviaDoDocumentoCaixa(d.b, s("FECHAMENTO DE CAIXA"), f.Rotinas(r), 2, d.pasta.filePath(s("fechamento.pdf")));
    for (const char* t : {"Fechamento do Caixa", "CAIXA BALCÃO", "05/03/2024", "06/03/2024", "215,00", "160,00", "CONFERIDO"})
        EXPECT_EQ(texto.count(s(t)), 2) << t;
}

// A receipt of the adjustment's list deleted at another station after it was picked is passed
// over, and said so, not silently.
TEST(FechaCaixa, AjusteDizOQueOutroComputadorApagou)
{
    TDiaFechamento d;
    TDifCaixa dif = d.dif();
    ASSERT_EQ(dif.AdicionaPagamentos(s("CAR"), s("902;")), 1);
    d.b.Sql(s("DELETE FROM TAB_PGT_VND WHERE CM_COD_PGT = 902"));
    d.b.msg.ditas.clear();
    d.b.msg.respostas = {true};
    ASSERT_TRUE(dif.Ajusta(s("CAR"), TCentavos::DeCentavos(6000), QString()));
    EXPECT_EQ(d.conta(s("SELECT COUNT(*) FROM TAB_CAD_CTA WHERE CM_REF_REN STARTING WITH 'PERDAS'")), 0);
    ASSERT_FALSE(d.b.msg.Textos().isEmpty());
    EXPECT_TRUE(d.b.msg.Textos().last().contains(s("foi apagado em outro computador e não foi ajustado.")))
        << d.b.msg.Textos().join(s(" / ")).toStdString();
}

// Loss bookings and the value correction book only when confirmed and with the closing right
// (screen 4, another user may give it): a No or a refused right leaves the books as they were.
TEST(FechaCaixa, PerdasECorrecaoPedemConfirmacaoEDireito)
{
    const struct {
        const char* acao;
        std::function<bool(TDiaFechamento&)> faz;
        std::function<void(TDiaFechamento&)> antes; // what the dialog did before the confirmation
    } acoes[] = {
        {"cash loss", [](TDiaFechamento& d) { return d.dif().AjustaDinheiro(TCentavos::DeCentavos(1000), QString()); }, nullptr},
        {"card lost", [](TDiaFechamento& d) { return d.dif().Ajusta(s("CAR"), TCentavos::DeCentavos(6000), QString()); },
         [](TDiaFechamento& d) { d.dif().AdicionaPagamentos(s("CAR"), s("902;")); }},
        {"cheque lost", [](TDiaFechamento& d) { return d.dif().Ajusta(s("CHQ"), TCentavos::DeCentavos(8000), QString()); },
         [](TDiaFechamento& d) { d.dif().AdicionaPagamentos(s("CHQ"), s("903;")); }},
        {"value correction",
         [](TDiaFechamento& d) {
             d.b.msg.valores = {40.0};
             return d.dif().AlteraValor(s("CAR"), 901);
         },
         nullptr},
    };
    const struct {
        const char* modo;
        QList<bool> respostas;
        bool direito;
        bool grava;
    } modos[] = {{"answered No", {false}, true, false}, {"right refused", {true}, false, false}, {"confirmed", {true}, true, true}};
    for (const auto& a : acoes)
        for (const auto& m : modos) {
            SCOPED_TRACE(std::string(a.acao) + ", " + m.modo);
            TDiaFechamento d;
            d.b.Sql(s("INSERT INTO TAB_CAD_USR (CM_COD_USR, CM_NOM_USR, CM_LOG_USR, CM_SEN_USR) VALUES (6, 'BETO', 'beto', 'x')"));
            d.b.Sql(s("INSERT INTO TAB_CAD_PER (CM_COD_PER, CM_COD_USR, CM_COD_TEL, CM_PER_USR) VALUES (1, 6, 4, 1)"));
            // ANA holds every right and is not asked to identify herself for each.
            d.b.Sql(s("INSERT INTO TAB_CAD_USR (CM_COD_USR, CM_NOM_USR, CM_LOG_USR, CM_SEN_USR) VALUES (5, 'ANA', 'ana', 'x')"));
            d.b.Sql(s("INSERT INTO TAB_CAD_PER (CM_COD_PER, CM_COD_USR, CM_COD_TEL, CM_PER_USR) VALUES (2, 5, 56, 1)"));
            if (a.antes)
                a.antes(d);
            d.b.dm->iCodLogado = m.direito ? 5 : 6;
            d.b.dm->sLogado = m.direito ? s("ANA") : s("BETO");
            const QString antes = d.estado();
            d.b.msg.respostas = m.respostas;
            EXPECT_EQ(a.faz(d), m.grava);
            if (!m.direito)
                EXPECT_FALSE(d.b.msg.pedidosID.isEmpty());
            EXPECT_EQ(d.estado() != antes, m.grava) << d.estado().toStdString();
            d.dif().ApagaPendentes(s("CAR"));
            d.dif().ApagaPendentes(s("CHQ"));
            EXPECT_EQ(d.conta(s("SELECT COUNT(*) FROM TAB_CTR_PGT_DIF")), m.grava && QString::fromLatin1(a.acao) != s("value correction") ? 1 : 0);
        }
}

// The value correction: the receipt lowered (a card's net value by its fee), its movements
// with it, the rest a settled cash receipt on the same invoice with its cash movement; a
// cancelled prompt, a value not below the current one, 0 and a receipt passed on as a payment
// change nothing.
TEST(FechaCaixa, CorrecaoDeValor)
{
    TDiaFechamento d;
    const QString antes = d.estado();
    const struct {
        const char* caso;
        QList<double> valores;
        int iCodPgt;
        const char* aviso; // "" none
    } recusas[] = {
        {"prompt cancelled", {}, 901, ""},
        {"not below", {100.0}, 901, "Só é possível alterar o valor do recebimento para um valor menor que o atual."},
        {"zero", {0.0}, 901, "O novo valor do recebimento deve ser maior que zero."},
        {"no receipt", {}, -1, "Nenhum recebimento selecionado na grade"},
    };
    for (const auto& r : recusas) {
        SCOPED_TRACE(r.caso);
        d.b.msg.ditas.clear();
        d.b.msg.valores = r.valores;
        d.b.msg.respostas = {true};
        EXPECT_FALSE(d.dif().AlteraValor(s("CAR"), r.iCodPgt));
        if (*r.aviso)
            EXPECT_EQ(d.b.msg.Textos().last(), s(r.aviso));
        EXPECT_EQ(d.estado(), antes);
    }
    d.b.Sql(s("UPDATE TAB_PGT_VND SET CM_CHQ_PGT = 'S' WHERE CM_COD_PGT = 902"));
    d.b.msg.valores = {10.0};
    EXPECT_FALSE(d.dif().AlteraValor(s("CAR"), 902));
    EXPECT_TRUE(d.b.msg.Textos().last().startsWith(s("O recebimento selecionado foi utilizado em um pagamento.")));

    d.b.msg.valores = {40.0};
    d.b.msg.respostas = {true};
    ASSERT_TRUE(d.dif().AlteraValor(s("CAR"), 901));
    EXPECT_EQ(d.texto(s("SELECT CM_VAL_PGT || '/' || CM_VAL_CARD FROM TAB_PGT_VND WHERE CM_COD_PGT = 901")), s("40.00/39.20"));
    EXPECT_EQ(d.texto(s("SELECT LIST(CM_VALOR) FROM TAB_MOVIMENTO_CAIXA WHERE CM_COD_PGT = 901")), s("40.00"));
    EXPECT_EQ(d.texto(s("SELECT P.CM_VAL_PGT || '/' || P.CM_COD_FATURA || '/' || P.CM_COD_DIA_CAIXA || '/' || M.CM_TIPO || '/' || "
                        "M.CM_VALOR || '/' || M.CM_OBS FROM TAB_PGT_VND P JOIN TAB_MOVIMENTO_CAIXA M ON M.CM_COD_PGT = P.CM_COD_PGT "
                        "WHERE P.CM_TIP_PGT = 'DIN'")),
              s("60.00/7/500/DIN/60.00/DINHEIRO - AJUSTE DE CARTÃO"));
    EXPECT_EQ(d.b.msg.Textos().last(), s("O RECEBIMENTO foi alterado com sucesso."));
    // The closing now expects 60,00 less in cards and 60,00 more in cash.
    TFechaCaixa f = d.abre();
    EXPECT_EQ(f.dTotCardCxa.Centavos(), 10000);
    EXPECT_EQ(f.dTotDinCxa.Centavos(), 28500);
}

// A payment or document already among the adjustments (any day) is not picked again.
TEST(FechaCaixa, SelecaoNaoRepeteAjustes)
{
    TDiaFechamento d;
    TDifCaixa dif = d.dif();
    const QList<TPgtDia> cartoes = dif.Pagamentos(s("CAR"));
    ASSERT_EQ(cartoes.size(), 2);
    EXPECT_EQ(cartoes[0].iCodPgt, 902); // by value
    EXPECT_EQ(dif.SelecionaPagamentos(s("CAR"), {}), QString());
    EXPECT_EQ(d.b.msg.Textos().last(), s("Nenhum recebimento marcado para ser adicionado."));
    EXPECT_EQ(dif.SelecionaPagamentos(s("CAR"), cartoes), s("902;901;"));
    d.b.Sql(s("INSERT INTO TAB_CTR_PGT_DIF (CM_COD_CTR_PGT_DIF, CM_COD_PGT, CM_COD_DIA_CAIXA, CM_TIP_PGT, CM_VAL_PGT, CM_STA_TUS) "
              "VALUES (1, 901, 3, 'CAR', 100, 'OK')"));
    EXPECT_EQ(dif.SelecionaPagamentos(s("CAR"), cartoes), s("902;"));
    EXPECT_TRUE(d.b.msg.Textos().last().endsWith(s(" - já existe na relação de ajustes e não foi adicionado.")));
    EXPECT_EQ(dif.AdicionaPagamentos(s("CAR"), s("901;902;")), 1);
    const QList<TEnvioDif> envios = dif.Envios();
    ASSERT_EQ(envios.size(), 1);
    EXPECT_EQ(dif.AdicionaEnvios(envios), 1);
    EXPECT_EQ(dif.AdicionaEnvios(envios), 0);
    EXPECT_EQ(d.b.msg.Textos().last(), s("A OS Nr. 1077, já existe na relação e não será adicionada novamente."));
    EXPECT_EQ(dif.TotalGrade(s("OS")).Centavos(), 7000);
}

// An insured order sent to the portfolio owes its deductible there, the rest being the insurer's:
// the register's expected portfolio, the portfolio picker's row and the customer's portfolio that
// the send's limit is checked against each take it at the deductible, as its acknowledgement
// states it, beside an order without insurer at its total.
TEST(FechaCaixa, OrdemSeguradaNaCarteiraContaPelaFranquia)
{
    TDiaFechamento d;
    d.b.Sql(s("INSERT INTO TAB_CAD_OS (CM_COD_OS, CM_NUM_OS, CM_COD_CLI, CM_NOM_CLI, CM_STA_TUS, CM_VAL_TOT, CM_FRAN_QUIA, "
              "CM_COD_SEG, CM_CAIXA_CARTEIRA) VALUES (78, 1078, 5, 'JOSE', 'CARTEIRA', 1000, 200, 3, ?)"),
            {kCxa});
    EXPECT_EQ(d.abre().dTotCartCxa.Centavos(), 27000);
    QStringList envios;
    for (const TEnvioDif& e : d.dif().Envios())
        envios << e.sNumero + QLatin1Char('|') + e.iTotal.TextoSimples();
    envios.sort();
    EXPECT_EQ(envios, QStringList({s("1077|70,00"), s("1078|200,00")}));
    EXPECT_EQ(TCaixa(*d.b.dm).TotalCarteira(5).Centavos(), 27000);
}

// A card or cheque receipt found lost at closing becomes cash whose loss the internal cash bears:
// its finance entry follows it, paid into the internal cash the loss is booked against, and no
// open card or cheque receivable is left for money that will never come.
TEST(FechaCaixa, RecebimentoPerdidoNaoDeixaAReceberAberto)
{
    const struct {
        const char* tipo;
        int pgt;
        int valor; // cents
    } casos[] = {{"CAR", 902, 6000}, {"CHQ", 903, 8000}};
    for (const auto& k : casos) {
        SCOPED_TRACE(k.tipo);
        TDiaFechamento d;
        TFrmQuerys1::De(*d.b.dm).LancaRecebimento(k.pgt);
        ASSERT_EQ(d.conta(s("SELECT COUNT(*) FROM TAB_CONTAS WHERE CM_COD_PGT = ?"), {k.pgt}), 1);
        TDifCaixa dif = d.dif();
        ASSERT_EQ(dif.AdicionaPagamentos(s(k.tipo), QString::number(k.pgt) + QLatin1Char(';')), 1);
        d.b.msg.respostas = {true};
        ASSERT_TRUE(dif.Ajusta(s(k.tipo), TCentavos::DeCentavos(k.valor), QString()));
        EXPECT_EQ(d.texto(s("SELECT TRIM(CM_TIP_PGT) || '/' || CM_BAX_PGT || '/' || CM_COD_BCO FROM TAB_PGT_VND WHERE CM_COD_PGT = ?"),
                          {k.pgt}),
                  s("DIN/S/1"));
        EXPECT_EQ(d.texto(s("SELECT LIST(TRIM(CM_STA_TUS) || '/' || CM_VALOR || '/' || CM_COD_BCO_CTA || '/' || CM_COD_MEIO_PGT) "
                            "FROM TAB_CONTAS WHERE CM_COD_PGT = ?"),
                          {k.pgt}),
                  s("PAGO/%1/1/1").arg(TCentavos::DeCentavos(k.valor).TextoSimples().replace(QLatin1Char(','), QLatin1Char('.'))));
        // The loss itself, booked against the same internal cash.
        EXPECT_EQ(d.conta(s("SELECT COUNT(*) FROM TAB_CONTAS WHERE CM_COD_PGT = -1 AND CM_COD_BCO_CTA = 1 AND CM_VALOR = ?"),
                          {TCentavos::DeCentavos(k.valor).ParaColuna()}),
                  1);
    }
}
