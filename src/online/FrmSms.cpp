/*
 * Holds four SMS dialogs: the account settings, the message templates, the editor of a single
 * message and the control list with its filters. The widgets stay here while each dialog's
 * m_logica does the database and provider work; values are copied into it before an action and
 * read back afterwards. The control list opens the settings and, for a resend, the editor, which
 * in turn can open the templates. The editor and the list do their loading on the first showing,
 * once the caller has set the codes or the dates are known.
 */
#include "online/FrmSms.h"

#include "context/ClienteBusca.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "context/TextoArquivos.h"
#include "core/Instalacao.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "ui/Controles.h"
#include "ui/Editores.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmCfgSms);
REGISTRA_JANELA(TFrmCadPdrSMS);
REGISTRA_JANELA(TFrmEnvSms);
REGISTRA_JANELA(TFrmCtrEnvSMS);

namespace {

// A provider's page (sign-up, credits) from the settings, opened in the browser.
// A page of the maker's site (its address a setting, the path the program's) in the browser,
// or the notice when that fails.
void frmSmsAbreSite(TDMPrincipal& p, const QString& sCaminho, const QString& sFalha)
{
    const QUrl url = Instalacao::PaginaDoSite(sCaminho);
    // An invalid address and a browser that does not open give the same notice; openUrl is not
    // tried on an invalid one.
    if (!url.isValid() || !QDesktopServices::openUrl(url))
        p.Mensagens().Aviso(sFalha, kAviso);
}

// Opens the address kept under a settings key. Only http and https go to the browser, so an empty
// setting, an address written without its scheme or a file: address ends in the notice, which
// shows the address for the user to open by hand.
void frmSmsAbrePagina(TDMPrincipal& p, const QString& sChave)
{
    const QString endereco = Instalacao::Config(sChave).toString().trimmed();
    const QUrl url(endereco);
    if (url.isValid() && (url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http"))
        && QDesktopServices::openUrl(url))
        return;
    p.Mensagens().Aviso(s("Não foi possível abrir o browser(navegador). Acesse manualmente: ") + endereco, kAviso);
}

} // namespace

// ---- account ------------------------------------------------------------------------------------

TFrmCfgSms::TFrmCfgSms(TDMPrincipal& principal, QWidget* parent) : QDialog(parent), m_p(principal), m_logica(principal)
{
    setObjectName(QStringLiteral("FrmCfgSms"));
    setWindowTitle(s("Configurações - SMS"));
    EdtUsuario = cria<QLineEdit>(this, "EdtUsuario");
    EdtUsuario->setMaxLength(50);
    EdtSenha = cria<QLineEdit>(this, "EdtSenha");
    EdtSenha->setMaxLength(50);
    EdtSenha->setEchoMode(QLineEdit::Password);
    LblCreditos = cria<QLabel>(this, "LblCreditos");
    LblCreditos->setText(s("clique em verificar"));
    BtnVerificar = CriaBotao(this, "BtnVerificar", s("Verificar conta / Consultar Créditos"));
    BtnCriarConta = CriaBotao(this, "BtnCriarConta", s("Criar Conta"));
    auto* texto = new QLabel(s("O envio de SMS pelo sistema Zavor é feito pela empresa SMS Fácil, com a qual o sistema Zavor se "
                               "comunica. Para efetuar o envio de SMS é necessário criar uma conta no site da SMS Facil e "
                               "adquirir créditos pelo site da SMS Facil."),
                             this);
    texto->setWordWrap(true);
    auto* f = new QFormLayout;
    f->addRow(s("Usuário:"), EdtUsuario);
    f->addRow(s("Senha:"), EdtSenha);
    auto* cred = new QHBoxLayout;
    cred->addWidget(new QLabel(s("Créditos:"), this));
    cred->addWidget(LblCreditos, 1);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(BtnVerificar);
    botoes->addWidget(BtnCriarConta);
    auto* v = new QVBoxLayout(this);
    v->addWidget(texto);
    v->addLayout(f);
    v->addLayout(cred);
    v->addLayout(botoes);
    resize(460, 260);
    // A database error here is shown but does not stop the window from opening; the fields then
    // show whatever m_logica holds.
    try {
        m_logica.Abre();
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem(), s("ERRO"));
    }
    EdtUsuario->setText(m_logica.sUsuario);
    // The stored password is never put in the field. The placeholder only tells that there is one,
    // and it vanishes as soon as the user types.
    if (m_logica.bTemSenha)
        EdtSenha->setPlaceholderText(QStringLiteral("########"));
    connect(BtnVerificar, &QPushButton::clicked, this, &TFrmCfgSms::BtnVerificarClick);
    connect(BtnCriarConta, &QPushButton::clicked, this, [this] { frmSmsAbrePagina(m_p, QStringLiteral("SMS/PaginaConta")); });
}

