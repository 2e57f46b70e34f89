#pragma once
// "VISUALIZAR INUTILIZAÇÕES": the voided ranges of one model and series, of every mode and
// environment. "NF-E" (55, chosen at start) or "NFC-E" (65) and the series ("1" at start) filter
// the grid when the window shows, when a model is chosen and when the series is left or Enter is
// pressed in it. Read-only.
#include <QDialog>

class QLineEdit;
class QRadioButton;
class QTableWidget;
class TDMPrincipal;

class TFrmVerInutilizacoes : public QDialog {
    Q_OBJECT
public:
    explicit TFrmVerInutilizacoes(TDMPrincipal& principal, QWidget* parent = nullptr);
    ~TFrmVerInutilizacoes() override;

    QRadioButton* RbNFe = nullptr;
    QRadioButton* RbNFCe = nullptr;
    QLineEdit* EdtModelo = nullptr;
    QLineEdit* EdtSerie = nullptr;
    QTableWidget* GridInutilizacoes = nullptr;

    // The grid filtered by the model and series shown.
    void Filtra();

protected:
    void showEvent(QShowEvent* e) override;

private:
    TDMPrincipal& m_p;
};
