#include "pickers/FrmLoccli.h"

#include "pickers/FrmLocCliDigital.h"
#include "pickers/LocCli.h"
#include "database/ErroBanco.h"
#include "ui/Controles.h"
#include "context/DMPrincipal.h"
#include "ui/Editores.h"
#include "context/Escolha.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQueryModel>
#include <QTableView>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmLoccli);

QTableView* Localizador::Grade(QWidget* pai, const char* nome, QAbstractItemModel* modelo)
{
    auto* g = cria<QTableView>(pai, nome);
    g->setModel(modelo);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->verticalHeader()->hide();
    return g;
}

bool Localizador::TeclaEnter(QEvent* e)
{
    if (e->type() != QEvent::KeyPress)
        return false;
    const int k = static_cast<QKeyEvent*>(e)->key();
    return k == Qt::Key_Return || k == Qt::Key_Enter;
}

TFrmLoccli::TFrmLoccli(TDMPrincipal& principal, QWidget* parent, ILeitorDigital* leitorDigital)
    : QDialog(parent), leitor(leitorDigital ? leitorDigital : TLocCli::LeitorDoPC(principal)), m_p(principal)
{
    setObjectName(QStringLiteral("FrmLoccli"));
    setWindowTitle(QStringLiteral("LOCALIZAR CLIENTE"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    auto* lay = new QVBoxLayout(this);

    auto* caixas = new QGridLayout;
    EdtCod = cria<QLineEdit>(this, "EdtCod");
    EdtPesq = cria<QLineEdit>(this, "EdtPesq");
    EdtPesq->setValidator(new TValidadorMaiusculas(EdtPesq));
    EdtCPF = cria<QLineEdit>(this, "EdtCPF");
    caixas->addWidget(new QLabel(QStringLiteral("Código:"), this), 0, 0);
    caixas->addWidget(new QLabel(QStringLiteral("Nome / Fantasia:"), this), 0, 1);
    caixas->addWidget(new QLabel(QStringLiteral("CNPJ/CPF:"), this), 0, 2);
    caixas->addWidget(EdtCod, 1, 0);
    caixas->addWidget(EdtPesq, 1, 1);
    caixas->addWidget(EdtCPF, 1, 2);
    caixas->setColumnStretch(1, 3);
    caixas->setColumnStretch(2, 1);
    lay->addLayout(caixas);

    auto* opcoes = new QHBoxLayout;
    RdbTem = cria<QRadioButton>(this, "RdbTem");
    RdbTem->setText(QStringLiteral("Tem"));
    RdbTem->setChecked(true);
    RdbComecaCom = cria<QRadioButton>(this, "RdbComecaCom");
    RdbComecaCom->setText(QStringLiteral("Começa com"));
    ChkInativos = cria<QCheckBox>(this, "ChkInativos");
    ChkInativos->setText(QStringLiteral("Mostrar inativos"));
    opcoes->addWidget(RdbTem);
    opcoes->addWidget(RdbComecaCom);
    opcoes->addSpacing(20);
    opcoes->addWidget(ChkInativos);
    opcoes->addStretch();
    lay->addLayout(opcoes);

    QryCli = new QSqlQueryModel(this);
    QryCli->setObjectName(QStringLiteral("QryCli"));
    DbGridCli = Localizador::Grade(this, "DbGridCli", QryCli);
    DbGridCli->horizontalHeader()->setStretchLastSection(true);
    lay->addWidget(DbGridCli, 1);

    auto* botoes = new QHBoxLayout;
    BtnDigital = cria<QPushButton>(this, "BtnDigital");
    BtnDigital->setText(QStringLiteral("Busca pela Digital"));
    BtnSelecionar = cria<QPushButton>(this, "BtnSelecionar");
    BtnSelecionar->setText(QStringLiteral("Selecionar"));
    for (QPushButton* b : {BtnDigital, BtnSelecionar})
        b->setAutoDefault(false);
    botoes->addWidget(BtnDigital);
    botoes->addStretch();
    botoes->addWidget(BtnSelecionar);
    lay->addLayout(botoes);
    resize(760, 460);

    // The code box is not emptied by the others' typing signals: each box's own typing empties
    // the other two and searches once.
    connect(EdtCod, &QLineEdit::textEdited, this, &TFrmLoccli::Pesquisa);
    connect(EdtPesq, &QLineEdit::textEdited, this, &TFrmLoccli::EdtPesqKeyPress);
    connect(EdtCPF, &QLineEdit::textEdited, this, &TFrmLoccli::EdtCPFKeyPress);
    connect(RdbTem, &QRadioButton::clicked, this, &TFrmLoccli::Pesquisa);
    connect(RdbComecaCom, &QRadioButton::clicked, this, &TFrmLoccli::Pesquisa);
    connect(ChkInativos, &QCheckBox::clicked, this, &TFrmLoccli::Pesquisa);
    connect(DbGridCli, &QTableView::doubleClicked, this, &TFrmLoccli::DbGridCliDblClick);
    connect(BtnSelecionar, &QPushButton::clicked, this, &TFrmLoccli::BtnSelecionarClick);
    connect(BtnDigital, &QPushButton::clicked, this, &TFrmLoccli::BtnDigitalClick);
    for (QWidget* w : {static_cast<QWidget*>(EdtCod), static_cast<QWidget*>(EdtPesq), static_cast<QWidget*>(EdtCPF),
                       static_cast<QWidget*>(DbGridCli)})
        w->installEventFilter(this);
}

void TFrmLoccli::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_aberto)
        return;
    m_aberto = true;
    try {
        TLocCli(m_p).Abertura(*QryCli);
    } catch (const TErroBanco& erro) {
        m_p.Mensagens().Erro(erro.Mensagem());
    }
    if (QryCli->rowCount() > 0)
        DbGridCli->selectRow(0);
    EdtPesq->setFocus();
}

