// The customer budget window driven offscreen: a budget made for a customer's vehicle, a product
// and a service entered from the search boxes (budget lines, which move no stock), saved with its
// number from the budget series, reopened by key and by number, a line edited in the grid;
// browsing that keeps to customer budgets; cancelling and reopening under their rights (refused
// without them); the same-day question; a converted budget refusing changes; and the number
// series script that starts past the budgets already numbered.
#include "BaseOs.h"
#include "database/SchemaRunner.h"
#include "orders/AbaPecasOs.h"
#include "orders/AbaServicosOs.h"
#include "orders/ClienteOs.h"
#include "orders/FrmNovoSvOrc.h"
#include "context/DMPrincipal.h"
#include "core/Instalacao.h"
#include "context/Janelas.h"
#include "support/Ambiente.h"
#include "support/Janela.h"

#include <QCheckBox>
#include <QFile>
#include <QRegularExpression>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QProcess>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace {

using BaseOs::Conta;
using BaseOs::Executa;
using BaseOs::Linhas;

class JanelaOrc : public ::testing::Test {
protected:
    TTesteBanco b;
    std::unique_ptr<QDialog> j;
    TFrmNovoSvOrc* frm = nullptr;

    void SetUp() override
    {
        b.Sql(s("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_ATI_VO, CM_BLOQ_SALDO) VALUES (2, 'JOÃO DA SILVA', 'True', 'N')"));
        b.Sql(s("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_ATI_VO, CM_BLOQ_SALDO) VALUES (3, 'MARIA', 'True', 'N')"));
        b.Sql(s("INSERT INTO TAB_CTR_CLI_VEC (CM_COD_CTR, CM_COD_CLI, CM_PLC_VEC, CM_MODELO, CM_VERSAO, CM_COR_VEC, CM_MONTADORA, "
                "CM_ANO_MODELO, CM_MTR_VEC, CM_CMB) VALUES (10, 2, 'ABC1D23', 'GOL', 'PADRAO', 'PRATA', 'VOLKSWAGEN', 2015, '1.0', 'FLEX')"));
        b.Sql(s("INSERT INTO TAB_CTR_CLI_VEC (CM_COD_CTR, CM_COD_CLI, CM_PLC_VEC, CM_MODELO) VALUES (11, 3, 'XYZ9K87', 'UNO')"));
        Executa(b, s("INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_DES_PROD, CM_UNI_DAD, CM_COD_AUT, CM_COD_FOR, CM_VAL_VND, CM_VAL_VRJ, "
                     "CM_QTD_EST, CM_QTD_RSV, CM_QTD_DSP, CM_DESTINACAO, CM_STA_TUS) "
                     "VALUES (1, 'FILTRO DE OLEO', 'UN', 'L1', 'F1', 30, 30, 10, 0, 10, 'VENDA', 'AT')"));
        b.Sql(s("INSERT INTO TAB_TIP_SV (CM_COD_TIP, CM_DES_TIP) VALUES (1, 'MECANICA')"));
        Executa(b, s("INSERT INTO TAB_CAD_SV (CM_COD_SV, CM_COD_SVS, CM_NOM_SV, CM_COD_TIP, CM_VAL_MIN, CM_VAL_SV, CM_PER_CMS, "
                     "CM_STA_TUS) VALUES (12, 'SV12', 'TROCA DE OLEO', 1, 'N', 35, 0, 'AT')"));
    }

    // A stored row of TAB_CAD_OS: kind "OS", a customer budget ("OC"/"CLI") or a walk-in one
    // ("OC"/"AVU").
    void linha(int cod, const char* tip, const char* orc, int num, int cli = 2, const char* status = "EM ABERTO",
               const char* entrada = "2026-01-10")
    {
        Executa(b, s("INSERT INTO TAB_CAD_OS (CM_COD_OS, CM_TIP, CM_TIP_ORC, CM_NUM_OS, CM_COD_CLI, CM_NOM_CLI, CM_CTR_VEC, CM_PLC_VEC, "
                     "CM_STA_TUS, CM_DAT_ENT, CM_VAL_PCS, CM_VAL_SVS, CM_VAL_TOT, CM_DES_PC, CM_DES_SV, CM_VAL_DES, CM_TIP_VRJ, "
                     "CM_BLO_QUE, CM_NAO_APR) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, 0, 0, 0, 0, 'N', 'N', 'False')"),
                {cod, s(tip), orc ? QVariant(s(orc)) : QVariant(QMetaType::fromType<QString>()), num, cli,
                 cli == 2 ? s("JOÃO DA SILVA") : s("MARIA"), cli == 2 ? 10 : 11, cli == 2 ? s("ABC1D23") : s("XYZ9K87"), s(status),
                 QDate::fromString(QString::fromLatin1(entrada), Qt::ISODate)});
    }
    void orcamento(int cod, int num, int cli = 2, const char* status = "EM ABERTO") { linha(cod, "OC", "CLI", num, cli, status); }
    // The conversions' control, as the conversion's own script makes it, when that is not there.
    void criaControleConversao()
    {
        b.Sql(s("EXECUTE BLOCK AS BEGIN IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'TAB_CTR_EFT')) THEN "
                "EXECUTE STATEMENT 'CREATE TABLE TAB_CTR_EFT (CM_COD_EFT INTEGER NOT NULL PRIMARY KEY, CM_COD_OS INTEGER UNIQUE)'; END"));
    }

