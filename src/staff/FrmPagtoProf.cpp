/*
 * Runs the window where a professional is paid, builds up a payment entry by entry, manages that
 * professional's loans and browses past payments. Button slots pass the work to Logica (payments)
 * and Emprestimos (loans), mostly inside tenta, which turns a database error into a message. The
 * grids are then read again from those two objects, so the screen shows what is stored and not
 * what was typed. Row codes travel in the cells' Qt::UserRole data, and the current row of a grid
 * decides what the next press acts on. A professional has to be chosen first; while a payment is
 * open, the professional, month and year are locked.
 */
#include "staff/FrmPagtoProf.h"
#include "pickers/FrmSelProf.h"

#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "staff/AjudaProf.h"
#include "staff/FrmDmPagtoProf.h"
#include "ui/Controles.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmPagtoProf);

namespace {

// Builds a grid cell that is read-only unless the caller asks otherwise. The item belongs to
// nobody until setItem hands it to a table, which then owns and deletes it.
QTableWidgetItem* celula(const QString& texto, bool bEditavel = false)
{
    auto* i = new QTableWidgetItem(texto);
    if (!bEditavel)
        i->setFlags(i->flags() & ~Qt::ItemIsEditable);
    return i;
}

QString tipoTexto(bool bCredito)
{
    return bCredito ? s("PROVENTO") : s("DESCONTO");
}

// An amount typed in the window, read by the money type; when it does not read the user is told
// why, naming the field, and false.
bool leValorDigitado(IMensagens& msg, const QString& sCampo, const QString& sTexto, TCentavos& valor)
{
    QString motivo;
    if (TCentavos::Le(sTexto, valor, &motivo))
        return true;
    // The three texts go in through one arg call, which fills all the markers in a single pass.
    // With chained calls, a "%2" typed by the user would itself be taken for a marker. Typing
    // "12x" in "Valor" gives: Valor: "12x", followed by the reason from Le.
    msg.Aviso(s("%1: \"%2\" %3.").arg(sCampo, sTexto.trimmed(), motivo));
    return false;
}

} // namespace

