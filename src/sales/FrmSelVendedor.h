#pragma once
// "SELECIONAR VENDEDOR": the counter sellers still employed, found by name, nickname or CPF; the
// seller chosen is the window's choice (property escolha).
#include "context/Escolha.h"
#include "context/Janelas.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class QTableWidget;
class TDMPrincipal;

class TFrmSelVendedor : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QVariant escolha READ Escolha)
public:
    explicit TFrmSelVendedor(TDMPrincipal& principal, QWidget* parent = nullptr);

    QLineEdit* EdtPesquisa = nullptr;
    QTableWidget* wwDBGrid1 = nullptr;
    QPushButton* BtnAbrir = nullptr;

    void Filtro();
    // The seller chosen; empty until one is.
    std::optional<int> Vendedor() const { return m_vendedor; }
    QVariant Escolha() const { return Janelas::Variante(m_vendedor); }

public slots:
    void BtnAbrirClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    TDMPrincipal& m_p;
    std::optional<int> m_vendedor;
};