    TFrmNovoSvOrc& abre(const Janelas::Propriedades& props = {})
    {
        frm = MostraJanela<TFrmNovoSvOrc>(j, QStringLiteral("TFrmNovoSvOrc"), *b.dm, nullptr, props);
        return *frm;
    }
    template <class T>
    T* acha(const char* nome)
    {
        return AchaControle<T>(frm, nome);
    }
    void pesquisa(QWidget* aba, const char* caixa, const QString& texto) { BaseOs::PesquisaNaAba(frm->PageControl, aba, caixa, texto); }
    void localiza(const QString& numero)
    {
        auto* e = acha<QLineEdit>("EdtNumOS");
        e->setText(numero);
        QTest::keyClick(e, Qt::Key_Return);
    }
    QVariant coluna(int cod, const char* col)
    {
        return b.Valor(QStringLiteral("SELECT %1 FROM TAB_CAD_OS WHERE CM_COD_OS = %2").arg(QString::fromLatin1(col)).arg(cod));
    }
    qlonglong gerador(const char* nome)
    {
        return b.Valor(QStringLiteral("SELECT GEN_ID(%1, 0) FROM RDB$DATABASE").arg(QString::fromLatin1(nome))).toLongLong();
    }
    QString ditas() const { return b.msg.Textos().join(QStringLiteral(" / ")); }
    QString ultima() const { return b.msg.ditas.isEmpty() ? QString() : b.msg.ditas.last().texto; }
    bool disse(const QString& t) const { return b.msg.Textos().contains(t); }
    void semDireito(int tela) { BaseOs::SemDireito(b, tela); }
    QStringList logsOs() { return BaseOs::LogsOs(b); }
};

TEST_F(JanelaOrc, OrcamentoFeitoSalvoComNumeroDaSerieReabertoEEditado)
{
    linha(500, "OS", nullptr, 40); // an order, numbered in its own series
    const qlonglong numerosOs = gerador("GER_OC_NUM");
    const qlonglong numerosOrc = gerador("GER_OC_CLI_NUM");
    abre({{"bCriaNovaOS", true}, {"iCodCliNovo", 2}, {"iCodCtrNovo", 10}});
    EXPECT_EQ(frm->windowTitle(), s("ORÇAMENTO DE SERVIÇO"));
    const int cod = frm->Logica().Codigo();
    ASSERT_GT(cod, 0) << ditas().toStdString();
    EXPECT_EQ(Linhas(b, s("SELECT CM_TIP, CM_TIP_ORC, CM_NAO_APR, CM_STA_TUS, CM_COD_CLI, CM_CTR_VEC, CM_VEC, CM_NUM_OS "
                          "FROM TAB_CAD_OS WHERE CM_COD_OS = ?"),
                     {cod}),
              QStringList{s("OC|CLI|False|EM ABERTO|2|10|GOL|-")});
    // What an order has and a budget has not is not offered.
    EXPECT_LT(frm->PageControl->indexOf(frm->TabRecebimentos), 0);
    EXPECT_FALSE(acha<QPushButton>("BtnBloqOS")->isVisible());
    EXPECT_TRUE(acha<QPushButton>("Btnpgto")->isVisible());
    EXPECT_TRUE(acha<QPushButton>("BtnCancVenda")->isVisible());

    pesquisa(frm->TabProdutos, "EdtPesq", s("2 * L1"));
    pesquisa(frm->TabServicos, "EdtPesqSv", s("SV12"));
    EXPECT_EQ(Linhas(b, s("SELECT CM_TIP, CM_COD_EST, CM_QTD_POS, CM_VAL_TOT FROM TAB_PEC_OS WHERE CM_COD_OS = ?"), {cod}),
              QStringList{s("OC|1|2.00|60.00")})
        << ditas().toStdString();
    EXPECT_EQ(Linhas(b, s("SELECT CM_TIP, CM_COD_SV, CM_VAL_TOT FROM TAB_SVC_OS WHERE CM_COD_OS = ?"), {cod}),
              QStringList{s("OC|12|35.00")});
    // A budget's lines hold no stock.
    EXPECT_EQ(b.Valor(s("SELECT CM_QTD_DSP FROM TAB_CAD_PROD WHERE CM_COD_EST = 1")).toDouble(), 10);
    EXPECT_EQ(acha<QLabel>("LblTotal")->text(), s("95,00"));

    b.msg.ditas.clear();
    QTest::keyClick(frm, Qt::Key_F7);
    EXPECT_TRUE(b.msg.ditas.isEmpty()) << ditas().toStdString();
    const int num = coluna(cod, "CM_NUM_OS").toInt();
    EXPECT_EQ(num, static_cast<int>(numerosOrc) + 2); // GeraSequence: the next value plus one
    EXPECT_EQ(gerador("GER_OC_CLI_NUM"), numerosOrc + 1);
    EXPECT_EQ(gerador("GER_OC_NUM"), numerosOs);
    EXPECT_EQ(Conta(b, s("SELECT COUNT(*) FROM TAB_PEC_OS WHERE CM_COD_OS = ? AND CM_NUM_OS = ?"), {cod, num}), 1);
    EXPECT_EQ(Conta(b, s("SELECT COUNT(*) FROM TAB_SVC_OS WHERE CM_COD_OS = ? AND CM_NUM_OS = ?"), {cod, num}), 1);
    // Nothing is owed on a budget.
    EXPECT_EQ(Conta(b, s("SELECT COUNT(*) FROM TAB_CTR_PGT WHERE CM_COD_OS = ?"), {cod}), 0);
    EXPECT_EQ(coluna(cod, "CM_VAL_TOT").toDouble(), 95);
    frm->reject();
    EXPECT_FALSE(frm->isVisible());

    // Reopened by key, then found by number from an empty window.
    abre({{"iCodOS", cod}});
    EXPECT_EQ(acha<QLabel>("LblNumero")->text(), QString::number(num));
    EXPECT_EQ(frm->TabProdutos->Logica().Linhas().size(), 1);
    abre();
    localiza(QString::number(num));
    ASSERT_EQ(frm->Logica().Codigo(), cod) << ditas().toStdString();

    // The product line's quantity typed in the grid: the totals follow, still no stock taken.
    QLineEdit* editor = BaseOs::EditaQuantidade(frm, 0);
    ASSERT_NE(editor, nullptr);
    editor->setText(s("3"));
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(Linhas(b, s("SELECT CM_QTD_POS, CM_VAL_TOT, CM_NUM_OS FROM TAB_PEC_OS WHERE CM_COD_OS = ?"), {cod}),
              QStringList{s("3.00|90.00|") + QString::number(num)})
        << ditas().toStdString();
    EXPECT_EQ(coluna(cod, "CM_VAL_TOT").toDouble(), 125);
    EXPECT_EQ(b.Valor(s("SELECT CM_QTD_DSP FROM TAB_CAD_PROD WHERE CM_COD_EST = 1")).toDouble(), 10);
}

