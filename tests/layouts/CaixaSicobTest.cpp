// Caixa without a database: SICOB's composed our-numbers by wallet (zeros where a short number
// left room, never blanks), their digits against the independent reckoning and Caixa's worked
// figure, both bar code forms through the FEBRABAN general digit and typed line; its CNAB 400 and
// 240 remittances at the positions of the bank's layout; the return records of SICOB and SIGCB
// with the banks' occurrence texts, the reasons under their occurrence and SIGCB's channel; the
// amounts, dates, file number and beneficiary of returns built from the banks' own return records.
#include "core/Utf8.h"
#include "layouts/boleto/Bancos.h"
#include "layouts/cnab/Arquivo.h"
#include "layouts/cnab/Bancos.h"
#include "layouts/cnab/Registro.h"
#include "support/Febraban.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace caixa_sicob_teste {

// Gives a component the shop's beneficiary with fixed data, so that expected records can be
// spelled out literally. The widths matter: the agency has four digits and the code eleven, which
// with a ten-digit our-number fill the 25 positions of the bar code's free field. SIGCB's tests
// replace the code with a six-digit one after this call.
void Prepara(TDUDuRozide& b, TZvTipoCobranca tipo = TZvTipoCobranca::cobCaixaSicob, const char* convenio = "123")
{
    b.Banco.setTipoCobranca(tipo);
    // A fixed moment instead of the system clock, so that what the component dates by Agora is the
    // same on each run.
    b.Agora = QDateTime(QDate(2025, 3, 1), QTime(10, 20, 30));
    b.Cedente.setTipoInscricao(TZvPessoa::pJuridica);
    b.Cedente.setCNPJCPF(s("11222333000181"));
    b.Cedente.Nome = s("OFICINA SÃO JOÃO LTDA");
    b.Cedente.setAgencia(s("0057"));
    b.Cedente.AgenciaDigito = s("1");
    b.Cedente.setConta(s("12345"));
    b.Cedente.ContaDigito = s("7");
    b.Cedente.CodigoCedente = s("87000012345");
    b.Cedente.Convenio = s(convenio);
}

// Adds a title to b's own list and returns a reference into it; callers go on using that reference
// after adding further titles, so the list must not move the ones it holds. The index i sets
// titles apart: 1 gives document NF1, 151,25 and 11/03/2025, while 0 gives NF0, 150,25 and
// 10/03/2025.
TZvTitulo& Titulo(TDUDuRozide& b, const QString& carteira, const QString& nn, int i = 0)
{
    TZvTitulo& t = b.CriarTituloNaLista();
    // The wallet goes in before the number, because setNossoNumero pads and limits the number by
    // the wallet in force at that moment.
    t.setCarteira(carteira);
    t.setNossoNumero(nn);
    t.NumeroDocumento = QStringLiteral("NF%1").arg(i);
    t.ValorDocumento = TMoeda::DeReais(150.25 + i);
    t.Vencimento = QDate(2025, 3, 10).addDays(i);
    t.DataDocumento = QDate(2025, 3, 1);
    t.Sacado.NomeSacado = s("JOSÉ DA SILVA");
    t.Sacado.CNPJCPF = s("11144477735");
    t.Sacado.Logradouro = s("RUA A");
    t.Sacado.Numero = s("10");
    t.Sacado.Cidade = s("SÃO PAULO");
    t.Sacado.UF = s("SP");
    t.Sacado.CEP = s("01000-000");
    return t;
}

// Reaches the members that the SICOB class has beyond the common bank interface. The static_cast
// checks nothing at run time, so b must have been prepared with cobCaixaSicob; with SIGCB the
// behaviour would be undefined.
const TZvCaixaEconomicaSICOB& Sicob(const TDUDuRozide& b) { return static_cast<const TZvCaixaEconomicaSICOB&>(b.Banco.BancoClass()); }

// Builds one fixed-width line from pairs of position and text, starting from blanks. Positions
// count from 1 as in the bank's layouts, hence pos - 1: {77, "104"} lands on indexes 76 to 78.
// Where fields overlap the later pair wins, and what no pair covers stays blank.
QString Registro(int iLargura, const QList<QPair<int, QString>>& campos)
{
    QString l(iLargura, QLatin1Char(' '));
    for (const auto& [pos, texto] : campos)
        l.replace(pos - 1, texto.size(), texto);
    // A text running past the end makes replace lengthen the string; the cut keeps the record at
    // its exact width.
    return l.left(iLargura);
}

// Writes the lines as a return file and hands the path back, ready for NomeArqRetorno. An earlier
// file of the same name is replaced, which the tests that write one name repeatedly need. The
// check is an EXPECT because gtest's ASSERT macros cannot be used in a function that returns a
// value. QFile closes the file on leaving, so its content is complete before the reader opens it.
QString Grava(const QString& caminho, const QStringList& linhas)
{
    QFile f(caminho);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Latin-1 keeps one byte per character, so columns and byte offsets agree even with accented
    // names; in UTF-8 an Ã would take two bytes and push the following fields along. The last line
    // ends in CRLF too.
    f.write((linhas.join(s("\r\n")) + s("\r\n")).toLatin1());
    return caminho;
}


