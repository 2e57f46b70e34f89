// Every road a shop's NF-e and NFC-e are made by carries the reform's groups in its preview (the
// document the send would build): a service order, a counter sale, the NF-e of a stock entry, a
// return to the supplier, several orders and sales of one customer, an NFC-e of a sale. Each item
// carries IBSCBS, and the authority's own check (base rule, rates of the year, values, totals,
// vNFTot) holds; the same document without the group is refused 1115.
#include "core/Utf8.h"
#include "database/UnitOfWork.h"
#include "dfe/nfe/NotasFiscais.h"
#include "dfe/nfe/ZvNFe.h"
#include "fiscal/nfe/emissao/NovoModuloNFE.h"
#include "fiscal/nfe/preparacao/GeraLoteNFe.h"
#include "fiscal/nfe/preparacao/GeraNFCe.h"
#include "fiscal/nfe/preparacao/GeraNFeEstoque.h"
#include "fiscal/nfe/preparacao/GeraNFeOS.h"
#include "fiscal/nfe/preparacao/GeraNFeVenda.h"
#include "fiscal/nfe/preparacao/PrepNFe.h"
#include "support/Ambiente.h"
#include "support/FixturaEmissao.h"
#include "support/FixturaNFe.h"
#include "support/FixturaNFeEstoque.h"
#include "support/FixturaNFeVenda.h"
#include "support/IbsCbsAutoridade.h"
#include "support/RegrasAutoridadeNFe.h"


#include <functional>

#include <gtest/gtest.h>

namespace {

class ReformaCaminhos : public ::testing::Test {
protected:
    TTesteBanco b;
    TMensagensRoteiro msg;

    ReformaCaminhos()
    {
        FixturaNFeEstoque::Base(*b.dm);
        FixturaEmissao::Prepara(*b.dm, 9);
    }
    ~ReformaCaminhos() override { LiberaModuloNFE(); }

    // The SP customer of FixturaNFe's base, complete for a document (the orders' customer is not).
    int cliente() { return b.Valor(s("SELECT MAX(CM_COD_CLI) FROM TAB_CAD_CLI WHERE CM_CNPJ_CLI = '45678901000175'")).toInt(); }
    void ordem(int iCodOS)
    {
        TDMPrincipal& dm = *b.dm;
        FixturaNFe::Ordem(dm, iCodOS);
        b.Sql(s("UPDATE TAB_CAD_OS SET CM_COD_CLI = ? WHERE CM_COD_OS = ?"), {cliente(), iCodOS});
        FixturaNFe::PecaOrdem(dm, iCodOS * 10 + 1, iCodOS, FixturaNFe::kProdutoCest, s("PF-1"), s("PC"), 2, 45, 90);
        FixturaNFe::ServicoOrdem(dm, iCodOS * 10 + 2, iCodOS, FixturaNFe::kServicoOrdem, s("ALN"), 1, 120, 110);
        FixturaNFe::FechaOrdem(dm, iCodOS, 0);
    }
    void venda(int iCodVnd)
    {
        FixturaNFeVenda::Venda(*b.dm, iCodVnd, cliente());
        FixturaNFeVenda::ItemVenda(*b.dm, iCodVnd * 10 + 1, iCodVnd, FixturaNFe::kProdutoCest, s("PF-1"), 3, 0, 10, 1.5);
        FixturaNFeVenda::ItemVenda(*b.dm, iCodVnd * 10 + 2, iCodVnd, FixturaNFe::kProdutoUmCest, s("PN-175"), 1, 0, 250);
        FixturaNFeVenda::FechaVenda(*b.dm, iCodVnd, 2);
    }
    // The preview of document iCod: the XML the send would build (nothing signed or sent).
    QByteArray previa(int iCod, bool bNFCe)
    {
        LiberaModuloNFE();
        TFrmNovoModuloNFE& m = CriaModuloNFE(*b.dm, msg);
        m.bNFCE = bNFCe;
        EXPECT_TRUE(m.CarregarConfiguracoes());
        // Every service line needs its CFOP, as the user types it on the line.
        b.Sql(s("UPDATE TAB_ITEM_DANFE SET CM_CFOP = '5933' WHERE CM_COD_DANFE = ? AND CM_PC_SV = 'SV' AND "
                "(CM_CFOP IS NULL OR CM_CFOP = '')"),
              {iCod});
        if (bNFCe)
            m.MontaNFCE(iCod, TModoEnvioNFe::Previsualizacao, false);
        else
            m.MontaNFE(iCod, TModoEnvioNFe::Previsualizacao);
        return m.ZvNFe1().NotasFiscais()[0].XMLOriginal();
    }
};

int contaReforma(const QByteArray& x, const char* tag) { return int(x.count(QByteArray("<") + tag + ">")); }

} // namespace

