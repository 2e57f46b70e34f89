#pragma once
// "PRODUTOS RELACIONADOS": read-only, the products linked (TAB_VEC_PROD) to one model of the older
// vehicle list (iCodVec, a TAB_CAD_VEC row), and how many. Opened modally by the vehicle register.
#include <QDialog>

class QLabel;
class QLineEdit;
class QStandardItemModel;
class QTableView;
class TDMPrincipal;

class TFrmProdRelac : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int iCodVec MEMBER iCodVec)
public:
    explicit TFrmProdRelac(TDMPrincipal& principal, QWidget* pai = nullptr);

    int iCodVec = -1;

    QLineEdit* EdtModelo = nullptr;    // "Modelo:"
    QLineEdit* EdtMontadora = nullptr; // "Montadora:"
    QTableView* GrdProdutos = nullptr; // "RELAÇÃO DE PRODUTOS"
    QLabel* LblQtd = nullptr;          // the count after "Quantidade de produtos relacionados:"

    // The model's products, each once, in table order (the statement binds the model's code).
    static QString SqlProdutos();
    void Carrega();

protected:
    bool event(QEvent* e) override; // reloads on every activation

private:
    TDMPrincipal& m_p;
    QStandardItemModel* m_modelo = nullptr;
};
