// The small tax registers per state and the units: the standard FCP (0 to 100 on the exact
// hundredths, the state never typed over, the pending changes of each grid), the standard
// interstate ICMS (a list choice stored at once, only the lists' values) and the units register
// (its checks in order, repeated descriptions as the system allows them).
#include "core/Dinheiro.h"
#include "core/Utf8.h"
#include "ui/FrmCadastro.h"
#include "support/Ambiente.h"
#include "taxes/FrmCadUnidades.h"
#include "taxes/FrmFCPpadrao.h"
#include "taxes/FrmICMSInterPadrao.h"
#include "taxes/TabelasUF.h"
#include "taxes/Unidades.h"

#include <QComboBox>
#include <QPushButton>
#include <QTableView>

#include <gtest/gtest.h>

namespace {

qint64 centesimosTabelasUF(const QVariant& v)
{
    return TCentavos::DeColuna(v).Centavos();
}

// ---- FCP -----------------------------------------------------------------------------------------

TEST(FcpPadrao, AceitaDeZeroACemNosCentesimosExatos)
{
    TTesteBanco b;
    const struct {
        const char* digitado;
        bool aceito;
        qint64 guardado;
    } casos[] = {
        {"0", true, 0},          {"100", true, 10000},  {"100,00", true, 10000}, {"2,5", true, 250},
        {"100,01", false, 0},    {"-0,01", false, 0},   {"abc", false, 0},       {"", false, 0},
        {"100,004", true, 10000}, // the column keeps two decimals: this is 100,00
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.digitado);
        b.Sql(s("UPDATE TAB_FCP_UF SET CM_FCP = 0"));
        b.msg.ditas.clear();
        TFcpPadrao f(*b.dm);
        f.Abre();
        ASSERT_EQ(f.Linhas(0).value(0).sUF, s("AC"));
        f.Define(0, 0, s(c.digitado));
        EXPECT_EQ(f.Salva(0), c.aceito);
        EXPECT_EQ(centesimosTabelasUF(b.Valor(s("SELECT CM_FCP FROM TAB_FCP_UF WHERE CM_UF = 'AC'"))), c.guardado);
        if (c.aceito) {
            EXPECT_TRUE(b.msg.ditas.isEmpty());
            EXPECT_FALSE(f.Pendente(0));
        } else {
            EXPECT_EQ(b.msg.Textos(), QStringList{s("O valor digitado não é válido!")});
            EXPECT_EQ(b.msg.ditas.value(0).titulo, s("Aviso"));
            EXPECT_TRUE(f.Pendente(0)); // the typed value stays to be corrected
        }
    }
}

// Three grids of nine states each; the state is read-only in all three; "Cancelar" drops the
// pending changes of the second and third grids at once; Enter posts the grid being edited.
TEST(FcpPadrao, JanelaTresGradesUFSomenteLeituraECancelarDescartaAsDuas)
{
    TTesteBanco b;
    TFrmFCPpadrao w(*b.dm);
    EXPECT_EQ(w.windowTitle(), s("CADASTRO DE FCP PADRÃO"));
    const QStringList primeiros = {s("AC"), s("MA"), s("RJ")}, ultimos = {s("GO"), s("PR"), s("TO")};
    for (int g = 0; g < TFcpPadrao::kGrades; ++g) {
        TModeloFcp* m = w.Modelo(g);
        ASSERT_EQ(m->rowCount(), 9);
        EXPECT_EQ(m->index(0, 0).data().toString(), primeiros[g]);
        EXPECT_EQ(m->index(8, 0).data().toString(), ultimos[g]);
        for (int r = 0; r < 9; ++r) {
            EXPECT_FALSE(m->flags(m->index(r, 0)) & Qt::ItemIsEditable);
            EXPECT_FALSE(m->setData(m->index(r, 0), s("XX")));
            EXPECT_TRUE(m->flags(m->index(r, 1)) & Qt::ItemIsEditable);
        }
    }
    EXPECT_FALSE(w.BtnSalvar->isEnabled());
    w.Modelo(1)->setData(w.Modelo(1)->index(0, 1), s("2"));
    w.Modelo(2)->setData(w.Modelo(2)->index(8, 1), s("3"));
    EXPECT_TRUE(w.BtnSalvar->isEnabled());
    EXPECT_TRUE(w.BtnCancelar->isEnabled());
    w.BtnCancelar->click();
    EXPECT_FALSE(w.Logica().AlgumPendente());
    EXPECT_EQ(w.Modelo(2)->index(8, 1).data().toString(), s("0,00"));
    EXPECT_FALSE(w.BtnSalvar->isEnabled());
    EXPECT_EQ(b.Valor(s("SELECT SUM(CM_FCP) FROM TAB_FCP_UF")).toDouble(), 0.0);

    // "Salvar" posts each grid with a change; a refused one keeps its change.
    w.Modelo(0)->setData(w.Modelo(0)->index(1, 1), s("1,5"));
    w.Modelo(2)->setData(w.Modelo(2)->index(0, 1), s("101"));
    w.BtnSalvar->click();
    EXPECT_EQ(centesimosTabelasUF(b.Valor(s("SELECT CM_FCP FROM TAB_FCP_UF WHERE CM_UF = 'AL'"))), 150);
    EXPECT_EQ(centesimosTabelasUF(b.Valor(s("SELECT CM_FCP FROM TAB_FCP_UF WHERE CM_UF = 'RJ'"))), 0);
    EXPECT_TRUE(w.Logica().Pendente(2));
    EXPECT_FALSE(w.Logica().Pendente(0));

    // Closing asks about the grid still pending; "Não" drops it.
    w.show();
    b.msg.ditas.clear();
    b.msg.respostas = {false};
    w.reject();
    EXPECT_EQ(b.msg.Textos(), QStringList{s("As alterações não foram salvar.\rDeseja salvar?")});
    EXPECT_FALSE(w.isVisible());
    EXPECT_FALSE(w.Logica().AlgumPendente());
}

