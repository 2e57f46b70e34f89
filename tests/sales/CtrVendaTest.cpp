// The control lists of counter sales over one small month: which sales and quotes each filter
// lists and what the totals come to (in cents), the seller and situation columns, the status
// boxes' consistency, the deliveries with their commission, the CSV bytes, the printed lists and
// the customer's detailed purchases read back from their PDFs, the detailed report mailed to a
// loopback SMTP server, and a double click opening the sale by class name only with the right.
#include "core/Dinheiro.h"
#include "core/Utf8.h"
#include "customers/FrmDMImpCtrVndCli.h"
#include "online/FrmEnviodeEmail.h"
#include "sales/FrmCtrEntregador.h"
#include "sales/FrmCtrOrcVenda.h"
#include "sales/FrmNovoCtrVenda.h"
#include "sales/ImpCtrVnd.h"
#include "context/Janelas.h"
#include "ui/ComboAoAbrir.h"
#include "ui/Editores.h"
#include "ui/GrupoPeriodo.h"
#include "support/Ambiente.h"
#include "support/ContaSmtp.h"
#include "support/Janela.h"
#include "support/Pdf.h"
#include "support/ServidorSmtp.h"

#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

const QDate kMarcoIniCtrVenda(2026, 3, 1);
const QDate kMarcoFimCtrVenda(2026, 3, 31);

class CtrVendaTeste : public ::testing::Test {
protected:
    TTesteBanco b;
    TCtrVenda ctr{*b.dm};
    std::unique_ptr<QDialog> j;

    void SetUp() override
    {
        b.Sql(s("UPDATE TAB_CAD_AUT SET CM_FAN_TAS = 'OFICINA MODELO'"));
        b.Sql(s("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_ATI_VO, CM_MAIL_CLI, CM_END_CLI, CM_NUM_END, CM_TCM_CLI) "
                "VALUES (2, 'ANA LIMA', 'True', 'ana@cliente.com', 'RUA A', '10', '(11) 99999-0000')"));
        b.Sql(s("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_ATI_VO) VALUES (3, 'BRUNO REIS', 'True')"));
        b.Sql(s("INSERT INTO TAB_CAD_REP (CM_COD_REP, CM_COD_CLI, CM_NOM_REP, CM_CPF_REP, CM_INA_TVO) VALUES (1, 2, 'PAULO REP', '', 'N')"));
        b.Sql(s("INSERT INTO TAB_CAD_REP (CM_COD_REP, CM_COD_CLI, CM_NOM_REP, CM_CPF_REP, CM_INA_TVO) VALUES (2, 2, 'SEM VENDA', '', 'N')"));
        b.Sql(s("INSERT INTO TAB_CAD_FUN (CM_COD_FUN, CM_NOM_FUN, CM_APL_FUN, CM_VND_BAL) VALUES (7, 'JOSE', 'ZECA', 'S')"));
        b.Sql(s("INSERT INTO TAB_CAD_FUN (CM_COD_FUN, CM_NOM_FUN, CM_APL_FUN, CM_VND_BAL) VALUES (8, 'ROBERTO', 'BETO', 'N')"));
        b.Sql(s("DELETE FROM TAB_SITUACAO"));
        b.Sql(s("INSERT INTO TAB_SITUACAO (CM_COD_SITUACAO, CM_SITUACAO, CM_VND, CM_ORC_VND) VALUES (1, 'AGUARDANDO', 'S', 'N')"));
        b.Sql(s("INSERT INTO TAB_SITUACAO (CM_COD_SITUACAO, CM_SITUACAO, CM_VND, CM_ORC_VND) VALUES (2, 'SÓ ORÇAMENTO', 'N', 'S')"));
        b.Sql(s("INSERT INTO TAB_CAD_ENTREGADOR (CM_COD_ENTREGADOR, CM_NOME, CM_APE_LID, CM_VAL_ENTREGA, CM_POR_CNT, CM_ATIVO) "
                "VALUES (5, 'JOAO DA MOTO', 'MOTO', 2, 10, 'S')"));
        // key, number, kind, status, customer, moment, fee, discount, total, seller, situation,
        // deliverer (0: none at all), representative
        venda(1, 101, "VENDA", "EM ABERTO", 2, QDateTime({2026, 3, 2}, {9, 0}), 0, 0, 50, 7, 1, -1, 1);
        venda(2, 102, "VENDA", "QUITADA", 2, QDateTime({2026, 3, 10}, {10, 0}), 5, 1, 104, 8, -1, 5, 1);
        venda(3, 103, "VENDA", "FATURADA", 3, QDateTime({2026, 3, 31}, {23, 59}), 5, 0, 25, -1, -1, 5, -1);
        venda(4, 104, "VENDA", "CANCELADA", 3, QDateTime({2026, 3, 15}, {8, 0}), 5, 0, 10, -1, -1, 5, -1);
        venda(5, 105, "VENDA", "CORRIGINDO", 2, QDateTime({2026, 3, 20}, {8, 0}), 0, 0, 30, -1, -1, -1, -1);
        venda(6, 106, "VENDA", "CARTEIRA", 3, QDateTime({2026, 3, 21}, {8, 0}), 3, 0, 33, -1, -1, -1, -1);
        venda(7, 107, "VENDA", "CAIXA", 2, QDateTime({2026, 3, 22}, {8, 0}), 0, 0, 40, -1, -1, -1, -1);
        venda(8, 99, "VENDA", "QUITADA", 2, QDateTime({2026, 2, 28}, {18, 0}), 0, 0, 99, -1, -1, -1, 1);
        venda(9, 0, "VENDA", "EM ABERTO", 2, QDateTime({2026, 3, 5}, {8, 0}), 0, 0, 500, -1, -1, -1, -1); // being typed
        venda(10, 201, "ORÇAMENTO", "EM ABERTO", 2, QDateTime({2026, 3, 3}, {8, 0}), 0, 0, 70, 7, 2, -1, -1);
        venda(11, 202, "ORÇAMENTO", "CANCELADA", 3, QDateTime({2026, 3, 4}, {8, 0}), 0, 0, 80, -1, -1, -1, -1);
        venda(12, 108, "VENDA", "PGO", 2, QDateTime({2026, 3, 25}, {8, 0}), 0, 0, 12, -1, -1, -1, 1); // paid, older code
        venda(13, 109, "VENDA", "FATURADA", 3, QDateTime({2026, 3, 26}, {8, 0}), 4, 0, 24, -1, -1, 0, -1);
        venda(14, 110, "VENDA", "FATURADA", 2, QDateTime({2026, 3, 27}, {8, 0}), 0, 0, 20, -1, -1, 5, -1);
        item(1, 2, "FILTRO DE OLEO", 2, 50, 100, 0);
        item(2, 2, "VELA", 1, 5.5, 5.5, 0.5);
    }

