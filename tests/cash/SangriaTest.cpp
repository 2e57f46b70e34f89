// The cash bleed on a real embedded database: the refusals write nothing, each bleed books its
// movements, bleed row, receivable, transfer and payment moves as one unit of work, a failure
// half-way leaves nothing, two stations cannot take the same cash twice, the booking runs inside
// a caller's unit of work, and the receipt's roll bytes, thermal blocks and ink report.
#include "cash/FrmDMImpSangria.h"
#include "cash/FrmNovoSangriaCaixa.h"
#include "devices/ImpressaoCaixa.h"
#include "cash/Sangria.h"
#include "database/ErroBanco.h"
#include "database/UnitOfWork.h"
#include "reports/Relatorio.h"
#include "ui/PrintGNRDialog.h"
#include "core/Utf8.h"
#include "support/Ambiente.h"
#include "support/DocumentoCaixa.h"
#include "support/Janela.h"
#include "support/Pdf.h"
#include "support/Previa.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kCaixaSangria = 10;
constexpr int kDiaSangria = 20;

// One register holding, on today's day: cash 150,00 (50,00 at the opening and a cash receipt of
// 100,00), 100,00 of it supply money (a supply transfer), cards 80,00 and cheques 45,50. Its card
// payments: one waiting for its operator's account (operator 3, account 7), one already on an
// account, one whose operator names no account; its cheques: one without and one with an account.
void registroComValores(TTesteBanco& b)
{
    b.dm->sNomePC = s("CAIXA1");
    b.dm->VerificaConfigImpCaixa();
    DefineImpressaoCaixa(b, s("SANGRIA DE CAIXA"), s("NIMP"), s("TINTA"), 1);
    b.Sql(s("INSERT INTO TAB_CAD_CXA (CM_COD_CXA, CM_DES_CXA, CM_STA_TUS, CM_INA_TVO, CM_RES_TRI) VALUES (?, 'Balcao', 'A', 'A', 'N')"),
          {kCaixaSangria});
    b.Sql(s("INSERT INTO TAB_DIA_CXA (CM_COD_DIA_CXA, CM_COD_CXA, CM_DIA, CM_STA_TUS, CM_DIN_ABRE, CM_DIN_SUPRI_ABRE, CM_CARD_ABRE, "
            "CM_CHQ_ABRE) VALUES (?, ?, CURRENT_DATE, 'ABERTO', 50, 0, 0, 0)"),
          {kDiaSangria, kCaixaSangria});
    const auto mov = [&](int cod, const char* tipo, double valor) {
        b.Sql(s("INSERT INTO TAB_MOVIMENTO_CAIXA (CM_COD_MOV_CXA, CM_COD_CXA, CM_COD_DIA_CXA, CM_DATA, CM_TIPO, CM_VALOR) "
                "VALUES (?, ?, ?, CURRENT_TIMESTAMP, ?, ?)"),
              {cod, kCaixaSangria, kDiaSangria, QString::fromLatin1(tipo), valor});
    };
    mov(9001, "DIN", 100.00);
    mov(9002, "CAR", 80.00);
    mov(9003, "CHQ", 45.50);
    b.Sql(s("INSERT INTO TAB_TRANSF (CM_COD_TRANSF, CM_VAL_TRANSF, CM_DAT_CAD, CM_COD_BCO_ORIG, CM_COD_BCO_DEST, CM_TIP_TRANSF, "
            "CM_COD_CXA, CM_COD_DIA_CXA, CM_FECHAMENTO_CXA) VALUES (9001, 100, CURRENT_DATE, 1, -1, 'SUP', ?, ?, 'N')"),
          {kCaixaSangria, kDiaSangria});
    b.Sql(s("INSERT INTO TAB_CAD_BCO (CM_COD_BCO, CM_NOME_CTA) VALUES (7, 'BANCO CARTOES')"));
    b.Sql(s("INSERT INTO TAB_CAD_OPE (CM_COD_OPE, CM_NOM_OPE, CM_COD_BCO) VALUES (3, 'OPERADORA', 7)"));
    b.Sql(s("INSERT INTO TAB_CAD_OPE (CM_COD_OPE, CM_NOM_OPE, CM_COD_BCO) VALUES (4, 'SEM CONTA', NULL)"));
    const auto pgt = [&](int cod, const char* tipo, int bco, int ope) {
        b.Sql(s("INSERT INTO TAB_PGT_VND (CM_COD_PGT, CM_TIP_PGT, CM_VAL_PGT, CM_COD_CXA, CM_COD_BCO, CM_COD_OPE) "
                "VALUES (?, ?, 10, ?, ?, ?)"),
              {cod, QString::fromLatin1(tipo), kCaixaSangria, bco, ope});
    };
    pgt(9101, "CAR", -1, 3);
    pgt(9102, "CAR", 5, 3);
    pgt(9103, "CAR", -1, 4);
    pgt(9104, "CHQ", -1, -1);
    pgt(9105, "CHQ", 4, -1);
}

