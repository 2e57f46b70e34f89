/*
 * Edits one label model and the fields printed on it, while TCadModEtqArgox holds the data and
 * decides what may be saved. The controls of the model write into Modelo and call Edita(); the
 * logic's signals come back to mostraModelo and ajustaBotoes. While mostraModelo fills the
 * controls, m_mostrando keeps that filling from counting as typing. The model is opened at the
 * first show, so iCodModEtq must be set before then, and it is read back from the logic after
 * opening, saving, importing and closing. The grid and the register of fields keep each other on
 * the same row.
 */
#include "products/FrmCadModEtqArgox.h"

#include "products/CadModEtqArgox.h"
#include "core/Utf8.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "ui/Cadastro.h"
#include "ui/Controles.h"
#include "ui/DelegadosGrade.h"
#include "ui/FrmCadastro.h"
#include "ui/Grades.h"

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmCadModEtqArgox);

namespace {

// A box of whole millimetres (or labels) that takes what a user may type wrong, so the save's
// own notices tell what is wrong with it.
QSpinBox* caixaNumeroCadModEtqArgox(QWidget* pai, const char* nome)
{
    auto* c = cria<QSpinBox>(pai, nome);
    // A QSpinBox starts with the range 0 to 99, which would show a stored 150 as 99. Negative
    // numbers have to get in as well, or the save could not refuse them.
    c->setRange(-9999, 99999);
    c->setAlignment(Qt::AlignRight);
    return c;
}

// Adding the box to this layout makes the wrapper its parent, but the pointer kept by the form
// stays good. The margins are zero so that the row lines up with those that have no unit.
QWidget* comMmCadModEtqArgox(QWidget* pai, QSpinBox* caixa)
{
    auto* w = new QWidget(pai);
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(caixa);
    h->addWidget(new QLabel(QStringLiteral("mm"), w));
    h->addStretch(1);
    return w;
}

} // namespace

