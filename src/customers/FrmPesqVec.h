#pragma once
// "PESQUISA DE VEÍCULO": finds a maker and model by part of the model name, for the customer
// vehicle window. The choice is left in iCodMontadora / iCodModelo (and their names), which the
// opener reads after the modal call to reload its maker and model lists on them.
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QSqlQueryModel;
class QTableView;
class TDMPrincipal;

class TFrmPesqVec : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int iCodMontadora MEMBER iCodMontadora)
    Q_PROPERTY(int iCodModelo MEMBER iCodModelo)
    Q_PROPERTY(QString sMontadora MEMBER sMontadora)
    Q_PROPERTY(QString sModelo MEMBER sModelo)
public:
    explicit TFrmPesqVec(TDMPrincipal& principal, QWidget* pai = nullptr);

    int iCodMontadora = -1; // the chosen pair, -1 until a choice
    int iCodModelo = -1;
    QString sMontadora;
    QString sModelo;

    QLineEdit* EdtModelo = nullptr; // "MODELO"
    QTableView* DBGrid1 = nullptr;
    QSqlQueryModel* QryPesq = nullptr;
    QPushButton* BtnSelecionar = nullptr;
    QLabel* LblDica = nullptr;

    void Filtra();

public slots:
    void BtnSelecionarClick();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    TDMPrincipal& m_p;
};
