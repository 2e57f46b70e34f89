// The walk-in budget: its record (defaults, the save's demands, the discard of every child row),
// the person's document checks, the conversion into an order of a newly registered customer (its
// refusals as a table, the whole conversion, two stations, a failed number leaving no customer)
// and the window driven end to end from the launcher's decision.
#include "BaseOs.h"
#include "customers/FrmNovoCadVecCli.h"
#include "orders/AbaServicosOs.h"
#include "orders/AbaPecasOs.h"
#include "orders/CabecalhoAvulso.h"
#include "orders/EfetivaOrc.h"
#include "orders/FrmNovoOptionSvOrcAvulso.h"
#include "orders/FrmNovoSvOrcAvulso.h"
#include "orders/ImpOrcOpcoes.h"
#include "orders/Os.h"
#include "orders/PecOs.h"
#include "orders/SvcOs.h"
#include "orders/VisaoGeralOs.h"
#include "principal/FrmPrincipal.h"
#include "services/DesOs.h"
#include "context/DMPrincipal.h"
#include "support/Ambiente.h"
#include "support/ImpressoraRede.h"
#include "support/Janela.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <utility>

namespace {

using BaseOs::Conta;
using BaseOs::Linhas;

constexpr int kAvu = 950;

const QString kConfirmaAvu = s("Ao efetivar um ORÇAMENTO o cliente informado será cadastrado automaticamente no sistema com seu "
                               "respectivo veículo.\rDeseja realmente efetivar este ORÇAMENTO?");
const QString kDataAvu = s("Deseja utilizar a data e hora atual como DATA e HORA DE ENTRADA da OS?\rObs: Caso escolha: NÃO - a DATA e "
                           "HORA DE ENTRADA da OS serão as mesma data e hora desse ORÇAMENTO.");
const QString kRepetido = s("Essa RAZÃO SOCIAL/NOME com esse CNPJ/CPF já foi utilizado.\rO programa não permite salvar dois clientes "
                            "idênticos com CNPJ/CPF repetidos. Altere o CNPJ/CPF para cadastrar uma RAZÃO SOCIAL/NOME repetida.");

// Walk-in budget 950 number 3 of MARIA AVULSA (CPF 12345678909) with its typed vehicle 20
// (XYZ9A87), a product line of 2 x product 601 (10 available), an own service (professional 7)
// and an outsourced one.
void avulso(TTesteBanco& b)
{
    b.Sql(s("INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_DES_PROD, CM_QTD_EST, CM_QTD_DSP, CM_QTD_RSV, CM_SAI_EST) VALUES "
            "(601, 'PASTILHA', 10, 10, 0, 0)"));
    b.Sql(s("INSERT INTO TAB_CAD_SV (CM_COD_SV, CM_NOM_SV, CM_VAL_SV, CM_PER_CMS) VALUES (301, 'FREIOS', 50, 5)"));
    b.Sql(s("INSERT INTO TAB_CAD_OS (CM_COD_OS, CM_TIP, CM_TIP_ORC, CM_NUM_OS, CM_STA_TUS, CM_COD_CLI, CM_NOM_CLI, CM_PES_SOA, "
            "CM_CNPJ_CLI, CM_TEL_CLI, CM_CEL_CLI, CM_MAIL_CLI, CM_PLC_VEC, CM_DAT_ENT, CM_HOR_ENT, CM_VAL_PCS, CM_VAL_SVS, "
            "CM_DES_PC, CM_DES_SV, CM_VAL_DES, CM_VAL_TOT, CM_COD_FUN, CM_NAO_APR) VALUES (950, 'OC', 'AVU', 3, 'EM ABERTO', 1, "
            "'MARIA AVULSA', 'F', '12345678909', '1133334444', '11987654321', 'maria@exemplo.com', 'XYZ9A87', DATE '2026-02-01', "
            "TIME '09:00:00', 60, 70, 0, 0, 0, 130, -1, 'False')"));
    b.Sql(s("INSERT INTO TAB_CTR_CLI_VEC (CM_COD_CTR, CM_NUM_ORC, CM_PLC_VEC, CM_MODELO) VALUES (20, 950, 'XYZ9A87', 'UNO')"));
    b.Sql(s("INSERT INTO TAB_PEC_OS (CM_COD_POS, CM_COD_OS, CM_NUM_OS, CM_TIP, CM_COD_EST, CM_DES_PEC, CM_QTD_POS, CM_VAL_UNI, "
            "CM_VAL_TOT, CM_VAL_LIQ, CM_COD_FUN) VALUES (1, 950, 3, 'OC', 601, 'PASTILHA', 2, 30, 60, 60, 7)"));
    const QString svc = s("INSERT INTO TAB_SVC_OS (CM_COD_SOS, CM_COD_OS, CM_NUM_OS, CM_TIP, CM_COD_SV, CM_DES_SOS, CM_QTD_SV, "
                          "CM_VAL_SVS, CM_VAL_TOT, CM_VAL_LIQ, CM_TER_CRO, CM_COD_FUN, CM_COD_FOR, CM_PER_CMS) "
                          "VALUES (?, 950, 3, 'OC', ?, ?, 1, ?, ?, ?, ?, ?, ?, 0)");
    b.Sql(svc, {1, 301, s("FREIOS"), 50, 50, 50, s("N"), 7, -1});
    b.Sql(svc, {2, -1, s("GUINCHO"), 20, 20, 20, s("S"), QVariant(QMetaType::fromType<int>()), 4});
    b.Sql(s("UPDATE TAB_CON_FIG SET CM_KM_OS = 'N', CM_OS_COM_FUN = 'N', CM_OS_COM_VND = 'N', CM_TER_EST = 'N'"));
}

int clientes(TTesteBanco& b) { return b.Valor(s("SELECT COUNT(*) FROM TAB_CAD_CLI")).toInt(); }

// What a refused conversion must leave as it was.
QStringList estadoAvulso(TTesteBanco& b)
{
    QStringList r;
    for (const char* sql : {"SELECT CM_TIP, CM_NUM_OS, CM_COD_CLI, CM_CTR_VEC FROM TAB_CAD_OS ORDER BY CM_COD_OS",
                            "SELECT CM_COD_CTR, CM_COD_CLI, CM_NUM_ORC FROM TAB_CTR_CLI_VEC ORDER BY CM_COD_CTR",
                            "SELECT CM_COD_POS, CM_TIP, CM_QTD_POS FROM TAB_PEC_OS ORDER BY CM_COD_POS",
                            "SELECT CM_COD_SOS, CM_TIP, CM_PER_CMS FROM TAB_SVC_OS ORDER BY CM_COD_SOS",
                            "SELECT CM_COD_CLI, CM_RAZ_SOC FROM TAB_CAD_CLI ORDER BY CM_COD_CLI",
                            "SELECT COUNT(*) FROM TAB_CAD_REP", "SELECT COUNT(*) FROM TAB_CTR_EFT", "SELECT COUNT(*) FROM TAB_CTR_PGT",
                            "SELECT CM_QTD_DSP FROM TAB_CAD_PROD ORDER BY CM_COD_EST"})
        r << Linhas(b, QString::fromLatin1(sql)) << s("--");
    return r;
}

} // namespace

