// The periphery banks (Cecred, Mercantil, BRB, Banco da Amazônia, Banestes, Banrisul) without a
// database:
// the ASBACE key and the our-number digits against the independent reckoning of
// tests/fixtures/boletos/asbace; every bar code through FEBRABAN's general digit and typed line
// (tests/fixtures/boletos/febraban.py); their records by position; returns built from each bank's
// own return tables (and Banco do Brasil's, Bradesco's and Itaú's) read back through the real
// reader with their occurrence and reason texts.
#include "core/Utf8.h"
#include "layouts/boleto/Bancos.h"
#include "layouts/cnab/Arquivo.h"
#include "layouts/cnab/Bancos.h"
#include "support/Febraban.h"

#include <QDir>
#include <QSet>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace bancos_norte_sul_teste {

using O = TZvTipoOcorrencia;
using T = TZvTipoCobranca;

// Sets up one beneficiary per bank and a fixed clock; the date and time 01/03/2025 08:30:15
// reappear in the expected headers. It must come before Titulo, because some banks need the
// account or the agreement as soon as a title gets its number. The common digits are set before
// the switch so that a bank's case can replace them, as BRB's does with the account digit.
void Prepara(TDUDuRozide& b, T tipo)
{
    b.Banco.setTipoCobranca(tipo);
    b.Cedente.setTipoInscricao(TZvPessoa::pJuridica);
    b.Cedente.setCNPJCPF(s("11.222.333/0001-81"));
    b.Cedente.Nome = s("OFICINA SÃO JOÃO LTDA");
    b.Cedente.AgenciaDigito = s("1");
    b.Cedente.ContaDigito = s("5");
    b.Agora = QDateTime(QDate(2025, 3, 1), QTime(8, 30, 15));
    switch (tipo) {
    // The printed number of this bank starts with the account and its digit in eight positions:
    // 1234 and 5 give 00012345, followed by the title's number in nine.
    case T::cobBancoCECRED:
        b.Cedente.setAgencia(s("0101"));
        b.Cedente.setConta(s("1234"));
        b.Cedente.Convenio = s("123456");
        b.Cedente.Modalidade = s("19");
        break;
    case T::cobBancoMercantil:
        b.Cedente.setAgencia(s("0001"));
        b.Cedente.setConta(s("12345"));
        b.Cedente.CodigoCedente = s("987654");
        b.Cedente.Modalidade = s("22");
        break;
    // These values fill the first part of the ASBACE key: 000, agency 075, account 250430 with
    // digit 1, then modality 1. The number, the bank's 070 and the two check digits complete the
    // 25 positions.
    case T::cobBRB:
        b.Cedente.setAgencia(s("075"));
        b.Cedente.setConta(s("250430"));
        b.Cedente.ContaDigito = s("1");
        b.Cedente.Modalidade = s("1");
        break;
    case T::cobBanrisul:
        b.Cedente.setAgencia(s("1102"));
        b.Cedente.setConta(s("0601234"));
        b.Cedente.CodigoCedente = s("900015046"); // seven digits and their two check digits
        b.Cedente.Convenio = s("1102900015046");
        break;
    case T::cobBancoDaAmazonia:
        b.Cedente.setAgencia(s("012"));
        b.Cedente.setConta(s("54321"));
        b.Cedente.Convenio = s("4321");
        break;
    // Used for Banestes and for the other banks of the return tests. Those tests add what their
    // bank still needs, such as an account of eleven digits, an agreement or a beneficiary code.
    default:
        b.Cedente.setAgencia(s("101"));
        b.Cedente.setConta(s("1234"));
        break;
    }
}

// A complete title with payer, so that whole records can be compared. Names have accents and the
// CPF has punctuation on purpose of the expectations: the files must show JOSE DA SILVA, BELEM and
// 11144477735. The call throws TErroBoleto when the bank refuses the number or lacks a field
// needed for it.
TZvTitulo& Titulo(TDUDuRozide& b, const QString& carteira, const QString& nn, double valor = 150.0,
                  QDate venc = QDate(2025, 3, 20))
{
    TZvTitulo& t = b.CriarTituloNaLista();
    t.setCarteira(carteira);
    t.setNossoNumero(nn);
    t.ValorDocumento = TMoeda::DeReais(valor);
    t.Vencimento = venc;
    t.DataDocumento = QDate(2025, 3, 1);
    t.NumeroDocumento = s("NF-77");
    t.Sacado.NomeSacado = s("JOSÉ DA SILVA");
    t.Sacado.CNPJCPF = s("111.444.777-35");
    t.Sacado.Logradouro = s("RUA DAS FLORES");
    t.Sacado.Numero = s("10");
    t.Sacado.Bairro = s("CENTRO");
    t.Sacado.Cidade = s("BELÉM");
    t.Sacado.UF = s("PA");
    t.Sacado.CEP = s("66010000");
    return t;
}

// The keys of calculo.py: a plain one, one whose remainder 1 raises D1, one whose D1 9 becomes 0.
TEST(BancosNorteSul, ChaveAsbaceDoCalculoIndependente)
{
    // D1 is modulo 10 over the 23 digits; D2 is modulo 11 over those plus D1, with weights 2 to 7.
    // In the second row D1 is 2 and the sum 199 leaves remainder 1, for which there is no D2;
    // raising D1 to 3 gives 201, remainder 3, so D2 is 8 and the key ends in 38.
    const struct {
        const char* base;
        const char* chave;
    } casos[] = {
        {"00007525043011000001070", "0000752504301100000107007"},
        {"00007525043011000009070", "0000752504301100000907038"}, // D1 2 raised to 3
        {"00007525043011000010070", "0000752504301100001007006"}, // D1 9 raised to 0
        {"00223183000000012344021", "0022318300000001234402148"},
        {"00000262000000012344021", "0000026200000001234402106"},
    };
    // The function returns the two digits alone, so the base is put in front of them to compare
    // all 25 positions.
    for (const auto& c : casos)
        EXPECT_EQ(s(c.base) + ChaveAsbace::Digitos(s(c.base)), s(c.chave)) << c.base;

    TDUDuRozide brb;
    Prepara(brb, T::cobBRB);
    TZvTitulo& t = Titulo(brb, s("1"), s("9"));
    EXPECT_EQ(t.NossoNumero().size(), 12);
    // Everything after index 19 is the free field, which for this bank is the key itself: the
    // number 9 gives the second row of the table above.
    EXPECT_EQ(brb.Banco.MontarCodigoBarras(t).mid(19), s("0000752504301100000907038"));
    EXPECT_EQ(brb.Banco.MontarCampoNossoNumero(t), s("100000907038")); // the raised D1 printed
    EXPECT_EQ(brb.Banco.MontarCampoCodigoCedente(t), s("000-075.250.430-1"));
    // Cleared on a title that has already produced a bar code, which shows that the field is
    // checked on each build and not when the title is created.
    brb.Cedente.Modalidade.clear();
    try {
        brb.Banco.MontarCodigoBarras(t);
        FAIL();
    } catch (const TErroBoleto& e) {
        EXPECT_EQ(e.Mensagem(), s("Campo Modalidade não informado, impossivel continuar."));
    }

    TDUDuRozide ban;
    Prepara(ban, T::cobBanestes);
    // The key takes the account in eleven digits, without its separate digit: 00223183,
    // 00000001234, 4, 021 and then the check digits 48.
    ban.Cedente.setConta(s("00000001234"));
    TZvTitulo& u = Titulo(ban, s("2"), s("223183"));
    EXPECT_EQ(ban.Banco.MontarCodigoBarras(u).mid(19), s("0022318300000001234402148"));
    // ASBACE() belongs to the bank's own class, hence the cast, which is valid only while the
    // selected type is cobBanestes. The method takes no title, so it is called right after the bar
    // code of u has been built; it shows the same key in groups of four.
    EXPECT_EQ(static_cast<const TZvBancoBanestes&>(ban.Banco.BancoClass()).ASBACE(), s("0022 3183 0000 0001 2344 0214 8"));
    EXPECT_EQ(ban.Banco.MontarCampoNossoNumero(u), s("00223183-21"));
    ban.Cedente.Modalidade = s("12"); // a key of 24 digits would shift the bar code
    EXPECT_THROW(ban.Banco.MontarCodigoBarras(u), TErroBoleto);
}

