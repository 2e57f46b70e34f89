/*
 * Lists the items of service orders made for one plate across customers, filtered by description
 * and period, and outputs that list. FormShow loads the known plates and the opener's plate on the
 * first show. The filter controls call Gerarelat, which builds the filter from the controls,
 * refuses an empty plate, stores the accepted one in sPlaca and fills the grid. GeraRelatorio then
 * uses that stored plate and the customer worked out from the listed rows.
 */
#include "orders/FrmDetvecPlaca.h"

#include "ui/Cadastro.h"
#include "ui/Controles.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTableView>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmDetvecPlaca);

// The grid and date fields come from the base class and are only placed here. The signals are
// connected last, after the default choices are set.
TFrmDetvecPlaca::TFrmDetvecPlaca(TDMPrincipal& principal, QWidget* pai) : TFrmHistoricoVecBase(principal, pai)
{
    setObjectName(s("FrmDetvecPlaca"));
    setWindowTitle(s("HISTÓRICO DE ORDENS DE SERVIÇOS POR PLACA"));
    auto* lay = new QVBoxLayout(this);

    auto* l1 = new QHBoxLayout;
    l1->addWidget(new QLabel(s("Placa:"), this));
    CmbPlaca = cria<QComboBox>(this, "CmbPlaca");
    CmbPlaca->setEditable(true);
    // The user may type a plate that is not in the list; NoInsert keeps such text from being added
    // as a new entry.
    CmbPlaca->setInsertPolicy(QComboBox::NoInsert);
    CmbPlaca->setMinimumWidth(140);
    CmbPlaca->completer()->setCompletionMode(QCompleter::InlineCompletion);
    l1->addWidget(CmbPlaca);
    l1->addWidget(new QLabel(s("Descrição:"), this));
    EdtDescricao = cria<QLineEdit>(this, "EdtDescricao");
    EdtDescricao->setMaxLength(120);
    l1->addWidget(EdtDescricao, 1);
    // Each pair of radios in a box of its own so the two choices do not exclude each other.
    auto* gModo = new QWidget(this);
    auto* lm = new QHBoxLayout(gModo);
    lm->setContentsMargins(0, 0, 0, 0);
    RadTem = cria<QRadioButton>(gModo, "RadTem");
    RadTem->setText(s("Tem"));
    RadTem->setChecked(true);
    RadComeca = cria<QRadioButton>(gModo, "RadComeca");
    RadComeca->setText(s("Começa com"));
    lm->addWidget(RadTem);
    lm->addWidget(RadComeca);
    l1->addWidget(gModo);
    lay->addLayout(l1);

    auto* l2 = new QHBoxLayout;
    auto* gData = new QWidget(this);
    auto* ld = new QHBoxLayout(gData);
    ld->setContentsMargins(0, 0, 0, 0);
    RbEntrada = cria<QRadioButton>(gData, "RbEntrada");
    RbEntrada->setText(s("Data de Entrada"));
    RbEntrada->setChecked(true);
    RbSaida = cria<QRadioButton>(gData, "RbSaida");
    RbSaida->setText(s("Data de Saída"));
    ld->addWidget(RbEntrada);
    ld->addWidget(RbSaida);
    l2->addWidget(gData);
    l2->addWidget(new QLabel(s("De:"), this));
    l2->addWidget(DtIni);
    l2->addWidget(new QLabel(s("Até:"), this));
    l2->addWidget(DtFim);
    ChkSemFiltro = cria<QCheckBox>(this, "ChkSemFiltro");
    ChkSemFiltro->setText(s("Sem filtro"));
    l2->addWidget(ChkSemFiltro);
    l2->addStretch();
    lay->addLayout(l2);

    lay->addWidget(DBGrid, 1);

    auto* rodape = new QHBoxLayout;
    BtnImprimir = cria<QPushButton>(this, "BtnImprimir");
    BtnImprimir->setText(s("Imprimir"));
    BtnImprimir->setAutoDefault(false);
    PopImprimir = new QMenu(BtnImprimir);
    PopImprimir->setObjectName(s("PopImprimir"));
    const QList<QPair<const char*, TtipoRelatorios>> saidas = {{"Imprimir", TtipoRelatorios::tpImprimir},
                                                               {"Salvar em PDF", TtipoRelatorios::tpGerarPDF},
                                                               {"Enviar por e-mail", TtipoRelatorios::tpPorMail}};
    // The format is copied into each lambda, since the loop variable is gone by the time a menu
    // item is clicked.
    for (const auto& [texto, formato] : saidas)
        PopImprimir->addAction(s(texto), this, [this, f = formato] { GeraRelatorio(f); });
    BtnImprimir->setMenu(PopImprimir);
    rodape->addWidget(BtnImprimir);
    rodape->addStretch();
    criaTotal(rodape);
    lay->addLayout(rodape);

    connect(CmbPlaca->lineEdit(), &QLineEdit::returnPressed, this, &TFrmDetvecPlaca::Gerarelat);
    // Upper-cases the plate while it is typed. setText does not emit textEdited, so this does not
    // call itself again, and the comparison avoids rewriting text that is already upper-case.
    connect(CmbPlaca->lineEdit(), &QLineEdit::textEdited, this, [this](const QString& t) {
        if (t != t.toUpper())
            CmbPlaca->lineEdit()->setText(t.toUpper());
    });
    connect(CmbPlaca, &QComboBox::activated, this, &TFrmDetvecPlaca::Gerarelat);
    connect(EdtDescricao, &QLineEdit::returnPressed, this, &TFrmDetvecPlaca::Gerarelat);
    // clicked comes from the user and not from setChecked, so changing these controls in code
    // starts no listing. Each radio needs its own connection, because only the one pressed reports
    // the click.
    for (QRadioButton* r : {RadTem, RadComeca, RbEntrada, RbSaida})
        connect(r, &QRadioButton::clicked, this, &TFrmDetvecPlaca::Gerarelat);
    connect(ChkSemFiltro, &QCheckBox::clicked, this, &TFrmDetvecPlaca::Gerarelat);
}

