/*
 * Lists a customer's vehicles and runs the actions of the buttons and the context menu on the
 * current one. MostraCliente stores the customer code and OrdenaVecs runs the query, also after
 * changes, and then puts the selection back on the same vehicle. A vehicle is followed by its code
 * in the hidden colCodCtr column, because row numbers change with the order. m_ultimoCodCtr holds
 * the code last announced, so VeiculoAtualMudou is emitted when the vehicle changes and not at
 * every reload. Other windows are opened by class name, while new orders and budgets are handed to
 * the main window before the register closes.
 */
#include "customers/PainelVeiculosCli.h"

#include "customers/VeiculosCli.h"
#include "database/ErroBanco.h"
#include "ui/Controles.h"
#include "context/ClienteBusca.h"
#include "context/DMPrincipal.h"
#include "ui/Editores.h"
#include "ui/JanelaPrincipal.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"

#include <QAction>
#include <QDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMetaMethod>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Shared by the new and change buttons, which refuse a customer code of zero or less.
const QString kSemCliente = s("Nenhum CLIENTE selecionado para cadastrar um veículo.");

} // namespace

TPainelVeiculosCli::TPainelVeiculosCli(TDMPrincipal& principal, QWidget* pai) : QWidget(pai), m_p(principal)
{
    setObjectName(s("PainelVeiculosCli"));
    auto* externo = new QVBoxLayout(this);
    externo->setContentsMargins(0, 0, 0, 0);
    GrpVeiculos = cria<QGroupBox>(this, "GrpVeiculos");
    GrpVeiculos->setTitle(s("VEÍCULOS DO CLIENTE"));
    externo->addWidget(GrpVeiculos);
    auto* lay = new QHBoxLayout(GrpVeiculos);

    QryCtrVec = new QSqlQueryModel(this);
    QryCtrVec->setObjectName(s("QryCtrVec"));
    DBGridVecCli = cria<QTableView>(GrpVeiculos, "DBGridVecCli");
    PreparaGrade(DBGridVecCli, QryCtrVec);
    DBGridVecCli->horizontalHeader()->setSectionsClickable(true);
    DBGridVecCli->setContextMenuPolicy(Qt::CustomContextMenu);
    // Lets eventFilter see the keys before the grid handles them.
    DBGridVecCli->installEventFilter(this);
    lay->addWidget(DBGridVecCli, 1);

    auto* botoes = new QVBoxLayout;
    BtnCadVeiculos = cria<QPushButton>(GrpVeiculos, "BtnCadVeiculos");
    BtnCadVeiculos->setText(s("Cad. Veículos"));
    BtnExcluirVec = cria<QPushButton>(GrpVeiculos, "BtnExcluirVec");
    BtnExcluirVec->setText(s("Excluir"));
    cxButton12 = cria<QPushButton>(GrpVeiculos, "cxButton12");
    cxButton12->setText(s("Alterar"));
    BtnNovoVec = cria<QPushButton>(GrpVeiculos, "BtnNovoVec");
    BtnNovoVec->setText(s("Novo"));
    for (QPushButton* b : {BtnCadVeiculos, BtnExcluirVec, cxButton12, BtnNovoVec}) {
        // Inside a dialog, an auto-default button would be pressed by Enter while it has the
        // focus.
        b->setAutoDefault(false);
        botoes->addWidget(b);
    }
    botoes->addStretch();
    lay->addLayout(botoes);

    PopVeiculos = new QMenu(this);
    PopVeiculos->setObjectName(s("PopVeiculos"));
    const auto item = [this](QMenu* menu, const char* nome, const char* texto) {
        QAction* a = menu->addAction(s(texto));
        a->setObjectName(s(nome));
        return a;
    };
    BtnOsVec = item(PopVeiculos, "BtnOsVec", "Fazer uma Ordem de serviço");
    FazerumOramento1 = item(PopVeiculos, "FazerumOramento1", "Fazer um Orçamento");
    AbrirltimaOS1 = item(PopVeiculos, "AbrirltimaOS1", "Abrir última Ordem de Serviço do cliente");
    AbrirltimoOramento1 = item(PopVeiculos, "AbrirltimoOramento1", "Abrir último Orçamento do cliente");
    Histricodoveculo1 = PopVeiculos->addMenu(s("Histórico do veículo"));
    Histricodoveculo1->setObjectName(s("Histricodoveculo1"));
    Comessecliente1 = item(Histricodoveculo1, "Comessecliente1", "Com esse cliente");
    NoSistemapelaplaca1 = item(Histricodoveculo1, "NoSistemapelaplaca1", "No Sistema (pela placa)");
    Apagarveculo1 = item(PopVeiculos, "Apagarveculo1", "Excluir veículo");
    ransferirveculo1 = item(PopVeiculos, "ransferirveculo1", "Transferir veículo");

    connect(BtnNovoVec, &QPushButton::clicked, this, &TPainelVeiculosCli::BtnNovoVecClick);
    connect(cxButton12, &QPushButton::clicked, this, &TPainelVeiculosCli::cxButton12Click);
    // The button and the menu item "Excluir veículo" share one slot, so both delete in the same
    // way.
    connect(BtnExcluirVec, &QPushButton::clicked, this, &TPainelVeiculosCli::Apagarveculo1Click);
    connect(BtnCadVeiculos, &QPushButton::clicked, this, &TPainelVeiculosCli::BtnCadVeiculosClick);
    connect(Apagarveculo1, &QAction::triggered, this, &TPainelVeiculosCli::Apagarveculo1Click);
    connect(ransferirveculo1, &QAction::triggered, this, &TPainelVeiculosCli::ransferirveculo1Click);
    connect(BtnOsVec, &QAction::triggered, this, &TPainelVeiculosCli::BtnOsVecClick);
    connect(FazerumOramento1, &QAction::triggered, this, &TPainelVeiculosCli::FazerumOramento1Click);
    connect(AbrirltimaOS1, &QAction::triggered, this, &TPainelVeiculosCli::AbrirltimaOS1Click);
    connect(AbrirltimoOramento1, &QAction::triggered, this, &TPainelVeiculosCli::AbrirltimoOramento1Click);
    connect(Comessecliente1, &QAction::triggered, this, &TPainelVeiculosCli::Comessecliente1Click);
    connect(NoSistemapelaplaca1, &QAction::triggered, this, &TPainelVeiculosCli::NoSistemapelaplaca1Click);
    connect(DBGridVecCli, &QTableView::doubleClicked, this, &TPainelVeiculosCli::DBGridVecCliDblClick);
    connect(DBGridVecCli->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &TPainelVeiculosCli::DBGridVecCliTitleClick);
    // The point arrives in viewport coordinates, not those of the whole table with its header, so
    // the viewport does the mapping.
    connect(DBGridVecCli, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopVeiculos->popup(DBGridVecCli->viewport()->mapToGlobal(p)); });
    // Connected after PreparaGrade, because setModel gives the grid a new selection model and a
    // connection to the earlier one would no longer report anything. The signal fires on a change
    // of row; comparing codes keeps the same vehicle from being announced twice when it has merely
    // moved to another row.
    connect(DBGridVecCli->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        const int atual = CodCtrAtual();
        if (atual != m_ultimoCodCtr) {
            m_ultimoCodCtr = atual;
            emit VeiculoAtualMudou(atual);
        }
    });
}