// Hands the two fields to m_logica before it is used, and empties the password field so that the
// typed text does not stay in the widget. The placeholder then stands for a password already
// stored or just typed.
void TFrmCfgSms::copia()
{
    m_logica.sUsuario = EdtUsuario->text();
    m_logica.sSenha = EdtSenha->text();
    EdtSenha->clear();
    if (m_logica.bTemSenha || !m_logica.sSenha.isEmpty())
        EdtSenha->setPlaceholderText(QStringLiteral("########"));
}

void TFrmCfgSms::BtnVerificarClick()
{
    copia();
    const QString r = m_logica.VerificaConta();
    // An empty answer brings back the prompt, so credits from an earlier check are not left on
    // screen.
    LblCreditos->setText(r.isEmpty() ? s("clique em verificar") : r);
}

// Saves on every way of closing that goes through done, Esc included; there is no cancel. An error
// is shown and the window still closes.
void TFrmCfgSms::done(int r)
{
    copia();
    try {
        m_logica.Salva();
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem(), s("ERRO"));
    }
    QDialog::done(r);
}

// ---- templates ----------------------------------------------------------------------------------

TFrmCadPdrSMS::TFrmCadPdrSMS(TDMPrincipal& principal, QWidget* parent) : QDialog(parent), m_p(principal), m_logica(principal)
{
    setObjectName(QStringLiteral("FrmCadPdrSMS"));
    setWindowTitle(s("Cadastro de padrão de SMS"));
    GridPadroes = CriaGradeLeitura(this, "GridPadroes", {s("Padrão de SMS")});
    MemoPadrao = cria<QPlainTextEdit>(this, "MemoPadrao");
    BtnSalvar = CriaBotao(this, "BtnSalvar", s("Salvar"));
    // Stays disabled until the text is edited; textChanged enables it, and mostra and a successful
    // save disable it again.
    BtnSalvar->setEnabled(false);
    auto* marcadores = new QHBoxLayout;
    const QList<QPair<const char*, const char*>> botoes = {{"Nome do Cliente", "[CLIENTE]"}, {"Veículo", "[VEICULO]"},
                                                           {"Placa", "[PLACA]"},             {"Item da revisão", "[ITEMREVISAO]"},
                                                           {"Nome Fantasia", "[FANTASIA]"},  {"Telefone", "[TELEFONE]"}};
    for (const auto& [rotulo, marca] : botoes) {
        auto* b = new QPushButton(s(rotulo), this);
        // Names the button after its marker without the brackets: "[CLIENTE]" loses its first and
        // last characters and gives "BtnCLIENTE".
        b->setObjectName(QStringLiteral("Btn") + QString::fromLatin1(marca).mid(1).chopped(1));
        // A copy the lambda can hold by value, since the click comes long after this loop has
        // ended.
        const QString m = QString::fromLatin1(marca);
        connect(b, &QPushButton::clicked, this, [this, m] { marcador(m); });
        marcadores->addWidget(b);
    }
    auto* v = new QVBoxLayout(this);
    v->addWidget(GridPadroes);
    v->addWidget(MemoPadrao);
    v->addLayout(marcadores);
    v->addWidget(BtnSalvar, 0, Qt::AlignRight);
    resize(640, 420);
    // Read once, when the window is built. Grid row i is m_padroes[i], and the other methods rely
    // on that to use the row as an index.
    m_padroes = m_logica.Lista();
    GridPadroes->setRowCount(int(m_padroes.size()));
    for (int i = 0; i < m_padroes.size(); ++i)
        GridPadroes->setItem(i, 0, new QTableWidgetItem(Sms::LegendaTipo(m_padroes[i].sTipo)));
    connect(GridPadroes, &QTableWidget::currentCellChanged, this, [this](int linha) { mostra(linha); });
    // Fires for each change of the memo that is not blocked, so code that loads text without
    // meaning an edit has to block the signals first.
    connect(MemoPadrao, &QPlainTextEdit::textChanged, this, [this] {
        m_alterado = true;
        BtnSalvar->setEnabled(true);
    });
    connect(BtnSalvar, &QPushButton::clicked, this, &TFrmCadPdrSMS::BtnSalvarClick);
    // Comes after the connections, so that choosing the first row already runs mostra(0) and fills
    // the memo.
    if (!m_padroes.isEmpty())
        GridPadroes->setCurrentCell(0, 0);
}

// Moves the memo to another template. The question about pending edits comes before m_atual
// changes, because BtnSalvarClick writes to the template that m_atual names. Answering no drops
// the edit, as m_padroes still has the former text.
void TFrmCadPdrSMS::mostra(int linha)
{
    if (m_alterado && m_atual >= 0
        && m_p.Mensagens().Pergunta(s("Deseja salvar as alterações no padrão de SMS?"), kPergunta))
        BtnSalvarClick();
    m_atual = linha;
    // Without the blocker, loading the text would count as an edit, and the next change of row
    // would ask to save it.
    const QSignalBlocker bloqueio(MemoPadrao);
    // A row outside the list, such as -1 when nothing is current, empties the memo; with a
    // negative m_atual, markers and saving are then ignored.
    MemoPadrao->setPlainText(linha >= 0 && linha < m_padroes.size() ? m_padroes[linha].sTexto : QString());
    m_alterado = false;
    BtnSalvar->setEnabled(false);
}