    void venda(int cod, int num, const char* tipo, const char* status, int cli, const QDateTime& quando, double entrega,
               double desconto, double total, int fun, int sit, int entregador, int rep)
    {
        b.Sql(s("INSERT INTO TAB_VND_BAL (CM_COD_VND, CM_NUM_ORC, CM_TIPO, CM_STA_TUS, CM_COD_CLI, CM_NOM_CLI, CM_DAT_VND, "
                "CM_VAL_ENTREGA, CM_VAL_DES, CM_VAL_TOT, CM_COD_FUN, CM_COD_SITUACAO, CM_COD_ENTREGADOR, CM_COD_USR_CLI, CM_OBS_VND) "
                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
              {cod, num > 0 ? QVariant(num) : QVariant(QMetaType(QMetaType::Int)), s(tipo), s(status), cli,
               cli == 2 ? s("ANA LIMA") : s("BRUNO REIS"), quando, entrega, desconto, total, fun, sit,
               entregador != 0 ? QVariant(entregador) : QVariant(QMetaType(QMetaType::Int)), rep,
               cod == 2 ? s("ENTREGAR; À TARDE") : QString()});
    }
    void item(int cod, int vnd, const char* desc, double qtd, double unit, double tot, double des)
    {
        b.Sql(s("INSERT INTO TAB_ITE_VND (CM_COD_ITE_VND, CM_COD_VND, CM_COD_EST, CM_DES_ITE, CM_UNI_ADE, CM_QTD_ITE, CM_VAL_UNI, "
                "CM_VAL_TOT, CM_VAL_DES, CM_VAL_LIQ, CM_TIP, CM_COD_FUN) VALUES (?, ?, -1, ?, 'UN', ?, ?, ?, ?, ?, 'OC', -1)"),
              {cod, vnd, s(desc), qtd, unit, tot, des, tot - des});
    }
    static TCtrVenda::TFiltro marco(bool bOrcamento = false)
    {
        TCtrVenda::TFiltro f;
        f.bOrcamento = bOrcamento;
        f.dIni = kMarcoIniCtrVenda;
        f.dFim = kMarcoFimCtrVenda;
        return f;
    }
    static void soStatus(TCtrVenda::TFiltro& f)
    {
        f.bTodas = f.bEmAberto = f.bCaixa = f.bCarteira = f.bFaturadas = f.bCanceladas = f.bQuitada = f.bCorrigindo = false;
    }
    // A column of the list, in its order.
    QStringList coluna(QSqlQuery q, const char* campo)
    {
        QStringList r;
        while (q.next())
            r << q.value(QString::fromLatin1(campo)).toString().trimmed();
        return r;
    }
    template <class T>
    T* janela(const char* classe)
    {
        T* w = MostraJanela<T>(j, QString::fromLatin1(classe), *b.dm);
        if (w) {
            w->Periodo->datapickini->setDate(kMarcoIniCtrVenda);
            w->Periodo->Datapickfim->setDate(kMarcoFimCtrVenda);
            w->Filtra();
        }
        return w;
    }
};

} // namespace

