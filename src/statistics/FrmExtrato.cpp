/*
 * Two dialogs that show financial results in a read-only grid: an account statement over a period,
 * and a monthly income statement. Each copies its controls into its logic object, lets that object
 * filter, and fills the grid from the resulting Linhas. TFrmExtrato first loads when shown,
 * TFrmDRE at the end of its constructor. Both share the account box and cell helpers, and report
 * database errors in a message while the grid keeps its earlier rows.
 */
#include "statistics/FrmExtrato.h"

#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "context/TextoArquivos.h"
#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "statistics/Extrato.h"
#include "ui/Controles.h"
#include "ui/Editores.h"
#include "ui/GrupoPeriodo.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmExtrato);
REGISTRA_JANELA(TFrmDRE);

namespace {

// The list position is the month number less one, March being index 2, so the order must not
// change.
const QStringList& mesesEX()
{
    static const QStringList k = {QStringLiteral("Janeiro"),  QStringLiteral("Fevereiro"), s("Março"),         QStringLiteral("Abril"),
                                  QStringLiteral("Maio"),     QStringLiteral("Junho"),     QStringLiteral("Julho"), QStringLiteral("Agosto"),
                                  QStringLiteral("Setembro"), QStringLiteral("Outubro"),   QStringLiteral("Novembro"),
                                  QStringLiteral("Dezembro")};
    return k;
}

// The account box: the name label, and the drop-down button with its menu.
QGroupBox* contaEX(QWidget* pai, QLabel*& rotulo, QToolButton*& botao, QMenu*& menu)
{
    auto* g = new QGroupBox(QStringLiteral("BANCO/CONTA"), pai);
    auto* l = new QHBoxLayout(g);
    rotulo = new QLabel(g);
    rotulo->setObjectName(QStringLiteral("lblBcoCta"));
    rotulo->setStyleSheet(QStringLiteral("font-weight: bold;"));
    botao = new QToolButton(g);
    botao->setObjectName(QStringLiteral("BtnSelBcoCta"));
    botao->setPopupMode(QToolButton::InstantPopup);
    // setMenu does not take ownership, so the menu is given the dialog as parent. Button, label
    // and menu go back through the reference parameters into the dialog's fields.
    menu = new QMenu(pai);
    menu->setObjectName(QStringLiteral("PopBcoCta"));
    botao->setMenu(menu);
    l->addWidget(rotulo, 1);
    l->addWidget(botao);
    return g;
}

QTableWidgetItem* celulaEX(const QString& t, bool bDireita, const QColor& cor, bool bNegrito)
{
    auto* it = new QTableWidgetItem(t);
    // Clears only the edit flag, so cells can still be selected.
    it->setFlags(it->flags() & ~Qt::ItemIsEditable);
    if (bDireita)
        it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    it->setForeground(cor);
    if (bNegrito) {
        QFont f = it->font();
        f.setBold(true);
        it->setFont(f);
    }
    return it;
}

} // namespace

