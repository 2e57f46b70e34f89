#pragma once
// "    SELECIONE O DISPOSITIVO": which capture device to use when the PC has two or more. The
// opener fills the list with the devices' friendly names and hands in its device-index field
// (iDisptv), which the window sets to -1 when it shows and to the chosen position (0 for the
// first device) as the user picks one.
#include <QDialog>
#include <QStringList>

class QComboBox;
class QLabel;
class QPushButton;
class IMensagens;
class TDMPrincipal;

// What the window does with the opener's field, without widgets.
class TSelecionaDispositivo {
public:
    explicit TSelecionaDispositivo(int& iDisptv) : m_iDisptv(iDisptv) {}
    void Inicia() { m_iDisptv = -1; }
    void Escolhe(int iPosicao) { m_iDisptv = iPosicao; }
    // "Selecionar": true when a device was chosen; otherwise the notice, and the window stays.
    bool Seleciona(IMensagens& msg);

private:
    int& m_iDisptv;
};

class TFrmSelcionaDispositivo : public QDialog {
    Q_OBJECT
    // The register that opened the window; exactly one is set.
    Q_PROPERTY(bool bCli MEMBER bCli)
    Q_PROPERTY(bool bRep MEMBER bRep)
    Q_PROPERTY(bool bPeca MEMBER bPeca)
    Q_PROPERTY(bool bProf MEMBER bProf)
public:
    TFrmSelcionaDispositivo(TDMPrincipal& principal, QWidget* pai = nullptr);

    bool bCli = false, bRep = false, bPeca = false, bProf = false;

    // The devices to offer and the opener's field the choice goes to.
    void DefineDispositivos(const QStringList& nomes, int* iDisptv);

    // The window over those devices: the chosen position, or -1 when it was closed without one.
    // sModo names the opener ("bCli", "bRep", "bPeca" or "bProf").
    static int Escolhe(TDMPrincipal& principal, QWidget* pai, const QStringList& nomes, const char* sModo);

    QLabel* LblDispositivos = nullptr;  // "DISPOSITIVOS LOCALIZADOS"
    QComboBox* CmbDevices = nullptr;
    QPushButton* BtnSelecionar = nullptr;
    QPushButton* ImgAjuda = nullptr;     // the help picture

public slots:
    void CmbDevicesSelect(int iIndice);
    void BtnSelecionarClick();
    void ImgAjudaClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    TDMPrincipal& m_p;
    int m_iProprio = -1; // used while no opener's field was handed in
    int* m_iDisptv = &m_iProprio;
};
