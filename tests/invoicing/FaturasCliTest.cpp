// The customer's invoices and their unification, and the invoices with planned receipts, on one
// customer with a few invoices: which invoices each window lists, the merge of a source holding a
// settled card payment and a planned receipt (the card moves with its finance entry, the planned
// receipt and the source go, the log tells once committed), the refusals of a source with
// change, cash movements or an NFC-e, a last write that fails leaving both invoices as they were,
// and the choice handed back to the cash screen.
#include "invoicing/FaturasCli.h"
#include "context/Escolha.h"
#include "invoicing/FrmFaturasCli.h"
#include "invoicing/FrmSelFaturaComPrevisto.h"
#include "invoicing/ListaFaturas.h"
#include "orders/BaseOs.h"
#include "context/DMPrincipal.h"
#include "ui/GrupoPeriodo.h"
#include "support/Janela.h"

#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QRadioButton>
#include <QSqlQuery>
#include <QStandardItemModel>
#include <QTableView>

#include <gtest/gtest.h>

using namespace BaseOs;

namespace {

class FaturasCliTeste : public ::testing::Test {
protected:
    TTesteBanco b;
    std::unique_ptr<QDialog> j;

    void SetUp() override
    {
        b.Sql(s("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_ATI_VO, CM_CNPJ_CLI) VALUES (2, 'Ana Lima', 'True', '111')"));
        b.Sql(s("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_ATI_VO) VALUES (3, 'BRUNO REIS', 'True')"));
        // 10: being received (the target); 20: the source; 30: cash only; 40: prepared; 50:
        // another customer's; 60: walk-in.
        fatura(10, 0, "RC", 2, 50);
        fatura(20, 120, "EM", 2, 80);
        fatura(30, 130, "EM", 2, 15);
        fatura(40, 0, "PR", 2, 5);
        fatura(50, 150, "EM", 3, 7);
        fatura(60, 160, "EM", 1, 9);
        Os(b, 57, s("FATURADA"), 80);
        item(1, 10, "AVULSO", -1, 50, "PINTURA");
        item(2, 20, "OS", 57, 70, "");
        item(3, 20, "AVULSO", -1, 10, "LAVAGEM");
        pgt(101, 10, "DIN", 50, "S");
        pgt(201, 20, "CAR", 60, "S");
        pgt(202, 20, "PRV", 10, "N");
        pgt(203, 20, "PRV", 10, "S");
        pgt(301, 30, "DIN", 15, "S");
        pgt(501, 50, "PRV", 7, "N");
        b.Sql(s("INSERT INTO TAB_PGT_VND (CM_COD_PGT, CM_TIP_PGT, CM_VAL_PGT, CM_COD_FATURA, CM_COD_CLI) VALUES (401, 'PRV', 5, 40, 2)"));
    }
    void fatura(int cod, int num, const char* status, int cli, double total)
    {
        b.Sql(s("INSERT INTO TAB_FATURA (CM_COD_FATURA, CM_NUM_ERO, CM_COD_CLI, CM_STA_TUS, CM_TIPO_FATURA, CM_DAT_EMI, CM_SUB_TOT, "
                "CM_TOT_ACR, CM_TOT_DES, CM_TOT_TAL, CM_NOM_CLI, CM_CNPJ_CLI) VALUES (?, ?, ?, ?, 'NORMAL', '2026-03-10', ?, 0, 0, ?, "
                "'BALCAO', '999')"),
              {cod, num > 0 ? QVariant(num) : QVariant(QMetaType(QMetaType::Int)), cli, s(status), total, total});
    }
    void item(int cod, int fat, const char* tipo, int os, double valor, const char* desc)
    {
        b.Sql(s("INSERT INTO TAB_ITENS_FATURA (CM_COD_ITEM_FATURA, CM_COD_FATURA, CM_TIP_DOC, CM_COD_OS, CM_VALOR_DOC, CM_DES_CRI) "
                "VALUES (?, ?, ?, ?, ?, ?)"),
              {cod, fat, s(tipo), os, valor, s(desc)});
    }
    void pgt(int cod, int fat, const char* tipo, double valor, const char* baixa)
    {
        b.Sql(s("INSERT INTO TAB_PGT_VND (CM_COD_PGT, CM_TIP_PGT, CM_VAL_PGT, CM_COD_FATURA, CM_COD_CLI, CM_DAT_PGT, CM_BOM_PAR, "
                "CM_BAX_PGT, CM_LAN_FLX, CM_PRO_CES, CM_COD_BCO) VALUES (?, ?, ?, ?, 2, '2026-03-10 10:00:00', '2026-04-10', ?, 'S', "
                "'S', 1)"),
              {cod, s(tipo), valor, fat, s(baixa)});
    }
    QStringList faturas(TFiltroFaturas f)
    {
        TListaFaturas l(*b.dm);
        QStringList r;
        QSqlQuery q = l.AbreLista(f);
        while (q.next())
            r << q.value(QStringLiteral("CODFATURA")).toString();
        return r;
    }
    int conta(const QString& sql) { return b.Valor(sql).toInt(); }
};

// The customer's invoices: only his issued ones, never the one being received; "Com previsto"
// lists an invoice with several planned receipts once and drops the cash-only one; a number
// of an order finds the invoice holding it, and the invoice number wins when both are typed.
TEST_F(FaturasCliTeste, ListaDoCliente)
{
    TFiltroFaturas f;
    f.iCodCliSel = 2;
    f.bSoDoCliente = true;
    f.iExcluiFatura = 10;
    EXPECT_EQ(faturas(f), (QStringList{s("20"), s("30")}));
    f.bComPrevisto = true;
    EXPECT_EQ(faturas(f), QStringList{s("20")});
    f.bComPrevisto = false;
    f.iNumeroOsVenda = 57;
    EXPECT_EQ(faturas(f), QStringList{s("20")});
    // A walk-in customer has none of his own, however many walk-in invoices there are.
    f.iNumeroOsVenda = 0;
    f.iCodCliSel = 1;
    EXPECT_TRUE(faturas(f).isEmpty());

    auto* w = MostraJanela<TFrmFaturasCli>(j, s("TFrmFaturasCli"), *b.dm, nullptr, {{"iCodCli", 2}, {"iCodFatura", 10}});
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->EdtNomeCli->text(), s("ANA LIMA"));
    EXPECT_TRUE(w->Periodo->chkignora->isChecked());
    EXPECT_EQ(w->QryFaturas()->rowCount(), 2);
    w->EdtNumOsVnd->setText(s("57"));
    w->EdtNumFatura->setText(s("130"));
    w->Filtra();
    ASSERT_EQ(w->QryFaturas()->rowCount(), 1);
    EXPECT_EQ(w->CodFatura(0), 30);
    w->EdtNumFatura->setText(s("13X"));
    w->EdtNumOsVnd->clear();
    w->Filtra();
    EXPECT_EQ(b.msg.Textos().last(), s("Informe apenas números no campo: PESQUISAR."));
    EXPECT_EQ(w->QryFaturas()->rowCount(), 2);

