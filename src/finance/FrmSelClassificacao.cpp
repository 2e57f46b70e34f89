/*
 * Lists one kind of finance classification, narrows it by a search text and ends with a row picked
 * or just created. The public fields start from the definition of the kind, may be changed by the
 * opener, and are copied back into Logica by LeCampos before a list, a register or a quick create
 * uses them. Filtra is the one path that fills the grid. The subclasses give the kind and the
 * register to open, and the description picker adds its category line.
 */
#include "finance/FrmSelClassificacao.h"

#include "finance/ModeloClassificacao.h"
#include "ui/Cadastro.h"
#include "ui/Controles.h"
#include "context/DMPrincipal.h"
#include "ui/Editores.h"
#include "context/Janelas.h"
#include "core/Utf8.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmSelCateg);
REGISTRA_JANELA(TFrmSelDescr);
REGISTRA_JANELA(TFrmSelOrigem);

TFrmSelClassificacao::TFrmSelClassificacao(TDMPrincipal& principal, TTipoClassificacao tipo, const QString& sCaption,
                                           QWidget* parent)
    : QDialog(parent), Logica(principal, DefClassificacao(tipo, 0)), m_p(principal)
{
    setWindowTitle(sCaption);
    m_p.LigaPrevineFormHide(this);
    // Copies the usual values out to the properties, so that an opener that sets none of them gets
    // them back unchanged through LeCampos. A field added to one side has to be added to the
    // other.
    const TDefClassificacao& def = Logica.Def();
    sTabela = def.sTabela;
    sCampoCod = def.sCampoCod;
    sCampo = def.sCampo;
    sTitulo = def.sTitulo;
    sSufixo = def.sSufixo;

    EdtPesquisa = cria<QLineEdit>(this, "EdtPesquisa");
    EdtPesquisa->setValidator(new TValidadorMaiusculas(EdtPesquisa));
    Modelo = new TModeloClassificacao(sTitulo, this);
    GrdLista = cria<TGradeClassificacao>(this, "GrdLista");
    GrdLista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GrdLista->setModel(Modelo);
    GrdLista->installEventFilter(this);
    BtnCadastro = cria<QPushButton>(this, "BtnCadastro");
    BtnCadastro->setText(s("Cadastro"));
    BtnNova = cria<QPushButton>(this, "BtnNova");
    BtnNova->setText(s("Nova"));
    BtnSelecionar = cria<QPushButton>(this, "BtnSelecionar");
    BtnSelecionar->setText(s("Selecionar"));
    // Enter in the search box also reaches the dialog, which would press an auto-default button;
    // the search would then run one of these as well.
    for (QPushButton* b : {BtnCadastro, BtnNova, BtnSelecionar})
        b->setAutoDefault(false);

    // Row 0 stays free here, and an unused grid row takes no height; TFrmSelDescr puts its
    // category there.
    m_campos = new QGridLayout;
    m_campos->addWidget(new QLabel(s("Pesquisar:"), this), 1, 0);
    m_campos->addWidget(EdtPesquisa, 1, 1);
    m_campos->setColumnStretch(1, 1);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(BtnCadastro);
    botoes->addWidget(BtnNova);
    botoes->addStretch();
    botoes->addWidget(BtnSelecionar);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(m_campos);
    lay->addWidget(GrdLista, 1);
    lay->addLayout(botoes);
    resize(640, 480);

    // A replaceable function, so the quick create can be run without the dialog box. It returns
    // false on cancel, which an empty text alone could not tell apart.
    PedeTexto = [this](const QString& sPergunta, QString& sTexto) {
        bool ok = false;
        sTexto = QInputDialog::getText(this, sPergunta, sPergunta, QLineEdit::Normal, QString(), &ok);
        return ok;
    };
    // The focus moves only when something was found, so a second Enter chooses the first row. With
    // no rows it stays in the box for another search.
    connect(EdtPesquisa, &QLineEdit::returnPressed, this, [this] {
        Filtra();
        if (Modelo->rowCount() > 0)
            GrdLista->setFocus();
    });
    connect(GrdLista, &QAbstractItemView::doubleClicked, this, &TFrmSelClassificacao::BtnSelecionarClick);
    connect(BtnSelecionar, &QPushButton::clicked, this, &TFrmSelClassificacao::BtnSelecionarClick);
    connect(BtnCadastro, &QPushButton::clicked, this, &TFrmSelClassificacao::BtnCadastroClick);
    connect(BtnNova, &QPushButton::clicked, this, &TFrmSelClassificacao::BtnNovaClick);
}

void TFrmSelClassificacao::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_mostrada)
        return;
    // The first list waits for the show because the opener sets the properties after construction.
    m_mostrada = true;
    // An expense names its party "Destino": the origin picker it opens says so in its caption too.
    if (Logica.Def().tipo == TTipoClassificacao::Origem)
        setWindowTitle(sTitulo == QLatin1String("Destino") ? s("SELECIONAR DESTINO") : s("SELECIONAR ORIGEM"));
    Filtra();
    EdtPesquisa->setFocus();
}

// Copies the fields into the definition Logica works with. Virtual, so that Filtra and the two
// register buttons also bring in what a subclass adds.
void TFrmSelClassificacao::LeCampos()
{
    TDefClassificacao& d = Logica.Def();
    d.sTabela = sTabela;
    d.sCampoCod = sCampoCod;
    d.sCampo = sCampo;
    d.sTitulo = sTitulo;
    d.sSufixo = sSufixo;
    d.sCamposInsert = sCamposInsert;
    d.sValoresInsert = sValoresInsert;
    d.iTipoConta = iTipoConta;
}

