// The service-order control over one small month: which orders each filter lists and what the
// totals come to (in cents, an order without services still in the subtotal), the item list
// with its three sets, the status boxes' consistency, a wrong period refused without a refresh,
// the invoice drill-down, the payments summary counting a payment once where its invoice holds
// two listed orders, a double click opening the order by class name only with the right, the
// two CSV files and the printed list read back from its PDF.
#include "core/Utf8.h"
#include "receivables/FrmCtrOs.h"
#include "receivables/FrmDMImpCtrOS.h"
#include "receivables/FrmPagtosOS.h"
#include "context/Janelas.h"
#include "ui/ComboAoAbrir.h"
#include "ui/Editores.h"
#include "ui/GrupoPeriodo.h"
#include "support/Ambiente.h"
#include "support/Janela.h"
#include "support/Pdf.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

const QDate kMarcoIniCtrOs(2026, 3, 1);
const QDate kMarcoFimCtrOs(2026, 3, 31);

class CtrOsTeste : public ::testing::Test {
protected:
    TTesteBanco b;
    TCtrOs ctr{*b.dm};
    std::unique_ptr<QDialog> j;

    void SetUp() override
    {
        b.Sql(s("UPDATE TAB_CAD_AUT SET CM_FAN_TAS = 'OFICINA MODELO'"));
        b.Sql(s("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_ATI_VO, CM_MAIL_CLI, CM_TEL1_CLI, CM_TC1_CLI) "
                "VALUES (2, 'ANA LIMA', 'True', 'ana@cliente.com', '(11) 3333-0000', '(11) 99999-0000')"));
        b.Sql(s("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_ATI_VO) VALUES (3, 'BRUNO REIS', 'True')"));
        b.Sql(s("DELETE FROM TAB_SITUACAO"));
        b.Sql(s("INSERT INTO TAB_SITUACAO (CM_COD_SITUACAO, CM_SITUACAO, CM_OS, CM_VND) VALUES (1, 'AGUARDANDO PEÇA', 'S', 'N')"));
        b.Sql(s("INSERT INTO TAB_SITUACAO (CM_COD_SITUACAO, CM_SITUACAO, CM_OS, CM_VND) VALUES (2, 'SÓ VENDA', 'N', 'S')"));
        // key, number, status, customer, entry, exit, vehicle, plate, products, services (-1: none
        // stored), products' and services' discounts, general discount, total, situation
        os(1, 1520, "FATURADA", 2, {2026, 3, 2}, {2026, 3, 5}, "GOL 1.0", "ABC1234", 100.10, 50.05, 0.10, 0.05, 1.00, 149.00, 1);
        os(2, 1521, "EM ABERTO", 3, {2026, 3, 10}, {}, "UNO MILLE", "XYZ9876", 20, -1, 0, 0, 0, 20, 2);
        os(3, 1522, "QUITADA", 2, {2026, 3, 15}, {2026, 4, 2}, "GOL 1.6", "DEF5555", 0.33, 0.34, 0, 0, 0.01, 0.66, -1);
        os(4, 1523, "CANCELADA", 3, {2026, 3, 20}, {2026, 3, 21}, "PALIO", "GHI1111", 10, 10, 0, 0, 0, 20, -1);
        os(5, 1524, "CORRIGINDO", 2, {2026, 3, 25}, {2026, 3, 26}, "CIVIC", "JKL2222", 5, 5, 0, 0, 0, 10, -1);
        os(6, 1525, "XPTO", 3, {2026, 3, 26}, {}, "KA", "MNO3333", 1, 1, 0, 0, 0, 2, -1);
        os(7, 1400, "QUITADA", 2, {2026, 2, 27}, {2026, 3, 3}, "GOL 1.0", "ABC1234", 7, 0, 0, 0, 0, 7, -1);
        os(9, 1526, "CARTEIRA", 99, {2026, 3, 28}, {}, "FOX", "PQR4444", 3, 0, 0, 0, 0, 3, -1);
        // A budget is no order.
        b.Sql(s("INSERT INTO TAB_CAD_OS (CM_COD_OS, CM_TIP, CM_NUM_OS, CM_COD_CLI, CM_NOM_CLI, CM_STA_TUS, CM_DAT_ENT, CM_VAL_TOT) "
                "VALUES (8, 'OR', 1600, 2, 'ANA LIMA', 'EM ABERTO', '2026-03-05', 500)"));
        // Two identical product lines of one order, a catalogue service, one outside it, one whose
        // catalogue row is gone and one of code 0.
        peca(1, 1, "FILTRO", 1, 10, 6, 5);
        peca(2, 1, "FILTRO", 1, 10, 6, 5);
        peca(3, 1, "OLEO", 4, 20, 15, -1);
        peca(4, 2, "PASTILHA", 2, 10, 7, 8);
        peca(5, 7, "CORREIA", 1, 7, 4, 9);
        peca(6, 9, "VELA", 1, 3, 1, 10);
        b.Sql(s("INSERT INTO TAB_CAD_SV (CM_COD_SV, CM_NOM_SV, CM_COD_SVS, CM_VAL_CUST, CM_STA_TUS) VALUES (10, 'TROCA', 'S10', 12.5, 'A')"));
        servico(1, 1, -1, "ALINHAMENTO", 50.05);
        servico(2, 1, 10, "TROCA DE OLEO", 30);
        servico(3, 1, 11, "SERVICO APAGADO", 40);
        servico(4, 1, 0, "SERVICO ZERO", 45);
    }

