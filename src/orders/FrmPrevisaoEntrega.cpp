/*
 * Lists orders by their expected delivery date, for a period picked as a month or as two dates, or
 * with no period. The month box, the two date pickers and the check box all lead to Filtra, which
 * builds the query and shows its rows. The last accepted dates are kept in m_deAnt and m_ateAnt,
 * so that an invalid period can be undone. Printing and PDF run the filter again and fill a report
 * module; CSV writes the rows the query already holds.
 */
#include "orders/FrmPrevisaoEntrega.h"

#include "ui/Cadastro.h"
#include "ui/Controles.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "context/TextoArquivos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmPrevisaoEntrega);

namespace {

// Position is the month number minus one: March, month 3, is at index 2. The month box is filled
// in this order, and the code converts between the two in both directions.
const char* const kMeses[] = {"Janeiro", "Fevereiro", "Março",    "Abril",   "Maio",     "Junho",
                              "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};

// Shared by the pickers and the report's period text, so paper and screen write dates alike.
const QString kData = QStringLiteral("dd/MM/yyyy");

} // namespace

// Builds the period row, the notes and the print menu, connects them, and sets the starting period
// last. That last step runs the first query, so the list is already filled when the constructor
// ends.
TFrmPrevisaoEntrega::TFrmPrevisaoEntrega(TDMPrincipal& principal, QWidget* parent)
    : TFrmListaVeiculos(principal, parent, s("PREVISÃO DE ENTREGA"),
                        {QStringLiteral("Tipo"), QStringLiteral("CM_NUM_OS"), QStringLiteral("CM_DATE_PRV"),
                         QStringLiteral("CM_HOR_PRV"), QStringLiteral("CM_NOM_CLI"), QStringLiteral("CM_VEC"),
                         QStringLiteral("CM_PLC_VEC"), QStringLiteral("CM_COR_VEC"), QStringLiteral("CM_PRI_OS"),
                         QStringLiteral("CM_DAT_ENT"), QStringLiteral("CM_HOR_ENT"), QStringLiteral("CM_VAL_TOT")})
{
    auto* grp = cria<QGroupBox>(this, "GrpPeriodo");
    grp->setTitle(s("PERÍODO"));
    auto* lp = new QHBoxLayout(grp);
    lp->addWidget(new QLabel(s("Mês"), grp));
    CmbMes = cria<QComboBox>(grp, "CmbMes");
    for (const char* m : kMeses)
        CmbMes->addItem(s(m));
    CmbMes->setMaxVisibleItems(12);
    lp->addWidget(CmbMes);
    lp->addWidget(new QLabel(s("ou"), grp));
    lp->addWidget(new QLabel(s("De"), grp));
    datapickini = cria<QDateEdit>(grp, "datapickini");
    lp->addWidget(datapickini);
    lp->addWidget(new QLabel(s("Até"), grp));
    Datapickfim = cria<QDateEdit>(grp, "Datapickfim");
    lp->addWidget(Datapickfim);
    for (QDateEdit* d : {datapickini, Datapickfim}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(kData);
        d->installEventFilter(this);
    }
    ChkSemPeriodo = cria<QCheckBox>(grp, "ChkSemPeriodo");
    ChkSemPeriodo->setText(s("Sem Período"));
    lp->addWidget(ChkSemPeriodo);
    m_topo->addWidget(grp);
    m_topo->addStretch();

    auto* notas = new QVBoxLayout;
    for (const char* n : {"NOTA: A grade exibe somente as OSs sem data de saída e com data de previsão.",
                          "Duplo clique na grade para visualizar a OS/Orçamento"})
        notas->addWidget(new QLabel(s(n), this));
    m_notas->addLayout(notas, 1);

    PopImprimir->addAction(s("Imprimir"), this, &TFrmPrevisaoEntrega::ImprimirClick);
    // The lambda calls SalvarCSVClick without a file name, which takes the branch for an empty
    // name.
    PopImprimir->addAction(s("Salvar em *.CSV"), this, [this] { SalvarCSVClick(); });
    PopImprimir->addAction(s("Salvar em *.PDF"), this, &TFrmPrevisaoEntrega::SalvarPDFClick);

    // `activated` is sent for the user's choice alone, so the setCurrentIndex calls elsewhere in
    // this file do not come back into MesEscolhido and overwrite the dates.
    connect(CmbMes, &QComboBox::activated, this, [this](int i) { MesEscolhido(i + 1); });
    // editingFinished comes on leaving the picker or on Enter, so a half-typed date neither runs a
    // query nor raises the warning.
    connect(datapickini, &QDateEdit::editingFinished, this, &TFrmPrevisaoEntrega::DeAlterado);
    connect(Datapickfim, &QDateEdit::editingFinished, this, &TFrmPrevisaoEntrega::AteAlterado);
    connect(ChkSemPeriodo, &QCheckBox::clicked, this, &TFrmPrevisaoEntrega::Filtra);

    QDate hoje;
    // If the server's date cannot be had, `hoje` stays invalid and the station's date is used
    // below.
    TentaCadastro(m_p, [&] { hoje = m_p.DataServidor(); });
    DefinePeriodoInicial(hoje.isValid() ? hoje : QDate::currentDate());
}

bool TFrmPrevisaoEntrega::eventFilter(QObject* o, QEvent* e)
{
    // Enter in a date picker goes to the grid (the date is taken on leaving the picker).
    if ((o == datapickini || o == Datapickfim) && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            DBGrid->setFocus();
            // Consuming the key keeps Enter from going on to the picker or to a default button.
            // The focus has already moved, and that is what makes the picker report its date.
            return true;
        }
    }
    return TFrmListaVeiculos::eventFilter(o, e);
}

