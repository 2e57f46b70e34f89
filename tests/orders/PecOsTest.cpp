// Product lines of a service order on a real database: the checks of a line's save (units and
// decimals, rights, negative prices, the link to the register, the correction freeze), the stock
// warning, merging a repeated product, net values after the product discount, repricing by the
// price table, the search box and the finder's pick list.
#include "orders/PecOs.h"
#include "orders/Os.h"
#include "ui/ModeloConsulta.h"
#include "core/Utf8.h"
#include "support/Ambiente.h"

#include <QDialog>
#include <QSqlError>
#include <QSqlQuery>

#include <gtest/gtest.h>

#include <cmath>

namespace {

class PecOsTeste : public ::testing::Test {
public:
    TTesteBanco b;
    TOs os{*b.dm};
    std::unique_ptr<TPecOs> pc;
    // What the windows opened by class name were given.
    QStringList abertas;
    Janelas::Propriedades props;
    // What the finder stand-in hands back.
    QList<TProdutoEscolhido> escolhas;

    void SetUp() override
    {
        exec(s("INSERT INTO TAB_CAD_OS (CM_COD_OS, CM_TIP, CM_NUM_OS, CM_STA_TUS, CM_PLC_VEC, CM_VEC, CM_CTR_VEC, CM_TIP_VRJ, "
               "CM_VAL_PCS, CM_VAL_SVS, CM_DES_PC, CM_DES_SV, CM_VAL_DES, CM_VAL_TOT) "
               "VALUES (1, 'OS', 50, 'EM ABERTO', 'ABC1D23', 'GOL 1.0', 10, 'N', 0, 0, 0, 0, 0, 0)"));
        produto(10, "FILTRO DE OLEO", "UN", 25.50, 22.00, 100);
        produto(11, "FLUIDO DE FREIO", "LT", 30.00, 27.00, 100);
        produto(12, "FLUIDO RADIADOR", "LT", 18.00, 15.00, 100);
        abre();
    }

    void abre()
    {
        ASSERT_TRUE(os.Abre(1));
        pc = std::make_unique<TPecOs>(*b.dm, os);
        pc->AbreJanela = [this](const QString& classe, const Janelas::Propriedades& p) {
            abertas << classe;
            props = p;
            return Janelas::TResposta(QDialog::Accepted, QVariant::fromValue(escolhas));
        };
        pc->LeDireitos();
        pc->Abre();
    }

    QSqlQuery exec(const QString& sql, const QVariantList& valores = {})
    {
        QSqlQuery q(b.dm->DBAUTO());
        EXPECT_TRUE(q.prepare(sql)) << q.lastError().text().toStdString();
        for (const QVariant& v : valores)
            q.addBindValue(v);
        EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString() << " " << sql.toStdString();
        return q;
    }

    void produto(int cod, const char* des, const char* uni, double vnd, double vrj, double estoque,
                 const char* destinacao = "VENDA", const char* status = "AT")
    {
        exec(s("INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_DES_PROD, CM_UNI_DAD, CM_COD_AUT, CM_COD_FOR, CM_VAL_VND, CM_VAL_VRJ, "
               "CM_QTD_EST, CM_QTD_RSV, CM_QTD_DSP, CM_DESTINACAO, CM_STA_TUS) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?)"),
             {cod, s(des), s(uni), QStringLiteral("L%1").arg(cod), QStringLiteral("F%1").arg(cod), vnd, vrj, estoque, estoque,
              s(destinacao), s(status)});
    }

    void config(const char* coluna, const char* valor)
    {
        exec(s("UPDATE TAB_CON_FIG SET %1 = ?").arg(s(coluna)), {s(valor)});
    }

    // A signed-in user who lacks the screens given.
    void usuarioSem(std::initializer_list<int> telas)
    {
        exec(s("INSERT INTO TAB_CAD_USR (CM_COD_USR, CM_NOM_USR, CM_LOG_USR) VALUES (7, 'BALCAO', 'BALCAO')"));
        int chave = 100;
        for (int t : telas)
            exec(s("INSERT INTO TAB_CAD_PER (CM_COD_PER, CM_COD_USR, CM_COD_TEL, CM_PER_USR) VALUES (?, 7, ?, 1)"), {++chave, t});
        b.dm->iCodLogado = 7;
        pc->LeDireitos();
    }

    // A line typed in the grid and saved: quantity, unit, description, unit value, product key.
    bool digita(double qtd, const char* unidade, const char* desc, double valor, int est = -1)
    {
        EXPECT_TRUE(pc->Insere());
        pc->Define(s("CM_QTD_POS"), qtd);
        pc->Define(s("CM_UNI_PEC"), s(unidade));
        pc->Define(s("CM_DES_PEC"), s(desc));
        pc->Define(s("CM_VAL_UNI"), valor);
        pc->Define(s("CM_COD_EST"), est);
        return pc->Salva();
    }

    // The order's lines: quantity|unit value|total|net|description|unit|code|product.
    QStringList linhas()
    {
        QSqlQuery q = exec(s("SELECT CM_QTD_POS, CM_VAL_UNI, CM_VAL_TOT, CM_VAL_LIQ, CM_DES_PEC, CM_UNI_PEC, CM_COD_PEC, CM_COD_EST "
                             "FROM TAB_PEC_OS WHERE CM_COD_OS = 1 ORDER BY CM_COD_POS"));
        QStringList r;
        while (q.next()) {
            QStringList c;
            for (int i = 0; i < 4; ++i)
                c << QString::number(q.value(i).toDouble(), 'f', 2);
            for (int i = 4; i < 8; ++i)
                c << q.value(i).toString().trimmed();
            r << c.join(QLatin1Char('|'));
        }
        return r;
    }

    QStringList logs()
    {
        QSqlQuery q(b.dm->DBLOG());
        EXPECT_TRUE(q.exec(s("SELECT CM_TIPO, CM_DESCRICAO FROM TAB_LOG ORDER BY CM_COD_LOG")));
        QStringList r;
        while (q.next())
            r << q.value(0).toString() + s("|") + q.value(1).toString();
        return r;
    }

    QString ultima() const { return b.msg.ditas.isEmpty() ? QString() : b.msg.ditas.last().texto; }
    bool disse(const QString& texto) const { return b.msg.Textos().contains(texto); }
};

// ---- the checks of a save -------------------------------------------------------------------

TEST_F(PecOsTeste, QuantidadesComFracaoSoParaLitroMetroQuiloOuSemUnidade)
{
    struct Caso {
        double qtd;
        const char* unidade;
        bool salva;
        const char* aviso;   // empty: none
        double qtdDepois;    // the line's quantity after the save
    };
    const QString virgula = s("Utilize vírgula apenas para produtos com unidade LT(Litro) e MT(metro) e KG(Kilo); Registro não foi salvo.");
    const Caso casos[] = {
        {2, "UN", true, "", 2},
        {1.5, "UN", false, "virgula", 1},
        {1.5, "LT", true, "", 1.5},
        {2.5, "mt", true, "", 2.5},
        {0.5, "KG", true, "", 0.5},
        {1.25, "LT", false, "Digite apenas um número apos a vírgula, Registro não foi salvo", 1.25},
        {1.5, "", true, "", 1.5},
        {1.25, "", false, "Digite apenas um número apos a virgula.", 1.25},
        {3, "12", true, "Utilize a coluna: UNID - para informar a unidade do produto. Exemplo: CX - caixa, UN - Unidade.", 3},
        // Judged as typed, not as the column's two decimals would round it.
        {1.001, "UN", false, "virgula", 1},
        {1.001, "", false, "Digite apenas um número apos a virgula.", 1.001},
        {2.501, "LT", false, "Digite apenas um número apos a vírgula, Registro não foi salvo", 2.501},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.unidade) + " " + std::to_string(c.qtd));
        b.msg.ditas.clear();
        const int antes = linhas().size();
        EXPECT_EQ(digita(c.qtd, c.unidade, "PECA AVULSA", 10), c.salva);
        const QString esperado = QString::fromUtf8(c.aviso) == QLatin1String("virgula") ? virgula : s(c.aviso);
        if (esperado.isEmpty())
            EXPECT_TRUE(b.msg.ditas.isEmpty()) << ultima().toStdString();
        else
            EXPECT_EQ(ultima(), esperado);
        EXPECT_DOUBLE_EQ(pc->Valor(s("CM_QTD_POS")).toDouble(), c.qtdDepois);
        EXPECT_EQ(linhas().size(), antes + (c.salva ? 1 : 0));
        if (!c.salva) {
            EXPECT_EQ(pc->sCampoFoco, s("CM_QTD_POS"));
            pc->Cancela();
        }
    }
    // Units are kept in capitals, and a free line carries no code and product -1.
    EXPECT_EQ(linhas().at(2), s("2.50|10.00|25.00|25.00|PECA AVULSA|MT||-1"));
}

