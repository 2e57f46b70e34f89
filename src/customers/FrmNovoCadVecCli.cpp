/*
 * Edits one customer vehicle, working on the record m_v that all the methods share. The first show
 * loads it from iCodCtr, or starts an empty one, and fills the lists and boxes from it. Leaving a
 * combo turns its text into a code in m_v, and a new maker or model clears the levels below and
 * reloads their lists. Saving reads the whole screen back into m_v, hands it to
 * TVeiculosCli::Salva and leaves the key in iCodCtr. The caller therefore sets iCodCtr before
 * showing the window, and the customer and order fields before saving.
 */
#include "customers/FrmNovoCadVecCli.h"

#include "database/ErroBanco.h"
#include "ui/ComboAoAbrir.h"
#include "ui/Controles.h"
#include "context/DMPrincipal.h"
#include "ui/Editores.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCompleter>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>

REGISTRA_JANELA(TFrmNovoCadVecCli);

namespace {

// Returns a TComboAoAbrir under its base type. The constructor casts three of these combos back to
// reach AoAbrir, so the class created here must stay that one or derive from it.
QComboBox* combo(QWidget* pai, const char* nome)
{
    auto* c = cria<TComboAoAbrir>(pai, nome);
    // Has to come before the lines below: a combo that is not editable has neither a line edit nor
    // a completer, and both getters return null.
    c->setEditable(true);
    // Typed text never becomes a list entry by itself; codigoDe reports it to the Ajusta methods
    // as a typed name instead.
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setMaxVisibleItems(30);
    c->lineEdit()->setValidator(new TValidadorMaiusculas(c));
    // The list drops down with the matching names as soon as one types.
    c->completer()->setCompletionMode(QCompleter::PopupCompletion);
    // A fragment is enough for the popup: "AZ" offers both "AZUL" and "TOPAZIO". codigoDe is
    // stricter and wants the whole name.
    c->completer()->setFilterMode(Qt::MatchContains);
    c->completer()->setCaseSensitivity(Qt::CaseInsensitive);
    c->completer()->setMaxVisibleItems(30);
    return c;
}

QLineEdit* editFrmNovoCadVecCli(QWidget* pai, const char* nome, int tamanho, bool maiusculas)
{
    auto* e = cria<QLineEdit>(pai, nome);
    // The limit applies to setText as well as to typing, so it also bounds what FormShow can
    // display and leTela reads back.
    e->setMaxLength(tamanho);
    if (maiusculas)
        e->setValidator(new TValidadorMaiusculas(e));
    return e;
}

} // namespace

