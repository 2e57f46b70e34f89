// Fields the banks' manuals fix and a bank's own file showed otherwise: Itaú's free field of the
// wallets that carry the client's code, Banco do Brasil's free number of 17 digits in both wallets
// that take it, Sicoob's beneficiary number in its numeric field, and the literals of Banco do
// Brasil's headers.
#include "core/Utf8.h"
#include "layouts/boleto/Bancos.h"
#include "layouts/cnab/Arquivo.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace campos_bancos_teste {

using T = TZvTipoCobranca;

// FEBRABAN's modulo 10, written here on its own: weights 2, 1, 2 ... from the right, a product
// above 9 counted by its digits.
int Modulo10DoTeste(const QString& s)
{
    int soma = 0, peso = 2;
    for (qsizetype i = s.size() - 1; i >= 0; --i) {
        int p = (s.at(i).unicode() - '0') * peso;
        soma += p > 9 ? p / 10 + p % 10 : p;
        peso = peso == 2 ? 1 : 2;
    }
    return (10 - soma % 10) % 10;
}

void CedenteDoBanco(TDUDuRozide& b, T tipo)
{
    b.Banco.setTipoCobranca(tipo);
    b.Agora = QDateTime(QDate(2025, 3, 1), QTime(9, 0, 0));
    b.Cedente.setTipoInscricao(TZvPessoa::pJuridica);
    b.Cedente.setCNPJCPF(s("11222333000181"));
    b.Cedente.Nome = s("OFICINA");
    b.Cedente.setAgencia(s("0057"));
    b.Cedente.AgenciaDigito = s("1");
    b.Cedente.setConta(s("12345"));
    b.Cedente.ContaDigito = s("7");
}

TZvTitulo& TituloDoBanco(TDUDuRozide& b, const char* carteira, const char* nosso)
{
    TZvTitulo& t = b.CriarTituloNaLista();
    t.setCarteira(s(carteira));
    t.setNossoNumero(s(nosso));
    t.NumeroDocumento = s("1234");
    t.DataDocumento = QDate(2025, 3, 1);
    t.Vencimento = QDate(2025, 4, 10);
    t.ValorDocumento = TMoeda::DeReais(150);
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

QStringList LinhasDaRemessa(const QString& caminho)
{
    QFile f(caminho);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    QStringList l = QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"));
    if (!l.isEmpty() && l.last().isEmpty())
        l.removeLast();
    return l;
}

} // namespace campos_bancos_teste

using namespace campos_bancos_teste;

