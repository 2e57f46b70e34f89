#pragma once
// "Instrução para modelo de etiqueta": the picture of how a label sheet is measured (top,
// margin, the two distances, a label's width and height) and of rows and columns. Esc closes it.
#include <QDialog>

class TDMPrincipal;

class TFrmExemploEtq : public QDialog {
    Q_OBJECT
public:
    explicit TFrmExemploEtq(TDMPrincipal& principal, QWidget* parent = nullptr);
};
