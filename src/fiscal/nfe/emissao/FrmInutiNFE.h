#pragma once
// "INUTILIZAR NÚMEROS DE NF-E": one range of numbers voided, opened by class name with
//   sModelo          (QString) "55" or "65", shown read-only;
//   bNaoEnviaGoverno (bool)    true: recorded only in the program (the settings' number buttons);
//                              false: voided at the tax authority first (the control lists).
// The opening message tells the mode. "Inutilizar" runs TInutilizacaoNFe and closes with OK once
// the range is recorded; Esc closes and drops what was typed. In the authority mode a module not
// loaded by the opener is made and loaded here, and freed with the window.
#include "fiscal/nfe/emissao/InutilizacaoNFe.h"

#include <QDialog>

#include <memory>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TDMPrincipal;

class TFrmInutiNFE : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString sModelo MEMBER sModelo)
    Q_PROPERTY(bool bNaoEnviaGoverno MEMBER bNaoEnviaGoverno)
public:
    explicit TFrmInutiNFE(TDMPrincipal& principal, QWidget* parent = nullptr);
    ~TFrmInutiNFE() override;

    QString sModelo;
    bool bNaoEnviaGoverno = false;

    QGroupBox* GrpDados = nullptr;
    QLineEdit* EdtModelo = nullptr;
    QLineEdit* EdtSerie = nullptr;
    QLineEdit* EdtAno = nullptr;
    QLineEdit* EdtNumIni = nullptr;
    QLineEdit* EdtNumFim = nullptr;
    QGroupBox* GrpJustificativa = nullptr;
    QPlainTextEdit* MemoJustificativa = nullptr;
    QPushButton* BtnInutilizar = nullptr;
    QLabel* LblMensagem = nullptr;

    // The logic of the open window (made when it shows).
    TInutilizacaoNFe* Inutilizacao() const { return m_inut.get(); }

public slots:
    void BtnInutilizarClick();
    // Esc closes, except while the authority's answer is awaited.
    void reject() override;

protected:
    void showEvent(QShowEvent* e) override;

private:
    // What the opening does once the window shows: the message of its mode, the module loaded.
    void abre();
    TDMPrincipal& m_p;
    std::unique_ptr<TInutilizacaoNFe> m_inut;
    bool m_aberto = false;
    bool m_moduloProprio = false;
    bool m_ocupado = false;
};
