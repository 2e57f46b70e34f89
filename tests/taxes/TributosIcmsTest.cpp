// The ICMS rows of products, driven through the wizard "CADASTRO DE TRIBUTAÇÃO - PRODUTOS":
// for each of the 24 situation codes which fields it shows, checks, stores and loads back; the
// four modes (a row added, a row changed, the standard for new products, the all-products run
// over products with and without rows of the code, as one unit of work).
#include "core/Dinheiro.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "context/Janelas.h"
#include "support/Ambiente.h"
#include "support/AssistenteTributos.h"
#include "taxes/FrmCadTributosProd.h"
#include "taxes/TributosIcms.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <map>
#include <memory>

using namespace TributosIcms;

namespace {

class TributosIcmsJanela : public ::testing::Test {
protected:
    TTesteBanco b;

    void produto(int cod)
    {
        b.Sql(s("INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_DES_PROD) VALUES (?, ?)"), {cod, s("PRODUTO %1").arg(cod)});
    }
    void linha(int chave, int cod, const char* situ, const char* pdr)
    {
        b.Sql(s("INSERT INTO TAB_TRIB_PROD (CM_COD_TRIB_PROD, CM_COD_EST, CM_TIP_SITU, CM_COD_SITU, CM_ALQ_CRED, CM_ICMS_PDR) "
                "VALUES (?, ?, ?, ?, 1, ?)"),
              {chave, cod, CodigosSimples().contains(s(situ)) ? kSimples : kNormal, s(situ),
               pdr ? QVariant(s(pdr)) : QVariant(QMetaType(QMetaType::QString))});
    }
    int conta(const QString& sql, const QVariantList& v = {}) { return b.Valor(sql, v).toInt(); }

