// The control lists' rows without their window, on a real database: each status filter lists
// the documents it names (a document never sent only under "Todas"), the total always matches the
// listed rows, the recipient search binds what is typed (a quote is a quote, "%" and "_" are
// wildcards), the NF-e list's own filters, the environment, the sources of a document, which
// items a row enables, the status change, and the company checks of the opening and of the
// configuration button, and the schema that cannot be put in place named.
#include "core/StatusLoteNFe.h"
#include "DocCtrNFTeste.h"
#include "core/Utf8.h"
#include "database/Sql.h"
#include "fiscal/nfe/controle/ConsultaListaCtrNF.h"
#include "fiscal/nfe/controle/EmpresaCtrNF.h"
#include "fiscal/nfe/preparacao/PastaSchemas.h"
#include "ui/Mensagens.h"
#include "support/Ambiente.h"
#include "support/FixturaNFe.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace ConsultaListaCtrNF;

namespace {

class ListaCtrNF : public ::testing::Test {
public:
    TTesteBanco b;

    void SetUp() override
    {
        FixturaNFe::Empresa(*b.dm);
        FixturaNFe::ConfiguracaoNFe(*b.dm);
        b.Sql(s("UPDATE TAB_NFE_CFG SET CM_TIP_AMB_NFCE = '2'"));
    }
    int doc(const TDocCtrNF& d) { return d.Grava(b); }
    // A document of each status, numbered 1 (never sent) to 9, totals 1,00 to 9,00 reais.
    void umDeCada(const QString& sModelo)
    {
        const QStringList status{QString(), s("PR"), s("EV"), s("ED"), s("AT"), s("AD"), s("CN"), s("DN"), s("AO")};
        for (int i = 0; i < status.size(); ++i) {
            TDocCtrNF d;
            d.sModelo = sModelo;
            d.iNumero = i + 1;
            d.dTotal = i + 1;
            d.sStatus = status[i];
            doc(d);
        }
    }
    TFiltro filtro(bool bNFCe = false) const
    {
        TFiltro f;
        f.bNFCe = bNFCe;
        f.dIni = QDate(2026, 12, 1);
        f.dFim = QDate(2026, 12, 31);
        f.sAmbiente = s("2");
        return f;
    }
    QList<qint64> numeros(const TFiltro& f)
    {
        QList<qint64> r;
        for (const TLinha& l : Lista(b.dm->DBAUTO(), f))
            r << l.iNumero;
        return r;
    }
    // The total is the sum of exactly the listed rows that are authorised (in DPEC or offline too).
    void confereTotal(const TFiltro& f)
    {
        const QStringList autorizadas =
            Codigos({TStatusLoteNFe::Autorizada, TStatusLoteNFe::AutorizadaDpec, TStatusLoteNFe::AutorizadaOffline});
        TCentavos soma;
        for (const TLinha& l : Lista(b.dm->DBAUTO(), f))
            if (autorizadas.contains(l.sCodStatus))
                soma += l.total;
        EXPECT_EQ(Total(b.dm->DBAUTO(), f), soma);
    }
};

} // namespace

