/*
 * Keeps the advances paid to staff: TFrmLancVale lists, deletes and prints those of one
 * professional, and TFrmCriaVale records a new one. Choosing a professional runs carrega, which
 * sets iCodFun and calls Filtra; Filtra reloads m_lista for the chosen month and year and redraws
 * the grid and the total. Deleting and printing find an advance by its grid row, so row i of
 * DBGrid1 must stay element i of m_lista. The prints go through a TFrmDMLancVale filled by each
 * button and run by imprime.
 */
#include "staff/FrmLancVale.h"
#include "pickers/FrmSelProf.h"

#include "core/Dinheiro.h"

#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "staff/EscolheNaAbertura.h"
#include "staff/FrmDMLancVale.h"
#include "staff/PagtoProf.h"
#include "ui/BotaoAjuda.h"
#include "ui/Controles.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmLancVale);
// The registration goes with AbreNovoVale, which opens this window by its class name.
REGISTRA_JANELA(TFrmCriaVale);

namespace {

// Creates a cell that can be selected but not edited; setItem then takes ownership of it.
QTableWidgetItem* celulaVale(const QString& texto)
{
    auto* i = new QTableWidgetItem(texto);
    i->setFlags(i->flags() & ~Qt::ItemIsEditable);
    return i;
}

} // namespace