TFrmNovoCadVecCli::TFrmNovoCadVecCli(TDMPrincipal& principal, QWidget* pai) : QDialog(pai), m_p(principal)
{
    setObjectName(s("FrmNovoCadVecCli"));
    setWindowTitle(s("VEÍCULOS DO CLIENTE"));
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    // Without the title bar button, Salvar and Cancelar are the visible ways out; closeEvent turns
    // down other close requests.
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto* lay = new QVBoxLayout(this);
    GrpDados = cria<QGroupBox>(this, "GrpDados");
    GrpDados->setTitle(s("DADOS DO VEÍCULO DO CLIENTE"));
    auto* dados = new QVBoxLayout(GrpDados);
    auto* form = new QFormLayout;
    CmbMontadora = combo(GrpDados, "CmbMontadora");
    CmbModelo = combo(GrpDados, "CmbModelo");
    CmbVersao = combo(GrpDados, "CmbVersao");
    ImgPesqVec = cria<QToolButton>(GrpDados, "ImgPesqVec");
    // The style's standard icon is used when the icon theme has no "edit-find".
    ImgPesqVec->setIcon(QIcon::fromTheme(s("edit-find"), style()->standardIcon(QStyle::SP_FileDialogContentsView)));
    ImgPesqVec->setToolTip(s("Pesquisar o modelo"));
    auto* linhaModelo = new QHBoxLayout;
    linhaModelo->addWidget(CmbModelo, 1);
    linhaModelo->addWidget(ImgPesqVec);
    EdtPlaca = editFrmNovoCadVecCli(GrpDados, "EdtPlaca", 10, true);
    EdtFrota = editFrmNovoCadVecCli(GrpDados, "EdtFrota", 15, false);
    EdtChassi = editFrmNovoCadVecCli(GrpDados, "EdtChassi", 30, false);
    EdtRenavam = editFrmNovoCadVecCli(GrpDados, "EdtRenavam", 15, false);
    EdtPersonalizado = editFrmNovoCadVecCli(GrpDados, "EdtPersonalizado", 50, true);
    LblPersonalizado = cria<QLabel>(GrpDados, "LblPersonalizado");
    LblPersonalizado->setText(s("Personalizado"));
    form->addRow(s("Montadora"), CmbMontadora);
    form->addRow(s("Modelo"), linhaModelo);
    form->addRow(s("Versão"), CmbVersao);
    form->addRow(s("Placa"), EdtPlaca);
    form->addRow(s("Frota"), EdtFrota);
    form->addRow(s("Chassi"), EdtChassi);
    form->addRow(s("Renavam"), EdtRenavam);
    form->addRow(LblPersonalizado, EdtPersonalizado);
    dados->addLayout(form);

    GrpEspecificacoes = cria<QGroupBox>(GrpDados, "GrpEspecificacoes");
    GrpEspecificacoes->setTitle(s("ESPECIFICAÇÕES"));
    auto* espec = new QFormLayout(GrpEspecificacoes);
    CmbMotor = combo(GrpEspecificacoes, "CmbMotor");
    CmbCor = combo(GrpEspecificacoes, "CmbCor");
    CmbTransmissao = combo(GrpEspecificacoes, "CmbTransmissao");
    CmbCombustivel = combo(GrpEspecificacoes, "CmbCombustivel");
    EdtAnoModelo = editFrmNovoCadVecCli(GrpEspecificacoes, "EdtAnoModelo", 4, true);
    EdtAnoFab = editFrmNovoCadVecCli(GrpEspecificacoes, "EdtAnoFab", 10, true);
    espec->addRow(s("Motor"), CmbMotor);
    espec->addRow(s("Cor"), CmbCor);
    espec->addRow(s("Transmissão"), CmbTransmissao);
    espec->addRow(s("Combustível"), CmbCombustivel);
    espec->addRow(s("Ano Modelo"), EdtAnoModelo);
    espec->addRow(s("Ano Fabricação"), EdtAnoFab);
    dados->addWidget(GrpEspecificacoes);

    auto* salvar = new QHBoxLayout;
    salvar->addStretch();
    BtnSalvar = cria<QPushButton>(GrpDados, "BtnSalvar");
    BtnSalvar->setText(s("Salvar"));
    BtnCancelar = cria<QPushButton>(GrpDados, "BtnCancelar");
    BtnCancelar->setText(s("Cancelar"));
    salvar->addWidget(BtnSalvar);
    salvar->addWidget(BtnCancelar);
    dados->addLayout(salvar);
    lay->addWidget(GrpDados);

    auto* cadastros = new QHBoxLayout;
    BtnCadEspecificacoes = cria<QPushButton>(this, "BtnCadEspecificacoes");
    BtnCadEspecificacoes->setText(s("Cadastro de especificações"));
    BtnCadVecSistema = cria<QPushButton>(this, "BtnCadVecSistema");
    BtnCadVecSistema->setText(s("Cadastro de Veículos do Sistema"));
    cadastros->addWidget(BtnCadEspecificacoes);
    cadastros->addWidget(BtnCadVecSistema);
    lay->addLayout(cadastros);
    for (QPushButton* b : {BtnSalvar, BtnCancelar, BtnCadEspecificacoes, BtnCadVecSistema})
        b->setAutoDefault(false);

    // An editable combo takes the focus itself, on behalf of its line edit, so filtering the combo
    // is enough to see focus and Enter. A new combo has to be listed here, or its exit method will
    // not run on leaving it.
    for (QWidget* w : std::initializer_list<QWidget*>{CmbMontadora, CmbModelo, CmbVersao, EdtPlaca, EdtFrota, EdtChassi,
                                                      EdtRenavam, EdtPersonalizado, CmbMotor, CmbCor, CmbTransmissao,
                                                      CmbCombustivel, EdtAnoModelo, EdtAnoFab})
        w->installEventFilter(this);

    // Dropping the maker, model or version list down: "SELECIONE" gives way to typing and the
    // list is read again, the typed text kept.
    const auto recarrega = [this](QComboBox* cmb, std::function<void()> carregaLista) {
        // Combo and loader are captured by value, because the stored function runs long after
        // recarrega has returned.
        static_cast<TComboAoAbrir*>(cmb)->AoAbrir = [cmb, carregaLista] {
            QString texto = cmb->currentText();
            if (texto == s("SELECIONE"))
                texto.clear();
            carregaLista();
            // The loader has just selected entry 0. Index -1 clears that choice and its text, so
            // the typed text must go back afterwards: "FI" becomes entry 0, then empty, then "FI"
            // again.
            const QSignalBlocker bloqueio(cmb);
            cmb->setCurrentIndex(-1);
            cmb->setEditText(texto);
        };
    };
    recarrega(CmbMontadora, [this] { CarregaCmbMontadora(-1); });
    // The loader reads m_v when the list drops down, not now, so it lists the models of the maker
    // chosen at that moment.
    recarrega(CmbModelo, [this] { CarregaCmbModelo(-1); });
    recarrega(CmbVersao, [this] { CarregaCmbVersao(-1); });

    connect(BtnSalvar, &QPushButton::clicked, this, &TFrmNovoCadVecCli::BtnSalvarClick);
    connect(BtnCancelar, &QPushButton::clicked, this, &TFrmNovoCadVecCli::BtnCancelarClick);
    connect(ImgPesqVec, &QToolButton::clicked, this, &TFrmNovoCadVecCli::ImgPesqVecClick);
    connect(BtnCadEspecificacoes, &QPushButton::clicked, this, &TFrmNovoCadVecCli::BtnCadEspecificacoesClick);
    connect(BtnCadVecSistema, &QPushButton::clicked, this, &TFrmNovoCadVecCli::BtnCadVecSistemaClick);
    // Choosing an entry settles its code at once, as closing the list does.
    connect(CmbMontadora, &QComboBox::activated, this, &TFrmNovoCadVecCli::CmbMontadoraExit);
    // activated is sent for the user's choices only, so the setCurrentIndex calls in this class do
    // not set off these slots.
    connect(CmbModelo, &QComboBox::activated, this, &TFrmNovoCadVecCli::CmbModeloExit);
    connect(CmbVersao, &QComboBox::activated, this, &TFrmNovoCadVecCli::CmbVersaoExit);
    m_p.LigaPrevineFormHide(this);
}

