#pragma once
// "CADASTRO DA EMPRESA": the shop's own data, the preview of the automatic printed header with
// the font and colour of each of its lines, and the choice between the automatic header and an
// assembled picture. The work is done by TCadAuto and the header classes beside it.
#include "access/CadAuto.h"

#include <QDialog>
#include <QHash>
#include <QList>

class QAction;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class TDMPrincipal;

class TFrmCadAuto : public QDialog {
    Q_OBJECT
public:
    explicit TFrmCadAuto(TDMPrincipal& principal, QWidget* parent = nullptr);

    TCadAuto Dados;

    QLineEdit* EdtRazSoc = nullptr;
    QLineEdit* EdtFanTas = nullptr;
    QLineEdit* EdtEspCia = nullptr;
    QLineEdit* EdtCep = nullptr;
    QLineEdit* EdtEnd = nullptr;
    QLineEdit* EdtNumEnd = nullptr;
    QLineEdit* EdtCmpl = nullptr;
    QLineEdit* EdtBai = nullptr;
    QLineEdit* EdtCid = nullptr;
    QLineEdit* EdtCodMun = nullptr;
    QComboBox* CmbUF = nullptr;
    QComboBox* CmbPais = nullptr;
    QLineEdit* EdtCnpj = nullptr;
    QLineEdit* EdtIe = nullptr;
    QLineEdit* EdtInsMun = nullptr;
    QLineEdit* EdtCnae = nullptr;
    QComboBox* CmbRegTri = nullptr;
    QLineEdit* EdtTels = nullptr;
    QLineEdit* EdtTelNfe = nullptr;
    QLineEdit* EdtMail = nullptr;
    QLineEdit* EdtSite = nullptr;

    QPushButton* BtnSalvar = nullptr;
    QPushButton* BtnEnviarZavor = nullptr;
    QPushButton* BtnEnvCadEmail = nullptr;
    // The e-mail windows; each button shows only once its window is in the program.
    QPushButton* BtnEmailPadrao = nullptr; // "Configurar E-mail padrão"
    QPushButton* BtnConfigMail = nullptr;  // "..." beside the e-mail box, the same window
    QPushButton* BtnContasEmail = nullptr;
    QPushButton* BtnPadroesEmail = nullptr;

    QGroupBox* GrpCabecalho = nullptr; // "CABEÇALHO DAS IMPRESSÕES"
    QFrame* PnlCabecalho = nullptr;    // the automatic header's preview
    QLabel* clNomeZev = nullptr;
    QLabel* clEspec = nullptr;
    QLabel* clEnd = nullptr;
    QLabel* clBai = nullptr;
    QLabel* clCidade = nullptr;
    QLabel* clCep = nullptr;
    QLabel* clCGC = nullptr;
    QLabel* clIE = nullptr;
    QLabel* clTel = nullptr;
    QLabel* clEmail = nullptr;
    QLabel* clSite = nullptr;
    QGroupBox* GrpUsarCab = nullptr; // "USAR CABEÇALHO"
    QRadioButton* RadAutomatico = nullptr;
    QRadioButton* RadMontado = nullptr;
    QLabel* ImgCabecalho = nullptr; // the assembled header's picture
    QPushButton* BtnMontarCab = nullptr;
    QMenu* MnuMontarCab = nullptr;
    QAction* MnuSimplificado = nullptr;

    // A preview label takes the font and colour chosen for it; with the automatic header in use
    // the fonts are stored and the header picture made again.
    void MudaFonteRotulo(QLabel* rotulo, const QFont& fonte, const QColor& cor);

public slots:
    void BtnSalvarClick();
    void BtnEnvCadEmailClick();
    void BtnEmailPadraoClick();
    void BtnContasEmailClick();
    void BtnPadroesEmailClick();
    void EdtMailExit();
    void RadAutomaticoClick();
    void RadMontadoClick();
    void BtnMontarCabClick();
    void MnuSimplificadoClick();
    void done(int r) override; // closing asks about unsaved changes first

protected:
    bool eventFilter(QObject* alvo, QEvent* e) override;

private:
    void ligaCampo(QLineEdit* edit, const QString& coluna);
    void mostraDados();
    void atualizaRotulos();
    void atualizaEstado();
    bool salva();
    void escolheCabecalho(bool bMontado);
    void mostraImagemMontada();
    void geraAutomatico();
    void abreSimplificado();
    static void atualizaFantasia(const QString& texto);
    void abreJanela(const QString& classe);

    TDMPrincipal& m_p;
    QList<QLabel*> m_rotulos;
    QHash<QLineEdit*, QString> m_campos;
};