TEST_F(PecOsTeste, SemDireitosQuantidadeValorEDescricaoVoltam)
{
    ASSERT_TRUE(digita(2, "UN", "PASTILHA", 40));
    usuarioSem({82, 192, 83});
    const int pos = pc->Linhas().first().value("CM_COD_POS").toInt();

    ASSERT_TRUE(pc->Edita(pos));
    pc->Define(s("CM_QTD_POS"), 3.0);
    pc->Define(s("CM_VAL_UNI"), 35.0);
    pc->Define(s("CM_DES_PEC"), s("  "));
    ASSERT_TRUE(pc->Salva());
    EXPECT_TRUE(disse(s("Você não pode deixar a descrição do produto em branco (sem autorização para apagar produto). Nesse caso "
                        "utilize o botão direito do mouse e opte por excluir produto.")));
    EXPECT_TRUE(disse(s("Você não tem autorização para altera a quantidade dos produtos.")));
    EXPECT_TRUE(disse(s("Sem autorização para diminuir o valor do produto.")));
    // Nobody authorised in "Identifique-se", asked for 82 and then 192.
    ASSERT_EQ(b.msg.pedidosID.size(), 2);
    EXPECT_EQ(b.msg.pedidosID.at(0).iCodTel, 82);
    EXPECT_EQ(b.msg.pedidosID.at(1).iCodTel, 192);
    EXPECT_EQ(linhas(), QStringList{s("2.00|40.00|80.00|80.00|PASTILHA|UN||-1")});

    // Raising the value needs no right; deleting a line of a numbered order does.
    ASSERT_TRUE(pc->Edita(pos));
    pc->Define(s("CM_VAL_UNI"), 45.0);
    ASSERT_TRUE(pc->Salva());
    EXPECT_EQ(linhas(), QStringList{s("2.00|45.00|90.00|90.00|PASTILHA|UN||-1")});
    EXPECT_FALSE(pc->Exclui(pos));
    EXPECT_EQ(ultima(), s("Usuário utilizado não possui autorização para excluir produtos da OS."));
    EXPECT_EQ(linhas().size(), 1);
}

// A negative unit price is refused with a word, never stored as another price.
TEST_F(PecOsTeste, ValorUnitarioNegativoRecusado)
{
    EXPECT_FALSE(digita(2, "UN", "JUNTA", -50));
    EXPECT_EQ(ultima(), s("O valor unitário do produto não pode ser negativo."));
    EXPECT_TRUE(linhas().isEmpty());
}

TEST_F(PecOsTeste, LogDeProdutosIncluidosEExcluidos)
{
    b.dm->bLogProd = true;
    ASSERT_EQ(pc->IncluiItem(s("2"), 10), TPecOs::TInclusao::Incluido);
    ASSERT_TRUE(pc->Exclui(pc->Linhas().first().value("CM_COD_POS").toInt()));
    const QString texto = s("OS:50(Cod OS:1)/ Cod Interno: 10/Qtde2,00/Descr:FILTRO DE OLEO/Cod:F10");
    const QString todos = logs().join(s("\n"));
    EXPECT_TRUE(todos.contains(s("INCLUIU PROD NA OS")) && todos.contains(s("EXCLUIU PROD DA OS"))) << todos.toStdString();
    EXPECT_EQ(todos.count(texto), 2) << todos.toStdString();
}

TEST_F(PecOsTeste, DescricaoDiferenteDoCadastroPerguntaSeIguala)
{
    config("CM_CMP_BUS", "LOJA");
    b.msg.respostas = {true};
    ASSERT_TRUE(digita(1, "UN", "FILTRO OLEO GOL", 25.50, 10));
    EXPECT_EQ(b.msg.ditas.first().titulo, s("PERGUNTA"));
    EXPECT_EQ(linhas().last(), s("1.00|25.50|25.50|25.50|FILTRO DE OLEO|UN|L10|10"));

    // No unlinks the line, and its revision reminder goes with a notice.
    config("CM_CMP_BUS", "FAB");
    b.msg.ditas.clear();
    b.msg.respostas = {false};
    ASSERT_TRUE(pc->Insere());
    pc->Define(s("CM_QTD_POS"), 1.0);
    pc->Define(s("CM_UNI_PEC"), s("LT"));
    pc->Define(s("CM_DES_PEC"), s("FLUIDO DOT4"));
    pc->Define(s("CM_VAL_UNI"), 30.0);
    pc->Define(s("CM_COD_EST"), 11);
    pc->Define(s("CM_LMB_REV"), 180);
    ASSERT_TRUE(pc->Salva());
    EXPECT_EQ(ultima(), s("O campo LEMBRAR EM(DIAS) desse produto será zerado, desativando o lembrete de revisão."));
    EXPECT_EQ(linhas().last(), s("1.00|30.00|30.00|30.00|FLUIDO DOT4|LT||-1"));
    EXPECT_EQ(b.Valor(s("SELECT CM_LMB_REV FROM TAB_PEC_OS WHERE CM_DES_PEC = 'FLUIDO DOT4'")).toInt(), 0);
}

TEST_F(PecOsTeste, EmCorrecaoNadaDaLinhaMuda)
{
    ASSERT_TRUE(digita(2, "UN", "PASTILHA", 40));
    exec(s("UPDATE TAB_CAD_OS SET CM_STA_TUS = 'CORRIGINDO', CM_STA_TUS_OLD = 'CAIXA' WHERE CM_COD_OS = 1"));
    abre();
    const int pos = pc->Linhas().first().value("CM_COD_POS").toInt();
    ASSERT_TRUE(pc->Edita(pos));
    pc->Define(s("CM_QTD_POS"), 5.0);
    pc->Define(s("CM_DES_PEC"), s("PASTILHA DIANTEIRA"));
    ASSERT_TRUE(pc->Salva());
    EXPECT_TRUE(disse(s("Não é possível TROCAR O PRODUTO e/ou alterar QUANTIDADES, VALORES, DESCRIÇÕES, UNIDADES e CÓDIGOS com a "
                        "opção CORRIGIR. Nesse caso utilize a função de REABRIR.")));
    EXPECT_EQ(linhas(), QStringList{s("2.00|40.00|80.00|80.00|PASTILHA|UN||-1")});
    // No line is added or removed while correcting.
    b.msg.ditas.clear();
    EXPECT_FALSE(pc->Insere());
    EXPECT_FALSE(pc->Exclui(pos));
    EXPECT_TRUE(ultima().startsWith(s("A função CORRIGIR permite alterar")));
}

