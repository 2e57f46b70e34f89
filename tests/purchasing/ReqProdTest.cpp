// Product requisitions over a real database: what may be asked for per product (the document's
// lines added up, less what earlier requisitions withdrew), the one open requisition of a
// document, the frozen statuses, the write-off as one unit that one of two stations wins, and the
// window's print that freezes a requisition only once it really printed; the roll prints kept as
// golden bytes, the page report read back from its PDF.
#include "devices/ComunicImpressorasMP.h"
#include "devices/ConfigsBematech.h"
#include "core/Utf8.h"
#include "reports/Relatorio.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "purchasing/FrmReqProd.h"
#include "purchasing/FrmReqProdJanelas.h"
#include "purchasing/ReqProd.h"
#include "purchasing/ReqProdImp.h"
#include "support/Ambiente.h"
#include "support/DocumentoCaixa.h"
#include "support/ImpressoraRede.h"
#include "support/Janela.h"
#include "support/Pdf.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>

using namespace ReqProd;

namespace {

class TFixtureReqProd : public ::testing::Test {
protected:
    TTesteBanco b;
    TDocumento os;
    TDocumento venda;

    void SetUp() override
    {
        b.dm->iCodLogado = 3;
        b.dm->sLogado = s("ANA BALCONISTA");
        for (const char* p : {"(10, 'FILTRO DE OLEO MOTOR 1.0 FLEX', 'FO10', 'PRAT. 3')", "(11, 'VELA', 'VL11', NULL)"})
            b.Sql(s("INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_DES_PROD, CM_COD_AUT, CM_LOC_EST, CM_STA_TUS, CM_ENT_EST, CM_SAI_EST, "
                    "CM_QTD_EST, CM_QTD_RSV, CM_QTD_DSP) VALUES ")
                  + s(p).chopped(1) + s(", 'AT', 20, 0, 20, 0, 20)"));
        b.Sql(s("INSERT INTO TAB_CAD_OS (CM_COD_OS, CM_TIP, CM_NUM_OS, CM_STA_TUS, CM_NOM_CLI, CM_CTR_VEC, CM_VEC, CM_PLC_VEC) "
                "VALUES (1, 'OS', 501, 'EM ABERTO', 'JOAO', 7, 'GOL 1.0', 'ABC1D23')"));
        // Two lines of one product (2 and 3) and a part line in a unit longer than the column.
        linhaOs(1, 10, 2, "FO10", "FILTRO DE OLEO MOTOR 1.0 FLEX", "PC");
        linhaOs(2, 10, 3, "FO10", "FILTRO DE OLEO MOTOR 1.0 FLEX", "PC");
        linhaOs(3, 11, 2.5, "VL11", "VELA", "UNIDA");
        b.Sql(s("INSERT INTO TAB_VND_BAL (CM_COD_VND, CM_NUM_ORC, CM_TIPO, CM_STA_TUS, CM_NOM_CLI) "
                "VALUES (1, 41, 'VENDA', 'EM ABERTO', 'MARIA')"));
        b.Sql(s("INSERT INTO TAB_ITE_VND (CM_COD_ITE_VND, CM_COD_VND, CM_TIP, CM_COD_EST, CM_QTD_ITE, CM_QTD_CAN, CM_COD_ITE, "
                "CM_DES_ITE, CM_UNI_ADE, CM_VAL_UNI, CM_VAL_TOT, CM_VAL_LIQ) VALUES (1, 1, 'RS', 10, 5, 2, 'FO10', 'FILTRO', 'PC', 1, 5, 5)"));
        os.iCodOS = 1;
        os.iNumOS = 501;
        os.iCodCtrVec = 7;
        os.sVec = s("GOL 1.0");
        os.sPlaca = s("ABC1D23");
        venda.iCodVnd = 1;
        venda.iNumVnd = 41;
    }
    void linhaOs(int pos, int est, double qtd, const char* cod, const char* des, const char* uni)
    {
        b.Sql(s("INSERT INTO TAB_PEC_OS (CM_COD_POS, CM_COD_OS, CM_NUM_OS, CM_TIP, CM_COD_EST, CM_QTD_POS, CM_COD_PEC, CM_DES_PEC, "
                "CM_UNI_PEC, CM_VAL_UNI, CM_VAL_TOT, CM_VAL_LIQ) VALUES (?, 1, 501, 'OS', ?, ?, ?, ?, ?, 1, 1, 1)"),
              {pos, est, qtd, s(cod), s(des), s(uni)});
    }
    // The item of product iCodEst on requisition k.
    TItem item(int k, int iCodEst)
    {
        for (const TItem& i : TReqProd(*b.dm).Itens(k))
            if (i.iCodEst == iCodEst)
                return i;
        ADD_FAILURE() << "no item of product " << iCodEst;
        return {};
    }
    // Requisition k written off with the withdrawn quantities of its products.
    void baixa(int k, const QMap<int, double>& porProduto)
    {
        QMap<int, double> r;
        for (const TItem& i : TReqProd(*b.dm).Itens(k))
            r.insert(i.iCodIteReq, porProduto.value(i.iCodEst));
        ASSERT_TRUE(TReqProd(*b.dm).Baixa(k, s("PEDRO"), QString(), r)) << b.msg.Textos().join(s(" | ")).toStdString();
    }
    QString ultima() const { return b.msg.ditas.isEmpty() ? QString() : b.msg.ditas.last().texto; }
};

} // namespace

