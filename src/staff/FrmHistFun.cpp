/*
 * Shows the products and services of one professional, or of everybody, and prints or exports
 * them. The option widgets are the only store of the filter: Filtra packs them through Filtro(),
 * asks Logica for the list, keeps it in m_lista and redraws the grid and totals. The prints do not
 * reuse m_lista; impressao() reads the widgets again and Logica works from that. Changing the
 * professional means setting iCodFun, then calling carregaFun, then Filtra, in that order.
 */
#include "staff/FrmHistFun.h"
#include "pickers/FrmSelProf.h"

#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "context/TextoArquivos.h"
#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "ui/BotaoAjuda.h"
#include "ui/Controles.h"
#include "ui/Editores.h"
#include "ui/GrupoPeriodo.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmHistFun);

namespace {

// Creates a read-only cell by clearing just the editable flag, so it can still be selected. The
// item has no owner until the caller passes it to setItem, which takes it over.
QTableWidgetItem* celulaHist(const QString& texto, bool bDireita = false)
{
    auto* i = new QTableWidgetItem(texto);
    i->setFlags(i->flags() & ~Qt::ItemIsEditable);
    if (bDireita)
        i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return i;
}

// Column positions of DbGridHist. They must follow the order of the titles given to
// CriaGradeLeitura in the constructor: cTipo is 0, "Tipo", and cCliente is 15, "Cliente". A column
// added or moved in one place has to change in the other, or values land under the wrong title.
enum { cTipo, cNumero, cData, cVeiculo, cPlaca, cQtde, cUnid, cCodigo, cDescricao, cPerc, cReais, cTotCms, cUni, cBruto, cLiq, cCliente };

} // namespace