// The logic is created before any control, as the constructor already reads the fields' register,
// the bar code types and the product fields from it.
TFrmCadModEtqArgox::TFrmCadModEtqArgox(TDMPrincipal& principal, QWidget* parent)
    : QDialog(parent), m_p(principal), m_logica(std::make_unique<TCadModEtqArgox>(principal))
{
    setObjectName(QStringLiteral("FrmCadModEtqArgox"));
    setWindowTitle(QStringLiteral("CADASTRO DE MODELO DE ETIQUETA ARGOX"));

    // ---- DADOS DO MODELO ----
    GrpDadosModelo = new QGroupBox(QStringLiteral("DADOS DO MODELO"), this);
    GrpDadosModelo->setObjectName(QStringLiteral("GrpDadosModelo"));
    EdtDescricao = cria<QLineEdit>(GrpDadosModelo, "EdtDescricao");
    EdtDescricao->setPlaceholderText(s("<Para facilitar a seleção - Ex: PADRAO>"));
    LimitaPelaColuna(EdtDescricao, m_p.DBAUTO(), QStringLiteral("TAB_MOD_ETQ_ARGOX"), QStringLiteral("CM_NOME_MOD"), 50);
    // textEdited comes only from the user's typing, so the setText below does not call this again.
    // setText sends the cursor to the end, hence the position kept: an "a" typed after the P of
    // "PDRAO" gives "PaDRAO" with the cursor at 2, and it is still at 2 in "PADRAO".
    connect(EdtDescricao, &QLineEdit::textEdited, this, [this](const QString& t) {
        const QString m = t.toUpper();
        if (m != t) {
            const int pos = EdtDescricao->cursorPosition();
            EdtDescricao->setText(m);
            EdtDescricao->setCursorPosition(pos);
        }
        if (m_mostrando)
            return;
        m_logica->Modelo.sNome = m;
        m_logica->Edita();
    });
    EdtQtdLinha = caixaNumeroCadModEtqArgox(GrpDadosModelo, "EdtQtdLinha");
    EdtDistancia = caixaNumeroCadModEtqArgox(GrpDadosModelo, "EdtDistancia");
    EdtMargem = caixaNumeroCadModEtqArgox(GrpDadosModelo, "EdtMargem");
    EdtLargura = caixaNumeroCadModEtqArgox(GrpDadosModelo, "EdtLargura");
    EdtAltura = caixaNumeroCadModEtqArgox(GrpDadosModelo, "EdtAltura");
    EdtDistVertical = caixaNumeroCadModEtqArgox(GrpDadosModelo, "EdtDistVertical");
    ligaNumero(EdtQtdLinha, &Argox::TModelo::iQtdLinha);
    ligaNumero(EdtDistancia, &Argox::TModelo::iDistanciaEntre);
    ligaNumero(EdtMargem, &Argox::TModelo::iMargem);
    ligaNumero(EdtLargura, &Argox::TModelo::iLargura);
    ligaNumero(EdtAltura, &Argox::TModelo::iAltura);
    ligaNumero(EdtDistVertical, &Argox::TModelo::iDistVertical);

    GrpPPLA = new QGroupBox(QStringLiteral("APENAS PARA PPLA"), GrpDadosModelo);
    GrpPPLA->setObjectName(QStringLiteral("GrpPPLA"));
    CmbLarguraPixel = cria<QComboBox>(GrpPPLA, "CmbLarguraPixel");
    CmbLarguraPixel->addItems({QStringLiteral("1"), QStringLiteral("2")});
    CmbAlturaPixel = cria<QComboBox>(GrpPPLA, "CmbAlturaPixel");
    CmbAlturaPixel->addItems({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    // Connected only after the items are in: the first item added to an empty combo moves its
    // index from -1 to 0, which would count as an edit. The model keeps the number shown, not the
    // index, so index 1 is stored as 2. Index -1 means nothing is chosen and leaves the model as
    // it is.
    for (QComboBox* c : {CmbLarguraPixel, CmbAlturaPixel})
        connect(c, &QComboBox::currentIndexChanged, this, [this, c](int i) {
            if (m_mostrando || i < 0)
                return;
            (c == CmbLarguraPixel ? m_logica->Modelo.iLarguraPixel : m_logica->Modelo.iAlturaPixel) = i + 1;
            m_logica->Edita();
        });
    auto* formPPLA = new QFormLayout(GrpPPLA);
    formPPLA->addRow(QStringLiteral("Largura pixel"), CmbLarguraPixel);
    formPPLA->addRow(QStringLiteral("Altura pixel"), CmbAlturaPixel);

    BtnSalvar = CriaBotao(GrpDadosModelo, "BtnSalvar", QStringLiteral("Salvar"));
    BtnCancelar = CriaBotao(GrpDadosModelo, "BtnCancelar", QStringLiteral("Cancelar"));
    connect(BtnSalvar, &QPushButton::clicked, this, &TFrmCadModEtqArgox::BtnSalvarClick);
    connect(BtnCancelar, &QPushButton::clicked, this, &TFrmCadModEtqArgox::BtnCancelarClick);

    auto* form = new QFormLayout;
    form->addRow(s("Descrição"), EdtDescricao);
    form->addRow(s("Etiquetas por linha"), EdtQtdLinha);
    form->addRow(s("Espaço horizontal entre etiquetas"), comMmCadModEtqArgox(GrpDadosModelo, EdtDistancia));
    form->addRow(s("Margem"), comMmCadModEtqArgox(GrpDadosModelo, EdtMargem));
    auto* form2 = new QFormLayout;
    form2->addRow(s("Largura da etiqueta"), comMmCadModEtqArgox(GrpDadosModelo, EdtLargura));
    form2->addRow(s("Altura da etiqueta"), comMmCadModEtqArgox(GrpDadosModelo, EdtAltura));
    form2->addRow(s("Espaço vertical entre etiquetas"), comMmCadModEtqArgox(GrpDadosModelo, EdtDistVertical));
    auto* colunas = new QHBoxLayout;
    colunas->addLayout(form, 1);
    colunas->addLayout(form2, 1);
    colunas->addWidget(GrpPPLA);
    auto* botoesModelo = new QHBoxLayout;
    botoesModelo->addStretch(1);
    botoesModelo->addWidget(BtnSalvar);
    botoesModelo->addWidget(BtnCancelar);
    auto* layModelo = new QVBoxLayout(GrpDadosModelo);
    layModelo->addLayout(colunas);
    layModelo->addLayout(botoesModelo);

    // ---- CAMPOS DO MODELO ----
    GrpCampos = new QGroupBox(QStringLiteral("CAMPOS DO MODELO"), this);
    GrpCampos->setObjectName(QStringLiteral("GrpCampos"));
    TCadastro& campos = m_logica->Campos();
    // The order of the columns matters: the grouped header below finds them by position, counted
    // from 0. Posição covers 3 and 4, Escala 5 and 6, Cod. Barras 8 to 10, so a column put in or
    // moved here needs those numbers changed too. The delegates are found by column name and
    // follow by themselves.
    m_modeloCampos = new TModeloCadastro(campos,
                                         {{QStringLiteral("CM_DESCRICAO"), s("Descrição")},
                                          {QStringLiteral("CM_QTD_LETRAS"), s("Caracteres")},
                                          {QStringLiteral("CM_FONTE"), s("Fonte")},
                                          {QStringLiteral("CM_POS_HORIZONTAL"), s("Horizontal")},
                                          {QStringLiteral("CM_POS_VERTICAL"), s("Vertical")},
                                          {QStringLiteral("CM_ESCALA_HORIZONTAL"), s("Horizontal")},
                                          {QStringLiteral("CM_ESCALA_VERTICAL"), s("Vertical")},
                                          {QStringLiteral("CM_ORIENTACAO"), s("Girar")},
                                          {QStringLiteral("CM_COD_TIPO_BARRAS_ARGOX"), s("Tipo")},
                                          {QStringLiteral("CM_ALTURA_BARRAS"), s("Altura")},
                                          {QStringLiteral("CM_ESTILO_BARRAS"), s("Estilo")},
                                          {QStringLiteral("CM_POS_INI"), s("Descrição ou Aplicação\nPosição Inicial")}},
                                         this);
    GradeCampos = new TGradeCadastro(GrpCampos);
    GradeCampos->setObjectName(QStringLiteral("GradeCampos"));
    GradeCampos->setHorizontalHeader(new TCabecalhoGrupos(
        {{3, 2, s("Posição")}, {5, 2, s("Escala")}, {8, 3, s("Cod. Barras")}}, GradeCampos));
    // Must come before selectionModel() is connected further down, since setModel gives the view a
    // new selection model and a connection to the old one would be lost.
    GradeCampos->setModel(m_modeloCampos);
    // Serves the columns that get no delegate of their own; one set for a column takes precedence
    // over it. The view does not own its delegates, so the grid is made their parent to have them
    // freed.
    GradeCampos->setItemDelegate(new TDelegadoCadastro(m_p, campos, GradeCampos));
    auto* fonte = new TDelegadoEscolhaGrade(GradeCampos);
    QList<TItemEscolha> fontes;
    for (int i = 1; i <= 5; ++i)
        fontes << TItemEscolha{i, QString::number(i), {}};
    fonte->DefineItens(fontes);
    GradeCampos->setItemDelegateForColumn(m_modeloCampos->ColunaDe(QStringLiteral("CM_FONTE")), fonte);
    auto* girar = new TDelegadoEscolhaGrade(GradeCampos);
    // The column holds the number of quarter turns and the grid shows the degrees: 3 is shown as
    // 270º.
    girar->DefineItens({{0, s("0º"), {}}, {1, s("90º"), {}}, {2, s("180º"), {}}, {3, s("270º"), {}}});
    GradeCampos->setItemDelegateForColumn(m_modeloCampos->ColunaDe(QStringLiteral("CM_ORIENTACAO")), girar);
    auto* tipo = new TDelegadoEscolhaGrade(GradeCampos);
    // -1 stands for a field without bar code and comes ahead of the types the logic supplies.
    QList<TItemEscolha> tipos{{-1, s("Não gerar"), {}}};
    for (const Argox::TTipoBarras& t : m_logica->TiposBarras())
        tipos << TItemEscolha{t.iCod, t.sSigla, {}};
    tipo->DefineItens(tipos);
    GradeCampos->setItemDelegateForColumn(m_modeloCampos->ColunaDe(QStringLiteral("CM_COD_TIPO_BARRAS_ARGOX")), tipo);
    auto* estilo = new TDelegadoEscolhaGrade(GradeCampos);
    estilo->DefineTextos({Argox::kSemTexto, Argox::kComTexto});
    GradeCampos->setItemDelegateForColumn(m_modeloCampos->ColunaDe(QStringLiteral("CM_ESTILO_BARRAS")), estilo);
    LarguraPelosTitulos(GradeCampos, s("Descrição"));

    // A field typed in is saved as its row is left.
    connect(&campos, &TCadastro::EstadoMudou, this, [this, &campos] {
        // Brings the grid to the register's row when the register moved by itself. The comparison
        // ends the round trip: setCurrentIndex raises currentRowChanged, whose handler then finds
        // both on the same row and does nothing. With no current row the grid is left alone.
        const int linha = campos.Atual();
        if (linha >= 0 && GradeCampos->currentIndex().row() != linha)
            GradeCampos->setCurrentIndex(m_modeloCampos->index(linha, 0));
    });
    // The other direction: the user changes row and the register has to follow. When Posiciona
    // answers false, the grid goes back to the row the register is still on, in the column the
    // user was going to.
    connect(GradeCampos->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this, &campos](const QModelIndex& atual) {
                if (atual.isValid() && atual.row() != campos.Atual())
                    tenta([&] {
                        if (!campos.Posiciona(atual.row()))
                            GradeCampos->setCurrentIndex(m_modeloCampos->index(campos.Atual(), atual.column()));
                    });
            });

    BtnAdicionarCampo = CriaBotao(GrpCampos, "BtnAdicionarCampo", QStringLiteral("Adicionar campo"));
    PopAdicionar = new QMenu(this);
    PopAdicionar->setObjectName(QStringLiteral("PopAdicionar"));
    PopDadosProduto = PopAdicionar->addMenu(QStringLiteral("Dados do produto"));
    PopDadosProduto->setObjectName(QStringLiteral("PopDadosProduto"));
    for (const TCampoProdutoArgox& c : m_logica->CamposProduto()) {
        QAction* a = PopDadosProduto->addAction(c.sDescricao);
        a->setObjectName(QStringLiteral("AcaoCampo%1").arg(c.iCod));
        // Copied because c refers to an element of the loop, while the action is triggered long
        // after the loop has ended.
        const int iCod = c.iCod;
        connect(a, &QAction::triggered, this, [this, iCod] { AdicionaCampoProduto(iCod); });
    }
    AcaoTextoFixo = PopAdicionar->addAction(QStringLiteral("Texto fixo"));
    AcaoTextoFixo->setObjectName(QStringLiteral("AcaoTextoFixo"));
    connect(AcaoTextoFixo, &QAction::triggered, this, &TFrmCadModEtqArgox::TextoFixoClick);
    // With a menu set, a click on the button opens it, so no clicked connection is made. The
    // button does not own the menu; the dialog is its parent.
    BtnAdicionarCampo->setMenu(PopAdicionar);
    BtnExcluirCampo = CriaBotao(GrpCampos, "BtnExcluirCampo", QStringLiteral("Excluir campo"));
    connect(BtnExcluirCampo, &QPushButton::clicked, this, &TFrmCadModEtqArgox::BtnExcluirCampoClick);
    auto* botoesCampos = new QHBoxLayout;
    botoesCampos->addWidget(BtnAdicionarCampo);
    botoesCampos->addWidget(BtnExcluirCampo);
    botoesCampos->addStretch(1);
    auto* layCampos = new QVBoxLayout(GrpCampos);
    layCampos->addWidget(GradeCampos, 1);
    layCampos->addLayout(botoesCampos);

    // This action sits on no button or menu. It has to be added to the dialog itself for Ctrl+L to
    // work, and the window context makes it work whichever control has the focus.
    AcaoImportar = new QAction(this);
    AcaoImportar->setObjectName(QStringLiteral("AcaoImportar"));
    AcaoImportar->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    AcaoImportar->setShortcutContext(Qt::WindowShortcut);
    connect(AcaoImportar, &QAction::triggered, this, &TFrmCadModEtqArgox::ImportarClick);
    addAction(AcaoImportar);

    auto* lay = new QVBoxLayout(this);
    lay->addWidget(GrpDadosModelo);
    lay->addWidget(GrpCampos, 1);
    resize(1000, 560);

    // Connected last, as both slots touch controls created above. The two direct calls then give
    // the window a consistent state before any model is opened.
    connect(m_logica.get(), &TCadModEtqArgox::EstadoMudou, this, &TFrmCadModEtqArgox::ajustaBotoes);
    connect(m_logica.get(), &TCadModEtqArgox::ModeloMudou, this, &TFrmCadModEtqArgox::mostraModelo);
    mostraModelo();
    ajustaBotoes();
}

// Defined here because the header only declares TCadModEtqArgox, and unique_ptr needs the full
// type to delete it.
TFrmCadModEtqArgox::~TFrmCadModEtqArgox() = default;

// The result matters to reject(), which takes false to mean that the action was refused and the
// user already told.
bool TFrmCadModEtqArgox::tenta(const std::function<void()>& acao) { return TentaCadastro(m_p, acao); }

// One connection serves the six number boxes, with the member pointer naming the field to write: 5
// in EdtMargem becomes Modelo.iMargem = 5, followed by Edita().
void TFrmCadModEtqArgox::ligaNumero(QSpinBox* caixa, int Argox::TModelo::* campo)
{
    connect(caixa, &QSpinBox::valueChanged, this, [this, campo](int v) {
        if (m_mostrando)
            return;
        m_logica->Modelo.*campo = v;
        m_logica->Edita();
    });
}

void TFrmCadModEtqArgox::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // A dialog gets a show event each time it is shown again. Opening only at the first one keeps
    // a later one from loading the model over what was typed. The flag is set before Abre so that
    // a show event arriving meanwhile does not open it twice.
    if (m_aberto)
        return;
    m_aberto = true;
    tenta([this] { m_logica->Abre(iCodModEtq); });
    iCodModEtq = m_logica->iCodModEtq;
    EdtDescricao->setFocus();
}