TEST(CaixaSicob, NossoNumeroPorCarteiraDigitoECodigoDeBarras)
{
    // Each row gives the inputs and the composed number due. CR and DE put a 9 before nine digits,
    // CS a zero; SR puts 82 before eight, so 12345678901 keeps its last eight, 45678901, and gives
    // 8245678901. The form of fifteen, an 8 before fourteen digits, takes both agreement 870 and
    // the electronic wallet: the last row has the agreement alone and stays at ten.
    const struct {
        const char* carteira;
        const char* convenio;
        bool eletronica;
        const char* nn;
        const char* composto;
    } casos[] = {
        {"CS", "123", false, "123", "0000000123"},
        {"CR", "123", false, "123", "9000000123"},
        {"DE", "123", false, "123", "9000000123"},
        {"SR", "123", false, "123", "8200000123"}, // zeros, not blanks
        {"SR", "123", false, "12345678901", "8245678901"},
        {"SR", "870", true, "123", "800000000000123"},
        {"SR", "870", false, "123", "8200000123"},
    };
    // The questions for the reckoning helper and the answers expected are gathered in step, one
    // pair per case, and compared as whole lists after the loop. An entry added to one list
    // without its partner would shift the later answers.
    QStringList comandos, confere, linhas;
    QList<QString> codigos;
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.carteira) + " " + c.convenio + " " + c.nn);
        // A new component for each row, so that the electronic wallet of one case cannot leak into
        // the next.
        TDUDuRozide b;
        Prepara(b, TZvTipoCobranca::cobCaixaSicob, c.convenio);
        if (c.eletronica)
            b.Cedente.TipoCarteira = TZvTipoCarteira::tctEletronica;
        TZvTitulo& t = Titulo(b, s(c.carteira), s(c.nn));
        EXPECT_EQ(Sicob(b).NossoNumeroComposto(t), s(c.composto));
        const QString dv = b.Banco.CalcularDigitoVerificador(t);
        comandos << s("caixa ") + s(c.composto);
        EXPECT_EQ(b.Banco.MontarCampoNossoNumero(t), s(c.composto) + QLatin1Char('-') + dv);
        const QString cb = b.Banco.MontarCodigoBarras(t);
        // Stops here on a wrong length, since the slices that follow assume the full 44 positions.
        ASSERT_EQ(cb.size(), 44);
        // The first 19 positions are the common part: bank 3, currency 1, check digit 1, due
        // factor 4 and amount 10. The remaining 25 are the free field, which the bank composes.
        const QString livre = cb.mid(19);
        // The composed number's length picks the form of the free field. Ten digits go in whole:
        // 10 + 4 of agency + 11 of code = 25. Of fifteen digits the leading 8 is left out: 5 + 4 +
        // 2 + 14 = 25.
        if (QByteArray(c.composto).size() == 10)
            EXPECT_EQ(livre, s(c.composto) + s("0057") + s("87000012345"));
        else
            EXPECT_EQ(livre, s("12345") + s("0057") + s("87") + s(c.composto).right(14));
        // The helper's answer to a bar code it accepts is OK followed by the typed line, so one
        // comparison covers both the general digit and MontarLinhaDigitavel.
        confere << s("confere ") + cb;
        linhas << s("OK ") + b.Banco.MontarLinhaDigitavel(cb, t);
        codigos << dv;
    }
    EXPECT_EQ(Febraban(comandos), codigos);
    EXPECT_EQ(Febraban(confere), linhas);

    // Caixa's figure: 9000000123 weighs 122, remainder 1, digit 1
    TDUDuRozide b;
    // The 122 comes out with weights falling from 9 to 2 from the right and then starting again at
    // 9: 3×9 + 2×8 + 1×7 = 50, and the leading 9, tenth from the right, weighs 8 and adds 72. Then
    // 122 = 11×11 + 1.
    Prepara(b);
    EXPECT_EQ(b.Banco.MontarCampoNossoNumero(Titulo(b, s("CR"), s("123"))), s("9000000123-1"));
    // the beneficiary's field: agency, the code's first three and last eight, its digit over
    // agency and code (modulo 11, weights 2..9)
    EXPECT_EQ(b.Banco.MontarCampoCodigoCedente(b.ListadeBoletos[0]),
              s("0057.870.00012345-") + Febraban({s("mod11 005787000012345")}).value(0));
    EXPECT_EQ(b.Banco.LocalPagamento(), s("Preferencialmente nas Casas Lotéricas até o valor limite"));
}

// The number a title stores is zero-filled or refused by a width that follows wallet and
// agreement. This is a different form from the composed one: on CR the title holds 0000000123, and
// the leading 9 appears just when NossoNumeroComposto builds 9000000123.
TEST(CaixaSicob, TamanhoDoNossoNumeroPelaCarteira)
{
    TDUDuRozide b;
    Prepara(b);
    TZvTitulo& t = b.CriarTituloNaLista();
    t.setCarteira(s("CR"));
    t.setNossoNumero(s("123"));
    EXPECT_EQ(t.NossoNumero(), s("0000000123"));
    // Caught by hand rather than with EXPECT_THROW, so that the text of the message is checked
    // too; FAIL ends the test if nothing is thrown.
    try {
        t.setNossoNumero(s("12345678901"));
        FAIL() << "eleven digits on wallet CR";
    } catch (const TErroBoleto& e) {
        EXPECT_EQ(e.Mensagem(), s("Tamanho Máximo do Nosso Número é: 10"));
    }
    // The refused number must leave the previous one in place, so the check of length has to come
    // before the assignment.
    EXPECT_EQ(t.NossoNumero(), s("0000000123"));
    t.setCarteira(s("CS"));
    t.setNossoNumero(s("12345678901234"));
    EXPECT_EQ(t.NossoNumero(), s("12345678901234"));
    // The agreement is changed before the wallet and the number, since the width is settled when
    // the number is set: 870123 with SR now gives fifteen positions and 77 is filled with thirteen
    // zeros.
    b.Cedente.Convenio = s("870123");
    t.setCarteira(s("SR"));
    t.setNossoNumero(s("77"));
    EXPECT_EQ(t.NossoNumero(), s("000000000000077"));
    // sizing never moves the bank's own width
    EXPECT_EQ(b.Banco.TamanhoMaximoNossoNum(), 0);
}

