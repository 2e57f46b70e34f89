// The slip rules without a database: the FEBRABAN due factor, general digit and typed line, the
// banks' our-number digits and bar codes, checked against the published figures and against an
// independent reckoning (tests/fixtures/boletos/febraban.py); the beneficiary's tax number; the
// setters' order rules.
#include "core/Utf8.h"
#include "layouts/boleto/Bancos.h"
#include "support/Febraban.h"

#include <QDate>

#include <gtest/gtest.h>

namespace {

struct TBanco {
    const char* nome;
    TZvTipoCobranca tipo;
    const char* carteira;
    const char* nossoNumero;
};

// A component of one bank with a complete beneficiary.
void Prepara(TDUDuRozide& b, TZvTipoCobranca tipo)
{
    b.Banco.setTipoCobranca(tipo);
    b.Cedente.setTipoInscricao(TZvPessoa::pJuridica);
    b.Cedente.setCNPJCPF(s("11.222.333/0001-81"));
    b.Cedente.Nome = s("OFICINA SÃO JOÃO LTDA");
    b.Cedente.setAgencia(s("0057"));
    b.Cedente.AgenciaDigito = s("1");
    b.Cedente.setConta(s("12345"));
    b.Cedente.ContaDigito = s("7");
    b.Cedente.CodigoCedente = s("123456");
    b.Cedente.Convenio = s("1234567");
    b.Cedente.Modalidade = s("19");
}

TZvTitulo& Titulo(TDUDuRozide& b, const char* carteira, const char* nn, double valor, QDate venc)
{
    TZvTitulo& t = b.CriarTituloNaLista();
    t.setCarteira(s(carteira));
    t.setNossoNumero(s(nn));
    t.ValorDocumento = TMoeda::DeReais(valor);
    t.Vencimento = venc;
    return t;
}

} // namespace

TEST(Boleto, FatorDeVencimentoNosDoisCiclos)
{
    TDUDuRozide b;
    const TZvBancoClass& base = b.Banco.BancoClass();
    const struct {
        QDate data;
        const char* fator;
    } casos[] = {
        {QDate(), "0000"},           {QDate(1997, 10, 7), "0000"}, {QDate(1997, 10, 8), "0001"},
        {QDate(2000, 7, 3), "1000"}, {QDate(2000, 7, 5), "1002"},  {QDate(2025, 2, 21), "9999"},
        {QDate(2025, 2, 22), "1000"}, {QDate(2025, 3, 10), "1016"}, {QDate(2049, 10, 13), "9999"},
        {QDate(2049, 10, 14), "1000"},
    };
    QStringList comandos;
    for (const auto& c : casos) {
        EXPECT_EQ(base.CalcularFatorVencimento(c.data), s(c.fator)) << c.data.toString().toStdString();
        if (c.data.isValid())
            comandos << QStringLiteral("fator ") + c.data.toString(QStringLiteral("ddMMyyyy"));
    }
    // every day of both cycles' seams agrees with the independent reckoning
    QList<QDate> dias;
    for (QDate d(2025, 1, 1); d <= QDate(2025, 4, 1); d = d.addDays(7))
        dias << d;
    for (const QDate& d : dias)
        comandos << QStringLiteral("fator ") + d.toString(QStringLiteral("ddMMyyyy"));
    const QStringList r = Febraban(comandos);
    ASSERT_EQ(r.size(), comandos.size());
    for (int i = 0; i < comandos.size(); ++i) {
        const QDate d = QDate::fromString(comandos[i].mid(6), QStringLiteral("ddMMyyyy"));
        EXPECT_EQ(base.CalcularFatorVencimento(d), r[i]) << comandos[i].toStdString();
    }
}

