#pragma once
// "PRODUTOS A INCLUIR NO PEDIDO": the products of a service order (iCodOs) or counter sale
// (iCodVnd) with their stock situation; "Próximo passo" hands the marked ones back in
// sCodProdSel ("-1:0;key:qty;..."), which stays "-1:0" on "Cancelar".
#include <QDialog>
#include <QString>

class QGroupBox;
class QPushButton;
class QTableWidget;
class TDMPrincipal;

class TFrmSelProdutosPedido : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int iCodOs MEMBER iCodOs)
    Q_PROPERTY(int iCodVnd MEMBER iCodVnd)
    Q_PROPERTY(QString sCodProdSel MEMBER sCodProdSel)
public:
    TFrmSelProdutosPedido(TDMPrincipal& principal, QWidget* parent = nullptr);

    int iCodOs = -1;
    int iCodVnd = -1;
    QString sCodProdSel = QStringLiteral("-1:0");

    QGroupBox* GrpProdutos = nullptr;
    QTableWidget* GridProdutos = nullptr;
    QPushButton* BtnMarcaDesmarca = nullptr;
    QPushButton* cxButton9 = nullptr; // "Próximo passo"
    QPushButton* cxButton1 = nullptr; // "Cancelar"

public slots:
    void cxButton9Click();
    void cxButton1Click();
    void BtnMarcaDesmarcaClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    TDMPrincipal& m_p;
    bool m_mostrada = false;
};
