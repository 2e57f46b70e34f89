// The cash supply on a real embedded database: the refusals write nothing, a supply books its
// payment, movement, supply row, payable and transfer as one unit of work, a failure half-way or a
// day closed meanwhile leaves nothing, and the receipt's roll bytes per width, thermal blocks and
// ink report, and the window.
#include "cash/FrmDMImpSuprimentos.h"
#include "cash/FrmNovoSuprimentoCaixa.h"
#include "devices/ImpressaoCaixa.h"
#include "cash/Suprimento.h"
#include "database/ErroBanco.h"
#include "reports/Relatorio.h"
#include "ui/ComboAoAbrir.h"
#include "ui/PrintGNRDialog.h"
#include "posting/Querys1.h"
#include "core/Utf8.h"
#include "support/Ambiente.h"
#include "support/DocumentoCaixa.h"
#include "support/Janela.h"
#include "support/Pdf.h"
#include "support/Previa.h"

#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Register and day carry different numbers so the expected texts tell them apart: a payment reads
// "@10" and a movement "/20".
constexpr int kCaixaSuprimento = 10;
constexpr int kDiaSuprimento = 20;

// An open register with today's day, and the accounts: the internal cash (1), two banks (7, 9)
// and one with a blank name (8).
void registroParaSuprimento(TTesteBanco& b)
{
    // The PC's name goes in before the print settings are checked and set. The tests that expect
    // paper or a preview call DefineImpressaoCaixa again with "IMP" in place of this "NIMP".
    b.dm->sNomePC = s("CAIXA1");
    b.dm->VerificaConfigImpCaixa();
    DefineImpressaoCaixa(b, s("SUPRIMENTO DE CAIXA"), s("NIMP"), s("TINTA"), 1);
    // The name is stored as "Balcao" in mixed case, while the history, the receipt and the window
    // are expected to show "BALCAO".
    b.Sql(s("INSERT INTO TAB_CAD_CXA (CM_COD_CXA, CM_DES_CXA, CM_STA_TUS, CM_INA_TVO, CM_RES_TRI) VALUES (?, 'Balcao', 'A', 'A', 'N')"),
          {kCaixaSuprimento});
    // The day is dated by the database's own clock and opens with every amount at zero, so the
    // totals read after a supply are the supply alone.
    b.Sql(s("INSERT INTO TAB_DIA_CXA (CM_COD_DIA_CXA, CM_COD_CXA, CM_DIA, CM_STA_TUS, CM_DIN_ABRE, CM_DIN_SUPRI_ABRE, CM_CARD_ABRE, "
            "CM_CHQ_ABRE) VALUES (?, ?, CURRENT_DATE, 'ABERTO', 0, 0, 0, 0)"),
          {kDiaSuprimento, kCaixaSuprimento});
    b.Sql(s("INSERT INTO TAB_CAD_BCO (CM_COD_BCO, CM_NOME_CTA) VALUES (7, 'BANCO DO BRASIL')"));
    // Three blanks, the same text the "blank account" case passes to Lanca. The window test sees
    // this row as the fourth account once the list has dropped down.
    b.Sql(s("INSERT INTO TAB_CAD_BCO (CM_COD_BCO, CM_NOME_CTA) VALUES (8, '   ')"));
    b.Sql(s("INSERT INTO TAB_CAD_BCO (CM_COD_BCO, CM_NOME_CTA) VALUES (9, 'POUPANCA')"));
}

