/*
 * Lets the user choose a sheet model, mark which positions get a label and preview the page.
 * TEtiquetas holds the product, the model and the marks; the window draws them and sends clicks
 * back. Choosing a model rebuilds the cells, while a click or a mark-all option changes the marks
 * and then repaints the existing cells. Printing asks TEtiquetas for a laid-out page and gives it
 * to Visualiza, which can be replaced. The product code must be set before the window is shown,
 * since its data is read then.
 */
#include "products/FrmEtiquetas.h"

#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "products/Etiquetas.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "context/Manual.h"
#include "ui/Controles.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmEtiquetas);

namespace {

// The legend and the cells share these two styles, so a colour changed here changes in both.
const char* const kOkFrmEtiquetas = "background-color: rgb(239, 231, 67);";
const char* const kXFrmEtiquetas = "background-color: white;";

QLabel* legendaFrmEtiquetas(QWidget* pai, const char* texto, const char* estilo)
{
    auto* l = new QLabel(s(texto), pai);
    l->setAlignment(Qt::AlignCenter);
    l->setFixedSize(28, 20);
    l->setFrameShape(QFrame::Box);
    l->setStyleSheet(QString::fromLatin1(estilo));
    return l;
}

} // namespace

TFrmEtiquetas::TFrmEtiquetas(TDMPrincipal& principal, QWidget* parent)
    : QDialog(parent), m_p(principal), m_logica(std::make_unique<TEtiquetas>(principal))
{
    setObjectName(QStringLiteral("FrmEtiquetas"));
    setWindowTitle(s("IMPRESSÃO DE ETIQUETAS"));
    auto* lay = new QHBoxLayout(this);
    auto* esquerda = new QVBoxLayout;

    auto* grpProduto = new QGroupBox(s("PRODUTO"), this);
    auto* fp = new QFormLayout(grpProduto);
    EdtDescricao = CriaSomenteLeitura(grpProduto, "EdtDescricao");
    EdtCodLoja = CriaSomenteLeitura(grpProduto, "EdtCodLoja");
    EdtCodFab = CriaSomenteLeitura(grpProduto, "EdtCodFab");
    EdtCodBarras = CriaSomenteLeitura(grpProduto, "EdtCodBarras");
    EdtUnidade = CriaSomenteLeitura(grpProduto, "EdtUnidade");
    EdtFabricante = CriaSomenteLeitura(grpProduto, "EdtFabricante");
    fp->addRow(s("Descrição do Produto"), EdtDescricao);
    fp->addRow(s("Cód. Loja"), EdtCodLoja);
    fp->addRow(s("Cód. Fabricante"), EdtCodFab);
    fp->addRow(s("Cód. Barras"), EdtCodBarras);
    fp->addRow(s("Unid."), EdtUnidade);
    fp->addRow(s("Fabricante"), EdtFabricante);
    esquerda->addWidget(grpProduto);

    auto* grpEtq = new QGroupBox(s("ETIQUETAS"), this);
    auto* ve = new QVBoxLayout(grpEtq);
    ve->addWidget(new QLabel(s("Selecione o modelo de etiqueta"), grpEtq));
    CmbModelo = cria<QComboBox>(grpEtq, "CmbModelo");
    CmbModelo->setMaxVisibleItems(15);
    ve->addWidget(CmbModelo);
    BtnModelos = CriaBotao(grpEtq, "BtnModelos", s("Cadastro de  &Modelos"));
    ve->addWidget(BtnModelos);
    auto* grpOpcoes = new QGroupBox(s("OPÇÕES"), grpEtq);
    auto* vo = new QVBoxLayout(grpOpcoes);
    RdbMarcar = cria<QRadioButton>(grpOpcoes, "RdbMarcar");
    RdbMarcar->setText(s("Marcar todas"));
    RdbDesmarcar = cria<QRadioButton>(grpOpcoes, "RdbDesmarcar");
    RdbDesmarcar->setText(s("Desmarcar todas"));
    vo->addWidget(RdbMarcar);
    vo->addWidget(RdbDesmarcar);
    ve->addWidget(grpOpcoes);
    BtnImprimir = CriaBotao(grpEtq, "BtnImprimir", s("Imprimir"));
    ve->addWidget(BtnImprimir);
    auto* l1 = new QHBoxLayout;
    l1->addWidget(legendaFrmEtiquetas(grpEtq, "OK", kOkFrmEtiquetas));
    l1->addWidget(new QLabel(s("Etiqueta será impressa"), grpEtq), 1);
    ve->addLayout(l1);
    auto* l2 = new QHBoxLayout;
    l2->addWidget(legendaFrmEtiquetas(grpEtq, "X", kXFrmEtiquetas));
    l2->addWidget(new QLabel(s("Etiqueta NÃO será impressa"), grpEtq), 1);
    ve->addLayout(l2);
    auto* dica = new QLabel(s("<Clique sobre a etiqueta no painel ao lado para alterar entre imprimir e não imprimir>"), grpEtq);
    // The text starts with "<" and ends with ">", which automatic detection could take for markup,
    // so plain text is forced.
    dica->setTextFormat(Qt::PlainText);
    dica->setWordWrap(true);
    ve->addWidget(dica);
    auto* ajuda = new QToolButton(grpEtq);
    ajuda->setObjectName(QStringLiteral("BtnAjuda"));
    ajuda->setText(s("Instruções"));
    ajuda->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(ajuda);
    auto* passo = menu->addMenu(s("Manual passo-a-passo"));
    passo->addAction(s("Configurar impressão de etiquetas"), this, [this] {
        const QUrl url = Manual::Pagina(134);
        // An invalid address ends the test before openUrl is called, and both failures give the
        // same notice.
        if (!url.isValid() || !QDesktopServices::openUrl(url))
            m_p.Mensagens().Aviso(s("Não foi possível abrir o manual passo-a-passo."), kAviso);
    });
    menu->addAction(s("Guia de referência"), this, [this] {
        const QUrl url = Manual::GuiaReferencia();
        if (!url.isValid() || !QDesktopServices::openUrl(url))
            m_p.Mensagens().Aviso(s("Não foi possível abrir o browser(navegador) para assistir a video aula."), kAviso);
    });
    ajuda->setMenu(menu);
    ve->addWidget(ajuda);
    ve->addStretch(1);
    esquerda->addWidget(grpEtq, 1);
    lay->addLayout(esquerda);

    GrpEsquema = new QGroupBox(s("ESQUEMA DE IMPRESSÃO"), this);
    GrpEsquema->setObjectName(QStringLiteral("GrpEsquema"));
    GrpEsquema->setMinimumSize(480, 520);
    // The layout installs itself on the group and no pointer is kept; montaGrade reaches it
    // through GrpEsquema->layout(), so it must exist before the first model is chosen.
    new QVBoxLayout(GrpEsquema);
    lay->addWidget(GrpEsquema, 1);

    // activated comes from the user's choice and not from code, so refilling the box in leModelos
    // doesn't run CmbModeloChange.
    connect(CmbModelo, qOverload<int>(&QComboBox::activated), this, &TFrmEtiquetas::CmbModeloChange);
    connect(BtnModelos, &QPushButton::clicked, this, &TFrmEtiquetas::BtnModelosClick);
    connect(BtnImprimir, &QPushButton::clicked, this, &TFrmEtiquetas::BtnImprimirClick);
    // clicked is used because setChecked doesn't emit it: when CmbModeloChange sets this button,
    // the marks are left as they are.
    connect(RdbMarcar, &QRadioButton::clicked, this, [this] {
        m_logica->MarcaTodas(true);
        pintaCelulas();
    });
    connect(RdbDesmarcar, &QRadioButton::clicked, this, [this] {
        m_logica->MarcaTodas(false);
        pintaCelulas();
    });
    // This default can be replaced after construction, since BtnImprimirClick reads Visualiza at
    // the time of the click.
    Visualiza = [this](const TFrmImpEtq& pagina) { previa(pagina); };
    leModelos();
}

