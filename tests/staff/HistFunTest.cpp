// The professional history against a real database: participation read from the commission rows
// of the document or of the line, each option of the list as a table of cases over one fixture,
// the totals from the listed rows, the prints read back from their PDF, and the window from the
// launcher.
#include "core/Utf8.h"
#include "principal/FrmBotoes.h"
#include "reports/Relatorio.h"
#include "staff/FrmHistFun.h"
#include "staff/HistFun.h"
#include "support/Ambiente.h"
#include "support/Janela.h"
#include "support/TextoPdf.h"
#include "ui/Editores.h"
#include "ui/GrupoPeriodo.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

const QDate kIni(2026, 3, 1), kFim(2026, 3, 31);

class HistFun : public ::testing::Test {
protected:
    TTesteBanco b;
    void os(int cod, int num, const char* st, const QVariant& saida, const char* placa, double total)
    {
        b.Sql(s("INSERT INTO TAB_CAD_OS (CM_COD_OS, CM_TIP, CM_NUM_OS, CM_STA_TUS, CM_DAT_SAI, CM_PLC_VEC, CM_VEC, CM_NOM_CLI, CM_VAL_TOT) "
                "VALUES (?, 'OS', ?, ?, ?, ?, 'GOL 1.0', 'ANA LIMA', ?)"),
              {cod, num, s(st), saida, s(placa), total});
    }
    void pec(int cod, int iOs, const char* desc, int fun, double tot, double liq)
    {
        b.Sql(s("INSERT INTO TAB_PEC_OS (CM_COD_POS, CM_COD_OS, CM_COD_PEC, CM_DES_PEC, CM_UNI_PEC, CM_QTD_POS, CM_VAL_UNI, CM_VAL_TOT, CM_VAL_LIQ, "
                "CM_COD_FUN) VALUES (?, ?, 'P1', ?, 'UN', 2, ?, ?, ?, ?)"),
              {cod, iOs, s(desc), tot / 2, tot, liq, fun});
    }
    void svc(int cod, int iOs, const char* desc, int fun, double tot, double liq, const QVariant& terc = QVariant())
    {
        b.Sql(s("INSERT INTO TAB_SVC_OS (CM_COD_SOS, CM_COD_OS, CM_COD_SVS, CM_DES_SOS, CM_QTD_SV, CM_VAL_SVS, CM_VAL_TOT, CM_VAL_LIQ, CM_COD_FUN, "
                "CM_TER_CRO) VALUES (?, ?, 'S1', ?, 1, ?, ?, ?, ?, ?)"),
              {cod, iOs, s(desc), tot, tot, liq, fun, terc});
    }
    void vnd(int cod, int num, const char* data, int vendedor, double total)
    {
        b.Sql(s("INSERT INTO TAB_VND_BAL (CM_COD_VND, CM_NUM_ORC, CM_TIPO, CM_STA_TUS, CM_DAT_VND, CM_COD_FUN, CM_NOM_CLI, CM_VAL_TOT) "
                "VALUES (?, ?, 'VENDA', 'QUITADA', ?, ?, 'BETO', ?)"),
              {cod, num, QDateTime(QDate::fromString(s(data), Qt::ISODate), QTime(17, 45)), vendedor, total});
    }
    void ite(int cod, int iVnd, const char* desc, double tot, double liq)
    {
        b.Sql(s("INSERT INTO TAB_ITE_VND (CM_COD_ITE_VND, CM_COD_VND, CM_COD_ITE, CM_DES_ITE, CM_UNI_ADE, CM_QTD_ITE, CM_VAL_UNI, CM_VAL_TOT, "
                "CM_VAL_LIQ) VALUES (?, ?, 'I1', ?, 'UN', 1, ?, ?, ?)"),
              {cod, iVnd, s(desc), tot, tot, liq});
    }
    // Written once the lines are in: the lines' own triggers write rows from the register's
    // percentages, which the fixture replaces by its own.
    QList<QVariantList> m_cms;
    void cms(int cod, int iOs, int iVnd, int pk, const char* tipo, int fun, const QVariant& tot)
    {
        m_cms << QVariantList{cod, iOs, iVnd, pk, s(tipo), fun, tot};
    }
    void gravaCms()
    {
        b.Sql(s("DELETE FROM TAB_COMISSOES"));
        for (const QVariantList& v : m_cms)
            b.Sql(s("INSERT INTO TAB_COMISSOES (CM_COD_CMS, CM_COD_OS, CM_COD_VND, CM_COD_PK, CM_TIPO, CM_COD_FUN, CM_PER_CMS, CM_VAL_CMS, CM_TOT_CMS) "
                    "VALUES (?, ?, ?, ?, ?, ?, 10, 0, ?)"),
                  v);
    }
    void SetUp() override
    {
        b.Sql(s("INSERT INTO TAB_CAD_FUN (CM_COD_FUN, CM_NOM_FUN, CM_APL_FUN) VALUES (1, 'JOAO', 'JOAO')"));
        b.Sql(s("INSERT INTO TAB_CAD_FUN (CM_COD_FUN, CM_NOM_FUN, CM_APL_FUN) VALUES (2, 'MARIA', 'MARIA')"));
        // Order 110: João sold the filter (and took part in the whole order), Maria did the oil
        // change and an outsourced painting.
        os(10, 110, "FATURADA", QDate(2026, 3, 10), "ABC1234", 430);
        pec(100, 10, "FILTRO", 1, 50, 45);
        svc(200, 10, "TROCA OLEO", 2, 80, 80);
        svc(201, 10, "PINTURA", 2, 300, 300, s("S"));
        cms(1, 10, -1, 100, "PROD", 1, 5);
        cms(2, 10, -1, 200, "SERV", 2, 8);
        cms(3, 10, -1, -1, "TOS", 1, 2);
        // Order 111 still open, no exit date: João's alignment.
        os(11, 111, "EM ABERTO", QVariant(QMetaType(QMetaType::QDate)), "XYZ9876", 60);
        svc(202, 11, "ALINHAMENTO", 1, 60, 60);
        cms(4, 11, -1, 202, "SERV", 1, 6);
        // Order 112: a battery, João only its manager.
        os(12, 112, "FATURADA", QDate(2026, 3, 20), "", 500);
        pec(101, 12, "BATERIA", 2, 500, 480);
        cms(6, 12, -1, -1, "GER", 1, 10);
        // Sale 220: Maria sold a spark plug at a commission fixed at zero; sale 221 earned nobody.
        vnd(20, 220, "2026-03-15", 2, 30);
        ite(300, 20, "VELA D'OURO", 30, 28);
        cms(5, -1, 20, 300, "VPRO", 2, 0);
        vnd(21, 221, "2026-03-16", 1, 400);
        ite(301, 21, "PNEU", 400, 400);
        // April: outside the period.
        os(13, 113, "QUITADA", QDate(2026, 4, 2), "", 90);
        pec(102, 13, "CORREIA", 1, 90, 90);
        cms(7, 13, -1, 102, "PROD", 1, 9);
        gravaCms();
    }
    static QStringList descricoes(const THistFun::TLista& l)
    {
        QStringList r;
        for (const auto& x : l.linhas)
            r << x.sDescricao;
        return r;
    }
};

} // namespace