// Each refusal ends the conversion with its message and leaves everything as it was: no customer,
// no representative, no vehicle handed over, no number drawn.
TEST(OrcAvulso, EfetivacaoRecusadaNaoCadastraNinguem)
{
    const QString kFun = s("Existem serviços do ORÇAMENTO que não estão com o FUNCIONÁRIO selecionado.\rO programa está configurado "
                           "para não aceitar serviços sem funcionário.");
    const QString kCurtas = s("Existem produtos no ORÇAMENTO com quantidade NÃO suficiente. Ao efetivar esse ORÇAMENTO, esses produtos "
                              "serão APAGADOS. Deseja efetivar o ORÇAMENTO?");
    struct Caso {
        const char* nome;
        std::vector<const char*> sql;
        QList<bool> respostas;
        QString ultima;
    };
    const std::vector<Caso> casos = {
        {"só serviços de terceiros", {"DELETE FROM TAB_PEC_OS", "DELETE FROM TAB_SVC_OS WHERE CM_TER_CRO = 'N'"}, {},
         s("Você não pode efetivar um ORÇAMENTO sem produtos e/ou serviços")},
        {"nome em branco", {"UPDATE TAB_CAD_OS SET CM_NOM_CLI = '   '"}, {},
         s("Necessário informar o nome do cliente antes de transformar em OS.")},
        {"sem veículo", {"DELETE FROM TAB_CTR_CLI_VEC"}, {}, s("Defina um veículo para o ORÇAMENTO antes de efetivá-lo.")},
        {"mesmo nome e documento",
         {"INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_CNPJ_CLI, CM_ATI_VO) VALUES (40, 'MARIA AVULSA', '12345678909', 'True')"},
         {true}, kRepetido},
        {"mesmo nome, os dois sem documento",
         {"UPDATE TAB_CAD_OS SET CM_CNPJ_CLI = NULL",
          "INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_ATI_VO) VALUES (40, 'MARIA AVULSA', 'True')"},
         {true}, kRepetido},
        {"CM_OS_COM_FUN com serviço sem profissional",
         {"UPDATE TAB_CON_FIG SET CM_OS_COM_FUN = 'S'", "UPDATE TAB_SVC_OS SET CM_COD_FUN = -1 WHERE CM_COD_SOS = 1"}, {true}, kFun},
        {"CM_TER_EST com produto curto, Não",
         {"UPDATE TAB_CON_FIG SET CM_TER_EST = 'S'", "UPDATE TAB_CAD_PROD SET CM_QTD_DSP = 1"}, {true, false}, kCurtas},
        {"já efetivado", {"INSERT INTO TAB_CTR_EFT (CM_COD_EFT, CM_COD_OS) VALUES (1, 950)"}, {}, TEfetivaOrc::kJaEfetivado},
        {"cancelado", {"UPDATE TAB_CAD_OS SET CM_STA_TUS = 'CANCELADA'"}, {},
         s("Esse ORÇAMENTO está marcado como: CANCELADA, Portanto não poderá ser alterado.")},
        {"sem número de OS", {"DROP SEQUENCE GER_OC_NUM"}, {true, true}, s("Não foi possível inserir o registro, tente novamente")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TTesteBanco b;
        avulso(b);
        for (const char* sql : c.sql)
            b.Sql(QString::fromUtf8(sql));
        const QStringList antes = estadoAvulso(b);
        b.msg.respostas = c.respostas;
        TEfetivaOrc e(*b.dm);
        int aberturas = 0;
        e.AbreOs = [&](int) { return ++aberturas, true; };
        EXPECT_FALSE(e.Efetiva(kAvu));
        EXPECT_EQ(b.msg.ditas.isEmpty() ? QString() : b.msg.ditas.last().texto, c.ultima) << b.msg.Textos().join(s(" / ")).toStdString();
        EXPECT_EQ(e.iNumOs, 0);
        EXPECT_EQ(aberturas, 0);
        EXPECT_EQ(estadoAvulso(b), antes);
    }
}

// The whole conversion: the person registered as a customer with the typed data (phones
// adjusted), a representative of the same name, the typed vehicle handed over and detached, the
// row an order of that customer with the vehicle, the lines the order's (stock taken), the
// commission copied, one mark, one payment control, the log line.
TEST(OrcAvulso, EfetivaCadastraClienteRepresentanteEVeiculo)
{
    TTesteBanco b;
    avulso(b);
    b.Sql(s("SET GENERATOR GER_OC_NUM TO 70"));
    const int antes = clientes(b);
    b.msg.respostas = {true, false}; // confirm; keep the budget's entry
    TEfetivaOrc e(*b.dm);
    QList<int> abertas;
    e.AbreOs = [&](int cod) { return abertas << cod, true; };
    ASSERT_TRUE(e.Efetiva(kAvu)) << b.msg.Textos().join(s(" / ")).toStdString();
    EXPECT_EQ(b.msg.Textos(), (QStringList{kConfirmaAvu, kDataAvu}));
    EXPECT_EQ(e.iNumOs, 72);
    EXPECT_EQ(abertas, QList<int>{kAvu});
    ASSERT_EQ(clientes(b), antes + 1);
    const int cli = b.Valor(s("SELECT CM_COD_CLI FROM TAB_CAD_OS WHERE CM_COD_OS = 950")).toInt();
    EXPECT_GT(cli, 1);
    // A person is registered as no ICMS payer ("9"), so her NF-e is not refused.
    EXPECT_EQ(Linhas(b, s("SELECT CM_RAZ_SOC, CM_TEL1_CLI, CM_TC1_CLI, CM_MAIL_CLI, CM_OBS, CM_ATI_VO, CM_PES_SOA, CM_CNPJ_CLI, "
                          "CM_IND_IE FROM TAB_CAD_CLI WHERE CM_COD_CLI = ?"),
                     {cli}),
              QStringList{s("MARIA AVULSA|(11) 3333-4444|(11) 98765-4321|maria@exemplo.com|Cadastrado via efetivação de orçamento|True|F|"
                            "12345678909|9")});
    EXPECT_EQ(Linhas(b, s("SELECT CM_NOM_REP FROM TAB_CAD_REP WHERE CM_COD_CLI = ?"), {cli}), QStringList{s("MARIA AVULSA")});
    EXPECT_EQ(Linhas(b, s("SELECT CM_COD_CTR, CM_COD_CLI, CM_NUM_ORC FROM TAB_CTR_CLI_VEC")),
              QStringList{s("20|%1|-").arg(cli)});
    EXPECT_EQ(Linhas(b, s("SELECT CM_TIP, CM_TIP_ORC, CM_NUM_OS, CM_CTR_VEC, CM_NOM_CLI, CM_DAT_ENT, CM_DAT_SAI FROM TAB_CAD_OS")),
              QStringList{s("OS|AVU|72|20|MARIA AVULSA|2026-02-01|-")});
    EXPECT_EQ(Linhas(b, s("SELECT CM_TIP, CM_NUM_OS FROM TAB_PEC_OS")), QStringList{s("OS|72")});
    EXPECT_EQ(Linhas(b, s("SELECT CM_COD_SOS, CM_TIP, CM_PER_CMS FROM TAB_SVC_OS ORDER BY 1")),
              (QStringList{s("1|OS|5.00"), s("2|OS|0.00")}));
    EXPECT_EQ(b.Valor(s("SELECT CM_QTD_DSP FROM TAB_CAD_PROD WHERE CM_COD_EST = 601")).toDouble(), 8.0);
    EXPECT_EQ(Conta(b, s("SELECT COUNT(*) FROM TAB_CTR_EFT WHERE CM_COD_OS = 950")), 1);
    EXPECT_EQ(Linhas(b, s("SELECT CM_COD_CLI, CM_VAL_TOT, CM_DIV_RST, CM_TOT_PGO FROM TAB_CTR_PGT WHERE CM_COD_OS = 950")),
              QStringList{s("%1|130.00|130.00|0.00").arg(cli)});
    QSqlQuery log(b.dm->DBLOG());
    ASSERT_TRUE(log.exec(s("SELECT CM_DESCRICAO FROM TAB_LOG")));
    ASSERT_TRUE(log.next());
    EXPECT_EQ(log.value(0).toString(), s("FEZ OS:72 CodCli:%1;PLACA:XYZ9A87").arg(cli));
}

// Two stations converting the same walk-in budget at once: one order, one customer.
TEST(OrcAvulso, DuasEstacoesUmaOrdemEUmCliente)
{
    TTesteBanco b;
    avulso(b);
    const int antes = clientes(b);
    std::atomic<int> feitas{0};
    const std::vector<std::string> erros = EstacoesJuntas(2, [&](TDMPrincipal& estacao, int) {
        auto& msg = dynamic_cast<TMensagensRoteiro&>(estacao.Mensagens());
        msg.respostas = {true, true};
        TEfetivaOrc e(estacao);
        if (e.Efetiva(kAvu))
            ++feitas;
    });
    EXPECT_EQ(erros, (std::vector<std::string>{"", ""}));
    EXPECT_EQ(feitas.load(), 1);
    EXPECT_EQ(clientes(b), antes + 1);
    EXPECT_EQ(Conta(b, s("SELECT COUNT(*) FROM TAB_CAD_REP")), 1);
    EXPECT_EQ(Conta(b, s("SELECT COUNT(*) FROM TAB_CTR_EFT")), 1);
    EXPECT_EQ(Conta(b, s("SELECT COUNT(*) FROM TAB_CTR_PGT")), 1);
}

namespace {

// A station's messages whose first question first lets another station act.
class TMensagensOrcAvulsoNaPergunta : public TMensagensRoteiro {
public:
    std::function<void()> antes;
    bool Pergunta(const QString& texto, const QString& titulo) override
    {
        if (antes)
            std::exchange(antes, {})();
        return TMensagensRoteiro::Pergunta(texto, titulo);
    }
};

} // namespace

// Another station turns the budget into its order while this one confirms: its person is now a
// customer, but this station is told the budget was converted, not that the person is a
// duplicate, and leaves everything as the winner left it.
TEST(OrcAvulso, PerdidaParaOutraEstacaoDizQueJaFoiEfetivado)
{
    TTesteBanco b;
    avulso(b);
    TMensagensOrcAvulsoNaPergunta msg;
    TDMPrincipal estacao(msg);
    estacao.AtualizaDatabase();
    ASSERT_FALSE(estacao.bProblemas) << msg.Textos().join(s(" / ")).toStdString();
    msg.respostas = {true, true};
    msg.antes = [&] {
        b.msg.respostas = {true, true};
        TEfetivaOrc outra(*b.dm);
        ASSERT_TRUE(outra.Efetiva(kAvu)) << b.msg.Textos().join(s(" / ")).toStdString();
    };
    const int antes = clientes(b);
    TEfetivaOrc e(estacao);
    EXPECT_FALSE(e.Efetiva(kAvu));
    EXPECT_FALSE(msg.antes);
    EXPECT_EQ(msg.Textos(), (QStringList{kConfirmaAvu, TEfetivaOrc::kJaEfetivado}));
    EXPECT_TRUE(e.bJaEfetivado);
    EXPECT_EQ(e.iNumOs, 0);
    EXPECT_EQ(clientes(b), antes + 1);
    EXPECT_EQ(Conta(b, s("SELECT COUNT(*) FROM TAB_CTR_EFT")), 1);
    EXPECT_EQ(Conta(b, s("SELECT COUNT(*) FROM TAB_CTR_PGT")), 1);
}

// Lost earlier, while this station still wrote its pending lines: the vehicle has gone with the
// other station's order, and the budget is told converted, not short of a vehicle.
TEST(OrcAvulso, PerdidaAntesDoVeiculoDizQueJaFoiEfetivado)
{
    TTesteBanco b;
    avulso(b);
    TMensagensOrcAvulsoNaPergunta msg;
    TDMPrincipal estacao(msg);
    estacao.AtualizaDatabase();
    ASSERT_FALSE(estacao.bProblemas) << msg.Textos().join(s(" / ")).toStdString();
    TEfetivaOrc e(estacao);
    e.GravaPendentes = [&] {
        b.msg.respostas = {true, true};
        TEfetivaOrc outra(*b.dm);
        EXPECT_TRUE(outra.Efetiva(kAvu)) << b.msg.Textos().join(s(" / ")).toStdString();
        return true;
    };
    msg.respostas = {true, true};
    EXPECT_FALSE(e.Efetiva(kAvu));
    EXPECT_EQ(msg.Textos(), QStringList{TEfetivaOrc::kJaEfetivado});
    EXPECT_EQ(Conta(b, s("SELECT COUNT(*) FROM TAB_CTR_EFT")), 1);
}

// The record: a new walk-in budget's defaults; the save refused without the typed vehicle (no
// number drawn) and accepted with it and the default name, in its own series; the discard of an
// unsaved one removes its lines, commissions and typed vehicle with it.
TEST(OrcAvulso, RegistroNovoSalvarEDescartar)
{
    TTesteBanco b;
    b.Sql(s("INSERT INTO TAB_CAD_OS (CM_COD_OS, CM_TIP, CM_TIP_ORC, CM_NUM_OS, CM_STA_TUS, CM_COD_CLI) "
            "VALUES (800, 'OC', 'CLI', 1, 'EM ABERTO', 1)"));
    TOs orc(*b.dm, TOs::OrcamentoAvulso);
    ASSERT_TRUE(orc.Novo()) << b.msg.Textos().join(s(" / ")).toStdString();
    const int cod = orc.Codigo();
    EXPECT_EQ(Linhas(b, s("SELECT CM_TIP, CM_TIP_ORC, CM_COD_CLI, CM_NOM_CLI, CM_PES_SOA, CM_CTR_VEC, CM_NUM_OS, CM_STA_TUS, CM_NAO_APR "
                          "FROM TAB_CAD_OS WHERE CM_COD_OS = ?"),
                     {cod}),
              QStringList{s("OC|AVU|1|<DIGITE O NOME DO CLIENTE>|F|-|-|EM ABERTO|False")});
    const qlonglong gerador = b.Valor(s("SELECT GEN_ID(GER_OC_AV_NUM, 0) FROM RDB$DATABASE")).toLongLong();
    EXPECT_FALSE(orc.Salva());
    EXPECT_EQ(b.msg.Textos().value(b.msg.ditas.size() - 1), s("Defina um veículo para o cliente antes de salvar o orçamento."));
    EXPECT_TRUE(orc.NaoSalva());
    EXPECT_EQ(b.Valor(s("SELECT GEN_ID(GER_OC_AV_NUM, 0) FROM RDB$DATABASE")).toLongLong(), gerador);

    b.Sql(s("INSERT INTO TAB_CTR_CLI_VEC (CM_COD_CTR, CM_NUM_ORC, CM_PLC_VEC, CM_MODELO, CM_VERSAO, CM_ANO_MODELO) "
            "VALUES (21, ?, 'QWE1R23', 'PALIO', 'PADRAO', 2012)"),
          {cod});
    ASSERT_TRUE(orc.Salva()) << b.msg.Textos().join(s(" / ")).toStdString();
    EXPECT_EQ(Linhas(b, s("SELECT CM_NUM_OS, CM_VEC, CM_PLC_VEC, CM_ANO_VEC FROM TAB_CAD_OS WHERE CM_COD_OS = ?"), {cod}),
              QStringList{s("%1|PALIO|QWE1R23|2012").arg(gerador + 2)}); // the next value plus one

    // Another one, never saved, discarded with everything that hangs on it.
    TOs outro(*b.dm, TOs::OrcamentoAvulso);
    ASSERT_TRUE(outro.Novo());
    const int cod2 = outro.Codigo();
    b.Sql(s("INSERT INTO TAB_CTR_CLI_VEC (CM_COD_CTR, CM_NUM_ORC, CM_PLC_VEC) VALUES (22, ?, 'AAA0000')"), {cod2});
    b.Sql(s("INSERT INTO TAB_PEC_OS (CM_COD_POS, CM_COD_OS, CM_TIP, CM_COD_EST, CM_DES_PEC, CM_QTD_POS, CM_VAL_UNI, CM_VAL_TOT) "
            "VALUES (90, ?, 'OC', -1, 'AVULSO', 1, 5, 5)"),
          {cod2});
    b.Sql(s("INSERT INTO TAB_COMISSOES (CM_COD_CMS, CM_COD_OS, CM_COD_VND, CM_COD_PK, CM_TIPO, CM_COD_FUN, CM_LINHA_GRADE) "
            "VALUES (GEN_ID(GEN_COMISSOES, 1), ?, -1, -1, 'GER', 7, 'N')"),
          {cod2});
    b.msg.respostas = {true};
    ASSERT_TRUE(outro.Cancela());
    for (const char* t : {"TAB_CAD_OS", "TAB_PEC_OS", "TAB_COMISSOES"})
        EXPECT_EQ(Conta(b, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE CM_COD_OS = ?").arg(QString::fromLatin1(t)), {cod2}), 0) << t;
    EXPECT_EQ(Conta(b, s("SELECT COUNT(*) FROM TAB_CTR_CLI_VEC WHERE CM_COD_CTR = 22")), 0);
    EXPECT_EQ(Conta(b, s("SELECT COUNT(*) FROM TAB_CTR_CLI_VEC WHERE CM_COD_CTR = 21")), 1);
}

// The shared line rules on a walk-in budget: a products discount of 10,00 over lines of 60,00 and
// 40,00 leaves 54,00 and 36,00; the whole part of a quantity.
TEST(OrcAvulso, DescontoRepartidoEQuantidadeInteira)
{
    TTesteBanco b;
    avulso(b);
    b.Sql(s("INSERT INTO TAB_PEC_OS (CM_COD_POS, CM_COD_OS, CM_NUM_OS, CM_TIP, CM_COD_EST, CM_DES_PEC, CM_QTD_POS, CM_VAL_UNI, "
            "CM_VAL_TOT, CM_VAL_LIQ, CM_COD_FUN) VALUES (2, 950, 3, 'OC', -1, 'DISCO', 1, 40, 40, 40, 7)"));
    b.Sql(s("UPDATE TAB_CAD_OS SET CM_VAL_PCS = 100, CM_DES_PC = 10 WHERE CM_COD_OS = 950"));
    TDesOs d(*b.dm, kAvu, true);
    ASSERT_TRUE(SqlLinhasOs::EmUnidade(*b.dm, [&] {
        d.RecalcLiqPc();
        return true;
    }));
    EXPECT_EQ(Linhas(b, s("SELECT CM_COD_POS, CM_VAL_LIQ FROM TAB_PEC_OS ORDER BY 1")), (QStringList{s("1|54.00"), s("2|36.00")}));
    struct {
        double valor;
        int inteiro;
    } const casos[] = {{2.999, 3}, {2.5, 2}, {3.0, 3}};
    for (const auto& c : casos)
        EXPECT_EQ(TOs::FloatToInt(c.valor), c.inteiro) << c.valor;
}

// Leaving the CPF/CNPJ field: what the settings say is told, the number checked by the person's
// kind (a CNPJ of 13 digits is no CNPJ), points typed with no mask refused, a registered document
// warned about. The value stays as typed either way. The settings read as the settings window
// writes them ("S"/"N") and as older data holds them ("True"/"False").
TEST(OrcAvulso, DocumentoConferidoAoSairDoCampo)
{
    TTesteBanco b;
    b.Sql(s("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_CNPJ_CLI, CM_ATI_VO) VALUES (40, 'FULANO', '52998224725', 'True')"));
    const QString kCaracteres = s("O campo CPF/CNPJ contem caracteres incorretos, para que a validação do CPF/CNPJ funcione é necessário "
                                  "retirar esses caracteres( letras, pontos, barras e etc..).");
    struct Caso {
        const char* valida;
        const char* pessoa;
        const char* documento;
        QStringList ditas;
        bool bTiraMascara = false;
    };
    const std::vector<Caso> casos = {
        {"True", "J", "1122233300018", {s("CNPJ digitado não é valido.")}},
        {"True", "J", "11222333000181", {}},
        {"True", "F", "12345678909", {}},
        {"True", "F", "12345678900", {s("CPF digitado não é valido.")}},
        {"True", "F", "123.456.789-09", {kCaracteres}, true},
        {"True", "F", "52998224725", {s("Já existe um cliente cadastrado com esse CPF.")}},
        {"False", "J", "1122233300018", {}},
        {"False", "F", "52998224725", {s("Já existe um cliente cadastrado com esse CPF.")}},
        {"True", "F", "", {}},
        // The settings window keeps its boxes as "S"/"N".
        {"S", "J", "1122233300018", {s("CNPJ digitado não é valido.")}},
        {"S", "F", "12345678900", {s("CPF digitado não é valido.")}},
        {"N", "F", "12345678900", {}},
    };
    TCabecalhoAvulso cab(*b.dm);
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.valida) + " " + c.pessoa + " " + c.documento);
        b.Sql(s("UPDATE TAB_CON_FIG SET CM_VAL_CPF = ?, CM_INF_CPF = 'False'"), {QString::fromLatin1(c.valida)});
        b.msg.ditas.clear();
        EXPECT_EQ(cab.SaiDocumento(QString::fromLatin1(c.pessoa), QString::fromLatin1(c.documento)), c.bTiraMascara);
        EXPECT_EQ(b.msg.Textos(), c.ditas);
    }
    // With the note asked for, it comes first.
    b.Sql(s("UPDATE TAB_CON_FIG SET CM_VAL_CPF = 'False', CM_INF_CPF = 'true'"));
    b.msg.ditas.clear();
    cab.SaiDocumento(s("F"), QString());
    ASSERT_EQ(b.msg.ditas.size(), 1);
    EXPECT_TRUE(b.msg.ditas.first().texto.startsWith(s("A validação de CNPJ/CPF está desativada.")));
    b.Sql(s("UPDATE TAB_CON_FIG SET CM_VAL_CPF = 'S', CM_INF_CPF = 'S'"));
    b.msg.ditas.clear();
    cab.SaiDocumento(s("F"), QString());
    ASSERT_EQ(b.msg.ditas.size(), 1);
    EXPECT_TRUE(b.msg.ditas.first().texto.startsWith(s("A validação de CNPJ/CPF está ativa.")));
}

