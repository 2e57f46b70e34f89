// The NFC-e from invoice receiving: which of the invoice's documents the list names for each
// answer; the settings missing (three texts, the settings window); the invoice's NFC-e opened
// again, or unlinked on Yes when cancelled; the questions and the hand-over to the NFC-e window (a
// stand-in registered as "TFrmPrepNFCe" records what it was given); the conclusion's offer by this
// PC's choice, "OPÇÃO DA NFC-e" asked once and kept in the row in force; and the receiving
// window's "NFC-e " and "SAT" buttons and its conclusion going on to the NFC-e.
#include "invoicing/ConcluiFatura.h"
#include "invoicing/FrmPergNFCE.h"
#include "invoicing/FrmPgtFatura.h"
#include "cash/LancamentosFatura.h"
#include "customers/HistCli.h"
#include "invoicing/NFCeFatura.h"
#include "invoicing/PgtFatura.h"
#include "core/Instalacao.h"
#include "core/Utf8.h"
#include "fiscal/nfe/preparacao/JanelaPrepNFCe.h"
#include "fiscal/nfe/preparacao/JanelaPrepNFe.h"
#include "fiscal/nfe/preparacao/PrepNFe.h"
#include "support/FixturaNFe.h"
#include "support/FixturaNFeVenda.h"
#include "posting/Querys1.h"
#include "context/DMPrincipal.h"
#include "context/Escolha.h"
#include "context/Janelas.h"
#include "support/Ambiente.h"
#include "support/RelogioDoProcesso.h"
#include "support/FixturaHistCli.h"
#include "support/Janela.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace {

constexpr int kClienteNFCeFatura = FixturaHistCli::kCliente;

// What the NFC-e window was asked to do, kept by the stand-in.
struct TPedidosNFCeFatura {
    int iCriadas = 0, iMostradas = 0;
    QVariant iCodCli;
    QStringList chamadas; // "GeraLoteNFe(list,prod,serv,customer,invoice)" / "AbreDocumento(key)"
    bool bGera = true;    // what GeraLoteNFe answers
};

class TPrepNFCeSubstitutaTeste : public QDialog, public IJanelaPrepNFCe {
public:
    TPrepNFCeSubstitutaTeste(TPedidosNFCeFatura& pedidos, QWidget* pai) : QDialog(pai), m_pedidos(pedidos) {}
    TPrepNFe& Prep() override { throw std::logic_error("the hand-over never reaches the document"); }
    bool GeraLoteNFe(const QString& sLista, bool bProd, bool bServ, int iSelCli, int iCodFatura) override
    {
        m_pedidos.iCodCli = property("iCodCli");
        m_pedidos.chamadas << QStringLiteral("GeraLoteNFe(%1,%2,%3,%4,%5)").arg(sLista).arg(bProd ? 1 : 0).arg(bServ ? 1 : 0).arg(iSelCli).arg(iCodFatura);
        return m_pedidos.bGera;
    }
    void AbreDocumento(int iCodDanfe) override
    {
        m_pedidos.iCodCli = property("iCodCli");
        m_pedidos.chamadas << QStringLiteral("AbreDocumento(%1)").arg(iCodDanfe);
    }
    int exec() override
    {
        ++m_pedidos.iMostradas;
        return QDialog::Rejected;
    }

private:
    TPedidosNFCeFatura& m_pedidos;
};

class TFixtureNFCeFatura : public ::testing::Test {
protected:
    TTesteBanco b;
    TPedidosNFCeFatura pedidos;
    int iConfig = 0; // the settings window's openings
    Janelas::TRegistro prep{s("TFrmPrepNFCe"), [this](TDMPrincipal&, QWidget* pai) -> QDialog* {
                                ++pedidos.iCriadas;
                                return new TPrepNFCeSubstitutaTeste(pedidos, pai);
                            }};
    Janelas::TRegistro config{s("TFrmConfigDanfe"), [this](TDMPrincipal&, QWidget* pai) -> QDialog* {
                                  ++iConfig;
                                  auto* d = new QDialog(pai);
                                  QTimer::singleShot(0, d, &QDialog::reject);
                                  return d;
                              }};

