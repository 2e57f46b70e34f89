#pragma once
// The modulo check-digit calculator every bank class uses (TZvCalcDigito). It keeps its settings
// between uses: each user sets the weights and the formula it needs before Calcular.
//
//   weights walk from the rightmost character leftwards, starting at MultiplicadorAtual when it
//   lies between the first and the last weight (else at the first), stepping towards the last and
//   starting over; a character that is not a digit counts as 0.
//   frModulo11:    ModuloFinal = S mod 11, DigitoFinal 11 - r, 0 when r is below 2;
//   frModulo10PIS: ModuloFinal = S mod 11, DigitoFinal 11 - r, 0 when that is 10 or more;
//   frModulo10:    products above 9 count as the sum of their two digits, ModuloFinal = S mod 10,
//                  DigitoFinal 10 - r, 0 when that is 10.
#include <QString>

enum class TZvCalcDigFormula { frModulo11, frModulo10PIS, frModulo10 };

class TZvCalcDigito {
public:
    QString Documento;
    int MultiplicadorInicial = 2;
    int MultiplicadorFinal = 9;
    int MultiplicadorAtual = 0;
    TZvCalcDigFormula FormulaDigito = TZvCalcDigFormula::frModulo11;

    int SomaDigitos = 0;
    int ModuloFinal = 0;
    int DigitoFinal = 0;

    // Weights 2 to 9, no starting weight, modulo 11.
    void CalculoPadrao();
    void Calcular();

    // The three settings the bank classes use, each followed by Calcular over the text.
    // Modulo 11, weights 2..9 from the right: the calculator's standard digit.
    static int Modulo11(const QString& sDocumento, int iInicial = 2, int iFinal = 9);
    // The remainder S mod 11 under the weights from iInicial to iFinal (descending when iFinal is
    // below iInicial), for the banks whose digit is the remainder itself.
    static int RestoModulo11(const QString& sDocumento, int iInicial, int iFinal);
    // Modulo 10 with weights 2, 1, 2 ... from the right.
    static int Modulo10(const QString& sDocumento);
};