// Everything a bleed writes, as one text: bleed rows, movements, receivables, transfers, and where
// the register's payments are.
QString escritoSangria(TTesteBanco& b)
{
    QStringList partes;
    const auto linhas = [&](const QString& rotulo, const QString& sql) { partes << rotulo + s(":") + ColunaJuntaCaixa(b, sql); };
    linhas(s("SGR"), s("SELECT CAST(CM_VAL_DIN * 100 AS INTEGER) || '/' || CAST(CM_VAL_CAR * 100 AS INTEGER) || '/' || "
                       "CAST(CM_VAL_CHQ * 100 AS INTEGER) || '/' || CAST(CM_VAL_CSG * 100 AS INTEGER) || '/' || "
                       "COALESCE(CM_OBS, '') FROM TAB_CAD_SGR ORDER BY CM_COD_SGR"));
    linhas(s("MOV"), s("SELECT TRIM(CM_TIPO) || '=' || CAST(CM_VALOR * 100 AS INTEGER) FROM TAB_MOVIMENTO_CAIXA "
                       "WHERE CM_COD_MOV_CXA NOT IN (9001, 9002, 9003) ORDER BY CM_COD_MOV_CXA"));
    linhas(s("CTA"), s("SELECT CM_TIP_CTA || '=' || CAST(CM_VAL_LAN * 100 AS INTEGER) || '@' || CM_COD_BCO FROM TAB_CAD_CTA "
                       "ORDER BY CM_COD_CTA"));
    linhas(s("TRF"), s("SELECT TRIM(CM_TIP_TRANSF) || '=' || CAST(CM_VAL_TRANSF * 100 AS INTEGER) || '>' || CM_COD_BCO_DEST "
                       "FROM TAB_TRANSF WHERE CM_COD_TRANSF <> 9001 ORDER BY CM_COD_TRANSF"));
    linhas(s("PGT"), s("SELECT CM_COD_PGT || ':' || CM_COD_CXA || '/' || COALESCE(CM_COD_BCO, 0) FROM TAB_PGT_VND "
                       "WHERE CM_COD_PGT > 9100 ORDER BY CM_COD_PGT"));
    return partes.join(s(" "));
}

const char* const kPagamentosNoCaixa = "PGT:9101:10/-1,9102:10/5,9103:10/-1,9104:10/-1,9105:10/4";
const char* const kNadaEscrito = "SGR: MOV: CTA: TRF: PGT:9101:10/-1,9102:10/5,9103:10/-1,9104:10/-1,9105:10/4";

QString ultimaSangria(const TTesteBanco& b)
{
    return b.msg.ditas.isEmpty() ? QString() : b.msg.ditas.last().texto;
}

} // namespace

