#include "purchasing/FrmNovoPedidoProd.h"

#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "database/SqlLinhas.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "purchasing/AjudaPedidos.h"
#include "purchasing/PedidoProd.h"
#include "suppliers/Fornecedores.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmNovoPedidoProd);

namespace {

// Columns of the item grid; the first three are edited.
enum ColunaNovoPedido { NpColQtde, NpColUn, NpColValUni, NpColUnidades, NpColDisp, NpColMin, NpColMax, NpColParaMax, NpColCodigo, NpColDescricao, NpColTotal, NpColFabricante, NColunasNovoPedido };

} // namespace

TFrmNovoPedidoProd::TFrmNovoPedidoProd(TDMPrincipal& principal, QWidget* parent) : TDialogoTrancado(parent), m_p(principal)
{
    setObjectName(s("FrmNovoPedidoProd"));
    setWindowTitle(s("PEDIDO DE PRODUTOS"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    GrpPedido = new QGroupBox(s("DADOS DO PEDIDO"), this);
    GrpPedido->setObjectName(s("GrpPedido"));
    auto linha = [this](QWidget* w, const char* nome) {
        w->setObjectName(QLatin1String(nome));
        return w;
    };
    EdtFornec = static_cast<QLineEdit*>(linha(new QLineEdit(GrpPedido), "EdtFornec"));
    EdtFornec->setReadOnly(true);
    ImgSelFornec = static_cast<QToolButton*>(linha(new QToolButton(GrpPedido), "ImgSelFornec"));
    ImgSelFornec->setText(s("..."));
    EdtNumero = static_cast<QLineEdit*>(linha(new QLineEdit(GrpPedido), "EdtNumero"));
    EdtNumero->setMaxLength(50);
    DtpData = static_cast<QDateEdit*>(linha(new QDateEdit(GrpPedido), "DtpData"));
    DtpData->setCalendarPopup(true);
    ChkPrevisao = static_cast<QCheckBox*>(linha(new QCheckBox(GrpPedido), "ChkPrevisao"));
    DtpPrevisao = static_cast<QDateEdit*>(linha(new QDateEdit(GrpPedido), "DtpPrevisao"));
    DtpPrevisao->setCalendarPopup(true);
    CmbSituacao = static_cast<QComboBox*>(linha(new QComboBox(GrpPedido), "CmbSituacao"));
    for (TStatusPedido st : {TStatusPedido::Criado, TStatusPedido::Enviado, TStatusPedido::AguardandoEntrega, TStatusPedido::Cancelado})
        CmbSituacao->addItem(Codigo(st));
    EdtDataSitu = static_cast<QLineEdit*>(linha(new QLineEdit(GrpPedido), "EdtDataSitu"));
    EdtOrigem = static_cast<QLineEdit*>(linha(new QLineEdit(GrpPedido), "EdtOrigem"));
    EdtTotal = static_cast<QLineEdit*>(linha(new QLineEdit(GrpPedido), "EdtTotal"));
    for (QLineEdit* e : {EdtDataSitu, EdtOrigem, EdtTotal})
        e->setReadOnly(true);
    EdtTotal->setAlignment(Qt::AlignRight);

    auto* fornec = new QHBoxLayout;
    fornec->addWidget(EdtFornec, 1);
    fornec->addWidget(ImgSelFornec);
    auto* prev = new QHBoxLayout;
    prev->addWidget(ChkPrevisao);
    prev->addWidget(DtpPrevisao, 1);
    auto* gp = new QGridLayout(GrpPedido);
    gp->addWidget(new QLabel(s("FORNECEDOR"), GrpPedido), 0, 0);
    gp->addLayout(fornec, 0, 1, 1, 5);
    gp->addWidget(new QLabel(s("Número"), GrpPedido), 1, 0);
    gp->addWidget(EdtNumero, 1, 1);
    gp->addWidget(new QLabel(s("Data"), GrpPedido), 1, 2);
    gp->addWidget(DtpData, 1, 3);
    gp->addWidget(new QLabel(s("Previsão"), GrpPedido), 1, 4);
    gp->addLayout(prev, 1, 5);
    gp->addWidget(new QLabel(s("Situação"), GrpPedido), 2, 0);
    gp->addWidget(CmbSituacao, 2, 1);
    gp->addWidget(new QLabel(s("Data Situação"), GrpPedido), 2, 2);
    gp->addWidget(EdtDataSitu, 2, 3);
    gp->addWidget(new QLabel(s("Origem"), GrpPedido), 2, 4);
    gp->addWidget(EdtOrigem, 2, 5);
    gp->addWidget(new QLabel(s("TOTAL"), GrpPedido), 3, 4);
    gp->addWidget(EdtTotal, 3, 5);

    GrpVeiculo = new QGroupBox(s("DADOS DO VEÍCULO"), this);
    GrpVeiculo->setObjectName(s("GrpVeiculo"));
    chkDadosVec = static_cast<QCheckBox*>(linha(new QCheckBox(s("Incluir dados do veículo (impressão, e-mail etc.)"), GrpVeiculo), "chkDadosVec"));
    EdtVec = static_cast<QLineEdit*>(linha(new QLineEdit(GrpVeiculo), "EdtVec"));
    EdtFabVec = static_cast<QLineEdit*>(linha(new QLineEdit(GrpVeiculo), "EdtFabVec"));
    EdtAnoMod = static_cast<QLineEdit*>(linha(new QLineEdit(GrpVeiculo), "EdtAnoMod"));
    EdtMtrVec = static_cast<QLineEdit*>(linha(new QLineEdit(GrpVeiculo), "EdtMtrVec"));
    EdtCmb = static_cast<QLineEdit*>(linha(new QLineEdit(GrpVeiculo), "EdtCmb"));
    EdtCamBio = static_cast<QLineEdit*>(linha(new QLineEdit(GrpVeiculo), "EdtCamBio"));
    EdtCorVec = static_cast<QLineEdit*>(linha(new QLineEdit(GrpVeiculo), "EdtCorVec"));
    auto* gv = new QGridLayout(GrpVeiculo);
    const QList<QPair<const char*, QLineEdit*>> vec = {{"Modelo", EdtVec},      {"Montadora", EdtFabVec}, {"Ano Modelo", EdtAnoMod},
                                                       {"Motor", EdtMtrVec},    {"Combustivel", EdtCmb},  {"Transmissão", EdtCamBio},
                                                       {"Cor", EdtCorVec}};
    for (int i = 0; i < vec.size(); ++i) {
        gv->addWidget(new QLabel(s(vec[i].first), GrpVeiculo), i / 4 * 2, i % 4);
        gv->addWidget(vec[i].second, i / 4 * 2 + 1, i % 4);
    }
    gv->addWidget(chkDadosVec, 4, 0, 1, 4);

    auto* grpItens = new QGroupBox(s("PRODUTOS DO PEDIDO"), this);
    grpItens->setObjectName(s("GrpItens"));
    cxButton1 = new QPushButton(s("Adicionar Produtos"), grpItens);
    cxButton1->setObjectName(s("cxButton1"));
    cxButton2 = new QPushButton(s("Remover Produto"), grpItens);
    cxButton2->setObjectName(s("cxButton2"));
    GridItens = new QTableWidget(0, NColunasNovoPedido, grpItens);
    GridItens->setObjectName(s("GridItens"));
    GridItens->setHorizontalHeaderLabels({s("Qtde"), s("Un"), s("Vl. Unitário"), s("Unidades"), s("Disponível"), s("Mínima"), s("Máxima"),
                                          s("Para o máximo"), s("Código"), s("Descrição"), s("Total"), s("Fabricante")});
    GridItens->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridItens->setSelectionMode(QAbstractItemView::SingleSelection);
    GridItens->horizontalHeader()->setStretchLastSection(true);
    auto* botoesItens = new QHBoxLayout;
    botoesItens->addWidget(cxButton1);
    botoesItens->addWidget(cxButton2);
    botoesItens->addStretch(1);
    auto* gi = new QVBoxLayout(grpItens);
    gi->addLayout(botoesItens);
    gi->addWidget(GridItens, 1);

    cxButton8 = new QPushButton(s("Concluir"), this);
    cxButton8->setObjectName(s("cxButton8"));
    BtnCancel = new QPushButton(s("Cancelar Pedido"), this);
    BtnCancel->setObjectName(s("BtnCancel"));
    auto* btnInstrucoes = new QPushButton(s("Instruções"), this);
    btnInstrucoes->setObjectName(s("btnInstrucoes"));
    connect(btnInstrucoes, &QPushButton::clicked, this, [this] { AjudaPedidos::Guia(m_p); });
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(btnInstrucoes);
    botoes->addStretch(1);
    botoes->addWidget(BtnCancel);
    botoes->addWidget(cxButton8);

    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(GrpPedido);
    raiz->addWidget(GrpVeiculo);
    raiz->addWidget(grpItens, 1);
    raiz->addLayout(botoes);
    resize(1000, 680);

    connect(cxButton8, &QPushButton::clicked, this, &TFrmNovoPedidoProd::cxButton8Click);
    connect(BtnCancel, &QPushButton::clicked, this, &TFrmNovoPedidoProd::BtnCancelClick);
    connect(cxButton1, &QPushButton::clicked, this, &TFrmNovoPedidoProd::cxButton1Click);
    connect(cxButton2, &QPushButton::clicked, this, &TFrmNovoPedidoProd::cxButton2Click);
    connect(ImgSelFornec, &QToolButton::clicked, this, &TFrmNovoPedidoProd::ImgSelFornecClick);
    connect(chkDadosVec, &QCheckBox::clicked, this, &TFrmNovoPedidoProd::chkDadosVecMouseUp);
    connect(GridItens, &QTableWidget::cellChanged, this, [this](int l, int c) {
        if (!m_carregando && c <= NpColValUni)
            GravaLinha(l);
    });
    for (QLineEdit* e : {EdtNumero, EdtVec, EdtFabVec, EdtAnoMod, EdtMtrVec, EdtCmb, EdtCamBio, EdtCorVec})
        connect(e, &QLineEdit::editingFinished, this, &TFrmNovoPedidoProd::GravaCabecalho);
    connect(DtpData, &QDateEdit::editingFinished, this, &TFrmNovoPedidoProd::GravaCabecalho);
    connect(DtpPrevisao, &QDateEdit::editingFinished, this, &TFrmNovoPedidoProd::GravaCabecalho);
    connect(ChkPrevisao, &QCheckBox::clicked, this, [this] {
        DtpPrevisao->setEnabled(ChkPrevisao->isChecked());
        GravaCabecalho();
    });
    connect(CmbSituacao, &QComboBox::activated, this, &TFrmNovoPedidoProd::GravaCabecalho);
    m_p.LigaPrevineFormHide(this);
}

void TFrmNovoPedidoProd::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_mostrada)
        return;
    m_mostrada = true;
    GrpVeiculo->hide();
    try {
        if (iCodPedido > 0) {
            BtnCancel->hide();
        } else {
            iCodPedido = PedidoProd::NovoPedidoEstoque(m_p);
            BtnCancel->show();
        }
    } catch (const TErroBanco& erro) {
        m_p.Mensagens().Erro(erro.Mensagem(), s("ERRO"));
        m_podeFechar = true;
        return;
    }
    abre();
}

