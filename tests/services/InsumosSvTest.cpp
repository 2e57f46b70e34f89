// The supplies of a service: registered and loose rows, their quantities, the total by the
// setting CM_VALOR_INSUMO (each registered row counting its product's value once, loose rows
// skipped), loose texts kept upper case without accents, and a deleted product's rows kept as
// loose rows; the "INSUMOS" panel driven by its buttons.
#include "services/InsumosSv.h"
#include "services/PainelInsumosSv.h"
#include "context/Escolha.h"
#include "core/Utf8.h"
#include "support/Ambiente.h"

#include <QAbstractItemModel>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

#include <gtest/gtest.h>
#include <QSqlQuery>

namespace {

class InsumosSv : public ::testing::Test {
protected:
    TTesteBanco b;
    void SetUp() override
    {
        b.Sql(s("INSERT INTO TAB_CAD_SV (CM_COD_SV, CM_NOM_SV) VALUES (20, 'TROCA DE OLEO')"));
        b.Sql(s("INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_DES_PROD, CM_UNI_DAD, CM_COD_AUT, CM_COD_FOR, CM_VAL_CMP, "
                "CM_VAL_CUST, CM_DESTINACAO) VALUES (101, 'ÓLEO 5W30', 'LT', 'OL-1', 'F-1', 10, 7, 'INSUMO')"));
        b.Sql(s("INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_DES_PROD, CM_UNI_DAD, CM_COD_AUT, CM_COD_FOR, CM_VAL_CMP, "
                "CM_VAL_CUST, CM_DESTINACAO) VALUES (102, 'FILTRO DE OLEO', 'UN', 'FI-2', 'F-2', 20, 15, 'INSUMO')"));
        b.Sql(s("INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_DES_PROD, CM_UNI_DAD, CM_COD_AUT, CM_COD_FOR, CM_VAL_CMP, "
                "CM_VAL_CUST, CM_DESTINACAO) VALUES (103, 'ARRUELA DO CARTER', 'UN', 'AR-3', 'F-3', 40.5, 33.25, 'INSUMO')"));
    }
    void Valor(const char* sValor)
    {
        QSqlQuery q(b.dm->DBAUTO());
        q.prepare(s("UPDATE TAB_CON_FIG SET CM_VALOR_INSUMO = :V"));
        q.bindValue(s(":V"), s(sValor));
        ASSERT_TRUE(q.exec());
    }
    int Conta(const char* sql) { return b.Valor(s(sql)).toInt(); }
};

TEST_F(InsumosSv, TotalPeloValorConfiguradoContaCadaProdutoUmaVezEIgnoraAvulsos)
{
    TInsumosSv i(*b.dm);
    i.Carrega(20);
    ASSERT_TRUE(i.IncluiInsumoSV(101, {}, {}, {}, 1));
    ASSERT_TRUE(i.IncluiInsumoSV(102, {}, {}, {}, 2));
    ASSERT_TRUE(i.IncluiInsumoSV(103, {}, {}, {}, 5));
    ASSERT_TRUE(i.IncluiInsumoSV(-1, s("estopa"), {}, s("KG"), 3));
    ASSERT_EQ(i.Linhas().size(), 4);
    struct Caso {
        const char* valor;
        double total;
    };
    // Products without stock entries have no averages yet.
    for (const Caso& k : {Caso{"COMPRA", 70.5}, Caso{"CUSTO", 55.25}, Caso{"", 55.25}, Caso{"OUTRO", 55.25},
                          Caso{"MEDIACOMPRA", 0}, Caso{"MEDIACUSTO", 0}}) {
        SCOPED_TRACE(k.valor);
        Valor(k.valor);
        EXPECT_DOUBLE_EQ(i.TotalInsumos(), k.total);
    }
}

TEST_F(InsumosSv, ListaCadastradosPrimeiroComOsTextosAtuaisDoProdutoEOMesmoInsumoDuasVezes)
{
    TInsumosSv i(*b.dm);
    i.Carrega(20);
    ASSERT_TRUE(i.IncluiInsumoSV(-1, s("pano"), s("p1"), s("un"), 1));
    ASSERT_TRUE(i.IncluiInsumoSV(102, {}, {}, {}, 1));
    ASSERT_TRUE(i.IncluiInsumoSV(102, {}, {}, {}, 1.5));
    // Stored as it was when added, without accents; listed with the product's text of now.
    EXPECT_EQ(b.Valor(s("SELECT FIRST 1 CM_DESCRICAO FROM TAB_INSUMO_SV WHERE CM_COD_EST = 102")).toString(),
              s("FILTRO DE OLEO"));
    b.Sql(s("UPDATE TAB_CAD_PROD SET CM_DES_PROD = 'FILTRO DE ÓLEO MOTOR' WHERE CM_COD_EST = 102"));
    i.Carrega(20);
    ASSERT_EQ(i.Linhas().size(), 3);
    EXPECT_EQ(i.Linhas().at(0).sDescricao, s("FILTRO DE ÓLEO MOTOR"));
    EXPECT_EQ(i.Linhas().at(0).sCodFab, s("F-2"));
    EXPECT_EQ(i.Linhas().at(1).iCodEst, 102);
    EXPECT_DOUBLE_EQ(i.Linhas().at(1).dQtd, 1.5);
    EXPECT_EQ(i.Linhas().at(2).iCodEst, -1);
    EXPECT_EQ(i.Linhas().at(2).sCodFab, QString());
    EXPECT_EQ(i.Linhas().at(2).sCodigo, s("P1"));
}

TEST_F(InsumosSv, AvulsoEmMaiusculasSemAcentosECortadoNaLarguraDaColuna)
{
    TInsumosSv i(*b.dm);
    i.Carrega(20);
    b.msg.quantidades = {s("2,5")};
    QStringList respostas{s("graxa à base de lítio, própria p/ rolamentos"), s("litro"), s("gx-çã")};
    QStringList perguntas;
    i.PedeTexto = [&](const QString& p, QString& t) {
        perguntas << p;
        t = respostas.takeFirst();
        return true;
    };
    ASSERT_TRUE(i.AdicionaAvulso());
    EXPECT_EQ(perguntas, (QStringList{s("Informe a descrição"), s("Informe a unidade"), s("Informe o código")}));
    EXPECT_EQ(b.Valor(s("SELECT CM_DESCRICAO || '|' || CM_UNID || '|' || CM_CODIGO || '|' || CM_COD_EST || '|' || CM_QTD "
                        "FROM TAB_INSUMO_SV")).toString(),
              s("GRAXA A BASE DE LITIO, PROPRIA P/ ROLAMENTOS|LI|GX-CA|-1|2.500"));
    const QString longa(130, QLatin1Char('x'));
    ASSERT_TRUE(i.IncluiInsumoSV(-1, longa, QString(60, QLatin1Char('c')), s("un"), 1));
    EXPECT_EQ(b.Valor(s("SELECT MAX(CHAR_LENGTH(CM_DESCRICAO)) || '/' || MAX(CHAR_LENGTH(CM_CODIGO)) FROM TAB_INSUMO_SV")).toString(),
              s("120/50"));
}

TEST_F(InsumosSv, AvulsoSemDescricaoOuComQuantidadeCanceladaNadaAcrescenta)
{
    TInsumosSv i(*b.dm);
    i.Carrega(20);
    i.PedeTexto = [](const QString&, QString& t) {
        t = s("   ");
        return true;
    };
    b.msg.quantidades = {s("1")};
    EXPECT_FALSE(i.AdicionaAvulso());
    EXPECT_EQ(b.msg.Textos().last(), s("A descrição do insumo deve ser informada."));
    EXPECT_FALSE(i.AdicionaAvulso()); // the prompt's script ran out: cancelled
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM TAB_INSUMO_SV"), 0);
}

// Any of the three boxes of a loose supply left with Esc ends it: nothing is added and nothing is
// told, though the texts before it were typed.
TEST_F(InsumosSv, AvulsoComUmaCaixaCanceladaNadaAcrescentaNemDiz)
{
    TInsumosSv i(*b.dm);
    i.Carrega(20);
    for (int cancelada = 0; cancelada < 3; ++cancelada) {
        SCOPED_TRACE(cancelada);
        int n = 0;
        i.PedeTexto = [&](const QString&, QString& t) {
            t = s("ESTOPA");
            return n++ != cancelada;
        };
        b.msg.quantidades = {s("1")};
        b.msg.ditas.clear();
        EXPECT_FALSE(i.AdicionaAvulso());
        for (const auto& d : b.msg.ditas) // the quantity prompt is recorded as a question
            EXPECT_EQ(d.tipo, TTipoMensagem::Pergunta) << d.texto.toStdString();
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM TAB_INSUMO_SV"), 0);
    }
}

TEST_F(InsumosSv, BotoesRecusamServicoPendenteOuSemChave)
{
    TInsumosSv i(*b.dm);
    bool abriu = false;
    i.PesquisaInsumo = [&] {
        abriu = true;
        return Janelas::TResposta();
    };
    i.Carrega(0);
    EXPECT_FALSE(i.AdicionaDoCadastro());
    EXPECT_FALSE(i.IncluiInsumoSV(101, {}, {}, {}, 1)); // no rows under service 0
    i.Carrega(20);
    i.ServicoPendente = [] { return true; };
    EXPECT_FALSE(i.AdicionaAvulso());
    EXPECT_FALSE(i.AlteraQtd(0));
    EXPECT_FALSE(i.Apaga(0));
    EXPECT_FALSE(abriu);
    EXPECT_EQ(b.msg.Textos(),
              (QStringList{s("Nenhum serviço selecionado para utilizar essa função.")}
               << QStringList(3, s("Salve ou cancele as alterações no cadastro de serviços antes de utilizar essa função."))));
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM TAB_INSUMO_SV"), 0);
}

TEST_F(InsumosSv, DoCadastroPelaPesquisaAlteraQuantidadeEApaga)
{
    TInsumosSv i(*b.dm);
    i.Carrega(20);
    i.PesquisaInsumo = [&] { return Janelas::TResposta(QDialog::Accepted, QVariant::fromValue(TProdutoEscolhido{103, s("4")})); };
    int mudou = 0;
    i.AposMudar = [&] { ++mudou; };
    ASSERT_TRUE(i.AdicionaDoCadastro());
    EXPECT_EQ(b.Valor(s("SELECT CM_QTD || '|' || CM_CODIGO FROM TAB_INSUMO_SV")).toString(), s("4.000|AR-3"));
    b.msg.quantidades = {s("0,5")};
    ASSERT_TRUE(i.AlteraQtd(0));
    EXPECT_EQ(b.Valor(s("SELECT CM_QTD FROM TAB_INSUMO_SV")).toDouble(), 0.5);
    EXPECT_EQ(b.msg.Textos().last(), s("A quantidade foi alterada."));
    EXPECT_FALSE(i.Apaga(-1));
    EXPECT_EQ(b.msg.Textos().last(), s("Nenhum insumo a ser apagado da relação."));
    b.msg.respostas = {false, true};
    EXPECT_FALSE(i.Apaga(0));
    ASSERT_TRUE(i.Apaga(0));
    EXPECT_EQ(b.msg.Textos().last(), s("O insumo foi apagado da relação."));
    EXPECT_TRUE(i.Linhas().isEmpty());
    EXPECT_EQ(mudou, 3);
    // A finder closed without a pick adds nothing.
    i.PesquisaInsumo = [] { return Janelas::TResposta(QDialog::Rejected); };
    EXPECT_FALSE(i.AdicionaDoCadastro());
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM TAB_INSUMO_SV"), 0);
}

TEST_F(InsumosSv, ProdutoExcluidoFicaComoInsumoAvulsoComSeusUltimosTextos)
{
    TInsumosSv i(*b.dm);
    i.Carrega(20);
    ASSERT_TRUE(i.IncluiInsumoSV(101, {}, {}, {}, 2));
    ASSERT_TRUE(i.IncluiInsumoSV(102, {}, {}, {}, 1));
    b.Sql(s("UPDATE TAB_CAD_PROD SET CM_DES_PROD = 'OLEO SINTETICO 5W30' WHERE CM_COD_EST = 101"));
    b.Sql(s("DELETE FROM TAB_CAD_PROD WHERE CM_COD_EST = 101"));
    EXPECT_EQ(b.Valor(s("SELECT CM_COD_EST || '|' || CM_DESCRICAO || '|' || CM_UNID || '|' || CM_CODIGO || '|' || CM_QTD "
                        "FROM TAB_INSUMO_SV WHERE CM_QTD = 2")).toString(),
              s("-1|OLEO SINTETICO 5W30|LT|OL-1|2.000"));
    i.Carrega(20);
    ASSERT_EQ(i.Linhas().size(), 2);
    EXPECT_EQ(i.Linhas().at(0).iCodEst, 102);
    EXPECT_EQ(i.Linhas().at(1).iCodEst, -1);
    EXPECT_EQ(i.Linhas().at(1).sDescricao, s("OLEO SINTETICO 5W30"));
    Valor("COMPRA");
    EXPECT_DOUBLE_EQ(i.TotalInsumos(), 20);
}

TEST_F(InsumosSv, PainelMostraNomeETotalEEscondeANotaAoMudar)
{
    Janelas::TEscopo escopo;
    bool inclusao = false;
    Janelas::TRegistro reg(s("TFrmPesqInsumo"), [&](TDMPrincipal&, QWidget* pai) -> QDialog* {
        auto* d = new QDialog(pai);
        QTimer::singleShot(0, d, [d, &inclusao] {
            inclusao = d->property("bInclusao").toBool();
            d->setProperty(Janelas::kPropriedadeEscolha, QVariant::fromValue(TProdutoEscolhido{102, s("1")}));
            d->accept();
        });
        return d;
    });
    b.Sql(s("INSERT INTO TAB_INSUMO_SV (CM_COD_INSUMO_SV, CM_COD_SV, CM_COD_EST, CM_QTD) VALUES (1, 20, 103, 1)"));
    Valor("COMPRA");
    TPainelInsumosSv p(*b.dm);
    p.Carrega(20, s("TROCA DE OLEO"));
    p.show();
    EXPECT_EQ(p.findChild<QLineEdit*>(s("EdtNomeSv"))->text(), s("TROCA DE OLEO"));
    auto* total = p.findChild<QLineEdit*>(s("EdtTotInsumos"));
    auto* nota = p.findChild<QLabel*>(s("lblInfoTotal"));
    auto* mostra = p.findChild<QPushButton*>(s("btnMostraTotalInsumos"));
    EXPECT_EQ(total->text(), s("0,00"));
    EXPECT_FALSE(nota->isVisible());
    mostra->click();
    EXPECT_EQ(total->text(), s("40,50"));
    EXPECT_TRUE(nota->isVisible());
    EXPECT_FALSE(mostra->isVisible());
    p.findChild<QPushButton*>(s("btnAdicionaInsumo"))->click();
    EXPECT_TRUE(inclusao);
    auto* grade = p.findChild<QTableView*>(s("DbGridInsumos"));
    ASSERT_EQ(grade->model()->rowCount(), 2);
    EXPECT_EQ(grade->model()->index(1, 4).data().toString(), s("FILTRO DE OLEO"));
    EXPECT_EQ(grade->model()->index(1, 0).data().toString(), s("1,00"));
    EXPECT_FALSE(nota->isVisible());
    EXPECT_TRUE(mostra->isVisible());
    EXPECT_EQ(total->text(), s("40,50")); // the last total stays until the next one
    mostra->click();
    EXPECT_EQ(total->text(), s("60,50"));
}

} // namespace
