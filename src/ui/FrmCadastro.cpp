#include "ui/FrmCadastro.h"

#include "ui/Cadastro.h"
#include "ui/Controles.h"
#include "context/DMPrincipal.h"
#include "ui/Grades.h"
#include "core/Mensagens.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

// ---- model ---------------------------------------------------------------------------------

TModeloCadastro::TModeloCadastro(TCadastro& cadastro, QList<TColunaCadastro> colunas, QObject* parent)
    : QAbstractTableModel(parent), m_cad(cadastro), m_colunas(std::move(colunas))
{
    connect(&m_cad, &TCadastro::LinhasMudaram, this, [this] {
        beginResetModel();
        endResetModel();
    });
    connect(&m_cad, &TCadastro::ValorMudou, this, [this](int linha) {
        if (linha >= 0 && linha < rowCount())
            emit dataChanged(index(linha, 0), index(linha, columnCount() - 1));
    });
}

int TModeloCadastro::rowCount(const QModelIndex& pai) const
{
    return pai.isValid() ? 0 : m_cad.Quantidade();
}

int TModeloCadastro::columnCount(const QModelIndex& pai) const
{
    return pai.isValid() ? 0 : m_colunas.size();
}

QVariant TModeloCadastro::data(const QModelIndex& indice, int papel) const
{
    if (indice.isValid() && papel == PapelValor)
        return m_cad.ValorEm(indice.row(), m_colunas.at(indice.column()).campo);
    if (!indice.isValid() || (papel != Qt::DisplayRole && papel != Qt::EditRole))
        return {};
    return m_cad.ValorEm(indice.row(), m_colunas.at(indice.column()).campo).toString();
}

bool TModeloCadastro::setData(const QModelIndex& indice, const QVariant& valor, int papel)
{
    if (!indice.isValid() || papel != Qt::EditRole)
        return false;
    if (indice.row() != m_cad.Atual() && !m_cad.Posiciona(indice.row()))
        return false;
    // A cell left as it was changes nothing (and starts no edit).
    if (m_cad.Valor(m_colunas.at(indice.column()).campo).toString() == valor.toString())
        return true;
    return m_cad.DefineValor(m_colunas.at(indice.column()).campo, valor);
}

Qt::ItemFlags TModeloCadastro::flags(const QModelIndex& indice) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(indice);
    if (indice.isValid() && m_cad.Editavel(indice.row()))
        f |= Qt::ItemIsEditable;
    return f;
}

QVariant TModeloCadastro::headerData(int secao, Qt::Orientation o, int papel) const
{
    if (o == Qt::Horizontal && papel == Qt::DisplayRole && secao >= 0 && secao < m_colunas.size())
        return m_colunas.at(secao).titulo;
    return QAbstractTableModel::headerData(secao, o, papel);
}

int TModeloCadastro::ColunaDe(const QString& campo) const
{
    for (int i = 0; i < m_colunas.size(); ++i)
        if (m_colunas.at(i).campo.compare(campo, Qt::CaseInsensitive) == 0)
            return i;
    return 0;
}

// ---- grid ----------------------------------------------------------------------------------

TGradeCadastro::TGradeCadastro(QWidget* parent) : QTableView(parent)
{
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    verticalHeader()->hide();
    horizontalHeader()->setStretchLastSection(true);
}

void TGradeCadastro::setModel(QAbstractItemModel* modelo)
{
    QTableView::setModel(modelo);
    LarguraPelosTitulos(this);
}

void TGradeCadastro::ConfirmaEdicao()
{
    if (state() != QAbstractItemView::EditingState)
        return;
    QWidget* editor = QApplication::focusWidget();
    if (!editor || !viewport()->isAncestorOf(editor)) {
        // Offscreen or after a focus change: the editor of the current cell.
        editor = indexWidget(currentIndex());
        for (QWidget* w : viewport()->findChildren<QWidget*>())
            if (!editor && w->isVisible() && w->parentWidget() == viewport())
                editor = w;
    }
    if (editor) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

void TGradeCadastro::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Down && bNovoNaSetaAbaixo && model()
        && (model()->rowCount() == 0 || currentIndex().row() == model()->rowCount() - 1)) {
        emit PedeNovo();
        return;
    }
    QTableView::keyPressEvent(e);
}

