#pragma once
// "ESCOLHA O PERÍODO": the period of the converted-vehicles list, by inspection date. Accepted
// only through "Imprimir", with "De" not after "Até".
#include <QDate>
#include <QDialog>

class QPushButton;
class TDMPrincipal;
class TEditData;

class TFrmEscPeriodoGNV : public QDialog {
    Q_OBJECT
public:
    TFrmEscPeriodoGNV(TDMPrincipal& principal, QWidget* parent = nullptr);
    QDate De() const;
    QDate Ate() const;

    TEditData* EdtDe = nullptr;
    TEditData* EdtAte = nullptr;
    QPushButton* BtnImprimir = nullptr;

public slots:
    void BtnImprimirClick();

private:
    TDMPrincipal& m_p;
};
