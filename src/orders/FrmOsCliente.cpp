// The customer and the vehicle of the order: the customer menu (name brought up to the register,
// transfer to another customer, the register), the vehicle panel with its register data, the
// vehicle's state and history, and the standard remark for the printed observations. The
// window's online manual button sits in the same row.
#include "orders/FrmOs.h"

#include "database/ErroBanco.h"
#include "orders/AbaPecasOs.h"
#include "orders/AbaServicosOs.h"
#include "orders/ClienteOs.h"
#include "orders/ManualOs.h"
#include "orders/SqlLinhasOs.h"
#include "context/ClienteBusca.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "posting/Querys1.h"
#include "core/Texto.h"
#include "core/Utf8.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCursor>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

namespace {

// The order's wording, shared by the name update and the transfer; each gives doTipo its own
// wording for a budget.
const char* const kSalvarAntes = "Antes de utilizar essa função é necessário salvar a OS. Deseja salvar agora?";

// Without a hint the caption serves as the tooltip, so btnEditarVec shows "Editar" in both places.
QPushButton* botao(QWidget* pai, const char* nome, const QString& texto, const QString& dica = {})
{
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setToolTip(dica.isEmpty() ? texto : dica);
    // In a dialog a push button is otherwise auto-default, and Enter pressed in a field could
    // trigger one of these.
    b->setAutoDefault(false);
    return b;
}

} // namespace

