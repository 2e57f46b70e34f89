// The window "Emissão de NFC-e" driven offscreen on a real database, opened as invoice receiving
// opens it (by class name, through IJanelaPrepNFCe) on an NFC-e written here row by row: the
// customer group follows the customer (1 and below is the unidentified consumer); a document
// sent or kept offline refuses edits of its header, lines and payments with its own notice; the
// customer is chosen and removed with the header saved and logged; payments are added and
// removed; "Excluir NFC-e" takes every row of a document never sent; the authority's service
// status is asked by the first of two windows only; and with the authority unreachable the
// NFC-e is issued offline (chosen ahead or offered after the refused connection), printed with
// its own QR code, cash tendered and change, and sent by "Transmitir" once the authority is back.
#include "core/Instalacao.h"
#include "core/Utf8.h"
#include "fiscal/nfe/emissao/FrmMsgRetornoNFE.h"
#include "fiscal/nfe/emissao/NovoModuloNFE.h"
#include "fiscal/nfe/preparacao/FrmPaginaICMSNFe.h"
#include "fiscal/nfe/preparacao/FrmPaginasImpostosNFe.h"
#include "fiscal/nfe/preparacao/FrmPrepNFCe.h"
#include "fiscal/nfe/preparacao/FrmNovoPrepNFE.h"
#include "fiscal/nfe/preparacao/FrmPrepNFCePagamentos.h"
#include "fiscal/nfe/preparacao/JanelaPrepNFCe.h"
#include "fiscal/nfe/preparacao/PrepNFe.h"
#include "context/ClienteBusca.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "ui/FrmCadastro.h"
#include "AbrePrepNFeTeste.h"
#include "support/Ambiente.h"
#include "support/AutoridadeNFe.h"
#include "support/DocumentoInteiroNFe.h"
#include "support/FixturaEmissao.h"
#include "support/FixturaFaturaNFCe.h"
#include "support/FixturaNFe.h"
#include "support/ImpressoraRede.h"
#include "support/Janela.h"

#include <QAction>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QInputDialog>
#include <QRadioButton>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <QTableWidget>
#include <QTabWidget>
#include <QTimer>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <thread>
#include <tuple>
#include <vector>

namespace {

const QString kEnviadaFrmPrepNFCeTest = QStringLiteral("Essa NFC-e foi enviada, portanto, não pode ser modificada.");

class FrmPrepNFCeJanela : public ::testing::Test {
public:
    TTesteBanco b;
    FixturaNFe::TBaseNFe base;
    std::unique_ptr<QDialog> janela;
    TFrmPrepNFCe* w = nullptr;
    int iEscolha = -1; // what the customer picker standing in picks
    Janelas::TRegistro locCli{s("TFrmLoccli"), [this](TDMPrincipal&, QWidget* pai) -> QDialog* {
                                  auto* d = new QDialog(pai);
                                  QTimer::singleShot(0, d, [this, d] {
                                      d->setProperty("escolha", QVariant::fromValue(TClienteBusca{iEscolha, {}}));
                                      d->accept();
                                  });
                                  return d;
                              }};

    void SetUp() override
    {
        base = FixturaNFe::Base(*b.dm);
        b.Sql(s("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_CID_CLI, CM_UF_CLI) VALUES (5, 'MARIA DAS DORES', "
                "'CAMPINAS', 'SP')"));
    }