TEST(Boleto, ItauDoExemploComCodigoDeBarrasELinhaDigitavel)
{
    TDUDuRozide b;
    Prepara(b, TZvTipoCobranca::cobItau);
    TZvTitulo& t = Titulo(b, "109", "12345678", 150.00, QDate(2025, 3, 10));
    EXPECT_EQ(b.Banco.CalcularDigitoVerificador(t), s("0"));
    const QString cb = b.Banco.MontarCodigoBarras(t);
    EXPECT_EQ(cb, s("34195101600000150001091234567800057123457000"));
    const QString ld = b.Banco.MontarLinhaDigitavel(cb, t);
    EXPECT_EQ(ld, s("34191.09123 34567.800056 71234.570001 5 10160000015000"));
    EXPECT_EQ(ld.size(), 54);
    for (int i : {5, 17, 30})
        EXPECT_EQ(ld.at(i), QLatin1Char('.'));
    for (int i : {11, 24, 37, 39})
        EXPECT_EQ(ld.at(i), QLatin1Char(' '));
    EXPECT_EQ(b.Banco.MontarCampoNossoNumero(t), s("109/12345678-0"));
    EXPECT_EQ(b.Banco.MontarCampoCodigoCedente(t), s("0057/12345-7"));
    // the wallet 110 example of the bank's rule: modulo 10 over agency, account, wallet, number
    TZvTitulo& t110 = Titulo(b, "110", "12345678", 10, QDate(2025, 3, 10));
    EXPECT_EQ(b.Banco.CalcularDigitoVerificador(t110), s("8"));
}

TEST(Boleto, DigitosDoNossoNumeroDeCadaBancoConferemComOCalculoIndependente)
{
    struct Caso {
        const char* caso;
        TZvTipoCobranca tipo;
        const char* carteira;
        const char* nn;
        const char* convenio;
        const char* esperado; // "" when only the independent reckoning decides
        QString comando;      // for the script
    };
    QList<Caso> casos = {
        {"Bradesco 19 / 2", TZvTipoCobranca::cobBradesco, "19", "00000000002", "", "8", s("bradesco 1900000000002")},
        {"Bradesco remainder 1 is P", TZvTipoCobranca::cobBradesco, "09", "00000000002", "", "P", s("bradesco 0900000000002")},
        {"Bradesco remainder 0 is 0", TZvTipoCobranca::cobBradesco, "09", "00000000007", "", "0", s("bradesco 0900000000007")},
        {"BB agreement 4321", TZvTipoCobranca::cobBancoDoBrasil, "17", "56", "4321", "", s("bb 43210000056")},
        {"BB agreement 7654321", TZvTipoCobranca::cobBancoDoBrasil, "18", "1", "7654321", "", s("bb 76543210000000001")},
        {"Caixa RG 123", TZvTipoCobranca::cobCaixaEconomica, "RG", "123", "", "1", s("caixa 14000000000000123")},
        {"Caixa RG 9", TZvTipoCobranca::cobCaixaEconomica, "RG", "9", "", "0", s("caixa 14000000000000009")},
    };
    // a BB number whose remainder is 10 prints "X": look for one among the first hundred
    for (int n = 1; n < 100; ++n)
        casos << Caso{"BB scan", TZvTipoCobranca::cobBancoDoBrasil, "17", nullptr, "4321", "",
                      QStringLiteral("bb 4321%1").arg(n, 7, 10, QLatin1Char('0'))};
    QStringList comandos;
    for (const Caso& c : casos)
        comandos << c.comando;
    const QStringList r = Febraban(comandos);
    ASSERT_EQ(r.size(), casos.size());
    bool bViuX = false, bViuP = false;
    for (int i = 0; i < casos.size(); ++i) {
        const Caso& c = casos[i];
        SCOPED_TRACE(c.caso);
        TDUDuRozide b;
        Prepara(b, c.tipo);
        b.Cedente.Convenio = s(c.convenio);
        TZvTitulo& t = b.CriarTituloNaLista();
        t.setCarteira(s(c.carteira));
        t.setNossoNumero(c.nn ? s(c.nn) : QString::number(i - 6));
        const QString dv = b.Banco.CalcularDigitoVerificador(t);
        EXPECT_EQ(dv, r[i]);
        if (*c.esperado)
            EXPECT_EQ(dv, s(c.esperado));
        bViuX |= dv == QStringLiteral("X");
        bViuP |= dv == QStringLiteral("P");
    }
    EXPECT_TRUE(bViuX);
    EXPECT_TRUE(bViuP);
}