TFrmLancVale::TFrmLancVale(TDMPrincipal& principal, QWidget* pai) : QDialog(pai), Logica(principal), m_p(principal)
{
    setObjectName(QStringLiteral("FrmLancVale"));
    setWindowTitle(s("LANÇAR VALE"));
    auto* lay = new QVBoxLayout(this);
    auto* prof = new QGroupBox(s("PROFISSIONAL"), this);
    auto* pf = new QFormLayout(prof);
    EdtNome = cria<QLineEdit>(prof, "EdtNome");
    EdtApelido = cria<QLineEdit>(prof, "EdtApelido");
    EdtValMax = cria<QLineEdit>(prof, "EdtValMax");
    for (QLineEdit* e : {EdtNome, EdtApelido, EdtValMax})
        e->setReadOnly(true);
    ImgBusca = cria<QPushButton>(prof, "ImgBusca");
    ImgBusca->setText(s("Buscar"));
    btnValeMax = cria<QPushButton>(prof, "btnValeMax");
    btnValeMax->setText(QStringLiteral("..."));
    auto* nome = new QHBoxLayout;
    nome->addWidget(EdtNome, 1);
    nome->addWidget(ImgBusca);
    pf->addRow(s("Nome:"), nome);
    pf->addRow(s("Apelido:"), EdtApelido);
    auto* max = new QHBoxLayout;
    max->addWidget(EdtValMax, 1);
    max->addWidget(btnValeMax);
    pf->addRow(s("Valor máximo por mês"), max);
    lay->addWidget(prof);

    auto* vales = new QGroupBox(s("VALES"), this);
    auto* vl = new QVBoxLayout(vales);
    auto* filtro = new QHBoxLayout;
    Comboxmes = cria<QComboBox>(vales, "Comboxmes");
    // Months are added from January, so the month is always the index plus one.
    for (int m = 1; m <= 12; ++m)
        Comboxmes->addItem(TPagtoProf::RetornaMes(m));
    CmbAno = cria<QComboBox>(vales, "CmbAno");
    // Today comes from the server, so a wrong clock on the workstation does not change the month
    // proposed.
    const QDate hoje = m_p.DataServidor();
    // The years start at 2000 and run to one past the current year, so the year is 2000 plus the
    // index. With June 2024 the indexes are 5 and 24 and the list ends at 2025. Filtra and
    // cxButton2Click repeat the 2000, so a new first year must change there too.
    for (int a = 2000; a <= hoje.year() + 1; ++a)
        CmbAno->addItem(QString::number(a));
    Comboxmes->setCurrentIndex(hoje.month() - 1);
    CmbAno->setCurrentIndex(hoje.year() - 2000);
    LblTotal = cria<QLabel>(vales, "LblTotal");
    ChkSoMes = cria<QCheckBox>(vales, "ChkSoMes");
    ChkSoMes->setText(s("Visualizar apenas vales do mês/ano selecionado."));
    filtro->addWidget(new QLabel(s("Lançar vale no mês "), vales));
    filtro->addWidget(Comboxmes);
    filtro->addWidget(new QLabel(s("Ano"), vales));
    filtro->addWidget(CmbAno);
    filtro->addWidget(new QLabel(s("Total R$ do mês:"), vales));
    filtro->addWidget(LblTotal);
    filtro->addStretch();
    vl->addLayout(filtro);
    vl->addWidget(ChkSoMes);
    DBGrid1 = CriaGradeLeitura(vales, "DBGrid1", {s("Data"), s("Valor"), s("Espécie"), s("Pago por"), s("Banco/Conta")});
    // Under this policy the grid builds its right-click menu from its own actions, so adding
    // excluir is all the menu needs.
    DBGrid1->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* excluir = new QAction(s("Excluir vale"), DBGrid1);
    DBGrid1->addAction(excluir);
    vl->addWidget(DBGrid1, 1);
    vl->addWidget(new QLabel(s("Botão direito do mouse para excluir um vale."), vales));
    lay->addWidget(vales, 1);
    auto* botoes = new QHBoxLayout;
    btnNovoVale = cria<QPushButton>(this, "btnNovoVale");
    btnNovoVale->setText(s("Novo Vale"));
    BtnExcluir = cria<QPushButton>(this, "BtnExcluir");
    BtnExcluir->setText(s("Excluir vale"));
    cxButton1 = cria<QPushButton>(this, "cxButton1");
    cxButton1->setText(s("Em branco"));
    cxButton3 = cria<QPushButton>(this, "cxButton3");
    cxButton3->setText(s("Vale selecionado"));
    cxButton2 = cria<QPushButton>(this, "cxButton2");
    cxButton2->setText(s("Vales do mês"));
    // Keeps Enter from clicking one of these buttons, which a dialog does by default with push
    // buttons.
    for (QPushButton* b : {btnNovoVale, BtnExcluir, ImgBusca, btnValeMax, cxButton1, cxButton3, cxButton2})
        b->setAutoDefault(false);
    botoes->addWidget(btnNovoVale);
    botoes->addWidget(BtnExcluir);
    botoes->addStretch();
    botoes->addWidget(new QLabel(s("Imprimir:"), this));
    botoes->addWidget(cxButton1);
    botoes->addWidget(cxButton3);
    botoes->addWidget(cxButton2);
    botoes->addWidget(CriaBotaoAjuda(m_p, this, {{s("Lançar Vale ao Profissional"), 82}}, s("Guia de referência")));
    lay->addLayout(botoes);

    connect(ImgBusca, &QPushButton::clicked, this, &TFrmLancVale::TimerSelFunTimer);
    connect(btnValeMax, &QPushButton::clicked, this, &TFrmLancVale::btnValeMaxClick);
    connect(btnNovoVale, &QPushButton::clicked, this, &TFrmLancVale::btnNovoValeClick);
    connect(BtnExcluir, &QPushButton::clicked, this, &TFrmLancVale::Excluirvale1Click);
    connect(excluir, &QAction::triggered, this, &TFrmLancVale::Excluirvale1Click);
    connect(cxButton1, &QPushButton::clicked, this, &TFrmLancVale::cxButton1Click);
    connect(cxButton3, &QPushButton::clicked, this, &TFrmLancVale::cxButton3Click);
    connect(cxButton2, &QPushButton::clicked, this, &TFrmLancVale::cxButton2Click);
    // Connected after the initial month and year were set above; otherwise those calls would run
    // Filtra before the grid and the total label existed.
    connect(Comboxmes, &QComboBox::currentIndexChanged, this, &TFrmLancVale::Filtra);
    connect(CmbAno, &QComboBox::currentIndexChanged, this, &TFrmLancVale::Filtra);
    connect(ChkSoMes, &QCheckBox::toggled, this, &TFrmLancVale::Filtra);

    EscolheProfissional = [this] {
        return TFrmSelProf::Escolhe(m_p, this).value_or(-1);
    };
    // The key "iCodfun" names the field of TFrmCriaVale that BtnSalvarClick reads, so the two
    // spellings must match.
    AbreNovoVale = [this](int iCod) { Janelas::AbreModal(QStringLiteral("TFrmCriaVale"), m_p, this, {{"iCodfun", iCod}}); };
    // A single shot half a second after construction asks for the professional, leaving the window
    // time to appear first. The slot is the same one the "Buscar" button uses.
    TimerSelFun = new QTimer(this);
    TimerSelFun->setSingleShot(true);
    TimerSelFun->setInterval(500);
    connect(TimerSelFun, &QTimer::timeout, this, &TFrmLancVale::TimerSelFunTimer);
    TimerSelFun->start();
    resize(700, 520);
    Filtra();
}

void TFrmLancVale::TimerSelFunTimer()
{
    EscolheNaAbertura(m_p, *this, *TimerSelFun, iCodFun, EscolheProfissional, [this](int iCod) { carrega(iCod); },
                      s("Para permanecer nessa janela é necessário selecionar um funcionário. Deseja selecionar agora?"));
}