TEST(BancosNorteSul, DigitosECodigosDeBarrasConferem)
{
    // An empty digit means that the digit is not compared for that row: BRB's check digits are the
    // last two of its printed number, 81 for the number 3. For Banco da Amazônia the number 5
    // gives a ten, which is written as X.
    const struct {
        T tipo;
        const char* carteira;
        const char* nn;
        const char* digito;
        const char* campo; // the printed our-number
    } casos[] = {
        {T::cobBancoCECRED, "1", "42", "7", "00012345000000042"},
        {T::cobBancoCECRED, "1", "1", "1", "00012345000000001"}, // remainder 10
        {T::cobBancoMercantil, "1", "123", "6", "2201000123" "6"},
        {T::cobBancoDaAmazonia, "1", "123", "5", "0000000000000123.5"},
        {T::cobBancoDaAmazonia, "1", "5", "X", "0000000000000005.X"},
        {T::cobBanestes, "2", "1", "91", "00000001-91"},
        {T::cobBanestes, "2", "12345678", "90", "12345678-90"},
        {T::cobBRB, "1", "3", "", "100000307081"},
    };
    QStringList confere, linhas;
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.nn) + " " + std::to_string(int(c.tipo)));
        TDUDuRozide b;
        Prepara(b, c.tipo);
        if (c.tipo == T::cobBanestes)
            b.Cedente.setConta(s("00000001234"));
        TZvTitulo& t = Titulo(b, s(c.carteira), s(c.nn));
        // The bare if tests the first character of the C string, so the row with "" is skipped.
        if (*c.digito)
            EXPECT_EQ(b.Banco.CalcularDigitoVerificador(t), s(c.digito));
        EXPECT_EQ(b.Banco.MontarCampoNossoNumero(t), s(c.campo));
        const QString cb = b.Banco.MontarCodigoBarras(t);
        ASSERT_EQ(cb.size(), 44);
        // The first three digits are compared as a number, because Numero() returns an int: "003"
        // and 3 must match.
        EXPECT_EQ(cb.left(3).toInt(), b.Banco.Numero());
        confere << s("confere ") + cb;
        linhas << s("OK ") + b.Banco.MontarLinhaDigitavel(cb, t);
    }
    // The eight bar codes are checked by the script in one call. Its answers must repeat, in
    // order, the typed lines that the component built.
    EXPECT_EQ(Febraban(confere), linhas);

    // Banco da Amazônia's digit checks the number it prints, not the leading zeros of the field
    TDUDuRozide a;
    Prepara(a, T::cobBancoDaAmazonia);
    QSet<QString> vistos;
    // Twelve different numbers should produce many different digits. If the calculation looked at
    // the leading zeros of the sixteen-digit field instead of the number's own digits, the set
    // would stay small and the check below would fail.
    for (int n = 1; n <= 12; ++n)
        vistos << a.Banco.CalcularDigitoVerificador(Titulo(a, s("1"), QString::number(n)));
    EXPECT_GT(vistos.size(), 5);
    // an agreement of seven: a number of ten digits printed without its digit
    a.Cedente.Convenio = s("1234567");
    TZvTitulo& t7 = Titulo(a, s("1"), s("77"));
    EXPECT_EQ(a.Banco.MontarCampoNossoNumero(t7), s("0000000077"));
    a.Cedente.Convenio.clear();
    try {
        Titulo(a, s("1"), s("1"));
        FAIL();
    } catch (const TErroBoleto& e) {
        EXPECT_EQ(e.Mensagem(), s("Banco da Amazonia requer que o número do convênio seja informado."));
    }
    // Prepara is skipped here so that the account stays empty; the title's number cannot be formed
    // without it and Titulo itself throws.
    TDUDuRozide cec;
    cec.Banco.setTipoCobranca(T::cobBancoCECRED);
    try {
        Titulo(cec, s("1"), s("1"));
        FAIL();
    } catch (const TErroBoleto& e) {
        EXPECT_EQ(e.Mensagem(), s("Banco Cecred requer que a Conta seja informada."));
    }
}

// A value wider than the bank's field is refused by the field's name, never cut into another
// beneficiary's bar code.
TEST(BancosNorteSul, CamposQueNaoCabemSaoRecusadosPeloNome)
{
    // Each row holds a small change that makes one field a digit or more too wide, and the
    // complete message, which must name the bank, the field, its limit and the refused value.
    const struct {
        T tipo;
        std::function<void(TDUDuRozide&)> muda;
        const char* mensagem;
    } casos[] = {
        {T::cobBancoCECRED, [](TDUDuRozide& b) { b.Cedente.Convenio = s("1234567"); },
         "Banco Cecred requer que o campo Convênio tenha no máximo 6 dígitos: \"1234567\"."},
        {T::cobBancoMercantil, [](TDUDuRozide& b) { b.Cedente.CodigoCedente = s("1234567890"); },
         "Banco Mercantil requer que o campo Código do Cedente tenha no máximo 9 dígitos: \"1234567890\"."},
        {T::cobBRB, [](TDUDuRozide& b) { b.Cedente.setAgencia(s("1075")); },
         "BRB requer que o campo Agência tenha no máximo 3 dígitos: \"1075\"."},
        {T::cobBancoDaAmazonia, [](TDUDuRozide& b) { b.Cedente.AgenciaDigito = s("12"); },
         "Banco da Amazônia requer que o campo Dígito da Agência tenha no máximo 1 dígitos: \"12\"."},
        {T::cobBanestes, [](TDUDuRozide& b) { b.Cedente.setConta(s("123456789012")); },
         "Banestes requer que o campo Conta tenha no máximo 11 dígitos: \"123456789012\"."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mensagem);
        TDUDuRozide b;
        Prepara(b, c.tipo);
        // The title is built while the beneficiary is still valid, and the field is widened
        // afterwards. In the other order the number's setter, which also reads the beneficiary for
        // some banks, could throw first and outside the try block.
        TZvTitulo& t = Titulo(b, s("1"), s("7"));
        c.muda(b);
        try {
            b.Banco.MontarCodigoBarras(t);
            FAIL();
        } catch (const TErroBoleto& e) {
            EXPECT_EQ(e.Mensagem(), s(c.mensagem));
        }
    }
}

// Each file: every record of its width, CR LF after each, the sequence and the counts.
QStringList Escreve(TDUDuRozide& b, const QString& pasta)
{
    b.DirArqRemessa = pasta;
    b.NomeArqRemessa = QStringLiteral("remessa.rem");
    // GerarRemessa returns the path of the file it wrote. The 7 is the file's sequence number and
    // reappears as 000007 in the CNAB 240 header of Banrisul. Callers that share a folder reuse
    // the same file name, so each call replaces the previous contents.
    QFile f(Cnab::GerarRemessa(b, 7));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    QStringList l = QString::fromLatin1(bytes).split(s("\r\n"));
    l.removeLast();
    return l;
}

