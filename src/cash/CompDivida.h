#pragma once
// The debt voucher "COMPROVANTE DE DÍVIDA" that the person responsible for a register closed
// short signs: the debtor's name and CPF and the acknowledgement text its caller wrote. It prints
// on what this PC sets for the cash document "COMPROVANTE" (ink report, roll paper, Bematech or
// Daruma), always without a question, once per configured copy; it records nothing.
#include <QDate>
#include <QString>
#include <QStringList>

class TDMPrincipal;
class TPrintGNRDialog;
struct TRotinasRecibo;

struct TDadosCompDivida {
    QString sNome;  // as typed
    QString sCPF;   // as typed
    QString sTexto; // the acknowledgement
    QDate data;     // the PC's date of printing
};

class TCompDivida {
public:
    explicit TCompDivida(TDMPrincipal& principal);

    // "Imprimir": a missing name or CPF is told ("Para imprimir é preciso informar o: NOME." /
    // "... CPF.") and nothing prints (ValidaNome / ValidaCPF say which); otherwise the copies are
    // tried on this PC's output and the answer is true: the window closes, printed or not.
    enum class TFalta { Nada, Nome, CPF };
    TFalta Imprimir(const QString& sNome, const QString& sCPF, const QString& sTexto);

    TRotinasRecibo Rotinas(const TDadosCompDivida& d);
    // One copy on the open roll printer of iColunas (32, 40, 48 or 60), the cut included.
    void EscreveBobina(TPrintGNRDialog& imp, int iColunas, const TDadosCompDivida& d);
    // The four blocks of the thermal printers (header; title to CPF; text, left out when blank;
    // signature); Daruma's leave the line feed off the last line of the second and the signature
    // blocks and add the cut block "\n\n\n<gui></gui>".
    QStringList Blocos(const TDadosCompDivida& d, bool bDaruma);

private:
    TDMPrincipal& m_p;
};
