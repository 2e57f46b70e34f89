#pragma once
// "SELECIONE O REPRESENTANTE": the active representatives of the customer iCodCli. The one chosen
// is the window's choice (property escolha) and goes to its own iCodRep too (the openers that
// read iCodRep reset it); Esc or the close box choose none and leave iCodRep as it was.
#include "context/Escolha.h"
#include "context/Janelas.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTableWidget;
class TDMPrincipal;

class TfrmPesqRepreGeral : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int iCodCli MEMBER iCodCli)
    Q_PROPERTY(int iCodRep MEMBER iCodRep)
    Q_PROPERTY(QVariant escolha READ Escolha)
public:
    explicit TfrmPesqRepreGeral(TDMPrincipal& principal, QWidget* parent = nullptr);

    int iCodCli = -1;
    int iCodRep = -1;

    QTableWidget* wwDBGrid1 = nullptr;
    QLabel* LblDica = nullptr;
    QPushButton* btnSelecionar = nullptr;
    QPushButton* cxButton1 = nullptr; // "Cad. Representante "

    void Carrega();
    // The representative chosen; empty until one is.
    std::optional<int> Representante() const { return m_representante; }
    QVariant Escolha() const { return Janelas::Variante(m_representante); }

public slots:
    void btnSelecionarClick();
    void cxButton1Click();

protected:
    void showEvent(QShowEvent* e) override;

private:
    TDMPrincipal& m_p;
    std::optional<int> m_representante;
};