TEST_F(CtrVendaTeste, VendasPorFiltroETotais)
{
    using F = TCtrVenda::TFiltro;
    struct Caso {
        const char* nome;
        std::function<void(F&)> ajusta;
        QStringList numeros;
        qint64 total; // cents of "Total"
    };
    const QList<Caso> casos{
        {"every status of March, by number; none being typed, no quote",
         [](F&) {},
         {s("101"), s("102"), s("103"), s("104"), s("105"), s("106"), s("107"), s("108"), s("109"), s("110")},
         34800},
        {"open only", [](F& f) { soStatus(f); f.bEmAberto = true; }, {s("101")}, 5000},
        {"only correcting", [](F& f) { soStatus(f); f.bCorrigindo = true; }, {s("105")}, 3000},
        {"paid and invoiced", [](F& f) { soStatus(f); f.bQuitada = f.bFaturadas = true; }, {s("102"), s("103"), s("109"), s("110")}, 17300},
        {"cash and portfolio", [](F& f) { soStatus(f); f.bCaixa = f.bCarteira = true; }, {s("106"), s("107")}, 7300},
        {"a situation of sales", [](F& f) { f.iCodSituacao = 1; }, {s("101")}, 5000},
        {"a situation of quotes only", [](F& f) { f.iCodSituacao = 2; }, {}, 0},
        {"one customer", [](F& f) { f.iCodCliSel = 3; }, {s("103"), s("104"), s("106"), s("109")}, 9200},
        {"the last minute of the last day counts", [](F& f) { f.dIni = f.dFim = QDate(2026, 3, 31); }, {s("103")}, 2500},
        {"February", [](F& f) { f.dIni = QDate(2026, 2, 1); f.dFim = QDate(2026, 2, 28); }, {s("99")}, 9900},
        {"by total", [](F& f) { f.ordem = TCtrVenda::TOrdem::Total; f.iCodCliSel = 3; }, {s("104"), s("109"), s("103"), s("106")}, 9200},
        {"quotes, all", [](F& f) { f = marco(true); }, {s("201"), s("202")}, 15000},
        {"quotes, open", [](F& f) { f = marco(true); f.bTodas = false; f.bEmAberto = true; f.bCanceladas = false; }, {s("201")}, 7000},
        {"quotes, cancelled", [](F& f) { f = marco(true); f.bTodas = false; f.bEmAberto = false; f.bCanceladas = true; }, {s("202")}, 8000},
        {"quotes, a situation of quotes", [](F& f) { f = marco(true); f.iCodSituacao = 2; }, {s("201")}, 7000},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        F f = marco();
        c.ajusta(f);
        EXPECT_EQ(coluna(ctr.AbreLista(f), "CM_NUM_ORC"), c.numeros);
        const TCtrVenda::TTotais t = ctr.Totais(f);
        EXPECT_EQ(t.iQtd, c.numeros.size());
        EXPECT_EQ(t.iTotal.Centavos(), c.total);
    }
    // "Produtos" is what the subtotals hold besides the fees, whatever the lines say.
    const TCtrVenda::TTotais t = ctr.Totais(marco());
    EXPECT_EQ(t.iDesconto.Centavos(), 100);
    EXPECT_EQ(t.iSubTotal.Centavos(), 34900);
    EXPECT_EQ(t.iEntrega.Centavos(), 2200);
    EXPECT_EQ(t.Produtos().Centavos(), 32700);
}

// The seller shows only for a counter seller, the situation only when offered for the kind, the
// products are the sale's own lines.
TEST_F(CtrVendaTeste, ColunasCalculadasDaLista)
{
    QSqlQuery q = ctr.AbreLista(marco());
    QMap<QString, QStringList> r;
    while (q.next())
        r.insert(q.value(QStringLiteral("CM_NUM_ORC")).toString(),
                 {q.value(QStringLiteral("VENDEDOR")).toString().trimmed(), q.value(QStringLiteral("SITUACAO")).toString().trimmed(),
                  TCentavos::DeColuna(q.value(QStringLiteral("PRODUTOS"))).Texto(),
                  TCentavos::DeColuna(q.value(QStringLiteral("SUBTOTAL"))).Texto()});
    EXPECT_EQ(r.value(s("101")), (QStringList{s("ZECA"), s("AGUARDANDO"), s("0,00"), s("50,00")}));
    EXPECT_EQ(r.value(s("102")), (QStringList{QString(), QString(), s("105,50"), s("105,00")}));
    EXPECT_EQ(r.value(s("103")).value(0), QString());
    QSqlQuery o = ctr.AbreLista(marco(true));
    ASSERT_TRUE(o.next());
    EXPECT_EQ(o.value(QStringLiteral("SITUACAO")).toString().trimmed(), s("SÓ ORÇAMENTO"));
}