TEST_F(HistFun, EachOptionListsTheLinesItsParticipationRuleSelects)
{
    struct Caso {
        const char* nome;
        int fun;
        bool prod = true, sv = true, aberto = false, semPeriodo = false, maiorQZero = false, direta = false, ocultaTerc = false;
        const char* descricao = "";
        QStringList linhas;
        const char* totProd;
        const char* totSv;
    };
    const Caso casos[] = {
        {"everyone: a document with anyone's commission row", 0, true, true, false, false, false, false, false, "",
         {s("FILTRO"), s("PINTURA"), s("TROCA OLEO"), s("VELA D'OURO"), s("BATERIA")}, "580,00", "380,00"},
        {"neither kind marked is both", 0, false, false, false, false, false, false, false, "",
         {s("FILTRO"), s("PINTURA"), s("TROCA OLEO"), s("VELA D'OURO"), s("BATERIA")}, "580,00", "380,00"},
        {"one, by document: others' lines too, not a manager-only order", 1, true, true, false, false, false, false, false, "",
         {s("FILTRO"), s("PINTURA"), s("TROCA OLEO")}, "50,00", "380,00"},
        {"one, direct participation", 1, true, true, false, false, false, true, false, "", {s("FILTRO")}, "50,00", "0,00"},
        {"direct participation, services only, a seller of products", 1, false, true, false, false, false, true, false, "", {}, "0,00", "0,00"},
        {"commissions above zero drop a fixed zero and the missing ones", 2, true, true, false, false, true, false, false, "",
         {s("TROCA OLEO")}, "0,00", "80,00"},
        {"outsourced services hidden", 2, true, true, false, false, false, false, true, "",
         {s("FILTRO"), s("TROCA OLEO"), s("VELA D'OURO")}, "80,00", "80,00"},
        {"open order without exit date: not with a period", 1, true, true, true, false, false, false, false, "",
         {s("FILTRO"), s("PINTURA"), s("TROCA OLEO")}, "50,00", "380,00"},
        {"open order without exit date: with no period", 1, true, true, true, true, false, false, false, "",
         {s("ALINHAMENTO"), s("FILTRO"), s("PINTURA"), s("TROCA OLEO"), s("CORREIA")}, "140,00", "440,00"},
        {"a description with an apostrophe", 0, true, true, false, false, false, false, false, "D'OU", {s("VELA D'OURO")}, "30,00", "0,00"},
        {"a description's percent acts as a wildcard", 0, true, true, false, false, false, false, false, "T%O", {s("FILTRO"), s("TROCA OLEO")},
         "50,00", "80,00"},
    };
    THistFun h(*b.dm);
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        THistFun::TFiltro f;
        f.iCodFun = k.fun;
        f.dataIni = kIni;
        f.dataFim = kFim;
        f.bProd = k.prod;
        f.bSv = k.sv;
        f.bAberto = k.aberto;
        f.bSemPeriodo = k.semPeriodo;
        f.bMaiorQZero = k.maiorQZero;
        f.bParticipDireta = k.direta;
        f.bOcultaTerc = k.ocultaTerc;
        f.sDescricao = s(k.descricao);
        const auto l = h.Filtra(f);
        EXPECT_EQ(descricoes(l), k.linhas);
        EXPECT_EQ(l.totProd.Texto(), s(k.totProd));
        EXPECT_EQ(l.totSv.Texto(), s(k.totSv));
    }
}