// PageControl, PageExtras and the window's layout must exist before this runs, because the row and
// the panel are placed in relation to them.
void TFrmOs::montaClienteVeiculo()
{
    TimerInfoCli = new QTimer(this);
    TimerInfoCli->setObjectName(QStringLiteral("TimerInfoCli"));
    // Single shot: resting 1.5 seconds on the customer's name opens the information window once,
    // and the pointer has to enter again to arm it anew.
    TimerInfoCli->setSingleShot(true);
    TimerInfoCli->setInterval(1500);
    connect(TimerInfoCli, &QTimer::timeout, this, &TFrmOs::TimerInfoCliTimer);
    auto* linha = new QHBoxLayout;
    BtnAtuDadosCli = botao(this, "BtnAtuDadosCli", s("Cliente..."), s("Opções para cliente da OS"));
    PopCliente = new QMenu(BtnAtuDadosCli);
    PopCliente->setObjectName(QStringLiteral("PopCliente"));
    PopCliente->addAction(s("Atualizar nome do Cliente"), this, &TFrmOs::Atualizardados1Click);
    PopCliente->addAction(s("Transferir para outro Cliente"), this, &TFrmOs::AlterarCliente1Click);
    PopCliente->addAction(s("Abrir cadastro do Cliente"), this, &TFrmOs::AbrircadastrodoCliente1Click);
    connect(BtnAtuDadosCli, &QPushButton::clicked, this, [this] { PopCliente->popup(QCursor::pos()); });
    BtnInfoVec = botao(this, "BtnInfoVec", s("Dados do veículo"), s("Informações do veículo"));
    btnestvec = botao(this, "btnestvec", s("&Estado"), s("&Estado do Veículo"));
    BtnHistVec = botao(this, "BtnHistVec", s("&Histórico"), s("&Histórico do Veículo"));
    PopHistorico = new QMenu(BtnHistVec);
    PopHistorico->setObjectName(QStringLiteral("PopHistorico"));
    // The order's fields are read when the item is chosen, not when the menu is built, so the
    // history follows whichever order is then on screen.
    PopHistorico->addAction(s("Com esse cliente"), this, [this] {
        Janelas::AbreModal(QStringLiteral("TFrmDetvec"), m_p, this,
                           {{"iCodCli", m_os.Valor(QStringLiteral("CM_COD_CLI")).toInt()},
                            {"sNomcli", m_os.Texto(QStringLiteral("CM_NOM_CLI"))},
                            {"sPlaca", m_os.Texto(QStringLiteral("CM_PLC_VEC"))}});
    });
    PopHistorico->addAction(s("No sistema (por placa)"), this, [this] {
        Janelas::AbreModal(QStringLiteral("TFrmDetvecPlaca"), m_p, this, {{"sPlaca", m_os.Texto(QStringLiteral("CM_PLC_VEC"))}});
    });
    BtnObsPadrao = botao(this, "BtnObsPadrao", QStringLiteral("..."), s("Observações que podem ser impressas"));
    // The manual's menu is picked once, here, so m_os must already know whether it holds a budget.
    BtnInstrucoes = ManualOs::CriaBotao(m_p, this, m_os.EhOrcamento() ? ManualOs::MenuOrcamento() : ManualOs::MenuOs());
    for (QWidget* w : std::initializer_list<QWidget*>{BtnAtuDadosCli, BtnInfoVec, btnestvec, BtnHistVec, BtnObsPadrao})
        linha->addWidget(w);
    linha->addStretch();
    linha->addWidget(BtnInstrucoes);
    connect(BtnInfoVec, &QPushButton::clicked, this, &TFrmOs::BtnInfoVecClick);
    connect(btnestvec, &QPushButton::clicked, this, &TFrmOs::btnestvecClick);
    connect(BtnHistVec, &QPushButton::clicked, this, &TFrmOs::BtnHistVecClick);
    connect(BtnObsPadrao, &QPushButton::clicked, this, &TFrmOs::BtnObsPadraoClick);

    PnlDadosVec = new QGroupBox(s("Dados do veículo"), this);
    PnlDadosVec->setObjectName(QStringLiteral("PnlDadosVec"));
    auto* pv = new QHBoxLayout(PnlDadosVec);
    LblDadosVec = new QLabel(PnlDadosVec);
    LblDadosVec->setObjectName(QStringLiteral("LblDadosVec"));
    LblDadosVec->setWordWrap(true);
    LblDadosVec->setTextInteractionFlags(Qt::TextSelectableByMouse);
    btnEditarVec = botao(PnlDadosVec, "btnEditarVec", s("Editar"));
    btnAtualizaVecOS = botao(PnlDadosVec, "btnAtualizaVecOS", s("Atualizar na OS"));
    BtnFechaVec = botao(PnlDadosVec, "BtnFechaVec", QStringLiteral(" X"));
    pv->addWidget(LblDadosVec, 1);
    pv->addWidget(btnEditarVec);
    pv->addWidget(btnAtualizaVecOS);
    pv->addWidget(BtnFechaVec);
    // Stays hidden until BtnInfoVecClick has filled the label. The X button only hides it, so the
    // text is worked out again at the next showing.
    PnlDadosVec->setVisible(false);
    connect(btnEditarVec, &QPushButton::clicked, this, &TFrmOs::btnEditarVecClick);
    connect(btnAtualizaVecOS, &QPushButton::clicked, this, &TFrmOs::btnAtualizaVecOSClick);
    connect(BtnFechaVec, &QPushButton::clicked, PnlDadosVec, &QWidget::hide);

    // Under the status row, over the pages.
    auto* lay = static_cast<QVBoxLayout*>(layout());
    // With the pages at position 3, the button row takes 3, the panel 4 and the pages move to 5.
    // The cast above is unchecked, so the window's layout has to remain a QVBoxLayout.
    const int pos = lay->indexOf(PageControl);
    lay->insertLayout(pos, linha);
    lay->insertWidget(pos + 1, PnlDadosVec);
    // Inserted at 0, so the photos come first whatever tabs are already there.
    PageExtras->insertTab(0, montaFotos(), s("Fotos"));
    montaMenusLinhas();
}

// Returns true for the events dealt with here and false for those left to normal handling.
// Entering arms the timer and shows the wait cursor; leaving or pressing disarms it.
bool TFrmOs::eventoCliente(QEvent* e)
{
    switch (e->type()) {
    case QEvent::Enter:
        TimerInfoCli->start();
        // Override cursors are stacked by Qt, so each one set here needs exactly one restore,
        // either in the cases below or in TimerInfoCliTimer.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        return false;
    case QEvent::Leave:
    case QEvent::MouseButtonPress:
        // An active timer means the wait cursor is still pending. Once the timer has fired, its
        // handler has already restored the cursor, and a second restore could take away one set by
        // other code.
        if (TimerInfoCli->isActive()) {
            TimerInfoCli->stop();
            QApplication::restoreOverrideCursor();
        }
        return false;
    case QEvent::MouseButtonRelease:
        if (TimerInfoCli->isActive()) {
            TimerInfoCli->stop();
            QApplication::restoreOverrideCursor();
        }
        LblClienteClick();
        return true;
    case QEvent::MouseButtonDblClick:
        LblClienteDblClick();
        return true;
    default:
        return false;
    }
}

