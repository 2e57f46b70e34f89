// The service movements listing: only order lines of orders entered in the period count (a
// service only in budgets is not listed), inactive services only when asked, class and type
// narrow, the total is the sum of what is listed.
#include "services/FrmImpMovSv.h"
#include "services/FrmMovSv.h"
#include "services/MovSv.h"
#include "core/Utf8.h"
#include "support/Ambiente.h"
#include "support/Previa.h"
#include "support/TextoPdf.h"

#include <QDateEdit>
#include <QDir>
#include <QLineEdit>
#include <QPrinter>

#include <gtest/gtest.h>

namespace {

class MovSv : public ::testing::Test {
protected:
    TTesteBanco b;
    void SetUp() override
    {
        b.Sql(s("INSERT INTO TAB_TIP_SV (CM_COD_TIP, CM_DES_TIP) VALUES (1, 'MECANICA')"));
        b.Sql(s("INSERT INTO TAB_CAD_SV (CM_COD_SV, CM_COD_SVS, CM_NOM_SV, CM_COD_CLA, CM_COD_TIP) VALUES (1, 'S1', 'ALINHAMENTO', 1, 1)"));
        b.Sql(s("INSERT INTO TAB_CAD_SV (CM_COD_SV, CM_COD_SVS, CM_NOM_SV, CM_COD_CLA) VALUES (2, 'S2', 'BALANCEAMENTO', 2)"));
        b.Sql(s("INSERT INTO TAB_CAD_SV (CM_COD_SV, CM_COD_SVS, CM_NOM_SV, CM_STA_TUS) VALUES (3, 'S3', 'CAMBAGEM', 'IN')"));
        b.Sql(s("INSERT INTO TAB_CAD_SV (CM_COD_SV, CM_COD_SVS, CM_NOM_SV) VALUES (4, 'S4', 'SO ORCADO')"));
        const auto os = [this](int cod, const char* tip, const QDate& entrada) {
            b.Sql(s("INSERT INTO TAB_CAD_OS (CM_COD_OS, CM_TIP, CM_NUM_OS, CM_DAT_ENT) VALUES (?, ?, ?, ?)"), {cod, s(tip), cod, entrada});
        };
        os(1, "OS", QDate(2026, 3, 10));
        os(2, "OS", QDate(2026, 3, 31));
        os(3, "OC", QDate(2026, 3, 15));
        os(4, "OS", QDate(2026, 4, 1)); // outside the period
        int chave = 1;
        const auto linha = [&](int os_, const char* tip, int sv, int qtd, double liq) {
            b.Sql(s("INSERT INTO TAB_SVC_OS (CM_COD_SOS, CM_COD_OS, CM_TIP, CM_COD_SV, CM_QTD_SV, CM_VAL_LIQ) VALUES (?, ?, ?, ?, ?, ?)"),
                  {chave++, os_, s(tip), sv, qtd, liq});
        };
        linha(1, "OS", 1, 2, 100.10);
        linha(2, "OS", 1, 1, 50.05);
        linha(2, "OS", 2, 3, 30.00);
        linha(1, "OS", 3, 1, 20.00);
        linha(3, "OC", 4, 5, 500.00);
        linha(3, "OC", 1, 9, 900.00);
        linha(4, "OS", 2, 7, 70.00);
    }
    QStringList lista(TMovSv::TFiltro f)
    {
        f.de = QDate(2026, 3, 1);
        f.ate = QDate(2026, 3, 31);
        QStringList r;
        for (const TMovSv::TLinha& l : TMovSv(*b.dm).Lista(f))
            r << s("%1|%2|%3|%4|%5").arg(l.sCodigo).arg(l.iQtde).arg(l.total.Texto(), l.sClasse, l.sTipo);
        return r;
    }
};

TEST_F(MovSv, OnlyOrdersOfThePeriodCount)
{
    struct Caso {
        const char* nome;
        TMovSv::TFiltro f;
        QStringList esperado;
    };
    TMovSv::TFiltro todos, inativos, classeB, tipo, tipoDesconhecido, comeca, tem;
    inativos.bInativos = true;
    classeB.iClasse = 2;
    tipo.sTipo = s("MECANICA");
    tipoDesconhecido.sTipo = s("NAO EXISTE");
    comeca.sDescricao = s("BAL");
    comeca.bComecaCom = true;
    tem.sDescricao = s("MENTO");
    const Caso casos[] = {
        {"all", todos, {s("S1|3|150,15|A|MECANICA"), s("S2|3|30,00|B|")}},
        {"inactive", inativos, {s("S1|3|150,15|A|MECANICA"), s("S2|3|30,00|B|"), s("S3|1|20,00||")}},
        {"class", classeB, {s("S2|3|30,00|B|")}},
        {"type", tipo, {s("S1|3|150,15|A|MECANICA")}},
        {"unknown type", tipoDesconhecido, {}},
        {"begins", comeca, {s("S2|3|30,00|B|")}},
        {"has", tem, {s("S1|3|150,15|A|MECANICA"), s("S2|3|30,00|B|")}},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(lista(c.f), c.esperado) << c.nome;

    TFrmMovSv frm(*b.dm);
    frm.show();
    frm.datapickini->setDate(QDate(2026, 3, 31));
    frm.Datapickfim->setDate(QDate(2026, 3, 31));
    frm.Filtra();
    ASSERT_EQ(frm.Linhas().size(), 2);
    EXPECT_EQ(frm.EdtTotSai->text(), s("80,05"));
    EXPECT_EQ(frm.dTot.Centavos(), 8005);
    EXPECT_FALSE(frm.bCarreg);

    // The print reads the listing's own statement: what is listed is what prints, with its total.
    TFrmImpMovSv imp(*b.dm);
    imp.dataIni = frm.datapickini->date();
    imp.dataFim = frm.Datapickfim->date();
    imp.total = frm.dTot;
    imp.sTipo = s("Todos");
    imp.sClasse = s("Todas");
    imp.Abre(TMovSv(*b.dm).Consulta(frm.FiltroAtual()));
    ASSERT_EQ(imp.Linhas().size(), 2);
    const QString pdf = QDir(b.inst.Pasta()).filePath(s("MovSv.pdf"));
    ASSERT_TRUE(imp.SalvarPDF(pdf)) << imp.Erro().toStdString();
    const QString texto = TextoPdf(pdf);
    for (const char* t : {"MOVIMENTAÇÃO DE SERVIÇOS", "31/03/2026", "80,05", "ALINHAMENTO", "BALANCEAMENTO", "50,05"})
        EXPECT_TRUE(texto.contains(s(t))) << t << "\n" << texto.toStdString();
}

// "Imprimir" prints the list the window shows under its total: a description typed and not
// applied with Enter narrows neither.
TEST_F(MovSv, PrintFollowsTheListNotADescriptionNotApplied)
{
    TFrmMovSv frm(*b.dm);
    frm.show();
    frm.datapickini->setDate(QDate(2026, 3, 31));
    frm.Datapickfim->setDate(QDate(2026, 3, 31));
    frm.Filtra();
    ASSERT_EQ(frm.Linhas().size(), 2);
    frm.Edtdescr->setText(s("ALIN")); // edited, not applied
    const QString pdf = QDir(b.inst.Pasta()).filePath(s("MovSvJanela.pdf"));
    QuandoPreviaPronta([&] { frm.BtnPrintSaidas->click(); },
                       [&](QPrintPreviewDialog* dlg, QPrintPreviewWidget* previa) {
                           dlg->printer()->setOutputFormat(QPrinter::PdfFormat);
                           dlg->printer()->setOutputFileName(pdf);
                           previa->print();
                       });
    const QString texto = TextoPdf(pdf);
    for (const char* t : {"80,05", "ALINHAMENTO", "BALANCEAMENTO"})
        EXPECT_TRUE(texto.contains(s(t))) << t << "\n" << texto.toStdString();
}

} // namespace
