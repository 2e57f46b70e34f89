#pragma once
// "PREPARAR DOC SAT CF-e": the CF-e of invoice receiving (iCodSAT, set by its opener) with its
// items and payments, and "Transmitir", "Imprimir", "Salvar em PDF", "Excluir CF-e" and "Fechar". The commands
// are TPrepDocSAT's.
#include <QDialog>

class QLabel;
class QPushButton;
class QTableWidget;
class TDMPrincipal;

class TFrmPrepDocSAT : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int iCodSAT READ CodSAT WRITE DefineCodSAT)
public:
    explicit TFrmPrepDocSAT(TDMPrincipal& principal, QWidget* parent = nullptr);
    int CodSAT() const { return m_iCodSAT; }
    void DefineCodSAT(int iCod);

    QLabel* LblStatus = nullptr;
    QTableWidget *GridItens = nullptr, *GridPagamentos = nullptr;
    QPushButton *BtnTransmitir = nullptr, *BtnImprimir = nullptr, *BtnSalvarPDF = nullptr, *BtnExcluir = nullptr,
                *BtnFechar = nullptr;
    QString sCaminhoPDF; // the PDF's path when set (a test), else the save dialog's

public slots:
    void BtnTransmitirClick();
    void BtnImprimirClick();
    void BtnSalvarPDFClick();
    void BtnExcluirClick();

private:
    void mostra();
    TDMPrincipal& m_p;
    int m_iCodSAT = -1;
};
