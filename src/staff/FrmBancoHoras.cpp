/*
 * Two staff windows, one for banked hours and one for absences, share a base in which a
 * professional and a period feed a grid, and a hidden panel takes a new entry. The first show
 * starts a timer that runs the picker; carrega then stores the chosen code and calls Filtra, which
 * both windows define to query their Logica object and fill the grid. Saving and deleting go
 * through Logica and come back to Filtra, which keeps m_lista and the grid rows in the same order.
 * A small modal dialog changes the hour value used by the time bank.
 */
#include "staff/FrmBancoHoras.h"
#include "pickers/FrmSelProf.h"

#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "staff/EscolheNaAbertura.h"
#include "staff/FrmDMImpBcoHor.h"
#include "staff/PagtoProf.h"
#include "ui/BotaoAjuda.h"
#include "ui/Controles.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmLancBcoHora);
REGISTRA_JANELA(TFrmNovoValHora);
REGISTRA_JANELA(TFrmLancFalta);

namespace {

QTableWidgetItem* celulaHora(const QString& texto)
{
    // Only the editable flag is removed, so the cell can still be selected, which deleting by the
    // current row relies on. The grid owns the item once setItem takes it.
    auto* i = new QTableWidgetItem(texto);
    i->setFlags(i->flags() & ~Qt::ItemIsEditable);
    return i;
}

QPushButton* botaoHora(QWidget* pai, const char* nome, const QString& texto)
{
    auto* b = cria<QPushButton>(pai, nome);
    b->setText(texto);
    // Push buttons inside a QDialog are auto-default, so Enter in a field would press one of them.
    // With this off, Enter does not save, delete or open the picker by accident.
    b->setAutoDefault(false);
    return b;
}

// A typed amount with the decimal comma; false when it is not a number (empty is 0).
bool valorDigitado(const QString& texto, double& valor)
{
    QString t = texto.trimmed();
    // Points go first, then the comma becomes the point: "1.234,56" turns into "1234.56" and reads
    // as 1234.56. In the reverse order the decimal mark would be removed too.
    t.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
    if (t.isEmpty()) {
        valor = 0;
        return true;
    }
    bool ok = false;
    valor = t.toDouble(&ok);
    return ok;
}

} // namespace

// ---- shared ------------------------------------------------------------------------------------