// Makes the grid a read-only list with one whole row selected at a time. Connections to the grid's
// selection model must be made after this call, since setModel replaces that model.
void TPainelVeiculosCli::PreparaGrade(QTableView* grade, QAbstractItemModel* modelo)
{
    grade->setModel(modelo);
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade->setSelectionMode(QAbstractItemView::SingleSelection);
    grade->setAlternatingRowColors(true);
    grade->verticalHeader()->hide();
}

// Adds one row with the vehicle, plate and fleet boxes to destino and returns them for the caller
// to read. mudou runs at every text change of a box and must hold a function, as it is called
// unchecked. The connections have janela as context, so they end when that window is destroyed.
TPainelVeiculosCli::TFiltros TPainelVeiculosCli::CriaFiltros(QWidget* janela, QBoxLayout* destino,
                                                            const QString& sTituloVeiculo,
                                                            const std::function<void()>& mudou,
                                                            const std::function<void()>& esvaziou)
{
    TFiltros f;
    f.EdtVeiculo = cria<QLineEdit>(janela, "EdtVeiculo");
    f.EdtPlaca = cria<QLineEdit>(janela, "EdtPlaca");
    f.EdtFrota = cria<QLineEdit>(janela, "EdtFrota");
    auto* linha = new QHBoxLayout;
    const std::pair<QString, QLineEdit*> caixas[] = {
        {sTituloVeiculo, f.EdtVeiculo}, {s("Placa"), f.EdtPlaca}, {s("Frota"), f.EdtFrota}};
    for (const auto& [titulo, e] : caixas) {
        // A form layout for each box keeps the title next to its field, while the three pairs
        // stand side by side in one line.
        auto* form = new QFormLayout;
        form->addRow(titulo, e);
        linha->addLayout(form);
        e->setValidator(new TValidadorMaiusculas(e));
        QObject::connect(e, &QLineEdit::textChanged, janela, [mudou] { mudou(); });
    }
    destino->addLayout(linha);
    LigaFiltroUnico({f.EdtVeiculo, f.EdtPlaca, f.EdtFrota}, esvaziou);
    return f;
}

