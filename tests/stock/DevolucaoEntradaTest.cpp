// A return made from a purchase entry's NF-e XML: quantities in the entry line's stock unit, the
// return numbered supplier_key, the NF-e rows carrying the share of the taxes returned, earlier
// returns of the same NF-e counted, and a failure of the last write leaving nothing behind.
#include "core/Utf8.h"
#include "context/Janelas.h"
#include "stock/DevolucaoEntrada.h"
#include "stock/FrmSelEntrada.h"
#include "stock/FrmSelItensNFe.h"
#include "suppliers/Fornecedores.h"
#include "support/Ambiente.h"
#include "support/FixturaNFe.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

const char* const kChaveDevEntrada = "35260312345678000195550010000012341123456786";

QString xmlDevEntrada()
{
    QFile f(QStringLiteral(QUELLOX_SOURCE_DIR "/tests/fixtures/nfe_compra/nfe_compra_400.xml"));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return QString::fromUtf8(f.readAll());
}

class DevEntrada : public ::testing::Test {
public:
    TTesteBanco b;
    void SetUp() override
    {
        b.Sql(s("INSERT INTO TAB_CAD_FOR (CM_COD_FOR, CM_RAZ_SOC) VALUES (7, 'DISTRIBUIDORA NORTE')"));
        for (int cod : {1, 2})
            b.Sql(s("INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_DES_PROD, CM_STA_TUS, CM_ENT_EST, CM_SAI_EST, CM_QTD_EST, CM_QTD_RSV, "
                    "CM_QTD_DSP, CM_NCM, CM_UNI_DAD) VALUES (%1, 'PRODUTO %1', 'AT', 0, 0, 0, 0, 0, '87083090', 'UN')")
                      .arg(cod));
        b.Sql(s("INSERT INTO TAB_CAD_NF (CM_COD_NF, CM_NR_NF, CM_DAT_NF, CM_COD_FOR, CM_TEM_NFE, CM_CHV_NFE, CM_XML) "
                "VALUES (5, '1234', CURRENT_DATE, 7, 'S', ?, ?)"),
              {s(kChaveDevEntrada), xmlDevEntrada()});
        // Bought in boxes of 12: 2 boxes in the XML are 24 in stock.
        b.Sql(s("INSERT INTO TAB_ITE_NF (CM_COD_ITE, CM_COD_NF, CM_COD_EST, CM_QTD_PEC, CM_NUM_ITE_XML, CM_FAT_CONV, CM_QTD_CONV) "
                "VALUES (1, 5, 1, 24, 1, 'M', 12)"));
        b.Sql(s("INSERT INTO TAB_ITE_NF (CM_COD_ITE, CM_COD_NF, CM_COD_EST, CM_QTD_PEC, CM_NUM_ITE_XML) VALUES (2, 5, 2, 10, 3)"));
        // The next return key is 31.
        b.Sql(s("INSERT INTO TAB_CAD_DEV (CM_COD_DEV, CM_NUM_DEV) VALUES (30, 'X')"));
        b.Sql(s("DELETE FROM TAB_CAD_DEV"));
    }
    int conta(const char* tabela) { return b.Valor(s("SELECT COUNT(*) FROM %1").arg(s(tabela))).toInt(); }
    double estoque(int cod) { return b.Valor(s("SELECT CM_QTD_EST FROM TAB_CAD_PROD WHERE CM_COD_EST = ?"), {cod}).toDouble(); }
};

