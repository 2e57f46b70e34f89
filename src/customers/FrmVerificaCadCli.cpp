/*
 * Looks for an existing customer by name, by CPF/CNPJ or by plate, and the three searches share
 * one model, QryClientes, shown in the grid. Enter in a box arrives through eventFilter: the name
 * goes to pesquisaNome, the other two to confere, which also lights a "free" or "taken" sign.
 * Opening the selected row or registering a new customer stores the outcome in m_escolha and
 * accepts the dialog, and the opener then reads it through Escolha. The rules of each search and
 * outcome are in TVerificaCadCli, made anew for each call.
 */
#include "customers/FrmVerificaCadCli.h"

#include "pickers/FrmLoccli.h"
#include "customers/VerificaCadCli.h"
#include "database/ErroBanco.h"
#include "ui/Controles.h"
#include "context/DMPrincipal.h"
#include "ui/Editores.h"
#include "context/Escolha.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTableView>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmVerificaCadCli);

namespace {
// Makes one coloured result sign, hidden from the start because no check has run yet; confere
// decides later which one of a pair appears.
QLabel* sinal(QWidget* pai, const char* nome, const char* texto, const char* cor)
{
    auto* l = cria<QLabel>(pai, nome);
    l->setText(QString::fromUtf8(texto));
    l->setStyleSheet(QStringLiteral("QLabel { color: white; font-weight: bold; padding: 2px 6px; background: ") + QString::fromUtf8(cor) + QStringLiteral("; }"));
    l->hide();
    return l;
}
} // namespace