TFrmExtrato::TFrmExtrato(TDMPrincipal& principal, QWidget* parent)
    : QDialog(parent), m_p(principal), m_ext(std::make_unique<TExtrato>(principal))
{
    setObjectName(QStringLiteral("FrmExtrato"));
    setWindowTitle(QStringLiteral("EXTRATO FINANCEIRO"));
    m_p.LigaPrevineFormHide(this);
    // The shared period group, with the month and quick-period buttons beside it.
    Periodo = new TGrupoPeriodo(m_p, this, false);
    Datapickini = Periodo->datapickini;
    Datapickfim = Periodo->Datapickfim;
    CmbBoxMes = Periodo->CmbBoxMes;
    auto* periodo = new QWidget(this);
    auto* lp = new QHBoxLayout(periodo);
    lp->setContentsMargins(0, 0, 0, 0);
    lp->addWidget(Periodo);
    // The number is an action code: 1 and 2 step a month back or forward, anything else is passed
    // to Ultimos as a number of days. A button for 1 or 2 days would therefore clash with the
    // month steps.
    for (auto [nome, texto, acao] :
         {std::tuple{"BtnVolta", "<", 1}, std::tuple{"BtnAvanca", ">", 2}, std::tuple{"Btn30", "- 30 Dias", 30}, std::tuple{"Btn15", "- 15 Dias", 15},
          std::tuple{"Btn7", "- 7 dias", 7}, std::tuple{"BtnHoje", "Hoje", 0}}) {
        QPushButton* b = CriaBotao(periodo, nome, QString::fromUtf8(texto));
        lp->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, acao = acao] {
            // The pickers may have changed since the last filter, so their dates are taken first
            // as the starting point for the step.
            m_ext->dataIni = Datapickini->date();
            m_ext->dataFim = Datapickfim->date();
            if (acao == 1 || acao == 2)
                m_ext->AvancaMes(acao == 1 ? -1 : 1);
            else
                m_ext->Ultimos(acao);
            // Filtra2 reads the period back from the pickers, so the new dates must be in them
            // before it runs.
            Datapickini->setDate(m_ext->dataIni);
            Datapickfim->setDate(m_ext->dataFim);
            Filtra2();
        });
    }
    QGroupBox* conta = contaEX(this, lblBcoCta, BtnSelBcoCta, PopBcoCta);
    DbGridFluxo = CriaGradeLeitura(this, "DbGridFluxo",
                                   {QStringLiteral("Data"), QStringLiteral("Tipo"), QStringLiteral("Categoria"), s("Descrição"),
                                    QStringLiteral("Valor R$"), QStringLiteral("Saldo R$"), QStringLiteral("Pago a/Recebido de\nTipo"),
                                    s("Pago a/Recebido de\nDescrição")});
    QPushButton* btnImprimir = CriaBotao(this, "btnImprimir", QStringLiteral("Imprimir"));
    popImp = new QMenu(this);
    popImp->setObjectName(QStringLiteral("popImp"));
    popImp->addAction(QStringLiteral("Imprimir"), this, &TFrmExtrato::Semdetalhes1Click);
    // The CSV is taken from the grid's model, while the print is made by TExtrato.
    popImp->addAction(QStringLiteral("Salvar em *.CSV"), this, [this] { Texto::GeraCSV(*DbGridFluxo->model(), m_p.Mensagens(), this); });
    connect(btnImprimir, &QPushButton::clicked, this, [this] { popImp->popup(QCursor::pos()); });
    // The account under the period, so the window fits a small screen.
    auto* topo = new QVBoxLayout;
    topo->addWidget(periodo);
    topo->addWidget(conta);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(topo);
    lay->addWidget(DbGridFluxo, 1);
    lay->addWidget(btnImprimir, 0, Qt::AlignLeft);
    resize(1000, 620);

    try {
        // Runs before the pickers are filled, as they take their dates from m_ext. After a
        // database error the window still opens, though the account menu may be incomplete.
        m_ext->Abre();
        // The code travels in the action's data, and the menu handler reads it back to select the
        // account.
        for (const auto& [codigo, nome] : m_ext->Contas())
            PopBcoCta->addAction(nome)->setData(codigo);
        lblBcoCta->setText(m_ext->NomeBco(m_ext->iCodBcoCta));
    } catch (const TErroBanco& erro) {
        m_p.Mensagens().Erro(erro.Mensagem());
    }
    // Set before mudou is connected, so these starting dates do not trigger Filtra2; showEvent
    // does the first load.
    Datapickini->setDate(m_ext->dataIni);
    Datapickfim->setDate(m_ext->dataFim);
    connect(PopBcoCta, &QMenu::triggered, this, [this](QAction* a) {
        m_ext->iCodBcoCta = a->data().toInt();
        lblBcoCta->setText(m_ext->NomeBco(m_ext->iCodBcoCta));
        Filtra2();
    });
    connect(Periodo, &TGrupoPeriodo::mudou, this, &TFrmExtrato::Filtra2);
}

