/*
 * Draws a calendar with one column per day and opens the event window from clicks in it. Carregar
 * is the common refresh: it discards the scroll area and builds a new one with the hour ruler and
 * one TAgendaDia per day, which reads that day's events and places them with TAgenda. Changes of
 * period, filter or event lead back to it, so pointers to widgets inside the area must not be kept
 * across a reload. Columns, slots and events share the window's eventFilter, which tells them
 * apart by dynamic properties.
 */
#include "services/FrmAgendaServicos.h"
#include "pickers/FrmSelProf.h"

#include "database/ErroBanco.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "ui/Controles.h"
#include "ui/Editores.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QCursor>
#include <QDateEdit>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>

REGISTRA_JANELA(TFrmAgendaServicos);

namespace {
// Also the hover colour of a free slot, besides that of events not concluded.
const char* const kCorCriadoAgenda = "rgb(166, 202, 240)";
const char* const kCorConcluidoAgenda = "rgb(192, 220, 192)";

QFrame* linhaAgenda(QWidget* pai, int x, int y, int largura)
{
    auto* l = new QFrame(pai);
    l->setFrameShape(QFrame::HLine);
    l->setGeometry(x, y, largura, 1);
    return l;
}
} // namespace

TAgendaDia::TAgendaDia(const QDate& dia, int iPosicao)
    : data(dia), posicao(iPosicao), titulo(TAgenda::Titulo(dia))
{
}

// The widgets belong to their parents and nothing in them points back to this object, so Carregar
// can call this on a temporary.
QGroupBox* TAgendaDia::Imprime(QWidget* area, TFrmAgendaServicos& janela)
{
    m_janela = &janela;
    auto* g = new QGroupBox(titulo, area);
    g->setObjectName(QStringLiteral("Dia%1").arg(posicao));
    g->setProperty("data", data);
    // Columns lie 457 pixels apart, and the first starts at 64 to clear the ruler: position 3
    // starts at 64 + 2 * 457 = 978.
    g->setGeometry(64 + (posicao - 1) * 457, 10, kLargura, kAltura);
    g->installEventFilter(&janela);
    // The half-hour slots: a click on one makes a new event (at the server's time, not the slot's).
    int pos = 20;
    // A slot takes 28 pixels and each pair adds 2 for its line, so an hour is 58 high: slots 0, 1
    // and 2 start at 21, 49 and 79. The ruler advances 26 + 26 + 6 = 58 per hour, and the two must
    // change together.
    for (int i = 0; i < 33; ++i) {
        auto* slot = new QLabel(g);
        slot->setObjectName(QStringLiteral("Slot%1").arg(i));
        slot->setProperty("slot", i);
        slot->setAutoFillBackground(true);
        slot->setGeometry(3, pos + 1, kLarguraCliente - 10, 25);
        slot->installEventFilter(&janela);
        pos += 28;
        if (i % 2 == 1) {
            linhaAgenda(g, 3, pos, kLarguraCliente - 5);
            pos += 2;
        }
    }
    TAgenda agenda(janela.m_p);
    const QList<TAgenda::TEvento> eventos =
        agenda.EventosDoDia(data, janela.ChkOcultar->isChecked(), janela.iCodProfissional);
    // The placements are matched to the events by index, so neither list may be sorted or filtered
    // on its own after this.
    const QList<TAgenda::TColocacao> colocacao = TAgenda::Coloca(eventos);
    for (int i = 0; i < eventos.size(); ++i) {
        const TAgenda::TEvento& e = eventos.at(i);
        CriaEvento(g, e.iCod, e.sStatus, e.sDescricao, QString(), colocacao.at(i).iPosicao, colocacao.at(i).iConcorrencia,
                   e.horaFim, e.horaIni);
    }
    g->show();
    return g;
}

