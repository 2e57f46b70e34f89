#pragma once
// The pickers of accounts, card operators, brands and cards (TSelCadastro): the list without the
// row the opener leaves out (its property iCodBco, iCodOpe, iCodBnd or iCodCard), the opener's
// text line (property sDescr, shown in lblDescr) and "Selecionar", a double click or Enter on a
// row to choose it (the window's choice, property escolha). "SELECIONAR BANCO/CONTA" is a window of its own
// that chooses by the button or a double click only; the other four are borderless, with a title
// bar of their own whose "X Fechar" closes without a choice.
#include "finance/SelCadastro.h"
#include "context/Escolha.h"
#include "context/Janelas.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTableView;

class TFrmSelCadastro : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString sDescr READ Descr WRITE DefineDescr)
    Q_PROPERTY(QVariant escolha READ Escolha)
public:
    TFrmSelCadastro(TDMPrincipal& principal, TDefSelecao def, const QString& sTitulo, bool bSemBorda, QWidget* parent);

    TSelCadastro Selecao;
    QLabel* LblTitulo = nullptr; // the borderless ones' title bar
    QLabel* LblFechar = nullptr; // "X Fechar"
    QLabel* LblDuplo = nullptr;
    QLabel* lblDescr = nullptr;
    QTableView* DBGrid1 = nullptr;
    QPushButton* BtnSelecionar = nullptr;

    QString Descr() const;
    void DefineDescr(const QString& sTexto);
    QVariant Escolha() const { return Janelas::Variante(Selecao.Escolha()); }

public slots:
    void BtnSelecionarClick();
    void DBGrid1DblClick();

protected:
    // The key the opener leaves out.
    virtual int Excluido() const = 0;
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    bool bEnterSeleciona = true;

private:
    TDMPrincipal& m_p;
    bool m_mostrada = false;
};

// "SELECIONAR BANCO/CONTA": every account by name; iCodBco (1 or more) is left out.
class TFrmSelBcoConta : public TFrmSelCadastro {
    Q_OBJECT
    Q_PROPERTY(int iCodBco MEMBER iCodBco)
public:
    explicit TFrmSelBcoConta(TDMPrincipal& principal, QWidget* parent = nullptr);
    int iCodBco = 0;

protected:
    int Excluido() const override { return iCodBco; }
};

// "SELECIONE O BANCO/CONTA": the accounts under their older name.
class TFrmSelBcoCta : public TFrmSelCadastro {
    Q_OBJECT
    Q_PROPERTY(int iCodBco MEMBER iCodBco)
public:
    explicit TFrmSelBcoCta(TDMPrincipal& principal, QWidget* parent = nullptr);
    int iCodBco = 0;

protected:
    int Excluido() const override { return iCodBco; }
};

// "SELECIONE A OPERADORA".
class TFrmSelOperadora : public TFrmSelCadastro {
    Q_OBJECT
    Q_PROPERTY(int iCodOpe MEMBER iCodOpe)
public:
    explicit TFrmSelOperadora(TDMPrincipal& principal, QWidget* parent = nullptr);
    int iCodOpe = 0;

protected:
    int Excluido() const override { return iCodOpe; }
};

// "SELECIONE A BANDEIRA".
class TFrmSelBnd : public TFrmSelCadastro {
    Q_OBJECT
    Q_PROPERTY(int iCodBnd MEMBER iCodBnd)
public:
    explicit TFrmSelBnd(TDMPrincipal& principal, QWidget* parent = nullptr);
    int iCodBnd = 0;

protected:
    int Excluido() const override { return iCodBnd; }
};

// "SELECIONE O CARTÃO": brand, operator and type of each card.
class TFrmSelCard : public TFrmSelCadastro {
    Q_OBJECT
    Q_PROPERTY(int iCodCard MEMBER iCodCard)
public:
    explicit TFrmSelCard(TDMPrincipal& principal, QWidget* parent = nullptr);
    int iCodCard = 0;

protected:
    int Excluido() const override { return iCodCard; }
};
