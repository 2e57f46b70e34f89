#pragma once
// "CONTROLE DE SAT CF-e": the CF-e of a period and situation ("Todos", "Emitidos", "Cancelados",
// "Preparados") with their total, "Imprimir CF-e", "Salvar em PDF", "Enviar CF-e por e-mail",
// "Cancelar  último CF-e", "Configurações" and "Fechar"; a double click opens the CF-e in its preparation window. Rules: TCtrSAT.
#include <QDialog>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class TDMPrincipal;

class TFrmCtrSAT : public QDialog {
    Q_OBJECT
public:
    explicit TFrmCtrSAT(TDMPrincipal& principal, QWidget* parent = nullptr);

    QDateEdit *EdtDe = nullptr, *EdtAte = nullptr;
    QComboBox* CmbSituacao = nullptr;
    QLineEdit* EdtDestinatario = nullptr;
    QLabel* LblTotal = nullptr;
    QTableWidget* Grid = nullptr;
    QPushButton *BtnImprimir = nullptr, *BtnSalvarPDF = nullptr, *BtnEmail = nullptr, *BtnCancelar = nullptr,
                *BtnConfiguracoes = nullptr, *BtnFechar = nullptr;
    // The PDF's path and the typed address, as the save dialog and the input box give them; a
    // test sets them before the click and no dialog opens.
    QString sCaminhoPDF, sEmailDigitado;

    void Filtra();
    int CodSelecionado() const; // the selected row's CF-e, -1 for none

public slots:
    void BtnImprimirClick();
    void BtnSalvarPDFClick();
    // The drop-down's entries: 0 the customer's SPED address, 1 the company's, 2 one typed.
    void EmailClick(int iDestino);
    void BtnCancelarClick();
    void BtnConfiguracoesClick();
    void GridDblClick();

private:
    TDMPrincipal& m_p;
    QList<int> m_chaves;
};
