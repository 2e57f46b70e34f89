#pragma once
// "CONTROLE DE RECEBIMENTOS PREVISTOS": the planned receipts ("PRV") filtered by customer, status
// ("Todos", "Pendentes", "Vencidos"), period and the number option (kept from one opening to the
// next), with their total; a double-click receives the row's invoice (cash screen or receiving,
// by the shop's cash mode), the row menu changes its "bom para" or note, "Imprimir" previews the
// list or saves it as PDF, and the CSV takes the shown columns. Rules: TCtrPrevisto; the frame:
// TFrmCtrRecebimentos.
#include "receivables/CtrPrevisto.h"
#include "receivables/FrmCtrRecebimentos.h"

#include <functional>

class TFrmCtrPrevisto : public TFrmCtrRecebimentos {
    Q_OBJECT
public:
    explicit TFrmCtrPrevisto(TDMPrincipal& principal, QWidget* parent = nullptr);

    TCtrPrevisto Logica;
    QLineEdit* EdtTotal = nullptr;

    // How the dialogs and the receiving windows are opened (by class name, this window dimmed).
    RecebimentoDocumento::Abre Abre;
    // How the dialogs that return their choice are opened (the same, their choice returned).
    RecebimentoDocumento::Escolhe Escolhe;
    // The PDF's path: the save dialog proposing "CTRPREVISTOS.PDF" unless replaced; empty: cancelled.
    std::function<QString()> PedeArquivoPDF;

    TFiltroRecebimentos Filtro() const;
    void Recebe();
    void AlteraBomPara();
    void AlteraObservacao();
    void Imprimir();
    void SalvarEmPDF();

protected:
    bool lista() override;
    void inicia() override {}
    void altera(int, const QString&, const QVariant&) override {}
    void imprime(bool) override { Imprimir(); }
    void alteraDados() override { Recebe(); }
    bool normaliza(TFiltroRecebimentos& f) override;

private:
    // The report module filled from the window; false (told) with an empty list.
    bool preparaImpressao(class TFrmDMImpCtrPrevisto& imp);
};