// End to end: the launcher's choice opens the window by class name on a new walk-in budget; the
// person typed, the vehicle typed in its window, a product "2*ABC" and a service; "Salvar"
// numbers it; F9 opens the walk-in print options, whose 80 mm roll reaches a network printer;
// "Transformar em OS" registers the customer and the main window is to open his order.
TEST(OrcAvulso, DoLancadorAteAOrdemDoNovoCliente)
{
    TTesteBanco b;
    b.Sql(s("INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_DES_PROD, CM_UNI_DAD, CM_COD_AUT, CM_COD_FOR, CM_VAL_VND, CM_VAL_VRJ, "
            "CM_QTD_EST, CM_QTD_RSV, CM_QTD_DSP, CM_DESTINACAO, CM_STA_TUS) "
            "VALUES (1, 'PASTILHA DE FREIO', 'UN', 'ABC1', 'F1', 30, 30, 10, 0, 10, 'VENDA', 'AT')"));
    b.Sql(s("INSERT INTO TAB_TIP_SV (CM_COD_TIP, CM_DES_TIP) VALUES (1, 'MECANICA')"));
    b.Sql(s("INSERT INTO TAB_CAD_SV (CM_COD_SV, CM_COD_SVS, CM_NOM_SV, CM_COD_TIP, CM_VAL_MIN, CM_VAL_SV, CM_PER_CMS, CM_STA_TUS) "
            "VALUES (12, 'SV12', 'TROCA DE FREIO', 1, 'N', 35, 0, 'AT')"));
    b.Sql(s("INSERT INTO TAB_MONTADORA (CM_COD_MONTADORA, CM_MONTADORA) VALUES (901, 'MARCA TESTE')"));
    b.Sql(s("INSERT INTO TAB_MODELO_VEICULO (CM_COD_MODELO, CM_MODELO, CM_COD_MONTADORA) VALUES (901, 'MODELO TESTE', 901)"));
    b.Sql(s("UPDATE TAB_CON_FIG SET CM_KM_OS = 'N', CM_OS_COM_FUN = 'N', CM_OS_COM_VND = 'N', CM_TER_EST = 'N', CM_VAL_CPF = 'True', "
            "CM_INF_CPF = 'False'"));
    const int antes = clientes(b);

    const TAberturaOs a = TAberturaOs::Decide(*b.dm, TOs::OrcamentoAvulso);
    ASSERT_TRUE(a.bAbre);
    ASSERT_TRUE(a.bCriaNovaOS);
    TfrmPrincipal principal(*b.dm);
    std::unique_ptr<QDialog> j;
    auto* frm = MostraJanela<TFrmNovoSvOrcAvulso>(j, QStringLiteral("TFrmNovoSvOrcAvulso"), *b.dm, &principal,
                                                 {{"iCodOS", a.iCodOS}, {"bCriaNovaOS", a.bCriaNovaOS}});
    ASSERT_NE(frm, nullptr);
    EXPECT_EQ(frm->windowTitle(), s("ORÇAMENTO DE SERVIÇO - NÃO CLIENTES"));
    const int cod = frm->Logica().Codigo();
    ASSERT_GT(cod, 0) << b.msg.Textos().join(s(" / ")).toStdString();
    EXPECT_EQ(frm->Dbedtcli->text(), s("<DIGITE O NOME DO CLIENTE>"));
    EXPECT_TRUE(frm->Dbedtcli->hasFocus());
    EXPECT_EQ(frm->Dbedtcli->selectedText(), s("<DIGITE O NOME DO CLIENTE>"));

    DigitaEm(frm->Dbedtcli, s("jose avulso"));
    EXPECT_EQ(frm->Dbedtcli->text(), s("JOSE AVULSO"));
    DigitaEm(frm->wwDBEdit13, s("12345678909"));
    frm->wwDBEdit1->setFocus(); // leaving the document field checks it: a valid CPF says nothing
    DigitaEm(frm->wwDBEdit11, s("1144445555"));
    DigitaEm(frm->wwDBEdit1, s("JOSE@EXEMPLO.COM"));
    EXPECT_EQ(frm->wwDBEdit1->text(), s("jose@exemplo.com"));

    QuandoAbrir<TFrmNovoCadVecCli>([](TFrmNovoCadVecCli* v) {
        v->CarregaCmbMontadora(901);
        v->CmbMontadora->setCurrentIndex(v->CmbMontadora->findData(901));
        v->CmbMontadoraExit();
        v->CmbModelo->setCurrentIndex(v->CmbModelo->findData(901));
        v->EdtPlaca->setText(s("JOS1E23"));
        v->BtnSalvar->click();
        if (v->isVisible())
            v->BtnCancelar->click();
    });
    frm->Btnatuvec->click();
    EXPECT_EQ(Linhas(b, s("SELECT CM_PLC_VEC, CM_COD_CLI FROM TAB_CTR_CLI_VEC WHERE CM_NUM_ORC = ?"), {cod}),
              QStringList{s("JOS1E23|-")})
        << b.msg.Textos().join(s(" / ")).toStdString() << " " << Linhas(b, s("SELECT CM_COD_CTR, CM_PLC_VEC, CM_NUM_ORC FROM TAB_CTR_CLI_VEC")).join(s(";")).toStdString();

    BaseOs::PesquisaNaAba(frm->PageControl, frm->TabProdutos, "EdtPesq", s("2*ABC"));
    BaseOs::PesquisaNaAba(frm->PageControl, frm->TabServicos, "EdtPesqSv", s("SV12"));
    EXPECT_EQ(Linhas(b, s("SELECT CM_COD_EST, CM_QTD_POS FROM TAB_PEC_OS WHERE CM_COD_OS = ?"), {cod}), QStringList{s("1|2.00")})
        << b.msg.Textos().join(s(" / ")).toStdString();

    b.msg.ditas.clear();
    frm->BtnSalvar->click();
    EXPECT_TRUE(b.msg.ditas.isEmpty()) << b.msg.Textos().join(s(" / ")).toStdString();
    EXPECT_EQ(Linhas(b, s("SELECT CM_NOM_CLI, CM_CNPJ_CLI, CM_TEL_CLI, CM_MAIL_CLI, CM_PLC_VEC, CM_VAL_TOT FROM TAB_CAD_OS "
                          "WHERE CM_COD_OS = ? AND CM_NUM_OS IS NOT NULL"),
                     {cod}),
              QStringList{s("JOSE AVULSO|12345678909|(11) 4444-5555|jose@exemplo.com|JOS1E23|95.00")});

    // F9: the walk-in print options; the 80 mm roll reaches the shop's network printer.
    QTemporaryDir pasta;
    const QString sJanela = s(OpcoesOrc::kJanelaMatricialAvulso);
    BaseOs::ImpressorasTodos(b, sJanela, pasta.path());
    TImpressoraRede impressora;
    b.Sql(s("UPDATE TAB_CAD_IMP_MTR SET CM_CMH_IMP = ? WHERE CM_JAN_ELA = ? AND CM_IMP_SAO = 'BOBINA'"),
          {impressora.Caminho(), sJanela});
    QVariantList opcoes;
    QuandoAbrir<TFrmNovoOptionSvOrcAvulso>([&](TFrmNovoOptionSvOrcAvulso* w) {
        opcoes = {w->iCodOS, w->property("sEmailAvulso")};
        w->RadBobina->click();
        w->Rad80->click();
        w->BtnImprimirMatricial->click();
        w->reject();
    });
    frm->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frm));
    QTest::keyClick(frm, Qt::Key_F9);
    QCoreApplication::processEvents();
    EXPECT_EQ(opcoes, (QVariantList{cod, s("jose@exemplo.com")})) << b.msg.Textos().join(s(" / ")).toStdString();
    const QList<QByteArray> docs = impressora.Documentos();
    ASSERT_EQ(docs.size(), 1) << b.msg.Textos().join(s(" / ")).toStdString();
    EXPECT_TRUE(docs[0].contains("CLIENTE:JOSE AVULSO")) << docs[0].toStdString();
    EXPECT_TRUE(docs[0].contains("PASTILHA DE FREIO")) << docs[0].toStdString();
    EXPECT_TRUE(b.msg.ditas.isEmpty()) << b.msg.Textos().join(s(" / ")).toStdString();

    b.msg.respostas = {true, true}; // confirm; today's date
    frm->Btnpgto->click();
    QCoreApplication::processEvents();
    ASSERT_EQ(clientes(b), antes + 1) << b.msg.Textos().join(s(" / ")).toStdString();
    const int cli = b.Valor(s("SELECT CM_COD_CLI FROM TAB_CAD_CLI WHERE CM_RAZ_SOC = 'JOSE AVULSO'")).toInt();
    EXPECT_EQ(Linhas(b, s("SELECT CM_TIP, CM_COD_CLI FROM TAB_CAD_OS WHERE CM_COD_OS = ?"), {cod}), QStringList{s("OS|%1").arg(cli)});
    EXPECT_EQ(Linhas(b, s("SELECT CM_COD_CLI, CM_NUM_ORC FROM TAB_CTR_CLI_VEC WHERE CM_PLC_VEC = 'JOS1E23'")),
              QStringList{s("%1|-").arg(cli)});
    EXPECT_TRUE(principal.TimerEfetivaOS->isActive());
    principal.TimerEfetivaOS->stop();
    EXPECT_EQ(principal.iCodOs, cod);
    EXPECT_FALSE(frm->isVisible());
}

