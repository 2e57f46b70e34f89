/*
 * Edits one Bematech printer configuration and runs test prints with it. m_cfg holds the row as
 * last loaded or saved, mostra() copies it to the fields and Atual() builds a new row from them. A
 * user change turns on editing mode, which enables Salvar and Cancelar, disables the tests and
 * blocks closing. Saving validates first and replaces m_cfg only on success, so Cancelar can go
 * back to it and the tests match what is on screen.
 */
#include "cash/FrmConfigBematech.h"

#include "devices/ComunicImpressorasMP.h"
#include "ui/Cadastro.h"
#include "ui/Controles.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QSpinBox>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmConfigBematech);

namespace {
// Puts a field and a label with its unit or hint side by side in one widget, so that they fill a
// single form row. Adding the field to the layout makes the new widget its parent, whatever parent
// it was created with.
QWidget* comSufixoConfigBematech(QWidget* pai, QWidget* campo, const QString& sSufixo)
{
    auto* w = new QWidget(pai);
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(campo);
    l->addWidget(new QLabel(sSufixo, w), 1);
    return w;
}

// Selects the item whose data equals v, or the first item if none does. A stored width of 7, for
// instance, is not among 0, 1 and 2, so findData() gives -1 and the combo shows "Finas" instead of
// going blank.
void selecionaConfigBematech(QComboBox* cmb, const QVariant& v)
{
    const int i = cmb->findData(v);
    cmb->setCurrentIndex(i >= 0 ? i : 0);
}
} // namespace

