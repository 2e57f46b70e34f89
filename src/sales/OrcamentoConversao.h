#pragma once
// "Converter...": a sales quote becomes a counter sale in place. The same TAB_VND_BAL row takes
// kind "VENDA", a number of the sale series (GEN_NUM_VND) and "EM ABERTO" or "CAIXA"; its lines,
// supplies, commissions and situation history stay on the key, and the status trigger turns the
// lines from "OC" into a reservation or an exit.
//
// The cash mode (CM_ENV_CAIXA) decides the way: any mode but the manual cash converts at once
// ("EFETIVOU" in the log, no mark); the manual cash runs the way CM_BTN_ORC_VND names, or pops up
// PopEnvCaixa for "QUESTIONAR", and each of its ways leaves the mark in TAB_CTR_EFT_VND and then
// its follow-up (a notice, the sale window, the cash screen to invoice it or send it to the
// portfolio, the cash screen itself).
//
// The row is taken by one conditional update (still a quote, still "EM ABERTO") with its row
// count checked, in the same unit of work as the total and the mark: of two stations converting
// one quote only the first gets a sale number; the other is told by the change guard and writes
// nothing. A sale number or mark key that cannot be drawn stops the conversion before anything
// is written. With CM_VND_BAL_PROD_DISP on, the available stock is read again once the lines
// hold it, inside that unit, so two sales never both take the last unit.
#include "sales/VendaNaJanela.h"

#include <QString>

class TDMPrincipal;

namespace EfetivacaoOrcamento {

inline const QString kTipoOrcamento = QStringLiteral("ORÇAMENTO");
inline const QString kTipoVenda = QStringLiteral("VENDA");

// A mark exists for that row (OrcEfetivado).
bool Existe(TDMPrincipal& principal, int iCodVnd);
// Writes the mark of that row inside the caller's unit of work (RegistraEfetivacao); throws
// TErroBanco when the engine refuses, TErroProgramacao outside a unit.
void Registra(TDMPrincipal& principal, int iCodVnd);

} // namespace EfetivacaoOrcamento

class TConversaoOrcamento {
public:
    // The window is TVendaNaJanela: its key, its save, its guard (the quote's PodeAlterarVenda),
    // its reload, the seller's box and how it opens other windows by class name.
    TConversaoOrcamento(TDMPrincipal& principal, TVendaNaJanela janela);

    // What "Converter..." leaves the window to do.
    enum class TResultado { Nada, Menu, Convertido };
    // The checks in their order (customer required, blocked customer, the change guard, saved
    // first, "EM ABERTO", the stock), then the dispatch by the cash mode.
    TResultado Converter();

    // ---- PopEnvCaixa, the manual cash --------------------------------------------------------
    bool EmVendaEEnviarAoCaixa();      // Enviareabrircaixa1Click: "CAIXA" and its notice
    bool EmVendaEFaturar();            // Faturar1Click: "CAIXA", the cash screen invoices it
    bool EmVendaEEnviarParaCarteira(); // Enviarparacarteira1Click: "CAIXA", the cash screen sends it
    bool EmVendaEAbrirCaixa();         // emvendaeEnviaraocaixaeabrirocaixa1Click
    bool EmVenda();                    // ApenasEnviar1Click: "EM ABERTO", the sale window offered
    // Any other cash mode.
    bool ConversaoDireta();

    // The write itself, with no question: the row taken from the open quote into a sale of
    // status sStatus (the server's date and time as its date when bHoje), the total, and the
    // mark (bMarca) or the "EFETIVOU" line (bAuditoria). False when nothing was written: a
    // refusal, told.
    bool Efetiva(const QString& sStatus, bool bMarca, bool bAuditoria, bool bHoje);

    int iNumVenda = 0; // the number the last conversion gave

private:
    struct TDadosOrcamento {
        bool bAchou = false;
        QString sStatus;
        int iNumero = 0, iCodCli = 0, iCodFun = 0;
    };
    TDadosOrcamento dados() const;
    int codigo() const { return m_j.Codigo(); }
    int abre(const QString& sClasse, const Janelas::Propriedades& props);
    // The quote's change guard: the window's, or the record's on the stored row.
    bool podeAlterar();
    bool estoqueBasta();
    bool vendedorDefinido(const QString& sAviso);
    // The date question, then the write.
    bool converte(const QString& sStatus, bool bMarca, bool bAuditoria);
    // The questions of a way, then the conversion.
    bool converteComPergunta(const QString& sPergunta, const QString& sStatus, bool bMarca, bool bAuditoria);
    void ofereceJanelaVenda();

    TDMPrincipal& m_p;
    TVendaNaJanela m_j;
    int m_numOrcamento = 0;
};
