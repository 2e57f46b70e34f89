#pragma once
// "MONTAR PLANO DE FUNDO": the main window's background composed from five models of a text and a
// picture. Every change is saved at once; "Aplicar alterações" writes the chosen model's picture
// as the main window's background file (sArquivoFundo) and closes with Accepted.
#include "principal/PlanoFundo.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QToolButton;
class TDMPrincipal;
class TImagemFundo;

class TFrmMontaPlanoDeFundo : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString sArquivoFundo MEMBER sArquivoFundo)
public:
    TFrmMontaPlanoDeFundo(TDMPrincipal& principal, QWidget* parent = nullptr);

    QCheckBox* ChkProporcional = nullptr;
    QCheckBox* ChkEsticar = nullptr;
    QCheckBox* ChkCentralizado = nullptr;
    QPushButton* BtnRemover = nullptr;
    QPushButton* BtnSelecionar = nullptr;
    QLineEdit* EdtTexto = nullptr;
    QComboBox* CmbAlinhamento = nullptr;
    QPushButton* BtnFonte = nullptr;
    QPushButton* BtnCorFundo = nullptr;
    QToolButton* BtnModelo = nullptr;
    QMenu* PopModelos = nullptr;
    QPushButton* BtnAplicar = nullptr;
    // The previews grpMod1 … grpMod5 (index 0 … 4) and their texts (models 1 to 4).
    QFrame* grpMod[5] = {};
    QLabel* lblTexto[4] = {};

    const PlanoFundo::TDados& Dados() const { return m_dados; }
    // The visible preview.
    QFrame* ModeloVisivel() const;

    // The choices of the dialogs (a test puts its own): the picture file (empty: cancelled), the
    // font and the colour (false: cancelled).
    std::function<QString()> EscolheImagem;
    std::function<bool(QFont& fonte)> EscolheFonte;
    std::function<bool(QColor& cor)> EscolheCor;

    void SelecionaModelo(int iModelo);
    void Selecionar();
    void Remover();
    void Fonte();
    void CorDeFundo();
    // Aplicar alterações: true when the picture was written (the window then closes).
    bool Aplicar();
    // The text field's, the alignment's and the picture options' changes saved.
    void Posta();

    QString sArquivoFundo; // the picture written by Aplicar

protected:
    bool eventFilter(QObject* alvo, QEvent* e) override;

private:
    void carregar();
    TDMPrincipal& m_p;
    PlanoFundo::TDados m_dados;
    TImagemFundo* m_imagens[4] = {}; // models 2 to 5
    bool m_carregando = false;
};
