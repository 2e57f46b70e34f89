// What the returns read, on a small fixture of returns written as the return window leaves
// them: the origin finder's list and choice, the control list's filters, and the three prints
// read back by pdftotext.
#include "core/Utf8.h"
#include "context/Escolha.h"
#include "orders/BaseOs.h"
#include "sales/DevolucaoControle.h"
#include "sales/DevolucaoSaidas.h"
#include "sales/FrmCtrDevProdCli.h"
#include "sales/FrmSelSaidaProd.h"
#include "sales/ImpDev.h"
#include "context/DMPrincipal.h"
#include "context/Escolha.h"
#include "context/Janelas.h"
#include "support/Ambiente.h"
#include "support/Janela.h"
#include "support/Pdf.h"

#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>
#include <tuple>

#include <gtest/gtest.h>

using namespace BaseOs;

namespace {

class TListasDevolucaoTest : public ::testing::Test {
protected:
    TTesteBanco b;
    QDate hoje;

    void SetUp() override
    {
        hoje = b.dm->DataServidor();
        b.Sql(s("UPDATE TAB_CAD_AUT SET CM_FAN_TAS = 'AUTO PECAS DO ZE'"));
        b.Sql(s("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_CNPJ_CLI, CM_FAN_TAS) VALUES (7, 'JOSE DA SILVA', "
                "'11144477735', 'ZE DA SILVA')"));
        b.Sql(s("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_CNPJ_CLI, CM_FAN_TAS) VALUES (8, 'OFICINA LTDA', "
                "'11222333000181', 'OFICINA')"));
        b.Sql(s("INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_DES_PROD, CM_STA_TUS) VALUES (4, 'PASTILHA DE FREIO', 'AT')"));
        // Sale 41 invoiced (one cash payment), sale 42 on an invoice of planned receipts only,
        // order 123 still open.
        Venda(5, 41, s("QUITADA"), s("PASTILHA D'AGUA"));
        Venda(6, 42, s("FATURADA"), s("OLEO"));
        for (const auto& [iFat, iVnd, sTipo] : {std::tuple{90, 5, "DIN"}, std::tuple{91, 6, "PRV"}}) {
            b.Sql(s("INSERT INTO TAB_FATURA (CM_COD_FATURA, CM_COD_CLI, CM_STA_TUS, CM_TIPO_FATURA, CM_TOT_TAL) VALUES "
                    "(?, 7, 'EM', 'NORMAL', 50)"),
                  {iFat});
            b.Sql(s("INSERT INTO TAB_ITENS_FATURA (CM_COD_ITEM_FATURA, CM_COD_FATURA, CM_TIP_DOC, CM_COD_OS, CM_COD_VND, "
                    "CM_VALOR_DOC) VALUES (?, ?, 'VENDA', -1, ?, 50)"),
                  {iFat, iFat, iVnd});
            b.Sql(s("INSERT INTO TAB_PGT_VND (CM_COD_PGT, CM_COD_FATURA, CM_TIP_PGT, CM_VAL_PGT) VALUES (?, ?, ?, 50)"),
                  {iFat, iFat, s(sTipo)});
        }
        b.Sql(s("INSERT INTO TAB_CAD_OS (CM_COD_OS, CM_TIP, CM_NUM_OS, CM_COD_CLI, CM_NOM_CLI, CM_STA_TUS, CM_DAT_SAI) VALUES "
                "(20, 'OS', 123, 7, 'JOSE', 'EM ABERTO', CURRENT_DATE)"));
        b.Sql(s("INSERT INTO TAB_PEC_OS (CM_COD_POS, CM_COD_OS, CM_NUM_OS, CM_TIP, CM_COD_EST, CM_DES_PEC, CM_QTD_POS, "
                "CM_VAL_UNI, CM_VAL_TOT) VALUES (21, 20, 123, 'OC', 4, 'PASTILHA DE FREIO', 1, 30, 30)"));
    }
    void Venda(int iCod, int iNumero, const QString& sStatus, const QString& sDescr)
    {
        b.Sql(s("INSERT INTO TAB_VND_BAL (CM_COD_VND, CM_NUM_ORC, CM_TIPO, CM_STA_TUS, CM_COD_CLI, CM_NOM_CLI, CM_VAL_TOT, "
                "CM_VAL_DES, CM_VAL_ENTREGA, CM_DAT_VND) VALUES (?, ?, 'VENDA', ?, 7, 'JOSE DA SILVA', 50, 0, 0, "
                "CURRENT_TIMESTAMP)"),
              {iCod, iNumero, sStatus});
        b.Sql(s("INSERT INTO TAB_ITE_VND (CM_COD_ITE_VND, CM_COD_VND, CM_NUM_ITE, CM_COD_EST, CM_COD_ITE, CM_DES_ITE, CM_QTD_ITE, "
                "CM_VAL_UNI, CM_VAL_TOT, CM_TIP) VALUES (?, ?, '001', 4, 'PF1', ?, 1, 50, 50, 'OC')"),
              {iCod * 10, iCod, sDescr});
    }
    // A return with its lines: "PROD"/"SV", key of the product or service, description, quantity
    // and total.
    struct TLinha {
        const char* tipo;
        int iCodEst;
        const char* descr;
        double dQtd, dTot;
    };
    void Devolucao(int iCod, int iCli, const char* nome, const char* status, const QVariant& total,
                   std::initializer_list<TLinha> linhas)
    {
        b.Sql(s("INSERT INTO TAB_DEV_PROD_CLI (CM_COD_DEV_CLI, CM_DAT_DEV, CM_VAL_TOT, CM_COD_CLI, CM_NOM_CLI, CM_TIP_ORG, "
                "CM_COD_ORG, CM_NUM_ORG, CM_STA_TUS) VALUES (?, CURRENT_DATE, ?, ?, ?, 'VENDA', 5, 41, ?)"),
              {iCod, total, iCli, s(nome), s(status)});
        int i = 0;
        for (const TLinha& l : linhas) {
            ++i;
            b.Sql(s("INSERT INTO TAB_ITEM_DEV_PROD_CLI (CM_COD_ITEM_DEV, CM_COD_DEV_CLI, CM_COD_PK, CM_COD_EST, CM_QTD_DEV, "
                    "CM_UNI_DAD, CM_COD_PROD, CM_DES_PROD, CM_VAL_UNIT, CM_VAL_TOT, CM_TIP_DEV, CM_TIP_ITEM) VALUES (?, ?, ?, ?, "
                    "?, 'UN', 'PF1', ?, ?, ?, 'DEVOLUÇÃO', ?)"),
                  {iCod * 10 + i, iCod, iCod * 10 + i, l.iCodEst, l.dQtd, s(l.descr), l.dTot / l.dQtd, l.dTot, s(l.tipo)});
        }
    }
    QString Pdf(const std::function<bool(const QString&)>& gera)
    {
        QTemporaryDir pasta;
        const QString pdf = pasta.filePath(QStringLiteral("dev.pdf"));
        EXPECT_TRUE(gera(pdf));
        return Pdf::Texto(pdf);
    }
};

// The finder lists invoiced documents only, matches a typed apostrophe literally, keeps a
// number to its kind, and refuses an origin paid only by planned receipts.
TEST_F(TListasDevolucaoTest, LocalizarSaidas)
{
    TFiltroSaidas f;
    f.de = hoje.addDays(-1);
    f.ate = hoje;
    const auto numeros = [&] {
        QStringList r;
        for (const TSaidaProd& l : DevolucaoSaidas::Filtra(*b.dm, f))
            r << l.sTipo + s(":") + QString::number(l.iNumero);
        r.sort();
        return r;
    };
    EXPECT_EQ(numeros(), (QStringList{s("VENDA:41"), s("VENDA:42")})); // order 123 is still open
    f.sDesProd = s("D'AGUA");
    EXPECT_EQ(numeros(), QStringList{s("VENDA:41")});
    f.sDesProd.clear();
    f.sNumOs = s("41");
    EXPECT_TRUE(numeros().isEmpty());
    f.sNumOs = s("x");
    f.sNumVnd = s("42");
    EXPECT_EQ(numeros(), QStringList{s("VENDA:42")});
    f.sNumVnd.clear();
    f.de = f.ate = hoje.addDays(-5);
    EXPECT_TRUE(numeros().isEmpty());
    f.bSemFiltro = true;
    EXPECT_EQ(numeros().size(), 2);

    const QList<TSaidaProd> saidas = DevolucaoSaidas::Filtra(*b.dm, f);
    for (const TSaidaProd& l : saidas) {
        b.msg.ditas.clear();
        const std::optional<TOrigemDevolucao> origem = DevolucaoSaidas::Seleciona(*b.dm, &l);
        const bool bOk = origem.has_value();
        EXPECT_EQ(bOk, l.iNumero == 41);
        if (bOk) {
            EXPECT_EQ(origem->iNumero, 41);
            EXPECT_EQ(origem->sTipo, s("VENDA"));
        }
        if (!bOk)
            EXPECT_EQ(b.msg.Textos(), QStringList{s("A origem selecionada contém apenas pagamentos: PREVISTOS.\rPara efetuar o "
                                                    "cancelamento, acesse a OS/VENDA de origem, Reabra e Cancele.")});
    }
    EXPECT_FALSE(DevolucaoSaidas::Seleciona(*b.dm, nullptr));
}

// The control list: a return without lines is never listed; a product filter beats a service
// filter; a description typed on the product tab matches product lines only.
TEST_F(TListasDevolucaoTest, ControleFiltros)
{
    Devolucao(1, 7, "JOSE DA SILVA", "CONCLUIDA", 80, {{"PROD", 4, "PASTILHA DE FREIO", 1, 50}, {"SV", 3, "FREIO REVISAO", 1, 30}});
    Devolucao(2, 7, "JOSE DA SILVA", "ABERTO", QVariant(), {{"SV", 3, "PASTILHA TROCA", 1, 20}});
    Devolucao(3, 7, "JOSE DA SILVA", "ABERTO", QVariant(), {});
    TCtrDevProdCli c(*b.dm);
    c.Filtro.de = hoje;
    c.Filtro.ate = hoje;
    const auto lista = [&] {
        c.Filtra();
        QStringList r;
        for (const TLinhaCtrDev& l : c.Linhas)
            r << QString::number(l.iCod);
        return r.join(QLatin1Char(','));
    };
    EXPECT_EQ(lista(), s("2,1"));
    EXPECT_EQ(c.iQtd, 2);
    EXPECT_EQ(c.iTotal.Texto(), s("80,00"));
    c.Filtro.sDesProd = s("PASTILHA");
    EXPECT_EQ(lista(), s("1"));
    c.Filtro.sDesProd.clear();
    c.Filtro.sDesSv = s("PASTILHA");
    EXPECT_EQ(lista(), s("2"));
    c.Filtro.sDesSv.clear();
    c.Filtro.iCodSvSel = 3;
    EXPECT_EQ(lista(), s("2,1"));
    c.Filtro.iCodProdSel = 4;
    EXPECT_EQ(lista(), s("1"));
    EXPECT_EQ(c.Itens(1).size(), 2);

    // A concluded return does not reopen; an open one does.
    QStringList abertas;
    c.AbreJanela = [&](const QString& classe, const Janelas::Propriedades& p) {
        abertas << classe + s(":") + p.value(0).second.toString();
        return 0;
    };
    c.Filtro = TFiltroCtrDev{};
    c.Filtro.bSemFiltro = true;
    c.Filtra();
    ASSERT_EQ(c.Linhas.size(), 2);
    EXPECT_FALSE(c.Reabre(1));
    EXPECT_TRUE(c.Reabre(0));
    EXPECT_EQ(abertas, QStringList{s("TFrmDevProdCli:2")});
}

// The printed list holds the returns the control list shows, by the same filters: a service's
// description or key picks service lines only, a product's key product lines only (product 4 is
// no service 4), and the first product of the catalogue filters too. (The print took neither
// service filter and matched a key on either kind of line: its lines were other than the list
// whose total it printed.)
TEST_F(TListasDevolucaoTest, ImpressaoDaListaSegueOsFiltros)
{
    b.Sql(s("INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_DES_PROD, CM_STA_TUS) VALUES (1, 'JUNTA', 'AT')"));
    Devolucao(1, 7, "JOSE DA SILVA", "CONCLUIDA", 80, {{"PROD", 4, "PASTILHA DE FREIO", 1, 50}, {"SV", 3, "FREIO REVISAO", 1, 30}});
    Devolucao(2, 7, "JOSE DA SILVA", "CONCLUIDA", 20, {{"SV", 3, "PASTILHA TROCA", 1, 20}});
    Devolucao(4, 7, "JOSE DA SILVA", "CONCLUIDA", 40, {{"SV", 4, "ALINHAMENTO", 1, 40}});
    Devolucao(5, 7, "JOSE DA SILVA", "CONCLUIDA", 15, {{"PROD", 1, "JUNTA", 1, 15}});
    struct Caso {
        const char* nome;
        std::function<void(TFiltroCtrDev&)> filtro;
        const char* devolucoes;
    } casos[] = {
        {"service description", [](TFiltroCtrDev& f) { f.sDesSv = s("PASTILHA"); }, "2"},
        {"service", [](TFiltroCtrDev& f) { f.iCodSvSel = 3; }, "2,1"},
        {"product 4", [](TFiltroCtrDev& f) { f.iCodProdSel = 4; }, "1"},
        {"product 1", [](TFiltroCtrDev& f) { f.iCodProdSel = 1; }, "5"},
    };
    for (const Caso& c : casos) {
        TCtrDevProdCli ctr(*b.dm);
        ctr.Filtro.de = hoje;
        ctr.Filtro.ate = hoje;
        c.filtro(ctr.Filtro);
        ctr.Filtra();
        QStringList lista;
        for (const TLinhaCtrDev& l : ctr.Linhas)
            lista << QString::number(l.iCod);
        EXPECT_EQ(lista.join(QLatin1Char(',')), s(c.devolucoes)) << c.nome;
        QStringList impressas;
        ctr.ImprimeLista = [&](TFrmDMImpCtrDev& m) {
            for (const QVariantMap& l : m.Linhas)
                impressas << l.value(s("CM_COD_DEV_CLI")).toString();
        };
        b.msg.respostas = {false}; // the summary
        ctr.Imprime(s("Sem Filtro"));
        std::sort(impressas.begin(), impressas.end());
        std::sort(lista.begin(), lista.end());
        EXPECT_EQ(impressas, lista) << c.nome;
    }
}

// One return with its refunds: the registered customer's name, masked CPF and labels, the three
// sections and their totals, the signature's trade name. The walk-in customer prints the name
// on the return and no number; a CNPJ gets the company's labels; a deposit reversal its line and
// no returned total.
TEST_F(TListasDevolucaoTest, ImpressaoDaDevolucao)
{
    Devolucao(1, 7, "JOSE", "CONCLUIDA", 50, {{"PROD", 4, "PASTILHA DE FREIO", 1, 50}});
    b.Sql(s("UPDATE TAB_ITE_VND SET CM_COD_DEV_CLI = 1 WHERE CM_COD_ITE_VND = 60"));
    for (const auto& [iCod, sTipo, dValor] : {std::tuple{1, "CTA", 30.0}, std::tuple{2, "VAL", 20.0}})
        b.Sql(s("INSERT INTO TAB_PGT_DEV_PROD_CLI (CM_COD_PGT_DEV, CM_COD_DEV_CLI, CM_COD_PGT, CM_TIP_PGT, CM_VAL_PGT, "
                "CM_FOR_EST, CM_PRO_CES) VALUES (?, 1, -1, ?, ?, 'DEVOLUÇÃO', 'S')"),
              {iCod, s(sTipo), dValor});
    TFrmDMImpDev m(*b.dm);
    m.iCodDev = 1;
    m.iCodCli = 7;
    m.bComPgt = true;
    m.CarregarInfo();
    const QString t = Pdf([&](const QString& p) { return m.GerarPDF(p); });
    for (const char* texto : {"DEVOLUÇÃO DE ITENS DA VENDA: 41", "NOME:", "JOSE DA SILVA", "CPF:", "111.444.777-35",
                              "ITENS DEVOLVIDOS", "PASTILHA DE FREIO", "PRODUTOS INCLUÍDOS", "OLEO", "PAGAMENTOS DEVOLVIDOS",
                              "FORMA DE ESTORNO", "CONTA A PAGAR", "VALE COMPRA", "PROD. DEVOLVIDOS:", "PROD. INCLUÍDOS:",
                              "PAGTO. DEVOLVIDOS:", "Ass:", "ZE DA SILVA", "Emissão:"})
        EXPECT_TRUE(t.contains(s(texto))) << texto << "\n" << t.toStdString();
    EXPECT_EQ(m.lblTotalPagamento, s("50,00"));
    EXPECT_EQ(m.lblTotalIncluidos, s("50,00"));

    Devolucao(2, 1, "MARIA NO BALCAO", "CONCLUIDA", QVariant(), {{"PROD", -1, "DEVOLUÇÃO DE SINAL", 1, 40}});
    TFrmDMImpDev balcao(*b.dm);
    balcao.iCodDev = 2;
    balcao.iCodCli = 1;
    balcao.CarregarInfo();
    const QString tb = Pdf([&](const QString& p) { return balcao.GerarPDF(p); });
    EXPECT_TRUE(tb.contains(s("MARIA NO BALCAO")));
    EXPECT_TRUE(tb.contains(s("CPF:")) && tb.contains(s("NOME:")));
    EXPECT_TRUE(tb.contains(s("DEVOLUÇÃO DE SINAL")));
    EXPECT_FALSE(tb.contains(s("PAGAMENTOS DEVOLVIDOS")));
    EXPECT_EQ(balcao.lblTotalDevolvidos, QString());
    EXPECT_EQ(balcao.lblTotalIncluidos, s("0,00"));

    Devolucao(3, 8, "OFICINA", "CONCLUIDA", 10, {{"PROD", 4, "PASTILHA DE FREIO", 1, 10}});
    TFrmDMImpDev empresa(*b.dm);
    empresa.iCodDev = 3;
    empresa.iCodCli = 8;
    empresa.CarregarInfo();
    EXPECT_EQ(empresa.lblCNPJ + empresa.lblNOME, s("CNPJ:RAZÃO:"));
    EXPECT_EQ(empresa.CPFCNPJ, s("11.222.333/0001-81"));
}

// The list print: a return with three matching lines is one row of the summary and heads three
// rows of the detailed list. The ranking: two returns of one unit of a registered product make
// one row of 2; a loose product under two descriptions makes two.
TEST_F(TListasDevolucaoTest, ListaERanking)
{
    Devolucao(1, 7, "JOSE DA SILVA", "CONCLUIDA", 60,
              {{"PROD", 4, "PASTILHA A", 1, 20}, {"PROD", 4, "PASTILHA B", 1, 20}, {"PROD", -1, "PARAFUSO", 1, 20}});
    Devolucao(2, 7, "JOSE DA SILVA", "CONCLUIDA", 25, {{"PROD", -1, "PARAFUSO M8", 1, 25}});
    TFrmDMImpCtrDev lista(*b.dm);
    lista.sDataPeriodo = s("Sem Filtro");
    lista.sTotal = s("85,00");
    lista.Filtro();
    EXPECT_EQ(lista.Linhas.size(), 2);
    const QString resumo = Pdf([&](const QString& p) { return lista.GerarPDF(p); });
    EXPECT_TRUE(resumo.contains(s("RELATÓRIO DE DEVOLUÇÕES")));
    EXPECT_TRUE(resumo.contains(s("AUTO PECAS DO ZE")));
    EXPECT_TRUE(resumo.contains(s("85,00")));
    lista.bDetalhada = true;
    lista.sDescProd = s("PASTILHA");
    lista.Filtro();
    EXPECT_EQ(lista.Linhas.size(), 2);
    lista.sDescProd.clear();
    lista.Filtro();
    EXPECT_EQ(lista.Linhas.size(), 4);
    const QString detalhe = Pdf([&](const QString& p) { return lista.GerarPDF(p); });
    EXPECT_TRUE(detalhe.contains(s("VENDA:")));
    EXPECT_TRUE(detalhe.contains(s("PARAFUSO M8")));

    TFrmDMImpRankDev rank(*b.dm);
    rank.Filtro();
    QStringList linhas;
    for (const QVariantMap& l : rank.Linhas)
        linhas << l.value(s("CODPROD")).toString() + s("|") + l.value(s("Descricao")).toString() + s("|") +
                      l.value(s("QTDE")).toString() + s("|") + l.value(s("TOTAL")).toString();
    EXPECT_EQ(linhas, (QStringList{s("PF1|PASTILHA DE FREIO|2,00|40,00"), s("*Avulso|PARAFUSO M8|1,00|25,00"),
                                   s("*Avulso|PARAFUSO|1,00|20,00")}));
    EXPECT_EQ(rank.lblTotal, s("85,00"));
    const QString r = Pdf([&](const QString& p) { return rank.GerarPDF(p); });
    EXPECT_TRUE(r.contains(s("RANK DOS PRODUTOS DEVOLVIDOS")));
}

// The finder's window: one number filter at a time; a click into the product description while
// a registered product filters asks first, and No keeps the filter; a line chosen is handed back.
// The service filter of the finder takes the service the single-pick finder answers; a finder
// closed without one leaves the filter as it was.
TEST_F(TListasDevolucaoTest, JanelaDoLocalizadorFiltraPeloServicoEscolhido)
{
    b.Sql(s("INSERT INTO TAB_CAD_SV (CM_COD_SV, CM_NOM_SV) VALUES (77, 'GEOMETRIA')"));
    bool bSeleciona = false;
    QVariant resposta;
    const Janelas::TRegistro finder(s("TFrmPesqServGeral"), [&](TDMPrincipal&, QWidget* pai) -> QDialog* {
        auto* d = new QDialog(pai);
        QTimer::singleShot(0, d, [d, &bSeleciona, &resposta] {
            bSeleciona = d->property("bSeleciona").toBool();
            d->setProperty(Janelas::kPropriedadeEscolha, resposta);
            resposta.isValid() ? d->accept() : d->reject();
        });
        return d;
    });
    std::unique_ptr<QDialog> janela;
    auto* w = MostraJanela<TFrmSelSaidaProd>(janela, s("TFrmSelSaidaProd"), *b.dm);
    ASSERT_NE(w, nullptr);
    resposta = 77;
    w->ImgPesqSvClick();
    EXPECT_TRUE(bSeleciona);
    EXPECT_EQ(w->Filtro.iCodSvSel, 77);
    EXPECT_EQ(w->LblServico->text().trimmed(), s("GEOMETRIA"));
    resposta = QVariant();
    w->ImgPesqSvClick();
    EXPECT_EQ(w->Filtro.iCodSvSel, 77);
    w->reject();
}

TEST_F(TListasDevolucaoTest, JanelaDoLocalizador)
{
    std::unique_ptr<QDialog> janela;
    auto* w = MostraJanela<TFrmSelSaidaProd>(janela, s("TFrmSelSaidaProd"), *b.dm);
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->Origem());
    EXPECT_EQ(w->GrdSaidas->rowCount(), 2);
    DigitaEm(w->EdtNumOs, s("123"));
    DigitaEm(w->EdtNumVnd, s("41"));
    EXPECT_TRUE(w->EdtNumOs->text().isEmpty());
    QTest::keyClick(w->EdtNumVnd, Qt::Key_Return);
    ASSERT_EQ(w->GrdSaidas->rowCount(), 1);
    EXPECT_EQ(w->GrdSaidas->item(0, 1)->text(), s("41"));

