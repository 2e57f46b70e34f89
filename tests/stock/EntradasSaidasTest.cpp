// The per-product entries and exits window driven offscreen: what each list shows and sums, the
// filters and the period, the deletion of the rows typed by hand (from the table each came from),
// the manual entry and exit buttons behind their rights, and the reservations window.
#include "ui/Editores.h"
#include "context/Escolha.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "stock/FrmEntradasSaidas.h"
#include "stock/FrmSaiManual.h"
#include "stock/FrmSaiManualInsumo.h"
#include "support/Ambiente.h"
#include "support/Janela.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace {

class EntradasSaidasTeste : public ::testing::Test {
protected:
    TTesteBanco b;
    std::unique_ptr<QDialog> janela;
    TFrmEntradasSaidas* f = nullptr;

    void SetUp() override
    {
        b.Sql(s("INSERT INTO TAB_CAD_FAB (CM_COD_FAB, CM_DES_FAB) VALUES (4, 'MOBIL')"));
        b.Sql(s("INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_DES_PROD, CM_STA_TUS, CM_COD_AUT, CM_COD_FOR, CM_COD_FAB, "
                "CM_UNI_DAD, CM_ENT_EST, CM_SAI_EST, CM_QTD_EST, CM_QTD_RSV, CM_QTD_DSP) "
                "VALUES (1, 'OLEO 5W30', 'AT', 'OL1', 'M-530', 4, 'LT', 0, 0, 0, 0, 0)"));
        b.Sql(s("INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_DES_PROD, CM_STA_TUS, CM_COD_AUT, CM_DESTINACAO, CM_ENT_EST, "
                "CM_SAI_EST, CM_QTD_EST, CM_QTD_RSV, CM_QTD_DSP) VALUES (2, 'ESTOPA', 'AT', 'ES2', 'INSUMO', 0, 0, 0, 0, 0)"));
        b.Sql(s("INSERT INTO TAB_CAD_NF (CM_COD_NF, CM_NR_NF, CM_FOR_NEC) VALUES (1, '4512', 'DISTRIBUIDORA NF')"));
        // Entries: one with invoice, one typed by hand with the default supplier, one blank.
        entrada(1, "1", 10, 5, "2026-03-02", "IGNORADO");
        entrada(2, "NULL", 4, 6, "2026-03-10", "Entrada Manual");
        entrada(3, "NULL", 1, 7, "2026-02-20", "  ");
        b.Sql(s("INSERT INTO TAB_CAD_OS (CM_COD_OS, CM_TIP, CM_NUM_OS, CM_STA_TUS, CM_NOM_CLI, CM_DAT_SAI) "
                "VALUES (1, 'OS', 77, 'EM ABERTO', 'JOAO DA OS', DATE '2026-03-05')"));
        b.Sql(s("INSERT INTO TAB_VND_BAL (CM_COD_VND, CM_NUM_ORC, CM_TIPO, CM_STA_TUS, CM_NOM_CLI, CM_DAT_VND) "
                "VALUES (1, 41, 'VENDA', 'EM ABERTO', 'MARIA DA VENDA', TIMESTAMP '2026-03-11 09:30:00')"));
        // Exits: a part of the order, a sale line with a discount, a manual exit; keys 5 of the two
        // sale tables coincide.
        b.Sql(s("INSERT INTO TAB_PEC_OS (CM_COD_POS, CM_COD_OS, CM_NUM_OS, CM_TIP, CM_COD_EST, CM_QTD_POS, CM_VAL_UNI, "
                "CM_VAL_TOT, CM_VAL_LIQ, CM_SAI_OS) VALUES (1, 1, 77, 'OS', 1, 1, 30, 30, 30, DATE '2026-03-05')"));
        b.Sql(s("INSERT INTO TAB_ITE_VND (CM_COD_ITE_VND, CM_COD_VND, CM_TIP, CM_COD_EST, CM_QTD_ITE, CM_QTD_CAN, CM_VAL_UNI, "
                "CM_VAL_TOT, CM_VAL_LIQ) VALUES (5, 1, 'RS', 1, 2, 0, 10, 20, 18)"));
        b.Sql(s("UPDATE TAB_VND_BAL SET CM_STA_TUS = 'CAIXA' WHERE CM_COD_VND = 1"));
        b.Sql(s("INSERT INTO TAB_ITE_VND (CM_COD_ITE_VND, CM_TIP, CM_COD_EST, CM_QTD_ITE, CM_QTD_CAN, CM_VAL_UNI, CM_VAL_TOT, "
                "CM_DAT_SAI, CM_OBS) VALUES (6, 'MA', 1, 3, 0, 2.5, 7.5, TIMESTAMP '2026-03-12 10:00:00', 'QUEBRA')"));
    }
    void entrada(int cod, const char* nf, double qtd, double uni, const char* data, const char* fornec)
    {
        b.Sql(s("INSERT INTO TAB_ITE_NF (CM_COD_ITE, CM_COD_NF, CM_COD_EST, CM_QTD_PEC, CM_VAL_UNI, CM_VAL_TOT, CM_CUSTO_UNI, "
                "CM_CUSTO_TOT, CM_DAT_ENT, CM_FOR_NEC) VALUES (%1, %2, 1, ?, ?, ?, ?, ?, DATE '%3', ?)")
                  .arg(cod)
                  .arg(s(nf), s(data)),
              {qtd, uni, qtd * uni, uni, qtd * uni, s(fornec)});
    }
    void abre(int produto = 1, bool periodoDeMarco = true)
    {
        janela.reset();
        f = MostraJanela<TFrmEntradasSaidas>(janela, s("TFrmEntradasSaidas"), *b.dm, nullptr, {{"iCodEst", produto}});
        ASSERT_TRUE(f);
        if (periodoDeMarco) {
            // In an order that never puts the start after the end, whatever today is.
            f->edtInicio->setDate(QDate(2000, 1, 1));
            f->edtTermino->setDate(QDate(2026, 3, 31));
            f->edtInicio->setDate(QDate(2026, 3, 1));
            b.msg.ditas.clear();
        }
    }
    QString celula(QStandardItemModel* m, int linha, int coluna) { return m->index(linha, coluna).data().toString(); }
    QStringList coluna(QStandardItemModel* m, int c)
    {
        QStringList r;
        for (int i = 0; i < m->rowCount(); ++i)
            r << celula(m, i, c);
        return r;
    }
    int linhaDe(QStandardItemModel* m, int c, const QString& texto)
    {
        for (int i = 0; i < m->rowCount(); ++i)
            if (celula(m, i, c) == texto)
                return i;
        return -1;
    }
    QString ultima() const { return b.msg.ditas.isEmpty() ? QString() : b.msg.ditas.last().texto; }
    double estoque(int cod) { return b.Valor(s("SELECT CM_QTD_EST FROM TAB_CAD_PROD WHERE CM_COD_EST = ?"), {cod}).toDouble(); }
};

