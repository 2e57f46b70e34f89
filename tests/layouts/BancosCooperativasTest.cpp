// Santander, Sicredi and Sicoob without a database: their our-number digits and bar codes against
// Santander's published example and the independent reckoning (tests/fixtures/boletos/febraban.py),
// every bar code through the FEBRABAN general digit and typed line; Sicredi's remittance names;
// the refusals of values that do not fit the bank's fields.
#include "core/Utf8.h"
#include "layouts/boleto/Bancos.h"
#include "support/Febraban.h"
#include "layouts/cnab/Arquivo.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace bancos_cooperativas_teste {

// Gives the component one consistent beneficiary per bank, so the expected strings in the tests
// can be written out in full. It has to run before Titulo, because the title's number is checked
// against the bank selected here: an eight-digit number under Sicoob already throws while the
// title is being created. Changing a value here changes the literals computed from it in the
// tests.
void Prepara(TDUDuRozide& b, TZvTipoCobranca tipo)
{
    b.Banco.setTipoCobranca(tipo);
    b.Cedente.setTipoInscricao(TZvPessoa::pJuridica);
    b.Cedente.setCNPJCPF(s("11.222.333/0001-81"));
    b.Cedente.Nome = s("OFICINA SÃO JOÃO LTDA");
    switch (tipo) {
    case TZvTipoCobranca::cobSantander:
        b.Cedente.setAgencia(s("4042"));
        b.Cedente.AgenciaDigito = s("0");
        b.Cedente.CodigoCedente = s("7654321");
        b.Cedente.Modalidade = s("101");
        break;
    // The agency digit doubles as the two-digit unit of this bank: agency 0165, digit 2 and code
    // 00623 turn into "0165" "02" "00623", both in the base of the our-number digit and inside the
    // free field of the bar code.
    case TZvTipoCobranca::cobSicred:
        b.Cedente.setAgencia(s("0165"));
        b.Cedente.AgenciaDigito = s("2");
        b.Cedente.CodigoCedente = s("00623");
        b.Cedente.Modalidade = s("1");
        break;
    // Reached by cobBancoob in this file. The beneficiary code 9 is short, so its padding shows:
    // ten digits (0000000009) in the base of the check digit, but seven (0000009) in the bar code.
    default:
        b.Cedente.setAgencia(s("0001"));
        b.Cedente.AgenciaDigito = s("9");
        b.Cedente.CodigoCedente = s("9");
        b.Cedente.Modalidade = s("01");
        break;
    }
    b.Cedente.setConta(s("12345"));
    b.Cedente.ContaDigito = s("7");
}

// Creates the title inside the component's own list and returns a reference to it, so later
// changes by the caller are seen by the bank and by the record builder. It can throw TErroBoleto,
// since setNossoNumero refuses a number too long for the bank; tests that expect another call to
// throw keep this one outside their try block.
TZvTitulo& Titulo(TDUDuRozide& b, const QString& carteira, const QString& nn, double valor, QDate venc)
{
    TZvTitulo& t = b.CriarTituloNaLista();
    t.setCarteira(carteira);
    t.setNossoNumero(nn);
    t.ValorDocumento = TMoeda::DeReais(valor);
    t.Vencimento = venc;
    // Fixed in 2017 whatever the due date is. The Sicredi number takes its year from here: titles
    // due in 2025 are still expected to print as "17/2" followed by the five digits.
    t.DataDocumento = QDate(2017, 5, 2);
    return t;
}


// Santander's worked example (a title due 22/05/2017 of 150,00) and the digit's edges, fixed;
// the rest decided by the script.
TEST(BancosCooperativas, SantanderDoExemplo)
{
    // The digit is modulo 11 with weights from 2 upwards, starting at the right. For 1234: 4·2 +
    // 3·3 + 2·4 + 1·5 = 30, remainder 8, 11 - 8 = 3. For 1: remainder 2, so 9. For 0 the sum is
    // zero and the digit stays 0 instead of becoming 11.
    const struct {
        const char* nn;
        const char* dv;
    } casos[] = {{"1234", "3"}, {"1", "9"}, {"0", "0"}};
    for (const auto& c : casos) {
        TDUDuRozide b;
        Prepara(b, TZvTipoCobranca::cobSantander);
        TZvTitulo& t = Titulo(b, s("101"), s(c.nn), 150.00, QDate(2017, 5, 22));
        // The setter pads the number to the twelve digits of the bank's field. The added zeros
        // contribute nothing to the weighted sum, so the digit is the same as for the short
        // number.
        EXPECT_EQ(t.NossoNumero().size(), 12);
        EXPECT_EQ(b.Banco.CalcularDigitoVerificador(t), s(c.dv)) << c.nn;
    }
    TDUDuRozide b;
    Prepara(b, TZvTipoCobranca::cobSantander);
    TZvTitulo& t = Titulo(b, s("101"), s("1234"), 150.00, QDate(2017, 5, 22));
    // Read in pieces: 033 bank, 9 currency, 6 general digit, 7167 due date factor (days from
    // 07/10/1997 to 22/05/2017), 0000015000 the amount in centavos; then the free field: 9, the
    // beneficiary 7654321, the thirteen digits 0000000012343 (number and digit), 0 and the wallet
    // 101.
    EXPECT_EQ(b.Banco.MontarCodigoBarras(t), s("03396716700000150009765432100000000123430101"));
    EXPECT_EQ(b.Banco.MontarCampoNossoNumero(t), s("000000001234 3"));
    EXPECT_EQ(b.Banco.MontarCampoCodigoCedente(t), s("4042-0/7654321"));
    EXPECT_EQ(b.Banco.Numero(), 33);
    // a beneficiary code of eight digits is told, not cut into another beneficiary's slip
    b.Cedente.CodigoCedente = s("87654321");
    // The code is changed after the title exists, so the refusal has to come from building the bar
    // code, which reads the beneficiary at that moment. FAIL() records the failure and returns
    // from the test when nothing is thrown; the catch below handles only TErroBoleto, so any other
    // exception still fails the test.
    try {
        b.Banco.MontarCodigoBarras(t);
        FAIL();
    } catch (const TErroBoleto& e) {
        EXPECT_TRUE(e.Mensagem().contains(s("Código do Cedente"))) << e.Mensagem().toStdString();
    }
}

