// Stock-room requests of an order's product lines, step by step through the order window and the
// real request dialog, and the standard remarks register handing a remark into the order.
#include "BaseOs.h"
#include "LinhasOsTeste.h"
#include "orders/AbaPecasOs.h"
#include "orders/FrmCadObsOS.h"
#include "orders/FrmNovaObsOS.h"
#include "orders/FrmOs.h"
#include "orders/FrmSolicitacaoEstoque.h"
#include "orders/PecOs.h"
#include "orders/SolicitacaoEstoque.h"
#include "context/DMPrincipal.h"
#include "core/Utf8.h"
#include "support/Ambiente.h"
#include "support/Janela.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace {

using BaseOs::Executa;
using BaseOs::Linhas;
using LinhasOsTeste::Disse;

class SolicitacaoEstoqueOsJanela : public ::testing::Test {
protected:
    TTesteBanco b;
    std::unique_ptr<QDialog> j;
    TFrmOs* frm = nullptr;

    void SetUp() override
    {
        BaseOs::OsDoCliente(b);
        BaseOs::Peca(b, 500, 101, -1, 10);
    }
    // Professionals: ANA is the signed-in user, BETO another, CAIO dismissed, one without a nickname.
    void equipe()
    {
        BaseOs::Funcionario(b, 1, s("ANA"));
        BaseOs::Funcionario(b, 2, s("BETO"));
        BaseOs::Funcionario(b, 3, s("CAIO"));
        BaseOs::Funcionario(b, 4, s("  "));
        Executa(b, s("UPDATE TAB_CAD_FUN SET CM_DAT_DEM = DATE '2025-12-01' WHERE CM_COD_FUN = 3"));
        Executa(b, s("UPDATE TAB_CAD_FUN SET CM_COD_SIS = 7 WHERE CM_COD_FUN = 1"));
        // The signed-in user holds the four request rights (0 = granted) without being asked a password.
        b.Sql(s("INSERT INTO TAB_CAD_USR (CM_COD_USR, CM_NOM_USR, CM_LOG_USR) VALUES (7, 'ANA', 'ANA')"));
        for (auto [tela, valor] : std::initializer_list<std::pair<int, int>>{{231, 0}, {232, 0}, {233, 0}, {234, 0}, {56, 1}})
            b.Sql(s("INSERT INTO TAB_CAD_PER (CM_COD_PER, CM_COD_USR, CM_COD_TEL, CM_PER_USR) VALUES (?, 7, ?, ?)"), {tela, tela, valor});
        b.dm->iCodLogado = 7;
    }
    TFrmOs& abre()
    {
        frm = MostraJanela<TFrmOs>(j, QStringLiteral("TFrmOs"), *b.dm, nullptr, {{"iCodOS", 101}});
        QTableView* grade = frm->TabProdutos->Grade();
        grade->setCurrentIndex(grade->model()->index(0, 0));
        return *frm;
    }
    QString status() { return frm->TabProdutos->Logica().DevolveStatusSolicitacao(500); }
    QStringList passos()
    {
        return Linhas(b, s("SELECT CM_TIPO, CM_COD_USR_POR, CM_USR_POR, CM_COD_USR_PARA, CM_USR_PARA, CM_NUM_ORIG, CM_TIP_ORIG, "
                           "CM_COD_OS, CM_COD_VND, CM_COD_PK, CASE WHEN CM_DATA IS NULL THEN 'SEM DATA' ELSE 'DATA' END "
                           "FROM TAB_SOLI_ESTOQUE ORDER BY CM_COD_SOLI_ESTOQUE"));
    }
};

QStringList itens(QComboBox* c)
{
    QStringList r;
    for (int i = 0; i < c->count(); ++i)
        r << c->itemText(i);
    return r;
}

void escolhe(QComboBox* c, const QString& texto) { c->setCurrentIndex(c->findText(texto)); }

