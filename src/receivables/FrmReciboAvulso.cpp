#include "receivables/FrmReciboAvulso.h"

#include "core/StatusDocumento.h"
#include "database/ErroBanco.h"
#include "receivables/FrmDMImpRcbAvulso.h"
#include "ui/Controles.h"
#include "context/DMPrincipal.h"
#include "ui/Editores.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "ui/PrintGNRDialog.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "core/Dinheiro.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmNovoRecAvulso);

TFrmNovoRecAvulso::TFrmNovoRecAvulso(TDMPrincipal& principal, QWidget* parent)
    : QDialog(parent), Recibo(principal), m_p(principal)
{
    setObjectName(QStringLiteral("FrmNovoRecAvulso"));
    setWindowTitle(s("RECIBO AVULSO"));
    m_p.LigaPrevineFormHide(this);
    Recibo.pai = this;

    PageControl1 = cria<QTabWidget>(this, "PageControl1");
    auto* geral = new QWidget(PageControl1);
    geral->setObjectName(QStringLiteral("TabGeral"));
    PageControl1->addTab(geral, s("Geral"));

    auto botao = [this](const char* nome, const QString& texto) {
        auto* b = cria<QPushButton>(this, nome);
        b->setText(texto);
        b->setAutoDefault(false);
        return b;
    };
    BtnPrimeiro = botao("BtnPrimeiro", s("Primeiro"));
    BtnAnterior = botao("BtnAnterior", s("Anterior"));
    BtnProximo = botao("BtnProximo", s("Próximo"));
    BtnUltimo = botao("BtnUltimo", s("Último"));
    BtnNovo = botao("BtnNovo", s("Novo"));
    BtnSalvar = botao("BtnSalvar", s("Salvar"));
    BtnCancelarEdicao = botao("BtnCancelarEdicao", s("Cancelar"));
    BtnImpressao = botao("BtnImpressao", s("Impressão"));
    BtnAtualizar = botao("BtnAtualizar", s("Atualizar (Rede)"));
    BtnCancelar = botao("BtnCancelar", s("Cancelar"));
    BtnReabrir = botao("BtnReabrir", s("Reabrir"));
    BtnReceber = botao("BtnReceber", s("Receber..."));
    BtnSelCli = botao("BtnSelCli", s("Selecionar cliente cadastrado"));

    auto* barra = new QHBoxLayout;
    for (QPushButton* b : {BtnPrimeiro, BtnAnterior, BtnProximo, BtnUltimo, BtnNovo, BtnSalvar, BtnCancelarEdicao,
                           BtnImpressao, BtnAtualizar})
        barra->addWidget(b);
    barra->addStretch(1);

    auto* grpLocalizar = new QGroupBox(s("LOCALIZAR"), geral);
    grpLocalizar->setObjectName(QStringLiteral("GrpLocalizar"));
    EdtLocalizar = cria<QLineEdit>(grpLocalizar, "EdtLocalizar");
    auto* lLoc = new QHBoxLayout(grpLocalizar);
    lLoc->addWidget(new QLabel(s("Número:"), grpLocalizar));
    lLoc->addWidget(EdtLocalizar);
    auto* nota = new QLabel(s("Nota: Você pode utilizar o campo: PESQUISAR - na janela principal do programa para "
                              "localizar recibos avulsos pela Razão Social/Nome ou Placa."),
                            geral);
    nota->setWordWrap(true);

    auto linha = [geral](const char* nome, int iMax) {
        auto* e = cria<QLineEdit>(geral, nome);
        e->setMaxLength(iMax);
        return e;
    };
    EdtNumero = CriaSomenteLeitura(geral, "EdtNumero");
    EdtData = CriaSomenteLeitura(geral, "EdtData");
    EdtRazao = linha("EdtRazao", 200);
    EdtCnpj = linha("EdtCnpj", 20);
    EdtIe = linha("EdtIe", 20);
    EdtTel = linha("EdtTel", 15);
    EdtEmail = linha("EdtEmail", 255);
    EdtEnd = linha("EdtEnd", 200);
    EdtNumEnd = linha("EdtNumEnd", 200);
    EdtCmpEnd = linha("EdtCmpEnd", 50);
    EdtProveniente = linha("EdtProveniente", 100);
    EdtValor = cria<TEditValor>(geral, "EdtValor");
    EdtValor->DefineFormato(2, false);
    EdtExtenso = CriaSomenteLeitura(geral, "EdtExtenso");
    EdtVeiculo = linha("EdtVeiculo", 50);
    EdtPlaca = linha("EdtPlaca", 10);
    EdtCor = linha("EdtCor", 50);
    EdtAno = linha("EdtAno", 10);
    MemoObs = cria<QPlainTextEdit>(geral, "MemoObs");
    MemoObs->setMaximumHeight(60);
    LblStatus = cria<QLabel>(geral, "LblStatus");
    QFont f = LblStatus->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 3);
    LblStatus->setFont(f);

    auto* grade = new QGridLayout;
    int l = 0;
    auto par = [&](const QString& rotulo, QWidget* w, int col, int span = 1) {
        grade->addWidget(new QLabel(rotulo, geral), l, col);
        grade->addWidget(w, l, col + 1, 1, span);
    };
    par(s("Número"), EdtNumero, 0);
    par(s("Data"), EdtData, 2);
    grade->addWidget(LblStatus, l, 4, 1, 2);
    ++l;
    par(s("Cliente"), EdtRazao, 0, 3);
    grade->addWidget(BtnSelCli, l, 4, 1, 2);
    ++l;
    par(s("CNPJ/CPF"), EdtCnpj, 0);
    par(s("IE/RG"), EdtIe, 2);
    par(s("Telefone"), EdtTel, 4);
    ++l;
    par(s("E-mail"), EdtEmail, 0, 5);
    ++l;
    par(s("Endereço"), EdtEnd, 0, 3);
    par(s("Nº"), EdtNumEnd, 4);
    ++l;
    par(s("Complemento"), EdtCmpEnd, 0, 5);
    ++l;
    par(s("Proveniente"), EdtProveniente, 0, 5);
    ++l;
    par(s("Modelo/Versão"), EdtVeiculo, 0, 3);
    par(s("Placa"), EdtPlaca, 4);
    ++l;
    par(s("Cor"), EdtCor, 0);
    par(s("Ano"), EdtAno, 2);
    ++l;
    par(s("Valor do recibo"), EdtValor, 0);
    ++l;
    par(s("Valor por extenso"), EdtExtenso, 0, 5);
    ++l;
    par(s("Observações"), MemoObs, 0, 5);
    grade->setColumnStretch(1, 2);
    grade->setColumnStretch(3, 1);
    grade->setColumnStretch(5, 1);

    auto* statusBar = new QHBoxLayout;
    statusBar->addStretch(1);
    for (QPushButton* b : {BtnCancelar, BtnReabrir, BtnReceber})
        statusBar->addWidget(b);

    auto* topo = new QHBoxLayout;
    topo->addWidget(grpLocalizar);
    topo->addWidget(nota, 1);
    auto* lGeral = new QVBoxLayout(geral);
    lGeral->addLayout(topo);
    lGeral->addLayout(barra);
    lGeral->addLayout(grade);
    lGeral->addLayout(statusBar);
    lGeral->addStretch(1);

    auto* recebimentos = new QWidget(PageControl1);
    recebimentos->setObjectName(QStringLiteral("TabRecebimentos"));
    PageControl1->addTab(recebimentos, s("Recebimentos"));
    GrdRecebimentos = cria<QTableWidget>(recebimentos, "GrdRecebimentos");
    GrdRecebimentos->setColumnCount(6);
    GrdRecebimentos->setHorizontalHeaderLabels({s("Tipo"), s("Data"), s("Bom para"), s("Valor"), s("Baixa"), s("Detalhes")});
    GrdRecebimentos->verticalHeader()->hide();
    GrdRecebimentos->horizontalHeader()->setStretchLastSection(true);
    GrdRecebimentos->setSelectionBehavior(QAbstractItemView::SelectRows);
    GrdRecebimentos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    (new QVBoxLayout(recebimentos))->addWidget(GrdRecebimentos);

    (new QVBoxLayout(this))->addWidget(PageControl1);
    resize(900, 600);

    connect(BtnPrimeiro, &QPushButton::clicked, this, &TFrmNovoRecAvulso::BtnPrimeiroClick);
    connect(BtnAnterior, &QPushButton::clicked, this, &TFrmNovoRecAvulso::BtnAnteriorClick);
    connect(BtnProximo, &QPushButton::clicked, this, &TFrmNovoRecAvulso::BtnProximoClick);
    connect(BtnUltimo, &QPushButton::clicked, this, &TFrmNovoRecAvulso::BtnUltimoClick);
    connect(BtnNovo, &QPushButton::clicked, this, &TFrmNovoRecAvulso::BtnNovoClick);
    connect(BtnSalvar, &QPushButton::clicked, this, &TFrmNovoRecAvulso::BtnSalvarClick);
    connect(BtnCancelarEdicao, &QPushButton::clicked, this, &TFrmNovoRecAvulso::BtnCancelarEdicaoClick);
    connect(BtnImpressao, &QPushButton::clicked, this, &TFrmNovoRecAvulso::BtnImpressaoClick);
    connect(BtnAtualizar, &QPushButton::clicked, this, &TFrmNovoRecAvulso::BtnAtualizarClick);
    connect(BtnCancelar, &QPushButton::clicked, this, &TFrmNovoRecAvulso::BtnCancelarClick);
    connect(BtnReabrir, &QPushButton::clicked, this, &TFrmNovoRecAvulso::BtnReabrirClick);
    connect(BtnReceber, &QPushButton::clicked, this, &TFrmNovoRecAvulso::BtnReceberClick);
    connect(BtnSelCli, &QPushButton::clicked, this, &TFrmNovoRecAvulso::BtnSelCliClick);
    connect(GrdRecebimentos, &QTableWidget::cellDoubleClicked, this,
            [this](int iLinha, int) { GrdRecebimentosDblClick(iLinha); });
    connect(EdtLocalizar, &QLineEdit::returnPressed, this, &TFrmNovoRecAvulso::EdtLocalizarReturn);
    for (QLineEdit* e : {EdtRazao, EdtCnpj, EdtIe, EdtTel, EdtEmail, EdtEnd, EdtNumEnd, EdtCmpEnd, EdtProveniente,
                         EdtVeiculo, EdtPlaca, EdtCor, EdtAno, static_cast<QLineEdit*>(EdtValor)})
        connect(e, &QLineEdit::textEdited, this, &TFrmNovoRecAvulso::campoEditado);
    connect(MemoObs, &QPlainTextEdit::textChanged, this, &TFrmNovoRecAvulso::campoEditado);
}

