#pragma once
// The small "carregando" window a list shows while it reads: not modal, on top, no buttons. The
// caller shows it, lets it paint, reads, then closes it.
#include <QDialog>

class QLabel;

class TFrmCarreg : public QDialog {
    Q_OBJECT
public:
    explicit TFrmCarreg(QWidget* pai = nullptr);
    QLabel* LblCarregando = nullptr;
};