    // An NFC-e of invoice 40 for the customer, as its maker leaves it: the header, one product
    // line (2 × 15,00, CST "00"), one cash payment of 30,00 and the invoice's link row.
    int nfce(int iCodCli)
    {
        TPrepNFe prep(*b.dm);
        prep.bNFCe = true;
        TRegistroNFe& cab = prep.NovoCabecalho();
        cab.Define(s("CM_MOD_ELO"), s("65"));
        cab.Define(s("CM_COD_CLI"), iCodCli);
        cab.Define(s("CM_SER_IE"), s("1"));
        cab.Define(s("CM_CALC_PADRAO"), s("N"));
        EXPECT_TRUE(prep.GravaCabecalho());
        const int iCod = prep.iCodDanfeCriada;
        prep.bPermiteInsert = true;
        TRegistroNFe& l = prep.NovoProduto();
        const QVariantMap valores{{s("CM_NUM_ITE"), 1},         {s("CM_COD_EST"), -1},      {s("CM_COD_PROD"), s("FO-1")},
                                  {s("CM_DES_PROD"), s("FILTRO DE ÓLEO")}, {s("CM_NCM"), s("84212300")}, {s("CM_CFOP"), s("5102")},
                                  {s("CM_ORI_GEM"), s("0")},    {s("CM_REG_TRI"), s("N")},  {s("CM_CST"), s("00")},
                                  {s("CM_QTD_VND"), 2},         {s("CM_VAL_UNI"), 15},      {s("CM_VAL_TOT"), 30},
                                  {s("CM_IND_TOT"), 1},         {s("CM_CALC_AUTO"), s("N")}};
        for (auto it = valores.cbegin(); it != valores.cend(); ++it)
            l.Define(it.key(), it.value());
        prep.GravaProduto(l);
        b.Sql(s("INSERT INTO TAB_PGTS_NFE (CM_COD_PGT_NFE, CM_COD_DANFE, CM_VAL_PGT, CM_FORMA) VALUES (?, ?, 30, '01')"),
              {b.dm->Incrementa(s("TAB_PGTS_NFE"), s("CM_COD_PGT_NFE")), iCod});
        b.Sql(s("INSERT INTO TAB_CTR_NFCE (CM_COD_DANFE, CM_COD_FATURA, CM_COD_OS, CM_COD_VND) VALUES (?, 40, -1, -1)"), {iCod});
        return iCod;
    }
    void lote(int iCodDanfe, const QString& sStatus)
    {
        b.Sql(s("INSERT INTO TAB_LOTE_DANFE (CM_COD_LOTE, CM_COD_DANFE, CM_STA_TUS) VALUES (?, ?, ?)"),
              {b.dm->Incrementa(s("TAB_LOTE_DANFE"), s("CM_COD_LOTE")), iCodDanfe, sStatus});
    }
    // Made by class name with the invoice's customer, opened on the document and shown.
    void abre(int iCodDanfe, int iCodCli = 1)
    {
        janela = Janelas::CriaModal(s("TFrmPrepNFCe"), *b.dm, nullptr, {{"iCodCli", iCodCli}});
        w = qobject_cast<TFrmPrepNFCe*>(janela.get());
        IJanelaPrepNFCe* j = JanelaPrepNFCe(janela.get());
        ASSERT_TRUE(w && j);
        j->AbreDocumento(iCodDanfe);
        w->show();
        QCoreApplication::processEvents();
        b.msg.ditas.clear();
    }
    QVariant coluna(const char* c, int iCod)
    {
        return b.Valor(s("SELECT %1 FROM TAB_CAB_DANFE WHERE CM_COD_DANFE = ?").arg(QString::fromLatin1(c)), {iCod});
    }
    int conta(const char* tabela, int iCod)
    {
        return b.Valor(s("SELECT COUNT(*) FROM %1 WHERE CM_COD_DANFE = ?").arg(QString::fromLatin1(tabela)), {iCod}).toInt();
    }
    QStringList log(const char* sEvento)
    {
        QSqlQuery q(b.dm->DBLOG());
        q.prepare(s("SELECT CM_DESCRICAO FROM TAB_LOG WHERE CM_DESCRICAO STARTING WITH ? ORDER BY CM_COD_LOG"));
        q.addBindValue(QString::fromLatin1(sEvento));
        EXPECT_TRUE(q.exec());
        QStringList linhas;
        while (q.next())
            linhas << q.value(0).toString().trimmed();
        return linhas;
    }
    QStringList avisos() const
    {
        QStringList r;
        for (const auto& d : b.msg.ditas)
            r << d.texto;
        return r;
    }
};

TEST_F(FrmPrepNFCeJanela, OGrupoDoClienteSoAparaceParaUmClienteIdentificado)
{
    struct Caso {
        int iCodCli;
        bool bMostra;
    };
    for (const Caso c : {Caso{1, false}, Caso{-1, false}, Caso{5, true}}) {
        SCOPED_TRACE(c.iCodCli);
        abre(nfce(c.iCodCli), c.iCodCli);
        EXPECT_EQ(w->windowTitle(), s("Emissão de NFC-e"));
        EXPECT_TRUE(w->windowFlags() & Qt::WindowStaysOnTopHint);
        EXPECT_FALSE(w->isMaximized());
        QStringList abas;
        for (int i = 0; i < w->PageControl->count(); ++i)
            abas << w->PageControl->tabText(i);
        EXPECT_EQ(abas, (QStringList{s("DESTINATÁRIO"), s("PRODUTOS"), s("NFC-e"), s("PAGAMENTOS"), s("TOTAIS")}));
        EXPECT_EQ(w->GrpCliente->isHidden(), !c.bMostra);
        if (c.bMostra) {
            EXPECT_EQ(w->EdtCliRazao->text(), s("MARIA DAS DORES"));
            EXPECT_EQ(w->EdtCliCidade->text(), s("CAMPINAS"));
        }
        EXPECT_EQ(w->GridProdDanfe->model()->rowCount(), 1);
        EXPECT_EQ(w->EdtModelo->text(), s("65"));
        EXPECT_EQ(w->GridPgts->model()->rowCount(), 1);
        janela.reset();
    }
}

TEST_F(FrmPrepNFCeJanela, UmaNFCeEnviadaOuOfflineRecusaCabecalhoLinhasEPagamentos)
{
    struct Caso {
        const char* sStatus;
        QString sAviso;
    };
    const Caso casos[] = {
        {"EV", kEnviadaFrmPrepNFCeTest},
        {"ED", kEnviadaFrmPrepNFCeTest},
        {"AD", kEnviadaFrmPrepNFCeTest},
        {"AO", s("Essa NFC-e foi transmitida em contingência offline e não pode ser alterada.")},
        {"AT", s("Essa NF-e já foi enviada e autorizada, portanto, não pode ser modificada.")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.sStatus);
        const int iCod = nfce(5);
        lote(iCod, s(c.sStatus));
        abre(iCod, 5);
        DigitaEm(w->EdtSerie, s("7"));
        EXPECT_EQ(avisos(), QStringList{c.sAviso});
        EXPECT_EQ(w->EdtSerie->text(), s("1"));
        EXPECT_FALSE(w->BtnSalvar->isEnabled());

        b.msg.ditas.clear();
        b.msg.respostas = {true};
        w->BtnDelProd->click();
        EXPECT_EQ(avisos(), QStringList{c.sAviso});
        EXPECT_EQ(conta("TAB_ITEM_DANFE", iCod), 1);

        b.msg.ditas.clear();
        w->BtnaddPgt->click();
        EXPECT_EQ(avisos(), QStringList{c.sAviso});
        EXPECT_FALSE(w->Pagamentos().Pendente());

        b.msg.ditas.clear();
        b.msg.respostas = {true, true};
        w->BtnRemoveCliente->click();
        EXPECT_EQ(coluna("CM_COD_CLI", iCod).toInt(), 5);
        EXPECT_EQ(coluna("CM_SER_IE", iCod).toString().trimmed(), s("1"));
        janela.reset();
    }
}

TEST_F(FrmPrepNFCeJanela, UmaNFCePreparadaSalvaODigitado)
{
    const int iCod = nfce(1);
    lote(iCod, s("PR"));
    abre(iCod);
    DigitaEm(w->EdtSerie, s("2"));
    EXPECT_TRUE(w->BtnSalvar->isEnabled());
    w->BtnSalvar->click();
    EXPECT_TRUE(b.msg.ditas.isEmpty()) << avisos().join(s("|")).toStdString();
    EXPECT_FALSE(w->BtnSalvar->isEnabled());
    EXPECT_EQ(coluna("CM_SER_IE", iCod).toString().trimmed(), s("2"));
}

// A home delivery through a delivery platform: the window offers the intermediary as the NF-e's
// does, its indicator, the platform's CNPJ and the shop's identifier there saved with the header.
TEST_F(FrmPrepNFCeJanela, EntregaPorPlataformaGravaOIntermediador)
{
    const int iCod = nfce(1);
    abre(iCod);
    auto* indicador = w->findChild<QComboBox*>(s("CmbIndIntermed"));
    auto* cnpj = w->findChild<QLineEdit*>(s("EdtCnpjIntermed"));
    auto* id = w->findChild<QLineEdit*>(s("EdtIdIntermed"));
    ASSERT_TRUE(indicador && cnpj && id);
    const auto escolhe = [](QComboBox* c, int iCodigo) {
        const int i = c->findData(iCodigo);
        ASSERT_GE(i, 0) << iCodigo;
        c->setCurrentIndex(i);
        emit c->activated(i);
    };
    escolhe(w->CmbIndPres, 4);
    escolhe(indicador, 1);
    DigitaEm(cnpj, s("11.444.777/0001-61"));
    DigitaEm(id, s("LOJA-ZAVOR"));
    ASSERT_TRUE(w->BtnSalvar->isEnabled());
    w->BtnSalvar->click();
    EXPECT_EQ(coluna("CM_IND_PRES", iCod).toInt(), 4);
    EXPECT_EQ(coluna("CM_IND_INTERMED", iCod).toInt(), 1);
    EXPECT_EQ(coluna("CM_CNPJ_INTERMED", iCod).toString().trimmed(), s("11.444.777/0001-61"));
    EXPECT_EQ(coluna("CM_ID_INTERMED", iCod).toString().trimmed(), s("LOJA-ZAVOR"));
    // Opened again, the window shows them.
    janela.reset();
    abre(iCod);
    EXPECT_EQ(w->findChild<QComboBox*>(s("CmbIndIntermed"))->currentData().toInt(), 1);
    EXPECT_EQ(w->findChild<QLineEdit*>(s("EdtCnpjIntermed"))->text(), s("11.444.777/0001-61"));
    EXPECT_EQ(w->findChild<QLineEdit*>(s("EdtIdIntermed"))->text(), s("LOJA-ZAVOR"));
}

TEST_F(FrmPrepNFCeJanela, ClienteEscolhidoERemovidoGravamOCabecalhoEOLog)
{
    const int iCod = nfce(1);
    abre(iCod);
    ASSERT_TRUE(w->GrpCliente->isHidden());

    // Nothing picked changes nothing.
    w->BtnSelCliente->click();
    EXPECT_EQ(coluna("CM_COD_CLI", iCod).toInt(), 1);
    EXPECT_TRUE(log("ALTEROU DEST DA NFCE").isEmpty());

    iEscolha = 5;
    w->BtnSelCliente->click();
    EXPECT_EQ(coluna("CM_COD_CLI", iCod).toInt(), 5);
    EXPECT_EQ(coluna("CM_INFO_DEST", iCod).toString(), s("S"));
    EXPECT_EQ(coluna("CM_COD_FOR", iCod).toInt(), 0);
    EXPECT_EQ(coluna("CM_COD_SEG", iCod).toInt(), 0);
    EXPECT_EQ(coluna("CM_RAZ_SOC", iCod).toString().trimmed(), s("MARIA DAS DORES"));
    EXPECT_EQ(log("ALTEROU DEST DA NFCE"), QStringList{s("ALTEROU DEST DA NFCE COD:%1 DO CLIENTE[1] PARA CLIENTE[5]").arg(iCod)});
    EXPECT_FALSE(w->GrpCliente->isHidden());
    EXPECT_EQ(w->EdtCliRazao->text(), s("MARIA DAS DORES"));

    // No keeps the customer.
    b.msg.respostas = {false};
    w->BtnRemoveCliente->click();
    EXPECT_EQ(avisos(), QStringList{s("Deseja remover o cliente da NFC-e ?")});
    EXPECT_EQ(coluna("CM_COD_CLI", iCod).toInt(), 5);

    b.msg.respostas = {true};
    w->BtnRemoveCliente->click();
    EXPECT_EQ(coluna("CM_COD_CLI", iCod).toInt(), -1);
    EXPECT_EQ(coluna("CM_INFO_DEST", iCod).toString(), s("N"));
    EXPECT_EQ(log("REMOVEU CLIENTE DA NFCE"), QStringList{s("REMOVEU CLIENTE DA NFCE COD:%1").arg(iCod)});
    EXPECT_TRUE(w->GrpCliente->isHidden());

    // Reopened, the window shows what was stored.
    janela.reset();
    abre(iCod);
    EXPECT_TRUE(w->GrpCliente->isHidden());
}

TEST_F(FrmPrepNFCeJanela, PagamentosIncluidosComTodasAsColunasERemovidos)
{
    const int iCod = nfce(1);
    abre(iCod);
    TCadastro& cad = w->Pagamentos().Cadastro();
    w->BtnaddPgt->click();
    ASSERT_TRUE(w->Pagamentos().Pendente());
    EXPECT_TRUE(w->BtnSalvaPgt->isEnabled());
    // A payment of 0 is refused and stays to be corrected; no due date is asked.
    cad.DefineValor(s("CM_VAL_PGT"), 0);
    w->BtnSalvaPgt->click();
    EXPECT_EQ(avisos(), QStringList{s("O valor do pagamento deve ser maior que zero.\rESC para cancelar.")});
    EXPECT_EQ(conta("TAB_PGTS_NFE", iCod), 1);

    b.msg.ditas.clear();
    cad.DefineValor(s("CM_VAL_PGT"), 50);
    cad.DefineValor(s("CM_FORMA"), s("04"));
    cad.DefineValor(s("CM_BANDEIRA"), s("02"));
    cad.DefineValor(s("CM_NUM_AUT"), s("778899"));
    cad.DefineValor(s("CM_CNPJ_CRED"), s("01027058000191"));
    cad.DefineValor(s("CM_INTEGRA_PGT"), 2);
    w->BtnSalvaPgt->click();
    EXPECT_TRUE(b.msg.ditas.isEmpty()) << avisos().join(s("|")).toStdString();
    EXPECT_FALSE(w->Pagamentos().Pendente());
    const QVariantMap r = LinhaBanco(*b.dm, s("SELECT * FROM TAB_PGTS_NFE WHERE CM_COD_DANFE = ? AND CM_FORMA = '04'"), {iCod});
    EXPECT_EQ(r.value(s("CM_VAL_PGT")).toDouble(), 50);
    EXPECT_EQ(r.value(s("CM_BANDEIRA")).toString().trimmed(), s("02"));
    EXPECT_EQ(r.value(s("CM_NUM_AUT")).toString().trimmed(), s("778899"));
    EXPECT_EQ(r.value(s("CM_CNPJ_CRED")).toString().trimmed(), s("01027058000191"));
    EXPECT_EQ(r.value(s("CM_INTEGRA_PGT")).toInt(), 2);
    EXPECT_EQ(w->GridPgts->model()->rowCount(), 2);

    b.msg.respostas = {true};
    w->BtnExcluiTodosPgts->click();
    EXPECT_EQ(conta("TAB_PGTS_NFE", iCod), 0);
    EXPECT_EQ(w->GridPgts->model()->rowCount(), 0);
}

TEST_F(FrmPrepNFCeJanela, ExcluirNFCeLevaTodasAsLinhasDeUmaNuncaEnviada)
{
    const int iCod = nfce(5);
    const int iOutra = nfce(1);
    abre(iCod, 5);
    b.msg.respostas = {true, true, true};
    w->BtnExcluir->click();
    for (const char* tabela : {"TAB_CAB_DANFE", "TAB_ITEM_DANFE", "TAB_PGTS_NFE", "TAB_CTR_NFCE", "TAB_LOTE_DANFE"}) {
        SCOPED_TRACE(tabela);
        EXPECT_EQ(conta(tabela, iCod), 0);
    }
    EXPECT_EQ(janela->result(), QDialog::Accepted);
    // Another document keeps its rows.
    EXPECT_EQ(conta("TAB_ITEM_DANFE", iOutra), 1);
    EXPECT_EQ(conta("TAB_CTR_NFCE", iOutra), 1);
}

TEST_F(FrmPrepNFCeJanela, RemoverUmProdutoPerguntaERecalcula)
{
    const int iCod = nfce(1);
    abre(iCod);
    b.msg.respostas = {false};
    w->BtnDelProd->click();
    EXPECT_EQ(avisos(), QStringList{s("Deseja remover o produto (FILTRO DE ÓLEO) da NFC-e?")});
    EXPECT_EQ(conta("TAB_ITEM_DANFE", iCod), 1);
    b.msg.ditas.clear();
    b.msg.respostas = {true};
    w->BtnDelProd->click();
    EXPECT_EQ(avisos(), (QStringList{s("Deseja remover o produto (FILTRO DE ÓLEO) da NFC-e?"),
                                     s("O produto foi removido com sucesso da NFC-e.")}));
    EXPECT_EQ(conta("TAB_ITEM_DANFE", iCod), 0);
    b.msg.ditas.clear();
    w->BtnDelProd->click();
    EXPECT_EQ(avisos(), QStringList{s("Nenhum produto selecionado para ser removido da NFC-e.")});
}

TEST_F(FrmPrepNFCeJanela, ASituacaoDoICMSEscolhidaNoGrupoDaNFCeGravaALinhaEMostraSeusCampos)
{
    const int iCod = nfce(1);
    abre(iCod);
    TPaginaICMSNFe* icms = w->PaginaICMS;
    ASSERT_NE(icms->GrpSituNFCe, nullptr);
    // The NF-e's regime and code lists give way to the NFC-e's five codes.
    EXPECT_TRUE(icms->wwRadioGroup1->isHidden());
    EXPECT_TRUE(icms->PnlSituNormal->isHidden());
    auto* rdb00 = AchaControle<QRadioButton>(icms, "RdbCST00");
    auto* rdb20 = AchaControle<QRadioButton>(icms, "RdbCST20");
    auto* rdb60 = AchaControle<QRadioButton>(icms, "RdbCST60");
    ASSERT_TRUE(rdb00 && rdb20 && rdb60);
    EXPECT_TRUE(rdb00->isChecked());
    const auto aba = [icms](QWidget* t) { return icms->cxPageImpostos->isTabVisible(icms->cxPageImpostos->indexOf(t)); };

    rdb20->click();
    EXPECT_TRUE(b.msg.ditas.isEmpty()) << avisos().join(s("|")).toStdString();
    EXPECT_EQ(b.Valor(s("SELECT CM_CST FROM TAB_ITEM_DANFE WHERE CM_COD_DANFE = ?"), {iCod}).toString().trimmed(), s("20"));
    EXPECT_TRUE(aba(icms->TabICMS));
    EXPECT_TRUE(aba(icms->TabDesoICMS));
    EXPECT_FALSE(aba(icms->TabICMSST));
    rdb60->click();
    EXPECT_FALSE(aba(icms->TabICMS));
    EXPECT_TRUE(aba(icms->TabICMSST));
    EXPECT_TRUE(icms->PnlSituNormal->isHidden());

    // Kept offline, the line stays as it was signed.
    janela.reset();
    lote(iCod, s("AO"));
    abre(iCod);
    AchaControle<QRadioButton>(w->PaginaICMS, "RdbCST00")->click();
    EXPECT_EQ(b.Valor(s("SELECT CM_CST FROM TAB_ITEM_DANFE WHERE CM_COD_DANFE = ?"), {iCod}).toString().trimmed(), s("60"));
    EXPECT_TRUE(AchaControle<QRadioButton>(w->PaginaICMS, "RdbCST60")->isChecked());
}

// Each regime's line is offered its own codes only: the Simples line the CSOSNs the NFC-e takes
// (kept in CM_CST, as the NFC-e keeps them), the normal one the CSTs; the other group hidden.
TEST_F(FrmPrepNFCeJanela, OGrupoDaNFCeOfereceSoOsCodigosDoRegimeDaLinha)
{
    const struct {
        const char *regime, *codigo, *escolhido;
        bool bSimples;
    } casos[] = {{"S", "102", "500", true}, {"N", "00", "60", false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.regime);
        const int iCod = nfce(1);
        b.Sql(s("UPDATE TAB_ITEM_DANFE SET CM_REG_TRI = ?, CM_CST = ? WHERE CM_COD_DANFE = ?"), {s(c.regime), s(c.codigo), iCod});
        abre(iCod);
        TPaginaICMSNFe* icms = w->PaginaICMS;
        ASSERT_TRUE(icms->GrpSituNFCe && icms->GrpSituNFCeSimples);
        EXPECT_EQ(icms->GrpSituNFCeSimples->isVisible(), c.bSimples);
        EXPECT_EQ(icms->GrpSituNFCe->isVisible(), !c.bSimples);
        const char* prefixo = c.bSimples ? "RdbCSOSN" : "RdbCST";
        auto* atual = AchaControle<QRadioButton>(icms, (std::string(prefixo) + c.codigo).c_str());
        auto* outro = AchaControle<QRadioButton>(icms, (std::string(prefixo) + c.escolhido).c_str());
        ASSERT_TRUE(atual && outro);
        EXPECT_TRUE(atual->isChecked());
        outro->click();
        EXPECT_EQ(b.Valor(s("SELECT CM_CST FROM TAB_ITEM_DANFE WHERE CM_COD_DANFE = ?"), {iCod}).toString().trimmed(), s(c.escolhido));
        // Both chosen codes keep the retained ST: its tab is the one shown.
        EXPECT_TRUE(icms->cxPageImpostos->isTabVisible(icms->cxPageImpostos->indexOf(icms->TabICMSST)));
        EXPECT_FALSE(icms->cxPageImpostos->isTabVisible(icms->cxPageImpostos->indexOf(icms->TabICMS)));
        janela.reset();
    }
}

// The services' page is made when its tab is first shown, and then shows the document's service
// lines and the current one's taxes as the products' page does.
TEST_F(FrmPrepNFCeJanela, APaginaDosServicosMostraSuasLinhasAoSerAberta)
{
    const int iCod = nfce(1);
    {
        TPrepNFe prep(*b.dm);
        prep.bNFCe = true;
        ASSERT_TRUE(prep.Abre(iCod));
        prep.bPermiteInsert = true;
        TRegistroNFe& l = prep.NovoServico();
        const QVariantMap valores{{s("CM_NUM_ITE"), 2},          {s("CM_COD_EST"), -1},          {s("CM_COD_PROD"), s("ALN")},
                                  {s("CM_DES_PROD"), s("ALINHAMENTO")}, {s("CM_CFOP"), s("5933")}, {s("CM_QTD_VND"), 1},
                                  {s("CM_VAL_UNI"), 80},         {s("CM_VAL_TOT"), 80},          {s("CM_IND_TOT"), 1},
                                  {s("CM_CALC_AUTO"), s("N")},   {s("CM_COD_MUN_IBGE"), s("3106200")},
                                  {s("CM_COD_MUN_SV"), s("3550308")}};
        for (auto it = valores.cbegin(); it != valores.cend(); ++it)
            l.Define(it.key(), it.value());
        prep.GravaServico(l);
    }
    abre(iCod);
    EXPECT_EQ(w->GridSvDanfe, nullptr);
    auto* relacoes = qobject_cast<QTabWidget*>(w->TabProdutos); // the relations of products and services
    ASSERT_NE(relacoes, nullptr);
    relacoes->setCurrentIndex(1);
    ASSERT_NE(w->GridSvDanfe, nullptr);
    EXPECT_EQ(w->GridSvDanfe->model()->rowCount(), 1);
    ASSERT_NE(w->PaginaImpostosSv, nullptr);
    ASSERT_NE(w->PaginaImpostosSv->Linha(), nullptr);
    EXPECT_EQ(w->PaginaImpostosSv->Linha()->Texto(s("CM_DES_PROD")), s("ALINHAMENTO"));
    // The ISSQN municipalities: each code with its name beside it.
    for (const auto& [codigo, nome, sCodigo, sNome] :
         {std::tuple{"CM_COD_MUN_IBGE", "Municipio", "3106200", "Belo Horizonte"}, std::tuple{"CM_COD_MUN_SV", "municipioincid", "3550308", "São Paulo"}}) {
        auto* eCodigo = w->PaginaImpostosSv->findChild<QLineEdit*>(s(codigo));
        auto* eNome = w->PaginaImpostosSv->findChild<QLineEdit*>(s(nome));
        ASSERT_TRUE(eCodigo && eNome) << codigo;
        EXPECT_EQ(eCodigo->text(), s(sCodigo));
        EXPECT_EQ(eNome->text(), s(sNome));
    }
    EXPECT_EQ(w->GridProdDanfe->model()->rowCount(), 1);
}

// A product line's taxes and product pages are made when one of their tabs is first shown, and
// then show the current line, as they do on each line chosen after.
TEST_F(FrmPrepNFCeJanela, AsPaginasDeImpostosEProdutoDaLinhaMostramALinhaAoSeremAbertas)
{
    const int iCod = nfce(1);
    abre(iCod);
    EXPECT_EQ(w->PaginaImpostosProd, nullptr);
    EXPECT_EQ(w->PaginasProduto, nullptr);
    auto* paginas = w->findChild<QTabWidget*>(s("PageLinhaProd"));
    ASSERT_NE(paginas, nullptr);
    paginas->setCurrentIndex(2);
    ASSERT_NE(w->PaginaImpostosProd, nullptr);
    ASSERT_NE(w->PaginasProduto, nullptr);
    ASSERT_NE(w->PaginaImpostosProd->Linha(), nullptr);
    EXPECT_EQ(w->PaginaImpostosProd->Linha()->Texto(s("CM_DES_PROD")), s("FILTRO DE ÓLEO"));
    EXPECT_EQ(w->PaginasProduto->Linha(), w->PaginaImpostosProd->Linha());
}

// "Salvar como..." of the XML is the NF-e window's, offering the NFC-e's own file: given up in the
// dialog, nothing is asked, saved or written.
TEST_F(FrmPrepNFCeJanela, SalvarComoOfereceOArquivoDaNFCe)
{
    const int iCod = nfce(1);
    abre(iCod);
    bool bMostrou = false;
    RespondeDialogoArquivo(s("SaveDialog1"), [&](QFileDialog* d) {
        bMostrou = true;
        EXPECT_EQ(d->windowTitle(), s("Selecione onde salvar o arquivo"));
        EXPECT_EQ(d->nameFilters(), QStringList{s("Arquivo da NFC-e (*.xml)")});
        EXPECT_EQ(QFileInfo(d->selectedFiles().value(0)).completeBaseName(), s("XML_NFCE"));
        d->reject();
    });
    w->Salvarcomo1->trigger();
    EXPECT_TRUE(bMostrou);
    EXPECT_TRUE(b.msg.Textos().isEmpty()) << b.msg.Textos().join(s(" / ")).toStdString();
    EXPECT_FALSE(w->BtnSalvar->isEnabled());
}

TEST_F(FrmPrepNFCeJanela, AlterarNumeroDaNFCeGravaELogaOuRecusaOQueNaoENumero)
{
    const int iCod = nfce(1);
    abre(iCod);
    const QString sPergunta = s("O programa preenche o número da NF-e automaticamente.\rUtilize essa função para informar um "
                                "número da NFC-e manualmente. Atenção às duplicidades de NFC-e.\rDeseja alterar/informar o "
                                "número dessa NFC-e manualmente?");
    struct Caso {
        QString sDigitado;
        qint64 iGravado;
        QStringList ditas;
    };
    const Caso casos[] = {
        {s("12a"), 0, {sPergunta, s("Número informado está incorreto. Informe apenas números.")}},
        {s("321"), 321, {sPergunta}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.sDigitado.toStdString());
        b.msg.ditas.clear();
        b.msg.respostas = {true};
        QuandoAbrir<QInputDialog>([&c](QInputDialog* d) {
            d->setTextValue(c.sDigitado);
            d->accept();
        });
        w->BtnAlterarNum->click();
        EXPECT_EQ(avisos(), c.ditas);
        EXPECT_EQ(coluna("CM_NUM_NF", iCod).toLongLong(), c.iGravado);
    }
    EXPECT_EQ(w->EdtNumNF->text(), s("321"));
    EXPECT_EQ(log("ALTEROU O NUMERO DA NFCE"), QStringList{s("ALTEROU O NUMERO DA NFCE ALTEROU PARA: 321,00")});
}

// The document of an invoice made through the window, as receiving does: its lines, payments
// and customer on the pages, nothing pending to save.
TEST(FrmPrepNFCeGera, GeraLoteNFeMostraODocumentoFeitoDaFatura)
{
    TTesteBanco b;
    FixturaFaturaNFCe::Base(*b.dm, FixturaNFe::kRegimeNormal);
    FixturaNFe::Ordem(*b.dm, 12);
    FixturaNFe::PecaOrdem(*b.dm, 120, 12, FixturaNFe::kProdutoCest, s("PF-1"), s("PC"), 1, 150, 150);
    FixturaNFe::FechaOrdem(*b.dm, 12, 0);
    FixturaFaturaNFCe::Fatura(*b.dm, 7, FixturaNFe::kClienteOrdem);
    FixturaFaturaNFCe::ItemFatura(*b.dm, 7, 7, true, 12);
    FixturaFaturaNFCe::Pagamento(*b.dm, 1, 7, s("DIN"), 150);
    std::unique_ptr<QDialog> janela = Janelas::CriaModal(s("TFrmPrepNFCe"), *b.dm, nullptr, {{"iCodCli", FixturaNFe::kClienteOrdem}});
    auto* w = qobject_cast<TFrmPrepNFCe*>(janela.get());
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->property("iCodCli").toInt(), FixturaNFe::kClienteOrdem);
    b.msg.respostas = {true}; // the customer identified
    ASSERT_TRUE(JanelaPrepNFCe(janela.get())->GeraLoteNFe(s("OS:12;"), true, true, FixturaNFe::kClienteOrdem, 7));
    const int iCod = w->Prep().Documento().CodDanfe();
    ASSERT_GT(iCod, 0);
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_CTR_NFCE WHERE CM_COD_DANFE = ? AND CM_COD_FATURA = 7"), {iCod}).toInt(), 1);
    w->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(w->GridProdDanfe->model()->rowCount(), 1);
    EXPECT_EQ(w->GridPgts->model()->rowCount(), 1);
    EXPECT_EQ(w->EdtModelo->text(), s("65"));
    EXPECT_EQ(w->GrpCliente->isHidden(), FixturaNFe::kClienteOrdem < 2);
    EXPECT_FALSE(w->BtnSalvar->isEnabled());
}

