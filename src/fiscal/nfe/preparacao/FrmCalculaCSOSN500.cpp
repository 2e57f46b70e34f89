#include "fiscal/nfe/preparacao/FrmCalculaCSOSN500.h"

#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "fiscal/nfe/preparacao/DocumentoNFe.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"

#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmCalculaCSOSN500);

namespace {
const QString kZeroCalculaCSOSN500 = QStringLiteral("0,00");
}

TFrmCalculaCSOSN500::TFrmCalculaCSOSN500(TDMPrincipal& principal, QWidget* parent) : QDialog(parent), m_p(principal)
{
    setObjectName(QStringLiteral("FrmCalculaCSOSN500"));
    setWindowTitle(s("CÁLCULO DO CSOSN 500"));
    m_p.LigaPrevineFormHide(this);
    EdtValorProd = entrada("EdtValorProd");
    EdtIVA = entrada("EdtIVA");
    EdtAliqInterna = entrada("EdtAliqInterna");
    EdtAliqPropria = entrada("EdtAliqPropria");
    EdtBCRetido = new QLineEdit(kZeroCalculaCSOSN500, this);
    EdtBCRetido->setObjectName(QStringLiteral("EdtBCRetido"));
    EdtBCRetido->setReadOnly(true);
    EdtSTRetido = new QLineEdit(kZeroCalculaCSOSN500, this);
    EdtSTRetido->setObjectName(QStringLiteral("EdtSTRetido"));
    EdtSTRetido->setReadOnly(true);
    BtnConcluir = new QPushButton(s("Concluir"), this);
    BtnConcluir->setObjectName(QStringLiteral("BtnConcluir"));
    BtnConcluir->setAutoDefault(false);

    auto* f = new QFormLayout;
    f->addRow(s("Valor do produto:"), EdtValorProd);
    f->addRow(s("IVA:"), EdtIVA);
    f->addRow(s("Alíquota interna:"), EdtAliqInterna);
    f->addRow(s("Alíquota operação própria:"), EdtAliqPropria);
    f->addRow(s("BC ICMS ST retido anteriormente:"), EdtBCRetido);
    f->addRow(s("TOTAL ICMS ST retido anteriormente:"), EdtSTRetido);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(BtnConcluir);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(f);
    lay->addLayout(botoes);

    connect(BtnConcluir, &QPushButton::clicked, this, &TFrmCalculaCSOSN500::BtnConcluirClick);
}

QLineEdit* TFrmCalculaCSOSN500::entrada(const char* nome)
{
    auto* e = new QLineEdit(kZeroCalculaCSOSN500, this);
    e->setObjectName(QString::fromLatin1(nome));
    e->installEventFilter(this);
    connect(e, &QLineEdit::editingFinished, this, [this, e] {
        if (e->text().trimmed().isEmpty())
            e->setText(kZeroCalculaCSOSN500);
        Calcula();
    });
    return e;
}

void TFrmCalculaCSOSN500::showEvent(QShowEvent* e)
{
    EdtValorProd->setText(Texto::FormatFloat(QStringLiteral("#0.00"), dValorProd));
    QDialog::showEvent(e);
}

// Entering or clicking an input selects its whole text, so that typing replaces it.
bool TFrmCalculaCSOSN500::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::FocusIn || e->type() == QEvent::MouseButtonRelease) {
        if (auto* ed = qobject_cast<QLineEdit*>(o))
            QTimer::singleShot(0, ed, [ed] { ed->selectAll(); });
    }
    return QDialog::eventFilter(o, e);
}

bool TFrmCalculaCSOSN500::Calcula()
{
    Resultado = CalculaCSOSN500({EdtValorProd->text(), EdtIVA->text(), EdtAliqInterna->text(), EdtAliqPropria->text()});
    EdtBCRetido->setText(Resultado.Base.TextoSimples());
    EdtSTRetido->setText(Resultado.ST.TextoSimples());
    if (Resultado.Valido())
        return true;
    QLineEdit* const campos[] = {EdtValorProd, EdtIVA, EdtAliqInterna, EdtAliqPropria};
    QLineEdit* campo = campos[Resultado.iCampoInvalido];
    m_p.Mensagens().Aviso(Resultado.sMensagem, kAviso);
    campo->setFocus();
    campo->selectAll();
    return false;
}

void TFrmCalculaCSOSN500::BtnConcluirClick()
{
    // A refused input is corrected here; writing 0 over the line's figures would lose them.
    if (!Calcula())
        return;
    if (pLinha) {
        pLinha->DefineCentavos(QStringLiteral("CM_BC_ICMS_ST_RET_ANT"), Resultado.Base);
        pLinha->DefineCentavos(QStringLiteral("CM_TOT_ICMS_ST_RET_ANT"), Resultado.ST);
        // The group's rate and the substitute's own ICMS of these figures: those of an earlier
        // fill-in would go to the authority beside amounts they did not make.
        pLinha->DefineNumero(QStringLiteral("CM_ALQ_ICMS_ST_RET_ANT"), Resultado.dAliquota);
        pLinha->DefineCentavos(QStringLiteral("CM_VAL_ICMS_SUBSTITUTO"), Resultado.Substituto);
    }
    accept();
}