TEST_F(CtrVendaTeste, CaixasDeStatusConsistentes)
{
    TCtrVenda::TFiltro f = marco();
    soStatus(f);
    EXPECT_TRUE(ctr.Normaliza(f));
    EXPECT_TRUE(f.bTodas && f.bEmAberto && f.bCaixa && f.bCarteira && f.bFaturadas && f.bCanceladas && f.bQuitada && f.bCorrigindo);
    EXPECT_EQ(b.msg.Textos().value(0), s("É necessário selecionar alguma opção de FILTRO."));
    f.bTodas = false;
    EXPECT_TRUE(ctr.Normaliza(f));
    EXPECT_TRUE(f.bTodas);
    f.bTodas = false;
    f.bCorrigindo = false;
    EXPECT_FALSE(ctr.Normaliza(f));
    EXPECT_EQ(b.msg.Textos().size(), 1);

    // The window: unticking every status one by one ends with the notice and all ticked again.
    auto* w = janela<TFrmNovoCtrVenda>("TFrmNovoCtrVenda");
    ASSERT_NE(w, nullptr);
    for (QCheckBox* c : {w->chkEmAberto, w->chkCaixa, w->ChkemCarteira, w->chkFaturadas, w->chkCanceladas, w->chkQuitada, w->chkCorrigindo})
        c->click();
    EXPECT_EQ(b.msg.Textos().size(), 2);
    for (QCheckBox* c : {w->chkTodos, w->chkEmAberto, w->chkCaixa, w->chkCorrigindo})
        EXPECT_TRUE(c->isChecked());
    EXPECT_EQ(w->QryVnd()->rowCount(), 10);
    EXPECT_EQ(w->EdtQtdOs->text(), s("10"));
    EXPECT_EQ(w->EdtTotGeral->text(), s("348,00"));
    EXPECT_EQ(w->EdtTotpc->text(), s("327,00"));
}

// The commission: 2,00 a delivery plus 10 % of the fee; every deliverer lists only sales with a
// fee and a deliverer row, one deliverer all his delivered sales.
TEST_F(CtrVendaTeste, EntregasEComissao)
{
    EXPECT_EQ(TCtrVenda::ComissaoVenda(TCentavos::DeCentavos(200), 10, TCentavos::DeCentavos(500)).Centavos(), 250);
    TCtrVenda::TFiltroEntregas f;
    f.dIni = kMarcoIniCtrVenda;
    f.dFim = kMarcoFimCtrVenda;
    EXPECT_EQ(coluna(ctr.AbreEntregas(f), "CM_NUM_ORC"), (QStringList{s("102"), s("103"), s("106")}));
    EXPECT_EQ(coluna(ctr.AbreEntregas(f), "APELIDO"), (QStringList{s("MOTO"), s("MOTO"), s("Não Selecionado")}));
    TCtrVenda::TTotaisEntregas t = ctr.TotaisEntregas(f);
    EXPECT_EQ(t.iQtd, 3);
    EXPECT_EQ(t.iEntregas.Centavos(), 1300);

    f.iCodEntregador = 5;
    EXPECT_EQ(coluna(ctr.AbreEntregas(f), "CM_NUM_ORC"), (QStringList{s("102"), s("103"), s("110")}));
    t = ctr.TotaisEntregas(f);
    const TCtrVenda::TComissao c = TCtrVenda::Comissao(ctr.Entregador(5), t);
    EXPECT_EQ(c.porEntregas.Centavos(), 600);
    EXPECT_EQ(c.sobreEntregas.Centavos(), 100);
    EXPECT_EQ(c.Total().Centavos(), 700);

    // The window: the group shows for one deliverer, its total the sum of the rows; a deliverer
    // made inactive keeps his sales; new settings count for the past sales too.
    b.Sql(s("UPDATE TAB_CAD_ENTREGADOR SET CM_ATIVO = 'N', CM_VAL_ENTREGA = 1 WHERE CM_COD_ENTREGADOR = 5"));
    auto* w = janela<TFrmCtrEntregador>("TFrmCtrEntregador");
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->grpentregador->isVisible());
    EXPECT_EQ(w->EdtQtd->text(), s("3"));
    w->DefineEntregador(5);
    w->Filtra();
    EXPECT_TRUE(w->grpentregador->isVisible());
    EXPECT_EQ(w->wwDBEdit2->text(), s("MOTO"));
    EXPECT_EQ(w->EdtTotalComissao->text(), s("4,00"));
    QStringList linhas;
    for (int l = 0; l < w->QryVnd()->rowCount(); ++l)
        linhas << w->QryVnd()->data(w->QryVnd()->index(l, w->QryVnd()->Coluna(s("COMISSAO")))).toString();
    EXPECT_EQ(linhas, (QStringList{s("1,50"), s("1,50"), s("1,00")}));

    // The print: the commission box only for one deliverer.
    QTemporaryDir dir;
    TFrmDMImpCtrEntregadores um(*b.dm);
    w->PreparaImpressao(um);
    ASSERT_TRUE(um.GerarPDF(dir.filePath(s("um.pdf")))) << um.Erro().toStdString();
    const QString texto = Pdf::Texto(dir.filePath(s("um.pdf")));
    for (const char* t2 : {"RELATÓRIO DE ENTREGAS", "COMISSÕES R$", "JOAO DA MOTO", "01/03/2026 á 31/03/2026", "Total Entregas R$:", "10,00"})
        EXPECT_TRUE(texto.contains(s(t2))) << t2 << "\n" << texto.toStdString();
    w->cxButton2->click();
    TFrmDMImpCtrEntregadores todos(*b.dm);
    w->PreparaImpressao(todos);
    ASSERT_TRUE(todos.GerarPDF(dir.filePath(s("todos.pdf"))));
    EXPECT_FALSE(Pdf::Texto(dir.filePath(s("todos.pdf"))).contains(s("COMISSÕES R$")));
}

