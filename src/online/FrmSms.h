#pragma once
// The SMS windows: the account "Configurações - SMS" (TFrmCfgSms), the templates "Cadastro de
// padrão de SMS" (TFrmCadPdrSMS), one message "Envio de SMS" (TFrmEnvSms) and the log "CONTROLE DE
// SMS" (TFrmCtrEnvSMS). Their work is done by the classes of online/Sms.h; other folders open them
// by class name, with the send window's fields as properties.
#include "online/Sms.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStandardItemModel;
class QTableView;
class QTableWidget;
class TDMPrincipal;
class TEditData;

class TFrmCfgSms : public QDialog {
    Q_OBJECT
public:
    explicit TFrmCfgSms(TDMPrincipal& principal, QWidget* parent = nullptr);
    QLineEdit* EdtUsuario = nullptr;
    QLineEdit* EdtSenha = nullptr;
    QLabel* LblCreditos = nullptr;
    QPushButton* BtnVerificar = nullptr;
    QPushButton* BtnCriarConta = nullptr;
    void BtnVerificarClick();

protected:
    void done(int r) override;

private:
    void copia();
    TDMPrincipal& m_p;
    TCfgSms m_logica;
};

class TFrmCadPdrSMS : public QDialog {
    Q_OBJECT
public:
    explicit TFrmCadPdrSMS(TDMPrincipal& principal, QWidget* parent = nullptr);
    QTableWidget* GridPadroes = nullptr;
    QPlainTextEdit* MemoPadrao = nullptr;
    QPushButton* BtnSalvar = nullptr;
    void BtnSalvarClick();

protected:
    void done(int r) override;

private:
    void mostra(int linha);
    void marcador(const QString& sMarcador);
    TDMPrincipal& m_p;
    TCadPdrSMS m_logica;
    QList<TCadPdrSMS::TPadrao> m_padroes;
    int m_atual = -1;
    bool m_alterado = false;
};

class TFrmEnvSms : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int iCodSms MEMBER iCodSms)
    Q_PROPERTY(int iCodOS MEMBER iCodOS)
    Q_PROPERTY(int iCodCli MEMBER iCodCli)
    Q_PROPERTY(QString sCelular MEMBER sCelular)
    Q_PROPERTY(QString sTipoSMS MEMBER sTipoSMS)
public:
    explicit TFrmEnvSms(TDMPrincipal& principal, QWidget* parent = nullptr);
    int iCodSms = -1, iCodOS = -1, iCodCli = -1;
    QString sCelular, sTipoSMS;

    QLineEdit* EdtCelular = nullptr;
    QPlainTextEdit* MemoMensagem = nullptr;
    QLabel* LblContador = nullptr;
    QLabel* LblCreditos = nullptr;
    TEditData* EdtData = nullptr;
    QLineEdit* EdtHora = nullptr;
    QPushButton* BtnEnviarAgora = nullptr;
    QPushButton* BtnAgendar = nullptr;
    QPushButton* BtnPadroes = nullptr;
    QPushButton* BtnComprarCreditos = nullptr;

    TEnvSms& Logica() { return m_logica; }
    // The opening step (run once the window shows): false closes the window.
    bool Abre();
    void BtnEnviarAgoraClick();
    void BtnAgendarClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void paraLinha();
    void daLinha();
    TDMPrincipal& m_p;
    TEnvSms m_logica;
    bool m_aberta = false;
    bool bNaoAbrindo = false;
};

class TFrmCtrEnvSMS : public QDialog {
    Q_OBJECT
public:
    explicit TFrmCtrEnvSMS(TDMPrincipal& principal, QWidget* parent = nullptr);
    QComboBox* CmbMes = nullptr;
    TEditData* DataDe = nullptr;
    TEditData* DataAte = nullptr;
    QCheckBox* ChkIgnorarPeriodo = nullptr;
    QCheckBox* ChkPorAgendamento = nullptr;
    QRadioButton *RadTodos = nullptr, *RadAgendadas = nullptr, *RadFalha = nullptr, *RadCanceladas = nullptr,
                 *RadEncaminhadas = nullptr, *RadEnviadas = nullptr;
    QComboBox* CmbLogin = nullptr;
    QLineEdit* EdtCelular = nullptr;
    QLineEdit* EdtNumPed = nullptr;
    QLineEdit* EdtCliente = nullptr;
    QTableView* GridSMS = nullptr;
    QLineEdit* EdtTipo = nullptr;
    QPlainTextEdit* MemoMensagem = nullptr;
    QLabel* LblTotais = nullptr;
    QPushButton* BtnAtualizar = nullptr;
    QPushButton* BtnConfiguracoes = nullptr;
    QPushButton* BtnSalvaCSV = nullptr;
    QPushButton* BtnInstrucoes = nullptr;
    QMenu* PopInstrucoes = nullptr;
    QMenu* PopupSMS = nullptr;

    TCtrEnvSMS& Logica() { return m_logica; }
    // "Salvar em *.CSV": the grid as it stands, ";"-separated; empty sArquivo asks through the
    // save dialog.
    bool SalvaCSV(const QString& sArquivo);
    void Filtra();
    int LinhaAtual() const;
    void EditarParaReenvio();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void mostraAtual();
    TDMPrincipal& m_p;
    TCtrEnvSMS m_logica;
    QStandardItemModel* m_modelo = nullptr;
    bool m_mostrada = false;
};