// A shop that issues only NFC-e opens no other window that would put the fiscal schemas in the
// program's folder: this one does (a new installation's folder, with no schema in it).
TEST(FrmPrepNFCeSchemas, AJanelaPoeNaPastaDoProgramaOSchemaQueFalta)
{
    TTesteBanco b;
    FixturaFaturaNFCe::Base(*b.dm, FixturaNFe::kRegimeNormal);
    const QString arquivo = Instalacao::Arquivo(s("Schemas/eventoEPEC_v0.01.xsd"));
    ASSERT_EQ(arquivo, b.inst.Caminho(s("Schemas/eventoEPEC_v0.01.xsd")));
    ASSERT_FALSE(QFileInfo::exists(arquivo));
    std::unique_ptr<QDialog> janela = Janelas::CriaModal(s("TFrmPrepNFCe"), *b.dm, nullptr, {{"iCodCli", FixturaNFe::kClienteOrdem}});
    ASSERT_NE(qobject_cast<TFrmPrepNFCe*>(janela.get()), nullptr);
    QFile feito(arquivo), embarcado(s(":/fiscal/nfe/preparacao/schemas/eventoEPEC_v0.01.xsd"));
    ASSERT_TRUE(feito.open(QIODevice::ReadOnly));
    ASSERT_TRUE(embarcado.open(QIODevice::ReadOnly));
    EXPECT_EQ(feito.readAll(), embarcado.readAll());
    for (const TMensagensRoteiro::Registro& m : b.msg.ditas)
        EXPECT_FALSE(m.texto.contains(s("Schemas"))) << m.texto.toStdString();
}

