/*
 * Shows a product's vehicle applications in two panels, one a grid with add and remove buttons,
 * the other a small list or read-only text. In both, Carrega remembers the product code and shows
 * its rows, and the buttons act on that remembered code, so Carrega must run for a product before
 * its buttons are used. A change follows one path: the optional Guarda may refuse it, a modal
 * window or AplicacoesVeiculo makes it, and Carrega reads the rows again.
 */
#include "products/PainelAplicacaoProd.h"

#include "database/ErroBanco.h"
#include "products/AplicacoesVeiculo.h"
#include "products/TextoAplicacao.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "ui/Controles.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QStackedWidget>
#include <QTableView>
#include <QTextEdit>
#include <QVBoxLayout>

// ---- "APLICAÇÃO ESPECÍFICA" ----------------------------------------------------------------------

TPainelAplicacaoEspecifica::TPainelAplicacaoEspecifica(TDMPrincipal& principal, QWidget* pai) : QWidget(pai), m_p(principal)
{
    GrdAplicacao = cria<QTableView>(this, "GrdAplicacao");
    m_modelo = new QSqlQueryModel(this);
    GrdAplicacao->setModel(m_modelo);
    GrdAplicacao->setSelectionBehavior(QAbstractItemView::SelectRows);
    GrdAplicacao->setSelectionMode(QAbstractItemView::SingleSelection);
    GrdAplicacao->setEditTriggers(QAbstractItemView::NoEditTriggers);
    (btnAddAplicacao = cria<QPushButton>(this, "btnAddAplicacao"))->setText(s("Adicionar"));
    (cxButton53 = cria<QPushButton>(this, "cxButton53"))->setText(s("Remover Selecionada"));
    (btnDelTodas = cria<QPushButton>(this, "btnDelTodas"))->setText(s("Remover Todas"));
    auto* botoes = new QHBoxLayout;
    for (QPushButton* b : {btnAddAplicacao, cxButton53, btnDelTodas}) {
        // Inside a dialog, an auto-default button could be pressed by Enter typed in another
        // field.
        b->setAutoDefault(false);
        botoes->addWidget(b);
    }
    botoes->addStretch(1);
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->addWidget(GrdAplicacao, 1);
    lay->addLayout(botoes);
    connect(btnAddAplicacao, &QPushButton::clicked, this, &TPainelAplicacaoEspecifica::btnAddAplicacaoClick);
    connect(cxButton53, &QPushButton::clicked, this, &TPainelAplicacaoEspecifica::cxButton53Click);
    connect(btnDelTodas, &QPushButton::clicked, this, &TPainelAplicacaoEspecifica::btnDelTodasClick);
}

// The full count and not a first batch, because Carrega fetches the rows to the end.
int TPainelAplicacaoEspecifica::Linhas() const
{
    return m_modelo->rowCount();
}

void TPainelAplicacaoEspecifica::Carrega(int iCodEst)
{
    m_iCodEst = iCodEst;
    QSqlQuery q(m_p.DBAUTO());
    q.prepare(AplicacoesVeiculo::SqlLista());
    q.addBindValue(iCodEst);
    if (!q.exec()) {
        m_p.Mensagens().Erro(TErroBanco::texto(q.lastError()));
        return;
    }
    // The model takes over the executed query. Titles and the hidden column come after this,
    // because they need the result's columns to exist.
    m_modelo->setQuery(std::move(q));
    // QSqlQueryModel reads large results in batches when the driver does not report their size;
    // looping to the end makes rowCount the real total.
    while (m_modelo->canFetchMore())
        m_modelo->fetchMore();
    const char* const titulos[] = {"Montadora", "Modelo", "Versão", "Ano De", "Ano Até", "Motor", "Combustível", "Transmissão", "Cor"};
    for (int c = 0; c < 9; ++c)
        m_modelo->setHeaderData(c, Qt::Horizontal, s(titulos[c]));
    // Hidden rather than left out of the query: cxButton53Click reads this column to know which
    // application to delete.
    GrdAplicacao->setColumnHidden(9, true); // CODAPLICACAO
    // Gives "Remover Selecionada" a current row from the start.
    if (m_modelo->rowCount() > 0)
        GrdAplicacao->selectRow(0);
}

void TPainelAplicacaoEspecifica::btnAddAplicacaoClick()
{
    // An unset Guarda permits the action. Adding passes true and the two removals pass false, so
    // an inactive product can still lose applications.
    if (Guarda && !Guarda(true))
        return;
    Janelas::AbreModal(s("TFrmAddAplicacao"), m_p, this, {{"iCodPK", m_iCodEst}, {"bKit", false}});
    // Reloaded however the window was closed, because its outcome is not looked at here.
    Carrega(m_iCodEst);
}

