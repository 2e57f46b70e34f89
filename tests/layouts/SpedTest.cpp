// The SPED Fiscal writers without a database: the formats, the records of blocks 0, C, E, H and
// 9 from snapshots made here, and whole files against the authority's layout tables of the shared reference data.
#include "layouts/sped/Sped.h"

#include "core/Calendario.h"
#include "support/CalendarioTeste.h"
#include "support/LayoutLivros.h"

#include <QDir>
#include <QStringList>

#include <gtest/gtest.h>

namespace sped_teste {

using namespace Sped;

constexpr TDec4 v(double d)
{
    return static_cast<TDec4>(d * 10000 + (d < 0 ? -0.5 : 0.5));
}

QStringList comRegistro(const QStringList& linhas, const char* reg)
{
    QStringList r;
    for (const QString& l : linhas)
        if (RegistroDe(l) == QLatin1String(reg))
            r << l;
    return r;
}

QString campo(const QString& linha, int n) // n as the layout numbers fields: 01 is the record
{
    return linha.section(QLatin1Char('|'), n, n);
}

TSnapshotSped maio2017()
{
    TSnapshotSped s;
    s.cfg.dIni = QDate(2017, 5, 1);
    s.cfg.dFim = QDate(2017, 5, 31);
    s.empresa = {QStringLiteral("OFICINA SÃO JOÃO LTDA"), QStringLiteral("11.222.333/0001-81"), QStringLiteral("SP"),
                 QStringLiteral("110042490114"), QStringLiteral("3550308"), QString(), QStringLiteral("SÃO JOÃO"),
                 QStringLiteral("01001-000"), QStringLiteral("RUA SÃO JOÃO"), QStringLiteral("12"), QString(),
                 QStringLiteral("CENTRO"), QStringLiteral("1133334444"), QStringLiteral("oficina@exemplo.com.br")};
    return s;
}

TItemSped itemIcms(const char* cst, const char* cfop, double aliq, double vProd, double vICMS)
{
    TItemSped i;
    i.nItem = 1;
    i.sCodItem = QStringLiteral("10");
    i.sDescricao = QStringLiteral("PASTILHA");
    i.sUnidTrib = QStringLiteral("un");
    i.qTrib = v(2);
    i.vProd = v(vProd);
    i.sCstIcms = QString::fromLatin1(cst);
    i.sCfop = QString::fromLatin1(cfop);
    i.pICMS = v(aliq);
    i.vBC = aliq > 0 ? v(vProd) : 0;
    i.vICMS = v(vICMS);
    return i;
}

TEST(SpedFormatos, ValoresQuantidadesDatasECampos)
{
    struct Caso {
        double valor;
        const char* sValor;
        const char* sQtd;
    } casos[] = {
        {1234.5, "1234,50", "1234,5"}, {0, "0,00", "0"},       {3, "3,00", "3"},        {2.5, "2,50", "2,5"},
        {0.125, "0,13", "0,13"},       {-1.005, "-1,01", "-1,01"}, {10.004, "10,00", "10"}, {31.5, "31,50", "31,5"},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(Valor(v(c.valor)), QString::fromLatin1(c.sValor)) << c.valor;
        EXPECT_EQ(Quantidade(v(c.valor), 2), QString::fromLatin1(c.sQtd)) << c.valor;
    }
    // A field of more decimals keeps the document's: QTD of C170 (5), H010's QTD (3) and VL_UNIT (6).
    struct CasoCasas {
        double valor;
        int iCasas;
        const char* sTexto;
    } casas[] = {
        {2.125, 5, "2,125"}, {2.125, 3, "2,125"}, {2.1255, 3, "2,126"}, {2.1255, 6, "2,1255"}, {-1.0005, 3, "-1,001"},
        {0.0004, 3, "0"},    {3, 5, "3"},          {10.004, 2, "10"},     {7.5, 0, "8"},
    };
    for (const CasoCasas& c : casas)
        EXPECT_EQ(Quantidade(v(c.valor), c.iCasas), QString::fromLatin1(c.sTexto)) << c.valor << " " << c.iCasas;
    EXPECT_EQ(Data(QDate(2017, 5, 1)), QStringLiteral("01052017"));
    // A text with the separator or line breaks would cut the record.
    EXPECT_EQ(Linha(QStringLiteral("0150"), {QStringLiteral("A|B"), QStringLiteral("RUA\r\nNOVA"), QString()}),
              QStringLiteral("|0150|AB|RUANOVA||"));
}

TEST(SpedBloco0, EmpresaContadorEParticipantes)
{
    TSnapshotSped s = maio2017();
    TParticipanteSped cpf{QStringLiteral("CLI"), 7, QStringLiteral("JOSÉ | DA SILVA"), QStringLiteral("1058"),
                          QStringLiteral("529.982.247-25"), QStringLiteral("123"), QStringLiteral("SP"),
                          QStringLiteral("3550308"), QString(), QStringLiteral("RUA A"), QStringLiteral("1"), QString(),
                          QStringLiteral("CENTRO"), {}};
    TParticipanteSped cnpj = cpf;
    cnpj.sTipo2 = QStringLiteral("FOR");
    cnpj.iCodigo = 3;
    cnpj.sCpfCnpj = QStringLiteral("11.444.777/0001-61");
    cnpj.sIE = QStringLiteral("110.042.490.114");
    // Two changes of field 03 on one day give one line with the value before the later; a change
    // of the state registration (07) gives none.
    cnpj.alteracoes = {{10, QDate(2017, 5, 3), QStringLiteral("03"), QStringLiteral("NOME ANTIGO")},
                       {12, QDate(2017, 5, 3), QStringLiteral("03"), QStringLiteral("NOME DO MEIO")},
                       {13, QDate(2017, 5, 4), QStringLiteral("07"), QStringLiteral("999")},
                       {14, QDate(2017, 5, 5), QStringLiteral("10"), QStringLiteral("RUA VELHA")}};
    s.participantes = {cpf, cnpj};
    const QStringList b = Bloco0(s);
    EXPECT_EQ(b[0], QStringLiteral("|0000|011|0|01052017|31052017|OFICINA SÃO JOÃO LTDA|11222333000181||SP|110042490114|3550308|||C|1|"));
    EXPECT_EQ(comRegistro(b, "0100"), QStringList{QStringLiteral("|0100||||||||||||||")});
    const QStringList p = comRegistro(b, "0150");
    ASSERT_EQ(p.size(), 2);
    EXPECT_EQ(p[0], QStringLiteral("|0150|10_7|JOSÉ  DA SILVA|1058||52998224725||3550308||RUA A|1||CENTRO|"));
    EXPECT_EQ(campo(p[1], 2), QStringLiteral("20_3"));
    EXPECT_EQ(campo(p[1], 5), QStringLiteral("11444777000161"));
    EXPECT_EQ(campo(p[1], 7), QStringLiteral("110042490114"));
    EXPECT_EQ(comRegistro(b, "0175"), (QStringList{QStringLiteral("|0175|03052017|03|NOME DO MEIO|"),
                                                   QStringLiteral("|0175|05052017|10|RUA VELHA|")}));
    EXPECT_EQ(b.last(), QStringLiteral("|0990|%1|").arg(b.size()));
}

TEST(SpedBloco0, UnidadesProdutosEDescricoesAnteriores)
{
    TSnapshotSped s = maio2017();
    s.unidades = {{QStringLiteral("UN"), QStringLiteral("UNIDADE")}, {QStringLiteral("UN"), QStringLiteral("UNIDADE")},
                  {QStringLiteral("PC"), QStringLiteral("PEÇA")}};
    TProdutoSped a;
    a.iCodEst = 10;
    a.sDescricao = QStringLiteral(" PASTILHA ");
    a.sUnid = QStringLiteral("UN");
    a.sNcm = QStringLiteral("87083090");
    a.sCest = QStringLiteral("0100100");
    a.sDescrAnterior = QStringLiteral("PASTILHA ANTIGA");
    a.dAntIni = QDate(2017, 5, 30); // swapped dates are written in order
    a.dAntFim = QDate(2017, 5, 2);
    a.sCodAnp = QStringLiteral("210203001");
    TProdutoSped b = a;
    b.iCodEst = 11;
    b.dAntIni = QDate(2017, 1, 1);
    b.dAntFim = QDate(2017, 5, 31); // ends on the period's last day: no 0205
    b.sCodAnp.clear();
    s.produtos = {a, b};
    const QStringList r = Bloco0(s);
    EXPECT_EQ(comRegistro(r, "0190"), (QStringList{QStringLiteral("|0190|UN|UNIDADE|"), QStringLiteral("|0190|PC|PEÇA|")}));
    EXPECT_EQ(comRegistro(r, "0200").first(), QStringLiteral("|0200|10|PASTILHA|||UN|00|87083090|||||0100100|"));
    EXPECT_EQ(comRegistro(r, "0205"), QStringList{QStringLiteral("|0205|PASTILHA ANTIGA|02052017|30052017||")});
    EXPECT_EQ(comRegistro(r, "0206"), QStringList{QStringLiteral("|0206|210203001|")});
    EXPECT_TRUE(FalhasLayoutSped(r).isEmpty()) << FalhasLayoutSped(r).join(QLatin1Char('\n')).toStdString();
}

TEST(SpedBlocoC, SituacoesCompraNFCeEInutilizacoes)
{
    TSnapshotSped s = maio2017();
    s.cfg.sPerfil = QStringLiteral("A");
    TDocumentoSped cancelada;
    cancelada.sStatus = QStringLiteral("CN");
    cancelada.bSaida = cancelada.bEmitente = true;
    cancelada.iSerie = 1;
    cancelada.iNumero = 20;
    cancelada.sChave = QStringLiteral("35170511222333000181550010000000201000000200");
    cancelada.itens = {itemIcms("000", "5102", 18, 100, 18)};
    TDocumentoSped denegada = cancelada;
    denegada.sStatus = QStringLiteral("DN");
    TDocumentoSped preparada = cancelada;
    preparada.sStatus = QStringLiteral("PR"); // never authorised: not in the book
    TDocumentoSped nfce = cancelada;
    nfce.sStatus = QStringLiteral("AT");
    nfce.iModelo = 65;
    nfce.bEmitente = false; // even a third party's NFC-e gets no C170
    nfce.vBC = v(100);
    nfce.vBCST = v(5);
    TDocumentoSped compra;
    compra.bCompra = true;
    compra.sCodPart = QStringLiteral("20_3");
    compra.dEmi = QDate(2017, 5, 10);
    TItemSped i1 = itemIcms("000", "1102", 18, 100, 18), i2 = i1, i3 = itemIcms("102", "1102", 0, 50, 0);
    i1.pRedBC = v(33.33);
    i2.nItem = 2;
    i3.nItem = 3;
    compra.itens = {i1, i2, i3};
    s.documentos = {cancelada, denegada, preparada, nfce, compra};
    s.inutilizacoes = {{QStringLiteral("55"), 1, 15, 17}, {QStringLiteral("55"), 1, 30, 29}};
    const TBlocoC b = BlocoC(s);
    const QStringList c100 = comRegistro(b.linhas, "C100");
    ASSERT_EQ(c100.size(), 2 + 1 + 1 + 3);
    EXPECT_EQ(campo(c100[0], 6), QStringLiteral("02"));
    EXPECT_EQ(campo(c100[1], 6), QStringLiteral("04"));
    EXPECT_EQ(c100[0].count(QLatin1Char('|')), 30);
    // The NFC-e: full, without the substitution, IPI, PIS and COFINS fields.
    for (int f = 23; f <= 29; ++f)
        EXPECT_TRUE(campo(c100[2], f).isEmpty()) << f;
    EXPECT_EQ(campo(c100[2], 21), QStringLiteral("100,00"));
    // The purchase fills them, and its IND_OPER is "0".
    EXPECT_EQ(campo(c100[3], 2), QStringLiteral("0"));
    EXPECT_EQ(campo(c100[3], 4), QStringLiteral("20_3"));
    EXPECT_EQ(campo(c100[3], 24), QStringLiteral("0,00"));
    for (int n = 0; n < 3; ++n) {
        EXPECT_EQ(campo(c100[4 + n], 6), QStringLiteral("05"));
        EXPECT_EQ(campo(c100[4 + n], 8), QString::number(15 + n));
    }
    // Items only for the purchase of a third party; two analytical lines, one per situation.
    EXPECT_EQ(comRegistro(b.linhas, "C170").size(), 3);
    const QStringList c190 = comRegistro(b.linhas, "C190");
    ASSERT_EQ(c190.size(), 1 + 2);
    EXPECT_EQ(c190[1], QStringLiteral("|C190|000|1102|18,00|200,00|200,00|36,00|0,00|0,00|33,33|0,00||"));
    EXPECT_EQ(c190[2], QStringLiteral("|C190|102|1102|0,00|50,00|0,00|0,00|0,00|0,00|0,00|0,00||"));
    // Debits: the NFC-e's 5102 counts, the purchase's 1102 does not.
    EXPECT_EQ(b.vDebitos, v(18));
    EXPECT_EQ(b.linhas.last(), QStringLiteral("|C990|%1|").arg(b.linhas.size()));
    EXPECT_TRUE(FalhasLayoutSped(b.linhas, 2017).isEmpty())
        << FalhasLayoutSped(b.linhas, 2017).join(QLatin1Char('\n')).toStdString();
}

TEST(SpedBlocoH, InventarioEBlocoSemMovimento)
{
    TSnapshotSped s = maio2017();
    s.inventario = {{10, QStringLiteral("UN"), v(3), v(10.5)}, {11, QStringLiteral("PC"), 0, v(4)}};
    const QStringList h = BlocoH(s);
    EXPECT_EQ(h, (QStringList{QStringLiteral("|H001|0|"), QStringLiteral("|H005|31052017|31,50|01|"),
                              QStringLiteral("|H010|10|UN|3|10,5|31,5|0||||31,5|"),
                              QStringLiteral("|H010|11|PC|0|4|0|0||||0|"), QStringLiteral("|H990|5|")}));
    s.cfg.bHsemMov = true;
    EXPECT_EQ(BlocoH(s), (QStringList{QStringLiteral("|H001|1|"), QStringLiteral("|H990|2|")}));
}

TEST(SpedBloco9, SozinhoEArquivoInteiro)
{
    TSnapshotSped s = maio2017();
    s.cfg.bBloco0 = s.cfg.bBlocoC = s.cfg.bBlocoD = s.cfg.bBlocoE = s.cfg.bBlocoG = s.cfg.bBlocoH = s.cfg.bBlocoK =
        s.cfg.bBloco1 = false;
    EXPECT_EQ(Arquivo(s), (QStringList{QStringLiteral("|9001|0|"), QStringLiteral("|9900|0000|0|"),
                                       QStringLiteral("|9900|9001|1|"), QStringLiteral("|9900|9900|5|"),
                                       QStringLiteral("|9900|9990|1|"), QStringLiteral("|9900|9999|1|"),
                                       QStringLiteral("|9990|8|"), QStringLiteral("|9999|8|")}));

    TSnapshotSped t = maio2017();
    TDocumentoSped d;
    d.sStatus = QStringLiteral("AT");
    d.bSaida = d.bEmitente = true;
    d.itens = {itemIcms("000", "5102", 18, 100, 18)};
    t.documentos = {d};
    t.inventario = {{10, QStringLiteral("UN"), v(3), v(10.5)}};
    TProdutoSped p;
    p.iCodEst = 10;
    p.sDescricao = QStringLiteral("PASTILHA");
    p.sUnid = QStringLiteral("UN");
    t.produtos = {p};
    t.unidades = {{QStringLiteral("UN"), QStringLiteral("UNIDADE")}};
    const QStringList f = Arquivo(t);
    EXPECT_TRUE(FalhasLayoutSped(f).isEmpty()) << FalhasLayoutSped(f).join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(comRegistro(f, "E110").first(),
              QStringLiteral("|E110|18,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|18,00|0,00|18,00|0,00|0,00|"));
    QStringList codigos;
    for (const QString& l : comRegistro(f, "9900"))
        codigos << campo(l, 2);
    EXPECT_EQ(codigos.mid(0, 4), (QStringList{QStringLiteral("0000"), QStringLiteral("0001"), QStringLiteral("0005"),
                                              QStringLiteral("0100")}));
    EXPECT_EQ(codigos.mid(codigos.size() - 4),
              (QStringList{QStringLiteral("9001"), QStringLiteral("9900"), QStringLiteral("9990"), QStringLiteral("9999")}));
}

TEST(SpedLeiaute, CodigoEBloco1PeloAnoDoPeriodo)
{
    struct Caso {
        int ano;
        const char* codigo;
        int campos1010; // the record code counted
    } casos[] = {
        {2017, "011", 10}, {2018, "012", 10}, {2019, "013", 13}, {2020, "014", 14}, {2021, "015", 14},
        {2022, "016", 14}, {2023, "017", 14}, {2024, "018", 14}, {2025, "019", 14}, {2026, "020", 14},
        {2027, "021", 14},
    };
    const TTesteInstalacao inst;
    for (const Caso& c : casos) {
        TSnapshotSped s = maio2017();
        s.cfg.dIni = QDate(c.ano, 3, 1);
        s.cfg.dFim = QDate(c.ano, 3, 31);
        EXPECT_TRUE(ProblemaLayout(s.cfg).isEmpty()) << c.ano;
        const QStringList f = Arquivo(s);
        ASSERT_FALSE(f.isEmpty()) << c.ano;
        EXPECT_EQ(campo(f.first(), 2), QString::fromLatin1(c.codigo)) << c.ano;
        const QStringList l1010 = comRegistro(f, "1010");
        ASSERT_EQ(l1010.size(), 1) << c.ano;
        EXPECT_EQ(l1010.first().count(QLatin1Char('|')) - 1, c.campos1010) << c.ano;
        EXPECT_EQ(l1010.first().count(QStringLiteral("|N")), c.campos1010 - 1) << c.ano;
    }
    // A year the table does not reach is refused, never written under an older code.
    for (const QDate& d : {QDate(2028, 1, 1), QDate(2031, 6, 1), QDate()}) {
        TSnapshotSped s = maio2017();
        s.cfg.dIni = d;
        s.cfg.dFim = d;
        EXPECT_FALSE(ProblemaLayout(s.cfg).isEmpty()) << d.toString().toStdString();
        EXPECT_TRUE(Arquivo(s).isEmpty()) << d.toString().toStdString();
    }
    TSnapshotSped s = maio2017();
    s.cfg.dIni = QDate(2028, 1, 1);
    EXPECT_TRUE(ProblemaLayout(s.cfg).contains(QStringLiteral("2028")));
    EXPECT_TRUE(ProblemaLayout(s.cfg).contains(QStringLiteral("o 021, de 2027"))) << ProblemaLayout(s.cfg).toStdString();
}

// The program ships the layout of 2027 (021, Ato COTEPE/ICMS 69/2026) and none of 2028: a period of
// 2028 is refused, never written as 021 or a guessed 022, and the refusal says in which folder the
// published one is added and where the shipped rows are to be read. The shop's row is then the
// code written for 2028, and every earlier period's file is the same to the byte.
TEST(SpedLeiaute, UmAnoSemLeiautePublicadoERecusadoAteOCalendarioTeLo)
{
    const TTesteInstalacao inst;
    TSnapshotSped s = maio2017();
    s.cfg.dIni = QDate(2028, 1, 1);
    s.cfg.dFim = QDate(2028, 1, 31);
    EXPECT_FALSE(LayoutDoPeriodo(s.cfg.dIni).has_value());
    EXPECT_TRUE(Arquivo(s).isEmpty());
    const QString recusa = ProblemaLayout(s.cfg);
    EXPECT_TRUE(recusa.contains(QStringLiteral("o 021, de 2027")) && recusa.contains(QStringLiteral("Calendario.csv"))
                && recusa.contains(QDir::toNativeSeparators(inst.Pasta())) && recusa.contains(QStringLiteral("Calendario-programa.csv"))
                && recusa.contains(QStringLiteral("sped.efd.leiaute;SPED;2028-01-01;2028-12-31;;")))
        << recusa.toStdString();
    const auto arquivoDe = [](int ano, int mes) {
        TSnapshotSped m = maio2017();
        m.cfg.dIni = QDate(ano, mes, 1);
        m.cfg.dFim = QDate(ano, mes, m.cfg.dIni.daysInMonth());
        return Arquivo(m);
    };
    const QStringList maio2026 = arquivoDe(2026, 5), janeiro2027 = arquivoDe(2027, 1), junho2019 = arquivoDe(2019, 6);
    EXPECT_EQ(campo(maio2026.value(0), 2), QStringLiteral("020"));
    EXPECT_EQ(campo(janeiro2027.value(0), 2), QStringLiteral("021"));

    // The shop adds the year it needs as the refusal says, and the row of 2027 it was told to add
    // before this version shipped it: they amend those years alone.
    CalendarioTeste::LeiauteSped(inst, 2028, "022");
    CalendarioTeste::LeiauteSped(inst, 2027, "021");
    EXPECT_TRUE(ProblemaLayout(s.cfg).isEmpty()) << ProblemaLayout(s.cfg).toStdString();
    EXPECT_EQ(campo(Arquivo(s).value(0), 2), QStringLiteral("022"));
    EXPECT_EQ(arquivoDe(2026, 5), maio2026);
    EXPECT_EQ(arquivoDe(2027, 1), janeiro2027);
    EXPECT_EQ(arquivoDe(2019, 6), junho2019);
    EXPECT_TRUE(Calendario::Problemas().isEmpty()) << Calendario::Problemas().join(QLatin1Char('\n')).toStdString();
}

// C100's VL_DOC is the note's total with the IBS, the CBS and the IS (vNFTot) from the day the
// calendar says (2027), the total the customer pays (vNF) before it and for a note that carries
// no vNFTot; C190's VL_OPR, what the items come to, never has them.
TEST(SpedBlocoC, TotalDoDocumentoComIbsECbsAPartirDe2027)
{
    const TTesteInstalacao inst;
    const struct {
        QDate ini;
        double vNFTot;
        const char* vlDoc;
    } casos[] = {{QDate(2027, 1, 1), 108.9, "108,90"}, {QDate(2026, 5, 1), 101, "100,00"}, {QDate(2027, 1, 1), 0, "100,00"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.ini.toString(Qt::ISODate).toStdString() + " " + c.vlDoc);
        TSnapshotSped s = maio2017();
        s.cfg.dIni = c.ini;
        s.cfg.dFim = QDate(c.ini.year(), c.ini.month(), c.ini.daysInMonth());
        TDocumentoSped d;
        d.sStatus = QStringLiteral("AT");
        d.bSaida = d.bEmitente = true;
        d.iSerie = 1;
        d.iNumero = 30;
        d.sChave = QStringLiteral("35270111222333000181550010000000301000000300");
        d.dEmi = c.ini.addDays(3);
        d.vNF = d.vProd = v(100);
        d.vNFTot = v(c.vNFTot);
        d.vBC = v(100);
        d.vICMS = v(18);
        d.itens = {itemIcms("000", "5102", 18, 100, 18)};
        s.documentos = {d};
        const TBlocoC b = BlocoC(s);
        const QStringList c100 = comRegistro(b.linhas, "C100");
        ASSERT_EQ(c100.size(), 1);
        EXPECT_EQ(campo(c100[0], 12), QString::fromLatin1(c.vlDoc)) << c100[0].toStdString();
        const QStringList c190 = comRegistro(b.linhas, "C190");
        ASSERT_EQ(c190.size(), 1);
        EXPECT_EQ(campo(c190[0], 5), QStringLiteral("100,00")) << c190[0].toStdString();
    }
}

// Each month from the first layout (2009) to the last the program knows has the layout code of the
// authority's table of the versions' periods (2012 had two); the program writes those from 011 on
// and refuses an earlier one by its own code, never writing it under another's.
TEST(SpedLeiaute, CodigoDeCadaMesPelaTabelaDasVigencias)
{
    const TTesteInstalacao inst;
    CalendarioTeste::LeiauteSped(inst, 2027, "021");
    for (QDate d(2009, 1, 1); d <= QDate(2027, 12, 1); d = d.addMonths(1)) {
        SCOPED_TRACE(d.toString(Qt::ISODate).toStdString());
        const QString esperado = CodigoVersaoEfd(d);
        ASSERT_FALSE(esperado.isEmpty());
        for (const QDate& dia : {d, QDate(d.year(), d.month(), d.daysInMonth())}) {
            const std::optional<TLayoutSped> l = LayoutDoPeriodo(dia);
            ASSERT_TRUE(l.has_value());
            EXPECT_EQ(l->sCodigo, esperado);
        }
        TSnapshotSped s = maio2017();
        s.cfg.dIni = d;
        s.cfg.dFim = QDate(d.year(), d.month(), d.daysInMonth());
        const QStringList f = Arquivo(s);
        if (esperado.toInt() >= 11) {
            EXPECT_TRUE(ProblemaLayout(s.cfg).isEmpty());
            EXPECT_EQ(campo(f.value(0), 2), esperado);
            EXPECT_TRUE(FalhasLayoutSped(f).isEmpty()) << FalhasLayoutSped(f).join(QLatin1Char('\n')).toStdString();
        } else {
            EXPECT_TRUE(f.isEmpty());
            EXPECT_TRUE(ProblemaLayout(s.cfg).contains(QStringLiteral("é do leiaute %1 do SPED Fiscal").arg(esperado)))
                << ProblemaLayout(s.cfg).toStdString();
        }
    }
    TSnapshotSped s = maio2017();
    s.cfg.dIni = QDate(2008, 12, 1);
    EXPECT_FALSE(LayoutDoPeriodo(s.cfg.dIni).has_value());
    EXPECT_FALSE(ProblemaLayout(s.cfg).isEmpty());
}

TEST(SpedBlocoC, IndicadorDeMovimentoSegueOConteudo)
{
    TSnapshotSped vazio = maio2017();
    EXPECT_EQ(BlocoC(vazio).linhas, (QStringList{QStringLiteral("|C001|1|"), QStringLiteral("|C990|2|")}));
    TSnapshotSped inutil = maio2017();
    inutil.inutilizacoes = {{QStringLiteral("55"), 1, 5, 5}};
    EXPECT_EQ(BlocoC(inutil).linhas.first(), QStringLiteral("|C001|0|"));
    // A document never authorised is left out: the block is still empty.
    TSnapshotSped preparada = maio2017();
    TDocumentoSped d;
    d.sStatus = QStringLiteral("PR");
    preparada.documentos = {d};
    EXPECT_EQ(BlocoC(preparada).linhas.first(), QStringLiteral("|C001|1|"));
}

TEST(SpedBlocoE, CreditosDasEntradasNaApuracao)
{
    struct Caso {
        double debito, credito;
        const char* e110;
    } casos[] = {
        {49.14, 18, "|E110|49,14|0,00|0,00|0,00|18,00|0,00|0,00|0,00|0,00|31,14|0,00|31,14|0,00|0,00|"},
        {10, 18, "|E110|10,00|0,00|0,00|0,00|18,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|8,00|0,00|"},
        {18, 18, "|E110|18,00|0,00|0,00|0,00|18,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|"},
    };
    for (const Caso& c : casos) {
        TSnapshotSped s = maio2017();
        TDocumentoSped venda;
        venda.sStatus = QStringLiteral("AT");
        venda.bSaida = venda.bEmitente = true;
        venda.itens = {itemIcms("000", "5102", 18, c.debito / 0.18, c.debito)};
        TDocumentoSped compra;
        compra.bCompra = true;
        compra.sCodPart = QStringLiteral("20_3");
        // Entries from within the state and from another one both give credit.
        compra.itens = {itemIcms("000", "1102", 18, (c.credito - 3) / 0.18, c.credito - 3),
                        itemIcms("000", "2102", 12, 25, 3)};
        compra.itens[1].nItem = 2;
        s.documentos = {venda, compra};
        const QStringList f = Arquivo(s);
        EXPECT_EQ(comRegistro(f, "E110"), QStringList{QString::fromLatin1(c.e110)}) << c.debito;
    }
}

// January 2027: the destination takes the whole share (the origin's is 0, so the shop's own state
// has no E300). Each state its period and apuração: sales to Minas Gerais less a consumer's return
// the shop issued owe the difference; a state whose return passes its sales carries the credit;
// a purchase with a share of its own (the supplier's) gives no C101.
TEST(SpedBlocoE, DifalEFcpPorUfDeDestino)
{
    TSnapshotSped s = maio2017();
    s.cfg.dIni = QDate(2027, 1, 1);
    s.cfg.dFim = QDate(2027, 1, 31);
    const auto nota = [](bool saida, const char* uf, double fcp, double dest, int n) {
        TDocumentoSped d;
        d.sStatus = QStringLiteral("AT");
        d.bSaida = saida;
        d.bEmitente = true;
        d.iNumero = n;
        d.sUFDest = QString::fromLatin1(uf);
        d.vFCPUFDest = v(fcp);
        d.vICMSUFDest = v(dest);
        d.itens = {itemIcms("000", saida ? "6108" : "2202", 12, 100, 12)};
        return d;
    };
    TDocumentoSped compra = nota(false, "SP", 1, 5, 9);
    compra.bCompra = true;
    compra.bEmitente = false;
    compra.sCodPart = QStringLiteral("20_3");
    s.documentos = {nota(true, "MG", 2, 6, 1), nota(true, "MG", 1, 3.005, 2), nota(false, "MG", 0.5, 1.5, 3),
                    nota(true, "RJ", 0, 2, 4), nota(false, "RJ", 0.4, 2.5, 5), compra};
    const QStringList f = Arquivo(s);
    EXPECT_EQ(comRegistro(f, "C101"), (QStringList{QStringLiteral("|C101|2,00|6,00|0,00|"), QStringLiteral("|C101|1,00|3,01|0,00|"),
                                                   QStringLiteral("|C101|0,50|1,50|0,00|"), QStringLiteral("|C101|0,00|2,00|0,00|"),
                                                   QStringLiteral("|C101|0,40|2,50|0,00|")}));
    EXPECT_EQ(comRegistro(f, "E300"), (QStringList{QStringLiteral("|E300|MG|01012027|31012027|"), QStringLiteral("|E300|RJ|01012027|31012027|")}));
    EXPECT_EQ(comRegistro(f, "E310"),
              (QStringList{QStringLiteral("|E310|1|0,00|9,01|0,00|1,50|0,00|7,51|0,00|7,51|0,00|0,00|0,00|3,00|0,00|0,50|0,00|2,50|0,00|2,50|0,00|0,00|"),
                           QStringLiteral("|E310|1|0,00|2,00|0,00|2,50|0,00|0,00|0,00|0,00|0,50|0,00|0,00|0,00|0,00|0,40|0,00|0,00|0,00|0,00|0,40|0,00|")}));
    EXPECT_TRUE(FalhasLayoutSped(f).isEmpty()) << FalhasLayoutSped(f).join(QLatin1Char('\n')).toStdString();

    // Without such a sale block E is as before: no period of DIFAL.
    s.documentos = {compra};
    EXPECT_TRUE(comRegistro(Arquivo(s), "E300").isEmpty());
    EXPECT_TRUE(comRegistro(Arquivo(s), "C101").isEmpty());
}

// Which side of the apuração each C190 takes: exits debit, entries credit, and the transfer of a
// balance between the company's establishments the other way round.
TEST(SpedBlocoE, LadoDaApuracaoPeloCfop)
{
    struct Caso {
        const char* cfop;
        bool bDebito, bCredito;
    } casos[] = {
        {"5102", true, false}, {"6102", true, false}, {"7101", true, false}, {"1605", true, false},
        {"1102", false, true}, {"2102", false, true}, {"3102", false, true}, {"5605", false, true},
    };
    for (const Caso& c : casos) {
        TSnapshotSped s = maio2017();
        TDocumentoSped d;
        d.sStatus = QStringLiteral("AT");
        d.bSaida = d.bEmitente = true;
        d.itens = {itemIcms("090", c.cfop, 18, 100, 18)};
        s.documentos = {d};
        const TBlocoC b = BlocoC(s);
        EXPECT_EQ(b.vDebitos, c.bDebito ? v(18) : 0) << c.cfop;
        EXPECT_EQ(b.vCreditos, c.bCredito ? v(18) : 0) << c.cfop;
    }
}

// A file of every record the program writes, for the layouts of 2024, 2025 and 2027 (the current
// month's): each record with the fields of its period's layout, every value in its field's form.
TEST(SpedLeiaute, CadaRegistroComOsCamposDoLeiauteDoPeriodo)
{
    const TTesteInstalacao inst;
    for (const int ano : {2024, 2025, 2027}) {
        TSnapshotSped s = maio2017();
        s.cfg.dIni = QDate(ano, 1, 1);
        s.cfg.dFim = QDate(ano, 1, 31);
        s.cfg.sPerfil = QStringLiteral("A");
        s.cfg.bIPIc170 = true;
        s.contador = {true, QStringLiteral("MARIA"), QStringLiteral("52998224725"), QStringLiteral("SP123456"), QString(),
                      QStringLiteral("01310100"), QStringLiteral("AV PAULISTA"), QStringLiteral("1"), QString(),
                      QStringLiteral("BELA VISTA"), QStringLiteral("1133334444"), QString(), QStringLiteral("m@c.com"),
                      QStringLiteral("3550308")};
        TParticipanteSped f{QStringLiteral("FOR"), 3, QStringLiteral("FORNECEDOR"), QStringLiteral("1058"),
                            QStringLiteral("11444777000161"), QStringLiteral("110042490114"), QStringLiteral("SP"),
                            QStringLiteral("3550308"), QString(), QStringLiteral("RUA A"), QStringLiteral("1"), QString(),
                            QStringLiteral("CENTRO"), {{1, QDate(ano, 1, 5), QStringLiteral("03"), QStringLiteral("ANTIGO")}}};
        s.participantes = {f};
        s.unidades = {{QStringLiteral("UN"), QStringLiteral("UNIDADE")}};
        TProdutoSped p;
        p.iCodEst = 10;
        p.sDescricao = QStringLiteral("PASTILHA");
        p.sUnid = QStringLiteral("UN");
        p.sDescrAnterior = QStringLiteral("PASTILHA VELHA");
        p.dAntIni = QDate(ano - 1, 1, 1);
        p.dAntFim = QDate(ano, 1, 10);
        p.sCodAnp = QStringLiteral("210203001");
        s.produtos = {p};
        TDocumentoSped venda;
        venda.sStatus = QStringLiteral("AT");
        venda.bSaida = venda.bEmitente = true;
        venda.itens = {itemIcms("000", "5102", 18, 100, 18)};
        TDocumentoSped cancelada = venda;
        cancelada.sStatus = QStringLiteral("CN");
        TDocumentoSped compra;
        compra.bCompra = true;
        compra.bSaida = true; // the supplier's exit
        compra.sCodPart = f.CodPart();
        TItemSped i = itemIcms("000", "1102", 18, 50, 9);
        i.vIPI = i.vBCIpi = v(5);
        i.vPis = v(1);
        i.vCofins = v(2);
        i.qUnidIpi = v(1);
        compra.itens = {i};
        // An exit of another issuer's document with services and an IPI by unit: C130, C172, C178.
        TDocumentoSped terceiro = venda;
        terceiro.bEmitente = false;
        terceiro.sCodPart = f.CodPart();
        terceiro.iNumero = 77;
        terceiro.vServ = terceiro.vBCIss = v(200);
        terceiro.vISS = v(10);
        TItemSped servico = itemIcms("041", "5933", 0, 200, 0);
        servico.vBCIss = v(200);
        servico.vAliqIss = v(5);
        servico.vIss = v(10);
        servico.sClEnqIpi = QStringLiteral("00001");
        servico.qUnidIpi = v(2);
        servico.vUnidIpi = v(1.5);
        terceiro.itens = {servico};
        s.documentos = {venda, cancelada, compra, terceiro};
        s.inutilizacoes = {{QStringLiteral("55"), 1, 7, 8}};
        s.inventario = {{10, QStringLiteral("UN"), v(3), v(10.5)}};
        const QStringList arquivo = Arquivo(s);
        ASSERT_FALSE(arquivo.isEmpty()) << ano;
        EXPECT_TRUE(FalhasCamposSped(arquivo).isEmpty()) << ano << FalhasCamposSped(arquivo).join(QLatin1Char('\n')).toStdString();
        QStringList registros;
        for (const QString& l : arquivo)
            if (!registros.contains(RegistroDe(l)))
                registros << RegistroDe(l);
        for (const char* r : {"0150", "0175", "0190", "0200", "0205", "0206", "C100", "C130", "C170", "C172", "C178",
                              "C190", "E110", "H010", "1010"})
            EXPECT_TRUE(registros.contains(QLatin1String(r))) << ano << " " << r;
        // The table is by period: the 2017 form of 1010 is not this period's.
        QStringList antigo = arquivo;
        for (QString& l : antigo)
            if (RegistroDe(l) == QLatin1String("1010"))
                l = Linha(QStringLiteral("1010"), QStringList(9, QStringLiteral("N")));
        EXPECT_FALSE(FalhasLayoutSped(antigo).isEmpty()) << ano;
    }
}

// The field check against the authority's tables finds each kind of fault in a record of a sound
// file, so a clean result of the book's files means something.
TEST(SpedLeiaute, AConferenciaDosCamposAchaCadaFalha)
{
    TSnapshotSped s = maio2017();
    s.cfg.dIni = QDate(2024, 5, 1);
    s.cfg.dFim = QDate(2024, 5, 31);
    s.contador = {true, QStringLiteral("MARIA"), QStringLiteral("52998224725"), QStringLiteral("SP123456"), QString(),
                  QStringLiteral("01310100"), QStringLiteral("AV PAULISTA"), QStringLiteral("1"), QString(),
                  QStringLiteral("BELA VISTA"), QStringLiteral("1133334444"), QString(), QStringLiteral("m@c.com"),
                  QStringLiteral("3550308")};
    const QStringList f = Arquivo(s);
    const QString e100 = comRegistro(f, "E100").value(0), e110 = comRegistro(f, "E110").value(0);
    const struct {
        QString de, para;
        const char* falha;
    } casos[] = {
        {e100, QStringLiteral("|E100|31022024|31052024|"), "E100 field 2 (DT_INI)"},
        {e100, QStringLiteral("|E100||31052024|"), "is required and empty"},
        {e110, QString(e110).replace(QStringLiteral("|0,00|"), QStringLiteral("|0.00|")), "no number with a decimal comma"},
        {e110, QString(e110).replace(QStringLiteral("|0,00|"), QStringLiteral("|0,001|")), "does not fit 15v2"},
        {e110, QString(e110).replace(QStringLiteral("|0,00|"), QStringLiteral("|1234567890123456|")), "does not fit 15v2"},
        {e110, e110.chopped(5), "has 13 fields after REG"}, // its last "0,00|" gone
    };
    ASSERT_TRUE(FalhasCamposSped(f).isEmpty()) << FalhasCamposSped(f).join(QLatin1Char('\n')).toStdString();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.para.toStdString());
        QStringList errado = f;
        errado[errado.indexOf(c.de)] = c.para;
        const QString falhas = FalhasCamposSped(errado).join(QLatin1Char('\n'));
        EXPECT_TRUE(falhas.contains(QLatin1String(c.falha))) << falhas.toStdString();
    }
}

} // namespace sped_teste
