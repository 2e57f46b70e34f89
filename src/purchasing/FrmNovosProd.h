#pragma once
// "LISTA DE NOVOS PRODUTOS CADASTRADOS": the products an XML import has just registered, by
// description; a double click, Enter or "Acessar cadastro" opens the product register on one.
#include <QDialog>

class QPushButton;
class QTableWidget;
class TDMPrincipal;

class TFrmNovosProd : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString sCodEstIn MEMBER sCodEstIn)
public:
    explicit TFrmNovosProd(TDMPrincipal& principal, QWidget* pai = nullptr);

    QString sCodEstIn; // product keys separated by ","
    QTableWidget* GrdProdutos = nullptr;
    QPushButton* BtnAcessar = nullptr;
    QPushButton* BtnConcluido = nullptr;

    QList<int> Produtos() const { return m_chaves; }
    void Carrega();

public slots:
    void BtnAcessarClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    TDMPrincipal& m_p;
    QList<int> m_chaves;
};
