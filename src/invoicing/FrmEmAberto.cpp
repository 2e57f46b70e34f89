// The open orders and sales, and the frame the list of deposits shares with it.
#include "invoicing/FrmEmAberto.h"

#include "pickers/FrmLoccli.h"
#include "ui/Cadastro.h"
#include "ui/Controles.h"
#include "context/DMPrincipal.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "core/Dinheiro.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QShowEvent>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmEmAberto);

namespace {

QStandardItem* celulaFrmEmAberto(const QString& texto, bool bDireita = false)
{
    auto* c = new QStandardItem(texto);
    c->setEditable(false);
    if (bDireita)
        c->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return c;
}

} // namespace

// ---- the frame ---------------------------------------------------------------------------------

TFrmListaEmAberto::TFrmListaEmAberto(TDMPrincipal& principal, QWidget* parent, TListaEmAberto& lista, const char* sNome,
                                     const QString& sTitulo, const QString& sAcao, bool bColunaSinal)
    : QDialog(parent), m_p(principal), m_base(lista), m_colunaSinal(bColunaSinal)
{
    // lista is a member of the derived window (m_logica in TFrmEmAberto) and is constructed only
    // after this constructor ends. Here it may be bound to m_base but not read or called.
    setObjectName(QString::fromLatin1(sNome));
    setWindowTitle(sTitulo);
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    m_p.LigaPrevineFormHide(this);

    EdtCliente = CriaSomenteLeitura(this, "EdtCliente");
    EdtCliente->setText(QStringLiteral("TODOS"));
    ImgCliente = cria<QPushButton>(this, "ImgCliente");
    ImgCliente->setText(s("..."));
    ImgCliente->setToolTip(s("Localizar cliente"));
    BtnTodos = cria<QPushButton>(this, "BtnTodos");
    BtnTodos->setText(s("Todos"));
    EdtNumero = cria<QLineEdit>(this, "EdtNumero");
    // At most nine digits, so the largest entry, 999999999, still fits a 32-bit int. The empty
    // text is valid too.
    EdtNumero->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,9}")), EdtNumero));
    EdtNumero->installEventFilter(this);
    auto* filtros = new QHBoxLayout;
    filtros->addWidget(new QLabel(s("Cliente"), this));
    filtros->addWidget(EdtCliente, 3);
    filtros->addWidget(ImgCliente);
    filtros->addWidget(BtnTodos);
    filtros->addSpacing(12);
    filtros->addWidget(new QLabel(s("Pesquisar pelo número"), this));
    filtros->addWidget(EdtNumero, 1);

    // mostraLinhas fills the cells by position, so both places must agree: five columns with the
    // deposit value as number 3, or four without it.
    const QStringList titulos = bColunaSinal ? QStringList{s("Origem"), s("Número"), s("Valor Total"), s("Valor do Sinal"),
                                                           s("Informação adicional")}
                                             : QStringList{s("Origem"), s("Número"), s("Valor Total"),
                                                           s("Informação adicional")};
    m_modelo = new QStandardItemModel(0, titulos.size(), this);
    m_modelo->setHorizontalHeaderLabels(titulos);
    GridEmAberto = Localizador::Grade(this, "GridEmAberto", m_modelo);
    GridEmAberto->setAlternatingRowColors(true);
    GridEmAberto->horizontalHeader()->setStretchLastSection(true);
    GridEmAberto->setColumnWidth(0, 110);
    GridEmAberto->setColumnWidth(1, 80);
    GridEmAberto->setColumnWidth(2, 100);
    if (bColunaSinal)
        GridEmAberto->setColumnWidth(3, 110);
    // Key presses go to the view that has the focus, so the filter is on the grid itself and not
    // on its viewport.
    GridEmAberto->installEventFilter(this);

    BtnSelecionar = cria<QPushButton>(this, "BtnSelecionar");
    BtnSelecionar->setText(sAcao);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(BtnSelecionar);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(filtros);
    layout->addWidget(GridEmAberto, 1);
    layout->addLayout(botoes);

    // Closes the window half a second after fechaPeloTimer. bFechar is checked again when the time
    // is up, so clearing it in between keeps the window open.
    TimerFecha = cria<QTimer>(this, "TimerFecha");
    TimerFecha->setInterval(500);
    TimerFecha->setSingleShot(true);
    connect(TimerFecha, &QTimer::timeout, this, [this] {
        TimerFecha->stop();
        if (bFechar)
            accept();
    });
    connect(ImgCliente, &QPushButton::clicked, this, &TFrmListaEmAberto::ImgClienteClick);
    connect(BtnTodos, &QPushButton::clicked, this, &TFrmListaEmAberto::BtnTodosClick);
    connect(BtnSelecionar, &QPushButton::clicked, this, &TFrmListaEmAberto::BtnSelecionarClick);
    connect(GridEmAberto, &QTableView::doubleClicked, this, &TFrmListaEmAberto::BtnSelecionarClick);
    resize(820, 460);
}

