#include "invoicing/FrmAddItemAvulso.h"

#include "database/ErroBanco.h"
#include "ui/Controles.h"
#include "context/DMPrincipal.h"
#include "ui/Editores.h"
#include "ui/Grades.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmAddItemAvulso);

TFrmAddItemAvulso::TFrmAddItemAvulso(TDMPrincipal& principal, QWidget* parent)
    : QDialog(parent), m_p(principal), m_logica(principal)
{
    setObjectName(QStringLiteral("FrmAddItemAvulso"));
    setWindowTitle(s("ADICIONAR ITEM AVULSO"));
    setWindowFlag(Qt::WindowStaysOnTopHint);

    GrpPesquisar = cria<QGroupBox>(this, "GrpPesquisar");
    GrpPesquisar->setTitle(s("PESQUISAR"));
    EdtPesquisa = cria<QLineEdit>(GrpPesquisar, "EdtPesquisa");
    EdtPesquisa->setValidator(new TValidadorMaiusculas(EdtPesquisa));
    auto* lp = new QHBoxLayout(GrpPesquisar);
    lp->addWidget(EdtPesquisa);

    DbGrid1 = cria<QTableView>(this, "DbGrid1");
    m_modelo = new QStandardItemModel(0, 2, this);
    m_modelo->setHorizontalHeaderLabels({s("Item"), s("Valor")});
    DbGrid1->setModel(m_modelo);
    DbGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DbGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DbGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DbGrid1->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    DbGrid1->verticalHeader()->hide();
    DbGrid1->installEventFilter(this);
    EdtPesquisa->installEventFilter(this);

    LblDica = cria<QLabel>(this, "LblDica");
    LblDica->setText(s("- Duplo clique ou ENTER para selecionar um item avulso"));
    BtnSelecionar = cria<QPushButton>(this, "BtnSelecionar");
    BtnSelecionar->setText(s("Selecionar"));
    BtnSelecionar->setAutoDefault(false);
    BtnCadastro = cria<QPushButton>(this, "BtnCadastro");
    BtnCadastro->setText(s("Cadastro de Itens"));
    BtnCadastro->setAutoDefault(false);

    auto* botoes = new QHBoxLayout;
    botoes->addWidget(LblDica, 1);
    botoes->addWidget(BtnCadastro);
    botoes->addWidget(BtnSelecionar);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(GrpPesquisar);
    lay->addWidget(DbGrid1, 1);
    lay->addLayout(botoes);

    connect(BtnSelecionar, &QPushButton::clicked, this, &TFrmAddItemAvulso::BtnSelecionarClick);
    connect(BtnCadastro, &QPushButton::clicked, this, &TFrmAddItemAvulso::BtnCadastroClick);
    connect(DbGrid1, &QTableView::doubleClicked, this, &TFrmAddItemAvulso::BtnSelecionarClick);
    m_p.LigaPrevineFormHide(this);
    resize(600, 420);
}

void TFrmAddItemAvulso::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    FormShow();
}

void TFrmAddItemAvulso::FormShow()
{
    carrega();
    EdtPesquisa->setFocus();
}

void TFrmAddItemAvulso::carrega()
{
    try {
        m_logica.Abre(EdtPesquisa->text());
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem());
    }
    m_modelo->removeRows(0, m_modelo->rowCount());
    for (const auto& item : m_logica.Itens()) {
        auto* valor = new QStandardItem(item.dValor.Texto());
        valor->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_modelo->appendRow({new QStandardItem(item.sDescricao), valor});
    }
    if (m_modelo->rowCount() > 0)
        DbGrid1->selectRow(0);
}

void TFrmAddItemAvulso::EdtPesquisaEnter()
{
    carrega();
    if (m_modelo->rowCount() > 0)
        DbGrid1->setFocus();
}

void TFrmAddItemAvulso::BtnSelecionarClick()
{
    const int linha = DbGrid1->currentIndex().isValid() ? DbGrid1->currentIndex().row() : 0;
    if (m_logica.Seleciona(linha))
        accept();
}

void TFrmAddItemAvulso::BtnCadastroClick()
{
    Janelas::AbreModalEsmaecido(QStringLiteral("TFrmCadItemAvulso"), m_p, this);
    carrega();
}

bool TFrmAddItemAvulso::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(e)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            if (o == EdtPesquisa)
                EdtPesquisaEnter();
            else if (o == DbGrid1)
                BtnSelecionarClick();
            else
                return QDialog::eventFilter(o, e);
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}