    void SetUp() override
    {
        b.dm->sNomePC = s("CAIXA1");
        FixturaHistCli::Cliente(*b.dm);
        // The NFC-e's customer: a consumer identified by CPF (a company takes the NF-e).
        b.Sql(s("UPDATE TAB_CAD_CLI SET CM_CNPJ_CLI = '111.444.777-35', CM_PES_SOA = 'F' WHERE CM_COD_CLI = ?"), {kClienteNFCeFatura});
        b.Sql(s("INSERT INTO TAB_NFE_CFG (CM_COD_CFG, CM_CERT_SEL, CM_UF_EMI, CM_VER_NFE, CM_ID_CSC, CM_CSC) "
                "VALUES (1, 'CERT - Vencimento: 01/01/2030', 'SP', '4.00', '000001', ?)"),
              {Instalacao::Cifra(s("CSC-DE-TESTE"))});
        PedeServicos(true);
    }
    void PedeServicos(bool bPede)
    {
        b.Sql(s("UPDATE TAB_CON_FIG SET CM_PEDE_SV_NFE = ?"), {bPede ? s("S") : s("N")});
    }
    // An order with that many parts and services; a sale with that many items.
    void Ordem(int iCodOS, int nPecas, int nServicos)
    {
        FixturaHistCli::Ordem(*b.dm, iCodOS, iCodOS, s("FATURADA"), QDate::currentDate(), QDate::currentDate(), 100);
        for (int i = 1; i <= nPecas; ++i)
            FixturaHistCli::Peca(*b.dm, iCodOS * 100 + i, iCodOS);
        for (int i = 1; i <= nServicos; ++i)
            FixturaHistCli::Servico(*b.dm, iCodOS * 100 + i, iCodOS);
    }
    void Venda(int iCodVnd, int nItens)
    {
        FixturaHistCli::Venda(*b.dm, iCodVnd, iCodVnd, s("FATURADA"), QDateTime::currentDateTime(), 50);
        for (int i = 1; i <= nItens; ++i)
            FixturaHistCli::Item(*b.dm, iCodVnd * 100 + i, iCodVnd);
    }
    // An invoice of the customer, in that status and kind, with no item yet.
    int Fatura(const char* sStatus = "EM", const char* sTipo = "NORMAL")
    {
        const int f = b.dm->Incrementa(s("TAB_FATURA"), s("CM_COD_FATURA"));
        b.Sql(s("INSERT INTO TAB_FATURA (CM_COD_FATURA, CM_NUM_ERO, CM_COD_CLI, CM_COD_FOR, CM_DAT_EMI, CM_STA_TUS, "
                "CM_TIPO_FATURA, CM_SUB_TOT, CM_TOT_ACR, CM_TOT_DES, CM_TOT_TAL, CM_SEM_CAIXA) "
                "VALUES (?, 0, ?, -1, CURRENT_DATE, ?, ?, 100, 0, 0, 100, 'N')"),
              {f, kClienteNFCeFatura, s(sStatus), s(sTipo)});
        return f;
    }
    // An item of the invoice: "OS"/"FRANQUIA" name an order, "VENDA" a sale, "RECIBO" a loose
    // receipt, "AVULSO" nothing.
    void Item(int iCodFatura, const char* sTipo, int iCodDoc, double dValor = 100)
    {
        const QString t = s(sTipo);
        const bool bOs = t == s("OS") || t == s("FRANQUIA");
        b.Sql(s("INSERT INTO TAB_ITENS_FATURA (CM_COD_ITEM_FATURA, CM_COD_FATURA, CM_TIP_DOC, CM_COD_OS, CM_COD_VND, "
                "CM_COD_REC_AVU, CM_VALOR_DOC, CM_DES_CRI, CM_CART_ERA) VALUES (?, ?, ?, ?, ?, ?, ?, 'ITEM', 'N')"),
              {b.dm->Incrementa(s("TAB_ITENS_FATURA"), s("CM_COD_ITEM_FATURA")), iCodFatura, t, bOs ? iCodDoc : -1,
               t == s("VENDA") ? iCodDoc : -1, t == s("RECIBO") ? iCodDoc : -1, dValor});
    }
    // An NFC-e linked to the invoice with its batch status ("" none).
    void NFCe(int iCodDanfe, int iCodFatura, const QString& sStatus)
    {
        b.Sql(s("INSERT INTO TAB_CAB_DANFE (CM_COD_DANFE, CM_MOD_ELO, CM_COD_CLI) VALUES (?, '65', ?)"), {iCodDanfe, kClienteNFCeFatura});
        b.Sql(s("INSERT INTO TAB_CTR_NFCE (CM_COD_DANFE, CM_COD_FATURA, CM_COD_OS, CM_COD_VND) VALUES (?, ?, -1, -1)"),
              {iCodDanfe, iCodFatura});
        if (!sStatus.isEmpty())
            b.Sql(s("INSERT INTO TAB_LOTE_DANFE (CM_COD_LOTE, CM_COD_DANFE, CM_STA_TUS) VALUES (?, ?, ?)"),
                  {iCodDanfe, iCodDanfe, sStatus});
    }
    QStringList Vinculos()
    {
        QStringList l;
        QSqlQuery q(b.dm->DBAUTO());
        q.exec(s("SELECT CM_COD_DANFE, CM_COD_FATURA FROM TAB_CTR_NFCE ORDER BY CM_COD_DANFE"));
        while (q.next())
            l << q.value(0).toString() + s(":") + q.value(1).toString();
        return l;
    }
    void Prepara(int iCodFatura) { TNFCeFatura(*b.dm).Prepara(iCodFatura); }
};

// The NF-e preparation window, its real document made behind a stand-in that only counts its
// showings.
class TPrepNFeSubstitutaTeste : public QDialog, public IJanelaPrepNFe {
public:
    TPrepNFeSubstitutaTeste(TDMPrincipal& p, int& iMostradas, QWidget* pai) : QDialog(pai), m_prep(p), m_iMostradas(iMostradas) {}
    TPrepNFe& Prep() override { return m_prep; }
    bool ProblemaIni() const override { return false; }
    void AbreDocumento(int iCodDanfe) override { m_prep.Abre(iCodDanfe); }
    void CarregaQrys() override {}
    int exec() override
    {
        ++m_iMostradas;
        return QDialog::Rejected;
    }

private:
    TPrepNFe m_prep;
    int& m_iMostradas;
};