    std::unique_ptr<TFrmCadTributosProd> janela(int iCodEst, const QList<QPair<const char*, QVariant>>& props = {})
    {
        auto w = std::make_unique<TFrmCadTributosProd>(*b.dm);
        w->setProperty("iCodEst", iCodEst);
        for (const auto& p : props)
            w->setProperty(p.first, p.second);
        return w;
    }
    // Regime and code chosen, to the fill-in page; false when the wizard stayed.
    static bool escolhe(TFrmCadTributosProd& w, const QString& cod) { return EscolheSituacaoNoAssistente(w, cod); }
};

// The fill-in page with every field set to a value of its own.
void preencheTodos(TFrmCadTributosProd& w)
{
    w.EdtAlqCred->setText(s("1,11"));
    w.CmbModBcIcms->setCurrentIndex(2);
    w.EdtPerReduBcIcms->setText(s("2,22"));
    w.EdtAlqIcms->setText(s("3,33"));
    w.EdtBcOpeProp->setText(s("4,44"));
    w.CmbMotDeso->setCurrentIndex(5);
    w.CmbModBcSt->setCurrentIndex(3);
    w.EdtPerReduSt->setText(s("5,55"));
    w.EdtPerAdiSt->setText(s("6,66"));
    w.EdtAlqSt->setText(s("7,77"));
    w.CmbUfSt->setEditText(s("sp"));
    w.EdtAlqInterna->setText(s("8,88"));
    w.EdtAlqOpePropria->setText(s("9,99"));
}

// What each group makes wrong, and the notice that tells it.
struct TErroGrupo {
    TGrupo grupo;
    std::function<void(TFrmCadTributosProd&)> estraga;
    const char* aviso;
};
const QList<TErroGrupo>& errosPorGrupo()
{
    static const QList<TErroGrupo> e = {
        {TGrupo::Credito, [](TFrmCadTributosProd& w) { w.EdtAlqCred->setText(s("")); },
         "Valor informado na: \"Alíquota de crédito\" está preenchido de forma incorreta."},
        {TGrupo::BlocoSt, [](TFrmCadTributosProd& w) { w.EdtAlqSt->setText(s("abc")); },
         "Valor informado na: \"Alíquota do ICMS ST\" está preenchido de forma incorreta."},
        {TGrupo::UfSt, [](TFrmCadTributosProd& w) { w.CmbUfSt->setEditText(s("XX")); },
         "Valor informado no campo: \"UF do ICMS ST devido na operação\" está incorreto."},
        {TGrupo::ModoIcms, [](TFrmCadTributosProd& w) { w.CmbModBcIcms->setCurrentIndex(-1); },
         "A \"Modalid. de determ. da BC ICMS\" deve ser informada."},
        {TGrupo::ReducaoIcms, [](TFrmCadTributosProd& w) { w.EdtPerReduBcIcms->setText(s("1.2.3")); },
         "Valor informado no: \"% Redução da BC ICMS\" está preenchido de forma incorreta."},
        {TGrupo::AliquotaIcms, [](TFrmCadTributosProd& w) { w.EdtAlqIcms->setText(s("-1")); },
         "Valor informado na: \"Alíquota do ICMS\" está preenchido de forma incorreta."},
        {TGrupo::OperacaoPropria, [](TFrmCadTributosProd& w) { w.EdtBcOpeProp->setText(s("x")); },
         "Valor informado na: \" BC da operação própria\" está preenchido de forma incorreta."},
        {TGrupo::Desoneracao, [](TFrmCadTributosProd& w) { w.CmbMotDeso->setCurrentIndex(-1); },
         "O \"Motivo da desoneração do ICMS\" deve ser informado."},
        {TGrupo::Par500, [](TFrmCadTributosProd& w) { w.EdtAlqInterna->setText(s("")); },
         "Valor informado na: \"Alíquota interna\" está preenchido de forma incorreta."},
    };
    return e;
}

// The columns a group stores with the values preencheTodos typed (numbers in hundredths).
const std::map<TGrupo, QList<QPair<const char*, QVariant>>>& colunasPorGrupo()
{
    static const std::map<TGrupo, QList<QPair<const char*, QVariant>>> c = {
        {TGrupo::Credito, {{"CM_ALQ_CRED", 111}}},
        {TGrupo::ModoIcms, {{"CM_MOD_BC_ICMS", s("2")}}},
        {TGrupo::ReducaoIcms, {{"CM_PER_REDU_BC_ICMS", 222}}},
        {TGrupo::AliquotaIcms, {{"CM_ALQ_ICMS", 333}}},
        {TGrupo::OperacaoPropria, {{"CM_BC_ICMS_OPE_PROP", 444}}},
        {TGrupo::Desoneracao, {{"CM_MOT_IVO_DESO_ICMS", s("5")}}},
        {TGrupo::BlocoSt,
         {{"CM_MOD_BC_ICMS_ST", s("3")}, {"CM_PER_REDU_BC_ICMS_ST", 555}, {"CM_PER_ADI_BC_ICMS_ST", 666}, {"CM_ALQ_ICMS_ST", 777}}},
        {TGrupo::UfSt, {{"CM_UF_ICMS_ST", s("SP")}}},
        {TGrupo::Par500, {{"CM_ALQ_ICMS_ST", 888}, {"CM_BC_ICMS_OPE_PROP", 999}}},
    };
    return c;
}

const QStringList kTributosIcmsColunas = {
    s("CM_ALQ_CRED"), s("CM_MOD_BC_ICMS"), s("CM_PER_REDU_BC_ICMS"), s("CM_ALQ_ICMS"), s("CM_BC_ICMS_OPE_PROP"),
    s("CM_MOT_IVO_DESO_ICMS"), s("CM_MOD_BC_ICMS_ST"), s("CM_PER_REDU_BC_ICMS_ST"), s("CM_PER_ADI_BC_ICMS_ST"),
    s("CM_ALQ_ICMS_ST"), s("CM_UF_ICMS_ST")};

// The stored value compared as the column keeps it: numbers in exact hundredths, texts trimmed.
QVariant comoGuardado(const QVariant& v)
{
    if (v.isNull())
        return {};
    if (v.typeId() == QMetaType::QString)
        return v.toString().trimmed();
    return QVariant(qlonglong(TCentavos::DeColuna(v).Centavos()));
}

// For each of the 24 codes, against the table of groups of the system: the groups and captions
// shown; each group's field checked (a wrong value refused with its notice) while the fields of
// other groups, wrong as they may be, are not; the row holding exactly the group's columns; and
// the row opened for a change showing the regime, the code and the same values.
TEST_F(TributosIcmsJanela, CadaCodigoMostraConfereGravaECarregaSeusGrupos)
{
    using L = TGrupos;
    const QList<QPair<const char*, L>> tabela = {
        {"101", {TGrupo::Credito}},
        {"102", {}},
        {"103", {}},
        {"201", {TGrupo::Credito, TGrupo::BlocoSt}},
        {"202", {TGrupo::BlocoSt}},
        {"203", {TGrupo::BlocoSt}},
        {"300", {}},
        {"400", {}},
        {"500", {TGrupo::Par500}},
        {"900", {TGrupo::Credito, TGrupo::ModoIcms, TGrupo::ReducaoIcms, TGrupo::AliquotaIcms, TGrupo::BlocoSt}},
        {"00", {TGrupo::ModoIcms, TGrupo::AliquotaIcms}},
        {"10", {TGrupo::ModoIcms, TGrupo::AliquotaIcms, TGrupo::BlocoSt}},
        {"010", {TGrupo::ModoIcms, TGrupo::AliquotaIcms, TGrupo::OperacaoPropria, TGrupo::BlocoSt, TGrupo::UfSt}},
        {"20", {TGrupo::ModoIcms, TGrupo::ReducaoIcms, TGrupo::AliquotaIcms}},
        {"30", {TGrupo::BlocoSt}},
        {"40", {TGrupo::Desoneracao}},
        {"41", {TGrupo::Desoneracao}},
        {"041", {}},
        {"50", {TGrupo::Desoneracao}},
        {"51", {TGrupo::ModoIcms, TGrupo::ReducaoIcms, TGrupo::AliquotaIcms}},
        {"60", {}},
        {"70", {TGrupo::ModoIcms, TGrupo::ReducaoIcms, TGrupo::AliquotaIcms, TGrupo::BlocoSt}},
        {"90", {TGrupo::ModoIcms, TGrupo::AliquotaIcms, TGrupo::OperacaoPropria, TGrupo::BlocoSt, TGrupo::UfSt}},
        {"090", {TGrupo::ModoIcms, TGrupo::ReducaoIcms, TGrupo::AliquotaIcms, TGrupo::BlocoSt}},
    };
    ASSERT_EQ(tabela.size(), CodigosSimples().size() + CodigosNormal().size());
    const QList<TGrupo> todos = {TGrupo::Credito,         TGrupo::ModoIcms,    TGrupo::ReducaoIcms,
                                 TGrupo::AliquotaIcms,    TGrupo::OperacaoPropria, TGrupo::Desoneracao,
                                 TGrupo::BlocoSt,         TGrupo::UfSt,        TGrupo::Par500};
    int iCodEst = 0;
    for (const auto& [codigo, grupos] : tabela) {
        const QString cod = s(codigo);
        SCOPED_TRACE(codigo);
        produto(++iCodEst);
        auto w = janela(iCodEst);
        ASSERT_TRUE(escolhe(*w, cod));
        for (TGrupo g : todos)
            EXPECT_EQ(w->GrupoVisivel(g), grupos.contains(g)) << int(g);
        EXPECT_EQ(!w->GrpCredito->isHidden(), grupos.contains(TGrupo::Credito));
        EXPECT_EQ(!w->GrpIcmsSt->isHidden(),
                  grupos.contains(TGrupo::BlocoSt) || grupos.contains(TGrupo::UfSt) || grupos.contains(TGrupo::Par500));

        // Each own group is checked, in its turn.
        for (const TErroGrupo& e : errosPorGrupo()) {
            if (!grupos.contains(e.grupo))
                continue;
            preencheTodos(*w);
            e.estraga(*w);
            b.msg.ditas.clear();
            w->BtnConcluir->click();
            EXPECT_EQ(b.msg.Textos(), QStringList{s(e.aviso)}) << int(e.grupo);
            EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_TRIB_PROD WHERE CM_COD_EST = ?"), {iCodEst}), 0);
        }
        // The fields of the other groups are neither checked nor stored.
        preencheTodos(*w);
        for (const TErroGrupo& e : errosPorGrupo())
            if (!grupos.contains(e.grupo))
                e.estraga(*w);
        b.msg.ditas.clear();
        w->BtnConcluir->click();
        ASSERT_EQ(w->result(), QDialog::Accepted) << b.msg.Textos().join(s(" | ")).toStdString();
        const QVariantMap linhaGravada = b.Linha(s("SELECT * FROM TAB_TRIB_PROD WHERE CM_COD_EST = ?"), {iCodEst});
        QVariantMap esperado;
        for (TGrupo g : grupos)
            for (const auto& [coluna, valor] : colunasPorGrupo().at(g))
                esperado.insert(s(coluna), valor.typeId() == QMetaType::QString ? valor : QVariant(qlonglong(valor.toInt())));
        for (const QString& c : kTributosIcmsColunas)
            EXPECT_EQ(comoGuardado(linhaGravada.value(c)), esperado.value(c)) << c.toStdString();
        EXPECT_EQ(linhaGravada.value(s("CM_COD_SITU")).toString().trimmed(), cod);
        EXPECT_EQ(linhaGravada.value(s("CM_TIP_SITU")).toString().trimmed(),
                  CodigosSimples().contains(cod) ? kSimples : kNormal);
        EXPECT_TRUE(linhaGravada.value(s("CM_ICMS_PDR")).isNull());

        // Opened for a change: the regime, the code and the values of its groups.
        auto alt = janela(iCodEst, {{"bEditando", true}, {"sSitu", cod}});
        alt->show();
        EXPECT_EQ(alt->iPagina, 2);
        EXPECT_EQ(alt->RadSimples->isChecked(), CodigosSimples().contains(cod));
        QComboBox* lista = CodigosSimples().contains(cod) ? alt->CmbSimples : alt->CmbNormal;
        EXPECT_EQ(DevolveCodigoSituTrib(lista->currentText()), cod);
        for (TGrupo g : todos)
            EXPECT_EQ(alt->GrupoVisivel(g), grupos.contains(g)) << int(g);
        const TCampos c = alt->Campos();
        auto confere = [&, &grupos = grupos](TGrupo g, const QString& lido, const QString& valor) {
            EXPECT_EQ(lido, grupos.contains(g) ? valor : s("0,00")) << int(g);
        };
        confere(TGrupo::Credito, c.sAlqCred, s("1,11"));
        EXPECT_EQ(c.iModBcIcms, grupos.contains(TGrupo::ModoIcms) ? 2 : -1);
        confere(TGrupo::ReducaoIcms, c.sPerReduBcIcms, s("2,22"));
        confere(TGrupo::AliquotaIcms, c.sAlqIcms, s("3,33"));
        confere(TGrupo::OperacaoPropria, c.sBcOpeProp, s("4,44"));
        EXPECT_EQ(c.iMotDeso, grupos.contains(TGrupo::Desoneracao) ? 5 : -1);
        EXPECT_EQ(c.iModBcSt, grupos.contains(TGrupo::BlocoSt) ? 3 : -1);
        confere(TGrupo::BlocoSt, c.sPerReduSt, s("5,55"));
        confere(TGrupo::BlocoSt, c.sPerAdiSt, s("6,66"));
        confere(TGrupo::BlocoSt, c.sAlqSt, s("7,77"));
        EXPECT_EQ(c.sUfSt, grupos.contains(TGrupo::UfSt) ? s("SP") : QString());
        confere(TGrupo::Par500, c.sAlqInterna, s("8,88"));
        confere(TGrupo::Par500, c.sAlqOpePropria, s("9,99"));
        alt->hide();
    }
}

// A second row of a code the product holds is refused at "Avançar"; a code chosen from no entry
// and a page clicked instead of the buttons keep the wizard where it is.
TEST_F(TributosIcmsJanela, IncluirRecusaCodigoRepetidoEMudancaDePaginaPelaAba)
{
    produto(1);
    linha(10, 1, "101", nullptr);
    auto w = janela(1);
    w->BtnAvancar->click();
    w->BtnAvancar->click();
    EXPECT_EQ(w->iPagina, 1);
    w->PageControl1->setCurrentIndex(2);
    EXPECT_EQ(w->PageControl1->currentIndex(), 1);
    w->BtnVoltar->click();
    EXPECT_FALSE(escolhe(*w, s("101")));
    EXPECT_EQ(b.msg.Textos(), (QStringList{s("Necessário selecionar uma situação tributária."),
                                           s("Utilize os botões: AVANÇAR e ANTERIOR."),
                                           s("O produto selecionado já possui essa situação tributária cadastrada.\r"
                                             "O programa não permite cadastros repetidos.")}));
    w->BtnVoltar->click();
    EXPECT_EQ(w->iPagina, 0);
    ASSERT_TRUE(escolhe(*w, s("102")));
    w->BtnConcluir->click();
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_TRIB_PROD WHERE CM_COD_EST = 1")), 2);
    EXPECT_EQ(DevolveCodigoSituTrib(s("sem traço")), QString());
}

// Changing a row: its own code again is refused (the row counts), a code the product lacks moves
// the row to it; the columns of groups the new code lacks keep what they held.
TEST_F(TributosIcmsJanela, AlterarMoveALinhaEMantemAsColunasDeOutrosGrupos)
{
    produto(1);
    auto w = janela(1);
    ASSERT_TRUE(escolhe(*w, s("10")));
    preencheTodos(*w);
    w->BtnConcluir->click();
    const int chave = b.Valor(s("SELECT CM_COD_TRIB_PROD FROM TAB_TRIB_PROD WHERE CM_COD_EST = 1")).toInt();

    auto alt = janela(1, {{"bEditando", true}, {"sSitu", s("10")}});
    alt->show();
    alt->BtnVoltar->click();
    alt->BtnAvancar->click();
    EXPECT_EQ(alt->iPagina, 1);
    EXPECT_TRUE(b.msg.Textos().last().startsWith(s("O produto selecionado já possui")));
    ASSERT_TRUE(escolhe(*alt, s("20")));
    alt->EdtPerReduBcIcms->setText(s("12,5"));
    alt->BtnConcluir->click();
    EXPECT_EQ(alt->result(), QDialog::Accepted);
    const QVariantMap l = b.Linha(s("SELECT * FROM TAB_TRIB_PROD WHERE CM_COD_EST = 1"));
    EXPECT_EQ(l.value(s("CM_COD_TRIB_PROD")).toInt(), chave);
    EXPECT_EQ(l.value(s("CM_COD_SITU")).toString().trimmed(), s("20"));
    EXPECT_EQ(comoGuardado(l.value(s("CM_PER_REDU_BC_ICMS"))), QVariant(qlonglong(1250)));
    EXPECT_EQ(comoGuardado(l.value(s("CM_ALQ_ICMS_ST"))), QVariant(qlonglong(777)));
    EXPECT_EQ(comoGuardado(l.value(s("CM_MOD_BC_ICMS_ST"))), QVariant(s("3")));
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_TRIB_PROD")), 1);

    // A row another station removed meanwhile is told, not recreated.
    auto perdida = janela(1, {{"bEditando", true}, {"sSitu", s("20")}});
    perdida->show();
    b.Sql(s("DELETE FROM TAB_TRIB_PROD"));
    b.msg.ditas.clear();
    perdida->BtnConcluir->click();
    EXPECT_NE(perdida->result(), QDialog::Accepted);
    EXPECT_EQ(b.msg.ditas.size(), 1);
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_TRIB_PROD")), 0);
}

// The standard for new products is a row of product -5 like any other; its cancel question says
// that no standard will be left.
TEST_F(TributosIcmsJanela, PadraoParaNovosProdutosGravaNoProdutoMenosCinco)
{
    auto w = janela(kProdutoNovos, {{"bNovos", true}});
    w->show();
    ASSERT_TRUE(escolhe(*w, s("500")));
    b.msg.respostas = {false};
    w->reject();
    EXPECT_EQ(b.msg.Textos().last(),
              s("Ao cancelar, não terá mais um ICMS PADRÃO PARA NOVOS PRODUTOS definido. Deseja realmente cancelar?"));
    EXPECT_TRUE(w->isVisible());
    preencheTodos(*w);
    w->BtnConcluir->click();
    EXPECT_EQ(w->result(), QDialog::Accepted);
    const QVariantMap l = b.Linha(s("SELECT * FROM TAB_TRIB_PROD WHERE CM_COD_EST = -5"));
    EXPECT_EQ(l.value(s("CM_COD_SITU")).toString().trimmed(), s("500"));
    EXPECT_EQ(l.value(s("CM_TIP_SITU")).toString().trimmed(), kSimples);
    EXPECT_TRUE(l.value(s("CM_ICMS_PDR")).isNull());

    auto outra = janela(1);
    outra->show();
    b.msg.respostas = {true};
    outra->reject();
    EXPECT_EQ(b.msg.Textos().last(), s("Deseja sair sem salvar os dados do cadastro de tributação?"));
    EXPECT_FALSE(outra->isVisible());
}

// The all-products run over: a product without rows (1), one with a standard row of another code
// (2), one with its own row of the code (3), one with a standard row of the code (4). Kept: the
// standard rows when not replacing; never a second row of the code; product -5 untouched.
TEST_F(TributosIcmsJanela, TodosOsProdutosNuncaDaoDuasLinhasDoMesmoCodigo)
{
    for (int p = 1; p <= 4; ++p)
        produto(p);
    linha(20, 2, "102", "S");
    linha(30, 3, "101", nullptr);
    linha(40, 4, "101", "S");
    linha(50, kProdutoNovos, "101", nullptr);
    auto roda = [&](bool substitui) {
        auto w = janela(1, {{"bTodos", true}});
        // The product's own code is no obstacle in this mode.
        EXPECT_TRUE(escolhe(*w, s("101")));
        w->EdtAlqCred->setText(s("3,5"));
        b.msg.ditas.clear();
        b.msg.aguarde.clear();
        b.msg.respostas = {true, substitui};
        w->BtnConcluir->click();
        EXPECT_EQ(w->result(), QDialog::Accepted);
        EXPECT_EQ(b.msg.Textos().last(), s("Processo concluído."));
        EXPECT_EQ(b.msg.aguarde.first(), s("Criando"));
        EXPECT_TRUE(b.msg.aguarde.contains(s("4/4")));
    };
    const QString padrao101 = s("SELECT COUNT(*) FROM TAB_TRIB_PROD WHERE CM_COD_EST = ? AND CM_COD_SITU = '101' "
                                "AND CM_ICMS_PDR = 'S' AND CM_ALQ_CRED = 3.5");
    roda(false);
    EXPECT_EQ(conta(padrao101, {1}), 1);
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_TRIB_PROD WHERE CM_COD_EST = 2")), 1); // its 102 kept
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_TRIB_PROD WHERE CM_COD_EST = 3")), 1);
    EXPECT_EQ(conta(padrao101, {4}), 0);

    roda(true);
    EXPECT_EQ(conta(padrao101, {1}), 1);
    EXPECT_EQ(conta(padrao101, {2}), 1);
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_TRIB_PROD WHERE CM_COD_EST = 2")), 1);
    EXPECT_EQ(conta(padrao101, {4}), 1);
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_TRIB_PROD WHERE CM_COD_EST = 4")), 1);
    // Product 3 keeps its own row, and only it.
    EXPECT_EQ(b.Valor(s("SELECT LIST(CM_COD_TRIB_PROD) FROM TAB_TRIB_PROD WHERE CM_COD_EST = 3")).toString(), s("30"));
    for (int p = 1; p <= 4; ++p)
        EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_TRIB_PROD WHERE CM_COD_EST = ? AND CM_COD_SITU = '101'"), {p}), 1) << p;
    EXPECT_EQ(b.Valor(s("SELECT CM_ALQ_CRED FROM TAB_TRIB_PROD WHERE CM_COD_EST = -5")).toInt(), 1);

    // "Não" at the first question changes nothing.
    auto w = janela(1, {{"bTodos", true}});
    ASSERT_TRUE(escolhe(*w, s("102")));
    b.msg.respostas = {false};
    w->BtnConcluir->click();
    EXPECT_NE(w->result(), QDialog::Accepted);
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_TRIB_PROD WHERE CM_COD_SITU = '102'")), 0);
}

// A refusal of the database in the middle of the run leaves every product as it was; the wrong
// fill-in is told before any question.
TEST_F(TributosIcmsJanela, TodosOsProdutosFalhaNoMeioNaoDeixaNada)
{
    for (int p = 1; p <= 3; ++p)
        produto(p);
    linha(10, 1, "00", "S");
    b.Sql(s("CREATE EXCEPTION E_TESTE_TRIB_TODOS 'recusado'"));
    b.Sql(s("CREATE TRIGGER TESTE_TRIB_TODOS FOR TAB_TRIB_PROD BEFORE INSERT AS BEGIN "
            "IF (NEW.CM_COD_EST = 3) THEN EXCEPTION E_TESTE_TRIB_TODOS; END"));
    auto w = janela(1, {{"bTodos", true}});
    ASSERT_TRUE(escolhe(*w, s("101")));
    w->EdtAlqCred->setText(s("x"));
    w->BtnConcluir->click();
    EXPECT_EQ(b.msg.Textos(),
              (QStringList{s("Valor informado na: \"Alíquota de crédito\" está preenchido de forma incorreta."),
                           s("Existem problemas no preenchimento. Verifique e clique em concluir novamente.")}));
    w->EdtAlqCred->setText(s("2"));
    b.msg.respostas = {true, true};
    w->BtnConcluir->click();
    EXPECT_NE(w->result(), QDialog::Accepted);
    EXPECT_TRUE(w->isEnabled());
    EXPECT_EQ(b.msg.ditas.last().tipo, TTipoMensagem::Erro);
    EXPECT_EQ(b.Valor(s("SELECT LIST(CM_COD_TRIB_PROD || ':' || CM_COD_SITU) FROM TAB_TRIB_PROD")).toString(), s("10:00"));
}

} // namespace

