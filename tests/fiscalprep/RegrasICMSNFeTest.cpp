// The ICMS of a product line from the product's tax registers and the fill-in defaults: what each
// situation code fills, the two rates, CFOP, origin, the interstate sharing data, ST from the tax
// standard, the NFC-e's own row and the Simples credit, against a real database.
#include "core/Utf8.h"
#include "fiscal/nfe/preparacao/PrepNFe.h"
#include "fiscal/nfe/preparacao/RegrasICMSNFe.h"
#include "support/Ambiente.h"
#include "support/FixturaNFe.h"

#include <gtest/gtest.h>

#include <map>

namespace {

class RegrasICMSNFe : public ::testing::Test {
protected:
    TTesteBanco b;
    FixturaNFe::TBaseNFe base;
    std::unique_ptr<TPrepNFe> prep;

    void SetUp() override
    {
        base = FixturaNFe::Base(*b.dm);
        GarantePadrao(s("00"));
        prep = std::make_unique<TPrepNFe>(*b.dm);
        prep->CarregaEmpresa();
    }
    TRegrasICMSNFe& icms() { return prep->ICMS(); }

    // The "SAÍDA" fill-in default with this code.
    void GarantePadrao(const QString& sCodigo)
    {
        if (b.Valor(s("SELECT COUNT(*) FROM TAB_PADROES_NFE WHERE CM_TIPO = ?"), {s("SAÍDA")}).toInt() == 0)
            FixturaNFe::Padrao(*b.dm, s("SAÍDA"), sCodigo);
        else
            b.Sql(s("UPDATE TAB_PADROES_NFE SET CM_CST_CSOSN = ? WHERE CM_TIPO = ?"), {sCodigo, s("SAÍDA")});
    }
    // A saved header for the party (customer, supplier, insurer: 0 for none).
    void Documento(int iCodCli, int iCodFor = 0, int iCodSeg = 0, const QString& sModelo = s("55"))
    {
        TRegistroNFe& cab = prep->NovoCabecalho();
        cab.Define(s("CM_MOD_ELO"), sModelo);
        cab.Define(s("CM_COD_CLI"), iCodCli);
        cab.Define(s("CM_COD_FOR"), iCodFor);
        cab.Define(s("CM_COD_SEG"), iCodSeg);
        cab.Define(s("CM_DES_TINO"), iCodCli == base.iCodCliMG ? 2 : 1);
        // A day the IPI still has its rates, whatever the computer's: the ST base takes it.
        cab.Define(s("CM_DAT_EMI"), QDate(2026, 12, 15));
        ASSERT_TRUE(prep->GravaCabecalho());
    }
    // A new product line of the product, value 100 and IPI 10 unless told otherwise; not saved.
    // The recompute is off (CM_CALC_AUTO "N"): these tests show what the fill-in itself writes.
    TRegistroNFe& Linha(int iCodEst, double dValTot = 100, double dFrete = 0)
    {
        prep->bPermiteInsert = true;
        TRegistroNFe& l = prep->NovoProduto();
        prep->bPermiteInsert = false;
        l.Define(s("CM_COD_EST"), iCodEst);
        l.Define(s("CM_COD_PROD"), s("AMD-01"));
        l.Define(s("CM_DES_PROD"), s("AMORTECEDOR DIANTEIRO"));
        l.Define(s("CM_ORI_GEM"), s("0"));
        l.Define(s("CM_QTD_VND"), 1);
        l.DefineNumero(s("CM_VAL_UNI"), dValTot);
        l.DefineNumero(s("CM_VAL_TOT"), dValTot);
        l.DefineNumero(s("CM_TOT_FRETE"), dFrete);
        l.DefineNumero(s("CM_TOT_IPI"), 10);
        l.DefineNumero(s("CM_VAL_IVA"), 40);
        l.Define(s("CM_CALC_AUTO"), s("N"));
        return l;
    }
    QVariantMap Gravada(const TRegistroNFe& l)
    {
        return b.Linha(s("SELECT * FROM TAB_ITEM_DANFE WHERE CM_COD_ITE_DANFE = ?"), {l.Chave()});
    }
    QStringList Avisos() const
    {
        QStringList r;
        for (const auto& d : b.msg.ditas)
            r << d.texto;
        return r;
    }
};

// Every column a situation code may fill; a case lists those it expects, the others stay empty.
const QStringList kColunasSituacaoICMS = {
    s("CM_MOD_BC"),          s("CM_PER_REDU_BC_ICMS"),    s("CM_BC_ICMS"),          s("CM_ALQ_ICMS"),
    s("CM_TOT_ICMS"),        s("CM_PER_BC_OPE_PROPRIA"),  s("CM_UF_DEV_ICMS_ST"),   s("CM_MOT_DESON_ICMS"),
    s("CM_ALQ_CRED_SN"),     s("CM_VAL_CRED_ICMS_SN"),    s("CM_PER_MRG_ICMS_ST"),  s("CM_MOD_BC_ST"),
    s("CM_BC_ICMS_ST"),      s("CM_ALQ_ICMS_ST"),         s("CM_TOT_ICMS_ST"),      s("CM_BC_ICMS_ST_RET_ANT"),
    s("CM_TOT_ICMS_ST_RET_ANT")};

struct TCasoSituacao {
    const char* sCodigo;
    double dFrete;
    std::map<QString, QVariant> esperado;
};

// Line of 100 with IPI 10 and margin 40 to a customer in MG (interstate 12 %, MG's internal 18 %).
const std::map<QString, QVariant> kPropriaSemReducao = {
    {s("CM_MOD_BC"), 3}, {s("CM_BC_ICMS"), 100.0}, {s("CM_ALQ_ICMS"), 18.0}, {s("CM_TOT_ICMS"), 18.0}};
const std::map<QString, QVariant> kPropriaComReducao = {{s("CM_MOD_BC"), 3},       {s("CM_PER_REDU_BC_ICMS"), 40.0},
                                                        {s("CM_BC_ICMS"), 60.0},   {s("CM_ALQ_ICMS"), 18.0},
                                                        {s("CM_TOT_ICMS"), 10.8}};
// ST: own ICMS 12, ST base (100 + 10) x 1.4 = 154, 154 x 18 % - 12 = 15.72.
const std::map<QString, QVariant> kST = {{s("CM_PER_MRG_ICMS_ST"), 40.0}, {s("CM_MOD_BC_ST"), 4}, {s("CM_BC_ICMS_ST"), 154.0},
                                         {s("CM_ALQ_ICMS_ST"), 18.0},     {s("CM_TOT_ICMS_ST"), 15.72}};
const std::map<QString, QVariant> kCredito = {{s("CM_ALQ_CRED_SN"), 2.5}, {s("CM_VAL_CRED_ICMS_SN"), 2.5}};

std::map<QString, QVariant> Junta(std::initializer_list<std::map<QString, QVariant>> partes)
{
    std::map<QString, QVariant> r;
    for (const auto& p : partes)
        r.insert(p.begin(), p.end());
    return r;
}

} // namespace