TFrmPeriodoProf::TFrmPeriodoProf(TDMPrincipal& principal, QWidget* pai, const QString& sPergunta)
    : QDialog(pai), m_p(principal), m_sPergunta(sPergunta)
{
    // Derived constructors build on this structure: they static_cast layout() to QVBoxLayout, and
    // the time bank finds "BoxProf" by name and casts its layout to QFormLayout. Changing a layout
    // type or that name here means changing them there.
    auto* lay = new QVBoxLayout(this);
    auto* prof = new QGroupBox(s("PROFISSIONAL"), this);
    prof->setObjectName(QStringLiteral("BoxProf"));
    auto* pf = new QFormLayout(prof);
    EdtNome = cria<QLineEdit>(prof, "EdtNome");
    EdtNome->setReadOnly(true);
    ImgBusca = botaoHora(prof, "ImgBusca", s("< Atalho - F2 >"));
    ImgBusca->setShortcut(Qt::Key_F2);
    auto* nome = new QHBoxLayout;
    nome->addWidget(EdtNome, 1);
    nome->addWidget(ImgBusca);
    pf->addRow(s("Nome:"), nome);
    LblSalario = cria<QLabel>(prof, "LblSalario");
    pf->addRow(s("Valor do salário:"), LblSalario);
    lay->addWidget(prof);

    auto* per = new QGroupBox(s("PERÍODO"), this);
    auto* pl = new QHBoxLayout(per);
    CmbMes = cria<QComboBox>(per, "CmbMes");
    // Added from month 1 to 12, so the index is always the month less one; the code below converts
    // both ways on that basis.
    for (int m = 1; m <= 12; ++m)
        CmbMes->addItem(TPagtoProf::RetornaMes(m));
    DtpInicio = cria<QDateEdit>(per, "DtpInicio");
    DtpTermino = cria<QDateEdit>(per, "DtpTermino");
    for (QDateEdit* d : {DtpInicio, DtpTermino}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    }
    // The period opens as the current month up to today: on 17/05 it runs from 01/05 to 17/05,
    // with index 4 in the month box.
    const QDate hoje = m_p.DataServidor();
    DtpTermino->setDate(hoje);
    DtpInicio->setDate(QDate(hoje.year(), hoje.month(), 1));
    CmbMes->setCurrentIndex(hoje.month() - 1);
    pl->addWidget(new QLabel(s("Mês"), per));
    pl->addWidget(CmbMes);
    pl->addWidget(new QLabel(s("Início"), per));
    pl->addWidget(DtpInicio);
    pl->addWidget(new QLabel(s("Término"), per));
    pl->addWidget(DtpTermino);
    pl->addStretch();
    lay->addWidget(per);
    Grade = CriaGradeLeitura(this, "Grade", {});
    lay->addWidget(Grade, 1);
    // Created hidden and outside the layout; the derived window fills it and adds it last, below
    // its own totals row.
    Painel = new QGroupBox(this);
    Painel->hide();

    // The button and F2 take the same path as the opening timer, so a cancelled pick keeps the
    // professional already loaded.
    connect(ImgBusca, &QPushButton::clicked, this, &TFrmPeriodoProf::TimerSelFunTimer);
    // Picking a month sets the whole month in the year of the start date: February with a 2024
    // start gives 01/02/2024, and a month later less one day gives 29/02/2024. The activated
    // signal comes only from the user's choice, so the setCurrentIndex calls do not run this
    // again.
    connect(CmbMes, &QComboBox::activated, this, [this](int i) {
        const QDate ini(DtpInicio->date().year(), i + 1, 1);
        DtpInicio->setDate(ini);
        DtpTermino->setDate(ini.addMonths(1).addDays(-1));
        Filtra();
    });
    // A period whose start passes its end is refused, the picker's date kept.
    for (QDateEdit* d : {DtpInicio, DtpTermino})
        connect(d, &QDateEdit::editingFinished, this, [this, d] {
            if (DtpInicio->date() > DtpTermino->date()) {
                m_p.Mensagens().Aviso(d == DtpInicio ? s("A data \"INÍCIO\" não pode ser maior que a data \"TÉRMINO\".")
                                                     : s("A data de \"TÉRMINO\" não pode ser menor que a data de \"INÍCIO\"."));
                // The box just edited takes the date of the other, leaving a one-day period: a
                // start of 10/05 against an end of 05/05 becomes 05/05 to 05/05.
                d->setDate(d == DtpInicio ? DtpTermino->date() : DtpInicio->date());
            }
            // The month box follows the start date alone, so a period from 20/03 to 10/04 shows
            // March.
            CmbMes->setCurrentIndex(DtpInicio->date().month() - 1);
            Filtra();
        });
    // A cancelled pick becomes -1, which EscolheNaAbertura treats as no choice. Being a member,
    // the picker can be replaced without touching the timer's path.
    EscolheProfissional = [this] {
        return TFrmSelProf::Escolhe(m_p, this).value_or(-1);
    };
    TimerSelFun = new QTimer(this);
    TimerSelFun->setSingleShot(true);
    // Half a second after the first show, so the window is up before the picker covers it. Single
    // shot: it ticks again only if EscolheNaAbertura restarts it.
    TimerSelFun->setInterval(500);
    connect(TimerSelFun, &QTimer::timeout, this, &TFrmPeriodoProf::TimerSelFunTimer);
}

void TFrmPeriodoProf::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // A window hidden and shown again gets another showEvent; the flag keeps the automatic pick to
    // the first one.
    if (!m_bMostrada) {
        m_bMostrada = true;
        TimerSelFun->start();
    }
}

