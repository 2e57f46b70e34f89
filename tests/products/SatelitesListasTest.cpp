// The three small lists the product register keeps beside each product: supplier codes, equivalent
// codes and purchase unit conversions. Their save checks in order, the repetition rules (a row's
// own key never counts against it), the refusal while the product has no key, deleting after the
// question, the question before the register leaves the product, and the conversion's M/D rule.
#include "products/CodigosFornec.h"
#include "products/Conversoes.h"
#include "products/Equivalentes.h"
#include "products/PainelConversoes.h"
#include "products/PainelCodigosFornec.h"
#include "products/PainelEquivalentes.h"
#include "ui/Cadastro.h"
#include "core/Utf8.h"
#include "suppliers/Fornecedores.h"
#include "support/Ambiente.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>
#include <QSqlQuery>

#include <gtest/gtest.h>

namespace {

class SatelitesListas : public ::testing::Test {
protected:
    TTesteBanco b;
    void SetUp() override
    {
        b.Sql(s("INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_DES_PROD, CM_DESTINACAO) VALUES (501, 'FILTRO DE OLEO', 'VENDA')"));
        b.Sql(s("INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_DES_PROD, CM_DESTINACAO) VALUES (502, 'VELA', 'VENDA')"));
        b.Sql(s("INSERT INTO TAB_CAD_FOR (CM_COD_FOR, CM_RAZ_SOC) VALUES (10, 'DISTRIBUIDORA SUL')"));
        b.Sql(s("INSERT INTO TAB_CAD_FOR (CM_COD_FOR, CM_RAZ_SOC) VALUES (11, 'AUTOPEÇAS NORTE')"));
    }
    int conta(const QString& sql) { return b.Valor(sql).toInt(); }
    QString ultima() const { return b.msg.ditas.isEmpty() ? QString() : b.msg.ditas.last().texto; }
};

// ---- supplier codes ---------------------------------------------------------------------------

TEST_F(SatelitesListas, CodigoDeFornecedorNovoPedeOFornecedorEGravaEmMaiusculas)
{
    TCodigosFornec c(*b.dm);
    int escolhido = 10;
    int aberturas = 0;
    c.SelecionaFornecedor = [&] {
        ++aberturas;
        return std::optional<TFornecedorEscolhido>(TFornecedorEscolhido{escolhido, QString()});
    };
    c.Carrega(501);
    ASSERT_TRUE(c.Novo());
    EXPECT_EQ(aberturas, 1); // the picker opens with the new row
    EXPECT_EQ(c.Cadastro().Valor(s("CM_COD_FOR")).toInt(), 10);
    EXPECT_EQ(c.NomeFornecedor(c.Cadastro().Atual()), s("DISTRIBUIDORA SUL"));
    // A supplier without a code: refused, the row kept and the code column pointed at.
    EXPECT_FALSE(c.Salva());
    EXPECT_EQ(ultima(), s("O código do produto deve ser informado."));
    EXPECT_EQ(c.CampoRecusado(), s("CM_COD_PROD"));
    EXPECT_TRUE(c.Pendente());
    c.Cadastro().DefineValor(s("CM_COD_PROD"), s("ab-123"));
    ASSERT_TRUE(c.Salva());
    QSqlQuery q(b.dm->DBAUTO());
    ASSERT_TRUE(q.exec(s("SELECT CM_COD_EST, CM_COD_FOR, CM_COD_PROD, CM_ULT_VALOR, CM_ULT_CMP FROM TAB_FOR_NEC_PROD")) && q.next());
    EXPECT_EQ(q.value(0).toInt(), 501);
    EXPECT_EQ(q.value(1).toInt(), 10);
    EXPECT_EQ(q.value(2).toString(), s("AB-123"));
    EXPECT_EQ(q.value(3).toDouble(), 0.0);
    EXPECT_EQ(q.value(4).toDate(), b.dm->DataServidor());
}

TEST_F(SatelitesListas, FornecedorRepetidoNoMesmoProdutoRecusadoAoSalvarNaoAoEscolher)
{
    b.Sql(s("INSERT INTO TAB_FOR_NEC_PROD (CM_COD_FOR_PROD, CM_COD_EST, CM_COD_FOR, CM_COD_PROD) VALUES (1, 501, 10, 'X1')"));
    // The same supplier and code on another product is no repetition.
    b.Sql(s("INSERT INTO TAB_FOR_NEC_PROD (CM_COD_FOR_PROD, CM_COD_EST, CM_COD_FOR, CM_COD_PROD) VALUES (2, 502, 11, 'X1')"));
    TCodigosFornec c(*b.dm);
    int escolhido = 10;
    c.SelecionaFornecedor = [&] { return std::optional<TFornecedorEscolhido>(TFornecedorEscolhido{escolhido, QString()}); };
    c.Carrega(501);
    ASSERT_TRUE(c.Novo()); // picking the supplier already listed is accepted
    c.Cadastro().DefineValor(s("CM_COD_PROD"), s("X2"));
    EXPECT_FALSE(c.Salva());
    EXPECT_EQ(ultima(), s("Esse fornecedor já foi informado na lista. Não é possível repetir o fornecedor na relação de códigos de um produto."));
    escolhido = 11;
    ASSERT_TRUE(c.AlteraFornecedor());
    ASSERT_TRUE(c.Salva());
    // Editing the code of a stored row, its supplier unchanged, saves.
    ASSERT_TRUE(c.Cadastro().Posiciona(0));
    c.Cadastro().DefineValor(s("CM_COD_PROD"), s("x1-novo"));
    EXPECT_TRUE(c.Salva());
    EXPECT_EQ(b.Valor(s("SELECT CM_COD_PROD FROM TAB_FOR_NEC_PROD WHERE CM_COD_FOR_PROD = 1")).toString(), s("X1-NOVO"));
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_FOR_NEC_PROD WHERE CM_COD_EST = 501")), 2);
}

TEST_F(SatelitesListas, CodigoSemFornecedorRecusadoENomeDoFornecedorNaGrade)
{
    TCodigosFornec c(*b.dm);
    c.SelecionaFornecedor = [] { return std::optional<TFornecedorEscolhido>(); }; // picker cancelled
    c.Carrega(501);
    ASSERT_TRUE(c.Novo());
    EXPECT_EQ(c.NomeFornecedor(c.Cadastro().Atual()), s("Duplo click na grade para selecionar o Fornecedor"));
    c.Cadastro().DefineValor(s("CM_COD_PROD"), s("Y"));
    EXPECT_FALSE(c.Salva());
    EXPECT_EQ(ultima(), s("O fornecedor deve ser selecionado."));
    c.Cancela();
    // A supplier that no longer exists shows an empty name.
    b.Sql(s("INSERT INTO TAB_FOR_NEC_PROD (CM_COD_FOR_PROD, CM_COD_EST, CM_COD_FOR, CM_COD_PROD) VALUES (7, 501, 99, 'Z')"));
    c.Carrega(501);
    EXPECT_EQ(c.NomeFornecedor(0), QString());
}

TEST_F(SatelitesListas, ApagarCodigoDeFornecedorSoDepoisDoSim)
{
    TCodigosFornec c(*b.dm);
    c.Carrega(501);
    EXPECT_FALSE(c.Apaga());
    EXPECT_FALSE(c.AlteraFornecedor());
    EXPECT_EQ(b.msg.Textos(), (QStringList{s("Nenhum código de fornecedor selecionado para ser apagado."),
                                           s("Nenhum código de fornecedor selecionado para selecionar/alterar o fornecedor.")}));
    b.Sql(s("INSERT INTO TAB_FOR_NEC_PROD (CM_COD_FOR_PROD, CM_COD_EST, CM_COD_FOR, CM_COD_PROD) VALUES (1, 501, 10, 'X1')"));
    c.Carrega(501);
    b.msg.ditas.clear();
    b.msg.respostas = {false, true};
    EXPECT_FALSE(c.Apaga());
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_FOR_NEC_PROD")), 1);
    EXPECT_TRUE(c.Apaga());
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_FOR_NEC_PROD")), 0);
    ASSERT_EQ(b.msg.ditas.size(), 3);
    EXPECT_EQ(b.msg.ditas.at(0).texto, s("Deseja apagar esse código de fornecedor?"));
    EXPECT_EQ(b.msg.ditas.at(2).texto, s("O código de fornecedor foi apagado com sucesso."));
    EXPECT_EQ(b.msg.ditas.at(2).titulo, s("Informação"));
}

TEST_F(SatelitesListas, UltimoValorAlteradoPedeConfirmacaoParaZero)
{
    b.Sql(s("INSERT INTO TAB_FOR_NEC_PROD (CM_COD_FOR_PROD, CM_COD_EST, CM_COD_FOR, CM_COD_PROD, CM_ULT_VALOR) VALUES (1, 501, 10, 'X1', 12.5)"));
    TCodigosFornec c(*b.dm);
    c.Carrega(501);
    ASSERT_TRUE(b.dm->TemAutorizacao(238));
    b.msg.valores = {0.0, 0.0, 33.9};
    b.msg.respostas = {false, true};
    EXPECT_FALSE(c.AlteraValor()); // 0 and No: nothing
    EXPECT_DOUBLE_EQ(b.Valor(s("SELECT CM_ULT_VALOR FROM TAB_FOR_NEC_PROD")).toDouble(), 12.5);
    EXPECT_TRUE(c.AlteraValor()); // 0 and Yes
    EXPECT_DOUBLE_EQ(b.Valor(s("SELECT CM_ULT_VALOR FROM TAB_FOR_NEC_PROD")).toDouble(), 0.0);
    EXPECT_TRUE(c.AlteraValor()); // above 0: stored at once
    EXPECT_DOUBLE_EQ(b.Valor(s("SELECT CM_ULT_VALOR FROM TAB_FOR_NEC_PROD")).toDouble(), 33.9);
    EXPECT_EQ(b.msg.Textos().count(s("Deseja atualizar o valor com R$0,00?")), 2);
    // The prompt left with Esc: no question, the value stays.
    b.msg.ditas.clear();
    b.msg.valores.clear();
    b.msg.respostas = {true};
    EXPECT_FALSE(c.AlteraValor());
    EXPECT_DOUBLE_EQ(b.Valor(s("SELECT CM_ULT_VALOR FROM TAB_FOR_NEC_PROD")).toDouble(), 33.9);
    ASSERT_EQ(b.msg.ditas.size(), 1);
    EXPECT_EQ(b.msg.ditas.first().titulo, s("INFORME O VALOR"));
}

// ---- no product, or one not saved yet: every list refuses a row ---------------------------------

TEST_F(SatelitesListas, ListasRecusamLinhaSemProdutoGravado)
{
    struct Caso {
        const char* lista;
        int iCodEst;
        bool bInserindo;
        const char* mensagem;
    };
    const char* fornec = "Nenhum produto selecionado. Necessário um produto selecionado antes de criar um código de fornecedor.";
    const char* eqv = "Só é possível definir Códigos equivalentes para produtos cadastrados!";
    const char* conv = "Nenhum produto selecionado. Necessário um produto selecionado antes de criar uma conversão.";
    const Caso casos[] = {
        {"fornec", 0, false, fornec}, {"fornec", 501, true, fornec}, {"eqv", 0, false, eqv},
        {"eqv", 501, true, eqv},      {"conv", 0, false, conv},      {"conv", 501, true, conv},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(std::string(k.lista) + " " + std::to_string(k.iCodEst));
        b.msg.ditas.clear();
        const bool inserindo = k.bInserindo;
        bool ok = true;
        if (QByteArray(k.lista) == "fornec") {
            TCodigosFornec c(*b.dm);
            c.ProdutoEmInsercao = [=] { return inserindo; };
            c.SelecionaFornecedor = [] { return std::optional<TFornecedorEscolhido>(); }; // closed with nothing chosen
            c.Carrega(k.iCodEst);
            ok = c.Novo();
        } else if (QByteArray(k.lista) == "eqv") {
            TEquivalentes c(*b.dm);
            c.ProdutoEmInsercao = [=] { return inserindo; };
            c.Carrega(k.iCodEst);
            ok = c.Novo();
        } else {
            TConversoes c(*b.dm);
            c.ProdutoEmInsercao = [=] { return inserindo; };
            c.Carrega(k.iCodEst);
            ok = c.Novo();
        }
        EXPECT_FALSE(ok);
        ASSERT_EQ(b.msg.ditas.size(), 1);
        EXPECT_EQ(b.msg.ditas.at(0).texto, s(k.mensagem));
        EXPECT_EQ(b.msg.ditas.at(0).titulo, s("Aviso"));
    }
    EXPECT_EQ(conta(s("SELECT (SELECT COUNT(*) FROM TAB_FOR_NEC_PROD) + (SELECT COUNT(*) FROM TAB_COD_EQV_PROD) + "
                      "(SELECT COUNT(*) FROM TAB_PROD_CONV) FROM RDB$DATABASE")),
              0);
}

// ---- equivalent codes -------------------------------------------------------------------------

TEST_F(SatelitesListas, CodigoEquivalenteSoAZMaiusculasERepeticaoNoMesmoProduto)
{
    EXPECT_EQ(TEquivalentes::MaiusculasAZ(s("abç-1é z")), s("ABç-1é Z"));
    b.Sql(s("INSERT INTO TAB_COD_EQV_PROD (CM_COD_CTR_EQV, CM_COD_EST, CM_COD_EQV) VALUES (1, 502, 'K-9')"));
    TEquivalentes e(*b.dm);
    e.Carrega(501);
    ASSERT_TRUE(e.Novo());
    e.Cadastro().DefineValor(s("CM_COD_EQV"), s("   "));
    EXPECT_FALSE(e.Salva());
    EXPECT_EQ(ultima(), s("O Código Equivalente deve ser preenchida."));
    e.Cadastro().DefineValor(s("CM_COD_EQV"), s("k-9")); // another product's code may repeat here
    ASSERT_TRUE(e.Salva());
    ASSERT_TRUE(e.Novo());
    e.Cadastro().DefineValor(s("CM_COD_EQV"), s("K-9"));
    EXPECT_FALSE(e.Salva());
    EXPECT_EQ(ultima(), s("Código Equivalente repetido.\rO Código Equivalente não pode repetir para o mesmo produto."));
    e.Cancela();
    // Saving a stored code unchanged is no repetition of itself.
    ASSERT_TRUE(e.Cadastro().Posiciona(0));
    e.Cadastro().DefineValor(s("CM_COD_EQV"), s("K-9"));
    EXPECT_TRUE(e.Salva());
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_COD_EQV_PROD WHERE CM_COD_EST = 501 AND CM_COD_EQV = 'K-9'")), 1);
}

TEST_F(SatelitesListas, CodigoEquivalenteExcluidoDepoisDaPergunta)
{
    TEquivalentes e(*b.dm);
    e.Carrega(501);
    EXPECT_FALSE(e.Exclui());
    EXPECT_EQ(ultima(), s("Nenhum Código Equivalente selecionado para ser excluído"));
    b.Sql(s("INSERT INTO TAB_COD_EQV_PROD (CM_COD_CTR_EQV, CM_COD_EST, CM_COD_EQV) VALUES (1, 501, 'K-9')"));
    e.Carrega(501);
    b.msg.respostas = {false, true};
    EXPECT_FALSE(e.Exclui());
    EXPECT_TRUE(e.Exclui());
    EXPECT_EQ(ultima(), s("O Código Equivalente foi excluído com sucesso."));
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_COD_EQV_PROD")), 0);
}

// ---- conversions --------------------------------------------------------------------------------

TEST_F(SatelitesListas, ConversaoRecusadaPorUnidadeFatorQuantidadeOuRepeticao)
{
    b.Sql(s("INSERT INTO TAB_PROD_CONV (CM_COD_CONV, CM_COD_EST, CM_UNI_DAD_CMP, CM_FAT_CONV, CM_QTD_CONV) VALUES (1, 501, 'CX', 'M', 12)"));
    b.Sql(s("INSERT INTO TAB_PROD_CONV (CM_COD_CONV, CM_COD_EST, CM_UNI_DAD_CMP, CM_FAT_CONV, CM_QTD_CONV) VALUES (2, 502, 'PC', 'M', 2)"));
    struct Caso {
        const char* unidade;
        const char* fator;
        const char* qtd;
        const char* mensagem; // empty: saved
    };
    const Caso casos[] = {
        {"c", "M", "2", "A unidade de entrada deve possuir no mínimo 2 caracteres."},
        {" K", "M", "2", "A unidade de entrada deve possuir no mínimo 2 caracteres."},
        {"PT", "M", "0", "A coluna: POR - deve ser informada com um valor maior que zero."},
        {"PT", "D", "-3", "A coluna: POR - deve ser informada com um valor maior que zero."},
        {"PT", "X", "3", "O fator de conversão deve ser Multiplicar ou Dividir."},
        {"cx", "D", "6", "Já existe uma conversão cadastrada com essa unidade de entrada."},
        {"pc", "Dividir", "2,5", ""}, // another product's unit; lower case stored as capitals
    };
    TConversoes c(*b.dm);
    c.Carrega(501);
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.unidade);
        b.msg.ditas.clear();
        c.Cancela();
        ASSERT_TRUE(c.Novo());
        EXPECT_EQ(c.Cadastro().Valor(s("CM_FAT_CONV")).toString(), s("M"));
        EXPECT_EQ(c.Cadastro().Valor(s("CM_QTD_CONV")).toDouble(), 1.0);
        c.Cadastro().DefineValor(s("CM_UNI_DAD_CMP"), s(k.unidade));
        c.Cadastro().DefineValor(s("CM_FAT_CONV"), s(k.fator));
        c.Cadastro().DefineValor(s("CM_QTD_CONV"), s(k.qtd));
        const bool salvou = c.Salva();
        EXPECT_EQ(salvou, *k.mensagem == 0);
        if (*k.mensagem) {
            EXPECT_EQ(ultima(), s(k.mensagem));
            EXPECT_TRUE(c.Pendente());
        }
    }
    QSqlQuery q(b.dm->DBAUTO());
    ASSERT_TRUE(q.exec(s("SELECT CM_UNI_DAD_CMP, CM_FAT_CONV, CM_QTD_CONV FROM TAB_PROD_CONV WHERE CM_COD_EST = 501 ORDER BY CM_COD_CONV")));
    ASSERT_TRUE(q.next() && q.next());
    EXPECT_EQ(q.value(0).toString(), s("PC"));
    EXPECT_EQ(q.value(1).toString(), s("D"));
    EXPECT_DOUBLE_EQ(q.value(2).toDouble(), 2.5);
    // The stored row edited with its own unit is no repetition.
    ASSERT_TRUE(c.Cadastro().Posiciona(0));
    c.Cadastro().DefineValor(s("CM_QTD_CONV"), 24);
    EXPECT_TRUE(c.Salva());
}