TEST_F(EntradasSaidasTeste, MostraOProdutoAsListasEOsTotaisDoPeriodo)
{
    abre();
    EXPECT_EQ(f->windowTitle(), s("ENTRADAS E SAÍDAS DE PRODUTOS"));
    EXPECT_EQ(f->lblDescricao->text(), s("OLEO 5W30"));
    EXPECT_EQ(f->lblCodFab->text(), s("M-530"));
    EXPECT_EQ(f->lblFabricante->text(), s("MOBIL"));
    EXPECT_EQ(f->lblUnidade->text(), s("LT"));
    // Newest first; the invoice's number and supplier, "S/ NF" and the row's own supplier else.
    EXPECT_EQ(coluna(f->QryEntradas, 0), (QStringList{s("S/ NF"), s("4512")}));
    EXPECT_EQ(coluna(f->QryEntradas, 5), (QStringList{s("Entrada Manual"), s("DISTRIBUIDORA NF")}));
    EXPECT_EQ(celula(f->QryEntradas, 1, 1), s("02/03/2026"));
    EXPECT_EQ(f->lblEntradas->text(), s("14"));
    EXPECT_EQ(f->lblCompras->text(), s("74,00"));
    EXPECT_EQ(coluna(f->QrySaidas, 3), (QStringList{s("SAIDA MANUAL"), s("VENDA"), s("ORDEM DE SERVICO")}));
    EXPECT_EQ(coluna(f->QrySaidas, 0), (QStringList{s("S/N"), s("41"), s("77")}));
    EXPECT_EQ(f->lblSaidas->text(), s("6"));
    EXPECT_EQ(f->lblVendas->text(), s("55,50"));
}

