// HSBC and Banco do Nordeste through the component: their our-number digits and bar codes against
// the independent reckoning (tests/fixtures/boletos/febraban.py) and HSBC's worked day-of-year
// example, every bar code through the FEBRABAN general digit and typed line; their CNAB 400
// remittances read back by plain positions (every record 400 characters with CR LF, sequences,
// the trailer's count); return files built from the banks' own tables read back through the real
// reader; the occurrence and reason tables.
#include "core/Utf8.h"
#include "layouts/boleto/Bancos.h"
#include "layouts/cnab/Arquivo.h"
#include "layouts/cnab/Bancos.h"
#include "support/Febraban.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>

#include <functional>

#include <gtest/gtest.h>

namespace bancos_regionais_teste {

using T = TZvTipoCobranca;

// Gives the beneficiary that the whole suite starts from; PreparaBradesco and PreparaSafra call it
// and then override some fields. The expected strings in the tests are written by hand from these
// values (agency 0057-1, CNPJ 11222333000181), so changing one here means changing the positions
// checked in the remittances and the bar codes.
void Prepara(TDUDuRozide& b, T tipo)
{
    b.Banco.setTipoCobranca(tipo);
    // The clock is pinned so that a header's generation date is known beforehand: the remittance
    // tests look for it as "010325".
    b.Agora = QDateTime(QDate(2025, 3, 1), QTime(10, 20, 30));
    b.Cedente.setTipoInscricao(TZvPessoa::pJuridica);
    b.Cedente.setCNPJCPF(s("11222333000181"));
    b.Cedente.Nome = s("OFICINA SÃO JOÃO LTDA");
    b.Cedente.setAgencia(s("0057"));
    b.Cedente.AgenciaDigito = s("1");
    // HSBC's account digit has two characters. Account and digit run together as "12345" + "67",
    // which the records show as "1234567"; the agreement "12" appears in the numbers padded to
    // "00012".
    if (tipo == T::cobHSBC) {
        b.Cedente.setConta(s("12345"));
        b.Cedente.ContaDigito = s("67");
        b.Cedente.CodigoCedente = s("8351202");
        b.Cedente.Convenio = s("12");
    } else {
        b.Cedente.setConta(s("1234567"));
        b.Cedente.ContaDigito = s("8");
    }
}

// Adds a complete title to the component's list and returns a reference into it. Tests keep such
// references while they add further titles, and change fields through them afterwards, so the list
// must not move its elements when it grows.
TZvTitulo& Titulo(TDUDuRozide& b, const QString& carteira, const QString& nn, double valor, QDate venc)
{
    TZvTitulo& t = b.CriarTituloNaLista();
    // The wallet goes before the our-number because the width may depend on it: HSBC takes 5
    // digits for CSB and 13 for CNR, and refuses a number while no wallet is set.
    t.setCarteira(carteira);
    t.setNossoNumero(nn);
    t.ValorDocumento = TMoeda::DeReais(valor);
    t.Vencimento = venc;
    t.DataDocumento = QDate(2025, 3, 1);
    // Takes the last four characters of the number as given, before the component pads it: "12345"
    // makes "NF2345", while "7" makes "NF7".
    t.NumeroDocumento = s("NF") + nn.right(4);
    t.EspecieDoc = s("DS");
    t.Sacado.NomeSacado = s("JOSÉ DA SILVA");
    t.Sacado.Pessoa = TZvPessoa::pFisica;
    t.Sacado.CNPJCPF = s("11144477735");
    t.Sacado.Logradouro = s("Rua A");
    t.Sacado.Numero = s("10");
    t.Sacado.Bairro = s("Centro");
    t.Sacado.Cidade = s("Fortaleza");
    t.Sacado.UF = s("CE");
    t.Sacado.CEP = s("60000-123");
    // Accents and the tilde are there on purpose: the Nordeste remittance must show this line as
    // "NAO RECEBER APOS 30 DIAS".
    t.Mensagem = {s("NÃO RECEBER APÓS 30 DIAS")};
    return t;
}

// Runs the action and returns the text of the TErroBoleto it throws, or an empty string if it
// throws nothing. A comparison with an expected message therefore also fails when the refusal does
// not happen. An exception of another type is not caught here and fails the calling test.
QString Mensagem(const std::function<void()>& f)
{
    try {
        f();
    } catch (const TErroBoleto& e) {
        return e.Mensagem();
    }
    return {};
}

// The file as written, split at CR LF; fails the test on a stray line end or a record of
// another width.
QStringList Le(const QString& caminho)
{
    QFile f(caminho);
    // EXPECT and not ASSERT, because Google Test's fatal assertions need a function returning void
    // and this one returns the lines.
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << caminho.toStdString();
    const QByteArray b = f.readAll();
    EXPECT_TRUE(b.endsWith("\r\n"));
    // The file ends in LF, so the split leaves one empty piece after it; without removeLast that
    // piece would be checked as a record and fail the width of 400.
    QList<QByteArray> partes = b.split('\n');
    partes.removeLast();
    QStringList r;
    for (QByteArray p : partes) {
        EXPECT_TRUE(p.endsWith('\r'));
        p.chop(1);
        EXPECT_EQ(p.size(), 400);
        // Latin-1 gives one character for each byte, so a character position in the line is the
        // same as the byte position in the file.
        r << QString::fromLatin1(p);
    }
    return r;
}

// Cuts a field by the positions a bank's layout uses, counted from 1 with both ends included: P(l,
// 395, 400) is mid(394, 6). A line that is too short gives a shorter text, not an error, so the
// comparison with the expected field is what reveals it.
QString P(const QString& l, int ini, int fim) { return l.mid(ini - 1, fim - ini + 1); }

// A return file of the bank's records: a header naming the bank (and HSBC's service), each
// title's records built by the return table, a trailer.
QString Retorno(const QString& caminho, const TDUDuRozide& b, const QString& sBanco, const QString& sServico = s("COBRANCA"))
{
    // The layout of the component that supplies the titles decides the file's format: records of
    // 400 characters for c400, otherwise 240.
    const bool b400 = b.LayoutRemessa == TZvLayoutRemessa::c400;
    const Cnab::TLayoutCnab* layout = Cnab::LayoutDoBanco(b.Banco.TipoCobranca());
    QStringList linhas;
    // In the 400 header "02RETORNO01" takes 11 characters and the service 15, and padding to 76
    // puts the bank's number at 77. In the 240 header the bank comes first and padding to 142 puts
    // the "2" at 143.
    linhas << (b400 ? (s("02RETORNO01") + sServico.leftJustified(15)).leftJustified(76) + sBanco
                    : (sBanco.leftJustified(142) + QLatin1Char('2')));
    linhas.last() = linhas.last().leftJustified(b400 ? 400 : 240);
    // The bank's layout chooses its return records from the lines passed in, and at this moment
    // they hold just the header. The header therefore has to be complete, service name included,
    // before this call.
    const QList<Cnab::TRegistroRetorno> registros = layout->RetornoDoArquivo(linhas, b400);
    // The context starts with no title; the loop below points it at the current title and index
    // before Monta uses it.
    Cnab::TContexto ctx{b, nullptr, 0, 1, b.ListadeBoletos.Count(), 1, b.AgoraOuRelogio()};
    for (int i = 0; i < b.ListadeBoletos.Count(); ++i) {
        ctx.titulo = &b.ListadeBoletos[i];
        ctx.iTitulo = i;
        // One title may need several records, and they are written together, in the table's order,
        // before the next title's.
        for (const Cnab::TRegistroRetorno& r : registros)
            linhas << Cnab::Monta(r.registro, ctx);
    }
    // The trailer is a bare marker padded to the record width, with no counts or totals, so a
    // reader tested with this file cannot depend on them.
    linhas << (b400 ? QStringLiteral("9").leftJustified(400) : (sBanco + QStringLiteral("99999")).leftJustified(240));
    QFile f(caminho);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    // The last record also gets its CR LF, which join alone would leave out. The local QFile is
    // closed when the function returns, so the caller can open the path at once.
    f.write((linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
    return caminho;
}


// HSBC's day-of-year due date: the manual's 04/07/2008 is "1868"; the first and last days of a
// year, and no date.
TEST(BancosRegionais, DataJulianaDoHsbc)
{
    // The four characters are the day of the year in three digits and the last digit of the year.
    // 4 July 2008 is day 31+29+31+30+31+30+4 = 186 and the year ends in 8, hence "1868"; the last
    // day of the leap year 2024 is day 366, hence "3664". An invalid date gives "0000".
    const struct {
        QDate d;
        const char* esperado;
    } casos[] = {{QDate(2008, 7, 4), "1868"}, {QDate(2025, 1, 1), "0015"}, {QDate(2024, 12, 31), "3664"}, {QDate(), "0000"}};
    for (const auto& c : casos)
        EXPECT_EQ(TZvBancoHSBC::DataJuliana(c.d), s(c.esperado)) << c.esperado;
}

// The digits of both banks against the script over a run of numbers that reaches the remainders
// 0 and 1, the bar code's free field by its positions, and every bar code through the general
// digit and typed line rebuild.
TEST(BancosRegionais, DigitosECodigosDeBarrasConferemComOCalculoIndependente)
{
    // One title to check; comando is the request to the script that must answer with that title's
    // digits.
    struct Caso {
        T tipo;
        QString carteira, nn, comando;
        QDate venc;
    };
    QList<Caso> casos;
    for (int n = 1; n <= 30; ++n) {
        // Multiplying by 7919 scatters the numbers without randomness, so a failure can be
        // repeated. The remainder also gives short ones, such as n = 13, where 102947 becomes
        // 2947, so padding is exercised too.
        const QString nn = QString::number(n * 7919 % 100000);
        // Steps of 11 days run from 21/02/2025 to 06/01/2026. The dates cross the point where
        // FEBRABAN's due-date factor restarts (9999 on 21/02/2025, 1000 the next day) and a change
        // of year, which alters the last digit of HSBC's day-of-year date.
        const QDate venc = QDate(2025, 2, 10).addDays(n * 11);
        // For CNR the script receives the number in 13 digits, the due date and the beneficiary's
        // code, since its digits depend on all three.
        casos << Caso{T::cobHSBC, s("CNR"), nn,
                      s("hsbccnr ") + nn.rightJustified(13, QLatin1Char('0')) + QLatin1Char(':') +
                          venc.toString(QStringLiteral("ddMMyy")) + s(":8351202"),
                      venc};
        // For CSB the digit covers ten digits, the agreement in five and the number in five; the
        // due date takes no part.
        casos << Caso{T::cobHSBC, s("CSB"), nn.right(5), s("hsbccsb 00012") + nn.right(5).rightJustified(5, QLatin1Char('0')), venc};
        // Wallets 1 and 6 alternate so that both operation types are seen in the bar code, "21"
        // for wallet 1 and "31" for wallet 6.
        casos << Caso{T::cobBancoDoNordeste, QString::number(n % 2 ? 1 : 6), nn,
                      s("nordeste ") + nn.rightJustified(7, QLatin1Char('0')), venc};
    }
    QStringList comandos;
    for (const Caso& c : casos)
        comandos << c.comando;
    // The commands go to the script in a single call and the answers are matched by index:
    // digitos[i] belongs to casos[i]. The size check must be fatal, because the loop would
    // otherwise index past a short answer.
    const QStringList digitos = Febraban(comandos);
    ASSERT_EQ(digitos.size(), casos.size());
    // Two lists that grow in step: the request to check a bar code, and the answer expected, "OK"
    // with the typed line that the component built. They are compared at the end in one script
    // call.
    QStringList confere, linhas;
    QSet<QString> zeros;
    for (int i = 0; i < casos.size(); ++i) {
        const Caso& c = casos[i];
        SCOPED_TRACE(c.comando.toStdString());
        TDUDuRozide b;
        Prepara(b, c.tipo);
        // The amount changes with the index so that the bar code's value field and its general
        // digit differ from title to title.
        TZvTitulo& t = Titulo(b, c.carteira, c.nn, 10.0 + i * 37.31, c.venc);
        const QString cb = b.Banco.MontarCodigoBarras(t);
        ASSERT_EQ(cb.size(), 44);
        confere << s("confere ") + cb;
        linhas << s("OK ") + b.Banco.MontarLinhaDigitavel(cb, t);
        const QString campo = b.Banco.MontarCampoNossoNumero(t);
        if (c.tipo == T::cobBancoDoNordeste) {
            const QString dv = b.Banco.CalcularDigitoVerificador(t);
            EXPECT_EQ(dv, digitos[i]);
            // Remembers the numbers whose digit came out as "0", for the check after the loop.
            if (dv == s("0"))
                zeros << c.nn;
            const QString nn7 = c.nn.rightJustified(7, QLatin1Char('0'));
            EXPECT_EQ(campo, nn7 + QLatin1Char('-') + dv);
            // The first three digits are the bank, 004, and the fourth is the currency code 9 of
            // the FEBRABAN standard.
            EXPECT_EQ(cb.left(4), s("0049"));
            // mid(19) is the free field, positions 20 to 44. Its 25 digits are agency 4, account
            // 7, account digit 1, number 7, its digit 1, operation type 2 and three zeros.
            EXPECT_EQ(cb.mid(19), s("0057") + s("1234567") + s("8") + nn7 + dv + (c.carteira == s("1") ? s("21") : s("31")) + s("000"));
            EXPECT_EQ(b.Banco.MontarCampoCarteira(t), c.carteira == s("1") ? s("21") : s("31"));
        } else if (c.carteira == s("CNR")) {
            const QString dv = b.Banco.CalcularDigitoVerificador(t);
            EXPECT_EQ(dv, digitos[i]);
            // CNR's check text has more than one character, and the second is the constant "4" for
            // these dated titles.
            EXPECT_EQ(dv.mid(1, 1), s("4"));
            const QString nn13 = c.nn.rightJustified(13, QLatin1Char('0'));
            EXPECT_EQ(campo, nn13 + QLatin1Char('-') + dv);
            // The free field is the code in 7, the number in 13, the day-of-year due date in 4 and
            // a final "2", 25 digits in all. A CNR title's due date is thus in the bar code a
            // second time, besides the factor.
            EXPECT_EQ(cb.mid(19), s("8351202") + nn13 + TZvBancoHSBC::DataJuliana(c.venc) + s("2"));
            EXPECT_EQ(b.Banco.MontarCampoCodigoCedente(t), s("8351202"));
        } else {
            // the agreement's five, the number's five and the digit over the ten
            const QString v = s("00012") + c.nn.rightJustified(5, QLatin1Char('0'));
            EXPECT_EQ(campo, v + digitos[i]);
            if (digitos[i] == s("0"))
                zeros << c.nn;
            // The free field is the 11 digits of the printed number, agency 4, account 5, account
            // digits 2 and "001", 25 in all.
            EXPECT_EQ(cb.mid(19), v + digitos[i] + s("0057") + s("12345") + s("67") + s("001"));
            EXPECT_EQ(b.Banco.MontarCampoCodigoCedente(t), s("0057-8351202"));
        }
    }
    // Without this check the run of numbers could be changed so that the special case of digit "0"
    // is no longer reached, and the test would still pass. One "0" from Nordeste or from HSBC's
    // CSB satisfies it.
    EXPECT_FALSE(zeros.isEmpty());
    // Comparing the whole lists shows which bar code disagrees, since the answers keep the order
    // of the requests.
    EXPECT_EQ(Febraban(confere), linhas);
}

// The wallet gives HSBC's width title by title; sizing a CSB title leaves the bank's 13, so a
// CNR title after it still takes 13 digits. The wallets neither bank knows, a field of the wrong
// width, by name.
TEST(BancosRegionais, TamanhoDoNossoNumeroECarteirasRecusadas)
{
    TDUDuRozide b;
    Prepara(b, T::cobHSBC);
    EXPECT_EQ(b.Banco.Numero(), 399);
    // The number is padded when it is set, to the wallet's 5 digits and not to the bank's 13:
    // "123" is held as "00123".
    TZvTitulo& csb = Titulo(b, s("CSB"), s("123"), 10, QDate(2025, 3, 10));
    EXPECT_EQ(csb.NossoNumero(), s("00123"));
    EXPECT_EQ(b.Banco.TamanhoMaximoNossoNum(), 13);
    EXPECT_EQ(Mensagem([&] { csb.setNossoNumero(s("123456")); }), s("Tamanho Máximo do Nosso Número é: 5"));
    TZvTitulo& cnr = Titulo(b, s("CNR"), s("1234567890123"), 10, QDate(2025, 3, 10));
    EXPECT_EQ(cnr.NossoNumero(), s("1234567890123"));
    EXPECT_EQ(b.Banco.TamanhoMaximoNossoNum(), 13);

    // The title is created directly and not through Titulo, which would set a wallet first and so
    // never reach this refusal.
    TZvTitulo& semCarteira = b.CriarTituloNaLista();
    EXPECT_EQ(Mensagem([&] { semCarteira.setNossoNumero(s("1")); }),
              s("Banco HSBC requer que a carteira seja informada antes do Nosso Número."));
    // a wallet given as the number 1 is held as "001", neither CSB nor CNR
    TZvTitulo& numerica = Titulo(b, s("1"), s("12"), 10, QDate(2025, 3, 10));
    EXPECT_EQ(numerica.Carteira(), s("001"));
    EXPECT_EQ(Mensagem([&] { b.Banco.MontarCodigoBarras(numerica); }),
              s("Carteira Inválida.\r\nUtilize \"CSB\", \"CNR\", \"1\" ou \"2\""));
    // Eight digits, one more than the bar code's field for the code takes. The beneficiary belongs
    // to the component, so this affects the titles already created, and the refusal comes when the
    // bar code is built.
    b.Cedente.CodigoCedente = s("83512021");
    EXPECT_TRUE(Mensagem([&] { b.Banco.MontarCodigoBarras(cnr); }).contains(s("Código do Cedente")));
    // Six digits do not fit the five that the agreement has in a CSB number. The code above is
    // still too long, yet the printed number complains about the agreement.
    b.Cedente.Convenio = s("123456");
    EXPECT_TRUE(Mensagem([&] { b.Banco.MontarCampoNossoNumero(csb); }).contains(s("Convênio")));

    TDUDuRozide n;
    Prepara(n, T::cobBancoDoNordeste);
    EXPECT_EQ(n.Banco.Numero(), 4);
    // The conversion itself refuses nothing: a wallet it does not know comes back unchanged, as
    // "9" does. The refusal comes later, when the bar code is built.
    EXPECT_EQ(TZvBancoNordeste::CarteiraToTipoOperacao(s("4")), s("21"));
    EXPECT_EQ(TZvBancoNordeste::CarteiraToTipoOperacao(s("5")), s("41"));
    EXPECT_EQ(TZvBancoNordeste::CarteiraToTipoOperacao(s("I")), s("51"));
    EXPECT_EQ(TZvBancoNordeste::CarteiraToTipoOperacao(s("9")), s("9"));
    TZvTitulo& nove = Titulo(n, s("9"), s("12"), 10, QDate(2025, 3, 10));
    EXPECT_TRUE(Mensagem([&] { n.Banco.MontarCodigoBarras(nove); }).startsWith(s("Carteira Inválida.")));
    // The wallet is made valid again so that the next attempt gets past that check and reaches the
    // account digit, where two characters are one too many.
    nove.setCarteira(s("1"));
    n.Cedente.ContaDigito = s("12");
    EXPECT_TRUE(Mensagem([&] { n.Banco.MontarCodigoBarras(nove); }).contains(s("Dígito da Conta")));
    EXPECT_EQ(Mensagem([&] { nove.setNossoNumero(s("12345678")); }), s("Tamanho Máximo do Nosso Número é: 7"));
    // the bank selector knows both numbers
    EXPECT_EQ(TDUDuRozide::GetTipoCobranca(399), T::cobHSBC);
    EXPECT_EQ(TDUDuRozide::GetTipoCobranca(4), T::cobBancoDoNordeste);
}

// HSBC's CNAB 400 remittance of one and three titles: the header's and detail's fields where
// the bank puts them, upper case, the fine and interest block by the first instruction; a CNR
// title does not fit the registered layout's our-number and is refused without a file.
TEST(BancosRegionais, RemessaHsbc)
{
    // The folder and the files written in it are removed when the test ends.
    QTemporaryDir pasta;
    for (const int n : {1, 3}) {
        SCOPED_TRACE(n);
        TDUDuRozide b;
        Prepara(b, T::cobHSBC);
        b.LayoutRemessa = TZvLayoutRemessa::c400;
        b.DirArqRemessa = pasta.path();
        b.NomeArqRemessa = QStringLiteral("hsbc%1.rem").arg(n);
        for (int i = 0; i < n; ++i) {
            TZvTitulo& t = Titulo(b, s("CSB"), QString::number(101 + i), 150.25 + i, QDate(2025, 3, 10).addMonths(i));
            t.SeuNumero = QStringLiteral("SN%1").arg(i);
            // A protest date five days after the due date must show as "05" near the end of the
            // detail record.
            t.DataProtesto = t.Vencimento.addDays(5);
        }
        const QStringList l = Le(Cnab::GerarRemessa(b, 1));
        // A header, one record for each title and a trailer: HSBC's remittance has no second
        // record for a title.
        ASSERT_EQ(l.size(), n + 2);
        for (int i = 0; i < l.size(); ++i)
            EXPECT_EQ(P(l[i], 395, 400).toInt(), i + 1);
        const QString& h = l.first();
        EXPECT_EQ(P(h, 1, 26), s("01REMESSA01COBRANCA       "));
        EXPECT_EQ(P(h, 27, 46), s("0005755") + s("0057") + s("1234567") + s("  "));
        // The name loses its accents and is padded to the full width of 30, so "SÃO JOÃO" is
        // written as "SAO JOAO".
        EXPECT_EQ(P(h, 47, 76), s("OFICINA SAO JOAO LTDA").leftJustified(30));
        EXPECT_EQ(P(h, 77, 117), s("399HSBC           010325") + s("01600BPI  LANCV08"));
        const QString& d = l[1];
        EXPECT_EQ(P(d, 1, 37), s("102") + s("11222333000181") + s("0") + s("005755") + s("0057") + s("1234567") + s("  "));
        // Agreement, number and digit in 5, 5 and 1 positions. The digit comes from the script and
        // not from the component, so an error shared by the remittance and the bar code would
        // still be seen.
        EXPECT_EQ(P(d, 63, 73), s("00012") + s("00101") + Febraban({s("hsbccsb 0001200101")}).value(0));
        EXPECT_EQ(P(d, 108, 110), s("101"));
        // The due date is written as ddMMyy and the amount in cents over 13 digits: 150.25 becomes
        // 0000000015025.
        EXPECT_EQ(P(d, 121, 139), s("100325") + s("0000000015025"));
        EXPECT_EQ(P(d, 140, 150), s("39900000") + s("10N"));
        EXPECT_EQ(P(d, 219, 234), s("01") + s("00011144477735"));
        // Street and number are joined with no space between them, "Rua A" and "10" giving "RUA
        // A10".
        EXPECT_EQ(P(d, 275, 312), s("RUA A10").leftJustified(38));
        EXPECT_EQ(P(d, 327, 334), s("60000123"));
        EXPECT_EQ(P(d, 391, 394), s(" 059"));
        // The trailer is "9", 393 blanks and its own sequence number, 400 characters in all. With
        // three titles the number is 000005.
        EXPECT_EQ(l.last(), s("9") + QString(393, QLatin1Char(' ')) + QString::number(n + 2).rightJustified(6, QLatin1Char('0')));
    }

    // the block at 206-218, the first rule that applies
    const struct {
        const char* caso;
        TZvTipoOcorrencia ocorrencia;
        double abatimento, multa;
        const char* instrucao;
        const char* esperado;
    } blocos[] = {
        {"abatement order", TZvTipoOcorrencia::toRemessaConcederAbatimento, 12.34, 2, "15", "0000000001234"},
        {"abatement order of zero falls through", TZvTipoOcorrencia::toRemessaConcederAbatimento, 0, 2, "15", "1503250200   "},
        {"instruction 22", TZvTipoOcorrencia::toRemessaRegistrar, 0, 2, "22", "0000000300005"},
        {"instruction 22 without a fine", TZvTipoOcorrencia::toRemessaRegistrar, 0, 0, "22", "0000000000000"},
        {"instruction 24", TZvTipoOcorrencia::toRemessaRegistrar, 0, 2, "24", "0000000300000"},
        {"instruction 73", TZvTipoOcorrencia::toRemessaRegistrar, 0, 2.5, "73", "      0250005"},
    };
    for (const auto& c : blocos) {
        SCOPED_TRACE(c.caso);
        TDUDuRozide b;
        Prepara(b, T::cobHSBC);
        b.LayoutRemessa = TZvLayoutRemessa::c400;
        TZvTitulo& t = Titulo(b, s("CSB"), s("7"), 150, QDate(2025, 3, 10));
        t.OcorrenciaOriginal = c.ocorrencia;
        t.ValorAbatimento = TMoeda::DeReais(c.abatimento);
        t.PercentualMulta = c.multa;
        t.Instrucao1 = s(c.instrucao);
        t.DataMoraJuros = QDate(2025, 3, 15);
        // Registros returns the records as text without writing a file; index 0 is the header, so
        // index 1 is the title.
        EXPECT_EQ(P(Cnab::Registros(b, 1).at(1), 206, 218), s(c.esperado));
    }

    TDUDuRozide b;
    Prepara(b, T::cobHSBC);
    b.LayoutRemessa = TZvLayoutRemessa::c400;
    b.DirArqRemessa = pasta.path();
    b.NomeArqRemessa = QStringLiteral("cnr.rem");
    // A CNR number is held in 13 digits, while the record has room for the 11 of agreement, number
    // and digit.
    Titulo(b, s("CNR"), s("12345"), 150, QDate(2025, 3, 10));
    EXPECT_TRUE(Mensagem([&] { Cnab::GerarRemessa(b, 1); }).contains(s("\"Nosso número\""))) << "CNR";
    // The refusal must leave nothing on disk, not even an empty or half-written file that someone
    // could send to the bank.
    EXPECT_FALSE(QFileInfo::exists(pasta.filePath(QStringLiteral("cnr.rem"))));
    b.LayoutRemessa = TZvLayoutRemessa::c240;
    EXPECT_TRUE(Mensagem([&] { Cnab::GerarRemessa(b, 1); }).contains(s("GerarRemessa240")));
}

// Banco do Nordeste's CNAB 400 remittance: the wallet character from the title's kind and who
// issues, the instruction block (a protest's days, the two instructions, "9999").
TEST(BancosRegionais, RemessaNordeste)
{
    QTemporaryDir pasta;
    TDUDuRozide b;
    Prepara(b, T::cobBancoDoNordeste);
    b.LayoutRemessa = TZvLayoutRemessa::c400;
    b.DirArqRemessa = pasta.path();
    b.NomeArqRemessa = QStringLiteral("bnb.rem");
    TZvTitulo& a = Titulo(b, s("1"), s("101"), 150.25, QDate(2025, 3, 10));
    // The first title tests the protest, the second the two instructions and the third the "other"
    // occurrence, because the three compete for the same positions, 157 to 160.
    a.DataProtesto = a.Vencimento.addDays(7);
    a.PercentualMulta = 2;
    TZvTitulo& c = Titulo(b, s("1"), s("102"), 160.25, QDate(2025, 4, 10));
    c.Instrucao1 = s("1");
    c.Instrucao2 = s("2");
    TZvTitulo& o = Titulo(b, s("1"), s("103"), 170.25, QDate(2025, 5, 10));
    o.OcorrenciaOriginal = TZvTipoOcorrencia::toRemessaOutrasOcorrencias;
    const QStringList l = Le(Cnab::GerarRemessa(b, 1));
    ASSERT_EQ(l.size(), 5);
    for (int i = 0; i < l.size(); ++i)
        EXPECT_EQ(P(l[i], 395, 400).toInt(), i + 1);
    // The header has the agency, "00", the account and its digit, then blanks up to 46.
    EXPECT_EQ(P(l[0], 1, 46), s("01REMESSA01COBRANCA       ") + s("0057") + s("00") + s("1234567") + s("8") + s("      "));
    EXPECT_EQ(P(l[0], 77, 100), s("004B. DO NORDESTE 010325"));
    const QString& d = l[1];
    EXPECT_EQ(P(d, 18, 33), s("0057") + s("00") + s("1234567") + s("8") + s("02"));
    // The number takes seven positions and the digit the eighth; the expected digit is computed by
    // the script.
    EXPECT_EQ(P(d, 63, 70), s("0000101") + Febraban({s("nordeste 0000101")}).value(0));
    EXPECT_EQ(P(d, 108, 110), s("401"));
    // The last four characters are the instruction block: "06" for the protest and "07" for its
    // seven days.
    EXPECT_EQ(P(d, 148, 160), s("12N") + s("010325") + s("0607"));
    EXPECT_EQ(P(d, 327, 334), s("60000-12"));
    EXPECT_EQ(P(d, 352, 394), s("NAO RECEBER APOS 30 DIAS").leftJustified(40) + s("990"));
    // With no protest date the two instructions fill the block, each padded to two digits: "1" and
    // "2" give "0102".
    EXPECT_EQ(P(l[2], 157, 160), s("0102"));
    EXPECT_EQ(P(l[3], 109, 110), s("31"));
    // The occurrence written as "31" at 109-110 takes "9999" in place of any instruction.
    EXPECT_EQ(P(l[3], 157, 160), s("9999"));
    // a bound title the bank issues, and a kind the bank has no character for
    b.Cedente.CaracTitulo = TZvCaracTitulo::tcVinculada;
    b.Cedente.ResponEmissao = TZvResponEmissao::tbBancoEmite;
    EXPECT_EQ(P(Cnab::Registros(b, 1).at(1), 108, 108), s("2"));
    b.Cedente.CaracTitulo = TZvCaracTitulo::tcCaucionada;
    EXPECT_EQ(P(Cnab::Registros(b, 1).at(1), 108, 108), s("I"));
    // The kind is changed on the second title and the whole build is refused: one bad title stops
    // the remittance for the others.
    c.EspecieDoc = s("DMI");
    EXPECT_TRUE(Mensagem([&] { Cnab::Registros(b, 1); }).contains(s("Espécie")));
}

// Return files built from each bank's tables read back through the real reader: a liquidated
// title, one rejected with its reason, a fee and an unknown occurrence; the bank's our-number
// width as it was before.
TEST(BancosRegionais, RetornosLidosPelasTabelasDoBanco)
{
    // The service text matters for HSBC: "COBRANCA CNR" goes with the CNR return and "COBRANCA"
    // with the CSB one, and it is in the header when the return records are chosen. The 240 header
    // has no place for it, hence the empty text.
    const struct {
        const char* caso;
        T tipo;
        TZvLayoutRemessa layout;
        const char* banco;
        const char* servico;
        const char* carteira;
    } casos[] = {
        {"HSBC CSB 400", T::cobHSBC, TZvLayoutRemessa::c400, "399", "COBRANCA", "CSB"},
        {"HSBC CNR 400", T::cobHSBC, TZvLayoutRemessa::c400, "399", "COBRANCA CNR", "CNR"},
        {"HSBC 240", T::cobHSBC, TZvLayoutRemessa::c240, "399", "", "CNR"},
        {"Nordeste 400", T::cobBancoDoNordeste, TZvLayoutRemessa::c400, "004", "COBRANCA", "4"},
    };
    QTemporaryDir pasta;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        const bool bNordeste = c.tipo == T::cobBancoDoNordeste;
        TDUDuRozide banco;
        Prepara(banco, c.tipo);
        banco.LayoutRemessa = c.layout;
        // One code for each path through the reader: 06 paid, 03 rejected, 28 a fee, and 77, which
        // the tables do not know.
        const char* ocorrencias[] = {"06", "03", "28", "77"};
        for (int i = 0; i < 4; ++i) {
            TZvTitulo& t = Titulo(banco, s(c.carteira), QString::number(12345 + i), 150 + i * 10.25, QDate(2025, 3, 10).addMonths(i));
            t.NumeroDocumento = QStringLiteral("NF%1").arg(i);
            t.SeuNumero = QStringLiteral("SEU%1").arg(i);
            t.OcorrenciaRetorno = s(ocorrencias[i]);
            // The paid title receives seven cents more than its amount, the same seven cents set
            // as interest below, so the figures agree with each other; the other titles receive
            // nothing.
            t.ValorRecebido = i == 0 ? TMoeda::DeCentavos(t.ValorDocumento.Centavos() + 7) : TMoeda();
            t.ValorPago = t.ValorRecebido;
            t.ValorDespesaCobranca = TMoeda::DeCentavos(250 + i);
            t.ValorMoraJuros = TMoeda::DeCentavos(i == 0 ? 7 : 0);
            t.DataOcorrencia = QDate(2025, 3, 11 + i);
            t.DataCredito = i == 0 ? QDate(2025, 3, 12) : QDate();
            if (i == 1)
                t.MotivoRejeicaoComando = {s("08")};
            // Nordeste marks a rejection by a flag in a column and not by a code. The flags start
            // at column 280 with reason 01, so 280 + 40 is column 320, reason 41.
            if (bNordeste && i == 1)
                t.DescricaoMotivoRejeicaoComando = {Cnab::MotivoRejeicaoColunaNordeste(280 + 40)};
        }
        TDUDuRozide lido;
        Prepara(lido, c.tipo);
        lido.NomeArqRetorno = Retorno(pasta.filePath(QStringLiteral("%1.ret").arg(c.caso)), banco, s(c.banco), s(c.servico));
        // Read before the file is, because reading may meet numbers of another width; the
        // component must come back with the width it had.
        const int iLargura = lido.Banco.TamanhoMaximoNossoNum();
        // With false the beneficiary is not taken from the file. The 400 headers built here leave
        // agency and account blank, and the reader accepts them as they are.
        Cnab::LerRetorno(lido, false);
        EXPECT_EQ(lido.LayoutRemessa, c.layout);
        EXPECT_EQ(lido.Banco.TamanhoMaximoNossoNum(), iLargura);
        ASSERT_EQ(lido.ListadeBoletos.Count(), 4);
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(i);
            const TZvTitulo& e = banco.ListadeBoletos[i];
            const TZvTitulo& r = lido.ListadeBoletos[i];
            // a CSB return carries the printed eleven: agreement, number and digit
            const QString nn = QString(c.carteira) == s("CSB")
                                   ? Cnab::Digitos(banco.Banco.MontarCampoNossoNumero(e)).rightJustified(13, QLatin1Char('0'))
                                   : e.NossoNumero();
            // For CSB, number 12345 under agreement 12 is printed as 00012, 12345 and its digit;
            // those 11 digits padded to 13 are what the reader must hold. The other cases must
            // give back the number exactly as it was set.
            EXPECT_EQ(r.NossoNumero(), nn);
            EXPECT_EQ(r.OcorrenciaRetorno, e.OcorrenciaRetorno);
            EXPECT_EQ(r.ValorDocumento.Centavos(), e.ValorDocumento.Centavos());
            EXPECT_EQ(r.ValorRecebido.Centavos(), e.ValorRecebido.Centavos());
            EXPECT_EQ(r.ValorDespesaCobranca.Centavos(), e.ValorDespesaCobranca.Centavos());
            EXPECT_EQ(r.ValorMoraJuros.Centavos(), e.ValorMoraJuros.Centavos());
            EXPECT_EQ(r.Vencimento, e.Vencimento);
            EXPECT_EQ(r.NumeroDocumento, e.NumeroDocumento);
            if (c.layout == TZvLayoutRemessa::c400 || i == 0)
                EXPECT_EQ(r.DataOcorrencia, e.DataOcorrencia);
            if (QString(c.carteira) != s("CSB"))
                EXPECT_EQ(r.DataCredito, e.DataCredito);
            // The CNR and the 240 returns give the document number back in SeuNumero too; the CSB
            // and Nordeste returns keep the two apart.
            EXPECT_EQ(r.SeuNumero, QString(c.carteira) == s("CNR") && c.layout == TZvLayoutRemessa::c400 ? e.NumeroDocumento
                                   : c.layout == TZvLayoutRemessa::c240                                  ? e.NumeroDocumento
                                                                                                          : e.SeuNumero);
        }
        // The list keeps the order of the file, so the indexes match the occurrence codes 06, 03,
        // 28 and 77 above.
        const TZvTitulo& liquidado = lido.ListadeBoletos[0];
        const TZvTitulo& rejeitado = lido.ListadeBoletos[1];
        const TZvTitulo& tarifa = lido.ListadeBoletos[2];
        const TZvTitulo& outra = lido.ListadeBoletos[3];
        EXPECT_EQ(liquidado.OcorrenciaOriginal, TZvTipoOcorrencia::toRetornoLiquidado);
        EXPECT_EQ(rejeitado.OcorrenciaOriginal, TZvTipoOcorrencia::toRetornoRegistroRecusado);
        EXPECT_EQ(tarifa.OcorrenciaOriginal, TZvTipoOcorrencia::toRetornoDebitoTarifas);
        EXPECT_EQ(outra.OcorrenciaOriginal, TZvTipoOcorrencia::toRetornoOutrasOcorrencias);
        if (bNordeste) {
            // the flags: reason 41 at 320; a liquidated title's credit date among them is no reason
            EXPECT_EQ(rejeitado.DescricaoMotivoRejeicaoComando, QStringList{s("41-Dígito Nosso Número com Erro.")});
            // This paid title does have a credit date in the file, written over the same columns
            // as the flags. The reader must look at the occurrence before it takes those
            // characters as reasons.
            EXPECT_TRUE(liquidado.DescricaoMotivoRejeicaoComando.isEmpty());
            EXPECT_TRUE(rejeitado.MotivoRejeicaoComando.isEmpty());
        } else if (c.layout == TZvLayoutRemessa::c400) {
            // the first reason of a liquidation is told even as "00"; a rejection's as its text
            EXPECT_EQ(liquidado.MotivoRejeicaoComando, QStringList{s("00")});
            EXPECT_EQ(liquidado.DescricaoMotivoRejeicaoComando, QStringList{s("00-Titulo pago com dinheiro")});
            // A fee without a reason still gets a text, so a caller that shows the first
            // description has something to show.
            EXPECT_EQ(tarifa.DescricaoMotivoRejeicaoComando, QStringList{s("Sem Motivo")});
        } else {
            EXPECT_EQ(rejeitado.MotivoRejeicaoComando, QStringList{s("08")});
            EXPECT_EQ(rejeitado.DescricaoMotivoRejeicaoComando, QStringList{s("Nosso numero invalido")});
            // Here the two HSBC layouts differ: a payment in the 240 file yields no reason, while
            // in the 400 file it yields "00".
            EXPECT_TRUE(liquidado.MotivoRejeicaoComando.isEmpty());
        }
        // An unknown code keeps its number in front of the general text, so the user can still
        // look it up with the bank.
        EXPECT_EQ(Cnab::DescricaoOcorrencia(lido, s("77")), s("77-Outras Ocorrências"));
    }
}

// A return file of another bank, or of another beneficiary, is refused and changes nothing.
TEST(BancosRegionais, RetornoDeOutroBancoOuCedenteRecusado)
{
    QTemporaryDir pasta;
    TDUDuRozide banco;
    Prepara(banco, T::cobHSBC);
    banco.LayoutRemessa = TZvLayoutRemessa::c400;
    TZvTitulo& t = Titulo(banco, s("CSB"), s("1"), 10, QDate(2025, 3, 10));
    t.OcorrenciaRetorno = s("06");
    const QString hsbc = Retorno(pasta.filePath(QStringLiteral("h.ret")), banco, s("399"));
    // a header of the bank's layout naming the beneficiary's agency and account
    QFile f(hsbc);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    QByteArray bytes = f.readAll();
    // Offset 27 counted from 0 is positions 28 to 31, where HSBC's header holds the agency. "0058"
    // differs from the beneficiary's 0057, and having the same length it leaves the record at 400
    // characters.
    bytes.replace(27, 4, "0058");
    // readAll left the position at the end, so it goes back to the start. The bytes written are as
    // many as those read and cover the old content completely.
    f.seek(0);
    f.write(bytes);
    // Closing flushes the change to disk before the reader opens the same path.
    f.close();

    TDUDuRozide lido;
    Prepara(lido, T::cobHSBC);
    // A title already in the list makes the next checks meaningful: after the refused file it must
    // still be there.
    Titulo(lido, s("CSB"), s("9"), 10, QDate(2025, 3, 10));
    lido.NomeArqRetorno = hsbc;
    EXPECT_EQ(Mensagem([&] { Cnab::LerRetorno(lido); }), s("Agencia\\Conta do arquivo inválido"));
    EXPECT_EQ(lido.ListadeBoletos.Count(), 1);
    // The same file is accepted when the beneficiary may come from it. The count stays at 1
    // because the title read replaces the old one; the occurrence checked below shows that it is
    // the new one.
    Cnab::LerRetorno(lido, true);
    EXPECT_EQ(lido.ListadeBoletos.Count(), 1);
    // read taking the beneficiary from the file: its agency now
    EXPECT_EQ(lido.Cedente.Agencia(), s("0058"));
    EXPECT_EQ(lido.ListadeBoletos[0].OcorrenciaOriginal, TZvTipoOcorrencia::toRetornoLiquidado);

    TDUDuRozide nordeste;
    Prepara(nordeste, T::cobBancoDoNordeste);
    nordeste.NomeArqRetorno = hsbc;
    EXPECT_EQ(Mensagem([&] { Cnab::LerRetorno(nordeste); }), s("Arquivo de retorno de banco diferente do Cedente"));
    // The file names bank 399, and even so the component must stay with the bank it was set to.
    EXPECT_EQ(nordeste.Banco.TipoCobranca(), T::cobBancoDoNordeste);
}

// The occurrence tables both ways (a kind neither has is no code, never "02"), and the reason
// texts by kind with the rows the bank words its own way.
TEST(BancosRegionais, TabelasDeOcorrenciasEMotivos)
{
    using O = TZvTipoOcorrencia;
    TDUDuRozide h, n;
    Prepara(h, T::cobHSBC);
    Prepara(n, T::cobBancoDoNordeste);
    h.LayoutRemessa = n.LayoutRemessa = TZvLayoutRemessa::c400;
    // Several codes may lead to one kind, such as 03 and 99, both a refusal. Codes 31 and 38 mean
    // something at HSBC and fall into the general kind at Nordeste, as does 50 at both.
    const struct {
        int codigo;
        O hsbc, nordeste;
    } codigos[] = {{2, O::toRetornoRegistroConfirmado, O::toRetornoRegistroConfirmado},
                   {99, O::toRetornoRegistroRecusado, O::toRetornoRegistroRecusado},
                   {16, O::toRetornoLiquidado, O::toRetornoLiquidado},
                   {31, O::toRetornoLiquidadoPorConta, O::toRetornoOutrasOcorrencias},
                   {38, O::toRetornoLiquidadoSemRegistro, O::toRetornoOutrasOcorrencias},
                   {33, O::toRetornoRecebimentoInstrucaoAlterarDados, O::toRetornoRecebimentoInstrucaoAlterarDados},
                   {50, O::toRetornoOutrasOcorrencias, O::toRetornoOutrasOcorrencias}};
    for (const auto& c : codigos) {
        EXPECT_EQ(Cnab::CodOcorrenciaToTipo(h, c.codigo), c.hsbc) << c.codigo;
        EXPECT_EQ(Cnab::CodOcorrenciaToTipo(n, c.codigo), c.nordeste) << c.codigo;
    }
    // The way back gives a single code, so it does not undo the table above: code 99 becomes a
    // refusal, and a refusal becomes "03"; 33 becomes a change of data, which becomes "22". An
    // empty text means that the bank has no code for the kind.
    const struct {
        O tipo;
        const char *hsbc, *nordeste;
    } tipos[] = {{O::toRetornoRegistroRecusado, "03", "03"},
                 {O::toRetornoLiquidado, "06", "06"},
                 {O::toRetornoRecebimentoInstrucaoAlterarDados, "22", "22"},
                 {O::toRetornoLiquidadoPorConta, "31", ""},
                 {O::toRetornoLiquidadoSemRegistro, "38", ""},
                 {O::toRetornoBaixado, "", ""}};
    for (const auto& c : tipos) {
        EXPECT_EQ(Cnab::TipoOCorrenciaToCod(h, c.tipo), s(c.hsbc)) << c.hsbc;
        EXPECT_EQ(Cnab::TipoOCorrenciaToCod(n, c.tipo), s(c.nordeste)) << c.nordeste;
    }
    EXPECT_EQ(Cnab::TipoOcorrenciaToDescricao(h, O::toRetornoLiquidado), s("06-Liquidação normal"));
    EXPECT_EQ(Cnab::TipoOcorrenciaToDescricao(n, O::toRetornoAlteracaoOutrosDadosRejeitada), s("30-Alteração de Outros Dados Rejeitados"));

    // The texts are compared exactly as the tables hold them, punctuation included. A reason
    // missing from the table of its kind gets the number and "Outros Motivos" with spaces round
    // the hyphen, unlike the listed rows: reason 16 of a payment gives "16 - Outros Motivos".
    const struct {
        O tipo;
        int motivo;
        const char* texto;
    } motivos[] = {
        {O::toRetornoBaixadoViaArquivo, 10, "10=Baixa comandada pelo cliente"},
        {O::toRetornoBaixaRejeitada, 77, "70-Transferencia para desconto nao permitido para a carteira"},
        {O::toRetornoBaixaRejeitada, 8, "08-Nosso número inválido"},
        {O::toRetornoRegistroRecusado, 2, "02-Codigo do registro detalhe invalido"},
        {O::toRetornoRegistroRecusado, 9, "Nosso número duplicado"},
        {O::toRetornoComandoRecusado, 94, "94-Título Penhorado – Instrução Não Liberada pela Agência"},
        {O::toRetornoDebitoTarifas, 110, "110-Tarifa reg/pagto Bradesco Expresso"},
        {O::toRetornoDebitoTarifas, 3, "03-Tarifa de sustação"},
        {O::toRetornoOcorrenciasDoSacado, 116, "116-Sacado aceita/reconhece o faturamento"},
        {O::toRetornoLiquidadoEmCartorio, 15, "15-Pago com cheque"},
        {O::toRetornoLiquidado, 16, "16 - Outros Motivos"},
        {O::toRetornoTituloEmSer, 1, "01 - Outros Motivos"},
    };
    for (const auto& c : motivos)
        EXPECT_EQ(Cnab::MotivoHSBC(c.tipo, c.motivo), s(c.texto)) << c.texto;
    // The reason's number is the column minus 279: column 280 is 01, 325 is 46 and 356 is 77, the
    // last one. A column past it gives an empty text, not an error.
    EXPECT_EQ(Cnab::MotivoRejeicaoColunaNordeste(280), s("01-Falta valor do IOC."));
    EXPECT_EQ(Cnab::MotivoRejeicaoColunaNordeste(325), s("46-Proibido Taxa – Multa p/ Correspondente."));
    EXPECT_EQ(Cnab::MotivoRejeicaoColunaNordeste(356), s("77-Dias vencidos superior ao prazo de devolução."));
    EXPECT_TRUE(Cnab::MotivoRejeicaoColunaNordeste(357).isEmpty());
}

// Bic and Sicoob through Bradesco: Bradesco's frame, the modality and code, the agreement.
void PreparaBradesco(TDUDuRozide& b, T tipo)
{
    Prepara(b, tipo);
    // Bic uses the modality in two forms: "19" inside the bar code and the printed number, and all
    // of "019" in the remittance. The agreement "12" set below appears as "012" in Sicoob's
    // numbers.
    b.Cedente.Modalidade = s("019");
    b.Cedente.CodigoCedente = tipo == T::cobBicBanco ? s("123") : s("7654321");
    b.Cedente.CodigoTransmissao = s("1234567890");
    b.Cedente.Convenio = s("12");
}

// Both banks' digits against the script (Bradesco's modulo 11 with "P"; Bic's file digit), their
// bar codes' free field by position and through the general digit and typed line rebuild.
TEST(BancosRegionais, CorrespondentesBradescoDigitosECodigosDeBarras)
{
    struct Caso {
        T tipo;
        QString nn;
    };
    QList<Caso> casos;
    // The numbers run from 7919 to 237570, four to six digits, so padding to the width of six is
    // covered. Each number is tried at both banks.
    for (int n = 1; n <= 30; ++n)
        for (const T t : {T::cobBicBanco, T::cobBradescoSICOOB})
            casos << Caso{t, QString::number(n * 7919 % 1000000)};
    QStringList comandos;
    for (const Caso& c : casos) {
        const QString nn6 = c.nn.rightJustified(6, QLatin1Char('0'));
        // The digit covers the wallet and the full number. For Bic that is 09, 19, the code 123
        // and the six digits; for Sicoob the wallet enters as a single 9, followed by the year 25
        // of the document date, the agreement 012 and the six digits.
        comandos << (c.tipo == T::cobBicBanco ? s("bradesco 09" "19" "123") + nn6 : s("bradesco 9" "25" "012") + nn6);
        // Asked for Sicoob's cases as well, although the answer is used just for Bic, so that case
        // i always has its answers at 2i and 2i + 1.
        comandos << s("bicarquivo 019") + nn6;
    }
    const QStringList r = Febraban(comandos);
    ASSERT_EQ(r.size(), 2 * casos.size());
    QStringList confere, linhas;
    QSet<QString> especiais;
    for (int i = 0; i < casos.size(); ++i) {
        const Caso& c = casos[i];
        SCOPED_TRACE(comandos[2 * i].toStdString());
        TDUDuRozide b;
        PreparaBradesco(b, c.tipo);
        TZvTitulo& t = Titulo(b, s("9"), c.nn, 10.0 + i * 41.17, QDate(2025, 2, 10).addDays(i * 5));
        // Moved before the earliest due date of the run, 10/02/2025, and still in 2025, because
        // Sicoob's number takes its "25" from this date.
        t.DataDocumento = QDate(2025, 1, 20);
        EXPECT_EQ(t.Carteira(), s("09"));
        const QString dv = b.Banco.CalcularDigitoVerificador(t);
        EXPECT_EQ(dv, r[2 * i]);
        // "P" and "0" are the two results of Bradesco's modulo 11 that are not a plain
        // subtraction; the check after the loop asks that both were met.
        if (dv == s("P") || dv == s("0"))
            especiais << dv;
        const QString nn6 = c.nn.rightJustified(6, QLatin1Char('0'));
        const QString cb = b.Banco.MontarCodigoBarras(t);
        ASSERT_EQ(cb.size(), 44);
        // The bar code names Bradesco, 237, although the component is set to Bic or Sicoob.
        EXPECT_EQ(cb.left(3), s("237"));
        confere << s("confere ") + cb;
        linhas << s("OK ") + b.Banco.MontarLinhaDigitavel(cb, t);
        if (c.tipo == T::cobBicBanco) {
            // This digit exists just in Bic's class, so the bank object is cast to it. static_cast
            // checks nothing at run time and is valid here because the branch has already tested
            // the bank's type.
            EXPECT_EQ(static_cast<const TZvBancoBic&>(b.Banco.BancoClass()).CalcularDigitoVerificadorArquivo(t), r[2 * i + 1]);
            EXPECT_EQ(cb.mid(19), s("0057" "09" "19" "123") + nn6 + s("1234567" "0"));
            EXPECT_EQ(b.Banco.MontarCampoNossoNumero(t), s("09/19123") + nn6 + QLatin1Char('-') + dv);
        } else {
            EXPECT_EQ(cb.mid(19), s("0057" "09" "25" "012") + nn6 + s("1234567" "0"));
            // Sicoob's printed number has neither the wallet nor any punctuation, unlike Bic's
            // "09/19123...-d".
            EXPECT_EQ(b.Banco.MontarCampoNossoNumero(t), s("25012") + nn6 + dv);
        }
        EXPECT_EQ(b.Banco.MontarCampoCodigoCedente(t), s("0057-1/1234567-8"));
    }
    EXPECT_EQ(especiais.size(), 2);
    EXPECT_EQ(Febraban(confere), linhas);

    // the Part's example: dated 15/03/2017, agreement "12", number 45
    TDUDuRozide b;
    PreparaBradesco(b, T::cobBradescoSICOOB);
    TZvTitulo& t = Titulo(b, s("9"), s("45"), 10, QDate(2017, 4, 10));
    t.DataDocumento = QDate(2017, 3, 15);
    // The number is the year 17, the agreement 012 and 000045.
    EXPECT_EQ(static_cast<const TZvBancoBradescoSICOOB&>(b.Banco.BancoClass()).MontarNossoNumero(t), s("17012000045"));
    EXPECT_EQ(b.Banco.CalcularDigitoVerificador(t), Febraban({s("bradesco 917012000045")}).value(0));
    // a due date past the factor's first cycle takes the general factor, four digits
    t.Vencimento = QDate(2025, 3, 10);
    // Positions 6 to 9 hold the factor. The count restarted at 1000 on 22/02/2025, so 10/03/2025,
    // 16 days later, is 1016.
    EXPECT_EQ(b.Banco.MontarCodigoBarras(t).mid(5, 4), Febraban({s("fator 10032025")}).value(0));
    // Seven digits exceed the width of six, and the refusal comes as soon as Titulo sets the
    // number.
    EXPECT_THROW(Titulo(b, s("9"), s("1234567"), 10, QDate(2025, 3, 10)), TErroBoleto);
}

// Bic's remittance: two records a title with their sequences, the wallet "09" as "4", the
// protest instruction and days, the fine, the guarantor; what does not fit is refused by name.
TEST(BancosRegionais, RemessaBic)
{
    QTemporaryDir pasta;
    TDUDuRozide b;
    PreparaBradesco(b, T::cobBicBanco);
    b.LayoutRemessa = TZvLayoutRemessa::c400;
    b.DirArqRemessa = pasta.path();
    b.NomeArqRemessa = QStringLiteral("bic.rem");
    TZvTitulo& a = Titulo(b, s("9"), s("101"), 150.25, QDate(2025, 3, 10));
    // Thirty-five days fill both digits of the protest field, seen at 392-393 of the first record.
    a.DataProtesto = a.Vencimento.addDays(35);
    a.PercentualMulta = 2;
    a.Sacado.SacadoAvalista.NomeAvalista = s("AVALISTA LTDA");
    a.Sacado.SacadoAvalista.CNPJCPF = s("11.222.333/0001-81");
    TZvTitulo& o = Titulo(b, s("9"), s("102"), 160.25, QDate(2025, 4, 10));
    o.OcorrenciaOriginal = TZvTipoOcorrencia::toRemessaOutrasOcorrencias;
    const QStringList l = Le(Cnab::GerarRemessa(b, 7));
    // A header, two records for each of the two titles and a trailer. The first title is thus at
    // l[1] and l[2], the second at l[3] and l[4].
    ASSERT_EQ(l.size(), 6);
    for (int i = 0; i < l.size(); ++i)
        EXPECT_EQ(P(l[i], 395, 400).toInt(), i + 1);
    EXPECT_EQ(P(l[0], 1, 46), s("01REMESSA02COBRANCA       ") + s("1234567890") + s("       ") + s("019"));
    EXPECT_EQ(P(l[0], 77, 115), s("320BICBANCO       010325") + s("01600BPI") + s("0000007"));
    // The digit in the file covers the modality 019 and the number, and is a different reckoning
    // from the digit printed on the title.
    const QString dv = Febraban({s("bicarquivo 019000101")}).value(0);
    EXPECT_EQ(P(l[1], 1, 70), s("1" "02" "011222333000181" "1234567890") + QString(34, QLatin1Char(' ')) + s("0000101") + dv);
    // The second record repeats the title's identification and differs from the first in its type
    // at position 1.
    EXPECT_EQ(P(l[2], 2, 70), P(l[1], 2, 70));
    EXPECT_EQ(P(l[1], 108, 110), s("401"));
    // The protest instruction is "07" followed by "00"; its days are not here but at 392, as "35".
    EXPECT_EQ(P(l[1], 140, 160), s("32000900" "12N" "010325" "0700"));
    // The fine block is a code, the day after the due date and the value: "2", 110325 and 2% as
    // 200. A title without a fine has code "3" and zeros but still carries the date, as the second
    // title shows below.
    EXPECT_EQ(P(l[1], 353, 372), s("2" "110325" "0000000000200"));
    EXPECT_EQ(P(l[1], 392, 394), s("359"));
    EXPECT_EQ(P(l[2], 1, 1), s("2"));
    // The guarantor's document was given with punctuation; the record holds its digits alone,
    // padded to 15, with the type "02" of a company in front.
    EXPECT_EQ(P(l[2], 108, 164), s("AVALISTA LTDA").leftJustified(40) + s("02") + s("011222333000181"));
    EXPECT_EQ(P(l[3], 109, 110), s("31"));
    EXPECT_EQ(P(l[3], 157, 160), s("9999"));
    EXPECT_EQ(P(l[3], 353, 372), s("3" "110425" "0000000000000"));
    EXPECT_EQ(P(l[3], 392, 393), s("  "));
    // With no guarantor the type is left blank and the document is filled with zeros.
    EXPECT_EQ(P(l[4], 148, 164), s("  ") + QString(15, QLatin1Char('0')));

    // a protest of 120 days and a wallet of two digits do not fit their positions
    a.DataProtesto = a.Vencimento.addDays(120);
    EXPECT_TRUE(Mensagem([&] { Cnab::Registros(b, 1); }).contains(s("\"Dias de protesto\"")));
    // The date is cleared so that the build gets past the protest and is stopped by the wallet.
    // Wallet "09" has a one-character form, "4", and this one has none.
    a.DataProtesto = QDate();
    a.setCarteira(s("2"));
    EXPECT_TRUE(Mensagem([&] { Cnab::Registros(b, 1); }).contains(s("\"Carteira\"")));
    // no return file and no CNAB 240
    b.LayoutRemessa = TZvLayoutRemessa::c240;
    EXPECT_TRUE(Mensagem([&] { Cnab::Registros(b, 1); }).contains(s("GerarRemessa240")));
    b.LayoutRemessa = TZvLayoutRemessa::c400;
    TDUDuRozide lido;
    PreparaBradesco(lido, T::cobBicBanco);
    lido.NomeArqRetorno = Retorno(pasta.filePath(QStringLiteral("bic.ret")), b, s("237"));
    // Writing the file works, but Bic has no reader, so the attempt must end in an error that
    // names the missing operation.
    const QString sLeitura = Mensagem([&] { Cnab::LerRetorno(lido); });
    EXPECT_TRUE(sLeitura.contains(s("LerRetorno400"))) << sLeitura.toStdString();
    EXPECT_EQ(Cnab::TipoOCorrenciaToCod(lido, TZvTipoOcorrencia::toRetornoTituloPagamentoCancelado), s("22"));
    EXPECT_EQ(Cnab::TipoOCorrenciaToCod(lido, TZvTipoOcorrencia::toRetornoOutrasOcorrencias), s("01"));
    EXPECT_EQ(Cnab::TipoOCorrenciaToCod(lido, TZvTipoOcorrencia::toRetornoBaixado), QString());
}

// Sicoob through Bradesco: the message record only with a second line, and the return file of
// 756 read by the bank's table with its reasons.
TEST(BancosRegionais, RemessaERetornoSicoobViaBradesco)
{
    QTemporaryDir pasta;
    TDUDuRozide b;
    PreparaBradesco(b, T::cobBradescoSICOOB);
    b.LayoutRemessa = TZvLayoutRemessa::c400;
    b.DirArqRemessa = pasta.path();
    b.NomeArqRemessa = QStringLiteral("sicoob.rem");
    TZvTitulo& um = Titulo(b, s("9"), s("101"), 150.25, QDate(2025, 3, 10));
    um.DataProtesto = um.Vencimento.addDays(5);
    TZvTitulo& tres = Titulo(b, s("9"), s("102"), 160.25, QDate(2025, 4, 10));
    // The first line stays in the title's own record; the second and third fill the extra record,
    // 80 characters each. The first title has a single line and gets no extra record, hence the
    // five records counted below.
    tres.Mensagem = {s("LINHA 1"), s("LINHA 2"), s("LINHA 3")};
    tres.EspecieDoc = s("OU");
    const QStringList l = Le(Cnab::GerarRemessa(b, 3));
    ASSERT_EQ(l.size(), 5);
    for (int i = 0; i < l.size(); ++i)
        EXPECT_EQ(P(l[i], 395, 400).toInt(), i + 1);
    // Agency and its digit, 0057 and 1, are padded with zeros to 13, followed by the seven digits
    // of the beneficiary's code.
    EXPECT_EQ(P(l[0], 27, 46), s("0000000000571") + s("7654321"));
    EXPECT_EQ(P(l[0], 77, 117), s("756BANCOOB        010325") + s("        SX0000003"));
    EXPECT_EQ(P(l[1], 21, 37), s("0000000571") + s("7654321"));
    // The year 25, the agreement 012 and the number 000101, with the digit right after them. The
    // component's own digit will do here, since the bar code test compares it with the script.
    EXPECT_EQ(P(l[1], 71, 82), s("25012000101") + b.Banco.CalcularDigitoVerificador(um));
    EXPECT_EQ(P(l[1], 157, 160), s("0605"));
    // The address is put together from street, number, district, city and state, with a space
    // between them, and padded to 40.
    EXPECT_EQ(P(l[1], 275, 314), s("RUA A 10 CENTRO FORTALEZA CE").leftJustified(40));
    EXPECT_EQ(P(l[1], 148, 149), s("12"));
    // The kind "OU" is written as "99", where the first title's "DS" is "12".
    EXPECT_EQ(P(l[2], 148, 149), s("99"));
    EXPECT_EQ(P(l[3], 1, 1), s("2"));
    EXPECT_EQ(P(l[3], 2, 161), s("LINHA 2").leftJustified(80) + s("LINHA 3").leftJustified(80));
    EXPECT_EQ(P(l[3], 162, 369), QString(205, QLatin1Char(' ')) + s("009"));

    // the return: liquidated with its credit date, rejected without a reason, confirmed
    TDUDuRozide banco;
    PreparaBradesco(banco, T::cobBradescoSICOOB);
    banco.LayoutRemessa = TZvLayoutRemessa::c400;
    const char* ocorrencias[] = {"06", "03", "02"};
    for (int i = 0; i < 3; ++i) {
        TZvTitulo& t = Titulo(banco, s("9"), QString::number(500 + i), 100 + i, QDate(2025, 3, 10));
        t.OcorrenciaRetorno = s(ocorrencias[i]);
        t.ValorRecebido = i == 0 ? TMoeda::DeReais(100.07) : TMoeda();
        t.DataOcorrencia = QDate(2025, 3, 11);
        t.DataCredito = i == 0 ? QDate(2025, 3, 12) : QDate();
    }
    TDUDuRozide lido;
    PreparaBradesco(lido, T::cobBradescoSICOOB);
    lido.NomeArqRetorno = Retorno(pasta.filePath(QStringLiteral("sicoob.ret")), banco, s("756"));
    Cnab::LerRetorno(lido);
    ASSERT_EQ(lido.ListadeBoletos.Count(), 3);
    EXPECT_EQ(lido.Banco.TipoCobranca(), T::cobBradescoSICOOB);
    // The file holds the long number, but the component's width must still be six after the
    // reading, so that a title added later is padded correctly.
    EXPECT_EQ(lido.Banco.TamanhoMaximoNossoNum(), 6);
    const TZvTitulo& liquidado = lido.ListadeBoletos[0];
    // Just the six digits of the title come back; year and agreement are taken off.
    EXPECT_EQ(liquidado.NossoNumero(), s("000500"));
    EXPECT_EQ(liquidado.Carteira(), s("09"));
    EXPECT_EQ(liquidado.OcorrenciaOriginal, TZvTipoOcorrencia::toRetornoLiquidado);
    EXPECT_EQ(liquidado.ValorRecebido.Centavos(), 10007);
    EXPECT_EQ(liquidado.DataCredito, QDate(2025, 3, 12));
    EXPECT_EQ(lido.ListadeBoletos[1].DescricaoMotivoRejeicaoComando, QStringList{s("Sem Motivo")});
    EXPECT_EQ(lido.ListadeBoletos[2].DescricaoMotivoRejeicaoComando, QStringList{s("00-Ocorrencia aceita")});
    EXPECT_FALSE(lido.ListadeBoletos[1].DataCredito.isValid());
    // The kind of occurrence is half of the key: reason 0 has a text of its own for one kind of
    // write-off and the general text for the other.
    EXPECT_EQ(Cnab::MotivoBradescoSicoob(TZvTipoOcorrencia::toRetornoBaixadoInstAgencia, 0), s("00-Baixa Comandada"));
    EXPECT_EQ(Cnab::MotivoBradescoSicoob(TZvTipoOcorrencia::toRetornoBaixadoViaArquivo, 0), s("00 - Outros Motivos"));
    EXPECT_EQ(Cnab::MotivoBradescoSicoob(TZvTipoOcorrencia::toRetornoDebitoTarifas, 12), s("12 - Outros Motivos"));
    EXPECT_EQ(Cnab::MotivoBradescoSicoob(TZvTipoOcorrencia::toRetornoDebitoTarifas, 4), s("04-Tarifa de protesto"));
    EXPECT_EQ(Cnab::TipoOCorrenciaToCod(lido, TZvTipoOcorrencia::toRetornoOcorrenciasDoSacado), QString());

    // a file of Bradesco's own number is not Sicoob's
    TDUDuRozide outro;
    PreparaBradesco(outro, T::cobBradescoSICOOB);
    // Bar codes carry 237, but the return file has to name 756. The same titles under the other
    // number are refused.
    outro.NomeArqRetorno = Retorno(pasta.filePath(QStringLiteral("237.ret")), banco, s("237"));
    EXPECT_EQ(Mensagem([&] { Cnab::LerRetorno(outro); }), s("Arquivo de retorno de banco diferente do Cedente"));
}

} // namespace bancos_regionais_teste

