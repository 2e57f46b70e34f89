/*
 * Builds the window, lets the user pick one professional, runs the period query and fills a grid
 * per subject plus the summary boxes, then hands the same figures to the printout. The constructor
 * creates the widgets, restores the stored choices and ends with CarregaQuery; the first show
 * starts a timer whose handler asks for the professional and calls Filtra. CarregaQuery copies the
 * list options into Logica and Filtra reads them from there, so an option change must go through
 * CarregaQuery first and Filtra after it. Filtra keeps its result in m_dados and in the grids, and
 * prepara later reads totals and marks back from those widgets. Closing the window by any route
 * passes through guarda, which stores the choices.
 */
#include "staff/FrmRelatProf.h"
#include "pickers/FrmSelProf.h"

#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "context/TextoArquivos.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "staff/EscolheNaAbertura.h"
#include "ui/BotaoAjuda.h"
#include "ui/Controles.h"
#include "ui/GrupoPeriodo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmRelatProf);

namespace {

// Stored under the pay window's old name, as the settings of earlier versions are.
const QString kFormRelatProf = QStringLiteral("FrmNovoPgtProf");

// Makes a read-only cell, right-aligned when it holds a figure. The caller must give it to a table
// with setItem, which takes ownership and deletes the item that was in that cell.
QTableWidgetItem* celulaRel(const QString& texto, bool bDireita = false)
{
    auto* i = new QTableWidgetItem(texto);
    i->setFlags(i->flags() & ~Qt::ItemIsEditable);
    if (bDireita)
        i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return i;
}

// bMarcada is the state before the constructor applies the stored choices, so it matters for a box
// that has nothing stored yet.
QCheckBox* caixa(QWidget* pai, const char* nome, const QString& texto, bool bMarcada = true)
{
    auto* c = cria<QCheckBox>(pai, nome);
    c->setText(texto);
    c->setChecked(bMarcada);
    return c;
}

// The summary boxes are read-only because Filtra is what writes them and prepara prints their text
// as it stands.
QLineEdit* valor(QWidget* pai, const char* nome)
{
    auto* e = cria<QLineEdit>(pai, nome);
    e->setReadOnly(true);
    e->setAlignment(Qt::AlignRight);
    return e;
}

} // namespace