TEST(BancosNorteSul, RegistrosDasRemessas)
{
    QTemporaryDir pasta;
    {   // Cecred: a title record and its fine record per title, in sequence
        // Three titles that differ in one respect each: the first has the vendor mark, a protest
        // and a fine, the second is a write-off, the third is plain. The fine record is written
        // even without a fine, so the file has 1 + 2·3 + 1 = 8 lines.
        TDUDuRozide b;
        Prepara(b, T::cobBancoCECRED);
        TZvTitulo& t = Titulo(b, s("17"), s("42"));
        t.CaracTitulo = TZvCaracTitulo::tcVendor;
        t.DataProtesto = t.Vencimento.addDays(5);
        t.PercentualMulta = 2.5;
        t.DataMoraJuros = t.Vencimento;
        TZvTitulo& u = Titulo(b, s("09"), s("43"));
        u.OcorrenciaOriginal = O::toRemessaBaixar;
        u.EspecieDoc = s("dm");
        Titulo(b, s("17"), s("44"));
        const QStringList l = Escreve(b, pasta.path());
        ASSERT_EQ(l.size(), 1 + 2 * 3 + 1);
        for (int i = 0; i < l.size(); ++i) {
            EXPECT_EQ(l[i].size(), 400);
            EXPECT_EQ(l[i].right(6).toInt(), i + 1);
        }
        EXPECT_EQ(l[1].mid(63, 17), s("00012345000000042"));
        EXPECT_EQ(l[1].mid(101, 5), s("08VDR"));
        EXPECT_EQ(l[1].mid(156, 4), s("0006"));
        EXPECT_EQ(l[1].mid(391, 2), s(" 5"));
        // The fine record in parts: 5, 99, the code 2, the date 200325 and 2.5% as 250 in twelve
        // digits. The title without a fine has the code 9 and zeros in place of date and rate.
        EXPECT_EQ(l[2].left(22), s("5992200325000000000250"));
        EXPECT_EQ(l[3].mid(101, 5), s("     "));
        EXPECT_EQ(l[3].mid(156, 4), s("0044"));
        EXPECT_EQ(l[3].mid(147, 2), s("00"));
        EXPECT_EQ(l[4].left(22), s("5999000000000000000000"));
    }
    {   // Mercantil: the full our-number, the instruction padded on the right, street and number joined
        TDUDuRozide b;
        Prepara(b, T::cobBancoMercantil);
        TZvTitulo& t = Titulo(b, s("1"), s("123"));
        t.Instrucao1 = s("5");
        const QStringList l = Escreve(b, pasta.path());
        ASSERT_EQ(l.size(), 3);
        // Agency 0001, modality 22, then 0100, the number's 0123 and its digit 6. The base number
        // and the modality come from different fields, so a change in the padding of either moves
        // all that follows.
        EXPECT_EQ(l[1].mid(62, 15), s("000122010001236"));
        EXPECT_EQ(l[1].mid(156, 2), s("50"));
        EXPECT_EQ(l[1].mid(274, 16), s("RUA DAS FLORES10"));
        EXPECT_EQ(l[1].mid(173, 6), s("000000")); // no discount date: zeros, not a day of 1899
        EXPECT_EQ(l[2].right(6), s("000003"));
    }
    {   // BRB: a header of 39 counting its records, one detail a title, no trailer
        TDUDuRozide b;
        Prepara(b, T::cobBRB);
        TZvTitulo& t = Titulo(b, s("1"), s("1"));
        t.DataLimitePagto = t.Vencimento.addDays(10);
        TZvTitulo& u = Titulo(b, s("1"), s("2"));
        u.ValorMoraJuros = TMoeda::DeReais(0.5);
        u.PercentualMulta = 2;
        u.DataLimitePagto = u.Vencimento.addDays(10);
        const QStringList l = Escreve(b, pasta.path());
        ASSERT_EQ(l.size(), 3);
        // The header holds DCB, 001, 075, agency 075, account 2504301, the date 20250301, the time
        // 083015 and the count 000003, which includes the header itself: one header and two
        // titles.
        EXPECT_EQ(l[0], s("DCB001075075250430120250301083015000003"));
        EXPECT_EQ(l[1].size(), 400);
        // The first title has only a payment limit ten days after the due date, and the 10 of
        // those days follows the code 94. The second has interest and a fine as well, which use
        // both places.
        EXPECT_EQ(l[1].mid(275, 8), s("94100000"));
        EXPECT_EQ(l[2].mid(275, 8), s("01010301")); // both instructions taken: the limit is not written
        EXPECT_EQ(l[1].mid(209, 12), s("100000107007"));
        EXPECT_EQ(l[1].mid(26, 13), s("JOSE DA SILVA"));
    }
    {   // Banco da Amazônia: P, Q and R per title, the counts, the payer's texts on the left
        TDUDuRozide b;
        Prepara(b, T::cobBancoDaAmazonia);
        b.LayoutRemessa = TZvLayoutRemessa::c240;
        TZvTitulo& t = Titulo(b, s("11"), s("123"));
        t.Sacado.NomeSacado = s("ANA SOUZA.");
        Titulo(b, s("11"), s("124"));
        const QStringList l = Escreve(b, pasta.path());
        ASSERT_EQ(l.size(), 2 + 6 + 2);
        // Six segments for two titles, in the repeating order P, Q, R; the index into "PQR"
        // restarts every three lines while the sequence number goes on from 1 to 6.
        for (int i = 2; i < 8; ++i) {
            EXPECT_EQ(l[i].size(), 240);
            EXPECT_EQ(l[i].mid(8, 5).toInt(), i - 1);
            EXPECT_EQ(l[i].mid(13, 1), QString(QLatin1Char("PQR"[(i - 2) % 3])));
        }
        // The batch trailer counts its header, the six segments and itself, 8; the file trailer
        // counts the whole file, 10.
        EXPECT_EQ(l[8].mid(17, 6), s("000008"));
        EXPECT_EQ(l[9].mid(23, 6), s("000010"));
        // The sixteen digits of the number are followed directly by its check digit 5, and the
        // twenty positions are completed with blanks on the right.
        EXPECT_EQ(l[2].mid(37, 20), s("00000000000001235   "));
        EXPECT_EQ(l[2].mid(106, 2), s("02"));
        EXPECT_EQ(l[3].mid(33, 40), s("ANA SOUZA.").leftJustified(40));
        EXPECT_EQ(b.ListadeBoletos[0].EspecieDoc, s("DM")); // the remittance does not rewrite the title
        // The same component and titles are switched to the layout that this bank has no
        // remittance for, so the layout is examined when the records are built and not when it is
        // set.
        b.LayoutRemessa = TZvLayoutRemessa::c400;
        try {
            Cnab::Registros(b, 1);
            FAIL();
        } catch (const TErroBoleto& e) {
            EXPECT_EQ(e.Mensagem(), s("CNAB 400 não implementado."));
        }
    }
    {   // Banestes: a CPF followed by three zeros, the protest instruction, a discount before 2000
        TDUDuRozide b;
        Prepara(b, T::cobBanestes);
        b.Cedente.setTipoInscricao(TZvPessoa::pFisica);
        b.Cedente.setCNPJCPF(s("111.444.777-35"));
        b.Cedente.setConta(s("00000001234"));
        TZvTitulo& t = Titulo(b, s("2"), s("1"));
        // Ten days after the due date must appear as P6 followed by 10. The discount date lies
        // before 2000 and is expected as zeros, like an absent date, because six digits could not
        // tell its century.
        t.DataProtesto = t.Vencimento.addDays(10);
        t.DataDesconto = QDate(1999, 12, 31);
        const QStringList l = Escreve(b, pasta.path());
        ASSERT_EQ(l.size(), 3);
        EXPECT_EQ(l[1].mid(3, 14), s("11144477735000"));
        EXPECT_EQ(l[1].mid(62, 10), s("0000000191"));
        EXPECT_EQ(l[1].mid(156, 4), s("P610"));
        EXPECT_EQ(l[1].mid(173, 6), s("000000"));
        EXPECT_EQ(l[0].mid(26, 11), s("00000001234"));
    }
}

// A return file: the bank's header line, the records its own return tables build from the titles
// given, and a trailer.
QString Retorno(const QString& pasta, const QString& nome, TDUDuRozide& origem, bool b400, const QString& cabecalho,
                const std::function<void(QString&, int)>& ajusta = {})
{
    const Cnab::TLayoutCnab& lay = *Cnab::LayoutDoBanco(origem.Banco.TipoCobranca());
    QStringList l{cabecalho};
    // Numero() is an int, so bank 1 has to become 001 again: the records compare it as three
    // characters.
    const QString banco = QString::number(origem.Banco.Numero()).rightJustified(3, QLatin1Char('0'));
    if (!b400)
        l << (banco + s("00011")).leftJustified(240);
    for (int i = 0; i < origem.ListadeBoletos.Count(); ++i) {
        // The arguments follow the title's position in the list, and the context points into
        // origem's list, which must not change while the records are built.
        const Cnab::TContexto c{origem, &origem.ListadeBoletos[i], i, 1, 1, 0, origem.Agora};
        for (const Cnab::TRegistroRetorno& r : b400 ? lay.Retorno400() : lay.Retorno240()) {
            QString linha = Cnab::Monta(r.registro, c);
            // The hook sees every finished record before it is written, with the index of its
            // title. It sets characters that the return table leaves alone, such as a protest
            // answer, and must keep the record's length.
            if (ajusta)
                ajusta(linha, i);
            l << linha;
            if (b400)
                break;
        }
    }
    if (!b400)
        l << (banco + s("00015")).leftJustified(240);
    l << (b400 ? s("9").leftJustified(400) : (banco + s("99999")).leftJustified(240));
    QFile f(QDir(pasta).filePath(nome));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    // CR LF closes the last line too. The file object goes out of scope on return, so the contents
    // are on disk before a reader opens the path.
    f.write((l.join(s("\r\n")) + s("\r\n")).toLatin1());
    return f.fileName();
}

// A header with the bank's number in positions 77 to 79 and whatever else that bank's reader looks
// at, given by 1-based position. Each value replaces as many characters as it has, so the width
// remains 400.
QString Cabecalho400(const char* banco, std::initializer_list<std::pair<int, QString>> campos = {})
{
    QString h = s("02RETORNO").leftJustified(400);
    h.replace(76, 3, s(banco));
    for (const auto& [pos, v] : campos)
        h.replace(pos - 1, v.size(), v);
    return h;
}
// The CNPJ in positions 19 to 32 is the one Prepara gives to the beneficiary, in plain digits. The
// 2 in position 143 marks the file as a return.
QString Cabecalho240(const char* banco)
{
    QString h = s(banco).leftJustified(240);
    h.replace(7, 1, s("0")).replace(18, 14, s("11222333000181")).replace(142, 1, s("2"));
    return h;
}

// One title of a return: motivos goes into the source record, while tipo, codigos and textos are
// what the reader must make of it. Input and result can differ, for example "0948" in one piece
// becomes the two codes 09 and 48.
struct TCaso {
    const char* ocorrencia;
    QStringList motivos; // as the record gives them
    O tipo;
    QStringList codigos, textos;
};

// Compares by position, so the titles must come out in the order in which they were written. The
// count is asserted first, because indexing a shorter list would be invalid.
void Confere(TDUDuRozide& b, const QList<TCaso>& casos)
{
    ASSERT_EQ(b.ListadeBoletos.Count(), casos.size());
    for (int i = 0; i < casos.size(); ++i) {
        SCOPED_TRACE(casos[i].ocorrencia);
        const TZvTitulo& t = b.ListadeBoletos[i];
        EXPECT_EQ(t.OcorrenciaOriginal, casos[i].tipo);
        EXPECT_EQ(t.MotivoRejeicaoComando, casos[i].codigos);
        EXPECT_EQ(t.DescricaoMotivoRejeicaoComando, casos[i].textos);
    }
}

