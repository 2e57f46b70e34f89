/*
 * Lets the user edit one billing address by copying values between the widgets and the TCadastro
 * record held by m_end. The first show opens the record and paraTela fills the screen from it.
 * Button handlers that need the typed values call daTela first, let m_end search or save or apply
 * a picked city, then call paraTela so the screen shows what the record now holds. Skipping daTela
 * before such a step would let paraTela overwrite what the user had typed. Work that may fail runs
 * through tenta, and outcome variables start at their failure value.
 */
#include "customers/FrmEndCobr.h"

#include "ui/Controles.h"
#include "context/DMPrincipal.h"
#include "context/Escolha.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QScopeGuard>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include <algorithm>

REGISTRA_JANELA(TFrmEndCobr);

namespace {
// Edits and the columns they show.
struct TLigacao {
    const char* controle;
    const char* campo;
};
// findChild finds the widgets by object name and the result is used without a null test, so each
// name here must match one given to cria in the constructor. A new field needs its widget there
// and its pair here, and paraTela and daTela then carry it both ways.
const TLigacao kEdits[] = {{"EdtLogradouro", "CM_LGR_DRO"}, {"EdtNumero", "CM_NUM_END"}, {"EdtCEP", "CM_CEP_CLI"},
                           {"EdtBairro", "CM_BAI"},         {"EdtCidade", "CM_CID"},     {"EdtTel1", "CM_TEL1"},
                           {"EdtTel2", "CM_TEL2"},          {"EdtContato", "CM_CTO"}};
const TLigacao kCombos[] = {{"CmbTipo", "CM_TIP_END"}, {"CmbUF", "CM_UF"}};
} // namespace

TFrmEndCobr::TFrmEndCobr(TDMPrincipal& principal, QWidget* parent) : QDialog(parent), m_p(principal), m_end(principal)
{
    setObjectName(QStringLiteral("FrmEndCobr"));
    setWindowTitle(s("ENDEREÇO DE COBRANÇA"));
    m_p.LigaPrevineFormHide(this);

    EdtCliente = cria<QLineEdit>(this, "EdtCliente");
    EdtCliente->setReadOnly(true);
    EdtCliente->setFocusPolicy(Qt::NoFocus);
    CmbTipo = cria<QComboBox>(this, "CmbTipo");
    // The blank first item stands for a column with no value: paraTela finds "" at index 0, and
    // daTela reads "" back.
    CmbTipo->addItem(QString());
    CmbTipo->addItems(TEndCobr::TiposLogradouro());
    BtnTipo = cria<QPushButton>(this, "BtnTipo");
    BtnTipo->setText(QStringLiteral("..."));
    EdtLogradouro = cria<QLineEdit>(this, "EdtLogradouro");
    EdtLogradouro->setMaxLength(150);
    EdtNumero = cria<QLineEdit>(this, "EdtNumero");
    EdtNumero->setMaxLength(10);
    EdtCEP = cria<QLineEdit>(this, "EdtCEP");
    EdtCEP->setInputMask(QStringLiteral("99999-999;_"));
    BtnCEP = cria<QPushButton>(this, "BtnCEP");
    BtnCEP->setText(s("Pesquisar"));
    BtnCEP->setToolTip(s("Pesquisar CEP (Alt+C)"));
    EdtBairro = cria<QLineEdit>(this, "EdtBairro");
    EdtBairro->setMaxLength(70);
    EdtCidade = cria<QLineEdit>(this, "EdtCidade");
    EdtCidade->setReadOnly(true);
    BtnMunicipio = cria<QPushButton>(this, "BtnMunicipio");
    BtnMunicipio->setText(s("Pesquisar"));
    CmbUF = cria<QComboBox>(this, "CmbUF");
    CmbUF->addItem(QString());
    CmbUF->addItems(TEndCobr::UFs());
    EdtTel1 = cria<QLineEdit>(this, "EdtTel1");
    EdtTel1->setInputMask(QStringLiteral("(99)#9999-9999;_"));
    EdtTel2 = cria<QLineEdit>(this, "EdtTel2");
    EdtTel2->setInputMask(QStringLiteral("(99)#9999-9999;_"));
    EdtContato = cria<QLineEdit>(this, "EdtContato");
    EdtContato->setMaxLength(40);
    BtnSalvar = cria<QPushButton>(this, "BtnSalvar");
    BtnSalvar->setText(s("Salvar"));
    BtnCancelar = cria<QPushButton>(this, "BtnCancelar");
    BtnCancelar->setText(s("Cancelar"));

    auto linha = [this](QWidget* a, QWidget* b) {
        auto* h = new QHBoxLayout;
        h->addWidget(a, 1);
        h->addWidget(b);
        return h;
    };
    auto* form = new QFormLayout;
    form->addRow(s("Cliente"), EdtCliente);
    form->addRow(s("CEP"), linha(EdtCEP, BtnCEP));
    form->addRow(s("Tipo"), linha(CmbTipo, BtnTipo));
    form->addRow(s("Endereço"), EdtLogradouro);
    form->addRow(s("Número"), EdtNumero);
    form->addRow(s("Bairro"), EdtBairro);
    form->addRow(s("Cidade"), linha(EdtCidade, BtnMunicipio));
    form->addRow(s("UF"), CmbUF);
    form->addRow(s("Telefone 1"), EdtTel1);
    form->addRow(s("Telefone 2"), EdtTel2);
    form->addRow(s("Contato"), EdtContato);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(BtnSalvar);
    botoes->addWidget(BtnCancelar);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(form);
    lay->addLayout(botoes);
    resize(560, 420);
    // QDialog makes its push buttons auto-default, so Enter in an edit would also press one of
    // them. Turned off, Enter in the CEP edit only starts the search.
    for (QPushButton* b : findChildren<QPushButton*>())
        b->setAutoDefault(false);

    connect(BtnCEP, &QPushButton::clicked, this, &TFrmEndCobr::BtnCEPClick);
    connect(BtnMunicipio, &QPushButton::clicked, this, &TFrmEndCobr::BtnMunicipioClick);
    connect(BtnTipo, &QPushButton::clicked, this, &TFrmEndCobr::BtnTipoClick);
    connect(BtnSalvar, &QPushButton::clicked, this, &TFrmEndCobr::BtnSalvarClick);
    connect(BtnCancelar, &QPushButton::clicked, this, &TFrmEndCobr::BtnCancelarClick);
    // With an input mask, returnPressed comes only once the mask is satisfied, here with all eight
    // digits. The button and Alt+C search with an incomplete CEP too.
    connect(EdtCEP, &QLineEdit::returnPressed, this, &TFrmEndCobr::BtnCEPClick);
    auto* altC = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_C), this);
    connect(altC, &QShortcut::activated, this, &TFrmEndCobr::BtnCEPClick);
    // The city is read-only and cannot be typed, so eventFilter watches its keys, focus and clicks
    // and leads the user to the picker.
    EdtCidade->installEventFilter(this);
}

