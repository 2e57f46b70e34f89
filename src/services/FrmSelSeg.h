#pragma once
// "SELECIONE A SEGURADORA": the insurer picker. The opener shows it modally and reads the insurer
// chosen afterwards (property escolha). bOcultaCadastro hides "Cadastro" (the register opens the
// picker itself).
#include "context/Escolha.h"
#include "context/Janelas.h"
#include "services/SelSeg.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;

class TFrmSelSeg : public QDialog {
    Q_OBJECT
    Q_PROPERTY(bool bOcultaCadastro MEMBER bOcultaCadastro)
    Q_PROPERTY(QVariant escolha READ Escolha)
public:
    explicit TFrmSelSeg(TDMPrincipal& principal, QWidget* parent = nullptr);

    bool bOcultaCadastro = false;
    TSelSeg Selecao;
    QVariant Escolha() const { return Janelas::Variante(Selecao.Escolha()); }

    QLineEdit* EdtPesq = nullptr;       // "Nome ou CNPJ:"
    QRadioButton* RadComec = nullptr;   // "Começa com"
    QRadioButton* RadTem = nullptr;     // "Tem"
    QTableView* DbGridFornec = nullptr; // "Seguradora", "CNPJ"
    QPushButton* BitBtn1 = nullptr;     // "Selecionar"
    QPushButton* BitBtn2 = nullptr;     // "Cadastro"

public slots:
    void Filtra();
    void EdtPesqChange();
    void DbGridFornecDblClick();
    void BitBtn1Click();
    void BitBtn2Click();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    TDMPrincipal& m_p;
    bool m_mostrada = false;
};