// The cursor is restored before the checks for an order and a customer, so the early return cannot
// leave the wait cursor showing.
void TFrmOs::TimerInfoCliTimer()
{
    TimerInfoCli->stop();
    if (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    // A null customer key converts to 0 and is turned away by the same test as an invalid one.
    const int cli = m_os.Valor(QStringLiteral("CM_COD_CLI")).toInt();
    if (!m_os.TemOS() || cli <= 0)
        return;
    Janelas::AbreModal(QStringLiteral("TFrmInfoCli"), m_p, this, {{"iCodCli", cli}});
}

// A click tells where the name in the order comes from and how to bring it up to date.
void TFrmOs::LblClienteClick()
{
    if (!m_os.TemOS())
        return;
    m_p.Mensagens().Informacao(s("Para alterar o nome do cliente na Ordem de Serviço.\r"
                                 "1 - Acesse o cadastro do cliente utilizado na OS.\r"
                                 "2 - Altere o nome no cadastro, salve a alteração.\r"
                                 "3 - Acesse a OS na qual deseja alterar o nome.\r"
                                 "4 - Clique no botão ao lado esquerdo do botão: RELATÓRIO.\r"
                                 "5 - Siga as demais instruções."),
                               s("Informação"));
}

// The order blocked: "Essa OS foi bloqueada. ..." and the switch on Yes; the action stops.
bool TFrmOs::bloqueadaCliente()
{
    // Answers true even when the user has just agreed to unblock, so the caller gives up and the
    // action must be started again.
    if (!m_os.Bloqueada())
        return false;
    if (m_p.Mensagens().Pergunta(s("Essa OS foi bloqueada. Para alterar alguma informação dessa OS é necessário desbloqueá-la.\r"
                                   "Deseja desbloquear essa OS?"),
                                 QStringLiteral("Pergunta")))
        BtnBloqOSClick();
    mostra();
    focaNumero();
    return true;
}

// The register names changed meanwhile: the name in the order is offered to follow.
void TFrmOs::perguntaNomeCliente()
{
    // Compares for the order that is open, and stays silent when both names agree. Called after
    // the customer register has been opened from this window.
    if (!TClienteOs(m_p).NomeDiferente(m_os.Codigo()))
        return;
    if (m_p.Mensagens().Pergunta(doTipo("O NOME do cliente na OS está diferente do NOME no cadastro.\r"
                                        "Deseja atualizar o NOME do cliente na OS?",
                                        "O NOME do cliente no ORÇAMENTO está diferente do NOME no cadastro.\r"
                                        "Deseja atualizar o NOME do cliente na ORÇAMENTO?"),
                                 QStringLiteral("Pergunta"))) {
        // The user has just said yes, so this flag spares him the same question in
        // Atualizardados1Click, which reads and clears it. The rights and guards there still
        // apply.
        bPerguntarNomeCli = true;
        Atualizardados1Click();
    }
}

void TFrmOs::LblClienteDblClick()
{
    if (!m_os.TemOS() || m_os.Valor(QStringLiteral("CM_COD_CLI")).toInt() <= 0)
        return;
    // Otherwise the information window could still open on its own, on top of the register.
    TimerInfoCli->stop();
    // Without the right this ends without a message; the menu's entry for the same register shows
    // one.
    if (!m_p.TemAutorizacaoAcesso(1))
        return;
    Janelas::AbreModal(QStringLiteral("TFrmNovoCadcli"), m_p, this, {{"iCodAbre", m_os.Valor(QStringLiteral("CM_COD_CLI")).toInt()}});
    perguntaNomeCliente();
}

void TFrmOs::AbrircadastrodoCliente1Click()
{
    if (!m_os.TemOS())
        return;
    if (!m_p.TemAutorizacaoAcesso(1)) {
        m_p.Mensagens().Aviso(s("Usuário logado não tem acesso ao cadastro do cliente."), QStringLiteral("Aviso"));
        return;
    }
    Janelas::AbreModal(QStringLiteral("TFrmNovoCadcli"), m_p, this, {{"iCodAbre", m_os.Valor(QStringLiteral("CM_COD_CLI")).toInt()}});
    // Opening the order again reads the stored row, which would lose typed changes. With changes
    // pending, the order therefore stays as it is on screen.
    if (!m_os.Pendente()) {
        m_os.Abre(m_os.Codigo());
        m_os.RecalcOs();
    }
    mostra();
    perguntaNomeCliente();
}

void TFrmOs::Atualizardados1Click()
{
    if (!m_os.TemOS())
        return;
    // Copied and cleared at once, so that none of the early returns below leaves it set and makes
    // a later menu click skip its question.
    const bool bSemPergunta = bPerguntarNomeCli;
    bPerguntarNomeCli = false;
    // Without a customer key there is no register row to take the name from, so this comes before
    // any saving or unblocking is offered.
    if (m_os.Valor(QStringLiteral("CM_COD_CLI")).isNull()) {
        m_p.Mensagens().Aviso(doTipo("Não é possível atualizar o nome do cliente de uma OS migrada.",
                                     "Não é possível atualizar o nome do cliente de um orçamento migrado."),
                              QStringLiteral("Aviso"));
        return;
    }
    // Evaluated left to right and stopped at the first refusal: an order that may not change, or
    // is blocked, never reaches the offer to save.
    if (!podeAlterar() || bloqueadaCliente() ||
        !salvaAntes(doTipo(kSalvarAntes, "Antes de utilizar essa função é necessário salvar o Orçamento. Deseja salvar agora?"), true))
        return;
    if (!m_p.TemAutorizacao(67))
        return;
    if (!bSemPergunta && !m_p.Mensagens().Pergunta(doTipo("Deseja atualizar o nome do cliente na OS conforme o cadastro?",
                                                          "Deseja atualizar o nome do cliente no Orçamento conforme o cadastro?"),
                                                   QStringLiteral("Pergunta")))
        return;
    // The order is read again at the end, so typed changes have to be in the database by then.
    if (!salvaPendente())
        return;
    const int cod = m_os.Codigo();
    try {
        if (TClienteOs(m_p).AtualizaNome(cod) == TClienteOs::TNome::ClienteInexistente)
            m_p.Mensagens().Aviso(s("Cliente não localizado."), QStringLiteral("Aviso"));
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem());
    }
    // Runs after a failure or a missing customer as well, so the window shows what is stored in
    // either case.
    m_os.Abre(cod);
    m_os.RecalcOs();
    mostra();
}