void TFrmCadPdrSMS::marcador(const QString& sMarcador)
{
    if (m_atual < 0)
        return;
    QString t = MemoPadrao->toPlainText();
    // InsereMarcador decides by template type and changes t in place. On false the memo is left
    // alone. Signals are not blocked here on purpose of the edit state: an inserted marker must
    // count as a change and enable the save button.
    if (m_logica.InsereMarcador(m_padroes[m_atual].sTipo, t, sMarcador))
        MemoPadrao->setPlainText(t);
}

void TFrmCadPdrSMS::BtnSalvarClick()
{
    if (m_atual < 0)
        return;
    try {
        // Salva returns the text to keep, which may differ from what was typed, so it goes to both
        // the list and the memo.
        m_padroes[m_atual].sTexto = m_logica.Salva(m_padroes[m_atual].iCodigo, m_padroes[m_atual].sTipo, MemoPadrao->toPlainText());
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem(), s("ERRO"));
        // Leaves m_alterado set, so the text stays in the memo and can be saved again.
        return;
    }
    const QSignalBlocker bloqueio(MemoPadrao);
    MemoPadrao->setPlainText(m_padroes[m_atual].sTexto);
    m_alterado = false;
    BtnSalvar->setEnabled(false);
}

void TFrmCadPdrSMS::done(int r)
{
    // The same question as on a change of row, asked before the window closes; without pending
    // edits it closes at once.
    if (m_alterado && m_atual >= 0 && m_p.Mensagens().Pergunta(s("Deseja salvar as alterações no padrão de SMS?"), kPergunta))
        BtnSalvarClick();
    QDialog::done(r);
}

// ---- one message --------------------------------------------------------------------------------

TFrmEnvSms::TFrmEnvSms(TDMPrincipal& principal, QWidget* parent) : QDialog(parent), m_p(principal), m_logica(principal)
{
    setObjectName(QStringLiteral("FrmEnvSms"));
    setWindowTitle(s("Envio de SMS"));
    EdtCelular = cria<QLineEdit>(this, "EdtCelular");
    EdtCelular->setMaxLength(20);
    // In the mask, 9 is a required digit and # an optional one, so the same field takes numbers of
    // eight or nine digits after the area code.
    EdtCelular->setInputMask(QStringLiteral("(99)#9999-9999;_"));
    MemoMensagem = cria<QPlainTextEdit>(this, "MemoMensagem");
    // Kept hidden until Abre has been entered, so no text can be typed before the message is
    // loaded.
    MemoMensagem->setVisible(false);
    LblContador = cria<QLabel>(this, "LblContador");
    LblCreditos = cria<QLabel>(this, "LblCreditos");
    EdtData = cria<TEditData>(this, "EdtData");
    EdtHora = cria<QLineEdit>(this, "EdtHora");
    EdtHora->setInputMask(QStringLiteral("99:99;_"));
    BtnEnviarAgora = CriaBotao(this, "BtnEnviarAgora", s("Enviar Agora"));
    BtnAgendar = CriaBotao(this, "BtnAgendar", s("Agendar Envio"));
    BtnPadroes = CriaBotao(this, "BtnPadroes", s("Padrões de SMS"));
    BtnComprarCreditos = CriaBotao(this, "BtnComprarCreditos", s("Comprar créditos"));

    auto* topo = new QHBoxLayout;
    topo->addWidget(new QLabel(s("Celular:"), this));
    topo->addWidget(EdtCelular);
    topo->addStretch();
    topo->addWidget(new QLabel(s("Créditos:"), this));
    topo->addWidget(LblCreditos);
    auto* agenda = new QGroupBox(s("ENVIO AGENDADO"), this);
    auto* ga = new QHBoxLayout(agenda);
    ga->addWidget(new QLabel(s("Data"), agenda));
    ga->addWidget(EdtData);
    ga->addWidget(new QLabel(s("Hora"), agenda));
    ga->addWidget(EdtHora);
    ga->addWidget(new QLabel(s("Horario de Brasília"), agenda));
    ga->addWidget(BtnAgendar);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(BtnPadroes);
    botoes->addWidget(BtnComprarCreditos);
    botoes->addStretch();
    botoes->addWidget(BtnEnviarAgora);
    auto* v = new QVBoxLayout(this);
    v->addLayout(topo);
    v->addWidget(MemoMensagem, 1);
    v->addWidget(LblContador);
    v->addWidget(agenda);
    v->addLayout(botoes);
    resize(560, 380);

    connect(MemoMensagem, &QPlainTextEdit::textChanged, this, [this] {
        // Despite its name, the flag is false while the window opens and becomes true at the end
        // of Abre. Until then the filling of the memo does not touch the counter.
        if (!bNaoAbrindo)
            return;
        bool excede = false;
        // Contador returns the label text and reports through excede whether the limit is passed,
        // which turns the label red.
        LblContador->setText(TEnvSms::Contador(MemoMensagem->toPlainText(), &excede));
        LblContador->setStyleSheet(excede ? QStringLiteral("color: red") : QStringLiteral("color: black"));
    });
    connect(BtnEnviarAgora, &QPushButton::clicked, this, &TFrmEnvSms::BtnEnviarAgoraClick);
    connect(BtnAgendar, &QPushButton::clicked, this, &TFrmEnvSms::BtnAgendarClick);
    // The window is asked for by its class name in a string, so the compiler will not notice if
    // the class is renamed.
    connect(BtnPadroes, &QPushButton::clicked, this, [this] { Janelas::AbreModal(QStringLiteral("TFrmCadPdrSMS"), m_p, this); });
    connect(BtnComprarCreditos, &QPushButton::clicked, this,
            [this] { frmSmsAbrePagina(m_p, QStringLiteral("SMS/PaginaCreditos")); });
}