// A negative unit value typed on a walk-in budget's product or service line is refused with its
// notice: nothing is stored in its place.
TEST(OrcAvulso, ValorNegativoRecusadoNasLinhas)
{
    TTesteBanco b;
    avulso(b);
    TOs orc(*b.dm, TOs::OrcamentoAvulso);
    ASSERT_TRUE(orc.Abre(kAvu));
    const QStringList antes = estadoAvulso(b);

    TPecOs pc(*b.dm, orc);
    pc.LeDireitos();
    pc.Abre();
    ASSERT_TRUE(pc.Insere());
    pc.Define(s("CM_QTD_POS"), 1);
    pc.Define(s("CM_DES_PEC"), s("ARRUELA"));
    pc.Define(s("CM_VAL_UNI"), -15.40);
    EXPECT_FALSE(pc.Salva());
    EXPECT_EQ(b.msg.Textos().value(b.msg.ditas.size() - 1), s("O valor unitário do produto não pode ser negativo."));

    TSvcOs sv(*b.dm, orc);
    TLinhaSvOs l = sv.NovaLinha(false);
    ASSERT_TRUE(sv.IniciaEdicao(l));
    l.vQtd = 1;
    l.iCodSv = 0;
    l.sDesSos = s("ALINHAMENTO");
    l.dValSvs = -20;
    EXPECT_FALSE(sv.Posta(l));
    EXPECT_EQ(b.msg.Textos().value(b.msg.ditas.size() - 1), s("O valor do serviço não pode ser negativo."));
    EXPECT_EQ(estadoAvulso(b), antes);
}