TEST_F(ListaCtrNF, EachStatusFilterListsItsDocumentsAndTheTotalFollows)
{
    umDeCada(s("55"));
    umDeCada(s("65"));
    const struct {
        bool bNFCe;
        TStatusFiltro status;
        QList<qint64> numeros;
        QStringList textos;
    } casos[] = {
        {false, TStatusFiltro::Todas, {1, 2, 3, 4, 5, 6, 7, 8, 9},
         {QString(), s("PREPARADA"), s("Enviada"), s("Enviada DPEC"), s("Autorizado uso da NFE"), s("Autorizada DPEC"),
          s("Cancelada"), s("Denegado"), QString()}},
        {false, TStatusFiltro::Autorizadas, {5, 6}, {s("Autorizado uso da NFE"), s("Autorizada DPEC")}},
        {false, TStatusFiltro::Canceladas, {7}, {s("Cancelada")}},
        {false, TStatusFiltro::Denegadas, {8}, {s("Denegado")}},
        {false, TStatusFiltro::Preparadas, {2, 3, 4}, {s("PREPARADA"), s("Enviada"), s("Enviada DPEC")}},
        {true, TStatusFiltro::Todas, {1, 2, 3, 4, 5, 6, 7, 8, 9},
         {QString(), s("Preparado"), s("Enviada"), s("Enviada DPEC"), s("Autorizado uso da NFE"), s("Autorizada DPEC"),
          s("Cancelada"), s("Denegado"), s("Offline")}},
        {true, TStatusFiltro::Preparadas, {2, 3, 4}, {s("Preparado"), s("Enviada"), s("Enviada DPEC")}},
        {true, TStatusFiltro::Offline, {9}, {s("Offline")}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::Message() << (c.bNFCe ? "NFC-e " : "NF-e ") << static_cast<int>(c.status));
        TFiltro f = filtro(c.bNFCe);
        f.status = c.status;
        const QList<TLinha> linhas = Lista(b.dm->DBAUTO(), f);
        QList<qint64> nums;
        QStringList textos;
        for (const TLinha& l : linhas) {
            nums << l.iNumero;
            textos << l.sStatus;
        }
        EXPECT_EQ(nums, c.numeros);
        EXPECT_EQ(textos, c.textos);
        confereTotal(f);
    }
    TFiltro f = filtro(true);
    f.status = TStatusFiltro::Offline;
    EXPECT_EQ(Total(b.dm->DBAUTO(), f).Texto(), s("9,00"));
    // Of all nine, only the authorised ones count: 5, 6 (DPEC) and 9 (offline).
    f.status = TStatusFiltro::Todas;
    EXPECT_EQ(Total(b.dm->DBAUTO(), f).Texto(), s("20,00"));
}

TEST_F(ListaCtrNF, PeriodEnvironmentAndModelBoundTheList)
{
    TDocCtrNF d;
    doc(d); // 1: 10/12, homologation, NF-e
    d.iNumero = 2;
    d.dEmissao = QDate(2026, 12, 1);
    doc(d);
    d.iNumero = 3;
    d.dEmissao = QDate(2026, 11, 30);
    doc(d);
    d.iNumero = 4;
    d.dEmissao = QDate(2026, 12, 10);
    d.iAmbiente = 1;
    doc(d);
    d.iNumero = 5;
    d.iAmbiente = 2;
    d.sModelo = s("65");
    doc(d);

    EXPECT_EQ(numeros(filtro()), (QList<qint64>{1, 2}));
    TFiltro f = filtro();
    f.dIni = f.dFim = QDate(2026, 12, 1); // "De" equal to "até": that one day
    EXPECT_EQ(numeros(f), QList<qint64>{2});
    f = filtro();
    f.sAmbiente = s("1");
    EXPECT_EQ(numeros(f), QList<qint64>{4});
    // A setting that is no number lists nothing, and the total is nought.
    f.sAmbiente = s("x");
    EXPECT_TRUE(numeros(f).isEmpty());
    EXPECT_EQ(Total(b.dm->DBAUTO(), f).Texto(), s("0,00"));
    f.sAmbiente = QString();
    EXPECT_TRUE(numeros(f).isEmpty());
    EXPECT_EQ(numeros(filtro(true)), QList<qint64>{5});
}

TEST_F(ListaCtrNF, TheSearchBindsWhatIsTyped)
{
    const QStringList razoes{s("OFICINA D'ÁVILA"), s("OFICINA DAVILA"), s("AUTO PEÇAS 50% OFF"), s("AUTO PECAS 5X"),
                             s("oficina minúscula")};
    for (int i = 0; i < razoes.size(); ++i) {
        TDocCtrNF d;
        d.iNumero = i + 1;
        d.sRazao = razoes[i];
        d.sStatus = s("AT"); // counted in the total, which follows the search
        doc(d);
    }
    const struct {
        QString sPesquisa;
        QList<qint64> numeros;
    } casos[] = {
        {s("D'ÁVILA"), {1}},               // the quote matches itself
        {s("'"), {1}},
        {s("' OR '1'='1"), {}},            // no way out of the text
        {s("OFICINA"), {1, 2}},            // upper case only: LIKE keeps the case
        {s("PE_AS"), {3, 4}},              // "_" stands for one character
        {s("AUTO%OFF"), {3}},              // "%" for any
        {s("   "), {1, 2, 3, 4, 5}},       // blank: no condition
        {QString(), {1, 2, 3, 4, 5}},
        {s(" DAVILA"), {2}},               // not blank: used as typed, leading blank included
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.sPesquisa.toStdString());
        TFiltro f = filtro();
        f.sPesquisa = c.sPesquisa;
        EXPECT_EQ(numeros(f), c.numeros);
        confereTotal(f);
    }
}

