/*
 * Lists the services of a period, narrows them by filters and prints the same list. Filtra is the
 * hub: it freezes the fields into m_listado, has m_logica read the rows, fills the grid and adds
 * up dTot, and both the controls' signals and the first showEvent lead to it. Leaving a date
 * picker goes through verificaData, which relies on the date that eventFilter noted in sDatAnt
 * when the picker got the focus. BtnPrintSaidasClick works from m_listado and dTot, so it depends
 * on an earlier Filtra.
 */
#include "services/FrmMovSv.h"

#include "database/ErroBanco.h"
#include "services/FrmImpMovSv.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "ui/Controles.h"
#include "ui/Editores.h"
#include "ui/FrmCarreg.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

REGISTRA_JANELA(TFrmMovSv);

TFrmMovSv::TFrmMovSv(TDMPrincipal& principal, QWidget* pai) : QDialog(pai), m_p(principal), m_logica(principal)
{
    setObjectName(s("FrmMovSv"));
    setWindowTitle(s("MOVIMENTAÇÃO DE SERVIÇO"));
    auto* lay = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout;
    auto* periodo = new QGroupBox(s("PERÍODO"), this);
    auto* lp = new QHBoxLayout(periodo);
    datapickini = cria<TEditData>(periodo, "datapickini");
    Datapickfim = cria<TEditData>(periodo, "Datapickfim");
    lp->addWidget(new QLabel(s("De"), periodo));
    lp->addWidget(datapickini);
    lp->addWidget(new QLabel(s("até"), periodo));
    lp->addWidget(Datapickfim);
    topo->addWidget(periodo);

    auto* filtro = new QGroupBox(s("FILTRO"), this);
    auto* lf = new QHBoxLayout(filtro);
    lf->addWidget(new QLabel(s("Descrição"), filtro));
    Edtdescr = cria<QLineEdit>(filtro, "Edtdescr");
    Edtdescr->setValidator(new TValidadorMaiusculas(Edtdescr));
    Edtdescr->setToolTip(s("<enter>"));
    Edtdescr->setMaxLength(100);
    lf->addWidget(Edtdescr, 1);
    RadComeca = cria<QRadioButton>(filtro, "RadComeca");
    RadComeca->setText(s("Começa com"));
    RadTem = cria<QRadioButton>(filtro, "RadTem");
    RadTem->setText(s("Tem"));
    RadTem->setChecked(true);
    lf->addWidget(RadComeca);
    lf->addWidget(RadTem);
    ChkIncluiInat = cria<QCheckBox>(filtro, "ChkIncluiInat");
    ChkIncluiInat->setText(s("Incluir Inativos"));
    lf->addWidget(ChkIncluiInat);
    topo->addWidget(filtro, 1);
    lay->addLayout(topo);

    auto* linha2 = new QHBoxLayout;
    linha2->addWidget(new QLabel(s("Tipo de Serviço"), this));
    CmbTipoSv = cria<QComboBox>(this, "CmbTipoSv");
    CmbTipoSv->addItem(s("Todos"));
    CmbTipoSv->setMinimumContentsLength(20);
    linha2->addWidget(CmbTipoSv);
    linha2->addWidget(new QLabel(s("Classe"), this));
    CmbClasse = cria<QComboBox>(this, "CmbClasse");
    // The position in this list is what FiltroAtual sends as iClasse: "Todas" is 0, "A" is 1, "C"
    // is 3. Reordering the items changes the filter.
    CmbClasse->addItems({s("Todas"), s("A"), s("B"), s("C"), s("D"), s("E")});
    linha2->addWidget(CmbClasse);
    linha2->addStretch();
    auto* total = new QGroupBox(s("TOTAL R$"), this);
    auto* lt = new QHBoxLayout(total);
    EdtTotSai = CriaSomenteLeitura(total, "EdtTotSai", true);
    EdtTotSai->setText(s("0,00"));
    lt->addWidget(EdtTotSai);
    linha2->addWidget(total);
    BtnPrintSaidas = CriaBotao(this, "BtnPrintSaidas", s("Imprimir"));
    linha2->addWidget(BtnPrintSaidas);
    lay->addLayout(linha2);

    DbgridSaidas = CriaGradeLeitura(this, "DbgridSaidas", {s("Qtde."), s("Código"), s("Descrição do serviço"), s("Total"),
                                                           s("Classe"), s("Tipo de serviço"), s("Aplicação")});
    lay->addWidget(DbgridSaidas, 1);

    enchTipos();
    connect(Edtdescr, &QLineEdit::returnPressed, this, &TFrmMovSv::Filtra);
    // Only emptying the box lists at once; other text waits for Enter, so that no query runs per
    // key. Spaces alone count as empty.
    connect(Edtdescr, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (t.trimmed().isEmpty())
            Filtra();
    });
    for (QRadioButton* r : {RadComeca, RadTem})
        connect(r, &QRadioButton::clicked, this, [this] {
            if (!Edtdescr->text().trimmed().isEmpty())
                Filtra();
        });
    connect(ChkIncluiInat, &QCheckBox::clicked, this, &TFrmMovSv::Filtra);
    // The signal activated comes only from a choice by the user, so the clear and setCurrentIndex
    // in enchTipos start no listing.
    connect(CmbTipoSv, &QComboBox::activated, this, &TFrmMovSv::Filtra);
    connect(CmbClasse, &QComboBox::activated, this, &TFrmMovSv::Filtra);
    connect(BtnPrintSaidas, &QPushButton::clicked, this, &TFrmMovSv::BtnPrintSaidasClick);
    for (QDateEdit* d : {datapickini, Datapickfim}) {
        d->installEventFilter(this);
        // Moving the focus first makes the picker emit editingFinished, so verificaData has
        // already put back the old date of an inverted period when Filtra reads the fields.
        LigaEnter(d, [this] {
            DbgridSaidas->setFocus();
            Filtra();
        });
        connect(d, &QDateEdit::editingFinished, this, [this, d] {
            if (isVisible())
                verificaData(d);
        });
    }
    m_p.LigaPrevineFormHide(this);
    resize(1000, 620);
}

