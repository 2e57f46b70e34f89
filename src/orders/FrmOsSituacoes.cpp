// The order's situation in the header (the box, "..." to the register, the remove button), its
// history page, and the header's representative row. Rules in TSituacoesOs and TComissoesOs.
#include "orders/ComissoesOs.h"
#include "orders/FrmOs.h"
#include "orders/Os.h"
#include "orders/SituacoesOs.h"
#include "ui/Controles.h"
#include "context/DMPrincipal.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Opening the list needs a saved order, and shows what is stored (another station may have
// changed it); closing it on a label stores the choice.
class TCmbSituacao : public QComboBox {
public:
    // Asked before the list opens: false keeps it shut. Left unset, the box opens like a plain
    // QComboBox.
    std::function<bool()> AoAbrir;
    std::function<void()> AoEscolher;
    using QComboBox::QComboBox;
    void showPopup() override
    {
        // Leaving before the base call is what keeps the list shut. Qt opens the list through
        // showPopup for the mouse and for the keyboard alike, so both meet this check.
        if (AoAbrir && !AoAbrir())
            return;
        QComboBox::showPopup();
    }
};

// Runs `aoEntrar` when the watched control takes the focus.
class TAoEntrar : public QObject {
public:
    // `pai` owns the filter and deletes it with itself. Building it watches nothing yet: the
    // caller still has to install it on the control.
    TAoEntrar(QObject* pai, std::function<void()> aoEntrar) : QObject(pai), m_aoEntrar(std::move(aoEntrar)) {}
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::FocusIn && m_aoEntrar)
            m_aoEntrar();
        // The base filter returns false, so the control still receives its focus event after the
        // callback has run.
        return QObject::eventFilter(o, e);
    }

private:
    std::function<void()> m_aoEntrar;
};

// NoFocus leaves the focus where it was when the button is clicked, and with autoDefault off Enter
// in a dialog does not press it.
QPushButton* botaoSit(QWidget* pai, const char* nome, const QString& texto)
{
    auto* b = cria<QPushButton>(pai, nome);
    b->setText(texto);
    b->setAutoDefault(false);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

} // namespace

// Built on the first call and then reused, so the box, the buttons and the history page work
// through one rules object over this window's m_os.
TSituacoesOs& TFrmOs::Situacoes()
{
    if (!m_sit)
        m_sit = std::make_unique<TSituacoesOs>(m_p, m_os);
    return *m_sit;
}

QWidget* TFrmOs::montaSituacao(QWidget* pai)
{
    auto* w = new QWidget(pai);
    auto* lay = new QHBoxLayout(w);
    lay->setContentsMargins(0, 0, 0, 0);
    auto* cmb = new TCmbSituacao(w);
    cmb->setObjectName(QStringLiteral("DbCmbSituacao"));
    cmb->setMaxVisibleItems(15);
    DbCmbSituacao = cmb;
    BtnCadSituacao = botaoSit(w, "BtnCadSituacao", QStringLiteral("..."));
    BtnRemSituacao = botaoSit(w, "BtnRemSituacao", QStringLiteral("X"));
    BtnRemSituacao->setToolTip(s("Remover situação"));
    for (QPushButton* b : {BtnCadSituacao, BtnRemSituacao})
        b->setMaximumWidth(32);
    DbCmbRepresentante = cria<QComboBox>(w, "DbCmbRepresentante");
    BtnRemRepresentante = botaoSit(w, "BtnRemRepresentante", s("Remover representante"));
    BtnRemMensagem = botaoSit(w, "BtnRemMensagem", s("Remover mensagem"));
    lay->addWidget(new QLabel(s("Situação:"), w));
    lay->addWidget(DbCmbSituacao, 2);
    lay->addWidget(BtnCadSituacao);
    lay->addWidget(BtnRemSituacao);
    lay->addWidget(new QLabel(s("Representante:"), w));
    lay->addWidget(DbCmbRepresentante, 2);
    lay->addWidget(BtnRemRepresentante);
    lay->addWidget(BtnRemMensagem);

    // PodeUsar is asked first, because the order is then read again by its code. A refusal leaves
    // both the order and the list as they were.
    cmb->AoAbrir = [this] {
        if (!Situacoes().PodeUsar())
            return false;
        m_os.Abre(m_os.Codigo());
        return true;
    };
    // `activated` comes from the user's choice and not from setCurrentIndex, so carregaSituacoes
    // can select the current situation without storing it again.
    connect(cmb, qOverload<int>(&QComboBox::activated), this, [this] { DbCmbSituacaoCloseUp(); });
    connect(BtnCadSituacao, &QPushButton::clicked, this, &TFrmOs::BtnCadSituacaoClick);
    connect(BtnRemSituacao, &QPushButton::clicked, this, &TFrmOs::BtnRemSituacaoClick);
    connect(BtnRemRepresentante, &QPushButton::clicked, this, &TFrmOs::BtnRemRepresentanteClick);
    connect(BtnRemMensagem, &QPushButton::clicked, this, &TFrmOs::BtnRemMensagemClick);
    connect(DbCmbRepresentante, qOverload<int>(&QComboBox::activated), this, [this](int i) {
        // The representative box is refilled by mostraOsa, and with no order there is nothing to
        // write to.
        if (m_mostrandoOsa || !m_os.TemOS())
            return;
        // The totals are recalculated only if DefineCampo reports true. The order is shown again
        // in both cases, so the box goes back to what m_os holds when the choice was not taken.
        if (m_os.DefineCampo(QStringLiteral("CM_COD_USR_CLI"), DbCmbRepresentante->itemData(i).toInt()))
            m_os.RecalcOs();
        mostra();
    });
    // No representative to offer: the customer's register of them, then the list again.
    DbCmbRepresentante->installEventFilter(new TAoEntrar(DbCmbRepresentante, [this] {
        // One entry or none counts as nobody to offer; from two entries on, the focus enters
        // without a question.
        if (!m_os.TemOS() || DbCmbRepresentante->count() > 1)
            return;
        if (m_p.Mensagens().Pergunta(s("Não existe nenhum representante ativo para esse cliente. Deseja cadastrar um representante agora?"),
                                     QStringLiteral("Pergunta"))) {
            // The result of the register window is not looked at: the list is loaded again even if
            // it was cancelled.
            abreAjudante(QStringLiteral("TFrmCadUserCli"), {{"iCodCli", m_os.Valor(QStringLiteral("CM_COD_CLI")).toInt()}});
            carregaRepresentantes();
        }
    }));
    return w;
}

