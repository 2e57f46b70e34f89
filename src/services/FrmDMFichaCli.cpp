/*
 * Sends the "FichaCadCli" layout to the preview or to a PDF with no data defined.
 */
#include "services/FrmDMFichaCli.h"

#include "reports/Relatorio.h"
#include "core/Utf8.h"

#include <QFileInfo>

TFrmDMFichaCli::TFrmDMFichaCli(TDMPrincipal& principal) : m_p(principal) {}

namespace {
bool fichaCliEmBranco(TRelatorio&)
{
    return true; // a form filled in by hand: nothing to give it
}
} // namespace

bool TFrmDMFichaCli::Imprimir(QWidget* pai)
{
    return TRelatorio::Emite(m_p, s("FichaCadCli"), fichaCliEmBranco, [pai](TRelatorio& r) { return r.Visualiza(pai); }, m_erro);
}

bool TFrmDMFichaCli::GerarPDF(const QString& sCaminho)
{
    // The file is looked for under the name CaminhoPDF returns, since sCaminho may lack the
    // extension.
    return TRelatorio::Emite(m_p, s("FichaCadCli"), fichaCliEmBranco, [&sCaminho](TRelatorio& r) { return r.GeraPDF(sCaminho); },
                             m_erro) &&
           QFileInfo::exists(TRelatorio::CaminhoPDF(sCaminho));
}