    // The sub-lists: the order's information text and the payment kinds' names.
    w->ExpandeItens(0);
    ASSERT_EQ(w->QryItens()->rowCount(), 2);
    EXPECT_EQ(w->QryItens()->item(0, 1)->text(), s("Número:57 - Saída em: -/"));
    EXPECT_EQ(w->QryItens()->item(1, 1)->text(), s("LAVAGEM"));
    w->ExpandePagamentos(0);
    ASSERT_EQ(w->QryPgts()->rowCount(), 3);
    EXPECT_EQ(w->QryPgts()->item(0, 0)->text(), s("CARTÃO"));
    EXPECT_EQ(w->QryPgts()->item(1, 0)->text(), s("PREVISTO"));
    EXPECT_EQ(w->QryPgts()->item(0, 6)->checkState(), Qt::Checked);
}

// "Selecionar" on the source: its items and card payment (settled, with its finance entry and
// the cash movement its conclusion wrote) now belong to the target, its planned receipts and its
// row are gone, the target's total counts the new items, and the log names each item and
// payment once it is all committed.
TEST_F(FaturasCliTeste, UnificaMoveCartaoEApagaPrevistoEOrigem)
{
    b.Sql(s("INSERT INTO TAB_MOVIMENTO_CAIXA (CM_COD_MOV_CXA, CM_TIPO, CM_VALOR, CM_COD_PGT, CM_COD_FATURA) "
            "VALUES (1, 'CAR', 60, 201, 20)"));
    auto* w = MostraJanela<TFrmFaturasCli>(j, s("TFrmFaturasCli"), *b.dm, nullptr, {{"iCodCli", 2}, {"iCodFatura", 10}});
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->CodFatura(), 20);
    b.msg.respostas = {true};
    ASSERT_TRUE(w->BtnSelecionarClick()) << b.msg.Textos().join(s("|")).toStdString();
    EXPECT_EQ(w->result(), int(QDialog::Accepted));

    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_FATURA WHERE CM_COD_FATURA = 20")), 0);
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_ITENS_FATURA WHERE CM_COD_FATURA = 10")), 3);
    EXPECT_EQ(b.Valor(s("SELECT CM_COD_FATURA FROM TAB_PGT_VND WHERE CM_COD_PGT = 201")).toInt(), 10);
    EXPECT_EQ(b.Valor(s("SELECT CM_BAX_PGT FROM TAB_PGT_VND WHERE CM_COD_PGT = 201")).toString(), s("S"));
    EXPECT_EQ(b.Valor(s("SELECT CM_COD_FATURA FROM TAB_MOVIMENTO_CAIXA WHERE CM_COD_MOV_CXA = 1")).toInt(), 10);
    EXPECT_EQ(b.Valor(s("SELECT CM_VALOR FROM TAB_MOVIMENTO_CAIXA WHERE CM_COD_MOV_CXA = 1")).toDouble(), 60.0);
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_PGT_VND WHERE CM_COD_PGT IN (202, 203)")), 0);
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_PGT_VND WHERE CM_COD_FATURA = 20")), 0);
    EXPECT_EQ(b.Valor(s("SELECT CM_STA_TUS FROM TAB_CAD_OS WHERE CM_COD_OS = 57")).toString().trimmed(), s("FATURADA"));
    EXPECT_EQ(b.Valor(s("SELECT CM_TOT_TAL FROM TAB_FATURA WHERE CM_COD_FATURA = 10")).toDouble(), 130.0);
    EXPECT_EQ(b.msg.ditas.first().titulo, s("ATENÇÃO!!! - Pergunta"));

    QSqlQuery q(b.dm->DBLOG());
    ASSERT_TRUE(q.exec(s("SELECT CM_DESCRICAO FROM TAB_LOG WHERE CM_DESCRICAO STARTING WITH 'UNIFICOU' ORDER BY CM_COD_LOG")));
    QStringList log;
    while (q.next())
        log << q.value(0).toString().trimmed();
    ASSERT_EQ(log.size(), 5) << log.join(s("\n")).toStdString();
    EXPECT_TRUE(log[0].startsWith(s("UNIFICOU ITEM DA FATURA OS"))) << log[0].toStdString();
    EXPECT_TRUE(log[0].contains(s("Numero: 57;")));
    EXPECT_TRUE(log[1].contains(s("Numero: ;"))) << log[1].toStdString();
    EXPECT_TRUE(log[2].startsWith(s("UNIFICOU RECEBIMENTO DA FATURA CARTÃO")));
    EXPECT_TRUE(log[2].contains(s("Valor: 60,00;")));
}