void TFrmOs::AlterarCliente1Click()
{
    if (!m_os.TemOS())
        return;
    const int cod = m_os.Codigo();
    // On top of the guards of the name update, SqlLinhasOs::Corrigindo also stops a transfer,
    // before the user is asked anything.
    if (!podeAlterar() || SqlLinhasOs::Corrigindo(m_p, cod) || bloqueadaCliente() ||
        !salvaAntes(doTipo(kSalvarAntes, "Antes de utilizar essa função é necessário salvar a ORÇAMENTO. Deseja salvar agora?"), true))
        return;
    // The right (124) is asked for only after a yes, so someone who declines never meets the
    // authorisation.
    if (!m_p.Mensagens().Pergunta(doTipo("Deseja transferir essa OS para outro cliente?\r\r"
                                         "Obs: Esse veículo sera cadastrado para o cliente selecionado caso não exista em seu cadastro.",
                                         "Deseja transferir esse ORÇAMENTO para outro cliente?\r\r"
                                         "Obs: Esse veículo sera cadastrado para o cliente selecionado caso não exista em seu cadastro."),
                                  QStringLiteral("Pergunta")) ||
        !m_p.TemAutorizacao(124))
        return;
    // Empty when no customer was chosen; nothing has been changed by the transfer up to here.
    const std::optional<TClienteBusca> c = ClienteBusca::Escolhe(m_p, this, {{"bGeral", true}}, false);
    if (!c)
        return;
    const int novo = c->iCodCli;
    // A blocked customer passes only if LiberaClienteBloqueado is set and answers true for that
    // key. With no such callback, being blocked is a refusal.
    if (TFrmQuerys1(m_p).ClienteBloqueado(novo) && !(m_os.LiberaClienteBloqueado && m_os.LiberaClienteBloqueado(novo))) {
        m_p.Mensagens().Aviso(doTipo("O cliente selecionado está bloqueado. A OS não foi transferida.",
                                     "O cliente selecionado está bloqueado. O ORÇAMENTO não foi transferida."),
                              QStringLiteral("Aviso"));
        return;
    }
    // Left until the customer is chosen and accepted, so backing out earlier keeps the typed
    // changes pending instead of storing them.
    if (!salvaPendente())
        return;
    // Assigned only inside the try; the catch returns, so the test further down never reads it
    // unset.
    TClienteOs::TTransferencia r;
    try {
        r = TClienteOs(m_p).Transfere(cod, novo);
    } catch (const TErroBanco& e) {
        // Nothing of it was stored: the order stays with its customer.
        m_p.Mensagens().Erro(s("A OS não foi transferida.\r") + e.Mensagem());
        m_os.Abre(cod);
        mostra();
        return;
    }
    if (r == TClienteOs::TTransferencia::VeiculoInexistente) {
        m_p.Mensagens().Aviso(doTipo("Veículo da OS não existe mais. Atualize o veículo da OS antes de transferir",
                                     "Veículo do ORÇAMENTO não existe mais. Atualize o veículo do ORÇAMENTO antes de transferir"),
                              QStringLiteral("Aviso"));
        return;
    }
    // Has to be set ahead of mostra, so that the tabs read their lines again for the order as
    // transferred.
    m_recarregarAbas = true;
    m_os.Abre(cod);
    m_os.RecalcOs();
    mostra();
    m_p.Mensagens().Informacao(doTipo("O cliente da OS foi transferido com sucesso.", "O cliente do ORÇAMENTO foi transferido com sucesso."),
                               s("Informação"));
}

