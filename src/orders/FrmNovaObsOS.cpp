/*
 * Edits one remark and leaves its loading, saving and cancelling to m_obs. The first show loads
 * the text, and from then on textChanged marks it as modified, which both Salva and Cancela are
 * told. The key must be set before that show.
 */
#include "orders/FrmNovaObsOS.h"

#include "database/ErroBanco.h"
#include "ui/Controles.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmNovaObsOS);

namespace {
// What the edit takes: the stored remark is cut further by its normalising.
constexpr int kEditorNovaObsOS = 245;
} // namespace

TFrmNovaObsOS::TFrmNovaObsOS(TDMPrincipal& principal, QWidget* pai) : QDialog(pai), m_p(principal), m_obs(principal)
{
    setObjectName(QStringLiteral("FrmNovaObsOS"));
    setWindowTitle(s("Nova Observação"));
    m_p.LigaPrevineFormHide(this);
    auto* lay = new QVBoxLayout(this);
    EdtObs = cria<QPlainTextEdit>(this, "EdtObs");
    LimitaTexto(EdtObs, kEditorNovaObsOS);
    lay->addWidget(EdtObs, 1);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    BitBtn1 = CriaBotao(this, "BitBtn1", s("Salvar"));
    BitBtn2 = CriaBotao(this, "BitBtn2", s("Cancelar"));
    botoes->addWidget(BitBtn1);
    botoes->addWidget(BitBtn2);
    lay->addLayout(botoes);
    // Typed or pasted, whatever the length limit did to it afterwards.
    connect(EdtObs, &QPlainTextEdit::textChanged, this, [this] { m_bModificado = true; });
    connect(BitBtn1, &QPushButton::clicked, this, &TFrmNovaObsOS::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TFrmNovaObsOS::BitBtn2Click);
    resize(520, 220);
}

void TFrmNovaObsOS::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_bMostrada)
        return;
    m_bMostrada = true;
    QString texto;
    try {
        // If this throws, the error is shown and the box opens empty.
        texto = m_obs.Abre();
    } catch (const TErroBanco& ex) {
        m_p.Mensagens().Erro(ex.Mensagem());
    }
    EdtObs->setPlainText(texto);
    // setPlainText has just fired textChanged, so the flag is cleared after it; otherwise an
    // untouched remark would count as modified.
    m_bModificado = false;
    EdtObs->setFocus();
}

bool TFrmNovaObsOS::modificado() const
{
    return m_bModificado;
}

void TFrmNovaObsOS::BitBtn1Click()
{
    bool fecha = false;
    try {
        fecha = m_obs.Salva(EdtObs->toPlainText(), modificado());
    } catch (const TErroBanco& ex) {
        m_p.Mensagens().Erro(ex.Mensagem());
    }
    // A refused or failed save keeps the dialog open with the typed text.
    if (fecha)
        accept();
    else
        EdtObs->setFocus();
}

void TFrmNovaObsOS::BitBtn2Click()
{
    // Calls the base directly, since this class's reject would run Cancela a second time. A false
    // answer leaves the dialog open.
    if (m_obs.Cancela(modificado()))
        QDialog::reject();
}

void TFrmNovaObsOS::reject()
{
    // The answer is ignored on purpose, as this way out closes in either case.
    m_obs.Cancela(modificado());
    QDialog::reject();
}