// ---- the list ----------------------------------------------------------------------------------

void TPainelVeiculosCli::MostraCliente(int iCodCli)
{
    m_iCodCli = iCodCli;
    // Customer 1 has the panel hidden. The list is loaded all the same, so the current vehicle and
    // its signal still follow the customer.
    setVisible(iCodCli != 1);
    OrdenaVecs();
}

// Reloads the list in the chosen order and keeps the current vehicle if it is still there. It
// serves as the general refresh too: the actions call it after a window closes or a vehicle is
// deleted.
void TPainelVeiculosCli::OrdenaVecs()
{
    // Must be read before AbreLista replaces the rows, or the vehicle to return to would be lost.
    const int manter = CodCtrAtual();
    TVeiculosCli vc(m_p);
    // The maker flag is tested before the plate flag, and with neither set the order is by model,
    // which thus also serves as the default.
    const TVeiculosCli::TOrdem ordem = bOrdFab ? TVeiculosCli::TOrdem::Montadora
                                       : bPlaca ? TVeiculosCli::TOrdem::Placa
                                                : TVeiculosCli::TOrdem::Modelo;
    // These starting values stand if the first call in the try block fails: the custom column is
    // then hidden. After an error the code below still runs, on whatever rows the model holds.
    bool personalizado = false;
    QString titulo;
    try {
        personalizado = vc.UsaPersonalizado();
        titulo = vc.TituloPersonalizado();
        // Codes below 1 are asked for as 0, so a new customer's -1 does not reach the query.
        vc.AbreLista(*QryCtrVec, m_iCodCli > 0 ? m_iCodCli : 0, ordem);
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem(), s("ERRO"));
    }
    // Decided at each load, because the setting and the title are read anew each time.
    DBGridVecCli->setColumnHidden(TVeiculosCli::colPersonalizado, !personalizado);
    if (personalizado) {
        QryCtrVec->setHeaderData(TVeiculosCli::colPersonalizado, Qt::Horizontal, titulo);
        // Room for eighteen letters W, so the width follows the panel's font.
        DBGridVecCli->setColumnWidth(TVeiculosCli::colPersonalizado, fontMetrics().horizontalAdvance(QLatin1Char('W')) * 18);
    }
    DBGridVecCli->setColumnHidden(TVeiculosCli::colCodCli, true);
    DBGridVecCli->setColumnHidden(TVeiculosCli::colCodCtr, true);
    // With rows, selecionaCodCtr announces the vehicle if it changed. An empty list has no row to
    // select, so the change to 0 is announced here, once.
    if (QryCtrVec->rowCount() > 0) {
        selecionaCodCtr(manter);
    } else if (m_ultimoCodCtr != 0) {
        m_ultimoCodCtr = 0;
        emit VeiculoAtualMudou(0);
    }
}

