/*
 * Lets the user search for a supplier and choose one, which the opener then reads through Escolha.
 * Each change of the search text runs Filtra, which reloads the grid; Enter, a double click, the
 * button and the menu all lead to escolhe, which takes the code of the current row to
 * escolheCodigo. Only there is m_escolha set and the dialog accepted. The user can also open the
 * full register or add a supplier by name alone, and the list is reloaded after either.
 */
#include "suppliers/FrmSelFornec.h"

#include "database/ErroBanco.h"
#include "suppliers/Fornecedores.h"
#include "ui/Cadastro.h"
#include "ui/Controles.h"
#include "context/DMPrincipal.h"
#include "context/Escolha.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmSelFornec);

TFrmSelFornec::TFrmSelFornec(TDMPrincipal& principal, QWidget* parent) : QDialog(parent), m_p(principal)
{
    setWindowTitle(s("SELECIONAR FORNECEDOR"));
    // The object must outlive its closing, since the choice is kept in m_escolha and read from it
    // by Escolha.
    setAttribute(Qt::WA_DeleteOnClose, false);
    m_p.LigaPrevineFormHide(this);
    auto* lay = new QVBoxLayout(this);
    auto* linha = new QHBoxLayout;
    linha->addWidget(new QLabel(s("Razão Social, fantasia ou CNPJ:"), this));
    EdtPesquisa = cria<QLineEdit>(this, "EdtPesquisa");
    linha->addWidget(EdtPesquisa, 1);
    RdbTem = cria<QRadioButton>(this, "RdbTem");
    RdbTem->setText(s("Tem"));
    RdbTem->setChecked(true);
    RdbComeca = cria<QRadioButton>(this, "RdbComeca");
    RdbComeca->setText(s("Começa com"));
    linha->addWidget(RdbTem);
    linha->addWidget(RdbComeca);
    lay->addLayout(linha);
    DBGridFornec = cria<QTableView>(this, "DBGridFornec");
    DBGridFornec->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGridFornec->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGridFornec->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGridFornec->verticalHeader()->hide();
    DBGridFornec->horizontalHeader()->setStretchLastSection(true);
    DBGridFornec->setContextMenuPolicy(Qt::CustomContextMenu);
    // The grid's key presses pass through eventFilter, where Enter becomes a choice.
    DBGridFornec->installEventFilter(this);
    QryFornec = new QSqlQueryModel(this);
    QryFornec->setObjectName(QStringLiteral("QryFornec"));
    DBGridFornec->setModel(QryFornec);
    lay->addWidget(DBGridFornec, 1);
    LblDica = cria<QLabel>(this, "LblDica");
    LblDica->setText(s("- Duplo clique ou ENTER sobre um fornecedor para seleciona-lo.\r\n- Botão direito do mouse para "
                       "atualizar dados cadastrais"));
    lay->addWidget(LblDica);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    // Neither is the dialog's default: Enter in the search goes to the list, and Enter there
    // chooses; it must not also open the quick registration.
    BtnCadastrar = CriaBotao(this, "BtnCadastrar", s("Cadastrar"));
    BtnSelecionar = CriaBotao(this, "BtnSelecionar", s("Selecionar"));
    botoes->addWidget(BtnCadastrar);
    botoes->addWidget(BtnSelecionar);
    lay->addLayout(botoes);
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Selecionar1 = PopupMenu1->addAction(s("Selecionar"));
    Selecionar1->setObjectName(QStringLiteral("Selecionar1"));
    AbrirCadastro1 = PopupMenu1->addAction(s("Abrir Cadastro"));
    AbrirCadastro1->setObjectName(QStringLiteral("AbrirCadastro1"));
    resize(820, 480);

    // Cancelling gives an empty text, the same as confirming a blank one, and BtnCadastrarClick
    // stops on both. The question is held in a function object, so it can be replaced without
    // touching that method.
    PedeRazaoSocial = [this] {
        bool ok = false;
        const QString t = QInputDialog::getText(this, s("Razão social"), s("Cadastrar fornecedor rapidamente"),
                                                QLineEdit::Normal, QString(), &ok);
        return ok ? t : QString();
    };
    connect(EdtPesquisa, &QLineEdit::textEdited, this, [this](const QString& t) {
        // Typed text is kept in capitals, the cursor where it was.
        if (t != t.toUpper()) {
            // setText sends the cursor to the end, so its place is saved first; otherwise a letter
            // typed in the middle of a word would throw the user to the end. setText does not emit
            // textEdited, so this handler does not call itself.
            const int pos = EdtPesquisa->cursorPosition();
            EdtPesquisa->setText(t.toUpper());
            EdtPesquisa->setCursorPosition(pos);
        }
    });
    connect(EdtPesquisa, &QLineEdit::textChanged, this, &TFrmSelFornec::Filtra);
    connect(EdtPesquisa, &QLineEdit::returnPressed, this, [this] { DBGridFornec->setFocus(); });
    connect(DBGridFornec, &QAbstractItemView::doubleClicked, this, &TFrmSelFornec::DBGridFornecDblClick);
    // For a scrolling view the position comes in the viewport's coordinates, so the viewport does
    // the mapping, not the table.
    connect(DBGridFornec, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu1->popup(DBGridFornec->viewport()->mapToGlobal(p)); });
    connect(BtnSelecionar, &QPushButton::clicked, this, &TFrmSelFornec::BtnSelecionarClick);
    connect(Selecionar1, &QAction::triggered, this, &TFrmSelFornec::BtnSelecionarClick);
    connect(AbrirCadastro1, &QAction::triggered, this, &TFrmSelFornec::AbrirCadastroClick);
    connect(BtnCadastrar, &QPushButton::clicked, this, &TFrmSelFornec::BtnCadastrarClick);
}