// The three banks' digits against the script, over a run of numbers that reaches every rule
// (Santander's and Sicredi's remainder 0 or 1, Sicoob's 10 and 11); their bar codes through the
// FEBRABAN general digit and typed line rebuild.
TEST(BancosCooperativas, DigitosECodigosDeBarrasConferemComOCalculoIndependente)
{
    // One title to build together with the command that makes the script compute its digit. The
    // command is written out from the bank's rule, not taken from the component, so both sides
    // reach the digit separately.
    struct Caso {
        TZvTipoCobranca tipo;
        QString carteira, nn, comando;
    };
    QList<Caso> casos;
    for (int n = 1; n <= 40; ++n) {
        // 7919 shares no factor with 100000, so the forty values are all different and spread over
        // the range; n = 13 gives 102947 % 100000 = 2947. The modulus keeps them to five digits,
        // the width of the sequence in the Sicredi number, and the shorter ones exercise the
        // padding.
        const QString nn = QString::number(n * 7919 % 100000);
        casos << Caso{TZvTipoCobranca::cobSantander, s("101"), nn, s("mod11 ") + nn.rightJustified(12, QLatin1Char('0'))};
        // cooperative, unit, beneficiary, year, generation "2", the number's last five
        casos << Caso{TZvTipoCobranca::cobSicred, s("1"), nn,
                      s("mod11 0165" "02" "00623" "17" "2") + nn.rightJustified(5, QLatin1Char('0'))};
        // Odd n uses wallet 1 and even n wallet 3. The wallet does not enter the digit's base,
        // which is agency, beneficiary in ten digits and number in seven, so it shows up only in
        // the first position of the free field checked further down.
        casos << Caso{TZvTipoCobranca::cobBancoob, QString::number(n % 2 ? 1 : 3), nn,
                      s("sicoob 0001" "0000000009") + nn.rightJustified(7, QLatin1Char('0'))};
    }
    QStringList comandos;
    for (const Caso& c : casos)
        comandos << c.comando;
    // All 120 commands go in one call and the answers are matched to the titles by position. The
    // size is asserted before the loop because a missing answer would shift every later comparison
    // or index past the end.
    const QStringList digitos = Febraban(comandos);
    ASSERT_EQ(digitos.size(), casos.size());
    QStringList confere, linhas;
    // Collects the Sicoob numbers whose digit came out as 0. It checks the test data, not the
    // bank: if the run were changed so that no digit is 0, the special case would go untested, and
    // the check after the loop would report it.
    QSet<QString> zerosSicoob;
    for (int i = 0; i < casos.size(); ++i) {
        const Caso& c = casos[i];
        TDUDuRozide b;
        Prepara(b, c.tipo);
        // Amounts and due dates move with i so that the general digit varies too. The dates start
        // on 10/02/2025 in steps of three days and reach 22/02/2025 at i = 4, the day on which
        // FEBRABAN's due date factor goes back to 1000 after 9999; the run therefore covers both
        // sides of that restart.
        TZvTitulo& t = Titulo(b, c.carteira, c.nn, 10.0 + i * 37.31, QDate(2025, 2, 10).addDays(i * 3));
        const QString dv = b.Banco.CalcularDigitoVerificador(t);
        EXPECT_EQ(dv, digitos[i]) << c.comando.toStdString();
        if (c.tipo == TZvTipoCobranca::cobBancoob && dv == QStringLiteral("0"))
            zerosSicoob << c.nn;
        const QString cb = b.Banco.MontarCodigoBarras(t);
        // Fatal on purpose of the indexing below: the slices at 19 and the typed line need all 44
        // characters.
        ASSERT_EQ(cb.size(), 44) << c.comando.toStdString();
        // The bar code goes to the script and the component's typed line is stored as the answer
        // expected back, "OK " plus the line. Comparing both lists once after the loop checks the
        // general digit and the typed line of every title together.
        confere << s("confere ") + cb;
        linhas << s("OK ") + b.Banco.MontarLinhaDigitavel(cb, t);
        if (c.tipo == TZvTipoCobranca::cobSicred) {
            // the free field: modality, "1", the printed number's nine digits, cooperative, unit,
            // beneficiary, "10" and its own digit over the 24 before it
            const QString impresso = b.Banco.MontarCampoNossoNumero(t);
            EXPECT_EQ(impresso, s("17/2") + c.nn.rightJustified(5, QLatin1Char('0')) + QLatin1Char('-') + dv);
            // Without its separators the printed number is nine digits: two of year, the
            // generation 2, five of sequence and the check digit. That makes 2 + 9 + 4 + 2 + 5 + 2
            // = 24 digits before the free field's own digit, which is then computed by the script
            // over exactly those 24.
            QString d = impresso;
            d.remove(QLatin1Char('/')).remove(QLatin1Char('-'));
            EXPECT_EQ(cb.mid(19, 25).left(24), s("11") + d + s("0165" "02" "00623" "10"));
            EXPECT_EQ(Febraban({s("mod11 ") + cb.mid(19, 24)}).value(0), cb.right(1));
        }
        // The free field starts at index 19, after bank (3), currency (1), general digit (1),
        // factor (4) and amount (10). For this bank it is wallet 1, agency 4, modality 2,
        // beneficiary 7, number 7, digit 1 and the closing "001", 25 in total.
        if (c.tipo == TZvTipoCobranca::cobBancoob)
            EXPECT_EQ(cb.mid(19, 25), c.carteira + s("0001" "01" "0000009") + c.nn.rightJustified(7, QLatin1Char('0')) + dv +
                                          s("001"));
    }
    EXPECT_FALSE(zerosSicoob.isEmpty());
    EXPECT_EQ(Febraban(confere), linhas);
}