// Each case on a fresh database: what is typed and ticked, the notice, and what stands after it.
TEST(Sangria, CasosDaSangria)
{
    const struct {
        const char* caso;
        const char* dinheiro;
        bool cartao, cheque;
        bool efetua;
        const char* aviso;
        const char* escrito;
    } casos[] = {
        {"cash only, more than the supply money: the transfer takes the supply money", "150,00", false, false, true,
         "SANGRIA efetuada com sucesso.",
         "SGR:15000/0/0/0/para o banco MOV:SDIN=15000 CTA:RC=15000@1 TRF:SGR=10000>1 "
         "PGT:9101:10/-1,9102:10/5,9103:10/-1,9104:10/-1,9105:10/4"},
        {"cash below the supply money: the transfer takes the cash", "80,00", false, false, true,
         "SANGRIA efetuada com sucesso.",
         "SGR:8000/0/0/0/para o banco MOV:SDIN=8000 CTA:RC=8000@1 TRF:SGR=8000>1 "
         "PGT:9101:10/-1,9102:10/5,9103:10/-1,9104:10/-1,9105:10/4"},
        {"card and cheque totals: the payments leave the register", "0,00", true, true, true, "SANGRIA efetuada com sucesso.",
         "SGR:0/8000/4550/0/para o banco MOV:SCAR=8000,SCHQ=4550 CTA: TRF: "
         "PGT:9101:-1/7,9102:10/5,9103:10/-1,9104:-1/1,9105:-1/1"},
        {"a point before the decimals is no amount", "1.50", true, true, false, "O valor em DINHEIRO está incorreto.", kNadaEscrito},
        {"cash, cards and cheques", "10,00", true, true, true, "SANGRIA efetuada com sucesso.",
         "SGR:1000/8000/4550/0/para o banco MOV:SDIN=1000,SCAR=8000,SCHQ=4550 CTA:RC=1000@1 TRF:SGR=1000>1 "
         "PGT:9101:-1/7,9102:10/5,9103:10/-1,9104:-1/1,9105:-1/1"},
        {"one cent over what the register holds", "150,01", false, false, false,
         "Valor da SANGRIA é superior ao valor em CAIXA. Operação não permitida.", kNadaEscrito},
        {"an unreadable amount stops, even with cards ticked", "abc", true, false, false, "O valor em DINHEIRO está incorreto.",
         kNadaEscrito},
        {"an empty amount stops", "", false, false, false, "O valor em DINHEIRO está incorreto.", kNadaEscrito},
        {"a negative amount", "-1,00", false, false, false,
         "O valor da SANGRIA em dinheiro não pode ser menor que zero. Operação não permitida.", kNadaEscrito},
        {"nothing to take", "0,00", false, false, false, "Nenhum valor informado para realizar a SANGRIA. Operação não permitida.",
         kNadaEscrito},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        TTesteBanco b;
        registroComValores(b);
        TSangria sg(*b.dm);
        sg.iCodCxa = kCaixaSangria;
        sg.iCodDiaCxa = kDiaSangria;
        EXPECT_EQ(sg.Efetua(QString::fromUtf8(c.dinheiro), c.cartao, c.cheque, s("para o banco")), c.efetua);
        EXPECT_EQ(ultimaSangria(b), QString::fromUtf8(c.aviso));
        EXPECT_EQ(escritoSangria(b), QString::fromUtf8(c.escrito));
        if (c.efetua) {
            // The receivable names the register and the day, and the transfer says the same.
            EXPECT_EQ(b.Valor(s("SELECT CM_OBS FROM TAB_CAD_CTA")).toString(),
                      c.dinheiro == std::string("0,00") ? QString()
                                                        : s("Sangria de caixa:BALCAO Data:") + b.dm->DataServidor().toString(s("dd/MM/yyyy")));
            EXPECT_EQ(b.Valor(s("SELECT CM_COD_USR FROM TAB_CAD_SGR")).toInt(), b.dm->iCodLogado);
            EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_MOVIMENTO_CAIXA WHERE CM_COD_MOV_CXA NOT IN (9001, 9002, 9003) AND (CM_OBS <> 'para o banco' "
                                "OR CM_COD_DIA_CXA <> ? OR CM_COD_PGT <> -1 OR CM_COD_FATURA <> -1)"),
                              {kDiaSangria})
                          .toInt(),
                      0);
        }
    }
}