// Builds the three tabs, connects the signals, installs the default dialogs and only then lists
// anything, because Atualiza writes to widgets of more than one tab. Logica and Emprestimos work
// on the same principal as the window.
TFrmPagtoProf::TFrmPagtoProf(TDMPrincipal& principal, QWidget* pai)
    : QDialog(pai), Logica(principal), Emprestimos(principal), m_p(principal)
{
    setObjectName(QStringLiteral("FrmPagtoProf"));
    setWindowTitle(s("PAGAMENTO DE PROFISSIONAL"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    auto* lay = new QVBoxLayout(this);

    auto* box = new QGroupBox(s("PROFISSIONAL SELECIONADO"), this);
    auto* bl = new QHBoxLayout(box);
    LblCodigo = cria<QLabel>(box, "LblCodigo");
    LblNome = cria<QLabel>(box, "LblNome");
    LblApelido = cria<QLabel>(box, "LblApelido");
    LblCpf = cria<QLabel>(box, "LblCpf");
    for (auto [rotulo, l] : {std::pair{"Código:", LblCodigo}, {"Nome:", LblNome}, {"Apelido:", LblApelido}, {"CPF:", LblCpf}}) {
        bl->addWidget(new QLabel(s(rotulo), box));
        bl->addWidget(l, l == LblNome ? 1 : 0);
    }
    Image2 = cria<QPushButton>(box, "Image2");
    Image2->setText(s("Selecionar"));
    // Push buttons in a QDialog are auto-default, so Enter in a line edit would press one of them.
    // That has to stay off here, since Enter in EdtHolerite means "add this code".
    Image2->setAutoDefault(false);
    bl->addWidget(Image2);
    lay->addWidget(box);
    LblAtencao = cria<QLabel>(this, "LblAtencao");
    LblAtencao->setText(s("ATENÇÃO - Esse profissional possui empréstimos ativos."));
    LblAtencao->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    // Hidden until FiltraEmprestimos finds an amount still to be deducted from the professional.
    LblAtencao->hide();
    lay->addWidget(LblAtencao);

    Abas = cria<QTabWidget>(this, "Abas");
    lay->addWidget(Abas, 1);

    // ---- PAGAMENTO ----
    auto* pg = new QWidget(Abas);
    auto* pl = new QVBoxLayout(pg);
    auto* topo = new QHBoxLayout;
    CmbBoxMes = cria<QComboBox>(pg, "CmbBoxMes");
    // Months are added in order, so the combo index is the month minus one: March is index 2, and
    // the readers of the combo add 1 to get back to 3.
    for (int m = 1; m <= 12; ++m)
        CmbBoxMes->addItem(TPagtoProf::RetornaMes(m));
    SpinAno = cria<QSpinBox>(pg, "SpinAno");
    // The range has to come before setValue: a spin box starts with 0 to 99 and would cut a year
    // such as 2024 down to 99.
    SpinAno->setRange(2000, 3000);
    // Month and year are set before their signals are connected further down, so these starting
    // values, taken from Logica, are not sent back to it.
    CmbBoxMes->setCurrentIndex(Logica.Mes() - 1);
    SpinAno->setValue(Logica.Ano());
    BtnNovo = cria<QToolButton>(pg, "BtnNovo");
    BtnNovo->setText(s("Novo"));
    BtnNovo->setPopupMode(QToolButton::InstantPopup);
    PopNovo = new QMenu(BtnNovo);
    const std::pair<const char*, TTipoPagto> kinds[] = {{"Adiantamento", TTipoPagto::Adiantamento},
                                                        {"Pagamento", TTipoPagto::Salario},
                                                        {"Pagto. de Férias", TTipoPagto::Ferias},
                                                        {"Pagto. de 13º", TTipoPagto::Decimo}};
    for (const auto& [texto, tipo] : kinds) {
        // The lambda needs its own copy of the kind, because the array it comes from is gone once
        // the constructor returns.
        const int t = static_cast<int>(tipo);
        PopNovo->addAction(s(texto), this, [this, t] { NovoPagamento(t); });
    }
    BtnNovo->setMenu(PopNovo);
    EdtHolerite = cria<QLineEdit>(pg, "EdtHolerite");
    EdtHolerite->setPlaceholderText(s("<enter para adicionar>"));
    btnAddLanc = cria<QPushButton>(pg, "btnAddLanc");
    btnAddLanc->setText(s("Lançamento"));
    btnAddLanc->setAutoDefault(false);
    topo->addWidget(new QLabel(s("Mês:"), pg));
    topo->addWidget(CmbBoxMes);
    topo->addWidget(SpinAno);
    topo->addWidget(BtnNovo);
    topo->addWidget(new QLabel(s("Código holerite:"), pg));
    topo->addWidget(EdtHolerite);
    topo->addWidget(btnAddLanc);
    topo->addStretch();
    topo->addWidget(CriaAjudaPagamentos(m_p, this,
                                        {{s("Consultar pagamentos efetuados a Profissionais"), 155},
                                         {s("Excluir pagamento do Profissional"), 236},
                                         {s("Lançar empréstimos a Profissionais"), 199},
                                         {s("Lançar pagamento de Profissionais"), 154}}));
    pl->addLayout(topo);
    wwDBGrid1 = CriaGradeLeitura(pg, "wwDBGrid1", {s("Lançamento"), s("Tipo"), s("Valor R$")});
    // Opens the grid to typing; which cells really accept it is decided by the editable flag that
    // Atualiza gives through celula. In practice that is the amount of an entry that does not come
    // from a loan.
    wwDBGrid1->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    pl->addWidget(wwDBGrid1, 1);

    auto* resumo = new QGroupBox(s("RESUMO DO PAGAMENTO"), pg);
    auto* rf = new QFormLayout(resumo);
    LblProventos = cria<QLabel>(resumo, "LblProventos");
    LblProventos->setStyleSheet(QStringLiteral("color: green"));
    LblDescontos = cria<QLabel>(resumo, "LblDescontos");
    LblDescontos->setStyleSheet(QStringLiteral("color: red"));
    LblLiquido = cria<QLabel>(resumo, "LblLiquido");
    rf->addRow(s("Proventos:"), LblProventos);
    rf->addRow(s("Descontos:"), LblDescontos);
    rf->addRow(s("Valor a pagar:"), LblLiquido);
    DatePickPagar = cria<QDateEdit>(resumo, "DatePickPagar");
    DatePickPagar->setCalendarPopup(true);
    DatePickPagar->setDate(m_p.DataServidor());
    rf->addRow(s("Data Pagamento"), DatePickPagar);
    auto* conta = new QHBoxLayout;
    lblBcoCta = cria<QLabel>(resumo, "lblBcoCta");
    lblBcoCta->setText(s("SELECIONE"));
    BtnSelBco = cria<QToolButton>(resumo, "BtnSelBco");
    BtnSelBco->setPopupMode(QToolButton::InstantPopup);
    PopBcoCta = new QMenu(BtnSelBco);
    {
        // The accounts are read once, while the window is built. Each menu action keeps its own
        // copy of the account code, as the query ends with this block.
        QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), QStringLiteral("SELECT CM_COD_BCO, CM_NOME_CTA FROM TAB_CAD_BCO ORDER BY CM_NOME_CTA"));
        while (q.next()) {
            const int cod = q.value(0).toInt();
            PopBcoCta->addAction(q.value(1).toString().trimmed(), this, [this, cod] { SelecionaConta(cod); });
        }
    }
    BtnSelBco->setMenu(PopBcoCta);
    conta->addWidget(lblBcoCta, 1);
    conta->addWidget(BtnSelBco);
    rf->addRow(s("Banco/Conta a ser debitado"), conta);
    CmbMeioPgt = cria<QComboBox>(resumo, "CmbMeioPgt");
    {
        QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), QStringLiteral("SELECT CM_MEIO_PGT FROM TAB_MEIO_PGT ORDER BY CM_MEIO_PGT"));
        // The blank first item stands for no choice; BtnLancPgtClick returns to it by index 0
        // after a payment is launched.
        CmbMeioPgt->addItem(QString());
        while (q.next())
            CmbMeioPgt->addItem(q.value(0).toString().trimmed());
    }
    rf->addRow(s("Meio de Pagamento:"), CmbMeioPgt);
    MemoObs = cria<QPlainTextEdit>(resumo, "MemoObs");
    MemoObs->setMaximumHeight(60);
    rf->addRow(s("Observações:"), MemoObs);
    auto* acoes = new QHBoxLayout;
    btnlancPgt = cria<QPushButton>(resumo, "btnlancPgt");
    btnlancPgt->setText(s("Lançar pagamento"));
    btnCancelar = cria<QPushButton>(resumo, "btnCancelar");
    btnCancelar->setText(s("Cancelar"));
    for (QPushButton* b : {btnlancPgt, btnCancelar}) {
        b->setAutoDefault(false);
        acoes->addWidget(b);
    }
    rf->addRow(acoes);
    pl->addWidget(resumo);
    Abas->addTab(pg, s("PAGAMENTO"));

    // ---- EMPRÉSTIMO ----
    auto* em = new QWidget(Abas);
    auto* el = new QVBoxLayout(em);
    auto* ef = new QHBoxLayout;
    CmbFiltro = cria<QComboBox>(em, "CmbFiltro");
    // The order of these texts matters: FiltraEmprestimos casts the index straight to
    // TEmprestimos::TFiltro, so a new or moved item needs the same change in the enum.
    CmbFiltro->addItems({s("Todos"), s("Ativo"), s("Finalizado")});
    ef->addWidget(new QLabel(s("FILTRO"), em));
    ef->addWidget(CmbFiltro);
    ef->addStretch();
    el->addLayout(ef);
    GrdEmprestimos = CriaGradeLeitura(em, "GrdEmprestimos", {s("Data"), s("Emprestado"), s("A Pagar"), s("Situação"), s("Banco/Conta"), s("Histórico")});
    el->addWidget(GrdEmprestimos, 1);
    auto* et = new QHBoxLayout;
    BtnNovoEmp = cria<QPushButton>(em, "BtnNovoEmp");
    BtnNovoEmp->setText(s("Novo"));
    BtnApagaEmp = cria<QPushButton>(em, "BtnApagaEmp");
    BtnApagaEmp->setText(s("Apagar"));
    LblEmprestado = cria<QLabel>(em, "LblEmprestado");
    LblADescontar = cria<QLabel>(em, "LblADescontar");
    et->addWidget(BtnNovoEmp);
    et->addWidget(BtnApagaEmp);
    et->addStretch();
    et->addWidget(new QLabel(s("Emprestado:"), em));
    et->addWidget(LblEmprestado);
    et->addWidget(new QLabel(s("A Descontar:"), em));
    et->addWidget(LblADescontar);
    el->addLayout(et);
    el->addWidget(new QLabel(s("PAGAMENTOS DO EMPRÉSTIMO SELECIONADO"), em));
    GrdParcelas = CriaGradeLeitura(em, "GrdParcelas", {s("Data"), s("Valor R$"), s("Situação"), s("Tipo de Pagamento")});
    el->addWidget(GrdParcelas, 1);
    auto* ep = new QHBoxLayout;
    BtnNovaParc = cria<QPushButton>(em, "BtnNovaParc");
    BtnNovaParc->setText(s("Novo"));
    BtnParcelar = cria<QPushButton>(em, "BtnParcelar");
    BtnParcelar->setText(s("Parcelar valor a pagar"));
    BtnApagaParc = cria<QPushButton>(em, "BtnApagaParc");
    BtnApagaParc->setText(s("Apagar Selecionado"));
    BtnApagaAbertas = cria<QPushButton>(em, "BtnApagaAbertas");
    BtnApagaAbertas->setText(s("Apagar todos Em aberto"));
    BtnAlteraData = cria<QPushButton>(em, "BtnAlteraData");
    BtnAlteraData->setText(s("Alterar Data"));
    BtnAlteraValor = cria<QPushButton>(em, "BtnAlteraValor");
    BtnAlteraValor->setText(s("Alterar Valor"));
    // All eight loan buttons lose auto-default, but only the six that act on instalments go into
    // the lower row; the other two already sit beside the loan totals.
    for (QPushButton* b : {BtnNovoEmp, BtnApagaEmp, BtnNovaParc, BtnParcelar, BtnApagaParc, BtnApagaAbertas, BtnAlteraData, BtnAlteraValor}) {
        b->setAutoDefault(false);
        if (b != BtnNovoEmp && b != BtnApagaEmp)
            ep->addWidget(b);
    }
    ep->addStretch();
    el->addLayout(ep);
    Abas->addTab(em, s("EMPRÉSTIMO"));

    // ---- HISTÓRICO ----
    auto* hs = new QWidget(Abas);
    auto* hl = new QVBoxLayout(hs);
    GrdHistorico = CriaGradeLeitura(hs, "GrdHistorico", {s("Data"), s("Descrição"), s("Total R$"), s("Observações")});
    GrdHistLanc = CriaGradeLeitura(hs, "GrdHistLanc", {s("Lançamento"), s("Tipo"), s("Valor R$")});
    BtnApagarHist = cria<QPushButton>(hs, "BtnApagarHist");
    BtnApagarHist->setText(s("Apagar Selecionado"));
    BtnApagarHist->setAutoDefault(false);
    hl->addWidget(GrdHistorico, 2);
    hl->addWidget(GrdHistLanc, 1);
    BtnImprimirHist = cria<QPushButton>(hs, "BtnImprimirHist");
    BtnImprimirHist->setText(s("Imprimir Selecionado"));
    BtnImprimirHist->setAutoDefault(false);
    auto* hb = new QHBoxLayout;
    hb->addWidget(BtnApagarHist);
    hb->addWidget(BtnImprimirHist);
    hb->addStretch();
    hl->addLayout(hb);
    Abas->addTab(hs, s("HISTÓRICO"));
    // The window opens on the history; NovoPagamento moves to the payment tab when a payment is
    // started.
    Abas->setCurrentIndex(2);

    connect(Image2, &QPushButton::clicked, this, &TFrmPagtoProf::TimerAbreTimer);
    connect(EdtHolerite, &QLineEdit::returnPressed, this, &TFrmPagtoProf::EdtHoleriteEnter);
    connect(btnAddLanc, &QPushButton::clicked, this, &TFrmPagtoProf::BtnAddLancClick);
    connect(btnlancPgt, &QPushButton::clicked, this, &TFrmPagtoProf::BtnLancPgtClick);
    connect(btnCancelar, &QPushButton::clicked, this, &TFrmPagtoProf::BtnCancelarClick);
    connect(BtnApagarHist, &QPushButton::clicked, this, &TFrmPagtoProf::BtnApagarHistClick);
    connect(BtnImprimirHist, &QPushButton::clicked, this, &TFrmPagtoProf::BtnImprimirHistClick);
    // Moving through the history lists the entries of the payment under the cursor. The lambda
    // drops the row and column arguments of the signal, since listaEntradas asks the grid for the
    // current row itself.
    connect(GrdHistorico, &QTableWidget::currentCellChanged, this, [this] { listaEntradas(); });
    connect(CmbFiltro, &QComboBox::currentIndexChanged, this, &TFrmPagtoProf::FiltraEmprestimos);
    connect(GrdEmprestimos, &QTableWidget::currentCellChanged, this, [this] { listaParcelas(); });
    connect(BtnNovoEmp, &QPushButton::clicked, this, &TFrmPagtoProf::BtnNovoEmpClick);
    connect(BtnApagaEmp, &QPushButton::clicked, this, &TFrmPagtoProf::BtnApagaEmpClick);
    connect(BtnNovaParc, &QPushButton::clicked, this, &TFrmPagtoProf::BtnNovaParcClick);
    connect(BtnParcelar, &QPushButton::clicked, this, &TFrmPagtoProf::BtnParcelarClick);
    // Common path of the instalment changes: run the action, list the loans again with their new
    // balances and go back to the same loan. The loan code is read first because it lives in the
    // grid that is about to be refilled. If the filter no longer lists that loan, no row matches
    // and the first one stays current. The handlers below capture this lambda by copy, as it is
    // local to the constructor.
    const auto acaoParcela = [this](const std::function<void()>& f) {
        const int emp = emprestimoAtual();
        tenta(f);
        FiltraEmprestimos();
        for (int i = 0; i < GrdEmprestimos->rowCount(); ++i)
            if (GrdEmprestimos->item(i, 0)->data(Qt::UserRole).toInt() == emp)
                GrdEmprestimos->setCurrentCell(i, 0);
    };
    connect(BtnApagaParc, &QPushButton::clicked, this, [this, acaoParcela] { acaoParcela([this] { Emprestimos.ApagaParcela(parcelaAtual()); }); });
    connect(BtnApagaAbertas, &QPushButton::clicked, this,
            [this, acaoParcela] { acaoParcela([this] { Emprestimos.ApagaAbertas(emprestimoAtual()); }); });
    connect(BtnAlteraValor, &QPushButton::clicked, this, [this, acaoParcela] { acaoParcela([this] { Emprestimos.AlteraValor(parcelaAtual()); }); });
    connect(BtnAlteraData, &QPushButton::clicked, this, [this, acaoParcela] {
        acaoParcela([this] {
            const int cod = parcelaAtual();
            // Checked before the grid is touched: without a current row, item() returns null and
            // reading the date from it would crash.
            if (cod <= 0) {
                m_p.Mensagens().Aviso(s("Nenhum pagamento selecionado."));
                return;
            }
            // The date comes from the second data role as a QDate, not from the displayed text,
            // and is the starting value of the question. Nothing is written if the user gives the
            // question up.
            QDate d = GrdParcelas->item(GrdParcelas->currentRow(), 0)->data(Qt::UserRole + 1).toDate();
            if (m_p.Mensagens().InformeData(m_p, s("INFORME A DATA"), d))
                Emprestimos.AlteraData(cod, d);
        });
    });
    // itemChanged also fires when the program itself fills the grid. m_bListando tells the two
    // cases apart; without it, each listing would be taken for typing and written back. Only
    // column 2, the amount, is ever saved.
    connect(wwDBGrid1, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* i) {
        if (m_bListando || i->column() != 2)
            return;
        // The amount cell carries the code of its entry, put there by Atualiza, so the row number
        // plays no part in the update.
        const int cod = i->data(Qt::UserRole).toInt();
        TCentavos v;
        if (leValorDigitado(m_p.Mensagens(), s("Valor"), i->text(), v))
            tenta([&] { Logica.AlteraValor(cod, v.Reais()); });
        // Runs after success and failure alike, so text that did not read or was refused gives way
        // to the stored amount. It puts new items in the grid and the old ones are deleted, so i
        // must not be used after this call.
        Atualiza();
    });
    // Month and year are always sent together, whichever of the two changed. Both are disabled
    // while a payment is open, so the reference cannot move under it from here.
    auto referencia = [this] { Logica.DefineReferencia(CmbBoxMes->currentIndex() + 1, SpinAno->value()); };
    connect(CmbBoxMes, &QComboBox::currentIndexChanged, this, referencia);
    connect(SpinAno, &QSpinBox::valueChanged, this, referencia);

    // The dialogs are held in replaceable functions, so a caller can answer in their place. A
    // picker closed without a choice becomes -1, which TimerAbreTimer takes as "keep what there
    // is".
    EscolheProfissional = [this] {
        return TFrmSelProf::Escolhe(m_p, this).value_or(-1);
    };
    // A false result with an empty Erro() passes in silence; a message appears only when there is
    // a reason to show.
    ImprimeRecibo = [this](TFrmDmPagtoProf& r) {
        if (!r.Imprimir(this) && !r.Erro().isEmpty())
            m_p.Mensagens().Aviso(r.Erro());
    };
    // Returns the code of the chosen entry type, or -1 when the dialog is cancelled or nothing is
    // marked. The list is filled in the order of tipos, so its row number is also the index into
    // tipos and the widget must not be sorted.
    EscolheLancamento = [this](const QList<TPagtoProf::TTipoLanc>& tipos) {
        QDialog d(this);
        d.setWindowTitle(s("SELECIONAR LANÇAMENTO"));
        auto* v = new QVBoxLayout(&d);
        v->addWidget(new QLabel(s("Duplo clique para selecionar"), &d));
        auto* l = new QListWidget(&d);
        for (const auto& t : tipos)
            l->addItem(t.sDescricao + QStringLiteral(" - ") + tipoTexto(t.bCredito));
        v->addWidget(l);
        auto* bb = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &d);
        bb->button(QDialogButtonBox::Ok)->setText(s("Selecionar"));
        v->addWidget(bb);
        connect(bb, &QDialogButtonBox::accepted, &d, &QDialog::accept);
        connect(bb, &QDialogButtonBox::rejected, &d, &QDialog::reject);
        connect(l, &QListWidget::itemDoubleClicked, &d, &QDialog::accept);
        if (d.exec() != QDialog::Accepted)
            return -1;
        // Ok can be pressed with no row marked; the -1 also ends the loop in BtnAddLancClick.
        if (l->currentRow() < 0) {
            m_p.Mensagens().Aviso(s("Nenhum lançamento para ser adicionado."));
            return -1;
        }
        return tipos.at(l->currentRow()).iCodLan;
    };

    PedeEmprestimo = [this](TNovoEmprestimo& n) {
        QDialog d(this);
        d.setWindowTitle(s("EMPRÉSTIMO - FUNCIONÁRIO"));
        auto* f = new QFormLayout(&d);
        auto* valor = new QLineEdit(&d);
        auto* edData = new QDateEdit(m_p.DataServidor(), &d);
        edData->setCalendarPopup(true);
        auto* edConta = new QComboBox(&d);
        QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), QStringLiteral("SELECT CM_COD_BCO, CM_NOME_CTA FROM TAB_CAD_BCO ORDER BY CM_NOME_CTA"));
        while (q.next())
            edConta->addItem(q.value(1).toString().trimmed(), q.value(0).toInt());
        auto* hist = new QPlainTextEdit(&d);
        f->addRow(s("Valor Emprestado:"), valor);
        f->addRow(s("Data:"), edData);
        f->addRow(s("Banco/Conta Debitado:"), edConta);
        f->addRow(s("HISTÓRICO"), hist);
        auto* bb = new QDialogButtonBox(QDialogButtonBox::Save | QDialogButtonBox::Cancel, &d);
        bb->button(QDialogButtonBox::Save)->setText(s("Salvar"));
        bb->button(QDialogButtonBox::Cancel)->setText(s("Cancelar"));
        f->addRow(bb);
        connect(bb, &QDialogButtonBox::rejected, &d, &QDialog::reject);
        // Save closes the dialog only when the amount reads; otherwise the message is shown and
        // everything typed stays for correction. n is filled just before accept, so a cancelled
        // dialog leaves it untouched. The references are valid because exec runs below while these
        // locals still exist.
        connect(bb, &QDialogButtonBox::accepted, &d, [&] {
            TCentavos v;
            if (!leValorDigitado(m_p.Mensagens(), s("Valor Emprestado"), valor->text(), v))
                return;
            n.dValor = v.Reais();
            n.data = edData->date();
            // With no account registered the combo is empty and its data invalid, and the loan
            // goes on with -1 as its account.
            n.iCodBco = edConta->currentData().isValid() ? edConta->currentData().toInt() : -1;
            n.sHistorico = hist->toPlainText();
            d.accept();
        });
        return d.exec() == QDialog::Accepted;
    };
    // The balance is read once, when the dialog opens, and the preview under the fields is rebuilt
    // from it at each keystroke in the quantity. The quantity leaves as the typed text, not as a
    // number, and both outputs are set only on Ok.
    PedeParcelamento = [this](QString& sQtd, QDate& primeira) {
        QDialog d(this);
        d.setWindowTitle(s("PARCELAMENTO DO SALDO"));
        auto* f = new QFormLayout(&d);
        const TCentavos saldo = Emprestimos.Saldo(emprestimoAtual());
        auto* qtd = new QLineEdit(QStringLiteral("1"), &d);
        auto* edData = new QDateEdit(m_p.DataServidor(), &d);
        edData->setCalendarPopup(true);
        auto* plano = new QLabel(TEmprestimos::TextoPlano(saldo, QStringLiteral("1")), &d);
        connect(qtd, &QLineEdit::textChanged, &d, [=](const QString& t) { plano->setText(TEmprestimos::TextoPlano(saldo, t)); });
        f->addRow(s("Saldo a parcelar:"), new QLabel(saldo.Texto(), &d));
        f->addRow(s("Quantidade de parcelas:"), qtd);
        f->addRow(s("Data da primeira parcela:"), edData);
        f->addRow(plano);
        auto* bb = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &d);
        bb->button(QDialogButtonBox::Ok)->setText(s("Lançar"));
        f->addRow(bb);
        connect(bb, &QDialogButtonBox::accepted, &d, &QDialog::accept);
        connect(bb, &QDialogButtonBox::rejected, &d, &QDialog::reject);
        if (d.exec() != QDialog::Accepted)
            return false;
        sQtd = qtd->text();
        primeira = edData->date();
        return true;
    };

    // A payment left by a station that died is no payment: it goes before anything is listed.
    tenta([this] { TPagtoProf::LimpaAbandonados(m_p); });
    TimerAbre = new QTimer(this);
    // The picker opens from the event loop half a second later, not inside the constructor. Single
    // shot matters: the picker runs its own event loop, and a repeating timer would fire again
    // while it is open.
    TimerAbre->setSingleShot(true);
    TimerAbre->setInterval(500);
    connect(TimerAbre, &QTimer::timeout, this, &TFrmPagtoProf::TimerAbreTimer);
    TimerAbre->start();
    resize(820, 640);
    // No professional is set by the window yet, so this mainly fills the totals and puts the
    // buttons in their starting state.
    Atualiza();
}

