#pragma once
// "CONFIGURAÇÕES BEMATECH": the named Bematech configurations with new, edit and delete; a
// configuration in use is replaced by another before it goes. Opened from the cash print
// configuration ("Configurações Bematech").
#include <QDialog>

class QPushButton;
class QTableWidget;
class TDMPrincipal;

class TFrmConfigsBematech : public QDialog {
    Q_OBJECT
public:
    TFrmConfigsBematech(TDMPrincipal& principal, QWidget* parent = nullptr);

    QTableWidget* DbGridConfigs = nullptr;
    QPushButton* BtnNovo = nullptr;
    QPushButton* BtnAlterar = nullptr;
    QPushButton* BtnApagar = nullptr;
    QPushButton* BtnFechar = nullptr;

public slots:
    void Carrega();
    void BtnNovoClick();
    void BtnAlterarClick();
    void BtnApagarClick();

protected:
    void showEvent(class QShowEvent* e) override;

private:
    TDMPrincipal& m_p;
    bool m_carregado = false;
};
