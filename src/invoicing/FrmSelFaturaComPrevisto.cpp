/*
 * Lays out the grids and filter groups of TJanelaListaFaturas around one extra button, and narrows
 * the base filter to invoices with a planned receipt. The button, a double click and Enter on the
 * invoice list all run BtnSelecionarClick, which keeps the current row's key in m_fatura and
 * accepts the dialog. The opener reads the key afterwards through Fatura() or the escolha
 * property; an empty value means that nothing was chosen.
 */
#include "invoicing/FrmSelFaturaComPrevisto.h"

#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "ui/Controles.h"
#include "ui/GrupoPeriodo.h"

#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmSelFaturaComPrevisto);

TFrmSelFaturaComPrevisto::TFrmSelFaturaComPrevisto(TDMPrincipal& principal, QWidget* parent)
    : TJanelaListaFaturas(principal, parent, true)
{
    setObjectName(QStringLiteral("FrmSelFaturaComPrevisto"));
    setWindowTitle(s("FATURAS COM RECEBIMENTO PREVISTO"));
    setWindowFlags((windowFlags() | Qt::WindowSystemMenuHint) & ~Qt::WindowMaximizeButtonHint);
    m_sTituloCliente = s("Nome");

    BtnSelecionar = CriaBotao(this, "BtnSelecionar", s("Selecionar"));
    connect(BtnSelecionar, &QPushButton::clicked, this, [this] { BtnSelecionarClick(); });
    connect(DbGridFaturas, &QTableView::doubleClicked, this, [this] { BtnSelecionarClick(); });
    // A focused table gets Enter before the dialog does, so the key has to be caught on the grid
    // itself, in eventFilter.
    DbGridFaturas->installEventFilter(this);

    GrpFaturas = new QGroupBox(s("FATURAS COM RECEBIMENTO PREVISTO"), this);
    GrpFaturas->setObjectName(QStringLiteral("GrpFaturas"));
    auto* lg = new QVBoxLayout(GrpFaturas);
    lg->setContentsMargins(4, 2, 4, 4);
    lg->addWidget(DbGridFaturas, 3);
    lg->addWidget(DbGridItens, 1);
    lg->addWidget(DbGridPgts, 1);
    LblAtencao = new QLabel(s("ATENÇÃO: Nessa janela só é possível selecionar faturas com recebimento PREVISTO."), this);
    LblAtencao->setObjectName(QStringLiteral("LblAtencao"));
    LblAtencao->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));

    auto* linha = new QHBoxLayout;
    linha->addWidget(GrpCliente, 1);
    linha->addWidget(GrpPesquisar);
    linha->addWidget(Periodo);
    // "Selecionar" below the list, beside the notice: the filters' row fills a 1024-pixel screen.
    auto* rodape = new QHBoxLayout;
    rodape->addWidget(LblAtencao, 1);
    rodape->addWidget(BtnSelecionar);
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(6, 6, 6, 6);
    lay->addLayout(linha);
    lay->addWidget(GrpFaturas, 1);
    lay->addLayout(rodape);
    resize(980, 600);
}

TFrmSelFaturaComPrevisto::~TFrmSelFaturaComPrevisto() = default;

void TFrmSelFaturaComPrevisto::inicia()
{
    iCodCliSel = -1;
    // Brought to the front once, after the cash screen behind it settled.
    QTimer::singleShot(1000, this, [this] {
        // The timer has this window as its context object, so a window destroyed within the second
        // cancels the call.
        raise();
        activateWindow();
    });
}

TFiltroFaturas TFrmSelFaturaComPrevisto::Filtro()
{
    // Starting from the base filter keeps its own conditions in force; the planned receipt is
    // added to them, not put in their place.
    TFiltroFaturas f = TJanelaListaFaturas::Filtro();
    f.bComPrevisto = true;
    return f;
}

bool TFrmSelFaturaComPrevisto::BtnSelecionarClick()
{
    // An empty list never reaches CodFatura: it gives -1, which is refused together with any key
    // of zero or less. With a current key of 57, m_fatura becomes 57 and the window closes.
    const int cod = m_lista->rowCount() > 0 ? CodFatura() : -1;
    if (cod <= 0) {
        m_p.Mensagens().Aviso(s("Nenhuma FATURA na grade para ser selecionada."), kAviso);
        return false;
    }
    // Stored before accept(), so whoever reacts to the dialog closing already finds the choice.
    m_fatura = cod;
    accept();
    return true;
}

bool TFrmSelFaturaComPrevisto::eventFilter(QObject* o, QEvent* e)
{
    if (o == DbGridFaturas && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        // Main and keypad Enter count alike. Returning true ends the event even when the choice
        // was refused, so the same key press goes on neither to the table nor to a default button.
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            BtnSelecionarClick();
            return true;
        }
    }
    return TJanelaListaFaturas::eventFilter(o, e);
}
