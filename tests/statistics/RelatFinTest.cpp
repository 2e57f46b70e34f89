// The receipts and entries reports: each kind's list under its rule (launch day or good-for date,
// settled or not, an existing invoice), its total the sum of the rows it lists, the windows'
// grand totals, and the prints by pdftotext.
#include "context/DMPrincipal.h"
#include "core/Utf8.h"
#include "statistics/FrmDMRelatFin.h"
#include "statistics/FrmRelatFin.h"
#include "statistics/RelatFin.h"
#include "support/Ambiente.h"
#include "support/Pdf.h"
#include "ui/Editores.h"
#include "ui/GrupoPeriodo.h"

#include <QCheckBox>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using RelatFin::TLista;

class TFixtureRelatFin : public ::testing::Test {
protected:
    TTesteBanco b;
    const QDate dia{2026, 3, 10};
    int chave = 0;
    void SetUp() override
    {
        b.Sql(s("UPDATE TAB_CAD_AUT SET CM_FAN_TAS = 'AUTO PECAS MODELO'"));
        b.Sql(s("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC) VALUES (7, 'JOSE DA SILVA')"));
        b.Sql(s("INSERT INTO TAB_FATURA (CM_COD_FATURA, CM_NUM_ERO, CM_NOM_CLI, CM_STA_TUS) VALUES (1, 501, 'CLIENTE BALCAO', 'QT')"));
        b.Sql(s("INSERT INTO TAB_FATURA (CM_COD_FATURA, CM_NUM_ERO, CM_NOM_CLI, CM_STA_TUS) VALUES (2, 502, 'NOME NA FATURA', 'QT')"));
        // kind, customer, invoice, value, launched, good for, settled
        pgt("DIN", -1, 1, 100, dia, dia, "N");
        pgt("CAR", 7, 2, 200, dia, dia.addDays(30), "N"); // launched today, good in 30 days, open
        pgt("CAR", 7, 2, 50, dia.addDays(-30), dia, "S");  // launched long ago, good today, settled
        pgt("CHQ", 99, 2, 70, dia, dia, "S");              // its customer row is gone: the invoice's name
        pgt("VAL", 7, 2, 30, dia, dia, "N");                // an open voucher
        pgt("DIN", 7, 3, 999, dia, dia, "S");               // its invoice is gone: nowhere
        b.Sql(s("INSERT INTO TAB_TROCO (CM_COD_TROCO, CM_COD_FATURA, CM_VALOR, CM_DATA) VALUES (1, 1, 5, ?)"), {dia});
        b.Sql(s("INSERT INTO TAB_VND_BAL (CM_COD_VND, CM_NUM_ORC, CM_TIPO, CM_STA_TUS, CM_NOM_CLI, CM_VAL_TOT, CM_DAT_VND, "
                "CM_DAT_ENV_CARTEIRA) VALUES (40, 301, 'VENDA', 'CARTEIRA', 'MARIA', 80, ?, ?)"),
              {QDateTime(dia, QTime(9, 0)), dia});
    }
    void pgt(const char* tipo, int cli, int fat, double valor, const QDate& lanc, const QDate& bom, const char* baixa)
    {
        ++chave;
        b.Sql(s("INSERT INTO TAB_PGT_VND (CM_COD_PGT, CM_TIP_PGT, CM_COD_CLI, CM_COD_FATURA, CM_VAL_PGT, CM_DAT_PGT, CM_BOM_PAR, "
                "CM_BAX_PGT) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
              {chave, s(tipo), cli, fat, valor, QDateTime(lanc, QTime(15, 30)), bom, s(baixa)});
    }
    QString lista(TLista l, bool bReceb)
    {
        const RelatFin::TListaRel r = RelatFin::Lista(*b.dm, l, bReceb, dia, dia);
        QStringList v;
        TCentavos soma;
        for (const RelatFin::TLinha& x : r.linhas) {
            v << x.sNumero + s("/") + x.sCliente + s("/") + QString::number(x.valor.Reais());
            soma += x.valor;
        }
        EXPECT_EQ(soma, r.total) << "the total is the list's sum";
        return v.join(s(" "));
    }
};

} // namespace