TFrmConfigBematech::TFrmConfigBematech(TDMPrincipal& principal, QWidget* parent) : QDialog(parent), m_p(principal)
{
    setObjectName(s("FrmConfigBematech"));
    setWindowTitle(s("IMPRESSORA BEMATECH"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    auto* raiz = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    EdtNome = cria<QLineEdit>(this, "EdtNome");
    EdtNome->setMaxLength(50);
    form->addRow(s("Nome:"), EdtNome);
    CmbModelo = cria<QComboBox>(this, "CmbModelo");
    for (const auto& [cod, nome] : ConfigsBematech::Modelos())
        CmbModelo->addItem(nome, cod);
    form->addRow(s("Modelo:"), CmbModelo);
    CmbPorta = cria<QComboBox>(this, "CmbPorta");
    // Editable, so a port outside the list can be typed and a stored one can be shown by
    // setEditText() without having an item.
    CmbPorta->setEditable(true);
    CmbPorta->addItems({s("COM1"), s("COM2"), s("COM3"), s("COM4"), s("COM5"), s("COM6"), s("USB")});
    CmbPorta->lineEdit()->setMaxLength(100);
    form->addRow(s("Porta:"), CmbPorta);
    EdtBobina = cria<QSpinBox>(this, "EdtBobina");
    EdtBobina->setRange(0, 999);
    form->addRow(s("Bobina:"), comSufixoConfigBematech(this, EdtBobina, s("mm")));
    EdtPulaLinhas = cria<QSpinBox>(this, "EdtPulaLinhas");
    EdtPulaLinhas->setRange(0, 99);
    form->addRow(s("Pule:"), comSufixoConfigBematech(this, EdtPulaLinhas, s("linha(s) antes de cortar a bobina")));
    raiz->addLayout(form);

    auto* grp = new QGroupBox(s("CÓDIGO DE BARRAS"), this);
    auto* fb = new QFormLayout(grp);
    CmbModeloBarra = cria<QComboBox>(grp, "CmbModeloBarra");
    for (const auto& [cod, nome] : ConfigsBematech::Simbologias())
        CmbModeloBarra->addItem(nome, cod);
    fb->addRow(s("Modelo:"), CmbModeloBarra);
    EdtAltura = cria<QSpinBox>(grp, "EdtAltura");
    // The box itself accepts more than the hint beside it says: 300 can be entered here and
    // reaches ConfigsBematech::Valida() on saving. The same goes for the margin below.
    EdtAltura->setRange(0, 9999);
    fb->addRow(s("Altura:"), comSufixoConfigBematech(grp, EdtAltura, s("1 a 255")));
    EdtMargem = cria<QSpinBox>(grp, "EdtMargem");
    EdtMargem->setRange(0, 9999);
    fb->addRow(s("Margem:"), comSufixoConfigBematech(grp, EdtMargem, s("0 a 575")));
    CmbLargura = cria<QComboBox>(grp, "CmbLargura");
    CmbLargura->addItem(s("Finas"), 0);
    CmbLargura->addItem(s("Médias"), 1);
    CmbLargura->addItem(s("Grossas"), 2);
    fb->addRow(s("Largura das barras:"), CmbLargura);
    CmbCaracteres = cria<QComboBox>(grp, "CmbCaracteres");
    CmbCaracteres->addItem(s("Não imprime"), 0);
    CmbCaracteres->addItem(s("Acima do código"), 1);
    CmbCaracteres->addItem(s("Abaixo do código"), 2);
    CmbCaracteres->addItem(s("Acima e abaixo do código"), 3);
    fb->addRow(s("Caracteres:"), CmbCaracteres);
    ChkNegrito = cria<QCheckBox>(grp, "ChkNegrito");
    ChkNegrito->setText(s("Negrito"));
    fb->addRow(QString(), ChkNegrito);
    raiz->addWidget(grp);

    auto* testes = new QHBoxLayout;
    BtnTesteComunicacao = cria<QPushButton>(this, "BtnTesteComunicacao");
    BtnTesteComunicacao->setText(s("Teste de Comunicação"));
    BtnTesteImpressao = cria<QPushButton>(this, "BtnTesteImpressao");
    BtnTesteImpressao->setText(s("Teste de Impressão"));
    testes->addWidget(BtnTesteComunicacao);
    testes->addWidget(BtnTesteImpressao);
    testes->addStretch(1);
    BtnSalvar = cria<QPushButton>(this, "BtnSalvar");
    BtnSalvar->setText(s("Salvar"));
    BtnCancelar = cria<QPushButton>(this, "BtnCancelar");
    BtnCancelar->setText(s("Cancelar"));
    testes->addWidget(BtnSalvar);
    testes->addWidget(BtnCancelar);
    raiz->addLayout(testes);

    connect(BtnSalvar, &QPushButton::clicked, this, &TFrmConfigBematech::BtnSalvarClick);
    connect(BtnCancelar, &QPushButton::clicked, this, &TFrmConfigBematech::BtnCancelarClick);
    connect(BtnTesteComunicacao, &QPushButton::clicked, this, &TFrmConfigBematech::BtnTesteComunicacaoClick);
    connect(BtnTesteImpressao, &QPushButton::clicked, this, &TFrmConfigBematech::BtnTesteImpressaoClick);
    // Shared by the change signals of the fields. The spin boxes, combos and check box also signal
    // when code sets them, so m_preenchendo keeps mostra() from looking like an edit by the user.
    // The connections come after the combos are filled, because adding the first item changes the
    // current index too.
    const auto mudou = [this] {
        if (!m_preenchendo)
            editando(true);
    };
    connect(EdtNome, &QLineEdit::textEdited, this, [this, mudou](const QString& t) {
        // The name is kept in upper case as it is typed.
        if (t != t.toUpper()) {
            // setText() moves the cursor to the end, so its position is kept and put back;
            // otherwise a letter typed in the middle of the name would throw the cursor to the
            // end. setText() does not emit textEdited, so this handler is not entered again.
            const int pos = EdtNome->cursorPosition();
            EdtNome->setText(t.toUpper());
            EdtNome->setCursorPosition(pos);
        }
        mudou();
    });
    connect(CmbPorta, &QComboBox::editTextChanged, this, mudou);
    for (QComboBox* c : {CmbModelo, CmbModeloBarra, CmbLargura, CmbCaracteres})
        connect(c, &QComboBox::currentIndexChanged, this, mudou);
    for (QSpinBox* e : {EdtBobina, EdtPulaLinhas, EdtAltura, EdtMargem})
        connect(e, &QSpinBox::valueChanged, this, mudou);
    connect(ChkNegrito, &QCheckBox::toggled, this, mudou);
    editando(false);
}

void TFrmConfigBematech::showEvent(QShowEvent* e)
{
    // Loads on the first show only, when the opener has had the chance to set iCodMP. A later show
    // event, such as after minimising, must not overwrite the fields.
    if (!m_aberto)
        abre();
    QDialog::showEvent(e);
}

void TFrmConfigBematech::abre()
{
    m_aberto = true;
    std::optional<TCfgImpMp> cfg;
    if (iCodMP > 0)
        TentaCadastro(m_p, [&] { cfg = ConfigsBematech::Le(m_p, iCodMP); });
    // A new configuration starts with the usual values and is kept only once saved with a name.
    m_cfg = cfg ? *cfg : TCfgImpMp{};
    mostra(m_cfg);
    // With a row loaded, the tests are available and Salvar is not. Without one, editing starts at
    // once, so the user can save the initial values after typing just a name, and the tests wait
    // until there is a saved row.
    editando(!cfg);
}

void TFrmConfigBematech::mostra(const TCfgImpMp& cfg)
{
    // The flag must be set before the first setter and cleared after the last one. A setter placed
    // outside the pair would turn on editing mode.
    m_preenchendo = true;
    EdtNome->setText(cfg.sNome);
    selecionaConfigBematech(CmbModelo, cfg.iModelo);
    CmbPorta->setEditText(cfg.sPorta);
    EdtBobina->setValue(cfg.iMilimetros);
    EdtPulaLinhas->setValue(cfg.iPulaLinhas);
    selecionaConfigBematech(CmbModeloBarra, cfg.sModeloBarra);
    EdtAltura->setValue(cfg.iAltura);
    EdtMargem->setValue(cfg.iMargem);
    selecionaConfigBematech(CmbLargura, cfg.iLargura);
    selecionaConfigBematech(CmbCaracteres, cfg.iPosicao);
    ChkNegrito->setChecked(cfg.iFonte == 1);
    m_preenchendo = false;
}

TCfgImpMp TFrmConfigBematech::Atual() const
{
    // Starts from a copy of m_cfg so that what has no field here, such as iCod, keeps its value.
    // Without the copy, saving an existing configuration would lose its code.
    TCfgImpMp c = m_cfg;
    c.sNome = EdtNome->text();
    c.iModelo = CmbModelo->currentData().toInt();
    // The port may be typed by hand, so outer blanks are removed: " COM3 " becomes "COM3".
    c.sPorta = CmbPorta->currentText().trimmed();
    c.iMilimetros = EdtBobina->value();
    c.iPulaLinhas = EdtPulaLinhas->value();
    c.sModeloBarra = CmbModeloBarra->currentData().toString();
    c.iAltura = EdtAltura->value();
    c.iMargem = EdtMargem->value();
    c.iLargura = CmbLargura->currentData().toInt();
    c.iPosicao = CmbCaracteres->currentData().toInt();
    c.iFonte = ChkNegrito->isChecked() ? 1 : 0;
    return c;
}

// Switches both pairs of buttons together, so a test can be started only while the fields agree
// with m_cfg.
void TFrmConfigBematech::editando(bool b)
{
    m_editando = b;
    BtnSalvar->setEnabled(b);
    BtnCancelar->setEnabled(b);
    BtnTesteComunicacao->setEnabled(!b);
    BtnTesteImpressao->setEnabled(!b);
}

void TFrmConfigBematech::BtnSalvarClick()
{
    TCfgImpMp cfg = Atual();
    QString erro;
    bool bNome = false;
    // Two kinds of failure are told apart. A false result means the action did not complete, and
    // the slot just leaves; a text in erro is a refusal, shown below. Salva() runs only if
    // Valida() left erro empty, and bNome tells that the name is to blame, so the focus goes
    // there. In both cases m_cfg is untouched and editing goes on.
    if (!TentaCadastro(m_p, [&] {
            erro = ConfigsBematech::Valida(m_p, cfg, bNome);
            if (erro.isEmpty())
                erro = ConfigsBematech::Salva(m_p, cfg);
        }))
        return;
    if (!erro.isEmpty()) {
        m_p.Mensagens().Aviso(erro, kAviso);
        if (bNome) {
            EdtNome->setFocus();
            EdtNome->selectAll();
        }
        return;
    }
    m_cfg = cfg;
    // The code is taken from cfg after Salva(), so the opener can read through iCodMP which row
    // was saved, and the next save works on the same one.
    iCodMP = cfg.iCod;
    mostra(m_cfg);
    editando(false);
}

void TFrmConfigBematech::BtnCancelarClick()
{
    mostra(m_cfg);
    editando(false);
    // Calls the base class directly, as the user has already chosen to drop the changes. The
    // fields are put back first, so the dialog is consistent if it is shown again.
    QDialog::reject();
}

void TFrmConfigBematech::BtnTesteComunicacaoClick()
{
    IMensagens& msg = m_p.Mensagens();
    TFrmComunicImpressorasMP mp;
    // Tests m_cfg and not the fields; the two agree because this button is disabled during
    // editing.
    mp.DefineConfiguracao(m_cfg);
    const bool ok = mp.TesteComunica(msg);
    // When EmRede() holds, no result is announced here, neither success nor failure.
    if (mp.EmRede())
        return;
    if (ok)
        msg.Aviso(s("Teste de comunicação realizado com sucesso."), kAviso);
    else
        msg.Aviso(s("FALHA no Teste de comunicação. Verifique as configurações e tente novamente.") + QStringLiteral("\n\n")
                      + mp.Erro(),
                  kAviso);
}

void TFrmConfigBematech::BtnTesteImpressaoClick()
{
    IMensagens& msg = m_p.Mensagens();
    TFrmComunicImpressorasMP mp;
    mp.DefineConfiguracao(m_cfg);
    const bool ok = mp.TesteImpressao(msg);
    if (mp.EmRede())
        return;
    if (ok)
        msg.Aviso(s("Teste de impressão realizado com sucesso."), kAviso);
    else
        msg.Aviso(s("FALHA no Teste de impressão. Verifique as configurações/comunicação e tente novamente.")
                      + QStringLiteral("\n\n") + mp.Erro(),
                  kAviso);
    // The bar code is a second test with its own message, run whatever the first one gave. It is
    // skipped when iModeloBarra is zero or less.
    if (mp.iModeloBarra <= 0)
        return;
    if (mp.ImprimeBarras(QStringLiteral("123456789")))
        msg.Aviso(s("Teste de impressão/Cod. Barras realizado com sucesso."), kAviso);
    else
        msg.Aviso(s("FALHA no Teste de impressão/Cod. Barras. Verifique as configurações/comunicação e tente novamente.")
                      + QStringLiteral("\n\n") + mp.Erro(),
                  kAviso);
}

// Esc arrives here. While editing it only warns, so the user has to pick Salvar or Cancelar, and
// Cancelar does not pass through this override.
void TFrmConfigBematech::reject()
{
    if (m_editando) {
        m_p.Mensagens().Aviso(s("Salve ou Cancele as alterações na configuração antes de fechar a janela."), kAviso);
        return;
    }
    QDialog::reject();
}

void TFrmConfigBematech::closeEvent(QCloseEvent* e)
{
    if (m_editando) {
        // Ignoring the event keeps the window open. reject() then only shows its warning, since
        // m_editando is still set.
        e->ignore();
        reject();
        return;
    }
    QDialog::closeEvent(e);
}