// Runs an action and reports whether it finished without a database error. Only TErroBanco is
// caught; other exceptions go through. True does not mean the action did its work: one that can
// refuse returns its own flag, which callers keep in a variable that starts as false.
bool TFrmPagtoProf::tenta(const std::function<void()>& f)
{
    try {
        f();
        return true;
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem());
        return false;
    }
}

// Serves both the opening timer and the "Selecionar" button.
void TFrmPagtoProf::TimerAbreTimer()
{
    raise();
    if (Logica.Aberto()) {
        m_p.Mensagens().Aviso(s("Lance ou cancele o pagamento em aberto antes de selecionar outro profissional."));
        return;
    }
    // Cancelling the picker when a professional is already loaded changes nothing, because the
    // question below is asked only while there is none.
    const int cod = EscolheProfissional ? EscolheProfissional() : -1;
    if (cod > 0)
        carregaProfissional(cod);
    // Without a professional the window has no use, so the user either chooses or leaves. Yes
    // restarts the timer instead of calling this method again, which keeps repeated refusals from
    // nesting. No goes to QDialog::reject directly; no payment was open when this method passed
    // its check above, so there is nothing to cancel.
    if (Logica.Profissional() <= 0) {
        if (m_p.Mensagens().Pergunta(s("Necessário selecionar um profissional para continuar nessa janela. Deseja selecionar agora?")))
            TimerAbre->start();
        else
            QDialog::reject();
    }
}