// Everything a supply writes, as one text.
QString escritoSuprimento(TTesteBanco& b)
{
    // Each table gives one labelled part, and the label stays when the table has no rows, so an
    // unexpected row shows up in the text. Amounts are cast to whole cents: 100,00 reads 10000.
    QStringList partes;
    const auto linhas = [&](const QString& rotulo, const QString& sql) { partes << rotulo + s(":") + ColunaJuntaCaixa(b, sql); };
    linhas(s("PGT"), s("SELECT TRIM(CM_TIP_PGT) || '=' || CAST(CM_VAL_PGT * 100 AS INTEGER) || '@' || CM_COD_CXA || '/' || CM_COD_BCO "
                       "|| '/' || CM_BAX_PGT || CM_LAN_FLX || '/' || CM_COD_FATURA || '/' || CM_OBS FROM TAB_PGT_VND ORDER BY CM_COD_PGT"));
    // The observation may be null, and in SQL a null operand turns the whole concatenation into
    // null; COALESCE keeps the rest of the row readable.
    linhas(s("MOV"), s("SELECT TRIM(CM_TIPO) || '=' || CAST(CM_VALOR * 100 AS INTEGER) || '/' || CM_COD_DIA_CXA || '/' || CM_COD_PGT "
                       "|| '/' || COALESCE(CM_OBS, '') FROM TAB_MOVIMENTO_CAIXA ORDER BY CM_COD_MOV_CXA"));
    // The generated payment key is not written out: the row gives "PGT" when it points to the
    // newest payment and "X" otherwise, so the expected text does not depend on key values.
    linhas(s("REF"), s("SELECT CAST(R.CM_VAL_REF * 100 AS INTEGER) || '@' || R.CM_COD_BCO || '/' || "
                       "IIF(R.CM_COD_PGT_VND = (SELECT MAX(CM_COD_PGT) FROM TAB_PGT_VND), 'PGT', 'X') FROM TAB_REF_CXA R"));
    linhas(s("CTA"), s("SELECT CM_TIP_CTA || '=' || CAST(CM_VAL_LAN * 100 AS INTEGER) || '/' || CAST(CM_VAL_REAL * 100 AS INTEGER) "
                       "|| '@' || CM_COD_BCO || '/' || CM_STA_TUS || '/' || CM_REF_REN FROM TAB_CAD_CTA ORDER BY CM_COD_CTA"));
    // Origin and destination are joined as "orig>dest", so 7>-1 is money leaving account 7. The
    // day and the closing flag follow as "20N".
    linhas(s("TRF"), s("SELECT TRIM(CM_TIP_TRANSF) || '=' || CAST(CM_VAL_TRANSF * 100 AS INTEGER) || '/' || CM_COD_BCO_ORIG || '>' "
                       "|| CM_COD_BCO_DEST || '/' || CM_COD_DIA_CXA || CM_FECHAMENTO_CXA FROM TAB_TRANSF ORDER BY CM_COD_TRANSF"));
    return partes.join(s(" "));
}

// What escritoSuprimento returns with all five tables empty. Both refusals and rolled back
// supplies are compared with it.
const char* const kNadaSuprimento = "PGT: MOV: REF: CTA: TRF:";

QString ultimaSuprimento(const TTesteBanco& b)
{
    // A null text when nothing was said, because last() must not be called on an empty list.
    return b.msg.ditas.isEmpty() ? QString() : b.msg.ditas.last().texto;
}

} // namespace