TEST_F(RegrasICMSNFe, CadaSituacaoPreencheOQueSeuCodigoPede)
{
    const int iProd = FixturaNFe::FichaICMS(*b.dm);
    const std::map<QString, QVariant> opePropria = {{s("CM_PER_BC_OPE_PROPRIA"), 12.0}, {s("CM_UF_DEV_ICMS_ST"), s("MG")}};
    const std::vector<TCasoSituacao> casos = {
        {"00", 0, kPropriaSemReducao},
        {"10", 0, Junta({kPropriaSemReducao, kST})},
        {"010", 0, Junta({kPropriaSemReducao, kST, opePropria})},
        {"20", 0, kPropriaComReducao},
        {"51", 0, kPropriaComReducao},
        {"30", 0, kST},
        {"40", 0, {{s("CM_MOT_DESON_ICMS"), 9}}},
        {"41", 0, {{s("CM_MOT_DESON_ICMS"), 9}}},
        {"50", 0, {{s("CM_MOT_DESON_ICMS"), 9}}},
        {"041", 0, {}},
        {"60", 0, {}},
        {"70", 0, Junta({kPropriaComReducao, kST})},
        {"90", 0, Junta({kPropriaComReducao, kST, opePropria})},
        {"090", 0, Junta({kPropriaComReducao, kST})},
        {"101", 0, kCredito},
        {"102", 0, {}},
        {"103", 0, {}},
        {"201", 0, Junta({kCredito, kST})},
        {"202", 0, kST},
        {"203", 0, kST},
        {"300", 0, {}},
        {"400", 0, {}},
        // Base 100 + freight 10, margin 40: 154; 154 x 18 % - 110 x 12 % = 27.72 - 13.20.
        {"500", 10, {{s("CM_BC_ICMS_ST_RET_ANT"), 154.0}, {s("CM_TOT_ICMS_ST_RET_ANT"), 14.52}}},
        {"900", 0, Junta({kPropriaComReducao, kST, {{s("CM_ALQ_CRED_SN"), 2.5}}})},
    };
    ASSERT_EQ(casos.size(), 24u);
    Documento(base.iCodCliMG);
    for (const TCasoSituacao& c : casos) {
        const QString sCodigo = s(c.sCodigo);
        SCOPED_TRACE(sCodigo.toStdString());
        FixturaNFe::DefineICMSPadrao(*b.dm, iProd, sCodigo);
        TRegistroNFe& l = Linha(iProd, 100, c.dFrete);
        const int iChave = l.Chave();
        icms().PreencheICMS(l);
        const QVariantMap g = b.Linha(s("SELECT * FROM TAB_ITEM_DANFE WHERE CM_COD_ITE_DANFE = ?"), {iChave});
        const bool bSimples = TRegrasICMSNFe::ValidaCSOSN(sCodigo);
        EXPECT_EQ(g.value(s("CM_REG_TRI")).toString(), bSimples ? s("S") : s("N"));
        if (bSimples)
            EXPECT_EQ(g.value(s("CM_CSOSN")).toInt(), sCodigo.toInt());
        else
            EXPECT_EQ(g.value(s("CM_CST")).toString(), sCodigo);
        for (const QString& col : kColunasSituacaoICMS) {
            const auto it = c.esperado.find(col);
            const QVariant v = g.value(col);
            if (it == c.esperado.end())
                EXPECT_TRUE(v.isNull() || v.toString().trimmed().isEmpty() || v.toDouble() == 0) << col.toStdString() << " = "
                                                                                                  << v.toString().toStdString();
            else if (it->second.typeId() == QMetaType::QString)
                EXPECT_EQ(v.toString(), it->second.toString()) << col.toStdString();
            else
                EXPECT_DOUBLE_EQ(v.toDouble(), it->second.toDouble()) << col.toStdString();
        }
    }
    EXPECT_TRUE(b.msg.ditas.isEmpty()) << Avisos().join(s(" | ")).toStdString();
}