// The invoice of order 12 of a customer identified by CNPJ, whose NF-e window is a stand-in.
class TFixtureNFeFatura : public TFixtureNFCeFatura {
protected:
    int iNFeMostradas = 0;
    Janelas::TRegistro nfe{s("TFrmNovoPrepNFE"), [this](TDMPrincipal& p, QWidget* pai) -> QDialog* {
                               return new TPrepNFeSubstitutaTeste(p, iNFeMostradas, pai);
                           }};
    int faturaDeEmpresa()
    {
        b.Sql(s("UPDATE TAB_CAD_CLI SET CM_CNPJ_CLI = '45.678.901/0001-75', CM_PES_SOA = 'J' WHERE CM_COD_CLI = ?"), {kClienteNFCeFatura});
        FixturaNFe::Padroes(*b.dm);
        Ordem(12, 2, 0);
        const int f = Fatura();
        Item(f, "OS", 12);
        return f;
    }
};

// A customer identified by CNPJ and not registered as a non-contributor of ICMS cannot be named on
// an NFC-e: the receiving offers the NF-e. On a Yes the NF-e preparation gets the invoice's order
// with its lines and the invoice's payments, and no NFC-e window is made; on a No the NFC-e goes
// on as for anyone (it names no one). A fleet registered as not contributing is offered nothing.
TEST_F(TFixtureNFeFatura, EmpresaPeloCNPJRecebeANFeComOsItensEPagamentos)
{
    const int f = faturaDeEmpresa();
    int iPgt = 0;
    // The order's 20,00, paid in cash and by cheque.
    for (const auto& [tipo, valor] : {std::pair{"DIN", 12.0}, std::pair{"CHQ", 8.0}})
        b.Sql(s("INSERT INTO TAB_PGT_VND (CM_COD_PGT, CM_COD_CLI, CM_COD_FATURA, CM_TIP_PGT, CM_VAL_PGT) VALUES (?, ?, ?, ?, ?)"),
              {++iPgt, kClienteNFCeFatura, f, s(tipo), valor});

    b.msg.respostas = {true, true, false};
    Prepara(f);
    EXPECT_EQ(b.msg.Textos().value(0), TNFCeFatura::kOfereceNFe);
    // What goes in is asked of the document the clerk chose.
    EXPECT_EQ(b.msg.Textos().mid(1), (QStringList{HistCli::kPerguntaProdutos, HistCli::kPerguntaServicos}));
    const QVariantMap cab =
        b.Linha(s("SELECT FIRST 1 CM_COD_DANFE, CM_MOD_ELO, CM_COD_CLI FROM TAB_CAB_DANFE ORDER BY CM_COD_DANFE DESC"));
    ASSERT_FALSE(cab.isEmpty()) << b.msg.Textos().join('|').toStdString();
    EXPECT_EQ(cab.value(s("CM_MOD_ELO")).toString().trimmed(), s("55"));
    EXPECT_EQ(cab.value(s("CM_COD_CLI")).toInt(), kClienteNFCeFatura);
    const int iDoc = cab.value(s("CM_COD_DANFE")).toInt();
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_ITEM_DANFE WHERE CM_COD_DANFE = ?"), {iDoc}).toInt(), 2);
    EXPECT_EQ(FixturaNFeVenda::Linhas(b, s("SELECT CM_FORMA, CM_VAL_PGT FROM TAB_PGTS_NFE WHERE CM_COD_DANFE = ? ORDER BY CM_FORMA"), {iDoc}),
              (QStringList{s("01|12.00"), s("02|8.00")}));
    EXPECT_EQ(iNFeMostradas, 1);
    EXPECT_EQ(pedidos.iCriadas, 0);

    // No: the NFC-e, whose making never names a customer identified by CNPJ.
    b.msg.ditas.clear();
    b.msg.respostas = {false, true, false};
    Prepara(f);
    EXPECT_EQ(b.msg.Textos().value(0), TNFCeFatura::kOfereceNFe);
    EXPECT_EQ(b.msg.Textos().mid(1), (QStringList{TNFCeFatura::kPerguntaProdutos, TNFCeFatura::kPerguntaServicos}));
    EXPECT_EQ(pedidos.chamadas, QStringList{s("GeraLoteNFe(OS:12;,1,0,%1,%2)").arg(kClienteNFCeFatura).arg(f)});
    EXPECT_EQ(iNFeMostradas, 1);

    // A company registered as not contributing ICMS (a fleet) may be named on the NFC-e: nothing
    // is offered, the NFC-e goes on.
    b.Sql(s("UPDATE TAB_CAD_CLI SET CM_IND_IE = 9 WHERE CM_COD_CLI = ?"), {kClienteNFCeFatura});
    b.msg.ditas.clear();
    pedidos.chamadas.clear();
    b.msg.respostas = {true, false};
    Prepara(f);
    EXPECT_FALSE(b.msg.Textos().contains(TNFCeFatura::kOfereceNFe)) << b.msg.Textos().join('|').toStdString();
    EXPECT_EQ(pedidos.chamadas, QStringList{s("GeraLoteNFe(OS:12;,1,0,%1,%2)").arg(kClienteNFCeFatura).arg(f)});
    EXPECT_EQ(iNFeMostradas, 1);
}