void TFrmEnvSms::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // The message is loaded once; a later showing keeps what the user has typed.
    if (m_aberta)
        return;
    m_aberta = true;
    // the opening asks the provider: after the window is painted
    QTimer::singleShot(0, this, [this] {
        if (!Abre())
            reject();
    });
}

// Loads the message named by the public fields, which the caller must have set before the window
// is shown. They are copied to m_logica, which opens the record, and paraLinha fills the widgets
// from it. False means that the window should not stay open.
bool TFrmEnvSms::Abre()
{
    m_logica.iCodSms = iCodSms;
    m_logica.iCodOS = iCodOS;
    m_logica.iCodCli = iCodCli;
    m_logica.sCelular = sCelular;
    m_logica.sTipoSMS = sTipoSMS;
    MemoMensagem->setVisible(true);
    bool ok = false;
    try {
        ok = m_logica.Abre();
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem(), s("ERRO"));
        return false;
    }
    // Set before ok is tested, so the credits appear even when the opening is refused.
    LblCreditos->setText(m_logica.sCreditos);
    if (!ok)
        return false;
    // Read back because m_logica may hold another code after opening than the one it was given.
    iCodSms = m_logica.iCodSms;
    paraLinha();
    // "EV" is the status the control list filters under "Enviadas". Such a message can be looked
    // at, but its number and text are read-only.
    const bool editavel = m_logica.linha.sStatus != QLatin1String("EV");
    EdtCelular->setReadOnly(!editavel);
    MemoMensagem->setReadOnly(!editavel);
    // Set only after paraLinha has filled the memo; from here on each edit updates the counter,
    // and the next line gives its first value.
    bNaoAbrindo = true;
    LblContador->setText(TEnvSms::Contador(MemoMensagem->toPlainText()));
    return true;
}

void TFrmEnvSms::paraLinha()
{
    const TEnvSms::TLinha& l = m_logica.linha;
    EdtCelular->setText(l.sNumCel);
    MemoMensagem->setPlainText(l.sMsg);
    // A message without a schedule date starts with the server's date rather than that of the
    // workstation.
    EdtData->setDate(l.dAge.isValid() ? l.dAge : m_p.DataServidor());
    EdtHora->setText(l.sHorAge);
}

// The reverse of paraLinha: copies the widgets into m_logica.linha. It must run before sending or
// scheduling, since those work on the line and not on the widgets.
void TFrmEnvSms::daLinha()
{
    TEnvSms::TLinha& l = m_logica.linha;
    // the mask keeps area code and number; a missing ninth digit stays a blank
    l.sNumCel = EdtCelular->text().remove(QLatin1Char('(')).remove(QLatin1Char(')')).remove(QLatin1Char('-'));
    // A number made only of blanks counts as no number.
    if (l.sNumCel.trimmed().isEmpty())
        l.sNumCel.clear();
    l.sMsg = MemoMensagem->toPlainText();
    l.dAge = EdtData->date();
    // An untouched time field still returns the colon of its mask, so ":" means no time; "14:30"
    // is kept as it is.
    l.sHorAge = EdtHora->text() == QLatin1String(":") ? QString() : EdtHora->text();
}

void TFrmEnvSms::BtnEnviarAgoraClick()
{
    daLinha();
    try {
        // The window closes only when the sending reports success; otherwise it stays open with
        // the text as typed.
        if (m_logica.EnviarAgora())
            accept();
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem(), s("ERRO"));
    }
    // Runs after success, refusal and error alike, because accept does not leave the method. The
    // caller can then read the code that m_logica ended with.
    iCodSms = m_logica.iCodSms;
}