TEST_F(RegrasICMSNFe, SemLinhaPadraoDoProdutoRegimeECodigoVemDoPadraoDePreenchimento)
{
    // A row for every code, none of them the product's default.
    const int iProd = FixturaNFe::FichaICMS(*b.dm);
    struct Caso {
        const char* sPadrao;
        const char* sRegime;
        QVariant cst, csosn;
    };
    // "010" reads as the number 10 (normal regime); a blank code is the normal regime, blank.
    const std::vector<Caso> casos = {{"010", "N", s("010"), QVariant()},
                                     {"102", "S", QVariant(), 102},
                                     {"00", "N", s("00"), QVariant()},
                                     {"", "N", QVariant(), QVariant()}};
    Documento(base.iCodCliSP);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.sPadrao);
        GarantePadrao(s(c.sPadrao));
        TRegistroNFe& l = Linha(iProd);
        l.Define(s("CM_MOD_BC"), 1);
        icms().PreencheICMS(l);
        const QVariantMap g = Gravada(l);
        EXPECT_EQ(g.value(s("CM_REG_TRI")).toString(), s(c.sRegime));
        EXPECT_EQ(g.value(s("CM_CST")).toString().trimmed(), c.cst.toString());
        EXPECT_EQ(g.value(s("CM_CSOSN")).isNull(), c.csosn.isNull());
        if (!c.csosn.isNull())
            EXPECT_EQ(g.value(s("CM_CSOSN")).toInt(), c.csosn.toInt());
        // The defaults carry no values: the code's row is not read (its modality is 3).
        EXPECT_EQ(g.value(s("CM_MOD_BC")).toInt(), 1);
    }
}

TEST_F(RegrasICMSNFe, BaseOuAliquotaZeroDaoValorZeroENaoOAntigo)
{
    const int iProd = FixturaNFe::ProdutoICMS(*b.dm, s("DISCO DE FREIO"));
    FixturaNFe::TTribProd t;
    t.sCodSitu = s("00");
    FixturaNFe::TribProd(*b.dm, iProd, t);
    t.sCodSitu = s("101");
    FixturaNFe::TribProd(*b.dm, iProd, t);
    t.sCodSitu = s("20");
    t.dAlqICMS = 0;
    FixturaNFe::TribProd(*b.dm, iProd, t);
    Documento(base.iCodCliSP);

    struct Caso {
        const char* sCodigo;
        double dValTot;
        const char* sColuna;
    };
    for (const Caso& c : {Caso{"00", 0, "CM_TOT_ICMS"}, Caso{"20", 100, "CM_TOT_ICMS"}, Caso{"101", 0, "CM_VAL_CRED_ICMS_SN"}}) {
        SCOPED_TRACE(c.sCodigo);
        TRegistroNFe& l = Linha(iProd, c.dValTot);
        l.DefineNumero(s("CM_TOT_ICMS"), 7);
        l.DefineNumero(s("CM_VAL_CRED_ICMS_SN"), 3);
        icms().CarregaSituTrib(l, s(c.sCodigo));
        EXPECT_DOUBLE_EQ(l.Numero(s(c.sColuna)), 0.0);
    }
    // The credit rate is still copied on a line with no base.
    TRegistroNFe& l = prep->Documento().Produtos().back();
    EXPECT_DOUBLE_EQ(l.Numero(s("CM_ALQ_CRED_SN")), 2.5);
}