// Puts the cases into the source component as titles numbered from 100, which is why the readers
// are expected to return numbers ending in 0100. Each title is paid with 149.50 on 19/03/2025, the
// values checked as 14950 centavos.
void Titulos(TDUDuRozide& b, const QString& carteira, const QList<TCaso>& casos)
{
    for (int i = 0; i < casos.size(); ++i) {
        TZvTitulo& t = Titulo(b, carteira, QString::number(100 + i));
        t.OcorrenciaRetorno = s(casos[i].ocorrencia);
        t.MotivoRejeicaoComando = casos[i].motivos;
        t.ValorPago = TMoeda::DeReais(149.5);
        t.DataOcorrencia = QDate(2025, 3, 19);
    }
}

TEST(BancosNorteSul, RetornosDasTabelasDosBancos)
{
    QTemporaryDir pasta;
    {   // Cecred CNAB 400: the reason of the codes 2 to 10 by the title's kind
        const QList<TCaso> casos = {
            {"03", {s("80")}, O::toRetornoComandoRecusado, {s("80")}, {s("80-Nosso número inválido")}},
            {"06", {s("01")}, O::toRetornoLiquidado, {s("01")}, {s("01-Liquidação normal")}},
            {"02", {s("50")}, O::toRetornoRegistroConfirmado, {s("50")}, {s("50-Sacado DDA")}},
            {"77", {s("00")}, O::toRetornoOutrasOcorrencias, {}, {}},
        };
        TDUDuRozide o;
        // Source and reader are separate components with the same beneficiary. The header's agency
        // 0101 and account 1234 are those of Prepara, as a return of another account can be
        // refused.
        Prepara(o, T::cobBancoCECRED);
        Titulos(o, s("1"), casos);
        TDUDuRozide b;
        Prepara(b, T::cobBancoCECRED);
        b.NomeArqRetorno = Retorno(pasta.path(), s("cecred.ret"), o, true,
                                   Cabecalho400("085", {{27, s("0101")}, {32, s("00001234")}, {95, s("190325")}}));
        Cnab::LerRetorno(b);
        Confere(b, casos);
        // Besides its reason, a liquidated title keeps the occurrence as its settlement code with
        // a text of its own. The received amount comes from the paid amount set by Titulos.
        EXPECT_EQ(b.ListadeBoletos[1].CodigoLiquidacao, s("06"));
        EXPECT_EQ(b.ListadeBoletos[1].CodigoLiquidacaoDescricao, s("06-Liquidação Normal"));
        EXPECT_EQ(b.ListadeBoletos[1].ValorRecebido.Centavos(), 14950);
        EXPECT_EQ(b.DataArquivo, QDate(2025, 3, 19));
        // In this layout code 03 is read as a refused command, so the kind for a refused
        // registration has no code and its text is empty. CNAB 240 does have it, as the check
        // after the layout change shows.
        EXPECT_EQ(Cnab::TipoOcorrenciaToDescricao(b, O::toRetornoRegistroRecusado), QString()); // never "02"
        b.LayoutRemessa = TZvLayoutRemessa::c240;
        EXPECT_EQ(Cnab::TipoOcorrenciaToDescricao(b, O::toRetornoRegistroRecusado), s("03-Entrada Rejeitada"));
    }
    {   // Banco da Amazônia CNAB 240: "00" is a reason, a blank is none; the size of the number stays
        const QList<TCaso> casos = {
            {"02", {s("00")}, O::toRetornoRegistroConfirmado, {s("00")}, {s("00-Por meio magnético")}},
            {"09", {s("15")}, O::toRetornoBaixaAutomatica, {s("15")}, {s("15-Título Excluído")}},
            {"03", {s("48")}, O::toRetornoRegistroRecusado, {s("48")}, {s("48-CEP inválido")}},
            {"06", {}, O::toRetornoLiquidado, {}, {}},
        };
        TDUDuRozide o;
        Prepara(o, T::cobBancoDaAmazonia);
        Titulos(o, s("1"), casos);
        TDUDuRozide b;
        Prepara(b, T::cobBancoDaAmazonia);
        b.NomeArqRetorno = Retorno(pasta.path(), s("amazonia240.ret"), o, false, Cabecalho240("003"));
        Cnab::LerRetorno(b);
        Confere(b, casos);
        // The number must keep its sixteen digits through the file, and the bank's maximum must
        // remain 16 after the reading, so that a title taken from a return can still produce a bar
        // code of 44 digits.
        EXPECT_EQ(b.ListadeBoletos[0].NossoNumero(), s("0000000000000100"));
        EXPECT_EQ(b.Banco.TamanhoMaximoNossoNum(), 16);
        EXPECT_EQ(b.Banco.MontarCodigoBarras(b.ListadeBoletos[0]).size(), 44);
        b.LayoutRemessa = TZvLayoutRemessa::c400;
        // The conversion is not symmetrical. Code 97 reads as a suspended protest, but that kind
        // is written back as 24, and 97 belongs to the kind for the costs of the suspension. A
        // change to one direction therefore must not be copied blindly to the other.
        EXPECT_EQ(Cnab::CodOcorrenciaToTipo(b, 97), O::toRetornoProtestoSustado);
        EXPECT_EQ(Cnab::TipoOCorrenciaToCod(b, O::toRetornoDespesasSustacaoProtesto), s("97"));
        EXPECT_EQ(Cnab::TipoOCorrenciaToCod(b, O::toRetornoProtestoSustado), s("24"));
        EXPECT_EQ(Cnab::TipoOCorrenciaToCod(b, O::toRetornoLiquidadoPorConta), s("08"));
    }
    {   // Banco da Amazônia CNAB 400, layout A: one reason for the codes 2 to 10
        const QList<TCaso> casos = {
            {"03", {s("63")}, O::toRetornoRegistroRecusado, {s("63")}, {s("63-DV do nosso número inválido")}},
            {"10", {s("00")}, O::toRetornoBaixaSolicitada, {s("00")}, {s("00-Solicitada pelo cliente")}},
            {"07", {s("02")}, O::toRetornoLiquidadoPorConta, {s("02")}, {s("02-Liquidação parcial")}},
        };
        TDUDuRozide o;
        Prepara(o, T::cobBancoDaAmazonia);
        // The agreement of three digits replaces the one from Prepara in both components; the
        // number's format depends on the agreement, so the two sides have to be given the same
        // one.
        o.Cedente.Convenio = s("432");
        Titulos(o, s("1"), casos);
        TDUDuRozide b;
        Prepara(b, T::cobBancoDaAmazonia);
        b.Cedente.Convenio = s("432");
        b.NomeArqRetorno = Retorno(pasta.path(), s("amazonia400.ret"), o, true,
                                   Cabecalho400("003", {{27, s("0012")}, {32, s("00054321")}}));
        Cnab::LerRetorno(b);
        Confere(b, casos);
        // The settlement code is kept as read, without the leading zero, while its description
        // comes out under 08: the text follows the kind, and this kind's code in the table is 08.
        EXPECT_EQ(b.ListadeBoletos[2].CodigoLiquidacao, s("7"));
        EXPECT_EQ(b.ListadeBoletos[2].CodigoLiquidacaoDescricao, s("08-Liquidação por Saldo"));
    }
    {   // Banestes: four reasons always kept, a blank one as "00", the text of those given
        // The codes and the texts have different lengths here. "4816" and two blank places give
        // the codes 48, 16, 00 and 00, but just two texts, so the lists cannot be walked in
        // parallel without regard to the 00 entries.
        const QList<TCaso> casos = {
            {"03", {s("4816    ")}, O::toRetornoRegistroRecusado, {s("48"), s("16"), s("00"), s("00")},
             {s("CEP INVALIDO"), s("DATA DE VENCIMENTO INVALIDA")}},
            {"06", {s("03")}, O::toRetornoLiquidado, {s("03"), s("00"), s("00"), s("00")}, {s("NO PROPRIO BANCO")}},
            {"09", {s("77")}, O::toRetornoBaixado, {s("77"), s("00"), s("00"), s("00")}, {s("77 - Outros Motivos")}},
            {"55", {}, O::toRetornoOutrasOcorrencias, {s("00"), s("00"), s("00"), s("00")}, {}},
        };
        TDUDuRozide o;
        Prepara(o, T::cobBanestes);
        o.Cedente.setConta(s("00000001234"));
        Titulos(o, s("2"), casos);
        TDUDuRozide b;
        Prepara(b, T::cobBanestes);
        b.Cedente.setConta(s("00000001234"));
        b.NomeArqRetorno =
            Retorno(pasta.path(), s("banestes.ret"), o, true, Cabecalho400("021", {{27, s("00000001234")}, {95, s("190325")}}));
        Cnab::LerRetorno(b);
        Confere(b, casos);
        EXPECT_EQ(b.ListadeBoletos[1].DataCredito, QDate(2025, 3, 19));
        EXPECT_EQ(b.ListadeBoletos[1].EspecieDoc, s("DM"));
        EXPECT_EQ(Cnab::DescricaoOcorrencia(b, s("06")), s("06-Liquidação"));
        EXPECT_EQ(Cnab::DescricaoOcorrencia(b, s("55")), s("55-Outras Ocorrências"));
        // another beneficiary's account is refused before anything is read
        b.Cedente.setConta(s("00000009999"));
        EXPECT_THROW(Cnab::LerRetorno(b), TErroBoleto);
        EXPECT_EQ(b.ListadeBoletos.Count(), 4);
    }
    {   // BRB: the codes it names, the rest another occurrence
        // The code 00 is an occurrence like the others for this bank, a title written off by
        // return, and must not be taken for an empty field. The code 33 is not in its table and
        // falls back to another occurrence.
        const QList<TCaso> casos = {{"06", {}, O::toRetornoLiquidado, {}, {}}, {"00", {}, O::toRetornoBaixadoPorDevolucao, {}, {}},
                                    {"33", {}, O::toRetornoOutrasOcorrencias, {}, {}}};
        TDUDuRozide o;
        Prepara(o, T::cobBRB);
        Titulos(o, s("1"), casos);
        TDUDuRozide b;
        Prepara(b, T::cobBRB);
        // The header date has eight digits at position 95, where the other CNAB 400 headers of
        // this test use six.
        b.NomeArqRetorno = Retorno(pasta.path(), s("brb.ret"), o, true, Cabecalho400("070", {{95, s("19032025")}}));
        Cnab::LerRetorno(b);
        Confere(b, casos);
        EXPECT_EQ(b.ListadeBoletos[0].NossoNumero(), s("000000000100"));
        EXPECT_EQ(b.DataArquivo, QDate(2025, 3, 19));
    }
}

