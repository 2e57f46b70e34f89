#pragma once
// "Impressão do cadastro da Empresa": the company row (TAB_CAD_AUT) as a one-page sheet under the
// printed header, written as a PDF for the company register to attach to an e-mail.
#include "reports/DadosRelatorio.h"

#include <QString>

class TDMPrincipal;

class TFrmDMImpCadEmpresa {
public:
    explicit TFrmDMImpCadEmpresa(TDMPrincipal& principal);

    // Writes the sheet to the path (".PDF" added when it has no such ending; an existing file is
    // replaced only when the user agrees). True when the file is there afterwards; on false the
    // caller shows "Não foi possível gerar o PDF." and Erro() says why, for the log.
    bool GerarPDF(const QString& sCaminho);
    QString Erro() const { return m_erro; }

    // The company rows as the sheet prints them: every column of TAB_CAD_AUT, plus ENDERECO
    // (street followed by its number).
    TDadosRelatorio QryAut();

private:
    TDMPrincipal& m_principal;
    QString m_erro;
};