TEST_F(RegrasICMSNFe, ModalidadeOuMotivoQueNaoSaoNumeroSaoAvisadosEFicamEmBranco)
{
    const int iProd = FixturaNFe::ProdutoICMS(*b.dm, s("BOMBA D'ÁGUA"));
    FixturaNFe::TTribProd t;
    t.sCodSitu = s("00");
    t.sModBC = s("X");
    FixturaNFe::TribProd(*b.dm, iProd, t);
    t.sCodSitu = s("40");
    t.sMotDeson = s("AB");
    FixturaNFe::TribProd(*b.dm, iProd, t);
    Documento(base.iCodCliSP);

    TRegistroNFe& l = Linha(iProd);
    l.Define(s("CM_MOD_BC"), 1);
    l.Define(s("CM_MOT_DESON_ICMS"), 7);
    icms().CarregaSituTrib(l, s("00"));
    icms().CarregaSituTrib(l, s("40"));
    EXPECT_TRUE(l.Nulo(s("CM_MOD_BC")));
    EXPECT_TRUE(l.Nulo(s("CM_MOT_DESON_ICMS")));
    // The rest of the fill-in went on: SP to SP at 18 %.
    EXPECT_DOUBLE_EQ(l.Numero(s("CM_TOT_ICMS")), 18.0);
    ASSERT_EQ(b.msg.ditas.size(), 2);
    for (const auto& d : b.msg.ditas) {
        EXPECT_EQ(d.titulo, s("Aviso"));
        EXPECT_TRUE(d.texto.contains(s("AMORTECEDOR DIANTEIRO"))) << d.texto.toStdString();
    }
    EXPECT_TRUE(b.msg.ditas[0].texto.contains(s("\"X\"")));
    EXPECT_TRUE(b.msg.ditas[1].texto.contains(s("\"AB\"")));
}

TEST_F(RegrasICMSNFe, NotaAntigaSemProdutoNaLinha)
{
    const int iProd = FixturaNFe::FichaICMS(*b.dm);
    Documento(base.iCodCliSP);
    TRegistroNFe& l = Linha(iProd);
    l.Define(s("CM_COD_EST"), QVariant());
    l.DefineNumero(s("CM_TOT_ICMS"), 7);
    icms().CarregaSituTrib(l, s("00"));
    ASSERT_EQ(b.msg.ditas.size(), 1);
    EXPECT_EQ(b.msg.ditas[0].texto, s("Função não disponível em notas antigas."));
    EXPECT_DOUBLE_EQ(l.Numero(s("CM_TOT_ICMS")), 7.0);
    // A typed line (-1) is left alone without a word.
    l.Define(s("CM_COD_EST"), -1);
    icms().CarregaSituTrib(l, s("00"));
    EXPECT_EQ(b.msg.ditas.size(), 1);
    EXPECT_DOUBLE_EQ(l.Numero(s("CM_TOT_ICMS")), 7.0);
}

TEST_F(RegrasICMSNFe, AliquotasPelaParteDoDocumento)
{
    const int iProd = FixturaNFe::ProdutoICMS(*b.dm, s("FILTRO DE ÓLEO"));
    const int iProdProprio = FixturaNFe::ProdutoICMS(*b.dm, s("FILTRO DE AR"));
    b.Sql(s("INSERT INTO TAB_ICMS_PROD (CM_COD_ICMS_PROD, CM_COD_EST, CM_ALQ_ICMS, CM_UF) VALUES (1, ?, 4, 'MG')"), {iProdProprio});
    // MG's internal rate told apart from SP's.
    b.Sql(s("UPDATE TAB_CTR_ICMS_UF SET CM_ALQ_ICMS = 20 WHERE CM_UF_ORI_GEM = 'MG' AND CM_UF_DEST = 'MG'"));
    struct Caso {
        const char* sNome;
        int iCli, iFor, iSeg;
        bool bDevolucao;
        int iProduto;
        double dInter, dST;
    };
    const std::vector<Caso> casos = {
        {"cliente em SP", base.iCodCliSP, 0, 0, false, iProd, 18, 18},
        {"cliente em MG", base.iCodCliMG, 0, 0, false, iProd, 12, 20},
        {"taxa do próprio produto para MG", base.iCodCliMG, 0, 0, false, iProdProprio, 4, 20},
        {"seguradora no RJ", 0, 0, base.iCodSeg, false, iProd, 12, 18},
        {"fornecedor em SP depois do cliente em MG", base.iCodCliMG, base.iCodFor, 0, false, iProd, 18, 18},
        {"devolução: ST no estado do emitente", base.iCodCliMG, 0, 0, true, iProd, 12, 18},
        {"sem parte", 0, 0, 0, false, iProd, 0, 18},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.sNome);
        prep->bDevolucao = c.bDevolucao;
        Documento(c.iCli, c.iFor, c.iSeg);
        TRegistroNFe& l = Linha(c.iProduto);
        EXPECT_DOUBLE_EQ(icms().DevolveAlqIcmsInterEstadual(l), c.dInter);
        EXPECT_DOUBLE_EQ(icms().DevolveAlqIcmsST(l), c.dST);
    }
    // An NFC-e knows only the customer: the insurer's state is not looked at.
    prep->bDevolucao = false;
    Documento(0, 0, base.iCodSeg, s("65"));
    EXPECT_DOUBLE_EQ(icms().DevolveAlqIcmsInterEstadual(Linha(iProd)), 0.0);
}