// The loopback authority answers the status of the NFC-e services; each reply window shown is
// closed as the user closes it.
class FrmPrepNFCeStatus : public FrmPrepNFCeJanela {
public:
    TAutoridadeNFe autoridade;
};

TEST_F(FrmPrepNFCeStatus, DuasJanelasSeguidasPerguntamOStatusSoNaPrimeira)
{
    FixturaEmissao::Prepara(*b.dm, autoridade.Porta());
    const int iCod = nfce(1);
    b.dm->bConsultaStatus = true;
    QuandoAbrir<TFrmMsgRetornoNFE>([](TFrmMsgRetornoNFE* j) { j->reject(); });
    abre(iCod);
    EXPECT_EQ(autoridade.Pedidos(s("status")), 1);
    ASSERT_NE(w->Modulo(), nullptr);
    EXPECT_TRUE(w->Modulo()->bNFCE);
    EXPECT_TRUE(b.dm->bNaoVerificaStatus);
    janela.reset();

    abre(iCod);
    EXPECT_EQ(autoridade.Pedidos(s("status")), 1);
    janela.reset();

    // An NF-e window in between (its own load skipped as the NFC-e left it) clears the skip once
    // shown: the next NFC-e window asks again.
    std::unique_ptr<QDialog> nfe;
    ASSERT_NE(AbrePrepNFe(nfe, *b.dm, CabecalhoNFe(*b.dm, base.iCodCliSP)), nullptr);
    EXPECT_EQ(autoridade.Pedidos(s("status")), 1);
    EXPECT_FALSE(b.dm->bNaoVerificaStatus);
    nfe.reset();
    QuandoAbrir<TFrmMsgRetornoNFE>([](TFrmMsgRetornoNFE* j) { j->reject(); });
    abre(iCod);
    EXPECT_EQ(autoridade.Pedidos(s("status")), 2);
}