// The summary of one deliverer is the sum of his listed commissions: three fees of 3,33 at 10 %
// earn 0,33 each (the column), so "% sobre Entregas" is 0,99 and "Total R$" 6,99, not 10 % of
// 9,99 (1,00 and 7,00, a cent more than the lines add up to).
TEST_F(CtrVendaTeste, ComissaoDoEntregadorSomaAsLinhas)
{
    b.Sql(s("UPDATE TAB_VND_BAL SET CM_VAL_ENTREGA = 3.33 WHERE CM_COD_ENTREGADOR = 5"));
    auto* w = janela<TFrmCtrEntregador>("TFrmCtrEntregador");
    ASSERT_NE(w, nullptr);
    w->DefineEntregador(5);
    w->Filtra();
    TCentavos linhas;
    for (int l = 0; l < w->QryVnd()->rowCount(); ++l)
        linhas += TCentavos::DeReais(w->QryVnd()
                                         ->data(w->QryVnd()->index(l, w->QryVnd()->Coluna(s("COMISSAO"))))
                                         .toString()
                                         .remove(QLatin1Char('.'))
                                         .replace(QLatin1Char(','), QLatin1Char('.'))
                                         .toDouble());
    EXPECT_EQ(w->QryVnd()->rowCount(), 3);
    EXPECT_EQ(linhas.Texto(), s("6,99"));
    EXPECT_EQ(w->EdtComissQtd->text(), s("6,00"));
    EXPECT_EQ(w->EdtComissPorcent->text(), s("0,99"));
    EXPECT_EQ(w->EdtTotalComissao->text(), linhas.Texto());
}

// "Salvar em *.CSV": the grid's columns as titled, ";" between them, Windows-1252 with CR LF; a
// remark holding ";" stays one field.
TEST_F(CtrVendaTeste, CsvDaGrade)
{
    auto* w = janela<TFrmNovoCtrVenda>("TFrmNovoCtrVenda");
    ASSERT_NE(w, nullptr);
    w->iCodCliSel = 2;
    w->chkTodos->click(); // "Todas" off, the statuses as they were
    w->chkEmAberto->click();
    w->chkCorrigindo->click();
    w->chkCaixa->click();
    ASSERT_EQ(w->QryVnd()->rowCount(), 2); // 102 and 110 ("PGO" is no status of a box)
    QTemporaryDir dir;
    const QString arq = dir.filePath(s("vendas.csv"));
    ASSERT_TRUE(w->SalvaCSV(arq));
    QFile f(arq);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    const QList<QByteArray> linhas = bytes.split('\n');
    EXPECT_EQ(linhas.value(0), QByteArray("Fatura;Cliente;N\xBA;Data;Produtos;Entrega;Subtotal;Desconto;Total;Vendedor;Situa\xE7\xE3o;"
                                          "Observa\xE7\xE3o impress\xE3o\r"));
    EXPECT_EQ(linhas.value(1), QByteArray("VENDA;ANA LIMA;102;10/03/2026;105,50;5,00;105,00;1,00;104,00;;;\"ENTREGAR; \xC0 TARDE\"\r"));
    EXPECT_EQ(linhas.size(), 4); // two rows and the last line's end
}

