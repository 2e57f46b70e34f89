#pragma once
// What becomes of an invoice's defined change when the invoice is reopened or its receiving
// cancelled ("O QUE FAZER COM  O TROCO DEFINIDO", TFrmTrataTroco shows it): each row of
// TAB_TROCO_FATURA gets a choice in CM_ESCOLHA, "APAGAR" (the row goes, an outflow with it),
// "MANTER" (the voucher or outflow stays, only unlinked) or "CANCELAR" (its voucher cancelled).
// The first showing writes a default choice per row; applying checks every row, asks, and then
// does all rows and removes the invoice's defined change in ONE unit of work. A voucher spent on
// another station meanwhile is taken from any status but "UTILIZADO" by a conditional update, so
// it refuses the whole application instead of being cancelled after use.
#include "invoicing/DefTroco.h"

#include <QList>
#include <QString>

class TDMPrincipal;

struct TLinhaTrataTroco {
    TTrocoDefinido troco;
    QString sEscolha;     // "APAGAR", "MANTER", "CANCELAR"
    bool bValeExiste = false;
    QString sStatusVale;  // of the voucher of a "VALE COMPRA" row
};

class TTrataTroco {
public:
    explicit TTrataTroco(TDMPrincipal& principal) : m_p(principal) {}

    int iCodFatura = -1;
    bool bCarregado = false;
    QList<TLinhaTrataTroco> Linhas;
    TCentavos iTotal; // "TOTAL DE TROCO DEFINIDO"

    // The choices as codes and as the grid shows them.
    static QStringList Escolhas();               // "APAGAR", "MANTER", "CANCELAR"
    static QString TextoEscolha(const QString& sCodigo);
    static QString CodigoEscolha(const QString& sTexto);

    // On show: the default choices the first time, then the rows. Throws TErroBanco.
    void Carrega();
    void Le();
    // The grid's edit of one row's choice, stored at once.
    void DefineEscolha(int iLinha, const QString& sCodigo);
    // "Aplicar escolhas": the checks (the first failure told), the question, the choices done and
    // the defined change gone. True when applied (the window closes with OK).
    bool Aplica();

private:
    TDMPrincipal& m_p;
};