// The free field (bar code positions 20-44): Itaú's wallets 106, 107, 122, 142, 143, 195, 196
// and 198 carry the wallet, the our-number, the document's seven digits, the client's five, their
// modulo 10 and a zero; the others the agency and account. Banco do Brasil with a six-digit
// agreement: wallets 16 and 18 both take a number past five digits as the free number of 17
// digits (service "21"), and a short one after the agreement.
TEST(CamposDosBancos, CampoLivreDoCodigoDeBarras)
{
    const struct {
        const char* caso;
        T tipo;
        const char* convenio;
        const char* codigo;
        const char* carteira;
        const char* nosso;
        QString livre;
    } casos[] = {
        {"Itaú 196", T::cobItau, "", "54321", "196", "12345678",
         s("196123456780001234") + s("54321") + QString::number(Modulo10DoTeste(s("196" "12345678" "0001234" "54321"))) + s("0")},
        {"Itaú 198", T::cobItau, "", "7", "198", "1",
         s("198000000010001234") + s("00007") + QString::number(Modulo10DoTeste(s("198" "00000001" "0001234" "00007"))) + s("0")},
        {"Itaú 109", T::cobItau, "", "54321", "109", "12345678",
         s("10912345678") + QString::number(Modulo10DoTeste(s("0057" "12345" "109" "12345678"))) + s("0057") + s("12345") + s("7") +
             s("000")},
        {"Brasil agreement of 6, wallet 18, 10 digits", T::cobBancoDoBrasil, "123456", "", "18", "1234567890",
         s("123456") + s("00000001234567890") + s("21")},
        {"Brasil agreement of 6, wallet 16, 10 digits", T::cobBancoDoBrasil, "123456", "", "16", "1234567890",
         s("123456") + s("00000001234567890") + s("21")},
        {"Brasil agreement of 6, wallet 18, 5 digits", T::cobBancoDoBrasil, "123456", "", "18", "42",
         s("123456") + s("00042") + s("0057") + s("00012345") + s("18")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        TDUDuRozide b;
        CedenteDoBanco(b, c.tipo);
        b.Cedente.Convenio = s(c.convenio);
        b.Cedente.CodigoCedente = s(c.codigo);
        QString cb;
        try {
            cb = b.Banco.MontarCodigoBarras(TituloDoBanco(b, c.carteira, c.nosso));
        } catch (const TErroBoleto& e) {
            ADD_FAILURE() << e.Mensagem().toStdString();
            continue;
        }
        ASSERT_EQ(cb.size(), 44);
        EXPECT_EQ(cb.mid(19), c.livre);
    }
    // Itaú's client-code wallets need the client's code and a document of at most seven digits
    TDUDuRozide b;
    CedenteDoBanco(b, T::cobItau);
    TZvTitulo& t = TituloDoBanco(b, "196", "1");
    EXPECT_THROW(b.Banco.MontarCodigoBarras(t), TErroBoleto); // no client's code
    b.Cedente.CodigoCedente = s("54321");
    t.NumeroDocumento = s("12345678");
    EXPECT_THROW(b.Banco.MontarCodigoBarras(t), TErroBoleto);
}

// Sicoob's CNAB 400: "COBRANCA" in the header, the beneficiary's name on the left, its CPF or
// CNPJ zero-padded in the numeric field of the detail. Banco do Brasil's CNAB 400 header names
// the bank "001BANCODOBRASIL"; its CNAB 240 headers the layout versions 083 (file) and 042 (batch).
TEST(CamposDosBancos, LiteraisENumerosDasRemessas)
{
    QTemporaryDir pasta;
    {
        TDUDuRozide b;
        CedenteDoBanco(b, T::cobBancoob);
        b.Cedente.setTipoInscricao(TZvPessoa::pFisica);
        b.Cedente.setCNPJCPF(s("11144477735"));
        b.Cedente.CodigoCedente = s("12345");
        b.Cedente.Modalidade = s("01");
        b.LayoutRemessa = TZvLayoutRemessa::c400;
        b.DirArqRemessa = pasta.path();
        b.NomeArqRemessa = s("sicoob.rem");
        TituloDoBanco(b, "1", "101");
        const QStringList l = LinhasDaRemessa(Cnab::GerarRemessa(b, 1));
        ASSERT_GE(l.size(), 3);
        EXPECT_EQ(l[0].mid(11, 8), s("COBRANCA"));
        EXPECT_EQ(l[0].mid(46, 30), s("OFICINA").leftJustified(30));
        EXPECT_EQ(l[1].mid(1, 16), s("01") + s("00011144477735"));
    }
    {
        TDUDuRozide b;
        CedenteDoBanco(b, T::cobBancoDoBrasil);
        b.Cedente.Convenio = s("1234567");
        b.LayoutRemessa = TZvLayoutRemessa::c400;
        b.DirArqRemessa = pasta.path();
        b.NomeArqRemessa = s("bb400.rem");
        TituloDoBanco(b, "17", "101");
        const QStringList l = LinhasDaRemessa(Cnab::GerarRemessa(b, 1));
        ASSERT_GE(l.size(), 3);
        EXPECT_EQ(l[0].mid(76, 18), s("001BANCODOBRASIL  "));
        b.LayoutRemessa = TZvLayoutRemessa::c240;
        b.NomeArqRemessa = s("bb240.rem");
        const QStringList m = LinhasDaRemessa(Cnab::GerarRemessa(b, 1));
        ASSERT_GE(m.size(), 2);
        EXPECT_EQ(m[0].mid(163, 3), s("083"));
        EXPECT_EQ(m[1].mid(13, 3), s("042"));
    }
}
