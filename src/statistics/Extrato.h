#pragma once
// "EXTRATO FINANCEIRO" and "DRE" without their widgets. The statement of one account over a period
// (procedure EXTRATO over VIEW_EXTRATO): the balance brought forward, every settled movement with
// the running balance, and the five summary lines; its print through the print buffer
// (TImpFluxo, report "ExtratoCaixa"). The month's income statement (procedure DRE) for all
// accounts or one. Money in cents.
#include "core/Dinheiro.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>

#include "payables/ImpFluxo.h"

class TDMPrincipal;

class TExtrato {
public:
    explicit TExtrato(TDMPrincipal& principal) : m_p(principal) {}

    QDate dataIni, dataFim;
    int iCodBcoCta = 0;

    // The server's month up to its date, and the first account by name.
    void Abre();
    QList<QPair<int, QString>> Contas();
    QString NomeBco(int iCodBco);
    void Mes(int m);
    void AvancaMes(int iMeses); // whole months
    // "- 30 Dias" (a calendar month back), "- 15 Dias", "- 7 dias", "Hoje" (0).
    void Ultimos(int iDias);

    struct TLinha {
        QDate data; // invalid on the summary lines
        QString sTipoCta, sDescricao, sCategoria, sTipoOrigDest, sOrigDest, sTipo;
        bool bTemValor = false;
        TCentavos valor, saldo;
    };
    QList<TLinha> Linhas;
    // False (told) when "De" is after "Até".
    bool Filtra();
    // The last line's balance: "SALDO FINAL".
    TCentavos SaldoFinal() const;

    // Category>description - party abbreviation>party, cut to 100.
    static QString MontaDescricao(const TLinha& l);
    QList<TImpFluxo::TLinha> LinhasImpressao() const;
    bool Imprimir(const QString& sBancoConta, QString& erro, const QString& sPdf = QString());

private:
    TDMPrincipal& m_p;
};

class TDRE {
public:
    explicit TDRE(TDMPrincipal& principal) : m_p(principal) {}

    QString sAno;
    int iMes = 1;
    int iCodBcoCta = 0; // above 0: that account's entries only

    void Abre();
    struct TLinha {
        QString sDescricao, sTipo;
        TCentavos valor;
    };
    QList<TLinha> Linhas;
    // The year checked ("Informe o ano com 4 digitos." puts this year; "Ano: Valor incorreto."
    // stops, false), then the lines.
    bool Filtra();

private:
    TDMPrincipal& m_p;
};
