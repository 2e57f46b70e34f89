#include "services/FrmDMFichaCli.h"

#include "reports/Relatorio.h"
#include "shell/Utf8.h"

#include <QFileInfo>

TFrmDMFichaCli::TFrmDMFichaCli(TDMPrincipal& principal) : m_p(principal) {}

bool TFrmDMFichaCli::Imprimir(QWidget* pai)
{
    m_erro.clear();
    TRelatorio r(m_p, s("FichaCadCli"));
    const bool ok = r.Valido() && r.Visualiza(pai);
    m_erro = r.Erro();
    return ok;
}

bool TFrmDMFichaCli::GerarPDF(const QString& sCaminho)
{
    m_erro.clear();
    TRelatorio r(m_p, s("FichaCadCli"));
    if (!r.Valido() || !r.GeraPDF(sCaminho)) {
        m_erro = r.Erro();
        return false;
    }
    return QFileInfo::exists(TRelatorio::CaminhoPDF(sCaminho));
}