// Cancelling and reopening a walk-in budget write its own log lines; reopened, it is approved
// again. "Impressão / e-mail" opens the walk-in options by class name with the budget's key and
// e-mail (here not in the program yet: the notice).
TEST(OrcAvulso, CancelaReabreEImprimePelaJanela)
{
    TTesteBanco b;
    avulso(b);
    b.Sql(s("UPDATE TAB_CAD_OS SET CM_NAO_APR = 'False'"));
    TfrmPrincipal principal(*b.dm);
    std::unique_ptr<QDialog> j;
    auto* frm = MostraJanela<TFrmNovoSvOrcAvulso>(j, QStringLiteral("TFrmNovoSvOrcAvulso"), *b.dm, &principal, {{"iCodOS", kAvu}});
    ASSERT_NE(frm, nullptr);
    EXPECT_EQ(frm->Dbedtcli->text(), s("MARIA AVULSA"));
    EXPECT_EQ(frm->Dbcmbpessoa->currentText(), s("Fisica"));

    b.msg.respostas = {true};
    frm->BtnCancVenda->click();
    EXPECT_EQ(b.Valor(s("SELECT CM_STA_TUS FROM TAB_CAD_OS WHERE CM_COD_OS = 950")).toString().trimmed(), s("CANCELADA"));
    b.Sql(s("UPDATE TAB_CAD_OS SET CM_NAO_APR = 'True'"));
    b.msg.respostas = {true};
    frm->btnReabrirVnd->click();
    EXPECT_EQ(Linhas(b, s("SELECT CM_STA_TUS, CM_NAO_APR FROM TAB_CAD_OS WHERE CM_COD_OS = 950")), QStringList{s("EM ABERTO|False")});
    QSqlQuery log(b.dm->DBLOG());
    ASSERT_TRUE(log.exec(s("SELECT CM_TIPO, CM_DESCRICAO FROM TAB_LOG ORDER BY CM_COD_LOG")));
    QStringList logs;
    while (log.next())
        logs << log.value(1).toString();
    EXPECT_EQ(logs, (QStringList{s("CANCELOU ORÇAMENTO AVULSO:3 AVULSO"), s("REABRIU ORÇAMENTO AVULSO:3 AVULSO;")}));

    // The person kind changed with a document typed: No keeps both.
    b.msg.respostas = {false};
    frm->Dbcmbpessoa->setCurrentIndex(1);
    emit frm->Dbcmbpessoa->activated(1);
    EXPECT_EQ(b.msg.Textos().value(b.msg.ditas.size() - 1),
              s("Ao alterar o tipo do cliente o campo CNPJ/CPF será apagado. Deseja alterar o tipo do cliente?"));
    EXPECT_EQ(frm->Logica().Texto(s("CM_PES_SOA")).trimmed(), s("F"));
    EXPECT_EQ(frm->Dbcmbpessoa->currentText(), s("Fisica"));
    // Yes: the kind changes and the document goes.
    b.msg.respostas = {true};
    frm->Dbcmbpessoa->setCurrentIndex(1);
    emit frm->Dbcmbpessoa->activated(1);
    EXPECT_EQ(frm->Logica().Texto(s("CM_PES_SOA")).trimmed(), s("J"));
    EXPECT_TRUE(frm->Logica().Texto(s("CM_CNPJ_CLI")).trimmed().isEmpty());
    frm->BtnSalvar->click();

    Janelas::Propriedades recebidas;
    const Janelas::TRegistro opcoes(s("TFrmNovoOptionSvOrcAvulso"), [&](TDMPrincipal&, QWidget* pai) -> QDialog* {
        auto* d = new QDialog(pai);
        QTimer::singleShot(0, d, [d, &recebidas] {
            recebidas = {{"iCodOS", d->property("iCodOS")}, {"sEmailAvulso", d->property("sEmailAvulso")}};
            d->accept();
        });
        return d;
    });
    b.msg.ditas.clear();
    frm->BtnImprimir->click();
    EXPECT_EQ(recebidas.value(0).second, QVariant(kAvu)) << b.msg.Textos().join(s(" / ")).toStdString();
    EXPECT_EQ(recebidas.value(1).second, QVariant(s("maria@exemplo.com")));
}

