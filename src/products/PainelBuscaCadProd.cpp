/*
 * Runs the product register's quick search and shows the hits in a grid whose column layout is
 * kept between openings. filtro packs the controls, busca hands them to m_busca, and a product to
 * open leaves through the AbreProduto signal, either straight from a search with one hit or from
 * the grid's mouse and key handlers, which eventFilter helps to feed. VerificaSalvar and
 * VerificaCfop are optional hooks asked before some actions; an unset one refuses nothing. The
 * layout is read in the constructor and written in the destructor, unless the user has restored
 * the default.
 */
#include "products/PainelBuscaCadProd.h"

#include "database/ErroBanco.h"
#include "ui/Controles.h"
#include "context/DMPrincipal.h"
#include "core/Instalacao.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

namespace {

const QString kSecao = QStringLiteral("CADPROD");

} // namespace

TPainelBuscaCadProd::TPainelBuscaCadProd(TDMPrincipal& principal, QWidget* parent)
    : QWidget(parent), m_dm(principal), m_busca(principal)
{
    setObjectName(s("PainelBuscaCadProd"));
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);

    GrpBusca = cria<QGroupBox>(this, "GrpBusca");
    GrpBusca->setTitle(s("BUSCA RÁPIDA"));
    auto* linha = new QHBoxLayout(GrpBusca);
    linha->addWidget(new QLabel(s("Pesquisar por:"), GrpBusca));
    CmbPesq = cria<QComboBox>(GrpBusca, "CmbPesq");
    CmbPesq->addItems(TBuscaCadProd::Tipos());
    CmbPesq->setCurrentIndex(TBuscaCadProd::CodigosDescricao);
    linha->addWidget(CmbPesq);
    edtpesq = cria<QLineEdit>(GrpBusca, "edtpesq");
    linha->addWidget(edtpesq, 1);
    BitBtn2 = cria<QPushButton>(GrpBusca, "BitBtn2");
    BitBtn2->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    BitBtn2->setToolTip(s("Pesquisar"));
    // Keeps Enter in a surrounding dialog from pressing this button; the search field's own Enter
    // is handled in eventFilter.
    BitBtn2->setAutoDefault(false);
    BitBtn2->setDefault(false);
    linha->addWidget(BitBtn2);
    RadTem = cria<QRadioButton>(GrpBusca, "RadTem");
    RadTem->setText(s("Tem"));
    RadTem->setChecked(true);
    linha->addWidget(RadTem);
    RadComeca = cria<QRadioButton>(GrpBusca, "RadComeca");
    RadComeca->setText(s("Começa com"));
    linha->addWidget(RadComeca);
    ChkInativos = cria<QCheckBox>(GrpBusca, "ChkInativos");
    ChkInativos->setText(s("Incluir Inativos"));
    linha->addWidget(ChkInativos);
    raiz->addWidget(GrpBusca);

    QryBusca = new TModeloBuscaCadProd(principal, this);
    DBGrid1 = cria<QTableView>(this, "DBGrid1");
    DBGrid1->setModel(QryBusca);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setAlternatingRowColors(true);
    QPalette pal = DBGrid1->palette();
    pal.setColor(QPalette::AlternateBase, QColor(0xE6, 0xFF, 0xE6)); // light green every other row
    DBGrid1->setPalette(pal);
    DBGrid1->verticalHeader()->hide();
    DBGrid1->verticalHeader()->setDefaultSectionSize(DBGrid1->fontMetrics().height() + 4);
    QFont negrito = DBGrid1->horizontalHeader()->font();
    negrito.setBold(true);
    DBGrid1->horizontalHeader()->setFont(negrito);
    DBGrid1->horizontalHeader()->setSectionsMovable(true);
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    raiz->addWidget(DBGrid1, 1);

    PopGrade = cria<QMenu>(this, "PopGrade");
    RestaurarPadrao = cria<QAction>(PopGrade, "RestaurarPadrao");
    RestaurarPadrao->setText(s("Restaurar padrao da grade"));
    PopGrade->addAction(RestaurarPadrao);

    // Needs the model set first, because the header has no sections to size or move before that.
    restauraGrade();

    connect(edtpesq, &QLineEdit::textEdited, this, [this](const QString& texto) {
        // Typed letters become capitals, as the register's edits do.
        const QString maiusculo = texto.toUpper();
        // setText does not emit textEdited, so this does not call itself, but it sends the cursor
        // to the end; the position is put back so that typing in the middle of the text can go on.
        if (maiusculo != texto) {
            const int pos = edtpesq->cursorPosition();
            edtpesq->setText(maiusculo);
            edtpesq->setCursorPosition(pos);
        }
    });
    edtpesq->installEventFilter(this);
    DBGrid1->installEventFilter(this);
    // Key events reach the view itself and mouse events its viewport, hence the two filters on the
    // grid.
    DBGrid1->viewport()->installEventFilter(this);
    connect(BitBtn2, &QPushButton::clicked, this, &TPainelBuscaCadProd::BitBtn2Click);
    connect(RadTem, &QRadioButton::clicked, this, &TPainelBuscaCadProd::RadTemClick);
    connect(RadComeca, &QRadioButton::clicked, this, &TPainelBuscaCadProd::RadComecaClick);
    connect(DBGrid1, &QTableView::doubleClicked, this, &TPainelBuscaCadProd::DBGrid1DblClick);
    connect(DBGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopGrade->popup(DBGrid1->viewport()->mapToGlobal(p)); });
    connect(RestaurarPadrao, &QAction::triggered, this, &TPainelBuscaCadProd::RestaurarPadraoClick);
}

