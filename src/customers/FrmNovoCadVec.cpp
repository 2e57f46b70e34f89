/*
 * Shows the system vehicle table as a filtered list and starts the work on it: adding, updating,
 * deleting one vehicle or a whole type, and moving one vehicle onto another before deletion. Both
 * dialogs embed a TPainelVeiculos, which runs the query from its filter boxes and hands out the
 * chosen row as a TLinhaVeiculo. The register gives that row to TVeiculoMerge, whose answer
 * decides whether the list is read again or the transfer dialog opens. For a transfer, the row's
 * codes are copied into TFrmTransfVeiculo before it is shown, because its first query runs on
 * show.
 */
#include "customers/FrmNovoCadVec.h"

#include "ui/BotaoAjuda.h"
#include "customers/VeiculoMerge.h"
#include "database/ErroBanco.h"
#include "ui/Controles.h"
#include "context/DMPrincipal.h"
#include "ui/Editores.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"

#include <QAction>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

// The customer vehicle window opens this form by the text "TFrmNovoCadVec", so a new class name
// has to be carried over to that string too.
REGISTRA_JANELA(TFrmNovoCadVec);
REGISTRA_JANELA(TFrmTransfVeiculo);

namespace {

} // namespace

void PreparaGradeLista(QTableView* grade, QAbstractItemModel* modelo)
{
    grade->setModel(modelo);
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade->setSelectionMode(QAbstractItemView::SingleSelection);
    grade->setAlternatingRowColors(true);
    // The last visible column takes the width left over. Once Filtra has hidden the code columns,
    // that is the column after maker and model, which have set widths.
    grade->horizontalHeader()->setStretchLastSection(true);
    grade->verticalHeader()->hide();
}

// ---- the filtered list ---------------------------------------------------------------------

TPainelVeiculos::TPainelVeiculos(TDMPrincipal& principal, QWidget* pai) : QWidget(pai), m_p(principal)
{
    setObjectName(s("PnlVeiculos"));
    EdtMontadora = cria<QLineEdit>(this, "EdtMontadora");
    EdtModelo = cria<QLineEdit>(this, "EdtModelo");
    for (QLineEdit* e : {EdtMontadora, EdtModelo}) {
        e->setValidator(new TValidadorMaiusculas(e));
        // The panel watches the boxes and the grid itself, so Enter is dealt with in eventFilter
        // before these widgets see it.
        e->installEventFilter(this);
        connect(e, &QLineEdit::returnPressed, this, &TPainelVeiculos::Filtra);
    }
    QryVeiculos = new QSqlQueryModel(this);
    QryVeiculos->setObjectName(s("QryVeiculos"));
    DBGrid1 = cria<QTableView>(this, "DBGrid1");
    PreparaGradeLista(DBGrid1, QryVeiculos);
    DBGrid1->installEventFilter(this);
    connect(DBGrid1, &QTableView::doubleClicked, this, &TPainelVeiculos::Escolhido);

    auto* filtros = new QHBoxLayout;
    filtros->addWidget(new QLabel(s("Montadora:"), this));
    filtros->addWidget(EdtMontadora, 1);
    filtros->addWidget(new QLabel(s("Modelo:"), this));
    filtros->addWidget(EdtModelo, 1);
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->addLayout(filtros);
    lay->addWidget(DBGrid1, 1);
}

// Runs ahead of the watched widget; returning true ends the event there. Key_Return is the main
// key and Key_Enter the one on the keypad, so both are tested.
bool TPainelVeiculos::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        const bool enter = k == Qt::Key_Return || k == Qt::Key_Enter;
        // Enter filters in the boxes and chooses in the grid; it never reaches the dialog's
        // default button, which would close the window.
        if (enter && o == DBGrid1) {
            emit Escolhido();
            return true;
        }
        if (enter && (o == EdtMontadora || o == EdtModelo)) {
            Filtra();
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}

void TPainelVeiculos::Filtra()
{
    try {
        // iSemVersao is read at each run, so an owner that wants a version left out sets it before
        // calling Filtra; a change made later shows only at the next run.
        TVeiculosSistema(m_p).Filtra(*QryVeiculos, EdtMontadora->text(), EdtModelo->text(), iSemVersao);
    } catch (const TErroBanco& e) {
        // After an error, nothing below runs. If the first query fails, m_larguras stays false and
        // the widths are set at the first one that succeeds.
        m_p.Mensagens().Erro(e.Mensagem());
        return;
    }
    // Columns from colCodVeiculo on are hidden in the view only; their values stay in the model
    // that Atual passes to Linha.
    for (int c = TVeiculosSistema::colCodVeiculo; c < QryVeiculos->columnCount(); ++c)
        DBGrid1->setColumnHidden(c, true);
    // Set at the first list alone, so a width the user drags afterwards is not put back by the
    // next filter run.
    if (!m_larguras) {
        m_larguras = true;
        DBGrid1->setColumnWidth(TVeiculosSistema::colMontadora, 200);
        DBGrid1->setColumnWidth(TVeiculosSistema::colModelo, 240);
    }
    if (QryVeiculos->rowCount() > 0)
        DBGrid1->selectRow(0);
}

