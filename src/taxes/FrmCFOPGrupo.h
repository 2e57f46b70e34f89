#pragma once
// "DEFINIR CFOP POR GRUPO": the active products of a group or subgroup, and one CFOP with its
// description added to each of them ("Salvar e Definir Novo", "Salvar e Fechar"). The rules are
// TCFOPGrupo's.
#include "taxes/NCMGrupo.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class QTableView;
class TListasGrupoFiscal;
class TModeloConsulta;

class TFrmCFOPGrupo : public QDialog {
    Q_OBJECT
public:
    explicit TFrmCFOPGrupo(TDMPrincipal& principal, QWidget* parent = nullptr);

    TListasGrupoFiscal* Listas = nullptr;
    QTableView* DBGrid1 = nullptr;
    TModeloConsulta* QryProd = nullptr;
    QLineEdit* EdtCFOP = nullptr;
    QLineEdit* EdtDescricaoCFOP = nullptr;
    QPushButton* BtnSalvarFechar = nullptr;
    QPushButton* BtnSalvarNovo = nullptr;
    TCFOPGrupo Logica;

public slots:
    void Filtra();
    void BtnSalvar(bool bFecha);

protected:
    void showEvent(QShowEvent* e) override;

private:
    TDMPrincipal& m_p;
};