void TFrmDetvecPlaca::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Setup runs on the first show only; a later show keeps the filters and the rows the user
    // left.
    if (!m_mostrada) {
        m_mostrada = true;
        FormShow();
        setWindowState(windowState() | Qt::WindowMaximized);
    }
}

// While m_carregando is set Gerarelat returns at once, so filling the controls neither lists
// half-set filters nor asks for a plate. It has to be cleared before the final call, or the window
// would open without its list.
void TFrmDetvecPlaca::FormShow()
{
    m_carregando = true;
    iniciaPeriodo();
    CmbPlaca->clear();
    TentaCadastro(m_p, [&] { CmbPlaca->addItems(m_hist.Placas()); });
    // The box is editable, so a plate that is not among the loaded ones still appears as text and
    // is listed.
    CmbPlaca->setCurrentText(sPlaca.trimmed().toUpper());
    m_carregando = false;
    Gerarelat();
}

THistoricoVec::TFiltro TFrmDetvecPlaca::Filtro() const
{
    THistoricoVec::TFiltro f;
    // Drops the customer condition, so orders of every customer who had the plate are found;
    // iCodCli is not copied into the filter.
    f.bPorCliente = false;
    // Normalised here as well, because the upper-casing above acts only on typed text and does not
    // trim: " abc1234 " is searched as "ABC1234".
    f.sPlaca = CmbPlaca->currentText().trimmed().toUpper();
    f.sDescricao = EdtDescricao->text().trimmed();
    f.bComeca = RadComeca->isChecked();
    f.bSemFiltro = ChkSemFiltro->isChecked();
    f.bSaida = RbSaida->isChecked();
    f.dIni = DtIni->date();
    f.dFim = DtFim->date();
    return f;
}

void TFrmDetvecPlaca::Gerarelat()
{
    if (m_carregando)
        return;
    const THistoricoVec::TFiltro f = Filtro();
    // Leaves before sPlaca and the grid are touched, so the previous listing and its plate stay in
    // step.
    if (f.sPlaca.isEmpty()) {
        m_p.Mensagens().Informacao(s("Necessário informar uma PLACA."), s("Informação"));
        return;
    }
    // Stored only once accepted. Text typed later without listing does not change the plate in the
    // report's file name.
    sPlaca = f.sPlaca;
    mostra(f);
    // Columns count from zero, so this captions the fourth one. It follows mostra, which fills the
    // model.
    QryHist->setHeaderData(3, Qt::Horizontal, s("DESCRIÇÃO"));
}

int TFrmDetvecPlaca::ClienteDoRelatorio() const
{
    // No opener names a customer: the e-mail goes to the plate's customer when the list holds
    // only one, and to nobody proposed when the plate changed hands.
    if (iCodCli > 0)
        return iCodCli;
    // A result without this column gives -1, the loop is skipped and the answer is 0.
    const int coluna = QryHist->record().indexOf(s("CODCLI"));
    int cod = 0;
    for (int r = 0; coluna >= 0 && r < QryHist->rowCount(); ++r) {
        const int c = QryHist->index(r, coluna).data().toInt();
        // A second customer ends the search. Rows with codes 12, 12, 12 return 12; rows 12, 12, 30
        // return 0 at the third row. An empty list also returns 0.
        if (cod != 0 && c != cod)
            return 0;
        cod = c;
    }
    return cod;
}

void TFrmDetvecPlaca::GeraRelatorio(TtipoRelatorios formato)
{
    // The customer is worked out anew for each output, from the rows now in the grid. Plate
    // ABC1234 proposes the name "HISTORICOOS_ABC1234".
    geraRelatorio(formato, ImpRelatOS::HistVecPlaca, ClienteDoRelatorio(), s("HISTORICOOS_") + sPlaca);
}
