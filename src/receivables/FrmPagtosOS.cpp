/*
 * Builds a dialog with two side-by-side groups of read-only money boxes, the posted amounts and
 * the settled ones. The constructor creates every box from a table and starts it at "0,00"; from
 * then on a box holds whatever text it is given, since nothing here reads the database or adds up.
 * The accessors at the end read and write the controls directly, so a property and its box cannot
 * differ.
 */
#include "receivables/FrmPagtosOS.h"

#include "core/Utf8.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "ui/Controles.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmPagtosOS);

TFrmPagtosOS::TFrmPagtosOS(TDMPrincipal& principal, QWidget* parent) : QDialog(parent), m_p(principal)
{
    setObjectName(QStringLiteral("FrmPagtosOS"));
    setWindowTitle(s("PAGAMENTOS DE ORDENS DE SERVIÇO NO PERÍODO"));
    m_p.LigaPrevineFormHide(this);
    LblPeriodo = new QLabel(s("Período de ##/##/#### até ##/##/####"), this);
    LblPeriodo->setObjectName(QStringLiteral("lblPeriodo"));
    LblPeriodo->setAlignment(Qt::AlignCenter);

    // Builds one group from a table. Each row carries the address of a member pointer, so the box
    // created here is stored in the member itself. For {&Edtdin, {"Edtdin", "Dinheiro"}} the first
    // string goes to CriaSomenteLeitura and the second becomes the row's label.
    const auto grupo = [this](const QString& titulo, const char* nome, const QList<QPair<QLineEdit**, QPair<const char*, const char*>>>& caixas) {
        auto* g = new QGroupBox(titulo, this);
        g->setObjectName(QString::fromLatin1(nome));
        auto* l = new QFormLayout(g);
        for (const auto& [caixa, nomes] : caixas) {
            *caixa = CriaSomenteLeitura(g, nomes.first, true);
            (*caixa)->setText(s("0,00"));
            l->addRow(s(nomes.second), *caixa);
        }
        return g;
    };
    QGroupBox* lancados = grupo(s("VALORES LANÇADOS"), "GrpLancados",
                                {{&Edtdin, {"Edtdin", "Dinheiro"}},
                                 {&EdtCard, {"EdtCard", "Cartão"}},
                                 {&EdtChq, {"EdtChq", "Cheque"}},
                                 {&Edtblt, {"Edtblt", "Boleto"}},
                                 {&EdtTotLan, {"EdtTotLan", "Total"}}});
    QGroupBox* baixados = grupo(s("VALORES LANÇADOS COM BAIXA"), "GrpBaixados",
                                {{&EdtdinBax, {"EdtdinBax", "Dinheiro"}},
                                 {&EdtcardBax, {"EdtcardBax", "Cartão"}},
                                 {&EdtChqBax, {"EdtChqBax", "Cheque"}},
                                 {&EdtBltBax, {"EdtBltBax", "Boleto"}},
                                 {&EdtTotBxa, {"EdtTotBxa", "Total"}}});
    BtnFechar = CriaBotao(this, "BtnFechar", s("Fechar"));
    connect(BtnFechar, &QPushButton::clicked, this, &QDialog::accept);

    auto* grupos = new QHBoxLayout;
    grupos->addWidget(lancados);
    grupos->addWidget(baixados);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(LblPeriodo);
    lay->addLayout(grupos);
    lay->addWidget(BtnFechar, 0, Qt::AlignRight);
}

TFrmPagtosOS::~TFrmPagtosOS() = default;

QString TFrmPagtosOS::periodo() const
{
    return LblPeriodo->text();
}

// Replaces the whole sentence, mask included, so the caller passes the text complete with its
// dates already formatted.
void TFrmPagtosOS::setPeriodo(const QString& t)
{
    LblPeriodo->setText(t);
}

// The first argument names the getter, the second both the control and the setter's suffix:
// (edtdin, Edtdin) gives edtdin() and setEdtdin(). The list below must match the header's, where
// the properties refer to these names.
#define QUELLOX_CAIXA_PAGTOSOS(nome, membro)                                                                            \
    QString TFrmPagtosOS::nome() const { return membro->text(); }                                                      \
    void TFrmPagtosOS::set##membro(const QString& t) { membro->setText(t); }
QUELLOX_CAIXA_PAGTOSOS(edtdin, Edtdin)
QUELLOX_CAIXA_PAGTOSOS(edtCard, EdtCard)
QUELLOX_CAIXA_PAGTOSOS(edtChq, EdtChq)
QUELLOX_CAIXA_PAGTOSOS(edtblt, Edtblt)
QUELLOX_CAIXA_PAGTOSOS(edtTotLan, EdtTotLan)
QUELLOX_CAIXA_PAGTOSOS(edtdinBax, EdtdinBax)
QUELLOX_CAIXA_PAGTOSOS(edtcardBax, EdtcardBax)
QUELLOX_CAIXA_PAGTOSOS(edtChqBax, EdtChqBax)
QUELLOX_CAIXA_PAGTOSOS(edtBltBax, EdtBltBax)
QUELLOX_CAIXA_PAGTOSOS(edtTotBxa, EdtTotBxa)
#undef QUELLOX_CAIXA_PAGTOSOS