TEST_F(SatelitesListas, QuantidadeConvertidaMultiplicaOuDivideEUnidadeSemLinhaFicaIgual)
{
    b.Sql(s("INSERT INTO TAB_PROD_CONV (CM_COD_CONV, CM_COD_EST, CM_UNI_DAD_CMP, CM_FAT_CONV, CM_QTD_CONV) VALUES (1, 501, 'CX', 'M', 12)"));
    b.Sql(s("INSERT INTO TAB_PROD_CONV (CM_COD_CONV, CM_COD_EST, CM_UNI_DAD_CMP, CM_FAT_CONV, CM_QTD_CONV) VALUES (2, 501, 'ML', 'D', 1000)"));
    struct Caso {
        const char* unidade;
        double qtd, esperado;
    };
    for (const Caso& k : {Caso{"CX", 3, 36}, Caso{"cx", 0.5, 6}, Caso{"ML", 2500, 2.5}, Caso{"UN", 7, 7}}) {
        SCOPED_TRACE(k.unidade);
        EXPECT_DOUBLE_EQ(TConversoes::QuantidadeConvertida(*b.dm, 501, s(k.unidade), k.qtd), k.esperado);
    }
    EXPECT_DOUBLE_EQ(TConversoes::QuantidadeConvertida(*b.dm, 502, s("CX"), 3), 3); // another product's rows
}