TEST_F(EntradasSaidasTeste, EntradaSemFornecedorDizEntradaManual)
{
    abre();
    f->ChkSemFiltro->setChecked(true);
    const int l = linhaDe(f->QryEntradas, 1, s("20/02/2026"));
    ASSERT_GE(l, 0);
    EXPECT_EQ(celula(f->QryEntradas, l, 0), s("S/ NF"));
    EXPECT_EQ(celula(f->QryEntradas, l, 5), s("Entrada manual"));
}

TEST_F(EntradasSaidasTeste, FiltrosDeNotaEDeMeioDeSaida)
{
    abre();
    struct {
        int notas;
        QStringList nrs;
        const char* qtd;
    } entradas[] = {{0, {s("S/ NF"), s("4512")}, "14"}, {1, {s("4512")}, "10"}, {2, {s("S/ NF")}, "4"}};
    for (const auto& c : entradas) {
        f->CmbNotas->setCurrentIndex(c.notas);
        EXPECT_EQ(coluna(f->QryEntradas, 0), c.nrs) << c.notas;
        EXPECT_EQ(f->lblEntradas->text(), s(c.qtd)) << c.notas;
    }
    struct {
        int meio;
        QStringList provs;
        const char* vendas;
    } saidas[] = {{1, {s("ORDEM DE SERVICO")}, "30,00"}, {2, {s("VENDA")}, "18,00"}, {3, {s("SAIDA MANUAL")}, "7,50"},
                  {4, {}, "0,00"},                          {0, {s("SAIDA MANUAL"), s("VENDA"), s("ORDEM DE SERVICO")}, "55,50"}};
    for (const auto& c : saidas) {
        f->CmbMeio->setCurrentIndex(c.meio);
        EXPECT_EQ(coluna(f->QrySaidas, 3), c.provs) << c.meio;
        EXPECT_EQ(f->lblVendas->text(), s(c.vendas)) << c.meio;
    }
    EXPECT_EQ(f->lblSaidas->text(), s("6"));
}

TEST_F(EntradasSaidasTeste, SemFiltroIgnoraAsDatasEFicaGuardado)
{
    abre();
    f->edtInicio->setDate(QDate(2026, 3, 11));
    f->edtTermino->setDate(QDate(2026, 3, 11)); // the first and last day are included
    EXPECT_EQ(f->QryEntradas->rowCount(), 0);
    EXPECT_EQ(coluna(f->QrySaidas, 3), (QStringList{s("VENDA")}));
    EXPECT_EQ(f->lblCompras->text(), s("0,00"));
    f->ChkSemFiltro->setChecked(true);
    EXPECT_EQ(f->QryEntradas->rowCount(), 3);
    EXPECT_EQ(f->QrySaidas->rowCount(), 3);
    EXPECT_EQ(f->lblEntradas->text(), s("15"));
    f->reject();
    abre(1, false);
    EXPECT_TRUE(f->ChkSemFiltro->isChecked());
    EXPECT_EQ(f->QryEntradas->rowCount(), 3);
    f->ChkSemFiltro->setChecked(false);
    f->reject();
    abre(1, false);
    EXPECT_FALSE(f->ChkSemFiltro->isChecked());
    // Opening: the first day of the server's month to today.
    const QDate hoje = b.dm->DataServidor();
    EXPECT_EQ(f->edtInicio->date(), QDate(hoje.year(), hoje.month(), 1));
    EXPECT_EQ(f->edtTermino->date(), hoje);
}

TEST_F(EntradasSaidasTeste, DataForaDeOrdemVoltaEAvisa)
{
    abre();
    f->edtTermino->setDate(QDate(2026, 2, 1));
    EXPECT_EQ(ultima(), s("Data de \"término\" não pode ser menor que data de \"início\"."));
    EXPECT_EQ(f->edtTermino->date(), QDate(2026, 3, 31));
    f->edtInicio->setDate(QDate(2026, 4, 2));
    EXPECT_EQ(ultima(), s("Data de \"início\" não pode ser maior que data de \"término\"."));
    EXPECT_EQ(f->edtInicio->date(), QDate(2026, 3, 1));
    EXPECT_EQ(f->QryEntradas->rowCount(), 2);
}