TEST_F(DevEntrada, ADevolucaoDaEntradaEhNumeradaFornecedorChaveELevaAParteDosImpostos)
{
    TDevolucaoEntrada d(*b.dm);
    ASSERT_TRUE(d.Carrega(5, 7, xmlDevEntrada()));
    ASSERT_EQ(d.Itens().size(), 2);
    EXPECT_DOUBLE_EQ(d.Itens()[0].dQtdEntr, 24);
    EXPECT_DOUBLE_EQ(d.Itens()[0].dQtdDev, 24);
    EXPECT_EQ(d.Itens()[0].valCmp, TCentavos::DeCentavos(500)); // 120,00 / 24
    d.Itens()[0].bMarcado = true;
    d.Itens()[0].dQtdDev = 6;
    const int cod = d.Conclui();
    ASSERT_EQ(cod, 31) << b.msg.Textos().join(s(" | ")).toStdString();

    const QVariantMap dev = b.Linha(s("SELECT CM_NUM_DEV, CM_COD_FOR, CM_COD_STA_TUS FROM TAB_CAD_DEV WHERE CM_COD_DEV = 31"));
    EXPECT_EQ(dev.value(s("CM_NUM_DEV")).toString(), s("7_31"));
    EXPECT_EQ(dev.value(s("CM_COD_FOR")).toInt(), 7);
    EXPECT_TRUE(dev.value(s("CM_COD_STA_TUS")).isNull());
    const QVariantMap ite = b.Linha(s("SELECT CM_COD_EST, CM_COD_PROD, CM_DES_PROD, CM_QTD_PEC, CM_VAL_UNI, CM_VAL_TOT FROM TAB_ITE_DEV"));
    EXPECT_EQ(ite.value(s("CM_COD_PROD")).toString(), s("PD-9"));
    EXPECT_EQ(ite.value(s("CM_DES_PROD")).toString(), s("PASTILHA DIANTEIRA"));
    EXPECT_DOUBLE_EQ(ite.value(s("CM_QTD_PEC")).toDouble(), 6);
    EXPECT_DOUBLE_EQ(ite.value(s("CM_VAL_TOT")).toDouble(), 30);
    EXPECT_DOUBLE_EQ(estoque(1), 24 - 6);

    const QVariantMap cab = b.Linha(s("SELECT CM_COD_DANFE, CM_COD_DEV, CM_COD_CLI, CM_MOD_ELO, CM_IND_PRES, CM_CHV_NFE_REF, "
                                      "CM_RAZ_SOC, CM_TIP_EMI FROM TAB_CAB_DANFE"));
    EXPECT_EQ(cab.value(s("CM_COD_DEV")).toInt(), 31);
    EXPECT_EQ(cab.value(s("CM_COD_CLI")).toInt(), -1);
    EXPECT_EQ(cab.value(s("CM_MOD_ELO")).toString(), s("55"));
    EXPECT_EQ(cab.value(s("CM_IND_PRES")).toInt(), 9);
    EXPECT_EQ(cab.value(s("CM_CHV_NFE_REF")).toString(), s(kChaveDevEntrada));
    EXPECT_EQ(cab.value(s("CM_RAZ_SOC")).toString(), s("DISTRIBUIDORA NORTE"));
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_CTR_DANFE WHERE CM_COD_DEV = 31 AND CM_COD_DANFE = ? AND CM_COD_NF = -1"),
                      {cab.value(s("CM_COD_DANFE"))})
                  .toInt(),
              1);
    const QVariantMap it = b.Linha(s("SELECT * FROM TAB_ITEM_DANFE"));
    EXPECT_DOUBLE_EQ(it.value(s("CM_PERC_DEV")).toDouble(), 25);
    EXPECT_DOUBLE_EQ(it.value(s("CM_IPI_DEV")).toDouble(), 12.5);
    // A quarter of the item's IPI 50,00 and ICMS ST 8,00.
    EXPECT_DOUBLE_EQ(it.value(s("CM_TOT_OUTRAS")).toDouble(), 14.5);
    EXPECT_DOUBLE_EQ(it.value(s("CM_BC_ICMS")).toDouble(), 30);
    EXPECT_DOUBLE_EQ(it.value(s("CM_ALQ_ICMS")).toDouble(), 18);
    EXPECT_DOUBLE_EQ(it.value(s("CM_TOT_ICMS")).toDouble(), 5.4);
    EXPECT_EQ(it.value(s("CM_CSOSN")).toInt(), 900);
    EXPECT_EQ(it.value(s("CM_NUM_ITE_PED")).toString(), s("1"));
    EXPECT_EQ(it.value(s("CM_NCM")).toString(), s("87083090"));

    // The same NF-e again: 6 of 24 went back already, so 18 is what is left and 19 is refused.
    TDevolucaoEntrada outra(*b.dm);
    ASSERT_TRUE(outra.Carrega(5, 7, xmlDevEntrada()));
    EXPECT_DOUBLE_EQ(outra.Itens()[0].dJaDevolvida, 6);
    EXPECT_DOUBLE_EQ(outra.Itens()[0].dQtdDev, 18);
    outra.Itens()[0].bMarcado = true;
    outra.Itens()[0].dQtdDev = 19;
    b.msg.ditas.clear();
    EXPECT_EQ(outra.Conclui(), -1);
    ASSERT_EQ(b.msg.Textos().size(), 1);
    EXPECT_TRUE(b.msg.Textos()[0].startsWith(s("O item número: 1\nA quantidade a ser devolvida não pode ser maior que a "
                                                 "quantidade ainda não devolvida.")));
    EXPECT_EQ(conta("TAB_CAD_DEV"), 1);
    EXPECT_EQ(conta("TAB_ITEM_DANFE"), 1);
}

