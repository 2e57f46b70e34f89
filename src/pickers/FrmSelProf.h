#pragma once
// "SELECIONA O PROFISSIONAL": the one picker of an active professional, for the agenda and the
// staff windows. The opener sets the main module's iCodFun to -1, shows it modally and, when it
// ends Accepted, reads the professional's CM_COD_FUN there.
#include "pickers/SelProf.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QTimer;
class TDMPrincipal;

class TFrmSelProf : public QDialog {
    Q_OBJECT
public:
    explicit TFrmSelProf(TDMPrincipal& principal, QWidget* pai = nullptr);

    QRadioButton* RadTem = nullptr;
    QRadioButton* RadComeca = nullptr;
    QLineEdit* EdtPesq = nullptr;
    QTableWidget* DbGridSelFun = nullptr; // "Nome", "Apelido", "Seção", "Departamento"
    QPushButton* BtnSeleciona = nullptr;
    QTimer* Timer1 = nullptr;

public slots:
    void Filtra();
    void BtnSelecionaClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    TDMPrincipal& m_p;
    TSelProf m_logica;
    QList<TSelProf::TProfissional> m_lista;
    bool m_mostrada = false;
};
