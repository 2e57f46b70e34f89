/*
 * Runs the dialog of one agenda event. The first show calls abre, which reads the row into m_e or
 * fills a new one; mostra then copies m_e to the boxes and sets the buttons. From there m_e is the
 * row being worked on, while typed values stay in the boxes until leCaixas takes them over. A
 * choice made in a picker therefore goes leCaixas, field of m_e, edita, mostra, in that order, or
 * mostra would wipe what was typed. m_editando marks unsaved changes, and m_mostrando keeps the
 * filling of the boxes from counting as one. A TErroBanco from the agenda calls is caught and
 * shown here.
 */
#include "services/FrmEvento.h"
#include "pickers/FrmSelProf.h"

#include "database/ErroBanco.h"
#include "context/DMPrincipal.h"
#include "context/ClienteEscolhido.h"
#include "context/Escolha.h"
#include "context/Janelas.h"
#include "ui/Controles.h"
#include "ui/Editores.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"

#include <QBoxLayout>
#include <QCloseEvent>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimeEdit>
#include <QToolButton>

REGISTRA_JANELA(TFrmEvento);

namespace {
QLineEdit* leituraEvento(QWidget* pai, const char* nome)
{
    return CriaSomenteLeitura(pai, nome);
}
QToolButton* figuraEvento(QWidget* pai, const char* nome, const QString& dica)
{
    auto* b = cria<QToolButton>(pai, nome);
    b->setText(s("..."));
    b->setToolTip(dica);
    return b;
}
} // namespace