void TFrmCadModEtqArgox::mostraModelo()
{
    // Without the flag, the setValue and setCurrentIndex calls below would pass through the change
    // handlers and mark a model just loaded as edited.
    m_mostrando = true;
    const Argox::TModelo& m = m_logica->Modelo;
    // An equal name is not set again, because setText would throw the cursor to the end if the
    // model is shown while the user is typing in the name.
    if (EdtDescricao->text() != m.sNome)
        EdtDescricao->setText(m.sNome);
    EdtQtdLinha->setValue(m.iQtdLinha);
    EdtDistancia->setValue(m.iDistanciaEntre);
    EdtMargem->setValue(m.iMargem);
    EdtLargura->setValue(m.iLargura);
    EdtAltura->setValue(m.iAltura);
    EdtDistVertical->setValue(m.iDistVertical);
    // A value missing from the list gives index -1, which leaves the combo blank; the stored value
    // stays untouched.
    CmbLarguraPixel->setCurrentIndex(CmbLarguraPixel->findText(QString::number(m.iLarguraPixel)));
    CmbAlturaPixel->setCurrentIndex(CmbAlturaPixel->findText(QString::number(m.iAlturaPixel)));
    m_mostrando = false;
}

void TFrmCadModEtqArgox::ajustaBotoes()
{
    BtnSalvar->setEnabled(m_logica->Editando());
    BtnCancelar->setEnabled(m_logica->Editando());
}

