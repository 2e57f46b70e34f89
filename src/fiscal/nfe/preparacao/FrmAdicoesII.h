#pragma once
// "ADIÇÕES DA DECLARAÇÃO DE IMPORTAÇÃO": one addition (TAB_ADICOES_II) of an imported product
// line, opened by class name with
//   iCodAdi   (int) the addition to edit; 0 or less, a new one;
//   iCodDanfe (int), iCodIte (int) the document and the line of a new addition.
// "Salvar" closes (OK) only once the row is stored; "Cancelar" drops it. The save refuses, in this
// order and under "Aviso": a number given outside 1..999 (none is taken: a DUIMP's item has no
// addition), no sequence or one outside 1..99999, no foreign manufacturer's code.
// The window closes by its two buttons only.
#include "ui/Cadastro.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class TLigacoesCadastro;

class TFrmAdicoesII : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int iCodAdi MEMBER iCodAdi)
    Q_PROPERTY(int iCodDanfe MEMBER iCodDanfe)
    Q_PROPERTY(int iCodIte MEMBER iCodIte)
public:
    explicit TFrmAdicoesII(TDMPrincipal& principal, QWidget* parent = nullptr);

    int iCodAdi = -1;
    int iCodDanfe = 0;
    int iCodIte = 0;

    TCadastro& Adicao() { return m_cad; }

    QLineEdit* EdtNumAdi = nullptr;
    QLineEdit* EdtNumSeq = nullptr;
    QLineEdit* EdtCodFab = nullptr;
    QLineEdit* EdtDesconto = nullptr;
    QLineEdit* EdtDrawback = nullptr;
    QPushButton* BtnSalvar = nullptr;
    QPushButton* BtnCancelar = nullptr;

public slots:
    void BtnSalvarClick();
    void BtnCancelarClick();
    // Esc and Alt+F4: the addition must be saved or cancelled.
    void reject() override;

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    QString antesDeSalvar();

    TDMPrincipal& m_p;
    TCadastro m_cad;
    TLigacoesCadastro* m_lig = nullptr;
    bool m_aberto = false;
    bool m_fechando = false;
};