// The first requisition takes every product once, its lines added up; a unit longer than the
// column keeps its first three characters; the sale's line offers its quantity less the cancelled.
TEST_F(TFixtureReqProd, CriaUmItemPorProdutoComAsLinhasSomadas)
{
    const int k = TReqProd(*b.dm).Cria(os);
    ASSERT_GT(k, 0);
    const auto req = TReqProd(*b.dm).Le(k);
    ASSERT_TRUE(req);
    EXPECT_EQ(req->sStatus, kAberta);
    EXPECT_EQ(req->iNumOS, 501);
    EXPECT_EQ(req->iCodVnd, -1);
    EXPECT_EQ(req->sNomUsrReq, s("ANA BALCONISTA"));
    EXPECT_EQ(req->sPlaca, s("ABC1D23"));
    const QList<TItem> itens = TReqProd(*b.dm).Itens(k);
    ASSERT_EQ(itens.size(), 2);
    EXPECT_DOUBLE_EQ(item(k, 10).dMax, 5);
    EXPECT_DOUBLE_EQ(item(k, 10).dReq, 5);
    EXPECT_EQ(item(k, 11).sUnidade, s("UNI"));

    const int kv = TReqProd(*b.dm).Cria(venda);
    ASSERT_GT(kv, 0);
    EXPECT_DOUBLE_EQ(item(kv, 10).dMax, 3);
    EXPECT_EQ(TReqProd(*b.dm).Le(kv)->Numero(), 41);
}

// What earlier write-offs withdrew comes off per product, whatever lines it is spread over: of
// 2 + 3 with 4 withdrawn, 1 is left (each line on its own would say -2 and -1 and offer nothing);
// 2,5 with 1,5 withdrawn leaves 1,00; a product all withdrawn comes with 0.
TEST_F(TFixtureReqProd, DisponivelPorProdutoDescontaOQueFoiRetirado)
{
    const int k1 = TReqProd(*b.dm).Cria(os);
    ASSERT_GT(k1, 0);
    baixa(k1, {{10, 4}, {11, 1.5}});
    const int k2 = TReqProd(*b.dm).Cria(os);
    ASSERT_GT(k2, k1);
    EXPECT_DOUBLE_EQ(item(k2, 10).dMax, 1);
    EXPECT_DOUBLE_EQ(item(k2, 11).dMax, 1);
    const QList<TLinhaDoc> linhas = TReqProd(*b.dm).LinhasDocumento(1, -1);
    ASSERT_EQ(linhas.size(), 2);
    EXPECT_DOUBLE_EQ(linhas.at(0).dQtd, 5);
    EXPECT_DOUBLE_EQ(linhas.at(0).dRetirada, 4);
    baixa(k2, {{10, 1}, {11, 1}});
    const int k3 = TReqProd(*b.dm).Cria(os);
    ASSERT_GT(k3, k2);
    EXPECT_DOUBLE_EQ(item(k3, 10).dMax, 0);
    EXPECT_DOUBLE_EQ(item(k3, 11).dMax, 0);
}

