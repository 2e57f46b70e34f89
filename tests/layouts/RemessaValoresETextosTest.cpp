// What every bank's remittance carries of a title, read from the written file by plain positions:
// the money fields (the title's value, the interest, the fine, the discount and the rebate) in
// the units each bank's manual gives, and texts as plain upper-case ASCII in every record, a payer
// typed with accents, lower case and stray punctuation.
#include "core/Utf8.h"
#include "layouts/boleto/Bancos.h"
#include "layouts/cnab/Arquivo.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace remessa_valores_teste {

using T = TZvTipoCobranca;
constexpr auto k400 = TZvLayoutRemessa::c400;
constexpr auto k240 = TZvLayoutRemessa::c240;

// A beneficiary each bank's layout takes, and the wallet and our-number of its titles.
struct TBanco {
    T tipo;
    const char* carteira;
    const char* nosso;
};

void BeneficiarioDoBanco(TDUDuRozide& b, T tipo)
{
    b.Banco.setTipoCobranca(tipo);
    b.Agora = QDateTime(QDate(2025, 3, 1), QTime(9, 0, 0));
    b.Cedente.setTipoInscricao(TZvPessoa::pJuridica);
    b.Cedente.setCNPJCPF(s("11222333000181"));
    b.Cedente.Nome = s("Oficina São João Ltda.");
    b.Cedente.AgenciaDigito = s("1");
    b.Cedente.ContaDigito = s("5");
    b.Cedente.setAgencia(s("0057"));
    b.Cedente.setConta(s("12345"));
    b.Cedente.CodigoCedente = s("123456");
    b.Cedente.Convenio = s("4321");
    b.Cedente.Modalidade = s("19");
    b.Cedente.CodigoTransmissao = s("1234567890");
    switch (tipo) {
    case T::cobSicred: // the registered form
        b.Cedente.CodigoCedente = s("12345");
        b.Cedente.Modalidade = s("1");
        break;
    case T::cobHSBC:
        b.Cedente.ContaDigito = s("67");
        b.Cedente.CodigoCedente = s("8351202");
        b.Cedente.Convenio = s("12");
        break;
    case T::cobBicBanco:
    case T::cobBradescoSICOOB:
        b.Cedente.setConta(s("1234567"));
        b.Cedente.ContaDigito = s("8");
        b.Cedente.Modalidade = s("019");
        b.Cedente.CodigoCedente = tipo == T::cobBicBanco ? s("123") : s("7654321");
        b.Cedente.Convenio = s("12");
        break;
    case T::cobBancoDoNordeste:
    case T::cobBancoSafra:
    case T::cobSafraBradesco:
        b.Cedente.setConta(s("1234567"));
        b.Cedente.ContaDigito = s("8");
        break;
    case T::cobBancoCECRED:
        b.Cedente.setAgencia(s("0101"));
        b.Cedente.setConta(s("1234"));
        b.Cedente.Convenio = s("123456");
        break;
    case T::cobBancoMercantil:
        b.Cedente.setAgencia(s("0001"));
        b.Cedente.CodigoCedente = s("987654");
        b.Cedente.Modalidade = s("22");
        break;
    case T::cobBRB:
        b.Cedente.setAgencia(s("075"));
        b.Cedente.setConta(s("250430"));
        b.Cedente.Modalidade = s("1");
        break;
    case T::cobBanrisul:
        b.Cedente.setAgencia(s("1102"));
        b.Cedente.setConta(s("0601234"));
        b.Cedente.CodigoCedente = s("900015046");
        b.Cedente.Convenio = s("1102900015046");
        break;
    case T::cobBancoDaAmazonia:
        b.Cedente.setAgencia(s("012"));
        b.Cedente.setConta(s("54321"));
        break;
    case T::cobBanestes:
        b.Cedente.setAgencia(s("101"));
        b.Cedente.setConta(s("1234"));
        break;
    default: break;
    }
}

