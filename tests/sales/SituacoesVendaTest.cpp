// A sale's situation: the history its trigger writes (only on a change, with the server's date
// and the user stored with it), the choice through the register under right 225 on a cancelled
// sale, its removal, the box's text, and the register's guards for the sale kind.
#include "orders/FrmCadSituacoes.h"
#include "sales/SituacoesVenda.h"
#include "context/DMPrincipal.h"
#include "support/Ambiente.h"
#include "support/Janela.h"

#include <QPushButton>
#include <QTableWidget>

namespace {

class SituacoesVendaTeste : public ::testing::Test {
protected:
    TTesteBanco b;

    void SetUp() override
    {
        b.Sql(QStringLiteral("INSERT INTO TAB_CAD_USR (CM_COD_USR, CM_NOM_USR, CM_LOG_USR) VALUES (7, 'ANA', 'ANA')"));
        // Only the two labels below: the register's grid is read by position.
        b.Sql(QStringLiteral("DELETE FROM TAB_SITUACAO"));
        b.Sql(QStringLiteral("INSERT INTO TAB_SITUACAO (CM_COD_SITUACAO, CM_SITUACAO, CM_VND, CM_OS, CM_ORC_VND, CM_ORC_SV) "
                             "VALUES (11, 'AGUARDANDO', 'S', 'N', 'N', 'N')"));
        b.Sql(QStringLiteral("INSERT INTO TAB_SITUACAO (CM_COD_SITUACAO, CM_SITUACAO, CM_VND, CM_OS, CM_ORC_VND, CM_ORC_SV) "
                             "VALUES (12, 'SO OS', 'N', 'S', 'N', 'N')"));
        b.Sql(QStringLiteral("INSERT INTO TAB_VND_BAL (CM_COD_VND, CM_NUM_ORC, CM_TIPO, CM_STA_TUS, CM_COD_SITUACAO) "
                             "VALUES (1, 500, 'VENDA', 'CANCELADA', -1)"));
        b.Sql(QStringLiteral("INSERT INTO TAB_VND_BAL (CM_COD_VND, CM_NUM_ORC, CM_TIPO, CM_STA_TUS, CM_COD_SITUACAO) "
                             "VALUES (2, NULL, 'VENDA', 'EM ABERTO', -1)"));
        b.dm->iCodLogado = 7;
        b.dm->sLogado = QStringLiteral("ANA");
    }
    QStringList historico(int venda)
    {
        QStringList r;
        for (const auto& h : TSituacoesVenda(*b.dm, venda).Historico())
            r << h.sSituacao + QLatin1Char('|') + h.sUsuario;
        return r;
    }
    QString ultima() const { return b.msg.ditas.isEmpty() ? QString() : b.msg.ditas.last().texto; }
};

TEST_F(SituacoesVendaTeste, GatilhoSoNaMudancaComDataDoServidor)
{
    b.Sql(QStringLiteral("UPDATE TAB_VND_BAL SET CM_COD_SITUACAO = -1, CM_STA_TUS = 'QUITADA' WHERE CM_COD_VND = 1"));
    EXPECT_TRUE(historico(1).isEmpty());
    b.Sql(QStringLiteral("UPDATE TAB_VND_BAL SET CM_COD_SITUACAO = 11, CM_USR_SITUACAO = 'ANA', CM_COD_USR_SITUACAO = 7 WHERE CM_COD_VND = 1"));
    const QVariantMap h = b.Linha(QStringLiteral("SELECT * FROM TAB_LOG_SITUACAO WHERE CM_COD_VND = 1"));
    EXPECT_EQ(h.value(QStringLiteral("CM_COD_SITUACAO")).toInt(), 11);
    EXPECT_EQ(h.value(QStringLiteral("CM_COD_OS")).toInt(), -1);
    EXPECT_EQ(h.value(QStringLiteral("CM_COD_USR")).toInt(), 7);
    EXPECT_EQ(h.value(QStringLiteral("CM_DATA")).toDate(), b.dm->DataServidor());
    // A null on either side is no change.
    b.Sql(QStringLiteral("UPDATE TAB_VND_BAL SET CM_COD_SITUACAO = NULL WHERE CM_COD_VND = 1"));
    EXPECT_EQ(historico(1).size(), 1);
}

TEST_F(SituacoesVendaTeste, RegistroDireitoRemocaoEHistorico)
{
    TSituacoesVenda sit(*b.dm, 1);
    EXPECT_EQ(sit.Situacoes(), (QList<QPair<QString, int>>{{QStringLiteral("AGUARDANDO"), 11}}));

    // A sale without a number refuses everything.
    TSituacoesVenda nova(*b.dm, 2);
    EXPECT_FALSE(nova.Remove());
    EXPECT_EQ(ultima(), TSituacoesVenda::kVendaSendoFeita);

    // The register, opened only with the right, picks for the sale kind; the cancelled sale takes it.
    bool abriu = false;
    const auto registro = [&] {
        abriu = true;
        std::unique_ptr<QDialog> j;
        auto* w = MostraJanela<TFrmCadSituacoes>(j, QStringLiteral("TFrmCadSituacoes"), *b.dm, nullptr, {{"sTipo", QStringLiteral("VENDA")}});
        if (!w)
            return false;
        w->GrdSituacoes->setCurrentCell(1, 0); // "SO OS" by name
        w->BtnSelecionar->click();
        EXPECT_EQ(ultima(), QStringLiteral("Para selecionar essa situação, marque o tipo VENDA na grade."));
        EXPECT_TRUE(w->isVisible());
        w->GrdSituacoes->setCurrentCell(0, 0);
        w->BtnSelecionar->click();
        return w->result() == QDialog::Accepted;
    };
    b.Sql(QStringLiteral("INSERT INTO TAB_CAD_PER (CM_COD_PER, CM_COD_USR, CM_COD_TEL, CM_PER_USR) VALUES (1, 7, 225, 1)"));
    b.msg.tentativasID = {TMensagensRoteiro::TentativaID{QString(), QString(), QByteArray(), true}};
    EXPECT_FALSE(sit.Seleciona(registro));
    EXPECT_FALSE(abriu);
    b.Sql(QStringLiteral("UPDATE TAB_CAD_PER SET CM_PER_USR = 0"));
    b.Sql(QStringLiteral("INSERT INTO TAB_CAD_PER (CM_COD_PER, CM_COD_USR, CM_COD_TEL, CM_PER_USR) VALUES (2, 7, 56, 1)"));
    EXPECT_TRUE(sit.Seleciona(registro));
    EXPECT_TRUE(abriu);
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT CM_COD_SITUACAO FROM TAB_VND_BAL WHERE CM_COD_VND = 1")).toInt(), 11);
    // The same again writes no history; the removal does, without a situation's name; a box text
    // that names none stores 0.
    EXPECT_TRUE(sit.Escolhe(QStringLiteral("AGUARDANDO")));
    EXPECT_TRUE(sit.Remove());
    EXPECT_TRUE(sit.Escolhe(QStringLiteral("NADA DISSO")));
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT CM_COD_SITUACAO FROM TAB_VND_BAL WHERE CM_COD_VND = 1")).toInt(), 0);
    EXPECT_EQ(historico(1).size(), 3);
    EXPECT_EQ(historico(1).filter(QStringLiteral("AGUARDANDO|ANA")).size(), 1);
    EXPECT_EQ(historico(1).filter(TSituacoesVenda::kSemSituacao + QStringLiteral("|ANA")).size(), 2);
}

// The box's text picks among the sale kind's situations: an order-only label of the same name,
// even with a lower key, is never stored on the sale.
TEST_F(SituacoesVendaTeste, EscolheSoEntreAsSituacoesDaVenda)
{
    b.Sql(QStringLiteral("INSERT INTO TAB_SITUACAO (CM_COD_SITUACAO, CM_SITUACAO, CM_VND, CM_OS, CM_ORC_VND, CM_ORC_SV) "
                         "VALUES (3, 'AGUARDANDO', 'N', 'S', 'N', 'N')"));
    b.Sql(QStringLiteral("INSERT INTO TAB_SITUACAO (CM_COD_SITUACAO, CM_SITUACAO, CM_VND, CM_OS, CM_ORC_VND, CM_ORC_SV) "
                         "VALUES (13, 'AGUARDANDO', 'N', 'N', 'S', 'N')"));
    b.Sql(QStringLiteral("INSERT INTO TAB_CAD_PER (CM_COD_PER, CM_COD_USR, CM_COD_TEL, CM_PER_USR) VALUES (1, 7, 225, 0)"));
    b.Sql(QStringLiteral("INSERT INTO TAB_CAD_PER (CM_COD_PER, CM_COD_USR, CM_COD_TEL, CM_PER_USR) VALUES (2, 7, 56, 1)"));
    TSituacoesVenda sit(*b.dm, 1);
    EXPECT_TRUE(sit.Escolhe(QStringLiteral("AGUARDANDO")));
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT CM_COD_SITUACAO FROM TAB_VND_BAL WHERE CM_COD_VND = 1")).toInt(), 11);
    EXPECT_EQ(historico(1), QStringList{QStringLiteral("AGUARDANDO|ANA")});
    // A budget takes its own kind's.
    b.Sql(QStringLiteral("INSERT INTO TAB_VND_BAL (CM_COD_VND, CM_NUM_ORC, CM_TIPO, CM_STA_TUS, CM_COD_SITUACAO) "
                         "VALUES (3, 501, 'ORCAMENTO', 'EM ABERTO', -1)"));
    TSituacoesVenda orc(*b.dm, 3, true);
    EXPECT_TRUE(orc.Escolhe(QStringLiteral("AGUARDANDO")));
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT CM_COD_SITUACAO FROM TAB_VND_BAL WHERE CM_COD_VND = 3")).toInt(), 13);
}

TEST_F(SituacoesVendaTeste, RegistroProtegeSituacaoUsada)
{
    b.Sql(QStringLiteral("UPDATE TAB_VND_BAL SET CM_COD_SITUACAO = 11 WHERE CM_COD_VND = 1"));
    std::unique_ptr<QDialog> j;
    auto* w = MostraJanela<TFrmCadSituacoes>(j, QStringLiteral("TFrmCadSituacoes"), *b.dm, nullptr, {{"sTipo", QStringLiteral("VENDA")}});
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->GrdSituacoes->item(0, 0)->text(), QStringLiteral("AGUARDANDO"));
    // "Venda" is the second kind column; used by a sale, it stays checked.
    w->GrdSituacoes->item(0, 2)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(ultima(), QStringLiteral("Essa SITUAÇÃO já foi utilizada, portanto, esse TIPO não pode ser desmarcado."));
    EXPECT_EQ(w->GrdSituacoes->item(0, 2)->checkState(), Qt::Checked);
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT CM_VND FROM TAB_SITUACAO WHERE CM_COD_SITUACAO = 11")).toString(), QStringLiteral("S"));
    // Another kind may be added; the unused label's last kind may not go.
    w->GrdSituacoes->item(0, 1)->setCheckState(Qt::Checked);
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT CM_OS FROM TAB_SITUACAO WHERE CM_COD_SITUACAO = 11")).toString(), QStringLiteral("S"));
    w->GrdSituacoes->item(1, 1)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(ultima(), QStringLiteral("Marque, ao menos, uma das caixas de tipo, para cadastrar a SITUAÇÃO"));
    // A label in use is not deleted.
    w->GrdSituacoes->setCurrentCell(0, 0);
    w->BtnExcluirClick();
    EXPECT_EQ(ultima(), QStringLiteral("Essa SITUAÇÃO está sendo utilizada, portanto não pode ser apagada."));
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT COUNT(*) FROM TAB_SITUACAO")).toInt(), 2);
}

} // namespace
