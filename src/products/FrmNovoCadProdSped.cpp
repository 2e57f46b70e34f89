// The "SPED && SINTEGRA" tab of the register: the group "CFOP DE ENTRADA DOS PRODUTOS" with the
// box "Usar CFOP Padrão", the product's own entry CFOP and the settings' standard one, the SPED
// item type and ICMS rate. The "FISCAL" tab's fields are bound and shown from here as well.
#include "products/FrmNovoCadProd.h"

#include "products/AbaFiscalProd.h"
#include "products/CfopProd.h"
#include "products/TributosProd.h"
#include "database/ErroBanco.h"
#include "context/DMPrincipal.h"
#include "ui/Cadastro.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"

#include "ui/Controles.h"
#include "ui/Editores.h"
#include "core/Texto.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {
// The box in mostraSped and its click handler both reach the product's record through this name,
// so the two can't drift apart. The SQL below spells the same name for the settings table, which
// holds the standard CFOP itself and not a yes or no.
const QString kColunaCfopEntPadrao = QStringLiteral("CM_CFOP_ENT_PDR");
} // namespace

// Only creates and lays out the widgets; ligaSped then connects them and mostraSped fills them, so
// both need this to have run. The page must arrive with a QVBoxLayout, because the casts below are
// unchecked.
void TFrmNovoCadProd::montaSped(QWidget* pagina)
{
    GrpCFOPEntrada = cria<QGroupBox>(pagina, "GrpCFOPEntrada");
    GrpCFOPEntrada->setTitle(QStringLiteral("CFOP DE ENTRADA DOS PRODUTOS"));
    chkUsarCFOPEntPadrao = cria<QCheckBox>(GrpCFOPEntrada, "chkUsarCFOPEntPadrao");
    chkUsarCFOPEntPadrao->setText(QString::fromUtf8("Usar CFOP Padrão"));
    dbEdtCFOPEntEspecifico = cria<QLineEdit>(GrpCFOPEntrada, "dbEdtCFOPEntEspecifico");
    dbEdtCFOPEntEspecifico->setMaxLength(4);
    dbEdtCFOPEntEspecifico->setValidator(new TValidadorMaiusculas(dbEdtCFOPEntEspecifico));
    // Room for six zeros plus 12 pixels, a little more than the four characters allowed; the
    // standard CFOP's field copies this width further down.
    dbEdtCFOPEntEspecifico->setMaximumWidth(dbEdtCFOPEntEspecifico->fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 12);
    auto* lblCfopEspecifico = new QLabel(QString::fromUtf8("CFOP Específico:"), GrpCFOPEntrada);
    lblCfopEspecifico->setBuddy(dbEdtCFOPEntEspecifico);
    dbEdtCFOPEntPadrao = cria<QLineEdit>(GrpCFOPEntrada, "dbEdtCFOPEntPadrao");
    // The standard CFOP belongs to the settings, not to the product, so it changes through the
    // "..." button and can't be typed here.
    dbEdtCFOPEntPadrao->setReadOnly(true);
    dbEdtCFOPEntPadrao->setMaximumWidth(dbEdtCFOPEntEspecifico->maximumWidth());
    btnCFOPEntPadrao = cria<QPushButton>(GrpCFOPEntrada, "btnCFOPEntPadrao");
    btnCFOPEntPadrao->setText(QStringLiteral("..."));
    // In a dialog, Enter pressed in a field can trigger an auto-default button, and this one leads
    // to a change of the settings.
    btnCFOPEntPadrao->setAutoDefault(false);
    auto* h = new QHBoxLayout(GrpCFOPEntrada);
    h->addWidget(chkUsarCFOPEntPadrao);
    h->addWidget(new QLabel(s("CFOP Padrão:"), GrpCFOPEntrada));
    h->addWidget(dbEdtCFOPEntPadrao);
    h->addWidget(btnCFOPEntPadrao);
    h->addSpacing(24);
    h->addWidget(lblCfopEspecifico);
    h->addWidget(dbEdtCFOPEntEspecifico);
    h->addStretch();
    static_cast<QVBoxLayout*>(pagina->layout())->addWidget(GrpCFOPEntrada);

    auto* grpSped = new QGroupBox(QStringLiteral("SPED / SINTEGRA"), pagina);
    DbCmbTipoItem = cria<QComboBox>(grpSped, "DbCmbTipoItem");
    // A blank first entry with null data, so the list can also stand at no item type.
    DbCmbTipoItem->addItem(QString(), QVariant());
    // The pair (a, b) is shown as "a - b", but the entry's data is a alone.
    for (const auto& t : TTributosProd::TiposItem())
        DbCmbTipoItem->addItem(t.first + QStringLiteral(" - ") + t.second, t.first);
    DbEdtAlqIcmsSped = cria<TEditValor>(grpSped, "DbEdtAlqIcmsSped");
    DbEdtAlqIcmsSped->DefineFormato(2, false);
    auto* g = new QGridLayout(grpSped);
    g->addWidget(new QLabel(QStringLiteral("TIPO DE PRODUTO"), grpSped), 0, 0);
    g->addWidget(DbCmbTipoItem, 0, 1);
    g->addWidget(new QLabel(s("Alíquota de ICMS SPED/SINTEGRA (%):"), grpSped), 1, 0);
    g->addWidget(DbEdtAlqIcmsSped, 1, 1);
    g->setColumnStretch(2, 1);
    static_cast<QVBoxLayout*>(pagina->layout())->addWidget(grpSped);
    static_cast<QVBoxLayout*>(pagina->layout())->addStretch();
}

