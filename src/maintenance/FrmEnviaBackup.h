#pragma once
// "ENVIAR BACKUP PARA ZAVOR": a backup sent to the maker's support by e-mail or FTP, and the
// repaired database the support sends back, received and checked like a restore before it
// replaces the live one. The maker's account and mailbox are installation settings.
#include <QDialog>

class QPlainTextEdit;
class QPushButton;
class TDMPrincipal;

class TEnviaBackup {
public:
    explicit TEnviaBackup(TDMPrincipal& principal) : m_p(principal) {}
    // Customer code + "_" + DDMMYYYY + ".ZQV".
    static QString NomeEnviado(const QString& sCodigo, const QDate& dia);
    // The customer code with the maker, asked for when none is stored (empty when none was given).
    QString CodigoZavor() const;
    bool Envia(bool bEmail, bool bFtp, const QString& sDescricao);
    bool Recebe();

private:
    TDMPrincipal& m_p;
};

class TFrmEnviaBackup : public QDialog {
    Q_OBJECT
public:
    TFrmEnviaBackup(TDMPrincipal& principal, QWidget* parent = nullptr);
    QPlainTextEdit* Memo1;
    QPushButton* Btnenviar; // "E-mail"
    QPushButton* cxButton2; // "FTP ZAVOR"
    QPushButton* cxButton1; // "Receber"

private:
    TDMPrincipal& m_p;
};