void TFrmSelFornec::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // The first load waits for the showing, so that a value given to iCodNaoMostra after
    // construction still counts.
    Filtra();
    // One second later the window is brought to the front again. Having this as the context drops
    // the call if the dialog is destroyed before then.
    QTimer::singleShot(1000, this, [this] {
        raise();
        activateWindow();
    });
}

bool TFrmSelFornec::eventFilter(QObject* o, QEvent* e)
{
    if (o == DBGridFornec && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            escolhe();
            // The key ends here; passed on, it could also reach the grid or the dialog's own
            // handling of Enter.
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

void TFrmSelFornec::Filtra()
{
    TentaCadastro(m_p, [&] {
        QVariantMap parametros;
        // SqlPesquisa returns the text of the query and fills parametros with its values. The keys
        // come without the colon, which is put in front when binding.
        const QString sql = TFornecedores::SqlPesquisa(EdtPesquisa->text(), RdbComeca->isChecked(), iCodNaoMostra, parametros);
        QSqlQuery q(m_p.DBAUTO());
        q.prepare(sql);
        for (auto it = parametros.cbegin(); it != parametros.cend(); ++it)
            q.bindValue(QLatin1Char(':') + it.key(), it.value());
        Executa(q);
        QryFornec->setQuery(std::move(q));
        while (QryFornec->canFetchMore())
            QryFornec->fetchMore();
        const QStringList t = {s("Código"), s("Razão Social"), s("Fantasia"), s("UF"), s("Cidade"), s("CNPJ")};
        for (int i = 0; i < t.size(); ++i)
            QryFornec->setHeaderData(i, Qt::Horizontal, t.at(i));
        // The code is hidden but stays in the model, where escolhe and AbrirCadastroClick read it
        // from column 0. The current cell is therefore set in column 1, the first one visible.
        DBGridFornec->hideColumn(0);
        if (QryFornec->rowCount() > 0)
            DBGridFornec->setCurrentIndex(QryFornec->index(0, 1));
        else
            m_p.Mensagens().Aviso(s("Não foi encontrado nenhum fornecedor."), QStringLiteral("Aviso"));
    });
}

// False means only that the grid is empty. True means a row was tried, not that the dialog closed:
// escolheCodigo may still find no supplier. Without a current row the first one is taken.
bool TFrmSelFornec::escolhe()
{
    const QModelIndex i = DBGridFornec->currentIndex();
    if (QryFornec->rowCount() == 0)
        return false;
    const int linha = i.isValid() ? i.row() : 0;
    escolheCodigo(QryFornec->index(linha, 0).data().toInt());
    return true;
}

void TFrmSelFornec::escolheCodigo(int iCodFor)
{
    std::optional<TFornecedorEscolhido> f;
    TentaCadastro(m_p, [&] { f = TFornecedores(m_p).Seleciona(iCodFor); });
    // When the supplier cannot be read, the dialog stays open and m_escolha keeps what it had, so
    // Escolha does not return a half-made choice.
    if (!f)
        return;
    m_escolha = f;
    accept();
}

QVariant TFrmSelFornec::Escolha() const
{
    return Janelas::Variante(m_escolha);
}

void TFrmSelFornec::BtnSelecionarClick()
{
    if (!escolhe())
        m_p.Mensagens().Aviso(s("Nenhum fornecedor na grade para ser selecionado."), QStringLiteral("Aviso"));
}

void TFrmSelFornec::DBGridFornecDblClick()
{
    escolhe();
}

void TFrmSelFornec::AbrirCadastroClick()
{
    // An empty grid brings a notice, but the register opens all the same with code 0, meaning no
    // supplier in particular.
    int cod = 0;
    if (QryFornec->rowCount() == 0) {
        m_p.Mensagens().Aviso(s("Nenhum fornecedor na grade para ser alterado."), QStringLiteral("Aviso"));
    } else {
        const QModelIndex i = DBGridFornec->currentIndex();
        cod = QryFornec->index(i.isValid() ? i.row() : 0, 0).data().toInt();
    }
    Janelas::AbreModal(QStringLiteral("TFrmCadFornec"), m_p, this, {{"iCodSelFor", cod}});
    // The register may have changed names or added suppliers, so the list is read again; this puts
    // the current row back on the first.
    Filtra();
}

void TFrmSelFornec::BtnCadastrarClick()
{
    const QString nome = PedeRazaoSocial ? PedeRazaoSocial().toUpper() : QString();
    if (nome.trimmed().isEmpty())
        return;
    int cod = 0;
    TentaCadastro(m_p, [&] {
        QString erro;
        // The name is cut to 150 characters: one of 160 loses its last 10. Only the code and the
        // name are written; the rest is left to the full register. cod stays 0 if the insertion
        // throws.
        cod = m_p.InsereIncrementa(QStringLiteral("TAB_CAD_FOR"), QStringLiteral("CM_COD_FOR"),
                                   QStringLiteral("INSERT INTO TAB_CAD_FOR (CM_COD_FOR, CM_RAZ_SOC) VALUES (:CHAVE, :NOME)"),
                                   {{QStringLiteral("NOME"), nome.left(150)}}, &erro);
    });
    Filtra();
    if (cod <= 0)
        return;
    if (!m_p.Mensagens().Pergunta(s("Deseja seleciona o fornecedor que acabou de ser cadastrado?"), QStringLiteral("Pergunta")))
        return;
    // The new supplier is chosen by its code and not through the grid, because the search text
    // still in force may leave it out of the list.
    escolheCodigo(cod);
}
