#pragma once
// "MONTAGEM DE CABEÇALHO DA NF-E": the DANFE header designer. Seven text lines, a logo and a
// border, or one picture covering the block, composed on a preview of the printed size that
// "Atualizar cabeçalho" turns into CABNFE.bmp and CABNFE.jpg. The work is done by TMontCabNFe.
#include "fiscal/comum/MontCabNFe.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class TDMPrincipal;

class TFrmMontCabNFE : public QDialog {
    Q_OBJECT
public:
    explicit TFrmMontCabNFE(TDMPrincipal& principal, QWidget* parent = nullptr);

    TMontCabNFe Dados;

    // Line n (1 to 7): EdtLnNTxt, SpnLnNTop, CmbLnNAli, BtnLnNFonte.
    std::array<QLineEdit*, CabecalhoNFe::kLinhas> EdtTexto{};
    std::array<QSpinBox*, CabecalhoNFe::kLinhas> SpnTopo{};
    std::array<QComboBox*, CabecalhoNFe::kLinhas> CmbAlinhamento{};
    std::array<QPushButton*, CabecalhoNFe::kLinhas> BtnFonte{};
    QSpinBox* EdtLrgBrd = nullptr; // "Borda:"
    QPushButton* BtnSelLogo = nullptr;
    QPushButton* BtnRemLogo = nullptr;
    QCheckBox* ChkLogoCnt = nullptr;
    QCheckBox* ChkLogoStr = nullptr;
    QCheckBox* ChkLogoPro = nullptr;
    QCheckBox* ChkUsaImg = nullptr;
    QPushButton* BtnSelImg = nullptr;
    QPushButton* BtnRemImg = nullptr;
    QCheckBox* ChkImgCnt = nullptr;
    QCheckBox* ChkImgStr = nullptr;
    QCheckBox* ChkImgPro = nullptr;
    QLabel* ImgPrevia = nullptr; // "Cabeçalho em montagem"
    QLabel* ImgAtual = nullptr;  // "Cabeçalho em uso": CABNFE.BMP as it is
    QPushButton* BtnAtualizar = nullptr;
    QPushButton* BtnSalvar = nullptr;
    QPushButton* BtnCancelar = nullptr;

    // The design into the preview, the logo and the whole picture from the row, the header in use.
    void CarregaCab();
    void CarregaImagem1();
    void CarregaImgTotal();
    void CarregaImgAtu();

    // A line takes the font and colour chosen for it.
    void MudaFonteLinha(int linha, const QFont& fonte, const QColor& cor);
    // A picture chosen for the logo or the whole header; a file that does not load as a picture
    // is refused with a notice and changes nothing.
    void SelecionaLogo(const QString& arquivo);
    void SelecionaImagem(const QString& arquivo);

public slots:
    void BtnFonteClick(int linha);
    void BtnSelLogoClick();
    void BtnRemLogoClick();
    void BtnSelImgClick();
    void BtnRemImgClick();
    void BtnAtualizarClick();
    void BtnSalvarClick();
    void BtnCancelarClick();
    void done(int r) override;

protected:
    bool eventFilter(QObject* alvo, QEvent* e) override;

private:
    void mostraDados();
    void atualizaPrevia();
    void leCampos();
    bool leImagem(const QString& arquivo, QImage& imagem);
    QString arquivoImagem();

    TDMPrincipal& m_p;
    bool m_mostrando = false;
};