// Makes the vehicle with this code current, or the first row when the code is not in the list.
// With codes 12, 15 and 20, asking for 15 selects row 1 and asking for 17 selects row 0. That is
// how the selection lands somewhere useful after a deletion or a change of customer.
void TPainelVeiculosCli::selecionaCodCtr(int iCodCtr)
{
    int linha = 0;
    for (int r = 0; r < QryCtrVec->rowCount(); ++r)
        if (QryCtrVec->index(r, TVeiculosCli::colCodCtr).data().toInt() == iCodCtr) {
            linha = r;
            break;
        }
    DBGridVecCli->setCurrentIndex(QryCtrVec->index(linha, TVeiculosCli::colModelo));
    DBGridVecCli->selectRow(linha);
    // Selecting the row may already have run the handler connected in the constructor. Whichever
    // comes first stores the code, and the other then finds it equal and stays silent.
    const int atual = CodCtrAtual();
    if (atual != m_ultimoCodCtr) {
        m_ultimoCodCtr = atual;
        emit VeiculoAtualMudou(atual);
    }
}

// Gives -1 for an empty list, and row 0 when the grid has rows but no current index. The actions
// therefore work on the first vehicle until another is chosen.
int TPainelVeiculosCli::linhaAtual() const
{
    if (QryCtrVec->rowCount() == 0)
        return -1;
    const QModelIndex i = DBGridVecCli->currentIndex();
    return i.isValid() ? i.row() : 0;
}

// An empty list gives an invalid value, which ModeloAtual and PlacaAtual turn into an empty text
// and CodCtrAtual into 0.
QVariant TPainelVeiculosCli::valorAtual(int coluna) const
{
    const int r = linhaAtual();
    return r < 0 ? QVariant() : QryCtrVec->index(r, coluna).data();
}

// Zero stands for no vehicle; the callers that need one refuse zero or less.
int TPainelVeiculosCli::CodCtrAtual() const
{
    const QVariant v = valorAtual(TVeiculosCli::colCodCtr);
    return v.isValid() ? v.toInt() : 0;
}

QString TPainelVeiculosCli::ModeloAtual() const
{
    return valorAtual(TVeiculosCli::colModelo).toString();
}

QString TPainelVeiculosCli::PlacaAtual() const
{
    return valorAtual(TVeiculosCli::colPlaca).toString();
}

int TPainelVeiculosCli::Quantidade() const
{
    return QryCtrVec->rowCount();
}

// Goes to the first vehicle, in the order shown, whose plate begins with the text, ignoring case
// and outer spaces: " ab" finds ABC1234. When none matches, the selection stays where it was and
// the answer is false.
bool TPainelVeiculosCli::PosicionaPlaca(const QString& inicio)
{
    const QString t = inicio.trimmed();
    for (int r = 0; r < QryCtrVec->rowCount(); ++r)
        if (QryCtrVec->index(r, TVeiculosCli::colPlaca).data().toString().startsWith(t, Qt::CaseInsensitive)) {
            selecionaCodCtr(QryCtrVec->index(r, TVeiculosCli::colCodCtr).data().toInt());
            return true;
        }
    return false;
}

void TPainelVeiculosCli::setCadFull(bool bCadFull)
{
    m_bCadFull = bCadFull;
    // Covers the four order and budget items. History, deletion and transfer stay available either
    // way.
    for (QAction* a : {BtnOsVec, FazerumOramento1, AbrirltimaOS1, AbrirltimoOramento1})
        a->setEnabled(bCadFull);
}