TEST(Suprimento, CasosDoSuprimento)
{
    // One supply of 100,00 in all five tables. The payment is cash at register 10 with a fixed
    // description, and the typed "troco" goes to the movement. The supply row sits on account 1,
    // the internal cash, and is what links to the payment, since the movement holds -1 there.
    // Account 7 appears in the settled payable and as the transfer's origin.
    const char* const kLancado = "PGT:DIN=10000@10/-1/SN/-1/SUPRIMENTO DE CAIXA MOV:REF=10000/20/-1/troco REF:10000@1/PGT "
                                 "CTA:PG=10000/10000@7/QUITADO/SUPRIMENTO DE CAIXA TRF:SUP=10000/7>-1/20N";
    // The field foco is what Lanca reports through its last argument on a refusal: 1 for an amount
    // that is not above zero, 2 for an account not given, 0 for a text that is no number or an
    // account not found. "0,004" is a valid number that comes to zero cents, so it gets the "maior
    // que zero" message and not "Valor inválido.".
    const struct {
        const char* caso;
        const char* valor;
        const char* conta;
        bool lanca;
        const char* aviso;
        const char* titulo;
        int foco;
        const char* escrito;
    } casos[] = {
        {"from a bank account", "100,00", "BANCO DO BRASIL", true, "SUPRIMENTO lançado com sucesso.", "Informação", 0,
         kLancado},
        {"a text that is no number", "abc", "BANCO DO BRASIL", false, "Valor inválido.", "Informação", 0, kNadaSuprimento},
        {"an empty amount", "", "BANCO DO BRASIL", false, "Valor inválido.", "Informação", 0, kNadaSuprimento},
        {"zero", "0,00", "BANCO DO BRASIL", false, "O valor do SUPRIMENTO deve ser maior que zero.", "Aviso", 1, kNadaSuprimento},
        {"less than a cent", "0,004", "BANCO DO BRASIL", false, "O valor do SUPRIMENTO deve ser maior que zero.", "Aviso", 1,
         kNadaSuprimento},
        {"negative", "-5,00", "BANCO DO BRASIL", false, "O valor do SUPRIMENTO deve ser maior que zero.", "Aviso", 1, kNadaSuprimento},
        {"no account", "10,00", "", false, "A ORIGEM - BANCO/CONTA a ser debitado deve ser informada.", "Aviso", 2, kNadaSuprimento},
        {"the blank account", "10,00", "   ", false, "A ORIGEM - BANCO/CONTA a ser debitado deve ser informada.", "Aviso", 2,
         kNadaSuprimento},
        {"an account no longer there", "10,00", "CAIXA VELHO", false,
         "Problemas ao selecionar BANCO/CONTA a ser debitado. Selecione novamente.", "Aviso", 0, kNadaSuprimento},
    };
    // Each case gets its own database, so a row left by one cannot satisfy or spoil the next, and
    // the queries below find a single row.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        TTesteBanco b;
        registroParaSuprimento(b);
        TSuprimento sp(*b.dm);
        sp.iCodCxa = kCaixaSuprimento;
        sp.iCodDiaCxa = kDiaSuprimento;
        // Starts at -1, a value no case expects, so a refusal that expects 0 passes only if Lanca
        // wrote it.
        int foco = -1;
        EXPECT_EQ(sp.Lanca(QString::fromUtf8(c.valor), QString::fromUtf8(c.conta), s("troco"), &foco), c.lanca);
        // Stops the test here when nothing was said, since the title check reads the last message
        // directly.
        ASSERT_FALSE(b.msg.ditas.isEmpty());
        EXPECT_EQ(ultimaSuprimento(b), QString::fromUtf8(c.aviso));
        EXPECT_EQ(b.msg.ditas.last().titulo, QString::fromUtf8(c.titulo));
        // After a success the table's 0 is a filler and is not compared.
        if (!c.lanca)
            EXPECT_EQ(foco, c.foco);
        EXPECT_EQ(escritoSuprimento(b), QString::fromUtf8(c.escrito));
        if (c.lanca) {
            // The payable and the transfer share one history text, built from the register's name
            // and the server's date, not the PC's.
            const QString historico = s("Suprimento de caixa:BALCAO Data:") + b.dm->DataServidor().toString(s("dd/MM/yyyy"));
            EXPECT_EQ(b.Valor(s("SELECT CM_OBS FROM TAB_CAD_CTA")).toString(), historico);
            EXPECT_EQ(b.Valor(s("SELECT CM_HISTORICO FROM TAB_TRANSF")).toString(), historico);
            EXPECT_EQ(b.Valor(s("SELECT CM_COD_USR FROM TAB_REF_CXA")).toInt(), b.dm->iCodUsado);
            // Lancado reports the debited account, 7, although the supply row itself is stored
            // with account 1.
            EXPECT_EQ(sp.Lancado().iCodBco, 7);
            // The register now holds the supply, as cash and as supply money.
            TFrmQuerys1::TTotaisCaixa t = TFrmQuerys1::De(*b.dm).TotaisEmCaixa(kCaixaSuprimento, kDiaSuprimento);
            EXPECT_EQ(t.dTotDinCxa.Centavos(), 10000);
            EXPECT_EQ(t.dDinRealCxa.Centavos(), 10000);
        }
    }
}

// A refused right (screen 3) with the identification cancelled writes nothing.
TEST(Suprimento, IdentificacaoCanceladaNaoGravaNada)
{
    TTesteBanco b;
    registroParaSuprimento(b);
    // User 5 exists and has a permission row for screen 3; both are needed because the right is
    // looked up for the logged user set below.
    b.Sql(s("INSERT INTO TAB_CAD_USR (CM_COD_USR, CM_NOM_USR, CM_LOG_USR, CM_SEN_USR) VALUES (5, 'ANA', 'ana', 'x')"));
    b.Sql(s("INSERT INTO TAB_CAD_PER (CM_COD_PER, CM_COD_USR, CM_COD_TEL, CM_PER_USR) VALUES (1, 5, 3, 1)"));
    b.dm->iCodLogado = 5;
    b.dm->sLogado = s("ANA");
    // One scripted answer to the identification request: empty credentials and the cancel flag.
    b.msg.tentativasID = {TMensagensRoteiro::TentativaID{QString(), QString(), QByteArray(), true}};
    TSuprimento sp(*b.dm);
    sp.iCodCxa = kCaixaSuprimento;
    sp.iCodDiaCxa = kDiaSuprimento;
    EXPECT_FALSE(sp.Lanca(s("10,00"), s("BANCO DO BRASIL"), QString()));
    // Exactly one request: a cancelled identification is not asked again. The assertion also
    // guards the index on the next line.
    ASSERT_EQ(b.msg.pedidosID.size(), 1);
    EXPECT_EQ(b.msg.pedidosID[0].iCodTel, 3);
    EXPECT_EQ(escritoSuprimento(b), QString::fromUtf8(kNadaSuprimento));
}