// The end time comes before the start time; both are QTime, so swapped arguments would still
// compile.
QWidget* TAgendaDia::CriaEvento(QGroupBox* groupbox, int iCodPK, const QString& sStatus, const QString& sDescricao,
                                const QString&, int iPosicao, int iConcorrencia, const QTime& horafim, const QTime& horaini)
{
    // The braces take concurrency first and position second, the reverse of this method's
    // parameters.
    const TAgenda::TCaixa c = TAgenda::Caixa({iConcorrencia, iPosicao}, horaini, horafim, kLarguraCliente, kAlturaCliente);
    auto* caixa = new QFrame(groupbox);
    caixa->setObjectName(QStringLiteral("Evento%1").arg(iCodPK));
    caixa->setProperty("iCodPK", iCodPK);
    // Eventos finds the boxes by this mark. The type would not do: the hour lines are QFrames in
    // the same column, and the slots are QLabels, which derive from QFrame.
    caixa->setProperty("evento", true);
    caixa->setGeometry(c.left, c.top, c.width, c.height);
    const bool bConcluido = sStatus.trimmed() == TAgenda::kConcluido;
    // The selector names this one object because the label inside is a QFrame too and would take
    // the border from a plain QFrame rule.
    caixa->setStyleSheet(QStringLiteral("QFrame#%1 { background: %2; border: 1px solid black; border-radius: 6px; }")
                             .arg(caixa->objectName(), QString::fromLatin1(bConcluido ? kCorConcluidoAgenda : kCorCriadoAgenda)));
    caixa->installEventFilter(m_janela);
    auto* texto = new QLabel(caixa);
    texto->setObjectName(QStringLiteral("Texto%1").arg(iCodPK));
    texto->setProperty("iCodPK", iCodPK);
    texto->setWordWrap(true);
    texto->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    texto->setCursor(Qt::PointingHandCursor);
    QFont f = texto->font();
    f.setBold(true);
    f.setPointSize(7);
    texto->setFont(f);
    texto->setText(QStringLiteral("\n ") + horaini.toString(QStringLiteral("hh:mm")) + QStringLiteral(" - ") +
                   horafim.toString(QStringLiteral("hh:mm")) + QStringLiteral(" - ") + sDescricao);
    // The width is held at 1 or more: a box 3 wide, as many concurrent events may give, would
    // otherwise get a label of -1.
    texto->setGeometry(2, 0, std::max(1, c.width - 4), c.height);
    // The label needs its own filter, since a filter on the box does not see events sent to its
    // child.
    texto->installEventFilter(m_janela);
    caixa->raise();
    caixa->show();
    return caixa;
}

TFrmAgendaServicos::TFrmAgendaServicos(TDMPrincipal& principal, QWidget* pai)
    : QDialog(pai), m_p(principal), m_agenda(principal)
{
    setObjectName(s("FrmAgendaServicos"));
    setWindowTitle(s("AGENDA DE SERVIÇO"));
    auto* lay = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout;
    auto* periodo = new QGroupBox(s("PERÍODO"), this);
    auto* lp = new QHBoxLayout(periodo);
    DateIni = cria<TEditData>(periodo, "DateIni");
    DateFim = cria<TEditData>(periodo, "DateFim");
    lp->addWidget(new QLabel(s("De:"), periodo));
    lp->addWidget(DateIni);
    lp->addWidget(new QLabel(s("Até:"), periodo));
    lp->addWidget(DateFim);
    topo->addWidget(periodo);
    topo->addWidget(new QLabel(s("Profissional:"), this));
    EdtProfissional = cria<QLineEdit>(this, "EdtProfissional");
    EdtProfissional->setReadOnly(true);
    EdtProfissional->setText(s("TODOS"));
    EdtProfissional->setMinimumWidth(200);
    EdtProfissional->installEventFilter(this);
    topo->addWidget(EdtProfissional);
    BtnProfissional = cria<QToolButton>(this, "BtnProfissional");
    BtnProfissional->setText(s("..."));
    BtnProfissional->setToolTip(s("Selecionar profissional"));
    BtnRemoveProf = cria<QToolButton>(this, "BtnRemoveProf");
    BtnRemoveProf->setText(s("X"));
    BtnRemoveProf->setToolTip(s("Remover profissional"));
    topo->addWidget(BtnProfissional);
    topo->addWidget(BtnRemoveProf);
    ChkOcultar = cria<QCheckBox>(this, "ChkOcultar");
    ChkOcultar->setText(s("Ocultar CONCLUÍDOS"));
    topo->addWidget(ChkOcultar);
    topo->addStretch();
    BtnNovoEvento = cria<QToolButton>(this, "BtnNovoEvento");
    BtnNovoEvento->setText(s("Criar novo evento"));
    BtnNovoEvento->setPopupMode(QToolButton::InstantPopup);
    PopNovo = new QMenu(this);
    PopNovo->setObjectName(s("PopNovo"));
    QMenu* orc = PopNovo->addMenu(s("Orçamento"));
    orc->addAction(s("Existente"), this, [this] { AbreEvento(TAgenda::TTipo::Orc); })->setObjectName(s("Existente1"));
    orc->addAction(s("Novo"), this, [this] { AbreEvento(TAgenda::TTipo::NOrc); })->setObjectName(s("Novo1"));
    QMenu* os = PopNovo->addMenu(s("Ordem de Serviço"));
    os->addAction(s("Nova"), this, [this] { AbreEvento(TAgenda::TTipo::Os); })->setObjectName(s("Nova1"));
    PopNovo->addAction(s("Personalizado"), this, [this] { AbreEvento(TAgenda::TTipo::Perso); })->setObjectName(s("Personalizado1"));
    BtnNovoEvento->setMenu(PopNovo);
    topo->addWidget(BtnNovoEvento);
    lay->addLayout(topo);

    GrpAgenda = new QGroupBox(s("AGENDA"), this);
    GrpAgenda->setObjectName(s("GrpAgenda"));
    auto* la = new QVBoxLayout(GrpAgenda);
    BtnCarregar = CriaBotao(GrpAgenda, "BtnCarregar", s("Carregar"));
    BtnCarregar->setMinimumSize(200, 60);
    la->addStretch();
    la->addWidget(BtnCarregar, 0, Qt::AlignCenter);
    la->addStretch();
    lay->addWidget(GrpAgenda, 1);

    connect(BtnCarregar, &QPushButton::clicked, this, &TFrmAgendaServicos::Carregar);
    connect(BtnProfissional, &QToolButton::clicked, this, &TFrmAgendaServicos::BtnProfissionalClick);
    connect(BtnRemoveProf, &QToolButton::clicked, this, &TFrmAgendaServicos::BtnRemoveProfClick);
    // clicked answers to the user only; setting the box from code does not reload.
    connect(ChkOcultar, &QCheckBox::clicked, this, &TFrmAgendaServicos::Carregar);
    for (QDateEdit* d : {DateIni, DateFim}) {
        LigaEnter(d, [this, d] {
            if (verificaPeriodo(d == DateIni))
                Carregar();
        });
        // editingFinished also comes when the field loses focus, which can happen as the window
        // hides; isVisible keeps that from raising a notice or a reload.
        connect(d, &QDateEdit::editingFinished, this, [this, d] {
            if (isVisible() && verificaPeriodo(d == DateIni))
                Carregar();
        });
    }
    m_p.LigaPrevineFormHide(this);
    resize(1000, 700);
}