void TPainelVeiculosCli::DBGridVecCliTitleClick(int coluna)
{
    // Cleared first so that exactly one flag is on afterwards. A click on any title other than
    // maker or plate gives model order.
    bOrdVec = bOrdFab = bPlaca = false;
    if (coluna == TVeiculosCli::colMontadora)
        bOrdFab = true;
    else if (coluna == TVeiculosCli::colPlaca)
        bPlaca = true;
    else
        bOrdVec = true;
    OrdenaVecs();
}

// ---- windows -----------------------------------------------------------------------------------

int TPainelVeiculosCli::abreJanela(const QString& classe, const QList<QPair<const char*, QVariant>>& propriedades,
                                   bool bAvisa)
{
    // Classes and properties go by name, so this code needs none of the windows' headers. The
    // names must match those the window declares.
    return Janelas::AbreModal(classe, m_p, this, propriedades, bAvisa ? Janelas::kIndisponivel : QString());
}

// Opens the vehicle window, with -1 standing for a new vehicle, and refreshes the list once it
// closes. An existing vehicle is selected again by its code, while after a new one the previous
// selection is kept.
void TPainelVeiculosCli::abreVeiculo(int iCodCtr)
{
    abreJanela(s("TFrmNovoCadVecCli"), {{"iCodCli", m_iCodCli}, {"iCodCtr", iCodCtr}});
    OrdenaVecs();
    if (iCodCtr > 0)
        selecionaCodCtr(iCodCtr);
}

// Searches upwards from the panel's parent. The answer can be null, which novoDocumento checks
// before using it.
IJanelaPrincipal* TPainelVeiculosCli::principal() const
{
    return IJanelaPrincipal::Acima(parentWidget());
}

// ---- buttons -----------------------------------------------------------------------------------

void TPainelVeiculosCli::BtnNovoVecClick()
{
    IMensagens& msg = m_p.Mensagens();
    if (m_iCodCli <= 0) {
        msg.Aviso(kSemCliente, s("Aviso"));
        return;
    }
    // Both callbacks are optional. Without ClienteEmEdicao the customer counts as not being
    // edited. Once it reports an edit, a missing SalvaCliente or one that answers false stops
    // here, so no vehicle is opened for a customer left unsaved.
    if (ClienteEmEdicao && ClienteEmEdicao()) {
        if (!msg.Pergunta(s("Para cadastrar um veículo é preciso salvar o cadastro do cliente.\r\nDeseja salvar agora?"),
                          s("Pergunta")))
            return;
        if (!SalvaCliente || !SalvaCliente())
            return;
    }
    abreVeiculo(-1);
}

void TPainelVeiculosCli::cxButton12Click()
{
    IMensagens& msg = m_p.Mensagens();
    if (m_iCodCli <= 0) {
        msg.Aviso(kSemCliente, s("Aviso"));
        return;
    }
    // Reached when the list is empty, since with rows the first one stands in for a missing
    // selection.
    if (CodCtrAtual() <= 0) {
        msg.Aviso(s("Nenhum veículo selecionado."), s("Aviso"));
        return;
    }
    abreVeiculo(CodCtrAtual());
}

void TPainelVeiculosCli::DBGridVecCliDblClick()
{
    if (m_iCodCli <= 0)
        return;
    // On an empty list the double click starts a new vehicle; otherwise it opens the current one.
    // eventFilter takes the same path when a letter is typed.
    abreVeiculo(Quantidade() > 0 ? CodCtrAtual() : -1);
}

bool TPainelVeiculosCli::eventFilter(QObject* o, QEvent* e)
{
    if (o == DBGridVecCli && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        const QString t = k->text();
        // A letter opens the vehicle; the arrows and page keys still move through the list.
        if (t.size() == 1 && ((t[0] >= QLatin1Char('A') && t[0] <= QLatin1Char('Z'))
                              || (t[0] >= QLatin1Char('a') && t[0] <= QLatin1Char('z')))) {
            DBGridVecCliDblClick();
            return true;
        }
        // Other printable characters, such as digits, spaces and accented letters, are swallowed
        // so that the table's search by typing does not move the current row. Arrows have no text
        // and Enter's is not printable, so they pass on.
        if (!t.isEmpty() && t[0].isPrint())
            return true;
    }
    return QWidget::eventFilter(o, e);
}