void TFrmPagtoProf::carregaProfissional(int iCodFun)
{
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), QStringLiteral("SELECT CM_COD_FUN, CM_NOM_FUN, CM_APL_FUN, CM_CPF_FUN FROM TAB_CAD_FUN WHERE CM_COD_FUN = ?"),
                                {iCodFun});
    // A code with no row leaves the previous professional and labels as they were.
    if (!q.next())
        return;
    // Comes before the two refreshes, because both read the professional from Logica.
    Logica.DefineProfissional(iCodFun);
    LblCodigo->setText(q.value(0).toString());
    LblNome->setText(q.value(1).toString().trimmed());
    LblApelido->setText(q.value(2).toString().trimmed());
    LblCpf->setText(q.value(3).toString().trimmed());
    Atualiza();
    FiltraEmprestimos();
}

// Starts a payment of the kind chosen in the menu, iTipo being a TTipoPagto passed as int. The
// month and year on screen are fixed as the reference before Novo, and Atualiza then locks them if
// a payment was opened.
void TFrmPagtoProf::NovoPagamento(int iTipo)
{
    if (Logica.Profissional() <= 0) {
        m_p.Mensagens().Aviso(s("Necessário selecionar um profissional para continuar nessa janela. Deseja selecionar agora?"));
        return;
    }
    Logica.DefineReferencia(CmbBoxMes->currentIndex() + 1, SpinAno->value());
    tenta([&] { Logica.Novo(static_cast<TTipoPagto>(iTipo)); });
    Abas->setCurrentIndex(0);
    Atualiza();
}