// Builds the widgets first, then the callbacks and connections, and loads data last, because
// Filtra reads the option widgets and writes to the grid and the total fields.
TFrmHistFun::TFrmHistFun(TDMPrincipal& principal, QWidget* pai) : QDialog(pai), Logica(principal), m_p(principal)
{
    setObjectName(QStringLiteral("FrmHistFun"));
    setWindowTitle(s("HISTÓRICO DO PROFISSIONAL"));
    auto* lay = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout;
    auto* prof = new QGroupBox(s("PROFISSIONAL"), this);
    auto* pf = new QFormLayout(prof);
    EdtNome = cria<QLineEdit>(prof, "EdtNome");
    EdtApelido = cria<QLineEdit>(prof, "EdtApelido");
    for (QLineEdit* e : {EdtNome, EdtApelido})
        e->setReadOnly(true);
    ImgLocCli = cria<QPushButton>(prof, "ImgLocCli");
    ImgLocCli->setText(s("Buscar"));
    cxButton1 = cria<QPushButton>(prof, "cxButton1");
    cxButton1->setText(s("Todos"));
    auto* nome = new QHBoxLayout;
    nome->addWidget(EdtNome, 1);
    nome->addWidget(ImgLocCli);
    nome->addWidget(cxButton1);
    pf->addRow(s("Nome:"), nome);
    pf->addRow(s("Apelido:"), EdtApelido);
    topo->addWidget(prof, 1);
    Periodo = new TGrupoPeriodo(m_p, this, true);
    // This is the period group's own check box under a second pointer, not a new widget. Filtro()
    // reads it as bSemPeriodo.
    chkSemFiltro = Periodo->chkignora;
    chkSemFiltro->setObjectName(QStringLiteral("chkSemFiltro"));
    topo->addWidget(Periodo);
    lay->addLayout(topo);

    auto* opcoes = new QGroupBox(this);
    auto* ol = new QVBoxLayout(opcoes);
    auto* l1 = new QHBoxLayout;
    ChkProd = cria<QCheckBox>(opcoes, "ChkProd");
    ChkProd->setText(s("Produtos"));
    ChkProd->setChecked(true);
    ChkSv = cria<QCheckBox>(opcoes, "ChkSv");
    ChkSv->setText(s("Serviços"));
    ChkSv->setChecked(true);
    chkAberto = cria<QCheckBox>(opcoes, "chkAberto");
    chkAberto->setText(s("Incluir: EM ABERTO/CAIXA (OS/Vendas)"));
    chkOcultarServTerceiro = cria<QCheckBox>(opcoes, "chkOcultarServTerceiro");
    chkOcultarServTerceiro->setText(s("Ocultar serviços de Terceiro"));
    chkIncNomeCli = cria<QCheckBox>(opcoes, "chkIncNomeCli");
    chkIncNomeCli->setText(s("Incluir: NOME DO CLIENTE - na impressão"));
    for (QCheckBox* c : {ChkProd, ChkSv, chkAberto, chkOcultarServTerceiro, chkIncNomeCli})
        l1->addWidget(c);
    l1->addStretch();
    ol->addLayout(l1);
    auto* l2 = new QHBoxLayout;
    ChkComissaoMaiorQZero = cria<QCheckBox>(opcoes, "ChkComissaoMaiorQZero");
    ChkComissaoMaiorQZero->setText(s("Apenas comissões maiores que zero."));
    chkParticipacaoDireta = cria<QCheckBox>(opcoes, "chkParticipacaoDireta");
    chkParticipacaoDireta->setText(s("Apenas participação direta (Serviço executado/Produto vendido)"));
    // These two start hidden because the window opens on everybody; ImgLocCliClick shows them once
    // a professional is chosen.
    ChkComissaoMaiorQZero->setVisible(false);
    chkParticipacaoDireta->setVisible(false);
    EdtPesq = cria<QLineEdit>(opcoes, "EdtPesq");
    EdtPesq->setValidator(new TValidadorMaiusculas(EdtPesq));
    l2->addWidget(ChkComissaoMaiorQZero);
    l2->addWidget(chkParticipacaoDireta);
    l2->addStretch();
    l2->addWidget(new QLabel(s("Descrição"), opcoes));
    l2->addWidget(EdtPesq, 1);
    ol->addLayout(l2);
    lay->addWidget(opcoes);

    DbGridHist = CriaGradeLeitura(this, "DbGridHist",
                                  {s("Tipo"), s("Número"), s("Data"), s("Veículo"), s("Placa"), s("Qtde."), s("Un."), s("Código"), s("Descrição"),
                                   s("%"), s("R$"), s("Total"), s("Unitário"), s("Bruto"), s("Líquido"), s("Cliente")});
    DbGridHist->setAlternatingRowColors(true);
    DbGridHist->setStyleSheet(QStringLiteral("QTableView { alternate-background-color: #E8F5E0; }"));
    lay->addWidget(DbGridHist, 1);
    lay->addWidget(new QLabel(s("Nota: A opção de filtro: INCLUIR: EM ABERTO -  funciona apenas para Ordens de Serviço com data saída, exceto se a "
                                "opção: SEM PERÍODO estiver marcada."),
                              this));

    auto* base = new QHBoxLayout;
    RadBruto = cria<QRadioButton>(this, "RadBruto");
    RadBruto->setText(s("Valor Bruto"));
    RadBruto->setChecked(true);
    RadLiq = cria<QRadioButton>(this, "RadLiq");
    RadLiq->setText(s("Valor Líquido"));
    auto* totais = new QGroupBox(s("TOTAIS"), this);
    auto* tl = new QHBoxLayout(totais);
    EdtProd = cria<QLineEdit>(totais, "EdtProd");
    EdtSv = cria<QLineEdit>(totais, "EdtSv");
    for (QLineEdit* e : {EdtProd, EdtSv}) {
        e->setReadOnly(true);
        e->setAlignment(Qt::AlignRight);
    }
    tl->addWidget(new QLabel(s("Produtos"), totais));
    tl->addWidget(EdtProd);
    tl->addWidget(new QLabel(s("Serviços"), totais));
    tl->addWidget(EdtSv);
    BtnSalvaEmCSV = cria<QPushButton>(this, "BtnSalvaEmCSV");
    BtnSalvaEmCSV->setText(s("Salvar em *.CSV"));
    BtnImprimir = cria<QPushButton>(this, "BtnImprimir");
    BtnImprimir->setText(s("Imprimir"));
    // The button is made the menu's parent because setMenu does not take ownership; the parent is
    // what frees the menu.
    PopImprimir = new QMenu(BtnImprimir);
    PopImprimir->setObjectName(QStringLiteral("PopImprimir"));
    QMenu* normal = PopImprimir->addMenu(s("Normal"));
    connect(normal->addAction(s("Imprimir")), &QAction::triggered, this, &TFrmHistFun::Imprimir1Click);
    connect(normal->addAction(s("Salvar em *.pdf")), &QAction::triggered, this, &TFrmHistFun::Salvarempdf1Click);
    QMenu* det = PopImprimir->addMenu(s("Detalhado"));
    QMenu* detImp = det->addMenu(s("Imprimir"));
    connect(detImp->addAction(s("Sem formas de recebimento")), &QAction::triggered, this, &TFrmHistFun::Sformasderecebimento1Click);
    connect(detImp->addAction(s("Com formas de recebimento")), &QAction::triggered, this, &TFrmHistFun::Comformasderecebimento1Click);
    QMenu* detPdf = det->addMenu(s("Salvar em *.pdf"));
    connect(detPdf->addAction(s("Sem formas de recebimento")), &QAction::triggered, this, &TFrmHistFun::Semformasderecebimento1Click);
    connect(detPdf->addAction(s("Com formas de recebimento")), &QAction::triggered, this, &TFrmHistFun::Comformasderecebimento2Click);
    BtnImprimir->setMenu(PopImprimir);
    // Push buttons in a dialog are auto-default, so Enter in the description field would also
    // click one of them. With this off, Enter there just applies the filter.
    for (QPushButton* b : {ImgLocCli, cxButton1, BtnSalvaEmCSV, BtnImprimir})
        b->setAutoDefault(false);
    base->addWidget(RadBruto);
    base->addWidget(RadLiq);
    base->addWidget(totais, 1);
    base->addWidget(BtnSalvaEmCSV);
    base->addWidget(BtnImprimir);
    base->addWidget(CriaBotaoAjuda(m_p, this, {{s("Histórico de serviços por profissional"), 46}}, s("Guia de referência")));
    lay->addLayout(base);

    // The picker and the path prompt are held as replaceable functions, so the slots do not depend
    // on a particular dialog. A cancelled picker becomes -1. PedeCaminhoCSV gets no default here,
    // and BtnSalvaEmCSVClick handles its absence.
    EscolheProfissional = [this] {
        return TFrmSelProf::Escolhe(m_p, this).value_or(-1);
    };
    PedeCaminhoPDF = [this](const QString& sNome) { return Texto::PedeCaminhoSalvaPDF(sNome, m_p.Mensagens(), this); };

    connect(ImgLocCli, &QPushButton::clicked, this, &TFrmHistFun::ImgLocCliClick);
    connect(cxButton1, &QPushButton::clicked, this, &TFrmHistFun::cxButton1Click);
    connect(BtnSalvaEmCSV, &QPushButton::clicked, this, &TFrmHistFun::BtnSalvaEmCSVClick);
    // The signal is clicked, not toggled, because Filtra may tick ChkProd and ChkSv itself.
    // setChecked does not emit clicked, so that correction does not start a second query from
    // inside the first.
    for (QCheckBox* c : {ChkProd, ChkSv, chkAberto, ChkComissaoMaiorQZero, chkParticipacaoDireta, chkOcultarServTerceiro, chkIncNomeCli})
        connect(c, &QCheckBox::clicked, this, &TFrmHistFun::Filtra);
    for (QRadioButton* r : {RadBruto, RadLiq})
        connect(r, &QRadioButton::clicked, this, &TFrmHistFun::Filtra);
    // The description filters on Enter and not on each key, which spares a query per character.
    connect(EdtPesq, &QLineEdit::returnPressed, this, &TFrmHistFun::Filtra);
    connect(Periodo, &TGrupoPeriodo::mudou, this, &TFrmHistFun::Filtra);
    Periodo->DefineDestinoEnter(DbGridHist);
    Periodo->Inicia();
    resize(1000, 640);
    carregaFun();
    Filtra();
}