TFrmEvento::TFrmEvento(TDMPrincipal& principal, QWidget* pai) : QDialog(pai), m_p(principal), m_agenda(principal)
{
    setObjectName(s("FrmEvento"));
    setWindowTitle(s("EVENTO"));
    auto* lay = new QVBoxLayout(this);
    auto* horas = new QHBoxLayout;
    dbData = cria<TEditData>(this, "dbData");
    dbDataIni = cria<TEditHora>(this, "dbDataIni");
    dbDataFim = cria<TEditHora>(this, "dbDataFim");
    for (QTimeEdit* t : {dbDataIni, dbDataFim})
        t->setDisplayFormat(s("HH:mm:ss"));
    horas->addWidget(new QLabel(s("Data:"), this));
    horas->addWidget(dbData);
    horas->addWidget(new QLabel(s("Hora inicial:"), this));
    horas->addWidget(dbDataIni);
    horas->addWidget(new QLabel(s("Hora final:"), this));
    horas->addWidget(dbDataFim);
    horas->addStretch();
    LblStatus = cria<QLabel>(this, "LblStatus");
    horas->addWidget(LblStatus);
    lay->addLayout(horas);

    GrpOrcamento = new QGroupBox(s("DADOS DO ORÇAMENTO"), this);
    GrpOrcamento->setObjectName(s("GrpOrcamento"));
    auto* fo = new QFormLayout(GrpOrcamento);
    auto* numero = new QHBoxLayout;
    EdtBusca = cria<QLineEdit>(GrpOrcamento, "EdtBusca");
    EdtBusca->setToolTip(s("<enter>"));
    EdtNumero = leituraEvento(GrpOrcamento, "EdtNumero");
    BtnPesqOrc = figuraEvento(GrpOrcamento, "BtnPesqOrc", s("Pesquisar orçamento"));
    numero->addWidget(EdtBusca);
    numero->addWidget(EdtNumero);
    numero->addWidget(BtnPesqOrc);
    fo->addRow(s("Número:"), numero);
    fo->addRow(s("Veículo:"), EdtVeiculoOrc = leituraEvento(GrpOrcamento, "EdtVeiculoOrc"));
    fo->addRow(s("Placa:"), EdtPlacaOrc = leituraEvento(GrpOrcamento, "EdtPlacaOrc"));
    fo->addRow(s("Cliente:"), EdtClienteOrc = leituraEvento(GrpOrcamento, "EdtClienteOrc"));
    lay->addWidget(GrpOrcamento);

    GrpNovo = new QGroupBox(s("DADOS PARA O NOVO ORÇAMENTO"), this);
    GrpNovo->setObjectName(s("GrpNovo"));
    auto* fn = new QFormLayout(GrpNovo);
    auto* cliente = new QHBoxLayout;
    EdtCliente = leituraEvento(GrpNovo, "EdtCliente");
    BtnSelCli = figuraEvento(GrpNovo, "BtnSelCli", s("Selecionar cliente e veículo"));
    cliente->addWidget(EdtCliente);
    cliente->addWidget(BtnSelCli);
    fn->addRow(s("Cliente:"), cliente);
    fn->addRow(s("Veículo:"), EdtVeiculo = leituraEvento(GrpNovo, "EdtVeiculo"));
    fn->addRow(s("Placa:"), EdtPlaca = leituraEvento(GrpNovo, "EdtPlaca"));
    lay->addWidget(GrpNovo);

    LinhaProfissional = new QWidget(this);
    auto* lp = new QHBoxLayout(LinhaProfissional);
    lp->setContentsMargins(0, 0, 0, 0);
    lp->addWidget(new QLabel(s("Profissional:"), LinhaProfissional));
    EdtProfissional = leituraEvento(LinhaProfissional, "EdtProfissional");
    BtnSelProf = figuraEvento(LinhaProfissional, "BtnSelProf", s("Selecionar profissional"));
    lp->addWidget(EdtProfissional, 1);
    lp->addWidget(BtnSelProf);
    lay->addWidget(LinhaProfissional);

    lay->addWidget(new QLabel(s("Descrição:"), this));
    DBMemo1 = cria<QPlainTextEdit>(this, "DBMemo1");
    LimitaTexto(DBMemo1, 255);
    lay->addWidget(DBMemo1, 1);

    auto* botoes = new QHBoxLayout;
    BtnSalvar = CriaBotao(this, "BtnSalvar", s("Salvar"));
    BtnConcluir = CriaBotao(this, "BtnConcluir", s("Concluir"));
    BtnReabrir = CriaBotao(this, "BtnReabrir", s("Reabrir"));
    BtnExcluir = CriaBotao(this, "BtnExcluir", s("Excluir"));
    for (QPushButton* b : {BtnConcluir, BtnReabrir, BtnExcluir})
        botoes->addWidget(b);
    botoes->addStretch();
    botoes->addWidget(BtnSalvar);
    lay->addLayout(botoes);

    connect(BtnSalvar, &QPushButton::clicked, this, &TFrmEvento::BtnSalvarClick);
    connect(BtnConcluir, &QPushButton::clicked, this, &TFrmEvento::BtnConcluirClick);
    connect(BtnReabrir, &QPushButton::clicked, this, &TFrmEvento::BtnReabrirClick);
    connect(BtnExcluir, &QPushButton::clicked, this, &TFrmEvento::BtnExcluirClick);
    connect(EdtBusca, &QLineEdit::returnPressed, this, &TFrmEvento::EdtBuscaEnter);
    connect(BtnPesqOrc, &QToolButton::clicked, this, &TFrmEvento::BtnPesqOrcClick);
    connect(BtnSelCli, &QToolButton::clicked, this, &TFrmEvento::BtnSelCliClick);
    connect(BtnSelProf, &QToolButton::clicked, this, &TFrmEvento::BtnSelProfClick);
    // These change signals also fire when the program sets a value, so edita has to test
    // m_mostrando to tell a fill from the user's typing.
    connect(dbData, &QDateEdit::dateChanged, this, &TFrmEvento::edita);
    connect(dbDataIni, &QTimeEdit::timeChanged, this, &TFrmEvento::edita);
    connect(dbDataFim, &QTimeEdit::timeChanged, this, &TFrmEvento::edita);
    connect(DBMemo1, &QPlainTextEdit::textChanged, this, &TFrmEvento::edita);
    // Leaving the start of an open event puts the end half an hour after it.
    connect(dbDataIni, &QTimeEdit::editingFinished, this, [this] {
        // A start of 14:10:00 puts the end at 14:40:00. editingFinished also comes when the focus
        // merely leaves the box, so an end typed earlier is replaced then too. The new end fires
        // timeChanged, which begins the edit through edita.
        if (!m_mostrando && !m_e.Concluido())
            dbDataFim->setTime(dbDataIni->time().addSecs(30 * 60));
    });
    m_p.LigaPrevineFormHide(this);
    resize(640, 520);
}

