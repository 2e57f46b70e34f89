#pragma once
// "MONTAGEM DE CABEÇALHO": the simple header designer. Four text lines, a logo and a border, or
// one picture filling the header, composed on a preview that "Utilizar novo cabeçalho" turns
// into the header picture files. The work is done by TMontCabSimpli.
#include "access/Cabecalho.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class TDMPrincipal;

class TFrmMontCabSimpli : public QDialog {
    Q_OBJECT
public:
    explicit TFrmMontCabSimpli(TDMPrincipal& principal, QWidget* parent = nullptr);

    TMontCabSimpli Dados;

    QTabWidget* PgcCabecalho = nullptr;
    // Line n (1 to 4) of the header: EdtLnNTxt, SpnLnNTop, CmbLnNAli, BtnLnNFonte.
    std::array<QLineEdit*, 4> EdtTexto{};
    std::array<QSpinBox*, 4> SpnTopo{};
    std::array<QComboBox*, 4> CmbAlinhamento{};
    std::array<QPushButton*, 4> BtnFonte{};
    QCheckBox* ChkBorda = nullptr;
    QSpinBox* EdtLrgBrd = nullptr; // "espessura"
    QGroupBox* GrpImagem = nullptr;
    QCheckBox* ChkUsaImg = nullptr;
    QPushButton* BtnSelImg = nullptr;
    QPushButton* BtnRemImg = nullptr;
    QCheckBox* ChkImgCnt = nullptr;
    QCheckBox* ChkImgStr = nullptr;
    QCheckBox* ChkImgPro = nullptr;
    QGroupBox* GrpLogo = nullptr;
    QPushButton* BtnSelLogo = nullptr;
    QPushButton* BtnRemLogo = nullptr;
    QCheckBox* ChkLogoCnt = nullptr;
    QCheckBox* ChkLogoStr = nullptr;
    QCheckBox* ChkLogoPro = nullptr;
    QPushButton* BtnUtilizar = nullptr;
    QPushButton* BtnSalvar = nullptr;
    QPushButton* BtnCancelar = nullptr;
    QLabel* ImgNovo = nullptr;  // "Novo Cabeçalho", the preview
    QLabel* ImgAtual = nullptr; // "Cabeçalho Atual", CABECALHO.bmp as it is

    // A line takes the font and colour chosen for it.
    void MudaFonteLinha(int linha, const QFont& fonte, const QColor& cor);
    // A picture chosen for the logo or for the whole header; a file that does not load as a
    // picture is refused with a notice and changes nothing.
    void CarregaLogo(const QString& arquivo);
    void CarregaImagem(const QString& arquivo);

public slots:
    void BtnFonteClick(int linha);
    void BtnSelLogoClick();
    void BtnRemLogoClick();
    void BtnSelImgClick();
    void BtnRemImgClick();
    void BtnUtilizarClick();
    void BtnSalvarClick();
    void BtnCancelarClick();
    void done(int r) override;

protected:
    bool eventFilter(QObject* alvo, QEvent* e) override;

private:
    void mostraDados();
    void atualizaPrevia();
    void mostraAtual();
    bool leImagem(const QString& arquivo, QImage& imagem);
    static QString arquivoImagem(QWidget* pai);

    TDMPrincipal& m_p;
    bool m_mostrando = false;
};
