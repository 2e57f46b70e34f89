#include "taxes/FrmIcmsConsumidor.h"

#include "core/Utf8.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "ui/Controles.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmIcmsNFCePadrao);
REGISTRA_JANELA(TFrmICMSNFCEProduto);
REGISTRA_JANELA(TFrmIcmsSATPadrao);
REGISTRA_JANELA(TFrmICMSSATProduto);

namespace {

QLineEdit* criaTaxaIcmsConsumidor(QWidget* pai, const char* nome)
{
    auto* e = cria<QLineEdit>(pai, nome);
    e->setAlignment(Qt::AlignRight);
    e->setMaxLength(22);
    return e;
}

// The list's entry of the stored value; a value outside the list (an older code) is shown, not lost.
void mostraNaListaIcmsConsumidor(QComboBox* c, const QVariant& v)
{
    const QString codigo = v.isNull() ? QString() : v.toString().trimmed();
    int i = codigo.isEmpty() ? -1 : c->findData(codigo);
    if (i < 0 && !codigo.isEmpty()) {
        c->addItem(codigo, codigo);
        i = c->count() - 1;
    }
    c->setCurrentIndex(i);
}

} // namespace

TFrmIcmsNFCe::TFrmIcmsNFCe(TDMPrincipal& principal, QWidget* parent, bool bProduto)
    : TFrmTributoLinha(principal, parent, {}), Icms(principal, bProduto)
{
    setObjectName(bProduto ? s("FrmICMSNFCEProduto") : s("FrmIcmsNFCePadrao"));
    setWindowTitle(bProduto ? s("ICMS NFC-e - PRODUTO") : s("ICMS NFC-e - PADRÃO"));
    auto* lay = new QVBoxLayout(this);
    if (bProduto)
        lay->addWidget(CriaGrupoProduto());
    auto* grp = new QGroupBox(s("INFORME"), this);
    grp->setObjectName(s("GrpInforme"));
    auto* g = new QGridLayout(grp);
    CmbModBC = cria<QComboBox>(grp, "CmbModBC");
    for (const TOpcaoIcmsConsumidor& o : TIcmsNFCe::Modalidades())
        CmbModBC->addItem(s(o.sDescricao), QString::fromLatin1(o.sCodigo));
    EdtAliquota = criaTaxaIcmsConsumidor(grp, "EdtAliquota");
    EdtReducao = criaTaxaIcmsConsumidor(grp, "EdtReducao");
    g->addWidget(new QLabel(s("Modalid. de determ. da BC ICMS:"), grp), 0, 0);
    g->addWidget(CmbModBC, 0, 1);
    g->addWidget(new QLabel(s("Alíquota do ICMS:"), grp), 1, 0);
    g->addWidget(EdtAliquota, 1, 1);
    g->addWidget(new QLabel(s("% redução da BC ICMS:"), grp), 2, 0);
    g->addWidget(EdtReducao, 2, 1);
    g->setColumnStretch(1, 1);
    lay->addWidget(grp);
    lay->addStretch(1);
    lay->addWidget(CriaBotoes());
    setMinimumWidth(bProduto ? 640 : 460);

    connect(CmbModBC, &QComboBox::activated, this, [this](int i) { Icms.Linha().DefineValor(s("CM_MOD_BC"), CmbModBC->itemData(i)); });
    connect(EdtAliquota, &QLineEdit::textEdited, this, [this] { Icms.Linha().DefineValor(s("CM_ALQ_ICMS"), ValorDaCaixa(EdtAliquota)); });
    connect(EdtReducao, &QLineEdit::textEdited, this,
            [this] { Icms.Linha().DefineValor(s("CM_PER_REDU_BC_ICMS"), ValorDaCaixa(EdtReducao)); });
}

void TFrmIcmsNFCe::abre()
{
    if (Icms.Produto())
        MostraProduto(iCodEst);
    Icms.Abre(iCodEst);
}