TFrmExtrato::~TFrmExtrato()
{
    // The child widgets are destroyed by the base class, after m_ext is gone. A signal sent by one
    // of them at that point would run a slot or lambda on a partly destroyed dialog, so all their
    // connections to it are cut first.
    for (QObject* o : findChildren<QObject*>())
        QObject::disconnect(o, nullptr, this, nullptr);
}

void TFrmExtrato::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Every show event reloads, so a dialog hidden and shown again has current rows.
    Filtra2();
}

void TFrmExtrato::Filtra2()
{
    m_ext->dataIni = Datapickini->date();
    m_ext->dataFim = Datapickfim->date();
    try {
        // A false result means the period was not accepted: focus goes to the start date and the
        // grid is left as it was.
        if (!m_ext->Filtra()) {
            Datapickini->setFocus();
            return;
        }
    } catch (const TErroBanco& erro) {
        m_p.Mensagens().Erro(erro.Mensagem());
        return;
    }
    // The month list follows the start date: a period from 15 March to 10 April shows index 2,
    // March.
    CmbBoxMes->setCurrentIndex(m_ext->dataIni.month() - 1);
    // Surplus rows and their items are deleted by the table, and setItem replaces the items in
    // those that stay.
    DbGridFluxo->setRowCount(static_cast<int>(m_ext->Linhas.size()));
    for (int i = 0; i < m_ext->Linhas.size(); ++i) {
        const TExtrato::TLinha& l = m_ext->Linhas.at(i);
        // Lines without a value get an empty value cell, with description and balance in bold.
        const bool bSemValor = !l.bTemValor;
        DbGridFluxo->setItem(i, 0, celulaEX(l.data.isValid() ? Texto::DateToStr(l.data) : QString(), false, Qt::black, false));
        DbGridFluxo->setItem(i, 1, celulaEX(l.sTipoCta, false, Qt::black, false));
        DbGridFluxo->setItem(i, 2, celulaEX(l.sCategoria, false, Qt::black, false));
        DbGridFluxo->setItem(i, 3, celulaEX(l.sDescricao, false, Qt::black, bSemValor));
        // Red depends on the line's type "D" here, not on the sign; the balance below goes by its
        // sign.
        DbGridFluxo->setItem(i, 4, celulaEX(l.bTemValor ? l.valor.Texto() : QString(), true, l.sTipo == QStringLiteral("D") ? Qt::red : Qt::black, false));
        DbGridFluxo->setItem(i, 5, celulaEX(l.saldo.Texto(), true, l.saldo.Negativo() ? Qt::red : Qt::black, bSemValor));
        DbGridFluxo->setItem(i, 6, celulaEX(l.sTipoOrigDest, false, Qt::black, false));
        DbGridFluxo->setItem(i, 7, celulaEX(l.sOrigDest, false, Qt::black, false));
    }
    // Each column as wide as what it holds, so no category or description is cut.
    DbGridFluxo->resizeColumnsToContents();
}

void TFrmExtrato::Semdetalhes1Click()
{
    QString erro;
    try {
        // Prints what m_ext holds from the last filter. A false result with no text is not
        // reported.
        if (!m_ext->Imprimir(lblBcoCta->text(), erro) && !erro.isEmpty())
            m_p.Mensagens().Erro(erro);
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem());
    }
}

// ---- TFrmDRE -----------------------------------------------------------------------------------