// Two stations open the same entry before either concludes: each sees all 24 still to return,
// and both returning 20 would take 40 out of the stock and send two NF-e for goods bought once.
// The second is told what the first returned, and writes nothing.
TEST_F(DevEntrada, DuasEstacoesDaMesmaEntradaNaoDevolvemMaisDoQueEntrou)
{
    TDevolucaoEntrada a(*b.dm), outra(*b.dm);
    ASSERT_TRUE(a.Carrega(5, 7, xmlDevEntrada()));
    ASSERT_TRUE(outra.Carrega(5, 7, xmlDevEntrada()));
    for (TDevolucaoEntrada* d : {&a, &outra}) {
        d->Itens()[0].bMarcado = true;
        d->Itens()[0].dQtdDev = 20;
    }
    ASSERT_GT(a.Conclui(), 0) << b.msg.Textos().join(s(" | ")).toStdString();
    b.msg.ditas.clear();
    EXPECT_EQ(outra.Conclui(), -1);
    ASSERT_EQ(b.msg.Textos().size(), 1);
    EXPECT_EQ(b.msg.Textos()[0], s("O item número: 1\nA quantidade a ser devolvida não pode ser maior que a quantidade ainda não "
                                   "devolvida. Já foram devolvidas 20 desse item."));
    EXPECT_EQ(conta("TAB_CAD_DEV"), 1);
    EXPECT_EQ(conta("TAB_ITE_DEV"), 1);
    EXPECT_EQ(conta("TAB_CAB_DANFE"), 1);
    EXPECT_DOUBLE_EQ(estoque(1), 24 - 20);
    // What is left still goes back.
    outra.Itens()[0].dQtdDev = 4;
    EXPECT_GT(outra.Conclui(), 0) << b.msg.Textos().join(s(" | ")).toStdString();
    EXPECT_DOUBLE_EQ(estoque(1), 0);
}