// The NF-e of an invoice paid partly in cash and partly in instalments: the cash summed, each
// instalment a payment of its own with its due date and number, what it is said in words.
TEST_F(TFixtureNFeFatura, NFeDaFaturaLevaCadaParcela)
{
    const int f = faturaDeEmpresa();
    const struct {
        const char* sTipo;
        double dValor;
        QVariant vBomPara;
    } pagamentos[] = {
        // The order's 20,00.
        {"DIN", 5, {}}, {"PRV", 5, QDate(2027, 2, 2)}, {"DIN", 3, {}}, {"PRV", 7, QDate(2027, 1, 2)},
    };
    int iPgt = 0;
    for (const auto& p : pagamentos)
        b.Sql(s("INSERT INTO TAB_PGT_VND (CM_COD_PGT, CM_COD_CLI, CM_COD_FATURA, CM_TIP_PGT, CM_VAL_PGT, CM_DAT_PGT, CM_BOM_PAR) "
                "VALUES (?, ?, ?, ?, ?, '2027-01-02 09:00:00', ?)"),
              {++iPgt, kClienteNFCeFatura, f, s(p.sTipo), p.dValor, p.vBomPara});

    b.msg.respostas = {true, true, false};
    Prepara(f);
    const int iDoc = b.Valor(s("SELECT MAX(CM_COD_DANFE) FROM TAB_CAB_DANFE")).toInt();
    ASSERT_GT(iDoc, 0) << b.msg.Textos().join('|').toStdString();
    EXPECT_EQ(FixturaNFeVenda::Linhas(b,
                                      s("SELECT CM_FORMA, CM_VAL_PGT, CM_PAR_CEL, CM_DAT_VENC, CM_DES_PGT FROM TAB_PGTS_NFE "
                                        "WHERE CM_COD_DANFE = ? ORDER BY CM_COD_PGT_NFE"),
                                      {iDoc}),
              (QStringList{s("01|8.00|-|-|-"), s("99|7.00|001|2027-01-02|Crediário"), s("99|5.00|002|2027-02-02|Crediário")}))
        << b.msg.Textos().join('|').toStdString();
}

// The documents each pair of answers puts in the list: orders before sales, each once however
// many items name it, a deductible, a loose receipt and a loose item never.
TEST_F(TFixtureNFCeFatura, ListaPorRespostas)
{
    Ordem(12, 2, 1);
    Ordem(13, 0, 2);
    Ordem(14, 3, 0); // insured: only its deductible is the customer's
    Venda(7, 1);
    Venda(8, 0);
    const int f = Fatura();
    Item(f, "VENDA", 7);
    Item(f, "OS", 12);
    Item(f, "OS", 12);
    Item(f, "OS", 13);
    Item(f, "VENDA", 8);
    Item(f, "FRANQUIA", 14);
    Item(f, "RECIBO", 3);
    Item(f, "AVULSO", -1);
    const struct {
        bool bProd, bServ;
        const char* lista;
        int iProdutos, iServicos;
    } casos[] = {
        {true, true, "OS:12;OS:13;VND:7;", 3, 3},
        {true, false, "OS:12;VND:7;", 3, 0},
        {false, true, "OS:12;OS:13;", 0, 3},
        {false, false, "", 0, 0},
    };
    for (const auto& c : casos) {
        const TNFCeFatura::TLista l = TNFCeFatura::MontaLista(b.dm->DBAUTO(), f, c.bProd, c.bServ);
        EXPECT_EQ(l.sLista, s(c.lista)) << c.bProd << c.bServ;
        EXPECT_EQ(l.iProdutos, c.iProdutos) << c.bProd << c.bServ;
        EXPECT_EQ(l.iServicos, c.iServicos) << c.bProd << c.bServ;
        EXPECT_EQ(l.Vazia(), c.iProdutos + c.iServicos == 0);
    }
}

// An order of parts and services, both asked for: the window is made for the invoice's customer,
// given "OS:12;" once, and shown; a window that made nothing is not shown.
TEST_F(TFixtureNFCeFatura, NovaNFCeEntregueAJanela)
{
    Ordem(12, 2, 1);
    const int f = Fatura();
    Item(f, "OS", 12);
    b.msg.respostas = {true, true};
    Prepara(f);
    EXPECT_EQ(b.msg.Textos(), (QStringList{TNFCeFatura::kPerguntaProdutos, TNFCeFatura::kPerguntaServicos}));
    EXPECT_EQ(b.msg.ditas.value(0).titulo, s("Pergunta"));
    EXPECT_EQ(pedidos.chamadas, QStringList{s("GeraLoteNFe(OS:12;,1,1,%1,%2)").arg(kClienteNFCeFatura).arg(f)});
    EXPECT_EQ(pedidos.iCodCli.toInt(), kClienteNFCeFatura);
    EXPECT_EQ(pedidos.iMostradas, 1);
    EXPECT_EQ(iConfig, 0);

    pedidos = {};
    pedidos.bGera = false;
    b.msg.respostas = {false, true};
    Prepara(f);
    EXPECT_EQ(pedidos.chamadas, QStringList{s("GeraLoteNFe(OS:12;,0,1,%1,%2)").arg(kClienteNFCeFatura).arg(f)});
    EXPECT_EQ(pedidos.iMostradas, 0);
}

