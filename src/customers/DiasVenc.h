#pragma once
// The days of the month on which a portfolio customer pays (TAB_CAD_CLI.CM_DIA_FCH): two-digit
// days in ascending order joined by ";", at most 11, empty for none. The payment reminders match
// customers by these texts.
#include <QList>
#include <QString>

class TDMPrincipal;

class TDiasVenc {
public:
    explicit TDiasVenc(TDMPrincipal& principal) : m_p(principal) {}

    static constexpr int kUltimoDia = 30; // the list has no day 31
    static constexpr int kMaximoDias = 11;
    // The days 1 to 30 the stored text names.
    static QList<int> Dias(const QString& sVenc);
    // The stored text of those days, ascending, without repeats.
    static QString Texto(QList<int> dias);

    // "&Atualizar dias de vencimento": asks before clearing, refuses more than 11 days, needs the
    // right to screen 11 (another user may authorise), writes, commits and reports. True when the
    // days were saved (the window then closes with OK).
    bool Atualiza(int iCodCli, const QList<int>& dias);

private:
    TDMPrincipal& m_p;
};