const char* CarteiraDoBanco(T t)
{
    switch (t) {
    case T::cobItau: return "109";
    case T::cobBradesco: return "09";
    case T::cobBancoDoBrasil: return "17";
    case T::cobSantander: return "101";
    case T::cobSicred:
    case T::cobBancoob:
    case T::cobBancoDoNordeste:
    case T::cobBancoMercantil:
    case T::cobBRB:
    case T::cobBanrisul: return "1";
    case T::cobCaixaSicob: return "SR";
    case T::cobCaixaEconomica: return "RG";
    case T::cobHSBC: return "CSB";
    case T::cobBicBanco:
    case T::cobBradescoSICOOB:
    case T::cobBancoSafra:
    case T::cobSafraBradesco: return "9";
    case T::cobBancoCECRED: return "17";
    case T::cobBancoDaAmazonia: return "11";
    case T::cobBanestes: return "2";
    default: return "1";
    }
}

// One title of 1.234,56 due 10/04/2025: 0,37 of interest a day from the day after, a fine of
// 2,5 % (30,86), a discount of 12,34 until 05/04/2025, a rebate of 5,67.
TZvTitulo& TituloComValores(TDUDuRozide& b)
{
    TZvTitulo& t = b.CriarTituloNaLista();
    t.setCarteira(s(CarteiraDoBanco(b.Banco.TipoCobranca())));
    t.setNossoNumero(s("101"));
    t.NumeroDocumento = s("NF101");
    t.DataDocumento = QDate(2025, 3, 1);
    t.Vencimento = QDate(2025, 4, 10);
    t.ValorDocumento = TMoeda::DeReais(1234.56);
    t.ValorMoraJuros = TMoeda::DeReais(0.37);
    t.DataMoraJuros = QDate(2025, 4, 11);
    t.PercentualMulta = 2.5;
    t.ValorDesconto = TMoeda::DeReais(12.34);
    t.DataDesconto = QDate(2025, 4, 5);
    t.TipoDesconto = TZvTipoDesconto::tdValorFixoAteDataInformada;
    t.ValorAbatimento = TMoeda::DeReais(5.67);
    t.Sacado.NomeSacado = s("JOSE DA SILVA");
    t.Sacado.Pessoa = TZvPessoa::pFisica;
    t.Sacado.CNPJCPF = s("11144477735");
    t.Sacado.Logradouro = s("RUA A");
    t.Sacado.Numero = s("10");
    t.Sacado.Bairro = s("CENTRO");
    t.Sacado.Cidade = s("SAO PAULO");
    t.Sacado.UF = s("SP");
    t.Sacado.CEP = s("01000000");
    return t;
}

// The file as written, split at its CR LF.
QStringList LinhasDoArquivo(const QString& caminho, QByteArray* bytes = nullptr)
{
    QFile f(caminho);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << caminho.toStdString();
    const QByteArray b = f.readAll();
    if (bytes)
        *bytes = b;
    QStringList l = QString::fromLatin1(b).split(QStringLiteral("\r\n"));
    if (!l.isEmpty() && l.last().isEmpty())
        l.removeLast();
    return l;
}

} // namespace remessa_valores_teste

using namespace remessa_valores_teste;