// The order of the steps matters: widgets first, then the stored states, then the signals, and
// CarregaQuery last because it reads ChkIncluiZero and RadSobreValor and writes both status
// labels.
TFrmRelatProf::TFrmRelatProf(TDMPrincipal& principal, QWidget* pai) : QDialog(pai), Logica(principal), m_p(principal)
{
    setObjectName(QStringLiteral("FrmRelatProf"));
    setWindowTitle(s("RELATÓRIO DO PROFISSIONAL"));
    auto* lay = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout;
    auto* prof = new QGroupBox(s("SELECIONE O PROFISSIONAL"), this);
    auto* pl = new QHBoxLayout(prof);
    EdtNome = cria<QLineEdit>(prof, "EdtNome");
    EdtNome->setReadOnly(true);
    imgLocCli = cria<QPushButton>(prof, "imgLocCli");
    imgLocCli->setText(s("Buscar"));
    // A push button in a QDialog is auto-default, so Enter in another field could press it and
    // open the picker. The print button is treated the same way.
    imgLocCli->setAutoDefault(false);
    pl->addWidget(EdtNome, 1);
    pl->addWidget(imgLocCli);
    topo->addWidget(prof, 1);
    Periodo = new TGrupoPeriodo(m_p, this, false);
    topo->addWidget(Periodo);
    lay->addLayout(topo);
    auto* sit = new QHBoxLayout;
    lblSituacoes = cria<QLabel>(this, "lblSituacoes");
    sit->addWidget(new QLabel(s("Estão sendo contabilizadas, OSs (com data de saída) e VENDAS, nas seguintes SITUAÇÕES:"), this));
    sit->addWidget(lblSituacoes);
    sit->addStretch();
    lay->addLayout(sit);
    auto* dica = new QLabel(s("Para alterar as SITUAÇÕES que são contabilizadas. Acesse na aba: ADMINISTRAÇÃO - Botão: Configurações > Do programa > "
                              "aba: PROFISSIONAIS > quadro: COMISSÕES"),
                            this);
    dica->setWordWrap(true);
    lay->addWidget(dica);

    auto* meio = new QHBoxLayout;
    auto* secoes = new QGroupBox(s("IMPRIMIR"), this);
    auto* sl = new QVBoxLayout(secoes);
    ChkDetalhes = caixa(secoes, "ChkDetalhes", s("Relação de OS e VENDAS"));
    ChkComiss = caixa(secoes, "ChkComiss", s("Comissões"));
    Chkvale = caixa(secoes, "Chkvale", s("Vales"));
    ChkFaltas = caixa(secoes, "ChkFaltas", s("Faltas"));
    Chkbcohoras = caixa(secoes, "Chkbcohoras", s("Banco de Horas"));
    ChkDivida = caixa(secoes, "ChkDivida", s("Empréstimos"));
    ChkvalOS = caixa(secoes, "ChkvalOS", s("Totais da OS/VENDA"));
    ChkTotalPc = caixa(secoes, "ChkTotalPc", s("Total dos Produtos"));
    ChkTotaSv = caixa(secoes, "ChkTotaSv", s("Total dos Serviços"));
    chkSobreValor = caixa(secoes, "chkSobreValor", s("Sobre o Valor"), false);
    for (QCheckBox* c : {ChkDetalhes, ChkComiss, Chkvale, ChkFaltas, Chkbcohoras, ChkDivida, ChkvalOS, ChkTotalPc, ChkTotaSv, chkSobreValor})
        sl->addWidget(c);
    meio->addWidget(secoes);
    // Column 0 is the check mark read by prepara and column 2 is the one chkSobreValor shows or
    // hides. Moving a column means changing those indexes too.
    DbGridCom = CriaGradeLeitura(this, "DbGridCom", {s("Inc."), s("Tipo"), s("Sobre o Valor de"), s("Total R$")});
    meio->addWidget(DbGridCom, 1);
    auto* caixas = new QGroupBox(s("RESUMO"), this);
    auto* cl = new QFormLayout(caixas);
    edtQtdOs = valor(caixas, "edtQtdOs");
    EdttotalOs = valor(caixas, "EdttotalOs");
    EdtQtdVnd = valor(caixas, "EdtQtdVnd");
    EdttotalVnd = valor(caixas, "EdttotalVnd");
    EdtTotalCms = valor(caixas, "EdtTotalCms");
    EdtTotalBcoHoras = valor(caixas, "EdtTotalBcoHoras");
    EdtTotalVale = valor(caixas, "EdtTotalVale");
    EdtQtdFalta = valor(caixas, "EdtQtdFalta");
    EdtDescFalta = valor(caixas, "EdtDescFalta");
    EdtApagarPeriodoG = valor(caixas, "EdtApagarPeriodoG");
    cl->addRow(s("Qtde. de OS"), edtQtdOs);
    cl->addRow(s("Total R$ geral  - OS"), EdttotalOs);
    cl->addRow(s("Qtde. de Vendas Balcão"), EdtQtdVnd);
    cl->addRow(s("Total R$ em Vendas Balcão"), EdttotalVnd);
    cl->addRow(s("Total R$ em comissões"), EdtTotalCms);
    cl->addRow(s("Total R$ em banco de horas"), EdtTotalBcoHoras);
    cl->addRow(s("Total R$ em vales"), EdtTotalVale);
    cl->addRow(s("Qtde. de faltas"), EdtQtdFalta);
    cl->addRow(s("Descontos R$ por falta"), EdtDescFalta);
    cl->addRow(s("Desconto de Empréstimos"), EdtApagarPeriodoG);
    meio->addWidget(caixas);
    lay->addLayout(meio);

    auto* abas = new QTabWidget(this);
    abas->setObjectName(QStringLiteral("PageControl1"));
    auto* osv = new QWidget(abas);
    auto* ol = new QVBoxLayout(osv);
    auto* orad = new QHBoxLayout;
    // Both radio buttons share the parent osv, which is what makes them exclude each other.
    // RadSobreValor alone is read by CarregaQuery, since the other is its opposite.
    RadToCms = cria<QRadioButton>(osv, "RadToCms");
    RadToCms->setText(s("Total da Comissão"));
    RadToCms->setChecked(true);
    RadSobreValor = cria<QRadioButton>(osv, "RadSobreValor");
    RadSobreValor->setText(s("Total sobre o qual foi calculada a comissão"));
    ChkIncluiZero = caixa(osv, "ChkIncluiZero", s("Incluir comissão = R$ 0,00"), false);
    orad->addWidget(new QLabel(s("Colunas de COMISSÃO SOBRE - mostrar:"), osv));
    orad->addWidget(RadToCms);
    orad->addWidget(RadSobreValor);
    orad->addStretch();
    orad->addWidget(ChkIncluiZero);
    ol->addLayout(orad);
    // Fifteen columns, in the same order as the string list Filtra builds for each document. The
    // first three are text and the rest are amounts.
    DbComiss = CriaGradeLeitura(osv, "DbComiss",
                                {s("Tipo"), s("Número"), s("Data"), s("Produtos"), s("Serviços"), s("Subtotal"), s("Descontos"), s("Total"), s("Gerente"),
                                 s("Total dos\nProdutos"), s("Total dos\nServiços"), s("Seus\nServiços"), s("Produtos\nvendidos"), s("Total da\nOs/Venda"),
                                 s("Total em\ncomissões")});
    ol->addWidget(DbComiss);
    // The statuses counted, repeated under the list.
    auto* sit2 = new QHBoxLayout;
    lblSituacoes2 = cria<QLabel>(osv, "lblSituacoes2");
    sit2->addWidget(new QLabel(s("Situações contabilizadas:"), osv));
    sit2->addWidget(lblSituacoes2);
    sit2->addStretch();
    ol->addLayout(sit2);
    // The doubled ampersand shows as a single one; a lone ampersand in a tab title would become a
    // keyboard mnemonic.
    abas->addTab(osv, s("OS && VENDAS"));
    DbGridVale = CriaGradeLeitura(abas, "DbGridVale", {s("Data"), s("Valor"), s("Espécie"), s("Pago por"), s("Banco/Conta")});
    abas->addTab(DbGridVale, s("VALES"));
    DbGridFaltas = CriaGradeLeitura(abas, "DbGridFaltas", {s("Data"), s("Desconto R$"), s("Motivo")});
    abas->addTab(DbGridFaltas, s("FALTAS"));
    DbGridHoras = CriaGradeLeitura(abas, "DbGridHoras", {s("Data"), s("Horas"), s("Total R$"), s("Observação")});
    abas->addTab(DbGridHoras, s("BANCO DE HORAS"));
    auto* emp = new QWidget(abas);
    auto* el = new QVBoxLayout(emp);
    auto* et = new QGroupBox(s("TOTAIS"), emp);
    auto* etl = new QHBoxLayout(et);
    EdtEmprestado = valor(et, "EdtEmprestado");
    EdtAPagar = valor(et, "EdtAPagar");
    EdtApagarPeriodo = valor(et, "EdtApagarPeriodo");
    etl->addWidget(new QLabel(s("Emprestado:"), et));
    etl->addWidget(EdtEmprestado);
    etl->addWidget(new QLabel(s("A pagar:"), et));
    etl->addWidget(EdtAPagar);
    etl->addWidget(new QLabel(s("A descontar no período:"), et));
    etl->addWidget(EdtApagarPeriodo);
    el->addWidget(et);
    DbGridEmprest = CriaGradeLeitura(emp, "DbGridEmprest",
                                     {s("Data"), s("Valor R$"), s("Situação"), s("Tipo de Pagamento"), s("Feito na Data"), s("No valor de")});
    el->addWidget(DbGridEmprest);
    abas->addTab(emp, s("EMPRÉSTIMOS"));
    lay->addWidget(abas, 1);

    auto* base = new QHBoxLayout;
    base->addStretch();
    BtnImprimir = cria<QPushButton>(this, "BtnImprimir");
    BtnImprimir->setText(s("Imprimir"));
    BtnImprimir->setAutoDefault(false);
    // The button is the menu's parent because setMenu does not take ownership; this way the menu
    // is deleted with the button.
    auto* menu = new QMenu(BtnImprimir);
    connect(menu->addAction(s("Jato de tinta")), &QAction::triggered, this, &TFrmRelatProf::Imprimir1Click);
    connect(menu->addAction(s("Salvar .PDF")), &QAction::triggered, this, &TFrmRelatProf::PDF1Click);
    BtnImprimir->setMenu(menu);
    base->addWidget(BtnImprimir);
    base->addWidget(CriaBotaoAjuda(m_p, this, {{s("Consultar/Gerar/Imprimir relatório de pagamentos do profissional"), 232}}, s("Guia de referência")));
    lay->addLayout(base);

    // The stored section choices, then the rest of the opening.
    for (QObject* o : guardados())
        m_p.setStorage(kFormRelatProf, o->objectName(), qobject_cast<QRadioButton*>(o) ? QStringLiteral("tradiobutton") : QStringLiteral("tcheckbox"),
                       QStringLiteral("Checked"), o);
    // Has to come after the stored states are applied, because a state set by code does not emit
    // clicked and the handler further down would not adjust the column.
    DbGridCom->setColumnHidden(2, !chkSobreValor->isChecked());
    Periodo->DefineDestinoEnter(Periodo->CmbBoxMes);
    // Runs before mudou is connected, so setting the initial period does not reach Filtra.
    Periodo->Inicia();

    // A picker left without a choice returns an empty optional, turned here into -1, the same
    // value iCodFun has before a choice.
    EscolheProfissional = [this] {
        return TFrmSelProf::Escolhe(m_p, this).value_or(-1);
    };
    PedeCaminhoPDF = [this] { return Texto::PedeCaminhoSalvaPDF(QStringLiteral("RELATPROF"), m_p.Mensagens(), this); };
    connect(imgLocCli, &QPushButton::clicked, this, &TFrmRelatProf::imgLocCliClick);
    connect(Periodo, &TGrupoPeriodo::mudou, this, &TFrmRelatProf::Filtra);
    // These options change what the query returns, so the handler first passes them to Logica and
    // then reads the rows again. Calling Filtra alone would repeat the old option.
    for (QRadioButton* r : {RadToCms, RadSobreValor})
        connect(r, &QRadioButton::clicked, this, [this] {
            CarregaQuery();
            Filtra();
        });
    connect(ChkIncluiZero, &QCheckBox::clicked, this, [this] {
        CarregaQuery();
        Filtra();
    });
    // No query is needed here: Filtra fills column 2 even while it is hidden, so showing it again
    // finds the values in place.
    connect(chkSobreValor, &QCheckBox::clicked, this, [this] { DbGridCom->setColumnHidden(2, !chkSobreValor->isChecked()); });
    // The single shot of 500 ms lets the window appear before the picker opens on top of it.
    // showEvent starts the timer, so it has to exist before the window is shown.
    TimerSelFun = new QTimer(this);
    TimerSelFun->setSingleShot(true);
    TimerSelFun->setInterval(500);
    connect(TimerSelFun, &QTimer::timeout, this, &TFrmRelatProf::TimerSelFunTimer);
    resize(1000, 700);
    CarregaQuery();
}

