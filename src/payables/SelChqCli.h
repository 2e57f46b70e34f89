#pragma once
// "SELECIONAR CHEQUES DE CLIENTE" without its widgets: the customers' cheques (TAB_PGT_VND "CHQ")
// held in the internal cash ("CAIXA INTERNO", when that account exists) with no destination yet,
// by customer, bank, agency, number and period; and the marked ones passed on to a supplier
// payment, each only while it still has no destination (TPgtFornec::PassaCheques).
#include "core/Dinheiro.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

class TDMPrincipal;
class TPgtFornec;

class TSelChqCli {
public:
    explicit TSelChqCli(TDMPrincipal& principal) : m_p(principal) {}

    int iCodCli = -1;        // -1 for all ("TODOS")
    QString sBanco, sAgencia; // empty for "Todos" / "Todas"
    QString sNumero;
    bool bSemPeriodo = false;
    bool bBomPara = false; // the period by good-for date, else by payment date ("Lançado em")
    QDate de, ate;
    enum class TOrdem { Data, BomPara, Valor, Numero, Banco, Agencia };
    TOrdem ordem = TOrdem::Data;

    struct TLinha {
        int iCodPgt = -1;
        QDate data, bomPara;
        TCentavos valor;
        QString sParcela, sNumero, sBanco, sAgencia, sBaixa, sFluxo, sCliente, sObs;
    };
    QList<TLinha> Linhas;

    void Filtra();
    // The distinct banks and agencies of the customers' cheques, for the two lists.
    QStringList Bancos() const;
    QStringList Agencias() const;
    TCentavos Total(const QList<int>& linhas) const;
    // "Utilizar selecionados": the notices and the question, then the marked cheques passed on
    // to the payment; how many were passed (-1 when nothing was done).
    int Utiliza(TPgtFornec& pagamento, const QList<int>& linhas);

private:
    QStringList distintos(const QString& sColuna) const;
    TDMPrincipal& m_p;
};
