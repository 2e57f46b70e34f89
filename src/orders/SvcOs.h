#pragma once
// Service lines of a service order (TAB_SVC_OS): own services ("N", done by the shop's
// professionals) and outsourced ones ("S", bought from a supplier and resold). Every post of a
// line passes one set of rules (quantity, value, total, professional, catalogue tie, key); the
// database triggers then lay out the line's automatic consumables and commissions. The quick
// search and the service finder's pick list add catalogue services, merging into the line the
// order already has. The order window TFrmOs shows the lines and calls this class.
#include <QList>
#include <QPair>
#include "orders/SqlLinhasOs.h"
#include "core/Dinheiro.h"

#include "context/Escolha.h"

#include <QString>
#include <QVariant>

#include <functional>

class TDMPrincipal;
class TOs;
struct TServicoEscolhido;

// One service line as the window edits it.
struct TLinhaSvOs {
    int iCodSos = 0;         // CM_COD_SOS; 0 until first posted
    int iCodOs = 0;
    QVariant vNumOs;         // CM_NUM_OS, null while the order has none
    QString sTip = QStringLiteral("OS");
    int iCodSv = -1;         // catalogue service, -1 for a free line
    QString sCodSvs;
    QString sDesSos;
    QString sTipSv;
    QVariant vQtd;           // CM_QTD_SV; null becomes 1 on the post
    double dValSvs = 0;
    double dValTot = 0;
    TCentavos dValLiq;
    int iCodFun = -1;
    QString sAplFun;
    double dPerCms = 0;
    QString sTerCro = QStringLiteral("N");
    int iCodFor = -1;
    QString sRev = QStringLiteral("S");
    int iLmbRev = 0;
    QString sLmbAdo = QStringLiteral("N");
    QString sCobradoDe = QStringLiteral("CLIENTE");
    QString sFornec;         // shown only: the supplier's name of an outsourced line

    bool Nova() const { return iCodSos <= 0; }
    bool Terceiro() const { return sTerCro == QLatin1String("S"); }
};

class TSvcOs {
public:
    // The lines of the order that `os` has open.
    TSvcOs(TDMPrincipal& principal, TOs& os);

    using TPesquisa = SqlLinhasOs::TPesquisaLinha;

    // The finder TFrmPesqServGeral for several matches, answering its picks (Escolhidos of
    // TServicoEscolhido). Without a hook the registered window is opened modally.
    std::function<Janelas::TResposta(const QString& svec, const QString& sPesq, bool bTerceiros)> AbrePesquisa;
    // Clears the commissions of a line whose service was swapped (the commissions' own rules).
    std::function<void(int iCodSos, int iCodOs, const QString& sTipo)> ZeraComissoes;

    // ---- lines ------------------------------------------------------------------------------
    // A new line of the order with its starting values (payer by the order's insurer).
    TLinhaSvOs NovaLinha(bool bTerceiro) const;
    // The stored line of that key; iCodSos 0 when there is none.
    TLinhaSvOs Le(int iCodSos) const;
    // Before the first edit of a stored line: the stored values against those on screen (another
    // station's change is told and refused) and the values held for the post's checks.
    bool IniciaEdicao(const TLinhaSvOs& linha);
    // The post under the own-line or outsourced-line rules, then the order's totals and the
    // lines' net values. False when abandoned (no key) or refused by the database.
    bool Posta(TLinhaSvOs& linha);
    // Before a new own line in the grid: the order may change, no other station added or removed
    // lines since they were read, and the current line (when given) is not itself still blank.
    bool PodeInserir(const TLinhaSvOs* atual);
    // The outsourced grid takes no typed rows: the user is sent to its search box.
    void RecusaInsercaoTerceiro();
    // "Copiar para área de transferência (Ctrl+C)": the own lines' descriptions, one a line, and
    // the notice; empty, after its notice, without own lines.
    QString DescricoesParaCopiar();
    // The code combo's pick: the service's fixed value, name, type and codes.
    bool EscolheServico(TLinhaSvOs& linha, int iCodSv) const;
    // The description combo's pick: the same as the code combo's when the line's description is
    // the picked name; text typed over the pick makes a free line worth nothing until valued.
    bool EscolheDescricao(TLinhaSvOs& linha, int iCodSv) const;
    // The combos' lists: active services whose text code (or name) starts with what was typed,
    // in that order; key and text.
    QList<QPair<int, QString>> ServicosPorCodigo(const QString& sInicio) const;
    QList<QPair<int, QString>> ServicosPorNome(const QString& sInicio) const;
    // "Excluir serviço selecionado": the line, its automatic consumables and commissions, at once.
    bool ExcluiLinha(int iCodSos);
    // Leaving a services grid: lines with neither description nor total are removed.
    int RemoveVazias();
    // Net values of every line by the order's service discount (TFrmOs.RecalcLiqSv).
    void RecalcLiqSv();