    void os(int cod, int num, const char* status, int cli, QDate ent, QDate sai, const char* vec, const char* plc, double pcs,
            double svs, double despc, double dessv, double des, double tot, int sit)
    {
        const char* nome = cli == 2 ? "ANA LIMA" : cli == 3 ? "BRUNO REIS" : "ZECA SEM CADASTRO";
        b.Sql(s("INSERT INTO TAB_CAD_OS (CM_COD_OS, CM_TIP, CM_NUM_OS, CM_STA_TUS, CM_COD_CLI, CM_NOM_CLI, CM_DAT_ENT, CM_DAT_SAI, "
                "CM_VEC, CM_FAB_VEC, CM_PLC_VEC, CM_VAL_PCS, CM_VAL_SVS, CM_DES_PC, CM_DES_SV, CM_VAL_DES, CM_VAL_TOT, CM_COD_SITUACAO, "
                "CM_OBS_IMP) VALUES (?, 'OS', ?, ?, ?, ?, ?, ?, ?, 'VW', ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
              {cod, num, s(status), cli, s(nome), ent, sai.isValid() ? QVariant(sai) : QVariant(QMetaType(QMetaType::QDate)), s(vec),
               s(plc), pcs, svs < 0 ? QVariant(QMetaType(QMetaType::Double)) : QVariant(svs), despc, dessv, des, tot, sit,
               cod == 1 ? s("TROCAR; REVISAR") : QString()});
    }
    void peca(int cod, int os, const char* desc, double qtd, double unit, double cmp, int est)
    {
        b.Sql(s("INSERT INTO TAB_PEC_OS (CM_COD_POS, CM_COD_OS, CM_TIP, CM_COD_EST, CM_COD_PEC, CM_DES_PEC, CM_UNI_PEC, CM_QTD_POS, "
                "CM_VAL_UNI, CM_VAL_TOT, CM_VAL_CMP) VALUES (?, ?, 'OC', ?, 'P', ?, 'UN', ?, ?, ?, ?)"),
              {cod, os, est, s(desc), qtd, unit, qtd * unit, cmp});
    }
    void servico(int cod, int os, int sv, const char* desc, double val)
    {
        b.Sql(s("INSERT INTO TAB_SVC_OS (CM_COD_SOS, CM_COD_OS, CM_TIP, CM_COD_SV, CM_COD_SVS, CM_DES_SOS, CM_QTD_SV, CM_VAL_SVS, "
                "CM_VAL_TOT) VALUES (?, ?, 'OC', ?, 'S', ?, 1, ?, ?)"),
              {cod, os, sv, s(desc), val, val});
    }
    void fatura(int cod, int num, const QList<int>& ordens)
    {
        b.Sql(s("INSERT INTO TAB_FATURA (CM_COD_FATURA, CM_NUM_ERO, CM_COD_CLI, CM_DAT_EMI, CM_TOT_TAL, CM_NOM_CLI) "
                "VALUES (?, ?, 2, '2026-03-10', 169, 'ANA LIMA')"),
              {cod, num});
        for (int o : ordens)
            b.Sql(s("INSERT INTO TAB_ITENS_FATURA (CM_COD_ITEM_FATURA, CM_COD_FATURA, CM_TIP_DOC, CM_COD_OS, CM_VALOR_DOC) "
                    "VALUES (?, ?, 'OS', ?, 10)"),
                  {cod * 10 + o, cod, o});
    }
    void pagamento(int cod, int fat, const char* tipo, double valor, bool baixa)
    {
        b.Sql(s("INSERT INTO TAB_PGT_VND (CM_COD_PGT, CM_COD_CLI, CM_COD_FATURA, CM_TIP_PGT, CM_VAL_PGT, CM_BAX_PGT, CM_LAN_FLX, "
                "CM_DAT_PGT, CM_PAR_CEL) VALUES (?, 2, ?, ?, ?, ?, 'N', '2026-03-10 10:00', '1/1')"),
              {cod, fat, s(tipo), valor, baixa ? s("S") : s("N")});
    }
    // Invoice 30 holds orders 1520 and 1522, 31 holds 1523, 32 the February order 1400.
    void pagamentosDoMes()
    {
        fatura(30, 700, {1, 3});
        fatura(31, 701, {4});
        fatura(32, 702, {7});
        pagamento(1, 30, "DIN", 100.10, true);
        pagamento(2, 30, "CAR", 50.05, false);
        pagamento(3, 30, "DPL", 18.85, false);
        pagamento(4, 31, "CHQ", 20, true);
        pagamento(5, 31, "BLT", 0.01, false);
        pagamento(6, 32, "DIN", 7, true);
    }
    static TFiltroCtrOs marco()
    {
        TFiltroCtrOs f;
        f.dIni = kMarcoIniCtrOs;
        f.dFim = kMarcoFimCtrOs;
        return f;
    }
    static QStringList coluna(QSqlQuery q, const char* campo)
    {
        QStringList r;
        while (q.next())
            r << q.value(QString::fromLatin1(campo)).toString().trimmed();
        return r;
    }
    TFrmCtrOs* janela()
    {
        auto* w = MostraJanela<TFrmCtrOs>(j, s("TFrmCtrOs"), *b.dm);
        if (w) {
            w->Periodo->datapickini->setDate(kMarcoIniCtrOs);
            w->Periodo->Datapickfim->setDate(kMarcoFimCtrOs);
            w->Filtra();
            w->GeraListaCsv();
        }
        return w;
    }
    static QStringList numeros(TModeloConsulta* m)
    {
        QStringList r;
        for (int i = 0; i < m->rowCount(); ++i)
            r << m->Campo(i, s("CM_NUM_OS")).toString();
        return r;
    }
};

} // namespace