void TFrmPagtoProf::EdtHoleriteEnter()
{
    // The code is cleared only when no error came up; otherwise it stays in the field to be
    // corrected.
    if (tenta([this] { Logica.AdicionaHolerite(EdtHolerite->text()); }))
        EdtHolerite->clear();
    Atualiza();
}

void TFrmPagtoProf::BtnAddLancClick()
{
    if (!Logica.Aberto()) {
        m_p.Mensagens().Aviso(s("Necessário criar um novo pagamento antes de adicionar um lançamento."));
        return;
    }
    // The picker stays open for further choices until it is closed.
    for (;;) {
        // Asked again on every turn, so each choice is made from the current list and not from the
        // one before the last addition.
        const auto tipos = Logica.TiposDisponiveis();
        if (tipos.isEmpty()) {
            m_p.Mensagens().Aviso(s("Nenhum lançamento para ser adicionado."));
            break;
        }
        const int cod = EscolheLancamento ? EscolheLancamento(tipos) : -1;
        // A cancelled picker is the normal way out. A refused addition, by contrast, shows its
        // message and the picker opens again.
        if (cod <= 0)
            break;
        tenta([&] { Logica.AdicionaTipo(cod); });
        Atualiza();
    }
    Atualiza();
}

// Any code that is not positive becomes -1, the single value for "no account": 0 and -5 both end
// as -1 and the label returns to SELECIONE.
void TFrmPagtoProf::SelecionaConta(int iCodBco)
{
    iCodBcoCta = iCodBco > 0 ? iCodBco : -1;
    const QString nome = iCodBcoCta > 0
        ? Sql::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT CM_NOME_CTA FROM TAB_CAD_BCO WHERE CM_COD_BCO = ?"), {iCodBcoCta}).toString().trimmed()
        : QString();
    lblBcoCta->setText(nome.isEmpty() ? s("SELECIONE") : nome);
}