// The printed list and the quotes' list, read back: titles, period, totals, the marks shown.
TEST_F(CtrVendaTeste, RelatoriosDasListasEmPdf)
{
    QTemporaryDir dir;
    auto* w = janela<TFrmNovoCtrVenda>("TFrmNovoCtrVenda");
    ASSERT_NE(w, nullptr);
    w->chkTodos->click();
    w->chkCanceladas->click();
    TFrmDMImpCtrVnd imp(*b.dm);
    ASSERT_TRUE(w->PreparaImpressao(imp));
    ASSERT_TRUE(imp.GerarPDF(dir.filePath(s("vnd.pdf")))) << imp.Erro().toStdString();
    const QString texto = Pdf::Texto(dir.filePath(s("vnd.pdf")));
    for (const char* t : {"RELATÓRIO DE VENDAS", "Período de:", "01/03/2026", "31/03/2026", "TODOS", "Qtde. de Vendas:", "8", "326,00",
                          "Mostrando:", "Número", "Entrada", "ANA LIMA", "104,00"})
        EXPECT_TRUE(texto.contains(s(t))) << t << "\n" << texto.toStdString();

    // An empty grid prints nothing.
    w->iCodCliSel = 99;
    w->Filtra();
    TFrmDMImpCtrVnd vazio(*b.dm);
    EXPECT_FALSE(w->PreparaImpressao(vazio));
    EXPECT_EQ(b.msg.Textos().last(), s("Nenhuma informação na grade para ser impressa"));

    auto* o = janela<TFrmCtrOrcVenda>("TFrmCtrOrcVenda");
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->QryVnd()->rowCount(), 2);
    TFrmDMImpCtrVnd orc(*b.dm);
    o->PreparaImpressao(orc);
    ASSERT_TRUE(orc.GerarPDF(dir.filePath(s("orc.pdf"))));
    const QString t2 = Pdf::Texto(dir.filePath(s("orc.pdf")));
    for (const char* t : {"RELATÓRIO DE ORÇAMENTOS DE VENDAS", "Nrº", "Em aberto", "Cancelados", "150,00"})
        EXPECT_TRUE(t2.contains(s(t))) << t << "\n" << t2.toStdString();
    // "Todos" marks both.
    EXPECT_EQ(t2.count(s("X")), 2);
}

// The detailed report of one customer: his sales' items, the list's total, and the total paid
// through each representative ("QUITADA" and the older "PGO"), none for one without sales.
TEST_F(CtrVendaTeste, DetalhadoDoClienteEmPdfEPorEmail)
{
    auto* w = janela<TFrmNovoCtrVenda>("TFrmNovoCtrVenda");
    ASSERT_NE(w, nullptr);
    QTemporaryDir dir;
    EXPECT_FALSE(w->GeraRelatorio(TtipoRelatorios::tpGerarPDF, dir.filePath(s("x"))));
    EXPECT_EQ(b.msg.Textos().last(), s("Necessário selecionar um CLIENTE nos FILTROS antes de utilizar as opções: DETALHADAS"));

    w->iCodCliSel = 2;
    w->Filtra();
    ASSERT_TRUE(w->GeraRelatorio(TtipoRelatorios::tpGerarPDF, dir.filePath(s("cli"))));
    EXPECT_EQ(b.msg.Textos().last(), s("Arquivo gerado com sucesso!"));
    const QStringList paginas = Pdf::Paginas(dir.filePath(s("cli.pdf")));
    ASSERT_EQ(paginas.size(), 2);
    for (const char* t : {"ANA LIMA", "RUA A, 10", "(11) 99999-0000", "FILTRO DE OLEO", "VELA", "5,00", "256,00", "Venda Nº:", "102"})
        EXPECT_TRUE(paginas[0].contains(s(t))) << t << "\n" << paginas[0].toStdString();
    EXPECT_TRUE(paginas[1].contains(s("PAULO REP")));
    EXPECT_TRUE(paginas[1].contains(s("116,00")));
    EXPECT_FALSE(paginas[1].contains(s("SEM VENDA 0,00")));

    // By e-mail: the customer's address, the PDF attached and gone afterwards.
    TServidorSmtp srv({TServidorSmtp::TTls::StartTls});
    ASSERT_TRUE(srv.Ouvindo());
    ContaSmtpDeTeste(b, srv, s("tpCtrVndCli"), s("CONTROLE DE COMPRAS DO CLIENTE"), s("Segue o relatório."));
    QString para, anexo;
    QuandoAbrir<TFrmEnviodeEmail>([&](TFrmEnviodeEmail* envio) {
        para = envio->EdtPara->text();
        if (envio->Anexos().size() == 1)
            anexo = envio->Anexos().at(0)->caminho;
        envio->BtnEnviar->click();
        if (envio->isVisible())
            envio->reject();
    });
    EXPECT_TRUE(w->GeraRelatorio(TtipoRelatorios::tpPorMail));
    EXPECT_EQ(para, s("ana@cliente.com"));
    EXPECT_TRUE(QFileInfo(anexo).fileName().startsWith(s("CTRVND_CLI2"))) << anexo.toStdString();
    EXPECT_FALSE(QFileInfo::exists(anexo));
    const auto recebidas = srv.Mensagens();
    ASSERT_EQ(recebidas.size(), 1) << b.msg.Textos().join(s("|")).toStdString();
    EXPECT_EQ(recebidas[0].para, QList<QByteArray>{"ana@cliente.com"});
    EXPECT_TRUE(recebidas[0].dados.contains("JVBERi0")); // "%PDF-" in base64
}

