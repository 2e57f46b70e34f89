#pragma once
// "DEFINIR NCM POR GRUPO ": the active products of a group or subgroup, and one NCM for all of
// them ("Salvar e Definir Novo", "Salvar e Fechar"). The rules are TNCMGrupo's.
#include "taxes/NCMGrupo.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class QTableView;
class TListasGrupoFiscal;
class TModeloConsulta;

class TFrmNCMGrupo : public QDialog {
    Q_OBJECT
public:
    explicit TFrmNCMGrupo(TDMPrincipal& principal, QWidget* parent = nullptr);

    TListasGrupoFiscal* Listas = nullptr;
    QTableView* DBGrid1 = nullptr;
    TModeloConsulta* QryProd = nullptr;
    QLineEdit* EdtNCM = nullptr;
    QPushButton* cxButton1 = nullptr; // "Salvar e Fechar"
    QPushButton* cxButton2 = nullptr; // "Salvar e Definir Novo"
    TNCMGrupo Logica;

public slots:
    void Filtra();
    void BtnSalvar(bool bFecha);

protected:
    void showEvent(QShowEvent* e) override;

private:
    TDMPrincipal& m_p;
};