// Three titles cover the branches of the records: one with a fine, one numbered by the bank and
// with a guarantor, one for protest. The same titles are written in both layouts. The expected
// slices use mid, which counts from 0, so mid(62, 11) is what a layout calls positions 63 to 73.
TEST(CaixaSicob, RemessasNasPosicoesDoLeiaute)
{
    QTemporaryDir pasta;
    TDUDuRozide b;
    Prepara(b);
    TZvTitulo& sr = Titulo(b, s("SR"), s("12345678901"), 0);
    sr.PercentualMulta = 2;
    TZvTitulo& cs = Titulo(b, s("CS"), s("55"), 1);
    cs.Sacado.SacadoAvalista.Pessoa = TZvPessoa::pJuridica;
    cs.Sacado.SacadoAvalista.NomeAvalista = s("AVALISTA LTDA");
    TZvTitulo& protesto = Titulo(b, s("SR"), s("77"), 2);
    // Five days after the due date; the records carry this distance in days, not the date, and it
    // is what comes back as 05 in CNAB 400 and inside 105 in CNAB 240.
    protesto.DataProtesto = protesto.Vencimento.addDays(5);
    protesto.Instrucao1 = s("01");

    b.LayoutRemessa = TZvLayoutRemessa::c400;
    // The 7 is the file's number, which the header shows as 00007 just before the record's own
    // sequence 000001.
    QStringList l = Cnab::Registros(b, 7);
    // Header, three titles and trailer. An ASSERT, because the checks below index into the list.
    ASSERT_EQ(l.size(), 5);
    for (const QString& r : l)
        EXPECT_EQ(r.size(), 400);
    // The printed field without its punctuation is what the records hold: 4 of agency, 3 and 8 of
    // code and 1 digit make the 16 positions compared.
    const QString campoCedente = b.Banco.MontarCampoCodigoCedente(sr).remove(QLatin1Char('.')).remove(QLatin1Char('-'));
    EXPECT_EQ(l[0].left(26), s("01REMESSA01COBRANCA       "));
    EXPECT_EQ(l[0].mid(26, 16), campoCedente);
    EXPECT_EQ(l[0].mid(76, 3), s("104"));
    EXPECT_EQ(l[0].mid(389, 11), s("00007000001"));
    EXPECT_EQ(l[1].left(3), s("102"));
    EXPECT_EQ(l[1].mid(17, 16), campoCedente);
    // The number was given with eleven digits, so its first three are dropped behind the 82, and
    // the check digit takes the eleventh position.
    EXPECT_EQ(l[1].mid(62, 11), s("8245678901") + Sicob(b).CalcularDigitoVerificador(sr));
    EXPECT_EQ(l[1].mid(106, 2), s("14"));                   // wallet SR
    EXPECT_EQ(l[1].mid(156, 2), s("07"));                   // no protest: instruction 07
    EXPECT_EQ(l[1].mid(357, 10), s("0000000301"));          // 2 % of 150,25 (3,005) in cents
    EXPECT_EQ(l[1].mid(391, 2), s("00"));
    EXPECT_EQ(l[2].mid(62, 11), s("0000000000 "));          // wallet CS: the bank numbers it
    EXPECT_EQ(l[2].mid(106, 2), s("11"));
    EXPECT_EQ(l[3].mid(156, 2), s("01"));                   // with protest the title's instruction
    EXPECT_EQ(l[3].mid(391, 2), s("05"));
    // 1 + 393 + 6 = 400: the trailer has nothing but its kind and its sequence, the fifth record
    // of the file.
    EXPECT_EQ(l[4], s("9") + QString(393, QLatin1Char(' ')) + s("000005"));

    b.LayoutRemessa = TZvLayoutRemessa::c240;
    l = Cnab::Registros(b, 7);
    // Two headers, three segments for each of the three titles and two trailers: 2 + 9 + 2 = 13.
    // So a title's segments start at indexes 2, 5 and 8, which explains the indexes used below.
    ASSERT_EQ(l.size(), 13);
    for (int i = 0; i < l.size(); ++i) {
        EXPECT_EQ(l[i].size(), 240);
        // The sequence inside the batch counts the segments alone, from 1 at index 2 to 9 at index
        // 10; headers and trailers are outside it.
        if (i >= 2 && i <= 10)
            EXPECT_EQ(l[i].mid(8, 5).toInt(), i - 1);
    }
    // Two check digits of the beneficiary, picked by the flag: the first closes the agency and
    // code field (4 + 11 + 1 = 16 positions), the second follows the account filled to twelve,
    // with the digit over agency and account after it (12 + 1 + 1 = 14).
    const QString v1 = Sicob(b).CalcularDVCedente(sr, true), v2 = Sicob(b).CalcularDVCedente(sr, false);
    EXPECT_EQ(l[0].mid(18, 14), s("11222333000181"));
    EXPECT_EQ(l[0].mid(32, 16), s("0057") + s("87000012345") + v1);
    EXPECT_EQ(l[0].mid(58, 14), s("000000012345") + v2 + Sicob(b).CalcularDVAgenciaConta(true));
    EXPECT_EQ(l[0].mid(102, 23), s("CAIXA ECONOMICA FEDERAL"));
    EXPECT_EQ(l[1].mid(13, 3), s("020"));
    EXPECT_EQ(l[2].mid(13, 1), s("P"));
    EXPECT_EQ(l[2].mid(46, 11), s("8245678901") + Sicob(b).CalcularDigitoVerificador(sr));
    EXPECT_EQ(l[2].mid(60, 2), s("22"));
    EXPECT_EQ(l[2].mid(220, 1), s("3"));                    // no protest
    // Unlike CNAB 400, which carries the fine worked out in money, this layout carries the rate:
    // kind 2, the day after the due date of 10/03/2025, and 2 % with two implied decimals as 200.
    EXPECT_EQ(l[4].mid(65, 24), s("2") + s("11032025") + s("000000000000200")); // the fine: 2,00 %
    EXPECT_EQ(l[6].mid(17, 1), s("1"));                     // the payer a person
    EXPECT_EQ(l[6].mid(153, 1), s("2"));                    // the guarantor a company
    // Code 1 for protest and 05 for the days, where the titles without protest have a 3 as the
    // code.
    EXPECT_EQ(l[8].mid(220, 3), s("105"));
    // The batch's count takes in its own header and trailer, 1 + 9 + 1 = 11; the file's count on
    // the next line adds the two file records, giving 13.
    EXPECT_EQ(l[11].mid(17, 6), s("000011"));
    EXPECT_EQ(l[12].mid(23, 6), s("000013"));

    // a beneficiary of no kind the bank codes is refused, not written short
    b.Cedente.setTipoInscricao(TZvPessoa::pOutras);
    try {
        Cnab::Registros(b, 7);
        FAIL() << "kind pOutras";
    } catch (const TErroBoleto& e) {
        EXPECT_TRUE(e.Mensagem().contains(s("tipo de inscrição do beneficiário"))) << e.Mensagem().toStdString();
    }
}