// Banco do Brasil's, Bradesco's and Itaú's reasons in their Parts' form, read back from files
// their own return tables build.
TEST(BancosNorteSul, MotivosDoBrasilBradescoEItau)
{
    QTemporaryDir pasta;
    {   // Banco do Brasil CNAB 240: the settlement channel, the layout's 15, FEBRABAN's rejections
        // The same two characters are looked up in a table that depends on the title's kind: 04
        // under a liquidation is a settlement channel, 08 under a fee debit is a protest cost.
        // Some of the tables give the text without its code, and the expected strings keep that
        // difference.
        const QList<TCaso> casos = {
            {"06", {s("04")}, O::toRetornoLiquidado, {s("04")}, {s("Compensacao eletronica")}},
            {"09", {s("15")}, O::toRetornoBaixaAutomatica, {s("15")}, {s("15-Título Excluído")}},
            {"03", {s("0948")}, O::toRetornoRegistroRecusado, {s("09"), s("48")}, {s("Nosso numero duplicado"), s("CEP invalido")}},
            {"28", {s("08")}, O::toRetornoDebitoTarifas, {s("08")}, {s("08-Custas de Protesto")}},
        };
        TDUDuRozide o;
        Prepara(o, T::cobBancoDoBrasil);
        // Set on both components, because the seven-digit agreement selects the form of the number
        // for writing as well as for reading.
        o.Cedente.Convenio = s("1234567");
        Titulos(o, s("17"), casos);
        TDUDuRozide b;
        Prepara(b, T::cobBancoDoBrasil);
        b.Cedente.Convenio = s("1234567");
        b.NomeArqRetorno = Retorno(pasta.path(), s("bb240.ret"), o, false, Cabecalho240("001"));
        Cnab::LerRetorno(b, false, s("17"));
        Confere(b, casos);
    }
    {   // Banco do Brasil CNAB 400 (agreement of seven): the reason of the codes 2 to 10
        // The reason 00 of a partial payment is kept as a code with an empty text, so here the two
        // lists stay the same length.
        const QList<TCaso> casos = {
            {"03", {s("05")}, O::toRetornoComandoRecusado, {s("05")}, {s("05-Espécie de título inválida para carteira")}},
            {"09", {s("15")}, O::toRetornoBaixaAutomatica, {s("15")}, {s("15-Protestado")}},
            {"07", {s("00")}, O::toRetornoLiquidadoPorConta, {s("00")}, {QString()}},
        };
        TDUDuRozide o;
        Prepara(o, T::cobBancoDoBrasil);
        o.Cedente.Convenio = s("1234567");
        Titulos(o, s("17"), casos);
        TDUDuRozide b;
        Prepara(b, T::cobBancoDoBrasil);
        b.Cedente.Convenio = s("1234567");
        b.NomeArqRetorno = Retorno(pasta.path(), s("bb400.ret"), o, true, Cabecalho400("001"));
        Cnab::LerRetorno(b, false, s("17"));
        Confere(b, casos);
        EXPECT_EQ(b.ListadeBoletos[2].CodigoLiquidacao, s("07"));
        EXPECT_EQ(b.ListadeBoletos[2].CodigoLiquidacaoDescricao, s("07-Liquidação por Conta"));
    }
    {   // Bradesco CNAB 400: the protest answer, "Sem Motivo", the reasons kept for a payment
        // The treatment of zeros depends on the kind. For a payment, "0015000000" keeps 00 and 15,
        // because 00 means paid in cash; for a refusal, ten zeros give the single code 00 with
        // "Sem Motivo"; "0700000000" drops the zeros after 07.
        const QList<TCaso> casos = {
            {"19", {}, O::toRetornoRecebimentoInstrucaoProtestar, {s("A")}, {s("A - Aceito")}},
            {"03", {s("0000000000")}, O::toRetornoRegistroRecusado, {s("00")}, {s("Sem Motivo")}},
            {"06", {s("0015000000")}, O::toRetornoLiquidado, {s("00"), s("15")},
             {s("00-Titulo pago com dinheiro"), s("15-Titulo pago com cheque")}},
            {"06", {s("0700000000")}, O::toRetornoLiquidado, {s("07")}, {s("07 - Outros Motivos")}},
            {"32", {s("6094000000")}, O::toRetornoComandoRecusado, {s("60"), s("94")},
             {s("60-Movimento para Título não cadastrado"), s("94-Título Penhorado – Instrução Não Liberada pela Agência")}},
        };
        TDUDuRozide o;
        Prepara(o, T::cobBradesco);
        Titulos(o, s("9"), casos);
        TDUDuRozide b;
        Prepara(b, T::cobBradesco);
        b.NomeArqRetorno = Retorno(pasta.path(), s("bradesco400.ret"), o, true, Cabecalho400("237"),
                                   [](QString& l, int i) {
                                       // The answer to the protest instruction is written into
                                       // position 295 of the first title's record alone; the other
                                       // records keep what the return table gave them.
                                       if (i == 0)
                                           l[294] = QLatin1Char('A');
                                   });
        Cnab::LerRetorno(b);
        Confere(b, casos);
    }
    {   // Bradesco CNAB 240: its reasons, a blank document number taking the number, and the
        // eleven digits of its numbers still accepted after the reading
        const QList<TCaso> casos = {
            {"03", {s("09")}, O::toRetornoRegistroRecusado, {s("09")}, {s("Nosso numero duplicado")}},
            {"20", {}, O::toRetornoRecebimentoInstrucaoSustarProtesto, {}, {}},
        };
        TDUDuRozide o;
        Prepara(o, T::cobBradesco);
        Titulos(o, s("9"), casos);
        // The segment of the second title goes out with a blank document number. The reader must
        // then use the title's own number, 101 padded to the bank's eleven digits.
        o.ListadeBoletos[1].NumeroDocumento.clear();
        TDUDuRozide b;
        Prepara(b, T::cobBradesco);
        b.NomeArqRetorno = Retorno(pasta.path(), s("bradesco240.ret"), o, false, Cabecalho240("237"));
        Cnab::LerRetorno(b);
        Confere(b, casos);
        EXPECT_EQ(b.ListadeBoletos[1].NumeroDocumento, s("00000000101"));
        // The kind was read from code 20 but is written back as 46, another pair in which the two
        // directions differ.
        EXPECT_EQ(Cnab::TipoOCorrenciaToCod(b, O::toRetornoRecebimentoInstrucaoSustarProtesto), s("46"));
        EXPECT_EQ(b.Banco.TamanhoMaximoNossoNum(), 11);
        // Runs after the reading on the same component: the longer number field of the file must
        // not have changed the limit of eleven digits for new titles.
        EXPECT_NO_THROW(Titulo(b, s("9"), s("12345678901")));
    }
    {   // Itaú CNAB 400: a first reason 00 dropped, the payer's four-digit allegations, the species
        // In the first row "00120000" the leading 00 is skipped and 12 is still found after it.
        // The third row has no reason of its own; its four digits come from the adjustment below.
        const QList<TCaso> casos = {
            {"03", {s("00120000")}, O::toRetornoRegistroRecusado, {s("12")},
             {s("SACADOR/AVALISTA - NOME NÃO INFORMADO OU DESLOCADO (BANCOS CORRESPONDENTES)")}},
            {"17", {s("57")}, O::toRetornoAlteracaoDadosRejeitados, {s("57")}, {s("PRAZO DE VENCIMENTO INFERIOR A 15 DIAS")}},
            {"25", {}, O::toRetornoAlegacaoDoSacado, {s("1339")}, {s("NÃO RECEBEU A MERCADORIA")}},
            {"06", {s("13")}, O::toRetornoLiquidado, {s("13")}, {s("13 - Outros Motivos")}},
        };
        TDUDuRozide o;
        Prepara(o, T::cobItau);
        Titulos(o, s("109"), casos);
        TDUDuRozide b;
        Prepara(b, T::cobItau);
        // Replaces the three-digit 101 from Prepara on the reading side with the agency in its
        // four digits.
        b.Cedente.setAgencia(s("0101"));
        b.NomeArqRetorno = Retorno(pasta.path(), s("itau400.ret"), o, true, Cabecalho400("341"),
                                   [](QString& l, int i) {
                                       // Index 301 is position 302, where the payer's allegation
                                       // has one code of four digits, not two codes of two. It is
                                       // written for the third title only, the one with occurrence
                                       // 25.
                                       if (i == 2)
                                           l.replace(301, 4, s("1339"));
                                   });
        Cnab::LerRetorno(b);
        Confere(b, casos);
        EXPECT_EQ(b.ListadeBoletos[0].EspecieDoc, s("99"));
        EXPECT_EQ(Cnab::DescricaoOcorrencia(b, s("07")), s("07-Liquidação Parcial – Cobrança Inteligente"));
        // The same table object is asked again under the other layout: 7 was a partial payment in
        // CNAB 400 and is another occurrence here. The fallback kind itself has no code, so
        // converting it back gives an empty string.
        b.LayoutRemessa = TZvLayoutRemessa::c240;
        EXPECT_EQ(Cnab::CodOcorrenciaToTipo(b, 7), O::toRetornoOutrasOcorrencias);
        EXPECT_EQ(Cnab::TipoOcorrenciaToDescricao(b, O::toRetornoBaixaSimples), s("09-Baixa Simples"));
        EXPECT_EQ(Cnab::TipoOCorrenciaToCod(b, O::toRetornoOutrasOcorrencias), QString());
    }
}