void TPainelAplicacaoEspecifica::cxButton53Click()
{
    if (Guarda && !Guarda(false))
        return;
    IMensagens& msg = m_p.Mensagens();
    const int linha = GrdAplicacao->currentIndex().isValid() ? GrdAplicacao->currentIndex().row() : -1;
    if (m_modelo->rowCount() == 0 || linha < 0) {
        msg.Aviso(s("Nenhuma aplicação selecionada para ser removida."), s("AVISO"));
        return;
    }
    if (!msg.Pergunta(s("Deseja remover aplicação selecionada?"), kPergunta))
        return;
    try {
        AplicacoesVeiculo::Remove(m_p, m_modelo->record(linha).value(s("CODAPLICACAO")).toInt());
    } catch (const TErroBanco& e) {
        msg.Erro(e.Mensagem());
        // After a failed delete, neither the reload nor the success notice is reached.
        return;
    }
    Carrega(m_iCodEst);
    msg.Aviso(s("A aplicação foi removida com sucesso."), kAviso);
}

void TPainelAplicacaoEspecifica::btnDelTodasClick()
{
    if (Guarda && !Guarda(false))
        return;
    IMensagens& msg = m_p.Mensagens();
    if (m_modelo->rowCount() == 0) {
        msg.Aviso(s("Nenhuma aplicação selecionada para ser removida."), s("AVISO"));
        return;
    }
    if (!msg.Pergunta(s("Deseja remover as aplicações do produto selecionado?\rEssa operação não pode ser desfeita."), kPergunta))
        return;
    try {
        // Works on the product code, not on the grid's rows; the row count above only decides
        // whether there is anything to ask about.
        AplicacoesVeiculo::RemoveTodas(m_p, m_iCodEst);
    } catch (const TErroBanco& e) {
        msg.Erro(e.Mensagem());
        return;
    }
    Carrega(m_iCodEst);
    msg.Aviso(s("As aplicações foram removidas com sucesso."), kAviso);
}

// ---- "Aplicação Simples" ---------------------------------------------------------------------------

TPainelAplicacaoSimples::TPainelAplicacaoSimples(TDMPrincipal& principal, QWidget* pai) : QWidget(pai), m_p(principal)
{
    PnlAplicacao = cria<QStackedWidget>(this, "PnlAplicacaoSimples");
    PnlAplicacao->addWidget(LstAplicacao = cria<QListWidget>(PnlAplicacao, "LstAplicacaoSimples"));
    PnlAplicacao->addWidget(MemAplicacao = cria<QTextEdit>(PnlAplicacao, "MemAplicacaoSimples"));
    MemAplicacao->setReadOnly(true);
    MemAplicacao->setStyleSheet(s("QTextEdit { background: #f0f0f0; }"));
    PnlAplicacao->setMaximumHeight(fontMetrics().height() * 5);
    (btnAddAplic = cria<QPushButton>(this, "btnAddAplic"))->setText(s("+"));
    btnAddAplic->setAutoDefault(false);
    auto* rotulo = new QVBoxLayout;
    rotulo->addWidget(new QLabel(s("Aplicação Simples"), this));
    rotulo->addWidget(btnAddAplic, 0, Qt::AlignLeft);
    rotulo->addStretch(1);
    auto* lay = new QHBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->addLayout(rotulo);
    lay->addWidget(PnlAplicacao, 1);
    connect(btnAddAplic, &QPushButton::clicked, this, &TPainelAplicacaoSimples::btnAddAplicClick);
    connect(LstAplicacao, &QListWidget::itemDoubleClicked, this, &TPainelAplicacaoSimples::btnAddAplicClick);
    // Mouse events of a QTextEdit arrive at its viewport, so the filter goes there and not on the
    // widget itself.
    MemAplicacao->viewport()->installEventFilter(this);
}

bool TPainelAplicacaoSimples::eventFilter(QObject* alvo, QEvent* e)
{
    if (alvo == MemAplicacao->viewport() && e->type() == QEvent::MouseButtonDblClick) {
        btnAddAplicClick();
        // Consumed, so the text edit does not also select the word under the pointer.
        return true;
    }
    return QWidget::eventFilter(alvo, e);
}

void TPainelAplicacaoSimples::Carrega(int iCodEst)
{
    m_iCodEst = iCodEst;
    // Cleared before the lookup, so that a product without lines, or a database error, does not
    // leave the previous product's lines on show.
    LstAplicacao->clear();
    MemAplicacao->clear();
    // No product (0 or below): the empty text display is shown and no query is made.
    if (iCodEst <= 0) {
        PnlAplicacao->setCurrentWidget(MemAplicacao);
        return;
    }
    try {
        const QList<TextoAplicacao::TLinha> linhas = TextoAplicacao::TLinhas(m_p, false, iCodEst).Lista();
        for (const TextoAplicacao::TLinha& l : linhas)
            LstAplicacao->addItem(l.sDescricao);
        // The first line goes to the text even when the list will be shown; with no lines the text
        // stays empty.
        if (!linhas.isEmpty())
            MemAplicacao->setPlainText(linhas.first().sDescricao);
        // One line shows in full; two or more as the list.
        PnlAplicacao->setCurrentWidget(linhas.size() < 2 ? static_cast<QWidget*>(MemAplicacao) : LstAplicacao);
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem());
    }
}

void TPainelAplicacaoSimples::btnAddAplicClick()
{
    if (Guarda && !Guarda(true))
        return;
    Janelas::AbreModal(s("TFrmAplicacaoProd"), m_p, this, {{"iCodEst", m_iCodEst}, {"iCodKit", -1}, {"bKIT", false}});
    Carrega(m_iCodEst);
}