// A double click opens the row's sale by class name with its key, and the list filters again;
// without the right to the counter sale only the notice shows.
TEST_F(CtrVendaTeste, DuploCliqueAbreAVendaComDireito)
{
    auto* w = janela<TFrmNovoCtrVenda>("TFrmNovoCtrVenda");
    ASSERT_NE(w, nullptr);
    int aberta = 0;
    Janelas::TRegistro falsa(s("TFrmNovoVenda"), [&](TDMPrincipal&, QWidget* pai) -> QDialog* {
        auto* d = new QDialog(pai);
        QTimer::singleShot(0, d, [d, &aberta] {
            aberta = d->property("iCodVnd").toInt();
            d->accept();
        });
        return d;
    });
    b.dm->iCodLogado = 5;
    w->DbGridOS->setCurrentIndex(w->QryVnd()->index(1, 1));
    w->DbGridOSDblClick();
    EXPECT_EQ(aberta, 2);

    const QVariant tela = b.Valor(s("SELECT FIRST 1 CM_COD_TEL FROM TAB_CAD_TEL WHERE CM_COD_SIS = 20"));
    if (tela.isNull())
        GTEST_SKIP() << "no screen row for the counter sale's button";
    b.Sql(s("INSERT INTO TAB_CAD_PER (CM_COD_PER, CM_COD_USR, CM_COD_TEL, CM_PER_USR) VALUES (1, 5, ?, 1)"), {tela});
    aberta = 0;
    w->DbGridOSDblClick();
    EXPECT_EQ(aberta, 0);
    EXPECT_EQ(b.msg.Textos().last(), s("USUÁRIO logado não possui acesso a Venda Balcão."));
}

// The lists remember their filters: the quotes' status choice; the sales' boxes but "Quitadas"
// and "Corrigindo", which always start ticked.
TEST_F(CtrVendaTeste, AsListasLembramSeusFiltros)
{
    {
        auto* o = janela<TFrmCtrOrcVenda>("TFrmCtrOrcVenda");
        ASSERT_NE(o, nullptr);
        o->RadNAprov->click();
        EXPECT_EQ(o->QryVnd()->rowCount(), 1);
        o->close();
        j.reset();
    }
    auto* o = janela<TFrmCtrOrcVenda>("TFrmCtrOrcVenda");
    ASSERT_NE(o, nullptr);
    EXPECT_TRUE(o->RadNAprov->isChecked());
    EXPECT_EQ(o->QryVnd()->rowCount(), 1);
    o->close();
    j.reset();

    {
        auto* w = janela<TFrmNovoCtrVenda>("TFrmNovoCtrVenda");
        ASSERT_NE(w, nullptr);
        w->chkCanceladas->click();
        w->chkQuitada->click();
        w->ChkPc->click();
        w->close();
        j.reset();
    }
    auto* w = janela<TFrmNovoCtrVenda>("TFrmNovoCtrVenda");
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->chkTodos->isChecked());
    EXPECT_FALSE(w->chkCanceladas->isChecked());
    EXPECT_TRUE(w->chkQuitada->isChecked());
    EXPECT_TRUE(w->ChkPc->isChecked());
    EXPECT_EQ(w->QryVnd()->rowCount(), 8); // every status but "CANCELADA" (and the older "PGO")
    // "Produtos" shows the current sale's lines.
    w->DbGridOS->setCurrentIndex(w->QryVnd()->index(1, 1));
    EXPECT_EQ(w->QryItemVnd()->rowCount(), 2);
}

