// The invoice form "FATURA".
#include "invoicing/FrmFatura.h"

#include "invoicing/FrmDMImpItemFatura.h"
#include "invoicing/GradeFatura.h"
#include "invoicing/ItensAvulsos.h"
#include "invoicing/RecebeCarteira.h"
#include "database/Sql.h"
#include "ui/Cadastro.h"
#include "ui/Controles.h"
#include "context/DMPrincipal.h"
#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"

#include <QAction>
#include <QCursor>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QSqlQuery>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmFatura);

TFrmFatura::TFrmFatura(TDMPrincipal& principal, QWidget* parent) : TDialogoTrancado(parent), m_p(principal), m_fatura(principal)
{
    setObjectName(QStringLiteral("FrmFatura"));
    setWindowTitle(QStringLiteral("FATURA"));
    // No border icons: the window closes through "Cancelar" or a concluded receiving.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);
    setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    m_fatura.pai = this;
    m_p.LigaPrevineFormHide(this);

    // ---- "DADOS DA FATURA"
    auto* grpFatura = cria<QGroupBox>(this, "GrpFatura");
    grpFatura->setTitle(s("DADOS DA FATURA"));
    EdtNumero = CriaSomenteLeitura(grpFatura, "EdtNumero");
    EdtData = CriaSomenteLeitura(grpFatura, "EdtData");
    EdtNumero->setMinimumWidth(80);
    EdtData->setMinimumWidth(90);
    auto* lFatura = new QHBoxLayout(grpFatura);
    lFatura->addWidget(new QLabel(s("Número"), grpFatura));
    lFatura->addWidget(EdtNumero);
    lFatura->addWidget(new QLabel(s("Data"), grpFatura));
    lFatura->addWidget(EdtData);

    // ---- "DADOS DO SACADO" (a customer outside the register) and "DADOS DO CLIENTE"
    GrpSacado = cria<QGroupBox>(this, "GrpSacado");
    GrpSacado->setTitle(s("DADOS DO SACADO"));
    EdtNomeSacado = cria<QLineEdit>(GrpSacado, "EdtNomeSacado");
    EdtNomeSacado->setMaxLength(150);
    EdtCnpjSacado = cria<QLineEdit>(GrpSacado, "EdtCnpjSacado");
    EdtCnpjSacado->setMaxLength(25);
    EdtCnpjSacado->setToolTip(s("apenas números"));
    auto* lSacado = new QGridLayout(GrpSacado);
    lSacado->addWidget(new QLabel(s("Cliente"), GrpSacado), 0, 0);
    lSacado->addWidget(EdtNomeSacado, 0, 1);
    lSacado->addWidget(new QLabel(s("CPF / CNPJ"), GrpSacado), 1, 0);
    lSacado->addWidget(EdtCnpjSacado, 1, 1);
    for (QLineEdit* e : {EdtNomeSacado, EdtCnpjSacado})
        connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
            const int pos = e->cursorPosition();
            e->setText(t.toUpper());
            e->setCursorPosition(pos);
        });

    GrpCliente = cria<QGroupBox>(this, "GrpCliente");
    GrpCliente->setTitle(s("DADOS DO CLIENTE"));
    EdtCliente = CriaSomenteLeitura(GrpCliente, "EdtCliente");
    EdtCnpjCliente = CriaSomenteLeitura(GrpCliente, "EdtCnpjCliente");
    EdtCliente->setMinimumWidth(150);
    EdtCnpjCliente->setMinimumWidth(120);
    EdtNomeSacado->setMinimumWidth(150);
    EdtCnpjSacado->setMinimumWidth(130);
    BtnVerCadastro = cria<QPushButton>(GrpCliente, "BtnVerCadastro");
    BtnVerCadastro->setText(s("Ver Cadastro"));
    auto* lCliente = new QGridLayout(GrpCliente);
    lCliente->addWidget(new QLabel(s("Cliente"), GrpCliente), 0, 0);
    lCliente->addWidget(EdtCliente, 0, 1);
    lCliente->addWidget(new QLabel(s("CPF / CNPJ"), GrpCliente), 1, 0);
    lCliente->addWidget(EdtCnpjCliente, 1, 1);
    lCliente->addWidget(BtnVerCadastro, 1, 2);

    // ---- "ITENS DA FATURA"
    auto* grpItens = cria<QGroupBox>(this, "GrpItens");
    grpItens->setTitle(s("ITENS DA FATURA"));
    m_itens = GradeFatura::ModeloItens(this);
    GridItens = GradeFatura::Grade(grpItens, "GridItens", m_itens);
    m_det = GradeFatura::ModeloDetalhes(this);
    GridDet = GradeFatura::Grade(grpItens, "GridDet", m_det);
    GridDet->hide();
    GridItens->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    GridItens->setColumnWidth(3, 120);
    GridDet->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    BtnAdicionar = cria<QPushButton>(grpItens, "BtnAdicionar");
    BtnAdicionar->setText(s("Adicionar"));
    PopAdicionar = cria<QMenu>(this, "PopAdicionar");
    EnviadosCaixa1 = PopAdicionar->addAction(s("Enviados ao caixa"));
    EnviadosCaixa1->setObjectName(QStringLiteral("EnviadosCaixa1"));
    CarteiraCliente1 = PopAdicionar->addAction(s("Carteira do Cliente"));
    CarteiraCliente1->setObjectName(QStringLiteral("CarteiraCliente1"));
    PopAdicionar->addSeparator();
    ItemAvulso1 = PopAdicionar->addAction(s("Item Avulso"));
    ItemAvulso1->setObjectName(QStringLiteral("ItemAvulso1"));
    BtnRemover = cria<QPushButton>(grpItens, "BtnRemover");
    BtnRemover->setText(s("Remover"));
    BtnImprimirItens = cria<QPushButton>(grpItens, "BtnImprimirItens");
    BtnImprimirItens->setText(s("Imprimir itens da fatura"));
    auto* botoesItens = new QHBoxLayout;
    botoesItens->addWidget(BtnAdicionar);
    botoesItens->addWidget(BtnRemover);
    botoesItens->addStretch();
    botoesItens->addWidget(BtnImprimirItens);
    auto* lItens = new QVBoxLayout(grpItens);
    lItens->addWidget(GridItens, 3);
    lItens->addWidget(GridDet, 2);
    lItens->addLayout(botoesItens);

    // ---- totals and remarks
    EdtDescontos = CriaSomenteLeitura(this, "EdtDescontos", true);
    BtnDesconto = cria<QPushButton>(this, "BtnDesconto");
    EdtAcrescimos = CriaSomenteLeitura(this, "EdtAcrescimos", true);
    BtnAcrescimo = cria<QPushButton>(this, "BtnAcrescimo");
    for (QPushButton* b : {BtnDesconto, BtnAcrescimo}) {
        b->setText(QStringLiteral("+"));
        b->setMaximumWidth(32);
    }
    EdtSubtotal = CriaSomenteLeitura(this, "EdtSubtotal", true);
    EdtTotal = CriaSomenteLeitura(this, "EdtTotal", true);
    QFont negrito = EdtTotal->font();
    negrito.setBold(true);
    EdtTotal->setFont(negrito);
    auto* totais = new QGridLayout;
    totais->addWidget(new QLabel(s("Descontos"), this), 0, 0);
    totais->addWidget(EdtDescontos, 0, 1);
    totais->addWidget(BtnDesconto, 0, 2);
    totais->addWidget(new QLabel(s("Subtotal"), this), 0, 3);
    totais->addWidget(EdtSubtotal, 0, 4);
    totais->addWidget(new QLabel(s("Acréscimos"), this), 1, 0);
    totais->addWidget(EdtAcrescimos, 1, 1);
    totais->addWidget(BtnAcrescimo, 1, 2);
    totais->addWidget(new QLabel(s("TOTAL"), this), 1, 3);
    totais->addWidget(EdtTotal, 1, 4);
    MemoObs = cria<QPlainTextEdit>(this, "MemoObs");
    MemoObs->setMaximumHeight(70);
    LimitaPelaColuna(MemoObs, m_p.DBAUTO(), QStringLiteral("TAB_FATURA"), QStringLiteral("CM_OBS"), 500);

    btnConcluir = cria<QPushButton>(this, "btnConcluir");
    btnConcluir->setText(s("Receber"));
    BtnCancelar = cria<QPushButton>(this, "BtnCancelar");
    BtnCancelar->setText(s("Cancelar"));
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnConcluir);
    botoes->addWidget(BtnCancelar);

    auto* topo = new QHBoxLayout;
    topo->addWidget(grpFatura);
    topo->addWidget(GrpSacado, 2);
    topo->addWidget(GrpCliente, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(topo);
    layout->addWidget(grpItens, 1);
    layout->addLayout(totais);
    layout->addWidget(new QLabel(s("Observações (serão impressas)"), this));
    layout->addWidget(MemoObs);
    layout->addLayout(botoes);

    TimerAbre = cria<QTimer>(this, "TimerAbre");
    TimerAbre->setSingleShot(true);
    TimerAbre->setInterval(500);

    connect(TimerAbre, &QTimer::timeout, this, &TFrmFatura::TimerAbreTimer);
    connect(BtnAdicionar, &QPushButton::clicked, this, &TFrmFatura::BtnAdicionarClick);
    connect(EnviadosCaixa1, &QAction::triggered, this, &TFrmFatura::EnviadosCaixa1Click);
    connect(CarteiraCliente1, &QAction::triggered, this, &TFrmFatura::CarteiraCliente1Click);
    connect(ItemAvulso1, &QAction::triggered, this, &TFrmFatura::ItemAvulso1Click);
    connect(BtnRemover, &QPushButton::clicked, this, &TFrmFatura::BtnRemoverClick);
    connect(BtnImprimirItens, &QPushButton::clicked, this, &TFrmFatura::BtnImprimirItensClick);
    connect(BtnAcrescimo, &QPushButton::clicked, this, &TFrmFatura::BtnAcrescimoClick);
    connect(BtnDesconto, &QPushButton::clicked, this, &TFrmFatura::BtnDescontoClick);
    connect(BtnVerCadastro, &QPushButton::clicked, this, &TFrmFatura::BtnVerCadastroClick);
    connect(GridItens, &QTableView::clicked, this, &TFrmFatura::GridItensClick);
    connect(btnConcluir, &QPushButton::clicked, this, &TFrmFatura::btnConcluirClick);
    connect(BtnCancelar, &QPushButton::clicked, this, &TFrmFatura::BtnCancelarClick);
    connect(EdtNomeSacado, &QLineEdit::editingFinished, this, &TFrmFatura::salvaEdicoes);
    connect(EdtCnpjSacado, &QLineEdit::editingFinished, this, &TFrmFatura::salvaEdicoes);

    resize(1000, 680);
}