TEST_F(ReformaCaminhos, EveryRoadsPreviewCarriesTheGroupTheAuthorityTakes)
{
    using namespace FixturaNFeEstoque;
    const struct {
        const char* nome;
        bool bNFCe;
        std::function<bool(TPrepNFe&)> gera;
    } casos[] = {
        {"service order", false, [this](TPrepNFe& p) { ordem(11); return GeraNFeOS(p, 11, true, true, true); }},
        {"counter sale", false, [this](TPrepNFe& p) { venda(21); return GeraNFeVenda(p, 21, true); }},
        {"stock entry", false,
         [this](TPrepNFe& p) {
             Entrada(*b.dm, 31, kFornecedorSP);
             LinhaEntrada(*b.dm, 311, 31, {kProdutoEstoque, s("DF-1"), 2, 45, 3, 1.5, 4, 0.5});
             return GeraNFeEntrada(p, 31, kFornecedorSP);
         }},
        {"return to the supplier", false,
         [this](TPrepNFe& p) {
             Devolucao(*b.dm, 41, kFornecedorSP);
             LinhaDevolucao(*b.dm, 411, 41, kProdutoEstoque, s("DF-1"), 1, 45);
             return GeraNFeDevolucao(p, 41, kFornecedorSP);
         }},
        {"orders and sales of one customer", false,
         [this](TPrepNFe& p) {
             ordem(51);
             venda(52);
             p.iCodCli = cliente();
             return GeraLoteNFe(p, s("OS:51;VND:52;"), true, true, true, cliente());
         }},
        {"NFC-e of a sale", true,
         [this](TPrepNFe& p) {
             venda(61);
             p.bNFCe = true;
             p.iCodCli = cliente();
             b.msg.respostas = {true};
             return GeraLoteNFCe(p, s("VND:61;"), true, true, cliente(), 0);
         }},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        TPrepNFe prep(*b.dm);
        ASSERT_TRUE(c.gera(prep)) << b.msg.Textos().join(s(" | ")).toStdString();
        const QByteArray x = previa(prep.iCodDanfeCriada, c.bNFCe);
        ASSERT_GT(x.count("<det nItem="), 0) << x.toStdString();
        EXPECT_EQ(contaReforma(x, "IBSCBS"), int(x.count("<det nItem="))) << x.toStdString();
        EXPECT_EQ(contaReforma(x, "IBSCBSTot"), 1);
        EXPECT_EQ(contaReforma(x, "vNFTot"), 1);
        const IbsCbsAutoridade::Recusa r = IbsCbsAutoridade::Confere(x, {});
        EXPECT_EQ(r.cStat, 0) << r.motivo.toStdString() << "\n" << x.toStdString();
        EXPECT_EQ(IbsCbsAutoridade::Confere(IbsCbsAutoridade::SemGrupos(x), {}).cStat, 1115);
    }
}