void TGradeCadastro::focusInEvent(QFocusEvent* e)
{
    QTableView::focusInEvent(e);
    if (bNovoAoEntrarVazia && model() && model()->rowCount() == 0)
        emit PedeNovo();
}

// ---- cells ---------------------------------------------------------------------------------

QWidget* TDelegadoCadastro::createEditor(QWidget* pai, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const
{
    QWidget* editor = QStyledItemDelegate::createEditor(pai, opcao, indice);
    const auto* modelo = qobject_cast<const TModeloCadastro*>(indice.model());
    if (auto* caixa = qobject_cast<QLineEdit*>(editor); caixa && modelo)
        LimitaPelaColuna(caixa, m_p.DBAUTO(), m_cad.Definicao().sTabela, modelo->CampoDa(indice.column()));
    return editor;
}

// ---- window --------------------------------------------------------------------------------

TFrmCadastroGrade::TFrmCadastroGrade(TDMPrincipal& principal, TCadastro& cadastro, const QList<TColunaCadastro>& colunas,
                                     const TOpcoes& opcoes, QWidget* parent)
    : QDialog(parent), m_p(principal), m_cad(cadastro)
{
    m_p.LigaPrevineFormHide(this);
    Grade = cria<TGradeCadastro>(this, "Grade");
    Grade->bNovoNaSetaAbaixo = opcoes.bNovoNaSetaAbaixo;
    Grade->bNovoAoEntrarVazia = opcoes.bNovoAoEntrarVazia;
    Modelo = new TModeloCadastro(m_cad, colunas, this);
    Modelo->setObjectName(QStringLiteral("Modelo"));
    Grade->setModel(Modelo);
    Grade->setItemDelegate(new TDelegadoCadastro(m_p, m_cad, Grade));
    // The notices of a value a column cannot keep name it by its title.
    for (const TColunaCadastro& c : colunas)
        m_cad.Rotulo(c.campo, c.titulo);

    BtnNovo = new QPushButton(QStringLiteral("Novo"), this);
    BtnNovo->setObjectName(QStringLiteral("BtnNovo"));
    BtnSalvar = new QPushButton(QStringLiteral("Salvar"), this);
    BtnSalvar->setObjectName(QStringLiteral("BtnSalvar"));
    BtnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    BtnCancelar->setObjectName(QStringLiteral("BtnCancelar"));
    auto* botoes = new QHBoxLayout;
    LinhaBotoes = botoes;
    botoes->addWidget(BtnNovo);
    botoes->addWidget(BtnSalvar);
    botoes->addWidget(BtnCancelar);
    if (opcoes.bExcluir) {
        BtnExcluir = new QPushButton(QStringLiteral("Excluir"), this);
        BtnExcluir->setObjectName(QStringLiteral("BtnExcluir"));
        botoes->addWidget(BtnExcluir);
        connect(BtnExcluir, &QPushButton::clicked, this, &TFrmCadastroGrade::BtnExcluirClick);
    }
    if (!opcoes.bExcluir || opcoes.bFechar) {
        BtnFechar = new QPushButton(QStringLiteral("Fechar"), this);
        BtnFechar->setObjectName(QStringLiteral("BtnFechar"));
        botoes->addWidget(BtnFechar);
        connect(BtnFechar, &QPushButton::clicked, this, &TFrmCadastroGrade::BtnFecharClick);
    }
    botoes->addStretch(1);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(Grade, 1);
    lay->addLayout(botoes);
    resize(520, 420);
    // Enter belongs to the cell it is typed in, never to a button.
    for (QPushButton* b : findChildren<QPushButton*>())
        b->setAutoDefault(false);

    connect(BtnNovo, &QPushButton::clicked, this, &TFrmCadastroGrade::BtnNovoClick);
    connect(BtnSalvar, &QPushButton::clicked, this, &TFrmCadastroGrade::BtnSalvarClick);
    connect(BtnCancelar, &QPushButton::clicked, this, &TFrmCadastroGrade::BtnCancelarClick);
    connect(Grade, &TGradeCadastro::PedeNovo, this, &TFrmCadastroGrade::BtnNovoClick);
    connect(&m_cad, &TCadastro::EstadoMudou, this, [this] {
        AjustaBotoes();
        MostraAtual();
    });
    connect(&m_cad, &TCadastro::LinhasMudaram, this, [this] { MostraAtual(); });
    connect(Grade->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& atual) {
        if (m_sincronizando || !atual.isValid() || atual.row() == m_cad.Atual())
            return;
        bool ok = false;
        Tenta([&] { ok = m_cad.Posiciona(atual.row()); });
        if (!ok)
            FocaRecusa();
    });
    AjustaBotoes();
}

