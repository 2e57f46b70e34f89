#pragma once
// "CHECK-LIST PERSONALIZADO": the items of the shop's check list in one grid column "Descrição",
// kept on top. Closing it (after the question about a pending item) runs the data-repair window
// that numbers the items again. The rules are TCadChkPer's.
#include "services/CadChkPer.h"
#include "ui/FrmCadastro.h"

#include <memory>

class QLabel;

class TFrmCadChkPer : public TFrmCadastroGrade {
    Q_OBJECT
public:
    explicit TFrmCadChkPer(TDMPrincipal& principal, QWidget* parent = nullptr);

    QLabel* LblItens = nullptr;

public slots:
    void BtnExcluirClick() override;

protected:
    void done(int r) override;

private:
    TFrmCadChkPer(TDMPrincipal& principal, std::unique_ptr<TCadChkPer> logica, QWidget* parent);
    std::unique_ptr<TCadChkPer> m_logica;
};
