#pragma once
// "ESTILOS": the choice of the program's look. Opened with the main module's current name
// (sSkinName); the choice goes to the main module and is kept for the next start. The launcher
// applies it once the window has closed.
#include <QDialog>
#include <QString>

class QListWidget;
class QPushButton;
class TDMPrincipal;

class TFrmSelEstilos : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString sSkinName MEMBER sSkinName)
public:
    explicit TFrmSelEstilos(TDMPrincipal& principal, QWidget* parent = nullptr);

    QString sSkinName;
    QListWidget* LstEstilos = nullptr;
    QPushButton* BtnAplicar = nullptr;
    QPushButton* BtnCancelar = nullptr;

public slots:
    void BtnAplicarClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    TDMPrincipal& m_p;
};