bool TFrmCadastroGrade::Tenta(const std::function<void()>& acao)
{
    return TentaCadastro(m_p, acao);
}

bool TFrmCadastroGrade::Abre()
{
    return Tenta([this] { m_cad.Abre(); });
}

void TFrmCadastroGrade::AjustaBotoes()
{
    const bool pendente = m_cad.Pendente();
    BtnNovo->setEnabled(!pendente);
    if (BtnExcluir)
        BtnExcluir->setEnabled(!pendente);
    BtnSalvar->setEnabled(pendente);
    BtnCancelar->setEnabled(pendente);
}

void TFrmCadastroGrade::MostraAtual()
{
    // The grid's current cell follows the register's current row; the model may have been reset.
    // A selection model made anew by setModel would lose the connection above, so it is kept.
    if (m_sincronizando)
        return;
    m_sincronizando = true;
    const int linha = m_cad.Atual();
    if (linha >= 0 && linha < Modelo->rowCount()) {
        const int coluna = Grade->currentIndex().isValid() ? Grade->currentIndex().column() : 0;
        if (Grade->currentIndex().row() != linha)
            Grade->setCurrentIndex(Modelo->index(linha, coluna));
    }
    m_sincronizando = false;
}

void TFrmCadastroGrade::FocaRecusa()
{
    MostraAtual();
    const int linha = m_cad.Atual();
    if (linha < 0)
        return;
    m_sincronizando = true;
    Grade->setCurrentIndex(Modelo->index(linha, Modelo->ColunaDe(m_cad.CampoRecusado())));
    m_sincronizando = false;
    Grade->setFocus();
}

void TFrmCadastroGrade::BtnNovoClick()
{
    Grade->ConfirmaEdicao();
    bool ok = false;
    Tenta([&] { ok = m_cad.Novo(); });
    if (!ok) {
        FocaRecusa();
        return;
    }
    MostraAtual();
    // The cursor goes to the first column of the new row, ready for typing.
    const QModelIndex i = Modelo->index(m_cad.Atual(), 0);
    m_sincronizando = true;
    Grade->setCurrentIndex(i);
    m_sincronizando = false;
    Grade->setFocus();
    Grade->edit(i);
}

void TFrmCadastroGrade::BtnSalvarClick()
{
    Grade->ConfirmaEdicao();
    bool ok = false;
    Tenta([&] { ok = m_cad.Salva(); });
    if (!ok)
        FocaRecusa();
}

void TFrmCadastroGrade::BtnCancelarClick()
{
    Grade->ConfirmaEdicao();
    m_cad.Cancela();
}

void TFrmCadastroGrade::BtnExcluirClick()
{
    Tenta([&] { m_cad.Exclui(); });
}

void TFrmCadastroGrade::BtnFecharClick()
{
    reject();
}

bool TFrmCadastroGrade::PodeFechar()
{
    Grade->ConfirmaEdicao();
    bool fecha = false;
    Tenta([&] { fecha = m_cad.Fecha(); });
    if (!fecha)
        FocaRecusa();
    return fecha;
}

void TFrmCadastroGrade::reject()
{
    if (PodeFechar())
        QDialog::reject();
}