TFrmMovSv::~TFrmMovSv()
{
    fechaCarreg();
}

// Keeps the chosen type by its text, since its position may differ in the new list; a type no
// longer there falls back to the first item. When Tipos throws, the combo is already cleared and
// its index is -1, which FiltroAtual reads as no type.
void TFrmMovSv::enchTipos()
{
    try {
        const QString atual = CmbTipoSv->currentText();
        CmbTipoSv->clear();
        CmbTipoSv->addItems(m_logica.Tipos());
        const int i = CmbTipoSv->findText(atual);
        CmbTipoSv->setCurrentIndex(i < 0 ? 0 : i);
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem());
    }
}

// The period is set on the first showing only; later ones keep the user's dates and the list as
// they were.
void TFrmMovSv::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_mostrada)
        return;
    m_mostrada = true;
    QDate hoje = QDate::currentDate();
    // The server's date is preferred to this machine's clock, which stays in use without a notice
    // when the database fails.
    try {
        hoje = m_p.DataServidor();
    } catch (const TErroBanco&) {
    }
    const QSignalBlocker b1(datapickini), b2(Datapickfim);
    // On the 17th, for example, the period runs from day 1 to day 17 of the current month.
    Datapickfim->setDate(hoje);
    datapickini->setDate(QDate(hoje.year(), hoje.month(), 1));
    m_p.Maximiza(this);
    Filtra();
}

bool TFrmMovSv::eventFilter(QObject* o, QEvent* e)
{
    if ((o == datapickini || o == Datapickfim) && e->type() == QEvent::FocusIn)
        sDatAnt = static_cast<QDateEdit*>(o)->date().toString(s("dd/MM/yyyy"));
    else if (o == CmbTipoSv && e->type() == QEvent::MouseButtonPress)
        enchTipos();
    return QDialog::eventFilter(o, e);
}