// Starts from the first of the month up to today: 17/05/2024 gives 01/05/2024 to 17/05/2024 and
// index 4 in the month box. The remembered dates are set too, so leaving a picker untouched counts
// as no change.
void TFrmPrevisaoEntrega::DefinePeriodoInicial(const QDate& hoje)
{
    const QSignalBlocker b1(datapickini), b2(Datapickfim);
    Datapickfim->setDate(hoje);
    datapickini->setDate(QDate(hoje.year(), hoje.month(), 1));
    CmbMes->setCurrentIndex(hoje.month() - 1);
    m_deAnt = datapickini->date();
    m_ateAnt = Datapickfim->date();
    Filtra();
}

void TFrmPrevisaoEntrega::MesEscolhido(int iMes)
{
    if (iMes < 1 || iMes > 12)
        return;
    // The box has no year, so the one in the "De" picker is used. With 2024 there, February gives
    // 01/02/2024 to 29/02/2024, daysInMonth taking care of leap years.
    const int ano = datapickini->date().year();
    const QDate ini(ano, iMes, 1);
    const QSignalBlocker b1(datapickini), b2(Datapickfim);
    datapickini->setDate(ini);
    Datapickfim->setDate(QDate(ano, iMes, ini.daysInMonth()));
    CmbMes->setCurrentIndex(iMes - 1);
    // Without this, the next time a picker was left its date would look edited, and a refused edit
    // would bring back a date from before the month was chosen.
    m_deAnt = datapickini->date();
    m_ateAnt = Datapickfim->date();
    Filtra();
}

void TFrmPrevisaoEntrega::DeAlterado()
{
    periodoAlterado(datapickini, m_deAnt, s("A data \"DE\" não pode ser maior que a data \"ATÉ\"."));
}

void TFrmPrevisaoEntrega::AteAlterado()
{
    periodoAlterado(Datapickfim, m_ateAnt, s("A data de ATÉ não pode ser maior que a data \"DE\"."));
}

// Shared check for both pickers. `anterior` is the member that remembers the edited picker's last
// accepted date, taken by reference so that it can be updated here.
void TFrmPrevisaoEntrega::periodoAlterado(QDateEdit* editado, QDate& anterior, const QString& sAviso)
{
    // The picker also reports when it is left without a change; no new query is needed then.
    if (editado->date() == anterior)
        return;
    // Equal dates pass, giving a one-day period. The month box follows the "De" date: 20/04 to
    // 10/05 shows April, index 3.
    if (Datapickfim->date() >= datapickini->date()) {
        anterior = editado->date();
        CmbMes->setCurrentIndex(datapickini->date().month() - 1);
        Filtra();
        return;
    }
    m_p.Mensagens().Aviso(sAviso, QStringLiteral("Aviso"));
    const QSignalBlocker b(editado);
    // Only the edited picker goes back. With 01/05 to 10/05 accepted, typing 15/05 in "De"
    // restores 01/05 there and leaves 10/05 and the rows on screen as they were.
    editado->setDate(anterior);
}

void TFrmPrevisaoEntrega::Filtra()
{
    // The same flag goes to the query and to mostra, so the rows and the way the period is
    // presented agree. The dates are passed even when the box is checked, and `periodo` tells
    // whether they count.
    const bool periodo = !ChkSemPeriodo->isChecked();
    mostra(ListaVeiculosOs::Consulta(filtro(), true, periodo, QStringLiteral("CM_DATE_PRV, CM_HOR_PRV")), periodo,
           datapickini->date(), Datapickfim->date());
}

void TFrmPrevisaoEntrega::preparaModulo(TFrmDMPrevisaoEntrega& dm)
{
    // The paper has the rows of the screen as they are now.
    Filtra();
    // The period texts are filled in any case; bSemFiltro tells the report that no period was
    // applied.
    dm.sIni = datapickini->date().toString(kData);
    dm.sFim = Datapickfim->date().toString(kData);
    dm.bSemFiltro = ChkSemPeriodo->isChecked();
}

void TFrmPrevisaoEntrega::ImprimirClick()
{
    // The module lives for this one call and must be prepared before it is printed, as
    // preparaModulo both refreshes the rows and sets the period.
    TFrmDMPrevisaoEntrega dm(m_p);
    preparaModulo(dm);
    imprime(dm);
}

bool TFrmPrevisaoEntrega::SalvarPDFClick()
{
    TFrmDMPrevisaoEntrega dm(m_p);
    preparaModulo(dm);
    return salvaPDF(dm, QStringLiteral("Previsao_entrega.pdf"));
}

// Unlike printing and PDF, this does not filter again: it writes the rows QryOs holds from the
// last filter. With an empty name the overload that receives this window is used; otherwise the
// given file is written directly.
bool TFrmPrevisaoEntrega::SalvarCSVClick(const QString& sArquivo)
{
    if (sArquivo.isEmpty())
        return Texto::GeraCSV(*QryOs, m_p.Mensagens(), this);
    return Texto::GeraCSV(*QryOs, sArquivo, m_p.Mensagens());
}