// Sicredi's CNAB 240 fee debit (segment T with occurrence 28) is no title: neither it nor its
// segment U reaches the list, and the next title keeps its own amounts.
TEST(BancosNorteSul, DebitoDeTarifasDoSicredi240NaoCriaTitulo)
{
    QTemporaryDir pasta;
    TDUDuRozide o;
    Prepara(o, T::cobSicred);
    o.Cedente.CodigoCedente = s("00623");
    const QList<TCaso> casos = {{"28", {}, O::toRetornoDebitoTarifas, {}, {}}, {"06", {}, O::toRetornoLiquidado, {}, {}}};
    Titulos(o, s("1"), casos);
    // The fee gets an amount of its own so that a mix-up would show: if its segment U were applied
    // to the next title, the paid amount below would be 350 centavos and not 14950.
    o.ListadeBoletos[0].ValorPago = TMoeda::DeReais(3.5);
    TDUDuRozide b;
    Prepara(b, T::cobSicred);
    b.Cedente.CodigoCedente = s("00623");
    b.NomeArqRetorno = Retorno(pasta.path(), s("sicredi240.ret"), o, false, Cabecalho240("748"));
    Cnab::LerRetorno(b, false, s("1"));
    // Two titles were written and one must be read, the liquidated one, now at index 0.
    ASSERT_EQ(b.ListadeBoletos.Count(), 1);
    EXPECT_EQ(b.ListadeBoletos[0].OcorrenciaOriginal, O::toRetornoLiquidado);
    EXPECT_EQ(b.ListadeBoletos[0].ValorPago.Centavos(), 14950);
}

// ---- Banrisul ---------------------------------------------------------------------------

// A record of iLargura blanks with the texts at their positions (1-based): the layout as the
// bank's tables give it, written here apart from the program's own tables.
QString Posicoes(int iLargura, std::initializer_list<std::pair<int, QString>> campos)
{
    QString r(iLargura, QLatin1Char(' '));
    for (const auto& [pos, v] : campos)
        r.replace(pos - 1, v.size(), v);
    EXPECT_EQ(r.size(), iLargura);
    return r;
}
QString Z(int n) { return QString(n, QLatin1Char('0')); }

// The control number of calculo.py: 00009194 raises D1 (2 to 3), 265 raises a D1 9 to 0; the
// free field's key; the printed fields; every bar code through FEBRABAN's rules.
TEST(Banrisul, ControleCodigoDeBarrasECampos)
{
    // The control number of 9194: D1 is 2 by modulo 10; with it the modulo 11 sum is 4 + 12 + 36 +
    // 5 + 54 = 111, remainder 1, so D1 rises to 3, the sum becomes 113 and D2 is 8. For 265 D1 is
    // 9, the sum 67 again leaves 1, D1 turns to 0 and D2 is 6.
    const struct {
        const char* nn;
        TZvResponEmissao emissao;
        const char* campo;  // the printed our-number
        const char* livre;  // bar code 20-44
    } casos[] = {
        {"9194", TZvResponEmissao::tbCliEmite, "00009194.38", "2111029000150000091944023"},
        {"265", TZvResponEmissao::tbBancoEmite, "00000265.06", nullptr},
        {"22832563", TZvResponEmissao::tbCliEmite, "22832563.51", "2111029000150228325634059"},
        {"1", TZvResponEmissao::tbBancoEmite, "00000001.83", "1111029000150000000014009"},
    };
    QStringList confere, linhas;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nn);
        TDUDuRozide b;
        Prepara(b, T::cobBanrisul);
        // Who issues the slip decides the first digit of the free field, 2 for tbCliEmite and 1
        // for tbBancoEmite. Since that digit enters the key, it changes the two check digits at
        // the end as well.
        b.Cedente.ResponEmissao = c.emissao;
        TZvTitulo& t = Titulo(b, s("1"), s(c.nn));
        EXPECT_EQ(t.NossoNumero().size(), 8);
        EXPECT_EQ(b.Banco.MontarCampoNossoNumero(t), s(c.campo));
        const QString cb = b.Banco.MontarCodigoBarras(t);
        ASSERT_EQ(cb.size(), 44);
        EXPECT_EQ(cb.left(4), s("0419"));
        // The row with a null pointer is checked through the general digit and the typed line
        // alone; passing it to s() is avoided. The free fields given are made of the issuer digit,
        // 1, agency 1102, beneficiary 9000150, the number in eight digits, 40 and the two check
        // digits.
        if (c.livre)
            EXPECT_EQ(cb.mid(19), s(c.livre));
        confere << s("confere ") + cb;
        linhas << s("OK ") + b.Banco.MontarLinhaDigitavel(cb, t);
    }
    EXPECT_EQ(Febraban(confere), linhas);
    // Called directly with the 23 digits of the third row's free field, to tie the key's digits 59
    // to the function apart from the assembly of the bar code.
    EXPECT_EQ(TZvBanrisul::CalculaDigitosChaveASBACE(s("2111029000150228325634" "0")), s("59"));

    TDUDuRozide b;
    Prepara(b, T::cobBanrisul);
    EXPECT_EQ(TDUDuRozide::GetTipoCobranca(41), T::cobBanrisul);
    EXPECT_EQ(b.Banco.Numero(), 41);
    EXPECT_EQ(b.Banco.Digito(), 8);
    EXPECT_EQ(b.Banco.CodigosMoraAceitos(), s("01"));
    EXPECT_EQ(b.Banco.BancoClass().OrientacoesBanco,
              QStringList{s("SAC       BANRISUL - 0800 646 1515\r\nOUVIDORIA BANRISUL - 0800 644 2200")});
    TZvTitulo& t = Titulo(b, s("1"), s("9194"));
    // The nine digits of the code are printed in three groups, 900015, 0 and the check digits 46,
    // after the agency with its digit.
    EXPECT_EQ(b.Banco.MontarCampoCodigoCedente(t), s("1102-1/900015.0.46"));
    // the code without its check digits gives the same bar code
    const QString cb = b.Banco.MontarCodigoBarras(t);
    b.Cedente.CodigoCedente = s("9000150");
    EXPECT_EQ(b.Banco.MontarCodigoBarras(t), cb);
    // Eight digits and ten digits: only seven, or seven with both check digits, are accepted, so a
    // code with one check digit missing or one digit too many cannot shift the free field.
    for (const char* errado : {"90001504", "9000150461"}) {
        b.Cedente.CodigoCedente = s(errado);
        EXPECT_THROW(b.Banco.MontarCodigoBarras(t), TErroBoleto) << errado;
    }
    try {
        Titulo(b, s("1"), s("123456789"));
        FAIL();
    } catch (const TErroBoleto& e) {
        EXPECT_EQ(e.Mensagem(), s("Tamanho Máximo do Nosso Número é: 8"));
    }
}

