/*
 * Searches suppliers by the typed text and lets the user pick one row. A change of the text runs a
 * new statement from TFornecedores and puts its result in the grid, with the first row current. A
 * pick passes the supplier code of the current row to TFornecedores::Seleciona, and the dialog
 * closes with OK when that returns true.
 */
#include "products/FrmSelFornec.h"

#include "database/ErroBanco.h"
#include "products/Fornecedores.h"
#include "shell/Cadastro.h"
#include "shell/Controles.h"
#include "shell/DMPrincipal.h"
#include "shell/Janelas.h"
#include "shell/Mensagens.h"
#include "shell/Utf8.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QTableView>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmSelFornec);

namespace {
} // namespace

TFrmSelFornec::TFrmSelFornec(TDMPrincipal& principal, QWidget* parent) : QDialog(parent), m_p(principal)
{
    setWindowTitle(s("SELECIONAR FORNECEDOR"));
    // Closing leaves the object alive; its creator or parent disposes of it.
    setAttribute(Qt::WA_DeleteOnClose, false);
    m_p.LigaPrevineFormHide(this);
    auto* lay = new QVBoxLayout(this);
    auto* linha = new QHBoxLayout;
    linha->addWidget(new QLabel(s("Pesquisar por nome"), this));
    EdtPesquisa = cria<QLineEdit>(this, "EdtPesquisa");
    linha->addWidget(EdtPesquisa, 1);
    lay->addLayout(linha);
    DBGridFornec = cria<QTableView>(this, "DBGridFornec");
    DBGridFornec->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGridFornec->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGridFornec->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGridFornec->verticalHeader()->hide();
    DBGridFornec->horizontalHeader()->setStretchLastSection(true);
    QryFornec = new QSqlQueryModel(this);
    QryFornec->setObjectName(QStringLiteral("QryFornec"));
    DBGridFornec->setModel(QryFornec);
    lay->addWidget(DBGridFornec, 1);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    BtnSelecionar = cria<QPushButton>(this, "BtnSelecionar");
    BtnSelecionar->setText(s("Selecionar"));
    BtnCancelar = cria<QPushButton>(this, "BtnCancelar");
    BtnCancelar->setText(s("Cancelar"));
    botoes->addWidget(BtnSelecionar);
    botoes->addWidget(BtnCancelar);
    lay->addLayout(botoes);
    resize(720, 480);

    connect(EdtPesquisa, &QLineEdit::textChanged, this, &TFrmSelFornec::EdtPesquisaChange);
    // Enter moves the focus to the results, where the arrow keys can change the row.
    connect(EdtPesquisa, &QLineEdit::returnPressed, this, [this] { DBGridFornec->setFocus(); });
    connect(DBGridFornec, &QAbstractItemView::doubleClicked, this, &TFrmSelFornec::DBGridFornecDblClick);
    connect(BtnSelecionar, &QPushButton::clicked, this, &TFrmSelFornec::BtnSelecionarClick);
    connect(BtnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    // textChanged has not fired yet, so the first search, with an empty text, is started by hand.
    EdtPesquisaChange();
}

// Runs synchronously for each change of the text, so typing three letters makes three queries.
void TFrmSelFornec::EdtPesquisaChange()
{
    TentaCadastro(m_p, [&] {
        QVariantMap parametros;
        const QString sql = TFornecedores::SqlPesquisa(EdtPesquisa->text(), parametros);
        QSqlQuery q(m_p.DBAUTO());
        q.prepare(sql);
        // The map's keys carry no colon: a key "nome" would be bound as ":nome".
        for (auto it = parametros.cbegin(); it != parametros.cend(); ++it)
            q.bindValue(QLatin1Char(':') + it.key(), it.value());
        Executa(q);
        // The model takes over the executed query, which keeps supplying its rows; q must not be
        // used after the move.
        QryFornec->setQuery(std::move(q));
        // Headings go by position, and column 0 has to stay the supplier code because
        // BtnSelecionarClick reads it there.
        const QStringList t = {s("Código"), s("Razão Social"), s("Nome Fantasia"), s("CNPJ"), s("Cidade")};
        for (int i = 0; i < t.size(); ++i)
            QryFornec->setHeaderData(i, Qt::Horizontal, t.at(i));
        // Makes a row current at once, so "Selecionar" works without a click in the grid. An empty
        // result is left to the check in BtnSelecionarClick.
        if (QryFornec->rowCount() > 0)
            DBGridFornec->setCurrentIndex(QryFornec->index(0, 1));
    });
}

void TFrmSelFornec::BtnSelecionarClick()
{
    const QModelIndex i = DBGridFornec->currentIndex();
    if (!i.isValid() || QryFornec->rowCount() == 0) {
        m_p.Mensagens().Aviso(s("Nenhum fornecedor selecionado."), QStringLiteral("Aviso"));
        return;
    }
    // Stays false unless Seleciona returns true, which keeps the dialog open for another try.
    bool ok = false;
    // Reads column 0 whichever cell is current: with the city in row 3 current, the code comes
    // from index(3, 0).
    TentaCadastro(m_p, [&] { ok = TFornecedores(m_p).Seleciona(QryFornec->index(i.row(), 0).data().toInt()); });
    if (ok)
        accept();
}

void TFrmSelFornec::DBGridFornecDblClick()
{
    BtnSelecionarClick();
}
