#pragma once
// "SOLICITAÇÃO AO ESTOQUE": records one stock-room step of a sale or order line. The caller sets
// the line, its origin and the step, shows it modally; "Concluir" stores one row, "Cancelar"
// none. Without a professional who is not dismissed it says so and closes (bProblemas).
#include "orders/SolicitacaoEstoque.h"

#include <QDialog>
#include <QString>

#include <memory>

class TDMPrincipal;
class QComboBox;
class QLineEdit;
class QPushButton;

class TFrmSolicitacaoEstoque : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int iCodPk MEMBER iCodPk)
    Q_PROPERTY(int iCodOS MEMBER iCodOS)
    Q_PROPERTY(int iCodVnd MEMBER iCodVnd)
    Q_PROPERTY(int iNumOrig MEMBER iNumOrig)
    Q_PROPERTY(QString sTipo MEMBER sTipo)
    Q_PROPERTY(QString sTipoExibe MEMBER sTipoExibe)
    Q_PROPERTY(QString sTipoOrig MEMBER sTipoOrig)
    Q_PROPERTY(bool bProblemas MEMBER bProblemas)
public:
    TFrmSolicitacaoEstoque(TDMPrincipal& principal, QWidget* pai = nullptr);
    ~TFrmSolicitacaoEstoque() override;

    int iCodPk = -1;
    int iCodOS = -1;
    int iCodVnd = -1;
    int iNumOrig = 0;
    QString sTipo;
    QString sTipoExibe;
    QString sTipoOrig;
    bool bProblemas = false;

    QLineEdit* EdtTipo = nullptr;
    QComboBox* CmbPor = nullptr;
    QComboBox* CmbPara = nullptr;
    QPushButton* BtnConcluir = nullptr;
    QPushButton* BtnCancelar = nullptr;

    void BtnConcluirClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void prepara();
    TDMPrincipal& m_p;
    std::unique_ptr<TSolicitacaoEstoque> m_logica;
    bool m_preparado = false;
};