// The wizard starts on the company's regime, its list the one "Avançar" shows: a CSOSN only for
// the Simples Nacional (1); a CST for the others; without a company or its regime, as before.
TEST_F(TributosIcmsJanela, ComecaNoRegimeDaEmpresa)
{
    produto(1);
    const struct {
        const char* caso;
        QVariant regime; // invalid: no company row
        bool simples;
    } casos[] = {
        {"normal regime", 3, false},
        {"Simples Nacional", 1, true},
        {"Simples Nacional over its limit", 2, false},
        {"regime not set", QVariant(QMetaType(QMetaType::Int)), true},
        {"no company", QVariant(), true},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.caso);
        if (k.regime.isValid())
            b.Sql(s("UPDATE TAB_CAD_AUT SET CM_REG_TRI = ?"), {k.regime});
        else
            b.Sql(s("DELETE FROM TAB_CAD_AUT"));
        auto w = janela(1);
        w->show();
        EXPECT_EQ(w->RadSimples->isChecked(), k.simples);
        EXPECT_EQ(w->RadNormal->isChecked(), !k.simples);
        w->BtnAvancar->click();
        EXPECT_EQ(w->CmbSimples->isVisible(), k.simples);
        EXPECT_EQ(w->CmbNormal->isVisible(), !k.simples);
        w->close();
    }
}
