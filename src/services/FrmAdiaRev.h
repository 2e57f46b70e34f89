#pragma once
// "Adiar em(dias)": postpones one revision reminder by the days typed ("5" at first); the line
// is iCodPK of the service lines (bSv) or of the product lines. Ends Accepted once postponed.
#include <QDialog>

class QLineEdit;
class QPushButton;
class TDMPrincipal;

class TFrmAdiaRev : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int iCodPK MEMBER iCodPK)
    Q_PROPERTY(bool bSv MEMBER bSv)
public:
    explicit TFrmAdiaRev(TDMPrincipal& principal, QWidget* pai = nullptr);

    int iDias = 0;
    int iCodPK = -1;
    bool bSv = false;

    QLineEdit* EdtDias = nullptr;
    QPushButton* BtnAdiar = nullptr;

public slots:
    void BtnAdiarClick();

private:
    TDMPrincipal& m_p;
};