TEST_F(ListaCtrNF, OperationPurposeAndNatureFilterTheNFeList)
{
    const struct {
        int iTipOpe, iFinalidade;
        const char* natureza;
    } docs[] = {{1, 1, "VENDA"}, {0, 1, "COMPRA"}, {1, 4, "DEVOLUÇÃO DE COMPRA"}, {1, 2, "VENDA"}, {0, 1, "   "}};
    for (int i = 0; i < 5; ++i) {
        TDocCtrNF d;
        d.iNumero = i + 1;
        d.iTipOpe = docs[i].iTipOpe;
        d.iFinalidade = docs[i].iFinalidade;
        d.sNatureza = s(docs[i].natureza);
        d.sStatus = s("AT"); // counted in the total, which follows the filters
        doc(d);
    }
    const struct {
        TOperacaoFiltro operacao;
        int iFinalidade;
        QString sNatureza;
        QList<qint64> numeros;
    } casos[] = {
        {TOperacaoFiltro::Ambas, 0, QString(), {1, 2, 3, 4, 5}},
        {TOperacaoFiltro::Saida, 0, QString(), {1, 3, 4}},
        {TOperacaoFiltro::Entrada, 0, QString(), {2, 5}},
        {TOperacaoFiltro::Ambas, 4, QString(), {3}},
        {TOperacaoFiltro::Saida, 1, QString(), {1}},
        {TOperacaoFiltro::Ambas, 0, s("VENDA"), {1, 4}},
        {TOperacaoFiltro::Ambas, 2, s("VENDA"), {4}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.operacao) << " " << c.iFinalidade << " " << c.sNatureza.toStdString());
        TFiltro f = filtro();
        f.operacao = c.operacao;
        f.iFinalidade = c.iFinalidade;
        f.sNatureza = c.sNatureza;
        EXPECT_EQ(numeros(f), c.numeros);
        confereTotal(f);
    }
    // The nature box offers the natures in use, none blank, each once.
    QStringList naturezas = Naturezas(b.dm->DBAUTO());
    for (QString& n : naturezas)
        n = n.trimmed();
    naturezas.sort();
    EXPECT_EQ(naturezas, (QStringList{s("COMPRA"), s("DEVOLUÇÃO DE COMPRA"), s("VENDA")}));
}

