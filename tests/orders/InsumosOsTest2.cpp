// Manual consumables of an order on a real database: keys drawn from the generator the table's
// trigger uses, so manual rows sit beside the automatic ones a service line lays out; the price
// by the setting, merging a product searched twice, free consumables, the stock check, the
// finder's list as one unit of work, and the grid's edits and menu.
#include "orders/InsumosOs.h"
#include "orders/Os.h"
#include "orders/SvcOs.h"
#include "LinhasOsTeste.h"
#include "core/Utf8.h"
#include "support/Ambiente.h"

#include <QSqlQuery>

#include <gtest/gtest.h>

#include <functional>

namespace {

class InsumosOsTeste : public ::testing::Test {
public:
    TTesteBanco b;
    TOs os{*b.dm};
    std::unique_ptr<TInsumosOs> ins;

    void SetUp() override
    {
        produto(1, "OLEO 5W30", "LT", 20, 25, 10);
        produto(2, "ESTOPA BRANCA", "KG", 3, 4, 1);
        produto(3, "ESTOPA COLORIDA", "KG", 2, 3, 50);
        b.Sql(s("INSERT INTO TAB_CAD_SV (CM_COD_SV, CM_COD_SVS, CM_NOM_SV, CM_VAL_MIN, CM_VAL_SV, CM_STA_TUS) "
                "VALUES (12, 'TRO', 'TROCA DE OLEO', 'N', 35, 'AT')"));
        b.Sql(s("INSERT INTO TAB_INSUMO_SV (CM_COD_INSUMO_SV, CM_COD_SV, CM_QTD, CM_COD_EST, CM_UNID, CM_CODIGO, CM_DESCRICAO) "
                "VALUES (1, 12, 1, 1, 'LT', '', '')"));
        LinhasOsTeste::OsAberta(b, 1, 501);
        b.Sql(s("UPDATE TAB_CON_FIG SET CM_VALOR_INSUMO = 'CUSTO', CM_CMP_BUS = 'LOJA', CM_VND_BAL_PROD_DISP = 'N'"));
        ASSERT_TRUE(os.Abre(1));
        ins = std::make_unique<TInsumosOs>(*b.dm, os);
    }

    void produto(int cod, const char* descr, const char* unid, double compra, double custo, double disponivel)
    {
        b.Sql(s("INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_DES_PROD, CM_UNI_DAD, CM_COD_AUT, CM_COD_FOR, CM_VAL_CMP, CM_VAL_CUST, "
                "CM_QTD_EST, CM_QTD_DSP, CM_QTD_RSV, CM_DESTINACAO, CM_STA_TUS) VALUES (%1, '%2', '%3', 'L%1', 'F%1', %4, %5, %6, %6, 0, "
                "'INSUMO', 'AT')")
                  .arg(cod)
                  .arg(s(descr), s(unid))
                  .arg(compra, 0, 'f', 2)
                  .arg(custo, 0, 'f', 2)
                  .arg(disponivel, 0, 'f', 2));
    }

    // key|line|product|qty|unit|code|description|unit value|total|kind
    QStringList linhas()
    {
        QStringList r;
        QSqlQuery q(b.dm->DBAUTO());
        q.exec(s("SELECT CM_COD_INSUMO_OS, CM_COD_SOS, CM_COD_EST, CM_QTD, CM_UNID, CM_CODIGO, CM_DESCRICAO, CM_VAL_UNIT, "
                 "CM_VAL_TOT, CM_INCLUSAO FROM TAB_INSUMO_OS WHERE CM_COD_OS = 1 ORDER BY CM_COD_INSUMO_OS"));
        while (q.next()) {
            QStringList c;
            for (int i = 0; i < 10; ++i)
                c << ((i == 3 || i == 7 || i == 8) ? QString::number(q.value(i).toDouble(), 'f', 2) : q.value(i).toString().trimmed());
            r << c.join(QLatin1Char('|'));
        }
        return r;
    }