// The last step refused (the transfer) leaves nothing: no payment, movement, supply row or payable;
// a day another station closed meanwhile takes no supply.
TEST(Suprimento, FalhaNoMeioOuDiaFechadoNaoDeixaNada)
{
    TTesteBanco b;
    registroParaSuprimento(b);
    b.Sql(s("CREATE EXCEPTION E_TESTE_SUPRIMENTO 'transferencia recusada'"));
    // The transfer is the last of the five writes, so refusing its insert makes the supply fail
    // when the other four are already done, which only a rollback can undo.
    b.Sql(s("CREATE TRIGGER TESTE_SUPRIMENTO_TRF FOR TAB_TRANSF BEFORE INSERT AS BEGIN EXCEPTION E_TESTE_SUPRIMENTO; END"));
    TSuprimento sp(*b.dm);
    sp.iCodCxa = kCaixaSuprimento;
    sp.iCodDiaCxa = kDiaSuprimento;
    // A database failure reaches the caller as an exception, unlike the refusals, which return
    // false with a message.
    EXPECT_THROW(sp.Lanca(s("10,00"), s("BANCO DO BRASIL"), QString()), TErroBanco);
    EXPECT_EQ(escritoSuprimento(b), QString::fromUtf8(kNadaSuprimento));
    // Without the trigger, the second refusal can come from the closed day alone. The same sp is
    // used again, so it must still work after the exception.
    b.Sql(s("DROP TRIGGER TESTE_SUPRIMENTO_TRF"));

    // The day is closed behind the back of sp, which still holds its code. Lanca therefore has to
    // read the status again when it books.
    b.Sql(s("UPDATE TAB_DIA_CXA SET CM_STA_TUS = 'FECHADO'"));
    b.msg.ditas.clear();
    EXPECT_FALSE(sp.Lanca(s("10,00"), s("BANCO DO BRASIL"), QString()));
    EXPECT_EQ(ultimaSuprimento(b), s("O dia desse CAIXA não está aberto: ele pode ter sido fechado em outro computador."));
    EXPECT_EQ(escritoSuprimento(b), QString::fromUtf8(kNadaSuprimento));
}

// ---- the receipt -------------------------------------------------------------------------------

namespace {
TReciboSuprimento reciboSuprimento()
{
    // The description has 56 characters: it is cut at 32, 38 and 46 and fits whole within 58. The
    // one-digit day, month, minute and second show the zero padding, and 5 March shows that the
    // day comes first.
    TReciboSuprimento r;
    r.sCaixa = s("CAIXA DA LOJA PRINCIPAL DO CENTRO DA CIDADE DE SAO PAULO");
    r.iValor = TCentavos::DeCentavos(12345);
    r.sObs = s("troco do dia");
    r.dataHora = QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9));
    return r;
}
} // namespace

