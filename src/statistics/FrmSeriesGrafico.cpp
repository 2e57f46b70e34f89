/*
 * Edits the series settings held in a shared `TEstilos`, with no copy to cancel back to. The
 * list's current row is the series index that every handler uses: a handler writes the change into
 * `m_estilos` and then calls `m_reaplica` to redraw. Control flows back through `preenche`, which
 * rebuilds the list from the settings, and `mostraAtual`, which loads the selected series into the
 * fields. `m_preenchendo` marks list changes made by code, so that they aren't taken for the
 * user's clicks.
 */
#include "statistics/FrmSeriesGrafico.h"

#include "core/Utf8.h"

#include <QColorDialog>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

using SeriesGrafico::TEstilo;

TFrmSeriesGrafico::TFrmSeriesGrafico(SeriesGrafico::TEstilos& estilos, std::function<void()> reaplica, QWidget* pai)
    : QDialog(pai), m_estilos(estilos), m_reaplica(std::move(reaplica))
{
    setObjectName(s("FrmSeriesGrafico"));
    setWindowTitle(s("Editing Chart"));
    Lista = new QListWidget(this);
    Lista->setObjectName(s("Lista"));
    CmbEstilo = new QComboBox(this);
    CmbEstilo->setObjectName(s("CmbEstilo"));
    EdtTitulo = new QLineEdit(this);
    EdtTitulo->setObjectName(s("EdtTitulo"));
    BtnCor = new QPushButton(s("Color..."), this);
    BtnSobe = new QPushButton(s("Up"), this);
    BtnDesce = new QPushButton(s("Down"), this);
    BtnFechar = new QPushButton(s("Close"), this);
    // An auto-default button in a dialog is pressed by Enter, so Enter typed in the title field
    // would trigger one of these.
    for (QPushButton* b : {BtnCor, BtnSobe, BtnDesce, BtnFechar})
        b->setAutoDefault(false);
    auto* lay = new QHBoxLayout(this);
    auto* esq = new QVBoxLayout;
    esq->addWidget(Lista, 1);
    auto* ordem = new QHBoxLayout;
    ordem->addWidget(BtnSobe);
    ordem->addWidget(BtnDesce);
    esq->addLayout(ordem);
    lay->addLayout(esq, 1);
    auto* dir = new QVBoxLayout;
    auto* form = new QFormLayout;
    form->addRow(s("Style:"), CmbEstilo);
    form->addRow(s("Title:"), EdtTitulo);
    form->addRow(s("Color:"), BtnCor);
    dir->addLayout(form);
    dir->addStretch();
    dir->addWidget(BtnFechar);
    lay->addLayout(dir);
    resize(460, 300);

    const QStringList nomes = SeriesGrafico::NomesEstilos();
    // The style's number goes in as item data because rows and numbers part ways once the pie is
    // skipped; read the style from the data, never from the row.
    for (int i = 0; i < nomes.size(); ++i)
        if (TEstilo(i) != TEstilo::Pizza || m_estilos.AceitaPizza())
            CmbEstilo->addItem(nomes.at(i), i);
    preenche(0);

    connect(Lista, &QListWidget::currentRowChanged, this, [this] { mostraAtual(); });
    // `itemChanged` fires for a new text as well as for a tick, hence the guard.
    connect(Lista, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        if (m_preenchendo)
            return;
        m_estilos.DefineVisivel(Lista->row(item), item->checkState() == Qt::Checked);
        m_reaplica();
    });
    // `activated` and `textEdited` answer only to the user, so the values `mostraAtual` puts into
    // the fields don't come back as changes.
    connect(CmbEstilo, QOverload<int>::of(&QComboBox::activated), this, [this] {
        if (atual() < 0)
            return;
        m_estilos.DefineEstilo(atual(), TEstilo(CmbEstilo->currentData().toInt()));
        m_reaplica();
    });
    connect(EdtTitulo, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (atual() < 0)
            return;
        m_estilos.DefineTitulo(atual(), t);
        // Renaming the row raises `itemChanged`; without the flag the visibility would be written
        // again and the chart drawn twice.
        m_preenchendo = true;
        Lista->currentItem()->setText(t);
        m_preenchendo = false;
        m_reaplica();
    });
    connect(BtnCor, &QPushButton::clicked, this, [this] {
        if (atual() < 0)
            return;
        // A cancelled colour dialog returns an invalid colour, which leaves the series as it was.
        const QColor c = QColorDialog::getColor(m_estilos.Ajuste(atual()).cor, this, s("Color"));
        if (c.isValid())
            EscolheCor(c);
    });
    connect(BtnSobe, &QPushButton::clicked, this, [this] { Move(-1); });
    connect(BtnDesce, &QPushButton::clicked, this, [this] { Move(1); });
    connect(BtnFechar, &QPushButton::clicked, this, &QDialog::accept);
}

int TFrmSeriesGrafico::atual() const { return Lista->currentRow(); }

// Rebuilds the rows in series order and selects `linha`, brought into range: with 3 series, 5
// selects row 2. With no series the selection is -1.
void TFrmSeriesGrafico::preenche(int linha)
{
    m_preenchendo = true;
    Lista->clear();
    for (int i = 0; i < m_estilos.Quantos(); ++i) {
        auto* item = new QListWidgetItem(m_estilos.Ajuste(i).sTitulo, Lista);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(m_estilos.Ajuste(i).bVisivel ? Qt::Checked : Qt::Unchecked);
    }
    m_preenchendo = false;
    Lista->setCurrentRow(m_estilos.Quantos() > 0 ? std::clamp(linha, 0, m_estilos.Quantos() - 1) : -1);
    // Called directly because `setCurrentRow` signals nothing when the row stays the same, and the
    // constructor fills the list before connecting the signal.
    mostraAtual();
}

// With no row selected the controls are disabled and keep their contents; otherwise the style is
// found by its number in the item data.
void TFrmSeriesGrafico::mostraAtual()
{
    const bool tem = atual() >= 0;
    for (QWidget* w : std::initializer_list<QWidget*>{CmbEstilo, EdtTitulo, BtnCor, BtnSobe, BtnDesce})
        w->setEnabled(tem);
    if (!tem)
        return;
    const SeriesGrafico::TAjuste& a = m_estilos.Ajuste(atual());
    CmbEstilo->setCurrentIndex(CmbEstilo->findData(int(a.estilo)));
    EdtTitulo->setText(a.sTitulo);
}

void TFrmSeriesGrafico::EscolheCor(const QColor& cor)
{
    if (atual() < 0)
        return;
    m_estilos.DefineCor(atual(), cor);
    m_reaplica();
}

// When the settings refuse the move, nothing is refilled or redrawn. Otherwise the selection
// follows the series: row 2 moved by -1 is selected again at row 1.
void TFrmSeriesGrafico::Move(int delta)
{
    const int i = atual();
    if (!m_estilos.Move(i, delta))
        return;
    preenche(i + delta);
    m_reaplica();
}
