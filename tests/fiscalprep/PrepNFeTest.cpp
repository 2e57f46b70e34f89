// The NF-e preparation without its window, on a real database: the company checks that stop it
// (in order, with the exact notice), the header's insert defaults from the settings and the last
// document of its kind, the header's save (key, link row, party name), the edit guard per batch
// status, the missing-defaults notice shown once, and the line hooks.
#include "core/Utf8.h"
#include "database/UnitOfWork.h"
#include "fiscal/comum/FrmInfoPreencheNF.h"
#include "fiscal/comum/RelogioFiscal.h"
#include "fiscal/nfe/preparacao/PrepNFe.h"
#include "support/Ambiente.h"
#include "support/FixturaNFe.h"
#include "support/Janela.h"

#include <QPushButton>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

class PrepNFeBase : public ::testing::Test {
public:
    TTesteBanco b;
    FixturaNFe::TBaseNFe base;

    void SetUp() override { base = FixturaNFe::Base(*b.dm); }

    // A saved header of another document, as an earlier preparation left it.
    int cabecalhoAnterior(const QVariantMap& colunas)
    {
        const int iCod = b.dm->Incrementa(s("TAB_CAB_DANFE"), s("CM_COD_DANFE"));
        QStringList nomes{s("CM_COD_DANFE")}, marcas{s("?")};
        QVariantList valores{iCod};
        for (auto it = colunas.cbegin(); it != colunas.cend(); ++it) {
            nomes << it.key();
            marcas << s("?");
            valores << it.value();
        }
        b.Sql(s("INSERT INTO TAB_CAB_DANFE (%1) VALUES (%2)").arg(nomes.join(s(",")), marcas.join(s(","))), valores);
        return iCod;
    }
    void lote(int iCodDanfe, const QString& sStatus)
    {
        b.Sql(s("INSERT INTO TAB_LOTE_DANFE (CM_COD_LOTE, CM_COD_DANFE, CM_STA_TUS) VALUES (?, ?, ?)"),
              {b.dm->Incrementa(s("TAB_LOTE_DANFE"), s("CM_COD_LOTE")), iCodDanfe, sStatus});
    }
    int contagem(const char* tabela) { return b.Valor(s("SELECT COUNT(*) FROM %1").arg(QString::fromLatin1(tabela))).toInt(); }
};

// ---- the company ----

struct CasoEmpresaPrepNFe {
    const char* nome;
    const char* sql; // an UPDATE of TAB_CAD_AUT, or "" for the company as the fixture makes it
    const char* problemas;
};

class PrepNFeEmpresa : public PrepNFeBase, public ::testing::WithParamInterface<CasoEmpresaPrepNFe> {};

