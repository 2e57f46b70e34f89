/*
 * Prompts for one line of text and hands it back normalised through the escolha property.
 * BtnOkClick stores the text and marks it as taken before closing, and Escolha gives a value only
 * after that.
 */
#include "orders/FrmInfoDescProd.h"

#include "ui/Controles.h"
#include "ui/Editores.h"
#include "context/Janelas.h"
#include "core/Texto.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

REGISTRA_JANELA(TfrmInfoDescProd);

TfrmInfoDescProd::TfrmInfoDescProd(TDMPrincipal&, QWidget* pai) : QDialog(pai)
{
    setObjectName(QStringLiteral("frmInfoDescProd"));
    setWindowTitle(QString::fromUtf8("INFORME A DESCRIÇÃO DO PRODUTO"));
    EdtDescricao = cria<QLineEdit>(this, "EdtDescricao");
    // Constrains the input while typing; DescricaoInformada still normalises the result, so the
    // value handed back does not depend on the validator.
    EdtDescricao->setValidator(new TValidadorMaiusculas(EdtDescricao));
    EdtDescricao->setMinimumWidth(EdtDescricao->fontMetrics().averageCharWidth() * 60);
    (BtnOk = cria<QPushButton>(this, "BtnOk"))->setText(QStringLiteral("OK"));
    (BtnCancelar = cria<QPushButton>(this, "BtnCancelar"))->setText(QStringLiteral("CANCELAR"));
    BtnOk->setDefault(true); // Enter in the box is "OK"
    BtnCancelar->setAutoDefault(false);

    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(BtnOk);
    botoes->addWidget(BtnCancelar);
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(new QLabel(QString::fromUtf8("Descrição:"), this));
    raiz->addWidget(EdtDescricao);
    raiz->addLayout(botoes);

    connect(BtnOk, &QPushButton::clicked, this, &TfrmInfoDescProd::BtnOkClick);
    connect(BtnCancelar, &QPushButton::clicked, this, &TfrmInfoDescProd::BtnCancelarClick);
}

QString TfrmInfoDescProd::DescricaoInformada(const QString& sTexto)
{
    return Texto::LimpaString(sTexto).toUpper();
}

QVariant TfrmInfoDescProd::Escolha() const
{
    // The flag, not the text, decides: OK on an empty box gives a valid QVariant with an empty
    // string, while a cancelled prompt gives an invalid one.
    return m_bTomada ? QVariant(sDescr) : QVariant();
}

void TfrmInfoDescProd::BtnOkClick()
{
    sDescr = DescricaoInformada(EdtDescricao->text());
    // Set before accept, so whoever reads Escolha once the dialog has closed finds the choice.
    m_bTomada = true;
    accept();
}

void TfrmInfoDescProd::BtnCancelarClick()
{
    reject();
}