void TFrmAgendaServicos::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_mostrada)
        return;
    // Later shows return above, so a window hidden and shown again keeps the period the user
    // chose.
    m_mostrada = true;
    periodoPadrao();
    m_p.Maximiza(this);
}

// The period becomes today and tomorrow by the server's date; if that read fails, the
// workstation's date stands. Signals are blocked so that these changes are not taken for edits.
void TFrmAgendaServicos::periodoPadrao()
{
    const QSignalBlocker b1(DateIni), b2(DateFim);
    QDate hoje = QDate::currentDate();
    try {
        hoje = m_p.DataServidor();
    } catch (const TErroBanco&) {
    }
    DateIni->setDate(hoje);
    DateFim->setDate(hoje.addDays(1));
}

// True tells the caller to load. For a refused period this method restores the default and loads
// by itself, then answers false so the load is not done twice.
bool TFrmAgendaServicos::verificaPeriodo(bool bDoInicio)
{
    // The notice below can take the focus from the date field, whose editingFinished would then
    // enter here again; the flag turns that nested call away.
    if (m_verificando)
        return false;
    const QString aviso = TAgenda::VerificaPeriodo(DateIni->dateTime(), DateFim->dateTime(), bDoInicio);
    if (aviso.isEmpty())
        return true;
    m_verificando = true;
    m_p.Mensagens().Informacao(aviso, s("Aviso"));
    periodoPadrao();
    m_verificando = false;
    Carregar();
    return false;
}

void TFrmAgendaServicos::desenhaRegua(QWidget* area)
{
    linhaAgenda(area, 15, 37, 47);
    int y = 40;
    QTime hora = TAgenda::kInicio;
    // 32 labels at half-hour steps, so the last one reads 15 hours and 30 minutes after kInicio.
    for (int i = 1; i <= 32; ++i) {
        auto* l = new QLabel(hora.toString(s("hh:mm")), area);
        l->setGeometry(19, y, 40, 16);
        y = y + 16 + 10;
        if (i % 2 == 0) {
            linhaAgenda(area, 15, y + 2, 47);
            y += 6;
        }
        hora = hora.addSecs(30 * 60);
    }
    (new QLabel(area))->setGeometry(19, y, 40, 16);
}

void TFrmAgendaServicos::Carregar()
{
    BtnCarregar->hide();
    if (Area) {
        // Deletion is deferred because the reload may come from a click on a label inside this
        // very area, whose event is still being handled. Hiding takes the old area off the screen
        // meanwhile.
        Area->deleteLater();
        Area->hide();
        Area = nullptr;
    }
    Area = new QScrollArea(GrpAgenda);
    Area->setObjectName(s("Area"));
    auto* conteudo = new QWidget;
    conteudo->setObjectName(s("Conteudo"));
    // The cast relies on the constructor giving GrpAgenda a QVBoxLayout; another layout type there
    // would break it.
    static_cast<QVBoxLayout*>(GrpAgenda->layout())->insertWidget(0, Area, 1);
    desenhaRegua(conteudo);
    const QList<QDate> dias = TAgenda::Dias(DateIni->date(), DateFim->date());
    // A database error ends the loop at that day. The columns already drawn stay, and the area is
    // still shown after the message.
    try {
        int posicao = 1;
        for (const QDate& d : dias)
            TAgendaDia(d, posicao++).Imprime(conteudo, *this);
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem());
    }
    // The contents have no layout, so the size is set by hand for the scroll bars to reach the
    // last column: two days need 64 + 2 * 457 + 10 = 988 pixels.
    conteudo->setMinimumSize(64 + int(dias.size()) * 457 + 10, 10 + TAgendaDia::kAltura + 10);
    Area->setWidget(conteudo);
    Area->show();
    Area->setFocus();
}

