#pragma once
// The customer history ("HISTÓRICO POR CLIENTE"): one customer's closed service orders and
// counter sales of a period, with the NF-e each already carries, and the source list of one NF-e
// made for the marked ones ("OS:12;OS:15;VND:7;", the text GeraLoteNFe takes).
#include "core/Dinheiro.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include <functional>

class QWidget;
class TDMPrincipal;

// The TIPO texts: both 16 characters long, so the kinds line up in the grid.
inline const QString kTipoOSHistCli = QString::fromUtf8("ORDEM DE SERVIÇO");
inline const QString kTipoVendaHistCli = QString::fromUtf8("VENDA BALCÃO    ");

struct TFiltroHistCli {
    enum class TNFe { Com, Sem, Todas };
    enum class TOrdem { Numero, Entrada, Saida, Total };
    int iCodCli = -1;
    bool bOS = true;
    bool bDataSaida = true; // the orders by their exit date, else by their entry date
    bool bVendas = true;
    bool bEmAberto = false; // "Incluir EM ABERTO"
    TNFe nfe = TNFe::Todas;
    QDate dDe, dAte; // both included
    TOrdem ordem = TOrdem::Entrada;
};

// One document of the list.
struct TLinhaHistCli {
    bool bOS = false; // a service order (CODPK is CM_COD_OS), else a sale (CM_COD_VND)
    QString sTipo;
    int iNumero = 0;
    QDate dEntrada, dSaida; // a sale's date stands for both
    TCentavos total;
    QString sVeiculo, sPlaca;
    int iCodPK = 0;
    int iCodDanfe = 0; // the first NF-e linked to the document, 0 when none
    int iCodRepre = 0;
    QVariant numNFe; // CM_NUM_NFE as the document keeps it (null when never set)
    QString sRepresentante; // the first 100 characters of the representative's name
    bool TemNFe() const { return iCodDanfe >= 1; }
};

namespace HistCli {

inline const QString kSemTipo =
    QString::fromUtf8("Necessário selecionar ao menos uma das opções: MOSTRAR (Ordens de Serviço ou Vendas)");
inline const QString kNenhumaMarcada = QString::fromUtf8("Nenhuma OS ou Venda na marcada.");
inline const QString kPerguntaLote = QString::fromUtf8(
    "Essa função irá gerar uma NF-e unificando todas as OSs e Vendas marcadas.\rAs OSs e Vendas que já possuem NF-e serão "
    "desconsideradas da marcação.\r\rDeseja gerar uma NF-e com base nas OSs e Vendas marcadas?");
inline const QString kPerguntaProdutos = QString::fromUtf8("Deseja que sejam incluídos os PRODUTOS na NF-e?");
inline const QString kPerguntaServicos = QString::fromUtf8("Deseja que sejam incluídos os SERVIÇOS na NF-e?");
inline const QString kServicosForaNFe = QString::fromUtf8(
    "Os SERVIÇOS das OSs marcadas não serão incluídos na NF-e: a opção \"Perguntar se os serviços devem ser incluídos na NF-e\" "
    "está desmarcada nas configurações do programa (ADMINISTRAÇÃO > CONFIGURAÇÕES > DO PROGRAMA).");
inline const QString kSemInclusao =
    QString::fromUtf8("Necessário escolher ao menos uma das opções de incluir: PRODUTOS ou SERVIÇOS - na NF-e.");
inline const QString kSemLinhas = QString::fromUtf8(
    "Nenhum produto/serviço na marcação. Necessário no mínimo um produto ou serviço para gerar a NF-e.");

// The documents of the filter in one statement (every value bound), in the filter's order; with
// no kind chosen, none. Throws TErroBanco when the engine refuses.
QList<TLinhaHistCli> Lista(const QSqlDatabase& db, const TFiltroHistCli& f);

// The source list of the marked rows in their order and what it holds: a row that already has
// an NF-e is left out; an order enters once, for its parts when bProd or its services when bServ;
// a sale only for its items and only when bProd.
struct TLote {
    QString sLista;
    int iProdutos = 0, iServicos = 0;
};
TLote MontaLote(const QSqlDatabase& db, const QList<TLinhaHistCli>& marcadas, bool bProd, bool bServ);

// "Prepara Doc. Danfe" up to the list: the questions (the services one only when the general
// settings' CM_PEDE_SV_NFE is on), the notices that stop it, and the list. False once a notice
// was shown or a question declined.
bool PreparaLote(TDMPrincipal& dm, const QList<TLinhaHistCli>& marcadas, TLote& lote, bool& bProd, bool& bServ);

// The NF-e of the list for customer iCodCli, shown over pai: the fiscal side's, a layer above the
// customers, which plugs it in when the library loads. False when it stopped before making
// anything (the NF-e is not set up: told, and its settings window opened).
using TPreparaNFe = std::function<bool(TDMPrincipal& dm, QWidget* pai, const TLote& lote, bool bProd, bool bServ, int iCodCli)>;
void RegistraPreparaNFe(TPreparaNFe prepara);
// The plugged-in preparation's answer; false, after Janelas::kIndisponivel, when none is.
bool PreparaNFe(TDMPrincipal& dm, QWidget* pai, const TLote& lote, bool bProd, bool bServ, int iCodCli);

} // namespace HistCli
