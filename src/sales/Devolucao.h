#pragma once
// A customer return ("DEVOLUÇÕES E CANCELAMENTOS", TFrmDevProdCli shows it) without its widgets.
// A return (TAB_DEV_PROD_CLI, its lines TAB_ITEM_DEV_PROD_CLI) gives back lines of one sold
// document, its origin: a service order ("OS") or a counter sale ("VENDA"). Products taken in an
// exchange are no return lines: they are item rows of the origin (TAB_ITE_VND, TAB_PEC_OS) marked
// with the return's key in CM_COD_DEV_CLI and no document, "RS" / "OC" until the conclusion.
//
// States: "ABERTO" while lines are added (the header is posted as the window opens a new one),
// "PAGAMENTO" once the origin and its invoice were changed and money is still to go back or
// come in, "CONCLUIDA" when the invoice's balance is settled. Each action that writes is one
// unit of work; the conclusion's changes to the origin, its discounts, the invoice line and the
// invoice (steps A and B) are one, taken by the conditional move from "ABERTO" to "PAGAMENTO",
// so a conclusion never runs twice and a failure half-way changes nothing. The money dialogs
// (the refund TFrmPgtDevProdCli, the extra payment TFrmPgtFatura with bPgtDevolucao) follow that
// commit; the return becomes "CONCLUIDA" only when the balance reaches 0 (or the refund dialog
// concluded it), and otherwise stays in "PAGAMENTO", whose reopening runs the money part again.
//
// Amounts are cents. The shares of discounts follow the system's RoundTo2, named for them.
#include "core/Dinheiro.h"
#include "context/Escolha.h"

#include <QDate>
#include <QList>
#include <QString>

#include <functional>

class TDMPrincipal;
class QWidget;

namespace Devolucao {
// CM_TIP_DEV, CM_TIP_ITEM and the kinds of origin.
inline const QString kDevolucao = QString::fromUtf8("DEVOLUÇÃO");
inline const QString kTroca = QStringLiteral("TROCA");
inline const QString kProduto = QStringLiteral("PROD");
inline const QString kServico = QStringLiteral("SV");
inline const QString kOs = QStringLiteral("OS");
inline const QString kVenda = QStringLiteral("VENDA");
} // namespace Devolucao

// The origin document (QryOrigem).
struct TOrigemDev {
    bool bExiste = false;
    int iCodPk = -1;
    QString sTipo; // "OS" or "VENDA"
    int iNumero = -1;
    QDate data;
    QString sStatus;
    int iCodCli = -1;
    QString sCliente, sPlaca, sTipoVarejo;
};

// One line of the origin (QryProdOrigem), with its net value after its share of the invoice
// discount (Liquido).
struct TLinhaOrigemDev {
    QString sTipoItem; // "PROD" or "SV"
    int iCodPk = -1, iCodEst = -1, iCodDev = -1;
    QString sCodigo, sDescricao, sUnidade;
    double dQtd = 0;
    TCentavos iValUnit, iTotal, iValLiq, iLiquido;
    QDate dataSaida;
    TCentavos Desconto() const { return iTotal - iLiquido; }
};

// One return line (QryItemDev).
struct TLinhaDev {
    int iCod = -1, iCodPk = -1, iCodEst = -1;
    double dQtd = 0, dQtdTroca = 0;
    QString sUnidade, sCodigo, sDescricao, sTipoDev, sTipoItem;
    TCentavos iValUnit, iValTot;
};

// One replacement product (QryItemTroca).
struct TItemTrocaDev {
    int iCod = -1;
    double dQtd = 0;
    QString sUnidade, sCodigo, sDescricao;
    TCentavos iValUnit, iValTot;
};

class TDevolucao {
public:
    explicit TDevolucao(TDMPrincipal& principal);

    // Opens another window by class name; by default Janelas::AbreEscolhaEsmaecido over `pai`.
    // Answers the dialog's result (-1 when the class is not built) and its choice.
    std::function<Janelas::TResposta(const QString& sClasse, const Janelas::Propriedades& props)> AbreJanela;
    // The print of the return after its conclusion (bComPgt: with its refunds); by default
    // TFrmDMImpDev in the print preview.
    std::function<void(int iCodDev, int iCodCli, bool bComPgt)> Imprime;
    QWidget* pai = nullptr;