namespace {

// The walk-in budget 950 shown in its window, its child windows opened for real.
struct TJanelaAvulso {
    TTesteBanco b;
    TfrmPrincipal principal{*b.dm};
    std::unique_ptr<QDialog> j;
    TFrmNovoSvOrcAvulso* frm = nullptr;

    explicit TJanelaAvulso(bool bNaoAprovado = false)
    {
        avulso(b);
        if (bNaoAprovado)
            b.Sql(s("UPDATE TAB_CAD_OS SET CM_NAO_APR = 'True' WHERE CM_COD_OS = 950"));
        frm = MostraJanela<TFrmNovoSvOrcAvulso>(j, QStringLiteral("TFrmNovoSvOrcAvulso"), *b.dm, &principal, {{"iCodOS", kAvu}});
    }
};

QStringList titulosAvulso(QTableView* g)
{
    QStringList t;
    for (int c = 0; c < g->model()->columnCount(); ++c)
        t << g->model()->headerData(c, Qt::Horizontal).toString();
    return t;
}

QStringList linhaAvulso(QTableView* g, int iLinha)
{
    QStringList t;
    for (int c = 0; c < g->model()->columnCount(); ++c)
        t << g->model()->index(iLinha, c).data().toString().trimmed();
    return t;
}

} // namespace