// ---- interstate ICMS -------------------------------------------------------------------------------

// Choosing "7%" in the rate list stores 7 at once; the sharing list stores its number; a number
// neither list offers is not stored.
TEST(IcmsInterPadrao, EscolhaDaListaGravaNaHora)
{
    TTesteBanco b;
    TFrmICMSInterPadrao w(*b.dm);
    w.show();
    TModeloIcmsInter* m = w.Modelo;
    ASSERT_EQ(m->rowCount(), 27);
    EXPECT_EQ(m->index(0, 0).data().toString(), s("AC"));
    EXPECT_EQ(m->index(0, 1).data().toString(), s("12%"));
    EXPECT_EQ(m->index(0, 2).data().toString(), s("100% a partir de 2019"));
    EXPECT_EQ(m->headerData(0, Qt::Horizontal).toString(), s("UF de\nDestino"));
    EXPECT_FALSE(m->flags(m->index(0, 0)) & Qt::ItemIsEditable);

    // The list as the user opens and picks it.
    const QModelIndex ba = m->index(4, 1);
    ASSERT_EQ(m->index(4, 0).data().toString(), s("BA"));
    w.DBGrid1->setCurrentIndex(ba);
    w.DBGrid1->edit(ba);
    auto* lista = w.DBGrid1->viewport()->findChild<QComboBox*>();
    ASSERT_NE(lista, nullptr);
    EXPECT_EQ(lista->count(), 3);
    lista->setCurrentIndex(lista->findText(s("7%")));
    emit lista->activated(lista->currentIndex());
    EXPECT_EQ(centesimosTabelasUF(b.Valor(s("SELECT CM_ALQ_ICMS_INTER FROM TAB_ICMS_INTER WHERE CM_UF_DEST = 'BA'"))), 700);
    EXPECT_EQ(m->index(4, 1).data().toString(), s("7%"));

    EXPECT_TRUE(m->setData(m->index(25, 2), 100));
    EXPECT_EQ(centesimosTabelasUF(b.Valor(s("SELECT CM_PERC_PARTILHA_INTER FROM TAB_ICMS_INTER WHERE CM_UF_DEST = 'SP'"))),
              10000);
    EXPECT_EQ(m->index(25, 2).data().toString(), s("100% a partir de 2019"));
    EXPECT_FALSE(m->setData(m->index(25, 1), 5));
    EXPECT_FALSE(m->setData(m->index(25, 2), 50));
    EXPECT_EQ(centesimosTabelasUF(b.Valor(s("SELECT CM_ALQ_ICMS_INTER FROM TAB_ICMS_INTER WHERE CM_UF_DEST = 'SP'"))), 1200);
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_ICMS_INTER")).toInt(), 27);
}

// ---- units -------------------------------------------------------------------------------------------

