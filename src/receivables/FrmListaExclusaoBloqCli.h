#pragma once
// "LISTA DE EXCEÇÃO DO BLOQUEIO": the customers never blocked for their balance, opened by the
// settings window (right 195 checked there).
#include "receivables/ListaExclusaoBloqCli.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class QTableWidget;
class QToolButton;
class TDMPrincipal;

class TFrmListaExclusaoBloqCli : public QDialog {
    Q_OBJECT
public:
    explicit TFrmListaExclusaoBloqCli(TDMPrincipal& principal, QWidget* parent = nullptr);

    QTableWidget* DBGrid1 = nullptr; // "Código", "Razão Social", "Fatasia"
    QLineEdit* EdtCodCli = nullptr;
    QToolButton* ImgPesqCEP = nullptr; // "Pesquisar cliente"
    QPushButton* cxButton1 = nullptr;  // "Remover da lista"

public slots:
    void AbreLista();
    void EdtCodCliEnter();
    void ImgPesqCEPClick();
    void cxButton1Click();

private:
    TDMPrincipal& m_p;
    TListaExclusaoBloqCli m_logica;
};