// CNAB 400: the header, a detail laid out field by field, the instructions each title's dates
// call for, the trailer's total and the sequences.
TEST(Banrisul, Remessa400)
{
    // The first title has neither fine nor discount, the second uses nearly every optional field,
    // and the third has a protest with an instruction of its own. The amounts 150.00, 1234.56 and
    // 0.01 add up to 1384.57, the 138457 of the trailer.
    QTemporaryDir pasta;
    TDUDuRozide b;
    Prepara(b, T::cobBanrisul);
    TZvTitulo& t1 = Titulo(b, s("1"), s("9194"));
    t1.Instrucao1 = s("05"); // no protest date: "23" all the same
    TZvTitulo& t2 = Titulo(b, s("1"), s("265"), 1234.56);
    t2.DataProtesto = t2.Vencimento.addDays(5);
    t2.PercentualMulta = 2.5;
    // Interest starts three days after the due date. Together with the fine of 2.5% it fills
    // positions 322 to 326: 025 for the rate with one decimal and 03 for the days.
    t2.DataMoraJuros = t2.Vencimento.addDays(3);
    t2.ValorMoraJuros = TMoeda::DeReais(0.41);
    t2.DataDesconto = QDate(2025, 3, 15);
    t2.ValorDesconto = TMoeda::DeReais(10);
    t2.Aceite = TZvAceiteTitulo::atSim;
    t2.CaracTitulo = TZvCaracTitulo::tcVinculada;
    t2.OcorrenciaOriginal = O::toRemessaAlterarVencimento;
    t2.Sacado.Pessoa = TZvPessoa::pJuridica;
    t2.Sacado.CNPJCPF = s("11.222.333/0001-81");
    TZvTitulo& t3 = Titulo(b, s("1"), s("22832563"), 0.01);
    t3.DataProtesto = t3.Vencimento.addDays(10);
    t3.Instrucao1 = s("15");
    b.Cedente.ResponEmissao = TZvResponEmissao::tbBancoEmite;
    const QStringList l = Escreve(b, pasta.path());
    ASSERT_EQ(l.size(), 5);
    EXPECT_EQ(l[0], Posicoes(400, {{1, s("01REMESSA")}, {27, s("1102900015046")}, {47, s("OFICINA SAO JOAO LTDA")},
                                   {77, s("041BANRISUL")}, {95, s("010325")}, {395, s("000001")}}));
    // Compares the full 400 characters. The number 00009194 stands with its control digits 38 in
    // positions 63 to 72, the amounts that were not given must be zeros, and everything else not
    // listed must be blank.
    EXPECT_EQ(l[1], Posicoes(400, {{1, s("1")}, {18, s("1102900015046")}, {63, s("0000919438")}, {108, s("1")},
                                   {109, s("01")}, {111, s("NF-77")}, {121, s("200325")}, {127, s("0000000015000")},
                                   {140, s("041")}, {148, s("06")}, {150, s("N")}, {151, s("010325")}, {157, s("23")},
                                   {161, s("0")}, {162, Z(12)}, {180, Z(39)}, {219, s("01")}, {221, s("00011144477735")},
                                   {235, s("JOSE DA SILVA")}, {275, s("RUA DAS FLORES 10")}, {322, s("00000")},
                                   {327, s("66010000")}, {335, s("BELEM")}, {350, s("PA")}, {352, s("0000")}, {357, Z(15)},
                                   {395, s("000002")}}));
    const QString& d2 = l[2];
    // Takes 1-based positions like the bank's layout, so the numbers in the checks can be compared
    // with Posicoes directly.
    const auto em = [&d2](int ini, int tam) { return d2.mid(ini - 1, tam); };
    EXPECT_EQ(em(63, 10), s("0000026506"));
    EXPECT_EQ(em(108, 3), s("C06"));
    EXPECT_EQ(em(127, 13), s("0000000123456"));
    EXPECT_EQ(em(150, 1), s("A"));
    EXPECT_EQ(em(157, 5), s("09180")); // protest asked, the fine's instruction, interest code
    EXPECT_EQ(em(162, 12), s("000000000041"));
    EXPECT_EQ(em(174, 6), s("150325"));
    EXPECT_EQ(em(180, 13), s("0000000001000"));
    EXPECT_EQ(em(219, 16), s("0211222333000181"));
    EXPECT_EQ(em(322, 5), s("02503")); // 2.5% as 025, interest from three days on
    EXPECT_EQ(em(370, 2), s("05"));
    EXPECT_EQ(em(395, 6), s("000003"));
    EXPECT_EQ(l[3].mid(156, 2), s("15")); // a protest with the title's own instruction
    EXPECT_EQ(l[3].mid(369, 2), s("10"));
    EXPECT_EQ(l[4], Posicoes(400, {{1, s("9")}, {28, s("0000000138457")}, {395, s("000005")}}));

    // a protest more than 99 days away is refused by its field, never cut to another term
    t3.DataProtesto = t3.Vencimento.addDays(120);
    // A new name is needed because remessa.rem already exists from the successful run; the check
    // that no file was left behind would otherwise prove nothing.
    b.NomeArqRemessa = s("longe.rem");
    try {
        Cnab::GerarRemessa(b, 8);
        FAIL();
    } catch (const TErroBoleto& e) {
        EXPECT_TRUE(e.Mensagem().contains(s("Dias de protesto"))) << e.Mensagem().toStdString();
    }
    EXPECT_FALSE(QFile::exists(QDir(pasta.path()).filePath(s("longe.rem"))));
}

// CNAB 240: the two headers, segments P and Q (and R for a fine) numbered across the file, the
// trailers' counts and total.
TEST(Banrisul, Remessa240)
{
    QTemporaryDir pasta;
    TDUDuRozide b;
    Prepara(b, T::cobBanrisul);
    b.LayoutRemessa = TZvLayoutRemessa::c240;
    TZvTitulo& t1 = Titulo(b, s("1"), s("9194"));
    // A protest date equal to the due date counts as zero days and must not produce a protest.
    t1.DataProtesto = t1.Vencimento; // no protest: 000
    // One day after the document date of 01/03/2025, so the expected 02032025 in segment P shows
    // that the issue date field takes the processing date when it is given.
    t1.DataProcessamento = QDateTime(QDate(2025, 3, 2), QTime(9, 0));
    TZvTitulo& t2 = Titulo(b, s("1"), s("265"), 200.0);
    // Segment R exists for this title alone, because of the fine. It carries an amount and not the
    // rate: 2% of 200.00 is 4.00, written as 400 centavos.
    t2.PercentualMulta = 2;
    t2.DataProtesto = t2.Vencimento.addDays(15);
    t2.DataMoraJuros = t2.Vencimento.addDays(1);
    t2.ValorMoraJuros = TMoeda::DeReais(0.07);
    t2.Instrucao1 = s("2");
    t2.Instrucao2 = s("30");
    t2.OcorrenciaOriginal = O::toRemessaOutrasOcorrencias;
    Titulo(b, s("1"), s("1"), 0.5);
    const QStringList l = Escreve(b, pasta.path());
    // Two headers, P and Q for the first title, P, Q and R for the second, P and Q for the third,
    // and two trailers: eleven records.
    ASSERT_EQ(l.size(), 2 + 2 + 3 + 2 + 2);
    for (const QString& r : l)
        EXPECT_EQ(r.size(), 240);
    EXPECT_EQ(l[0], Posicoes(240, {{1, s("04100000")}, {18, s("211222333000181")}, {33, s("1102900015046")},
                                   {53, s("011021")}, {59, s("0000006012345")}, {73, s("OFICINA SAO JOAO LTDA")},
                                   {103, s("BANRISUL")}, {143, s("101032025083015000007040")}, {167, s("00000")}}));
    EXPECT_EQ(l[1], Posicoes(240, {{1, s("04100011R0100020")}, {18, s("2011222333000181")}, {34, s("1102900015046")},
                                   {54, s("011021")}, {60, s("0000006012345")}, {74, s("OFICINA SAO JOAO LTDA")},
                                   {184, s("000000070103202500000000")}}));
    EXPECT_EQ(l[2], Posicoes(240, {{1, s("0410001300001P 01")}, {38, s("0000919438")}, {58, s("11020")},
                                   {63, s("NF-77")}, {78, s("20032025")}, {86, s("000000000015000")}, {101, s("00000002N02032025")},
                                   {118, Z(24 + 39 + 15)}, {196, s("NF-77")}, {221, s("0001000090000000000")}}));
    EXPECT_EQ(l[3], Posicoes(240, {{1, s("0410001300002Q 01")}, {18, s("1000011144477735JOSE DA SILVA")},
                                   {74, s("RUA DAS FLORES 10")}, {114, s("CENTRO")}, {129, s("66010000BELEM")},
                                   {152, s("PA") + Z(16)}, {210, s("000")}}));
    const auto em = [&l](int i, int ini, int tam) { return l[i].mid(ini - 1, tam); };
    EXPECT_EQ(em(4, 9, 9), s("00003P 31"));
    // Interest code 1, the date 21/03/2025 and seven centavos a day in fifteen digits.
    EXPECT_EQ(em(4, 118, 24), s("121032025000000000000007"));
    EXPECT_EQ(em(4, 221, 9), s("115203009")); // 15 days' protest, write-off code 2 in 30 days
    EXPECT_EQ(em(5, 9, 9), s("00004Q 31"));
    EXPECT_EQ(l[6], Posicoes(240, {{1, s("0410001300005R 31")}, {18, Z(48) + s("120032025000000000000400")},
                                   {180, Z(28)}}));
    EXPECT_EQ(em(7, 9, 6), s("00006P"));
    EXPECT_EQ(em(8, 9, 6), s("00007Q"));
    // The batch trailer counts nine records, its header, seven segments and itself, then three
    // titles and the total 350.50. The file trailer after it counts one batch and all eleven
    // records.
    EXPECT_EQ(l[9], Posicoes(240, {{1, s("04100015")}, {18, s("000009000003") + Z(12) + s("35050")}, {47, Z(77)}}));
    EXPECT_EQ(l[10], Posicoes(240, {{1, s("04199999")}, {18, s("000001000011000000")}}));

    // a payer of another kind has no code in segment Q: refused, no file written
    b.ListadeBoletos[2].Sacado.Pessoa = TZvPessoa::pOutras;
    b.NomeArqRemessa = s("outra.rem");
    EXPECT_THROW(Cnab::GerarRemessa(b, 8), TErroBoleto);
    EXPECT_FALSE(QFile::exists(QDir(pasta.path()).filePath(s("outra.rem"))));
}