    w->Filtro.iCodProdSel = 4;
    b.msg.respostas = {false};
    QTest::mouseClick(w->EdtDesProd, Qt::LeftButton);
    EXPECT_EQ(b.msg.Textos(), QStringList{s("É preciso apagar o texto da pesquisa por CÓDIGO DO PRODUTO antes usar essa "
                                            "função. Deseja apagar o texto e continuar?")});
    EXPECT_EQ(w->Filtro.iCodProdSel, 4);
    b.msg.respostas = {true};
    QTest::mouseClick(w->EdtDesProd, Qt::LeftButton);
    EXPECT_EQ(w->Filtro.iCodProdSel, -1);

    w->GrdSaidas->setCurrentCell(0, 0);
    w->BtnSelecionar->click();
    EXPECT_EQ(w->result(), int(QDialog::Accepted));
    ASSERT_TRUE(w->Origem());
    EXPECT_EQ(w->Origem()->iNumero, 41);
    EXPECT_EQ(w->Origem()->sTipo, s("VENDA"));
    EXPECT_EQ(w->property(Janelas::kPropriedadeEscolha).value<TOrigemDevolucao>().iNumero, 41);
}

// The control list's window: the return listed with its lines; a click into a service text box
// while a registered service filters asks first; the reprint of a return of an invoiced origin
// goes with its refunds, of one never invoiced after the notice without them.
TEST_F(TListasDevolucaoTest, JanelaDoControle)
{
    Devolucao(1, 7, "JOSE DA SILVA", "CONCLUIDA", 50, {{"SV", 3, "ALINHAMENTO", 1, 50}});
    std::unique_ptr<QDialog> janela;
    auto* w = MostraJanela<TFrmCtrDevProdCli>(janela, s("TFrmCtrDevProdCli"), *b.dm);
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->GrdDevolucoes->rowCount(), 1);
    EXPECT_EQ(w->GrdItens->rowCount(), 1);
    EXPECT_EQ(w->EdtQuantidade->text(), s("1"));
    EXPECT_EQ(w->EdtTotal->text(), s("50,00"));

    w->Logica().Filtro.iCodSvSel = 3;
    b.msg.respostas = {false};
    QTest::mouseClick(w->EdtDesSv, Qt::LeftButton);
    EXPECT_EQ(b.msg.Textos(), QStringList{s("É preciso apagar o texto da pesquisa por CÓDIGO DO SERVIÇO antes usar essa "
                                            "função. Deseja apagar o texto e continuar?")});
    EXPECT_EQ(w->Logica().Filtro.iCodSvSel, 3);

    QList<bool> impressos;
    w->Logica().ImprimeDev = [&](TFrmDMImpDev& m) { impressos << m.bComPgt; };
    w->GrdDevolucoes->setCurrentCell(0, 0);
    w->BtnReimprimir->click();
    b.Sql(s("DELETE FROM TAB_ITENS_FATURA WHERE CM_COD_VND = 5"));
    b.msg.ditas.clear();
    w->BtnReimprimir->click();
    EXPECT_EQ(impressos, (QList<bool>{true, false}));
    EXPECT_EQ(b.msg.Textos(),
              QStringList{s("A origem selecionada não foi faturada. Portanto, não existem valores a serem impressos.")});
}

} // namespace
