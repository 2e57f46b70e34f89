// The two lists of vehicles still in the shop: which orders and budgets each shows under each
// filter, the sort by column title, the double click that opens the document and rebuilds the
// list, the period of the forecast list, and the printed list, PDF and CSV.
#include "BaseOs.h"
#include "orders/FrmEspera.h"
#include "orders/FrmPrevisaoEntrega.h"
#include "context/Janelas.h"
#include "core/Utf8.h"
#include "support/Ambiente.h"
#include "support/Pdf.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct TDocOficina {
    int cod;
    const char* tip;
    const char* tipOrc;
    const char* status;
    const char* saida;   // exit date, or nullptr
    const char* cliente;
    const char* veiculo;
    const char* placa;
    const char* cor;
    const char* prisma;
    const char* prev;    // forecast date, or nullptr
    const char* horPrev;
    const char* total;
};

// Numbers equal the keys; the kinds, exits and forecasts are what each case needs.
const TDocOficina kDocsNaOficina[] = {
    {1, "OS", nullptr, "ABERTA", nullptr, "CARLA", "GOL", "BBB1111", "AZUL", "P3", "2024-02-10", "08:00", "100.00"},
    {2, "OS", nullptr, "ABERTA", "2024-02-01", "SAIU", "UNO", "CCC2222", "PRETO", "P9", "2024-02-05", "08:00", "1.00"},
    {3, "OS", nullptr, "CANCELADA", nullptr, "CANCELADO", "KA", "DDD3333", "PRATA", "P8", "2024-02-05", "08:00", "1.00"},
    {4, "OS", nullptr, "QUITADA", nullptr, "ANA", "PALIO", "ZZZ9999", "BRANCO", "P1", "2024-02-10", "07:30", "12345.67"},
    {5, "OC", "CLI", "ORCAMENTO", nullptr, "BRUNO", "CELTA", "AAA0000", "VERDE", "P2", "2024-02-20", "09:00", "50.00"},
    {6, "OC", "AVU", "ORCAMENTO", nullptr, "DANIEL", "ASTRA", "EEE4444", "AMARELO", "P4", nullptr, nullptr, "75.50"},
    {7, "OC", "CLI", "CANCELADA", nullptr, "ORC CANCELADO", "FOX", "FFF5555", "ROXO", "P7", "2024-02-06", "08:00", "1.00"},
    {8, "OS", nullptr, "ABERTA", nullptr, "EDUARDO", "CIVIC", "GGG6666", "CINZA", "P5", "2023-12-31", "10:00", "9.99"},
};

class ListasVeiculosOs : public ::testing::Test {
protected:
    TTesteBanco b;
    void SetUp() override
    {
        b.Sql(s("UPDATE TAB_CAD_AUT SET CM_RAZ_SOC = 'OFICINA DO TESTE'"));
        for (const TDocOficina& d : kDocsNaOficina)
            b.Sql(s("INSERT INTO TAB_CAD_OS (CM_COD_OS, CM_NUM_OS, CM_TIP, CM_TIP_ORC, CM_STA_TUS, CM_DAT_SAI, CM_NOM_CLI, "
                    "CM_VEC, CM_PLC_VEC, CM_COR_VEC, CM_PRI_OS, CM_DATE_PRV, CM_HOR_PRV, CM_VAL_TOT, CM_DAT_ENT, CM_HOR_ENT, "
                    "CM_OBS_INT, CM_OBS_IMP) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '2024-01-02', '07:00', ?, ?)"),
                  {d.cod, d.cod, s(d.tip), d.tipOrc ? QVariant(s(d.tipOrc)) : QVariant(),
                   s(d.status), d.saida ? QVariant(QDate::fromString(s(d.saida), Qt::ISODate)) : QVariant(), s(d.cliente),
                   s(d.veiculo), s(d.placa), s(d.cor), s(d.prisma),
                   d.prev ? QVariant(QDate::fromString(s(d.prev), Qt::ISODate)) : QVariant(),
                   d.horPrev ? QVariant(QTime::fromString(s(d.horPrev))) : QVariant(), s(d.total),
                   s("interna %1").arg(d.cod), s("impressa %1").arg(d.cod)});
    }
    // "kind/number" of each row, in order.
    static QStringList linhas(const TFrmListaVeiculos& j)
    {
        QStringList r;
        for (const QVariantMap& l : j.Linhas())
            r << l.value(s("CM_TIPO")).toString() + s("/") + l.value(s("CM_NUM_OS")).toString();
        return r;
    }
    static QString pdfTexto(const QString& pdf)
    {
        return Pdf::Texto(pdf);
    }
};

