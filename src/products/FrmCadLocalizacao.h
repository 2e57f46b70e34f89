#pragma once
// "CADASTRO DE LOCALIZAÇÕES - PRODUTOS": the storage locations in one grid column "Localização",
// with a note on where they are offered. Rules: TCadLocalizacao.
#include "products/CadLocalizacao.h"
#include "ui/FrmCadastro.h"

#include <memory>

class QLabel;

class TFrmCadLocalizacao : public TFrmCadastroGrade {
    Q_OBJECT
public:
    explicit TFrmCadLocalizacao(TDMPrincipal& principal, QWidget* parent = nullptr);

    QLabel* LblObs = nullptr;

public slots:
    void BtnExcluirClick() override;

private:
    TFrmCadLocalizacao(TDMPrincipal& principal, std::unique_ptr<TCadLocalizacao> logica, QWidget* parent);
    std::unique_ptr<TCadLocalizacao> m_logica;
};
