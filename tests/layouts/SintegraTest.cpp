// The SINTEGRA writers without a database: the field formatter, records 50, 54, 74, 75 and 90
// from snapshots made here, a number too long for its field, and every line against the
// positions of tests/fixtures/livros.
#include "layouts/sintegra/Sintegra.h"
#include "support/LayoutLivros.h"

#include <gtest/gtest.h>

namespace sintegra_teste {

using namespace Sintegra;

constexpr TDec4 v(double d)
{
    return static_cast<TDec4>(d * 10000 + 0.5);
}

TSnapshotSintegra maio2017()
{
    TSnapshotSintegra s;
    s.cfg.dIni = QDate(2017, 5, 1);
    s.cfg.dFim = QDate(2017, 5, 31);
    s.empresa = {QStringLiteral("11.222.333/0001-81"), QStringLiteral("110042490114"), QStringLiteral("OFICINA SÃO JOÃO LTDA"),
                 QStringLiteral("São Paulo"), QStringLiteral("SP"), QStringLiteral("1133334444"), QStringLiteral("Rua São João"),
                 QStringLiteral("12"), QString(), QStringLiteral("Centro"), QStringLiteral("01001-000")};
    return s;
}

TItemSintegra item(int n, const char* cfop, double aliq, double vProd)
{
    TItemSintegra i;
    i.nItem = n;
    i.sCfop = QString::fromLatin1(cfop);
    i.sCodProd = QStringLiteral("10");
    i.sSituacao = QStringLiteral("000");
    i.qTrib = v(2.5);
    i.vProd = v(vProd);
    i.pICMS = v(aliq);
    i.vBC = v(vProd);
    i.vICMS = v(vProd * aliq / 100);
    return i;
}

TEST(SintegraFmt, CamposNumericosETexto)
{
    struct Caso {
        const char* entrada;
        char tipo;
        int tamanho;
        const char* saida;
    } casos[] = {
        {"11.222.333/4444-55", 'N', 14, "11222333444455"},
        {"Rua São João, 12", 'X', 10, "RUA SAO JO"},
        {"ISENTO", 'X', 14, "ISENTO        "},
        {"", 'N', 5, "00000"},
        {"", 'X', 3, "   "},
        {"linha\tcom\x01" "controle", 'X', 20, "LINHACOMCONTROLE    "},
        {"7654321", 'N', 6, "7654321"}, // given back whole: the record refuses it
    };
    for (const Caso& c : casos)
        EXPECT_EQ(Fmt(QString::fromUtf8(c.entrada), c.tipo, c.tamanho), QString::fromUtf8(c.saida)) << c.entrada;
}

TEST(SintegraRegistros, ParesDoRegistro50ItensDo54EInventario)
{
    TSnapshotSintegra s = maio2017();
    s.cfg.bReg74 = true;
    TNotaSintegra n;
    n.sCnpj = QStringLiteral("52998224725"); // a consumer by CPF: ISENTO whatever the XML holds
    n.sIE = QStringLiteral("123");
    n.sUF = QStringLiteral("SP");
    n.dEmi = QDate(2017, 5, 10);
    n.iSerie = 1;
    n.iNumero = 101;
    n.sSituacao = QStringLiteral("S");
    n.itens = {item(1, "5102", 18, 10.5), item(2, "5102", 18, 20), item(3, "5102", 12, 30), item(4, "5405", 18, 40)};
    s.notas = {n};
    s.inventario74 = {{10, QStringLiteral("87083090"), QStringLiteral("PASTILHA"), QStringLiteral("UN"), v(18), v(3), v(12.34)}};
    s.produtos75 = s.inventario74;
    const TArquivoSintegra a = Gera(s);
    EXPECT_TRUE(a.problemas.isEmpty());
    EXPECT_TRUE(FalhasLayoutSintegra(a.linhas).isEmpty()) << FalhasLayoutSintegra(a.linhas).join(QLatin1Char('\n')).toStdString();
    QStringList r50, r54, r74;
    for (const QString& l : a.linhas) {
        if (l.startsWith(QLatin1String("50")))
            r50 << l;
        if (l.startsWith(QLatin1String("54")))
            r54 << l;
        if (l.startsWith(QLatin1String("74")))
            r74 << l;
    }
    ASSERT_EQ(r50.size(), 3);
    EXPECT_EQ(r50[0].mid(2, 14), QStringLiteral("00052998224725"));
    EXPECT_EQ(r50[0].mid(16, 14), QStringLiteral("ISENTO        "));
    EXPECT_EQ(r50[0].mid(51, 4) + r50[0].mid(121, 4), QStringLiteral("51021800"));
    EXPECT_EQ(r50[0].mid(56, 13), QStringLiteral("0000000003050")); // 10.50 + 20.00
    EXPECT_EQ(r50[1].mid(51, 4) + r50[1].mid(121, 4), QStringLiteral("51021200"));
    EXPECT_EQ(r50[2].mid(51, 4) + r50[2].mid(121, 4), QStringLiteral("54051800"));
    EXPECT_EQ(r50[0].right(1), QStringLiteral("S"));
    ASSERT_EQ(r54.size(), 4);
    EXPECT_EQ(r54[0].mid(51, 11), QStringLiteral("00000002500"));  // quantity 2.5
    EXPECT_EQ(r54[0].mid(62, 12), QStringLiteral("000000001050")); // value 10.5
    ASSERT_EQ(r74.size(), 1);
    EXPECT_EQ(r74[0].mid(24, 13), QStringLiteral("0000000003000"));
    EXPECT_EQ(r74[0].mid(37, 13), QStringLiteral("0000000003702")); // 3 × 12.34
}

TEST(SintegraRegistros, Registro90ENumeroLongoDemais)
{
    QStringList linhas{QStringLiteral("10"), QStringLiteral("11"), QStringLiteral("50"), QStringLiteral("50"),
                       QStringLiteral("50"), QStringLiteral("54"), QStringLiteral("54"), QStringLiteral("54"),
                       QStringLiteral("54")};
    const QString r90 = Registro90(linhas, maio2017().empresa);
    EXPECT_EQ(r90.size(), 126);
    EXPECT_EQ(r90.left(30), QStringLiteral("9011222333000181110042490114  "));
    EXPECT_EQ(r90.mid(30, 30), QStringLiteral("500000000354000000049900000010"));
    EXPECT_EQ(r90.mid(60), QString(65, QLatin1Char(' ')) + QLatin1Char('1'));

    TSnapshotSintegra s = maio2017();
    TNotaSintegra n;
    n.sCnpj = QStringLiteral("11444777000161");
    n.iNumero = 7654321;
    n.itens = {item(1, "5102", 18, 10)};
    s.notas = {n};
    const TArquivoSintegra a = Gera(s);
    // Neither record of the note is written with its number cut; each problem names record and field.
    for (const QString& l : a.linhas)
        EXPECT_FALSE(l.startsWith(QLatin1String("50")) || l.startsWith(QLatin1String("54"))) << l.toStdString();
    ASSERT_EQ(a.problemas.size(), 2);
    EXPECT_EQ(a.problemas[0], (TProblema{QStringLiteral("REGISTRO 50"), QStringLiteral("Número"),
                                         QStringLiteral("O valor 7654321 não cabe nas 6 posições do campo.")}));
    EXPECT_EQ(a.problemas[1].sRegistro, QStringLiteral("REGISTRO 54"));
    EXPECT_TRUE(FalhasLayoutSintegra(a.linhas).isEmpty()) << FalhasLayoutSintegra(a.linhas).join(QLatin1Char('\n')).toStdString();
}

// The layout's CNPJ fields are numbers: an alphanumeric CNPJ, the company's or a note's
// counterpart's (a customer's on an issued NF-e or NFC-e, a supplier's on a received one), makes
// no file at all, one problem naming each; a numeric CNPJ, masked or not, writes as ever.
TEST(SintegraGera, CnpjAlfanumericoRecusaOArquivoNomeandoCadaUm)
{
    const auto nota = [](bool bEmitida, const char* cnpj, const char* nome, int modelo, qint64 numero) {
        TNotaSintegra n;
        n.bEmitida = bEmitida;
        n.sCnpj = QString::fromUtf8(cnpj);
        n.sNome = QString::fromUtf8(nome);
        n.sIE = QStringLiteral("ISENTO");
        n.sUF = QStringLiteral("SP");
        n.dEmi = QDate(2017, 5, 10);
        n.iModelo = modelo;
        n.iSerie = 1;
        n.iNumero = numero;
        n.itens << item(1, bEmitida ? "5102" : "1102", 18, 100);
        return n;
    };
    const QString sLeiaute = QStringLiteral(" não pode ser escrito no arquivo. O leiaute do SINTEGRA só aceita números no CNPJ.");
    const struct {
        const char* nome;
        const char* empresa;
        QList<TNotaSintegra> notas, nfce;
        QStringList esperados; // registro, then description
    } casos[] = {
        {"fornecedor", "11.222.333/0001-81", {nota(false, "12ABC34501DE35", "DISTRIBUIDORA GAÚCHA DE AUTOPEÇAS", 55, 123456)}, {},
         {QStringLiteral("FORNECEDOR O CNPJ alfanumérico 12.ABC.345/01DE-35 de DISTRIBUIDORA GAÚCHA DE AUTOPEÇAS "
                         "(NF-e número 123456)") + sLeiaute}},
        {"cliente de uma NFC-e, mascarado", "11222333000181", {},
         {nota(true, "12.abc.345/01de-35", "AUTOPEÇAS ALFA LTDA", 65, 77)},
         {QStringLiteral("CLIENTE O CNPJ alfanumérico 12.ABC.345/01DE-35 de AUTOPEÇAS ALFA LTDA (NFC-e número 77)") + sLeiaute}},
        {"empresa e cliente", "12.ABC.345/01DE-35",
         {nota(true, "11444777000161", "CLIENTE NUMÉRICO LTDA", 55, 5), nota(true, "ABC12345678923", "BETA LTDA", 55, 6)}, {},
         {QStringLiteral("CAD. EMPRESA O CNPJ alfanumérico 12.ABC.345/01DE-35 da empresa OFICINA SÃO JOÃO LTDA") + sLeiaute,
          QStringLiteral("CLIENTE O CNPJ alfanumérico AB.C12.345/6789-23 de BETA LTDA (NF-e número 6)") + sLeiaute}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        TSnapshotSintegra s = maio2017();
        s.empresa.sCnpj = QString::fromLatin1(c.empresa);
        s.notas = c.notas;
        s.nfce = c.nfce;
        const TArquivoSintegra a = Gera(s);
        EXPECT_TRUE(a.bRecusado);
        EXPECT_TRUE(a.linhas.isEmpty());
        QStringList problemas;
        for (const TProblema& p : a.problemas)
            problemas << p.sRegistro + QLatin1Char(' ') + p.sDescricao;
        EXPECT_EQ(problemas, c.esperados);
    }

    // Numbers only, as the layout takes them: the file is written.
    TSnapshotSintegra s = maio2017();
    s.notas << nota(false, "11.444.777/0001-61", "FORNECEDOR NUMÉRICO LTDA", 55, 9);
    const TArquivoSintegra a = Gera(s);
    EXPECT_FALSE(a.bRecusado);
    EXPECT_TRUE(a.problemas.isEmpty());
    EXPECT_TRUE(FalhasLayoutSintegra(a.linhas).isEmpty()) << FalhasLayoutSintegra(a.linhas).join(QLatin1Char('\n')).toStdString();
    bool bFornecedor = false;
    for (const QString& l : a.linhas)
        bFornecedor = bFornecedor || (l.startsWith(QLatin1String("50")) && l.mid(2, 14) == QLatin1String("11444777000161"));
    EXPECT_TRUE(bFornecedor);
}

} // namespace sintegra_teste