TEST_F(ListaCtrNF, TheSourcesOfADocument)
{
    TDocCtrNF d;
    const int iNFe = doc(d);
    d.sModelo = s("65");
    d.iNumero = 2;
    const int iNFCe = doc(d);
    b.Sql(s("INSERT INTO TAB_CAD_OS (CM_COD_OS, CM_TIP, CM_NUM_OS, CM_NOM_CLI, CM_VEC, CM_PLC_VEC) "
            "VALUES (7001, 'OS', 321, 'JOSE DA SILVA', 'GOL 1.0', 'ABC1D23')"));
    b.Sql(s("INSERT INTO TAB_VND_BAL (CM_COD_VND, CM_NUM_ORC, CM_NOM_CLI) VALUES (7002, 654, 'MARIA SOUZA')"));
    const int iFor = FixturaNFe::Fornecedor(*b.dm);
    b.Sql(s("INSERT INTO TAB_CAD_DEV (CM_COD_DEV, CM_COD_FOR) VALUES (7003, ?)"), {iFor});
    b.Sql(s("INSERT INTO TAB_CAD_NF (CM_COD_NF, CM_NR_NF, CM_FOR_NEC) VALUES (7004, '998877', 'DISTRIBUIDORA X')"));
    int iCtr = 1;
    for (const auto& [os, vnd, dev, nf] : {std::tuple{7001, -1, -1, -1}, std::tuple{-1, 7002, -1, -1},
                                            std::tuple{-1, -1, 7003, -1}, std::tuple{-1, -1, -1, 7004}})
        b.Sql(s("INSERT INTO TAB_CTR_DANFE (CM_COD_CTR_DANFE, CM_COD_DANFE, CM_COD_OS, CM_COD_VND, CM_COD_DEV, CM_COD_NF) "
                "VALUES (?, ?, ?, ?, ?, ?)"),
              {iCtr++, iNFe, os, vnd, dev, nf});
    b.Sql(s("INSERT INTO TAB_CTR_NFCE (CM_COD_DANFE, CM_COD_OS, CM_COD_VND) VALUES (?, 7001, -1)"), {iNFCe});
    b.Sql(s("INSERT INTO TAB_CTR_NFCE (CM_COD_DANFE, CM_COD_OS, CM_COD_VND) VALUES (?, -1, 7002)"), {iNFCe});

    const QString sFornecedor = Sql::Primeiro(b.dm->DBAUTO(), s("SELECT CM_RAZ_SOC FROM TAB_CAD_FOR WHERE CM_COD_FOR = ?"), {iFor})
                                    .toString()
                                    .trimmed();
    const QList<TOrigem> nfe = Origens(b.dm->DBAUTO(), iNFe, false);
    ASSERT_EQ(nfe.size(), 4);
    EXPECT_EQ(nfe[0].sOrigem, s("Ordem de serviço"));
    EXPECT_EQ(nfe[0].sNumero, s("321"));
    EXPECT_EQ(nfe[0].sCliente, s("JOSE DA SILVA"));
    EXPECT_EQ(nfe[0].sVeiculo, s("Veiculo:GOL 1.0"));
    EXPECT_EQ(nfe[0].sPlaca, s("Placa:ABC1D23"));
    EXPECT_EQ(nfe[1].sOrigem, s("Venda Balcão"));
    EXPECT_EQ(nfe[1].sNumero, s("654"));
    EXPECT_EQ(nfe[1].sCliente, s("MARIA SOUZA"));
    EXPECT_EQ(nfe[2].sOrigem, s("Devolução"));
    EXPECT_EQ(nfe[2].sNumero, s("7003"));
    EXPECT_EQ(nfe[2].sCliente, sFornecedor);
    EXPECT_EQ(nfe[3].sOrigem, s("Entrada"));
    EXPECT_EQ(nfe[3].sNumero, s("998877"));
    EXPECT_EQ(nfe[3].sCliente, s("DISTRIBUIDORA X"));
    EXPECT_TRUE(DeFornecedor(b.dm->DBAUTO(), iNFe));

    const QList<TOrigem> nfce = Origens(b.dm->DBAUTO(), iNFCe, true);
    ASSERT_EQ(nfce.size(), 2);
    EXPECT_EQ(nfce[0].sOrigem, s("Ordem de serviço"));
    EXPECT_EQ(nfce[1].sOrigem, s("Venda Balcão"));
    EXPECT_FALSE(DeFornecedor(b.dm->DBAUTO(), iNFCe));
}