// A line goes requested → delivered → returned → requested again → its requests deleted, each step
// written by the dialog with the choices it offered and the refusals of an incomplete choice.
TEST_F(SolicitacaoEstoqueOsJanela, PassosDaLinhaAteApagar)
{
    equipe();
    abre();

    // Request: by the signed-in professional, to the stock room only.
    QuandoAbrir<TFrmSolicitacaoEstoque>([&](TFrmSolicitacaoEstoque* d) {
        EXPECT_EQ(d->windowTitle(), s("SOLICITAÇÃO AO ESTOQUE"));
        EXPECT_EQ(d->EdtTipo->text(), s("SOLICITAR"));
        EXPECT_EQ(itens(d->CmbPor), (QStringList{s("ANA"), s("BETO")}));
        EXPECT_EQ(itens(d->CmbPara), QStringList{s("ESTOQUE")});
        EXPECT_EQ(d->CmbPor->currentText(), s("ANA"));
        EXPECT_EQ(d->CmbPara->currentData().toInt(), -5);
        d->BtnConcluir->click();
    });
    frm->SolicitarClick();
    EXPECT_EQ(status(), s("SOLICITADO"));

    // Delivery, from the product-line menu's own entry: "PARA" must be chosen among the professionals.
    QuandoAbrir<TFrmSolicitacaoEstoque>([&](TFrmSolicitacaoEstoque* d) {
        EXPECT_EQ(d->EdtTipo->text(), s("ENTREGAR"));
        EXPECT_EQ(itens(d->CmbPara), (QStringList{s("ANA"), s("BETO")}));
        EXPECT_EQ(d->CmbPor->currentText(), s("ANA"));
        EXPECT_EQ(d->CmbPara->currentIndex(), -1);
        d->BtnConcluir->click();
        EXPECT_TRUE(Disse(b.msg, s("Necessário informar o campo PARA.")));
        EXPECT_TRUE(d->isVisible());
        escolhe(d->CmbPara, s("BETO"));
        d->BtnConcluir->click();
    });
    AchaControle<QAction>(frm->TabProdutos, "MarcarcomoEntregue")->trigger();
    EXPECT_EQ(status(), s("ENTREGUE"));

    // Return: the signed-in professional receives it; "POR" must be chosen.
    b.msg.ditas.clear();
    QuandoAbrir<TFrmSolicitacaoEstoque>([&](TFrmSolicitacaoEstoque* d) {
        EXPECT_EQ(d->EdtTipo->text(), s("DEVOLVER"));
        EXPECT_EQ(d->CmbPara->currentText(), s("ANA"));
        EXPECT_EQ(d->CmbPor->currentIndex(), -1);
        d->BtnConcluir->click();
        EXPECT_TRUE(Disse(b.msg, s("Necessário informar o campo POR.")));
        escolhe(d->CmbPor, s("BETO"));
        d->BtnConcluir->click();
    });
    frm->DevolverClick();
    EXPECT_EQ(status(), s("DEVOLVIDO"));

    // Requested again, then cancelled in the dialog: nothing more stored.
    QuandoAbrir<TFrmSolicitacaoEstoque>([](TFrmSolicitacaoEstoque* d) { d->BtnCancelar->click(); });
    frm->SolicitarClick();
    EXPECT_EQ(passos(), (QStringList{s("SOLICITADO|1|ANA|-5|ESTOQUE|77|OS|101|-1|500|DATA"),
                                     s("ENTREGUE|1|ANA|2|BETO|77|OS|101|-1|500|DATA"),
                                     s("DEVOLVIDO|2|BETO|1|ANA|77|OS|101|-1|500|DATA")}));

    // Delete the requests: asked, then the line is free again.
    b.msg.respostas = {true};
    frm->ApagarSolicitacaoClick();
    EXPECT_TRUE(Disse(b.msg, s("A solicitação foi apagada.")));
    EXPECT_TRUE(passos().isEmpty());
    EXPECT_EQ(status(), s("NAO CONSTA"));
}

// Without a professional who is not dismissed the dialog says so and stores nothing.
TEST_F(SolicitacaoEstoqueOsJanela, SemFuncionarioAtivoNadaEGravado)
{
    BaseOs::Funcionario(b, 3, s("CAIO"));
    Executa(b, s("UPDATE TAB_CAD_FUN SET CM_DAT_DEM = DATE '2025-12-01'"));
    abre();
    frm->SolicitarClick();
    EXPECT_TRUE(Disse(b.msg, s("É necessário possuir funcionários cadastrados NÃO DEMITIDOS para utilizar essa função.")));
    EXPECT_TRUE(passos().isEmpty());
    EXPECT_EQ(status(), s("NAO CONSTA"));
}