// A return to the supplier referring to the supplier's note of an entry: each item carries the
// codes of the note's item it returns (a reduced class here, with its reductions) and points at
// it (DFeReferenciado: the note's key and that item's number, which the entry's line names).
TEST_F(ReformaCaminhos, AReturnCarriesTheCodesOfTheItemItReturnsAndPointsAtIt)
{
    using namespace FixturaNFeEstoque;
    // The supplier's note (as its XML came, the part the return reads): its second item of class
    // 200035 (60 % off both rates).
    const QString sChave = s("35270112345678000195550010000077771123456780");
    const QByteArray item = "<prod><cProd>FORN-%1</cProd><xProd>DISCO</xProd><vProd>45.00</vProd></prod><imposto><IBSCBS>"
                            "<CST>%2</CST><cClassTrib>%3</cClassTrib></IBSCBS></imposto>";
    const QByteArray xml = "<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe versao=\"4.00\" Id=\"NFe" + sChave.toLatin1()
                           + "\"><ide><mod>55</mod><nNF>7777</nNF><finNFe>1</finNFe></ide><det nItem=\"1\">"
                           + QByteArray(item).replace("%1", "1").replace("%2", "000").replace("%3", "000001")
                           + "</det><det nItem=\"2\">" + QByteArray(item).replace("%1", "2").replace("%2", "200").replace("%3", "200035")
                           + "</det></infNFe></NFe>";
    Entrada(*b.dm, 71, kFornecedorSP);
    b.Sql(s("UPDATE TAB_CAD_NF SET CM_CHV_NFE = ?, CM_XML = ?, CM_TEM_NFE = 'S' WHERE CM_COD_NF = 71"), {sChave, xml});
    LinhaEntrada(*b.dm, 711, 71, {kProdutoEstoque, s("DF-1"), 2, 45});
    b.Sql(s("UPDATE TAB_ITE_NF SET CM_NUM_ITE_XML = 2 WHERE CM_COD_ITE = 711"));

    Devolucao(*b.dm, 72, kFornecedorSP);
    LinhaDevolucao(*b.dm, 721, 72, kProdutoEstoque, s("DF-1"), 1, 45);
    TPrepNFe prep(*b.dm);
    ASSERT_TRUE(GeraNFeDevolucao(prep, 72, kFornecedorSP)) << b.msg.Textos().join(s(" | ")).toStdString();
    // The note it returns, as the user names it on the document's references.
    b.Sql(s("UPDATE TAB_CAB_DANFE SET CM_CHV_NFE_REF = ?, CM_FIN_ALD = 4 WHERE CM_COD_DANFE = ?"), {sChave, prep.iCodDanfeCriada});
    const QByteArray x = previa(prep.iCodDanfeCriada, false);
    EXPECT_TRUE(x.contains("<IBSCBS><CST>200</CST><cClassTrib>200035</cClassTrib>")) << x.toStdString();
    EXPECT_TRUE(x.contains("<gRed><pRedAliq>60.0000</pRedAliq>"));
    EXPECT_TRUE(x.contains("<DFeReferenciado><chaveAcesso>" + sChave.toLatin1() + "</chaveAcesso><nItem>2</nItem></DFeReferenciado>"))
        << x.toStdString();
    const IbsCbsAutoridade::Recusa r = IbsCbsAutoridade::Confere(x, {});
    EXPECT_EQ(r.cStat, 0) << r.motivo.toStdString();
}

// A return of purpose 4 declaring the IPI it gives back: the note's total counts it, as the
// authority adds vIPIDevol to the total (610 otherwise).
TEST_F(ReformaCaminhos, AReturnsTotalCountsTheIpiItGivesBack)
{
    using namespace FixturaNFeEstoque;
    Devolucao(*b.dm, 73, kFornecedorSP);
    LinhaDevolucao(*b.dm, 731, 73, kProdutoEstoque, s("DF-1"), 1, 45);
    TPrepNFe prep(*b.dm);
    ASSERT_TRUE(GeraNFeDevolucao(prep, 73, kFornecedorSP)) << b.msg.Textos().join(s(" | ")).toStdString();
    const int iCod = prep.iCodDanfeCriada;
    b.Sql(s("UPDATE TAB_CAB_DANFE SET CM_CHV_NFE_REF = '35270112345678000195550010000077791123456780', CM_FIN_ALD = 4 "
            "WHERE CM_COD_DANFE = ?"),
          {iCod});
    b.Sql(s("UPDATE TAB_ITEM_DANFE SET CM_PERC_DEV = 100, CM_IPI_DEV = 4.5 WHERE CM_COD_DANFE = ?"), {iCod});
    TPrepNFe aberta(*b.dm);
    aberta.Abre(iCod);
    {
        TUnitOfWork uow(b.dm->DBAUTO());
        aberta.Totais().CalcTotaisNFE();
        uow.Confirma();
    }
    const QByteArray x = previa(iCod, false);
    EXPECT_TRUE(x.contains("<vIPIDevol>4.50</vIPIDevol><vPIS>")) << x.toStdString();
    EXPECT_TRUE(x.contains("<vNF>49.50</vNF>")) << x.toStdString();
    EXPECT_EQ(RegrasAutoridadeNFe::Confere(x, 55).cStat, 0) << RegrasAutoridadeNFe::Confere(x, 55).motivo.toStdString();
}

