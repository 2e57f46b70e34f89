/*
 * Warns the user of a long database migration and turns the answer into bProblemas, which the
 * caller reads once the window has closed. The caller sets bFinanceiro and bComissoes between
 * construction and showing; showEvent then picks the panels, works out the estimate and has the
 * approval block choose between its plain button and its login group. Approval travels from that
 * block as the autorizado signal to concorda, which logs it and accepts; refusal goes through
 * btnDiscordarClick. The block, the login group and the permission check stand apart from the
 * window so that another window can use them, and a successful login changes the signed-in user
 * held in TDMPrincipal.
 */
#include "maintenance/FrmAvisoManutencao.h"

#include "access/Login.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Instalacao.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "ui/Controles.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStackedLayout>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmAvisoManutencao);

namespace {

// Both windows' texts for Alt+F4, the double quotes being part of the text.
void avisoNaoFecha(TDMPrincipal& p, const char* texto)
{
    p.Mensagens().Informacao(s(texto), s("AVISO"));
}

int avisoContaLinhas(TDMPrincipal& p, const QString& sql)
{
    // A table or column the database lacks counts nothing: there is nothing of it to migrate.
    QSqlQuery q(p.DBAUTO());
    // The conditional binds looser than &&, so value(0) is read after both exec and next have
    // succeeded. A failed query and an empty result both give 0, and the other counts in the sum
    // still go ahead.
    return q.exec(sql) && q.next() ? q.value(0).toInt() : 0;
}
} // namespace

// COALESCE takes the first non-null of three answers, where 0 means allowed. The user's own row in
// TAB_CAD_PER comes first, then the row of his type in TAB_CTR_PER_TIP, then a default of 0 for
// type 1 and 1 for the rest. So a type 1 user whose own row holds 1 is refused, while a type 3
// user with no row of his own is accepted if the row of his type holds 0.
bool PodeAutorizarManutencao(TDMPrincipal& p, int iCodUsr)
{
    QSqlQuery q(p.DBAUTO());
    // FIRST 1 with its ORDER BY keeps each subquery to a single value when rows are duplicated:
    // the one with the lowest code wins. A row holding null counts as no row and falls through to
    // the next answer.
    q.prepare(s("SELECT COALESCE("
                "(SELECT FIRST 1 P.CM_PER_USR FROM TAB_CAD_PER P WHERE P.CM_COD_USR = U.CM_COD_USR AND P.CM_COD_TEL = :TEL "
                " ORDER BY P.CM_COD_PER),"
                "(SELECT FIRST 1 T.CM_TEM_PER FROM TAB_CTR_PER_TIP T WHERE T.CM_COD_TIP_USR = U.CM_COD_TIP_USR "
                " AND T.CM_COD_TEL = :TEL2 ORDER BY T.CM_COD_CTR_PER_TIP),"
                "IIF(U.CM_COD_TIP_USR = 1, 0, 1)) FROM TAB_CAD_USR U WHERE U.CM_COD_USR = :USR AND U.CM_COD_USR > 0"));
    q.bindValue(s(":TEL"), kTelaAutorizaManutencao);
    q.bindValue(s(":TEL2"), kTelaAutorizaManutencao);
    q.bindValue(s(":USR"), iCodUsr);
    // A failed query, an unknown user or a code of zero or less yields no row, and that is a
    // refusal.
    return q.exec() && q.next() && q.value(0).toInt() == 0;
}