// Imported goods (origins 1, 2, 3 and 8) between two states take the Senate's 4 % from 2013 on,
// whatever the state matrix holds: in the own operation ST deducts and in the interstate sharing
// of the general table. Inside one state, other origins and a product's own rate stay as they were.
TEST_F(RegrasICMSNFe, ImportadoEntreEstadosTomaQuatroPorCento)
{
    const int iProd = FixturaNFe::ProdutoICMS(*b.dm, s("ROLAMENTO IMPORTADO"));
    const int iProdProprio = FixturaNFe::ProdutoICMS(*b.dm, s("ROLAMENTO COM TAXA"));
    b.Sql(s("INSERT INTO TAB_ICMS_PROD (CM_COD_ICMS_PROD, CM_COD_EST, CM_ALQ_ICMS, CM_UF) VALUES (1, ?, 7, 'MG')"), {iProdProprio});
    b.Sql(s("UPDATE TAB_ICMS_INTER SET CM_ALQ_ICMS_INTER = 12, CM_PERC_PARTILHA_INTER = 100 WHERE CM_UF_DEST = 'MG'"));
    struct Caso {
        const char* sNome;
        int iCli, iProduto;
        const char* sOrigem;
        QDate dia;
        double dInter, dST, dPartilha;
        int iDestino = 0; // the operation's destination when not the party's
    };
    const QDate d2026(2026, 12, 15), d2012(2012, 12, 31);
    // ST base (100 + 10) x 1.4 = 154 at MG's 18 %: 27.72 less the own operation's ICMS on 100.
    const std::vector<Caso> casos = {
        {"nacional para MG", base.iCodCliMG, iProd, "0", d2026, 12, 15.72, 12},
        {"importação direta para MG", base.iCodCliMG, iProd, "1", d2026, 4, 23.72, 4},
        {"importado do mercado interno para MG", base.iCodCliMG, iProd, "2", d2026, 4, 23.72, 4},
        {"conteúdo acima de 40 % para MG", base.iCodCliMG, iProd, "3", d2026, 4, 23.72, 4},
        {"conteúdo acima de 70 % para MG", base.iCodCliMG, iProd, "8", d2026, 4, 23.72, 4},
        {"conteúdo até 40 % para MG", base.iCodCliMG, iProd, "5", d2026, 12, 15.72, 12},
        {"importado sem similar para MG", base.iCodCliMG, iProd, "6", d2026, 12, 15.72, 12},
        {"importado antes da resolução", base.iCodCliMG, iProd, "2", d2012, 12, 15.72, 12},
        {"importado com taxa própria para MG", base.iCodCliMG, iProdProprio, "2", d2026, 7, 20.72, 4},
        {"importado dentro de SP", base.iCodCliSP, iProd, "2", d2026, 18, 9.72, 0},
        {"importado entregue em SP a cliente de MG", base.iCodCliMG, iProd, "2", d2026, 12, 15.72, 0, 1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.sNome);
        Documento(c.iCli);
        prep->Documento().Cabecalho().Define(s("CM_DAT_EMI"), c.dia);
        if (c.iDestino > 0)
            prep->Documento().Cabecalho().Define(s("CM_DES_TINO"), c.iDestino);
        TRegistroNFe& l = Linha(c.iProduto);
        l.Define(s("CM_ORI_GEM"), s(c.sOrigem));
        l.DefineNumero(s("CM_PER_MRG_ICMS_ST"), 40);
        EXPECT_DOUBLE_EQ(icms().DevolveAlqIcmsInterEstadual(l), c.dInter);
        prep->Recalculo().ReCalculaICMSST(l, 100);
        EXPECT_NEAR(l.Numero(s("CM_TOT_ICMS_ST")), c.dST, 1e-9);
        if (c.iCli != base.iCodCliMG || c.iDestino > 0)
            continue;
        prep->sUFDestinatario = s("MG");
        l.DefineNumero(s("CM_ALQ_ICMS_INTER"), 0);
        icms().PreencheICMSInter(l);
        EXPECT_DOUBLE_EQ(l.Numero(s("CM_ALQ_ICMS_INTER")), c.dPartilha);
    }
}

TEST_F(RegrasICMSNFe, CFOPDoProdutoOuDoPadraoPeloDestino)
{
    const int iComCFOP = FixturaNFe::ProdutoICMS(*b.dm, s("VELA DE IGNIÇÃO"));
    const int iSemCFOP = FixturaNFe::ProdutoICMS(*b.dm, s("CORREIA DENTADA"));
    b.Sql(s("INSERT INTO TAB_CFOP_PROD (CM_COD_CFOP_PROD, CM_COD_EST, CM_CFOP, CM_CFOP_PDR) VALUES (1, ?, '5405', 'S')"), {iComCFOP});
    b.Sql(s("INSERT INTO TAB_CFOP_PROD (CM_COD_CFOP_PROD, CM_COD_EST, CM_CFOP, CM_CFOP_PDR) VALUES (2, ?, '5101', 'N')"), {iSemCFOP});
    struct Caso {
        const char* sNome;
        int iCli, iProduto;
        const char* sCFOP;
    };
    const std::vector<Caso> casos = {{"padrão do produto, interno", base.iCodCliSP, iComCFOP, "5405"},
                                     {"padrão do produto mesmo interestadual", base.iCodCliMG, iComCFOP, "5405"},
                                     {"padrão de preenchimento interno", base.iCodCliSP, iSemCFOP, "5102"},
                                     {"padrão de preenchimento interestadual", base.iCodCliMG, iSemCFOP, "6102"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.sNome);
        Documento(c.iCli);
        TRegistroNFe& l = Linha(c.iProduto);
        icms().PreencheCFOP(l);
        EXPECT_EQ(l.Texto(s("CM_CFOP")), s(c.sCFOP));
    }
    // A blank default CFOP leaves the line's.
    b.Sql(s("UPDATE TAB_PADROES_NFE SET CM_CFOP_INTERNO = '  ' WHERE CM_TIPO = ?"), {s("SAÍDA")});
    Documento(base.iCodCliSP);
    TRegistroNFe& l = Linha(iSemCFOP);
    l.Define(s("CM_CFOP"), s("5949"));
    icms().PreencheCFOP(l);
    EXPECT_EQ(l.Texto(s("CM_CFOP")), s("5949"));
}