void TFrmNovoCadVecCli::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Loading happens at the first show alone; showing the window again would otherwise overwrite
    // what has been typed.
    if (!m_mostrada) {
        m_mostrada = true;
        FormShow();
    }
}

void TFrmNovoCadVecCli::FormShow()
{
    TVeiculosCli vc(m_p);
    try {
        // A key below 1 means a new vehicle. A key that cannot be loaded ends the same way, with a
        // fresh record, so nothing from a partial load remains.
        if (iCodCtr < 1 || !vc.Carrega(iCodCtr, m_v))
            m_v = TVeiculoCli{};
        // m_v must be complete by now: the model list is read for its maker, and the version list
        // for its maker and model.
        CarregaCmbMontadora(m_v.iCodMontadora);
        CarregaCmbModelo(m_v.iCodModelo);
        CarregaCmbVersao(m_v.iCodVersao);
        CarregaCmbMotor(m_v.iCodMotor);
        CarregaCmbCombustivel(m_v.iCodCombustivel);
        CarregaCmbTransmissao(m_v.iCodTransmissao);
        CarregaCmbCores(m_v.iCodCor);
        const bool personalizado = vc.UsaPersonalizado();
        // Hidden or not, the box is filled below and read again by leTela, so a stored text passes
        // through even when the field is not in use.
        LblPersonalizado->setVisible(personalizado);
        EdtPersonalizado->setVisible(personalizado);
        if (personalizado)
            LblPersonalizado->setText(vc.TituloPersonalizado());
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem(), s("ERRO"));
    }
    // Outside the try block, so the boxes show what m_v holds even if one of the lists could not
    // be read.
    EdtPlaca->setText(m_v.sPlaca);
    EdtFrota->setText(m_v.sFrota);
    EdtChassi->setText(m_v.sChassi);
    EdtRenavam->setText(m_v.sRenavam);
    EdtPersonalizado->setText(m_v.sPersonalizado);
    EdtAnoModelo->setText(m_v.sAnoModelo);
    EdtAnoFab->setText(m_v.sAnoFab);
    CmbMontadora->setFocus();
}