// Enter in the number field filters and, if rows were found, moves to the grid, where a second
// Enter chooses the current row. Returning true keeps the key from QDialog, which could otherwise
// press its default button as well.
bool TFrmListaEmAberto::eventFilter(QObject* o, QEvent* e)
{
    if ((o == EdtNumero || o == GridEmAberto) && Localizador::TeclaEnter(e)) {
        if (o == EdtNumero) {
            filtra();
            if (m_modelo->rowCount() > 0)
                GridEmAberto->setFocus();
        } else {
            BtnSelecionarClick();
        }
        return true;
    }
    return QDialog::eventFilter(o, e);
}

// Takes the typed number into the list, filters and redraws. The redraw comes even after a
// failure, and then shows whatever m_base.Linhas holds.
void TFrmListaEmAberto::filtra()
{
    m_base.sNumero = EdtNumero->text();
    TentaCadastro(m_p, [this] { m_base.filtra(); });
    mostraLinhas();
}

void TFrmListaEmAberto::mostraLinhas()
{
    m_modelo->removeRows(0, m_modelo->rowCount());
    for (const TLinhaEmAberto& l : m_base.Linhas) {
        QList<QStandardItem*> linha{celulaFrmEmAberto(l.sTipo), celulaFrmEmAberto(QString::number(l.iNumero), true),
                                    celulaFrmEmAberto(l.iTotal.Texto(), true)};
        if (m_colunaSinal)
            linha << celulaFrmEmAberto(l.iSinal.Texto(), true);
        linha << celulaFrmEmAberto(l.sComplemento);
        m_modelo->appendRow(linha);
    }
    // Selecting the first row also makes it current, so Enter or the action button works without a
    // click. Each redraw therefore goes back to the top row.
    if (m_modelo->rowCount() > 0)
        GridEmAberto->selectRow(0);
}

int TFrmListaEmAberto::LinhaAtual() const
{
    const QModelIndex i = GridEmAberto->currentIndex();
    return i.isValid() && m_modelo->rowCount() > 0 ? i.row() : -1;
}

void TFrmListaEmAberto::ImgClienteClick()
{
    const int iCodCli = BuscaClienteDoFiltro(m_p, this);
    // A code below 1 means that no customer was picked, and the filter and list stay as they were.
    if (iCodCli >= 1) {
        m_base.iCodclisel = iCodCli;
        TentaCadastro(m_p, [this] { EdtCliente->setText(m_base.NomeCliente()); });
        filtra();
    }
}

void TFrmListaEmAberto::BtnTodosClick()
{
    // Zero stands for no customer filter. The number typed in EdtNumero still applies, since
    // filtra reads it again.
    m_base.iCodclisel = 0;
    EdtCliente->setText(QStringLiteral("TODOS"));
    filtra();
}

// escolhe decides whether the window closes. If it fails, fecha keeps its false, the window stays
// open and the rows are drawn again from m_base.Linhas without a new filter run. With no current
// row, escolhe receives -1.
void TFrmListaEmAberto::BtnSelecionarClick()
{
    bool fecha = false;
    const int iLinha = LinhaAtual();
    TentaCadastro(m_p, [&] { fecha = escolhe(iLinha); });
    if (fecha)
        fechaPeloTimer();
    else
        mostraLinhas();
}

void TFrmListaEmAberto::fechaPeloTimer()
{
    bFechar = true;
    TimerFecha->start();
}

// ---- the open list -----------------------------------------------------------------------------

TFrmEmAberto::TFrmEmAberto(TDMPrincipal& principal, QWidget* parent)
    : TFrmListaEmAberto(principal, parent, m_logica, "FrmEmAberto", s("RELAÇÃO DE OS/VENDAS EM ABERTO"), s("Selecionar"),
                        false),
      m_logica(principal)
{
    // Set here and not in the base constructor, because m_logica does not exist until that one has
    // finished.
    m_logica.pai = this;
}

void TFrmEmAberto::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_mostrada)
        return;
    // Inputs are copied on the first show only, so they must be set before it. The customer is not
    // among them: the iCodclisel property writes straight into m_logica.
    m_mostrada = true;
    TEmAberto& r = m_logica;
    r.iCodFatura = iCodFatura;
    r.iCodCxa = iCodCxa;
    r.iCodDiaCxa = iCodDiaCxa;
    r.bAddNaFatura = bAddNaFatura;
    r.bSelecionar = bSelecionar;
    r.sTipo = sTipo;
    r.iCodPK = iCodPK;
    // In add mode the list is the invoice's customer's, and stays so.
    ImgCliente->setVisible(!bAddNaFatura);
    BtnTodos->setVisible(!bAddNaFatura);
    bool fecha = false;
    TentaCadastro(m_p, [&] {
        // Mostra can ask for the window to close at once. The customer's name is read after it, so
        // the box shows the customer Mostra left in place.
        fecha = r.Mostra();
        EdtCliente->setText(r.NomeCliente());
    });
    // Copied back so that a reader of the property sees the value as Mostra left it.
    bSelecionar = r.bSelecionar;
    filtra();
    // Closing waits for the timer because, in a window opened with exec(), accept() inside
    // showEvent would come before the dialog's event loop starts and could not end it.
    if (fecha)
        fechaPeloTimer();
}

bool TFrmEmAberto::escolhe(int iLinha)
{
    return m_logica.Seleciona(iLinha);
}