// A key typed on the read-only vehicle opens the vehicle window as "Definir/Alterar veículo" does,
// with the budget and its typed vehicle; moving through it with Tab opens nothing.
TEST(OrcAvulso, TeclaNoVeiculoAbreSuaJanela)
{
    TJanelaAvulso t;
    ASSERT_NE(t.frm, nullptr);
    for (QLabel* campo : {t.frm->LblVeiculo, t.frm->LblPlaca}) {
        SCOPED_TRACE(campo->objectName().toStdString());
        int abertas = 0;
        QVariantList recebidas;
        QuandoAbrir<TFrmNovoCadVecCli>([&](TFrmNovoCadVecCli* v) {
            ++abertas;
            recebidas = {v->property("iCodOS"), v->property("bOrcAvulso"), v->property("iCodCtr")};
            v->reject();
        });
        campo->setFocus();
        QTest::keyClick(campo, Qt::Key_Tab);
        QCoreApplication::processEvents();
        EXPECT_EQ(abertas, 0);
        campo->setFocus();
        QTest::keyClick(campo, Qt::Key_A);
        QCoreApplication::processEvents();
        EXPECT_EQ(abertas, 1) << t.b.msg.Textos().join(s(" / ")).toStdString();
        EXPECT_EQ(recebidas, (QVariantList{kAvu, true, 20}));
    }
    EXPECT_EQ(Linhas(t.b, s("SELECT CM_PLC_VEC FROM TAB_CAD_OS WHERE CM_COD_OS = 950")), QStringList{s("XYZ9A87")});
}

