#pragma once
// The time bank (TAB_BCO_HOR) and absences (TAB_FAL_TAS) of a professional, without their
// windows: entries by period with their totals, a new one checked and saved, one deleted, and
// the professional's hour value changed under its right.
#include "core/Dinheiro.h"

#include <QDate>
#include <QList>
#include <QString>

class TDMPrincipal;

class TBancoHoras {
public:
    explicit TBancoHoras(TDMPrincipal& principal) : m_p(principal) {}

    // The stored hours text ("0830", "-030", "-0130", typed "08:30", "-0:30" or "-01:30" too, as
    // the list shows it) as signed minutes: two digits of hours, or "-" and one or two, then two
    // of minutes from 00 to 59. False for any other text.
    static bool Minutos(const QString& sHoras, int& iMinutos);
    // The text stored for a typed one ("08:30" → "0830"); empty when it cannot be read.
    static QString Armazenado(const QString& sHoras);
    // Minutes as "hh:mm", the hours with at least two digits, "-" before a negative total.
    static QString Horas(qint64 iMinutos);
    // The value of an entry: hour value / 60 × signed minutes, in one rounding.
    static TCentavos Valor(TCentavos ganhoHora, int iMinutos);

    struct TEntrada {
        int iCodBco = -1;
        QDate data;
        QString sHoras; // as shown, "08:30"
        TCentavos valor;
        QString sObs;
        int iMinutos = 0;
    };
    struct TPeriodo {
        QList<TEntrada> entradas; // newest first
        TCentavos total;
        qint64 iMinutos = 0;
    };
    TPeriodo Filtra(int iCodFun, const QDate& ini, const QDate& fim) const;

    // "Salvar": the entry valued at the professional's hour value now; its key, -1 when refused.
    int Lanca(int iCodFun, const QDate& data, const QString& sHoras, const QString& sObs);
    bool Exclui(int iCodBco);

    TCentavos GanhoHora(int iCodFun) const;
    // "NOVO VALOR": the typed value under the right of screen 74; the entries keep their values.
    bool AlteraGanhoHora(int iCodFun, const QString& sValor);

private:
    TDMPrincipal& m_p;
};

class TFaltas {
public:
    explicit TFaltas(TDMPrincipal& principal) : m_p(principal) {}

    struct TFalta {
        int iCodFal = -1;
        QDate data;
        TCentavos desconto;
        QString sMotivo;
    };
    struct TPeriodo {
        QList<TFalta> faltas;
        TCentavos total;
    };
    TPeriodo Filtra(int iCodFun, const QDate& ini, const QDate& fim) const;
    // "Salvar": an empty discount is 0, a negative one refused; the key, -1 when refused.
    int Lanca(int iCodFun, const QDate& data, double dDesconto, const QString& sMotivo);
    bool Exclui(int iCodFal);

private:
    TDMPrincipal& m_p;
};