void TFrmEnvSms::BtnAgendarClick()
{
    daLinha();
    try {
        // Follows the same path as the immediate sending: only a true result closes the window,
        // and the code is read back in every case.
        if (m_logica.Agendar())
            accept();
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem(), s("ERRO"));
    }
    iCodSms = m_logica.iCodSms;
}

// ---- the control list ---------------------------------------------------------------------------

TFrmCtrEnvSMS::TFrmCtrEnvSMS(TDMPrincipal& principal, QWidget* parent)
    : QDialog(parent), m_p(principal), m_logica(principal)
{
    setObjectName(QStringLiteral("FrmCtrEnvSMS"));
    setWindowTitle(s("CONTROLE DE SMS"));
    CmbMes = cria<QComboBox>(this, "CmbMes");
    // The order matters: the index in the combo is the month minus one, and the date handlers
    // count on it.
    for (const char* mes : {"Janeiro", "Fevereiro", "Março", "Abril", "Maio", "Junho", "Julho", "Agosto", "Setembro", "Outubro",
                            "Novembro", "Dezembro"})
        CmbMes->addItem(s(mes));
    DataDe = cria<TEditData>(this, "DataDe");
    DataAte = cria<TEditData>(this, "DataAte");
    ChkIgnorarPeriodo = cria<QCheckBox>(this, "ChkIgnorarPeriodo");
    ChkIgnorarPeriodo->setText(s("Ignorar período"));
    ChkPorAgendamento = cria<QCheckBox>(this, "ChkPorAgendamento");
    ChkPorAgendamento->setText(s("por Agendamento"));
    auto radio = [this](const char* nome, const char* texto) {
        auto* r = cria<QRadioButton>(this, nome);
        r->setText(s(texto));
        return r;
    };
    RadTodos = radio("RadTodos", "Todos");
    RadAgendadas = radio("RadAgendadas", "Agendadas");
    RadFalha = radio("RadFalha", "Falha");
    RadCanceladas = radio("RadCanceladas", "Canceladas");
    RadEncaminhadas = radio("RadEncaminhadas", "Encaminhadas");
    RadEnviadas = radio("RadEnviadas", "Enviadas");
    // Checked before the toggled signals are connected, so the list is not queried while the
    // window is still being built.
    RadTodos->setChecked(true);
    CmbLogin = cria<QComboBox>(this, "CmbLogin");
    EdtCelular = cria<QLineEdit>(this, "EdtCelular");
    EdtNumPed = cria<QLineEdit>(this, "EdtNumPed");
    EdtCliente = CriaSomenteLeitura(this, "EdtCliente");
    EdtCliente->setText(QStringLiteral("TODOS"));
    auto* btnCli = CriaBotao(this, "BtnCliente", QStringLiteral("..."));
    auto* btnCliTodos = CriaBotao(this, "BtnClienteTodos", s("Todos"));
    GridSMS = cria<QTableView>(this, "GridSMS");
    // The eight columns must match the header labels and the order in which Filtra builds its
    // cells.
    m_modelo = new QStandardItemModel(0, 8, this);
    m_modelo->setHorizontalHeaderLabels({s("Cadastro"), s("Agendamento"), s("Hora"), s("Celular"), s("Nº Pedido SMS fácil"),
                                         s("Situação"), s("Motivo"), s("Login Envio")});
    GridSMS->setModel(m_modelo);
    GridSMS->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridSMS->setSelectionMode(QAbstractItemView::SingleSelection);
    GridSMS->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridSMS->horizontalHeader()->setStretchLastSection(true);
    GridSMS->setContextMenuPolicy(Qt::CustomContextMenu);
    EdtTipo = CriaSomenteLeitura(this, "EdtTipo");
    MemoMensagem = cria<QPlainTextEdit>(this, "MemoMensagem");
    MemoMensagem->setReadOnly(true);
    MemoMensagem->setMaximumHeight(80);
    LblTotais = cria<QLabel>(this, "LblTotais");
    BtnAtualizar = CriaBotao(this, "BtnAtualizar", s("Atualizar situação"));
    BtnConfiguracoes = CriaBotao(this, "BtnConfiguracoes", s("Configurações"));
    BtnSalvaCSV = CriaBotao(this, "BtnSalvaCSV", s("Salvar em *.CSV"));
    BtnInstrucoes = CriaBotao(this, "BtnInstrucoes", s("Instruções"));
    PopInstrucoes = new QMenu(BtnInstrucoes);
    PopInstrucoes->setObjectName(QStringLiteral("PopInstrucoes"));
    PopInstrucoes->addAction(s("Gerar/Consultar/Visualizar controle de SMS"), this, [this] {
        frmSmsAbreSite(m_p, QStringLiteral("/passoapasso/mostrapasso.php?cod=302"), s("Não foi possível abrir o manual passo-a-passo."));
    })->setObjectName(QStringLiteral("PassoAPasso"));
    PopInstrucoes->addAction(s("Guia de referência"), this, [this] {
        frmSmsAbreSite(m_p, QStringLiteral("/video-aula/administracao/adm-ctrl-sms.asp"),
                       s("Não foi possível abrir o browser(navegador) para assistir a video aula."));
    })->setObjectName(QStringLiteral("GuiaReferencia"));
    BtnInstrucoes->setMenu(PopInstrucoes);
    PopupSMS = new QMenu(this);
    PopupSMS->setObjectName(QStringLiteral("PopupSMS"));
    auto* aConsultar = PopupSMS->addAction(s("Consultar situação"));
    aConsultar->setObjectName(QStringLiteral("ConsultarSituacao"));
    auto* aReenvio = PopupSMS->addAction(s("Editar p/ reenvio"));
    aReenvio->setObjectName(QStringLiteral("EditarReenvio"));
    auto* aCancelar = PopupSMS->addAction(s("Cancelar agendamento"));
    aCancelar->setObjectName(QStringLiteral("CancelarAgendamento"));

    auto* periodo = new QGroupBox(s("PERÍODO"), this);
    auto* gp = new QGridLayout(periodo);
    gp->addWidget(new QLabel(s("Mês"), periodo), 0, 0);
    gp->addWidget(CmbMes, 0, 1);
    gp->addWidget(new QLabel(s("De"), periodo), 1, 0);
    gp->addWidget(DataDe, 1, 1);
    gp->addWidget(new QLabel(s("até"), periodo), 1, 2);
    gp->addWidget(DataAte, 1, 3);
    gp->addWidget(ChkIgnorarPeriodo, 2, 0, 1, 2);
    gp->addWidget(ChkPorAgendamento, 2, 2, 1, 2);
    auto* situacao = new QGroupBox(s("SITUAÇÃO"), this);
    auto* gs = new QGridLayout(situacao);
    int i = 0;
    for (QRadioButton* r : {RadTodos, RadAgendadas, RadFalha, RadCanceladas, RadEncaminhadas, RadEnviadas}) {
        // Lays the six options out three to a row: index 3, RadCanceladas, goes to row 1, column
        // 0.
        gs->addWidget(r, i / 3, i % 3);
        ++i;
    }
    auto* filtros = new QGridLayout;
    filtros->addWidget(new QLabel(s("Login Envio:"), this), 0, 0);
    filtros->addWidget(CmbLogin, 0, 1);
    filtros->addWidget(new QLabel(s("Celular:"), this), 1, 0);
    filtros->addWidget(EdtCelular, 1, 1);
    filtros->addWidget(new QLabel(s("Nº Pedido:"), this), 2, 0);
    filtros->addWidget(EdtNumPed, 2, 1);
    filtros->addWidget(new QLabel(s("Cliente:"), this), 3, 0);
    auto* cli = new QHBoxLayout;
    cli->addWidget(EdtCliente, 1);
    cli->addWidget(btnCli);
    cli->addWidget(btnCliTodos);
    filtros->addLayout(cli, 3, 1);
    auto* topo = new QHBoxLayout;
    topo->addWidget(periodo);
    topo->addWidget(situacao);
    topo->addLayout(filtros);
    auto* baixo = new QFormLayout;
    baixo->addRow(s("Tipo de SMS"), EdtTipo);
    baixo->addRow(s("Mensagem"), MemoMensagem);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(LblTotais, 1);
    botoes->addWidget(BtnAtualizar);
    botoes->addWidget(BtnSalvaCSV);
    botoes->addWidget(BtnConfiguracoes);
    botoes->addWidget(BtnInstrucoes);
    auto* v = new QVBoxLayout(this);
    v->addLayout(topo);
    v->addWidget(GridSMS, 1);
    v->addLayout(baixo);
    v->addLayout(botoes);
    resize(1000, 640);

    // If the logins cannot be read, the error is shown and the window opens with that combo empty.
    try {
        CmbLogin->addItems(m_logica.Logins());
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem(), s("ERRO"));
    }
    for (QRadioButton* r : {RadTodos, RadAgendadas, RadFalha, RadCanceladas, RadEncaminhadas, RadEnviadas})
        connect(r, &QRadioButton::toggled, this, [this](bool ligado) {
            // A change of option emits toggled twice, once for the button switched off and once
            // for the one switched on. Acting only on the latter gives one query per change.
            if (ligado)
                Filtra();
        });
    // activated comes only from a choice by the user, so setting the index from code does not
    // start a query.
    connect(CmbLogin, &QComboBox::activated, this, [this] { Filtra(); });
    connect(BtnSalvaCSV, &QPushButton::clicked, this, [this] { SalvaCSV(QString()); });
    // Searching by phone clears the order number, and the next handler does the reverse, so the
    // two filters are not combined by a leftover value.
    LigaEnter(EdtCelular, [this] {
        EdtNumPed->clear();
        Filtra();
    });
    LigaEnter(EdtNumPed, [this] {
        EdtCelular->clear();
        Filtra();
    });
    connect(CmbMes, &QComboBox::activated, this, [this](int mes) {
        QDate de, ate;
        // The month is taken in the year of DataDe. Choosing index 1 with DataDe in 2024 asks for
        // month 2 of 2024.
        TCtrEnvSMS::PeriodoDoMes(mes + 1, DataDe->date().year(), de, ate);
        DataDe->setDate(de);
        DataAte->setDate(ate);
        Filtra();
    });
    connect(DataDe, &QDateEdit::editingFinished, this, [this] {
        if (DataAte->date() < DataDe->date()) {
            m_p.Mensagens().Aviso(s("A data \"DE\" não pode ser maior que a data \"ATÉ\"."), kAviso);
            // filtro.de still has the date of the last Filtra, so a reversed range goes back to
            // the start that the list is showing.
            DataDe->setDate(m_logica.filtro.de);
            return;
        }
        CmbMes->setCurrentIndex(DataDe->date().month() - 1);
        Filtra();
    });
    connect(DataAte, &QDateEdit::editingFinished, this, [this] {
        if (DataDe->date() > DataAte->date()) {
            m_p.Mensagens().Aviso(s("A data de ATÉ não pode ser maior que a data \"DE\"."), kAviso);
            // The end date goes back in the same way, to the one last used by Filtra.
            DataAte->setDate(m_logica.filtro.ate);
            return;
        }
        // The month shown follows the start date, even though it was the end date that changed.
        CmbMes->setCurrentIndex(DataDe->date().month() - 1);
        Filtra();
    });
    connect(ChkIgnorarPeriodo, &QCheckBox::clicked, this, [this] { Filtra(); });
    connect(btnCli, &QPushButton::clicked, this, [this] {
        // If the user picks nobody, the former client stays in the filter; the list is queried
        // again in either case.
        if (const std::optional<TClienteBusca> c = ClienteBusca::Escolhe(m_p, this, {{"bGeral", true}}, true)) {
            m_logica.filtro.iCodCli = c->iCodCli;
            EdtCliente->setText(c->sNome);
        }
        Filtra();
    });
    connect(btnCliTodos, &QPushButton::clicked, this, [this] {
        m_logica.filtro.iCodCli = -1;
        EdtCliente->setText(QStringLiteral("TODOS"));
        Filtra();
    });
    connect(GridSMS, &QTableView::customContextMenuRequested, this,
            [this](const QPoint& pos) { PopupSMS->popup(GridSMS->viewport()->mapToGlobal(pos)); });
    connect(aConsultar, &QAction::triggered, this, [this] {
        // LinhaAtual gives -1 when no row is current, and that value is passed on as it is. The
        // query afterwards shows the new status.
        m_logica.ConsultarSituacao(LinhaAtual());
        Filtra();
    });
    connect(aReenvio, &QAction::triggered, this, &TFrmCtrEnvSMS::EditarParaReenvio);
    connect(aCancelar, &QAction::triggered, this, [this] {
        m_logica.CancelarAgendamento(LinhaAtual());
        Filtra();
    });
    connect(BtnAtualizar, &QPushButton::clicked, this, [this] {
        m_logica.AtualizarSituacao();
        Filtra();
    });
    connect(BtnConfiguracoes, &QPushButton::clicked, this, [this] { Janelas::AbreModal(QStringLiteral("TFrmCfgSms"), m_p, this); });
}