QWidget* TFrmOs::montaHistSituacao(QWidget* pai)
{
    auto* w = new QWidget(pai);
    w->setObjectName(QStringLiteral("TabSituacoes"));
    auto* lay = new QVBoxLayout(w);
    // The four columns are filled by position in carregaSituacoes (situation, user, date, time),
    // so a change of order here needs the same change there.
    GrdHistSituacao = CriaGradeLeitura(w, "GrdHistSituacao", {s("Situação"), s("Usuário"), s("Data"), s("Hora")});
    GrdHistSituacao->setColumnWidth(0, 220);
    lay->addWidget(GrdHistSituacao);
    return w;
}

// Refills the situation box and the history grid from the rules object. The early return covers a
// window whose header was not built; past it, montaHistSituacao must have run too, as the grid is
// used directly.
void TFrmOs::carregaSituacoes()
{
    if (!DbCmbSituacao)
        return;
    const QSignalBlocker bloqueio(DbCmbSituacao);
    DbCmbSituacao->clear();
    // The blank entry has index 0 and code -1, the same code used below when no order is open, so
    // that case finds this entry.
    DbCmbSituacao->addItem(QString(), -1);
    for (const auto& [rotulo, cod] : Situacoes().Situacoes())
        DbCmbSituacao->addItem(rotulo.toUpper(), cod);
    const int atual = m_os.TemOS() ? m_os.Valor(QStringLiteral("CM_COD_SITUACAO")).toInt() : -1;
    // With codes 5 and 9 in the list, an order with 9 selects index 2. An order with 7 is not
    // found, findData gives -1 and the blank entry is selected instead.
    const int i = DbCmbSituacao->findData(atual);
    DbCmbSituacao->setCurrentIndex(i < 0 ? 0 : i);
    GrdHistSituacao->setRowCount(0);
    for (const TSituacoesOs::THistorico& h : Situacoes().Historico()) {
        const int l = GrdHistSituacao->rowCount();
        GrdHistSituacao->insertRow(l);
        int c = 0;
        for (const QString& t : {h.sSituacao, h.sUsuario, h.sData, h.sHora})
            GrdHistSituacao->setItem(l, c++, new QTableWidgetItem(t));
    }
}

// Stores the label just chosen through Escolhe. The blank entry stores nothing: the order is read
// again, and mostra puts its own situation back in the box.
void TFrmOs::DbCmbSituacaoCloseUp()
{
    if (m_mostrandoOsa || !m_os.TemOS())
        return;
    // This is the label as carregaSituacoes wrote it, in upper case, not the text as the rules
    // object listed it.
    const QString texto = DbCmbSituacao->currentText();
    if (!texto.trimmed().isEmpty())
        Situacoes().Escolhe(texto, DbCmbSituacao->currentData().toInt());
    else
        m_os.Abre(m_os.Codigo());
    mostra();
}

void TFrmOs::BtnCadSituacaoClick()
{
    if (!Situacoes().PodeUsar())
        return;
    // m_p.iCodSituacao carries the choice back from the register window. It is cleared first so
    // that a code left by an earlier use is not taken for a new choice.
    m_p.iCodSituacao = -1;
    if (m_p.TemAutorizacao(226)) {
        // Only the situations marked for the kind can be chosen.
        const int r = abreAjudante(QStringLiteral("TFrmCadSituacoes"),
                                   {{"sTipo", m_os.EhOrcamento() ? QStringLiteral("ORC_SV") : QStringLiteral("OS")}});
        // Both tests are needed: a window accepted with no situation chosen leaves -1, and a
        // cancelled one may have set a code that must not be stored.
        if (r == QDialog::Accepted && m_p.iCodSituacao > 0)
            Situacoes().Grava(m_p.iCodSituacao);
        else
            m_p.iCodSituacao = -1;
    }
    // Reached without the authorization and after a cancel as well, so the window ends up showing
    // the order as stored.
    m_os.Abre(m_os.Codigo());
    mostra();
}

void TFrmOs::BtnRemSituacaoClick()
{
    Situacoes().Remove();
    mostra();
}

// Fills the header boxes and the commissions of the order on screen. While m_mostrandoOsa is set,
// the handlers of both header boxes return at once, so filling them cannot be taken for an edit.
void TFrmOs::mostraOsa()
{
    m_mostrandoOsa = true;
    carregaSituacoes();
    carregaRepresentantes();
    Carregacomissoes();
    m_mostrandoOsa = false;
}
