/*
 * Reads the return file named in sArquivo once, just after the dialog first appears, and turns the
 * outcome into its exit code; sArquivo must be set before the dialog is shown.
 */
#include "slips/FrmLeRetornoBlt.h"

#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "slips/Retorno.h"

#include <QTimer>

TFrmLeRetornoBlt::TFrmLeRetornoBlt(TDMPrincipal& principal, QWidget* parent) : QDialog(parent), m_p(principal)
{
    setObjectName(QStringLiteral("FrmLeRetornoBlt"));
    setWindowTitle(s("Proc. RET"));
}

bool TFrmLeRetornoBlt::Le()
{
    IMensagens& msg = m_p.Mensagens();
    if (sArquivo.trimmed().isEmpty()) {
        msg.Aviso(s("Nenhum arquivo de retorno foi informado."), kAviso);
        return false;
    }
    TRetornoBoletos r(m_p);
    msg.Aguarde(s("Proc. RET"));
    bool ok = false;
    // The wait window has to be ended on the exception path too, before the exception goes on to
    // the caller.
    try {
        ok = r.Executa(sArquivo, [&msg](int iLinha, int iTotal) { msg.Aguarde(s("Proc. RET - linha %1 de %2").arg(iLinha).arg(iTotal)); });
    } catch (...) {
        msg.FimAguarde();
        throw;
    }
    msg.FimAguarde();
    if (ok)
        msg.Informacao(r.Resumo(), kAviso);
    else
        msg.Aviso(r.sErro, kAviso);
    return ok;
}

void TFrmLeRetornoBlt::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_bLido)
        return;
    m_bLido = true;
    // The zero timer lets showEvent return first, so the reading and done() run from the event
    // loop.
    QTimer::singleShot(0, this, [this] { done(Le() ? QDialog::Accepted : QDialog::Rejected); });
}

REGISTRA_JANELA(TFrmLeRetornoBlt);