void TFrmNovoPedidoProd::abre()
{
    const PedidoProd::TCabecalho c = PedidoProd::LeCabecalho(m_p, iCodPedido);
    const QVariantMap l = Sql::PrimeiraLinha(m_p.DBAUTO(), s("SELECT CM_DAT_SITU, CM_ORI_GEM, CM_TOT_PED FROM TAB_CAD_PED WHERE CM_COD_PED = ?"),
                                             {iCodPedido});
    m_carregando = true;
    sSituAntes = c.sSituacao;
    m_iCodFor = c.iCodFor;
    EdtFornec->setText(c.sForNec);
    EdtNumero->setText(c.sNrPed);
    DtpData->setDate(c.dDatPed.isValid() ? c.dDatPed : m_p.DataServidor());
    ChkPrevisao->setChecked(c.dDatPrev.isValid());
    DtpPrevisao->setDate(c.dDatPrev.isValid() ? c.dDatPrev : DtpData->date());
    DtpPrevisao->setEnabled(c.dDatPrev.isValid());
    const int i = CmbSituacao->findText(c.sSituacao);
    if (i >= 0)
        CmbSituacao->setCurrentIndex(i);
    else if (!c.sSituacao.isEmpty()) {
        CmbSituacao->addItem(c.sSituacao);
        CmbSituacao->setCurrentIndex(CmbSituacao->count() - 1);
    }
    EdtDataSitu->setText(l.value(s("CM_DAT_SITU")).toDate().toString(s("dd/MM/yyyy")));
    EdtOrigem->setText(l.value(s("CM_ORI_GEM")).toString().trimmed());
    EdtTotal->setText(TCentavos::DeColuna(l.value(s("CM_TOT_PED"))).Texto());
    GrpVeiculo->setVisible(EdtOrigem->text() == PedidoProd::OrigemServico());
    EdtVec->setText(c.sVec);
    EdtFabVec->setText(c.sFabVec);
    EdtAnoMod->setText(c.sAnoMod);
    EdtMtrVec->setText(c.sMtrVec);
    EdtCmb->setText(c.sCmb);
    EdtCamBio->setText(c.sCamBio);
    EdtCorVec->setText(c.sCorVec);
    chkDadosVec->setChecked(c.bDadosVec);
    CamposVec(c.bDadosVec);
    m_carregando = false;
    carregaItens();
}