TEST_F(EntradasSaidasTeste, DescontoEBrutoMenosLiquidoEZeroNaSaidaManual)
{
    abre();
    const int venda = linhaDe(f->QrySaidas, 3, s("VENDA"));
    const int manual = linhaDe(f->QrySaidas, 3, s("SAIDA MANUAL"));
    ASSERT_GE(venda, 0);
    ASSERT_GE(manual, 0);
    EXPECT_EQ(celula(f->QrySaidas, venda, 6), s("20,00"));
    EXPECT_EQ(celula(f->QrySaidas, venda, 7), s("2,00"));
    EXPECT_EQ(celula(f->QrySaidas, venda, 8), s("18,00"));
    EXPECT_EQ(celula(f->QrySaidas, manual, 7), s("0,00"));
    EXPECT_EQ(celula(f->QrySaidas, manual, 9), s("QUEBRA"));
}

TEST_F(EntradasSaidasTeste, ClienteApareceESomeSemListarDeNovo)
{
    abre();
    EXPECT_TRUE(f->GrdSaidas->isColumnHidden(TFrmEntradasSaidas::ColCliente));
    EXPECT_EQ(f->QrySaidas->headerData(TFrmEntradasSaidas::ColCliente, Qt::Horizontal).toString(), s("Cliente"));
    // A row written after the listing shows up only when the list is read again.
    b.Sql(s("INSERT INTO TAB_ITE_VND (CM_COD_ITE_VND, CM_TIP, CM_COD_EST, CM_QTD_ITE, CM_DAT_SAI) "
            "VALUES (7, 'MA', 1, 1, TIMESTAMP '2026-03-20 10:00:00')"));
    f->ChkCliente->setChecked(true);
    EXPECT_FALSE(f->GrdSaidas->isColumnHidden(TFrmEntradasSaidas::ColCliente));
    EXPECT_EQ(f->QrySaidas->rowCount(), 3);
    EXPECT_EQ(celula(f->QrySaidas, linhaDe(f->QrySaidas, 3, s("VENDA")), 2), s("MARIA DA VENDA"));
    EXPECT_EQ(celula(f->QrySaidas, linhaDe(f->QrySaidas, 3, s("ORDEM DE SERVICO")), 2), s("JOAO DA OS"));
    EXPECT_EQ(celula(f->QrySaidas, linhaDe(f->QrySaidas, 3, s("SAIDA MANUAL")), 2), QString());
    f->ChkCliente->setChecked(false);
    EXPECT_TRUE(f->GrdSaidas->isColumnHidden(TFrmEntradasSaidas::ColCliente));
    EXPECT_EQ(f->QrySaidas->rowCount(), 3);
}

TEST_F(EntradasSaidasTeste, TituloDaColunaOrdena)
{
    abre();
    f->ChkSemFiltro->setChecked(true);
    f->OrdenaEntradas(2); // "Qtde." ascending
    EXPECT_EQ(coluna(f->QryEntradas, 2), (QStringList{s("1"), s("4"), s("10")}));
    f->OrdenaEntradas(5); // any other: newest first
    EXPECT_EQ(coluna(f->QryEntradas, 1), (QStringList{s("10/03/2026"), s("02/03/2026"), s("20/02/2026")}));
    f->OrdenaSaidas(4); // "Qtde." ascending
    EXPECT_EQ(coluna(f->QrySaidas, 4), (QStringList{s("1"), s("2"), s("3")}));
    f->OrdenaSaidas(3); // "Meio de saída"
    EXPECT_EQ(coluna(f->QrySaidas, 3), (QStringList{s("ORDEM DE SERVICO"), s("SAIDA MANUAL"), s("VENDA")}));
}