    // ---- the return ----
    int iCodDev = -1;
    QString sStatus;
    int iCodCli = -1;
    TCentavos iValTot;
    TOrigemDev Origem;
    // The origin's invoice, when it is on one (-1 otherwise), its discount and the net values of
    // every document on it.
    int iCodFatura = -1;
    TCentavos dValDescFatura, dTotProdSv;
    bool bReabre = false;

    QList<TLinhaOrigemDev> LinhasOrigem;
    QList<TLinhaDev> Linhas;
    QList<TItemTrocaDev> Trocas;

    // A new return: its header posted at once in "ABERTO". Throws TErroBanco.
    void Novo();
    // The stored return and, when it has one, its origin. False when there is no such return.
    bool Abre(int iCod);
    bool TemOrigem() const { return Origem.bExiste; }
    bool Aberta() const;

    // The origin of that kind and number: its lines and invoice; the notice and false when not
    // found. Changes nothing stored.
    bool SelecionarOrigem(const QString& sTipo, int iNumero);
    // The origin chosen for this return: SelecionarOrigem and the header takes the customer and
    // the origin's fields. True when taken.
    bool DefineOrigem(const QString& sTipo, int iNumero);
    // The return lines, the replacement products and the origin lines again.
    void Recarrega();

    // An origin line's net value after its share of the invoice discount.
    TCentavos Liquido(TCentavos iValLiq) const;

    // Adds dQtd of the origin line (or raises its existing return line); the notice and false
    // when the origin line holds less. Throws TErroBanco; joins an open unit of work.
    bool AddItemDevolucao(int iCodPk, const QString& sTipoItem, const QString& sTipoDevolucao, double dQtd);

    // ---- the buttons; each true when it wrote ----
    // "Devolver selecionado": the quantity asked (1 suggested), then the line.
    bool DevolverSelecionado(int iLinha);
    // "Devolver todos" ("Cancelar OS"/"Cancelar Venda"): the question, every line in full, then
    // the conclusion.
    bool DevolverTodos();
    // "Trocar por..." > "Produto cadastrado": the quantity, the product finder's list, the
    // replacements and the exchange line in one unit of work.
    bool TrocarCadastrado(int iLinha);
    // "Trocar por..." > "Produto Avulso": quantity, description, the replacement's quantity and
    // value, then the exchange line and the loose replacement in one unit of work.
    bool TrocarAvulso(int iLinha);
    // "Remover  item".
    bool RemoverItem(int iLinha);
    // "Cancelar": the question (unless bPergunta is false), then lines, replacements and header
    // go in one unit of work, only while the return is "ABERTO". True when it went.
    bool Cancelar(bool bPergunta = true);

    enum class TFim { Nada, Concluida, Pagamento };
    // "Concluir" (and the opening of a return in "PAGAMENTO"): Nada when nothing was done (the
    // window stays), otherwise the state it ended in (the window closes).
    TFim Concluir();

    // What the customer still owes on the invoice (negative: what is owed to him): total plus
    // the defined change, less the payments net of the cash change handed out.
    TCentavos Saldo() const;

private:
    Janelas::TResposta abre(const QString& sClasse, const Janelas::Propriedades& props);
    const TLinhaOrigemDev* linhaOrigem(int iLinha, const QString& sNenhum);
    const TLinhaDev* linhaDevolvida(int iCodPk, const QString& sTipoItem) const;
    bool pedeQtd(double& dQtd);
    void carregaOrigem();
    void incluiItem(double dQtd, int iCodEst);
    void incluiItemAvulso(double dQtd, const QString& sDescr, TCentavos iValor);
    void aplicaLinhas();
    void aplicaFatura();
    void recalcVnd(int iCodVnd);
    void recalcOs(int iCodOs);
    TFim dinheiro();
    bool pagamentosPendentes() const;
    void imprime(bool bComPgt);
    TDMPrincipal& m_p;
    TCentavos m_parteFatura; // the invoice discount's share of the lines, between steps A and B
};