// A refused right (screen 2) with the identification cancelled writes nothing and says nothing more.
TEST(Sangria, IdentificacaoCanceladaNaoGravaNada)
{
    TTesteBanco b;
    registroComValores(b);
    b.Sql(s("INSERT INTO TAB_CAD_USR (CM_COD_USR, CM_NOM_USR, CM_LOG_USR, CM_SEN_USR) VALUES (5, 'ANA', 'ana', 'x')"));
    b.Sql(s("INSERT INTO TAB_CAD_PER (CM_COD_PER, CM_COD_USR, CM_COD_TEL, CM_PER_USR) VALUES (1, 5, 2, 1)"));
    b.dm->iCodLogado = 5;
    b.dm->sLogado = s("ANA");
    b.msg.tentativasID = {TMensagensRoteiro::TentativaID{QString(), QString(), QByteArray(), true}};
    TSangria sg(*b.dm);
    sg.iCodCxa = kCaixaSangria;
    sg.iCodDiaCxa = kDiaSangria;
    EXPECT_FALSE(sg.Efetua(s("50,00"), true, true, QString()));
    ASSERT_EQ(b.msg.pedidosID.size(), 1);
    EXPECT_EQ(b.msg.pedidosID[0].iCodTel, 2);
    EXPECT_EQ(escritoSangria(b), QString::fromUtf8(kNadaEscrito));
}

// The bleed account: the setting when it is 2 or more, account 1 otherwise.
TEST(Sangria, ContaDaSangria)
{
    TTesteBanco b;
    const struct {
        QVariant conta;
        int esperada;
    } casos[] = {{QVariant(), 1}, {0, 1}, {1, 1}, {2, 2}, {7, 7}};
    for (const auto& c : casos) {
        b.Sql(s("UPDATE TAB_CON_FIG SET CM_BCO_CTA_SANGRIA = ?"), {c.conta});
        EXPECT_EQ(TSangria::ContaSangria(*b.dm), c.esperada) << c.conta.toString().toStdString();
    }
}

// A failure at the last step (the cheques refused by the database) leaves nothing of the bleed:
// no movements, no bleed row, no receivable, no transfer, the cards still in the register.
TEST(Sangria, FalhaNoMeioNaoDeixaNada)
{
    TTesteBanco b;
    registroComValores(b);
    b.Sql(s("CREATE EXCEPTION E_TESTE_SANGRIA 'cheque recusado'"));
    b.Sql(s("CREATE TRIGGER TESTE_SANGRIA_CHQ FOR TAB_PGT_VND BEFORE UPDATE AS BEGIN "
            "IF (NEW.CM_TIP_PGT = 'CHQ') THEN EXCEPTION E_TESTE_SANGRIA; END"));
    TSangria sg(*b.dm);
    sg.iCodCxa = kCaixaSangria;
    sg.iCodDiaCxa = kDiaSangria;
    EXPECT_THROW(sg.Efetua(s("150,00"), true, true, s("x")), TErroBanco);
    EXPECT_EQ(escritoSangria(b), QString::fromUtf8(kNadaEscrito));
    // The day stays open and the register's money where it was: the same bleed runs once fixed.
    b.Sql(s("DROP TRIGGER TESTE_SANGRIA_CHQ"));
    EXPECT_TRUE(sg.Efetua(s("150,00"), true, true, s("x")));
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_CAD_SGR")).toInt(), 1);
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_MOVIMENTO_CAIXA WHERE CM_COD_MOV_CXA NOT IN (9001, 9002, 9003)")).toInt(), 3);
}