void TPainelVeiculosCli::BtnCadVeiculosClick()
{
    // The right is checked at the click, and without it the button does nothing and shows no
    // message here.
    if (!TVeiculosCli(m_p).BotaoVisivel(s("BtnCadVec")))
        return;
    abreJanela(s("TFrmNovoCadVec"), {});
    OrdenaVecs();
}

void TPainelVeiculosCli::Apagarveculo1Click()
{
    const int ctr = CodCtrAtual();
    // An empty list passes code 0 and empty texts, leaving the answer to Exclui. When it succeeds,
    // the reload no longer finds the deleted code and moves to the first row.
    if (TVeiculosCli(m_p).Exclui(ctr, ModeloAtual(), PlacaAtual()))
        OrdenaVecs();
}

void TPainelVeiculosCli::ransferirveculo1Click()
{
    IMensagens& msg = m_p.Mensagens();
    // Kept for the whole method, so the vehicle confirmed in the question is the one transferred,
    // whatever happens to the selection while the dialogs are open.
    const int ctr = CodCtrAtual();
    if (ctr <= 0) {
        msg.Aviso(s("Nenhum veículo selecionado."), s("Aviso"));
        return;
    }
    if (!msg.Pergunta(s("Deseja transferir esse veículo para outro cliente?"), s("Pergunta")))
        return;
    const std::optional<TClienteBusca> c = ClienteBusca::Escolhe(m_p, this, {{"bGeral", true}}, false);
    if (!c)
        return;
    const int novo = c->iCodCli;
    if (!TVeiculosCli(m_p).Transfere(ctr, novo))
        return;
    if (msg.Pergunta(s("Deseja acessar a ficha do cliente para o qual foi transferido o veículo?"), s("Pergunta"))) {
        // With a listener, the owner of the panel is left to open the new customer. Otherwise the
        // panel switches itself to that customer, which also reloads the list.
        if (isSignalConnected(QMetaMethod::fromSignal(&TPainelVeiculosCli::AbreCliente)))
            emit AbreCliente(novo);
        else
            MostraCliente(novo);
    } else {
        OrdenaVecs();
    }
}

// Common path for a new service order (bOS true) and a new service budget (false). The checks run
// from vehicle to inactive customer, then the confirmation, then the user's right and the main
// window. Nothing is scheduled until all have passed.
void TPainelVeiculosCli::novoDocumento(bool bOS)
{
    IMensagens& msg = m_p.Mensagens();
    if (Quantidade() == 0 || CodCtrAtual() <= 0) {
        msg.Aviso(bOS ? s("Nenhum veículo cadastrado para ser feita uma Ordem de serviço")
                      : s("Nenhum veículo cadastrado para ser feito um orçamento de serviço"),
                  s("Aviso"));
        return;
    }
    TVeiculosCli vc(m_p);
    if (vc.ClienteInativo(m_iCodCli)) {
        msg.Aviso(bOS ? s("Não é possivel abrir uma OS para um cliente INATIVO.")
                      : s("Não é possivel abrir um orçamento de serviço para um cliente inativo."),
                  s("Aviso"));
        return;
    }
    if (!msg.Pergunta(bOS ? s("Deseja fazer uma nova ordem de serviço para esse veículo?")
                          : s("Deseja fazer um novo orçamento de serviço para esse veículo?"),
                      s("Pergunta")))
        return;
    IJanelaPrincipal* frm = principal();
    // Without the main window there is no timer to open the document once the register is gone.
    if (!vc.BotaoVisivel(bOS ? s("BtnOS") : s("BtnOrcSv")) || !frm) {
        msg.Aviso(bOS ? s("Ordem de serviço não disponível.") : s("Orçamento de serviço não disponível."), s("Aviso"));
        return;
    }
    // Scheduled before the register closes, while the customer and the current vehicle can still
    // be read from the panel.
    frm->AgendaNovo(bOS ? IJanelaPrincipal::TDocumento::Os : IJanelaPrincipal::TDocumento::Orcamento,
                    TClienteEscolhido{m_iCodCli, CodCtrAtual(), {}, {}});
    // The register closes itself when it listens; otherwise the panel's window is closed.
    if (isSignalConnected(QMetaMethod::fromSignal(&TPainelVeiculosCli::FechaCadastro)))
        emit FechaCadastro();
    else
        window()->close();
}