TFrmDRE::TFrmDRE(TDMPrincipal& principal, QWidget* parent) : QDialog(parent), m_p(principal), m_dre(std::make_unique<TDRE>(principal))
{
    setObjectName(QStringLiteral("FrmDRE"));
    setWindowTitle(QStringLiteral("DRE"));
    m_p.LigaPrevineFormHide(this);
    auto* periodo = new QGroupBox(QStringLiteral("PERÍODO"), this);
    auto* lp = new QHBoxLayout(periodo);
    CmbBoxMes = new QComboBox(periodo);
    CmbBoxMes->setObjectName(QStringLiteral("CmbBoxMes"));
    CmbBoxMes->addItems(mesesEX());
    EdtAno = new QLineEdit(periodo);
    EdtAno->setObjectName(QStringLiteral("EdtAno"));
    // Allows up to four digits, including none, so Enter is also accepted on an empty or short
    // year; TDRE then has to deal with it.
    EdtAno->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,4}")), EdtAno));
    lp->addWidget(CmbBoxMes);
    lp->addWidget(EdtAno);
    lp->addWidget(new QLabel(QStringLiteral("<enter>"), periodo));
    QGroupBox* conta = contaEX(this, lblBcoCta, BtnSelBcoCta, PopBcoCta);
    lblBcoCta->setText(QStringLiteral("TODAS AS CONTAS"));
    DbGridFluxo = CriaGradeLeitura(this, "DbGridFluxo", {s("Descrição"), QStringLiteral("Valor R$")});
    auto* topo = new QHBoxLayout;
    topo->addWidget(periodo);
    topo->addWidget(conta, 1);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(topo);
    lay->addWidget(DbGridFluxo, 1);
    resize(560, 420);

    m_dre->Abre();
    // iMes counts from 1 and the list from 0, so December, 12, is index 11.
    CmbBoxMes->setCurrentIndex(m_dre->iMes - 1);
    EdtAno->setText(m_dre->sAno);
    // Any code not above zero is labelled as all accounts by the handler below; -1 is the one this
    // entry sends.
    PopBcoCta->addAction(QStringLiteral("TODAS AS CONTAS"))->setData(-1);
    try {
        // A temporary TExtrato, used only to read the list of accounts.
        TExtrato contas(m_p);
        for (const auto& [codigo, nome] : contas.Contas())
            PopBcoCta->addAction(nome)->setData(codigo);
    } catch (const TErroBanco& erro) {
        m_p.Mensagens().Erro(erro.Mensagem());
    }
    connect(PopBcoCta, &QMenu::triggered, this, [this](QAction* a) {
        m_dre->iCodBcoCta = a->data().toInt();
        lblBcoCta->setText(m_dre->iCodBcoCta > 0 ? TExtrato(m_p).NomeBco(m_dre->iCodBcoCta) : QStringLiteral("TODAS AS CONTAS"));
        Filtra();
    });
    // Neither signal fires when the code sets the controls. A typed year takes effect only on
    // Enter or with the next filter.
    connect(CmbBoxMes, &QComboBox::activated, this, &TFrmDRE::Filtra);
    connect(EdtAno, &QLineEdit::returnPressed, this, &TFrmDRE::Filtra);
    Filtra();
}

TFrmDRE::~TFrmDRE()
{
    // As in TFrmExtrato, m_dre is destroyed before the child widgets, so their signals must no
    // longer reach this dialog.
    for (QObject* o : findChildren<QObject*>())
        QObject::disconnect(o, nullptr, this, nullptr);
}

void TFrmDRE::Filtra()
{
    m_dre->sAno = EdtAno->text();
    m_dre->iMes = CmbBoxMes->currentIndex() + 1;
    try {
        const bool ok = m_dre->Filtra();
        // The year is written back even when the filter is refused, so the field shows the text
        // TDRE ended up with.
        EdtAno->setText(m_dre->sAno);
        if (!ok)
            return;
    } catch (const TErroBanco& erro) {
        m_p.Mensagens().Erro(erro.Mensagem());
        return;
    }
    DbGridFluxo->setRowCount(static_cast<int>(m_dre->Linhas.size()));
    for (int i = 0; i < m_dre->Linhas.size(); ++i) {
        const TDRE::TLinha& l = m_dre->Linhas.at(i);
        // Only the value is coloured, by type; the description stays black.
        const QColor cor = l.sTipo == QStringLiteral("D") ? Qt::red : Qt::black;
        DbGridFluxo->setItem(i, 0, celulaEX(l.sDescricao, false, Qt::black, false));
        DbGridFluxo->setItem(i, 1, celulaEX(l.valor.Texto(), true, cor, false));
    }
    // The descriptions whole ("TOTAL DE DESPESAS VARIÁVEIS"); the values take the rest.
    DbGridFluxo->resizeColumnToContents(0);
}
