#pragma once
// The print kinds of the product report: what each hands the print module (title, value line,
// group texts, code column, product rows) and the PDF's default name. Four kinds print the list
// as the report window filtered it; the inventory sheets make their own list and total.
#include "statistics/RelatEst.h"

#include <QString>

#include <memory>

class TDMPrincipal;
class TFrmDMImpRelatEst;

namespace OptionRelatEst {

enum class TTipo { Normal, ListaCompra, ListaPreco, ListaPreco2, Inventario1, Inventario2, Inventario3 };

struct TOpcoes {
    TTipo tipo = TTipo::Normal;
    bool bNaoAplicacao = false; // "Não imprimir aplicação"
    bool bNaoLocal = false;     // "Não imprimir localização"
    bool bNaoValor = false;     // "Não imprimir valor total do estoque selecionado"
    int iCodigo = 0;            // "Inventário: Código a ser impresso"
};

// The report window's state the kinds read.
struct TOrigem {
    RelatEst::TFiltro filtro;
    RelatEst::TConsulta consulta; // the list as shown
    QString sTotal;               // the text of "Valor Total R$"
};

std::unique_ptr<TFrmDMImpRelatEst> Prepara(TDMPrincipal& principal, const TOpcoes& opcoes, TOrigem& origem);
QString NomePDF(TTipo tipo);
QString Titulo(TTipo tipo, RelatEst::TSituacao situacao);

} // namespace OptionRelatEst
