#pragma once
// "CADASTRO DE MENSAGENS PADRÕES DE E-MAIL": the standard text of one kind of e-mail at a time
// (subject, copies, message, account). Opened from the company register and from the send
// window's "Padrões de e-mail", which hands over its kind. Logic: TCadEnvioEmail.
#include "online/CadEnvioEmail.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TDMPrincipal;

class TFrmCadEnvioEmail : public QDialog {
    Q_OBJECT
    // The kind to open on, by its name ("tpBoleto" ...); the first kind when not set.
    Q_PROPERTY(QString tipoEmail READ TipoEmail WRITE DefineTipoEmail)
public:
    explicit TFrmCadEnvioEmail(TDMPrincipal& principal, QWidget* parent = nullptr);

    QComboBox* CmbTipo = nullptr;
    QLineEdit* DbEdtAssunto = nullptr;
    QLineEdit* DbLookCC = nullptr;
    QLineEdit* DbLookCCo = nullptr;
    QPlainTextEdit* DBMemo1 = nullptr;
    QComboBox* wwDBLookupCombo1 = nullptr;
    QPushButton* btncademails = nullptr;
    QCheckBox* ChkNotif = nullptr;
    QCheckBox* ChkHtml = nullptr;
    QPushButton* BtnPost2 = nullptr;
    QPushButton* BtnCancel2 = nullptr;

    void CarregaTiposEmail();
    void SelTipoEmail();
    bool Editando() const { return m_bEditando; }

public slots:
    void BtnPost2Click();
    void BtnCancel2Click();
    void btncademailsClick();

    // Esc and the close box: unsaved changes ask first.
    void reject() override;

protected:
    void showEvent(QShowEvent* e) override;

private:
    QString TipoEmail() const { return EmailTipos::TipoEmailToString(m_tipo); }
    void DefineTipoEmail(const QString& sTipo);
    void mostraPadrao();
    void marcaEdicao();
    bool salva();
    bool podeSair();

    TDMPrincipal& m_p;
    TCadEnvioEmail m_logica;
    TtipoEmails m_tipo = TtipoEmails::tpOS;
    std::optional<TCadEnvioEmail::TPadrao> m_padrao;
    bool m_bEditando = false;
    bool m_bCarregando = false;
    bool m_bMostrada = false;
};
