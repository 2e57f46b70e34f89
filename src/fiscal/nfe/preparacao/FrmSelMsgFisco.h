#pragma once
// "SELECIONAR: INFORMAÇÕES ADICIONAIS - NFe(Danfe)": the stored texts of additional information
// for the tax authority, typed in the grid "Informação" with "Novo", "Salvar" and "Excluir", and
// "Selecionar" (a double click or Enter in the grid), which writes the current text into the
// header of the document the opener gave in pPrep and ends the window with OK. Rules: TCadMsgFisco.
#include "fiscal/nfe/preparacao/NaturezasNFe.h"
#include "ui/FrmCadastro.h"

#include <memory>

class TPrepNFe;

class TFrmSelMsgFisco : public TFrmCadastroGrade {
    Q_OBJECT
public:
    explicit TFrmSelMsgFisco(TDMPrincipal& principal, QWidget* parent = nullptr);

    // The document whose header takes the text chosen; set by the opener before showing.
    TPrepNFe* pPrep = nullptr;
    QPushButton* BtnSelecionar = nullptr;

public slots:
    void BtnExcluirClick() override;
    void BtnSelecionarClick();

private:
    TFrmSelMsgFisco(TDMPrincipal& principal, std::unique_ptr<TCadMsgFisco> logica, QWidget* parent);
    std::unique_ptr<TCadMsgFisco> m_logica;
};