// A sale unfolds into its invoice, the invoice into its documents and payments (the kind in
// words, the settled flags as check marks); a sale of no invoice stays folded after the notice.
TEST_F(CtrVendaTeste, FaturaDaVendaComItensEPagamentos)
{
    b.Sql(s("INSERT INTO TAB_FATURA (CM_COD_FATURA, CM_NUM_ERO, CM_COD_CLI, CM_DAT_EMI, CM_TOT_TAL, CM_NOM_CLI) "
            "VALUES (30, 700, 2, '2026-03-10', 104, 'ANA LIMA')"));
    b.Sql(s("INSERT INTO TAB_ITENS_FATURA (CM_COD_ITEM_FATURA, CM_COD_FATURA, CM_TIP_DOC, CM_COD_VND, CM_VALOR_DOC) "
            "VALUES (1, 30, 'VENDA', 2, 104)"));
    b.Sql(s("INSERT INTO TAB_PGT_VND (CM_COD_PGT, CM_COD_CLI, CM_COD_FATURA, CM_TIP_PGT, CM_VAL_PGT, CM_BAX_PGT, CM_LAN_FLX, "
            "CM_DAT_PGT, CM_PAR_CEL) VALUES (1, 2, 30, 'DIN', 54, 'S', 'N', '2026-03-10 10:00', '1/1')"));
    b.Sql(s("INSERT INTO TAB_PGT_VND (CM_COD_PGT, CM_COD_CLI, CM_COD_FATURA, CM_TIP_PGT, CM_VAL_PGT, CM_BAX_PGT, CM_LAN_FLX, "
            "CM_DAT_PGT) VALUES (2, 2, 30, 'DPL', 50, 'N', 'N', '2026-03-10 10:00')"));
    auto* w = janela<TFrmNovoCtrVenda>("TFrmNovoCtrVenda");
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->ExpandeFatura(0)); // 101
    EXPECT_EQ(b.msg.Textos().last(), s("Essa VENDA não possui uma fatura."));
    EXPECT_FALSE(w->wwDBGrid2->isVisible());
    ASSERT_TRUE(w->ExpandeFatura(1)); // 102
    EXPECT_TRUE(w->wwDBGrid2->isVisible());
    const auto texto = [](QStandardItemModel* m, int l, int c) { return m->item(l, c)->text(); };
    ASSERT_EQ(w->QryDetalhes()->rowCount(), 1);
    EXPECT_EQ(texto(w->QryDetalhes(), 0, 2), s("700"));
    EXPECT_EQ(texto(w->QryDetalhes(), 0, 4), s("104,00"));
    w->ExpandeItens();
    ASSERT_EQ(w->QryItensFatura()->rowCount(), 1);
    EXPECT_EQ(texto(w->QryItensFatura(), 0, 1), s("Número:102 - Data:10/03/2026"));
    w->ExpandePagamentos();
    ASSERT_EQ(w->QryPgtFatura()->rowCount(), 2);
    EXPECT_EQ(texto(w->QryPgtFatura(), 0, 0), s("DINHEIRO"));
    EXPECT_EQ(texto(w->QryPgtFatura(), 0, 1), s("10/03/2026"));
    EXPECT_EQ(texto(w->QryPgtFatura(), 0, 4), s("54,00"));
    EXPECT_EQ(w->QryPgtFatura()->item(0, 6)->checkState(), Qt::Checked);
    EXPECT_EQ(texto(w->QryPgtFatura(), 1, 0), QString()); // "DPL" has no text of its own
    EXPECT_EQ(w->QryPgtFatura()->item(1, 6)->checkState(), Qt::Unchecked);
}

// The customer's purchases as a list of sales: each with the representative who bought, the
// total at the foot; the header's phones are those filled in, joined by " / ".
TEST_F(CtrVendaTeste, ComprasDoClienteComoListaDeVendas)
{
    TFrmDMImpCtrVndCli imp(*b.dm);
    imp.iCodCli = 2;
    const struct {
        const char* tel1;
        const char* cel;
        const char* esperado;
    } fones[] = {{"", "", ""}, {"", "(11) 99999-0000", "(11) 99999-0000"}, {"(11) 3333-4444", "(11) 99999-0000", "(11) 3333-4444 / (11) 99999-0000"}};
    for (const auto& f : fones) {
        b.Sql(s("UPDATE TAB_CAD_CLI SET CM_TEL1_CLI = ?, CM_TCM_CLI = ? WHERE CM_COD_CLI = 2"), {s(f.tel1), s(f.cel)});
        EXPECT_EQ(imp.Cliente().value(s("tel")).toString(), s(f.esperado));
    }
    TCtrVenda::TFiltro f = marco();
    f.iCodCliSel = 2;
    const TCtrVenda::TConsulta c = TCtrVenda::Lista(f);
    imp.TipoImpressao = ImpCtrVndCli::CtrVnd;
    imp.dataIni = f.dIni;
    imp.dataFim = f.dFim;
    imp.dTotal = ctr.Totais(f).iTotal;
    imp.sSqlVendas = c.sSql;
    imp.valoresVendas = c.valores;
    QTemporaryDir dir;
    ASSERT_TRUE(imp.GerarPDF(dir.filePath(s("lista")))) << imp.Erro().toStdString();
    const QStringList paginas = Pdf::Paginas(dir.filePath(s("lista.PDF")));
    ASSERT_EQ(paginas.size(), 2);
    EXPECT_EQ(paginas[0].count(s("PAULO REP")), 3) << paginas[0].toStdString(); // 101, 102 and 108
    EXPECT_EQ(paginas[0].count(s("256,00")), 2);                                 // the header and the foot
}
