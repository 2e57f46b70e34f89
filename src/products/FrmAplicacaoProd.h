#pragma once
// The free-text application lines of a product or a kit (TextoAplicacao::TLinhas):
//   - TFrmAplicacaoProd "APLICAÇÃO DO PRODUTO" / "APLICAÇÃO DO KIT" (iCodEst or iCodKit, bKIT):
//     the list edited in place, a line typed and Enter, "Apagar", "Apagar Todas";
//   - TFrmAddTextoAplicacao "ADICIONAR TEXTO DE APLICAÇÃO": a pasted text split by a separator
//     or by lines, shown, then stored;
//   - TFrmAjustaAplicacao "AJUSTAR APLICAÇÃO": one stored line (iCodAplic) split into several.
#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QTableWidgetItem;
class TDMPrincipal;

class TFrmAplicacaoProd : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int iCodEst MEMBER iCodEst)
    Q_PROPERTY(int iCodKit MEMBER iCodKit)
    Q_PROPERTY(bool bKIT MEMBER bKIT)
public:
    explicit TFrmAplicacaoProd(TDMPrincipal& principal, QWidget* pai = nullptr);

    int iCodEst = -1;
    int iCodKit = -1;
    bool bKIT = false;

    QGroupBox* GrpDono = nullptr;       // "PRODUTO" or "KIT"
    QLineEdit* EdtDono1 = nullptr;      // description / "Nome do KIT"
    QLineEdit* EdtDono2 = nullptr;      // store code / "Observações do KIT"
    QLineEdit* EdtDono3 = nullptr;      // manufacturer code
    QLineEdit* EdtDono4 = nullptr;      // unit
    QTableWidget* GrdAplicacao = nullptr; // "Descrição", edited in place
    QPushButton* BtnSalvar = nullptr;
    QPushButton* BtnCancelar = nullptr;
    QPushButton* BtnApagar = nullptr;
    QLineEdit* EdtAplicacao = nullptr;  // "Digite uma aplicação e tecle enter para adicionar"
    QPushButton* BtnAddTexto = nullptr;   // "Adicionar Texto"
    QPushButton* BtnApagarTodas = nullptr;
    QPushButton* BtnAjustar = nullptr;    // "Ajustar selecionada"

    void Carrega();
    bool Editando() const { return m_iEditada > 0; }

public slots:
    void EdtAplicacaoReturn();
    bool BtnSalvarClick();
    void BtnCancelarClick();
    void BtnApagarClick();
    void BtnApagarTodasClick();
    void BtnAjustarClick();
    void BtnAddTextoClick();
    void reject() override;

protected:
    void showEvent(QShowEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override; // a click on the background reloads

private:
    void estado();
    int atual() const;

    TDMPrincipal& m_p;
    bool m_mostrada = false;
    bool m_carregando = false;
    int m_iEditada = 0; // the line being edited, 0 for none
};

class TFrmAddTextoAplicacao : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int iCodEst MEMBER iCodEst)
    Q_PROPERTY(int iCodKit MEMBER iCodKit)
    Q_PROPERTY(bool bKit MEMBER bKit)
public:
    explicit TFrmAddTextoAplicacao(TDMPrincipal& principal, QWidget* pai = nullptr);

    int iCodEst = -1;
    int iCodKit = -1;
    bool bKit = false;

    QRadioButton* RdbSeparador = nullptr; // "Separador"
    QLineEdit* EdtSeparador = nullptr;
    QRadioButton* RdbLinhas = nullptr;    // "Linhas ( uma por linha)"
    QGroupBox* GrpTexto = nullptr;
    QPlainTextEdit* MemTexto = nullptr;
    QPushButton* BtnTratar = nullptr;
    QGroupBox* GrpResultado = nullptr;
    QPlainTextEdit* MemResultado = nullptr;
    QPushButton* BtnAdicionar = nullptr;
    QPushButton* BtnCancelar = nullptr;

public slots:
    void BtnTratarClick();
    void BtnCancelarClick();
    void BtnAdicionarClick();

private:
    TDMPrincipal& m_p;
};

class TFrmAjustaAplicacao : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int iCodEst MEMBER iCodEst)
    Q_PROPERTY(int iCodKit MEMBER iCodKit)
    Q_PROPERTY(bool bKit MEMBER bKit)
    Q_PROPERTY(int iCodAplic MEMBER iCodAplic)
public:
    explicit TFrmAjustaAplicacao(TDMPrincipal& principal, QWidget* pai = nullptr);

    int iCodEst = -1;
    int iCodKit = -1;
    bool bKit = false;
    int iCodAplic = -1;

    QPlainTextEdit* MemAplicacao = nullptr;
    QPushButton* BtnConfirmar = nullptr;
    QPushButton* BtnCancelar = nullptr;

public slots:
    void BtnConfirmarClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    TDMPrincipal& m_p;
    bool m_mostrada = false;
};
