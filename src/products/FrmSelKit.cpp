/*
 * Lists kits in a tree, shows the items of a kit when its node is opened and hands back the code
 * of the kit picked. Filtra rebuilds the top-level nodes from the search text and the match mode,
 * storing the kit code on each node, and carregaItens uses that code to fill the children on
 * expansion. The button, a double click and Enter on the tree meet in BtnSelecionarClick, which
 * keeps the code for Escolha and accepts the dialog.
 */
#include "products/FrmSelKit.h"

#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "pickers/AddKit.h"
#include "products/MontKit.h"
#include "context/DMPrincipal.h"
#include "context/Escolha.h"
#include "context/Janelas.h"
#include "ui/Controles.h"
#include "ui/Editores.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmSelKit);

namespace {
// Role that holds the kit code, in column 0 of the top-level nodes. Item lines do not carry it, so
// code starting from one must climb to its kit first.
constexpr int kPapelKitSelKit = Qt::UserRole;
}

TFrmSelKit::TFrmSelKit(TDMPrincipal& principal, QWidget* parent) : QDialog(parent), m_p(principal)
{
    setObjectName(QStringLiteral("FrmSelKit"));
    setWindowTitle(QStringLiteral("SELECIONE O KIT"));
    EdtPesquisa = cria<QLineEdit>(this, "EdtPesquisa");
    EdtPesquisa->setValidator(new TValidadorMaiusculas(EdtPesquisa));
    RadTem = cria<QRadioButton>(this, "RadTem");
    RadTem->setText(QStringLiteral("Tem"));
    RadTem->setChecked(true);
    RadComeca = cria<QRadioButton>(this, "RadComeca");
    RadComeca->setText(s("Começa com"));
    DbGridKit = cria<QTreeWidget>(this, "DbGridKit");
    DbGridKit->setHeaderLabels({QStringLiteral("Itens"), QStringLiteral("Kit"), s("Observações")});
    DbGridKit->setColumnWidth(0, 90);
    DbGridKit->setColumnWidth(1, 280);
    DbGridKit->setRootIsDecorated(true);
    // Lets eventFilter see Enter before the tree acts on it.
    DbGridKit->installEventFilter(this);
    BtnSelecionar = CriaBotao(this, "BtnSelecionar", QStringLiteral("Selecionar KIT"));

    auto* pesquisa = new QHBoxLayout;
    pesquisa->addWidget(new QLabel(QStringLiteral("Pesquisa:"), this));
    pesquisa->addWidget(EdtPesquisa, 1);
    pesquisa->addWidget(RadTem);
    pesquisa->addWidget(RadComeca);
    auto* baixo = new QHBoxLayout;
    baixo->addWidget(BtnSelecionar);
    baixo->addWidget(new QLabel(QStringLiteral("De um duplo clique ou tecle ENTER sobre um KIT para selecioná-lo."), this), 1);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(pesquisa);
    lay->addWidget(DbGridKit, 1);
    lay->addLayout(baixo);
    resize(720, 460);

    connect(EdtPesquisa, &QLineEdit::textChanged, this, &TFrmSelKit::Filtra);
    connect(EdtPesquisa, &QLineEdit::returnPressed, this, [this] { DbGridKit->setFocus(); });
    // clicked rather than toggled: changing the mode toggles both buttons and would search twice.
    connect(RadTem, &QRadioButton::clicked, this, &TFrmSelKit::Filtra);
    connect(RadComeca, &QRadioButton::clicked, this, &TFrmSelKit::Filtra);
    connect(BtnSelecionar, &QPushButton::clicked, this, &TFrmSelKit::BtnSelecionarClick);
    connect(DbGridKit, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem*, int) { BtnSelecionarClick(); });
    // The items are read again each time a kit is opened.
    connect(DbGridKit, &QTreeWidget::itemExpanded, this, &TFrmSelKit::carregaItens);
    Filtra();
}

// The kits are read before the tree is touched, so after a database error the previous list is
// still there to pick from.
void TFrmSelKit::Filtra()
{
    QList<TKit> kits;
    try {
        kits = TMontKit::Lista(m_p, EdtPesquisa->text(), RadComeca->isChecked());
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem(), QStringLiteral("ERRO"));
        return;
    }
    // Also deletes the item lines already loaded under the old nodes.
    DbGridKit->clear();
    for (const TKit& k : kits) {
        auto* item = new QTreeWidgetItem(DbGridKit, {QString(), k.sNome, k.sObs});
        item->setData(0, kPapelKitSelKit, k.iCodKit);
        // A new node has no children, and by default the tree would draw no expander for it;
        // without one the user could not click it open to load the items.
        item->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    }
    if (DbGridKit->topLevelItemCount() > 0)
        DbGridKit->setCurrentItem(DbGridKit->topLevelItem(0));
}

// Acts on kit nodes alone; a null pointer or an item line is ignored.
void TFrmSelKit::carregaItens(QTreeWidgetItem* kit)
{
    if (!kit || kit->parent())
        return;
    // takeChildren hands ownership to the caller, hence the delete. Without this step a second
    // opening would repeat the lines: a heading and 3 items would grow from 4 rows to 8.
    qDeleteAll(kit->takeChildren());
    QList<TItemKit> itens;
    try {
        itens = TAddKit(m_p).Itens(kit->data(0, kPapelKitSelKit).toInt());
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem(), QStringLiteral("ERRO"));
        return;
    }
    // The tree's own headings describe kits, so the first child serves as a bold heading for the
    // quantity and description below it. A kit without items still shows this line.
    auto* titulo = new QTreeWidgetItem(kit, {QString(), QStringLiteral("Qtde."), s("Descrição")});
    QFont negrito = titulo->font(1);
    negrito.setBold(true);
    titulo->setFont(1, negrito);
    titulo->setFont(2, negrito);
    for (const TItemKit& it : itens)
        new QTreeWidgetItem(kit, {QString(), TAddKit::Quantidade(it), it.sDescr});
}

void TFrmSelKit::BtnSelecionarClick()
{
    // An item line stands for its kit: with the second item of kit 12 current, the climb ends on
    // the node that holds 12.
    QTreeWidgetItem* atual = DbGridKit->currentItem();
    while (atual && atual->parent())
        atual = atual->parent();
    if (!atual || DbGridKit->topLevelItemCount() == 0) {
        m_p.Mensagens().Aviso(QStringLiteral("Nenhum Kit para ser selecionado."), kAviso);
        return;
    }
    // Set before accept, since the opener may read Escolha as soon as the modal call returns.
    m_escolha = atual->data(0, kPapelKitSelKit).toInt();
    accept();
}

QVariant TFrmSelKit::Escolha() const
{
    return Janelas::Variante(m_escolha);
}

// Qt can send several show events to one window; m_mostrou limits the delayed raise to the first.
// Passing this as the timer's context cancels the call if the dialog is destroyed within that
// second.
void TFrmSelKit::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_mostrou)
        return;
    m_mostrou = true;
    QTimer::singleShot(1000, this, [this] {
        raise();
        activateWindow();
    });
}

// Handles both the main Return key and the keypad Enter. Returning true consumes the key, so
// neither the tree nor the dialog acts on it again; other events take the normal path.
bool TFrmSelKit::eventFilter(QObject* alvo, QEvent* e)
{
    if (alvo == DbGridKit && e->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(e)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            BtnSelecionarClick();
            return true;
        }
    }
    return QDialog::eventFilter(alvo, e);
}