// Three hurdles come in order: the login lookup must not fail, it must find a user, and that user
// must hold the right. Each refusal shows its own notice and returns before iCodLogado and sLogado
// are assigned below, so those assignments happen for an approved user alone.
bool AutorizaManutencao(TDMPrincipal& p, const QString& sLogin, const QString& sSenha)
{
    QString aviso;
    QSqlRecord u;
    try {
        // Both texts are trimmed here as they are in the rule that enables the button, so blanks
        // at the ends never count as part of what was typed.
        u = TLogin(p).Confere(sLogin.trimmed(), sSenha.trimmed(), aviso);
    } catch (const TErroBanco& e) {
        p.Mensagens().Erro(e.Mensagem());
        return false;
    }
    if (u.isEmpty()) {
        p.Mensagens().Aviso(s("Acesso negado, tente novamente"), kAviso);
        return false;
    }
    const int cod = u.value(s("CM_COD_USR")).toInt();
    if (!PodeAutorizarManutencao(p, cod)) {
        p.Mensagens().Aviso(s("Usuário sem permissão para autorizar a manutenção do banco de dados.\r"
                              "Digite o login e a senha de um administrador."),
                            kAviso);
        return false;
    }
    // The log lines that follow carry the name of who authorised.
    p.iCodLogado = cod;
    p.sLogado = u.value(s("CM_NOM_USR")).toString();
    return true;
}

// The widgets belong to janela through Qt's parent chain; the struct holds plain pointers, so a
// copy of it points to the same widgets. The handlers below capture this, the struct Cria was
// called on, so that one has to live as long as the widgets can emit signals.
void TGrupoLogin::Cria(QWidget* janela, const QString& sTitulo, const QString& sBotao)
{
    grupo = new QGroupBox(sTitulo, janela);
    grupo->setObjectName(s("grpLogin"));
    auto* form = new QFormLayout(grupo);
    EdtUsuario = new QLineEdit(grupo);
    EdtUsuario->setObjectName(s("EdtUsuario"));
    EdtSenha = new QLineEdit(grupo);
    EdtSenha->setObjectName(s("EdtSenha"));
    EdtSenha->setEchoMode(QLineEdit::Password);
    for (QLineEdit* e : {EdtUsuario, EdtSenha}) {
        e->setMaxLength(30);
        // Both boxes force upper case, as the login window does.
        QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
            // setText moves the cursor to the end, so the position is saved and put back: an "a"
            // typed inside "JO" gives "JaO" with the cursor at 2, and "JAO" keeps it at 2.
            // textEdited is not emitted for setText, so the handler does not call itself.
            if (t != t.toUpper()) {
                const int c = e->cursorPosition();
                e->setText(t.toUpper());
                e->setCursorPosition(c);
            }
        });
    }
    form->addRow(s("Usuário"), EdtUsuario);
    form->addRow(s("Senha"), EdtSenha);
    btn = new QPushButton(sBotao, grupo);
    btn->setObjectName(s("btnLogin"));
    // Inside a QDialog an auto-default button can be pressed by Enter from another field. Switched
    // off, Enter is left to the returnPressed handlers below.
    btn->setAutoDefault(false);
    btn->setEnabled(false);
    form->addRow(btn);
    // Tied to textChanged rather than textEdited, so changes made by code count too: clearing the
    // password after a refused login disables the button again.
    const auto habilita = [this] {
        btn->setEnabled(!EdtUsuario->text().trimmed().isEmpty() && !EdtSenha->text().trimmed().isEmpty());
    };
    QObject::connect(EdtUsuario, &QLineEdit::textChanged, btn, habilita);
    QObject::connect(EdtSenha, &QLineEdit::textChanged, btn, habilita);
    QObject::connect(EdtUsuario, &QLineEdit::returnPressed, EdtSenha, [this] {
        if (!EdtUsuario->text().trimmed().isEmpty())
            EdtSenha->setFocus();
    });
    // Enter goes through click(), so the keyboard and the mouse reach the same clicked handler.
    QObject::connect(EdtSenha, &QLineEdit::returnPressed, btn, [this] {
        if (btn->isEnabled())
            btn->click();
    });
}

