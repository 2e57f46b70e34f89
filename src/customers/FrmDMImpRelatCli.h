#pragma once
// "Impressão do Relatório de Clientes": the customer list of the finder (RelatCli), printed, or
// written as a PDF, from the very statement the finder's grid shows.
#include "customers/BuscaCliente.h"
#include "reports/DadosRelatorio.h"

#include <QString>

#include <memory>

class QWidget;
class TDMPrincipal;
class TRelatorio;

class TFrmDMImpRelatCli {
public:
    explicit TFrmDMImpRelatCli(TDMPrincipal& principal) : m_p(principal) {}

    // The customer rows (QryCli) from the finder's statement; false with Erro() on a failure.
    bool AbreQryCli(const TBuscaCliente::TConsulta& consulta);
    const TDadosRelatorio& QryCli() const { return m_cli; }

    // To a printer the user picks; false when cancelled or when the report cannot be laid out.
    bool Imprime(QWidget* pai = nullptr);
    // The PDF (".PDF" appended when missing; an existing file replaced only after the question).
    // True when the file is there afterwards.
    bool GeraPDF(const QString& sCaminho);
    QString Erro() const { return m_erro; }

private:
    TRelatorio* prepara(std::unique_ptr<TRelatorio>& r);
    TDMPrincipal& m_p;
    TDadosRelatorio m_cli;
    QString m_erro;
};
