/*
 * Dialog that picks a customer and one of the customer's vehicles, shown in two linked grids.
 * Filtra runs the customer query from the three search boxes, and each change of the current
 * customer row runs AbreVeiculos for the lower grid. BitBtn1Click reads the current row of both
 * grids, lets TSelecionaCli build the choice and accepts the window when there is one. The
 * searches run on Enter, caught in eventFilter, and not while the user types. The side buttons
 * open the customer and vehicle registers, after an access check.
 */
#include "customers/FrmSelecionaCli.h"

#include "pickers/FrmLoccli.h"
#include "customers/SelecionaCli.h"
#include "customers/VeiculosCli.h"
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
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmSelecionaCli);

namespace {
// Creates a named edit box with its own validator. QLineEdit does not take ownership of a
// validator, so the box is passed as the validator's parent and both are destroyed together.
QLineEdit* caixa(QWidget* pai, const char* nome)
{
    auto* e = cria<QLineEdit>(pai, nome);
    e->setValidator(new TValidadorMaiusculas(e));
    return e;
}
} // namespace

TFrmSelecionaCli::TFrmSelecionaCli(TDMPrincipal& principal, QWidget* parent) : QDialog(parent), m_p(principal)
{
    setObjectName(QStringLiteral("FrmSelecionaCli"));
    setWindowTitle(QStringLiteral("SELECIONE O CLIENTE E O VEÍCULO"));
    auto* lay = new QVBoxLayout(this);

    auto* busca = new QGridLayout;
    EdtPesq = caixa(this, "EdtPesq");
    edtPlaca = caixa(this, "edtPlaca");
    edtPlaca->setMaxLength(10);
    EdtFrota = caixa(this, "EdtFrota");
    EdtFrota->setMaxLength(15);
    BtnNovoCli = cria<QPushButton>(this, "BtnNovoCli");
    BtnNovoCli->setText(QStringLiteral("Novo Cliente"));
    busca->addWidget(new QLabel(QStringLiteral("Nome ou CNPJ/CPF:"), this), 0, 0);
    busca->addWidget(new QLabel(QStringLiteral("Placa:"), this), 0, 1);
    busca->addWidget(new QLabel(QStringLiteral("Nº frota:"), this), 0, 2);
    busca->addWidget(EdtPesq, 1, 0);
    busca->addWidget(edtPlaca, 1, 1);
    busca->addWidget(EdtFrota, 1, 2);
    busca->addWidget(BtnNovoCli, 1, 3);
    busca->setColumnStretch(0, 3);
    lay->addLayout(busca);

    QryCli = new QSqlQueryModel(this);
    QryCli->setObjectName(QStringLiteral("QryCli"));
    auto* gbCli = new QGroupBox(QStringLiteral("CLIENTES LOCALIZADOS"), this);
    auto* lCli = new QVBoxLayout(gbCli);
    DbGridCli = Localizador::Grade(gbCli, "DbGridCli", QryCli);
    DbGridCli->horizontalHeader()->setStretchLastSection(true);
    lCli->addWidget(DbGridCli);
    lay->addWidget(gbCli, 1);

    QryVec = new QSqlQueryModel(this);
    QryVec->setObjectName(QStringLiteral("QryVec"));
    auto* gbVec = new QGroupBox(QStringLiteral("VEÍCULOS DO CLIENTE SELECIONADO"), this);
    auto* lVec = new QVBoxLayout(gbVec);
    auto* topoVec = new QHBoxLayout;
    EdtPlacaCli = caixa(gbVec, "EdtPlacaCli");
    EdtPlacaCli->setMaxLength(10);
    BtnCadVecCli = cria<QPushButton>(gbVec, "BtnCadVecCli");
    BtnCadVecCli->setText(QStringLiteral("Cad. Veículos do cliente"));
    topoVec->addWidget(new QLabel(QStringLiteral("Localizar entre as placas do cliente selecionado:"), gbVec));
    topoVec->addWidget(EdtPlacaCli);
    topoVec->addStretch();
    topoVec->addWidget(BtnCadVecCli);
    lVec->addLayout(topoVec);
    DbGridVec = Localizador::Grade(gbVec, "DbGridVec", QryVec);
    DbGridVec->setAlternatingRowColors(true);
    lVec->addWidget(DbGridVec);
    LblDica = cria<QLabel>(gbVec, "LblDica");
    LblDica->setText(QStringLiteral("Tecle enter ou de um Duplo clique sobre o veículo para selecionar."));
    lVec->addWidget(LblDica);
    lay->addWidget(gbVec, 1);

    auto* botoes = new QHBoxLayout;
    BitBtn1 = cria<QPushButton>(this, "BitBtn1");
    BitBtn1->setText(QStringLiteral("Selecionar"));
    botoes->addStretch();
    botoes->addWidget(BitBtn1);
    lay->addLayout(botoes);
    // Enter is given a meaning per widget in eventFilter; an auto-default button would let QDialog
    // press it on Enter from elsewhere in the window.
    for (QPushButton* b : {BtnNovoCli, BtnCadVecCli, BitBtn1})
        b->setAutoDefault(false);
    resize(980, 680);

    TimerFrente = new QTimer(this);
    TimerFrente->setObjectName(QStringLiteral("TimerFrente"));
    TimerFrente->setSingleShot(true);
    TimerFrente->setInterval(1000);
    connect(TimerFrente, &QTimer::timeout, this, &TFrmSelecionaCli::TimerFrenteTimer);

    // A view's selection model exists once the view has a model and is replaced by a later
    // setModel, so this connection must follow the creation of the grid and would be lost if the
    // grid were given another model.
    connect(DbGridCli->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &TFrmSelecionaCli::AbreVeiculos);
    connect(DbGridVec, &QTableView::doubleClicked, this, &TFrmSelecionaCli::BitBtn1Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TFrmSelecionaCli::BitBtn1Click);
    connect(BtnNovoCli, &QPushButton::clicked, this, &TFrmSelecionaCli::BtnNovoCliClick);
    connect(BtnCadVecCli, &QPushButton::clicked, this, &TFrmSelecionaCli::BtnCadVecCliClick);
    // The casts give the initializer list a single element type. The customer grid is not in the
    // list, so eventFilter does not see its keys.
    for (QWidget* w : {static_cast<QWidget*>(EdtPesq), static_cast<QWidget*>(edtPlaca), static_cast<QWidget*>(EdtFrota),
                       static_cast<QWidget*>(EdtPlacaCli), static_cast<QWidget*>(DbGridVec)})
        w->installEventFilter(this);
}

