#pragma once
// Stock-room requests of a counter sale's lines ("Solicitação de estoque"): a line is requested
// (right 231), delivered (232), given back (233), or its requests deleted (234). Each step is a
// TAB_SOLI_ESTOQUE row of origin "VENDA" written by the request dialog TFrmSolicitacaoEstoque,
// opened by class name; the newest row is the line's status. Only "Solicitar" asks to save a sale
// in progress first: the request names the sale's number.
#include "context/Janelas.h"

#include <QString>

#include <functional>

class QWidget;
class TDMPrincipal;
class TItensVenda;
class TVenda;

class TSolicitacoesVenda {
public:
    TSolicitacoesVenda(TDMPrincipal& principal, TVenda& venda, TItensVenda& itens);

    std::function<void(const QString& sClasse, const Janelas::Propriedades& props)> AbreJanela;
    std::function<bool()> Salva; // the window's "Salvar"
    QWidget* pai = nullptr;

    bool Solicitar(int iCodIte);
    bool Entregar(int iCodIte);
    bool Devolver(int iCodIte);
    bool Apagar(int iCodIte);

private:
    bool inicio(int iCodIte);
    bool passo(int iComando, int iCodIte);

    TDMPrincipal& m_p;
    TVenda& m_v;
    TItensVenda& m_i;
};
