#pragma once
// "CADASTRO DE CLASSE": the five service classes, "Classe" (read-only) and "Valor do minuto",
// with "Salvar" alone. Changing a class's value recalculates its services afterwards (the
// services register runs TFrmRecalcSv once this window closes).
#include "services/CadClasse.h"
#include "ui/FrmCadastro.h"

#include <memory>

class QLabel;

class TFrmCadClasse : public TFrmCadastroGrade {
    Q_OBJECT
public:
    explicit TFrmCadClasse(TDMPrincipal& principal, QWidget* parent = nullptr);
    TCadClasse& Logica() { return *m_logica; }

    QLabel* Label1 = nullptr;

private:
    TFrmCadClasse(TDMPrincipal& principal, std::unique_ptr<TCadClasse> logica, QWidget* parent);
    std::unique_ptr<TCadClasse> m_logica;
};