// Refusals that change nothing: an empty list, a "No", a missing right; a source with change or
// with an NFC-e. Each keeps the source with its rows.
TEST_F(FaturasCliTeste, RecusasNaoAlteramNada)
{
    TFaturasCli u(*b.dm);
    EXPECT_FALSE(u.Unifica(-1, 10));
    EXPECT_EQ(b.msg.Textos().last(), s("Nenhuma fatura selecionada na grade."));
    EXPECT_FALSE(u.Unifica(20, -1));
    EXPECT_EQ(b.msg.Textos().last(), s("Problemas na seleção de fatura. Feche e abra a janela novamente."));
    b.msg.respostas = {false};
    EXPECT_FALSE(u.Unifica(20, 10));

    struct TCaso {
        const char* sql;
        const char* aviso;
    };
    const TCaso casos[] = {
        {"INSERT INTO TAB_TROCO (CM_COD_TROCO, CM_COD_FATURA, CM_VALOR, CM_DATA) VALUES (1, 20, 5, CURRENT_DATE)", "TROCO"},
        {"UPDATE TAB_PGT_VND SET CM_TROCO = 2 WHERE CM_COD_PGT = 201", "TROCO"},
        {"INSERT INTO TAB_TROCO_FATURA (CM_COD_TROCO_FATURA, CM_VAL_TROCO, CM_MEIO, CM_COD_FATURA) VALUES (1, 3, 'NÃO PAGO', 20)", "TROCO"},
        {"INSERT INTO TAB_CTR_NFCE (CM_COD_DANFE, CM_COD_FATURA) VALUES (1, 20)", "NFC-e"},
    };
    for (const TCaso& c : casos) {
        SCOPED_TRACE(c.sql);
        b.Sql(s(c.sql));
        b.msg.respostas = {true};
        EXPECT_FALSE(u.Unifica(20, 10));
        EXPECT_TRUE(b.msg.Textos().last().contains(s(c.aviso))) << b.msg.Textos().last().toStdString();
        EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_PGT_VND WHERE CM_COD_FATURA = 20")), 3);
        EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_ITENS_FATURA WHERE CM_COD_FATURA = 20")), 2);
        b.Sql(s("DELETE FROM TAB_TROCO"));
        b.Sql(s("UPDATE TAB_PGT_VND SET CM_TROCO = 0"));
        b.Sql(s("DELETE FROM TAB_TROCO_FATURA"));
        b.Sql(s("DELETE FROM TAB_MOVIMENTO_CAIXA"));
        b.Sql(s("DELETE FROM TAB_CTR_NFCE"));
    }
    // Another station reopened the source meanwhile.
    b.Sql(s("UPDATE TAB_FATURA SET CM_STA_TUS = 'CR' WHERE CM_COD_FATURA = 20"));
    b.msg.respostas = {true};
    EXPECT_FALSE(u.Unifica(20, 10));
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_PGT_VND WHERE CM_COD_FATURA = 20")), 3);
}