// Takes a snapshot of the options at the moment of the call. The list and the prints both go
// through it, so an option added here reaches both.
THistFun::TFiltro TFrmHistFun::Filtro() const
{
    THistFun::TFiltro f;
    f.iCodFun = iCodFun;
    f.dataIni = Periodo->Inicio();
    f.dataFim = Periodo->Fim();
    f.bSemPeriodo = chkSemFiltro->isChecked();
    f.bProd = ChkProd->isChecked();
    f.bSv = ChkSv->isChecked();
    f.bAberto = chkAberto->isChecked();
    f.bMaiorQZero = ChkComissaoMaiorQZero->isChecked();
    f.bParticipDireta = chkParticipacaoDireta->isChecked();
    f.bOcultaTerc = chkOcultarServTerceiro->isChecked();
    // The two radio buttons share a parent and exclude each other, so reading RadLiq is enough:
    // false means gross values.
    f.bLiquido = RadLiq->isChecked();
    f.sDescricao = EdtPesq->text();
    return f;
}

void TFrmHistFun::carregaFun()
{
    QString nome = s("TODOS");
    if (iCodFun > 0)
        nome = Sql::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT CM_NOM_FUN FROM TAB_CAD_FUN WHERE CM_COD_FUN = ?"), {iCodFun}).toString().trimmed();
    EdtNome->setText(nome);
    EdtApelido->setText(nome);
}