void TFrmSelClassificacao::Filtra()
{
    LeCampos();
    // The title may have been replaced by the opener after the model was made, so the column
    // heading is renewed with each list.
    Modelo->DefineTitulo(sTitulo);
    QList<TClassificacaoFin::TItem> linhas;
    // If the read fails, linhas stays empty and the grid is cleared rather than left showing the
    // rows of an earlier search.
    TentaCadastro(m_p, [&] { linhas = Logica.Filtra(EdtPesquisa->text()); });
    Modelo->DefineLinhas(linhas);
    if (!linhas.isEmpty())
        GrdLista->setCurrentIndex(Modelo->index(0, 0));
}

void TFrmSelClassificacao::BtnSelecionarClick()
{
    const QModelIndex atual = GrdLista->currentIndex();
    // Without a current row the first one is taken: 0 in a list of three, -1 in an empty one.
    // Seleciona decides whether the item will do.
    const TClassificacaoFin::TItem* item = Modelo->Item(atual.isValid() ? atual.row() : (Modelo->rowCount() > 0 ? 0 : -1));
    if (Logica.Seleciona(item))
        accept();
}

void TFrmSelClassificacao::BtnCadastroClick()
{
    LeCampos();
    if (!Logica.PodeCadastrar())
        return;
    AbreCadastro();
    // The register may have added, renamed or removed rows, so the list is read again with the
    // same search text.
    Filtra();
}

void TFrmSelClassificacao::BtnNovaClick()
{
    LeCampos();
    if (!Logica.PodeCadastrar())
        return;
    QString texto;
    // A blank text counts as a cancel. The trim is only for this test: the text goes to CriaRapido
    // as it was typed.
    if (!PedeTexto || !PedeTexto(Logica.PerguntaNova(), texto) || texto.trimmed().isEmpty())
        return;
    // Starts at -1, so a call that fails before returning a code does nothing below. A code such
    // as 12 closes the window as a choice; 0 keeps it open and lists again.
    int iCod = -1;
    TentaCadastro(m_p, [&] { iCod = Logica.CriaRapido(texto); });
    if (iCod > 0) {
        accept();
        return;
    }
    if (iCod == 0) {
        // The old search text could hide the row the user is after, so it is cleared before
        // listing.
        EdtPesquisa->clear();
        Filtra();
    }
}

// Does nothing by default; a picker with a register overrides it.
void TFrmSelClassificacao::AbreCadastro() {}

bool TFrmSelClassificacao::eventFilter(QObject* o, QEvent* e)
{
    if (o == GrdLista && e->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(e)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            BtnSelecionarClick();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

// ---- the three pickers -----------------------------------------------------------------------

TFrmSelCateg::TFrmSelCateg(TDMPrincipal& principal, QWidget* parent)
    : TFrmSelClassificacao(principal, TTipoClassificacao::Categoria, s("SELECIONAR CATEGORIA"), parent)
{
    setObjectName(QStringLiteral("FrmSelCateg"));
}

void TFrmSelCateg::AbreCadastro()
{
    Janelas::AbreModal(QStringLiteral("TFrmCadCategCta"), m_p, this, {{"iCodTipoCta", iTipoConta}});
}

TFrmSelDescr::TFrmSelDescr(TDMPrincipal& principal, QWidget* parent)
    : TFrmSelClassificacao(principal, TTipoClassificacao::Descricao, s("SELECIONAR DESCRIÇÃO"), parent)
{
    setObjectName(QStringLiteral("FrmSelDescr"));
    EdtCategoria = cria<QLineEdit>(this, "EdtCategoria");
    EdtCategoria->setReadOnly(true);
    // Keeps the tab key and a click from stopping at a box that only shows a name.
    EdtCategoria->setFocusPolicy(Qt::NoFocus);
    m_campos->addWidget(new QLabel(s("CATEGORIA:"), this), 0, 0);
    m_campos->addWidget(EdtCategoria, 0, 1);
}

// Runs before each list, so the category's name is also read again after its register closes. The
// base part goes first, then the category code, which has to be in the definition before
// NomeCategoria is asked.
void TFrmSelDescr::LeCampos()
{
    TFrmSelClassificacao::LeCampos();
    Logica.Def().iCodCateg = iCodCateg;
    QString nome;
    TentaCadastro(m_p, [&] { nome = Logica.NomeCategoria(); });
    EdtCategoria->setText(nome);
}

void TFrmSelDescr::AbreCadastro()
{
    // Passes the category as well as the kind, so the register opens on the same pair the list is
    // showing.
    Janelas::AbreModal(QStringLiteral("TFrmNovoCadDescrCta"), m_p, this,
                       {{"iCodTipoCta", iTipoConta}, {"iCodCateg", iCodCateg}});
}

TFrmSelOrigem::TFrmSelOrigem(TDMPrincipal& principal, QWidget* parent)
    : TFrmSelClassificacao(principal, TTipoClassificacao::Origem, s("SELECIONAR ORIGEM"), parent)
{
    setObjectName(QStringLiteral("FrmSelOrigem"));
}

void TFrmSelOrigem::AbreCadastro()
{
    Janelas::AbreModal(QStringLiteral("TFrmCadOrigem"), m_p, this, {{"iCodTipoCta", iTipoConta}});
}