// The roll receipt for each width, byte for byte: the description's characters, the amount's
// label and line of exactly W characters, the observation's heading, the signature line and the
// indent of "CAIXA: " differ by width.
TEST(SuprimentoRecibo, BytesDoReciboParaCadaLargura)
{
    TTesteBanco b;
    // Here w is the roll's width, n the characters kept of the description, u the length of the
    // signature line and recuo the indent before "CAIXA: ". The 32-column roll has a shorter label
    // of 20 characters, leaving 12 for the amount, and a heading without accents.
    const struct {
        int w, n;
        const char* rotulo;
        const char* titObs;
        int u;
        const char* recuo;
    } casos[] = {
        {32, 32, "VAL. SUPRIMENTO(R$):", "OBSERVACAO:", 21, ""},
        {40, 38, "VALOR DO SUPRIMENTO(R$):", "OBSERVAÇÃO:", 21, ""},
        {48, 46, "VALOR DO SUPRIMENTO(R$):", "OBSERVAÇÃO:", 28, " "},
        {60, 58, "VALOR DO SUPRIMENTO(R$):", "OBSERVAÇÃO:", 40, ""},
    };
    const TReciboSuprimento recibo = reciboSuprimento();
    const TRotinasRecibo rotinas = TSuprimento::Rotinas(*b.dm, recibo);
    QTemporaryDir pasta;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.w);
        // Centres t in the width and gives an odd leftover to the right. "ASS. RESP. PELO CAIXA"
        // has 21 characters, so on 32 columns 11 are left over: 5 before and 6 after.
        const auto centro = [&](const QString& t, QChar ch) {
            const int sobra = c.w - int(t.size());
            return QString(sobra / 2, ch) + t + QString(sobra - sobra / 2, ch);
        };
        const QString rotulo = QString::fromUtf8(c.rotulo);
        // The "CAIXA: " line is not held to the width: on the 32-column roll it is 7 + 32 = 39
        // characters long.
        const QStringList linhas{centro(s("SUPRIMENTO"), QLatin1Char('-')),
                                 QString::fromLatin1(c.recuo) + s("CAIXA: ") + recibo.sCaixa.left(c.n),
                                 s("DATA/HORA: 05/03/2024 14:07:09"),
                                 QString(c.w, QLatin1Char('-')),
                                 rotulo + s("123,45").rightJustified(c.w - int(rotulo.size())),
                                 QString(),
                                 QString::fromUtf8(c.titObs),
                                 s("troco do dia"),
                                 QString(),
                                 QString(),
                                 QString(),
                                 centro(QString(c.u, QLatin1Char('_')), QLatin1Char(' ')),
                                 centro(s("ASS. RESP. PELO CAIXA"), QLatin1Char(' ')),
                                 QString(),
                                 QString(c.w, QLatin1Char('-')),
                                 QString(),
                                 QString(),
                                 QString(),
                                 QString(),
                                 QString()};
        // Checks the expected data itself: rightJustified pads but does not cut, so a label too
        // long for the width would give a longer line. Index 4 is the amount line.
        EXPECT_EQ(linhas[4].size(), c.w);
        // Latin-1 gives one byte per character, so the "Ç" and "Ã" of the wider rolls take one
        // byte each, where UTF-8 would take two.
        QByteArray esperado;
        for (const QString& l : linhas)
            esperado += l.toLatin1() + "\r\n";
        // The length 8 must be given because the sequence contains zero bytes; without it the
        // array would end before the first one, after two bytes.
        esperado += QByteArray("\x1d\x56\x00\x1b\x70\x00\x3c\x78", 8);
        const QString arquivo = pasta.filePath(QStringLiteral("suprimento%1.prn").arg(c.w));
        {
            // The inner block destroys the printer object before the file is read back. The port
            // is a plain file path, set before the document begins.
            TPrintGNRDialog imp;
            imp.PortaPar = arquivo;
            imp.BeginDOC();
            rotinas.texto(imp, c.w);
            imp.EndDoc();
        }
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), esperado);
    }
}

// The Bematech and Daruma blocks: 48 columns, the description cut to 40, the amount line of 48.
TEST(SuprimentoRecibo, BlocosTermicos)
{
    TReciboSuprimento r = reciboSuprimento();
    // The thermal blocks end their lines with a bare line feed, where the roll text uses carriage
    // return and line feed.
    const QString tracos = QString(48, QLatin1Char('-')) + s("\n");
    // Both signature lines fill 48 columns: 5 + 38 + 5 and 13 + 21 + 14, again with the odd space
    // on the right.
    const QString fim = QString(5, QLatin1Char(' ')) + QString(38, QLatin1Char('_')) + QString(5, QLatin1Char(' ')) + s("\n")
                        + QString(13, QLatin1Char(' ')) + s("ASS. RESP. PELO CAIXA") + QString(14, QLatin1Char(' ')) + s("\n") + tracos
                        + s("\n");
    // Unlike the roll text, "DATA/HORA:" has no space after the colon here.
    const QString cabecalho = s("-------------------SUPRIMENTO-------------------\nCAIXA: ") + r.sCaixa.left(40)
                              + s("\nDATA/HORA:05/03/2024 14:07:09\n") + tracos;
    // The label takes 24 characters and the amount is aligned in the other 24.
    const QString valor = s("VALOR DO SUPRIMENTO(R$):") + s("123,45").rightJustified(24) + s("\n");
    // The observation travels in the same block as the amount, not in one of its own.
    EXPECT_EQ(TSuprimento::BlocosRecibo(r), (QStringList{cabecalho, valor + s("Observações:\ntroco do dia\n"), s("\n") + fim}));
    // An observation of blanks counts as none: its heading goes too, but there are still three
    // blocks.
    r.sObs = s("  ");
    EXPECT_EQ(TSuprimento::BlocosRecibo(r), (QStringList{cabecalho, valor, s("\n") + fim}));
}