TEST_F(JanelaOrc, NavegacaoEPesquisaSoEntreOrcamentosDeClientes)
{
    orcamento(101, 1);
    linha(102, "OS", nullptr, 2);        // an order numbered 2
    linha(103, "OC", "AVU", 3);          // a walk-in budget numbered 3
    orcamento(104, 4, 3);
    orcamento(105, 5);
    abre({{"iCodOS", 104}});
    struct Passo {
        Qt::Key tecla;
        int numero;
    };
    for (const Passo& p : {Passo{Qt::Key_F2, 1}, Passo{Qt::Key_F5, 4}, Passo{Qt::Key_F5, 5}, Passo{Qt::Key_F4, 4}, Passo{Qt::Key_F3, 5}}) {
        QTest::keyClick(frm, p.tecla);
        EXPECT_EQ(frm->Logica().Numero(), p.numero) << p.tecla;
    }
    // Customer 2's own: 1 and 5.
    acha<QCheckBox>("ChkboxOsCli")->click();
    QTest::keyClick(frm, Qt::Key_F4);
    EXPECT_EQ(frm->Logica().Numero(), 1);
    acha<QCheckBox>("ChkboxOsCli")->click();

    for (const char* n : {"2", "3"}) {
        b.msg.ditas.clear();
        localiza(QString::fromLatin1(n));
        EXPECT_EQ(ultima(), s("Orçamento não encontrado.")) << n;
        EXPECT_EQ(frm->Logica().Numero(), 1) << n;
    }
    localiza(QStringLiteral("x"));
    EXPECT_EQ(ultima(), s("Digite apenas números."));
}

TEST_F(JanelaOrc, CancelarEReabrirSoComOsDireitos)
{
    orcamento(101, 7);
    abre({{"iCodOS", 101}});
    const int logado = b.dm->iCodLogado;
    struct Caso {
        const char* botao;
        int tela;       // the right refused (0: all held)
        QList<bool> respostas;
        const char* statusDepois;
        const char* log; // the audit line written, or null
    };
    const QList<Caso> casos = {
        {"BtnCancVenda", 159, {}, "EM ABERTO", nullptr},
        {"BtnCancVenda", 0, {false}, "EM ABERTO", nullptr},
        {"BtnCancVenda", 0, {true}, "CANCELADA", "CANCELOU ORÇAMENTO:7 CodCli:2;"},
        {"btnReabrirVnd", 160, {}, "CANCELADA", nullptr},
        {"btnReabrirVnd", 0, {true}, "EM ABERTO", "REABRIU ORÇAMENTO:7 CodCli:2;"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.botao) + " " + std::to_string(c.tela));
        if (c.tela) {
            semDireito(c.tela);
        } else {
            Executa(b, s("DELETE FROM TAB_CAD_PER"));
            b.dm->iCodLogado = logado;
        }
        const int logs = logsOs().size();
        b.msg.ditas.clear();
        b.msg.respostas = c.respostas;
        auto* botao = acha<QPushButton>(c.botao);
        ASSERT_TRUE(botao->isVisible());
        botao->click();
        EXPECT_EQ(coluna(101, "CM_STA_TUS").toString().trimmed(), s(c.statusDepois)) << ditas().toStdString();
        EXPECT_EQ(frm->Logica().Status(), s(c.statusDepois));
        if (c.log)
            EXPECT_EQ(logsOs().value(logs), s(c.log));
        else
            EXPECT_EQ(logsOs().size(), logs);
    }
    EXPECT_TRUE(disse(s("O ORÇAMENTO foi REABERTO com sucesso.")));

    // Each only from its own status: told, nothing moved.
    b.msg.ditas.clear();
    frm->BtnReabrirOSClick();
    EXPECT_EQ(ultima(), s("Você só pode REABRIR um ORÇAMENTO com situação: CANCELADO."));
    Executa(b, s("UPDATE TAB_CAD_OS SET CM_STA_TUS = 'CANCELADA' WHERE CM_COD_OS = 101"));
    frm->Logica().Abre(101);
    frm->BtnCancelarOSClick();
    EXPECT_EQ(ultima(), s("Você só pode cancelar um ORÇAMENTO com situação: EM ABERTO."));
    // A cancelled budget refuses changes.
    b.msg.ditas.clear();
    EXPECT_FALSE(frm->Logica().DefineCampo(QStringLiteral("CM_PRI_OS"), QStringLiteral("P1")));
    EXPECT_EQ(ultima(), s("Esse ORÇAMENTO está marcado como: CANCELADA, Portanto não poderá ser alterado."));
}

