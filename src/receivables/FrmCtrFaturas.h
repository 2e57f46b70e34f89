#pragma once
// "CONTROLE DE FATURAS": the issued invoices of a period, of one customer or of all, with their
// total; a row opens into its items and payments, a double click opens the invoice in receiving
// (a loose invoice to work on, any other to look at), "Nova fatura" starts a loose invoice for
// the chosen customer, and the list prints, goes to a PDF ("FATURAS") or its grid to a CSV.
// The window only reads; what the windows it opens write, they write.
#include "invoicing/JanelaListaFaturas.h"

class QMenu;

class TFrmCtrFaturas : public TJanelaListaFaturas {
    Q_OBJECT
public:
    explicit TFrmCtrFaturas(TDMPrincipal& principal, QWidget* parent = nullptr);
    ~TFrmCtrFaturas() override;

    QString sTipoOrder = QStringLiteral("NUMEROFATURA");

    QLineEdit* EdtTotal = nullptr; // "TOTAL NA GRADE"
    QPushButton* BtnSalvaEmCSV = nullptr;
    QPushButton* BtnImprimir = nullptr;
    QPushButton* btnNovaFatura = nullptr;
    QMenu* PopImprimir = nullptr;

    TFiltroFaturas Filtro() override;
    bool Filtra() override;
    void DbGridFaturasTitleButtonClick(int iColuna);
    void DbGridFaturasDblClick();
    void btnNovaFaturaClick();
    // "Imprimir" and "Salvar em *.PDF". sArquivo names the PDF instead of asking (tests); true
    // when printed or written.
    bool Semdetalhes1Click();
    bool SalvaremPDF1Click(const QString& sArquivo = QString());
    // The module filled as the list stands.
    void PreparaImpressao(class TFrmDMImpCtrFaturas& imp);

protected:
    void inicia() override;
};