TEST_F(PecOsTeste, SemQuantidadeDisponivelVoltaAAnteriorOuZera)
{
    config("CM_TER_EST", "S");
    exec(s("UPDATE TAB_CAD_PROD SET CM_QTD_EST = 7, CM_QTD_DSP = 7 WHERE CM_COD_EST = 10"));
    ASSERT_TRUE(digita(2, "UN", "FILTRO DE OLEO", 25.50, 10));
    const int pos = pc->Linhas().first().value("CM_COD_POS").toInt();
    b.msg.ditas.clear();
    ASSERT_TRUE(pc->Edita(pos));
    pc->Define(s("CM_QTD_POS"), 10.0);
    ASSERT_TRUE(pc->Salva());
    EXPECT_EQ(b.msg.ditas.first().texto, s("A quantidade disponível em estoque não é suficiente.\rExistem apenas:\r7 disponível"));
    EXPECT_EQ(linhas(), QStringList{s("2.00|25.50|51.00|51.00|FILTRO DE OLEO|UN|F10|10")});

    // A new line that cannot be served drops to 0.
    exec(s("UPDATE TAB_CAD_PROD SET CM_QTD_EST = 3, CM_QTD_DSP = 3 WHERE CM_COD_EST = 11"));
    b.msg.ditas.clear();
    ASSERT_TRUE(digita(5, "LT", "FLUIDO DE FREIO", 30, 11));
    EXPECT_EQ(b.msg.ditas.first().texto, s("A quantidade disponível em estoque não é suficiente.\rExistem apenas:\r3 disponível"));
    EXPECT_EQ(linhas().last(), s("0.00|30.00|0.00|0.00|FLUIDO DE FREIO|LT|F11|11"));
}

// ---- merging, net values, repricing ----------------------------------------------------------

TEST_F(PecOsTeste, ProdutoRepetidoSomaNaPrimeiraLinha)
{
    config("CM_NAO_DUPLIC", "S");
    ASSERT_TRUE(digita(2, "LT", "FLUIDO DE FREIO", 30, 11));
    ASSERT_TRUE(digita(1.5, "LT", "FLUIDO DE FREIO", 28, 11));
    EXPECT_TRUE(disse(s("O programa está configurado para não aceitar duplicidade de produtos.\rSerá aumentada a quantidade do produto "
                        "e apagada a duplicidade. Atente para os valores!!!")));
    EXPECT_EQ(linhas(), QStringList{s("3.50|30.00|105.00|105.00|FLUIDO DE FREIO|LT|F11|11")});
    EXPECT_EQ(b.Valor(s("SELECT CM_VAL_PCS FROM TAB_CAD_OS WHERE CM_COD_OS = 1")).toDouble(), 105.0);

    // Units that take no fractions add the whole part.
    ASSERT_TRUE(digita(1, "UN", "FILTRO DE OLEO", 25.50, 10));
    ASSERT_TRUE(digita(2, "UN", "FILTRO DE OLEO", 25.50, 10));
    EXPECT_EQ(linhas().last(), s("3.00|25.50|76.50|76.50|FILTRO DE OLEO|UN|F10|10"));
    EXPECT_EQ(linhas().size(), 2);
}

TEST_F(PecOsTeste, MesclaQueFalhaNaoDeixaMetade)
{
    config("CM_NAO_DUPLIC", "S");
    ASSERT_TRUE(digita(2, "LT", "FLUIDO DE FREIO", 30, 11));
    // The removal of the emptied duplicate is refused by the engine.
    b.Sql(s("CREATE EXCEPTION E_TESTE_APAGA 'apagar recusado'"));
    b.Sql(s("CREATE TRIGGER TESTE_PEC_BD FOR TAB_PEC_OS BEFORE DELETE AS BEGIN EXCEPTION E_TESTE_APAGA; END"));
    ASSERT_TRUE(digita(1.5, "LT", "FLUIDO DE FREIO", 30, 11));
    bool bErro = false;
    for (const auto& d : b.msg.ditas)
        bErro = bErro || (d.tipo == TTipoMensagem::Erro && d.texto.contains(s("apagar recusado")));
    EXPECT_TRUE(bErro);
    // Neither grown nor emptied: both lines as they were saved.
    EXPECT_EQ(linhas(), (QStringList{s("2.00|30.00|60.00|60.00|FLUIDO DE FREIO|LT|F11|11"),
                                     s("1.50|30.00|45.00|45.00|FLUIDO DE FREIO|LT|F11|11")}));
}

TEST_F(PecOsTeste, DescontoDeProdutosRepartidoNosLiquidos)
{
    ASSERT_TRUE(digita(1, "UN", "PECA A", 100));
    ASSERT_TRUE(digita(2, "UN", "PECA B", 100));
    exec(s("UPDATE TAB_CAD_OS SET CM_DES_PC = 10 WHERE CM_COD_OS = 1"));
    pc->RecalcLiqPc();
    EXPECT_EQ(linhas(), (QStringList{s("1.00|100.00|100.00|96.67|PECA A|UN||-1"), s("2.00|100.00|200.00|193.33|PECA B|UN||-1")}));
    // The share follows the lines' own totals, even while the order's stored total is behind.
    exec(s("UPDATE TAB_CAD_OS SET CM_VAL_PCS = 0 WHERE CM_COD_OS = 1"));
    exec(s("UPDATE TAB_PEC_OS SET CM_VAL_LIQ = NULL WHERE CM_COD_OS = 1"));
    pc->RecalcLiqPc();
    EXPECT_EQ(linhas(), (QStringList{s("1.00|100.00|100.00|96.67|PECA A|UN||-1"), s("2.00|100.00|200.00|193.33|PECA B|UN||-1")}));
    // Without a product total there is nothing to spread: lines keep their totals (none here).
    exec(s("UPDATE TAB_PEC_OS SET CM_VAL_UNI = 0, CM_VAL_TOT = 0 WHERE CM_COD_OS = 1"));
    pc->RecalcLiqPc();
    EXPECT_EQ(linhas(), (QStringList{s("1.00|0.00|0.00|0.00|PECA A|UN||-1"), s("2.00|0.00|0.00|0.00|PECA B|UN||-1")}));
}

TEST_F(PecOsTeste, TabelaVenda2RecalculaLinhasCadastradas)
{
    ASSERT_EQ(pc->IncluiItem(s("2"), 10), TPecOs::TInclusao::Incluido);
    ASSERT_EQ(pc->IncluiItem(s("1,5"), 11), TPecOs::TInclusao::Incluido);
    ASSERT_TRUE(digita(1, "UN", "MAO DE OBRA AVULSA", 50));
    exec(s("UPDATE TAB_CAD_OS SET CM_DES_PC = 10 WHERE CM_COD_OS = 1"));
    // The table chosen in the window, not saved yet: the order's save reprices before it writes.
    ASSERT_TRUE(os.DefineCampo(s("CM_TIP_VRJ"), s("S")));
    pc->AtuValPc();
    // The net values share the discount by the repriced lines (134,50), not by the order's total
    // still stored (146): they add up to the new total less the discount.
    EXPECT_EQ(linhas(), (QStringList{s("2.00|22.00|44.00|40.73|FILTRO DE OLEO|UN|F10|10"),
                                     s("1.50|27.00|40.50|37.49|FLUIDO DE FREIO|LT|F11|11"),
                                     s("1.00|50.00|50.00|46.28|MAO DE OBRA AVULSA|UN||-1")}));
    EXPECT_DOUBLE_EQ(pc->PrecoVenda(12).Reais(), 15.0);
}

