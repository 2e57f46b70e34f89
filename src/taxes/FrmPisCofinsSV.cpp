#include "taxes/FrmPisCofinsSV.h"

#include "ui/Controles.h"
#include "context/Janelas.h"
#include "core/Utf8.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QCompleter>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

REGISTRA_JANELA(TFrmPISPadraoSV);
REGISTRA_JANELA(TFrmPISSTPadraoSV);
REGISTRA_JANELA(TFrmCOFINSPadraoSV);
REGISTRA_JANELA(TFrmCOFINSSTPadraoSV);
REGISTRA_JANELA(TFrmPisSV);
REGISTRA_JANELA(TFrmPisSTSV);
REGISTRA_JANELA(TFrmCofinsSV);
REGISTRA_JANELA(TFrmCofinsSTSV);

#define QUELLOX_CONSTROI_PIS_COFINS_SV(Classe)                                                     \
    Classe::Classe(TDMPrincipal& principal, QWidget* parent)                                       \
        : TFrmPisCofinsSV(principal, parent, *TPisCofins::Variante(QStringLiteral(#Classe))) {}

QUELLOX_CONSTROI_PIS_COFINS_SV(TFrmPISPadraoSV)
QUELLOX_CONSTROI_PIS_COFINS_SV(TFrmPISSTPadraoSV)
QUELLOX_CONSTROI_PIS_COFINS_SV(TFrmCOFINSPadraoSV)
QUELLOX_CONSTROI_PIS_COFINS_SV(TFrmCOFINSSTPadraoSV)
QUELLOX_CONSTROI_PIS_COFINS_SV(TFrmPisSV)
QUELLOX_CONSTROI_PIS_COFINS_SV(TFrmPisSTSV)
QUELLOX_CONSTROI_PIS_COFINS_SV(TFrmCofinsSV)
QUELLOX_CONSTROI_PIS_COFINS_SV(TFrmCofinsSTSV)

TFrmPisCofinsSV::TFrmPisCofinsSV(TDMPrincipal& principal, QWidget* parent, const TDefPisCofins& def)
    : TFrmPisCofins(principal, parent, def),
      DbLookSituTrib(CmbSituacao),
      RadPercent(RbPercentual),
      RadValor(RbValor),
      EdtAliqPercent(EdtAliquotaPercentual),
      EdtAliqReais(EdtAliquotaReais),
      cxButton6(BtnSalvar)
{
    DbLookSituTrib->setObjectName(s("DbLookSituTrib"));
    RadPercent->setObjectName(s("RadPercent"));
    RadValor->setObjectName(s("RadValor"));
    EdtAliqPercent->setObjectName(s("EdtAliqPercent"));
    EdtAliqReais->setObjectName(s("EdtAliqReais"));
    cxButton6->setObjectName(s("cxButton6"));
    if (PisCofins.Def().bPorItem) {
        (GrpServico = cria<QGroupBox>(this, "GrpServico"))->setTitle(s("SERVIÇO"));
        DbedtNomeSv = CriaSomenteLeitura(GrpServico, "DbedtNomeSv");
        auto* l = new QVBoxLayout(GrpServico);
        l->addWidget(new QLabel(s("Descrição do Serviço"), GrpServico));
        l->addWidget(DbedtNomeSv);
        static_cast<QBoxLayout*>(layout())->insertWidget(0, GrpServico);
    }
    // The list opens as the user types, on the situations that hold the text.
    DbLookSituTrib->setMinimumContentsLength(40);
    DbLookSituTrib->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    DbLookSituTrib->completer()->setCompletionMode(QCompleter::PopupCompletion);
    DbLookSituTrib->completer()->setFilterMode(Qt::MatchContains);
    DbLookSituTrib->completer()->setCaseSensitivity(Qt::CaseInsensitive);
}

void TFrmPisCofinsSV::abre()
{
    TFrmPisCofins::abre();
    if (DbedtNomeSv) {
        DbedtNomeSv->setText(PisCofins.NomeItem());
        DbedtNomeSv->setCursorPosition(0);
    }
}