// Each bank's money fields of the title, by the record (the file's line, from 0) and positions
// of its manual, in the units it reads: cents for values; a percentage with two decimals (250 for
// 2,5 %) or four (25000) where the bank takes the fine or the interest as a rate; 0 where the bank
// has no such field in its layout (the column is then not read).
TEST(RemessaValores, CamposDeDinheiroDeCadaBancoECadaLargura)
{
    struct TPos {
        int linha = 0, ini = 0, tam = 0;
        qint64 valor = 0;
    };
    const struct {
        const char* caso;
        T tipo;
        TZvLayoutRemessa layout;
        TPos valor, juros, multa, desconto, abatimento;
    } casos[] = {
        // CNAB 400: the detail is line 1; interest in cents a day unless said
        {"Itaú 400", T::cobItau, k400, {1, 127, 13, 123456}, {1, 161, 13, 37}, {2, 11, 13, 250}, {1, 180, 13, 1234}, {1, 206, 13, 567}},
        {"Bradesco 400", T::cobBradesco, k400, {1, 127, 13, 123456}, {1, 161, 13, 37}, {1, 67, 4, 250}, {1, 180, 13, 1234}, {1, 206, 13, 567}},
        {"Brasil 400", T::cobBancoDoBrasil, k400, {1, 127, 13, 123456}, {1, 161, 13, 37}, {2, 11, 12, 250}, {1, 180, 13, 1234}, {1, 206, 13, 567}},
        // Caixa's fine is a value with two decimals
        {"Caixa 400", T::cobCaixaEconomica, k400, {1, 127, 13, 123456}, {1, 161, 13, 37}, {1, 358, 10, 3086}, {1, 180, 13, 1234}, {1, 206, 13, 567}},
        {"Caixa SICOB 400", T::cobCaixaSicob, k400, {1, 127, 13, 123456}, {1, 161, 13, 37}, {1, 358, 10, 3086}, {1, 180, 13, 1234}, {1, 206, 13, 567}},
        {"Santander 400", T::cobSantander, k400, {1, 127, 13, 123456}, {1, 161, 13, 37}, {1, 79, 4, 250}, {1, 180, 13, 1234}, {1, 206, 13, 567}},
        {"Sicredi 400", T::cobSicred, k400, {1, 127, 13, 123456}, {1, 161, 13, 37}, {1, 93, 4, 250}, {1, 180, 13, 1234}, {1, 206, 13, 567}},
        // Sicoob reads rates of four decimals: 0,37 a day on 1.234,56 is 0,8991 % a month
        {"Sicoob 400", T::cobBancoob, k400, {1, 127, 13, 123456}, {1, 161, 6, 8991}, {1, 167, 6, 25000}, {1, 180, 13, 1234}, {1, 206, 13, 567}},
        {"Bic 400", T::cobBicBanco, k400, {1, 127, 13, 123456}, {1, 161, 13, 37}, {1, 360, 13, 250}, {1, 180, 13, 1234}, {1, 206, 13, 567}},
        {"Sicoob via Bradesco 400", T::cobBradescoSICOOB, k400, {1, 127, 13, 123456}, {1, 161, 13, 37}, {1, 67, 4, 250}, {1, 180, 13, 1234}, {1, 206, 13, 567}},
        {"Safra 400", T::cobBancoSafra, k400, {1, 127, 13, 123456}, {1, 161, 13, 37}, {}, {1, 180, 13, 1234}, {1, 206, 13, 567}},
        {"Safra via Bradesco 400", T::cobSafraBradesco, k400, {1, 127, 13, 123456}, {1, 161, 13, 37}, {}, {1, 180, 13, 1234}, {1, 206, 13, 567}},
        // Banco do Nordeste takes the fine in whole per cent
        {"Nordeste 400", T::cobBancoDoNordeste, k400, {1, 127, 13, 123456}, {1, 161, 13, 37}, {1, 32, 2, 3}, {1, 87, 13, 1234}, {1, 206, 13, 567}},
        {"HSBC 400", T::cobHSBC, k400, {1, 127, 13, 123456}, {1, 161, 13, 37}, {}, {1, 80, 11, 1234}, {}},
        {"Cecred 400", T::cobBancoCECRED, k400, {1, 127, 13, 123456}, {1, 161, 13, 37}, {2, 11, 12, 250}, {1, 180, 13, 1234}, {1, 206, 13, 567}},
        {"Mercantil 400", T::cobBancoMercantil, k400, {1, 127, 13, 123456}, {1, 161, 13, 37}, {1, 5, 13, 250}, {1, 180, 13, 1234}, {}},
        {"BRB 400", T::cobBRB, k400, {1, 196, 14, 123456}, {1, 224, 14, 37}, {1, 284, 5, 250}, {1, 262, 14, 1234}, {1, 238, 14, 567}},
        {"Banestes 400", T::cobBanestes, k400, {1, 127, 13, 123456}, {1, 162, 12, 37}, {1, 74, 9, 250}, {1, 180, 13, 1234}, {1, 206, 13, 567}},
        // Banrisul: the fine's percentage with one decimal
        {"Banrisul 400", T::cobBanrisul, k400, {1, 127, 13, 123456}, {1, 162, 12, 37}, {1, 322, 3, 25}, {1, 180, 13, 1234}, {1, 206, 13, 567}},
        // CNAB 240: segment P is line 2; the fine in segment R (line 4), a percentage with two
        // decimals under code "2", a value under code "1"
        {"Itaú 240", T::cobItau, k240, {2, 86, 15, 123456}, {2, 127, 15, 37}, {4, 75, 15, 250}, {2, 151, 15, 1234}, {2, 181, 15, 567}},
        {"Brasil 240", T::cobBancoDoBrasil, k240, {2, 86, 15, 123456}, {2, 127, 15, 37}, {4, 75, 15, 250}, {2, 151, 15, 1234}, {2, 181, 15, 567}},
        {"Caixa 240", T::cobCaixaEconomica, k240, {2, 86, 15, 123456}, {2, 127, 15, 37}, {4, 75, 15, 250}, {2, 151, 15, 1234}, {2, 181, 15, 567}},
        {"Caixa SICOB 240", T::cobCaixaSicob, k240, {2, 86, 15, 123456}, {2, 127, 15, 37}, {4, 75, 15, 250}, {2, 151, 15, 1234}, {2, 181, 15, 567}},
        {"Santander 240", T::cobSantander, k240, {2, 86, 15, 123456}, {2, 127, 15, 37}, {4, 75, 15, 3086}, {2, 151, 15, 1234}, {2, 181, 15, 567}},
        {"Sicoob 240", T::cobBancoob, k240, {2, 86, 15, 123456}, {2, 127, 15, 37}, {4, 75, 15, 250}, {2, 151, 15, 1234}, {2, 181, 15, 567}},
        {"Sicredi 240", T::cobSicred, k240, {2, 86, 15, 123456}, {2, 127, 15, 37}, {4, 75, 15, 250}, {2, 151, 15, 1234}, {2, 181, 15, 567}},
        {"Banrisul 240", T::cobBanrisul, k240, {2, 86, 15, 123456}, {2, 127, 15, 37}, {4, 75, 15, 3086}, {2, 151, 15, 1234}, {2, 181, 15, 567}},
        {"Amazônia 240", T::cobBancoDaAmazonia, k240, {2, 86, 15, 123456}, {2, 127, 15, 37}, {4, 75, 15, 250}, {2, 151, 15, 1234}, {2, 181, 15, 567}},
    };
    QTemporaryDir pasta;
    int n = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        TDUDuRozide b;
        BeneficiarioDoBanco(b, c.tipo);
        b.LayoutRemessa = c.layout;
        b.DirArqRemessa = pasta.path();
        b.NomeArqRemessa = QStringLiteral("valores%1.rem").arg(++n);
        TituloComValores(b);
        QString arquivo;
        try {
            arquivo = Cnab::GerarRemessa(b, 3);
        } catch (const TErroBoleto& e) {
            ADD_FAILURE() << e.Mensagem().toStdString();
            continue;
        }
        const QStringList l = LinhasDoArquivo(arquivo);
        const struct {
            const char* nome;
            TPos p;
        } campos[] = {{"valor", c.valor}, {"juros", c.juros}, {"multa", c.multa}, {"desconto", c.desconto}, {"abatimento", c.abatimento}};
        for (const auto& f : campos) {
            if (!f.p.tam)
                continue;
            SCOPED_TRACE(f.nome);
            ASSERT_LT(f.p.linha, l.size());
            const QString v = l[f.p.linha].mid(f.p.ini - 1, f.p.tam);
            EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9]+$")).match(v).hasMatch()) << v.toStdString();
            EXPECT_EQ(v, QString::number(f.p.valor).rightJustified(f.p.tam, QLatin1Char('0'))) << l[f.p.linha].toStdString();
        }
    }
}