void TFrmPeriodoProf::TimerSelFunTimer()
{
    EscolheNaAbertura(m_p, *this, *TimerSelFun, iCodFun, EscolheProfissional, [this](int iCod) { carrega(iCod); }, m_sPergunta);
}

void TFrmPeriodoProf::carrega(int iCod)
{
    const QString nome = Sql::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT CM_NOM_FUN FROM TAB_CAD_FUN WHERE CM_COD_FUN = ?"), {iCod}).toString();
    // A null name, as when no row has this code, leaves the previous professional, salary and grid
    // untouched.
    if (nome.isNull())
        return;
    // Set before Filtra, which reads the code from this member.
    iCodFun = iCod;
    EdtNome->setText(nome.trimmed());
    TPagtoProf p(m_p);
    // DevolveSalario takes no code, so the professional has to be defined on the object first.
    p.DefineProfissional(iCod);
    LblSalario->setText(p.DevolveSalario().Texto());
    Filtra();
}

// ---- time bank -------------------------------------------------------------------------------------

TFrmLancBcoHora::TFrmLancBcoHora(TDMPrincipal& principal, QWidget* pai)
    : TFrmPeriodoProf(principal, pai, s("Para permanecer nessa janela é necessário selecionar um funcionário. Deseja selecionar um funcionário?")),
      Logica(principal)
{
    setObjectName(QStringLiteral("FrmLancBcoHora"));
    setWindowTitle(s("BANCO DE HORAS"));
    auto* lay = static_cast<QVBoxLayout*>(layout());
    auto* prof = static_cast<QFormLayout*>(findChild<QGroupBox*>(QStringLiteral("BoxProf"))->layout());
    LblGanho = cria<QLabel>(this, "LblGanho");
    ImgAltPeriodo = botaoHora(this, "ImgAltPeriodo", QStringLiteral("..."));
    auto* ganho = new QHBoxLayout;
    ganho->addWidget(LblGanho, 1);
    ganho->addWidget(ImgAltPeriodo);
    prof->addRow(s("Ganho por hora:"), ganho);
    Grade->setColumnCount(4);
    Grade->setHorizontalHeaderLabels({s("Data"), s("Horas"), s("Total R$"), s("Observação")});
    // With this policy Qt builds the right-click menu from the grid's own actions, so adding the
    // QAction is enough. It shares ExcluirClick with the button.
    Grade->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* excluir = new QAction(s("Excluir selecionado"), Grade);
    Grade->addAction(excluir);
    auto* tot = new QHBoxLayout;
    LblTotal = cria<QLabel>(this, "LblTotal");
    LblHoras = cria<QLabel>(this, "LblHoras");
    tot->addWidget(new QLabel(s("Total no período R$:"), this));
    tot->addWidget(LblTotal);
    tot->addWidget(new QLabel(s("por"), this));
    tot->addWidget(LblHoras);
    tot->addWidget(new QLabel(s("Horas"), this));
    tot->addStretch();
    BtnLancar = botaoHora(this, "BtnLancar", s("Lançar horas"));
    BtnExcluir = botaoHora(this, "BtnExcluir", s("Excluir selecionado"));
    Btnprint = botaoHora(this, "Btnprint", s("Imprimir"));
    tot->addWidget(BtnExcluir);
    tot->addWidget(BtnLancar);
    tot->addWidget(Btnprint);
    tot->addWidget(CriaBotaoAjuda(m_p, this, {{s("Lançar hora extra/banco de horas para Profissionais/Funcionários"), 357}}, s("Guia de referência")));
    lay->addLayout(tot);
    lay->addWidget(new QLabel(s("Botão direito do mouse na grade para excluir um lançamento. "), this));
    Painel->setTitle(s("NOVO LANÇAMENTO"));
    auto* pf = new QFormLayout(Painel);
    DtpData = cria<QDateEdit>(Painel, "DtpData");
    DtpData->setCalendarPopup(true);
    EdtHoras = cria<QLineEdit>(Painel, "EdtHoras");
    EdtHoras->setPlaceholderText(s("hh:mm"));
    LblValor = cria<QLabel>(Painel, "LblValor");
    EdtObs = cria<QLineEdit>(Painel, "EdtObs");
    BtnSalvar = botaoHora(Painel, "BtnSalvar", s("Salvar"));
    auto* fechar = botaoHora(Painel, "BtnFechar", s(" X"));
    pf->addRow(s("Data"), DtpData);
    pf->addRow(s("Horas"), EdtHoras);
    pf->addRow(s("Valor R$"), LblValor);
    pf->addRow(s("Observação"), EdtObs);
    auto* pb = new QHBoxLayout;
    pb->addWidget(BtnSalvar);
    pb->addWidget(fechar);
    pf->addRow(pb);
    lay->addWidget(Painel);

    connect(BtnLancar, &QPushButton::clicked, this, &TFrmLancBcoHora::BtnLancarClick);
    connect(Btnprint, &QPushButton::clicked, this, &TFrmLancBcoHora::BtnprintClick);
    connect(BtnSalvar, &QPushButton::clicked, this, &TFrmLancBcoHora::BtnSalvarClick);
    connect(BtnExcluir, &QPushButton::clicked, this, &TFrmLancBcoHora::ExcluirClick);
    connect(excluir, &QAction::triggered, this, &TFrmLancBcoHora::ExcluirClick);
    connect(fechar, &QPushButton::clicked, this, [this] {
        // Closing with hours typed offers to save them. After a Yes the panel is hidden by
        // BtnSalvarClick, and only if the entry was stored; a refused one stays open to be
        // corrected.
        if (!EdtHoras->text().trimmed().isEmpty()
            && m_p.Mensagens().Pergunta(s("Deseja salvar o lançamento de horas que estava sendo feito?"))) {
            BtnSalvarClick();
            return;
        }
        Painel->hide();
    });
    // The value shown as the hours are typed, at the hour value of now.
    connect(EdtHoras, &QLineEdit::editingFinished, this, [this] {
        // Only a preview: saving passes the typed hours to Logica, not the amount in this label.
        // Empty hours bring no warning, so the field can be left blank while moving about the
        // panel.
        int m = 0;
        if (EdtHoras->text().trimmed().isEmpty())
            return;
        if (TBancoHoras::Minutos(EdtHoras->text(), m))
            LblValor->setText(TBancoHoras::Valor(Logica.GanhoHora(iCodFun), m).Texto());
        else
            m_p.Mensagens().Aviso(s("Valor inválido verifique o preenchimento dos campos e tente novamente"));
    });
    connect(ImgAltPeriodo, &QPushButton::clicked, this, [this] {
        if (AbreNovoValor)
            AbreNovoValor();
        // Loads the professional again whether or not the dialog changed anything, which refreshes
        // the salary, the hour value and the grid together.
        carrega(iCodFun);
    });
    AbreNovoValor = [this] {
        // The code and the current hour value are handed over by name; the value goes as a double
        // in reais and is turned back into cents when the dialog shows.
        Janelas::AbreModal(QStringLiteral("TFrmNovoValHora"), m_p, this,
                           {{"iCodFun", iCodFun}, {"dLimite", Logica.GanhoHora(iCodFun).Reais()}});
    };
    resize(720, 560);
    // Comes last because it writes to the grid and labels set up above. The base constructor could
    // not make this call, since a virtual call there does not reach the derived class.
    Filtra();
}