// ---- lists -------------------------------------------------------------------------------------

void TFrmNovoCadVecCli::carrega(QComboBox* cmb, const QList<TItemCodigo>& itens, int iCod)
{
    // Clearing and refilling change the current index; blocked signals keep listeners from seeing
    // those passing states. The blocker inside mostra restores the state it found, so the two can
    // nest.
    const QSignalBlocker bloqueio(cmb);
    cmb->clear();
    // The code travels as item data, which is where mostra looks it up and codigoDe reads it.
    for (const TItemCodigo& i : itens)
        cmb->addItem(i.sNome, i.iCodigo);
    mostra(cmb, iCod);
}

void TFrmNovoCadVecCli::mostra(QComboBox* cmb, int iCod)
{
    const QSignalBlocker bloqueio(cmb);
    // Code 7 held by entry 3 selects 3. Code 7 missing from the list, or a code of 0 or less,
    // falls back to entry 0. An empty list ends with nothing selected.
    const int idx = iCod > 0 ? cmb->findData(iCod) : -1;
    cmb->setCurrentIndex(idx >= 0 ? idx : 0);
    // With no code wanted and a blank entry 0, the edit text is emptied, so that typing does not
    // start among the spaces of that entry.
    if (idx < 0 && iCod <= 0 && cmb->count() > 0 && cmb->itemText(0).trimmed().isEmpty())
        cmb->setEditText(QString());
}

void TFrmNovoCadVecCli::CarregaCmbMontadora(int iCod)
{
    carrega(CmbMontadora, TVeiculosCli(m_p).ListaMontadoras(), iCod);
}

void TFrmNovoCadVecCli::CarregaCmbModelo(int iCod)
{
    // iCod only picks the entry to show; the filter comes from m_v, so callers must update the
    // maker there first.
    carrega(CmbModelo, TVeiculosCli(m_p).ListaModelos(m_v.iCodMontadora), iCod);
}

void TFrmNovoCadVecCli::CarregaCmbVersao(int iCod)
{
    // Both upper codes in m_v have to be settled before this call.
    carrega(CmbVersao, TVeiculosCli(m_p).ListaVersoes(m_v.iCodMontadora, m_v.iCodModelo), iCod);
}

void TFrmNovoCadVecCli::CarregaCmbMotor(int iCod)
{
    carrega(CmbMotor, TVeiculosCli(m_p).ListaMotores(), iCod);
}

void TFrmNovoCadVecCli::CarregaCmbCombustivel(int iCod)
{
    carrega(CmbCombustivel, TVeiculosCli(m_p).ListaCombustiveis(), iCod);
}

void TFrmNovoCadVecCli::CarregaCmbTransmissao(int iCod)
{
    carrega(CmbTransmissao, TVeiculosCli(m_p).ListaTransmissoes(), iCod);
}

void TFrmNovoCadVecCli::CarregaCmbCores(int iCod)
{
    carrega(CmbCor, TVeiculosCli(m_p).ListaCores(), iCod);
}

int TFrmNovoCadVecCli::codigoDe(QComboBox* cmb, bool* bDigitado) const
{
    const QString texto = cmb->currentText().trimmed();
    // MatchFixedString compares the whole text and ignores case: "azul" finds "AZUL", "AZ" does
    // not. The lookup goes by text and not by the selected index, so of two entries with the same
    // name the first gives the code.
    const int idx = texto.isEmpty() ? -1 : cmb->findText(texto, Qt::MatchFixedString);
    if (bDigitado)
        *bDigitado = idx < 0 && !texto.isEmpty() && texto != cmb->itemText(0).trimmed();
    return idx >= 0 ? cmb->itemData(idx).toInt() : -1;
}

// ---- leaving the combos ------------------------------------------------------------------------