bool TFrmEndCobr::tenta(const std::function<void()>& acao)
{
    return TentaCadastro(m_p, acao);
}

void TFrmEndCobr::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // A dialog hidden and shown again gets another show event. Opening the record a second time
    // would throw away edits in progress.
    if (m_aberto)
        return;
    m_aberto = true;
    tenta([this] {
        m_end.Abre(iCodCli, iCodEnd);
        EdtCliente->setText(m_end.NomeCliente());
    });
    paraTela();
    EdtCEP->setFocus();
}

void TFrmEndCobr::paraTela()
{
    // Fills the widgets from the record, replacing whatever they hold. A null column reads as an
    // empty string and shows as a blank edit or the blank combo item.
    TCadastro& c = m_end.Cadastro();
    for (const TLigacao& l : kEdits)
        findChild<QLineEdit*>(s(l.controle))->setText(c.Valor(s(l.campo)).toString());
    for (const TLigacao& l : kCombos) {
        auto* cmb = findChild<QComboBox*>(s(l.controle));
        const QString valor = c.Valor(s(l.campo)).toString();
        // A value outside the fixed list (a street type registered since) is shown, not lost.
        if (cmb->findText(valor) < 0)
            cmb->addItem(valor);
        cmb->setCurrentIndex(cmb->findText(valor));
    }
}

void TFrmEndCobr::daTela()
{
    // Only values that differ from the record are written. A null column compares equal to a blank
    // edit, so an untouched field stays null instead of becoming an empty string. For a blank CEP,
    // the edit gives "-", which is cleared to "" before the comparison.
    TCadastro& c = m_end.Cadastro();
    for (const TLigacao& l : kEdits) {
        auto* e = findChild<QLineEdit*>(s(l.controle));
        // A masked edit left blank gives only its literals ("-", "()-").
        QString texto = e->text();
        if (!e->inputMask().isEmpty() && !std::any_of(texto.cbegin(), texto.cend(), [](QChar ch) { return ch.isDigit(); }))
            texto.clear();
        if (c.Valor(s(l.campo)).toString() != texto)
            c.DefineValor(s(l.campo), texto);
    }
    for (const TLigacao& l : kCombos) {
        const QString texto = findChild<QComboBox*>(s(l.controle))->currentText();
        if (c.Valor(s(l.campo)).toString() != texto)
            c.DefineValor(s(l.campo), texto);
    }
}