void TFrmNovoPedidoProd::CamposVec(bool bLiga)
{
    for (QLineEdit* e : {EdtVec, EdtFabVec, EdtAnoMod, EdtMtrVec, EdtCmb, EdtCamBio, EdtCorVec}) {
        e->setReadOnly(!bLiga);
        e->setStyleSheet(bLiga ? QString() : s("background-color: #e0e0e0;"));
    }
}

void TFrmNovoPedidoProd::carregaItens()
{
    m_carregando = true;
    const QList<QVariantMap> itens = Sql::Linhas(
        m_p.DBAUTO(),
        s("SELECT I.CM_COD_ITE_PED, I.CM_QTD_ENTR, I.CM_UNI_DAD_ENTR, I.CM_VAL_UNI, I.CM_COD_PEC, I.CM_DES_ITE, I.CM_VAL_TOT, "
          "I.CM_COD_EST, P.CM_QTD_DSP, P.CM_MIN_EST, P.CM_MAX_EST, F.CM_DES_FAB FROM TAB_ITE_PED I "
          "LEFT JOIN TAB_CAD_PROD P ON P.CM_COD_EST = I.CM_COD_EST LEFT JOIN TAB_CAD_FAB F ON F.CM_COD_FAB = P.CM_COD_FAB "
          "WHERE I.CM_COD_PED = ? ORDER BY I.CM_COD_ITE_PED"),
        {iCodPedido});
    // The product's purchase units, from which the line's unit is chosen.
    const QHash<int, QString> unidades = PedidoProd::Unidades(m_p.DBAUTO(), iCodPedido);
    GridItens->setRowCount(int(itens.size()));
    auto celula = [](const QString& t, bool bEdita) {
        auto* it = new QTableWidgetItem(t);
        if (!bEdita)
            it->setFlags(it->flags() & ~Qt::ItemIsEditable);
        return it;
    };
    const QString num = s("#0.00");
    for (int r = 0; r < itens.size(); ++r) {
        const QVariantMap& l = itens[r];
        const double dDsp = l.value(s("CM_QTD_DSP")).toDouble();
        const double dMax = l.value(s("CM_MAX_EST")).toDouble();
        auto* q = celula(Texto::FormatFloat(num, l.value(s("CM_QTD_ENTR")).toDouble()), true);
        q->setData(Qt::UserRole, l.value(s("CM_COD_ITE_PED")));
        GridItens->setItem(r, NpColQtde, q);
        GridItens->setItem(r, NpColUn, celula(l.value(s("CM_UNI_DAD_ENTR")).toString().trimmed(), true));
        GridItens->setItem(r, NpColValUni, celula(TCentavos::DeColuna(l.value(s("CM_VAL_UNI"))).Texto(), true));
        GridItens->setItem(r, NpColUnidades, celula(unidades.value(l.value(s("CM_COD_EST")).toInt()), false));
        GridItens->setItem(r, NpColDisp, celula(Texto::FormatFloat(num, dDsp), false));
        GridItens->setItem(r, NpColMin, celula(Texto::FormatFloat(num, l.value(s("CM_MIN_EST")).toDouble()), false));
        GridItens->setItem(r, NpColMax, celula(Texto::FormatFloat(num, dMax), false));
        GridItens->setItem(r, NpColParaMax, celula(Texto::FormatFloat(num, dMax > 0 && dMax > dDsp ? dMax - dDsp : 0), false));
        GridItens->setItem(r, NpColCodigo, celula(l.value(s("CM_COD_PEC")).toString().trimmed(), false));
        GridItens->setItem(r, NpColDescricao, celula(l.value(s("CM_DES_ITE")).toString().trimmed(), false));
        GridItens->setItem(r, NpColTotal, celula(TCentavos::DeColuna(l.value(s("CM_VAL_TOT"))).Texto(), false));
        GridItens->setItem(r, NpColFabricante, celula(l.value(s("CM_DES_FAB")).toString().trimmed(), false));
    }
    EdtTotal->setText(TCentavos::DeColuna(Sql::Primeiro(m_p.DBAUTO(), s("SELECT CM_TOT_PED FROM TAB_CAD_PED WHERE CM_COD_PED = ?"),
                                                        {iCodPedido}))
                          .Texto());
    m_carregando = false;
}