// A unit value that is not a whole number of cents: 2 boxes of 7 bought for 120,00 are 14 at
// 8,5714. Each part of the item returned is its share of what was paid, and the whole of it is
// 120,00 again, not 14 x 8,57 = 119,98; the NF-e line's unit value keeps its four decimals so that
// quantity times unit is its total.
TEST_F(DevEntrada, ADevolucaoDoItemValeASuaParteDoQueFoiPago)
{
    b.Sql(s("UPDATE TAB_ITE_NF SET CM_QTD_CONV = 7, CM_QTD_PEC = 14 WHERE CM_COD_ITE = 1"));
    const auto centavos = [&](const char* sql) { return std::llround(b.Valor(s(sql)).toDouble() * 100); };
    struct Caso {
        double qtd;
        qint64 total;
    };
    for (const Caso& c : {Caso{5, 4286}, Caso{9, 7714}}) {
        SCOPED_TRACE(c.qtd);
        TDevolucaoEntrada d(*b.dm);
        ASSERT_TRUE(d.Carrega(5, 7, xmlDevEntrada()));
        d.Itens()[0].bMarcado = true;
        d.Itens()[0].dQtdDev = c.qtd;
        const int cod = d.Conclui();
        ASSERT_GT(cod, 0) << b.msg.Textos().join(s(" | ")).toStdString();
        EXPECT_EQ(std::llround(b.Valor(s("SELECT CM_VAL_TOT FROM TAB_ITE_DEV WHERE CM_COD_DEV = ?"), {cod}).toDouble() * 100), c.total);
        const QVariantMap it = b.Linha(s("SELECT I.CM_VAL_TOT, I.CM_VAL_UNI, I.CM_BC_ICMS FROM TAB_ITEM_DANFE I JOIN TAB_CAB_DANFE C "
                                         "ON C.CM_COD_DANFE = I.CM_COD_DANFE WHERE C.CM_COD_DEV = ?"),
                                       {cod});
        EXPECT_EQ(std::llround(it.value(s("CM_VAL_TOT")).toDouble() * 100), c.total);
        EXPECT_EQ(std::llround(it.value(s("CM_BC_ICMS")).toDouble() * 100), c.total);
        EXPECT_EQ(std::llround(it.value(s("CM_VAL_UNI")).toDouble() * 10000), 85714);
    }
    // Both parts are the whole item as bought.
    EXPECT_EQ(centavos("SELECT SUM(CM_VAL_TOT) FROM TAB_ITE_DEV"), 12000);
    EXPECT_EQ(centavos("SELECT SUM(CM_VAL_TOT) FROM TAB_ITEM_DANFE"), 12000);
}

// After a return NF-e of purpose 4 (a return), the next one starts from it and declares the IPI
// given back as returned IPI, which the note's total counts: the other charges keep the ST share
// alone, or the IPI would be counted twice in the total.
TEST_F(DevEntrada, DevolucaoDeFinalidadeQuatroNaoLevaOIPIDevolvidoNasOutras)
{
    b.Sql(s("INSERT INTO TAB_CAB_DANFE (CM_COD_DANFE, CM_COD_DEV, CM_MOD_ELO, CM_FIN_ALD) VALUES (900, 29, '55', 4)"));
    TDevolucaoEntrada d(*b.dm);
    ASSERT_TRUE(d.Carrega(5, 7, xmlDevEntrada()));
    d.Itens()[0].bMarcado = true;
    d.Itens()[0].dQtdDev = 6;
    ASSERT_GT(d.Conclui(), 0) << b.msg.Textos().join(s(" | ")).toStdString();
    const QVariantMap it = b.Linha(s("SELECT i.CM_IPI_DEV, i.CM_TOT_OUTRAS, c.CM_FIN_ALD FROM TAB_ITEM_DANFE i "
                                     "JOIN TAB_CAB_DANFE c ON c.CM_COD_DANFE = i.CM_COD_DANFE"));
    EXPECT_EQ(it.value(s("CM_FIN_ALD")).toInt(), 4);
    EXPECT_DOUBLE_EQ(it.value(s("CM_IPI_DEV")).toDouble(), 12.5);
    // A quarter of the item's ICMS ST 8,00.
    EXPECT_DOUBLE_EQ(it.value(s("CM_TOT_OUTRAS")).toDouble(), 2);
}