TEST_F(JanelaOrc, MesmoVeiculoNoMesmoDiaPerguntaENaoMostraOExistente)
{
    orcamento(101, 3);
    Executa(b, s("UPDATE TAB_CAD_OS SET CM_DAT_ENT = ? WHERE CM_COD_OS = 101"), {b.dm->DataServidor()});
    b.msg.respostas = {false};
    abre({{"bCriaNovaOS", true}, {"iCodCliNovo", 2}, {"iCodCtrNovo", 10}});
    EXPECT_EQ(b.msg.Textos().value(0), s("Já foi criado um ORÇAMENTO para esse veículo desse cliente na data de hoje.\rORÇAMENTO Nº:3\r"
                                         "Deseja criar outro ORÇAMENTO para esse veículo?"));
    EXPECT_EQ(frm->Logica().Codigo(), 101);
    EXPECT_EQ(Conta(b, s("SELECT COUNT(*) FROM TAB_CAD_OS")), 1);
    b.msg.ditas.clear();
    b.msg.respostas = {true};
    abre({{"bCriaNovaOS", true}, {"iCodCliNovo", 2}, {"iCodCtrNovo", 10}});
    EXPECT_TRUE(frm->Logica().NaoSalva()) << ditas().toStdString();
    EXPECT_EQ(Conta(b, s("SELECT COUNT(*) FROM TAB_CAD_OS WHERE CM_TIP = 'OC' AND CM_TIP_ORC = 'CLI'")), 2);
}

// A budget another station turned into an order refuses its save and shows the last budget.
TEST_F(JanelaOrc, OrcamentoEfetivadoRecusaAlteracoes)
{
    criaControleConversao();
    orcamento(101, 1);
    orcamento(102, 2);
    abre({{"iCodOS", 101}});
    ASSERT_TRUE(frm->Logica().DefineCampo(QStringLiteral("CM_PRI_OS"), QStringLiteral("P9")));
    b.Sql(s("INSERT INTO TAB_CTR_EFT (CM_COD_EFT, CM_COD_OS) VALUES (1, 101)"));
    b.msg.ditas.clear();
    frm->BtnSalvarClick();
    EXPECT_EQ(b.msg.Textos().value(0), s("Esse orçamento já foi efetivado e transformado em OS.")) << ditas().toStdString();
    EXPECT_TRUE(coluna(101, "CM_PRI_OS").isNull());
    EXPECT_EQ(frm->Logica().Codigo(), 102);
    EXPECT_FALSE(frm->Logica().Pendente());
}

// The series and index scripts run again over a database whose budgets already carry numbers:
// the next budget number lies past them, whatever the orders' or walk-in budgets' numbers are,
// and the kind-and-number indexes are there once.
TEST_F(JanelaOrc, SerieDeNumerosComecaDepoisDosOrcamentosExistentes)
{
    orcamento(101, 57);
    linha(102, "OS", nullptr, 300);
    linha(103, "OC", "AVU", 200);
    QStringList textos;
    for (const TScript& sc : TSchemaRunner::ScriptsCompilados(QStringLiteral("main")))
        if (sc.numero == 1130 || sc.numero == 1131)
            textos << sc.texto;
    ASSERT_EQ(textos.size(), 2);
    for (int vez = 0; vez < 2; ++vez) // a second run changes nothing
        for (const QString& texto : textos)
            for (const QString& cmd : TSchemaRunner::DivideComandos(texto))
                b.Sql(cmd);
    EXPECT_EQ(Conta(b, s("SELECT COUNT(*) FROM RDB$INDICES WHERE RDB$RELATION_NAME = 'TAB_CAD_OS' AND "
                         "RDB$INDEX_NAME IN ('IDX_CAD_OS_TIP_NUM', 'IDX_CAD_OS_TIP_NUM_DESC')")),
              2);
    abre({{"bCriaNovaOS", true}, {"iCodCliNovo", 2}, {"iCodCtrNovo", 10}});
    ASSERT_TRUE(frm->Logica().NaoSalva()) << ditas().toStdString();
    QTest::keyClick(frm, Qt::Key_F7);
    EXPECT_EQ(frm->Logica().Numero(), 58) << ditas().toStdString();
}

} // namespace

namespace {

// A budget marked "NÃO APROVADO", or one turned into an order elsewhere, takes no line and no
// header change: each attempt is told and nothing is written.
TEST_F(JanelaOrc, NaoAprovadoOuEfetivadoRecusaLinhasECabecalho)
{
    criaControleConversao();
    const QString naoAprovado = s("Você não pode alterar um Orçamento marcado como \"NÃO APROVADO\", desmarque essa opção antes de alterar "
                                  "o Orçamento.");
    const QString efetivado = s("Esse orçamento já foi efetivado e transformado em OS.");
    struct Caso {
        const char* marca; // SQL that marks budget 101
        QString aviso;
        QString avisoProduto; // the product search's own notice
        QString avisoServico; // the service search's
    };
    const QList<Caso> casos = {
        {"UPDATE TAB_CAD_OS SET CM_NAO_APR = 'True' WHERE CM_COD_OS = 101", naoAprovado,
         s("Você não pode incluir um produto para um orçamento marcado como não aprovado."),
         s("Você não pode alterar um ORÇAMENTO marcado como \"NÃO APROVADO\", desmarque essa opção antes de alterar o ORÇAMENTO.")},
        {"INSERT INTO TAB_CTR_EFT (CM_COD_EFT, CM_COD_OS) VALUES (1, 101)", efetivado, efetivado, efetivado},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.marca);
        Executa(b, s("DELETE FROM TAB_CAD_OS"));
        Executa(b, s("DELETE FROM TAB_CTR_EFT"));
        orcamento(101, 1);
        Executa(b, s(c.marca));
        abre({{"iCodOS", 101}});
        b.msg.ditas.clear();
        pesquisa(frm->TabProdutos, "EdtPesq", s("L1"));
        EXPECT_TRUE(disse(c.avisoProduto)) << ditas().toStdString();
        b.msg.ditas.clear();
        pesquisa(frm->TabServicos, "EdtPesqSv", s("SV12"));
        EXPECT_TRUE(disse(c.avisoServico)) << ditas().toStdString();
        b.msg.ditas.clear();
        frm->Logica().Abre(101);
        EXPECT_FALSE(frm->Logica().DefineCampo(QStringLiteral("CM_PRI_OS"), QStringLiteral("P1")));
        EXPECT_TRUE(disse(c.aviso)) << ditas().toStdString();
        EXPECT_EQ(Conta(b, s("SELECT COUNT(*) FROM TAB_PEC_OS")), 0);
        EXPECT_EQ(Conta(b, s("SELECT COUNT(*) FROM TAB_SVC_OS")), 0);
        EXPECT_TRUE(coluna(101, "CM_PRI_OS").isNull());
    }
}

} // namespace

