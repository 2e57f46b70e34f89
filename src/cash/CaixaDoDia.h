#pragma once
// The register a cash screen works on and its day, the register's own part of the cash screen's
// work (TCaixa, invoicing/Caixa.h, stands on it): the register's description, whether it exists,
// who may use it and whether it is closed; the offer to register or open the first register of a
// new shop; the day check every money action of the screen runs first; and a movement of that
// register and day.
#include "core/Dinheiro.h"

#include <QDate>
#include <QString>

class TDMPrincipal;
class QSqlDatabase;

// What the day check left the screen to do.
enum class TDiaCaixa {
    Hoje,            // today's day is open: iCodMovDia holds it, the entry work may run
    SelecionarCaixa, // no open day and the user wants another register: choose again
    FecharJanela,    // no open day and the user does not: close the screen
    Fechamento,      // an earlier day is open and the user wants to close it now
    Nada             // an earlier day is open and stays so: no money action
};

class TCaixaDoDia {
public:
    explicit TCaixaDoDia(TDMPrincipal& principal) : m_p(principal) {}

    int iCodCxa = -1;    // the register the screen works on
    int iCodMovDia = -1; // its open day once checked; -1 until the day check finds today's

    // ---- the register --------------------------------------------------------------------------
    // The register's description, upper case; empty when there is no such register.
    QString DescricaoCaixa(int iCod) const;
    bool CaixaExiste(int iCod) const;
    // Whether the signed-in user may work on it: an unrestricted register, or a restricted one
    // opened by nobody or by this user.
    bool PodeUsarCaixa(int iCod) const;
    // Whether the register is closed ("F").
    bool CaixaFechado(int iCod) const;
    // Before the register chooser, when no ordinary register is open (the first cash day of a new
    // shop): with no register at all, the offer to register the first one (kPrimeiroCaixa) and
    // open its day; with one active register, closed, the offer to open its day. Nothing in the
    // automatic mode or with more registers to choose from. True when a day was opened; the main
    // module's iCodCxaSel then names its register. A refusal on the way is told and gives false.
    bool OfereceAbertura();
    static const QString kPrimeiroCaixa; // "CAIXA 01"

    // ---- the day check -------------------------------------------------------------------------
    // Makes sure this PC's cash print configuration exists, reads the register's newest open day
    // and asks what the situation calls for. Only today's day sets iCodMovDia.
    TDiaCaixa VerificaDiaMovimento();
    // The register's newest open day and its date (0 when none).
    int DiaAberto(QDate* dia = nullptr) const;
    // Every money action calls this first: true with a day, else the day check ran and left the
    // answer in *resultado.
    bool TemDia(TDiaCaixa* resultado = nullptr);

    // ---- movements -----------------------------------------------------------------------------
    // One movement row of the screen's register and day, committed; its key.
    int GravaMovCaixa(const QString& sTipoMov, const QString& sObs, TCentavos valor, int iCodPgt, int iCodFatura);

protected:
    QSqlDatabase db() const;

    TDMPrincipal& m_p;
};
