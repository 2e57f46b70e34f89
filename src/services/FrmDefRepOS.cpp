/*
 * Runs the window in which the defect lines of one document are typed straight into a grid. Keys
 * and double clicks reach the window through event filters, and the cell editor reports Enter and
 * a full line by queued signals; the handlers then ask TDefRepOS, which decides whether the line
 * may change. Handlers that save or move on confirm the open edit first, so that the rules work on
 * what was typed. Results come back through a flag that starts false, so a call that ends before
 * setting it counts as a refusal. iCodOs has to be set before the first show, when the lines are
 * loaded.
 */
#include "services/FrmDefRepOS.h"

#include "services/FrmDMDefReportAvu.h"
#include "ui/Cadastro.h"
#include "services/Atalhos.h"
#include "ui/Controles.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

REGISTRA_JANELA(TFrmDefRepOS);

namespace {
TFrmCadastroGrade::TOpcoes opcoesFrmDefRepOS()
{
    // The window starts a line itself when shown; entering the grid must not ask again and again
    // when the document refuses.
    TFrmCadastroGrade::TOpcoes o;
    o.bNovoAoEntrarVazia = false;
    return o;
}

// True for a key that would put a character in a line. Ctrl and Alt combinations are left out, so
// shortcuts do not count as typing.
bool digitavel(const QKeyEvent* k)
{
    return !k->text().isEmpty() && k->text().at(0).isPrint()
        && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}
} // namespace

// ---- cell editor ---------------------------------------------------------------------------

QWidget* TEditorDefeito::createEditor(QWidget* pai, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const
{
    QWidget* w = QStyledItemDelegate::createEditor(pai, opcao, indice);
    // 255 is the hard limit of the editor; the shorter kTamanhoLinha is applied key by key in
    // eventFilter, so a longer stored line still opens whole.
    if (auto* e = qobject_cast<QLineEdit*>(w))
        e->setMaxLength(255); // CM_OBS_OS
    return w;
}

// Both keys are consumed here: the base delegate would otherwise handle Enter by closing the
// editor itself, and the character would go into the full line as well as the new one.
bool TEditorDefeito::eventFilter(QObject* objeto, QEvent* evento)
{
    auto* editor = qobject_cast<QLineEdit*>(objeto);
    if (editor && evento->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(evento);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            emit Enter();
            return true;
        }
        // With text selected the key replaces it and the line does not grow, so it passes. At 100
        // characters with no selection, typing "a" emits LinhaCheia("a") instead.
        if (digitavel(k) && !editor->hasSelectedText() && editor->text().size() >= TDefRepOS::kTamanhoLinha) {
            emit LinhaCheia(k->text());
            return true;
        }
    }
    return QStyledItemDelegate::eventFilter(objeto, evento);
}

// ---- window --------------------------------------------------------------------------------

TFrmDefRepOS::TFrmDefRepOS(TDMPrincipal& principal, QWidget* parent)
    : TFrmDefRepOS(principal, std::make_unique<TDefRepOS>(principal), parent)
{
}

// The base class needs the Cadastro before the members exist, so the public constructor builds the
// TDefRepOS first and m_logica takes it over afterwards.
TFrmDefRepOS::TFrmDefRepOS(TDMPrincipal& principal, std::unique_ptr<TDefRepOS> logica, QWidget* parent)
    : TFrmCadastroGrade(principal, logica->Cadastro(), {{s("CM_OBS_OS"), s("Defeito")}}, opcoesFrmDefRepOS(), parent),
      m_logica(std::move(logica))
{
    setObjectName(s("FrmDefRepOS"));
    setWindowTitle(s("DEFEITOS REPORTADOS"));
    BtnImpressao = cria<QPushButton>(this, "BtnImpressao");
    BtnImpressao->setText(s("Impressão"));
    BtnImpressao->setAutoDefault(false);
    if (auto* lay = qobject_cast<QBoxLayout*>(layout()))
        lay->addWidget(BtnImpressao, 0, Qt::AlignRight);

    auto* editor = new TEditorDefeito(Grade);
    Grade->setItemDelegate(editor);
    // Queued: the editor that reported the key is closed before the line changes.
    connect(editor, &TEditorDefeito::Enter, this, &TFrmDefRepOS::GradeEnter, Qt::QueuedConnection);
    connect(editor, &TEditorDefeito::LinhaCheia, this, &TFrmDefRepOS::GradeLinhaCheia, Qt::QueuedConnection);
    // Keys arrive at the grid itself but mouse events at its viewport, so both are filtered.
    Grade->installEventFilter(this);
    Grade->viewport()->installEventFilter(this);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(s("PopupMenu1"));
    Excluirlinha1 = PopupMenu1->addAction(s("Excluir linha"));
    Excluirlinha1->setObjectName(s("Excluirlinha1"));
    connect(Excluirlinha1, &QAction::triggered, this, &TFrmDefRepOS::Excluirlinha1Click);
    Grade->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Grade, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu1->popup(Grade->viewport()->mapToGlobal(p)); });

    LigaAtalhos(this, {{Qt::Key_F6, BtnNovo}, {Qt::Key_F7, BtnSalvar}, {Qt::Key_F9, BtnImpressao}});
    connect(BtnImpressao, &QPushButton::clicked, this, &TFrmDefRepOS::BtnImpressaoClick);
    resize(640, 420);
}