// Two stations bleeding 100,00 of the 150,00 at once: one bleeds, the other is told the register
// no longer holds it; the cash bled stays within what the register held.
TEST(Sangria, DuasEstacoesNaoTiramOMesmoDinheiro)
{
    TTesteBanco b;
    registroComValores(b);
    std::atomic<int> feitas{0}, recusadas{0};
    const std::vector<std::string> erros = EstacoesJuntas(2, [&](TDMPrincipal& estacao, int) {
        auto& msg = dynamic_cast<TMensagensRoteiro&>(estacao.Mensagens());
        estacao.sNomePC = s("CAIXA1");
        TSangria sg(estacao);
        sg.iCodCxa = kCaixaSangria;
        sg.iCodDiaCxa = kDiaSangria;
        if (sg.Efetua(s("100,00"), false, false, QString()))
            ++feitas;
        else if (!msg.ditas.isEmpty()
                 && msg.ditas.last().texto == s("Valor da SANGRIA é superior ao valor em CAIXA. Operação não permitida."))
            ++recusadas;
    });
    EXPECT_EQ(erros, (std::vector<std::string>{"", ""}));
    EXPECT_EQ(feitas.load(), 1);
    EXPECT_EQ(recusadas.load(), 1);
    EXPECT_EQ(b.Valor(s("SELECT CAST(SUM(CM_VALOR) * 100 AS INTEGER) FROM TAB_MOVIMENTO_CAIXA WHERE CM_TIPO = 'SDIN'")).toInt(), 10000);
}

// Booked inside a caller's unit of work (the closing's total bleed): nothing stands until the
// caller commits, everything once it does; bank slips are bled as "SBLT" and the transfer is the
// closing's.
TEST(Sangria, LancaDentroDaUnidadeDeTrabalhoDeQuemChama)
{
    TTesteBanco b;
    registroComValores(b);
    TDadosSangria d;
    d.iCodCxa = kCaixaSangria;
    d.iCodDiaCxa = kDiaSangria;
    d.iDinheiro = TCentavos::DeCentavos(15000);
    d.iCartao = TCentavos::DeCentavos(8000);
    d.iCheque = TCentavos::DeCentavos(4550);
    d.iBoleto = TCentavos::DeCentavos(1234);
    d.iDinRealCxa = TCentavos::DeCentavos(10000);
    d.sObsMov = s("FECHAMENTO DE CAIXA");
    d.sObs = s("fim do dia");
    d.sObsConta = s("Sangria de fechamento - Caixa:BALCAO Data:01/01/2024");
    d.sHistorico = s("Sangria de caixa:BALCAO Data:01/01/2024");
    d.bFechamento = true;
    {
        TUnitOfWork u(b.dm->DBAUTO());
        const TSangriaLancada l = TSangria::Lanca(*b.dm, d);
        EXPECT_GT(l.iCodSgr, 0);
        EXPECT_GT(l.iCodMovDin, 0);
        EXPECT_EQ(l.iTransferido.Centavos(), 10000);
        // Not committed: the unit goes without Confirma.
    }
    EXPECT_EQ(escritoSangria(b), QString::fromUtf8(kNadaEscrito));
    TSangriaLancada l;
    {
        TUnitOfWork u(b.dm->DBAUTO());
        l = TSangria::Lanca(*b.dm, d);
        u.Confirma();
    }
    EXPECT_EQ(escritoSangria(b), s("SGR:15000/8000/4550/0/fim do dia MOV:SDIN=15000,SCAR=8000,SCHQ=4550,SBLT=1234 CTA:RC=15000@1 "
                                   "TRF:SGR=10000>1 PGT:9101:-1/7,9102:10/5,9103:10/-1,9104:-1/1,9105:-1/1"));
    EXPECT_EQ(b.Valor(s("SELECT CM_COD_MOV_CXA FROM TAB_CAD_CTA")).toInt(), l.iCodMovDin);
    EXPECT_EQ(b.Valor(s("SELECT CM_FECHAMENTO_CXA || CM_HISTORICO FROM TAB_TRANSF WHERE CM_TIP_TRANSF = 'SGR'")).toString(),
              s("SSangria de caixa:BALCAO Data:01/01/2024"));
    EXPECT_EQ(b.Valor(s("SELECT CM_OBS FROM TAB_CAD_CTA")).toString(), d.sObsConta);
}

// ---- the receipt -------------------------------------------------------------------------------

