#pragma once
// "PESQUISAR ORÇAMENTO": finds an open customer budget (property "bOrcamento" true) or a service
// order by number or plate, for the agenda's event window. "Selecionar" or a double click leaves
// the row's key in the property "iCodOS" (the opener sets -1 first) and closes with OK.
#include "services/PesqOS.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class QTableView;
class TDMPrincipal;
class TModeloConsulta;

class TFrmPesqOS : public QDialog {
    Q_OBJECT
    Q_PROPERTY(bool bOrcamento MEMBER bOrcamento)
    Q_PROPERTY(int iCodOS MEMBER iCodOS)
public:
    explicit TFrmPesqOS(TDMPrincipal& principal, QWidget* parent = nullptr);

    bool bOrcamento = false;
    int iCodOS = -1;

    QLineEdit* EdtNumero = nullptr; // "Número:"
    QLineEdit* EdtPlaca = nullptr;  // "Placa:"
    QTableView* DBGrid1 = nullptr;
    TModeloConsulta* QryOS = nullptr;
    QPushButton* BtnSelecionar = nullptr;

public slots:
    void Pesquisa();
    void BtnSelecionarClick();
    void DBGrid1DblClick();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    TDMPrincipal& m_p;
    TPesqOS m_logica;
    bool m_mostrada = false;
};