TEST_F(ListasVeiculosOs, WaitingListShowsWhatIsStillInTheShopUnderEachFilter)
{
    TFrmEspera j(*b.dm);
    EXPECT_EQ(j.windowTitle(), s("VEÍCULOS EM ESPERA"));
    EXPECT_TRUE(j.RdbOS->isChecked());
    struct Caso {
        QRadioButton* radio;
        QStringList esperado;
    };
    for (const Caso& c : {Caso{j.RdbOS, {s("OS/1"), s("OS/4"), s("OS/8")}},
                          Caso{j.RdbOrcamentos, {s("OC/5"), s("OA/6")}},
                          Caso{j.RdbAmbos, {s("OS/1"), s("OS/4"), s("OC/5"), s("OA/6"), s("OS/8")}}}) {
        SCOPED_TRACE(c.radio->text().toStdString());
        c.radio->click();
        EXPECT_EQ(linhas(j), c.esperado);
    }
    // A walk-in budget is a "ORÇAMENTO" on screen; money keeps every digit.
    ASSERT_EQ(j.QryOs->rowCount(), 5);
    EXPECT_EQ(j.QryOs->index(3, 0).data().toString(), s("ORÇAMENTO"));
    EXPECT_EQ(j.QryOs->index(0, 0).data().toString(), s("OS"));
    EXPECT_EQ(j.QryOs->index(1, 11).data().toString(), s("12.345,67"));
    // The remarks of the current row.
    j.DBGrid->setCurrentIndex(j.QryOs->index(2, 0));
    EXPECT_EQ(j.MmoObsInt->toPlainText(), s("interna 5"));
    EXPECT_EQ(j.MmoObsImp->toPlainText(), s("impressa 5"));
}