namespace {
TReciboSangria reciboSangria()
{
    TReciboSangria r;
    r.sCaixa = s("CAIXA 1");
    r.iDinheiro = TCentavos::DeCentavos(15000);
    r.iCartao = TCentavos::DeCentavos(8000);
    r.iCheque = TCentavos::DeCentavos(4550);
    r.iConsignado = TCentavos::DeCentavos(25);
    r.sObs = s("Retirada para depósito");
    r.dataHora = QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9));
    return r;
}

// The receipt's lines for a width, as the layout gives them.
QByteArray bytesReciboSangria(int w)
{
    const auto centro = [w](const QString& t, QChar c) {
        const int sobra = w - int(t.size());
        return QString(sobra / 2, c) + t + QString(sobra - sobra / 2, c);
    };
    const auto direita = [w](const QString& rotulo, const QString& valor) {
        return rotulo + valor.rightJustified(w - int(rotulo.size()));
    };
    QStringList l;
    const QStringList valores{direita(s("DINHEIRO"), s("150,00")),
                              direita(s("CARTAO"), s("80,00")),
                              direita(s("CHEQUE"), s("45,50")),
                              s("TOTAL: 275,75").rightJustified(w),
                              QString(),
                              s("OBSERVACAO:"),
                              s("Retirada para deposito"),
                              QString(),
                              QString(w, QLatin1Char('-')),
                              QString(),
                              QString()};
    l << centro(s("SANGRIA DE CAIXA"), QLatin1Char('-')) << s("CAIXA: CAIXA 1") << s("DATA/HORA: 05/03/2024 14:07:09") << QString();
    l << valores;
    l << centro(s("VIA DO CAIXA"), QLatin1Char('-')) << s("CAIXA: CAIXA 1").leftJustified(w)
      << s("DATA/HORA: 05/03/2024 14:07:09").leftJustified(w) << QString() << centro(s("SANGRIA DE CAIXA"), QLatin1Char('-'));
    l << valores;
    l << s("RETIRADO POR: ") + QString(w - 14, QLatin1Char('_')) << QString() << QString() << QString()
      << centro(QString(30, QLatin1Char('_')), QLatin1Char(' ')) << centro(s("ASS. RETIRANTE"), QLatin1Char(' '))
      << QString(w, QLatin1Char('-')) << QString() << QString() << QString() << QString() << QString();
    QByteArray b;
    for (const QString& linha : l)
        b += linha.toLatin1() + "\r\n";
    return b + QByteArray("\x1d\x56\x00\x1b\x70\x00\x3c\x78", 8);
}
} // namespace

// The roll receipt for each width, byte for byte: both parts, the total with CM_VAL_CSG, the
// observation without accents, the signature and the cut.
TEST(SangriaRecibo, BytesDoReciboParaCadaLargura)
{
    TTesteBanco b;
    const TRotinasRecibo rotinas = TSangria::Rotinas(*b.dm, reciboSangria());
    QTemporaryDir pasta;
    for (int w : {32, 40, 48, 60}) {
        SCOPED_TRACE(w);
        const QString arquivo = pasta.filePath(QStringLiteral("sangria%1.prn").arg(w));
        {
            TPrintGNRDialog imp;
            imp.PortaPar = arquivo;
            imp.BeginDOC();
            rotinas.texto(imp, w);
            imp.EndDoc();
        }
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), bytesReciboSangria(w));
    }
}