TEST_F(EntradasSaidasTeste, ExcluirEntradaDeNotaERecusadoAManualSai)
{
    abre();
    f->GrdEntradas->setCurrentIndex(f->QryEntradas->index(linhaDe(f->QryEntradas, 0, s("4512")), 0));
    b.msg.respostas << true;
    f->ExcluirEntradaClick();
    ASSERT_FALSE(b.msg.ditas.isEmpty());
    EXPECT_EQ(b.msg.ditas.last().titulo, kInformacao);
    EXPECT_TRUE(ultima().startsWith(s("Essa é uma entrada feita por meio da janela ENTRADA PRODUTOS.")));
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_ITE_NF")).toInt(), 3);
    b.msg.respostas.clear(); // nothing was asked

    const double antes = estoque(1);
    f->GrdEntradas->setCurrentIndex(f->QryEntradas->index(linhaDe(f->QryEntradas, 0, s("S/ NF")), 0));
    f->ExcluirEntradaClick(); // answered No
    EXPECT_EQ(ultima(), s("Deseja excluir essa entrada?"));
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_ITE_NF")).toInt(), 3);
    b.msg.respostas << true;
    f->ExcluirEntradaClick();
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_ITE_NF WHERE CM_COD_ITE = 2")).toInt(), 0);
    EXPECT_EQ(estoque(1), antes - 4);
    EXPECT_EQ(coluna(f->QryEntradas, 0), (QStringList{s("4512")}));

    f->CmbNotas->setCurrentIndex(2);
    ASSERT_EQ(f->QryEntradas->rowCount(), 0);
    f->ExcluirEntradaClick();
    EXPECT_EQ(ultima(), s("Nenhuma entrada para ser excluída."));
}

TEST_F(EntradasSaidasTeste, ExcluirSaidaDeOSOuVendaERecusado)
{
    abre();
    for (const char* prov : {"VENDA", "ORDEM DE SERVICO"}) {
        f->GrdSaidas->setCurrentIndex(f->QrySaidas->index(linhaDe(f->QrySaidas, 3, s(prov)), 0));
        b.msg.respostas << true;
        f->ExcluirSaidaClick();
        EXPECT_EQ(ultima(), s("Você só pode excluir saídas que foram lançadas manualmente por meio dessa janela.")) << prov;
        b.msg.respostas.clear();
    }
    EXPECT_EQ(f->QrySaidas->rowCount(), 3);
    f->CmbMeio->setCurrentIndex(4);
    f->ExcluirSaidaClick();
    EXPECT_EQ(ultima(), s("Nenhuma saída a ser excluída."));
}

// Keys of the two sale tables coincide: deleting a manual exit removes the row of its own table
// and leaves the sale's line of the same key alone, both ways round.
TEST_F(EntradasSaidasTeste, ExcluirSaidaManualApagaDaSuaTabelaEDevolveOEstoque)
{
    b.Sql(s("INSERT INTO TAB_INSUMO_VND (CM_COD_INSUMO_VND, CM_TIPO, CM_COD_EST, CM_QTD, CM_VAL_UNIT, CM_VAL_TOT, CM_DATA) "
            "VALUES (5, 'MA', 1, 4, 1, 4, DATE '2026-03-15')"));
    b.Sql(s("INSERT INTO TAB_INSUMO_VND (CM_COD_INSUMO_VND, CM_COD_VND, CM_TIPO, CM_COD_EST, CM_QTD, CM_VAL_UNIT, CM_VAL_TOT) "
            "VALUES (6, 1, 'VD', 1, 1, 3, 3)"));
    abre();
    ASSERT_EQ(f->QrySaidas->rowCount(), 5);
    const double antes = estoque(1);

    // The manual supply exit of key 5 (the sale line 5 is a sale's).
    f->GrdSaidas->setCurrentIndex(f->QrySaidas->index(linhaDe(f->QrySaidas, 1, s("15/03/2026")), 0));
    b.msg.respostas << true;
    f->ExcluirSaidaClick();
    EXPECT_EQ(b.msg.ditas.at(b.msg.ditas.size() - 1).texto, s("Deseja excluir essa saída?"));
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_INSUMO_VND WHERE CM_COD_INSUMO_VND = 5")).toInt(), 0);
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_ITE_VND WHERE CM_COD_ITE_VND = 5")).toInt(), 1);
    EXPECT_EQ(estoque(1), antes + 4);

    // The manual sale-line exit of key 6 (the supply line 6 is a sale's).
    f->GrdSaidas->setCurrentIndex(f->QrySaidas->index(linhaDe(f->QrySaidas, 1, s("12/03/2026")), 0));
    b.msg.respostas << true;
    f->ExcluirSaidaClick();
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_ITE_VND WHERE CM_COD_ITE_VND = 6")).toInt(), 0);
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_INSUMO_VND WHERE CM_COD_INSUMO_VND = 6")).toInt(), 1);
    EXPECT_EQ(estoque(1), antes + 7);
    EXPECT_EQ(linhaDe(f->QrySaidas, 3, s("SAIDA MANUAL")), -1);
    EXPECT_EQ(f->QrySaidas->rowCount(), 3);
}