// A supply on a PC set to print it on a 56 mm roll: the amount of the supply row, the observation.
TEST(SuprimentoRecibo, SuprimentoImprimeNaBobina)
{
    TTesteBanco b;
    registroParaSuprimento(b);
    // Replaces the "NIMP" setting made by registroParaSuprimento, so booking the supply also
    // prints it.
    DefineImpressaoCaixa(b, s("SUPRIMENTO DE CAIXA"), s("IMP"), s("BOB56"), 1);
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(s("suprimento.prn"));
    // Sends this roll's output to a file the test can read.
    CaminhoBobinaCaixa(b, s("SUPRIMENTO"), s("BOB56"), arquivo);
    TSuprimento sp(*b.dm);
    sp.iCodCxa = kCaixaSuprimento;
    sp.iCodDiaCxa = kDiaSuprimento;
    // The typed amount has a thousands dot and a single decimal; the receipt is expected to show
    // it as "1234,50", without the dot and with two decimals.
    EXPECT_TRUE(sp.Lanca(s("1.234,5"), s("BANCO DO BRASIL"), s("para troco")));
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray impresso = f.readAll();
    EXPECT_TRUE(impresso.contains("CAIXA: BALCAO\r\n"));
    // This roll uses the 32-column layout: 20 characters of label and 12 for the amount.
    EXPECT_TRUE(impresso.contains((s("VAL. SUPRIMENTO(R$):") + s("1234,50").rightJustified(12)).toLatin1() + "\r\n"));
    EXPECT_TRUE(impresso.contains("OBSERVACAO:\r\npara troco\r\n"));
}

// "TINTA": the supply's report opens in the print preview, one page.
TEST(SuprimentoRecibo, RelatorioNaVisualizacao)
{
    TTesteBanco b;
    registroParaSuprimento(b);
    DefineImpressaoCaixa(b, s("SUPRIMENTO DE CAIXA"), s("IMP"), s("TINTA"), 0);
    TSuprimento sp(*b.dm);
    sp.iCodCxa = kCaixaSuprimento;
    sp.iCodDiaCxa = kDiaSuprimento;
    // Lanca's result is kept outside the lambda because the helper returns what it saw of the
    // preview, not what the call returned.
    bool lancado = false;
    const TPreviaVista vista = FechaPreviaAoAbrir([&] { lancado = sp.Lanca(s("50,00"), s("BANCO DO BRASIL"), QString()); });
    EXPECT_TRUE(lancado);
    EXPECT_EQ(vista.nome, s("VisualizaRelatorio"));
    EXPECT_EQ(vista.paginas, 1);
}