TEST_F(CtrOsTeste, OrdensPorFiltroETotais)
{
    using F = TFiltroCtrOs;
    const auto so = [](F& f) { f.bTodas = f.bEmAberto = f.bCaixa = f.bCanceladas = f.bQuitada = f.bCarteira = f.bFaturadas = f.bCorrigindo = false; };
    struct Caso {
        const char* nome;
        std::function<void(F&)> ajusta;
        QStringList esperado;
        qint64 iTotal; // cents
    };
    const QList<Caso> casos{
        {"todas, status fora da legenda inclusive", [](F&) {}, {"1520", "1521", "1522", "1523", "1524", "1525", "1526"}, 20466},
        {"em aberto e quitada", [&](F& f) { so(f); f.bEmAberto = f.bQuitada = true; }, {"1521", "1522"}, 2066},
        {"corrigindo", [&](F& f) { so(f); f.bCorrigindo = true; }, {"1524"}, 1000},
        {"carteira, faturadas, caixa", [&](F& f) { so(f); f.bCarteira = f.bFaturadas = f.bCaixa = true; }, {"1520", "1526"}, 15200},
        {"cliente 2", [](F& f) { f.iCodCliSel = 2; }, {"1520", "1522", "1524"}, 15966},
        {"cliente 1 é todos", [](F& f) { f.iCodCliSel = 1; }, {"1520", "1521", "1522", "1523", "1524", "1525", "1526"}, 20466},
        {"situação", [](F& f) { f.sSituacao = s("AGUARDANDO PEÇA"); }, {"1520"}, 14900},
        {"situação só de vendas não se aplica", [](F& f) { f.sSituacao = s("SÓ VENDA"); }, {"1521"}, 2000},
        {"veículo em qualquer parte", [](F& f) { f.sVeiculo = s("GOL"); }, {"1520", "1522"}, 14966},
        {"placa", [](F& f) { f.bPlaca = true; f.sVeiculo = s("1234"); }, {"1520"}, 14900},
        {"veículo em branco não filtra", [](F& f) { f.sVeiculo = s("   "); }, {"1520", "1521", "1522", "1523", "1524", "1525", "1526"}, 20466},
        {"texto com aspas é só texto", [](F& f) { f.sVeiculo = s("' OR 1=1 --"); }, {}, 0},
        {"data de saída", [](F& f) { f.bPorSaida = true; }, {"1400", "1520", "1523", "1524"}, 18600},
        {"período vazio", [](F& f) { f.dIni = QDate(2026, 1, 1); f.dFim = QDate(2026, 1, 31); }, {}, 0},
        {"por cliente", [](F& f) { f.ordem = F::TOrdem::Cliente; }, {"1520", "1522", "1524", "1521", "1523", "1525", "1526"}, 20466},
        {"por veículo", [](F& f) { f.ordem = F::TOrdem::Veiculo; }, {"1524", "1526", "1520", "1522", "1525", "1523", "1521"}, 20466},
        {"por número com saída", [](F& f) { f.bPorSaida = true; f.ordem = F::TOrdem::Numero; }, {"1400", "1520", "1523", "1524"}, 18600},
    };
    for (const Caso& c : casos) {
        F f = marco();
        c.ajusta(f);
        EXPECT_EQ(coluna(ctr.AbreLista(f), "CM_NUM_OS"), c.esperado) << c.nome;
        const TTotaisCtrOs t = ctr.Totais(f);
        EXPECT_EQ(t.iQtd, c.esperado.size()) << c.nome;
        EXPECT_EQ(t.iTotal.Centavos(), c.iTotal) << c.nome;
    }
    // Every figure of the whole month; an order with no services stored still adds its products.
    const TTotaisCtrOs t = ctr.Totais(marco());
    EXPECT_EQ(t.iProdutos.Centavos(), 13943);
    EXPECT_EQ(t.iServicos.Centavos(), 6639);
    EXPECT_EQ(t.ProdutosComDesconto().Centavos(), 13933);
    EXPECT_EQ(t.ServicosComDesconto().Centavos(), 6634);
    EXPECT_EQ(t.SubTotal().Centavos(), 20582);
    EXPECT_EQ(t.Descontos().Centavos(), 116);
    // The row's own discount column, and the situation only where it is one of orders.
    QSqlQuery q = ctr.AbreLista(marco());
    ASSERT_TRUE(q.next());
    EXPECT_EQ(TCentavos::DeColuna(q.value(s("DESCONTOS"))).Centavos(), 115);
    EXPECT_EQ(q.value(s("SITUACAO")).toString(), s("AGUARDANDO PEÇA"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(s("SITUACAO")).toString(), QString());
}

// The item list: identical lines once, the three sets, no situation filter, a customer row needed,
// catalogue services only with their row, and the entry date as its only date.
TEST_F(CtrOsTeste, ListaDeItens)
{
    TFiltroCtrOs f = marco();
    f.sSituacao = s("AGUARDANDO PEÇA");
    QSqlQuery q = ctr.AbreItens(f);
    QStringList itens;
    QMap<QString, qint64> compra;
    while (q.next()) {
        itens << q.value(s("NUMERO")).toString() + QLatin1Char(':') + q.value(s("ITEM")).toString().trimmed();
        compra.insert(q.value(s("ITEM")).toString().trimmed(), TCentavos::DeColuna(q.value(s("VALOR_COMPRA"))).Centavos());
        if (q.value(s("NUMERO")).toInt() == 1520) {
            EXPECT_EQ(q.value(s("CLIENTE")).toString(), s("ANA LIMA"));
            EXPECT_EQ(q.value(s("CELULAR")).toString(), s("(11) 99999-0000"));
            EXPECT_EQ(TCentavos::DeColuna(q.value(s("DESCONTO"))).Centavos(), 100);
        }
    }
    std::sort(itens.begin(), itens.end());
    EXPECT_EQ(itens, (QStringList{s("1520:ALINHAMENTO"), s("1520:FILTRO"), s("1520:OLEO"), s("1520:TROCA DE OLEO"), s("1521:PASTILHA")}));
    EXPECT_EQ(compra.value(s("TROCA DE OLEO")), 1250);
    EXPECT_EQ(compra.value(s("ALINHAMENTO")), 0);
    EXPECT_EQ(compra.value(s("FILTRO")), 600);

    // On the exit date, sorted by it: still by the entry date.
    f = marco();
    f.bPorSaida = true;
    f.ordem = TFiltroCtrOs::TOrdem::Saida;
    const QStringList porData = coluna(ctr.AbreItens(f), "ITEM");
    ASSERT_FALSE(porData.isEmpty());
    EXPECT_EQ(porData.first(), s("CORREIA"));
    EXPECT_EQ(porData.size(), 5);
}

// The item list in each of its orders: its rows by the order's columns, the same rows in each,
// and the order's two identical lines still once.
TEST_F(CtrOsTeste, ListaDeItensOrdenada)
{
    using O = TFiltroCtrOs::TOrdem;
    QStringList primeira;
    for (const O ordem : {O::Nenhuma, O::Numero, O::Cliente, O::Veiculo}) {
        SCOPED_TRACE(static_cast<int>(ordem));
        TFiltroCtrOs f = marco();
        f.ordem = ordem;
        QSqlQuery q = ctr.AbreItens(f);
        QStringList linhas, chaves;
        while (q.next()) {
            linhas << q.value(s("NUMERO")).toString() + QLatin1Char(':') + q.value(s("ITEM")).toString().trimmed();
            const QString numero = q.value(s("NUMERO")).toString().rightJustified(8, QLatin1Char('0'));
            switch (ordem) {
            case O::Numero: chaves << numero; break;
            case O::Cliente: chaves << q.value(s("CLIENTE")).toString() + QLatin1Char('|') + numero; break;
            case O::Veiculo: chaves << q.value(s("VEICULO")).toString() + QLatin1Char('|') + numero; break;
            default: chaves << q.value(s("DATA")).toDate().toString(Qt::ISODate) + QLatin1Char('|') + numero; break;
            }
        }
        QStringList ordenadas = chaves;
        std::stable_sort(ordenadas.begin(), ordenadas.end());
        EXPECT_EQ(chaves, ordenadas);
        EXPECT_EQ(linhas.count(s("1520:FILTRO")), 1);
        linhas.sort();
        if (primeira.isEmpty())
            primeira = linhas;
        EXPECT_EQ(linhas, primeira);
    }
    EXPECT_EQ(primeira, (QStringList{s("1520:ALINHAMENTO"), s("1520:FILTRO"), s("1520:OLEO"), s("1520:TROCA DE OLEO"), s("1521:PASTILHA")}));
}

// What the listed orders' invoices received: a payment once where its invoice holds two listed
// orders, the settled part apart, other kinds and unlisted orders' invoices out, the list's filter
// followed.
TEST_F(CtrOsTeste, PagamentosContadosUmaVez)
{
    pagamentosDoMes();
    struct Caso {
        const char* nome;
        std::function<void(TFiltroCtrOs&)> ajusta;
        qint64 iDin, iCar, iChq, iBlt, iTotal, iTotalBaixa;
    };
    const QList<Caso> casos{
        {"o mês", [](TFiltroCtrOs&) {}, 10010, 5005, 2000, 1, 17016, 12010},
        {"um cliente", [](TFiltroCtrOs& f) { f.iCodCliSel = 3; }, 0, 0, 2000, 1, 2001, 2000},
        {"uma das duas ordens da fatura", [](TFiltroCtrOs& f) { f.sVeiculo = s("GOL 1.6"); }, 10010, 5005, 0, 0, 15015, 10010},
        {"pela saída, a ordem de fevereiro", [](TFiltroCtrOs& f) { f.bPorSaida = true; f.sVeiculo = s("GOL 1.0"); }, 10710, 5005, 0, 0,
         15715, 10710},
    };
    for (const Caso& c : casos) {
        TFiltroCtrOs f = marco();
        c.ajusta(f);
        const TPagtosCtrOs p = ctr.Pagamentos(f);
        EXPECT_EQ(p.iDinheiro.Centavos(), c.iDin) << c.nome;
        EXPECT_EQ(p.iCartao.Centavos(), c.iCar) << c.nome;
        EXPECT_EQ(p.iCheque.Centavos(), c.iChq) << c.nome;
        EXPECT_EQ(p.iBoleto.Centavos(), c.iBlt) << c.nome;
        EXPECT_EQ(p.Total().Centavos(), c.iTotal) << c.nome;
        EXPECT_EQ(p.TotalBaixa().Centavos(), c.iTotalBaixa) << c.nome;
    }
}

// The boxes: one cleared clears "Todas"; the seventh back ticks it at the refresh; "Todas" ticks
// all; the last one cleared tells and ticks all eight. Typed text shows and matches in capitals.
TEST_F(CtrOsTeste, CaixasDeStatusEVeiculo)
{
    TFrmCtrOs* w = janela();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->QryOs()->rowCount(), 7);
    EXPECT_EQ(w->EdtCliente->text(), s("TODOS"));
    w->chkCorrigindo->click();
    EXPECT_FALSE(w->chkTodos->isChecked());
    EXPECT_EQ(numeros(w->QryOs()), (QStringList{"1520", "1521", "1522", "1523", "1526"}));
    w->chkCorrigindo->click();
    // The refresh itself ticks "Todas" again, so no status condition applies: "XPTO" is back.
    EXPECT_TRUE(w->chkTodos->isChecked());
    EXPECT_EQ(w->QryOs()->rowCount(), 7);

    w->chkTodos->click();
    for (QCheckBox* c : {w->chkEmAberto, w->chkCaixa, w->chkCanceladas, w->ChkemCarteira, w->chkFaturadas, w->chkQuitada})
        c->click();
    EXPECT_EQ(numeros(w->QryOs()), QStringList{"1524"});
    w->chkCorrigindo->click();
    EXPECT_EQ(b.msg.Textos().last(), s("Necessário selecionar alguma opção de filtro."));
    for (QCheckBox* c : {w->chkTodos, w->chkEmAberto, w->chkCaixa, w->chkCanceladas, w->ChkemCarteira, w->chkFaturadas, w->chkQuitada,
                         w->chkCorrigindo})
        EXPECT_TRUE(c->isChecked()) << c->objectName().toStdString();
    EXPECT_EQ(w->QryOs()->rowCount(), 7);

    QTest::keyClicks(w->EdtVeiculo, s("gol"));
    EXPECT_EQ(w->EdtVeiculo->text(), s("GOL"));
    EXPECT_EQ(numeros(w->QryOs()), (QStringList{"1520", "1522"}));
    EXPECT_EQ(w->QryItensCsv()->rowCount(), 4); // order 1522 has no lines
    w->RdbPlaca->click();
    EXPECT_EQ(w->QryOs()->rowCount(), 0);
    EXPECT_EQ(w->EdtQtdOs->text(), s("0"));
    EXPECT_EQ(w->EdtTotGeral->text(), s("0,00"));
    EXPECT_EQ(w->EdtSubTot->text(), s("0,00"));
}