// A payer typed with accents, lower case and punctuation, a beneficiary and messages with accents:
// every record of every layout holds only upper-case letters, digits, blanks and the punctuation
// of names and messages; the names reach the file with their plain letters.
TEST(RemessaTextos, MaiusculasSemAcentoEmTodosOsLayouts)
{
    const struct {
        T tipo;
        TZvLayoutRemessa layout;
    } casos[] = {
        {T::cobItau, k400},       {T::cobItau, k240},         {T::cobBradesco, k400},       {T::cobBancoDoBrasil, k400},
        {T::cobBancoDoBrasil, k240}, {T::cobCaixaEconomica, k400}, {T::cobCaixaEconomica, k240}, {T::cobCaixaSicob, k400},
        {T::cobCaixaSicob, k240}, {T::cobSantander, k400},    {T::cobSantander, k240},      {T::cobSicred, k400},
        {T::cobSicred, k240},     {T::cobBancoob, k400},      {T::cobBancoob, k240},        {T::cobBicBanco, k400},
        {T::cobBradescoSICOOB, k400}, {T::cobBancoSafra, k400}, {T::cobSafraBradesco, k400}, {T::cobBancoDoNordeste, k400},
        {T::cobHSBC, k400},       {T::cobBancoCECRED, k400},  {T::cobBancoMercantil, k400}, {T::cobBRB, k400},
        {T::cobBanestes, k400},   {T::cobBanrisul, k400},     {T::cobBanrisul, k240},       {T::cobBancoDaAmazonia, k240},
    };
    const QRegularExpression permitidos(QStringLiteral("^[A-Z0-9 .,\\-/():$%]*$"));
    QTemporaryDir pasta;
    int n = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(int(c.tipo)).arg(c.layout == k400 ? 400 : 240).toStdString());
        TDUDuRozide b;
        BeneficiarioDoBanco(b, c.tipo);
        b.LayoutRemessa = c.layout;
        b.DirArqRemessa = pasta.path();
        b.NomeArqRemessa = QStringLiteral("textos%1.rem").arg(++n);
        TZvTitulo& t = TituloComValores(b);
        t.Sacado.NomeSacado = s("josé d'ávila & cia!^?\\@");
        t.Sacado.Logradouro = s("rua são joão, nº 10");
        t.Sacado.Bairro = s("Jardim Ângela");
        t.Sacado.Cidade = s("São Paulo");
        t.Sacado.UF = s("sp");
        t.Sacado.SacadoAvalista.NomeAvalista = s("Conceição Peças Ltda.");
        t.Mensagem = {s("Não receber após 30 dias"), s("Multa de 2,50% após o vencimento")};
        t.Informativo = {s("Referência: março")};
        QString arquivo;
        try {
            arquivo = Cnab::GerarRemessa(b, 4);
        } catch (const TErroBoleto& e) {
            ADD_FAILURE() << e.Mensagem().toStdString();
            continue;
        }
        QByteArray bytes;
        const QStringList l = LinhasDoArquivo(arquivo, &bytes);
        for (const char x : bytes)
            ASSERT_LT(uchar(x), 0x80);
        for (const QString& r : l)
            EXPECT_TRUE(permitidos.match(r).hasMatch()) << r.toStdString();
        const QString tudo = l.join(QLatin1Char('\n'));
        EXPECT_TRUE(tudo.contains(s("JOSE D AVILA   CIA"))) << tudo.toStdString();
        EXPECT_TRUE(tudo.contains(s("SAO PAULO")) || tudo.contains(s("SAO JOAO")));
    }
}