// The constructor restores this list and guarda saves it, so a box added here gets both and one
// left out gets neither. The object name is part of the storage key; renaming a widget detaches it
// from its stored state.
QList<QObject*> TFrmRelatProf::guardados() const
{
    return {Chkbcohoras, ChkComiss, ChkDetalhes, ChkFaltas, Chkvale, ChkvalOS, ChkTotalPc, ChkTotaSv, ChkDivida, chkSobreValor,
            ChkIncluiZero, RadToCms, RadSobreValor};
}

void TFrmRelatProf::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Show events come again when the window is hidden and shown; the flag keeps the picker from
    // being opened by the later ones.
    if (!m_bMostrada) {
        m_bMostrada = true;
        TimerSelFun->start();
    }
}

void TFrmRelatProf::guarda()
{
    // closeEvent and done both call this, and closing a visible QDialog goes through reject to
    // done, so one close can arrive here twice. The flag makes the choices be written once in the
    // life of the object.
    if (m_bGuardado)
        return;
    m_bGuardado = true;
    for (QObject* o : guardados()) {
        // The type name must match the one the constructor gave to setStorage for the same widget,
        // as it is part of what identifies the stored value.
        const QString tipo = qobject_cast<QRadioButton*>(o) ? QStringLiteral("tradiobutton") : QStringLiteral("tcheckbox");
        bool ok = false;
        const QString v = m_p.ValorStorage(o, tipo, QStringLiteral("Checked"), &ok);
        // A widget whose value could not be obtained is skipped, leaving whatever was stored for
        // it before.
        if (ok)
            m_p.CadastraStorage(kFormRelatProf, o->objectName(), tipo, QStringLiteral("Checked"), v);
    }
}

