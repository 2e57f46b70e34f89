/*
 * Leads the user through maker, model and version in that order, with one group of widgets enabled
 * at a time. The click handlers hand what was picked or typed to m_novo and move to the next group
 * when it answers true; on false the current group stays open. Enter in a field reaches the same
 * handlers through eventFilter. m_novo holds the choices and the pending vehicles, while
 * LstVeiculos just shows them. Concluir is called on m_novo at the end, and the dialog is accepted
 * if that succeeds.
 */
#include "customers/FrmNovoVeiculo.h"

#include "ui/BotaoAjuda.h"
#include "database/ErroBanco.h"
#include "ui/Controles.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmNovoVeiculo);

namespace {

// Refills a combo from scratch, so a second call replaces the entries instead of adding to them.
// The first half of the pair becomes the visible text and the second the item data, which the
// Utilizar handlers read back with itemData.
void carrega(QComboBox* cmb, const QList<TItemCombo>& itens)
{
    cmb->clear();
    for (const TItemCombo& i : itens)
        cmb->addItem(i.first, i.second);
}

// Turning autoDefault off matters because push buttons in a QDialog have it on by default and
// Enter would press one of them. Here Enter belongs to eventFilter, which picks the action from
// the focused field.
QPushButton* utilizar(QWidget* pai, const char* nome)
{
    auto* b = cria<QPushButton>(pai, nome);
    b->setText(s("Utilizar"));
    b->setAutoDefault(false);
    return b;
}

} // namespace

TFrmNovoVeiculo::TFrmNovoVeiculo(TDMPrincipal& principal, QWidget* pai) : QDialog(pai), m_p(principal), m_novo(principal)
{
    setObjectName(s("FrmNovoVeiculo"));
    setWindowTitle(s("NOVO VEÍCULO"));
    m_p.LigaPrevineFormHide(this);

    auto* grpMontadora = new QGroupBox(s("MONTADORA"), this);
    CmbMontadora = cria<QComboBox>(grpMontadora, "CmbMontadora");
    BtnUtilizarMontadora = utilizar(grpMontadora, "BtnUtilizarMontadora");
    EdtNovaMontadora = cria<QLineEdit>(grpMontadora, "EdtNovaMontadora");
    EdtNovaMontadora->setMaxLength(50);
    BtnUtilizarNovaMontadora = utilizar(grpMontadora, "BtnUtilizarNovaMontadora");
    auto* gm = new QGridLayout(grpMontadora);
    gm->addWidget(new QLabel(s("Existente"), grpMontadora), 0, 0);
    gm->addWidget(CmbMontadora, 0, 1);
    gm->addWidget(BtnUtilizarMontadora, 0, 2);
    gm->addWidget(new QLabel(s("Nova"), grpMontadora), 1, 0);
    gm->addWidget(EdtNovaMontadora, 1, 1);
    gm->addWidget(BtnUtilizarNovaMontadora, 1, 2);
    gm->setColumnStretch(1, 1);

    auto* grpModelo = new QGroupBox(s("MODELO"), this);
    CmbModelo = cria<QComboBox>(grpModelo, "CmbModelo");
    BtnUtilizarModelo = utilizar(grpModelo, "BtnUtilizarModelo");
    EdtNovoModelo = cria<QLineEdit>(grpModelo, "EdtNovoModelo");
    EdtNovoModelo->setMaxLength(100);
    BtnUtilizarNovoModelo = utilizar(grpModelo, "BtnUtilizarNovoModelo");
    auto* go = new QGridLayout(grpModelo);
    go->addWidget(new QLabel(s("Existente"), grpModelo), 0, 0);
    go->addWidget(CmbModelo, 0, 1);
    go->addWidget(BtnUtilizarModelo, 0, 2);
    go->addWidget(new QLabel(s("Novo"), grpModelo), 1, 0);
    go->addWidget(EdtNovoModelo, 1, 1);
    go->addWidget(BtnUtilizarNovoModelo, 1, 2);
    go->setColumnStretch(1, 1);

    auto* grpVersao = new QGroupBox(s("VERSÃO"), this);
    EdtVersao = cria<QLineEdit>(grpVersao, "EdtVersao");
    EdtVersao->setMaxLength(150);
    BtnAdicionar = cria<QPushButton>(grpVersao, "BtnAdicionar");
    BtnAdicionar->setText(s("Adicionar"));
    BtnAdicionar->setAutoDefault(false);
    auto* gv = new QHBoxLayout(grpVersao);
    gv->addWidget(EdtVersao, 1);
    gv->addWidget(BtnAdicionar);

    // The filter is what makes the tooltip true: without it Enter in these edits would not reach
    // the matching handler.
    for (QLineEdit* e : {EdtNovaMontadora, EdtNovoModelo, EdtVersao}) {
        e->setToolTip(s("Informe e tecle <enter>"));
        e->installEventFilter(this);
    }
    // The combos react to Enter too, taking the entry that is current.
    for (QComboBox* c : {CmbMontadora, CmbModelo})
        c->installEventFilter(this);

    auto* grpLista = new QGroupBox(s("VEÍCULOS A SEREM CADASTRADOS"), this);
    LstVeiculos = cria<QListWidget>(grpLista, "LstVeiculos");
    auto* gl = new QVBoxLayout(grpLista);
    gl->addWidget(LstVeiculos);

    BtnConcluir = cria<QPushButton>(this, "BtnConcluir");
    BtnConcluir->setText(s("Concluir"));
    BtnCancelar = cria<QPushButton>(this, "BtnCancelar");
    BtnCancelar->setText(s("Cancelar"));
    for (QPushButton* b : {BtnConcluir, BtnCancelar})
        b->setAutoDefault(false);
    BtnAjuda = CriaBotaoAjuda(m_p, this, {{s("Cadastrar novo veículo"), 343}}, s("Guia de referência"));
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(BtnAjuda);
    botoes->addStretch();
    botoes->addWidget(BtnConcluir);
    botoes->addWidget(BtnCancelar);

    auto* lay = new QVBoxLayout(this);
    lay->addWidget(grpMontadora);
    lay->addWidget(grpModelo);
    lay->addWidget(grpVersao);
    lay->addWidget(grpLista, 1);
    lay->addLayout(botoes);
    resize(640, 560);

    connect(BtnUtilizarMontadora, &QPushButton::clicked, this, &TFrmNovoVeiculo::BtnUtilizarMontadoraClick);
    connect(BtnUtilizarNovaMontadora, &QPushButton::clicked, this, &TFrmNovoVeiculo::BtnUtilizarNovaMontadoraClick);
    connect(BtnUtilizarModelo, &QPushButton::clicked, this, &TFrmNovoVeiculo::BtnUtilizarModeloClick);
    connect(BtnUtilizarNovoModelo, &QPushButton::clicked, this, &TFrmNovoVeiculo::BtnUtilizarNovoModeloClick);
    connect(BtnAdicionar, &QPushButton::clicked, this, &TFrmNovoVeiculo::BtnAdicionarClick);
    connect(BtnConcluir, &QPushButton::clicked, this, &TFrmNovoVeiculo::BtnConcluirClick);
    connect(BtnCancelar, &QPushButton::clicked, this, &TFrmNovoVeiculo::BtnCancelarClick);
}