TFrmEtiquetas::~TFrmEtiquetas() = default;

int TFrmEtiquetas::CodEst() const
{
    // The code is held in the rules object alone, so the property and TEtiquetas can't disagree.
    return m_logica->iCodEst;
}

void TFrmEtiquetas::DefineCodEst(int iCodEst)
{
    m_logica->iCodEst = iCodEst;
}

void TFrmEtiquetas::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // The opener sets iCodEst after construction, so the product can't be read in the constructor.
    // If the reading fails, the message is shown and the window stays open with its fields as they
    // were.
    try {
        const TTextosEtq t = m_logica->Produto();
        EdtDescricao->setText(t.sDescr);
        EdtCodLoja->setText(t.sCod);
        EdtCodFab->setText(t.sCodFab);
        EdtFabricante->setText(t.sFab);
        EdtCodBarras->setText(t.sCodBar);
        EdtUnidade->setText(t.sUnidade);
    } catch (const TErroBanco& erro) {
        m_p.Mensagens().Erro(erro.Mensagem());
    }
}

void TFrmEtiquetas::leModelos()
{
    CmbModelo->clear();
    // The blank first entry means that no model is chosen. It is added before the database is
    // read, so after a failure the list still has this one entry and the selection below is valid.
    CmbModelo->addItem(QString(), -1);
    try {
        for (const auto& [cod, nome] : m_logica->Modelos())
            CmbModelo->addItem(nome, cod);
    } catch (const TErroBanco& erro) {
        m_p.Mensagens().Erro(erro.Mensagem());
    }
    CmbModelo->setCurrentIndex(0);
}