class UnidadesCadastro : public ::testing::Test {
protected:
    TTesteBanco b;
    TCadUnidades u{*b.dm};
    TCadastro& c = u.Cadastro();
    void SetUp() override { c.Abre(); }
    bool vaiPara(const char* unid)
    {
        for (int i = 0; i < c.Quantidade(); ++i)
            if (c.ValorEm(i, s("CM_UNID")).toString().trimmed() == s(unid))
                return c.Posiciona(i);
        return false;
    }
    bool novo(const char* unid, const char* desc)
    {
        c.Novo();
        c.DefineValor(s("CM_UNID"), s(unid));
        c.DefineValor(s("CM_DESCRICAO"), s(desc));
        return c.Salva();
    }
};

TEST_F(UnidadesCadastro, ConfereNaOrdemEAceitaDescricaoRepetidaAoIncluir)
{
    EXPECT_EQ(c.Quantidade(), 18);
    EXPECT_FALSE(novo("", ""));
    c.DefineValor(s("CM_DESCRICAO"), s("ROLO"));
    EXPECT_FALSE(c.Salva());
    c.DefineValor(s("CM_UNID"), s(" RL "));
    c.DefineValor(s("CM_DESCRICAO"), s("RL"));
    EXPECT_FALSE(c.Salva());
    const QString diferente = s("A DESCRIÇÃO não pode ser igual a sigla da UNIDADE. Utilize uma DESCRIÇÃO diferente da "
                                "UNIDADE. (tecle \"ESC\" para cancelar)");
    EXPECT_EQ(b.msg.Textos(), (QStringList{s("A: DESCRIÇÃO - deve ser preenchida."), s("A: UNIDADE - deve ser preenchida."),
                                           diferente}));
    c.Cancela();
    // A new unit may repeat a description.
    EXPECT_TRUE(novo("CJ", "CAIXA"));
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_CAD_UNID WHERE CM_DESCRICAO = 'CAIXA'")).toInt(), 2);
}

// A change is refused only when more than one stored row already carries the new description.
TEST_F(UnidadesCadastro, AlterarRecusaSoComMaisDeUmaLinhaComADescricao)
{
    ASSERT_TRUE(vaiPara("CL"));
    c.DefineValor(s("CM_DESCRICAO"), s("BALDE"));
    EXPECT_TRUE(c.Salva());
    ASSERT_TRUE(vaiPara("CT"));
    c.DefineValor(s("CM_DESCRICAO"), s("BALDE"));
    EXPECT_FALSE(c.Salva());
    EXPECT_EQ(b.msg.Textos(),
              QStringList{s("Essa UNIDADE já está cadastrado. Utilize outra DESCRIÇÃO E UNIDADE. (tecle \"ESC\" para cancelar)")});
    c.Cancela();
    EXPECT_EQ(b.Valor(s("SELECT CM_DESCRICAO FROM TAB_CAD_UNID WHERE CM_UNID = 'CT'")).toString(), s("CARTELA"));
}

TEST_F(UnidadesCadastro, JanelaSemExcluirPerguntaAoFecharComAlteracao)
{
    TFrmCadUnidades w(*b.dm);
    EXPECT_EQ(w.windowTitle(), s("CADASTRO DE UNIDADES"));
    EXPECT_EQ(w.Modelo->headerData(0, Qt::Horizontal).toString(), s("Unidade"));
    EXPECT_EQ(w.Modelo->headerData(1, Qt::Horizontal).toString(), s("Descrição"));
    EXPECT_EQ(w.BtnExcluir, nullptr);
    EXPECT_TRUE(w.BtnNovo->isEnabled());
    EXPECT_FALSE(w.BtnSalvar->isEnabled());
    w.show();
    w.BtnNovoClick();
    EXPECT_FALSE(w.BtnNovo->isEnabled());
    EXPECT_TRUE(w.BtnSalvar->isEnabled());
    w.Cadastro().DefineValor(s("CM_UNID"), s("PR"));
    w.Cadastro().DefineValor(s("CM_DESCRICAO"), s("PAR"));
    b.msg.respostas = {true};
    w.reject();
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Deseja salvar as alterações no cadastro de UNIDADES?")});
    EXPECT_EQ(b.Valor(s("SELECT CM_DESCRICAO FROM TAB_CAD_UNID WHERE CM_UNID = 'PR'")).toString(), s("PAR"));
    EXPECT_FALSE(w.isVisible());
}

} // namespace
