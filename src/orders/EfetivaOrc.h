#pragma once
// Turning a customer budget into a service order in place: the same TAB_CAD_OS row, its lines,
// photos and commissions become an order of kind "OS" numbered from GER_OC_NUM. Every check
// (saved, may change, not yet converted, blocked customer, km, professionals, sellers) and every
// question (confirmation, short stock, entry date) comes first and writes nothing; then one unit
// of work takes the budget by a conditional update (two stations cannot both convert it), draws
// the number, deletes the empty and the accepted short lines, copies the services' commission
// percentages, turns the lines into the order's (their stock moves by the lines' triggers) and
// writes the conversion mark TAB_CTR_EFT and the payment control TAB_CTR_PGT. A refusal or an
// engine error leaves the budget as it was.
// A walk-in budget (origin "AVU") is converted the same way, after its own checks (filled lines,
// the typed name and vehicle, the same name and document not registered yet): the unit of work
// that takes it also registers the person as a customer ("Cadastrado via efetivação de
// orçamento") with a representative of the same name, and hands the typed vehicle over to that
// customer. A refusal or a failure at any point (no order number, the customer's rule held by the
// database) leaves no customer behind, and a second station finds the budget converted.
// The budget window only calls Efetiva and answers the hooks; EfetivaOrc::LigaJanela gives the
// hooks that need windows (the blocked-customer window, the delayed opening of TFrmOs).
#include <QList>
#include <QString>
#include <QVariant>

#include <functional>

class QWidget;
class TDMPrincipal;
class TFrmOs;

class TEfetivaOrc {
public:
    explicit TEfetivaOrc(TDMPrincipal& principal);

    // ---- hooks the budget window answers -------------------------------------------------------
    // Saves the budget that has no number yet (the window's save, which numbers it); false when
    // the save was refused. Without it an unsaved budget is not converted.
    std::function<bool()> Salva;
    // Posts what is being typed in the budget and its lines; false when a post was refused.
    std::function<bool()> GravaPendentes;
    // The blocked-customer window for the customer: true when the user released him there.
    // Without it a blocked customer's budget is not converted.
    std::function<bool(int iCodCli)> LiberaClienteBloqueado;
    // Has the service-order window opened on the new order once the budget window has closed;
    // false when it cannot (the success notice is shown instead).
    std::function<bool(int iCodOs)> AbreOs;

    // Runs the conversion of the budget of that key; true when it became a service order.
    bool Efetiva(int iCodOs);

    // ---- what the window does afterwards -------------------------------------------------------
    int iNumOs = 0;            // the order's number, once converted
    bool bAbreOs = false;      // the order window opens: the budget window closes
    bool bJaEfetivado = false; // refused as converted already: the window moves to the last budget
    // The control to focus after a refusal: "EdtNumOs" (budget number), "EdtPesq" (the products'
    // search box, on the products tab), empty for none.
    QString sCampoFoco;

    static const QString kJaEfetivado; // "Esse orçamento já foi efetivado e transformado em OS."

private:
    struct TOrc {
        bool bExiste = false;
        QVariant numero, tipo, status, cliente, km, placa, origem;
        bool bMarcado = false; // TAB_CTR_EFT holds a row for it
    };
    // The person typed on a walk-in budget, registered by its conversion.
    struct TPessoa {
        QString sNome, sPessoa, sDocumento, sTelefone, sCelular, sEmail;
        int iCodCtr = -1; // the typed vehicle
    };
    // The notice of the discounts the lost lines lowered, told once the conversion stands.
    QString m_sAvisoDescontos;
    TOrc le(int iCodOs);
    bool salvaAntes(int iCodOs, TOrc& o);
    bool podeConverter(const TOrc& o);
    bool confereConfiguracao(int iCodOs, const TOrc& o, bool bKm = true);
    QList<int> linhasCurtas(int iCodOs);
    bool perguntaCurtas(QList<int>& curtas);
    bool efetivaAvulso(int iCodOs, TOrc o, bool bPodeAbrirOs);
    TPessoa lePessoa(int iCodOs);
    bool pessoaRepetida(const TPessoa& p);
    // The customer and representative of the person, the vehicle handed over; inside grava's unit.
    // The new customer's code, or 0 when the database refused it (its notice shown).
    int cadastraPessoa(int iCodOs, const TPessoa& p);
    bool grava(int iCodOs, bool bDataAtual, const QList<int>& curtas, const TPessoa* pessoa = nullptr);
    bool concluiu(int iCodOs, bool bPodeAbrirOs);

    TDMPrincipal& m_p;
};

namespace EfetivaOrc {
// Gives the conversion the hooks that need windows, over the budget window `janela`: the
// blocked-customer window TFrmCliBloq, and the main window's delayed opener of TFrmOs.
void LigaJanela(TEfetivaOrc& efetiva, TDMPrincipal& principal, QWidget* janela);
// Sets the main window's hand-over of the order (iCodOs) and starts its timer, which opens
// TFrmOs on it once the caller has closed; false when there is no main window above `janela`.
bool AgendaAberturaOs(QWidget* janela, int iCodOs);
// "Transformar em OS" of the budget window `janela` (the order window over a record of kind
// "OC"): the conversion of its record's budget with the hooks above, the unsaved budget saved and
// pending edits posted by `salvaComLinhas` (the window's save with the lines of its pages; without
// it the record's own save). Afterwards the window closes when the order is to open; shows the
// last budget of its range when the budget was converted (here or before); else shows the budget
// again; `mostra` (when given) then puts the record into the controls.
void NaJanela(TDMPrincipal& principal, TFrmOs& janela, const std::function<bool()>& salvaComLinhas = {},
              const std::function<void()>& mostra = {});
} // namespace EfetivaOrc
