#pragma once
// "EVENTO": one appointment of the agenda, new (iCodEvento -1) or opened by its key, of the kind
// its flag says (bORC an open budget, bNORC a new budget, bOS a new order, bPersonalizado free
// text). It is saved, completed (handing its budget or vehicle to the main window, which opens the
// document once this window is gone), reopened or deleted; TAgenda does the work.
#include "services/Agenda.h"

#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTimeEdit;
class QDateEdit;
class QToolButton;
class TDMPrincipal;

class TFrmEvento : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int iCodEvento MEMBER iCodEvento)
    Q_PROPERTY(bool bORC MEMBER bORC)
    Q_PROPERTY(bool bNORC MEMBER bNORC)
    Q_PROPERTY(bool bOS MEMBER bOS)
    Q_PROPERTY(bool bPersonalizado MEMBER bPersonalizado)
public:
    explicit TFrmEvento(TDMPrincipal& principal, QWidget* pai = nullptr);

    int iCodEvento = -1;
    bool bORC = false, bNORC = false, bOS = false, bPersonalizado = false;

    QDateEdit* dbData = nullptr;
    QTimeEdit* dbDataIni = nullptr;
    QTimeEdit* dbDataFim = nullptr;
    QPlainTextEdit* DBMemo1 = nullptr; // the description
    QLabel* LblStatus = nullptr;       // "Status:"
    QGroupBox* GrpOrcamento = nullptr; // "DADOS DO ORÇAMENTO"
    QLineEdit* EdtBusca = nullptr;     // the budget's number typed ("<enter>")
    QLineEdit *EdtNumero = nullptr, *EdtVeiculoOrc = nullptr, *EdtPlacaOrc = nullptr, *EdtClienteOrc = nullptr;
    QToolButton* BtnPesqOrc = nullptr;
    QGroupBox* GrpNovo = nullptr;      // "DADOS PARA O NOVO ORÇAMENTO" / "... NOVA ORDEM DE SERVIÇO"
    QLineEdit *EdtCliente = nullptr, *EdtVeiculo = nullptr, *EdtPlaca = nullptr;
    QToolButton* BtnSelCli = nullptr;
    QWidget* LinhaProfissional = nullptr;
    QLineEdit* EdtProfissional = nullptr;
    QToolButton* BtnSelProf = nullptr;
    QPushButton *BtnSalvar = nullptr, *BtnConcluir = nullptr, *BtnReabrir = nullptr, *BtnExcluir = nullptr;

    const TAgenda::TEvento& Evento() const { return m_e; }
    bool Editando() const { return m_editando; }

public slots:
    void BtnSalvarClick();
    void BtnConcluirClick();
    void BtnReabrirClick();
    void BtnExcluirClick();
    void EdtBuscaEnter();
    void BtnPesqOrcClick();
    void BtnSelCliClick();
    void BtnSelProfClick();

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void reject() override;

private:
    TAgenda::TTipo tipo() const;
    void abre();
    void mostra();        // the row's values in the boxes, the buttons by its state
    void leCaixas();      // the boxes into the row
    bool podeAlterar();   // a completed event refuses, with its notice
    void edita();         // a change begins the edit
    bool salva();         // false (its notice told, the focus on the field) when refused
    void foca(const QString& sCampo);

    TDMPrincipal& m_p;
    TAgenda m_agenda;
    TAgenda::TEvento m_e;
    bool m_editando = false;
    bool m_mostrando = false;
    bool m_mostrada = false;
    bool bReabre = false;
};
