#pragma once
// "CADASTRO DE ITENS AVULSOS": the loose items with "Item" and "Valor", edited in place; "Novo"
// (F6), "Salvar" (F7), "Cancel" (F8), "Apagar" and the grid menu "Excluir item"; Esc closes,
// asking about a typed change. Rules: TCadItemAvulso.
#include "invoicing/ItensAvulsos.h"
#include "ui/FrmCadastro.h"

#include <memory>

class QAction;
class QMenu;

class TFrmCadItemAvulso : public TFrmCadastroGrade {
    Q_OBJECT
public:
    explicit TFrmCadItemAvulso(TDMPrincipal& principal, QWidget* parent = nullptr);

    TCadItemAvulso& Logica() { return *m_logica; }
    QMenu* PopupMenu1 = nullptr;
    QAction* Excluiritem1 = nullptr; // "Excluir item"

public slots:
    void BtnExcluirClick() override;

private:
    TFrmCadItemAvulso(TDMPrincipal& principal, std::unique_ptr<TCadItemAvulso> logica, QWidget* parent);
    std::unique_ptr<TCadItemAvulso> m_logica;
};
