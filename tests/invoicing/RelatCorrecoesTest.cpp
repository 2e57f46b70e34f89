// The corrections list: its filters by register and period (both ends included), newest key
// first, never a correction without a register; the kind, register and author texts; the window
// with its period rules and the register chooser.
#include "invoicing/FrmRelatCorrecoes.h"
#include "cash/GrupoCaixa.h"
#include "ui/GrupoPeriodo.h"
#include "invoicing/RelatCorrecoes.h"
#include "context/DMPrincipal.h"
#include "ui/Editores.h"
#include "core/Utf8.h"
#include "support/Ambiente.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

class TFixtureRelatCorrecoes : public ::testing::Test {
protected:
    TTesteBanco b;

    void SetUp() override
    {
        b.Sql(s("INSERT INTO TAB_CAD_CXA (CM_COD_CXA, CM_DES_CXA, CM_STA_TUS, CM_INA_TVO) VALUES (10, ?, 'A', 'A')"),
              {s("CAIXA BALCÃO ") + QString(37, QLatin1Char('X'))});
        b.Sql(s("INSERT INTO TAB_CAD_CXA (CM_COD_CXA, CM_DES_CXA, CM_STA_TUS, CM_INA_TVO) VALUES (11, 'CAIXA 2', 'A', 'A')"));
        b.Sql(s("INSERT INTO TAB_CAD_USR (CM_COD_USR, CM_NOM_USR, CM_LOG_USR) VALUES (5, 'ANA PAULA', 'ANA')"));
        // key, register, kind, date, user, value
        Correcao(1, 10, "DIN", "2026-03-01 08:00:00", 5, 10);
        Correcao(2, 10, "SCAR", "2026-03-05 09:00:00", 5, 20.5);
        Correcao(3, 11, "", "2026-03-05 10:00:00", 99, 30);   // kind empty, user deleted
        Correcao(4, 0, "DIN", "2026-03-05 11:00:00", 5, 40);  // no register
        Correcao(5, -1, "DIN", "2026-03-05 11:00:00", 5, 40); // no register
        Correcao(6, 11, "XX", "2026-03-31 23:59:59", 0, 60);  // unknown kind, no user
        Correcao(7, 10, "REF", "2026-04-01 00:00:00", 5, 70);
        b.Sql(s("INSERT INTO TAB_CORRECOES_CAIXA (CM_COD_CORRECAO, CM_COD_CXA, CM_DES_CRI, CM_DAT_COR) "
                "VALUES (8, NULL, 'SEM CAIXA', '2026-03-05 12:00:00')"));
    }
    void Correcao(int cod, int cxa, const char* tipo, const char* data, int usr, double valor)
    {
        b.Sql(s("INSERT INTO TAB_CORRECOES_CAIXA (CM_COD_CORRECAO, CM_COD_CXA, CM_DES_CRI, CM_TIP_PGT, CM_VAL_PGT, CM_DAT_COR, "
                "CM_COD_USR) VALUES (?, ?, ?, ?, ?, ?, ?)"),
              {cod, cxa, s("APAGOU PAGAMENTO %1").arg(cod), s(tipo), valor, s(data), usr});
    }
    static QList<int> codigos(const QList<TLinhaCorrecao>& linhas)
    {
        QList<int> c;
        for (const TLinhaCorrecao& l : linhas)
            c << l.iCodigo;
        return c;
    }
};

} // namespace

// The filters as a table: register (-1 all) and period give these keys, newest first.
TEST_F(TFixtureRelatCorrecoes, FiltrosPorCaixaEPeriodo)
{
    const struct {
        int caixa;
        QDate ini, fim;
        QList<int> esperado;
    } casos[] = {
        {-1, QDate(2026, 3, 1), QDate(2026, 3, 31), {6, 3, 2, 1}},
        {-1, QDate(2026, 3, 5), QDate(2026, 3, 5), {3, 2}},
        {10, QDate(2026, 3, 1), QDate(2026, 4, 30), {7, 2, 1}},
        {11, QDate(2026, 3, 31), QDate(2026, 3, 31), {6}},
        {10, QDate(2026, 3, 2), QDate(2026, 3, 4), {}},
        {-1, QDate(2026, 1, 1), QDate(2026, 12, 31), {7, 6, 3, 2, 1}},
    };
    TRelatCorrecoes relat(*b.dm);
    for (const auto& c : casos)
        EXPECT_EQ(codigos(relat.Filtra(c.caixa, c.ini, c.fim)), c.esperado)
            << c.caixa << " " << c.ini.toString().toStdString() << " " << c.fim.toString().toStdString();
}