void TFrmPagtoProf::BtnLancPgtClick()
{
    TPagtoProf::TLancar l;
    l.iCodBco = iCodBcoCta;
    l.sMeio = CmbMeioPgt->currentText();
    l.data = DatePickPagar->date();
    l.sObs = MemoObs->toPlainText();
    bool ok = false;
    // Taken before Lanca, so the receipt can be printed by its code whatever launching does to the
    // open payment.
    const int cod = Logica.Pagamento();
    // ok stays false both when Lanca refuses and when it raises an error; in either case the
    // fields keep what was typed for another attempt.
    tenta([&] { ok = Logica.Lanca(l); });
    if (ok) {
        // Printing has its own tenta: a failure there is reported, but the payment is already
        // launched and the fields are still reset. The account and the date are left as chosen for
        // the next payment.
        if (m_p.Mensagens().Pergunta(s("Deseja imprimir esse pagamento?")))
            tenta([&] { imprime(cod); });
        CmbMeioPgt->setCurrentIndex(0);
        MemoObs->clear();
        m_p.Mensagens().Aviso(s("Pagamento lançado com sucesso."));
    }
    Atualiza();
    // A payment can hold loan entries, so the loan balances are read again along with the payment.
    FiltraEmprestimos();
}

void TFrmPagtoProf::BtnCancelarClick()
{
    bool ok = false;
    tenta([&] { ok = Logica.Cancela(); });
    // The notes are dropped only if the payment really was cancelled.
    if (ok)
        MemoObs->clear();
    Atualiza();
}

// Code of the payment under the cursor, or -1 without one. The item is tested too, because a row
// exists from setRowCount until its cells are set without any item in it.
int TFrmPagtoProf::historicoAtual() const
{
    const int linha = GrdHistorico->currentRow();
    return linha >= 0 && GrdHistorico->item(linha, 0) ? GrdHistorico->item(linha, 0)->data(Qt::UserRole).toInt() : -1;
}

