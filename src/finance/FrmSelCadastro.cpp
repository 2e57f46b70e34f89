/*
 * Builds and drives the list window that five small pickers share: each passes its selection
 * definition, caption and border style to the common constructor, and the base does the rest. The
 * list is not read on construction but at the first show, once the opener has been able to set the
 * key to leave out. The button, a double click and Enter meet in BtnSelecionarClick, which hands
 * the current row to Selecao and closes with accept only if the row was taken.
 */
#include "finance/FrmSelCadastro.h"

#include "ui/Cadastro.h"
#include "ui/Controles.h"
#include "context/DMPrincipal.h"
#include "ui/Grades.h"
#include "context/Janelas.h"
#include "ui/ModeloConsulta.h"
#include "core/Utf8.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmSelBcoConta);
REGISTRA_JANELA(TFrmSelBcoCta);
REGISTRA_JANELA(TFrmSelOperadora);
REGISTRA_JANELA(TFrmSelBnd);
REGISTRA_JANELA(TFrmSelCard);

// Selecao is declared before m_p in the class, so it is built first and has to take the principal
// parameter: m_p is not bound yet at that point. Excluido() is pure virtual here, so nothing in
// this constructor may open the list.
TFrmSelCadastro::TFrmSelCadastro(TDMPrincipal& principal, TDefSelecao def, const QString& sTitulo, bool bSemBorda, QWidget* parent)
    : QDialog(parent), Selecao(principal, std::move(def)), m_p(principal)
{
    setWindowTitle(sTitulo);
    m_p.LigaPrevineFormHide(this);
    auto* lay = new QVBoxLayout(this);
    if (bSemBorda) {
        setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
        auto* barra = new QFrame(this);
        barra->setObjectName(QStringLiteral("PnlTitulo"));
        barra->setFrameShape(QFrame::StyledPanel);
        // The bar paints its own Window colour only with this set; the palette below then gives it
        // the look of a selected row.
        barra->setAutoFillBackground(true);
        QPalette pal = barra->palette();
        pal.setColor(QPalette::Window, pal.color(QPalette::Highlight));
        pal.setColor(QPalette::WindowText, pal.color(QPalette::HighlightedText));
        barra->setPalette(pal);
        LblTitulo = cria<QLabel>(barra, "LblTitulo");
        LblTitulo->setText(sTitulo);
        QFont f = LblTitulo->font();
        f.setBold(true);
        LblTitulo->setFont(f);
        LblFechar = cria<QLabel>(barra, "LblFechar");
        LblFechar->setText(s("X Fechar"));
        LblFechar->setCursor(Qt::PointingHandCursor);
        LblFechar->installEventFilter(this);
        auto* lb = new QHBoxLayout(barra);
        lb->addWidget(LblTitulo, 1);
        lb->addWidget(LblFechar);
        lay->addWidget(barra);
    }
    LblDuplo = cria<QLabel>(this, "LblDuplo");
    LblDuplo->setText(s("Dê um \"duplo clique\" sobre o registro para selecioná-lo."));
    lblDescr = cria<QLabel>(this, "lblDescr");
    lblDescr->setWordWrap(true);
    lblDescr->hide();
    DBGrid1 = cria<QTableView>(this, "DBGrid1");
    DBGrid1->setModel(&Selecao.Modelo());
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->verticalHeader()->hide();
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    DBGrid1->installEventFilter(this);
    BtnSelecionar = cria<QPushButton>(this, "BtnSelecionar");
    BtnSelecionar->setText(s("Selecionar"));
    // In a dialog, Enter presses an auto-default button. Without this line Enter would still
    // choose a row in the picker that turns bEnterSeleciona off.
    BtnSelecionar->setAutoDefault(false);
    lay->addWidget(LblDuplo);
    lay->addWidget(lblDescr);
    lay->addWidget(DBGrid1, 1);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(BtnSelecionar);
    lay->addLayout(botoes);
    resize(460, 420);
    connect(BtnSelecionar, &QPushButton::clicked, this, &TFrmSelCadastro::BtnSelecionarClick);
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, &TFrmSelCadastro::DBGrid1DblClick);
}

QString TFrmSelCadastro::Descr() const
{
    return lblDescr->text();
}