// The overview's grids under the walk-in budget's titles, each line under its own title.
TEST(OrcAvulso, VisaoGeralComOsTitulosDoAvulso)
{
    TJanelaAvulso t;
    ASSERT_NE(t.frm, nullptr);
    t.frm->PageControl->setCurrentWidget(t.frm->TabGeral);
    t.frm->VisaoGeral->Recarrega();
    QCoreApplication::processEvents();
    QTableView* pc = t.frm->VisaoGeral->DbGridProdGeral;
    QTableView* sv = t.frm->VisaoGeral->DbGridSvGeral;
    EXPECT_EQ(titulosAvulso(pc), (QStringList{s("Qtde."), s("Código"), s("Unid."), s("Descrição dos PRODUTOS"), s("Vendedor"),
                                              s("Valor Unit."), s("Total")}));
    EXPECT_EQ(titulosAvulso(sv), (QStringList{s("Qtde."), s("Código"), s("Descrição dos SERVIÇOS"), s("Funcionário"),
                                              s("Tipo de Serviço"), s("Valor"), s("Total")}));
    ASSERT_EQ(pc->model()->rowCount(), 1);
    EXPECT_EQ(linhaAvulso(pc, 0).value(3), s("PASTILHA"));
    ASSERT_EQ(sv->model()->rowCount(), 2);
    const QStringList freios = linhaAvulso(sv, 0);
    EXPECT_EQ(freios.value(2), s("FREIOS")) << freios.join(s("|")).toStdString();
    EXPECT_EQ(linhaAvulso(sv, 1).value(2), s("GUINCHO"));
    EXPECT_NE(freios.value(0), freios.value(5)) << freios.join(s("|")).toStdString();
}

// Marked "NÃO APROVADO": entering the name, e-mail, phones or "Prisma" says so at once, and what
// is typed there afterwards changes nothing and asks nothing again; entering a warranty list says
// the same and sends the focus to the budget number. An approved budget's fields say nothing.
TEST(OrcAvulso, NaoAprovadoAvisaAoEntrarNosCampos)
{
    const QString kAviso = s("Você não pode alterar um Orçamento marcado como \"NÃO APROVADO\", desmarque essa opção antes de "
                             "alterar o Orçamento.");
    for (bool bNaoAprovado : {true, false}) {
        SCOPED_TRACE(bNaoAprovado);
        TJanelaAvulso t(bNaoAprovado);
        ASSERT_NE(t.frm, nullptr);
        const QStringList antes = Linhas(t.b, s("SELECT CM_NOM_CLI, CM_MAIL_CLI, CM_TEL_CLI, CM_CEL_CLI, CM_PRI_OS FROM TAB_CAD_OS"));
        for (QLineEdit* campo : {t.frm->Dbedtcli, t.frm->wwDBEdit1, t.frm->wwDBEdit11, t.frm->wwDBEdit3, t.frm->EdtPrisma}) {
            SCOPED_TRACE(campo->objectName().toStdString());
            t.frm->EdtNumOS->setFocus();
            t.b.msg.ditas.clear();
            campo->setFocus(Qt::TabFocusReason);
            QCoreApplication::processEvents();
            EXPECT_EQ(t.b.msg.Textos(), bNaoAprovado ? QStringList{kAviso} : QStringList{});
            if (!bNaoAprovado)
                continue;
            QTest::keyClicks(campo, s("X"));
            QCoreApplication::processEvents();
            EXPECT_EQ(t.b.msg.ditas.size(), 1) << t.b.msg.Textos().join(s(" / ")).toStdString();
        }
        t.frm->BtnSalvar->click();
        EXPECT_EQ(Linhas(t.b, s("SELECT CM_NOM_CLI, CM_MAIL_CLI, CM_TEL_CLI, CM_CEL_CLI, CM_PRI_OS FROM TAB_CAD_OS")), antes);
        for (QComboBox* lista : {t.frm->CmbMesGar, t.frm->CmbKmGar}) {
            t.frm->EdtPrisma->setFocus();
            t.b.msg.ditas.clear();
            lista->setFocus(Qt::TabFocusReason);
            QCoreApplication::processEvents();
            EXPECT_EQ(t.b.msg.Textos(), bNaoAprovado ? QStringList{kAviso} : QStringList{});
            EXPECT_EQ(t.frm->EdtNumOS->hasFocus(), bNaoAprovado);
        }
    }
}

// With the budgets' stock warning on, a walk-in line left short asks in the walk-in budget's
// words: the line's quantity counts as available. No takes the line back.
TEST(OrcAvulso, AvisoDeEstoqueComOTextoDoAvulso)
{
    TTesteBanco b;
    avulso(b);
    b.Sql(s("UPDATE TAB_CON_FIG SET CM_AVI_QTD_ORC = 'True'"));
    b.Sql(s("UPDATE TAB_CAD_PROD SET CM_QTD_DSP = -1 WHERE CM_COD_EST = 601"));
    TOs orc(*b.dm, TOs::OrcamentoAvulso);
    ASSERT_TRUE(orc.Abre(kAvu));
    TPecOs pc(*b.dm, orc);
    pc.LeDireitos();
    pc.Abre();
    ASSERT_TRUE(pc.Edita(1));
    pc.Define(s("CM_QTD_POS"), 3);
    b.msg.respostas = {false};
    pc.Salva();
    ASSERT_FALSE(b.msg.ditas.isEmpty());
    EXPECT_EQ(b.msg.ditas.first().texto, s("A quantidade disponível em estoque não é suficiente.\rExistem apenas:\r2 disponível.\rDeseja "
                                           "continuar?"));
    EXPECT_EQ(Linhas(b, s("SELECT CM_QTD_POS FROM TAB_PEC_OS WHERE CM_COD_POS = 1")), QStringList{s("2.00")})
        << b.msg.Textos().join(s(" / ")).toStdString();
}