// "Transmitir" in the window, authorised: the window shows the document as the send left it
// (its number and "AT") without the preparation read once more after the command.
TEST_F(FrmPrepNFCeStatus, TransmitirAutorizadaMostraONumeroEOStatus)
{
    FixturaEmissao::Prepara(*b.dm, autoridade.Porta());
    b.Sql(s("UPDATE TAB_NFE_CFG SET CM_VER_NFCE = '4.00', CM_TIP_AMB_NFCE = '2', CM_ID_CSC = '000001', CM_CSC = ?, "
            "CM_PERG_EMAIL_NFCE = 'N'"),
          {Instalacao::Cifra(s("0123456789ABCDEF0123456789ABCDEF0123"))});
    // A whole document (an order's, as a consumer's NFC-e of its invoice, paid in cash).
    FixturaNFe::ProdutoEmissao(*b.dm);
    const int iCod = DocumentoInteiroNFe::DaOrdem(b, 4701);
    b.Sql(s("UPDATE TAB_CAB_DANFE SET CM_MOD_ELO = '65', CM_SER_IE = '1', CM_TIP_EMI = 1, CM_INFO_DEST = 'N', "
            "CM_NUM_NF = NULL, CM_TIP_AMB = 2 WHERE CM_COD_DANFE = ?"),
          {iCod});
    b.Sql(s("DELETE FROM TAB_CTR_DANFE WHERE CM_COD_DANFE = ?"), {iCod});
    b.Sql(s("INSERT INTO TAB_CTR_NFCE (CM_COD_DANFE, CM_COD_FATURA) VALUES (?, 9101)"), {iCod});
    b.Sql(s("INSERT INTO TAB_PGTS_NFE (CM_COD_PGT_NFE, CM_COD_DANFE, CM_FORMA, CM_VAL_PGT) "
            "SELECT 9101, CM_COD_DANFE, '01', CM_TOT_NF FROM TAB_CAB_DANFE WHERE CM_COD_DANFE = ?"),
          {iCod});
    abre(iCod);
    ASSERT_NE(w->Modulo(), nullptr);
    w->Modulo()->ExibeRetorno = [](TFrmMsgRetornoNFE&) {};
    // The pre-validation's question (the window's own checks of this test company) answered to
    // go on; then the send, and no receipt now.
    b.msg.respostas = {true, true, false};
    w->BtnTransmitir->click();
    EXPECT_EQ(coluna("(SELECT FIRST 1 CM_STA_TUS FROM TAB_LOTE_DANFE L WHERE L.CM_COD_DANFE = TAB_CAB_DANFE.CM_COD_DANFE)", iCod)
                  .toString()
                  .trimmed(),
              s("AT"))
        << avisos().join(s(" | ")).toStdString();
    const qint64 iNumero = static_cast<qint64>(coluna("CM_NUM_NF", iCod).toDouble());
    ASSERT_GT(iNumero, 0);
    EXPECT_EQ(w->EdtNumNF->text(), QString::number(iNumero));
    EXPECT_EQ(w->EdtStatus->text(), s("AT"));
    EXPECT_EQ(autoridade.Recebidas().size(), 1);
    EXPECT_EQ(avisos().value(2), s("Deseja Imprimir o DANFE agora?")) << avisos().join(s(" | ")).toStdString();
}

