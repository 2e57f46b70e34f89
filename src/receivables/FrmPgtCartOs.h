#pragma once
// "LANÇAR PAGAMENTO EM CARTEIRA" (TFrmPgtCartOs): the customer's name, his portfolio limit and
// what of it is free, and the amount of the order to leave on the portfolio. "NOVO LIMITE"
// (TFrmNovoLimite): the customer's portfolio limit changed under the right of screen 10. The
// openers set the properties; OK means the row was stored or the limit changed. Rules: PgtCartOs.h.
#include <QDialog>

#include <memory>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TDMPrincipal;
class TPgtCartOs;
class TNovoLimite;

class TFrmPgtCartOs : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int iCodCli READ codCli WRITE setCodCli)
    Q_PROPERTY(int iCodOS READ codOS WRITE setCodOS)
    Q_PROPERTY(double dValor READ valor WRITE setValor)
public:
    explicit TFrmPgtCartOs(TDMPrincipal& principal, QWidget* parent = nullptr);
    ~TFrmPgtCartOs() override;

    int codCli() const;
    void setCodCli(int v);
    int codOS() const;
    void setCodOS(int v);
    double valor() const;
    void setValor(double v);

    QGroupBox* GrpCliente = nullptr;
    QLabel* LblRazao = nullptr;
    QLineEdit* EdtRazao = nullptr;
    QGroupBox* GrpCarteira = nullptr;
    QLabel* LblLimite = nullptr;
    QLineEdit* EdtLimite = nullptr;
    QLabel* LblLimiteDisp = nullptr;
    QLineEdit* EdtLimiteDisp = nullptr;
    QPushButton* BtnAltLimite = nullptr;
    QPushButton* BtnAtualizar = nullptr;
    QGroupBox* GrpLancamento = nullptr;
    QLabel* LblValor = nullptr;
    QLineEdit* EdtValor = nullptr;
    QPushButton* BtnLancar = nullptr;

public slots:
    void BtnLancarClick();
    void BtnAtualizarClick();
    void BtnAltLimiteClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void mostraValores();
    TDMPrincipal& m_p;
    std::unique_ptr<TPgtCartOs> m_pgt;
};

class TFrmNovoLimite : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int iCodCli READ codCli WRITE setCodCli)
    Q_PROPERTY(double dLimite READ limite WRITE setLimite)
public:
    explicit TFrmNovoLimite(TDMPrincipal& principal, QWidget* parent = nullptr);
    ~TFrmNovoLimite() override;

    int codCli() const;
    void setCodCli(int v);
    double limite() const;
    void setLimite(double v);

    QLabel* LblTexto = nullptr;
    QLabel* LblAtual = nullptr;
    QLineEdit* EdtAtual = nullptr;
    QLabel* LblNovo = nullptr;
    QLineEdit* EdtNovo = nullptr;
    QPushButton* BtnAlterar = nullptr;

public slots:
    void BtnAlterarClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    TDMPrincipal& m_p;
    std::unique_ptr<TNovoLimite> m_lim;
};
