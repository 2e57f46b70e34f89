#pragma once
// "Sincronizar vendas à partir de": the date from which the external synchronisation copies the
// sales. It opens on the server's date; "Selecionar" (or Enter) takes a valid date and closes
// accepted, a text that is no date is refused with its notice and selected again.
#include <QDate>
#include <QDialog>

class QLineEdit;
class QPushButton;
class TDMPrincipal;

class TFrmDia : public QDialog {
    Q_OBJECT
public:
    explicit TFrmDia(TDMPrincipal& principal, QWidget* parent = nullptr);

    QLineEdit* EdtData = nullptr;
    QPushButton* BtnSelecionar = nullptr;

    // The date chosen (valid once the window closed accepted).
    QDate Data() const { return m_data; }

public slots:
    void Seleciona();

private:
    TDMPrincipal& m_p;
    QDate m_data;
};
