#include "taxes/FrmPisCofins.h"

#include "core/Utf8.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "ui/Controles.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScopeGuard>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmPISPadrao);
REGISTRA_JANELA(TFrmPISSTPadrao);
REGISTRA_JANELA(TFrmCOFINSPadrao);
REGISTRA_JANELA(TFrmCOFINSSTPadrao);
REGISTRA_JANELA(TFrmPisProduto);
REGISTRA_JANELA(TFrmPisSTProduto);
REGISTRA_JANELA(TFrmCofinsProduto);
REGISTRA_JANELA(TFrmCofinsSTProduto);

#define QUELLOX_CONSTROI_PIS_COFINS(Classe)                                                        \
    Classe::Classe(TDMPrincipal& principal, QWidget* parent)                                       \
        : TFrmPisCofins(principal, parent, *TPisCofins::Variante(QStringLiteral(#Classe))) {}

QUELLOX_CONSTROI_PIS_COFINS(TFrmPISPadrao)
QUELLOX_CONSTROI_PIS_COFINS(TFrmPISSTPadrao)
QUELLOX_CONSTROI_PIS_COFINS(TFrmCOFINSPadrao)
QUELLOX_CONSTROI_PIS_COFINS(TFrmCOFINSSTPadrao)
QUELLOX_CONSTROI_PIS_COFINS(TFrmPisProduto)
QUELLOX_CONSTROI_PIS_COFINS(TFrmPisSTProduto)
QUELLOX_CONSTROI_PIS_COFINS(TFrmCofinsProduto)
QUELLOX_CONSTROI_PIS_COFINS(TFrmCofinsSTProduto)

TFrmPisCofins::TFrmPisCofins(TDMPrincipal& principal, QWidget* parent, const TDefPisCofins& def)
    : TFrmTributoLinha(principal, parent, {}), PisCofins(principal, def)
{
    setObjectName(QString::fromLatin1(def.sClasse).mid(1));
    setWindowTitle(s(def.sTitulo));
    auto* lay = new QVBoxLayout(this);
    // A service's window shows its service itself (sColunaNomeItem).
    if (def.bPorItem && !def.sColunaNomeItem)
        lay->addWidget(CriaGrupoProduto());

    GrpSituacao = new QGroupBox(s("SITUAÇÃO TRIBUTÁRIA"), this);
    GrpSituacao->setObjectName(s("GrpSituacao"));
    auto* laySitu = new QVBoxLayout(GrpSituacao);
    CmbSituacao = cria<QComboBox>(GrpSituacao, "CmbSituacao");
    CmbSituacao->setEditable(true);
    CmbSituacao->setInsertPolicy(QComboBox::NoInsert);
    CmbSituacao->setToolTip(s("Situação"));
    laySitu->addWidget(CmbSituacao);
    lay->addWidget(GrpSituacao);
    GrpSituacao->setVisible(def.bSituacao);

    auto* grpTipo = new QGroupBox(s("TIPO DE CÁLCULO"), this);
    grpTipo->setObjectName(s("GrpTipoCalculo"));
    auto* layTipo = new QHBoxLayout(grpTipo);
    RbPercentual = cria<QRadioButton>(grpTipo, "RbPercentual");
    RbPercentual->setText(s("Percentual"));
    RbValor = cria<QRadioButton>(grpTipo, "RbValor");
    RbValor->setText(s("Valor"));
    layTipo->addWidget(RbPercentual);
    layTipo->addWidget(RbValor);
    layTipo->addStretch(1);
    lay->addWidget(grpTipo);

    auto* grpInforme = new QGroupBox(s("INFORME"), this);
    grpInforme->setObjectName(s("GrpInforme"));
    auto* layInforme = new QHBoxLayout(grpInforme);
    LblAliquota = cria<QLabel>(grpInforme, "LblAliquota");
    EdtAliquotaPercentual = cria<QLineEdit>(grpInforme, "EdtAliquotaPercentual");
    EdtAliquotaReais = cria<QLineEdit>(grpInforme, "EdtAliquotaReais");
    for (QLineEdit* e : {EdtAliquotaPercentual, EdtAliquotaReais}) {
        e->setAlignment(Qt::AlignRight);
        e->setMaxLength(22);
        e->setMinimumWidth(120);
    }
    layInforme->addWidget(LblAliquota);
    layInforme->addWidget(EdtAliquotaPercentual);
    layInforme->addWidget(EdtAliquotaReais);
    layInforme->addStretch(1);
    lay->addWidget(grpInforme);
    lay->addStretch(1);
    lay->addWidget(CriaBotoes());
    setMinimumWidth(def.bPorItem ? 640 : 480);

    connect(CmbSituacao, &QComboBox::activated, this, [this](int i) {
        if (!m_mostrando && i >= 0)
            PisCofins.EscolheSituacao(CmbSituacao->itemData(i).toInt());
    });
    connect(CmbSituacao, &QComboBox::editTextChanged, this, [this](const QString& t) {
        if (!m_mostrando)
            PisCofins.DefineTextoSituacao(t);
    });
    connect(RbPercentual, &QRadioButton::toggled, this, [this](bool b) {
        if (b)
            escolheTipo(true);
    });
    connect(RbValor, &QRadioButton::toggled, this, [this](bool b) {
        if (b)
            escolheTipo(false);
    });
    connect(EdtAliquotaPercentual, &QLineEdit::textEdited, this,
            [this] { PisCofins.Linha().DefineValor(PisCofins.ColunaPercentual(), ValorDaCaixa(EdtAliquotaPercentual)); });
    connect(EdtAliquotaReais, &QLineEdit::textEdited, this,
            [this] { PisCofins.Linha().DefineValor(PisCofins.ColunaReais(), ValorDaCaixa(EdtAliquotaReais)); });
}

void TFrmPisCofins::abre()
{
    if (PisCofins.Def().bPorItem && !PisCofins.Def().sColunaNomeItem)
        MostraProduto(iCodEst);
    if (PisCofins.Def().bSituacao) {
        const auto fim = qScopeGuard([this] { m_mostrando = false; });
        m_mostrando = true;
        CmbSituacao->clear();
        for (const TPisCofins::TSituacao& st : PisCofins.Situacoes())
            CmbSituacao->addItem(st.sDescricao, st.iCodigo);
    }
    PisCofins.Abre(iCodEst);
    if (PisCofins.Def().bSituacao) {
        const auto fim = qScopeGuard([this] { m_mostrando = false; });
        m_mostrando = true;
        const QVariant v = PisCofins.Linha().Valor(s("CM_COD_PIS_COFINS"));
        const int i = v.isNull() ? -1 : CmbSituacao->findData(v.toInt());
        CmbSituacao->setCurrentIndex(i);
        if (i < 0)
            CmbSituacao->setEditText(QString());
        PisCofins.TextoSituacao = CmbSituacao->currentText();
    }
}

void TFrmPisCofins::mostra()
{
    const auto fim = qScopeGuard([this] { m_mostrando = false; });
    m_mostrando = true;
    const bool bPercentual = PisCofins.Percentual();
    RbPercentual->setChecked(bPercentual);
    RbValor->setChecked(!bPercentual);
    LblAliquota->setText(bPercentual ? s("Alíquota (Percentual):") : s("Alíquota (Reais):"));
    EdtAliquotaPercentual->setVisible(bPercentual);
    EdtAliquotaReais->setVisible(!bPercentual);
    EdtAliquotaPercentual->setText(TextoNumero(PisCofins.Linha().Valor(PisCofins.ColunaPercentual())));
    EdtAliquotaReais->setText(TextoNumero(PisCofins.Linha().Valor(PisCofins.ColunaReais())));
}

void TFrmPisCofins::escolheTipo(bool bPercentual)
{
    if (m_mostrando)
        return;
    PisCofins.DefinePercentual(bPercentual);
    mostra();
}

void TFrmPisCofins::focaCampo(const QString& sCampo)
{
    if (sCampo == TPisCofins::kCampoSituacao)
        CmbSituacao->setFocus();
    else if (sCampo == PisCofins.ColunaPercentual() && EdtAliquotaPercentual->isVisible())
        EdtAliquotaPercentual->setFocus();
    else if (sCampo == PisCofins.ColunaReais() && EdtAliquotaReais->isVisible())
        EdtAliquotaReais->setFocus();
}

void TFrmPisCofins::focaInicio()
{
    if (CmbSituacao->isVisible())
        CmbSituacao->setFocus();
    else if (EdtAliquotaPercentual->isVisible())
        EdtAliquotaPercentual->setFocus();
    else
        EdtAliquotaReais->setFocus();
}