// The child widgets still exist while this body runs, as QWidget deletes them afterwards, so the
// header can still be read.
TPainelBuscaCadProd::~TPainelBuscaCadProd()
{
    if (m_bGuardaGrade)
        GuardaGrade();
}

// ---- the register's side ------------------------------------------------------------------------

void TPainelBuscaCadProd::FocaBusca()
{
    edtpesq->setFocus();
    edtpesq->selectAll();
}

// Goes the way of the button, so VerificaCfop may refuse it, and a single hit does not bring the
// focus back to the field.
void TPainelBuscaCadProd::Pesquisa()
{
    BitBtn2Click();
}

bool TPainelBuscaCadProd::Tem() const
{
    return RadTem->isChecked();
}

// Checking one radio button unchecks the other, and setChecked emits no clicked, so the focus
// stays where it is.
void TPainelBuscaCadProd::DefineTem(bool bTem)
{
    (bTem ? RadTem : RadComeca)->setChecked(true);
}

TBuscaCadProd::TFiltro TPainelBuscaCadProd::filtro() const
{
    TBuscaCadProd::TFiltro f;
    f.sTexto = edtpesq->text();
    f.iTipo = CmbPesq->currentIndex() < 0 ? TBuscaCadProd::CodigosDescricao : CmbPesq->currentIndex();
    f.bTem = RadTem->isChecked();
    f.bInativos = ChkInativos->isChecked();
    return f;
}

// ---- the search ---------------------------------------------------------------------------------

void TPainelBuscaCadProd::busca(bool bDoEdit)
{
    int iCodEst = 0;
    TBuscaCadProd::TResultado r;
    // A new statement resets the model, and a reset header forgets the widths and order.
    const QByteArray grade = DBGrid1->horizontalHeader()->saveState();
    try {
        r = m_busca.Pesquisa(filtro(), *QryBusca, &iCodEst);
    } catch (const TErroBanco& e) {
        // The header is put back on failure too, since the model may already have been reset when
        // the error comes.
        DBGrid1->horizontalHeader()->restoreState(grade);
        m_dm.Mensagens().Erro(e.Mensagem());
        return;
    }
    DBGrid1->horizontalHeader()->restoreState(grade);
    switch (r) {
    case TBuscaCadProd::TResultado::Nenhum:
        break;
    case TBuscaCadProd::TResultado::Um:
        DBGrid1->selectRow(0);
        // A directly connected slot has finished when emit returns, so any focus it moved is taken
        // back below. bDoEdit is true only for Enter in the search field, which leaves the field
        // ready for the next search.
        emit AbreProduto(iCodEst);
        if (bDoEdit)
            FocaBusca();
        break;
    // With several hits no product is opened yet; the grid takes the focus so that the arrow keys
    // can pick a row.
    case TBuscaCadProd::TResultado::Varios:
        DBGrid1->selectRow(0);
        DBGrid1->setFocus();
        break;
    }
}