// "Pré-Validar" of an NFC-e a Simples shop left without CFOP and CSOSN: the notice comes with
// the list in view, the window's findings and the module's own among them.
TEST_F(FrmPrepNFCeStatus, PreValidarMostraALista)
{
    FixturaEmissao::Prepara(*b.dm, autoridade.Porta());
    b.Sql(s("UPDATE TAB_CAD_AUT SET CM_REG_TRI = 1"));
    const int iCod = nfce(1);
    b.Sql(s("UPDATE TAB_ITEM_DANFE SET CM_REG_TRI = 'S', CM_CST = NULL, CM_CFOP = NULL WHERE CM_COD_DANFE = ?"), {iCod});
    abre(iCod);
    w->BtnPreValidar->click();
    QCoreApplication::processEvents();
    QStringList grade;
    for (int i = 0; i < w->GridValidacao->rowCount(); ++i)
        grade << w->GridValidacao->item(i, 1)->text() + s(": ") + w->GridValidacao->item(i, 2)->text();
    EXPECT_TRUE(grade.contains(s("CFOP: O CFOP do produto: FILTRO DE ÓLEO deve ser preenchido."))) << grade.join(s("|")).toStdString();
    EXPECT_TRUE(grade.contains(s("ICMS: Item 1 (FO-1): CSOSN \"\" não é permitido na NFC-e."))) << grade.join(s("|")).toStdString();
    EXPECT_EQ(avisos().value(0), s("Podem existir problemas no preenchimento da NFC-e. Verifique."));
    EXPECT_TRUE(w->GridValidacao->isVisible());
    EXPECT_FALSE(w->GridValidacao->visibleRegion().isEmpty());
}


// The authority's address as the shop's link has it: at first nothing answers there (the port is
// held, not listened on, so a connection is refused), and once opened every connection is passed
// through to the loopback authority. The authority comes back where the program looks for it.
class TEnderecoAutoridade {
public:
    explicit TEnderecoAutoridade(quint16 iDestino) : m_iDestino(iDestino)
    {
        m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
        const int um = 1;
        ::setsockopt(m_fd, SOL_SOCKET, SO_REUSEADDR, &um, sizeof um);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::bind(m_fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0)
            throw std::runtime_error("the authority's address could not be held");
        socklen_t n = sizeof a;
        ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&a), &n);
        m_iPorta = ntohs(a.sin_port);
    }
    ~TEnderecoAutoridade()
    {
        m_bFim = true;
        if (m_escuta.joinable())
            m_escuta.join();
        for (std::thread& t : m_passagens)
            t.join();
        ::close(m_fd);
    }
    quint16 Porta() const { return m_iPorta; }
    // The authority answers at the address from now on.
    void Abre()
    {
        ::listen(m_fd, 16);
        m_escuta = std::thread([this] {
            while (!m_bFim) {
                pollfd p{m_fd, POLLIN, 0};
                if (::poll(&p, 1, 100) <= 0)
                    continue;
                const int c = ::accept(m_fd, nullptr, nullptr);
                if (c >= 0)
                    m_passagens.emplace_back([this, c] { passa(c); });
            }
        });
    }

private:
    void passa(int c)
    {
        const int d = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = htons(m_iDestino);
        if (::connect(d, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0) {
            pollfd p[2] = {{c, POLLIN, 0}, {d, POLLIN, 0}};
            char buf[16384];
            bool bAberta = true;
            while (bAberta && !m_bFim) {
                if (::poll(p, 2, 100) <= 0)
                    continue;
                for (int i = 0; i < 2 && bAberta; ++i) {
                    if (!(p[i].revents & (POLLIN | POLLHUP | POLLERR)))
                        continue;
                    const ssize_t lidos = ::read(p[i].fd, buf, sizeof buf);
                    if (lidos <= 0 || ::write(p[1 - i].fd, buf, size_t(lidos)) != lidos)
                        bAberta = false;
                }
            }
        }
        ::close(d);
        ::close(c);
    }

    const quint16 m_iDestino;
    int m_fd = -1;
    quint16 m_iPorta = 0;
    std::atomic<bool> m_bFim{false};
    std::thread m_escuta;
    std::vector<std::thread> m_passagens;
};

// A consumer's NFC-e of an order's part paid in cash, the NFC-e settings of the loopback
// authority and the receipt on a raw network printer; the authority's address held.
class FrmPrepNFCeContingencia : public FrmPrepNFCeJanela {
public:
    TAutoridadeNFe autoridade;
    TEnderecoAutoridade endereco{autoridade.Porta()};
    std::unique_ptr<TImpressoraRede> impressora; // the receipt's printer, when one is printed
    QList<QStringList> paineis; // of each reply window