// Reloads the list with the current options and redraws the whole grid. It is the common end of
// the option signals and of both professional buttons.
void TFrmHistFun::Filtra()
{
    // With both kinds off there would be nothing to list, so both are turned on again. Unticking
    // "Serviços" while "Produtos" is already off leaves the two ticked.
    if (!ChkProd->isChecked() && !ChkSv->isChecked()) {
        ChkProd->setChecked(true);
        ChkSv->setChecked(true);
    }
    try {
        m_lista = Logica.Filtra(Filtro());
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem());
        // After a failure the old list is dropped, so the grid does not show lines that belong to
        // an earlier filter.
        m_lista = {};
    }
    // Percentage, amount and commission total are shown for a single professional; with everybody
    // listed the three columns are hidden, though their cells are still filled.
    const bool bUm = iCodFun > 0;
    for (int c : {cPerc, cReais, cTotCms})
        DbGridHist->setColumnHidden(c, !bUm);
    // The row count comes before the cells because setItem needs an existing row. Shrinking it
    // also removes the surplus rows of a longer previous list.
    DbGridHist->setRowCount(m_lista.linhas.size());
    for (int i = 0; i < m_lista.linhas.size(); ++i) {
        const auto& l = m_lista.linhas.at(i);
        DbGridHist->setItem(i, cTipo, celulaHist(l.sTipo));
        DbGridHist->setItem(i, cNumero, celulaHist(QString::number(l.iNumero)));
        DbGridHist->setItem(i, cData, celulaHist(l.data.toString(QStringLiteral("dd/MM/yyyy"))));
        DbGridHist->setItem(i, cVeiculo, celulaHist(l.sVeiculo));
        DbGridHist->setItem(i, cPlaca, celulaHist(l.sPlaca));
        DbGridHist->setItem(i, cQtde, celulaHist(Texto::FormatFloat(QStringLiteral("#,##0.00"), l.dQtde), true));
        DbGridHist->setItem(i, cUnid, celulaHist(l.sUnid));
        DbGridHist->setItem(i, cCodigo, celulaHist(l.sCodigo));
        DbGridHist->setItem(i, cDescricao, celulaHist(l.sDescricao));
        DbGridHist->setItem(i, cPerc, celulaHist(Texto::FormatFloat(QStringLiteral("#0.00"), l.dPercentual), true));
        DbGridHist->setItem(i, cReais, celulaHist(Texto::FormatFloat(QStringLiteral("#0.00"), l.reais.Reais()), true));
        DbGridHist->setItem(i, cTotCms, celulaHist(Texto::FormatFloat(QStringLiteral("#0.00"), l.totalCms.Reais()), true));
        DbGridHist->setItem(i, cUni, celulaHist(l.valUni.Texto(), true));
        DbGridHist->setItem(i, cBruto, celulaHist(l.valTot.Texto(), true));
        DbGridHist->setItem(i, cLiq, celulaHist(l.valLiq.Texto(), true));
        DbGridHist->setItem(i, cCliente, celulaHist(l.sCliente));
    }
    // The totals arrive with the list and are not added up from the grid's text, so display
    // rounding cannot alter them.
    EdtProd->setText(m_lista.totProd.Texto());
    EdtSv->setText(m_lista.totSv.Texto());
}

void TFrmHistFun::ImgLocCliClick()
{
    // A picker that was not set counts as cancelled.
    const int cod = EscolheProfissional ? EscolheProfissional() : -1;
    // A cancelled picker goes back to every professional.
    iCodFun = cod > 0 ? cod : 0;
    carregaFun();
    ChkComissaoMaiorQZero->setVisible(iCodFun > 0);
    chkParticipacaoDireta->setVisible(iCodFun > 0);
    Filtra();
}