// Nothing to put in an NFC-e: the notice, no window. Loose items only; services only with the
// services question switched off; products refused for a sale.
TEST_F(TFixtureNFCeFatura, NadaAGerar)
{
    Ordem(13, 0, 2);
    Venda(7, 1);
    Ordem(14, 3, 0);
    const struct {
        const char* caso;
        bool bPedeServicos;
        QList<std::pair<const char*, int>> itens;
        QList<bool> respostas;
        QStringList perguntas;
    } casos[] = {
        {"loose items and a deductible", true, {{"AVULSO", -1}, {"RECIBO", 3}, {"FRANQUIA", 14}}, {true, true},
         {TNFCeFatura::kPerguntaProdutos, TNFCeFatura::kPerguntaServicos}},
        {"services without the services question", false, {{"OS", 13}}, {true}, {TNFCeFatura::kPerguntaProdutos}},
        {"a sale without its products", true, {{"VENDA", 7}}, {false, true},
         {TNFCeFatura::kPerguntaProdutos, TNFCeFatura::kPerguntaServicos}},
    };
    for (const auto& c : casos) {
        PedeServicos(c.bPedeServicos);
        const int f = Fatura();
        for (const auto& [tipo, doc] : c.itens)
            Item(f, tipo, doc);
        b.msg.ditas.clear();
        b.msg.respostas = c.respostas;
        Prepara(f);
        EXPECT_EQ(b.msg.Textos(), c.perguntas + QStringList{TNFCeFatura::kNadaAGerar}) << c.caso;
        EXPECT_EQ(b.msg.ditas.last().titulo, s("Aviso")) << c.caso;
        EXPECT_EQ(pedidos.iCriadas, 0) << c.caso;
    }
}

// Settings missing: the text naming what, under "Informação", then the settings window; nothing
// asked, no NFC-e window.
TEST_F(TFixtureNFCeFatura, ConfiguracaoIncompletaAbreAConfiguracao)
{
    Ordem(12, 1, 0);
    const int f = Fatura();
    Item(f, "OS", 12);
    const QString base = s("Necessário configurar a NF-e/NFC-e antes de utilizar essa função.");
    const struct {
        const char* sql;
        QString texto;
    } casos[] = {
        {"UPDATE TAB_NFE_CFG SET CM_CSC = NULL", base + s(" [Informar NFC-e: CSC]")},
        {"UPDATE TAB_NFE_CFG SET CM_ID_CSC = '  '", base + s(" [Informar NFC-e: Id CSC]")},
        {"UPDATE TAB_NFE_CFG SET CM_CERT_SEL = ' '", base},
        {"DELETE FROM TAB_NFE_CFG", base},
    };
    int iAberturas = 0;
    for (const auto& c : casos) {
        b.Sql(s(c.sql));
        b.msg.ditas.clear();
        b.msg.respostas = {true, true};
        Prepara(f);
        EXPECT_EQ(b.msg.Textos(), QStringList{c.texto}) << c.sql;
        EXPECT_EQ(b.msg.ditas.value(0).titulo, s("Informação")) << c.sql;
        EXPECT_EQ(iConfig, ++iAberturas) << c.sql;
    }
    EXPECT_EQ(pedidos.iCriadas, 0);
}

// The invoice's live NFC-e opens again (its latest, a link to a document gone counting for
// nothing), nothing asked.
TEST_F(TFixtureNFCeFatura, NFCeVinculadaAbreDeNovo)
{
    Ordem(12, 1, 0);
    const int f = Fatura();
    Item(f, "OS", 12);
    NFCe(40, f, s("AT"));
    NFCe(41, f, s(""));
    b.Sql(s("INSERT INTO TAB_CTR_NFCE (CM_COD_DANFE, CM_COD_FATURA, CM_COD_OS, CM_COD_VND) VALUES (99, ?, -1, -1)"), {f});
    Prepara(f);
    EXPECT_EQ(b.msg.Textos(), QStringList{});
    EXPECT_EQ(pedidos.chamadas, QStringList{s("AbreDocumento(41)")});
    EXPECT_EQ(pedidos.iCodCli.toInt(), kClienteNFCeFatura);
    EXPECT_EQ(pedidos.iMostradas, 1);
}

// A cancelled NFC-e: No keeps it linked (asked again at the next click); Yes unlinks it and the
// ones before it, and the next click makes a new one.
TEST_F(TFixtureNFCeFatura, CanceladaSubstituidaSoComSim)
{
    Ordem(12, 1, 0);
    const int f = Fatura();
    Item(f, "OS", 12);
    NFCe(40, f, s("CN"));
    NFCe(41, f, s("CN"));

    b.msg.respostas = {false};
    Prepara(f);
    EXPECT_EQ(b.msg.Textos(), QStringList{TNFCeFatura::kCancelada});
    EXPECT_EQ(b.msg.ditas.value(0).titulo, s("Aviso"));
    EXPECT_EQ(Vinculos(), (QStringList{s("40:%1").arg(f), s("41:%1").arg(f)}));
    EXPECT_EQ(pedidos.iCriadas, 0);

    b.msg.ditas.clear();
    b.msg.respostas = {true};
    Prepara(f);
    EXPECT_EQ(b.msg.Textos(), (QStringList{TNFCeFatura::kCancelada, TNFCeFatura::kCliqueNovamente}));
    EXPECT_EQ(Vinculos(), (QStringList{s("40:-1"), s("41:-1")}));
    EXPECT_EQ(pedidos.iCriadas, 0);

    b.msg.ditas.clear();
    b.msg.respostas = {true, false};
    Prepara(f);
    EXPECT_EQ(b.msg.Textos(), (QStringList{TNFCeFatura::kPerguntaProdutos, TNFCeFatura::kPerguntaServicos}));
    EXPECT_EQ(pedidos.chamadas, QStringList{s("GeraLoteNFe(OS:12;,1,0,%1,%2)").arg(kClienteNFCeFatura).arg(f)});
}