TEST_F(RegrasICMSNFe, CFOPDoServicoEOrigemPadrao)
{
    b.Sql(s("INSERT INTO TAB_CFOP_SV (CM_COD_CFOP_SV, CM_COD_SV, CM_CFOP, CM_CFOP_PDR) VALUES (1, 41, '5933', 'S')"));
    b.Sql(s("INSERT INTO TAB_CFOP_SV (CM_COD_CFOP_SV, CM_COD_SV, CM_CFOP, CM_CFOP_PDR) VALUES (2, 42, '5102', 'N')"));
    Documento(base.iCodCliSP);
    prep->bPermiteInsert = true;
    TRegistroNFe& sv = prep->NovoServico();
    sv.Define(s("CM_COD_EST"), 41);
    icms().PreencheCFOPSV(sv);
    EXPECT_EQ(sv.Texto(s("CM_CFOP")), s("5933"));
    // No default CFOP for the service: nothing (the NF-e has no service defaults).
    sv.Define(s("CM_CFOP"), s("5949"));
    icms().PreencheCFOPSV(sv, 42);
    EXPECT_EQ(sv.Texto(s("CM_CFOP")), s("5949"));
    prep->bPermiteInsert = false;

    const int iProd = FixturaNFe::ProdutoICMS(*b.dm, s("JUNTA DO CABEÇOTE"));
    b.Sql(s("UPDATE TAB_PADROES_NFE SET CM_ORI_GEM = '2' WHERE CM_TIPO = ?"), {s("SAÍDA")});
    TRegistroNFe& l = Linha(iProd);
    icms().PreencheOrigemPadrao(l);
    EXPECT_EQ(l.Texto(s("CM_ORI_GEM")), s("2"));
    // Without a default row of the kind the origin stays.
    prep->sPadrao = s("ENTRADA");
    b.Sql(s("DELETE FROM TAB_PADROES_NFE WHERE CM_TIPO = ?"), {s("ENTRADA")});
    l.Define(s("CM_ORI_GEM"), s("1"));
    icms().PreencheOrigemPadrao(l);
    EXPECT_EQ(l.Texto(s("CM_ORI_GEM")), s("1"));
}

TEST_F(RegrasICMSNFe, STDoPadraoTributarioComMVADoEstadoOuDoPadraoESemMVA)
{
    const int iProd = FixturaNFe::FichaICMS(*b.dm);
    const int iProdMVA = FixturaNFe::FichaICMS(*b.dm);
    b.Sql(s("INSERT INTO TAB_MVA_PROD (CM_COD_MVA, CM_COD_EST, CM_ALQ_MVA, CM_UF) VALUES (1, ?, 50, 'MG')"), {iProdMVA});
    b.Sql(s("INSERT INTO TAB_MVA_PROD (CM_COD_MVA, CM_COD_EST, CM_ALQ_MVA, CM_UF) VALUES (2, ?, 0, 'MG')"), {iProd});
    Documento(base.iCodCliMG);
    struct Caso {
        const char* sNome;
        int iProduto;
        const char* sSemMVA;
        double dMargem, dBaseST, dST;
    };
    // Own ICMS 100 x 12 % = 12; ST rate MG's 18 %.
    const std::vector<Caso> casos = {
        {"margem do padrão", iProd, "N", 40, 154, 15.72},
        {"margem do produto para o estado", iProdMVA, "N", 50, 165, 17.70},
        {"sem MVA: base mais IPI, 19.80 - 13.20", iProd, "S", 0, 110, 6.60},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.sNome);
        TRegistroNFe& l = Linha(c.iProduto);
        l.Define(s("CM_REG_TRI"), s("N"));
        l.Define(s("CM_CST"), s("10"));
        l.Define(s("CM_SEM_MVA"), s(c.sSemMVA));
        icms().CarregaSituTrib(l);
        EXPECT_DOUBLE_EQ(l.Numero(s("CM_PER_MRG_ICMS_ST")), c.dMargem);
        EXPECT_DOUBLE_EQ(l.Numero(s("CM_BC_ICMS_ST")), c.dBaseST);
        EXPECT_DOUBLE_EQ(l.Numero(s("CM_ALQ_ICMS_ST")), 18.0);
        EXPECT_DOUBLE_EQ(l.Numero(s("CM_TOT_ICMS_ST")), c.dST);
        // Without margin the standard's modality is not taken.
        EXPECT_EQ(l.Nulo(s("CM_MOD_BC_ST")), QString::fromLatin1(c.sSemMVA) == QLatin1String("S"));
    }
    EXPECT_EQ(prep->sUFDestinatario, s("MG"));
}