    // ---- search and pick lists --------------------------------------------------------------
    // The unit value a search offers: the supplier's price above 0, else the fixed value, else
    // the duration times the class's value per minute for a service priced by the minute.
    TCentavos ValorServico(int iCodSv, TCentavos dValFor) const;
    TPesquisa PesquisaSV(const QString& sTexto) { return pesquisa(sTexto, false); }
    TPesquisa PesquisaSVTerc(const QString& sTexto) { return pesquisa(sTexto, true); }
    // Adds sQtd units of the catalogue service iCodEst at dValor, or grows the order's line of
    // that service (its own value kept).
    bool IncluiSV(const QString& sQtd, int iCodEst, int iCodFor, TCentavos dValor, bool bTerceiro);
    // Every pick of the finder's list, all lines or none.
    bool AddSvLista(const QList<TServicoEscolhido>& escolhas, bool bTerceiro);

    // ---- what the order window's service tabs read and ask ----------------------------------
    // The order's own or outsourced lines by key, outsourced ones with their supplier's name.
    QList<TLinhaSvOs> Linhas(bool bTerceiro) const;
    // Entering a services grid or search box of a blocked order: the unblocking question (Yes
    // runs the order's DesbloqueiaOS); false then, and the focus goes to the order number.
    bool EntraGrade();
    // The professional cell's list: the blank entry (six spaces, key -1), then the nicknames of
    // professionals not dismissed and shown in the services grid, by nickname.
    QList<QPair<int, QString>> Profissionais() const;
    // The nickname typed or picked in the professional cell: one of the list's, or cleared after
    // the notice. False when it was refused.
    bool DefineProfissional(TLinhaSvOs& linha, const QString& sApelido) const;
    // The quantity typed in its cell: empty (the post makes it 1) or a whole number; otherwise
    // "Quantidade inválida!" and false, the line unchanged.
    bool DefineQuantidade(TLinhaSvOs& linha, const QString& sQtd) const;
    // The unit value typed in its cell, in the Brazilian form ("1.234,56"): false, after the
    // notice, when it is no number or its column cannot keep it, and silently for an emptied
    // cell; the line is then unchanged.
    bool DefineValor(TLinhaSvOs& linha, const QString& sValor) const;
    // Dropping down the professional cell over the list Profissionais gave it: the notice, and
    // true, when the list holds no professional.
    bool AvisoSemProfissionais(const QList<QPair<int, QString>>& lista) const;
    // Every service type's description, for the type cell.
    QStringList TiposServico() const;
    // Dropping down the code cell: the notice, and true, when the catalogue holds no service.
    bool AvisoCatalogoVazio() const;
    // F11 on a services tab: the finder with the order's vehicle and no text, then its picks.
    // False when the order may not change (the focus then goes to the order number).
    bool PesquisaGeral(bool bTerceiro);

    // Held since the line's edit began: the line as it was, and its service (-1 for a new line).
    struct TAntes {
        TLinhaSvOs linha;
        int iCodSvAnt = -1;
        TCentavos dValorAntes;
    };
    const TAntes& Antes() const { return m_antes; }
    bool bDiminuiValorSV = false; // the user may lower service values (screen 193)
    // Typing in the description cell searches the catalogue: set on entering it for a line with
    // no description, when its text is emptied, and after every post.
    bool bDescrSv = true;
    // Quantity, unit value, total, net value, description, text code and service alike.
    static bool MesmosValores(const TLinhaSvOs& a, const TLinhaSvOs& b);

private:
    bool cabe(const TLinhaSvOs& l) const; // every value fits its column; otherwise the notice
    TPesquisa pesquisa(const QString& sTexto, bool bTerceiro);
    bool incluiLista(const QList<TServicoEscolhido>& escolhas, bool bTerceiro);
    // The finder over the order's vehicle with that text, then its picks.
    bool incluiDaPesquisa(const QString& sPesq, bool bTerceiro);
    bool incluiSv(int iQtd, int iCodEst, int iCodFor, TCentavos dValor, bool bTerceiro);
    bool regras(TLinhaSvOs& linha);
    void grava(TLinhaSvOs& linha);
    void aposAlterar();
    void recalcLiq();
    QList<QPair<int, QString>> servicosPor(const QString& coluna, const QString& sInicio) const;
    void guardaAntes(const TLinhaSvOs& linha);

    TDMPrincipal& m_p;
    TOs& m_os;
    TAntes m_antes;
    // Column layouts looked up once: a stored line, the grids' lines with the supplier's name.
    mutable SqlLinhasOs::TLeituraTabela m_leituraLinha, m_leituraGrade{QStringLiteral("L"), 1};
};