void TFrmEtiquetas::CmbModeloChange()
{
    const int cod = CmbModelo->currentData().toInt();
    // The blank entry carries -1, and an entry without data would give 0, so neither reaches
    // EscolheModelo.
    if (CmbModelo->currentText().trimmed().isEmpty() || cod <= 0) {
        m_logica->LimpaModelo();
    } else {
        try {
            m_logica->EscolheModelo(cod);
        } catch (const TErroBanco& erro) {
            m_p.Mensagens().Erro(erro.Mensagem());
            // A failed load may come after another model was in use, so the choice is cleared
            // before the grid is rebuilt; the box and the sheet would otherwise differ.
            m_logica->LimpaModelo();
        }
    }
    montaGrade();
    // This only sets the option shown beside a new model; it emits no clicked signal, so
    // MarcaTodas isn't called.
    RdbMarcar->setChecked(true);
}

void TFrmEtiquetas::montaGrade()
{
    // Deleting the panel deletes its buttons too, which leaves dangling pointers in Celulas until
    // it is cleared. On the first call PnlGrade is null and the delete does nothing.
    delete PnlGrade;
    PnlGrade = nullptr;
    Celulas.clear();
    PnlGrade = new QWidget(GrpEsquema);
    PnlGrade->setObjectName(QStringLiteral("PnlGrade"));
    // The name selector keeps the silver on the panel; a bare rule would be inherited by the
    // cells.
    PnlGrade->setStyleSheet(QStringLiteral("#PnlGrade { background-color: silver; }"));
    PnlGrade->setAttribute(Qt::WA_StyledBackground);
    GrpEsquema->layout()->addWidget(PnlGrade);
    // Without a grid the panel stays empty and Celulas has no entries, so pintaCelulas has nothing
    // to paint.
    if (!m_logica->TemGrade())
        return;
    const TModeloEtq& m = m_logica->Modelo();
    auto* g = new QGridLayout(PnlGrade);
    g->setSpacing(3);
    g->setContentsMargins(4, 4, 4, 4);
    for (int r = 0; r < m.iQtdLn; ++r)
        for (int c = 0; c < m.iQtdCl; ++c) {
            // Positions are numbered row by row from 0. With 3 columns, row 2 and column 1 give 2
            // * 3 + 1 = 7, the button "Cel7". The same number is passed to Alterna and is the
            // button's place in Celulas, so the loops and the append must keep this order.
            const int i = r * m.iQtdCl + c;
            auto* b = new QPushButton(PnlGrade);
            b->setObjectName(QStringLiteral("Cel%1").arg(i));
            b->setFlat(true);
            b->setAutoDefault(false);
            b->setMinimumSize(8, 8);
            // Ignored sizes let the cells shrink below their text and share the panel, however
            // many rows and columns the model has.
            b->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
            // i is captured by value, since the loop variable is gone when the click comes.
            connect(b, &QPushButton::clicked, this, [this, i] {
                m_logica->Alterna(i);
                pintaCelulas();
            });
            g->addWidget(b, r, c);
            Celulas.append(b);
        }
    pintaCelulas();
}

void TFrmEtiquetas::pintaCelulas()
{
    const QVector<bool>& marcas = m_logica->Marcas();
    for (int i = 0; i < Celulas.size(); ++i) {
        // value() gives false for an index past the end, so a cell without a mark shows "X"
        // instead of reading outside the vector.
        const bool ok = marcas.value(i);
        Celulas[i]->setText(ok ? s("OK") : s("X"));
        Celulas[i]->setStyleSheet(QString::fromLatin1(ok ? kOkFrmEtiquetas : kXFrmEtiquetas));
    }
}

void TFrmEtiquetas::BtnModelosClick()
{
    Janelas::AbreModal(QStringLiteral("TFrmCadModetq"), m_p, this);
    // The register may have changed the models, so the list is read again. That selects the blank
    // entry without a signal, which is why the model is cleared and the grid rebuilt by hand.
    leModelos();
    m_logica->LimpaModelo();
    montaGrade();
}

void TFrmEtiquetas::BtnImprimirClick()
{
    std::unique_ptr<TFrmImpEtq> pagina;
    try {
        pagina = m_logica->Monta();
    } catch (const TErroBanco& erro) {
        m_p.Mensagens().Erro(erro.Mensagem());
        return;
    }
    // A null page shows nothing, and the second test avoids the exception thrown by calling an
    // empty std::function. The page lives until this method returns, so Visualiza must not keep
    // the reference.
    if (pagina && Visualiza)
        Visualiza(*pagina);
}

void TFrmEtiquetas::previa(const TFrmImpEtq& pagina)
{
    QPrinter impressora(QPrinter::HighResolution);
    QPrintPreviewDialog dlg(&impressora, this);
    dlg.setWindowTitle(s("IMPRESSÃO DE ETIQUETAS"));
    // The dialog can ask for painting more than once, for instance after the page setup changes,
    // and the page is drawn again for it. Capturing the reference is valid because exec() doesn't
    // return until the dialog closes.
    connect(&dlg, &QPrintPreviewDialog::paintRequested, &dlg, [&pagina](QPrinter* p) { pagina.Desenha(*p); });
    dlg.setWindowState(Qt::WindowMaximized);
    dlg.exec();
}
