#include "layouts/boleto/CalcDigito.h"

void TZvCalcDigito::CalculoPadrao()
{
    MultiplicadorInicial = 2;
    MultiplicadorFinal = 9;
    MultiplicadorAtual = 0;
    FormulaDigito = TZvCalcDigFormula::frModulo11;
}

void TZvCalcDigito::Calcular()
{
    SomaDigitos = 0;
    ModuloFinal = 0;
    DigitoFinal = 0;
    const int lo = qMin(MultiplicadorInicial, MultiplicadorFinal);
    const int hi = qMax(MultiplicadorInicial, MultiplicadorFinal);
    int peso = (MultiplicadorAtual >= lo && MultiplicadorAtual <= hi) ? MultiplicadorAtual : MultiplicadorInicial;
    const bool bSobe = MultiplicadorFinal >= MultiplicadorInicial;
    for (qsizetype i = Documento.size() - 1; i >= 0; --i) {
        const QChar c = Documento.at(i);
        const int d = c.isDigit() ? c.digitValue() : 0;
        int p = d * peso;
        if (FormulaDigito == TZvCalcDigFormula::frModulo10 && p > 9)
            p = p / 10 + p % 10;
        SomaDigitos += p;
        if (bSobe) {
            if (++peso > MultiplicadorFinal)
                peso = MultiplicadorInicial;
        } else if (--peso < MultiplicadorFinal) {
            peso = MultiplicadorInicial;
        }
    }
    switch (FormulaDigito) {
    case TZvCalcDigFormula::frModulo11:
        ModuloFinal = SomaDigitos % 11;
        DigitoFinal = ModuloFinal < 2 ? 0 : 11 - ModuloFinal;
        break;
    case TZvCalcDigFormula::frModulo10PIS:
        ModuloFinal = SomaDigitos % 11;
        DigitoFinal = 11 - ModuloFinal;
        if (DigitoFinal >= 10)
            DigitoFinal = 0;
        break;
    case TZvCalcDigFormula::frModulo10:
        ModuloFinal = SomaDigitos % 10;
        DigitoFinal = 10 - ModuloFinal;
        if (DigitoFinal == 10)
            DigitoFinal = 0;
        break;
    }
}

int TZvCalcDigito::Modulo11(const QString& sDocumento, int iInicial, int iFinal)
{
    TZvCalcDigito c;
    c.MultiplicadorInicial = iInicial;
    c.MultiplicadorFinal = iFinal;
    c.Documento = sDocumento;
    c.Calcular();
    return c.DigitoFinal;
}

int TZvCalcDigito::RestoModulo11(const QString& sDocumento, int iInicial, int iFinal)
{
    TZvCalcDigito c;
    c.MultiplicadorInicial = iInicial;
    c.MultiplicadorFinal = iFinal;
    c.Documento = sDocumento;
    c.Calcular();
    return c.ModuloFinal;
}

int TZvCalcDigito::Modulo10(const QString& sDocumento)
{
    TZvCalcDigito c;
    c.FormulaDigito = TZvCalcDigFormula::frModulo10;
    c.MultiplicadorInicial = 1;
    c.MultiplicadorFinal = 2;
    c.MultiplicadorAtual = 2;
    c.Documento = sDocumento;
    c.Calcular();
    return c.DigitoFinal;
}