    // bSemFonte: its product as the register leaves a new one, without the source of its
    // approximate taxes.
    int documento(bool bRecibo = true, bool bSemFonte = false)
    {
        if (bRecibo)
            impressora = std::make_unique<TImpressoraRede>();
        FixturaEmissao::Prepara(*b.dm, endereco.Porta());
        b.Sql(s("UPDATE TAB_NFE_CFG SET CM_VER_NFCE = '4.00', CM_TIP_AMB_NFCE = '2', CM_ID_CSC = '000001', CM_CSC = ?, "
                "CM_PERG_EMAIL_NFCE = 'N', CM_IMP_NFCE = 'BOB80', CM_CMH_IMP_BOB = ?"),
              {Instalacao::Cifra(s("0123456789ABCDEF0123456789ABCDEF0123")), impressora ? impressora->Caminho() : ImpressoraDesligada()});
        autoridade.RegistraCSC("1", "0123456789ABCDEF0123456789ABCDEF0123");
        FixturaNFe::ProdutoEmissao(*b.dm);
        if (bSemFonte)
            b.Sql(s("UPDATE TAB_CAD_PROD SET CM_FONTE_TRIB = NULL WHERE CM_COD_EST = ?"), {FixturaNFe::kProdutoCest});
        const int iCod = DocumentoInteiroNFe::DaOrdem(b, 4801);
        // As the NFC-e's maker leaves it: paid at sight, its receipt the NFC-e's DANFE; nothing the
        // pre-validation finds, as an offline emission demands.
        b.Sql(s("UPDATE TAB_CAB_DANFE SET CM_MOD_ELO = '65', CM_SER_IE = '1', CM_TIP_EMI = 1, CM_INFO_DEST = 'N', "
                "CM_NUM_NF = NULL, CM_TIP_AMB = 2, CM_FOR_PGT = 0, CM_FORMATO_DANFE = 4 WHERE CM_COD_DANFE = ?"),
              {iCod});
        b.Sql(s("DELETE FROM TAB_CTR_DANFE WHERE CM_COD_DANFE = ?"), {iCod});
        b.Sql(s("INSERT INTO TAB_CTR_NFCE (CM_COD_DANFE, CM_COD_FATURA) VALUES (?, 9201)"), {iCod});
        // Paid in cash with a 50,00 note more than the total: 50,00 of change.
        b.Sql(s("INSERT INTO TAB_PGTS_NFE (CM_COD_PGT_NFE, CM_COD_DANFE, CM_FORMA, CM_VAL_PGT, CM_VAL_TROCO) "
                "SELECT 9201, CM_COD_DANFE, '01', CM_TOT_NF, 50 FROM TAB_CAB_DANFE WHERE CM_COD_DANFE = ?"),
              {iCod});
        return iCod;
    }
    void abreModulo(int iCod)
    {
        abre(iCod);
        ASSERT_NE(w->Modulo(), nullptr);
        w->Modulo()->ExibeRetorno = [this](TFrmMsgRetornoNFE& j) { paineis << j.Paineis(); };
    }
    QString status(int iCod)
    {
        return coluna("(SELECT FIRST 1 CM_STA_TUS FROM TAB_LOTE_DANFE L WHERE L.CM_COD_DANFE = TAB_CAB_DANFE.CM_COD_DANFE)", iCod)
            .toString()
            .trimmed();
    }
    static QString entre(const QByteArray& xml, const char* sTag)
    {
        const QByteArray abre = QByteArray("<") + sTag + ">", fecha = QByteArray("</") + sTag + ">";
        const qsizetype i = xml.indexOf(abre);
        const qsizetype f = i < 0 ? -1 : xml.indexOf(fecha, i);
        return f < 0 ? QString() : QString::fromUtf8(xml.mid(i + abre.size(), f - i - abre.size()));
    }
    // The QR code's text in the stored XML (as the authority reads it, without a CDATA wrapper).
    static QString qrDoXml(const QByteArray& xml)
    {
        QString q = entre(xml, "qrCode").trimmed();
        if (q.startsWith(s("<![CDATA[")) && q.endsWith(s("]]>")))
            q = q.mid(9, q.size() - 12);
        return q.replace(s("&amp;"), s("&"));
    }
    // The QR code's data as the receipt's ESC/POS block stores it.
    static QByteArray qrDoRecibo(const QByteArray& recibo)
    {
        const qsizetype inicio = recibo.indexOf(QByteArray::fromHex("1d286b0300314530")) + 16;
        const qsizetype fim = recibo.indexOf(QByteArray::fromHex("1d286b0300315130"), inicio);
        return inicio < 16 || fim < 0 ? QByteArray() : recibo.mid(inicio, fim - inicio);
    }
    // The offline document the shop holds, checked as the customer got it.
    void confereOffline(int iCod, const QByteArray& recibo)
    {
        EXPECT_EQ(status(iCod), s("AO")) << avisos().join(s(" | ")).toStdString();
        EXPECT_EQ(coluna("CM_TIP_EMI", iCod).toInt(), 9);
        const QByteArray xml = coluna("CM_XML_ENTRG", iCod).toByteArray();
        EXPECT_TRUE(xml.contains("<Signature"));
        EXPECT_EQ(entre(xml, "tpEmis"), s("9"));
        EXPECT_EQ(entre(xml, "xJust"), s("Sem conexao para emissao normal"));
        EXPECT_EQ(entre(xml, "dhCont"), entre(xml, "dhEmi"));
        const QString sChave = coluna("CM_CHA_VE_NFE", iCod).toString().trimmed();
        EXPECT_EQ(sChave.size(), 44);
        EXPECT_EQ(sChave.mid(34, 1), s("9")); // the key's emission type
        EXPECT_TRUE(xml.contains(("Id=\"NFe" + sChave + "\"").toLatin1()));
        EXPECT_EQ(w->EdtStatus->text(), s("AO"));
        ASSERT_FALSE(paineis.isEmpty());
        EXPECT_TRUE(paineis.last().contains(s("Transmissão OFFLINE"))) << paineis.last().join(s("|")).toStdString();
        // The receipt the customer takes: the contingency's words, and the QR code the XML carries.
        EXPECT_TRUE(recibo.contains("EMITIDA EM CONTINGENCIA"));
        // The cash tendered and the change.
        const auto linhaValor = [](const char* sRotulo, double d) {
            const QByteArray v = QLocale(QLocale::Portuguese, QLocale::Brazil).toString(d, 'f', 2).remove(QLatin1Char('.')).toLatin1();
            return QByteArray(sRotulo).leftJustified(48 - v.size(), ' ') + v;
        };
        const double dTotal = coluna("CM_TOT_NF", iCod).toDouble();
        EXPECT_TRUE(recibo.contains(linhaValor("DINHEIRO", dTotal + 50))) << recibo.toStdString();
        EXPECT_TRUE(recibo.contains(linhaValor("TROCO", 50))) << recibo.toStdString();
        EXPECT_EQ(entre(xml, "vTroco"), s("50.00"));
        EXPECT_FALSE(qrDoXml(xml).isEmpty());
        EXPECT_EQ(QString::fromLatin1(qrDoRecibo(recibo)), qrDoXml(xml));
        EXPECT_EQ(autoridade.Recebidas().size(), 0);
    }
    void semFonteOffline(bool bEscolhida);
    // The authority back: "Transmitir" on the offline document sends its signed bytes, authorised.
    // bProblemas: the pre-validation finds what it found before, and the user goes on again.
    void reenvia(int iCod, bool bProblemas = false)
    {
        const QByteArray xmlOffline = coluna("CM_XML_ENTRG", iCod).toByteArray();
        const QString sChave = coluna("CM_CHA_VE_NFE", iCod).toString().trimmed();
        endereco.Abre();
        b.msg.ditas.clear();
        // The retransmission, then no receipt now.
        b.msg.respostas = {true, false};
        if (bProblemas)
            b.msg.respostas.prepend(true);
        w->BtnTransmitir->click();
        EXPECT_EQ(status(iCod), s("AT")) << avisos().join(s(" | ")).toStdString();
        EXPECT_TRUE(avisos().contains(s("Essa NFC-e foi transmitida em contingência offline. Deseja re-transmitir essa NFC-e (online)")))
            << avisos().join(s(" | ")).toStdString();
        ASSERT_EQ(autoridade.Recebidas().size(), 1);
        EXPECT_EQ(QString::fromLatin1(autoridade.Recebidas()[0].chave), sChave);
        EXPECT_EQ(coluna("CM_CHA_VE_NFE", iCod).toString().trimmed(), sChave);
        EXPECT_FALSE(coluna("CM_PRT_COL", iCod).toString().trimmed().isEmpty());
        EXPECT_TRUE(coluna("CM_XML_ENTRG", iCod).toByteArray().contains("<protNFe"));
        EXPECT_EQ(entre(coluna("CM_XML_ENTRG", iCod).toByteArray(), "qrCode"), entre(xmlOffline, "qrCode"));
    }
};