// Makes iCod the current professional and reloads the list. An unknown code returns before iCodFun
// changes, so the previous professional stays with matching fields and advances.
void TFrmLancVale::carrega(int iCod)
{
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), QStringLiteral("SELECT CM_NOM_FUN, CM_APL_FUN, CM_VAL_MAX FROM TAB_CAD_FUN WHERE CM_COD_FUN = ?"), {iCod});
    if (!q.next())
        return;
    iCodFun = iCod;
    EdtNome->setText(q.value(0).toString().trimmed());
    EdtApelido->setText(q.value(1).toString().trimmed());
    EdtValMax->setText(TCentavos::DeColuna(q.value(2)).Texto());
    Filtra();
}

// Reloads and redraws the advances. It runs after each change of professional, month, year or
// check box, and after adding or deleting.
void TFrmLancVale::Filtra()
{
    const int mes = Comboxmes->currentIndex() + 1, ano = 2000 + CmbAno->currentIndex();
    // Without a professional the list is empty and no query is made. ChkSoMes decides whether the
    // list is limited to the month, which is why the total below is given the month and year
    // again.
    m_lista = iCodFun > 0 ? Logica.Lista(iCodFun, mes, ano, ChkSoMes->isChecked()) : QList<TVales::TVale>{};
    // Rows must exist before setItem can fill them, and a smaller count discards the rows left
    // from a longer list.
    DBGrid1->setRowCount(m_lista.size());
    for (int i = 0; i < m_lista.size(); ++i) {
        const auto& v = m_lista.at(i);
        DBGrid1->setItem(i, 0, celulaVale(v.data.toString(QStringLiteral("dd/MM/yyyy"))));
        DBGrid1->setItem(i, 1, celulaVale(v.valor.Texto()));
        DBGrid1->setItem(i, 2, celulaVale(v.sEspecie));
        DBGrid1->setItem(i, 3, celulaVale(v.sPagoPor));
        DBGrid1->setItem(i, 4, celulaVale(v.sConta));
    }
    // The total of the month shown, from the same list.
    LblTotal->setText(TVales::TotalMes(m_lista, mes, ano).Texto());
}

void TFrmLancVale::btnValeMaxClick()
{
    try {
        // The professional is read again just when the limit was changed, so EdtValMax shows the
        // stored value and not a typed one.
        if (Logica.AlteraValorMaximo(iCodFun))
            carrega(iCodFun);
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem());
    }
}

void TFrmLancVale::btnNovoValeClick()
{
    if (iCodFun <= 0) {
        m_p.Mensagens().Aviso(s("Necessário selecionar um funcionário antes de lançar uma vale."));
        return;
    }
    if (AbreNovoVale)
        AbreNovoVale(iCodFun);
    // Runs even if the dialog was cancelled, since AbreNovoVale reports no result.
    Filtra();
}

void TFrmLancVale::Excluirvale1Click()
{
    const int linha = DBGrid1->currentRow();
    // With no current row the code is -1, and the bounds test keeps at() inside the list. Exclui
    // is called in either case and handles that value.
    const int cod = linha >= 0 && linha < m_lista.size() ? m_lista.at(linha).iCodVal : -1;
    try {
        Logica.Exclui(cod);
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem());
    }
    // Also done after a failure, so the grid shows what the database really holds.
    Filtra();
}

// ---- new advance ---------------------------------------------------------------------------------