// Takes the user to the control of the column the logic refused. The name is also selected, so
// that typing replaces it. A column not listed here leaves the focus where it is.
void TFrmCadModEtqArgox::focaRecusa()
{
    const QString sCampo = m_logica->CampoRecusado();
    QWidget* w = nullptr;
    if (sCampo == QLatin1String("CM_NOME_MOD")) {
        EdtDescricao->setFocus();
        EdtDescricao->selectAll();
        return;
    }
    if (sCampo == QLatin1String("CM_MARGEM"))
        w = EdtMargem;
    else if (sCampo == QLatin1String("CM_LARGURA"))
        w = EdtLargura;
    else if (sCampo == QLatin1String("CM_ALTURA"))
        w = EdtAltura;
    else if (sCampo == QLatin1String("CM_DISTANCIA_ENTRE"))
        w = EdtDistancia;
    else if (sCampo == QLatin1String("CM_DIST_VERTICAL"))
        w = EdtDistVertical;
    else if (sCampo == QLatin1String("CM_QTD_LINHA"))
        w = EdtQtdLinha;
    if (w)
        w->setFocus();
}

void TFrmCadModEtqArgox::BtnSalvarClick()
{
    // Stays false both when Salva refuses and when it breaks off inside tenta, so either way the
    // focus goes to the refused field.
    bool bSalvo = false;
    tenta([this, &bSalvo] { bSalvo = m_logica->Salva(); });
    iCodModEtq = m_logica->iCodModEtq;
    if (!bSalvo)
        focaRecusa();
}