// Uses the widgets of montaSped and the AbaFiscal object, so both must exist before this is
// called.
void TFrmNovoCadProd::ligaSped()
{
    // Typing in the specific CFOP starts an edit like any field of the record.
    ligaTexto(dbEdtCFOPEntEspecifico, "CM_CFOP_ENT");
    // The box: a click or the space bar starts the edit; its state is the column's "S" / "N".
    connect(chkUsarCFOPEntPadrao, &QCheckBox::clicked, this, &TFrmNovoCadProd::chkUsarCFOPEntPadraoClick);
    connect(btnCFOPEntPadrao, &QPushButton::clicked, this, &TFrmNovoCadProd::btnCFOPEntPadraoClick);
    // After the register narrowed its lists: an item type is read whole.
    DbCmbTipoItem->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    ligaLista(DbCmbTipoItem, "CM_TIP_ITEM");
    ligaNumero(DbEdtAlqIcmsSped, "CM_ALQ_ICMS_SPED");
    AbaFiscal->Liga();
}

void TFrmNovoCadProd::mostraSped()
{
    // TemProduto comes first so that no column is read without a product; the box is then
    // unchecked. setChecked doesn't emit clicked, so showing a record never starts an edit.
    chkUsarCFOPEntPadrao->setChecked(Cadastro.TemProduto() && Texto::StringToBoolean(Cadastro.Texto(kColunaCfopEntPadrao)));
    TentaCadastro(m_p, [this] {
        QSqlQuery q(m_p.DBAUTO());
        // One settings row is enough; when the table has none the field is left blank.
        Executa(q, QStringLiteral("SELECT FIRST 1 CM_CFOP_ENT_PDR FROM TAB_CON_FIG"));
        dbEdtCFOPEntPadrao->setText(q.next() ? q.value(0).toString().trimmed() : QString());
    });
    AbaFiscal->MostraRegistro();
}

// Changes the standard CFOP in the settings, which is not part of the product on screen. The new
// value is written only after the box is found checked, the user confirms, a text is given and
// both checks accept it.
void TFrmNovoCadProd::btnCFOPEntPadraoClick()
{
    IMensagens& msg = m_p.Mensagens();
    if (!haProduto())
        return;
    if (!chkUsarCFOPEntPadrao->isChecked()) {
        msg.Aviso(s("Para utilizar essa função, marque a Opção: USAR CFOP PADRÃO."), kAviso);
        PgCadProd->setCurrentIndex(abaSped);
        chkUsarCFOPEntPadrao->setFocus();
        mostraSped();
        return;
    }
    if (!msg.Pergunta(s("Essa função irá alterar o CFOP DE ENTRADA PADRÃO cadastrado por outro CFOP. Deseja continuar?"),
                      QStringLiteral("Pergunta"))) {
        mostraSped();
        return;
    }
    QString cfop;
    if (!AbaFiscal->Cfop->InformeTexto(QStringLiteral("Informe o novo CFOP"), QStringLiteral("Informe o novo CFOP"), QString(), cfop))
        return;
    cfop = cfop.trimmed();
    // The empty test must come first, since at(0) needs a character. Entry CFOPs begin with 1, 2
    // or 3: "1102" goes on, "5102" is refused.
    if (cfop.isEmpty() || !QStringLiteral("123").contains(cfop.at(0))) {
        msg.Aviso(s("CFOP de Entrada inválido!"), kAviso);
        PgCadProd->setCurrentIndex(abaSped);
        dbEdtCFOPEntEspecifico->setFocus();
        return;
    }
    // An empty answer means the code was accepted; otherwise the answer is the message to show.
    const QString erro = TCfopProd::VerificaCfop(cfop, s("O CFOP deve conter 4 caracteres."));
    if (!erro.isEmpty()) {
        msg.Aviso(erro, kAviso);
        return;
    }
    // There is no WHERE, so every settings row gets the new CFOP and the FIRST 1 query in
    // mostraSped finds it whichever row it meets.
    TentaCadastro(m_p, [&] { ExecutaComando(m_p.DBAUTO(), QStringLiteral("UPDATE TAB_CON_FIG SET CM_CFOP_ENT_PDR = ?"), {cfop}); });
    // Reads the settings again, so the field shows what is stored and not what was typed.
    mostraSped();
}

void TFrmNovoCadProd::chkUsarCFOPEntPadraoClick()
{
    // While the register is showing a record, a change of the box is not the user's.
    if (m_mostrando)
        return;
    // Refused (no product, right 123, an inactive product): the box shows the record again.
    if (!Cadastro.DefineCampo(kColunaCfopEntPadrao, Texto::BooleanToString(chkUsarCFOPEntPadrao->isChecked())))
        mostraRegistro();
    atualizaBotoes();
}