void TFrmIcmsNFCe::mostra()
{
    TLinhaTributo& l = Icms.Linha();
    mostraNaListaIcmsConsumidor(CmbModBC, l.Valor(s("CM_MOD_BC")));
    EdtAliquota->setText(TextoNumero(l.Valor(s("CM_ALQ_ICMS"))));
    EdtReducao->setText(TextoNumero(l.Valor(s("CM_PER_REDU_BC_ICMS"))));
}

void TFrmIcmsNFCe::focaCampo(const QString& sCampo)
{
    if (sCampo == QLatin1String("CM_MOD_BC"))
        CmbModBC->setFocus();
    else if (sCampo == QLatin1String("CM_ALQ_ICMS"))
        EdtAliquota->setFocus();
    else if (sCampo == QLatin1String("CM_PER_REDU_BC_ICMS"))
        EdtReducao->setFocus();
}

void TFrmIcmsNFCe::focaInicio()
{
    CmbModBC->setFocus();
}

TFrmIcmsSAT::TFrmIcmsSAT(TDMPrincipal& principal, QWidget* parent, bool bProduto)
    : TFrmTributoLinha(principal, parent, {}), Icms(principal, bProduto)
{
    setObjectName(bProduto ? s("FrmICMSSATProduto") : s("FrmIcmsSATPadrao"));
    setWindowTitle(bProduto ? s("ICMS SAT CF-e - PRODUTO") : s("ICMS SAT CF-e  PADRÃO"));
    auto* lay = new QVBoxLayout(this);
    if (bProduto)
        lay->addWidget(CriaGrupoProduto());
    auto* grp = new QGroupBox(s("INFORME"), this);
    grp->setObjectName(s("GrpInforme"));
    auto* g = new QGridLayout(grp);
    CmbCstCsosn = cria<QComboBox>(grp, "CmbCstCsosn");
    for (const TOpcaoIcmsConsumidor& o : TIcmsSAT::Codigos())
        CmbCstCsosn->addItem(s(o.sDescricao), QString::fromLatin1(o.sCodigo));
    EdtAliquota = criaTaxaIcmsConsumidor(grp, "EdtAliquota");
    g->addWidget(new QLabel(s("CST ou CSOSN:"), grp), 0, 0);
    g->addWidget(CmbCstCsosn, 0, 1);
    g->addWidget(new QLabel(s("Aliquota %:"), grp), 1, 0);
    g->addWidget(EdtAliquota, 1, 1);
    g->setColumnStretch(1, 1);
    lay->addWidget(grp);
    lay->addStretch(1);
    lay->addWidget(CriaBotoes());
    setMinimumWidth(bProduto ? 640 : 460);

    connect(CmbCstCsosn, &QComboBox::activated, this,
            [this](int i) { Icms.Linha().DefineValor(s("CM_CST_CSOSN"), CmbCstCsosn->itemData(i)); });
    connect(EdtAliquota, &QLineEdit::textEdited, this, [this] { Icms.Linha().DefineValor(s("CM_ALQ_ICMS"), ValorDaCaixa(EdtAliquota)); });
}

void TFrmIcmsSAT::abre()
{
    if (Icms.Produto())
        MostraProduto(iCodEst);
    Icms.Abre(iCodEst);
}

void TFrmIcmsSAT::mostra()
{
    TLinhaTributo& l = Icms.Linha();
    mostraNaListaIcmsConsumidor(CmbCstCsosn, l.Valor(s("CM_CST_CSOSN")));
    EdtAliquota->setText(TextoNumero(l.Valor(s("CM_ALQ_ICMS"))));
}

void TFrmIcmsSAT::focaCampo(const QString& sCampo)
{
    if (sCampo == QLatin1String("CM_CST_CSOSN"))
        CmbCstCsosn->setFocus();
    else if (sCampo == QLatin1String("CM_ALQ_ICMS"))
        EdtAliquota->setFocus();
}

void TFrmIcmsSAT::focaInicio()
{
    CmbCstCsosn->setFocus();
}