namespace bancos_regionais_teste {

void PreparaSafra(TDUDuRozide& b, T tipo)
{
    // The 14 digits of the company code identify the beneficiary in Safra's headers, while agency
    // and account stay as Prepara set them.
    Prepara(b, tipo);
    b.Cedente.CodigoCedente = s("58300071829364");
}

// Safra's digit (remainder 0 "1", 1 "0") and Safra through Bradesco's against the script, their
// free fields by position and every bar code through the general digit and typed line rebuild.
TEST(BancosRegionais, SafraDigitosECodigosDeBarras)
{
    QStringList comandos;
    for (int n = 1; n <= 40; ++n) {
        const QString nn = QString::number(n * 7919 % 1000000);
        // Two commands for each number, so even indexes are Safra's with 9 digits and odd ones are
        // through Bradesco, with the wallet 09 in front of 11 digits.
        comandos << s("safra ") + nn.rightJustified(9, QLatin1Char('0')) << s("bradesco 09") + nn.rightJustified(11, QLatin1Char('0'));
    }
    const QStringList r = Febraban(comandos);
    ASSERT_EQ(r.size(), comandos.size());
    QStringList confere, linhas;
    QSet<QString> especiais;
    for (int i = 0; i < comandos.size(); ++i) {
        const bool bBradesco = i % 2 == 1;
        SCOPED_TRACE(comandos[i].toStdString());
        TDUDuRozide b;
        PreparaSafra(b, bBradesco ? T::cobSafraBradesco : T::cobBancoSafra);
        // The number is recovered from the command itself, which keeps the two from drifting
        // apart. Taking the last 11 characters drops the wallet: "0900000007919" gives
        // "00000007919".
        const QString nn = comandos[i].section(QLatin1Char(' '), 1).right(bBradesco ? 11 : 9);
        TZvTitulo& t = Titulo(b, bBradesco ? s("9") : s("1"), nn, 10.0 + i * 13.7, QDate(2025, 2, 10).addDays(i * 7));
        const QString dv = b.Banco.CalcularDigitoVerificador(t);
        EXPECT_EQ(dv, r[i]);
        if (!bBradesco && (dv == s("1") || dv == s("0")))
            especiais << dv;
        const QString cb = b.Banco.MontarCodigoBarras(t);
        ASSERT_EQ(cb.size(), 44);
        confere << s("confere ") + cb;
        linhas << s("OK ") + b.Banco.MontarLinhaDigitavel(cb, t);
        if (bBradesco) {
            EXPECT_EQ(cb.left(3), s("237"));
            // Agency 4, wallet 2, number 11, account 7 and a final zero make the 25 digits of
            // Bradesco's free field.
            EXPECT_EQ(cb.mid(19), s("0057" "09") + nn + s("1234567" "0"));
            EXPECT_EQ(b.Banco.MontarCampoNossoNumero(t), s("09/") + nn + QLatin1Char('-') + dv);
        } else {
            EXPECT_EQ(cb.left(3), s("422"));
            // Safra's 25 digits are "7", agency 4 and its digit, account 8 and its digit, number 9
            // and a final "2".
            EXPECT_EQ(cb.mid(19), s("7" "0057" "1" "01234567" "8") + nn + s("2"));
            EXPECT_EQ(b.Banco.MontarCampoNossoNumero(t), nn + QLatin1Char('-') + dv);
            EXPECT_EQ(b.Banco.MontarCampoCodigoCedente(t), s("00057/58300-0"));
        }
    }
    EXPECT_EQ(especiais.size(), 2);
    EXPECT_EQ(Febraban(confere), linhas);
    TDUDuRozide b;
    PreparaSafra(b, T::cobBancoSafra);
    EXPECT_EQ(Mensagem([&] { Titulo(b, s("1"), s("1234567890"), 10, QDate(2025, 3, 10)); }), s("Tamanho Máximo do Nosso Número é: 9"));
}

// The two remittances: Safra's own (agency and account, the number in eight with its digit, the
// third instruction, the payer's letters as given) and through Bradesco (the company code, the
// number of 11 in nine, the protest days as third instruction, the CEP's digits, the guarantor).
TEST(BancosRegionais, RemessasSafra)
{
    QTemporaryDir pasta;
    TDUDuRozide b;
    PreparaSafra(b, T::cobBancoSafra);
    b.LayoutRemessa = TZvLayoutRemessa::c400;
    b.DirArqRemessa = pasta.path();
    b.NomeArqRemessa = QStringLiteral("safra.rem");
    TZvTitulo& a = Titulo(b, s("1"), s("101"), 150.25, QDate(2025, 3, 10));
    // The two titles differ in the third instruction. With one given, the record has it at 106-107
    // as "02" and the second instruction's place holds "10"; without it, 106-107 is "00" and the
    // "05" stays.
    a.Instrucao2 = s("05");
    a.Instrucao3 = s("2");
    a.Sacado.NomeSacado = s("José da Silva");
    TZvTitulo& o = Titulo(b, s("1"), s("102"), 160.25, QDate(2025, 4, 10));
    o.Instrucao2 = s("05");
    const QStringList l = Le(Cnab::GerarRemessa(b, 7));
    ASSERT_EQ(l.size(), 4);
    for (int i = 0; i < l.size(); ++i)
        EXPECT_EQ(P(l[i], 395, 400).toInt(), i + 1);
    EXPECT_EQ(P(l[0], 1, 46), s("01REMESSA01COBRANCA       ") + s("58300071829364") + s("      "));
    EXPECT_EQ(P(l[0], 77, 100), s("422BANCO SAFRA    010325"));
    EXPECT_EQ(P(l[0], 392, 394), s("007"));
    const QString& d = l[1];
    EXPECT_EQ(P(d, 1, 31), s("1" "02" "11222333000181" "0057" "1" "01234567" "8"));
    // The record has eight positions for a number of nine, so a leading zero is dropped. The digit
    // is still the one reckoned over all nine.
    EXPECT_EQ(P(d, 63, 71), s("00000101") + Febraban({s("safra 000000101")}).value(0));
    EXPECT_EQ(P(d, 102, 110), s("000 02101"));
    EXPECT_EQ(P(d, 140, 160), s("42200000" "09N" "010325" "0010"));
    EXPECT_EQ(P(d, 235, 274), s("JOSE DA SILVA").leftJustified(40));
    EXPECT_EQ(P(d, 389, 394), s("422007"));
    EXPECT_EQ(P(l[2], 106, 107), s("00"));
    EXPECT_EQ(P(l[2], 157, 160), s("0005"));

    TDUDuRozide v;
    PreparaSafra(v, T::cobSafraBradesco);
    v.LayoutRemessa = TZvLayoutRemessa::c400;
    TZvTitulo& p = Titulo(v, s("9"), s("12345"), 150.25, QDate(2025, 3, 10));
    p.Instrucao2 = s("10");
    p.DataProtesto = p.Vencimento.addDays(15);
    // Lower case on purpose: the kind must be recognised all the same and written as "01".
    p.EspecieDoc = s("dm");
    p.Sacado.CEP = s("04567-890");
    p.Sacado.SacadoAvalista.NomeAvalista = s("Avalista");
    TZvTitulo& q = Titulo(v, s("9"), s("12346"), 150.25, QDate(2025, 3, 10));
    // Both titles have a protest date, but just the one with instruction "10" gets its days at
    // 106-107, "15" against "00".
    q.Instrucao2 = s("06");
    q.DataProtesto = q.Vencimento.addDays(15);
    q.Sacado.CEP = s("12345");
    const QStringList w = Cnab::Registros(v, 8);
    ASSERT_EQ(w.size(), 4);
    EXPECT_EQ(P(w[0], 77, 94), s("422SAFRA          "));
    EXPECT_EQ(P(w[1], 18, 31), s("58300071829364"));
    // The number is held in 11 digits, 00000012345, and loses two leading zeros to fit in nine.
    // The last check of the test uses 11 digits with none to lose, and it is refused.
    EXPECT_EQ(P(w[1], 63, 71), s("000012345"));
    EXPECT_EQ(P(w[1], 106, 110), s("15" "9" "01"));
    EXPECT_EQ(P(w[1], 148, 149), s("01"));
    EXPECT_EQ(P(w[1], 327, 334), s("04567890"));
    EXPECT_EQ(P(w[1], 352, 381), s("AVALISTA").leftJustified(30));
    EXPECT_EQ(P(w[1], 392, 394), s("008"));
    EXPECT_EQ(P(w[2], 106, 107), s("00"));
    // A CEP that is too short is filled with zeros on the right, which keeps its first digits as
    // the region: "12345" gives "12345000".
    EXPECT_EQ(P(w[2], 327, 334), s("12345000"));
    // eleven digits do not fit the nine
    q.setNossoNumero(s("12345678901"));
    EXPECT_TRUE(Mensagem([&] { Cnab::Registros(v, 8); }).contains(s("\"Nosso número\"")));
}

// Both Safra returns built from their tables: the reason at 105 (Safra's own under occurrence 03
// only), the credit date, a file of another bank refused naming Safra, the beneficiary from the
// company code.
TEST(BancosRegionais, RetornosSafra)
{
    QTemporaryDir pasta;
    for (const bool bBradesco : {false, true}) {
        SCOPED_TRACE(bBradesco);
        const T tipo = bBradesco ? T::cobSafraBradesco : T::cobBancoSafra;
        TDUDuRozide banco;
        PreparaSafra(banco, tipo);
        banco.LayoutRemessa = TZvLayoutRemessa::c400;
        const char* ocorrencias[] = {"06", "03", "03", "02"};
        // The two rejections have a reason that Safra's table lists, 042, and one that it does
        // not, 200. The paid title has none, and the confirmed one has 001, which counts only
        // through Bradesco.
        const char* motivos[] = {"", "042", "200", "001"};
        for (int i = 0; i < 4; ++i) {
            TZvTitulo& t = Titulo(banco, bBradesco ? s("9") : s("1"), QString::number(700 + i), 100 + i, QDate(2025, 3, 10));
            t.OcorrenciaRetorno = s(ocorrencias[i]);
            t.MotivoRejeicaoComando = {s(motivos[i])};
            t.ValorRecebido = i == 0 ? TMoeda::DeReais(100.07) : TMoeda();
            t.DataOcorrencia = QDate(2025, 3, 11);
            t.DataCredito = i == 0 ? QDate(2025, 3, 12) : QDate();
        }
        TDUDuRozide lido;
        PreparaSafra(lido, tipo);
        lido.NomeArqRetorno = Retorno(pasta.filePath(QStringLiteral("safra%1.ret").arg(bBradesco)), banco, s("422"));
        Cnab::LerRetorno(lido);
        ASSERT_EQ(lido.ListadeBoletos.Count(), 4);
        // Both files name 422, but the component set to Bradesco must keep 237, the number that
        // its bar codes need.
        EXPECT_EQ(lido.Banco.Numero(), bBradesco ? 237 : 422);
        const TZvTitulo& liquidado = lido.ListadeBoletos[0];
        EXPECT_EQ(liquidado.NossoNumero(), banco.ListadeBoletos[0].NossoNumero());
        EXPECT_EQ(liquidado.OcorrenciaOriginal, TZvTipoOcorrencia::toRetornoLiquidado);
        EXPECT_EQ(liquidado.DataCredito, QDate(2025, 3, 12));
        EXPECT_EQ(liquidado.ValorRecebido.Centavos(), 10007);
        EXPECT_TRUE(liquidado.MotivoRejeicaoComando.isEmpty());
        // The same code gives two texts: Safra's own table knows 042, while the one used through
        // Bradesco does not and falls back to the general text.
        const QString t42 = bBradesco ? s("042 - Outros Motivos") : s("042 - ESPÉCIE DE TÍTULO INVÁLIDO");
        EXPECT_EQ(lido.ListadeBoletos[1].MotivoRejeicaoComando, QStringList{s("042")});
        EXPECT_EQ(lido.ListadeBoletos[1].DescricaoMotivoRejeicaoComando, QStringList{t42});
        EXPECT_EQ(lido.ListadeBoletos[2].DescricaoMotivoRejeicaoComando, QStringList{s("200 - Outros Motivos")});
        // a confirmed entry carries a reason only through Bradesco
        EXPECT_EQ(lido.ListadeBoletos[3].DescricaoMotivoRejeicaoComando,
                  bBradesco ? QStringList{s("001-Moeda Invalida")} : QStringList());
        EXPECT_EQ(Cnab::TipoOCorrenciaToCod(lido, TZvTipoOcorrencia::toRetornoBaixaAutomatica), s("09"));
        EXPECT_EQ(Cnab::TipoOCorrenciaToCod(lido, TZvTipoOcorrencia::toRetornoBaixado), QString());

        TDUDuRozide outro;
        PreparaSafra(outro, tipo);
        // The refusal holds through Bradesco too, even though 237 is then the component's own
        // number: the file must come from Safra, 422.
        outro.NomeArqRetorno = Retorno(pasta.filePath(QStringLiteral("237_%1.ret").arg(bBradesco)), banco, s("237"));
        const QString m = Mensagem([&] { Cnab::LerRetorno(outro); });
        EXPECT_FALSE(m.isEmpty());
        EXPECT_EQ(outro.Banco.Numero(), bBradesco ? 237 : 422);
    }
    // through Bradesco the company code tells agency and account
    TDUDuRozide banco;
    PreparaSafra(banco, T::cobSafraBradesco);
    banco.LayoutRemessa = TZvLayoutRemessa::c400;
    Titulo(banco, s("9"), s("1"), 10, QDate(2025, 3, 10)).OcorrenciaRetorno = s("02");
    const QString arq = Retorno(pasta.filePath(QStringLiteral("codigo.ret")), banco, s("422"));
    QFile f(arq);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    QByteArray bytes = f.readAll();
    // Offset 26 is position 27, and the 14 characters fill blanks of the header, so the record's
    // length does not change.
    bytes.replace(26, 14, "58300071829364");
    f.seek(0);
    f.write(bytes);
    f.close();
    TDUDuRozide lido;
    PreparaSafra(lido, T::cobSafraBradesco);
    // The beneficiary's code must differ from the one in the file for the first reading to be
    // refused; the second may take it from the file.
    lido.Cedente.CodigoCedente = s("1");
    lido.NomeArqRetorno = arq;
    EXPECT_FALSE(Mensagem([&] { Cnab::LerRetorno(lido); }).isEmpty());
    Cnab::LerRetorno(lido, true);
    // The code 58300071829364 is taken apart: 583 becomes agency "0583", the last digit 4 is the
    // account's digit, and the seven before it, 7182936, are the account.
    EXPECT_EQ(lido.Cedente.Agencia(), s("0583"));
    EXPECT_EQ(lido.Cedente.Conta(), s("7182936"));
    EXPECT_EQ(lido.Cedente.ContaDigito, s("4"));
    EXPECT_EQ(lido.Banco.Numero(), 237);
}

} // namespace bancos_regionais_teste