TEST_F(EntradasSaidasTeste, BotoesPedemODireitoEAbremAJanelaDoDestino)
{
    // Without the right and nobody authorising, nothing opens.
    b.Sql(s("INSERT INTO TAB_CAD_USR (CM_COD_USR, CM_NOM_USR, CM_LOG_USR) VALUES (7, 'BALCAO', 'BALCAO')"));
    b.Sql(s("INSERT INTO TAB_CAD_PER (CM_COD_PER, CM_COD_USR, CM_COD_TEL, CM_PER_USR) VALUES (1, 7, 117, 1)"));
    b.Sql(s("INSERT INTO TAB_CAD_PER (CM_COD_PER, CM_COD_USR, CM_COD_TEL, CM_PER_USR) VALUES (2, 7, 118, 1)"));
    b.Sql(s("INSERT INTO TAB_CAD_PER (CM_COD_PER, CM_COD_USR, CM_COD_TEL, CM_PER_USR) VALUES (3, 7, 56, 1)"));
    b.dm->iCodLogado = 7;
    abre(2);
    f->BtnEntradaClick();
    f->BtnSaidaClick();
    ASSERT_EQ(b.msg.pedidosID.size(), 2);
    EXPECT_EQ(b.msg.pedidosID.at(0).iCodTel, 117);
    EXPECT_EQ(b.msg.pedidosID.at(1).iCodTel, 118);
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_ITE_NF WHERE CM_COD_EST = 2")).toInt(), 0);

    // With it: a supply product gets the supply exit, and its list is read again afterwards.
    b.Sql(s("DELETE FROM TAB_CAD_PER WHERE CM_COD_TEL IN (117, 118)"));
    bool abriu = false;
    QuandoAbrir<TFrmSaiManualInsumo>([&](TFrmSaiManualInsumo* j) {
        abriu = j->iCodEst == 2;
        j->edtQuantidade->setText(s("2"));
        j->findChild<QPushButton*>(s("BtnDarSaida"))->click();
    });
    f->BtnSaidaClick();
    EXPECT_TRUE(abriu);
    EXPECT_EQ(coluna(f->QrySaidas, 3).count(s("SAIDA MANUAL")), 0); // the period is March
    f->ChkSemFiltro->setChecked(true);
    EXPECT_EQ(coluna(f->QrySaidas, 3), (QStringList{s("SAIDA MANUAL")}));
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_INSUMO_VND WHERE CM_COD_EST = 2 AND CM_TIPO = 'MA'")).toInt(), 1);
    f->reject();

    // Any other product gets the sale-line exit.
    abre(1);
    bool abriuVenda = false;
    QuandoAbrir<TFrmSaiManual>([&](TFrmSaiManual* j) {
        abriuVenda = j->iCodEst == 1;
        j->reject();
    });
    f->BtnSaidaClick();
    EXPECT_TRUE(abriuVenda);
}

// The product finder opened from the window in select mode: only a product chosen with OK is shown.
TEST_F(EntradasSaidasTeste, LocalizadorMostraSoOProdutoEscolhido)
{
    const struct {
        const char* nome;
        int resultado;
        QVariant escolha;
        int esperado;
    } casos[] = {
        {"Esc sem escolha", QDialog::Accepted, QVariant(), 1},
        {"fechado", QDialog::Rejected, QVariant(2), 1},
        {"grade vazia", QDialog::Accepted, QVariant(0), 1},
        {"escolhido", QDialog::Accepted, QVariant(2), 2},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        QVariant seleciona;
        const Janelas::TRegistro finder(s("TFrmPesqProdGeral"), [&c, &seleciona](TDMPrincipal&, QWidget* pai) -> QDialog* {
            auto* d = new QDialog(pai);
            QTimer::singleShot(0, d, [d, &c, &seleciona] {
                seleciona = d->property("bSeleciona");
                d->setProperty(Janelas::kPropriedadeEscolha, c.escolha);
                d->done(c.resultado);
            });
            return d;
        });
        abre(1);
        f->ImgPesqProdClick();
        EXPECT_TRUE(seleciona.toBool());
        EXPECT_EQ(f->iCodEst, c.esperado);
    }
}