TEST_F(HistFun, CommissionColumnsAreTheLinesOwnRowAndNetTotalsChangeOnlyTheTotals)
{
    THistFun h(*b.dm);
    THistFun::TFiltro f;
    f.dataIni = kIni;
    f.dataFim = kFim;
    f.iCodFun = 1;
    const auto um = h.Filtra(f);
    ASSERT_EQ(um.linhas.size(), 3);
    EXPECT_EQ(um.linhas.at(0).totalCms.Texto(), s("5,00"));
    EXPECT_EQ(um.linhas.at(0).dPercentual, 10);
    EXPECT_TRUE(um.linhas.at(1).totalCms.Zero()); // Maria's painting: none of his
    EXPECT_EQ(um.linhas.at(0).sFuncionario, s("JOAO"));
    EXPECT_EQ(um.linhas.at(0).sPlaca, s("ABC1234"));
    // Everyone: each line's own professional (a sale's seller), no commission.
    f.iCodFun = 0;
    const auto todos = h.Filtra(f);
    EXPECT_EQ(todos.linhas.at(3).sFuncionario, s("MARIA"));
    EXPECT_EQ(todos.linhas.at(3).sTipo, s("VENDA"));
    EXPECT_EQ(todos.linhas.at(3).data, QDate(2026, 3, 15));
    for (const auto& x : todos.linhas)
        EXPECT_TRUE(x.totalCms.Zero());
    f.bLiquido = true;
    const auto liq = h.Filtra(f);
    EXPECT_EQ(descricoes(liq), descricoes(todos));
    EXPECT_EQ(liq.totProd.Texto(), s("553,00"));
    EXPECT_EQ(liq.totSv.Texto(), s("380,00"));
}