// A document has one requisition without a write-off date: a second is refused while the first
// is open or printed, and allowed once it is written off.
TEST_F(TFixtureReqProd, UmaRequisicaoNaoBaixadaPorDocumento)
{
    TReqProd r(*b.dm);
    const int k1 = r.Cria(os);
    ASSERT_GT(k1, 0);
    EXPECT_EQ(r.Cria(os), -1);
    EXPECT_TRUE(ultima().startsWith(s("Existe uma requisição não BAIXADA para essa mesma OS/Venda.")));
    ASSERT_TRUE(r.MarcaRequisitada(k1));
    EXPECT_EQ(r.Cria(os), -1);
    baixa(k1, {});
    EXPECT_GT(r.Cria(os), k1);
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_REQ_PROD WHERE CM_COD_OS = 1 AND CM_DAT_BAX IS NULL")).toInt(), 1);
}

// Requested quantities go from 0 to the maximum; a frozen requisition refuses every change of
// its items and notes; notes typed on several lines are kept on one.
TEST_F(TFixtureReqProd, QuantidadesObservacoesERequisicaoCongelada)
{
    TReqProd r(*b.dm);
    const int k = r.Cria(os);
    const int ite = item(k, 10).iCodIteReq;
    struct {
        double qtd;
        bool aceita;
        const char* diz;
    } casos[] = {
        {-0.01, false, "Quantidade requisitada não pode ser menor que zero."},
        {5.01, false, "Quantidade requisitada não pode ser maior que a quantidade máxima permitida.\r(Verifique a coluna QDT. MÁX.)"},
        {5, true, ""},
        {0, true, ""},
        {2.5, true, ""},
    };
    for (const auto& c : casos) {
        b.msg.ditas.clear();
        EXPECT_EQ(r.AlteraQtdReq(ite, c.qtd), c.aceita) << c.qtd;
        EXPECT_EQ(ultima(), s(c.diz)) << c.qtd;
    }
    EXPECT_DOUBLE_EQ(item(k, 10).dReq, 2.5);
    ASSERT_TRUE(r.AlteraObs(k, s("TROCAR\r\nURGENTE\r\nCLIENTE AGUARDA")));
    EXPECT_EQ(r.Le(k)->sObs, s("TROCAR, URGENTE, CLIENTE AGUARDA"));

    ASSERT_TRUE(r.MarcaRequisitada(k));
    EXPECT_FALSE(r.MarcaRequisitada(k));
    b.msg.ditas.clear();
    EXPECT_FALSE(r.AlteraQtdReq(ite, 1));
    EXPECT_FALSE(r.AlteraObs(k, s("OUTRA")));
    EXPECT_FALSE(r.RemoveItem(ite));
    EXPECT_EQ(r.AdicionaItens(k, {11}), 0);
    ASSERT_EQ(b.msg.ditas.size(), 4);
    for (const auto& d : b.msg.ditas)
        EXPECT_EQ(d.texto, s(TReqProd::kCongelada));
    EXPECT_DOUBLE_EQ(item(k, 10).dReq, 2.5);
    EXPECT_EQ(r.Itens(k).size(), 2);
}

// Removing an item is kept at once; adding it back takes what may still be asked for, and a
// product already on the requisition is told and skipped.
TEST_F(TFixtureReqProd, RemoveEAdicionaItens)
{
    TReqProd r(*b.dm);
    const int k = r.Cria(os);
    ASSERT_TRUE(r.RemoveItem(item(k, 11).iCodIteReq));
    EXPECT_EQ(LinhaBanco(*b.dm, s("SELECT COUNT(*) AS N FROM TAB_ITE_REQ WHERE CM_COD_REQ = ?"), {k}).value(s("N")).toInt(), 1);
    b.msg.ditas.clear();
    EXPECT_EQ(r.AdicionaItens(k, {10, 11}), 1);
    EXPECT_EQ(ultima(), s("Produto:FILTRO DE OLEO MOTOR 1.0 FLEX\rjá está incluído na requisição."));
    EXPECT_DOUBLE_EQ(item(k, 11).dMax, 2.5);
}

