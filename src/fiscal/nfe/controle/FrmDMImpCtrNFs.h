#pragma once
// The printed listing of a control list ("Impressão dos controles de Notas (NFC-E e NF-E)"): the
// listed documents with the period, the model word and the list's total, in the report preview.
#include "reports/DadosRelatorio.h"

#include <QList>
#include <QString>

#include <memory>

class IListaCtrNF;
class QWidget;
class TDMPrincipal;
class TRelatorio;

// "Imprimir Relação" of the list.
void ImprimeRelacaoCtrNF(IListaCtrNF& lista);

// The report module the print runs through (layout "ImpCtrNF"), for one print.
class TFrmDMImpCtrNFs {
public:
    explicit TFrmDMImpCtrNFs(TDMPrincipal& principal);
    ~TFrmDMImpCtrNFs();

    // Set by the list before printing.
    QList<int> codigos; // the listed documents, in the list's order
    bool bNFCe = false; // the status texts of the NFC-e list
    QString sDatIni, sDatFim, sNF, sTotal;

    // The rows the report prints, one per listed document in its order: CM_DAT_EMI, CM_NUM_NF,
    // CM_SER_IE, CM_RAZ_SOC, CM_NAT_OPE, STATUS (the list's status text) and CM_TOT_NF.
    TDadosRelatorio QryCabNFE();
    // The report with its rows and header texts; null with Erro() when it cannot be made.
    std::unique_ptr<TRelatorio> Relatorio();
    // The preview, from which the user prints; false with Erro().
    bool Imprimir(QWidget* pai = nullptr);
    QString Erro() const { return m_sErro; }

private:
    TDMPrincipal& m_principal;
    QString m_sErro;
};