TFrmVerificaCadCli::TFrmVerificaCadCli(TDMPrincipal& principal, QWidget* parent) : QDialog(parent), m_p(principal)
{
    setObjectName(QStringLiteral("FrmVerificaCadCli"));
    setWindowTitle(QStringLiteral("VERIFICAR CADASTRO DE CLIENTES REPETIDOS"));
    m_p.LigaPrevineFormHide(this);
    auto* lay = new QVBoxLayout(this);
    LblExplicacao = cria<QLabel>(this, "LblExplicacao");
    LblExplicacao->setText(
        QStringLiteral("Algum usuário do sistema, definiu que seria necessário verificar um possível cadastro do cliente, antes de "
          "cadastrar um novo. Para alterar essa configuração, acesse a aba: ADMINISTRAÇÃO, botão: CONFIGURAÇÕES, opção: "
          "DO PROGRAMA, e na Aba: CLIENTES, desmarque a opção: VERIFICAR CADASTROS REPETIDOS.   "));
    LblExplicacao->setWordWrap(true);
    lay->addWidget(LblExplicacao);

    auto* g = new QGridLayout;
    EdtCliente = cria<QLineEdit>(this, "EdtCliente");
    // setValidator takes no ownership, so the box is made the validator's parent and frees it.
    EdtCliente->setValidator(new TValidadorMaiusculas(EdtCliente));
    RdbComecaCom = cria<QRadioButton>(this, "RdbComecaCom");
    RdbComecaCom->setText(QStringLiteral("Começa com"));
    RdbTem = cria<QRadioButton>(this, "RdbTem");
    RdbTem->setText(QStringLiteral("Tem"));
    // Radio buttons with the same parent exclude each other, so one of the two stays checked and
    // pesquisaNome needs to read only RdbComecaCom.
    RdbTem->setChecked(true);
    BtnVerificar = cria<QPushButton>(this, "BtnVerificar");
    BtnVerificar->setText(QStringLiteral("Verificar"));
    EdtCPF = cria<QLineEdit>(this, "EdtCPF");
    EdtCPF->setMaxLength(20);
    EdtPlaca = cria<QLineEdit>(this, "EdtPlaca");
    EdtPlaca->setMaxLength(10);
    EdtPlaca->setValidator(new TValidadorMaiusculas(EdtPlaca));
    ImgCPFLivre = sinal(this, "ImgCPFLivre", "LIVRE", "#2e7d32");
    ImgCPFCadastrado = sinal(this, "ImgCPFCadastrado", "JÁ CADASTRADO", "#c62828");
    ImgPlacaLivre = sinal(this, "ImgPlacaLivre", "LIVRE", "#2e7d32");
    ImgPlacaCadastrada = sinal(this, "ImgPlacaCadastrada", "JÁ CADASTRADA", "#c62828");
    ImgCPFCadastrado->setCursor(Qt::PointingHandCursor);
    ImgPlacaCadastrada->setCursor(Qt::PointingHandCursor);
    g->addWidget(new QLabel(QStringLiteral("Cliente"), this), 0, 0);
    g->addWidget(EdtCliente, 0, 1);
    auto* modos = new QHBoxLayout;
    modos->addWidget(RdbComecaCom);
    modos->addWidget(RdbTem);
    modos->addWidget(BtnVerificar);
    g->addLayout(modos, 0, 2);
    g->addWidget(new QLabel(QStringLiteral("CPF/CNPJ"), this), 1, 0);
    g->addWidget(EdtCPF, 1, 1);
    auto* sCpf = new QHBoxLayout;
    sCpf->addWidget(ImgCPFLivre);
    sCpf->addWidget(ImgCPFCadastrado);
    sCpf->addStretch();
    g->addLayout(sCpf, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Placa"), this), 2, 0);
    g->addWidget(EdtPlaca, 2, 1);
    auto* sPlaca = new QHBoxLayout;
    sPlaca->addWidget(ImgPlacaLivre);
    sPlaca->addWidget(ImgPlacaCadastrada);
    sPlaca->addStretch();
    g->addLayout(sPlaca, 2, 2);
    g->setColumnStretch(1, 1);
    lay->addLayout(g);

    auto* gb = new QGroupBox(QStringLiteral("CLIENTES ENCONTRADOS"), this);
    auto* lg = new QVBoxLayout(gb);
    QryClientes = new QSqlQueryModel(this);
    QryClientes->setObjectName(QStringLiteral("QryClientes"));
    DbGridClientes = Localizador::Grade(gb, "DbGridClientes", QryClientes);
    DbGridClientes->horizontalHeader()->setStretchLastSection(true);
    lg->addWidget(DbGridClientes);
    lay->addWidget(gb, 1);

    auto* botoes = new QHBoxLayout;
    BtnAbrirSelecionado = cria<QPushButton>(this, "BtnAbrirSelecionado");
    BtnAbrirSelecionado->setText(QStringLiteral("Abrir cadastro selecionado"));
    BtnCadastrarNovo = cria<QPushButton>(this, "BtnCadastrarNovo");
    BtnCadastrarNovo->setText(QStringLiteral("Cadastrar novo"));
    botoes->addStretch();
    botoes->addWidget(BtnAbrirSelecionado);
    botoes->addWidget(BtnCadastrarNovo);
    lay->addLayout(botoes);
    // Push buttons in a QDialog are auto-default, so Enter in a box could also click one of them;
    // here Enter belongs to the searches.
    for (QPushButton* b : {BtnVerificar, BtnAbrirSelecionado, BtnCadastrarNovo})
        b->setAutoDefault(false);
    resize(760, 520);

    connect(BtnVerificar, &QPushButton::clicked, this, &TFrmVerificaCadCli::BtnVerificarClick);
    connect(BtnAbrirSelecionado, &QPushButton::clicked, this, &TFrmVerificaCadCli::BtnAbrirSelecionadoClick);
    connect(BtnCadastrarNovo, &QPushButton::clicked, this, &TFrmVerificaCadCli::BtnCadastrarNovoClick);
    // The two "taken" signs are watched as well, because a QLabel has no clicked signal: their
    // mouse release is caught in eventFilter.
    for (QWidget* w : {static_cast<QWidget*>(EdtCliente), static_cast<QWidget*>(EdtCPF), static_cast<QWidget*>(EdtPlaca),
                       static_cast<QWidget*>(ImgCPFCadastrado), static_cast<QWidget*>(ImgPlacaCadastrada)})
        w->installEventFilter(this);
}

bool TFrmVerificaCadCli::eventFilter(QObject* o, QEvent* e)
{
    // Enter in one of the three boxes runs its search and is consumed by returning true, so the
    // dialog does not handle the key again. On a sign it goes on to the base class.
    if (Localizador::TeclaEnter(e)) {
        if (o == EdtCliente)
            EdtClienteEnter();
        else if (o == EdtCPF)
            EdtCPFEnter();
        else if (o == EdtPlaca)
            EdtPlacaEnter();
        else
            return QDialog::eventFilter(o, e);
        return true;
    }
    // Unlike Enter, the release is acted on and still passed on to the base class.
    if (e->type() == QEvent::MouseButtonRelease) {
        if (o == ImgCPFCadastrado)
            ImgCPFCadastradoClick();
        else if (o == ImgPlacaCadastrada)
            ImgPlacaCadastradaClick();
    }
    return QDialog::eventFilter(o, e);
}

// A database error is shown and the method goes on, so the selection below depends only on the
// rows the model holds. Selecting the first row also makes it the current one, which
// BtnAbrirSelecionadoClick reads.
void TFrmVerificaCadCli::pesquisaNome()
{
    try {
        TVerificaCadCli(m_p).PesquisaNome(EdtCliente->text(), RdbComecaCom->isChecked(), *QryClientes);
    } catch (const TErroBanco& erro) {
        m_p.Mensagens().Erro(erro.Mensagem());
    }
    if (QryClientes->rowCount() > 0)
        DbGridClientes->selectRow(0);
}

void TFrmVerificaCadCli::EdtClienteEnter()
{
    EdtCPF->clear();
    EdtPlaca->clear();
    for (QLabel* l : {ImgCPFLivre, ImgCPFCadastrado, ImgPlacaLivre, ImgPlacaCadastrada})
        l->hide();
    pesquisaNome();
}

void TFrmVerificaCadCli::BtnVerificarClick()
{
    EdtCPF->clear();
    EdtPlaca->clear();
    pesquisaNome();
}

// One routine for both checks: bPlaca picks the box that is read, the pair of signs and the rule
// that is called. With true, EdtPlaca keeps its text and EdtCPF is emptied; with false, the other
// way round.
void TFrmVerificaCadCli::confere(bool bPlaca)
{
    // The other two boxes are emptied and the other check's signs hidden.
    EdtCliente->clear();
    (bPlaca ? EdtCPF : EdtPlaca)->clear();
    QLabel* livre = bPlaca ? ImgPlacaLivre : ImgCPFLivre;
    QLabel* cadastrado = bPlaca ? ImgPlacaCadastrada : ImgCPFCadastrado;
    for (QLabel* l : {ImgCPFLivre, ImgCPFCadastrado, ImgPlacaLivre, ImgPlacaCadastrada})
        l->hide();
    // Stays Nenhuma when the check throws, so after a database error neither sign appears and a
    // failed query is not shown as "free".
    TVerificaCadCli::TSituacao r = TVerificaCadCli::TSituacao::Nenhuma;
    try {
        TVerificaCadCli v(m_p);
        r = bPlaca ? v.ConferePlaca(EdtPlaca->text(), *QryClientes) : v.ConfereCPF(EdtCPF->text(), *QryClientes);
    } catch (const TErroBanco& erro) {
        m_p.Mensagens().Erro(erro.Mensagem());
    }
    livre->setVisible(r == TVerificaCadCli::TSituacao::Livre);
    cadastrado->setVisible(r == TVerificaCadCli::TSituacao::Cadastrado);
    if (QryClientes->rowCount() > 0)
        DbGridClientes->selectRow(0);
}

void TFrmVerificaCadCli::EdtCPFEnter()
{
    confere(false);
}

void TFrmVerificaCadCli::EdtPlacaEnter()
{
    confere(true);
}

// Clicking the sign repeats the check with the text now in the box, which loads the grid again; if
// the text was changed since, the sign may change too.
void TFrmVerificaCadCli::ImgCPFCadastradoClick()
{
    EdtCPFEnter();
}

void TFrmVerificaCadCli::ImgPlacaCadastradaClick()
{
    EdtPlacaEnter();
}

void TFrmVerificaCadCli::BtnAbrirSelecionadoClick()
{
    // Without a current row, or with one past the end of the model, the code is -1. The value
    // comes from the model's record for that row, so it does not matter which cell is current.
    const QModelIndex i = DbGridClientes->currentIndex();
    const int cod = i.isValid() && i.row() < QryClientes->rowCount()
                        ? QryClientes->record(i.row()).value(TVerificaCadCli::colCodigo).toInt()
                        : -1;
    // An empty answer replaces any earlier choice and leaves the dialog open, so the user can pick
    // another row.
    m_escolha = TVerificaCadCli(m_p).AbreSelecionado(cod);
    if (m_escolha)
        accept();
}

// Hands over the name and CPF/CNPJ as they stand in the boxes. Each search empties the boxes it
// does not use, so after a plate check both are empty unless something was typed since. This path
// closes the dialog without a condition.
void TFrmVerificaCadCli::BtnCadastrarNovoClick()
{
    m_escolha = TVerificaCadCli(m_p).CadastraNovo(EdtCliente->text(), EdtCPF->text());
    accept();
}

QVariant TFrmVerificaCadCli::Escolha() const
{
    return Janelas::Variante(m_escolha);
}