// ---- the conclusion's offer ------------------------------------------------------------------

class TFixtureOfertaNFCeFatura : public TFixtureNFCeFatura {
protected:
    // This PC's own row: whether it uses "PADRÃO" and its own choice.
    void LinhaDoPC(const char* sUsaPadrao, const char* sOpcao)
    {
        b.Sql(s("INSERT INTO TAB_CFG_PC_CAIXA (CM_COD_CFG_PC_CAIXA, CM_NOM_PC, CM_USA_PDR, CM_IMP_NFCE) VALUES (50, 'CAIXA1', ?, ?)"),
              {s(sUsaPadrao), s(sOpcao)});
    }
    void Padrao(const char* sOpcao) { b.Sql(s("UPDATE TAB_CFG_PC_CAIXA SET CM_IMP_NFCE = ? WHERE CM_NOM_PC = 'PADRÃO'"), {s(sOpcao)}); }
    QString Opcoes()
    {
        QStringList l;
        QSqlQuery q(b.dm->DBAUTO());
        q.exec(s("SELECT CM_NOM_PC, CM_IMP_NFCE FROM TAB_CFG_PC_CAIXA ORDER BY CM_COD_CFG_PC_CAIXA"));
        while (q.next())
            l << q.value(0).toString().trimmed() + s("=") + q.value(1).toString().trimmed();
        return l.join(s(" "));
    }
    // The offer after concluding invoice f; `botao` is what the user presses in "OPÇÃO DA NFC-e"
    // ("" closes it unanswered), and the dialog's openings are counted.
    bool Oferece(int f, const char* botao = nullptr, bool bDevolucao = false)
    {
        if (botao)
            QuandoAbrir<TFrmPergNFCE>([this, botao](TFrmPergNFCE* w) {
                ++iDialogos;
                if (*botao)
                    AchaControle<QPushButton>(w, botao)->click();
                else
                    w->reject();
            });
        TPgtFatura r(*b.dm);
        r.icodFatura = f;
        r.bPgtDevolucao = bDevolucao;
        EXPECT_TRUE(r.AbreFatura());
        return ConcluiFatura::OfereceNFCe(r);
    }
    int iDialogos = 0;
    const QString kPerguntaPrepara = s("Deseja preparar a NFC-e para esta fatura?");
};

// Each choice of the row in force: "PRI" asks "OPÇÃO DA NFC-e" and keeps the answer in that row
// (a dialog closed unanswered asks as "PERG" and keeps nothing); "PERG" asks; "IMP" and "NIMP" do.
TEST_F(TFixtureOfertaNFCeFatura, OpcaoDoPC)
{
    const struct {
        const char* caso;
        const char *pcUsaPadrao, *pcOpcao; // no own row when null
        const char* padrao;
        const char* botao; // the dialog expected, and its answer
        QList<bool> respostas;
        bool bPrepara;
        QStringList perguntas;
        const char* opcoes;
    } casos[] = {
        {"first answer, stored in PADRÃO", nullptr, nullptr, "PRI", "BtnSempreGerar", {}, true, {}, "PADRÃO=IMP"},
        {"asking stored, then asked", nullptr, nullptr, "PRI", "BtnPerguntarAntes", {false}, false, {kPerguntaPrepara}, "PADRÃO=PERG"},
        {"own row keeps its answer", "N", "PRI", "PRI", "BtnNaoGerar", {}, false, {}, "PADRÃO=PRI CAIXA1=NIMP"},
        {"closed unanswered", nullptr, nullptr, "PRI", "", {true}, true, {kPerguntaPrepara}, "PADRÃO=PRI"},
        {"a PC using PADRÃO", "S", "IMP", "NIMP", nullptr, {}, false, {}, "PADRÃO=NIMP CAIXA1=IMP"},
        {"asks, Yes", nullptr, nullptr, "PERG", nullptr, {true}, true, {kPerguntaPrepara}, "PADRÃO=PERG"},
        {"always", "N", "IMP", "NIMP", nullptr, {}, true, {}, "PADRÃO=NIMP CAIXA1=IMP"},
    };
    const int f = Fatura();
    for (const auto& c : casos) {
        b.Sql(s("DELETE FROM TAB_CFG_PC_CAIXA WHERE CM_NOM_PC = 'CAIXA1'"));
        if (c.pcUsaPadrao)
            LinhaDoPC(c.pcUsaPadrao, c.pcOpcao);
        Padrao(c.padrao);
        b.msg.ditas.clear();
        b.msg.respostas = c.respostas;
        iDialogos = 0;
        EXPECT_EQ(Oferece(f, c.botao), c.bPrepara) << c.caso;
        EXPECT_EQ(iDialogos, c.botao ? 1 : 0) << c.caso;
        EXPECT_EQ(b.msg.Textos(), c.perguntas) << c.caso;
        if (!c.perguntas.isEmpty()) {
            EXPECT_EQ(b.msg.ditas.value(0).titulo, s("Aviso")) << c.caso;
        }
        EXPECT_EQ(Opcoes(), s(c.opcoes)) << c.caso;
    }
}