void TFrmNovoCadVecCli::CmbMontadoraExit()
{
    // This runs both when an entry is chosen and when the box loses the focus. Comparing with the
    // old code makes the second run harmless: with the maker still 5, the chosen model and version
    // stay.
    const int antes = m_v.iCodMontadora;
    m_v.iCodMontadora = codigoDe(CmbMontadora);
    TVeiculosCli(m_p).AjustaMontadora(m_v);
    // Shows the code as AjustaMontadora left it in m_v, which need not be the one read from the
    // text.
    mostra(CmbMontadora, m_v.iCodMontadora);
    if (m_v.iCodMontadora != antes) {
        // Another maker: its own models, and no model or version chosen yet.
        m_v.iCodModelo = m_v.iCodVersao = -1;
        // Both codes are cleared before the loading, because the version list is read with
        // iCodModelo and would otherwise use the old maker's model.
        CarregaCmbModelo(-1);
        CarregaCmbVersao(-1);
        // A new installation ships makers but no models: the first vehicle of a maker has its
        // model added in the system's vehicle register, which this window opens.
        bool bTemModelo = false;
        // Only a code above 0 counts as a model, so a leading entry without one does not hide an
        // empty list.
        for (int i = 0; i < CmbModelo->count() && !bTemModelo; ++i)
            bTemModelo = CmbModelo->itemData(i).toInt() > 0;
        if (m_v.iCodMontadora > 0 && !bTemModelo) {
            m_p.Mensagens().Aviso(s("Nenhum MODELO cadastrado para a MONTADORA: ") + CmbMontadora->currentText().trimmed() +
                                      s(".\rClique no botão: CADASTRO DE VEÍCULOS DO SISTEMA - para cadastrar o modelo."),
                                  s("Aviso"));
            // Put off until the event loop runs again: this method may be running inside a focus
            // change, which would carry on and override a focus set now.
            QTimer::singleShot(0, BtnCadVecSistema, [this] { BtnCadVecSistema->setFocus(); });
        }
    }
}

void TFrmNovoCadVecCli::CmbModeloExit()
{
    const int antes = m_v.iCodModelo;
    m_v.iCodModelo = codigoDe(CmbModelo);
    TVeiculosCli(m_p).AjustaModelo(m_v);
    mostra(CmbModelo, m_v.iCodModelo);
    // Same test as for the maker: leaving the box without a change keeps the version.
    if (m_v.iCodModelo != antes) {
        m_v.iCodVersao = -1;
        CarregaCmbVersao(-1);
    }
}

void TFrmNovoCadVecCli::CmbVersaoExit()
{
    // Nothing depends on the version, so no old value is kept and no list reloaded.
    m_v.iCodVersao = codigoDe(CmbVersao);
    TVeiculosCli(m_p).AjustaVersao(m_v);
    mostra(CmbVersao, m_v.iCodVersao);
}

// Shared exit for the four attribute combos. codigo names the field of m_v and ajusta the method
// that checks it, so a caller must pass a pair for the same attribute as the combo. The flag lets
// ajusta tell a new typed name from an empty box, which both read as -1. Its result is not used;
// the code it leaves in the field decides what is shown.
void TFrmNovoCadVecCli::saiAtributo(QComboBox* cmb, int TVeiculoCli::*codigo,
                                         bool (TVeiculosCli::*ajusta)(TVeiculoCli&, bool))
{
    bool digitado = false;
    m_v.*codigo = codigoDe(cmb, &digitado);
    (TVeiculosCli(m_p).*ajusta)(m_v, digitado);
    mostra(cmb, m_v.*codigo);
}

void TFrmNovoCadVecCli::CmbMotorExit()
{
    saiAtributo(CmbMotor, &TVeiculoCli::iCodMotor, &TVeiculosCli::AjustaMotor);
}

void TFrmNovoCadVecCli::CmbCombustivelExit()
{
    saiAtributo(CmbCombustivel, &TVeiculoCli::iCodCombustivel, &TVeiculosCli::AjustaCombustivel);
}

void TFrmNovoCadVecCli::CmbTransmissaoExit()
{
    saiAtributo(CmbTransmissao, &TVeiculoCli::iCodTransmissao, &TVeiculosCli::AjustaTransmissao);
}