// Reads three files built by position. A reason's code means nothing by itself: its text depends
// on the occurrence it comes with, so the cases pair codes with occurrences that do and do not
// give them one. LerRetorno is not told the layout, and b keeps what Prepara gave it.
TEST(CaixaSicob, RetornosComOcorrenciasEMotivos)
{
    QTemporaryDir pasta;
    // SICOB CNAB 400: the reason at 87 read under the occurrences 02 to 10 only
    {
        TDUDuRozide b;
        Prepara(b);
        QStringList l{Registro(400, {{1, s("02RETORNO")}, {77, s("104")}})};
        const struct {
            const char* ocorrencia;
            // In order: a settlement, outside the range that has reasons; a write-off with a known
            // reason; an occurrence inside the range but without a text for its reason; and an
            // occurrence the table does not hold.
            const char* motivo;
        } det[] = {{"21", "03"}, {"02", "03"}, {"09", "05"}, {"77", "00"}};
        // The header is record 1, so the details are numbered from 2.
        int seq = 2;
        for (const auto& d : det)
            l << Registro(400, {{1, s("1")}, {63, s("82123456785")}, {87, s(d.motivo)}, {107, s("14")}, {109, s(d.ocorrencia)},
                                {111, s("110325")}, {147, s("100325")}, {153, s("0000000015025")}, {254, s("0000000015025")},
                                {294, s("120325")}, {395, QString::number(seq++).rightJustified(6, QLatin1Char('0'))}});
        l << Registro(400, {{1, s("9")}});
        b.NomeArqRetorno = Grava(QDir(pasta.path()).filePath(s("sicob.ret")), l);
        Cnab::LerRetorno(b);
        ASSERT_EQ(b.ListadeBoletos.Count(), 4);
        // The file's eleven characters, ten of number and the check digit, are kept as they came;
        // the last check of this block shows that taking them in leaves the bank's width at 0.
        EXPECT_EQ(b.ListadeBoletos[0].NossoNumero(), s("82123456785"));
        EXPECT_EQ(b.ListadeBoletos[0].DataCredito, QDate(2025, 3, 12));
        EXPECT_TRUE(b.ListadeBoletos[0].MotivoRejeicaoComando.isEmpty());
        EXPECT_EQ(b.ListadeBoletos[1].MotivoRejeicaoComando, QStringList{s("03")});
        EXPECT_EQ(b.ListadeBoletos[1].DescricaoMotivoRejeicaoComando, QStringList{s("03-Liquidação no próprio Banco.")});
        // The code is kept and gets an empty text, so the list of descriptions still has one entry
        // for each reason and the two lists can be read side by side.
        EXPECT_EQ(b.ListadeBoletos[2].DescricaoMotivoRejeicaoComando, QStringList{QString()}); // 09 has no reasons' group
        EXPECT_EQ(Cnab::DescricaoOcorrencia(b, s("21")), s("21-Liquidação"));
        EXPECT_EQ(Cnab::DescricaoOcorrencia(b, s("02")), s("02-Baixa Confirmada"));
        EXPECT_EQ(Cnab::DescricaoOcorrencia(b, b.ListadeBoletos[3].OcorrenciaRetorno), s("77-Outras Ocorrências"));
        EXPECT_EQ(b.Banco.TamanhoMaximoNossoNum(), 0);
    }
    // SICOB CNAB 240: segment T's reason at 214 under its group; "00" is none
    {
        TDUDuRozide b;
        Prepara(b);
        QStringList l{Registro(240, {{1, s("104")}, {8, s("0")}, {143, s("2")}}), Registro(240, {{1, s("104")}, {8, s("1")}})};
        const struct {
            const char* ocorrencia;
            const char* motivo;
        } seg[] = {{"03", "48"}, {"06", "00"}, {"28", "11"}};
        int seq = 1;
        // Each title takes two lines, segment T with number, due date, amount and reason, and
        // segment U with the amounts and dates of payment. Six detail lines must therefore give
        // three titles, U completing the title its T opened.
        for (const auto& d : seg) {
            l << Registro(240, {{1, s("104")}, {4, s("0001")}, {8, s("3")}, {9, QString::number(seq++).rightJustified(5, QLatin1Char('0'))},
                                {14, s("T")}, {16, s(d.ocorrencia)}, {47, s("8212345678")}, {74, s("10032025")},
                                {82, s("000000000015025")}, {214, s(d.motivo)}});
            l << Registro(240, {{1, s("104")}, {4, s("0001")}, {8, s("3")}, {9, QString::number(seq++).rightJustified(5, QLatin1Char('0'))},
                                {14, s("U")}, {16, s("00")}, {78, s("000000000015025")}, {138, s("11032025")}, {146, s("12032025")}});
        }
        l << Registro(240, {{1, s("104")}, {8, s("5")}}) << Registro(240, {{1, s("104")}, {8, s("9")}});
        b.NomeArqRetorno = Grava(QDir(pasta.path()).filePath(s("sicob240.ret")), l);
        Cnab::LerRetorno(b);
        ASSERT_EQ(b.ListadeBoletos.Count(), 3);
        EXPECT_EQ(b.ListadeBoletos[0].NossoNumero(), s("8212345678"));
        EXPECT_EQ(b.ListadeBoletos[0].DescricaoMotivoRejeicaoComando, QStringList{s("48-CEP inválido.")});
        // The filler must give an empty list, not one entry holding 00.
        EXPECT_TRUE(b.ListadeBoletos[1].MotivoRejeicaoComando.isEmpty());
        EXPECT_EQ(b.ListadeBoletos[2].DescricaoMotivoRejeicaoComando, QStringList{s("11-Custas de Edital")});
        EXPECT_EQ(Cnab::DescricaoOcorrencia(b, s("17")), s("17-Liquidação Após Baixa ou Liquidação Título Não Registrado"));
    }
    // SIGCB CNAB 240: five reasons at 214, the first being the channel of a paid title
    {
        TDUDuRozide b;
        Prepara(b, TZvTipoCobranca::cobCaixaEconomica);
        // SIGCB's beneficiary code has six digits here, in place of the eleven-digit SICOB one
        // that Prepara sets.
        b.Cedente.CodigoCedente = s("123456");
        QStringList l{Registro(240, {{1, s("104")}, {8, s("0")}, {143, s("2")}}), Registro(240, {{1, s("104")}, {8, s("1")}})};
        const struct {
            const char* ocorrencia;
            // The field is read two digits at a time: 0899000000 gives 08 and 99 and its three 00
            // are passed over, while 4533 leaves the other six positions blank, which likewise add
            // nothing.
            const char* motivos;
        } seg[] = {{"06", "03"}, {"03", "0899000000"}, {"28", "4533"}};
        int seq = 1;
        for (const auto& d : seg) {
            l << Registro(240, {{1, s("104")}, {4, s("0001")}, {8, s("3")}, {9, QString::number(seq++).rightJustified(5, QLatin1Char('0'))},
                                {14, s("T")}, {16, s(d.ocorrencia)}, {41, s("14")}, {43, s("000000000000123")}, {74, s("10032025")},
                                {82, s("000000000015025")}, {214, s(d.motivos)}});
            // Here U has zeros in both dates and in the amount, so the reader must get through
            // dates of eight zeros without refusing the file.
            l << Registro(240, {{1, s("104")}, {4, s("0001")}, {8, s("3")}, {9, QString::number(seq++).rightJustified(5, QLatin1Char('0'))},
                                {14, s("U")}, {16, s("00")}, {78, s("000000000000000")}, {138, s("00000000")}, {146, s("00000000")}});
        }
        l << Registro(240, {{1, s("104")}, {8, s("5")}}) << Registro(240, {{1, s("104")}, {8, s("9")}});
        b.NomeArqRetorno = Grava(QDir(pasta.path()).filePath(s("sigcb240.ret")), l);
        // The flag says whether to take the beneficiary from the file, not done here; the last
        // argument is the title wallet to read under, RG for SIGCB.
        Cnab::LerRetorno(b, false, s("RG"));
        ASSERT_EQ(b.ListadeBoletos.Count(), 3);
        EXPECT_EQ(b.ListadeBoletos[0].CodigoLiquidacao, s("03"));
        EXPECT_EQ(b.ListadeBoletos[0].CodigoLiquidacaoDescricao, s("Agências CAIXA"));
        EXPECT_EQ(b.ListadeBoletos[0].DescricaoMotivoRejeicaoComando, QStringList{s("03-Agências CAIXA")});
        // Two entries out of five pairs: neither the zeros after them nor an empty text may show
        // up in the list.
        EXPECT_EQ(b.ListadeBoletos[1].MotivoRejeicaoComando, (QStringList{s("08"), s("99")}));
        EXPECT_EQ(b.ListadeBoletos[1].DescricaoMotivoRejeicaoComando,
                  (QStringList{s("08-Nosso Número Inválido"), s("99-Código de DDD inválido")}));
        EXPECT_EQ(b.ListadeBoletos[2].DescricaoMotivoRejeicaoComando,
                  (QStringList{s("45-Emissão de 2ª via de Bloqueto Cobrança Registrada"), s("33 - Outros Motivos")}));
        EXPECT_EQ(Cnab::DescricaoOcorrencia(b, s("06")), s("06-Liquidação"));
        EXPECT_EQ(Cnab::DescricaoOcorrencia(b, s("25")), s("25-Outras Ocorrências")); // the bank gives that code no text
        // The texts are looked up by the component's current layout, so changing it by hand after
        // the reading is enough to reach the CNAB 400 table.
        b.LayoutRemessa = TZvLayoutRemessa::c400;
        EXPECT_EQ(Cnab::DescricaoOcorrencia(b, s("02")), s("02-Baixa Manual Confirmada"));
        EXPECT_EQ(b.Banco.TamanhoMaximoNossoNum(), 15);
    }
}