// The work is done on the first show, when iCodCliPos has been set by the opener. Filtra has to
// come before LocalizaCliente, which searches the rows already listed. A position of 0 or less
// leaves the first customer selected.
void TFrmSelecionaCli::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_aberto)
        return;
    m_aberto = true;
    m_p.Maximiza(this);
    Filtra();
    if (iCodCliPos > 0)
        LocalizaCliente(iCodCliPos);
    TimerFrente->start();
}

void TFrmSelecionaCli::TimerFrenteTimer()
{
    raise();
    activateWindow();
}

// Gives Enter its action by the widget it was pressed in.
bool TFrmSelecionaCli::eventFilter(QObject* o, QEvent* e)
{
    if (Localizador::TeclaEnter(e)) {
        if (o == EdtPesq)
            EdtPesqEnter();
        else if (o == edtPlaca)
            edtPlacaEnter();
        else if (o == EdtFrota)
            EdtFrotaEnter();
        else if (o == EdtPlacaCli)
            Filtra();
        else if (o == DbGridVec)
            BitBtn1Click();
        else
            return QDialog::eventFilter(o, e);
        // The key is consumed; passed on, it would also reach the widget and then QDialog's own
        // handling of Enter.
        return true;
    }
    return QDialog::eventFilter(o, e);
}

