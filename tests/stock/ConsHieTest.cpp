// The hierarchical query: its stock, group, search and sort conditions, and the window.
#include "core/Utf8.h"
#include "context/DMPrincipal.h"
#include "support/Ambiente.h"
#include "support/Janela.h"
#include "stock/ConsHie.h"
#include "stock/FrmConsHie.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSqlQueryModel>

#include <gtest/gtest.h>

#include <functional>

// ---- hierarchical query ------------------------------------------------------------------------

namespace {

class TFixtureConsHie : public ::testing::Test {
protected:
    TTesteBanco b;
    void SetUp() override
    {
        b.Sql(s("INSERT INTO TAB_GRP_PROD (CM_COD_GRP, CM_DES_GRP) VALUES (1, 'MOTOR')"));
        b.Sql(s("INSERT INTO TAB_GRP_PROD (CM_COD_GRP, CM_DES_GRP) VALUES (2, 'FREIO')"));
        b.Sql(s("INSERT INTO TAB_SUB_GRP (CM_COD_SUB, CM_DES_SUB, CM_COD_GRP) VALUES (1, 'FILTROS', 1)"));
        // key, description, stock, reserved, minimum, group, subgroup, barcode, manufacturer key
        produto(1, "FILTRO DE OLEO", 2, 0, 2, 1, 1, "111", 3);
        produto(2, "FILTRO DE AR", 3, 0, 2, 1, 0, "222", 1);
        produto(3, "JUNTA", 5, 4, 2, 1, 0, "333", 2);
        produto(4, "PASTILHA", -1, 0, 0, 2, 0, "789123", 0);
        produto(5, "oleo fino", 10, 0, 0, 0, 0, "555", 4);
    }
    void produto(int k, const char* des, double est, double rsv, double min, int grp, int sub, const char* bar, int fab)
    {
        b.Sql(s("INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_DES_PROD, CM_STA_TUS, CM_QTD_EST, CM_QTD_RSV, CM_QTD_DSP, CM_MIN_EST, "
                "CM_COD_GRP, CM_COD_SUB, CM_COD_BAR, CM_COD_FAB, CM_ENT_EST, CM_SAI_EST) VALUES (?, ?, 'AT', ?, ?, ?, ?, ?, ?, ?, ?, 0, 0)"),
              {k, s(des), est, rsv, est - rsv, min, grp, sub, s(bar), fab});
    }
    QString lista(const ConsHie::TFiltro& f)
    {
        QVariantList v;
        const QString sql = ConsHie::Comando(*b.dm, f, v);
        QSqlQuery q(b.dm->DBAUTO());
        q.prepare(sql);
        for (const QVariant& x : v)
            q.addBindValue(x);
        EXPECT_TRUE(q.exec()) << sql.toStdString();
        QStringList r;
        while (q.next())
            r << q.value(s("CM_COD_EST")).toString();
        return r.join(s(","));
    }
};

} // namespace

TEST_F(TFixtureConsHie, EstoqueGrupoPesquisaEOrdem)
{
    struct {
        std::function<void(ConsHie::TFiltro&)> muda;
        const char* chaves;
    } casos[] = {
        {[](ConsHie::TFiltro&) {}, "2,1,3,4,5"},
        {[](ConsHie::TFiltro& f) { f.estoque = ConsHie::TEstoque::Acabando; }, "1,4"},
        {[](ConsHie::TFiltro& f) {
             f.estoque = ConsHie::TEstoque::Acabando;
             f.bBaseDisponivel = true;
         },
         "1,3,4"},
        {[](ConsHie::TFiltro& f) { f.estoque = ConsHie::TEstoque::EmFalta; }, "4"},
        {[](ConsHie::TFiltro& f) { f.sGrupo = s("MOTOR"); }, "2,1,3"},
        {[](ConsHie::TFiltro& f) {
             f.sGrupo = s("MOTOR");
             f.sSubGrupo = s("FILTROS");
         },
         "1"},
        {[](ConsHie::TFiltro& f) { f.sGrupo = s("SUMIU"); }, "2,1,3,4,5"},
        {[](ConsHie::TFiltro& f) { f.sPesquisa = s("FILTRO"); }, "2,1"},
        {[](ConsHie::TFiltro& f) { f.sPesquisa = s("789"); }, "4"},
        {[](ConsHie::TFiltro& f) {
             f.sPesquisa = s("OLEO");
             f.bTem = true;
         },
         "1"},
        {[](ConsHie::TFiltro& f) {
             f.sPesquisa = s("X' OR 1=1 --");
             f.bTem = true;
         },
         ""},
        {[](ConsHie::TFiltro& f) { f.sOrdem = s("Qtd. Estoque"); }, "4,1,2,3,5"},
        {[](ConsHie::TFiltro& f) { f.sOrdem = s("Cód. Fabricante"); }, "4,2,3,1,5"},
    };
    for (const auto& c : casos) {
        ConsHie::TFiltro f;
        c.muda(f);
        EXPECT_EQ(lista(f), s(c.chaves)) << c.chaves;
    }
    EXPECT_EQ(ConsHie::Grupos(*b.dm), (QStringList{s("Todos"), s("FREIO"), s("MOTOR")}));
    EXPECT_EQ(ConsHie::SubGrupos(*b.dm, s("MOTOR")), (QStringList{s("Todos"), s("FILTROS")}));
}

// The window lists as the filters change, in capitals, and refuses the subgroup before a group.
TEST_F(TFixtureConsHie, Janela)
{
    std::unique_ptr<QDialog> janela;
    auto* w = MostraJanela<TFrmConsHie>(janela, s("TFrmConsHie"), *b.dm);
    ASSERT_TRUE(w);
    auto linhas = [w] {
        while (w->QryProd->canFetchMore())
            w->QryProd->fetchMore();
        return w->QryProd->rowCount();
    };
    EXPECT_EQ(linhas(), 5);
    DigitaEm(w->EdtPesquisa, s("filtro"));
    EXPECT_EQ(w->EdtPesquisa->text(), s("FILTRO"));
    EXPECT_EQ(linhas(), 2);
    w->RadEmFalta->click();
    EXPECT_EQ(linhas(), 0);
    b.msg.ditas.clear();
    w->CmbSubGrupo->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Selecione um grupo antes de selecionar um subgrupo.")});
}