void TFrmNovoRecAvulso::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (e->spontaneous())
        return;
    const int iUltimo = Recibo.Ultimo();
    if (iUltimo > 0)
        Carrega(iUltimo);
    else
        BtnNovoClick();
}

void TFrmNovoRecAvulso::Carrega(int iCodRec)
{
    const auto r = Recibo.Le(iCodRec);
    if (!r)
        return;
    Atual = *r;
    m_editando = false;
    mostra();
}

void TFrmNovoRecAvulso::mostra()
{
    m_mostrando = true;
    const TDadosReciboAvulso& r = Atual;
    EdtNumero->setText(r.Novo() ? QString() : QString::number(r.iCodRec));
    EdtData->setText(r.data.toString(QStringLiteral("dd/MM/yyyy")));
    EdtRazao->setText(r.sRazao);
    EdtCnpj->setText(r.sCnpj);
    EdtIe->setText(r.sIe);
    EdtTel->setText(r.sTel);
    EdtEmail->setText(r.sEmail);
    EdtEnd->setText(r.sEnd);
    EdtNumEnd->setText(r.sNumEnd);
    EdtCmpEnd->setText(r.sCmpEnd);
    EdtProveniente->setText(r.sProveniente);
    EdtValor->setText(TEditValor::Formata(r.iValor.Reais(), 2, false));
    EdtExtenso->setText(r.sExtenso);
    EdtVeiculo->setText(r.sVeiculo);
    EdtPlaca->setText(r.sPlaca);
    EdtCor->setText(r.sCor);
    EdtAno->setText(r.sAno);
    MemoObs->setPlainText(r.sObs);
    m_mostrando = false;

    const bool bNovo = r.Novo();
    const QString& st = r.sStatus;
    LblStatus->setText(bNovo ? QString() : st);
    const bool bAberto = st == Codigo(TStatusDocumento::EmAberto);
    BtnReceber->setVisible(bAberto);
    BtnCancelar->setVisible(!bNovo && bAberto);
    BtnReabrir->setVisible(!bNovo
                           && (st == Codigo(TStatusDocumento::Faturada) || st == Codigo(TStatusDocumento::Quitada)
                               || st == Codigo(TStatusDocumento::Cancelada)));

    const QList<TPagamentoFatura> pgts = bNovo ? QList<TPagamentoFatura>() : Recibo.Pagamentos(r.iCodRec);
    GrdRecebimentos->setRowCount(int(pgts.size()));
    for (int i = 0; i < pgts.size(); ++i) {
        const TPagamentoFatura& p = pgts[i];
        const QStringList cel{p.sTipoTexto, p.dataPgt.toString(QStringLiteral("dd/MM/yyyy")),
                              p.bomPara.toString(QStringLiteral("dd/MM/yyyy")), p.iValor.Texto(),
                              p.bBaixa ? QStringLiteral("S") : QStringLiteral("N"),
                              (p.sBandeira + QLatin1Char(' ') + p.sNumero + QLatin1Char(' ') + p.sBanco).simplified()};
        for (int c = 0; c < cel.size(); ++c) {
            auto* item = new QTableWidgetItem(cel[c]);
            item->setData(Qt::UserRole, p.iCodPgt);
            item->setData(Qt::UserRole + 1, p.bBaixa);
            GrdRecebimentos->setItem(i, c, item);
        }
    }
    estado();
}