TAgenda::TTipo TFrmEvento::tipo() const
{
    // The flags are tested in this order, so bORC wins over bNORC and bNORC over bOS. With none of
    // the three set the kind is Perso; bPersonalizado itself is not consulted.
    return bORC ? TAgenda::TTipo::Orc : bNORC ? TAgenda::TTipo::NOrc : bOS ? TAgenda::TTipo::Os : TAgenda::TTipo::Perso;
}

void TFrmEvento::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // The event is opened on the first show and not in the constructor, because iCodEvento and the
    // kind flags are set on the finished object. A later show must not open it again, or typed
    // changes would be lost.
    if (m_mostrada)
        return;
    m_mostrada = true;
    abre();
}

void TFrmEvento::abre()
{
    bReabre = false;
    const TAgenda::TTipo t = tipo();
    GrpOrcamento->setVisible(t == TAgenda::TTipo::Orc);
    GrpNovo->setVisible(t == TAgenda::TTipo::NOrc || t == TAgenda::TTipo::Os);
    GrpNovo->setTitle(t == TAgenda::TTipo::Os ? s("DADOS PARA A NOVA ORDEM DE SERVIÇO") : s("DADOS PARA O NOVO ORÇAMENTO"));
    LinhaProfissional->setVisible(t != TAgenda::TTipo::Perso);
    m_e = TAgenda::TEvento();
    m_e.tipo = t;
    try {
        // Le runs only for a key of 1 or more. A key whose row is not found is treated like no
        // key: the window goes on with a new event.
        if (iCodEvento < 1 || !m_agenda.Le(iCodEvento, m_e)) {
            // A new event starts now, for half an hour, whatever slot was clicked.
            const QDateTime agora(m_p.DataServidor(), m_p.HoraServidor().time());
            // Starts from a blank row again, whatever the failed read left in m_e; the kind has to
            // be set again with it.
            m_e = TAgenda::TEvento();
            m_e.tipo = t;
            m_e.data = agora.date();
            m_e.horaIni = agora.time();
            m_e.horaFim = agora.time().addSecs(30 * 60);
            // Drops a key that found no row, so the property agrees with the new event on the
            // screen.
            iCodEvento = -1;
            // A new event counts as unsaved from the start: Salvar is enabled at once, and closing
            // asks even if nothing was typed.
            m_editando = true;
        } else {
            m_editando = false;
            // An event without the data of its kind must have it before it is saved.
            if (!m_e.Concluido() && !TAgenda::VerificaVinculo(m_e).isEmpty())
                m_editando = true;
        }
    } catch (const TErroBanco& erro) {
        m_p.Mensagens().Erro(erro.Mensagem());
    }
    // Also reached after a database error, so the boxes and buttons match whatever m_e holds.
    mostra();
    DBMemo1->setFocus();
}

