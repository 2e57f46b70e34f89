// NCM and CFOP by product group, and the standard NCM: the active products of a group (all its
// subgroups) or of the whole catalogue changed, the whole catalogue only after its backup (a failed
// backup changing nothing), the CFOP's checks in their order, a product keeping one row per CFOP,
// and the standards saved per subgroup.
#include "taxes/FrmNCMGrupo.h"
#include "taxes/FrmPadraoNCM.h"
#include "taxes/NCMGrupo.h"

#include "core/Utf8.h"
#include "support/Ambiente.h"
#include "support/Janela.h"

#include <QAction>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include <gtest/gtest.h>

namespace {

class NCMGrupo : public ::testing::Test {
protected:
    TTesteBanco b;

    void SetUp() override
    {
        b.Sql(s("INSERT INTO TAB_GRP_PROD (CM_COD_GRP, CM_DES_GRP) VALUES (10, 'FREIOS')"));
        b.Sql(s("INSERT INTO TAB_GRP_PROD (CM_COD_GRP, CM_DES_GRP) VALUES (20, 'MOTOR')"));
        b.Sql(s("INSERT INTO TAB_SUB_GRP (CM_COD_SUB, CM_DES_SUB, CM_COD_GRP) VALUES (11, 'PASTILHAS', 10)"));
        b.Sql(s("INSERT INTO TAB_SUB_GRP (CM_COD_SUB, CM_DES_SUB, CM_COD_GRP) VALUES (12, 'DISCOS', 10)"));
        // key, description, group, subgroup, status
        const struct {
            int cod;
            const char* des;
            QVariant grp, sub;
            const char* sta;
        } produtos[] = {
            {1, "PASTILHA DIANTEIRA", 10, 11, "AT"}, {2, "DISCO VENTILADO", 10, 12, "AT"}, {3, "FLUIDO DOT4", 10, QVariant(), nullptr},
            {4, "PASTILHA ANTIGA", 10, 11, "IN"},    {5, "JUNTA DO CABECOTE", 20, QVariant(), "AT"},
        };
        for (const auto& p : produtos)
            b.Sql(s("INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_DES_PROD, CM_COD_GRP, CM_COD_SUB, CM_STA_TUS, CM_NCM) VALUES "
                    "(?, ?, ?, ?, ?, '11111111')"),
                  {p.cod, s(p.des), p.grp, p.sub, p.sta ? QVariant(s(p.sta)) : QVariant()});
    }
    QString ncms()
    {
        QStringList r;
        for (int i = 1; i <= 5; ++i)
            r << b.Valor(s("SELECT CM_NCM FROM TAB_CAD_PROD WHERE CM_COD_EST = ?"), {i}).toString();
        return r.join(QLatin1Char(' '));
    }
};

TEST_F(NCMGrupo, TheNcmGoesToTheActiveProductsTheListsChose)
{
    const struct {
        const char* grupo;
        const char* sub;
        bool backup; // asked and made
        const char* depois;
    } casos[] = {
        {"FREIOS", "Todos", false, "87083090 87083090 87083090 11111111 11111111"},
        {"FREIOS", "DISCOS", false, "11111111 87083090 11111111 11111111 11111111"},
        {"NAO EXISTE", "Todos", true, "87083090 87083090 87083090 11111111 87083090"}, // the whole catalogue too
        {"Todos", "Todos", true, "87083090 87083090 87083090 11111111 87083090"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(s("%1 / %2").arg(s(c.grupo), s(c.sub)).toStdString());
        b.Sql(s("UPDATE TAB_CAD_PROD SET CM_NCM = '11111111'"));
        TNCMGrupo ncm(*b.dm);
        int backups = 0;
        ncm.FazBackup = [&](const QString& arquivo, QString&) {
            EXPECT_EQ(QFileInfo(arquivo).fileName(), s("BeforeNCM.FBK"));
            ++backups;
            return true;
        };
        b.msg.ditas.clear();
        b.msg.respostas = {true};
        EXPECT_TRUE(ncm.Salva(s(c.grupo), s(c.sub), s("87083090"), 3).bGravou);
        EXPECT_EQ(backups, c.backup ? 1 : 0);
        EXPECT_EQ(b.msg.ditas.size(), c.backup ? 1 : 0); // the question of the whole catalogue
        EXPECT_EQ(ncms(), s(c.depois));
    }
}

TEST_F(NCMGrupo, TheNcmChecksAndANoToTheWholeCatalogueChangeNothing)
{
    TNCMGrupo ncm(*b.dm);
    int backups = 0;
    ncm.FazBackup = [&](const QString&, QString&) {
        ++backups;
        return true;
    };
    const struct {
        const char* grupo;
        const char* ncm;
        int naLista;
        const char* aviso;
        const char* foco;
    } recusas[] = {
        {"FREIOS", "87083090", 0, "Nenhum produto selecionado.", ""},
        {"FREIOS", "   ", 3, "Necessário preencher o campo: DEFINA O NCM.", "EdtNCM"},
        {"FREIOS", "870830901", 3, "O NCM deve conter no máximo 8 caracteres.", "EdtNCM"},
        // the question of the whole catalogue answered No
        {"Todos", "87083090", 4, "ATENÇÃO!\rVocê está definindo esse NCM para TODOS OS PRODUTOS cadastrados no sistema.\rDeseja "
                                 "continuar?",
         ""},
    };
    for (const auto& r : recusas) {
        SCOPED_TRACE(r.aviso);
        b.msg.ditas.clear();
        b.msg.respostas = {false};
        const TRespostaGrupo resp = ncm.Salva(s(r.grupo), s("Todos"), s(r.ncm), r.naLista);
        EXPECT_FALSE(resp.bGravou);
        ASSERT_EQ(b.msg.ditas.size(), 1);
        EXPECT_EQ(b.msg.ditas.first().texto, s(r.aviso));
        EXPECT_EQ(resp.sFoco, s(r.foco));
    }
    EXPECT_EQ(backups, 0);
    EXPECT_EQ(ncms(), s("11111111 11111111 11111111 11111111 11111111"));
}

TEST_F(NCMGrupo, TheWholeCatalogueChangesOnlyOnceItsBackupIsMade)
{
    TNCMGrupo ncm(*b.dm);
    ncm.FazBackup = [](const QString&, QString& erro) {
        erro = s("disco cheio");
        return false;
    };
    b.msg.respostas = {true};
    EXPECT_FALSE(ncm.Salva(s("Todos"), s("Todos"), s("87083090"), 4).bGravou);
    EXPECT_EQ(ncms(), s("11111111 11111111 11111111 11111111 11111111"));
    ASSERT_FALSE(b.msg.ditas.isEmpty());
    EXPECT_EQ(b.msg.ditas.constLast().tipo, TTipoMensagem::Erro);
    EXPECT_TRUE(b.msg.ditas.constLast().texto.contains(s("disco cheio")));

    // The engine's own backup service writes the file beside the executable.
    TNCMGrupo real(*b.dm);
    b.msg.respostas = {true};
    EXPECT_TRUE(real.Salva(s("Todos"), s("Todos"), s("22030000"), 4).bGravou);
    EXPECT_TRUE(b.inst.Existe(s("BeforeNCM.FBK")));
    EXPECT_EQ(ncms(), s("22030000 22030000 22030000 11111111 22030000"));
}

TEST_F(NCMGrupo, TheCfopChecksComeInTheirOrderAndAProductKeepsOneRowPerCfop)
{
    TCFOPGrupo cfop(*b.dm);
    const struct {
        const char* cfop;
        const char* descricao;
        int naLista;
        const char* aviso;
        const char* foco;
        bool limpa;
    } recusas[] = {
        {"5102", "VENDA", 0, "Nenhum produto selecionado.", "", false},
        {"  ", "VENDA", 3, "Necessário preencher o campo: CFOP.", "EdtCFOP", false},
        {"510", "VENDA", 3, "O CFOP deve conter 4 caracteres.", "EdtCFOP", true},
        {"51A2", "VENDA", 3, "O CFOP deve conter apenas números.", "EdtCFOP", true},
        {"5102", " ", 3, "A descrição do CFOP deve ser informada.", "EdtDescricaoCFOP", false},
    };
    for (const auto& r : recusas) {
        SCOPED_TRACE(r.aviso);
        b.msg.ditas.clear();
        const TRespostaGrupo resp = cfop.Salva(s("FREIOS"), s("Todos"), s(r.cfop), s(r.descricao), r.naLista);
        EXPECT_FALSE(resp.bGravou);
        ASSERT_EQ(b.msg.ditas.size(), 1);
        EXPECT_EQ(b.msg.ditas.first().texto, s(r.aviso));
        EXPECT_EQ(resp.sFoco, s(r.foco));
        EXPECT_EQ(resp.bLimpa, r.limpa);
    }
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_CFOP_PROD")).toInt(), 0);
    // On an empty CFOP table the three active products of the group get one row each.
    const TRespostaGrupo feito = cfop.Salva(s("FREIOS"), s("Todos"), s("5102"), s("VENDA"), 3);
    EXPECT_TRUE(feito.bGravou);
    EXPECT_EQ(feito.iLinhas, 3);
    EXPECT_EQ(b.Valor(s("SELECT LIST(CM_COD_EST || CM_CFOP || CM_CFOP_PDR, ' ') FROM (SELECT * FROM TAB_CFOP_PROD "
                        "ORDER BY CM_COD_EST)"))
                  .toString(),
              s("15102N 25102N 35102N"));
    // Again, and for the whole catalogue: only the product without it gets a row.
    EXPECT_EQ(cfop.Salva(s("Todos"), s("Todos"), s("5102"), s("VENDA"), 4).iLinhas, 1);
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_CFOP_PROD WHERE CM_CFOP = '5102'")).toInt(), 4);
}

TEST_F(NCMGrupo, TheStandardsAreSavedPerSubgroup)
{
    b.Sql(s("INSERT INTO TAB_GRP_PROD (CM_COD_GRP, CM_DES_GRP) VALUES (30, 'ACESSORIOS')"));
    TPadraoNCM pdr(*b.dm);
    const auto padroes = [&] {
        return b.Valor(s("SELECT LIST(CM_COD_GRP || '/' || CM_COD_SUB || '/' || COALESCE(CM_DES_SUB, '') || '/' || CM_NCM, "
                         "' ') FROM (SELECT * FROM TAB_NCM_PDR ORDER BY CM_COD_NCM_PDR)"))
            .toString();
    };
    EXPECT_TRUE(pdr.Salva(s("FREIOS"), s("PASTILHAS"), s("87083010")).bGravou);
    EXPECT_EQ(padroes(), s("10/11/PASTILHAS/87083010"));
    // No subgroup chosen and Yes: the subgroup without a standard gets one, the other keeps its own.
    b.msg.respostas = {true};
    const TRespostaGrupo todos = pdr.Salva(s("FREIOS"), s("Todos"), s("87083090"));
    EXPECT_EQ(todos.iLinhas, 1);
    EXPECT_EQ(padroes(), s("10/11/PASTILHAS/87083010 10/12/DISCOS/87083090"));
    // No: told to choose one, nothing saved.
    b.msg.ditas.clear();
    b.msg.respostas = {false};
    EXPECT_FALSE(pdr.Salva(s("FREIOS"), s("Todos"), s("87083090")).bGravou);
    EXPECT_EQ(b.msg.ditas.constLast().texto, s("Selecione um Subgrupo para definir o padrão."));
    // A group without subgroups saved twice: two standards of subgroup 0.
    EXPECT_TRUE(pdr.Salva(s("ACESSORIOS"), s("Todos"), s("39269090")).bGravou);
    EXPECT_TRUE(pdr.Salva(s("ACESSORIOS"), s("Todos"), s("39269090")).bGravou);
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_NCM_PDR WHERE CM_COD_GRP = 30 AND CM_COD_SUB = 0")).toInt(), 2);
    EXPECT_EQ(b.Valor(s("SELECT MAX(CM_DES_GRP) FROM TAB_NCM_PDR WHERE CM_COD_GRP = 10")).toString(), s("FREIOS"));
    // The checks before anything is saved.
    b.msg.ditas.clear();
    EXPECT_EQ(pdr.Salva(s("Todos"), s("Todos"), s("1")).sFoco, s("CmbGrupo"));
    EXPECT_EQ(pdr.Salva(s("FREIOS"), s("Todos"), s(" ")).sFoco, s("EdtNCM"));
    EXPECT_EQ(b.msg.Textos(), (QStringList{s("Necessário selecionar um GRUPO."), s("Necessário preencher o campo: DEFINA O NCM.")}));
    // Deleting all asks first.
    QList<int> chaves;
    for (const QString& k : b.Valor(s("SELECT LIST(CM_COD_NCM_PDR) FROM TAB_NCM_PDR")).toString().split(QLatin1Char(',')))
        chaves << k.toInt();
    b.msg.respostas = {false};
    EXPECT_FALSE(pdr.ExcluiTodos(chaves));
    b.msg.respostas = {true};
    EXPECT_TRUE(pdr.ExcluiTodos(chaves));
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_NCM_PDR")).toInt(), 0);
}

// "Excluir todos da grade" deletes the standards the grid shows: one another station saved after
// the grid was read stays, and is shown once the grid is read again.
TEST_F(NCMGrupo, DeletingAllOfTheGridKeepsAStandardSavedElsewhereSinceItWasRead)
{
    TPadraoNCM outra(*b.dm);
    ASSERT_TRUE(outra.Salva(s("FREIOS"), s("PASTILHAS"), s("87083010")).bGravou);
    std::unique_ptr<QDialog> janela;
    auto* w = MostraJanela<TFrmPadraoNCM>(janela, s("TFrmPadraoNCM"), *b.dm);
    ASSERT_NE(w, nullptr);
    auto* grade = AchaControle<QTableView>(w, "DBGrid1");
    ASSERT_EQ(grade->model()->rowCount(), 1);
    ASSERT_TRUE(outra.Salva(s("FREIOS"), s("DISCOS"), s("87083090")).bGravou);
    b.msg.respostas = {false};
    AchaControle<QAction>(w, "Excluirtodosdagrade1")->trigger();
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_NCM_PDR")).toInt(), 2);
    b.msg.respostas = {true};
    AchaControle<QAction>(w, "Excluirtodosdagrade1")->trigger();
    EXPECT_EQ(b.Valor(s("SELECT LIST(CM_NCM) FROM TAB_NCM_PDR")).toString(), s("87083090"));
    EXPECT_EQ(grade->model()->rowCount(), 1);
}

TEST_F(NCMGrupo, TheWindowListsTheGroupAndStartsAgainAfterSavingANewOne)
{
    std::unique_ptr<QDialog> janela;
    auto* w = MostraJanela<TFrmNCMGrupo>(janela, s("TFrmNCMGrupo"), *b.dm);
    ASSERT_NE(w, nullptr);
    auto* grade = AchaControle<QTableView>(w, "DBGrid1");
    EXPECT_EQ(grade->model()->rowCount(), 4); // every active product
    auto* grupo = AchaControle<QComboBox>(w, "CmbGrupo");
    const int freios = grupo->findText(s("FREIOS"));
    ASSERT_GE(freios, 0);
    grupo->setCurrentIndex(freios);
    emit grupo->activated(freios);
    EXPECT_EQ(grade->model()->rowCount(), 3);
    DigitaEm(AchaControle<QLineEdit>(w, "EdtNCM"), s("87083090"));
    AchaControle<QPushButton>(w, "cxButton2")->click();
    EXPECT_EQ(ncms(), s("87083090 87083090 87083090 11111111 11111111"));
    EXPECT_EQ(grupo->currentText(), s("Todos"));
    EXPECT_TRUE(AchaControle<QLineEdit>(w, "EdtNCM")->text().isEmpty());
    EXPECT_EQ(grade->model()->rowCount(), 4);
}

} // namespace
