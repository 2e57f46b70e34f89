#pragma once
// Staff loans (TAB_EMPRESTIMO_FUN) and their payroll-discount instalments
// (TAB_PGT_EMPRESTIMO_FUN), without their windows: the loans of a professional by status with
// their totals, a loan granted with its paid finance entry in one unit of work, instalments made
// one by one or by splitting the balance, changed and deleted while still open. The database
// keeps each loan's balance and status from its paid instalments.
#include "core/Dinheiro.h"

#include <QDate>
#include <QList>
#include <QString>

#include <vector>

class TDMPrincipal;

class TEmprestimos {
public:
    explicit TEmprestimos(TDMPrincipal& principal) : m_p(principal) {}

    enum class TFiltro { Todos, Ativo, Finalizado };
    struct TEmprestimo {
        int iCodEmprest = -1;
        QDate data;
        TCentavos valor, saldo;
        QString sStatus, sConta, sHistorico;
    };
    struct TLista {
        QList<TEmprestimo> emprestimos;
        TCentavos emprestado, aDescontar;
    };
    TLista Lista(int iCodFun, TFiltro filtro = TFiltro::Todos) const;

    struct TParcela {
        int iCodParcela = -1;
        QDate data;
        TCentavos valor;
        QString sStatus, sTipo;
    };
    // Newest date first.
    QList<TParcela> Parcelas(int iCodEmprest) const;
    TCentavos Saldo(int iCodEmprest) const;

    // "EMPRÉSTIMO - FUNCIONÁRIO" → "Salvar": the loan's key, -1 when refused.
    int Novo(int iCodFun, const QDate& data, double dValor, int iCodBco, const QString& sHistorico);
    // "Apagar": only a loan without instalments; asked first.
    bool Apaga(int iCodEmprest);

    // "NOVO PAGAMENTO DE EMPRÉSTIMO" → "Lançar": one open instalment above 0.
    int NovaParcela(int iCodEmprest, const QDate& data, double dValor);
    // "PARCELAMENTO DO SALDO": the plan of n instalments, the rest of the cents on the last; empty
    // when n is not from 1 to the balance in cents.
    static std::vector<TCentavos> Plano(TCentavos saldo, int n);
    // The plan's text (" 3x R$333,33"), "#ERRO" for a quantity that makes no plan.
    static QString TextoPlano(TCentavos saldo, const QString& sQuantidade);
    // Monthly from the first date (each a month after the one before, at most the month's end).
    static QList<QDate> Datas(const QDate& primeira, int n);
    // "Lançar" of the split: asked first; the instalments in one unit of work.
    bool Parcela(int iCodEmprest, const QString& sQuantidade, const QDate& primeira);

    // Deleting and changing touch only an instalment still open, on every path.
    bool ApagaParcela(int iCodParcela);
    bool ApagaAbertas(int iCodEmprest);
    bool AlteraData(int iCodParcela, const QDate& data);
    bool AlteraValor(int iCodParcela);

    // Warns when the instalments add up to more than the loan.
    void VerificaEmprestimo(int iCodEmprest);
    // A loan is chosen and has a balance to discount; told when not.
    bool TemSaldoAPagar(int iCodEmprest);

private:
    int insereParcela(int iCodEmprest, int iCodFun, const QDate& data, TCentavos valor);
    TDMPrincipal& m_p;
};