// The choices "POR" and "PARA" by step: only entries the lists offer are accepted.
TEST_F(SolicitacaoEstoqueOsJanela, EscolhasPorEPara)
{
    equipe();
    const QString por = s("Necessário informar o campo POR.");
    const QString para = s("Necessário informar o campo PARA.");
    struct Caso {
        const char* tipo;
        int iPor, iPara;
        QString recusa;
    } casos[] = {
        {"SOLICITADO", 1, -5, {}},
        {"SOLICITADO", -1, -5, por},
        {"SOLICITADO", 3, -5, por},  // dismissed
        {"SOLICITADO", 99, -5, por}, // unknown
        {"SOLICITADO", 1, 2, para},  // a request goes to the stock room
        {"ENTREGUE", 1, 2, {}},
        {"ENTREGUE", 1, -1, para},
        {"ENTREGUE", 1, 0, para},
        {"ENTREGUE", 1, 3, para},
        {"DEVOLVIDO", 2, 1, {}},
        {"DEVOLVIDO", 0, 1, por},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.tipo) + " " + std::to_string(c.iPor) + " " + std::to_string(c.iPara));
        TSolicitacaoEstoque l(*b.dm, {s(c.tipo), s("OS"), 77, 500, 101, -1});
        EXPECT_EQ(l.Recusa(c.iPor, c.iPara), c.recusa);
    }
    // A refused choice stores nothing; an accepted one stores one row with its key.
    TSolicitacaoEstoque l(*b.dm, {s("ENTREGUE"), s("OS"), 77, 500, 101, -1});
    EXPECT_EQ(l.Grava(1, -5), -1);
    EXPECT_TRUE(passos().isEmpty());
    EXPECT_GT(l.Grava(1, 2), 0);
    EXPECT_EQ(passos().size(), 1);
}

// Deleting a sale line takes its own requests only; an order line with the same key keeps its own.
TEST_F(SolicitacaoEstoqueOsJanela, ExcluirLinhaDeVendaApagaSoSuasSolicitacoes)
{
    Executa(b, s("INSERT INTO TAB_ITE_VND (CM_COD_ITE_VND, CM_COD_VND, CM_COD_EST, CM_QTD_ITE) VALUES (500, 30, -1, 1)"));
    Executa(b, s("INSERT INTO TAB_ITE_VND (CM_COD_ITE_VND, CM_COD_VND, CM_COD_EST, CM_QTD_ITE) VALUES (501, 30, -1, 1)"));
    int chave = 0;
    for (auto [os, vnd, pk] : std::initializer_list<std::tuple<int, int, int>>{{-1, 30, 500}, {-1, 30, 501}, {101, -1, 500}})
        Executa(b, s("INSERT INTO TAB_SOLI_ESTOQUE (CM_COD_SOLI_ESTOQUE, CM_COD_OS, CM_COD_VND, CM_COD_PK, CM_TIPO) "
                     "VALUES (?, ?, ?, ?, 'SOLICITADO')"),
                {++chave, os, vnd, pk});
    Executa(b, s("DELETE FROM TAB_ITE_VND WHERE CM_COD_ITE_VND = 500"));
    EXPECT_EQ(Linhas(b, s("SELECT CM_COD_OS, CM_COD_VND, CM_COD_PK FROM TAB_SOLI_ESTOQUE ORDER BY CM_COD_SOLI_ESTOQUE")),
              (QStringList{s("-1|30|501"), s("101|-1|500")}));
}