// ---- leaving the product ------------------------------------------------------------------------

TEST_F(SatelitesListas, VerificaSalvarPerguntaESimRecusadoSegura)
{
    TConversoes c(*b.dm);
    c.Carrega(501);
    EXPECT_TRUE(c.VerificaSalvar()); // nothing pending: nothing asked
    ASSERT_TRUE(c.Novo());
    c.Cadastro().DefineValor(s("CM_UNI_DAD_CMP"), s("C"));
    b.msg.respostas = {true, false};
    EXPECT_FALSE(c.VerificaSalvar()); // Yes, and the save refused: the move stops
    EXPECT_TRUE(c.Pendente());
    EXPECT_TRUE(c.VerificaSalvar()); // No: the row dropped
    EXPECT_FALSE(c.Pendente());
    EXPECT_EQ(b.msg.Textos(), (QStringList{s("Deseja salvar as alterações no cadastro de conversões do produto?"),
                                           s("A unidade de entrada deve possuir no mínimo 2 caracteres."),
                                           s("Deseja salvar as alterações no cadastro de conversões do produto?")}));
    TCodigosFornec f(*b.dm);
    f.SelecionaFornecedor = [] { return std::optional<TFornecedorEscolhido>(TFornecedorEscolhido{10, s("DISTRIBUIDORA SUL")}); };
    f.Carrega(501);
    ASSERT_TRUE(f.Novo());
    f.Cadastro().DefineValor(s("CM_COD_PROD"), s("A1"));
    b.msg.ditas.clear();
    b.msg.respostas = {true};
    EXPECT_TRUE(f.VerificaSalvar());
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Deseja salvar as alterações no cadastro de códigos de fornecedor do produto?")});
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_FOR_NEC_PROD")), 1);
}