void TFrmRelatProf::closeEvent(QCloseEvent* e)
{
    guarda();
    QDialog::closeEvent(e);
}

// Covers the ways out that send no close event, such as Esc, which calls reject. The choices are
// saved before the base class hides the dialog and ends its loop.
void TFrmRelatProf::done(int r)
{
    guarda();
    QDialog::done(r);
}

void TFrmRelatProf::TimerSelFunTimer()
{
    // The callback receives the chosen code and does three things in order: keeps it, shows the
    // name, and refreshes. Filtra has to come last because it returns at once while iCodFun is not
    // positive.
    EscolheNaAbertura(m_p, *this, *TimerSelFun, iCodFun, EscolheProfissional,
                      [this](int iCod) {
                          iCodFun = iCod;
                          EdtNome->setText(Sql::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT CM_NOM_FUN FROM TAB_CAD_FUN WHERE CM_COD_FUN = ?"), {iCod})
                                               .toString()
                                               .trimmed());
                          Filtra();
                      },
                      s("Para permanecer nessa janela é necessário selecionar um funcionário. Deseja selecionar um funcionário?"));
}

// The search button follows the same path as the opening, with the same question and the same
// callback, so a new choice refreshes the whole window.
void TFrmRelatProf::imgLocCliClick() { TimerSelFunTimer(); }

