#pragma once
// The deliverers' three windows: the picker "SELECIONAR ENTREGADOR" that the sale, the quote and
// the deliveries control open (the deliverer chosen is its property escolha), the list
// "ENTREGADORES" its "Cadastro" opens, and the register "CADASTRO DE ENTREGADOR" the list opens
// for a new (iCodEntregador 0 or less) or an existing deliverer. The rules are TEntregadores'.
#include "context/Escolha.h"
#include "context/Janelas.h"
#include "sales/Entregadores.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTextEdit;
class TDMPrincipal;
class TEditValor;

class TFrmCadEntregador : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int iCodEntregador MEMBER iCodEntregador)
public:
    explicit TFrmCadEntregador(TDMPrincipal& principal, QWidget* parent = nullptr);

    int iCodEntregador = 0;

    QLineEdit* EdtCodigo = nullptr;
    QLineEdit* EdtNome = nullptr;
    QLineEdit* EdtApelido = nullptr;
    QLineEdit* EdtCpf = nullptr;
    QLineEdit* EdtTel = nullptr;
    QLineEdit* EdtRadio = nullptr;
    QLineEdit* EdtMail = nullptr;
    QTextEdit* MemObs = nullptr;
    TEditValor* EdtValEntrega = nullptr;
    TEditValor* EdtPorCnt = nullptr;
    QCheckBox* chkInativo = nullptr;
    QPushButton* BtnPost = nullptr;
    QPushButton* BtnCancel = nullptr;

    // Being edited or inserted: the two buttons act and closing asks.
    bool Editando() const { return m_editando; }

public slots:
    void FormShow();
    // True when stored (the window then closes).
    bool BtnPostClick();
    void BtnCancelClick();

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void mostra(const TEntregador& e);
    bool recolhe(TEntregador& e);
    void editando(bool bSim);
    bool salva();

    TDMPrincipal& m_p;
    TEntregadores m_logica;
    TEntregador m_atual;
    bool m_mostrada = false;
    bool m_editando = false;
    bool m_mostrando = false;
    bool m_fechar = false; // the window's own buttons close it without the question
};

class TFrmEntregador : public QDialog {
    Q_OBJECT
public:
    explicit TFrmEntregador(TDMPrincipal& principal, QWidget* parent = nullptr);

    QTableWidget* GrdEntregadores = nullptr;
    QPushButton* BtnNovo = nullptr;
    QPushButton* BtnAlterar = nullptr;
    QPushButton* BtnApagar = nullptr;

    void Carrega();
    int ChaveAtual() const;

public slots:
    void BtnNovoClick();
    void BtnAlterarClick();
    void BtnApagarClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void abreCadastro(int iCod);
    TDMPrincipal& m_p;
    TEntregadores m_logica;
};

class TFrmSelEntregador : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QVariant escolha READ Escolha)
public:
    explicit TFrmSelEntregador(TDMPrincipal& principal, QWidget* parent = nullptr);

    QLineEdit* EdtPesquisa = nullptr;
    QTableWidget* GrdEntregadores = nullptr;
    QPushButton* BtnAbrir = nullptr;
    QPushButton* BtnCadastro = nullptr;

    void Filtro();
    // The deliverer chosen; empty until one is.
    std::optional<int> Entregador() const { return m_entregador; }
    QVariant Escolha() const { return Janelas::Variante(m_entregador); }

public slots:
    void BtnAbrirClick();
    void BtnCadastroClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    TDMPrincipal& m_p;
    TEntregadores m_logica;
    std::optional<int> m_entregador;
};