// The report's texts: the company, the register, the amount and the observation.
TEST(SuprimentoRecibo, RelatorioComValorEObservacao)
{
    TTesteBanco b;
    b.Sql(s("UPDATE TAB_CAD_AUT SET CM_FAN_TAS = 'OFICINA DO ZE'"));
    // The report is built straight from the module's fields, with no supply booked; sTotDin is
    // already formatted text.
    TFrmDMImpSuprimentos modulo(*b.dm);
    modulo.sCaixa = s("CAIXA 1");
    modulo.sTotDin = s("123,45");
    modulo.sObs = s("troco do dia");
    std::unique_ptr<TRelatorio> relatorio = modulo.Relatorio();
    // The assertion stops the test before a null report is used, and shows the module's own error
    // text.
    ASSERT_NE(relatorio, nullptr) << modulo.Erro().toStdString();
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("suprimento.pdf"));
    ASSERT_TRUE(relatorio->GeraPDF(pdf)) << relatorio->Erro().toStdString();
    // The check is on text read back from the finished PDF, so a label lost while generating it
    // would fail here. The company's name comes from the database, the other values from the three
    // fields.
    const QString texto = Pdf::Texto(pdf);
    for (const char* t : {"OFICINA DO ZE", "Suprimento de Caixa", "CAIXA 1", "VALOR", "TOTAL R$", "DINHEIRO", "123,45", "troco do dia",
                          "Efetuada por:", "Assinatura:"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t;
}

// ---- the window --------------------------------------------------------------------------------

// The window as the cash screen opens it: blank account names left out until the list drops
// down, a refusal keeps it open, "Lançar" books and closes.
TEST(FrmNovoSuprimentoCaixa, JanelaLancaOSuprimento)
{
    TTesteBanco b;
    registroParaSuprimento(b);
    std::unique_ptr<QDialog> janela;
    // The register and day codes are handed over with the window's creation. The register's name,
    // expected in EdtCaixa, depends on them.
    auto* w = MostraJanela<TFrmNovoSuprimentoCaixa>(janela, s("TFrmNovoSuprimentoCaixa"), *b.dm, nullptr,
                                                    {{"iCodCxa", kCaixaSuprimento}, {"iCodDiaCxa", kDiaSuprimento}});
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), s("SUPRIMENTO DE CAIXA"));
    EXPECT_EQ(w->EdtCaixa->text(), s("BALCAO"));
    EXPECT_EQ(w->EdtValdin->text(), s("0,00"));
    // Accounts 1, 7 and 9; the one with the blank name is missing at this point.
    EXPECT_EQ(w->cmbBcoCta->count(), 3);
    EXPECT_EQ(w->cmbBcoCta->currentText(), s("CAIXA INTERNO"));
    EXPECT_EQ(w->cmbBcoCta->maxVisibleItems(), 15);
    // Dropping the list down brings in the blank account, making four, and must not disturb the
    // current choice. The popup is hidden again before the clicks that follow.
    w->cmbBcoCta->showPopup();
    w->cmbBcoCta->hidePopup();
    EXPECT_EQ(w->cmbBcoCta->count(), 4);
    EXPECT_EQ(w->cmbBcoCta->currentText(), s("CAIXA INTERNO"));

    // The amount is still 0,00, so this click is refused. The window stays open with the amount
    // selected, ready to be typed over.
    QTest::mouseClick(w->btnLancar, Qt::LeftButton);
    EXPECT_EQ(ultimaSuprimento(b), s("O valor do SUPRIMENTO deve ser maior que zero."));
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->EdtValdin->selectedText(), s("0,00"));

    DigitaEm(w->EdtValdin, s("25,00"));
    // The account is chosen by its name, so the test does not depend on the order of the list.
    w->cmbBcoCta->setCurrentIndex(w->cmbBcoCta->findText(s("BANCO DO BRASIL")));
    // The observation is typed key by key, and of 60 characters 50 are kept. The movement row
    // below must hold the same 50.
    QTest::keyClicks(w->Memo1, QString(60, QLatin1Char('y')));
    EXPECT_EQ(w->Memo1->toPlainText().size(), 50);
    // Saves a picture of the window when the environment variable names a folder; without it the
    // test runs the same and writes no image.
    if (const QByteArray destino = qgetenv("QUELLOX_TELAS"); !destino.isEmpty())
        w->grab().save(QString::fromLocal8Bit(destino) + QStringLiteral("/FrmNovoSuprimentoCaixa.png"));
    QTest::mouseClick(w->btnLancar, Qt::LeftButton);
    EXPECT_EQ(w->result(), QDialog::Accepted);
    EXPECT_EQ(b.Valor(s("SELECT CAST(CM_VAL_REF * 100 AS INTEGER) FROM TAB_REF_CXA")).toInt(), 2500);
    EXPECT_EQ(b.Valor(s("SELECT CM_OBS FROM TAB_MOVIMENTO_CAIXA")).toString(), QString(50, QLatin1Char('y')));
    // The name picked in the list has been turned back into account 7, the origin of the transfer.
    EXPECT_EQ(b.Valor(s("SELECT CM_COD_BCO_ORIG FROM TAB_TRANSF")).toInt(), 7);
}