void TFrmRelatProf::CarregaQuery()
{
    // A database failure is shown and the method goes on, so the two options and the labels are
    // still brought up to date with what Logica holds.
    try {
        Logica.CarregaQuery();
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem());
    }
    Logica.bIncluiZero = ChkIncluiZero->isChecked();
    Logica.bSobreValor = RadSobreValor->isChecked();
    lblSituacoes->setText(Logica.Situacoes());
    lblSituacoes2->setText(Logica.Situacoes());
}

void TFrmRelatProf::Filtra()
{
    // Before a professional is chosen, a change of period or option stops here without a query and
    // leaves the grids as they are.
    if (iCodFun <= 0)
        return;
    Logica.iCodFun = iCodFun;
    Logica.dataIni = Periodo->Inicio();
    Logica.dataFim = Periodo->Fim();
    try {
        m_dados = Logica.Filtra();
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem());
        // Emptying the data makes the code below clear the grids and totals. Otherwise the figures
        // of the previous period would stay under the new dates, and prepara would print them.
        m_dados = {};
    }
    const auto& d = m_dados;
    // Setting the row count also removes the extra rows of a longer earlier result; the loop then
    // replaces the cells that remain.
    DbComiss->setRowCount(d.documentos.size());
    for (int i = 0; i < d.documentos.size(); ++i) {
        const auto& x = d.documentos.at(i);
        // Some columns join two kinds of the same idea, one from orders and one from sales: the
        // manager column adds GER and GERV, and the products sold column adds PROD and VPRO. The
        // strings must stay in the order of the headers.
        const QStringList c{x.sTipo,
                            QString::number(x.iNumero),
                            x.data.toString(QStringLiteral("dd/MM/yyyy")),
                            x.peca.Texto(),
                            x.svs.Texto(),
                            x.subtot.Texto(),
                            x.desconto.Texto(),
                            x.total.Texto(),
                            (x.Coluna(QStringLiteral("GER")) + x.Coluna(QStringLiteral("GERV"))).Texto(),
                            x.Coluna(QStringLiteral("TPR")).Texto(),
                            x.Coluna(QStringLiteral("TSV")).Texto(),
                            x.Coluna(QStringLiteral("SERV")).Texto(),
                            (x.Coluna(QStringLiteral("PROD")) + x.Coluna(QStringLiteral("VPRO"))).Texto(),
                            (x.Coluna(QStringLiteral("TOS")) + x.Coluna(QStringLiteral("TVD"))).Texto(),
                            x.geral.Texto()};
        for (int k = 0; k < c.size(); ++k)
            DbComiss->setItem(i, k, celulaRel(c.at(k), k >= 3));
    }
    // Every kind marked after each refresh.
    DbGridCom->setRowCount(d.comissoes.size());
    for (int i = 0; i < d.comissoes.size(); ++i) {
        const auto& c = d.comissoes.at(i);
        auto* inc = new QTableWidgetItem;
        // Setting the whole flag set leaves out ItemIsEditable, so the cell can be ticked but not
        // typed into.
        inc->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        inc->setCheckState(Qt::Checked);
        // The kind's code travels hidden in the check cell, while column 1 shows its label.
        // prepara collects these codes, so the label can change without affecting the printout.
        inc->setData(Qt::UserRole, c.sTipo);
        DbGridCom->setItem(i, 0, inc);
        DbGridCom->setItem(i, 1, celulaRel(c.sRotulo));
        DbGridCom->setItem(i, 2, celulaRel(c.sobreValor.Texto(), true));
        DbGridCom->setItem(i, 3, celulaRel(c.totCms.Texto(), true));
    }
    DbGridVale->setRowCount(d.vales.size());
    for (int i = 0; i < d.vales.size(); ++i) {
        const auto& v = d.vales.at(i);
        // Five strings in header order; index 1, the amount, is the right-aligned one.
        const QStringList c{v.data.toString(QStringLiteral("dd/MM/yyyy")), v.valor.Texto(), v.sEspecie, v.sPagoPor, v.sConta};
        for (int k = 0; k < c.size(); ++k)
            DbGridVale->setItem(i, k, celulaRel(c.at(k), k == 1));
    }
    DbGridFaltas->setRowCount(d.faltas.faltas.size());
    for (int i = 0; i < d.faltas.faltas.size(); ++i) {
        const auto& f = d.faltas.faltas.at(i);
        DbGridFaltas->setItem(i, 0, celulaRel(f.data.toString(QStringLiteral("dd/MM/yyyy"))));
        DbGridFaltas->setItem(i, 1, celulaRel(f.desconto.Texto(), true));
        DbGridFaltas->setItem(i, 2, celulaRel(f.sMotivo));
    }
    DbGridHoras->setRowCount(d.horas.entradas.size());
    for (int i = 0; i < d.horas.entradas.size(); ++i) {
        const auto& h = d.horas.entradas.at(i);
        DbGridHoras->setItem(i, 0, celulaRel(h.data.toString(QStringLiteral("dd/MM/yyyy"))));
        // The time is held in minutes and converted to text just for display; the money of the
        // same entry comes separately from h.valor.
        DbGridHoras->setItem(i, 1, celulaRel(TBancoHoras::Horas(h.iMinutos), true));
        DbGridHoras->setItem(i, 2, celulaRel(h.valor.Texto(), true));
        DbGridHoras->setItem(i, 3, celulaRel(h.sObs));
    }
    DbGridEmprest->setRowCount(d.parcelas.size());
    for (int i = 0; i < d.parcelas.size(); ++i) {
        const auto& p = d.parcelas.at(i);
        // The first four columns describe the instalment and the last two the loan it belongs to,
        // so indexes 1 and 5 are the amounts.
        const QStringList c{p.data.toString(QStringLiteral("dd/MM/yyyy")), p.valor.Texto(), p.sStatus, p.sTipo,
                            p.dataEmprest.toString(QStringLiteral("dd/MM/yyyy")), p.valorEmprest.Texto()};
        for (int k = 0; k < c.size(); ++k)
            DbGridEmprest->setItem(i, k, celulaRel(c.at(k), k == 1 || k == 5));
    }
    edtQtdOs->setText(QString::number(d.iQtdOs));
    EdttotalOs->setText(d.totalOs.Texto());
    EdtQtdVnd->setText(QString::number(d.iQtdVnd));
    EdttotalVnd->setText(d.totalVnd.Texto());
    EdtTotalCms->setText(d.totalCms.Texto());
    EdtTotalBcoHoras->setText(d.horas.total.Texto());
    EdtTotalVale->setText(d.totalVales.Texto());
    EdtQtdFalta->setText(QString::number(d.faltas.faltas.size()));
    EdtDescFalta->setText(d.faltas.total.Texto());
    // The same total goes to the summary and to the loans tab. prepara reads the summary box, so
    // the two must be set together.
    EdtApagarPeriodoG->setText(d.totalDescontar.Texto());
    EdtApagarPeriodo->setText(d.totalDescontar.Texto());
    EdtEmprestado->setText(d.emprestado.Texto());
    EdtAPagar->setText(d.aPagar.Texto());
}