void TPainelVeiculosCli::BtnOsVecClick()
{
    novoDocumento(true);
}

void TPainelVeiculosCli::FazerumOramento1Click()
{
    novoDocumento(false);
}

// Opens the latest order or budget. The customer and the user's right are checked before the
// database is asked for a number.
void TPainelVeiculosCli::abreUltimo(bool bOS)
{
    IMensagens& msg = m_p.Mensagens();
    if (m_iCodCli <= 0) {
        msg.Aviso(s("Nenhum cliente selecionado."), s("Aviso"));
        return;
    }
    TVeiculosCli vc(m_p);
    if (!vc.BotaoVisivel(bOS ? s("BtnOS") : s("BtnOrcSv"))) {
        msg.Aviso(bOS ? s("Usuário logado não possui acesso a Ordem de Serviço.")
                      : s("Usuário logado não possui acesso ao Orçamento de serviço."),
                  s("Aviso"));
        return;
    }
    // The last order is the one of this vehicle; the last budget any of the customer's.
    const int os = bOS ? vc.UltimaOS(m_iCodCli, CodCtrAtual()) : vc.UltimoOrcamento(m_iCodCli);
    // Zero or less from either lookup means there is nothing to open. The two texts differ as the
    // searches do: the order is tied to this vehicle, the budget to the customer alone.
    if (os <= 0) {
        msg.Aviso(bOS ? s("Esse cliente não possui nenhuma OS com este veículo.")
                      : s("Esse cliente não possui nenhum ORÇAMENTO DE SERVIÇO."),
                  s("Aviso"));
        return;
    }
    // Both windows take the number under the same property name, iCodOS.
    abreJanela(bOS ? s("TFrmOs") : s("TFrmNovoSvOrc"), {{"iCodOS", os}});
}

void TPainelVeiculosCli::AbrirltimaOS1Click()
{
    abreUltimo(true);
}

void TPainelVeiculosCli::AbrirltimoOramento1Click()
{
    abreUltimo(false);
}

void TPainelVeiculosCli::Comessecliente1Click()
{
    if (Quantidade() == 0) {
        m_p.Mensagens().Aviso(s("Nenhum veículo cadastrado para visualizar o histórico."), s("Aviso"));
        return;
    }
    QString nome;
    QSqlQuery q(m_p.DBAUTO());
    q.prepare(s("SELECT CM_RAZ_SOC FROM TAB_CAD_CLI WHERE CM_COD_CLI = ?"));
    q.addBindValue(m_iCodCli);
    // A failed query or a missing customer leaves the name empty, and the history still opens, by
    // code and plate.
    if (q.exec() && q.next())
        nome = q.value(0).toString();
    abreJanela(s("TFrmDetvec"), {{"iCodCli", m_iCodCli}, {"sNomcli", nome}, {"sPlaca", PlacaAtual()}});
}

void TPainelVeiculosCli::NoSistemapelaplaca1Click()
{
    if (Quantidade() == 0) {
        m_p.Mensagens().Aviso(s("Nenhum veículo cadastrado para visualizar o histórico."), s("Aviso"));
        return;
    }
    // Only the plate is passed, with no customer, whereas Comessecliente1Click also gives the
    // customer's code and name.
    abreJanela(s("TFrmDetvecPlaca"), {{"sPlaca", PlacaAtual()}});
}