// The engine's rule itself: accents folded, upper case, the characters no bank reads made blanks
// one for one; an e-mail keeps its case and its "@".
TEST(RemessaTextos, TextoDoCampoAlfanumerico)
{
    const struct {
        const char* entrada;
        bool bEmail;
        const char* saida;
    } casos[] = {
        {"José da Conceição", false, "JOSE DA CONCEICAO"},
        {"SÃO PAULO", false, "SAO PAULO"},
        {"COBRANÇA", false, "COBRANCA"},
        {"Ângela Ñandú Ü", false, "ANGELA NANDU U"},
        {"a,!^.?\\/@b", false, "A,  .  / B"},
        {"R$ 2,50% (após 10/04): ok", false, "R$ 2,50% (APOS 10/04): OK"},
        {"nº 10 ª", false, "N  10  "},
        {"Tab\there", false, "TAB HERE"},
        {"José.Silva_1+x@Exemplo.com.br", true, "Jose.Silva_1+x@Exemplo.com.br"},
        {"a b,c", true, "a b c"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(Cnab::TextoRemessa(s(c.entrada), c.bEmail), s(c.saida)) << c.entrada;
}

// The guarantor's field of each layout that has one holds the guarantor's name, never the payer's.
TEST(RemessaTextos, NomeDoAvalistaNoCampoDoAvalista)
{
    const struct {
        const char* caso;
        T tipo;
        TZvLayoutRemessa layout;
        int linha, ini, tam;
    } casos[] = {
        {"Caixa 400", T::cobCaixaEconomica, k400, 1, 368, 22},
        {"Caixa SICOB 400", T::cobCaixaSicob, k400, 1, 368, 22},
        {"Bic 400, its guarantor record", T::cobBicBanco, k400, 2, 108, 40},
        {"Itaú 400", T::cobItau, k400, 1, 352, 30},
        {"HSBC 400", T::cobHSBC, k400, 1, 352, 39},
        {"Sicoob via Bradesco 400", T::cobBradescoSICOOB, k400, 1, 352, 43},
        {"Brasil 240", T::cobBancoDoBrasil, k240, 3, 170, 40},
        {"Caixa 240", T::cobCaixaEconomica, k240, 3, 170, 40},
    };
    QTemporaryDir pasta;
    int n = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        TDUDuRozide b;
        BeneficiarioDoBanco(b, c.tipo);
        b.LayoutRemessa = c.layout;
        b.DirArqRemessa = pasta.path();
        b.NomeArqRemessa = QStringLiteral("avalista%1.rem").arg(++n);
        TZvTitulo& t = TituloComValores(b);
        t.Sacado.SacadoAvalista.NomeAvalista = s("Conceição Peças Ltda");
        t.Sacado.SacadoAvalista.Pessoa = TZvPessoa::pJuridica;
        t.Sacado.SacadoAvalista.CNPJCPF = s("11222333000181");
        const QStringList l = LinhasDoArquivo(Cnab::GerarRemessa(b, 5));
        ASSERT_LT(c.linha, l.size());
        EXPECT_EQ(l[c.linha].mid(c.ini - 1, c.tam), s("CONCEICAO PECAS LTDA").leftJustified(c.tam).left(c.tam)) << l[c.linha].toStdString();
    }
}

// Sicredi's CNAB 240 guarantor inscription (segment Q, 155-169) as the payer's: the digits with
// zeros on the left, a CNPJ or a CPF alike.
TEST(RemessaTextos, InscricaoDoAvalistaSicredi240ComZerosAEsquerda)
{
    const struct {
        const char* inscricao;
        TZvPessoa pessoa;
        const char* campo;
    } casos[] = {
        {"11.222.333/0001-81", TZvPessoa::pJuridica, "011222333000181"},
        {"529.982.247-25", TZvPessoa::pFisica, "000052998224725"},
    };
    QTemporaryDir pasta;
    int n = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.inscricao);
        TDUDuRozide b;
        BeneficiarioDoBanco(b, T::cobSicred);
        b.LayoutRemessa = k240;
        b.DirArqRemessa = pasta.path();
        b.NomeArqRemessa = QStringLiteral("avalista-sicredi%1.rem").arg(++n);
        TZvTitulo& t = TituloComValores(b);
        t.Sacado.SacadoAvalista.NomeAvalista = s("Avalista Ltda");
        t.Sacado.SacadoAvalista.Pessoa = c.pessoa;
        t.Sacado.SacadoAvalista.CNPJCPF = s(c.inscricao);
        const QStringList l = LinhasDoArquivo(Cnab::GerarRemessa(b, 5));
        ASSERT_LT(3, l.size());
        ASSERT_EQ(l[3].mid(13, 1), s("Q")) << l[3].toStdString();
        EXPECT_EQ(l[3].mid(154, 15), s(c.campo)) << l[3].toStdString();
    }
}

