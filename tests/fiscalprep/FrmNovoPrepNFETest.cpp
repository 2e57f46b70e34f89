// The window "EMISSÃO DE NF-e" driven offscreen on a real database, opened as its sources open it
// (by class name, through IJanelaPrepNFe): a company not ready stops it before anything is
// written; a saved document shows its party, lines and header on their pages; "Salvar" writes what
// was typed; a sent or authorised document refuses the first keystroke and every save;
// "Pré-Validar" saves first or does nothing, and lists its findings in the "VALIDAÇÃO" grid.
#include "AbrePrepNFeTeste.h"
#include "fiscal/nfe/preparacao/DestinatarioNFe.h"
#include "core/Utf8.h"
#include "fiscal/nfe/preparacao/FrmNovoPrepNFE.h"
#include "fiscal/nfe/preparacao/FrmPaginaICMSNFe.h"
#include "fiscal/nfe/preparacao/FrmPaginasImpostosNFe.h"
#include "fiscal/nfe/preparacao/FrmSelLocalEntregaRetira.h"
#include "fiscal/nfe/preparacao/JanelaPrepNFe.h"
#include "fiscal/nfe/preparacao/PrepNFe.h"
#include "context/Janelas.h"
#include "support/Ambiente.h"
#include "support/FixturaNFe.h"
#include "support/Janela.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>

#include <algorithm>

#include <gtest/gtest.h>

namespace {

class FrmNovoPrepNFEJanela : public ::testing::Test {
public:
    TTesteBanco b;
    FixturaNFe::TBaseNFe base;
    std::unique_ptr<QDialog> janela;
    TFrmNovoPrepNFE* w = nullptr;

    void SetUp() override { base = FixturaNFe::Base(*b.dm); }