bool TFrmNovoPedidoProd::GravaLinha(int linha)
{
    if (linha < 0 || linha >= GridItens->rowCount())
        return true;
    PedidoProd::TEdicaoItem e;
    e.iCodItePed = GridItens->item(linha, NpColQtde)->data(Qt::UserRole).toInt();
    double d = 0;
    e.dQtdEntr = Texto::LeNumero(GridItens->item(linha, NpColQtde)->text().trimmed(), d) ? d : 0;
    e.sUniDadEntr = GridItens->item(linha, NpColUn)->text();
    double v = 0;
    e.iValUni = TCentavos::DeReais(Texto::LeNumero(GridItens->item(linha, NpColValUni)->text().trimmed(), v) ? v : 0);
    try {
        if (!PedidoProd::GravaItem(m_p, e)) {
            GridItens->setFocus();
            GridItens->setCurrentCell(linha, NpColQtde);
            return false;
        }
    } catch (const TErroBanco& erro) {
        m_p.Mensagens().Erro(erro.Mensagem(), s("ERRO"));
        return false;
    }
    carregaItens();
    return true;
}

bool TFrmNovoPedidoProd::GravaCabecalho()
{
    if (m_carregando || iCodPedido <= 0)
        return true;
    PedidoProd::TCabecalho c = PedidoProd::LeCabecalho(m_p, iCodPedido);
    c.iCodFor = m_iCodFor;
    c.sForNec = EdtFornec->text();
    c.sNrPed = EdtNumero->text().trimmed();
    c.dDatPed = DtpData->date();
    c.dDatPrev = ChkPrevisao->isChecked() ? DtpPrevisao->date() : QDate();
    c.sSituacao = CmbSituacao->currentText();
    c.bDadosVec = chkDadosVec->isChecked();
    c.sVec = EdtVec->text();
    c.sFabVec = EdtFabVec->text();
    c.sAnoMod = EdtAnoMod->text();
    c.sMtrVec = EdtMtrVec->text();
    c.sCmb = EdtCmb->text();
    c.sCamBio = EdtCamBio->text();
    c.sCorVec = EdtCorVec->text();
    try {
        PedidoProd::GravaCabecalho(m_p, c, sSituAntes);
    } catch (const TErroBanco& erro) {
        m_p.Mensagens().Erro(erro.Mensagem(), s("ERRO"));
        return false;
    }
    EdtDataSitu->setText(Sql::Primeiro(m_p.DBAUTO(), s("SELECT CM_DAT_SITU FROM TAB_CAD_PED WHERE CM_COD_PED = ?"), {iCodPedido})
                             .toDate()
                             .toString(s("dd/MM/yyyy")));
    return true;
}

