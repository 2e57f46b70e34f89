/*
 * Builds and runs the one dialog behind the eight registered classes, which differ only in the
 * member they pass to TPisCofinsSV. The rules object m_logica holds the data: user edits go to it
 * as they happen, and mostra copies it back to the widgets. The load waits for the first show, so
 * the opener must set iCodEst before showing a per-service dialog. Saving closes the window only
 * when m_logica agrees; a refusal redraws the fields and puts the focus on the refused one.
 */
#include "services/FrmPisCofinsSV.h"

#include "shell/telas/Cadastro.h"
#include "shell/telas/Controles.h"
#include "shell/telas/Editores.h"
#include "shell/modulo/DMPrincipal.h"
#include "shell/modulo/Janelas.h"
#include "core/Texto.h"
#include "core/Utf8.h"

#include <QComboBox>
#include <QCompleter>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmPISPadraoSV);
REGISTRA_JANELA(TFrmPISSTPadraoSV);
REGISTRA_JANELA(TFrmCOFINSPadraoSV);
REGISTRA_JANELA(TFrmCOFINSSTPadraoSV);
REGISTRA_JANELA(TFrmPisSV);
REGISTRA_JANELA(TFrmPisSTSV);
REGISTRA_JANELA(TFrmCofinsSV);
REGISTRA_JANELA(TFrmCofinsSTSV);

namespace {

// A null rate reads "0,00" instead of leaving the field blank; other values get two decimals.
QString taxaFrmPisCofinsSV(const QVariant& v)
{
    return v.isNull() ? QStringLiteral("0,00") : Texto::FormatFloat(QStringLiteral("#0.00"), v.toDouble());
}

} // namespace