    bool disse(const QString& texto) const { return LinhasOsTeste::Disse(b.msg, texto); }
};

TEST_F(InsumosOsTeste, ChavesManuaisAoLadoDasAutomaticasNaoColidem)
{
    TSvcOs sv(*b.dm, os);
    // The generator ahead of the rows, as after consumables deleted elsewhere.
    b.Sql(s("ALTER SEQUENCE GEN_INSUMO_OS RESTART WITH 10"));
    ASSERT_TRUE(sv.IncluiSV(s("1"), 12, -1, TCentavos::DeReais(35), false));
    ASSERT_TRUE(ins->IncluiInsumo(s("2"), 3));
    ASSERT_TRUE(ins->IncluiInsumoAvulso(s("1"), s("lixa"), 5));
    const int linha = b.Valor(s("SELECT CM_COD_SOS FROM TAB_SVC_OS")).toInt();
    EXPECT_EQ(linhas(), (QStringList{s("11|%1|1|1.00|LT|L1|OLEO 5W30|25.00|25.00|AUTOMATICA").arg(linha),
                                     s("12|-1|3|2.00|KG|L3|ESTOPA COLORIDA|3.00|6.00|MANUAL"),
                                     s("13|-1|-1|1.00|UN||LIXA|5.00|5.00|MANUAL")}));
    // The service's quantity grows: its consumables are laid out again under the next key of
    // the same generator, and a manual row of the same product stays a row of its own.
    ASSERT_TRUE(sv.IncluiSV(s("1"), 12, -1, TCentavos::DeReais(35), false));
    ASSERT_TRUE(ins->IncluiInsumo(s("1"), 1));
    EXPECT_EQ(linhas(), (QStringList{s("12|-1|3|2.00|KG|L3|ESTOPA COLORIDA|3.00|6.00|MANUAL"),
                                     s("13|-1|-1|1.00|UN||LIXA|5.00|5.00|MANUAL"),
                                     s("14|%1|1|2.00|LT|L1|OLEO 5W30|25.00|50.00|AUTOMATICA").arg(linha),
                                     s("15|-1|1|1.00|LT|L1|OLEO 5W30|25.00|25.00|MANUAL")}));
    EXPECT_EQ(b.Valor(s("SELECT GEN_ID(GEN_INSUMO_OS, 0) FROM RDB$DATABASE")).toInt(), 15);
}

TEST_F(InsumosOsTeste, ProdutoPesquisadoDuasVezesSomaEAvulsoSempreNovo)
{
    EXPECT_EQ(ins->PesquisaInsumo(s("2*OLEO")), TInsumosOs::TPesquisa::Incluido);
    b.Sql(s("UPDATE TAB_CAD_PROD SET CM_VAL_CUST = 30 WHERE CM_COD_EST = 1"));
    EXPECT_EQ(ins->PesquisaInsumo(s("L1")), TInsumosOs::TPesquisa::Incluido);
    ASSERT_TRUE(ins->IncluiInsumoAvulso(s("1,5"), s("óleo especial"), 10));
    ASSERT_TRUE(ins->IncluiInsumoAvulso(s("1,5"), s("óleo especial"), 10));
    const QStringList l = linhas();
    ASSERT_EQ(l.size(), 3);
    // The merged row keeps the value it was first priced at.
    EXPECT_TRUE(l.at(0).endsWith(s("|-1|1|3.00|LT|L1|OLEO 5W30|25.00|75.00|MANUAL"))) << l.at(0).toStdString();
    EXPECT_TRUE(l.at(1).endsWith(s("|-1|-1|1.50|UN||OLEO ESPECIAL|10.00|15.00|MANUAL"))) << l.at(1).toStdString();
    EXPECT_TRUE(l.at(2).endsWith(s("|-1|-1|1.50|UN||OLEO ESPECIAL|10.00|15.00|MANUAL")));
    EXPECT_DOUBLE_EQ(ins->Total().Reais(), 105.0);
    // Consumables count in no total of the order.
    EXPECT_DOUBLE_EQ(b.Valor(s("SELECT CM_VAL_TOT FROM TAB_CAD_OS WHERE CM_COD_OS = 1")).toDouble(), 0.0);

    EXPECT_FALSE(ins->IncluiInsumo(s("dois"), 1));
    EXPECT_TRUE(disse(s("Quantidade inválida!")));
    EXPECT_EQ(ins->PesquisaInsumo(s("*OLEO")), TInsumosOs::TPesquisa::Recusada);
    EXPECT_EQ(ins->PesquisaInsumo(s("PARAFUSO")), TInsumosOs::TPesquisa::Nenhum);
    EXPECT_TRUE(disse(s("Nenhum item encontrado.")));
}

TEST_F(InsumosOsTeste, ValorPelaConfiguracaoECodigoPelaBusca)
{
    struct Caso {
        const char* regra;
        const char* busca;
        double valor;
        const char* codigo;
    };
    // The weighted averages of a product without stock entries are 0.
    const Caso casos[] = {{"COMPRA", "LOJA", 20, "L1"}, {"CUSTO", "FAB", 25, "F1"}, {"MEDIACUSTO", "LOJA", 0, "L1"},
                          {"MEDIACOMPRA", "FAB", 0, "F1"}, {"", "", 25, "L1"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.regra);
        b.Sql(s("DELETE FROM TAB_INSUMO_OS"));
        b.Sql(s("UPDATE TAB_CON_FIG SET CM_VALOR_INSUMO = '%1', CM_CMP_BUS = '%2'").arg(s(c.regra), s(c.busca)));
        ASSERT_TRUE(ins->IncluiInsumo(s("1"), 1));
        ASSERT_EQ(linhas().size(), 1);
        EXPECT_TRUE(linhas().first().contains(s("|LT|%1|OLEO 5W30|%2|").arg(s(c.codigo)).arg(c.valor, 0, 'f', 2)))
            << linhas().first().toStdString();
    }
}

TEST_F(InsumosOsTeste, EstoqueCurto)
{
    // One unit of ESTOPA BRANCA available, two asked.
    b.Sql(s("UPDATE TAB_CON_FIG SET CM_VND_BAL_PROD_DISP = 'S'"));
    EXPECT_FALSE(ins->IncluiInsumo(s("2"), 2));
    EXPECT_TRUE(disse(s("A quantidade disponível em estoque do insumo:\rESTOPA BRANCA não é suficiente.")));
    EXPECT_TRUE(linhas().isEmpty());

    b.Sql(s("UPDATE TAB_CON_FIG SET CM_VND_BAL_PROD_DISP = 'N'"));
    b.msg.respostas = {false};
    EXPECT_FALSE(ins->IncluiInsumo(s("2"), 2));
    EXPECT_TRUE(linhas().isEmpty());
    b.msg.respostas = {true};
    EXPECT_TRUE(ins->IncluiInsumo(s("2"), 2));
    EXPECT_EQ(b.msg.ditas.last().texto, s("A quantidade disponível em estoque do insumo:\rESTOPA BRANCA não é suficiente.\rDeseja continuar?"));
    EXPECT_EQ(linhas().size(), 1);
}

TEST_F(InsumosOsTeste, ListaDoBuscadorTudoOuNada)
{
    // "ESTOPA" starts two consumables: the finder's list is added.
    ins->AbrePesquisa = [] {
        return Janelas::TResposta(QDialog::Accepted, QVariant::fromValue(QList<TProdutoEscolhido>{{3, s("1")}, {1, s("2")}}));
    };
    EXPECT_EQ(ins->PesquisaInsumo(s("ESTOPA")), TInsumosOs::TPesquisa::Lista);
    EXPECT_EQ(linhas().size(), 2);

    b.Sql(s("DELETE FROM TAB_INSUMO_OS"));
    b.Sql(s("CREATE EXCEPTION E_TESTE_INS 'recusado'"));
    b.Sql(s("CREATE TRIGGER T_TESTE_INS FOR TAB_INSUMO_OS BEFORE INSERT AS BEGIN "
            "IF (NEW.CM_COD_EST = 1) THEN EXCEPTION E_TESTE_INS; END"));
    EXPECT_FALSE(ins->AddInsumoLista({{3, s("1")}, {1, s("1")}}));
    EXPECT_TRUE(linhas().isEmpty());
    EXPECT_EQ(b.msg.ditas.last().tipo, TTipoMensagem::Erro);
}

// A quantity typed with more decimals than the row keeps is stored as the row keeps it, and its
// total is that stored quantity's, whichever way it was typed.
TEST_F(InsumosOsTeste, QuantidadeGuardadaEhADoTotal)
{
    const struct {
        const char* caso;
        std::function<bool(TInsumosOs&)> inclui;
        const char* linha; // qty|unit value|total of the last row
    } casos[] = {
        {"free consumable", [](TInsumosOs& i) { return i.IncluiInsumoAvulso(s("0,3333"), s("lixa"), 30); }, "0.333|30.00|9.99"},
        {"searched product", [](TInsumosOs& i) { return i.IncluiInsumo(s("0,3335"), 3); }, "0.334|3.00|1.00"},
        {"edited in the grid",
         [](TInsumosOs& i) { return i.IncluiInsumoAvulso(s("1"), s("pano"), 30) && i.PostaEdicao(i.Linhas().last().iCodInsumo, 0.3333, 30); },
         "0.333|30.00|9.99"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        ASSERT_TRUE(c.inclui(*ins)) << b.msg.Textos().join(s(" / ")).toStdString();
        const QString qtd = b.Valor(s("SELECT FIRST 1 CM_QTD FROM TAB_INSUMO_OS ORDER BY CM_COD_INSUMO_OS DESC")).toString();
        EXPECT_EQ(qtd + s("|") + linhas().last().section(QLatin1Char('|'), 7, 8), s(c.linha));
    }
}

// A unit value typed past the cent is kept in cents: the total is the stored unit value times
// the quantity (3 × 10,555 keeps 10,56 each and 31,68), by every road that writes one.
TEST_F(InsumosOsTeste, ValorUnitarioComMilesimosTotalPeloValorGuardado)
{
    const struct {
        const char* caso;
        std::function<bool(TInsumosOs&)> inclui;
    } casos[] = {
        {"free consumable", [](TInsumosOs& i) { return i.IncluiInsumoAvulso(s("3"), s("lixa"), 10.555); }},
        {"edited in the grid",
         [](TInsumosOs& i) { return i.IncluiInsumoAvulso(s("3"), s("pano"), 1) && i.PostaEdicao(i.Linhas().last().iCodInsumo, 3, 10.555); }},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        ASSERT_TRUE(c.inclui(*ins)) << b.msg.Textos().join(s(" / ")).toStdString();
        EXPECT_EQ(linhas().last().section(QLatin1Char('|'), 7, 8), s("10.56|31.68"));
    }
}

TEST_F(InsumosOsTeste, EdicaoNaGradeEMenu)
{
    TSvcOs sv(*b.dm, os);
    ASSERT_TRUE(sv.AddSvLista({LinhasOsTeste::Escolhido(12, "1", 35)}, false));
    const int automatico = b.Valor(s("SELECT CM_COD_INSUMO_OS FROM TAB_INSUMO_OS WHERE CM_INCLUSAO = 'AUTOMATICA'")).toInt();
    const QString aviso = s("Você alterou um insumo adicionado automaticamente. Caso a quantidade do serviço correspondente seja "
                            "alterada os valores e quantidades desse insumo serão restaurados para o padrão do cadastro.");
    ASSERT_TRUE(ins->PostaEdicao(automatico, 1.5, 10.333));
    EXPECT_TRUE(disse(aviso));
    EXPECT_DOUBLE_EQ(b.Valor(s("SELECT CM_VAL_TOT FROM TAB_INSUMO_OS WHERE CM_COD_INSUMO_OS = %1").arg(automatico)).toDouble(), 15.5);

    ASSERT_TRUE(ins->IncluiInsumoAvulso(s("1"), s("lixa"), 5));
    const int manual = b.Valor(s("SELECT CM_COD_INSUMO_OS FROM TAB_INSUMO_OS WHERE CM_INCLUSAO = 'MANUAL'")).toInt();
    b.msg.ditas.clear();
    b.msg.quantidades = {s("3")};
    ASSERT_TRUE(ins->Alterarquantidade1Click(manual));
    EXPECT_FALSE(disse(aviso));
    EXPECT_TRUE(disse(s("Quantidade alterada com sucesso.")));
    b.msg.valores = {7.5};
    ASSERT_TRUE(ins->AlterarValorunitrio1Click(manual));
    EXPECT_TRUE(disse(s("Valor alterado com sucesso.")));
    EXPECT_DOUBLE_EQ(b.Valor(s("SELECT CM_VAL_TOT FROM TAB_INSUMO_OS WHERE CM_COD_INSUMO_OS = %1").arg(manual)).toDouble(), 22.5);

    b.msg.respostas = {true};
    ASSERT_TRUE(ins->Apagarinsumo1Click(manual));
    EXPECT_TRUE(disse(s("Deseja remover o insumo:\rLIXA?")));
    EXPECT_TRUE(disse(s("Insumo removido com sucesso.")));
    EXPECT_FALSE(ins->Apagarinsumo1Click(manual));
    EXPECT_TRUE(disse(s("Nenhum insumo para ser removido da OS.")));

    // A closed order changes nothing.
    b.Sql(s("UPDATE TAB_CAD_OS SET CM_STA_TUS = 'CANCELADA' WHERE CM_COD_OS = 1"));
    EXPECT_FALSE(ins->Apagarinsumo1Click(automatico));
    EXPECT_EQ(linhas().size(), 1);
}

TEST_F(InsumosOsTeste, InsumoAvulsoPerguntaDescricaoQuantidadeEValor)
{
    ins->PedeDescricao = [](QString& d) {
        d = s("  ");
        return true;
    };
    EXPECT_FALSE(ins->btnIncluiInsumoAvulsoClick());
    EXPECT_TRUE(disse(s("A descrição deve ser informada.")));

    ins->PedeDescricao = [](QString& d) {
        d = s("graxa azul");
        return true;
    };
    b.msg.quantidades = {QString()};
    EXPECT_FALSE(ins->btnIncluiInsumoAvulsoClick());
    EXPECT_TRUE(disse(s("A quantidade deve ser informada.")));
    b.msg.quantidades = {s("2")};
    b.msg.valores = {0};
    EXPECT_FALSE(ins->btnIncluiInsumoAvulsoClick());
    EXPECT_TRUE(disse(s("O valor de um insumo avulso deve ser maior que zero.")));
    EXPECT_TRUE(linhas().isEmpty());
    // The value prompt left with Esc: no line, nothing told after it.
    b.msg.quantidades = {s("2")};
    b.msg.valores.clear();
    EXPECT_FALSE(ins->btnIncluiInsumoAvulsoClick());
    EXPECT_EQ(b.msg.ditas.last().titulo, s("INFORME O VALOR"));
    EXPECT_TRUE(linhas().isEmpty());
    b.msg.quantidades = {s("2")};
    b.msg.valores = {4.25};
    ASSERT_TRUE(ins->btnIncluiInsumoAvulsoClick());
    ASSERT_EQ(linhas().size(), 1);
    EXPECT_TRUE(linhas().first().endsWith(s("|-1|-1|2.00|UN||GRAXA AZUL|4.25|8.50|MANUAL")));
}

TEST_F(InsumosOsTeste, ValoresQueAsColunasNaoGuardamNaoEntram)
{
    ASSERT_TRUE(ins->IncluiInsumoAvulso(s("1"), s("lixa"), 5));
    const QStringList antes = linhas();
    const int manual = b.Valor(s("SELECT CM_COD_INSUMO_OS FROM TAB_INSUMO_OS WHERE CM_INCLUSAO = 'MANUAL'")).toInt();
    const QString emoji = QString::fromUcs4(U"\U0001F600", 1);
    b.msg.ditas.clear();
    EXPECT_FALSE(ins->PostaEdicao(manual, 1, 1e20));
    EXPECT_FALSE(ins->PostaEdicao(manual, 4, 3e15));
    EXPECT_FALSE(ins->IncluiInsumoAvulso(s("1e20"), s("lixa"), 5));
    EXPECT_FALSE(ins->IncluiInsumoAvulso(s("1"), s("lixa ") + emoji, 5));
    EXPECT_EQ(b.msg.Textos(), (QStringList{s("O valor 1e+20 não cabe no campo Valor unitário (máximo 9.999.999.999.999.999,99)."),
                                           s("O valor 1,2e+16 não cabe no campo Total (máximo 9.999.999.999.999.999,99)."),
                                           s("O valor 1e+20 não cabe no campo Quantidade (máximo 999.999.999.999.999,999)."),
                                           s("O campo Descrição não aceita o caractere \"") + emoji +
                                               s("\". Apague-o ou troque-o por outro.")}));
    EXPECT_EQ(linhas(), antes);

    // Nor a negative quantity, typed in the grid or with the search box's "*".
    b.msg.ditas.clear();
    EXPECT_FALSE(ins->PostaEdicao(manual, -3, 5));
    EXPECT_FALSE(ins->IncluiInsumoAvulso(s("-2"), s("lixa"), 5));
    EXPECT_EQ(b.msg.Textos(), (QStringList{s("O campo Quantidade não aceita valor negativo (foi informado -3)."),
                                           s("O campo Quantidade não aceita valor negativo (foi informado -2).")}));
    EXPECT_EQ(linhas(), antes);

    // The value prompt stays open on a value no money column keeps: the next one typed goes in.
    b.msg.ditas.clear();
    b.msg.valores = {1e20, 7.5};
    ASSERT_TRUE(ins->AlterarValorunitrio1Click(manual));
    EXPECT_TRUE(disse(s("O valor 1e+20 não cabe no campo Valor (máximo 9.999.999.999.999.999,99).")));
    EXPECT_DOUBLE_EQ(b.Valor(s("SELECT CM_VAL_UNIT FROM TAB_INSUMO_OS WHERE CM_COD_INSUMO_OS = %1").arg(manual)).toDouble(), 7.5);
}

} // namespace

// A consumable chosen while another station turned the budget into its order, or invoiced the
// order: the finder's picks and a free consumable whose description was being typed are not
// added (a row of the budget's kind inside an order would never leave the stock; an invoiced
// order would still take it out), and the user is told why.
TEST(InsumosOsOutraEstacao, EscolhidoDepoisDeEfetivadoOuFaturadoNaoEntra)
{
    const struct {
        const char* caso;
        TOs::TTipo tipo;
        const char* tip;
        std::vector<const char*> outraEstacao;
        const char* aviso;
    } casos[] = {
        {"budget converted", TOs::Orcamento, "OC",
         {"UPDATE TAB_CAD_OS SET CM_TIP = 'OS' WHERE CM_COD_OS = 1", "INSERT INTO TAB_CTR_EFT (CM_COD_EFT, CM_COD_OS) VALUES (1, 1)",
          "UPDATE TAB_PEC_OS SET CM_TIP = 'OS'"},
         "Esse orçamento já foi efetivado e transformado em OS."},
        {"order invoiced", TOs::OrdemServico, "OS", {"UPDATE TAB_CAD_OS SET CM_STA_TUS = 'FATURADA' WHERE CM_COD_OS = 1"},
         "Essa OS está marcada como: FATURADA, Portanto não poderá ser alterada."},
    };
    for (const auto& c : casos) {
        for (const bool bAvulso : {false, true}) {
            SCOPED_TRACE(std::string(c.caso) + (bAvulso ? ", free consumable" : ", finder's picks"));
            TTesteBanco b;
            b.Sql(s("INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_DES_PROD, CM_UNI_DAD, CM_COD_AUT, CM_VAL_CUST, CM_QTD_EST, CM_QTD_DSP, "
                    "CM_QTD_RSV, CM_DESTINACAO, CM_STA_TUS) VALUES (1, 'OLEO 5W30', 'LT', 'L1', 25, 10, 10, 0, 'INSUMO', 'AT')"));
            b.Sql(s("INSERT INTO TAB_CAD_OS (CM_COD_OS, CM_TIP, CM_TIP_ORC, CM_NUM_OS, CM_STA_TUS, CM_COD_CLI, CM_VAL_PCS, CM_VAL_SVS, "
                    "CM_DES_PC, CM_DES_SV, CM_VAL_DES, CM_VAL_TOT, CM_COD_SEG, CM_COD_FUN) VALUES (1, ?, ?, 7, 'EM ABERTO', 2, 0, 0, 0, "
                    "0, 0, 0, 0, -1)"),
                  {s(c.tip), c.tipo == TOs::Orcamento ? QVariant(s("CLI")) : QVariant(QMetaType::fromType<QString>())});
            b.Sql(s("UPDATE TAB_CON_FIG SET CM_VALOR_INSUMO = 'CUSTO', CM_CMP_BUS = 'LOJA', CM_VND_BAL_PROD_DISP = 'N'"));
            TOs os(*b.dm, c.tipo);
            ASSERT_TRUE(os.Abre(1));
            TInsumosOs ins(*b.dm, os);
            const auto outraEstacao = [&] {
                for (const char* sql : c.outraEstacao)
                    b.Sql(QString::fromUtf8(sql));
            };
            if (bAvulso) {
                ins.PedeDescricao = [&](QString& sDescr) {
                    outraEstacao();
                    sDescr = s("LIXA");
                    return true;
                };
                b.msg.quantidades = {s("1")};
                b.msg.valores = {5};
                EXPECT_FALSE(ins.btnIncluiInsumoAvulsoClick());
            } else {
                ins.AbrePesquisa = [&] {
                    outraEstacao();
                    return Janelas::TResposta(QDialog::Accepted, QVariant::fromValue(QList<TProdutoEscolhido>{{1, s("2")}}));
                };
                ins.PesquisaGeral();
            }
            EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_INSUMO_OS")).toInt(), 0);
            EXPECT_DOUBLE_EQ(b.Valor(s("SELECT CM_QTD_EST FROM TAB_CAD_PROD WHERE CM_COD_EST = 1")).toDouble(), 10.0);
            EXPECT_TRUE(LinhasOsTeste::Disse(b.msg, s(c.aviso)));
        }
    }
}
