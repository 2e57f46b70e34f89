#pragma once
// "PREPARAR DOC SAT CF-e": the CF-e of invoice receiving (iCodSAT, set by its opener) with its
// items (the selected one's "Total Aproximado de Tributos:" with its "Carregar") and payments,
// and "Transmitir", "Imprimir", "Salvar em PDF", "Excluir CF-e" and "Fechar". The commands
// are TPrepDocSAT's.
#include <QDialog>
#include <QList>
#include <QVariantMap>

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
    QLabel* LblTributos = nullptr;
    QPushButton* BtnCarregarTrib = nullptr;
    QString sCaminhoPDF; // the PDF's path when set (a test), else the save dialog's

public slots:
    void BtnTransmitirClick();
    void BtnImprimirClick();
    void BtnSalvarPDFClick();
    void BtnExcluirClick();
    void BtnCarregarTribClick();

private:
    void mostra();
    void mostraTributos();
    QList<QVariantMap> m_itens;
    TDMPrincipal& m_p;
    int m_iCodSAT = -1;
};