namespace {

// "Orçamento (clientes)" of the launcher chooses among customer budgets only, with the budget's
// texts.
TEST_F(JanelaOrc, LancadorEscolheEntreOrcamentos)
{
    linha(500, "OS", nullptr, 9); // the customer's order does not count
    b.dm->ClienteAtual.iCodCli = 2;
    b.dm->ClienteAtual.iCodCtr = 10;
    TAberturaOs a = TAberturaOs::Decide(*b.dm, TOs::Orcamento);
    EXPECT_TRUE(a.bCriaNovaOS);
    orcamento(101, 1, 3);
    orcamento(102, 2);
    orcamento(103, 3, 3);
    a = TAberturaOs::Decide(*b.dm, TOs::Orcamento);
    EXPECT_EQ(a.iCodOS, 102);
    EXPECT_TRUE(b.msg.ditas.isEmpty()) << ditas().toStdString();
    Executa(b, s("DELETE FROM TAB_CAD_OS WHERE CM_COD_OS = 102"));
    b.dm->ClienteAtual.sNome = s("JOÃO DA SILVA");
    b.msg.respostas = {true};
    a = TAberturaOs::Decide(*b.dm, TOs::Orcamento);
    EXPECT_EQ(b.msg.Textos().value(0), s("Deseja fazer um ORÇAMENTO para o cliente:JOÃO DA SILVA"));
    EXPECT_TRUE(a.bCriaNovaOS);
    EXPECT_EQ(a.iCodOS, -1);
    b.msg.ditas.clear();
    b.msg.respostas = {false};
    a = TAberturaOs::Decide(*b.dm, TOs::Orcamento);
    EXPECT_EQ(a.iCodOS, 103);
}

} // namespace

namespace {

// The windows the budget opens get the budget's key and what tells them it is a budget: the
// output options only its key, after the unsaved budget was saved; the discount "bOrc"; the
// situation register the budgets' situations. A not-approved budget prints nothing and takes no
// defects.
TEST_F(JanelaOrc, JanelasAbertasPeloOrcamento)
{
    BaseOs::TJanelasSubstitutas janelas({"TFrmNovoOptionSvOrc", "TFrmDesOs", "TFrmCadSituacoes", "TFrmDefRepOS"});
    abre({{"bCriaNovaOS", true}, {"iCodCliNovo", 2}, {"iCodCtrNovo", 10}});
    const int cod = frm->Logica().Codigo();
    ASSERT_GT(cod, 0) << ditas().toStdString();
    b.msg.respostas = {true};
    QTest::keyClick(frm, Qt::Key_F9);
    EXPECT_EQ(b.msg.Textos().value(0), s("Antes de imprimir é necessário salvar a Orçamento. Deseja salvar agora?"));
    EXPECT_GT(coluna(cod, "CM_NUM_OS").toInt(), 0);
    EXPECT_EQ(janelas.sAberta, s("TFrmNovoOptionSvOrc"));
    EXPECT_EQ(janelas.props, (QVariantMap{{s("iCodOS"), cod}}));

    frm->BtnDescontoClick();
    EXPECT_EQ(janelas.sAberta, s("TFrmDesOs"));
    EXPECT_EQ(janelas.props.value(s("bOrc")).toBool(), true);
    EXPECT_EQ(janelas.props.value(s("iCodOS")).toInt(), cod);
    frm->BtnCadSituacaoClick();
    EXPECT_EQ(janelas.sAberta, s("TFrmCadSituacoes"));
    EXPECT_EQ(janelas.props.value(s("sTipo")).toString(), s("ORC_SV"));

    Executa(b, s("UPDATE TAB_CAD_OS SET CM_NAO_APR = 'True' WHERE CM_COD_OS = ?"), {cod});
    frm->Logica().Abre(cod);
    janelas.abertas.clear();
    b.msg.ditas.clear();
    frm->BtnImprimirClick();
    EXPECT_EQ(ultima(), s("Você não pode imprimir uma Orçamento marcado como \"NÃO APROVADO\", desmarque essa opção antes de imprimir."));
    frm->BtnDefeitosClick();
    EXPECT_TRUE(janelas.abertas.isEmpty()) << janelas.abertas.join(s(",")).toStdString();
}

// The budget's check-lists and its customer report speak of the budget; its Land Rover fronts
// preview the model's diagnosis sheet; the report's hidden button answers Alt+L and opens no order.
TEST_F(JanelaOrc, ChecklistERelatorioDoOrcamento)
{
    BaseOs::TJanelasSubstitutas janelas({"TFrmImpCheckLandFrente", "TFrmRelatorioOS"});
    abre({{"bCriaNovaOS", true}, {"iCodCliNovo", 2}, {"iCodCtrNovo", 10}});
    const int cod = frm->Logica().Codigo();
    ASSERT_GT(cod, 0) << ditas().toStdString();
    b.msg.ditas.clear();
    b.msg.respostas = {false};
    frm->BtnCheckListClick();
    EXPECT_EQ(b.msg.Textos().value(0), s("Antes de imprimir é necessário salvar o ORÇAMENTO. Deseja salvar agora?"));
    EXPECT_TRUE(coluna(cod, "CM_NUM_OS").isNull());

    b.msg.ditas.clear();
    QTest::keyClick(frm, Qt::Key_L, Qt::AltModifier);
    EXPECT_EQ(ultima(), s("Existe um ORÇAMENTO sendo feito, para utilizar essa opção você deve salvar ou cancelar esse ORÇAMENTO."));
    EXPECT_TRUE(janelas.abertas.isEmpty());

    ASSERT_TRUE(frm->Logica().Salva()) << ditas().toStdString();
    frm->ImpchkLand(3);
    EXPECT_EQ(janelas.sAberta, s("TFrmImpCheckLandFrente"));
    EXPECT_EQ(janelas.props.value(s("iCodMod")).toInt(), 3);

    EXPECT_FALSE(frm->BtnRelatOS->isVisible());
    frm->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frm));
    QTest::keyClick(frm, Qt::Key_L, Qt::AltModifier);
    EXPECT_EQ(janelas.sAberta, s("TFrmRelatorioOS"));
    EXPECT_EQ(janelas.props.value(s("iCodCli")).toInt(), 2);
    EXPECT_FALSE(janelas.props.value(s("bAbreOS")).toBool());
}

} // namespace