// The normal print is the grid, description filter included; the detailed one groups his
// documents with their payments by kind (the whole invoice's), ignores the description, and
// prints no payment rows with commissions above zero.
TEST_F(HistFun, PrintsReadBackFromTheirPdf)
{
    // Sale 220 is paid through invoice 1, which also holds sale 221.
    b.Sql(s("INSERT INTO TAB_ITENS_FATURA (CM_COD_ITEM_FATURA, CM_COD_FATURA, CM_TIP_DOC, CM_COD_VND) VALUES (1, 1, 'VENDA', 20)"));
    b.Sql(s("INSERT INTO TAB_ITENS_FATURA (CM_COD_ITEM_FATURA, CM_COD_FATURA, CM_TIP_DOC, CM_COD_VND) VALUES (2, 1, 'VENDA', 21)"));
    b.Sql(s("INSERT INTO TAB_PGT_VND (CM_COD_PGT, CM_COD_FATURA, CM_TIP_PGT, CM_VAL_PGT) VALUES (1, 1, 'DIN', 100)"));
    b.Sql(s("INSERT INTO TAB_PGT_VND (CM_COD_PGT, CM_COD_FATURA, CM_TIP_PGT, CM_VAL_PGT) VALUES (2, 1, 'DIN', 30)"));
    b.Sql(s("INSERT INTO TAB_PGT_VND (CM_COD_PGT, CM_COD_FATURA, CM_TIP_PGT, CM_VAL_PGT) VALUES (3, 1, 'PRV', 300)"));
    b.Sql(s("INSERT INTO TAB_PGT_VND (CM_COD_PGT, CM_COD_FATURA, CM_TIP_PGT, CM_VAL_PGT) VALUES (4, 1, 'XYZ', 0.77)"));
    THistFun h(*b.dm);
    QTemporaryDir dir;
    THistFun::TImpressao imp;
    imp.filtro.dataIni = kIni;
    imp.filtro.dataFim = kFim;
    imp.filtro.sDescricao = s("TRO");
    imp.sFuncionario = s("TODOS");
    QString erro;
    ASSERT_TRUE(h.GerarPDF(imp, dir.filePath(s("Hist_Prof")), erro)) << erro.toStdString();
    const QString normal = TextoPdf(TRelatorio::CaminhoPDF(dir.filePath(s("Hist_Prof"))));
    for (const char* t : {"FILTRO", "TROCA OLEO", "TODOS", "01/03/2026", "31/03/2026", "50,00", "80,00", "ABC1234 - GOL 1.0"})
        EXPECT_TRUE(normal.contains(s(t))) << t << "\n" << normal.toStdString();
    for (const char* t : {"PINTURA", "VELA", "BATERIA"})
        EXPECT_FALSE(normal.contains(s(t))) << t;

    imp.filtro.iCodFun = 2;
    imp.bPagamentos = true;
    ASSERT_TRUE(h.GerarPDFAgrup(imp, dir.filePath(s("HIST_2.pdf")), erro)) << erro.toStdString();
    const QString det = TextoPdf(dir.filePath(s("HIST_2.pdf")));
    for (const char* t : {"MARIA", "FILTRO", "TROCA OLEO", "PINTURA", "VELA D'OURO", "TOTAL EM DINHEIRO", "130,00", "TOTAL EM PREVISTO", "300,00",
                          "0,77", "460,00"})
        EXPECT_TRUE(det.contains(s(t))) << t << "\n" << det.toStdString();
    // 430,00 of order 110 and 30,00 of sale 220, once each.
    imp.filtro.bMaiorQZero = true;
    const auto semPagto = h.Agrupamento(imp.filtro, true);
    ASSERT_EQ(semPagto.linhas.size(), 1);
    EXPECT_EQ(semPagto.linhas.at(0).sDescricao, s("TROCA OLEO"));
    EXPECT_EQ(semPagto.linhas.at(0).iCodPk, 10);
    EXPECT_EQ(semPagto.linhas.at(0).iCodPk2, 200);
    EXPECT_EQ(THistFun::DescricaoPagamento(s("XYZ")), QString());
}

