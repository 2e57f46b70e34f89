#pragma once
// "NCM PADRÃO POR GRUPO": the standard NCM of each group and subgroup (TAB_NCM_PDR), defined in
// "DEFINIR PADRÃO" and listed in "PADRÕES CRIADOS", whose context menu deletes. The rules are
// TPadraoNCM's.
#include "taxes/NCMGrupo.h"

#include <QDialog>

class QAction;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableView;
class TListasGrupoFiscal;
class TModeloConsulta;

class TFrmPadraoNCM : public QDialog {
    Q_OBJECT
public:
    explicit TFrmPadraoNCM(TDMPrincipal& principal, QWidget* parent = nullptr);

    TListasGrupoFiscal* Listas = nullptr;
    QLineEdit* EdtNCM = nullptr;
    QPushButton* BitBtn2 = nullptr;
    QTableView* DBGrid1 = nullptr;
    TModeloConsulta* QryPadrao = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* Excluirselecionado1 = nullptr;
    QAction* Excluirtodosdagrade1 = nullptr;
    TPadraoNCM Logica;

public slots:
    void Rele();
    void BitBtn2Click();
    void Excluirselecionado1Click();
    void Excluirtodosdagrade1Click();

protected:
    void showEvent(QShowEvent* e) override;

private:
    TDMPrincipal& m_p;
};