// The three lookups build a TVeiculosSistema for the one call and keep no result, so a repeated
// question is asked again.
bool TFrmNovoVeiculo::TemMontadora(const QString& sNome)
{
    return TVeiculosSistema(m_p).TemMontadora(sNome);
}

bool TFrmNovoVeiculo::TemModelo(int iCodMontadora, const QString& sNome)
{
    return TVeiculosSistema(m_p).TemModelo(iCodMontadora, sNome);
}

bool TFrmNovoVeiculo::TemVersao(int iCodMontadora, int iCodModelo, const QString& sNome)
{
    return TVeiculosSistema(m_p).TemVersao(iCodMontadora, iCodModelo, sNome);
}

void TFrmNovoVeiculo::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Qt sends a show event again when a hidden dialog is reshown. Without the flag FormShow would
    // reopen the maker step while m_novo still held the earlier choices.
    if (!m_mostrada) {
        m_mostrada = true;
        FormShow();
    }
}

void TFrmNovoVeiculo::FormShow()
{
    // A failed load is reported and the method carries on, so the maker group still opens and a
    // new maker can be typed.
    try {
        carrega(CmbMontadora, TVeiculosSistema(m_p).ListaMontadoras());
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem());
    }
    habilitaMontadora(true);
    habilitaModelo(false, false);
    habilitaVersao(false);
    // Focus comes after the enabling, since a disabled widget cannot take it.
    CmbMontadora->setFocus();
}

void TFrmNovoVeiculo::habilitaMontadora(bool b)
{
    // The list type is spelled out because the pointers have different classes and a bare braced
    // list would not deduce a common one.
    for (QWidget* w : std::initializer_list<QWidget*>{CmbMontadora, BtnUtilizarMontadora, EdtNovaMontadora, BtnUtilizarNovaMontadora})
        w->setEnabled(b);
}

// The two halves switch separately: (true, true) after an existing maker, (false, true) after a
// new one, and (false, false) before the maker is settled or once the model is.
void TFrmNovoVeiculo::habilitaModelo(bool bExistente, bool bNovo)
{
    CmbModelo->setEnabled(bExistente);
    BtnUtilizarModelo->setEnabled(bExistente);
    EdtNovoModelo->setEnabled(bNovo);
    BtnUtilizarNovoModelo->setEnabled(bNovo);
}