// A return file of one paid title in each Caixa collection and layout, its detail built by the
// bank's own return records from a title of distinct amounts, its headers by the positions of the
// bank's layout: every amount comes back in exact cents where the layout carries it (0 where it
// does not), with the title's dates, the file's number and dates, and the beneficiary the file
// names (taken with bLeCedente, and by SICOB's CNAB 400 always).
TEST(CaixaSicob, RetornosComValoresDatasECedenteDoArquivo)
{
    // Amounts in cents as whole numbers, so that the comparisons are exact. The order of the
    // fields matters: both the table of cases and the values read are filled in by position.
    struct Valores { qint64 tarifa, iof, abat, desc, juros, pago, recebido, outrasDesp, outrosCred; };
    // The origin title has 9850 received against 10100 paid, but SIGCB's CNAB 240 alone gives the
    // 9850 back; in the other three rows the received amount is expected to equal the paid one.
    // SIGCB's CNAB 400 has 0 for the other expenses, though the origin has 707.
    const struct Caso {
        const char* nome;
        TZvTipoCobranca tipo;
        TZvLayoutRemessa layout;
        const char* carteira;
        Valores esperado;
        bool bDataCredLanc; // the file's credit date for its batch
    } casos[] = {
        {"SIGCB 400", TZvTipoCobranca::cobCaixaEconomica, TZvLayoutRemessa::c400, "RG", {150, 101, 202, 303, 404, 10100, 10100, 0, 606}, false},
        {"SIGCB 240", TZvTipoCobranca::cobCaixaEconomica, TZvLayoutRemessa::c240, "RG", {150, 101, 202, 303, 404, 10100, 9850, 707, 606}, true},
        {"SICOB 400", TZvTipoCobranca::cobCaixaSicob, TZvLayoutRemessa::c400, "SR", {150, 101, 202, 303, 404, 10100, 10100, 707, 606}, false},
        {"SICOB 240", TZvTipoCobranca::cobCaixaSicob, TZvLayoutRemessa::c240, "SR", {150, 101, 202, 303, 404, 10100, 10100, 707, 606}, true},
    };
    QTemporaryDir pasta;
    for (const Caso& k : casos)
        for (const bool bLeCedente : {false, true}) {
            SCOPED_TRACE(std::string(k.nome) + (bLeCedente ? " lendo o cedente" : ""));
            const bool b400 = k.layout == TZvLayoutRemessa::c400;
            const bool bSigcb = k.tipo == TZvTipoCobranca::cobCaixaEconomica;
            // the beneficiary the file names: the shop's own, or another one read into the component
            const QString agencia = bLeCedente ? s("0099") : s("0057");
            const QString conta = bLeCedente ? s("00054321") : s("00012345");
            const QString cnpj = bLeCedente ? s("11444777000161") : s("11222333000181");
            const QString nome = s("OFICINA DO ARQUIVO");

            // This component exists just to build the file. The reading is done by a second one,
            // so a value can reach the checks through the file alone.
            TDUDuRozide origem;
            Prepara(origem, k.tipo);
            origem.LayoutRemessa = k.layout;
            TZvTitulo& t = Titulo(origem, s(k.carteira), s("123"));
            // SICOB's CNAB 400 tells a settlement by 21, where the other combinations are given
            // 06.
            t.OcorrenciaRetorno = b400 && !bSigcb ? s("21") : s("06");
            t.NumeroDocumento = s("NF77");
            t.Vencimento = QDate(2024, 6, 10);
            t.DataOcorrencia = QDate(2024, 6, 14);
            t.DataCredito = QDate(2024, 6, 17);
            // No two of these amounts are the same, so a field read from its neighbour's positions
            // shows up as a wrong value instead of passing by chance.
            t.ValorDocumento = TMoeda::DeCentavos(10000);
            t.ValorDespesaCobranca = TMoeda::DeCentavos(150);
            t.ValorIOF = TMoeda::DeCentavos(101);
            t.ValorAbatimento = TMoeda::DeCentavos(202);
            t.ValorDesconto = TMoeda::DeCentavos(303);
            t.ValorMoraJuros = TMoeda::DeCentavos(404);
            t.ValorPago = TMoeda::DeCentavos(10100);
            t.ValorRecebido = TMoeda::DeCentavos(9850);
            t.ValorOutrasDespesas = TMoeda::DeCentavos(707);
            t.ValorOutrosCreditos = TMoeda::DeCentavos(606);
            const Cnab::TLayoutCnab& lay = *Cnab::LayoutDoBanco(k.tipo);
            // The context refers to the title inside origem, which has to outlive the building of
            // the lines below.
            const Cnab::TContexto ctx{origem, &t, 0, 1, 1, 0, origem.Agora};
            QStringList l;
            if (b400) {
                // The two collections place the header's fields differently: SIGCB has the account
                // at 34 and the file number at 390 in five digits, SICOB the account at 32 between
                // the digits at 31 and 40, the number at 101 in seven and the beneficiary's code
                // at 150. Both numbers must read as 42.
                l << (bSigcb ? Registro(400, {{1, s("02RETORNO")}, {27, agencia}, {34, conta}, {47, nome}, {77, s("104")},
                                              {95, s("150624")}, {390, s("00042")}})
                             : Registro(400, {{1, s("02RETORNO")}, {27, agencia}, {31, s("3")}, {32, conta}, {40, s("4")},
                                              {47, nome}, {77, s("104")}, {95, s("150624")}, {101, s("0000042")},
                                              {150, s("7654321")}}));
                // The layout lists its return records with the mark each starts with; those marked
                // 1 are the details, and the header and trailer are written by position around
                // them.
                for (const Cnab::TRegistroRetorno& r : lay.Retorno400())
                    if (r.sMarca == s("1"))
                        l << Cnab::Monta(r.registro, ctx);
                l << Registro(400, {{1, s("9")}});
            } else {
                // SIGCB's header names the beneficiary by the code at 59 and has no account, while
                // SICOB's has the account at 63 and its digit at 72. Neither fills position 58,
                // the agency's digit, and this is why a digit 0 is expected when the beneficiary
                // is read.
                l << (bSigcb ? Registro(240, {{1, s("104")}, {8, s("0")}, {53, agencia.rightJustified(5, QLatin1Char('0'))},
                                              {59, bLeCedente ? s("543216") : s("123456")}, {73, nome}, {143, s("2")},
                                              {158, s("000042")}})
                             : Registro(240, {{1, s("104")}, {8, s("0")}, {53, agencia.rightJustified(5, QLatin1Char('0'))},
                                              {63, conta}, {72, s("4")}, {73, nome}, {143, s("2")}, {144, s("15062024")},
                                              {158, s("000042")}}));
                // The batch header brings the tax number, a zero before its fourteen digits, and
                // two dates. SIGCB's file header has no date, so there the file's 15/06/2024 has
                // to come from this 15060024, the year 0024 being taken as 2024. The date at 200
                // is the credit date expected for the batch.
                l << Registro(240, {{1, s("104")}, {8, s("1")}, {18, s("2")}, {19, s("0") + cnpj}, {192, s("15060024")},
                                    {200, s("16062024")}});
                // Unlike CNAB 400, one title is spread over several records; all of them are
                // written, and the reader must join them into the single title asserted below.
                for (const Cnab::TRegistroRetorno& r : lay.Retorno240())
                    l << Cnab::Monta(r.registro, ctx);
                l << Registro(240, {{1, s("104")}, {8, s("5")}}) << Registro(240, {{1, s("104")}, {8, s("9")}});
            }
            TDUDuRozide b;
            Prepara(b, k.tipo);
            if (bSigcb && !b400)
                b.Cedente.CodigoCedente = s("123456");
            b.NomeArqRetorno = Grava(QDir(pasta.path()).filePath(s("caixa.ret")), l);
            Cnab::LerRetorno(b, bLeCedente, s(k.carteira));
            ASSERT_EQ(b.ListadeBoletos.Count(), 1);
            const TZvTitulo& r = b.ListadeBoletos[0];
            const Valores lido{r.ValorDespesaCobranca.Centavos(), r.ValorIOF.Centavos(),       r.ValorAbatimento.Centavos(),
                               r.ValorDesconto.Centavos(),        r.ValorMoraJuros.Centavos(), r.ValorPago.Centavos(),
                               r.ValorRecebido.Centavos(),        r.ValorOutrasDespesas.Centavos(), r.ValorOutrosCreditos.Centavos()};
            const Valores& e = k.esperado;
            // Compared one by one, so that a failure names the amount that went wrong.
            EXPECT_EQ(lido.tarifa, e.tarifa);
            EXPECT_EQ(lido.iof, e.iof);
            EXPECT_EQ(lido.abat, e.abat);
            EXPECT_EQ(lido.desc, e.desc);
            EXPECT_EQ(lido.juros, e.juros);
            EXPECT_EQ(lido.pago, e.pago);
            EXPECT_EQ(lido.recebido, e.recebido);
            EXPECT_EQ(lido.outrasDesp, e.outrasDesp);
            EXPECT_EQ(lido.outrosCred, e.outrosCred);
            EXPECT_EQ(r.ValorDocumento.Centavos(), 10000);
            EXPECT_EQ(r.Vencimento, QDate(2024, 6, 10));
            EXPECT_EQ(r.DataOcorrencia, QDate(2024, 6, 14));
            EXPECT_EQ(r.DataCredito, QDate(2024, 6, 17));
            EXPECT_EQ(r.NumeroDocumento, s("NF77"));
            if (bSigcb && !b400) // no number of the beneficiary's own: the our-number, the document number kept
                EXPECT_EQ(r.SeuNumero, r.NossoNumero());

            EXPECT_EQ(b.NumeroArquivo, 42);
            EXPECT_EQ(b.DataArquivo, QDate(2024, 6, 15));
            // CNAB 400 files bring no such date and must leave it null, which is what a default
            // QDate is.
            EXPECT_EQ(b.DataCreditoLanc, k.bDataCredLanc ? QDate(2024, 6, 16) : QDate());
            const TZvCedente& ced = b.Cedente;
            // SICOB's CNAB 400 takes the beneficiary from the file even with the flag off, so in
            // that case the shop's own name, agency and account are replaced.
            const bool bToma = bLeCedente || (b400 && !bSigcb);
            EXPECT_EQ(ced.Nome, bToma ? nome : s("OFICINA SÃO JOÃO LTDA"));
            // Compared as numbers, since the zeros on the left differ between the file and the
            // component: 00012345 and 12345 are the same account.
            EXPECT_EQ(Cnab::Digitos(ced.Agencia()).toInt(), (bToma ? agencia : s("0057")).toInt());
            EXPECT_EQ(Cnab::Digitos(ced.Conta()).toInt(), (bToma ? conta : s("12345")).toInt());
            // The tax number stands in the batch header, a record that just the CNAB 240 files
            // have here.
            if (bLeCedente && !b400)
                EXPECT_EQ(Cnab::Digitos(ced.CNPJCPF()), cnpj);
            if (b400 && !bSigcb) {
                EXPECT_EQ(ced.AgenciaDigito, s("3"));
                EXPECT_EQ(ced.ContaDigito, s("4"));
                EXPECT_EQ(ced.CodigoCedente, s("7654321"));
            }
            if (bLeCedente && !b400) {
                EXPECT_EQ(ced.AgenciaDigito, s("0"));
                // SIGCB's file has no account field, so account and digit come out of the
                // beneficiary code: 543216 gives account 54321 and digit 6. SICOB's digit is the 4
                // written at position 72.
                EXPECT_EQ(ced.ContaDigito, bSigcb ? s("6") : s("4"));
                if (bSigcb)
                    EXPECT_EQ(ced.CodigoCedente, s("543216"));
            }
        }
}

