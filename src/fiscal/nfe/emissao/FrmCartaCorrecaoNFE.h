#pragma once
// "CARTA DE CORREÇÃO": the correction letters of one NF-e (TFrmEventoNFe), sent by "Enviar Carta
// de Correção"; "Opções com a carta de correção" prints the letter, saves it as PDF or XML, or
// mails both. Opened by class name with iCodDanfe.
#include "fiscal/nfe/emissao/FrmEventoNFe.h"

class QAction;
class QToolButton;

class TFrmCartaCorrecaoNFE : public TFrmEventoNFe {
    Q_OBJECT
public:
    explicit TFrmCartaCorrecaoNFE(TDMPrincipal& principal, QWidget* parent = nullptr);

    QToolButton* BtnOpcoes = nullptr;
    QAction* Imprimir1 = nullptr;
    QAction* SalvarPDF1 = nullptr;
    QAction* EnviarporEmail1 = nullptr;
    QAction* SalvarXML1 = nullptr;

public slots:
    void Imprimir1Click();
    void SalvarPDF1Click();
    void EnviarporEmail1Click();
    void SalvarXML1Click();
};
