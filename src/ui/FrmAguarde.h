#pragma once
// The wait window ("Aguarde"): not modal, on top, shaped, with a running bar. The caller shows
// it, lets messages run, does its work and then closes and frees it.
#include <QDialog>

class QLabel;
class QProgressBar;
class QTimer;

class TFrmAguarde : public QDialog {
    Q_OBJECT
public:
    explicit TFrmAguarde(QWidget* parent = nullptr);

    QLabel* lblFazendo = nullptr; // what is being done; "Aguarde" by default
    QProgressBar* Progress = nullptr;
    QTimer* Timer1 = nullptr;

    // The window's outline, in its own coordinates.
    QPolygon Contorno() const;

public slots:
    void Timer1Timer();

protected:
    void showEvent(QShowEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
};
