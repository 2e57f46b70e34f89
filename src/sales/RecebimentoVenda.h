#pragma once
// The money side of the counter sale without its widgets: "Receber..." by the shop's cash mode
// (CM_ENV_CAIXA, and in the manual cash CM_BTN_VND), the deposit ("sinal") taken and reversed,
// the sale's invoice and its planned receipts viewed, and the payments tab "Recebimentos" with
// its settled flag and note.
//
// The manual cash marks the sale "CAIXA" for a cashier: a conditional update from "EM ABERTO" in
// one unit of work, read back afterwards, so a sale another station sent or changed meanwhile is
// told and shown again, never sent twice. Invoices, portfolio sends, deposits and refunds are
// written by the windows of the cash and receiving opened here by class name, each in its own
// unit; the sale is read again after each.
#include "invoicing/PgtFatura.h"
#include "sales/VendaNaJanela.h"

#include <QList>
#include <QString>
#include <QVariantList>

class TDMPrincipal;

class TRecebimentoVenda {
public:
    TRecebimentoVenda(TDMPrincipal& principal, TVendaNaJanela janela);

    // What "Receber..." leaves the window to do: pop up one of its two menus, or nothing.
    enum class TMenu { Nenhum, Manual, Automatico };

    // "Receber...": status check, save first, right 218, the cash mode read afresh. The button
    // settings of the manual cash run their item here.
    TMenu Receber();

    // ---- manual cash (PopEnvCaixa) ----
    bool EnviarAoCaixa();           // "Enviar para o Caixa": "CAIXA" and its notice
    bool EnviarEAbrirCaixa();       // "Enviar para o caixa e abrir caixa"
    bool Faturar();                 // "Faturar": "CAIXA", then the cash screen invoices it
    bool EnviarParaCarteiraCaixa(); // "Enviar para carteira": "CAIXA", then the cash screen sends it
    bool SinalManual();             // "Receber um sinal": the cash screen takes the deposit

    // ---- automatic and no-cash modes (PopCaixaAuto) ----
    bool ReceberAgora();           // receiving makes the invoice, or goes on with a "NORMAL" one
    bool EnviarParaCarteiraAuto(); // the portfolio window claims the sale itself
    bool SinalAutomatico();        // receiving makes the "SINAL" invoice or adds to it

    // ---- the deposit box ----
    // The image "Receber um sinal": the guards, then by the cash mode.
    bool ReceberSinal();
    // The image "Estornar sinal": the correction check, the question, the refund window on the
    // deposit invoice. True when the refund window was opened.
    bool EstornarSinal();

    // "Visualizar Fatura": receiving on the sale's invoice in view mode, or its planned receipts.
    // An invoiced sale whose invoice is gone goes back to "EM ABERTO" (logged).
    bool VisualizarFatura();
    // The planned receipts of the invoice: the cash screen in the manual cash, receiving on the
    // automatic register (with the change given earlier) otherwise.
    void AbrePrevisto(int iFatura);

    // ---- the payments tab ----
    int iCodFatura = -1; // the invoice listed (-1: the sale is in none)
    QList<TPagamentoFatura> Pagamentos;
    void AbrePagamentos();
    // The grid's texts: "Tipo", "Detalhes" and "Data" of a payment.
    static QString TipoPgt(const TPagamentoFatura& p);
    static QString Detalhes(const TPagamentoFatura& p);
    static QString Data(const TPagamentoFatura& p);
    // The "Baixa" box of a row ticked or unticked (posting/BaixaPagamento.h); the sale
    // and the list read again. True when the flag changed.
    bool AlteraBaixa(int iLinha, bool bBaixa);
    // The image ImgDifCard: the note of the selected payment in TFrmAltObsCtrPgt, stored with its
    // finance entry and the invoice's paid state in one unit of work.
    bool AlteraObservacao(int iLinha);

    // The sale's invoice (its first invoice item), -1 without one; its kind in *sTipo.
    static int FaturaDaVenda(TDMPrincipal& principal, int iCodVnd, QString* sTipo = nullptr);
    // What the refund window is opened with to pay back the deposit invoice of the sale.
    static Janelas::Propriedades EstornoSinal(int iCodFatura, int iCodVnd);

    static constexpr int kTelaReceber = 218;

private:
    struct TDadosVenda {
        bool bAchou = false;
        QString sStatus;
        int iNumero = 0, iCodCli = 0, iCodFun = 0;
        TCentavos iTotal;
    };
    TDadosVenda dados() const;
    int codigo() const { return m_j.Codigo(); }
    int abre(const QString& sClasse, const Janelas::Propriedades& props);
    bool podeAlterar();
    void releJanela();
    bool corrigindo();
    bool salvaAntes();
    // The cash mode to go on by; false after its notice (a refusal, or the mode still to choose).
    bool modoParaReceber(QString& sModo, const QString& sClique);
    bool diaCaixaAutomaticoOk();
    bool verificacoes();
    bool marcaCaixa();
    bool clienteBalcao(const TDadosVenda& d);
    bool guardasSinal();
    void reabreSemFatura(const TDadosVenda& d);
    // A conditional update of the sale in a unit of its own: the rows it took (committed only when
    // exactly one), -1 after a refusal, which is told.
    int mudaStatus(const QString& sql, const QVariantList& valores);

    TDMPrincipal& m_p;
    TVendaNaJanela m_j;
};