std::optional<TLinhaVeiculo> TPainelVeiculos::Atual() const
{
    const QModelIndex i = DBGrid1->currentIndex();
    // Without a current cell the first row stands in for it: five rows and no cursor give row 0,
    // an empty list gives -1 and so no vehicle. Callers must handle the empty optional.
    const int linha = i.isValid() ? i.row() : (QryVeiculos->rowCount() > 0 ? 0 : -1);
    if (linha < 0)
        return std::nullopt;
    return TVeiculosSistema::Linha(*QryVeiculos, linha);
}

// ---- the register ----------------------------------------------------------------------------

TFrmNovoCadVec::TFrmNovoCadVec(TDMPrincipal& principal, QWidget* pai) : QDialog(pai), m_p(principal)
{
    setObjectName(s("FrmNovoCadVec"));
    setWindowTitle(s("CADASTRO DE VEÍCULOS DO SISTEMA"));
    m_p.LigaPrevineFormHide(this);

    PnlVeiculos = new TPainelVeiculos(m_p, this);
    // These three pointers are shortcuts to widgets the panel owns; they live and die with
    // PnlVeiculos.
    EdtMontadora = PnlVeiculos->EdtMontadora;
    EdtModelo = PnlVeiculos->EdtModelo;
    DBGrid1 = PnlVeiculos->DBGrid1;

    BtnNovo = cria<QPushButton>(this, "BtnNovo");
    BtnNovo->setText(s("Novo veículo"));
    BtnAtualizar = cria<QPushButton>(this, "BtnAtualizar");
    BtnAtualizar->setText(s("Atualizar tabela"));
    BtnExcluir = cria<QToolButton>(this, "BtnExcluir");
    BtnExcluir->setText(s("Excluir"));
    BtnExcluir->setPopupMode(QToolButton::InstantPopup);
    PopExcluir = cria<QMenu>(this, "PopExcluir");
    QMenu* selecionado = PopExcluir->addMenu(s("Veículo selecionado"));
    selecionado->setObjectName(s("Veculoselecionado1"));
    Excluir1 = selecionado->addAction(s("Excluir"));
    Excluir1->setObjectName(s("Excluir1"));
    ransferirparaeexcluir1 = selecionado->addAction(s("Transferir para... e excluir"));
    ransferirparaeexcluir1->setObjectName(s("ransferirparaeexcluir1"));
    QMenu* todos = PopExcluir->addMenu(s("Todos..."));
    todos->setObjectName(s("odos1"));
    Carros1 = todos->addAction(s("Carros"));
    Carros1->setObjectName(s("Carros1"));
    Motos1 = todos->addAction(s("Motos"));
    Motos1->setObjectName(s("Motos1"));
    Caminhes1 = todos->addAction(s("Caminhões"));
    Caminhes1->setObjectName(s("Caminhes1"));
    BtnExcluir->setMenu(PopExcluir);
    BtnAjuda = CriaBotaoAjuda(m_p, this, {{s("Cadastrar novo veículo"), 343}}, s("Guia de referência"));
    BtnFechar = cria<QPushButton>(this, "BtnFechar");
    BtnFechar->setText(s("Fechar"));
    // Push buttons inside a QDialog are auto-default unless told otherwise, and Enter would then
    // press one of them.
    for (QPushButton* b : {BtnNovo, BtnAtualizar, BtnFechar})
        b->setAutoDefault(false);

    auto* botoes = new QHBoxLayout;
    botoes->addWidget(BtnNovo);
    botoes->addWidget(BtnAtualizar);
    botoes->addWidget(BtnExcluir);
    botoes->addStretch();
    botoes->addWidget(BtnAjuda);
    botoes->addWidget(BtnFechar);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(PnlVeiculos, 1);
    lay->addLayout(botoes);
    resize(820, 560);

    connect(BtnNovo, &QPushButton::clicked, this, &TFrmNovoCadVec::BtnNovoClick);
    connect(BtnAtualizar, &QPushButton::clicked, this, &TFrmNovoCadVec::BtnAtualizarClick);
    connect(BtnFechar, &QPushButton::clicked, this, &QDialog::reject);
    connect(Excluir1, &QAction::triggered, this, &TFrmNovoCadVec::Excluir1Click);
    connect(ransferirparaeexcluir1, &QAction::triggered, this, &TFrmNovoCadVec::ransferirparaeexcluir1Click);
    connect(Carros1, &QAction::triggered, this, &TFrmNovoCadVec::Carros1Click);
    connect(Motos1, &QAction::triggered, this, &TFrmNovoCadVec::Motos1Click);
    connect(Caminhes1, &QAction::triggered, this, &TFrmNovoCadVec::Caminhes1Click);
    // The register leaves iSemVersao at -1 and needs nothing from its caller, so it can fill the
    // list while being built. The transfer dialog has to wait for its fields.
    Filtra();
}

void TFrmNovoCadVec::Filtra()
{
    PnlVeiculos->Filtra();
}

