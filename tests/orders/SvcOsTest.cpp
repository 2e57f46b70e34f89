// Service lines of an order on a real database: the rules every post passes, the price a search
// offers, outsourced lines carrying their supplier and its price, the finder's pick list added
// as one unit of work, detaching a line from the catalogue, net values by the service discount,
// the correction freeze, and deleting a line with its automatic consumables.
#include "orders/Os.h"
#include "orders/SvcOs.h"
#include "LinhasOsTeste.h"
#include "core/Utf8.h"
#include "support/Ambiente.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include <gtest/gtest.h>

namespace {

using LinhasOsTeste::Escolhido;
using LinhasOsTeste::RespostaDoBuscador;

class SvcOsTeste : public ::testing::Test {
public:
    TTesteBanco b;
    TOs os{*b.dm};
    std::unique_ptr<TSvcOs> sv;

    void SetUp() override
    {
        b.Sql(s("INSERT INTO TAB_TIP_SV (CM_COD_TIP, CM_DES_TIP) VALUES (1, 'MECANICA')"));
        b.Sql(s("UPDATE TAB_CAD_CLA SET CM_VAL_MIN = 1.5 WHERE CM_COD_CLA = 2"));
        servico(12, "TROCA DE OLEO", 35, 10);
        servico(15, "ALINHAMENTO", 20);
        servico(16, "OLEO DE CAMBIO", 50);
        // Priced by the minute: 90 minutes in class B at 1,50 a minute, 100,00 stored.
        b.Sql(s("INSERT INTO TAB_CAD_SV (CM_COD_SV, CM_COD_SVS, CM_NOM_SV, CM_COD_TIP, CM_COD_CLA, CM_DUR_CAO, CM_VAL_MIN, "
                "CM_VAL_SV, CM_PER_CMS, CM_STA_TUS) VALUES (20, 'RET20', 'RETIFICA DE CABECOTE', 1, 2, 90, 'S', 100, 0, 'AT')"));
        b.Sql(s("INSERT INTO TAB_CAD_SV (CM_COD_SV, CM_COD_SVS, CM_NOM_SV, CM_VAL_SV, CM_STA_TUS) VALUES (30, 'PIN30', 'PINTURA', 0, 'AT')"));
        b.Sql(s("INSERT INTO TAB_CAD_FOR (CM_COD_FOR, CM_RAZ_SOC) VALUES (7, 'TORNEARIA SILVA')"));
        b.Sql(s("INSERT INTO TAB_CAD_FOR (CM_COD_FOR, CM_RAZ_SOC) VALUES (8, 'PINTURAS RAPIDAS')"));
        b.Sql(s("INSERT INTO TAB_VAL_SV_FOR (CM_COD_VAL_SV_FOR, CM_COD_FOR, CM_COD_SV, CM_VAL_SV) VALUES (1, 7, 30, 180)"));
        b.Sql(s("INSERT INTO TAB_CAD_FUN (CM_COD_FUN, CM_NOM_FUN, CM_APL_FUN) VALUES (4, 'JOSE SOUZA', 'ZE')"));
        LinhasOsTeste::OsAberta(b, 1, 501, s("GOL 1.0"));
        ASSERT_TRUE(os.Abre(1));
        sv = std::make_unique<TSvcOs>(*b.dm, os);
    }

    void servico(int cod, const char* nome, double valor, double perCms = 0)
    {
        b.Sql(s("INSERT INTO TAB_CAD_SV (CM_COD_SV, CM_COD_SVS, CM_NOM_SV, CM_COD_TIP, CM_VAL_MIN, CM_VAL_SV, CM_PER_CMS, CM_LMB_REV, "
                "CM_STA_TUS) VALUES (%1, 'SV%1', '%2', 1, 'N', %3, %4, 30, 'AT')")
                  .arg(cod)
                  .arg(s(nome))
                  .arg(valor, 0, 'f', 2)
                  .arg(perCms, 0, 'f', 2));
    }

    // The order's lines: service|qty|unit|total|outsourced|supplier, by key.
    QStringList linhas()
    {
        QStringList r;
        QSqlQuery q(b.dm->DBAUTO());
        q.exec(s("SELECT CM_COD_SV, CM_QTD_SV, CM_VAL_SVS, CM_VAL_TOT, CM_TER_CRO, CM_COD_FOR FROM TAB_SVC_OS WHERE CM_COD_OS = 1 "
                 "ORDER BY CM_COD_SOS"));
        while (q.next())
            r << s("%1|%2|%3|%4|%5|%6")
                     .arg(q.value(0).toInt())
                     .arg(q.value(1).toInt())
                     .arg(q.value(2).toDouble(), 0, 'f', 2)
                     .arg(q.value(3).toDouble(), 0, 'f', 2)
                     .arg(q.value(4).toString(), q.value(5).toString());
        return r;
    }

