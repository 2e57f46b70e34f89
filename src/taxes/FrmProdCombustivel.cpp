#include "taxes/FrmProdCombustivel.h"

#include "core/Utf8.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "ui/Controles.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmProdCombustivel);

TFrmProdCombustivel::TFrmProdCombustivel(TDMPrincipal& principal, QWidget* parent)
    : TFrmTributoLinha(principal, parent, {true, false}), Combustivel(principal)
{
    setObjectName(s("FrmProdCombustivel"));
    setWindowTitle(s("DADOS - PRODUTO COMBUSTÍVEL"));
    auto* lay = new QVBoxLayout(this);
    auto* codigos = new QGridLayout;
    EdtCodAnp = cria<QLineEdit>(this, "EdtCodAnp");
    EdtCodAnp->setMaxLength(9);
    EdtCodif = cria<QLineEdit>(this, "EdtCodif");
    EdtCodif->setMaxLength(21);
    codigos->addWidget(new QLabel(s("Código ANP:"), this), 0, 0);
    codigos->addWidget(EdtCodAnp, 0, 1);
    codigos->addWidget(new QLabel(s("CODIF:"), this), 1, 0);
    codigos->addWidget(EdtCodif, 1, 1);
    EdtMixGn = cria<QLineEdit>(this, "EdtMixGn");
    EdtMixGn->setAlignment(Qt::AlignRight);
    EdtMixGn->setMaxLength(22);
    codigos->addWidget(new QLabel(s("% GLP e GN:"), this), 2, 0);
    codigos->addWidget(EdtMixGn, 2, 1);
    codigos->addWidget(new QLabel(s("<apenas Cód. ANP 210203001>"), this), 2, 2);
    codigos->setColumnStretch(1, 1);
    lay->addLayout(codigos);

    auto* grpCide = new QGroupBox(s("CIDE"), this);
    grpCide->setObjectName(s("GrpCide"));
    auto* layCide = new QGridLayout(grpCide);
    EdtAliqCide = cria<QLineEdit>(grpCide, "EdtAliqCide");
    EdtAliqCide->setAlignment(Qt::AlignRight);
    EdtAliqCide->setMaxLength(22);
    layCide->addWidget(new QLabel(s("Alíquota da CIDE:"), grpCide), 0, 0);
    layCide->addWidget(EdtAliqCide, 0, 1);
    layCide->setColumnStretch(1, 1);
    lay->addWidget(grpCide);
    lay->addStretch(1);
    lay->addWidget(CriaBotoes());
    setMinimumWidth(480);

    const struct {
        QLineEdit* e;
        const char* campo;
    } ligacoes[] = {{EdtCodAnp, "CM_COD_ANP"}, {EdtCodif, "CM_COD_IF"}, {EdtAliqCide, "CM_ALQ_CIDE"}, {EdtMixGn, "CM_MIX_GN"}};
    for (const auto& l : ligacoes) {
        QLineEdit* e = l.e;
        const QString campo = s(l.campo);
        connect(e, &QLineEdit::textEdited, this, [this, e, campo] { Combustivel.Linha().DefineValor(campo, ValorDaCaixa(e)); });
    }
}

void TFrmProdCombustivel::mostra()
{
    TLinhaTributo& l = Combustivel.Linha();
    EdtCodAnp->setText(l.Texto(s("CM_COD_ANP")));
    EdtCodif->setText(l.Texto(s("CM_COD_IF")));
    EdtAliqCide->setText(TextoNumero(l.Valor(s("CM_ALQ_CIDE")), 4));
    EdtMixGn->setText(TextoNumero(l.Valor(s("CM_MIX_GN")), 3));
}

void TFrmProdCombustivel::focaCampo(const QString& sCampo)
{
    if (sCampo == QLatin1String("CM_COD_ANP"))
        EdtCodAnp->setFocus();
    else if (sCampo == QLatin1String("CM_COD_IF"))
        EdtCodif->setFocus();
    else if (sCampo == QLatin1String("CM_ALQ_CIDE"))
        EdtAliqCide->setFocus();
    else if (sCampo == QLatin1String("CM_MIX_GN"))
        EdtMixGn->setFocus();
}

void TFrmProdCombustivel::focaInicio()
{
    EdtCodAnp->setFocus();
}
