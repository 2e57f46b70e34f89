#pragma once
// "RAMOS DE ATIVIDADE": the suppliers' lines of business (TAB_CAD_RMO) in one grid column,
// sorted by description, with "Novo", "Salvar", "Cancelar" and "Fechar"; Ctrl+Del deletes the
// current line after a confirmation (a supplier that still names it keeps the code). Every post
// is its own commit; a blank description is refused.
#include "ui/FrmCadastro.h"

#include <memory>

class TFrmCadRmo : public TFrmCadastroGrade {
    Q_OBJECT
public:
    explicit TFrmCadRmo(TDMPrincipal& principal, QWidget* parent = nullptr);
    ~TFrmCadRmo() override;

    // The register's rules, for a window made without showing (tests, other openers).
    static std::unique_ptr<TCadastro> CriaCadastro(TDMPrincipal& principal);

public slots:
    void dbComandosFecharClick();
    void ExcluiAtual(); // Ctrl+Del

protected:
    void showEvent(QShowEvent* e) override;

private:
    TFrmCadRmo(TDMPrincipal& principal, std::unique_ptr<TCadastro> cadastro, QWidget* parent);
    std::unique_ptr<TCadastro> m_dono;
    bool m_mostrou = false;
};