TFrmFatura::~TFrmFatura() = default;

void TFrmFatura::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_mostrada)
        return;
    m_mostrada = true;
    m_fatura.iCodCxa = icodCxa;
    m_fatura.iCodDiaCxa = iCodDiaCxa;
    m_fatura.bCaixaAuto = bCaixaAuto;
    m_fatura.bNovaAvulsa = bNovaAvulsa;
    const bool bLido = TentaCadastro(m_p, [this] {
        if (iCodFatura < 1 && bReceberCarteira) {
            iCodFatura = RecebeCarteira::Cria(m_p, iCodCliente, icodCxa);
            if (iCodFatura >= 1)
                m_fatura.Abre(iCodFatura);
        } else if (iCodFatura < 1)
            iCodFatura = m_fatura.Novo(bAvulsa, iCodCliente);
        else
            m_fatura.Abre(iCodFatura);
    });
    if (bReceberCarteira && iCodFatura < 1) {
        // Another station received the portfolio meanwhile: nothing was written here (a refusal
        // of the database has been told already).
        if (bLido)
            m_p.Mensagens().Aviso(s("O cliente não possui nenhuma pendência em carteira."), kAviso);
        m_podeFechar = true;
        QTimer::singleShot(0, this, [this] { reject(); });
        return;
    }
    if (m_fatura.Dados.Avulsa())
        bAvulsa = true;
    mostra();
    if (iCodFatura >= 1 && m_fatura.Dados.iCod == iCodFatura) {
        TimerAbre->start();
        if (bPedeItensCarteira) {
            bPedeItensCarteira = false;
            CarteiraCliente1Click();
        }
    }
}