TEST_F(ListaCtrNF, TheRowsStatusEnablesItsItems)
{
    const auto linha = [](bool bLote, const char* st, qint64 iNumero) {
        TLinha l;
        l.bLote = bLote;
        l.sCodStatus = s(st);
        l.iNumero = iNumero;
        return l;
    };
    const struct {
        TLinha linha;
        THabilitacao esperado; // consult, cancel, DANFE
    } casos[] = {
        {linha(true, "PR", 12), {true, false, false}},
        {linha(true, "PR", 0), {false, false, false}},
        {linha(true, "EV", 12), {true, false, false}},
        {linha(true, "ED", 12), {true, false, false}},
        {linha(true, "AT", 12), {false, true, true}},
        {linha(true, "AD", 12), {false, false, true}},
        {linha(true, "DN", 12), {false, false, false}},
        {linha(true, "CN", 12), {false, false, false}},
        {linha(true, "AO", 12), {false, false, false}},
        {linha(true, "", 12), {false, false, false}},
        {linha(false, "", 12), {false, false, false}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.linha.sCodStatus.toStdString());
        EXPECT_EQ(Habilitacao(&c.linha), c.esperado);
    }
    EXPECT_EQ(Habilitacao(nullptr), THabilitacao{}) << "an empty list";
}

TEST_F(ListaCtrNF, TheStatusChangeWritesOnlyTheStatus)
{
    TDocCtrNF d;
    d.sStatus = s("PR");
    const int iCod = doc(d);
    b.Sql(s("UPDATE TAB_LOTE_DANFE SET CM_NUM_RCB = 123456, CM_DAT_RCB = '2026-12-10' WHERE CM_COD_DANFE = ?"), {iCod});
    EXPECT_TRUE(AlteraStatus(*b.dm, iCod, TStatusLoteNFe::Autorizada));
    const QVariantMap lote = LinhaBanco(*b.dm, s("SELECT * FROM TAB_LOTE_DANFE WHERE CM_COD_DANFE = ?"), {iCod});
    EXPECT_EQ(lote.value(s("CM_STA_TUS")).toString(), s("AT"));
    EXPECT_EQ(lote.value(s("CM_NUM_RCB")).toLongLong(), 123456);
    EXPECT_EQ(lote.value(s("CM_DAT_RCB")).toDate(), QDate(2026, 12, 10));

    // A document never sent has no row to change, and none is made.
    d.sStatus.clear();
    d.iNumero = 2;
    const int iSemLote = doc(d);
    EXPECT_FALSE(AlteraStatus(*b.dm, iSemLote, TStatusLoteNFe::Autorizada));
    EXPECT_EQ(Sql::Primeiro(b.dm->DBAUTO(), s("SELECT COUNT(*) FROM TAB_LOTE_DANFE WHERE CM_COD_DANFE = ?"), {iSemLote}).toInt(), 0);
}

TEST(EmpresaCtrNF, ValidaCNPJAndLimpaString)
{
    const struct {
        const char* cnpj;
        bool valido;
    } casos[] = {{"11222333000181", true},  {"11222333000182", false}, {"00000000000000", false},
                 {"11111111111180", true},  {"1122233300018", false},  {"112223330001811", false},
                 {"11.222.333/0001-81", false}, {"1122233300018A", false}, {"", false}};
    for (const auto& c : casos)
        EXPECT_EQ(TEmpresaCtrNF::ValidaCNPJ(QString::fromLatin1(c.cnpj)), c.valido) << c.cnpj;

    EXPECT_EQ(TEmpresaCtrNF::LimpaString(s("11.222.333/0001-81")), s("11222333000181"));
    EXPECT_EQ(TEmpresaCtrNF::LimpaString(s("(11) 3333-4444")), s("11 33334444"));
    EXPECT_EQ(TEmpresaCtrNF::LimpaString(s("a(b)c,d.e/f\\g|h-i_j;k:l*m=n\"o&p q")), s("abcdefghijklmno&p q"));
}