// The SAT's choice goes the same way through "OPÇÃO DO SAT" and CM_IMP_SAT, once the SAT is set up.
TEST_F(TFixtureOfertaNFCeFatura, OpcaoDoSAT)
{
    // On a day the SAT CF-e was still issued in São Paulo (it ended on 1 January 2026).
    if (!RelogioDoProcesso::TesteEm(EmSaoPaulo(2025, 6, 2, 10, 0)))
        return;
    const int f = Fatura();
    const auto oferece = [&](const char* botao) {
        if (botao)
            QuandoAbrir<TFrmPergSAT>([this, botao](TFrmPergSAT* w) {
                ++iDialogos;
                AchaControle<QPushButton>(w, botao)->click();
            });
        TPgtFatura r(*b.dm);
        r.icodFatura = f;
        EXPECT_TRUE(r.AbreFatura());
        return ConcluiFatura::OfereceSAT(r);
    };
    const auto opcaoSat = [&] {
        return b.Valor(s("SELECT CM_IMP_SAT FROM TAB_CFG_PC_CAIXA WHERE CM_NOM_PC = 'PADRÃO'")).toString().trimmed();
    };
    b.Sql(s("UPDATE TAB_CFG_PC_CAIXA SET CM_IMP_SAT = 'PRI'"));
    // No SAT settings: nothing asked.
    EXPECT_FALSE(oferece(nullptr));
    EXPECT_EQ(iDialogos, 0);
    EXPECT_TRUE(b.msg.ditas.isEmpty());
    EXPECT_EQ(opcaoSat(), s("PRI"));
    b.Sql(s("INSERT INTO TAB_CFG_SAT (CM_COD_CFG_SAT, CM_REG_TRI) VALUES (1, '1')"));
    EXPECT_FALSE(oferece("BtnPerguntarAntes"));
    EXPECT_EQ(iDialogos, 1);
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Deseja preparar o SAT CF-e para esta fatura?")});
    EXPECT_EQ(opcaoSat(), s("PERG"));
    b.Sql(s("UPDATE TAB_CFG_PC_CAIXA SET CM_IMP_SAT = 'IMP'"));
    b.msg.ditas.clear();
    EXPECT_TRUE(oferece(nullptr));
    EXPECT_TRUE(b.msg.ditas.isEmpty());
}

// Asked once: the next conclusion goes by the stored answer. A loose-items invoice and a return's
// payment are never offered one.
TEST_F(TFixtureOfertaNFCeFatura, PerguntadaUmaVezENuncaParaAvulsaOuDevolucao)
{
    const int f = Fatura();
    EXPECT_TRUE(Oferece(f, "BtnSempreGerar"));
    EXPECT_TRUE(Oferece(f));
    EXPECT_EQ(iDialogos, 1);
    EXPECT_EQ(Opcoes(), s("PADRÃO=IMP"));

    Padrao("PRI");
    EXPECT_FALSE(Oferece(Fatura("EM", "AVULSA")));
    EXPECT_FALSE(Oferece(f, nullptr, true));
    EXPECT_EQ(b.msg.Textos(), QStringList{});
    EXPECT_EQ(Opcoes(), s("PADRÃO=PRI"));
}

// The dialog itself: its caption and texts, above the other windows, and each button's choice.
TEST_F(TFixtureOfertaNFCeFatura, JanelaOpcaoDaNFCe)
{
    const struct {
        const char* botao;
        const char* opcao;
    } casos[] = {{"BtnSempreGerar", "IMP"}, {"BtnPerguntarAntes", "PERG"}, {"BtnNaoGerar", "NIMP"}};
    for (const auto& c : casos) {
        std::unique_ptr<QDialog> janela;
        auto* w = MostraJanela<TFrmPergNFCE>(janela, s("TFrmPergNFCE"), *b.dm);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->windowTitle(), s("OPÇÃO DA NFC-e"));
        EXPECT_TRUE(w->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        EXPECT_EQ(w->LblAcao->text(),
                  s("Selecione qual ação referente a NFC-e o programa irá executar ao concluir uma fatura nesse caixa."));
        EXPECT_EQ(w->LblConfig->text(),
                  s("Você também pode alterar essa configuração acessando a aba: CAIXA > CONFIGURAÇÕES campo: NFC-e."));
        EXPECT_FALSE(w->Opcao());
        AchaControle<QPushButton>(w, c.botao)->click();
        EXPECT_EQ(w->Opcao(), s(c.opcao));
        EXPECT_EQ(w->property(Janelas::kPropriedadeEscolha).toString(), s(c.opcao));
        EXPECT_EQ(w->result(), QDialog::Accepted);
        EXPECT_FALSE(w->isVisible());
    }
}

// ---- the receiving window ----------------------------------------------------------------------