TEST(Boleto, CodigosDeBarrasDosQuatroBancosPassamNoCalculoIndependente)
{
    const TBanco bancos[] = {
        {"Itau", TZvTipoCobranca::cobItau, "109", "87654321"},
        {"Bradesco", TZvTipoCobranca::cobBradesco, "09", "12345678901"},
        {"BB 4", TZvTipoCobranca::cobBancoDoBrasil, "17", "56"},
        {"BB 7", TZvTipoCobranca::cobBancoDoBrasil, "18", "1234567890"},
        {"Caixa", TZvTipoCobranca::cobCaixaEconomica, "RG", "123456789012345"},
    };
    QStringList comandos, codigos, linhas;
    for (const TBanco& bc : bancos) {
        for (double valor : {10.00, 150.00, 1234.56, 99999.99}) {
            TDUDuRozide b;
            Prepara(b, bc.tipo);
            if (QByteArray(bc.nome) == "BB 4")
                b.Cedente.Convenio = s("4321");
            TZvTitulo& t = Titulo(b, bc.carteira, bc.nossoNumero, valor, QDate(2025, 3, 10).addDays(int(valor) % 400));
            const QString cb = b.Banco.MontarCodigoBarras(t);
            ASSERT_EQ(cb.size(), 44) << bc.nome;
            EXPECT_TRUE(cb.startsWith(QString::number(b.Banco.Numero()).rightJustified(3, QLatin1Char('0')) + QLatin1Char('9')));
            EXPECT_EQ(cb.mid(9, 10), QString::number(qRound64(valor * 100)).rightJustified(10, QLatin1Char('0')));
            comandos << QStringLiteral("confere ") + cb;
            codigos << cb;
            linhas << b.Banco.MontarLinhaDigitavel(cb, t);
        }
    }
    const QStringList r = Febraban(comandos);
    ASSERT_EQ(r.size(), comandos.size());
    for (int i = 0; i < r.size(); ++i)
        EXPECT_EQ(r[i], QStringLiteral("OK ") + linhas[i]) << codigos[i].toStdString();
}

TEST(Boleto, CaixaBancoCentoECincoEscreveCentoEQuatro)
{
    TDUDuRozide b;
    Prepara(b, TZvTipoCobranca::cobCaixaEconomica);
    TZvTitulo& t = Titulo(b, "RG", "123", 10, QDate(2025, 3, 10));
    EXPECT_EQ(b.Banco.Numero(), 104);
    EXPECT_EQ(b.Banco.MontarCampoNossoNumero(t), s("14000000000000123-1"));
    EXPECT_TRUE(b.Banco.MontarCodigoBarras(t).startsWith(s("1049")));
    EXPECT_EQ(t.LocalPagamento, s("Preferencialmente nas Casas Lotéricas até o valor limite"));
    TZvTitulo& rg = b.CriarTituloNaLista();
    rg.setCarteira(s("rg"));
    rg.setNossoNumero(s("1"));
    try {
        b.Banco.MontarCodigoBarras(rg);
        FAIL();
    } catch (const TErroBoleto& e) {
        EXPECT_EQ(e.Mensagem(), s("Carteira Inválida.\r\nUtilize \"RG\" ou \"SR\""));
    }
}