TEST_P(PrepNFeEmpresa, ProblemasNaOrdemComOAvisoExato)
{
    const CasoEmpresaPrepNFe& c = GetParam();
    if (*c.sql)
        b.Sql(s(c.sql));
    TPrepNFe prep(*b.dm);
    const QString sProblemas = s(c.problemas);
    EXPECT_EQ(prep.ProblemasEmpresa(), sProblemas);
    b.msg.ditas.clear();
    EXPECT_EQ(prep.EmpresaPronta(), sProblemas.isEmpty());
    if (sProblemas.isEmpty()) {
        EXPECT_TRUE(b.msg.ditas.isEmpty());
    } else {
        ASSERT_EQ(b.msg.ditas.size(), 1);
        EXPECT_EQ(b.msg.ditas[0].titulo, s("AVISO"));
        EXPECT_EQ(b.msg.ditas[0].texto,
                  s("Antes de emitir uma NF-e é necessário preencher/corrigir os seguintes campos do cadastro da empresa:\n\n")
                      + sProblemas + s("\nABA ADMINISTRAÇÃO> CADASTRO DA EMPRESA."));
    }
    EXPECT_EQ(contagem("TAB_CAB_DANFE"), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, PrepNFeEmpresa,
    ::testing::Values(
        CasoEmpresaPrepNFe{"Pronta", "", ""},
        // The layout's fone takes 6 to 14 digits: a mobile with its area code (11) is a phone.
        CasoEmpresaPrepNFe{"Telefone11", "UPDATE TAB_CAD_AUT SET CM_TEL_NFE = '(11) 93333-4444'", ""},
        CasoEmpresaPrepNFe{"Telefone14", "UPDATE TAB_CAD_AUT SET CM_TEL_NFE = '55 (11) 93333-4444 0'", ""},
        CasoEmpresaPrepNFe{"Telefone5", "UPDATE TAB_CAD_AUT SET CM_TEL_NFE = '3333-4'", "Telefone deve ter de 6 a 14 algarismos,\n"},
        CasoEmpresaPrepNFe{"Telefone15", "UPDATE TAB_CAD_AUT SET CM_TEL_NFE = '551193333444401'", "Telefone deve ter de 6 a 14 algarismos,\n"},
        CasoEmpresaPrepNFe{"SemTelefone", "UPDATE TAB_CAD_AUT SET CM_TEL_NFE = ' () - '", "Telefone da NFE,\n"},
        CasoEmpresaPrepNFe{"Cnae6", "UPDATE TAB_CAD_AUT SET CM_CNAE = '4520-01'", "CNAE mínimo de 7 caracteres,\n"},
        CasoEmpresaPrepNFe{"SemCnae", "UPDATE TAB_CAD_AUT SET CM_CNAE = NULL", ""},
        CasoEmpresaPrepNFe{"CnpjIncorreto", "UPDATE TAB_CAD_AUT SET CM_CNPJ = '11.222.333/0001-82'", "CNPJ incorreto,\n"},
        CasoEmpresaPrepNFe{"CnpjZeros", "UPDATE TAB_CAD_AUT SET CM_CNPJ = '00000000000000'", "CNPJ incorreto,\n"},
        CasoEmpresaPrepNFe{"SemCnpj", "UPDATE TAB_CAD_AUT SET CM_CNPJ = ' '", "CNPJ,\n"},
        CasoEmpresaPrepNFe{"SemPais", "UPDATE TAB_CAD_AUT SET CM_COD_PAIS = NULL", "PAÍS,\n"},
        CasoEmpresaPrepNFe{"SemUF", "UPDATE TAB_CAD_AUT SET CM_UF = NULL", "UF,\n"},
        CasoEmpresaPrepNFe{"SemMunicipio", "UPDATE TAB_CAD_AUT SET CM_COD_MUN = ''", "Município,\n"},
        CasoEmpresaPrepNFe{"MunicipioDeOutroEstado", "UPDATE TAB_CAD_AUT SET CM_UF = 'RJ'", "Reselecionar Município,\n"},
        CasoEmpresaPrepNFe{"SemRegime", "UPDATE TAB_CAD_AUT SET CM_REG_TRI = NULL", "Regime tributário,\n"},
        CasoEmpresaPrepNFe{"RazaoCurta", "UPDATE TAB_CAD_AUT SET CM_RAZ_SOC = ' A '", "Razão Social,\n"},
        CasoEmpresaPrepNFe{"SemBairro", "UPDATE TAB_CAD_AUT SET CM_BAI = ''", "Dados do endereço,\n"},
        CasoEmpresaPrepNFe{"SemIE", "UPDATE TAB_CAD_AUT SET CM_IE = NULL", "Inscr. Estadual,\n"},
        CasoEmpresaPrepNFe{"VariosNaOrdem",
                           "UPDATE TAB_CAD_AUT SET CM_IE = NULL, CM_UF = NULL, CM_CNAE = '123', CM_CEP = NULL",
                           "UF,\nDados do endereço,\nInscr. Estadual,\nCNAE mínimo de 7 caracteres,\n"}),
    [](const ::testing::TestParamInfo<CasoEmpresaPrepNFe>& i) { return std::string(i.param.nome); });

TEST_F(PrepNFeBase, EmpresaCarregadaDaOsDadosDoEmitente)
{
    TPrepNFe prep(*b.dm);
    prep.CarregaEmpresa();
    EXPECT_EQ(prep.sUFEmitente, FixturaNFe::kUFEmpresa);
    EXPECT_EQ(prep.sCodMunEmitente, FixturaNFe::kMunEmpresa);
    EXPECT_EQ(prep.iRegTriEmpresa, FixturaNFe::kRegimeNormal);
    EXPECT_EQ(prep.RetornaUF(s("35")), s("SP"));
    EXPECT_EQ(prep.RetornaUF(s("00")), QString());
    EXPECT_EQ(TPrepNFe::DevolveIndIE(1), s("Contribuinte ICMS"));
    EXPECT_EQ(TPrepNFe::DevolveIndIE(2), s("Isento"));
    EXPECT_EQ(TPrepNFe::DevolveIndIE(9), s("Não contribuinte"));
    EXPECT_EQ(TPrepNFe::DevolveIndIE(3), QString());
}

// ---- header defaults ----

TEST_F(PrepNFeBase, SemDocumentoAnteriorNemSerieENaturezaOsCamposCopiadosFicamVazios)
{
    b.Sql(s("UPDATE TAB_NFE_CFG SET CM_SERIE_NFE = ' ', CM_NAT_OPE_NFE = NULL"));
    TPrepNFe prep(*b.dm);
    const TRegistroNFe& cab = prep.NovoCabecalho();
    for (const char* c : {"CM_SER_IE", "CM_NAT_OPE", "CM_FIN_ALD", "CM_FOR_PGT", "CM_MOD_FRETE"})
        EXPECT_TRUE(cab.Nulo(s(c))) << c;
    EXPECT_EQ(cab.Inteiro(s("CM_TIP_EMI")), 1) << "the first document is sent normally too";
    EXPECT_EQ(cab.Texto(s("CM_MOD_ELO")), s("55"));
    EXPECT_EQ(cab.Texto(s("CM_CALC_PADRAO")), s("S"));
    EXPECT_EQ(cab.Texto(s("CM_LOC_ENTRG")), s("N"));
    EXPECT_EQ(cab.Texto(s("CM_LOC_RETIR")), s("N"));
    EXPECT_EQ(cab.Texto(s("CM_REF_ECF")), s("N"));
    EXPECT_EQ(cab.Inteiro(s("CM_LYT_DANFE")), 1);
    EXPECT_EQ(cab.Inteiro(s("CM_TIP_OPE")), 1);
    EXPECT_EQ(cab.Inteiro(s("CM_CONSU_FINAL")), 1);
    EXPECT_EQ(cab.Inteiro(s("CM_IND_PRES")), 1);
    EXPECT_EQ(cab.Inteiro(s("CM_TIP_AMB")), 2); // the settings' homologation
    EXPECT_EQ(cab.Valor(s("CM_DAT_EMI")).toDate(), RelogioFiscal::Hoje(*b.dm)); // the fiscal clock's today
    EXPECT_EQ(cab.Valor(s("CM_DAT_ENT_SAI")).toDate(), RelogioFiscal::Hoje(*b.dm));
    EXPECT_FALSE(cab.Nulo(s("CM_HOR_EMI")));
}

struct CasoUltimoPrepNFe {
    int iTipoEmiAnterior;
    int iTipoEmiNovo;
};

class PrepNFeUltimo : public PrepNFeBase, public ::testing::WithParamInterface<CasoUltimoPrepNFe> {};

TEST_P(PrepNFeUltimo, CopiaDoUltimoDeSaidaEAContingenciaDaSefazNaoPassaAdiante)
{
    b.Sql(s("UPDATE TAB_NFE_CFG SET CM_SERIE_NFE = NULL, CM_NAT_OPE_NFE = NULL"));
    cabecalhoAnterior({{s("CM_MOD_ELO"), s("55")}, {s("CM_SER_IE"), s("3")}, {s("CM_TIP_EMI"), GetParam().iTipoEmiAnterior},
                       {s("CM_NAT_OPE"), s("REMESSA")}, {s("CM_FIN_ALD"), 1}, {s("CM_FOR_PGT"), 1}, {s("CM_MOD_FRETE"), 9},
                       {s("CM_COD_FOR"), -1}});
    // Later ones that are not exits: a supplier's and an NFC-e.
    cabecalhoAnterior({{s("CM_MOD_ELO"), s("55")}, {s("CM_SER_IE"), s("7")}, {s("CM_TIP_EMI"), 4}, {s("CM_COD_FOR"), base.iCodFor}});
    cabecalhoAnterior({{s("CM_MOD_ELO"), s("65")}, {s("CM_SER_IE"), s("8")}, {s("CM_TIP_EMI"), 9}});
    TPrepNFe prep(*b.dm);
    const TRegistroNFe& cab = prep.NovoCabecalho();
    EXPECT_EQ(cab.Inteiro(s("CM_TIP_EMI")), GetParam().iTipoEmiNovo);
    EXPECT_EQ(cab.Texto(s("CM_SER_IE")), s("3"));
    EXPECT_EQ(cab.Texto(s("CM_NAT_OPE")), s("REMESSA"));
    EXPECT_EQ(cab.Inteiro(s("CM_FIN_ALD")), 1);
    EXPECT_EQ(cab.Inteiro(s("CM_FOR_PGT")), 1);
    EXPECT_EQ(cab.Inteiro(s("CM_MOD_FRETE")), 9);
}

INSTANTIATE_TEST_SUITE_P(Tipos, PrepNFeUltimo,
                         ::testing::Values(CasoUltimoPrepNFe{1, 1}, CasoUltimoPrepNFe{3, 1}, CasoUltimoPrepNFe{4, 1},
                                           CasoUltimoPrepNFe{6, 1}, CasoUltimoPrepNFe{7, 1}));

TEST_F(PrepNFeBase, SerieENaturezaDasConfiguracoesPorTipoDeDocumento)
{
    b.Sql(s("UPDATE TAB_NFE_CFG SET CM_SERIE_NFE = ' 2 ', CM_SERIE_DEV = '4', CM_SERIE_ENT = '5'"));
    cabecalhoAnterior({{s("CM_MOD_ELO"), s("55")}, {s("CM_SER_IE"), s("9")}, {s("CM_NAT_OPE"), s("OUTRA")}, {s("CM_COD_DEV"), 3},
                       {s("CM_COD_FOR"), base.iCodFor}, {s("CM_FIN_ALD"), 4}});
    TPrepNFe saida(*b.dm);
    EXPECT_EQ(saida.NovoCabecalho().Texto(s("CM_SER_IE")), s("2"));
    EXPECT_EQ(saida.Documento().Cabecalho().Texto(s("CM_NAT_OPE")), s("VENDA DE MERCADORIA"));
    EXPECT_TRUE(saida.Documento().Cabecalho().Nulo(s("CM_FIN_ALD")));

    TPrepNFe devolucao(*b.dm);
    devolucao.bDevolucao = true;
    const TRegistroNFe& dev = devolucao.NovoCabecalho();
    EXPECT_EQ(dev.Texto(s("CM_SER_IE")), s("4"));
    EXPECT_EQ(dev.Texto(s("CM_NAT_OPE")), s("DEVOLUÇÃO DE COMPRA"));
    EXPECT_EQ(dev.Inteiro(s("CM_FIN_ALD")), 4); // from the last return
    EXPECT_EQ(dev.Inteiro(s("CM_IND_PRES")), 9);
    EXPECT_EQ(dev.Inteiro(s("CM_TIP_OPE")), 1);

    TPrepNFe entrada(*b.dm);
    entrada.bDevolucao = true;
    entrada.iCodNF = 12;
    const TRegistroNFe& ent = entrada.NovoCabecalho();
    EXPECT_EQ(ent.Texto(s("CM_SER_IE")), s("5"));
    EXPECT_EQ(ent.Texto(s("CM_NAT_OPE")), s("ENTRADA DE MERCADORIA"));
    EXPECT_TRUE(ent.Nulo(s("CM_FIN_ALD"))); // no earlier entry
    EXPECT_EQ(ent.Inteiro(s("CM_IND_PRES")), 9);
    EXPECT_EQ(ent.Inteiro(s("CM_TIP_OPE")), 0);
}

// "Habilitar emissão em SVC" sends every new document (a sale and a supplier return alike) to the
// contingency authority of the shop's state, the one the module sends to: SVC-AN (6) for São
// Paulo, SVC-RS (7) for Bahia; never 3, which the current layout gives to the NFF special regime.
TEST_F(PrepNFeBase, EmissaoEmContingenciaDasConfiguracoes)
{
    const struct {
        const char* uf;
        bool bDevolucao;
        int iTipEmi;
    } casos[] = {{"SP", false, 6}, {"SP", true, 6}, {"BA", false, 7}};
    b.Sql(s("UPDATE TAB_NFE_CFG SET CM_EMI_SCAN = 'S', CM_TIP_AMB = '1'"));
    cabecalhoAnterior({{s("CM_MOD_ELO"), s("55")}, {s("CM_TIP_EMI"), 1}, {s("CM_JUST_DPEC"), s("SEFAZ FORA DO AR DESDE CEDO")}});
    for (const auto& c : casos) {
        SCOPED_TRACE(c.uf);
        b.Sql(s("UPDATE TAB_CAD_AUT SET CM_UF = ?"), {QString::fromLatin1(c.uf)});
        TPrepNFe prep(*b.dm);
        prep.bDevolucao = c.bDevolucao;
        const TRegistroNFe& cab = prep.NovoCabecalho();
        EXPECT_EQ(cab.Inteiro(s("CM_TIP_EMI")), c.iTipEmi);
        EXPECT_EQ(cab.Valor(s("CM_DAT_DPEC")).toDate(), RelogioFiscal::Hoje(*b.dm));
        EXPECT_FALSE(cab.Nulo(s("CM_HOR_DPEC")));
        if (!c.bDevolucao) // the justification of the last document of its kind
            EXPECT_EQ(cab.Texto(s("CM_JUST_DPEC")), s("SEFAZ FORA DO AR DESDE CEDO"));
        EXPECT_EQ(cab.Inteiro(s("CM_TIP_AMB")), 1);
    }
}

// ---- header save ----

TEST_F(PrepNFeBase, GravaCabecalhoDaChaveOVinculoEONomeDaParte)
{
    TPrepNFe prep(*b.dm);
    TRegistroNFe& cab = prep.NovoCabecalho();
    cab.Define(s("CM_COD_CLI"), base.iCodCliSP);
    cab.Define(s("CM_COD_SEG"), base.iCodSeg);
    cab.Define(s("CM_COD_OS"), 41);
    ASSERT_TRUE(prep.GravaCabecalho());
    const int iCod = prep.iCodDanfeCriada;
    ASSERT_GT(iCod, 0);
    EXPECT_EQ(prep.Documento().CodDanfe(), iCod);
    // The insurer, checked last, names the document.
    EXPECT_EQ(b.Valor(s("SELECT CM_RAZ_SOC FROM TAB_CAB_DANFE WHERE CM_COD_DANFE = ?"), {iCod}).toString(),
              b.Valor(s("SELECT CM_NOM_SEG FROM TAB_CAD_SEG WHERE CM_COD_SEG = ?"), {base.iCodSeg}).toString());
    const QVariantMap ctr = b.Linha(s("SELECT * FROM TAB_CTR_DANFE WHERE CM_COD_DANFE = ?"), {iCod});
    ASSERT_FALSE(ctr.isEmpty());
    EXPECT_EQ(ctr.value(s("CM_COD_OS")).toInt(), 41);
    EXPECT_EQ(ctr.value(s("CM_COD_VND")).toInt(), -1);
    EXPECT_EQ(ctr.value(s("CM_COD_DEV")).toInt(), -1);
    EXPECT_EQ(ctr.value(s("CM_COD_NF")).toInt(), -1);

    // A later save updates the same row and makes no second link.
    cab.Define(s("CM_NAT_OPE"), s("CONSERTO"));
    ASSERT_TRUE(prep.GravaCabecalho());
    EXPECT_EQ(contagem("TAB_CAB_DANFE"), 1);
    EXPECT_EQ(contagem("TAB_CTR_DANFE"), 1);
    EXPECT_EQ(b.Valor(s("SELECT CM_NAT_OPE FROM TAB_CAB_DANFE WHERE CM_COD_DANFE = ?"), {iCod}).toString(), s("CONSERTO"));
}

TEST_F(PrepNFeBase, DocumentoDeVariasOrigensNaoGravaVinculo)
{
    TPrepNFe prep(*b.dm);
    prep.bLoteDanfe = true;
    prep.NovoCabecalho().Define(s("CM_COD_CLI"), base.iCodCliMG);
    ASSERT_TRUE(prep.GravaCabecalho());
    EXPECT_EQ(contagem("TAB_CTR_DANFE"), 0);
    EXPECT_EQ(b.Valor(s("SELECT CM_RAZ_SOC FROM TAB_CAB_DANFE")).toString(), s("JOSÉ DA SILVA"));
}

TEST_F(PrepNFeBase, CabecalhoDentroDeUmaUnidadeDesfeitaNaoFica)
{
    TPrepNFe prep(*b.dm);
    prep.NovoCabecalho();
    {
        TUnitOfWork uow(prep.Db());
        ASSERT_TRUE(prep.GravaCabecalho());
    }
    EXPECT_EQ(contagem("TAB_CAB_DANFE"), 0);
    EXPECT_EQ(contagem("TAB_CTR_DANFE"), 0);
}

// ---- the edit guard ----

struct CasoGuardaPrepNFe {
    const char* status; // "" no batch row
    bool bPode;
    const char* aviso;
};

class PrepNFeGuarda : public PrepNFeBase, public ::testing::WithParamInterface<CasoGuardaPrepNFe> {};

TEST_P(PrepNFeGuarda, PorStatusDoLote)
{
    const CasoGuardaPrepNFe& c = GetParam();
    TPrepNFe prep(*b.dm);
    prep.NovoCabecalho();
    ASSERT_TRUE(prep.GravaCabecalho());
    if (*c.status)
        lote(prep.iCodDanfeCriada, s(c.status));
    b.msg.ditas.clear();
    EXPECT_EQ(prep.PodeEditar(), c.bPode);
    if (*c.aviso) {
        ASSERT_EQ(b.msg.ditas.size(), 1);
        EXPECT_EQ(b.msg.ditas[0].titulo, s("Aviso"));
        EXPECT_EQ(b.msg.ditas[0].texto, s(c.aviso));
    } else {
        EXPECT_TRUE(b.msg.ditas.isEmpty());
    }
    // The older emitter writing its results passes whatever the status.
    prep.bModuloAlterando = true;
    EXPECT_TRUE(prep.PodeEditar());
}

const char* const kEnviadaPrepNFe = "Essa NF-e foi enviada, portanto, não pode ser modificada.";
const char* const kAutorizadaPrepNFe = "Essa NF-e já foi enviada e autorizada, portanto, não pode ser modificada.";
const char* const kCanceladaPrepNFe = "Essa NF-e foi cancelada, portanto, não pode ser modificada.";
const char* const kDenegadaPrepNFe = "Essa NF-e foi denegada, portanto, não pode ser modificada.";

INSTANTIATE_TEST_SUITE_P(Status, PrepNFeGuarda,
                         ::testing::Values(CasoGuardaPrepNFe{"", true, ""}, CasoGuardaPrepNFe{"PR", true, ""},
                                           CasoGuardaPrepNFe{"EV", false, kEnviadaPrepNFe},
                                           CasoGuardaPrepNFe{"ED", false, kEnviadaPrepNFe},
                                           CasoGuardaPrepNFe{"AD", false, kEnviadaPrepNFe},
                                           CasoGuardaPrepNFe{"AT", false, kAutorizadaPrepNFe},
                                           CasoGuardaPrepNFe{"AO", false, kAutorizadaPrepNFe},
                                           CasoGuardaPrepNFe{"CN", false, kCanceladaPrepNFe},
                                           CasoGuardaPrepNFe{"DN", false, kDenegadaPrepNFe}));

TEST_F(PrepNFeBase, GuardaGuardaASituacaoDaLinhaAntesDaEdicao)
{
    TPrepNFe prep(*b.dm);
    prep.NovoCabecalho();
    ASSERT_TRUE(prep.GravaCabecalho());
    prep.bPermiteInsert = true;
    TRegistroNFe& simples = prep.NovoProduto();
    simples.Define(s("CM_REG_TRI"), s("S"));
    simples.Define(s("CM_CSOSN"), 500);
    TRegistroNFe& normal = prep.NovoProduto();
    normal.Define(s("CM_REG_TRI"), s("N"));
    normal.Define(s("CM_CST"), s("010"));
    ASSERT_TRUE(prep.PodeEditar(&prep.Documento().Produtos()[0]));
    EXPECT_EQ(prep.sRegTriAnt, s("S"));
    EXPECT_EQ(prep.sICMSAnt, s("500"));
    ASSERT_TRUE(prep.PodeEditar(&prep.Documento().Produtos()[1]));
    EXPECT_EQ(prep.sRegTriAnt, s("N"));
    EXPECT_EQ(prep.sICMSAnt, s("010"));
    // A refused edit keeps what the last allowed one remembered.
    lote(prep.iCodDanfeCriada, s("AT"));
    EXPECT_FALSE(prep.PodeEditar(&prep.Documento().Produtos()[0]));
    EXPECT_EQ(prep.sICMSAnt, s("010"));
}

// ---- lines ----

TEST_F(PrepNFeBase, LinhaSoEntraPorUmaOperacaoQueAPermite)
{
    TPrepNFe prep(*b.dm);
    prep.NovoCabecalho();
    ASSERT_TRUE(prep.GravaCabecalho());
    EXPECT_THROW(prep.NovoProduto(), TErroProgramacao);
    EXPECT_THROW(prep.NovoServico(), TErroProgramacao);
    EXPECT_TRUE(prep.Documento().Produtos().empty());

    prep.bPermiteInsert = true;
    TRegistroNFe& p = prep.NovoProduto();
    p.Define(s("CM_DES_PROD"), s("FILTRO DE ÓLEO"));
    p.Define(s("CM_ORI_GEM"), s("0"));
    p.Define(s("CM_QTD_VND"), 3);
    p.Define(s("CM_VAL_UNI"), 10);
    p.Define(s("CM_VAL_TOT"), 30);
    p.Define(s("CM_CALC_AUTO"), s("N"));
    prep.GravaProduto(p);
    TRegistroNFe& sv = prep.NovoServico();
    sv.Define(s("CM_DES_PROD"), s("TROCA DE ÓLEO"));
    prep.GravaServico(sv);
    prep.bPermiteInsert = false;

    TPrepNFe outra(*b.dm);
    ASSERT_TRUE(outra.Abre(prep.iCodDanfeCriada));
    ASSERT_EQ(outra.Documento().Produtos().size(), 1u);
    ASSERT_EQ(outra.Documento().Servicos().size(), 1u);
    EXPECT_EQ(outra.Documento().Produtos()[0].Texto(s("CM_DES_PROD")), s("FILTRO DE ÓLEO"));
    EXPECT_EQ(outra.Documento().Produtos()[0].Centavos(s("CM_VAL_TOT")), TCentavos::DeReais(30.0));
    EXPECT_EQ(outra.Documento().Servicos()[0].Texto(s("CM_PC_SV")), s("SV"));
}

TEST(PrepNFeSituacao, ComoAGradeMostra)
{
    struct Caso {
        const char* regime;
        QVariant csosn;
        const char* cst;
        const char* esperado;
    };
    const Caso casos[] = {{"S", 101, "", "101"}, {"S", QVariant(), "00", ""}, {"N", 102, "00", "00"},
                          {"N", QVariant(), "041", "041"}, {"", 500, "60", "60"}};
    for (const Caso& c : casos) {
        const TRegistroNFe r = TRegistroNFe::Le(QSqlDatabase(), s("TAB_ITEM_DANFE"), s("CM_COD_ITE_DANFE"),
                                                {{s("CM_REG_TRI"), s(c.regime)}, {s("CM_CSOSN"), c.csosn}, {s("CM_CST"), s(c.cst)}});
        EXPECT_EQ(TPrepNFe::SituTribICMS(r), s(c.esperado)) << c.regime << " " << c.cst;
    }
}

// ---- the missing-defaults notice ----

TEST_F(PrepNFeBase, AvisoDePadraoAusenteUmaVezSo)
{
    b.Sql(s("DELETE FROM TAB_PADROES_NFE"));
    b.Sql(s("UPDATE TAB_CON_FIG SET CM_INF_PREENCHE_NFE = 'S'"));
    TPrepNFe prep(*b.dm);
    // Without a window the preparation asks no one.
    EXPECT_FALSE(prep.CarregaPadrao());
    prep.bAvisaPadrao = true;
    QWidget janelaPrep;
    prep.pJanela = &janelaPrep;
    int iVezes = 0;
    QString sPadraoAviso;
    QuandoAbrir<TFrmInfoPreencheNF>([&](TFrmInfoPreencheNF* w) {
        ++iVezes;
        sPadraoAviso = w->sPadrao;
        EXPECT_TRUE(w->bNFe);
        w->BtnDepois->click();
    });
    EXPECT_FALSE(prep.CarregaPadrao());
    EXPECT_EQ(iVezes, 1);
    EXPECT_EQ(sPadraoAviso, s("SAÍDA"));
    EXPECT_FALSE(prep.bAvisaPadrao);
    // Asked again by other lines: no second notice.
    EXPECT_FALSE(prep.CarregaPadrao());
    EXPECT_EQ(iVezes, 1);

    FixturaNFe::Padrao(*b.dm, s("SAÍDA"));
    EXPECT_TRUE(prep.CarregaPadrao());
}

TEST_F(PrepNFeBase, AvisoDePadraoDesligadoNaoAbreJanela)
{
    b.Sql(s("DELETE FROM TAB_PADROES_NFE"));
    b.Sql(s("UPDATE TAB_CON_FIG SET CM_INF_PREENCHE_NFE = 'N'"));
    TPrepNFe prep(*b.dm);
    QWidget janelaPrep;
    prep.pJanela = &janelaPrep;
    prep.sPadrao = s("ENTRADA");
    EXPECT_FALSE(prep.CarregaPadrao());
    EXPECT_FALSE(prep.bAvisaPadrao);
    FixturaNFe::Padrao(*b.dm, s("ENTRADA"));
    EXPECT_TRUE(prep.CarregaPadrao());
}

} // namespace
