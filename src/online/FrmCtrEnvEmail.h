#pragma once
// "CONTROLE DE ENVIO DE E-MAIL": the e-mails sent in a period, filtered by kind, sending user,
// subject, recipient and sender address, with the message, copies and attachments of the one
// under the cursor. Read only. Logic: TCtrEnvEmail.
#include "online/CtrEnvEmail.h"

#include <QDate>
#include <QDialog>

class QComboBox;
class QLineEdit;
class QListWidget;
class QStandardItemModel;
class QTableView;
class QTextEdit;
class QToolButton;
class TDMPrincipal;
class TEditData;

class TFrmCtrEnvEmail : public QDialog {
    Q_OBJECT
public:
    explicit TFrmCtrEnvEmail(TDMPrincipal& principal, QWidget* parent = nullptr);

    QComboBox* CmbTipo = nullptr;
    QComboBox* cmbUserEnviou = nullptr;
    QLineEdit* EdtAssunto = nullptr;
    QLineEdit* EdtDestino = nullptr;
    QLineEdit* EdtEnvio = nullptr;
    QComboBox* CmbBoxMes = nullptr;
    TEditData* datapickini = nullptr;
    TEditData* Datapickfim = nullptr;
    QTableView* DbGridHist = nullptr;
    QTextEdit* MemoMsg = nullptr;
    QLineEdit* EdtCC = nullptr;
    QLineEdit* EdtCCO = nullptr;
    QListWidget* GridAnexos = nullptr;
    QToolButton* btnVideoAula = nullptr;

    void Filtra();
    // The e-mails listed now (for the details and for tests).
    const QList<TCtrEnvEmail::TEnvio>& Lista() const { return m_lista; }

public slots:
    void CmbBoxMesCloseUp();
    void datapickiniChange();
    void DatapickfimChange();

protected:
    void showEvent(QShowEvent* e) override;
    // Enter in a date box moves to the list (the date is then checked as on leaving the box).
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    void mostraAtual();
    TDMPrincipal& m_p;
    TCtrEnvEmail m_logica;
    QStandardItemModel* m_modelo = nullptr;
    QList<TCtrEnvEmail::TEnvio> m_lista;
    QDate m_iniAnt, m_fimAnt; // what each date box held when last accepted
    bool m_bMostrada = false;
};