// Returns to everybody without opening the picker.
void TFrmHistFun::cxButton1Click()
{
    iCodFun = 0;
    carregaFun();
    Filtra();
}

void TFrmHistFun::BtnSalvaEmCSVClick()
{
    // With a path function set, the file goes to the path it returns; otherwise the other overload
    // gets this window as parent. Both export the grid's model, so the file reflects the last
    // Filtra.
    if (PedeCaminhoCSV)
        Texto::GeraCSV(*DbGridHist->model(), PedeCaminhoCSV(), m_p.Mensagens());
    else
        Texto::GeraCSV(*DbGridHist->model(), m_p.Mensagens(), this);
}

// Gathers what a print needs straight from the widgets. Text typed in EdtPesq therefore counts
// here even before Enter has applied it to the grid.
THistFun::TImpressao TFrmHistFun::impressao() const
{
    THistFun::TImpressao imp;
    imp.filtro = Filtro();
    // Applied to the copy inside imp; the check boxes on screen are not touched.
    THistFun::NormalizaTipos(imp.filtro);
    imp.sFuncionario = EdtNome->text();
    imp.bNomeCli = chkIncNomeCli->isChecked();
    return imp;
}

void TFrmHistFun::Imprimir1Click()
{
    QString erro;
    // A false result with an empty message ends quietly; a message box appears just when Logica
    // gives a reason.
    if (!Logica.Imprimir(impressao(), erro, this) && !erro.isEmpty())
        m_p.Mensagens().Erro(erro);
}

void TFrmHistFun::Salvarempdf1Click()
{
    // An unset path function and a cancelled prompt both give an empty path, which stops here
    // before any report is produced.
    const QString caminho = PedeCaminhoPDF ? PedeCaminhoPDF(QStringLiteral("HIST_PROF")) : QString();
    if (caminho.isEmpty())
        return;
    QString erro;
    const bool ok = Logica.GerarPDF(impressao(), caminho, erro);
    m_p.Mensagens().Informacao(ok ? s("Arquivo gerado com sucesso!") : s("Não foi possível gerar o PDF."), kInformacao);
}

// Decides whether a detailed report may go ahead. A missing professional blocks it, while a filled
// description just brings a notice that it will be ignored, and the report continues.
bool TFrmHistFun::confereDetalhado()
{
    if (iCodFun <= 0) {
        m_p.Mensagens().Aviso(s("Para utilizar a opção detalhada, é necessário selecionar um profissional."));
        return false;
    }
    if (!EdtPesq->text().trimmed().isEmpty())
        m_p.Mensagens().Aviso(s("O filtro por: DESCRIÇÃO não é considerado na opção DETALHADA."));
    return true;
}

// Common path of the four detailed menu items: bPdf chooses file or printer, bPagamentos the forms
// of payment. The check comes first, so nobody is asked for a path for a report that cannot be
// made.
void TFrmHistFun::detalhado(bool bPdf, bool bPagamentos)
{
    if (!confereDetalhado())
        return;
    THistFun::TImpressao imp = impressao();
    imp.bPagamentos = bPagamentos;
    QString erro;
    if (!bPdf) {
        if (!Logica.ImprimirAgrupamento(imp, erro, this) && !erro.isEmpty())
            m_p.Mensagens().Erro(erro);
        return;
    }
    // The proposed name carries the professional's code: code 12 gives HIST_12.
    const QString caminho = PedeCaminhoPDF ? PedeCaminhoPDF(QStringLiteral("HIST_") + QString::number(iCodFun)) : QString();
    if (caminho.isEmpty())
        return;
    const bool ok = Logica.GerarPDFAgrup(imp, caminho, erro);
    m_p.Mensagens().Informacao(ok ? s("Arquivo gerado com sucesso!") : s("Não foi possível gerar o PDF."), kInformacao);
}

// The slot names do not tell printing from PDF; the first argument does. The first two slots print
// and the last two save, each pair without and then with the forms of payment.
void TFrmHistFun::Sformasderecebimento1Click() { detalhado(false, false); }
void TFrmHistFun::Comformasderecebimento1Click() { detalhado(false, true); }
void TFrmHistFun::Semformasderecebimento1Click() { detalhado(true, false); }
void TFrmHistFun::Comformasderecebimento2Click() { detalhado(true, true); }