TEST_F(HistFun, FromTheLauncherTheWindowFiltersAndRefusesADetailedPrintForEveryone)
{
    TFrmBotoes botoes(*b.dm, nullptr, true);
    QToolButton* hist = botoes.Botao(s("BtnHistFun"));
    ASSERT_NE(hist, nullptr);
    bool abriu = false;
    QTemporaryDir dir;
    QuandoAbrir<TFrmHistFun>([&](TFrmHistFun* w) {
        abriu = true;
        EXPECT_EQ(w->EdtNome->text(), s("TODOS"));
        // The window opens on the server's month: the fixture's March is picked.
        w->Periodo->EscolheMes(2);
        w->Periodo->datapickini->setDate(kIni);
        w->Periodo->Datapickfim->setDate(kFim);
        w->Filtra();
        EXPECT_EQ(w->DbGridHist->rowCount(), 5);
        EXPECT_TRUE(w->DbGridHist->isColumnHidden(9));
        EXPECT_EQ(w->EdtProd->text(), s("580,00"));
        w->Sformasderecebimento1Click();
        EXPECT_EQ(b.msg.Textos().last(), s("Para utilizar a opção detalhada, é necessário selecionar um profissional."));
        w->EscolheProfissional = [] { return 1; };
        w->ImgLocCli->click();
        EXPECT_EQ(w->EdtNome->text(), s("JOAO"));
        EXPECT_FALSE(w->DbGridHist->isColumnHidden(9));
        EXPECT_TRUE(w->ChkComissaoMaiorQZero->isVisibleTo(w));
        EXPECT_EQ(w->DbGridHist->rowCount(), 3);
        w->chkParticipacaoDireta->click();
        EXPECT_EQ(w->DbGridHist->rowCount(), 1);
        w->RadLiq->click();
        EXPECT_EQ(w->EdtProd->text(), s("45,00"));
        DigitaEm(w->EdtPesq, s("filtro"));
        EXPECT_EQ(w->EdtPesq->text(), s("FILTRO"));
        w->PedeCaminhoPDF = [&](const QString& sNome) {
            EXPECT_EQ(sNome, s("HIST_1"));
            return dir.filePath(sNome);
        };
        w->Semformasderecebimento1Click();
        EXPECT_TRUE(b.msg.Textos().contains(s("O filtro por: DESCRIÇÃO não é considerado na opção DETALHADA.")));
        EXPECT_EQ(b.msg.Textos().last(), s("Arquivo gerado com sucesso!"));
        // A cancelled picker goes back to everyone.
        w->EscolheProfissional = [] { return -1; };
        w->ImgLocCli->click();
        EXPECT_EQ(w->EdtNome->text(), s("TODOS"));
        w->reject();
    });
    hist->click();
    ASSERT_TRUE(abriu);
    EXPECT_TRUE(QFileInfo::exists(TRelatorio::CaminhoPDF(dir.filePath(s("HIST_1")))));
}
