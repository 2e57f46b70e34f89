#pragma once
// "CADASTRO DE CAIXAS": the registers with "Caixa", "Aberto", "Ativo" and "Pode ser aberto por",
// "Novo" (F6), "Salvar" (F7), "Cancelar" (F8), "Ocultar caixas inativos" (ticked at start) and
// the grid menu "Fechar caixa(Forçado)" (opens TFrmNovoFechaCaixa with iCodDiaCxa and iCodCxa, or
// TFrmFechamento with iCodCxa for a register without an open day),
// "Marcar como inativo" and "Reativar", enabled for the row the menu opens on. Rules: TCadCaixas.
#include "cash/CadCaixas.h"
#include "ui/FrmCadastro.h"

#include <memory>

class QAction;
class QCheckBox;
class QLabel;
class QMenu;

class TFrmCadCaixas : public TFrmCadastroGrade {
    Q_OBJECT
public:
    explicit TFrmCadCaixas(TDMPrincipal& principal, QWidget* parent = nullptr);

    TCadCaixas& Logica() { return *m_logica; }
    QCheckBox* ChkOcultar = nullptr; // "Ocultar caixas inativos"
    QLabel* LblDica = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* Fecharcaixa1 = nullptr;       // "Fechar caixa(Forçado)"
    QAction* Marcarcomoinativo1 = nullptr; // "Marcar como inativo"
    QAction* Reativar1 = nullptr;          // "Reativar"

public slots:
    void ChkOcultarClick();
    // The menu's entries as the current row allows them (each time the menu opens).
    void PopupMenu1Popup();
    void Fecharcaixa1Click();
    void Marcarcomoinativo1Click();
    void Reativar1Click();

private:
    TFrmCadCaixas(TDMPrincipal& principal, std::unique_ptr<TCadCaixas> logica, QWidget* parent);
    std::unique_ptr<TCadCaixas> m_logica;
};