// The write-off takes withdrawn quantities up to the requested ones, needs who withdrew, and
// stamps the user and the date with "BX".
TEST_F(TFixtureReqProd, BaixaConfereQuantidadesEQuemRetirou)
{
    TReqProd r(*b.dm);
    const int k = r.Cria(os);
    const int ite = item(k, 10).iCodIteReq;
    b.msg.ditas.clear();
    EXPECT_FALSE(r.Baixa(k, s("PEDRO"), QString(), {{ite, 5.01}}));
    EXPECT_EQ(ultima(), s("A quantidade baixada não pode ser maior que a quantidade requisitada."));
    EXPECT_FALSE(r.Baixa(k, s("  "), QString(), {{ite, 5}}));
    EXPECT_EQ(ultima(), s("O campo:\"RETIRADO POR\" - deve ser informado."));
    EXPECT_EQ(r.Le(k)->sStatus, kAberta);
    ASSERT_TRUE(r.Baixa(k, s("PEDRO"), s("OK"), {{ite, 5}}));
    const auto req = r.Le(k);
    EXPECT_EQ(req->sStatus, kBaixada);
    EXPECT_EQ(req->sRetPor, s("PEDRO"));
    EXPECT_EQ(req->sNomUsrBax, s("ANA BALCONISTA"));
    EXPECT_EQ(req->iCodUsrBax, 3);
    EXPECT_EQ(req->dataBax, b.dm->DataServidor());
    EXPECT_DOUBLE_EQ(item(k, 10).dBax, 5);
    EXPECT_FALSE(r.Baixa(k, s("PEDRO"), QString(), {}));
    EXPECT_EQ(ultima(), s(TReqProd::kJaBaixada));
}

// Two stations writing off one requisition at once: one does, the other is told, and the
// quantities are the winner's.
TEST_F(TFixtureReqProd, BaixaDisputadaPorDuasEstacoes)
{
    const int k = TReqProd(*b.dm).Cria(os);
    const int ite = item(k, 10).iCodIteReq;
    std::atomic<int> baixadas{0}, avisadas{0};
    const std::vector<std::string> erros = EstacoesJuntas(2, [&](TDMPrincipal& estacao, int n) {
        auto& msg = dynamic_cast<TMensagensRoteiro&>(estacao.Mensagens());
        estacao.sLogado = n == 0 ? s("ANA") : s("BETO");
        if (TReqProd(estacao).Baixa(k, s("PEDRO"), QString(), {{ite, double(n + 1)}}))
            ++baixadas;
        else if (!msg.ditas.isEmpty() && msg.ditas.last().texto == s(TReqProd::kJaBaixada))
            ++avisadas;
    });
    for (const std::string& e : erros)
        EXPECT_EQ(e, "");
    EXPECT_EQ(baixadas.load(), 1);
    EXPECT_EQ(avisadas.load(), 1);
    const double bax = item(k, 10).dBax;
    const QString quem = TReqProd(*b.dm).Le(k)->sNomUsrBax;
    EXPECT_TRUE((quem == s("ANA") && bax == 1) || (quem == s("BETO") && bax == 2)) << quem.toStdString() << " " << bax;
}

// ---- prints ----------------------------------------------------------------------------------

namespace {

class TFixtureImpReqProd : public TFixtureReqProd {
protected:
    void SetUp() override
    {
        TFixtureReqProd::SetUp();
        ImpressoraBematech::EsperaNovaTentativa = 0;
    }
    void TearDown() override { ImpressoraBematech::EsperaNovaTentativa = 1000; }
    QString bematech(const QString& sPorta)
    {
        TCfgImpMp cfg;
        cfg.sNome = s("BALCAO");
        cfg.sPorta = sPorta;
        cfg.iPulaLinhas = 3;
        EXPECT_EQ(ConfigsBematech::Salva(*b.dm, cfg), QString());
        return cfg.sNome;
    }
    // The requisition's data with a fixed printing moment and date, so the bytes keep.
    ReqProdImp::TDados dados(int k, ReqProdImp::TJanela j)
    {
        b.Sql(s("UPDATE TAB_REQ_PROD SET CM_DAT_REQ = DATE '2026-03-09' WHERE CM_COD_REQ = ?"), {k});
        ReqProdImp::TDados d = ReqProdImp::Carrega(*b.dm, k, j);
        d.impressao = QDateTime(QDate(2026, 3, 10), QTime(14, 5, 9));
        return d;
    }
};

} // namespace