void TFrmNovoRecAvulso::estado()
{
    const bool e = m_editando;
    for (QPushButton* b : {BtnPrimeiro, BtnAnterior, BtnProximo, BtnUltimo, BtnNovo, BtnImpressao, BtnAtualizar})
        b->setEnabled(!e);
    BtnSalvar->setEnabled(e);
    BtnCancelarEdicao->setEnabled(e);
    if (!e && !Atual.Novo()) {
        BtnPrimeiro->setEnabled(Recibo.Anterior(Atual.iCodRec) > 0);
        BtnAnterior->setEnabled(BtnPrimeiro->isEnabled());
        BtnUltimo->setEnabled(Recibo.Proximo(Atual.iCodRec) > 0);
        BtnProximo->setEnabled(BtnUltimo->isEnabled());
    }
}

void TFrmNovoRecAvulso::leTela()
{
    TDadosReciboAvulso& r = Atual;
    r.sRazao = EdtRazao->text();
    r.sCnpj = EdtCnpj->text();
    r.sIe = EdtIe->text();
    r.sTel = EdtTel->text();
    r.sEmail = EdtEmail->text().toLower();
    r.sEnd = EdtEnd->text();
    r.sNumEnd = EdtNumEnd->text();
    r.sCmpEnd = EdtCmpEnd->text();
    r.sProveniente = EdtProveniente->text();
    double d = 0;
    r.iValor = TEditValor::Converte(EdtValor->text(), d) ? TCentavos::DeReais(d) : TCentavos();
    r.sVeiculo = EdtVeiculo->text();
    r.sPlaca = EdtPlaca->text();
    r.sCor = EdtCor->text();
    r.sAno = EdtAno->text();
    r.sObs = MemoObs->toPlainText().left(254);
}