void TFrmCtrEnvSMS::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // The default period is set on the first showing only, so a later one keeps the user's
    // filters.
    if (m_mostrada)
        return;
    m_mostrada = true;
    const QDate hoje = m_p.DataServidor();
    // The period runs from the first of the server's month to its current day. On 17 May that is 1
    // May to 17 May, with index 4 in the month combo. Setting the dates does not emit
    // editingFinished, so the call below is the only query.
    DataAte->setDate(hoje);
    DataDe->setDate(QDate(hoje.year(), hoje.month(), 1));
    CmbMes->setCurrentIndex(hoje.month() - 1);
    Filtra();
}

bool TFrmCtrEnvSMS::SalvaCSV(const QString& sArquivo)
{
    // Without a path, as from the button, the overload that also takes this window as parent is
    // used; a given path goes to the other one. Both export the rows of m_modelo, so the current
    // filter decides what is saved.
    return sArquivo.isEmpty() ? Texto::GeraCSV(*m_modelo, m_p.Mensagens(), this) : Texto::GeraCSV(*m_modelo, sArquivo, m_p.Mensagens());
}

// The row is also the index in m_logica.linhas, because Filtra appends the rows in that order.
// Sorting the grid or the model on its own would break this.
int TFrmCtrEnvSMS::LinhaAtual() const
{
    const QModelIndex i = GridSMS->currentIndex();
    return i.isValid() ? i.row() : -1;
}

