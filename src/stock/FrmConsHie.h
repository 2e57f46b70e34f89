#pragma once
// "CONSULTA HIERÁRQUICA": products of a group or subgroup with their stock and prices (the rules
// are ConsHie's); every change of a filter lists again, read as the grid scrolls.
#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSqlQueryModel;
class QTableView;
class TDMPrincipal;

class TFrmConsHie : public QDialog {
    Q_OBJECT
public:
    explicit TFrmConsHie(TDMPrincipal& principal, QWidget* pai = nullptr);

    QRadioButton *RadTodos = nullptr, *RadAcabando = nullptr, *RadEmFalta = nullptr;
    QCheckBox* ChkDisp = nullptr;
    QComboBox *CmbGrupo = nullptr, *CmbSubGrupo = nullptr, *CmbTipoFiltro = nullptr, *CmbOrdem = nullptr;
    QLineEdit* EdtPesquisa = nullptr;
    QTableView* GrdProd = nullptr;
    QSqlQueryModel* QryProd = nullptr;
    QPushButton* BtnCSV = nullptr;

    void Filtra();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void grupoEscolhido();
    TDMPrincipal& m_p;
    bool m_carregando = false;
};