void TFrmNovoCadVec::abre(const QString& classe)
{
    // Only a negative return skips the refresh; zero and above reread the list, whatever was done
    // in the window.
    if (Janelas::AbreModal(classe, m_p, this) < 0)
        return;
    Filtra();
}

void TFrmNovoCadVec::BtnNovoClick()
{
    abre(s("TFrmNovoVeiculo"));
}

void TFrmNovoCadVec::BtnAtualizarClick()
{
    abre(s("TFrmAtuTabelaVeiculos"));
}

void TFrmNovoCadVec::Excluir1Click()
{
    const std::optional<TLinhaVeiculo> v = PnlVeiculos->Atual();
    // The pointer refers to the local copy v, which outlives the call; null stands for an empty
    // list. The list is reread only when Excluir returns true.
    if (TVeiculoMerge(m_p).Excluir(v ? &*v : nullptr))
        Filtra();
}

void TFrmNovoCadVec::ransferirparaeexcluir1Click()
{
    const std::optional<TLinhaVeiculo> v = PnlVeiculos->Atual();
    // A true answer has to imply a row, as v is dereferenced below without another test.
    if (TVeiculoMerge(m_p).PrecisaTransferir(v ? &*v : nullptr)) {
        TFrmTransfVeiculo frm(m_p, this);
        frm.iCodVec = v->iCodVeiculo;
        // The version code goes into two fields with different uses: iCodPK keeps it out of the
        // target list, iCodVer identifies the source in the transfer. With version 12 selected,
        // both hold 12 and the list omits 12.
        frm.iCodPK = v->iCodVersao;
        frm.iCodVer = v->iCodVersao;
        frm.icodMod = v->iCodModelo;
        frm.iCodMont = v->iCodMontadora;
        // Model and version are joined by a space: "ABC" and "1.0" become "ABC 1.0".
        frm.sModelo = v->sModelo + QLatin1Char(' ') + v->sVersao;
        frm.exec();
    }
    Filtra();
}

void TFrmNovoCadVec::ApagaTodos(const QString& sTipo)
{
    // Only the type is passed on; neither the filter boxes nor the row under the cursor narrows
    // the request.
    if (TVeiculoMerge(m_p).ApagaTodos(sTipo))
        Filtra();
}

void TFrmNovoCadVec::Carros1Click()
{
    ApagaTodos(s("CARRO"));
}

void TFrmNovoCadVec::Motos1Click()
{
    ApagaTodos(s("MOTO"));
}

void TFrmNovoCadVec::Caminhes1Click()
{
    // The argument is the type value, not the menu caption, hence "TRUCK" under "Caminhões".
    ApagaTodos(s("TRUCK"));
}

// ---- the merge window ------------------------------------------------------------------------

TFrmTransfVeiculo::TFrmTransfVeiculo(TDMPrincipal& principal, QWidget* pai) : QDialog(pai), m_p(principal)
{
    setObjectName(s("FrmTransfVeiculo"));
    setWindowTitle(s("TRANSFERIR VEÍCULO"));
    m_p.LigaPrevineFormHide(this);
    PnlVeiculos = new TPainelVeiculos(m_p, this);
    EdtMontadora = PnlVeiculos->EdtMontadora;
    EdtModelo = PnlVeiculos->EdtModelo;
    DBGrid1 = PnlVeiculos->DBGrid1;
    BtnSelecionar = cria<QPushButton>(this, "BtnSelecionar");
    BtnSelecionar->setText(s("Selecionar"));
    BtnSelecionar->setAutoDefault(false);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(new QLabel(s("Selecione para qual transferir"), this));
    lay->addWidget(PnlVeiculos, 1);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(BtnSelecionar);
    lay->addLayout(botoes);
    resize(760, 500);
    connect(BtnSelecionar, &QPushButton::clicked, this, &TFrmTransfVeiculo::BtnSelecionarClick);
    // A double click or Enter in the grid starts the transfer just as the button does.
    connect(PnlVeiculos, &TPainelVeiculos::Escolhido, this, &TFrmTransfVeiculo::BtnSelecionarClick);
}

void TFrmTransfVeiculo::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // A show event can come more than once in a window's life; the flag keeps a later one from
    // rereading the list and moving the cursor back to the first row.
    if (m_mostrada)
        return;
    m_mostrada = true;
    // The fields are set between creation and showing.
    PnlVeiculos->iSemVersao = iCodPK;
    PnlVeiculos->Filtra();
}

void TFrmTransfVeiculo::BtnSelecionarClick()
{
    // The source row is rebuilt from the fields the register filled in. sVersao is not set, since
    // sModelo already carries the version name.
    TLinhaVeiculo origem;
    origem.iCodVeiculo = iCodVec;
    origem.iCodVersao = iCodVer;
    origem.iCodModelo = icodMod;
    origem.iCodMontadora = iCodMont;
    origem.sModelo = sModelo;
    const std::optional<TLinhaVeiculo> alvo = PnlVeiculos->Atual();
    // A false answer leaves the dialog open with its list as it was, so another target can be
    // chosen.
    if (TVeiculoMerge(m_p).Transfere(origem, alvo ? &*alvo : nullptr))
        accept();
}
