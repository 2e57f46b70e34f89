#pragma once
// "ENVIO DE E-MAIL": the one window every screen mails a document through. The caller makes the
// files, sets the kind and whom it concerns, attaches the files (AddAnexo) and shows it; the
// window fills in the recipient and the kind's standard text, lets the user edit everything and
// sends through the program's sender. Logic: TEnviodeEmail.
#include "online/EnviodeEmail.h"

#include <QDialog>
#include <QList>
#include <QPair>
#include <QString>

class QAction;
class QCheckBox;
class QLineEdit;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class TDMPrincipal;

// One line of the attachment list.
class TAnexo {
public:
    TAnexo(const QString& sNome, const QString& sCaminho, bool bFixo) : nome(sNome), caminho(sCaminho), bNaoRemover(bFixo) {}
    QString nome;    // the file name shown
    QString caminho; // the full path sent and logged
    bool bZipar = false;
    bool bNaoRemover = false; // the user cannot remove it
    int ImageIndex = -1;
};

class TFrmEnviodeEmail : public QDialog {
    Q_OBJECT
    // The kind by its name ("tpOS" ...), as callers that open the window by class name set it.
    Q_PROPERTY(QString tipoEmail READ TipoEmail WRITE DefineTipoEmail)
    Q_PROPERTY(int iCodCli READ CodCli WRITE DefineCodCli)
    Q_PROPERTY(int iCodFor READ CodFor WRITE DefineCodFor)
    Q_PROPERTY(QString sEmailAvulso READ EmailAvulso WRITE DefineEmailAvulso)
    Q_PROPERTY(QString sTextoExtra READ TextoExtra WRITE DefineTextoExtra)
    // "Para:" as the caller fills it when it knows the address.
    Q_PROPERTY(QString sPara READ Para WRITE DefinePara)
public:
    explicit TFrmEnviodeEmail(TDMPrincipal& principal, QWidget* parent = nullptr);
    ~TFrmEnviodeEmail() override;

    // Adds the file when it exists (bFixo: it cannot be removed); otherwise tells the user and
    // adds nothing.
    Q_INVOKABLE void AddAnexo(const QString& sCaminhoArq, bool bFixo);
    QList<const TAnexo*> Anexos() const;

    QLineEdit* EdtPara = nullptr;
    QLineEdit* DbLookCC = nullptr;
    QLineEdit* DbLookCCo = nullptr;
    QLineEdit* EdtAssunto = nullptr;
    QPlainTextEdit* MemoMsg = nullptr;
    QListWidget* ListAnexos = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* Removeranexo1 = nullptr;
    QCheckBox* ChkNotif = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BtnEnviar = nullptr;
    QToolButton* ImgSelEmail = nullptr;
    QToolButton* Image2 = nullptr;
    QToolButton* Image4 = nullptr;
    QToolButton* ImgAddAnexo = nullptr;

    TEnviodeEmail& Logica() { return m_logica; }

public slots:
    void BtnEnviarClick();
    void BitBtn1Click();
    void ImgSelEmailClick();
    void Image2Click();
    void Image4Click();
    void ImgAddAnexoClick();
    void Removeranexo1Click();

protected:
    void showEvent(QShowEvent* e) override;

private:
    QString TipoEmail() const;
    void DefineTipoEmail(const QString& sTipo);
    int CodCli() const { return m_logica.iCodCli; }
    void DefineCodCli(int i) { m_logica.iCodCli = i; }
    int CodFor() const { return m_logica.iCodFor; }
    void DefineCodFor(int i) { m_logica.iCodFor = i; }
    QString EmailAvulso() const { return m_logica.sEmailAvulso; }
    void DefineEmailAvulso(const QString& t) { m_logica.sEmailAvulso = t; }
    QString TextoExtra() const { return m_logica.sTextoExtra; }
    void DefineTextoExtra(const QString& t) { m_logica.sTextoExtra = t; }
    QString Para() const;
    void DefinePara(const QString& t);
    TEnviodeEmail::TCampos campos() const;
    void mostra(const TEnviodeEmail::TCampos& c);

    TDMPrincipal& m_p;
    TEnviodeEmail m_logica;
    bool m_bMostrada = false;
};