// The roll's blocks: the item line's fields cut to their widths, a product without location
// told as each window tells it, a sale with no vehicle line.
TEST_F(TFixtureImpReqProd, BlocosDoRolo)
{
    const int k = TReqProd(*b.dm).Cria(os);
    const QStringList bl = ReqProdImp::BlocosBematech(dados(k, ReqProdImp::TJanela::Requisicao), ReqProdImp::TJanela::Requisicao);
    const QString texto = bl.join(QString());
    EXPECT_TRUE(texto.contains(s("[ ] 5,00 PC FO10 FILTRO DE OLEO MOTOR\n   Local: PRAT. 3\n")));
    EXPECT_TRUE(texto.contains(s("[ ] 2,50 UNI VL11 VELA\n   Local: ---\n")));
    EXPECT_TRUE(texto.contains(s("REFERENTE A OS:501\nVEICULO:GOL 1.0   PLACA:ABC1D23\n")));
    const QString ctr =
        ReqProdImp::BlocosBematech(dados(k, ReqProdImp::TJanela::Controle), ReqProdImp::TJanela::Controle).join(QString());
    EXPECT_TRUE(ctr.contains(s("[  ]2,50 UNI VL11 VELA\n   Local: Nao Definido\n")));

    baixa(k, {});
    const int kv = TReqProd(*b.dm).Cria(venda);
    const QString sv = ReqProdImp::BlocosDaruma(dados(kv, ReqProdImp::TJanela::Requisicao)).join(QString());
    EXPECT_TRUE(sv.contains(s("REFERENTE A VENDA:41")));
    EXPECT_FALSE(sv.contains(s("VEICULO:")));
}

// The three roll variants on a raw network printer, byte for byte.
TEST_F(TFixtureImpReqProd, RoloTemOsBytesGuardados)
{
    const int k = TReqProd(*b.dm).Cria(os);
    struct {
        ReqProdImp::TJanela janela;
        bool daruma;
        const char* arquivo;
    } casos[] = {
        {ReqProdImp::TJanela::Requisicao, false, "requisicao_bematech.bin"},
        {ReqProdImp::TJanela::Controle, false, "controle_bematech.bin"},
        {ReqProdImp::TJanela::Requisicao, true, "requisicao_daruma.bin"},
    };
    for (const auto& c : casos) {
        TImpressoraRede impressora;
        b.Sql(s("DELETE FROM TAB_CFG_IMP_MP"));
        const QString cfg = bematech(impressora.Caminho());
        b.inst.Escreve(s("DarumaFramework.ini"), impressora.Caminho().toLatin1() + "\r\n");
        const ReqProdImp::TDados d = dados(k, c.janela);
        ASSERT_TRUE(c.daruma ? ReqProdImp::ImprimeDaruma(*b.dm, d) : ReqProdImp::ImprimeBematech(*b.dm, d, c.janela, cfg))
            << b.msg.Textos().join(s(" | ")).toStdString();
        const QList<QByteArray> docs = impressora.Documentos();
        ASSERT_EQ(docs.size(), 1);
        ComparaGoldenCaixa(docs.at(0), s("requisicoes"), s(c.arquivo));
    }
}

// "Imprimir" of the window freezes the requisition only once it printed: with the printer off
// it stays "AB" (to be printed again), with the printer on it turns "RQ".
TEST_F(TFixtureImpReqProd, ImprimirComImpressoraDesligadaMantemEmAberto)
{
    b.Sql(s("INSERT INTO TAB_CAD_FUN (CM_COD_FUN, CM_NOM_FUN, CM_APL_FUN) VALUES (1, 'PEDRO SILVA', 'PEDRO')"));
    const int k = TReqProd(*b.dm).Cria(os);
    for (bool ligada : {false, true}) {
        b.Sql(s("DELETE FROM TAB_CFG_IMP_MP"));
        std::unique_ptr<TImpressoraRede> impressora;
        if (ligada)
            impressora = std::make_unique<TImpressoraRede>();
        const QString cfg = bematech(ligada ? impressora->Caminho() : ImpressoraDesligada());
        std::unique_ptr<QDialog> janela;
        auto* w = MostraJanela<TFrmReqProd>(janela, s("TFrmReqProd"), *b.dm, nullptr,
                                           {{"iCodOS", 1}, {"iNumOS", 501}, {"iCodVnd", -1}, {"iNumVnd", -1}, {"iCodCtrVec", 7},
                                            {"sVec", s("GOL 1.0")}, {"sPlaca", s("ABC1D23")}});
        ASSERT_TRUE(w);
        EXPECT_EQ(w->Atual(), k);
        w->RadBema->setChecked(true);
        w->CmbConfigMp->setCurrentIndex(w->CmbConfigMp->findText(cfg));
        b.msg.ditas.clear();
        b.msg.respostas = {true};
        w->BtnImp->click();
        EXPECT_EQ(TReqProd(*b.dm).Le(k)->sStatus, ligada ? kRequisitada : kAberta) << ligada;
        if (ligada) {
            EXPECT_EQ(impressora->Documentos().size(), 1);
        } else {
            ASSERT_FALSE(b.msg.ditas.isEmpty());
            EXPECT_TRUE(ultima().startsWith(s(ImpressoraBematech::kFalha))) << ultima().toStdString();
        }
    }
}

