// The requisition control's filter over a small fixture: status, numbers, people, period.
#include "core/Utf8.h"
#include "context/DMPrincipal.h"
#include "support/Ambiente.h"
#include "support/Janela.h"
#include "devices/ComunicImpressorasMP.h"
#include "devices/ConfigsBematech.h"
#include "purchasing/CtrReqProd.h"
#include "purchasing/FrmCtrReqProd.h"
#include "purchasing/ReqProd.h"
#include "support/ImpressoraRede.h"

#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Seeds orders, sales and requisitions by SQL, then checks the requisition control first through
// its filter alone and then through its window with a test printer. A filter result is compared as
// one string: colunaCtrEst takes one column from the rows and trims each value, and the test joins
// them with commas, so a wrong order fails just as a missing row does. Messages are read from the
// log in TTesteBanco, which is cleared before a step so that an earlier message can't be taken for
// a new one.
QStringList colunaCtrEst(const QList<QVariantMap>& l, const char* coluna)
{
    QStringList r;
    for (const QVariantMap& m : l)
        r << m.value(s(coluna)).toString().trimmed();
    return r;
}

} // namespace

// ---- requisition control -------------------------------------------------------------------

// Status, number, order number (orders only: a budget's number finds nothing), people and the
// period on either date.
TEST(CtrReqProd, FiltraPorSituacaoNumerosPessoasEPeriodo)
{
    TTesteBanco b;
    b.Sql(s("INSERT INTO TAB_CAD_OS (CM_COD_OS, CM_TIP, CM_NUM_OS, CM_STA_TUS) VALUES (1, 'OS', 501, 'EM ABERTO')"));
    b.Sql(s("INSERT INTO TAB_CAD_OS (CM_COD_OS, CM_TIP, CM_NUM_OS, CM_STA_TUS) VALUES (2, 'OC', 777, 'EM ABERTO')"));
    // -1 stands for no order or no sale. Requisition 3 was asked for on 10 February and settled on
    // 3 March, so within March it shows which of the two dates the filter reads.
    const char* linhas[] = {
        "(1, DATE '2026-03-02', 1, 501, -1, -1, 'ANA', 'AB', NULL, NULL, NULL)",
        "(2, DATE '2026-03-05', -1, -1, 9, 41, 'BETO', 'RQ', NULL, NULL, NULL)",
        "(3, DATE '2026-02-10', 1, 501, -1, -1, 'ANA', 'BX', 'PEDRO', 'CARLA', DATE '2026-03-03')",
        "(4, DATE '2026-03-06', 2, 777, -1, -1, 'ANA', 'RQ', NULL, NULL, NULL)",
    };
    for (const char* l : linhas)
        b.Sql(s("INSERT INTO TAB_REQ_PROD (CM_COD_REQ, CM_DAT_REQ, CM_COD_OS, CM_NUM_OS, CM_COD_VND, CM_NUM_VND, CM_NOM_USR_REQ, "
                "CM_STA_TUS, CM_RET_POR, CM_NOM_USR_BAX, CM_DAT_BAX) VALUES ")
              + s(l));
    CtrReqProd::TCtrReqProd ctr(*b.dm);
    auto filtro = [] {
        CtrReqProd::TFiltro f;
        f.situacao = CtrReqProd::TSituacao::Todas;
        f.de = QDate(2026, 3, 1);
        f.ate = QDate(2026, 3, 31);
        return f;
    };
    // Each case changes a new base filter and gives the expected keys, newest request first: 4 (6
    // March), 2 (5 March), 1 (2 March), then 3 (10 February). A refused order number, such as 777
    // or 5x, raises its message and leaves the list as if no number had been typed.
    struct {
        std::function<void(CtrReqProd::TFiltro&)> muda;
        const char* chaves;
        const char* diz;
    } casos[] = {
        {[](CtrReqProd::TFiltro&) {}, "4,2,1", ""},
        {[](CtrReqProd::TFiltro& f) { f.situacao = CtrReqProd::TSituacao::Requisitadas; }, "4,2", ""},
        {[](CtrReqProd::TFiltro& f) { f.bIgnorarPeriodo = true; }, "4,2,1,3", ""},
        {[](CtrReqProd::TFiltro& f) { f.bDataBaixa = true; }, "3", ""},
        {[](CtrReqProd::TFiltro& f) { f.sNumReq = s(" 2 "); }, "2", ""},
        {[](CtrReqProd::TFiltro& f) { f.sNumOs = s("501"); }, "1", ""},
        {[](CtrReqProd::TFiltro& f) { f.sNumOs = s("777"); }, "4,2,1", "Nenhuma OS encontrada com esse número."},
        {[](CtrReqProd::TFiltro& f) { f.sNumOs = s("5x"); }, "4,2,1", "Número da OS digitado de forma incorreta."},
        {[](CtrReqProd::TFiltro& f) { f.sRequerente = s("BETO"); }, "2", ""},
        {[](CtrReqProd::TFiltro& f) {
             // Requisition 3 is the one PEDRO picked up, and its request date lies before the
             // period, so without this the result would be empty.
             f.bIgnorarPeriodo = true;
             f.sRetiradaPor = s("PEDRO");
         },
         "3", ""},
    };
    for (const auto& c : casos) {
        CtrReqProd::TFiltro f = filtro();
        c.muda(f);
        b.msg.ditas.clear();
        const QList<QVariantMap> r = ctr.Filtra(f);
        EXPECT_EQ(colunaCtrEst(r, "CM_COD_REQ").join(s(",")), s(c.chaves)) << c.chaves;
        // An empty log is read as an empty text, so a case expecting no message also fails when
        // one appears.
        EXPECT_EQ(b.msg.ditas.isEmpty() ? QString() : b.msg.ditas.last().texto, s(c.diz)) << c.chaves;
    }
    const QList<QVariantMap> todas = ctr.Filtra(*std::make_unique<CtrReqProd::TFiltro>(filtro()));
    // NUMERO holds the order's number or, for a requisition made for a sale, the sale's:
    // requisition 2 gives 41.
    EXPECT_EQ(colunaCtrEst(todas, "NUMERO").join(s(",")), s("777,41,501"));
    EXPECT_EQ(colunaCtrEst(todas, "SITUACAO").join(s(",")), s("REQUISITADO,REQUISITADO,EM ABERTO"));
    EXPECT_EQ(ctr.Nomes(s("CM_NOM_USR_REQ")), (QStringList{s("Todos"), s("ANA"), s("BETO")}));
    EXPECT_EQ(ctr.Nomes(s("CM_RET_POR")), (QStringList{s("Todos"), s("PEDRO")}));
}


