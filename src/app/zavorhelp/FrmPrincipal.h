#pragma once
// "ZAVOR HELP", the support utility's one main window: the choice of edition, the four checks
// with their pictures, the repair of what they flag, the desktop's panels, the manual pages and
// the installation folder's repairs (TAjuda holds the logic).
#include <QDialog>
#include <QHash>

#include <memory>

class QComboBox;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;
class QStatusBar;

namespace ZavorHelp {

class IRespostas;
class TAjuda;
struct TAmbiente;
struct TFabricante;

class TFrmPrincipal : public QDialog {
    Q_OBJECT
public:
    // Program start (the check included); `argumentos` are the command line's, without the
    // program's name.
    TFrmPrincipal(const TAmbiente& ambiente, IRespostas& respostas, const TFabricante& fabricante,
                  const QStringList& argumentos, QWidget* parent = nullptr);
    ~TFrmPrincipal() override;

    TAjuda& Ajuda() { return *m_ajuda; }

    QLabel* lblFazendo = nullptr;
    QLabel* LblFireRodando = nullptr;
    QLabel* LblVersaoFire = nullptr;
    QLabel *ImgDataOk = nullptr, *ImgDataErro = nullptr, *ImgMonitOk = nullptr, *ImgMonitErro = nullptr;
    QLabel *ImgFirebirdOk = nullptr, *ImgFirebirdErro = nullptr, *ImgVersFireOk = nullptr, *ImgVerFireErro = nullptr;
    QComboBox* CmbSistema = nullptr;
    QPushButton* btnVerificar = nullptr;
    QPushButton* BtnCorrigir = nullptr;
    QPushButton *Btnabridir = nullptr, *BtnFirebird = nullptr, *BtnFirebirdEmbutido = nullptr, *btnApagazvnetwork = nullptr;
    QPushButton *btnOnLine = nullptr, *BtnOutras = nullptr, *Btnfirewall = nullptr, *BtnCentrSecurty = nullptr;
    QPushButton *BtnMouse = nullptr, *BtnVideo = nullptr;
    QGroupBox* GrpBoxInfo = nullptr;
    QLabel* lblinfo = nullptr;
    QMenu* PopManual = nullptr;
    QMenu* PopOpcoes = nullptr;
    QStatusBar* StatusBar1 = nullptr;

    // A desktop panel by its button's name ("BtnVideo" ...): the first program of its list found
    // is started; "Não foi possível localizar a janela." when none.
    void AbrePainel(const QString& sBotao);

public slots:
    void CmbSistemaChange();
    void btnVerificarClick();
    void BtnCorrigirClick();
    void Manualpassoapasso1Click();
    void Guiadereferncias1Click();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void mostraEstado();
    QPushButton* botao(QWidget* pai, const char* nome, const char* texto);

    std::unique_ptr<TAjuda> m_ajuda;
    QHash<QObject*, QPair<QString, QString>> m_info; // a button's box caption and text
};

} // namespace ZavorHelp
