#pragma once
// "CADASTRO DE SITUAÇÕES": the shop's situation labels and where each is offered (orders, sales,
// sale quotes, service budgets). "Incluir" adds the label typed beside it, a change of a cell is stored at once,
// "Excluir" removes a label no document uses; "Selecionar" hands the label's code to the main module
// (iCodSituacao) when it is offered for the kind the register was opened for (sTipo "OS",
// "VENDA", "ORC_VENDA", "ORC_SV"). A kind a document already uses a label for cannot be unchecked,
// nor the last kind of a label.
#include <QDialog>
#include <QString>

class TDMPrincipal;
class QLineEdit;
class QPushButton;
class QTableWidget;

class TFrmCadSituacoes : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString sTipo MEMBER sTipo)
public:
    TFrmCadSituacoes(TDMPrincipal& principal, QWidget* pai = nullptr);

    QString sTipo;

    QTableWidget* GrdSituacoes = nullptr;
    QLineEdit* EdtNova = nullptr; // the label "Incluir" adds
    QPushButton* BtnIncluir = nullptr;
    QPushButton* BtnExcluir = nullptr;
    QPushButton* BtnSelecionar = nullptr;
    QPushButton* BtnFechar = nullptr;

    void Carrega();
    bool Inclui(const QString& sSituacao);
    void BtnExcluirClick();
    void BtnSelecionarClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void grava(int iLinha, int iColuna);
    TDMPrincipal& m_p;
    bool m_carregando = false;
};