// The control reprints only a requisition marked "REQUISITADA", and the reprint leaves it so.
TEST(CtrReqProd, JanelaReimprimeSoRequisitadas)
{
    TTesteBanco b;
    ImpressoraBematech::EsperaNovaTentativa = 0;
    b.Sql(s("INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_DES_PROD, CM_STA_TUS, CM_ENT_EST, CM_SAI_EST, CM_QTD_EST, CM_QTD_RSV, "
            "CM_QTD_DSP) VALUES (1, 'PASTILHA', 'AT', 10, 0, 10, 0, 10)"));
    b.Sql(s("INSERT INTO TAB_VND_BAL (CM_COD_VND, CM_NUM_ORC, CM_TIPO, CM_STA_TUS) VALUES (1, 41, 'VENDA', 'EM ABERTO')"));
    b.Sql(s("INSERT INTO TAB_ITE_VND (CM_COD_ITE_VND, CM_COD_VND, CM_TIP, CM_COD_EST, CM_QTD_ITE, CM_COD_ITE, CM_DES_ITE) "
            "VALUES (1, 1, 'RS', 1, 2, 'P1', 'PASTILHA')"));
    ReqProd::TDocumento venda;
    venda.iCodVnd = 1;
    venda.iNumVnd = 41;
    const int k = ReqProd::TReqProd(*b.dm).Cria(venda);
    ASSERT_GT(k, 0);
    // Its path becomes the port of the saved printer setup, so what the window prints can be read
    // back below.
    TImpressoraRede impressora;
    TCfgImpMp cfg;
    cfg.sNome = s("BALCAO");
    cfg.sPorta = impressora.Caminho();
    ASSERT_EQ(ConfigsBematech::Salva(*b.dm, cfg), QString());

    std::unique_ptr<QDialog> janela;
    auto* w = MostraJanela<TFrmCtrReqProd>(janela, s("TFrmCtrReqProd"), *b.dm);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->Atual(), 0); // "Requisitadas": the open one is not listed
    // The refusal can be tested only with a current requisition, and the open one is listed under
    // "Todas".
    w->RadTodas->click();
    ASSERT_EQ(w->Atual(), k);
    w->RadBema->setChecked(true);
    w->CmbConfigMp->setCurrentIndex(w->CmbConfigMp->findText(s("BALCAO")));
    b.msg.ditas.clear();
    w->btnimp->click();
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Você só pode imprimir requisições marcadas como \"REQUISITADA\".")});
    ASSERT_TRUE(ReqProd::TReqProd(*b.dm).MarcaRequisitada(k));
    // The status was changed outside the window; this click makes it list again.
    w->RadRequisitadas->click();
    ASSERT_EQ(w->Atual(), k);
    b.msg.ditas.clear();
    w->btnimp->click();
    const QList<QByteArray> docs = impressora.Documentos();
    // The count covers both clicks on print, so it also shows that the refused one sent nothing.
    ASSERT_EQ(docs.size(), 1);
    EXPECT_TRUE(docs.at(0).contains("[  ]2,00"));
    EXPECT_TRUE(docs.at(0).contains("REFERENTE A VENDA:41"));
    EXPECT_EQ(ReqProd::TReqProd(*b.dm).Le(k)->sStatus, ReqProd::kRequisitada);
    ImpressoraBematech::EsperaNovaTentativa = 1000;
}
