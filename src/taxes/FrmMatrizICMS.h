#pragma once
// "MATRIZ ICMS": the ICMS rate of every pair of states in a 28 x 28 grid (row 0 the destinations,
// column 0 the origins, the internal rates green on the diagonal). A double click on a rate asks
// for the new one; "Restaurar padrão do sistema" runs the data-repair job that writes the
// system's default matrix. Rules: TMatrizIcms.
#include "taxes/MatrizIcms.h"

#include <QDialog>

#include <functional>

class QPushButton;
class QTableWidget;

class TFrmMatrizICMS : public QDialog {
    Q_OBJECT
public:
    explicit TFrmMatrizICMS(TDMPrincipal& principal, QWidget* parent = nullptr);

    TMatrizIcms& Logica() { return m_matriz; }
    QTableWidget* StringGrid1 = nullptr;
    QPushButton* cxButton1 = nullptr; // "Restaurar padrão do sistema"
    QPushButton* BtnFechar = nullptr;

    // The input box "Informe": true with the text typed, false when cancelled. Tests answer it.
    std::function<bool(const QString& sPrompt, QString& sTexto)> InformeTexto;

    void CarregaGrid();
    // What a double click on that cell does.
    void EditaCelula(int linha, int coluna);

public slots:
    void cxButton1Click();

protected:
    void showEvent(QShowEvent* e) override;

private:
    TDMPrincipal& m_p;
    TMatrizIcms m_matriz;
    bool m_mostrou = false;
};
