#pragma once
// The SMS notices of an order or budget: the menu "Enviar SMS" ("Cel 1", "Cel 2", "SMS Avulsa",
// "Configurações da Conta") that the output options windows and the waiting-vehicles list pop
// up, its phone entries, the notice kind, the earlier notice looked for and what is handed to the
// SMS send window (opened by class name, TFrmEnvSms).
#include <QString>

#include <functional>

class QAction;
class QMenu;

class QWidget;
class TDMPrincipal;

class TSmsOs {
public:
    explicit TSmsOs(TDMPrincipal& principal) : m_p(principal) {}

    // One phone entry: its caption, whether it can be chosen, the number handed over (cleaned).
    struct TCelular {
        QString sTexto;
        bool bAtivo = false;
        QString sNumero;
    };
    // The customer's two mobile numbers: a number of fewer than 9 characters once trimmed (or a
    // missing customer) gives "Cel N: não cadastrado", disabled.
    void LeCelulares(int iCodCli, TCelular& cel1, TCelular& cel2);
    // "ESP" for a service order ("OS"), "ESPO" for a budget.
    QString TipoDoDocumento(int iCodOS);
    // The earlier notice of that kind for the document: its key, or -1.
    int AvisoAnterior(int iCodOS, const QString& sTipo);

    // The rights check of screen 115 (another user may authorise): false stops.
    bool Autoriza();

    // The options window's phone entry: the note when a ready notice of the document's kind exists
    // (a budget's "ESPO" in the budget's words, bCel2 picking them), then the send window for a
    // new notice. The window's result (-1 when it is not built).
    int EnviaCelular(QWidget* pai, int iCodOS, int iCodCli, const QString& sNumero, const QString& sTipo, bool bCel2 = false);
    // The options window's "SMS Avulsa".
    int EnviaAvulsa(QWidget* pai, int iCodOS);
    // The list's entries: an earlier notice asks whether to reopen it (bCel2 picks the wording).
    int EnviaCelularLista(QWidget* pai, int iCodOS, int iCodCli, const QString& sNumero, const QString& sTipo, bool bCel2);
    int EnviaAvulsaLista(QWidget* pai, int iCodOS);
    // The menu itself, popped up at the mouse for the document (iCodCli of its customer; -1: the
    // order's own); bLista for the waiting list's wording and kinds (sTipoLista "OS", "OC" or
    // "OA"). bAutoriza: the rights check comes first (the list checks before its own notice).
    void MostraMenu(QWidget* pai, int iCodOS, int iCodCli, bool bLista, const QString& sTipoLista = QString(),
                    bool bAutoriza = true);

    // How the menu is answered: popped up at the mouse, the entry clicked (null when left); tests
    // put their own choice here.
    static std::function<QAction*(QMenu& menu)>& Escolha();

private:
    int abre(QWidget* pai, int iCodSms, int iCodOS, int iCodCli, const QString& sNumero, const QString& sTipo);
    TDMPrincipal& m_p;
};
