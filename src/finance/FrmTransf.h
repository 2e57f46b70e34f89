#pragma once
// "TRANSFERÊNCIA": one transfer between two of the company's accounts, made, edited or deleted
// (finance/Transferencia.h does the work). The opener sets iCodTransf: -1 for a new transfer (the
// launcher's "Transferências"), the key of an existing one (the movements window); it is the new
// key after the first save. "Salvar" closes the window once saved; a refusal keeps it open with
// the focus on the control named. "Cancelar" drops what was typed; "Excluir" drops a transfer
// never saved without asking and asks before deleting a saved one. "..." beside the destination
// opens the account register and fills both lists again, keeping what was chosen and typed.
#include "finance/Transferencia.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class TEditValor;

class TFrmTransf : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int iCodTransf MEMBER iCodTransf)
public:
    explicit TFrmTransf(TDMPrincipal& principal, QWidget* parent = nullptr);

    int iCodTransf = -1;
    bool bCarregouCmbs = false; // the two account lists are filled

    QComboBox* CmbBcoOrig = nullptr;  // "Banco/Conta origem:"
    QComboBox* CmbBcoDest = nullptr;  // "Banco/Conta destino:"
    QToolButton* BtnCadBco = nullptr; // "..."
    QComboBox* CmbTipo = nullptr;     // "Tipo:"
    TEditValor* EdtValor = nullptr;   // "Valor:"
    QGroupBox* GrpDatas = nullptr;    // "DATAS"
    QDateEdit* EdtDatCad = nullptr;   // "Cadastrada em:", read only
    QDateEdit* EdtDatDebito = nullptr; // "Débito:"
    QDateEdit* EdtDatCred = nullptr;  // "Crédito:", blank until chosen
    QGroupBox* GrpTaxa = nullptr;     // "TAXA"
    QCheckBox* ChkTaxa = nullptr;     // "Com taxa"
    QLabel* LblTaxa = nullptr;        // "Valor:"
    TEditValor* EdtTaxa = nullptr;
    QGroupBox* GrpHistorico = nullptr; // "HISTÓRICO"
    QPlainTextEdit* MemHistorico = nullptr;
    QPushButton* BtnSalvar = nullptr;
    QPushButton* BtnCancelar = nullptr;
    QPushButton* BtnExcluir = nullptr;

    TTransferencia Logica;

    // The "none" of the credit date box.
    static QDate SemData();

public slots:
    void CarregaCmbBancoCta();
    void ChkTaxaClick();
    void VerificaTaxa();
    void BtnSalvarClick();
    void BtnCancelarClick();
    void BtnExcluirClick();
    void BtnCadBcoClick();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void mostra();
    // What is typed into the logic's data; false after the notice of a value box that cannot be read.
    bool le();
    void leContasETipo();
    void foca(TTransferencia::TCampo campo);

    TDMPrincipal& m_p;
    bool m_mostrada = false;
};