TEST_F(PecOsTeste, VendaDasListasEDaLinhaPelaTabelaDaOs)
{
    // No "Venda 2" price kept for this one.
    produto(13, "FLUIDO SEM VAREJO", "LT", 40.00, 0, 100);
    exec(s("UPDATE TAB_CAD_PROD SET CM_VAL_VRJ = NULL WHERE CM_COD_EST = 13"));
    struct Caso {
        const char* tabela;
        int produto;
        const char* descricao;
        double venda;
    };
    const Caso casos[] = {{"N", 11, "FLUIDO DE FREIO", 30.00},
                          {"N", 13, "FLUIDO SEM VAREJO", 40.00},
                          {"S", 11, "FLUIDO DE FREIO", 27.00},
                          {"S", 13, "FLUIDO SEM VAREJO", 0.00}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.tabela) + " " + std::to_string(c.produto));
        ASSERT_TRUE(os.DefineCampo(s("CM_TIP_VRJ"), s(c.tabela)));
        TModeloConsulta m;
        QString tipo = s("Loja");
        pc->ListaCodigos(m, tipo, QStringLiteral("L%1").arg(c.produto));
        ASSERT_EQ(m.rowCount(), 1);
        EXPECT_DOUBLE_EQ(m.Campo(0, s("VENDA")).toDouble(), c.venda);
        pc->ListaDescricoes(m, s(c.descricao));
        ASSERT_EQ(m.rowCount(), 1);
        EXPECT_DOUBLE_EQ(m.Campo(0, s("VENDA")).toDouble(), c.venda);
        // The line the product makes takes the price its list showed.
        exec(s("DELETE FROM TAB_PEC_OS"));
        pc->Abre();
        ASSERT_EQ(pc->IncluiItem(s("1"), c.produto), TPecOs::TInclusao::Incluido);
        ASSERT_EQ(linhas().size(), 1);
        EXPECT_EQ(linhas().first().section(QLatin1Char('|'), 1, 1), QString::number(c.venda, 'f', 2));
    }
}

// ---- search box and pick list -----------------------------------------------------------------

TEST_F(PecOsTeste, PesquisaComQuantidadeEAsterisco)
{
    produto(20, "FILTRO AR INATIVO", "UN", 10, 9, 5, "VENDA", "IN");
    produto(21, "FILTRO CABINE INSUMO", "UN", 10, 9, 5, "INSUMO");
    pc->Pesquisa(s("2 * FILTRO"));
    EXPECT_EQ(linhas(), QStringList{s("2.00|25.50|51.00|51.00|FILTRO DE OLEO|UN|F10|10")});
    EXPECT_EQ(pc->sCampoFoco, s("EdtPesq"));
    // The store code, bar code or start of the description; again adds to the same line.
    pc->Pesquisa(s("3*l10"));
    EXPECT_EQ(linhas(), QStringList{s("5.00|25.50|127.50|127.50|FILTRO DE OLEO|UN|F10|10")});

    pc->Pesquisa(s("*FILTRO"));
    EXPECT_EQ(ultima(), s("Ao usar o \"*\" você deverá digitar antes uma quantidade."));
    pc->Pesquisa(s("OLEO"));
    EXPECT_EQ(ultima(), s("Nenhum item encontrado."));
    pc->Pesquisa(s("QTDE * CODIGO"));
    EXPECT_EQ(ultima(), s("Nenhum item encontrado."));
    EXPECT_TRUE(abertas.isEmpty());
    EXPECT_EQ(linhas().size(), 1);
}

TEST_F(PecOsTeste, VariosAchadosAbremOLocalizadorESuasEscolhasEntram)
{
    escolhas = {{11, s("2")}, {12, s("1")}, {11, s("1,5")}};
    pc->Pesquisa(s("FL"));
    ASSERT_EQ(abertas, QStringList{s("TFrmPesqProdGeral")});
    QStringList dados;
    for (const auto& [nome, valor] : props)
        dados << QString::fromLatin1(nome) + QLatin1Char('=') + valor.toString();
    EXPECT_EQ(dados, (QStringList{s("sVec=GOL 1.0"), s("sPesq=FL"), s("iCodCtrVec=10"), s("bFiltraValor=true"),
                                  s("bFiltraDestinacao=true")}));
    // The repeated product grows its line.
    EXPECT_EQ(linhas(), (QStringList{s("3.50|30.00|105.00|105.00|FLUIDO DE FREIO|LT|F11|11"),
                                     s("1.00|18.00|18.00|18.00|FLUIDO RADIADOR|LT|F12|12")}));

    // An invalid quantity stops the list there.
    pc->AddItemLista({{10, s("1")}, {12, s("x")}, {12, s("4")}});
    EXPECT_EQ(ultima(), s("Quantidade inválida!"));
    EXPECT_EQ(linhas().size(), 3);
    EXPECT_EQ(linhas().at(1), s("1.00|18.00|18.00|18.00|FLUIDO RADIADOR|LT|F12|12"));
}

TEST_F(PecOsTeste, PedidoDeEstoqueSemAvisoComFaltaPerguntaSeContinua)
{
    exec(s("UPDATE TAB_CAD_PROD SET CM_QTD_EST = 1, CM_QTD_DSP = 1 WHERE CM_COD_EST = 10"));
    b.msg.respostas = {false};
    EXPECT_EQ(pc->IncluiItem(s("2"), 10), TPecOs::TInclusao::Recusado);
    EXPECT_EQ(ultima(), s("A quantidade disponível em estoque do produto:\rFILTRO DE OLEO não é suficiente.\rDeseja continuar?"));
    EXPECT_TRUE(linhas().isEmpty());
    config("CM_TER_EST", "S");
    EXPECT_EQ(pc->IncluiItem(s("2"), 10), TPecOs::TInclusao::Recusado);
    EXPECT_EQ(ultima(), s("A quantidade disponível em estoque do produto:\rFILTRO DE OLEO não é suficiente."));
    EXPECT_TRUE(linhas().isEmpty());
}

TEST_F(PecOsTeste, OsFechadaNaoRecebeLinhas)
{
    exec(s("UPDATE TAB_CAD_OS SET CM_STA_TUS = 'CAIXA' WHERE CM_COD_OS = 1"));
    EXPECT_FALSE(pc->Insere());
    EXPECT_EQ(pc->IncluiItem(s("1"), 10), TPecOs::TInclusao::Recusado);
    EXPECT_TRUE(linhas().isEmpty());
    EXPECT_TRUE(ultima().startsWith(s("Essa OS está marcada como: CAIXA")));
}

TEST_F(PecOsTeste, QuantidadePeloDialogoEExclusao)
{
    ASSERT_EQ(pc->IncluiItem(s("1"), 11), TPecOs::TInclusao::Incluido);
    const int pos = pc->Linhas().first().value("CM_COD_POS").toInt();
    pc->AbreJanela = [this](const QString& classe, const Janelas::Propriedades&) {
        abertas << classe;
        return Janelas::TResposta(QDialog::Accepted, 4.5);
    };
    ASSERT_TRUE(pc->AlteraQuantidade(pos));
    EXPECT_EQ(abertas, QStringList{s("TFrmQtdPcOS")});
    EXPECT_EQ(ultima(), s("Quantidade alterada com sucesso."));
    EXPECT_EQ(linhas(), QStringList{s("4.50|30.00|135.00|135.00|FLUIDO DE FREIO|LT|F11|11")});
    EXPECT_EQ(b.Valor(s("SELECT CM_VAL_PCS FROM TAB_CAD_OS WHERE CM_COD_OS = 1")).toDouble(), 135.0);

    ASSERT_TRUE(pc->Exclui(pos));
    EXPECT_TRUE(linhas().isEmpty());
    EXPECT_EQ(b.Valor(s("SELECT CM_VAL_PCS FROM TAB_CAD_OS WHERE CM_COD_OS = 1")).toDouble(), 0.0);
}