TEST_F(EntradasSaidasTeste, NotaDeInformacaoAteSerDispensada)
{
    abre();
    b.Sql(s("UPDATE TAB_CON_FIG SET CM_INF_ES = 'False'"));
    f->NotaInformacao();
    EXPECT_TRUE(b.msg.ditas.isEmpty());
    b.Sql(s("UPDATE TAB_CON_FIG SET CM_INF_ES = 'True'"));
    f->NotaInformacao();
    ASSERT_EQ(b.msg.ditas.size(), 1);
    EXPECT_EQ(b.msg.ditas.last().titulo, s("INFORMAÇÃO"));
    EXPECT_TRUE(ultima().startsWith(s("Nessa janela você visualiza todas as entradas e saídas")));
    EXPECT_TRUE(ultima().contains(s("ORDENS DE SERVIÇO e VENDAS BALCÃO.\r\n\r\nDICA: Utilize entradas e saidas MANUAIS")));
    EXPECT_EQ(b.Valor(s("SELECT CM_INF_ES FROM TAB_CON_FIG")).toString(), s("True"));
    b.msg.marcaNaoMostrar << true; // "Fechar e não mostrar mais essa mensagem"
    f->NotaInformacao();
    EXPECT_EQ(b.Valor(s("SELECT CM_INF_ES FROM TAB_CON_FIG")).toString(), s("False"));
}

TEST_F(EntradasSaidasTeste, ProdutoReservadoListaAsVendasAbertas)
{
    b.Sql(s("INSERT INTO TAB_VND_BAL (CM_COD_VND, CM_NUM_ORC, CM_TIPO, CM_STA_TUS, CM_NOM_CLI, CM_DAT_VND) "
            "VALUES (2, 42, 'VENDA', 'EM ABERTO', 'ANA', TIMESTAMP '2026-03-13 09:00:00')"));
    b.Sql(s("INSERT INTO TAB_ITE_VND (CM_COD_ITE_VND, CM_COD_VND, CM_TIP, CM_COD_EST, CM_QTD_ITE) VALUES (8, 2, 'RS', 1, 2)"));
    b.Sql(s("INSERT INTO TAB_ITE_VND (CM_COD_ITE_VND, CM_COD_VND, CM_TIP, CM_COD_EST, CM_QTD_ITE) VALUES (9, 2, 'RS', 1, 1.5)"));
    b.Sql(s("INSERT INTO TAB_ITE_VND (CM_COD_ITE_VND, CM_COD_VND, CM_TIP, CM_COD_EST, CM_QTD_ITE) VALUES (10, 2, 'RS', 2, 9)"));
    std::unique_ptr<QDialog> j;
    auto* r = MostraJanela<TFrmProdReserv>(j, s("TFrmProdReserv"), *b.dm, nullptr, {{"iCodEst", 1}});
    ASSERT_TRUE(r);
    EXPECT_EQ(r->windowTitle(), s("PRODUTO RESERVADO"));
    ASSERT_EQ(r->QryReservas->rowCount(), 1); // the sale sent to the cash holds nothing
    EXPECT_EQ(r->QryReservas->index(0, 0).data().toString(), s("3,5"));
    EXPECT_EQ(r->QryReservas->index(0, 1).data().toString(), s("42"));
    EXPECT_EQ(r->QryReservas->index(0, 2).data().toString(), s("13/03/2026"));
    EXPECT_EQ(r->QryReservas->index(0, 3).data().toString(), s("ANA"));
    EXPECT_EQ(b.Valor(s("SELECT CM_QTD_RSV FROM TAB_CAD_PROD WHERE CM_COD_EST = 1")).toDouble(), 3.5);
    QTest::mouseClick(r->BtnOK, Qt::LeftButton);
    EXPECT_FALSE(r->isVisible());
}

} // namespace