void TFrmNovoCadVecCli::CmbCorExit()
{
    saiAtributo(CmbCor, &TVeiculoCli::iCodCor, &TVeiculosCli::AjustaCor);
}

bool TFrmNovoCadVecCli::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::FocusIn) {
        IMensagens& msg = m_p.Mensagens();
        // The model and version lists depend on the levels above them.
        if (o == CmbModelo && m_v.iCodMontadora <= 0) {
            msg.Aviso(s("Defina uma MONTADORA antes de selecionar um MODELO, ou, clique no botão: LUPA para pesquisar o MODELO."),
                      s("Aviso"));
            // The focus moves back only after the present focus event is over, and the combo then
            // receives a FocusIn of its own.
            QTimer::singleShot(0, CmbMontadora, [this] { CmbMontadora->setFocus(); });
        } else if (o == CmbVersao && m_v.iCodMontadora <= 0) {
            msg.Aviso(s("Necessário definir uma MONTADORA e MODELO antes de selecionar uma VERSÃO."), s("Aviso"));
            QTimer::singleShot(0, CmbMontadora, [this] { CmbMontadora->setFocus(); });
        } else if (o == CmbVersao && m_v.iCodModelo <= 0) {
            // A maker with no model yet (a new installation ships none) was told so when it was
            // chosen: back in the model box there is nothing to choose, so the way on is the
            // register where the model is added.
            const bool bSemModelos = CmbModelo->count() <= 1;
            if (!bSemModelos)
                msg.Aviso(s("Necessário definir um MODELO antes de selecionar uma VERSÃO."), s("Aviso"));
            QWidget* volta = bSemModelos ? static_cast<QWidget*>(BtnCadVecSistema) : CmbModelo;
            // volta is the timer's context object too, so the call is dropped if the widget is
            // destroyed first.
            QTimer::singleShot(0, volta, [volta] { volta->setFocus(); });
        }
    } else if (e->type() == QEvent::FocusOut
               && static_cast<QFocusEvent*>(e)->reason() != Qt::PopupFocusReason) {
        // Opening a drop-down list also takes the focus, and the reason test keeps that from
        // counting as leaving; otherwise half-typed text would be settled before the list appears.
        // The line edits match no branch, since leTela reads them at saving.
        if (o == CmbMontadora)
            CmbMontadoraExit();
        else if (o == CmbModelo)
            CmbModeloExit();
        else if (o == CmbVersao)
            CmbVersaoExit();
        else if (o == CmbMotor)
            CmbMotorExit();
        else if (o == CmbCombustivel)
            CmbCombustivelExit();
        else if (o == CmbTransmissao)
            CmbTransmissaoExit();
        else if (o == CmbCor)
            CmbCorExit();
    } else if (e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            // Enter works like Tab in the fields. Returning true keeps the key from the widget and
            // from the dialog.
            focusNextChild();
            return true;
        }
    }
    // Focus events always end up here, so the widget still handles them after the checks above.
    return QDialog::eventFilter(o, e);
}

// ---- buttons -----------------------------------------------------------------------------------

void TFrmNovoCadVecCli::leTela()
{
    m_v.sPlaca = EdtPlaca->text();
    m_v.sFrota = EdtFrota->text();
    m_v.sChassi = EdtChassi->text();
    m_v.sRenavam = EdtRenavam->text();
    m_v.sPersonalizado = EdtPersonalizado->text();
    m_v.sAnoModelo = EdtAnoModelo->text();
    m_v.sAnoFab = EdtAnoFab->text();
    // The box that still has the focus has not been left yet.
    m_v.iCodMontadora = codigoDe(CmbMontadora);
    // No Ajusta method runs here: codes come straight from the texts, and a name missing from its
    // list reads as -1.
    m_v.iCodModelo = codigoDe(CmbModelo);
    m_v.iCodVersao = codigoDe(CmbVersao);
    m_v.iCodMotor = codigoDe(CmbMotor);
    m_v.iCodCombustivel = codigoDe(CmbCombustivel);
    m_v.iCodTransmissao = codigoDe(CmbTransmissao);
    m_v.iCodCor = codigoDe(CmbCor);
}

