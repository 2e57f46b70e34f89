#pragma once
// The IBS/CBS windows of the tax set-up: the classification picker TFrmSelClassTrib (the
// shipped cClassTrib table searched by code, CST or name; the code chosen in sCClassTrib) and
// the rates by year TFrmAliquotasIbsCbs (IBS of the state and of the municipality and the CBS's
// reference rate of each year, read and typed, the CBS derived from it shown beside; a year added). Rules: taxes/IbsCbs.h.
#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class TDMPrincipal;

class TFrmSelClassTrib : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString sCClassTrib MEMBER sCClassTrib)
    Q_PROPERTY(QString sCst MEMBER sCst)
public:
    explicit TFrmSelClassTrib(TDMPrincipal& principal, QWidget* parent = nullptr);

    QString sCClassTrib; // in: the code to show selected; out: the one chosen
    QString sCst;        // out: its CST

    QLineEdit* EdtProcura = nullptr;
    QTableWidget* GrdClassTrib = nullptr;
    QPushButton* BtnEscolher = nullptr;
    QPushButton* BtnCancelar = nullptr;

public slots:
    void Procura();
    void BtnEscolherClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    TDMPrincipal& m_p;
};

class TFrmAliquotasIbsCbs : public QDialog {
    Q_OBJECT
public:
    explicit TFrmAliquotasIbsCbs(TDMPrincipal& principal, QWidget* parent = nullptr);

    // Ano, IBS UF (%), IBS Mun (%), the CBS's reference rate (typed; the calendar's when none is),
    // the CBS derived from it (not typed), where that CBS comes from.
    QTableWidget* GrdAliquotas = nullptr;
    QLineEdit* EdtAno = nullptr;
    QPushButton* BtnNovoAno = nullptr;
    QPushButton* BtnGravar = nullptr;
    QPushButton* BtnFechar = nullptr;

    void Carrega();
    // The row's CBS and its origin from the reference rate in its cell.
    void MostraCbs(int iLinha);

public slots:
    void BtnNovoAnoClick();
    // Every row checked, then all written at once; false (told) at the first rate that is no rate,
    // that no year can carry (one the law fixes otherwise for that year, a sum over the calendar's
    // ceiling), at a CBS far from the year before's that the user does not confirm, or when the
    // database refuses the writing (then no year is changed). The checks: IbsCbs::RecusaAliquotas.
    bool BtnGravarClick();

private:
    TDMPrincipal& m_p;
};