void TFrmEvento::mostra()
{
    // Raised until the end of the method, because the setters below fire the signals tied to
    // edita, and showing a stored event would otherwise mark it as changed.
    m_mostrando = true;
    dbData->setDate(m_e.data);
    dbDataIni->setTime(m_e.horaIni);
    dbDataFim->setTime(m_e.horaFim);
    // setPlainText puts the cursor back at the start and clears the undo history, so the memo is
    // left alone when its text is already right.
    if (DBMemo1->toPlainText() != m_e.sDescricao)
        DBMemo1->setPlainText(m_e.sDescricao);
    const bool bNovo = m_e.iCod < 1;
    const bool bConcluido = m_e.Concluido();
    LblStatus->setText(s("Status: ") + (bConcluido ? s("CONCLUÍDO") : m_e.sStatus));
    try {
        TAgenda::TOrcamento o;
        // The budget's data is not kept in m_e; it is read by key at each call. Without a budget o
        // keeps its defaults and the search box takes the place of the number.
        const bool bOrc = m_agenda.LeOrcamento(m_e.iCodOs, o);
        EdtNumero->setText(bOrc ? QString::number(o.iNumOs) : QString());
        EdtVeiculoOrc->setText(o.sVeiculo);
        EdtPlacaOrc->setText(o.sPlaca);
        EdtClienteOrc->setText(o.sCliente);
        EdtBusca->setVisible(!bOrc);
        EdtNumero->setVisible(bOrc);
        TAgenda::TVeiculo v;
        m_agenda.LeVeiculo(m_e.iCtrVec, v);
        EdtCliente->setText(v.sCliente);
        EdtVeiculo->setText(v.sModelo);
        EdtPlaca->setText(v.sPlaca);
        EdtProfissional->setText(m_agenda.NomeProfissional(m_e.iCodFun));
    } catch (const TErroBanco& erro) {
        m_p.Mensagens().Erro(erro.Mensagem());
    }
    for (QWidget* w : std::initializer_list<QWidget*>{dbData, dbDataIni, dbDataFim})
        w->setEnabled(!bConcluido);
    DBMemo1->setReadOnly(bConcluido);
    BtnReabrir->setVisible(bConcluido);
    BtnConcluir->setVisible(!bNovo);
    BtnExcluir->setVisible(!bNovo);
    // Salvar is the opposite of Concluir and Excluir: an open event with changes can only be
    // saved, one without changes can be completed or deleted. A completed event disables the three
    // and shows Reabrir.
    BtnSalvar->setEnabled(!bConcluido && m_editando);
    BtnConcluir->setEnabled(!bConcluido && !m_editando);
    BtnExcluir->setEnabled(!bConcluido && !m_editando);
    m_mostrando = false;
}

void TFrmEvento::leCaixas()
{
    // Takes over just what is typed. The budget, vehicle, customer and professional keys are
    // written to m_e by their pickers, and their boxes are read-only displays.
    m_e.data = dbData->date();
    m_e.horaIni = dbDataIni->time();
    m_e.horaFim = dbDataFim->time();
    m_e.sDescricao = DBMemo1->toPlainText();
}

bool TFrmEvento::podeAlterar()
{
    // bReabre lets a completed event through while BtnReabrirClick is at work; outside it the flag
    // is false.
    if (!m_e.Concluido() || bReabre)
        return true;
    m_p.Mensagens().Informacao(s("Esse evento está marcado como CONCLUÍDO, portanto, não pode ser alterado."), s("Aviso"));
    return false;
}

void TFrmEvento::edita()
{
    // Acts on the first change only. The buttons are switched here directly, without mostra,
    // because a refill from m_e in the middle of typing would undo what was just typed.
    if (m_mostrando || m_editando || m_e.Concluido())
        return;
    m_editando = true;
    BtnSalvar->setEnabled(true);
    BtnConcluir->setEnabled(false);
    BtnExcluir->setEnabled(false);
}

void TFrmEvento::foca(const QString& sCampo)
{
    // The names come from TAgenda::VerificaHoras. Any other text, the empty one included, leaves
    // the focus where it is.
    if (sCampo == s("ini"))
        dbDataIni->setFocus();
    else if (sCampo == s("fim"))
        dbDataFim->setFocus();
    else if (sCampo == s("data"))
        dbData->setFocus();
}