// "Situação:" opened again and closed without a choice shows "TODAS": the grid lists them all
// too, so what a print or export takes is what the window says.
TEST_F(CtrOsTeste, SituacaoAbertaEFechadaSemEscolhaListaTodas)
{
    TFrmCtrOs* w = janela();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->QryOs()->rowCount(), 7);
    w->CmbboxSituacaoDropDown();
    const int i = w->CmbboxSituacao->findText(s("AGUARDANDO PEÇA"));
    ASSERT_GT(i, 0);
    w->CmbboxSituacao->setCurrentIndex(i);
    emit w->CmbboxSituacao->activated(i);
    EXPECT_EQ(numeros(w->QryOs()), QStringList{"1520"});
    w->CmbboxSituacaoDropDown();
    EXPECT_EQ(w->CmbboxSituacao->currentText(), s("TODAS"));
    EXPECT_EQ(w->QryOs()->rowCount(), 7);
}

// "De" after "Até" is told and put back, with no refresh; a month sets its whole days.
TEST_F(CtrOsTeste, PeriodoErradoNaoFiltra)
{
    TFrmCtrOs* w = janela();
    ASSERT_NE(w, nullptr);
    w->chkCorrigindo->click();
    w->chkCorrigindo->setChecked(true); // a change the list has not seen
    const int antes = w->QryOs()->rowCount();
    w->Periodo->sDatAnt = kMarcoIniCtrOs.toString(s("dd/MM/yyyy"));
    w->Periodo->datapickini->setDate(QDate(2026, 4, 10));
    EXPECT_FALSE(w->Periodo->ConfereInicio());
    EXPECT_EQ(b.msg.Textos().last(), s("A data \"DE\" não pode ser maior que a data \"ATÉ\"."));
    EXPECT_EQ(w->Periodo->Inicio(), kMarcoIniCtrOs);
    EXPECT_EQ(w->QryOs()->rowCount(), antes);

    w->Periodo->datapickini->setDate(QDate(2016, 3, 1));
    w->Periodo->Datapickfim->setDate(QDate(2016, 3, 31));
    w->Periodo->EscolheMes(1);
    EXPECT_EQ(w->Periodo->Inicio(), QDate(2016, 2, 1));
    EXPECT_EQ(w->Periodo->Fim(), QDate(2016, 2, 29));
    EXPECT_EQ(w->QryOs()->rowCount(), 0);
}