// Copies the widgets into m_logica.filtro, runs the query and rebuilds the grid, the totals and
// the details. The client code is not copied, since the client buttons write it directly.
void TFrmCtrEnvSMS::Filtra()
{
    TCtrEnvSMS::TFiltro& f = m_logica.filtro;
    // Each option gives its two-letter status code; RadTodos matches none of the tests and gives
    // the empty string, for no status filter.
    f.sStatus = RadAgendadas->isChecked()     ? QStringLiteral("AG")
                : RadFalha->isChecked()        ? QStringLiteral("FA")
                : RadCanceladas->isChecked()   ? QStringLiteral("CA")
                : RadEncaminhadas->isChecked() ? QStringLiteral("EC")
                : RadEnviadas->isChecked()     ? QStringLiteral("EV")
                                               : QString();
    f.sLogin = CmbLogin->currentText();
    f.sCelular = EdtCelular->text();
    f.sNumPed = EdtNumPed->text();
    f.bIgnorarPeriodo = ChkIgnorarPeriodo->isChecked();
    f.bPorAgendamento = ChkPorAgendamento->isChecked();
    f.de = DataDe->date();
    f.ate = DataAte->date();
    try {
        m_logica.Filtra();
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem(), s("ERRO"));
        // Returning here leaves the rows and totals on screen as they were before the failed
        // query.
        return;
    }
    // Removes the rows but keeps the headers, which clear() would also take away.
    m_modelo->setRowCount(0);
    for (const TCtrEnvSMS::TLinha& l : std::as_const(m_logica.linhas)) {
        QList<QStandardItem*> c;
        // The cells follow the header order. A line without a schedule date gets an empty cell.
        c << CriaCelulaLeitura(l.dCad.toString(QStringLiteral("dd/MM/yyyy")))
          << CriaCelulaLeitura(l.dAge.isValid() ? l.dAge.toString(QStringLiteral("dd/MM/yyyy")) : QString())
          << CriaCelulaLeitura(l.sHorAge) << CriaCelulaLeitura(l.sNumCel) << CriaCelulaLeitura(l.sNumPed)
          << CriaCelulaLeitura(Sms::LegendaStatus(l.sStatus)) << CriaCelulaLeitura(l.sMotivo) << CriaCelulaLeitura(l.sLogin);
        m_modelo->appendRow(c);
    }
    LblTotais->setText(s("Total de SMS: %1   Encaminhadas: %2   Agendadas: %3   Enviadas: %4   Falhas: %5   Canceladas: %6")
                           .arg(m_logica.iTotal)
                           .arg(m_logica.iTotEnc)
                           .arg(m_logica.iTotAge)
                           .arg(m_logica.iTotEnv)
                           .arg(m_logica.iTotFalha)
                           .arg(m_logica.iTotCanc));
    // This runs on each query, so the unique flag keeps the connections from piling up. It needs a
    // member function as its slot; a lambda would not be recognized as a repeat.
    connect(GridSMS->selectionModel(), &QItemSelectionModel::currentChanged, this, &TFrmCtrEnvSMS::mostraAtual,
            Qt::UniqueConnection);
    // Called directly as well, so the details are refreshed even when the current row has not
    // moved.
    mostraAtual();
}