namespace {

// "Transformar em OS" hands the window to the conversion registered for every budget window,
// unless the budget was converted meanwhile; with none registered it is not available.
TEST_F(JanelaOrc, TransformarEmOsChamaAConversaoRegistrada)
{
    orcamento(101, 1);
    abre({{"iCodOS", 101}});
    auto* botao = acha<QPushButton>("Btnpgto");
    ASSERT_TRUE(botao->isVisible());
    const TFrmNovoSvOrc::TEfetiva antes = TFrmNovoSvOrc::EfetivaPadrao();
    TFrmNovoSvOrc::EfetivaPadrao() = nullptr;
    botao->click();
    EXPECT_EQ(ultima(), Janelas::kIndisponivel);
    QList<int> chamadas;
    TFrmNovoSvOrc::EfetivaPadrao() = [&chamadas](TFrmNovoSvOrc& j) { chamadas << j.Logica().Codigo(); };
    botao->click();
    EXPECT_EQ(chamadas, QList<int>{101});
    criaControleConversao();
    b.Sql(s("INSERT INTO TAB_CTR_EFT (CM_COD_EFT, CM_COD_OS) VALUES (1, 101)"));
    botao->click();
    EXPECT_EQ(chamadas.size(), 1);
    EXPECT_EQ(ultima(), s("Esse orçamento já foi efetivado e transformado em OS."));
    TFrmNovoSvOrc::EfetivaPadrao() = antes;
}

} // namespace

namespace {

// A product is added to a budget from the search box without a stock question (its line takes no
// stock). With the budgets' stock setting on, the first quantity typed in the grid that the
// product cannot cover asks; No takes the line back to the quantity it had.
TEST_F(JanelaOrc, ProdutoSemDisponivelPerguntaNoOrcamento)
{
    b.Sql(s("UPDATE TAB_CON_FIG SET CM_AVI_QTD_ORC = 'True'"));
    b.Sql(s("UPDATE TAB_CAD_PROD SET CM_QTD_DSP = -1 WHERE CM_COD_EST = 1"));
    orcamento(101, 1);
    struct Caso {
        bool resposta;
        const char* quantidade;
    };
    for (const Caso& c : {Caso{true, "2.00"}, Caso{false, "1.00"}}) {
        SCOPED_TRACE(c.resposta);
        Executa(b, s("DELETE FROM TAB_PEC_OS"));
        abre({{"iCodOS", 101}});
        b.msg.ditas.clear();
        pesquisa(frm->TabProdutos, "EdtPesq", s("L1"));
        EXPECT_TRUE(b.msg.ditas.isEmpty()) << ditas().toStdString();
        ASSERT_EQ(Linhas(b, s("SELECT CM_QTD_POS FROM TAB_PEC_OS WHERE CM_COD_OS = 101")), QStringList{s("1.00")});
        QLineEdit* editor = BaseOs::EditaQuantidade(frm, 0);
        ASSERT_NE(editor, nullptr);
        editor->setText(s("2"));
        b.msg.respostas = {c.resposta};
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();
        EXPECT_EQ(b.msg.Textos().value(0), s("A quantidade disponível em estoque não é suficiente.\rExistem apenas:\r-1\rDeseja continuar?"))
            << ditas().toStdString();
        // Asked once: the quantity it went back to is not questioned again.
        EXPECT_EQ(b.msg.ditas.size(), 1) << ditas().toStdString();
        EXPECT_EQ(Linhas(b, s("SELECT CM_QTD_POS FROM TAB_PEC_OS WHERE CM_COD_OS = 101")), QStringList{s(c.quantidade)});
        EXPECT_EQ(b.Valor(s("SELECT CM_QTD_DSP FROM TAB_CAD_PROD WHERE CM_COD_EST = 1")).toDouble(), -1);
    }
}

} // namespace