// Fills the receipt from the stored payment and hands it to ImprimeRecibo. Errors are not caught
// here; both callers wrap the call in tenta.
void TFrmPagtoProf::imprime(int iCodPgt)
{
    TFrmDmPagtoProf r(m_p);
    r.DoPagamento(iCodPgt);
    if (ImprimeRecibo)
        ImprimeRecibo(r);
}

void TFrmPagtoProf::BtnImprimirHistClick()
{
    const int cod = historicoAtual();
    if (cod <= 0) {
        m_p.Mensagens().Aviso(s("Nenhum pagamento selecionado para ser impresso."));
        return;
    }
    tenta([&] { imprime(cod); });
}

void TFrmPagtoProf::BtnApagarHistClick()
{
    // Read before the refresh, which refills the history grid and may leave another payment under
    // the cursor.
    const int cod = historicoAtual();
    tenta([&] { Logica.ApagaPagamento(cod); });
    Atualiza();
    FiltraEmprestimos();
}

// Escape and the window's close button both end up here, since QDialog closes through reject. An
// open payment is cancelled first; if that is refused or fails, the window stays open and the
// payment is not left behind.
void TFrmPagtoProf::reject()
{
    if (Logica.Aberto()) {
        bool ok = false;
        tenta([&] { ok = Logica.Cancela(); });
        if (!ok)
            return;
    }
    QDialog::reject();
}

// Redraws the payment tab from Logica: entries, totals, buttons and, through listaHistorico, the
// history. Handlers call it after success or failure alike, so it has to work with no payment open
// as well.
void TFrmPagtoProf::Atualiza()
{
    // Keeps the itemChanged handler quiet while the cells are set; it must be turned off again
    // before the user can type.
    m_bListando = true;
    const auto lanc = Logica.Lancamentos();
    wwDBGrid1->setRowCount(lanc.size());
    // The totals are summed from the same entries that are listed: a credit of 100,00 goes to
    // proventos and a debit of 30,00 to descontos, so the summary always agrees with the grid.
    TPagtoProf::TTotais t;
    for (int i = 0; i < lanc.size(); ++i) {
        const auto& l = lanc.at(i);
        (l.bCredito ? t.proventos : t.descontos) += l.valor;
        wwDBGrid1->setItem(i, 0, celula(l.sDescricao));
        wwDBGrid1->setItem(i, 1, celula(tipoTexto(l.bCredito)));
        // The amount of a loan entry is read-only here; instalments are changed in the loan tab.
        auto* v = celula(l.valor.Texto(), !l.bEmprestimo);
        v->setData(Qt::UserRole, l.iCodCtr);
        v->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        wwDBGrid1->setItem(i, 2, v);
    }
    m_bListando = false;
    LblProventos->setText(QStringLiteral("R$ ") + t.proventos.Texto());
    LblDescontos->setText(QStringLiteral("R$ ") + t.descontos.Texto());
    LblLiquido->setText(QStringLiteral("R$ ") + t.Liquido().Texto());
    estadoBotoes();
    listaHistorico();
}

// The one place that ties the buttons to the state of the payment. A new payment needs a
// professional and no open payment; adding, launching, cancelling and writing notes need an open
// one.
void TFrmPagtoProf::estadoBotoes()
{
    const bool aberto = Logica.Aberto();
    BtnNovo->setEnabled(!aberto && Logica.Profissional() > 0);
    btnCancelar->setEnabled(aberto);
    btnAddLanc->setEnabled(aberto);
    btnlancPgt->setEnabled(aberto);
    MemoObs->setReadOnly(!aberto);
    // The month of an open payment is the month it was loaded for.
    CmbBoxMes->setEnabled(!aberto);
    SpinAno->setEnabled(!aberto);
    // Changing the professional is barred as well, in line with the check in TimerAbreTimer.
    Image2->setEnabled(!aberto);
}

void TFrmPagtoProf::listaHistorico()
{
    const auto h = Logica.Historico();
    GrdHistorico->setRowCount(h.size());
    for (int i = 0; i < h.size(); ++i) {
        auto* d = celula(h.at(i).data.toString(QStringLiteral("dd/MM/yyyy")));
        d->setData(Qt::UserRole, h.at(i).iCodPgt);
        GrdHistorico->setItem(i, 0, d);
        GrdHistorico->setItem(i, 1, celula(h.at(i).sDescricao));
        GrdHistorico->setItem(i, 2, celula(h.at(i).total.Texto()));
        GrdHistorico->setItem(i, 3, celula(h.at(i).sObs));
    }
    // Called directly because the current row may keep its number while its payment changes, and
    // then currentCellChanged does not fire.
    listaEntradas();
}

// Lancamentos with a code reads that past payment; without one, as in Atualiza, it reads the
// payment being built. With no payment under the cursor the grid is emptied.
void TFrmPagtoProf::listaEntradas()
{
    const int cod = historicoAtual();
    const auto l = cod > 0 ? Logica.Lancamentos(cod) : QList<TPagtoProf::TLancamento>{};
    GrdHistLanc->setRowCount(l.size());
    for (int i = 0; i < l.size(); ++i) {
        GrdHistLanc->setItem(i, 0, celula(l.at(i).sDescricao));
        GrdHistLanc->setItem(i, 1, celula(tipoTexto(l.at(i).bCredito)));
        GrdHistLanc->setItem(i, 2, celula(l.at(i).valor.Texto()));
    }
}

// ---- loans ---------------------------------------------------------------------------------------

int TFrmPagtoProf::emprestimoAtual() const
{
    // The loan code sits in the first cell of the row. -1 means that no loan is current, and
    // listaParcelas treats it as an empty list.
    const int linha = GrdEmprestimos->currentRow();
    return linha >= 0 && GrdEmprestimos->item(linha, 0) ? GrdEmprestimos->item(linha, 0)->data(Qt::UserRole).toInt() : -1;
}