TEST_F(PecOsTeste, LinhaMudadaEmOutroComputadorNaoEntraEmEdicao)
{
    ASSERT_TRUE(digita(2, "UN", "PASTILHA", 40));
    const int pos = pc->Linhas().first().value("CM_COD_POS").toInt();
    exec(s("UPDATE TAB_PEC_OS SET CM_QTD_POS = 3, CM_VAL_TOT = 120 WHERE CM_COD_POS = ?"), {pos});
    EXPECT_FALSE(pc->Edita(pos));
    EXPECT_EQ(ultima(), s("Essa OS foi alterada em outro computador e será atualizada."));
    EXPECT_TRUE(logs().join(s("\n")).contains(s("CONFLITO DE REDE"))) << logs().join(s("\n")).toStdString();
    // The lines were read again: the edit now starts from the stored line.
    EXPECT_DOUBLE_EQ(pc->Linhas().first().value("CM_QTD_POS").toDouble(), 3.0);
    EXPECT_TRUE(pc->Edita(pos));
}

TEST_F(PecOsTeste, ValorMenorPeloDialogoSemDireitoVolta)
{
    ASSERT_EQ(pc->IncluiItem(s("1"), 10), TPecOs::TInclusao::Incluido);
    const int pos = pc->Linhas().first().value("CM_COD_POS").toInt();
    usuarioSem({192});
    pc->AbreJanela = [this](const QString& classe, const Janelas::Propriedades&) {
        abertas << classe;
        return Janelas::TResposta(QDialog::Accepted, 20.0);
    };
    ASSERT_TRUE(pc->AlteraValorUnitario(pos));
    EXPECT_EQ(abertas, QStringList{s("TFrmAltValPcOS")});
    EXPECT_EQ(ultima(), s("Sem autorização para diminuir o valor do produto."));
    EXPECT_EQ(linhas(), QStringList{s("1.00|25.50|25.50|25.50|FILTRO DE OLEO|UN|F10|10")});
}

// ---- the look-up cells and the grids' functions ----------------------------------------------

// Each row of a list as the chosen columns joined by "|".
QStringList colunas(const TModeloConsulta& m, const QStringList& campos)
{
    QStringList r;
    for (int i = 0; i < m.rowCount(); ++i) {
        QStringList c;
        for (const QString& campo : campos)
            c << m.Campo(i, campo).toString().trimmed();
        r << c.join(QLatin1Char('|'));
    }
    return r;
}

TEST_F(PecOsTeste, ListasDasCelulasDeCodigoEDescricao)
{
    produto(20, "FLUIDO INATIVO", "LT", 10, 9, 5, "VENDA", "IN");
    produto(21, "FLUIDO INSUMO", "LT", 10, 9, 5, "INSUMO");
    exec(s("UPDATE TAB_CAD_PROD SET CM_COD_ORG = 'MONT-' || CM_COD_EST"));
    TModeloConsulta m;
    QString tipo = s("Fabricante");
    pc->ListaCodigos(m, tipo, s("f1"));
    EXPECT_EQ(colunas(m, {s("CM_COD_FOR"), s("VENDA")}), (QStringList{s("F10|25.5"), s("F11|30"), s("F12|18")}));
    EXPECT_EQ(m.headerData(0, Qt::Horizontal).toString(), s("Cód Fabricante")); // the line keeps the maker's code
    tipo = s("Qualquer");
    pc->ListaCodigos(m, tipo, s("L1"));
    EXPECT_EQ(tipo, s("Loja"));
    EXPECT_EQ(m.rowCount(), 3);
    tipo = s("Montadora");
    pc->ListaCodigos(m, tipo, s("MONT-2"));
    EXPECT_EQ(m.rowCount(), 0); // neither the inactive product nor the one not for sale

    // The description list offers any destination, at the order's price table as chosen.
    ASSERT_TRUE(os.DefineCampo(s("CM_TIP_VRJ"), s("S")));
    pc->ListaDescricoes(m, s("fluido"));
    EXPECT_EQ(colunas(m, {s("CM_DES_PROD"), s("VENDA")}),
              (QStringList{s("FLUIDO DE FREIO|27"), s("FLUIDO INSUMO|9"), s("FLUIDO RADIADOR|15")}));
    EXPECT_EQ(m.headerData(m.Coluna(s("APLICACAO")), Qt::Horizontal).toString(), s("Aplicação"));
    EXPECT_EQ(TPecOs::TextoBusca(s("FI"), QChar(u'l')), s("FIL"));
    EXPECT_EQ(TPecOs::TextoBusca(s("FI"), QChar(u'-')), s("FI"));
}

TEST_F(PecOsTeste, EscolhaNaCelulaDeCodigoPreencheESalvaALinha)
{
    config("CM_CMP_BUS", "LOJA");
    ASSERT_TRUE(pc->AntesDaLista(-1));
    EXPECT_TRUE(pc->Nova());
    EXPECT_DOUBLE_EQ(pc->Valor(s("CM_QTD_POS")).toDouble(), 1.0);
    ASSERT_TRUE(pc->EscolheProduto(11, false));
    EXPECT_EQ(linhas(), QStringList{s("1.00|30.00|30.00|30.00|FLUIDO DE FREIO|LT|L11|11")});

    // A decimal still being typed in the quantity is not saved on leaving the column.
    const int pos = pc->Linhas().first().value("CM_COD_POS").toInt();
    ASSERT_TRUE(pc->Edita(pos));
    pc->Define(s("CM_QTD_POS"), 2.0);
    EXPECT_TRUE(pc->SaiDaColuna(s("CM_QTD_POS"), s("2,")));
    EXPECT_TRUE(pc->Editando());
    EXPECT_TRUE(pc->SaiDaColuna(s("CM_QTD_POS"), s("2,5")) && pc->Editando());
    pc->Define(s("CM_QTD_POS"), 2.5);
    EXPECT_TRUE(pc->SaiDaColuna(s("CM_VAL_UNI"), s("30")));
    EXPECT_FALSE(pc->Editando());
    EXPECT_EQ(linhas(), QStringList{s("2.50|30.00|75.00|75.00|FLUIDO DE FREIO|LT|L11|11")});
}

