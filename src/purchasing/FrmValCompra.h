#pragma once
// "VALOR DE COMPRA": what to do with a product's new purchase value when an order becomes an
// entry (this one, all, not this one, none), whether to write it without asking and whether to
// keep the sale price. Only "Salvar" hands the answers back, as properties.
#include <QDialog>
#include <QString>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TDMPrincipal;

class TFrmValCompra : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString sProduto MEMBER sProduto)
    Q_PROPERTY(double dValorAnt MEMBER dValorAnt)
    Q_PROPERTY(double dValorNovo MEMBER dValorNovo)
    Q_PROPERTY(bool bAplica MEMBER bAplica)
    Q_PROPERTY(bool bAplicaTodos MEMBER bAplicaTodos)
    Q_PROPERTY(bool bNaoAplica MEMBER bNaoAplica)
    Q_PROPERTY(bool bNaoAplicaTodos MEMBER bNaoAplicaTodos)
    Q_PROPERTY(bool bManterValorVenda MEMBER bManterValorVenda)
    Q_PROPERTY(bool bAtualizarValor MEMBER bAtualizarValor)
public:
    TFrmValCompra(TDMPrincipal& principal, QWidget* parent = nullptr);

    QString sProduto;
    double dValorAnt = 0, dValorNovo = 0;
    bool bAplica = false, bAplicaTodos = false, bNaoAplica = false, bNaoAplicaTodos = false;
    bool bManterValorVenda = false, bAtualizarValor = false;

    QLabel* LblProduto = nullptr;
    QLineEdit* EdtValorAnt = nullptr;
    QLineEdit* EdtValorNovo = nullptr;
    QRadioButton* RadAplica = nullptr;
    QRadioButton* RadAplicaTodos = nullptr;
    QRadioButton* RadNaoAplica = nullptr;
    QRadioButton* RadNaoAplicaTodos = nullptr;
    QCheckBox* ChkAuto = nullptr;
    QCheckBox* ChkMantemVenda = nullptr;
    QPushButton* btnSalvarAtualizacao = nullptr;

public slots:
    void btnSalvarAtualizacaoClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    TDMPrincipal& m_p;
};