// ---- the panels, driven by name ------------------------------------------------------------------

TEST_F(SatelitesListas, PainelDeConversoesBotoesSeguemOEstadoDaLista)
{
    TPainelConversoes p(*b.dm);
    p.Carrega(501);
    auto* novo = p.findChild<QPushButton*>(s("btnNovoConv"));
    auto* salvar = p.findChild<QPushButton*>(s("BtnSalvaConv"));
    auto* cancelar = p.findChild<QPushButton*>(s("btnCancelConv"));
    auto* apagar = p.findChild<QPushButton*>(s("BtnApagaConv"));
    auto* modelo = p.findChild<TModeloListaProduto*>(s("QryFatorConv"));
    ASSERT_TRUE(novo && salvar && cancelar && apagar && modelo);
    EXPECT_TRUE(novo->isEnabled() && apagar->isEnabled());
    EXPECT_FALSE(salvar->isEnabled() || cancelar->isEnabled());
    novo->click();
    EXPECT_FALSE(novo->isEnabled() || apagar->isEnabled());
    EXPECT_TRUE(salvar->isEnabled() && cancelar->isEnabled());
    EXPECT_TRUE(p.Pendente());
    EXPECT_EQ(modelo->index(0, 1).data().toString(), s("Multiplicar"));
    ASSERT_TRUE(modelo->setData(modelo->index(0, 0), s("cx")));
    ASSERT_TRUE(modelo->setData(modelo->index(0, 1), s("Dividir")));
    ASSERT_TRUE(modelo->setData(modelo->index(0, 2), s("10")));
    salvar->click();
    EXPECT_FALSE(p.Pendente());
    EXPECT_TRUE(novo->isEnabled());
    EXPECT_EQ(b.Valor(s("SELECT CM_UNI_DAD_CMP || CM_FAT_CONV FROM TAB_PROD_CONV WHERE CM_COD_EST = 501")).toString(), s("CXD"));
    EXPECT_EQ(modelo->index(0, 2).data().toString(), s("10,00"));
}