void TFrmNovoPedidoProd::chkDadosVecMouseUp()
{
    CamposVec(chkDadosVec->isChecked());
    GravaCabecalho();
}

void TFrmNovoPedidoProd::ImgSelFornecClick()
{
    const std::optional<TFornecedorEscolhido> f = TFornecedores::Escolhe(m_p, this);
    if (!f)
        return;
    m_iCodFor = f->iCodFor;
    EdtFornec->setText(f->sRazaoSocial);
    GravaCabecalho();
}

void TFrmNovoPedidoProd::cxButton1Click()
{
    Janelas::AbreModal(s("TFrmIncluiProdPedido"), m_p, this, {{"iCodPedido", iCodPedido}});
    try {
        PedidoProd::RecalcPedido(m_p, iCodPedido);
    } catch (const TErroBanco& erro) {
        m_p.Mensagens().Erro(erro.Mensagem(), s("ERRO"));
    }
    carregaItens();
}

void TFrmNovoPedidoProd::cxButton2Click()
{
    if (GridItens->rowCount() == 0) {
        m_p.Mensagens().Aviso(s("Nenhum produto para ser removido do pedido."), kAviso);
        return;
    }
    const int r = GridItens->currentRow() < 0 ? 0 : GridItens->currentRow();
    if (!m_p.Mensagens().Pergunta(s("Deseja remover o produto selecionado do pedido?"), kPergunta))
        return;
    try {
        PedidoProd::RemoveItem(m_p, GridItens->item(r, NpColQtde)->data(Qt::UserRole).toInt());
    } catch (const TErroBanco& erro) {
        m_p.Mensagens().Erro(erro.Mensagem(), s("ERRO"));
    }
    carregaItens();
}