TEST_F(RegrasICMSNFe, STComReducaoDoPadraoENuncaNegativo)
{
    const int iProd = FixturaNFe::ProdutoICMS(*b.dm, s("RADIADOR"));
    FixturaNFe::TTribProd t;
    t.sCodSitu = s("10");
    t.dRedBCST = 10;
    FixturaNFe::TribProd(*b.dm, iProd, t);
    const int iProdAlto = FixturaNFe::ProdutoICMS(*b.dm, s("RADIADOR IMPORTADO"));
    t.dRedBCST = 0;
    t.dMargemST = 0;
    FixturaNFe::TribProd(*b.dm, iProdAlto, t);
    // Own operation at 20 % for MG: 20 against 110 x 18 % = 19.80.
    b.Sql(s("INSERT INTO TAB_ICMS_PROD (CM_COD_ICMS_PROD, CM_COD_EST, CM_ALQ_ICMS, CM_UF) VALUES (1, ?, 20, 'MG')"), {iProdAlto});
    Documento(base.iCodCliMG);

    TRegistroNFe& l = Linha(iProd);
    icms().CarregaSituTrib(l, s("10"));
    // (100 + 10) less 10 % = 99, plus 40 % = 138.60; x 18 % = 24.948 - 12.
    EXPECT_DOUBLE_EQ(l.Numero(s("CM_PER_REDU_BC_ICMS_ST")), 10.0);
    EXPECT_DOUBLE_EQ(l.Numero(s("CM_BC_ICMS_ST")), 138.60);
    EXPECT_DOUBLE_EQ(l.Numero(s("CM_TOT_ICMS_ST")), 12.95);

    TRegistroNFe& alto = Linha(iProdAlto);
    alto.DefineNumero(s("CM_TOT_ICMS_ST"), 5);
    icms().CarregaSituTrib(alto, s("10"));
    EXPECT_DOUBLE_EQ(alto.Numero(s("CM_BC_ICMS_ST")), 110.0);
    EXPECT_DOUBLE_EQ(alto.Numero(s("CM_TOT_ICMS_ST")), 0.0);
}

TEST_F(RegrasICMSNFe, PartilhaInterestadualDoProdutoOuDasTabelasGerais)
{
    b.Sql(s("UPDATE TAB_FCP_UF SET CM_FCP = 2 WHERE CM_UF = 'MG'"));
    b.Sql(s("UPDATE TAB_ICMS_INTER SET CM_ALQ_ICMS_INTER = 12, CM_PERC_PARTILHA_INTER = 80 WHERE CM_UF_DEST = 'MG'"));
    const int iGeral = FixturaNFe::ProdutoICMS(*b.dm, s("BATERIA 60AH"));
    const int iProprio = FixturaNFe::ProdutoICMS(*b.dm, s("BATERIA 45AH"), s("PRODUTO"), s("PRODUTO"));
    const int iIsento = FixturaNFe::ProdutoICMS(*b.dm, s("BATERIA 70AH"), s("ISENTO"), s("PRODUTO"));
    b.Sql(s("INSERT INTO TAB_FCP_UF_PROD (CM_COD_FCP_PROD, CM_COD_EST, CM_UF, CM_FCP) VALUES (1, ?, 'MG', 1)"), {iProprio});
    b.Sql(s("INSERT INTO TAB_ICMS_INTER_PROD (CM_COD_ICMS_INTER_PROD, CM_COD_EST, CM_UF_DEST, CM_ALQ_ICMS_INTER, CM_PERC_PARTILHA_INTER) "
            "VALUES (1, ?, 'MG', 7, 60)"),
          {iProprio});
    Documento(base.iCodCliMG);
    prep->sUFDestinatario = s("MG");
    struct Caso {
        const char* sNome;
        int iProduto;
        double dFCP, dInter, dPartilha;
    };
    // ISENTO keeps the line's fund %; its product table has no row for MG: the rates stay too.
    // The share is the law's for the document's year whatever the tables hold: all of it to the
    // destination since 2019.
    const std::vector<Caso> casos = {{"tabelas gerais", iGeral, 2, 12, 100},
                                     {"tabelas do produto", iProprio, 1, 7, 100},
                                     {"isento de FCP, sem linha própria", iIsento, 3, 4, 100}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.sNome);
        TRegistroNFe& l = Linha(c.iProduto, 100);
        l.DefineNumero(s("CM_TOT_FRETE"), 5);
        l.DefineNumero(s("CM_TOT_DESCONTO"), 2);
        l.DefineNumero(s("CM_PERC_FCP"), 3);
        l.DefineNumero(s("CM_ALQ_ICMS_INTER"), 4);
        l.DefineNumero(s("CM_PERC_PARTILHA_INTER"), 20);
        icms().PreencheICMSInter(l);
        EXPECT_DOUBLE_EQ(l.Numero(s("CM_PERC_FCP")), c.dFCP);
        EXPECT_DOUBLE_EQ(l.Numero(s("CM_ALQ_ICMS_INTER")), c.dInter);
        EXPECT_DOUBLE_EQ(l.Numero(s("CM_PERC_PARTILHA_INTER")), c.dPartilha);
        // The sharing base and the destination's internal rate in every case.
        EXPECT_DOUBLE_EQ(l.Numero(s("CM_BC_ICMS_INTER")), 103.0);
        EXPECT_DOUBLE_EQ(l.Numero(s("CM_ALQ_ICMS_INTERNA_INTER")), 18.0);
    }
}