// Enter asks VerificaSalvar and the button asks VerificaCfop; neither path asks both.
void TPainelBuscaCadProd::edtpesqKeyPress()
{
    if (VerificaSalvar && !VerificaSalvar())
        return;
    busca(true);
}

void TPainelBuscaCadProd::edtpesqChange()
{
    // Settles the register's pending changes before the user searches; what it answers does not
    // stop the typing.
    if (VerificaSalvar)
        VerificaSalvar();
}

void TPainelBuscaCadProd::BitBtn2Click()
{
    if (VerificaCfop && !VerificaCfop())
        return;
    busca(false);
}

// Changing the mode does not search by itself; the text is focused and selected, ready for Enter
// or for retyping.
void TPainelBuscaCadProd::RadTemClick()
{
    FocaBusca();
}

void TPainelBuscaCadProd::RadComecaClick()
{
    FocaBusca();
}

// ---- opening a result ---------------------------------------------------------------------------

void TPainelBuscaCadProd::abreLinhaAtual()
{
    // Without a current row, row 0 is taken. A code of 0 is passed on only when the grid has rows.
    const QModelIndex atual = DBGrid1->currentIndex();
    const int linha = atual.isValid() ? atual.row() : 0;
    const int iCodEst = QryBusca->CodEst(linha);
    if (iCodEst != 0 || QryBusca->rowCount() > 0)
        emit AbreProduto(iCodEst);
}

void TPainelBuscaCadProd::DBGrid1DblClick()
{
    if (QryBusca->rowCount() == 0)
        return;
    if (VerificaSalvar && !VerificaSalvar())
        return;
    abreLinhaAtual();
    FocaBusca();
}

void TPainelBuscaCadProd::DBGrid1MouseUp()
{
    if (QryBusca->rowCount() == 0)
        return;
    abreLinhaAtual();
}

void TPainelBuscaCadProd::DBGrid1KeyPress()
{
    if (QryBusca->rowCount() == 0)
        return;
    if (VerificaCfop && !VerificaCfop())
        return;
    abreLinhaAtual();
}

bool TPainelBuscaCadProd::eventFilter(QObject* o, QEvent* e)
{
    // The filter sees the key before the field does, so edtpesqChange runs while the text is still
    // the old one.
    if (o == edtpesq && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            edtpesqKeyPress();
            return true; // the register's default button must not take the Enter
        }
        // Keys that carry no text, such as the arrows, are left out, while Backspace carries a
        // character and counts. The key is not consumed, so the field still receives it.
        if (!k->text().isEmpty() && k->key() != Qt::Key_Escape && k->key() != Qt::Key_Tab && k->key() != Qt::Key_Backtab)
            edtpesqChange();
    } else if (o == DBGrid1 && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        // Keys with text open the current row, not just Enter; the arrows have none and only move
        // the selection. Enter is consumed, the others go on to the view.
        if (!k->text().isEmpty() && k->key() != Qt::Key_Escape) {
            DBGrid1KeyPress();
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)
                return true;
        }
    } else if (o == DBGrid1->viewport() && e->type() == QEvent::MouseButtonRelease) {
        // After the view has moved its current row to the click.
        QMetaObject::invokeMethod(this, &TPainelBuscaCadProd::DBGrid1MouseUp, Qt::QueuedConnection);
    }
    return QWidget::eventFilter(o, e);
}

// ---- grid settings ------------------------------------------------------------------------------

QString TPainelBuscaCadProd::ArquivoGrade()
{
    return Instalacao::Arquivo(s("GRIDS/CADPROD.INI"));
}

