#pragma once
// "SELECIONE O REPRESENTANTE": the active representatives of the customer iCodCli. The choice is
// left in TDMPrincipal::iCodRepreSel and in the window's own iCodRep (the openers reset the one
// they read); Esc or the close box leave both as they were.
#include <QDialog>

class QLabel;
class QPushButton;
class QTableWidget;
class TDMPrincipal;

class TfrmPesqRepreGeral : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int iCodCli MEMBER iCodCli)
    Q_PROPERTY(int iCodRep MEMBER iCodRep)
public:
    explicit TfrmPesqRepreGeral(TDMPrincipal& principal, QWidget* parent = nullptr);

    int iCodCli = -1;
    int iCodRep = -1;

    QTableWidget* wwDBGrid1 = nullptr;
    QLabel* LblDica = nullptr;
    QPushButton* btnSelecionar = nullptr;
    QPushButton* cxButton1 = nullptr; // "Cad. Representante "

    void Carrega();

public slots:
    void btnSelecionarClick();
    void cxButton1Click();

protected:
    void showEvent(QShowEvent* e) override;

private:
    TDMPrincipal& m_p;
};