// Empty before the first load, when no area exists yet.
QList<QGroupBox*> TFrmAgendaServicos::Colunas() const
{
    QList<QGroupBox*> r;
    if (Area && Area->widget())
        for (QGroupBox* g : Area->widget()->findChildren<QGroupBox*>(QString(), Qt::FindDirectChildrenOnly))
            r << g;
    return r;
}

QList<QWidget*> TFrmAgendaServicos::Eventos(QGroupBox* coluna) const
{
    QList<QWidget*> r;
    for (QFrame* f : coluna->findChildren<QFrame*>(QString(), Qt::FindDirectChildrenOnly))
        if (f->property("evento").toBool())
            r << f;
    return r;
}

bool TFrmAgendaServicos::eventFilter(QObject* o, QEvent* e)
{
    if (o == EdtProfissional) {
        // The field is read-only, so a key press in it opens the picker and is consumed.
        if (e->type() == QEvent::KeyPress) {
            BtnProfissionalClick();
            return true;
        }
        return QDialog::eventFilter(o, e);
    }
    auto* w = qobject_cast<QWidget*>(o);
    if (!w)
        return QDialog::eventFilter(o, e);
    // Hovering only recolours the slot; the event is not consumed and goes on to the base class.
    if (w->property("slot").isValid()) {
        if (e->type() == QEvent::Enter) {
            w->setStyleSheet(QStringLiteral("background: ") + QString::fromLatin1(kCorCriadoAgenda));
        } else if (e->type() == QEvent::Leave) {
            w->setStyleSheet(QString());
        }
    }
    if (e->type() == QEvent::MouseButtonRelease) {
        // The box around the text carries iCodPK as well, so the QLabel test is what sends its
        // bare edge to the menu below. The mouse button is not looked at: left and right act
        // alike.
        if (qobject_cast<QLabel*>(w) && w->property("iCodPK").isValid()) {
            TextoClick(w->property("iCodPK").toInt());
            return true;
        }
        // A free slot, the column or an event's bare edge: the menu of new events.
        PopNovo->popup(QCursor::pos());
        // Consumed, or the release could climb to the parent widget and open the menu again
        // through its filter.
        return true;
    }
    return QDialog::eventFilter(o, e);
}

// The type becomes four flags of which the matching one is true: Os sets bOS alone. The reload
// follows the modal window whatever its outcome, so a cancel redraws too.
void TFrmAgendaServicos::AbreEvento(TAgenda::TTipo tipo, int iCodEvento)
{
    Janelas::Propriedades p{{"iCodEvento", iCodEvento},
                            {"bORC", tipo == TAgenda::TTipo::Orc},
                            {"bNORC", tipo == TAgenda::TTipo::NOrc},
                            {"bOS", tipo == TAgenda::TTipo::Os},
                            {"bPersonalizado", tipo == TAgenda::TTipo::Perso}};
    Janelas::AbreModalEsmaecido(s("TFrmEvento"), m_p, this, p);
    if (iCodEvento > 0)
        EdtProfissional->setFocus();
    Carregar();
}

void TFrmAgendaServicos::TextoClick(int iCodPK)
{
    TAgenda::TEvento e;
    try {
        // Read again because the event may have gone since the column was drawn; then the calendar
        // is redrawn instead of opening it. The type read here picks the flags for the window.
        if (!m_agenda.Le(iCodPK, e)) {
            Carregar();
            return;
        }
    } catch (const TErroBanco& erro) {
        m_p.Mensagens().Erro(erro.Mensagem());
        return;
    }
    AbreEvento(e.tipo, iCodPK);
}

void TFrmAgendaServicos::BtnProfissionalClick()
{
    // A cancelled picker keeps the present professional, and the calendar is reloaded all the
    // same.
    if (const std::optional<int> iCodFun = TFrmSelProf::Escolhe(m_p, this)) {
        iCodProfissional = *iCodFun;
        try {
            EdtProfissional->setText(m_agenda.NomeProfissional(iCodProfissional));
        } catch (const TErroBanco& e) {
            m_p.Mensagens().Erro(e.Mensagem());
        }
    }
    Carregar();
}

void TFrmAgendaServicos::BtnRemoveProfClick()
{
    EdtProfissional->setText(s("TODOS"));
    iCodProfissional = -1;
    Carregar();
}