// Caixa's occurrence tables in both collections and layouts: every code to its kind and back to
// itself with its text (no kind told by two codes), the figures the layouts differ in, and what a
// code or kind the table does not hold gives.
TEST(CaixaSicob, TabelasDeOcorrenciaNosDoisSentidos)
{
    using O = TZvTipoOcorrencia;
    // Each row has the number of lines in the table, one code with the kind it must give, and one
    // kind with the text it must give. The chosen ones differ between tables: 34 is a tariff debit
    // in SIGCB and a wallet transfer in SICOB, and SICOB's toRetornoBaixado is 02 in CNAB 400 but
    // 09 in CNAB 240.
    const struct {
        TZvTipoCobranca tipo;
        TZvLayoutRemessa layout;
        int iLinhas;
        int iCodigo;
        O tipoDoCodigo;
        O tipoPedido;
        const char* descricao; // TipoOcorrenciaToDescricao of tipoPedido
    } casos[] = {
        {TZvTipoCobranca::cobCaixaEconomica, TZvLayoutRemessa::c400, 27, 34, O::toRetornoDebitoTarifas, O::toRetornoBaixaManualConfirmada,
         "02-Baixa Manual Confirmada"},
        {TZvTipoCobranca::cobCaixaEconomica, TZvLayoutRemessa::c240, 28, 25, O::toRetornoBaixaPorProtesto, O::toRetornoBaixaPorProtesto, ""},
        {TZvTipoCobranca::cobCaixaSicob, TZvLayoutRemessa::c400, 29, 34, O::toRetornoTransferenciaCarteiraEntrada, O::toRetornoBaixado,
         "02-Baixa Confirmada"},
        {TZvTipoCobranca::cobCaixaSicob, TZvLayoutRemessa::c240, 27, 17, O::toRetornoLiquidadoAposBaixaOuNaoRegistro, O::toRetornoBaixado,
         "09-Baixa"},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(int(k.tipo) * 10 + int(k.layout));
        TDUDuRozide b;
        Prepara(b, k.tipo);
        b.LayoutRemessa = k.layout;
        // The argument picks the table, true for CNAB 400. The result is a pointer that may be
        // null, hence the ASSERT before it is used.
        const Cnab::TTabelaOcorrencias* tabela = Cnab::LayoutDoBanco(k.tipo)->Ocorrencias(k.layout == TZvLayoutRemessa::c400);
        ASSERT_NE(tabela, nullptr);
        EXPECT_EQ(tabela->size(), k.iLinhas);
        // Going from code to kind and back also catches duplicates: if two codes shared a kind,
        // TipoOCorrenciaToCod could return just one of them and the other line would fail. Codes
        // come back with two digits, 2 as 02.
        for (const Cnab::TOcorrenciaRetorno& o : *tabela) {
            EXPECT_EQ(Cnab::CodOcorrenciaToTipo(b, o.iCodigo), o.tipo) << o.iCodigo;
            EXPECT_EQ(Cnab::TipoOCorrenciaToCod(b, o.tipo), QString::number(o.iCodigo).rightJustified(2, QLatin1Char('0')));
            EXPECT_EQ(Cnab::TipoOcorrenciaToDescricao(b, o.tipo), o.sTexto);
        }
        EXPECT_EQ(Cnab::CodOcorrenciaToTipo(b, k.iCodigo), k.tipoDoCodigo);
        // The kind for code 25 in SIGCB's CNAB 240 gives an empty text here, whereas
        // DescricaoOcorrencia, asked by code, falls back to 25-Outras Ocorrências.
        EXPECT_EQ(Cnab::TipoOcorrenciaToDescricao(b, k.tipoPedido), s(k.descricao));
        // What the table does not hold gives a neutral value and no exception: the kind
        // toTipoOcorrenciaNenhum for a code, an empty string for a kind, a remittance kind
        // included.
        EXPECT_EQ(Cnab::CodOcorrenciaToTipo(b, 77), O::toTipoOcorrenciaNenhum);
        EXPECT_EQ(Cnab::TipoOCorrenciaToCod(b, O::toRetornoChequeDevolvido), QString());
        EXPECT_EQ(Cnab::TipoOcorrenciaToDescricao(b, O::toRetornoChequeDevolvido), QString());
        EXPECT_EQ(Cnab::TipoOcorrenciaToDescricao(b, O::toRemessaRegistrar), QString());
    }
}