// The name, plate and fleet boxes are alternatives: Enter in one clears the other two before
// searching. With a plate left from an earlier search and a name typed now, the query receives
// just the name. Clearing starts no search of its own, because no text signal of these boxes is
// connected here.
void TFrmSelecionaCli::EdtPesqEnter()
{
    edtPlaca->clear();
    EdtFrota->clear();
    Filtra();
}

void TFrmSelecionaCli::edtPlacaEnter()
{
    EdtPesq->clear();
    EdtFrota->clear();
    Filtra();
}

void TFrmSelecionaCli::EdtFrotaEnter()
{
    EdtPesq->clear();
    edtPlaca->clear();
    Filtra();
}

// Reads the three boxes as they stand and reloads the customer grid, then the vehicle grid.
// Callers that want a single criterion clear the other boxes first.
void TFrmSelecionaCli::Filtra()
{
    TSelecionaCli::TFiltro f;
    f.sPesq = EdtPesq->text();
    f.sPlaca = edtPlaca->text();
    f.sFrota = EdtFrota->text();
    try {
        TSelecionaCli(m_p).Filtra(f, *QryCli);
    } catch (const TErroBanco& erro) {
        m_p.Mensagens().Erro(erro.Mensagem());
    }
    // Repeated after each query, since the model has no columns to hide before it has run one. The
    // hidden code stays readable through the record, and the other methods depend on it.
    DbGridCli->setColumnHidden(TSelecionaCli::colCodCli, true);
    if (QryCli->rowCount() > 0)
        DbGridCli->selectRow(0);
    // A new current row already leads here through the signal; the direct call covers an empty
    // customer list, where no row becomes current and the previous vehicles would stay on screen.
    AbreVeiculos();
}

// Row of the current customer, or -1 when there is none. Callers test for a negative value before
// asking the model for a record.
int TFrmSelecionaCli::linhaCliente() const
{
    const QModelIndex i = DbGridCli->currentIndex();
    return i.isValid() && i.row() < QryCli->rowCount() ? i.row() : -1;
}

void TFrmSelecionaCli::AbreVeiculos()
{
    const int linha = linhaCliente();
    // With no current customer the query still runs, with code -1, so that the vehicle grid is
    // refreshed as well.
    const int codCli = linha < 0 ? -1 : QryCli->record(linha).value(TSelecionaCli::colCodCli).toInt();
    try {
        TSelecionaCli(m_p).Veiculos(codCli, EdtPlacaCli->text(), *QryVec);
    } catch (const TErroBanco& erro) {
        m_p.Mensagens().Erro(erro.Mensagem());
        return;
    }
    // These columns are hidden in the grid but remain in the record that BitBtn1Click passes on.
    for (int c : {TVeiculosCli::colAnoFab, TVeiculosCli::colPersonalizado, TVeiculosCli::colCodCli, TVeiculosCli::colCodCtr})
        DbGridVec->setColumnHidden(c, true);
    if (QryVec->rowCount() > 0)
        DbGridVec->selectRow(0);
}

// Looks for the customer row by row and makes it current, which also loads its vehicles through
// the selection signal. QSqlQueryModel may hold just the first batch of rows, so more are fetched
// on demand: with 256 rows loaded and the customer at row 300, i reaches 256, a fetch adds rows
// and the loop goes on to 300. A customer who is not listed costs a read of the whole result.
bool TFrmSelecionaCli::LocalizaCliente(int iCodCli)
{
    for (int i = 0;; ++i) {
        if (i >= QryCli->rowCount()) {
            if (!QryCli->canFetchMore())
                return false;
            QryCli->fetchMore();
            // A fetch that adds nothing ends the search; otherwise the next line would read a row
            // that does not exist.
            if (i >= QryCli->rowCount())
                return false;
        }
        if (QryCli->record(i).value(TSelecionaCli::colCodCli).toInt() == iCodCli) {
            DbGridCli->selectRow(i);
            return true;
        }
    }
}