bool TFrmEvento::salva()
{
    leCaixas();
    QString foco;
    // The hours are checked first, and Salva runs only if they raise no notice. foco is not handed
    // to Salva, so a refusal by Salva itself points to no field.
    QString aviso = TAgenda::VerificaHoras(m_e, &foco);
    try {
        if (aviso.isEmpty())
            aviso = m_agenda.Salva(m_e);
    } catch (const TErroBanco& erro) {
        m_p.Mensagens().Erro(erro.Mensagem());
        return false;
    }
    if (!aviso.isEmpty()) {
        m_p.Mensagens().Informacao(aviso, s("Aviso"));
        foca(foco);
        return false;
    }
    // The key is taken from the row after Salva, so iCodEvento follows a newly stored event.
    // m_editando falls only now, which keeps the event marked as unsaved after a refusal or an
    // error.
    iCodEvento = m_e.iCod;
    m_editando = false;
    return true;
}

void TFrmEvento::BtnSalvarClick()
{
    if (!podeAlterar())
        return;
    if (salva())
        accept();
}

void TFrmEvento::BtnConcluirClick()
{
    if (!m_p.Mensagens().Pergunta(s("Deseja concluir o evento selecionado?"), s("Pergunta")))
        return;
    // The boxes are read again, so the same hour check as in salva runs on what is on the screen
    // before Conclui.
    leCaixas();
    QString foco;
    QString aviso = TAgenda::VerificaHoras(m_e, &foco);
    try {
        if (aviso.isEmpty())
            aviso = m_agenda.Conclui(m_e);
    } catch (const TErroBanco& erro) {
        m_p.Mensagens().Erro(erro.Mensagem());
        return;
    }
    if (!aviso.isEmpty()) {
        m_p.Mensagens().Informacao(aviso, s("Aviso"));
        foca(foco);
        return;
    }
    // From here the event is completed. Entrega has its own try, because an error in it must not
    // be taken for a failed completion: the message is shown and the window is refreshed all the
    // same.
    m_editando = false;
    bool bFecha = false;
    try {
        // Entrega decides whether the window closes. bFecha keeps its answer even if the reading
        // after it fails.
        bFecha = m_agenda.Entrega(m_e, this);
        m_agenda.Le(m_e.iCod, m_e);
    } catch (const TErroBanco& erro) {
        m_p.Mensagens().Erro(erro.Mensagem());
    }
    mostra();
    if (bFecha)
        accept();
}

void TFrmEvento::BtnReabrirClick()
{
    if (!m_p.Mensagens().Pergunta(s("Deseja reabrir o evento selecionado?"), s("Pergunta")))
        return;
    bReabre = true;
    QString aviso;
    try {
        aviso = m_agenda.Reabre(m_e);
        // Read again even when Reabre returned a notice, so the screen shows the stored state and
        // not an assumed one.
        m_agenda.Le(m_e.iCod, m_e);
    } catch (const TErroBanco& erro) {
        m_p.Mensagens().Erro(erro.Mensagem());
    }
    // Lowered after an error as well; left raised, it would make podeAlterar accept a completed
    // event.
    bReabre = false;
    if (!aviso.isEmpty())
        m_p.Mensagens().Informacao(aviso, s("Aviso"));
    mostra();
}

void TFrmEvento::BtnExcluirClick()
{
    if (!m_p.Mensagens().Pergunta(s("Deseja excluir o evento selecionado?"), s("Pergunta")))
        return;
    try {
        m_agenda.Exclui(m_e.iCod);
    } catch (const TErroBanco& erro) {
        m_p.Mensagens().Erro(erro.Mensagem());
        return;
    }
    // Cleared before closing, so no closing path offers to save an event that was just deleted.
    m_editando = false;
    accept();
}