// Both returns built from the bank's own return tables and read back: the occurrence columns of
// each layout, the reasons (letters included) under the title's kind, the number kept at eight.
TEST(Banrisul, RetornosEMotivos)
{
    QTemporaryDir pasta;
    {
        // The first row puts a reason into the record of a liquidation, and the reader must drop
        // it. The last two codes differ in meaning from the other layout: 04 is a liquidation by
        // public notice here and a wallet transfer in CNAB 240.
        const QList<TCaso> casos = {
            {"06", {s("04")}, O::toRetornoLiquidado, {}, {}}, // CNAB 400 tells reasons only for 03, 16 and 18
            {"03", {s("0948")}, O::toRetornoRegistroRecusado, {s("09"), s("48")},
             {s("09-Nosso Número duplicado"), s("48-CEP inválido ou alteração de CEP não permitida")}},
            {"18", {s("07")}, O::toRetornoAlteracaoInstrucao, {s("07")}, {s("07 - Outros Motivos")}},
            {"04", {}, O::toRetornoBaixaLiquidadoEdital, {}, {}},
            {"05", {}, O::toRetornoOutrasOcorrencias, {}, {}},
        };
        TDUDuRozide o;
        Prepara(o, T::cobBanrisul);
        Titulos(o, s("1"), casos);
        // Set after Titulos, on the first title only, so that credit date and received amount can
        // be followed through the file for one known title.
        o.ListadeBoletos[0].DataCredito = QDate(2025, 3, 21);
        o.ListadeBoletos[0].ValorRecebido = TMoeda::DeReais(149.5);
        TDUDuRozide b;
        Prepara(b, T::cobBanrisul);
        // The beneficiary's code at position 27 is the agreement from Prepara and must match for
        // the file to be read. The date at 95 and the number at 386 are the source of DataArquivo
        // and of NumeroArquivo, 12 without its leading zeros.
        b.NomeArqRetorno = Retorno(pasta.path(), s("banrisul400.ret"), o, true,
                                   Cabecalho400("041", {{27, s("1102900015046")}, {95, s("190325")}, {386, s("000000012")}}));
        Cnab::LerRetorno(b);
        Confere(b, casos);
        EXPECT_EQ(b.ListadeBoletos[0].NossoNumero(), s("00000100"));
        EXPECT_EQ(b.ListadeBoletos[0].ValorRecebido.Centavos(), 14950);
        EXPECT_EQ(b.ListadeBoletos[0].DataCredito, QDate(2025, 3, 21));
        EXPECT_EQ(b.ListadeBoletos[0].SeuNumero, s("NF-77"));
        EXPECT_EQ(b.Banco.TamanhoMaximoNossoNum(), 8);
        EXPECT_EQ(b.NumeroArquivo, 12);
        EXPECT_EQ(b.DataArquivo, QDate(2025, 3, 19));
        EXPECT_EQ(Cnab::DescricaoOcorrencia(b, s("06")), s("06-Liquidação Normal"));
        EXPECT_EQ(Cnab::DescricaoOcorrencia(b, s("05")), s("05-Outras Ocorrências"));
        EXPECT_EQ(Cnab::TipoOcorrenciaToDescricao(b, O::toRetornoRegistroConfirmado), s("02–Confirmação de entrada"));
        EXPECT_EQ(Cnab::TipoOCorrenciaToCod(b, O::toRetornoBaixado), QString()); // no code in this layout, never "02"
        b.LayoutRemessa = TZvLayoutRemessa::c240;
        EXPECT_EQ(Cnab::CodOcorrenciaToTipo(b, 4), O::toRetornoTransferenciaCarteira);
        EXPECT_EQ(Cnab::TipoOCorrenciaToCod(b, O::toRetornoBaixado), s("09"));
        // another beneficiary's code is refused before anything is read
        b.LayoutRemessa = TZvLayoutRemessa::c400;
        b.Cedente.CodigoCedente = s("900099946");
        try {
            Cnab::LerRetorno(b);
            FAIL();
        } catch (const TErroBoleto& e) {
            EXPECT_EQ(e.Mensagem(), s("Agencia\\Conta do arquivo inválido"));
        }
        EXPECT_EQ(b.ListadeBoletos.Count(), casos.size());
    }
    {
        // Reasons under every kind are kept in this layout, the liquidation included, and they may
        // contain letters: A4 and AA are codes like any other. "0311" splits into 03 and 11, each
        // described from the table of fees.
        const QList<TCaso> casos = {
            {"06", {s("04")}, O::toRetornoLiquidado, {s("04")}, {s("Compensação Eletrônica")}},
            {"09", {s("AA")}, O::toRetornoBaixado, {s("AA")}, {s("Baixa por pagamento")}},
            {"02", {s("A4")}, O::toRetornoRegistroConfirmado, {s("A4")}, {s("Sacado DDA")}},
            {"28", {s("0311")}, O::toRetornoDebitoTarifas, {s("03"), s("11")},
             {s("Tarifa de sustação e envio para cartório"), s("Reservado")}},
            {"11", {s("97")}, O::toRetornoTituloEmSer, {s("97")}, {s("Título em cartório")}},
            {"07", {}, O::toRetornoOutrasOcorrencias, {}, {}},
        };
        TDUDuRozide o;
        Prepara(o, T::cobBanrisul);
        Titulos(o, s("1"), casos);
        // The received amount and the bank's charge are set for the first title and must return as
        // 14950 and 180 centavos, each in its own field.
        o.ListadeBoletos[0].ValorRecebido = TMoeda::DeReais(149.5);
        o.ListadeBoletos[0].ValorDespesaCobranca = TMoeda::DeReais(1.8);
        TDUDuRozide b;
        Prepara(b, T::cobBanrisul);
        b.NomeArqRetorno = Retorno(pasta.path(), s("banrisul240.ret"), o, false, Cabecalho240("041"));
        Cnab::LerRetorno(b);
        Confere(b, casos);
        const TZvTitulo& t = b.ListadeBoletos[0];
        // The number must come back without its two control digits, in the eight digits the bank
        // accepts, and the wallet is read from the file, since LerRetorno is called without one.
        EXPECT_EQ(t.NossoNumero(), s("00000100"));
        EXPECT_EQ(t.Carteira(), s("1"));
        EXPECT_EQ(t.ValorRecebido.Centavos(), 14950);
        EXPECT_EQ(t.ValorDespesaCobranca.Centavos(), 180);
        EXPECT_EQ(t.Sacado.NomeSacado, s("JOSE DA SILVA")); // as the bank writes it
        EXPECT_EQ(t.Sacado.CNPJCPF, s("11144477735"));
        EXPECT_EQ(Cnab::DescricaoOcorrencia(b, s("06")), s("06–Liquidação"));
        EXPECT_EQ(Cnab::DescricaoOcorrencia(b, s("07")), s("07-Outras Ocorrências"));
    }
}

} // namespace bancos_norte_sul_teste