TBlocoAutorizacao::TBlocoAutorizacao(TDMPrincipal& principal, const QString& sBotao, const QString& sTituloLogin,
                                     const QString& sBotaoLogin, QWidget* parent)
    : QWidget(parent), m_p(principal)
{
    // The login group lies over the plain button: that one is reached only with the group hidden.
    auto* pilha = new QStackedLayout(this);
    // StackAll lets both widgets share one area without the layout hiding either; which of them is
    // seen is decided by Ajusta.
    pilha->setStackingMode(QStackedLayout::StackAll);
    btn = new QPushButton(sBotao, this);
    btn->setAutoDefault(false);
    login.Cria(this, sTituloLogin, sBotaoLogin);
    pilha->addWidget(btn);
    pilha->addWidget(login.grupo);
    // TemUsuarios is asked again at the click: if a user was registered after Ajusta ran, the
    // plain button does nothing.
    connect(btn, &QPushButton::clicked, this, [this] {
        // Reached only while nobody is registered.
        if (!m_p.TemUsuarios())
            emit autorizado();
    });
    connect(login.btn, &QPushButton::clicked, this, [this] {
        if (!login.btn->isEnabled())
            return;
        if (!AutorizaManutencao(m_p, login.EdtUsuario->text(), login.EdtSenha->text())) {
            // The reason has already been shown by AutorizaManutencao. The user name stays, so
            // only the password has to be typed again.
            login.EdtSenha->clear();
            login.EdtSenha->setFocus();
            return;
        }
        emit autorizado();
    });
}

// Meant to run at each showing rather than in the constructor, so the choice follows the users
// registered at that moment. Exactly one of the two widgets ends up visible.
void TBlocoAutorizacao::Ajusta()
{
    const bool usuarios = m_p.TemUsuarios();
    login.grupo->setVisible(usuarios);
    btn->setVisible(!usuarios);
    if (usuarios)
        login.EdtUsuario->setFocus();
}