void TFrmLancBcoHora::Filtra()
{
    // Without a professional an empty period stands in for the query, so the same code below
    // clears the grid and the totals.
    const auto p = iCodFun > 0 ? Logica.Filtra(iCodFun, DtpInicio->date(), DtpTermino->date()) : TBancoHoras::TPeriodo{};
    // Grid row i shows m_lista entry i, and ExcluirClick uses that to get from the current row to
    // a key. Sorting or filtering the grid alone would make it delete another entry.
    m_lista = p.entradas;
    Grade->setRowCount(m_lista.size());
    for (int i = 0; i < m_lista.size(); ++i) {
        const auto& e = m_lista.at(i);
        Grade->setItem(i, 0, celulaHora(e.data.toString(QStringLiteral("dd/MM/yyyy"))));
        Grade->setItem(i, 1, celulaHora(TBancoHoras::Horas(e.iMinutos)));
        Grade->setItem(i, 2, celulaHora(e.valor.Texto()));
        Grade->setItem(i, 3, celulaHora(e.sObs));
    }
    if (!m_lista.isEmpty())
        Grade->setCurrentCell(0, 0);
    // The amount is blank when the period has no entries, while the hours are still written from
    // the minute count.
    LblTotal->setText(m_lista.isEmpty() ? QString() : p.total.Texto());
    LblHoras->setText(TBancoHoras::Horas(p.iMinutos));
    LblGanho->setText(iCodFun > 0 ? Logica.GanhoHora(iCodFun).Texto() : QString());
}