void TFrmLoccli::Pesquisa()
{
    TLocCli::TFiltro f;
    f.sCod = EdtCod->text();
    f.sNome = EdtPesq->text();
    f.sCPF = EdtCPF->text();
    f.modo = RdbComecaCom->isChecked() ? TLocCli::TModo::ComecaCom : TLocCli::TModo::Tem;
    f.bInativos = ChkInativos->isChecked();
    f.bBalcao = bBalcao;
    // With a code typed the name box goes, so the box shows what is searched.
    if (TLocCli::Criterio(f) == TLocCli::TCriterio::Codigo && !EdtPesq->text().isEmpty()) {
        EdtPesq->clear();
        f.sNome.clear();
    }
    try {
        TLocCli(m_p).Pesquisa(f, *QryCli);
    } catch (const TErroBanco& erro) {
        m_p.Mensagens().Erro(erro.Mensagem());
        return;
    }
    if (QryCli->rowCount() > 0)
        DbGridCli->selectRow(0);
}

void TFrmLoccli::EdtCodEnter()
{
    EdtPesq->clear();
    EdtCPF->clear();
    Pesquisa();
}

void TFrmLoccli::EdtPesqKeyPress()
{
    EdtCod->clear();
    EdtCPF->clear();
    Pesquisa();
}

void TFrmLoccli::EdtCPFKeyPress()
{
    EdtCod->clear();
    EdtPesq->clear();
    Pesquisa();
}

bool TFrmLoccli::eventFilter(QObject* o, QEvent* e)
{
    if (o == EdtCod && e->type() == QEvent::FocusIn)
        EdtCodEnter();
    if ((o == EdtCod || o == EdtPesq || o == EdtCPF) && e->type() == QEvent::MouseButtonRelease) {
        static_cast<QLineEdit*>(o)->selectAll();
        return true;
    }
    // Enter in a search box or in the grid takes the row under the cursor, as a double click
    // does: what was typed has already put the first one found there.
    if (Localizador::TeclaEnter(e) && (o == DbGridCli || o == EdtCod || o == EdtPesq || o == EdtCPF)) {
        escolhe(false);
        return true;
    }
    return QDialog::eventFilter(o, e);
}

QVariant TFrmLoccli::Escolha() const
{
    return Janelas::Variante(m_escolha);
}

bool TFrmLoccli::escolhe(bool bAvisa)
{
    const QModelIndex atual = DbGridCli->currentIndex();
    const std::optional<TClienteBusca> c = TLocCli(m_p).Seleciona(*QryCli, atual.isValid() ? atual.row() : -1, bAvisa);
    if (!c)
        return false;
    m_escolha = c;
    accept();
    return true;
}

void TFrmLoccli::DbGridCliDblClick()
{
    escolhe(false);
}

void TFrmLoccli::BtnSelecionarClick()
{
    escolhe(true);
}

void TFrmLoccli::BtnDigitalClick()
{
    if (!TLocCli::TemLeitora(leitor)) {
        m_p.Mensagens().Aviso(QStringLiteral("Leitora biométrica não encontrada."), QStringLiteral("Aviso"));
        return;
    }
    std::optional<TClienteBusca> c;
    {
        TFrmLocCliDigital frm(m_p, this, leitor);
        const int r = frm.exec();
        c = ClienteBusca::DaResposta(Janelas::TResposta(r, frm.Escolha()));
    }
    // The customer the fingerprint window found is this finder's choice.
    if (!c)
        return;
    m_escolha = c;
    accept();
}
