// The consumables finder: only products of destination "INSUMO", the inactive rule applied once
// to the whole text condition (the barcode included), "Inicia com" and "Tem" with bound
// patterns, the location by CM_TIP_LOCAL, and the pick handed back with the quantity asked as
// the window's choice; the window driven offscreen with its options kept between openings.
#include "services/FrmPesqInsumo.h"
#include "services/PesqInsumo.h"
#include "context/Escolha.h"
#include "ui/ModeloConsulta.h"
#include "core/Utf8.h"
#include "support/Ambiente.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlRecord>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

class PesqInsumo : public ::testing::Test {
protected:
    TTesteBanco b;
    void SetUp() override
    {
        b.Sql(s("INSERT INTO TAB_CAD_FAB (CM_COD_FAB, CM_DES_FAB) VALUES (1, 'LOCTITE')"));
        b.Sql(s("INSERT INTO TAB_LOCAL_PROD (CM_COD_LOCAL, CM_DES_CRI) VALUES (7, 'PRATELEIRA 3')"));
        Produto(201, "PASTA DE VEDACAO", "AT", "INSUMO", "PV-1", "789001", 1, 7, "A1");
        Produto(202, "GRAXA AZUL", "IN", "INSUMO", "GX-9", "789002", 0, 0, "");
        Produto(203, "LIXA AGUA 220", nullptr, "INSUMO", "LX-220", "555", 0, 0, nullptr);
        Produto(204, "PASTA DE POLIR", "AT", "VENDA", "PP-1", "789004", 0, 0, nullptr);
        Produto(205, "FITA CREPE", "IN", "INSUMO", "FC-5", "789005", 0, 0, nullptr);
    }
    void Produto(int cod, const char* des, const char* sta, const char* dest, const char* aut, const char* bar, int fab,
                 int loc, const char* locEst)
    {
        QSqlQuery q(b.dm->DBAUTO());
        q.prepare(s("INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_DES_PROD, CM_STA_TUS, CM_DESTINACAO, CM_COD_AUT, CM_COD_BAR, "
                    "CM_COD_FAB, CM_COD_LOC, CM_LOC_EST, CM_UNI_DAD, CM_QTD_EST, CM_QTD_DSP) "
                    "VALUES (:C, :D, :S, :DEST, :A, :B, :F, :L, :LE, 'UN', 3, 2)"));
        q.bindValue(s(":C"), cod);
        q.bindValue(s(":D"), s(des));
        q.bindValue(s(":S"), sta ? QVariant(s(sta)) : QVariant(QMetaType(QMetaType::QString)));
        q.bindValue(s(":DEST"), s(dest));
        q.bindValue(s(":A"), s(aut));
        q.bindValue(s(":B"), s(bar));
        q.bindValue(s(":F"), fab > 0 ? QVariant(fab) : QVariant(QMetaType(QMetaType::Int)));
        q.bindValue(s(":L"), loc > 0 ? QVariant(loc) : QVariant(QMetaType(QMetaType::Int)));
        q.bindValue(s(":LE"), locEst ? QVariant(s(locEst)) : QVariant(QMetaType(QMetaType::QString)));
        ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
    }
    QList<int> Chaves(const QString& texto, TPesqInsumo::TTipo tipo, bool inativos)
    {
        TPesqInsumo p(*b.dm);
        QSqlQuery q = p.Filtra({texto, tipo, inativos});
        QList<int> r;
        while (q.next())
            r << q.value(QStringLiteral("CM_COD_EST")).toInt();
        return r;
    }
};

TEST_F(PesqInsumo, FiltroPorDestinacaoInativosETipoDeBusca)
{
    using T = TPesqInsumo::TTipo;
    struct Caso {
        const char* texto;
        T tipo;
        bool inativos;
        QList<int> chaves;
    };
    const Caso casos[] = {
        {"", T::IniciaCom, false, {203, 201}},
        {"", T::IniciaCom, true, {205, 202, 203, 201}},
        {"PASTA", T::IniciaCom, false, {201}}, // the "VENDA" product never
        {"VEDACAO", T::IniciaCom, false, {}},
        {"VEDACAO", T::Tem, false, {201}},
        {"GX", T::IniciaCom, false, {}},
        {"GX", T::IniciaCom, true, {202}},
        // An inactive supply matching only by its barcode is listed like any other match.
        {"789002", T::IniciaCom, true, {202}},
        {"789002", T::IniciaCom, false, {}},
        {"789", T::IniciaCom, false, {201}},
        {"789", T::IniciaCom, true, {205, 202, 201}},
        {"P_-1", T::IniciaCom, false, {201}}, // the user's own wildcards still work
        {"%220", T::IniciaCom, false, {203}},
        {"X'", T::Tem, true, {}},
        {"pasta", T::IniciaCom, false, {}}, // compared as stored (the edit types capitals)
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(std::string(k.texto) + (k.tipo == T::Tem ? " Tem" : " Inicia com") + (k.inativos ? " +inativos" : ""));
        EXPECT_EQ(Chaves(s(k.texto), k.tipo, k.inativos), k.chaves);
    }
}

TEST_F(PesqInsumo, LocalPeloTipoDeLocalizacaoEFabricante)
{
    auto linha = [&](int cod) {
        TPesqInsumo p(*b.dm);
        QSqlQuery q = p.Filtra({QString(), TPesqInsumo::TTipo::IniciaCom, true});
        while (q.next())
            if (q.value(QStringLiteral("CM_COD_EST")).toInt() == cod)
                return q.value(QStringLiteral("LOCAL")).toString() + QLatin1Char('|') + q.value(QStringLiteral("FABRICANTE")).toString();
        return QString();
    };
    b.Sql(s("UPDATE TAB_CON_FIG SET CM_TIP_LOCAL = 'AT'"));
    EXPECT_EQ(linha(201), s("PRATELEIRA 3|LOCTITE"));
    EXPECT_EQ(linha(203), s("Sem registro de localização|"));
    b.Sql(s("UPDATE TAB_CON_FIG SET CM_TIP_LOCAL = 'TX'"));
    EXPECT_EQ(linha(201), s("A1|LOCTITE"));
    EXPECT_EQ(linha(202), s("Sem registro de localização|"));
}