void TFrmNovoCadVecCli::BtnSalvarClick()
{
    leTela();
    TVeiculosCli::TDestino destino;
    destino.iCodCli = iCodCli;
    destino.iCodOS = iCodOS;
    destino.bOrcAvulso = bOrcAvulso;
    // A key of 1 or more means saved. Anything lower keeps the window open with the data still on
    // screen.
    const int chave = TVeiculosCli(m_p).Salva(m_v, destino);
    // Comes before the key is tested, so the box shows the model year held in m_v after a refused
    // save too.
    EdtAnoModelo->setText(m_v.sAnoModelo);
    if (chave < 1)
        return;
    // The caller finds the key here once exec returns, so it is stored before accept().
    iCodCtr = chave;
    // Raised before the dialog ends, so that a close event from here on is passed to QDialog and
    // not refused.
    m_fechando = true;
    accept();
}

void TFrmNovoCadVecCli::BtnCancelarClick()
{
    m_fechando = true;
    reject();
}

void TFrmNovoCadVecCli::closeEvent(QCloseEvent* e)
{
    // Until Salvar or Cancelar has raised the flag, a close request is ignored and answered with a
    // message.
    if (m_fechando) {
        QDialog::closeEvent(e);
        return;
    }
    m_p.Mensagens().Aviso(s("Utilize os botões ADICIONAR ou CANCELAR."), s("Aviso"));
    e->ignore();
}

// Returns whether the window could be created, not how it was left. If janela is given, the caller
// receives the closed dialog and must delete it; on false, janela is untouched.
bool TFrmNovoCadVecCli::abre(const QString& classe, QDialog** janela)
{
    QDialog* d = Janelas::Cria(classe, m_p, this);
    if (!d) {
        m_p.Mensagens().Aviso(s("Essa função não está disponível nesta versão do sistema."), s("Aviso"));
        return false;
    }
    d->setModal(true);
    d->exec();
    if (janela)
        *janela = d;
    else
        delete d;
    return true;
}

void TFrmNovoCadVecCli::ImgPesqVecClick()
{
    QDialog* d = nullptr;
    if (!abre(s("TFrmPesqVec"), &d))
        return;
    // The search leaves the maker and model it found in its own properties.
    const int mont = d->property("iCodMontadora").isValid() ? d->property("iCodMontadora").toInt() : -1;
    const int mod = d->property("iCodModelo").isValid() ? d->property("iCodModelo").toInt() : -1;
    delete d;
    // Without a maker, the current choice stays as it was.
    if (mont > 0) {
        m_v.iCodMontadora = mont;
        m_v.iCodModelo = mod;
        m_v.iCodVersao = -1;
        TVeiculosCli vc(m_p);
        // The codes are adjusted first, since the model and version loaders below read them from
        // m_v.
        vc.AjustaMontadora(m_v);
        vc.AjustaModelo(m_v);
        CarregaCmbMontadora(m_v.iCodMontadora);
        CarregaCmbModelo(m_v.iCodModelo);
        CarregaCmbVersao(-1);
    }
    // Runs in either case. If the maker or model is still undefined, the FocusIn branch of
    // eventFilter sends the user on from there.
    CmbVersao->setFocus();
}

void TFrmNovoCadVecCli::BtnCadEspecificacoesClick()
{
    if (!abre(s("TFrmCadEspecificacoes")))
        return;
    // The window may have changed these tables, so the four choices are dropped and must be made
    // again, however it was closed. Maker, model and version are left alone.
    m_v.iCodMotor = m_v.iCodCombustivel = m_v.iCodTransmissao = m_v.iCodCor = -1;
    CarregaCmbMotor(-1);
    CarregaCmbCombustivel(-1);
    CarregaCmbTransmissao(-1);
    CarregaCmbCores(-1);
}

void TFrmNovoCadVecCli::BtnCadVecSistemaClick()
{
    if (!abre(s("TFrmNovoCadVec")))
        return;
    // Vehicles may have been added, deleted or merged, so old codes might point nowhere. All three
    // are cleared before the first list is loaded, because the lower lists are filtered by them.
    m_v.iCodMontadora = m_v.iCodModelo = m_v.iCodVersao = -1;
    CarregaCmbMontadora(-1);
    CarregaCmbModelo(-1);
    CarregaCmbVersao(-1);
}