// Fills the report object from the window and returns false when printing must not go on. It runs
// no query: the totals are those of the last Filtra.
bool TFrmRelatProf::prepara(TFrmDMRelatProf& dm)
{
    QStringList marcados;
    for (int i = 0; i < DbGridCom->rowCount(); ++i)
        if (DbGridCom->item(i, 0)->checkState() == Qt::Checked)
            marcados << DbGridCom->item(i, 0)->data(Qt::UserRole).toString();
    // The marks matter just for the commission summary, so with that section off an empty
    // selection passes. A grid without rows counts as nothing marked.
    if (ChkComiss->isChecked() && marcados.isEmpty()) {
        m_p.Mensagens().Aviso(s("Para imprimir o resumo de comissões, é necessário marcar a coluna: INC. de ao menos um TIPO DE COMISSÃO, na "
                                "grade de comissões."));
        return false;
    }
    dm.iCodfun = iCodFun;
    dm.Dataini = Periodo->Inicio();
    dm.DataFim = Periodo->Fim();
    // The totals go as the text on screen, so paper and window show the same figures with the same
    // formatting.
    dm.sComissoes = EdtTotalCms->text();
    dm.sVales = EdtTotalVale->text();
    dm.sFaltas = EdtDescFalta->text();
    dm.sHoras = EdtTotalBcoHoras->text();
    dm.sEmprestimos = EdtApagarPeriodoG->text();
    dm.bDetalhes = ChkDetalhes->isChecked();
    dm.bResumo = ChkComiss->isChecked();
    dm.bVales = Chkvale->isChecked();
    dm.bFaltas = ChkFaltas->isChecked();
    dm.bBancoHoras = Chkbcohoras->isChecked();
    dm.bDescEmprest = ChkDivida->isChecked();
    dm.bTotal = ChkvalOS->isChecked();
    dm.bTotProd = ChkTotalPc->isChecked();
    dm.bTotSv = ChkTotaSv->isChecked();
    dm.bSobreValor = chkSobreValor->isChecked();
    dm.tiposMarcados = marcados;
    // The list's own statement: its status list, measure and zero rule.
    dm.bIncluiZero = Logica.bIncluiZero;
    dm.bMedidaSobreValor = Logica.bSobreValor;
    return true;
}

void TFrmRelatProf::Imprimir1Click()
{
    TFrmDMRelatProf dm(m_p);
    if (!prepara(dm))
        return;
    // Failure with an error text is reported; failure with an empty text ends without a message.
    if (!dm.Imprimir(this) && !dm.Erro().isEmpty())
        m_p.Mensagens().Erro(dm.Erro());
}

void TFrmRelatProf::PDF1Click()
{
    TFrmDMRelatProf dm(m_p);
    if (!prepara(dm))
        return;
    // The path is asked after prepara, so a refused selection is reported before the user has to
    // name a file. An unset function or an empty path ends the operation without a message.
    const QString caminho = PedeCaminhoPDF ? PedeCaminhoPDF() : QString();
    if (caminho.isEmpty())
        return;
    if (!dm.GerarPDF(caminho) && !dm.Erro().isEmpty())
        m_p.Mensagens().Erro(dm.Erro());
}