// A numeric field holds digits only: a value with a letter, a point or a dash is refused by the
// field's name (the bank would refuse the record), never written; blanks around are dropped.
TEST(RemessaTextos, CampoNumericoSoComAlgarismos)
{
    TDUDuRozide b;
    const Cnab::TContexto ctx{b};
    const struct {
        const char* valor;
        const char* saida; // empty: refused
    } casos[] = {{"42", "000042"}, {" 42 ", "000042"}, {"", "000000"}, {"4A2", ""}, {"111.444", ""}, {"12-3", ""}, {"-5", ""}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.valor);
        const QString v = s(c.valor);
        const Cnab::TRegistro r{s("teste"), 6, {{1, 6, s("Código do cedente"), Cnab::TFormato::N, [v](const Cnab::TContexto&) { return QVariant(v); }}}};
        if (*c.saida) {
            EXPECT_EQ(Cnab::Monta(r, ctx), s(c.saida));
            continue;
        }
        try {
            Cnab::Monta(r, ctx);
            ADD_FAILURE() << "written";
        } catch (const TErroBoleto& e) {
            EXPECT_TRUE(e.Mensagem().contains(s("\"Código do cedente\""))) << e.Mensagem().toStdString();
            EXPECT_TRUE(e.Mensagem().contains(s("não é um número")));
        }
    }
}