// The authority unreachable as the cashier presses "Transmitir": the send fails without leaving
// the program, the offline contingency is offered and accepted, the NFC-e issued offline with
// its number and printed with the contingency text and its own QR code; the authority back, the
// next "Transmitir" sends the same signed document and it is authorised.
TEST_F(FrmPrepNFCeContingencia, SemConexaoOfereceAContingenciaEReenviaQuandoVolta)
{
    const int iCod = documento();
    abreModulo(iCod);
    // The send confirmed, the contingency accepted, the receipt printed.
    b.msg.respostas = {true, true, true};
    w->BtnTransmitir->click();
    const QStringList ditas = avisos();
    EXPECT_TRUE(ditas.contains(s("Não foi possível conectar à SEFAZ: a NFC-e não foi enviada.\rDeseja emiti-la agora em contingência "
                                 "offline?\rApós gerar a NFC-e ela não poderá ser alterada e deverá ser retransmitida quando a SEFAZ "
                                 "voltar, respeitando os prazos estabelecidos pela SEFAZ do estado.")))
        << ditas.join(s(" | ")).toStdString();
    EXPECT_TRUE(ditas.contains(s("Deseja Imprimir o DANFE agora?"))) << ditas.join(s(" | ")).toStdString();
    const qint64 iNumero = static_cast<qint64>(coluna("CM_NUM_NF", iCod).toDouble());
    EXPECT_GT(iNumero, 0);
    EXPECT_EQ(w->EdtNumNF->text(), QString::number(iNumero));
    EXPECT_EQ(log("NFCE OFFLINE").size(), 1);
    const QList<QByteArray> docs = impressora->Documentos();
    ASSERT_EQ(docs.size(), 1);
    confereOffline(iCod, docs[0]);
    reenvia(iCod);
}

// Chosen ahead in the window: "9 - Contingência off-line da NFC-e", saved, then "Transmitir"
// with its own question: nothing goes to the authority, the NFC-e is offline and printed; sent
// once the authority is back. Declining the offer after a refused connection leaves the
// document prepared and never sent.
TEST_F(FrmPrepNFCeContingencia, EscolhidaNaJanelaEmiteOfflineSemTentarOEnvio)
{
    const int iCod = documento();
    abreModulo(iCod);
    w->PageControl->setCurrentIndex(2);
    ASSERT_TRUE(w->CmbTipEmi->isEnabled());
    const int i = w->CmbTipEmi->findData(9);
    ASSERT_GE(i, 0);
    w->CmbTipEmi->setCurrentIndex(i);
    emit w->CmbTipEmi->activated(i);
    ASSERT_TRUE(w->BtnSalvar->isEnabled());
    w->BtnSalvar->click();
    EXPECT_EQ(coluna("CM_TIP_EMI", iCod).toInt(), 9);
    b.msg.ditas.clear();
    // The contingency's own question, the send confirmed, the receipt printed.
    b.msg.respostas = {true, true, true};
    w->BtnTransmitir->click();
    EXPECT_TRUE(avisos().contains(s("Você optou por transmitir essa NFC-e em modo contingência.\rVerifique com sua contabilidade e SEFAZ do "
                                    "seu estado antes de enviar a NFC-e em contingência.\rApós gerar a NFC-e ela não poderá ser alterada "
                                    "e deverá ser retransmitida respeitando os prazos estabelecidos pela SEFAZ do estado.\rDeseja "
                                    "continuar?")))
        << avisos().join(s(" | ")).toStdString();
    const QList<QByteArray> docs = impressora->Documentos();
    ASSERT_EQ(docs.size(), 1);
    confereOffline(iCod, docs[0]);
    reenvia(iCod);
}

// A product new in the register has no source for its approximate taxes ("Fonte"): the
// pre-validation lists it and asks, as for a send online, whether to go on. Offline it is the same
// question, whether the contingency is chosen in the window or offered after the refused
// connection; on the clerk's word the NFC-e is issued offline, printed, and sent once the
// authority is back.
void FrmPrepNFCeContingencia::semFonteOffline(bool bEscolhida)
{
    const int iCod = documento(true, true);
    if (bEscolhida)
        b.Sql(s("UPDATE TAB_CAB_DANFE SET CM_TIP_EMI = 9 WHERE CM_COD_DANFE = ?"), {iCod});
    abreModulo(iCod);
    b.msg.ditas.clear();
    // The problems gone on from; the contingency's question and the send confirmed (chosen in the
    // window), or the send confirmed and the contingency offered accepted; the receipt printed.
    b.msg.respostas = {true, true, true, true};
    w->BtnTransmitir->click();
    EXPECT_EQ(avisos().value(0), s("Existem problemas na pré-validação da NFC-e. Deseja transmitir a NFC-e, ignorando os problemas?"))
        << avisos().join(s(" | ")).toStdString();
    QStringList grade;
    for (int i = 0; i < w->GridValidacao->rowCount(); ++i)
        grade << w->GridValidacao->item(i, 1)->text() + s(": ") + w->GridValidacao->item(i, 2)->text();
    ASSERT_EQ(grade.size(), 1) << grade.join(s("|")).toStdString();
    EXPECT_TRUE(grade[0].startsWith(s("FONTE TRIB.: A fonte da porcentagem aproximada de tributos do produto"))) << grade[0].toStdString();
    EXPECT_FALSE(avisos().join(s("|")).contains(s("Não podem existir erros"))) << avisos().join(s(" | ")).toStdString();
    const QList<QByteArray> docs = impressora->Documentos();
    ASSERT_EQ(docs.size(), 1) << avisos().join(s(" | ")).toStdString();
    confereOffline(iCod, docs[0]);
    EXPECT_EQ(log("NFCE OFFLINE").size(), 1);
    reenvia(iCod, true);
}

TEST_F(FrmPrepNFCeContingencia, ProdutoNovoSemFonteOferecidaSemConexaoComoOnline)
{
    semFonteOffline(false);
}

TEST_F(FrmPrepNFCeContingencia, ProdutoNovoSemFonteEscolhidaNaJanelaComoOnline)
{
    semFonteOffline(true);
}

TEST_F(FrmPrepNFCeContingencia, ContingenciaRecusadaDeixaPreparadaSemChave)
{
    const int iCod = documento(false);
    abreModulo(iCod);
    // The send confirmed, the contingency declined.
    b.msg.respostas = {true, false};
    w->BtnTransmitir->click();
    EXPECT_EQ(status(iCod), s("PR")) << avisos().join(s(" | ")).toStdString();
    EXPECT_EQ(coluna("CM_TIP_EMI", iCod).toInt(), 1);
    EXPECT_TRUE(coluna("CM_CHA_VE_NFE", iCod).toString().trimmed().isEmpty());
    EXPECT_FALSE(coluna("CM_XML_ENTRG", iCod).toByteArray().contains("<Signature"));
    EXPECT_FALSE(avisos().contains(s("Deseja Imprimir o DANFE agora?")));
    EXPECT_EQ(log("NFCE OFFLINE").size(), 0);
    EXPECT_EQ(autoridade.Recebidas().size(), 0);
    EXPECT_EQ(autoridade.Pedidos(s("consultaProtocolo")), 0);
}

} // namespace