void TFrmCtrEnvSMS::mostraAtual()
{
    const int i = LinhaAtual();
    // The index is checked against the list, so with no current row or an empty result both detail
    // fields are cleared.
    const bool ok = i >= 0 && i < m_logica.linhas.size();
    EdtTipo->setText(ok ? Sms::LegendaTipo(m_logica.linhas[i].sTipo) : QString());
    MemoMensagem->setPlainText(ok ? m_logica.linhas[i].sMsg : QString());
}

void TFrmCtrEnvSMS::EditarParaReenvio()
{
    const int i = LinhaAtual();
    // Starts at -1, so an error in the copy ends in the same early return as a refusal.
    int chave = -1;
    try {
        chave = m_logica.CopiaParaReenvio(i);
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem(), s("ERRO"));
    }
    if (chave <= 0)
        return;
    // Taken by value, so the line stays valid while the editor is open, whatever happens to the
    // list meanwhile.
    const TCtrEnvSMS::TLinha l = m_logica.linhas[i];
    // The editor opens on the new copy, whose key is chave, and not on the selected message. The
    // names in the list have to match the fields that the editor passes to m_logica in Abre.
    Janelas::AbreModal(QStringLiteral("TFrmEnvSms"), m_p, this,
                       {{"iCodSms", chave}, {"iCodOS", l.iCodOS}, {"sTipoSMS", l.sTipo}, {"iCodCli", l.iCodCli}});
    // Queried again however the editor was closed, because the copy already exists by then.
    Filtra();
}
