#pragma once
// "CADASTRO DE MENSAGENS": the standard footer messages in one grid column "Mensagens", kept on
// top of the document that opened it. The rules are TCadMsg's.
#include "services/CadMsg.h"
#include "ui/FrmCadastro.h"

#include <memory>

class QLabel;

class TFrmCadMsg : public TFrmCadastroGrade {
    Q_OBJECT
public:
    explicit TFrmCadMsg(TDMPrincipal& principal, QWidget* parent = nullptr);

    QLabel* LblInfo = nullptr;

private:
    TFrmCadMsg(TDMPrincipal& principal, std::unique_ptr<TCadMsg> logica, QWidget* parent);
    std::unique_ptr<TCadMsg> m_logica;
};
