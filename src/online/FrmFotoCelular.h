#pragma once
// "FOTO PELO CELULAR" (TFrmFotoPeloCelular): the phone's address and its QR code, the strip of
// the received photos, "Usar foto" through the treatment "TRATAR FOTO" (TFrmTrataFoto) and
// "Descartar foto"; "CONFIGURAÇÃO - FOTO PELO CELULAR" (TFrmConfigFotoCelular) fixes the address.
// The record windows open it by class name and call OnOff; the chosen file's path comes back in
// the main module's property "sFotoUsada" (and this window's sFotoCelular).
#include "online/FotoCelular.h"

#include <QDialog>

#include <functional>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class TDMPrincipal;
class TServidorFotoCelular;

class TFrmFotoPeloCelular : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString sFotoCelular MEMBER sFotoCelular)
public:
    explicit TFrmFotoPeloCelular(TDMPrincipal& principal, QWidget* parent = nullptr);
    ~TFrmFotoPeloCelular() override;

    QString sIP;
    QString sEndereco;
    QString sImgSel;
    QString sFotoCelular;

    QLabel* LblEndereco = nullptr;
    QLabel* ImgQRCode = nullptr;
    QListWidget* Recentes = nullptr;
    QLabel* ImgPreview = nullptr;
    QPushButton* BtnUsarFoto = nullptr;
    QPushButton* BtnDescartarFoto = nullptr;
    QPushButton* BtnConfiguracoes = nullptr;
    QCheckBox* chkTratada = nullptr;

    TServidorFotoCelular& Servidor() { return *m_servidor; }
    // Starts both servers when stopped, stops them when running.
    Q_INVOKABLE void OnOff();
    void CarregaRecentes();
    void BtnUsarFotoClick();
    void BtnDescartarFotoClick();
    // The treatment of "Usar foto": the path chosen there, empty when none (tests answer it).
    std::function<QString(const QString& sImagem, bool bSempreTratada)> Trata;

protected:
    void showEvent(QShowEvent* e) override;
    void done(int r) override;

private:
    void recebida(const QString& sCaminho);
    void mostraQR();
    TDMPrincipal& m_p;
    std::unique_ptr<TServidorFotoCelular> m_servidor;
};

class TFrmConfigFotoCelular : public QDialog {
    Q_OBJECT
public:
    explicit TFrmConfigFotoCelular(TDMPrincipal& principal, QWidget* parent = nullptr);
    QRadioButton* RadAutomatico = nullptr;
    QRadioButton* RadFixo = nullptr;
    QLineEdit* EdtIP = nullptr;
    QPushButton* BtnDefinir = nullptr;
    void BtnDefinirClick();

protected:
    void reject() override;

private:
    TDMPrincipal& m_p;
    bool m_definido = false;
};

class TFrmTrataFoto : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString sImagem READ imagem WRITE defineImagem)
    Q_PROPERTY(bool bSempreTratada MEMBER bSempreTratada)
    Q_PROPERTY(QString sFotoCelular MEMBER sFotoCelular)
public:
    explicit TFrmTrataFoto(TDMPrincipal& principal, QWidget* parent = nullptr);
    bool bSempreTratada = false;
    QString sFotoCelular;
    QLabel* Image1 = nullptr;
    QLabel* LblOriginal = nullptr;
    QLabel* LblTratado = nullptr;
    QPushButton* BtnUsarOriginal = nullptr;
    QPushButton* BtnUsarTratada = nullptr;
    FotoCelular::TTrataFoto& Logica() { return m_logica; }
    void BtnUsarTratadaClick();
    void BtnUsarOriginalClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    QString imagem() const { return m_logica.sImagem; }
    void defineImagem(const QString& s) { m_logica.sImagem = s; }
    TDMPrincipal& m_p;
    FotoCelular::TTrataFoto m_logica{QString()};
};
