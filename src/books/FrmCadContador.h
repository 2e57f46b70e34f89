#pragma once
// "CADASTRO DE CONTADOR": one accountant, with navigation by code, the postal-code lookup, the
// municipality picker and the question on closing with changes. The rules are Contador's.
#include "books/Contador.h"

#include <QDialog>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TDMPrincipal;

class TFrmCadContador : public QDialog {
    Q_OBJECT
public:
    explicit TFrmCadContador(TDMPrincipal& principal, QWidget* pai = nullptr);

    QLineEdit *EdtNome = nullptr, *EdtCpf = nullptr, *EdtCrc = nullptr, *EdtCnpj = nullptr, *wwDbedtcepCont = nullptr,
              *EdtEnd = nullptr, *EdtNum = nullptr, *EdtCmpl = nullptr, *EdtBai = nullptr, *EdtTel = nullptr,
              *EdtFax = nullptr, *EdtEmail = nullptr, *EdtCid = nullptr;
    QPlainTextEdit* MemoObs = nullptr;
    QPushButton *BtnNovo = nullptr, *BtnPrimeiro = nullptr, *BtnUltimo = nullptr, *BtnAnterior = nullptr,
                *BtnProximo = nullptr, *BtnCancelar = nullptr, *BtnSalvar = nullptr, *ImgPesqCEP = nullptr,
                *ImgMunicipio = nullptr;

    // Opens on the code (0: a new row).
    void Abre(int iCodigo);
    const Contador::TContador& Registro() const { return m_reg; }
    bool Editando() const { return m_bEditando; }
    void BtnNovoClick();
    bool BtnSalvarClick();
    void BtnCancelarClick();
    void BtnPrimeiroClick();
    void BtnUltimoClick();
    void BtnAnteriorClick();
    void BtnProximoClick();
    void ImgPesqCEPClick();
    // The municipality picked from the IBGE table, as the other registers pick it: the name and
    // its code, with or without a network.
    void ImgMunicipioClick();

protected:
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void mostra();
    void leTela();
    void estado(bool bEditando);
    TDMPrincipal& m_p;
    Contador::TContador m_reg;
    bool m_bEditando = false;
    bool m_bMostrando = false;
};