void TFrmLancBcoHora::BtnprintClick()
{
    // The report receives the period and the total as they stand on screen, so the printed total
    // is the label's text and not a new sum.
    TFrmDMImpBcoHor dm(m_p);
    dm.iCodFun = iCodFun;
    dm.sNome = EdtNome->text();
    dm.dataIni = DtpInicio->date();
    dm.dataFim = DtpTermino->date();
    dm.sTotal = LblTotal->text();
    // A false result with an empty error text ends quietly; only a failure that has a message is
    // shown.
    if (!dm.Imprimir(this) && !dm.Erro().isEmpty())
        m_p.Mensagens().Erro(dm.Erro());
}

void TFrmLancBcoHora::BtnLancarClick()
{
    if (iCodFun <= 0) {
        m_p.Mensagens().Aviso(s("Nenhum funcionário selecionado. Para lançar um falta selecione um funcionário."));
        return;
    }
    // Each opening starts from today and empty fields, so hours left from an earlier entry cannot
    // be saved again by mistake.
    DtpData->setDate(m_p.DataServidor());
    EdtHoras->clear();
    EdtObs->clear();
    LblValor->clear();
    Painel->show();
    DtpData->setFocus();
}

void TFrmLancBcoHora::BtnSalvarClick()
{
    try {
        // A key above 0 means the entry was stored. Otherwise the panel stays open with what was
        // typed, as it does after a database error.
        if (Logica.Lanca(iCodFun, DtpData->date(), EdtHoras->text(), EdtObs->text()) > 0) {
            Painel->hide();
            Filtra();
        }
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem());
    }
}

void TFrmLancBcoHora::ExcluirClick()
{
    const int i = Grade->currentRow();
    try {
        // With no row selected -1 is passed, leaving Logica to deal with the missing choice. The
        // upper bound guards the lookup if the grid and the list differ in size.
        Logica.Exclui(i >= 0 && i < m_lista.size() ? m_lista.at(i).iCodBco : -1);
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem());
    }
    // Runs after a failure too, so the grid shows what the database holds.
    Filtra();
}

TFrmNovoValHora::TFrmNovoValHora(TDMPrincipal& principal, QWidget* pai) : QDialog(pai), m_p(principal)
{
    setObjectName(QStringLiteral("FrmNovoValHora"));
    setWindowTitle(s("NOVO VALOR"));
    auto* f = new QFormLayout(this);
    EdtAtual = cria<QLineEdit>(this, "EdtAtual");
    EdtAtual->setReadOnly(true);
    EdtNovo = cria<QLineEdit>(this, "EdtNovo");
    EdtNovo->setText(s("0,00"));
    BtnAltera = botaoHora(this, "BtnAltera", s("Salvar    "));
    f->addRow(s("Valor atual R$"), EdtAtual);
    f->addRow(s("Novo valor R$"), EdtNovo);
    f->addRow(BtnAltera);
    connect(BtnAltera, &QPushButton::clicked, this, &TFrmNovoValHora::BtnAlteraClick);
    connect(EdtNovo, &QLineEdit::returnPressed, this, &TFrmNovoValHora::BtnAlteraClick);
    // The point is the thousands mark here, never typed.
    connect(EdtNovo, &QLineEdit::textEdited, this, [this](const QString& t) {
        // Typing or pasting "1.500" leaves "1500". The signal is textEdited, which setText does
        // not emit, so the correction does not trigger itself.
        if (t.contains(QLatin1Char('.')))
            EdtNovo->setText(QString(t).remove(QLatin1Char('.')));
    });
}

