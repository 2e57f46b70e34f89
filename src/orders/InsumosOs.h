#pragma once
// Consumables of a service order (TAB_INSUMO_OS): the "AUTOMATICA" rows the database lays out
// from the services of the order's lines, and the "MANUAL" rows added here, a catalogue product
// meant as a consumable or a free one typed by hand (CM_COD_SOS -1). They count in no total of
// the order; rows tied to a product move its stock through the table's triggers. Keys come from
// the table's own generator GEN_INSUMO_OS, the one its trigger draws for the automatic rows.
// The order window TFrmOs shows the list on its tab "Insumos" and calls this class.
#include "core/Dinheiro.h"
#include "orders/SqlLinhasOs.h"
#include "context/Escolha.h"
#include "products/ProdutoEscolhido.h"

#include <QList>
#include <QString>

#include <functional>

class TDMPrincipal;
class TOs;
namespace Colunas {
struct TValor;
}

class TInsumosOs {
public:
    TInsumosOs(TDMPrincipal& principal, TOs& os);

    using TPesquisa = SqlLinhasOs::TPesquisaLinha;

    // The consumables finder TFrmPesqInsumo in list mode for several matches; its choice is the
    // list of its picks. Without a hook the registered window is opened modally.
    std::function<Janelas::TResposta()> AbrePesquisa;
    // TfrmInfoDescProd: the description of a free consumable; false when cancelled. Without a
    // hook the registered window is opened (its choice is the text).
    std::function<bool(QString& sDescr)> PedeDescricao;

    // "QTDE * CODIGO" in EdtPesqInsumo.
    TPesquisa PesquisaInsumo(const QString& sTexto);
    // A catalogue product as a manual consumable, or more of the order's manual row for it.
    bool IncluiInsumo(const QString& sQtd, int iCodEst);
    // A free consumable: always a row of its own.
    bool IncluiInsumoAvulso(const QString& sQtd, const QString& sDescr, double dValor);
    // Every pick of the finder's list, all rows or none.
    bool AddInsumoLista(const QList<TProdutoEscolhido>& escolhidos);
    // "Incluir Insumo Avulso": description, quantity and value asked, then the row.
    bool btnIncluiInsumoAvulsoClick();

    // A quantity or unit value typed in the grid: the total to the cent, posted at once. An
    // automatic row that changed is told it will be rebuilt from its service.
    bool PostaEdicao(int iCodInsumo, double dQtd, double dValorUnit);
    // The grid's menu on the current row (0 on an empty list).
    bool Alterarquantidade1Click(int iCodInsumo);
    bool AlterarValorunitrio1Click(int iCodInsumo);
    bool Apagarinsumo1Click(int iCodInsumo);
    // A typed row in the grid is refused with its notice.
    void RecusaNovaLinha();

    // "Total Insumos:".
    TCentavos Total() const;

    // ---- what the tab "Insumos" shows and asks ------------------------------------------------
    // One row of QryInsumosOS, the order's consumables in the order they were made.
    struct TLinha {
        int iCodInsumo = 0;
        double dQtd = 0;
        QString sUnid, sCodigo, sDescricao;
        TCentavos dValorUnit, dValorTot;
        bool bAutomatica = false; // laid out by the database from a service line
    };
    // Empty without an order.
    QList<TLinha> Linhas() const;
    // An edit of a grid cell may start: the order may change and is not in correction (each
    // guard with its notice).
    bool PodeEditar();
    // Entering EdtPesqInsumo: false, after the unblocking question (Yes runs the order's block
    // switch TOs::DesbloqueiaOS), when the order is blocked; the focus then goes to the number.
    bool EntraPesquisa();
    // F11 on the tab: the finder in list mode (AbrePesquisa), its picks added. False when the
    // order may not change (the guards have spoken) and the focus goes to the number.
    bool PesquisaGeral();

private:
    bool incluiInsumo(double dQtd, int iCodEst);
    void abreLista();
    int novaChave();
    bool lerQtd(const QString& sQtd, double& dQtd);
    // dQtd rounded to what CM_QTD keeps; false, with the notice, when it does not fit.
    bool qtdDaColuna(double& dQtd);
    bool valorDaColuna(double& dUnit);
    bool cabe(const QList<Colunas::TValor>& valores); // each fits its column; otherwise the notice

    TDMPrincipal& m_p;
    TOs& m_os;
    bool m_bRecusada = false; // incluiInsumo found the order no longer open to changes
};