void TPainelBuscaCadProd::restauraGrade()
{
    // The designed layout first; the settings file then moves and sizes what it names.
    const int digito = DBGrid1->fontMetrics().horizontalAdvance(QLatin1Char('0'));
    // Designed widths are counted in digits: with a digit 7 pixels wide, a width of 10 becomes 10
    // * 7 + 8 = 78 pixels.
    for (int c = 0; c < TModeloBuscaCadProd::NumColunas; ++c)
        DBGrid1->setColumnWidth(c, TModeloBuscaCadProd::Coluna(c).largura * digito + 8);
    DBGrid1->setColumnHidden(TModeloBuscaCadProd::ColCodEst, true);

    QDir().mkpath(Instalacao::Arquivo(s("GRIDS")));
    const QString arquivo = ArquivoGrade();
    if (!QFileInfo::exists(arquivo))
        return;
    QSettings ini(arquivo, QSettings::IniFormat);
    ini.beginGroup(kSecao);
    QHeaderView* h = DBGrid1->horizontalHeader();
    const QStringList ordem = ini.value(s("Ordem")).toString().split(QLatin1Char(','), Qt::SkipEmptyParts);
    int visual = 0;
    for (const QString& campo : ordem) {
        for (int c = 0; c < TModeloBuscaCadProd::NumColunas; ++c)
            if (campo == QLatin1String(TModeloBuscaCadProd::Coluna(c).campo)) {
                // Each known name takes the next place from the left: with the designed order A,
                // B, C and "C,A" saved, C goes to 0, A to 1, and B is left at 2. An unknown name
                // uses up no place.
                h->moveSection(h->visualIndex(c), visual++);
                break;
            }
    }
    for (int c = 0; c < TModeloBuscaCadProd::NumColunas; ++c) {
        bool ok = false;
        const int largura = ini.value(s("Largura_") + QLatin1String(TModeloBuscaCadProd::Coluna(c).campo)).toInt(&ok);
        // A missing, unreadable or zero width keeps the designed one, and the hidden code column
        // takes no width from the file.
        if (ok && largura > 0 && c != TModeloBuscaCadProd::ColCodEst)
            DBGrid1->setColumnWidth(c, largura);
    }
}

void TPainelBuscaCadProd::GuardaGrade()
{
    QDir().mkpath(Instalacao::Arquivo(s("GRIDS")));
    QSettings ini(ArquivoGrade(), QSettings::IniFormat);
    ini.beginGroup(kSecao);
    QHeaderView* h = DBGrid1->horizontalHeader();
    QStringList ordem;
    // Walks the places from left to right and writes field names instead of column numbers, so a
    // saved order still fits if the columns are renumbered.
    for (int v = 0; v < TModeloBuscaCadProd::NumColunas; ++v) {
        const int c = h->logicalIndex(v);
        if (c >= 0)
            ordem << QLatin1String(TModeloBuscaCadProd::Coluna(c).campo);
    }
    ini.setValue(s("Ordem"), ordem.join(QLatin1Char(',')));
    // The hidden code column would report a width of 0, so it is left out.
    for (int c = 0; c < TModeloBuscaCadProd::NumColunas; ++c)
        if (c != TModeloBuscaCadProd::ColCodEst)
            ini.setValue(s("Largura_") + QLatin1String(TModeloBuscaCadProd::Coluna(c).campo), DBGrid1->columnWidth(c));
    ini.endGroup();
    ini.sync();
}

void TPainelBuscaCadProd::RestaurarPadraoClick()
{
    if (!m_dm.Mensagens().Pergunta(s("Essa janela será fechada. Deseja continuar?"), s("Pergunta")))
        return;
    // Must be cleared here, because the destructor would otherwise write the current layout back
    // into the file deleted below.
    m_bGuardaGrade = false;
    const QString arquivo = ArquivoGrade();
    if (QFileInfo::exists(arquivo))
        QFile::remove(arquivo);
    // The panel closes nothing itself; that is left to the receiver of this signal.
    emit RestaurarGrade();
}