// The "..." beside the printable remarks: the remark chosen in the register replaces them and is
// saved with the order.
TEST_F(SolicitacaoEstoqueOsJanela, ObservacaoPadraoEscolhidaNaOs)
{
    Executa(b, s("INSERT INTO TAB_CAD_OBS_OS (CM_COD_OBS, CM_DES_OBS) VALUES (1, 'LAVAR O CARRO')"));
    Executa(b, s("INSERT INTO TAB_CAD_OBS_OS (CM_COD_OBS, CM_DES_OBS) VALUES (2, 'GARANTIA DE 90 DIAS')"));
    abre();
    frm->MemoObsImp->setPlainText(s("TEXTO ANTIGO"));
    QuandoAbrir<TFrmCadObsOS>([](TFrmCadObsOS* d) {
        EXPECT_EQ(d->windowTitle(), s("CADASTRO DE OBSERVAÇÕES"));
        ASSERT_EQ(d->GrdObs->rowCount(), 2);
        d->GrdObs->setCurrentCell(1, 0);
        d->BtnSelecionar->click();
    });
    frm->BtnObsPadrao->click();
    EXPECT_EQ(frm->MemoObsImp->toPlainText(), s("GARANTIA DE 90 DIAS"));
    frm->BtnSalvar->click();
    EXPECT_EQ(b.Valor(s("SELECT CM_OBS_IMP FROM TAB_CAD_OS WHERE CM_COD_OS = 101")).toString(), s("GARANTIA DE 90 DIAS"));
}

// In the register: a blank remark is refused, one typed over lines is kept as one line and handed
// back even when the register is closed without "Selecionar"; "Apagar" asks first. The text is
// typed in the edit window "Nova Observação" that "Novo" and "Alterar" open.
TEST_F(SolicitacaoEstoqueOsJanela, CadastroDeObservacoes)
{
    // The next edit window gets the text typed over what it shows and "Salvar"; one that refuses
    // and stays open is left by "Cancelar".
    const auto digitaNaNova = [](const QString& texto) {
        QuandoAbrir<TFrmNovaObsOS>([texto](TFrmNovaObsOS* n) {
            n->EdtObs->selectAll();
            n->EdtObs->insertPlainText(texto);
            n->BitBtn1->click();
            if (n->isVisible())
                n->BitBtn2->click();
        });
    };
    abre();
    QuandoAbrir<TFrmCadObsOS>([&](TFrmCadObsOS* d) {
        d->BtnSelecionar->click();
        EXPECT_TRUE(Disse(b.msg, s("Nenhuma observação selecionada.")));
        digitaNaNova(s("   "));
        d->BtnNovo->click();
        EXPECT_TRUE(Disse(b.msg, s("A observação deve ser informada.")));
        EXPECT_EQ(d->GrdObs->rowCount(), 0);
        digitaNaNova(s("TROCAR ÓLEO\nEM 5000 KM\r\nVOLTAR"));
        d->BtnNovo->click();
        ASSERT_EQ(d->GrdObs->rowCount(), 1);
        d->reject();
    });
    frm->BtnObsPadrao->click();
    EXPECT_EQ(Linhas(b, s("SELECT CM_DES_OBS FROM TAB_CAD_OBS_OS")), QStringList{s("TROCAR ÓLEO, EM 5000 KM, VOLTAR")});
    EXPECT_EQ(frm->MemoObsImp->toPlainText(), s("TROCAR ÓLEO, EM 5000 KM, VOLTAR"));

    QuandoAbrir<TFrmCadObsOS>([&](TFrmCadObsOS* d) {
        d->GrdObs->setCurrentCell(0, 0);
        digitaNaNova(QString(300, QLatin1Char('X'))); // the edit takes 245
        d->BtnAlterar->click();
        EXPECT_EQ(b.Valor(s("SELECT CHAR_LENGTH(CM_DES_OBS) FROM TAB_CAD_OBS_OS")).toInt(), 245);
        b.msg.respostas = {false};
        d->BtnApagar->click();
        EXPECT_EQ(d->GrdObs->rowCount(), 1);
        d->GrdObs->setCurrentCell(0, 0);
        b.msg.respostas = {true};
        d->BtnApagar->click();
        EXPECT_TRUE(Disse(b.msg, s("Observação apagada com sucesso.")));
        EXPECT_EQ(d->GrdObs->rowCount(), 0);
        d->reject();
    });
    frm->BtnObsPadrao->click();
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_CAD_OBS_OS")).toInt(), 0);
}

} // namespace
