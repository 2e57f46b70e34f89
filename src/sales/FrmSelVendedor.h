#pragma once
// "SELECIONAR VENDEDOR": the counter sellers still employed, found by name, nickname or CPF; the
// choice in TDMPrincipal::iCodVendedor (the opener sets it to -1 first).
#include <QDialog>

class QLineEdit;
class QPushButton;
class QTableWidget;
class TDMPrincipal;

class TFrmSelVendedor : public QDialog {
    Q_OBJECT
public:
    explicit TFrmSelVendedor(TDMPrincipal& principal, QWidget* parent = nullptr);

    QLineEdit* EdtPesquisa = nullptr;
    QTableWidget* wwDBGrid1 = nullptr;
    QPushButton* BtnAbrir = nullptr;

    void Filtro();

public slots:
    void BtnAbrirClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    TDMPrincipal& m_p;
};
