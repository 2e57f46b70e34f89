// The "SPED && SINTEGRA" tab of the register: the group "CFOP DE ENTRADA DOS PRODUTOS" with the
// box "Usar CFOP Padrão" and the product's own entry CFOP, the two fields the save's entry-CFOP
// check reads, so that a product refused by it can always be put right. The rest of the tab
// comes in a later version.
#include "products/FrmNovoCadProd.h"

#include "shell/telas/Controles.h"
#include "shell/telas/Editores.h"
#include "core/Texto.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {
const QString kColunaCfopEntPadrao = QStringLiteral("CM_CFOP_ENT_PDR");
} // namespace

void TFrmNovoCadProd::montaSped(QWidget* pagina)
{
    GrpCFOPEntrada = cria<QGroupBox>(pagina, "GrpCFOPEntrada");
    GrpCFOPEntrada->setTitle(QStringLiteral("CFOP DE ENTRADA DOS PRODUTOS"));
    chkUsarCFOPEntPadrao = cria<QCheckBox>(GrpCFOPEntrada, "chkUsarCFOPEntPadrao");
    chkUsarCFOPEntPadrao->setText(QString::fromUtf8("Usar CFOP Padrão"));
    dbEdtCFOPEntEspecifico = cria<QLineEdit>(GrpCFOPEntrada, "dbEdtCFOPEntEspecifico");
    dbEdtCFOPEntEspecifico->setMaxLength(4);
    dbEdtCFOPEntEspecifico->setValidator(new TValidadorMaiusculas(dbEdtCFOPEntEspecifico));
    dbEdtCFOPEntEspecifico->setMaximumWidth(dbEdtCFOPEntEspecifico->fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 12);
    auto* lblCfopEspecifico = new QLabel(QString::fromUtf8("CFOP Específico:"), GrpCFOPEntrada);
    lblCfopEspecifico->setBuddy(dbEdtCFOPEntEspecifico);
    auto* h = new QHBoxLayout(GrpCFOPEntrada);
    h->addWidget(chkUsarCFOPEntPadrao);
    h->addSpacing(24);
    h->addWidget(lblCfopEspecifico);
    h->addWidget(dbEdtCFOPEntEspecifico);
    h->addStretch();
    static_cast<QVBoxLayout*>(pagina->layout())->addWidget(GrpCFOPEntrada);

    LblSped = emVersaoFutura(pagina, "LblSped", QStringLiteral("SPED & SINTEGRA"));
    LblSped->setText(QString::fromUtf8("Os demais dados da aba SPED & SINTEGRA serão exibidos aqui em uma próxima versão do programa."));
}

void TFrmNovoCadProd::ligaSped()
{
    // Typing in the specific CFOP starts an edit like any field of the record.
    ligaTexto(dbEdtCFOPEntEspecifico, "CM_CFOP_ENT");
    // The box: a click or the space bar starts the edit; its state is the column's "S" / "N".
    connect(chkUsarCFOPEntPadrao, &QCheckBox::clicked, this, &TFrmNovoCadProd::chkUsarCFOPEntPadraoClick);
}

void TFrmNovoCadProd::mostraSped()
{
    chkUsarCFOPEntPadrao->setChecked(Cadastro.TemProduto() && Texto::StringToBoolean(Cadastro.Texto(kColunaCfopEntPadrao)));
}

void TFrmNovoCadProd::chkUsarCFOPEntPadraoClick()
{
    if (m_mostrando)
        return;
    // Refused (no product, right 123, an inactive product): the box shows the record again.
    if (!Cadastro.DefineCampo(kColunaCfopEntPadrao, Texto::BooleanToString(chkUsarCFOPEntPadrao->isChecked())))
        mostraRegistro();
    atualizaBotoes();
}