void TFrmNovoValHora::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Filled on show and not in the constructor, because dLimite is not a constructor argument and
    // is set on the finished object.
    EdtAtual->setText(TCentavos::DeReais(dLimite).TextoSimples());
    EdtNovo->setFocus();
    EdtNovo->selectAll();
}

void TFrmNovoValHora::BtnAlteraClick()
{
    try {
        // The dialog closes only when the new value was accepted; otherwise it stays open with the
        // text as typed.
        if (TBancoHoras(m_p).AlteraGanhoHora(iCodFun, EdtNovo->text()))
            accept();
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem());
    }
}

// ---- absences ---------------------------------------------------------------------------------------

TFrmLancFalta::TFrmLancFalta(TDMPrincipal& principal, QWidget* pai)
    : TFrmPeriodoProf(principal, pai, s("Para permanecer nessa janela é necessário selecionar um funcionário. Deseja selecionar um funcionário?")),
      Logica(principal)
{
    setObjectName(QStringLiteral("FrmLancFalta"));
    setWindowTitle(s("LANÇAR FALTA"));
    auto* lay = static_cast<QVBoxLayout*>(layout());
    Grade->setColumnCount(3);
    Grade->setHorizontalHeaderLabels({s("Data"), s("Desconto R$"), s("Motivo")});
    // Same arrangement as the time bank: the right-click action and the button both end in
    // ExcluirClick.
    Grade->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* excluir = new QAction(s("Excluir falta selecionada"), Grade);
    Grade->addAction(excluir);
    auto* tot = new QHBoxLayout;
    LblQuantidade = cria<QLabel>(this, "LblQuantidade");
    LblTotal = cria<QLabel>(this, "LblTotal");
    tot->addWidget(new QLabel(s("Quantidade de faltas no período "), this));
    tot->addWidget(LblQuantidade);
    tot->addWidget(new QLabel(s("Total R$ de descontos no período "), this));
    tot->addWidget(LblTotal);
    tot->addStretch();
    BtnExcluir = botaoHora(this, "BtnExcluir", s("Excluir falta selecionada"));
    BtnLancar = botaoHora(this, "BtnLancar", s("Lançar falta"));
    tot->addWidget(BtnExcluir);
    tot->addWidget(BtnLancar);
    tot->addWidget(CriaBotaoAjuda(m_p, this, {{s("Lançar faltas para Profissionais/Funcionários"), 358}}, s("Guia de referência")));
    lay->addLayout(tot);
    lay->addWidget(new QLabel(s("Botão direito do mouse para excluir uma falta. "), this));
    Painel->setTitle(s("LANÇAR FALTA"));
    auto* pf = new QFormLayout(Painel);
    DtpData = cria<QDateEdit>(Painel, "DtpData");
    DtpData->setCalendarPopup(true);
    EdtValor = cria<QLineEdit>(Painel, "EdtValor");
    EdtMotivo = cria<QLineEdit>(Painel, "EdtMotivo");
    EdtMotivo->setMaxLength(100);
    BtnSalvar = botaoHora(Painel, "BtnSalvar", s("Salvar"));
    auto* fechar = botaoHora(Painel, "BtnFechar", s("Fechar"));
    pf->addRow(s("Data"), DtpData);
    pf->addRow(s("Valor R$"), EdtValor);
    pf->addRow(s("Motivo"), EdtMotivo);
    auto* pb = new QHBoxLayout;
    pb->addWidget(BtnSalvar);
    pb->addWidget(fechar);
    pf->addRow(pb);
    lay->addWidget(Painel);
    connect(BtnLancar, &QPushButton::clicked, this, &TFrmLancFalta::BtnLancarClick);
    connect(BtnSalvar, &QPushButton::clicked, this, &TFrmLancFalta::BtnSalvarClick);
    connect(BtnExcluir, &QPushButton::clicked, this, &TFrmLancFalta::ExcluirClick);
    connect(excluir, &QAction::triggered, this, &TFrmLancFalta::ExcluirClick);
    connect(fechar, &QPushButton::clicked, this, [this] {
        // Either an amount or a reason counts as an entry in progress; the date alone does not,
        // since BtnLancarClick fills it in. After a Yes, only a successful save hides the panel.
        if ((!EdtValor->text().trimmed().isEmpty() || !EdtMotivo->text().trimmed().isEmpty())
            && m_p.Mensagens().Pergunta(s("Deseja salvar a falta que estava sendo lançada?"))) {
            BtnSalvarClick();
            return;
        }
        Painel->hide();
    });
    resize(680, 520);
    Filtra();
}