void TFrmDefRepOS::showEvent(QShowEvent* e)
{
    TFrmCadastroGrade::showEvent(e);
    if (m_abriu)
        return;
    // Set before loading, so a show event that comes during or after Abre does not load again.
    m_abriu = true;
    Tenta([this] { m_logica->Abre(iCodOs); });
    if (m_cad.Pendente())
        editaAtual();
}

void TFrmDefRepOS::editaAtual()
{
    const QModelIndex i = Modelo->index(m_cad.Atual(), 0);
    if (!i.isValid())
        return;
    Grade->setCurrentIndex(i);
    Grade->setFocus();
    Grade->edit(i);
}

bool TFrmDefRepOS::eventFilter(QObject* objeto, QEvent* evento)
{
    // Typing on a stored line, or into the empty list, asks the document first.
    const bool tecla = objeto == Grade && evento->type() == QEvent::KeyPress
        && (digitavel(static_cast<QKeyEvent*>(evento)) || static_cast<QKeyEvent*>(evento)->key() == Qt::Key_F2);
    const bool duploClique = objeto == Grade->viewport() && evento->type() == QEvent::MouseButtonDblClick;
    // A line already being typed goes through without another question. Otherwise an empty list
    // asks for a new line and a filled one for an edit; a refusal swallows the key or click, so no
    // editor opens.
    if ((tecla || duploClique) && !m_cad.Pendente()) {
        bool ok = false;
        Tenta([&] { ok = m_cad.Vazio() ? m_logica->Novo() : m_logica->Edita(); });
        if (!ok)
            return true;
        if (m_cad.Estado() == TEstadoCadastro::Inserindo)
            editaAtual();
    }
    return TFrmCadastroGrade::eventFilter(objeto, evento);
}

void TFrmDefRepOS::GradeEnter()
{
    Grade->ConfirmaEdicao();
    bool ok = false;
    Tenta([&] { ok = m_logica->Enter(); });
    if (ok)
        editaAtual();
    else
        FocaRecusa();
}

void TFrmDefRepOS::GradeLinhaCheia(const QString& texto)
{
    GradeEnter();
    // Without a line being inserted there is nowhere for the key to go, and it is dropped.
    if (m_cad.Estado() != TEstadoCadastro::Inserindo)
        return;
    // editaAtual normally leaves an editor open on the new line; failing that, the text is written
    // to the field directly.
    if (auto* editor = qobject_cast<QLineEdit*>(Grade->indexWidget(Grade->currentIndex())))
        editor->insert(texto);
    else
        m_cad.DefineValor(s("CM_OBS_OS"), texto);
}

void TFrmDefRepOS::BtnNovoClick()
{
    bool ok = false;
    Tenta([&] { ok = m_logica->PodeAlterarOS(iCodOs); });
    if (ok)
        TFrmCadastroGrade::BtnNovoClick();
}

void TFrmDefRepOS::BtnSalvarClick()
{
    Grade->ConfirmaEdicao();
    bool ok = false;
    Tenta([&] { ok = m_logica->Salva(); });
    if (!ok)
        FocaRecusa();
}

void TFrmDefRepOS::BtnExcluirClick()
{
    Tenta([this] { m_logica->Exclui(); });
}

void TFrmDefRepOS::Excluirlinha1Click()
{
    Grade->ConfirmaEdicao();
    Tenta([this] { m_logica->ExcluiLinha(); });
}

void TFrmDefRepOS::BtnImpressaoClick()
{
    Grade->ConfirmaEdicao();
    bool ok = false;
    TFolhaDefeito folha;
    // The sheet's data is taken after a successful save, so a refused line stops the preview.
    Tenta([&] {
        ok = m_logica->Salva();
        if (ok)
            folha = m_logica->Folha();
    });
    if (!ok) {
        FocaRecusa();
        return;
    }
    sTipoImpressao = s("Imprimir");
    TFrmDMDefReportAvu modulo(m_p);
    modulo.iCodOs = iCodOs;
    modulo.sCqrlOS = folha.sCqrlOS;
    modulo.sTel = folha.sTel;
    modulo.snomcli = folha.snomcli;
    modulo.sTipoImp = folha.sTipoImp;
    bool feito = false;
    Tenta([&] { feito = modulo.Visualiza(this); });
    // A preview that did not happen and left no error text ends silently.
    if (!feito && !modulo.Erro().isEmpty())
        m_p.Mensagens().Erro(modulo.Erro());
}

void TFrmDefRepOS::reject()
{
    // Confirmed before DescartaVazia, so a line whose text is still in the editor is not judged
    // empty.
    Grade->ConfirmaEdicao();
    m_logica->DescartaVazia();
    TFrmCadastroGrade::reject();
}