// Equal dates are a valid period of one day. An inverted period is not listed from here: the
// notice names the picker that was left, and that picker alone goes back to its earlier date.
void TFrmMovSv::verificaData(QDateEdit* d)
{
    if (Datapickfim->date() >= datapickini->date()) {
        Filtra();
        return;
    }
    m_p.Mensagens().Informacao(d == datapickini ? s("A data \"DE\" não pode ser maior que a data \"ATÉ\".")
                                                : s("A data \"ATÉ\" não pode ser menor que a data \"DE\"."),
                               s("Aviso"));
    // An sDatAnt that is not a date, such as the empty text before any picker had the focus,
    // leaves the picker as it is.
    const QDate anterior = QDate::fromString(sDatAnt, s("dd/MM/yyyy"));
    const QSignalBlocker b(d);
    if (anterior.isValid())
        d->setDate(anterior);
}

TMovSv::TFiltro TFrmMovSv::FiltroAtual() const
{
    TMovSv::TFiltro f;
    f.de = datapickini->date();
    f.ate = Datapickfim->date();
    f.sDescricao = Edtdescr->text();
    f.bComecaCom = RadComeca->isChecked();
    f.bInativos = ChkIncluiInat->isChecked();
    f.sTipo = CmbTipoSv->currentIndex() > 0 ? CmbTipoSv->currentText() : QString();
    f.iClasse = CmbClasse->currentIndex();
    return f;
}

// Runs on the interface thread, with the wait window up until fechaCarreg at the end, after a
// failed query too.
void TFrmMovSv::Filtra()
{
    if (!bCarreg) {
        m_carreg = new TFrmCarreg(this);
        m_carreg->show();
        bCarreg = true;
        // Lets the wait window paint before the query blocks the thread. User input is held back,
        // so no click can start another listing at this point.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    m_listado = FiltroAtual();
    try {
        m_linhas = m_logica.Lista(m_listado);
    } catch (const TErroBanco& e) {
        // With no rows left, the grid and the total below are emptied too, instead of showing the
        // previous list under the new filter.
        m_linhas.clear();
        m_p.Mensagens().Erro(e.Mensagem());
    }
    DbgridSaidas->setRowCount(m_linhas.size());
    for (int r = 0; r < m_linhas.size(); ++r) {
        const TMovSv::TLinha& l = m_linhas.at(r);
        const QStringList textos = {QString::number(l.iQtde), l.sCodigo, l.sNome, l.total.Texto(), l.sClasse, l.sTipo, l.sAplicacao};
        for (int c = 0; c < textos.size(); ++c) {
            auto* item = new QTableWidgetItem(textos.at(c));
            if (c == 0 || c == 3)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            DbgridSaidas->setItem(r, c, item);
        }
    }
    dTot = TMovSv::Total(m_linhas);
    EdtTotSai->setText(dTot.Texto());
    fechaCarreg();
}

// Can be called with no wait window open, as the destructor does after a finished listing.
// Clearing both the pointer and bCarreg lets the next Filtra open a new one.
void TFrmMovSv::fechaCarreg()
{
    if (m_carreg) {
        m_carreg->close();
        delete m_carreg;
        m_carreg = nullptr;
    }
    bCarreg = false;
}

void TFrmMovSv::BtnPrintSaidasClick()
{
    // During a listing m_listado may already hold the new filter while dTot is still the previous
    // total.
    if (bCarreg)
        return;
    try {
        TFrmImpMovSv imp(m_p);
        const TMovSv::TFiltro& f = m_listado;
        imp.dataIni = f.de;
        imp.dataFim = f.ate;
        imp.total = dTot;
        imp.sTipo = CmbTipoSv->currentText();
        imp.sClasse = CmbClasse->currentText();
        // The query runs again with the filter of the list on screen, so a description typed
        // without Enter does not reach the print.
        imp.Abre(m_logica.Consulta(f));
        // A false return with no error text passes in silence; only a text brings up the notice.
        if (!imp.Visualiza(this) && !imp.Erro().isEmpty())
            m_p.Mensagens().Aviso(imp.Erro(), s("Aviso"));
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem());
    }
}