bool TFrmNovoRecAvulso::entraEdicao()
{
    if (m_editando)
        return true;
    if (!Recibo.PodeEditar(Atual)) {
        Carrega(Atual.iCodRec);
        return false;
    }
    m_editando = true;
    estado();
    return true;
}

void TFrmNovoRecAvulso::campoEditado()
{
    if (m_mostrando || m_editando)
        return;
    entraEdicao();
}

void TFrmNovoRecAvulso::BtnPrimeiroClick() { Carrega(Recibo.Primeiro()); }
void TFrmNovoRecAvulso::BtnUltimoClick() { Carrega(Recibo.Ultimo()); }
void TFrmNovoRecAvulso::BtnAnteriorClick() { Carrega(Recibo.Anterior(Atual.iCodRec)); }
void TFrmNovoRecAvulso::BtnProximoClick() { Carrega(Recibo.Proximo(Atual.iCodRec)); }

void TFrmNovoRecAvulso::BtnNovoClick()
{
    Atual = Recibo.Novo();
    m_editando = true;
    mostra();
    EdtRazao->setFocus();
    EdtRazao->selectAll();
}

bool TFrmNovoRecAvulso::BtnSalvarClick()
{
    if (!m_editando)
        return true;
    leTela();
    TDadosReciboAvulso r = Atual;
    if (!Recibo.Salva(r)) {
        if (r.sRazao.trimmed().isEmpty())
            EdtRazao->setFocus();
        else if (!r.iValor.Positivo()) {
            EdtValor->setFocus();
            EdtValor->selectAll();
        }
        return false;
    }
    Atual = r;
    m_editando = false;
    mostra();
    return true;
}