TEST_F(RegrasICMSNFe, NFCeTomaALinhaDeICMSDaNFCe)
{
    b.Sql(s("INSERT INTO TAB_ICMS_NFCE_PDR (CM_MOD_BC, CM_ALQ_ICMS, CM_PER_REDU_BC_ICMS) VALUES (3, 18, 0)"));
    const int iPadrao = FixturaNFe::ProdutoICMS(*b.dm, s("LÂMPADA H4"));
    const int iProprio = FixturaNFe::ProdutoICMS(*b.dm, s("LÂMPADA H7"), s("PADRAO"), s("PADRAO"), false);
    b.Sql(s("INSERT INTO TAB_ICMS_NFCE_PROD (CM_COD_EST, CM_MOD_BC, CM_ALQ_ICMS, CM_PER_REDU_BC_ICMS) VALUES (?, 0, 12, 50)"), {iProprio});
    b.Sql(s("INSERT INTO TAB_PADROES_NFCE (CM_COD_PADROES_NFCE, CM_CFOP, CM_CFOP_SV, CM_ORI_GEM, CM_CST_CSOSN) VALUES (1, '5102', ' ', '0', '102')"));
    Documento(base.iCodCliSP, 0, 0, s("65"));
    struct Caso {
        int iProduto;
        int iMod;
        double dBc, dAlq, dTot;
    };
    for (const Caso& c : {Caso{iPadrao, 3, 100, 18, 18}, Caso{iProprio, 0, 50, 12, 6}}) {
        TRegistroNFe& l = Linha(c.iProduto);
        l.Define(s("CM_REG_TRI"), s("N"));
        l.Define(s("CM_CST"), s("00"));
        icms().PreencheICMS(l);
        EXPECT_EQ(l.Inteiro(s("CM_MOD_BC")), c.iMod);
        EXPECT_DOUBLE_EQ(l.Numero(s("CM_BC_ICMS")), c.dBc);
        EXPECT_DOUBLE_EQ(l.Numero(s("CM_ALQ_ICMS")), c.dAlq);
        EXPECT_DOUBLE_EQ(l.Numero(s("CM_TOT_ICMS")), c.dTot);
        // Regime and code are the caller's.
        EXPECT_EQ(l.Texto(s("CM_CST")), s("00"));
        // Left for the caller to save.
        EXPECT_TRUE(l.Novo());
    }
    EXPECT_EQ(icms().DevolveCFOPProduto(), s("5102"));
    EXPECT_EQ(icms().DevolveCFOPServico(), QString());
    EXPECT_EQ(icms().DevolveCSTCSOSNPadrao(), s("102"));
    EXPECT_EQ(icms().DevolveOrigemPadrao(), s("0"));
}

TEST_F(RegrasICMSNFe, CreditoDoSimplesParaAEmissao)
{
    const int iProd = FixturaNFe::ProdutoICMS(*b.dm, s("ESCAPAMENTO"));
    Documento(base.iCodCliSP);
    EXPECT_EQ(icms().CarregaDadosSIMPLES().dCredICMS, TCentavos());
    EXPECT_DOUBLE_EQ(icms().CarregaDadosSIMPLES().dAlqCredICMS, 0.0);
    for (auto [dAlq, dCred] : {std::pair{0.0, 0.0}, std::pair{2.5, 2.5}, std::pair{3.1, 1.10}}) {
        TRegistroNFe& l = Linha(iProd);
        l.DefineNumero(s("CM_ALQ_CRED_SN"), dAlq);
        l.DefineNumero(s("CM_VAL_CRED_ICMS_SN"), dCred);
    }
    const TCreditoSimplesNFe c = icms().CarregaDadosSIMPLES();
    EXPECT_EQ(c.dCredICMS, TCentavos::DeCentavos(360));
    EXPECT_DOUBLE_EQ(c.dAlqCredICMS, 2.5);
    EXPECT_EQ(TRegrasICMSNFe::CSTintToString(0), s("000"));
    EXPECT_EQ(TRegrasICMSNFe::CSTintToString(60), s("060"));
    EXPECT_EQ(TRegrasICMSNFe::CSTintToString(101), s("101"));
}
