#pragma once
// "Impressão de controle do SAT CF-e": the listed CF-e (date, number, buyer, situation,
// environment, total) under the company's name, the period, the moment of printing and the list's
// total, in the report preview or as a PDF (layout "ImpCtrSAT").
#include "reports/DadosRelatorio.h"

#include <QList>
#include <QString>

#include <memory>

class QWidget;
class TDMPrincipal;
class TRelatorio;

class TFrmDMImpCtrSAT {
public:
    explicit TFrmDMImpCtrSAT(TDMPrincipal& principal);
    ~TFrmDMImpCtrSAT();
    TFrmDMImpCtrSAT(const TFrmDMImpCtrSAT&) = delete;
    TFrmDMImpCtrSAT& operator=(const TFrmDMImpCtrSAT&) = delete;

    // Set by the list before printing: its rows in its order, and its texts.
    QList<int> codigos;
    QString sDatIni, sDatFim, sTotal;

    // One row per listed CF-e: CM_DAT_EMI, CM_NUM_CFE, CM_NOME_DEST, Situacao, Ambiente, CM_TOT_CFE.
    TDadosRelatorio Linhas() const;
    std::unique_ptr<TRelatorio> Relatorio();
    bool Imprimir(QWidget* pai = nullptr);
    // The same report as a PDF: the name upper-cased with ".PDF" when it has none; an existing
    // file is replaced only when the user agrees. True when the file is there afterwards.
    bool GerarPDF(const QString& sArquivo);
    QString Erro() const { return m_sErro; }

private:
    TDMPrincipal& m_p;
    QString m_sErro;
};