void TFrmNovoPedidoProd::cxButton8Click()
{
    // An order another station deleted or turned into an entry has nothing left to conclude.
    PedidoProd::TFalhaConclusao f = PedidoProd::ConfereConclusao(m_p, iCodPedido);
    if (f.bApagado) {
        m_p.Mensagens().Aviso(f.sMensagem, kAviso);
        m_podeFechar = true;
        accept();
        return;
    }
    // A pending header edit goes first, so that the checks read what is shown.
    if (!GravaCabecalho())
        return;
    f = PedidoProd::ConfereConclusao(m_p, iCodPedido);
    if (!f.sMensagem.isEmpty()) {
        m_p.Mensagens().Aviso(f.sMensagem, kAviso);
        if (f.bFornecedor)
            ImgSelFornecClick();
        return;
    }
    m_podeFechar = true;
    accept();
}

void TFrmNovoPedidoProd::BtnCancelClick()
{
    if (!m_p.Mensagens().Pergunta(s("Deseja cancelar esse pedido?"), kPergunta))
        return;
    try {
        PedidoProd::Exclui(m_p, iCodPedido);
    } catch (const TErroBanco& erro) {
        m_p.Mensagens().Erro(erro.Mensagem(), s("ERRO"));
        return;
    }
    m_podeFechar = true;
    accept();
}

void TFrmNovoPedidoProd::AvisaSaida() { m_p.Mensagens().Aviso(s("Utilize o botão CONCLUIR ou CANCELAR."), kAviso); }