TEST_F(DevEntrada, CadaItemMarcadoEhConferidoAntesDeQualquerEscrita)
{
    struct Caso {
        const char* nome;
        const char* sqlAntes;
        int item; // index of the item marked
        double qtd;
        const char* aviso;
    };
    const Caso casos[] = {
        {"zero", "", 0, 0,
         "O item número: 1\nA quantidade a ser devolvida deve ser maior que zero. Não é possível gerar a devolução com esse "
         "produto marcado."},
        {"mais_que_a_entrada", "", 1, 11, "O item número: 3\nA quantidade a ser devolvida não pode ser maior que a quantidade de entrada."},
        {"sem_produto", "UPDATE TAB_ITE_NF SET CM_COD_EST = 99 WHERE CM_COD_ITE = 2", 1, 1,
         "O item número: 3\npresente no XML da NF-e e na entrada não foi localizado no CADASTRO DE PRODUTOS. Não é possível "
         "gerar a devolução com esse produto marcado."},
        {"sem_linha_na_entrada", "DELETE FROM TAB_ITE_NF WHERE CM_COD_ITE = 2", 1, 1,
         "O item número: 3\npresente no XML da NF-e não foi localizado na entrada. Não é possível gerar a devolução com esse "
         "produto marcado."},
    };
    // Each case builds on the one before.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        if (*c.sqlAntes)
            b.Sql(s(c.sqlAntes));
        TDevolucaoEntrada d(*b.dm);
        ASSERT_TRUE(d.Carrega(5, 7, xmlDevEntrada()));
        b.msg.ditas.clear();
        EXPECT_EQ(d.Conclui(), -1);
        EXPECT_EQ(b.msg.Textos(), QStringList{s("Nenhum item MARCADO.")});
        d.Itens()[c.item].bMarcado = true;
        d.Itens()[c.item].dQtdDev = c.qtd;
        b.msg.ditas.clear();
        EXPECT_EQ(d.Conclui(), -1);
        EXPECT_EQ(b.msg.Textos(), QStringList{s(c.aviso)});
        EXPECT_EQ(conta("TAB_CAD_DEV") + conta("TAB_CAB_DANFE"), 0);
    }
}

TEST_F(DevEntrada, UmaFalhaNaUltimaEscritaNaoDeixaDevolucaoNemEstoqueNemNFe)
{
    b.Sql(s("CREATE EXCEPTION E_TESTE_DEV 'linha da NF-e recusada'"));
    b.Sql(s("CREATE TRIGGER TESTE_RECUSA_ITEM_DANFE FOR TAB_ITEM_DANFE BEFORE INSERT AS "
            "BEGIN IF (NEW.CM_COD_EST = 2) THEN EXCEPTION E_TESTE_DEV; END"));
    TDevolucaoEntrada d(*b.dm);
    ASSERT_TRUE(d.Carrega(5, 7, xmlDevEntrada()));
    for (auto& it : d.Itens())
        it.bMarcado = true;
    EXPECT_EQ(d.Conclui(), -1);
    EXPECT_EQ(b.msg.ditas.last().tipo, TTipoMensagem::Erro);
    for (const char* t : {"TAB_CAD_DEV", "TAB_ITE_DEV", "TAB_CAB_DANFE", "TAB_CTR_DANFE", "TAB_ITEM_DANFE"})
        EXPECT_EQ(conta(t), 0) << t;
    EXPECT_DOUBLE_EQ(estoque(1), 24);
    EXPECT_DOUBLE_EQ(estoque(2), 10);
}

// The entry picker shows the chosen supplier as its box lists it: code, company name and CNPJ/CPF;
// "Todos" empties the three.
TEST_F(DevEntrada, OSeletorDeEntradaMostraCodigoNomeECnpjDoFornecedorEscolhido)
{
    b.Sql(s("UPDATE TAB_CAD_FOR SET CM_CNPJ_FOR = '12.345.678/0001-95' WHERE CM_COD_FOR = 7"));
    const Janelas::TRegistro picker(s("TFrmSelFornec"), [](TDMPrincipal& p, QWidget* pai) -> QDialog* {
        auto* d = new QDialog(pai);
        QTimer::singleShot(0, d, [d] {
            d->setProperty("escolha", QVariant::fromValue(TFornecedorEscolhido{7, s("DISTRIBUIDORA NORTE")}));
            d->accept();
        });
        return d;
    });
    std::unique_ptr<QDialog> j = Janelas::CriaModal(s("TFrmSelEntrada"), *b.dm, nullptr);
    auto* sel = qobject_cast<TFrmSelEntrada*>(j.get());
    ASSERT_TRUE(sel);
    auto* cod = sel->findChild<QLineEdit*>(s("EdtCodFornecedor"));
    auto* cnpj = sel->findChild<QLineEdit*>(s("EdtCnpjFornecedor"));
    ASSERT_TRUE(cod && cnpj);
    const auto vistos = [&] { return QStringList{cod->text(), sel->EdtFornecedor->text(), cnpj->text()}; };
    EXPECT_EQ(vistos(), (QStringList{QString(), QString(), QString()}));
    sel->BtnFornecedor->click();
    EXPECT_EQ(vistos(), (QStringList{s("7"), s("DISTRIBUIDORA NORTE"), s("12.345.678/0001-95")}));
    EXPECT_TRUE(cod->isReadOnly() && cnpj->isReadOnly());
    EXPECT_EQ(sel->Entradas(), QList<int>{5});
    sel->BtnTodos->click();
    EXPECT_EQ(vistos(), (QStringList{QString(), QString(), QString()}));
}