TEST(BancosCooperativas, CarteiraECamposQueNaoCabemSaoRecusados)
{
    // Each row breaks a single field. The message is searched for inside the exception text, so a
    // row may give just the field's name; the wallet row gives two lines, with the CR LF between
    // them as part of what is compared.
    const struct {
        const char* caso;
        TZvTipoCobranca tipo;
        const char* carteira;
        const char* codigo; // the beneficiary code
        const char* mensagem;
    } casos[] = {
        {"Sicoob wallet 2", TZvTipoCobranca::cobBancoob, "2", "9", "Carteira Inválida.\r\nUtilize \"1\" ou \"3\"."},
        {"Sicoob code of 11", TZvTipoCobranca::cobBancoob, "1", "12345678901", "Código do Cedente"},
        {"Sicredi code of 6", TZvTipoCobranca::cobSicred, "1", "123456", "Código do Cedente"},
        {"Santander code of 8", TZvTipoCobranca::cobSantander, "101", "12345678", "Código do Cedente"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        TDUDuRozide b;
        Prepara(b, c.tipo);
        b.Cedente.CodigoCedente = s(c.codigo);
        // The number 12 fits every bank in the table, so this call must succeed. It stays outside
        // the try block: an exception here would be an error in the setup and not the refusal
        // under test.
        TZvTitulo& t = Titulo(b, s(c.carteira), s("12"), 10, QDate(2025, 3, 10));
        try {
            b.Banco.MontarCodigoBarras(t);
            FAIL();
        } catch (const TErroBoleto& e) {
            EXPECT_TRUE(e.Mensagem().contains(s(c.mensagem))) << e.Mensagem().toStdString();
        }
    }
    TDUDuRozide b;
    Prepara(b, TZvTipoCobranca::cobBancoob);
    // The refusal comes earlier than in the table above, while the title is being created, and no
    // bar code has to be requested.
    EXPECT_THROW(Titulo(b, s("1"), s("12345678"), 10, QDate(2025, 3, 10)), TErroBoleto); // seven digits at most
}

// Sicredi's own names: the code's first five, the month 1-9, O, N, D, the day; ".CRM", then
// ".rm2" to ".rm9" and ".rm0" while the earlier exist; an eleventh is refused.
TEST(BancosCooperativas, NomeDaRemessaSicredi)
{
    // Traced for the last row: the code 1234567 is cut to 12345, January is written 1 and the day
    // 20, giving 12345120.CRM. The row of September is 00623, 9 and 09; its literal is split in
    // two pieces that the compiler joins into 00623909.CRM.
    const struct {
        QDate dia;
        const char* codigo;
        const char* nome;
    } casos[] = {
        {QDate(2025, 11, 3), "12345", "12345N03.CRM"},
        {QDate(2025, 10, 5), "54321", "54321O05.CRM"},
        {QDate(2025, 12, 31), "54321", "54321D31.CRM"},
        {QDate(2025, 9, 9), "00623", "006239" "09.CRM"},
        {QDate(2025, 1, 20), "1234567", "12345120.CRM"},
    };
    QTemporaryDir pasta;
    for (const auto& c : casos) {
        TDUDuRozide b;
        b.Banco.setTipoCobranca(TZvTipoCobranca::cobSicred);
        b.Cedente.CodigoCedente = s(c.codigo);
        b.DirArqRemessa = pasta.path();
        // The name's date is taken from Agora, so setting it makes the expected name independent
        // of the day the test runs.
        b.Agora = QDateTime(c.dia, QTime(9, 0));
        EXPECT_EQ(b.Banco.CalcularNomeArquivoRemessa(), QDir(pasta.path()).filePath(s(c.nome)));
    }
    // Uses the same folder and the same code and day as the first row of the table. That the first
    // name is still the ".CRM" one also shows that computing a name creates no file.
    TDUDuRozide b;
    b.Banco.setTipoCobranca(TZvTipoCobranca::cobSicred);
    b.Cedente.CodigoCedente = s("12345");
    b.DirArqRemessa = pasta.path();
    b.Agora = QDateTime(QDate(2025, 11, 3), QTime(9, 0));
    QStringList vistos;
    for (int i = 0; i < 10; ++i) {
        const QString n = b.Banco.CalcularNomeArquivoRemessa();
        vistos << QFileInfo(n).fileName();
        // Opening for writing creates the empty file, and that is what moves the next call
        // forward: the name depends on which files exist in the folder. Without this step the ten
        // calls would return the same name.
        QFile f(n);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    EXPECT_EQ(vistos, (QStringList{s("12345N03.CRM"), s("12345N03.rm2"), s("12345N03.rm3"), s("12345N03.rm4"),
                                   s("12345N03.rm5"), s("12345N03.rm6"), s("12345N03.rm7"), s("12345N03.rm8"),
                                   s("12345N03.rm9"), s("12345N03.rm0")}));
    // All ten names are now taken in the folder. The calculation has to stop with an error here,
    // because returning a used name would let a new remittance overwrite an earlier one.
    try {
        b.Banco.CalcularNomeArquivoRemessa();
        FAIL();
    } catch (const TErroBoleto& e) {
        EXPECT_EQ(e.Mensagem(), s("Número máximo de 10 arquivos de remessa alcançado"));
    }
}

// Santander's records by their own rules: an instruction other than an entry is segment P alone,
// the message lines split between segments R (1-2) and S (3-7), the eighth dropped; a species
// outside the bank's lists, 120 protest days or a protest code it does not know are refused by
// name and nothing is built; the CNAB 400 wallet code and protest instruction.
TEST(BancosCooperativas, SantanderRegistrosDasSuasRegras)
{
    // Prepares the component for whole records: the account replaces the one from Prepara, the
    // transmission code carries agency 4042 and beneficiary 7654321 with zeros between them, and
    // the layout and the clock are fixed.
    const auto componente = [](TDUDuRozide& b, TZvLayoutRemessa l) {
        Prepara(b, TZvTipoCobranca::cobSantander);
        b.Cedente.setConta(s("13000123"));
        b.Cedente.ContaDigito = s("4");
        b.Cedente.CodigoTransmissao = s("404200007654321");
        b.LayoutRemessa = l;
        b.Agora = QDateTime(QDate(2025, 3, 1), QTime(8, 0));
    };
    {
        TDUDuRozide b;
        componente(b, TZvLayoutRemessa::c240);
        TZvTitulo& t1 = Titulo(b, s("101"), s("11"), 100, QDate(2025, 3, 10));
        // A write-off instruction, expected as movement code 02. It yields a single segment, which
        // is why the list below has one record for this title and four for the next.
        t1.OcorrenciaOriginal = TZvTipoOcorrencia::toRemessaBaixar;
        TZvTitulo& t2 = Titulo(b, s("101"), s("12"), 200, QDate(2025, 3, 10));
        // Eight lines against room for seven: two of forty characters in segment R and five in S.
        for (int i = 1; i <= 8; ++i)
            t2.Mensagem << QStringLiteral("LINHA %1").arg(i);
        const QStringList l = Cnab::Registros(b, 3);
        // File and batch headers, one segment for the first title, four for the second, and the
        // two trailers: nine records. The assertion is fatal because the fixed indexes below
        // depend on it.
        ASSERT_EQ(l.size(), 2 + 1 + 4 + 2);
        EXPECT_EQ(l[2].mid(13, 4), s("P 02"));
        QStringList segmentos;
        // The sequence in positions 9 to 13 counts the segments of the batch and does not restart
        // with each title: index 2 holds 1 and index 6 holds 5. Headers and trailers have no part
        // in it.
        for (int i = 2; i < 7; ++i) {
            segmentos << l[i].mid(13, 1);
            EXPECT_EQ(l[i].mid(8, 5).toInt(), i - 1);
        }
        EXPECT_EQ(segmentos.join(QString()), s("PPQRS"));
        EXPECT_EQ(l[5].mid(99, 80), s("LINHA 1").leftJustified(40) + s("LINHA 2").leftJustified(40));
        EXPECT_EQ(l[6].mid(18, 200), s("LINHA 3").leftJustified(40) + s("LINHA 4").leftJustified(40) + s("LINHA 5").leftJustified(40) +
                                         s("LINHA 6").leftJustified(40) + s("LINHA 7").leftJustified(40));
        EXPECT_EQ(l[7].mid(17, 6).toInt(), 7);  // batch: its header, five segments, itself
        EXPECT_EQ(l[8].mid(23, 6).toInt(), 9);
        EXPECT_EQ(l[3].mid(44, 13), s("0000000000124")); // number and its digit (2·2 + 1·3 = 7, 11 - 7)
    }
    // The rows share one builder. Zero protest days leaves DataProtesto unset, so the species row
    // cannot fail for another reason; the last row needs a protest date as well as the instruction
    // 5 to reach the check of the protest code.
    const struct {
        const char* caso;
        const char* especie;
        int diasProtesto;
        const char* instrucao1;
        const char* mensagem;
    } recusas[] = {
        {"species XX", "XX", 0, "", "Espécie de documento informada incorretamente!"},
        {"120 protest days", "DM", 120, "", "\"Dias de protesto\""},
        {"protest code 5", "DM", 5, "5", "Código de protesto informado incorretamente!"},
    };
    for (const auto& r : recusas) {
        SCOPED_TRACE(r.caso);
        TDUDuRozide b;
        componente(b, TZvLayoutRemessa::c240);
        TZvTitulo& t = Titulo(b, s("101"), s("11"), 100, QDate(2025, 3, 10));
        t.EspecieDoc = s(r.especie);
        t.Instrucao1 = s(r.instrucao1);
        if (r.diasProtesto)
            t.DataProtesto = t.Vencimento.addDays(r.diasProtesto);
        try {
            Cnab::Registros(b, 1);
            FAIL();
        } catch (const TErroBoleto& e) {
            EXPECT_TRUE(e.Mensagem().contains(s(r.mensagem))) << e.Mensagem().toStdString();
        }
    }
    // Wallet 101 is the one row expected to carry the collecting agency, 4042 followed by its
    // digit 0; the other two must leave zeros in those five positions.
    const struct {
        const char* carteira;
        const char* codigo;
        const char* agencia; // 143-147
    } carteiras[] = {{"101", "5", "40420"}, {"102", "4", "00000"}, {"201", "6", "00000"}};
    for (const auto& w : carteiras) {
        TDUDuRozide b;
        componente(b, TZvLayoutRemessa::c400);
        TZvTitulo& t = Titulo(b, s(w.carteira), s("11"), 100, QDate(2017, 1, 10));
        // Five days after the due date, expected as "05" in positions 392 and 393. The date also
        // causes the protest instruction, since Instrucao1 is left empty.
        t.DataProtesto = QDate(2017, 1, 15);
        const QString d = Cnab::Registros(b, 1).at(1);
        EXPECT_EQ(d.mid(107, 1), s(w.codigo)) << w.carteira;
        EXPECT_EQ(d.mid(142, 5), s(w.agencia)) << w.carteira;
        EXPECT_EQ(d.mid(391, 2), s("05"));
        EXPECT_EQ(d.mid(156, 4), s("0600")); // an empty first instruction becomes protest
    }
}

// The return occurrence texts of each bank and layout: liquidated, rejected, a fee, the DDA codes
// where the bank's return codes put them, and a code the bank does not list, which is told as
// another occurrence and never as an entry confirmed.
TEST(BancosCooperativas, TextosDasOcorrenciasDoRetorno)
{
    // The same number can mean different things per layout, so each row carries its layout:
    // Santander's 17 has two texts, and its DDA code is 51 in one layout and 35 in the other. "XY"
    // checks that a code which is not a number also gets the fallback text.
    const struct {
        TZvTipoCobranca tipo;
        TZvLayoutRemessa layout;
        const char* codigo;
        const char* texto;
    } casos[] = {
        {TZvTipoCobranca::cobSantander, TZvLayoutRemessa::c400, "06", "06-Liquidação"},
        {TZvTipoCobranca::cobSantander, TZvLayoutRemessa::c240, "03", "03-Entrada Tít.Rejeitada"},
        {TZvTipoCobranca::cobSantander, TZvLayoutRemessa::c400, "28", "28-Débito de tarifas e custas"},
        {TZvTipoCobranca::cobSantander, TZvLayoutRemessa::c400, "17", "17-Liquidado em Cartório"},
        {TZvTipoCobranca::cobSantander, TZvLayoutRemessa::c240, "17", "17-Liq. Após Baixa/Liq.Tít. não Registrado"},
        {TZvTipoCobranca::cobSantander, TZvLayoutRemessa::c400, "51", "51-Título DDA Reconhecido Pelo Sacado"},
        {TZvTipoCobranca::cobSantander, TZvLayoutRemessa::c240, "35", "35-Título DDA Reconhecido Pelo Sacado"},
        {TZvTipoCobranca::cobSantander, TZvLayoutRemessa::c400, "35", "35-Outras Ocorrências"},
        {TZvTipoCobranca::cobSantander, TZvLayoutRemessa::c240, "77", "77-Outras Ocorrências"},
        {TZvTipoCobranca::cobSicred, TZvLayoutRemessa::c400, "06", "06-Liquidação"},
        {TZvTipoCobranca::cobSicred, TZvLayoutRemessa::c400, "24", "24-Entrada Rejeitada Por Cep Irregular"},
        {TZvTipoCobranca::cobSicred, TZvLayoutRemessa::c240, "24", "24-Retirada de Cartório e Manutenção em Carteira"},
        {TZvTipoCobranca::cobSicred, TZvLayoutRemessa::c240, "28", "28-Débito de Tarifas Custas"},
        {TZvTipoCobranca::cobSicred, TZvLayoutRemessa::c400, "51", "51-Outras Ocorrências"},
        {TZvTipoCobranca::cobBancoob, TZvLayoutRemessa::c400, "06", "06-LIQUIDAÇÃO NORMAL"},
        {TZvTipoCobranca::cobBancoob, TZvLayoutRemessa::c240, "03", "03-COMANDO RECUSADO"},
        {TZvTipoCobranca::cobBancoob, TZvLayoutRemessa::c240, "28", "28-MANUTENÇÃO TÍTULO VENCIDO"},
        {TZvTipoCobranca::cobBancoob, TZvLayoutRemessa::c400, "44", "44-Outras Ocorrências"},
        {TZvTipoCobranca::cobBancoob, TZvLayoutRemessa::c400, "XY", "XY-Outras Ocorrências"},
    };
    for (const auto& c : casos) {
        TDUDuRozide b;
        b.Banco.setTipoCobranca(c.tipo);
        b.LayoutRemessa = c.layout;
        EXPECT_EQ(Cnab::DescricaoOcorrencia(b, s(c.codigo)), s(c.texto)) << c.codigo;
    }
}

// Santander's reasons: CNAB 400's three fields of three digits, CNAB 240's five of two under the
// rejections only; its table's texts, any other number by itself. Sicoob's CNAB 240 segment W: a
// reason under an occurrence of its own, the title's staying.
TEST(BancosCooperativas, MotivosDoRetornoSantanderESicoob)
{
    QTemporaryDir pasta;
    // Builds a record from blanks with texts at the 1-based positions used by bank layouts. Each
    // text replaces as many characters as it has, so the width stays w as long as no text runs
    // past the end.
    const auto linha = [](int w, std::initializer_list<std::pair<int, const char*>> campos) {
        QString l(w, QLatin1Char(' '));
        for (const auto& [pos, texto] : campos)
            l.replace(pos - 1, int(qstrlen(texto)), QString::fromLatin1(texto));
        return l;
    };
    // Writes the lines as Latin-1, one byte per character, so that columns and bytes agree, with
    // CR LF after the last line too. The file object is destroyed on return, which closes the file
    // before the reader opens it.
    const auto grava = [&](const QString& nome, const QStringList& l) {
        QFile f(QDir(pasta.path()).filePath(nome));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write((l.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
        return f.fileName();
    };
    {
        TDUDuRozide b;
        Prepara(b, TZvTipoCobranca::cobSantander);
        // The reasons "092   150" fill three fields of three characters: 092, a blank one and 150.
        // The blank one must vanish, leaving two codes; 150 has no text in the table and is told
        // by its number.
        b.NomeArqRetorno = grava(s("s400.ret"),
                                 {linha(400, {{1, "02RETORNO"}, {77, "033"}}),
                                  linha(400, {{1, "1"}, {63, "0000123"}, {70, "4"}, {109, "03"}, {111, "000000"}, {137, "092   150"},
                                              {147, "000000"}, {296, "000000"}, {395, "000002"}}),
                                  linha(400, {{1, "9"}})});
        b.LayoutRemessa = TZvLayoutRemessa::c400;
        Cnab::LerRetorno(b, false, s("101"));
        ASSERT_EQ(b.ListadeBoletos.Count(), 1);
        EXPECT_EQ(b.ListadeBoletos[0].MotivoRejeicaoComando, (QStringList{s("092"), s("150")}));
        EXPECT_EQ(b.ListadeBoletos[0].DescricaoMotivoRejeicaoComando,
                  (QStringList{s("092-NOSSO NUMERO JA CADASTRADO"), s("150 - Outros Motivos")}));
    }
    {
        TDUDuRozide b;
        Prepara(b, TZvTipoCobranca::cobSantander);
        QStringList l{linha(240, {{1, "033"}, {8, "0"}, {143, "2"}}), linha(240, {{1, "033"}, {8, "1"}})};
        // Runs on across both titles: their T and U segments are numbered 1 to 4.
        int seq = 1;
        for (const char* oc : {"03", "06"}) {
            // The pointers from constData() belong to temporaries that live until the end of this
            // whole statement, so they are valid while linha copies the text; storing them in a
            // variable first would leave them dangling. Operands of << are evaluated left to
            // right, so segment T gets the lower number.
            l << linha(240, {{1, "033"}, {4, "0001"}, {8, "3"}, {9, QByteArray::number(seq++).rightJustified(5, '0').constData()}, {14, "T"},
                             {16, oc}, {41, "000000000123"}, {53, "4"}, {70, "00000000"}, {209, "0152"}})
              << linha(240, {{1, "033"}, {4, "0001"}, {8, "3"}, {9, QByteArray::number(seq++).rightJustified(5, '0').constData()}, {14, "U"},
                             {16, "00"}, {138, "00000000"}, {146, "00000000"}});
        }
        l << linha(240, {{1, "033"}, {8, "5"}}) << linha(240, {{1, "033"}, {8, "9"}});
        b.NomeArqRetorno = grava(s("s240.ret"), l);
        Cnab::LerRetorno(b, false, s("101"));
        ASSERT_EQ(b.ListadeBoletos.Count(), 2);
        // Both titles carry the same "0152", two codes of two digits. Under rejection 03 they are
        // looked up with a leading zero, as 001 and 052; under 06 the same characters must be
        // ignored.
        EXPECT_EQ(b.ListadeBoletos[0].DescricaoMotivoRejeicaoComando,
                  (QStringList{s("001-NOSSO NUMERO NAO NUMERICO"), s("052-OCOR.  NAO ACATADA, TITULO  LIQUIDADO")}));
        EXPECT_TRUE(b.ListadeBoletos[1].MotivoRejeicaoComando.isEmpty()); // a liquidation carries no reasons
    }
    {
        TDUDuRozide b;
        Prepara(b, TZvTipoCobranca::cobBancoob);
        // One title spread over four segments: T opens it, U follows, and each W adds a reason.
        // The second W has occurrence 03, under which its reason is described, but the title must
        // keep the 06 of its segment T.
        b.NomeArqRetorno = grava(s("sicoob240.ret"),
                                 {linha(240, {{1, "756"}, {8, "0"}, {143, "2"}}), linha(240, {{1, "756"}, {8, "1"}}),
                                  linha(240, {{1, "756"}, {4, "0001"}, {8, "3"}, {9, "00001"}, {14, "T"}, {16, "06"}, {38, "000000001"},
                                              {74, "00000000"}}),
                                  linha(240, {{1, "756"}, {4, "0001"}, {8, "3"}, {9, "00002"}, {14, "U"}, {16, "00"}, {138, "00000000"},
                                              {146, "00000000"}}),
                                  linha(240, {{1, "756"}, {4, "0001"}, {8, "3"}, {9, "00003"}, {14, "W"}, {16, "06"}, {29, "04"}}),
                                  linha(240, {{1, "756"}, {4, "0001"}, {8, "3"}, {9, "00004"}, {14, "W"}, {16, "03"}, {29, "77"}}),
                                  linha(240, {{1, "756"}, {8, "5"}}), linha(240, {{1, "756"}, {8, "9"}})});
        Cnab::LerRetorno(b, false, s("1"));
        ASSERT_EQ(b.ListadeBoletos.Count(), 1);
        EXPECT_EQ(b.ListadeBoletos[0].OcorrenciaRetorno, s("06"));
        EXPECT_EQ(b.ListadeBoletos[0].MotivoRejeicaoComando, (QStringList{s("04"), s("77")}));
        EXPECT_EQ(b.ListadeBoletos[0].DescricaoMotivoRejeicaoComando, (QStringList{s("COMPENSAÇÃO ELETRONICA"), s("77 - Outros Motivos")}));
    }
}

// Sicredi's returns, their detail records built by the bank's own return tables: each title's
// kind from its code in the file's layout, and its reasons described under that kind. CNAB 400:
// a protest instruction's acceptance at 295; five reasons for the registered wallet "A" (the
// first always, then those given), one for wallet "3"; letter and number codes; a code no table
// gives reads as its code and the layout's other-reasons text. CNAB 240: the five of segment T
// that are given. The kinds' codes back in each layout, never "02" for a kind the layout lacks.
TEST(BancosCooperativas, MotivosEOcorrenciasDoRetornoSicredi)
{
    using O = TZvTipoOcorrencia;
    QTemporaryDir pasta;
    // Each row holds what is put into the record (motivos, aceite) and what must be read out
    // (tipo, codigos, textos). The raw reasons are one string of ten characters, five codes of
    // two: "A8X1000000" yields A8 and X1, and the trailing zeros yield nothing.
    const struct {
        TZvLayoutRemessa layout;
        const char* carteira;
        const char* ocorrencia;
        const char* motivos;
        char aceite; // position 295 of CNAB 400
        O tipo;
        QStringList codigos, textos;
    } casos[] = {
        {TZvLayoutRemessa::c400, "A", "06", "A8X1000000", ' ', O::toRetornoLiquidado, {s("A8"), s("X1")},
         {s("A8-Recebimento da liquidação fora da rede Sicredi - via compensação eletrônica"),
          s("X1-Regularização centralizadora - Rede Sicredi")}},
        {TZvLayoutRemessa::c400, "A", "19", "0000000000", 'A', O::toRetornoRecebimentoInstrucaoProtestar, {s("A")}, {s("A - Aceito")}},
        {TZvLayoutRemessa::c400, "A", "19", "0000000000", 'X', O::toRetornoRecebimentoInstrucaoProtestar, {s("X")}, {s("D - Desprezado")}},
        {TZvLayoutRemessa::c400, "3", "03", "4799000000", ' ', O::toRetornoRegistroRecusado, {s("47")},
         {s("47-Endereco do sacado não informado")}},
        {TZvLayoutRemessa::c400, "A", "28", "B3ZZ000000", ' ', O::toRetornoDebitoTarifas, {s("B3"), s("ZZ")},
         {s("B3-Tarifa de registro de entrada do título"), s("ZZ - Outros Motivos")}},
        {TZvLayoutRemessa::c400, "A", "32", "A3050000  ", ' ', O::toRetornoInstrucaoRejeitada, {s("A3"), s("05")},
         {s("A3-Cooperativa/agência depositária divergente: atualiza o cadastro de praças da Coop./agência beneficiária"),
          s("05-Código de ocorrência não numérico")}},
        {TZvLayoutRemessa::c400, "A", "77", "0100000000", ' ', O::toRetornoOutrasOcorrencias, {s("01")},
         {s("01 - Motivos não identificados")}},
        {TZvLayoutRemessa::c240, "1", "06", "0104  00  ", ' ', O::toRetornoLiquidado, {s("01"), s("04")},
         {s("01 - Por saldo"), s("04 - Compensação eletrônica")}},
        {TZvLayoutRemessa::c240, "1", "09", "09        ", ' ', O::toRetornoBaixado, {s("09")}, {s("09 - Comandada banco")}},
        {TZvLayoutRemessa::c240, "1", "03", "A536      ", ' ', O::toRetornoRegistroRecusado, {s("A5"), s("36")},
         {s("A5 - Registro Rejeitado – Título já Liquidado"), s("36 - Concessão de abatimento - já existe abatimento aAnterior")}},
        {TZvLayoutRemessa::c240, "1", "24", "77        ", ' ', O::toRetornoRetiradoDeCartorio, {s("77")}, {s("77 - Outros motivos")}},
    };
    int n = 0;
    for (const auto& k : casos) {
        SCOPED_TRACE(std::string(k.ocorrencia) + " " + k.motivos);
        const bool b400 = k.layout == TZvLayoutRemessa::c400;
        // The source component exists to write the record; a second, fresh one reads it, so
        // nothing can pass from one to the other except through the file.
        TDUDuRozide origem;
        Prepara(origem, TZvTipoCobranca::cobSicred);
        TZvTitulo& t = Titulo(origem, s(k.carteira), s("78"), 150.0, QDate(2017, 5, 22));
        t.OcorrenciaRetorno = s(k.ocorrencia);
        t.MotivoRejeicaoComando = QStringList{s(k.motivos)};
        const Cnab::TLayoutCnab& lay = *Cnab::LayoutDoBanco(TZvTipoCobranca::cobSicred);
        // The context points at the title and at the source component, so both must outlive every
        // call to Monta that uses it.
        const Cnab::TContexto ctx{origem, &t, 0, 1, 1, 0, origem.Agora};
        QStringList l;
        if (b400) {
            QString h(400, QLatin1Char(' '));
            h.replace(0, 9, s("02RETORNO")).replace(26, 5, s("00623")).replace(76, 3, s("748"));
            QString d = Cnab::Monta(lay.Retorno400().first().registro, ctx);
            // Position 295 is set on the finished record, replacing one character so that the
            // width is kept. Rows without a protest answer put a blank there.
            d[294] = QLatin1Char(k.aceite);
            l << h << d << s("9").leftJustified(400);
        } else {
            QString h(240, QLatin1Char(' '));
            h.replace(0, 3, s("748")).replace(7, 1, s("0")).replace(32, 5, s("00623")).replace(53, 4, s("0165")).replace(142, 1, s("2"));
            l << h << s("74800011").leftJustified(240);
            // Every record of the bank's CNAB 240 return table is written for the one title, in
            // table order, between a batch header and the two trailers.
            for (const Cnab::TRegistroRetorno& r : lay.Retorno240())
                l << Cnab::Monta(r.registro, ctx);
            l << s("74800015").leftJustified(240) << s("74899999").leftJustified(240);
        }
        QFile f(QDir(pasta.path()).filePath(QStringLiteral("sicredi%1.ret").arg(n++)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write((l.join(s("\r\n")) + s("\r\n")).toLatin1());
        // The file object is still in scope when the reader opens the same path, so it must be
        // closed here for the buffered lines to reach the disk.
        f.close();
        TDUDuRozide b;
        Prepara(b, TZvTipoCobranca::cobSicred);
        b.NomeArqRetorno = f.fileName();
        Cnab::LerRetorno(b, false, s(k.carteira));
        ASSERT_EQ(b.ListadeBoletos.Count(), 1);
        const TZvTitulo& r = b.ListadeBoletos[0];
        EXPECT_EQ(r.OcorrenciaOriginal, k.tipo);
        EXPECT_EQ(r.MotivoRejeicaoComando, k.codigos);
        EXPECT_EQ(r.DescricaoMotivoRejeicaoComando, k.textos);
    }
    // The opposite direction, from kind to code. An empty code means that the layout has no code
    // for that kind: liquidation at the notary is 15 in CNAB 400 and nothing in CNAB 240.
    const struct {
        TZvLayoutRemessa layout;
        O tipo;
        const char* codigo;
    } inversos[] = {
        {TZvLayoutRemessa::c400, O::toRetornoLiquidadoEmCartorio, "15"}, {TZvLayoutRemessa::c240, O::toRetornoLiquidadoEmCartorio, ""},
        {TZvLayoutRemessa::c400, O::toRetornoRetiradoDeCartorio, "34"}, {TZvLayoutRemessa::c240, O::toRetornoRetiradoDeCartorio, "24"},
        {TZvLayoutRemessa::c400, O::toRetornoTituloDDAReconhecidoPagador, ""},
        {TZvLayoutRemessa::c240, O::toRetornoTituloDDAReconhecidoPagador, "51"},
        {TZvLayoutRemessa::c400, O::toRetornoRegistroConfirmado, "02"}, {TZvLayoutRemessa::c240, O::toRetornoOutrasOcorrencias, ""},
    };
    TDUDuRozide b;
    Prepara(b, TZvTipoCobranca::cobSicred);
    for (const auto& k : inversos) {
        b.LayoutRemessa = k.layout;
        EXPECT_EQ(Cnab::TipoOCorrenciaToCod(b, k.tipo), s(k.codigo)) << int(k.tipo);
    }
    b.LayoutRemessa = TZvLayoutRemessa::c240;
    // The matching check from code to kind: 15, which CNAB 400 uses for the notary, is another
    // occurrence under CNAB 240. The two descriptions after it show one kind with a different
    // number in each layout, 36 and 27.
    EXPECT_EQ(Cnab::CodOcorrenciaToTipo(b, 15), O::toRetornoOutrasOcorrencias);
    EXPECT_EQ(Cnab::TipoOcorrenciaToDescricao(b, O::toRetornoBaixaRejeitada), s("36-Baixa Rejeitada"));
    b.LayoutRemessa = TZvLayoutRemessa::c400;
    EXPECT_EQ(Cnab::TipoOcorrenciaToDescricao(b, O::toRetornoBaixaRejeitada), s("27-Baixa Rejeitada"));
}

} // namespace bancos_cooperativas_teste