TEST_F(SatelitesListas, PainelDeFornecedoresMostraOTextoFixoEONomeDoFornecedor)
{
    b.Sql(s("INSERT INTO TAB_FOR_NEC_PROD (CM_COD_FOR_PROD, CM_COD_EST, CM_COD_FOR, CM_COD_PROD, CM_ULT_VALOR, CM_ULT_CMP) "
            "VALUES (1, 501, 11, 'X1', 1234.5, '2024-03-05')"));
    TPainelCodigosFornec p(*b.dm);
    p.Carrega(501);
    auto* modelo = p.findChild<TModeloListaProduto*>(s("QryCodsFor"));
    ASSERT_TRUE(modelo);
    EXPECT_EQ(modelo->index(0, 1).data().toString(), s("AUTOPEÇAS NORTE"));
    EXPECT_EQ(modelo->index(0, 2).data().toString(), s("1.234,50"));
    EXPECT_EQ(modelo->index(0, 3).data().toString(), s("05/03/2024"));
    EXPECT_FALSE(modelo->flags(modelo->index(0, 1)) & Qt::ItemIsEditable);
    EXPECT_TRUE(modelo->flags(modelo->index(0, 0)) & Qt::ItemIsEditable);
    EXPECT_TRUE(p.findChild<QWidget*>(s("LblUltimaCompra")));
}