// The source's row refusing to go (the last write of the merge) undoes everything before it:
// the items and payments stay on the source, the planned receipts exist, the target is as it
// was, the failure is told and nothing is logged.
TEST_F(FaturasCliTeste, FalhaNaUltimaEscritaNaoAlteraNada)
{
    b.Sql(s("CREATE EXCEPTION E_TESTE_UNIFICA 'fatura presa'"));
    b.Sql(s("CREATE TRIGGER T_TESTE_UNIFICA FOR TAB_FATURA BEFORE DELETE POSITION 9 AS BEGIN "
            "IF (OLD.CM_COD_FATURA = 20) THEN EXCEPTION E_TESTE_UNIFICA; END"));
    TFaturasCli u(*b.dm);
    b.msg.respostas = {true};
    EXPECT_FALSE(u.Unifica(20, 10));
    EXPECT_EQ(b.msg.ditas.last().titulo, s("ERRO"));
    EXPECT_TRUE(b.msg.Textos().last().contains(s("Nada foi alterado"))) << b.msg.Textos().last().toStdString();
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_FATURA WHERE CM_COD_FATURA = 20 AND CM_STA_TUS = 'EM'")), 1);
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_ITENS_FATURA WHERE CM_COD_FATURA = 20")), 2);
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_PGT_VND WHERE CM_COD_FATURA = 20")), 3);
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_ITENS_FATURA WHERE CM_COD_FATURA = 10")), 1);
    EXPECT_EQ(b.Valor(s("SELECT CM_TOT_TAL FROM TAB_FATURA WHERE CM_COD_FATURA = 10")).toDouble(), 50.0);
    QSqlQuery q(b.dm->DBLOG());
    ASSERT_TRUE(q.exec(s("SELECT COUNT(*) FROM TAB_LOG WHERE CM_DESCRICAO STARTING WITH 'UNIFICOU'")));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 0);
}

// The invoices with planned receipts: issued ones only (a settled planned receipt counts, a
// prepared invoice does not), each once; the choice is the window's; an empty grid keeps the
// window open with its notice and no choice.
TEST_F(FaturasCliTeste, SelecionaFaturaComPrevisto)
{
    auto* w = MostraJanela<TFrmSelFaturaComPrevisto>(j, s("TFrmSelFaturaComPrevisto"), *b.dm);
    ASSERT_NE(w, nullptr);
    w->Periodo->chkignora->setChecked(true);
    w->Filtra();
    QStringList cods;
    for (int i = 0; i < w->QryFaturas()->rowCount(); ++i)
        cods << QString::number(w->CodFatura(i));
    EXPECT_EQ(cods, (QStringList{s("20"), s("50")}));
    w->DbGridFaturas->setCurrentIndex(w->QryFaturas()->index(1, 0));
    ASSERT_TRUE(w->BtnSelecionarClick());
    EXPECT_EQ(w->Fatura(), 50);
    EXPECT_EQ(w->property(Janelas::kPropriedadeEscolha).toInt(), 50);

    auto* v = MostraJanela<TFrmSelFaturaComPrevisto>(j, s("TFrmSelFaturaComPrevisto"), *b.dm);
    ASSERT_NE(v, nullptr);
    v->EdtNumFatura->setText(s("130"));
    v->Periodo->chkignora->setChecked(true);
    v->Filtra();
    EXPECT_EQ(v->QryFaturas()->rowCount(), 0);
    EXPECT_FALSE(v->BtnSelecionarClick());
    EXPECT_EQ(b.msg.Textos().last(), s("Nenhuma FATURA na grade para ser selecionada."));
    EXPECT_TRUE(v->isVisible());
    EXPECT_FALSE(v->Fatura());
}

} // namespace