void TFrmSelCadastro::DefineDescr(const QString& sTexto)
{
    lblDescr->setText(sTexto);
    // An empty text takes the line out of the layout instead of leaving a blank gap.
    lblDescr->setVisible(!sTexto.isEmpty());
}

void TFrmSelCadastro::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_mostrada)
        return;
    // A window also gets a show event when it is restored or shown again; reading the list then
    // would throw away the row the user is on.
    m_mostrada = true;
    TentaCadastro(m_p, [this] { Selecao.Abre(Excluido()); });
    // Hidden only after the list is opened, because a header ignores a request for a column it
    // does not have. The key stays in the model.
    DBGrid1->hideColumn(Selecao.ColunaChave());
    LarguraPelosTitulos(DBGrid1, Selecao.Definicao().titulos.value(0));
    if (Selecao.Linhas() > 0)
        DBGrid1->setCurrentIndex(Selecao.Modelo().index(0, 0));
    DBGrid1->setFocus();
    // Brought to the front once, over whatever the opener did meanwhile.
    TrazAFrenteDepois(this, 0);
}

void TFrmSelCadastro::BtnSelecionarClick()
{
    const QModelIndex i = DBGrid1->currentIndex();
    bool ok = false;
    // With no current row -1 is passed, so Selecao is the one to judge an empty choice. ok stays
    // false unless Seleciona returns true, and the window then stays open.
    TentaCadastro(m_p, [&] { ok = Selecao.Seleciona(i.isValid() ? i.row() : -1); });
    if (ok)
        accept();
}

void TFrmSelCadastro::DBGrid1DblClick()
{
    BtnSelecionarClick();
}

bool TFrmSelCadastro::eventFilter(QObject* o, QEvent* e)
{
    // LblFechar is null in the picker with a normal frame, and o is never null, so this test
    // simply fails there.
    if (o == LblFechar && e->type() == QEvent::MouseButtonRelease) {
        reject();
        return true;
    }
    // Taken before the grid sees the key, and for both Enter keys, the main one and the keypad's.
    // Other keys go on to the grid, so the arrows still move the row.
    if (o == DBGrid1 && e->type() == QEvent::KeyPress && bEnterSeleciona) {
        const int tecla = static_cast<QKeyEvent*>(e)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            BtnSelecionarClick();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

TFrmSelBcoConta::TFrmSelBcoConta(TDMPrincipal& principal, QWidget* parent)
    : TFrmSelCadastro(principal, TSelCadastro::BcoConta(), s("SELECIONAR BANCO/CONTA"), false, parent)
{
    setObjectName(QStringLiteral("FrmSelBcoConta"));
    // Set after the base constructor has run; the filter reads the flag at each key press, so this
    // is early enough.
    bEnterSeleciona = false;
}

TFrmSelBcoCta::TFrmSelBcoCta(TDMPrincipal& principal, QWidget* parent)
    : TFrmSelCadastro(principal, TSelCadastro::BcoCta(), s("SELECIONE O BANCO/CONTA"), true, parent)
{
    setObjectName(QStringLiteral("FrmSelBcoCta"));
}

TFrmSelOperadora::TFrmSelOperadora(TDMPrincipal& principal, QWidget* parent)
    : TFrmSelCadastro(principal, TSelCadastro::Operadora(), s("SELECIONE A OPERADORA"), true, parent)
{
    setObjectName(QStringLiteral("FrmSelOperadora"));
}

TFrmSelBnd::TFrmSelBnd(TDMPrincipal& principal, QWidget* parent)
    : TFrmSelCadastro(principal, TSelCadastro::Bandeira(), s("SELECIONE A BANDEIRA"), true, parent)
{
    setObjectName(QStringLiteral("FrmSelBnd"));
}

TFrmSelCard::TFrmSelCard(TDMPrincipal& principal, QWidget* parent)
    : TFrmSelCadastro(principal, TSelCadastro::Cartao(), s("SELECIONE O CARTÃO"), true, parent)
{
    setObjectName(QStringLiteral("FrmSelCard"));
    // Overrides the 460 by 420 set by the base, as this list needs more width for its columns.
    resize(560, 420);
}
