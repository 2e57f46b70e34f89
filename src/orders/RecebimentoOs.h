#pragma once
// The money side of the order window without its widgets: "Receber..." by the shop's cash mode
// (the manual cash marks the order "CAIXA" for a cashier; the automatic and no-cash modes open
// invoice receiving or the portfolio window at once), the advance ("sinal") taken and reversed,
// the order's invoice viewed, and the advance total shown.
//
// The mark "CAIXA" is a conditional update from "EM ABERTO" in one unit of work: an order another
// station sent or changed meanwhile is told and read again, never marked twice. Invoices, portfolio
// sends and deposits are written by the windows opened here (by class name); the order is read
// again after each.
#include "core/Dinheiro.h"
#include "context/Janelas.h"

#include <QString>
#include <QVariantList>
#include <QtGlobal>

#include <functional>

class TDMPrincipal;
class TOs;
class QWidget;

class TRecebimentoOs {
public:
    TRecebimentoOs(TDMPrincipal& principal, TOs& os);

    // How another window is opened by class name: its result, -1 when the class is not built.
    // By default Janelas::AbreModalEsmaecido over `pai`.
    std::function<int(const QString& sClasse, const Janelas::Propriedades& props)> AbreJanela;
    // The window's save ("Salvar" with the typed lines); by default the order's own save.
    std::function<bool()> Salva;
    QWidget* pai = nullptr;

    // What "Receber..." leaves the window to do.
    enum class TMenu { Nenhum, Manual, Automatico };

    // "Receber...": the change guard, the unsaved-order question, right 219, the cash mode read
    // afresh. Returns the menu to pop up; the button modes of the manual cash run their item here.
    TMenu Receber();

    // ---- manual cash ----
    bool EnviarAoCaixa();          // "CAIXA" and its notice
    bool EnviarEAbrirCaixa();      // "CAIXA", then the cash screen's list
    bool Faturar();                // "CAIXA", then the cash screen invoices it
    bool EnviarParaCarteiraCaixa(); // "CAIXA", then the cash screen sends it to the portfolio
    bool SinalManual();            // the cash screen takes the advance

    // ---- automatic and no-cash modes ----
    bool ReceberAgora();           // invoice receiving makes the invoice, or shows a "NORMAL" one
    bool EnviarParaCarteiraAuto(); // the portfolio window claims the order itself
    bool SinalAutomatico();        // receiving makes the "SINAL" invoice or adds to it

    // ---- the advance group and the invoice ----
    // "Receber um sinal" of the advance group: the guards, then by the cash mode.
    bool ReceberSinal();
    // "Estornar sinal": right 187, the question, the refund window on the deposit invoice; the
    // advance shown is then what the invoice still holds. An order in a normal invoice has no
    // advance: its notice, and the deposit amount it may still show is cleared.
    bool EstornarSinal();
    // "Visualizar Fatura": receiving on the order's invoice with bVisualizar, or its planned
    // receipts (AbrePrevisto) when it holds any. An order "FATURADA" in no invoice goes back to
    // "EM ABERTO" (a conditional update, logged).
    bool VisualizarFatura();
    // The planned receipts of the invoice: the cash screen receives them in the manual cash,
    // invoice receiving on the automatic register (with the change given earlier) otherwise.
    void AbrePrevisto(int iCodFatura);

    // The order's invoice (first item holding it), -1 without one; its kind in *sTipo.
    int FaturaDaOs(QString* sTipo = nullptr) const;
    // What the order's "SINAL" invoices hold.
    TCentavos TotalSinal() const;
    // What the refund window is opened with to pay back the deposit invoice of the order.
    static Janelas::Propriedades EstornoSinal(int iCodFatura, int iCodOs);

    // The change guard (PodeAlterarOS) of the order shown; refused, the focus goes to the order
    // number (sCampoFoco "EdtNumOS").
    static bool GuardaAlteracao(TOs& os);

    // The right of "Receber..." and of reversing an advance.
    static constexpr int kTelaReceber = 219;
    static constexpr int kTelaEstornarSinal = 187;

private:
    bool guardaAlteracao();
    bool salvaAntes();
    // The cash mode to go on by; false after its notice (a refusal, or the mode still to choose).
    bool modoParaReceber(QString& sModo, const QString& sClique);
    bool caixaAutomaticoOk();
    bool diaCaixaAutomaticoOk(); // the automatic register's day, or the notice
    bool marcaCaixa();
    bool inicioEnvio();
    bool franquiaOk(const QString& sAviso);
    bool guardasSinal();
    QString tipoDocumento() const;
    int abre(const QString& sClasse, const Janelas::Propriedades& props);
    void releOs();
    void reabreSemFatura();
    // A conditional update of the order in a unit of its own: the rows it took (committed only
    // when exactly one), -1 after a refusal, which is told.
    int mudaStatus(const QString& sql, const QVariantList& valores);

    TDMPrincipal& m_p;
    TOs& m_os;
};