TEST(Boleto, DocumentoDoCedenteEOrdemDosSetters)
{
    struct Caso {
        TZvPessoa p;
        const char* numero;
        const char* resultado; // formatted, or the message
    } casos[] = {
        {TZvPessoa::pFisica, "111.444.777-35", "111.444.777-35"},
        {TZvPessoa::pFisica, "11144477735", "111.444.777-35"},
        {TZvPessoa::pFisica, "111.444.777-36", "CPF inválido."},
        {TZvPessoa::pFisica, "11111111111", "CPF inválido !"},
        {TZvPessoa::pFisica, "1114447773", "CPF deve ter 11 dígitos. (Apenas números)"},
        {TZvPessoa::pJuridica, "11.222.333/0001-81", "11.222.333/0001-81"},
        {TZvPessoa::pJuridica, "11222333000182", "CNPJ inválido."},
        {TZvPessoa::pJuridica, "00000000000000", "CNPJ inválido."},
        // the alphanumeric CNPJ: kept with its letters (typed in small letters too), its check digits
        // over each character's value
        {TZvPessoa::pJuridica, "12.ABC.345/01DE-35", "12.ABC.345/01DE-35"},
        {TZvPessoa::pJuridica, "12abc34501de35", "12.ABC.345/01DE-35"},
        {TZvPessoa::pJuridica, "12ABC34501DE36", "CNPJ inválido."},
        {TZvPessoa::pJuridica, "12ABC34501DEA5", "CNPJ deve ter 14 caracteres: 12 letras ou números e 2 dígitos verificadores."},
        // a CPF with the default kind (a company) is checked as a CNPJ
        {TZvPessoa::pJuridica, "111.444.777-35", "CNPJ deve ter 14 caracteres: 12 letras ou números e 2 dígitos verificadores."},
    };
    QStringList comandos;
    for (const Caso& c : casos) {
        TDUDuRozide b;
        b.Cedente.setTipoInscricao(c.p);
        QString r;
        try {
            b.Cedente.setCNPJCPF(s(c.numero));
            r = b.Cedente.CNPJCPF();
        } catch (const TErroBoleto& e) {
            r = e.Mensagem();
            EXPECT_TRUE(b.Cedente.CNPJCPF().isEmpty()); // a refusal stores nothing
        }
        EXPECT_EQ(r, s(c.resultado)) << c.numero;
    }
    const QStringList r = Febraban({s("cpf 11144477735"), s("cnpj 11222333000181")});
    EXPECT_EQ(r, QStringList({s("35"), s("81")}));

    TDUDuRozide b;
    b.Banco.setTipoCobranca(TZvTipoCobranca::cobBancoDoBrasil);
    TZvTitulo& t = b.CriarTituloNaLista();
    b.Cedente.Convenio = s("4321");
    try {
        t.setNossoNumero(s("56"));
        FAIL();
    } catch (const TErroBoleto& e) {
        EXPECT_EQ(e.Mensagem(), s("Banco do Brasil requer que a carteira seja informada antes do Nosso Número."));
    }
    t.setCarteira(s("17"));
    t.setNossoNumero(s("56"));
    EXPECT_EQ(t.NossoNumero(), s("0000056"));
    try {
        t.setNossoNumero(s("12345678"));
        FAIL();
    } catch (const TErroBoleto& e) {
        EXPECT_EQ(e.Mensagem(), s("Tamanho Máximo do Nosso Número é: 7"));
    }
    EXPECT_EQ(t.NossoNumero(), s("0000056"));
    b.Cedente.setConta(s("45"));
    EXPECT_EQ(b.Cedente.Conta(), s("000000000045"));
    b.Cedente.setAgencia(s("12-3"));
    EXPECT_EQ(b.Cedente.Agencia(), s("12-3"));
}

TEST(Boleto, BancoBaseRecusaEChecaCedente)
{
    TDUDuRozide b;
    EXPECT_EQ(b.Banco.Nome(), s("Não definido"));
    try {
        b.ChecarDadosObrigatorios();
        FAIL();
    } catch (const TErroBoleto& e) {
        EXPECT_EQ(e.Mensagem(), s("Informações do Cedente incompletas"));
    }
    EXPECT_TRUE(b.Banco.BancoClass().NaoImplementada(s("GerarRemessa240")).Mensagem().startsWith(
        s("Função GerarRemessa240 não implementada  para o banco Não definido\r\n")));
    try {
        TDUDuRozide::GetTipoCobranca(70);
        FAIL();
    } catch (const TErroBoleto& e) {
        EXPECT_EQ(e.Mensagem(), s("Erro ao configurar o tipo de cobrança.\r\nNúmero do Banco inválido: 70"));
    }
    // a payment place that was the old bank's default follows the new bank
    b.Banco.setTipoCobranca(TZvTipoCobranca::cobItau);
    EXPECT_EQ(b.Banco.LocalPagamento(), s("Pagar preferencialmente nas agencias do Banco Itau"));
    b.Banco.setTipoCobranca(TZvTipoCobranca::cobNenhum);
    EXPECT_EQ(b.Banco.LocalPagamento(), s("Pagar preferencialmente nas agencias do Não definido"));
}