bool TFrmEndCobr::eventFilter(QObject* o, QEvent* e)
{
    if (o == EdtCidade) {
        if (e->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(e);
            // Tab, Enter and the arrow keys have no visible text, so they pass and keyboard
            // navigation goes on. A letter or digit is answered with the hint and swallowed.
            if (!k->text().trimmed().isEmpty()) {
                m_p.Mensagens().Informacao(s("Utilize a \"lupa\" ao lado para alterar o município."), s("Informação"));
                return true;
            }
        } else if (e->type() == QEvent::FocusIn || e->type() == QEvent::MouseButtonRelease) {
            // Entering or clicking the empty city opens the picker once; the focus coming back
            // when the picker closes is no new entry.
            const bool volta = e->type() == QEvent::FocusIn
                && (static_cast<QFocusEvent*>(e)->reason() == Qt::ActiveWindowFocusReason
                    || static_cast<QFocusEvent*>(e)->reason() == Qt::PopupFocusReason);
            // The flag goes up before the call is queued because one click can bring both a
            // FocusIn and a MouseButtonRelease, and each would otherwise open a picker. Queuing
            // lets the current event finish before the modal window starts its own event loop.
            if (!volta && !m_abrindoMunicipio && EdtCidade->text().isEmpty() && isVisible()) {
                m_abrindoMunicipio = true;
                QMetaObject::invokeMethod(this, &TFrmEndCobr::BtnMunicipioClick, Qt::QueuedConnection);
            }
        }
    }
    return QDialog::eventFilter(o, e);
}

void TFrmEndCobr::BtnCEPClick()
{
    daTela();
    // If the search throws, r keeps SemCEP and the focus returns to the CEP. A found address moves
    // on to the number, which the user still has to type, and giving up leaves the focus where it
    // was.
    TEndCobr::TResultadoCEP r = TEndCobr::TResultadoCEP::SemCEP;
    tenta([&] { r = m_end.PesquisaCEP(); });
    paraTela();
    if (r == TEndCobr::TResultadoCEP::Localizado)
        EdtNumero->setFocus();
    else if (r != TEndCobr::TResultadoCEP::Desistiu)
        EdtCEP->setFocus();
}

void TFrmEndCobr::BtnMunicipioClick()
{
    // The guard lowers the flag on each way out, including when no picker could be created.
    // Otherwise the empty city would stop opening the picker.
    const auto fim = qScopeGuard([this] { m_abrindoMunicipio = false; });
    m_abrindoMunicipio = true;
    QDialog* picker = Janelas::Cria(QStringLiteral("TFrmSelMunicipio"), m_p, this);
    if (!picker)
        return;
    daTela();
    // The picker gets the state as it stands on screen, which is why daTela runs just before.
    picker->setProperty("sUF", m_end.Cadastro().Valor(QStringLiteral("CM_UF")).toString());
    const int iResultado = picker->exec();
    // The choice is a property of the dialog, so it has to be read before the dialog is deleted.
    const Janelas::TResposta resposta(iResultado, picker->property(Janelas::kPropriedadeEscolha));
    delete picker;
    if (const std::optional<TMunicipio> municipio = resposta.Escolha<TMunicipio>()) {
        m_end.AplicaMunicipio(*municipio);
        paraTela();
    }
}

void TFrmEndCobr::BtnTipoClick()
{
    QDialog* tipos = Janelas::Cria(QStringLiteral("TFrmTrataTipoLogradouro"), m_p, this);
    if (!tipos)
        return;
    tipos->exec();
    delete tipos;
}

void TFrmEndCobr::BtnSalvarClick()
{
    daTela();
    // Stays false when Salva refuses and also when it throws, so the window closes only after a
    // completed save.
    bool ok = false;
    tenta([&] { ok = m_end.Salva(); });
    // A refused save keeps the window on the typed address.
    if (ok)
        accept();
    else
        paraTela();
}

void TFrmEndCobr::BtnCancelarClick()
{
    // Pending changes are dropped first. Closing with accept gives the opener the same result as a
    // save.
    m_end.Cadastro().Cancela();
    accept();
}
