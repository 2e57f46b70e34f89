#pragma once
// "MODELOS DE ETIQUETA": the label sheet models one at a time, every control editing the current
// row, with the navigation and record buttons. Each time it shows it first opens the instruction
// picture (TFrmExemploEtq), as "Instruções? <clique aqui>" does. Rules: TCadModetq.
#include <QDialog>

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TCadModetq;
class TDMPrincipal;
class TLigacoesCadastro;

class TFrmCadModetq : public QDialog {
    Q_OBJECT
public:
    explicit TFrmCadModetq(TDMPrincipal& principal, QWidget* parent = nullptr);
    ~TFrmCadModetq() override;

    TCadModetq& Logica() { return *m_logica; }

    QLineEdit *EdtNome = nullptr, *EdtTopo = nullptr, *EdtMargem = nullptr, *EdtDstHor = nullptr, *EdtDstVrt = nullptr,
              *EdtAltura = nullptr, *EdtLargura = nullptr, *EdtQtdLinha = nullptr, *EdtQtdColuna = nullptr,
              *EdtFonte = nullptr, *EdtAltBar = nullptr;
    QComboBox *CmbTipo = nullptr, *CmbCampo = nullptr, *CmbEstilo = nullptr;
    QCheckBox *ChkDescricao = nullptr, *ChkCodLoja = nullptr, *ChkCodFab = nullptr, *ChkCodBarras = nullptr,
              *ChkValor = nullptr, *ChkLocal = nullptr, *ChkAplic = nullptr, *ChkFabricante = nullptr,
              *ChkCodInt = nullptr;
    QLabel* LblInstrucoes = nullptr;
    QPushButton *BtnPrimeiro = nullptr, *BtnUltimo = nullptr, *BtnAnterior = nullptr, *BtnProximo = nullptr,
                *BtnNovo = nullptr, *BtnSalvar = nullptr, *BtnCancelar = nullptr, *BtnApagar = nullptr,
                *BtnVideo = nullptr;

public slots:
    void BtnNovoClick();
    void BtnSalvarClick();
    void BtnCancelarClick();
    void BtnApagarClick();
    void BtnVideoClick();
    void LblInstrucoesClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void mostra();
    void estado();
    TDMPrincipal& m_p;
    std::unique_ptr<TCadModetq> m_logica;
    TLigacoesCadastro* m_ligacoes = nullptr;
    QList<QPair<QCheckBox*, QString>> m_checks;
    bool m_mostrando = false;
};