// Builds both panels whatever the migration is, because bFinanceiro and bComissoes are set after
// construction; showEvent hides what does not apply.
TFrmAvisoManutencao::TFrmAvisoManutencao(TDMPrincipal& principal, QWidget* parent) : QDialog(parent), m_p(principal)
{
    setObjectName(s("FrmAvisoManutencao"));
    setWindowTitle(s("AVISO DE MANUTENÇÃO"));
    // CustomizeWindowHint with the title alone leaves out the close button. The keyboard can still
    // ask to close, which closeEvent handles.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    m_p.LigaPrevineFormHide(this);
    resize(1000, 663);
    auto* lay = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout;
    topo->addWidget(new QLabel(s("O tempo PREVISTO para essa manutenção em seu banco de dados é de:"), this));
    lblMinutos = cria<QLabel>(this, "lblMinutos");
    lblMinutos->setText(s("0 MINUTOS*"));
    QFont f = lblMinutos->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 8);
    lblMinutos->setFont(f);
    lblMinutos->setStyleSheet(s("color: red"));
    topo->addWidget(lblMinutos);
    topo->addStretch();
    lay->addLayout(topo);
    auto* nota = new QLabel(s("*Caso apareçam outras janelas de aviso de manutenção, some os tempos previstos para saber o tempo "
                              "total previsto até ser possível utilizar o sistema."),
                            this);
    nota->setWordWrap(true);
    lay->addWidget(nota);

    pnlFinanceiro = new QGroupBox(s("MANUTENÇÃO: NOVO FINANCEIRO"), this);
    pnlFinanceiro->setObjectName(s("pnlFinanceiro"));
    auto* lf = new QVBoxLayout(pnlFinanceiro);
    for (const char* linha :
         {"Novo financeiro com novas funcionalidades:",
          "Novas janelas:  CONTAS A PAGAR e RECEBER - MOVIMENTAÇÃO - RELATORIO DE CONTAS - DRE - RELATÓRIOS PERSONALIZADOS",
          "Nova opção de recorrência", "Previsões de RECEITA e DESPESA", "Novo FLUXO DE CAIXA", "Novo EXTRATO DE CAIXA",
          "Essa manutenção pode demorar dependendo das configurações do seu computador e da quantidade de informações em seu "
          "banco de dados."}) {
        auto* l = new QLabel(s(linha), pnlFinanceiro);
        l->setWordWrap(true);
        lf->addWidget(l);
    }
    lay->addWidget(pnlFinanceiro, 1);

    pnlComissoes = new QGroupBox(s("MANUTENÇÃO: COMISSÕES MÚLTIPLAS"), this);
    pnlComissoes->setObjectName(s("pnlComissoes"));
    auto* lc = new QVBoxLayout(pnlComissoes);
    for (const char* linha :
         {"Nova funcionalidade que permite defirnir múltiplos profissionais:",
          "- Nos SERVIÇOS e PRODUTOS da ORDEM DE SERVIÇO - de forma que todos possam receber/dividir a comissão correspondente",
          "- Nos PRODUTOS da VENDA BALCÃO - de forma que todos possam receber/dividir a comissão correspondente"}) {
        auto* l = new QLabel(s(linha), pnlComissoes);
        l->setWordWrap(true);
        lc->addWidget(l);
    }
    btnSaibaMais = cria<QPushButton>(pnlComissoes, "btnSaibaMais");
    btnSaibaMais->setText(s("SAIBA MAIS"));
    btnSaibaMais->setToolTip(s("Instruções"));
    btnSaibaMais->setAutoDefault(false);
    lc->addWidget(btnSaibaMais, 0, Qt::AlignLeft);
    auto* imagem = new QGroupBox(s("IMAGEM DA MELHORIA (MODELO DA ORDEM DE SERVIÇO) - Clique e arrastes para mover"), pnlComissoes);
    auto* li = new QVBoxLayout(imagem);
    li->addWidget(new QLabel(s("ORDEM DE SERVIÇO: cada serviço e cada produto com os seus profissionais e a parte de cada um."), imagem));
    lc->addWidget(imagem, 1);
    lay->addWidget(pnlComissoes, 1);
    connect(btnSaibaMais, &QPushButton::clicked, this, [this] {
        // The chain stops at the first failure, so openUrl is reached with a non-empty http or
        // https address alone. A missing setting, another scheme such as file: and a desktop that
        // cannot open the page all end in the same notice.
        const QString url = Instalacao::Config(s("Manutencao/ManualComissoes")).toString().trimmed();
        const QUrl u(url);
        // Only the maker's pages on the web: a setting is never a command to run.
        if (url.isEmpty() || !(u.scheme() == QLatin1String("https") || u.scheme() == QLatin1String("http"))
            || !QDesktopServices::openUrl(u))
            m_p.Mensagens().Aviso(s("Não foi possível abrir o manual passo-a-passo."), kAviso);
    });

    auto* baixo = new QHBoxLayout;
    auto* esquerda = new QVBoxLayout;
    btnDiscordar = cria<QPushButton>(this, "btnDiscordar");
    btnDiscordar->setText(s("DISCORDAR"));
    btnDiscordar->setAutoDefault(false);
    esquerda->addWidget(btnDiscordar);
    esquerda->addWidget(new QLabel(s("Ao DISCORDAR, o sistema NÃO será atualizado."), this));
    baixo->addLayout(esquerda);
    baixo->addStretch();
    autorizacao = new TBlocoAutorizacao(m_p, s("CONCORDAR"), s("DIGITE SEU LOGIN E SENHA PARA AUTORIZAR A MANUTENÇÃO"), s("CONCORDAR"), this);
    btnConcordar = autorizacao->btn;
    btnConcordar->setObjectName(s("btnConcordar"));
    // Copied after the block's constructor has run Cria; any earlier the pointers would still be
    // null.
    login = autorizacao->login;
    baixo->addWidget(autorizacao);
    lay->addLayout(baixo);

    connect(btnDiscordar, &QPushButton::clicked, this, &TFrmAvisoManutencao::btnDiscordarClick);
    connect(autorizacao, &TBlocoAutorizacao::autorizado, this, &TFrmAvisoManutencao::concorda);
}