void TFrmEvento::EdtBuscaEnter()
{
    if (EdtBusca->text().trimmed().isEmpty() || !podeAlterar())
        return;
    TAgenda::TOrcamento o;
    try {
        // A search without a result leaves the event and the typed number as they are.
        if (!m_agenda.BuscaOrcamento(EdtBusca->text(), o))
            return;
    } catch (const TErroBanco& erro) {
        m_p.Mensagens().Erro(erro.Mensagem());
        return;
    }
    leCaixas();
    m_e.iCodOs = o.iCodOs;
    edita();
    mostra();
}

void TFrmEvento::BtnPesqOrcClick()
{
    if (!podeAlterar())
        return;
    const auto d = Janelas::CriaModal(s("TFrmPesqOS"), m_p, this, {{"bOrcamento", true}, {"iCodOS", -1}});
    if (!d || d->exec() != QDialog::Accepted || d->property("iCodOS").toInt() <= 0) {
        // Cancelling changes nothing in m_e. The search box is offered again only if the event has
        // no budget yet.
        EdtBusca->setVisible(m_e.iCodOs <= 0);
        return;
    }
    leCaixas();
    m_e.iCodOs = d->property("iCodOS").toInt();
    edita();
    mostra();
}

void TFrmEvento::BtnSelCliClick()
{
    if (!podeAlterar())
        return;
    const auto d = Janelas::CriaModal(s("TFrmSelecionaCli"), m_p, this);
    if (!d)
        return;
    if (auto* acao = d->findChild<QPushButton*>(s("BitBtn1")))
        acao->setText(s("Selecionar para o evento"));
    if (d->exec() != QDialog::Accepted)
        return;
    const TClienteEscolhido c = d->property(Janelas::kPropriedadeEscolha).value<TClienteEscolhido>();
    // The picker may be accepted with a customer but no vehicle. Both are needed, so nothing is
    // written to m_e until the two keys are above zero.
    if (c.iCodCli <= 0) {
        m_p.Mensagens().Informacao(s("Nenhum cliente selecionado, escolha um cliente e um veículo."), s("Aviso"));
        return;
    }
    if (c.iCodCtr <= 0) {
        m_p.Mensagens().Informacao(s("Nenhum veículo selecionado, escolha um cliente e um veículo."), s("Aviso"));
        return;
    }
    leCaixas();
    m_e.iCtrVec = c.iCodCtr;
    m_e.iCodCli = c.iCodCli;
    edita();
    mostra();
}

void TFrmEvento::BtnSelProfClick()
{
    if (!podeAlterar())
        return;
    const std::optional<int> iCodFun = TFrmSelProf::Escolhe(m_p, this);
    // An empty optional means no choice was made and the event stays as it was; any key it does
    // hold is taken without a further test.
    if (!iCodFun)
        return;
    leCaixas();
    m_e.iCodFun = *iCodFun;
    edita();
    mostra();
}

void TFrmEvento::closeEvent(QCloseEvent* e)
{
    if (m_editando && result() != QDialog::Accepted) {
        // Answering no closes without saving. Answering yes closes only if salva succeeds;
        // otherwise the event is ignored and the window stays with the refused data.
        if (m_p.Mensagens().Pergunta(s("O evento não foi salvo. Deseja salvar esse evento?"), s("Pergunta")) && !salva()) {
            e->ignore();
            return;
        }
        // Cleared before the base class runs, because QDialog::closeEvent calls reject, which
        // would ask the same question a second time.
        m_editando = false;
    }
    QDialog::closeEvent(e);
}

void TFrmEvento::reject()
{
    // Esc and the close box ask as closing does.
    if (m_editando) {
        if (m_p.Mensagens().Pergunta(s("O evento não foi salvo. Deseja salvar esse evento?"), s("Pergunta"))) {
            if (!salva())
                return;
            // A save made on the way out ends as Accepted, so the caller sees the same result as
            // after Salvar.
            accept();
            return;
        }
        m_editando = false;
    }
    QDialog::reject();
}