void TFrmNovoRecAvulso::BtnCancelarEdicaoClick()
{
    m_editando = false;
    const int iUltimo = Recibo.Ultimo();
    if (!Atual.Novo())
        Carrega(Atual.iCodRec);
    else if (iUltimo > 0)
        Carrega(iUltimo);
    else
        BtnNovoClick();
}

void TFrmNovoRecAvulso::BtnAtualizarClick() { Carrega(Atual.iCodRec); }

void TFrmNovoRecAvulso::BtnCancelarClick()
{
    if (Atual.Novo()) {
        BtnCancelarEdicaoClick();
        return;
    }
    Recibo.Cancela(Atual.iCodRec);
    Carrega(Atual.iCodRec);
}

void TFrmNovoRecAvulso::BtnReabrirClick()
{
    if (Atual.Novo())
        return;
    Recibo.Reabrir(Atual.iCodRec);
    Carrega(Atual.iCodRec);
}

void TFrmNovoRecAvulso::BtnReceberClick()
{
    if (Atual.Novo() || (m_editando && !BtnSalvarClick()))
        return;
    Recibo.Receber(Atual.iCodRec);
    Carrega(Atual.iCodRec);
}

void TFrmNovoRecAvulso::BtnSelCliClick()
{
    if (Atual.Novo() && !m_editando) {
        m_p.Mensagens().Aviso(s("Nenhum recibo selecionado."), kAviso);
        return;
    }
    leTela();
    TDadosReciboAvulso r = Atual;
    if (!Recibo.CopiaCliente(r))
        return;
    if (!entraEdicao())
        return;
    Atual = r;
    mostra();
}

void TFrmNovoRecAvulso::BtnImpressaoClick()
{
    if (m_editando) {
        if (!m_p.Mensagens().Pergunta(
                s("É necessário salvar as alterações no recibo antes de imprimir. Deseja salvar agora?"), kPergunta)
            || !BtnSalvarClick())
            return;
    }
    if (Atual.Novo())
        return;
    TFrmDMImpRcbAvulso m(m_p);
    m.iCodRec = Atual.iCodRec;
    try {
        if (m.CarregaInfo())
            m.Imprimir();
    } catch (const TErroImpressora& e) {
        m_p.Mensagens().Erro(e.Texto(), QStringLiteral("ERRO"));
    }
}

void TFrmNovoRecAvulso::EdtLocalizarReturn()
{
    const QString t = EdtLocalizar->text().trimmed();
    if (t.isEmpty())
        return;
    bool ok = false;
    const int iCod = t.toInt(&ok);
    const auto voltaLocalizar = [this] {
        EdtLocalizar->setFocus();
        EdtLocalizar->selectAll();
    };
    if (!ok) {
        m_p.Mensagens().Aviso(s("Digite apenas números no campo localizar."), kAviso);
        voltaLocalizar();
        return;
    }
    if (!Recibo.Le(iCod)) {
        m_p.Mensagens().Aviso(s("Nenhum recibo localizado com esse número."), kAviso);
        voltaLocalizar();
        return;
    }
    Carrega(iCod);
}

void TFrmNovoRecAvulso::GrdRecebimentosDblClick(int iLinha)
{
    const QTableWidgetItem* item = GrdRecebimentos->item(iLinha, 0);
    if (!item)
        return;
    Recibo.AlteraBaixa(item->data(Qt::UserRole).toInt(), !item->data(Qt::UserRole + 1).toBool());
    Carrega(Atual.iCodRec);
}