void TFrmFatura::mostra()
{
    const TDadosFatura& d = m_fatura.Dados;
    EdtNumero->setText(d.iNumero > 0 ? QString::number(d.iNumero) : QString());
    EdtData->setText(d.emissao.toString(QStringLiteral("dd/MM/yyyy")));
    GrpSacado->setVisible(!d.Cadastrado());
    GrpCliente->setVisible(d.Cadastrado());
    if (d.Cadastrado()) {
        TentaCadastro(m_p, [&] {
            QSqlQuery c = Sql::Consulta(m_p.DBAUTO(),
                                        QStringLiteral("SELECT CM_RAZ_SOC, CM_CNPJ_CLI FROM TAB_CAD_CLI WHERE CM_COD_CLI = ?"),
                                        {d.iCodCli});
            const bool achou = c.next();
            EdtCliente->setText(achou ? c.value(0).toString() : QString());
            EdtCnpjCliente->setText(achou ? Texto::ColocaMascaraCPFCNPJ(c.value(1).toString()) : QString());
        });
    } else {
        EdtNomeSacado->setText(d.sNome);
        EdtCnpjSacado->setText(d.sCnpj);
    }
    EdtDescontos->setText(GradeFatura::Valor(d.iDesconto));
    EdtAcrescimos->setText(GradeFatura::Valor(d.iAcrescimo));
    EdtSubtotal->setText(GradeFatura::Valor(d.iSubTotal));
    EdtTotal->setText(GradeFatura::Valor(d.iTotal));
    if (!MemoObs->hasFocus())
        MemoObs->setPlainText(d.sObs);

    const int atual = GridItens->currentIndex().isValid() ? GridItens->currentIndex().row() : 0;
    GradeFatura::MostraItens(m_itens, m_fatura.Itens);
    if (m_itens->rowCount() > 0)
        GridItens->setCurrentIndex(m_itens->index(qMin(atual, m_itens->rowCount() - 1), 0));
    GridItens->setColumnWidth(0, 40);
    GridDet->hide();
}