void TFrmCadModEtqArgox::BtnCancelarClick()
{
    // Starts as true so that a failed Cancela keeps the dialog open. When nothing is left to stay
    // for, the base reject is called, which skips the PodeFechar question of this class's own
    // reject.
    bool bFica = true;
    tenta([this, &bFica] { bFica = m_logica->Cancela(); });
    if (!bFica)
        QDialog::reject();
}

void TFrmCadModEtqArgox::AdicionaCampoProduto(int iCodCampoArgox)
{
    // The cell being typed in is confirmed first, before the new row takes the current row's
    // place.
    GradeCampos->ConfirmaEdicao();
    tenta([this, iCodCampoArgox] { m_logica->AdicionaCampoProduto(iCodCampoArgox); });
}

void TFrmCadModEtqArgox::TextoFixoClick()
{
    GradeCampos->ConfirmaEdicao();
    // Asked before the text box opens, so that nobody types a text that could not be added.
    if (!m_logica->PodeAdicionar())
        return;
    QInputDialog d(this);
    d.setObjectName(QStringLiteral("InputTexto"));
    d.setWindowTitle(QStringLiteral("TEXTO"));
    d.setLabelText(QStringLiteral("TEXTO"));
    d.setTextValue(QString());
    if (d.exec() != QDialog::Accepted)
        return;
    // An empty text is passed on too; it is for the logic to accept or refuse it.
    const QString sTexto = d.textValue();
    tenta([this, &sTexto] { m_logica->AdicionaTextoFixo(sTexto); });
}

void TFrmCadModEtqArgox::BtnExcluirCampoClick()
{
    GradeCampos->ConfirmaEdicao();
    tenta([this] { m_logica->ExcluiCampo(); });
}

void TFrmCadModEtqArgox::ImportarClick()
{
    GradeCampos->ConfirmaEdicao();
    tenta([this] { m_logica->ImportaIni(); });
    // Key and controls are refreshed whether or not the import went through, so the window shows
    // what the logic holds now.
    iCodModEtq = m_logica->iCodModEtq;
    mostraModelo();
}

// Esc and the window's close button both end up here. PodeFechar answering false keeps the dialog
// open; true, or a failure inside tenta, closes it. The key is read after that question, so the
// opener finds the logic's latest one.
void TFrmCadModEtqArgox::reject()
{
    GradeCampos->ConfirmaEdicao();
    bool bPode = false;
    if (!tenta([this, &bPode] { bPode = m_logica->PodeFechar(); }))
        bPode = true; // an engine refusal was told: what it refused is not kept either way
    iCodModEtq = m_logica->iCodModEtq;
    if (bPode)
        QDialog::reject();
}