// SIGCB's CNAB 240 return: the title's kind from segment T's code; where a paid title was settled
// (bank 000 is Caixa itself, another bank's number, a field that is not a number); a title with
// no number of the beneficiary's known by its our-number; segment W's reason described under W's
// own occurrence without changing the title's; a W reason that is not a number refuses the file
// naming its line. CNAB 400: the beneficiary's number is what positions 59-73 hold.
TEST(CaixaSicob, Sigcb240LiquidacaoSegmentoWESeuNumero)
{
    using O = TZvTipoOcorrencia;
    QTemporaryDir pasta;
    const auto seq = [](int i) { return QString::number(i).rightJustified(5, QLatin1Char('0')); };
    // Builds the same file with a chosen reason in segment W, so that the good and the refused
    // reading differ in that field alone. Both calls write to one path, so each file has to be
    // read before the next is made.
    const auto arquivo = [&](const QString& sMotivoW) {
        QStringList l{Registro(240, {{1, s("104")}, {8, s("0")}, {143, s("2")}}), Registro(240, {{1, s("104")}, {8, s("1")}})};
        const struct {
            const char* ocorrencia;
            const char* nosso;
            const char* banco;
            const char* agencia;
            const char* seu;
        } ts[] = {{"06", "000000000000123", "000", "01234", "0000000000"},
                  {"06", "000000000000124", "341", "05678", "PED-77"},
                  {"02", "000000000000125", "   ", "     ", "A1"}};
        int n = 1;
        for (const auto& t : ts) {
            l << Registro(240, {{1, s("104")}, {4, s("0001")}, {8, s("3")}, {9, seq(n++)}, {14, s("T")}, {16, s(t.ocorrencia)},
                                {41, s("14")}, {43, s(t.nosso)}, {74, s("10032025")}, {82, s("000000000015025")},
                                {97, s(t.banco)}, {100, s(t.agencia)}, {106, s(t.seu)}, {214, s("03")}});
            l << Registro(240, {{1, s("104")}, {4, s("0001")}, {8, s("3")}, {9, seq(n++)}, {14, s("U")}, {16, s("00")},
                                {78, s("000000000015025")}, {138, s("11032025")}, {146, s("12032025")}});
            if (n == 3)
                l << Registro(240, {{1, s("104")}, {4, s("0001")}, {8, s("3")}, {9, seq(n++)}, {14, s("W")}, {16, s("03")},
                                    {29, sMotivoW}});
        }
        l << Registro(240, {{1, s("104")}, {8, s("5")}}) << Registro(240, {{1, s("104")}, {8, s("9")}});
        return Grava(QDir(pasta.path()).filePath(s("sigcb240w.ret")), l);
    };
    TDUDuRozide b;
    Prepara(b, TZvTipoCobranca::cobCaixaEconomica);
    b.Cedente.CodigoCedente = s("123456");
    b.NomeArqRetorno = arquivo(s("48"));
    Cnab::LerRetorno(b, false, s("RG"));
    ASSERT_EQ(b.ListadeBoletos.Count(), 3);
    // References into b's list; the refused file is read into another component, so these stay
    // valid.
    const TZvTitulo &t0 = b.ListadeBoletos[0], &t1 = b.ListadeBoletos[1], &t2 = b.ListadeBoletos[2];
    EXPECT_EQ(t0.OcorrenciaOriginal, O::toRetornoLiquidado);
    // The file has 000 here; the title gets Caixa's own bank number in its place, while 341 in the
    // second title is kept as it is.
    EXPECT_EQ(t0.Liquidacao.Banco, 104);
    EXPECT_EQ(t0.Liquidacao.Agencia, s("01234"));
    EXPECT_EQ(t0.SeuNumero, t0.NossoNumero());
    EXPECT_EQ(t0.NumeroDocumento, t0.NossoNumero()); // the file gives no document number either
    EXPECT_FALSE(t0.NossoNumero().isEmpty());
    // The channel from T comes first and the reason from W is added after it. Each is described
    // under its own occurrence: 03 under T's 06 is a channel, 48 under W's 03 is a refusal, and
    // the title stays settled.
    EXPECT_EQ(t0.MotivoRejeicaoComando, (QStringList{s("03"), s("48")}));
    EXPECT_EQ(t0.DescricaoMotivoRejeicaoComando, (QStringList{s("03-Agências CAIXA"), s("48-CEP Inválido")}));
    EXPECT_EQ(t1.Liquidacao.Banco, 341);
    EXPECT_EQ(t1.Liquidacao.Agencia, s("05678"));
    EXPECT_EQ(t1.SeuNumero, s("PED-77"));
    EXPECT_EQ(t1.MotivoRejeicaoComando, QStringList{s("03")});
    // Blanks are not a bank number and give -1, which cannot be taken for the 000 that stands for
    // Caixa.
    EXPECT_EQ(t2.Liquidacao.Banco, -1);
    EXPECT_EQ(t2.OcorrenciaOriginal, O::toRetornoRegistroConfirmado);
    // The same 03 as in the first title, now under occurrence 02: it is read as a refusal's
    // reason, because the channel applies to paid titles.
    EXPECT_EQ(t2.DescricaoMotivoRejeicaoComando, QStringList{s("03-Código do Segmento Inválido")});

    TDUDuRozide r;
    Prepara(r, TZvTipoCobranca::cobCaixaEconomica);
    r.Cedente.CodigoCedente = s("123456");
    r.NomeArqRetorno = arquivo(s("4X"));
    try {
        Cnab::LerRetorno(r, false, s("RG"));
        ADD_FAILURE() << "um motivo que não é número foi aceito";
    } catch (const TErroBoleto& e) {
        EXPECT_TRUE(e.Mensagem().startsWith(s("Linha 5 do arquivo de retorno"))) << e.Mensagem().toStdString();
    }
    // The two lines of the first title were well formed and came before the bad one, yet no title
    // remains: a refused file leaves nothing half read.
    EXPECT_EQ(r.ListadeBoletos.Count(), 0);

    // CNAB 400: 59-73 is both the our-number and the beneficiary's number
    TDUDuRozide c;
    Prepara(c, TZvTipoCobranca::cobCaixaEconomica);
    c.LayoutRemessa = TZvLayoutRemessa::c400;
    // The dates of six zeros must be read as no date, without refusing the record.
    const QStringList l400{Registro(400, {{1, s("02RETORNO")}, {27, s("0057")}, {34, s("00012345")}, {77, s("104")}}),
                           Registro(400, {{1, s("1")}, {57, s("14")}, {59, s("000000000000123")}, {109, s("21")},
                                          {111, s("000000")}, {147, s("000000")}, {294, s("000000")}, {395, s("000002")}}),
                           Registro(400, {{1, s("9")}})};
    c.NomeArqRetorno = Grava(QDir(pasta.path()).filePath(s("sigcb400.ret")), l400);
    Cnab::LerRetorno(c, false, s("RG"));
    ASSERT_EQ(c.ListadeBoletos.Count(), 1);
    EXPECT_EQ(c.ListadeBoletos[0].SeuNumero, s("000000000000123"));
    EXPECT_EQ(c.ListadeBoletos[0].OcorrenciaOriginal, O::toRetornoLiquidado);
}

