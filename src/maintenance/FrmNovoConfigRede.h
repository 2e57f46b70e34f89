#pragma once
// "CONFIGURAÇÕES PARA USO EM REDE": turns this PC into the shop's server (the conversion from the
// embedded database, the network file, the station description and folder, the server's port)
// over TConfigRede. On a station it only warns.
#include "maintenance/ConfigRede.h"

#include <QDialog>

#include <functional>
#include <memory>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QToolButton;

class TFrmNovoConfigRede : public QDialog {
    Q_OBJECT
    Q_PROPERTY(bool bEncerrarAposRede READ EncerrarAposRede)
public:
    TFrmNovoConfigRede(TDMPrincipal& principal, QWidget* parent = nullptr);
    ~TFrmNovoConfigRede() override;

    // A station is told and the window does not open.
    int exec() override;

    TConfigRede& Rede() { return *m_rede; }
    bool EncerrarAposRede() const { return m_rede->bEncerrarAposRede; }

    // What the window asks of the user, replaceable in tests.
    std::function<bool(QString& sPorta)> PedePorta;  // the input box "Informe a porta"
    std::function<QString()> PedePasta;              // the station folder's place; empty cancels
    std::function<QString()> PedeIP;                 // TFrmInformarIP; empty when none was confirmed
    std::function<void(const QStringList&)> MostraProblemas; // TFrmErrosRede
    std::function<void()> MostraInstrucoes;          // TFrmUAC

    QTabWidget* PageControl;
    QLineEdit *EdtNomePC, *EdtGrupo, *EdtIP, *EdtVersaoFB, *EdtPortaFB;
    QPushButton *BtnInformaIP, *BtnAltPorta, *BtnTryAgain, *BtnGeraVelnet, *BitBtn2, *BtnGeraVelnet2, *BtnDiagnostico;
    QToolButton* btnVideoAula;
    QGroupBox* GrpConfig;
    QLabel *LblUsoRede, *LblDLL, *LblPortaFirewall, *LblProgFirewall, *LblCompart, *LblArquivoRede;
    QPushButton *BtnTentarNovamente, *BtnProblemas, *BtnInstrucoes;
    QPlainTextEdit* MemoOrientacao;
    QPlainTextEdit* MemoVelnet;
    QLabel* lblIPDiferente;

public slots:
    void LerConfiguracaoAtual();
    void ConfiguraParaRede();
    void BtnGeraVelnetClick();
    void BtnInformaIPClick();
    void BtnAltPortaClick();
    void BitBtn2Click();
    void VerificaConfigRede();

protected:
    void showEvent(QShowEvent* e) override;
    void done(int r) override;

private:
    void mostraEstado();
    void mostraPassos();
    TDMPrincipal& m_p;
    std::unique_ptr<TConfigRede> m_rede;
    bool m_bMostrou = false;
};