TFrmPisCofinsSV::TFrmPisCofinsSV(TDMPrincipal& principal, TMembroPisCofinsSV membro, QWidget* parent)
    : QDialog(parent), m_p(principal), m_logica(std::make_unique<TPisCofinsSV>(principal, membro))
{
    const TDefPisCofinsSV& def = m_logica->Def();
    // The object name is the class name without its first letter: TFrmPisSV gives FrmPisSV.
    setObjectName(QString(def.sClasse).mid(1));
    setWindowTitle(def.sTitulo);
    m_p.LigaPrevineFormHide(this);

    auto* lay = new QVBoxLayout(this);
    // In the other members GrpServico and DbedtNomeSv stay null, which is why mostra tests
    // DbedtNomeSv before it writes the service name.
    if (def.bPorServico) {
        (GrpServico = cria<QGroupBox>(this, "GrpServico"))->setTitle(s("SERVIÇO"));
        DbedtNomeSv = CriaSomenteLeitura(GrpServico, "DbedtNomeSv");
        auto* l = new QVBoxLayout(GrpServico);
        l->addWidget(new QLabel(s("Descrição do Serviço"), GrpServico));
        l->addWidget(DbedtNomeSv);
        lay->addWidget(GrpServico);
    }

    (GrpSituacao = cria<QGroupBox>(this, "GrpSituacao"))->setTitle(s("SITUAÇÃO TRIBUTÁRIA"));
    DbLookSituTrib = cria<QComboBox>(GrpSituacao, "DbLookSituTrib");
    // The combo must be editable before the completer calls below, because a combo that is not
    // editable has no completer. NoInsert keeps typed text from becoming a new item when Enter is
    // pressed.
    DbLookSituTrib->setEditable(true);
    DbLookSituTrib->setInsertPolicy(QComboBox::NoInsert);
    DbLookSituTrib->setToolTip(s("Situação"));
    DbLookSituTrib->setMinimumContentsLength(40);
    DbLookSituTrib->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // Each item carries its situation code as data, and the activated handler below reads the code
    // from there, not from the text.
    TentaCadastro(m_p, [this] {
        for (const TSituacaoPisCofins& sit : m_logica->Situacoes())
            DbLookSituTrib->addItem(sit.sDescricao, sit.iCodigo);
    });
    // The list opens as the user types, on the situations that hold the text.
    DbLookSituTrib->completer()->setCompletionMode(QCompleter::PopupCompletion);
    DbLookSituTrib->completer()->setFilterMode(Qt::MatchContains);
    DbLookSituTrib->completer()->setCaseSensitivity(Qt::CaseInsensitive);
    (new QVBoxLayout(GrpSituacao))->addWidget(DbLookSituTrib);
    lay->addWidget(GrpSituacao);

    (GrpTipoCalc = cria<QGroupBox>(this, "GrpTipoCalc"))->setTitle(s("TIPO DE CÁLCULO"));
    (RadPercent = cria<QRadioButton>(GrpTipoCalc, "RadPercent"))->setText(QStringLiteral("Percentual"));
    (RadValor = cria<QRadioButton>(GrpTipoCalc, "RadValor"))->setText(QStringLiteral("Valor"));
    auto* layTipo = new QHBoxLayout(GrpTipoCalc);
    layTipo->addWidget(RadPercent);
    layTipo->addWidget(RadValor);
    layTipo->addStretch(1);

    (GrpInforme = cria<QGroupBox>(this, "GrpInforme"))->setTitle(QStringLiteral("INFORME"));
    (LblAliqPercent = cria<QLabel>(GrpInforme, "LblAliqPercent"))->setText(s("Alíquota (Percentual):"));
    EdtAliqPercent = cria<TEditPercentual>(GrpInforme, "EdtAliqPercent");
    (LblAliqReais = cria<QLabel>(GrpInforme, "LblAliqReais"))->setText(s("Alíquota (Reais):"));
    EdtAliqReais = cria<TEditValor>(GrpInforme, "EdtAliqReais");
    EdtAliqReais->DefineFormato(2, false);
    auto* layInforme = new QGridLayout(GrpInforme);
    layInforme->addWidget(LblAliqPercent, 0, 0);
    layInforme->addWidget(EdtAliqPercent, 0, 1);
    layInforme->addWidget(LblAliqReais, 1, 0);
    layInforme->addWidget(EdtAliqReais, 1, 1);
    layInforme->setColumnStretch(2, 1);
    auto* meio = new QHBoxLayout;
    meio->addWidget(GrpTipoCalc, 1);
    meio->addWidget(GrpInforme, 1);
    lay->addLayout(meio);

    cxButton6 = CriaBotao(this, "cxButton6", QStringLiteral("Salvar"));
    BtnCancelar = CriaBotao(this, "BtnCancelar", QStringLiteral("Cancelar"));
    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(cxButton6);
    botoes->addWidget(BtnCancelar);
    lay->addLayout(botoes);

    connect(cxButton6, &QPushButton::clicked, this, &TFrmPisCofinsSV::cxButton6Click);
    connect(BtnCancelar, &QPushButton::clicked, this, &TFrmPisCofinsSV::BtnCancelarClick);
    connect(RadPercent, &QRadioButton::clicked, this, &TFrmPisCofinsSV::RadPercentClick);
    connect(RadValor, &QRadioButton::clicked, this, &TFrmPisCofinsSV::RadValorClick);
    // activated comes only from a user's pick, never from setCurrentIndex. An index below 0 has no
    // item and so no code to pass on.
    connect(DbLookSituTrib, &QComboBox::activated, this, [this](int i) {
        if (!m_mostrando && i >= 0)
            m_logica->EscolheSituacao(DbLookSituTrib->itemData(i).toInt());
    });
    // This signal also fires when code changes the text, so the m_mostrando test is what stops
    // mostra from writing its own intermediate texts into m_logica. A pick from the list changes
    // the text too: m_logica gets the text first and the code right after.
    connect(DbLookSituTrib, &QComboBox::editTextChanged, this, [this](const QString& t) {
        if (!m_mostrando)
            m_logica->DefineTextoSituacao(t);
    });
    // Both rate fields share this handler. textEdited fires for typing but not for setText, so
    // mostra can fill the fields without coming back here. A blank field sends a null rate; text
    // that cannot be converted returns early, and m_logica keeps the last rate it was given.
    const auto taxa = [this](TEditValor* e, bool bPercentual) {
        connect(e, &QLineEdit::textEdited, this, [this, e, bPercentual](const QString& t) {
            double d = 0;
            QVariant v;
            if (!t.trimmed().isEmpty() && TEditValor::Converte(t, d))
                v = d;
            else if (!t.trimmed().isEmpty())
                return;
            if (bPercentual)
                m_logica->DefineAliquotaPercentual(v);
            else
                m_logica->DefineAliquotaReais(v);
        });
    };
    taxa(EdtAliqPercent, true);
    taxa(EdtAliqReais, false);
    resize(520, sizeHint().height());
}