void TFrmFatura::salvaEdicoes()
{
    if (!m_fatura.Dados.Existe())
        return;
    if (!m_fatura.Dados.Cadastrado() &&
        (EdtNomeSacado->text() != m_fatura.Dados.sNome || EdtCnpjSacado->text() != m_fatura.Dados.sCnpj))
        TentaCadastro(m_p, [this] { m_fatura.SalvaSacado(EdtNomeSacado->text(), EdtCnpjSacado->text()); });
    if (MemoObs->toPlainText() != m_fatura.Dados.sObs)
        TentaCadastro(m_p, [this] { m_fatura.SalvaObs(MemoObs->toPlainText()); });
}

void TFrmFatura::TimerAbreTimer()
{
    TimerAbre->stop();
    if (!bRecebendo && !bCorrigindo)
        return;
    const bool bCorrecao = bCorrigindo;
    bRecebendo = bCorrigindo = false;
    bool concluida = false;
    TentaCadastro(m_p, [&] { concluida = m_fatura.AbreRecebimento(bCorrecao); });
    if (concluida)
        fecha();
    else
        mostra();
}

// ---- adding and removing -------------------------------------------------------------------------

void TFrmFatura::BtnAdicionarClick()
{
    if (bAvulsa) {
        ItemAvulso1Click();
        return;
    }
    PopAdicionar->popup(QCursor::pos());
}

void TFrmFatura::adicionaDocumentos(bool bCarteira)
{
    salvaEdicoes();
    QString recusa;
    if (!TentaCadastro(m_p, [&] { recusa = m_fatura.RecusaAdicionar(bCarteira); }))
        return;
    if (!recusa.isEmpty()) {
        m_p.Mensagens().Aviso(recusa, kAviso);
        return;
    }
    Janelas::AbreModalEsmaecido(bCarteira ? QStringLiteral("TFrmEnviadosCarteira") : QStringLiteral("TFrmEnviadosCaixa"), m_p,
                                this, {{"iCodcli", m_fatura.Dados.iCodCli}, {"iCodFatura", m_fatura.Dados.iCod}});
    TentaCadastro(m_p, [this] {
        m_fatura.RecalcFatura();
        m_fatura.Recarrega();
    });
    mostra();
}