namespace {

// A budget draft this station's killed program left (no number, stamped with a process gone) is
// removed with its lines as the order drafts are; a walk-in budget's draft too, with the vehicle
// typed for it.
TEST_F(JanelaOrc, RascunhoDeOrcamentoDeProgramaMortoERemovido)
{
    QProcess p;
    p.start(QStringLiteral("true"), {});
    ASSERT_TRUE(p.waitForStarted());
    const qint64 morto = p.processId();
    ASSERT_TRUE(p.waitForFinished());
    const QString estacao = TOs::Estacao(*b.dm);
    for (const auto& [cod, orc] : {std::pair{301, "CLI"}, std::pair{302, "AVU"}})
        Executa(b, s("INSERT INTO TAB_CAD_OS (CM_COD_OS, CM_TIP, CM_TIP_ORC, CM_STA_TUS, CM_PC_NOVO, CM_PID_NOVO) "
                     "VALUES (?, 'OC', ?, 'EM ABERTO', ?, ?)"),
                {cod, s(orc), estacao, static_cast<int>(morto)});
    BaseOs::Peca(b, 901, 301, -1, 10);
    b.Sql(s("INSERT INTO TAB_CTR_CLI_VEC (CM_COD_CTR, CM_NUM_ORC, CM_PLC_VEC) VALUES (30, 302, 'AVU0001')"));
    EXPECT_EQ(TOs::RemoveAbandonadas(*b.dm), 2);
    EXPECT_EQ(Linhas(b, s("SELECT CM_COD_OS FROM TAB_CAD_OS ORDER BY CM_COD_OS")), QStringList{});
    EXPECT_EQ(Conta(b, s("SELECT COUNT(*) FROM TAB_PEC_OS")), 0);
    EXPECT_EQ(Conta(b, s("SELECT COUNT(*) FROM TAB_CTR_CLI_VEC WHERE CM_COD_CTR = 30")), 0);
    EXPECT_EQ(Conta(b, s("SELECT COUNT(*) FROM TAB_CTR_CLI_VEC WHERE CM_COD_CTR = 10")), 1); // a customer's own vehicle stays
}

} // namespace