// The child widgets are destroyed by the QWidget base, after m_logica is already gone. Cutting
// their connections here keeps a signal sent during that teardown from running a handler on
// destroyed members.
TFrmPisCofinsSV::~TFrmPisCofinsSV()
{
    for (QObject* filho : findChildren<QObject*>())
        QObject::disconnect(filho, nullptr, this, nullptr);
}

// Show events can come again after a hide. m_aberto limits the load to the first one, so showing
// the window again does not replace edits that were not saved.
void TFrmPisCofinsSV::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_aberto)
        return;
    m_aberto = true;
    // iCodEst is a property set after construction, so the constructor would be too early for this
    // call.
    TentaCadastro(m_p, [this] { m_logica->Abre(iCodEst); });
    mostra();
    DbLookSituTrib->setFocus();
}

// Redraws every field from m_logica. m_mostrando must stay true until the last line, so that the
// combo's handlers ignore the changes made here.
void TFrmPisCofinsSV::mostra()
{
    m_mostrando = true;
    if (DbedtNomeSv)
        DbedtNomeSv->setText(m_logica->NomeServico());
    const QString texto = m_logica->TextoSituacao();
    // findText gives -1 when the text matches no item exactly. Selecting -1 empties the edit, so
    // the text has to be set after the index, or a free text held by m_logica would vanish from
    // the screen.
    const int i = DbLookSituTrib->findText(texto);
    DbLookSituTrib->setCurrentIndex(i);
    DbLookSituTrib->setEditText(texto);
    const bool percentual = m_logica->Percentual();
    // The radio slots hang on clicked, which setChecked does not emit, so these lines do not call
    // back into m_logica.
    RadPercent->setChecked(percentual);
    RadValor->setChecked(!percentual);
    LblAliqPercent->setVisible(percentual);
    EdtAliqPercent->setVisible(percentual);
    LblAliqReais->setVisible(!percentual);
    EdtAliqReais->setVisible(!percentual);
    // A rate field with the focus is left alone, so a redraw does not replace what the user is
    // typing or move the cursor.
    if (!EdtAliqPercent->hasFocus())
        EdtAliqPercent->setText(taxaFrmPisCofinsSV(m_logica->AliquotaPercentual()));
    if (!EdtAliqReais->hasFocus())
        EdtAliqReais->setText(taxaFrmPisCofinsSV(m_logica->AliquotaReais()));
    m_mostrando = false;
}

// m_logica decides what the click means. The redraw then swaps the visible label and rate field to
// match its Percentual().
void TFrmPisCofinsSV::RadPercentClick()
{
    m_logica->ClicaPercentual(RadPercent->isChecked());
    mostra();
}

void TFrmPisCofinsSV::RadValorClick()
{
    m_logica->ClicaValor(RadValor->isChecked());
    mostra();
}

// The rate columns depend on the member, so the refused name is compared with the names in Def().
// A name that matches none of the three leaves the focus where it is.
void TFrmPisCofinsSV::focaRecusa()
{
    const QString campo = m_logica->CampoRecusado();
    if (campo == TPisCofinsSV::kCampoSituacao)
        DbLookSituTrib->setFocus();
    else if (campo == m_logica->Def().ColunaPercentual())
        EdtAliqPercent->setFocus();
    else if (campo == m_logica->Def().ColunaReais())
        EdtAliqReais->setFocus();
}

void TFrmPisCofinsSV::cxButton6Click()
{
    // ok starts false, so a Salva that does not run to its end is handled like a refusal and the
    // window stays open.
    bool ok = false;
    TentaCadastro(m_p, [&] { ok = m_logica->Salva(); });
    if (ok) {
        accept();
        return;
    }
    // A rate refused as negative comes back as 0 for the next attempt.
    EdtAliqPercent->clearFocus();
    // Both fields must lose the focus before mostra, which skips a focused field and would leave
    // the refused text on the screen. focaRecusa comes last because it gives the focus back.
    EdtAliqReais->clearFocus();
    mostra();
    focaRecusa();
}

void TFrmPisCofinsSV::BtnCancelarClick()
{
    reject();
}

// Esc, "Cancelar" and the title bar's close button all end here, so m_logica is told of the cancel
// on each of these ways out.
void TFrmPisCofinsSV::reject()
{
    m_logica->Cancela();
    QDialog::reject();
}
