#pragma once
// "CADASTRO DE OBSERVAÇÕES": the standard remarks. "Selecionar" (or a double click) hands the
// current remark back in icodObsOS and sObs and closes with OK; "Novo" and "Alterar" open the
// edit window TFrmNovaObsOS on a new remark or the current one, and a remark it makes is handed
// back too; "Apagar" deletes the current one.
#include <QDialog>
#include <QString>

class TDMPrincipal;
class QPushButton;
class QTableWidget;

class TFrmCadObsOS : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int icodObsOS MEMBER icodObsOS)
    Q_PROPERTY(QString sObs MEMBER sObs)
public:
    TFrmCadObsOS(TDMPrincipal& principal, QWidget* pai = nullptr);

    int icodObsOS = -1;
    QString sObs;

    QTableWidget* GrdObs = nullptr;
    QPushButton* BtnSelecionar = nullptr;
    QPushButton* BtnNovo = nullptr;
    QPushButton* BtnAlterar = nullptr;
    QPushButton* BtnApagar = nullptr;

    void Carrega();
    void BtnSelecionarClick();
    void BtnNovoClick();
    void BtnAlterarClick();
    void BtnApagarClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    int atual() const; // the current remark's key, -1 for none
    void carrega(int iSelecionar);
    void editaObs(int iCodObs); // TFrmNovaObsOS on that remark (-1: a new one), then the list again
    TDMPrincipal& m_p;
};