TFrmCriaVale::TFrmCriaVale(TDMPrincipal& principal, QWidget* pai) : QDialog(pai), m_p(principal)
{
    // The professional is not needed while the window is built; iCodfun is read at saving, so it
    // may be set after construction.
    setObjectName(QStringLiteral("FrmCriaVale"));
    setWindowTitle(s("LANÇAR VALE"));
    auto* f = new QFormLayout(this);
    DtpData = cria<QDateEdit>(this, "DtpData");
    DtpData->setCalendarPopup(true);
    DtpData->setDate(m_p.DataServidor());
    EdtPagoPor = cria<QLineEdit>(this, "EdtPagoPor");
    EdtPagoPor->setMaxLength(40);
    // The logged user is just a suggestion and can be overwritten.
    EdtPagoPor->setText(m_p.sLogado);
    EdtEspecie = cria<QLineEdit>(this, "EdtEspecie");
    EdtEspecie->setMaxLength(40);
    CmbBanco = cria<QComboBox>(this, "CmbBanco");
    {
        // Each item shows the account's name and carries its code as data. The order is by name,
        // so code must look accounts up by data and not by position.
        QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), QStringLiteral("SELECT CM_COD_BCO, CM_NOME_CTA FROM TAB_CAD_BCO ORDER BY CM_NOME_CTA"));
        while (q.next())
            CmbBanco->addItem(q.value(1).toString().trimmed().toUpper(), q.value(0).toInt());
    }
    // Account code 1 is preselected. If no account has it, findData gives -1, the box stays
    // without a selection, and BtnSalvarClick sends -1 as the account.
    CmbBanco->setCurrentIndex(CmbBanco->findData(1));
    EdtValor = cria<QLineEdit>(this, "EdtValor");
    f->addRow(s("Data:"), DtpData);
    f->addRow(s("Pago por:"), EdtPagoPor);
    f->addRow(s("Espécie:"), EdtEspecie);
    f->addRow(s("Banco/Conta Debitado"), CmbBanco);
    f->addRow(s("Valor R$:"), EdtValor);
    auto* b = new QHBoxLayout;
    BtnSalvar = cria<QPushButton>(this, "BtnSalvar");
    BtnSalvar->setText(s("Salvar"));
    BtnCancelar = cria<QPushButton>(this, "BtnCancelar");
    BtnCancelar->setText(s("Cancelar"));
    b->addWidget(BtnSalvar);
    b->addWidget(BtnCancelar);
    f->addRow(b);
    connect(BtnSalvar, &QPushButton::clicked, this, &TFrmCriaVale::BtnSalvarClick);
    connect(BtnCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

// Collects the fields into a TNovo and hands it to Lanca. The window closes just on success, so
// after a refusal the typed data is still there to correct.
void TFrmCriaVale::BtnSalvarClick()
{
    TVales::TNovo v;
    v.iCodFun = iCodfun;
    v.data = DtpData->date();
    v.sPagoPor = EdtPagoPor->text();
    v.sEspecie = EdtEspecie->text();
    v.iCodBco = CmbBanco->currentData().isValid() ? CmbBanco->currentData().toInt() : -1;
    // Read by the money type: "1e20" or a 21-digit amount is refused with its reason, never
    // turned into another number.
    const QString texto = EdtValor->text().trimmed();
    TCentavos valor;
    QString motivo;
    // An empty field is not parsed; it goes on to Lanca with the initial amount of valor.
    if (!texto.isEmpty() && !TCentavos::Le(texto, valor, &motivo)) {
        // Chooses the message. Text made of digits, separators, signs and spaces gets the reason
        // given by the money type; a text such as 12a gets the request to type numbers only.
        bool soNumeros = true;
        for (const QChar c : texto)
            if (!c.isDigit() && !QStringLiteral(".,-+ ").contains(c))
                soNumeros = false;
        m_p.Mensagens().Aviso(soNumeros ? s("O valor do vale ") + motivo + QLatin1Char('.') : s("Digite apenas números."));
        return;
    }
    v.dValor = valor.Reais();
    try {
        // A result of zero or less leaves the dialog open without a message from here.
        if (TVales(m_p).Lanca(v) > 0)
            accept();
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem());
    }
}

// Shared end of the three print buttons. A failure without a message passes silently.
void TFrmLancVale::imprime(TFrmDMLancVale& dm)
{
    if (!dm.Imprimir(this) && !dm.Erro().isEmpty())
        m_p.Mensagens().Erro(dm.Erro());
}

void TFrmLancVale::cxButton1Click()
{
    TFrmDMLancVale dm(m_p);
    // The blank form needs neither a professional nor a list, so nothing is checked first.
    dm.bEmBranco = true;
    imprime(dm);
}

void TFrmLancVale::cxButton3Click()
{
    const int linha = DBGrid1->currentRow();
    if (m_lista.isEmpty()) {
        m_p.Mensagens().Aviso(s("Nenhum vale para ser impresso."));
        return;
    }
    TFrmDMLancVale dm(m_p);
    dm.bSelecionado = true;
    dm.iCodFun = iCodFun;
    // With no row selected the first advance is printed. The empty test above guarantees that
    // element 0 exists.
    dm.iCodVal = m_lista.at(linha >= 0 && linha < m_lista.size() ? linha : 0).iCodVal;
    imprime(dm);
}

void TFrmLancVale::cxButton2Click()
{
    if (m_lista.isEmpty()) {
        m_p.Mensagens().Aviso(s("Nenhum vale para ser impresso."));
        return;
    }
    TFrmDMLancVale dm(m_p);
    dm.bDoMes = true;
    dm.iCodFun = iCodFun;
    dm.iMes2 = Comboxmes->currentIndex() + 1;
    dm.iAno = 2000 + CmbAno->currentIndex();
    // The period runs from day 1 to the month's real last day: February 2024 gives 01/02/2024 to
    // 29/02/2024.
    const QDate ini(dm.iAno, dm.iMes2, 1);
    dm.sDataIni = ini.toString(QStringLiteral("dd/MM/yyyy"));
    dm.sDataFim = QDate(dm.iAno, dm.iMes2, ini.daysInMonth()).toString(QStringLiteral("dd/MM/yyyy"));
    // The total is the text on screen. It matches the month sent because each change of month or
    // year runs Filtra, which rewrites the label.
    dm.sValTot = LblTotal->text();
    dm.bChkBoxMes = ChkSoMes->isChecked();
    imprime(dm);
}