TEST_F(DevEntrada, AsJanelasEscolhemAEntradaEMarcamOsItens)
{
    b.Sql(s("INSERT INTO TAB_CAD_NF (CM_COD_NF, CM_NR_NF, CM_DAT_NF, CM_COD_FOR, CM_TEM_NFE) VALUES (6, '99', CURRENT_DATE, 7, 'N')"));
    std::unique_ptr<QDialog> j = Janelas::CriaModal(s("TFrmSelEntrada"), *b.dm, nullptr);
    auto* sel = qobject_cast<TFrmSelEntrada*>(j.get());
    ASSERT_TRUE(sel);
    EXPECT_EQ(sel->Entradas(), QList<int>{5});
    // The key typed finds the entry whatever the period says.
    sel->ChkSemFiltro->setChecked(false);
    b.Sql(s("UPDATE TAB_CAD_NF SET CM_DAT_NF = DATE '2001-01-01'"));
    sel->Filtra();
    EXPECT_TRUE(sel->Entradas().isEmpty());
    sel->EdtChave->setText(s("3526031234"));
    sel->Filtra(true);
    ASSERT_EQ(sel->Entradas(), QList<int>{5});
    sel->BtnUtilizar->click();
    EXPECT_EQ(sel->result(), QDialog::Accepted);
    EXPECT_EQ(sel->property("icodEntrada").toInt(), 5);
    EXPECT_EQ(sel->property("iCodSelFornec").toInt(), 7);

    std::unique_ptr<QDialog> k = Janelas::CriaModal(s("TFrmSelItensNFe"), *b.dm, nullptr,
                                                    {{"iCodEntrada", 5}, {"iCodFor", 7}, {"sXML", sel->property("sXML")}});
    auto* itens = qobject_cast<TFrmSelItensNFe*>(k.get());
    ASSERT_TRUE(itens);
    itens->show();
    ASSERT_EQ(itens->Grade->rowCount(), 2);
    EXPECT_EQ(itens->sChaveNFE, s(kChaveDevEntrada));
    itens->Grade->item(1, 0)->setCheckState(Qt::Checked);
    itens->Grade->item(1, 1)->setText(s("2,5"));
    // The NF-e preparation opens on the return's document once the return is written.
    FixturaNFe::Empresa(*b.dm);
    FixturaNFe::ConfiguracaoNFe(*b.dm);
    FixturaNFe::Padrao(*b.dm, s("DEVOLUÇÃO"));
    QStringList abertas;
    QTimer fecha;
    QObject::connect(&fecha, &QTimer::timeout, [&] {
        auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (d && d != itens) {
            abertas << QString::fromLatin1(d->metaObject()->className());
            d->reject();
        }
    });
    fecha.start(20);
    b.msg.respostas = {true};
    itens->BtnConcluir->click();
    fecha.stop();
    EXPECT_EQ(itens->result(), QDialog::Accepted) << b.msg.Textos().join(s(" | ")).toStdString();
    EXPECT_EQ(b.Valor(s("SELECT CM_QTD_PEC FROM TAB_ITE_DEV")).toDouble(), 2.5);
    EXPECT_DOUBLE_EQ(estoque(2), 10 - 2.5);
    EXPECT_EQ(abertas, QStringList{s("TFrmNovoPrepNFE")}) << b.msg.Textos().join(s(" | ")).toStdString();
    EXPECT_FALSE(b.msg.Textos().contains(Janelas::kIndisponivel));
}

} // namespace