void TFrmSelecionaCli::BitBtn1Click()
{
    const int linha = linhaCliente();
    const QModelIndex v = DbGridVec->currentIndex();
    // A missing customer or vehicle is passed as an empty record, and Escolhe decides what comes
    // of it. An empty result keeps the window open.
    const QSqlRecord cliente = linha < 0 ? QSqlRecord() : QryCli->record(linha);
    const QSqlRecord veiculo = v.isValid() && v.row() < QryVec->rowCount() ? QryVec->record(v.row()) : QSqlRecord();
    m_escolha = TSelecionaCli(m_p).Escolhe(cliente, veiculo);
    if (m_escolha)
        accept();
}

QVariant TFrmSelecionaCli::Escolha() const
{
    return Janelas::Variante(m_escolha);
}

namespace {
const char* const kSemAcesso = "Usuário logado não tem acesso ao cadastro do cliente.";
} // namespace

void TFrmSelecionaCli::BtnNovoCliClick()
{
    // The order matters: a register that is not available is reported before access is checked,
    // and no window is created until both tests pass.
    if (!Janelas::Existe(QStringLiteral("TFrmNovoCadcli"))) {
        m_p.Mensagens().Aviso(Janelas::kIndisponivel, QStringLiteral("Aviso"));
        return;
    }
    if (!TSelecionaCli(m_p).AcessoCadastroCliente()) {
        m_p.Mensagens().Aviso(QString::fromUtf8(kSemAcesso), QStringLiteral("Aviso"));
        return;
    }
    const std::unique_ptr<QDialog> cadastro = Janelas::CriaModal(QStringLiteral("TFrmNovoCadcli"), m_p, this, {{"bCriaNovo", true}}, QString());
    if (!cadastro)
        return;
    cadastro->exec();
    // The result of exec is not used; what counts is whether the register hands back a customer
    // with a code above 0. The property must be read here, while the unique_ptr still holds the
    // dialog.
    const QVariant novo = cadastro->property(Janelas::kPropriedadeEscolha);
    if (novo.canConvert<TClienteEscolhido>() && novo.value<TClienteEscolhido>().iCodCli > 0) {
        // The new customer is listed by the name the register handed back.
        edtPlaca->clear();
        EdtFrota->clear();
        EdtPesq->setText(novo.value<TClienteEscolhido>().sNome);
        Filtra();
    }
}

void TFrmSelecionaCli::BtnCadVecCliClick()
{
    const int linha = linhaCliente();
    if (linha < 0) {
        m_p.Mensagens().Aviso(
            QStringLiteral("Nenhum cliente selecionado na grade. Necessário selecionar um cliente para utilizar essa função."), QStringLiteral("Aviso"));
        return;
    }
    if (!TSelecionaCli(m_p).AcessoCadastroCliente()) {
        m_p.Mensagens().Aviso(QString::fromUtf8(kSemAcesso), QStringLiteral("Aviso"));
        return;
    }
    // Read from the model before a modal window opens, so the code does not depend on what happens
    // to the grid meanwhile.
    const int codCli = QryCli->record(linha).value(TSelecionaCli::colCodCli).toInt();
    // The customer's vehicle list; without it, the vehicle window for a new vehicle.
    if (Janelas::AbreModal(QStringLiteral("TFrmCadVecCli"), m_p, this, {{"iCodCli", codCli}}, QString()) < 0
        && Janelas::AbreModal(QStringLiteral("TFrmNovoCadVecCli"), m_p, this, {{"iCodCli", codCli}, {"iCodCtr", -1}}, QString()) < 0) {
        // Reached when both calls return a negative number. If the first returns 0, for instance,
        // its comparison is false, the second window is not tried and the lists are reloaded.
        m_p.Mensagens().Aviso(Janelas::kIndisponivel, QStringLiteral("Aviso"));
        return;
    }
    Filtra();
}