// No click handler switches this group off again, so several versions can be added in a row for
// the same maker and model.
void TFrmNovoVeiculo::habilitaVersao(bool b)
{
    EdtVersao->setEnabled(b);
    BtnAdicionar->setEnabled(b);
}

void TFrmNovoVeiculo::BtnUtilizarMontadoraClick()
{
    // With nothing selected the index is -1 and an invalid QVariant is passed, leaving the refusal
    // to UsaMontadoraExistente rather than reading data from a row that does not exist.
    const int i = CmbMontadora->currentIndex();
    if (!m_novo.UsaMontadoraExistente(i >= 0 ? CmbMontadora->itemData(i) : QVariant(), CmbMontadora->currentText()))
        return;
    // Copies the accepted name into the other field, which is then disabled with the rest of the
    // group and serves as a display of the choice.
    EdtNovaMontadora->setText(m_novo.sMontadora);
    habilitaMontadora(false);
    try {
        // Relies on iCodMontadora, so it has to follow the successful UsaMontadoraExistente call
        // above.
        carrega(CmbModelo, TVeiculosSistema(m_p).ListaModelos(m_novo.iCodMontadora));
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem());
    }
    // Both halves open even if the list failed to load, so a model can still be typed.
    habilitaModelo(true, true);
    CmbModelo->setFocus();
}

void TFrmNovoVeiculo::BtnUtilizarNovaMontadoraClick()
{
    // The name goes in as a modifiable local and is written back before the result is tested. The
    // field therefore shows the text as UsaMontadoraNova left it, even when the name is refused.
    QString nome = EdtNovaMontadora->text();
    const bool ok = m_novo.UsaMontadoraNova(nome);
    EdtNovaMontadora->setText(nome);
    if (!ok)
        return;
    habilitaMontadora(false);
    // A new maker has no models to choose from.
    CmbModelo->clear();
    habilitaModelo(false, true);
    EdtNovoModelo->setFocus();
}

// Same pattern as the existing maker, but success closes both model halves and opens the version
// group, which needs no list loaded.
void TFrmNovoVeiculo::BtnUtilizarModeloClick()
{
    const int i = CmbModelo->currentIndex();
    if (!m_novo.UsaModeloExistente(i >= 0 ? CmbModelo->itemData(i) : QVariant(), CmbModelo->currentText()))
        return;
    EdtNovoModelo->setText(m_novo.sModelo);
    habilitaModelo(false, false);
    habilitaVersao(true);
    EdtVersao->setFocus();
}

void TFrmNovoVeiculo::BtnUtilizarNovoModeloClick()
{
    // Written back before the test, as with a new maker, so a refused name stays in the field to
    // be corrected.
    QString nome = EdtNovoModelo->text();
    const bool ok = m_novo.UsaModeloNovo(nome);
    EdtNovoModelo->setText(nome);
    if (!ok)
        return;
    habilitaModelo(false, false);
    habilitaVersao(true);
    EdtVersao->setFocus();
}

void TFrmNovoVeiculo::BtnAdicionarClick()
{
    QString versao = EdtVersao->text();
    const bool ok = m_novo.Adiciona(versao);
    EdtVersao->setText(versao);
    if (!ok)
        return;
    // last() needs a non-empty list, so it is read after Adiciona has answered true. The row text
    // comes from the stored item, not from the edit.
    LstVeiculos->addItem(m_novo.itens.last().Exibicao());
    // Clears and refocuses for the next version; typing two versions with Enter after them gives
    // two rows without touching the mouse.
    EdtVersao->clear();
    EdtVersao->setFocus();
}

void TFrmNovoVeiculo::BtnConcluirClick()
{
    // When Concluir answers false the dialog stays open with its list intact, and the user can try
    // again or cancel.
    if (m_novo.Concluir())
        accept();
}

void TFrmNovoVeiculo::BtnCancelarClick()
{
    // Closes with the Rejected result and without calling Concluir, just as Escape does in a
    // QDialog.
    reject();
}

// Main Enter and keypad Enter are different key codes, so both are tested. A handled key returns
// true, which stops it before the field and the dialog see it; other keys and objects go on to
// QDialog.
bool TFrmNovoVeiculo::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            if (o == CmbMontadora)
                BtnUtilizarMontadoraClick();
            else if (o == EdtNovaMontadora)
                BtnUtilizarNovaMontadoraClick();
            else if (o == CmbModelo)
                BtnUtilizarModeloClick();
            else if (o == EdtNovoModelo)
                BtnUtilizarNovoModeloClick();
            else if (o == EdtVersao)
                BtnAdicionarClick();
            else
                return QDialog::eventFilter(o, e);
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}