// An order unfolds into its invoice, the invoice into its documents (the order's text) and its
// payments; an order of no invoice stays folded after the notice. The lines follow the row.
TEST_F(CtrOsTeste, FaturaDaOrdemComItensEPagamentos)
{
    fatura(30, 700, {1, 3});
    pagamento(1, 30, "DIN", 100, true);
    pagamento(2, 30, "DEP", 69, false);
    TFrmCtrOs* w = janela();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->QryPecas()->rowCount(), 3);
    EXPECT_EQ(w->QryServicos()->rowCount(), 4);
    // Lines outside the catalogue in red.
    EXPECT_EQ(w->QryPecas()->data(w->QryPecas()->index(2, 0), Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
    EXPECT_NE(w->QryPecas()->data(w->QryPecas()->index(0, 0), Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));

    EXPECT_FALSE(w->ExpandeFatura(1));
    EXPECT_EQ(b.msg.Textos().last(), s("Essa OS não possui uma fatura."));
    EXPECT_FALSE(w->DbGridFatura->isVisibleTo(w));
    ASSERT_TRUE(w->ExpandeFatura(0));
    ASSERT_EQ(w->QryFatura()->rowCount(), 1);
    EXPECT_EQ(w->QryFatura()->item(0, 2)->text(), s("700"));
    EXPECT_EQ(w->QryFatura()->item(0, 5)->text(), s("ANA LIMA"));
    w->ExpandeItens();
    ASSERT_EQ(w->QryItensFatura()->rowCount(), 2);
    EXPECT_EQ(w->QryItensFatura()->item(0, 1)->text(), s("Número:1520 - Saída em:05/03/2026 -GOL 1.0/ABC1234"));
    w->ExpandePagamentos();
    ASSERT_EQ(w->QryPgtFatura()->rowCount(), 2);
    EXPECT_EQ(w->QryPgtFatura()->item(0, 0)->text(), s("DINHEIRO"));
    EXPECT_EQ(w->QryPgtFatura()->item(1, 0)->text(), s("DEP. DOC. TED."));
    EXPECT_EQ(w->QryPgtFatura()->item(0, 6)->checkState(), Qt::Checked);
    EXPECT_EQ(w->QryPgtFatura()->item(1, 6)->checkState(), Qt::Unchecked);
    // The boxes only show: a click cannot mark an open payment as settled.
    for (int c : {6, 7})
        EXPECT_FALSE(w->QryPgtFatura()->item(1, c)->flags() & Qt::ItemIsUserCheckable) << c;

    // Status colours: "CORRIGINDO" on yellow, a status outside the legend without colour.
    const int corr = numeros(w->QryOs()).indexOf(s("1524"));
    EXPECT_EQ(w->QryOs()->data(w->QryOs()->index(corr, 1), Qt::BackgroundRole).value<QColor>(), QColor(Qt::yellow));
    const int xpto = numeros(w->QryOs()).indexOf(s("1525"));
    EXPECT_FALSE(w->QryOs()->data(w->QryOs()->index(xpto, 1), Qt::BackgroundRole).isValid());
}

// "Pagamentos" opens TFrmPagtosOS with the period and what the listed orders' invoices received.
TEST_F(CtrOsTeste, PagamentosDoPeriodoNaJanelaDeResumo)
{
    pagamentosDoMes();
    TFrmCtrOs* w = janela();
    ASSERT_NE(w, nullptr);
    QMap<QString, QString> lido;
    QTimer::singleShot(0, w, [&] {
        auto* r = w->findChild<TFrmPagtosOS*>();
        if (!r)
            r = qobject_cast<TFrmPagtosOS*>(QApplication::activeModalWidget());
        if (!r)
            return;
        lido.insert(s("periodo"), r->LblPeriodo->text());
        for (QLineEdit* e : r->findChildren<QLineEdit*>())
            lido.insert(e->objectName(), e->text());
        r->BtnFechar->click();
    });
    w->BtnPagtos->click();
    EXPECT_EQ(lido.value(s("periodo")), s("PERÍODO DE: 01/03/2026 ATÉ 31/03/2026"));
    EXPECT_EQ(lido.value(s("Edtdin")), s("100,10"));
    EXPECT_EQ(lido.value(s("EdtCard")), s("50,05"));
    EXPECT_EQ(lido.value(s("EdtChq")), s("20,00"));
    EXPECT_EQ(lido.value(s("Edtblt")), s("0,01"));
    EXPECT_EQ(lido.value(s("EdtTotLan")), s("170,16"));
    EXPECT_EQ(lido.value(s("EdtdinBax")), s("100,10"));
    EXPECT_EQ(lido.value(s("EdtcardBax")), s("0,00"));
    EXPECT_EQ(lido.value(s("EdtTotBxa")), s("120,10"));

}

// A double click opens the row's order by class name with its key, then the list is read again;
// without the right to the service order only the notice shows.
TEST_F(CtrOsTeste, DuploCliqueAbreAOrdemComDireito)
{
    TFrmCtrOs* w = janela();
    ASSERT_NE(w, nullptr);
    int aberta = 0;
    Janelas::TRegistro falsa(s("TFrmOs"), [&](TDMPrincipal&, QWidget* pai) -> QDialog* {
        auto* d = new QDialog(pai);
        QTimer::singleShot(0, d, [d, &aberta] {
            aberta = d->property("iCodOS").toInt();
            d->accept();
        });
        return d;
    });
    b.dm->iCodLogado = 5;
    w->DbGridOS->setCurrentIndex(w->QryOs()->index(1, 1));
    w->DbGridOSDblClick();
    EXPECT_EQ(aberta, 2);

    const QVariant tela = b.Valor(s("SELECT FIRST 1 CM_COD_TEL FROM TAB_CAD_TEL WHERE CM_COD_SIS = 22"));
    if (tela.isNull())
        GTEST_SKIP() << "no screen row for the service order's button";
    b.Sql(s("INSERT INTO TAB_CAD_PER (CM_COD_PER, CM_COD_USR, CM_COD_TEL, CM_PER_USR) VALUES (1, 5, ?, 1)"), {tela});
    aberta = 0;
    w->DbGridOSDblClick();
    EXPECT_EQ(aberta, 0);
    EXPECT_EQ(b.msg.Textos().last(), s("Usuário logado não possui acesso a Ordem de Serviço."));
}

// "Salvar em *.CSV" writes the grid's columns as titled; Alt+R's list its fourteen columns.
TEST_F(CtrOsTeste, CsvDaGradeEDosItens)
{
    TFrmCtrOs* w = janela();
    ASSERT_NE(w, nullptr);
    w->iCodCliSel = 2;
    w->Filtra();
    w->GeraListaCsv();
    QTemporaryDir dir;
    const QString arq = dir.filePath(s("os.csv"));
    ASSERT_TRUE(w->SalvaCSV(arq));
    QFile f(arq);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> linhas = f.readAll().split('\n');
    EXPECT_EQ(linhas.value(0), QByteArray("Fatura;Cliente;Nr\xBA;Ve\xED""culo;Montadora;Placa;Entrada;Sa\xED""da;Produtos;Servi\xE7os;Desc.;Total;"
                                          "N\xBA NF-e;Observa\xE7\xF5""es;Situacao\r"));
    EXPECT_EQ(linhas.value(1), QByteArray("OS;ANA LIMA;1520;GOL 1.0;VW;ABC1234;02/03/2026;05/03/2026;100,10;50,05;1,15;149,00;;"
                                          "\"TROCAR; REVISAR\";AGUARDANDO PE\xC7""A\r"));
    EXPECT_EQ(linhas.size(), 5);

    const QString itens = dir.filePath(s("itens.csv"));
    ASSERT_TRUE(w->SalvaCSV(itens, true));
    QFile fi(itens);
    ASSERT_TRUE(fi.open(QIODevice::ReadOnly));
    const QList<QByteArray> li = fi.readAll().split('\n');
    EXPECT_EQ(li.value(0), QByteArray("NUMERO;DATA OS;VE\xCD""CULO;PLACA;TOTAL OS;ITEM;QUANTIDADE;VALOR COMPRA;VALOR VENDA;CLIENTE;"
                                      "TELEFONE;CELULAR;EMAIL;DESCONTO\r"));
    EXPECT_EQ(li.size(), 6); // the four items of 1520 and the line end
}

// The window remembers seven boxes ("Quitada", "Corrigindo" and "Serviços" always start ticked).
TEST_F(CtrOsTeste, LembraAsCaixas)
{
    {
        TFrmCtrOs* w = janela();
        ASSERT_NE(w, nullptr);
        w->chkCanceladas->click();
        w->chkQuitada->click();
        w->ChkPc->click();
        w->ChkSv->click();
        w->close();
        j.reset();
    }
    TFrmCtrOs* w = janela();
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->chkTodos->isChecked());
    EXPECT_FALSE(w->chkCanceladas->isChecked());
    EXPECT_TRUE(w->chkQuitada->isChecked());
    EXPECT_FALSE(w->ChkPc->isChecked());
    EXPECT_TRUE(w->ChkSv->isChecked());
    EXPECT_EQ(numeros(w->QryOs()), (QStringList{"1520", "1521", "1522", "1524", "1526"}));
    EXPECT_EQ(w->QryPecas()->rowCount(), 0);
    EXPECT_EQ(w->QryServicos()->rowCount(), 4);
}