void TFrmOs::BtnInfoVecClick()
{
    if (!m_os.TemOS())
        return;
    // Looked up by the vehicle key held in the order. An empty map means that no such vehicle is
    // registered any more, and the label then says so instead of listing fields.
    const QVariantMap v = TClienteOs(m_p).VisaoVeiculo(m_os.Valor(QStringLiteral("CM_CTR_VEC")).toInt());
    // A column missing from the map gives an empty string, so its caption is shown with nothing
    // after it.
    const auto t = [&v](const char* c) { return v.value(QString::fromLatin1(c)).toString().trimmed(); };
    QStringList linhas;
    linhas << s("Montadora: ") + t("MONTADORA") + s("   Modelo: ") + t("MODELO") + s("   Versão: ") + t("VERSAO")
           << s("Placa: ") + t("PLACA") + s("   Ano modelo: ") + t("ANO_MODELO") + s("   Cor: ") + t("COR")
           << s("Motor: ") + t("MOTOR") + s("   Transmissão: ") + t("TRANSMISSAO") + s("   Combustível: ") + t("COMBUSTIVEL")
           << s("Chassi: ") + t("CHASSI") + s("   RENAVAM: ") + t("RENAVAM") + s("   Frota: ") + t("FROTA");
    // The settings are opened before QryCfgGer is read. The extra line appears only when the
    // custom field is switched on, under the title the settings give it.
    m_p.AbreCfgGer();
    if (Texto::StringToBoolean(m_p.QryCfgGer.Texto(QStringLiteral("CM_ADD_PERSONALIZADO"))))
        linhas << m_p.QryCfgGer.Texto(QStringLiteral("CM_TIT_PERSONALIZADO")).trimmed() + QStringLiteral(": ") + t("PERSONALIZADO");
    LblDadosVec->setText(v.isEmpty() ? s("O veículo da OS não existe mais no cadastro do cliente.") : linhas.join(QLatin1Char('\n')));
    PnlDadosVec->show();
}

// Edits the register, not the order. The panel is filled again afterwards to show the new register
// data; btnAtualizaVecOSClick is what carries them into the order.
void TFrmOs::btnEditarVecClick()
{
    if (!m_os.TemOS() || !salvaAntes(s("Antes de editar os dados do veículo, é necessário salvar a OS. Deseja salvar agora?"), true))
        return;
    Janelas::AbreModal(QStringLiteral("TFrmNovoCadVecCli"), m_p, this,
                       {{"iCodCtr", m_os.Valor(QStringLiteral("CM_CTR_VEC")).toInt()},
                        {"iCodCli", m_os.Valor(QStringLiteral("CM_COD_CLI")).toInt()}});
    BtnInfoVecClick();
}