// Viewing a concluded invoice: "NFC-e " hands its order to the NFC-e window; "SAT" asks for the SAT
// settings first when there are none.
TEST_F(TFixtureNFCeFatura, BotoesDaJanelaDeRecebimento)
{
    Ordem(12, 1, 1);
    const int f = Fatura();
    Item(f, "OS", 12);
    std::unique_ptr<QDialog> janela;
    auto* w = MostraJanela<TFrmPgtFatura>(janela, s("TFrmPgtFatura"), *b.dm, nullptr,
                                          {{"icodFatura", f}, {"bVisualizar", true}});
    ASSERT_NE(w, nullptr);
    w->PgcFatura->setCurrentWidget(w->TabRecebimentos);
    ASSERT_TRUE(w->BtnNfce->isVisible());
    b.msg.ditas.clear();
    b.msg.respostas = {true, true};
    w->BtnNfce->click();
    EXPECT_EQ(b.msg.Textos(), (QStringList{TNFCeFatura::kPerguntaProdutos, TNFCeFatura::kPerguntaServicos}));
    EXPECT_EQ(pedidos.chamadas, QStringList{s("GeraLoteNFe(OS:12;,1,1,%1,%2)").arg(kClienteNFCeFatura).arg(f)});
    EXPECT_EQ(pedidos.iMostradas, 1);

    // "SAT" with no SAT settings yet: they are asked for first, in their own window.
    b.msg.ditas.clear();
    bool bConfigAberta = false;
    auto* t = new QTimer;
    t->setInterval(10);
    QObject::connect(t, &QTimer::timeout, [t, &bConfigAberta] {
        for (QWidget* j : QApplication::topLevelWidgets())
            if (j->objectName() == QLatin1String("FrmConfigSAT") && j->isVisible()) {
                bConfigAberta = true;
                t->stop();
                t->deleteLater();
                static_cast<QDialog*>(j)->reject();
                return;
            }
    });
    t->start();
    w->BtnSat->click();
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Necessário configurar o SAT CF-e antes de utilizar essa função.")});
    EXPECT_TRUE(bConfigAberta);
    EXPECT_EQ(pedidos.iCriadas, 1);
}

// "Concluir recebimento" with the PC's "IMP": the invoice concluded, then its NFC-e prepared, and
// the window closes; with "NIMP" it only closes.
TEST_F(TFixtureOfertaNFCeFatura, ConclusaoPreparaANFCe)
{
    Ordem(12, 1, 0);
    b.Sql(s("INSERT INTO TAB_CAD_CXA (CM_COD_CXA, CM_DES_CXA, CM_STA_TUS, CM_INA_TVO, CM_RES_TRI) VALUES (60, 'Caixa', 'A', "
            "'A', 'N')"));
    b.Sql(s("INSERT INTO TAB_DIA_CXA (CM_COD_DIA_CXA, CM_COD_CXA, CM_DIA, CM_STA_TUS) VALUES (61, 60, CURRENT_DATE, 'ABERTO')"));
    if (!b.dm->DM1)
        b.dm->DM1 = new TFrmQuerys1(*b.dm, b.dm.get());
    const struct {
        const char* opcao;
        QList<bool> respostas;
        int iPreparadas;
    } casos[] = {{"IMP", {true, true, false}, 1}, {"NIMP", {true}, 0}};
    for (const auto& c : casos) {
        Padrao(c.opcao);
        const int f = Fatura("RC");
        Item(f, "OS", 12);
        const int iPgt = LancamentosFatura::NovaChavePgt(*b.dm);
        b.Sql(s("INSERT INTO TAB_PGT_VND (CM_COD_PGT, CM_TIP_PGT, CM_VAL_PGT, CM_COD_FATURA, CM_COD_CLI, CM_PAR_CEL, CM_DAT_PGT, "
                "CM_BOM_PAR, CM_BAX_PGT, CM_LAN_FLX, CM_PRO_CES, CM_COD_CXA, CM_COD_DIA_CAIXA, CM_COD_BCO) VALUES (?, 'DIN', 100, ?, "
                "?, '1/1', CURRENT_TIMESTAMP, CURRENT_DATE, 'S', 'S', 'N', 60, 61, 1)"),
              {iPgt, f, kClienteNFCeFatura});
        b.dm->DM1->LancaRecebimento(iPgt);
        pedidos = {};
        std::unique_ptr<QDialog> janela;
        auto* w = MostraJanela<TFrmPgtFatura>(janela, s("TFrmPgtFatura"), *b.dm, nullptr,
                                              {{"icodFatura", f}, {"iCodCxa", 60}, {"iCodDiaCxa", 61}});
        ASSERT_NE(w, nullptr);
        w->PgcFatura->setCurrentWidget(w->TabRecebimentos);
        b.msg.ditas.clear();
        b.msg.respostas = c.respostas;
        w->BtnConcluir->click();
        EXPECT_EQ(b.msg.Textos().value(0), s("Deseja concluir o recebimento agora?")) << c.opcao;
        EXPECT_EQ(b.Valor(s("SELECT CM_STA_TUS FROM TAB_FATURA WHERE CM_COD_FATURA = ?"), {f}).toString().trimmed(), s("EM"))
            << c.opcao;
        EXPECT_EQ(pedidos.iMostradas, c.iPreparadas) << c.opcao;
        if (c.iPreparadas) {
            EXPECT_EQ(pedidos.chamadas, QStringList{s("GeraLoteNFe(OS:12;,1,0,%1,%2)").arg(kClienteNFCeFatura).arg(f)});
        }
        EXPECT_FALSE(w->isVisible()) << c.opcao;
        EXPECT_EQ(w->result(), QDialog::Accepted) << c.opcao;
    }
}

} // namespace