// A Simples Nacional shop's return (CRT 1, 2027) mirrors the group of the item it returns, whatever
// its own notes carry: to a regular supplier the regular group (CBS 8,8 % on 45,00 = 3,96), no
// gTribSN; to a Simples supplier its gTribSN at that note's rates (CBS 3 % -> 1,35; IBS 0,4 % ->
// 0,18), no regular group. The loopback authority takes both.
TEST_F(ReformaCaminhos, ASimplesShopsReturnMirrorsTheGroupOfTheItemItReturns)
{
    using namespace FixturaNFeEstoque;
    FixturaNFe::Empresa(*b.dm, FixturaNFe::kRegimeSimples);
    const struct {
        const char* nome;
        const char* chave;
        const char* grupo;
        int iCod;
        QList<QByteArray> procurados, ausentes;
    } casos[] = {
        {"fornecedor do regime regular", "35270112345678000195550010000077811123456780",
         "<gIBSCBS><vBC>45.00</vBC><gIBSUF><pIBSUF>0.0500</pIBSUF><vIBSUF>0.02</vIBSUF></gIBSUF><gIBSMun><pIBSMun>0.0500</pIBSMun>"
         "<vIBSMun>0.02</vIBSMun></gIBSMun><vIBS>0.04</vIBS><gCBS><pCBS>8.8000</pCBS><vCBS>3.96</vCBS></gCBS></gIBSCBS>",
         81, {"<pCBS>8.8000</pCBS><vCBS>3.96</vCBS>"}, {"<gTribSN>"}},
        {"fornecedor do Simples Nacional", "35270112345678000195550010000077821123456780",
         "<gTribSN><gIBSSN><pIBSSN>0.4000</pIBSSN><vIBSSN>0.18</vIBSSN></gIBSSN><gCBSSN><pCBSSN>3.0000</pCBSSN>"
         "<vCBSSN>1.35</vCBSSN></gCBSSN></gTribSN>",
         82,
         {"<gTribSN><gIBSSN><pIBSSN>0.4000</pIBSSN><vIBSSN>0.18</vIBSSN></gIBSSN><gCBSSN><pCBSSN>3.0000</pCBSSN><vCBSSN>1.35</vCBSSN>",
          "<gTribSN><vIBSSN>0.18</vIBSSN><vCBSSN>1.35</vCBSSN></gTribSN>"},
         {"<gIBSCBS>"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const QByteArray xml = "<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe versao=\"4.00\" Id=\"NFe" + QByteArray(c.chave)
                               + "\"><ide><mod>55</mod><nNF>7781</nNF><finNFe>1</finNFe></ide><det nItem=\"1\"><prod><cProd>FORN-1"
                                 "</cProd><xProd>DISCO</xProd><vProd>45.00</vProd></prod><imposto><IBSCBS><CST>000</CST>"
                                 "<cClassTrib>000001</cClassTrib>"
                               + QByteArray(c.grupo) + "</IBSCBS></imposto></det></infNFe></NFe>";
        Entrada(*b.dm, c.iCod * 10, kFornecedorSP);
        b.Sql(s("UPDATE TAB_CAD_NF SET CM_CHV_NFE = ?, CM_XML = ?, CM_TEM_NFE = 'S' WHERE CM_COD_NF = ?"),
              {s(c.chave), xml, c.iCod * 10});
        LinhaEntrada(*b.dm, c.iCod * 100, c.iCod * 10, {kProdutoEstoque, s("DF-1"), 1, 45});
        b.Sql(s("UPDATE TAB_ITE_NF SET CM_NUM_ITE_XML = 1 WHERE CM_COD_ITE = ?"), {c.iCod * 100});
        Devolucao(*b.dm, c.iCod, kFornecedorSP);
        LinhaDevolucao(*b.dm, c.iCod * 10 + 1, c.iCod, kProdutoEstoque, s("DF-1"), 1, 45);
        TPrepNFe prep(*b.dm);
        ASSERT_TRUE(GeraNFeDevolucao(prep, c.iCod, kFornecedorSP)) << b.msg.Textos().join(s(" | ")).toStdString();
        b.Sql(s("UPDATE TAB_CAB_DANFE SET CM_CHV_NFE_REF = ?, CM_FIN_ALD = 4 WHERE CM_COD_DANFE = ?"),
              {s(c.chave), prep.iCodDanfeCriada});
        const QByteArray x = previa(prep.iCodDanfeCriada, false);
        ASSERT_TRUE(x.contains("<CRT>1</CRT>")) << x.toStdString();
        for (const QByteArray& p : c.procurados)
            EXPECT_TRUE(x.contains(p)) << p.toStdString() << "\n" << x.toStdString();
        for (const QByteArray& p : c.ausentes)
            EXPECT_FALSE(x.contains(p)) << p.toStdString();
        const IbsCbsAutoridade::Recusa r = IbsCbsAutoridade::Confere(x, {});
        EXPECT_EQ(r.cStat, 0) << r.motivo.toStdString();
    }
}