// The first line's checks of Caixa's own readers, with the file's name joined to the text.
TEST(CaixaSicob, CabecalhoDeOutroArquivoRecusadoPeloLeitor)
{
    // Each row spoils one thing in the first line: another bank's number, a letter O inside 104,
    // or a file kind at 143 other than the 2 of a return. The last two rows put SICOB's reader
    // through the same checks.
    const struct {
        TZvTipoCobranca tipo;
        bool b400;
        QList<QPair<int, QString>> campos;
    } casos[] = {
        {TZvTipoCobranca::cobCaixaEconomica, true, {{1, s("02RETORNO")}, {77, s("237")}}},
        {TZvTipoCobranca::cobCaixaEconomica, true, {{1, s("02RETORNO")}, {77, s("1O4")}}},
        {TZvTipoCobranca::cobCaixaEconomica, false, {{1, s("104")}, {143, s("1")}}},
        {TZvTipoCobranca::cobCaixaEconomica, false, {{1, s("341")}, {143, s("2")}}},
        {TZvTipoCobranca::cobCaixaSicob, true, {{1, s("02RETORNO")}, {77, s("033")}}},
        {TZvTipoCobranca::cobCaixaSicob, false, {{1, s("104")}, {143, s("3")}}},
    };
    for (const auto& k : casos) {
        TDUDuRozide b;
        Prepara(b, k.tipo);
        // A single line is enough, because the check looks at the header before any detail is
        // read.
        const QStringList linhas{Registro(k.b400 ? 400 : 240, k.campos)};
        const Cnab::TLayoutCnab& l = *Cnab::LayoutDoBanco(k.tipo);
        try {
            // The reader's own check is called directly, without LerRetorno, so that the exception
            // can come from nowhere else.
            l.ConfereArquivo(b, linhas, s("CAIXA.RET"), k.b400);
            ADD_FAILURE() << linhas.first().left(3).toStdString();
        } catch (const TErroBoleto& e) {
            EXPECT_EQ(e.Mensagem(), s("CAIXA.RETnão é um arquivo de retorno do ") + b.Banco.Nome());
        }
    }
    TDUDuRozide b;
    Prepara(b, TZvTipoCobranca::cobCaixaEconomica);
    // The counterpart of the refusals: the same fields with the right values pass in both widths,
    // which shows that the rows above fail by the spoiled field and not by the rest of the line
    // being blank.
    EXPECT_NO_THROW(Cnab::LayoutCaixa().ConfereArquivo(b, {Registro(400, {{1, s("02RETORNO")}, {77, s("104")}})}, s("x"), true));
    EXPECT_NO_THROW(Cnab::LayoutCaixa().ConfereArquivo(b, {Registro(240, {{1, s("104")}, {143, s("2")}})}, s("x"), false));
}

} // namespace caixa_sicob_teste