TEST_F(PecOsTeste, LocalizacaoNoEstoque)
{
    exec(s("INSERT INTO TAB_LOCAL_PROD (CM_COD_LOCAL, CM_DES_CRI) VALUES (1, 'PRATELEIRA 3')"));
    exec(s("INSERT INTO TAB_LOCAL_PROD (CM_COD_LOCAL, CM_DES_CRI) VALUES (2, '')"));
    ASSERT_EQ(pc->IncluiItem(s("1"), 10), TPecOs::TInclusao::Incluido);
    ASSERT_TRUE(digita(1, "UN", "PECA AVULSA", 5));
    const int linked = pc->Linhas().at(0).value("CM_COD_POS").toInt();
    const int livre = pc->Linhas().at(1).value("CM_COD_POS").toInt();
    struct Caso {
        const char* tipo;
        const char* manual;
        int local;
        int linha; // 0 linked, 1 free, -1 none
        const char* texto;
    };
    const Caso casos[] = {
        {"MN", "CORREDOR B", 0, 0, "O produto: FILTRO DE OLEO\rEstá localizado no: CORREDOR B"},
        {"MN", "", 1, 0, "A localização desse produto não está definida no estoque."},
        {"AT", "CORREDOR B", 1, 0, "O produto: FILTRO DE OLEO\rEstá localizado no: PRATELEIRA 3"},
        {"AT", "", 0, 0, "A localização desse produto não está definida no estoque."},
        {"AT", "", 9, 0, "A localização desse produto não está definida no estoque."},
        {"AT", "", 2, 0, "A localização dessa peça não está definida no estoque."},
        {"AT", "", 1, 1, "Esse produto não está cadastrado no estoque portanto não possui uma localização."},
        {"AT", "", 1, -1, "Nenhum produto selecionado para mostrar a localização"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        config("CM_TIP_LOCAL", c.tipo);
        exec(s("UPDATE TAB_CAD_PROD SET CM_LOC_EST = ?, CM_COD_LOC = ? WHERE CM_COD_EST = 10"), {s(c.manual), c.local});
        pc->LocalizacaoNoEstoque(c.linha == 0 ? linked : c.linha == 1 ? livre : 999);
        EXPECT_EQ(ultima(), s(c.texto));
        EXPECT_EQ(b.msg.ditas.last().titulo, s("Informação"));
    }
}

TEST_F(PecOsTeste, DetalharProdutosPedeOsSalvaEAbreODetalhamento)
{
    exec(s("UPDATE TAB_CAD_OS SET CM_NUM_OS = NULL WHERE CM_COD_OS = 1"));
    abre();
    pc->DetalharProdutos(-1);
    EXPECT_EQ(ultima(), s("Cadastre uma peça antes de utilizar essa função."));
    ASSERT_EQ(pc->IncluiItem(s("1"), 10), TPecOs::TInclusao::Incluido);
    const int pos = pc->Linhas().first().value("CM_COD_POS").toInt();
    b.msg.respostas = {false};
    EXPECT_FALSE(pc->DetalharProdutos(pos));
    EXPECT_EQ(ultima(), s("Antes de utilizar essa função é necessário salvar a OS. Deseja salvar agora?"));
    EXPECT_EQ(pc->sCampoFoco, s("EdtPesq"));
    EXPECT_TRUE(abertas.isEmpty());

    // A numbered order opens the details at once.
    exec(s("UPDATE TAB_CAD_OS SET CM_NUM_OS = 50 WHERE CM_COD_OS = 1"));
    abre();
    ASSERT_TRUE(pc->DetalharProdutos(pos));
    EXPECT_EQ(abertas, QStringList{s("TFrmDetPeca")});
    ASSERT_EQ(props.size(), 1);
    EXPECT_EQ(props.first().second.toInt(), 1);
}

TEST_F(PecOsTeste, OsBloqueadaPerguntaAoEntrarNaGrade)
{
    exec(s("UPDATE TAB_CAD_OS SET CM_BLO_QUE = 'S' WHERE CM_COD_OS = 1"));
    abre();
    int desbloqueios = 0;
    pc->DesbloqueiaOS = [&] { ++desbloqueios; };
    b.msg.respostas = {true, false};
    EXPECT_FALSE(pc->EntraGrade());
    EXPECT_FALSE(pc->EntraGrade());
    EXPECT_EQ(desbloqueios, 1);
    EXPECT_EQ(pc->sCampoFoco, s("EdtNumOS"));
    EXPECT_TRUE(ultima().startsWith(s("Essa OS foi bloqueada.")));
}

TEST_F(PecOsTeste, AvisoDeFaltaPerguntaENaoVoltaAAnterior)
{
    config("CM_AVI_QTD_ORC", "S");
    exec(s("UPDATE TAB_CAD_PROD SET CM_QTD_EST = 4, CM_QTD_DSP = 4 WHERE CM_COD_EST = 10"));
    ASSERT_EQ(pc->IncluiItem(s("3"), 10), TPecOs::TInclusao::Incluido);
    const int pos = pc->Linhas().first().value("CM_COD_POS").toInt();
    // The stock went meanwhile: neither the 6 typed nor the 3 before can be served.
    exec(s("UPDATE TAB_CAD_PROD SET CM_QTD_EST = 2, CM_QTD_DSP = -1 WHERE CM_COD_EST = 10"));
    b.msg.ditas.clear();
    b.msg.respostas = {false};
    ASSERT_TRUE(pc->Edita(pos));
    pc->Define(s("CM_QTD_POS"), 6.0);
    ASSERT_TRUE(pc->Salva());
    ASSERT_GE(b.msg.ditas.size(), 2);
    EXPECT_EQ(b.msg.ditas.at(0).texto, s("A quantidade disponivel em estoque não é suficiente.\rDeseja continuar?"));
    EXPECT_EQ(b.msg.ditas.at(1).texto, s("ATENÇÃO !!!!!\rA quantidade será zerada, pois a quantidade disponível não é o suficiente "
                                         "para voltar a quantidade anterior.\rQUANTIDADE ANTERIOR:3,00"));
    EXPECT_EQ(linhas(), QStringList{s("0.00|25.50|0.00|0.00|FILTRO DE OLEO|UN|F10|10")});
    // Given on the first save after opening only.
    b.msg.ditas.clear();
    ASSERT_TRUE(pc->Edita(pos));
    pc->Define(s("CM_QTD_POS"), 9.0);
    ASSERT_TRUE(pc->Salva());
    EXPECT_TRUE(b.msg.ditas.isEmpty()) << ultima().toStdString();
}

TEST_F(PecOsTeste, AvisoDeFaltaRespondidoSimMantemAQuantidade)
{
    config("CM_AVI_QTD_ORC", "S");
    exec(s("UPDATE TAB_CAD_PROD SET CM_QTD_EST = 4, CM_QTD_DSP = 4 WHERE CM_COD_EST = 10"));
    b.msg.respostas = {true};
    ASSERT_TRUE(digita(6, "UN", "FILTRO DE OLEO", 25.50, 10));
    ASSERT_EQ(b.msg.ditas.size(), 1);
    EXPECT_EQ(ultima(), s("A quantidade disponivel em estoque não é suficiente.\rDeseja continuar?"));
    EXPECT_EQ(linhas(), QStringList{s("6.00|25.50|153.00|153.00|FILTRO DE OLEO|UN|F10|10")});
    EXPECT_DOUBLE_EQ(b.Valor(s("SELECT CM_QTD_DSP FROM TAB_CAD_PROD WHERE CM_COD_EST = 10")).toDouble(), -2.0);
}

TEST_F(PecOsTeste, SemChaveDoGeradorNadaEntra)
{
    exec(s("DROP SEQUENCE GEN_TAB_PEC_OS_ID"));
    const QString semChave = s("Não foi possível salvar o registro, tente novamente.");
    // Typed in the grid: refused, the line stays as typed for another try.
    EXPECT_FALSE(digita(2, "UN", "PASTILHA", 40));
    EXPECT_EQ(ultima(), semChave);
    EXPECT_TRUE(pc->Editando() && pc->Nova());
    EXPECT_EQ(pc->Valor(s("CM_DES_PEC")).toString(), s("PASTILHA"));
    pc->Cancela();
    // From the search box.
    b.msg.ditas.clear();
    EXPECT_EQ(pc->IncluiItem(s("1"), 10), TPecOs::TInclusao::Recusado);
    EXPECT_EQ(ultima(), semChave);
    EXPECT_TRUE(linhas().isEmpty());

    exec(s("CREATE SEQUENCE GEN_TAB_PEC_OS_ID"));
    EXPECT_EQ(pc->IncluiItem(s("1"), 10), TPecOs::TInclusao::Incluido);
    EXPECT_EQ(linhas().size(), 1);
}

TEST_F(PecOsTeste, DescricaoApagadaComDireitoSomeAoSairDaGrade)
{
    ASSERT_TRUE(digita(1, "UN", "PECA A", 0));
    ASSERT_TRUE(digita(1, "UN", "PECA B", 10));
    const int pos = pc->Linhas().first().value("CM_COD_POS").toInt();
    ASSERT_TRUE(pc->Edita(pos));
    pc->Define(s("CM_DES_PEC"), QString());
    ASSERT_TRUE(pc->SaiDaGrade());
    EXPECT_EQ(linhas(), QStringList{s("1.00|10.00|10.00|10.00|PECA B|UN||-1")});
}

TEST_F(PecOsTeste, LinhaComSolicitacaoAoEstoqueFicaTravada)
{
    ASSERT_EQ(pc->IncluiItem(s("1"), 10), TPecOs::TInclusao::Incluido);
    const int pos = pc->Linhas().first().value("CM_COD_POS").toInt();
    exec(s("INSERT INTO TAB_SOLI_ESTOQUE (CM_COD_SOLI_ESTOQUE, CM_COD_PK, CM_TIP_ORIG, CM_NUM_ORIG, CM_COD_OS, CM_TIPO) VALUES (1, ?, 'OS', 50, 1, 'DEVOLVIDO')"), {pos});
    exec(s("INSERT INTO TAB_SOLI_ESTOQUE (CM_COD_SOLI_ESTOQUE, CM_COD_PK, CM_TIP_ORIG, CM_NUM_ORIG, CM_COD_OS, CM_TIPO) VALUES (2, ?, 'OS', 50, 1, 'SOLICITADO')"), {pos});
    EXPECT_EQ(pc->DevolveStatusSolicitacao(pos), s("SOLICITADO"));
    EXPECT_EQ(pc->IncluiItem(s("2"), 10), TPecOs::TInclusao::Recusado);
    EXPECT_EQ(ultima(), s("O produto a ser incluído já consta na OS como SOLICITADO. Portanto não será incluído.\rMarque a "
                          "solicitação como DEVOLVIDO ou apague a solicitação antes de incluir esse produto na OS."));
    EXPECT_FALSE(pc->Edita(pos));
    EXPECT_EQ(ultima(), s("Você não pode alterar produtos com solicitação ao estoque.\rMarque a solicitação como DEVOLVIDO ou "
                          "apague a solicitação antes de alterar esse produto."));
    EXPECT_FALSE(pc->Exclui(pos));
    EXPECT_EQ(ultima(), s("Você não pode apagar produtos com solicitação ao estoque.\rMarque a solicitação como DEVOLVIDO ou "
                          "apague a solicitação antes de excluir esse produto."));
    EXPECT_EQ(linhas(), QStringList{s("1.00|25.50|25.50|25.50|FILTRO DE OLEO|UN|F10|10")});
    exec(s("INSERT INTO TAB_SOLI_ESTOQUE (CM_COD_SOLI_ESTOQUE, CM_COD_PK, CM_TIP_ORIG, CM_NUM_ORIG, CM_COD_OS, CM_TIPO) VALUES (3, ?, 'OS', 50, 1, 'DEVOLVIDO')"), {pos});
    EXPECT_TRUE(pc->Edita(pos));
}

TEST_F(PecOsTeste, LinhaIncluidaEmOutroComputadorRecusaNovaLinha)
{
    ASSERT_TRUE(digita(1, "UN", "PECA A", 10));
    exec(s("INSERT INTO TAB_PEC_OS (CM_COD_POS, CM_COD_OS, CM_TIP, CM_COD_EST, CM_DES_PEC, CM_QTD_POS, CM_VAL_UNI, CM_VAL_TOT) "
           "VALUES (900, 1, 'OS', -1, 'DE OUTRA ESTACAO', 1, 5, 5)"));
    EXPECT_FALSE(pc->Insere());
    EXPECT_EQ(ultima(), s("Essa OS foi alterada em outro computador e será atualizada."));
    // Read again, the order takes new lines.
    EXPECT_EQ(pc->Linhas().size(), 2);
    EXPECT_TRUE(pc->Insere());
}

TEST_F(PecOsTeste, ValoresQueAsColunasNaoGuardamNaoEntramNemMudamOTotalDaOs)
{
    ASSERT_TRUE(digita(2, "UN", "PASTILHA", 10));
    const QStringList antes = linhas();
    const double totalAntes = os.Valor(s("CM_VAL_PCS")).toDouble();
    ASSERT_DOUBLE_EQ(totalAntes, 20.0);
    const QString emoji = QString::fromUcs4(U"\U0001F600", 1);
    const struct {
        double qtd;
        const char* desc;
        double valor;
        const char* aviso;
        const char* campo;
    } casos[] = {
        {1, "PECA", 1e20, "O valor 1e+20 não cabe no campo Valor unitário (máximo 9.999.999.999.999.999,99).", "CM_VAL_UNI"},
        {1, "PECA", 9.3e16, "O valor 9,3e+16 não cabe no campo Valor unitário (máximo 9.999.999.999.999.999,99).", "CM_VAL_UNI"},
        {1e20, "PECA", 1, "O valor 1e+20 não cabe no campo Quantidade (máximo 999.999.999.999.999,999).", "CM_QTD_POS"},
        // Each fits; their product does not.
        {2, "PECA", 6e15, "O valor 1,2e+16 não cabe no campo Total (máximo 9.999.999.999.999.999,99).", "CM_VAL_TOT"},
        {1, nullptr, 5, nullptr, "CM_DES_PEC"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.campo);
        b.msg.ditas.clear();
        ASSERT_TRUE(pc->Insere());
        pc->Define(s("CM_QTD_POS"), c.qtd);
        pc->Define(s("CM_UNI_PEC"), s("UN"));
        pc->Define(s("CM_DES_PEC"), c.desc ? s(c.desc) : s("PECA ") + emoji);
        pc->Define(s("CM_VAL_UNI"), c.valor);
        EXPECT_FALSE(pc->Salva());
        EXPECT_EQ(b.msg.Textos(), QStringList{c.aviso ? s(c.aviso)
                                                      : s("O campo Descrição não aceita o caractere \"") + emoji +
                                                            s("\". Apague-o ou troque-o por outro.")});
        EXPECT_EQ(pc->sCampoFoco, s(c.campo));
        EXPECT_TRUE(pc->Editando()); // the typed line stays, for the user to put right
        pc->Cancela();
        EXPECT_EQ(linhas(), antes);
        EXPECT_DOUBLE_EQ(os.Valor(s("CM_VAL_PCS")).toDouble(), totalAntes);
    }
    // Nor through the search box's quantity.
    b.msg.ditas.clear();
    EXPECT_EQ(pc->IncluiItem(s("1e20"), 10), TPecOs::TInclusao::QtdInvalida);
    EXPECT_EQ(b.msg.Textos(), QStringList{s("O valor 1e+20 não cabe no campo Quantidade (máximo 999.999.999.999.999,999).")});
    EXPECT_EQ(linhas(), antes);
    EXPECT_DOUBLE_EQ(os.Valor(s("CM_VAL_PCS")).toDouble(), totalAntes);
}

// A product line's quantity is never negative, whichever way it comes: the cell, the line's save,
// the quantity dialog and the search box's "QTDE * CODIGO". Each refusal is one notice naming the
// quantity, and neither the lines nor the stock move.
TEST_F(PecOsTeste, QuantidadeNegativaRecusadaEmTodaEntrada)
{
    ASSERT_TRUE(digita(2, "UN", "PASTILHA", 10));
    const QStringList antes = linhas();
    const QString aviso = s("O campo Quantidade não aceita valor negativo (foi informado %1).");
    const auto estoque = [this] { return b.Valor(s("SELECT CM_QTD_EST FROM TAB_CAD_PROD WHERE CM_COD_EST = 10")).toDouble(); };
    const double estoqueAntes = estoque();

    b.msg.ditas.clear();
    QVariant v;
    ASSERT_TRUE(pc->Insere());
    EXPECT_FALSE(pc->LeCelula(s("CM_QTD_POS"), s("-3"), v));
    EXPECT_EQ(b.msg.Textos(), QStringList{aviso.arg(s("-3"))});
    pc->Cancela();

    b.msg.ditas.clear();
    EXPECT_FALSE(digita(-3, "UN", "FILTRO DE OLEO", 25.5, 10));
    EXPECT_EQ(b.msg.Textos(), QStringList{aviso.arg(s("-3"))});
    EXPECT_EQ(pc->sCampoFoco, s("CM_QTD_POS"));
    pc->Cancela();

    b.msg.ditas.clear();
    EXPECT_EQ(pc->IncluiItem(s("-3"), 10), TPecOs::TInclusao::QtdInvalida);
    EXPECT_EQ(b.msg.Textos(), QStringList{aviso.arg(s("-3"))});

    const int pos = pc->Linhas().first().value("CM_COD_POS").toInt();
    pc->AbreJanela = [](const QString&, const Janelas::Propriedades&) { return Janelas::TResposta(QDialog::Accepted, -3.0); };
    b.msg.ditas.clear();
    EXPECT_FALSE(pc->AlteraQuantidade(pos));
    EXPECT_FALSE(disse(s("Quantidade alterada com sucesso.")));
    EXPECT_TRUE(disse(aviso.arg(s("-3"))));

    EXPECT_EQ(linhas(), antes);
    EXPECT_DOUBLE_EQ(estoque(), estoqueAntes);
}

TEST_F(PecOsTeste, CelulaDeNumeroLidaComoDigitada)
{
    ASSERT_TRUE(pc->Insere());
    const struct {
        const char* texto;
        bool aceito;
        QVariant valor;
        const char* aviso;
    } casos[] = {
        {"1.234,56", true, 1234.56, nullptr},
        {"  12,5 ", true, 12.5, nullptr},
        {"", true, 0.0, nullptr},
        {"abc", false, {}, "\"abc\" não é um número. Informe o campo Valor unitário com algarismos, como em 1.234,56."},
        {"1e20", false, {}, "O valor 1e20 não cabe no campo Valor unitário (máximo 9.999.999.999.999.999,99)."},
    };
    for (const auto& c : casos) {
        b.msg.ditas.clear();
        QVariant v;
        EXPECT_EQ(pc->LeCelula(s("CM_VAL_UNI"), s(c.texto), v), c.aceito) << c.texto;
        if (c.aceito) {
            EXPECT_DOUBLE_EQ(v.toDouble(), c.valor.toDouble()) << c.texto;
            EXPECT_TRUE(b.msg.ditas.isEmpty());
        } else {
            EXPECT_EQ(b.msg.Textos(), QStringList{s(c.aviso)});
        }
    }
    // An emptied quantity is no value; its decimals stay as typed for the save's checks.
    QVariant qtd = 1;
    ASSERT_TRUE(pc->LeCelula(s("CM_QTD_POS"), QString(), qtd));
    EXPECT_TRUE(qtd.isNull());
    ASSERT_TRUE(pc->LeCelula(s("CM_QTD_POS"), s("1,001"), qtd));
    EXPECT_DOUBLE_EQ(qtd.toDouble(), 1.001);
}

} // namespace