    bool disse(const QString& texto) const { return LinhasOsTeste::Disse(b.msg, texto); }
};

struct CasoRegra {
    const char* nome;
    QVariant qtd;
    double valor;
    int servico;       // -1: a free line
    const char* apelido;
    int qtdEsperada;
    double valorEsperado;
    double totalEsperado;
    int servicoEsperado;
    double cmsEsperada;
    int funEsperado;
};

TEST_F(SvcOsTeste, RegrasDoPostDeUmaLinhaPropria)
{
    const CasoRegra casos[] = {
        {"quantidade vazia vira 1", QVariant(), 35, 12, "", 1, 35, 35, 12, 10, -1},
        {"quantidade 0 fica 0", 0, 35, 12, "", 0, 35, 0, 12, 10, -1},
        {"quantidade negativa vira positiva", -3, 20, 15, "ZE", 3, 20, 60, 15, 0, 4},
        {"apelido desconhecido fica sem profissional", 1, 20, 15, "NINGUEM", 1, 20, 20, 15, 0, -1},
        {"linha livre sem servico do cadastro", 1, 40, 999, "", 1, 40, 40, -1, 0, -1},
    };
    for (const CasoRegra& c : casos) {
        SCOPED_TRACE(c.nome);
        TLinhaSvOs l = sv->NovaLinha(false);
        ASSERT_TRUE(sv->IniciaEdicao(l));
        l.vQtd = c.qtd;
        l.dValSvs = c.valor;
        if (c.servico == 999) {
            l.iCodSv = 0;
            l.sDesSos = s("SERVICO AVULSO");
        } else {
            ASSERT_TRUE(sv->EscolheServico(l, c.servico));
            l.vQtd = c.qtd;
            l.dValSvs = c.valor;
        }
        l.sAplFun = s(c.apelido);
        const int gerador = b.Valor(s("SELECT GEN_ID(GEN_TAB_SVC_OS_ID, 0) FROM RDB$DATABASE")).toInt();
        ASSERT_TRUE(sv->Posta(l)) << (b.msg.ditas.isEmpty() ? "" : b.msg.ditas.last().texto.toStdString());
        // The key is the generator's next value plus one.
        EXPECT_EQ(l.iCodSos, gerador + 2);
        EXPECT_EQ(l.vQtd.toInt(), c.qtdEsperada);
        EXPECT_DOUBLE_EQ(l.dValSvs, c.valorEsperado);
        EXPECT_DOUBLE_EQ(l.dValTot, c.totalEsperado);
        EXPECT_EQ(l.iCodSv, c.servicoEsperado);
        EXPECT_DOUBLE_EQ(l.dPerCms, c.cmsEsperada);
        EXPECT_EQ(l.iCodFun, c.funEsperado);
        EXPECT_EQ(l.sTerCro, s("N"));
        EXPECT_EQ(l.sTip, s("OS"));
        EXPECT_EQ(l.sRev, s("S"));
        EXPECT_EQ(l.vNumOs.toInt(), 501);
        if (c.servicoEsperado == -1)
            EXPECT_TRUE(l.sCodSvs.isEmpty());
        else
            EXPECT_EQ(l.sTipSv, s("MECANICA"));
    }
    EXPECT_TRUE(b.msg.ditas.isEmpty());
    // The order's services total follows its lines.
    EXPECT_DOUBLE_EQ(b.Valor(s("SELECT CM_VAL_SVS FROM TAB_CAD_OS WHERE CM_COD_OS = 1")).toDouble(), 35 + 0 + 60 + 20 + 40);
}

// A negative value on an order's service line is refused with a word; nothing is stored.
TEST_F(SvcOsTeste, ValorNegativoRecusadoNaOrdem)
{
    TLinhaSvOs l = sv->NovaLinha(false);
    ASSERT_TRUE(sv->IniciaEdicao(l));
    l.vQtd = 2;
    l.iCodSv = 0;
    l.sDesSos = s("SERVICO AVULSO");
    l.dValSvs = -50;
    EXPECT_FALSE(sv->Posta(l));
    EXPECT_TRUE(disse(s("O valor do serviço não pode ser negativo.")));
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_SVC_OS WHERE CM_COD_OS = 1")).toInt(), 0);
}

TEST_F(SvcOsTeste, DescricaoDiferenteDoCadastroPerguntaEDesvinculaNoNao)
{
    TLinhaSvOs l = sv->NovaLinha(false);
    ASSERT_TRUE(sv->EscolheServico(l, 12));
    l.iLmbRev = 30;
    ASSERT_TRUE(sv->Posta(l));
    ASSERT_DOUBLE_EQ(l.dPerCms, 10);

    ASSERT_TRUE(sv->IniciaEdicao(l));
    l.sDesSos = s("TROCA DE OLEO SINTETICO");
    b.msg.respostas = {false};
    ASSERT_TRUE(sv->Posta(l));
    EXPECT_EQ(l.iCodSv, -1);
    EXPECT_TRUE(l.sCodSvs.isEmpty());
    EXPECT_DOUBLE_EQ(l.dPerCms, 0);
    EXPECT_EQ(l.iLmbRev, 0);
    EXPECT_EQ(l.sDesSos, s("TROCA DE OLEO SINTETICO"));
    EXPECT_TRUE(disse(s("O campo LEMBRAR EM(DIAS) desse serviço será zerado, desativando o lembrete de revisão.")));

    // Yes puts the catalogue name back instead.
    TLinhaSvOs outra = sv->NovaLinha(false);
    ASSERT_TRUE(sv->EscolheServico(outra, 15));
    outra.sDesSos = s("ALINHAR");
    b.msg.respostas = {true};
    ASSERT_TRUE(sv->Posta(outra));
    EXPECT_EQ(outra.iCodSv, 15);
    EXPECT_EQ(outra.sDesSos, s("ALINHAMENTO"));
}

TEST_F(SvcOsTeste, PrecoDaPesquisaEDaGradePorMinuto)
{
    EXPECT_DOUBLE_EQ(sv->ValorServico(20, TCentavos()).Reais(), 135.0);
    EXPECT_DOUBLE_EQ(sv->ValorServico(12, TCentavos()).Reais(), 35.0);
    EXPECT_DOUBLE_EQ(sv->ValorServico(30, TCentavos::DeReais(180)).Reais(), 180.0);
    TLinhaSvOs l = sv->NovaLinha(false);
    ASSERT_TRUE(sv->EscolheServico(l, 20));
    EXPECT_DOUBLE_EQ(l.dValSvs, 100.0);

    EXPECT_EQ(sv->PesquisaSV(s("2*ret")), TSvcOs::TPesquisa::Incluido);
    EXPECT_EQ(linhas(), QStringList{s("20|2|135.00|270.00|N|-1")});
    // Again: the line grows and keeps its value though the catalogue changed.
    b.Sql(s("UPDATE TAB_CAD_CLA SET CM_VAL_MIN = 2 WHERE CM_COD_CLA = 2"));
    EXPECT_EQ(sv->PesquisaSV(s("RETIFICA")), TSvcOs::TPesquisa::Incluido);
    EXPECT_EQ(linhas(), QStringList{s("20|3|135.00|405.00|N|-1")});
}

TEST_F(SvcOsTeste, PesquisaRecusasEVariosAbremOBuscador)
{
    EXPECT_EQ(sv->PesquisaSV(s("*OLEO")), TSvcOs::TPesquisa::Recusada);
    EXPECT_TRUE(disse(s("Ao usar o \"*\" você deverá digitar antes uma quantidade.")));
    EXPECT_EQ(sv->PesquisaSV(s("XYZ")), TSvcOs::TPesquisa::Nenhum);
    EXPECT_TRUE(disse(s("Nenhum item encontrado.")));
    EXPECT_EQ(sv->PesquisaSVTerc(s("ALINH")), TSvcOs::TPesquisa::Nenhum);
    EXPECT_TRUE(disse(s("Nenhum serviço de terceiro cadastrado.\rPara cadastrar utilize a janela: OFICINA > CADASTRO DE SERVIÇO.")));

    // "OLEO" starts two names: the finder opens with the text and the order's vehicle.
    servico(17, "OLEO DE MOTOR", 40);
    QString vec, pesq;
    sv->AbrePesquisa = [&](const QString& svec, const QString& sPesq, bool bTerceiros) {
        vec = svec;
        pesq = sPesq;
        EXPECT_FALSE(bTerceiros);
        return RespostaDoBuscador({Escolhido(16, "1", 50)});
    };
    EXPECT_EQ(sv->PesquisaSV(s("3*OLEO")), TSvcOs::TPesquisa::Lista);
    EXPECT_EQ(vec, s("GOL 1.0"));
    EXPECT_EQ(pesq, s("OLEO"));
    // The finder's own quantity counts, not the one typed before the "*".
    EXPECT_EQ(linhas(), QStringList{s("16|1|50.00|50.00|N|-1")});
}

TEST_F(SvcOsTeste, TerceiroLevaOFornecedorEOPrecoDele)
{
    EXPECT_EQ(sv->PesquisaSVTerc(s("PINT")), TSvcOs::TPesquisa::Incluido);
    EXPECT_EQ(linhas(), QStringList{s("30|1|180.00|180.00|S|7")});

    // A second supplier price: both rows go to the finder in outsourced mode; the pick of the
    // other supplier is a line of its own at that supplier's price.
    b.Sql(s("INSERT INTO TAB_VAL_SV_FOR (CM_COD_VAL_SV_FOR, CM_COD_FOR, CM_COD_SV, CM_VAL_SV) VALUES (2, 8, 30, 150)"));
    bool terceiros = false;
    sv->AbrePesquisa = [&](const QString&, const QString&, bool bTerceiros) {
        terceiros = bTerceiros;
        return RespostaDoBuscador({Escolhido(30, "2", 150, 8), Escolhido(30, "1", 180, 7)});
    };
    EXPECT_EQ(sv->PesquisaSVTerc(s("PINTURA")), TSvcOs::TPesquisa::Lista);
    EXPECT_TRUE(terceiros);
    EXPECT_EQ(linhas(), (QStringList{s("30|2|180.00|360.00|S|7"), s("30|2|150.00|300.00|S|8")}));
    // Outsourced lines get no professional and keep their description as typed.
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_SVC_OS WHERE CM_COD_OS = 1 AND CM_COD_FUN = -1 AND CM_DES_SOS = 'PINTURA'")).toInt(), 2);
}

TEST_F(SvcOsTeste, ListaDoBuscadorComVariasEntradasEhUmaUnidadeDeTrabalho)
{
    ASSERT_TRUE(sv->AddSvLista({Escolhido(12, "1", 35), Escolhido(15, "2", 20)}, false));
    EXPECT_EQ(linhas(), (QStringList{s("12|1|35.00|35.00|N|-1"), s("15|2|20.00|40.00|N|-1")}));
    EXPECT_DOUBLE_EQ(b.Valor(s("SELECT CM_VAL_SVS FROM TAB_CAD_OS WHERE CM_COD_OS = 1")).toDouble(), 75.0);

    // The engine refuses the third line of a list: the first two are not left behind.
    b.Sql(s("CREATE EXCEPTION E_TESTE_SVC 'recusado'"));
    b.Sql(s("CREATE TRIGGER T_TESTE_SVC FOR TAB_SVC_OS BEFORE INSERT AS BEGIN "
            "IF (NEW.CM_COD_SV = 16) THEN EXCEPTION E_TESTE_SVC; END"));
    EXPECT_FALSE(sv->AddSvLista({Escolhido(12, "1", 35), Escolhido(20, "1", 135), Escolhido(16, "1", 50)}, false));
    EXPECT_EQ(linhas(), (QStringList{s("12|1|35.00|35.00|N|-1"), s("15|2|20.00|40.00|N|-1")}));
    EXPECT_FALSE(b.msg.ditas.isEmpty());
    EXPECT_EQ(b.msg.ditas.last().tipo, TTipoMensagem::Erro);

    // A fraction of a service, or no number, adds nothing of the list.
    for (const char* qtd : {"1,5", "X"}) {
        SCOPED_TRACE(qtd);
        b.msg.ditas.clear();
        EXPECT_FALSE(sv->AddSvLista({Escolhido(12, "1", 35), Escolhido(15, qtd, 20)}, false));
        EXPECT_TRUE(disse(s("Quantidade inválida!")));
        EXPECT_EQ(linhas().size(), 2);
    }
}

TEST_F(SvcOsTeste, ValoresLiquidosPeloDescontoDeServicos)
{
    ASSERT_TRUE(sv->AddSvLista({Escolhido(15, "10", 20), Escolhido(30, "1", 0)}, false));
    // 20,00 of discount on 200,00 of services: 10 %.
    b.Sql(s("UPDATE TAB_CAD_OS SET CM_DES_SV = 20 WHERE CM_COD_OS = 1"));
    sv->RecalcLiqSv();
    const auto liquidos = [&] {
        QStringList r;
        QSqlQuery q(b.dm->DBAUTO());
        q.exec(s("SELECT CM_VAL_TOT, CM_VAL_LIQ FROM TAB_SVC_OS WHERE CM_COD_OS = 1 ORDER BY CM_COD_SOS"));
        while (q.next())
            r << s("%1>%2").arg(q.value(0).toDouble(), 0, 'f', 2).arg(q.value(1).toDouble(), 0, 'f', 2);
        return r;
    };
    EXPECT_EQ(liquidos(), (QStringList{s("200.00>180.00"), s("0.00>0.00")}));
    // An order whose services total is not kept yet takes nothing off instead of dividing by 0.
    b.Sql(s("UPDATE TAB_CAD_OS SET CM_VAL_SVS = 0 WHERE CM_COD_OS = 1"));
    sv->RecalcLiqSv();
    EXPECT_EQ(liquidos(), (QStringList{s("200.00>200.00"), s("0.00>0.00")}));
}

TEST_F(SvcOsTeste, CorrecaoSalvaOProfissionalEDesfazAQuantidade)
{
    ASSERT_TRUE(sv->AddSvLista({Escolhido(15, "2", 20)}, false));
    b.Sql(s("UPDATE TAB_CAD_OS SET CM_STA_TUS = 'CORRIGINDO', CM_STA_TUS_OLD = 'CAIXA', CM_DAT_SAI = CURRENT_DATE WHERE CM_COD_OS = 1"));
    ASSERT_TRUE(os.Abre(1));
    ASSERT_TRUE(os.bCorrigindo);
    TLinhaSvOs l = sv->Le(b.Valor(s("SELECT MAX(CM_COD_SOS) FROM TAB_SVC_OS")).toInt());
    ASSERT_TRUE(sv->IniciaEdicao(l));
    l.sAplFun = s("ZE");
    l.vQtd = 5;
    ASSERT_TRUE(sv->Posta(l));
    EXPECT_TRUE(disse(s("Não é possível TROCAR O SERVIÇO e/ou alterar QUANTIDADES, VALORES, DESCRIÇÕES e CÓDIGOS com a opção "
                        "CORRIGIR. Nesse caso utilize a função de REABRIR.")));
    EXPECT_EQ(l.iCodFun, 4);
    EXPECT_EQ(linhas(), QStringList{s("15|2|20.00|40.00|N|-1")});
    // Nor can a line be added or deleted meanwhile.
    EXPECT_EQ(sv->PesquisaSV(s("ALINHAMENTO")), TSvcOs::TPesquisa::Parada);
    EXPECT_FALSE(sv->ExcluiLinha(l.iCodSos));
    EXPECT_EQ(linhas().size(), 1);
}

TEST_F(SvcOsTeste, OutraEstacaoMudouALinhaAntesDaEdicao)
{
    ASSERT_TRUE(sv->AddSvLista({Escolhido(12, "1", 35)}, false));
    TLinhaSvOs l = sv->Le(b.Valor(s("SELECT MAX(CM_COD_SOS) FROM TAB_SVC_OS")).toInt());
    b.Sql(s("UPDATE TAB_SVC_OS SET CM_QTD_SV = 4, CM_VAL_TOT = 140 WHERE CM_COD_SOS = %1").arg(l.iCodSos));
    EXPECT_FALSE(sv->IniciaEdicao(l));
    EXPECT_TRUE(disse(s("Essa OS foi alterada em outro computador e será atualizada.")));
}

TEST_F(SvcOsTeste, ExcluirALinhaLevaSeusInsumosAutomaticos)
{
    b.Sql(s("INSERT INTO TAB_INSUMO_SV (CM_COD_INSUMO_SV, CM_COD_SV, CM_QTD, CM_COD_EST, CM_UNID, CM_CODIGO, CM_DESCRICAO) "
            "VALUES (1, 12, 4, -1, 'LT', '', 'OLEO 5W30')"));
    ASSERT_TRUE(sv->AddSvLista({Escolhido(12, "1", 35), Escolhido(15, "1", 20)}, false));
    b.Sql(s("INSERT INTO TAB_INSUMO_OS (CM_COD_INSUMO_OS, CM_COD_OS, CM_COD_SOS, CM_COD_EST, CM_QTD, CM_DESCRICAO, CM_TIPO, CM_INCLUSAO) "
            "VALUES (0, 1, -1, -1, 1, 'ESTOPA', 'OS', 'MANUAL')"));
    ASSERT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_INSUMO_OS WHERE CM_COD_OS = 1 AND CM_INCLUSAO = 'AUTOMATICA'")).toInt(), 1);
    const int linha = b.Valor(s("SELECT CM_COD_SOS FROM TAB_SVC_OS WHERE CM_COD_SV = 12")).toInt();
    ASSERT_TRUE(sv->ExcluiLinha(linha));
    EXPECT_EQ(linhas(), QStringList{s("15|1|20.00|20.00|N|-1")});
    EXPECT_EQ(b.Valor(s("SELECT LIST(CM_DESCRICAO) FROM TAB_INSUMO_OS WHERE CM_COD_OS = 1")).toString(), s("ESTOPA"));
    EXPECT_DOUBLE_EQ(b.Valor(s("SELECT CM_VAL_SVS FROM TAB_CAD_OS WHERE CM_COD_OS = 1")).toDouble(), 20.0);

    // Leaving the grid removes a line that got neither description nor value.
    TLinhaSvOs vazia = sv->NovaLinha(false);
    vazia.vQtd = 1;
    ASSERT_TRUE(sv->Posta(vazia));
    EXPECT_EQ(sv->RemoveVazias(), 1);
    EXPECT_EQ(linhas().size(), 1);
}

TEST_F(SvcOsTeste, OrdemFechadaNaoRecebeServicos)
{
    b.Sql(s("UPDATE TAB_CAD_OS SET CM_STA_TUS = 'CAIXA' WHERE CM_COD_OS = 1"));
    EXPECT_FALSE(sv->IncluiSV(s("1"), 12, -1, TCentavos::DeReais(35), false));
    EXPECT_FALSE(sv->AddSvLista({Escolhido(12, "1", 35)}, false));
    EXPECT_TRUE(linhas().isEmpty());
    EXPECT_TRUE(disse(s("Essa OS está marcada como: CAIXA, Portanto não poderá ser alterada.")));
}

TEST_F(SvcOsTeste, DiminuirOValorPedeODireito193)
{
    // An own line and an outsourced one, each at its own price.
    ASSERT_TRUE(sv->AddSvLista({Escolhido(12, "1", 35)}, false));
    ASSERT_TRUE(sv->AddSvLista({Escolhido(30, "1", 180, 7)}, true));
    // A signed-in user who goes through rights without identifying (screen 56 blocked).
    b.Sql(s("INSERT INTO TAB_CAD_USR (CM_COD_USR, CM_NOM_USR, CM_LOG_USR) VALUES (3, 'ANA', 'ANA')"));
    b.Sql(s("INSERT INTO TAB_CAD_PER (CM_COD_PER, CM_COD_USR, CM_COD_TEL, CM_PER_USR) VALUES (900, 3, 56, 1)"));
    b.Sql(s("INSERT INTO TAB_CAD_PER (CM_COD_PER, CM_COD_USR, CM_COD_TEL, CM_PER_USR) VALUES (901, 3, 193, 1)"));
    b.dm->iCodLogado = 3;
    TSvcOs semDireito(*b.dm, os);
    ASSERT_FALSE(semDireito.bDiminuiValorSV);
    struct Caso {
        const char* terceiro;
        double menor, maior;
        const char* volta;   // the line after the lower value
        const char* sobe;    // after the higher one
    };
    const Caso casos[] = {
        {"N", 30, 40, "12|1|35.00|35.00|N|-1", "12|1|40.00|40.00|N|-1"},
        {"S", 150, 200, "30|1|180.00|180.00|S|7", "30|1|200.00|200.00|S|7"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.terceiro);
        b.msg.ditas.clear();
        const auto daLinha = [&] { return linhas().filter(s("|%1|").arg(s(c.terceiro))); };
        TLinhaSvOs l = semDireito.Le(
            b.Valor(s("SELECT MAX(CM_COD_SOS) FROM TAB_SVC_OS WHERE CM_TER_CRO = '%1'").arg(s(c.terceiro))).toInt());
        ASSERT_TRUE(semDireito.IniciaEdicao(l));
        l.dValSvs = c.menor;
        ASSERT_TRUE(semDireito.Posta(l));
        EXPECT_TRUE(disse(s("Sem autorização para diminuir o valor do serviço.")));
        EXPECT_EQ(daLinha(), QStringList{s(c.volta)});
        // Raising it needs no right.
        ASSERT_TRUE(semDireito.IniciaEdicao(l));
        l.dValSvs = c.maior;
        ASSERT_TRUE(semDireito.Posta(l));
        EXPECT_EQ(daLinha(), QStringList{s(c.sobe)});
    }
}

TEST_F(SvcOsTeste, ProfissionaisSoSemDemissaoEHabilitadosNosServicos)
{
    // ZE, registered without saying, may be chosen.
    b.Sql(s("INSERT INTO TAB_CAD_FUN (CM_COD_FUN, CM_NOM_FUN, CM_APL_FUN, CM_SV_OS) VALUES (5, 'ANA LIMA', 'ANA', 'S')"));
    b.Sql(s("INSERT INTO TAB_CAD_FUN (CM_COD_FUN, CM_NOM_FUN, CM_APL_FUN, CM_SV_OS) VALUES (6, 'BETO DIAS', 'BETO', 'N')"));
    b.Sql(s("INSERT INTO TAB_CAD_FUN (CM_COD_FUN, CM_NOM_FUN, CM_APL_FUN, CM_SV_OS, CM_DAT_DEM) "
            "VALUES (7, 'CAIO REIS', 'CAIO', 'S', DATE '2024-03-01')"));
    EXPECT_EQ(b.Valor(s("SELECT CM_SV_OS FROM TAB_CAD_FUN WHERE CM_COD_FUN = 4")).toString(), s("S"));
    QStringList nomes;
    for (const auto& [cod, nome] : sv->Profissionais())
        nomes << s("%1:%2").arg(cod).arg(nome);
    EXPECT_EQ(nomes, (QStringList{s("-1:      "), s("5:ANA"), s("4:ZE")}));
    // A professional kept off the services grid is refused when typed.
    TLinhaSvOs l = sv->NovaLinha(false);
    EXPECT_FALSE(sv->DefineProfissional(l, s("BETO")));
    EXPECT_EQ(l.iCodFun, -1);
    EXPECT_TRUE(sv->DefineProfissional(l, s("ANA")));
    EXPECT_EQ(l.iCodFun, 5);
}

TEST_F(SvcOsTeste, PostDeServicoRecontaAsLinhasDeProdutosEServicos)
{
    // A product line the order's counts do not know of yet.
    b.Sql(s("INSERT INTO TAB_PEC_OS (CM_COD_POS, CM_COD_OS, CM_TIP, CM_COD_EST, CM_DES_PEC, CM_QTD_POS, CM_VAL_UNI, CM_VAL_TOT) "
            "VALUES (900, 1, 'OS', -1, 'PECA', 1, 5, 5)"));
    ASSERT_EQ(os.iQtdProdOS, 0);
    TLinhaSvOs l = sv->NovaLinha(false);
    ASSERT_TRUE(sv->EscolheServico(l, 15));
    ASSERT_TRUE(sv->Posta(l));
    EXPECT_EQ(os.iQtdProdOS, 1);
    EXPECT_EQ(os.iQtdSvOS, 1);
}

TEST_F(SvcOsTeste, PagadorPelaSeguradoraENumeroSoComOrdemNumerada)
{
    LinhasOsTeste::OsAberta(b, 2, 0);
    b.Sql(s("UPDATE TAB_CAD_OS SET CM_NUM_OS = NULL, CM_COD_SEG = 5 WHERE CM_COD_OS = 2"));
    TOs outra(*b.dm);
    ASSERT_TRUE(outra.Abre(2));
    TSvcOs linhas2(*b.dm, outra);
    ASSERT_TRUE(linhas2.IncluiSV(s("1"), 15, -1, TCentavos::DeReais(20), false));
    EXPECT_EQ(b.Valor(s("SELECT CM_COBRADO_DE || '|' || COALESCE(CM_NUM_OS, -1) FROM TAB_SVC_OS WHERE CM_COD_OS = 2")).toString(),
              s("SEGURADORA|-1"));
    ASSERT_TRUE(sv->IncluiSV(s("1"), 15, -1, TCentavos::DeReais(20), false));
    EXPECT_EQ(b.Valor(s("SELECT CM_COBRADO_DE || '|' || CM_NUM_OS FROM TAB_SVC_OS WHERE CM_COD_OS = 1")).toString(), s("CLIENTE|501"));
}

TEST_F(SvcOsTeste, NovaLinhaNaGradeECopiaDasDescricoes)
{
    EXPECT_TRUE(sv->DescricoesParaCopiar().isEmpty());
    EXPECT_TRUE(disse(s("Nenhum serviço selecionado.")));
    ASSERT_TRUE(sv->AddSvLista({Escolhido(12, "1", 35), Escolhido(15, "1", 20), Escolhido(30, "1", 180, 7)}, false));
    ASSERT_TRUE(sv->AddSvLista({Escolhido(30, "1", 180, 7)}, true));
    EXPECT_EQ(sv->DescricoesParaCopiar(), s("TROCA DE OLEO\r\nALINHAMENTO\r\nPINTURA"));
    EXPECT_TRUE(disse(s("As descrições dos serviços foram enviadas para área de transferência.[CTRL + C].")));

    const TLinhaSvOs branca = sv->NovaLinha(false);
    EXPECT_FALSE(sv->PodeInserir(&branca));
    EXPECT_TRUE(sv->PodeInserir(nullptr));
    // Another station added a line since the order was read.
    b.Sql(s("INSERT INTO TAB_SVC_OS (CM_COD_SOS, CM_COD_OS, CM_DES_SOS, CM_VAL_TOT, CM_TER_CRO) VALUES (900, 1, 'X', 1, 'N')"));
    EXPECT_FALSE(sv->PodeInserir(nullptr));
    EXPECT_TRUE(disse(s("Essa OS foi alterada em outro computador e será atualizada.")));
    sv->RecusaInsercaoTerceiro();
    EXPECT_EQ(b.msg.ditas.last().texto, s("Para inserir serviços de terceiros utilize o campo: PESQUISAR"));
}

TEST_F(SvcOsTeste, CombosDeCodigoEDescricao)
{
    b.Sql(s("UPDATE TAB_CAD_SV SET CM_STA_TUS = 'IN' WHERE CM_COD_SV = 16"));
    const auto chaves = [](const QList<QPair<int, QString>>& l) {
        QList<int> r;
        for (const auto& [cod, texto] : l)
            r << cod;
        return r;
    };
    EXPECT_EQ(chaves(sv->ServicosPorCodigo(s("sv1"))), (QList<int>{12, 15}));
    EXPECT_EQ(chaves(sv->ServicosPorNome(s("OLEO"))), QList<int>{});
    EXPECT_EQ(chaves(sv->ServicosPorNome(s("A"))), QList<int>{15});

    // The picked name on the line: filled from the catalogue.
    TLinhaSvOs l = sv->NovaLinha(false);
    l.sDesSos = s("ALINHAMENTO");
    ASSERT_TRUE(sv->EscolheDescricao(l, 15));
    EXPECT_EQ(l.iCodSv, 15);
    EXPECT_DOUBLE_EQ(l.dValSvs, 20);
    // Text typed over the pick: a free line, stored as not tied to the catalogue.
    TLinhaSvOs livre = sv->NovaLinha(false);
    livre.sDesSos = s("ALINHAMENTO E BALANCEAMENTO");
    ASSERT_TRUE(sv->EscolheDescricao(livre, 15));
    EXPECT_DOUBLE_EQ(livre.dValTot, 0);
    ASSERT_TRUE(sv->Posta(livre));
    EXPECT_EQ(livre.iCodSv, -1);
    EXPECT_TRUE(b.msg.ditas.isEmpty());
}

TEST_F(SvcOsTeste, ValoresQueAsColunasNaoGuardamNaoEntramNemMudamOTotalDaOs)
{
    const QString maximo = s(" (máximo 9.999.999.999.999.999,99).");
    const struct {
        QVariant qtd;
        double valor;
        const char* aviso;
    } casos[] = {
        {1, 1e20, "O valor 1e+20 não cabe no campo Valor unitário"},
        {1, 9.3e16, "O valor 9,3e+16 não cabe no campo Valor unitário"},
        {qlonglong(3000000000LL), 1, "O valor 3.000.000.000 não cabe no campo Quantidade (máximo 2.147.483.647)."},
        {2, 6e15, "O valor 1,2e+16 não cabe no campo Total"},
    };
    for (const auto& c : casos) {
        b.msg.ditas.clear();
        TLinhaSvOs l = sv->NovaLinha(false);
        ASSERT_TRUE(sv->IniciaEdicao(l));
        l.sDesSos = s("SERVICO AVULSO");
        l.vQtd = c.qtd;
        l.dValSvs = c.valor;
        EXPECT_FALSE(sv->Posta(l));
        const QString aviso = s(c.aviso).endsWith(QLatin1Char('.')) ? s(c.aviso) : s(c.aviso) + maximo;
        EXPECT_EQ(b.msg.Textos(), QStringList{aviso});
    }
    EXPECT_TRUE(linhas().isEmpty());
    EXPECT_DOUBLE_EQ(b.Valor(s("SELECT CM_VAL_SVS FROM TAB_CAD_OS WHERE CM_COD_OS = 1")).toDouble(), 0);

    // Two picks of one service that together pass an INTEGER: refused, the line as it was.
    ASSERT_TRUE(sv->AddSvLista({Escolhido(15, "1000000000", 20)}, false));
    ASSERT_TRUE(sv->AddSvLista({Escolhido(15, "1000000000", 20)}, false));
    b.msg.ditas.clear();
    EXPECT_FALSE(sv->AddSvLista({Escolhido(15, "1000000000", 20)}, false));
    EXPECT_EQ(b.msg.Textos(), QStringList{s("O valor 3.000.000.000 não cabe no campo Quantidade (máximo 2.147.483.647).")});
    EXPECT_EQ(linhas(), QStringList{s("15|2000000000|20.00|40000000000.00|N|-1")});

    // The cells: the value in the Brazilian form, and a quantity past the column named as such.
    TLinhaSvOs l = sv->NovaLinha(false);
    b.msg.ditas.clear();
    ASSERT_TRUE(sv->DefineValor(l, s("1.234,56")));
    EXPECT_DOUBLE_EQ(l.dValSvs, 1234.56);
    EXPECT_FALSE(sv->DefineValor(l, s("abc")));
    EXPECT_FALSE(sv->DefineQuantidade(l, s("3000000000")));
    EXPECT_FALSE(sv->DefineQuantidade(l, s("1,5")));
    EXPECT_EQ(b.msg.Textos(), (QStringList{s("\"abc\" não é um número. Informe o campo Valor unitário com algarismos, como em 1.234,56."),
                                           s("O valor 3.000.000.000 não cabe no campo Quantidade (máximo 2.147.483.647)."),
                                           s("Quantidade inválida!")}));
    EXPECT_DOUBLE_EQ(l.dValSvs, 1234.56);
}

} // namespace

// A unit value typed with a third decimal is kept in cents by its column; the line's total is that
// unit value times the quantity, so the line adds up as it is stored and printed.
TEST_F(SvcOsTeste, ValorComMilesimosTotalPeloValorGuardado)
{
    const struct {
        int qtd;
        double valor;
        const char* linha;
    } casos[] = {
        {3, 10.555, "-1|3|10.56|31.68|N|-1"},
        {2, 12.345, "-1|2|12.35|24.70|N|-1"},
        {7, 0.335, "-1|7|0.34|2.38|N|-1"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.linha);
        b.Sql(s("DELETE FROM TAB_SVC_OS"));
        TLinhaSvOs l = sv->NovaLinha(false);
        ASSERT_TRUE(sv->IniciaEdicao(l));
        l.iCodSv = 0;
        l.sDesSos = s("SERVICO AVULSO");
        l.vQtd = c.qtd;
        l.dValSvs = c.valor;
        ASSERT_TRUE(sv->Posta(l));
        EXPECT_EQ(linhas(), QStringList{s(c.linha)});
    }
}