// The window opened on a document without requisition offers one; the write-off window writes
// the requisition off with who withdrew it.
TEST_F(TFixtureImpReqProd, JanelasCriamEBaixam)
{
    b.Sql(s("INSERT INTO TAB_CAD_FUN (CM_COD_FUN, CM_NOM_FUN, CM_APL_FUN) VALUES (1, 'PEDRO SILVA', 'PEDRO')"));
    b.Sql(s("INSERT INTO TAB_CAD_FUN (CM_COD_FUN, CM_NOM_FUN, CM_APL_FUN, CM_DAT_DEM) VALUES (2, 'ANTIGO', 'ANTIGO', DATE '2020-01-01')"));
    std::unique_ptr<QDialog> janela;
    b.msg.respostas = {true};
    auto* w = MostraJanela<TFrmReqProd>(janela, s("TFrmReqProd"), *b.dm, nullptr, {{"iCodVnd", 1}, {"iNumVnd", 41}});
    ASSERT_TRUE(w);
    ASSERT_GT(w->Atual(), 0);
    EXPECT_EQ(w->LblNumero->text(), s("41"));
    ASSERT_EQ(w->GrdItens->rowCount(), 1);
    w->GrdItens->item(0, 4)->setText(s("9"));
    QCoreApplication::processEvents();
    EXPECT_EQ(w->GrdItens->item(0, 4)->text(), s("3,00"));
    const int k = w->Atual();

    std::unique_ptr<QDialog> jb;
    auto* bx = MostraJanela<TFrmBaixaReqProd>(jb, s("TFrmBaixaReqProd"), *b.dm, nullptr, {{"iCodReq", k}});
    ASSERT_TRUE(bx);
    EXPECT_EQ(bx->CmbRetPor->count(), 2); // blank and the one active staff member
    bx->GrdItens->item(0, 4)->setText(s("2"));
    bx->CmbRetPor->setCurrentIndex(1);
    b.msg.ditas.clear();
    bx->BtnBaixar->click();
    EXPECT_EQ(ultima(), s("Requisição baixada com sucesso."));
    EXPECT_EQ(TReqProd(*b.dm).Le(k)->sRetPor, s("PEDRO"));
    EXPECT_DOUBLE_EQ(item(k, 10).dBax, 2);
}

// The page report: the requisition's header, its items with the whole description and "-" for a
// product without location; a sale's has no vehicle lines.
TEST_F(TFixtureImpReqProd, RelatorioDePagina)
{
    const int k = TReqProd(*b.dm).Cria(os);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(s("req.pdf"));
    auto r = ReqProdImp::RelatorioTinta(*b.dm, k);
    ASSERT_TRUE(r);
    ASSERT_TRUE(r->GeraPDF(pdf)) << r->Erro().toStdString();
    const QString texto = Pdf::Texto(pdf);
    for (const char* t : {"Requisição de Produtos:", "OS:501", "ANA BALCONISTA", "Veículo:", "GOL 1.0", "ABC1D23",
                          "FILTRO DE OLEO MOTOR 1.0 FLEX", "PRAT. 3", "Retirado por:", "Estoquista:", "Página: 1 de 1"})
        EXPECT_TRUE(texto.contains(s(t))) << t << "\n" << texto.toStdString();
    EXPECT_TRUE(texto.contains(s("VL11 VELA -")) || texto.contains(s("VELA\n-")) || texto.contains(s("VELA -")))
        << texto.toStdString();
    baixa(k, {});
    const int kv = TReqProd(*b.dm).Cria(venda);
    auto rv = ReqProdImp::RelatorioTinta(*b.dm, kv);
    ASSERT_TRUE(rv);
    const QString pdfv = dir.filePath(s("reqv.pdf"));
    ASSERT_TRUE(rv->GeraPDF(pdfv));
    const QString tv = Pdf::Texto(pdfv);
    EXPECT_TRUE(tv.contains(s("VENDA:41")));
    EXPECT_FALSE(tv.contains(s("Veículo:")));
}
