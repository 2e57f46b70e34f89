#pragma once
// "INFORME A QUILOMETRAGEM": the current odometer reading typed in EdtKmAtu, with three odometers
// (current, previous document, driven). It stays on top, has no close box and closes only by "OK";
// the work is TInformeKM's. The opener sets iCodOS, iCodCtrVec, bOS or bOrcAvu and sKmAtu (the
// document's current CM_KM_OS) and reads the reading confirmed afterwards (property escolha).
#include "context/Escolha.h"
#include "context/Janelas.h"
#include "services/InformeKM.h"

#include <QDialog>

class QGroupBox;
class QLCDNumber;
class QLineEdit;
class QPushButton;

// An odometer of eight digits whose last, red, digit is always 0: the value shows with a 0
// appended, as the whole kilometres are read off the first seven.
class TOdometro : public QWidget {
    Q_OBJECT
public:
    explicit TOdometro(QWidget* parent = nullptr);
    void Mostra(double dValor);
    // What the eight digits read, "0" appended.
    QString Texto() const { return m_texto; }

    QLCDNumber* LcdKm = nullptr;     // the first seven digits
    QLCDNumber* LcdMetros = nullptr; // the red one

private:
    QString m_texto;
};

class TFrmInformeKM : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int iCodOS MEMBER iCodOS)
    Q_PROPERTY(int iCodCtrVec MEMBER iCodCtrVec)
    Q_PROPERTY(bool bOS MEMBER bOS)
    Q_PROPERTY(bool bOrcAvu MEMBER bOrcAvu)
    Q_PROPERTY(QString sKmAtu READ KmAtu WRITE DefineKmAtu)
    Q_PROPERTY(QVariant escolha READ Escolha)
public:
    explicit TFrmInformeKM(TDMPrincipal& principal, QWidget* parent = nullptr);

    int iCodOS = 0;
    int iCodCtrVec = 0;
    bool bOS = false;
    bool bOrcAvu = false;
    QString KmAtu() const;
    void DefineKmAtu(const QString& sKm);

    QLineEdit* EdtKmAtu = nullptr;
    TOdometro* OdoKmAtu = nullptr;
    TOdometro* OdoKmUltOS = nullptr;
    TOdometro* OdoKmRodados = nullptr;
    QPushButton* BtnOk = nullptr;
    QGroupBox* GrpImportante = nullptr;

    TInformeKM& Logica() { return m_km; }
    QVariant Escolha() const { return Janelas::Variante(m_km.Leitura()); }

public slots:
    void BtnOkClick();
    void EdtKmAtuChange();
    void reject() override; // Esc does not close it

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void mostra();
    TDMPrincipal& m_p;
    TInformeKM m_km;
};