// Adds six independent counts, so one order can weigh several times. An order with CM_COD_FUN set
// in TAB_CAD_OS, two such rows in TAB_PEC_OS and one in TAB_SVC_OS gives 1 + 2 + 1, plus 1 from
// the last query, whose UNION lists each order once: 5. Rows of TAB_ITE_VND count by the
// CM_COD_FUN of their sale, not by one of their own.
int TFrmAvisoManutencao::LinhasComissoes(TDMPrincipal& p)
{
    return avisoContaLinhas(p, s("SELECT COUNT(*) FROM TAB_CAD_OS WHERE CM_COD_FUN > 0"))
           + avisoContaLinhas(p, s("SELECT COUNT(*) FROM TAB_PEC_OS WHERE CM_COD_FUN > 0"))
           + avisoContaLinhas(p, s("SELECT COUNT(*) FROM TAB_SVC_OS WHERE CM_COD_FUN > 0"))
           + avisoContaLinhas(p, s("SELECT COUNT(*) FROM TAB_VND_BAL WHERE CM_COD_FUN > 0"))
           + avisoContaLinhas(p, s("SELECT COUNT(*) FROM TAB_ITE_VND I WHERE EXISTS (SELECT 1 FROM TAB_VND_BAL V "
                        "WHERE V.CM_COD_VND = I.CM_COD_VND AND V.CM_COD_FUN > 0)"))
           + avisoContaLinhas(p, s("SELECT COUNT(*) FROM (SELECT CM_COD_OS FROM TAB_PEC_OS WHERE CM_COD_FUN > 0 UNION "
                        "SELECT CM_COD_OS FROM TAB_SVC_OS WHERE CM_COD_FUN > 0)"));
}

void TFrmAvisoManutencao::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // The counts below hold up the event loop, so pending events are handled first to let the
    // window be painted.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    pnlFinanceiro->hide();
    pnlComissoes->hide();
    if (bFinanceiro) {
        pnlFinanceiro->show();
        lblMinutos->setText(s("Mais de 2 horas*"));
    }
    if (bComissoes) {
        pnlComissoes->show();
        // Integer division drops the remainder: 12800 rows show 12 minutes, and fewer than 1000
        // show 0.
        lblMinutos->setText(QString::number(LinhasComissoes(m_p) / 1000) + s(" ") + s("MINUTOS*"));
    }
    autorizacao->Ajusta();
}

// Reached through the block's autorizado signal, when the approval is already given. Each flag
// writes its own log line, so approving both migrations leaves two. bProblemas is cleared before
// accept() because the caller reads it once the window has ended.
void TFrmAvisoManutencao::concorda()
{
    if (bComissoes)
        m_p.RegistraLOG(s("MANUTENCAO"), s("AUTORIZOU MANUTENCAO DE COMISSOES"));
    if (bFinanceiro)
        m_p.RegistraLOG(s("MANUTENCAO"), s("AUTORIZOU MANUTENCAO DO FINANCEIRO"));
    bProblemas = false;
    accept();
}

void TFrmAvisoManutencao::btnDiscordarClick()
{
    bProblemas = true;
    reject();
}

// Shared by closeEvent and the Escape key; it tells the user to answer and leaves bProblemas and
// the window as they are.
void TFrmAvisoManutencao::ActFechar()
{
    avisoNaoFecha(m_p, "Utilize as opções \"CONCORDAR\" ou \"NÃO CONCORDAR\".");
}

void TFrmAvisoManutencao::closeEvent(QCloseEvent* e)
{
    // Ignoring the event keeps the window open. The two answers end it through accept() and
    // reject(), which do not come through this handler.
    e->ignore();
    ActFechar();
}

void TFrmAvisoManutencao::keyPressEvent(QKeyEvent* e)
{
    // Esc would leave the window with neither answer.
    if (e->key() == Qt::Key_Escape) {
        ActFechar();
        return;
    }
    QDialog::keyPressEvent(e);
}