void TFrmLancFalta::Filtra()
{
    // The list is replaced together with the rows, keeping row i and m_lista entry i the same
    // absence for ExcluirClick.
    const auto p = iCodFun > 0 ? Logica.Filtra(iCodFun, DtpInicio->date(), DtpTermino->date()) : TFaltas::TPeriodo{};
    m_lista = p.faltas;
    Grade->setRowCount(m_lista.size());
    for (int i = 0; i < m_lista.size(); ++i) {
        const auto& f = m_lista.at(i);
        Grade->setItem(i, 0, celulaHora(f.data.toString(QStringLiteral("dd/MM/yyyy"))));
        Grade->setItem(i, 1, celulaHora(f.desconto.Texto()));
        Grade->setItem(i, 2, celulaHora(f.sMotivo));
    }
    // With no absences the count reads 0 and the total is blank.
    LblQuantidade->setText(QString::number(m_lista.size()));
    LblTotal->setText(m_lista.isEmpty() ? QString() : p.total.Texto());
}

void TFrmLancFalta::BtnLancarClick()
{
    if (iCodFun <= 0) {
        m_p.Mensagens().Aviso(s("Nenhum profissional selecionado. Para lançar uma falta selecione um profissional."));
        return;
    }
    // The date starts at today and can be changed; the amount and reason are emptied so that the
    // close question refers only to what is typed from here on.
    DtpData->setDate(m_p.DataServidor());
    EdtValor->clear();
    EdtMotivo->clear();
    Painel->show();
}

void TFrmLancFalta::BtnSalvarClick()
{
    double v = 0;
    // Text that is no number stops here with the fields kept. An empty amount passes as 0, and
    // whether that is acceptable is left to Logica.Lanca.
    if (!valorDigitado(EdtValor->text(), v)) {
        m_p.Mensagens().Aviso(s("Digite apenas números."));
        return;
    }
    try {
        // As with the hours, a result above 0 closes the panel and reloads the grid; any other
        // leaves the entry on screen.
        if (Logica.Lanca(iCodFun, DtpData->date(), v, EdtMotivo->text()) > 0) {
            Painel->hide();
            Filtra();
        }
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem());
    }
}

void TFrmLancFalta::ExcluirClick()
{
    const int i = Grade->currentRow();
    try {
        // The key comes from the list and not from the cell text; -1 stands for no selection. The
        // grid is reloaded afterwards even if the delete failed.
        Logica.Exclui(i >= 0 && i < m_lista.size() ? m_lista.at(i).iCodFal : -1);
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem());
    }
    Filtra();
}