void TFrmFatura::EnviadosCaixa1Click()
{
    adicionaDocumentos(false);
}

void TFrmFatura::CarteiraCliente1Click()
{
    adicionaDocumentos(true);
}

void TFrmFatura::ItemAvulso1Click()
{
    // Right 237 from the menu; a loose invoice's "Adicionar" adds without it.
    const bool bSemDireito = sender() != ItemAvulso1;
    TentaCadastro(m_p, [&] {
        if (const QString recusa = m_fatura.RecusaConcluida(); !recusa.isEmpty()) {
            m_p.Mensagens().Aviso(recusa, kAviso);
            return;
        }
        ItensAvulsos::AdicionaNaFatura(m_p, this, m_fatura.Dados.iCod, bSemDireito);
        m_fatura.Recarrega();
    });
    mostra();
}

void TFrmFatura::BtnRemoverClick()
{
    const int linha = GridItens->currentIndex().isValid() ? GridItens->currentIndex().row() : -1;
    TentaCadastro(m_p, [&] { m_fatura.Remove(linha); });
    mostra();
}

void TFrmFatura::BtnImprimirItensClick()
{
    salvaEdicoes();
    TFrmDMImpItemFatura::ChamaImpressao(m_p, m_fatura.Dados.iCod, false, s("Deseja imprimir os ITENS DA FATURA?"));
}

void TFrmFatura::BtnAcrescimoClick()
{
    TentaCadastro(m_p, [this] { m_fatura.Acrescimo(); });
    mostra();
}

void TFrmFatura::BtnDescontoClick()
{
    TentaCadastro(m_p, [this] { m_fatura.Desconto(); });
    mostra();
}

void TFrmFatura::BtnVerCadastroClick()
{
    Janelas::AbreModalEsmaecido(QStringLiteral("TFrmNovoCadcli"), m_p, this, {{"iCodAbre", m_fatura.Dados.iCodCli}});
    mostra();
}

void TFrmFatura::GridItensClick(const QModelIndex& i)
{
    if (!i.isValid() || i.column() != 0)
        return;
    if (GridDet->isVisible()) {
        GridDet->hide();
        return;
    }
    mostraDetalhe(i.row());
}

void TFrmFatura::mostraDetalhe(int iLinha)
{
    if (iLinha < 0 || iLinha >= m_fatura.Itens.size())
        return;
    const QString recusa = TFatura::RecusaDetalhe(m_fatura.Itens.at(iLinha));
    if (!recusa.isEmpty()) {
        m_p.Mensagens().Aviso(recusa, kAviso);
        return;
    }
    m_det->removeRows(0, m_det->rowCount());
    TentaCadastro(m_p, [&] { GradeFatura::MostraDetalhes(m_det, m_fatura.Detalhes(iLinha)); });
    GridDet->show();
}

// ---- receiving, cancelling, closing ---------------------------------------------------------------

void TFrmFatura::btnConcluirClick()
{
    salvaEdicoes();
    TFatura::TReceber r = TFatura::TReceber::Parou;
    TentaCadastro(m_p, [&] { r = m_fatura.Receber(); });
    switch (r) {
    case TFatura::TReceber::FocaNome:
        EdtNomeSacado->setFocus();
        break;
    case TFatura::TReceber::FocaDocumento:
        EdtCnpjSacado->setText(m_fatura.Dados.sCnpj);
        EdtCnpjSacado->setFocus();
        EdtCnpjSacado->selectAll();
        break;
    case TFatura::TReceber::Concluida:
        fecha();
        return;
    case TFatura::TReceber::Aberto:
    case TFatura::TReceber::Parou:
        break;
    }
    mostra();
}

void TFrmFatura::BtnCancelarClick()
{
    salvaEdicoes();
    bool cancelada = false;
    TentaCadastro(m_p, [&] { cancelada = m_fatura.Cancelar(); });
    if (cancelada)
        fecha();
    else
        mostra();
}

void TFrmFatura::fecha()
{
    m_podeFechar = true;
    accept();
}

void TFrmFatura::AvisaSaida()
{
    m_p.Mensagens().Aviso(s("Utilize o botão: CANCELAR."), kAviso);
}