TEST_F(ListasVeiculosOs, ColumnTitlesSortTheWaitingList)
{
    TFrmEspera j(*b.dm);
    j.RdbAmbos->click();
    struct Caso {
        int coluna;
        QStringList esperado;
    };
    // Columns: kind, number, entry date/time, customer, model, plate, colour, prism, forecast
    // date/time, total. Colour and total sort by number; a forecast time sorts by date then time.
    const Caso casos[] = {
        {4, {s("OS/4"), s("OC/5"), s("OS/1"), s("OA/6"), s("OS/8")}},
        {5, {s("OA/6"), s("OC/5"), s("OS/8"), s("OS/1"), s("OS/4")}},
        {6, {s("OC/5"), s("OS/1"), s("OA/6"), s("OS/8"), s("OS/4")}},
        {8, {s("OS/4"), s("OC/5"), s("OS/1"), s("OA/6"), s("OS/8")}},
        {7, {s("OS/1"), s("OS/4"), s("OC/5"), s("OA/6"), s("OS/8")}},
        {10, {s("OA/6"), s("OS/8"), s("OS/4"), s("OS/1"), s("OC/5")}},
        {9, {s("OA/6"), s("OS/8"), s("OS/4"), s("OS/1"), s("OC/5")}},
        {11, {s("OS/1"), s("OS/4"), s("OC/5"), s("OA/6"), s("OS/8")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.coluna);
        j.OrdenaPelaColuna(c.coluna);
        // The budget without forecast comes first by forecast (nulls first in ascending order).
        EXPECT_EQ(linhas(j), c.esperado);
        EXPECT_EQ(int(j.bOS) + j.bCliente + j.bVec + j.bPlaca + j.bPrev + j.bPrisma, 1);
    }
}

TEST_F(ListasVeiculosOs, DoubleClickOpensTheDocumentOnceAndRebuildsTheList)
{
    struct Caso {
        int linha;
        QString classe;
        int cod;
    };
    // By customer: ANA(4), BRUNO(5), CARLA(1), DANIEL(6), EDUARDO(8).
    for (const Caso& c : {Caso{2, s("TFrmOs"), 1}, Caso{1, s("TFrmNovoSvOrc"), 5}, Caso{3, s("TFrmNovoSvOrcAvulso"), 6}}) {
        SCOPED_TRACE(c.classe.toStdString());
        TFrmEspera j(*b.dm);
        j.RdbAmbos->click();
        j.OrdenaPelaColuna(4);
        QVariant cod;
        // The document leaves the shop while open; a second double click meanwhile is ignored.
        BaseOs::TJanelasSubstitutas janelas{"TFrmOs", "TFrmNovoSvOrc", "TFrmNovoSvOrcAvulso"};
        janelas.acoes[c.classe] = [&](QDialog* d) {
            cod = janelas.props.value(s("iCodOS"));
            b.Sql(s("UPDATE TAB_CAD_OS SET CM_DAT_SAI = '2024-03-01' WHERE CM_COD_OS = ?"), {cod});
            j.AbreDocumento(c.linha);
            d->accept();
        };
        j.AbreDocumento(c.linha);
        EXPECT_EQ(janelas.abertas, QStringList{c.classe});
        EXPECT_EQ(cod.toInt(), c.cod);
        // Rebuilt with the same filter and order, without the document that left.
        QStringList esperado = {s("OS/4"), s("OC/5"), s("OS/1"), s("OA/6"), s("OS/8")};
        esperado.removeAt(c.linha);
        EXPECT_EQ(linhas(j), esperado);
        b.Sql(s("UPDATE TAB_CAD_OS SET CM_DAT_SAI = NULL WHERE CM_COD_OS = ?"), {cod});
    }
    // An empty list opens nothing.
    b.Sql(s("UPDATE TAB_CAD_OS SET CM_DAT_SAI = '2024-03-01'"));
    TFrmEspera j(*b.dm);
    ASSERT_TRUE(j.Linhas().isEmpty());
    BaseOs::TJanelasSubstitutas janelas{"TFrmOs"};
    j.AbreDocumento(0);
    EXPECT_TRUE(janelas.abertas.isEmpty());
}

TEST_F(ListasVeiculosOs, WaitingListPdfPrintsTheRowsWithWalkInBudgetsAsON)
{
    QTemporaryDir dir;
    TFrmEspera j(*b.dm);
    j.RdbAmbos->click();
    QString proposto;
    QString destino;
    j.EscolheArquivo = [&](const QString& p) {
        proposto = p;
        return destino;
    };
    // Cancelled: no file.
    EXPECT_FALSE(j.SalvarPDFClick());
    EXPECT_EQ(proposto, s("Veiculos_espera.pdf"));
    destino = dir.filePath(s("Lista.pdf"));
    ASSERT_TRUE(j.SalvarPDFClick()) << b.msg.Textos().join(s(" | ")).toStdString();
    ASSERT_TRUE(QFileInfo::exists(destino));
    const QString t = pdfTexto(destino);
    for (const char* esperado : {"OFICINA DO TESTE", "LISTA DE VEÍCULOS EM ESPERA", "Data:", "Entregue", "Data/Hora",
                                 "CARLA", "PALIO", "ZZZ9999", "10/02/2024", "DANIEL",
                                 "Tipos: OS - Ordem de serviço / OC- Orçamento para cliente / ON - Orçamento não cliente"})
        EXPECT_TRUE(t.contains(s(esperado))) << esperado;
    EXPECT_TRUE(t.contains(QRegularExpression(s("6\\s+ON\\s+DANIEL")))) << t.toStdString();
    EXPECT_TRUE(t.contains(QRegularExpression(s("5\\s+OC\\s+BRUNO"))));
    EXPECT_FALSE(t.contains(s("SAIU")));
    EXPECT_FALSE(t.contains(s("CANCELADO")));
}

class PrevisaoEntrega : public ListasVeiculosOs {};

TEST_F(PrevisaoEntrega, OpensOnThisMonthUpToTodayAndMonthsFollowTheCalendar)
{
    TFrmPrevisaoEntrega j(*b.dm);
    EXPECT_EQ(j.windowTitle(), s("PREVISÃO DE ENTREGA"));
    j.RdbAmbos->click();
    j.DefinePeriodoInicial(QDate(2024, 2, 15));
    EXPECT_EQ(j.datapickini->date(), QDate(2024, 2, 1));
    EXPECT_EQ(j.Datapickfim->date(), QDate(2024, 2, 15));
    EXPECT_EQ(j.CmbMes->currentText(), s("Fevereiro"));
    // By forecast date then time; the budget forecast for the 20th waits for its day.
    EXPECT_EQ(linhas(j), QStringList({s("OS/4"), s("OS/1")}));
    struct Caso {
        int ano;
        int mes;
        QDate fim;
        QStringList esperado;
    };
    for (const Caso& c : {Caso{2024, 2, QDate(2024, 2, 29), {s("OS/4"), s("OS/1"), s("OC/5")}},
                          Caso{2023, 2, QDate(2023, 2, 28), {}},
                          Caso{2023, 12, QDate(2023, 12, 31), {s("OS/8")}}}) {
        SCOPED_TRACE(c.fim.toString().toStdString());
        // "De" moved to another year first: the month keeps the year of "De".
        j.datapickini->setDate(QDate(c.ano, 1, 1));
        j.DeAlterado();
        j.MesEscolhido(c.mes);
        EXPECT_EQ(j.datapickini->date(), QDate(c.ano, c.mes, 1));
        EXPECT_EQ(j.Datapickfim->date(), c.fim);
        EXPECT_EQ(linhas(j), c.esperado);
    }
    // Without period: every waiting vehicle with a forecast, never one without.
    j.ChkSemPeriodo->click();
    EXPECT_EQ(linhas(j), QStringList({s("OS/8"), s("OS/4"), s("OS/1"), s("OC/5")}));
}

TEST_F(PrevisaoEntrega, ADateAfterTheOtherIsRefusedAndPutBack)
{
    TFrmPrevisaoEntrega j(*b.dm);
    j.DefinePeriodoInicial(QDate(2024, 2, 15));
    const QStringList antes = linhas(j);
    struct Caso {
        QDateEdit* editado;
        QDate data;
        const char* aviso;
    };
    for (const Caso& c : {Caso{j.datapickini, QDate(2024, 2, 20), "A data \"DE\" não pode ser maior que a data \"ATÉ\"."},
                          Caso{j.Datapickfim, QDate(2024, 1, 20), "A data de ATÉ não pode ser maior que a data \"DE\"."}}) {
        SCOPED_TRACE(c.aviso);
        b.msg.ditas.clear();
        const QDate anterior = c.editado->date();
        c.editado->setDate(c.data);
        if (c.editado == j.datapickini)
            j.DeAlterado();
        else
            j.AteAlterado();
        EXPECT_EQ(b.msg.Textos(), QStringList{s(c.aviso)});
        EXPECT_EQ(c.editado->date(), anterior);
        EXPECT_EQ(linhas(j), antes);
    }
    // An accepted "Até" widens the list and sets the month from "De".
    j.Datapickfim->setDate(QDate(2024, 3, 31));
    j.AteAlterado();
    EXPECT_EQ(j.CmbMes->currentText(), s("Fevereiro"));
    EXPECT_EQ(linhas(j), QStringList({s("OS/4"), s("OS/1")}));
    j.RdbAmbos->click();
    EXPECT_EQ(linhas(j), QStringList({s("OS/4"), s("OS/1"), s("OC/5")}));
}

TEST_F(PrevisaoEntrega, PdfAndCsvCarryTheRowsOfTheScreenAsTheyAreNow)
{
    QTemporaryDir dir;
    TFrmPrevisaoEntrega j(*b.dm);
    j.RdbAmbos->click();
    j.DefinePeriodoInicial(QDate(2024, 2, 15));
    j.ChkSemPeriodo->click();
    // A vehicle that left after the list was built is not printed: the list is rebuilt first.
    b.Sql(s("UPDATE TAB_CAD_OS SET CM_DAT_SAI = '2024-02-12' WHERE CM_COD_OS = 8"));
    QString proposto;
    j.EscolheArquivo = [&](const QString& p) {
        proposto = p;
        return dir.filePath(s("Prev.pdf"));
    };
    ASSERT_TRUE(j.SalvarPDFClick()) << b.msg.Textos().join(s(" | ")).toStdString();
    EXPECT_EQ(proposto, s("Previsao_entrega.pdf"));
    EXPECT_EQ(linhas(j), QStringList({s("OS/4"), s("OS/1"), s("OC/5")}));
    const QString t = pdfTexto(dir.filePath(s("Prev.pdf")));
    for (const char* esperado : {"PREVISÃO DE ENTREGA DE VEÍCULOS", "OFICINA DO TESTE", "ANA", "CARLA", "BRUNO", "20/02/2024"})
        EXPECT_TRUE(t.contains(s(esperado))) << esperado;
    EXPECT_FALSE(t.contains(s("EDUARDO")));
    EXPECT_FALSE(t.contains(s("DANIEL")));
    EXPECT_LT(t.indexOf(s("ANA")), t.indexOf(s("CARLA")));
    EXPECT_LT(t.indexOf(s("CARLA")), t.indexOf(s("BRUNO")));

    const QString csv = dir.filePath(s("prev.csv"));
    ASSERT_TRUE(j.SalvarCSVClick(csv));
    QFile f(csv);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString texto = QString::fromLatin1(f.readAll());
    EXPECT_TRUE(texto.contains(s("OS;4;10/02/2024;07:30:00;ANA;PALIO;ZZZ9999;BRANCO;P1;02/01/2024;07:00:00;12.345,67")))
        << texto.toStdString();
    EXPECT_LT(texto.indexOf(s(";ANA;")), texto.indexOf(s(";CARLA;")));
    EXPECT_LT(texto.indexOf(s(";CARLA;")), texto.indexOf(s(";BRUNO;")));
    EXPECT_FALSE(texto.contains(s("EDUARDO")));
}

} // namespace