// Same reading as emprestimoAtual, for the grid of instalments: the code of the current one, or
// -1.
int TFrmPagtoProf::parcelaAtual() const
{
    const int linha = GrdParcelas->currentRow();
    return linha >= 0 && GrdParcelas->item(linha, 0) ? GrdParcelas->item(linha, 0)->data(Qt::UserRole).toInt() : -1;
}

void TFrmPagtoProf::FiltraEmprestimos()
{
    // The loan the user is working on stays the current one when the list is read again (after a
    // split or a new instalment the next press must act on it, not on the first loan listed).
    const int atual = emprestimoAtual();
    const auto filtro = static_cast<TEmprestimos::TFiltro>(CmbFiltro->currentIndex());
    // Without a professional the list is empty, which also clears the totals and the warning
    // below.
    const auto l = Logica.Profissional() > 0 ? Emprestimos.Lista(Logica.Profissional(), filtro) : TEmprestimos::TLista{};
    GrdEmprestimos->setRowCount(l.emprestimos.size());
    for (int i = 0; i < l.emprestimos.size(); ++i) {
        const auto& e = l.emprestimos.at(i);
        auto* d = celula(e.data.toString(QStringLiteral("dd/MM/yyyy")));
        d->setData(Qt::UserRole, e.iCodEmprest);
        GrdEmprestimos->setItem(i, 0, d);
        GrdEmprestimos->setItem(i, 1, celula(e.valor.Texto()));
        GrdEmprestimos->setItem(i, 2, celula(e.saldo.Texto()));
        GrdEmprestimos->setItem(i, 3, celula(e.sStatus));
        GrdEmprestimos->setItem(i, 4, celula(e.sConta));
        GrdEmprestimos->setItem(i, 5, celula(e.sHistorico));
    }
    if (!l.emprestimos.isEmpty()) {
        // The former loan is looked up by code, as its row may have moved: with loans 7, 9 and 12
        // listed and 9 current before, the row is 1. If it is no longer listed, row 0 is taken.
        int linha = 0;
        for (int i = 0; i < l.emprestimos.size(); ++i)
            if (l.emprestimos.at(i).iCodEmprest == atual)
                linha = i;
        GrdEmprestimos->setCurrentCell(linha, 0);
    }
    LblEmprestado->setText(l.emprestado.Texto());
    LblADescontar->setText(l.aDescontar.Texto());
    LblAtencao->setVisible(l.aDescontar != TCentavos());
    // Needed even after setCurrentCell: if the loan keeps its row no signal comes, yet its
    // instalments may have changed.
    listaParcelas();
}

void TFrmPagtoProf::listaParcelas()
{
    const int emp = emprestimoAtual();
    const auto p = emp > 0 ? Emprestimos.Parcelas(emp) : QList<TEmprestimos::TParcela>{};
    GrdParcelas->setRowCount(p.size());
    for (int i = 0; i < p.size(); ++i) {
        auto* d = celula(p.at(i).data.toString(QStringLiteral("dd/MM/yyyy")));
        d->setData(Qt::UserRole, p.at(i).iCodParcela);
        // Keeps the date itself beside the code, so that changing the date does not have to parse
        // the displayed text.
        d->setData(Qt::UserRole + 1, p.at(i).data);
        GrdParcelas->setItem(i, 0, d);
        GrdParcelas->setItem(i, 1, celula(p.at(i).valor.TextoSimples()));
        GrdParcelas->setItem(i, 2, celula(p.at(i).sStatus));
        GrdParcelas->setItem(i, 3, celula(p.at(i).sTipo));
    }
}

void TFrmPagtoProf::BtnNovoEmpClick()
{
    if (Logica.Profissional() <= 0)
        return;
    TNovoEmprestimo n;
    // A cancelled dialog writes nothing, and neither does a missing one; the list is read again in
    // either case.
    if (PedeEmprestimo && PedeEmprestimo(n))
        tenta([&] { Emprestimos.Novo(Logica.Profissional(), n.data, n.dValor, n.iCodBco, n.sHistorico); });
    FiltraEmprestimos();
}

void TFrmPagtoProf::BtnApagaEmpClick()
{
    // The loan is read from the grid inside the action, before FiltraEmprestimos refills it.
    tenta([this] { Emprestimos.Apaga(emprestimoAtual()); });
    FiltraEmprestimos();
}

void TFrmPagtoProf::BtnNovaParcClick()
{
    // Taken once at the start, so the balance, the questions and the new instalment all concern
    // the same loan.
    const int emp = emprestimoAtual();
    if (!Emprestimos.TemSaldoAPagar(emp))
        return;
    double v = 0;
    // The outstanding balance is offered to the question and the answer comes back in v. Giving up
    // here or at the date leaves before anything is written.
    if (!m_p.Mensagens().InformeValorCancelavel(m_p, Emprestimos.Saldo(emp).Reais(), v))
        return;
    QDate d = m_p.DataServidor();
    if (!m_p.Mensagens().InformeData(m_p, s("INFORME A DATA"), d))
        return;
    tenta([&] { Emprestimos.NovaParcela(emp, d, v); });
    FiltraEmprestimos();
}

// Splits what is left of the current loan into instalments. PedeParcelamento finds the loan
// through the grid again; its dialog is modal, so the user cannot move to another row in between.
// Only the quantity, as typed, and the first date go to Parcela, which is given no balance.
void TFrmPagtoProf::BtnParcelarClick()
{
    const int emp = emprestimoAtual();
    if (!Emprestimos.TemSaldoAPagar(emp))
        return;
    QString qtd;
    QDate primeira;
    if (PedeParcelamento && PedeParcelamento(qtd, primeira))
        tenta([&] { Emprestimos.Parcela(emp, qtd, primeira); });
    FiltraEmprestimos();
}
