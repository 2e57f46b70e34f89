#pragma once
// "SELECIONAR CERTIFICADO DIGITAL": the certificates of this computer's store. The opener shows
// it modally; OK means its property escolha holds the row chosen (a TLinhaCertificado), and
// sNomeCert its holder. With Ctrl held on "Selecionar" or on the
// double click the choice is for this computer only (Cert.ini) and the dialog stays open; Enter
// always hands it back. The list is read once the window is painted, with the password the
// opener sets in sSenhaCert (the one just typed), or the settings' when it sets none. The window
// names the folder it reads, and "Adicionar arquivo PFX..." puts a file the user picks into it,
// asking the file's own password when the one given does not open it; the opener takes that
// password from SenhaDoArquivo to keep it in its settings.
#include "context/Escolha.h"
#include "context/Janelas.h"
#include "fiscal/comum/SelCertificado.h"

#include <QDialog>

#include <functional>

class QLabel;
class QPushButton;
class QTableWidget;

class TFrmSelCertificado : public QDialog {
    Q_OBJECT
    // Write-only: the password is never read back from the window.
    Q_PROPERTY(QString sSenhaCert READ senhaOculta WRITE DefineSenhaCert)
    Q_PROPERTY(QString sNomeCert READ nomeCert)
    Q_PROPERTY(QVariant escolha READ escolha)
public:
    explicit TFrmSelCertificado(TDMPrincipal& principal, QWidget* parent = nullptr);

    TSelCertificado Selecao;

    QLabel* LblPasta = nullptr;
    QTableWidget* GrdCertificados = nullptr;
    QPushButton* BtnArquivo = nullptr;
    QPushButton* BtnSelecionar = nullptr;
    // The PFX file asked by "Adicionar arquivo PFX..." (empty: none); tests answer it.
    std::function<QString()> EscolheArquivoPFX;
    // The password of the PFX file named, typed masked (false: the user gave up); tests answer it.
    std::function<bool(const QString& sArquivo, QByteArray& senha)> PedeSenhaArquivo;
    // The password a file added here was opened with, when it had to be asked; empty otherwise.
    // Held in memory only, for the opener's settings.
    // Invokable by name, for openers of other folders that make the window through its registry.
    Q_INVOKABLE QByteArray SenhaDoArquivo() const { return Selecao.SenhaTrocada() ? Selecao.Senha() : QByteArray(); }

    void DefineSenhaCert(const QString& sSenha);

public slots:
    void CarregaCert();
    void BtnArquivoClick();
    void BtnSelecionarClick();
    void GrdCertificadosDblClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    QString senhaOculta() const { return {}; }
    QString nomeCert() const { return Selecao.sNomeCert; }
    QVariant escolha() const { return Janelas::Variante(Selecao.Escolha()); }
    void seleciona(bool bSoEsteComputador);
    void mostraLista();

    TDMPrincipal& m_p;
    bool m_mostrada = false;
    bool m_senhaDada = false;
};