// The search box's quantity ("QTDE * CODIGO") and a kit's are written into a two-decimal column: a
// third decimal would be cut there while the line's total was worked out from the typed figure, so
// the line would no longer be its quantity times its unit value. Such a quantity is refused, on a
// new line and on the line a repeated product adds to.
TEST_F(PecOsTeste, QuantidadeAlemDosMilesimosRecusadaNaPesquisa)
{
    ASSERT_EQ(pc->IncluiItem(s("1"), 11), TPecOs::TInclusao::Incluido);
    const QStringList antes = linhas();
    const struct {
        const char* qtd;
        int produto;
    } casos[] = {{"1,2555", 10}, {"0,0001", 10}, {"2,1255", 11}, {"1,2500001", 11}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.qtd);
        b.msg.ditas.clear();
        EXPECT_EQ(pc->IncluiItem(s(c.qtd), c.produto), TPecOs::TInclusao::QtdInvalida);
        EXPECT_EQ(b.msg.Textos(), QStringList{s("Quantidade inválida!")});
        EXPECT_EQ(linhas(), antes);
    }
    // Three decimals are kept as typed, as the stock keeps them.
    ASSERT_EQ(pc->IncluiItem(s("1,255"), 11), TPecOs::TInclusao::Incluido);
    QSqlQuery q = exec(s("SELECT CAST(CM_QTD_POS * 1000 AS INTEGER), CM_VAL_TOT FROM TAB_PEC_OS WHERE CM_COD_OS = 1"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 2255);
    EXPECT_EQ(QString::number(q.value(1).toDouble(), 'f', 2), s("67.65"));
}