TEST_F(TFixtureRelatFin, CadaListaPelaSuaRegra)
{
    struct TCaso {
        TLista lista;
        bool bReceb;
        const char* linhas;
    };
    const TCaso casos[] = {
        {TLista::Din, false, "501/CLIENTE BALCAO/100"},
        {TLista::Card, false, "502/JOSE DA SILVA/200"},
        {TLista::Chq, false, "502/NOME NA FATURA/70"},
        // The voucher's list and total are one selection.
        {TLista::Vale, false, "502/JOSE DA SILVA/30"},
        {TLista::Vale, true, ""},
        {TLista::Din, true, "501/CLIENTE BALCAO/100"},
        {TLista::Card, true, "502/JOSE DA SILVA/50"},
        {TLista::SCard, true, ""},
        {TLista::Troco, false, "501/TROCO EM DINHEIRO/5"},
        {TLista::Cart, false, "301/MARIA/80"},
    };
    for (const TCaso& c : casos) {
        SCOPED_TRACE(RelatFin::Titulo(c.lista).toStdString() + (c.bReceb ? " receb" : " lanc"));
        EXPECT_EQ(lista(c.lista, c.bReceb), s(c.linhas));
    }
    // The open card of today is due in 30 days.
    EXPECT_EQ(RelatFin::Lista(*b.dm, TLista::SCard, true, dia.addDays(30), dia.addDays(30)).total.Centavos(), 20000);
    EXPECT_EQ(RelatFin::TextoPeriodo(dia, dia), s("Na data: 10/03/2026"));
    EXPECT_EQ(RelatFin::TextoPeriodo(dia, dia.addDays(1)), s("Período: 10/03/2026 até 11/03/2026"));
}

TEST_F(TFixtureRelatFin, JanelasTotaisEImpressao)
{
    QTemporaryDir dir;
    struct TCaso {
        const char* classe;
        std::function<QDialog*()> cria;
        QStringList linhas;
    };
    TFrmRelatFinLancDia lanc(*b.dm);
    lanc.Datapick->setDate(dia);
    auto m = lanc.Prepara();
    EXPECT_EQ(m->Totais.value(s("lblTotDin")).toString(), s("100,00"));
    EXPECT_EQ(m->Totais.value(s("lblTotVale")).toString(), QString());
    EXPECT_EQ(m->Totais.value(s("lblTotValeCompra")).toString(), s("30,00"));
    // 100 + 200 + 70 + 30 + 80 - 5
    EXPECT_EQ(m->Totais.value(s("lblTotReceb")).toString(), s("475,00"));
    QString pdf = dir.filePath(s("lanc.pdf"));
    ASSERT_TRUE(m->GerarPDF(pdf)) << m->Erro().toStdString();
    QString t = Pdf::Texto(pdf);
    for (const QString& l : {s("RELATÓRIO DE LANÇAMENTOS DE RECEBIMENTOS"), s("Na data: 10/03/2026"), s("DINHEIRO"),
                             s("501 CLIENTE BALCAO 10/03/2026 10/03/2026 100,00"), s("LANÇADOS EM CARTEIRA"), s("VENDA 301 MARIA"),
                             s("TROCO EM DINHEIRO"), s("TOTAL: 475,00")})
        EXPECT_TRUE(t.contains(l)) << l.toStdString() << "\n" << t.toStdString();
    // The receipts period window: received and not received apart.
    TFrmRelatFinRecebPeriodo receb(*b.dm);
    receb.Periodo->datapickini->setDate(dia);
    receb.Periodo->Datapickfim->setDate(dia.addDays(30));
    m = receb.Prepara();
    // 100 (cash) + 50 (card settled) + 70 (cheque) - 5
    EXPECT_EQ(m->Totais.value(s("lblTotReceb")).toString(), s("215,00"));
    EXPECT_EQ(m->Totais.value(s("lblTotNReceb")).toString(), s("200,00"));
    // Every option off: every total 0,00 and still a report.
    for (QCheckBox* c : receb.findChildren<QCheckBox*>())
        c->setChecked(false);
    m = receb.Prepara();
    EXPECT_EQ(m->Totais.value(s("lblTotReceb")).toString(), s("0,00"));
    EXPECT_EQ(m->Totais.value(s("lblTotNCard")).toString(), s("0,00"));
    pdf = dir.filePath(s("receb.pdf"));
    ASSERT_TRUE(m->GerarPDF(pdf)) << m->Erro().toStdString();
    t = Pdf::Texto(pdf);
    EXPECT_TRUE(t.contains(s("TOTAL NÃO RECEBIDO: 0,00"))) << t.toStdString();
}