TEST_F(PesqInsumo, EscolhaDevolveChaveOuAcrescentaQuantidadeEChaveNaLista)
{
    TPesqInsumo p(*b.dm);
    b.msg.quantidades = {s("2,5"), s("1")};
    EXPECT_TRUE(p.Seleciona(201, true));
    EXPECT_EQ(p.Escolhido(), (TProdutoEscolhido{201, s("2,5")}));
    EXPECT_TRUE(p.Seleciona(203, true));
    EXPECT_EQ(p.Escolhido(), (TProdutoEscolhido{203, s("1")}));
    // The quantity prompt cancelled: nothing picked.
    EXPECT_FALSE(p.Seleciona(201, true));
    EXPECT_FALSE(p.Escolhido());
    b.msg.quantidades = {s("3")};
    EXPECT_TRUE(p.Seleciona(201, true));
    EXPECT_EQ(p.Escolhido(), (TProdutoEscolhido{201, s("3")}));
    EXPECT_EQ(b.dm->sQtdInseri, s("3"));
    // Without the quantity: the key alone.
    EXPECT_TRUE(p.Seleciona(202, false));
    EXPECT_EQ(p.Escolhido(), (TProdutoEscolhido{202, QString()}));
    EXPECT_FALSE(p.Seleciona(0, true));
    EXPECT_FALSE(p.Escolhido());
    EXPECT_EQ(b.msg.Textos().last(), s("Nenhum produto na grade para ser selecionado."));
}

TEST_F(PesqInsumo, JanelaFiltraEscolheFechaEGuardaAsOpcoes)
{
    std::unique_ptr<QDialog> d(Janelas::Cria(s("TFrmPesqInsumo"), *b.dm, nullptr));
    ASSERT_TRUE(d);
    d->setProperty("bInclusao", true);
    d->setProperty("bLista", true);
    EXPECT_EQ(d->windowTitle(), s("PESQUISA DE INSUMOS"));
    d->show();
    auto* edt = d->findChild<QLineEdit*>(s("EdtPesq"));
    auto* enter = d->findChild<QCheckBox*>(s("ChkComEnter"));
    auto* inat = d->findChild<QCheckBox*>(s("ChkIncluiInat"));
    auto* tipo = d->findChild<QComboBox*>(s("CmbTipo"));
    auto* grade = d->findChild<QTableView*>(s("DBGridBusca"));
    ASSERT_TRUE(edt && enter && inat && tipo && grade);
    EXPECT_TRUE(enter->isChecked());
    EXPECT_EQ(tipo->currentText(), s("Inicia com"));
    EXPECT_EQ(grade->model()->rowCount(), 2);
    EXPECT_EQ(grade->model()->headerData(2, Qt::Horizontal).toString(), s("Descrição"));
    // "com ENTER" ticked: typing does not filter, Enter does (typed in capitals).
    QTest::keyClicks(edt, s("lixa"));
    EXPECT_EQ(edt->text(), s("LIXA"));
    EXPECT_EQ(grade->model()->rowCount(), 2);
    QTest::keyClick(edt, Qt::Key_Return);
    EXPECT_EQ(grade->model()->rowCount(), 1);
    enter->click();
    edt->clear();
    QTest::keyClicks(edt, s("G"));
    EXPECT_EQ(grade->model()->rowCount(), 0);
    inat->click();
    EXPECT_EQ(grade->model()->rowCount(), 1);
    // Cancelling the quantity keeps the finder open with nothing picked.
    d->findChild<QPushButton*>(s("btnSelecionar"))->click();
    EXPECT_TRUE(d->isVisible());
    EXPECT_FALSE(d->property("escolha").isValid());
    b.msg.quantidades = {s("2,5")};
    QTest::keyClick(grade, Qt::Key_Return);
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(d->result(), QDialog::Accepted);
    EXPECT_EQ(Janelas::TResposta(d->result(), d->property("escolha")).Escolhidos<TProdutoEscolhido>(),
              (QList<TProdutoEscolhido>{{202, s("2,5")}}));
    d.reset();

    // Opened again: the options as they were left.
    TFrmPesqInsumo d2(*b.dm);
    EXPECT_FALSE(d2.ChkComEnter->isChecked());
    EXPECT_TRUE(d2.ChkIncluiInat->isChecked());
    d2.CmbTipo->setCurrentIndex(1);
    d2.show();
    EXPECT_EQ(d2.DBGridBusca->model()->rowCount(), 4);
    d2.EdtPesq->setText(s("AZUL"));
    d2.Filtra();
    EXPECT_EQ(d2.DBGridBusca->model()->rowCount(), 1);
    d2.EdtPesq->setText(s("NADA"));
    d2.Filtra();
    d2.btnSelecionar->click();
    EXPECT_EQ(b.msg.Textos().last(), s("Nenhum produto na grade para ser selecionado."));
    EXPECT_TRUE(d2.isVisible());
    d2.reject();
    EXPECT_FALSE(d2.property("escolha").isValid());
    TFrmPesqInsumo d3(*b.dm);
    EXPECT_EQ(d3.CmbTipo->currentIndex(), 1);
}

} // namespace