// The texts of a row: the register's first 50 characters, the kind's text (empty for an unknown
// or missing code), "---" for a user that is gone or none, the value in cents.
TEST_F(TFixtureRelatCorrecoes, TextosDasLinhas)
{
    const QList<TLinhaCorrecao> linhas = TRelatCorrecoes(*b.dm).Filtra(-1, QDate(2026, 3, 1), QDate(2026, 3, 31));
    ASSERT_EQ(linhas.size(), 4);
    EXPECT_EQ(linhas[3].sCaixa, s("CAIXA BALCÃO ") + QString(37, QLatin1Char('X')));
    EXPECT_EQ(linhas[3].sTipoPgt, s("DINHEIRO"));
    EXPECT_EQ(linhas[3].sFeitoPor, s("ANA PAULA"));
    EXPECT_EQ(linhas[2].sTipoPgt, s("SANGRIA - CARTÃO"));
    EXPECT_EQ(linhas[2].iValor.Centavos(), 2050);
    EXPECT_EQ(linhas[2].sDescricao, s("APAGOU PAGAMENTO 2"));
    EXPECT_EQ(linhas[1].sTipoPgt, QString());
    EXPECT_EQ(linhas[1].sFeitoPor, s("---"));
    EXPECT_EQ(linhas[1].sCaixa, s("CAIXA 2"));
    EXPECT_EQ(linhas[0].sTipoPgt, QString());
    EXPECT_EQ(linhas[0].sFeitoPor, s("---"));
    const struct {
        const char *codigo, *texto;
    } tipos[] = {{"PRV", "PREVISTO"}, {"CAR", "CARTÃO"}, {"CHQ", "CHEQUE"}, {"BLT", "BOLETO"}, {"DEP", "DEP. DOC. TED."},
                 {"DTR", "TROCO"}, {"SDIN", "SANGRIA - DINHEIRO"}, {"SCHQ", "SANGRIA - CHEQUE"},
                 {"SBLT", "SANGRIA - BOLETO"}, {"REF", "SUPRIMENTO"}, {"din", ""}};
    for (const auto& t : tipos)
        EXPECT_EQ(TRelatCorrecoes::TipoPgt(s(t.codigo)), s(t.texto)) << t.codigo;
}

// The window: on show this month and all registers; a month chosen, a register chosen and the
// dates refused in the wrong order, each filtering again.
TEST_F(TFixtureRelatCorrecoes, JanelaFiltra)
{
    TFrmRelatCorrecoes janela(*b.dm);
    janela.show();
    const QDate hoje = b.dm->DataServidor();
    EXPECT_EQ(janela.GrpPeriodo->Fim(), hoje);
    EXPECT_EQ(janela.GrpPeriodo->Inicio(), QDate(hoje.year(), hoje.month(), 1));
    EXPECT_EQ(janela.GrpCaixa->EdtCaixa->text(), s("TODOS"));
    EXPECT_EQ(janela.GrpPeriodo->CmbBoxMes->currentIndex(), hoje.month() - 1);

    // March 2026 by its pickers, then the month box.
    janela.GrpPeriodo->datapickini->setDate(QDate(2026, 1, 10));
    janela.GrpPeriodo->ConfereInicio();
    EXPECT_EQ(janela.GrpPeriodo->CmbBoxMes->currentIndex(), 0);
    janela.GrpPeriodo->CmbBoxMes->setCurrentIndex(2);
    emit janela.GrpPeriodo->CmbBoxMes->activated(2);
    EXPECT_EQ(janela.GrpPeriodo->Inicio(), QDate(2026, 3, 1));
    EXPECT_EQ(janela.GrpPeriodo->Fim(), QDate(2026, 3, 31));
    QAbstractItemModel* modelo = janela.DBGrid1->model();
    ASSERT_EQ(modelo->rowCount(), 4);
    EXPECT_EQ(modelo->index(0, 0).data().toString(), s("31/03/2026 23:59:59"));
    EXPECT_EQ(modelo->index(3, 5).data().toString(), s("10,00"));
    EXPECT_EQ(modelo->headerData(4, Qt::Horizontal).toString(), s("Feito por"));

    janela.GrpCaixa->Seleciona(11);
    EXPECT_EQ(janela.GrpCaixa->EdtCaixa->text(), s("CAIXA 2"));
    EXPECT_EQ(modelo->rowCount(), 2);
    // The register chooser closed without a choice keeps the register chosen before.
    bool bViuSeletor = false;
    QTimer fecha;
    fecha.setInterval(20);
    QObject::connect(&fecha, &QTimer::timeout, [&] {
        if (auto* dlg = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            bViuSeletor = dlg->objectName() == s("FrmLocCaixa");
            fecha.stop();
            dlg->reject();
        }
    });
    fecha.start();
    janela.GrpCaixa->ImgPesquisaCaixaClick();
    EXPECT_TRUE(bViuSeletor);
    EXPECT_EQ(janela.GrpCaixa->iCodCxaSel, 11);
    EXPECT_EQ(janela.GrpCaixa->EdtCaixa->text(), s("CAIXA 2"));
    EXPECT_EQ(modelo->rowCount(), 2);

    // "De" after "Até": told, and back to its saved date; the list stays.
    janela.GrpPeriodo->sDatAnt = s("01/03/2026");
    janela.GrpPeriodo->datapickini->setDate(QDate(2026, 4, 2));
    janela.GrpPeriodo->ConfereInicio();
    ASSERT_FALSE(b.msg.ditas.isEmpty());
    EXPECT_EQ(b.msg.ditas.last().texto, s("A data \"DE\" não pode ser maior que a data \"ATÉ\"."));
    EXPECT_EQ(b.msg.ditas.last().titulo, s("Aviso"));
    EXPECT_EQ(janela.GrpPeriodo->Inicio(), QDate(2026, 3, 1));
    janela.GrpPeriodo->sDatAnt = s("31/03/2026");
    janela.GrpPeriodo->Datapickfim->setDate(QDate(2026, 2, 1));
    janela.GrpPeriodo->ConfereFim();
    EXPECT_EQ(janela.GrpPeriodo->Fim(), QDate(2026, 3, 31));
    EXPECT_EQ(b.msg.ditas.size(), 2);

    // February of a leap year ends on the 29th.
    janela.GrpPeriodo->datapickini->setDate(QDate(2028, 5, 1));
    janela.GrpPeriodo->Datapickfim->setDate(QDate(2028, 5, 31));
    emit janela.GrpPeriodo->CmbBoxMes->activated(1);
    EXPECT_EQ(janela.GrpPeriodo->Fim(), QDate(2028, 2, 29));

    janela.GrpCaixa->BtnTodosClick();
    EXPECT_EQ(janela.GrpCaixa->iCodCxaSel, -1);
}