// The printed list, read back: its rows and the totals as the window shows them, the marks of
// the statuses shown, the customer; an empty list prints nothing.
TEST_F(CtrOsTeste, RelatorioEmPdf)
{
    TFrmCtrOs* w = janela();
    ASSERT_NE(w, nullptr);
    w->chkCanceladas->click();
    QTemporaryDir dir;
    {
        TFrmDMImpCtrOS imp(*b.dm);
        ASSERT_TRUE(w->PreparaImpressao(imp));
        // ".PDF" goes on the name, the folder stays as chosen.
        ASSERT_TRUE(imp.GerarPDF(dir.filePath(s("Relatorio_os")))) << imp.Erro().toStdString();
    }
    const QString pdf = dir.filePath(s("Relatorio_os.PDF"));
    ASSERT_TRUE(QFile::exists(pdf));
    const QString texto = Pdf::Texto(pdf);
    EXPECT_TRUE(texto.contains(s("RELATÓRIO DE ORDENS DE SERVIÇO"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(s("01/03/2026"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(s("1520 ANA LIMA 02/03/2026 05/03/2026 100,10 50,05 1,15 149,00"))) << texto.toStdString();
    EXPECT_FALSE(texto.contains(s("1523 "))) << texto.toStdString();
    for (const QString& t : {s("Qtde. de OS: 5"), s("Produtos: 128,43"), s("Serviços: 55,39"), s("Prod. com desconto: 128,33"),
                             s("Serviços com desconto: 55,34"), s("Subtotal: 183,82"), s("Descontos: 1,16"), s("Total: 182,66")})
        EXPECT_TRUE(texto.contains(t)) << t.toStdString() << "\n" << texto.toStdString();
    EXPECT_TRUE(texto.contains(s("Cliente: TODOS"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(s("X Quitadas"))) << texto.toStdString();
    EXPECT_FALSE(texto.contains(s("X Canceladas"))) << texto.toStdString();

    w->EdtVeiculo->setText(s("NADA"));
    w->Filtra();
    TFrmDMImpCtrOS vazio(*b.dm);
    EXPECT_FALSE(w->PreparaImpressao(vazio));
    EXPECT_EQ(b.msg.Textos().last(), s("Nenhuma informação na grade para ser impressa"));
}