void TFrmOs::btnAtualizaVecOSClick()
{
    // The right (248) is checked before the offer to save, so a user without it does not end up
    // saving the order for nothing.
    if (!m_os.TemOS() || !m_p.TemAutorizacao(248) ||
        !salvaAntes(s("Antes de atualizar os dados do veículo, é necessário salvar a OS. Deseja salvar agora?"), true))
        return;
    if (!m_p.Mensagens().Pergunta(s("Deseja atualizar os dados do veículo desta OS, de acordo com os dados do cadastro do veículo?"),
                                  QStringLiteral("Pergunta")))
        return;
    // Needed because Abre below reads the stored order again, and header changes still only typed
    // would be lost.
    if (!salvaPendente())
        return;
    const int cod = m_os.Codigo();
    try {
        TClienteOs(m_p).AtualizaVeiculoNaOs(cod, m_os.Valor(QStringLiteral("CM_CTR_VEC")).toInt());
    } catch (const TErroBanco& e) {
        // The failure is shown and the flow continues, so the order is read again and the panel
        // closed just as after a success.
        m_p.Mensagens().Erro(e.Mensagem());
    }
    m_os.Abre(cod);
    mostra();
    PnlDadosVec->hide();
}

void TFrmOs::btnestvecClick()
{
    if (!m_os.TemOS() || !salvaAntes(s("Antes de descrever o estado do veículo é necessário salvar a OS.\rDeseja salvar agora?"), true))
        return;
    // A saved order can still have typed changes or empty lines; they are settled first so that
    // the helper opens on what is stored. If that fails, the helper stays closed.
    if (!limpaPendentes())
        return;
    abreAjudante(QStringLiteral("TFrmEstadoVEC"), {{"iCodOs", m_os.Codigo()}});
    mostra();
}

void TFrmOs::BtnHistVecClick()
{
    if (!m_os.TemOS())
        return;
    // An order never saved is turned away rather than offered for saving; one already saved but
    // with changes gets the offer below.
    if (m_os.NaoSalva()) {
        m_p.Mensagens().Aviso(s("Existe uma OS sendo aberta, para utilizar essa opção você deve salvar ou cancelar essa OS."),
                              QStringLiteral("Aviso"));
        return;
    }
    if (m_os.Pendente()) {
        if (!m_p.Mensagens().Pergunta(s("Antes de utilizar este recurso é necessário salvar as alterações OS.\rDeseja salvar agora?"),
                                      QStringLiteral("Aviso")))
            return;
        // The menu comes up only after the save went through. A refused save redraws the window
        // and ends here.
        if (!salvaComLinhas()) {
            mostra();
            return;
        }
        mostra();
    }
    PopHistorico->popup(QCursor::pos());
}

void TFrmOs::BtnObsPadraoClick()
{
    if (!m_os.TemOS())
        return;
    // The register hands the chosen remark back in its icodObsOS and sObs.
    const auto d = Janelas::CriaModal(QStringLiteral("TFrmCadObsOS"), m_p, this, {{"icodObsOS", -1}, {"sObs", QString()}});
    // The window is created apart from being run because its properties are read after exec
    // returns, so the object has to outlive the call.
    if (!d)
        return;
    d->exec();
    // The key was preset to -1, so closing the window without a choice leaves it there and the
    // order's remark untouched.
    if (d->property("icodObsOS").toInt() <= 0)
        return;
    // Tested only after a choice, so the list can be consulted even on an order that may not
    // change. The remark is then cut to 254 characters: one of 300 loses its last 46.
    if (!podeAlterar())
        return;
    // Kept with the order's other typed changes, saved with it.
    campo("CM_OBS_IMP", d->property("sObs").toString().left(254));
    mostra();
}

// What was typed in the order stored before an action that reads the order again afterwards.
bool TFrmOs::salvaPendente()
{
    // True when there is nothing to store or the save went through; on false the caller must stop,
    // as reading the order again would drop what was typed.
    if (!m_os.Pendente() || salvaComLinhas())
        return true;
    mostra();
    return false;
}

// Pending edits of the header and the lines stored, the empty lines dropped, the lines read again.
bool TFrmOs::limpaPendentes()
{
    // The grids are left before Pendente is asked, so that a line still being edited is settled
    // first and the answer takes it into account.
    if (!saiDasGrades() || (m_os.Pendente() && !salvaComLinhas())) {
        mostra();
        return false;
    }
    try {
        // Deleted after the save, by the order's key, so lines stored empty a moment ago go too.
        // An error returns false and btnestvecClick opens nothing.
        TClienteOs::ApagaLinhasVazias(m_p, m_os.Codigo());
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem());
        return false;
    }
    // The tabs may still show the lines just deleted, so they are marked for reading again before
    // the window is redrawn.
    m_recarregarAbas = true;
    mostra();
    return true;
}