// The Bematech blocks, and the Daruma ones: the dashed line after the first total only before an
// observation, the cut between the parts.
TEST(SangriaRecibo, BlocosTermicos)
{
    const QString tracos = QString(48, QLatin1Char('-')) + s("\n");
    const QString cabecalho = s("CAIXA:CAIXA 1") + QString(34, QLatin1Char(' ')) + s("\nDATA/HORA:05/03/2024 14:07:09")
                              + QString(18, QLatin1Char(' ')) + s("\n");
    const QString valores = s("DINHEIRO") + s("150,00").rightJustified(40) + s("\nCARTAO") + s("80,00").rightJustified(42)
                            + s("\nCHEQUE") + s("45,50").rightJustified(42) + s("\n");
    const QString total = s("TOTAL") + s("275,75").rightJustified(43) + s("\n");
    const QString obs = s("Observações:\nRetirada para depósito\n");
    const QString assinatura = s("VALORES ENTREGUES\n\nPARA: ") + QString(30, QLatin1Char('_')) + s("\n\n\n")
                               + QString(9, QLatin1Char(' ')) + QString(30, QLatin1Char('_')) + QString(9, QLatin1Char(' '))
                               + s("\n") + QString(17, QLatin1Char(' ')) + s("ASS. RETIRANTE") + QString(17, QLatin1Char(' '))
                               + s("\n") + tracos;
    const QString titulo = s("----------------SANGRIA DE CAIXA----------------\n");
    const QString via = s("------------------VIA DO CAIXA------------------\n");
    TReciboSangria r = reciboSangria();
    EXPECT_EQ(TSangria::BlocosRecibo(r), (QStringList{titulo + cabecalho + tracos, valores + tracos + total + tracos + obs + tracos,
                                                      via + cabecalho + titulo, valores + tracos + total + tracos + obs + s("\n"),
                                                      assinatura}));
    r.sObs.clear();
    EXPECT_EQ(TSangria::BlocosDaruma(r),
              (QStringList{titulo + cabecalho + tracos, valores + tracos + total + tracos, s("\n\n\n<gui></gui>"),
                           via + cabecalho + titulo, valores + tracos + total + tracos + s("\n"), assinatura}));
}

// A bleed on a PC set to print it on an 80 mm roll: both parts with the bleed row's amounts.
TEST(SangriaRecibo, SangriaImprimeNaBobina)
{
    TTesteBanco b;
    registroComValores(b);
    ImpressaoCaixa::PausaEntreCopias = 0;
    DefineImpressaoCaixa(b, s("SANGRIA DE CAIXA"), s("IMP"), s("BOB80"), 1);
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(s("sangria.prn"));
    CaminhoBobinaCaixa(b, s("SANGRIA"), s("BOB80"), arquivo);
    TSangria sg(*b.dm);
    sg.iCodCxa = kCaixaSangria;
    sg.iCodDiaCxa = kDiaSangria;
    EXPECT_TRUE(sg.Efetua(s("20,00"), true, false, QString()));
    ImpressaoCaixa::PausaEntreCopias = 1000;
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray impresso = f.readAll();
    EXPECT_TRUE(impresso.contains("CAIXA: BALCAO\r\n"));
    for (const QString& linha : {s("DINHEIRO") + s("20,00").rightJustified(40), s("CARTAO") + s("80,00").rightJustified(42),
                                 s("TOTAL: 100,00").rightJustified(48)})
        EXPECT_EQ(impresso.count(linha.toLatin1() + "\r\n"), 2) << linha.toStdString(); // both parts
    EXPECT_FALSE(impresso.contains("OBSERVACAO:"));
    EXPECT_EQ(b.msg.Textos(), QStringList{s("SANGRIA efetuada com sucesso.")});
}

// "TINTA": the bleed's report opens in the print preview, one page, after the bleed is stored.
TEST(SangriaRecibo, RelatorioNaVisualizacao)
{
    TTesteBanco b;
    registroComValores(b);
    DefineImpressaoCaixa(b, s("SANGRIA DE CAIXA"), s("IMP"), s("TINTA"), 0);
    TSangria sg(*b.dm);
    sg.iCodCxa = kCaixaSangria;
    sg.iCodDiaCxa = kDiaSangria;
    bool efetuada = false;
    const TPreviaVista vista = FechaPreviaAoAbrir([&] { efetuada = sg.Efetua(s("20,00"), false, true, s("obs")); });
    EXPECT_TRUE(efetuada);
    EXPECT_EQ(vista.nome, s("VisualizaRelatorio"));
    EXPECT_EQ(vista.paginas, 1);
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_CAD_SGR")).toInt(), 1);
}