TEST_F(ListaCtrNF, CompanyChecksOfTheOpeningAndOfTheConfigurationButton)
{
    const struct {
        const char* sql; // applied to the good company row
        QString abertura, configuracao;
    } casos[] = {
        {"", QString(), QString()},
        {"CM_CNPJ = '00000000000000'", s("CNPJ incorreto,\n"), s("CNPJ incorreto,\n")},
        {"CM_CNPJ = '11.222.333/0001-82'", s("CNPJ incorreto,\n"), s("CNPJ incorreto,\n")},
        {"CM_CNPJ = ' - '", s("CNPJ,\n"), s("CNPJ,\n")},
        // The layout's fone takes 6 to 14 digits: a mobile with its area code is one.
        {"CM_TEL_NFE = '11933334444'", QString(), QString()},
        {"CM_TEL_NFE = '551193333444401'", QString(), s("Telefone deve ter de 6 a 14 algarismos,\n")},
        {"CM_TEL_NFE = '3333-4'", QString(), s("Telefone deve ter de 6 a 14 algarismos,\n")},
        {"CM_TEL_NFE = ' '", s("Telefone da NFE,\n"), s("Telefone da NFE,\n")},
        {"CM_RAZ_SOC = 'A'", s("Razão Social (deve possuir mais que 1 caracter),\n"), s("Razão Social,\n")},
        {"CM_COD_PAIS = NULL, CM_REG_TRI = NULL", s("PAÍS,\nRegime tributário,\n"), s("PAÍS,\nRegime tributário,\n")},
        {"CM_COD_MUN = '9999999'", s("Reselecionar Município,\n"), s("Reselecionar Município,\n")},
        {"CM_UF = ''", s("UF,\n"), s("UF,\n")},
        {"CM_BAI = ''", s("Dados do endereço,\n"), s("Dados do endereço,\n")},
        {"CM_IE = '', CM_CNAE = '45.20'", QString(), s("Inscr. Estadual,\nCNAE mínimo de 7 caracteres,\n")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.sql);
        FixturaNFe::Empresa(*b.dm);
        if (*c.sql)
            b.Sql(s("UPDATE TAB_CAD_AUT SET ") + QString::fromUtf8(c.sql));
        EXPECT_EQ(TEmpresaCtrNF::ProblemasAbertura(b.dm->DBAUTO()), c.abertura);
        EXPECT_EQ(TEmpresaCtrNF::ProblemasConfiguracao(b.dm->DBAUTO()), c.configuracao);
    }
    EXPECT_EQ(TEmpresaCtrNF::AvisoAbertura(s("CNPJ incorreto,\n"), true),
              s("Antes de emitir uma NF-e/NFC-e é necessário preencher/corrigir os seguintes campos do cadastro da empresa:\n\n"
                "CNPJ incorreto,\n\nABA ADMINISTRAÇÃO> CADASTRO DA EMPRESA."));
    EXPECT_EQ(TEmpresaCtrNF::AvisoConfiguracao(s("UF,\n")),
              s("Necessário preencher/corrigir os seguintes campos do cadastro da empresa antes de emitir uma NF-e:\nUF,\n\n"
                "ABA ADMINISTRAÇÃO> CADASTRO DA EMPRESA."));
}

TEST(EmpresaCtrNF, ASchemaThatCannotBePutInPlaceIsNamed)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QStringList schemas = SchemasNFe();
    ASSERT_GE(schemas.size(), 2);
    // A folder where a schema file should go: that file cannot be written, the others are.
    ASSERT_TRUE(QDir().mkpath(pasta.filePath(schemas.last())));
    TMensagensRoteiro msg;
    EXPECT_TRUE(PastaSchemas(msg, pasta.path()));
    EXPECT_TRUE(QFileInfo(pasta.filePath(schemas.first())).isFile());
    EXPECT_EQ(SchemasEmFalta(pasta.path()), QStringList{schemas.last()});
    for (const bool bNFCe : {false, true})
        EXPECT_EQ(TEmpresaCtrNF::AvisoArquivos(bNFCe, SchemasEmFalta(pasta.path())),
                  (bNFCe ? s("Alguns arquivos necessários para emissão da NF-e/NFC-e não foram localizados e/ou não foi possível "
                             "fazer o download. Tente novamente.")
                         : s("Alguns arquivos necessários para emissão da NF-e não foram localizados e/ou não foi possível fazer "
                             "o download. Tente novamente."))
                      + s("\n\n") + schemas.last());
    QDir(pasta.filePath(schemas.last())).removeRecursively();
    EXPECT_FALSE(PastaSchemas(msg, pasta.path()));
    EXPECT_TRUE(SchemasEmFalta(pasta.path()).isEmpty());
}