// An order's part line takes the stock's thousandths: a product with 1,000 in stock given 0,125
// eight times (typed in the search) comes back to 0,000, in its counters and at its date.
TEST_F(PecOsTeste, SaidasDeMilesimosLevamOEstoqueAZero)
{
    produto(13, "GRAXA", "KG", 40.00, 36.00, 1);
    for (int i = 0; i < 8; ++i)
        ASSERT_EQ(pc->IncluiItem(s("0,125"), 13), TPecOs::TInclusao::Incluido) << i;
    const auto milesimos = [&](const char* sql) {
        QSqlQuery q = exec(s(sql));
        return q.next() ? std::llround(q.value(0).toDouble() * 1000) : -999999;
    };
    EXPECT_EQ(milesimos("SELECT SUM(CM_QTD_POS) FROM TAB_PEC_OS WHERE CM_COD_EST = 13"), 1000);
    EXPECT_EQ(milesimos("SELECT CM_QTD_EST FROM TAB_CAD_PROD WHERE CM_COD_EST = 13"), 0);
    EXPECT_EQ(milesimos("SELECT CM_QTD_DSP FROM TAB_CAD_PROD WHERE CM_COD_EST = 13"), 0);
    EXPECT_EQ(milesimos("SELECT CM_SAI_EST FROM TAB_CAD_PROD WHERE CM_COD_EST = 13"), 1000);
    EXPECT_EQ(milesimos("SELECT SUM(QTD) FROM HIST_SAI_TOT WHERE CODEST = 13"), 1000);
}

// A unit value typed with a third decimal is kept in cents by its column; the line's total is that
// unit value times the quantity, so the line adds up as it is stored and printed.
TEST_F(PecOsTeste, ValorUnitarioComMilesimosTotalPeloValorGuardado)
{
    const struct {
        double qtd;
        const char* unidade;
        double valor;
        const char* linha;
    } casos[] = {
        {3, "UN", 10.555, "3.00|10.56|31.68|31.68|PECA|UN||-1"},
        {2, "UN", 12.345, "2.00|12.35|24.70|24.70|PECA|UN||-1"},
        {1.5, "LT", 0.333, "1.50|0.33|0.50|0.50|PECA|LT||-1"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.linha);
        exec(s("DELETE FROM TAB_PEC_OS"));
        abre();
        ASSERT_TRUE(digita(c.qtd, c.unidade, "PECA", c.valor));
        EXPECT_EQ(linhas(), QStringList{s(c.linha)});
    }
}