// The report's texts on both parts: the company, the register, the three amounts, the observation.
TEST(SangriaRecibo, RelatorioComAsDuasVias)
{
    TTesteBanco b;
    b.Sql(s("UPDATE TAB_CAD_AUT SET CM_FAN_TAS = 'OFICINA DO ZE'"));
    TFrmDMImpSangria modulo(*b.dm);
    modulo.sCaixa = s("CAIXA 1");
    modulo.sTotDin = s("150,00");
    modulo.sTotCart = s("80,00");
    modulo.sTotChq = s("45,50");
    modulo.sObs = s("para o banco");
    std::unique_ptr<TRelatorio> relatorio = modulo.Relatorio();
    ASSERT_NE(relatorio, nullptr) << modulo.Erro().toStdString();
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("sangria.pdf"));
    ASSERT_TRUE(relatorio->GeraPDF(pdf)) << relatorio->Erro().toStdString();
    const QString texto = Pdf::Texto(pdf);
    for (const char* t : {"OFICINA DO ZE", "Sangria de Caixa", "Sangria de Caixa (Via do Caixa)", "CAIXA 1", "DINHEIRO", "CARTÃO",
                          "CHEQUE", "150,00", "80,00", "45,50", "para o banco", "Efetuada por:", "Entregue a:"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t;
    EXPECT_EQ(texto.count(s("45,50")), 2);
}

// ---- the window --------------------------------------------------------------------------------

// The window as the cash screen opens it: the register, the totals hidden until "Mostrar", the
// ticks filling the boxes; "Efetuar" books and closes.
TEST(FrmNovoSangriaCaixa, JanelaEfetuaASangria)
{
    TTesteBanco b;
    registroComValores(b);
    std::unique_ptr<QDialog> janela;
    auto* w = MostraJanela<TFrmNovoSangriaCaixa>(janela, s("TFrmNovoSangriaCaixa"), *b.dm, nullptr,
                                                 {{"iCodCxa", kCaixaSangria}, {"iCodDiaCxa", kDiaSangria}});
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), s("SANGRIA DE CAIXA"));
    EXPECT_EQ(w->EdtCaixa->text(), s("BALCAO"));
    EXPECT_TRUE(w->EdtTotDin->isHidden());
    EXPECT_EQ(w->EdtTotDin->text(), s("150,00"));
    EXPECT_EQ(w->EdtTotCard->text(), s("80,00"));
    EXPECT_EQ(w->EdtTotChq->text(), s("45,50"));
    QTest::mouseClick(w->BtnMostraOculta, Qt::LeftButton);
    EXPECT_FALSE(w->EdtTotDin->isHidden());
    EXPECT_EQ(w->BtnMostraOculta->text(), s("Ocultar"));
    QTest::mouseClick(w->BtnMostraOculta, Qt::LeftButton);
    EXPECT_TRUE(w->EdtTotChq->isHidden());
    EXPECT_EQ(w->BtnMostraOculta->text(), s("Mostrar"));

    w->chkCartao->click();
    EXPECT_EQ(w->EdtValCard->text(), s("80,00"));
    w->chkCheque->click();
    w->chkCheque->click();
    EXPECT_EQ(w->EdtValChq->text(), s("0,00"));
    DigitaEm(w->EdtValdin, s("30,00"));
    QTest::keyClicks(w->Memo1, QString(60, QLatin1Char('x')));
    EXPECT_EQ(w->Memo1->toPlainText().size(), 50);
    if (const QByteArray destino = qgetenv("QUELLOX_TELAS"); !destino.isEmpty())
        w->grab().save(QString::fromLocal8Bit(destino) + QStringLiteral("/FrmNovoSangriaCaixa.png"));
    QTest::mouseClick(w->btnLancar, Qt::LeftButton);
    EXPECT_EQ(w->result(), QDialog::Accepted);
    EXPECT_EQ(escritoSangria(b), s("SGR:3000/8000/0/0/") + QString(50, QLatin1Char('x')) + s(" MOV:SDIN=3000,SCAR=8000 CTA:RC=3000@1 "
                                                                                           "TRF:SGR=3000>1 PGT:9101:-1/7,9102:10/5,"
                                                                                           "9103:10/-1,9104:10/-1,9105:10/4"));
}