TEST_F(SatelitesListas, PainelDeEquivalentesDigitaAZEmMaiusculasEGrava)
{
    TPainelEquivalentes p(*b.dm);
    p.Carrega(501);
    auto* grade = p.findChild<TGradeCadastro*>(s("dbGridCodEqv"));
    auto* modelo = p.findChild<TModeloListaProduto*>(s("QryCodEqv"));
    auto* salvar = p.findChild<QPushButton*>(s("btnSalvaCodEqv"));
    ASSERT_TRUE(grade && modelo && salvar);
    EXPECT_FALSE(salvar->isEnabled());
    p.findChild<QPushButton*>(s("btnNovoCodEqv"))->click();
    EXPECT_TRUE(salvar->isEnabled());
    // The cell's editor turns a to z into capitals as they are typed; ç and é stay.
    std::unique_ptr<QWidget> editor(grade->itemDelegateForColumn(0)->createEditor(grade->viewport(), {}, modelo->index(0, 0)));
    auto* edt = qobject_cast<QLineEdit*>(editor.get());
    ASSERT_TRUE(edt);
    QTest::keyClicks(edt, s("ab"));
    for (const QString& c : {s("ç"), s("é")}) {
        QKeyEvent tecla(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, c);
        QApplication::sendEvent(edt, &tecla);
    }
    QTest::keyClicks(edt, s("-1"));
    EXPECT_EQ(edt->text(), s("ABçé-1"));
    ASSERT_TRUE(modelo->setData(modelo->index(0, 0), s("xyç")));
    salvar->click();
    EXPECT_FALSE(p.Pendente());
    EXPECT_EQ(b.Valor(s("SELECT CM_COD_EQV FROM TAB_COD_EQV_PROD WHERE CM_COD_EST = 501")).toString(), s("XYç"));
}

} // namespace
