#pragma once
// "VALOR DE COMPRAR": the purchase value of a product entering by purchase, with whether the
// register's purchase price is updated from it and whether the sale price is kept (the profit
// percentage recomputed instead). It only collects the answers; its callers act on them.
//   - the product finder (bPesq set) reads dValorCmp, bAuto and bMantem after OK;
//   - the stock entry window reads dValorCmp and the two boxes ChkAuto and ChkMantemVenda.
// Enter takes the value (cut, not rounded, to cents), Esc and Alt+F4 cancel. The boxes keep their
// state between openings ("FrmValCmp" in the window storage).
#include <QDialog>
#include <QString>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class TDMPrincipal;
class IMensagens;

// The prompt's rule, without widgets.
class TValCmp {
public:
    // The typed text as the value to hand over: blank or not a number gives "O valor de compra
    // deve ser preenchido." and false; otherwise the number cut to two decimals (negative
    // numbers as typed).
    static bool Confirma(const QString& sTexto, double& dValor, IMensagens& msg);
};

class TFrmValCmp : public QDialog {
    Q_OBJECT
    Q_PROPERTY(bool bPesq MEMBER bPesq)
    Q_PROPERTY(double dValorCmp MEMBER dValorCmp)
    Q_PROPERTY(bool bAuto MEMBER bAuto)
    Q_PROPERTY(bool bMantem MEMBER bMantem)
    Q_PROPERTY(QString sValor READ Valor WRITE DefineValor)
public:
    explicit TFrmValCmp(TDMPrincipal& principal, QWidget* parent = nullptr);

    bool bPesq = false;     // opened by the product finder
    double dValorCmp = 0;   // the confirmed value
    bool bAuto = false;     // ChkAuto when confirmed
    bool bMantem = false;   // ChkMantemVenda when confirmed

    // The edit's text; callers put the current purchase price there formatted "#0.00".
    QString Valor() const;
    void DefineValor(const QString& sValor);

    QGroupBox* GrpValor = nullptr;
    QLineEdit* EdtVal = nullptr;
    QCheckBox* ChkAuto = nullptr;
    QCheckBox* ChkMantemVenda = nullptr;
    QLabel* LblEnter = nullptr;
    QLabel* LblEsc = nullptr;

public slots:
    void EdtValKeyPress(QKeyEvent* e);
    void ChkAutoClick();
    void ChkMantemVendaClick();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void focaValor();

    TDMPrincipal& m_p;
};