namespace {

// Leaving an unsaved budget: closing asks to save it; discarding it (with its lines and supplies)
// when it was the only budget asks whether to make another, and No closes the window.
TEST_F(JanelaOrc, OrcamentoNaoSalvoAoFecharEAoDescartar)
{
    abre({{"bCriaNovaOS", true}, {"iCodCliNovo", 2}, {"iCodCtrNovo", 10}});
    const int cod = frm->Logica().Codigo();
    ASSERT_GT(cod, 0);
    pesquisa(frm->TabProdutos, "EdtPesq", s("L1"));
    Executa(b, s("INSERT INTO TAB_INSUMO_OS (CM_COD_INSUMO_OS, CM_COD_OS, CM_COD_SOS, CM_COD_EST, CM_QTD, CM_DESCRICAO, CM_VAL_UNIT, "
                 "CM_VAL_TOT, CM_TIPO, CM_INCLUSAO) VALUES (GEN_ID(GEN_INSUMO_OS, 1), ?, -1, -1, 1, 'GRAXA', 5, 5, 'OC', 'MANUAL')"),
            {cod});
    // Not saved, then the discard declined: the window stays with the budget.
    b.msg.ditas.clear();
    b.msg.respostas = {false, false};
    frm->reject();
    EXPECT_EQ(b.msg.Textos().value(0), s("O ORÇAMENTO não foi salvo. Deseja salvar esse ORÇAMENTO?"));
    EXPECT_EQ(b.msg.Textos().value(1), s("Ao cancelar um Orçamento que não foi salvo, todos os dados digitados para o Orçamento serão "
                                         "PERDIDOS. Deseja cancelar esse Orçamento?"));
    EXPECT_TRUE(frm->isVisible());
    // F8 discards it; with no budget left, No to a new one closes the window.
    b.msg.ditas.clear();
    b.msg.respostas = {true, false};
    QTest::keyClick(frm, Qt::Key_F8);
    EXPECT_EQ(b.msg.Textos().value(1), s("Não existe nenhum Orçamento. Nesse caso, para continuar nessa janela é necessário criar um novo "
                                         "Orçamento. Deseja criar um novo Orçamento agora?"))
        << ditas().toStdString();
    EXPECT_FALSE(frm->isVisible());
    for (const char* t : {"TAB_CAD_OS", "TAB_PEC_OS", "TAB_INSUMO_OS"})
        EXPECT_EQ(Conta(b, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE CM_COD_OS = ?").arg(QString::fromLatin1(t)), {cod}), 0) << t;
}

} // namespace

namespace {

// The budget window keeps the product search kind and "Ocultar Vendedor" under its own name, read
// back when it opens again; the order window's settings are not touched.
TEST_F(JanelaOrc, ConfiguracoesGuardadasComONomeDaJanela)
{
    orcamento(101, 1);
    abre({{"iCodOS", 101}});
    frm->TabProdutos->CmbPesquisa->setCurrentIndex(1);
    frm->TabProdutos->ChkOculta->setChecked(true);
    frm->reject();
    ASSERT_FALSE(frm->isVisible());
    EXPECT_EQ(Linhas(b, s("SELECT CM_NOM_FORM, CM_NOM_COMP, CM_TIP_COM, CM_PRO_PIE, CM_VAL_OR FROM TAB_FORM_STORAGE "
                          "ORDER BY CM_NOM_COMP")),
              (QStringList{s("frmnovosvorc|chkoculta|tcheckbox|Checked|S"), s("frmnovosvorc|cmbpesquisa|tcombobox|ItemIndex|1")}));
    abre({{"iCodOS", 101}});
    EXPECT_EQ(frm->TabProdutos->CmbPesquisa->currentIndex(), 1);
    EXPECT_TRUE(frm->TabProdutos->ChkOculta->isChecked());
}

} // namespace

namespace {

// Saving a budget: without right 216 the price list goes back with its notice while the rest is
// stored; the printable remarks lose their tab characters.
TEST_F(JanelaOrc, TabelaDePrecoSemDireitoVoltaEORestoESalvo)
{
    orcamento(101, 1);
    abre({{"iCodOS", 101}});
    semDireito(216);
    TOs& orc = frm->Logica();
    ASSERT_TRUE(orc.DefineCampo(QStringLiteral("CM_TIP_VRJ"), QStringLiteral("S")));
    ASSERT_TRUE(orc.DefineCampo(QStringLiteral("CM_OBS_IMP"), s("TROCAR\tFILTRO")));
    b.msg.ditas.clear();
    EXPECT_TRUE(orc.Salva()) << ditas().toStdString();
    EXPECT_TRUE(disse(s("Sem autorização para alterar TABLE DE PREÇO DOS PRODUTOS."))) << ditas().toStdString();
    EXPECT_EQ(Linhas(b, s("SELECT CM_TIP_VRJ, CM_OBS_IMP FROM TAB_CAD_OS WHERE CM_COD_OS = 101")), QStringList{s("N|TROCARFILTRO")});
}

} // namespace

namespace {

// "Novo" over a shown budget: asked for its customer by name; No opens the customer-and-vehicle
// choice captioned "Fazer Orçamento" (left without a choice: the last budget again), Yes starts a
// budget for the shown budget's vehicle, the customer having only that one.
TEST_F(JanelaOrc, NovoPerguntaPeloClienteDoOrcamentoMostrado)
{
    orcamento(101, 1);
    QString rotulo;
    Janelas::TRegistro cli(QStringLiteral("TFrmSelecionaCli"), [&](TDMPrincipal&, QWidget* pai) -> QDialog* {
        auto* d = new QDialog(pai);
        auto* botao = new QPushButton(d);
        botao->setObjectName(QStringLiteral("BitBtn1"));
        QTimer::singleShot(0, d, [&rotulo, d, botao] {
            rotulo = botao->text();
            d->reject();
        });
        return d;
    });
    abre({{"iCodOS", 101}});
    b.msg.respostas = {false};
    frm->BtnNovoClick();
    EXPECT_EQ(b.msg.Textos().value(0), s("Deseja fazer um NOVO Orçamento para esse cliente:JOÃO DA SILVA"));
    EXPECT_EQ(rotulo, s("Fazer Orçamento"));
    EXPECT_EQ(frm->Logica().Codigo(), 101);
    b.msg.ditas.clear();
    b.msg.respostas = {true};
    frm->BtnNovoClick();
    ASSERT_TRUE(frm->Logica().NaoSalva()) << ditas().toStdString();
    EXPECT_EQ(frm->Logica().Valor(QStringLiteral("CM_CTR_VEC")).toInt(), 10);
    EXPECT_EQ(frm->Logica().Texto(QStringLiteral("CM_TIP")), s("OC"));
}

} // namespace

namespace {

// The customer-range box refuses to switch while a budget is being made.
TEST_F(JanelaOrc, FaixaDoClienteNaoMudaComOrcamentoSendoFeito)
{
    orcamento(101, 1);
    abre({{"bCriaNovaOS", true}, {"iCodCliNovo", 2}, {"iCodCtrNovo", 10}});
    ASSERT_TRUE(frm->Logica().NaoSalva()) << ditas().toStdString();
    auto* chk = acha<QCheckBox>("ChkboxOsCli");
    b.msg.ditas.clear();
    chk->click();
    EXPECT_FALSE(chk->isChecked());
    EXPECT_FALSE(frm->Logica().bSoCliente);
    EXPECT_EQ(ultima(), s("Existe um Orçamento sendo feito. Salve ou cancele esse Orçamento antes de utilizar essa função."));
}

} // namespace

namespace {

// A budget moved to another customer and its name brought up to the register each leave their
// Log.Txt line in the budget's words.
TEST_F(JanelaOrc, TransferenciaENomeDoOrcamentoNoLogTxt)
{
    orcamento(101, 8);
    b.dm->sLogado = s("ANA");
    ASSERT_EQ(TClienteOs(*b.dm).Transfere(101, 3), TClienteOs::TTransferencia::Transferida);
    Executa(b, s("UPDATE TAB_CAD_CLI SET CM_RAZ_SOC = 'MARIA SOUZA' WHERE CM_COD_CLI = 3"));
    ASSERT_EQ(TClienteOs(*b.dm).AtualizaNome(101), TClienteOs::TNome::Atualizado);
    QFile f(Instalacao::Arquivo(QStringLiteral("Log.Txt")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList linhas = QString::fromLatin1(f.readAll()).split(QRegularExpression(QStringLiteral("[\r\n]+")), Qt::SkipEmptyParts);
    ASSERT_EQ(linhas.size(), 2);
    EXPECT_TRUE(linhas.at(0).startsWith(s("Transferiu Orçamento de: 2 para:3 ANA;OS nr-8;")))
        << linhas.at(0).toStdString();
    EXPECT_TRUE(linhas.at(1).startsWith(s("Alterou nome cliente do Orç de: MARIA para:MARIA SOUZA ANA;Orc nr-8;")))
        << linhas.at(1).toStdString();
}

} // namespace

namespace {

// The customer menu's questions over a saved budget speak of the budget; answering No leaves the
// budget with its customer and name.
TEST_F(JanelaOrc, MenuDoClientePerguntaPeloOrcamento)
{
    orcamento(101, 8);
    Executa(b, s("UPDATE TAB_CAD_CLI SET CM_RAZ_SOC = 'MARIA SOUZA' WHERE CM_COD_CLI = 2"));
    abre({{"iCodOS", 101}});
    const struct {
        void (TFrmOs::*acao)();
        const char* pergunta;
    } casos[] = {
        {&TFrmOs::Atualizardados1Click, "Deseja atualizar o nome do cliente no Orçamento conforme o cadastro?"},
        {&TFrmOs::AlterarCliente1Click, "Deseja transferir esse ORÇAMENTO para outro cliente?\r\r"
                                        "Obs: Esse veículo sera cadastrado para o cliente selecionado caso não exista em seu cadastro."},
    };
    for (const auto& c : casos) {
        b.msg.ditas.clear();
        b.msg.respostas = {false};
        (frm->*c.acao)();
        EXPECT_EQ(ultima(), s(c.pergunta)) << ditas().toStdString();
    }
    EXPECT_EQ(Linhas(b, s("SELECT CM_COD_CLI, CM_NOM_CLI FROM TAB_CAD_OS WHERE CM_COD_OS = 101")), QStringList{s("2|JOÃO DA SILVA")});
}

} // namespace