    // A saved document of the customer with one product line: 3 × 10,00, freight 5,00, discount
    // 2,00, CST "00" at 18 %.
    int documento(int iCodCli, double dValTot = 30, double dIPI = 0)
    {
        TPrepNFe prep(*b.dm);
        TRegistroNFe& cab = prep.NovoCabecalho();
        cab.Define(s("CM_COD_CLI"), iCodCli);
        cab.Define(s("CM_DES_TINO"), 1);
        // A day the PIS, the COFINS and the IPI still have their rates, whatever the computer's.
        cab.Define(s("CM_DAT_EMI"), QDate(2026, 12, 15));
        EXPECT_TRUE(prep.GravaCabecalho());
        prep.bPermiteInsert = true;
        TRegistroNFe& l = prep.NovoProduto();
        const QVariantMap valores{{s("CM_NUM_ITE"), 1},         {s("CM_COD_EST"), -1},       {s("CM_COD_PROD"), s("FO-1")},
                                  {s("CM_DES_PROD"), s("FILTRO DE ÓLEO")}, {s("CM_NCM"), s("84212300")}, {s("CM_CFOP"), s("5102")},
                                  {s("CM_ORI_GEM"), s("0")},    {s("CM_REG_TRI"), s("N")},   {s("CM_CST"), s("00")},
                                  {s("CM_QTD_VND"), 3},         {s("CM_VAL_UNI"), dValTot / 3}, {s("CM_VAL_TOT"), dValTot},
                                  {s("CM_TOT_FRETE"), 5},       {s("CM_TOT_DESCONTO"), 2},   {s("CM_ALQ_ICMS"), 18},
                                  {s("CM_TOT_IPI"), dIPI},      {s("CM_IND_TOT"), 1},        {s("CM_CALC_AUTO"), s("N")}};
        for (auto it = valores.cbegin(); it != valores.cend(); ++it)
            l.Define(it.key(), it.value());
        prep.GravaProduto(l);
        return prep.iCodDanfeCriada;
    }
    void lote(int iCodDanfe, const QString& sStatus)
    {
        b.Sql(s("INSERT INTO TAB_LOTE_DANFE (CM_COD_LOTE, CM_COD_DANFE, CM_STA_TUS) VALUES (?, ?, ?)"),
              {b.dm->Incrementa(s("TAB_LOTE_DANFE"), s("CM_COD_LOTE")), iCodDanfe, sStatus});
    }
    // Made, opened and shown as the sources do.
    void abre(int iCodDanfe)
    {
        w = AbrePrepNFe(janela, *b.dm, iCodDanfe);
        ASSERT_NE(w, nullptr);
        b.msg.ditas.clear();
    }
    QVariant coluna(const char* c, int iCod)
    {
        return b.Valor(s("SELECT %1 FROM TAB_CAB_DANFE WHERE CM_COD_DANFE = ?").arg(QString::fromLatin1(c)), {iCod});
    }
    static void escolhe(QComboBox* c, int iCodigo)
    {
        const int i = c->findData(iCodigo);
        ASSERT_GE(i, 0);
        c->setCurrentIndex(i);
        emit c->activated(i);
    }
    QString celula(QTableView* g, int iLinha, const QString& sTitulo)
    {
        for (int c = 0; c < g->model()->columnCount(); ++c)
            if (g->model()->headerData(c, Qt::Horizontal).toString() == sTitulo)
                return g->model()->index(iLinha, c).data().toString();
        ADD_FAILURE() << "no column " << sTitulo.toStdString();
        return {};
    }
};

TEST_F(FrmNovoPrepNFEJanela, EmpresaIncompletaFechaSemGravarNada)
{
    b.Sql(s("UPDATE TAB_CAD_AUT SET CM_IE = NULL, CM_TEL_NFE = '551193333444401'"));
    janela = Janelas::CriaModal(s("TFrmNovoPrepNFE"), *b.dm, nullptr);
    IJanelaPrepNFe* j = JanelaPrepNFe(janela.get());
    ASSERT_NE(j, nullptr);
    EXPECT_TRUE(j->ProblemaIni());
    ASSERT_EQ(b.msg.ditas.size(), 1);
    EXPECT_EQ(b.msg.ditas[0].titulo, s("AVISO"));
    EXPECT_TRUE(b.msg.ditas[0].texto.contains(s("Telefone deve ter de 6 a 14 algarismos,\nInscr. Estadual,\n")));
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_CAB_DANFE")).toInt(), 0);
    // Shown anyway, it closes itself.
    EXPECT_EQ(janela->exec(), QDialog::Rejected);
}

// The emission types the window offers a São Paulo shop: normal and its state's contingency
// authority SVC-AN, the one the module sends to (SVC-RS for the states of that one: PrepNFe's
// tests); neither 3 (the NFF special regime of the current layout, SCAN is gone) nor 4 (EPEC,
// which needs its event authorised first). A new document is sent normally.
TEST_F(FrmNovoPrepNFEJanela, OsTiposDeEmissaoSaoONormalEASvcDoEstado)
{
    abre(documento(base.iCodCliSP));
    QList<int> tipos;
    for (int i = 0; i < w->CmbTipEmi->count(); ++i)
        if (w->CmbTipEmi->itemData(i).isValid())
            tipos << w->CmbTipEmi->itemData(i).toInt();
    EXPECT_EQ(tipos, (QList<int>{1, 6}));
    EXPECT_EQ(w->CmbTipEmi->currentData().toInt(), 1);
}

TEST_F(FrmNovoPrepNFEJanela, DocumentoSalvoAbreNosProdutosComParteLinhasECabecalho)
{
    const int iCod = documento(base.iCodCliSP);
    abre(iCod);
    EXPECT_EQ(w->windowTitle(), s("EMISSÃO DE NF-e"));
    EXPECT_EQ(w->PageControl->currentWidget(), w->TabProdutos);
    QStringList abas;
    for (int i = 0; i < w->PageControl->count(); ++i)
        abas << w->PageControl->tabText(i);
    EXPECT_EQ(abas, (QStringList{s("DESTIN / REMET"), s("RETIRADA/ENTREGA"), s("PRODUTOS"), s("SERVIÇOS"), s("TRANSPORTE/FRETE"),
                                 s("NF-e"), s("PAGAMENTO"), s("TOTAIS"), s("PRÉ-VISUALIZAÇÃO"), s("CUPOM FISCAL"),
                                 s("NF-e REFERENCIADA"), s("VALIDAÇÃO")}));
    EXPECT_TRUE(b.msg.ditas.isEmpty());

    // The customer's group, and only it.
    EXPECT_FALSE(w->GrpCliente->isHidden());
    EXPECT_TRUE(w->GrpFornecedor->isHidden());
    EXPECT_TRUE(w->GrpSeguradora->isHidden());
    EXPECT_EQ(w->EdtCliRazao->text(), s("TRANSPORTES PAULISTA LTDA"));
    EXPECT_EQ(w->EdtCliDoc->text(), s("45.678.901/0001-75"));
    EXPECT_EQ(w->EdtCliPessoa->text(), s("Jurídica"));
    EXPECT_EQ(w->EdtCliIndIE->text(), s("Contribuinte ICMS"));
    EXPECT_TRUE(w->lblIsento->isHidden());
    EXPECT_EQ(w->Prep().sUFDestinatario, s("SP"));
    EXPECT_EQ(w->Prep().iCodCli, base.iCodCliSP);

    // The lines, with the situation and the line base worked out; only the code and the
    // description are typed in the grid.
    ASSERT_EQ(w->GridProdDanfe->model()->rowCount(), 1);
    for (int c = 0; c < w->GridProdDanfe->model()->columnCount(); ++c) {
        const QString titulo = w->GridProdDanfe->model()->headerData(c, Qt::Horizontal).toString();
        EXPECT_EQ(bool(w->GridProdDanfe->model()->flags(w->GridProdDanfe->model()->index(0, c)) & Qt::ItemIsEditable),
                  titulo == s("Código") || titulo == s("Descrição"))
            << titulo.toStdString();
    }
    EXPECT_EQ(celula(w->GridProdDanfe, 0, s("CST/CSOSN")), s("00"));
    EXPECT_EQ(celula(w->GridProdDanfe, 0, s("BC")), s("33,00"));
    EXPECT_EQ(celula(w->GridProdDanfe, 0, s("Descrição")), s("FILTRO DE ÓLEO"));
    EXPECT_EQ(w->GridSvDanfe->model()->rowCount(), 0);
    // The line's pages show the current line (the service pages none).
    EXPECT_EQ(w->PaginaICMS->Linha(), &w->Prep().Documento().Produtos()[0]);
    EXPECT_EQ(w->PaginaImpostosProd->Linha(), &w->Prep().Documento().Produtos()[0]);
    EXPECT_EQ(w->PaginaImpostosSv->Linha(), nullptr);

    // The header, and the number this series would get.
    EXPECT_EQ(w->EdtNatOpe->text(), s("VENDA DE MERCADORIA"));
    EXPECT_EQ(w->EdtModelo->text(), s("55"));
    EXPECT_EQ(w->EdtSerie->text(), s("1"));
    EXPECT_EQ(w->EdtProxNumNF->text(), s("1"));
    EXPECT_EQ(w->CmbDestino->currentData().toInt(), 1);
    EXPECT_TRUE(w->ChkCalcPadrao->isChecked());

    // A company of the normal regime fills its lines by CST.
    EXPECT_FALSE(w->GrpCSTNormal->isHidden());
    EXPECT_TRUE(w->GrpCSOSNSimples->isHidden());
    EXPECT_GT(w->CmbCSTTodos->count(), 0);
    EXPECT_FALSE(w->BtnConverterProducao->isEnabled());
}

// A new NF-e is a final consumer's only when its party is one: a contributor buys for resale (0),
// a person or an exempt company is a final consumer (1); the header shows it, and a switch of
// the party follows.
TEST_F(FrmNovoPrepNFEJanela, ConsumidorFinalVemDoDestinatario)
{
    const struct {
        const char* nome;
        int iCodCli;
        int iConsumidor;
    } casos[] = {{"contribuinte", base.iCodCliSP, 0}, {"pessoa física", base.iCodCliMG, 1}, {"isento", base.iCodCliIsento, 1}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const int iCod = documento(c.iCodCli);
        EXPECT_EQ(coluna("CM_CONSU_FINAL", iCod).toInt(), c.iConsumidor);
        abre(iCod);
        EXPECT_EQ(w->CmbConsuFinal->currentData().toInt(), c.iConsumidor);
        janela.reset();
        w = nullptr;
    }
    TPrepNFe prep(*b.dm);
    const int iCod = documento(base.iCodCliSP);
    prep.Abre(iCod);
    ASSERT_TRUE(AlteraDestinatarioNFe(prep, TTipoDestinatarioNFe::Cliente, base.iCodCliMG));
    EXPECT_EQ(coluna("CM_CONSU_FINAL", iCod).toInt(), 1);
}

TEST_F(FrmNovoPrepNFEJanela, EmpresaDoSimplesPreencheOsProdutosPorCSOSN)
{
    b.Sql(s("UPDATE TAB_CAD_AUT SET CM_REG_TRI = 1"));
    abre(documento(base.iCodCliSP));
    EXPECT_TRUE(w->GrpCSTNormal->isHidden());
    EXPECT_FALSE(w->GrpCSOSNSimples->isHidden());
    EXPECT_GT(w->CmbCSOSNTodos->count(), 0);
}

// The freight modes of the layout, the own transport of the sender (3) and of the recipient (4)
// among them, are offered and saved as chosen.
TEST_F(FrmNovoPrepNFEJanela, ModalidadesDeFreteDoLeiaute)
{
    const int iCod = documento(base.iCodCliSP);
    abre(iCod);
    QList<int> codigos;
    for (int i = 0; i < w->CmbModFrete->count(); ++i)
        if (!w->CmbModFrete->itemData(i).isNull())
            codigos << w->CmbModFrete->itemData(i).toInt();
    EXPECT_EQ(codigos, (QList<int>{0, 1, 2, 3, 4, 9}));
    for (const int iModo : {3, 4}) {
        escolhe(w->CmbModFrete, iModo);
        w->BtnSalvar->click();
        EXPECT_EQ(coluna("CM_MOD_FRETE", iCod).toInt(), iModo);
    }
}

TEST_F(FrmNovoPrepNFEJanela, SalvarGravaOQueFoiDigitado)
{
    const int iCod = documento(base.iCodCliSP);
    abre(iCod);
    DigitaEm(w->EdtNatOpe, s("CONSERTO DE VEÍCULO"));
    escolhe(w->CmbFinalidade, 4);
    escolhe(w->CmbModFrete, 9);
    w->BtnSalvar->click();
    EXPECT_TRUE(b.msg.ditas.isEmpty());
    EXPECT_EQ(coluna("CM_NAT_OPE", iCod).toString(), s("CONSERTO DE VEÍCULO"));
    EXPECT_EQ(coluna("CM_FIN_ALD", iCod).toInt(), 4);
    EXPECT_EQ(coluna("CM_MOD_FRETE", iCod).toInt(), 9);
    // What was not touched stays as it was.
    EXPECT_EQ(coluna("CM_SER_IE", iCod).toString(), s("1"));
    EXPECT_EQ(coluna("CM_RAZ_SOC", iCod).toString(), s("TRANSPORTES PAULISTA LTDA"));
}

struct CasoGuardaFrmNovoPrepNFE {
    const char* status;
    const char* aviso; // "" when the edit is let in
};

class FrmNovoPrepNFEGuarda : public FrmNovoPrepNFEJanela, public ::testing::WithParamInterface<CasoGuardaFrmNovoPrepNFE> {};

TEST_P(FrmNovoPrepNFEGuarda, PrimeiraTeclaPassaPelaGuarda)
{
    const CasoGuardaFrmNovoPrepNFE& c = GetParam();
    const int iCod = documento(base.iCodCliSP);
    lote(iCod, s(c.status));
    abre(iCod);
    DigitaEm(w->EdtNatOpe, s("OUTRA"));
    w->BtnSalvar->click();
    b.msg.respostas = {true};
    w->BtnRecalcular->click();
    // What "Recalcular" asks and tells is its own; the guard's notices are what counts here.
    b.msg.ditas.erase(std::remove_if(b.msg.ditas.begin(), b.msg.ditas.end(),
                                     [](const TMensagensRoteiro::Registro& d) {
                                         return d.tipo == TTipoMensagem::Pergunta || d.tipo == TTipoMensagem::Informacao;
                                     }),
                      b.msg.ditas.end());
    // A value of a line changed in its pages.
    w->GridProdDanfe->selectRow(0);
    TRegistroNFe& linha = w->Prep().Documento().Produtos()[0];
    linha.Define(s("CM_CFOP"), s("5405"));
    w->LinhaAlterada(false);
    const QString sCFOP =
        b.Valor(s("SELECT CM_CFOP FROM TAB_ITEM_DANFE WHERE CM_COD_ITE_DANFE = ?"), {linha.Chave()}).toString();
    if (*c.aviso) {
        ASSERT_GE(b.msg.ditas.size(), 1);
        for (const auto& d : std::as_const(b.msg.ditas))
            EXPECT_EQ(d.texto, s(c.aviso));
        EXPECT_EQ(w->EdtNatOpe->text(), s("VENDA DE MERCADORIA"));
        EXPECT_EQ(coluna("CM_NAT_OPE", iCod).toString(), s("VENDA DE MERCADORIA"));
        EXPECT_EQ(linha.Texto(s("CM_CFOP")), s("5102"));
        EXPECT_EQ(sCFOP, s("5102"));
    } else {
        EXPECT_TRUE(b.msg.ditas.isEmpty());
        EXPECT_EQ(coluna("CM_NAT_OPE", iCod).toString(), s("OUTRA"));
        EXPECT_EQ(sCFOP, s("5405"));
        EXPECT_EQ(celula(w->GridProdDanfe, 0, s("CFOP")), s("5405"));
        EXPECT_EQ(w->GridProdDanfe->currentIndex().row(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Status, FrmNovoPrepNFEGuarda,
                         ::testing::Values(CasoGuardaFrmNovoPrepNFE{"AT", "Essa NF-e já foi enviada e autorizada, portanto, não pode ser modificada."},
                                           CasoGuardaFrmNovoPrepNFE{"EV", "Essa NF-e foi enviada, portanto, não pode ser modificada."},
                                           CasoGuardaFrmNovoPrepNFE{"AD", "Essa NF-e foi enviada, portanto, não pode ser modificada."},
                                           CasoGuardaFrmNovoPrepNFE{"CN", "Essa NF-e foi cancelada, portanto, não pode ser modificada."},
                                           CasoGuardaFrmNovoPrepNFE{"DN", "Essa NF-e foi denegada, portanto, não pode ser modificada."},
                                           CasoGuardaFrmNovoPrepNFE{"PR", ""}));

TEST_F(FrmNovoPrepNFEJanela, PreValidarSalvaAntesOuNaoValida)
{
    const int iCod = documento(base.iCodCliSP);
    abre(iCod);
    DigitaEm(w->EdtNatOpe, s("REMESSA"));
    b.msg.respostas = {false};
    w->BtnPreValidar->click();
    ASSERT_EQ(b.msg.ditas.size(), 1);
    EXPECT_EQ(b.msg.ditas[0].texto, s("Para utilizar essa função é preciso salvar as alterações na NF-e. Deseja salvar agora?"));
    EXPECT_EQ(coluna("CM_NAT_OPE", iCod).toString(), s("VENDA DE MERCADORIA"));

    b.msg.ditas.clear();
    b.msg.respostas = {true};
    w->BtnPreValidar->click();
    EXPECT_EQ(coluna("CM_NAT_OPE", iCod).toString(), s("REMESSA"));
    ASSERT_EQ(b.msg.ditas.size(), 3);
    EXPECT_EQ(b.msg.ditas[1].titulo, s("Informação"));
    EXPECT_EQ(b.msg.ditas[1].texto, s("Essa é uma VALIDAÇÃO BÁSICA da NF-e visando minimizar erros de preenchimento.\n"
                                      "Serão validados, dentro do possível, dados do DESTINATÁRIO, NÚMEROS de CFOP etc.\n"
                                      "CONFIRA as informações antes de emitir a NF-e."));
    EXPECT_EQ(b.msg.ditas[2].titulo, s("Aviso"));
    const QString sFim = b.msg.ditas[2].texto;
    EXPECT_TRUE(sFim == s("NF-e validada com sucesso. Ainda assim, é necessário verificar as informações antes de emitir a NF-e.")
                || sFim == s("Podem existir problemas no preenchimento da NF-e. Verifique."))
        << sFim.toStdString();
    QStringList titulos;
    for (int c = 0; c < w->GridValidacao->columnCount(); ++c)
        titulos << w->GridValidacao->horizontalHeaderItem(c)->text();
    EXPECT_EQ(titulos, (QStringList{s("ABA"), s("CAMPO"), s("VALIDAÇÃO")}));
}

TEST_F(FrmNovoPrepNFEJanela, PreValidarClienteDeOutroEstadoPedeOperacaoInterestadual)
{
    abre(documento(base.iCodCliMG));
    w->PageControl->setCurrentWidget(w->TabProdutos);
    w->BtnPreValidar->click();
    bool bAchou = false;
    for (int i = 0; i < w->GridValidacao->rowCount(); ++i)
        bAchou = bAchou || w->GridValidacao->item(i, 2)->text().contains(s("Utilize 2 - Operação interestadual."));
    EXPECT_TRUE(bAchou);
    EXPECT_EQ(w->PageControl->currentWidget(), w->TabValidacao);
    ASSERT_FALSE(b.msg.ditas.isEmpty());
    EXPECT_EQ(b.msg.ditas.last().texto, s("Podem existir problemas no preenchimento da NF-e. Verifique."));
    // The next run starts from an empty grid.
    const int iLinhas = w->GridValidacao->rowCount();
    w->BtnPreValidar->click();
    EXPECT_EQ(w->GridValidacao->rowCount(), iLinhas);
}

TEST_F(FrmNovoPrepNFEJanela, LocalDeEntregaEscolhidoVaiParaOCabecalhoAoSalvar)
{
    const int iCod = documento(base.iCodCliSP);
    const int iLocal = b.dm->Incrementa(s("TAB_LOC_ENTRG"), s("CM_COD_LOC"));
    b.Sql(s("INSERT INTO TAB_LOC_ENTRG (CM_COD_LOC, CM_COD_CLI, CM_COD_FOR, CM_FIS_JUR, CM_CNPJ, CM_END, CM_NUM_END, CM_BAI, "
            "CM_COD_MUN, CM_CID, CM_UF, CM_CEP) VALUES (?, ?, 0, 'J', '45678901000175', 'RUA DO GALPAO', '12', 'BRAS', "
            "'3550308', 'São Paulo', 'SP', '03001000')"),
          {iLocal, base.iCodCliSP});
    abre(iCod);
    QuandoAbrir<TFrmSelLocalEntregaRetira>([](TFrmSelLocalEntregaRetira* d) {
        EXPECT_FALSE(d->bLocRetirada);
        ASSERT_EQ(d->GridLocais->model()->rowCount(), 1);
        d->GridLocais->setCurrentIndex(d->GridLocais->model()->index(0, 0));
        d->BtnSelecionar->click();
    });
    w->BtnCadLocEntrega->click();
    EXPECT_TRUE(w->ChkLocEntrega->isChecked());
    EXPECT_TRUE(w->LblLocEntrega->text().contains(s("RUA DO GALPAO"))) << w->LblLocEntrega->text().toStdString();
    // Kept in the header until "Salvar".
    EXPECT_EQ(coluna("CM_LOC_ENTRG", iCod).toString(), s("N"));
    w->BtnSalvar->click();
    EXPECT_EQ(coluna("CM_LOC_ENTRG", iCod).toString(), s("S"));
    EXPECT_EQ(coluna("CM_COD_LOC_ENTRG", iCod).toInt(), iLocal);
}

TEST_F(FrmNovoPrepNFEJanela, RecalcularSomaOsTotaisDasLinhas)
{
    const int iCod = documento(base.iCodCliSP, 150, 15);
    b.Sql(s("UPDATE TAB_ITEM_DANFE SET CM_TOT_FRETE = 0 WHERE CM_COD_DANFE = ?"), {iCod});
    abre(iCod);
    const double dAntes = coluna("CM_TOT_NF", iCod).toDouble();
    b.msg.respostas = {false};
    w->BtnRecalcular->click();
    EXPECT_EQ(coluna("CM_TOT_NF", iCod).toDouble(), dAntes) << "a No recomputes nothing";
    b.msg.respostas = {true};
    w->BtnRecalcular->click();
    ASSERT_GE(b.msg.ditas.size(), 2);
    EXPECT_EQ(b.msg.ditas.back().texto, s("Valores da NF-e recalculados."));
    EXPECT_EQ(coluna("CM_TOT_NF", iCod).toDouble(), 163.00);
    EXPECT_EQ(w->findChild<QLineEdit*>(s("EdtCM_TOT_NF"))->text(), s("163,00"));
}

// The quick fill's CFOP for all products: written to the lines of an open document and shown in
// the grid; a sent document keeps its lines.
TEST_F(FrmNovoPrepNFEJanela, CFOPParaTodosOsProdutosSoEmDocumentoAberto)
{
    for (const char* status : {"", "EV"}) {
        SCOPED_TRACE(status);
        const int iCod = documento(base.iCodCliSP);
        if (*status)
            lote(iCod, s(status));
        abre(iCod);
        b.msg.respostas = {true};
        w->EdtCFOPTodos->setText(s("5405"));
        w->BtnCFOPTodos->click();
        const QString esperado = *status ? s("5102") : s("5405");
        EXPECT_EQ(b.Valor(s("SELECT CM_CFOP FROM TAB_ITEM_DANFE WHERE CM_COD_DANFE = ?"), {iCod}).toString(), esperado);
        EXPECT_EQ(celula(w->GridProdDanfe, 0, s("CFOP")), esperado);
        w->close();
        janela.reset();
    }
}

TEST_F(FrmNovoPrepNFEJanela, PreVisualizacaoLembradaEntreJanelas)
{
    const int iCod = documento(base.iCodCliSP);
    abre(iCod);
    EXPECT_FALSE(w->chkPreVisu->isChecked());
    w->chkPreVisu->setChecked(true);
    w->close();
    janela.reset();
    abre(iCod);
    EXPECT_TRUE(w->chkPreVisu->isChecked());
}

// On a document never sent: the DPEC re-send only tells what it is for, the deletion asks first
// and, declined, leaves the document.
TEST_F(FrmNovoPrepNFEJanela, DPECEExclusaoDeDocumentoNaoEnviado)
{
    const int iCod = documento(base.iCodCliSP);
    abre(iCod);
    const struct {
        QPushButton* btn;
        QString texto;
    } casos[] = {{w->BtnRetransmitirDPEC, s("Função utilizada apenas para reeinviar em modo normal as NF-e emitidas em DPEC.")},
                 {w->BtnExcluir, s("Ao excluir essa NF-e, ELA NÃO SERÁ CANCELADA NA RECEITA.\rUtilize essa função para excluir uma "
                                   "NF-e que não foi AUTORIZADA/ENVIADA para receita.\rSempre verifique com seu contador as "
                                   "implicações de excluir uma NF-e.\rDeseja excluir essa NF-e?")}};
    for (const auto& c : casos) {
        b.msg.ditas.clear();
        b.msg.respostas = {false};
        c.btn->setEnabled(true);
        c.btn->click();
        ASSERT_EQ(b.msg.ditas.size(), 1) << c.btn->objectName().toStdString();
        EXPECT_EQ(b.msg.ditas[0].texto, c.texto);
    }
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_LOTE_DANFE")).toInt(), 0);
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_CAB_DANFE WHERE CM_COD_DANFE = ?"), {iCod}).toInt(), 1);
    EXPECT_TRUE(w->isVisible());
}

TEST_F(FrmNovoPrepNFEJanela, ConverterParaProducaoSoDeTesteOndeAProducaoEstaConfigurada)
{
    const int iCod = documento(base.iCodCliSP);
    b.Sql(s("UPDATE TAB_NFE_CFG SET CM_TIP_AMB = '1'"));
    abre(iCod);
    EXPECT_TRUE(w->BtnConverterProducao->isEnabled()); // made in homologation
    b.Sql(s("UPDATE TAB_CAB_DANFE SET CM_TIP_AMB = 1 WHERE CM_COD_DANFE = ?"), {iCod});
    abre(iCod);
    EXPECT_FALSE(w->BtnConverterProducao->isEnabled());
}

} // namespace
